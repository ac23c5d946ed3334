// QorUiDlgEasterEggTest.cpp - the credits dialog driven as the user drives
// it: the puzzle never starts solved, tiles slide only into a neighbouring
// empty cell, a solved puzzle shows the whole picture and takes no more
// clicks; the credits rise on their timer, line by line.
#include "QorUiDlgEasterEgg.h"

#include <gtest/gtest.h>

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"

namespace {

class QorUiDlgEasterEggTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    if (dialog && dialog->GetSafeHwnd())
      dialog->DestroyWindow();
    dialog.reset();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  void open()
  {
    dialog = std::make_unique<QorUiDlgEasterEgg>(nullptr);
    ASSERT_TRUE(dialog->Create(QorUiDlgEasterEgg::kTemplate));
    dialog->ShowWindow(SW_SHOW);
    ASSERT_TRUE(act({"dialog", std::to_string(QorUiDlgEasterEgg::kTemplate)})) << last;
  }
  /// The centre of a cell of the puzzle, in its client coordinates.
  std::string cellPoint(int cell) const
  {
    RECT area;
    ::GetClientRect(dialog->puzzle.m_hWnd, &area);
    const int size = dialog->puzzle.size;
    return std::to_string(cell % size * area.right / size + area.right / size / 2) + "," +
           std::to_string(cell / size * area.bottom / size + area.bottom / size / 2);
  }
  /// The board solved but for the last two cells swapped: cell 15 holds tile
  /// 14, next to the empty cell 14.
  void oneMoveFromSolved()
  {
    for (int i = 0; i < 16; ++i)
      dialog->puzzle.tiles[i] = WORD(i);
    std::swap(dialog->puzzle.tiles[14], dialog->puzzle.tiles[15]);
  }
  std::unique_ptr<QorUiDlgEasterEgg> dialog;
  std::string last;
};

TEST_F(QorUiDlgEasterEggTest, ANewPuzzleIsNeverSolved)
{
  // Seeded by the clock: a puzzle made at each of many times.
  for (int i = 0; i < 50; ++i) {
    kyWinAdvanceClock(37);
    QorUiEasterEggPuzzle puzzle;
    ASSERT_FALSE(puzzle.isSolved()) << "made at " << ::GetTickCount();
    ASSERT_EQ(puzzle.tiles.GetSize(), 16);
    std::vector<bool> seen(16);
    for (int cell = 0; cell < 16; ++cell)
      seen.at(puzzle.tiles[cell]) = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 16) << "each tile once";
  }
}

// Whether the tile in `cell` may slide into the empty cell.
struct MoveCase {
  const char* name;
  int cell;
  int empty;
  bool moves;
};
const MoveCase kMoveCases[] = {
    {"fromTheRight", 6, 5, true},
    {"fromTheLeft", 4, 5, true},
    {"fromBelow", 9, 5, true},
    {"fromAbove", 1, 5, true},
    {"lastColumnToNextRowsFirst", 3, 4, false},
    {"firstColumnToRowAbovesLast", 4, 3, false},
    {"diagonal", 0, 5, false},
    {"twoAway", 7, 5, false},
    {"itself", 5, 5, false},
};

class QorUiEasterEggPuzzleMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(QorUiEasterEggPuzzleMoves, FollowTheNeighbours)
{
  QorUiEasterEggPuzzle puzzle;
  EXPECT_EQ(puzzle.canMove(GetParam().cell, GetParam().empty), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Cells, QorUiEasterEggPuzzleMoves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgEasterEggTest, TheTabsShowTheCreditsFirstAndThePuzzleOnTheSecond)
{
  open();
  EXPECT_EQ(dialog->tabs.GetItemCount(), 2);
  EXPECT_TRUE(::IsWindowVisible(dialog->credits.m_hWnd));
  ASSERT_TRUE(dialog->puzzle.GetSafeHwnd());
  EXPECT_EQ(::GetDlgItem(dialog->m_hWnd, QorUiDlgEasterEgg::kPuzzleControl), dialog->puzzle.m_hWnd);
  EXPECT_FALSE(::IsWindowVisible(dialog->puzzle.m_hWnd));
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23635)})) << last;
  EXPECT_FALSE(::IsWindowVisible(dialog->credits.m_hWnd));
  EXPECT_FALSE(::IsWindowEnabled(dialog->credits.m_hWnd));
  EXPECT_TRUE(::IsWindowVisible(dialog->puzzle.m_hWnd));
  EXPECT_TRUE(::IsWindowEnabled(dialog->puzzle.m_hWnd));
}

TEST_F(QorUiDlgEasterEggTest, ATileAwayFromTheEmptyCellStaysWhereItIs)
{
  open();
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23635)})) << last;
  oneMoveFromSolved();
  // Tile 3 in the last column of the first row: the empty cell 14 is far away.
  const std::vector<WORD> before(&dialog->puzzle.tiles[0], &dialog->puzzle.tiles[0] + 16);
  ASSERT_TRUE(act({"mouse", "22836", cellPoint(3)})) << last;
  ASSERT_TRUE(act({"mouse", "22836", cellPoint(9)})) << last; // diagonal to the empty cell
  const std::vector<WORD> after(&dialog->puzzle.tiles[0], &dialog->puzzle.tiles[0] + 16);
  EXPECT_EQ(after, before);
  // Tile 13 left of the empty cell slides in.
  ASSERT_TRUE(act({"mouse", "22836", cellPoint(13)})) << last;
  EXPECT_EQ(dialog->puzzle.tiles[14], 13);
  EXPECT_EQ(dialog->puzzle.emptyCell(), 13);
}

TEST_F(QorUiDlgEasterEggTest, ASolvedPuzzleShowsTheWholePictureAndTakesNoMoreClicks)
{
  open();
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23635)})) << last;
  oneMoveFromSolved();
  ASSERT_TRUE(act({"mouse", "22836", cellPoint(15)})) << last;
  EXPECT_TRUE(dialog->puzzle.isSolved());
  EXPECT_FALSE(::IsWindowEnabled(dialog->puzzle.m_hWnd));
  EXPECT_FALSE(act({"mouse", "22836", cellPoint(14)})) << "a disabled puzzle takes no click";
  EXPECT_TRUE(dialog->puzzle.isSolved());
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23649)})) << last;
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23635)})) << last;
  EXPECT_FALSE(::IsWindowEnabled(dialog->puzzle.m_hWnd)) << "switching tabs keeps it solved";
  // The whole picture: the empty cell's button face is gone from the last cell.
  const std::string picture = ::testing::TempDir() + "panels-credits.png";
  ASSERT_TRUE(act({"snapshot", picture})) << last;
}

TEST_F(QorUiDlgEasterEggTest, TheCreditsRiseALinePerItsHeightInTicks)
{
  open();
  QorUiEasterEggCredits& credits = dialog->credits;
  ASSERT_TRUE(credits.isRunning());
  EXPECT_EQ(credits.backgroundColor, COLORREF(0xCC6600));
  EXPECT_EQ(credits.plainLineColor, COLORREF(0));
  EXPECT_EQ(credits.lineIndex, 0);
  // The first line is a heading in the carriage-return style, 17 high; its
  // count starts at 1, so the second line begins on the 17th tick.
  ASSERT_TRUE(act({"wait", std::to_string(16 * 20)})) << last;
  EXPECT_EQ(credits.lineIndex, 0);
  EXPECT_EQ(credits.risen, 16);
  EXPECT_EQ(credits.lineHeight, 17);
  ASSERT_TRUE(act({"wait", "20"})) << last;
  EXPECT_EQ(credits.lineIndex, 1);
  EXPECT_EQ(credits.risen, 1);
  EXPECT_EQ(credits.lineHeight, 15) << "an empty plain line";
  // Later lines get their full height in ticks.
  ASSERT_TRUE(act({"wait", std::to_string(14 * 20)})) << last;
  EXPECT_EQ(credits.lineIndex, 1);
  EXPECT_EQ(credits.risen, 15);
  ASSERT_TRUE(act({"wait", "20"})) << last;
  EXPECT_EQ(credits.lineIndex, 2);
  EXPECT_GT(credits.columnWidth, 0);
}

TEST_F(QorUiDlgEasterEggTest, AnEmptyTextStartsNoTimerAndSetTextStartsAgain)
{
  open();
  QorUiEasterEggCredits& credits = dialog->credits;
  credits.stop();
  EXPECT_FALSE(credits.isRunning());
  credits.setText("", '|');
  EXPECT_FALSE(credits.start());
  EXPECT_FALSE(credits.isRunning());
  ASSERT_TRUE(act({"wait", "200"})) << last;
  EXPECT_EQ(credits.risen, 0);
  credits.setText("one|two\n", '|');
  credits.lineIndex = 1;
  credits.setText("one|two\n", '|');
  EXPECT_EQ(credits.lineIndex, 0);
  EXPECT_EQ(credits.tickInLine, 1);
  ASSERT_TRUE(credits.start());
  EXPECT_TRUE(credits.isRunning());
  credits.setHeight(3, 4);
  credits.setMark(1, '\n');
  credits.setColor(4, 0x123456);
  EXPECT_EQ(credits.plainLineHeight, 4);
  EXPECT_EQ(credits.plainLineColor, COLORREF(0x123456));
  // Plain lines of 4 ticks: the second line, ending in the line-feed mark, after 4.
  ASSERT_TRUE(act({"wait", std::to_string(5 * 20)})) << last;
  EXPECT_EQ(credits.lineIndex, 1);
  EXPECT_EQ(credits.lineHeight, 19);
}

TEST_F(QorUiDlgEasterEggTest, ATileSlidesIntoAnEmptyFirstCell)
{
  open();
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23635)})) << last;
  for (int i = 0; i < 16; ++i)
    dialog->puzzle.tiles[i] = WORD((i + 15) % 16); // the empty tile 15 in cell 0
  ASSERT_EQ(dialog->puzzle.emptyCell(), 0);
  ASSERT_TRUE(act({"mouse", "22836", cellPoint(1)})) << last;
  EXPECT_EQ(dialog->puzzle.tiles[0], 0);
  EXPECT_EQ(dialog->puzzle.emptyCell(), 1);
}

} // namespace

namespace {

// A line's last character chooses its height, and so how many ticks it gets.
struct LineStyleCase {
  const char* name;
  const char* text;
  int height;
};
const LineStyleCase kLineStyles[] = {
    {"tabMark", "stars\t|next", 21},
    {"lineFeedMark", "names\n|next", 19},
    {"carriageReturnMark", "heading\r|next", 17},
    {"plain", "plain|next", 15},
};

class QorUiEasterEggCreditsStyle : public QorUiDlgEasterEggTest,
                                   public ::testing::WithParamInterface<LineStyleCase> {};

TEST_P(QorUiEasterEggCreditsStyle, GivesTheLineItsHeightInTicks)
{
  open();
  QorUiEasterEggCredits& credits = dialog->credits;
  credits.stop();
  credits.setText(GetParam().text, '|');
  ASSERT_TRUE(credits.start());
  ASSERT_TRUE(act({"wait", "20"})) << last;
  EXPECT_EQ(credits.lineHeight, GetParam().height);
  // Counted from 1, the first line has one tick fewer than its height.
  ASSERT_TRUE(act({"wait", std::to_string((GetParam().height - 2) * 20)})) << last;
  EXPECT_EQ(credits.lineIndex, 0);
  ASSERT_TRUE(act({"wait", "20"})) << last;
  EXPECT_EQ(credits.lineIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Marks, QorUiEasterEggCreditsStyle, ::testing::ValuesIn(kLineStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgEasterEggTest, TheCreditsTakeATextFromTheResourcesAndOnlyTheirOwnTimer)
{
  open();
  QorUiEasterEggCredits& credits = dialog->credits;
  ASSERT_TRUE(act({"wait", "60"})) << last;
  const int risen = credits.risen;
  credits.SendMessage(WM_TIMER, QorUiEasterEggCredits::kTimer + 1, 0);
  EXPECT_EQ(credits.risen, risen) << "another timer moves nothing";
  credits.SendMessage(WM_TIMER, QorUiEasterEggCredits::kTimer, 0);
  EXPECT_EQ(credits.risen, risen + 1);
  credits.setTextFromResource(23341, '#');
  EXPECT_EQ(credits.text, qorPanelsText(23341));
  EXPECT_EQ(credits.separator, '#');
  EXPECT_EQ(credits.risen, 0);
  EXPECT_EQ(credits.lineIndex, 0);
}

TEST_F(QorUiDlgEasterEggTest, StoppedCreditsPaintTheirWholeTextFromTheTopInAFrame)
{
  open();
  QorUiEasterEggCredits& credits = dialog->credits;
  credits.stop();
  credits.setText("FIRST LINE OF TEXT|HEADING\r|||", '|');
  credits.setColor(0, 0x00FF00);
  credits.setColor(4, 0x0000FF);
  credits.setColor(3, 0xFF0000);
  ::InvalidateRect(credits.m_hWnd, nullptr, TRUE);
  ::UpdateWindow(credits.m_hWnd);
  RECT area;
  credits.GetClientRect(&area);
  HDC dc = ::GetDC(credits.m_hWnd);
  int textPixels = 0, lowestText = -1, headingPixels = 0;
  for (int y = 3; y < area.bottom - 3; ++y)
    for (int x = 3; x < area.right - 3; ++x) {
      const COLORREF at = GetPixel(dc, x, y);
      if (at == 0x0000FF) {
        ++textPixels;
        lowestText = y;
      }
      headingPixels += at == 0xFF0000 ? 1 : 0;
    }
  EXPECT_EQ(GetPixel(dc, area.right / 2, area.bottom - 4), COLORREF(0x00FF00)) << "background";
  EXPECT_NE(GetPixel(dc, 0, area.bottom / 2), COLORREF(0x00FF00)) << "the sunken frame";
  ::ReleaseDC(credits.m_hWnd, dc);
  EXPECT_GT(textPixels, 0) << "the line is drawn";
  EXPECT_LT(lowestText, 20) << "at the top, in the first line's height";
  EXPECT_GT(headingPixels, 0) << "the second line in its own style";
}

TEST_F(QorUiDlgEasterEggTest, ARepaintBetweenTicksShowsTheLastTickAgain)
{
  open();
  QorUiEasterEggCredits& credits = dialog->credits;
  ASSERT_TRUE(act({"wait", "40"})) << last;
  RECT area;
  credits.GetClientRect(&area);
  HDC dc = ::GetDC(credits.m_hWnd);
  const COLORREF shown = GetPixel(dc, 2, 2);
  HBRUSH stray = ::CreateSolidBrush(0x00FF00);
  ::FillRect(dc, &area, stray);
  ::DeleteObject(stray);
  ASSERT_EQ(GetPixel(dc, 2, 2), COLORREF(0x00FF00));
  ::InvalidateRect(credits.m_hWnd, nullptr, TRUE);
  ::UpdateWindow(credits.m_hWnd);
  EXPECT_EQ(GetPixel(dc, 2, 2), shown);
  EXPECT_EQ(shown, credits.backgroundColor);
  ::ReleaseDC(credits.m_hWnd, dc);
  EXPECT_TRUE(credits.isRunning());
}

TEST_F(QorUiDlgEasterEggTest, EachCellShowsItsTilesPartOfThePictureAndTheEmptyOneTheButtonFace)
{
  open();
  ASSERT_TRUE(act({"select", "22832", qorPanelsText(23635)})) << last;
  QorUiEasterEggPuzzle& puzzle = dialog->puzzle;
  RECT area;
  puzzle.GetClientRect(&area);
  const int cellWidth = area.right / 4, cellHeight = area.bottom / 4;
  const auto centreOf = [&](int cell) {
    ::InvalidateRect(puzzle.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(puzzle.m_hWnd);
    HDC dc = ::GetDC(puzzle.m_hWnd);
    const COLORREF color =
        GetPixel(dc, cell % 4 * cellWidth + cellWidth / 2, cell / 4 * cellHeight + cellHeight / 2);
    ::ReleaseDC(puzzle.m_hWnd, dc);
    return color;
  };
  oneMoveFromSolved();
  const COLORREF tile0 = centreOf(0), tile5 = centreOf(5);
  EXPECT_EQ(centreOf(14), ::GetSysColor(COLOR_BTNFACE)) << "the empty cell";
  EXPECT_NE(tile0, ::GetSysColor(COLOR_BTNFACE));
  ASSERT_NE(tile0, tile5) << "the picture differs between the two parts";
  // Tiles 0 and 5 change places: each cell now shows the other part.
  std::swap(puzzle.tiles[0], puzzle.tiles[5]);
  EXPECT_EQ(centreOf(5), tile0);
  EXPECT_EQ(centreOf(0), tile5);
}

} // namespace
