// KyDbTestEntities.h - one entity of each host kind, added to a drawing, for
// the database tests.
#pragma once
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbBlockReference.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbHatch.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"

/// Adds the entity to the block, on the given layer when there is one.
inline KyDbObjectId append(KyDbObjectId blockId, std::unique_ptr<KyDbEntity> entity,
                           KyDbObjectId layer = {})
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(block->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  // Closed by hand, or the guard would hold the block open for write until the function returns,
  // through the opening of the new entity below.
  block.close();
  if (!layer.isNull()) {
    // The guard is a temporary, so the entity is closed again once this statement ends and the
    // caller is free to open it.
    EXPECT_EQ(KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setLayer(layer), Kymo::eOk);
  }
  return id;
}

inline KyDbObjectId addBlock(KyDbDatabase& db, const std::string& name)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto block = std::make_unique<KyDbBlockTableRecord>();
  // Blocks are found by this name later, as addMInsert does with "Box".
  block->setName(name);
  KyDbObjectId id;
  blocks->add(std::move(block), id);
  return id;
}

inline KyDbObjectId addPoint(KyDbDatabase& db)
{
  return append(db.modelSpaceId(), std::make_unique<KyDbPoint>(KyGePoint3d(1, 2, 3)));
}

inline KyDbObjectId addFace(KyDbDatabase& db)
{
  // Three corners lie at z 0 and the fourth at z 1, so the face is not flat.
  auto face = std::make_unique<KyDbFace>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0),
                                         KyGePoint3d(2, 1, 0), KyGePoint3d(0, 1, 1));
  face->makeEdgeInvisibleAt(2);
  return append(db.modelSpaceId(), std::move(face));
}

/// A half circle below (0,0)-(2,0), then up to (2,2).
inline KyDbObjectId addPolyline(KyDbDatabase& db)
{
  auto pline = std::make_unique<KyDbPolyline>();
  // The bulge is the tangent of a quarter of the arc's angle: 1.0 gives 4 x 45 = 180 degrees. A
  // positive bulge turns counter-clockwise, which takes the arc from (0,0) through (1,-1) to
  // (2,0). The last two numbers are the widths at the start and the end.
  pline->addVertexAt(0, {0, 0}, 1.0, 0.1, 0.2);
  pline->addVertexAt(1, {2, 0});
  pline->addVertexAt(2, {2, 2});
  return append(db.modelSpaceId(), std::move(pline));
}

inline KyDbObjectId addEllipse(KyDbDatabase& db)
{
  // The major axis reaches 2 from the centre and the ratio 0.5 makes the minor one reach 1.
  return append(db.modelSpaceId(),
                std::make_unique<KyDbEllipse>(KyGePoint3d(), KyGeVector3d(0, 0, 1),
                                              KyGeVector3d(2, 0, 0), 0.5));
}

/// The quadratic arch from (0,0) over (1,1) to (2,0).
inline KyDbObjectId addSpline(KyDbDatabase& db)
{
  auto spline = std::make_unique<KyDbSpline>();
  // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. Repeating each end knot three times
  // makes the curve start and end on the outer points. Halfway it is a quarter of each outer point
  // plus half of (1,2), which is (1,1).
  EXPECT_EQ(spline->setNurbsData(2, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}),
            Kymo::eOk);
  spline->setFitData({{{0, 0, 0}, {2, 0, 0}}, {1, 0, 0}, {1, 0, 0}, 0.01});
  return append(db.modelSpaceId(), std::move(spline));
}

/// Block "Box" (a line (0,0)-(1,1) and a tag definition) inserted at (10,0,0)
/// twice as large, with an invisible attribute at (10,3,0).
inline KyDbObjectId addReference(KyDbDatabase& db)
{
  const KyDbObjectId box = addBlock(db, "Box");
  append(box, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0)));
  auto definition = std::make_unique<KyDbAttributeDefinition>();
  definition->setTag("ROOM");
  definition->setPrompt("Room name");
  definition->setTextString("A");
  append(box, std::move(definition));
  auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), box);
  // With the factor 2 and the insertion at (10,0,0), the block's line runs from (10,0) to (12,2)
  // in the drawing.
  reference->setScaleFactors(KyGeScale3d(2));
  const KyDbObjectId id = append(db.modelSpaceId(), std::move(reference));
  // append has closed the reference, so it is opened again by its id to take the attribute.
  KyDbOpenGuard<KyDbBlockReference> opened(id, KyDbOpenMode::eForWrite);
  auto attribute = std::make_unique<KyDbAttribute>();
  // Tag and text are set by hand to match the definition in the block; nothing here copies them
  // from it.
  attribute->setTag("ROOM");
  attribute->setTextString("A");
  attribute->setHeight(0.5);
  attribute->setPosition({10, 3, 0});
  attribute->setInvisible(true);
  KyDbObjectId attributeId;
  EXPECT_EQ(opened->appendAttribute(attributeId, std::move(attribute)), Kymo::eOk);
  return id;
}

/// (0,0), (3,0), (3,4) and a spline-control vertex far away that the curve leaves out.
inline KyDbObjectId add2dPolyline(KyDbDatabase& db)
{
  // The polyline goes into the drawing empty and gets its vertices afterwards, through its id.
  const KyDbObjectId id = append(db.modelSpaceId(), std::make_unique<KyDb2dPolyline>());
  KyDbOpenGuard<KyDb2dPolyline> pline(id, KyDbOpenMode::eForWrite);
  KyDbObjectId vertexId;
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(3, 0, 0), KyGePoint3d(3, 4, 0)})
    pline->appendVertex(vertexId, std::make_unique<KyDb2dVertex>(p));
  auto control = std::make_unique<KyDb2dVertex>(KyGePoint3d(100, 100, 0));
  // Without this vertex the polyline is 3 + 4 = 7 long and ends at (3,4); counting the far point
  // would change both length and extents plainly.
  control->setVertexType(KyDbVertex::kSplineControl);
  pline->appendVertex(vertexId, std::move(control));
  return id;
}

// Built as in add2dPolyline, first filed and then given its vertices. The points span (-1,0,0) to
// (1,2,3), so the extents differ from the first and last points.
inline KyDbObjectId add3dPolyline(KyDbDatabase& db)
{
  const KyDbObjectId id = append(db.modelSpaceId(), std::make_unique<KyDb3dPolyline>());
  KyDbOpenGuard<KyDb3dPolyline> pline(id, KyDbOpenMode::eForWrite);
  KyDbObjectId vertexId;
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 2, 3), KyGePoint3d(-1, 0, 1)})
    pline->appendVertex(vertexId, std::make_unique<KyDb3dPolylineVertex>(p));
  return id;
}

/// A 4 x 4 square with a round hole of radius 1 in its middle.
inline KyDbObjectId addHatch(KyDbDatabase& db)
{
  auto hatch = std::make_unique<KyDbHatch>();
  hatch->setPattern(KyDbHatch::kPreDefined, "ANSI31");
  hatch->setPatternScale(2.0);
  hatch->setAssociative(true);
  hatch->appendLoop(KyDbHatch::kExternal, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // The circle runs to a full turn and takes pi from the square's 16, which leaves an area of
  // about 12.86.
  KyDbHatch::Edge circle;
  circle.kind = KyDbHatch::Edge::kCirArc;
  circle.center = {2, 2};
  circle.radius = 1.0;
  circle.endAngle = 2 * std::numbers::pi;
  // This edge starts and ends at (1,1), so it has no length and encloses nothing. It makes the
  // loop hold two kinds of edge.
  KyDbHatch::Edge line;
  line.start = {1, 1};
  line.end = {1, 1};
  hatch->appendLoop(KyDbHatch::kDefault, {circle, line});
  return append(db.modelSpaceId(), std::move(hatch));
}

inline KyDbObjectId addSolid(KyDbDatabase& db)
{
  auto solid = std::make_unique<KyDb3dSolid>();
  // The unit cube is handed in beside the bytes as the solid's extents.
  solid->setBody({'F', 'X', 1, 2, 3}, KyDbExtents({0, 0, 0}, {1, 1, 1}));
  return append(db.modelSpaceId(), std::move(solid));
}

/// Block "Box" (of addReference) in 3 rows 5 apart and 2 columns.
inline KyDbObjectId addMInsert(KyDbDatabase& db)
{
  auto insert = std::make_unique<KyDbMInsertBlock>();
  KyDbObjectId box;
  // addReference must have run on the same drawing before, since "Box" is looked up here and not
  // made.
  KyDbOpenGuard<KyDbBlockTable>(db.blockTableId(), KyDbOpenMode::eForRead)->getAt("Box", box);
  insert->setBlockTableRecord(box);
  insert->setRows(3);
  insert->setColumns(2);
  // Three rows 5 apart stand at 0, 5 and 10 from the first, and two columns make six copies. The
  // column spacing keeps its default.
  insert->setRowSpacing(5);
  return append(db.modelSpaceId(), std::move(insert));
}
