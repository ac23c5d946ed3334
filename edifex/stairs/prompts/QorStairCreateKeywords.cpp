// QorStairCreateKeywords.cpp - the stair create prompt's keywords: which are
// offered at each step, the prompt of each step, and what each does with
// its sub-prompt.
#include <cstdio>
#include <span>

#include "EdifexApp.h"
#include "QorEdUtils.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptStairCreateEx.h"

namespace {

/// The resource format filled with two texts.
std::string formatted(unsigned formatId, const std::string& first, const std::string& second = {})
{
  // The buffer has room for the format, both texts and 64 characters more, so a format that uses
  // each text once through a plain %s fits. Formats with a single placeholder ignore the empty
  // second text. The string is then cut to the length snprintf reports, which drops the terminator
  // and padding; a failed call gives an empty string.
  const std::string format = qorEdifexText(formatId);
  std::string out(format.size() + first.size() + second.size() + 64, '\0');
  const int written =
      std::snprintf(out.data(), out.size(), format.c_str(), first.c_str(), second.c_str());
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

/// Asks for one keyword of the rows (global, local id, display id) with the
/// default given; its index, -1 for none.
struct SubKeyword {
  const char* global;
  unsigned localId, displayId;
};
// An empty `offered` offers all the rows; otherwise it needs one flag for each row. Rows switched
// off are still added, hidden and disabled, so that the index returned stays a position in `rows`.
int askSubKeyword(std::span<const SubKeyword> rows, int defaultIndex, unsigned formatId,
                  const std::vector<bool>& offered = {})
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int on = offered.empty() || offered[i] ? 1 : 0;
    keywords.add(rows[i].localId, rows[i].global, rows[i].displayId, on, on);
  }
  keywords.setDefault(defaultIndex);
  return qorAskKeywordIndex(
      keywords, [formatId](const std::string& list) { return formatted(formatId, list); });
}

// The row position is the shape code itself: askShape passes the current code as the default and
// stores the chosen index, so reordering the rows would change which shape is drawn.
constexpr SubKeyword kShapes[] = {{"U-shaped", 5730, 5129},
                                  {"Multi-landing", 5727, 5126},
                                  {"Spiral", 5728, 5127},
                                  {"sTraight", 5729, 5128}};
constexpr SubKeyword kTurns[] = {{"QLanding", 5768, 5164},
                                 {"QTurn", 5769, 5165},
                                 {"HLanding", 5748, 5144},
                                 {"HTurn", 5749, 5145}};
// The position is stored as the justification, so Left is 0, Center 1 and Right 2.
constexpr SubKeyword kSides[] = {
    {"Left", 5751, 5147}, {"Center", 5750, 5146}, {"Right", 5752, 5148}};
constexpr SubKeyword kFlightLengths[] = {{"Distance", 5740, 5136}, {"Treadlength", 5741, 5137}};
// onMatchKeyword tests these positions by number, with 4 standing for all of the others.
constexpr SubKeyword kMatches[] = {{"Style", 5755, 5151},
                                   {"Width", 5757, 5153},
                                   {"Height", 5754, 5150},
                                   {"Tread", 5756, 5152},
                                   {"All", 5753, 5149}};
/// The turn type of each turn keyword, and back.
constexpr int kTurnTypes[] = {2, 3, 0, 1};

constexpr unsigned kTreadText = 4097, kHeightText = 4092, kWidthText = 4098, kRadiusText = 4089;
constexpr unsigned kShapeFormat = 6561, kTurnFormat = 6524, kJustifyFormat = 6513,
                   kFlightLengthFormat = 3579, kMatchFormat = 6519, kStairMatchPickText = 6554;

} // namespace

// Fits the keywords and prompt to the shape and step. A step that does not belong to the shape is
// replaced by that shape's first one, so a spiral given kNextPointStep starts at kCentreStep.
// Keywords are switched before the list and prompt text are built from them.
void QorUiPromptStairCreateEx::setupStepPrompt(int step)
{
  const int shape = shapeCode();
  // Shown and enabled change together, so a keyword left out of the prompt's list is also disabled
  // for onJigKeyword.
  const auto offer = [this](int keyword, bool on) {
    mKeywords.setShown(on ? 1 : 0, keyword, keyword);
    mKeywords.setEnabled(on ? 1 : 0, keyword, keyword);
  };
  unsigned format = 0, message = 0;
  if (shape == kQorStairShapeMulti || shape == kQorStairShapeStraight) {
    offer(kNext, shape == kQorStairShapeMulti);
    offer(kFlightLength, shape == kQorStairShapeMulti);
    offer(kRadius, false);
    step = step == kPointStep || step == kNextPointStep ? step : kPointStep;
    // The second corner of a half landing or half turn reuses the first point's texts. On a
    // multi-landing stair at kNextPointStep, kQorHalfTurnSecond gives 6522 and 3595, while a mode
    // other than the two tested gives 6521 and 3594.
    const bool secondCorner =
        step == kNextPointStep && shape == kQorStairShapeMulti &&
        (mTurnMode == kQorHalfLandingSecond || mTurnMode == kQorHalfTurnSecond);
    format = step == kPointStep || secondCorner ? 6522 : 6521;
    message = step == kPointStep || secondCorner ? 3595 : 3594;
  } else if (shape == kQorStairShapeU) {
    offer(kNext, true);
    offer(kFlightLength, false);
    offer(kRadius, false);
    step = step == kPointStep || step == kNextPointStep ? step : kPointStep;
    format = step == kPointStep ? 6612 : 6611;
    message = step == kPointStep ? 6164 : 6163;
  } else if (shape == kQorStairShapeSpiral) {
    offer(kNext, false);
    offer(kFlightLength, false);
    // The radius can be typed only while it is not being specified on screen.
    offer(kRadius, settings()->intProperty(kQorStairSpecifyOnScreen) == 0);
    step = step == kCentreStep || step == kPointStep ? step : kCentreStep;
    format = step == kCentreStep ? 6566 : 6567;
    message = step == kCentreStep ? 6161 : 6162;
  }
  mStep = step;
  // A shape code that matches none of the branches keeps the previous keywords and prompt, though
  // the step is already stored.
  if (format == 0)
    return;
  std::string list;
  mKeywords.bracketList(list);
  mKeywords.keywordString(mJigKeywords);
  setKeywordList(mJigKeywords.c_str());
  const std::string prompt = formatted(format, qorEdifexText(message), list);
  setDispPrompt(prompt.c_str());
}

// Maps the drag status to an enabled keyword and runs its sub-prompt. The answer is 2, except
// after a change of shape or an undo that leaves no picked points, when it is 3. An unmatched
// status changes nothing.
int QorUiPromptStairCreateEx::onJigKeyword(DragStatus status)
{
  int index = -1;
  if (!mKeywords.findEnabled(int(status), index))
    return 2;
  switch (index) {
  case kShape:
    if (!askShape())
      return 2;
    // The old step may not exist for the new shape, so it goes back to the first: the centre for a
    // spiral, a point for the others.
    mStep = shapeCode() == kQorStairShapeSpiral ? kCentreStep : kPointStep;
    return 3;
  case kStyle:
    qorPromptStyleNameDefault(styleNames(), settingsUnknown());
    refreshStair();
    return 2;
  case kTread:
    askLength(kTreadText, kQorStairTread);
    return 2;
  case kHeight:
    askLength(kHeightText, kQorStairHeight);
    return 2;
  case kWidth:
    askLength(kWidthText, kQorStairWidth);
    return 2;
  case kJustify:
    askJustification();
    return 2;
  case kNext:
    askTurn();
    return 2;
  case kFlightLength:
    askFlightLength();
    return 2;
  case kRadius:
    askLength(kRadiusText, kQorStairRadius);
    return 2;
  case kMatch:
    onMatchKeyword();
    return 2;
  default:
    onUndoKeyword();
    return mPicked.empty() ? 3 : 2;
  }
}

// True only for a real change. Cancelling, choosing the current shape again or a value the
// settings refuse all give false, and the caller then leaves the step alone.
bool QorUiPromptStairCreateEx::askShape()
{
  const int current = shapeCode();
  const int chosen = askSubKeyword(kShapes, current, kShapeFormat);
  return chosen >= 0 && chosen != current && settings()->putInt(kQorStairShape, chosen);
}

void QorUiPromptStairCreateEx::askTurn()
{
  const int shape = shapeCode();
  if (shape != kQorStairShapeU && shape != kQorStairShapeMulti)
    return;
  const bool multi = shape == kQorStairShapeMulti;
  const int type = turnType();
  // The inverse of kTurnTypes: type 3 is row 1 (QTurn), type 0 is row 2 (HLanding), type 1 is row
  // 3 (HTurn), and type 2 or an unknown one is row 0 (QLanding).
  const int defaultIndex = type == 3 ? 1 : type == 0 ? 2 : type == 1 ? 3 : 0;
  // A U-shaped stair offers half turns alone. The default is raised to at least row 2 to match, so
  // a stored quarter turn of type 3, row 1, becomes HLanding.
  const int chosen = askSubKeyword(kTurns, multi ? defaultIndex : std::max(defaultIndex, 2),
                                   kTurnFormat, {multi, multi, true, true});
  if (chosen < 0)
    return;
  // The type and the mode derived from it are set together, before the stair is refreshed, so that
  // they agree.
  setTurnType(kTurnTypes[chosen]);
  setTurnModeFromType(kTurnTypes[chosen]);
  refreshStair();
}

void QorUiPromptStairCreateEx::askJustification()
{
  const int chosen =
      askSubKeyword(kSides, settings()->intProperty(kQorStairJustification, 1), kJustifyFormat);
  if (chosen >= 0)
    settings()->putInt(kQorStairJustification, chosen);
}

void QorUiPromptStairCreateEx::askFlightLength()
{
  const int chosen = askSubKeyword(kFlightLengths, mTreadCountInput ? 1 : 0, kFlightLengthFormat);
  if (chosen >= 0)
    mTreadCountInput = chosen == 1;
}

void QorUiPromptStairCreateEx::askLength(unsigned message, DISPID id)
{
  QorUiPrDistDef ask(qorEdifexText(message).c_str(), nullptr, kQorPositive,
                     settings()->realProperty(id));
  if (ask.acquire() != kQorPromptValue)
    return;
  // A value the settings refuse keeps the one they had.
  settings()->putProperty(id, CComVariant(ask.value()));
  refreshStair();
}

void QorUiPromptStairCreateEx::onMatchKeyword()
{
  QorUiPrEntity pick(qorEdifexText(kStairMatchPickText).c_str(), nullptr);
  pick.addClass(QorDbStair::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const int chosen = askSubKeyword(kMatches, 4, kMatchFormat);
  if (chosen < 0)
    return;
  // With Width chosen, wants(1) alone holds; with All, index 4, the four tests below all hold.
  const auto wants = [chosen](int index) { return chosen == index || chosen == 4; };
  KyDbOpenGuard<QorDbStair> source(pick.objectId(), KyDbOpenMode::eForRead);
  if (source.status() != Kymo::eOk)
    return;
  // The style goes onto the preview stair itself, whereas width, height and tread go through the
  // settings. Those are put after showPreviewValues, and the refresh comes last so that it follows
  // all of the changes.
  if (wants(0))
    preview()->setStyleId(source->styleId());
  showPreviewValues();
  if (wants(1))
    settings()->putProperty(kQorStairWidth, CComVariant(source->getWidth()));
  if (wants(2))
    settings()->putProperty(kQorStairHeight, CComVariant(source->calculationRules().height()));
  if (wants(3))
    settings()->putProperty(kQorStairTread, CComVariant(source->calculationRules().tread()));
  refreshStair();
}

// Takes back the latest step. While a multi-landing or straight stair has flights, that is one
// flight with its point; otherwise it is one picked point, or, with no points left, the last stair
// created.
void QorUiPromptStairCreateEx::onUndoKeyword()
{
  QorDbStair* stair = preview();
  if (!stair)
    return;
  const int shape = shapeCode();
  const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
  if ((shape == kQorStairShapeMulti || shape == kQorStairShapeStraight) && path &&
      path->vertexCount() > 0 && !mFlights.empty()) {
    mFlights.pop_back();
    if (!mPicked.empty())
      mPicked.pop_back();
    if (!mPicked.empty()) {
      mBase = toWorld(mPicked.back());
      // Counted after the pop, this is the index of the vertex to be picked next. Going from three
      // points to two gives 2, so the turn is read from mTurnCodes[2]; the cap keeps the index
      // inside the array.
      const int last = int(mPicked.size());
      // The dropped vertex's turn is the next one's again.
      mTurnMode = mTurnCodes[std::size_t(std::min(last, kMaximumVertices - 1))];
      setTurnType(qorStairTurnTypeOf(mTurnMode));
    }
    return;
  }
  if (mPicked.empty()) {
    if (!mCreated.empty()) {
      // The values are copied before the stair is erased. Its id leaves mCreated only after a
      // successful open, so a stair that can't be opened stays in the list for another try.
      KyDbOpenGuard<QorDbStair> last(mCreated.back(), KyDbOpenMode::eForWrite);
      if (last.status() == Kymo::eOk) {
        // The next stair starts from the settings of the one taken back.
        copyElement(*last.get(), *stair, database());
        showPreviewValues();
        last->erase();
        mCreated.pop_back();
      } else {
        qorTraceErrorStatus(last.status());
      }
    }
    refreshStair();
    return;
  }
  mPicked.pop_back();
}
