// QorTestBoxDrawing.h - what the test representations of family block
// references draw: the box the reference's scale spans.
#pragma once
#include "QorDbBlockRef.h"
#include "QorStreamKymo.h"

/// The twelve edges of the box, placed by the reference's coordinate
/// system, and for streams that gather solids its six faces too; as a plan
/// only the four edges of its bottom: 1 when drawn, 0 without a reference.
inline int qorTestDrawReferenceBox(QorStreamKymo* stream, bool plan = false)
{
  const auto* reference = QorDbBlockRef::cast(stream->currentObject());
  KyGeBoundBlock3d box;
  if (!reference || reference->getLocalExtents(box) != Kymo::eOk)
    return 0;
  KyGePoint3d low, high, corners[8];
  box.getMinMaxPoints(low, high);
  for (int i = 0; i < 8; ++i)
    corners[i] =
        KyGePoint3d(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
  stream->pushModelTransform(*reference->ecsMatrix());
  // Bottom, top and the four uprights.
  const int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                            {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (int i = 0; i < (plan ? 4 : 12); ++i)
    stream->line3d(corners[edges[i][0]], corners[edges[i][1]]);
  if (!plan && stream->collectsSolids()) {
    // Bottom, top, front, back, left, right.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : faces) {
      const KyGePoint3d quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]],
                                   corners[face[3]]};
      stream->polygon(4, quad);
    }
  }
  stream->popModelTransform();
  return 1;
}
