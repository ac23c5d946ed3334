// QorSlabKeywordPrompts.cpp - one question over a table of keywords, and
// each question's table, default and mapping of the choice.
#include "QorSlabKeywordPrompts.h"

#include <cstdio>
#include <string>

#include "EdifexApp.h"
#include "QorKeywordArray.h"
#include "QorUiPrBase.h"

namespace {

using SlabQuestionKeyword = QorSlabKeyword;

} // namespace

// Puts a keyword question on the command line and turns the reply into a small number. The
// qorSlabAsk functions with an `answer` go through slabAskPosition, which calls this function and
// gets back the keyword's index in the table it passed. Table order is therefore the meaning of
// the answer: reordering a table changes what callers receive and which keyword the default index
// names. Two questions, edge orientation and side, invert the index before handing it on.
int qorSlabAskKeyword(unsigned message, std::span<const QorSlabKeyword> keywords, int defaultIndex,
                      int& position)
{
  QorKeywordArray list(qorEdifexAppName().c_str());
  for (const SlabQuestionKeyword& k : keywords)
    list.add(k.localId, k.global, k.displayId, 1, 1);
  std::string shown, defaultGlobal, defaultDisplay, input;
  if (defaultIndex >= 0) {
    list.setDefault(defaultIndex);
    // Listed in its place, the prompt adds it once more as the default.
    list.bracketList(shown, defaultGlobal, defaultDisplay, true);
  } else {
    list.bracketList(shown);
  }
  list.keywordString(input);
  const std::string format = qorEdifexText(message);
  // Room for one %s filled in, the terminator and some slack: "Pick %s:" (8) with "[A/B]" (5)
  // gives 29 bytes, of which 11 are text and are kept by the resize below.
  std::string text(format.size() + shown.size() + 16, '\0');
  const int written = std::snprintf(text.data(), text.size(), format.c_str(), shown.c_str());
  text.resize(written > 0 ? std::size_t(written) : 0);
  if (defaultIndex >= 0) {
    QorUiPrKeyWordDef ask(text.c_str(), input.c_str(), defaultGlobal.c_str(),
                          defaultDisplay.c_str());
    ask.setAllowNone(1);
    const int status = ask.acquire();
    // Status 2 goes on to the lookup too: if the prompt then holds a listed keyword, the caller
    // sees 3, just as for a typed choice.
    if (status != 2 && status != 3)
      return status;
    return ask.keyword() && list.findGlobal(ask.keyword(), position) ? 3 : status;
  }
  QorUiPrKeyWord ask(text.c_str(), input.c_str());
  ask.setAllowNone(1);
  const int status = ask.acquire();
  if (status != 3)
    return status;
  return ask.keyword() && list.findGlobal(ask.keyword(), position) ? 3 : status;
}

namespace {

// These carry no answer value of their own: kSlabRight is 1 in the side question but 2 in the
// horizontal justification.
constexpr SlabQuestionKeyword kSlabLeft{5646, "Left", 5046};
constexpr SlabQuestionKeyword kSlabCenter{5604, "Center", 5011};
constexpr SlabQuestionKeyword kSlabRight{5686, "Right", 5085};
constexpr SlabQuestionKeyword kSlabBaseline{5602, "Baseline", 5009};

/// The question whose answer is the keyword's position.
int slabAskPosition(int* answer, unsigned message,
                    std::initializer_list<SlabQuestionKeyword> keywords, int defaultIndex)
{
  // A local keeps the caller's `answer` untouched unless the status is 3, and lets `answer` be
  // null.
  int position = -1;
  const int status = qorSlabAskKeyword(message, keywords, defaultIndex, position);
  if (status == 3 && answer)
    *answer = position;
  return status;
}

} // namespace

int qorSlabAskEdgeScope(int* answer, int kind)
{
  return slabAskPosition(answer, 6116,
                         {kSlabBaseline, {5670, "Perimeter", 5069}, {5601, "All", 5008}},
                         kind == 0 ? 2 : 0);
}

int qorSlabAskEdgeProperty(int* answer)
{
  return slabAskPosition(
      answer, 6117, {{5698, "OVerhang", 5097}, {5697, "Orientation", 5096}, {5696, "Angle", 5095}},
      -1);
}

int qorSlabAskEdgeOrientation(int* answer)
{
  int square = 0;
  const int status =
      slabAskPosition(&square, 6115, {{5716, "Square", 5115}, {5672, "Plumb", 5071}}, 0);
  // `square` starts at 0, which is also the index of Square, so without the status test a cancel
  // would be stored as 1.
  if (status == 3 && answer)
    *answer = square == 0 ? 1 : 0;
  return status;
}

int qorSlabAskMiterMode(int* answer)
{
  return slabAskPosition(answer, 6120, {{5642, "Intersection", 5045}, {5615, "Edges", 5020}}, 0);
}

int qorSlabAskInsideOutside(int* answer)
{
  return slabAskPosition(answer, 6118, {{5640, "Inside", 5043}, {5668, "Outside", 5068}}, 1);
}

int qorSlabAskBooleanOperation(int* answer)
{
  return slabAskPosition(
      answer, 6113, {{5186, "Additive", 4599}, {5772, "Subtractive", 5168}, {5613, "Detach", 5018}},
      0);
}

int qorSlabAskProjection(int* answer)
{
  return slabAskPosition(answer, 6114, {{5614, "Direct", 5019}, {5673, "Projected", 5072}}, 1);
}

int qorSlabAskSide(int* answer)
{
  // Holds the table index, so Left (0) becomes answer 1 and Right (1) becomes 0.
  int right = 0;
  const int status = slabAskPosition(&right, 6122, {kSlabLeft, kSlabRight}, 0);
  if (status == 3 && answer)
    *answer = right == 0 ? 1 : 0;
  return status;
}

int qorSlabAskVerticalJustification(int* answer)
{
  return slabAskPosition(
      answer, 6119,
      {{5774, "Top", 5170}, kSlabCenter, {5603, "Bottom", 5010}, {5701, "Slopeline", 5100}}, 2);
}

int qorSlabAskHorizontalJustification(int* answer)
{
  if (answer)
    *answer = 3;
  // The default index 3 must stay in step with the value preset above, both naming kSlabBaseline.
  return slabAskPosition(answer, 6083, {kSlabLeft, kSlabCenter, kSlabRight, kSlabBaseline}, 3);
}
