// QorStorageBody.h - the body kind of stored graphics: a modeller body, kept
// by captured graphics and by the body cache that shares one body between
// objects of one kind and size. Bodies are never filed: a filed record
// comes back empty.
#pragma once
#include <memory>

#include "FormixBody.h"
#include "QorGraphicsStorage.h"

class QorStorageBody : public QorGraphicsStorage {
public:
  KYRX_DECLARE_MEMBERS(QorStorageBody)

  QorStorageBody() = default;
  explicit QorStorageBody(std::unique_ptr<Formix::Body> body) : mBody(std::move(body)) {}

  /// Takes the body over, deleting the one held before.
  void setBody(std::unique_ptr<Formix::Body> body) { mBody = std::move(body); }
  /// Null when none is held.
  const Formix::Body* body() const { return mBody.get(); }
  /// The stream's face attribute mask when the body was captured.
  std::uint16_t faceAttributeMask() const { return mFaceMask; }
  void setFaceAttributeMask(std::uint16_t mask) { mFaceMask = mask; }
  /// The stored item as a body, or null when it is another kind.
  static const QorStorageBody* cast(const QorGraphicsStorage* storage)
  {
    return dynamic_cast<const QorStorageBody*>(storage);
  }

  /// The corners of the body's box; nothing without a body.
  Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const override;
  /// A body keeps its size: only the base level scales.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::unique_ptr<Formix::Body> mBody;
  std::uint16_t mFaceMask = 0;
};
