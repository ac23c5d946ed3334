// QorSectionOutlines.cpp - section outlines within a strip.
#include "QorSectionOutlines.h"

#include "KyDbPolyline.h"
#include "KyGeLine2d.h"
#include "QorDbSlice.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"

namespace {

/// Keeps the part left of the directed line; nothing when none is left.
void keepLeftOf(QorGeProfile& profile, const KyGePoint2d& from, const KyGePoint2d& to)
{
  std::unique_ptr<QorGeProfile> kept = profile.sliceByLine(KyGeLine2d(from, to));
  // The slice is a separate profile, so the old rings can go before its rings are taken over; a
  // null slice leaves the profile empty.
  profile.deleteRings();
  if (kept)
    profile.takeRings(*kept);
}

/// Outer rings united (a ring whose union fails is dropped), then the holes.
void uniteOuterRings(QorGeProfile& profile, KyDbDatabase* database)
{
  KyGeTol tol;
  qorMakeTolerance(tol, 1e-9, 1e-9, database);
  QorGeProfile holes;
  auto united = std::make_unique<QorGeProfile>();
  // Counting down keeps the remaining indices valid while rings are removed.
  for (int i = profile.numRings() - 1; i >= 0; --i) {
    std::unique_ptr<QorGeRing> ring = profile.removeRing(i);
    if (ring->isClockwise()) {
      holes.addRing(std::move(ring));
      continue;
    }
    // The union works on profiles, so the ring is wrapped in one of its own.
    QorGeProfile single;
    single.addRing(std::move(ring));
    if (united->numRings() == 0) {
      united->takeRings(single);
    } else if (std::unique_ptr<QorGeProfile> grown = united->unionWith(single, tol)) {
      united = std::move(grown);
    }
  }
  // Outer rings go back first, so the holes follow them in the finished outlines.
  profile.takeRings(*united);
  profile.takeRings(holes);
}

std::unique_ptr<KyDbPolyline> polylineOf(const QorGeRing& ring, const KyGeMatrix3d& placement)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  for (int i = 0; i < ring.numSegments(); ++i) {
    const QorGeSegment2d* segment = ring.segmentAt(i);
    // Each segment gives its start point and bulge; closing the polyline supplies the last end
    // point, so four segments make four vertices.
    polyline->addVertexAt(static_cast<unsigned>(i), segment->startPoint(), segment->bulge());
  }
  polyline->setClosed(true);
  // The vertices are in plane coordinates until this step places them.
  polyline->transformBy(placement);
  return polyline;
}

} // namespace

void qorGetSectionOutlines(std::vector<std::unique_ptr<KyDbEntity>>& outlines,
                           const KyDbObjectIdArray& ids, const KyGeMatrix3d& placement,
                           double width, KyDbDatabase* database)
{
  // A local slice that is not added to any drawing; it goes when the function returns.
  QorDbSlice slice;
  slice.setEcs(placement);
  slice.addObjects(ids);
  std::unique_ptr<QorGeProfile> profile = slice.getSectionProfile();
  // A negative total means the rings run the wrong way round. Each is turned over, because
  // uniteOuterRings takes clockwise rings for holes.
  if (profile->area() < 0.0)
    for (int i = 0; i < profile->numRings(); ++i)
      profile->ringAt(i)->setOrientation(profile->ringAt(i)->isClockwise() ? 0 : 1);
  // Left of a line pointing down is x >= 0; left of the next one, pointing up, is x <= width.
  // Swapping the points of either would keep the other side.
  keepLeftOf(*profile, KyGePoint2d(0, 1), KyGePoint2d(0, 0));
  keepLeftOf(*profile, KyGePoint2d(width, 0), KyGePoint2d(width, 1));
  if (profile->numRings() > 1)
    uniteOuterRings(*profile, database);
  for (int i = 0; i < profile->numRings(); ++i)
    outlines.push_back(polylineOf(*profile->ringAt(i), placement));
}
