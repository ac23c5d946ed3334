// QorStreamKymoHatch.cpp - the hatch operations of the output stream: a host
// hatch from a profile or an outline and a hatch component, drawn through
// the stream.
#include <algorithm>
#include <memory>
#include <vector>

#include "KyDbHatch.h"
#include "KyGeContext.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorCorePreferences.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"

namespace {

/// Message: the hatch pattern is too dense to draw.
constexpr unsigned kTooDenseMessage = 14304;
/// Message: a profile ring too short to hatch.
constexpr unsigned kShortRingMessage = 13752;
/// Hatches that defer to their material take its H2, fourth in the listed order.
constexpr std::size_t kMaterialSurfaceHatch = 3;

/// One polyline loop of a hatch, closed by repeating its first point.
struct HatchLoop {
  // The two lists run in step: bulges[i] belongs to the edge that starts at points[i]. Adding
  // through add() keeps them equally long.
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;

  void add(const KyGePoint2d& point, double bulge)
  {
    points.push_back(point);
    bulges.push_back(bulge);
  }
  // Closes the loop by changing the lists themselves, so it is meant to be called once per loop.
  bool appendTo(KyDbHatch& hatch)
  {
    if (points.empty())
      return false;
    add(points.front(), bulges.front());
    // The count includes the repeated first point. One point becomes two and is refused, while two
    // points become three and pass, since two arcs can enclose an area.
    return points.size() > 2 && hatch.appendLoop(KyDbHatch::kDefault, points, bulges) == Kymo::eOk;
  }
};

/// A hatch with the component's pattern, in the world XY plane.
std::unique_ptr<KyDbHatch> newHatch(const QorDispCompHatch& component, double angle,
                                    double ucsAngle)
{
  // The hatch is flat at elevation zero; callers bring their loops into that plane and hand
  // drawEvaluatedHatch the placement that carries it back.
  auto hatch = std::make_unique<KyDbHatch>();
  component.applyToHatch(*hatch, angle, ucsAngle);
  hatch->setNormal(KyGeVector3d::kZAxis);
  hatch->setElevation(0.0);
  hatch->setAssociative(false);
  hatch->setHatchStyle(KyDbHatch::kNormal);
  return hatch;
}

/// The pattern's coordinate system laid on the matrix's plane: its origin
/// the plane's point nearest the world origin moved by the offsets (sign
/// -1 or 1), its axes the matrix's in-plane axes, unit length; and the
/// angle of its x axis from the normal's arbitrary axis.
KyGeMatrix3d alignedSystem(const KyGeMatrix3d& matrix, const QorDispCompHatch& component,
                           double sign, double& angle)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  // A left-handed matrix has its x axis turned round, so that x cross y agrees with z and the
  // system built below is right-handed.
  if (!x.crossProduct(y).isCodirectionalTo(z))
    x = -x;
  x = x.normal();
  y = y.normal();
  const KyGeVector3d normal = x.crossProduct(y).normal();
  // For a plane at z = 3 with origin (5,7,3) this gives (0,0,3). Shifting the matrix within its
  // plane changes nothing here, so patterns on the same plane line up.
  const KyGePoint3d nearest = KyGePoint3d::kOrigin + normal * origin.asVector().dotProduct(normal);
  const KyGePoint3d at =
      nearest + x * (sign * component.offsetX()) + y * (sign * component.offsetY());
  angle = qorGetXAxisForNormal(normal).angleTo(x, normal);
  return KyGeMatrix3d().setCoordSystem(at, x, y, normal);
}

/// The point moved by the matrix, in the plane.
KyGePoint2d flat(const KyGeMatrix3d& matrix, KyGePoint3d p)
{
  // The point is a copy, so the caller's stays as it was. Whatever height remains after the
  // transform is dropped.
  p.transformBy(matrix);
  return KyGePoint2d(p.x, p.y);
}

KyGePoint3d lift(const KyGePoint2d& p)
{
  return KyGePoint3d(p.x, p.y, 0.0);
}

/// Whether the matrix turns the plane over, so that arcs run the other way.
bool mirrors(const KyGeMatrix3d& m)
{
  // The sign of the in-plane determinant: mirroring x alone gives -1 * 1 - 0 = -1, while a plain
  // rotation gives 1.
  return m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) < 0;
}

} // namespace

// The pattern lines must be computed before the hatch is drawn. A pattern that is too dense is
// reported, and other failures draw nothing without a message.
void QorStreamKymo::drawEvaluatedHatch(const KyDbHatch& hatch, const KyGeMatrix3d& placement)
{
  const Kymo::ErrorStatus es = hatch.evaluateHatch();
  if (es == Kymo::eHatchTooDense) {
    qorPrintModuleMessage(*qorCoreApp(), kTooDenseMessage);
    return;
  }
  if (es != Kymo::eOk)
    return;
  const bool pushed = pushModelTransform(placement) == Kymo::eOk;
  // No properties are pushed for this temporary hatch, so it takes the colour and layer already in
  // force.
  drawEntity(&hatch, false);
  if (pushed)
    popModelTransform();
}

void QorStreamKymo::hatchOutline(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                                 std::uint32_t count, const KyGePoint3d* points,
                                 const double* bulges)
{
  if (!component || !points || count == 0)
    return;
  // Orientation 0 ties the pattern to the plane instead of the outline. A solid fill has no
  // pattern to align, so it takes the other branch.
  const bool aligned =
      component->orientation() == 0 && component->patternType() != QorDispCompHatch::kSolidFill;
  double angle = 0.0;
  KyGeMatrix3d toLoop, placement;
  if (aligned) {
    placement = alignedSystem(matrix, *component, -1.0, angle);
    // placement times toLoop is the matrix again: the outline lands where the matrix puts it,
    // while the pattern starts at the origin of the aligned system.
    toLoop = placement.inverse() * matrix;
  } else {
    const KyGeVector3d offset(component->offsetX(), component->offsetY(), 0.0);
    // The loop is shifted back by the offset and the placement forward again. With offset (2,0),
    // point (5,1) is stored as (3,1) and drawn from (5,1), so only the pattern moves.
    toLoop = KyGeMatrix3d::translation(-offset);
    placement = matrix * KyGeMatrix3d::translation(offset);
  }
  auto hatch = newHatch(*component, angle, ucsRotationAngle());
  HatchLoop loop;
  // Without bulges every edge is straight.
  for (std::uint32_t i = 0; i < count; ++i)
    loop.add(flat(toLoop, points[i]), bulges ? bulges[i] : 0.0);
  if (loop.appendTo(*hatch))
    drawEvaluatedHatch(*hatch, placement);
}

void QorStreamKymo::hatchProfile(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                                 const QorGeProfile& profile)
{
  if (!component)
    return;
  // A solid fill needs no pattern system, so the matrix is not used for it.
  if (component->patternType() == QorDispCompHatch::kSolidFill) {
    fillProfile(component, profile);
    return;
  }
  const bool aligned = component->orientation() == 0;
  double angle = 0.0;
  KyGeMatrix3d toLoop, placement;
  if (aligned) {
    const KyGeMatrix3d system = alignedSystem(matrix, *component, 1.0, angle);
    toLoop = system.inverse() * matrix;
    // The exact inverse of toLoop, so profile points end up where they began. The matrix steers
    // only the pattern here, whereas in hatchOutline it also places the outline.
    placement = toLoop.inverse();
  } else {
    // The pattern keeps to the mapping transform's origin.
    const KyGeVector3d mapped = mappingTransform().translation();
    // With a component offset of 2 and a mapping shift of 5, the loop moves by -3 and the
    // placement by +3.
    const KyGeVector3d offset(component->offsetX() - mapped.x, component->offsetY() - mapped.y,
                              0.0);
    toLoop = KyGeMatrix3d::translation(offset);
    placement = KyGeMatrix3d::translation(-offset);
  }
  // A mirrored loop turns its arcs the other way, so their bulges change sign below. The flag
  // holds for all rings, as they share one transform.
  const bool flips = mirrors(toLoop);
  auto hatch = newHatch(*component, angle, ucsRotationAngle());
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    // A ring of one segment or none is skipped and the others are still hatched. The message
    // appears only with geometry diagnostics on.
    if (ring.numSegments() <= 1) {
      if (QorCorePreferences::geometryDiagnostics())
        qorPrintModuleMessage(*qorCoreApp(), kShortRingMessage);
      continue;
    }
    HatchLoop loop;
    // Each segment contributes just its start, because its end is the next one's start; appendTo
    // closes the last.
    for (int s = 0; s < ring.numSegments(); ++s) {
      const QorGeSegment2d& segment = *ring.segmentAt(s);
      const KyGePoint2d start = flat(toLoop, lift(segment.startPoint()));
      if (segment.isArc()) {
        loop.add(start, flips ? -segment.bulge() : segment.bulge());
        continue;
      }
      // A line that the mapping shrinks to a point is no edge.
      const KyGePoint2d end = flat(toLoop, lift(segment.endPoint()));
      if (!start.isEqualTo(end))
        loop.add(start, 0.0);
    }
    loop.appendTo(*hatch);
  }
  // Rings may have been skipped or refused, so the hatch is drawn only if at least one loop went
  // in.
  if (hatch->numLoops() > 0)
    drawEvaluatedHatch(*hatch, placement);
}

void QorStreamKymo::hatchOutlineInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                                      std::uint32_t count, const KyGePoint3d* points,
                                      const double* bulges)
{
  if (!component)
    return;
  KyGeMatrix3d ecs;
  // The entity's own coordinate system serves as the matrix, so the points are read as lying in
  // it.
  entity.getEcs(ecs);
  hatchOutline(ecs, component, count, points, bulges);
}

void QorStreamKymo::hatchProfileInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                                      const QorGeProfile& profile)
{
  if (!component)
    return;
  KyGeMatrix3d ecs;
  entity.getEcs(ecs);
  hatchProfile(ecs, component, profile);
}

void QorStreamKymo::fillProfile(const QorDispCompHatch* component, const QorGeProfile& profile)
{
  if (!component)
    return;
  // A solid fill needs neither angle, and the loops keep the profile's own coordinates, which is
  // why it is drawn below with an identity placement.
  auto hatch = newHatch(*component, 0.0, 0.0);
  std::vector<const QorGeRing*> outers, holes;
  for (int r = 0; r < profile.numRings(); ++r) {
    // The running direction tells the rings apart: clockwise ones are holes, the rest are outer
    // rings.
    const QorGeRing* ring = profile.ringAt(r);
    (ring->isClockwise() ? holes : outers).push_back(ring);
  }
  // Makes a fresh loop on each call, so the closing point that appendTo adds goes in once.
  auto loopOf = [](const QorGeRing& ring) {
    HatchLoop loop;
    for (int s = 0; s < ring.numSegments(); ++s) {
      const QorGeSegment2d& segment = *ring.segmentAt(s);
      loop.add(segment.startPoint(), segment.isArc() ? segment.bulge() : 0.0);
    }
    return loop;
  };
  for (const QorGeRing* outer : outers) {
    loopOf(*outer).appendTo(*hatch);
    // Holes are taken from the end of the list: each belongs to one outer ring.
    for (std::size_t h = holes.size(); h-- > 0;)
      if (holes[h]->isInsideRing(*outer)) {
        loopOf(*holes[h]).appendTo(*hatch);
        holes.erase(holes.begin() + std::ptrdiff_t(h));
      }
    if (hatch->numLoops() > 0)
      drawEvaluatedHatch(*hatch, KyGeMatrix3d());
    // One hatch serves every outer ring in turn. It is emptied here, or the next ring would be
    // filled together with the earlier ones.
    while (hatch->numLoops() > 0)
      hatch->removeLoopAt(0);
  }
}

// Settles which hatch component draws and under which material, then calls plain with it. The four
// public variants differ only in the plain they pass.
void QorStreamKymo::hatchWithComponent(const QorDispCompHatch* component, KyDbObjectId materialId,
                                       const std::function<void(const QorDispCompHatch*)>& plain)
{
  if (!component || !component->isVisible())
    return;
  const bool fromMaterial = component->useMaterialComponent();
  // With no material and none asked for, the component draws at once, without pushing properties
  // or testing isComponentDrawable.
  if (materialId.isNull() && !fromMaterial) {
    plain(component);
    return;
  }
  const QorDbMaterialDef* material = materialId.isNull() ? nullptr : pushMaterialId(materialId);
  // Pushes the component's properties just around the drawing, so they are popped before the
  // material is.
  auto drawWith = [&](const QorDispCompHatch* hatch) {
    if (!hatch || !isComponentDrawable(hatch))
      return;
    pushComponentProperties(hatch);
    plain(hatch);
    popProperties();
  };
  if (!fromMaterial) {
    drawWith(component);
  } else if (material) {
    // The component is looked up in these properties, so they are closed only after it has drawn.
    // If a material is asked for but none was found, nothing is drawn.
    if (QorDbDispProps* props = materialDisplayProps()) {
      drawWith(QorDispCompHatch::cast(qorListedDispComponent(*props, kMaterialSurfaceHatch)));
      props->close();
    }
  }
  // Matches the push, which was made for any id that is not null, whatever pointer it returned.
  if (!materialId.isNull())
    popMaterial(true);
}

void QorStreamKymo::hatchOutlineWithComponent(const KyGeMatrix3d& matrix,
                                              const QorDispCompHatch* component,
                                              KyDbObjectId material, std::uint32_t count,
                                              const KyGePoint3d* points, const double* bulges)
{
  // The lambda captures by reference, which holds because hatchWithComponent runs it before
  // returning.
  hatchWithComponent(component, material, [&](const QorDispCompHatch* hatch) {
    hatchOutline(matrix, hatch, count, points, bulges);
  });
}

void QorStreamKymo::hatchProfileWithComponent(const KyGeMatrix3d& matrix,
                                              const QorDispCompHatch* component,
                                              KyDbObjectId material, const QorGeProfile& profile)
{
  hatchWithComponent(component, material,
                     [&](const QorDispCompHatch* hatch) { hatchProfile(matrix, hatch, profile); });
}

void QorStreamKymo::hatchOutlineInEcsWithComponent(const KyDbEntity& entity,
                                                   const QorDispCompHatch* component,
                                                   KyDbObjectId material, std::uint32_t count,
                                                   const KyGePoint3d* points, const double* bulges)
{
  // The component handed to the lambda may be the material's hatch, so the lambda uses its own
  // argument and not the outer component.
  hatchWithComponent(component, material, [&](const QorDispCompHatch* hatch) {
    hatchOutlineInEcs(entity, hatch, count, points, bulges);
  });
}

void QorStreamKymo::hatchProfileInEcsWithComponent(const KyDbEntity& entity,
                                                   const QorDispCompHatch* component,
                                                   KyDbObjectId material,
                                                   const QorGeProfile& profile)
{
  hatchWithComponent(component, material, [&](const QorDispCompHatch* hatch) {
    hatchProfileInEcs(entity, hatch, profile);
  });
}
