// QorUiFvDivisionKindFieldsTest.cpp - the division pane's fields of each
// kind as the user sees and drives them: the remainder buttons show the
// repeat division's bits, the two-offset checks choose which offsets give
// an edge, and the single-offset field edits the one offset.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorCurtainWallGridParts.h"
#include "QorUiFvDivisionEditorFixture.h"

namespace {

using Repeat = QorGeNestedGridDivisionRepeat;

// Adds nothing to the editor fixture; it gives these tests a suite name of their own and is the
// base of the two parameterised fixtures below.
class QorUiFvDivisionKindFieldsTest : public QorUiFvDivisionEditorTest {};

// Only BST_CHECKED counts, so a button in the indeterminate state reads as not checked.
bool checked(int id, const CView* pane)
{
  return ::IsDlgButtonChecked(pane->m_hWnd, id) == BST_CHECKED;
}

struct RemainderCase {
  const char* name;
  std::uint8_t flags;
  bool start, middle, end;
  // In the cases below this is 1 where the flags hold kSeparateCells and 0 where they do not.
  int sharing; // the combo's index
  bool atLeastHalf;
};

class QorUiFvDivisionRemainderTest : public QorUiFvDivisionKindFieldsTest,
                                     public ::testing::WithParamInterface<RemainderCase> {};

TEST_P(QorUiFvDivisionRemainderTest, ThePlaceButtonsAndSharingShowTheDivisionsBits)
{
  const RemainderCase& c = GetParam();
  auto* repeat = dynamic_cast<Repeat*>(division(2));
  ASSERT_NE(repeat, nullptr);
  ASSERT_EQ(repeat->setAdjustsRemainder(true), Kymo::eOk);
  // The flags go in before the pane is shown, because the pane fills its buttons from the division
  // at that moment.
  ASSERT_EQ(repeat->setRemainderFlags(c.flags), Kymo::eOk);
  DivisionEditor* editor = show(repeat);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(checked(DivisionEditor::kRemainderCheck, editor), true);
  EXPECT_EQ(checked(DivisionEditor::kAtStartButton, editor), c.start);
  EXPECT_EQ(checked(DivisionEditor::kAtMiddleButton, editor), c.middle);
  EXPECT_EQ(checked(DivisionEditor::kAtEndButton, editor), c.end);
  // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected, so an empty choice matches
  // neither 0 nor 1.
  EXPECT_EQ(::SendDlgItemMessage(editor->m_hWnd, DivisionEditor::kSharingCombo, CB_GETCURSEL, 0, 0),
            c.sharing);
  EXPECT_EQ(checked(DivisionEditor::kAtLeastHalfCheck, editor), c.atLeastHalf);
}

// The last case sets four bits at once: start and end are pressed, middle is not, the combo stands
// at index 1 and the at-least-half check is ticked. The first three set one place bit each and
// leave the rest off.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiFvDivisionRemainderTest,
    ::testing::Values(RemainderCase{"AtTheStart", Repeat::kAtStart, true, false, false, 0, false},
                      RemainderCase{"InTheMiddle", Repeat::kAtMiddle, false, true, false, 0, false},
                      RemainderCase{"AtTheEnd", Repeat::kAtEnd, false, false, true, 0, false},
                      RemainderCase{"SeparateCellsOfAtLeastHalf",
                                    Repeat::kAtStart | Repeat::kAtEnd | Repeat::kSeparateCells |
                                        Repeat::kAtLeastHalf,
                                    true, false, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvDivisionKindFieldsTest, ClickingAPlaceSetsOnlyItsOwnBit)
{
  const std::pair<int, std::uint8_t> places[] = {
      {DivisionEditor::kAtStartButton, Repeat::kAtStart},
      {DivisionEditor::kAtMiddleButton, Repeat::kAtMiddle},
      {DivisionEditor::kAtEndButton, Repeat::kAtEnd}};
  for (const auto& [button, bit] : places) {
    SCOPED_TRACE(button);
    // Each pass takes a new division. Showing the division already shown reloads no field, so
    // clearing the flags of the old one would leave its last button pressed.
    auto* repeat = dynamic_cast<Repeat*>(division(2));
    ASSERT_NE(repeat, nullptr);
    ASSERT_EQ(repeat->setAdjustsRemainder(true), Kymo::eOk);
    // Starting from no bits lets the comparison after the click prove both that the button's own
    // bit was set and that no other was.
    ASSERT_EQ(repeat->setRemainderFlags(0), Kymo::eOk);
    ASSERT_NE(show(repeat), nullptr);
    act({"click", std::to_string(button)});
    EXPECT_EQ(repeat->remainderFlags(), bit);
  }
}

struct TwoOffsetModeCase {
  const char* name;
  // 0 uses the first offset, 1 the second, 2 both and -1 neither, as the cases below pair them
  // with the checks.
  int mode;
  bool first, second; // the checks, and the fields they enable
};

class QorUiFvDivisionTwoOffsetTest : public QorUiFvDivisionKindFieldsTest,
                                     public ::testing::WithParamInterface<TwoOffsetModeCase> {
protected:
  // Kind 4 is the division with two offsets. The result is null when no division was made or it is
  // of another type, so callers assert on it.
  QorGeNestedGridDivisionTwoOffsets* twoOffsets()
  {
    return dynamic_cast<QorGeNestedGridDivisionTwoOffsets*>(division(4));
  }
};

TEST_P(QorUiFvDivisionTwoOffsetTest, TheChecksShowTheModeAndEnableTheirOffsets)
{
  const TwoOffsetModeCase& c = GetParam();
  QorGeNestedGridDivisionTwoOffsets* two = twoOffsets();
  ASSERT_NE(two, nullptr);
  // The mode is set on the division, not through the pane, so this test covers the way from the
  // division to the checks; the next one covers the way back.
  ASSERT_EQ(two->setMode(c.mode), Kymo::eOk);
  DivisionEditor* editor = show(two);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->shownKind(), 4);
  EXPECT_EQ(checked(DivisionEditor::kUseFirstCheck, editor), c.first);
  EXPECT_EQ(checked(DivisionEditor::kUseSecondCheck, editor), c.second);
  EXPECT_EQ(enabled(DivisionEditor::kFirstOffsetBox), c.first);
  EXPECT_EQ(enabled(DivisionEditor::kSecondOffsetBox), c.second);
  EXPECT_FALSE(enabled(DivisionEditor::kChordButton)) << "an outside division measures its own way";
}

TEST_P(QorUiFvDivisionTwoOffsetTest, ClickingTheChecksSetsTheMode)
{
  const TwoOffsetModeCase& c = GetParam();
  QorGeNestedGridDivisionTwoOffsets* two = twoOffsets();
  ASSERT_NE(two, nullptr);
  // From kBoth both checks start ticked, so a click can only clear one. For "Neither" the first
  // click leaves the mode at 1 and the second takes it to -1; for "Both" nothing is clicked and
  // the mode stays 2.
  ASSERT_EQ(two->setMode(QorTwoOffsetData::kBoth), Kymo::eOk);
  ASSERT_NE(show(two), nullptr);
  if (!c.first)
    act({"click", std::to_string(DivisionEditor::kUseFirstCheck)});
  if (!c.second)
    act({"click", std::to_string(DivisionEditor::kUseSecondCheck)});
  EXPECT_EQ(two->mode(), c.mode);
  EXPECT_EQ(enabled(DivisionEditor::kFirstOffsetBox), c.first);
  EXPECT_EQ(enabled(DivisionEditor::kSecondOffsetBox), c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvDivisionTwoOffsetTest,
                         ::testing::Values(TwoOffsetModeCase{"FirstOnly", 0, true, false},
                                           TwoOffsetModeCase{"SecondOnly", 1, false, true},
                                           TwoOffsetModeCase{"Both", 2, true, true},
                                           TwoOffsetModeCase{"Neither", -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvDivisionKindFieldsTest, TheTwoOffsetsTypedReachTheirOwnFieldOnly)
{
  auto* two = dynamic_cast<QorGeNestedGridDivisionTwoOffsets*>(division(4));
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->setMode(QorTwoOffsetData::kBoth), Kymo::eOk);
  ASSERT_EQ(two->setFirstOffset(10), Kymo::eOk);
  ASSERT_EQ(two->setSecondOffset(20), Kymo::eOk);
  ASSERT_NE(show(two), nullptr);
  // Both offsets are read after each entry, so a value landing in the wrong field is caught: 10
  // and 20 become 35 and 20, then 35 and 45.
  type(DivisionEditor::kFirstOffsetBox, "35");
  EXPECT_EQ(two->firstOffset(), 35.0);
  EXPECT_EQ(two->secondOffset(), 20.0);
  type(DivisionEditor::kSecondOffsetBox, "45");
  EXPECT_EQ(two->firstOffset(), 35.0);
  EXPECT_EQ(two->secondOffset(), 45.0);
}

TEST_F(QorUiFvDivisionKindFieldsTest, TheSingleOffsetFieldShowsAndEditsTheOneOffset)
{
  auto* single = dynamic_cast<QorGeNestedGridDivisionSingleOffset*>(division(5));
  ASSERT_NE(single, nullptr);
  ASSERT_EQ(single->setOffset(120), Kymo::eOk);
  DivisionEditor* editor = show(single);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->shownKind(), 5);
  // The pane has no box of its own for the single offset. It reuses the start box under another
  // caption and hides the end box.
  EXPECT_EQ(text(DivisionEditor::kStartLabel), qorEdifexText(6652));
  EXPECT_EQ(text(DivisionEditor::kStartBox), "120.0000");
  EXPECT_FALSE(visible(DivisionEditor::kEndBox)) << "one offset only";
  // The typed text needs no decimals although the box shows four of them; "80" is stored as 80.0.
  type(DivisionEditor::kStartBox, "80");
  EXPECT_EQ(single->offset(), 80.0);
}

} // namespace
