// SnapShot.h - named records of the states of a set of layers, kept in the
// drawing's "SnapShots" section under GUID keys, restored into the drawing,
// and exported to and imported from archive, list and comma files.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "CLayerStateInfo.h"
#include "KyResBuf.h"

class LayerManagerStore;
class QorLayerShadowLayerTable;

class SnapShot : public CObject {
  DECLARE_SERIAL(SnapShot)
public:
  static constexpr UINT kSchema = 2;

  explicit SnapShot(KyDbDatabase* database = nullptr);
  SnapShot(const SnapShot&) = delete;
  SnapShot& operator=(const SnapShot&) = delete;

  const std::string& name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
  KyDbDatabase* database() const { return mDatabase; }
  /// Appends a copy.
  void addState(const CLayerStateInfo& state);
  const std::vector<std::unique_ptr<CLayerStateInfo>>& states() const { return mStates; }
  /// The state of the layer name (case ignored); null when none.
  CLayerStateInfo* findState(const std::string& layerName) const;
  /// A state of every layer of the drawing.
  void captureDrawing();

  /// Reads the snapshot of the key (a cached one first); an unreadable
  /// record is removed from the drawing. False when none was read.
  bool loadEntry(const std::string& key, const LayerManagerStore* store = nullptr);
  bool loadByName(const std::string& name, const LayerManagerStore* store = nullptr);
  /// Stores it under the key of a snapshot of the same name, else a new key;
  /// with `ask` a replacement is asked first. False when nothing was saved.
  bool saveToDrawing(bool ask);
  /// Applies every state to the drawing's layers; layers of external
  /// references that are missing are reported and skipped.
  void restoreToDrawing() const;
  /// The same into the table's entries (added when missing); the current
  /// layer is never frozen. With `regenerate` the drawing is regenerated.
  void restoreToShadowTable(QorLayerShadowLayerTable& table, bool regenerate) const;

  /// One list a state: (name flags colour has-description description
  /// linetype linetype-file), flags 1 on, 2 locked, 4 frozen, 8 frozen in new viewports.
  KyResBufPtr toLispList() const;
  /// Updates the state of each list's name (case ignored), or adds one; a
  /// list of another form prints "bad arguments" and ends the walk.
  void fromLispList(const resbuf* lists);

  /// The type (a resource word) selects list, comma or archive form; the file
  /// is replaced whole or, on failure, kept as it was.
  bool exportFile(const std::string& path, const std::string& type) const;
  /// The extension a file the type writes takes: ".lst" for the list form,
  /// ".csv" for the comma form, ".las" for the archive form any other type writes.
  static const char* fileExtension(const std::string& type);
  /// Reads snapshots of the form the type selects and saves them; a file
  /// that fails to read saves nothing and shows why.
  bool importFile(const std::string& path, const std::string& type);

  void Serialize(CArchive& ar) override;
  std::vector<std::uint8_t> archiveBytes() const;

private:
  /// The snapshots of an import file; false when it can't be read as its type says.
  bool readImport(const std::string& path, const std::string& type,
                  std::vector<std::unique_ptr<SnapShot>>& read) const;
  bool writeList(std::ostream& out) const;
  /// The states to restore; the names of missing layers of external references go to `missing`.
  std::vector<const CLayerStateInfo*> restorable(std::vector<std::string>& missing) const;
  static void reportMissing(const std::vector<std::string>& missing);
  bool writeComma(std::ostream& out) const;

  KyDbDatabase* mDatabase;
  std::string mName;
  std::vector<std::unique_ptr<CLayerStateInfo>> mStates;
};

/// A fresh 26-character key of 0-9 and A-V made from a GUID.
std::string qorNewSnapshotKey();
/// The same for given GUID text (dashes and braces ignored).
std::string qorSnapshotKeyFromGuidText(const std::string& guidText);

/// Walks the snapshots stored in a drawing: those a cached store holds first.
class QorLayerQdfSnapshots {
public:
  explicit QorLayerQdfSnapshots(KyDbDatabase* database, const LayerManagerStore* store = nullptr);
  virtual ~QorLayerQdfSnapshots() = default;
  void start();
  /// The name of the next snapshot; false at the end.
  bool next(std::string& name);
  const std::string& currentKey() const { return mKey; }

private:
  KyDbDatabase* mDatabase;
  const LayerManagerStore* mStore;
  std::vector<std::string> mKeys;
  std::size_t mPosition = 0;
  std::string mKey;
};

/// Reads snapshots from list or comma text; false (nothing filled) when the
/// text breaks its form or a number is out of range.
bool qorReadSnapshotList(const std::string& text, KyDbDatabase* database,
                         std::vector<std::unique_ptr<SnapShot>>& snapshots);
bool qorReadSnapshotComma(const std::string& text, KyDbDatabase* database,
                          std::vector<std::unique_ptr<SnapShot>>& snapshots);
