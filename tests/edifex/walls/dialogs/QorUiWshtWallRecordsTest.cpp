// QorUiWshtWallRecordsTest.cpp - the worksheets of a wall's body modifiers,
// interference objects and priority overrides driven as a user drives them:
// cells changed through their editors, rows removed and added by button,
// key and menu; OK writes the last wall's list to every wall, Cancel leaves
// the walls as they were; a priority row on no component is refused.
#include <functional>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiWshtWallRecords.h"

namespace {

using Texts = std::vector<std::string>;
/// A point in the list on the cell of a row and a column.
using CellPoint = std::function<POINT(int row, int column)>;

/// The worksheet with the user's actions queued once it is open and the
/// places of its cells are known.
template <class Sheet> class Driven : public Sheet {
public:
  using Script = std::function<void(const CellPoint&)>;
  Driven(const std::vector<KyDbObjectId>& ids, Script script)
      : Sheet(nullptr, ids), mScript(std::move(script))
  {
  }
  // Measures the list after the base has filled it, then runs the script, which queues its actions
  // before the modal loop starts to play them.
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    list = this->GetDlgItem(Sheet::kLayout.list)->GetSafeHwnd();
    // Set before the first note and after the base's set-up, so the button's changes while the
    // list is being filled aren't recorded, but its state on opening is.
    mOpened = true;
    noteRemoveState();
    RECT first = {LVIR_BOUNDS, 0, 0, 0};
    // The message fails when the list has no row 0; a row 17 high at the top is then assumed, so
    // that points can still be given for an empty list.
    if (!::SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)))
      first = {0, 0, 60, 17};
    // Not shown yet: the rows move down by the header's height once it shows.
    RECT header = {0, 0, 0, 0};
    ::GetClientRect(reinterpret_cast<HWND>(::SendMessage(list, LVM_GETHEADER, 0, 0)), &header);
    // Running left edges of the three columns. Widths of 100, 80 and 120 give 0, 100, 180, 300,
    // and the middle of column 1 is (100 + 180) / 2 = 140.
    std::vector<int> lefts = {0};
    for (int column = 0; column < 3; ++column)
      lefts.push_back(lefts.back() +
                      static_cast<int>(::SendMessage(list, LVM_GETCOLUMNWIDTH, column, 0)));
    const int height = first.bottom - first.top;
    const int top = first.top + header.bottom;
    // The point is the centre of the cell. With a top of 20 and a height of 17, row 2 lies at 20 +
    // 8 + 34 = 62. Rows past the last one work too, which gives a point on empty space.
    mScript([=](int row, int column) {
      return POINT{(lefts[std::size_t(column)] + lefts[std::size_t(column) + 1]) / 2,
                   top + height / 2 + row * height};
    });
    return result;
  }
  // The state is noted after the base has dealt with the command, since that is when a removal or
  // an addition has taken effect.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    const BOOL handled = Sheet::OnCommand(wParam, lParam);
    noteRemoveState();
    return handled;
  }
  // Selection changes arrive as notifications, so the button has to be looked at here as well as
  // after commands.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    const BOOL handled = Sheet::OnNotify(wParam, lParam, result);
    noteRemoveState();
    return handled;
  }

  // Null until the worksheet opens; scripts use it to send messages to the list directly.
  HWND list = nullptr;
  /// Whether the remove button was enabled, each time that changed.
  std::vector<bool> removeStates;

private:
  // Adds a state only when it differs from the last one, so the many messages between two changes
  // leave a single entry.
  void noteRemoveState()
  {
    const HWND button = ::GetDlgItem(this->GetSafeHwnd(), Sheet::kLayout.removeButton);
    const bool enabled = button && ::IsWindowEnabled(button);
    if (mOpened && button && (removeStates.empty() || removeStates.back() != enabled))
      removeStates.push_back(enabled);
  }
  Script mScript;
  bool mOpened = false;
};

// The helpers write records straight to a wall and read them back as short texts, so that a whole
// list can be compared in one expectation.
class QorUiWshtWallRecordsTest : public QorEdifexDrivenTest {
protected:
  // The walls run along X, and y keeps several of them apart.
  KyDbObjectId addWall(double y, KyDbObjectId style)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, y, 0}, {5000, y, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    return add(std::move(wall));
  }
  template <class Edit> static void edit(KyDbObjectId id, Edit change)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    change(*wall);
  }
  // Returns the data by value, so it stays usable after the guard has closed the wall and can
  // serve as a snapshot.
  static QorWallData dataOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead)->data();
  }
  static void addBody(KyDbObjectId id, int component, int operation, const char* description)
  {
    QorWallBodyModifier modifier;
    modifier.componentId = component;
    modifier.operation = operation;
    modifier.description = description;
    edit(id, [&](QorDbWall& wall) { EXPECT_EQ(wall.addBodyModifier(modifier), Kymo::eOk); });
  }
  static void addOverride(KyDbObjectId id, int kind, int end, int component, int priority)
  {
    QorWallComponentOverride override;
    override.kind = kind;
    override.end = end;
    override.componentId = component;
    override.priority = priority;
    // One number fills both members, so a radius override made with 250 also reads 250 in the
    // texts below, which print the priority.
    override.radius = priority;
    edit(id, [&](QorDbWall& wall) { EXPECT_EQ(wall.addOverride(override), Kymo::eOk); });
  }
  /// "component operation description" of each body modifier.
  static Texts bodiesOf(KyDbObjectId id)
  {
    Texts out;
    // The data is held in a local because the list is taken by reference; a reference into the
    // returned temporary would dangle.
    const QorWallData data = dataOf(id);
    const auto& list = data.records().bodyModifiers;
    for (int i = 0; i < list.count(); ++i)
      out.push_back(std::to_string(list.at(i)->componentId) + " " +
                    std::to_string(list.at(i)->operation) + " " + list.at(i)->description);
    return out;
  }
  /// "kind end component priority" of each override.
  static Texts overridesOf(KyDbObjectId id)
  {
    Texts out;
    const QorWallData data = dataOf(id);
    const auto& list = data.records().overrides;
    for (int i = 0; i < list.count(); ++i)
      out.push_back(std::to_string(list.at(i)->kind) + " " + std::to_string(list.at(i)->end) + " " +
                    std::to_string(list.at(i)->componentId) + " " +
                    std::to_string(list.at(i)->priority));
    return out;
  }
  /// The texts of each row as the list shows them, "key|title|cell".
  template <class Sheet> static Texts rowsOf(Sheet& sheet)
  {
    Texts out;
    // The rows are read from the controller and not from the window, which is already gone when
    // run calls this.
    auto& list = sheet.controller();
    for (int i = 0; i < list.getItemCount(); ++i) {
      const CCatDisplayItem& row = *list.getItemPtr(i);
      out.push_back(row.getLabel() + "|" + row.getValueText() + "|" + row.getSubItem(0).getText());
    }
    return out;
  }
  /// Runs the worksheet over the walls; the rows as it closed.
  template <class Sheet>
  INT_PTR run(const std::vector<KyDbObjectId>& walls, typename Driven<Sheet>::Script script,
              Texts* rows = nullptr)
  {
    // The sheet outlives DoModal, so its rows can still be read after it has closed, whether by OK
    // or Cancel.
    Driven<Sheet> sheet(walls, std::move(script));
    const INT_PTR answer = sheet.DoModal();
    if (rows)
      *rows = rowsOf(sheet);
    return answer;
  }
  KyDbObjectId brick()
  {
    // The ids 4, 9 and 2 are out of order on purpose of the checks: the list shows a component by
    // its place, "(3) plaster", while the wall stores its id, 2.
    return addWallStyle("Brick", {{4, "facer"}, {9, "block"}, {2, "plaster"}});
  }
};

using Body = QorUiWshtBodyModifiers;
using Interference = QorUiWshtInterferenceObjects;
using Priorities = QorUiWshtPriorityOverrides;
constexpr int kBodyList = Body::kLayout.list;
constexpr int kPriorityList = Priorities::kLayout.list;
/// The window of the cell editor the list opens.
constexpr int kEditor = 0x2000;

/// Opens the cell's editor as a user does: a click selects the row, a
/// second one on the cell edits it.
void openCell(int list, const POINT& at)
{
  // The clicks are only queued here; whatever a later KyWinScript adds follows them and finds the
  // editor open.
  KyWinScript().mouse(list, at.x, at.y).mouse(list, at.x, at.y);
}

TEST_F(QorUiWshtWallRecordsTest, BodyModifierListsAsTheWallHoldsThemAndAsTheyAreApplied)
{
  const KyDbObjectId style = brick();
  // In each case hold prepares the wall, drive queues the user's actions, rows is what the list
  // shows at the end and applied is what the wall then holds.
  const struct {
    const char* name;
    std::function<void(KyDbObjectId)> hold;
    std::function<void(const CellPoint&)> drive;
    Texts rows;
    Texts applied;
  } cases[] = {
      {"only sweeps: no row, and applying keeps the sweeps",
       [](KyDbObjectId wall) {
         // A sweep is a record of the same wall but not a body modifier, so it gives no row and
         // must still be there after OK.
         QorWallSweep sweep;
         sweep.componentId = 9;
         edit(wall, [&](QorDbWall& w) { EXPECT_EQ(w.addSweep(sweep), Kymo::eOk); });
       },
       [](const CellPoint&) { KyWinScript().click(IDOK); },
       {},
       {}},
      {"a component the style lacks is said so and fixed by choosing one",
       [](KyDbObjectId wall) { addBody(wall, 77, 1, "lost"); },
       [](const CellPoint& cell) {
         // The style has no component 77. Choosing the third entry stores that component's id, so
         // the wall ends with 2 and keeps its operation and description.
         openCell(kBodyList, cell(0, 0));
         KyWinScript().select(kEditor, "(3) plaster").click(IDOK);
       },
       {"(3) plaster|Subtractive|lost"},
       {"2 1 lost"}},
      {"the operation chosen from its list",
       [](KyDbObjectId wall) { addBody(wall, 4, 0, "niche"); },
       [](const CellPoint& cell) {
         // Column 1 holds the operation. It starts as 0, and "Replace" is stored as 2.
         openCell(kBodyList, cell(0, 1));
         KyWinScript().select(kEditor, "Replace").click(IDOK);
       },
       {"(1) facer|Replace|niche"},
       {"4 2 niche"}},
      {"the description typed into its cell",
       [](KyDbObjectId wall) { addBody(wall, 9, 3, "old"); },
       [](const CellPoint& cell) {
         // Enter finishes the edit in the cell before OK is clicked.
         openCell(kBodyList, cell(0, 2));
         KyWinScript().set(kEditor, "lintel").key("Enter").click(IDOK);
       },
       {"(2) block|Additive|lintel"},
       {"9 3 lintel"}},
      {"an empty list removes them all",
       [](KyDbObjectId wall) {
         addBody(wall, 4, 0, "a");
         addBody(wall, 9, 1, "b");
       },
       [](const CellPoint&) {
         // The two rows go by different ways, the button and the Delete key. Index 1 is removed
         // first, so index 0 still names the other row.
         KyWinScript()
             .selectIndex(kBodyList, 1)
             .click(Body::kLayout.removeButton)
             .selectIndex(kBodyList, 0)
             .key("Esc")
             .key("Delete")
             .click(IDOK);
       },
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId wall = addWall(0, style);
    c.hold(wall);
    // Counted after hold and before the run, so the last check compares the wall with itself and
    // works for walls with or without sweeps.
    const Texts sweeps = {std::to_string(dataOf(wall).records().sweeps.count())};
    Texts rows;
    EXPECT_EQ(run<Body>({wall}, c.drive, &rows), IDOK);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(bodiesOf(wall), c.applied);
    EXPECT_EQ(Texts{std::to_string(dataOf(wall).records().sweeps.count())}, sweeps);
  }
}

TEST_F(QorUiWshtWallRecordsTest, TheLastWallsModifiersAreShownAndWrittenToBoth)
{
  const KyDbObjectId style = brick();
  // Component 9 is in both styles under different names and places: "(2) block" in the first and
  // "(1) stone" here. The row's text therefore tells which style named it.
  const KyDbObjectId other = addWallStyle("Other", {{9, "stone"}});
  const KyDbObjectId first = addWall(0, style);
  const KyDbObjectId last = addWall(3000, other);
  addBody(first, 4, 0, "first");
  addBody(last, 9, 2, "last");
  Texts rows;
  EXPECT_EQ(run<Body>(
                {first, last}, [](const CellPoint&) { KyWinScript().click(IDOK); }, &rows),
            IDOK);
  EXPECT_EQ(rows, (Texts{"(1) stone|Replace|last"})) << "named by the last wall's style";
  // The first wall's own modifier is gone: the list replaces what a wall had and isn't added to
  // it.
  EXPECT_EQ(bodiesOf(first), (Texts{"9 2 last"}));
  EXPECT_EQ(bodiesOf(last), (Texts{"9 2 last"}));
}

TEST_F(QorUiWshtWallRecordsTest, AWallWhoseStyleDoesNotOpenKeepsItsRecords)
{
  const KyDbObjectId style = brick();
  const KyDbObjectId wall = addWall(0, style);
  addBody(wall, 9, 1, "kept");
  addOverride(wall, QorWallComponentOverride::kEndcap, kQorWallEnd, 4, 0);
  // The style is erased after the wall has its records, so the wall is left pointing at a style
  // that can't be opened.
  KyDbOpenGuard<KyDbObject>(style, KyDbOpenMode::eForWrite)->erase();
  Texts rows;
  EXPECT_EQ(run<Body>(
                {wall}, [](const CellPoint&) { KyWinScript().click(IDOK); }, &rows),
            IDOK);
  // Without the style the component can't be named, but its id 9 is kept and written back
  // unchanged.
  EXPECT_EQ(rows, (Texts{"(not in the style)|Subtractive|kept"}));
  EXPECT_EQ(bodiesOf(wall), (Texts{"9 1 kept"}));
  EXPECT_EQ(run<Priorities>(
                {wall},
                [](const CellPoint&) {
                  // No style, no component to add an override on.
                  KyWinScript().click(Priorities::kAddButton).click(IDOK);
                },
                &rows),
            IDOK);
  EXPECT_EQ(rows, Texts{});
  // The endcap override gives no row in this list, yet an OK on the empty list has to leave it on
  // the wall.
  EXPECT_EQ(overridesOf(wall), (Texts{"0 1 4 0"}));
}

TEST_F(QorUiWshtWallRecordsTest, CancelLeavesEveryWallAsItWas)
{
  const KyDbObjectId style = brick();
  const KyDbObjectId first = addWall(0, style);
  const KyDbObjectId last = addWall(3000, style);
  addBody(first, 4, 0, "a");
  addBody(last, 9, 1, "b");
  addOverride(last, QorWallComponentOverride::kPriority, kQorWallEnd, 9, 20);
  // Snapshots by value of all the walls' data, so the final comparison would also notice a change
  // outside the lists that were edited.
  const QorWallData before[] = {dataOf(first), dataOf(last)};
  // Builds a script that removes the first row and then cancels, for any list and its remove
  // button.
  const auto cancelled = [](int list, int remove) {
    return [list, remove](const CellPoint&) {
      KyWinScript().selectIndex(list, 0).click(remove).click(IDCANCEL);
    };
  };
  EXPECT_EQ(run<Body>({first, last}, cancelled(kBodyList, Body::kLayout.removeButton)), IDCANCEL);
  // Here a row is added instead of removed, so both kinds of change are shown to be dropped on
  // Cancel.
  EXPECT_EQ(run<Priorities>({first, last},
                            [](const CellPoint&) {
                              KyWinScript().click(Priorities::kAddButton).click(IDCANCEL);
                            }),
            IDCANCEL);
  EXPECT_EQ(
      run<Interference>({first, last}, [](const CellPoint&) { KyWinScript().click(IDCANCEL); }),
      IDCANCEL);
  EXPECT_TRUE(dataOf(first) == before[0]);
  EXPECT_TRUE(dataOf(last) == before[1]);
}

TEST_F(QorUiWshtWallRecordsTest, TheRemoveButtonFollowsTheSelection)
{
  const KyDbObjectId wall = addWall(0, brick());
  addBody(wall, 4, 0, "only");
  // The sheet is made directly and not through run, because the recorded button states are needed
  // afterwards.
  Driven<Body> sheet({wall}, [](const CellPoint&) {
    KyWinScript().selectIndex(kBodyList, 0).click(Body::kLayout.removeButton).click(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.removeStates, (std::vector<bool>{false, true, false}))
      << "disabled with no row selected, enabled on one, disabled once the last is gone";
  EXPECT_EQ(bodiesOf(wall), Texts{});
}

TEST_F(QorUiWshtWallRecordsTest, PriorityOverridesAddedDuplicatedAndKeptAside)
{
  const KyDbObjectId style = brick();
  // The applied texts read kind, end, component, priority: "1 0 4 0" is a priority override at the
  // start on component 4 with priority 0. Only overrides of that kind appear as rows.
  const struct {
    const char* name;
    std::function<void(KyDbObjectId)> hold;
    std::function<void(const CellPoint&)> drive;
    Texts rows;
    Texts applied;
  } cases[] = {
      {"added with nothing selected: the first component at the start, priority 0",
       [](KyDbObjectId) {},
       [](const CellPoint&) { KyWinScript().click(Priorities::kAddButton).click(IDOK); },
       {"(1) facer|Start|0"},
       {"1 0 4 0"}},
      {"a duplicated row lands at the end",
       [](KyDbObjectId wall) {
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallEnd, 9, 300);
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallStart, 2, 40);
       },
       [](const CellPoint&) {
         // With a row selected, the add button copies it instead of making the default row, and
         // the copy goes after the plaster row, not next to its source.
         KyWinScript()
             .selectIndex(kPriorityList, 0)
             .key("Esc")
             .click(Priorities::kAddButton)
             .click(IDOK);
       },
       {"(2) block|End|300", "(3) plaster|Start|40", "(2) block|End|300"},
       {"1 1 9 300", "1 0 2 40", "1 1 9 300"}},
      {"Insert adds, and the end and priority are edited in their cells",
       [](KyDbObjectId wall) {
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallStart, 2, 40);
       },
       [](const CellPoint& cell) {
         // Column 1 is the end and column 2 the priority. Both edits are made to row 0, one after
         // the other, before a single OK.
         openCell(kPriorityList, cell(0, 1));
         KyWinScript().select(kEditor, "End");
         openCell(kPriorityList, cell(0, 2));
         KyWinScript().set(kEditor, "75").key("Enter").click(IDOK);
       },
       {"(3) plaster|End|75"},
       {"1 1 2 75"}},
      {"a negative priority is refused and the cell keeps its number",
       [](KyDbObjectId wall) {
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallStart, 4, 40);
       },
       [](const CellPoint& cell) {
         openCell(kPriorityList, cell(0, 2));
         // The refused -5 leaves 40 in the cell, and the worksheet still closes on the OK that
         // follows.
         KyWinScript().set(kEditor, "-5").key("Enter").click(IDOK);
       },
       {"(1) facer|Start|40"},
       {"1 0 4 40"}},
      {"two of one kind at one end keep the later; the others are written back after the rows",
       [](KyDbObjectId wall) {
         // The two radius overrides are both at the start, on components 4 and 9. Afterwards only
         // the later one, 250 on component 9, is left, and the endcap and radius come after the
         // priority row although they were added before it.
         addOverride(wall, QorWallComponentOverride::kRadius, kQorWallStart, 4, 100);
         addOverride(wall, QorWallComponentOverride::kEndcap, kQorWallEnd, 4, 0);
         addOverride(wall, QorWallComponentOverride::kRadius, kQorWallStart, 9, 250);
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallEnd, 2, 5);
       },
       [](const CellPoint&) { KyWinScript().click(IDOK); },
       {"(3) plaster|End|5"},
       {"1 1 2 5", "0 1 4 0", "2 0 9 250"}},
      {"the row menu removes the row clicked, and adds where no row is",
       [](KyDbObjectId wall) {
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallEnd, 9, 300);
       },
       [](const CellPoint& cell) {
         const POINT row = cell(0, 0);
         // Row 3 lies below the only row, so this click hits empty space.
         const POINT below = cell(3, 0);
         // The first right click removes the block row. The second finds no row under it, so the
         // add gives the default one: first component, start, priority 0.
         KyWinScript()
             .mouse(kPriorityList, row.x, row.y, "right")
             .menu(std::to_string(kQorWallRecordDelete))
             .mouse(kPriorityList, below.x, below.y, "right")
             .menu(std::to_string(kQorWallRecordAdd))
             .click(IDOK);
       },
       {"(1) facer|Start|0"},
       {"1 0 4 0"}},
      {"an empty list keeps only the ones aside",
       [](KyDbObjectId wall) {
         // Only the priority override has a row to remove; the endcap has none and must survive
         // the emptied list.
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallEnd, 2, 5);
         addOverride(wall, QorWallComponentOverride::kEndcap, kQorWallStart, 4, 0);
       },
       [](const CellPoint&) {
         KyWinScript()
             .selectIndex(kPriorityList, 0)
             .key("Esc")
             .click(Priorities::kLayout.removeButton)
             .click(IDOK);
       },
       {},
       {"0 0 4 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wall for each case, so no overrides carry over.
    const KyDbObjectId wall = addWall(0, style);
    c.hold(wall);
    Texts rows;
    EXPECT_EQ(run<Priorities>({wall}, c.drive, &rows), IDOK);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(overridesOf(wall), c.applied);
  }
}

TEST_F(QorUiWshtWallRecordsTest, APriorityRowOnNoComponentIsRefusedUntilMended)
{
  // Each case builds its own wall and style, as the row lacks its component for a different
  // reason: an id the style doesn't have, or a style with no components at all.
  const struct {
    const char* name;
    std::function<KyDbObjectId()> wall;
    std::function<void(const CellPoint&)> mend;
    Texts applied;
  } cases[] = {
      {"a component gone from the style, chosen anew",
       [this] {
         const KyDbObjectId wall = addWall(0, brick());
         addOverride(wall, QorWallComponentOverride::kPriority, kQorWallEnd, 77, 5);
         return wall;
       },
       [](const CellPoint& cell) {
         // Choosing "(2) block" replaces 77 with that component's id, 9, and the priority of 5
         // stays.
         openCell(kPriorityList, cell(0, 0));
         KyWinScript().select(kEditor, "(2) block");
       },
       {"1 1 9 5"}},
      {"added in a style without components, then removed",
       [this] { return addWall(0, addWallStyle("Bare", {})); },
       [](const CellPoint&) {
         // The refusal selected the row.
         KyWinScript().click(Priorities::kLayout.removeButton);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId wall = c.wall();
    // An empty list here marks the case whose row still has to be added in the worksheet.
    const Texts before = overridesOf(wall);
    Texts shown;
    Driven<Priorities> sheet({wall}, [&](const CellPoint& cell) {
      if (before.empty())
        KyWinScript().click(Priorities::kAddButton);
      // The first OK is expected to raise a message, which is answered; the worksheet stays open
      // for the mending, and the OK queued after it closes it.
      KyWinScript().click(IDOK).answer("ok");
      c.mend(cell);
      KyWinScript().click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(overridesOf(wall), c.applied);
  }
}

TEST_F(QorUiWshtWallRecordsTest, InterferenceRowsKeepObjectsThatDoNotOpenAndTakeNewModes)
{
  const KyDbObjectId wall = addWall(0, brick());
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, -500, 0), KyGePoint3d(100, -500, 0)));
  const KyDbObjectId gone =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 500, 0), KyGePoint3d(100, 500, 0)));
  // Both lines start as additive, so a mode that changes on one and stays on the other can be told
  // apart.
  for (const KyDbObjectId object : {line, gone})
    edit(wall, [&](QorDbWall& w) {
      EXPECT_EQ(w.addInterference({object, QorWallInterference::kAdditive}), Kymo::eOk);
    });
  // Erased only after the wall refers to it, so the record holds an id whose object no longer
  // opens.
  KyDbOpenGuard<KyDbObject>(gone, KyDbOpenMode::eForWrite)->erase();
  Texts rows;
  EXPECT_EQ(run<Interference>(
                {wall},
                [](const CellPoint& cell) {
                  // Row 0 is the line that still exists, and column 2 holds the mode.
                  openCell(Interference::kLayout.list, cell(0, 2));
                  KyWinScript().select(kEditor, "Subtractive").click(IDOK);
                },
                &rows),
            IDOK);
  ASSERT_EQ(rows.size(), 2u);
  // Takes the text from the last bar on, so the check covers the mode alone and doesn't depend on
  // how the line is named.
  EXPECT_EQ(rows[0].substr(rows[0].rfind('|')), "|Subtractive");
  EXPECT_EQ(rows[1], "||Additive") << "an object that does not open keeps its row, unnamed";
  const QorWallData data = dataOf(wall);
  const auto& kept = data.records().interferences;
  ASSERT_EQ(kept.count(), 2);
  EXPECT_EQ(kept.at(0)->kind, QorWallInterference::kSubtractive);
  // The record keeps the id of the erased object; OK doesn't drop it.
  EXPECT_EQ(kept.at(1)->objectId, gone);
}

TEST_F(QorUiWshtWallRecordsTest, AModeOutsideTheListShowsEmpty)
{
  // The list is used without a window, which is enough for reading its rows.
  QorListCtrlInterferenceObjects list;
  const struct {
    const char* name;
    int mode;
    const char* shown;
  } cases[] = {{"ignored", 0, "Ignore"}, {"subtractive", 2, "Subtractive"}, {"unknown", 5, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QorListCtrlInterferenceObjects::modeText(c.mode), c.shown);
  }
  // A mode the list doesn't know is still accepted as a row; just its text is empty.
  EXPECT_TRUE(list.addInterferenceRow({KyDbObjectId(), 5}));
  EXPECT_EQ(list.getItemPtr(0)->getSubItem(0).getText(), "");
}

TEST_F(QorUiWshtWallRecordsTest, OnlyTheFixedCellsOfAFullRowLoseTheSortedStyle)
{
  // Two extra cells fill this row up to its maximum of 2, the second one hidden. The row made next
  // has the same maximum but a single extra cell, so it isn't full.
  CCategoryData full("0", "(1) facer", qorCatTextValue("Start"));
  full.setMaxSubItems(2);
  full.addSubItem(CCatDataSubItem("", qorCatTextValue("5"), 0));
  full.addSubItem(CCatDataSubItem("", VT_I8, CATF_HIDDEN));
  CCategoryData short_("1", "(2) block", qorCatTextValue("End"));
  short_.setMaxSubItems(2);
  short_.addSubItem(CCatDataSubItem("", qorCatTextValue("5"), 0));
  // The value cell of the full row loses the style with either editor, the name cell only with the
  // value -2. Extra cells, the shorter row and a record without a style word leave it as it was.
  const struct {
    const char* name;
    CCategoryData* row;
    int cell;
    std::int32_t value;
    bool withStyle;
    DWORD after;
  } cases[] = {
      {"the value cell, plain editor", &full, kCatValueCell, 0, true, 0x41},
      {"the name cell, extended editor", &full, kCatNameCell, -2, true, 0x41},
      {"the name cell, plain editor", &full, kCatNameCell, 0, true, 0x141},
      {"an extra cell", &full, 0, 0, true, 0x141},
      {"a row of one extra cell", &short_, kCatValueCell, -2, true, 0x141},
      {"no style word", &full, kCatValueCell, 0, false, 0x141},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sorted style is the 0x100 bit: 0x141 without it is 0x41. Comparing the whole word also
    // shows that the other bits are left alone.
    DWORD style = 0x141;
    NMCATEGORY record{};
    record.hdr.code = CATN_GETLISTSTYLE;
    record.item = c.row;
    record.subItem = &c.row->getSubItem(c.cell);
    record.value = c.value;
    // The record carries a pointer to the style word, through which the handler changes the local
    // variable; zero stands for no word to change.
    record.data = c.withStyle ? reinterpret_cast<LPARAM>(&style) : 0;
    // Starts as 7 so that the 0 expected below must have been written by the handler, including in
    // the cases that leave the style alone.
    LRESULT result = 7;
    QorListCtrlWallRecordsBase::onComboStyle(record, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(style, c.after);
  }
}

TEST_F(QorUiWshtWallRecordsTest, ColumnWidthsComeBackAlsoAfterCancel)
{
  const KyDbObjectId wall = addWall(0, brick());
  int widths[2] = {0, 0};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "widened, then cancelled" : "opened again");
    // The lambda refers to the sheet it is being passed to. That works because it isn't called
    // until DoModal opens the worksheet, when the sheet is fully built.
    Driven<Body> sheet({wall}, [&](const CellPoint&) {
      // Only the first pass sets a width; the second just reads what the new worksheet opened
      // with.
      if (pass == 0)
        ::SendMessage(sheet.list, LVM_SETCOLUMNWIDTH, 1, 123);
      widths[pass] = static_cast<int>(::SendMessage(sheet.list, LVM_GETCOLUMNWIDTH, 1, 0));
      KyWinScript().click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  }
  // The second pass uses a new sheet object and the first was cancelled, so 123 must have been
  // remembered outside the worksheet and regardless of OK.
  EXPECT_EQ(widths[1], 123);
}

} // namespace
