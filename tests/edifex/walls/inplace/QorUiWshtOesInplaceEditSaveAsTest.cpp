// QorUiWshtOesInplaceEditSaveAsTest.cpp - the save-as worksheet of an endcap
// edit at an opening, driven as a user drives it: the sides it offers and
// checks, the target and the box it enables, the names it proposes and the
// names it refuses.
#include "QorUiWshtOesInplaceEditSaveAs.h"
#include "QorOesSaveAsFixture.h"
#include "QorUiWshtOpeningAutoEndcapNewEndcapStyle.h"

namespace {

using Sheet = QorUiWshtOesInplaceEditSaveAs;

/// The worksheet, with what it showed as it opened and after each side check.
class WatchedSaveAs : public Sheet {
public:
  using Sheet::Sheet;
  // The base class fills the controls first, so what is read after it is the state the worksheet
  // opens with, before the test's script clicks or types. The tests compare these members once
  // DoModal has returned, when the window's controls can no longer be asked.
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    RECT opened;
    GetWindowRect(&opened);
    openedSize = {opened.right - opened.left, opened.bottom - opened.top};
    openedChecks = checks();
    openedTargetEnabled = GetDlgItem(kTarget)->IsWindowEnabled() != FALSE;
    // CB_GETCURSEL answers the index of the selected entry: 0 for the wall style, 1 for the
    // opening. It answers -1 when nothing is selected, the value openedTarget also starts with.
    openedTarget = int(::SendDlgItemMessage(m_hWnd, kTarget, CB_GETCURSEL, 0, 0));
    openedOpeningBoxEnabled = GetDlgItem(kOpeningEndcapName)->IsWindowEnabled() != FALSE;
    shownEndcapName = GetDlgItem(kEndcapName)->GetWindowText();
    shownOpeningEndcapName = GetDlgItem(kOpeningEndcapName)->GetWindowText();
    for (int i = 0; i < 2; ++i)
      targetTexts.push_back(qorComboExItemShown(m_hWnd, kTarget, i).text);
    return result;
  }
  // The worksheet handles the message before anything is noted, so each note holds the state after
  // its reaction to the change. Noted earlier, a side unchecked under All sides would show as 0
  // although the worksheet checks it again.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    const LRESULT result = Sheet::WindowProc(message, wParam, lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == kSides && HIWORD(wParam) == CLBN_CHKCHANGE)
      checksAfterChange.push_back(checks());
    if (message == WM_COMMAND && LOWORD(wParam) == kTarget && HIWORD(wParam) == CBN_SELENDOK) {
      openingBoxEnabledAfterTarget.push_back(GetDlgItem(kOpeningEndcapName)->IsWindowEnabled() !=
                                             FALSE);
      // The text goes in after the worksheet has enabled or disabled the box and after that state
      // is noted. SetWindowText works on a disabled box too, which is how a name gets into a box
      // that a user could not type in. It happens at each target change, so the last change
      // decides the state the text is left in.
      if (!leftInOpeningBox.empty())
        GetDlgItem(kOpeningEndcapName)->SetWindowText(leftInOpeningBox.c_str());
    }
    return result;
  }
  std::vector<int> openedChecks;
  std::vector<std::vector<int>> checksAfterChange;
  std::vector<bool> openingBoxEnabledAfterTarget;
  std::vector<std::string> targetTexts;
  /// Text put into the opening endcap style box after a target change, as
  /// a text the box was left holding.
  std::string leftInOpeningBox;
  // Width and height of the whole window in pixels, frame included, as GetWindowRect measures it.
  std::pair<int, int> openedSize{0, 0};
  bool openedTargetEnabled = false, openedOpeningBoxEnabled = false;
  int openedTarget = -1;
  std::string shownEndcapName, shownOpeningEndcapName;

private:
  // One entry for each of the list's five items, by position: entry 0 is All sides, entries 1 to 4
  // the single sides. A worksheet opened on side 3 alone gives {0, 1, 0, 0, 0}.
  std::vector<int> checks() const
  {
    std::vector<int> checked;
    for (int item = 0; item < 5; ++item)
      checked.push_back(int(::SendDlgItemMessage(m_hWnd, kSides, LB_KYGETCHECK, WPARAM(item), 0)));
    return checked;
  }
};

/// The list's items in their order: All sides, Side 1 (3), Side 2 (5), Side 3 (4), Side 4 (2).
void checkItem(int item, bool on)
{
  // The click is put in the driver's queue, not done here, so the call must stand between the
  // script's dialog step and its closing click, and before DoModal. The item is named by its
  // position: "#1" is Side 1, whose code is 3.
  KyWinDriver::instance().queue(
      {"check", std::to_string(Sheet::kSides), "#" + std::to_string(item), on ? "on" : "off"});
}

class QorOesSaveAsTest : public QorOesSaveAsFixture {
protected:
  void setUp(WatchedSaveAs& sheet, int side, bool offerChoice)
  {
    sheet.setup(&mStyle, &mOes, side, mOpening, offerChoice);
  }
};

TEST_F(QorOesSaveAsTest, TheSidesOpenWithTheCurrentOneCheckedAndAnswerTheirCodes)
{
  // `checked` and `opened` go by list position, while `currentSide` and `chosen` hold side codes.
  // In "two sides" the worksheet opens with item 1 (code 3) checked and the click on item 2 adds
  // code 5, so {3, 5} is chosen. In "all sides unchecked first, then a side" the four sides stay
  // checked when item 0 is unchecked, so that unchecking item 1 takes away just code 3 and leaves
  // {2, 4, 5}.
  const struct {
    const char* name;
    int currentSide;
    std::vector<std::pair<int, bool>> checked;
    std::vector<int> opened;
    std::set<int> chosen;
  } cases[] = {
      {"the current side alone", 3, {}, {0, 1, 0, 0, 0}, {3}},
      {"the sill's side is listed last", 2, {}, {0, 0, 0, 0, 1}, {2}},
      {"a wall end is no side: nothing checked, nothing chosen", 0, {}, {0, 0, 0, 0, 0}, {}},
      {"two sides", 3, {{2, true}}, {0, 1, 0, 0, 0}, {3, 5}},
      {"all sides: every code but the all-sides one",
       4,
       {{0, true}},
       {0, 0, 0, 1, 0},
       {2, 3, 4, 5}},
      {"a side unchecked under all sides comes back",
       4,
       {{0, true}, {1, false}},
       {0, 0, 0, 1, 0},
       {2, 3, 4, 5}},
      {"all sides unchecked first, then a side",
       4,
       {{0, true}, {0, false}, {1, false}},
       {0, 0, 0, 1, 0},
       {2, 4, 5}},
      {"every side unchecked", 3, {{1, false}}, {0, 1, 0, 0, 0}, {}},
  };
  // A side unchecked under all sides is checked again at once, which the
  // strict driver would take for a click that did nothing.
  KyWinDriver::instance().setStrict(false);
  // Each case gets a worksheet of its own, because the opened state and the chosen sides are kept
  // in the object. The script is complete before DoModal runs it: dialog, checks in the table's
  // order, then OK.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedSaveAs sheet;
    setUp(sheet, c.currentSide, true);
    KyWinScript().dialog(Sheet::kTemplate);
    for (auto [item, on] : c.checked)
      checkItem(item, on);
    KyWinScript().click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.openedChecks, c.opened);
    EXPECT_EQ(sheet.chosenSides(), c.chosen);
  }
}

TEST_F(QorOesSaveAsTest, CheckingAllSidesChecksEveryItemAtOnce)
{
  KyWinDriver::instance().setStrict(false);
  WatchedSaveAs sheet;
  setUp(sheet, 5, true);
  KyWinScript().dialog(Sheet::kTemplate);
  checkItem(0, true);
  // Item 3 is the side with code 4. With All sides checked, the worksheet puts this check back,
  // and that reaction is what the records must show.
  checkItem(3, false);
  KyWinScript().click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // After each change, the unchecked side's too, every item stays checked.
  ASSERT_GE(sheet.checksAfterChange.size(), 2u);
  // Two clicks give at least two records. The size check allows for more, since checking an item
  // again may send a notification of its own, and any further record must show all five items
  // checked as well.
  for (const std::vector<int>& checks : sheet.checksAfterChange)
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(QorOesSaveAsTest, TheTargetChoosesTheBoxOfTheNewOpeningEndcapStyle)
{
  // `select` is an index in the target list, 0 for the wall style and 1 for the opening, and
  // `firstTarget` is true for the wall style. Without a choice the list is disabled on index 1, so
  // the third case expects the opening without selecting anything.
  const struct {
    const char* name;
    bool offerChoice;
    int select; // -1: as it opens
    bool targetEnabled;
    int openedTarget;
    bool openingBoxEnabled, firstTarget;
  } cases[] = {
      {"a choice opens on the wall style", true, -1, true, 0, false, true},
      {"the opening chosen enables the box", true, 1, true, 0, true, false},
      {"no choice: fixed on the opening, its box enabled", false, -1, false, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedSaveAs sheet;
    setUp(sheet, 3, c.offerChoice);
    KyWinScript script;
    script.dialog(Sheet::kTemplate);
    if (c.select >= 0)
      script.selectIndex(Sheet::kTarget, c.select);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.openedTargetEnabled, c.targetEnabled);
    EXPECT_EQ(sheet.openedTarget, c.openedTarget);
    // The box's opening state follows from offerChoice alone: with a choice the worksheet opens on
    // the wall style, which needs no opening endcap style, and without one it opens on the
    // opening, which does.
    EXPECT_EQ(sheet.openedOpeningBoxEnabled, !c.offerChoice);
    // One selection must give exactly one note. A second entry would mean that the target changed
    // again without the script asking for it.
    if (c.select >= 0)
      EXPECT_EQ(sheet.openingBoxEnabledAfterTarget, std::vector<bool>{c.openingBoxEnabled});
    EXPECT_EQ(sheet.firstTargetChosen(), c.firstTarget);
    EXPECT_EQ(sheet.targetTexts.size(), 2u);
    EXPECT_NE(sheet.targetTexts.at(0), "");
    EXPECT_NE(sheet.targetTexts.at(1), "") << "the opening's class names the second target";
    EXPECT_NE(sheet.targetTexts.at(0), sheet.targetTexts.at(1));
  }
}

TEST_F(QorOesSaveAsTest, TheProposedNamesAreTheFirstFreeCopiesAndTypedOnesAreAnswered)
{
  {
    QorDictEndcapStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    // This takes the first copy name of "Nib", so the proposal has to move on to "Nib (3)".
    // "Doorway" has no copy yet, and its proposal stays at "Doorway (2)".
    ASSERT_EQ(styles.setAt("Nib (2)", styles.createRecord(), nullptr), Kymo::eOk);
  }
  {
    SCOPED_TRACE("proposals kept");
    WatchedSaveAs sheet;
    setUp(sheet, 3, false);
    KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.shownEndcapName, "Nib (3)") << "Nib (2) is taken";
    EXPECT_EQ(sheet.shownOpeningEndcapName, "Doorway (2)");
    EXPECT_EQ(sheet.newEndcapStyleName(), "Nib (3)");
    EXPECT_EQ(sheet.newOpeningEndcapStyleName(), "Doorway (2)");
  }
  {
    SCOPED_TRACE("both typed");
    WatchedSaveAs sheet;
    setUp(sheet, 3, false);
    // Tab leaves each box after typing, as a user would, so the worksheet sees the focus go before
    // the next step. The target is fixed on the opening here, which keeps the second box enabled
    // for its text.
    KyWinScript()
        .dialog(Sheet::kTemplate)
        .set(Sheet::kEndcapName, "Long Nib")
        .key("Tab")
        .set(Sheet::kOpeningEndcapName, "Wide Doorway")
        .key("Tab")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.newEndcapStyleName(), "Long Nib");
    EXPECT_EQ(sheet.newOpeningEndcapStyleName(), "Wide Doorway");
  }
}

/// The opening's automatic endcap worksheet, made small as it opens.
class ShrunkNewEndcapSheet : public QorUiWshtOpeningAutoEndcapNewEndcapStyle {
public:
  using QorUiWshtOpeningAutoEndcapNewEndcapStyle::QorUiWshtOpeningAutoEndcapNewEndcapStyle;
  // The shrinking comes after the base class has set the worksheet up, so that nothing done there
  // undoes it and the worksheet closes at 120 x 60. The flags keep its position and its place in
  // the window order.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiWshtOpeningAutoEndcapNewEndcapStyle::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, 120, 60, SWP_NOMOVE | SWP_NOZORDER);
    return result;
  }
};

// The full size is measured on a first run, then another worksheet is opened, shrunk and closed
// with OK, and this one is opened again. If it took up the size the other was left with, its
// controls would be cut off and the two sizes would differ.
TEST_F(QorOesSaveAsTest, ASizeAnotherWorksheetLeftDoesNotCutThisOneOff)
{
  std::pair<int, int> full;
  {
    WatchedSaveAs sheet;
    setUp(sheet, 3, true);
    KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    full = sheet.openedSize;
  }
  {
    ShrunkNewEndcapSheet other;
    other.sides = {1};
    KyWinScript().dialog(ShrunkNewEndcapSheet::kTemplate).click(IDOK);
    ASSERT_EQ(other.DoModal(), IDOK);
  }
  WatchedSaveAs sheet;
  setUp(sheet, 3, true);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.openedSize, full);
}

TEST_F(QorOesSaveAsTest, ARefusedNameKeepsTheWorksheetOpenEvenInTheDisabledBox)
{
  // "Nib" and "Doorway" are the names of the styles being copied, so both are in use, and a copy
  // under either must be refused.
  const struct {
    const char* name;
    int box;
    std::string typed;
  } cases[] = {
      {"an endcap style name in use", Sheet::kEndcapName, "Nib"},
      {"an empty endcap style name", Sheet::kEndcapName, ""},
      {"an opening endcap style name in use", Sheet::kOpeningEndcapName, "Doorway"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedSaveAs sheet;
    setUp(sheet, 3, true);
    // Target 1 comes first because it enables the opening's box for typing. OK then brings a
    // message that is answered with "ok", and Cancel closes the worksheet. Had OK been accepted,
    // DoModal would have returned IDOK.
    KyWinScript()
        .dialog(Sheet::kTemplate)
        .selectIndex(Sheet::kTarget, 1)
        .set(c.box, c.typed)
        .click(IDOK)
        .answer("ok")
        .click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL) << "OK refused, the worksheet stayed for Cancel";
  }
  SCOPED_TRACE("a name in use left in the box the wall style target disables");
  WatchedSaveAs sheet;
  setUp(sheet, 3, true);
  // The first selection enables the box and the second disables it, and "Doorway" is put in after
  // each. When OK is clicked the wall style is the target and the box is disabled, yet its name is
  // still checked and refused.
  sheet.leftInOpeningBox = "Doorway";
  KyWinScript()
      .dialog(Sheet::kTemplate)
      .selectIndex(Sheet::kTarget, 1)
      .selectIndex(Sheet::kTarget, 0)
      .click(IDOK)
      .answer("ok")
      .click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // The second entry proves that the box was disabled when OK was refused; without it the case
  // could pass for the same reason as the typed ones.
  EXPECT_EQ(sheet.openingBoxEnabledAfterTarget, (std::vector<bool>{true, false}));
}

} // namespace
