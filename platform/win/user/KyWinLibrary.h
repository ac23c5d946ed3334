// KyWinLibrary.h - modules' shared libraries loaded at run time: a
// "NAME.dll" is the module's shared library in the modules folder, its
// handle the one the module's window resources have, its ordinals those of
// the table the library exports.
#pragma once
#include <string>
#include <vector>

#include "KyWinOrdinals.h"
#include "KyWinRegistry.h"
#include "KyWinUserTypes.h"

using HMODULE = HINSTANCE;
// Callers cast it to the entry point's own type.
using FARPROC = void (*)();

inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

/// Loads "NAME.dll" (or "NAME") from the first folder of the search path
/// that holds "libNAME.so" or "NAME.so"; a library already loaded only
/// counts one load more. Null with ERROR_MOD_NOT_FOUND when there is none or
/// it can't be loaded, ERROR_INVALID_PARAMETER for no name.
HMODULE LoadLibrary(const char* fileName);
/// An entry point by name, or by ordinal (MAKEINTRESOURCE); only the
/// library's own exports count. Null with ERROR_PROC_NOT_FOUND or, for a
/// handle that isn't a loaded library, ERROR_INVALID_HANDLE.
FARPROC GetProcAddress(HMODULE module, const char* name);
/// Gives up one load; the last unloads the library. The handle stays the
/// module's, for its resources and a later LoadLibrary. FALSE with
/// ERROR_INVALID_HANDLE for a handle that isn't a loaded library.
BOOL FreeLibrary(HMODULE module);
/// How many loads a library handle holds; 0 for others.
int kyWinLibraryLoads(HMODULE module);

/// The folders LoadLibrary searches, in order: those of QOR_MODULE_PATH,
/// then the folder the host library lies in, until set.
std::vector<std::string> kyWinLibrarySearchPath();
void kyWinSetLibrarySearchPath(std::vector<std::string> folders);
/// Back to the folders of QOR_MODULE_PATH and the host library.
void kyWinUseDefaultLibrarySearchPath();
