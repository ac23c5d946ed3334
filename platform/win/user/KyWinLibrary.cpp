// KyWinLibrary.cpp - LoadLibrary, GetProcAddress and FreeLibrary over
// dlopen, in the module handles the window resources use.
#include "KyWinLibrary.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <optional>
#include <sstream>
#include <strings.h>

#include "KyWinDialog.h"
#include "KyWinUserInternal.h"

namespace fs = std::filesystem;

namespace {

// Asks the dynamic linker which file holds a function of this library, then takes that file's
// folder. Empty when either step fails.
std::string libraryFolderOfHost()
{
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&kyWinLibrarySearchPath), &info) || !info.dli_fname)
    return {};
  // A program started by a relative name has a relative file name here; the
  // folder must survive a change of the working folder.
  std::error_code ec;
  const fs::path file = fs::canonical(info.dli_fname, ec);
  return ec ? std::string() : file.parent_path().string();
}

// No value means the default folders, worked out afresh on each request. A set but empty list is a
// value too, and searches nowhere.
std::optional<std::vector<std::string>>& searchPathSet()
{
  static std::optional<std::vector<std::string>> folders;
  return folders;
}

// "QorPvklw20.dll" and "QorPvklw20" both name the module QorPvklw20; a
// folder in the name is no module name.
std::string moduleNameOf(std::string_view fileName)
{
  if (fileName.find_first_of("/\\") != std::string_view::npos)
    return {};
  // The suffix is dropped in any case of letters. A name that is just ".dll" has nothing before it
  // and stays as it is.
  if (fileName.size() > 4 && strncasecmp(fileName.data() + fileName.size() - 4, ".dll", 4) == 0)
    fileName.remove_suffix(4);
  return std::string(fileName);
}

// Folders are the outer loop, so "NAME.so" in an earlier folder wins over "libNAME.so" in a later
// one. The absolute path holds a slash, which makes dlopen open that very file instead of
// searching the system's folders.
std::string libraryFile(const std::string& module)
{
  for (const std::string& folder : kyWinLibrarySearchPath())
    for (const std::string& candidate : {"lib" + module + ".so", module + ".so"}) {
      const fs::path path = fs::path(folder) / candidate;
      std::error_code ec;
      if (fs::is_regular_file(path, ec))
        return fs::absolute(path, ec).string();
    }
  return {};
}

// A handle is the entry's place in the module list counted from 1, which leaves 0 for null. The
// result points into that list, so don't hold it across a call that may add a module.
KyWinModuleEntry* loadedLibrary(HMODULE module)
{
  const auto index = reinterpret_cast<std::uintptr_t>(module);
  auto& list = kyWinModules();
  if (index >= 1 && index <= list.size() && list[index - 1].library)
    return &list[index - 1];
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

// The module's own handle: that of its window resources when it has them,
// so both roads give one handle.
HMODULE handleFor(const std::string& module)
{
  if (HINSTANCE resources = kyWinResourceModule(module.c_str()))
    return resources;
  auto& list = kyWinModules();
  // An entry left by an earlier load is used again, so a library freed and loaded once more keeps
  // its handle.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].resources && list[i].name == module)
      return reinterpret_cast<HMODULE>(i + 1);
  list.push_back({module, nullptr});
  return reinterpret_cast<HMODULE>(list.size());
}

// dlsym also finds what the library's dependencies export; an entry point
// of another library is not this library's.
void* ownSymbol(void* library, const char* name)
{
  // dladdr names the file that defines the symbol and the link map the file of this library; the
  // symbol counts when the two names are equal.
  void* symbol = dlsym(library, name);
  link_map* map = nullptr;
  Dl_info info{};
  if (!symbol || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !dladdr(symbol, &info) ||
      !info.dli_fname || std::strcmp(info.dli_fname, map->l_name) != 0)
    return nullptr;
  return symbol;
}

const char* nameOfOrdinal(void* library, WORD ordinal)
{
  const auto* table = static_cast<const KyWinOrdinal*>(ownSymbol(library, "kyWinOrdinals"));
  // An entry with ordinal 0 ends the table. A library that exports no table has no ordinals.
  for (; table && table->ordinal != 0; ++table)
    if (table->ordinal == ordinal)
      return table->name;
  return nullptr;
}

} // namespace

std::vector<std::string> kyWinLibrarySearchPath()
{
  if (searchPathSet())
    return *searchPathSet();
  std::vector<std::string> folders;
  // Folders are separated by colons and empty pieces are dropped: "/a::/b" gives two.
  if (const char* env = std::getenv("QOR_MODULE_PATH")) {
    std::stringstream list(env);
    for (std::string folder; std::getline(list, folder, ':');)
      if (!folder.empty())
        folders.push_back(folder);
  }
  if (std::string own = libraryFolderOfHost(); !own.empty())
    folders.push_back(own);
  return folders;
}

void kyWinSetLibrarySearchPath(std::vector<std::string> folders)
{
  searchPathSet() = std::move(folders);
}

void kyWinUseDefaultLibrarySearchPath()
{
  searchPathSet().reset();
}

HMODULE LoadLibrary(const char* fileName)
{
  const std::string module = moduleNameOf(fileName ? fileName : "");
  if (module.empty()) {
    // moduleNameOf returns nothing both for no name and for one with a folder in it; the original
    // argument tells them apart.
    SetLastError(fileName && *fileName ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (std::size_t i = 0; i < kyWinModules().size(); ++i) {
    KyWinModuleEntry& entry = kyWinModules()[i];
    if (entry.library && entry.name == module) {
      ++entry.loads;
      return reinterpret_cast<HMODULE>(i + 1);
    }
  }
  const std::string path = libraryFile(module);
  // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL keeps
  // the library's symbols from serving libraries loaded later.
  void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // Asked for after dlopen has succeeded, so a failed load adds no entry. The reference is taken
  // after this call, which may lengthen the list.
  const HMODULE handle = handleFor(module);
  KyWinModuleEntry& entry = kyWinModules()[reinterpret_cast<std::uintptr_t>(handle) - 1];
  entry.library = library;
  entry.loads = 1;
  return handle;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
  const KyWinModuleEntry* entry = loadedLibrary(module);
  if (!entry)
    return nullptr;
  // An ordinal travels as a pointer with a small number in it and must be translated before
  // anything reads it as text. A null name ends as ERROR_PROC_NOT_FOUND.
  const char* exported =
      name && IS_INTRESOURCE(name)
          ? nameOfOrdinal(entry->library, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)))
          : name;
  void* symbol = exported ? ownSymbol(entry->library, exported) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
  KyWinModuleEntry* entry = loadedLibrary(module);
  if (!entry)
    return FALSE;
  // After two loads the first call just counts down to 1. The entry itself stays, since removing
  // it would shift the handles behind it.
  if (--entry->loads == 0) {
    dlclose(entry->library);
    entry->library = nullptr;
  }
  return TRUE;
}

// Does its own range check rather than calling loadedLibrary, which would set the last error for a
// mere question.
int kyWinLibraryLoads(HMODULE module)
{
  const auto index = reinterpret_cast<std::uintptr_t>(module);
  const auto& list = kyWinModules();
  return index >= 1 && index <= list.size() ? list[index - 1].loads : 0;
}
