// QorListCtrlSweepTest.cpp - a wall's sweeps as rows: which are listed,
// the edits of their cells on the rows' copies, and what applying the rows
// leaves on a wall.
#include "QorListCtrlSweep.h"

#include <numbers>
#include <string>
#include <vector>

#include "QorCategoryEditors.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

// Loads a wall's sweeps into QorListCtrlSweep, sends the list hand-built notifications as its grid
// would, and compares the rows' copies with what the wall holds. An edit changes the sweep that
// rowSweep returns, and the wall sees it when applyToWall runs. Tests therefore add sweeps first,
// then load, edit and apply, with the wall closed between the steps. Angles are typed and shown in
// degrees but held in radians, which is what kDeg converts.
constexpr double kDeg = std::numbers::pi / 180.0;

// The fixture's wall uses mStyle, whose two components have the ids 5 and 9. Sweeps on other ids
// stand for components the style doesn't have.
class QorListCtrlSweepTest : public QorWallSweepTest {
protected:
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    addTwoBandsAndProfiles();
    mWall = addStyledWall({0, 0, 0}, {3000, 0, 0}, mStyle);
  }
  /// The list loaded from the wall.
  void load(QorListCtrlSweep& list, KyDbObjectId wallId)
  {
    // The guard lasts as long as this call, so the rows are edited later with the wall closed, and
    // apply can open it for writing.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    list.init(wall.get());
  }
  void apply(const QorListCtrlSweep& list, KyDbObjectId wallId)
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    list.applyToWall(*wall);
  }
  /// What the list answers when the cell of row 0 (-1 its title, -2 its
  /// key) took the text, or, for the key, the choice with that item data.
  static LRESULT edit(QorListCtrlSweep& list, int cell, const std::string& text, LPARAM data = 0)
  {
    CCategoryData* row = list.getItemPtr(0);
    CCatDataSubItem& edited = row->getSubItem(cell);
    // The text goes into the cell before the notification, because the record says which cell
    // changed and carries no text of its own.
    edited.setValue(qorCatTextValue(text));
    NMCATEGORY record{{nullptr, 0, CATN_VALUECHANGED}, row, &edited, 0, data};
    return list.onNotify(record);
  }
  KyDbObjectId mWall;
};

TEST_F(QorListCtrlSweepTest, OnlySweepsWithTheirProfileAndComponentAreListed)
{
  addSweep(mWall, 5, mCornice);
  addSweep(mWall, 5, mBase);
  addSweep(mWall, 7, mCornice);
  addSweep(mWall, 9, KyDbObjectId());
  {
    // The block ends the write access before load opens the same wall for reading.
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    QorWallBodyModifier body;
    body.componentId = 9;
    ASSERT_EQ(wall->addBodyModifier(body), Kymo::eOk);
  }
  QorListCtrlSweep list;
  load(list, mWall);
  // Two on one component each get their row; an unknown component or profile gets none.
  ASSERT_EQ(list.getItemCount(), 2);
  EXPECT_EQ(list.rowProfileId(0), mCornice);
  EXPECT_EQ(list.rowProfileId(1), mBase);
  EXPECT_EQ(list.getItemPtr(0)->getLabel(), "Cornice");
  // The number is the component's place in the style counted from 1, not its id: id 5 comes first.
  EXPECT_EQ(list.getItemPtr(0)->getValueText(), "1 (Band 5)");
  EXPECT_EQ(list.rowSweep(2), nullptr);
  EXPECT_EQ(list.rowSweep(-1), nullptr);
  // Applying leaves out what was not listed and keeps the body modifier.
  apply(list, mWall);
  // Four sweeps went on the wall and two rows came off it, so applying replaces the whole set of
  // sweeps and doesn't merge into it.
  ASSERT_EQ(sweepsOf(mWall).size(), 2u);
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->bodyModifiers().count(), 1);
}

TEST_F(QorListCtrlSweepTest, AWallOfBodyModifiersOnlyListsNoneAndAnEmptyListRemovesAllSweeps)
{
  const KyDbObjectId bodies = addStyledWall({0, 5000, 0}, {3000, 5000, 0}, mStyle);
  {
    KyDbOpenGuard<QorDbWall> wall(bodies, KyDbOpenMode::eForWrite);
    QorWallBodyModifier body;
    body.componentId = 5;
    ASSERT_EQ(wall->addBodyModifier(body), Kymo::eOk);
  }
  addSweep(mWall, 5, mCornice);
  addSweep(mWall, 9, mBase);
  QorListCtrlSweep list;
  load(list, bodies);
  EXPECT_EQ(list.getItemCount(), 0);
  apply(list, bodies);
  // The same empty list goes to a wall it wasn't loaded from. What counts is the rows, so both
  // sweeps of mWall go, including the one whose component was listed nowhere.
  apply(list, mWall);
  EXPECT_TRUE(sweepsOf(mWall).empty());
  KyDbOpenGuard<QorDbWall> wall(bodies, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall->bodyModifiers().count(), 1);
}

TEST_F(QorListCtrlSweepTest, TypedCellsChangeTheRowsCopyOnlyWhenTheyRead)
{
  // An answer of 0 means the text was taken and 1 that it was refused. The member pointer picks
  // the field to compare, so one loop serves angles and offsets; a refused text must leave the
  // field at its initial 0.
  const struct {
    const char* name;
    int cell;
    std::string text;
    LRESULT answer;
    double QorWallSweep::*value;
    double expected;
  } cases[] = {
      {"a start miter angle", QorListCtrlSweep::kStartMiter, "30", 0,
       &QorWallSweep::startMiterAngle, 30 * kDeg},
      {"an end miter angle", QorListCtrlSweep::kEndMiter, "45", 0, &QorWallSweep::endMiterAngle,
       45 * kDeg},
      {"no angle", QorListCtrlSweep::kEndMiter, "steep", 1, &QorWallSweep::endMiterAngle, 0},
      {"an X offset", QorListCtrlSweep::kXOffset, "12.5", 0, &QorWallSweep::xOffset, 12.5},
      {"a Y offset", QorListCtrlSweep::kYOffset, "-40", 0, &QorWallSweep::yOffset, -40},
      {"no distance", QorListCtrlSweep::kYOffset, "far", 1, &QorWallSweep::yOffset, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wall for each case keeps the sweep's fields at 0 to begin with, which the last check
    // in the loop depends on.
    const KyDbObjectId wall = addStyledWall({0, 9000, 0}, {3000, 9000, 0}, mStyle);
    addSweep(wall, 5, mCornice);
    QorListCtrlSweep list;
    load(list, wall);
    ASSERT_EQ(list.getItemCount(), 1);
    EXPECT_EQ(edit(list, c.cell, c.text), c.answer);
    EXPECT_NEAR(list.rowSweep(0)->*c.value, c.expected, 1e-9);
    EXPECT_EQ(sweepsOf(wall)[0].*c.value, 0.0) << "the wall keeps its own until applied";
  }
}

TEST_F(QorListCtrlSweepTest, AChosenComponentOrProfileIsTakenAndTheSameProfileWritesNothing)
{
  addSweep(mWall, 5, mCornice);
  QorListCtrlSweep list;
  load(list, mWall);
  ASSERT_EQ(list.getItemCount(), 1);
  EXPECT_EQ(edit(list, kCatValueCell, "2 (Band 9)"), 0);
  EXPECT_EQ(list.rowSweep(0)->componentId, 9);
  EXPECT_EQ(edit(list, kCatValueCell, "3 (Band 11)"), 0);
  // A component text that matches nothing is still answered with 0 and leaves the id 0. An unknown
  // profile at the end of this test is answered with 1 instead.
  EXPECT_EQ(list.rowSweep(0)->componentId, 0) << "no such component";

  // The profiles are offered in name order: "Base", then "Cornice".
  std::vector<CCatComboItem> offered;
  // For the list request the record's last field carries the address of the vector to fill, and
  // the answer is the index of the current profile. The sweep has "Cornice", second by name, hence
  // 1.
  CCategoryData* row = list.getItemPtr(0);
  NMCATEGORY ask{{nullptr, 0, CATN_GETLIST},
                 row,
                 &row->getSubItem(kCatNameCell),
                 0,
                 reinterpret_cast<LPARAM>(&offered)};
  EXPECT_EQ(list.onNotify(ask), 1) << "the current one";
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].text, "Base");
  // A copy, because rowSweep gives access to the row's own sweep and a reference would change
  // along with it.
  const QorWallSweep before = *list.rowSweep(0);
  EXPECT_EQ(edit(list, kCatNameCell, "Cornice", offered[1].itemData), 0);
  EXPECT_EQ(*list.rowSweep(0), before) << "the same profile writes nothing";
  // The profile is found by the item data handed out with the list, so the list has to be asked
  // for before a choice can be sent.
  EXPECT_EQ(edit(list, kCatNameCell, "Base", offered[0].itemData), 0);
  EXPECT_EQ(list.rowProfileId(0), mBase);
  EXPECT_EQ(edit(list, kCatNameCell, "?", 99), 1) << "no profile there";
}

TEST_F(QorListCtrlSweepTest, AValueCellShowsItsSweepsValueAndOtherCellsTheirOwnText)
{
  addSweep(mWall, 5, mCornice);
  QorListCtrlSweep list;
  load(list, mWall);
  ASSERT_EQ(list.getItemCount(), 1);
  // The fields are set directly, with no notification, so the cells' stored text is out of step.
  // The right answer can then come from nowhere but the sweep.
  list.rowSweep(0)->endMiterAngle = 60 * kDeg;
  list.rowSweep(0)->xOffset = 25;
  // The text travels by address in the record's last field. An answer of 1 means the list filled
  // it in; 0 leaves the caller's text as it was.
  const auto shown = [&](int cell, std::string& text) {
    CCategoryData* row = list.getItemPtr(0);
    NMCATEGORY ask{{nullptr, 0, CATN_GETDISPLAYTEXT},
                   row,
                   &row->getSubItem(cell),
                   0,
                   reinterpret_cast<LPARAM>(&text)};
    return list.onNotify(ask);
  };
  const struct {
    const char* name;
    int cell;
    LRESULT answer;
    std::string text;
  } cases[] = {
      {"the end miter angle", QorListCtrlSweep::kEndMiter, 1, "60"},
      {"the X offset", QorListCtrlSweep::kXOffset, 1, "25.0000"},
      {"the profile, not a value cell", kCatNameCell, 0, "as it was"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "as it was";
    EXPECT_EQ(shown(c.cell, text), c.answer);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(QorListCtrlSweepTest, TheDeleteKeyAloneDeletesTheSelectedRow)
{
  addSweep(mWall, 5, mCornice);
  addSweep(mWall, 9, mBase);
  // The key code sits in the low 16 bits and the modifiers above them, so Delete with Shift is
  // 0x1002E. A handler comparing the whole number with 0x2E turns that down, while one masking off
  // the upper bits would delete the row.
  const struct {
    const char* name;
    bool select;
    LPARAM keys;
    int left;
  } cases[] = {
      {"no row selected", false, 0x2E, 2},
      {"Delete with Shift held", true, (0x1 << 16) | 0x2E, 2},
      {"another key", true, 0x41, 2},
      {"Delete", true, 0x2E, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is applied to the wall, so every case loads the same two rows again.
    QorListCtrlSweep list;
    load(list, mWall);
    if (c.select)
      list.selectByIndex(1, true);
    // The record names row 0 although row 1 is the one selected. Deletion has to follow the
    // selection, which is why the cornice row must survive in all cases.
    CCategoryData* row = list.getItemPtr(0);
    NMCATEGORY key{{nullptr, 0, CATN_KEYDOWN}, row, nullptr, 0, c.keys};
    // The answer is 0 whether or not a row went, so the row count alone tells the cases apart.
    EXPECT_EQ(list.onNotify(key), 0);
    EXPECT_EQ(list.getItemCount(), c.left);
    EXPECT_EQ(list.rowProfileId(0), mCornice) << "the first row stays";
  }
}

} // namespace
