// QorPlanModifierBoxesAndRowTextsTest.cpp - the plan modifiers worksheet's
// drop-down lists as a user chooses in them: each stores its own property
// by the order of its items, the row shows the chosen position and location,
// the Insert and Delete keys add and remove rows, each switch stores its own
// property and the column widths come back after Cancel.
#include <functional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiWshtPlanModifiers.h"
#include "walls/dialogs/QorPlanModifierWalls.h"

namespace {

using Sheet = QorUiWshtPlanModifiers;
using Texts = std::vector<std::string>;

/// The worksheet with the texts of its first row kept as OK is pressed.
class RowWatched : public Sheet {
public:
  using Sheet::Sheet;
  // The texts are read before the base class handles OK, while the list window still exists; once
  // DoModal has returned there is no list to ask.
  void OnOK() override
  {
    const HWND list = ::GetDlgItem(m_hWnd, kList);
    for (int column = 0; column < 4; ++column) {
      char text[256] = {};
      LVITEM item{};
      item.iSubItem = column;
      item.pszText = text;
      // The limit is in characters, and sizeof gives just that for a char array. A text longer
      // than 255 characters would be cut short.
      item.cchTextMax = sizeof text;
      ::SendMessage(list, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&item));
      firstRow.push_back(text);
    }
    Sheet::OnOK();
  }
  // Stays empty if the dialog is cancelled; after one OK it holds four texts, in column order.
  Texts firstRow;
};

class QorPlanModifierBoxesTest : public QorEdifexDrivenTest {
protected:
  /// A wall holding modifiers of the style "Niche" on the wall style's
  /// component 4, their references those a new modifier takes.
  KyDbObjectId addWall(int count = 1)
  {
    // Both styles are made on the first call only, so a test that adds several walls shares them
    // and does not enter "Niche" twice.
    if (mStyle.isNull()) {
      mStyle = addWallStyle("Brick", {{4, "facer"}});
      QorDictWallModStyle styles(drawing());
      EXPECT_TRUE(styles.isValid(false));
      EXPECT_EQ(styles.setAt("Niche", std::make_unique<QorDbWallModStyle>(), &mProfile), Kymo::eOk);
    }
    // One value of 1000 per modifier: a count of 2 passes {1000, 1000} and gives the worksheet two
    // rows.
    return add(qorWallWithPlanModifiers(drawing(), mStyle, mProfile,
                                        std::vector<double>(std::size_t(count), 1000)));
  }
  static std::vector<QorWallModifier> modifiersOf(KyDbObjectId id)
  {
    return qorPlanModifiersOf(id);
  }
  KyDbObjectId mStyle;
  /// The modifier style the modifiers place, which names their rows.
  KyDbObjectId mProfile;
};

TEST_F(QorPlanModifierBoxesTest, EachListStoresItsOwnPropertyByTheOrderOfItsItems)
{
  // A default modifier supplies the expected value of every property a case does not touch, so a
  // list that wrote to a neighbouring property would be caught.
  const QorWallModifier fresh;
  const struct {
    const char* name;
    int box;
    int item;
    // All four properties are listed in every case. Item and reference numbers need not agree: in
    // the elevation lists item 0 stores reference 2, while item 3 stores reference 3.
    int bottom, top, location, position;
  } cases[] = {
      {"first elevation, item 0 is reference 2", Sheet::kFirstReference, 0, 2,
       fresh.top.reference(), fresh.startReference, fresh.endReference},
      {"first elevation, item 3 is reference 3", Sheet::kFirstReference, 3, 3,
       fresh.top.reference(), fresh.startReference, fresh.endReference},
      {"second elevation, item 0 is reference 2", Sheet::kSecondReference, 0,
       fresh.bottom.reference(), 2, fresh.startReference, fresh.endReference},
      {"second elevation, item 3 is reference 3", Sheet::kSecondReference, 3,
       fresh.bottom.reference(), 3, fresh.startReference, fresh.endReference},
      {"location, item 2 is from the end", Sheet::kLocationReference, 2, fresh.bottom.reference(),
       fresh.top.reference(), QorWallModifier::kFromEnd, fresh.endReference},
      {"location, item 1 is from the middle", Sheet::kLocationReference, 1,
       fresh.bottom.reference(), fresh.top.reference(), QorWallModifier::kFromMiddle,
       fresh.endReference},
      {"position, item 2", Sheet::kPosition, 2, fresh.bottom.reference(), fresh.top.reference(),
       fresh.startReference, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wall for each case, so the choice stored by one cannot pass for the result of the
    // next.
    const KyDbObjectId wall = addWall();
    RowWatched sheet(nullptr, {wall});
    // The script has to be ready before DoModal, which does not return until the dialog is closed,
    // here by the script's own click.
    KyWinScript().dialog(int(Sheet::kTemplate)).selectIndex(c.box, c.item).click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const QorWallModifier stored = modifiersOf(wall).at(0);
    EXPECT_EQ(stored.bottom.reference(), c.bottom);
    EXPECT_EQ(stored.top.reference(), c.top);
    EXPECT_EQ(stored.startReference, c.location);
    EXPECT_EQ(stored.endReference, c.position);
  }
}

TEST_F(QorPlanModifierBoxesTest, TheRowShowsThePositionAndTheLocationChosen)
{
  const struct {
    const char* name;
    int box;
    int item;
    int column;
    // A function, so that the text is loaded when its case runs. The ids do not follow the items:
    // positions 0, 1 and 2 show 6702, 6703 and 6701, and the locations count down from 5935.
    std::function<std::string()> shown;
  } cases[] = {
      {"position item 0", Sheet::kPosition, 0, 2, [] { return qorEdifexText(6702); }},
      {"position item 1", Sheet::kPosition, 1, 2, [] { return qorEdifexText(6703); }},
      {"position item 2", Sheet::kPosition, 2, 2, [] { return qorEdifexText(6701); }},
      {"location from the start", Sheet::kLocationReference, 0, 3,
       [] { return qorEdifexText(5935); }},
      {"location from the middle", Sheet::kLocationReference, 1, 3,
       [] { return qorEdifexText(5934); }},
      {"location from the end", Sheet::kLocationReference, 2, 3,
       [] { return qorEdifexText(5933); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RowWatched sheet(nullptr, {addWall()});
    KyWinScript().dialog(int(Sheet::kTemplate)).selectIndex(c.box, c.item).click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Four texts mean that OnOK ran exactly once, and make the indexing below valid.
    ASSERT_EQ(sheet.firstRow.size(), 4u);
    EXPECT_EQ(sheet.firstRow[0], "Niche");
    const std::string& text = sheet.firstRow[std::size_t(c.column)];
    // The position column holds the position's name and nothing else, so it must match exactly;
    // the location column may hold more text around the name.
    if (c.column == 2)
      EXPECT_EQ(text, c.shown());
    else
      EXPECT_NE(text.find(c.shown()), std::string::npos) << text;
  }
}

TEST_F(QorPlanModifierBoxesTest, TheKeysAddAndRemoveRows)
{
  const struct {
    const char* name;
    const char* key;
    // Rows stored after OK, starting from two: Insert leaves 3 and Delete leaves 1.
    std::size_t left;
  } cases[] = {{"Insert adds a row", "Insert", 3}, {"Delete removes the current one", "Delete", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId wall = addWall(2);
    RowWatched sheet(nullptr, {wall});
    // Row 0 is selected first, since Delete acts on the current row.
    KyWinScript().dialog(int(Sheet::kTemplate)).selectIndex(Sheet::kList, 0).key(c.key).click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(modifiersOf(wall).size(), c.left);
  }
}

TEST_F(QorPlanModifierBoxesTest, EachSwitchStoresItsOwnProperty)
{
  const struct {
    const char* name;
    int box;
    // Each case also expects the other property to stay off, so two switches wired the wrong way
    // round would fail both.
    bool mirrored, edge;
  } cases[] = {{"the first switch", Sheet::kFirstSwitch, true, false},
               {"the second switch", Sheet::kSecondSwitch, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId wall = addWall();
    RowWatched sheet(nullptr, {wall});
    KyWinScript().dialog(int(Sheet::kTemplate)).click(c.box).click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const QorWallModifier stored = modifiersOf(wall).at(0);
    EXPECT_EQ(bool(stored.mirrored), c.mirrored);
    EXPECT_EQ(bool(stored.edge), c.edge);
  }
}

/// The worksheet that widens its list's second column as it opens, when told to.
class WidenedSheet : public Sheet {
public:
  // A widen of 0 leaves the column as the worksheet opened it.
  WidenedSheet(KyDbObjectId wall, int widen) : Sheet(nullptr, {wall}), mWiden(widen) {}
  BOOL OnInitDialog() override
  {
    // The base class sets up the list first; before that there is no column to widen or measure.
    const BOOL result = Sheet::OnInitDialog();
    const HWND list = ::GetDlgItem(m_hWnd, kList);
    if (mWiden)
      ::SendMessage(list, LVM_SETCOLUMNWIDTH, 1, mWiden);
    // Read in both cases: for the sheet that widens it is the width just set, for the other the
    // width the worksheet gave the column by itself.
    width = static_cast<int>(::SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0));
    return result;
  }
  int width = 0;

private:
  int mWiden;
};

TEST_F(QorPlanModifierBoxesTest, ColumnWidthsComeBackAlsoAfterCancel)
{
  const KyDbObjectId wall = addWall();
  WidenedSheet widened(wall, 123);
  KyWinScript().dialog(int(Sheet::kTemplate)).click(IDCANCEL);
  // Left by Cancel, so the width has to be kept on that way out and not only when OK stores the
  // modifiers.
  EXPECT_EQ(widened.DoModal(), IDCANCEL);
  WidenedSheet again(wall, 0);
  KyWinScript().dialog(int(Sheet::kTemplate)).click(IDCANCEL);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  // The second sheet sets no width itself, so 123 can only have been carried over from the first.
  EXPECT_EQ(again.width, 123);
}

} // namespace
