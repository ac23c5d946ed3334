// QorDrawShape.cpp - arrow, coordinate symbol, cylinder, defect sign and
// pyramid drawn through the stream vocabulary.
#include "QorDrawShape.h"

#include <vector>

#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorStreamKyGi.h"

// Draws small marker shapes through the stream interface. The host's world and viewport calls each
// wrap their draw object in a temporary stream and pass it to the same drawShape(), so a shape
// describes its geometry once. The shapes read their own public-style values, work out corner
// points and send lines, shells or polylines; colours and transforms pushed on the way are popped
// before they return. A null stream draws nothing.
KYRX_DEFINE_MEMBERS(QorDrawShape, KyGiDrawable, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorDrawShapeArrow, QorDrawShape, 0,
                    []() -> KyRxObject* { return new QorDrawShapeArrow; })
KYRX_DEFINE_MEMBERS(QorDrawShapeCoordinate, QorDrawShape, 0,
                    []() -> KyRxObject* { return new QorDrawShapeCoordinate; })
KYRX_DEFINE_MEMBERS(QorDrawShapeCylinder, QorDrawShape, 0,
                    []() -> KyRxObject* { return new QorDrawShapeCylinder; })
KYRX_DEFINE_MEMBERS(QorDrawShapeDefectSign, QorDrawShape, 0,
                    []() -> KyRxObject* { return new QorDrawShapeDefectSign; })
KYRX_DEFINE_MEMBERS(QorDrawShapePyramid, QorDrawShape, 0,
                    []() -> KyRxObject* { return new QorDrawShapePyramid; })
QOR_CLASS_INFO(QorDrawShape, KyGiDrawable, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDrawShapeArrow, QorDrawShape, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDrawShapeCoordinate, QorDrawShape, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDrawShapeCylinder, QorDrawShape, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDrawShapeDefectSign, QorDrawShape, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDrawShapePyramid, QorDrawShape, gQorCoreModule, -1, -1);

namespace {

// Null when there is no draw object or no context; the stream is then made with a null database.
KyDbDatabase* databaseOf(KyGiCommonDraw* draw)
{
  KyGiContext* context = draw ? draw->context() : nullptr;
  return context ? context->database() : nullptr;
}

void twoPointPolyline(QorStreamKymo& stream, const KyGePoint3d& from, const KyGePoint3d& to)
{
  const KyGePoint3d points[2] = {from, to};
  stream.polyline(2, points, nullptr, -1);
}

/// A pyramid head on one axis: four base corners at height `base`, the
/// apex a ninth higher.
void axisHead(QorStreamKymo& stream, int axis, double base)
{
  constexpr double s = 1.0 / 9.0, h = s * 0.25;
  static const double xOffsets[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
  static const double yzOffsets[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  const auto& offsets = axis == 0 ? xOffsets : yzOffsets;
  // The two coordinates across the axis: y and z for axis 0, x and z for axis 1, x and y for axis
  // 2.
  const int first = axis == 0 ? 1 : 0, second = axis == 2 ? 1 : 2;
  KyGePoint3d points[5];
  for (int i = 0; i < 4; ++i) {
    double p[3] = {0, 0, 0};
    p[axis] = base;
    p[first] = offsets[i][0];
    p[second] = offsets[i][1];
    points[i] = KyGePoint3d(p[0], p[1], p[2]);
  }
  double apex[3] = {0, 0, 0};
  apex[axis] = base + s;
  points[4] = KyGePoint3d(apex[0], apex[1], apex[2]);
  // Each face is a count followed by its corners: four triangles up to the apex at index 4, then
  // the square base, 4 * 4 + 5 = 21 numbers.
  static const std::int32_t faces[21] = {3, 0, 1, 4, 3, 1, 2, 4, 3, 2, 3,
                                         4, 3, 3, 0, 4, 4, 0, 3, 2, 1};
  stream.shell(5, points, 21, faces);
}

} // namespace

bool QorDrawShape::worldDraw(KyGiWorldDraw* worldDraw)
{
  QorStreamKyGi stream(databaseOf(worldDraw), worldDraw);
  drawShape(&stream);
  return true;
}

void QorDrawShape::viewportDraw(KyGiViewportDraw* viewportDraw)
{
  QorStreamKyGi stream(databaseOf(viewportDraw), viewportDraw);
  drawShape(&stream);
}

void QorDrawShapeArrow::drawShape(QorStreamKymo* stream)
{
  // A zero direction has no perpendicular to build the head from.
  if (!stream || direction.isZeroLength())
    return;
  stream->line3d(basePoint, basePoint + direction);
  // Both cross axes get the arrow's own length, so the head keeps its proportions at any size.
  const KyGeVector3d x = direction.perpVector().normal() * direction.length();
  const KyGeVector3d y = direction.crossProduct(x).normal() * direction.length();
  KyGeMatrix3d head;
  head.setCoordSystem(basePoint, x, y, direction);
  // Applied from right to left: the unit square is laid at the base point, shrunk about it, then
  // carried to the tip. Shrinking after the move would shorten the move as well. For an arrow of
  // length 20 the head's base is 1 wide, and the apex lies 2 beyond the shaft's end.
  head = KyGeMatrix3d::translation(direction) * KyGeMatrix3d::scaling(0.05, basePoint) * head;
  KyGePoint3d corners[4] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}};
  for (auto& corner : corners)
    corner.transformBy(head);
  const KyGePoint3d apex = basePoint + direction * 1.1;
  stream->polyline3d(corners, 4, false, kQorPointsPlain, nullptr);
  for (const auto& corner : corners)
    stream->line3d(corner, apex);
}

void QorDrawShapeCoordinate::drawShape(QorStreamKymo* stream)
{
  if (!stream)
    return;
  const KyGePoint3d origin = KyGePoint3d::kOrigin;
  const KyGePoint3d units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // While dragging, or when asked for, three coloured lines take the place of shafts and heads.
  // The end points are transformed here directly, so no model transform is pushed.
  if (simple || stream->isDragging()) {
    for (int axis = 0; axis < 3; ++axis) {
      stream->pushColorIndex(std::uint16_t(axis + 1));
      twoPointPolyline(*stream, KyGePoint3d(origin).transformBy(placement),
                       KyGePoint3d(units[axis]).transformBy(placement));
      stream->popColor();
    }
    return;
  }
  // The number of heads tells the axes apart without colour.
  constexpr double s = 1.0 / 9.0, shaft = 2.0 / 3.0;
  stream->pushModelTransform(placement);
  for (int axis = 0; axis < 3; ++axis) {
    const int heads = axis + 1;
    // The shaft gives up a ninth for each further head, so all axes end at 1: x has a shaft of 8/9
    // and one head, y 7/9 and two, z 6/9 and three.
    const double end = shaft + (3 - heads) * s;
    stream->pushColorIndex(std::uint16_t(axis + 1));
    twoPointPolyline(*stream, origin, KyGePoint3d::kOrigin + units[axis].asVector() * end);
    // The heads are stacked, each beginning at the height where the one before it has its apex.
    for (int k = 0; k < heads; ++k)
      axisHead(*stream, axis, end + k * s);
    stream->popColor();
  }
  stream->popModelTransform();
}

void QorDrawShapeCylinder::drawShape(QorStreamKymo* stream)
{
  if (!stream)
    return;
  const int n = segments < 0 ? 0 : segments;
  // Filled with the centre first. With a zero axis, no radius or no segments the circle is not
  // evaluated and the points stay there, so the shape shrinks to its axis instead of failing.
  std::vector<KyGePoint3d> p(std::size_t(n) + 1, baseCenter);
  if (!axis.isZeroLength() && radius > 0.0 && n > 0) {
    const KyGeCircArc3d circle(baseCenter, axis, radius);
    // The loop includes n, so the last point comes round to the first: 4 segments give points at
    // 0, 90, 180, 270 and 360 degrees.
    for (int i = 0; i <= n; ++i)
      p[i] = circle.evalPoint(2 * 3.141592653589793 * i / n);
  }
  const int count = n + 1;
  auto next = [count](int i) { return (i + 1) % count; };
  // The wire form draws three lines per point: the upright, the base side and the top side.
  if (!solid) {
    for (int i = 0; i < count; ++i) {
      stream->line3d(p[i], p[i] + axis);
      stream->line3d(p[i], p[next(i)]);
      stream->line3d(p[next(i)] + axis, p[i] + axis);
    }
    return;
  }
  std::vector<KyGePoint3d> vertices;
  std::vector<std::int32_t> faces;
  for (int i = 0; i < count; ++i)
    vertices.push_back(p[i]);
  for (int i = 0; i < count; ++i)
    vertices.push_back(p[i] + axis);
  // Each side gets four corners of its own behind the two rings, not shared with the end faces or
  // its neighbours. With 4 segments there are 5 points per ring, hence 10 ring vertices and 20
  // side vertices.
  for (int i = 0; i < count; ++i)
    for (const KyGePoint3d& v : {p[i], p[next(i)], p[next(i)] + axis, p[i] + axis})
      vertices.push_back(v);
  faces.push_back(count);
  for (int i = 0; i < count; ++i)
    faces.push_back(i);
  faces.push_back(count);
  for (int i = 0; i < count; ++i)
    faces.push_back(count + i);
  for (int i = 0; i < count; ++i) {
    // Index of the side's first own corner, past both rings: with 5 points per ring, side 1 begins
    // at 14.
    const int first = 2 * count + 4 * i;
    for (int value : {4, first, first + 1, first + 2, first + 3})
      faces.push_back(value);
  }
  stream->shell(std::uint32_t(vertices.size()), vertices.data(), std::uint32_t(faces.size()),
                faces.data());
}

void QorDrawShapeDefectSign::drawShape(QorStreamKymo* stream)
{
  if (!stream || radius < 0.0001)
    return;
  // k is the radius times the cosine of 45 degrees, so the bar's ends at (k, -k) and (-k, k) from
  // the centre lie on the circle. A radius of 10 gives about 7.07 for k and 1.77 for the line
  // width.
  const double k = 0.7071067811865476 * radius, w = k * 0.25;
  KyDbPolyline ring;
  // A bulge of 1 is a half circle. Two of them, from left to right and back again, make the full
  // ring.
  ring.addVertexAt(0, KyGePoint2d(center.x - radius, center.y), 1.0, w, w);
  ring.addVertexAt(1, KyGePoint2d(center.x + radius, center.y), 1.0, w, w);
  ring.addVertexAt(2, KyGePoint2d(center.x - radius, center.y), 1.0, w, w);
  stream->drawEntity(&ring, false);
  KyDbPolyline bar;
  // A bulge of 0 makes the bar straight.
  bar.addVertexAt(0, KyGePoint2d(center.x + k, center.y - k), 0.0, w, w);
  bar.addVertexAt(1, KyGePoint2d(center.x - k, center.y + k), 1.0, w, w);
  stream->drawEntity(&bar, false);
}

void QorDrawShapePyramid::drawShape(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // The base corners go round in order, so each follows its neighbour and the loops below can join
  // i with i + 1. The apex is an offset from the base centre, not a position.
  const KyGePoint3d c[5] = {baseCenter - halfAxisU + halfAxisV, baseCenter + halfAxisU + halfAxisV,
                            baseCenter + halfAxisU - halfAxisV, baseCenter - halfAxisU - halfAxisV,
                            baseCenter + apex};
  if (solid) {
    // One square and four triangles, each led by its corner count: 5 + 4 * 4 = 21 numbers.
    static const std::int32_t faces[21] = {4, 0, 1, 2, 3, 3, 0, 1, 4, 3, 1,
                                           2, 4, 3, 2, 3, 4, 3, 3, 0, 4};
    stream->shell(5, c, 21, faces);
    return;
  }
  for (int i = 0; i < 4; ++i)
    stream->line3d(c[i], c[(i + 1) % 4]);
  for (int i = 0; i < 4; ++i)
    stream->line3d(c[i], c[4]);
}
