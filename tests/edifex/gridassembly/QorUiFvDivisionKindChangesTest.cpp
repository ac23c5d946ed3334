// QorUiFvDivisionKindChangesTest.cpp - a division's kind changed in the
// division pane, as the user changes it: a kind left and chosen again
// brings back the values it had, and a division turned into gridlines stays
// the element of its item in the element list above.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "EdifexApp.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiFvDivisionParameterEditor.h"
#include "QorUiFvElementListFixture.h"

namespace {

using DivisionEditor = QorUiFvDivisionParameterEditor;
using DivideBy = QorGeNestedGridDivisionDivideBy;
using Repeat = QorGeNestedGridDivisionRepeat;

/// The element list of divisions above, the division pane below.
class QorUiFvDivisionKindChangesTest : public QorUiFvElementListPaneTest {
protected:
  List* showDivisions() { return showKind(kQorGaCompDivision); }
  // The kind is picked by its text, looked up by id, so the order of the combo's entries does not
  // matter here.
  void chooseKind(unsigned text)
  {
    act({"select", std::to_string(DivisionEditor::kKindCombo), qorEdifexText(text)});
  }
};

/// A kind's own value set, the kind left for another and chosen again.
struct KindReturnCase {
  const char* name;
  unsigned ownKindText;
  unsigned otherKindText;
  // Gives false both for a division of another type and for a refused value, so the single
  // ASSERT_TRUE in the test covers the two failures.
  std::function<bool(QorGeNestedGridDivision&)> setOwnValue;
  // A null division gives false as well, because dynamic_cast passes null through.
  std::function<bool(const QorGeNestedGridDivision*)> hasOwnValue;
  const char* cellBoxShows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindReturnCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const KindReturnCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorUiFvDivisionKindReturnTest : public QorUiFvDivisionKindChangesTest,
                                      public ::testing::WithParamInterface<KindReturnCase> {};

TEST_P(QorUiFvDivisionKindReturnTest, AKindChosenAgainBringsBackItsValues)
{
  const KindReturnCase& c = GetParam();
  List* list = showDivisions();
  ASSERT_NE(list, nullptr);
  list->onNew();
  // The new division is expected in the last row; picking it makes it the document's current
  // division and brings up its pane below.
  pick(int(list->rows.size()) - 1);
  auto* editor = dynamic_cast<DivisionEditor*>(pane(2));
  ASSERT_NE(editor, nullptr);
  chooseKind(c.ownKindText);
  // The current division is asked for again after each choice of kind, since a change of kind puts
  // another object in its place and a kept pointer would go stale.
  ASSERT_TRUE(c.setOwnValue(*doc.currentDivision()));
  chooseKind(c.otherKindText);
  // Without this step the last checks could pass although the kind had never changed. In the count
  // case the division is now a repeat, the cast to DivideBy gives null, and the answer is false.
  ASSERT_FALSE(c.hasOwnValue(doc.currentDivision())) << "the other kind has no such value";
  chooseKind(c.ownKindText);
  EXPECT_TRUE(c.hasOwnValue(doc.currentDivision())) << "the kind's last values came back";
  // The box is checked as well as the division: a count of 7 reads "7", while a cell size of 875
  // reads "875.0000".
  EXPECT_EQ(text(DivisionEditor::kCellBox), c.cellBoxShows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiFvDivisionKindReturnTest,
    ::testing::Values(KindReturnCase{"ADivideByCount", 3836, 3839,
                                     [](QorGeNestedGridDivision& d) {
                                       auto* divideBy = dynamic_cast<DivideBy*>(&d);
                                       return divideBy && divideBy->setCellCount(7) == Kymo::eOk;
                                     },
                                     [](const QorGeNestedGridDivision* d) {
                                       const auto* divideBy = dynamic_cast<const DivideBy*>(d);
                                       return divideBy && divideBy->cellCount() == 7;
                                     },
                                     "7"},
                      KindReturnCase{"ARepeatCellSize", 3839, 3836,
                                     [](QorGeNestedGridDivision& d) {
                                       auto* repeat = dynamic_cast<Repeat*>(&d);
                                       return repeat && repeat->setFixedCellSize(875) == Kymo::eOk;
                                     },
                                     [](const QorGeNestedGridDivision* d) {
                                       const auto* repeat = dynamic_cast<const Repeat*>(d);
                                       return repeat && repeat->fixedCellSize() == 875.0;
                                     },
                                     "875.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvDivisionKindChangesTest, ADivisionTurnedIntoGridlinesStaysTheItemsElement)
{
  List* list = showDivisions();
  ASSERT_NE(list, nullptr);
  list->onNew();
  // The row number is kept rather than the division, because the conversion replaces the object
  // and the item must stay where it is.
  const int row = int(list->rows.size()) - 1;
  pick(row);
  chooseKind(3836);
  auto* divideBy = dynamic_cast<DivideBy*>(doc.currentDivision());
  ASSERT_NE(divideBy, nullptr);
  ASSERT_EQ(divideBy->setCellCount(2), Kymo::eOk);
  // The dialog opens inside the click on the convert button, so its answers have to be laid down
  // beforehand.
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate).set(2101, "100").click(IDOK);
  click(DivisionEditor::kConvertButton);
  auto* manual = dynamic_cast<QorGeNestedGridDivisionManual*>(doc.currentDivision());
  ASSERT_NE(manual, nullptr);
  // The item holds a plain pointer to its division. This is an ASSERT because picking the row
  // further down goes through that pointer.
  ASSERT_EQ(list->itemData(row), manual) << "the item holds the gridlines' division";
  EXPECT_EQ(image(row), QorUiDocGaCompBase::divisionImage(manual));
  // Picked again, the item shows the gridlines, never the division that went.
  pick(0);
  // Leaving the row and coming back makes the pane load from the item's pointer again, so a list
  // still holding the replaced division would show up here.
  pick(row);
  EXPECT_EQ(doc.currentDivision(), manual);
  auto* editor = dynamic_cast<DivisionEditor*>(pane(2));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->shownKind(), 3);
}

} // namespace
