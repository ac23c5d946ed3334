// QorVersionResource.h - the version resource compiled into a module by
// qor_version_resource (cmake/QorVersion.cmake) and read back by QorSysInternal.
#pragma once
#include <cstdint>

/// Layout number of QorVersionResource; a reader refuses any other, so a
/// stray symbol of the same name is never misread.
inline constexpr std::uint32_t kQorVersionResourceLayout = 1;

/// One module's version data, exported as the C symbol "qorVersionResource_"
/// followed by the module's name (its file name less "lib" and ".so"): one
/// name per module, so modules loaded together never define the same symbol.
/// Texts are null or NUL-terminated; an empty text counts as absent.
struct QorVersionResource {
  std::uint32_t layout;
  const char* companyName;
  const char* fileDescription;
  const char* fileVersion;
  const char* legalCopyright;
  std::uint16_t fileVersionNumbers[4];    // major, minor, build, revision
  std::uint16_t productVersionNumbers[4]; // the same order
};

/// Start of the name under which a module exports its QorVersionResource.
inline constexpr const char* kQorVersionResourceSymbol = "qorVersionResource_";
