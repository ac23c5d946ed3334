// QorStreamExtent.cpp - measuring what is drawn.
#include "QorStreamExtent.h"

#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyDbMText.h"
#include "KyDbText.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

#include <cmath>
#include <numbers>
#include <utility>

// Gathers whatever is drawn into one box, mExtents, which nothing here empties, so each further
// drawing widens it. The 3d entry points, polygonWithEdges and pointArray place their geometry by
// the model transform when one is active. The primitive overrides add theirs unchanged, so
// geometry must reach them already placed. Arcs add their ends and turning points, and uncut
// bodies add their vertices. Texts go on to the base class only while the top of the measure stack
// is true.
KYRX_DEFINE_MEMBERS(QorStreamExtent, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamExtent; })
QOR_CLASS_INFO(QorStreamExtent, QorStreamKymo, gQorCoreModule, -1, -1);

// Only this constructor turns the two layer filters off; the default one leaves them as the base
// classes set them.
QorStreamExtent::QorStreamExtent(KyDbDatabase* database) : QorStreamNoHatches(database)
{
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
}

void QorStreamExtent::drawEntity(const KyDbEntity* entity, bool pushProperties)
{
  // Returning before the base call keeps a multiline text out even while measuresText() is true.
  if (KyDbMText::cast(entity))
    return;
  if (KyDbAttribute::cast(entity) && !isAttributeVisible(entity))
    return;
  QorStreamKymo::drawEntity(entity, pushProperties);
}

void QorStreamExtent::body(const Formix::Body& body, const QorStreamColorToPropsMap* colors)
{
  // Uncut, a curved face or edge counts only through its vertices, not through any bulge between
  // them.
  if (cutsBodies())
    QorStreamKymo::body(body, colors);
  else
    addVertices(body, isTransformActive() ? modelTransform() : KyGeMatrix3d::kIdentity);
}

void QorStreamExtent::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  // Identity even while a model transform is active, unlike body(), which applies it.
  addVertices(body, KyGeMatrix3d::kIdentity);
}

void QorStreamExtent::addVertices(const Formix::Body& body, const KyGeMatrix3d& transform)
{
  const Formix::Vertex* first = body.isNull() ? nullptr : body.vertexList();
  // The vertex list may be a ring, so the walk ends on coming back to the first vertex as well as
  // on a null link. A null body or an empty list gives no first vertex, and nothing is added.
  for (const Formix::Vertex* v = first; v; v = v->next() == first ? nullptr : v->next()) {
    const Formix::Point3d& p = v->point();
    mExtents.addPoint(KyGePoint3d(p.x, p.y, p.z).transformBy(transform));
  }
}

void QorStreamExtent::addPoints(const KyGePoint3d* points, std::uint32_t count)
{
  // The pointer is tested in the loop condition, so a null array adds nothing whatever the count.
  for (std::uint32_t i = 0; points && i < count; ++i)
    mExtents.addPoint(points[i]);
}

void QorStreamExtent::addPlaced(const KyGePoint3d* points, std::uint32_t count)
{
  if (!isTransformActive()) {
    addPoints(points, count);
    return;
  }
  // Each point is copied before it is transformed, which leaves the caller's array as it was.
  for (std::uint32_t i = 0; points && i < count; ++i)
    mExtents.addPoint(KyGePoint3d(points[i]).transformBy(modelTransform()));
}

namespace {
// The two vectors that sweep an arc, centre + a cos t + b sin t for its own t.
std::pair<KyGeVector3d, KyGeVector3d> sweepOf(const KyGeCircArc3d& arc)
{
  // The cross product puts b a quarter turn ahead of a. With normal z, reference x and radius 2, a
  // is (2,0,0) and b is (0,2,0), so t = pi/2 lands 2 along y.
  return {arc.refVec() * arc.radius(), arc.normal().crossProduct(arc.refVec()) * arc.radius()};
}

std::pair<KyGeVector3d, KyGeVector3d> sweepOf(const KyGeEllipArc3d& arc)
{
  return {arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius()};
}

double along(const KyGeVector3d& v, int axis)
{
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
} // namespace

// A box needs only the sweep's ends and the points where a coordinate stops growing or shrinking.
// For a = (2,0,0), b = (0,2,0) and t from 0 to pi, x turns at 0 and pi, and y at pi/2; its other
// turn, 3pi/2, is out of range. The box is then -2 to 2 in x and 0 to 2 in y about the centre. It
// expects from <= to; otherwise just the two ends count.
void QorStreamExtent::addSweep(const KyGePoint3d& centre, const KyGeVector3d& a,
                               const KyGeVector3d& b, double from, double to)
{
  const auto at = [&](double t) { return centre + a * std::cos(t) + b * std::sin(t); };
  mExtents.addPoint(at(from));
  mExtents.addPoint(at(to));
  // Along each axis the sweep turns back where the tangent has no part along
  // it (an axis the sweep doesn't move along adds points on it, harmless).
  constexpr double kTwoPi = 2 * std::numbers::pi;
  for (int axis = 0; axis < 3; ++axis) {
    // The coordinate's slope, -a sin t + b cos t, is zero where tan t = b/a. atan2 gives the
    // maximum, and the minimum lies half a turn on.
    const double turn = std::atan2(along(b, axis), along(a, axis));
    for (double t : {turn, turn + std::numbers::pi}) {
      // Brings the angle into the turn that starts at from. fmod keeps the sign of its first
      // argument, hence the correction below: with from = 3pi/2 and t = 0, u is first 0, then 2pi,
      // which an arc running past 2pi does reach.
      double u = from + std::fmod(t - from, kTwoPi);
      if (u < from)
        u += kTwoPi;
      if (u <= to)
        mExtents.addPoint(at(u));
    }
  }
}

template <class Arc> void QorStreamExtent::addArcBox(const Arc& arc, const KyGeMatrix3d& placed)
{
  // Moved or stretched, an arc stays the sweep of the images of its own two
  // vectors (an ellipse, once stretched), so its box stays exact.
  const auto [a, b] = sweepOf(arc);
  // The angles pass unchanged because the moved vectors keep the arc's own parameter. Stretching x
  // by 3 turns a = (2,0,0) into (6,0,0) and leaves b = (0,2,0), giving the ellipse's exact box.
  addSweep(KyGePoint3d(arc.center()).transformBy(placed), KyGeVector3d(a).transformBy(placed),
           KyGeVector3d(b).transformBy(placed), arc.startAng(), arc.endAng());
}

void QorStreamExtent::polygonWithEdges(const KyGePoint3d* points, const std::uint8_t*,
                                       std::uint32_t count)
{
  addPlaced(points, count);
}

void QorStreamExtent::line3d(const KyGePoint3d& from, const KyGePoint3d& to)
{
  const KyGePoint3d ends[2] = {from, to};
  addPlaced(ends, 2);
}

void QorStreamExtent::polyline3d(const KyGePoint3d* points, std::uint32_t count, bool, int,
                                 const KyGeVector3d*)
{
  // The closed flag can be ignored, since a closing segment runs between two points already
  // counted.
  addPlaced(points, count);
}

void QorStreamExtent::pointArray(const std::vector<KyGePoint3d>& points, bool, int)
{
  // An empty vector gives a count of zero, so its data pointer is never read.
  addPlaced(points.data(), std::uint32_t(points.size()));
}

void QorStreamExtent::circArc3d(const KyGeCircArc3d& arc)
{
  addArcBox(arc, isTransformActive() ? modelTransform() : KyGeMatrix3d::kIdentity);
}

void QorStreamExtent::ellipArc3d(const KyGeEllipArc3d& arc)
{
  addArcBox(arc, isTransformActive() ? modelTransform() : KyGeMatrix3d::kIdentity);
}

void QorStreamExtent::shell3d(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t,
                              const std::int32_t*, const KyGiEdgeData*, const KyGiFaceData*,
                              const KyGiVertexData*)
{
  addPlaced(points, vertexCount);
}

void QorStreamExtent::mesh3d(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                             const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*)
{
  // The array must hold rows times columns points, as each one is read.
  addPlaced(points, rows * columns);
}

void QorStreamExtent::polygonPrimitive(const KyGePoint3d* points, const std::uint8_t*,
                                       std::uint32_t count)
{
  addPoints(points, count);
}

void QorStreamExtent::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool, int,
                                        const KyGeVector3d*)
{
  addPoints(points, count);
}

void QorStreamExtent::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                     std::uint32_t, const std::int32_t*, const KyGiEdgeData*,
                                     const KyGiFaceData*, const KyGiVertexData*)
{
  addPoints(points, vertexCount);
}

void QorStreamExtent::meshPrimitive(std::uint32_t rows, std::uint32_t columns,
                                    const KyGePoint3d* points, const KyGiEdgeData*,
                                    const KyGiFaceData*, const KyGiVertexData*)
{
  addPoints(points, rows * columns);
}

void QorStreamExtent::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  mExtents.addPoint(from);
  mExtents.addPoint(to);
}

void QorStreamExtent::circArcPrimitive(const KyGeCircArc3d& arc)
{
  addArcBox(arc, KyGeMatrix3d::kIdentity);
}

void QorStreamExtent::ellipArcPrimitive(const KyGeEllipArc3d& arc)
{
  addArcBox(arc, KyGeMatrix3d::kIdentity);
}

void QorStreamExtent::text(const KyGePoint3d& position, const KyGeVector3d& normal,
                           const KyGeVector3d& direction, const char* message, std::int32_t length,
                           bool raw, const KyGiTextStyle& style)
{
  // While texts are not measured, one drawn through here adds nothing, not even its position;
  // textPrimitive differs in that.
  if (measuresText())
    QorStreamKymo::text(position, normal, direction, message, length, raw, style);
}

void QorStreamExtent::textWithHeight(const KyGePoint3d& position, const KyGeVector3d& normal,
                                     const KyGeVector3d& direction, double height, double width,
                                     double oblique, const char* message)
{
  if (measuresText())
    QorStreamKymo::textWithHeight(position, normal, direction, height, width, oblique, message);
}

void QorStreamExtent::text3d(const KyGePoint3d& position, const KyGeVector3d& normal,
                             const KyGeVector3d& direction, const char* message,
                             std::int32_t length, bool raw, const KyGiTextStyle& style)
{
  if (measuresText())
    QorStreamKymo::text3d(position, normal, direction, message, length, raw, style);
}

void QorStreamExtent::textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                                    const KyGeVector3d& direction, const char* message,
                                    std::int32_t length, bool raw, const KyGiTextStyle& style)
{
  // The test is repeated here because a text can reach the primitive without passing the entry
  // points above.
  if (measuresText())
    QorStreamKymo::textPrimitive(position, normal, direction, message, length, raw, style);
  else
    mExtents.addPoint(position);
}
