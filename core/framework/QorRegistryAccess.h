// QorRegistryAccess.h - one open registry key for plain reading, and its
// writing and deleting variants.
#pragma once
#include "KyWinRegistry.h"
#include <string>
#include <vector>

/// Holds one key opened for reading; closes it when destroyed.
class QorRegistryAccess {
public:
  QorRegistryAccess() = default;
  QorRegistryAccess(HKEY root, const std::string& subKey);
  virtual ~QorRegistryAccess();
  QorRegistryAccess(const QorRegistryAccess&) = delete;
  QorRegistryAccess& operator=(const QorRegistryAccess&) = delete;

  /// Closes any held key, then opens `subKey` below `root`; true when a key is held.
  virtual bool open(HKEY root, const std::string& subKey);
  virtual void close();
  /// Forgets the held key without closing it and hands it to the caller.
  HKEY detach();
  HKEY key() const { return mKey; }
  bool isOpen() const { return mKey != nullptr; }

  /// The value's registry type and size in bytes; 0 when it can't be queried.
  DWORD valueType(const std::string& name, DWORD& size) const;
  /// The value when it is a REG_DWORD, else 0.
  DWORD getDword(const std::string& name) const;
  /// The text when the value is a REG_SZ, else empty.
  std::string getString(const std::string& name) const;
  /// Name of the sub-key at `index` (up to 1024 characters).
  bool enumKey(DWORD index, std::string& name) const;
  /// Name (up to 1024 characters) and type of the value at `index`.
  bool enumValue(DWORD index, std::string& name, DWORD& type) const;

protected:
  /// Takes over `key` (may be null) after closing the held one.
  bool hold(HKEY key);

private:
  HKEY mKey = nullptr;
};

/// Holds one key created (or opened, when it exists) with write access.
class QorRegistryWriteAccess : public QorRegistryAccess {
public:
  QorRegistryWriteAccess() = default;
  QorRegistryWriteAccess(HKEY root, const std::string& subKey);

  bool open(HKEY root, const std::string& subKey) override;
  bool setDword(const std::string& name, DWORD value);
  bool setString(const std::string& name, const std::string& text);
  bool createKey(const std::string& subKey);
  /// Creates `subKey` and, when that worked, each named key below it; true
  /// when all of them exist.
  bool createKey(const std::string& subKey, const std::vector<std::string>& subKeyNames);
};

/// A write access that also deletes values and keys.
class QorRegistryDeleteAccess : public QorRegistryWriteAccess {
public:
  QorRegistryDeleteAccess() = default;
  QorRegistryDeleteAccess(HKEY root, const std::string& subKey);

  bool deleteValue(const std::string& name);
  /// Deletes `subKey`, which must have no sub-keys.
  bool deleteKey(const std::string& subKey);
  /// Deletes `subKey` with everything below it; a missing sub-key counts as deleted.
  bool deleteKeyTree(const std::string& subKey);
  bool deleteAllSubKeys();
  bool deleteAllValues();
};
