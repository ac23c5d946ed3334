// QorSlabKeywordPrompts.h - the either-or questions of the slab commands:
// each asks once on the command line and hands back the choice as a small
// number. Each answers 3 when a choice was made (Enter takes the default
// where there is one) and writes `answer` only then; any other status is
// the prompt's own (cancel, or Enter without a default) and means none.
#pragma once
#include <initializer_list>
#include <span>

/// A keyword of a question: its local word and display text by resource
/// id, and its global word.
struct QorSlabKeyword {
  unsigned localId;
  const char* global;
  unsigned displayId;
};

/// Asks the message (formatted with the keywords' list) once; the position
/// of the keyword chosen goes to `position` with status 3. With no default
/// (-1) Enter chooses nothing.
int qorSlabAskKeyword(unsigned message, std::span<const QorSlabKeyword> keywords, int defaultIndex,
                      int& position);
inline int qorSlabAskKeyword(unsigned message, std::initializer_list<QorSlabKeyword> keywords,
                             int defaultIndex, int& position)
{
  return qorSlabAskKeyword(message, std::span(keywords.begin(), keywords.size()), defaultIndex,
                           position);
}

/// 0 Baseline, 1 Perimeter, 2 All; Enter: All for a slab (kind 0),
/// Baseline for a roof slab.
int qorSlabAskEdgeScope(int* answer, int kind);
/// 0 OVerhang, 1 Orientation, 2 Angle; no default.
int qorSlabAskEdgeProperty(int* answer);
/// 1 Square, 0 Plumb; default Square.
int qorSlabAskEdgeOrientation(int* answer);
/// 0 Intersection, 1 Edges; default Intersection.
int qorSlabAskMiterMode(int* answer);
/// 0 Inside, 1 Outside; default Outside.
int qorSlabAskInsideOutside(int* answer);
/// 0 Additive, 1 Subtractive, 2 Detach; default Additive.
int qorSlabAskBooleanOperation(int* answer);
/// 0 Direct, 1 Projected; default Projected.
int qorSlabAskProjection(int* answer);
/// 1 Left, 0 Right; default Left.
int qorSlabAskSide(int* answer);
/// 0 Top, 1 Center, 2 Bottom, 3 Slopeline; default Bottom.
int qorSlabAskVerticalJustification(int* answer);
/// 0 Left, 1 Center, 2 Right, 3 Baseline; default Baseline. The answer is
/// Baseline before the question is asked, so a cancel leaves Baseline.
int qorSlabAskHorizontalJustification(int* answer);
