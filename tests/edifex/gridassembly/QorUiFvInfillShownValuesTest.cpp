// QorUiFvInfillShownValuesTest.cpp - what the infill pane shows of each
// infill the user picks: its alignment at the combo's position, each option
// flag in its own check, its offset and a panel's own thickness, its style
// alone bold in the tree, and a value typed but not yet committed taken when
// the pane saves.
#include <gtest/gtest.h>

#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorUiFvInfillParameterEditor.h"
#include "QorUiFvPaneFixture.h"

namespace {

using InfillEditor = QorUiFvInfillParameterEditor;
using Doc = QorUiDocGaCompBase;
using Infill = QorGeNestedGridInfillStyled;

// Checks the direction from infill to pane: values are set on the infill first, then show() must
// bring them into the controls. Several tests show one infill after another in the same pane, so
// that a control left as it was for the first would be noticed. The last tests go the other way
// and make the pane save text that was only typed.
class QorUiFvInfillShownTest : public QorUiFvPaneTest {
protected:
  InfillEditor* show(QorGeNestedGridInfillDef* infill)
  {
    EXPECT_EQ(doc.showComponent(&sender, Doc::kViewInfill, infill), 0);
    return dynamic_cast<InfillEditor*>(pane(2));
  }
  /// A new infill of the style (null: a simple panel).
  Infill* infill(KyDbObjectId style = {})
  {
    Infill templ;
    EXPECT_EQ(templ.setStyleId(style), Kymo::eOk);
    return dynamic_cast<Infill*>(doc.newInfill(&templ));
  }
  // Looked up on each call and not kept in a member, so tests of simple panels do not need the
  // dictionary.
  KyDbObjectId unitStyle()
  {
    QorDictCurtainWallUnitStyle units(doc.database());
    EXPECT_TRUE(units.isValid());
    return units.getStandardRecordId();
  }
  // The expected text is made by a distance box of its own, so the tests compare like with like
  // whatever units and precision are in force. kAny lets negative offsets through.
  std::string shownDistance(double value) const
  {
    QorEditBoxDist box("", QorEditBoxDist::kAny);
    box.setValue(value, false);
    return box.valueText();
  }
};

/// An alignment of the infill and the combo position it shows at.
struct AlignmentShownCase {
  const char* name;
  int alignment;
  int position;
};

class QorUiFvInfillAlignmentShownTest : public QorUiFvInfillShownTest,
                                        public ::testing::WithParamInterface<AlignmentShownCase> {};

TEST_P(QorUiFvInfillAlignmentShownTest, TheComboShowsTheInfillsAlignment)
{
  const AlignmentShownCase& c = GetParam();
  Infill* other = infill();
  Infill* shown = infill();
  ASSERT_TRUE(other && shown);
  // Another alignment shown first, so that the combo has to move.
  ASSERT_EQ(other->setKind(c.alignment == 0 ? 2 : 0), Kymo::eOk);
  // The two infills always differ in alignment: against 0 the other one has 2, and against 1 or 2
  // it has 0.
  ASSERT_EQ(shown->setKind(c.alignment), Kymo::eOk);
  ASSERT_NE(show(other), nullptr);
  ASSERT_NE(show(shown), nullptr);
  EXPECT_EQ(::SendMessage(item(InfillEditor::kAlignmentCombo), CB_GETCURSEL, 0, 0), c.position);
}

INSTANTIATE_TEST_SUITE_P(Alignments, QorUiFvInfillAlignmentShownTest,
                         ::testing::Values(AlignmentShownCase{"OneAtTheFirst", 1, 0},
                                           AlignmentShownCase{"ZeroAtTheSecond", 0, 1},
                                           AlignmentShownCase{"TwoAtTheThird", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The option flags of a style infill and the checks that show them.
struct OptionsShownCase {
  const char* name;
  bool first;
  bool second;
};

class QorUiFvInfillOptionsShownTest : public QorUiFvInfillShownTest,
                                      public ::testing::WithParamInterface<OptionsShownCase> {};

TEST_P(QorUiFvInfillOptionsShownTest, EachCheckShowsItsOwnFlag)
{
  const OptionsShownCase& c = GetParam();
  Infill* styled = infill(unitStyle());
  ASSERT_NE(styled, nullptr);
  // The third flag is the opposite of the first, so a check tied to it by mistake is found: the
  // first check would be wrong in each case, and the second in the case Both, where the flags are
  // true, true and false.
  styled->setOptions(c.first, c.second, !c.first);
  ASSERT_NE(show(styled), nullptr);
  EXPECT_EQ(checked(InfillEditor::kFirstOptionCheck), c.first);
  EXPECT_EQ(checked(InfillEditor::kSecondOptionCheck), c.second);
}

INSTANTIATE_TEST_SUITE_P(Options, QorUiFvInfillOptionsShownTest,
                         ::testing::Values(OptionsShownCase{"FirstOnly", true, false},
                                           OptionsShownCase{"SecondOnly", false, true},
                                           OptionsShownCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvInfillShownTest, EachPanelPickedShowsItsOwnThicknessAndOffset)
{
  Infill* thin = infill();
  Infill* thick = infill();
  ASSERT_TRUE(thin && thick);
  // All four numbers differ, so a thickness shown in the offset box, or a value kept from the
  // other panel, cannot pass for the right one.
  ASSERT_EQ(thin->setPanelThickness(12), Kymo::eOk);
  ASSERT_EQ(thin->setOffset(-4), Kymo::eOk);
  ASSERT_EQ(thick->setPanelThickness(48), Kymo::eOk);
  ASSERT_EQ(thick->setOffset(9), Kymo::eOk);
  ASSERT_NE(show(thin), nullptr);
  EXPECT_EQ(text(InfillEditor::kThicknessBox), shownDistance(12));
  EXPECT_EQ(text(InfillEditor::kOffsetBox), shownDistance(-4));
  // The second panel goes into the pane while it still holds the values of the first, which must
  // all be replaced.
  ASSERT_NE(show(thick), nullptr);
  EXPECT_EQ(text(InfillEditor::kThicknessBox), shownDistance(48));
  EXPECT_EQ(text(InfillEditor::kOffsetBox), shownDistance(9));
}

TEST_F(QorUiFvInfillShownTest, OnlyTheTreeItemOfTheInfillsStyleIsBold)
{
  QorDictCurtainWallUnitStyle units(doc.database());
  ASSERT_TRUE(units.isValid());
  KyDbObjectId narrow;
  auto style = std::make_unique<QorDbCurtainWallUnitStyle>();
  style->setDatabaseDefaults(doc.database());
  // The second style is added before the pane is shown, so the tree has a node for it that must
  // stay plain.
  ASSERT_EQ(units.setAt("Narrow Unit", std::move(style), &narrow), Kymo::eOk);
  const KyDbObjectId standard = unitStyle();
  Infill* styled = infill(standard);
  ASSERT_NE(styled, nullptr);
  ASSERT_NE(show(styled), nullptr);
  auto* tree = dynamic_cast<QorUiTreeCtrlObject*>(CWnd::FromHandle(item(InfillEditor::kStyleTree)));
  ASSERT_NE(tree, nullptr);
  // Answers false for a style without a node as well as for one that is not bold; that Narrow Unit
  // does have a node is proved further down, when it is chosen and turns bold.
  const auto bold = [&](KyDbObjectId id) {
    HTREEITEM node = tree->findObjectNode(id);
    return node && (tree->GetItemState(node, TVIS_BOLD) & TVIS_BOLD) != 0;
  };
  EXPECT_TRUE(bold(standard));
  EXPECT_FALSE(bold(narrow));
  act({"select", std::to_string(InfillEditor::kStyleTree), "Narrow Unit"});
  // The bold mark is worth checking only once the infill has really taken the style.
  ASSERT_EQ(styled->styleId(), narrow);
  EXPECT_TRUE(bold(narrow));
  EXPECT_FALSE(bold(standard)) << "the style it had is no longer bold";
}

/// A value typed and left without Enter, and where the infill keeps it.
struct UncommittedCase {
  const char* name;
  int box;
  const char* typed;
  double expected;
};

class QorUiFvInfillUncommittedTest : public QorUiFvInfillShownTest,
                                     public ::testing::WithParamInterface<UncommittedCase> {};

TEST_P(QorUiFvInfillUncommittedTest, IsTakenWhenThePaneSaves)
{
  const UncommittedCase& c = GetParam();
  Infill* panel = infill();
  ASSERT_NE(panel, nullptr);
  InfillEditor* editor = show(panel);
  ASSERT_NE(editor, nullptr);
  // The text is put in without Enter or Tab, so nothing has committed it when the save begins.
  act({"set", std::to_string(c.box), c.typed});
  // UpdateData(TRUE) is the saving direction of the dialog data exchange, from controls to data,
  // and gives a nonzero result when it succeeds; the typed value must reach the infill on this
  // path too.
  EXPECT_TRUE(editor->UpdateData(TRUE));
  // Each case reads back only the property its box stands for.
  const double kept = c.box == InfillEditor::kOffsetBox ? panel->offset() : panel->panelThickness();
  EXPECT_EQ(kept, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QorUiFvInfillUncommittedTest,
    ::testing::Values(UncommittedCase{"Offset", InfillEditor::kOffsetBox, "-15", -15},
                      UncommittedCase{"Thickness", InfillEditor::kThicknessBox, "33", 33}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
