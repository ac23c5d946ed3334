// KyWinShell.h - the user's regional settings and opening a document with the
// program registered for its type.
#pragma once
#include "KyComBase.h"
#include "KyWinUser.h"

#include <optional>
#include <string>
#include <vector>

using LCTYPE = DWORD;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_FLAGS = 1004;

/// The user's decimal or thousands separator: the user's own choice under
/// "Control Panel\International" ("sDecimal", "sThousand") of the current
/// user's registry, else the separator of the environment's locale. With size
/// 0 the characters needed, the terminating zero included; 0 when the buffer
/// is too small or the locale or type is not known.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);

inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_ASSOCINCOMPLETE = 27;
inline constexpr int SE_ERR_NOASSOC = 31;

/// Opens a file ("open" or no verb) with the command its type has under
/// "Software\Classes" (the current user's, then the machine's): the extension's
/// key names a program id, whose "shell\open\command" is the command line; "%1"
/// in it stands for the file, else the file is added at its end. The program
/// is started without a shell. Above 32 on success; otherwise SE_ERR_FNF or
/// SE_ERR_PNF for a missing file or folder (or program), SE_ERR_ACCESSDENIED
/// for an unreadable file, SE_ERR_NOASSOC for a type or verb without a
/// program and SE_ERR_ASSOCINCOMPLETE for a program id without a command.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show);

/// Starts the program of the command line (its words split at blanks outside
/// double quotes, the first naming the program) without a shell. Above 31
/// once started; 0 for no command, ERROR_FILE_NOT_FOUND when the program
/// can't be started.
UINT WinExec(const char* commandLine, UINT show);

/// The default value of a key of the classes root: "Software\Classes" of the
/// current user, then of the machine; none when neither has it.
std::optional<std::string> kyRegClassesText(const std::string& key);

/// One of the user's folders by its name ("Desktop", "Documents", ...) as the
/// user's folder settings give it (XDG_<NAME>_DIR of the user-dirs file in
/// XDG_CONFIG_HOME, else ~/.config), "$HOME" expanded. ERROR_FILE_NOT_FOUND
/// when there are no settings; a folder they don't name leaves `path`.
LONG kyShellFolderPath(const char* valueName, std::string& path);

inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
/// Opens a topic of a help file; here the help viewer is a record of what was
/// asked (see kyWinTakeHelpRequests). Null for an empty file.
HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data);
/// The topics asked for since the last call, each as "FILE#TOPIC".
std::vector<std::string> kyWinTakeHelpRequests();
