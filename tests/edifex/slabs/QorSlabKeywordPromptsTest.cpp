// QorSlabKeywordPromptsTest.cpp - the slab commands' either-or questions as
// a user answers them: a keyword, Enter for the default, Enter where there
// is none, and a cancel.
#include <functional>

#include "QorEdifexModuleTest.h"
#include "QorSlabKeywordPrompts.h"

namespace {

using QorSlabKeywordPromptsTest = QorEdifexDocumentTest;

// One question with the user's answers and what must come back. In the cases below the status is 3
// when an answer or a default was taken, 1 for Enter where there is no default, and 0 for a
// cancel.
struct SlabQuestionCase {
  const char* name;
  // Takes the address of the answer and returns the status. Questions that need a further argument
  // are wrapped to fit this form.
  std::function<int(int*)> ask;
  std::deque<std::string> answers; // none: cancelled
  int status;
  int answer; // -1: left as the caller preset it
};

class QorSlabQuestionCases : public QorSlabKeywordPromptsTest,
                             public ::testing::WithParamInterface<SlabQuestionCase> {};

TEST_P(QorSlabQuestionCases, AnswerAndStatus)
{
  const SlabQuestionCase& c = GetParam();
  // No question has -1 as an answer, so finding it afterwards proves that nothing was written.
  int answer = -1;
  int status = 0;
  {
    // The answers are in force only inside this block, so the input is gone again before the
    // results are checked.
    QorPromptTestInput input(c.answers);
    status = c.ask(&answer);
  }
  EXPECT_EQ(status, c.status) << mOutput.take();
  EXPECT_EQ(answer, c.answer);
}

// Fixes the kind to 0, a plain slab, because the table's functions take only the answer.
int slabScope(int* answer)
{
  return qorSlabAskEdgeScope(answer, 0);
}
// The same question for kind 1, a roof slab, which differs in its default: Enter gives 0, the
// baseline, where a plain slab gives 2, all edges.
int roofSlabScope(int* answer)
{
  return qorSlabAskEdgeScope(answer, 1);
}

// The values do not always follow the order in which the keywords are shown: Square is listed
// before Plumb but is 1 to its 0, and Left before Right likewise. Code that stores or compares
// these numbers depends on them. A cancel differs too: the vertical justification leaves the
// caller's value alone, while the horizontal one has already set it to 3, the baseline.
INSTANTIATE_TEST_SUITE_P(
    Questions, QorSlabQuestionCases,
    ::testing::Values(
        SlabQuestionCase{"EnterTakesAllEdgesOfASlab", slabScope, {""}, 3, 2},
        SlabQuestionCase{"EnterTakesTheBaselineOfARoofSlab", roofSlabScope, {""}, 3, 0},
        SlabQuestionCase{"PerimeterByKeyword", slabScope, {"Perimeter"}, 3, 1},
        SlabQuestionCase{"TheEdgePropertyHasNoDefault", qorSlabAskEdgeProperty, {""}, 1, -1},
        SlabQuestionCase{"TheEdgePropertyByKeyword", qorSlabAskEdgeProperty, {"Angle"}, 3, 2},
        SlabQuestionCase{"SquareIsOne", qorSlabAskEdgeOrientation, {"Square"}, 3, 1},
        SlabQuestionCase{"PlumbIsZero", qorSlabAskEdgeOrientation, {"Plumb"}, 3, 0},
        SlabQuestionCase{"EnterMitersAtTheIntersection", qorSlabAskMiterMode, {""}, 3, 0},
        SlabQuestionCase{"EnterKeepsTheOutside", qorSlabAskInsideOutside, {""}, 3, 1},
        SlabQuestionCase{"SubtractiveByKeyword", qorSlabAskBooleanOperation, {"Subtractive"}, 3, 1},
        SlabQuestionCase{"EnterProjects", qorSlabAskProjection, {""}, 3, 1},
        SlabQuestionCase{"LeftIsOne", qorSlabAskSide, {"Left"}, 3, 1},
        SlabQuestionCase{"RightIsZero", qorSlabAskSide, {"Right"}, 3, 0},
        SlabQuestionCase{"EnterJustifiesAtTheBottom", qorSlabAskVerticalJustification, {""}, 3, 2},
        SlabQuestionCase{"ACancelChoosesNothing", qorSlabAskVerticalJustification, {}, 0, -1},
        SlabQuestionCase{"ACancelLeavesTheBaseline", qorSlabAskHorizontalJustification, {}, 0, 3},
        SlabQuestionCase{"CenterByKeyword", qorSlabAskHorizontalJustification, {"Center"}, 3, 1},
        SlabQuestionCase{"BaselineByKeyword", slabScope, {"Baseline"}, 3, 0},
        SlabQuestionCase{"AllByKeywordOfARoofSlab", roofSlabScope, {"All"}, 3, 2},
        SlabQuestionCase{"TheOverhangByKeyword", qorSlabAskEdgeProperty, {"OVerhang"}, 3, 0},
        SlabQuestionCase{"TheOrientationByKeyword", qorSlabAskEdgeProperty, {"Orientation"}, 3, 1},
        SlabQuestionCase{"EnterKeepsTheEdgeSquare", qorSlabAskEdgeOrientation, {""}, 3, 1},
        SlabQuestionCase{"MiterAtTheEdges", qorSlabAskMiterMode, {"Edges"}, 3, 1},
        SlabQuestionCase{"InsideByKeyword", qorSlabAskInsideOutside, {"Inside"}, 3, 0},
        SlabQuestionCase{"EnterAdds", qorSlabAskBooleanOperation, {""}, 3, 0},
        SlabQuestionCase{"DetachByKeyword", qorSlabAskBooleanOperation, {"Detach"}, 3, 2},
        SlabQuestionCase{"DirectByKeyword", qorSlabAskProjection, {"Direct"}, 3, 0},
        SlabQuestionCase{"ProjectedByKeyword", qorSlabAskProjection, {"Projected"}, 3, 1},
        SlabQuestionCase{"EnterTakesTheLeft", qorSlabAskSide, {""}, 3, 1},
        SlabQuestionCase{"TopByKeyword", qorSlabAskVerticalJustification, {"Top"}, 3, 0},
        SlabQuestionCase{
            "SlopelineByKeyword", qorSlabAskVerticalJustification, {"Slopeline"}, 3, 3},
        SlabQuestionCase{"LeftByKeyword", qorSlabAskHorizontalJustification, {"Left"}, 3, 0},
        SlabQuestionCase{"RightByKeyword", qorSlabAskHorizontalJustification, {"Right"}, 3, 2},
        SlabQuestionCase{
            "EnterJustifiesAtTheBaseline", qorSlabAskHorizontalJustification, {""}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs a question with its full prompt, so that a change in wording, keyword order or default
// shows up here even when the answers still work.
struct SlabQuestionTextCase {
  const char* name;
  std::function<int(int*)> ask;
  const char* shown; // the whole line as the user reads it
};

class QorSlabQuestionTextCases : public QorSlabKeywordPromptsTest,
                                 public ::testing::WithParamInterface<SlabQuestionTextCase> {};

// Every keyword is listed once in its place, the default once after them.
TEST_P(QorSlabQuestionTextCases, ReadOnce)
{
  int answer = -1;
  // A single Enter ends each of the questions, the one without a default included, so one answer
  // is enough for all cases. The status is not looked at here.
  QorPromptTestInput input({""});
  GetParam().ask(&answer);
  // Comparing the whole list of prompts also checks that the question was put exactly once and not
  // repeated after the Enter. The line break in front is common to all and is added here to keep
  // it out of the table.
  EXPECT_EQ(input.asked, std::vector<std::string>{std::string("\n") + GetParam().shown});
}

// The default stands in angle brackets after the keywords; the edge property has none, so its
// colon follows the list directly. OVerhang and Orientation both begin with O, which is why the
// first has two capitals. The two edge scope lines differ only in their default.
INSTANTIATE_TEST_SUITE_P(
    Questions, QorSlabQuestionTextCases,
    ::testing::Values(
        SlabQuestionTextCase{"EdgeScope", slabScope, "Edges [Baseline/Perimeter/All] <All>: "},
        SlabQuestionTextCase{"RoofSlabEdgeScope", roofSlabScope,
                             "Edges [Baseline/Perimeter/All] <Baseline>: "},
        SlabQuestionTextCase{"EdgeProperty", qorSlabAskEdgeProperty,
                             "Edge property [OVerhang/Orientation/Angle]: "},
        SlabQuestionTextCase{"EdgeOrientation", qorSlabAskEdgeOrientation,
                             "Edge orientation [Square/Plumb] <Square>: "},
        SlabQuestionTextCase{"MiterMode", qorSlabAskMiterMode,
                             "Miter by [Intersection/Edges] <Intersection>: "},
        SlabQuestionTextCase{"InsideOutside", qorSlabAskInsideOutside,
                             "Keep [Inside/Outside] <Outside>: "},
        SlabQuestionTextCase{"BooleanOperation", qorSlabAskBooleanOperation,
                             "Boolean operation [Additive/Subtractive/Detach] <Additive>: "},
        SlabQuestionTextCase{"Projection", qorSlabAskProjection,
                             "Outline [Direct/Projected] <Projected>: "},
        SlabQuestionTextCase{"Side", qorSlabAskSide, "Side [Left/Right] <Left>: "},
        SlabQuestionTextCase{"VerticalJustification", qorSlabAskVerticalJustification,
                             "Justification [Top/Center/Bottom/Slopeline] <Bottom>: "},
        SlabQuestionTextCase{"HorizontalJustification", qorSlabAskHorizontalJustification,
                             "Horizontal justification [Left/Center/Right/Baseline] <Baseline>: "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
