// QorSysInternal.h - the platform kit's services for the module framework:
// version numbers and texts of a module file.
#pragma once
#include <array>
#include <string>

/// Version texts of a module; an empty text is an entry the module lacks.
struct QorVersionStrings {
  std::string companyName;
  std::string fileDescription;
  std::string fileVersion;
  std::string legalCopyright;
};

/// Static services of the platform kit for the framework; not instantiated.
class QorSysInternal {
public:
  QorSysInternal() = delete;

  /// Version numbers of the module file at modulePath: file version major,
  /// minor, build, revision, then product version major, minor, build,
  /// revision. False (numbers all 0) when the file can't be loaded or
  /// carries no version resource of its own.
  static bool versionInfo(const std::string& modulePath, std::array<unsigned, 8>& numbers);
  /// Version texts of the module file; false (texts empty) as versionInfo.
  static bool versionStrings(const std::string& modulePath, QorVersionStrings& strings);
  /// Keeps the library that holds `symbol` loaded for the rest of the
  /// process, for a library whose caches must outlive the module that
  /// brought it in; false when no loaded library holds it.
  static bool pinLibraryOf(const void* symbol);
};
