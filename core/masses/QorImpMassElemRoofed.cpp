// QorImpMassElemRoofed.cpp - gable, barrel vault and arch: bodies, extents,
// resizing, scaling and outlines.
#include "QorImpMassElemRoofed.h"

#include <algorithm>
#include <cmath>

#include "KyDbEntity.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFaceTags.h"
#include "QorGeTolerance.h"
#include "QorScaleInfo.h"

// Builds the solids of three roof-like mass elements, and reads, fits and scales the sizes they
// are made from. A table per shape ties the named sizes to slots, and the lists given to resize
// follow that slot order. Bodies are made inside guardedBody from the current sizes, then their
// faces are tagged. Bodies and outlines are centred on the origin in X and Y, with the base at Z =
// 0. Fitting to a block replaces the sizes in one resize call, while scaling runs the base class
// step first and then goes through the single setters, stopping at the first error.
QOR_KEYED_SHAPE(QorImpMassElemGable)
QOR_KEYED_SHAPE(QorImpMassElemBarrelVault)
QOR_KEYED_SHAPE(QorImpMassElemArch)

namespace {
constexpr unsigned kRiseLabel = 14243;

// The first list gives the slot of width, depth, height, radius and rise in turn, with -1 for a
// size the shape lacks. The gable has no radius, so its rise sits in slot 3.
const QorKeyedLayout<4> kGableLayout{
    {0, 1, 2, -1, 3},
    {kQorWidthDistance, kQorDepthDistance, kQorHeightDistance, {kRiseLabel, "Rise", 45, false}},
    {0, 1, 2, 3},
    {0, 1, 2, 3},
    {0, 1, 2, 3}};
const QorKeyedLayout<2> kVaultLayout{
    {0, -1, -1, 1, -1}, {kQorWidthDistance, kQorRadiusDistance}, {1, 0}, {0, 1}, {0, 1}};
const QorKeyedLayout<4> kArchLayout{
    {0, 1, 2, 3, -1},
    {kQorWidthDistance, kQorDepthDistance, kQorHeightDistance, kQorRadiusDistance},
    {0, 1, 3, 2},
    {0, 3, 1, 2},
    {0, 1, 2, 3}};

} // namespace

const QorImpMassElemGable::Layout& QorImpMassElemGable::layout() const
{
  return kGableLayout;
}

const QorImpMassElemBarrelVault::Layout& QorImpMassElemBarrelVault::layout() const
{
  return kVaultLayout;
}

const QorImpMassElemArch::Layout& QorImpMassElemArch::layout() const
{
  return kArchLayout;
}

std::unique_ptr<Formix::Body> QorImpMassElemGable::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double w = width(), d = depth(), h = height(), s = rise(), y = -d / 2;
    // The gable end as a pentagon in the plane y = -d/2. With w = 4, h = 3 and s = 1 the eaves lie
    // at z = 2 and the ridge at z = 3.
    const Formix::Point3d end[] = {
        {-w / 2, y, 0}, {w / 2, y, 0}, {w / 2, y, h - s}, {0, y, h}, {-w / 2, y, h - s}};
    // A depth near zero would give the extrusion no length, so a tiny sweep takes its place; the
    // stored depth stays as it is.
    const double sweep = std::fabs(d) < qorTinyDistance ? qorTinyDistance : d;
    const Formix::Vector3d along(0, sweep, 0);
    body = Formix::Body::extrusion(end, nullptr, 5, along, along);
    // Seven tags for five sides and two ends; both roof slopes count as top.
    qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceBack, kQorFaceFront, kQorFaceRight,
                 kQorFaceLeft, kQorFaceTop},
                body);
  });
}

Kymo::ErrorStatus QorImpMassElemGable::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  qorSetExtentsBlock(extents, KyGePoint3d(-width() / 2, -depth() / 2, 0), width(), depth(),
                     std::max(height(), rise()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemGable::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBoxSides(extents, flags, width(), depth(), height(), x, y, z); es != Kymo::eOk)
    return es;
  // The old rise is not kept: it becomes half the new height, so a block 6 high gives a rise of 3.
  return resize({x, y, z, z / 2});
}

Kymo::ErrorStatus QorImpMassElemGable::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Sizes are read before the first setter runs, so the factors apply to the unscaled values.
  const double w = width(), d = depth(), h = height(), s = rise();
  if (auto es = setWidth(std::fabs(w * scale.scale.sx)); es != Kymo::eOk)
    return es;
  if (auto es = setDepth(std::fabs(d * scale.scale.sy)); es != Kymo::eOk)
    return es;
  if (auto es = setHeight(h * scale.scale.sz); es != Kymo::eOk)
    return es;
  return setRise(s * scale.scale.sz);
}

std::unique_ptr<KyDbCurve> QorImpMassElemGable::createCurve() const
{
  return qorClosedOutline(qorCentredRectangle(width(), depth()), ecs());
}

std::unique_ptr<Formix::Body> QorImpMassElemBarrelVault::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double w = width();
    body = Formix::Body::cylinder(
        Formix::Line3d(Formix::Point3d(-w / 2, 0, 0), Formix::Vector3d(w, 0, 0)), radius(),
        circleFacetCount(radius()));
    // The cylinder lies along X with its axis at Z = 0; the cut leaves the upper half, from z = 0
    // to the radius.
    body -= Formix::Plane(Formix::Vector3d(0, 0, -1), Formix::Point3d(0, 0, 0));
    qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceTop, kQorFaceTop, kQorFaceRight, kQorFaceLeft,
                 kQorFaceTop},
                body);
  });
}

Kymo::ErrorStatus QorImpMassElemBarrelVault::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const double r = radius();
  qorSetExtentsBlock(extents, KyGePoint3d(-width() / 2, -r, 0), width(), 2 * r, r);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBarrelVault::setLocalExtents(const KyGeBoundBlock3d& extents,
                                                             int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBlockSides(extents, x, y, z); es != Kymo::eOk)
    return es;
  if (flags & 1)
    x = width();
  // A side left out must not decide the radius, so it gets a value that lets the other side win
  // the minimum below.
  if (flags & 2)
    y = kQorLeftOutSide;
  if (flags & 4)
    z = kQorLeftOutSide;
  // With both left out, the current radius is fed back in: min(2r / 2, r) is r again.
  if ((flags & 6) == 6) {
    z = radius();
    y = 2 * radius();
  }
  // Written as a negated test so that a NaN side is refused too. The height is compared without
  // fabs, so a negative one fails.
  if (!(std::fabs(x) > qorMinimumDistance && std::fabs(y) > qorMinimumDistance &&
        z > qorMinimumDistance))
    return Kymo::eInvalidInput;
  // The half circle must fit both ways: y = 10 and z = 4 give radius 4, y = 6 and z = 4 give 3.
  return resize({x, std::min(y / 2, z)});
}

Kymo::ErrorStatus QorImpMassElemBarrelVault::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  const double r = radius();
  if (auto es = setWidth(std::fabs(width() * scale.scale.sx)); es != Kymo::eOk)
    return es;
  // The radius follows the Y factor alone; the Z factor has no effect on a vault.
  return setRadius(std::fabs(r * scale.scale.sy));
}

std::unique_ptr<KyDbCurve> QorImpMassElemBarrelVault::createCurve() const
{
  const double w = width(), r = radius();
  return qorClosedOutline({{-w / 2, r}, {-w / 2, -r}, {w / 2, -r}, {w / 2, r}}, ecs());
}

std::unique_ptr<Formix::Body> QorImpMassElemArch::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double w = width(), d = depth(), r = radius();
    body = Formix::Body::box({-w / 2, -d / 2, 0}, {w, d, height()});
    // The cutter runs from -d to d, past the box faces at -d/2 and d/2, so its ends never coincide
    // with them.
    body -= Formix::Body::cylinder(
        Formix::Line3d(Formix::Point3d(0, -d, 0), Formix::Vector3d(0, 2 * d, 0)), r,
        circleFacetCount(r));
    qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceBack, kQorFaceFront, kQorFaceRight,
                 kQorFaceLeft, kQorFaceBottom},
                body);
  });
}

Kymo::ErrorStatus QorImpMassElemArch::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const double h = height();
  // A negative height puts the block below the base: h = -3 starts it at z = -3 with size 3.
  qorSetExtentsBlock(extents, KyGePoint3d(-width() / 2, -depth() / 2, std::min(h, 0.0)), width(),
                     depth(), std::fabs(h));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemArch::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBoxSides(extents, flags, width(), depth(), height(), x, y, z); es != Kymo::eOk)
    return es;
  // Keeps the ratio of radius to width: 1 to 4 becomes 2 to 8. A width of about zero has no usable
  // ratio, so 0.5 is taken, an opening as wide as the arch.
  const bool noWidth = std::fabs(width()) <= KyGeContext::gTol.equalPoint();
  const double factor = noWidth ? 0.5 : radius() / width();
  return resize({x, y, z, x * factor});
}

Kymo::ErrorStatus QorImpMassElemArch::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  const double w = width(), r = radius(), d = depth(), h = height();
  if (auto es = setWidth(std::fabs(w * scale.scale.sx)); es != Kymo::eOk)
    return es;
  // The radius lies across the width, so it takes the X factor as well.
  if (auto es = setRadius(std::fabs(r * scale.scale.sx)); es != Kymo::eOk)
    return es;
  if (auto es = setDepth(std::fabs(d * scale.scale.sy)); es != Kymo::eOk)
    return es;
  return setHeight(h * scale.scale.sz);
}

std::unique_ptr<KyDbCurve> QorImpMassElemArch::createCurve() const
{
  return qorClosedOutline(qorCentredRectangle(width(), depth()), ecs());
}

void QorImpMassElemArch::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpMassElem::applyObjectDefaults(database);
  // Must come after the base call, since it quarters whatever radius that call leaves; without a
  // database the radius is not touched here.
  if (database)
    setRadius(radius() * 0.25);
}
