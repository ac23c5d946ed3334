// KyDbGripData.h - the grip protocol: grip records with their callbacks,
// dynamic-dimension records, and the grip points of the host's own entities.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGiViewportDraw;
class KyGiWorldDraw;
class KyDbDimData;
class KyDbGripData;

namespace KyDbGrip {
/// How a grip is being drawn: plain, hover, hot, or dragged.
enum DrawType : int { kWcsDraw = 0, kHoverGrip = 1, kHotGrip = 2, kDragImageGrip = 3 };
/// What the host tells an entity of its grips.
enum GripStatus : int { kGripsDone = 0, kGripsToBeDeleted = 1, kDimDataToBeDeleted = 2 };
/// What the host tells a grip record of its own drag.
enum OpStatus : int { kGripStart = 0, kGripEnd = 1, kGripAbort = 2 };
/// What the host tells an entity of a drag.
enum DragStatus : int { kDragStart = 0, kDragEnd = 1, kDragAbort = 2 };
/// Flags of a grip record.
enum GripFlags : unsigned {
  kSkipWhenMultipleGripsHot = 1,
  kDisableRubberBandLine = 2,
  kDisableModeKeywords = 4,
  kDrawAtDragImageGripPoint = 8,
  kTriggerGrip = 16,
};
} // namespace KyDbGrip

using KyDbDimDataPtrArray = std::vector<KyDbDimData*>;

/// One grip the host shows for an entity. The callbacks are the entity's;
/// each may be null (the host then does its default).
class KyDbGripData {
public:
  using HotGripFn = Kymo::ErrorStatus (*)(KyDbGripData* grip, const KyDbObjectId& entity,
                                          int contextFlags);
  using RightClickFn = Kymo::ErrorStatus (*)(std::vector<KyDbGripData*>& hotGrips,
                                             const KyDbObjectIdArray& entities,
                                             std::string& menuName);
  using WorldDrawFn = bool (*)(KyDbGripData* grip, KyGiWorldDraw* worldDraw,
                               const KyDbObjectId& entity, KyDbGrip::DrawType type,
                               KyGePoint3d* imageGripPoint, double gripSize);
  using ViewportDrawFn = void (*)(KyDbGripData* grip, KyGiViewportDraw* viewportDraw,
                                  const KyDbObjectId& entity, KyDbGrip::DrawType type,
                                  KyGePoint3d* imageGripPoint, int gripSize);
  using OpStatusFn = void (*)(KyDbGripData* grip, const KyDbObjectId& entity,
                              KyDbGrip::OpStatus status);
  using ToolTipFn = const char* (*)(KyDbGripData* grip);
  using DimensionFn = void (*)(KyDbGripData* grip, const KyDbObjectId& entity, double dimScale,
                               KyDbDimDataPtrArray& dimensions);
  /// Lets a grip change the point the user input: true through `changed`
  /// with the new point. Of the input-point protocol this host passes
  /// whether a point was computed, the history word (4: relative to the
  /// last point), the last point and the computed point.
  using InputPointFn = Kymo::ErrorStatus (*)(KyDbGripData* grip, const KyDbObjectId& entity,
                                             bool& changed, KyGePoint3d& newPoint,
                                             bool pointComputed, int history,
                                             const KyGePoint3d& lastPoint,
                                             const KyGePoint3d& computedPoint);

  KyDbGripData() { ++sLive; }
  ~KyDbGripData() { --sLive; }
  KyDbGripData(const KyDbGripData&) = delete;
  KyDbGripData& operator=(const KyDbGripData&) = delete;
  /// Records alive in the process: none may outlive the module whose callbacks they hold.
  static int liveCount() { return sLive; }
  KyDbGripData(const KyGePoint3d& point, void* appData, HotGripFn hotGrip = nullptr,
               HotGripFn hover = nullptr, RightClickFn rightClick = nullptr,
               WorldDrawFn worldDraw = nullptr, ViewportDrawFn viewportDraw = nullptr,
               OpStatusFn opStatus = nullptr, ToolTipFn toolTip = nullptr,
               DimensionFn hoverDimension = nullptr, DimensionFn hotGripDimension = nullptr,
               unsigned flags = 0, const KyGePoint3d* alternateBasePoint = nullptr,
               InputPointFn inputPoint = nullptr);

  const KyGePoint3d& gripPoint() const { return mPoint; }
  void setGripPoint(const KyGePoint3d& point) { mPoint = point; }
  void* appData() const { return mAppData; }
  void setAppData(void* data) { mAppData = data; }
  /// A copy is kept; null clears it.
  const KyGePoint3d* alternateBasePoint() const { return mAltBase ? &*mAltBase : nullptr; }
  void setAlternateBasePoint(const KyGePoint3d* point);
  unsigned flags() const { return mFlags; }
  void setFlags(unsigned flags) { mFlags = flags; }

  HotGripFn hotGripFunc() const { return mHotGrip; }
  HotGripFn hoverFunc() const { return mHover; }
  RightClickFn rightClickFunc() const { return mRightClick; }
  WorldDrawFn worldDraw() const { return mWorldDraw; }
  ViewportDrawFn viewportDraw() const { return mViewportDraw; }
  OpStatusFn gripOpStatFunc() const { return mOpStatus; }
  ToolTipFn toolTipFunc() const { return mToolTip; }
  DimensionFn hoverDimensionFunc() const { return mHoverDimension; }
  DimensionFn hotGripDimensionFunc() const { return mHotGripDimension; }
  InputPointFn inputPointFunc() const { return mInputPoint; }
  void setHotGripFunc(HotGripFn f) { mHotGrip = f; }
  void setHoverFunc(HotGripFn f) { mHover = f; }
  void setRightClickFunc(RightClickFn f) { mRightClick = f; }
  void setWorldDraw(WorldDrawFn f) { mWorldDraw = f; }
  void setViewportDraw(ViewportDrawFn f) { mViewportDraw = f; }
  void setGripOpStatFunc(OpStatusFn f) { mOpStatus = f; }
  void setToolTipFunc(ToolTipFn f) { mToolTip = f; }
  void setHoverDimensionFunc(DimensionFn f) { mHoverDimension = f; }
  void setHotGripDimensionFunc(DimensionFn f) { mHotGripDimension = f; }
  void setInputPointFunc(InputPointFn f) { mInputPoint = f; }

private:
  KyGePoint3d mPoint;
  void* mAppData = nullptr;
  HotGripFn mHotGrip = nullptr;
  HotGripFn mHover = nullptr;
  RightClickFn mRightClick = nullptr;
  WorldDrawFn mWorldDraw = nullptr;
  ViewportDrawFn mViewportDraw = nullptr;
  OpStatusFn mOpStatus = nullptr;
  ToolTipFn mToolTip = nullptr;
  DimensionFn mHoverDimension = nullptr;
  DimensionFn mHotGripDimension = nullptr;
  unsigned mFlags = 0;
  std::optional<KyGePoint3d> mAltBase;
  InputPointFn mInputPoint = nullptr;
  static inline int sLive = 0;
};

/// A dimension the host shows while a grip is dragged; the user may type its value.
class KyDbDimData {
public:
  enum Flags : unsigned {
    kDimEditable = 1,
    kDimInvisible = 2,
    kDimFocal = 4,
    kDimHideIfValueIsZero = 8,
  };
  /// Applies a typed value; answers the offset by which the host moves the grip.
  using SetValueFn = KyGeVector3d (*)(KyDbDimData* data, KyDbEntity* entity, double value,
                                      const KyGeVector3d& offset);
  using SetCustomStringFn = KyGeVector3d (*)(KyDbDimData* data, KyDbEntity* entity,
                                             const std::string& text, const KyGeVector3d& offset);

  KyDbDimData() = default;
  /// The dimension entity is the caller's; the record only points at it.
  KyDbDimData(KyDbEntity* dimension, KyDbObjectId owner = {}, unsigned flags = 0,
              void* appData = nullptr, SetValueFn setValue = nullptr,
              SetCustomStringFn setCustomString = nullptr)
      : mDimension(dimension), mOwner(owner), mFlags(flags), mAppData(appData), mSetValue(setValue),
        mSetCustomString(setCustomString)
  {
  }
  KyDbEntity* dimension() const { return mDimension; }
  void setDimension(KyDbEntity* dimension) { mDimension = dimension; }
  KyDbObjectId ownerId() const { return mOwner; }
  void setOwnerId(KyDbObjectId owner) { mOwner = owner; }
  unsigned bitFlags() const { return mFlags; }
  void setBitFlags(unsigned flags) { mFlags = flags; }
  bool isEditable() const { return mFlags & kDimEditable; }
  bool isInvisible() const { return mFlags & kDimInvisible; }
  bool isFocal() const { return mFlags & kDimFocal; }
  bool hideIfValueIsZero() const { return mFlags & kDimHideIfValueIsZero; }
  void* appData() const { return mAppData; }
  void setAppData(void* data) { mAppData = data; }
  SetValueFn dimValueFunc() const { return mSetValue; }
  void setDimValueFunc(SetValueFn f) { mSetValue = f; }
  SetCustomStringFn customStringFunc() const { return mSetCustomString; }
  void setCustomStringFunc(SetCustomStringFn f) { mSetCustomString = f; }
  /// What the host does when the user types a value: nothing moves (a zero
  /// offset) unless the dimension is editable and has a set-value callback.
  KyGeVector3d setValue(KyDbEntity* entity, double value, const KyGeVector3d& offset);

private:
  KyDbEntity* mDimension = nullptr;
  KyDbObjectId mOwner;
  unsigned mFlags = 0;
  void* mAppData = nullptr;
  SetValueFn mSetValue = nullptr;
  SetCustomStringFn mSetCustomString = nullptr;
};

/// The grip points of a host entity, in order. eNotApplicable for a class without grips.
Kymo::ErrorStatus kydbGetGripPoints(const KyDbEntity& entity, std::vector<KyGePoint3d>& points);
/// The same as grip records; each record's application data is its index.
Kymo::ErrorStatus kydbGetGripPoints(const KyDbEntity& entity, KyDbGripDataArray& grips,
                                    double viewUnitSize, int gripSize,
                                    const KyGeVector3d& viewDirection, int bitFlags);
/// Moves the grips of the indices by the offset. eInvalidIndex for an index
/// out of range (nothing moves); the entity must be write-open.
Kymo::ErrorStatus kydbMoveGripPointsAt(KyDbEntity& entity, const std::vector<int>& indices,
                                       const KyGeVector3d& offset);
/// The points a crossing window stretches: a line's and an arc's ends (an arc
/// keeps its sweep), a circle's centre (it moves whole), a polyline's
/// vertices (bulges and widths stay) and a text's position; eNotApplicable
/// for a class without them. Moving them is checked as moving grips is.
Kymo::ErrorStatus kydbGetStretchPoints(const KyDbEntity& entity, std::vector<KyGePoint3d>& points);
Kymo::ErrorStatus kydbMoveStretchPointsAt(KyDbEntity& entity, const std::vector<int>& indices,
                                          const KyGeVector3d& offset);
/// The host's entities keep nothing per grip session: every status is accepted.
void kydbGripStatus(const KyDbEntity& entity, KyDbGrip::GripStatus status);
