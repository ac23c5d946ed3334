// KyEdJigTest.cpp - a drag answered from lines: samples with their previews,
// the statuses that end a drag, and typed dynamic dimensions.
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyEdInput.h"
#include "KyEdInputPoint.h"
#include "KyEdJig.h"
#include "KyEdTestInput.h"

namespace {

using Lines = KyEdTestLines;

/// Drags the end of a line from the origin; its length is a dynamic dimension.
class LineJig : public KyEdJig {
public:
  // mLine starts out ending at (1, 0, 0), the same point mEnd starts with, so the line and the jig
  // agree before the first sample.
  LineJig()
      : mLine(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0)),
        mLength(nullptr, {}, KyDbDimData::kDimEditable)
  {
    setDispPrompt("\nSpecify end point or [Flip/Close]: ");
  }
  // Settles one sample into mEnd and leaves mLine alone; update() carries the point over to the
  // line.
  DragStatus sampler() override
  {
    ++samples;
    // Only code running inside the drag can see the flag set, so it is noted here and kept once
    // true for the test to read afterwards.
    sawDragging = sawDragging || kyedIsDragging();
    // Keywords and controls are handed over on each sample, so a test may still change them
    // between building the jig and calling drag().
    setKeywordList(keywords);
    setUserInputControls(controls);
    KyGePoint3d point = mEnd;
    const DragStatus status = acquirePoint(point, KyGePoint3d::kOrigin);
    // A keyword, a cancel or an empty answer leaves here, before mEnd is touched.
    if (status != kNormal)
      return status;
    // Reporting no change is what keeps a repeated sample from drawing a preview.
    if (point == mEnd)
      return kNoChange;
    mEnd = point;
    return kNormal;
  }
  bool update() override { return mLine.setEndPoint(mEnd) == Kymo::eOk; }
  // The entity is a member of the jig, so the pointer lasts only as long as the jig and must not
  // be deleted.
  KyDbEntity* entity() const override { return const_cast<KyDbLine*>(&mLine); }
  KyDbDimDataPtrArray* dimData(double) override { return &mDims; }
  // Puts the end on the x axis at the typed length, whatever direction the drag had: 5 gives (5,
  // 0, 0). Zero or a negative length is refused with mEnd unchanged.
  Kymo::ErrorStatus setDimValue(const KyDbDimData*, double value) override
  {
    if (value <= 0.0)
      return Kymo::eInvalidInput;
    mEnd = KyGePoint3d(value, 0, 0);
    return Kymo::eOk;
  }
  KyGePoint3d end() const { return mEnd; }
  // A keyword's place in the list becomes the drag's status: "_Flip" ends it with 1, "C" for Close
  // with 2.
  const char* keywords = "Flip Close _Flip Close";
  int controls = 0;
  int samples = 0;
  bool sawDragging = false;

private:
  KyDbLine mLine;
  KyGePoint3d mEnd{1, 0, 0};
  KyDbDimData mLength;
  KyDbDimDataPtrArray mDims{&mLength};
};

class KyEdJigTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    kyDocManagerPtr()->closeAll();
    kyDocManagerPtr()->newDocument();
    // Tests count previews exactly, so those of an earlier drag have to go first.
    kyedClearJigPreviews();
    kyedSetLastPoint(KyGePoint3d::kOrigin);
  }
  void TearDown() override { kyDocManagerPtr()->closeAll(); }
};

TEST_F(KyEdJigTest, DraggedSamplesArePreviewedAndTheAnswerEndsTheDrag)
{
  // The input is never passed to the jig; it has to exist before drag() is called and stay in
  // scope until it returns.
  Lines input({"drag 2,0 2,0 3,1", "4,4"});
  LineJig jig;
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  EXPECT_EQ(jig.end(), KyGePoint3d(4, 4, 0));
  // The repeated sample changed nothing and drew no preview.
  const auto& previews = kyedJigPreviews();
  ASSERT_EQ(previews.size(), 3u);
  EXPECT_EQ(previews[0].sample, "2,0");
  EXPECT_EQ(previews[1].sample, "3,1");
  EXPECT_EQ(previews[2].sample, "4,4");
  ASSERT_EQ(previews[1].picture.primitives.size(), 1u);
  // The line itself ends at 4,4 by now, so this holds only if a preview keeps its own picture.
  EXPECT_EQ(previews[1].picture.primitives[0].points.back(), KyGePoint3d(3, 1, 0));
  // Dragging moves the cursor, not the last point; the answer does.
  EXPECT_EQ(kyedLastPoint(), KyGePoint3d(4, 4, 0));
}

// A drag longer than the log drops its oldest previews; those kept each show
// the line as its own sample left it.
TEST_F(KyEdJigTest, ALongDragKeepsTheLatestPreviewsEachOfItsOwnSample)
{
  std::string samples = "drag";
  // The sample 1,0 is where the jig starts and draws nothing. The samples from 2,0 on and the
  // final 0,5 make kyedPromptLogSize + 40 previews, so 40 are dropped and the oldest one kept is
  // 42,0.
  for (int x = 1; x <= int(kyedPromptLogSize) + 40; ++x)
    samples += " " + std::to_string(x) + ",0";
  Lines input({samples, "0,5"});
  LineJig jig;
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  const auto& previews = kyedJigPreviews();
  ASSERT_EQ(previews.size(), kyedPromptLogSize);
  EXPECT_EQ(previews.back().sample, "0,5");
  for (const KyEdJigPreview& p : previews) {
    SCOPED_TRACE(p.sample);
    ASSERT_EQ(p.picture.primitives.size(), 1u);
    const KyGePoint3d end = p.picture.primitives[0].points.back();
    // The coordinates are whole numbers, so the casts lose nothing and the text matches the sample
    // as typed.
    EXPECT_EQ(std::to_string(int(end.x)) + "," + std::to_string(int(end.y)), p.sample);
  }
}

TEST_F(KyEdJigTest, SamplesAreWorldPointsWhileTheDragRuns)
{
  KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
  // The user's origin lies at world (10, 0, 0) with unturned axes, so a typed 4,4 is world (14, 4,
  // 0).
  ASSERT_EQ(db->setUcs({10, 0, 0}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis), Kymo::eOk);
  Lines input({"4,4"});
  LineJig jig;
  EXPECT_FALSE(kyedIsDragging());
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  EXPECT_TRUE(jig.sawDragging);
  EXPECT_FALSE(kyedIsDragging());
  // Typed in the user's system, the jig gets the world point; the last point reads as typed.
  EXPECT_EQ(jig.end(), KyGePoint3d(14, 4, 0));
  EXPECT_EQ(kyedLastPoint(), KyGePoint3d(4, 4, 0));
}

TEST_F(KyEdJigTest, EachEndOfADragHasItsStatus)
{
  const struct {
    std::vector<std::string> lines;
    int controls;
    KyEdJig::DragStatus status;
    // How many answers are refused before the drag ends; a refused answer does not end it.
    int rejected;
  } cases[] = {
      {{"C"}, 0, KyEdJig::DragStatus(2), 0},
      {{"_Flip"}, 0, KyEdJig::DragStatus(1), 0},
      {{"", "1,1"}, 0, KyEdJig::kNormal, 1}, // Enter refused without the control
      {{""}, KyEdJig::kNullResponseAccepted, KyEdJig::kNull, 0},
      {{"^C"}, 0, KyEdJig::kCancel, 0},
      {{}, 0, KyEdJig::kCancel, 0},
      {{"^MODELESS"}, 0, KyEdJig::kModeless, 0},
      {{"1,0"}, 0, KyEdJig::kNormal, 0}, // where the drag already is
      {{"drag 2,2 nowhere 3,3", "1,0"}, 0, KyEdJig::kNormal, 1},
      {{"drag", "5,5"}, 0, KyEdJig::kNormal, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "(end of input)" : c.lines.front());
    Lines input(c.lines);
    LineJig jig;
    jig.controls = c.controls;
    EXPECT_EQ(jig.drag(), c.status);
    EXPECT_EQ(input.rejected, c.rejected);
  }
}

TEST_F(KyEdJigTest, TypedDimensionsEndTheDragOrAreRefused)
{
  // Refused in turn: a second dimension where the jig has one, a negative length, and text that is
  // no number. Only the last line changes the end, hence the single preview.
  Lines input({"dim 2 5", "dim 1 -3", "dim 1 x", "dim 1 5"});
  LineJig jig;
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  EXPECT_EQ(input.rejected, 3);
  EXPECT_EQ(jig.end(), KyGePoint3d(5, 0, 0));
  ASSERT_EQ(kyedJigPreviews().size(), 1u);
  EXPECT_EQ(kyedJigPreviews()[0].sample, "dim 1 5");
}

/// Hears the drag sequence begin and end.
class DragHeard : public KyEdInputContextReactor {
public:
  std::vector<std::string> heard;
  void beginDragSequence(const char* prompt) override { heard.push_back(prompt); }
  void endDragSequence(int status, const KyGePoint3d&, const KyGePoint3d&) override
  {
    heard.push_back(std::to_string(status));
  }
};

TEST_F(KyEdJigTest, InputContextReactorsHearTheDragSequence)
{
  DragHeard reactor;
  KyEdInputPointManager* points = kyDocManagerPtr()->inputPointManager();
  points->addInputContextReactor(&reactor);
  Lines input({"Flip"});
  LineJig jig;
  // The reactor is a local registered by address. A failed EXPECT goes on to the removal below,
  // where an ASSERT would return with it still registered.
  EXPECT_EQ(jig.drag(), KyEdJig::DragStatus(1));
  points->removeInputContextReactor(&reactor);
  EXPECT_EQ(reactor.heard,
            (std::vector<std::string>{"\nSpecify end point or [Flip/Close]: ", "1"}));
}

} // namespace
