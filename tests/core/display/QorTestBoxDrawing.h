// QorTestBoxDrawing.h - what the test representations of family block
// references draw: the box the reference's scale spans.
#pragma once
#include "QorDbBlockRef.h"
#include "QorStreamKymo.h"

/// The twelve edges of the box, placed by the reference's coordinate
/// system: 1 when drawn, 0 without a reference to draw.
inline int qorTestDrawReferenceBox(QorStreamKymo* stream)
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
  for (const auto& edge : edges)
    stream->line3d(corners[edge[0]], corners[edge[1]]);
  stream->popModelTransform();
  return 1;
}
