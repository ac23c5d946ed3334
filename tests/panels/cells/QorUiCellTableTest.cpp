// QorUiCellTableTest.cpp - the list, replacement and table cells: owned and
// borrowed children, numbering through a stand-in, rows cloned from the
// editing buffer, marks, table archives that stop at a row of another layout,
// and the object cells over a drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyDbSymbolTable.h"
#include "QorPanelsModuleTest.h"
#include "QorStreamKymo.h"
#include "QorSymbolTables.h"
#include "QorUiArchive.h"
#include "QorUiCellTable.h"

namespace {

/// A cell that tells when it goes.
class QorTrackedCell : public QorUiCellInt {
public:
  // The counter is borrowed and bumped from the destructor, so it has to outlive the cell and
  // every clone made from it.
  explicit QorTrackedCell(int* deaths) : mDeaths(deaths) {}
  // A copy shares the source's counter, so the death of a clone is counted along with that of its
  // original.
  QorTrackedCell(const QorTrackedCell& source) : QorUiCellInt(source), mDeaths(source.mDeaths) {}
  ~QorTrackedCell() override { ++*mDeaths; }
  std::unique_ptr<QorUiCellBase> clone() const override
  {
    return std::make_unique<QorTrackedCell>(*this);
  }

private:
  int* mDeaths;
};

// The title matters as much as the value: row tags are built from column titles, and copies and
// archives compare by them.
std::unique_ptr<QorUiCellDist> distCell(const std::string& title, double value)
{
  auto cell = std::make_unique<QorUiCellDist>();
  cell->setTitle(title);
  cell->setDistance(value);
  return cell;
}

/// A table of a label and a width column, with the given rows of widths.
struct WidthTable {
  // Each width is written into the editing buffer first, because insertRow clones whatever the
  // buffer holds at that moment. The widths {1, 2} give "Row 0" with 1 and "Row 1" with 2, and the
  // buffer is left holding 2.
  explicit WidthTable(std::initializer_list<double> widths, const std::string& title = "Width")
  {
    auto cell = distCell(title, 0);
    // The raw pointer has to be taken before the move, since the unique_ptr is empty afterwards.
    // It stays usable because the table keeps this very cell as its buffer column.
    width = cell.get();
    table.addColumn(std::move(cell));
    int row = 0;
    for (double w : widths) {
      width->setDistance(w);
      table.insertRow(row, "Row " + std::to_string(row));
      ++row;
    }
  }
  // Column 0 is the label, so the width is column 1. A row out of range yields the buffer's cell,
  // not null, so a wrong row number here reads the buffer's width instead of failing.
  double at(int row) const { return static_cast<QorUiCellDist*>(table.cellAt(row, 1))->distance(); }
  QorUiCellTable table;
  QorUiCellDist* width = nullptr;
};

TEST(QorUiCellTable, ANewTableHasOnlyItsLabelColumn)
{
  QorUiCellTable table;
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.currentRow(), -1);
  EXPECT_EQ(table.columnCount(), 1);
  // Row -1 addresses the editing buffer, which is why the label cell can be reached while the
  // table has no rows.
  ASSERT_NE(table.cellAt(-1, 0), nullptr);
  EXPECT_EQ(table.cellAt(-1, 0)->title(), "Label");
  EXPECT_TRUE(table.cellAt(-1, 0)->isPasteProtected());
  EXPECT_EQ(table.cellAt(-1, 1), nullptr);
  EXPECT_EQ(table.kindName(), "CellTable");
}

TEST(QorUiCellTable, InsertedRowsTakeTheNameAndTheBuffersValues)
{
  WidthTable t({});
  t.width->setDistance(3);
  EXPECT_EQ(t.table.insertRow(0, "North"), 0);
  EXPECT_EQ(t.table.rowLabel(0), "North");
  EXPECT_EQ(t.at(0), 3);
  t.width->setDistance(5);
  // At rowCount the row goes at the end; beyond it, too, and the answer is the last row.
  EXPECT_EQ(t.table.insertRow(1, "South"), 1);
  EXPECT_EQ(t.table.insertRow(9, "East"), 2);
  // A negative position is clamped to the front, as 9 was clamped to the end. The order is now
  // West, North, South, East, so row 2 checked below is South, inserted while the buffer held 5.
  EXPECT_EQ(t.table.insertRow(-3, "West"), 0);
  EXPECT_EQ(t.table.rowLabel(0), "West");
  EXPECT_EQ(t.table.rowLabel(3), "East");
  EXPECT_EQ(t.at(2), 5);
  // Rows are clones: the buffer is not one of them.
  EXPECT_NE(t.table.cellAt(0, 1), t.width);
  // Row 7 lies past the last row, 3, so the lookup falls back to the buffer's own cell.
  EXPECT_EQ(t.table.cellAt(7, 1), t.width);
}

TEST(QorUiCellTable, RowCountGrowsWithEmptyNamesAndShrinksFromTheEnd)
{
  WidthTable t({1, 2});
  t.table.setRowCount(5);
  EXPECT_EQ(t.table.rowCount(), 5);
  EXPECT_EQ(t.table.rowLabel(4), "");
  // Shrinking drops rows 2 to 4, the empty ones just added, and leaves the first two with their
  // values and names.
  t.table.setRowCount(2);
  EXPECT_EQ(t.table.rowCount(), 2);
  EXPECT_EQ(t.at(1), 2);
  EXPECT_EQ(t.table.rowLabel(1), "Row 1");
  // Removal does not clamp as insertion does: a row out of range is ignored, and the last row
  // stays.
  t.table.removeRow(5);
  EXPECT_EQ(t.table.rowCount(), 2);
  t.table.removeRow(0);
  // Names are stored with the row and not derived from its position, so the former row 1 is still
  // "Row 1" after moving up to 0.
  EXPECT_EQ(t.table.rowLabel(0), "Row 1");
  t.table.removeAllRows();
  EXPECT_EQ(t.table.rowCount(), 0);
}

TEST(QorUiCellTable, OutOfRangeRowsMeanTheEditingBuffer)
{
  WidthTable t({1});
  t.table.setRowLabel(-1, "Buffer");
  EXPECT_EQ(t.table.rowLabel(-1), "Buffer");
  EXPECT_EQ(t.table.rowLabel(0), "Row 0");
  // With one row, index 1 is the first one out of range, so this checks the boundary itself.
  EXPECT_FALSE(t.table.refreshRow(1));
  // Loading and storing row 3 must neither fail nor spill into a real row; row 0 keeps its 1.
  t.table.loadRow(3);
  t.table.storeRow(3);
  EXPECT_EQ(t.at(0), 1);
}

TEST(QorUiCellTable, LoadEditStoreChangesOnlyThatRow)
{
  WidthTable t({1, 2, 3});
  // The buffer still holds 3 from the last inserted row, so reading 2 next proves that the load
  // replaced it.
  t.table.loadRow(1);
  EXPECT_EQ(t.width->distance(), 2);
  // This edit touches the buffer alone; row 1 changes only when storeRow copies the buffer back.
  t.width->setDistance(20);
  t.table.storeRow(1);
  EXPECT_EQ(t.at(0), 1);
  EXPECT_EQ(t.at(1), 20);
  EXPECT_EQ(t.at(2), 3);
  // The label's name stays the row's own.
  EXPECT_EQ(t.table.rowLabel(1), "Row 1");
}

TEST(QorUiCellTable, MarksKeepTheOtherBit)
{
  WidthTable t({});
  t.table.setColumnDisabled(1, true);
  t.table.setColumnLocked(1, true);
  EXPECT_TRUE(t.table.isColumnDisabled(1));
  EXPECT_TRUE(t.table.isColumnLocked(1));
  // Both marks are set on the same column first, so clearing one would show if it wiped the other.
  t.table.setColumnDisabled(1, false);
  EXPECT_FALSE(t.table.isColumnDisabled(1));
  EXPECT_TRUE(t.table.isColumnLocked(1));
  // Here the column is named by its buffer cell instead of its number; the pointer resolves to
  // column 1, the same mark read by isColumnLocked.
  t.table.setCellLocked(t.width, false);
  EXPECT_FALSE(t.table.isColumnLocked(1));
  EXPECT_FALSE(t.table.isColumnLocked(0));
  EXPECT_FALSE(t.table.isColumnDisabled(7));
}

TEST(QorUiCellTable, ColumnNumbersCountSubCellsDepthFirst)
{
  QorUiCellTable table;
  auto group = std::make_unique<QorUiCellList>();
  group->setTitle("Group");
  // Raw pointers to the cells are kept before ownership moves into the group and the table, as the
  // lookups below go by address.
  auto* inner = new QorUiCellInt;
  inner->setTitle("Inner");
  group->addChild(std::unique_ptr<QorUiCellBase>(inner));
  QorUiCellList* groupCell = group.get();
  table.addColumn(std::move(group));
  auto after = distCell("After", 4);
  QorUiCellDist* afterCell = after.get();
  table.addColumn(std::move(after));
  // The count is Label 0, Group 1, Inner 2, After 3: a group takes a number itself, and its
  // children come before the next top-level column.
  EXPECT_EQ(table.columnCount(), 4);
  EXPECT_EQ(table.columnIndexOf(groupCell), 1);
  EXPECT_EQ(table.columnIndexOf(inner), 2);
  EXPECT_EQ(table.columnIndexOf(afterCell), 3);
  // Null answers 0, the label's number, while an unknown cell answers -1, so callers can't treat
  // the two alike.
  EXPECT_EQ(table.columnIndexOf(nullptr), 0);
  QorUiCellInt stranger;
  EXPECT_EQ(table.columnIndexOf(&stranger), -1);
  inner->setValue(6);
  table.insertRow(0, "Only");
  // The row's cells are numbered the same way.
  ASSERT_NE(table.cellAt(0, 2), nullptr);
  EXPECT_EQ(table.cellAt(0, 2)->title(), "Inner");
  EXPECT_EQ(static_cast<QorUiCellInt*>(table.cellAt(0, 2))->value(), 6);
  EXPECT_EQ(static_cast<QorUiCellDist*>(table.cellAt(0, 3))->distance(), 4);
  // The tag names top-level columns only. Inner has a column number but does not appear here.
  EXPECT_EQ(table.rowTag(0), "|Label|Group|After");
}

TEST(QorUiCellTable, ABorrowedColumnIsTheOwnersAndItsRowsAreClones)
{
  // Declared outside the block so that it outlives the table, which only borrows it.
  QorUiCellDist kept;
  kept.setTitle("Kept");
  kept.setDistance(8);
  {
    QorUiCellTable table;
    table.addColumnReference(&kept);
    table.insertRow(0, "A");
    EXPECT_EQ(table.cellAt(-1, 1), &kept);
    EXPECT_EQ(static_cast<QorUiCellDist*>(table.cellAt(0, 1))->distance(), 8);
  }
  EXPECT_EQ(kept.distance(), 8); // still there after the table went
}

TEST(QorUiCellTable, NumberingFollowsAStandInToTheCellItStandsFor)
{
  QorUiCellDist stood;
  stood.setTitle("Depth");
  stood.setDistance(2);
  QorUiCellTable table;
  auto standIn = std::make_unique<QorUiCellReplacement>(&stood);
  QorUiCellReplacement* replacement = standIn.get();
  table.addColumn(std::move(standIn));
  EXPECT_EQ(table.columnIndexOf(&stood), 1);
  EXPECT_EQ(table.columnIndexOf(replacement), -1);
  EXPECT_EQ(table.cellAt(-1, 1), &stood);
  table.insertRow(0, "A");
  // The row holds a clone of the cell stood for, numbered as the columns are.
  QorUiCellBase* cloned = table.cellAt(0, 1);
  ASSERT_NE(cloned, nullptr);
  EXPECT_TRUE(cloned->IsKindOf(RUNTIME_CLASS(QorUiCellDist)));
  EXPECT_EQ(static_cast<QorUiCellDist*>(cloned)->distance(), 2);
  EXPECT_EQ(table.rowTag(0), "|Label|Depth");
}

TEST(QorUiCellReplacement, ForwardsToItsTargetAndClonesIt)
{
  QorUiCellInt target;
  target.setTitle("Floors");
  target.setValue(3);
  QorUiCellReplacement standIn(&target);
  EXPECT_EQ(standIn.kindName(), "Int");
  EXPECT_EQ(standIn.valueText(), "3");
  EXPECT_TRUE(standIn.setValueFromText("4"));
  EXPECT_EQ(target.value(), 4);
  EXPECT_FALSE(standIn.isTargetDisabled());
  target.setDisabled(true);
  EXPECT_TRUE(standIn.isTargetDisabled());
  EXPECT_FALSE(standIn.isDisabled()); // its own flags are its own
  auto clone = standIn.clone();
  EXPECT_FALSE(clone->IsKindOf(RUNTIME_CLASS(QorUiCellReplacement)));
  EXPECT_EQ(static_cast<QorUiCellInt&>(*clone).value(), 4);
  // Archived, it is its target.
  std::string text;
  std::string direct;
  QorUiArchiveCStringWrite viaStandIn(&text);
  standIn.archive(viaStandIn);
  QorUiArchiveCStringWrite viaTarget(&direct);
  target.archive(viaTarget);
  EXPECT_EQ(text, direct);
  // Without a target it answers as an empty cell that can't be edited.
  QorUiCellReplacement alone;
  EXPECT_EQ(alone.valueText(), "");
  EXPECT_FALSE(alone.setValueFromText("1"));
  EXPECT_EQ(alone.edit(nullptr, {0, 0, 10, 10}), QorUiCellBase::kNotEditable);
  // Even without a target a clone is a real cell, so code that clones a row need not check for
  // null here.
  EXPECT_NE(alone.clone(), nullptr);
}

TEST(QorUiCellList, DeletesOnlyTheChildrenItOwns)
{
  int deaths = 0;
  auto* borrowed = new QorTrackedCell(&deaths);
  {
    QorUiCellList list;
    list.addChild(std::make_unique<QorTrackedCell>(&deaths));
    list.addChildReference(borrowed);
    // A null child is dropped, not stored, so the count stays at 2 and later indexes do not shift.
    list.addChild(nullptr);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.childAt(1), borrowed);
    EXPECT_EQ(list.childAt(2), nullptr);
    EXPECT_EQ(list.childAt(-1), nullptr);
    EXPECT_EQ(list.edit(nullptr, {}), QorUiCellBase::kNotEditable);
  }
  // Two cells were in the list but only the owned one died with it. The borrowed one is still
  // alive and is deleted by the test itself.
  EXPECT_EQ(deaths, 1);
  delete borrowed;
}

TEST(QorUiCellList, ACopyWithNamesClonesTheChildrenAWithoutNamesOnlyTakesValues)
{
  QorUiCellList source;
  source.addChild(distCell("Width", 3));
  source.addChild(distCell("Depth", 4));
  QorUiCellList copy(source);
  ASSERT_EQ(copy.count(), 2);
  EXPECT_NE(copy.childAt(0), source.childAt(0));
  EXPECT_EQ(static_cast<QorUiCellDist*>(copy.childAt(1))->distance(), 4);
  EXPECT_EQ(copy.childAt(1)->title(), "Depth");
  // Without names: a list of another layout takes the values up to the first other name.
  QorUiCellList other;
  other.addChild(distCell("Width", 0));
  other.addChild(distCell("Height", 0));
  // Width matches and takes 3. Depth then meets Height, and the copy stops there, so the second
  // value stays 0.
  other.copyFrom(&source, false);
  EXPECT_EQ(static_cast<QorUiCellDist*>(other.childAt(0))->distance(), 3);
  EXPECT_EQ(static_cast<QorUiCellDist*>(other.childAt(1))->distance(), 0);
  EXPECT_EQ(other.childAt(1)->title(), "Height");
}

TEST(QorUiCellList, RefreshAsksEveryChild)
{
  struct Asked : QorUiCellInt {
    explicit Asked(bool answer, int* asked) : mAnswer(answer), mAsked(asked) {}
    // The comma operator counts the call first and then returns the fixed answer.
    bool refreshStates() override { return ++*mAsked, mAnswer; }
    bool mAnswer;
    int* mAsked;
  };
  int asked = 0;
  QorUiCellList list;
  // The child answering true comes first on purpose: a loop that stopped at the first true would
  // leave the count at 1 instead of 2.
  list.addChild(std::make_unique<Asked>(true, &asked));
  list.addChild(std::make_unique<Asked>(false, &asked));
  EXPECT_TRUE(list.refreshStates());
  EXPECT_EQ(asked, 2);
}

// ---- archives of tables

/// The table's archive, read back into another table.
void readInto(QorUiCellTable& from, QorUiCellTable& into)
{
  QorUiArchiveUndo undo;
  undo.beginRecord("copy");
  // The same archiveTable call serves writing and reading; the state of the archive decides which,
  // so the order of the calls around it matters.
  from.archiveTable(undo);
  undo.close();
  undo.commitRecord();
  undo.beginUndo();
  into.archiveTable(undo);
  undo.readUndo();
  // The second pass, after readUndo, is the one that takes over the recorded rows.
  into.archiveTable(undo);
  undo.endUndo();
}

TEST(QorUiCellTableArchive, ATableOfTheSameLayoutTakesRowsAndRowCount)
{
  WidthTable from({1, 2, 3});
  WidthTable into({9});
  readInto(from.table, into.table);
  ASSERT_EQ(into.table.rowCount(), 3);
  EXPECT_EQ(into.at(2), 3);
  EXPECT_EQ(into.table.rowLabel(2), "Row 2");
  WidthTable fewer({5});
  // The target has three rows by now, so this covers shrinking, as the first read covered growing
  // from one row to three.
  readInto(fewer.table, into.table);
  EXPECT_EQ(into.table.rowCount(), 1);
  EXPECT_EQ(into.at(0), 5);
}

TEST(QorUiCellTableArchive, AnotherLayoutStopsAtTheFirstRow)
{
  WidthTable from({1, 2});
  // The column title differs, so the row tags are "|Label|Width" and "|Label|Depth", and reading
  // stops before any value is taken. Both tables have two rows, so only values and names are
  // compared.
  WidthTable into({7, 8}, "Depth");
  readInto(from.table, into.table);
  EXPECT_EQ(into.at(0), 7);
  EXPECT_EQ(into.at(1), 8);
  EXPECT_EQ(into.table.rowLabel(0), "Row 0");
}

TEST(QorUiCellTableArchive, ACloneOwnsItsColumnsRowsAndMarks)
{
  WidthTable source({1, 2});
  source.table.setColumnLocked(1, true);
  source.table.setCurrentRow(1);
  auto clone = source.table.clone();
  auto& copy = static_cast<QorUiCellTable&>(*clone);
  EXPECT_EQ(copy.rowCount(), 2);
  EXPECT_EQ(copy.columnCount(), 2);
  EXPECT_EQ(copy.currentRow(), 1);
  EXPECT_TRUE(copy.isColumnLocked(1));
  // The clone has its own buffer cells, so editing its columns can't change the source.
  EXPECT_NE(copy.cellAt(-1, 1), source.width);
  EXPECT_EQ(static_cast<QorUiCellDist*>(copy.cellAt(1, 1))->distance(), 2);
  // A copy with names changes nothing; without names the rows take the values.
  WidthTable other({5, 6});
  // Unlike the copy constructor of a list, copyFrom with names leaves a table as it was: row 0
  // keeps 5 here and becomes 1 only with the next call.
  other.table.copyFrom(&source.table, true);
  EXPECT_EQ(other.at(0), 5);
  other.table.copyFrom(&source.table, false);
  EXPECT_EQ(other.at(0), 1);
}

} // namespace

// ---- object cells, over a drawing

namespace {

/// A stream that only counts the blocks it is asked to draw.
class QorBlockCountingStream : public QorStreamKymo {
public:
  void drawBlockForReference(const KyDbBlockTableRecord* block, const KyDbBlockReference*) override
  {
    // A missing block is recorded under a placeholder instead of being dereferenced, so a call
    // without a block still shows up in the list.
    names.push_back(block ? block->getName() : std::string("(none)"));
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::string> names;
};

class QorUiCellObjectsTest : public QorPanelsDocumentTest {
protected:
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbSymbolTable> table = qorOpenSymbolTable(
        KyDbBlockTableRecord::desc(), KyDbOpenMode::eForWrite, mDocument->database());
    auto record = std::make_unique<KyDbBlockTableRecord>();
    // The name is set before add, because the move hands the record over and leaves the local
    // pointer empty.
    record->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
};

TEST_F(QorUiCellObjectsTest, ABlockCellShowsAndDrawsItsBlockDefinition)
{
  QorUiCellBlockTableRecord cell;
  EXPECT_EQ(cell.valueText(), "") << "no block yet";
  cell.setObjectId(addBlock("Door"));
  EXPECT_EQ(cell.valueText(), "Door");
  QorBlockCountingStream stream;
  cell.addGraphics(&stream);
  EXPECT_EQ(stream.names, std::vector<std::string>{"Door"});
  // A null stream must be accepted without drawing or crashing.
  cell.addGraphics(nullptr);
  // A clone and a copy through an archive keep the id.
  auto clone = cell.clone();
  EXPECT_EQ(static_cast<QorUiCellBlockTableRecord&>(*clone).valueText(), "Door");
  QorUiCellObjectId plain;
  // The two cells are of different classes, yet the id carries over from the block cell to the
  // plain one.
  plain.copyFrom(&cell, true);
  EXPECT_EQ(plain.objectId(), cell.objectId());
  // The plain object and graphics cells draw nothing.
  QorBlockCountingStream quiet;
  // This cell holds the same id as the block cell and still draws nothing, so drawing depends on
  // the cell's class, not on what the id refers to.
  plain.addGraphics(&quiet);
  QorUiCellGrafics().addGraphics(&quiet);
  EXPECT_TRUE(quiet.names.empty());
  EXPECT_EQ(plain.kindName(), "Object");
  EXPECT_EQ(cell.kindName(), "Block");
}

} // namespace
