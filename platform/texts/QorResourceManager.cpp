// QorResourceManager.cpp - finding, reading and serving resource tables.
#include "QorResourceManager.h"

#include "KyResourceFolder.h"
#include "QorSys.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace fs = std::filesystem;

// Serves numbered texts from tables that are read from disk and kept in one process-wide registry,
// keyed by application name. Attaching finds a file, parses it line by line into an id-to-text map
// and registers it; a name already present only gains a reference, and the release that brings the
// count to zero erases the table. Attach, release and both lookups take the registry's single
// mutex. Damaged lines cost only themselves, while a missing or unreadable file fails the attach.
struct QorResourceModule {
  fs::path file;
  std::unordered_map<unsigned, std::string> texts;
  int references = 1;
};

namespace {

constexpr std::string_view kFallbackLang = "enu";

struct Registry {
  std::mutex mutex;
  // The transparent comparison lets find take a string_view without building a std::string first.
  std::map<std::string, std::unique_ptr<QorResourceModule>, std::less<>> modules;
};

Registry& registry()
{
  static Registry instance;
  return instance;
}

std::optional<fs::path> findTable(std::string_view fileName, std::string_view moduleFolder)
{
  // An empty name would otherwise join to the folder itself.
  if (fileName.empty())
    return std::nullopt;
  const fs::path name(fileName);
  std::error_code ec;
  // An absolute name is tried alone, without either folder. The error_code overload answers false
  // instead of throwing.
  if (name.is_absolute())
    return fs::is_regular_file(name, ec) ? std::optional(name) : std::nullopt;
  for (const fs::path& folder :
       {kyResourceFolder("texts", reinterpret_cast<const void*>(&registry)),
        fs::path(moduleFolder)}) {
    // An empty folder is skipped because the joined path would be relative to the current
    // directory.
    if (!folder.empty() && fs::is_regular_file(folder / name, ec))
      return folder / name;
  }
  return std::nullopt;
}

// Undoes the escapes \n \t \\ \"; an error text names the first bad one.
bool unescape(std::string_view text, std::string& out, std::string& error)
{
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the escaped character. For a text of size 2 ending in a backslash, i goes from 1
    // to 2 and the escape has nothing to name.
    if (++i == text.size()) {
      error = "backslash at the end of the line";
      return false;
    }
    switch (text[i]) {
    case 'n':
      out += '\n';
      break;
    case 't':
      out += '\t';
      break;
    case '\\':
      out += '\\';
      break;
    case '"':
      out += '"';
      break;
    default:
      error = std::string("unknown escape \\") + text[i];
      return false;
    }
  }
  return true;
}

bool parseId(std::string_view text, unsigned& id)
{
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, id);
  // The whole field must be digits: "12" passes, "12x" stops before the x, and a sign, a leading
  // blank or an overflowing number is refused.
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool isBlank(std::string_view line)
{
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// One line into the table; an error text when it is damaged.
bool readLine(std::string_view line, QorResourceModule& module, std::string& error)
{
  // Only the first tab separates; later raw tabs stay in the text.
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    error = "no tab between id and text";
    return false;
  }
  unsigned id = 0;
  if (!parseId(line.substr(0, tab), id)) {
    error = "id \"" + std::string(line.substr(0, tab)) + "\" is not a number";
    return false;
  }
  std::string text;
  if (!unescape(line.substr(tab + 1), text, error))
    return false;
  if (!module.texts.emplace(id, std::move(text)).second) {
    error = "id " + std::to_string(id) + " given again; the first text is kept";
    return false;
  }
  return true;
}

std::unique_ptr<QorResourceModule> readTable(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "QorTexts40: can't read " << file.string() << '\n';
    return nullptr;
  }
  auto module = std::make_unique<QorResourceModule>();
  module->file = file;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string_view view(line);
    if (number == 1 && view.starts_with("\xEF\xBB\xBF"))
      view.remove_prefix(3); // a byte-order mark that editors add
    // Binary reading keeps the carriage return of a CRLF line end, which would otherwise become
    // part of the text.
    if (view.ends_with('\r'))
      view.remove_suffix(1);
    // The '#' must be the very first character; after a blank it is read as data.
    if (isBlank(view) || view.starts_with('#'))
      continue;
    std::string error;
    if (!readLine(view, *module, error))
      std::cerr << "QorTexts40: " << file.string() << ':' << number << ": " << error
                << "; line skipped\n";
  }
  // A table whose lines were all skipped is still returned, empty but not null.
  return module;
}

} // namespace

bool QorResourceManager::attach(std::string_view appName, std::string_view resourceLibraryFileName,
                                std::string_view moduleFolder)
{
  if (appName.empty())
    return false;
  Registry& reg = registry();
  // Held while the file is read too, so two threads attaching one name can't both load it.
  const std::lock_guard lock(reg.mutex);
  if (const auto it = reg.modules.find(appName); it != reg.modules.end()) {
    ++it->second->references;
    return true;
  }
  std::optional<fs::path> file = findTable(resourceLibraryFileName, moduleFolder);
  if (!file)
    file = findTable(QorSys::generateResourceDllName(appName, kFallbackLang), moduleFolder);
  if (!file)
    return false;
  std::unique_ptr<QorResourceModule> module = readTable(*file);
  if (!module)
    return false;
  // Registered only after a successful read, with the count already at 1 for this caller; a failed
  // attach therefore leaves nothing to release.
  reg.modules.emplace(std::string(appName), std::move(module));
  return true;
}

void QorResourceManager::release(std::string_view appName)
{
  Registry& reg = registry();
  const std::lock_guard lock(reg.mutex);
  const auto it = reg.modules.find(appName);
  if (it != reg.modules.end() && --it->second->references == 0)
    reg.modules.erase(it);
}

const QorResourceModule* QorResourceManager::resourceModule(std::string_view appName)
{
  Registry& reg = registry();
  const std::lock_guard lock(reg.mutex);
  const auto it = reg.modules.find(appName);
  // The lock covers the lookup only; the pointer stays good until the count reaches zero.
  return it == reg.modules.end() ? nullptr : it->second.get();
}

bool QorResourceManager::loadString(std::string& text, std::string_view moduleName, unsigned id,
                                    bool /*flag*/)
{
  text.clear();
  Registry& reg = registry();
  const std::lock_guard lock(reg.mutex);
  const auto module = reg.modules.find(moduleName);
  if (module == reg.modules.end())
    return false;
  const auto found = module->second->texts.find(id);
  if (found == module->second->texts.end())
    return false;
  // Copied under the lock, so the caller's text outlives the table.
  text = found->second;
  return true;
}

void QorResourceManager::split(std::string_view text, std::string_view separators,
                               std::vector<std::string>& parts)
{
  parts.clear();
  if (text.empty())
    return;
  // Ends only when no separator is left; substr then clamps the oversized count to the rest.
  // "a,,b" starts at 0, 2 and 3 and gives "a", "" and "b"; a trailing separator gives a last empty
  // part.
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find_first_of(separators, start);
    parts.emplace_back(text.substr(start, at - start));
    if (at == std::string_view::npos)
      return;
    start = at + 1;
  }
}

void QorResourceManager::reportMismatch(std::string_view moduleName, unsigned id)
{
  std::cerr << "QorTexts40: text " << id << " of " << moduleName
            << " does not fit its arguments; shown unformatted\n";
}
