// QorBodySlice.cpp - sections of bodies as rings.
#include "QorBodySlice.h"

#include <cstdlib>
#include <vector>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "QorGeRing.h"
#include "QorModelerDiagnostics.h"

// Turns the modeller's section, a flat point list plus a signed point count per loop, into a
// profile of 2D rings. Each count, taken without its sign, uses up that many points in order,
// which go through the matrix and drop their z. A null body, a modeller error or a section with no
// ring of three points or more all answer null.
std::unique_ptr<QorGeProfile>
qorSliceBodyToProfile(const Formix::Body& body, const KyGePlane& plane, const KyGeMatrix3d& toPlane)
{
  if (body.isNull())
    return nullptr;
  std::vector<Formix::Point3d> points;
  std::vector<int> loops;
  try {
    const KyGePoint3d on = plane.pointOnPlane();
    const KyGeVector3d normal = plane.normal();
    body.slice(Formix::Plane(Formix::Vector3d(normal.x, normal.y, normal.z),
                             Formix::Point3d(on.x, on.y, on.z)),
               points, loops);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return nullptr;
  }
  auto profile = std::make_unique<QorGeProfile>();
  std::size_t next = 0;
  for (int loop : loops) {
    const std::size_t count = std::size_t(std::abs(loop));
    // Counts of 4 and 3 need 7 points; with only 6 the second loop is dropped rather than read
    // past the list.
    if (next + count > points.size())
      break;
    std::vector<KyGePoint2d> ring;
    ring.reserve(count);
    for (std::size_t i = next; i < next + count; ++i) {
      KyGePoint3d p(points[i].x, points[i].y, points[i].z);
      p.transformBy(toPlane);
      ring.emplace_back(p.x, p.y);
    }
    next += count;
    if (ring.size() >= 3)
      profile->addRing(std::make_unique<QorGeRing>(ring));
  }
  if (profile->numRings() == 0)
    return nullptr;
  return profile;
}
