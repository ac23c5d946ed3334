// QorRoofSlabTestDrawing.h - the roofs that roof-slab tests convert and the
// roof slabs they find in a drawing.
#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorDbSlabBase.h"

/// A hip roof over the counter-clockwise corners: plates at 2700, every
/// edge of one segment rising at `slope` with eaves `overhang` out.
inline std::unique_ptr<QorDbRoof> qorTestHipRoof(KyDbDatabase* drawing,
                                                 const std::vector<KyGePoint2d>& corners,
                                                 double slope, double overhang)
{
  QorRoofEdges edges;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    QorRoofEdge edge(corners[i], corners[(i + 1) % corners.size()]);
    EXPECT_EQ(edge.setSlopes(2700, slope, 0, 0, false, 1e-9), Kymo::eOk);
    EXPECT_EQ(edge.setOverhang(overhang), Kymo::eOk);
    EXPECT_EQ(edge.setSegmentCount(1), Kymo::eOk);
    edges.append(edge);
  }
  auto roof = std::make_unique<QorDbRoof>();
  roof->setDatabaseDefaults(drawing);
  EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
  return roof;
}

/// The roof slabs of the drawing's current space, in drawing order.
inline std::vector<KyDbObjectId> qorTestRoofSlabsIn(KyDbDatabase* drawing)
{
  std::vector<KyDbObjectId> found;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing->currentSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbRoofSlab> slab(it.objectId(), KyDbOpenMode::eForRead); slab)
      found.push_back(it.objectId());
  return found;
}
