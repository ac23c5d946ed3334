// QorGrip.cpp - grips: points and axes, moves, drawing, turning to the view
// and hiding by view.
#include "QorGrip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyGePoint2d.h"
#include "KyGiDrawable.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbDispRep.h"
#include "QorDbEntity.h"
#include "QorDispRepMgr.h"
#include "QorEditState.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripFactory.h"
#include "QorGripGeometry.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorStreamKyGi.h"
#include "QorWorkingPlane.h"

// Carries a grip through its moves, its drawing and its visibility tests. A drag changes the
// current point while the base point stays, and their difference is the offset that moves the
// entity. Constraint, dimensions and switches may be made late, so the move methods, gripOpStatus
// and the dimension calls ask for makeDeferredParts before they touch them. The host's progress
// arrives through gripOpStatus, dragStatus and gripStatus, whose status numbers aren't
// interchangeable. Turning to the view and hiding by view share the two threshold values that
// setViewDirReorientThreshold computes.
KYRX_DEFINE_MEMBERS(QorGrip, KyRxObject, 0, []() -> KyRxObject* { return new QorGrip; })
QOR_CLASS_INFO(QorGrip, KyRxObject, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphics, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorGripAdditionalGraphics, KyRxObject, gQorCoreModule, -1, -1);

namespace {
// Cosine and sine of the reorientation threshold; 0 until the settings load.
double gThresholdCos = 0.0;
// While both values are 0, a test for a product below the threshold can't succeed, so no grip is
// hidden for lying edge-on to the view.
double gThresholdSin = 0.0;

bool isDrawTypeZeroOrOne(int drawType)
{
  return drawType == 0 || drawType == 1;
}

} // namespace

// Points from the target towards the camera and isn't of unit length, so a caller has to normalise
// it and expect a zero vector when the two points coincide.
KyGeVector3d qorViewDirectionOf(const KyGiViewport& viewport)
{
  KyGePoint3d camera, target;
  viewport.getCameraLocation(camera);
  viewport.getCameraTarget(target);
  return camera - target;
}

// An entity without an id of its own falls back to the substitute id that a QorDbEntity can name;
// any other entity then gives a null id.
KyDbObjectId qorGripEntityId(const KyDbEntity* entity)
{
  if (!entity)
    return {};
  if (KyDbObjectId id = entity->objectId(); !id.isNull())
    return id;
  const QorDbEntity* family = QorDbEntity::cast(entity);
  return family ? family->substituteObjectId() : KyDbObjectId();
}

// ---- grip data ----

QorGripData::QorGripData(int reorientKind, int hideKind, int rank, std::uint8_t flags)
    : mReorientKind(reorientKind), mHideKind(hideKind), mRank(rank), mFlags(flags)
{
}

Kymo::ErrorStatus QorGripData::setClassList(const std::vector<const KyRxClass*>& classes)
{
  mClasses = classes;
  return Kymo::eOk;
}

QorGripData& QorGripData::defaultData()
{
  // Kind 1 turns the grip to face every view, and hide kind 0 has no case in passesViewTest, so
  // the view alone doesn't hide such a grip. The object is shared: a change through the reference
  // reaches all its users.
  static QorGripData data(1, 0, 1, kEnabledByDefault);
  return data;
}

// ---- additional graphics ----

bool QorGripAdditionalGraphics::isDrawnFor(int drawType) const
{
  // A suppressed set counts as drawn for every draw type, which keeps drawDragGraphics from
  // drawing it at all.
  if (bits & kSuppressed)
    return true;
  return !isDrawTypeZeroOrOne(drawType) && (bits & kDrawn);
}

void QorGripAdditionalGraphics::markDrawnFor(int drawType)
{
  // Draw types 0 and 1 clear the mark instead of setting it. After type 2 a second type 2 is
  // skipped; type 1 still draws and clears the bit, so the next type 2 draws again.
  if ((bits & kSuppressed) || !isDrawTypeZeroOrOne(drawType))
    bits |= kDrawn;
  else
    bits &= ~unsigned(kDrawn);
}

// ---- construction and accessors ----

QorGrip::QorGrip() = default;

// Only the id is kept, not the entity pointer, so later calls must be given the entity or open it
// by id.
QorGrip::QorGrip(QorGripFactory* factory, const KyDbEntity* entity)
    : mFactory(factory), mEntityId(qorGripEntityId(entity))
{
}

QorGrip::~QorGrip() = default;

void QorGrip::setGripPoint(const KyGePoint3d& point)
{
  mBasePoint = point;
  mFlags |= kBasePointSet;
}

void QorGrip::setDirection(const KyGeVector3d& direction)
{
  // A zero vector can't be normalised and is stored as it is; offsetStartPoint reads it as having
  // no direction.
  mDirection = direction.isZeroLength() ? direction : direction.normal();
}

void QorGrip::setXAxis(const KyGeVector3d& axis)
{
  mXAxis = axis.isZeroLength() ? axis : axis.normal();
}

void QorGrip::setYAxis(const KyGeVector3d& axis)
{
  mYAxis = axis.isZeroLength() ? axis : axis.normal();
}

Kymo::ErrorStatus QorGrip::gripSize(double& size) const
{
  // viewportDraw raises this flag and lowers it at its end, so outside a draw the call fails and
  // leaves size untouched.
  if (!(mFlags & kSizeStored))
    return Kymo::eNotInViewportDraw;
  size = mGripSize;
  return Kymo::eOk;
}

void QorGrip::setConstraint(QorRefPtr<QorGripConstraint> constraint)
{
  mConstraint = std::move(constraint);
}

Kymo::ErrorStatus QorGrip::enableConstraint(bool on)
{
  makeDeferredParts();
  if (!mConstraint)
    return Kymo::eInvalidInput;
  return on ? mConstraint->enable() : mConstraint->disable();
}

void QorGrip::setAdditionalGraphics(QorRefPtr<QorGripAdditionalGraphics> graphics)
{
  mGraphics = std::move(graphics);
}

void QorGrip::setWorkingPlane(QorRefPtr<QorWorkingPlane> plane)
{
  mWorkingPlane = std::move(plane);
}

void QorGrip::setDynamicConstraintSwitch(QorRefPtr<QorGripDynamicConstraintSwitch> sw)
{
  mDynamicSwitch = std::move(sw);
}

void QorGrip::setEditModeSwitch(std::unique_ptr<QorGripEditModeSwitchBase> sw)
{
  mEditModeSwitch = std::move(sw);
}

void QorGrip::addDimensions(std::unique_ptr<QorGripDimensions> dimensions)
{
  if (dimensions)
    mDimensions.push_back(std::move(dimensions));
}

void QorGrip::setDimensions(std::unique_ptr<QorGripDimensions> dimensions)
{
  // Passing null simply empties the list, because addDimensions ignores it.
  mDimensions.clear();
  addDimensions(std::move(dimensions));
}

void QorGrip::makePartsNow()
{
  // The flags are cleared before makeParts runs, so code called from there no longer sees the
  // parts as deferred. The copy remembers whether a preparation was asked for in the meantime.
  const std::uint8_t asked = mFlags;
  mFlags &= ~(kPartsDeferred | kPrepareWhenMade);
  makeParts();
  // Prepared as the grip manager would have prepared them, had they been made.
  if ((asked & kPrepareWhenMade) && mEditModeSwitch)
    mEditModeSwitch->prepare();
}

void QorGrip::prepareEditModes()
{
  // While the parts are deferred there may be no switch yet, so the request is only noted and
  // makePartsNow carries it out.
  if (mFlags & kPartsDeferred)
    mFlags |= kPrepareWhenMade;
  else if (mEditModeSwitch)
    mEditModeSwitch->prepare();
}

QorGripDimensions* QorGrip::dimensionsAt(int index) const
{
  return index >= 0 && index < numDimensions() ? mDimensions[std::size_t(index)].get() : nullptr;
}

void QorGrip::setFollowsHotGrip(bool on)
{
  mFlags = on ? (mFlags | kFollowsHotGrip) : (mFlags & ~kFollowsHotGrip);
}

// The session comes from the host's working database, not from the database of the grip's entity.
// Null is an ordinary answer, and callers then skip the session work.
QorGripDimEditSessionManager* QorGrip::dimensionSession()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const auto* host = hostApplicationServices();
  QorDatabaseDataQorCore* data =
      services && host ? services->databaseData(host->workingDatabase()) : nullptr;
  return data ? &data->gripDimSessions() : nullptr;
}

Kymo::ErrorStatus QorGrip::followHotGrip()
{
  makeDeferredParts();
  QorGripDimEditSessionManager* session = mConstraint ? dimensionSession() : nullptr;
  const QorGrip* hot = session ? session->currentGrip() : nullptr;
  if (!hot)
    return Kymo::eOk;
  // The hot grip's shift is added to this grip's base point and the constraint has the last word.
  // If the hot grip went from (0,0) to (5,3) and this base is (10,0), the input is (15,3); a
  // constraint holding y at 0 would settle on (15,0).
  mConstraint->setInputPoint(mBasePoint + (hot->currentPoint() - hot->gripPoint()));
  KyGePoint3d constrained;
  const Kymo::ErrorStatus es = mConstraint->constrainPoint(constrained);
  if (es == Kymo::eOk)
    setDraggedPoint(constrained);
  return es;
}

// Takes the state over whatever the outcome: on success the manager owns it, and a refused one is
// deleted here. The caller must not use the pointer after an error.
Kymo::ErrorStatus QorGrip::attachEditState(QorEditState* state)
{
  if (!state)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = state->attachToObject(mEntityId);
  if (es != Kymo::eOk)
    delete state;
  return es;
}

Kymo::ErrorStatus QorGrip::detachEditState()
{
  // The active state is told through onDetach and deleted, whatever its class, unlike
  // detachFromObject, which gives it back.
  return QorEditStateManager::instance().removeState(mEntityId);
}

Kymo::ErrorStatus QorGrip::offsetStartPoint(double distance)
{
  if (mDirection.isZeroLength())
    return Kymo::eNotSupported;
  // setDirection stores a unit vector, so the shift is one and a half times the distance: 10 moves
  // the start point by 15.
  setStartPoint(startPoint() + mDirection * (1.5 * distance));
  return Kymo::eOk;
}

// ---- colours and the threshold ----

namespace {
std::uint32_t colorOf(int kind, int entry)
{
  const QorGripManager* manager = qorGripManager();
  return manager ? manager->colorFor(kind, entry) : 0;
}
} // namespace

std::uint32_t QorGrip::objectColor(int entry)
{
  return colorOf(QorGripManager::kObjectColor, entry);
}
std::uint32_t QorGrip::secondaryColor(int entry)
{
  return colorOf(QorGripManager::kSecondaryColor, entry);
}
std::uint32_t QorGrip::styleColor(int entry)
{
  return colorOf(QorGripManager::kStyleColor, entry);
}
std::uint32_t QorGrip::auxiliaryColor(int entry)
{
  return colorOf(QorGripManager::kAuxiliaryColor, entry);
}

void QorGrip::setViewDirReorientThreshold(double degrees)
{
  // std::clamp doesn't repair a NaN, so values that aren't finite are replaced before it.
  if (!std::isfinite(degrees))
    degrees = 10.0;
  degrees = std::clamp(degrees, 1.0, 40.0);
  const double radians = degrees * std::numbers::pi / 180.0;
  gThresholdCos = std::cos(radians);
  // The cosine of the complement is the sine of the angle. 10 degrees gives about 0.985 and 0.174;
  // 60 is clamped to 40 and gives 0.766 and 0.643, so the sine stays below the cosine.
  gThresholdSin = std::cos(std::numbers::pi / 2 - radians);
}

std::pair<double, double> QorGrip::viewDirReorientThreshold()
{
  return {gThresholdCos, gThresholdSin};
}

// ---- moving ----

Kymo::ErrorStatus QorGrip::moveGripPoint(KyDbEntity* entity, const KyGeVector3d& offset)
{
  makeDeferredParts();
  // With a constraint the offset passed in is not used: the entity moves by the distance between
  // the base point and the current point. A grip that follows the hot grip first updates that
  // point from the hot grip's shift.
  if (mConstraint) {
    if (followsHotGrip())
      followHotGrip();
    return applyGripMove(entity, currentPoint() - mBasePoint);
  }
  setDraggedPoint(mBasePoint + offset);
  return applyGripMove(entity, offset);
}

Kymo::ErrorStatus QorGrip::moveGripPointConstrained(KyDbEntity* entity, const KyGeVector3d& offset)
{
  makeDeferredParts();
  if (mConstraint)
    mConstraint->moveBy(offset, false);
  else
    setDraggedPoint(mBasePoint + offset);
  const KyGeVector3d moved = currentPoint() - mBasePoint;
  const Kymo::ErrorStatus es = applyConstrainedGripMove(entity, moved);
  // Only eNotImplemented leads to the ordinary move; any other error is returned without a second
  // attempt on the entity.
  return es == Kymo::eNotImplemented ? applyGripMove(entity, moved) : es;
}

// ---- drag and grip status ----

void QorGrip::gripOpStatus(int status)
{
  makeDeferredParts();
  // Both values end the drag and restore the working plane, but only 2 also resets the extra
  // graphics and takes the grip and its entity out of the dimension session.
  const bool ends = status == 1 || status == 2;
  if (status == 0) {
    mFlags |= kDragging;
    if (mWorkingPlane)
      mWorkingPlane->activate();
  } else if (ends) {
    if (mWorkingPlane)
      mWorkingPlane->restore();
    mFlags &= ~kDragging;
  }
  if (mConstraint)
    mConstraint->gripOpStatus(status);
  if (mEditModeSwitch)
    mEditModeSwitch->gripOpStatus(status);
  if (status == 2 && mGraphics)
    mGraphics->reset();
  if (QorGripDimEditSessionManager* session = dimensionSession()) {
    if (status == 0)
      session->registerGrip(this);
    if (status == 2) {
      session->unregisterGrip(this);
      session->forgetEntity(mEntityId);
    }
    if (ends)
      session->setEnding();
  }
  mLastOpStatus = status;
}

const char* QorGrip::toolTip(KyDbGripData*)
{
  // One buffer serves all grips, so the returned text holds only until the next call of this
  // method.
  static std::string text;
  text.clear();
  qorClassDisplayName(isA(), text);
  return text.c_str();
}

void QorGrip::dragStatus(const KyDbEntity*, int status)
{
  constexpr unsigned both =
      QorGripAdditionalGraphics::kDrawn | QorGripAdditionalGraphics::kSuppressed;
  // With both bits down the graphics may be drawn again in the new drag.
  if (status == 0 && mGraphics)
    mGraphics->bits &= ~both;
  if (status == 2) {
    // Both bits up make isDrawnFor answer true for every draw type, so nothing more is drawn until
    // status 0 clears them. The dragged point and axes go as well, which ends their hold on the
    // grip.
    if (mGraphics)
      mGraphics->bits |= both;
    mDraggedPoint.reset();
    mDraggedX.reset();
    mDraggedY.reset();
  }
  if (status == 1)
    if (QorGripDimEditSessionManager* session = dimensionSession())
      session->storePoint(this);
}

void QorGrip::gripStatus(const KyDbEntity*, int status)
{
  // The remembered answers of isShownIn are dropped, so the next question for each viewport runs
  // the tests afresh.
  if (status == 0 || status == 1)
    mShownIn.clear();
  if (status == 2)
    for (const auto& dimensions : mDimensions)
      dimensions->dimDataDeleted();
}

void QorGrip::hoverDimension(KyDbObjectId entity, double dimScale, KyDbDimDataPtrArray& dimensions)
{
  makeDeferredParts();
  for (const auto& set : mDimensions)
    set->hoverDimension(entity, dimScale, dimensions);
}

void QorGrip::hotGripDimension(KyDbObjectId entity, double dimScale,
                               KyDbDimDataPtrArray& dimensions)
{
  makeDeferredParts();
  for (const auto& set : mDimensions)
    set->hotGripDimension(entity, dimScale, dimensions);
}

void QorGrip::notifyDimensions(KyDbEntity* entity, int flags)
{
  makeDeferredParts();
  for (const auto& set : mDimensions)
    if (!set->isSwitchedOff())
      set->update(entity, flags);
}

// ---- drawing ----

void QorGrip::viewportDraw(KyGiViewportDraw* draw, int drawType, KyGePoint3d*, double size)
{
  if (!draw || draw->viewport().isPerspective())
    return;
  QorStreamKyGi stream(mEntityId.database(), draw);
  // Stored before the enlargement below, so gripSize answers the size the host passed in.
  mGripSize = size;
  mFlags |= kSizeStored;
  const KyGeVector3d view = qorViewDirectionOf(draw->viewport());
  const KyGeVector3d n = mXAxis.crossProduct(mYAxis);
  // Makes up for the foreshortening of a tilted grip. Seen square on, the product is 1 and the
  // factor 1; tilted by 60 degrees it is 0.5 and the factor about 1.22. The grip's axes must be
  // perpendicular unit vectors for this to hold.
  if (!view.isZeroLength() && !n.isPerpendicularTo(view))
    size *= std::sqrt(2.0 - std::abs(n.dotProduct(view.normal())));
  drawDragGraphics(&stream, drawType);
  if (drawType == 2 || drawType == 3)
    drawConstraint(&stream, drawType);
  if (drawType >= 1 && drawType <= 3 && qorGripManager() &&
      qorGripManager()->dynamicDimensionsEnabled())
    drawDimensions(&stream, drawType);
  drawGlyph(&stream, drawType, size);
  mFlags &= ~kSizeStored;
}

void QorGrip::drawGlyph(QorStreamKymo* stream, int drawType, double size)
{
  if (!mGlyph)
    return;
  const KyGeVector3d x = currentXAxis();
  const KyGeVector3d y = currentYAxis();
  KyGeMatrix3d placement;
  placement.setCoordSystem(currentPoint(), x, y, x.crossProduct(y));
  // Counts the transforms that were really pushed, so that the loop at the end pops exactly that
  // many and leaves the stream's stack as it was.
  int pushed = stream->pushModelTransform(placement) == Kymo::eOk;
  const auto* host = QorStreamKyGi::cast(stream);
  if (host && host->viewportDraw()) {
    KyGePoint2d pixels;
    // Turns a size in pixels into drawing units: with a glyph scale of 1, a size of 5 and 10
    // pixels per unit, the factor is 0.5.
    host->viewportDraw()->viewport().getNumPixelsInUnitSquare(KyGePoint3d::kOrigin, pixels, true);
    // A view that reports no pixels per unit leaves the glyph unscaled.
    if (pixels.x > 0.0 && stream->pushModelTransform(KyGeMatrix3d::scaling(mGlyph->scale() * size /
                                                                           pixels.x)) == Kymo::eOk)
      ++pushed;
  }
  mGlyph->drawForType(stream, drawType);
  for (; pushed > 0; --pushed)
    stream->popModelTransform();
}

void QorGrip::drawDragGraphics(QorStreamKymo* stream, int drawType)
{
  if (mGraphics && mGraphics->wantsDrawing(drawType) && !mGraphics->isDrawnFor(drawType)) {
    mGraphics->drawFor(mEntityId, stream);
    mGraphics->markDrawnFor(drawType);
  }
  // The line shows how far the grip has come from its base point; a grip that hasn't moved would
  // give a line without length.
  if (drawType == 1 && !qorSamePoint(currentPoint(), mBasePoint)) {
    stream->pushColorIndex(254);
    stream->line3d(mBasePoint, currentPoint());
    stream->popColor();
  }
}

void QorGrip::drawConstraint(QorStreamKymo* stream, int)
{
  makeDeferredParts();
  if (mConstraint && mConstraint->isEnabled()) {
    mConstraint->draw(stream);
    mConstraint->drawTracking(stream);
  }
}

void QorGrip::drawDimensions(QorStreamKymo* stream, int)
{
  makeDeferredParts();
  for (const auto& set : mDimensions)
    set->draw(stream);
}

// ---- turning to the view ----

void QorGrip::faceView(const KyGeVector3d& view)
{
  // Turns only the grip's own axes. The constraint, the working plane and the dimensions aren't
  // told, which is the difference from turnToNormal.
  const KyGeVector3d x = view.perpVector();
  setXAxis(x);
  setYAxis(x.crossProduct(view));
}

void QorGrip::turnToNormal()
{
  // The old normal becomes the new y axis, so the grip's plane swings by 90 degrees about x: x
  // (1,0,0) with y (0,1,0) becomes x (1,0,0) with y (0,0,1).
  setYAxis(mXAxis.crossProduct(mYAxis));
  takeAxes();
}

void QorGrip::takeAxes()
{
  if (mConstraint)
    mConstraint->setGripAxes(mXAxis, mYAxis);
  if (mWorkingPlane) {
    KyGePoint3d origin;
    KyGeVector3d u, v;
    mWorkingPlane->plane().getCoordSystem(origin, u, v);
    // The plane takes the new axes but keeps its origin.
    mWorkingPlane->setPlane(KyGePlane(origin, mXAxis, mYAxis));
  }
  for (const auto& set : mDimensions)
    if (set->followsAxes())
      set->setAxes(mXAxis, mYAxis);
}

bool QorGrip::reorientToView(const KyGeVector3d& viewDirection)
{
  if (viewDirection.isZeroLength())
    return false;
  // Parts made with the axes the grip had before it turned.
  if (gripData()->reorientKind() != 0)
    makeDeferredParts();
  const KyGeVector3d v = viewDirection.normal();
  const KyGeVector3d n = mXAxis.crossProduct(mYAxis);
  const double c = gThresholdCos;
  const double s = gThresholdSin;
  // True when the view runs within the threshold angle of the x axis, in either sense.
  const bool alongX = std::abs(v.dotProduct(mXAxis)) > c;
  switch (gripData()->reorientKind()) {
  case 1:
    faceView(v);
    return true;
  case 2:
    return alongX && (faceView(v), true);
  // Kinds 3 and 4 make the same turn at different limits. With 10 degrees set, a view 45 degrees
  // off the normal gives 0.707: below the cosine 0.985, so kind 3 turns, but not below the sine
  // 0.174, so kind 4 stays.
  case 3:
    return std::abs(v.dotProduct(n)) < c && (turnToNormal(), true);
  case 4:
    return std::abs(v.dotProduct(n)) < s && (turnToNormal(), true);
  case 5:
    return std::abs(v.dotProduct(n)) < s && (faceView(v), true);
  case 6:
    // Has to be tested first. A view along x also lies in the grip's plane, but swinging about x
    // would leave the plane edge-on, so the grip must face the view instead.
    if (alongX) {
      faceView(v);
      return true;
    }
    return std::abs(v.dotProduct(n)) < s && (turnToNormal(), true);
  default:
    return false;
  }
}

// ---- visibility ----

bool QorGrip::activeDispReps(KyDbObjectIdArray& ids) const
{
  KyDbDatabase* database = mEntityId.database();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && database ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return false;
  const KyRxClass* entityClass = mFactory ? mFactory->entityClass() : nullptr;
  manager->prepareForQuery();
  manager->pushErrorReporting(false);
  const Kymo::ErrorStatus es = manager->getDispRepsOfClasses({entityClass}, ids);
  // Reporting is silenced for this one query; popping before the result is examined restores it on
  // failure too.
  manager->popErrorReporting();
  return es == Kymo::eOk;
}

bool QorGrip::passesDispRepTest() const
{
  const std::vector<const KyRxClass*>& classes = gripData()->classList();
  // An empty class list sets no condition, so the grip passes without a query.
  if (classes.empty())
    return true;
  KyDbObjectIdArray ids;
  if (!activeDispReps(ids))
    return false;
  // A factory registered for QorDbEntity itself isn't held to the class list, though the query
  // above must have succeeded.
  if (mFactory && mFactory->entityClass() == QorDbEntity::desc())
    return true;
  // One representation of a listed class, or of a class derived from it, is enough; those that
  // can't be opened are passed over.
  return std::ranges::any_of(ids, [&classes](KyDbObjectId id) {
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
    return rep && std::ranges::any_of(classes,
                                      [&rep](const KyRxClass* cls) { return rep->isKindOf(cls); });
  });
}

bool QorGrip::passesViewTest(const KyGeVector3d& viewDirection) const
{
  const QorGripManager* manager = qorGripManager();
  // With no manager the tests below still run; it takes a manager with the option off, or a zero
  // direction, to skip them.
  if ((manager && !manager->hideGripsByView()) || viewDirection.isZeroLength())
    return true;
  const KyGeVector3d v = viewDirection.normal();
  switch (gripData()->hideKind()) {
  case 1: {
    // An entity that can't be opened keeps its grips shown.
    KyDbOpenGuard<KyDbEntity> entity(mEntityId, KyDbOpenMode::eForRead);
    if (!entity)
      return true;
    KyGeMatrix3d ecs;
    entity->getEcs(ecs);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    ecs.getCoordSystem(origin, x, y, z);
    // Measured against the entity's z axis, not the grip's own. With 10 degrees set, a view 5
    // degrees off the entity's plane gives 0.087, below 0.174, and hides the grip; at 20 degrees
    // 0.342 keeps it.
    return !(std::abs(v.dotProduct(z.normal())) < gThresholdSin);
  }
  case 2:
    return !(std::abs(v.dotProduct(mXAxis.crossProduct(mYAxis))) < gThresholdSin);
  case 3:
    // Hides the grip when the view runs nearly along its x axis.
    return !(std::abs(v.dotProduct(mXAxis)) > gThresholdCos);
  default:
    return true;
  }
}

bool QorGrip::isShownIn(int viewport, const KyGeVector3d& viewDirection)
{
  // The first answer for a viewport number stands, even for another view direction, until
  // gripStatus clears the list.
  for (const auto& [number, shown] : mShownIn)
    if (number == viewport)
      return shown;
  const bool shown = passesDispRepTest() && passesViewTest(viewDirection);
  mShownIn.emplace_back(viewport, shown);
  return shown;
}

bool QorGrip::isShownInViewport(int viewport)
{
  return isShownIn(viewport, qorGetCurrentViewDirection());
}

bool QorGrip::isShownInCurrentViewport()
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  return isShownInViewport(editor ? editor->currentViewportNumber() : 0);
}
