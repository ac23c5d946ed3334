// QorWallRecordCellTextsTest.cpp - the cells of a wall's record lists as
// their editors leave them: each operation, mode and priority text gives its
// record value, the choice list opens on the record's current value, a text
// the record cannot take is refused with the record kept, and applying a
// list replaces every record of its kind on the wall.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "KyDbLine.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorListCtrlWallRecords.h"

namespace {

using Texts = std::vector<std::string>;

/// The list's notification about a cell of its first row.
NMCATEGORY cellRecord(UINT code, QorListCtrlWallRecordsBase& list, int cell, LPARAM data = 0)
{
  // Value-initialised, so the fields not set here reach the list as zero.
  NMCATEGORY record{};
  record.hdr.code = code;
  // Row 0 has to exist by now, so a test adds its row before it sends a notification. The
  // notification names this row even where another one is selected.
  record.item = list.getItemPtr(0);
  record.subItem = &record.item->getSubItem(cell);
  record.data = data;
  return record;
}

/// The cell takes the text as its editor leaves it; the list's answer
/// (nonzero refuses it).
LRESULT typeInto(QorListCtrlWallRecordsBase& list, int cell, const std::string& text)
{
  // The text goes into the cell before the notification, which carries zero as its data and so
  // does not bring the text itself. In the other order the list would be answering for the cell's
  // previous text.
  list.getItemPtr(0)->getSubItem(cell).setValue(qorCatTextValue(text));
  return list.onNotify(cellRecord(CATN_VALUECHANGED, list, cell));
}

/// The choices the cell's list offers, and the index of the current one.
std::pair<Texts, LRESULT> choicesOf(QorListCtrlWallRecordsBase& list, int cell)
{
  Texts texts;
  // The vector's address travels as the notification's data and the list fills it during the call.
  // The return value is the index of the current choice, not a refusal flag as in typeInto().
  const LRESULT current =
      list.onNotify(cellRecord(CATN_GETLIST, list, cell, reinterpret_cast<LPARAM>(&texts)));
  return {texts, current};
}

class QorWallRecordCellTextsTest : public QorEdifexDrivenTest {
protected:
  /// A wall of the description interfered with by the entries.
  KyDbObjectId addWall(const char* description, const std::vector<QorWallInterference>& entries)
  {
    // The wall is filled in while this function still owns it. Once add() has taken it, it is
    // reached through the returned id.
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and would not
    // compile in a function that returns an id.
    EXPECT_EQ(wall->setLine({0, 0, 0}, {5000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setDescription(description), Kymo::eOk);
    for (const QorWallInterference& entry : entries)
      EXPECT_EQ(wall->addInterference(entry), Kymo::eOk);
    return add(std::move(wall));
  }
};

TEST_F(QorWallRecordCellTextsTest, EachOperationTextGivesItsCodeAndOpensOnIt)
{
  // A choice's place in the list is not its operation code: the list starts with code 3 and goes
  // on with 0, 1 and 2. Code 1, "Subtractive", therefore opens on index 2.
  const Texts offered = {"Additive", "Additive, component only", "Subtractive", "Replace"};
  const struct {
    const char* name;
    const char* text;
    int operation;
    LRESULT current;
  } cases[] = {
      {"additive, component only", "Additive, component only", 0, 1},
      {"subtractive", "Subtractive", 1, 2},
      {"replace", "Replace", 2, 3},
      {"additive", "Additive", 3, 0},
      {"a text of no operation is taken as replace", "Punched", 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlBodyModifiers list;
    QorWallBodyModifier modifier;
    // The starting operation differs from the expected one, so a pass proves that the text changed
    // the record. A case expecting 1 starts from 0, the others start from 1.
    modifier.operation = c.operation == 1 ? 0 : 1;
    ASSERT_TRUE(list.addModifierRow(modifier, nullptr));
    EXPECT_EQ(typeInto(list, kCatValueCell, c.text), 0);
    EXPECT_EQ(list.rowRecord(0)->operation, c.operation);
    // Asked after the change, so the current index comes from the value just typed. "Punched" was
    // stored as 2 and so opens on "Replace", index 3.
    EXPECT_EQ(choicesOf(list, kCatValueCell), std::make_pair(offered, c.current));
  }
}

TEST_F(QorWallRecordCellTextsTest, OnlyAPlainDeleteKeyRemovesTheSelectedRow)
{
  // The key code fills the low word and this flag lies just above it. With the flag the data is
  // 0x1002E, which no longer equals VK_DELETE (0x2E).
  constexpr LPARAM kShift = LPARAM(1) << 16;
  const struct {
    const char* name;
    bool selected;
    LPARAM key;
    int rowsLeft;
  } cases[] = {
      {"Delete on the selected row", true, VK_DELETE, 1},
      {"Delete with no row selected", false, VK_DELETE, 2},
      {"Delete held with another key", true, kShift | VK_DELETE, 2},
      {"Insert, which this list does not add by", true, VK_INSERT, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlBodyModifiers list;
    // Two rows with different descriptions, so that the row left over tells which one was removed.
    for (const char* description : {"first", "second"}) {
      QorWallBodyModifier modifier;
      modifier.description = description;
      ASSERT_TRUE(list.addModifierRow(modifier, nullptr));
    }
    if (c.selected)
      list.selectByIndex(1, true);
    // The notification points at row 0 while the selected row is row 1. That "first" is still
    // there afterwards shows that the selection decides what is removed, not the cell notified
    // about. The answer is 0 whether or not a row went.
    EXPECT_EQ(list.onNotify(cellRecord(CATN_KEYDOWN, list, kCatNameCell, c.key)), 0);
    EXPECT_EQ(list.getItemCount(), c.rowsLeft);
    EXPECT_EQ(list.rowRecord(0)->description, "first");
  }
}

TEST_F(QorWallRecordCellTextsTest, TwoRowsMayNameOneComponentAndTheListTellsSo)
{
  QorListCtrlBodyModifiers list;
  // Row 0 names component 4, row 1 names 9 and row 2 names 4 again; the row numbers in the cases
  // below rely on this order.
  for (const int component : {4, 9, 4}) {
    QorWallBodyModifier modifier;
    modifier.componentId = component;
    ASSERT_TRUE(list.addModifierRow(modifier, nullptr));
  }
  const struct {
    const char* name;
    int component;
    // The row left out of the search, as an editor would leave out the row being edited; -1 leaves
    // out none.
    int exceptRow;
    bool inUse;
  } cases[] = {
      {"named by two rows, one of them aside", 4, 0, true},
      {"named only by the row aside", 9, 1, false},
      {"named by a row, none aside", 9, -1, true},
      {"named by no row", 2, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row to leave out is told by its record, not by its component. With row 0 aside,
    // component 4 is still in use through row 2, while 9 is free once row 1 is aside.
    EXPECT_EQ(list.componentInUse(c.component, list.rowRecord(c.exceptRow)), c.inUse);
  }
  // The valid rows are 0 to 2. An index on either side of them, -1 or 3, gives 0 instead of
  // reading outside the list.
  EXPECT_EQ(list.rowComponent(1), 9);
  EXPECT_EQ(list.rowComponent(-1), 0) << "no row";
  EXPECT_EQ(list.rowComponent(3), 0) << "past the last row";
}

TEST_F(QorWallRecordCellTextsTest, ADescriptionLongerThanTheModifierHoldsIsRefused)
{
  const struct {
    const char* name;
    std::size_t length;
    bool taken;
  } cases[] = {
      {"empty", 0, true},
      {"the longest a modifier holds", 255, true},
      {"one character more", 256, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlBodyModifiers list;
    QorWallBodyModifier modifier;
    // A value unlike any typed text: it must be gone after an accepted text, even an empty one,
    // and still be there after a refusal.
    modifier.description = "old";
    ASSERT_TRUE(list.addModifierRow(modifier, nullptr));
    const std::string typed(c.length, 'd');
    // The answer and the record are checked separately, since a list could refuse the text and
    // still have stored it, or cut it to 255 characters and accept it.
    EXPECT_EQ(typeInto(list, QorListCtrlWallRecordsBase::kTextCell, typed), c.taken ? 0 : 1);
    EXPECT_EQ(list.rowRecord(0)->description, c.taken ? typed : "old");
  }
}

TEST_F(QorWallRecordCellTextsTest, EachModeTextGivesItsModeAndOpensOnIt)
{
  // Again the order is not that of the codes: modes 1, 2 and 0 sit at indexes 0, 1 and 2.
  const Texts offered = {"Additive", "Subtractive", "Ignore"};
  const struct {
    const char* name;
    // The mode before typing. It differs from the expected one where the text should change it and
    // equals it in the last two cases, where the record has to stay as it was.
    int held;
    const char* text;
    int mode;
    LRESULT current;
  } cases[] = {
      {"ignore", 1, "Ignore", 0, 2},
      {"additive", 0, "Additive", 1, 0},
      {"subtractive", 0, "Subtractive", 2, 1},
      {"a text of no mode changes nothing", 2, "Punched", 2, 1},
      {"a mode outside the list opens on the first choice", 5, "", 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlInterferenceObjects list;
    ASSERT_TRUE(list.addInterferenceRow({KyDbObjectId(), c.held}));
    // An unknown text is answered with 0 here as well, so the list does not refuse it; the record
    // simply keeps its mode. The priority list below answers 1 to a text it cannot take.
    EXPECT_EQ(typeInto(list, QorListCtrlWallRecordsBase::kTextCell, c.text), 0);
    EXPECT_EQ(list.rowRecord(0)->kind, c.mode);
    // For mode 5 the list opens on index 0 although the record still holds 5, so opening the
    // choices does not alter the record.
    EXPECT_EQ(choicesOf(list, QorListCtrlWallRecordsBase::kTextCell),
              std::make_pair(offered, c.current));
  }
}

TEST_F(QorWallRecordCellTextsTest, TheModesDropDownKeepsTheOrderTheyAreGivenIn)
{
  const struct {
    const char* name;
    int cell;
    // The style expected after the call. The mode cell loses bit 0x100 and keeps the rest, 0x141
    // becoming 0x41; the object cell's style is left alone.
    DWORD after;
  } cases[] = {
      {"the mode cell", QorListCtrlWallRecordsBase::kTextCell, 0x41},
      {"the object cell, read-only", kCatNameCell, 0x141},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlInterferenceObjects list;
    ASSERT_TRUE(list.addInterferenceRow({KyDbObjectId(), QorWallInterference::kAdditive}));
    // Set anew for each case, because the list changes the style in place through the pointer it
    // is given.
    DWORD style = 0x141;
    EXPECT_EQ(list.onNotify(
                  cellRecord(CATN_GETLISTSTYLE, list, c.cell, reinterpret_cast<LPARAM>(&style))),
              0);
    EXPECT_EQ(style, c.after);
  }
}

TEST_F(QorWallRecordCellTextsTest, APriorityIsAWholeNumberNotBelowZero)
{
  // A refused text leaves the 40 set below. For "12a" that also rules out taking the leading
  // digits, which would give 12.
  const struct {
    const char* name;
    const char* text;
    bool taken;
    int priority;
  } cases[] = {
      {"zero", "0", true, 0},
      {"a number", "75", true, 75},
      {"below zero", "-1", false, 40},
      {"not a number", "high", false, 40},
      {"a number followed by text", "12a", false, 40},
      {"nothing typed", "", false, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlPriorityOverrides list;
    // `override` is special only in a member function's declaration, so it can name a variable
    // here.
    QorWallComponentOverride override;
    override.kind = QorWallComponentOverride::kPriority;
    override.priority = 40;
    ASSERT_TRUE(list.addOverrideRow(override, nullptr));
    EXPECT_EQ(typeInto(list, QorListCtrlWallRecordsBase::kTextCell, c.text), c.taken ? 0 : 1);
    EXPECT_EQ(list.rowRecord(0)->priority, c.priority);
  }
}

TEST_F(QorWallRecordCellTextsTest, AnInterferingObjectIsNamedByItsDescriptionAndClass)
{
  const struct {
    const char* name;
    KyDbObjectId object;
    /// The object cell, and for an entity of the host also the class cell.
    const char* shown;
  } cases[] = {
      {"a wall with a description", addWall("party wall", {}), "party wall"},
      {"a wall without one", addWall("", {}), "Unnamed"},
      {"a line, no entity of ours",
       add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))), "Unnamed|Line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlInterferenceObjects list;
    ASSERT_TRUE(list.addInterferenceRow({c.object, QorWallInterference::kAdditive}));
    const CCatDisplayItem& row = *list.getItemPtr(0);
    // Both cells are joined into one text, so that a single expected string can cover the object
    // alone or the object and its class.
    const std::string shown = row.getLabel() + "|" + row.getValueText();
    // Compared as far as the expected text reaches. For the walls that is the object cell;
    // "Unnamed|Line" runs on past the bar into the class cell.
    EXPECT_EQ(shown.substr(0, std::strlen(c.shown)), c.shown) << "with its class: " << shown;
  }
}

TEST_F(QorWallRecordCellTextsTest, ApplyingInterferenceRowsReplacesEveryEntryOfTheWall)
{
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, -500, 0), KyGePoint3d(100, -500, 0)));
  const struct {
    const char* name;
    std::vector<QorWallInterference> rows;
    std::vector<int> modes;
  } cases[] = {
      {"an empty list removes them all", {}, {}},
      {"the rows take the place of the entries",
       {{line, QorWallInterference::kSubtractive}},
       {QorWallInterference::kSubtractive}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows reach the list through a wall of their own, so the target's entries can differ from
    // them.
    const KyDbObjectId listed = addWall("", c.rows);
    // Two entries of other modes than the row's, so that any of them left behind shows up in the
    // modes read back.
    const KyDbObjectId target = addWall("", {{line, QorWallInterference::kAdditive},
                                             {KyDbObjectId(), QorWallInterference::kIgnore}});
    QorListCtrlInterferenceObjects list;
    // The guard is a temporary that lasts to the end of the statement. The wall is open while the
    // list reads it and closed again before the target is opened.
    list.init(KyDbOpenGuard<QorDbWall>(listed, KyDbOpenMode::eForRead).get());
    list.applyToWall(KyDbOpenGuard<QorDbWall>(target, KyDbOpenMode::eForWrite).get());
    // The data is kept by value, so it can be read after the guard has closed the wall.
    const QorWallData data = KyDbOpenGuard<QorDbWall>(target, KyDbOpenMode::eForRead)->data();
    std::vector<int> modes;
    for (int i = 0; i < data.records().interferences.count(); ++i)
      modes.push_back(data.records().interferences.at(i)->kind);
    EXPECT_EQ(modes, c.modes);
  }
}

} // namespace
