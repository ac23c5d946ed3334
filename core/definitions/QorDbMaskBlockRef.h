// QorDbMaskBlockRef.h - a mask block reference: it places a mask block
// definition and hides what lies under its outline in the objects attached
// to it.
#pragma once
#include <memory>

#include "QorDbBlockRef.h"

class QorGeProfile;

/// The data of a mask block reference: the base's definition and scale.
class QorImpMaskBlockRef : public QorImpBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpMaskBlockRef)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a mask block reference's data.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The in-place editor reshaping the outline on this reference, then the base's.
  void getReferences(QorObjReferenceMap& map) const override;
  /// The base's items, then each masked object.
  void describe(QorDesc& list) const override;
};

/// The reference's definition is a QorDbMaskBlockDef; its scale scales the outline.
class QorDbMaskBlockRef : public QorDbBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbMaskBlockRef)

  QorDbMaskBlockRef();
  const KyRxClass* impBaseClass() const override { return QorImpMaskBlockRef::desc(); }

  /// A definition that is gone or no mask block definition is reported
  /// and, when fixing, replaced by the drawing's standard one.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The definition's outline scaled by the reference's x and y scale, in
  /// the reference's own coordinate system; null (traced) when the
  /// definition doesn't open.
  virtual std::unique_ptr<QorGeProfile> profileInScale() const;

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbMaskBlockRef*& ref, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};
