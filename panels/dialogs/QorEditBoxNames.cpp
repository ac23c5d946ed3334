// QorEditBoxNames.cpp - colour indexes and record names typed and checked.
#include "QorEditBoxNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorStrList.h"

namespace {

// Message formats with one %s, filled through withText. It receives the box's label, except for
// the reserved, in-use and invalid messages, which receive the typed name.
enum QorEditBoxNamesText : unsigned {
  kNameNeedsValue = 23567,
  kNameTooLong = 23659,
  kNameReserved = 23660,
  kNameInUse = 23648,
  kNameInvalid = 23662,
  kNotAColour = 23663
};
constexpr size_t kShortNameLength = 31;
constexpr const char* kColourNames[] = {"red",  "yellow",  "green", "cyan",
                                        "blue", "magenta", "white"};

// Only the first argument is lowered, so the second must already be lower case, as the
// kColourNames entries are.
bool sameColourName(const std::string& a, const char* b)
{
  const std::string other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

/// A number as the system's variant conversion to a 16-bit integer reads it:
/// surrounding blanks allowed, rounded half to even; nothing when it isn't one.
bool readShort(const std::string& text, int& out)
{
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod skips leading blanks itself and leaves end at the first unread character. Only trailing
  // blanks may follow, so "12 " is read and "12a" is not.
  const double value = std::strtod(begin, &end);
  if (end == begin)
    return false;
  while (*end == ' ' || *end == '\t')
    ++end;
  if (*end != '\0' || !std::isfinite(value))
    return false;
  // In the default rounding mode "2.5" gives 2 and "3.5" gives 4. The limits are tested on the
  // rounded double, before the cast, because casting a value too large for int is undefined.
  const double rounded = std::nearbyint(value);
  if (rounded < -32768 || rounded > 32767)
    return false;
  out = static_cast<int>(rounded);
  return true;
}

std::string withText(unsigned id, const std::string& inserted)
{
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), inserted.c_str());
  return text;
}

std::string trimmed(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  // The length counts both end characters: for " ab " first is 1 and last is 2, giving length 2.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::string qorColorIndexText(int index, bool withNames)
{
  // Index 1 is the first entry of kColourNames, hence the shift by one. The loop in
  // QorEditBoxColor::parseText uses the same order, so shown names read back as their index.
  if (withNames && index >= 1 && index <= 7)
    return kColourNames[index - 1];
  if (withNames && index == 0)
    return "byblock";
  if (withNames && index == 256)
    return "bylayer";
  return std::to_string(index);
}

bool qorLongSymbolNamesOn()
{
  KyDbHostApplicationServices* services = hostApplicationServices();
  return kydbGetExtnames(services ? services->workingDatabase() : nullptr);
}

QorEditBoxColor::QorEditBoxColor(const char* text) : QorEditBox(text) {}

// No range check is made here, so callers can store by-block (0) and by-layer (256), which
// showValue writes as names.
void QorEditBoxColor::setColorIndex(int index, bool markChanged)
{
  varies = false;
  mIndex = index;
  if (markChanged)
    valueChanged = true;
}

void QorEditBoxColor::showValue(CWnd* target)
{
  CWnd* window = target ? target : this;
  // The temporary string behind c_str lives until the end of the whole statement, so the pointer
  // is valid during the SetWindowText call.
  if (window->GetSafeHwnd())
    window->SetWindowText(allowVaries && varies ? qorVariesText
                                                : qorColorIndexText(mIndex, true).c_str());
}

bool QorEditBoxColor::validateText(CWnd* source, bool showMessages)
{
  CWnd* window = source ? source : this;
  return parseText(window->GetWindowText(), showMessages);
}

bool QorEditBoxColor::parseText(const std::string& typed, bool showMessages)
{
  const std::string text = typed.substr(std::min(typed.size(), typed.find_first_not_of(" \t")));
  const auto refuse = [&](unsigned id) {
    if (showMessages)
      qorShowWarning(withText(id, label).c_str());
    return false;
  };
  if (text.empty()) {
    empty = true;
    return allowEmpty || refuse(kNameNeedsValue);
  }
  empty = false;
  if (allowVaries) {
    // Tested before names and numbers, since the mixed word is neither. mIndex keeps its previous
    // value while varies is set.
    varies = qorIsVariesText(text);
    if (varies)
      return true;
  }
  for (int index = 1; index <= 7; ++index)
    if (sameColourName(text, kColourNames[index - 1])) {
      mIndex = index;
      return true;
    }
  int number = 0;
  // The limits apply after rounding: "255.4" becomes 255 and is accepted, "0.4" becomes 0 and is
  // refused.
  if (!readShort(text, number) || number < 1 || number > 255)
    return refuse(kNotAColour);
  mIndex = number;
  return true;
}

QorEditBoxSymbolName::QorEditBoxSymbolName(const char* text) : QorEditBox(text) {}

void QorEditBoxSymbolName::setName(const std::string& name, bool markChanged)
{
  mName = name;
  varies = false;
  if (markChanged)
    valueChanged = true;
}

void QorEditBoxSymbolName::showValue(CWnd* target)
{
  CWnd* window = target ? target : this;
  if (window->GetSafeHwnd())
    window->SetWindowText(allowVaries && varies ? qorVariesText : mName.c_str());
}

bool QorEditBoxSymbolName::validateText(CWnd* source, bool showMessages)
{
  CWnd* window = source ? source : this;
  // A named string is needed because parseName takes a reference and changes it: it trims the text
  // and, with short names, turns it to upper case.
  std::string text = window->GetWindowText();
  return parseName(text, showMessages);
}

bool QorEditBoxSymbolName::refuse(unsigned id, const std::string& inserted, bool showMessages) const
{
  if (showMessages)
    qorShowWarning(withText(id, inserted).c_str());
  return false;
}

// The checks run from cheap to specific: unchanged, empty, length, mixed word, valid characters,
// reserved, in use. mName is assigned only at the end, so a refused name leaves the stored one
// alone.
bool QorEditBoxSymbolName::parseName(std::string& text, bool showMessages)
{
  text = trimmed(text);
  // Must come before the taken-name lists: a record's own name may be in them, and leaving it
  // unchanged has to be accepted. valueChanged isn't set on this path.
  if (text == mName)
    return true;
  if (text.empty()) {
    empty = true;
    if (!allowEmpty)
      return refuse(kNameNeedsValue, label, showMessages);
    // An accepted empty name goes through setName, which also ends the mixed state and marks the
    // change.
    setName(text, true);
    return true;
  }
  empty = false;
  const bool longNames = qorLongSymbolNamesOn();
  // With extended names off, 31 characters pass and 32 are refused. The count is in bytes of the
  // trimmed text.
  if (!longNames && text.size() > kShortNameLength)
    return refuse(kNameTooLong, label, showMessages);
  if (allowVaries) {
    varies = qorIsVariesText(text);
    if (varies)
      return true;
  }
  if (kydbSNValid(text, false) != Kymo::eOk)
    return refuse(kNameInvalid, text, showMessages);
  // A list that was never set is null and its check is skipped. The lookup uses the name as typed,
  // before the upper-case step below.
  if (mTaken && mTaken->findPosition(text.c_str()))
    return refuse(kNameReserved, text, showMessages);
  if (mOtherTaken && mOtherTaken->findPosition(text.c_str()))
    return refuse(kNameInUse, text, showMessages);
  valueChanged = true;
  // Done on text rather than on mName alone, so the caller's string matches the stored name.
  if (!longNames)
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  mName = text;
  return true;
}
