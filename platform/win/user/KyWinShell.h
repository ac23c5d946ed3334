// KyWinShell.h - the user's regional settings, what a file's type is and
// looks like, and opening a document with the program registered for its type.
#pragma once
#include "KyComBase.h"
#include "KyWinCommonDialogs.h"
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

inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr UINT SHGFI_LARGEICON = 0x0;
inline constexpr UINT SHGFI_SMALLICON = 0x1;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x10;
inline constexpr UINT SHGFI_ICON = 0x100;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x200;
inline constexpr UINT SHGFI_TYPENAME = 0x400;

struct SHFILEINFOA {
  HICON hIcon = nullptr;
  int iIcon = 0;
  DWORD dwAttributes = 0;
  char szDisplayName[MAX_PATH] = {};
  char szTypeName[80] = {};
};

/// What the shell tells of a file from its name, each part as the flags ask:
/// the name to show (the path's last part; either slash separates), the text
/// of its type and an icon of its type (16 pixels a side with
/// SHGFI_SMALLICON, else 32), the caller's to destroy. Types come from a
/// table of extensions, letter case ignored; a type registered under
/// "Software\Classes" with a text of its own shows that text. Other names
/// are "EXT File", a name without extension "File", a folder "File folder".
/// The file is never opened. 0 for a null path or record, a record of
/// another size, or a path where nothing is, unless SHGFI_USEFILEATTRIBUTES
/// says to go by the name and `attributes` alone; non-zero otherwise.
DWORD_PTR SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* info, UINT size,
                         UINT flags);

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
/// What ShellExecuteA was asked to open since the last call, each as "VERB
/// FILE", whether or not a program took it.
std::vector<std::string> kyWinTakeShellRequests();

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
