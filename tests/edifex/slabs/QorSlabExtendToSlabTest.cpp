// QorSlabExtendToSlabTest.cpp - "QorSlabExtend" with a sloping slab as the
// boundary: the edge between the two picked runs to its top face, or the
// slab stays as it was and the messages say why.
#include <numbers>

#include "QorSlabReshapeTestDrawing.h"

namespace {

struct ExtendToSlabCase {
  const char* name;
  const char* firstEdge;
  const char* secondEdge;
  double right;                   // the slab's largest x afterwards
  std::vector<unsigned> messages; // said, in this order
};

class QorSlabExtendToSlabCases : public QorSlabReshapeTest,
                                 public ::testing::WithParamInterface<ExtendToSlabCase> {};

// The slab lies over 0..4000 by 0..3000; the boundary rises at 45 degrees
// from x = 6000, its top face crossing the slab's there, square to x.
TEST_P(QorSlabExtendToSlabCases, ReachTheTopFaceOrSayWhyNot)
{
  const ExtendToSlabCase& c = GetParam();
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  const KyDbObjectId ramp = addSlab({{6000, -500}, {9000, -500}, {9000, 3500}, {6000, 3500}});
  {
    KyDbOpenGuard<QorDbSlabBase> rising(ramp, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rising->setPivot({6000, 0, 0}), Kymo::eOk);
    ASSERT_EQ(rising->setSlope(std::numbers::pi / 4.0), Kymo::eOk);
  }
  const QorSlabOutline before = outlineOf(slab);
  const std::string said =
      runCommand("QorSlabExtend", {handle(ramp), handle(slab), c.firstEdge, c.secondEdge});
  EXPECT_NEAR(xRange(outlineOf(slab)).second, c.right, 1e-9) << said;
  std::size_t from = 0;
  for (unsigned message : c.messages) {
    std::string text = qorEdifexText(message);
    text.erase(0, text.find_first_not_of('\n'));
    from = said.find(text, from);
    EXPECT_NE(from, std::string::npos) << message << ": " << said;
  }
  for (unsigned other : {4251u, 4252u, 4253u, 4254u, 4255u, 4256u}) {
    if (std::find(c.messages.begin(), c.messages.end(), other) == c.messages.end()) {
      EXPECT_FALSE(says(said, other)) << other << ": " << said;
    }
  }
  if (!c.messages.empty()) {
    EXPECT_EQ(outlineOf(slab), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Picks, QorSlabExtendToSlabCases,
    ::testing::Values(
        ExtendToSlabCase{"TheRightEdgeReachesTheFace", "2000,0", "2000,3000", 6000.0, {}},
        // The left and right edges run along the face's line: they never meet it.
        ExtendToSlabCase{"EdgesAlongTheFace", "0,1500", "4000,1500", 4000.0, {4251, 4252}},
        // Edges that meet at a corner have no edge between them.
        ExtendToSlabCase{"EdgesMeetingAtACorner", "2000,0", "4000,1500", 4000.0, {4251, 4253}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
