// QorLayerShadowLayerTable.h - a working copy of a drawing's layer table:
// states are changed in the copy and committed to the drawing in passes;
// a layer's standard and explicit description kept as its extended data.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "CLayerStateInfo.h"
#include "KyDbObjectId.h"

class KyQorUkLayerStandardsList;
class LayerManagerStore;

inline constexpr const char* kQorLayerStandardApp = "KyQorLayerStandard";

/// A live layer's state in a shadow table (filed as the state it holds).
class CLayerInfo : public CLayerStateInfo {
public:
  explicit CLayerInfo(KyDbDatabase* database = nullptr) : CLayerStateInfo(database) {}
  CLayerInfo(const CLayerStateInfo& state) : CLayerStateInfo(state), mOriginalName(state.name()) {}
  CLayerInfo(KyDbDatabase* database, const std::string& name, QorLayerShadowLayerTable* table)
      : CLayerStateInfo(database, name, table)
  {
  }

  /// The layer's name in the drawing when the state was taken.
  const std::string& originalName() const { return mOriginalName; }
  void setOriginalName(const std::string& name) { mOriginalName = name; }
  bool isNew() const { return mIsNew; }
  void setNew(bool isNew) { mIsNew = isNew; }

private:
  std::string mOriginalName;
  bool mIsNew = false;
};

class QorLayerShadowLayerTable {
public:
  explicit QorLayerShadowLayerTable(KyDbDatabase* database);
  QorLayerShadowLayerTable(const QorLayerShadowLayerTable&) = delete;
  QorLayerShadowLayerTable& operator=(const QorLayerShadowLayerTable&) = delete;

  KyDbDatabase* database() const { return mDatabase; }
  int count() const { return static_cast<int>(mLayers.size()); }
  /// Case ignored; null when none.
  CLayerInfo* findLayer(const std::string& name) const;
  /// Stored under its upper-cased name, replacing one there.
  CLayerInfo* addLayer(std::unique_ptr<CLayerInfo> state);
  void removeLayer(const std::string& name);
  /// A state for a layer still to be made; null (with a message) for a name the table has.
  CLayerInfo* addNewLayer(const std::string& name);
  template <class Visit> void forEach(Visit visit) const
  {
    for (const auto& [key, state] : mLayers)
      visit(*state);
  }

  /// Takes every layer of the drawing afresh, keeping the entries of layers
  /// still there; nothing while a commit runs.
  void rebuild();
  /// Applies, renames, makes and erases the layers as the entries say, in
  /// passes until no renaming waits for a name. True when a regeneration is needed.
  bool commit();

private:
  /// Applies one entry; false when its renaming has to wait for its name.
  bool commitEntry(KyDbSymbolTable& table, CLayerInfo& state, bool& regenerate,
                   KyDbObjectIdArray& toErase);
  void markInUse();
  /// The viewport of the layout the drawing shows; null in the model.
  KyDbObjectId layoutViewport() const;
  /// Marks the layers frozen in the layout's viewport.
  void readViewportFreezing();
  /// Freezes and thaws the layers in the layout's viewport as the entries say.
  void writeViewportFreezing();
  /// Erases those the host would purge and drops their entries.
  void eraseMarked(KyDbObjectIdArray ids);

  KyDbDatabase* mDatabase;
  std::map<std::string, std::unique_ptr<CLayerInfo>> mLayers;
  bool mRebuilding = false;
};

/// The layer's standard and, when given, its explicit description as
/// extended data; eNullObjectPointer without a layer.
Kymo::ErrorStatus writeLayerStandardData(KyDbLayerTableRecord* layer, const std::string& standard,
                                         const std::string* description);
/// eKeyNotFound when the layer has no standard of the list (or "none").
Kymo::ErrorStatus readLayerStandardName(const KyDbLayerTableRecord* layer, std::string& standard,
                                        const KyQorUkLayerStandardsList* list);
Kymo::ErrorStatus readLayerDescription(const KyDbLayerTableRecord* layer, std::string& description);
Kymo::ErrorStatus removeLayerStandardData(KyDbLayerTableRecord* layer);

/// The drawing's store (cached), standards list and shadow table, made and
/// filled; true when all three exist. A nested call makes nothing and says true.
bool qorCreateLayerStandardObjects(KyDbDatabase* database,
                                   std::unique_ptr<LayerManagerStore>& store,
                                   std::unique_ptr<KyQorUkLayerStandardsList>& list,
                                   std::unique_ptr<QorLayerShadowLayerTable>& table);
