// QorSlabHelpersTest.cpp - what the slab commands share: whether a vertex
// can go, a new element's defaults, and picking a slab's edge.
#include "QorSlabHelpers.h"
#include "KyDbLine.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorSlabHelpersTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addSlab(const std::vector<KyGePoint2d>& points)
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(points)), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
};

TEST_F(QorSlabHelpersTest, AVertexCanGoOnlyFromARingOfMoreThanThree)
{
  EXPECT_FALSE(qorSlabCanRemoveVertex(addSlab({{0, 0}, {10, 0}, {0, 10}})));
  EXPECT_TRUE(qorSlabCanRemoveVertex(addSlab({{0, 0}, {10, 0}, {10, 10}, {0, 10}})));
  EXPECT_FALSE(qorSlabCanRemoveVertex(
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)))));
  EXPECT_FALSE(qorSlabCanRemoveVertex(KyDbObjectId()));
}

TEST_F(QorSlabHelpersTest, ANewElementIsOfItsKind)
{
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<QorDbSlabBase> made;
    ASSERT_EQ(qorCreateSlabObject(kind, made), Kymo::eOk);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA() == QorDbRoofSlab::desc(), kind == 1);
    EXPECT_EQ(made->database(), nullptr) << "not yet in the drawing";
  }
}

TEST_F(QorSlabHelpersTest, APickOnAnEdgeFindsItAndOneBesideLeavesThePreset)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  KyDbObjectId picked;
  int ring = -1, edge = -1;
  KyGePoint3d at;
  {
    QorPromptTestInput input({"100,50"});
    EXPECT_EQ(qorSlabPickEdge(0, "Edge", picked, ring, edge, at), 3);
  }
  EXPECT_EQ(picked, slab);
  EXPECT_EQ(ring, 0);
  EXPECT_EQ(edge, 1);
  ring = edge = -1;
  {
    // A roof slab is asked for: the slab is not taken.
    QorPromptTestInput input({"100,50"});
    EXPECT_NE(qorSlabPickEdge(1, "Edge", picked, ring, edge, at), 3);
  }
  EXPECT_EQ(edge, -1);
}

} // namespace
