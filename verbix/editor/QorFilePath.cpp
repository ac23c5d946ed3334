// QorFilePath.cpp - split paths and their abbreviation.
#include "QorFilePath.h"

#include <cctype>
#include <filesystem>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "KyDbHostApplicationServices.h"

namespace {

bool isSeparator(char c)
{
  return c == '/' || c == '\\';
}

/// The one search remembered for the whole process.
struct SearchCache {
  std::string name;
  std::string found;
};
SearchCache& searchCache()
{
  static SearchCache cache;
  return cache;
}

std::string programFile()
{
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

QorFilePath::QorFilePath(const char* name)
{
  const std::string wanted = name ? name : "";
  SearchCache& cache = searchCache();
  if (!wanted.empty() && strcasecmp(wanted.c_str(), cache.name.c_str()) == 0) {
    setPath(cache.found.c_str());
    return;
  }
  cache.name = wanted;
  const std::string found =
      hostApplicationServices()->findFile(wanted, nullptr, KyDbHostApplicationServices::kDefault);
  cache.found = found.empty() ? wanted : found;
  setPath(cache.found.c_str());
}

QorFilePath::QorFilePath(int folderKind)
{
  std::error_code ec;
  switch (folderKind) {
  case kProgramFile:
    setPath(programFile().c_str());
    break;
  case kProgramFolder:
    setPath(programFile().c_str());
    mBaseName.clear();
    mExtension.clear();
    break;
  case kTempFolder:
    setPath((std::filesystem::temp_directory_path(ec).string() + "/").c_str());
    break;
  case kTempFileName: {
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "~XXXXXX").string();
    // A name no file has: made and taken back at once.
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      ::unlink(pattern.c_str());
      setPath(pattern.c_str());
    }
    break;
  }
  default:
    break;
  }
}

void QorFilePath::setPath(const char* path)
{
  std::string text = path ? path : "";
  mDrive.clear();
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    mDrive = text.substr(0, 2);
    text.erase(0, 2);
  }
  std::size_t slash = text.size();
  while (slash > 0 && !isSeparator(text[slash - 1]))
    --slash;
  mDirectory = text.substr(0, slash);
  const std::string name = text.substr(slash);
  const std::size_t dot = name.rfind('.');
  mBaseName = dot == std::string::npos ? name : name.substr(0, dot);
  mExtension = dot == std::string::npos ? "" : name.substr(dot);
}

void QorFilePath::setFileName(const char* name)
{
  const QorFilePath other = [name] {
    QorFilePath split(0);
    split.setPath(name);
    return split;
  }();
  mBaseName = other.mBaseName;
  mExtension = other.mExtension;
}

void QorFilePath::setExtension(const char* extension)
{
  const std::string text = extension ? extension : "";
  mExtension = text.empty() || text.front() == '.' ? text : "." + text;
}

bool QorFilePath::exists() const
{
  return ::access(fullPath().c_str(), F_OK) == 0;
}

bool qorAbbreviatePath(const std::string& path, std::string& result, int mode, bool keepDrive)
{
  if (path.empty())
    return false;
  QorFilePath split(0);
  split.setPath(path.c_str());
  const char separator = path.find('\\') != std::string::npos ? '\\' : '/';
  std::vector<std::string> folders;
  std::string folder;
  for (char c : split.directory() + separator) {
    if (!isSeparator(c)) {
      folder += c;
      continue;
    }
    if (!folder.empty() && folder != "...")
      folders.push_back(folder);
    folder.clear();
  }
  const std::size_t n = folders.size();
  std::string text;
  if (keepDrive || n > 0)
    text += split.drive() + separator;
  if (n == 0)
    text += std::string("...") + separator;
  std::size_t hidden = 0;
  if (n > 1 && mode == 1)
    hidden = 1;
  else if (n > 1 && mode == 2)
    hidden = n - 2;
  else if (n > 1 && mode == 3)
    hidden = n - 1;
  for (std::size_t j = 0; j < n; ++j)
    text += (j == hidden ? "..." : folders[j]) + separator;
  result = text + split.fileName();
  return result != path;
}
