// QorSysInternal.cpp - version data read from a module file's exported
// QorVersionResource.
#include "QorSysInternal.h"

#include "QorVersionResource.h"

#include <dlfcn.h>
#include <filesystem>
#include <memory>

namespace {

struct DlCloser {
  void operator()(void* handle) const { dlclose(handle); }
};
using DlHandle = std::unique_ptr<void, DlCloser>;

// A bare file name would make dlopen search the library path instead of
// reading the named file.
std::string asFilePath(const std::string& path)
{
  return path.find('/') == std::string::npos ? "./" + path : path;
}

// The module as it is already loaded, else loaded for the look-up; the handle
// drops our reference either way.
DlHandle openModule(const std::string& path)
{
  if (void* loaded = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD))
    return DlHandle(loaded);
  return DlHandle(dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL));
}

// dlsym also searches the module's dependencies; a resource found there
// belongs to another library and must not be reported as the module's.
bool definedIn(const void* symbol, const std::string& path)
{
  Dl_info info{};
  if (!dladdr(symbol, &info) || !info.dli_fname)
    return false;
  std::error_code ec;
  return std::filesystem::equivalent(info.dli_fname, path, ec) && !ec;
}

// "qorVersionResource_QorCore40" for ".../libQorCore40.so".
std::string symbolFor(const std::string& path)
{
  std::string name = std::filesystem::path(path).filename().string();
  if (name.starts_with("lib"))
    name.erase(0, 3);
  if (const auto dot = name.find('.'); dot != std::string::npos)
    name.resize(dot);
  return kQorVersionResourceSymbol + name;
}

// Calls use(resource) while the module is open; false when it has none.
template <class Use> bool withVersionResource(const std::string& modulePath, Use use)
{
  if (modulePath.empty())
    return false;
  const std::string path = asFilePath(modulePath);
  const DlHandle module = openModule(path);
  if (!module)
    return false;
  const auto* resource =
      static_cast<const QorVersionResource*>(dlsym(module.get(), symbolFor(path).c_str()));
  if (!resource || !definedIn(resource, path) || resource->layout != kQorVersionResourceLayout)
    return false;
  use(*resource);
  return true;
}

std::string textOf(const char* text)
{
  return text ? std::string(text) : std::string();
}

} // namespace

bool QorSysInternal::versionInfo(const std::string& modulePath, std::array<unsigned, 8>& numbers)
{
  numbers.fill(0);
  return withVersionResource(modulePath, [&](const QorVersionResource& resource) {
    for (int i = 0; i < 4; ++i) {
      numbers[i] = resource.fileVersionNumbers[i];
      numbers[i + 4] = resource.productVersionNumbers[i];
    }
  });
}

bool QorSysInternal::versionStrings(const std::string& modulePath, QorVersionStrings& strings)
{
  strings = {};
  return withVersionResource(modulePath, [&](const QorVersionResource& resource) {
    strings.companyName = textOf(resource.companyName);
    strings.fileDescription = textOf(resource.fileDescription);
    strings.fileVersion = textOf(resource.fileVersion);
    strings.legalCopyright = textOf(resource.legalCopyright);
  });
}

bool QorSysInternal::pinLibraryOf(const void* symbol)
{
  Dl_info info{};
  if (!symbol || !dladdr(symbol, &info) || !info.dli_fname)
    return false;
  // Never closed: the pin is the reference this handle holds.
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
