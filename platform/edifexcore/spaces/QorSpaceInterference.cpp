// QorSpaceInterference.cpp - what a space's interference objects take from
// its floor: each object's footprint in the space's coordinates, and the
// outline less them.
#include "QorDbSpace.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "KyDbPolyline.h"
#include "KyGeContext.h"
#include "QorGeShapeBuilders.h"
#include "QorStreamCollectBodies.h"
#include "QorWallBody.h"

namespace {

std::unique_ptr<QorGeProfile> validFootprint(std::unique_ptr<QorGeProfile> footprint)
{
  if (!footprint || footprint->numRings() == 0 || !footprint->isValid(false))
    return nullptr;
  return footprint;
}

/// A closed polyline stands for what is drawn on the floor, whatever its
/// height; an open one leaves nothing out.
std::unique_ptr<QorGeProfile> polylineFootprint(const KyDbPolyline& polyline,
                                                const KyGeMatrix3d& toSpace)
{
  std::unique_ptr<QorGeRing> ring = qorCreateRingFromPolyline(polyline, toSpace, 0);
  if (!ring)
    return nullptr;
  auto footprint = std::make_unique<QorGeProfile>();
  footprint->addRing(std::move(ring));
  return validFootprint(std::move(footprint));
}

/// Another object is cut at the middle of the room, between the top of the
/// floor and the ceiling: a column that stands in the room leaves its
/// section out, a beam above the ceiling nothing.
std::unique_ptr<QorGeProfile> solidFootprint(const QorDbSpace& space, KyDbObjectId id)
{
  const Formix::Body body = qorInterferenceBody(id);
  if (body.isNull())
    return nullptr;
  const KyGeMatrix3d& ecs = *space.ecsMatrix();
  KyGePoint3d origin(0.0, 0.0, space.floorThickness() + space.height() / 2.0);
  KyGeVector3d xAxis = KyGeVector3d::kXAxis, yAxis = KyGeVector3d::kYAxis;
  QorStreamSlice slice(space.database(), origin.transformBy(ecs), xAxis.transformBy(ecs),
                       yAxis.transformBy(ecs));
  return validFootprint(slice.sliceBody(body));
}

std::unique_ptr<QorGeProfile> spaceFootprintOf(const QorDbSpace& space, KyDbObjectId id)
{
  if (KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead); polyline)
    return polylineFootprint(*polyline, space.ecsMatrix()->inverse());
  return solidFootprint(space, id);
}

/// The set operations answer null for nothing left and for a failure
/// alike: only a footprint that covers the rest may empty the floor.
bool coversAll(const QorGeProfile& rest, const QorGeProfile& footprint)
{
  const std::unique_ptr<QorGeProfile> common = rest.intersectWith(footprint, KyGeContext::gTol);
  const double area = rest.area();
  return common && std::abs(common->area() - area) <= 1e-9 * std::max(1.0, area);
}

} // namespace

std::unique_ptr<QorGeProfile> QorDbSpace::netProfile() const
{
  if (!mData.profile)
    return nullptr;
  auto net = std::make_unique<QorGeProfile>();
  net->appendRingCopies(*mData.profile);
  for (KyDbObjectId id : mData.interferenceIds) {
    if (net->numRings() == 0)
      break;
    const std::unique_ptr<QorGeProfile> footprint = spaceFootprintOf(*this, id);
    if (!footprint)
      continue;
    if (std::unique_ptr<QorGeProfile> rest = net->subtract(*footprint, KyGeContext::gTol))
      net = std::move(rest);
    else if (coversAll(*net, *footprint))
      net = std::make_unique<QorGeProfile>();
  }
  return net;
}

double QorDbSpace::netArea() const
{
  if (mData.interferenceIds.empty())
    return area();
  const std::unique_ptr<QorGeProfile> net = netProfile();
  return net ? net->area() : 0.0;
}
