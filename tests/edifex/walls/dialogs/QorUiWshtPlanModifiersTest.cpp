// QorUiWshtPlanModifiersTest.cpp - the plan modifiers worksheet driven as a
// user drives it: only the first wall's modifiers are edited and written,
// with that wall's components offered; rows added and removed by button and
// key; the detail controls follow the current row; Cancel writes nothing.
#include <functional>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiWshtPlanModifiers.h"

namespace {

using Sheet = QorUiWshtPlanModifiers;
using Texts = std::vector<std::string>;

/// What the user sees as OK is pressed.
struct Seen {
  // Entries stand in the order the box lists them, which the comparisons rely on.
  Texts components;
  std::string componentShown;
  bool removeEnabled = false;
  bool sizesEnabled = false;
  bool justificationEnabled = false;
  std::string rowNumber;
};

/// The worksheet with what it shows kept as OK is pressed.
class WatchedSheet : public Sheet {
public:
  using Sheet::Sheet;
  // The controls are read before the base handler runs, because it may end the dialog. Once
  // DoModal returns there is no window left to ask, so the tests have only the copy in `seen`.
  void OnOK() override
  {
    look();
    Sheet::OnOK();
  }
  void OnCancel() override
  {
    look();
    Sheet::OnCancel();
  }
  Seen seen;

private:
  void look()
  {
    // The extended box's inner combo, read by its messages: the object the
    // window system keeps for it may be a plain window.
    HWND box = nullptr;
    // If the component box is missing, `box` stays null; the count is then 0 and the selection
    // CB_ERR, so the component fields of `seen` stay empty.
    if (CWnd* combo = GetDlgItem(kComponent))
      box = reinterpret_cast<HWND>(::SendMessage(combo->GetSafeHwnd(), CBEM_GETCOMBOCONTROL, 0, 0));
    const auto item = [box](LRESULT i) {
      // CB_GETLBTEXTLEN leaves out the terminator and gives CB_ERR (-1) on failure, hence the
      // clamp to 0 and the extra character. "facer" has length 5 and gets a buffer of 6.
      std::string text(std::max<LRESULT>(0, ::SendMessage(box, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
      ::SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      // Going through c_str() drops the terminator from the length. Returned as it is, the
      // 6-character buffer would never equal the 5-character "facer".
      return std::string(text.c_str());
    };
    const LRESULT count = box ? ::SendMessage(box, CB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < count; ++i)
      seen.components.push_back(item(i));
    // With nothing selected CB_GETCURSEL gives CB_ERR, which is negative, and `componentShown`
    // stays empty.
    if (const LRESULT current = box ? ::SendMessage(box, CB_GETCURSEL, 0, 0) : CB_ERR; current >= 0)
      seen.componentShown = item(current);
    // An id without a control counts as disabled, since IsWindowEnabled is false for a null
    // window.
    const auto enabled = [this](int id) {
      return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != 0;
    };
    seen.removeEnabled = enabled(kRemove);
    // True only when both size boxes are enabled; one disabled box is enough to make it false.
    seen.sizesEnabled = enabled(kFirstSize) && enabled(kSecondSize);
    seen.justificationEnabled = enabled(kJustification);
    seen.rowNumber = GetDlgItemText(kRowNumber);
  }
};

class QorUiWshtPlanModifiersTest : public QorEdifexDrivenTest {
protected:
  /// A wall of the style holding modifiers on these components, placed
  /// 1000 apart from the start.
  KyDbObjectId addWall(double y, KyDbObjectId style, std::initializer_list<int> components)
  {
    // Components {9, 4} give modifiers 9 at 1000 and 4 at 2000, each 500 long, so they never
    // touch. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, y, 0}, {9000, y, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    double along = 1000;
    for (const int component : components) {
      QorWallPlanModifier modifier;
      modifier.componentId = component;
      modifier.startOffset = along;
      modifier.length = 500;
      modifier.depth = 100;
      EXPECT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
      along += 1000;
    }
    return add(std::move(wall));
  }
  /// "component@offset" of each of the wall's modifiers.
  static Texts modifiersOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    Texts out;
    for (int i = 0; i < wall->wallModifiers().count(); ++i) {
      const QorWallModifier& m = *wall->wallModifiers().at(i);
      // The offset is cut to a whole number, so a fraction doesn't show: 1500 reads as "9@1500",
      // and so would 1500.4.
      out.push_back(std::to_string(m.componentId) + "@" + std::to_string(int(m.startOffset)));
    }
    return out;
  }
  static QorWallModifier firstModifierOf(KyDbObjectId id)
  {
    // The modifier is returned by value, so it stays usable after the guard has closed the wall.
    // The wall must hold at least one, as the index isn't checked against the count.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return *wall->wallModifiers().at(0);
  }
  /// Runs the worksheet over the walls with the user's actions.
  Seen run(const std::vector<KyDbObjectId>& walls, const std::function<void()>& drive,
           INT_PTR expected = IDOK)
  {
    WatchedSheet sheet(nullptr, walls);
    // The steps are queued before DoModal, which blocks until the sheet closes. `drive` builds its
    // own KyWinScript, so the dialog named here holds for its steps too.
    KyWinScript().dialog(static_cast<int>(Sheet::kTemplate));
    drive();
    EXPECT_EQ(sheet.DoModal(), expected);
    return sheet.seen;
  }
};

// The modifiers are given as 9 then 4, the reverse of the style's order, to tell the two orders
// apart: the box lists "facer" first, while row 1 shows "block". Only the current row, the first,
// takes the new offset, so 9 moves from 1000 to 1500 and 4 stays at 2000.
TEST_F(QorUiWshtPlanModifiersTest, OnlyTheFirstWallIsEditedWithItsOwnComponentsOffered)
{
  const KyDbObjectId brick = addWallStyle("Brick", {{4, "facer"}, {9, "block"}});
  const KyDbObjectId stone = addWallStyle("Stone", {{7, "stone"}});
  const KyDbObjectId first = addWall(0, brick, {9, 4});
  const KyDbObjectId second = addWall(3000, stone, {7});
  const Seen seen =
      run({first, second}, [] { KyWinScript().set(Sheet::kLocationOffset, "1500").click(IDOK); });
  EXPECT_EQ(seen.components, (Texts{"facer", "block"}))
      << "the first wall's components, which its modifiers may name";
  EXPECT_EQ(seen.componentShown, "block");
  EXPECT_EQ(modifiersOf(first), (Texts{"9@1500", "4@2000"}));
  EXPECT_EQ(modifiersOf(second), (Texts{"7@1000"})) << "the other wall keeps its own";
}

// Nothing is edited before OK. Component 77 isn't in the style and turns into 4, the style's
// first, keeping its offset of 1000; 9 is in the style and stays.
TEST_F(QorUiWshtPlanModifiersTest, AComponentTheStyleLacksBecomesItsFirst)
{
  const KyDbObjectId wall =
      addWall(0, addWallStyle("Brick", {{4, "facer"}, {9, "block"}}), {77, 9});
  run({wall}, [] { KyWinScript().click(IDOK); });
  EXPECT_EQ(modifiersOf(wall), (Texts{"4@1000", "9@2000"}))
      << "every row is shown once as the worksheet opens";
}

TEST_F(QorUiWshtPlanModifiersTest, RowsAddedAndRemovedKeepACurrentRow)
{
  const KyDbObjectId style = addWallStyle("Brick", {{4, "facer"}, {9, "block"}});
  const struct {
    const char* name;
    // The numbers behind this list live as long as `cases`, because the braces initialise the
    // member directly. A copy of a case that outlived the array would point at nothing.
    std::initializer_list<int> held;
    std::function<void()> drive;
    // Written as modifiersOf gives them, read from the wall after OK.
    Texts applied;
    bool removeEnabled;
    std::string rowNumber;
  } cases[] = {
      {"removing the last row makes the one above current",
       {4, 9, 4},
       [] {
         // From row 1, Down twice reaches row 3, and Delete removes it. Two rows remain and the
         // second becomes current, hence "Modifier 2".
         KyWinScript()
             .selectIndex(Sheet::kList, 0)
             .key("Down")
             .key("Down")
             .key("Delete")
             .click(IDOK);
       },
       {"4@1000", "9@2000"},
       true,
       "Modifier 2"},
      {"removing the only row leaves the controls disabled",
       {9},
       [] { KyWinScript().click(Sheet::kRemove).click(IDOK); },
       {},
       false,
       "Modifier 1"},
      {"a wall without modifiers: Add makes row 1 on the first component",
       {},
       [] { KyWinScript().click(Sheet::kAdd).click(IDOK); },
       {"4@0"},
       true,
       "Modifier 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh wall, so the modifiers written by one can't reach the next; the style
    // is shared.
    const KyDbObjectId wall = addWall(0, style, c.held);
    const Seen seen = run({wall}, c.drive);
    EXPECT_EQ(modifiersOf(wall), c.applied);
    EXPECT_EQ(seen.removeEnabled, c.removeEnabled);
    EXPECT_EQ(seen.rowNumber, c.rowNumber);
  }
}

// Each case changes at most one control from the same starting modifier. It checks both what the
// sheet enables and what the wall stores, since a disabled control must not wipe its stored value.
TEST_F(QorUiWshtPlanModifiersTest, TheDetailControlsFollowTheSwitchesAndTheReference)
{
  const KyDbObjectId style = addWallStyle("Brick", {{4, "facer"}});
  const struct {
    const char* name;
    std::function<void()> drive;
    bool sizesEnabled;
    bool justificationEnabled;
    int usesStyle;
    int startReference;
    int justification;
  } cases[] = {
      {"as the wall has it", [] { KyWinScript().click(IDOK); }, true, true, 0,
       QorWallModifier::kFromStart, QorWallModifier::kForward},
      {"the style's profile: no sizes of its own, which stay stored",
       [] { KyWinScript().click(Sheet::kThirdSwitch).click(IDOK); }, false, true, 1,
       QorWallModifier::kFromStart, QorWallModifier::kForward},
      {"from the middle: centred, the justification box disabled",
       [] { KyWinScript().selectIndex(Sheet::kLocationReference, 1).click(IDOK); }, true, false, 0,
       QorWallModifier::kFromMiddle, QorWallModifier::kForward},
      {"towards the end unchecked", [] { KyWinScript().click(Sheet::kJustification).click(IDOK); },
       true, true, 0, QorWallModifier::kFromStart, QorWallModifier::kBackward},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId wall = addWall(0, style, {4});
    const Seen seen = run({wall}, c.drive);
    const QorWallModifier modifier = firstModifierOf(wall);
    EXPECT_EQ(seen.sizesEnabled, c.sizesEnabled);
    EXPECT_EQ(seen.justificationEnabled, c.justificationEnabled);
    EXPECT_EQ(modifier.usesStyle, c.usesStyle);
    EXPECT_EQ(modifier.startReference, c.startReference);
    EXPECT_EQ(modifier.justification, c.justification);
    // The sizes are checked in every case, also where their boxes are disabled: using the style's
    // profile sets `usesStyle` to 1 but leaves 500 and 100 in place.
    EXPECT_DOUBLE_EQ(modifier.length, 500);
    EXPECT_DOUBLE_EQ(modifier.depth, 100);
  }
}

TEST_F(QorUiWshtPlanModifiersTest, CancelLeavesTheWallAsItWas)
{
  const KyDbObjectId wall = addWall(0, addWallStyle("Brick", {{4, "facer"}}), {4, 4});
  // The data is copied out and the guard closes the wall at the end of this statement, so the wall
  // isn't held open while the worksheet runs.
  const QorWallData before = KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForRead)->data();
  run(
      {wall},
      [] {
        // Two rows plus one added less two removed leaves one, so the switch still has a row to
        // act on. Rows and details have thus both changed when Cancel is pressed.
        KyWinScript()
            .click(Sheet::kAdd)
            .click(Sheet::kRemove)
            .click(Sheet::kRemove)
            .click(Sheet::kThirdSwitch)
            .click(IDCANCEL);
      },
      IDCANCEL);
  EXPECT_TRUE(KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForRead)->data() == before);
}

} // namespace
