// QorGripFactoryCurtainWallLayout.cpp - where the grips of a picked curtain
// wall stand, how they are constrained and what their live dimensions show
// and take.
#include "QorGripFactoryCurtainWallLayout.h"

#include <cmath>
#include <memory>
#include <vector>

#include "EdifexApp.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "KyGeVector2d.h"
#include "QorCurtainWallCurveGrips.h"
#include "QorCurtainWallEndGrips.h"
#include "QorCurtainWallHeightGrips.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEditState.h"
#include "QorGeNestedGridComponents.h"
#include "QorGePoints.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripTypedConstraints.h"
#include "QorWorkingPlaneUCS.h"

// Turns a picked curtain wall into its grips in two steps. The working data first reads the wall
// into points, tangents, normals and line offsets; then one add function per kind of grip builds
// from that data alone and appends to the caller's array, doing nothing when the factory has that
// grip's class disabled. The pick factory's createGrips chooses among them by the kind of baseline
// and by whether the wall has a shape of its own. The default frame width must be set before the
// data is initialised, because several positions are derived from it.
bool qorGridAssemblyFrameWidth(const QorDbGridAssembly& assembly, double& width)
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly.styleId(), KyDbOpenMode::eForRead);
  if (!style || !style->componentSet())
    return false;
  const QorGeNestedGridEdgeDef* edge = style->componentSet()->boundaryEdgeAt(0);
  if (!edge)
    return false;
  width = edge->width();
  return true;
}

namespace {
/// The point and unit tangent of the 2d baseline at the parameter, in world coordinates.
void curtainWallBaselineAt(const KyGeCurve2d& curve, double param, const KyGeMatrix3d& frame,
                           KyGePoint3d& point, KyGeVector3d& tangent)
{
  // The derivative is asked for with the point, so one evaluation gives both. If the curve returns
  // none, its own X direction stands in, which keeps the tangent, and the normals later crossed
  // from it, from being empty.
  std::vector<KyGeVector2d> derivatives;
  point = qorToPoint3d(curve.evalPoint(param, 1, derivatives)).transformBy(frame);
  const KyGeVector2d d = derivatives.empty() ? KyGeVector2d(1.0, 0.0) : derivatives.front();
  tangent = KyGeVector3d(d.x, d.y, 0.0).transformBy(frame).normal();
}

/// The dimension sets take typed values only where a setter is given.
std::unique_ptr<QorGripDimensions>
curtainWallTurnDimension(QorGrip& grip, QorRefPtr<QorGripDimSetValue> turn,
                         const KyGePoint3d& vertex, const KyGeVector3d& z,
                         const KyGeVector3d& viewDirection, unsigned editFlags)
{
  // All three points handed over are the grip's own, so the grip point must be set before this is
  // called, and the angle is taken about the vertex. With a null setter or edit flags of 0 the
  // caller would get a dimension that only shows.
  auto angle = std::make_unique<QorGripDimensionsAngle>(&grip, std::move(turn), grip.gripPoint(),
                                                        grip.gripPoint(), grip.gripPoint(), vertex,
                                                        z, viewDirection, 0.0, 0u, editFlags);
  angle->setAngleOption(1);
  return angle;
}
/// The grip at the point with its axes and the working plane they span.
void placeCurtainWallGrip(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x,
                          const KyGeVector3d& y)
{
  // The callers read the axes back from the grip for its direction, constraint and dimensions, so
  // this has to run before any of those are made.
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
  grip.setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(point, x, y));
}

// Reads the axes off the grip, so they must be set first. Where both axes are reversed together
// the result stays the same: a level wall along X has an end grip with X (1,0,0) and Y (0,1,0) and
// a start grip with X (-1,0,0) and Y (0,-1,0), and both give (0,0,1).
KyGeVector3d curtainWallGripCross(const QorGrip& grip)
{
  return grip.xAxis().crossProduct(grip.yAxis());
}

using CurtainWallData = QorGripFactoryCurtainWallLayoutPickTData;

// The move grip stands at the centre of an arc but on the middle of a straight baseline, since
// computeGripGeometry sets centerPoint to one or the other. Its plane is spanned by the middle's
// tangent and normal, so a drag keeps the wall at its level.
void addCurtainWallLocation(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                            QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutLocation::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallLayoutLocation>(factory, entity);
  grip->setGripPoint(at.centerPoint);
  grip->setXAxis(at.midTangent);
  grip->setYAxis(at.midNormal);
  // The constraint gets the bare grip pointer because the grip itself holds the constraint: a
  // shared pointer back would make a cycle that keeps both alive. The other constraints,
  // dimensions and setters here are made the same way.
  grip->setConstraint(
      std::make_shared<QorGripConstrainToPlane>(grip.get(), at.midTangent, at.midNormal));
  grips.push_back(std::move(grip));
}

// The reverse grip stands beside the baseline's middle, clear of the frame, and points along the
// baseline. It gets neither a constraint nor a dimension.
void addCurtainWallReverse(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                           QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutReverse::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallLayoutReverse>(factory, entity);
  grip->setGripPoint(at.reversePoint);
  grip->setXAxis(at.midTangent);
  grip->setYAxis(at.midNormal);
  grip->setDirection(at.midTangent);
  grips.push_back(std::move(grip));
}

/// The arc's middle: it bends the arc; a shaped wall's shows no dimension.
void addCurtainWallThirdPoint(QorGripFactory* factory, KyDbEntity* entity,
                              const CurtainWallData& at, const KyGeVector3d& viewDirection,
                              QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutCurve3rdPoint::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallLayoutCurve3rdPoint>(factory, entity);
  placeCurtainWallGrip(*grip, at.baseMidPoint, at.midTangent, at.midNormal);
  grip->setConstraint(
      std::make_shared<QorGripConstrainToPlane>(grip.get(), at.midTangent, at.midNormal));
  if (!at.hasProfile) {
    // Both dimensions have a null setter and edit flags of 0, so they show values without taking
    // any. The first spans the arc from start over middle to end about its centre, the second runs
    // from the centre to the middle and so shows the radius.
    grip->addDimensions(std::make_unique<QorGripDimensionsAngle>(
        grip.get(), nullptr, at.startPoint, at.baseMidPoint, at.endPoint, at.centerPoint, at.zAxis,
        viewDirection, 0.5 * at.frameWidth, 0u, 0u));
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(), nullptr, at.centerPoint, at.baseMidPoint, -at.midTangent, at.zAxis,
        viewDirection, 0.0, 0u, 0u));
  }
  grips.push_back(std::move(grip));
}

/// A straight wall's ends, each pulled along the baseline's line.
void addCurtainWallLengthen(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                            const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutLengthen::desc()))
    return;
  for (int end = 0; end < 2; ++end) {
    const bool atStart = end == 0;
    auto grip = std::make_shared<QorGripCurtainWallLayoutLengthen>(factory, entity, end);
    grip->setGripPoint(atStart ? at.startPoint : at.endPoint);
    // The X axis points out of the wall at either end, against the tangent at the start and with
    // it at the end. Y is reversed along with it, so the cross product used for the constraint is
    // the same upward direction for both grips.
    grip->setXAxis(atStart ? -at.startTangent : at.endTangent);
    grip->setYAxis(atStart ? -at.startNormal : at.endNormal);
    grip->setDirection(grip->xAxis());
    grip->setWorkingPlane(
        std::make_shared<QorWorkingPlaneUCS>(grip->gripPoint(), grip->xAxis(), grip->yAxis()));
    // The end that stays is both the origin of the ray and the reference point of the dimension,
    // so the value shown is the whole length of the wall and not the distance dragged.
    const KyGePoint3d& other = atStart ? at.endPoint : at.startPoint;
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(
        grip.get(), other, grip->xAxis(), curtainWallGripCross(*grip)));
    auto length = std::make_unique<QorGripDimensionsLengthDelta>(
        grip.get(), std::make_shared<QorGripDimSetValueCurtainWallLayoutLengthenNew>(grip.get()),
        std::make_shared<QorGripDimSetValueCurtainWallLayoutLengthenDelta>(grip.get()), other,
        -at.midNormal, at.zAxis, viewDirection, 0.5 * at.frameWidth, true);
    // Outward counts as positive at both ends, so a typed change has one meaning whichever end is
    // pulled: a positive one lengthens the wall.
    length->setPositiveDirection(grip->xAxis());
    grip->addDimensions(std::move(length));
    grips.push_back(std::move(grip));
  }
}

/// The arc's middle again, moved along its radius.
void addCurtainWallRadius(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                          const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutCurveRadius::desc()))
    return;
  // A reversed arc flips both axes together. The X axis, which gives the ray, the direction and
  // the positive sense of the dimension, turns round, while the cross product with Y stays as it
  // was because the two signs cancel.
  const double side = at.isReversed ? -1.0 : 1.0;
  auto grip = std::make_shared<QorGripCurtainWallLayoutCurveRadius>(
      factory, entity, at.baseMidPoint - at.centerPoint);
  placeCurtainWallGrip(*grip, at.baseMidPoint, -at.midNormal * side, at.midTangent * side);
  grip->setDirection(grip->xAxis());
  grip->setConstraint(std::make_shared<QorGripConstrainToRadialRay>(
      grip.get(), at.centerPoint, grip->xAxis(), curtainWallGripCross(*grip)));
  auto radius = std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueCurtainWallLayoutCurveRadiusNew>(grip.get()),
      std::make_shared<QorGripDimSetValueCurtainWallLayoutCurveRadiusDelta>(grip.get()),
      at.centerPoint, at.midTangent * side, at.zAxis, viewDirection, 0.0, false);
  radius->setUpdateMode(2);
  radius->setPositiveDirection(grip->xAxis());
  grip->addDimensions(std::move(radius));
  grips.push_back(std::move(grip));
}

/// Each end of the arc, moved round its circle.
void addCurtainWallAngles(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                          const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutCurveAngle::desc()))
    return;
  for (int end = 0; end < 2; ++end) {
    const bool atStart = end == 0;
    auto grip =
        std::make_shared<QorGripCurtainWallLayoutCurveAngle>(factory, entity, end, at.isReversed);
    placeCurtainWallGrip(*grip, atStart ? at.startPoint : at.endPoint,
                         atStart ? -at.startTangent : at.endTangent,
                         atStart ? -at.startNormal : at.endNormal);
    grip->setDirection(grip->xAxis());
    // The circle is centred on the arc's centre with the upward cross product as its axis, so a
    // dragged end keeps the radius and only the angle of the arc changes.
    grip->setConstraint(std::make_shared<QorGripConstrainToCircle>(grip.get(), at.centerPoint,
                                                                   curtainWallGripCross(*grip)));
    auto angle = std::make_unique<QorGripDimensionsAngleDelta>(
        grip.get(), std::make_shared<QorGripDimSetValueCurtainWallLayoutCurveAngleNew>(grip.get()),
        std::make_shared<QorGripDimSetValueCurtainWallLayoutCurveAngleDelta>(grip.get()),
        atStart ? at.endPoint : at.startPoint, at.baseMidPoint, at.centerPoint, at.zAxis,
        viewDirection, 0.5 * at.frameWidth, true);
    // The two ends take opposite options, and reversing the wall swaps them: unreversed, the start
    // gets 0 and the end 1; reversed, the start gets 1 and the end 0.
    angle->setAngleOption(at.isReversed == atStart ? 1 : 0);
    grip->addDimensions(std::move(angle));
    grips.push_back(std::move(grip));
  }
}

/// The click that starts the in-place editing of the grid, when the
/// drawing can edit it.
void addCurtainWallEditGrid(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                            QorGripPointArray2& grips)
{
  const QorCurtainWallEditGridMode* mode = qorCurtainWallEditGridMode();
  // The mode may be null, so it is tested before it is asked about the entity. The enabled check
  // comes last and is reached only for a wall that can be edited in place.
  if (!mode || !mode->canEditInPlace(entity) ||
      !factory->isGripEnabled(QorGripCurtainWallLayoutEditGrid::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallLayoutEditGrid>(factory, entity, false, 0);
  grip->setGripPoint(at.editGridPoint);
  grip->setXAxis(at.xAxis);
  grip->setYAxis(at.zAxis);
  grip->setDirection(-at.zAxis);
  grips.push_back(std::move(grip));
}

/// The top over the baseline's middle, dragged along the normal.
void addCurtainWallBaseHeight(QorGripFactory* factory, KyDbEntity* entity,
                              const CurtainWallData& at, const KyGeVector3d& viewDirection,
                              QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutBaseHeight::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallLayoutBaseHeight>(factory, entity);
  // X is the wall's normal here, not a direction in plan, so the ray from the baseline's middle
  // runs straight up and the dimension, measured from the same point, shows the full base height.
  placeCurtainWallGrip(*grip, at.topMidPoint, at.zAxis, -at.midTangent);
  grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(
      grip.get(), at.baseMidPoint, grip->xAxis(), curtainWallGripCross(*grip)));
  auto height = std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueCurtainWallLayoutBaseHeightNew>(grip.get()),
      std::make_shared<QorGripDimSetValueCurtainWallLayoutBaseHeightDelta>(grip.get()),
      at.baseMidPoint, -at.midTangent, -at.midNormal, viewDirection, 0.0, false);
  height->setPositiveDirection(grip->xAxis());
  grip->addDimensions(std::move(height));
  grips.push_back(std::move(grip));
}

/// The height dimension of a line end: measured from its reference point,
/// taking a new height only while the end has no height of its own.
template <class NewSetter, class DeltaSetter>
std::unique_ptr<QorGripDimensions>
curtainWallLineHeight(QorGrip& grip, double offset, const KyGePoint3d& reference,
                      const KyGeVector3d& outwards, const KyGeVector3d& planeNormal,
                      const KyGeVector3d& viewDirection, const KyGeVector3d& positive)
{
  // An offset within tolerance of 0 leaves no height to change, so that end gets a plain length
  // dimension with the new-height setter alone. Any other offset, above or below the reference,
  // also gets the setter for a change: an end at -250 takes both, an end at 0 only a new height.
  auto newHeight = std::make_shared<NewSetter>(&grip);
  std::unique_ptr<QorGripDimensionsLength> dimensions;
  if (std::abs(offset) < KyGeContext::gTol.equalPoint())
    dimensions = std::make_unique<QorGripDimensionsLength>(
        &grip, std::move(newHeight), reference, outwards, planeNormal, viewDirection, 0.0, 0u, 3u);
  else
    dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
        &grip, std::move(newHeight), std::make_shared<DeltaSetter>(&grip), reference, outwards,
        planeNormal, viewDirection, 0.0, false);
  dimensions->setPositiveDirection(positive);
  return dimensions;
}

// One grip for each end of the floor line, standing where computeLineEnds put it. The dimension
// starts from the base point and not from the grip, so it measures the offset from the line's own
// reference.
void addCurtainWallFloorLine(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                             const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutFloorLine::desc()))
    return;
  for (int end = 0; end < 2; ++end) {
    const bool atStart = end == 0;
    const KyGeVector3d& along = atStart ? at.startTangent : at.endTangent;
    const double offset = atStart ? at.floorStartOffset : at.floorEndOffset;
    auto grip = std::make_shared<QorGripCurtainWallLayoutFloorLine>(factory, entity, end);
    // X points down, unlike the roof line's, so the dimension below is given zAxis as its positive
    // direction explicitly: a typed positive value means upward on both lines.
    placeCurtainWallGrip(*grip, atStart ? at.floorStartPoint : at.floorEndPoint, -at.zAxis, along);
    // The direction follows the side of the reference the end lies on: an offset of 300 points up,
    // while -300 or 0 points down. The X axis used by the constraint does not change with it.
    grip->setDirection(offset > 0.0 ? at.zAxis : -at.zAxis);
    // A line and not a ray as for the base height: the end may be dragged to either side of its
    // reference, so its offset can be negative.
    grip->setConstraint(std::make_shared<QorGripConstrainToLine>(grip.get(), grip->xAxis(),
                                                                 curtainWallGripCross(*grip)));
    grip->addDimensions(curtainWallLineHeight<QorGripDimSetValueCurtainWallLayoutFloorLineNew,
                                              QorGripDimSetValueCurtainWallLayoutFloorLineDelta>(
        *grip, offset, atStart ? at.floorStartBase : at.floorEndBase, -along,
        atStart ? -at.startNormal : -at.endNormal, viewDirection, at.zAxis));
    grips.push_back(std::move(grip));
  }
}

// The roof line's counterpart of the floor line grips. X is already upward here, so it serves both
// the constraint and the positive sense of the dimension, and the direction does not depend on the
// offset.
void addCurtainWallRoofLine(QorGripFactory* factory, KyDbEntity* entity, const CurtainWallData& at,
                            const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallLayoutRoofLine::desc()))
    return;
  for (int end = 0; end < 2; ++end) {
    const bool atStart = end == 0;
    const KyGeVector3d& along = atStart ? at.startTangent : at.endTangent;
    const double offset = atStart ? at.roofStartOffset : at.roofEndOffset;
    auto grip = std::make_shared<QorGripCurtainWallLayoutRoofLine>(factory, entity, end);
    placeCurtainWallGrip(*grip, atStart ? at.roofStartPoint : at.roofEndPoint, at.zAxis,
                         atStart ? -along : along);
    grip->setDirection(at.zAxis);
    grip->setConstraint(std::make_shared<QorGripConstrainToLine>(grip.get(), grip->xAxis(),
                                                                 curtainWallGripCross(*grip)));
    grip->addDimensions(curtainWallLineHeight<QorGripDimSetValueCurtainWallLayoutRoofLineNew,
                                              QorGripDimSetValueCurtainWallLayoutRoofLineDelta>(
        *grip, offset, atStart ? at.roofStartBase : at.roofEndBase, atStart ? -along : along,
        atStart ? -at.startNormal : -at.endNormal, viewDirection, grip->xAxis()));
    grips.push_back(std::move(grip));
  }
}
} // namespace

// ---- working data ----

Kymo::ErrorStatus QorGripFactoryCurtainWallLayoutTData::init(const KyDbEntity* entity)
{
  // An entity of another class is refused before any field is written. The pick data relies on
  // this, as its own init stops on the error and does not go on to the geometry.
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eInvalidInput;
  location = wall->location();
  xAxis = wall->xAxis();
  zAxis = wall->zAxis();
  yAxis = zAxis.crossProduct(xAxis);
  hasProfile = qorCurtainWallHasProfile(*wall);
  baselineKind = wall->baselineKind();
  // The default goes in first and the result of the lookup is ignored, because the lookup leaves
  // the width alone when the style, its component set or its first boundary edge is not to be had.
  frameWidth = defaultFrameWidth;
  qorGridAssemblyFrameWidth(*wall, frameWidth);
  return Kymo::eOk;
}

// The base part must come first: the geometry is worked out from the location, axes, baseline
// kind, profile flag and frame width it reads.
Kymo::ErrorStatus QorGripFactoryCurtainWallLayoutPickTData::init(const KyDbEntity* entity)
{
  if (auto es = QorGripFactoryCurtainWallLayoutTData::init(entity); es != Kymo::eOk)
    return es;
  return computeGripGeometry(entity);
}

namespace {
/// The point and unit tangent of a referenced curve at the parameter.
void curtainWallCurveAt(const KyDbCurve& curve, double param, KyGePoint3d& point,
                        KyGeVector3d& tangent)
{
  curve.getPointAtParam(param, point);
  KyGeVector3d d;
  curve.getFirstDeriv(param, d);
  // A derivative of no length has no direction to normalise, so world X stands in and the normals
  // crossed from it still have a length.
  tangent = d.isZeroLength() ? KyGeVector3d::kXAxis : d.normal();
}
} // namespace

Kymo::ErrorStatus
QorGripFactoryCurtainWallLayoutPickTData::computeGripGeometry(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eOk;
  const KyGeVector3d up = zAxis.normal();
  arcAngle = 0.0;
  isReversed = false;
  // A 2d baseline lies in the wall's own frame and is carried into world coordinates by the ecs;
  // the referenced curve is used only when there is none, and its points are taken as they are. In
  // both cases the middle is halfway through the parameter range, which on a free curve need not
  // be halfway along its length.
  if (const std::unique_ptr<KyGeCurve2d> curve = wall->baseline2d()) {
    KyGeMatrix3d frame;
    wall->getEcs(frame);
    KyGeInterval range;
    curve->getInterval(range);
    const double first = range.lowerBound(), last = range.upperBound();
    curtainWallBaselineAt(*curve, first, frame, startPoint, startTangent);
    curtainWallBaselineAt(*curve, (first + last) / 2.0, frame, baseMidPoint, midTangent);
    curtainWallBaselineAt(*curve, last, frame, endPoint, endTangent);
  } else if (const std::unique_ptr<KyDbCurve> path = wall->baseline()) {
    double first = 0.0, last = 0.0;
    path->getStartParam(first);
    path->getEndParam(last);
    curtainWallCurveAt(*path, first, startPoint, startTangent);
    curtainWallCurveAt(*path, (first + last) / 2.0, baseMidPoint, midTangent);
    curtainWallCurveAt(*path, last, endPoint, endTangent);
  }
  // Each normal is the upward axis crossed with the tangent, so it lies to the left of the
  // baseline's run: a tangent of (1,0,0) under (0,0,1) gives (0,1,0).
  startNormal = up.crossProduct(startTangent);
  midNormal = up.crossProduct(midTangent);
  endNormal = up.crossProduct(endTangent);
  centerPoint = baseMidPoint;
  if (baselineKind == QorCurtainWallData::kArc) {
    const double radius = wall->data().radius;
    // The centre lies one radius from the start along its normal. A counter-clockwise arc starting
    // at (10,0) with tangent (0,1) has the normal (-1,0), and a radius of 10 puts the centre at
    // (0,0). A length of 15 then gives an angle of 15 / 10 = 1.5 radians.
    centerPoint = startPoint + startNormal * radius;
    arcAngle = wall->data().length / radius;
    const double tol = KyGeContext::gTol.equalPoint();
    // An arc counts as reversed when its baseline does not start at the wall's location. Only x
    // and y are compared, so a difference in height alone does not count.
    isReversed =
        std::abs(location.x - startPoint.x) > tol || std::abs(location.y - startPoint.y) > tol;
  }
  topMidPoint = baseMidPoint + up * wall->baseHeight();
  // Half the frame and one default width more keep this grip off the frame. With a grip size of 10
  // the default is 20, so a frame 100 wide puts it 50 + 20 = 70 from the baseline.
  reversePoint = baseMidPoint + midNormal * (0.5 * frameWidth + defaultFrameWidth);
  editGridPoint = baseMidPoint;
  // Both passes start from the baseline's end points, so they can only run once those are set.
  // Each pass writes its own line's fields alone.
  computeLineEnds(*wall, true);
  computeLineEnds(*wall, false);
  return Kymo::eOk;
}

// Fills the points, bases and offsets of one line; the references pick the roof's or the floor's
// fields, so one body serves both. The point is where the grip stands, the base is where its
// height is measured from.
void QorGripFactoryCurtainWallLayoutPickTData::computeLineEnds(const QorDbCurtainWallLayout& wall,
                                                               bool roof)
{
  const KyGeVector3d up = zAxis.normal();
  const double height = wall.baseHeight();
  const QorWallCutLine* line = roof ? wall.roofLine() : wall.floorLine();
  KyGePoint3d& pointAtStart = roof ? roofStartPoint : floorStartPoint;
  KyGePoint3d& pointAtEnd = roof ? roofEndPoint : floorEndPoint;
  KyGePoint3d& baseAtStart = roof ? roofStartBase : floorStartBase;
  KyGePoint3d& baseAtEnd = roof ? roofEndBase : floorEndBase;
  double& offsetAtStart = roof ? roofStartOffset : floorStartOffset;
  double& offsetAtEnd = roof ? roofEndOffset : floorEndOffset;
  // A line of more vertices than two still has its grips on its first and last.
  const auto place = [&](const QorWallCutLineVertex* vertex, const KyGePoint3d& end,
                         KyGePoint3d& point, KyGePoint3d& base, double& offset) {
    point = base = end;
    offset = 0.0;
    // Without a line the wall's edge is level: the roof grip stands at the base height over the
    // baseline's end, the floor grip on the end itself. Base and point coincide and the offset is
    // 0, so the dimension starts as one for a new height.
    if (!line) {
      if (roof)
        point = base = end + up * height;
      return;
    }
    if (!vertex)
      return;
    offset = vertex->verticalOffset;
    point += up * qorCurtainWallVertexRise(*vertex, height);
    // A vertex measured from the top moves its base up there too, so that the dimension shows the
    // offset itself. With a height of 3000 and an offset of -200 the base stands at 3000 and not
    // on the baseline.
    if (vertex->verticalReference == QorWallCutLineVertex::kFromTop)
      base += up * height;
  };
  place(line ? line->vertexAt(0) : nullptr, startPoint, pointAtStart, baseAtStart, offsetAtStart);
  // A line of a single vertex gives that vertex to both ends, each still placed over its own end
  // of the baseline.
  place(line ? line->vertexAt(line->vertexCount() - 1) : nullptr, endPoint, pointAtEnd, baseAtEnd,
        offsetAtEnd);
  if (roof)
    return;
  floorStartShift = floorEndShift = 0.0;
  if (baselineKind != QorCurtainWallData::kCurve)
    return;
  // On a curve the floor grip would hide the baseline's end grip: it stands lower.
  const double tol = KyGeContext::gTol.equalPoint();
  // Only a grip that coincides with the baseline's end is lowered, by one default frame width: 20
  // for a grip size of 10, with the shift kept as -20. The base and offset stay untouched, so the
  // shift is the only record that the grip does not stand on the floor line.
  const auto lower = [&](KyGePoint3d& point, const KyGePoint3d& end, double& shift) {
    if (point.distanceTo(end) < tol) {
      point -= up * defaultFrameWidth;
      shift = -defaultFrameWidth;
    }
  };
  lower(floorStartPoint, startPoint, floorStartShift);
  lower(floorEndPoint, endPoint, floorEndShift);
}

// ---- the factories ----

QorGripFactoryCurtainWallLayout::QorGripFactoryCurtainWallLayout()
    : QorGripFactory(qorEdifexAppName(), QorDbCurtainWallLayout::desc(), false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

// Adds no grip and ignores the array it is given; the result only tells whether the wall's working
// data could be read. The pick factory does the actual placing.
Kymo::ErrorStatus QorGripFactoryCurtainWallLayout::createGrips(KyDbEntity* entity, double,
                                                               const KyGeVector3d&,
                                                               QorGripPointArray2&)
{
  if (!QorDbCurtainWallLayout::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryCurtainWallLayoutTData data;
  return data.init(entity);
}

QorGripFactoryCurtainWallLayoutPick::QorGripFactoryCurtainWallLayoutPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus
QorGripFactoryCurtainWallLayoutPick::createGrips(KyDbEntity* entity, double gripSize,
                                                 const KyGeVector3d& viewDirection,
                                                 QorGripPointArray2& grips)
{
  if (!QorDbCurtainWallLayout::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryCurtainWallLayoutPickTData at;
  // Must precede init, which uses this width as the fallback for the frame's, for the distance of
  // the reverse grip and for lowering floor grips on a curve. It grows with the grip size, so the
  // grips stay apart at any size.
  at.defaultFrameWidth = 2.0 * gripSize;
  if (auto es = at.init(entity); es != Kymo::eOk)
    return es;
  // A wall on a free curve skips this whole block and gets only the three kinds of height grip
  // below. Straight and arc walls can be moved, reversed and taken by their ends; the arc adds its
  // middle point.
  if (at.baselineKind != QorCurtainWallData::kCurve) {
    addCurtainWallLocation(this, entity, at, grips);
    addStartAndEndGrips(entity, at, viewDirection, grips);
    addCurtainWallReverse(this, entity, at, grips);
    if (at.baselineKind == QorCurtainWallData::kArc)
      addCurtainWallThirdPoint(this, entity, at, viewDirection, grips);
    // A shaped wall keeps its shape's size: it is only placed.
    if (at.hasProfile)
      return Kymo::eOk;
    if (at.baselineKind == QorCurtainWallData::kStraight) {
      addCurtainWallLengthen(this, entity, at, viewDirection, grips);
    } else {
      addCurtainWallRadius(this, entity, at, viewDirection, grips);
      addCurtainWallAngles(this, entity, at, viewDirection, grips);
    }
    addCurtainWallEditGrid(this, entity, at, grips);
  }
  addCurtainWallBaseHeight(this, entity, at, viewDirection, grips);
  addCurtainWallFloorLine(this, entity, at, viewDirection, grips);
  addCurtainWallRoofLine(this, entity, at, viewDirection, grips);
  return Kymo::eOk;
}

// Lists the grip classes that createGrips can add, whatever the wall, so arc grips are listed even
// when a straight wall is picked. A new kind of grip has to be entered here as well as in
// createGrips.
void QorGripFactoryCurtainWallLayoutPick::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  QorGripFactoryCurtainWallLayout::getGripClasses(classes);
  for (const KyRxClass* grip :
       {QorGripCurtainWallLayoutBaseHeight::desc(), QorGripCurtainWallLayoutCurve3rdPoint::desc(),
        QorGripCurtainWallLayoutCurveAngle::desc(), QorGripCurtainWallLayoutCurveRadius::desc(),
        QorGripCurtainWallLayoutEditGrid::desc(), QorGripCurtainWallLayoutFloorLine::desc(),
        QorGripCurtainWallLayoutLengthen::desc(), QorGripCurtainWallLayoutLocation::desc(),
        QorGripCurtainWallLayoutReverse::desc(), QorGripCurtainWallLayoutRoofLine::desc(),
        QorGripCurtainWallLayoutStartAndEnd::desc()})
    classes.push_back(grip);
}

// What an end may do depends on the wall: a straight one stretches and turns about its other end,
// a shaped straight one only turns, and an arc's end gets no constraint here, only read-only
// dimensions when the wall has no shape.
void QorGripFactoryCurtainWallLayoutPick::addStartAndEndGrips(
    KyDbEntity* entity, const QorGripFactoryCurtainWallLayoutPickTData& at,
    const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripCurtainWallLayoutStartAndEnd::desc()))
    return;
  const bool straight = at.baselineKind == QorCurtainWallData::kStraight;
  const double halfFrame = std::abs(0.5 * at.frameWidth);
  for (int end = 0; end < 2; ++end) {
    auto grip = std::make_shared<QorGripCurtainWallLayoutStartAndEnd>(this, entity, end);
    const KyGePoint3d& own = end == 0 ? at.startPoint : at.endPoint;
    const KyGePoint3d& other = end == 0 ? at.endPoint : at.startPoint;
    grip->setGripPoint(own);
    grip->setXAxis(end == 0 ? -at.startTangent : at.endTangent);
    grip->setYAxis(end == 0 ? -at.startNormal : at.endNormal);
    const KyGeVector3d across = grip->xAxis().crossProduct(grip->yAxis());
    if (straight && at.hasProfile) {
      // A shaped wall keeps its length: its end only turns about the other.
      grip->setConstraint(std::make_shared<QorGripConstrainToCircle>(grip.get(), other, at.zAxis));
      auto turn = std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(grip.get());
      grip->addDimensions(
          curtainWallTurnDimension(*grip, turn, at.centerPoint, at.zAxis, viewDirection, 3u));
    } else if (straight) {
      // The three setters stay in named pointers and are passed on without being moved, because
      // the constraint switch further down is told of them by address.
      auto newLength =
          std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndNew>(grip.get());
      auto change =
          std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndDelta>(grip.get());
      auto length = std::make_unique<QorGripDimensionsLengthDelta>(grip.get(), newLength, change,
                                                                   other, -at.midNormal, at.zAxis,
                                                                   viewDirection, halfFrame, true);
      length->setUpdateMode(1);
      length->setPositiveDirection(grip->xAxis());
      grip->addDimensions(std::move(length));
      auto turn = std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(grip.get());
      grip->addDimensions(curtainWallTurnDimension(*grip, turn, other, at.zAxis, viewDirection,
                                                   QorGripDimensionsAngle::kEditable));
      auto constraint =
          std::make_shared<QorGripConstrainToPlaneLineCircle>(grip.get(), other, across);
      // The switch takes the constraint's address, so it must be built before the constraint is
      // moved into the grip: after that move the local pointer is empty.
      auto sw = std::make_shared<QorGripDynamicConstraintSwitch>(grip.get(), constraint.get());
      // A typed length and a typed change of length both select the constraint's radius, the
      // distance from the other end; a typed turn selects its direction. So the kind of value
      // typed decides which of the two is held.
      sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, newLength.get());
      sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, change.get());
      sw->addSetter(QorGripConstrainToPlaneLineCircle::kDirection, turn.get());
      grip->setConstraint(std::move(constraint));
      grip->setDynamicConstraintSwitch(std::move(sw));
    } else if (!at.hasProfile) {
      grip->addDimensions(std::make_unique<QorGripDimensionsAngle>(
          grip.get(), nullptr, at.startPoint, at.baseMidPoint, at.endPoint, at.centerPoint,
          at.zAxis, viewDirection, halfFrame, 0u, 0u));
      // Measured from the arc's centre to this end, so it shows the radius, as the angle dimension
      // before it shows the arc's sweep.
      grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
          grip.get(), nullptr, at.centerPoint, own, grip->xAxis(), at.zAxis, viewDirection, 0.0, 0u,
          0u));
    }
    grips.push_back(std::move(grip));
  }
}
