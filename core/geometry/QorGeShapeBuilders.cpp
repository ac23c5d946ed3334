// QorGeShapeBuilders.cpp - standard shapes and rings from polylines.
#include "QorGeShapeBuilders.h"

#include <cmath>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEllipse.h"
#include "KyDbObject.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorDbAccessUtils.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeTolerance.h"
#include "QorStreamVector.h"

namespace {

using P2 = KyGePoint2d;

// Uses the library-wide point tolerance, so a size refused here would put corners so close
// together that the library counts them as one point.
bool nearZero(double size)
{
  return std::abs(size) <= KyGeContext::gTol.equalPoint();
}

/// Rotates the ring about the origin, moves it and hands it to the profile.
Kymo::ErrorStatus place(std::unique_ptr<QorGeRing> ring, double angle, const KyGeVector2d& offset,
                        QorGeProfile& profile)
{
  // The right-hand factor acts first, so the ring turns about its own origin and only then moves.
  // With a quarter turn and offset (10, 0), the point (1, 0) goes to (0, 1) and then to (10, 1);
  // the reverse order would swing the offset round as well and give (0, 11).
  KyGeMatrix3d matrix = KyGeMatrix3d::translation(KyGeVector3d(offset.x, offset.y, 0)) *
                        KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis);
  // Must come before the hand-over, since the ring pointer is given up on the next line.
  ring->transformBy(matrix);
  return profile.addRing(std::move(ring));
}

// The corner lists passed in run counter-clockwise for positive sizes and do not repeat the first
// corner; closing the outline is left to the ring.
Kymo::ErrorStatus placeCorners(const std::vector<P2>& corners, double angle,
                               const KyGeVector2d& offset, QorGeProfile& profile)
{
  return place(std::make_unique<QorGeRing>(corners), angle, offset, profile);
}

// The arc runs from s through m to e. The middle point decides which way it bends and in which
// direction it is travelled, so swapping in a point on the other side would reverse the turn.
void addArc(QorGeRing& ring, const P2& s, const P2& m, const P2& e)
{
  ring.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(s, m, e)));
}

void addLine(QorGeRing& ring, const P2& s, const P2& e)
{
  ring.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(s, e)));
}

/// The arc of radius r about the origin from angle 0 to a quarter turn.
void addQuarterArc(QorGeRing& ring, double r)
{
  ring.addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(P2(0, 0), r, 0.0, qorPi / 2)));
}

} // namespace

Kymo::ErrorStatus qorAddCircleRing(double radius, const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(radius))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  // Two half circles joined end to end: radius 5 goes from (5, 0) over (0, 5) to (-5, 0), then
  // back under through (0, -5). A circle looks the same at every angle, so none is taken and place
  // gets 0.
  addArc(*ring, {radius, 0}, {0, radius}, {-radius, 0});
  addArc(*ring, {-radius, 0}, {0, -radius}, {radius, 0});
  return place(std::move(ring), 0.0, offset, profile);
}

Kymo::ErrorStatus qorAddCircleRingInBox(double width, double height, const KyGeVector2d& offset,
                                        QorGeProfile& profile)
{
  // The smaller side is the diameter, hence the halving: a 10 by 6 box gives radius 3.
  return qorAddCircleRing(std::min(width, height) / 2, offset, profile);
}

Kymo::ErrorStatus qorAddHalfDiscRing(double radius, double angle, const KyGeVector2d& offset,
                                     QorGeProfile& profile)
{
  const double r = radius;
  if (nearZero(r))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  // The diameter is walked left to right so that the arc over the top, coming back right to left,
  // closes the ring counter-clockwise.
  addLine(*ring, {-r, 0}, {r, 0});
  addArc(*ring, {r, 0}, {0, r}, {-r, 0});
  return place(std::move(ring), angle, offset, profile);
}

Kymo::ErrorStatus qorAddHalfDiscRingInBox(double width, double height, double angle,
                                          const KyGeVector2d& offset, QorGeProfile& profile)
{
  return qorAddHalfDiscRing(std::min(width, height) / 2, angle, offset, profile);
}

Kymo::ErrorStatus qorAddQuarterDiscRing(double radius, double angle, const KyGeVector2d& offset,
                                        QorGeProfile& profile)
{
  const double r = radius;
  if (nearZero(r))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  // Out along the x axis, round the arc to the y axis, and back to the centre. Each piece starts
  // where the last one ended, so the order of these three calls matters.
  addLine(*ring, {0, 0}, {r, 0});
  addQuarterArc(*ring, r);
  addLine(*ring, {0, r}, {0, 0});
  return place(std::move(ring), angle, offset, profile);
}

Kymo::ErrorStatus qorAddQuarterDiscRingInBox(double width, double height, double angle,
                                             const KyGeVector2d& offset, QorGeProfile& profile)
{
  // Not halved, unlike the half disc: a quarter disc spans just one radius each way, so a 10 by 6
  // box gives radius 6.
  return qorAddQuarterDiscRing(std::min(width, height), angle, offset, profile);
}

Kymo::ErrorStatus qorAddHalfAnnulusRing(double outerRadius, double thickness, double angle,
                                        const KyGeVector2d& offset, QorGeProfile& profile)
{
  // q is the inner radius: outer 10 and thickness 2 give 8.
  const double r = outerRadius, q = outerRadius - thickness;
  if (nearZero(r) || nearZero(thickness))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  // One outline goes round the whole band: across the right-hand foot, over the outer arc, across
  // the left-hand foot, and back along the inner arc. The inner arc therefore runs clockwise
  // although the ring as a whole is counter-clockwise.
  addLine(*ring, {q, 0}, {r, 0});
  addArc(*ring, {r, 0}, {0, r}, {-r, 0});
  addLine(*ring, {-r, 0}, {-q, 0});
  addArc(*ring, {-q, 0}, {0, q}, {q, 0});
  return place(std::move(ring), angle, offset, profile);
}

Kymo::ErrorStatus qorAddHalfAnnulusRingInBox(double width, double height, double thickness,
                                             double angle, const KyGeVector2d& offset,
                                             QorGeProfile& profile)
{
  return qorAddHalfAnnulusRing(std::min(width, height) / 2, thickness, angle, offset, profile);
}

Kymo::ErrorStatus qorAddQuarterAnnulusRing(double outerRadius, double thickness, double angle,
                                           const KyGeVector2d& offset, QorGeProfile& profile)
{
  const double r = outerRadius, q = outerRadius - thickness;
  if (nearZero(r) || nearZero(thickness))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  addLine(*ring, {q, 0}, {r, 0});
  addQuarterArc(*ring, r);
  addLine(*ring, {0, r}, {0, q});
  // The inner arc's middle point lies at 45 degrees, where sine and cosine are equal, so one value
  // serves as both x and y. For q = 8 it is about 5.66.
  const double diagonal = q * std::cos(qorPi / 4);
  addArc(*ring, {0, q}, {diagonal, diagonal}, {q, 0});
  return place(std::move(ring), angle, offset, profile);
}

Kymo::ErrorStatus qorAddQuarterAnnulusRingInBox(double width, double height, double thickness,
                                                double angle, const KyGeVector2d& offset,
                                                QorGeProfile& profile)
{
  return qorAddQuarterAnnulusRing(std::min(width, height), thickness, angle, offset, profile);
}

Kymo::ErrorStatus qorAddSlotRing(double length, double width, double angle,
                                 const KyGeVector2d& offset, QorGeProfile& profile)
{
  const double a = length, b = width;
  // A slot as long as it is wide would be a full circle, not a slot.
  if (nearZero(a) || nearZero(b) || a < b || nearZero(a - b))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  // The straight sides stop half a width short of each end to leave room for the round caps.
  // Length 10 and width 4 give sides from x = 2 to x = 8, with caps of radius 2 reaching (10, 2)
  // and (0, 2).
  addLine(*ring, {b / 2, 0}, {a - b / 2, 0});
  addArc(*ring, {a - b / 2, 0}, {a, b / 2}, {a - b / 2, b});
  addLine(*ring, {a - b / 2, b}, {b / 2, b});
  addArc(*ring, {b / 2, b}, {0, b / 2}, {b / 2, 0});
  return place(std::move(ring), angle, offset, profile);
}

Kymo::ErrorStatus qorAddRectangleRing(double width, double height, double angle,
                                      const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(width) || nearZero(height))
    return Kymo::eInvalidInput;
  const double w = width / 2, h = height / 2;
  // Corners lie symmetrically about the origin, so the angle turns the rectangle about its centre;
  // the triangles below turn about the left end of their base instead.
  return placeCorners({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddIsoscelesTriangleRing(double base, double height, double angle,
                                              const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(base) || nearZero(height))
    return Kymo::eInvalidInput;
  return placeCorners({{0, 0}, {base, 0}, {base / 2, height}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddRightTriangleRing(double base, double height, double angle,
                                          const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(base) || nearZero(height))
    return Kymo::eInvalidInput;
  return placeCorners({{0, 0}, {base, 0}, {0, height}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddRightTriangleRingAtEnd(double base, double height, double angle,
                                               const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(base) || nearZero(height))
    return Kymo::eInvalidInput;
  return placeCorners({{0, 0}, {base, 0}, {base, height}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddPolygonRing(unsigned sides, double sideLength, double angle,
                                    const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (sides < 3 || nearZero(sideLength))
    return Kymo::eInvalidInput;
  // Distance from the centre to the middle of a side, which sets how far below the origin the
  // first side lies. Four sides of length 2 give 2 / (2 * tan 45°) = 1, so the corners are (-1,
  // -1), (1, -1), (1, 1) and (-1, 1).
  const double apothem = sideLength / (2 * std::tan(qorPi / sides));
  std::vector<P2> corners{P2(-sideLength / 2, -apothem)};
  KyGeVector2d direction(1, 0);
  // Starts at 1 because the first corner is already in the list, and adds sides - 1 more; the side
  // back to the first corner is not stepped.
  for (unsigned k = 1; k < sides; ++k) {
    corners.push_back(corners.back() + direction * sideLength);
    // Turns by the exterior angle, 90 degrees for a square. Normalizing each time keeps rounding
    // from building up in the step length when there are many sides.
    direction = direction.rotateBy(qorTwoPi / sides).normal();
  }
  return placeCorners(corners, angle, offset, profile);
}

Kymo::ErrorStatus qorAddChannelRing(double width, double height, double thickness, double angle,
                                    const KyGeVector2d& offset, QorGeProfile& profile)
{
  const double a = width, b = height, c = thickness;
  // The floor must be thinner than the height, and the two legs together narrower than the width.
  // Otherwise the inner corners would meet or pass each other: width 10 and thickness 2 put the
  // inner walls at x = 2 and x = 8, while width 4 would leave no gap.
  if (nearZero(a) || nearZero(b) || nearZero(c) || b < c || nearZero(b - c) || a < 2 * c ||
      nearZero(a - 2 * c))
    return Kymo::eInvalidInput;
  // Along the bottom, up the right leg, down its inner wall to the floor at y = c, across, and up
  // and round the left leg.
  return placeCorners({{0, 0}, {a, 0}, {a, b}, {a - c, b}, {a - c, c}, {c, c}, {c, b}, {0, b}},
                      angle, offset, profile);
}

void qorSetCurveFromPolyline(QorGeCompCurve2d& curve, const KyDbPolyline& polyline)
{
  // The curve may already hold segments, and the new ones are appended below, so the old ones have
  // to go first.
  curve.deleteAllSegments();
  std::vector<std::unique_ptr<KyGeCurve2d>> pieces;
  qorExplodePolyline2d(polyline, pieces);
  // Inserting at the current count appends, which keeps the pieces in the polyline's order; each
  // segment takes over its piece.
  for (auto& piece : pieces)
    curve.insertSegment(curve.numSegments(), std::make_unique<QorGeSegment2d>(std::move(piece)));
}

Kymo::ErrorStatus qorSetProfileFromPolyline(QorGeProfile& profile, const KyDbPolyline& polyline)
{
  // A failure here is returned before a new ring is built, so the new outline is not mixed with
  // rings that could not be deleted.
  if (auto es = profile.deleteRings(); es != Kymo::eOk)
    return es;
  auto ring = std::make_unique<QorGeRing>();
  qorSetCurveFromPolyline(*ring, polyline);
  return profile.addRing(std::move(ring));
}

std::unique_ptr<QorGeRing> qorCreateRingFromPolyline(const KyDbPolyline& polyline,
                                                     const KyGeMatrix3d& matrix, int orientation)
{
  if (!polyline.isClosed())
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  qorSetCurveFromPolyline(*ring, polyline);
  KyGeMatrix3d plane;
  polyline.getEcs(plane);
  // The segments are in the polyline's own plane coordinates, so its plane matrix acts first and
  // the caller's matrix second.
  ring->transformBy(matrix * plane);
  // Set after the transform, because a matrix that mirrors the outline, or a plane seen from
  // behind, reverses its direction of travel.
  ring->setOrientation(orientation);
  return ring;
}

namespace {

using Curves2d = std::vector<std::unique_ptr<KyGeCurve2d>>;

/// The plane through the point with the normal, as a plane-to-world matrix.
KyGeMatrix3d planeMatrix(const KyGePoint3d& point, const KyGeVector3d& normal)
{
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis;
  // The plane chooses its own x and y axes; callers supply no more than a point and a normal, so
  // they must not count on a particular x direction.
  KyGePlane(point, normal).getCoordSystem(origin, xAxis, yAxis);
  // The normal is brought to unit length so that the matrix does not scale distances along it.
  return KyGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, normal.normal());
}

/// The outline through world points taken into the plane.
void curvesThrough(const std::vector<KyGePoint3d>& points, const KyGeMatrix3d& planeToWorld,
                   Curves2d& curves)
{
  const KyGeMatrix3d toPlane = planeToWorld.inverse();
  std::vector<P2> flat;
  for (const KyGePoint3d& p : points) {
    KyGePoint3d q = p;
    q.transformBy(toPlane);
    // The height above the plane is dropped, so points off the plane are projected straight onto
    // it.
    flat.emplace_back(q.x, q.y);
  }
  const QorGeRing outline(flat);
  // The outline is local and goes away on return, so its curves are copied out for the caller to
  // own.
  for (int i = 0; i < outline.numSegments(); ++i)
    curves.push_back(outline.segmentAt(i)->copyCurve());
}

/// Samples of a curve entity at the working drawing's facet settings, as
/// for a circle of the given radius.
std::vector<KyGePoint3d> samplesOf(const KyDbCurve& curve, double size)
{
  double deviation = 0.0;
  int maxFacets = 0;
  qorGetWorkingFacetSettings(deviation, maxFacets);
  std::vector<KyGePoint3d> points;
  // The facet count is worked out as if for a circle of radius size, then applied to the curve
  // whatever its real shape.
  qorSampleDbCurve(curve, points, qorCountCircleFacets(deviation, size, maxFacets));
  return points;
}

/// The corners of the lines the entity draws as, each line's start: the
/// outline a spline shows at the drawing's own tessellation.
std::vector<KyGePoint3d> drawnCorners(const KyDbEntity& entity)
{
  QorStreamVector stream(qorWorkingDatabase());
  stream.drawEntity(&entity, false);
  std::vector<KyGePoint3d> corners;
  // Starts alone are enough because the ring built from these corners joins each to the next;
  // lines that report no start point are skipped.
  for (const auto& line : stream.lines())
    if (KyGePoint3d start; line->hasStartPoint(start))
      corners.push_back(start);
  return corners;
}

/// The entity's outline as 2d curves in its plane; false for other kinds.
bool entityOutline(const KyDbEntity& entity, Curves2d& curves, KyGeMatrix3d& planeToWorld)
{
  if (const auto* polyline = KyDbPolyline::cast(&entity)) {
    // The pieces are already in the plane that getEcs describes, so arcs stay arcs and nothing is
    // facetted.
    qorExplodePolyline2d(*polyline, curves);
    polyline->getEcs(planeToWorld);
    return true;
  }
  if (const auto* circle = KyDbCircle::cast(&entity)) {
    planeToWorld = planeMatrix(circle->center(), circle->normal());
    // Two halves rather than one full circle, since qorCreateRingFromEntity refuses an outline of
    // fewer than two segments. They are centred on (0, 0) because the plane is set up with the
    // circle's centre as its origin.
    curves.push_back(std::make_unique<KyGeCircArc2d>(P2(0, 0), circle->radius(), 0.0, qorPi));
    curves.push_back(std::make_unique<KyGeCircArc2d>(P2(0, 0), circle->radius(), qorPi, qorTwoPi));
    return true;
  }
  if (const auto* ellipse = KyDbEllipse::cast(&entity)) {
    planeToWorld = planeMatrix(ellipse->center(), ellipse->normal());
    curvesThrough(samplesOf(*ellipse, ellipse->majorAxis().length() / 2), planeToWorld, curves);
    return true;
  }
  if (const auto* spline = KyDbSpline::cast(&entity)) {
    // A spline is laid in the working database's UCS plane, not in one taken from the spline, so
    // the result depends on the UCS current at the call.
    kydbUcsMatrix(planeToWorld, qorWorkingDatabase());
    curvesThrough(drawnCorners(*spline), planeToWorld, curves);
    return true;
  }
  return false;
}

} // namespace

std::unique_ptr<QorGeRing> qorCreateRingFromEntity(KyDbObjectId id, bool inEntityPlane,
                                                   KyGeMatrix3d& matrix)
{
  Curves2d curves;
  KyGeMatrix3d planeToWorld;
  {
    // The guard's own block closes the entity as soon as its outline is read; curves and
    // planeToWorld are declared outside because the ring is built from them afterwards.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity || !entityOutline(*entity.get(), curves, planeToWorld))
      return nullptr;
  }
  auto ring = std::make_unique<QorGeRing>();
  for (auto& curve : curves)
    ring->insertSegment(ring->numSegments(), std::make_unique<QorGeSegment2d>(std::move(curve)));
  // matrix is written in the first case and read in the second. It is set before the tests below,
  // so a null result can still have changed it.
  if (inEntityPlane) {
    ring->setOrientation(0);
    matrix = planeToWorld.inverse();
  } else {
    // Here the direction of travel is left as the transform yields it; orientation is fixed just
    // for the in-plane case.
    ring->transformBy(matrix * planeToWorld);
  }
  // Checked last, on the finished ring, so it applies to each kind of entity and to both
  // placements.
  if (ring->numSegments() < 2 || ring->isSelfIntersecting())
    return nullptr;
  return ring;
}

bool qorIsArcMajor(const KyGeCircArc2d& arc)
{
  // The difference of the end angles is the sweep, in radians. From 0 to three quarters of a turn
  // is major; exactly half a turn is not, as the comparison is strict.
  return arc.endAng() - arc.startAng() > qorPi;
}
