// QorUiDlgTrueColorPickerTest.cpp - the colour palette driven as the user
// drives it: a cell chosen becomes the colour used last, a colour from the
// system dialog reuses its entry or replaces the oldest, the palette opens
// beside its button within the screen and a click outside cancels it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinUser.h"
#include "QorPanelsModuleTest.h"
#include "QorUiDlgTrueColorPicker.h"

namespace {

/// The palette, where it stood when the user acted, and a click outside it on request.
class QorTestColorPicker : public QorUiDlgTrueColorPicker {
public:
  BOOL OnInitDialog() override
  {
    QorUiDlgTrueColorPicker::OnInitDialog();
    GetWindowRect(&placed);
    if (clickOutside)
      PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-40), 0));
    if (clickedCell >= 0)
      clickCell(clickedCell);
    if (paintedCell >= 0)
      paintCell(paintedCell);
    return TRUE;
  }
  /// The user clicks the cell. The mouse goes to the window holding it, as
  /// the system routes it: the press to the palette, the release to whichever
  /// window holds the mouse once the press is handled.
  void clickCell(int entry)
  {
    RECT cell;
    ::GetWindowRect(::GetDlgItem(m_hWnd, kFirstCell + entry), &cell);
    mClickAt = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(m_hWnd));
    PostMessage(kReleaseMouse, 0, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message != kReleaseMouse)
      return QorUiDlgTrueColorPicker::WindowProc(message, wParam, lParam);
    HWND holder = ::GetCapture() ? ::GetCapture() : m_hWnd;
    ::PostMessage(holder, WM_LBUTTONUP, 0, clientPoint(holder));
    return 0;
  }
  LPARAM clientPoint(HWND window) const
  {
    POINT at = mClickAt;
    ::ScreenToClient(window, &at);
    return MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  }
  static constexpr UINT kReleaseMouse = WM_APP + 7;
  POINT mClickAt = {0, 0};
  /// The cell asks the palette to draw it, as an owner-drawn button does, on
  /// a picture of 16 pixels a side; `painted` gets the picture's pixels.
  void paintCell(int entry)
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    RECT all = {0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(kFirstCell + entry);
    item.hwndItem = ::GetDlgItem(m_hWnd, kFirstCell + entry);
    item.hDC = dc;
    item.rcItem = {2, 2, 12, 12};
    SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        painted.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    EndDialog(IDCANCEL);
  }
  RECT placed = {0, 0, 0, 0};
  bool clickOutside = false;
  int clickedCell = -1;
  int paintedCell = -1;
  std::vector<COLORREF> painted;
};

class QorUiDlgTrueColorPickerTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    qorResetTrueColorTable();
  }
  void TearDown() override
  {
    if (IsWindow(mAnchor))
      DestroyWindow(mAnchor);
    qorResetTrueColorTable();
    KyWinDriver::instance().reset();
    QorPanelsModuleTest::TearDown();
  }
  /// The colour button the palette hangs under, at x, y.
  HWND anchorAt(int x, int y)
  {
    mAnchor = CreateWindowEx(0, "Button", "Colour", WS_POPUP | WS_VISIBLE, x, y, 60, 20, nullptr,
                             nullptr, nullptr, nullptr);
    return mAnchor;
  }
  static int rankOf(int entry)
  {
    return qorTrueColorTable().ranks[static_cast<std::size_t>(entry)];
  }
  static bool ranksArePermutation()
  {
    auto ranks = qorTrueColorTable().ranks;
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 0; i < ranks.size(); ++i)
      if (ranks[i] != i + 1)
        return false;
    return true;
  }
  HWND mAnchor = nullptr;
};

struct QorColorUseCase {
  const char* name;
  int entry;
  std::vector<std::pair<int, int>> ranks; // entry, rank afterwards
};
const QorColorUseCase kColorUseCases[] = {
    // Entry 10 was used longest ago: every other moves one back.
    {"oldest", 10, {{10, 1}, {0, 2}, {19, 3}, {18, 5}, {11, 19}}},
    {"newest", 0, {{0, 1}, {19, 2}, {10, 20}}},
    // Only those used since entry 19 move back.
    {"second", 19, {{19, 1}, {0, 2}, {18, 4}, {10, 20}}},
    {"middle", 7, {{7, 1}, {0, 2}, {19, 3}, {6, 14}, {8, 17}}},
};

class QorUiDlgTrueColorUses : public QorUiDlgTrueColorPickerTest,
                              public ::testing::WithParamInterface<QorColorUseCase> {};

TEST_P(QorUiDlgTrueColorUses, AChosenCellBecomesTheColourUsedLast)
{
  const QorColorUseCase& c = GetParam();
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  KyWinScript()
      .dialog(QorUiDlgTrueColorPicker::kTemplate)
      .click(QorUiDlgTrueColorPicker::kFirstCell + c.entry);
  ASSERT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getSelection(), c.entry);
  for (const auto& [entry, rank] : c.ranks)
    EXPECT_EQ(rankOf(entry), rank) << "entry " << entry;
  EXPECT_TRUE(ranksArePermutation());
}

INSTANTIATE_TEST_SUITE_P(Cells, QorUiDlgTrueColorUses, ::testing::ValuesIn(kColorUseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct QorMoreColorsCase {
  const char* name;
  const char* answer;
  int selection;
  COLORREF colourOfSelection;
};
const QorMoreColorsCase kMoreColorsCases[] = {
    // Blue is in the palette already: its entry is reused and nothing is added.
    {"aColourOfThePalette", "0,0,255", 16, 0xFF0000},
    // A new colour takes the entry used longest ago.
    {"aNewColour", "1,2,3", 10, 0x030201},
};

class QorUiDlgTrueColorMore : public QorUiDlgTrueColorPickerTest,
                              public ::testing::WithParamInterface<QorMoreColorsCase> {};

TEST_P(QorUiDlgTrueColorMore, TheSystemDialogsColourIsFoundOrReplacesTheOldest)
{
  const QorMoreColorsCase& c = GetParam();
  const auto before = qorTrueColorTable().colours;
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  KyWinScript()
      .dialog(QorUiDlgTrueColorPicker::kTemplate)
      .click(QorUiDlgTrueColorPicker::kMoreColors)
      .color(c.answer);
  ASSERT_EQ(picker.DoModal(), IDOK);
  ASSERT_EQ(picker.getSelection(), c.selection);
  EXPECT_EQ(qorTrueColorTable().colours[static_cast<std::size_t>(c.selection)],
            c.colourOfSelection);
  EXPECT_EQ(rankOf(c.selection), 1);
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    changed += before[i] != qorTrueColorTable().colours[i];
  EXPECT_EQ(changed, std::string(c.name) == "aNewColour" ? 1 : 0);
  EXPECT_TRUE(ranksArePermutation());
}

INSTANTIATE_TEST_SUITE_P(Answers, QorUiDlgTrueColorMore, ::testing::ValuesIn(kMoreColorsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgTrueColorPickerTest, CancelInTheSystemDialogLeavesThePaletteOpen)
{
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  KyWinScript()
      .dialog(QorUiDlgTrueColorPicker::kTemplate)
      .click(QorUiDlgTrueColorPicker::kMoreColors)
      .color("cancel")
      .click(QorUiDlgTrueColorPicker::kFirstCell + 3);
  ASSERT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getSelection(), 3);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(QorUiDlgTrueColorPickerTest, AClickOutsideThePaletteCancelsIt)
{
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  picker.clickOutside = true;
  ASSERT_EQ(picker.DoModal(), IDCANCEL);
  EXPECT_EQ(picker.getSelection(), -1);
  EXPECT_EQ(rankOf(0), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

struct QorPalettePlaceCase {
  const char* name;
  int x, y;         // the button's place; kScreenEdge: next to the screen's far edge
  bool above;       // the palette opens above the button
  bool atRightEdge; // the palette ends at the screen's right edge
};
constexpr int kScreenEdge = -1;
const QorPalettePlaceCase kPalettePlaceCases[] = {
    {"underTheButton", 100, 100, false, false},
    {"atTheBottomItOpensAbove", 100, kScreenEdge, true, false},
    {"atTheRightItEndsAtTheEdge", kScreenEdge, 100, false, true},
};

class QorUiDlgTrueColorPlaces : public QorUiDlgTrueColorPickerTest,
                                public ::testing::WithParamInterface<QorPalettePlaceCase> {};

TEST_P(QorUiDlgTrueColorPlaces, ThePaletteOpensBesideItsButtonWithinTheScreen)
{
  const QorPalettePlaceCase& c = GetParam();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN),
            screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int x = c.x == kScreenEdge ? screenWidth - 70 : c.x;
  const int y = c.y == kScreenEdge ? screenHeight - 30 : c.y;
  HWND anchor = anchorAt(x, y);
  QorTestColorPicker picker;
  picker.setAnchor(anchor);
  KyWinScript()
      .dialog(QorUiDlgTrueColorPicker::kTemplate)
      .click(QorUiDlgTrueColorPicker::kFirstCell);
  ASSERT_EQ(picker.DoModal(), IDOK);
  RECT button;
  GetWindowRect(anchor, &button);
  const RECT& r = picker.placed;
  if (c.above)
    EXPECT_EQ(r.bottom, button.top);
  else
    EXPECT_EQ(r.top, button.bottom);
  if (c.atRightEdge)
    EXPECT_EQ(r.right, screenWidth);
  else
    EXPECT_EQ(r.left, button.left);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QorUiDlgTrueColorPlaces, ::testing::ValuesIn(kPalettePlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgTrueColorPickerTest, RanksOutOfOrderStillGiveTheOldestEntry)
{
  QorTrueColorTable& table = qorTrueColorTable();
  table.ranks.fill(3);
  table.ranks[12] = 9;
  EXPECT_EQ(qorLeastRecentTrueColorEntry(), 12);
}

TEST_F(QorUiDlgTrueColorPickerTest, EscapeClosesThePaletteWithoutAColour)
{
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  KyWinScript().dialog(QorUiDlgTrueColorPicker::kTemplate).key("Escape");
  ASSERT_EQ(picker.DoModal(), IDCANCEL);
  EXPECT_EQ(picker.getSelection(), -1);
  EXPECT_EQ(rankOf(0), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(QorUiDlgTrueColorPickerTest, AClickOnACellWhileThePaletteHoldsTheMouseChoosesIt)
{
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  picker.clickedCell = 6;
  ASSERT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.getSelection(), 6);
  EXPECT_EQ(rankOf(6), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(QorUiDlgTrueColorPickerTest, ACellIsPaintedInItsColourToItsEdges)
{
  qorTrueColorTable().colours[4] = 0x3366CC;
  QorTestColorPicker picker;
  picker.setAnchor(anchorAt(100, 100));
  picker.paintedCell = 4;
  picker.DoModal();
  ASSERT_EQ(picker.painted.size(), 256u);
  const auto at = [&picker](int x, int y) {
    return picker.painted[static_cast<std::size_t>(y * 16 + x)];
  };
  // The whole item, its last row and column too: the frameless fill stops one short.
  EXPECT_EQ(at(2, 2), 0x3366CCu);
  EXPECT_EQ(at(7, 7), 0x3366CCu);
  EXPECT_EQ(at(11, 11), 0x3366CCu);
  EXPECT_EQ(at(12, 12), 0xFFFFFFu);
  EXPECT_EQ(at(1, 1), 0xFFFFFFu);
}

} // namespace
