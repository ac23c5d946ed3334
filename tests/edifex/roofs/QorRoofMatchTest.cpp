// QorRoofMatchTest.cpp - the values all the edges of a roof share, as the
// roof prompts' Match reads them.
#include <gtest/gtest.h>

#include <memory>

#include "QorDbRoof.h"
#include "QorUiPromptRoofMatch.h"

namespace {

/// Edges of a square, each given its faces by `setUp(index, edge)`.
template <class F> std::unique_ptr<QorDbRoof> squareRoofOf(F setUp)
{
  // The corners run counter-clockwise and the modulo joins the last to the first, so edge 3 goes
  // from (0, 6000) back to (0, 0).
  const KyGePoint2d corners[] = {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
  QorRoofEdges edges;
  for (int i = 0; i < 4; ++i) {
    QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
    EXPECT_EQ(edge.setSlopes(2400, 0.5, 0, 0, false, 1e-9), Kymo::eOk);
    // The callback runs once the plain single face is set, so it can replace that face or leave
    // it; what it does not touch stays at 2400 and 0.5.
    setUp(i, edge);
    edges.append(edge);
  }
  auto roof = std::make_unique<QorDbRoof>();
  EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
  return roof;
}

TEST(QorRoofCommonValues, OverhangsCloserThanTheToleranceAreOne)
{
  // Edge 2 is 1e-10 away from the rest: inside a tolerance of 1e-9, outside one of 1e-11. The
  // shared value is compared exactly, so it has to be the 300.0 of the other edges, not an average
  // and not edge 2's own.
  const auto roof = squareRoofOf(
      [](int i, QorRoofEdge& edge) { edge.setOverhang(i == 2 ? 300.0000000001 : 300.0); });
  double value = 0;
  EXPECT_TRUE(qorRoofCommonOverhang(roof.get(), value, 1e-9));
  EXPECT_EQ(value, 300.0);
  EXPECT_FALSE(qorRoofCommonOverhang(roof.get(), value, 1e-11));
  EXPECT_FALSE(qorRoofCommonOverhang(nullptr, value, 1e-9));
}

TEST(QorRoofCommonValues, FaceOneOfMixedEdgesIsNotShared)
{
  const auto roof = squareRoofOf([](int i, QorRoofEdge& edge) {
    if (i % 2 == 0)
      EXPECT_EQ(edge.setSlopes(2400, 0.5, 3400, 0.25, true, 1e-9), Kymo::eOk);
  });
  double value = 0;
  // Edges 0 and 2 have an upper face, 1 and 3 have none, so face 1 has no common slope even though
  // the edges that do have it agree on 0.25.
  EXPECT_FALSE(qorRoofCommonSlope(roof.get(), value, 1, 1e-8));
  EXPECT_TRUE(qorRoofCommonSlope(roof.get(), value, 0, 1e-8));
  EXPECT_EQ(value, 0.5);
  // Both shape queries are false for a mix, so neither can be replaced by the negation of the
  // other.
  EXPECT_FALSE(qorRoofIsSingleSlope(roof.get()));
  EXPECT_FALSE(qorRoofIsDoubleSlope(roof.get()));
}

TEST(QorRoofCommonValues, GablesTakeNoPartInShapeSlopeOrHeight)
{
  const auto roof = squareRoofOf([](int i, QorRoofEdge& edge) {
    // The gable's 9000 is far from 2400, so at a tolerance of 1e-8 the common height below holds
    // only if edge 3 is left out.
    if (i == 3)
      EXPECT_EQ(edge.setGable(9000), Kymo::eOk);
  });
  double slope = 0, height = -1;
  EXPECT_TRUE(qorRoofIsSingleSlope(roof.get()));
  EXPECT_TRUE(qorRoofCommonSlope(roof.get(), slope, 0, 1e-8));
  EXPECT_EQ(slope, 0.5);
  EXPECT_TRUE(qorRoofCommonHeight(roof.get(), height, 0, 1e-8));
  EXPECT_EQ(height, 2400);
}

TEST(QorRoofCommonValues, HeightsOfNeighboursMustAgree)
{
  const auto roof =
      squareRoofOf([](int i, QorRoofEdge& edge) { edge.setPlateHeight(i == 1 ? 2500 : 2400); });
  double height = 0;
  EXPECT_FALSE(qorRoofCommonHeight(roof.get(), height, 0, 1e-8));
  // 2500 and 2400 differ by exactly the 100 allowed, which still counts as agreement.
  EXPECT_TRUE(qorRoofCommonHeight(roof.get(), height, 0, 100));
  EXPECT_FALSE(qorRoofCommonHeight(roof.get(), height, 1, 100)) << "no edge has an upper face";
}

TEST(QorRoofCommonValues, AnUpperHeightIsSharedOnlyWhenEveryEdgeHasAnUpperFace)
{
  // Edge 2 alone keeps a single face; three upper heights that agree on 3400 are not enough.
  const auto roof = squareRoofOf([](int i, QorRoofEdge& edge) {
    if (i != 2)
      EXPECT_EQ(edge.setSlopes(2400, 0.5, 3400, 0.25, true, 1e-9), Kymo::eOk);
  });
  double height = -1;
  EXPECT_FALSE(qorRoofCommonHeight(roof.get(), height, 1, 1e6)) << "whatever the tolerance";
  EXPECT_TRUE(qorRoofCommonHeight(roof.get(), height, 0, 1e-8));
  EXPECT_EQ(height, 2400);
}

TEST(QorRoofCommonValues, NoRoofSharesNothing)
{
  // The 7 is a marker: the last check shows that none of the failed queries wrote to the value.
  double value = 7;
  for (int face : {0, 1}) {
    EXPECT_FALSE(qorRoofCommonHeight(nullptr, value, face, 1e-8));
    EXPECT_FALSE(qorRoofCommonSlope(nullptr, value, face, 1e-8));
  }
  EXPECT_FALSE(qorRoofCommonOverhang(nullptr, value, 1e-8));
  EXPECT_EQ(value, 7);
}

struct RoofShapeCase {
  const char* name;
  int doubleEdges; // the first edges that get an upper face
  int gableEdge;   // -1 for none
  bool single;
  bool twoSlopes;
};
const RoofShapeCase kRoofShapeCases[] = {
    {"AllSingle", 0, -1, true, false},       {"AllDouble", 4, -1, false, true},
    {"Mixed", 2, -1, false, false},          {"DoubleWithAGable", 4, 3, false, true},
    {"SingleWithAGable", 0, 0, true, false},
};
class QorRoofShapeOf : public ::testing::TestWithParam<RoofShapeCase> {};

TEST_P(QorRoofShapeOf, IsReadFromTheFacesOfTheSlopedEdges)
{
  const RoofShapeCase& c = GetParam();
  const auto roof = squareRoofOf([&](int i, QorRoofEdge& edge) {
    if (i < c.doubleEdges)
      EXPECT_EQ(edge.setSlopes(2400, 0.5, 3400, 0.25, true, 1e-9), Kymo::eOk);
    // This has to follow the slopes: in DoubleWithAGable edge 3 first gets two faces and then
    // becomes a gable, and the roof still counts as double.
    if (i == c.gableEdge)
      EXPECT_EQ(edge.setGable(9000), Kymo::eOk);
  });
  EXPECT_EQ(qorRoofIsSingleSlope(roof.get()), c.single);
  EXPECT_EQ(qorRoofIsDoubleSlope(roof.get()), c.twoSlopes);
}
INSTANTIATE_TEST_SUITE_P(Roofs, QorRoofShapeOf, ::testing::ValuesIn(kRoofShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorRoofCommonValues, NoRoofHasNoShape)
{
  EXPECT_FALSE(qorRoofIsSingleSlope(nullptr));
  EXPECT_FALSE(qorRoofIsDoubleSlope(nullptr));
}

/// Values a quarter apart, exact in binary, so that the difference is the
/// tolerance itself.
struct RoofToleranceCase {
  const char* name;
  double tolerance;
  bool slopeShared;
  bool heightShared;
  bool overhangShared;
};
// The Equal row is where the queries part: a difference of 0.25 passes for slope and height, while
// overhangs must differ by less than the tolerance.
const RoofToleranceCase kRoofToleranceCases[] = {
    {"Above", 0.5, true, true, true},
    {"Equal", 0.25, true, true, false},
    {"Below", 0.125, false, false, false},
};
class QorRoofCommonWithin : public ::testing::TestWithParam<RoofToleranceCase> {};

TEST_P(QorRoofCommonWithin, ADifferenceOfTheTolerance)
{
  const RoofToleranceCase& c = GetParam();
  // Only edge 1 is moved, by 0.25 in slope, height and overhang alike, so the three queries meet
  // the same difference.
  const auto roof = squareRoofOf([](int i, QorRoofEdge& edge) {
    EXPECT_EQ(edge.setSlopes(i == 1 ? 2400.25 : 2400, i == 1 ? 0.75 : 0.5, 0, 0, false, 1e-9),
              Kymo::eOk);
    edge.setOverhang(i == 1 ? 300.25 : 300);
  });
  double value = 0;
  EXPECT_EQ(qorRoofCommonSlope(roof.get(), value, 0, c.tolerance), c.slopeShared);
  EXPECT_EQ(qorRoofCommonHeight(roof.get(), value, 0, c.tolerance), c.heightShared);
  EXPECT_EQ(qorRoofCommonOverhang(roof.get(), value, c.tolerance), c.overhangShared);
}
INSTANTIATE_TEST_SUITE_P(Tolerances, QorRoofCommonWithin, ::testing::ValuesIn(kRoofToleranceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
