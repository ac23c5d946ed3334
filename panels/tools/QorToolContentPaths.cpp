// QorToolContentPaths.cpp - content macros, catalog-relative paths and the
// dependency list of a tool.
#include "QorToolContentPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

#include "KyTcCatalog.h"
#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"
#include "QorToolXmlAccess.h"

namespace {

constexpr std::size_t kMaxContentPath = 260;

std::string withBackslashes(std::string text)
{
  std::ranges::replace(text, '/', '\\');
  return text;
}

bool samePathText(std::string_view a, std::string_view b)
{
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

/// Where `what` first stands in `text`, in any letter case; npos for an
/// empty `what`, which stands for no folder.
std::size_t findPathText(std::string_view text, std::string_view what)
{
  if (what.empty() || what.size() > text.size())
    return std::string_view::npos;
  for (std::size_t at = 0; at + what.size() <= text.size(); ++at)
    if (samePathText(text.substr(at, what.size()), what))
      return at;
  return std::string_view::npos;
}

/// The folder of the host program, without its file part.
std::string hostInstallFolder()
{
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : withBackslashes(program.parent_path().string());
}

std::string familyContentRoot()
{
  QorPanelsApp* app = qorPanelsApp();
  QorRegistryInfo* info = app ? app->generalRegistryInfo() : nullptr;
  return info ? info->getString("Tools", "ContentRoot", "", false) : std::string();
}

void dropTrailingBackslash(std::string& folder)
{
  if (!folder.empty() && folder.back() == '\\')
    folder.pop_back();
}

/// A path taken apart: its drive ("D:" or empty), whether it starts at a
/// root, and its parts.
struct ContentPathParts {
  std::string drive;
  bool rooted = false;
  std::vector<std::string> parts;
};

ContentPathParts splitPath(std::string_view text)
{
  ContentPathParts path;
  const std::string all = withBackslashes(std::string(text));
  std::string_view rest = all;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    path.drive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  path.rooted = !rest.empty() && rest.front() == '\\';
  for (std::size_t at = 0; at <= rest.size();) {
    const std::size_t end = std::min(rest.find('\\', at), rest.size());
    if (end > at)
      path.parts.emplace_back(rest.substr(at, end - at));
    at = end + 1;
  }
  return path;
}

/// "." dropped and ".." taken back; false when ".." climbs above the root.
bool canonicalPath(ContentPathParts& path)
{
  std::vector<std::string> kept;
  for (std::string& part : path.parts) {
    if (part == ".")
      continue;
    if (part != "..") {
      kept.push_back(std::move(part));
      continue;
    }
    if (kept.empty() || kept.back() == "..") {
      if (path.rooted)
        return false;
      kept.push_back(part);
      continue;
    }
    kept.pop_back();
  }
  path.parts = std::move(kept);
  return true;
}

std::string joinPath(const ContentPathParts& path)
{
  std::string text = path.drive + (path.rooted ? "\\" : "");
  for (std::size_t i = 0; i < path.parts.size(); ++i)
    text += (i ? "\\" : "") + path.parts[i];
  return text;
}

int urlHexDigit(char c)
{
  if (std::isdigit(static_cast<unsigned char>(c)))
    return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

/// The local path of a "file:" URL (escapes decoded); the path itself for
/// anything else, and for a URL whose path is too long to take.
std::string localPathOfUrl(const std::string& path)
{
  if (path.size() < 5 || !samePathText(std::string_view(path).substr(0, 5), "file:"))
    return path;
  std::string_view rest = std::string_view(path).substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t hostEnd = rest.find('/');
    rest.remove_prefix(hostEnd == std::string_view::npos ? rest.size() : hostEnd);
  }
  // "/D:/..." names a drive: the slash before it belongs to the URL.
  if (rest.size() >= 3 && rest[0] == '/' && std::isalpha(static_cast<unsigned char>(rest[1])) &&
      (rest[2] == ':' || rest[2] == '|'))
    rest.remove_prefix(1);
  std::string local;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const int high = rest[i] == '%' && i + 2 < rest.size() ? urlHexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? urlHexDigit(rest[i + 2]) : -1;
    if (low >= 0) {
      local += static_cast<char>(high * 16 + low);
      i += 2;
      continue;
    }
    local += rest[i];
  }
  if (local.size() > 1 && local[1] == '|')
    local[1] = ':';
  return local.size() < kMaxContentPath ? withBackslashes(local) : path;
}

bool absoluteCombination(const std::string& root, const std::string& path, std::string& out)
{
  ContentPathParts combined = splitPath(path);
  if (combined.rooted && combined.drive.empty()) {
    combined.drive = splitPath(root).drive;
  } else if (!combined.rooted) {
    ContentPathParts base = splitPath(root);
    base.parts.insert(base.parts.end(), combined.parts.begin(), combined.parts.end());
    combined = std::move(base);
  }
  if (!canonicalPath(combined))
    return false;
  out = joinPath(combined);
  return !out.empty();
}

/// `path` relative to the folder `root` (".\" first); false when it is not
/// inside the root.
bool relativeForm(const std::string& root, const std::string& path, std::string& out)
{
  ContentPathParts folder = splitPath(root);
  ContentPathParts file = splitPath(path);
  if (!folder.rooted || !file.rooted || !samePathText(folder.drive, file.drive) ||
      !canonicalPath(folder) || !canonicalPath(file) || file.parts.size() <= folder.parts.size())
    return false;
  for (std::size_t i = 0; i < folder.parts.size(); ++i)
    if (!samePathText(folder.parts[i], file.parts[i]))
      return false;
  out = ".";
  for (std::size_t i = folder.parts.size(); i < file.parts.size(); ++i)
    out += "\\" + file.parts[i];
  return true;
}

} // namespace

bool qorIsContentUrl(const char* path)
{
  const std::string_view text = path ? path : "";
  return text.starts_with("http://") || text.starts_with("ftp://");
}

bool qorGetToolCatalogRoot(std::string& root)
{
  KyTcManager* manager = KyTcGetManager();
  root = manager ? manager->GetCatalogPath().string() : std::string();
  if (!root.empty() && root.back() == ';')
    root.pop_back();
  return !root.empty();
}

bool qorExpandContentMacros(const char* path, bool expand, std::string& out)
{
  out = withBackslashes(path ? path : "");
  std::string install = hostInstallFolder();
  std::string content = familyContentRoot();
  if (expand) {
    std::size_t at = out.find(kQorInstallDirMacro);
    std::string_view macro = kQorInstallDirMacro;
    std::string folder = install;
    if (at == std::string::npos) {
      at = out.find(kQorContentDirMacro);
      macro = kQorContentDirMacro;
      folder = content;
    }
    if (at == std::string::npos)
      return false;
    const std::size_t after = at + macro.size();
    if (after < out.size() && out[after] == '\\')
      dropTrailingBackslash(folder);
    out = out.substr(0, at) + folder + out.substr(after);
    return true;
  }
  dropTrailingBackslash(install);
  dropTrailingBackslash(content);
  std::size_t at = findPathText(out, install);
  std::size_t length = install.size();
  std::string_view macro = kQorInstallDirMacro;
  if (at == std::string::npos) {
    at = findPathText(out, content);
    length = content.size();
    macro = kQorContentDirMacro;
  }
  if (at == std::string::npos)
    return false;
  out.replace(at, length, macro);
  return true;
}

bool qorCombineContentPath(const char* root, const char* path, bool absolute, std::string& out)
{
  if (!root || !path)
    return false;
  const std::string local = localPathOfUrl(path);
  if (absolute) {
    out.clear();
    return absoluteCombination(root, local, out);
  }
  if (!relativeForm(root, local, out))
    out = path;
  return true;
}

bool qorResolveToolContentPath(const char* path, bool expand, std::string& out)
{
  if (!path || qorIsContentUrl(path))
    return false;
  std::string root;
  if (!qorGetToolCatalogRoot(root))
    return false;
  if (qorExpandContentMacros(path, expand, out))
    return true;
  out.clear();
  return qorCombineContentPath(root.c_str(), path, expand, out);
}

std::string qorToolLocalPath(std::string path)
{
  std::ranges::replace(path, '\\', '/');
  return path;
}

bool qorSetToolDependency(IKyTcCatalogItem* item, const char* file)
{
  pugi::xml_node data;
  if (!item || FAILED(item->GetCustomData(&data)) || !data)
    return false;
  QorToolXmlAccess access(data, "Dependencies");
  const bool written =
      SUCCEEDED(access.setAttribute("Dependency", "href", std::string(file ? file : "")));
  if (pugi::xml_node list = data.child("Dependencies"); list && !list.attribute("base")) {
    std::string root;
    qorGetToolCatalogRoot(root);
    list.append_attribute("base").set_value(root.c_str());
  }
  return written;
}

bool qorRemoveToolDependencies(IKyTcCatalogItem* item)
{
  if (!item)
    return false;
  pugi::xml_node data;
  if (FAILED(item->GetCustomData(&data)) || !data)
    return true;
  while (pugi::xml_node list = data.child("Dependencies"))
    data.remove_child(list);
  return true;
}
