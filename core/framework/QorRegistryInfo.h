// QorRegistryInfo.h - one registry location of the family's settings (a
// root, a key path below "Software" and a name) with typed values below it.
#pragma once
#include "KyWinRegistry.h"
#include "KyWinUserTypes.h"
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Reads and writes typed values in sub-keys of one location. Getters look
/// under HKEY_CURRENT_USER first, then at the location; setters write under
/// HKEY_CURRENT_USER. Three switches redirect the location:
/// - `useProfile` (with root HKEY_CURRENT_USER): the host's current profile,
///   HKEY_CURRENT_USER\<user product root key>\Profiles\<profile>;
/// - `pathOnly`: <root>\Software\<keyPath>;
/// - otherwise <root>\Software\<keyPath>\<name>;
/// where <root> is HKEY_CURRENT_USER while `userFirst` is set.
class QorRegistryInfo {
public:
  /// A leading "Software\" of `keyPath` is dropped: the location adds it.
  QorRegistryInfo(HKEY rootKey, std::string keyPath, std::string name);
  virtual ~QorRegistryInfo() = default;

  // Each getter gives the stored value, else the default, which it also
  // writes when `writeBack` is set.
  int getDword(const std::string& subKey, const std::string& name, int defaultValue,
               bool writeBack);
  unsigned getUInt(const std::string& subKey, const std::string& name, unsigned defaultValue,
                   bool writeBack);
  bool getBool(const std::string& subKey, const std::string& name, bool defaultValue,
               bool writeBack);
  /// A stored text that is not a number gives the default.
  double getDouble(const std::string& subKey, const std::string& name, double defaultValue,
                   bool writeBack);
  /// A null default reads as empty.
  std::string getString(const std::string& subKey, const std::string& name,
                        const char* defaultValue, bool writeBack);
  /// False, with `data` empty, when there is no value.
  bool getBinary(const std::string& subKey, const std::string& name, std::vector<BYTE>& data);
  /// The normal position from "left,top,right,bottom"; the other fields get
  /// flags 0, show command 0 and minimized and maximized positions (-1, -1).
  /// Any other text leaves `placement` alone and gives false.
  bool getWindowRect(const std::string& subKey, const std::string& name,
                     WINDOWPLACEMENT& placement);
  /// All fields from "flags,showCmd,minX,minY,maxX,maxY,left,top,right,bottom".
  bool getWindowPlacement(const std::string& subKey, const std::string& name,
                          WINDOWPLACEMENT& placement);

  bool setDword(const std::string& subKey, const std::string& name, int value);
  bool setUInt(const std::string& subKey, const std::string& name, unsigned value);
  bool setBool(const std::string& subKey, const std::string& name, bool value);
  /// Written as the shortest text that reads back as the same number.
  bool setDouble(const std::string& subKey, const std::string& name, double value);
  /// A null `name` deletes the sub-key itself (it must have no sub-keys); a
  /// null `text` deletes the value.
  bool setString(const std::string& subKey, const char* name, const char* text);
  bool setBinary(const std::string& subKey, const std::string& name, std::span<const BYTE> data);
  bool setWindowRect(const std::string& subKey, const std::string& name,
                     const WINDOWPLACEMENT& placement);
  bool setWindowPlacement(const std::string& subKey, const std::string& name,
                          const WINDOWPLACEMENT& placement);
  /// The window's normal position in the rectangle form; false when the
  /// window's placement can't be read.
  bool setWindowRectOf(const std::string& subKey, const std::string& name, HWND window);
  /// The window's placement, flagged to come back maximized when it is.
  bool setWindowPlacementOf(const std::string& subKey, const std::string& name, HWND window);

  /// Whether `subKey` can be opened for reading below the location.
  bool keyExists(const std::string& subKey);
  /// Opens `subKey` below the location, creating it for write access where
  /// creation is allowed; null on failure. The caller closes the key.
  HKEY openKey(const std::string& subKey, REGSAM access);
  /// Opens `subKey` for reading where the getters look: the per-user key
  /// when there is one (unless the object keeps to its own root), else the
  /// location's; null when neither exists. The caller closes the key.
  HKEY openKeyForRead(const std::string& subKey);
  HKEY openApplicationKey(REGSAM access);
  HKEY openPathKey(REGSAM access);
  HKEY openProfileKey(REGSAM access);
  /// Sets `userFirst` and opens the application location.
  HKEY openUserApplicationKey(REGSAM access);

  int useProfile() const { return mUseProfile; }
  void setUseProfile(int on) { mUseProfile = on; }
  int pathOnly() const { return mPathOnly; }
  void setPathOnly(int on) { mPathOnly = on; }
  int userFirst() const { return mUserFirst; }
  void setUserFirst(int on) { mUserFirst = on; }
  HKEY rootKey() const { return mRootKey; }
  void setRootKey(HKEY rootKey) { mRootKey = rootKey; }
  /// Clears `useProfile`, `pathOnly` and `userFirst`.
  void resetSwitches();

private:
  using Usable = bool (*)(DWORD type, const std::vector<BYTE>& data);
  bool read(const std::string& subKey, const std::string& name, Usable usable,
            std::vector<BYTE>& data);
  bool readAt(const std::string& subKey, const std::string& name, Usable usable,
              std::vector<BYTE>& data);
  std::optional<DWORD> readDword(const std::string& subKey, const std::string& name);
  std::optional<std::string> readText(const std::string& subKey, const std::string& name);
  bool write(const std::string& subKey, const char* name, DWORD type, std::span<const BYTE> data);
  HKEY openForWrite(const std::string& subKey);
  HKEY openLocation(REGSAM access);
  HKEY openBelowSoftware(REGSAM access, bool withName);
  bool creationAllowed() const;

  std::string mName;
  std::string mKeyPath;
  HKEY mRootKey;
  int mPathOnly = 0;
  int mUseProfile = 0;
  int mUserFirst = 0;
  int mOwnRootAccess;
};
