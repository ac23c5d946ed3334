// QorSlabCutRefusalsTest.cpp - "QorSlabCut" refused: the slab seen edge-on
// from the UCS, or bodies that miss it; the slab and the cutter stay.
#include "QorSlabReshapeTestDrawing.h"

namespace {

class QorSlabCutRefusals : public QorSlabReshapeTest {};

// With the UCS standing upright a flat slab is seen edge-on: no outline
// can be laid across it.
TEST_F(QorSlabCutRefusals, ASlabEdgeOnToTheUcsIsNotCutAlongAnOutline)
{
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId ring =
      addPolyline({{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}}, true);
  ASSERT_EQ(drawing()->setUcs({0, 0, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis), Kymo::eOk);
  const std::string said = runCommand("QorSlabCut", {handle(slab), handle(ring), "", "Yes"});
  EXPECT_TRUE(says(said, 4266)) << said;
  EXPECT_EQ(slabs().size(), 1u) << said;
  EXPECT_NEAR(outlineOf(slab).area(), 6000.0 * 4000.0, 1e-6) << said;
  EXPECT_TRUE(isThere(ring)) << said;
}

// A box beside the slab cuts nothing: both messages, in order, and the slab whole.
TEST_F(QorSlabCutRefusals, BodiesThatMissTheSlabSayBothMessages)
{
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId box = addBox({7000, 1000, -1000}, 1000, 1000, 2000);
  const std::string said = runCommand("QorSlabCut", {handle(slab), handle(box), ""});
  const auto refused = said.find(qorEdifexText(6388).substr(1));
  EXPECT_NE(refused, std::string::npos) << said;
  EXPECT_NE(said.find(qorEdifexText(6389).substr(1), refused), std::string::npos) << said;
  EXPECT_EQ(slabs().size(), 1u) << said;
  EXPECT_NEAR(outlineOf(slab).area(), 6000.0 * 4000.0, 1e-6) << said;
}

// An open 3d polyline right across is used as it is, unclosed: the slab
// and its copy each keep one side of it.
TEST_F(QorSlabCutRefusals, AnOpen3dPolylineSplitsTheSlabAlongItsLine)
{
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId line = add3dPolyline({{2000, -500, 0}, {2000, 4500, 0}}, false);
  const std::string said = runCommand("QorSlabCut", {handle(slab), handle(line), "", ""});
  const KyDbObjectIdArray made = slabs();
  ASSERT_EQ(made.size(), 2u) << said;
  std::vector<std::pair<double, double>> ranges{xRange(outlineOf(made[0])),
                                                xRange(outlineOf(made[1]))};
  std::sort(ranges.begin(), ranges.end());
  EXPECT_NEAR(ranges[0].first, 0.0, 1e-9) << said;
  EXPECT_NEAR(ranges[0].second, 2000.0, 1e-9) << said;
  EXPECT_NEAR(ranges[1].first, 2000.0, 1e-9) << said;
  EXPECT_NEAR(ranges[1].second, 6000.0, 1e-9) << said;
}

} // namespace
