// QorSweepWorksheetDeleteKeyAndWidthsTest.cpp - the sweep worksheet as a
// user drives it with the keyboard and the column widths: the Delete key
// removes the selected sweep and the delete button follows, and a width the
// user gave a column is there again however the worksheet was closed.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QorUiWshtSweep.h"
#include "walls/dialogs/QorSweepSheetSteps.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Fixture with one wall of two sweeps on different components and with different profiles, so that
// the one left after a removal can be told by its profile. The steps come from QorSweepSheetSteps
// and run against a worksheet made anew by each runSheet call.
class QorSweepWorksheetDeleteKeyAndWidthsTest : public QorWallSweepTest,
                                                protected QorSweepSheetSteps {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    addTwoBandsAndProfiles();
    mWall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
    // The order matters: the cornice is row 0 of the list and the base row 1, and the Delete key
    // test expects the base to be the one left.
    addSweep(mWall, 5, mCornice);
    addSweep(mWall, 9, mBase);
  }
  static HWND listOf(HWND sheet) { return GetDlgItem(sheet, QorUiWshtSweep::kList); }
  KyDbObjectId mWall;
};

TEST_F(QorSweepWorksheetDeleteKeyAndWidthsTest,
       TheDeleteKeyRemovesTheSelectedSweepAndTheButtonFollows)
{
  // The flags start at the opposite of what is expected and the count at -1, so a look that never
  // ran makes the checks fail.
  bool selected = false, afterKey = true;
  int rowsLeft = -1;
  const auto list = std::to_string(QorUiWshtSweep::kList);
  // The selected row has the keyboard, as after the user's click on it.
  const Step focusFirstRow = look([](HWND sheet) {
    LVITEM state = {};
    // Only the bits named in stateMask are changed, so the same two bits are put in both fields:
    // focused and selected are switched on and the other states stay.
    state.stateMask = state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessage(listOf(sheet), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    // A key press goes to the window that has the keyboard focus, so the list needs it before the
    // Delete step.
    SetFocus(listOf(sheet));
  });
  // The button is looked at before and after the key, both times with the worksheet still open,
  // since its state cannot be read once the window is gone. OK then carries the removal to the
  // wall.
  EXPECT_EQ(runSheet({mWall}, {act({"select", list, "#0"}), focusFirstRow, look([&](HWND sheet) {
                                 selected = IsWindowEnabled(
                                     GetDlgItem(sheet, QorUiWshtSweep::kDeleteButton));
                               }),
                               act({"key", "Delete"}), look([&](HWND sheet) {
                                 afterKey = IsWindowEnabled(
                                     GetDlgItem(sheet, QorUiWshtSweep::kDeleteButton));
                                 rowsLeft = int(SendMessage(listOf(sheet), LVM_GETITEMCOUNT, 0, 0));
                               }),
                               act({"click", std::to_string(IDOK)})}),
            IDOK);
  EXPECT_TRUE(selected);
  EXPECT_EQ(rowsLeft, 1);
  EXPECT_FALSE(afterKey) << "no row is selected once it went";
  // Read from the wall after OK, which shows that the row's removal reached the drawing and not
  // just the list.
  const std::vector<QorWallSweep> left = sweepsOf(mWall);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].profileId, mBase);
}

TEST_F(QorSweepWorksheetDeleteKeyAndWidthsTest, AColumnWidthTheUserGaveIsStoredOnOkAndOnCancel)
{
  // The two widths differ on purpose. With 141 stored by the first case, the second could not pass
  // on an old value: it must find 97.
  const struct {
    const char* name;
    int button;
    int width;
  } cases[] = {
      {"confirmed", IDOK, 141},
      {"cancelled", IDCANCEL, 97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int reopened = -1;
    EXPECT_EQ(runSheet({mWall}, {look([&](HWND sheet) {
                                   SendMessage(listOf(sheet), LVM_SETCOLUMNWIDTH, 3, c.width);
                                 }),
                                 act({"click", std::to_string(c.button)})}),
              c.button);
    // A new worksheet is made for the reading, so the width cannot come from the first one's list.
    EXPECT_EQ(runSheet({mWall}, {look([&](HWND sheet) {
                                   reopened =
                                       int(SendMessage(listOf(sheet), LVM_GETCOLUMNWIDTH, 3, 0));
                                 }),
                                 act({"click", std::to_string(IDCANCEL)})}),
              IDCANCEL);
    EXPECT_EQ(reopened, c.width) << "read back when it opens again";
  }
}

} // namespace
