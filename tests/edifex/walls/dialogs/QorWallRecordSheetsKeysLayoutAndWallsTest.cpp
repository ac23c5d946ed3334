// QorWallRecordSheetsKeysLayoutAndWallsTest.cpp - what the three wall
// record worksheets share, per worksheet: the remove button follows a row
// removed by key, each keeps its own column widths, the summary counts the
// rows, the buttons follow the window as it grows, and with several walls the
// last one's records are listed and written to every wall; each list is
// headed by its own titles, a caller may open a worksheet on a wall it holds
// open, and a store made once the worksheet closed keeps the widths.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "KyDbLine.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiDlgBase.h"
#include "QorUiWshtWallRecords.h"

namespace {

using Body = QorUiWshtBodyModifiers;
using Interference = QorUiWshtInterferenceObjects;
using Priorities = QorUiWshtPriorityOverrides;

/// The worksheet with the state of its remove button noted each time it
/// changed, and a look at it once it is open.
template <class Sheet> class Watched : public Sheet {
public:
  using Opened = std::function<void(Watched&)>;
  // The look may be left out; OnInitDialog() calls it only if it is set.
  Watched(const std::vector<KyDbObjectId>& ids, Opened opened = {})
      : Sheet(nullptr, ids), mOpened(std::move(opened))
  {
  }
  /// On a wall the caller holds open.
  explicit Watched(KyDbObject* wall) : Sheet(nullptr, wall) {}
  BOOL OnInitDialog() override
  {
    // The base class goes first, so the controls exist when the button is noted and the look runs.
    const BOOL result = Sheet::OnInitDialog();
    // note() does nothing before this point, so states the button passes through while the base
    // class sets up the dialog are not recorded. The first entry is the state the opened worksheet
    // shows.
    mOpen = true;
    note();
    if (mOpened)
      mOpened(*this);
    return result;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // Noted after the base class has handled the command, because it is that handling which may
    // change the button.
    const BOOL handled = Sheet::OnCommand(wParam, lParam);
    note();
    return handled;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    // The list reports selections and keys to its parent through notifications, so a button that
    // follows them has changed by the time the base class returns.
    const BOOL handled = Sheet::OnNotify(wParam, lParam, result);
    note();
    return handled;
  }
  HWND item(int id) const { return ::GetDlgItem(this->GetSafeHwnd(), id); }
  RECT rectOf(int id) const
  {
    RECT r{};
    ::GetWindowRect(item(id), &r);
    // Client coordinates measure a control against the worksheet itself, so two rectangles can be
    // compared wherever the window stands on the screen.
    this->ScreenToClient(&r);
    return r;
  }
  std::vector<bool> removeStates;

private:
  void note()
  {
    // The handle may be null, and mOpen is not reset when the worksheet closes, so it is tested
    // before a state is recorded.
    const HWND button = item(Sheet::kLayout.removeButton);
    const bool enabled = button && ::IsWindowEnabled(button);
    // A state is added only when it differs from the last one. Several messages in a row with the
    // button enabled give a single true, which keeps the expected sequence independent of the
    // number of messages.
    if (mOpen && button && (removeStates.empty() || removeStates.back() != enabled))
      removeStates.push_back(enabled);
  }
  Opened mOpened;
  bool mOpen = false;
};

// hold() and marksOf() are specialised per worksheet and hide where each kind of record keeps its
// mark. The tests can then be written once, as lambdas templated on the worksheet.
class QorWallRecordSheetsTest : public QorEdifexDrivenTest {
protected:
  KyDbObjectId addWall(double y)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, y, 0}, {5000, y, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    // The records made by hold() name components 9 and 4, which this style has. mStyle is set in
    // SetUp(), before any test adds a wall.
    EXPECT_EQ(wall->setStyleId(mStyle), Kymo::eOk);
    return add(std::move(wall));
  }
  // The wall is open for write only during the change and closed on return, so a worksheet can
  // open it afterwards. A failing ASSERT leaves this function but not the test that called it.
  template <class Edit> static void edit(KyDbObjectId id, Edit change)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    change(*wall);
  }
  // The reference returned points into `data`, so the caller has to keep that object for as long
  // as it reads the records.
  static const QorWallRecords& recordsOf(KyDbObjectId id, QorWallData& data)
  {
    data = KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead)->data();
    return data.records();
  }
  /// Two records of the worksheet's kind, told apart by `mark`.
  template <class Sheet> void hold(KyDbObjectId wall, int mark);
  /// "mark" of each record of the worksheet's kind.
  template <class Sheet> std::vector<int> marksOf(KyDbObjectId wall);
  /// The list control of the worksheet's kind holds records of this mark.
  KyDbObjectId lineOf(int mark)
  {
    // A mark gives the same line each time it is asked for, which lets marksOf() find the mark
    // from the line's id. Mark 10 lies at y = -1000.
    if (!mLines.count(mark))
      mLines[mark] = add(std::make_unique<KyDbLine>(KyGePoint3d(0, -100.0 * mark, 0),
                                                    KyGePoint3d(100, -100.0 * mark, 0)));
    return mLines[mark];
  }
  void SetUp() override
  {
    QorEdifexDrivenTest::SetUp();
    mStyle = addWallStyle("Brick", {{4, "facer"}, {9, "block"}, {2, "plaster"}});
  }
  KyDbObjectId mStyle;
  std::map<int, KyDbObjectId> mLines;
};

// An explicit specialisation has to stand before the first use that would instantiate it, so these
// come ahead of the tests.
template <> void QorWallRecordSheetsTest::hold<Body>(KyDbObjectId wall, int mark)
{
  for (int i = 0; i < 2; ++i) {
    QorWallBodyModifier modifier;
    modifier.componentId = 9;
    modifier.operation = 1;
    // The mark is kept as the description's text: mark 10 gives the records "10" and "11".
    modifier.description = std::to_string(mark + i);
    edit(wall, [&](QorDbWall& w) { EXPECT_EQ(w.addBodyModifier(modifier), Kymo::eOk); });
  }
}
template <> std::vector<int> QorWallRecordSheetsTest::marksOf<Body>(KyDbObjectId wall)
{
  QorWallData data;
  const auto& list = recordsOf(wall, data).bodyModifiers;
  std::vector<int> out;
  for (int i = 0; i < list.count(); ++i)
    out.push_back(std::stoi(list.at(i)->description));
  return out;
}
template <> void QorWallRecordSheetsTest::hold<Interference>(KyDbObjectId wall, int mark)
{
  for (int i = 0; i < 2; ++i)
    edit(wall, [&](QorDbWall& w) {
      // An interference record has no free text or number to carry the mark, so the object it
      // points to carries it: a line of its own for each mark.
      EXPECT_EQ(w.addInterference({lineOf(mark + i), QorWallInterference::kAdditive}), Kymo::eOk);
    });
}
template <> std::vector<int> QorWallRecordSheetsTest::marksOf<Interference>(KyDbObjectId wall)
{
  QorWallData data;
  const auto& list = recordsOf(wall, data).interferences;
  std::vector<int> out;
  // The outer loop runs over the records, so the marks come out in the wall's order and not in the
  // map's. An object that lineOf() did not make adds no mark.
  for (int i = 0; i < list.count(); ++i)
    for (const auto& [mark, line] : mLines)
      if (line == list.at(i)->objectId)
        out.push_back(mark);
  return out;
}
template <> void QorWallRecordSheetsTest::hold<Priorities>(KyDbObjectId wall, int mark)
{
  for (int i = 0; i < 2; ++i) {
    QorWallComponentOverride override;
    override.kind = QorWallComponentOverride::kPriority;
    // Both records name component 4 and differ by wall end: mark 10 puts priority 10 at the start
    // and 11 at the end.
    override.end = i == 0 ? kQorWallStart : kQorWallEnd;
    override.componentId = 4;
    override.priority = mark + i;
    edit(wall, [&](QorDbWall& w) { EXPECT_EQ(w.addOverride(override), Kymo::eOk); });
  }
}
template <> std::vector<int> QorWallRecordSheetsTest::marksOf<Priorities>(KyDbObjectId wall)
{
  QorWallData data;
  const auto& list = recordsOf(wall, data).overrides;
  std::vector<int> out;
  // The kind of an override is not looked at, which is enough because hold() adds none but
  // priorities.
  for (int i = 0; i < list.count(); ++i)
    out.push_back(list.at(i)->priority);
  return out;
}

/// Runs a check, a lambda templated on the worksheet, for each of the three.
template <class Check> void forEachSheet(const Check& check)
{
  {
    // The trace lasts to the end of its block, so the blocks keep one worksheet's name out of the
    // next one's failures.
    SCOPED_TRACE("body modifiers");
    // The worksheet type cannot be deduced from an argument, so the lambda's operator is called by
    // name with the type given. The word `template` is needed because the type of `check` depends
    // on a template parameter.
    check.template operator()<Body>();
  }
  {
    SCOPED_TRACE("interference objects");
    check.template operator()<Interference>();
  }
  {
    SCOPED_TRACE("priority overrides");
    check.template operator()<Priorities>();
  }
}

TEST_F(QorWallRecordSheetsTest, TheRemoveButtonFollowsRowsRemovedByKey)
{
  const auto check = [this]<class Sheet>() {
    const KyDbObjectId wall = addWall(0);
    hold<Sheet>(wall, 10);
    Watched<Sheet> sheet({wall});
    KyWinScript script;
    // The steps are set down before DoModal(), which does not return until the worksheet has
    // closed.
    script.dialog(int(Sheet::kLayout.templateId));
    // The lower row goes first, so row 0 keeps its index for the second round.
    for (const int row : {1, 0}) {
      script.selectIndex(Sheet::kLayout.list, row);
      // A selected body or priority row opens its first cell's editor, which
      // Esc closes; with none open Esc would cancel the worksheet.
      if constexpr (!std::is_same_v<Sheet, Interference>)
        script.key("Esc");
      script.key("Delete");
    }
    script.click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // False as the worksheet opens, true with row 1 selected, false once it is removed, then true
    // and false again for row 0.
    EXPECT_EQ(sheet.removeStates, (std::vector<bool>{false, true, false, true, false}))
        << "enabled on a selected row, disabled once the key removed it";
    EXPECT_EQ(marksOf<Sheet>(wall), std::vector<int>{});
  };
  forEachSheet(check);
}

TEST_F(QorWallRecordSheetsTest, EachWorksheetKeepsItsOwnColumnWidths)
{
  const KyDbObjectId wall = addWall(0);
  std::map<std::string, int> widths;
  // `widen` of 0 leaves the width as it is and only reads it. The name of the pass is the key the
  // width is stored under.
  const auto open = [&]<class Sheet>(const std::string& pass, int widen) {
    Watched<Sheet> sheet({wall}, [&](Watched<Sheet>& open) {
      const HWND list = open.item(Sheet::kLayout.list);
      // Columns count from zero, so this is the second one.
      if (widen)
        ::SendMessage(list, LVM_SETCOLUMNWIDTH, 1, widen);
      widths[pass] = static_cast<int>(::SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0));
    });
    // Closed with Cancel, so the widths have to be kept even when the records are not written.
    KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  };
  // The body worksheet is opened before and after the others are widened. With one shared store
  // its second width would be 133, the last one set.
  open.template operator()<Body>("body as it opens", 0);
  open.template operator()<Interference>("interference widened", 111);
  open.template operator()<Priorities>("priorities widened", 133);
  open.template operator()<Body>("body again", 0);
  open.template operator()<Interference>("interference again", 0);
  open.template operator()<Priorities>("priorities again", 0);
  // Compared with its own first width, so the test does not depend on what the default is.
  EXPECT_EQ(widths["body again"], widths["body as it opens"]);
  EXPECT_EQ(widths["interference again"], 111);
  EXPECT_EQ(widths["priorities again"], 133);
}

TEST_F(QorWallRecordSheetsTest, TheSummaryCountsTheRows)
{
  const auto check = [this]<class Sheet>() {
    const struct {
      const char* name;
      bool held;
      const char* count;
    } cases[] = {{"none", false, "0"}, {"two", true, "2"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // A new wall for each case, so the first case really has no record and the second has
      // exactly two.
      const KyDbObjectId wall = addWall(0);
      if (c.held)
        hold<Sheet>(wall, 10);
      Watched<Sheet> sheet({wall});
      KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDOK);
      EXPECT_EQ(sheet.DoModal(), IDOK);
      std::string summary;
      // The summary is asked for after the worksheet has closed, so it cannot depend on the list
      // control still being there.
      EXPECT_TRUE(sheet.getCommandString(summary));
      EXPECT_EQ(summary, c.count);
    }
  };
  forEachSheet(check);
}

TEST_F(QorWallRecordSheetsTest, OverNoWallTheListStaysEmptyAndOkChangesNothing)
{
  const auto check = [this]<class Sheet>() {
    // The worksheet is given a line in place of a wall. Mark 1 keeps it apart from the lines of
    // marks 10 and 11 that the interference records use.
    const KyDbObjectId line = lineOf(1);
    const KyDbObjectId wall = addWall(0);
    hold<Sheet>(wall, 10);
    Watched<Sheet> sheet({line});
    KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    std::string summary;
    EXPECT_TRUE(sheet.getCommandString(summary));
    EXPECT_EQ(summary, "0");
    // The other wall holds records of the same kind and was not among the ids, so pressing OK must
    // leave it alone.
    EXPECT_EQ(marksOf<Sheet>(wall), (std::vector<int>{10, 11})) << "a wall not edited is kept";
  };
  forEachSheet(check);
}

TEST_F(QorWallRecordSheetsTest, TheLastWallsRecordsAreListedAndWrittenToEveryWall)
{
  const auto check = [this]<class Sheet>() {
    const KyDbObjectId first = addWall(0);
    const KyDbObjectId last = addWall(3000);
    hold<Sheet>(first, 10);
    hold<Sheet>(last, 20);
    // The order of the ids matters: the wall named last supplies the rows.
    Watched<Sheet> sheet({first, last});
    KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The rows take the place of the first wall's 10 and 11; were they appended, four marks would
    // come back.
    EXPECT_EQ(marksOf<Sheet>(first), (std::vector<int>{20, 21}));
    EXPECT_EQ(marksOf<Sheet>(last), (std::vector<int>{20, 21}));
  };
  forEachSheet(check);
}

TEST_F(QorWallRecordSheetsTest, TheControlsFollowTheWindowAsItGrows)
{
  // The expected change of one control, in pixels, when the window grows by 40 across and 20 down.
  struct Rule {
    const char* name;
    int control;
    int moveX, moveY, growX, growY;
  };
  const auto check = [this]<class Sheet>(std::vector<Rule> rules) {
    const KyDbObjectId wall = addWall(0);
    // Each control's rectangle before and after the growth, kept outside the worksheet because
    // they are compared once it has closed.
    std::map<int, std::pair<RECT, RECT>> seen;
    Watched<Sheet> sheet({wall}, [&](Watched<Sheet>& open) {
      for (const Rule& rule : rules)
        seen[rule.control].first = open.rectOf(rule.control);
      RECT window;
      open.GetWindowRect(&window);
      // The new size is the old outer size plus the growth; the frame stays as it was, so the
      // client area grows by the same amounts. SWP_NOMOVE makes the two zeros for the position
      // count for nothing.
      open.SetWindowPos(nullptr, 0, 0, window.right - window.left + 40,
                        window.bottom - window.top + 20, SWP_NOMOVE | SWP_NOZORDER);
      // SetWindowPos() sends the size message before it returns, so the controls already stand in
      // their new places.
      for (const Rule& rule : rules)
        seen[rule.control].second = open.rectOf(rule.control);
    });
    KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    for (const Rule& rule : rules) {
      SCOPED_TRACE(rule.name);
      const auto& [before, after] = seen[rule.control];
      EXPECT_EQ(after.left - before.left, rule.moveX);
      EXPECT_EQ(after.top - before.top, rule.moveY);
      EXPECT_EQ((after.right - after.left) - (before.right - before.left), rule.growX);
      EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), rule.growY);
    }
  };
  // The list's top left corner stays put while its size takes up the whole growth. What stands to
  // its right moves by 40, what stands below moves down by 20 too.
  const auto shared = [](int list, int remove) {
    return std::vector<Rule>{{"the list grows both ways", list, 0, 0, 40, 20},
                             {"remove moves right", remove, 40, 0, 0, 0},
                             {"OK moves right and down", IDOK, 40, 20, 0, 0},
                             {"Cancel moves right and down", IDCANCEL, 40, 20, 0, 0}};
  };
  {
    SCOPED_TRACE("body modifiers");
    check.template operator()<Body>(shared(Body::kLayout.list, Body::kLayout.removeButton));
  }
  {
    SCOPED_TRACE("interference objects");
    check.template operator()<Interference>(
        shared(Interference::kLayout.list, Interference::kLayout.removeButton));
  }
  {
    SCOPED_TRACE("priority overrides");
    std::vector<Rule> rules = shared(Priorities::kLayout.list, Priorities::kLayout.removeButton);
    // Added here and not to the shared rules, because kAddButton is taken from the priority
    // worksheet alone.
    rules.push_back({"add moves right", Priorities::kAddButton, 40, 0, 0, 0});
    check.template operator()<Priorities>(rules);
  }
}

TEST_F(QorWallRecordSheetsTest, EachListIsHeadedByItsOwnTitles)
{
  const auto check = [this]<class Sheet>(std::vector<std::string> titles) {
    const KyDbObjectId wall = addWall(0);
    std::vector<std::string> shown;
    Watched<Sheet> sheet({wall}, [&](Watched<Sheet>& open) {
      for (int column = 0; column < 3; ++column) {
        // Cleared for each column, so a title that could not be read shows up as an empty text and
        // not as the one before it.
        char text[256] = {};
        LVCOLUMN header{};
        header.mask = LVCF_TEXT;
        header.pszText = text;
        // The limit is in characters, which for a char array is the same as its size in bytes.
        header.cchTextMax = sizeof text;
        ::SendMessage(open.item(Sheet::kLayout.list), LVM_GETCOLUMN, WPARAM(column),
                      reinterpret_cast<LPARAM>(&header));
        shown.push_back(text);
      }
    });
    KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, titles);
  };
  {
    SCOPED_TRACE("body modifiers");
    check.template operator()<Body>({"Component", "Operation", "Description"});
  }
  {
    SCOPED_TRACE("interference objects");
    check.template operator()<Interference>({"Object", "Kind", "Interference"});
  }
  {
    SCOPED_TRACE("priority overrides");
    check.template operator()<Priorities>({"Component", "Wall end", "Priority"});
  }
}

TEST_F(QorWallRecordSheetsTest, AWorksheetOnAWallTheCallerHoldsOpenWritesItsRowsThere)
{
  const auto check = [this]<class Sheet>() {
    const struct {
      const char* name;
      // Both the button the script presses last and the result DoModal() has to return for it.
      int button;
      std::vector<int> left;
    } cases[] = {{"confirmed: the row removed is gone", IDOK, {11}},
                 {"cancelled: the wall keeps both", IDCANCEL, {10, 11}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const KyDbObjectId id = addWall(0);
      hold<Sheet>(id, 10);
      {
        // The wall stays open for write while the worksheet runs. The enclosing block closes it
        // before marksOf() opens it for reading.
        KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
        ASSERT_TRUE(wall);
        // The worksheet gets a bare pointer, so the guard must outlive it; declared later, the
        // worksheet is destroyed first.
        Watched<Sheet> sheet(wall.get());
        KyWinScript()
            .dialog(int(Sheet::kLayout.templateId))
            .selectIndex(Sheet::kLayout.list, 0)
            .click(Sheet::kLayout.removeButton)
            .click(c.button);
        EXPECT_EQ(sheet.DoModal(), c.button);
      }
      // Row 0 carries mark 10, so removing it leaves 11. After Cancel both marks are back, which
      // means the removal had touched the list's rows and not the wall.
      EXPECT_EQ(marksOf<Sheet>(id), c.left);
    }
  };
  forEachSheet(check);
}

TEST_F(QorWallRecordSheetsTest, AStoreAfterTheWorksheetClosedKeepsTheColumnWidths)
{
  const auto check = [this]<class Sheet>() {
    const KyDbObjectId wall = addWall(0);
    {
      // The first worksheet has a block of its own, so it is destroyed before the second one opens
      // and reads the stored width.
      Watched<Sheet> sheet({wall}, [](Watched<Sheet>& open) {
        ::SendMessage(open.item(Sheet::kLayout.list), LVM_SETCOLUMNWIDTH, 1, 127);
      });
      KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDOK);
      EXPECT_EQ(sheet.DoModal(), IDOK);
      // A caller storing the worksheet's place once it is gone: no list to read widths from.
      sheet.loadOrSavePosition(false, QorUiDlgBase::kAtOk);
    }
    // A width no column can have, so the test fails if the look below does not run.
    int width = -1;
    Watched<Sheet> again({wall}, [&](Watched<Sheet>& open) {
      width = int(::SendMessage(open.item(Sheet::kLayout.list), LVM_GETCOLUMNWIDTH, 1, 0));
    });
    KyWinScript().dialog(int(Sheet::kLayout.templateId)).click(IDCANCEL);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    // The width set before OK has to come back, although the later store ran with no list control
    // to read from.
    EXPECT_EQ(width, 127);
  };
  forEachSheet(check);
}

} // namespace
