// QorCloneHelpersTest.cpp - deep clones within a drawing, moved or not.
#include <gtest/gtest.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDb2dPolyline.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGeMatrix3d.h"
#include "QorCloneHelpers.h"
#include "QorModelTestDrawing.h"

namespace {

// A 3d polyline whose vertices come along with it: only the polyline is one
// of the ids asked for.
KyDbObjectId polyline(KyDbDatabase& db)
{
  const KyDbObjectId id = qorTestAppend(db, std::make_unique<KyDb3dPolyline>());
  KyDbOpenGuard<KyDb3dPolyline> poly(id, KyDbOpenMode::eForWrite);
  // The vertices lie on y 0 and differ only in x, so a move along y can be read straight from the
  // results.
  for (double x : {0.0, 1.0}) {
    KyDbObjectId vertex;
    // EXPECT is needed here because a failing ASSERT does a bare return, which doesn't compile in
    // a function that returns a value.
    EXPECT_EQ(
        poly->appendVertex(vertex, std::make_unique<KyDb3dPolylineVertex>(KyGePoint3d(x, 0, 0))),
        Kymo::eOk);
  }
  return id;
}

std::vector<KyDbObjectId> modelEntities(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> model(db.modelSpaceId(), KyDbOpenMode::eForRead);
  std::vector<KyDbObjectId> ids;
  // The ids come in the iterator's order. The move test relies on this when it takes the second id
  // for the clone.
  for (KyDbIdIterator it = model->newIterator(); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

// Reads each vertex through its own id, so the result shows what the vertex objects themselves
// store.
std::vector<KyGePoint3d> vertexPositions(KyDbObjectId id)
{
  KyDbOpenGuard<KyDb3dPolyline> poly(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  for (KyDbIdIterator it = poly->vertexIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDb3dPolylineVertex> vertex(it.objectId(), KyDbOpenMode::eForRead);
    points.push_back(vertex->position());
  }
  return points;
}

TEST(QorCloneHelpersTest, OnlyTheClonesOfTheGivenIdsAreMovedAndOnlyOnce)
{
  KyDbDatabase db;
  const KyDbObjectId original = polyline(db);
  // Created after the polyline is built, so the text compared below covers the cloning alone.
  KyRxTestOutput output;
  ASSERT_EQ(qorDeepCloneAndTransformOne(db, original, db.modelSpaceId(),
                                        KyGeMatrix3d::translation(KyGeVector3d(0, 5, 0)), true),
            Kymo::eOk);
  const std::vector<KyDbObjectId> ids = modelEntities(db);
  // This must stop the test on failure, since the second id is used next.
  ASSERT_EQ(ids.size(), 2u);
  // Vertices cloned along ride with their polyline; moving them too would
  // put them at y 10.
  EXPECT_EQ(vertexPositions(ids[1]),
            (std::vector<KyGePoint3d>{KyGePoint3d(0, 5, 0), KyGePoint3d(1, 5, 0)}));
  EXPECT_EQ(vertexPositions(original),
            (std::vector<KyGePoint3d>{KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)}));
  // The polyline is reported as transformed, its two vertices only as cloned, in that order. Each
  // message starts with a line break instead of ending with one.
  EXPECT_EQ(output.take(), "\nCloned And Transformed: KyDb3dPolyline"
                           "\nCloned: KyDb3dPolylineVertex\nCloned: KyDb3dPolylineVertex");
}

TEST(QorCloneHelpersTest, QuietCloneSaysNothingAndObjectsThatAreNoEntitiesAreLeftOut)
{
  KyDbDatabase db;
  const KyDbObjectId line =
      qorTestAppend(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  {
    // The inner scope closes the line again before it is cloned.
    KyDbOpenGuard<KyDbLine> open(line, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->createExtensionDictionary(), Kymo::eOk);
  }
  KyRxTestOutput output;
  ASSERT_EQ(qorDeepCloneOne(db, line, db.modelSpaceId(), false), Kymo::eOk);
  // The last argument of the clone call turns the messages off; the clone itself is still made, as
  // the count of two shows.
  EXPECT_EQ(output.take(), "");
  EXPECT_EQ(modelEntities(db).size(), 2u);
  // The extension dictionary is cloned along but is no entity: no line for it.
  ASSERT_EQ(qorDeepCloneObjects(db, {line}, db.modelSpaceId(), true), Kymo::eOk);
  EXPECT_EQ(output.take(), "\nCloned: KyDbLine");
  ASSERT_EQ(qorDeepCloneAndTransform(db, {line}, db.modelSpaceId(), KyGeMatrix3d(), false),
            Kymo::eOk);
  // Taking the output also clears it: the line reported by the previous call must not appear again
  // after this quiet one.
  EXPECT_EQ(output.take(), "");
}

TEST(QorCloneHelpersTest, RefusedCloneGivesTheHostsStatus)
{
  KyDbDatabase db;
  // A null id is refused. The check accepts whatever error status comes back, as long as it isn't
  // eOk.
  EXPECT_NE(qorDeepCloneOne(db, KyDbObjectId(), db.modelSpaceId(), true), Kymo::eOk);
  // The refused call must leave nothing behind in model space.
  EXPECT_EQ(modelEntities(db).size(), 0u);
}

} // namespace
