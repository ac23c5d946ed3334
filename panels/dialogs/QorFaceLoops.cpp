// QorFaceLoops.cpp - face loops in user coordinates.
#include "QorFaceLoops.h"

#include "FormixTopology.h"
#include "KyDbHostApplicationServices.h"
#include "QorCoordSystems.h"

namespace {

KyGeMatrix3d worldToWorkingUcs()
{
  KyGeMatrix3d toUcs;
  qorGetWorldToUcsMatrix(toUcs, hostApplicationServices()->workingDatabase());
  return toUcs;
}

} // namespace

QorFaceLoops::QorFaceLoops(const Formix::Face& face, const KyGeMatrix3d& matrix)
{
  // The rightmost matrix acts first: a point goes through `matrix` and then from world to the
  // working drawing's user coordinates.
  const KyGeMatrix3d toUcs = worldToWorkingUcs() * matrix;
  for (const std::vector<Formix::Edge*>& edges : face.extractAllLoops()) {
    if (edges.empty())
      continue;
    QorFaceLoop loop;
    for (const Formix::Edge* edge : edges) {
      const Formix::Point3d& p = edge->vertex()->point();
      loop.points.push_back(KyGePoint3d(p.x, p.y, p.z).transformBy(toUcs));
    }
    // A loop of 4 edges gives 5 points. front() is valid here because loops without edges were
    // skipped above.
    loop.points.push_back(loop.points.front());
    mLoops.push_back(std::move(loop));
  }
}

QorFaceLoopsList::QorFaceLoopsList(const std::vector<const Formix::Face*>& faces,
                                   const KyGeMatrix3d& matrix)
{
  // A null face leaves no entry, so later indexes shift: {A, null, B} gives B at index 1.
  for (const Formix::Face* face : faces)
    if (face)
      mFaces.push_back(std::make_unique<QorFaceLoops>(*face, matrix));
}
