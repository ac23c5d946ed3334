// QorGsWallStyleViewerCutawayViewsTest.cpp - the preview's cutaway in every
// kind of view: cut open in each view that does not look along the Z axis,
// whole looking down or up, cut again on every later paint through the same
// stream, and cut by its own box whatever the drawing's model set cuts or
// shows and whatever height range the configuration gives, which the
// drawing's set keeps.
#include <ostream>
#include <string>

#include "QorDbDispRepConfig.h"
#include "QorWallStyleCutawayFixture.h"

namespace {

struct CutawayLookCase {
  const char* name;
  KyGeVector3d looking;
  bool cut;
};

void PrintTo(const CutawayLookCase& c, std::ostream* out)
{
  *out << c.name;
}

class CutawayLooking : public PreviewCutaway,
                       public testing::WithParamInterface<CutawayLookCase> {};

TEST_P(CutawayLooking, TheWallIsCutOpenUnlessTheViewLooksAlongZ)
{
  const CutawayLookCase& c = GetParam();
  SectionRecorder stream(drawing());
  stream.looking = c.looking;
  draw(stream);
  ASSERT_FALSE(stream.bodies.empty());
  const Reach reach = reachOf(stream.bodies);
  const double q = height / 4.0;
  EXPECT_NEAR(reach.low, c.cut ? q : 0.0, 1e-6);
  EXPECT_NEAR(reach.high, c.cut ? 2.0 * height - q : 3.0 * height, 1e-6);
  EXPECT_EQ(reach.cutFace, c.cut);
  EXPECT_EQ(stream.labels.size(), c.cut ? 6u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Views, CutawayLooking,
                         testing::Values(CutawayLookCase{"FromTheLeft", {-1, 0, 0}, true},
                                         CutawayLookCase{"FromTheFront", {0, -1, 0}, true},
                                         CutawayLookCase{"FromAboveAtACorner", {1, -1, 1}, true},
                                         CutawayLookCase{"FromBelowAtACorner", {-1, 1, -1}, true},
                                         CutawayLookCase{"FromTheTop", {0, 0, 1}, false},
                                         CutawayLookCase{"FromTheBottom", {0, 0, -1}, false}),
                         [](const testing::TestParamInfo<CutawayLookCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PreviewCutaway, EveryPaintThroughTheSameStreamIsCutOpen)
{
  SectionRecorder stream(drawing());
  for (const char* paint : {"first paint", "second paint"}) {
    SCOPED_TRACE(paint);
    stream.bodies.clear();
    stream.labels.clear();
    draw(stream);
    qorExpectCutOpen(stream.bodies, height);
    EXPECT_EQ(stream.labels.size(), 6u);
  }
}

struct ModelSetCase {
  const char* name;
  void (*change)(QorDbDispRepSet&);
  bool (*kept)(const QorDbDispRepSet&);
};

void PrintTo(const ModelSetCase& c, std::ostream* out)
{
  *out << c.name;
}

class CutawayUnderTheModelSet : public PreviewCutaway,
                                public testing::WithParamInterface<ModelSetCase> {};

TEST_P(CutawayUnderTheModelSet, OnlyThePreviewsBoxCutsAndThePartCutAwayStaysHidden)
{
  const ModelSetCase& c = GetParam();
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(set);
    c.change(*set);
  }
  // A configuration whose height range would keep only a low band of the wall.
  QorDbDispRepConfig configuration;
  ASSERT_EQ(configuration.setBelowRange(height / 8.0), Kymo::eOk);
  ASSERT_EQ(configuration.setAboveRange(height / 2.0), Kymo::eOk);
  SectionRecorder stream(drawing());
  stream.pushDisplayConfiguration(&configuration);
  draw(stream);
  stream.popDisplayConfiguration();
  qorExpectCutOpen(stream.bodies, height);
  // The drawing's set is only lent to the preview.
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(set);
  EXPECT_TRUE(c.kept(*set));
}

INSTANTIATE_TEST_SUITE_P(
    ModelSet, CutawayUnderTheModelSet,
    testing::Values(
        ModelSetCase{"CutByItsHeightRange", [](QorDbDispRepSet& set) { set.setCutByRange(true); },
                     [](const QorDbDispRepSet& set) { return set.isCutByRange(); }},
        ModelSetCase{"ShowingThePartCutAway",
                     [](QorDbDispRepSet& set) { set.setRemovedPartHidden(false); },
                     [](const QorDbDispRepSet& set) { return !set.isRemovedPartHidden(); }}),
    [](const testing::TestParamInfo<ModelSetCase>& info) { return std::string(info.param.name); });

} // namespace
