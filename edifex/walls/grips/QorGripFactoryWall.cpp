// QorGripFactoryWall.cpp - the wall grip factories and where they put each grip.
#include "QorGripFactoryWall.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "QorDbWall.h"
#include "QorEditState.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripEditModeSwitch.h"
#include "QorGripTypedConstraints.h"
#include "QorWallCleanupGrips.h"
#include "QorWallCurveGrips.h"
#include "QorWallFaceGrips.h"
#include "QorWallGripGeometry.h"
#include "QorWallJustificationGrips.h"
#include "QorWorkingPlaneUCS.h"

namespace {
/// Flag word of a dimension set that shows a value but takes none.
constexpr unsigned kReadOnly = QorGripDimensions::kDisabled;

/// The grip at the point with its axes and the working plane they span.
void place(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x, const KyGeVector3d& y)
{
  // Stores the point and axes first, then builds a new working plane from the same three values,
  // so the plane and the grip agree at this moment. Setting the point or an axis again afterwards
  // leaves the plane as it was. addWidthModes later hands this plane on to its edit modes.
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
  grip.setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(point, x, y));
}

// Reads the axes stored on the grip, so it gives a useful normal only after they are set. For the
// two ends of a wall the result points to the same side: the start grip negates both axes, and
// (-t) x (-n) equals t x n.
KyGeVector3d crossOf(const QorGrip& grip)
{
  return grip.xAxis().crossProduct(grip.yAxis());
}

/// The wall's width across one end, shown and never edited.
std::unique_ptr<QorGripDimensions> widthAtEnd(QorGrip& grip, const QorWallGripGeometry& geometry,
                                              int end, const KyGeVector3d& viewDirection)
{
  // The parameter runs along the wall, 0.0 at its start and 1.0 at its end. Both face points are
  // filled by this call before the dimension below takes them as its two ends.
  KyGePoint3d face1, face2;
  geometry.facePointsAt(end == 0 ? 0.0 : 1.0, face1, face2);
  // The tangents run from start to end, so the start tangent points into the wall and is negated.
  // The dimension line is thus laid beyond the wall on either end.
  const KyGeVector3d outwards = end == 0 ? -geometry.startTangent : geometry.endTangent;
  // The null setter goes with the read-only flag: there is no object that could carry a typed
  // value back to the grip.
  return std::make_unique<QorGripDimensionsLength>(
      &grip, nullptr, face1, face2, outwards, geometry.zAxis, viewDirection, 0.0, kReadOnly, 0u);
}

/// The length from the other end, as it was, as it is and the change,
/// along the right face.
std::unique_ptr<QorGripDimensions>
lengthFrom(QorGrip& grip, QorRefPtr<QorGripDimSetValue> newLength,
           QorRefPtr<QorGripDimSetValue> change, const KyGePoint3d& from,
           const QorWallGripGeometry& geometry, const KyGeVector3d& viewDirection)
{
  // The side is carried by -midNormal, so the offset must be a plain distance. A right face at
  // -100 from the baseline gives 100 along -midNormal; without the absolute value the line would
  // land on the left side.
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      &grip, std::move(newLength), std::move(change), from, -geometry.midNormal, geometry.zAxis,
      viewDirection, std::abs(geometry.face2Offset), false);
  // Needs the grip's X axis, so callers place the grip before they ask for this dimension. X
  // points away from the wall at both ends, so lengthening counts as a positive change and
  // shortening as a negative one.
  dimensions->setPositiveDirection(grip.xAxis());
  return dimensions;
}

/// The arc's angle from its start over its middle to its end.
std::unique_ptr<QorGripDimensions> arcAngle(QorGrip& grip, const QorWallGripGeometry& geometry,
                                            const KyGeVector3d& viewDirection)
{
  // Picks the face on the side away from the arc's centre. As in addRadius, midNormal points
  // outwards when locationAtEnd is set, and face 1 lies on that side; otherwise face 2 is the
  // outer one. The dimension's arc then follows the outside of the wall. The offset is used as a
  // distance, so its sign is dropped.
  const double offset =
      std::abs(geometry.locationAtEnd ? geometry.face1Offset : geometry.face2Offset);
  // The middle point tells which of the two arcs between the ends is meant, and locationPoint
  // serves as the vertex. With no setter the angle takes no typed value.
  return std::make_unique<QorGripDimensionsAngle>(
      &grip, nullptr, geometry.startPoint, geometry.midPoint, geometry.endPoint,
      geometry.locationPoint, geometry.zAxis, viewDirection, offset, 0u, 0u);
}

// Measures from locationPoint, which stands for the arc's centre here as it does in arcAngle, to
// the given point on the baseline. The outwards vector sets the side on which the dimension line
// is laid. No setter is passed, so the radius is for display.
std::unique_ptr<QorGripDimensions> radiusTo(QorGrip& grip, const QorWallGripGeometry& geometry,
                                            const KyGePoint3d& point, const KyGeVector3d& outwards,
                                            const KyGeVector3d& viewDirection)
{
  return std::make_unique<QorGripDimensionsLength>(&grip, nullptr, geometry.locationPoint, point,
                                                   outwards, geometry.zAxis, viewDirection, 0.0, 0u,
                                                   0u);
}

/// A straight wall's end grip: its length from the other end, its turn
/// about it and its width there, a typed length or turn placing the end.
void equipStraightEnd(QorGripWallStartandEnd& grip, const QorWallGripGeometry& geometry,
                      const KyGeVector3d& viewDirection)
{
  const int end = grip.endIndex();
  // The end that stays put. It is the centre of the constraint, the point the length is measured
  // from and the vertex of the turn, so these three must keep using the same point.
  const KyGePoint3d& other = end == 0 ? geometry.endPoint : geometry.startPoint;
  const KyGeVector3d normal = end == 0 ? geometry.startTangent.crossProduct(geometry.startNormal)
                                       : geometry.endTangent.crossProduct(geometry.endNormal);
  // Held in a local variable until the switch has its raw pointer. The setters below are shared in
  // the same way, between the switch, which gets raw pointers, and the dimensions, which get
  // shared ones.
  auto constraint = std::make_shared<QorGripConstrainToPlaneLineCircle>(&grip, other, normal);
  auto newLength = std::make_shared<QorGripDimSetValueWallStartAndEndNew>(&grip);
  auto change = std::make_shared<QorGripDimSetValueWallStartAndEndDelta>(&grip);
  auto turn = std::make_shared<QorGripDimSetValueWallStartAndEndAngle>(&grip);
  auto sw = std::make_shared<QorGripDynamicConstraintSwitch>(&grip, constraint.get());
  // The total length and the change are two ways to state one distance from the other end, so both
  // are filed under the radius. For a wall of 4500, typing 5000 as the length or 500 as the change
  // asks for the same circle. The turn is filed under the direction and leaves the distance alone.
  sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, newLength.get());
  sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, change.get());
  sw->addSetter(QorGripConstrainToPlaneLineCircle::kDirection, turn.get());
  // The grip takes over the constraint, which keeps the switch's raw pointer valid. The move
  // empties the local variable, so the switch has to be built from constraint.get() before this
  // line.
  grip.setConstraint(std::move(constraint));
  grip.addDimensions(lengthFrom(grip, newLength, change, other, geometry, viewDirection));
  // Start, middle and end of the angle are all the grip's present point, so the turn starts at
  // zero and opens as the end is dragged about the other end.
  auto angle = std::make_unique<QorGripDimensionsAngle>(
      &grip, turn, grip.gripPoint(), grip.gripPoint(), grip.gripPoint(), other, geometry.zAxis,
      viewDirection, 0.0, 0u, QorGripDimensionsAngle::kEditable);
  angle->setAngleOption(1);
  grip.addDimensions(std::move(angle));
  grip.addDimensions(widthAtEnd(grip, geometry, end, viewDirection));
  // Handed over last, once the setters are registered; sw is empty after this line.
  grip.setDynamicConstraintSwitch(std::move(sw));
}

/// An arc wall's end grip: free in the plane at that end, showing the arc's
/// angle and radius.
void equipArcEnd(QorGripWallStartandEnd& grip, const QorWallGripGeometry& geometry,
                 const KyGeVector3d& viewDirection)
{
  const bool atStart = grip.endIndex() == 0;
  // Takes the axes unsigned, although the grip at the start carries them negated: turning both
  // round spans the same plane. The end may move anywhere in it, unlike the grips of addAngles,
  // which stay on the circle.
  grip.setConstraint(std::make_shared<QorGripConstrainToPlane>(
      &grip, atStart ? geometry.startTangent : geometry.endTangent,
      atStart ? geometry.startNormal : geometry.endNormal));
  grip.addDimensions(arcAngle(grip, geometry, viewDirection));
  // The radius runs to the grip's own point, so the grip must be placed before this is called.
  grip.addDimensions(radiusTo(grip, geometry, grip.gripPoint(),
                              atStart ? -geometry.startTangent : geometry.endTangent,
                              viewDirection));
}

// Sets the point and axes directly instead of through place, so no working plane is built here.
// The grip also gets no constraint, direction or dimensions from this factory.
void addLocation(QorGripFactory* factory, KyDbEntity* entity, const QorWallGripGeometry& geometry,
                 QorGripPointArray2& grips)
{
  auto grip = std::make_shared<QorGripWallLocation>(factory, entity);
  grip->setGripPoint(geometry.locationPoint);
  grip->setXAxis(geometry.midTangent);
  grip->setYAxis(geometry.midNormal);
  grips.push_back(std::move(grip));
}

void addLengthen(QorGripFactory* factory, KyDbEntity* entity,
                 const QorWallPickGripGeometry& geometry, const KyGeVector3d& viewDirection,
                 QorGripPointArray2& grips)
{
  for (int end = 0; end < 2; ++end) {
    auto grip = std::make_shared<QorGripWallLengthen>(factory, entity, end);
    // The opposite lengthen point, not the opposite end of the baseline: the ray and the length
    // shown both start from it.
    const KyGePoint3d& other = end == 0 ? geometry.lengthenEnd : geometry.lengthenStart;
    if (end == 0)
      place(*grip, geometry.lengthenStart, -geometry.startTangent, -geometry.startNormal);
    else
      place(*grip, geometry.lengthenEnd, geometry.endTangent, geometry.endNormal);
    grip->setDirection(grip->xAxis());
    // A ray from the far point through this end lets the wall grow or shrink but not turn. For a
    // wall from (0,0) to (4000,0), the start grip has X (-1,0) and runs on a ray from (4000,0) to
    // the left, so it can't be pulled past the other end. The axes must already be set.
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), other,
                                                                    grip->xAxis(), crossOf(*grip)));
    // Unlike the end grips of a straight wall, these need no constraint switch: length is the one
    // thing the ray leaves open, and both setters act on it.
    grip->addDimensions(
        lengthFrom(*grip, std::make_shared<QorGripDimSetValueWallLengthenNew>(grip.get()),
                   std::make_shared<QorGripDimSetValueWallLengthenDelta>(grip.get()), other,
                   geometry, viewDirection));
    grip->addDimensions(widthAtEnd(*grip, geometry, end, viewDirection));
    grips.push_back(std::move(grip));
  }
}

void addThirdPoint(QorGripFactory* factory, KyDbEntity* entity,
                   const QorWallPickGripGeometry& geometry, const KyGeVector3d& viewDirection,
                   QorGripPointArray2& grips)
{
  auto grip = std::make_shared<QorGripWallCurve3rdPoint>(factory, entity);
  grip->setGripPoint(geometry.midPoint);
  // Starts from the normal, so the tangent is negated to keep the frame's turning sense: n x (-t)
  // equals t x n, the same side as at the wall's ends.
  grip->setXAxis(geometry.midNormal);
  grip->setYAxis(-geometry.midTangent);
  grip->addDimensions(arcAngle(*grip, geometry, viewDirection));
  // The radius is measured to the wall's start, not to this grip's own point, and its line is laid
  // beyond the start.
  grip->addDimensions(
      radiusTo(*grip, geometry, geometry.startPoint, -geometry.startTangent, viewDirection));
  grips.push_back(std::move(grip));
}

void addRadius(QorGripFactory* factory, KyDbEntity* entity, const QorWallPickGripGeometry& geometry,
               const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  // Passes the vector from the centre to the grip, which holds both the present radius and the
  // direction it is measured in.
  auto grip = std::make_shared<QorGripWallCurveRadius>(factory, entity,
                                                       geometry.curveRadiusPoint - geometry.centre);
  grip->setGripPoint(geometry.curveRadiusPoint);
  // X points away from the centre, whichever way the arc turns.
  const double outwards = geometry.locationAtEnd ? 1.0 : -1.0;
  // Both axes take the same sign, so the normal that crossOf returns is the same for either turn
  // of the arc: (-n) x (-t) equals n x t. Changing the sign of one axis alone would flip the
  // plane.
  grip->setXAxis(geometry.midNormal * outwards);
  grip->setYAxis(geometry.midTangent * outwards);
  grip->setDirection(grip->xAxis());
  // The ray starts at the centre and runs through the grip, so a drag changes the radius and not
  // the direction. It reads the axes set just above.
  grip->setConstraint(std::make_shared<QorGripConstrainToRadialRay>(grip.get(), geometry.centre,
                                                                    grip->xAxis(), crossOf(*grip)));
  // The total is the radius itself, measured from the centre. An arc of 3000 dragged outwards to
  // 3200 shows 3000, 3200 and a change of 200; dragged inwards the change is negative, since X
  // points outwards.
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueWallCurveRadiusNew>(grip.get()),
      std::make_shared<QorGripDimSetValueWallCurveRadiusDelta>(grip.get()), geometry.centre,
      -geometry.midTangent, geometry.zAxis, viewDirection, 0.0, false);
  dimensions->setPositiveDirection(grip->xAxis());
  grip->addDimensions(std::move(dimensions));
  grips.push_back(std::move(grip));
}

void addAngles(QorGripFactory* factory, KyDbEntity* entity, const QorWallPickGripGeometry& geometry,
               const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  // The same choice of the outer face as in arcAngle, worked out once for both ends.
  const double offset =
      std::abs(geometry.locationAtEnd ? geometry.face1Offset : geometry.face2Offset);
  for (int end = 0; end < 2; ++end) {
    auto grip = std::make_shared<QorGripWallCurveAngle>(factory, entity, end);
    if (end == 0)
      place(*grip, geometry.curveAngleStart, -geometry.startTangent, -geometry.startNormal);
    else
      place(*grip, geometry.curveAngleEnd, geometry.endTangent, geometry.endNormal);
    grip->setDirection(grip->xAxis());
    // A circle about the centre keeps the radius, so dragging changes just how far the arc sweeps.
    // An arc wall's end grip is left free in the plane instead.
    grip->setConstraint(
        std::make_shared<QorGripConstrainToCircle>(grip.get(), geometry.centre, crossOf(*grip)));
    // Measured from the opposite angle grip over the middle of the arc. With the ends at 0 and 90
    // degrees, a middle at 45 means a sweep of 90; without that point it could as well be 270.
    grip->addDimensions(std::make_unique<QorGripDimensionsAngleDelta>(
        grip.get(), std::make_shared<QorGripDimSetValueWallCurveAngleNew>(grip.get()),
        std::make_shared<QorGripDimSetValueWallCurveAngleDelta>(grip.get()),
        end == 0 ? geometry.curveAngleEnd : geometry.curveAngleStart, geometry.midPoint,
        geometry.centre, geometry.zAxis, viewDirection, offset, false));
    grip->addDimensions(widthAtEnd(*grip, geometry, end, viewDirection));
    grips.push_back(std::move(grip));
  }
}
/// The live dimension of a width grip: the thickness before, after and the
/// change, from the face that stays.
std::unique_ptr<QorGripDimensions> thicknessFrom(QorGripWallWidth& grip,
                                                 const KyGePoint3d& opposite,
                                                 const QorWallGripGeometry& geometry,
                                                 const KyGeVector3d& viewDirection)
{
  // Measured from the opposite face, with the grip's X axis as positive, so a thicker wall gives a
  // positive change on either side. A grip 200 from the opposite face, dragged to 250, shows 200,
  // 250 and 50.
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      &grip, std::make_shared<QorGripDimSetValueWallAlternateWidthNew>(&grip),
      std::make_shared<QorGripDimSetValueWallAlternateWidthDelta>(&grip), opposite,
      -geometry.midTangent, geometry.zAxis, viewDirection, 0.0, false);
  dimensions->setPositiveDirection(grip.xAxis());
  return dimensions;
}

/// Mode 0 changes the width about the baseline and shows the thickness
/// across the middle; mode 1 keeps the opposite face.
void addWidthModes(QorGripWallWidth& grip, const QorWallPickGripGeometry& geometry,
                   const KyGePoint3d& opposite, const KyGeVector3d& viewDirection)
{
  auto modes = std::make_unique<QorGripEditModeSwitch>(&grip);
  // The reference is taken before the switch is moved into the grip. The move passes on the
  // pointer and leaves the object where it is, so sw stays good for adding modes, while modes
  // itself is empty.
  QorGripEditModeSwitch& sw = *modes;
  grip.setEditModeSwitch(std::move(modes));
  // Builds one mode and appends it to the switch. The start of the ray is what tells the modes
  // apart, and each call makes its own constraint for it. Modes are numbered by the order of the
  // calls, so swapping the two calls below would swap mode 0 and mode 1.
  auto mode = [&](const KyGePoint3d& from, std::vector<std::unique_ptr<QorGripDimensions>> sets,
                  unsigned text, unsigned prompt) {
    auto data = std::make_unique<QorGripEditModeData>();
    // Shares the plane that place built for the grip, so addWidth has to place the grip before it
    // calls addWidthModes.
    data->setWorkingPlane(grip.workingPlane());
    data->setConstraint(
        std::make_shared<QorGripConstrainToLineRay>(&grip, from, grip.xAxis(), crossOf(grip)));
    // release() gives up the unique pointer's hold, so the mode data must take the set over; the
    // vector is left with empty pointers to destroy.
    for (auto& set : sets)
      data->addDimensionSet(set.release());
    data->setModeText(qorEdifexText(text));
    data->setPromptText(qorEdifexText(prompt));
    sw.addMode(std::move(data));
  };
  // Two sets lie over the same pair of face points: the first is read-only and shows the width as
  // it is, the second has the setter that takes a new width.
  std::vector<std::unique_ptr<QorGripDimensions>> byBaseline;
  byBaseline.push_back(std::make_unique<QorGripDimensionsLength>(
      &grip, nullptr, geometry.widthPoint1, geometry.widthPoint2, -geometry.midTangent,
      geometry.zAxis, viewDirection, 0.0, kReadOnly, 0u));
  byBaseline.push_back(std::make_unique<QorGripDimensionsLength>(
      &grip, std::make_shared<QorGripDimSetValueWallWidthNew>(&grip), geometry.widthPoint1,
      geometry.widthPoint2, -geometry.midTangent, geometry.zAxis, viewDirection, 0.0, 1u, 3u));
  // The ray starts at the middle of the baseline. The sets are moved in, so byBaseline holds
  // nothing to reuse after this.
  mode(geometry.midPoint, std::move(byBaseline), 6642, 3716);
  std::vector<std::unique_ptr<QorGripDimensions>> keepingFace;
  keepingFace.push_back(thicknessFrom(grip, opposite, geometry, viewDirection));
  mode(opposite, std::move(keepingFace), 6641, 3715);
}

/// A grip on each face at the middle of the wall, when the style has one
/// component whose width is the wall's.
void addWidth(QorGripFactory* factory, KyDbEntity* entity, const QorWallPickGripGeometry& geometry,
              const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!geometry.singleWidthComponent)
    return;
  for (int side = 0; side < 2; ++side) {
    // Justification 2 leaves side 0 without modes and justification 0 leaves side 1 without them;
    // the other side then still has both. With justification 1 or 3 both grips have modes.
    const bool hasModes = geometry.justification != (side == 0 ? 2 : 0);
    auto grip = std::make_shared<QorGripWallWidth>(
        factory, entity, side, geometry.justification, geometry.midNormal,
        geometry.locationAtEnd != 0, geometry.componentEdgeA, geometry.componentEdgeB, hasModes);
    const KyGePoint3d& opposite = side == 0 ? geometry.widthPoint2 : geometry.widthPoint1;
    // Mirrors both axes for side 1, so X points out of the wall on either face while the plane's
    // normal stays the same.
    const double across = side == 0 ? 1.0 : -1.0;
    place(*grip, side == 0 ? geometry.widthPoint1 : geometry.widthPoint2,
          geometry.midNormal * across, -geometry.midTangent * across);
    grip->setDirection(grip->xAxis());
    // With modes, the constraint and the dimensions belong to the single modes, so the grip is
    // given none of its own here. Without them they are set straight on the grip.
    if (hasModes) {
      addWidthModes(*grip, geometry, opposite, viewDirection);
    } else {
      // The ray starts at the middle of the baseline, while the dimension below measures from the
      // opposite face: the limit of the drag and the figure shown have different origins.
      grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(
          grip.get(), geometry.midPoint, grip->xAxis(), crossOf(*grip)));
      grip->setDimensions(thicknessFrom(*grip, opposite, geometry, viewDirection));
    }
    grips.push_back(std::move(grip));
  }
}

/// The live dimension of a line end grip: the height from its reference
/// point as it was, as it is and the change; a grip on its reference point
/// shows the one-point form, taking a new height only.
template <class NewSetter, class DeltaSetter>
std::unique_ptr<QorGripDimensions>
heightFrom(QorGrip& grip, const KyGePoint3d& reference, const KyGeVector3d& outwards,
           const KyGeVector3d& planeNormal, const KyGeVector3d& viewDirection,
           const KyGeVector3d& positive)
{
  // Made before the branch because both forms take it. The change setter is made in the first form
  // alone, as the one-point form has no place for it.
  auto newHeight = std::make_shared<NewSetter>(&grip);
  // Points within the tolerance count as the same. A grip at height 3000 over its reference gets
  // the form with old, new and change; a grip at height 0 has no line between two points to
  // dimension and falls through to the one-point form.
  if (grip.gripPoint().distanceTo(reference) > KyGeContext::gTol.equalPoint()) {
    auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
        &grip, std::move(newHeight), std::make_shared<DeltaSetter>(&grip), reference, outwards,
        planeNormal, viewDirection, 0.0, false);
    dimensions->setPositiveDirection(positive);
    return dimensions;
  }
  auto dimensions = std::make_unique<QorGripDimensionsLength>(
      &grip, std::move(newHeight), reference, outwards, planeNormal, viewDirection, 0.0, 0u, 3u);
  // The positive direction is set in this form as well, so a height typed at zero has a side to go
  // to.
  dimensions->setPositiveDirection(positive);
  return dimensions;
}

/// The grips at the ends of the roof line, dragged along the wall's normal
/// from the wall's ends.
void addRoofLineEnds(QorGripFactory* factory, KyDbEntity* entity,
                     const QorWallPickGripGeometry& geometry, const KyGeVector3d& viewDirection,
                     QorGripPointArray2& grips)
{
  for (int index = 0; index < 2; ++index) {
    auto grip = std::make_shared<QorGripWallRoofLine>(factory, entity, index);
    const bool atStart = index == 0;
    const KyGeVector3d along = atStart ? geometry.startTangent : geometry.endTangent;
    // X points up along the wall's normal and Y runs along the wall, so the working plane stands
    // upright in the wall rather than lying in its base plane.
    place(*grip, atStart ? geometry.roofStart : geometry.roofEnd, geometry.zAxis, -along);
    grip->setDirection(geometry.zAxis);
    // The ray rises from the end of the baseline, so the roof line's end can't be dragged below
    // it. The height shown is measured from the roof line's own reference point, which is a
    // separate value and need not be the ray's start.
    grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(
        grip.get(), atStart ? geometry.startPoint : geometry.endPoint, geometry.zAxis,
        crossOf(*grip)));
    // The start's tangent is negated to lay the dimension beyond the wall, and the plane passed
    // for it is the upright one, not the base plane used by the length dimensions.
    grip->setDimensions(
        heightFrom<QorGripDimSetValueWallRoofLineNew, QorGripDimSetValueWallRoofLineDelta>(
            *grip, atStart ? geometry.roofStartReference : geometry.roofEndReference,
            atStart ? -along : along, atStart ? -geometry.startNormal : -geometry.endNormal,
            viewDirection, grip->xAxis()));
    grips.push_back(std::move(grip));
  }
}

/// The grips at the ends of the floor line, free along the wall's normal.
void addFloorLineEnds(QorGripFactory* factory, KyDbEntity* entity,
                      const QorWallPickGripGeometry& geometry, const KyGeVector3d& viewDirection,
                      QorGripPointArray2& grips)
{
  for (int index = 0; index < 2; ++index) {
    auto grip = std::make_shared<QorGripWallFloorLine>(factory, entity, index);
    const bool atStart = index == 0;
    const KyGeVector3d along = atStart ? geometry.startTangent : geometry.endTangent;
    place(*grip, atStart ? geometry.floorStart : geometry.floorEnd, -geometry.zAxis, along);
    const double height = atStart ? geometry.floorStartHeight : geometry.floorEndHeight;
    // The direction follows the side on which the floor line now lies: a height of 300 points up,
    // -300 points down, and exactly 0 points down too.
    grip->setDirection(height > 0.0 ? geometry.zAxis : -geometry.zAxis);
    // A full line instead of the roof line's ray, because a floor line's end may pass from below
    // the base to above it and back.
    grip->setConstraint(
        std::make_shared<QorGripConstrainToLine>(grip.get(), grip->xAxis(), crossOf(*grip)));
    // Passes the wall's normal as the positive direction, not the grip's X axis as the roof line
    // does. X points down here, so using it would count raising the floor line as a negative
    // change.
    grip->setDimensions(
        heightFrom<QorGripDimSetValueWallFloorLineNew, QorGripDimSetValueWallFloorLineDelta>(
            *grip, atStart ? geometry.floorStartReference : geometry.floorEndReference,
            atStart ? -along : along, atStart ? -geometry.startNormal : -geometry.endNormal,
            viewDirection, geometry.zAxis));
    grips.push_back(std::move(grip));
  }
}

/// A grip on each end's cleanup circle, dragged along its radius.
void addCleanupRadius(QorGripFactory* factory, KyDbEntity* entity,
                      const QorWallPickGripGeometry& geometry, const KyGeVector3d& viewDirection,
                      QorGripPointArray2& grips)
{
  for (int end = 0; end < 2; ++end) {
    auto grip = std::make_shared<QorGripWallCleanupRadius>(
        factory, entity, end, geometry.cleanupRadius[end], geometry.cleanupState[end]);
    // A copy, since rotateBy turns the vector in place. A quarter turn about the wall's normal
    // takes (1,0) to (0,1), which gives the grip's Y axis and also the side on which the dimension
    // line is laid.
    KyGeVector3d y = geometry.cleanupDirection[end];
    y.rotateBy(3.14159265358979323846 / 2.0, geometry.zAxis);
    grip->setGripPoint(geometry.cleanupPoint[end]);
    grip->setXAxis(geometry.cleanupDirection[end]);
    grip->setYAxis(y);
    grip->setDirection(grip->xAxis());
    // The ray starts at the centre of the circle, the same point the dimension measures from, so
    // the distance dragged and the radius shown agree.
    grip->setConstraint(std::make_shared<QorGripConstrainToRadialRay>(
        grip.get(), geometry.cleanupOrigin[end], grip->xAxis(), crossOf(*grip)));
    auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
        grip.get(), std::make_shared<QorGripDimSetValueWallCleanupRadiusNew>(grip.get()),
        std::make_shared<QorGripDimSetValueWallCleanupRadiusDelta>(grip.get()),
        geometry.cleanupOrigin[end], y, geometry.zAxis, viewDirection, 0.0, false);
    dimensions->setPositiveDirection(grip->xAxis());
    grip->setDimensions(std::move(dimensions));
    grips.push_back(std::move(grip));
  }
}

void addReverse(QorGripFactory* factory, KyDbEntity* entity,
                const QorWallPickGripGeometry& geometry, QorGripPointArray2& grips)
{
  // The negated sum of the signed face offsets. Faces at 100 and -100 cancel to 0; faces at 150
  // and -50 give -100, so the value tells how far and to which side the wall lies off its
  // baseline.
  auto grip = std::make_shared<QorGripWallReverse>(factory, entity,
                                                   -(geometry.face1Offset + geometry.face2Offset));
  grip->setGripPoint(geometry.reversePoint);
  grip->setXAxis(geometry.midTangent);
  grip->setYAxis(geometry.midNormal);
  grip->setDirection(geometry.midNormal);
  grips.push_back(std::move(grip));
}

/// The middle of a wall's baseline; false for a wall that can't be opened.
bool baselineMiddleOf(KyDbObjectId id, KyGePoint3d& middle)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  // The guard is tested before the wall is used. A wall that opens but yields no midpoint also
  // gives false, and middle is then not to be relied on.
  return wall && qorWallBaselineMidpoint(*wall, middle) == Kymo::eOk;
}

/// One grip for each wall merged into this one, on a bow from that wall's
/// middle to this one's.
void addMergeRemove(QorGripFactory* factory, KyDbEntity* entity,
                    const QorWallPickGripGeometry& geometry, QorGripPointArray2& grips)
{
  // The cast is used without a test because createGrips has already turned away entities that are
  // not walls. Keep that check ahead of any call to this function.
  const auto& merges = QorDbWall::cast(entity)->mergeRecords();
  KyGePoint3d own;
  qorWallBaselineMidpoint(*QorDbWall::cast(entity), own);
  for (int i = 0; i < merges.count(); ++i) {
    KyGePoint3d other;
    // A merged wall that can't supply its middle gets no grip, and the others go on. The grip
    // keeps the index of its record, not its place among the grips: if record 1 of three is
    // skipped, the grips carry 0 and 2.
    if (!baselineMiddleOf(merges.at(i)->wallId, other))
      continue;
    auto grip = std::make_shared<QorGripWallMergeRemove>(factory, entity, i);
    grip->setGripPoint(qorWallMergeBend(other, own));
    // World axes, since the grip sits off the wall on the bow between two walls; just its
    // direction is taken from this wall.
    grip->setXAxis(KyGeVector3d::kXAxis);
    grip->setYAxis(KyGeVector3d::kYAxis);
    grip->setDirection(geometry.midNormal);
    grips.push_back(std::move(grip));
  }
}

/// The top of the wall over its middle, dragged along the wall's normal.
void addBaseHeight(QorGripFactory* factory, KyDbEntity* entity,
                   const QorWallPickGripGeometry& geometry, const KyGeVector3d& viewDirection,
                   QorGripPointArray2& grips)
{
  auto grip = std::make_shared<QorGripWallBaseHeight>(factory, entity);
  place(*grip, geometry.baseHeightPoint, geometry.zAxis, -geometry.midTangent);
  // The ray starts at the middle of the baseline, so the height can be brought down to the base
  // but not below it.
  grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), geometry.midPoint,
                                                                  grip->xAxis(), crossOf(*grip)));
  // Height is measured from the same point as the ray. A wall of 3000 dragged down to 2700 shows
  // 3000, 2700 and a change of -300. The plane's normal is the wall's sideways one, as the
  // dimension stands upright.
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueWallBaseHeightNew>(grip.get()),
      std::make_shared<QorGripDimSetValueWallBaseHeightDelta>(grip.get()), geometry.midPoint,
      -geometry.midTangent, -geometry.midNormal, viewDirection, 0.0, false);
  dimensions->setPositiveDirection(grip->xAxis());
  grip->setDimensions(std::move(dimensions));
  grips.push_back(std::move(grip));
}
} // namespace

// ---- the shared factory ----

QorGripFactoryWall::QorGripFactoryWall()
    : QorGripFactory(qorEdifexAppName(), QorDbWall::desc(), false)
{
}

Kymo::ErrorStatus QorGripFactoryWall::createGrips(KyDbEntity* entity, double gripExtent,
                                                  const KyGeVector3d& viewDirection,
                                                  QorGripPointArray2& grips)
{
  QorWallGripGeometry geometry;
  // Set before setUp so that the spacing is there when the points are worked out. An extent of 5
  // gives a spacing of 10. If setUp fails, its status is returned and no grip has been added.
  geometry.gripSpacing = 2.0 * gripExtent;
  if (auto es = geometry.setUp(entity); es != Kymo::eOk)
    return es;
  createEndGrips(entity, viewDirection, grips, geometry);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryWall::getGripPoints(KyDbEntity* entity, double gripExtent,
                                                    const KyGeVector3d& viewDirection,
                                                    QorGripPointArray2& grips)
{
  // The qualified name bypasses the override: even on a derived factory this runs the base
  // version, so the caller gets start and end grips without the extra grips of the mode.
  return QorGripFactoryWall::createGrips(entity, gripExtent, viewDirection, grips);
}

// Takes the basic geometry by reference, so the mode factories can pass their own richer geometry
// after its setUp has succeeded. They call this before adding their grips, which puts the end
// grips first in the array.
void QorGripFactoryWall::createEndGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                        QorGripPointArray2& grips,
                                        const QorWallGripGeometry& geometry)
{
  if (!isGripEnabled(QorGripWallStartandEnd::desc()))
    return;
  for (int end = 0; end < 2; ++end) {
    auto grip = std::make_shared<QorGripWallStartandEnd>(this, entity, end);
    if (end == 0)
      place(*grip, geometry.startPoint, -geometry.startTangent, -geometry.startNormal);
    else
      place(*grip, geometry.endPoint, geometry.endTangent, geometry.endNormal);
    // The grip is placed by now, as both functions read its point and the straight one also its X
    // axis. Any kind other than straight is handled as an arc.
    if (geometry.segmentKind == QorDbWall::kStraight)
      equipStraightEnd(*grip, geometry, viewDirection);
    else
      equipArcEnd(*grip, geometry, viewDirection);
    grips.push_back(std::move(grip));
  }
}

Kymo::ErrorStatus QorGripFactoryWall::moveGripPointsAtIndices(KyDbEntity* entity,
                                                              const QorGripPointArray2& storedGrips,
                                                              const std::vector<int>& indices,
                                                              const KyGeVector3d& offset)
{
  // Counts the selected indices that lead to a start or end grip. An index outside the stored
  // grips is skipped before the array is read, and grips of other classes don't count.
  const auto ends = std::ranges::count_if(indices, [&](int index) {
    return index >= 0 && index < int(storedGrips.size()) &&
           QorGripWallStartandEnd::cast(storedGrips[std::size_t(index)].get());
  });
  // With both ends selected the wall is shifted as a whole, which keeps its length and shape;
  // moving the ends one after the other would change both in between. Other grips selected along
  // with them need no step of their own. One end, or none, goes to the general handling.
  if (ends != 2)
    return QorGripFactory::moveGripPointsAtIndices(entity, storedGrips, indices, offset);
  QorDbWall* wall = QorDbWall::cast(entity);
  return wall ? wall->moveBy(offset) : Kymo::eInvalidInput;
}

void QorGripFactoryWall::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // The mode factories call this first and append their classes, so the end grip's class heads
  // their lists too.
  classes.push_back(QorGripWallStartandEnd::desc());
}

// ---- the three modes ----

QorGripFactoryWallPick::QorGripFactoryWallPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactoryWallPick::createGrips(KyDbEntity* entity, double gripExtent,
                                                      const KyGeVector3d& viewDirection,
                                                      QorGripPointArray2& grips)
{
  // Checked ahead of the geometry, because addMergeRemove casts the entity again and uses the
  // result without a test.
  if (!QorDbWall::cast(entity))
    return Kymo::eWrongObjectType;
  QorWallPickGripGeometry geometry;
  geometry.gripSpacing = 2.0 * gripExtent;
  if (auto es = geometry.setUp(entity); es != Kymo::eOk)
    return es;
  createEndGrips(entity, viewDirection, grips, geometry);
  if (isGripEnabled(QorGripWallLocation::desc()))
    addLocation(this, entity, geometry, grips);
  // A straight wall gets the lengthen grips, an arc the third point, radius and angle grips, so
  // the two sets never appear together. The grips after this block don't depend on the segment
  // kind.
  if (geometry.segmentKind == QorDbWall::kStraight) {
    if (isGripEnabled(QorGripWallLengthen::desc()))
      addLengthen(this, entity, geometry, viewDirection, grips);
  } else {
    if (isGripEnabled(QorGripWallCurve3rdPoint::desc()))
      addThirdPoint(this, entity, geometry, viewDirection, grips);
    if (isGripEnabled(QorGripWallCurveRadius::desc()))
      addRadius(this, entity, geometry, viewDirection, grips);
    if (isGripEnabled(QorGripWallCurveAngle::desc()))
      addAngles(this, entity, geometry, viewDirection, grips);
  }
  if (isGripEnabled(QorGripWallWidth::desc()))
    addWidth(this, entity, geometry, viewDirection, grips);
  if (isGripEnabled(QorGripWallCleanupRadius::desc()))
    addCleanupRadius(this, entity, geometry, viewDirection, grips);
  if (isGripEnabled(QorGripWallReverse::desc()))
    addReverse(this, entity, geometry, grips);
  if (isGripEnabled(QorGripWallMergeRemove::desc()))
    addMergeRemove(this, entity, geometry, grips);
  if (isGripEnabled(QorGripWallBaseHeight::desc()))
    addBaseHeight(this, entity, geometry, viewDirection, grips);
  // Roof and floor line grips need two things: the geometry must ask for them and their class must
  // be enabled.
  if (geometry.showRoofLineGrips && isGripEnabled(QorGripWallRoofLine::desc()))
    addRoofLineEnds(this, entity, geometry, viewDirection, grips);
  if (geometry.showFloorLineGrips && isGripEnabled(QorGripWallFloorLine::desc()))
    addFloorLineEnds(this, entity, geometry, viewDirection, grips);
  return Kymo::eOk;
}

void QorGripFactoryWallPick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  QorGripFactoryWall::getGripClasses(classes);
  // Names the classes this mode can make, whatever the wall at hand: lengthen and curve grips are
  // both listed although one wall never shows both. A grip added to createGrips needs its class
  // here as well.
  for (const KyRxClass* cls :
       {QorGripWallLocation::desc(), QorGripWallCurve3rdPoint::desc(), QorGripWallLengthen::desc(),
        QorGripWallCurveAngle::desc(), QorGripWallCurveRadius::desc(), QorGripWallReverse::desc(),
        QorGripWallWidth::desc(), QorGripWallBaseHeight::desc(), QorGripWallRoofLine::desc(),
        QorGripWallFloorLine::desc(), QorGripWallCleanupRadius::desc(),
        QorGripWallMergeRemove::desc()})
    classes.push_back(cls);
}

QorGripFactoryWallJustification::QorGripFactoryWallJustification()
{
  setEditState(std::make_unique<QorEditStateGripJustification>());
}

namespace {
/// A mode grip at its point, across the middle of the wall.
void placeModeGrip(QorGrip& grip, const KyGePoint3d& point, const QorWallGripGeometry& geometry)
{
  // Leaves out the working plane that place would build. Both axes come from the middle of the
  // wall, so the grips of one mode are aligned with each other even when their points differ.
  grip.setGripPoint(point);
  grip.setXAxis(geometry.midTangent);
  grip.setYAxis(geometry.midNormal);
}

/// The justifications offered besides the current one, in the order shown.
std::vector<int> otherJustifications(int current)
{
  // Each case leaves out the current value and lists the other three, and the order decides the
  // order in which the grips are added: 0 gives 2, 1, 3. An unknown value gives an empty list, so
  // no potential grips are made.
  switch (current) {
  case 0:
    return {2, 1, 3};
  case 1:
    return {0, 2, 3};
  case 2:
    return {0, 1, 3};
  case 3:
    return {0, 2, 1};
  default:
    return {};
  }
}
} // namespace

Kymo::ErrorStatus QorGripFactoryWallJustification::createGrips(KyDbEntity* entity,
                                                               double gripExtent,
                                                               const KyGeVector3d& viewDirection,
                                                               QorGripPointArray2& grips)
{
  // Kept beyond the type check, since the target widths and offsets below are computed from the
  // wall itself.
  const QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  QorWallJustificationGripGeometry geometry;
  geometry.gripSpacing = 2.0 * gripExtent;
  if (auto es = geometry.setUp(entity); es != Kymo::eOk)
    return es;
  createEndGrips(entity, viewDirection, grips, geometry);
  if (isGripEnabled(QorGripWallJustification::desc())) {
    auto grip = std::make_shared<QorGripWallJustification>(this, entity, geometry.justification);
    placeModeGrip(*grip, geometry.currentPoint, geometry);
    grip->setDirection(-geometry.midTangent);
    grips.push_back(std::move(grip));
  }
  if (!isGripEnabled(QorGripWallPotentialJustification::desc()))
    return Kymo::eOk;
  // Each value is both the justification to offer and the index into positionPoint, so the lists
  // must stay within that array. With justification 1 the loop places grips at points 0, 2 and 3.
  for (int k : otherJustifications(geometry.justification)) {
    double width1 = 0.0, width2 = 0.0;
    // Fills the two widths the wall would have at justification k. They are worked out now and
    // stored in the grip together with the offset.
    qorWallJustificationTargetWidths(*wall, k, width1, width2);
    auto grip = std::make_shared<QorGripWallPotentialJustification>(
        this, entity, k, width1, width2, qorWallJustificationTargetOffset(*wall, k));
    placeModeGrip(*grip, geometry.positionPoint[k], geometry);
    grip->setDirection(-geometry.midTangent);
    grips.push_back(std::move(grip));
  }
  return Kymo::eOk;
}

void QorGripFactoryWallJustification::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // The end grips are made in this mode too, so the base list comes first.
  QorGripFactoryWall::getGripClasses(classes);
  classes.push_back(QorGripWallJustification::desc());
  classes.push_back(QorGripWallPotentialJustification::desc());
}

QorGripFactoryWallGraphlinePosition::QorGripFactoryWallGraphlinePosition()
{
  setEditState(std::make_unique<QorEditStateGripGraphLinePosition>());
}

Kymo::ErrorStatus
QorGripFactoryWallGraphlinePosition::createGrips(KyDbEntity* entity, double gripExtent,
                                                 const KyGeVector3d& viewDirection,
                                                 QorGripPointArray2& grips)
{
  if (!QorDbWall::cast(entity))
    return Kymo::eWrongObjectType;
  QorWallGraphLineGripGeometry geometry;
  geometry.gripSpacing = 2.0 * gripExtent;
  if (auto es = geometry.setUp(entity); es != Kymo::eOk)
    return es;
  // The two end grips come first here as well; the current and the other graph line position
  // follow, each under its own enabled test.
  createEndGrips(entity, viewDirection, grips, geometry);
  if (isGripEnabled(QorGripWallGraphLinePosition::desc())) {
    auto grip =
        std::make_shared<QorGripWallGraphLinePosition>(this, entity, geometry.graphLinePosition);
    placeModeGrip(*grip, geometry.currentPoint, geometry);
    grips.push_back(std::move(grip));
  }
  if (isGripEnabled(QorGripWallPotentialGraphLinePosition::desc())) {
    // Offers the position that is not in use: 0 leads to 1, and any other value leads to 0. One
    // grip is enough, as there is a single alternative.
    auto grip = std::make_shared<QorGripWallPotentialGraphLinePosition>(
        this, entity, geometry.graphLinePosition == 0 ? 1 : 0);
    placeModeGrip(*grip, geometry.otherPoint, geometry);
    grips.push_back(std::move(grip));
  }
  return Kymo::eOk;
}

void QorGripFactoryWallGraphlinePosition::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  // Keeps the end grip's class in the list before this mode's own two are added.
  QorGripFactoryWall::getGripClasses(classes);
  classes.push_back(QorGripWallGraphLinePosition::desc());
  classes.push_back(QorGripWallPotentialGraphLinePosition::desc());
}
