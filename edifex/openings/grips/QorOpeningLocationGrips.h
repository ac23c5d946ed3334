// QorOpeningLocationGrips.h - the grip that moves a door, window or opening
// along its wall, across it or up, the click grips that flip its swing or
// hinge side and that switch the side of the frame its sizes are measured
// to, and the records through which typed distances reach the location.
#pragma once
#include "KyDbObjectId.h"
#include "QorDbGeo.h"
#include "QorOpeningSizeGrips.h"

/// Its modes (the keys of its edit-mode switch): 0 along the wall, 1 across
/// it, 2 up. Without a switch it moves along.
class QorGripOpeningBaseLocation : public QorOpeningGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripOpeningBaseLocation)
  enum Direction : int { kAlong = 0, kWithin = 1, kVertical = 2 };
  QorGripOpeningBaseLocation() = default;
  QorGripOpeningBaseLocation(QorGripFactory* factory, const KyDbEntity* entity, bool flipX,
                             bool flipY, bool flipZ, const KyGeVector3d& alongDirection,
                             const KyGeVector3d& withinDirection, KyDbObjectId anchorRefId,
                             double sillOffset);
  /// A typed distance: 3 for an entity that is no opening; 0 otherwise.
  /// Across the wall it sets the anchor's offset (or adds to it), up it
  /// raises the opening so that a new value is its bottom's offset.
  Kymo::ErrorStatus applyLocationValue(KyDbEntity* entity, double value, int direction,
                                       bool isDelta);
  /// The drag in the current mode: 0, or 34 without an entity.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  /// The element the grip moves: an opening; null for another entity.
  virtual QorDbGeo* placed(KyDbEntity* entity) const;
  bool flipX() const { return mFlipX; }
  bool flipY() const { return mFlipY; }
  bool flipZ() const { return mFlipZ; }
  double sillOffset() const { return mSillOffset; }

private:
  /// The along dimension follows the drag, shown while the opening stays
  /// on the object it referred to.
  void followAlong(QorDbGeo& opening, const KyGeVector3d& offset);

  bool mFlipX = false;
  bool mFlipY = false;
  bool mFlipZ = false;
  KyGeVector3d mAlong;
  KyGeVector3d mWithin;
  KyDbObjectId mAnchorRefId;
  double mSillOffset = 0.0;
};

/// Where the modes of a location grip of an element in a wall measure from
/// and the setters their live dimensions type into.
struct QorLocationGripModes {
  /// The grip's point and the element's axes.
  KyGePoint3d base;
  KyGeVector3d x, y, z;
  /// The anchor's offset across the wall, and the bottom's height it gives.
  double withinOffset = 0.0, sillOffset = 0.0;
  QorRefPtr<QorGripDimSetValue> along, withinNew, withinDelta, verticalNew, verticalDelta;
  /// Whether the within and vertical dimensions turn with the grip's axes.
  bool dimensionsFollowAxes = true;
};

/// Gives the grip its three modes (`QorGripOpeningBaseLocation::Direction`):
/// along, in the plane of X and Y with the distance moved; within, along Y
/// from the wall's reference line; vertical, along Z in the plane of X and Z
/// from the anchor's base.
void qorAddLocationGripModes(QorGrip& grip, const QorLocationGripModes& at,
                             const KyGeVector3d& viewDirection);

/// Kind 0 flips the swing (the opening's Y side), 1 the hinge (its X side),
/// 2 both. A click answers 4 once the opening flipped, 3 when it can't be
/// opened or has no anchor.
class QorGripOpenFillerFlipSwingAndHinge : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripOpenFillerFlipSwingAndHinge)
  QorGripOpenFillerFlipSwingAndHinge() = default;
  QorGripOpenFillerFlipSwingAndHinge(QorGripFactory* factory, const KyDbEntity* entity, int kind);
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  int kind() const { return mKind; }

private:
  int mKind = 0;
};

/// A click measures the sizes of the door or window to the other side of
/// its frame: 4 once switched, 3 when it can't be opened for write.
class QorGripOpenFillerMeasurementSide : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripOpenFillerMeasurementSide)
  QorGripOpenFillerMeasurementSide() = default;
  QorGripOpenFillerMeasurementSide(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// A record of the location grip: the typed value moves the opening here,
/// and the grip then moves with the opening's location.
class QorGripDimSetValueOpeningBaseLocation : public QorGripDimSetValue {
public:
  QorGripDimSetValueOpeningBaseLocation(QorGrip* grip, int direction, bool isDelta)
      : QorGripDimSetValue(grip), mDirection(direction), mIsDelta(isDelta)
  {
  }
  /// 3 when the record serves no location grip.
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& moved) override;

private:
  int mDirection;
  bool mIsDelta;
};

/// Along (a change only), within and vertical, each as a new value or a change.
#define QOR_OPENING_LOCATION_RECORD(NAME, DIRECTION, DELTA)                                        \
  class NAME : public QorGripDimSetValueOpeningBaseLocation {                                      \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(NAME)                                                                     \
    explicit NAME(QorGrip* grip = nullptr)                                                         \
        : QorGripDimSetValueOpeningBaseLocation(grip, QorGripOpeningBaseLocation::DIRECTION,       \
                                                DELTA)                                             \
    {                                                                                              \
    }                                                                                              \
  };
QOR_OPENING_LOCATION_RECORD(QorGripDimSetValueOpeningBaseLocationAlongDelta, kAlong, true)
QOR_OPENING_LOCATION_RECORD(QorGripDimSetValueOpeningBaseLocationWithinNew, kWithin, false)
QOR_OPENING_LOCATION_RECORD(QorGripDimSetValueOpeningBaseLocationWithinDelta, kWithin, true)
QOR_OPENING_LOCATION_RECORD(QorGripDimSetValueOpeningBaseLocationVerticalNew, kVertical, false)
QOR_OPENING_LOCATION_RECORD(QorGripDimSetValueOpeningBaseLocationVerticalDelta, kVertical, true)
#undef QOR_OPENING_LOCATION_RECORD
