// QorDbBlockRef.h - the family's reference entity: a geo entity that places
// a definition record of the drawing (multi-view or mask block definition)
// with a 3d scale. Derived references add their own display and editing.
#pragma once
#include "QorDbGeo.h"
#include "QorImpBlockRef.h"

/// Owned by its drawing; the data lives in QorImpBlockRef.
class QorDbBlockRef : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbBlockRef)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbBlockRef();
  /// For derived classes, which then `setImp` their own implementation object.
  explicit QorDbBlockRef(bool noImp);

  QorImpBlockRef* impBlockRef() { return static_cast<QorImpBlockRef*>(imp()); }
  const QorImpBlockRef* impBlockRef() const { return static_cast<const QorImpBlockRef*>(imp()); }
  const KyRxClass* impBaseClass() const override;
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }

  virtual Kymo::ErrorStatus definitionId(KyDbObjectId& id) const;
  virtual Kymo::ErrorStatus setDefinitionId(KyDbObjectId id);
  virtual Kymo::ErrorStatus scale(KyGeScale3d& scale) const;
  virtual Kymo::ErrorStatus setScale(const KyGeScale3d& scale);

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
};

/// Checks that the reference's definition is of the class: reported and,
/// when fixing, replaced by the id `standard` gives for the drawing.
Kymo::ErrorStatus qorAuditBlockRefDefinition(QorDbBlockRef& reference, KyDbAuditInfo* info,
                                             const KyRxClass* definitionClass,
                                             KyDbObjectId (*standard)(KyDbDatabase*));

/// Opens the object and keeps it only when it is a QorDbBlockRef: eNotThatKindOfClass
/// (closed again) otherwise.
Kymo::ErrorStatus openBlockRef(QorDbBlockRef*& reference, KyDbObjectId id, KyDbOpenMode mode,
                               bool openErased = false);
/// The same through the drawing's transaction manager: eNullObjectId for a
/// null id, eInvalidInput without a transaction manager.
Kymo::ErrorStatus getBlockRef(QorDbBlockRef*& reference, KyDbObjectId id, KyDbOpenMode mode,
                              bool openErased = false);
