// QorUiFvInfillParameterEditorTest.cpp - the infill pane as the user drives
// it: the page of a simple panel or of a style infill, the kind switched
// back and forth keeping the style, styles chosen in the tree (another
// category heard by the other views), values refused by the box or by the
// infill, the alignment mapping, the options, and renames made elsewhere.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorEdifexStyles.h"
#include "QorUiFvInfillParameterEditor.h"
#include "QorUiFvPaneFixture.h"

namespace {

using InfillEditor = QorUiFvInfillParameterEditor;
using Doc = QorUiDocGaCompBase;

// Shows infills made in the document in the pane, works its controls as a user would, and compares
// the infill, the controls and the hints that were heard. SetUp must put the styles in the drawing
// before a test calls show(), since the tree offers what is there when the pane is made. infill()
// makes the object to edit, show() brings it into the pane, and forget() separates the hints of
// one action from earlier ones.
class QorUiFvInfillEditorTest : public QorUiFvPaneTest {
protected:
  void SetUp() override
  {
    QorUiFvPaneTest::SetUp();
    // The styles the pane's tree offers, there before the pane is made.
    QorDictCurtainWallLayoutStyle walls(doc.database());
    // A failed assertion in SetUp ends it early, and the framework then skips the test body, so no
    // test runs with style ids left null.
    ASSERT_TRUE(walls.isValid());
    wallStyle = walls.getStandardRecordId();
    QorDictCurtainWallUnitStyle units(doc.database());
    ASSERT_TRUE(units.isValid());
    unitStyle = units.getStandardRecordId();
    // A second style in the unit dictionary makes it possible to change the style within one
    // category; the dictionary takes over the object and hands back its id.
    auto narrow = std::make_unique<QorDbCurtainWallUnitStyle>();
    narrow->setDatabaseDefaults(doc.database());
    ASSERT_EQ(units.setAt("Narrow Unit", std::move(narrow), &narrowUnitStyle), Kymo::eOk);
  }
  // Gives null when the pane is not an infill editor, so callers check the result before they use
  // it.
  InfillEditor* show(QorGeNestedGridInfillDef* infill)
  {
    EXPECT_EQ(doc.showComponent(&sender, Doc::kViewInfill, infill), 0);
    return dynamic_cast<InfillEditor*>(pane(2));
  }
  /// A new infill of the library's kind, of the style (null: a simple panel).
  QorGeNestedGridInfillStyled* infill(KyDbObjectId style = {})
  {
    // The template only carries the style into newInfill; the tests go on with the infill the
    // document returns.
    QorGeNestedGridInfillStyled templ;
    EXPECT_EQ(templ.setStyleId(style), Kymo::eOk);
    return dynamic_cast<QorGeNestedGridInfillStyled*>(doc.newInfill(&templ));
  }
  // CB_GETCURSEL answers -1 when nothing is selected, which matches neither kind, 0 for a simple
  // panel or 1 for a style infill.
  int kindShown() const
  {
    return int(::SendMessage(item(InfillEditor::kKindCombo), CB_GETCURSEL, 0, 0));
  }
  // With no selected node the answer is a null id, so comparing it with a real style fails instead
  // of reading a node that is not there.
  KyDbObjectId treeSelection() const
  {
    auto* tree =
        static_cast<QorUiTreeCtrlObject*>(CWnd::FromHandle(item(InfillEditor::kStyleTree)));
    auto* editorTree = dynamic_cast<QorUiTreeCtrlObject*>(tree);
    HTREEITEM selected = editorTree ? editorTree->GetSelectedItem() : nullptr;
    return selected ? editorTree->objectIdOfNode(selected) : KyDbObjectId();
  }
  KyDbObjectId wallStyle;
  KyDbObjectId unitStyle;
  // Belongs to the same category as unitStyle, while wallStyle is from another; the tests on
  // broadcasting depend on that difference.
  KyDbObjectId narrowUnitStyle;
};

/// The page each kind of infill shows.
struct InfillPageCase {
  // Ties together what must change as one: the position in the kind combo, the caption's text
  // number and which controls are in view.
  const char* name;
  bool withStyle;
  int kindItem;
  unsigned caption;
};

class QorUiFvInfillPageTest : public QorUiFvInfillEditorTest,
                              public ::testing::WithParamInterface<InfillPageCase> {};

TEST_P(QorUiFvInfillPageTest, ShowsThePageOfTheInfillsKind)
{
  const InfillPageCase& c = GetParam();
  QorGeNestedGridInfillStyled* shown = infill(c.withStyle ? unitStyle : KyDbObjectId());
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(show(shown), nullptr);
  EXPECT_EQ(kindShown(), c.kindItem);
  EXPECT_EQ(text(InfillEditor::kCaption), qorEdifexText(c.caption));
  // The thickness belongs to simple panels only, so its box is in view exactly when the style tree
  // and the option checks are not.
  EXPECT_EQ(visible(InfillEditor::kThicknessBox), !c.withStyle);
  // Visible and enabled are checked apart, because a hidden control that stays enabled could still
  // be reached by a keyboard shortcut.
  for (const int id : {int(InfillEditor::kStyleTree), int(InfillEditor::kFirstOptionCheck),
                       int(InfillEditor::kSecondOptionCheck)}) {
    EXPECT_EQ(visible(id), c.withStyle) << id;
    EXPECT_EQ(enabled(id), c.withStyle) << id;
  }
  if (c.withStyle)
    EXPECT_EQ(treeSelection(), unitStyle);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiFvInfillPageTest,
                         ::testing::Values(InfillPageCase{"SimplePanel", false, 0, 6655},
                                           InfillPageCase{"StyleInfill", true, 1, 6654}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvInfillEditorTest, SwitchingToASimplePanelAndBackRestoresTheStyle)
{
  // The style is not the standard one, so a pane that merely fell back to the standard style on
  // the way back would fail here.
  QorGeNestedGridInfillStyled* styled = infill(narrowUnitStyle);
  ASSERT_NE(styled, nullptr);
  InfillEditor* editor = show(styled);
  ASSERT_NE(editor, nullptr);
  forget();
  // Choosing the simple panel empties the infill's style id, so the style to return to has to be
  // remembered outside the infill.
  act({"select", std::to_string(InfillEditor::kKindCombo), qorEdifexText(4534)});
  EXPECT_TRUE(styled->styleId().isNull()) << "a simple panel";
  EXPECT_TRUE(visible(InfillEditor::kThicknessBox));
  EXPECT_TRUE(heard(Doc::kHintInfillStyle));
  // The hints are cleared again; otherwise the one from the first switch would satisfy the check
  // after the second.
  forget();
  act({"select", std::to_string(InfillEditor::kKindCombo), qorEdifexText(4535)});
  EXPECT_EQ(styled->styleId(), narrowUnitStyle) << "the style it had";
  EXPECT_TRUE(heard(Doc::kHintInfillStyle));
  EXPECT_EQ(treeSelection(), narrowUnitStyle);
}

/// A style chosen in the tree and whether the other views hear of it.
struct InfillStyleCase {
  const char* name;
  const char* chosen;
  // True only when the chosen style is of another category than the one the infill had.
  bool heard;
};

class QorUiFvInfillStyleTest : public QorUiFvInfillEditorTest,
                               public ::testing::WithParamInterface<InfillStyleCase> {};

TEST_P(QorUiFvInfillStyleTest, AStyleChosenInTheTreeGoesIntoTheInfill)
{
  const InfillStyleCase& c = GetParam();
  // Each case starts from the standard unit style. Narrow Unit is in the same dictionary and stays
  // quiet; Standard is expected to give the wall layout style, which changes the category and is
  // broadcast.
  QorGeNestedGridInfillStyled* styled = infill(unitStyle);
  ASSERT_NE(styled, nullptr);
  ASSERT_NE(show(styled), nullptr);
  forget();
  act({"select", std::to_string(InfillEditor::kStyleTree), c.chosen});
  EXPECT_EQ(styled->styleId(),
            std::string(c.chosen) == "Narrow Unit" ? narrowUnitStyle : wallStyle);
  EXPECT_EQ(heard(Doc::kHintInfillStyle), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, QorUiFvInfillStyleTest,
    ::testing::Values(InfillStyleCase{"SameCategoryIsNotBroadcast", "Narrow Unit", false},
                      InfillStyleCase{"AnotherCategoryIsBroadcast", "Standard", true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A value typed into a box, and what the infill keeps.
struct InfillValueCase {
  // Names the box, the text typed and the number the infill must hold afterwards; for a refused
  // text that is the value set before typing.
  const char* name;
  int box;
  const char* typed;
  bool refused;
  double expected;
  /// Refused by the infill rather than by the box: the box shows the stored value.
  bool byInfill = false;
};

class QorUiFvInfillValueTest : public QorUiFvInfillEditorTest,
                               public ::testing::WithParamInterface<InfillValueCase> {};

TEST_P(QorUiFvInfillValueTest, ReachesTheInfillOrIsRefusedAndShownAgain)
{
  const InfillValueCase& c = GetParam();
  QorGeNestedGridInfillStyled* panel = infill();
  ASSERT_NE(panel, nullptr);
  // Thickness 25 and offset 10 are known starting values, so a refusal can be told from a value
  // that was taken.
  ASSERT_EQ(panel->setPanelThickness(25), Kymo::eOk);
  ASSERT_EQ(panel->setOffset(10), Kymo::eOk);
  ASSERT_NE(show(panel), nullptr);
  // The text is kept as the box itself formats it, so the later comparison does not depend on how
  // distances are written.
  const std::string before = text(c.box);
  // The refusal is reported in a message that waits for an answer, so the answer must be queued
  // before the typing sets it off.
  if (c.refused)
    KyWinDriver::instance().queue({"answer", "ok"});
  type(c.box, c.typed);
  const double kept = c.box == InfillEditor::kOffsetBox ? panel->offset() : panel->panelThickness();
  EXPECT_EQ(kept, c.expected);
  if (c.byInfill)
    EXPECT_EQ(text(c.box), before) << "the box shows the stored value again";
}

// An offset may be negative, so -20 is kept. A thickness of -5 is stopped by the box, while 0 gets
// past it and is turned down by the infill; both leave 25.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QorUiFvInfillValueTest,
    ::testing::Values(InfillValueCase{"NegativeOffset", InfillEditor::kOffsetBox, "-20", false,
                                      -20},
                      InfillValueCase{"Thickness", InfillEditor::kThicknessBox, "40", false, 40},
                      InfillValueCase{"NegativeThicknessRefusedByTheBox",
                                      InfillEditor::kThicknessBox, "-5", true, 25},
                      InfillValueCase{"ZeroThicknessRefusedByTheInfill",
                                      InfillEditor::kThicknessBox, "0", true, 25, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// The alignment of the infill and the position of the combo that shows it.
struct AlignmentCase {
  const char* name;
  int alignment;
  int position;
};

class QorUiFvInfillAlignmentTest : public QorUiFvInfillEditorTest,
                                   public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(QorUiFvInfillAlignmentTest, ShowsAndSetsTheAlignment)
{
  const AlignmentCase& c = GetParam();
  // The mapping is checked in both directions, since showing uses one function and choosing uses
  // the other. Alignments 0 and 1 trade places in the combo: 1 stands first, 0 second, and 2 keeps
  // position 2.
  EXPECT_EQ(InfillEditor::alignmentPosition(c.alignment), c.position);
  EXPECT_EQ(InfillEditor::positionAlignment(c.position), c.alignment);
  QorGeNestedGridInfillStyled* panel = infill();
  ASSERT_NE(panel, nullptr);
  // The panel starts with another alignment, 2 for the case of 0 and 0 for the others, so that the
  // choice in the combo has something to change.
  ASSERT_EQ(panel->setKind(c.alignment == 0 ? 2 : 0), Kymo::eOk);
  ASSERT_NE(show(panel), nullptr);
  act({"select", std::to_string(InfillEditor::kAlignmentCombo), "#" + std::to_string(c.position)});
  EXPECT_EQ(panel->kind(), c.alignment);
}

INSTANTIATE_TEST_SUITE_P(Alignments, QorUiFvInfillAlignmentTest,
                         ::testing::Values(AlignmentCase{"OneShowsFirst", 1, 0},
                                           AlignmentCase{"ZeroShowsSecond", 0, 1},
                                           AlignmentCase{"TwoShowsThird", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvInfillEditorTest, PositionsPastTheThreeAlignmentsSetZero)
{
  // Only positions 0 to 2 belong to an alignment; a position beyond them gives 0 and not a number
  // the infill does not know.
  for (const int position : {3, 4, 5})
    EXPECT_EQ(InfillEditor::positionAlignment(position), 0) << position;
}

TEST_F(QorUiFvInfillEditorTest, AnOptionCheckSetsItsFlagAndKeepsTheThird)
{
  QorGeNestedGridInfillStyled* styled = infill(unitStyle);
  ASSERT_NE(styled, nullptr);
  // The third flag has no part in the clicks below. It is set here so that a pane writing back
  // only its two checks would be caught clearing it.
  styled->setOptions(false, false, true);
  ASSERT_NE(show(styled), nullptr);
  click(InfillEditor::kSecondOptionCheck);
  // Each variable starts as the opposite of what is expected, so a getOptions that wrote nothing
  // would fail all three checks.
  bool first = true, second = false, third = false;
  styled->getOptions(first, second, third);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(third);
  // The second click must add the first flag to the second one, not replace it.
  click(InfillEditor::kFirstOptionCheck);
  styled->getOptions(first, second, third);
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

TEST_F(QorUiFvInfillEditorTest, ATakenNameIsRefusedAndARenameElsewhereShowsInTheBox)
{
  QorGeNestedGridInfillStyled* first = infill();
  QorGeNestedGridInfillStyled* second = infill();
  ASSERT_TRUE(first && second);
  const std::string firstName = first->name();
  ASSERT_NE(show(first), nullptr);
  forget();
  // The name already belongs to the other infill, so the box must refuse it: the infill keeps its
  // name and no rename hint goes out.
  typeRefused(InfillEditor::kNameBox, second->name());
  EXPECT_EQ(first->name(), firstName);
  EXPECT_FALSE(heard(Doc::kHintInfillRenamed));
  // This rename comes from outside the pane, so the box has to replace the refused text with the
  // new name by itself.
  ASSERT_EQ(doc.renameInfill(&sender, first, "Spandrel"), Kymo::eOk);
  EXPECT_EQ(text(InfillEditor::kNameBox), "Spandrel");
  act({"set", std::to_string(InfillEditor::kNameBox), "Vision Panel"});
  // Leaving the box is what commits the typed name; setting the text alone does not.
  act({"key", "Tab"});
  EXPECT_EQ(CString(first->name().c_str()).CompareNoCase("Vision Panel"), 0);
  EXPECT_TRUE(heard(Doc::kHintInfillRenamed));
}

TEST_F(QorUiFvInfillEditorTest, AnInfillRemovedElsewhereIsForgotten)
{
  QorGeNestedGridInfillStyled* shown = infill();
  ASSERT_NE(shown, nullptr);
  InfillEditor* editor = show(shown);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(doc.deleteComponent(&sender, shown, kQorGaCompInfill));
  // The infill is gone from the document by now, so the editor must have let go of its pointer.
  // The test also only compares and no longer reads through `shown`.
  EXPECT_EQ(editor->shownInfill(), nullptr);
}

} // namespace
