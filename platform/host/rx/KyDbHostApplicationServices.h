// KyDbHostApplicationServices.h - what the host program tells its modules
// about itself: its name, its registry keys, and loading applications.
#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class KyDbDatabase;

/// The host program's services. One per process; `hostApplicationServices`
/// reaches it.
class KyDbHostApplicationServices {
public:
  virtual ~KyDbHostApplicationServices() = default;
  /// The host program's name: "kymo" (the reduced host is "kymi").
  virtual const std::string& program() const;
  /// The host product's key below the registry roots, as `kyrxProductKey`.
  virtual const std::string& productKey() const;
  /// The per-user root key of the host product below HKEY_CURRENT_USER.
  virtual const std::string& userProductRootKey() const;
  /// The host's own help file, which modules may take in place of theirs.
  virtual const std::string& helpFile() const;
  /// Loads an application by name through the dynamic linker.
  virtual bool loadApp(const std::string& appName, int loadReason, bool printIt, bool asCmd);
  /// Search kinds of `findFile`.
  enum FindFileKind { kDefault = 0, kFontFile = 1, kCompiledShapeFile = 2 };
  /// The folders support files are searched in, in order. One list per
  /// process; until set, the folders of QOR_SUPPORT_PATH (separated by ':').
  std::vector<std::filesystem::path> supportPath() const;
  void setSupportPath(std::vector<std::filesystem::path> folders);
  /// The full path of a support file found by its bare name along the support
  /// path, shape files with ".shx" added when the
  /// name has no extension; empty when not found. A name with a
  /// folder part (absolute, '/', '\\' or "..") is never found: names come
  /// from drawings and must not reach outside the support folders.
  virtual std::string findFile(const std::string& name, const KyDbDatabase* database,
                               FindFileKind kind) const;
  /// The drawing that commands and new objects work on; null when none. One
  /// per process, whichever services object is installed; a destroyed
  /// database stops being the working one.
  KyDbDatabase* workingDatabase() const;
  void setWorkingDatabase(KyDbDatabase* database);
};

/// The process's host application services (never null).
KyDbHostApplicationServices* hostApplicationServices();
/// Replaces the services (tests and the host program); null restores the default.
void kyrxSetHostApplicationServices(KyDbHostApplicationServices* services);

/// The first regular file `name` in the folders, in order (empty folders skipped).
std::optional<std::filesystem::path>
kyrxFindInFolders(const std::filesystem::path& name,
                  std::span<const std::filesystem::path> folders);

/// Registry key of the host product below HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
const char* kyrxProductKey();
/// Registry key of the host's object-database kit.
const char* kyrxPlexbaseRegistryKey();
