// QorStairShape.cpp - the shapes' setters, their checks and their kinds.
#include "QorStairShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorEdifexClassDefs.h"
#include "QorGePolyline2d.h"

// Holds three kinds of stair shape (a U, a path of coded vertices and a spiral) behind one base,
// and turns each into the polyline the stair walks along. The setters test a value alone and
// against the fields it depends on, and store it only when it passes, so a refused call leaves the
// shape as it was. Because some checks compare two fields, the order of calls matters when both
// change. isValid puts the same rules to the whole shape at once, and isEqualTo goes through
// isSameShape, which compares field by field. Kinds are told apart by their kind number, both in
// make and in the casts.
KYRX_DEFINE_MEMBERS(QorStairShape, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorStairShape, KyRxObject, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStairShapeU, QorStairShape, 0,
                    []() -> KyRxObject* { return new QorStairShapeU; })
QOR_CLASS_INFO(QorStairShapeU, QorStairShape, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStairShapeMultiLanding, QorStairShape, 0,
                    []() -> KyRxObject* { return new QorStairShapeMultiLanding; })
QOR_CLASS_INFO(QorStairShapeMultiLanding, QorStairShape, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStairShapeSpiral, QorStairShape, 0,
                    []() -> KyRxObject* { return new QorStairShapeSpiral; })
QOR_CLASS_INFO(QorStairShapeSpiral, QorStairShape, gQorEdifexCoreModule, -1, -1);

namespace {

// Filed values come back bit for bit: a copy compares exactly, not within tolerance.
bool isSamePoint(const KyGePoint2d& a, const KyGePoint2d& b)
{
  return a.x == b.x && a.y == b.y;
}

bool isFinitePoint(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool isPositiveLength(double value)
{
  return std::isfinite(value) && value > 0.0;
}

bool isOrientation(int orientation)
{
  return orientation == 0 || orientation == 1;
}

// The most a spiral turns: ten full turns.
constexpr double kMostSpiralArc = 20.0 * std::numbers::pi;

// Radians, above zero and up to 20 pi (about 62.83); clonePath divides by a piece count that would
// be 0 for a zero angle.
bool isSpiralAngle(double angle)
{
  return std::isfinite(angle) && angle > 0.0 && angle <= kMostSpiralArc;
}

// Makes a throwaway Shape just to ask its kind number, then casts statically. This holds only
// while no two classes answer the same number; a null or a shape of another kind gives null.
template <class Shape, class Base> Shape* shapeOfKind(Base* shape)
{
  return shape && shape->kind() == Shape().kind() ? static_cast<Shape*>(shape) : nullptr;
}

std::unique_ptr<QorGePolyline2d> polylineThrough(const std::vector<KyGePoint2d>& points)
{
  auto path = std::make_unique<QorGePolyline2d>();
  path->addPoints(points);
  return path;
}

} // namespace

bool QorStairShape::isEqualTo(const KyRxObject* other) const
{
  const QorStairShape* shape = QorStairShape::cast(other);
  // isSameShape casts by kind again, so shapes of two different kinds compare unequal and their
  // fields are never read across kinds.
  return shape && isSameShape(*shape);
}

Kymo::ErrorStatus QorStairShape::getWidth(double& width) const
{
  width = mWidth;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShape::setWidth(double width)
{
  // Zero, negative, infinite and NaN widths are refused. The spiral has its own setWidth, since
  // its width is also bound by its radius.
  if (!isPositiveLength(width))
    return Kymo::eInvalidInput;
  mWidth = width;
  return Kymo::eOk;
}

std::unique_ptr<QorStairShape> QorStairShape::make(int kind)
{
  switch (static_cast<QorStairShapeKind>(kind)) {
  case QorStairShapeKind::kU:
    return std::make_unique<QorStairShapeU>();
  case QorStairShapeKind::kMultiLanding:
    return std::make_unique<QorStairShapeMultiLanding>();
  case QorStairShapeKind::kSpiral:
    return std::make_unique<QorStairShapeSpiral>();
  }
  // A number that matches no kind ends here as null, so callers must test the result before using
  // it.
  return nullptr;
}

QorStairShapeU* QorStairShapeU::cast(QorStairShape* shape)
{
  return shapeOfKind<QorStairShapeU>(shape);
}

const QorStairShapeU* QorStairShapeU::cast(const QorStairShape* shape)
{
  return shapeOfKind<const QorStairShapeU>(shape);
}

Kymo::ErrorStatus QorStairShapeU::setStartPoint(const KyGePoint2d& point)
{
  // Checked against the end as it is now, within tolerance. To move a U from (0,0)-(1000,0) to
  // (1000,0)-(2000,0), set the end first: setting the start first would put it on the old end and
  // be refused.
  if (!isFinitePoint(point) || point.isEqualTo(mEnd))
    return Kymo::eInvalidInput;
  mStart = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeU::setEndPoint(const KyGePoint2d& point)
{
  if (!isFinitePoint(point) || point.isEqualTo(mStart))
    return Kymo::eInvalidInput;
  mEnd = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeU::setHorizontalOrientation(int orientation)
{
  if (!isOrientation(orientation))
    return Kymo::eInvalidInput;
  mOrientation = orientation;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeU::setTurnType(int type)
{
  if (type != kHalfLanding && type != kHalfTurn)
    return Kymo::eInvalidInput;
  mTurnType = type;
  return Kymo::eOk;
}

// Three codes, while clonePath gives only two points, so the two lists can't be walked in step.
// The list also closes on an end code, which a multi-landing path may not do.
std::vector<std::int32_t> QorStairShapeU::turnCodes() const
{
  if (mTurnType == kHalfTurn)
    return {kQorStairPlain, kQorStairTurnStart, kQorStairTurnEnd};
  return {kQorStairPlain, kQorStairLandingStart, kQorStairLandingEnd};
}

std::unique_ptr<QorGePolyline2d> QorStairShapeU::clonePath() const
{
  // One straight line from start to end; the turn, the width and the orientation are not in the
  // path.
  return polylineThrough({mStart, mEnd});
}

bool QorStairShapeU::isValid() const
{
  return isPositiveLength(mWidth) && isFinitePoint(mStart) && isFinitePoint(mEnd) &&
         !mStart.isEqualTo(mEnd) && isOrientation(mOrientation) &&
         (mFlipped == 0 || mFlipped == 1) && (mTurnType == kHalfLanding || mTurnType == kHalfTurn);
}

bool QorStairShapeU::isSameShape(const QorStairShape& other) const
{
  // Doubles are compared exactly here, whereas isValid and the setters hold points apart by
  // tolerance: two shapes whose starts differ by a rounding error are not the same shape.
  const QorStairShapeU* u = cast(&other);
  return u && u->mWidth == mWidth && isSamePoint(u->mStart, mStart) && isSamePoint(u->mEnd, mEnd) &&
         u->mOrientation == mOrientation && u->mFlipped == mFlipped && u->mTurnType == mTurnType;
}

// Two plain vertices at different points are the shortest path isValidPath accepts, so a new shape
// starts out with a valid path.
QorStairShapeMultiLanding::QorStairShapeMultiLanding()
    : mVertices{{{0.0, 0.0}, kQorStairPlain}, {{4480.0, 0.0}, kQorStairPlain}}
{
}

QorStairShapeMultiLanding* QorStairShapeMultiLanding::cast(QorStairShape* shape)
{
  return shapeOfKind<QorStairShapeMultiLanding>(shape);
}

const QorStairShapeMultiLanding* QorStairShapeMultiLanding::cast(const QorStairShape* shape)
{
  return shapeOfKind<const QorStairShapeMultiLanding>(shape);
}

std::vector<KyGePoint2d> QorStairShapeMultiLanding::pathPoints() const
{
  std::vector<KyGePoint2d> points;
  points.reserve(mVertices.size());
  for (const Vertex& vertex : mVertices)
    points.push_back(vertex.point);
  return points;
}

// Every vertex becomes plain, so landings and turns coded on the old path are dropped. If setPath
// refuses the points, the old path stays with its codes.
Kymo::ErrorStatus QorStairShapeMultiLanding::setPathPoints(const std::vector<KyGePoint2d>& points)
{
  std::vector<Vertex> path;
  path.reserve(points.size());
  for (const KyGePoint2d& point : points)
    path.push_back({point, kQorStairPlain});
  return setPath(path);
}

Kymo::ErrorStatus QorStairShapeMultiLanding::setPath(const std::vector<Vertex>& vertices)
{
  // Tested before isValidPath, which refuses a long path too, so that too many vertices can be
  // told from a malformed path by the error.
  if (static_cast<int>(vertices.size()) > kMaximumVertices)
    return Kymo::eOutOfRange;
  if (!isValidPath(vertices))
    return Kymo::eInvalidInput;
  mVertices = vertices;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeMultiLanding::appendVertex(const KyGePoint2d& point,
                                                          std::int32_t turnCode)
{
  if (vertexCount() >= kMaximumVertices)
    return Kymo::eOutOfRange;
  // Works on a copy so that a refusal leaves the path untouched. The new vertex is the last one
  // and a path must end plain, so any other code is refused here; landings and turns go in through
  // setPath with the whole path.
  std::vector<Vertex> path = mVertices;
  path.push_back({point, turnCode});
  return setPath(path);
}

// Codes pair up: a start (2 or 4) is followed by its end (3 or 5) at the
// next vertex, and an end only follows its start.
bool QorStairShapeMultiLanding::isValidPath(const std::vector<Vertex>& vertices)
{
  const int count = static_cast<int>(vertices.size());
  if (count < 2 || count > kMaximumVertices)
    return false;
  for (int i = 0; i < count; ++i) {
    const Vertex& vertex = vertices[std::size_t(i)];
    // Only neighbours must differ: a path may come back to a point it passed earlier.
    if (!isFinitePoint(vertex.point) || (i > 0 && vertex.point.isEqualTo(vertices[i - 1].point)))
      return false;
    const std::int32_t code = vertex.turnCode;
    // The first vertex counts as following a plain one, so an end code there has no start to
    // close.
    const std::int32_t before = i > 0 ? vertices[i - 1].turnCode : kQorStairPlain;
    const bool opens = code == kQorStairLandingStart || code == kQorStairTurnStart;
    const bool closes = code == kQorStairLandingEnd || code == kQorStairTurnEnd;
    if (!opens && !closes && code != kQorStairPlain)
      return false;
    // The loop finds an unclosed start only at the vertex after it, so a start on the last vertex
    // has to be caught here.
    if ((i == 0 || i == count - 1) && code != kQorStairPlain)
      return false;
    const bool beforeOpens = before == kQorStairLandingStart || before == kQorStairTurnStart;
    // The first test fails both a start without an end after it and an end without a start before
    // it. The second relies on each end code being its start's plus one: 2 then 3 passes, 2 then 5
    // is refused because 5 is not 2 + 1.
    if (beforeOpens != closes || (closes && code != before + 1))
      return false;
  }
  return true;
}

std::unique_ptr<QorGePolyline2d> QorStairShapeMultiLanding::clonePath() const
{
  return polylineThrough(pathPoints());
}

bool QorStairShapeMultiLanding::isValid() const
{
  return isPositiveLength(mWidth) && isValidPath(mVertices);
}

bool QorStairShapeMultiLanding::isSameShape(const QorStairShape& other) const
{
  const QorStairShapeMultiLanding* path = cast(&other);
  // Given both ends of both ranges, std::equal also compares the lengths, so a path isn't equal to
  // a longer one that begins with it.
  return path && path->mWidth == mWidth &&
         std::equal(mVertices.begin(), mVertices.end(), path->mVertices.begin(),
                    path->mVertices.end(), [](const Vertex& a, const Vertex& b) {
                      return isSamePoint(a.point, b.point) && a.turnCode == b.turnCode;
                    });
}

QorStairShapeSpiral* QorStairShapeSpiral::cast(QorStairShape* shape)
{
  return shapeOfKind<QorStairShapeSpiral>(shape);
}

const QorStairShapeSpiral* QorStairShapeSpiral::cast(const QorStairShape* shape)
{
  return shapeOfKind<const QorStairShapeSpiral>(shape);
}

Kymo::ErrorStatus QorStairShapeSpiral::setCenter(const KyGePoint2d& center)
{
  // The start gives the direction the spiral sets out in, which is lost if it falls on the center.
  if (!isFinitePoint(center) || center.isEqualTo(mStart))
    return Kymo::eInvalidInput;
  mCenter = center;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setStartPoint(const KyGePoint2d& point)
{
  if (!isFinitePoint(point) || point.isEqualTo(mCenter))
    return Kymo::eInvalidInput;
  mStart = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setRadius(double radius)
{
  // Half the width must stay below the radius, and setWidth keeps the same rule from its side.
  // From radius 1000 and width 900 to radius 400 and width 600, set the width first: 400 is
  // refused while half the width is still 450.
  if (!isPositiveLength(radius) || radius <= mWidth / 2.0)
    return Kymo::eInvalidInput;
  mRadius = radius;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setExtraRadius(double extra)
{
  if (!std::isfinite(extra) || extra < 0.0)
    return Kymo::eInvalidInput;
  mExtraRadius = extra;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setArcAngle(double angle)
{
  if (!isSpiralAngle(angle))
    return Kymo::eInvalidInput;
  mArcAngle = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setArcConstraint(int constraint)
{
  // A range check, so it depends on the constraint values running without a gap from kFreeArc to
  // kFixedTreadAngle. Only the choice is stored; the arc and tread angles stay as they are.
  if (constraint < kFreeArc || constraint > kFixedTreadAngle)
    return Kymo::eInvalidInput;
  mArcConstraint = constraint;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setTreadAngle(double angle)
{
  // A single tread must stay below one full turn, though the whole arc may take ten.
  if (!isSpiralAngle(angle) || angle >= 2.0 * std::numbers::pi)
    return Kymo::eInvalidInput;
  mTreadAngle = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setWidth(double width)
{
  if (!isPositiveLength(width) || width / 2.0 >= mRadius)
    return Kymo::eInvalidInput;
  mWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairShapeSpiral::setHorizontalOrientation(int orientation)
{
  if (!isOrientation(orientation))
    return Kymo::eInvalidInput;
  mOrientation = orientation;
  return Kymo::eOk;
}

bool QorStairShapeSpiral::isValid() const
{
  return isFinitePoint(mCenter) && isFinitePoint(mStart) && !mCenter.isEqualTo(mStart) &&
         isPositiveLength(mRadius) && isPositiveLength(mWidth) && mWidth / 2.0 < mRadius &&
         std::isfinite(mExtraRadius) && mExtraRadius >= 0.0 && isSpiralAngle(mArcAngle) &&
         isSpiralAngle(mTreadAngle) && mTreadAngle < 2.0 * std::numbers::pi &&
         mArcConstraint >= kFreeArc && mArcConstraint <= kFixedTreadAngle &&
         isOrientation(mOrientation) && (mRadiusFixed == 0 || mRadiusFixed == 1) &&
         (mFlipped == 0 || mFlipped == 1);
}

// The walking arc from the start's direction at the walking radius,
// counter-clockwise for orientation 0.
std::unique_ptr<QorGePolyline2d> QorStairShapeSpiral::clonePath() const
{
  // Only the direction of the start counts, not its distance: with the center at (0,0), the start
  // at (0,500) and a radius of 1000, the path begins at (0,1000).
  const KyGeVector2d out = mStart - mCenter;
  const double start = std::atan2(out.y, out.x);
  const bool clockwise = mOrientation != 0;
  auto path = std::make_unique<QorGePolyline2d>();
  // One arc turns less than a whole circle: a longer walk is laid in quarter turns.
  const int pieces = static_cast<int>(std::ceil(mArcAngle / (std::numbers::pi / 2.0)));
  // An arc of 400 degrees gives ceil(4.44) = 5 pieces of 80 degrees each, so the pieces are equal
  // and none passes a quarter turn.
  const double step = mArcAngle / pieces;
  for (int i = 0; i < pieces; ++i) {
    // A clockwise arc measures its angles clockwise from the X axis, so the start's angle changes
    // sign: a start at 90 degrees becomes -90 and the walk runs on towards 0. Each piece is
    // reckoned from the start rather than from the piece before, so rounding doesn't add up.
    const double from = (clockwise ? -start : start) + i * step;
    auto arc = std::make_unique<KyGeCircArc2d>(mCenter, mRadius, from, from + step,
                                               KyGeVector2d::kXAxis, clockwise);
    path->addSegment(std::make_unique<QorGeSegment2d>(std::move(arc)));
  }
  return path;
}

bool QorStairShapeSpiral::isSameShape(const QorStairShape& other) const
{
  // Fields that clonePath doesn't read, such as the extra radius and the tread angle, count as
  // well: two spirals with the same walking arc can still differ.
  const QorStairShapeSpiral* s = cast(&other);
  return s && isSamePoint(s->mCenter, mCenter) && isSamePoint(s->mStart, mStart) &&
         s->mRadius == mRadius && s->mRadiusFixed == mRadiusFixed &&
         s->mExtraRadius == mExtraRadius && s->mArcAngle == mArcAngle &&
         s->mArcConstraint == mArcConstraint && s->mTreadAngle == mTreadAngle &&
         s->mWidth == mWidth && s->mOrientation == mOrientation && s->mFlipped == mFlipped;
}
