// QorDbMaskBlockRef.h - a mask block reference: it places a mask block
// definition and hides what lies under its outline in the objects attached
// to it.
#pragma once
#include <memory>

#include "QorDbBlockRef.h"

class QorGeProfile;

/// The reference's definition is a QorDbMaskBlockDef; its scale scales the outline.
class QorDbMaskBlockRef : public QorDbBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbMaskBlockRef)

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
