// KyDbViewport.h - the paper-space viewport: a rectangle on the sheet showing a
// view of model space.
#pragma once
#include <vector>

#include "KyDbEntity.h"
#include "KyDbObjectId.h"
#include "KyGePoint2d.h"

class KyDbViewport : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbViewport)

  /// The middle of the rectangle on the sheet.
  const KyGePoint3d& centerPoint() const { return mCenter; }
  Kymo::ErrorStatus setCenterPoint(const KyGePoint3d& point);
  double width() const { return mWidth; }
  /// Positive sizes only (eInvalidInput).
  Kymo::ErrorStatus setWidth(double width);
  double height() const { return mHeight; }
  Kymo::ErrorStatus setHeight(double height);

  /// The model point shown in the middle, in the view's plane.
  const KyGePoint2d& viewCenter() const { return mViewCenter; }
  Kymo::ErrorStatus setViewCenter(const KyGePoint2d& point);
  const KyGePoint3d& viewTarget() const { return mViewTarget; }
  Kymo::ErrorStatus setViewTarget(const KyGePoint3d& point);
  /// From the target towards the viewer.
  const KyGeVector3d& viewDirection() const { return mViewDirection; }
  /// A zero direction is refused (eInvalidInput).
  Kymo::ErrorStatus setViewDirection(const KyGeVector3d& direction);
  /// The model height the rectangle shows.
  double viewHeight() const { return mViewHeight; }
  /// Positive heights only (eInvalidInput).
  Kymo::ErrorStatus setViewHeight(double height);

  bool isOn() const { return mOn; }
  Kymo::ErrorStatus setOn() { return setField(mOn, true); }
  Kymo::ErrorStatus setOff() { return setField(mOn, false); }
  /// A locked viewport keeps its view when zoomed or panned from inside.
  bool isLocked() const { return mLocked; }
  Kymo::ErrorStatus setLocked() { return setField(mLocked, true); }
  Kymo::ErrorStatus setUnlocked() { return setField(mLocked, false); }
  /// The number the viewport reports for itself while on; -1 while off.
  int number() const { return mOn ? mNumber : -1; }
  /// Numbers start at 1 (eInvalidInput otherwise).
  Kymo::ErrorStatus setNumber(int number);

  /// The layers frozen in this viewport only, in id order.
  Kymo::ErrorStatus getFrozenLayerList(KyDbObjectIdArray& layers) const;
  bool isLayerFrozenInViewport(KyDbObjectId layer) const;
  /// Layers of the viewport's drawing only; nothing changes when one is not
  /// (eInvalidInput). A layer frozen already stays frozen once.
  Kymo::ErrorStatus freezeLayersInViewport(const KyDbObjectIdArray& layers);
  /// The layers are shown in this viewport again; those not frozen in it are passed over.
  Kymo::ErrorStatus thawLayersInViewport(const KyDbObjectIdArray& layers);

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Moves and uniform scales in the sheet's plane only (eInvalidInput otherwise);
  /// the view inside keeps showing the same part of the model.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  bool isValid() const;
  KyGePoint3d mCenter;
  double mWidth = 1.0, mHeight = 1.0;
  KyGePoint2d mViewCenter;
  KyGePoint3d mViewTarget;
  KyGeVector3d mViewDirection{0, 0, 1};
  double mViewHeight = 1.0;
  std::int32_t mNumber = 1;
  bool mOn = true, mLocked = false;
  KyDbObjectIdArray mFrozenLayers; // sorted, each once
};
