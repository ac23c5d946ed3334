// QorUiFvElementListFollowsEditsTest.cpp - the element list kept in step
// with edits made in the parameter pane below it and elsewhere: an infill
// switched between a simple panel and a style changes its icon, a division
// given another kind stays the item's element, a new element copies the
// selected one, and a rename in one list
// leaves an item of the same name in the other edge list alone.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorUiFvDivisionParameterEditor.h"
#include "QorUiFvElementListFixture.h"
#include "QorUiFvInfillParameterEditor.h"
#include "QorUiGaCompImages.h"

namespace {

using Doc = QorUiDocGaCompBase;

class QorUiFvElementListEditsTest : public QorUiFvElementListPaneTest {};

TEST_F(QorUiFvElementListEditsTest, AnInfillTurnedIntoAStyleInfillAndBackChangesItsIcon)
{
  QorDictCurtainWallUnitStyle units(doc.database());
  ASSERT_TRUE(units.isValid());
  ASSERT_FALSE(units.getStandardRecordId().isNull());
  List* list = showKind(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  list->onNew();
  const int row = int(list->rows.size()) - 1;
  auto* infill = dynamic_cast<QorGeNestedGridInfillStyled*>(list->itemData(row));
  ASSERT_NE(infill, nullptr);
  ASSERT_EQ(infill->setStyleId(KyDbObjectId()), Kymo::eOk);
  pick(row);
  ASSERT_NE(dynamic_cast<QorUiFvInfillParameterEditor*>(pane(2)), nullptr);
  act({"select", std::to_string(QorUiFvInfillParameterEditor::kKindCombo), qorEdifexText(4535)});
  ASSERT_FALSE(infill->styleId().isNull()) << "a style infill now";
  EXPECT_EQ(image(row), doc.infillImage(infill));
  EXPECT_NE(image(row), int(QorUiGaCompImages::kInfill)) << "not the simple panel's icon";
  act({"select", std::to_string(QorUiFvInfillParameterEditor::kKindCombo), qorEdifexText(4534)});
  ASSERT_TRUE(infill->styleId().isNull());
  EXPECT_EQ(image(row), int(QorUiGaCompImages::kInfill));
}

TEST_F(QorUiFvElementListEditsTest, ADivisionGivenAnotherKindStaysTheItemsElement)
{
  List* list = showKind(kQorGaCompDivision);
  ASSERT_NE(list, nullptr);
  list->onNew();
  const int row = int(list->rows.size()) - 1;
  const std::string name = label(row);
  pick(row);
  ASSERT_NE(dynamic_cast<QorUiFvDivisionParameterEditor*>(pane(2)), nullptr);
  act({"select", std::to_string(QorUiFvDivisionParameterEditor::kKindCombo), qorEdifexText(3836)});
  auto* divideBy = dynamic_cast<QorGeNestedGridDivisionDivideBy*>(doc.currentDivision());
  ASSERT_NE(divideBy, nullptr);
  ASSERT_EQ(list->itemData(row), divideBy) << "the item holds the division of the new kind";
  EXPECT_EQ(image(row), Doc::divisionImage(divideBy));
  EXPECT_EQ(label(row), name);
  // Picked again, the item makes the new division current, not the replaced one.
  pick(0);
  pick(row);
  EXPECT_EQ(doc.currentDivision(), divideBy);
}

TEST_F(QorUiFvElementListEditsTest, ANewElementStartsAsACopyOfTheSelectedOneUnderItsOwnName)
{
  List* list = showKind(kQorGaCompBoundaryEdge);
  ASSERT_NE(list, nullptr);
  list->onNew();
  const int row = int(list->rows.size()) - 1;
  auto* picked = dynamic_cast<QorGeNestedGridEdgeDef*>(list->itemData(row));
  ASSERT_NE(picked, nullptr);
  ASSERT_EQ(picked->setDepth(333), Kymo::eOk);
  ASSERT_EQ(picked->setOffsetY(-21), Kymo::eOk);
  pick(row);
  act({"key", "Insert"});
  ASSERT_EQ(int(list->rows.size()), row + 2);
  auto* made = dynamic_cast<QorGeNestedGridEdgeDef*>(list->itemData(row + 1));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->depth(), 333.0);
  EXPECT_EQ(made->offsetY(), -21.0);
  EXPECT_NE(made->name(), picked->name());
}

/// Which edge list is shown, and which list the edge renamed elsewhere is in.
struct OtherListRenameCase {
  const char* name;
  int shownKind;
  int renamedKind;
};

class QorUiFvElementListOtherRenameTest
    : public QorUiFvElementListEditsTest,
      public ::testing::WithParamInterface<OtherListRenameCase> {};

TEST_P(QorUiFvElementListOtherRenameTest, AnEdgeOfTheOtherListRenamedLeavesTheSameNamedItemAlone)
{
  const OtherListRenameCase& c = GetParam();
  auto* shown = dynamic_cast<QorGeNestedGridEdgeDef*>(doc.newComponentOfKind(c.shownKind, nullptr));
  auto* other =
      dynamic_cast<QorGeNestedGridEdgeDef*>(doc.newComponentOfKind(c.renamedKind, nullptr));
  ASSERT_TRUE(shown && other);
  // Names are unique within one edge list only.
  ASSERT_EQ(doc.renameEdge(&sender, shown, "Cap"), Kymo::eOk);
  ASSERT_EQ(doc.renameEdge(&sender, other, "Cap"), Kymo::eOk);
  List* list = showKind(c.shownKind);
  ASSERT_NE(list, nullptr);
  const int row = int(std::find(list->rows.begin(), list->rows.end(), shown) - list->rows.begin());
  ASSERT_LT(row, int(list->rows.size()));
  ASSERT_EQ(label(row), "Cap");
  ASSERT_EQ(doc.renameEdge(&sender, other, "Sill"), Kymo::eOk);
  EXPECT_EQ(label(row), "Cap") << "the item's own edge keeps its name";
  EXPECT_EQ(shown->name(), "Cap");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, QorUiFvElementListOtherRenameTest,
    ::testing::Values(OtherListRenameCase{"BoundaryListInternalRenamed", kQorGaCompBoundaryEdge,
                                          kQorGaCompInternalEdge},
                      OtherListRenameCase{"InternalListBoundaryRenamed", kQorGaCompInternalEdge,
                                          kQorGaCompBoundaryEdge}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
