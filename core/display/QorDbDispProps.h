// QorDbDispProps.h - display properties: the named record whose components
// say how a display representation draws the parts of an object (layer,
// colour, visibility, hatching ...).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorDbDictRecord.h"

class QorDbDispRep;
class QorDispComp;
class QorDispCompEnt;

/// The base has no components; each kind of record owns its own.
class QorDbDispProps : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispProps)

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Takes the components of display properties of the same class, one by
  /// one; eInvalidInput for another class or another set of components.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Appends each component's user name and the component, in the record's
  /// order; the record keeps owning them.
  virtual void getDispComponents(std::vector<std::string>& names,
                                 std::vector<QorDispComp*>& components) const;
  /// As `getDispComponents`, without the components that are not offered for editing.
  void getListedDispComponents(std::vector<std::string>& names,
                               std::vector<QorDispComp*>& components) const;
  /// Lets the representation adjust a record made for it.
  void initialiseForRep(QorDbDispRep* rep);
  /// The representation that draws with this record, as its default or
  /// through an override, found among the objects that refer to it; null
  /// when there is none.
  KyDbObjectId dispRepId() const;
  /// That representation's class; null when there is none or it doesn't open.
  const KyRxClass* dispRepClass() const;
  /// For a record an override uses: the overriding object (the owner of its
  /// extension dictionary). True for the representation's default record
  /// (the id untouched); false when something doesn't open or no
  /// representation uses the record.
  bool getOverrideOwner(KyDbObjectId& ownerId) const;
  /// Whether the record is its representation's default, or else the
  /// override of a style (a dictionary record) rather than of an object;
  /// false, both cleared, when no representation uses it.
  bool getUsage(bool& isDefault, bool& isStyleOverride) const;
  /// Appends the drawing's representations that draw with records of this
  /// record's class, its own one left out when asked; nothing when no
  /// representation uses this record or the drawing has no display manager.
  void getDispRepsOfSameKind(KyDbObjectIdArray& ids, bool excludeOwn) const;

  /// The object's display-properties overrides whose records open as
  /// `propsClass` or a class derived from it: their representations and
  /// records, in override order.
  static void getOverridesOfClass(KyDbObjectId objectId, const KyRxClass* propsClass,
                                  KyDbObjectIdArray& repIds, KyDbObjectIdArray& propsIds);
  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbDispProps*& props, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// 16 null id, 3 without transaction manager, 46 another class.
  static Kymo::ErrorStatus openInTransaction(QorDbDispProps*& props, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};

/// The simplest record: one entity component.
class QorDbDispPropsEnt : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsEnt)

  QorDbDispPropsEnt();
  /// For records whose one component is of a derived kind (a hatch component).
  explicit QorDbDispPropsEnt(std::unique_ptr<QorDispCompEnt> component);
  ~QorDbDispPropsEnt() override;

  QorDispCompEnt* component() const { return mComponent.get(); }
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// The component's object defaults, then its audit.
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The component follows a change of the drawing's units.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  static Kymo::ErrorStatus open(QorDbDispPropsEnt*& props, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  std::unique_ptr<QorDispCompEnt> mComponent;
};
