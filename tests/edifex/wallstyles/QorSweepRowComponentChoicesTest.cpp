// QorSweepRowComponentChoicesTest.cpp - the component drop-down of a sweep
// row: the style's components in their own order, the sweep's one chosen,
// and only that drop-down kept unsorted.
#include <string>
#include <vector>

#include "QorCategoryEditors.h"
#include "QorListCtrlSweep.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Asks a one-row sweep list for the contents and the window style of its drop-downs, through the
// same notifications a grid would send. The fixture puts a sweep on a chosen component of a new
// wall and loads the list from it; ask then sends a request for a cell of that row. The list
// answers in two ways, by its return value and by writing through the pointer in the record.
class QorSweepRowComponentChoicesTest : public QorWallSweepTest {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    addTwoBandsAndProfiles();
  }
  /// A list of one row: a sweep on the component.
  void loadSweepOn(QorListCtrlSweep& list, int componentId)
  {
    // Walls are set 5000 apart, so those made by repeated calls in one test don't lie on each
    // other.
    const KyDbObjectId wall = addStyledWall({0, mNextY, 0}, {3000, mNextY, 0}, mStyle);
    mNextY += 5000;
    addSweep(wall, componentId, mCornice);
    KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
    list.init(open.get());
    ASSERT_EQ(list.getItemCount(), 1);
  }
  // What data must point to depends on the request and the cell: a vector of strings for the
  // component list, a DWORD for the list style. The record carries a bare address, so the compiler
  // can't catch a mismatch.
  static LRESULT ask(QorListCtrlSweep& list, UINT code, int cell, void* data)
  {
    CCategoryData* row = list.getItemPtr(0);
    NMCATEGORY record{
        {nullptr, 0, code}, row, &row->getSubItem(cell), 0, reinterpret_cast<LPARAM>(data)};
    return list.onNotify(record);
  }
  double mNextY = 0;
};

TEST_F(QorSweepRowComponentChoicesTest, TheStylesComponentsAreOfferedWithTheSweepsOneChosen)
{
  const struct {
    const char* name;
    int componentId;
    LRESULT chosen;
  } cases[] = {
      {"on the first component", 5, 0},
      {"on the second component", 9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorListCtrlSweep list;
    loadSweepOn(list, c.componentId);
    std::vector<std::string> offered;
    // The answer counts from 0 while the texts count from 1: component id 9 is answered with 1 and
    // shown as "2 (Band 9)".
    EXPECT_EQ(ask(list, CATN_GETLIST, kCatValueCell, &offered), c.chosen);
    EXPECT_EQ(offered, (std::vector<std::string>{"1 (Band 5)", "2 (Band 9)"}));
  }
}

TEST_F(QorSweepRowComponentChoicesTest, OnlyTheComponentDropDownLosesItsSorting)
{
  constexpr DWORD kSorted = 0x100, kOther = 0x3;
  const struct {
    const char* name;
    int cell;
    DWORD style;
  } cases[] = {
      {"the component keeps the style's order", kCatValueCell, kOther},
      {"the profiles stay sorted", kCatNameCell, kSorted | kOther},
  };
  QorListCtrlSweep list;
  loadSweepOn(list, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD style = kSorted | kOther;
    // The style goes in as 0x103. The component cell must bring back 0x3, losing the sorting bit
    // and no other; the answer is 0 even when the style was changed.
    EXPECT_EQ(ask(list, CATN_GETLISTSTYLE, c.cell, &style), 0);
    EXPECT_EQ(style, c.style);
  }
}

} // namespace
