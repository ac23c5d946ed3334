// QorUiPromptSheet.cpp - the sheet's steps, transitions, remembered values
// and glyphs.
#include "QorUiPromptSheet.h"

#include <algorithm>
#include <cstdio>

#include "KyEdInput.h"
#include "KyGeCircArc3d.h"
#include "QorEdVars.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorStreamKymo.h"
#include "QorUiPromptMenu.h"
#include "QorVerbixApp.h"

namespace {

// Runs the registered prompts as a state machine: prompt() calls step() until nextFocus is null,
// and step() picks the next focus from the result before it calls the hooks, so a hook can still
// override the choice. While a prompt drags, the jig callbacks pass the current focus on to the
// sample, update and draw hooks. The prompts are kept as plain pointers and must outlive the run.
// Remembered values need a registry location, which a derived sheet supplies, and the glyph
// helpers draw around the local origin that pushGlyphTransform places.
constexpr unsigned kUnexpectedResult = 11870;
constexpr double kGlyphTolerance = 0.0001;

// A prompt without an entry and one with a null target both give null, which ends the run.
QorUiPrompt* targetOf(const std::map<QorUiPrompt*, QorUiPrompt*>& targets, QorUiPrompt* prompt)
{
  const auto found = targets.find(prompt);
  return found == targets.end() ? nullptr : found->second;
}

} // namespace

QorUiPromptSheet::QorUiPromptSheet()
    : QorUiPrJigBase("", ""), mImp(std::make_unique<QorUiPromptSheetImp>())
{
}

// active is still set here only if prompt() was left before its own end(), for instance by an
// exception.
QorUiPromptSheet::~QorUiPromptSheet()
{
  // A derived sheet is gone by now: only this sheet's own hooks are reached.
  if (mImp->active)
    end();
}

void QorUiPromptSheet::getRegistryLocation(QorRegistryInfo*& info, std::string& key)
{
  info = nullptr;
  key.clear();
}

int QorUiPromptSheet::prompt()
{
  // A sheet without prompts returns this value, though its begin and end hooks still run.
  mLastResult = kQorPromptValue;
  begin();
  while (mImp->nextFocus)
    step();
  end();
  return mLastResult;
}

void QorUiPromptSheet::begin()
{
  mImp->active = 1;
  // Set before the hooks run, so that onBegin can start the sheet at another prompt.
  mImp->nextFocus = mImp->prompts.empty() ? nullptr : mImp->prompts.front();
  notify(kBegin);
  onBegin();
}

void QorUiPromptSheet::end()
{
  mImp->active = 0;
  notify(kEnd);
  onEnd();
}

void QorUiPromptSheet::step()
{
  // nextFocus still names this prompt while it is asked; a result outside the four known ones
  // leaves it so, and the prompt is asked again.
  QorUiPrompt* current = mImp->currentFocus = mImp->nextFocus;
  moveToRecent(current);
  onFocus(current);
  notify(kBeforeAsking);
  mLastResult = current->prompt();
  switch (mLastResult) {
  case kQorPromptFailed:
    // Without a cancel target the run ends here and prompt() returns the failed result.
    mImp->nextFocus = targetOf(mImp->cancelTargets, current);
    notify(kCancel);
    onCancel(current);
    break;
  case kQorPromptNone:
    mImp->nextFocus = targetOf(mImp->noneTargets, current);
    notify(kNone);
    onNone(current);
    break;
  case kQorPromptKeyword:
    mImp->nextFocus = keywordTarget();
    notify(kKeyword);
    onKeyword(current);
    break;
  case kQorPromptValue: {
    // A missing entry and a null target differ here: the first moves on to the next registered
    // prompt, the second ends the run.
    const auto found = mImp->valueTargets.find(current);
    mImp->nextFocus = found != mImp->valueTargets.end() ? found->second : nextPrompt(current);
    notify(kValue);
    onValue(current);
    break;
  }
  default: {
    std::string text;
    QorResourceManager::loadString(text, qorVerbixAppName(), kUnexpectedResult);
    kyutPrintf(text.c_str(), mLastResult);
  }
  }
}

// The first match in order of registration wins, so a transition bound to one source must be added
// before a general one for the same keyword.
QorUiPrompt* QorUiPromptSheet::keywordTarget() const
{
  QorUiPrompt* current = mImp->currentFocus;
  for (const auto& transition : mImp->keywordTransitions)
    if (transition.keyword == current->keyword() &&
        (!transition.source || transition.source == current))
      return transition.target;
  // An unmatched keyword keeps the focus, so the same prompt is asked again.
  return current;
}

void QorUiPromptSheet::moveToRecent(QorUiPrompt* prompt)
{
  std::vector<std::int16_t>* history = focusHistory();
  const int index = indexOf(prompt);
  if (!history || index < 0)
    return;
  // Removing the old entry first keeps each index in the history once: with 0, 1, 2 a new focus on
  // 1 gives 0, 2, 1.
  std::erase(*history, std::int16_t(index));
  history->push_back(std::int16_t(index));
}

int QorUiPromptSheet::jigSampler(int& status)
{
  notify(kBeforeSampling);
  return sampleFocus(mImp->currentFocus, status);
}

int QorUiPromptSheet::jigUpdate()
{
  notify(kBeforeUpdating);
  return updateFocus(mImp->currentFocus);
}

int QorUiPromptSheet::jigDraw(QorStreamKymo* stream)
{
  notify(kBeforeDrawing);
  return drawFocus(mImp->currentFocus, stream);
}

void QorUiPromptSheet::addPrompt(QorUiPrompt* prompt)
{
  // The order of these calls matters: the first prompt starts the run, and each one is the default
  // value target of the one before it.
  mImp->prompts.push_back(prompt);
}

void QorUiPromptSheet::addPrompt(QorUiPrompt* prompt, QorUiPrompt* valueTarget,
                                 QorUiPrompt* cancelTarget)
{
  addPrompt(prompt);
  // A null target is stored too, so that a value ends the run instead of falling through to the
  // next prompt.
  mImp->valueTargets[prompt] = valueTarget;
  mImp->cancelTargets[prompt] = cancelTarget;
}

void QorUiPromptSheet::addPrompt(QorUiPrompt* prompt, QorUiPrompt* valueTarget,
                                 QorUiPrompt* cancelTarget, QorUiPrompt* noneTarget)
{
  addPrompt(prompt, valueTarget, cancelTarget);
  mImp->noneTargets[prompt] = noneTarget;
}

void QorUiPromptSheet::addKeywordTransition(const char* keyword, QorUiPrompt* target)
{
  addKeywordTransition(keyword, nullptr, target);
}

void QorUiPromptSheet::addKeywordTransition(const char* keyword, QorUiPrompt* source,
                                            QorUiPrompt* target)
{
  // Cut to its leading word, because keywordTarget() compares it exactly with the prompt's
  // keyword.
  mImp->keywordTransitions.push_back({qorCanonicalKeyword(keyword ? keyword : ""), source, target});
}

void QorUiPromptSheet::setNextFocusLRU(QorUiPrompt* prompt)
{
  if (prompt == mImp->currentFocus)
    qorShowError("current focus not allowed for setNextFocusLRU");
  const std::vector<std::int16_t>* history = focusHistory();
  if (!history)
    return;
  const int next = indexOf(mImp->nextFocus);
  const int wanted = indexOf(prompt);
  // Walks from the newest entry back; whichever of the two is met first wins. With history 0, 2,
  // 1, next focus 0 and prompt 2, the walk meets 2 first and takes it. A null next focus has index
  // -1, which is never in the history, so any prompt focused before wins.
  for (auto index = history->rbegin(); index != history->rend(); ++index) {
    if (*index == next)
      return;
    if (*index == wanted) {
      mImp->nextFocus = prompt;
      return;
    }
  }
}

QorUiPrompt* QorUiPromptSheet::nextPrompt(QorUiPrompt* prompt) const
{
  const std::vector<QorUiPrompt*>& prompts = mImp->prompts;
  if (!prompt)
    return prompts.empty() ? nullptr : prompts.front();
  const int index = indexOf(prompt);
  // The last prompt and an unregistered one both give null.
  return index < 0 || index + 1 >= int(prompts.size()) ? nullptr : prompts[index + 1];
}

int QorUiPromptSheet::indexOf(const QorUiPrompt* prompt) const
{
  const std::vector<QorUiPrompt*>& prompts = mImp->prompts;
  const auto found = std::find(prompts.begin(), prompts.end(), prompt);
  return !prompt || found == prompts.end() ? -1 : int(found - prompts.begin());
}

double QorUiPromptSheet::readDouble(const char* name, double defaultValue)
{
  QorRegistryInfo* info = nullptr;
  std::string key;
  getRegistryLocation(info, key);
  // Without a location the default comes back and the registry is not read.
  return info && !key.empty() ? info->getDouble(key, name, defaultValue, false) : defaultValue;
}

void QorUiPromptSheet::writeDouble(const char* name, double value)
{
  QorRegistryInfo* info = nullptr;
  std::string key;
  getRegistryLocation(info, key);
  // Without a location the value is dropped silently.
  if (info && !key.empty())
    info->setDouble(key, name, value);
}

int QorUiPromptSheet::readInt(const char* name, int defaultValue)
{
  QorRegistryInfo* info = nullptr;
  std::string key;
  getRegistryLocation(info, key);
  return info && !key.empty() ? info->getDword(key, name, defaultValue, false) : defaultValue;
}

void QorUiPromptSheet::writeInt(const char* name, int value)
{
  QorRegistryInfo* info = nullptr;
  std::string key;
  getRegistryLocation(info, key);
  if (info && !key.empty())
    info->setDword(key, name, value);
}

std::string QorUiPromptSheet::describePrompt(QorUiPrompt* prompt)
{
  if (!prompt)
    return "--: NULL";
  const int index = indexOf(prompt);
  char number[16];
  std::snprintf(number, sizeof number, "%2d", index);
  // The explicit std::string gives both branches one string type, so the + joins text; index 3
  // starts the line with " 3".
  return (index < 0 ? std::string("??") : number) + ": prompt =\"" + prompt->displayPrompt() + "\"";
}

void QorUiPromptSheet::displayCoordinateSystem(KyGeMatrix3d& matrix, const KyGePoint3d& point)
{
  qorViewMatrix(matrix);
  // Multiplied from the left, the translation applies after the view matrix, so the local origin
  // lands on the point itself.
  matrix = KyGeMatrix3d::translation(point.asVector()) * matrix;
}

void QorUiPromptSheet::pushGlyphTransform(QorStreamKymo* stream, const KyGePoint3d& point,
                                          double scale)
{
  KyGeMatrix3d matrix;
  displayCoordinateSystem(matrix, point);
  // A scale of zero, below zero or within the tolerance is ignored, which leaves the glyph
  // unscaled.
  if (scale > kGlyphTolerance)
    matrix = matrix * KyGeMatrix3d::scaling(scale, KyGePoint3d::kOrigin);
  // The transform stays pushed on return; the caller has to pop it after drawing.
  stream->pushModelTransform(matrix);
}

void QorUiPromptSheet::drawLine2d(QorStreamKymo* stream, double x1, double y1, double x2, double y2)
{
  stream->line3d({x1, y1, 0}, {x2, y2, 0});
}

void QorUiPromptSheet::drawArrowGlyph(QorStreamKymo* stream, double size)
{
  // The tip is at the origin: size 4 draws the shaft to (-4, -4) and the barbs to (-1, -2) and
  // (-2, -1).
  drawLine2d(stream, 0, 0, -size, -size);
  drawLine2d(stream, 0, 0, -0.25 * size, -0.5 * size);
  drawLine2d(stream, 0, 0, -0.5 * size, -0.25 * size);
}

void QorUiPromptSheet::drawCrossGlyph(QorStreamKymo* stream, double size)
{
  drawLine2d(stream, -0.5 * size, -0.5 * size, 0.5 * size, 0.5 * size);
  drawLine2d(stream, 0.5 * size, -0.5 * size, -0.5 * size, 0.5 * size);
}

void QorUiPromptSheet::drawCircleGlyph(QorStreamKymo* stream, double size)
{
  // The size is a diameter; zero stands for 1, a radius of 0.5.
  stream->circle(KyGePoint3d::kOrigin, 0.5 * (size == 0.0 ? 1.0 : size), KyGeVector3d::kZAxis);
}
