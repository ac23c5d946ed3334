// QorUiWshtSweepTest.cpp - the sweep worksheet as a user drives it: the last
// of several walls shown, each of them given copies of its rows on OK, and
// the delete button following the selection and removing the selected row,
// and the summary counting the rows.
#include "QorUiWshtSweep.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "walls/dialogs/QorSweepSheetSteps.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Each test builds walls in a drawing, runs the sheet with a list of steps carried out in order,
// and then reads the walls' sweeps back, so what OK wrote is judged from the drawing and not from
// the list.
class QorUiWshtSweepTest : public QorWallSweepTest, protected QorSweepSheetSteps {
protected:
  void SetUp() override
  {
    // Google Test runs just this override, so the base set-up has to be called by hand.
    QorWallSweepTest::SetUp();
    addTwoBandsAndProfiles();
  }
  static bool deleteEnabled(HWND sheet)
  {
    // IsWindowEnabled promises only a nonzero value for an enabled window, so it is compared with
    // FALSE and never with TRUE.
    return IsWindowEnabled(GetDlgItem(sheet, QorUiWshtSweep::kDeleteButton)) != FALSE;
  }
  static KyWinAction click(int id) { return {"click", std::to_string(id)}; }
};

TEST_F(QorUiWshtSweepTest, TheLastWallIsShownAndEachWallTakesItsSweepsOnOk)
{
  // The walls differ in both count and profile: one row of mBase on the first, two of mCornice on
  // the last. Either one tells whose rows are shown or written.
  const KyDbObjectId first = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
  const KyDbObjectId last = addStyledWall({0, 5000, 0}, {3000, 5000, 0}, mStyle);
  addSweep(first, 9, mBase);
  addSweep(last, 5, mCornice);
  addSweep(last, 9, mCornice);
  // Both cases share the walls made above, so the order matters: the cancelled run has to come
  // first, while the first wall still has its single sweep.
  const struct {
    const char* name;
    int button;
    std::size_t firstHas;
  } cases[] = {
      {"cancelled: nothing changes", IDCANCEL, 1},
      {"confirmed: both walls get the two rows", IDOK, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting values are ones the checks reject, so a look that never ran fails the test.
    int rows = -1;
    bool enabled = true;
    const Step seeRows = look([&](HWND sheet) {
      rows = int(SendDlgItemMessage(sheet, QorUiWshtSweep::kList, LVM_GETITEMCOUNT, 0, 0));
      enabled = deleteEnabled(sheet);
    });
    EXPECT_EQ(runSheet({first, last}, {seeRows, act(click(c.button))}), c.button);
    EXPECT_EQ(rows, 2) << "the last wall's sweeps";
    EXPECT_FALSE(enabled) << "no row selected";
    const std::vector<QorWallSweep> got = sweepsOf(first);
    // Stops the test on a wrong count, because got[0] is read next.
    ASSERT_EQ(got.size(), c.firstHas);
    EXPECT_EQ(got[0].profileId, c.button == IDOK ? mCornice : mBase);
    EXPECT_EQ(sweepsOf(last).size(), 2u);
  }
}

TEST_F(QorUiWshtSweepTest, NoWallAmongTheObjectsListsNothingAndTouchesNothing)
{
  // This wall is in the drawing but isn't handed to the sheet; its one sweep must outlive an OK
  // given for a line alone.
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
  addSweep(wall, 5, mCornice);
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  const KyDbObjectId other = add(std::move(line));
  EXPECT_EQ(runSheet({other}, {act(click(IDOK))}), IDOK);
  EXPECT_EQ(sweepsOf(wall).size(), 1u);
}

TEST_F(QorUiWshtSweepTest, TheRowMenuDeletesTheSelectedSweepAndTheButtonFollowsTheSelection)
{
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
  addSweep(wall, 5, mCornice);
  addSweep(wall, 9, mBase);
  // Each flag starts as the opposite of what is expected, so both looks have to run.
  bool before = true, after = false;
  const Step rightClickFirstRow = [](HWND sheet) {
    HWND list = GetDlgItem(sheet, QorUiWshtSweep::kList);
    // LVM_GETITEMRECT reads the wanted part from the left member and then overwrites the whole
    // rectangle with the answer.
    RECT row = {LVIR_BOUNDS, 0, 0, 0};
    SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The click lands 30 pixels in from the row's left edge and halfway down; a row from 20 to 38
    // gives y = 29.
    const std::string at =
        std::to_string(row.left + 30) + "," + std::to_string((row.top + row.bottom) / 2);
    return std::optional(KyWinAction{"mouse", std::to_string(QorUiWshtSweep::kList), at, "right"});
  };
  EXPECT_EQ(runSheet({wall}, {look([&](HWND sheet) { before = deleteEnabled(sheet); }),
                              act({"select", std::to_string(QorUiWshtSweep::kList), "#0"}),
                              look([&](HWND sheet) { after = deleteEnabled(sheet); }),
                              rightClickFirstRow, act({"menu", "2463"}), act(click(IDOK))}),
            IDOK);
  EXPECT_FALSE(before);
  EXPECT_TRUE(after) << "a row selected";
  const std::vector<QorWallSweep> left = sweepsOf(wall);
  ASSERT_EQ(left.size(), 1u);
  // The cornice was added first, so the base profile being left shows that row 0 was removed and
  // not the last one.
  EXPECT_EQ(left[0].profileId, mBase) << "the first row went";
}

TEST_F(QorUiWshtSweepTest, TheDeleteButtonRemovesTheSelectedSweepAndTheSummaryCountsWhatIsLeft)
{
  const struct {
    const char* name;
    int button;
    std::size_t kept;
  } cases[] = {
      {"confirmed: the second sweep went", IDOK, 1},
      {"cancelled: the wall keeps both", IDCANCEL, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wall for each case, because the confirmed one loses a sweep.
    const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
    addSweep(wall, 5, mCornice);
    addSweep(wall, 9, mBase);
    bool after = true;
    // The sheet is made here and not inside runSheet, because its summary is read after it has
    // closed.
    QorUiWshtSweep sheet(nullptr, {wall});
    EXPECT_EQ(runSheet(sheet, {act({"select", std::to_string(QorUiWshtSweep::kList), "#1"}),
                               act(click(QorUiWshtSweep::kDeleteButton)),
                               look([&](HWND open) { after = deleteEnabled(open); }),
                               act(click(c.button))}),
              c.button);
    EXPECT_FALSE(after) << "nothing selected once the row went";
    const std::vector<QorWallSweep> left = sweepsOf(wall);
    ASSERT_EQ(left.size(), c.kept);
    EXPECT_EQ(left[0].profileId, mCornice);
    std::string summary;
    EXPECT_TRUE(sheet.getCommandString(summary));
    // Both cases expect 1: the summary counts the list's rows, so after Cancel it says 1 while the
    // wall still has 2 sweeps.
    EXPECT_EQ(summary, "1") << "the rows the worksheet closed with";
  }
}

} // namespace
