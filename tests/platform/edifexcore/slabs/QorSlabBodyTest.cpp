// QorSlabBodyTest.cpp - what a slab's body shows of its edges' angles and of
// the objects that add to or cut it; the audit; the automation settings of
// slabs and roof slabs; the edge profile editor; the ring operations that
// match a roof slab's outline to a roof face.
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

#include "FormixBody.h"
#include "KyDbAlloc.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyGeLine2d.h"
#include "QorDbMassElem.h"
#include "QorDbSlabBase.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorSlabAutomation.h"
#include "QorSpaces.h"

namespace qor_slab_body_test {

using QorSlabBodyTest = QorEdifexTestDrawing;

// The slab records take angles in radians; the tests write degrees times this.
constexpr double kDegree = std::numbers::pi / 180.0;

// The corners run counterclockwise from the lower left, so the edges are 0 at y0, 1 at x1, 2 at y1
// and 3 at x0. Tests that pick an edge by number rely on this order.
std::vector<KyGePoint2d> box(double x0, double y0, double x1, double y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

/// x0..x1 by y0..y1, 200 thick, flat; edge 1 is the one at x1.
std::unique_ptr<QorDbSlab> boxSlab(double x0, double y0, double x1, double y1)
{
  // EXPECT and not ASSERT in this helper: ASSERT returns without a value, so it fits void
  // functions only. After a failed step the slab is still returned and the test goes on.
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(box(x0, y0, x1, y1))), Kymo::eOk);
  auto slab = std::make_unique<QorDbSlab>();
  EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
  EXPECT_EQ(slab->setThickness(200), Kymo::eOk);
  return slab;
}

// Flat slabs pass orientation 0 here. The sloped one passes 1, for which 90 degrees stands square
// to the tilted face instead of plumb.
void setEdgeAngle(QorDbSlabBase& slab, int edge, double angle, int orientation)
{
  // A copy of the whole record, so the edge's id, overhang and style go back unchanged with the
  // new angle.
  QorSlabEdge record = *slab.outline().edgeAt(0, edge);
  record.angle = angle;
  record.orientation = orientation;
  // A failed ASSERT leaves this helper only; the calling test runs on with the old angle.
  ASSERT_EQ(slab.changeOutline([&](QorSlabOutline& o) { return o.setEdge(0, edge, record); }),
            Kymo::eOk);
}

// The entity's ownership passes on here, so a test reaches the object afterwards by its id and has
// to open it.
KyDbObjectId append(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &db), Kymo::eOk);
  return id;
}

// Asked again after the standard record was erased, this gives a different id; the audit tests
// count on that.
template <class Dictionary> KyDbObjectId standardOf(KyDbDatabase* db)
{
  Dictionary dictionary(db);
  EXPECT_TRUE(dictionary.isValid());
  return dictionary.getStandardRecordId();
}

template <class Dictionary> std::string nameOf(KyDbDatabase* db, KyDbObjectId id)
{
  Dictionary dictionary(db);
  std::string name;
  EXPECT_TRUE(dictionary.isValid());
  EXPECT_EQ(dictionary.nameAt(id, name), Kymo::eOk);
  return name;
}

// The guard closes the slab on return. An open that fails gives 0.0, so the caller's volume check
// fails instead of a null slab being used.
double bodyVolumeOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(slab.status(), Kymo::eOk);
  return slab ? slab->body().volume() : 0.0;
}

// A plumb edge leaning in by 45 degrees loses a wedge 200 by 200 along its
// 4000; leaning out, it gains one. The other edges stay plumb.
struct AngleCase {
  const char* name;
  double angle;
  // Change of volume, counted in wedges of 200 by 200 by 4000 halved, which is 8e7. Negative takes
  // away, positive adds.
  double wedges;
};
// At 60 degrees the bottom moves in by 200 / tan 60 = 115.47, which is 0.577 of the 45 degree
// case: 4.8e9 - 0.577 * 8e7 = about 4.754e9.
const AngleCase kAngleCases[] = {
    {"plumb", 90 * kDegree, 0.0},
    {"inAt45", 45 * kDegree, -1.0},
    {"outAt45", 135 * kDegree, 1.0},
    {"inAt60", 60 * kDegree, -1.0 / std::tan(60 * kDegree)},
};
class QorSlabEdgeAngleTest : public QorSlabBodyTest,
                             public ::testing::WithParamInterface<AngleCase> {};

TEST_P(QorSlabEdgeAngleTest, CutsTheFaceAtItsAngle)
{
  const AngleCase& c = GetParam();
  auto slab = boxSlab(0, 0, 6000, 4000);
  setEdgeAngle(*slab, 1, c.angle, 0);
  // The wedge has a right triangle as its section, with the thickness as height and, at 45
  // degrees, the same 200 as its base.
  const double wedge = 0.5 * 200 * 200 * 4000;
  EXPECT_NEAR(slab->body().volume(), 6000.0 * 4000 * 200 + c.wedges * wedge, 1e-3);
  // The top stays where the outline is.
  EXPECT_NEAR(slab->body().interval().upper.x, std::max(6000.0, 6000.0 + 200 * c.wedges), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSlabEdgeAngleTest, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabBodyTest, ASquareEdgeOfASlopedSlabStandsSquareToItsFace)
{
  auto slab = boxSlab(0, 0, 6000, 4000);
  // The outline keeps its size in plan, so with plumb edges the tilted body still ends at x 6000.
  ASSERT_EQ(slab->setSlope(30 * kDegree), Kymo::eOk);
  // Taken while the edges are still plumb, as the measure for the square ones below.
  const double plumbVolume = slab->body().volume();
  EXPECT_NEAR(slab->body().interval().upper.x, 6000, 1e-6);
  // Uphill the square face reaches out at the bottom by the thickness
  // times the slope's sine; downhill it reaches in, within the outline.
  setEdgeAngle(*slab, 1, 90 * kDegree, 1);
  // The uphill edge alone would add a wedge: 200 * sin 30 = 100 at the bottom, hence 6100. This
  // edge takes the same wedge away at x 0, so the volume check needs both.
  setEdgeAngle(*slab, 3, 90 * kDegree, 1);
  EXPECT_NEAR(slab->body().interval().upper.x, 6100, 1e-6);
  EXPECT_NEAR(slab->body().interval().lower.x, 0, 1e-6);
  // Both square faces are parallel: the body only shifts, its volume stays.
  EXPECT_NEAR(slab->body().volume(), plumbVolume, plumbVolume * 1e-9);
  // The volume the slab reports of itself has to agree with the one measured on its solid.
  EXPECT_NEAR(slab->body().volume(), slab->volume(), plumbVolume * 1e-9);
}

TEST_F(QorSlabBodyTest, ArcsAtAnAngleMakeACone)
{
  // Three arcs of a circle of radius 2000, each leaning in at 45 degrees:
  // a cone's frustum down to radius 1800.
  QorSlabRing disc;
  // Vertices at 0, 120 and 240 degrees; edge i runs from vertex i to the next one, the last back
  // to the first.
  for (int i = 0; i < 3; ++i) {
    const double angle = 2 * std::numbers::pi * i / 3;
    // A bulge is the tangent of a quarter of the arc's angle: 120 / 4 = 30 degrees, or pi / 6.
    disc.vertices.push_back(
        {{2000 * std::cos(angle), 2000 * std::sin(angle)}, std::tan(std::numbers::pi / 6)});
    QorSlabEdge edge;
    edge.id = i;
    edge.angle = 45 * kDegree;
    disc.edges.push_back(edge);
  }
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(disc), Kymo::eOk);
  QorDbSlab slab;
  ASSERT_EQ(slab.setOutline(outline), Kymo::eOk);
  ASSERT_EQ(slab.setThickness(200), Kymo::eOk);
  // Height times pi / 3 times (R*R + R*r + r*r), with R 2000 and r 1800, about 2.270e9. A plumb
  // disc would have 2.513e9.
  const double frustum = std::numbers::pi * 200 / 3 * (2000.0 * 2000 + 2000 * 1800 + 1800 * 1800);
  // Half a percent, about 1.1e7, leaves room for a solid made of flat facets, yet is far less than
  // the 2.4e8 between the frustum and a plumb disc.
  EXPECT_NEAR(slab.body().volume(), frustum, frustum * 5e-3);
  // The top keeps the full radius, and vertex 0 lies at x 2000.
  EXPECT_NEAR(slab.body().interval().upper.x, 2000, 1);
}

TEST_F(QorSlabBodyTest, AHoleEdgeLeaningInWidensTheHoleBelow)
{
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf(box(0, 0, 6000, 4000))), Kymo::eOk);
  ASSERT_EQ(outline.addHole(box(1000, 1500, 2000, 2500)), Kymo::eOk);
  QorDbSlab slab;
  ASSERT_EQ(slab.setOutline(outline), Kymo::eOk);
  ASSERT_EQ(slab.setThickness(200), Kymo::eOk);
  int ring = 0, edge = 0;
  // The edge is looked up by a point on it, so the test does not depend on the order in which the
  // hole's corners are stored.
  ASSERT_TRUE(slab.outline().edgeAtPoint({2000, 2000}, 1, ring, edge));
  // Ring 0 is the outer one, so the hole added after it must be ring 1.
  ASSERT_EQ(ring, 1);
  QorSlabEdge holeEdge = *slab.outline().edgeAt(ring, edge);
  // The hole's side at x 2000 reaches x 2200 at the bottom. The solid starts at (24e6 - 1e6) * 200
  // = 4.6e9 and loses 2e7.
  holeEdge.angle = 45 * kDegree;
  ASSERT_EQ(slab.changeOutline([&](QorSlabOutline& o) { return o.setEdge(ring, edge, holeEdge); }),
            Kymo::eOk);
  // The solid loses a wedge 200 by 200 along the hole's 1000.
  EXPECT_NEAR(slab.body().volume(), 4.6e9 - 0.5 * 200 * 200 * 1000, 1e-3);
}

TEST_F(QorSlabBodyTest, AFaceThatWouldFoldTheBottomLeavesEveryEdgePlumb)
{
  // Leaning in by the thickness over 1000 on both long sides of a strip
  // 1000 wide would cross the bottom over itself.
  auto slab = boxSlab(0, 0, 6000, 1000);
  // At 5 degrees the bottom would move in by 200 / tan 5 = 2286, more than the strip's 1000. The
  // outline still accepts the angle, as the helper asserts; the fallback happens when the body is
  // made.
  setEdgeAngle(*slab, 0, 5 * kDegree, 0);
  setEdgeAngle(*slab, 2, 5 * kDegree, 0);
  EXPECT_NEAR(slab->body().volume(), 6000.0 * 1000 * 200, 1e-3);
}

TEST_F(QorSlabBodyTest, InterferingObjectsAddToOrCutTheBody)
{
  const KyDbObjectId floor = append(mDb, boxSlab(0, 0, 6000, 4000));
  // Lies wholly inside the floor and is as thick, so it cuts a hole right through: 1000 * 1000 *
  // 200 = 2e8 off 4.8e9.
  const KyDbObjectId cutter = append(mDb, boxSlab(3000, 1000, 4000, 2000));
  // Touches the floor along x 0 without overlapping it, so a union adds its full 2e8 and nothing
  // is counted twice.
  auto raised = boxSlab(-1000, 0, 0, 1000);
  ASSERT_EQ(raised->setVerticalOffset(100), Kymo::eOk);
  const KyDbObjectId added = append(mDb, std::move(raised));
  const double whole = 6000.0 * 4000 * 200;
  {
    // The body is asked for after each change through one open slab, with no update() between:
    // adding or removing an interference must itself make the next body new.
    KyDbOpenGuard<QorDbSlab> slab(floor, KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->addInterference(cutter, QorSlabInterference::kSubtractive), Kymo::eOk);
    EXPECT_NEAR(slab->body().volume(), whole - 1000.0 * 1000 * 200, whole * 1e-9);
    // Beside the floor and 100 up, the added slab joins it whole.
    ASSERT_EQ(slab->addInterference(added, QorSlabInterference::kAdditive), Kymo::eOk);
    EXPECT_NEAR(slab->body().volume(), whole, whole * 1e-9);
    // With the cutter gone its hole closes again: 4.8e9 plus the added 2e8 makes 5.0e9.
    ASSERT_EQ(slab->removeInterference(cutter), Kymo::eOk);
    EXPECT_NEAR(slab->body().volume(), whole + 1000.0 * 1000 * 200, whole * 1e-9);
  }
}

TEST_F(QorSlabBodyTest, SlabsAddingToEachOtherMakeTheirBodiesOnce)
{
  const KyDbObjectId first = append(mDb, boxSlab(0, 0, 1000, 1000));
  const KyDbObjectId second = append(mDb, boxSlab(1000, 0, 2000, 1000));
  // The pairs form a ring, each slab naming the other; a body that followed every interference to
  // its end would never finish. Each guard closes at the end of its pass, before the body is asked
  // for.
  for (auto [id, other] : {std::pair{first, second}, std::pair{second, first}}) {
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->addInterference(other, QorSlabInterference::kAdditive), Kymo::eOk);
  }
  // The first takes the second, made without the first it adds to.
  EXPECT_NEAR(bodyVolumeOf(first), 2 * 1000.0 * 1000 * 200, 1e-3);
}

TEST_F(QorSlabBodyTest, AnObjectOfAnotherKindCutsTheSlabByWhatItDraws)
{
  auto floor = boxSlab(0, 0, 6000, 4000);
  // Lifted off z 0 so that a block 1000 high standing there runs right through the slab's 200.
  ASSERT_EQ(floor->setVerticalOffset(500), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(floor));
  auto block = std::make_unique<QorDbMassElem>();
  // The three setters share one signature, so the loop calls them through member pointers and
  // makes a cube of 1000.
  for (auto set : {&QorDbMassElem::setWidth, &QorDbMassElem::setDepth, &QorDbMassElem::setHeight})
    ASSERT_EQ(((*block).*set)(1000), Kymo::eOk);
  const KyDbObjectId cutter = append(mDb, std::move(block));
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  const double whole = slab->body().volume();
  ASSERT_EQ(slab->addInterference(cutter, QorSlabInterference::kSubtractive), Kymo::eOk);
  // A loose bound: the exact overlap depends on how the block lies about its own origin. 1e6 is
  // small beside the slab's 4.8e9 yet far above rounding.
  EXPECT_LT(slab->body().volume(), whole - 1e6);
  // A body lost altogether would have volume 0 and pass the check above; this one catches it.
  EXPECT_GT(slab->body().volume(), 0.0);
}

TEST_F(QorSlabBodyTest, TwoEdgesInLineAtOtherAnglesLeaveEveryEdgePlumb)
{
  // The bottom edge in two halves, one leaning in: no face could join them.
  QorSlabRing ring =
      QorSlabOutline::ringOf({{0, 0}, {3000, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
  // The bottom line of this half would lie 115.47 further in than that of the plumb half. The two
  // lines are parallel, so they have no common corner under (3000, 0).
  ring.edges[0].angle = 60 * kDegree;
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(ring), Kymo::eOk);
  QorDbSlab slab;
  ASSERT_EQ(slab.setOutline(outline), Kymo::eOk);
  ASSERT_EQ(slab.setThickness(200), Kymo::eOk);
  EXPECT_NEAR(slab.body().volume(), 6000.0 * 4000 * 200, 1e-3);
}

TEST_F(QorSlabBodyTest, TwoEdgesInLineAtOneAngleLeanAsOneFace)
{
  // The bottom edge in two halves, both leaning in at 60 degrees: the
  // wedge runs the whole 6000 as if the edge were one.
  QorSlabRing ring =
      QorSlabOutline::ringOf({{0, 0}, {3000, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
  ring.edges[0].angle = 60 * kDegree;
  // Equal angles put both bottom lines on one line, so the corner under (3000, 0) exists. This is
  // the one difference from the test before.
  ring.edges[1].angle = 60 * kDegree;
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(ring), Kymo::eOk);
  QorDbSlab slab;
  ASSERT_EQ(slab.setOutline(outline), Kymo::eOk);
  ASSERT_EQ(slab.setThickness(200), Kymo::eOk);
  // The bottom moves in by 200 / tan 60 = 115.47; half of that times 200 times 6000 is about
  // 6.93e7.
  const double wedge = 0.5 * 200 * (200 / std::tan(60 * kDegree)) * 6000;
  EXPECT_NEAR(slab.body().volume(), 6000.0 * 4000 * 200 - wedge, 1e-3);
  // Leaning in moves the lower rim only; the upper one still lies at y 0.
  EXPECT_NEAR(slab.body().interval().lower.y, 0.0, 1e-6);
}

TEST_F(QorSlabBodyTest, AnUpdateMakesTheBodyAgainAfterAnInterferingObjectChanged)
{
  const KyDbObjectId floor = append(mDb, boxSlab(0, 0, 6000, 4000));
  const KyDbObjectId cutter = append(mDb, boxSlab(3000, 1000, 4000, 2000));
  {
    KyDbOpenGuard<QorDbSlab> slab(floor, KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->addInterference(cutter, QorSlabInterference::kSubtractive), Kymo::eOk);
    // Makes the body now, so that a finished one is there when the cutter moves. Without this call
    // the first body below would already see the moved cutter, and the check for the old volume
    // would fail.
    slab->body();
  }
  {
    // The floor's guard has closed by now, and this one closes before the floor is opened again;
    // no two of these objects are held open at once.
    KyDbOpenGuard<QorDbSlab> slab(cutter, KyDbOpenMode::eForWrite);
    // Raised by 100, the cutter shares only half of the floor's 200: the cut shrinks from 2e8 to
    // 1e8.
    ASSERT_EQ(slab->setVerticalOffset(100), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbSlab> slab(floor, KyDbOpenMode::eForWrite);
  const double whole = 6000.0 * 4000 * 200;
  // Still the earlier body: a change in an interfering object does not reach the slab by itself.
  EXPECT_NEAR(slab->body().volume(), whole - 1000.0 * 1000 * 200, whole * 1e-9);
  // The caller has to ask for the new body. Volume goes from 4.6e9 to 4.7e9.
  ASSERT_EQ(slab->update(), Kymo::eOk);
  EXPECT_NEAR(slab->body().volume(), whole - 1000.0 * 1000 * 100, whole * 1e-9);
}

// The slab gets four references, of which three are erased behind its back: its style, the style
// of edge 2 and the object that cuts it. The fourth must outlive the mending.
TEST_F(QorSlabBodyTest, TheAuditFindsLostStylesAndObjectsAndMends)
{
  const KyDbObjectId lostSlab = append(mDb, boxSlab(0, 0, 100, 100));
  const KyDbObjectId keptSlab = append(mDb, boxSlab(200, 0, 300, 100));
  const KyDbObjectId style = standardOf<QorDictSlabStyle>(&mDb);
  const KyDbObjectId edgeStyle = standardOf<QorDictSlabEdgeStyle>(&mDb);
  auto made = boxSlab(0, 0, 6000, 4000);
  ASSERT_EQ(made->setStyleId(style), Kymo::eOk);
  QorSlabEdge styled = *made->outline().edgeAt(0, 2);
  styled.edgeStyleId = edgeStyle;
  ASSERT_EQ(made->changeOutline([&](QorSlabOutline& o) { return o.setEdge(0, 2, styled); }),
            Kymo::eOk);
  ASSERT_EQ(made->addInterference(lostSlab, QorSlabInterference::kSubtractive), Kymo::eOk);
  ASSERT_EQ(made->addInterference(keptSlab, QorSlabInterference::kAdditive), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(made));
  // Erased only after the slab was stored with them, so its references were good when they were
  // set.
  for (KyDbObjectId lost : {style, edgeStyle, lostSlab}) {
    KyDbOpenGuard<KyDbObject> object(lost, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  // A copy of all the slab's data, to show that an audit which only reports changes nothing.
  const QorSlabData before = slab->data();
  // False asks for a report: the three losses are counted as errors, and none as fixed.
  KyDbAuditInfo report(false);
  ASSERT_EQ(slab->audit(&report), Kymo::eOk);
  EXPECT_EQ(report.numErrors(), 3);
  EXPECT_EQ(report.numFixes(), 0);
  EXPECT_EQ(slab->data(), before);
  // True lets the audit mend what it finds.
  KyDbAuditInfo fix(true);
  ASSERT_EQ(slab->audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numFixes(), 3);
  // The standard asked for now is a new record, since the one the slab had was erased; hence the
  // next check that the id differs.
  EXPECT_EQ(slab->styleId(), standardOf<QorDictSlabStyle>(&mDb));
  EXPECT_NE(slab->styleId(), style);
  // A lost edge style becomes null, unlike the slab's own style, which is replaced by the
  // standard.
  EXPECT_TRUE(slab->outline().edgeAt(0, 2)->edgeStyleId.isNull());
  ASSERT_EQ(slab->interferences().size(), 1u);
  // The additive object stays; only the entry whose object is gone is dropped.
  EXPECT_EQ(slab->interferences()[0].objectId, keptSlab);
  // A second report must find nothing, or the fixes did not hold.
  KyDbAuditInfo again(false);
  ASSERT_EQ(slab->audit(&again), Kymo::eOk);
  EXPECT_EQ(again.numErrors(), 0);
}

TEST_F(QorSlabBodyTest, ARoofSlabThatLostItsStyleTakesTheRoofSlabStandard)
{
  auto made = std::make_unique<QorDbRoofSlab>();
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf(box(0, 0, 1000, 1000))), Kymo::eOk);
  ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
  // A roof slab's styles are kept in a dictionary of their own; falling back to the plain slab
  // standard would give it a style of the wrong kind.
  const KyDbObjectId roofStyle = standardOf<QorDictRoofSlabStyle>(&mDb);
  ASSERT_EQ(made->setStyleId(roofStyle), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(made));
  {
    KyDbOpenGuard<KyDbObject> style(roofStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbRoofSlab> slab(id, KyDbOpenMode::eForWrite);
  KyDbAuditInfo fix(true);
  ASSERT_EQ(slab->audit(&fix), Kymo::eOk);
  // The style is the only thing lost, so exactly one fix is due.
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_EQ(slab->styleId(), standardOf<QorDictRoofSlabStyle>(&mDb));
  EXPECT_NE(slab->styleId(), roofStyle);
}

TEST_F(QorSlabBodyTest, SlabsAndRoofSlabsNameTheirAutomationClasses)
{
  GUID id{};
  ASSERT_EQ(QorDbSlab().getClassID(id), Kymo::eOk);
  EXPECT_EQ(id, qorSlabAutomationClass().classId());
  ASSERT_EQ(QorDbRoofSlab().getClassID(id), Kymo::eOk);
  EXPECT_EQ(id, qorRoofSlabAutomationClass().classId());
  EXPECT_EQ(qorSlabAutomationClass().find("StyleName")->id, kQorSlabStyleName);
  // Found in lower case as well: the lookup by name ignores case.
  EXPECT_EQ(qorRoofSlabAutomationClass().find("stylename")->id, kQorRoofSlabStyleName);
  // The plain slab class does not know the roof slab's own settings.
  EXPECT_EQ(qorSlabAutomationClass().find(kQorRoofSlabBaselineEdgeStyle), nullptr);
  // The thickness keeps the same id in both classes and is a double in the roof slab's too.
  EXPECT_EQ(qorRoofSlabAutomationClass().find(kQorSlabThickness)->type, VT_R8);
}

struct SettingCase {
  const char* name;
  DISPID id;
  CComVariant value;
};
// Refusals at or beyond a limit: zero where a size must be positive, a slope of exactly 90
// degrees, whose tangent has no bound, values that are no finite number, and choices outside their
// list.
const SettingCase kRefusedSettings[] = {
    {"thicknessZero", kQorSlabThickness, CComVariant(0.0)},
    {"thicknessNaN", kQorSlabThickness, CComVariant(std::nan(""))},
    {"runZero", kQorSlabRun, CComVariant(0.0)},
    {"overhangNegative", kQorSlabOverhang, CComVariant(-1.0)},
    {"slopeRightAngle", kQorSlabSlopeAngle, CComVariant(std::numbers::pi / 2)},
    {"offsetInfinite", kQorSlabVerticalOffset, CComVariant(HUGE_VAL)},
    {"modeTwo", kQorSlabMode, CComVariant(std::int32_t(2))},
    {"directionMinusOne", kQorSlabSlopeDirection, CComVariant(std::int32_t(-1))},
    {"justifyFour", kQorSlabJustify, CComVariant(std::int32_t(4))},
};
class QorSlabSettingRefusal : public QorSlabBodyTest,
                              public ::testing::WithParamInterface<SettingCase> {};

TEST_P(QorSlabSettingRefusal, KeepsTheValue)
{
  // The settings are a counted COM object. The pointer keeps it alive for the whole test; the
  // reference below is for shorter calls and must not outlive it.
  CComPtr<CComObject<QorSlabSettings>> held = CComObject<QorSlabSettings>::create();
  QorSlabSettings& settings = *held;
  // Integer settings such as the mode are read as a double too, so one comparison serves every
  // case.
  const double before = settings.realProperty(GetParam().id);
  EXPECT_EQ(settings.putProperty(GetParam().id, GetParam().value), E_INVALIDARG);
  // Compared exactly: a refused value must leave no trace, not even a rounded or clamped one.
  EXPECT_EQ(settings.realProperty(GetParam().id), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSlabSettingRefusal, ::testing::ValuesIn(kRefusedSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabBodyTest, SettingsGoToASlabAndComeBack)
{
  const KyDbObjectId style = standardOf<QorDictSlabStyle>(&mDb);
  const KyDbObjectId edgeStyle = standardOf<QorDictSlabEdgeStyle>(&mDb);
  const std::string styleName = nameOf<QorDictSlabStyle>(&mDb, style);
  const std::string edgeName = nameOf<QorDictSlabEdgeStyle>(&mDb, edgeStyle);
  const KyDbObjectId id = append(mDb, boxSlab(0, 0, 6000, 4000));
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  CComPtr<CComObject<QorSlabSettings>> held = CComObject<QorSlabSettings>::create();
  QorSlabSettings& settings = *held;
  ASSERT_EQ(settings.putProperty(kQorSlabThickness, CComVariant(250.0)), S_OK);
  ASSERT_EQ(settings.putProperty(kQorSlabSlopeAngle, CComVariant(10 * kDegree)), S_OK);
  ASSERT_EQ(settings.putProperty(kQorSlabOverhang, CComVariant(50.0)), S_OK);
  ASSERT_EQ(settings.putProperty(kQorSlabVerticalOffset, CComVariant(30.0)), S_OK);
  // Any text is accepted here; the name is looked up only when the settings go to a slab and its
  // drawing is known.
  ASSERT_EQ(settings.putTextProperty(kQorSlabPerimeterEdgeStyle, "Nowhere"), S_OK);
  // A name the drawing lacks changes nothing.
  const QorSlabData before = slab->data();
  // Thickness, slope, overhang and offset are all good and still must not reach the slab: either
  // everything is applied or nothing.
  EXPECT_EQ(settings.applyTo(*slab), Kymo::eKeyNotFound);
  EXPECT_EQ(slab->data(), before);
  ASSERT_EQ(settings.putTextProperty(kQorSlabPerimeterEdgeStyle, edgeName), S_OK);
  ASSERT_EQ(settings.putTextProperty(kQorSlabStyleName, styleName), S_OK);
  ASSERT_EQ(settings.applyTo(*slab), Kymo::eOk);
  // Exact comparisons, since the values are handed over without any arithmetic.
  EXPECT_EQ(slab->thickness(), 250);
  EXPECT_EQ(slab->slope(), 10 * kDegree);
  EXPECT_EQ(slab->verticalOffset(), 30);
  EXPECT_EQ(slab->styleId(), style);
  // On a plain slab the overhang and the perimeter style go to all the edges; a roof slab treats
  // its first edge apart.
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(slab->outline().edgeAt(0, e)->overhang, 50) << e;
    EXPECT_EQ(slab->outline().edgeAt(0, e)->edgeStyleId, edgeStyle) << e;
  }
  // Without names the styles stay as they are.
  ASSERT_EQ(settings.putTextProperty(kQorSlabPerimeterEdgeStyle, ""), S_OK);
  ASSERT_EQ(settings.putTextProperty(kQorSlabStyleName, ""), S_OK);
  ASSERT_EQ(settings.applyTo(*slab), Kymo::eOk);
  EXPECT_EQ(slab->styleId(), style);
  EXPECT_EQ(slab->outline().edgeAt(0, 3)->edgeStyleId, edgeStyle);
  // A fresh object, so whatever it shows below came from the slab and not from the values put in
  // above.
  CComPtr<CComObject<QorSlabSettings>> heldBack = CComObject<QorSlabSettings>::create();
  QorSlabSettings& back = *heldBack;
  back.takeFrom(*slab);
  EXPECT_EQ(back.realProperty(kQorSlabThickness), 250);
  EXPECT_EQ(back.realProperty(kQorSlabOverhang), 50);
  EXPECT_EQ(back.textProperty(kQorSlabStyleName), styleName);
  EXPECT_EQ(back.textProperty(kQorSlabPerimeterEdgeStyle), edgeName);
  // Rise over the metric drawing's run of 100.
  EXPECT_EQ(back.realProperty(kQorSlabRun), 100);
  // 100 * tan 10 = 17.63: the rise is worked out from the slab's slope and the run.
  EXPECT_NEAR(back.realProperty(kQorSlabRise), 100 * std::tan(10 * kDegree), 1e-12);
}

// A palette tool's settings stand for a slab of their own kind only.
TEST_F(QorSlabBodyTest, SettingsLentASlabTakeItsValuesAndStandForIt)
{
  // Never appended to the drawing: lending needs no database object, and the slab stays owned by
  // this pointer.
  auto slab = std::make_unique<QorDbSlab>();
  ASSERT_EQ(slab->setThickness(320.0), Kymo::eOk);
  QorDbRoofSlab roof;
  CComPtr<CComObject<QorSlabSettings>> held = CComObject<QorSlabSettings>::create();
  // The kind is checked before anything is taken: a roof slab is refused by settings made for
  // plain slabs, and so is null.
  EXPECT_EQ(held->attachObject(&roof), E_INVALIDARG) << "a roof slab for slab settings";
  EXPECT_EQ(held->attachObject(nullptr), E_INVALIDARG);
  ASSERT_EQ(held->attachObject(slab.get()), S_OK);
  // Attaching reads the slab's values at once, with no takeFrom call.
  EXPECT_EQ(held->realProperty(kQorSlabThickness), 320.0);
  KyDbObject* object = nullptr;
  ASSERT_EQ(held->heldObject(&object), S_OK);
  EXPECT_EQ(object, slab.get());
  ASSERT_EQ(held->detachObject(), S_OK);
  // Nothing held is no error. The pointer still has the slab's address from before, so the null
  // below must have been written by this call.
  ASSERT_EQ(held->heldObject(&object), S_OK);
  EXPECT_EQ(object, nullptr);
}

TEST_F(QorSlabBodyTest, ARoofSlabsFirstEdgeTakesTheOverhangAndTheBaselineStyle)
{
  const KyDbObjectId edgeStyle = standardOf<QorDictRoofSlabEdgeStyle>(&mDb);
  const std::string edgeName = nameOf<QorDictRoofSlabEdgeStyle>(&mDb, edgeStyle);
  auto made = std::make_unique<QorDbRoofSlab>();
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf(box(0, 0, 6000, 4000))), Kymo::eOk);
  ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(made));
  KyDbOpenGuard<QorDbRoofSlab> slab(id, KyDbOpenMode::eForWrite);
  // True makes settings for a roof slab, which start with a slope of 30 degrees.
  CComPtr<CComObject<QorSlabSettings>> held = CComObject<QorSlabSettings>::create(true);
  QorSlabSettings& settings = *held;
  EXPECT_EQ(settings.realProperty(kQorSlabSlopeAngle), std::numbers::pi / 6);
  ASSERT_EQ(settings.putProperty(kQorSlabOverhang, CComVariant(300.0)), S_OK);
  ASSERT_EQ(settings.putTextProperty(kQorRoofSlabBaselineEdgeStyle, edgeName), S_OK);
  // A slab's edge style is no roof slab's.
  ASSERT_EQ(settings.putTextProperty(kQorRoofSlabPerimeterEdgeStyle, "Standard x"), S_OK);
  // One unknown name again refuses the whole set, though the baseline name is good.
  EXPECT_EQ(settings.applyTo(*slab), Kymo::eKeyNotFound);
  ASSERT_EQ(settings.putTextProperty(kQorRoofSlabPerimeterEdgeStyle, ""), S_OK);
  ASSERT_EQ(settings.applyTo(*slab), Kymo::eOk);
  EXPECT_EQ(slab->outline().edgeAt(0, 0)->overhang, 300);
  EXPECT_EQ(slab->outline().edgeAt(0, 0)->edgeStyleId, edgeStyle);
  // The other edges keep overhang 0 and no style, as the perimeter style was left without a name.
  for (int e = 1; e < 4; ++e) {
    EXPECT_EQ(slab->outline().edgeAt(0, e)->overhang, 0) << e;
    EXPECT_TRUE(slab->outline().edgeAt(0, e)->edgeStyleId.isNull()) << e;
  }
  CComPtr<CComObject<QorSlabSettings>> heldBack = CComObject<QorSlabSettings>::create(true);
  QorSlabSettings& back = *heldBack;
  back.takeFrom(*slab);
  // Read back from edge 0 for the baseline and from the others for the perimeter, where no style
  // gives an empty name.
  EXPECT_EQ(back.textProperty(kQorRoofSlabBaselineEdgeStyle), edgeName);
  EXPECT_EQ(back.textProperty(kQorRoofSlabPerimeterEdgeStyle), "");
}

TEST_F(QorSlabBodyTest, TheEdgeProfileEditorKeepsItsEdgeAndStyle)
{
  const KyDbObjectId edgeStyle = standardOf<QorDictSlabEdgeStyle>(&mDb);
  auto made = boxSlab(0, 0, 6000, 4000);
  ASSERT_EQ(
      made->changeOutline([](QorSlabOutline& o) { return o.addHole(box(1000, 1000, 2000, 2000)); }),
      Kymo::eOk);
  // Ring 1 is the hole, and its edge 1 is number 5 when counted through both rings: four outer
  // edges, then 0 and 1 of the hole.
  QorSlabEdge styled = *made->outline().edgeAt(1, 1);
  styled.edgeStyleId = edgeStyle;
  ASSERT_EQ(made->changeOutline([&](QorSlabOutline& o) { return o.setEdge(1, 1, styled); }),
            Kymo::eOk);
  const KyDbObjectId slab = append(mDb, std::move(made));
  QorDbSlabEdgeProfileEditor editor;
  // The value of an editor that has no edge yet. The refused calls below must leave it standing.
  EXPECT_EQ(editor.edgeIndex(), 0xFFFF);
  EXPECT_EQ(editor.setEdgeIndex(0x10000), Kymo::eInvalidInput);
  EXPECT_EQ(editor.setEdgeIndex(-1), Kymo::eInvalidInput);
  EXPECT_EQ(editor.edgeIndex(), 0xFFFF);
  // A slab style is a record of another class and is refused, while the roof slab's edge style
  // further down is accepted.
  EXPECT_EQ(editor.setEdgeStyleId(standardOf<QorDictSlabStyle>(&mDb)), Kymo::eNotThatKindOfClass);
  // Two rings of four edges make the numbers 0 to 7, so 8 is the first one out of range.
  EXPECT_EQ(editor.setEdgeOf(slab, 8), Kymo::eInvalidIndex);
  EXPECT_EQ(editor.edgeIndex(), 0xFFFF);
  // Edges count on through the rings: the hole's second is the sixth.
  ASSERT_EQ(editor.setEdgeOf(slab, 5), Kymo::eOk);
  EXPECT_EQ(editor.edgeIndex(), 5);
  // Taking an edge also takes that edge's style.
  EXPECT_EQ(editor.edgeStyleId(), edgeStyle);
  EXPECT_EQ(editor.setEdgeStyleId(standardOf<QorDictRoofSlabEdgeStyle>(&mDb)), Kymo::eOk);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(editor.qdfOutFields(&out), Kymo::eOk);
  // Kept in a vector of its own that outlives the reading filer, which is given its address and
  // size.
  const std::vector<std::uint8_t> bytes = out.buffer();
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size()});
  // Starts empty, so equal data can only have come from the bytes written.
  QorDbSlabEdgeProfileEditor read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.editData(), editor.editData());
}

TEST_F(QorSlabBodyTest, RingsCleanUpTurnAndSample)
{
  // The start is doubled and also repeated at the end; three distinct corners remain of the five
  // points.
  QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 0}});
  // Without any edge records, cleanUp has to supply one for each vertex it keeps.
  ring.edges.clear();
  ASSERT_EQ(ring.cleanUp(), Kymo::eOk);
  ASSERT_EQ(ring.count(), 3);
  EXPECT_EQ(ring.edges.size(), 3u);
  // Two points without an arc enclose nothing, so the ring is refused. The repeated point is
  // dropped all the same, as the count of 2 shows.
  QorSlabRing twice = QorSlabOutline::ringOf({{0, 0}, {1, 1}, {0, 0}});
  EXPECT_EQ(twice.cleanUp(), Kymo::eInvalidInput);
  EXPECT_EQ(twice.count(), 2);
  // Marks the edge, to follow its record through the turn.
  ring.edges[0].overhang = 7;
  // The first vertex stays first: (0,0), (100,100), (100,0). The counterclockwise ring now runs
  // clockwise, hence the negative area.
  ring.reverse();
  EXPECT_LT(ring.area(), 0.0);
  // The edge from (0,0) to (100,0) now runs back as the last one.
  EXPECT_EQ(ring.edges[2].overhang, 7);
  EXPECT_EQ(ring.vertices[2].point, KyGePoint2d(100, 0));
  // A half circle sampled at most 8 chords a full circle: its three inner
  // points on the circle.
  QorSlabRing half = QorSlabOutline::ringOf({{-100, 0}, {100, 0}});
  // A bulge of 1 is a half circle. From (100,0) back to (-100,0) it runs counterclockwise, over
  // (0,100).
  half.vertices[1].bulge = 1.0;
  // The tolerance of 0.001 would ask for many more points; the limit of 8 chords decides. Half a
  // circle gets 4 chords, so 3 points between its ends.
  const std::vector<KyGePoint2d> points = half.sampledPoints(0.001, 8);
  ASSERT_EQ(points.size(), 2u + 3u);
  for (const KyGePoint2d& p : points)
    EXPECT_NEAR(p.asVector().length(), 100, 1e-9);
  // Points 0 and 1 are the ends and 2 to 4 lie on the arc, so 3 is its top. This also shows that
  // the arc bulges to the right side.
  EXPECT_NEAR(points[3].y, 100, 1e-9);
}

TEST_F(QorSlabBodyTest, ARingExtendsByItsEdgeValues)
{
  QorSlabRing ring = QorSlabOutline::ringOf(box(0, 0, 1000, 500));
  ring.edges[0].id = 41;
  // The first edge out by 300: the neighbours follow along their lines.
  QorSlabRing extended = ring;
  // One value for each edge, negative for outwards and positive for inwards: the edge at y 0 goes
  // to y -300, and the area becomes 1000 * 800.
  ASSERT_EQ(extended.extendByEdgeValues({-300, 0, 0, 0}), Kymo::eOk);
  EXPECT_NEAR(extended.area(), 1000.0 * 800, 1e-6);
  EXPECT_NEAR(extended.vertices[0].point.y, -300, 1e-9);
  EXPECT_EQ(extended.edges[0].id, 41);
  QorSlabRing kept = ring;
  // Three values for four edges are refused, as is a value that is no number.
  EXPECT_EQ(kept.extendByEdgeValues({-300, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(kept.extendByEdgeValues({0, 0, std::nan(""), 0}), Kymo::eInvalidInput);
  // In by more than the width turns it over.
  EXPECT_EQ(kept.extendByEdgeValues({600, 0, 0, 0}), Kymo::eSetterFailed);
  // Checked once after all three refusals: none of them may have left the ring half changed.
  EXPECT_EQ(kept, ring);
}

TEST_F(QorSlabBodyTest, PointsMoveBetweenTheLowerAndUpperPolygons)
{
  // The third pair has coordinates that binary fractions cannot hold exactly, so adding a
  // difference to the lower point could miss the upper one by a last digit.
  const std::vector<KyGePoint3d> lower = {{0, 0, 0}, {1000, 0, 0}, {0.1, 0.2, 0.3}};
  const std::vector<KyGePoint3d> upper = {{0, 300, 100}, {1000, 300, 100}, {0.7, 0.1, 0.9}};
  std::vector<KyGePoint3d> moved;
  ASSERT_EQ(QorSlabOutline::movedBetween({{0, -50, 0}, {1000, 0, 0}, {0.1, 0.2, 0.3}}, lower, upper,
                                         0.5, moved),
            Kymo::eOk);
  ASSERT_EQ(moved.size(), 3u);
  // Each point moves by k times the step from its lower to its upper point: (0,-50,0) + 0.5 *
  // (0,300,100) = (0,100,50).
  EXPECT_EQ(moved[0], KyGePoint3d(0, 100, 50));
  ASSERT_EQ(QorSlabOutline::movedBetween(lower, lower, upper, 1.0, moved), Kymo::eOk);
  // With k 1 each point on its lower one lands on the upper one exactly.
  for (std::size_t i = 0; i < upper.size(); ++i)
    EXPECT_TRUE(moved[i].x == upper[i].x && moved[i].y == upper[i].y && moved[i].z == upper[i].z)
        << i;
  // The upper polygon has one point against three below, so the points cannot be paired.
  EXPECT_EQ(QorSlabOutline::movedBetween(lower, lower, {upper[0]}, 1.0, moved),
            Kymo::eInvalidInput);
  EXPECT_EQ(QorSlabOutline::movedBetween(lower, lower, upper, std::nan(""), moved),
            Kymo::eInvalidInput);
}

} // namespace qor_slab_body_test

namespace qor_slab_body_test {

/// 6000 x 4000 whose edge at x 6000 bulges into a half circle, with a hole
/// and an arc-sided hole.
QorSlabOutline clippedOutline()
{
  QorSlabRing outer = QorSlabOutline::ringOf(box(0, 0, 6000, 4000));
  // Edge 1, 4000 long, becomes a half circle of radius 2000 about (6000, 2000) that reaches x
  // 8000.
  outer.vertices[1].bulge = 1.0;
  // An id to recognise the edge at x 0 by after a clip.
  outer.edges[3].id = 77;
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(outer), Kymo::eOk);
  EXPECT_EQ(outline.addHole(box(1000, 1500, 2000, 2500)), Kymo::eOk);
  QorSlabRing round = QorSlabOutline::ringOf(box(3000, 1000, 4000, 3000));
  // The side at y 3000 rises by 0.5 * 1000 / 2 = 250, to y 3250. Holes given by addHole are points
  // only, so this ring goes in with its bulge through addRing.
  round.vertices[2].bulge = 0.5;
  EXPECT_EQ(outline.addRing(round), Kymo::eOk);
  return outline;
}

// Lines through edges, holes, the arc twice and along an edge, each
// checked against the profile's own exact slice.
struct ClipCase {
  const char* name;
  KyGePoint2d point;
  KyGeVector2d direction;
};
// The side kept is the left one along the direction: {0, 1} keeps the smaller x, {0, -1} the
// larger. Along the bottom edge the whole outline lies to the left.
const ClipCase kClipCases[] = {
    {"throughTheMiddle", {3000, 0}, {0, 1}},
    {"throughTheFirstHole", {1500, 0}, {0, -1}},
    {"acrossTheArcTwice", {7000, -100}, {0, 1}},
    {"slantingThroughBothHoles", {0, 500}, {6000, 2500}},
    {"alongTheBottomEdge", {0, 0}, {1, 0}},
    {"throughACorner", {0, 0}, {1, 1}},
    {"horizontalThroughHoles", {9000, 2000}, {-1, 0}},
};
class QorSlabClipTest : public QorSlabBodyTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(QorSlabClipTest, KeepsWhatTheExactSliceKeeps)
{
  const ClipCase& c = GetParam();
  const QorSlabOutline outline = clippedOutline();
  const KyGeLine2d line(c.point, c.direction);
  // Null when nothing lies to the left; the clip must then refuse too.
  const std::unique_ptr<QorGeProfile> exact = outline.profile()->sliceByLine(line);
  QorSlabOutline clipped = outline;
  ASSERT_EQ(clipped.keepLeftOf(line), exact ? Kymo::eOk : Kymo::eInvalidInput);
  if (!exact)
    return;
  QorSlabOutline reference = QorSlabOutline::fromProfile(*exact, &outline);
  // The tolerance grows with the outline: its area is about 2.7e7, so some 27 square units may
  // differ.
  EXPECT_NEAR(clipped.area(), reference.area(), 1e-6 * outline.area());
  EXPECT_EQ(clipped.ringCount(), reference.ringCount());
  // Comes after the comparisons of the whole: split hands out the parts beyond the first and
  // leaves that one in clipped.
  std::vector<QorSlabOutline> rest = clipped.split();
  for (QorSlabOutline& part : rest)
    EXPECT_TRUE(part.isValid());
  EXPECT_TRUE(clipped.isValid());
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSlabClipTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabBodyTest, AClipKeepsTheRecordsOfTheEdgesLeftAndLeavesNothingRefused)
{
  const QorSlabOutline outline = clippedOutline();
  QorSlabOutline clipped = outline;
  // The line runs upwards, so x below 500 stays, a strip clear of both holes, which begin at x
  // 1000.
  ASSERT_EQ(clipped.keepLeftOf(KyGeLine2d(KyGePoint2d(500, 0), KyGeVector2d(0, 1))), Kymo::eOk);
  // What is left of x 500: the edge at x 0 whole, with its id, and the cut.
  int ring = 0, edge = 0;
  ASSERT_TRUE(clipped.edgeAtPoint({0, 2000}, 1, ring, edge));
  EXPECT_EQ(clipped.edgeAt(ring, edge)->id, 77);
  EXPECT_NEAR(clipped.area(), 500.0 * 4000, 1e-6);
  QorSlabOutline nothing = outline;
  // All of the outline lies right of x -10, so nothing would be left; the outline must come out of
  // the refusal as it was.
  EXPECT_EQ(nothing.keepLeftOf(KyGeLine2d(KyGePoint2d(-10, 0), KyGeVector2d(0, 1))),
            Kymo::eInvalidInput);
  EXPECT_EQ(nothing, outline);
  // Without a direction there is no line and so no left side.
  EXPECT_EQ(nothing.keepLeftOf(KyGeLine2d(KyGePoint2d(0, 0), KyGeVector2d(0, 0))),
            Kymo::eInvalidInput);
}

} // namespace qor_slab_body_test

namespace qor_slab_body_test {

// Only the points move. The bulges describe an arc relative to its ends, so they hold after a
// shift, and the edge records go along in the copied rings.
QorSlabOutline shiftedOutline(const QorSlabOutline& outline, double dx, double dy)
{
  QorSlabOutline moved;
  for (int r = 0; r < outline.ringCount(); ++r) {
    QorSlabRing ring = *outline.ringAt(r);
    for (QorSlabVertex& v : ring.vertices)
      v.point += KyGeVector2d(dx, dy);
    EXPECT_EQ(moved.addRing(ring), Kymo::eOk);
  }
  return moved;
}

QorSlabOutline boxOutline(double x0, double y0, double x1, double y1)
{
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(box(x0, y0, x1, y1))), Kymo::eOk);
  return outline;
}

// Each operand pair under each operation, checked against the profiles'
// exact Booleans: crossing arcs and holes, one inside the other, apart, and
// touching along an edge or at a vertex (which take the exact way).
struct SetCase {
  const char* name;
  // A maker instead of an outline: the table is filled before any test runs, and the outline with
  // its EXPECT checks is built inside the test that uses it.
  std::function<QorSlabOutline()> other;
};
// For the pair apart, for example, the union leaves two parts (eNotApplicable), the subtraction
// leaves the first outline as it was (eOk) and the intersection leaves nothing (eInvalidInput).
const SetCase kSetCases[] = {
    {"shiftedCopy", [] { return shiftedOutline(clippedOutline(), 1234.5, 678.9); }},
    {"acrossTheArc", [] { return boxOutline(7000, -500, 9000, 4500); }},
    {"throughBothHoles", [] { return boxOutline(1500, 1800, 3500, 2200); }},
    {"insideTheSolid", [] { return boxOutline(100, 100, 500, 500); }},
    {"insideAHole", [] { return boxOutline(1200, 1700, 1800, 2300); }},
    {"apart", [] { return boxOutline(20000, 0, 21000, 1000); }},
    {"sharingAnEdge", [] { return boxOutline(-1000, 0, 0, 4000); }},
    {"touchingAtAVertex", [] { return boxOutline(-1000, -1000, 0, 0); }},
    {"tangentToTheArc", [] { return boxOutline(8000, 1000, 9000, 3000); }},
    {"arcsCrossing", [] { return shiftedOutline(clippedOutline(), 1000, 3000); }},
};
// Picked by index from the Range(0, 3) of the suite below; a new operation needs that range
// widened as well.
const std::pair<const char*, QorSlabOutline::Boolean> kOperations[] = {
    {"union", QorSlabOutline::Boolean::kUnion},
    {"subtract", QorSlabOutline::Boolean::kSubtract},
    {"intersect", QorSlabOutline::Boolean::kIntersect},
};
class QorSlabSetTest : public QorSlabBodyTest,
                       public ::testing::WithParamInterface<std::tuple<SetCase, int>> {};

TEST_P(QorSlabSetTest, KeepsWhatTheExactBooleanKeeps)
{
  const auto& [c, o] = GetParam();
  const QorSlabOutline::Boolean operation = kOperations[o].second;
  const QorSlabOutline mine = clippedOutline(), theirs = c.other();
  const std::unique_ptr<QorGeProfile> a = mine.profile(), b = theirs.profile();
  const KyGeTol& tol = KyGeContext::gTol;
  // The last branch takes whatever is not a union or a subtraction, so a further operation would
  // need a branch of its own.
  const std::unique_ptr<QorGeProfile> exact =
      operation == QorSlabOutline::Boolean::kUnion      ? a->unionWith(*b, tol)
      : operation == QorSlabOutline::Boolean::kSubtract ? a->subtract(*b, tol)
                                                        : a->intersectWith(*b, tol);
  const QorSlabOutline reference =
      exact ? QorSlabOutline::fromProfile(*exact, &mine) : QorSlabOutline();
  QorSlabOutline combined = mine;
  // Outlines that merely touch may give a result without area; that counts as nothing left.
  const bool someLeft = !reference.isEmpty() && reference.area() > 0.0;
  // Parts as valid as the exact ones: a pinched corner or a ring of two
  // segments is no outline either way.
  QorSlabOutline referencePart = reference;
  const std::vector<QorSlabOutline> referenceRest = referencePart.split();
  // A result in parts is told as such, not as a whole outline.
  const Kymo::ErrorStatus expected = !someLeft               ? Kymo::eInvalidInput
                                     : referenceRest.empty() ? Kymo::eOk
                                                             : Kymo::eNotApplicable;
  // With eNotApplicable the result is still delivered: the checks below read all of its parts from
  // combined.
  ASSERT_EQ(combined.combine(theirs, operation), expected);
  if (!someLeft) {
    // A refusal leaves the first operand as it was.
    EXPECT_EQ(combined, mine);
    return;
  }
  EXPECT_NEAR(combined.area(), reference.area(), 1e-6 * mine.area());
  EXPECT_EQ(combined.ringCount(), reference.ringCount());
  const std::vector<QorSlabOutline> rest = combined.split();
  // ASSERT, since the loop indexes both lists. Parts are compared by position, so both ways must
  // give them in the same order.
  ASSERT_EQ(rest.size(), referenceRest.size());
  for (std::size_t i = 0; i < rest.size(); ++i)
    EXPECT_EQ(rest[i].isValid(), referenceRest[i].isValid());
  EXPECT_EQ(combined.isValid(), referencePart.isValid());
}

// Ten pairs under three operations make thirty tests, named like apart_union.
INSTANTIATE_TEST_SUITE_P(Cases, QorSlabSetTest,
                         ::testing::Combine(::testing::ValuesIn(kSetCases), ::testing::Range(0, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  kOperations[std::get<1>(info.param)].first;
                         });

TEST_F(QorSlabBodyTest, AUnionKeepsTheRecordsOfBothOutlines)
{
  QorSlabRing left = QorSlabOutline::ringOf(box(0, 0, 1000, 1000));
  // Edge 3 is the one at x 0 and edge 1 the one at x 1000; each gets an overhang of its own as a
  // mark to find again in the union.
  left.edges[3].overhang = 11;
  left.edges[1].overhang = 33;
  QorSlabRing right = QorSlabOutline::ringOf(box(500, 200, 1500, 800));
  right.edges[1].overhang = 22;
  QorSlabOutline a, b;
  ASSERT_EQ(a.addRing(left), Kymo::eOk);
  ASSERT_EQ(b.addRing(right), Kymo::eOk);
  ASSERT_EQ(a.combine(b, QorSlabOutline::Boolean::kUnion), Kymo::eOk);
  // The second box has 1000 * 600, of which 500 * 600 lies within the first, so the union gains
  // 3e5 on 1e6.
  EXPECT_NEAR(a.area(), 1e6 + 500.0 * 600, 1e-6);
  int ring = 0, edge = 0;
  ASSERT_TRUE(a.edgeAtPoint({0, 500}, 1, ring, edge));
  EXPECT_EQ(a.edgeAt(ring, edge)->overhang, 11);
  ASSERT_TRUE(a.edgeAtPoint({1500, 500}, 1, ring, edge));
  EXPECT_EQ(a.edgeAt(ring, edge)->overhang, 22);
  // The first box's edge at x 1000, cut in three by the other, keeps its
  // record on the two pieces outside, each with an id of its own.
  ASSERT_EQ(a.edgeCount(), 8);
  // The second box covers y 200 to 800 of that edge, so y 100 and y 900 each lie on one of the
  // pieces left.
  int lowerRing = 0, lowerEdge = 0, upperRing = 0, upperEdge = 0;
  ASSERT_TRUE(a.edgeAtPoint({1000, 100}, 1, lowerRing, lowerEdge));
  ASSERT_TRUE(a.edgeAtPoint({1000, 900}, 1, upperRing, upperEdge));
  EXPECT_EQ(a.edgeAt(lowerRing, lowerEdge)->overhang, 33);
  EXPECT_EQ(a.edgeAt(upperRing, upperEdge)->overhang, 33);
  EXPECT_NE(a.edgeAt(lowerRing, lowerEdge)->id, a.edgeAt(upperRing, upperEdge)->id);
  EXPECT_TRUE(a.isValid());
}

} // namespace qor_slab_body_test
