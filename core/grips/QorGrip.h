// QorGrip.h - one grip an object hands the host while selected, its
// class-wide grip data and the graphics drawn while it is dragged.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyDbGripData.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

class KyDbEntity;
class KyGiViewportDraw;
class KyGiWorldDraw;
class KyRxClass;
class QorGripConstraint;
class QorGripDimensions;
class QorGripDimEditSessionManager;
class QorGripDynamicConstraintSwitch;
class QorGripEditModeSwitchBase;
class QorGripFactory;
class QorGripGlyph;
class QorStreamKymo;
class QorWorkingPlane;

/// From the viewport's target to its camera.
KyGeVector3d qorViewDirectionOf(const class KyGiViewport& viewport);

/// The id grips know an entity by: its own, or for a family entity in no
/// drawing its substitute id; null for neither.
KyDbObjectId qorGripEntityId(const KyDbEntity* entity);

/// The grips' shared references: the last holder deletes.
template <class T> using QorRefPtr = std::shared_ptr<T>;

/// What a grip class says of its grips: how they turn to the view, when
/// they hide, how they rank when they overlap, and behaviour bits.
class QorGripData {
public:
  enum Flag : std::uint8_t {
    kGetterOnly = 1,
    kDisableModeKeywords = 2, ///< host record flag 4
    kReserved = 4,
    kSkipWhenMultipleHot = 8, ///< host record flag 1
    kStretchGrip = 16,        ///< among the factory's stretch grips
    kActionGrip = 32,         ///< a click runs `hotGrip` as one undo step
    kEnabledByDefault = 64,
  };
  QorGripData(int reorientKind, int hideKind, int rank, std::uint8_t flags);
  int reorientKind() const { return mReorientKind; }
  int setReorientKind(int kind) { return mReorientKind = kind; }
  int hideKind() const { return mHideKind; }
  int setHideKind(int kind) { return mHideKind = kind; }
  int rank() const { return mRank; }
  int setRank(int rank) { return mRank = rank; }
  bool flag(Flag bit) const { return mFlags & bit; }
  void setFlag(Flag bit, bool on) { mFlags = on ? (mFlags | bit) : (mFlags & ~bit); }
  std::uint8_t flags() const { return mFlags; }
  /// Display-representation classes under which the grips show; empty: any.
  const std::vector<const KyRxClass*>& classList() const { return mClasses; }
  Kymo::ErrorStatus setClassList(const std::vector<const KyRxClass*>& classes);
  /// What a grip class without data of its own answers.
  static QorGripData& defaultData();

private:
  int mReorientKind;
  int mHideKind;
  int mRank;
  std::uint8_t mFlags;
  std::vector<const KyRxClass*> mClasses;
};

/// Extra graphics drawn while the grips of an entity are dragged; shared by
/// the grips naming one class.
class QorGripAdditionalGraphics : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphics)
  enum Bits : unsigned { kDrawn = 1, kSuppressed = 2 };
  virtual bool wantsDrawing(int) const { return true; }
  virtual bool isDrawnFor(int drawType) const;
  virtual void markDrawnFor(int drawType);
  virtual void reset() {}
  virtual void drawFor(KyDbObjectId, QorStreamKymo*) {}
  /// Non-zero: the graphics can't serve the entity and are dropped.
  virtual Kymo::ErrorStatus setUp(const KyDbEntity*) { return Kymo::eOk; }
  unsigned bits = 0;
};

class QorGrip : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorGrip)
  /// What the class creates: no factory, no entity.
  QorGrip();
  /// The entity's id, or the id its copy outside a drawing keeps.
  QorGrip(QorGripFactory* factory, const KyDbEntity* entity);
  ~QorGrip() override;

  const KyGePoint3d& gripPoint() const { return mBasePoint; }
  void setGripPoint(const KyGePoint3d& point);
  bool hasGripPoint() const { return mFlags & kBasePointSet; }
  const KyGeVector3d& direction() const { return mDirection; }
  void setDirection(const KyGeVector3d& direction);
  const KyGeVector3d& xAxis() const { return mXAxis; }
  const KyGeVector3d& yAxis() const { return mYAxis; }
  void setXAxis(const KyGeVector3d& axis);
  void setYAxis(const KyGeVector3d& axis);
  /// The start point, else the base point.
  const KyGePoint3d& startPoint() const { return mStartPoint ? *mStartPoint : mBasePoint; }
  void setStartPoint(const KyGePoint3d& point) { mStartPoint = point; }
  /// The dragged point, else the start point.
  const KyGePoint3d& currentPoint() const { return mDraggedPoint ? *mDraggedPoint : startPoint(); }
  void setDraggedPoint(const KyGePoint3d& point) { mDraggedPoint = point; }
  const KyGeVector3d& currentXAxis() const { return mDraggedX ? *mDraggedX : mXAxis; }
  const KyGeVector3d& currentYAxis() const { return mDraggedY ? *mDraggedY : mYAxis; }
  void setDraggedXAxis(const KyGeVector3d& axis) { mDraggedX = axis; }
  void setDraggedYAxis(const KyGeVector3d& axis) { mDraggedY = axis; }
  KyDbObjectId objectId() const { return mEntityId; }
  QorGripFactory* gripFactory() const { return mFactory; }
  bool isDragging() const { return mFlags & kDragging; }
  /// The host's grip size while the grip draws in a viewport: 335 otherwise.
  Kymo::ErrorStatus gripSize(double& size) const;
  /// The record made last; the host owns it.
  KyDbGripData* hostGripData() const { return mHostGripData; }
  const QorRefPtr<QorGripGlyph>& glyph() const { return mGlyph; }
  void setGlyph(QorRefPtr<QorGripGlyph> glyph) { mGlyph = std::move(glyph); }
  const QorRefPtr<QorGripConstraint>& constraint() const
  {
    makeDeferredParts();
    return mConstraint;
  }
  void setConstraint(QorRefPtr<QorGripConstraint> constraint);
  /// 3 without a constraint.
  Kymo::ErrorStatus enableConstraint(bool on);
  const QorRefPtr<QorGripAdditionalGraphics>& additionalGraphics() const { return mGraphics; }
  void setAdditionalGraphics(QorRefPtr<QorGripAdditionalGraphics> graphics);
  const QorRefPtr<QorWorkingPlane>& workingPlane() const
  {
    makeDeferredParts();
    return mWorkingPlane;
  }
  void setWorkingPlane(QorRefPtr<QorWorkingPlane> plane);
  const QorRefPtr<QorGripDynamicConstraintSwitch>& dynamicConstraintSwitch() const
  {
    return mDynamicSwitch;
  }
  void setDynamicConstraintSwitch(QorRefPtr<QorGripDynamicConstraintSwitch> sw);
  QorGripEditModeSwitchBase* editModeSwitch() const
  {
    makeDeferredParts();
    return mEditModeSwitch.get();
  }
  void setEditModeSwitch(std::unique_ptr<QorGripEditModeSwitchBase> sw);
  /// The grip owns its dimension sets; null is ignored.
  void addDimensions(std::unique_ptr<QorGripDimensions> dimensions);
  /// Replaces every set by the one given (none for null).
  void setDimensions(std::unique_ptr<QorGripDimensions> dimensions);
  int numDimensions() const
  {
    makeDeferredParts();
    return int(mDimensions.size());
  }
  QorGripDimensions* firstDimensions() const { return dimensionsAt(0); }
  /// Null outside 0..count-1.
  QorGripDimensions* dimensionsAt(int index) const;
  /// Constraint, working plane, edit modes and dimension sets not made yet:
  /// they are made, once, as they are first asked for.
  bool hasDeferredParts() const { return mFlags & kPartsDeferred; }
  /// The edit modes prepared as the grip manager prepares them for the
  /// host: now, or as soon as they are made.
  void prepareEditModes();
  /// Set while a typed value of another grip moves this one too.
  bool followsHotGrip() const { return mFlags & kFollowsHotGrip; }
  void setFollowsHotGrip(bool on);
  /// Moves by the hot grip's offset through the constraint: its status, 0 when nothing follows.
  Kymo::ErrorStatus followHotGrip();
  /// Makes the state the entity's active one; a refused state is deleted. 0 for null.
  Kymo::ErrorStatus attachEditState(class QorEditState* state);
  /// 20052 when the entity has no state.
  Kymo::ErrorStatus detachEditState();
  /// Moves the start point 1.5 × distance along the direction: 431 without one.
  Kymo::ErrorStatus offsetStartPoint(double distance);
  /// The host record of the grip (its last one is forgotten, never freed):
  /// null until the base point is set.
  std::unique_ptr<KyDbGripData> makeHostGripData();
  int lastOpStatus() const { return mLastOpStatus; }
  /// The working drawing's grip-dimension session; null without one.
  static QorGripDimEditSessionManager* dimensionSession();

  // Colours of the grip manager's rows, entries 0 (full) to 2 (dark).
  static std::uint32_t objectColor(int entry);
  static std::uint32_t secondaryColor(int entry);
  static std::uint32_t styleColor(int entry);
  static std::uint32_t auxiliaryColor(int entry);
  /// Clamped to 1..40 degrees (anything else, NaN too, to 10); keeps its cosine and sine.
  static void setViewDirReorientThreshold(double degrees);
  static std::pair<double, double> viewDirReorientThreshold();

  virtual Kymo::ErrorStatus moveGripPoint(KyDbEntity* entity, const KyGeVector3d& offset);
  /// 1: the grip does not apply moves.
  virtual Kymo::ErrorStatus applyGripMove(KyDbEntity*, const KyGeVector3d&)
  {
    return Kymo::eNotImplemented;
  }
  /// 1: `applyGripMove` is to run.
  virtual Kymo::ErrorStatus applyConstrainedGripMove(KyDbEntity*, const KyGeVector3d&)
  {
    return Kymo::eNotImplemented;
  }
  virtual Kymo::ErrorStatus moveGripPointConstrained(KyDbEntity* entity,
                                                     const KyGeVector3d& offset);
  virtual Kymo::ErrorStatus hover(int) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus hotGrip(int) { return Kymo::eOk; }
  /// False: the host draws its own glyph in a world draw.
  virtual bool worldDraw(KyGiWorldDraw*, int, KyGePoint3d*, double) { return false; }
  virtual void viewportDraw(KyGiViewportDraw* draw, int drawType, KyGePoint3d* imagePoint,
                            double size);
  /// 0 start, 1 end, 2 abort.
  virtual void gripOpStatus(int status);
  /// The display name of the grip's class.
  virtual const char* toolTip(KyDbGripData* record);
  /// The entity's drag: 0 start, 1 end, 2 abort.
  virtual void dragStatus(const KyDbEntity* entity, int status);
  /// 0 and 1 forget the visibility answers.
  virtual void gripStatus(const KyDbEntity* entity, int status);
  virtual void hoverDimension(KyDbObjectId entity, double dimScale,
                              KyDbDimDataPtrArray& dimensions);
  virtual void hotGripDimension(KyDbObjectId entity, double dimScale,
                                KyDbDimDataPtrArray& dimensions);
  /// Updates every set not switched off, after a move.
  virtual void notifyDimensions(KyDbEntity* entity, int flags);
  virtual const QorGripData* gripData() const { return &QorGripData::defaultData(); }
  virtual void collectClasses(std::vector<const KyRxClass*>&) const {}
  virtual KyRxClass* additionalGraphicsClass() const { return nullptr; }
  virtual void drawGlyph(QorStreamKymo* stream, int drawType, double size);
  virtual void drawDragGraphics(QorStreamKymo* stream, int drawType);
  virtual void drawConstraint(QorStreamKymo* stream, int drawType);
  virtual void drawDimensions(QorStreamKymo* stream, int drawType);
  virtual bool reorientToView(const KyGeVector3d& viewDirection);
  virtual bool isShownIn(int viewport, const KyGeVector3d& viewDirection);
  virtual bool isShownInViewport(int viewport);
  virtual bool isShownInCurrentViewport();

protected:
  /// For a grip made by the thousand in one request, whose constraint,
  /// working plane, edit modes and dimension sets cost much and are wanted
  /// only on the few grips hovered or dragged: `makeParts` makes them when
  /// one of them is first read.
  void deferParts() { mFlags |= kPartsDeferred; }
  virtual void makeParts() {}
  /// The display manager's representations of the factory's class in the
  /// current view; false without a manager or when the query fails.
  bool activeDispReps(KyDbObjectIdArray& ids) const;

private:
  enum Bits : std::uint8_t {
    kFollowsHotGrip = 1,
    kDragging = 2,
    kSizeStored = 4,
    kBasePointSet = 8,
    kPartsDeferred = 16,
    kPrepareWhenMade = 32,
  };
  void makeDeferredParts() const
  {
    if (mFlags & kPartsDeferred)
      const_cast<QorGrip*>(this)->makePartsNow();
  }
  void makePartsNow();
  bool passesDispRepTest() const;
  bool passesViewTest(const KyGeVector3d& viewDirection) const;
  void faceView(const KyGeVector3d& viewDirection);
  void turnToNormal();
  void takeAxes();

  std::uint8_t mFlags = 0;
  double mGripSize = 0.0;
  QorGripFactory* mFactory = nullptr;
  QorRefPtr<QorGripGlyph> mGlyph;
  QorRefPtr<QorGripAdditionalGraphics> mGraphics;
  QorRefPtr<QorGripConstraint> mConstraint;
  KyDbGripData* mHostGripData = nullptr;
  KyDbObjectId mEntityId;
  std::optional<KyGePoint3d> mStartPoint;
  std::optional<KyGePoint3d> mDraggedPoint;
  KyGePoint3d mBasePoint;
  KyGeVector3d mDirection;
  KyGeVector3d mXAxis = KyGeVector3d::kXAxis;
  KyGeVector3d mYAxis = KyGeVector3d::kYAxis;
  std::optional<KyGeVector3d> mDraggedX;
  std::optional<KyGeVector3d> mDraggedY;
  std::vector<std::pair<int, bool>> mShownIn;
  QorRefPtr<QorWorkingPlane> mWorkingPlane;
  QorRefPtr<QorGripDynamicConstraintSwitch> mDynamicSwitch;
  std::unique_ptr<QorGripEditModeSwitchBase> mEditModeSwitch;
  std::vector<std::unique_ptr<QorGripDimensions>> mDimensions;
  int mLastOpStatus = 1;
};
