// LayerManagerStore.h - the layer manager's sections below the drawing's
// "KyQor" dictionary: extended-data and raw data records, written at once
// or collected in memory until flushed.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyResBuf.h"

class KyDbDatabase;

inline constexpr const char* kQorLayerRootKey = "KyQor";
inline constexpr const char* kQorLayerManagerSection = "KyQorLayerManager";
inline constexpr const char* kQorSnapshotSection = "SnapShots";

/// The bytes of a raw data record and the file-format version it was read from.
struct QorLayerRecordBytes {
  std::vector<std::uint8_t> bytes;
  int drawingVersion = 25;
};

class LayerManagerStore {
public:
  /// Cached mode is kept only for the current document's database (or null).
  LayerManagerStore(KyDbDatabase* database, bool cached);
  LayerManagerStore(const LayerManagerStore&) = delete;
  LayerManagerStore& operator=(const LayerManagerStore&) = delete;
  /// Cached changes that were not flushed are dropped.
  ~LayerManagerStore() = default;

  bool cached() const { return mCached; }
  /// The drawing; the current document's when none was given.
  KyDbDatabase* database() const;

  /// The section's dictionary: outside cached mode "KyQor" is made on any
  /// access and the section when writing; in cached mode nothing is made.
  KyDbObjectId sectionDictionary(const std::string& section, bool forWrite) const;
  /// The chain of an extended-data record; null when none.
  KyResBufPtr getXrecord(const std::string& section, const std::string& entry) const;
  /// The bytes of a raw data record; none when missing or of another class.
  std::optional<QorLayerRecordBytes> getBinaryRecord(const std::string& section,
                                                     const std::string& entry) const;
  Kymo::ErrorStatus putXrecord(const std::string& section, const std::string& entry,
                               const resbuf* chain);
  Kymo::ErrorStatus putBinary(const std::string& section, const std::string& entry,
                              const std::uint8_t* bytes, std::size_t count);
  Kymo::ErrorStatus remove(const std::string& section, const std::string& entry);
  /// Reads every raw data entry of the section into the cache.
  void preloadSection(const std::string& section);
  /// Writes the cached changes and removals, then empties the cache.
  Kymo::ErrorStatus flush();

  /// Entry names of cached raw data items of the section not marked for removal, in key order.
  std::vector<std::string> cachedEntries(const std::string& section) const;
  bool isCached(const std::string& section, const std::string& entry) const;
  /// Entry names of the section in the drawing.
  std::vector<std::string> drawingEntries(const std::string& section) const;

private:
  struct Item {
    std::optional<std::vector<KyDbDxfItem>> chain;
    std::vector<std::uint8_t> bytes;
    bool changed = false;
    bool toRemove = false;
  };
  static std::string key(const std::string& section, const std::string& entry);
  Kymo::ErrorStatus putObject(const std::string& section, const std::string& entry,
                              std::unique_ptr<KyDbObject> object);
  std::optional<Item> readItem(const std::string& section, const std::string& entry) const;

  KyDbDatabase* mDatabase;
  bool mCached;
  std::map<std::string, Item> mCache;
};
