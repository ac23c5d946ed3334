// QorDimManualAddTest.cpp - manual dimension groups: points picked with
// markers, the position and direction asked until they are usable, the
// style chosen by name or in the dialog and remembered, the property
// command, and one UNDO taking each command back.
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "KyDbDimension.h"
#include "KyEdUi.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDimManualAdd.h"
#include "QorDimManualDrawingTest.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorTestDxf.h"
#include "QorUiDlgGenericDefId.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

namespace {

// Each case runs a manual dimension command on the new drawing of the base class, with its answers
// queued beforehand, then opens the resulting group and checks its style, position, direction and
// chain points. The text that run returns holds the command's output followed by its prompts, so a
// case can check what was said and what was asked. The helpers here serve the undo case, which
// compares the drawing's whole DXF text before the command and after one undo.
class QorDimManualAddTest : public QorDimManualDrawingTest {
protected:
  /// As the shell runs a command: one undo step.
  std::string runAsStep(const char* name, std::deque<std::string> answers)
  {
    // Whatever the command changes between these two calls falls into one undo group, so a single
    // undo() has to take it all back; run alone opens no group.
    mDrawing->undoController()->beginGroup();
    std::string said = run(name, std::move(answers));
    mDrawing->undoController()->endGroup();
    return said;
  }
  std::string dxf() const
  {
    // The running test's name is part of the file name, so two tests run at the same time do not
    // write over each other's export.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("manual-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
         ".dxf");
    // This is an EXPECT because an ASSERT cannot be used in a function that returns a value; after
    // a failed export the text is still read and returned.
    EXPECT_EQ(mDrawing->dxfOut(file.string()), Kymo::eOk);
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(file);
    // The texts are compared whole, and the handle seed may have moved on even where the content
    // is the same again, so it is left out.
    return qorDxfWithoutHandleSeed(text);
  }
};

/// Three points, then the position and a point across the dimension line.
const std::deque<std::string> kThreePoints = {"0,0", "1000,0", "2500,0", "", "0,-800", "0,-1800"};

TEST_F(QorDimManualAddTest, PickedPointsGoIntoEveryChainAlongTheLineAcrossThePoint)
{
  run("-QorDimManAdd", kThreePoints);
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  EXPECT_EQ(group->styleId(), mStandard);
  // The direction answer less the position is (0,-1000,0). A clockwise quarter turn takes (x,y) to
  // (y,-x), which gives the (-1000,0,0) that the next check normalises.
  EXPECT_TRUE(group->location().isEqualTo({0, -800, 0}));
  // Down from the position, turned a right angle: along -X.
  EXPECT_TRUE(group->xDirection().normal().isEqualTo(-KyGeVector3d::kXAxis))
      << group->xDirection().x << "," << group->xDirection().y;
  // Without this check the loop below would pass on a group that has no chains.
  ASSERT_GE(group->chainCount(), 2);
  for (int chain = 0; chain < group->chainCount(); ++chain)
    EXPECT_EQ(group->chainPoints(chain).size(), 3u);
  // The markers are gone at the end.
  EXPECT_TRUE(kyedScreenVectors().empty());
}

TEST_F(QorDimManualAddTest, EachPickDrawsACrossAtEveryPointSoFar)
{
  // The picking function is called directly here, not through the command, so the markers are
  // still on the screen when they are counted.
  QorPromptTestInput input({"0,0", "100,0", ""});
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(qorDimPickPoints(50.0, points), kQorPromptNone);
  EXPECT_EQ(points.size(), 2u);
  // A cross is two strokes: one after the first pick, two after the second.
  EXPECT_EQ(kyedScreenVectors().size(), 6u);
}

struct ManualEndCase {
  const char* name;
  std::deque<std::string> answers;
  // A piece of text looked for in what run returns, prompts included.
  const char* said;
  std::size_t groups;
};

TEST_F(QorDimManualAddTest, ThePositionAndDirectionAreAskedUntilUsable)
{
  // The character \x1b is Esc, the cancel. In the fifth case the second 0,-800 equals the position
  // and gives no direction, so the prompt comes again and takes 0,-1800.
  const ManualEndCase cases[] = {
      {"a cancel while picking makes nothing", {"0,0", "\x1b"}, "", 0},
      {"Enter before any point makes nothing", {""}, "", 0},
      {"a cancelled position makes nothing", {"0,0", "", "\x1b"}, "", 0},
      {"Enter at the direction asks again", {"0,0", "1000,0", "", "0,-800", "", "0,-1800"}, "", 1},
      {"a direction point on the position asks again",
       {"0,0", "1000,0", "", "0,-800", "0,-800", "0,-1800"},
       "lies on the position",
       1},
      {"a cancelled direction makes nothing", {"0,0", "", "0,-800", "\x1b"}, "", 0},
  };
  for (const ManualEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one drawing, so the groups of the case before are erased first and the count
    // below belongs to this case alone. The loop runs over a list of ids already gathered, not
    // over the block while it changes.
    for (KyDbObjectId id : groups())
      KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->erase();
    const std::string said = run("-QorDimManAdd", c.answers);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(groups().size(), c.groups) << said;
    EXPECT_TRUE(kyedScreenVectors().empty());
  }
}

TEST_F(QorDimManualAddTest, ASecondPointOnThePositionIsRefusedInARotatedUcsToo)
{
  KyGeMatrix3d ucs;
  // With this system a typed (x,y) lies at (100 - y, 100 + x) in the world, so the position 0,-800
  // becomes (900,100,0) and 0,-1800 becomes (1900,100,0).
  ucs.setCoordSystem({100, 100, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
  const std::string said =
      run("-QorDimManAdd", {"0,0", "1000,0", "", "0,-800", "0,-800", "0,-1800"});
  // The refusal needs both points in the same coordinates: 0,-800 as typed, held against
  // (900,100,0), would pass for a different point.
  EXPECT_NE(said.find("lies on the position"), std::string::npos) << said;
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  // The UCS's -X is the world's -Y.
  EXPECT_TRUE(group->xDirection().normal().isEqualTo(-KyGeVector3d::kYAxis))
      << group->xDirection().x << "," << group->xDirection().y;
  EXPECT_TRUE(group->location().isEqualTo({900, 100, 0}));
}

TEST_F(QorDimManualAddTest, AStyleNamedAtTheCommandLineIsUsedAndRemembered)
{
  const KyDbObjectId other = addStyle("Other");
  const std::string said = run(
      "-QorDimManAdd", {"0,0", "1000,0", "", "STyle", "?", "Nope", "other", "0,-800", "0,-1800"});
  EXPECT_NE(said.find("Dimension styles:"), std::string::npos) << said;
  // The list is sorted by name, with two spaces before each style.
  EXPECT_NE(said.find("  Other\n  Standard\n"), std::string::npos) << said;
  EXPECT_NE(said.find("no dimension style \"Nope\""), std::string::npos) << said;
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(KyDbOpenGuard<QorDbDimensionGroup>(groups().front(), KyDbOpenMode::eForRead)->styleId(),
            other);
  // The name is kept as the style is spelled, not as it was typed, which was "other".
  EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).manualStyleName, "Other");
  // The next manual group starts with it.
  run("-QorDimManAdd", kThreePoints);
  // These answers never ask for a style, so the second group can only have it from the drawing's
  // settings.
  ASSERT_EQ(groups().size(), 2u);
  EXPECT_EQ(KyDbOpenGuard<QorDbDimensionGroup>(groups().back(), KyDbOpenMode::eForRead)->styleId(),
            other);
}

TEST_F(QorDimManualAddTest, ARememberedStyleThatIsGoneFallsBackToStandard)
{
  // Alpha sorts before Standard, so falling back to the first style in the list would fail this
  // case.
  addStyle("Alpha");
  rememberManualStyle("Gone");
  run("-QorDimManAdd", kThreePoints);
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(KyDbOpenGuard<QorDbDimensionGroup>(groups().front(), KyDbOpenMode::eForRead)->styleId(),
            mStandard);
  // The fallback does not write over the remembered name.
  EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).manualStyleName, "Gone");
}

TEST_F(QorDimManualAddTest, TheDialogChoosesTheStyleAndACancelKeepsIt)
{
  const KyDbObjectId other = addStyle("Other");
  // The list is sorted: "Other" first. The first dialog is cancelled.
  KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate).click(IDCANCEL);
  // The scripted dialogs are used up in the order they are queued: the first STyle answer meets
  // the cancel, the second this choice.
  KyWinScript()
      .dialog(QorUiDlgGenericDefId::kTemplate)
      .selectIndex(QorUiDlgGenericDefId::kList, 0)
      .click(IDOK);
  run("QorDimManAdd", {"0,0", "1000,0", "", "STyle", "STyle", "0,-800", "0,-1800"});
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(KyDbOpenGuard<QorDbDimensionGroup>(groups().front(), KyDbOpenMode::eForRead)->styleId(),
            other);
}

TEST_F(QorDimManualAddTest, ANewerDrawingIsRefused)
{
  markNewer();
  for (const char* name : {"QorDimManAdd", "-QorDimManAdd", "QorDimProps"}) {
    SCOPED_TRACE(name);
    const std::string said = run(name, {});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
    // run adds an "asked:" line for each prompt, so its absence shows that the command stopped
    // before asking anything.
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
}

TEST_F(QorDimManualAddTest, OneUndoTakesTheManualGroupBack)
{
  // The first command of a drawing sets it up for the regional edition.
  run("-QorDimManAdd", {"\x1b"});
  const std::string before = dxf();
  runAsStep("-QorDimManAdd", kThreePoints);
  ASSERT_EQ(groups().size(), 1u);
  ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorDimManualAddTest, PropsHandsTheSelectedGroupsToThePalette)
{
  run("-QorDimManAdd", kThreePoints);
  ASSERT_EQ(groups().size(), 1u);
  run("QorDimProps", {"ALL", ""});
  std::vector<KyDbObjectId> listed;
  kyedGetCurrentSelectionSet(listed);
  EXPECT_EQ(listed, groups());
  // A cancelled selection leaves the palette as it was.
  kyedSSSetFirst(nullptr, nullptr);
  run("QorDimProps", {"\x1b"});
  // The vector still holds the group from the first call, so it is emptied to keep that from being
  // taken for the new selection.
  listed.clear();
  kyedGetCurrentSelectionSet(listed);
  EXPECT_TRUE(listed.empty());
}

} // namespace
