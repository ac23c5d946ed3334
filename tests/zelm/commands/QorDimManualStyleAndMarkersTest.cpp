// QorDimManualStyleAndMarkersTest.cpp - what a user of the manual dimension
// commands sees along the way: the markers at the picked points sized by the
// style the command starts with, picked points kept where they lie in a
// moved and turned UCS, the style prompt's default, names with spaces and a
// cancel, the style dialog opening on the current style, a damaged style
// dictionary, and the property command taking only dimension groups.
#include <deque>
#include <string>

#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyEdUi.h"
#include "KyWinDriver.h"
#include "QorDimManualDrawingTest.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorUiDlgGenericDefId.h"

namespace {

/// Answers as the test input does, and keeps what the screen showed when the
/// position of the dimension line was asked for.
class ScreenAtPositionInput : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  // Takes its copy of the screen before passing the prompt on. At that moment picking is over and
  // the markers are still drawn; once the command has ended they are gone. The match is on the
  // prompt's wording, so a changed wording leaves the copy empty.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // The empty check keeps the first copy that has strokes when the position is asked more than
    // once.
    if (prompt.find("Position of the dimension line") != std::string::npos && shown.empty())
      shown = kyedScreenVectors();
    return QorPromptTestInput::answer(prompt);
  }
  std::vector<KyEdScreenVector> shown;
};

class QorDimManualStyleAndMarkersTest : public QorDimManualDrawingTest {
protected:
  // Unlike groups(), this lists entities of every kind, so a case can show that nothing at all was
  // added.
  std::vector<KyDbObjectId> modelSpace() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDrawing->modelSpaceId(), KyDbOpenMode::eForRead);
    for (auto it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    return ids;
  }
  // With no group it fails the test and returns a null id, so front() is not called on an empty
  // list. With several it fails too and gives the style of the first.
  KyDbObjectId styleOfOnlyGroup() const
  {
    const std::vector<KyDbObjectId> made = groups();
    EXPECT_EQ(made.size(), 1u);
    return made.empty() ? KyDbObjectId()
                        : KyDbOpenGuard<QorDbDimensionGroup>(made.front(), KyDbOpenMode::eForRead)
                              ->styleId();
  }
  static void setMarkerSize(KyDbObjectId style, double size)
  {
    // The guard closes the style when the helper returns, before the command opens it for itself.
    KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForWrite);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->setMarkerSize(size), Kymo::eOk);
  }
};

struct MarkerCase {
  const char* name;
  const char* remembered; // the style the drawing remembers, "" for none
  double standardSize;
  // Set on the style Large in every case, also where the drawing remembers another name.
  double rememberedSize;
  // The extent in x that each stroke of a cross must have.
  double expected;
};

TEST_F(QorDimManualStyleAndMarkersTest, TheMarkersAreAsLargeAsTheStyleTheCommandStartsWith)
{
  // The two sizes differ in every case, so the measured one tells which style was used. The last
  // case has 60 for Standard, so a size left over from an earlier round cannot pass.
  const MarkerCase cases[] = {
      {"no remembered style: Standard's size", "", 40.0, 250.0, 40.0},
      {"the remembered style's size", "Large", 40.0, 250.0, 250.0},
      {"a remembered style that is gone: Standard's size", "Gone", 60.0, 250.0, 60.0},
  };
  const KyDbObjectId large = addStyle("Large");
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    setMarkerSize(mStandard, c.standardSize);
    setMarkerSize(large, c.rememberedSize);
    rememberManualStyle(c.remembered);
    // The input is built here instead of through run, because its copy of the screen is needed
    // after the command. The cancel at the position means no group is made, so nothing has to be
    // erased between rounds.
    ScreenAtPositionInput input({"0,0", "1000,0", "", "\x1b"});
    runCommand("-QorDimManAdd");
    mOutput.take();
    // Two picks: a cross at the first, then crosses at both.
    ASSERT_EQ(input.shown.size(), 6u);
    // Both strokes of a cross span the full size in x, so they are diagonals; an upright cross
    // would have one stroke with no extent in x. At size 250 the first cross runs from x = -125 to
    // x = 125.
    for (const KyEdScreenVector& stroke : input.shown)
      EXPECT_DOUBLE_EQ(std::abs(stroke.to.x - stroke.from.x), c.expected);
    // The first cross is centred on the first pick.
    EXPECT_DOUBLE_EQ((input.shown[0].from.x + input.shown[0].to.x) / 2, 0.0);
    EXPECT_TRUE(kyedScreenVectors().empty()) << "the markers are gone at the end";
  }
}

struct UcsCase {
  const char* name;
  KyGePoint3d origin;
  KyGeVector3d xAxis;
  KyGeVector3d yAxis;
};

TEST_F(QorDimManualStyleAndMarkersTest, PickedPointsAreMeasuredWhereTheyLieInTheDrawing)
{
  const UcsCase cases[] = {
      {"the world system", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"moved", {500, -200, 0}, {1, 0, 0}, {0, 1, 0}},
      {"moved and turned a right angle", {100, 100, 0}, {0, 1, 0}, {-1, 0, 0}},
  };
  for (const UcsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Groups of the round before would otherwise break the check for exactly one group.
    for (KyDbObjectId id : groups())
      KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->erase();
    KyGeMatrix3d ucs;
    ucs.setCoordSystem(c.origin, c.xAxis, c.yAxis, {0, 0, 1});
    ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
    run("-QorDimManAdd", {"0,0", "1000,0", "", "0,-800", "0,-1800"});
    const std::vector<KyDbObjectId> made = groups();
    ASSERT_EQ(made.size(), 1u);
    KyDbOpenGuard<QorDbDimensionGroup> group(made.front(), KyDbOpenMode::eForRead);
    // The second pick, 1000,0, lies 1000 along the system's X axis from its origin: (1500,-200,0)
    // in the moved case and (100,1100,0) in the turned one.
    const KyGePoint3d expected[] = {c.origin, c.origin + 1000 * c.xAxis};
    for (int chain = 0; chain < group->chainCount(); ++chain) {
      const std::vector<QorDimChainPoint> points = group->chainPoints(chain);
      ASSERT_EQ(points.size(), 2u);
      // The points are expected in the order they were picked, although the group's own x
      // direction runs the other way for these answers.
      for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(points[i].dimensionPoint.isEqualTo(expected[i]))
            << "chain " << chain << " point " << i << ": " << points[i].dimensionPoint.x << ","
            << points[i].dimensionPoint.y;
    }
  }
}

struct StyleNameCase {
  const char* name;
  const char* remembered;
  std::deque<std::string> styleAnswers; // after "STyle" at the position prompt
  // Compared with "Standard" only; any other text is taken to mean Site Plan, so a case with a
  // third style needs a change to the check below.
  const char* used;
  const char* rememberedAfter;
};

TEST_F(QorDimManualStyleAndMarkersTest, TheStyleTypedAtTheCommandLine)
{
  // The first case remembers Site Plan and still ends on Standard: the default of the style prompt
  // is Standard, not the current style, and taking it replaces the remembered name.
  const StyleNameCase cases[] = {
      {"Enter takes Standard", "Site Plan", {""}, "Standard", "Standard"},
      {"a name with spaces, in other case", "", {"site plan"}, "Site Plan", "Site Plan"},
      {"a cancel keeps the style the command started with",
       "Site Plan",
       {"\x1b"},
       "Site Plan",
       "Site Plan"},
  };
  const KyDbObjectId sitePlan = addStyle("Site Plan");
  for (const StyleNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (KyDbObjectId id : groups())
      KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->erase();
    // Set anew in each round, since a style chosen in the round before has been stored in the same
    // drawing.
    rememberManualStyle(c.remembered);
    std::deque<std::string> answers = {"0,0", "1000,0", "", "STyle"};
    // The style answers go between STyle and the position, because the command returns to the
    // position prompt once the style is settled.
    answers.insert(answers.end(), c.styleAnswers.begin(), c.styleAnswers.end());
    answers.insert(answers.end(), {"0,-800", "0,-1800"});
    const std::string said = run("-QorDimManAdd", answers);
    EXPECT_EQ(styleOfOnlyGroup(), std::string(c.used) == "Standard" ? mStandard : sitePlan) << said;
    EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).manualStyleName, c.rememberedAfter);
  }
}

TEST_F(QorDimManualStyleAndMarkersTest, TheStyleDialogOpensOnTheCurrentStyle)
{
  addStyle("Alpha");
  const KyDbObjectId sitePlan = addStyle("Site Plan");
  rememberManualStyle("Site Plan");
  KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate);
  // The dump has to stand between the dialog and the click, so that the list is printed while the
  // dialog is open and before OK closes it.
  KyWinDriver::instance().queue({"dump"});
  KyWinScript().click(IDOK);
  // The dump is written to standard output during the run, so capturing starts before the command
  // does.
  testing::internal::CaptureStdout();
  run("QorDimManAdd", {"0,0", "1000,0", "", "STyle", "0,-800", "0,-1800"});
  const std::string shown = testing::internal::GetCapturedStdout();
  // The list is sorted: Alpha, Site Plan, Standard; only Site Plan is selected.
  const std::size_t at = shown.find("Site Plan");
  ASSERT_NE(at, std::string::npos) << shown;
  // Cuts the text from the style's name to the end of its line, so a mark on another row is not
  // counted. If no line break follows, substr simply stops at the end of the text.
  const std::string row = shown.substr(at, shown.find('\n', at) - at);
  EXPECT_NE(row.find("selected"), std::string::npos) << shown;
  for (const char* other : {"Alpha", "Standard"}) {
    const std::size_t at = shown.find(other);
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(at, shown.find('\n', at) - at).find("selected"), std::string::npos)
        << shown;
  }
  // OK straight away keeps the style it opened on.
  EXPECT_EQ(styleOfOnlyGroup(), sitePlan);
}

TEST_F(QorDimManualStyleAndMarkersTest, ADamagedStyleDictionaryIsReportedAndNothingIsMade)
{
  {
    // Something that is not a dictionary under the styles' name.
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    ASSERT_TRUE(named);
    // The new drawing already has its style dictionary, so the entry is removed before the stray
    // record takes its name. The enclosing block closes the named objects dictionary again before
    // the command runs.
    ASSERT_EQ(named->remove(QorDictDimensionStyle::kName), Kymo::eOk);
    KyDbObjectId stray;
    ASSERT_EQ(named->setAt(QorDictDimensionStyle::kName, std::make_unique<KyDbXrecord>(), stray),
              Kymo::eOk);
  }
  const std::size_t before = modelSpace().size();
  // Two message boxes are answered in advance, and two messages are looked for below.
  KyWinScript().answer("ok").answer("ok");
  testing::internal::CaptureStdout();
  const std::string said = run("-QorDimManAdd", {"0,0", "1000,0", "", "0,-800", "0,-1800"});
  // The captured output and the command's own text are joined, so a message is found whichever way
  // it was sent.
  const std::string shown = testing::internal::GetCapturedStdout() + said;
  EXPECT_NE(shown.find("no dictionary " + std::string(QorDictDimensionStyle::desc()->name())),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("The drawing has no dimension style."), std::string::npos) << shown;
  // Counts every entity, not just groups, so a leftover of another kind would show as well.
  EXPECT_EQ(modelSpace().size(), before);
}

TEST_F(QorDimManualStyleAndMarkersTest, PropsTakesOnlyTheDimensionGroupsOfTheSelection)
{
  run("-QorDimManAdd", {"0,0", "1000,0", "", "0,-800", "0,-1800"});
  // The line gives the ALL answer something to select that is not a dimension group.
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 500, 0), KyGePoint3d(2000, 500, 0));
  line->setDatabaseDefaults(mDrawing);
  KyDbObjectId lineId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(line), lineId, mDrawing), Kymo::eOk);
  const std::vector<KyDbObjectId> made = groups();
  ASSERT_EQ(made.size(), 1u);
  run("QorDimProps", {"ALL", ""});
  std::vector<KyDbObjectId> listed;
  kyedGetCurrentSelectionSet(listed);
  // The selection must equal the list of groups exactly, so it fails if the line is let through or
  // the group is dropped.
  EXPECT_EQ(listed, made);
}

} // namespace
