// KyDbLinetypeFile.cpp - loading linetypes from linetype definition files: a
// "*NAME,description" line, then "A,dash,dash,..." (positive drawn, negative
// gaps, zero dots); ";;" starts a comment.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyResourceFolder.h"

namespace fs = std::filesystem;

namespace {
// Loads one named linetype from a text file into the drawing's linetype table. loadLineTypeFile
// finds and opens the file, readDefinition scans it for the first matching header and fills a
// LinetypeDefinition, and only then is the table opened for writing and a record added. A missing
// file, a missing name or a damaged pattern therefore leaves the table untouched. Those failures
// also leave a sentence in mFileMessage beside the returned status.
struct LinetypeDefinition {
  std::string name, comments;
  std::vector<double> dashes;
};

std::string trimmed(std::string_view text)
{
  // The parameter is unsigned char because std::isspace is undefined for negative values. A
  // carriage return counts as blank, so one left at the end of a line by getline goes too.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  // Callers pass temporaries such as line.substr(...), so the result must be a copy and not a view
  // into them.
  return std::string(text);
}

bool sameName(std::string_view a, std::string_view b)
{
  // Given both ends, std::equal also compares the lengths, so a name never matches a longer one
  // that merely begins with it.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

std::optional<fs::path> findLinetypeFile(const std::string& fileName)
{
  std::error_code ec;
  const fs::path name(fileName);
  // A relative name is tried against the current directory first, then in the linetypes resource
  // folder. The error_code overload makes a failed lookup count as not found instead of throwing.
  if (fs::is_regular_file(name, ec))
    return name;
  if (name.is_absolute())
    return std::nullopt;
  if (const fs::path folder =
          kyResourceFolder("linetypes", reinterpret_cast<const void*>(&trimmed));
      !folder.empty() && fs::is_regular_file(folder / name, ec))
    return folder / name;
  return std::nullopt;
}

/// The dashes of an "A,..." line; nothing when a value is no finite number.
std::optional<std::vector<double>> parseDashes(std::string_view line)
{
  std::vector<double> dashes;
  std::string_view rest = line.substr(line.find(',') + 1);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string field = trimmed(rest.substr(0, comma));
    double value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a number: "0.5x" stops early, and "A,0.5," ends in an empty field,
    // so both are refused. std::from_chars accepts "inf" and "nan", hence the isfinite test.
    // "A,0.5,-0.25,0" gives three dashes.
    if (field.empty() || ec != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(value))
      return std::nullopt;
    dashes.push_back(value);
    if (comma == std::string_view::npos)
      return dashes;
    rest.remove_prefix(comma + 1);
  }
}

/// Finds the definition of `name`; eKeyNotFound when the file has none,
/// eInvalidInput (with `message`) when its pattern line is damaged.
Kymo::ErrorStatus readDefinition(std::istream& in, const std::string& name,
                                 LinetypeDefinition& found, std::string& message)
{
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = trimmed(line.substr(0, line.find(";;")));
    if (text.empty() || text.front() != '*')
      continue;
    const std::size_t comma = text.find(',');
    // Without a comma the count is still huge, so substr takes everything after the star as the
    // name.
    if (!sameName(trimmed(std::string_view(text).substr(1, comma - 1)), name))
      continue;
    found.name = trimmed(std::string_view(text).substr(1, comma - 1));
    found.comments = comma == std::string::npos ? "" : trimmed(text.substr(comma + 1));
    std::string pattern;
    // The pattern must be the very next line; a blank or comment line in between counts as damage.
    const bool hasPattern = static_cast<bool>(std::getline(in, pattern));
    pattern = trimmed(pattern.substr(0, pattern.find(";;")));
    std::optional<std::vector<double>> dashes;
    if (hasPattern && pattern.size() > 1 && std::toupper(pattern[0]) == 'A' && pattern[1] == ',')
      dashes = parseDashes(pattern);
    if (!dashes) {
      message =
          "linetype \"" + found.name + "\": no valid pattern on line " + std::to_string(number + 1);
      return Kymo::eInvalidInput;
    }
    found.dashes = std::move(*dashes);
    return Kymo::eOk;
  }
  return Kymo::eKeyNotFound;
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::loadLineTypeFile(const std::string& lineTypeName,
                                                 const std::string& fileName)
{
  mFileMessage.clear();
  if (lineTypeName.empty() || fileName.empty())
    return Kymo::eInvalidInput;
  const std::optional<fs::path> path = findLinetypeFile(fileName);
  if (!path) {
    mFileMessage = "can't find linetype file \"" + fileName + "\"";
    return Kymo::eFileNotFound;
  }
  std::ifstream in(*path);
  if (!in) {
    mFileMessage = "can't open \"" + path->string() + "\"";
    return Kymo::eCantOpenFile;
  }
  LinetypeDefinition definition;
  if (auto es = readDefinition(in, lineTypeName, definition, mFileMessage); es != Kymo::eOk) {
    if (es == Kymo::eKeyNotFound)
      mFileMessage = "\"" + path->string() + "\" defines no linetype \"" + lineTypeName + "\"";
    return es;
  }
  KyDbOpenGuard<KyDbLinetypeTable> table(linetypeTableId(), KyDbOpenMode::eForWrite);
  if (!table)
    return table.status();
  // The name as the file spells it is checked and stored, not the caller's spelling, which may
  // differ in case.
  if (table->has(definition.name))
    return Kymo::eDuplicateKey;
  auto record = std::make_unique<KyDbLinetypeTableRecord>();
  if (auto es = record->setName(definition.name); es != Kymo::eOk)
    return es;
  record->setComments(definition.comments);
  record->setDashes(definition.dashes);
  KyDbObjectId id;
  return table->add(std::move(record), id);
}
