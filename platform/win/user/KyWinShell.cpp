// KyWinShell.cpp - regional settings and documents opened with their programs.
#include "KyWinShell.h"

#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "KyWinRegistry.h"

extern char** environ;

namespace {

/// A text value of the registry, or nothing.
std::optional<std::string> registryText(HKEY root, const std::string& key, const char* name)
{
  HKEY opened = nullptr;
  if (kyRegOpenKey(root, key.c_str(), KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
    return std::nullopt;
  const KyRegKeyPtr owner(opened);
  DWORD type = 0, size = 0;
  if (kyRegQueryValue(opened, name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  std::string text(size, '\0');
  if (kyRegQueryValue(opened, name, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  text.resize(std::strlen(text.c_str()));
  return text;
}

/// The separator of the locale the environment names.
std::string environmentSeparator(LCTYPE type)
{
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (!locale)
    locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  std::string text = nl_langinfo_l(type == LOCALE_SDECIMAL ? RADIXCHAR : THOUSEP, locale);
  freelocale(locale);
  return text;
}

/// The command line split into words, double quotes holding blanks together.
/// With a file, "%1" in a word stands for it, and it is added as a last word
/// when the command has no "%1".
std::vector<std::string> commandWords(const std::string& command, const std::string* file)
{
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false, fileGiven = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord)
        words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (file && c == '%' && i + 1 < command.size() && command[i + 1] == '1') {
      word += *file;
      fileGiven = inWord = true;
      ++i;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord)
    words.push_back(std::move(word));
  if (file && !fileGiven)
    words.push_back(*file);
  return words;
}

/// Starts the program detached; false when it can't be started.
bool start(const std::vector<std::string>& words)
{
  std::vector<char*> argv;
  for (const std::string& word : words)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (words.empty() || posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

HINSTANCE result(int code)
{
  return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
}

} // namespace

std::optional<std::string> kyRegClassesText(const std::string& key)
{
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
    if (auto text = registryText(root, "Software\\Classes\\" + key, nullptr))
      return text;
  return std::nullopt;
}

LONG kyShellFolderPath(const char* valueName, std::string& path)
{
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string homeText = home ? home : "";
  const std::filesystem::path settings =
      configHome && *configHome ? std::filesystem::path(configHome) / "user-dirs.dirs"
                                : std::filesystem::path(homeText) / ".config" / "user-dirs.dirs";
  std::ifstream in(settings);
  if (!in)
    return ERROR_FILE_NOT_FOUND;
  std::string wanted = "XDG_";
  for (const char* c = valueName ? valueName : ""; *c; ++c)
    wanted += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  wanted += "_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(wanted, 0) != 0)
      continue;
    std::string value = line.substr(wanted.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0)
      value = homeText + value.substr(5);
    path = value;
    break;
  }
  return ERROR_SUCCESS;
}

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size)
{
  if (locale != LOCALE_USER_DEFAULT || (type != LOCALE_SDECIMAL && type != LOCALE_STHOUSAND)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const std::string text = registryText(HKEY_CURRENT_USER, "Control Panel\\International",
                                        type == LOCALE_SDECIMAL ? "sDecimal" : "sThousand")
                               .value_or(environmentSeparator(type));
  const int needed = static_cast<int>(text.size()) + 1;
  if (size == 0)
    return needed;
  if (!data || size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(data, text.c_str(), static_cast<std::size_t>(needed));
  return needed;
}

namespace {
std::vector<std::string>& shellRequests()
{
  static std::vector<std::string> requests;
  return requests;
}
} // namespace

HINSTANCE ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char*, int)
{
  namespace fs = std::filesystem;
  if (!file || !*file)
    return result(SE_ERR_FNF);
  shellRequests().push_back(std::string(verb ? verb : "open") + " " + file);
  const fs::path path(file);
  std::error_code error;
  if (!fs::exists(path, error))
    return result(fs::exists(path.parent_path().empty() ? "." : path.parent_path(), error)
                      ? SE_ERR_FNF
                      : SE_ERR_PNF);
  if (access(file, R_OK) != 0)
    return result(SE_ERR_ACCESSDENIED);
  if (verb && std::strcmp(verb, "open") != 0)
    return result(SE_ERR_NOASSOC);
  const std::string extension = path.extension().string();
  const std::optional<std::string> program =
      extension.empty() ? std::nullopt : kyRegClassesText(extension);
  if (!program || program->empty())
    return result(SE_ERR_NOASSOC);
  const std::optional<std::string> command = kyRegClassesText(*program + "\\shell\\open\\command");
  if (!command || command->empty())
    return result(SE_ERR_ASSOCINCOMPLETE);
  const std::string name = file;
  return result(start(commandWords(*command, &name)) ? 42 : SE_ERR_FNF);
}

UINT WinExec(const char* commandLine, UINT)
{
  if (!commandLine)
    return 0;
  const std::vector<std::string> words = commandWords(commandLine, nullptr);
  if (words.empty())
    return 0;
  return start(words) ? 33 : ERROR_FILE_NOT_FOUND;
}

namespace {
std::vector<std::string>& helpViewerRequests()
{
  static std::vector<std::string> requests;
  return requests;
}
} // namespace

HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
  if (!file || !*file || command != HH_HELP_CONTEXT)
    return nullptr;
  helpViewerRequests().push_back(std::string(file) + "#" + std::to_string(data));
  return caller;
}

std::vector<std::string> kyWinTakeShellRequests()
{
  std::vector<std::string> taken;
  taken.swap(shellRequests());
  return taken;
}

std::vector<std::string> kyWinTakeHelpRequests()
{
  std::vector<std::string> taken;
  taken.swap(helpViewerRequests());
  return taken;
}
