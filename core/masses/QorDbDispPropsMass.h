// QorDbDispPropsMass.h - the display properties of mass elements, mass
// groups and slices: records whose components sit at fixed places of one
// owned, named component array, so that their representations fetch a part's
// component by its index.
#pragma once
#include <memory>
#include <vector>

#include "QorDbDispProps.h"
#include "QorImpArray.h"

class QorDispCompEnt;
class QorDispCompHatch;
struct KyDbDxfItem;

/// What the three records share: the array, its filing around a per-class
/// part, and the component names by resource id.
class QorDbDispPropsMassBase : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsMassBase)

  static constexpr std::int16_t kCurrentVersion = 40;

  ~QorDbDispPropsMassBase() override;
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The base audit, then the components'; always eOk.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;
  /// A newer version is refused; versions 20 to 29 drop a Boolean. An array
  /// whose members are not the record's components is refused and the
  /// present one kept.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Nothing for a DXF file filer (eNotImplemented), which input refuses.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The version last read (the current one for a new record).
  std::int16_t storedVersion() const { return mVersion; }
  const QorImpArray& components() const { return *mComponents; }
  /// The component at a fixed index, owned by the record.
  QorDispCompEnt* componentAt(int index) const;

protected:
  struct Slot {
    bool hatch;
    bool usesMaterial;
    unsigned nameId;
  };
  /// Builds the array of the slots, named as DXF brackets it.
  QorDbDispPropsMassBase(const char* arrayName, std::vector<Slot> slots);
  /// The class's own fields before the array (none in the base).
  virtual Kymo::ErrorStatus qdfInOwnFields(KyDbQdfFiler*) { return Kymo::eOk; }
  virtual void qdfOutOwnFields(KyDbQdfFiler*) const {}
  virtual void dxfOutOwnFields(KyDbDxfFiler*) const {}
  /// A DXF group of the class's own; false for one it doesn't know.
  virtual bool dxfInOwnField(const KyDbDxfItem&) { return false; }
  /// A version the class no longer reads, refused before its array.
  virtual bool refusesVersion(std::int16_t) const { return false; }
  /// Fills in the components a version-1 array lacks; eOk when it then fits.
  virtual Kymo::ErrorStatus completeFirstVersion(QorImpArray&, KyDbDatabase*) { return Kymo::eOk; }
  /// What an older version's native array becomes; eOk or a refusal.
  virtual Kymo::ErrorStatus upgradeComponents(QorImpArray& read, std::int16_t version,
                                              KyDbDatabase* database, bool fromFile);
  /// How many components DXF of the drawing version carries.
  virtual int dxfComponentCount(int drawingVersion) const;
  /// The class name its DXF subclass marker carries.
  virtual const char* dxfClassName() const = 0;
  /// The slots' components as constructed, in index order.
  std::unique_ptr<QorImpArray> makeComponents() const;
  /// Whether the array's members are the slots' kinds, in order.
  bool fitsSlots(const QorImpArray& array) const;
  int slotCount() const { return static_cast<int>(mSlots.size()); }

private:
  /// Takes a read array when it fits, owning it; eInvalidInput otherwise.
  Kymo::ErrorStatus takeComponents(std::unique_ptr<QorImpArray> read);

  std::vector<Slot> mSlots;
  std::unique_ptr<QorImpArray> mComponents;
  std::int16_t mVersion = kCurrentVersion;
};

class QorDbDispPropsMassElem : public QorDbDispPropsMassBase {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsMassElem)
  QorDbDispPropsMassElem();

  /// The base's, then the bounding box and the hatch go invisible.
  void setObjectDefaults(KyDbDatabase* database) override;
  /// The base's, then the hatch component's.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  QorDispCompEnt* shapeComponent() const { return componentAt(0); }
  QorDispCompEnt* boundingBoxComponent() const { return componentAt(1); }
  QorDispCompHatch* hatchComponent() const;

  static Kymo::ErrorStatus open(QorDbDispPropsMassElem*& props, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

protected:
  /// Versions 2 to 19.
  bool refusesVersion(std::int16_t version) const override;
  /// The hatch component, invisible, after the shape and the bounding box.
  Kymo::ErrorStatus completeFirstVersion(QorImpArray& read, KyDbDatabase* database) override;
  /// Version 1 is completed. Records read from a file before version 40 are noted for the set-up's
  /// adjustment, and their shape and hatch use the material.
  Kymo::ErrorStatus upgradeComponents(QorImpArray& read, std::int16_t version,
                                      KyDbDatabase* database, bool fromFile) override;
  /// Drawings of version 21 and older get no hatch component.
  int dxfComponentCount(int drawingVersion) const override;
  const char* dxfClassName() const override { return "QorDbDispPropsMassElem"; }
};

class QorDbDispPropsMassGroup : public QorDbDispPropsMassBase {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsMassGroup)
  QorDbDispPropsMassGroup();

  QorDispCompEnt* bodyComponent() const { return componentAt(0); }
  QorDispCompEnt* markerComponent() const { return componentAt(1); }
  /// Positive: drawing units; zero and negative: relative to the viewport.
  double markerSize() const;
  /// Stored only when it differs by more than the point tolerance; always eOk.
  Kymo::ErrorStatus setMarkerSize(double size);

  static Kymo::ErrorStatus open(QorDbDispPropsMassGroup*& props, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

protected:
  Kymo::ErrorStatus qdfInOwnFields(KyDbQdfFiler* filer) override;
  void qdfOutOwnFields(KyDbQdfFiler* filer) const override;
  void dxfOutOwnFields(KyDbDxfFiler* filer) const override;
  bool dxfInOwnField(const KyDbDxfItem& item) override;
  /// Before version 40 the body uses the material.
  Kymo::ErrorStatus upgradeComponents(QorImpArray& read, std::int16_t version,
                                      KyDbDatabase* database, bool fromFile) override;
  const char* dxfClassName() const override { return "QorDbDispPropsMassGroup"; }

private:
  double mMarkerSize = 0.0;
};

class QorDbDispPropsSlice : public QorDbDispPropsMassBase {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsSlice)
  QorDbDispPropsSlice();

  QorDispCompEnt* outlineComponent() const { return componentAt(0); }
  QorDispCompEnt* labelComponent() const { return componentAt(1); }
  QorDispCompEnt* profileComponent() const { return componentAt(2); }

  static Kymo::ErrorStatus open(QorDbDispPropsSlice*& props, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

protected:
  const char* dxfClassName() const override { return "QorDbDispPropsSlice"; }
};

/// Notes a mass-element record read from an older file, once, for the
/// adjustment once its drawing is loaded.
void qorNoteLegacyMassElemDispProps(KyDbDatabase* database, KyDbObjectId id);
/// Takes the hatch out of the listed components of every noted record that
/// is a model representation's default, then forgets the notes.
void qorAdjustLegacyMassElemDispProps(KyDbDatabase* database);
