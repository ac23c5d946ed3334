// QorUiWshtSweepTest.cpp - the sweep worksheet as a user drives it: the last
// of several walls shown, each of them given copies of its rows on OK, and
// the delete button following the selection.
#include "QorUiWshtSweep.h"

#include <functional>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

class QorUiWshtSweepTest : public QorWallSweepTest {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    addTwoBandsAndProfiles();
  }
  /// Runs the worksheet over the walls; `look` sees it open first.
  INT_PTR runSheet(const std::vector<KyDbObjectId>& walls, std::vector<KyWinAction> actions,
                   const std::function<void(HWND)>& look = {})
  {
    std::deque<KyWinAction> queue(actions.begin(), actions.end());
    bool looked = !look;
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      if (!looked) {
        looked = true;
        look(GetActiveWindow());
      }
      if (queue.empty())
        return std::nullopt;
      KyWinAction next = queue.front();
      queue.pop_front();
      return next;
    });
    QorUiWshtSweep sheet(nullptr, walls);
    return sheet.DoModal();
  }
  static KyWinAction click(int id) { return {"click", std::to_string(id)}; }
};

TEST_F(QorUiWshtSweepTest, TheLastWallIsShownAndEachWallTakesItsSweepsOnOk)
{
  const KyDbObjectId first = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
  const KyDbObjectId last = addStyledWall({0, 5000, 0}, {3000, 5000, 0}, mStyle);
  addSweep(first, 9, mBase);
  addSweep(last, 5, mCornice);
  addSweep(last, 9, mCornice);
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
    int rows = -1;
    bool deleteEnabled = true;
    EXPECT_EQ(runSheet({first, last}, {click(c.button)},
                       [&](HWND sheet) {
                         rows = int(SendDlgItemMessage(sheet, QorUiWshtSweep::kList,
                                                       LVM_GETITEMCOUNT, 0, 0));
                         deleteEnabled =
                             IsWindowEnabled(GetDlgItem(sheet, QorUiWshtSweep::kDeleteButton)) !=
                             FALSE;
                       }),
              c.button);
    EXPECT_EQ(rows, 2) << "the last wall's sweeps";
    EXPECT_FALSE(deleteEnabled) << "no row selected";
    const std::vector<QorWallSweep> got = sweepsOf(first);
    ASSERT_EQ(got.size(), c.firstHas);
    EXPECT_EQ(got[0].profileId, c.button == IDOK ? mCornice : mBase);
    EXPECT_EQ(sweepsOf(last).size(), 2u);
  }
}

TEST_F(QorUiWshtSweepTest, NoWallAmongTheObjectsListsNothingAndTouchesNothing)
{
  const KyDbObjectId wall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
  addSweep(wall, 5, mCornice);
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  const KyDbObjectId other = add(std::move(line));
  EXPECT_EQ(runSheet({other}, {click(IDOK)}), IDOK);
  EXPECT_EQ(sweepsOf(wall).size(), 1u);
}

} // namespace
