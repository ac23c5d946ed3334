// KyQorUkLayerStandardText.cpp - the text form of layer standards: keyword
// lines per component field, indented description trees, description-order lines.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>

#include "KyFileIO.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyRxHost.h"
#include "QorLayerTexts.h"

namespace {
constexpr unsigned kBadEntryNumber = 11736;
constexpr unsigned kNoSuchComponent = 11738;
constexpr unsigned kNoSuchDescriptive = 11739;
constexpr unsigned kNoComponentNumber = 11745;
constexpr unsigned kLevelAboveTop = 11751;
constexpr unsigned kTooDeep = 11752;
constexpr unsigned kCannotWrite = 11795;
constexpr unsigned kGeneratedName = 11871;
// Thirty open "*+" levels are accepted; the thirty-first makes readDescriptives stop with a
// message.
constexpr int kMaxDepth = 30;

const char* yesNo(bool on)
{
  return on ? "Yes" : "No";
}

// Goes depth first, each parent's line before its children; the root itself gets no line. A code A
// holding B comes out as "A    text", "*+", "B    text", "*-", the nesting that readDescriptives
// follows with mDepth.
void writeTree(std::ostream& out, const LayerFieldDescription& node)
{
  for (const auto& [code, child] : node.children()) {
    out << code << "    " << child->description() << '\n';
    if (child->children().empty())
      continue;
    out << "*+\n";
    writeTree(out, *child);
    out << "*-\n";
  }
}

std::string trimLeft(std::string_view text)
{
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
    ++start;
  return std::string(text.substr(start));
}

// Case is ignored and just the start is compared, so "MaxWidth   8" matches MAXWIDTH and "Name5"
// matches NAME with the value "5".
bool startsWithKeyword(const std::string& line, std::string_view keyword)
{
  return line.size() >= keyword.size() &&
         strncasecmp(line.c_str(), keyword.data(), keyword.size()) == 0;
}

/// Lines of a text file with the reading rules: trimmed, no blanks, no comments.
class LineReader {
public:
  explicit LineReader(std::istream& in) : mIn(in) {}
  bool next(std::string& line)
  {
    if (mPushed) {
      line = std::move(*mPushed);
      mPushed.reset();
      return true;
    }
    std::string raw;
    while (std::getline(mIn, raw)) {
      // getline removes only the '\n', so a file with "\r\n" endings would otherwise give "-\r",
      // which doesn't equal the "-" that opens a field.
      if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
      line = trimLeft(raw);
      if (!line.empty() && line.front() != '#')
        return true;
    }
    return false;
  }
  // There is one slot: a second push before the next read would replace the first.
  void pushBack(std::string line) { mPushed = std::move(line); }

private:
  std::istream& mIn;
  std::optional<std::string> mPushed;
};

/// Reads one standard's sections after its header; false when reading must stop.
class StandardReader {
public:
  StandardReader(LineReader& lines, KyQorUkLayerStandard& standard)
      : mLines(lines), mStandard(standard)
  {
  }
  bool read();

private:
  bool readComponents();
  bool readDescriptives();
  void readEntry(const std::string& line);
  bool readComponentIndices(KyQorUkLayerDescriptiveField& field);
  void readTreeEntry(KyQorUkLayerDescriptiveField& field, const std::string& line);
  static void setComponentValue(KyQorUkLayerComponentField& field, const std::string& line);

  LineReader& mLines;
  KyQorUkLayerStandard& mStandard;
  std::vector<std::string> mCodes;
  // Number of open "*+" levels, and so the index in the field's component list that applies to the
  // codes read now.
  int mDepth = 0;
};

// Picks the section by the character after '*' and passes over what it doesn't know, including the
// lone "*" with which writeText closes a section. A "**" line belongs to the next standard, so it
// goes back for readTextFile to find.
bool StandardReader::read()
{
  std::string line;
  while (mLines.next(line)) {
    if (line.size() < 2 || line.front() != '*')
      continue;
    if (line[1] == '*') {
      mLines.pushBack(line);
      return true;
    }
    if (std::tolower(static_cast<unsigned char>(line[1])) == 'c') {
      if (!readComponents())
        return false;
    } else if (std::tolower(static_cast<unsigned char>(line[1])) == 'd') {
      if (!readDescriptives())
        return false;
    } else if (line[1] == '$') {
      readEntry(line);
    }
  }
  return true;
}

// An unknown keyword changes nothing. "Optional   Yes" sets the flag, and a value that doesn't
// start with Y clears it. An empty value leaves the three flags as they were, but is passed on to
// the text settings and makes the delimiter 0. A width without a number is ignored.
void StandardReader::setComponentValue(KyQorUkLayerComponentField& field, const std::string& line)
{
  static constexpr std::string_view keywords[] = {"MAXWIDTH", "WCMATCH",   "OPTIONAL", "DEFAULT",
                                                  "FIXED",    "DELIMITER", "NAME",     "MUSTMATCH"};
  for (std::string_view keyword : keywords) {
    if (!startsWithKeyword(line, keyword))
      continue;
    const std::string value = trimLeft(std::string_view(line).substr(keyword.size()));
    const bool yes = !value.empty() && std::toupper(static_cast<unsigned char>(value[0])) == 'Y';
    if (keyword == "MAXWIDTH") {
      int width = 0;
      if (std::sscanf(value.c_str(), "%d", &width) == 1)
        field.setMaxWidth(width);
    } else if (keyword == "WCMATCH") {
      field.setWcmatch(value.c_str());
    } else if (keyword == "DEFAULT") {
      field.setDefaultValue(value.c_str());
    } else if (keyword == "NAME") {
      field.setName(value.c_str());
    } else if (keyword == "DELIMITER") {
      field.setDelimiter(value.empty() ? 0 : value[0]);
    } else if (!value.empty()) {
      if (keyword == "OPTIONAL")
        field.setOptional(yes);
      else if (keyword == "FIXED")
        field.setFixed(yes);
      else
        field.setMustMatch(yes);
    }
    return;
  }
}

bool StandardReader::readComponents()
{
  int position = 0;
  KyQorUkLayerComponentField* current = nullptr;
  std::string line;
  while (mLines.next(line)) {
    if (line.front() == '*') {
      mLines.pushBack(line);
      break;
    }
    if (line == "-") {
      current = mStandard.insertComponentField(position++);
      continue;
    }
    if (current)
      setComponentValue(*current, line);
  }
  // Fields beyond those just read are dropped, but one stays even when the section listed none:
  // with position 0 and one field held, the loop doesn't run.
  while (mStandard.componentFieldCount() > position && mStandard.componentFieldCount() > 1)
    mStandard.removeComponentField(position);
  return true;
}

// The numbers give the component of each tree level: "1 0" puts component 1 at the top and
// component 0 below it. They are checked against the components held now, so "*c" has to come
// before "*d".
bool StandardReader::readComponentIndices(KyQorUkLayerDescriptiveField& field)
{
  std::string line;
  if (!mLines.next(line)) {
    kyutPrintf("\n%s", qorLayerText(kNoComponentNumber).c_str());
    return false;
  }
  std::istringstream numbers(line);
  std::string word;
  bool any = false;
  while (numbers >> word) {
    char* end = nullptr;
    const long index = std::strtol(word.c_str(), &end, 10);
    // A word that isn't wholly a number ends the list quietly, so "0 1 x 2" yields 0 and 1; a line
    // that starts with such a word is an error.
    if (*end)
      break;
    any = true;
    if (index < 0 || index >= mStandard.componentFieldCount() ||
        !field.insertComponent(field.componentCount(), static_cast<int>(index), nullptr)) {
      kyutPrintf("\n%s", qorLayerText(kNoSuchComponent).c_str());
      return false;
    }
  }
  if (!any) {
    kyutPrintf("\n%s", qorLayerText(kNoComponentNumber).c_str());
    return false;
  }
  return true;
}

// The code runs up to the first blank, the rest is the description. Where a component is listed
// for this depth, its canonical() spelling is the one stored.
void StandardReader::readTreeEntry(KyQorUkLayerDescriptiveField& field, const std::string& line)
{
  std::size_t end = 0;
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
    ++end;
  std::string code = line.substr(0, end);
  const std::string description = trimLeft(std::string_view(line).substr(end));
  if (const KyQorUkLayerComponentField* component =
          mDepth < field.componentCount() ? mStandard.componentFieldAt(field.componentAt(mDepth))
                                          : nullptr)
    code = component->canonical(code);
  // Cuts the path back to the parents of this entry: after A, B, C at depths 0 to 2, an entry D at
  // depth 1 gives A, D. If the depth grew by more than one since the last entry, the levels
  // between are filled with empty codes.
  mCodes.resize(static_cast<std::size_t>(mDepth));
  mCodes.push_back(code);
  LayerFieldDescription* node = &field.root();
  for (const std::string& level : mCodes) {
    LayerFieldDescription* child = node->child(level);
    // A child already there is reused, so a repeated code just gets the new description; a missing
    // parent is made with an empty one.
    node = child ? child : node->addChild(level, "");
  }
  node->setDescription(description);
}

// False ends the reading of the whole text, because read() passes it on and readTextFile then
// leaves its loop. Each "-" resets depth and path, so levels left open by one field don't carry
// over to the next.
bool StandardReader::readDescriptives()
{
  int position = 0;
  KyQorUkLayerDescriptiveField* current = nullptr;
  std::string line;
  mDepth = 0;
  mCodes.clear();
  bool keepReading = true;
  while (keepReading && mLines.next(line)) {
    if (line == "-") {
      current = mStandard.insertDescriptiveField(position++);
      mDepth = 0;
      mCodes.clear();
      if (mLines.next(line))
        current->setName(line.c_str());
      keepReading = readComponentIndices(*current);
    } else if (line == "*+") {
      keepReading = ++mDepth <= kMaxDepth;
      if (!keepReading)
        kyutPrintf("\n%s", qorLayerText(kTooDeep).c_str());
    } else if (line == "*-") {
      // Tested before the decrement, so mDepth can't go negative; readTreeEntry converts it to an
      // unsigned size.
      keepReading = mDepth > 0;
      if (keepReading)
        --mDepth;
      else
        kyutPrintf("\n%s", qorLayerText(kLevelAboveTop).c_str());
    } else if (line.front() == '*') {
      mLines.pushBack(line);
      break;
    } else if (line.size() > 1 && line[0] == '-' &&
               std::isspace(static_cast<unsigned char>(line[1]))) {
      keepReading = false;
    } else if (current) {
      readTreeEntry(*current, line);
    }
  }
  while (mStandard.descriptiveFieldCount() > position && mStandard.descriptiveFieldCount() > 1)
    mStandard.removeDescriptiveField(position);
  return keepReading;
}

// "*$2 some text" appends field 2 with the text "some text". A bad line prints a message, and
// reading goes on after it.
void StandardReader::readEntry(const std::string& line)
{
  const char* text = line.c_str() + 2;
  char* end = nullptr;
  const long index = std::strtol(text, &end, 10);
  // strtol would accept leading blanks and a sign, so the digit test is what refuses "*$ 2" and
  // "*$+2".
  if (end == text || !std::isdigit(static_cast<unsigned char>(*text))) {
    kyutPrintf("\n%s", qorLayerText(kBadEntryNumber).c_str());
    return;
  }
  std::string entry;
  if (const char* blank = std::strpbrk(end, " \t"))
    entry = blank + 1;
  if (index < 0 || index >= mStandard.descriptiveFieldCount()) {
    kyutPrintf("\n%s", qorLayerText(kNoSuchDescriptive).c_str());
    return;
  }
  mStandard.descriptionOrder().append(static_cast<int>(index), entry);
}

// A taken name gets the first free number: with "Std" and "Std(1)" in the list, another "Std" or
// "std" is given "(2)".
std::string uniqueName(const KyQorUkLayerStandardsList& list, std::string name)
{
  static int generated = 0;
  if (name.empty())
    name = qorLayerMessage(kGeneratedName, ++generated);
  if (list.indexOf(name) < 0)
    return name;
  for (int n = 1;; ++n)
    if (std::string candidate = name + "(" + std::to_string(n) + ")"; list.indexOf(candidate) < 0)
      return candidate;
}
} // namespace

bool KyQorUkLayerStandard::writeTextFile(const std::string& path) const
{
  std::string why;
  const auto write = [this](std::ostream& out) {
    writeText(out);
    return out ? Kymo::eOk : Kymo::eCantOpenFile;
  };
  if (kyWriteFileWhole(path, write, why) == Kymo::eOk)
    return true;
  kyutPrintf("%s", qorLayerMessage(kCannotWrite, path.c_str()).c_str());
  return false;
}

// Components come first, then descriptive fields, then the "*$" lines, because the reader checks
// the numbers in later parts against the fields it already has.
void KyQorUkLayerStandard::writeText(std::ostream& out) const
{
  out << "**" << mName << "\n*c\n";
  for (const auto& field : mComponents) {
    out << "-\n";
    out << "Name       " << field->name() << '\n';
    out << "MaxWidth   " << field->maxWidth() << '\n';
    out << "Delimiter  " << (field->delimiter() ? std::string(1, field->delimiter()) : "") << '\n';
    out << "Wcmatch    " << field->wcmatchText() << '\n';
    out << "Optional   " << yesNo(field->optional()) << '\n';
    out << "Fixed      " << yesNo(field->fixed()) << '\n';
    out << "Default    " << field->defaultValueText() << '\n';
    out << "MustMatch  " << yesNo(field->mustMatch()) << '\n';
  }
  out << "*\n*d\n";
  for (const auto& field : mDescriptives) {
    out << "-\n" << field->name() << '\n';
    for (int i = 0; i < field->componentCount(); ++i)
      out << field->componentAt(i) << ' ';
    out << '\n';
    writeTree(out, field->root());
  }
  out << "*\n";
  for (int i = 0; i < mDescriptionOrder.count(); ++i)
    out << "*$" << mDescriptionOrder.fieldIndexAt(i) << ' ' << mDescriptionOrder.textAt(i) << '\n';
}

// True means that the text could be read in, not that all of it was understood: a standard whose
// reading stops stays in the list with what it got so far, and the ones after it aren't read.
bool KyQorUkLayerStandardsList::readTextFile(const std::string& path)
{
  // Far above any standard's text, so a wrong file is refused before it is read.
  constexpr KyReadLimits kLayerStandardTextLimits{std::size_t(16) << 20, 64 * 1024};
  std::string text, why;
  if (kyReadPlainFile(path, kLayerStandardTextLimits, text, why) != Kymo::eOk) {
    kyutPrintf("\n%s.", why.c_str());
    return false;
  }
  std::istringstream in(text);
  LineReader lines(in);
  std::string line;
  while (lines.next(line)) {
    if (!line.starts_with("**"))
      continue;
    KyQorUkLayerStandard* standard = appendNew(uniqueName(*this, trimLeft(line.substr(2))));
    StandardReader reader(lines, *standard);
    if (!reader.read())
      break;
  }
  return true;
}
