// QorImpMassElemRound.cpp - cylinder, cone, doric column, sphere and dome:
// bodies, extents, resizing, outline and direct sections across the axis.
#include "QorImpMassElemRound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbCircle.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFaceTags.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"
#include "QorScaleInfo.h"

// Implements the shapes turned about the local Z axis. Resizing and scaling reduce a block or a
// set of factors to a radius and, where the shape has one, a height; the bodies, extents and
// outlines are then worked out from those stored distances. A section across the axis skips the
// solid: axisSection finds how far from the base the plane cuts, asks the shape's sectionRadius
// for the radius there, and circleInPlane builds the circle. The column goes its own way, with a
// solid built from faces and the generic section. Body, extents and sectionRadius must agree on
// where the base lies, or direct sections stop matching the solid.
QOR_KEYED_SHAPE(QorImpMassElemCylinder)
QOR_KEYED_SHAPE(QorImpMassElemCone)
QOR_KEYED_SHAPE(QorImpMassElemDoric)
QOR_KEYED_SHAPE(QorImpMassElemSphere)
QOR_KEYED_SHAPE(QorImpMassElemDome)

namespace {

/// Cylinder and column: height, radius; radius filed first natively.
const QorKeyedLayout<2> kAxialLayout{
    {-1, -1, 0, 1, -1}, {kQorHeightDistance, kQorRadiusDistance}, {1, 0}, {0, 1}, {0, 1}};
const QorKeyedLayout<3> kConeLayout{
    {-1, -1, 0, 1, -1},
    {kQorHeightDistance, kQorRadiusDistance, {0, "Second radius", 44, false}},
    {1, 2, 0},
    {1, 0, 2},
    {0, 1}};
// Shared by sphere and dome, as kAxialLayout is by cylinder and column, so a change to either
// layout reaches two shapes.
const QorKeyedLayout<1> kBallLayout{{-1, -1, -1, 0, -1}, {kQorRadiusDistance}, {0}, {0}, {0}};

/// A circle of radius R about the local origin, carried into the plane's own
/// coordinates through the element's placement.
std::unique_ptr<QorGeProfile> circleInPlane(double R, const KyGePlane& plane,
                                            const KyGeMatrix3d& ecs)
{
  KyGePoint3d origin;
  KyGeVector3d x, y;
  plane.getCoordSystem(origin, x, y);
  // Unit axes keep planeCs free of scale; otherwise its inverse would change the circle's radius.
  x.normalize();
  y.normalize();
  KyGeMatrix3d planeCs;
  planeCs.setCoordSystem(origin, x, y, x.crossProduct(y).normal());
  auto ring = std::make_unique<QorGeRing>();
  // Five points give two half circles that share their ends: the first runs from (R, 0) through
  // (0, R) to (-R, 0), the second back through (0, -R).
  const KyGePoint2d points[] = {{R, 0}, {0, R}, {-R, 0}, {0, -R}, {R, 0}};
  for (int half = 0; half < 2; ++half)
    ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
        points[2 * half], points[2 * half + 1], points[2 * half + 2])));
  // Goes from element to world to plane coordinates. The section's distance along the axis isn't
  // added: the plane lies across the axis, so it would only shift the circle along the plane's
  // normal.
  ring->transformBy(planeCs.inverse() * ecs);
  ring->setOrientation(0);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

/// The section across the axis segment of the given length: where the plane
/// meets it at distance b from the base, a circle of radiusAt (b). Null when
/// the plane misses the segment or the circle has no radius; the generic
/// section when the plane runs along the axis.
template <class Shape, class RadiusAt>
std::unique_ptr<QorGeProfile> axisSection(const Shape& shape, const KyGePlane& plane,
                                          double axisLength, RadiusAt radiusAt)
{
  KyGeVector3d axis = shape.normal();
  axis.normalize();
  KyGeVector3d planeNormal = plane.normal();
  planeNormal.normalize();
  if (!axis.isParallelTo(planeNormal))
    return shape.QorImpEnt::createSectionProfile(plane);
  const KyGePoint3d base = shape.location();
  const double from = plane.signedDistanceTo(base);
  const double to = plane.signedDistanceTo(base + axis * axisLength);
  const double tol = KyGeContext::gTol.equalPoint();
  // A plane within tolerance of either end still counts as a hit. The last test catches an axis of
  // no length, which would make the division below one by zero.
  if ((from > tol && to > tol) || (from < -tol && to < -tol) || std::fabs(from - to) <= tol)
    return nullptr;
  // The ratio doesn't depend on which way the plane faces. With a length of 10 and a plane 4 from
  // the base, the distances are -4 and 6, or 4 and -6 for the opposite normal, and b is 4 both
  // times. A negative length gives a positive b too, measured downwards from the base.
  const double b = std::fabs(axisLength) * from / (from - to);
  const double R = radiusAt(b);
  // Written as a negated comparison so that a NaN radius also ends here. A cone cut at its apex
  // gives null this way.
  if (!(std::fabs(R) > tol))
    return nullptr;
  return circleInPlane(std::fabs(R), plane, shape.ecs());
}

} // namespace

// A negative height moves the lower corner down instead of giving a negative size: height -10
// spans Z from -10 to 0.
template <class Key>
Kymo::ErrorStatus QorImpMassElemAxial<Key>::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const double r = radius(), h = height();
  qorSetExtentsBlock(extents, KyGePoint3d(-r, -r, std::min(h, 0.0)), 2 * r, 2 * r, std::fabs(h));
  return Kymo::eOk;
}

template <class Key>
Kymo::ErrorStatus QorImpMassElemAxial<Key>::setLocalExtents(const KyGeBoundBlock3d& extents,
                                                            int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBlockSides(extents, x, y, z); es != Kymo::eOk)
    return es;
  if (flags & 1)
    x = kQorLeftOutSide;
  if (flags & 2)
    y = kQorLeftOutSide;
  // With both sides left out, min (x, y) would have no real side to choose, so the current
  // diameter takes their place. For a block 6 by 4 by 10, flags 0 give radius 2, flag 2 gives
  // radius 3, and flags 3 keep the radius.
  if ((flags & 3) == 3)
    x = y = 2 * radius();
  if (flags & 4)
    z = height();
  if (!(std::fabs(x) > qorMinimumDistance && std::fabs(y) > qorMinimumDistance &&
        z > qorMinimumDistance))
    return Kymo::eInvalidInput;
  typename Base::Distances sizes;
  // Filling first and then overwriting index 0 serves both key sizes: the cone's second radius
  // gets the same value as its radius.
  sizes.fill(std::min(x, y) / 2); // every radius of the key
  sizes[0] = z;
  return this->resize(sizes);
}

// The sign of the X factor is dropped but that of the Z factor is kept: factors of -2 and -1 turn
// radius 3 into 6 and height 10 into -10. The steps run in order and stop at the first failure, so
// an error from a later one leaves the earlier ones applied.
template <class Key> Kymo::ErrorStatus QorImpMassElemAxial<Key>::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = this->setRadius(std::fabs(radius() * scale.scale.sx)); es != Kymo::eOk)
    return es;
  return this->setHeight(height() * scale.scale.sz);
}

template <class Key> std::unique_ptr<KyDbCurve> QorImpMassElemAxial<Key>::createCurve() const
{
  return std::make_unique<KyDbCircle>(this->location(), this->normal(), radius());
}

template <class Key>
std::unique_ptr<QorGeProfile>
QorImpMassElemAxial<Key>::createSectionProfile(const KyGePlane& plane) const
{
  return axisSection(*this, plane, height(), [this](double b) { return sectionRadius(b); });
}

// The member templates are defined in this source file, so other sources can link only against the
// keys instantiated here. A shape with another key type needs its own line.
template class QorImpMassElemAxial<QorTwoDistancesRCKey>;
template class QorImpMassElemAxial<QorThreeDistancesRCKey>;

Kymo::ErrorStatus QorImpMassElemBall::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const double r = radius();
  // The sphere starts at Z = 0, while a dome turned over by a negative radius hangs below it:
  // radius -3 spans Z from -3 to 0.
  const double z = zParts() == 2 ? 0.0 : std::min(r, 0.0);
  qorSetExtentsBlock(extents, KyGePoint3d(-r, -r, z), 2 * r, 2 * r,
                     zParts() == 2 ? 2 * r : std::fabs(r));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBall::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBlockSides(extents, x, y, z); es != Kymo::eOk)
    return es;
  if (flags & 1)
    x = kQorLeftOutSide;
  if (flags & 2)
    y = kQorLeftOutSide;
  if (flags & 4)
    z = kQorLeftOutSide;
  // Comes after the flag 4 step on purpose: Z is replaced as well, so the block's height can't
  // shrink a radius that is to stay.
  if ((flags & 3) == 3) {
    x = y = 2 * radius();
    z = zParts() * radius();
  }
  if (!(std::fabs(x) > qorMinimumDistance && std::fabs(y) > qorMinimumDistance &&
        std::fabs(z) > qorMinimumDistance))
    return Kymo::eInvalidInput;
  // A block 6 by 8 by 4 gives a sphere the radius min (3, 4, 2) = 2, but a dome min (3, 4, 4) = 3,
  // as it is only one radius high.
  return resize({std::min({std::fabs(x / 2), std::fabs(y / 2), std::fabs(z / zParts())})});
}

Kymo::ErrorStatus QorImpMassElemBall::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  return setRadius(std::fabs(radius() * scale.scale.sx));
}

std::unique_ptr<KyDbCurve> QorImpMassElemBall::createCurve() const
{
  return std::make_unique<KyDbCircle>(location(), normal(), radius());
}

std::unique_ptr<QorGeProfile> QorImpMassElemBall::createSectionProfile(const KyGePlane& plane) const
{
  // The axis is 2 r long for the sphere and r for the dome. A negative dome radius points it
  // downwards, matching the half that createBody keeps.
  return axisSection(*this, plane, zParts() * radius(),
                     [this](double b) { return sectionRadius(b); });
}

const QorImpMassElemCylinder::Layout& QorImpMassElemCylinder::layout() const
{
  return kAxialLayout;
}

const QorImpMassElemDoric::Layout& QorImpMassElemDoric::layout() const
{
  return kAxialLayout;
}

const QorImpMassElemCone::Layout& QorImpMassElemCone::layout() const
{
  return kConeLayout;
}

const QorImpMassElemSphere::Layout& QorImpMassElemSphere::layout() const
{
  return kBallLayout;
}

const QorImpMassElemDome::Layout& QorImpMassElemDome::layout() const
{
  return kBallLayout;
}

Kymo::ErrorStatus QorImpMassElemCone::setDistance(std::size_t index, double value)
{
  // The second radius is stored directly, with only a check that it is finite, and leaves the
  // radius alone.
  if (index == 2) {
    if (!std::isfinite(value))
      return Kymo::eInvalidInput;
    storeDistance(2, value);
    return Kymo::eOk;
  }
  // The base class goes first, so a refused radius leaves the second radius untouched and radius()
  // below already returns the accepted value.
  const Kymo::ErrorStatus es = QorImpMassElemAxial::setDistance(index, value);
  if (es == Kymo::eOk && index == 1 && secondRadius() != radius())
    storeDistance(2, radius());
  return es;
}

void QorImpMassElemCone::takeReadDistances(Distances& read)
{
  // Only a value within tolerance of zero is replaced. Any other second radius is kept, so the two
  // radii can differ after reading until the radius is next set.
  if (std::fabs(read[2]) <= KyGeContext::gTol.equalPoint())
    read[2] = read[1];
}

double QorImpMassElemCone::sectionRadius(double b) const
{
  const double h = std::fabs(height());
  // A straight taper to the apex: height 10 and radius 5 give 3 at b = 4. In axisSection a zero
  // height has already returned null, so it never divides here.
  return (h - b) * radius() / h;
}

double QorImpMassElemSphere::sectionRadius(double b) const
{
  const double r = radius();
  // b counts from the sphere's lowest point, so b - r is the distance from its centre: radius 5 at
  // b = 2 gives sqrt (25 - 9) = 4. The clamp is needed because a plane within tolerance of an end
  // can put b slightly outside the sphere, and the root of a negative number is NaN.
  return std::sqrt(std::max(0.0, r * r - (b - r) * (b - r)));
}

double QorImpMassElemDome::sectionRadius(double b) const
{
  const double r = radius();
  // The dome's centre lies in its base, so b is used as it is: radius 5 at b = 3 gives 4. Squaring
  // makes the sign of the radius irrelevant.
  return std::sqrt(std::max(0.0, r * r - b * b));
}

std::unique_ptr<Formix::Body> QorImpMassElemCylinder::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    body = Formix::Body::cylinder(
        Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, height())), radius(),
        circleFacetCount(radius()));
    qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceFront, kQorFaceFront, kQorFaceFront,
                 kQorFaceFront, kQorFaceFront},
                body);
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemCone::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    // The top radius is a fixed 0, so the second radius has no effect on the solid.
    body = Formix::Body::cone(
        Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, height())), radius(), 0.0,
        circleFacetCount(radius()));
    qorTagFaces({kQorFaceFront, kQorFaceBottom, kQorFaceFront, kQorFaceFront, kQorFaceFront,
                 kQorFaceFront, kQorFaceFront},
                body);
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemSphere::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    // Centred one radius up, so that the sphere rests on Z = 0 as the extents and sectionRadius
    // assume.
    body = Formix::Body::sphere({0, 0, radius()}, radius(), circleFacetCount(radius()));
    qorSetAllFaceAttributes(body, kQorFaceFront);
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemDome::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double r = radius();
    body = Formix::Body::sphere({0, 0, 0}, std::fabs(r), circleFacetCount(r));
    // Cutting away the side the normal points to keeps the other half.
    body -= Formix::Plane(Formix::Vector3d(0, 0, r < 0 ? 1 : -1), Formix::Point3d(0, 0, 0));
    qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceTop, kQorFaceTop, kQorFaceTop, kQorFaceTop,
                 kQorFaceTop},
                body);
  });
}

// Read together with kRingHeight, index by index: for radius 10 and height 100, ring 3 has radius
// 5.5 at Z = 92.33. Two neighbouring rings of equal height, such as 1 and 2, form a flat step.
const double QorImpMassElemDoric::kRingRadius[10] = {1,    1,    0.8, 0.55, 0.58,
                                                     0.58, 0.55, 0.6, 0.7,  0.98};
// The heights must not decrease, and the last one must stay above kSlabStart so that column and
// slab overlap. At height 100 the column ends at 95.84 and the slab starts at 95.8.
const double QorImpMassElemDoric::kRingHeight[10] = {0,
                                                     0.01666666667,
                                                     0.01666666667,
                                                     0.92333333333,
                                                     0.92333333333,
                                                     0.93333333333,
                                                     0.93333333333,
                                                     0.94833333333,
                                                     0.95666666667,
                                                     0.9584};

std::unique_ptr<Formix::Body> QorImpMassElemDoric::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double r = radius(), h = height();
    const int n = circleFacetCount(r);
    std::vector<std::vector<Formix::Point3d>> rings(10);
    for (int k = 0; k < 10; ++k)
      for (int i = 0; i < n; ++i) {
        const double angle = i * 2 * std::numbers::pi / n;
        rings[k].emplace_back(kRingRadius[k] * r * std::cos(angle),
                              kRingRadius[k] * r * std::sin(angle), kRingHeight[k] * h);
      }
    Formix::Body column;
    column.init(true);
    // The rings run counter-clockwise seen from above. The bottom face takes its points in reverse
    // so that it faces down, while the top face uses ring 9 as it stands.
    std::vector<Formix::Point3d> bottom(rings[0].rbegin(), rings[0].rend());
    // Faces belong to the body they are made on.
    new Formix::Face(&column, bottom.data(), n, 0, false);
    new Formix::Face(&column, rings[9].data(), n, 0, false);
    for (int i = 0; i < n; ++i) {
      // The remainder joins the last facet back to point 0. Ten rings make nine bands, hence k < 9
      // and the use of k + 1.
      const int j = (i + 1) % n;
      for (int k = 0; k < 9; ++k) {
        const Formix::Point3d quad[] = {rings[k][i], rings[k][j], rings[k + 1][j], rings[k + 1][i]};
        new Formix::Face(&column, quad, 4, 0, true);
      }
    }
    // The faces were made one by one, each from its own points, so they have to be joined into one
    // shell before the validity test and the merge. Only a valid column has its coplanar faces
    // merged, such as the quads of a flat step.
    column.stitchFaces(true, true, true);
    column.setColor(0);
    column.setAEFAndBEFFlags();
    if (column.isValid())
      column.mergeCoplanarEntities();
    // A square plate 2 r wide that fills the rest of the height: at height 100 it runs from 95.8
    // to 100.
    const Formix::Body slab =
        Formix::Body::box({-r, -r, kSlabStart * h}, {2 * r, 2 * r, h - kSlabStart * h});
    body = column + slab;
    qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceBack, kQorFaceFront, kQorFaceLeft,
                 kQorFaceRight, kQorFaceFront},
                body);
  });
}

// Bypasses the inherited circle section: sectionRadius would return the full radius at every
// height, while the shaft narrows and the slab is square.
std::unique_ptr<QorGeProfile>
QorImpMassElemDoric::createSectionProfile(const KyGePlane& plane) const
{
  return QorImpEnt::createSectionProfile(plane);
}
