// QorUiFvEdgeParameterEditorTest.cpp - the edge pane as the user drives it:
// values typed into its boxes reach the edge (negative sizes refused,
// negative offsets taken), the profile switched on and off with its
// controls, the sizing and mirror flags, names checked in the edge's own
// scope, and the pane following renames and removals made elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "QorUiFvEdgePaneFixture.h"

namespace {

TEST_F(QorUiFvEdgeEditorTest, TheProfileCheckSwitchesTheProfileAndItsControlsOnAndOff)
{
  // Fetched before the pane is shown, so that the drawing has a definition to offer; the test that
  // leaves this call out finds the check disabled.
  const KyDbObjectId standard = QorDictProfileDef::standardProfileDefId(doc.database());
  ASSERT_FALSE(standard.isNull());
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(show(edge), nullptr);
  EXPECT_FALSE(checked(EdgeEditor::kUseProfileCheck));
  EXPECT_TRUE(enabled(EdgeEditor::kUseProfileCheck)) << "the drawing has a profile to offer";
  for (const int id : kProfileControls)
    EXPECT_FALSE(enabled(id)) << id;
  // Nothing was chosen in the combo, so switching the profile on takes the entry the combo already
  // stands on.
  click(EdgeEditor::kUseProfileCheck);
  EXPECT_EQ(edge->profileDefId(), standard) << "the combo's first profile";
  for (const int id : kProfileControls)
    EXPECT_TRUE(enabled(id)) << id;
  const int selected = comboSelection();
  // The second click sets the edge's profile id back to null. The controls are disabled again, but
  // the combo is not reset, so its selection is compared with the one read while the profile was
  // on.
  click(EdgeEditor::kUseProfileCheck);
  EXPECT_TRUE(edge->profileDefId().isNull());
  for (const int id : kProfileControls)
    EXPECT_FALSE(enabled(id)) << id;
  EXPECT_EQ(comboSelection(), selected) << "the combo keeps its selection";
}

TEST_F(QorUiFvEdgeEditorTest, AnotherProfileChosenInTheComboGoesIntoTheEdge)
{
  const KyDbObjectId standard = QorDictProfileDef::standardProfileDefId(doc.database());
  // Added before the pane is shown, so that the combo can list it beside the standard profile.
  const KyDbObjectId square = addProfile("Square Tube");
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  // The edge starts with the other profile, so that only the choice in the combo can account for
  // the new id.
  ASSERT_EQ(edge->setProfileDefId(standard), Kymo::eOk);
  ASSERT_NE(show(edge), nullptr);
  EXPECT_TRUE(checked(EdgeEditor::kUseProfileCheck));
  act({"select", std::to_string(EdgeEditor::kProfileCombo), "Square Tube"});
  EXPECT_EQ(edge->profileDefId(), square);
}

// Neither a standard nor an added definition is asked for here, so there is nothing to offer and
// the edge cannot be given a profile from the pane.
TEST_F(QorUiFvEdgeEditorTest, WithoutProfileDefinitionsTheProfileCheckIsDisabled)
{
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(show(edge), nullptr);
  EXPECT_FALSE(enabled(EdgeEditor::kUseProfileCheck));
  EXPECT_FALSE(enabled(EdgeEditor::kProfileCombo));
}

/// A value typed into a box and where the edge keeps it.
struct EdgeValueCase {
  const char* name;
  int box;
  const char* typed;
  // Holds a pointer to one of the edge's getters, called on the edge before and after the typing.
  std::function<double(const Edge&)> field;
  // Not read for a refused case, which is compared with the value from before the typing.
  double expected;
  bool refused;
};

class QorUiFvEdgeValueTest : public QorUiFvEdgeEditorTest,
                             public ::testing::WithParamInterface<EdgeValueCase> {};

TEST_P(QorUiFvEdgeValueTest, ReachesTheEdgeOrIsRefusedByTheBox)
{
  const EdgeValueCase& c = GetParam();
  QorDictProfileDef::standardProfileDefId(doc.database());
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  // With a profile, so that the rotation box takes input too.
  ASSERT_EQ(edge->setProfileDefId(QorDictProfileDef::standardProfileDefId(doc.database())),
            Kymo::eOk);
  ASSERT_NE(show(edge), nullptr);
  const double before = c.field(*edge);
  // The refusal brings up a message that waits for an answer, so the answer has to be queued
  // before the value is typed.
  if (c.refused)
    KyWinDriver::instance().queue({"answer", "ok"});
  type(c.box, c.typed);
  if (c.refused)
    EXPECT_EQ(c.field(*edge), before);
  else
    EXPECT_NEAR(c.field(*edge), c.expected, 1e-9);
}

// Sizes refuse a value below zero, while offsets and extensions take one, as with -30 and -12.5.
// Rotation is typed in degrees and kept in radians: 90 arrives as pi/2, about 1.5708, which is why
// the comparison allows 1e-9.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QorUiFvEdgeValueTest,
    ::testing::Values(
        EdgeValueCase{"Depth", EdgeEditor::kDepthBox, "250", &Edge::depth, 250, false},
        EdgeValueCase{"NegativeDepth", EdgeEditor::kDepthBox, "-5", &Edge::depth, 0, true},
        EdgeValueCase{"Width", EdgeEditor::kWidthBox, "80", &Edge::width, 80, false},
        EdgeValueCase{"NegativeWidth", EdgeEditor::kWidthBox, "-1", &Edge::width, 0, true},
        EdgeValueCase{"NegativeXOffset", EdgeEditor::kOffsetXBox, "-30", &Edge::offsetX, -30,
                      false},
        EdgeValueCase{"NegativeYOffset", EdgeEditor::kOffsetYBox, "-12.5", &Edge::offsetY, -12.5,
                      false},
        EdgeValueCase{"NegativeStartOffset", EdgeEditor::kStartBox, "-100", &Edge::startExtension,
                      -100, false},
        EdgeValueCase{"EndOffset", EdgeEditor::kEndBox, "40", &Edge::endExtension, 40, false},
        EdgeValueCase{"Rotation", EdgeEditor::kRotationBox, "90", &Edge::rotation, M_PI / 2,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

/// A check button and the flag bit it shows.
struct EdgeFlagCase {
  const char* name;
  int check;
  // The mask of the flag in the edge's flags(); the test expects all bits outside it to stay
  // unchanged.
  std::uint16_t bit;
};

class QorUiFvEdgeFlagTest : public QorUiFvEdgeEditorTest,
                            public ::testing::WithParamInterface<EdgeFlagCase> {};

TEST_P(QorUiFvEdgeFlagTest, TheCheckButtonSetsAndClearsOnlyItsBit)
{
  const EdgeFlagCase& c = GetParam();
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  // The four checks are disabled for an edge without a profile, so one is set before the pane is
  // shown.
  ASSERT_EQ(edge->setProfileDefId(QorDictProfileDef::standardProfileDefId(doc.database())),
            Kymo::eOk);
  ASSERT_NE(show(edge), nullptr);
  // Everything but the tested bit, kept to show that the click leaves the other flags alone.
  const std::uint16_t others = edge->flags() & ~c.bit;
  // The starting state is read and not assumed, so the test holds whether a new edge has the flag
  // set or clear: the first click must invert it and the second bring it back.
  const bool was = edge->flags() & c.bit;
  click(c.check);
  EXPECT_EQ(bool(edge->flags() & c.bit), !was);
  EXPECT_EQ(edge->flags() & ~c.bit, others);
  click(c.check);
  EXPECT_EQ(bool(edge->flags() & c.bit), was);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, QorUiFvEdgeFlagTest,
    ::testing::Values(
        EdgeFlagCase{"ProfileXToTheDepth", EdgeEditor::kFitDepthCheck, Edge::kFitDepth},
        EdgeFlagCase{"ProfileYToTheWidth", EdgeEditor::kFitWidthCheck, Edge::kFitWidth},
        EdgeFlagCase{"MirrorInX", EdgeEditor::kMirrorXCheck, Edge::kMirrorX},
        EdgeFlagCase{"MirrorInY", EdgeEditor::kMirrorYCheck, Edge::kMirrorY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvEdgeEditorTest, SelectingTheShownEdgeAgainReloadsNoValue)
{
  Edge* first = plainEdge();
  Edge* second = plainEdge();
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->setDepth(120), Kymo::eOk);
  EdgeEditor* editor = show(first);
  ASSERT_NE(editor, nullptr);
  // The box's text for a depth of 120, together with the load count, is what the second show must
  // leave alone.
  const std::string shown = text(EdgeEditor::kDepthBox);
  const int loads = editor->valueLoads();
  // Set on the edge itself and not through the pane. If showing the same edge again reloaded the
  // values, the box would now give 999.
  ASSERT_EQ(first->setDepth(999), Kymo::eOk);
  EXPECT_EQ(show(first), editor) << "the pane is kept";
  EXPECT_EQ(editor->valueLoads(), loads);
  EXPECT_EQ(text(EdgeEditor::kDepthBox), shown);
  // Another edge reuses the same pane but costs exactly one more load.
  EXPECT_EQ(show(second), editor);
  EXPECT_EQ(editor->valueLoads(), loads + 1);
  EXPECT_EQ(editor->shownEdge(), second);
}

TEST_F(QorUiFvEdgeEditorTest, ATakenNameIsRefusedAndARenameElsewhereShowsInTheBox)
{
  Edge* first = plainEdge();
  Edge* second = plainEdge();
  ASSERT_TRUE(first && second);
  const std::string firstName = first->name();
  ASSERT_NE(show(first), nullptr);
  // Comes after the edges are made and shown, so that the check for a rename hint below concerns
  // only the refused name.
  forget();
  // Both edges are boundary edges and share one name scope, so the second edge's name is taken for
  // the first.
  typeRefused(EdgeEditor::kNameBox, second->name());
  EXPECT_EQ(first->name(), firstName) << "the document keeps the old name";
  EXPECT_FALSE(heard(QorUiDocGaCompBase::kHintEdgeRenamed));
  // This rename goes through the document, and the box must follow without the edge being shown
  // again.
  ASSERT_EQ(doc.renameEdge(&sender, first, "Mullion Cap"), Kymo::eOk);
  EXPECT_EQ(text(EdgeEditor::kNameBox), "Mullion Cap");
}

/// Which name scope an edge of each list is checked in.
struct EdgeScopeCase {
  const char* name;
  bool boundary;
  // The value the editor's kindKey() must return for an edge of this list.
  int kindKey;
  // The document's kind for the list, used to look up the validator that the name box must have.
  int kind;
};

class QorUiFvEdgeScopeTest : public QorUiFvEdgeEditorTest,
                             public ::testing::WithParamInterface<EdgeScopeCase> {};

TEST_P(QorUiFvEdgeScopeTest, TheNameIsCheckedAmongTheEdgesOfItsList)
{
  const EdgeScopeCase& c = GetParam();
  Edge* edge = c.boundary ? doc.newBoundaryEdge(nullptr) : doc.newInternalEdge(nullptr);
  ASSERT_NE(edge, nullptr);
  EdgeEditor* editor = show(edge);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->kindKey(), c.kindKey);
  // Compares the validators themselves: the pane has to use the document's own one for the list,
  // not another with the same rules.
  EXPECT_EQ(editor->nameValidator(), doc.validatorForKind(c.kind));
  // A name of the other list is free here.
  Edge* other = c.boundary ? doc.newInternalEdge(nullptr) : doc.newBoundaryEdge(nullptr);
  ASSERT_NE(other, nullptr);
  // The name is in use in the other list before it is typed here, so acceptance shows that the two
  // lists don't share a scope.
  ASSERT_EQ(doc.renameEdge(&sender, other, "Shared Name"), Kymo::eOk);
  type(EdgeEditor::kNameBox, "Shared Name");
  EXPECT_EQ(edge->name(), "Shared Name");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, QorUiFvEdgeScopeTest,
    ::testing::Values(EdgeScopeCase{"BoundaryEdge", true, 15, kQorGaCompBoundaryEdge},
                      EdgeScopeCase{"InternalEdge", false, 16, kQorGaCompInternalEdge}),
    [](const auto& info) { return std::string(info.param.name); });

// The pane outlives the edge it shows, so it must drop its pointer when the document deletes the
// edge. The test does not touch the edge after the deletion either.
TEST_F(QorUiFvEdgeEditorTest, AnEdgeRemovedElsewhereIsForgotten)
{
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  EdgeEditor* editor = show(edge);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(doc.deleteComponent(&sender, edge, kQorGaCompBoundaryEdge));
  EXPECT_EQ(editor->shownEdge(), nullptr);
}

TEST_F(QorUiFvEdgeEditorTest, AnUncommittedValueIsCommittedWhenThePaneSaves)
{
  Edge* edge = plainEdge();
  ASSERT_NE(edge, nullptr);
  EdgeEditor* editor = show(edge);
  ASSERT_NE(editor, nullptr);
  // Puts the text into the box without committing it, unlike type() in the tests above, so the
  // edge gets the width only through the UpdateData call that follows.
  act({"set", std::to_string(EdgeEditor::kWidthBox), "66"});
  EXPECT_TRUE(editor->UpdateData(TRUE));
  // 66 has an exact double value, so no tolerance is needed.
  EXPECT_EQ(edge->width(), 66.0);
}

} // namespace
