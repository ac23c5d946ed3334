// QorStairGripSetters.cpp - what each typed value of a stair grip changes.
#include "QorStairGripSetters.h"

#include <cmath>

#include "QorDbStair.h"
#include "QorStairLayoutSupport.h"

// Turns a number typed into a stair grip's live dimension into a change of the stair. A null
// entity or a value that is not finite is refused before the cast to a stair; otherwise the
// setter's apply() does the work, and its status goes both to the grip and back to the caller. The
// start-end and lengthen setters share three helpers that move the first flight's start. The
// angle, width, height, radius and rotation setters work out an offset, a difference or a new
// value themselves and pass it to the layout helpers or the width grip.
Kymo::ErrorStatus QorGripDimSetValueStair::setValue(KyDbEntity* entity, double value)
{
  const Kymo::ErrorStatus es = !entity || !std::isfinite(value)
                                   ? Kymo::eInvalidInput
                                   : apply(*static_cast<QorDbStair*>(entity), value);
  // Only a value typed into a shown dimension is followed by the host's move.
  if (auto* typed = dynamic_cast<QorGripStairTyped*>(grip()); typed && editDimension())
    typed->markTypedValue(es);
  return es;
}

namespace {

double stairSetterTol()
{
  // The geometry context's point tolerance is the limit against which the total, width and radius
  // setters test their lengths.
  return KyGeContext::gTol.equalPoint();
}

/// The first flight's start, end and last riser (its start without one).
struct StairFirstFlight {
  KyGePoint2d start, end, lastRiser;
};

// False means component 0 is no flight and `at` was left untouched, so callers test the result
// before they read the points.
bool stairFirstFlight(const QorDbStair& stair, StairFirstFlight& at)
{
  const auto* flight = QorStairFlight::cast(stair.component(0));
  if (!flight)
    return false;
  at.start = flight->getStartPoint();
  at.end = flight->getEndPoint();
  // The start stands in for a flight without risers. Riser indexes run from 0, so the last of 8 is
  // read as number 7.
  at.lastRiser = at.start;
  if (const int c = flight->getRiserCount(); c > 0)
    flight->getRiser(c - 1, at.lastRiser, 0.0);
  return true;
}

/// The first flight's start moved `d` away from `towards`.
Kymo::ErrorStatus stairStartAwayFrom(QorDbStair& stair, const KyGePoint2d& start,
                                     const KyGePoint2d& towards, double d)
{
  // The unit vector points from `towards` to the start, so a positive `d` lengthens and a negative
  // one shortens. Coinciding points give no direction; normal() is then skipped and the start gets
  // a zero offset.
  KyGeVector2d u = start - towards;
  u = u.isZeroLength() ? KyGeVector2d() : u.normal();
  return qorMoveStairStart(stair, u * d);
}

Kymo::ErrorStatus stairTotal(QorDbStair& stair, double total)
{
  StairFirstFlight at;
  if (!QorStairShapeMultiLanding::cast(stair.shape()) || !stairFirstFlight(stair, at))
    return Kymo::eInvalidInput;
  // The start moves by the difference to the present length: on a flight of 3000, typing 3600
  // moves it 600 away from the end and typing 2400 moves it 600 towards the end.
  return stairStartAwayFrom(stair, at.start, at.end, total - at.start.distanceTo(at.end));
}

Kymo::ErrorStatus stairLandingExtension(QorDbStair& stair, double extension)
{
  StairFirstFlight at;
  if (!QorStairShapeMultiLanding::cast(stair.shape()) || !stairFirstFlight(stair, at))
    return Kymo::eInvalidInput;
  // The end stays; the start moves back by what the extension grows. A last
  // riser on the flight's end leaves the flight's own direction to go by.
  const double d = extension - at.end.distanceTo(at.lastRiser);
  KyGeVector2d u = at.end - at.lastRiser;
  if (u.isZeroLength())
    u = at.end - at.start;
  u = u.isZeroLength() ? KyGeVector2d() : u.normal();
  // The minus sign sends the start against the direction of travel. With 300 between last riser
  // and end and 500 typed, d is 200 and the start moves back 200; with 100 typed, d is -200 and it
  // moves forward.
  return qorMoveStairStart(stair, u * -d);
}

Kymo::ErrorStatus stairRiserCount(QorDbStair& stair, double value)
{
  const double tread = stair.calculator().treadDepth();
  const int n = int(std::floor(value + 0.5));
  StairFirstFlight at;
  // The first flight may not take all of the stair's risers: with 16 in the calculator, counts
  // from 1 to 15 pass.
  if (n < 1 || n >= stair.calculator().riserCount() ||
      !QorStairShapeMultiLanding::cast(stair.shape()) || !stairFirstFlight(stair, at))
    return Kymo::eInvalidInput;
  // The last riser should lie n treads from the start. With a tread of 280 and n = 5 that is 1400,
  // so a present distance of 1120 moves the start 280 away.
  return stairStartAwayFrom(stair, at.start, at.lastRiser,
                            n * tread - at.start.distanceTo(at.lastRiser));
}

/// `moved` turned by `angle` about `pivot`.
KyGePoint2d stairTurned(const KyGePoint2d& moved, const KyGePoint2d& pivot, double angle)
{
  return pivot + KyGeVector2d(moved - pivot).rotateBy(angle);
}

} // namespace

Kymo::ErrorStatus QorGripDimSetValueStairFlightStartEndTotal::apply(QorDbStair& stair, double value)
{
  // The lengthen grip's total reaches the same helper without this lower limit.
  if (value < stairSetterTol())
    return Kymo::eInvalidInput;
  return stairTotal(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairFlightStartEndLandingExtension::apply(QorDbStair& stair,
                                                                               double value)
{
  return stairLandingExtension(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairFlightStartEndRiserCount::apply(QorDbStair& stair,
                                                                         double value)
{
  return stairRiserCount(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairFlightStartEndAngle::apply(QorDbStair& stair, double value)
{
  const auto* grip = QorGripStairFlightStartEnd::cast(this->grip());
  if (std::abs(value) <= 1e-8 || !grip)
    return Kymo::eInvalidInput;
  const int i = grip->vertex();
  if (const auto* path = QorStairShapeMultiLanding::cast(stair.shape())) {
    std::vector<QorStairShapeMultiLanding::Vertex> vertices = path->vertices();
    const int n = int(vertices.size());
    // An inner vertex has two neighbours and no single pivot, so it is left alone and eOk
    // returned. Fewer than two points would leave no pivot at all.
    if (n < 2 || (i != 0 && i != n - 1))
      return Kymo::eOk;
    // Of four vertices, vertex 0 turns about 1 and vertex 3 about 2.
    const std::size_t at = std::size_t(i), pivot = i == 0 ? 1 : at - 1;
    // The helper takes a displacement, so the old place is subtracted from the turned one.
    const KyGeVector2d o =
        stairTurned(vertices[at].point, vertices[pivot].point, value) - vertices[at].point;
    return qorMoveStairPathVertex(stair, vertices, i, o);
  } else if (const auto* u = QorStairShapeU::cast(stair.shape())) {
    // `u` belongs to the stair, so a copy is turned. The end that was dragged turns about the
    // opposite end, which stays.
    auto copy = u->copy();
    auto* turned = QorStairShapeU::cast(copy.get());
    if (i == 0)
      turned->setStartPoint(stairTurned(u->startPoint(), u->endPoint(), value));
    else
      turned->setEndPoint(stairTurned(u->endPoint(), u->startPoint(), value));
    return qorGiveStairShape(stair, std::move(copy));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimSetValueStairLengthenTotal::apply(QorDbStair& stair, double value)
{
  return stairTotal(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairLengthenLandingExtension::apply(QorDbStair& stair,
                                                                         double value)
{
  return stairLandingExtension(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairLengthenRiserCount::apply(QorDbStair& stair, double value)
{
  return stairRiserCount(stair, value);
}

namespace {

/// The width grip the setter serves and the side offset it moves; 3 without
/// either, the read's status when the offset can't be read.
Kymo::ErrorStatus stairWidthOf(const QorGripDimSetValue& setter, const QorDbStair& stair,
                               QorGripStairFlightWidth*& grip, double& current)
{
  grip = QorGripStairFlightWidth::cast(setter.grip());
  const auto* flight = grip ? QorStairFlight::cast(stair.component(grip->component())) : nullptr;
  if (!flight)
    return Kymo::eInvalidInput;
  return flight->getSideOffset(grip->sideKind(), current);
}

} // namespace

Kymo::ErrorStatus QorGripDimSetValueStairFlightWidthNew::apply(QorDbStair& stair, double value)
{
  // A side offset of zero or less is refused here, whereas the delta setter below answers eOk and
  // changes nothing.
  if (value < 0.0 || std::abs(value) <= stairSetterTol())
    return Kymo::eInvalidInput;
  QorGripStairFlightWidth* grip = nullptr;
  double current = 0.0;
  if (auto es = stairWidthOf(*this, stair, grip, current); es != Kymo::eOk)
    return es;
  // changeWidth() takes a change, not a width: 650 typed over a current 500 passes 150.
  return grip->changeWidth(stair, value - current);
}

Kymo::ErrorStatus QorGripDimSetValueStairFlightWidthDelta::apply(QorDbStair& stair, double value)
{
  QorGripStairFlightWidth* grip = nullptr;
  double current = 0.0;
  if (auto es = stairWidthOf(*this, stair, grip, current); es != Kymo::eOk)
    return es;
  // With a current offset of 500, a typed -500 would leave 0 and is dropped.
  if (current + value <= 0.0 || std::abs(current + value) <= stairSetterTol())
    return Kymo::eOk;
  return grip->changeWidth(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairHeightNew::apply(QorDbStair& stair, double value)
{
  // The minimum itself is refused here, but the delta setter accepts a change that lands exactly
  // on it.
  if (!(value > stair.calculator().limits(0).minimumHeight()))
    return Kymo::eInvalidInput;
  return qorSetStairHeight(stair, value);
}

Kymo::ErrorStatus QorGripDimSetValueStairHeightDelta::apply(QorDbStair& stair, double value)
{
  const double height = stair.calculator().height() + value;
  if (height < stair.calculator().limits(0).minimumHeight())
    return Kymo::eInvalidInput;
  return qorSetStairHeight(stair, height);
}

Kymo::ErrorStatus QorGripDimSetValueStairRadiusNew::apply(QorDbStair& stair, double value)
{
  if (!QorStairShapeSpiral::cast(stair.shape()) || !(value > stairSetterTol()))
    return Kymo::eInvalidInput;
  qorSetSpiralRadius(stair, value);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimSetValueStairRadiusDelta::apply(QorDbStair& stair, double value)
{
  const auto* spiral = QorStairShapeSpiral::cast(stair.shape());
  // The test is on the resulting radius: at 1200, a change of -1200 is refused and -200 gives
  // 1000.
  if (!spiral || !(spiral->radius() + value > stairSetterTol()))
    return Kymo::eInvalidInput;
  qorSetSpiralRadius(stair, spiral->radius() + value);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimSetValueStairRotateFlightDelta::apply(QorDbStair& stair, double value)
{
  const auto* spiral = QorStairShapeSpiral::cast(stair.shape());
  if (!spiral)
    return Kymo::eWrongObjectType;
  // Turning about the centre keeps the start's distance from it, so the radius is not altered by
  // the new start.
  qorSetSpiralStart(stair, stairTurned(spiral->startPoint(), spiral->center(), value));
  return Kymo::eOk;
}
