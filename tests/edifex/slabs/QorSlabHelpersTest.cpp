// QorSlabHelpersTest.cpp - what the slab commands share: whether a vertex
// can go, a new element's defaults, picking a slab's edge, the style lists
// of each kind, the parts a trim hands back and a hole picked in an
// oblique view.
#include "QorSlabHelpers.h"

#include <cmath>

#include "KyDbLine.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"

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

TEST_F(QorSlabHelpersTest, ANewElementHasTheDrawingsStandardStyleOfItsKind)
{
  QorDictSlabStyle slabStyles(drawing());
  QorDictRoofSlabStyle roofSlabStyles(drawing());
  ASSERT_TRUE(slabStyles.isValid() && roofSlabStyles.isValid());
  const KyDbObjectId standards[] = {slabStyles.getStandardRecordId(),
                                    roofSlabStyles.getStandardRecordId()};
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<QorDbSlabBase> made;
    ASSERT_EQ(qorCreateSlabObject(kind, made), Kymo::eOk);
    ASSERT_FALSE(standards[kind].isNull());
    EXPECT_EQ(made->styleId(), standards[kind]);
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

// On a slab raised above the picked points, seen from above: a pick on an
// edge comes back on the slab's top with that edge; one away from the
// edges keeps the point picked and the caller's edge.
TEST_F(QorSlabHelpersTest, APickedEdgeIsOnTheSlabsTop)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  double top = 0.0;
  {
    KyDbOpenGuard<QorDbSlab> raised(slab, KyDbOpenMode::eForWrite);
    ASSERT_EQ(raised->setVerticalOffset(500.0), Kymo::eOk);
    top = raised->topPlane().pointOnPlane().z;
  }
  ASSERT_GT(std::abs(top), 1.0);
  struct Pick {
    const char* at;
    int edge; // -1: the caller's
    KyGePoint3d point;
  };
  for (const Pick& p : {Pick{"100,50", 1, {100, 50, top}}, Pick{"50,50", -1, {50, 50, 0}}}) {
    SCOPED_TRACE(p.at);
    KyDbObjectId picked;
    int ring = -1, edge = -1;
    KyGePoint3d at;
    QorPromptTestInput input({p.at});
    EXPECT_EQ(qorSlabPickEdge(0, "Edge", picked, ring, edge, at), 3);
    EXPECT_EQ(picked, slab);
    EXPECT_EQ(edge, p.edge);
    EXPECT_TRUE(at.isEqualTo(p.point)) << at.x << "," << at.y << "," << at.z;
  }
}

// Each kind lists its own styles and edge styles, never the other kind's.
TEST_F(QorSlabHelpersTest, EachKindListsItsOwnStyles)
{
  KyDbObjectId concrete, tiles, fascia, gutter;
  QorDictSlabStyle slabStyles(drawing());
  ASSERT_TRUE(slabStyles.isValid(false));
  ASSERT_EQ(slabStyles.setAt("Concrete", std::make_unique<QorDbSlabStyle>(), &concrete), Kymo::eOk);
  QorDictRoofSlabStyle roofStyles(drawing());
  ASSERT_TRUE(roofStyles.isValid(false));
  ASSERT_EQ(roofStyles.setAt("Tiles", std::make_unique<QorDbRoofSlabStyle>(), &tiles), Kymo::eOk);
  QorDictSlabEdgeStyle edgeStyles(drawing());
  ASSERT_TRUE(edgeStyles.isValid(false));
  ASSERT_EQ(edgeStyles.setAt("Fascia", std::make_unique<QorDbSlabEdgeStyle>(), &fascia), Kymo::eOk);
  QorDictRoofSlabEdgeStyle roofEdgeStyles(drawing());
  ASSERT_TRUE(roofEdgeStyles.isValid(false));
  ASSERT_EQ(roofEdgeStyles.setAt("Gutter", std::make_unique<QorDbRoofSlabEdgeStyle>(), &gutter),
            Kymo::eOk);
  struct Listing {
    int kind;
    Kymo::ErrorStatus (*list)(int, QorStrObjIdList&);
    KyDbObjectId own, other;
  };
  for (const Listing& l : {Listing{0, qorListSlabStylesOfKind, concrete, tiles},
                           Listing{1, qorListSlabStylesOfKind, tiles, concrete},
                           Listing{0, qorListSlabEdgeStylesOfKind, fascia, gutter},
                           Listing{1, qorListSlabEdgeStylesOfKind, gutter, fascia}}) {
    QorStrObjIdList list;
    ASSERT_EQ(l.list(l.kind, list), Kymo::eOk);
    int at = -1;
    EXPECT_TRUE(list.findId(l.own, at)) << l.kind;
    EXPECT_FALSE(list.findId(l.other, at)) << l.kind;
  }
}

// A trim that leaves three pieces: the slab keeps one, and each other one
// becomes a copy of it, its settings too; a trim in one piece adds none.
TEST_F(QorSlabHelpersTest, ThePartsATrimHandsBackBecomeCopiesOfTheSlab)
{
  const auto slabs = [&] {
    std::vector<double> areas;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSlab> slab(it.objectId(), KyDbOpenMode::eForRead); slab) {
        EXPECT_EQ(slab->thickness(), 321.0);
        areas.push_back(slab->outline().area());
      }
    std::sort(areas.begin(), areas.end());
    return areas;
  };
  // Arms 100, 200 and 50 wide on a 100 deep back.
  const std::vector<KyGePoint2d> comb{{0, 0},     {650, 0},   {650, 400}, {600, 400}, {600, 100},
                                      {500, 100}, {500, 400}, {300, 400}, {300, 100}, {200, 100},
                                      {200, 400}, {100, 400}, {100, 100}, {0, 100}};
  const KyDbObjectId id = addSlab(comb);
  {
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->setThickness(321.0), Kymo::eOk);
    std::vector<QorSlabOutline> rest;
    ASSERT_EQ(slab->trimByPlane(KyGePlane({0, 50, 0}, {0, 1, 0}), &rest), Kymo::eOk);
    ASSERT_TRUE(rest.empty()) << "the back alone is one piece";
    qorSlabSeparateParts(*slab, rest);
  }
  EXPECT_EQ(slabs(), (std::vector<double>{650.0 * 50}));
  const KyDbObjectId arms = addSlab(comb);
  {
    KyDbOpenGuard<QorDbSlab> slab(arms, KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->setThickness(321.0), Kymo::eOk);
    std::vector<QorSlabOutline> rest;
    ASSERT_EQ(slab->trimByPlane(KyGePlane({0, 200, 0}, {0, -1, 0}), &rest), Kymo::eOk);
    ASSERT_EQ(rest.size(), 2u);
    qorSlabSeparateParts(*slab, rest);
  }
  EXPECT_EQ(slabs(), (std::vector<double>{50.0 * 200, 100.0 * 200, 650.0 * 50, 200.0 * 200}));
}

int slabSetView(const KyGeVector3d& towardsViewer)
{
  const double target[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
  const double direction[3] = {towardsViewer.x, towardsViewer.y, towardsViewer.z};
  const KyResBufPtr view(kyutBuildList(RTDXF0, "VIEW", 71, 0, 43, 0.0, 44, 0.0, 12, target, 11,
                                       direction, 50, 0.0, 10, centre, 40, 100.0, 41, 100.0, 42,
                                       50.0, 0));
  return kyedSetCurrentView(view.get());
}

struct SlabProjectionCase {
  const char* name;
  KyGeVector3d view; // towards the viewer
  KyGePoint3d picked;
};

class QorSlabProjectionCases : public QorSlabHelpersTest,
                               public ::testing::WithParamInterface<SlabProjectionCase> {};

// A picked point goes along the view onto the slab's top plane; a view
// along that plane leaves it where it was.
TEST_P(QorSlabProjectionCases, FollowsTheView)
{
  const SlabProjectionCase& c = GetParam();
  ASSERT_EQ(slabSetView(c.view), kKyEdNormal);
  // The view is the editor's: the next test starts from above again.
  struct FromAboveAgain {
    ~FromAboveAgain() { slabSetView(KyGeVector3d::kZAxis); }
  } fromAboveAgain;
  auto slab = std::make_unique<QorDbSlab>();
  slab->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
            Kymo::eOk);
  ASSERT_EQ(slab->setOutline(outline), Kymo::eOk);
  ASSERT_EQ(slab->setVerticalOffset(10.0), Kymo::eOk);
  const double top = slab->topPlane().pointOnPlane().z;
  // Along the view onto the top, or where it was for a view along the plan.
  const KyGePoint3d expected =
      c.view.z == 0.0 ? c.picked : c.picked + c.view * ((top - c.picked.z) / c.view.z);
  const KyGePoint3d at = qorProjectPointOntoSlab(*slab, c.picked);
  EXPECT_TRUE(at.isEqualTo(expected)) << at.x << "," << at.y << "," << at.z << " top " << top;
}

// In an oblique view a pick on the slab's outer edge goes along the view
// onto the raised slab, where the hole's edge lies: the hole goes.
TEST_F(QorSlabHelpersTest, RemoveHolePickedInAnObliqueViewFollowsTheView)
{
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
            Kymo::eOk);
  ASSERT_EQ(outline.addHole({{40, 40}, {60, 40}, {60, 60}, {40, 60}}), Kymo::eOk);
  auto made = std::make_unique<QorDbSlab>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
  ASSERT_EQ(made->setVerticalOffset(500.0), Kymo::eOk);
  const double top = made->topPlane().pointOnPlane().z;
  ASSERT_GT(std::abs(top), 1.0);
  const KyDbObjectId slab = add(std::move(made));
  // The view shifts a point at height 0 by 40 in x on its way to the top.
  ASSERT_EQ(slabSetView({40.0 / top, 0, 1}), kKyEdNormal);
  struct FromAboveAgain {
    ~FromAboveAgain() { slabSetView(KyGeVector3d::kZAxis); }
  } fromAboveAgain;
  const std::string said = runCommand("QorSlabRemoveHole", {"0,50"});
  KyDbOpenGuard<QorDbSlab> after(slab, KyDbOpenMode::eForRead);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->outline().ringCount(), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Views, QorSlabProjectionCases,
    ::testing::Values(SlabProjectionCase{"FromAbove", {0, 0, 1}, {20, 30, 500}},
                      SlabProjectionCase{"AlongThePlaneUnchanged", {1, 0, 0}, {20, 30, 500}},
                      SlabProjectionCase{"Oblique", {1, 0, 1}, {20, 30, -40}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
