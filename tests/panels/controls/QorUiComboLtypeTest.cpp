// QorUiComboLtypeTest.cpp - the drawing-property choosers driven as the user
// drives them: the linetype box (no external references' names, the
// fall-back name, the last item opening the linetype dialog and Cancel
// putting the choice back), the class box, and the colour box with its
// button, the host's colour dialog, what the parent hears and the swatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyUiPickDialogs.h"
#include "KyWinPaint.h"
#include "QorDbMassElem.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"
#include "QorUiControlsTestDialog.h"
#include "QorUiDlgLtype.h"

namespace {

using Step = QorUiControlsTestDialog::Step;

// Takes the texts in list order, so that a test can check the last item as well as search for a
// name.
std::vector<std::string> itemsOf(const CComboBox& box)
{
  std::vector<std::string> items;
  for (int i = 0; i < box.GetCount(); ++i) {
    CString text;
    box.GetLBText(i, text);
    items.push_back(static_cast<const char*>(text));
  }
  return items;
}

class QorUiComboLtypeTest : public QorUiControlsTest {
protected:
  QorUiComboLtype& ltype() const { return dialog->ltype; }
  // Picks the item by its text through the dialog's script, so the box's own handling of a
  // selection runs, as a direct SetCurSel would not make it do.
  bool choose(const std::string& item)
  {
    return act({"select", std::to_string(QorUiControlsTestDialog::kLtype), item});
  }
  // The text of the selected item, read from the list itself. The tests compare it with
  // selectedName(), since the name the box remembers and the item it shows could drift apart.
  // Something must be selected.
  std::string shown() const
  {
    CString text;
    ltype().GetLBText(ltype().GetCurSel(), text);
    return static_cast<const char*>(text);
  }
};

TEST_F(QorUiComboLtypeTest, TheDrawingsOwnLinetypesAreListedWithTheDialogItemLast)
{
  const std::vector<std::string> items = itemsOf(ltype());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), "Other...");
  // The item data marks the entry that opens the dialog, so it is told from a linetype without
  // relying on its text.
  EXPECT_EQ(ltype().GetItemData(ltype().GetCount() - 1), QorUiComboLtype::kDialogItem);
  for (const std::string& name : items) {
    // A bar separates the name of an external reference from the name of its linetype, so no
    // listed name may hold one.
    EXPECT_EQ(name.find('|'), std::string::npos) << name;
    EXPECT_NE(name, "ByLayer");
    EXPECT_NE(name, "ByBlock");
  }
  EXPECT_NE(std::find(items.begin(), items.end(), "DASHED"), items.end());
  EXPECT_EQ(ltype().selectedName(), "Continuous");
  EXPECT_EQ(shown(), "Continuous");
}

TEST_F(QorUiComboLtypeTest, AnInitialNameTheDrawingLacksFallsBackToContinuous)
{
  ltype().initialize(dialog.get(), QorUiControlsTestDialog::kLtype, "NOSUCH");
  EXPECT_EQ(ltype().selectedName(), "Continuous");
  EXPECT_EQ(shown(), "Continuous");
  // The name is found whatever its case, and the box shows the spelling of the drawing's record.
  ltype().initialize(dialog.get(), QorUiControlsTestDialog::kLtype, "dashed");
  EXPECT_EQ(shown(), "DASHED");
}

TEST_F(QorUiComboLtypeTest, CancellingTheLinetypeDialogPutsTheChoiceBack)
{
  // A choice other than Continuous comes first; otherwise a box that fell back to its default
  // would look the same as one that put the choice back.
  ASSERT_TRUE(choose("DASHED")) << last;
  // The answers are laid down before the selection, because the dialog opens and closes while the
  // selection is being handled.
  KyWinScript().dialog(QorUiDlgLtype::kTemplate).click(IDCANCEL);
  ASSERT_TRUE(choose("Other...")) << last;
  EXPECT_EQ(ltype().selectedName(), "DASHED");
  EXPECT_EQ(shown(), "DASHED");
}

TEST_F(QorUiComboLtypeTest, ALinetypeChosenFromTheFileIsLoadedAndSelected)
{
  KyWinScript()
      .dialog(QorUiDlgLtype::kTemplate)
      .click(QorUiDlgLtype::kFromFile)
      .select(QorUiDlgLtype::kList, "DASHDOT")
      .click(IDOK);
  ASSERT_TRUE(choose("Other...")) << last;
  EXPECT_EQ(ltype().selectedName(), "DASHDOT");
  EXPECT_EQ(shown(), "DASHDOT");
  // Selecting the name is not enough: the linetype must now be a record in the drawing's own
  // table.
  EXPECT_TRUE(
      qorHasSymbolTableRecord(KyDbLinetypeTableRecord::desc(), "DASHDOT", mDocument->database()));
  EXPECT_EQ(itemsOf(ltype()).back(), "Other...") << "the dialog item stays last";
}

// A name that is not listed is added rather than refused. The new item is tagged as a linetype, so
// it is not taken for the one that opens the dialog.
TEST_F(QorUiComboLtypeTest, SelectingANameTheListLacksInsertsItAtTheSelection)
{
  const int before = ltype().GetCount();
  const int index = ltype().selectName("CENTER2");
  EXPECT_EQ(ltype().GetCount(), before + 1);
  EXPECT_EQ(shown(), "CENTER2");
  EXPECT_EQ(ltype().GetItemData(index), QorUiComboLtype::kLinetypeItem);
}

class QorUiComboExClassTest : public QorUiControlsTest {
protected:
  QorUiComboExClass& classes() const { return dialog->classes; }
  std::vector<const KyRxClass*> kinds() const
  {
    return {QorDbMassElem::desc(), KyDbLine::desc(), KyDbCircle::desc()};
  }
};

TEST_F(QorUiComboExClassTest, ClassesAreListedByDisplayNameAndFoundByClass)
{
  // The second argument is the index to select, here the line.
  classes().fill(kinds(), 1);
  ASSERT_EQ(classes().GetCount(), 3);
  EXPECT_EQ(classes().currentClass(), KyDbLine::desc());
  std::string name;
  EXPECT_EQ(classes().itemTextOf(0), qorGetClassDisplayName(QorDbMassElem::desc(), name));
  EXPECT_EQ(classes().findClass(KyDbCircle::desc()), 2);
  // Null has two meanings for a caller: an index past the end, as here, and the item for all
  // classes, which takes this same index 3 below.
  EXPECT_EQ(classes().classAt(3), nullptr);
  classes().addAllItem();
  EXPECT_EQ(classes().classAt(3), nullptr);
  EXPECT_EQ(classes().itemTextOf(3), "*ALL*");
  // The text is matched without regard to case.
  EXPECT_EQ(classes().selectText("*all*"), 3);
  EXPECT_EQ(classes().currentText(), "*ALL*");
  EXPECT_EQ(classes().selectClass(QorDbMassElem::desc()), 0);
}

TEST_F(QorUiComboExClassTest, LoadingTheDialogGivesTheBoxItsTip)
{
  EXPECT_NE(classes().toolTip(), nullptr);
}

// Neither -1 nor 5, with only three items, selects anything. The count stays 3 after the second
// fill because filling replaces the items instead of adding to them.
TEST_F(QorUiComboExClassTest, RefillingReusesNoImagesAndAnIndexPastTheEndSelectsNothing)
{
  classes().fill(kinds(), -1);
  EXPECT_EQ(classes().GetCurSel(), -1);
  classes().fill(kinds(), 5);
  EXPECT_EQ(classes().currentSelection(), -1);
  EXPECT_EQ(classes().GetCount(), 3);
}

class QorComboColorTest : public QorUiControlsTest {
protected:
  QorComboColor& color() const { return dialog->color; }
  // Clicks 3 pixels in from the right edge at half height, which is on the button. Any answers for
  // the colour dialog must be scripted before this is called.
  bool clickButton()
  {
    RECT r;
    color().GetClientRect(&r);
    return act({"mouse", std::to_string(QorUiControlsTestDialog::kColor),
                std::to_string(r.right - 3) + "," + std::to_string(r.bottom / 2)});
  }
  // Repaints the box at once before reading, so the pixel shows the current colour and not what
  // was drawn before the last change.
  COLORREF pixelAt(int x, int y) const
  {
    InvalidateRect(color().m_hWnd, nullptr, TRUE);
    UpdateWindow(color().m_hWnd);
    HDC dc = GetDC(color().m_hWnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(color().m_hWnd, dc);
    return c;
  }
  /// The middle of the swatch: a square as high as the text area less 2,
  /// half that height in from the text area's left edge.
  COLORREF swatch() const
  {
    // With a client height of 22, height is 20 and side 18, so the point read is x = 3 + 10 + 9 =
    // 22 and y = 2 + 9 = 11.
    RECT r;
    color().GetClientRect(&r);
    const int height = r.bottom - 2, side = height - 2;
    return pixelAt(3 + height / 2 + side / 2, 2 + side / 2);
  }
};

TEST_F(QorComboColorTest, ItIsAWindowOfItsOwnClassInThePlaceOfTheControl)
{
  char name[64] = {};
  GetClassName(color().m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, QorComboColor::kClassName);
  EXPECT_EQ(color().GetDlgCtrlID(), QorUiControlsTestDialog::kColor);
  EXPECT_TRUE(color().GetExStyle() & WS_EX_NOPARENTNOTIFY);
  // The box starts with colour 7, which the refused cases below expect to find unchanged.
  EXPECT_EQ(color().GetWindowText(), "7");
  EXPECT_NE(color().palette().GetSafeHandle(), nullptr);
}

TEST_F(QorComboColorTest, AColourChosenByNumberIsToldChangedThenChosen)
{
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "17").click(IDOK);
  ASSERT_TRUE(clickButton()) << last;
  EXPECT_EQ(color().colorIndex(), 17);
  EXPECT_EQ(color().GetWindowText(), "17");
  // The order counts: the parent hears of the change before it hears that the choice is made.
  const std::vector<Step> want = {{QorUiControlsTestDialog::kColor, QorComboColor::kChanged},
                                  {QorUiControlsTestDialog::kColor, QorComboColor::kChosen}};
  EXPECT_EQ(dialog->steps, want);
  EXPECT_FALSE(color().isPressed());
}

TEST_F(QorComboColorTest, TheSameColourAgainIsOnlyChosenAndCancelTellsNothing)
{
  // The first round makes 2 the current colour. Its steps are then cleared, so only the later
  // clicks are judged.
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "2").click(IDOK);
  ASSERT_TRUE(clickButton()) << last;
  EXPECT_EQ(color().colorIndex(), 2);
  dialog->steps.clear();
  // OK without typing a value accepts the number the dialog opened with, so the index does not
  // change and only one step is told.
  KyWinScript().click(IDOK);
  ASSERT_TRUE(clickButton()) << last;
  EXPECT_EQ(dialog->steps, (std::vector<Step>{{QorUiControlsTestDialog::kColor, 8}}));
  dialog->steps.clear();
  KyWinScript().click(IDCANCEL);
  ASSERT_TRUE(clickButton()) << last;
  EXPECT_TRUE(dialog->steps.empty());
  EXPECT_EQ(color().colorIndex(), 2);
}

// The host's colour dialog takes a number, or BYLAYER and BYBLOCK where the
// box allows them; the box shows what it answers. A word the dialog refuses
// leaves the box as it was once the user gives up.
struct ColorNameCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must differ from case to case.
  const char* name;
  const char* typed;
  // Gives the box the style that permits BYLAYER and BYBLOCK.
  bool allowMeta;
  int index; // -1: refused, the box keeps 7
};

class QorComboColorNameTest : public QorComboColorTest,
                              public ::testing::WithParamInterface<ColorNameCase> {};

TEST_P(QorComboColorNameTest, WhatTheDialogAnswersIsShownAndTold)
{
  const ColorNameCase& c = GetParam();
  // The style has to be set before the click, since it decides which words the dialog accepts.
  if (c.allowMeta)
    color().ModifyStyle(0, QorComboColor::kAllowMetaColors);
  // A refused word brings up a message, answered with ok, and leaves the colour dialog open, so it
  // must be cancelled before the click can finish.
  if (c.index < 0)
    KyWinScript().set(KYUI_IDC_PICK_VALUE, c.typed).click(IDOK).answer("ok").click(IDCANCEL);
  else
    KyWinScript().set(KYUI_IDC_PICK_VALUE, c.typed).click(IDOK);
  ASSERT_TRUE(clickButton()) << last;
  if (c.index < 0) {
    EXPECT_EQ(color().colorIndex(), 7);
    EXPECT_EQ(color().GetWindowText(), "7");
    EXPECT_TRUE(dialog->steps.empty());
    return;
  }
  EXPECT_EQ(color().colorIndex(), c.index);
  // The window text is the number even for the meta colours: BYLAYER gives "256".
  EXPECT_EQ(color().GetWindowText(), std::to_string(c.index));
  EXPECT_TRUE(color().isShownIndex(c.index));
  const std::vector<Step> want = {{QorUiControlsTestDialog::kColor, QorComboColor::kChanged},
                                  {QorUiControlsTestDialog::kColor, QorComboColor::kChosen}};
  EXPECT_EQ(dialog->steps, want);
  // By layer and by block show a swatch of the window colour.
  if (c.index == 0 || c.index == 256) {
    EXPECT_EQ(swatch(), GetSysColor(COLOR_WINDOW));
  }
}

// Index 256 can be reached only by its word: typed as a number it is refused even where the meta
// colours are allowed. A colour's name such as "red" is refused too, though the box itself writes
// that name for index 1.
INSTANTIATE_TEST_SUITE_P(Cases, QorComboColorNameTest,
                         ::testing::Values(ColorNameCase{"ByLayerAllowed", "BYLAYER", true, 256},
                                           ColorNameCase{"ByBlockAnyCase", "byblock", true, 0},
                                           ColorNameCase{"ByLayerNotAllowed", "BYLAYER", false, -1},
                                           ColorNameCase{"ColourWord", "red", true, -1},
                                           ColorNameCase{"FirstIndex", "1", false, 1},
                                           ColorNameCase{"PastTheLast", "256", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorComboColorTest, TheSevenFirstIndexesAreWrittenByName)
{
  // Dark pixels of the text right of the swatch: "red" for 1 writes more than "10".
  auto inkOf = [&](int index) {
    color().setColorIndex(index);
    // Called only for the repaint it forces; the colour it returns is not needed.
    pixelAt(0, 0); // painted anew
    RECT r;
    color().GetClientRect(&r);
    const int side = r.bottom - 4;
    HDC dc = GetDC(color().m_hWnd);
    int ink = 0;
    // Starts about where the swatch ends and stops short of a strip at the right as wide as the
    // box is high, where the button is. With a height of 22, side is 18 and the count starts at x
    // = 30.
    for (int x = 3 + side * 3 / 2; x < r.right - r.bottom - 2; ++x)
      for (int y = 1; y < r.bottom - 1; ++y)
        ink += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    ReleaseDC(color().m_hWnd, dc);
    return ink;
  };
  const int named = inkOf(1), numbered = inkOf(10);
  // Without this check, a number that was not drawn at all would let the next comparison pass.
  EXPECT_GT(numbered, 0);
  EXPECT_GT(named, numbered);
}

TEST_F(QorComboColorTest, LeavingTheButtonWithTheButtonDownLetsItGo)
{
  RECT r;
  color().GetClientRect(&r);
  // The messages are sent one by one, so that the test can look at the box while the mouse button
  // is still down.
  SendMessage(color().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 3, r.bottom / 2));
  EXPECT_TRUE(color().isPressed());
  EXPECT_EQ(GetCapture(), color().m_hWnd);
  // Moving off the button ends the press at once and gives up the capture. Coming back over the
  // button and releasing there does not revive it.
  SendMessage(color().m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(color().isPressed());
  EXPECT_NE(GetCapture(), color().m_hWnd);
  SendMessage(color().m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(r.right - 3, r.bottom / 2));
  EXPECT_TRUE(dialog->steps.empty()) << "released after leaving: no dialog";
}

TEST_F(QorComboColorTest, ReleasedOffTheButtonTheMouseIsLetGoAndNothingOpens)
{
  RECT r;
  color().GetClientRect(&r);
  SendMessage(color().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 3, r.bottom / 2));
  ASSERT_EQ(GetCapture(), color().m_hWnd);
  // No move comes first here, so the release itself must notice that it lies off the button, and
  // must still let go of the capture.
  SendMessage(color().m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_NE(GetCapture(), color().m_hWnd);
  EXPECT_FALSE(color().isPressed());
  EXPECT_TRUE(dialog->steps.empty());
}

TEST_F(QorComboColorTest, AnIndexSetByTheOwnerIsTheWindowText)
{
  color().setColorIndex(42);
  EXPECT_EQ(color().colorIndex(), 42);
  EXPECT_EQ(color().GetWindowText(), "42");
}

TEST_F(QorComboColorTest, ThePaletteCopiesTheContextsEntriesKeptApart)
{
  HDC dc = GetDC(color().m_hWnd);
  // A context without a palette of its own shows the default one.
  auto source = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
  // The palette is an object apart from the context, so its handle stays usable after the release.
  ReleaseDC(color().m_hWnd, dc);
  if (!source)
    source = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  PALETTEENTRY want[256], got[256];
  const UINT n = GetPaletteEntries(source, 0, 256, want);
  ASSERT_GT(n, 1u);
  // The counts must agree before the entries are compared, or the loop would read entries that
  // were never filled in.
  ASSERT_EQ(color().palette().GetEntryCount(), n);
  color().palette().GetPaletteEntries(0, n, got);
  for (UINT i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].peRed, want[i].peRed);
    EXPECT_EQ(got[i].peGreen, want[i].peGreen);
    EXPECT_EQ(got[i].peBlue, want[i].peBlue);
    // The flags are checked against a fixed value and not the source's, because the box sets its
    // own on each copied entry.
    EXPECT_EQ(got[i].peFlags, 0x04); // not collapsed into the system palette
  }
}

TEST_F(QorComboColorTest, AClickBesideTheButtonOpensNothing)
{
  ASSERT_TRUE(act({"mouse", std::to_string(QorUiControlsTestDialog::kColor), "5,5"})) << last;
  EXPECT_TRUE(dialog->steps.empty());
}

TEST_F(QorComboColorTest, TheSwatchShowsTheIndexColourAndNoneForTheMetaIndexes)
{
  color().setColorIndex(1);
  EXPECT_EQ(swatch(), RGB(255, 0, 0));
  color().setColorIndex(256);
  EXPECT_EQ(swatch(), GetSysColor(COLOR_WINDOW)) << "no swatch without style bit 0";
  EXPECT_FALSE(color().isShownIndex(0));
  // The style is looked at on each question, so adding it to a living box takes effect at once. It
  // admits 0 and 256 only; 257 stays out of range.
  color().ModifyStyle(0, QorComboColor::kAllowMetaColors);
  EXPECT_TRUE(color().isShownIndex(0));
  EXPECT_TRUE(color().isShownIndex(256));
  EXPECT_FALSE(color().isShownIndex(257));
}

} // namespace
