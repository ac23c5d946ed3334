// QorPlanModifierMenuAndLiveValuesTest.cpp - the plan modifiers worksheet as
// a user drives it with the mouse and the detail panel: the list's menu adds
// a row where there is none and removes the row clicked, what is chosen or
// typed in the panel stays with its row when another row is clicked, and
// the column widths survive a store made after the worksheet closed; a
// caller may open it on a wall it holds open.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDialogSteps.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiDlgBase.h"
#include "QorUiWshtPlanModifiers.h"
#include "walls/dialogs/QorPlanModifierWalls.h"

namespace {

using Sheet = QorUiWshtPlanModifiers;
using Texts = std::vector<std::string>;
/// A right click on the list: on the row, or below the rows for a negative one.
QorDialogSteps::Step rightClick(int row)
{
  // The point is worked out when the step runs, not when it is built, because the row's bounds
  // exist only once the worksheet and its list are open.
  return [row](HWND sheet) {
    const HWND list = ::GetDlgItem(sheet, Sheet::kList);
    POINT at{30, 60};
    // LVM_GETITEMRECT reads the part wanted from the left field, so LVIR_BOUNDS goes in before the
    // call and the bounds come back over it. A negative row skips the message, and a message that
    // fails leaves the point at 30, 60.
    if (RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
        row >= 0 &&
        ::SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&bounds)))
      at = {bounds.left + 30, (bounds.top + bounds.bottom) / 2};
    // The driver takes the place as text, "x,y", in the list's own client coordinates, the same
    // ones the row's bounds are given in.
    return std::optional(KyWinAction{"mouse", std::to_string(Sheet::kList),
                                     std::to_string(at.x) + "," + std::to_string(at.y), "right"});
  };
}

// Fixture whose walls carry modifiers of one known component and style, so a choice in the panel
// can be told from what the row held. Each test builds its walls, queues the user's steps, lets
// run() play them while DoModal blocks, and then reads the modifiers back from the drawing rather
// than from the worksheet.
class QorPlanModifierMenuAndLiveValuesTest : public QorEdifexDrivenTest, protected QorDialogSteps {
protected:
  void SetUp() override
  {
    QorEdifexDrivenTest::SetUp();
    // The modifiers of addWall sit on component 4. Component 9 is there so that the component box
    // has another item to choose.
    mStyle = addWallStyle("Brick", {{4, "facer"}, {9, "block"}});
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    // "Niche" is filed before "Arch", yet the modifier style case below picks item 0 and expects
    // mArch, so the box's order must not be taken for the order of filing.
    EXPECT_EQ(styles.setAt("Niche", std::make_unique<QorDbWallModStyle>(), &mNiche), Kymo::eOk);
    EXPECT_EQ(styles.setAt("Arch", std::make_unique<QorDbWallModStyle>(), &mArch), Kymo::eOk);
  }
  /// A wall holding a "Niche" modifier on component 4 at each offset.
  KyDbObjectId addWall(std::initializer_list<double> offsets)
  {
    // The wall goes into the drawing here, and the tests know it by its id from then on.
    return add(qorWallWithPlanModifiers(drawing(), mStyle, mNiche, offsets));
  }
  static std::vector<QorWallModifier> modifiersOf(KyDbObjectId id)
  {
    // The modifiers are copies, so they stay usable after the guard that opened the wall for read
    // is gone.
    return qorPlanModifiersOf(id);
  }
  static Texts offsetsOf(KyDbObjectId id)
  {
    Texts out;
    // The offset is cut to a whole number before it becomes text: 1500.0 gives "1500". Offsets
    // that differ only after the point would compare equal, so the tests use whole ones.
    for (const QorWallModifier& modifier : modifiersOf(id))
      out.push_back(std::to_string(int(modifier.startOffset)));
    return out;
  }
  /// Runs the worksheet over the walls with the steps in turn.
  static INT_PTR run(Sheet& sheet, std::deque<Step> steps)
  {
    // The sheet is taken by reference, so the caller can still question it after DoModal has
    // returned. The result is the button that closed it.
    return drive(std::move(steps), [&sheet] { return sheet.DoModal(); });
  }
  KyDbObjectId mStyle, mNiche, mArch;
};

TEST_F(QorPlanModifierMenuAndLiveValuesTest, TheListsMenuAddsWhereNoRowIsAndRemovesTheRowClicked)
{
  // A row added by the menu starts at offset 0. In the second case row 1 is the modifier at 2000,
  // so 1000 and 3000 stay and the summary counts 2.
  const struct {
    const char* name;
    std::initializer_list<double> held;
    int clicked;
    const char* item;
    Texts applied;
    const char* summary;
  } cases[] = {
      {"no row: the menu adds one", {}, -1, "2418", {"0"}, "1"},
      {"on the second row: the menu removes it",
       {1000, 2000, 3000},
       1,
       "2419",
       {"1000", "3000"},
       "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId wall = addWall(c.held);
    Sheet sheet(nullptr, {wall});
    // The menu step must come straight after the right click, since it picks from the menu that
    // click opened. OK then writes the rows to the wall.
    EXPECT_EQ(run(sheet, {rightClick(c.clicked), act({"menu", c.item}),
                          act({"click", std::to_string(IDOK)})}),
              IDOK);
    EXPECT_EQ(offsetsOf(wall), c.applied);
    std::string summary;
    // The command string is asked for after the window has closed, so it has to come from what the
    // sheet object kept and not from the list control.
    EXPECT_TRUE(sheet.getCommandString(summary));
    EXPECT_EQ(summary, c.summary) << "the rows the worksheet closed with";
  }
}

TEST_F(QorPlanModifierMenuAndLiveValuesTest, AChoiceInThePanelStaysWithItsRowWhenAnotherIsClicked)
{
  // A modifier with its default values. If a check already held for it, the case could pass
  // without the choice having been taken.
  const QorWallModifier fresh;
  const struct {
    const char* name;
    int box;
    int item;
    // A std::function rather than a plain function pointer, because the style case captures the
    // fixture to compare with mArch.
    std::function<bool(const QorWallModifier&)> took;
  } cases[] = {
      {"first elevation", Sheet::kFirstReference, 3,
       [](const QorWallModifier& m) { return m.bottom.reference() == 3; }},
      {"second elevation", Sheet::kSecondReference, 3,
       [](const QorWallModifier& m) { return m.top.reference() == 3; }},
      {"location", Sheet::kLocationReference, 2,
       [](const QorWallModifier& m) { return m.startReference == QorWallModifier::kFromEnd; }},
      {"position", Sheet::kPosition, 2,
       [](const QorWallModifier& m) { return m.endReference == 2; }},
      {"modifier style", Sheet::kStyle, 0,
       [this](const QorWallModifier& m) { return m.styleId == mArch; }},
      {"component", Sheet::kComponent, 1,
       [](const QorWallModifier& m) { return m.componentId == 9; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.took(fresh)) << "the row holds another value before";
    const KyDbObjectId wall = addWall({1000, 2000});
    Sheet sheet(nullptr, {wall});
    // No step selects the first row: it is current when the worksheet opens, so the choice goes to
    // it. Selecting row 1 then refills the panel, which is the moment a choice could be lost or
    // carried over to the wrong row.
    EXPECT_EQ(run(sheet, {act({"select", std::to_string(c.box), "#" + std::to_string(c.item)}),
                          act({"select", std::to_string(Sheet::kList), "#1"}),
                          act({"click", std::to_string(IDOK)})}),
              IDOK);
    const std::vector<QorWallModifier> applied = modifiersOf(wall);
    // Stops the test here on a wrong count, as both elements are indexed below.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_TRUE(c.took(applied[0])) << "the first row kept the choice";
    EXPECT_FALSE(c.took(applied[1])) << "the row clicked shows and keeps its own";
  }
}

TEST_F(QorPlanModifierMenuAndLiveValuesTest, ADistanceTypedStaysWithItsRowAndShowsInIt)
{
  const KyDbObjectId wall = addWall({1000, 2000});
  Sheet sheet(nullptr, {wall});
  std::string shown;
  // The distance is typed while row 0 is current, and row 1 is selected before the look. The text
  // read from row 0 is therefore what the list shows after the panel has moved on.
  EXPECT_EQ(run(sheet, {act({"set", std::to_string(Sheet::kLocationOffset), "1500"}),
                        act({"select", std::to_string(Sheet::kList), "#1"}), look([&](HWND open) {
                          char text[256] = {};
                          // The message takes the row from its WPARAM, 0 here, and the column from
                          // iSubItem. The text is written into the buffer pszText points to, at
                          // most cchTextMax characters with the closing null.
                          LVITEM item{};
                          item.iSubItem = 3;
                          item.pszText = text;
                          item.cchTextMax = sizeof text;
                          ::SendMessage(::GetDlgItem(open, Sheet::kList), LVM_GETITEMTEXT, 0,
                                        reinterpret_cast<LPARAM>(&item));
                          // Copied into the outer string because the buffer ends with the step.
                          shown = text;
                        }),
                        act({"click", std::to_string(IDOK)})}),
            IDOK);
  EXPECT_EQ(offsetsOf(wall), (Texts{"1500", "2000"}));
  // The cell is searched, not compared whole, so that the way a length is formatted around the
  // digits does not matter.
  EXPECT_NE(shown.find("1500"), std::string::npos) << "the first row's location: " << shown;
}

TEST_F(QorPlanModifierMenuAndLiveValuesTest, AStoreAfterTheWorksheetClosedKeepsTheColumnWidths)
{
  const KyDbObjectId wall = addWall({1000});
  {
    // The inner block ends the first sheet's life before the second is made, so the width can
    // reach the second only through what was stored.
    Sheet sheet(nullptr, {wall});
    EXPECT_EQ(run(sheet, {look([](HWND open) {
                            ::SendMessage(::GetDlgItem(open, Sheet::kList), LVM_SETCOLUMNWIDTH, 1,
                                          141);
                          }),
                          act({"click", std::to_string(IDOK)})}),
              IDOK);
    // A caller storing the worksheet's place once it is gone: no list to read widths from.
    sheet.loadOrSavePosition(false, QorUiDlgBase::kAtOk);
  }
  Sheet again(nullptr, {wall});
  // Not a width a column can have, so the check fails if the look never ran.
  int width = -1;
  EXPECT_EQ(run(again, {look([&](HWND open) {
                          width = int(::SendMessage(::GetDlgItem(open, Sheet::kList),
                                                    LVM_GETCOLUMNWIDTH, 1, 0));
                        }),
                        act({"click", std::to_string(IDCANCEL)})}),
            IDCANCEL);
  EXPECT_EQ(width, 141);
}

TEST_F(QorPlanModifierMenuAndLiveValuesTest, AWorksheetOnAWallTheCallerHoldsOpenWritesItsRowsThere)
{
  // Remove is clicked with row 0 current, so the modifier at 1000 goes and 2000 stays. Cancel has
  // to leave both, although the wall was open for write all the while.
  const struct {
    const char* name;
    int button;
    Texts left;
  } cases[] = {{"confirmed: the row removed is gone", IDOK, {"2000"}},
               {"cancelled: the wall keeps both", IDCANCEL, {"1000", "2000"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addWall({1000, 2000});
    {
      // The guard keeps the wall open for write through the whole run, and the sheet gets the open
      // object instead of an id. The block must end before offsetsOf opens the same wall for read.
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(wall);
      Sheet sheet(nullptr, wall.get());
      EXPECT_EQ(run(sheet, {act({"click", std::to_string(Sheet::kRemove)}),
                            act({"click", std::to_string(c.button)})}),
                c.button);
    }
    EXPECT_EQ(offsetsOf(id), c.left);
  }
}

} // namespace
