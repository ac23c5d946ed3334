// QorGaComponentMeasuringTest.cpp - how the rows of a grid measure (by the
// division the grid is laid out by), the drag records of the division and
// internal-edge lists, and the combo items the editor appends.
#include <gtest/gtest.h>

#include "QorGeCustomGrid.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompServices.h"

namespace {

// Checks what QorUiGaCompServices answers about the components of a grid assembly: which measuring
// choice a grid or an assignment gets, which drag records a list gives, and how an appended combo
// item is stored. The fixture builds a nested grid that refers by id to the first division of the
// document's component set. The measuring test changes that division and asks about the grid's
// assignments, so the answer has to travel from assignment to grid to division. The list and combo
// tests create real controls as children of the host window.
class QorGaComponentMeasuringTest : public QorUiDocGaPanesTest {
protected:
  // The base fixture goes first, since set() is asked for its division right after it. A fatal
  // failure here keeps gtest from running the test body, so the tests can use the division and the
  // default assignments without checking them again.
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    division = set().divisionAt(0);
    ASSERT_NE(division, nullptr);
    nested.setDivisionId(division->id());
    ASSERT_TRUE(giveDefaultAssignments(nested));
  }
  // T follows from the adder passed in, so one helper serves cells and both kinds of edge. The raw
  // pointer is taken before the move, because the unique_ptr is empty afterwards. A refused
  // assignment gives null.
  template <class T> T* add(Kymo::ErrorStatus (QorGeGridAssemblyDef::*adder)(std::unique_ptr<T>))
  {
    auto made = std::make_unique<T>();
    T* kept = made.get();
    return (nested.*adder)(std::move(made)) == Kymo::eOk ? kept : nullptr;
  }
  QorGeNestedGridDivision* division = nullptr;
  QorGeNestedGridDef nested;
};

TEST_F(QorGaComponentMeasuringTest, EveryAssignmentMeasuresAsItsGridsDivision)
{
  const QorImpObj* boundary = add(&QorGeGridAssemblyDef::addBoundaryEdgeAssignment);
  const QorImpObj* internal = add(&QorGeGridAssemblyDef::addInternalEdgeAssignment);
  const QorImpObj* cell = add(&QorGeGridAssemblyDef::addCellAssignment);
  QorGeNgEdgeAssignment strayEdge;
  const struct {
    const char* name;
    const QorImpObj* assignment;
    bool measured; // by the grid's division; else not applicable
  } cases[] = {
      {"the default cell", nested.defaultCellAssignment(), true},
      {"a listed cell", cell, true},
      {"the default boundary edge", nested.defaultBoundaryEdgeAssignment(), true},
      {"a listed boundary edge", boundary, true},
      {"the default internal edge", nested.defaultInternalEdgeAssignment(), true},
      {"a listed internal edge", internal, true},
      {"an edge of no grid", &strayEdge, false},
      {"a division is no assignment", division, false},
      {"nothing", nullptr, false},
  };
  // Both settings are tried, since a service that gave one fixed answer would pass with either
  // alone. The grid itself is not touched between the rounds, as it knows the division by its id.
  for (const bool alongCurve : {true, false}) {
    ASSERT_EQ(division->setMeasuresAlongCurve(alongCurve), Kymo::eOk);
    // The choices are numbered 0 for along the curve, 1 for chords and 2 for not applicable.
    const int expected = alongCurve ? 0 : 1;
    EXPECT_EQ(QorUiGaCompServices::measuringChoiceOfGrid(&nested, &set()), expected);
    for (const auto& c : cases)
      EXPECT_EQ(QorUiGaCompServices::measuringChoiceOfAssignment(c.assignment, &set()),
                c.measured ? expected : 2)
          << c.name << (alongCurve ? " along the curve" : " as chords");
  }
  EXPECT_EQ(
      QorUiGaCompServices::measuringChoiceOfAssignment(nested.defaultCellAssignment(), nullptr), 2)
      << "no component set";
  QorGeCustomAssemblyDef custom;
  EXPECT_EQ(QorUiGaCompServices::measuringChoiceOfGrid(&custom, &set()), 2) << "a custom grid";
}

TEST_F(QorGaComponentMeasuringTest, EachListDragsItsOwnKindOfComponent)
{
  CListCtrl list;
  ASSERT_TRUE(
      list.CreateEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, RECT{0, 0, 200, 200}, &host, 1));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 150);
  const std::pair<const QorImpObj*, const char*> rows[] = {
      {set().infillAt(0), "infill"},
      {set().divisionAt(0), "division"},
      {set().boundaryEdgeAt(0), "boundary edge"},
      {set().internalEdgeAt(0), "internal edge"},
  };
  for (const auto& [object, text] : rows) {
    ASSERT_NE(object, nullptr) << text;
    // The row carries the object's address as its item data, and the records are compared against
    // these same addresses.
    QorUiGaCompServices::appendListItem(list, text, 0, DWORD_PTR(object));
  }
  const struct {
    const char* name;
    int viewKind;
    // Each record pairs an object with a number that follows the list, not the object. The same
    // two edges come out with 8 in view 4 and with 0x10 in view 5.
    std::vector<RecordSeen> records;
  } cases[] = {
      {"infills", 2, {{set().infillAt(0), 2}}},
      {"divisions", 3, {{set().divisionAt(0), 4}}},
      {"boundary edges", 4, {{set().boundaryEdgeAt(0), 8}, {set().internalEdgeAt(0), 8}}},
      {"internal edges", 5, {{set().boundaryEdgeAt(0), 0x10}, {set().internalEdgeAt(0), 0x10}}},
      {"the element groups", 1, {}},
  };
  for (const auto& c : cases) {
    QorUiGaCompDropDataArray records;
    // The same four rows are offered to each view, so whatever is missing from the records was
    // left out because of its kind.
    QorUiGaCompServices::dragRecordsOfListItems(list, c.viewKind, {0, 1, 2, 3}, records);
    EXPECT_EQ(seen(records), c.records) << c.name;
  }
}

TEST_F(QorGaComponentMeasuringTest, AnAppendedComboItemShowsItsPictureWhenSelected)
{
  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 2));
  // The item data is derived from the image, 12 giving 112, so that a mixed-up pair shows below.
  for (const int image : {12, 15, 16})
    ASSERT_GE(QorUiGaCompServices::appendItem(combo, "item", image, DWORD_PTR(image + 100)), 0);
  for (int i = 0; i < combo.GetCount(); ++i) {
    COMBOBOXEXITEM item;
    item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    item.iItem = i;
    // No image has this number, so a selected image that GetItem did not fill in cannot pass for a
    // match.
    item.iSelectedImage = -7;
    ASSERT_TRUE(combo.GetItem(&item));
    EXPECT_EQ(item.iSelectedImage, item.iImage) << "item " << i;
    EXPECT_EQ(int(item.lParam), item.iImage + 100) << "item " << i;
  }
}

} // namespace
