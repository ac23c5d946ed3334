// QorManualGridlineListCtrlTest.cpp - the gridlines of a manual division in
// their list: rows in the division's order, added and deleted with the
// division, and the measured-from wordings read back as the edge's base.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGeNestedGridDivision.h"
#include "QorGroupedListNodes.h"
#include "QorManualGridlineListCtrl.h"
#include "QorTextUtils.h"
#include "QorUiDocGaCompFixture.h"

namespace {

using EdgeDef = QorGeNestedGridDivisionManualEdgeDef;

/// The list with the hooks the grouped list calls at the end of an edit.
class EditedList : public QorManualGridlineListCtrl {
public:
  using QorManualGridlineListCtrl::checkChoiceValue;
  using QorManualGridlineListCtrl::checkDistanceValue;
};

// The list is a child of the host window and works on the fixture's own division. Tests fill the
// division, act on the list and then compare both sides: titles reads the rows, offsets reads the
// edges, so a change that reached only one of them is noticed.
class QorManualGridlineListCtrlTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    // Made once the plug-in is loaded: its texts come from the plug-in.
    list = std::make_unique<EditedList>();
    // A fatal failure in SetUp keeps the test body from running with a list that has no window.
    ASSERT_TRUE(list->create(WS_CHILD | WS_VISIBLE | EditedList::kControlStyles,
                             RECT{0, 0, 400, 200}, &host, 2376));
    list->initColumns();
  }
  /// A manual division with edges at the offsets, each from the start.
  void fill(std::initializer_list<double> offsets)
  {
    // Edges are appended to whatever the division already holds, so a test calls this once, on the
    // empty division.
    for (const double offset : offsets) {
      auto edge = std::make_unique<EdgeDef>();
      edge->setReference(EdgeDef::kStart);
      edge->setOffset(offset);
      ASSERT_EQ(division.addEdgeDef(std::move(edge)), Kymo::eOk);
    }
    // Handed over after the last edge is in, so the rows are built from the complete division.
    // Edges changed directly after this need fillFromDivision before the rows show them.
    list->setDivision(&division);
  }
  /// The rows selected as the user clicks them, with Ctrl after the first.
  void selectOnly(std::initializer_list<int> rows)
  {
    // Setting a division with edges already selects its first row; without this step that row
    // could end up among the rows to delete.
    for (const int row : list->getSelectedRows())
      list->deselectRow(row);
    bool first = true;
    for (const int row : rows) {
      // The first click comes with Ctrl up and starts a new selection, the later ones with Ctrl
      // down and add to it. For {1, 3} row 1 is clicked plainly and row 3 with Ctrl.
      kyWinSetKeyDown(VK_CONTROL, !first);
      list->setCurSel(row);
      first = false;
    }
    // Released even when no row was given; a key left down would make later setCurSel calls extend
    // the selection.
    kyWinSetKeyDown(VK_CONTROL, false);
  }
  std::vector<std::string> titles() const
  {
    std::vector<std::string> out;
    for (int row = 0; row < list->getRowCount(); ++row)
      out.push_back(list->getRowText(row));
    return out;
  }
  std::vector<double> offsets() const
  {
    std::vector<double> out;
    for (int i = 0; i < division.edgeDefCount(); ++i)
      out.push_back(division.edgeDefAt(i)->offset());
    return out;
  }
  /// The row's base cell chosen as the text, as the choice editor ends.
  void choose(int row, const std::string& text)
  {
    CLgcData value;
    CListGroup* column = list->columnOfKey(QorManualGridlineListCtrl::kOffsetBase);
    // The text goes into the value first, since checkChoiceValue reads the choice from there and
    // writes the base it stands for into the row's edge. A result of 0 means the value was
    // accepted.
    list->setValueText(column, &value, text);
    EXPECT_EQ(list->checkChoiceValue(column, row, &value,
                                     list->findRecordByKey(QorManualGridlineListCtrl::kOffsetBase)),
              0);
  }
  // Declared before the list, so it is destroyed after it; the list keeps a pointer to the
  // division.
  QorGeNestedGridDivisionManual division;
  std::unique_ptr<EditedList> list;
};

TEST_F(QorManualGridlineListCtrlTest, ADivisionWithoutEdgesGivesAnEmptyListWithNothingSelected)
{
  list->setDivision(&division);
  EXPECT_EQ(list->getRowCount(), 0);
  EXPECT_EQ(list->getCurSel(), -1);
  EXPECT_EQ(list->getSelectedCount(), 0);
  list->setDivision(nullptr);
  EXPECT_EQ(list->division(), &division) << "a null division is ignored";
}

TEST_F(QorManualGridlineListCtrlTest, RowsShowNumberOffsetAndBase)
{
  fill({100, 250.5});
  EXPECT_EQ(titles(), (std::vector<std::string>{"1", "2"}));
  std::string length;
  // The expected text comes from the formatter and not from a literal, so the check does not
  // depend on how lengths are written.
  EXPECT_EQ(list->cellText(1, QorManualGridlineListCtrl::kOffset), qorFormatLength(250.5, length));
  EXPECT_EQ(list->cellText(0, QorManualGridlineListCtrl::kOffsetBase), list->offsetBaseText(0));
  EXPECT_EQ(list->getCurSel(), 0) << "the first row is selected";
}

TEST_F(QorManualGridlineListCtrlTest, DeletingRowsTwoAndFourOfFiveRenumbersTheRest)
{
  fill({10, 20, 30, 40, 50});
  // Rows count from 0, so these are the gridlines titled 2 and 4, at 20 and 40. What remains is
  // 10, 30 and 50 under the new titles 1 to 3.
  selectOnly({1, 3});
  EXPECT_TRUE(list->deleteSelectedGridlines());
  EXPECT_EQ(titles(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(offsets(), (std::vector<double>{10, 30, 50}));
  // Compares the edge objects themselves. A row still tied to its old edge could show the right
  // title and yet send the next edit to the wrong gridline.
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(list->edgeOfRow(row), division.edgeDefAt(row)) << "row " << row;
}

TEST_F(QorManualGridlineListCtrlTest, DeletingWithNothingSelectedChangesNothing)
{
  fill({10, 20});
  selectOnly({});
  // Clears the current row as well as the selected rows, so that neither can name a gridline to
  // delete.
  list->setCurSel(-1);
  // Nothing to delete counts as success, not as a failure.
  EXPECT_TRUE(list->deleteSelectedGridlines());
  EXPECT_EQ(offsets(), (std::vector<double>{10, 20}));
  EXPECT_EQ(list->getRowCount(), 2);
}

TEST_F(QorManualGridlineListCtrlTest, AddingCopiesTheSelectedEdgeToTheEndOrMakesANewOne)
{
  fill({10, 20, 30});
  // Row 1 holds the edge at 20, which is why the new fourth offset is 20 and not the 30 of the
  // last row.
  list->setCurSel(1);
  ASSERT_TRUE(list->addGridline());
  EXPECT_EQ(offsets(), (std::vector<double>{10, 20, 30, 20})) << "a copy of the second, last";
  EXPECT_EQ(list->getCurSel(), 3);
  EXPECT_EQ(titles().back(), "4");
  // The copy must be an edge of its own, or editing gridline 4 would also move gridline 2.
  EXPECT_NE(division.edgeDefAt(3), division.edgeDefAt(1));

  QorGeNestedGridDivisionManual empty;
  // With no rows there is no selected edge to copy, which leads to the other way of adding.
  list->setDivision(&empty);
  ASSERT_TRUE(list->addGridline());
  ASSERT_EQ(empty.edgeDefCount(), 1);
  EXPECT_EQ(empty.edgeDefAt(0)->reference(), EdgeDef().reference()) << "a default edge";
  EXPECT_EQ(list->getRowCount(), 1);
}

struct BaseWordingCase {
  const char* name;
  bool alongCurve;
  unsigned text;
  int base;
};

class QorManualGridlineBaseTest : public QorManualGridlineListCtrlTest,
                                  public ::testing::WithParamInterface<BaseWordingCase> {};

TEST_P(QorManualGridlineBaseTest, EitherWordingOfAPlaceGivesItsBase)
{
  const BaseWordingCase& c = GetParam();
  // Set before fill, so the rows are built under the measuring of the case.
  ASSERT_EQ(division.setMeasuresAlongCurve(c.alongCurve), Kymo::eOk);
  fill({10});
  // Starting from the middle, which is 1, makes a resulting 0 or 2 the work of the choice.
  division.edgeDefAt(0)->setReference(EdgeDef::kMiddle);
  choose(0, qorEdifexText(c.text));
  EXPECT_EQ(division.edgeDefAt(0)->reference(), c.base);
}

// The numbers are text ids followed by the expected base: 0 start, 1 middle, 2 end. The end is
// recognised by 5837 and by 5846 whatever the division's measuring, and a text that is none of the
// wordings falls back to 0.
INSTANTIATE_TEST_SUITE_P(Cases, QorManualGridlineBaseTest,
                         ::testing::Values(BaseWordingCase{"EndAsChords", false, 5837, 2},
                                           BaseWordingCase{"EndAlongTheCurve", true, 5846, 2},
                                           BaseWordingCase{"EndAlongWhileChords", false, 5846, 2},
                                           BaseWordingCase{"StartAsChords", false, 5845, 0},
                                           BaseWordingCase{"StartAlongTheCurve", true, 5836, 0},
                                           BaseWordingCase{"Middle", false, 5840, 1},
                                           BaseWordingCase{"AnyOtherText", false, 3958, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorManualGridlineListCtrlTest, TheWordingsFollowTheDivisionsMeasuring)
{
  ASSERT_EQ(division.setMeasuresAlongCurve(false), Kymo::eOk);
  fill({10, 20, 30});
  division.edgeDefAt(1)->setReference(EdgeDef::kMiddle);
  division.edgeDefAt(2)->setReference(EdgeDef::kEnd);
  // The bases were changed on the edges directly, so the rows have to be read again.
  list->fillFromDivision();
  const auto base = [&](int row) {
    return list->cellText(row, QorManualGridlineListCtrl::kOffsetBase);
  };
  EXPECT_EQ(base(0), qorEdifexText(5845));
  EXPECT_EQ(base(2), qorEdifexText(5837));
  ASSERT_EQ(division.setMeasuresAlongCurve(true), Kymo::eOk);
  // Switching the measuring changes no base, only its wording: row 0 goes from 5845 to 5836 and
  // row 2 from 5837 to 5846, while row 1 keeps 5840.
  list->refreshOffsetBaseTexts();
  EXPECT_EQ(base(0), qorEdifexText(5836));
  EXPECT_EQ(base(1), qorEdifexText(5840)) << "one wording of the middle";
  EXPECT_EQ(base(2), qorEdifexText(5846));
}

TEST_F(QorManualGridlineListCtrlTest, ATypedOffsetGoesIntoTheEdgeAndARowWithoutOneRefuses)
{
  fill({10});
  CLgcData value;
  CListGroup* column = list->columnOfKey(QorManualGridlineListCtrl::kOffset);
  const auto& record = list->findRecordByKey(QorManualGridlineListCtrl::kOffset);
  list->setValueText(column, &value, "125");
  // The check both reads the typed text and stores it: 0 means the edge has taken the offset, 1
  // means refused. After "125" the edge is at 125, and the refused "wide" below must leave it
  // there.
  EXPECT_EQ(list->checkDistanceValue(column, 0, &value, record), 0);
  EXPECT_EQ(division.edgeDefAt(0)->offset(), 125.0);
  list->setValueText(column, &value, "wide");
  EXPECT_EQ(list->checkDistanceValue(column, 0, &value, record), 1) << "no distance";
  EXPECT_EQ(division.edgeDefAt(0)->offset(), 125.0);
  EXPECT_EQ(list->checkDistanceValue(column, 5, &value, record), 1) << "no edge there";
}

} // namespace
