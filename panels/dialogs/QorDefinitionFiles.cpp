// QorDefinitionFiles.cpp - pattern and linetype names read from the host's
// definition files.
#include "QorDefinitionFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyResourceFolder.h"
#include "QorSharedTexts.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorSymbolTables.h"

namespace {

/// Lines longer than this are read as several lines, as the host reads them.
constexpr std::size_t kLinetypeLineLength = 1023;

std::string withoutBlanks(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

/// The pattern a line defines: the text after a leading '*' up to the first comma.
std::string patternName(const std::string& line)
{
  if (line.empty() || line.front() != '*')
    return {};
  return withoutBlanks(std::string_view(line).substr(1, line.find(',') - 1));
}

/// The definition a linetype line starts: from its first '*', wherever it
/// stands, the name up to the first comma, the description up to the first
/// control character.
bool linetypeDefinition(const std::string& line, QorLinetypeDefinition& out)
{
  // A comment names no linetype, even one that shows how a definition is written.
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t star = line.find('*');
  if (star == std::string::npos || (first != std::string::npos && line[first] == ';'))
    return false;
  const std::string_view rest = std::string_view(line).substr(star + 1);
  const std::size_t comma = rest.find(',');
  out.name = std::string(rest.substr(0, comma));
  out.description.clear();
  if (comma != std::string_view::npos) {
    const std::string_view after = rest.substr(comma + 1);
    const auto control = std::find_if(after.begin(), after.end(),
                                      [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    out.description = std::string(after.begin(), control);
  }
  // A line end read with the line belongs to no name.
  while (!out.name.empty() && (out.name.back() == '\r' || out.name.back() == '\n'))
    out.name.pop_back();
  return !out.name.empty();
}

} // namespace

std::string qorByLayerName()
{
  return qorStrByLayer ? qorStrByLayer : "ByLayer";
}

std::string qorByBlockName()
{
  return qorStrByBlock ? qorStrByBlock : "ByBlock";
}

bool qorIsByLayerOrByBlockName(const std::string& name)
{
  return kydbSymbolNamesEqual(name, qorByLayerName()) ||
         kydbSymbolNamesEqual(name, qorByBlockName());
}

std::string qorFindSupportFile(const std::string& name)
{
  char found[4096];
  if (kyedFindFile(name.c_str(), found, sizeof found) == kKyEdNormal)
    return found;
  std::error_code ec;
  const std::filesystem::path shipped =
      kyResourceFolder("linetypes", reinterpret_cast<const void*>(&qorFindSupportFile));
  if (!shipped.empty() && std::filesystem::is_regular_file(shipped / name, ec))
    return (shipped / name).string();
  return {};
}

QorPatternFileRead qorReadPatternNames(const std::string& path, QorStrListUnsorted& names)
{
  if (path.empty())
    return QorPatternFileRead::kNotFound;
  std::ifstream file(path);
  if (!file)
    return QorPatternFileRead::kUnreadable;
  for (std::string line; std::getline(file, line);)
    if (const std::string name = patternName(line); !name.empty())
      names.add(name.c_str());
  return QorPatternFileRead::kRead;
}

std::vector<QorLinetypeDefinition> qorReadLinetypeFile(const std::string& fileName,
                                                       KyDbDatabase* database)
{
  std::vector<QorLinetypeDefinition> found;
  const std::string path = qorFindSupportFile(fileName);
  std::ifstream file(path);
  if (path.empty() || !file)
    return found;
  QorStrObjIdList loaded;
  if (database)
    qorGetSymbolTableNames(KyDbLinetypeTableRecord::desc(), loaded, false, database);
  std::string line(kLinetypeLineLength + 1, '\0');
  while (file.getline(line.data(), static_cast<std::streamsize>(line.size())) || file.gcount()) {
    const std::string text(line.c_str());
    if (file.fail() && !file.eof())
      file.clear(); // the rest of a long line reads as the next line
    QorLinetypeDefinition definition;
    if (!linetypeDefinition(text, definition) || qorIsByLayerOrByBlockName(definition.name))
      continue;
    int index = -1;
    KyDbObjectId id;
    QorRmCString written;
    if (loaded.findName(definition.name.c_str(), index) && loaded.getAt(index, written, id))
      definition.name = written.c_str();
    found.push_back(std::move(definition));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.name < b.name; });
  return found;
}

std::string qorDefaultLinetypeFile(const KyDbDatabase* database)
{
  return database && database->measurement() != 0 ? "kymoiso.lin" : "kymo.lin";
}
