// KyQorUkLayerComponentField.cpp - component fields of layer standards.
#include "KyQorUkLayerComponentField.h"

#include <algorithm>
#include <cctype>

#include "KyEdInput.h"
#include "KyUtWcMatch.h"
#include "QorLayerTexts.h"

// Stores one field of a layer standard with its delimiter folded into pattern, default value and
// width, so that a piece cut from a layer name compares directly. Three free functions add and
// strip the delimiter, and the setters, canonical() and setDelimiter() go through them. Changing
// the delimiter therefore rewrites all three stored values together, and loading brings older
// default values to the same form.
IMPLEMENT_SERIAL(KyQorUkLayerComponentField, CObject,
                 VERSIONABLE_SCHEMA | KyQorUkLayerComponentField::kSchema)

namespace {
// A delimiter found here gets a backquote in the stored pattern, so that the wildcard match takes
// it literally.
constexpr std::string_view kPatternCharacters = "#@.*?~,`";
} // namespace

std::string qorDelimitLayerText(std::string_view text, char delimiter)
{
  if (text.empty())
    return std::string(1, delimiter);
  std::string result;
  if (kPatternCharacters.find(delimiter) != std::string_view::npos)
    result += '`';
  result += delimiter;
  for (std::size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == ',' && (i == 0 || text[i - 1] != '`'))
      result += delimiter;
  }
  return result;
}

std::string qorDelimitLayerValue(std::string_view text, char delimiter)
{
  return delimiter ? delimiter + std::string(text) : std::string(text);
}

// Drops at most one delimiter per alternative: with '#', "`#A,#B" gives "A,B", while "##A" gives
// "#A".
std::string qorUndelimitLayerText(std::string_view text, char delimiter)
{
  if (!delimiter)
    return std::string(text);
  std::string result;
  bool alternativeStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (alternativeStart) {
      alternativeStart = false;
      if (text[i] == delimiter)
        continue;
      if (text[i] == '`' && i + 1 < text.size() && text[i + 1] == delimiter) {
        ++i;
        continue;
      }
    }
    result += text[i];
    if (text[i] == ',' && (i == 0 || text[i - 1] != '`'))
      alternativeStart = true;
  }
  return result;
}

KyQorUkLayerComponentField::KyQorUkLayerComponentField()
    : mName(qorLayerText(kQorDefaultLayerFieldName))
{
}

KyQorUkLayerComponentField&
KyQorUkLayerComponentField::operator=(const KyQorUkLayerComponentField& other)
{
  if (this == &other)
    return *this;
  mWcmatch = other.mWcmatch;
  mDefaultValue = other.mDefaultValue;
  mWidth = other.mWidth;
  mDelimiter = other.mDelimiter;
  mOptional = other.mOptional;
  mFixed = other.mFixed;
  mMustMatch = other.mMustMatch;
  if (mName.empty())
    mName = qorLayerText(kQorDefaultLayerFieldName);
  return *this;
}

void KyQorUkLayerComponentField::setName(const char* text)
{
  if (text)
    mName = text;
}

void KyQorUkLayerComponentField::setWcmatch(const char* text)
{
  // The check for 0 matters, as qorDelimitLayerText would put a NUL character before every
  // alternative.
  if (text)
    mWcmatch = mDelimiter ? qorDelimitLayerText(text, mDelimiter) : text;
}

// Expects bare text: with '-' set, "A" is stored as "-A", but "-A" as "--A".
void KyQorUkLayerComponentField::setDefaultValue(const char* text)
{
  if (text)
    mDefaultValue = qorDelimitLayerValue(text, mDelimiter);
}

void KyQorUkLayerComponentField::setDelimiter(char delimiter)
{
  // Going from one delimiter to another first strips the old one. From '-' to '_', "-A,-B" with
  // width 2 becomes "A,B" with 1, then "_A,_B" with 2.
  if (mDelimiter && delimiter)
    setDelimiter(0);
  if (!mDelimiter && delimiter) {
    mWcmatch = qorDelimitLayerText(mWcmatch, delimiter);
    mDefaultValue = qorDelimitLayerValue(mDefaultValue, delimiter);
    ++mWidth;
  } else if (mDelimiter && !delimiter) {
    mWcmatch = qorUndelimitLayerText(mWcmatch, mDelimiter);
    mDefaultValue = qorUndelimitLayerText(mDefaultValue, mDelimiter);
    --mWidth;
  }
  mDelimiter = delimiter;
}

std::string KyQorUkLayerComponentField::canonical(std::string_view text) const
{
  // Stripping first keeps the delimiter from doubling: with '-', both "A" and "-A" give "-A", and
  // a lone "-" gives an empty text.
  std::string bare = qorUndelimitLayerText(text, mDelimiter);
  return bare.empty() ? bare : qorDelimitLayerValue(bare, mDelimiter);
}

bool KyQorUkLayerComponentField::matches(const char* value) const
{
  const std::string text = qorLayerUpper(value ? value : "");
  const std::string pattern = qorLayerUpper(mWcmatch);
  // Both lengths count the delimiter: '-' and a maximum of 2 characters make mWidth 3, so "-AB"
  // fits and "-ABC" does not; a fixed field also refuses "-A".
  if (static_cast<int>(text.size()) > mWidth)
    return false;
  if (mFixed && static_cast<int>(text.size()) != mWidth)
    return false;
  return pattern.empty() || kyutWcMatch(text.c_str(), pattern.c_str()) == kKyEdNormal;
}

void KyQorUkLayerComponentField::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << mName << static_cast<LONG>(mWidth) << mWcmatch << static_cast<LONG>(mOptional)
       << static_cast<LONG>(mFixed) << static_cast<BYTE>(mDelimiter) << mDefaultValue
       << static_cast<LONG>(mMustMatch);
    return;
  }
  const UINT schema = ar.GetObjectSchema();
  LONG width = 0;
  LONG optional = 0;
  LONG fixed = 0;
  BYTE delimiter = 0;
  ar >> mName >> width >> mWcmatch >> optional >> fixed >> delimiter;
  mWidth = width;
  mOptional = optional ? 1 : 0;
  mFixed = fixed ? 1 : 0;
  mDelimiter = static_cast<char>(delimiter);
  mDefaultValue.clear();
  mMustMatch = 0;
  // As an unsigned number the -1 schema would pass "> 2", so it is ruled out by itself.
  if (schema != static_cast<UINT>(-1) && schema > 2) {
    ar >> mDefaultValue;
    // Earlier files escaped a delimiter that is a pattern character here too.
    mDefaultValue =
        qorDelimitLayerValue(qorUndelimitLayerText(mDefaultValue, mDelimiter), mDelimiter);
  }
  if (schema != static_cast<UINT>(-1) && schema > 3) {
    LONG mustMatch = 0;
    ar >> mustMatch;
    mMustMatch = mustMatch ? 1 : 0;
  }
}
