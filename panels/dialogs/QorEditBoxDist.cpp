// QorEditBoxDist.cpp - lengths typed, checked and shown in the drawing's units.
#include "QorEditBoxDist.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorUiPrBase.h"
#include "QorVerbixApp.h"

namespace {

// Ids of message formats passed to distanceMessage. The box's label fills the first %s, and the
// range message takes the lower and upper limits after it.
enum QorEditBoxDistText : unsigned {
  kDistNeedsValue = 23567,
  kDistMustNotBeNegative = 23656,
  kDistMustBePositive = 23657,
  kDistMustNotBeZero = 23658,
  kDistMustLieBetween = 23661,
  kDistNotADistance = 23663
};
// This text comes from qorVerbixText and is filled with two limits but no label, so
// checkSecondRange puts the label in front itself.
constexpr unsigned kDistOutsideLimits = 11883;

// Formats may use fewer than three %s, since snprintf ignores surplus arguments. They must hold no
// other conversion, and a result over 1023 characters is cut.
std::string distanceMessage(const std::string& format, const std::string& a,
                            const std::string& b = {}, const std::string& c = {})
{
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), a.c_str(), b.c_str(), c.c_str());
  return text;
}

bool withinPointTolerance(double value)
{
  return std::fabs(value) <= KyGeContext::gTol.equalPoint();
}

} // namespace

QorEditBoxDist::QorEditBoxDist(const char* label, int kind) : QorEditBox(label), checkKind(kind) {}

// When the host can't write the value in the asked mode, it is written again in mode 2 with
// precision -1. parseText compares typed text with this result, so a change here also changes what
// counts as untouched.
std::string QorEditBoxDist::format(double value, int mode) const
{
  std::string text;
  if (kydbRToS(value, mode, precision, text) != kKyDbRtNorm)
    kydbRToS(value, 2, -1, text);
  return text;
}

int QorEditBoxDist::parseNumber(const std::string& text, double& value) const
{
  return kydbDisToF(text, units, value);
}

std::string QorEditBoxDist::valueText() const
{
  return allowVaries && varies ? qorVariesText : format(mValue, units);
}

void QorEditBoxDist::showValue(CWnd* target)
{
  CWnd* window = target ? target : this;
  if (window->GetSafeHwnd())
    window->SetWindowText(valueText().c_str());
}

bool QorEditBoxDist::validateText(CWnd* source, bool showMessages)
{
  CWnd* window = source ? source : this;
  return parseText(window->GetWindowText(), showMessages);
}

// Stores without any check and ends the mixed state. With markChanged false an earlier
// valueChanged stays set; it isn't cleared.
void QorEditBoxDist::setValue(double value, bool markChanged)
{
  varies = false;
  mValue = value;
  if (markChanged)
    valueChanged = true;
}

bool QorEditBoxDist::refuse(const std::string& message, bool showMessages) const
{
  if (showMessages)
    qorShowWarning(message.c_str());
  return false;
}

// Limits are inclusive. Kinds 0 to 3 fall to the default and pass, because refusal tests them
// before calling this.
bool QorEditBoxDist::checkRange(double value, std::string& message) const
{
  switch (checkKind) {
  case kInRange:
    if (value >= mLower && value <= mUpper)
      return true;
    message = distanceMessage(qorPanelsText(kDistMustLieBetween), label, format(mLower, units),
                              format(mUpper, units));
    return false;
  case kAtLeast:
    if (value >= mBound)
      return true;
    // A bound at zero gets the plainer wording: with mBound 0 the message says the value must not
    // be negative, with mBound 5 it names the bound as the box would show it.
    message = withinPointTolerance(mBound)
                  ? distanceMessage(qorPanelsText(kDistMustNotBeNegative), label)
                  : distanceMessage("The value for \"%s\" must be greater or equal to %s.", label,
                                    format(mBound, units));
    return false;
  case kAtMost:
    if (value <= mBound)
      return true;
    message = withinPointTolerance(mBound)
                  ? distanceMessage("The value for \"%s\" cannot be positive", label)
                  : distanceMessage("The value for \"%s\" must be less or equal to %s.", label,
                                    format(mBound, units));
    return false;
  default:
    return true;
  }
}

bool QorEditBoxDist::checkSecondRange(double value, std::string& message) const
{
  // Independent of the check kind: once switched on, it narrows what every kind accepts.
  if (!mSecondRangeOn || (value >= mSecondLower && value <= mSecondUpper))
    return true;
  const std::string limits = distanceMessage(qorVerbixText(kDistOutsideLimits),
                                             format(mSecondLower, 2), format(mSecondUpper, 2));
  message = label + ":" + limits;
  return false;
}

// Runs the checks in order and returns the first failure's message, so an empty string means
// accepted. Only kNotZero uses the point tolerance: a tiny value above 0 passes kPositive but is
// refused by kNotZero.
std::string QorEditBoxDist::refusal(double value) const
{
  if (checkKind == kNotNegative && value < 0)
    return distanceMessage(qorPanelsText(kDistMustNotBeNegative), label);
  if (checkKind == kNotZero && withinPointTolerance(value))
    return distanceMessage(qorPanelsText(kDistMustNotBeZero), label);
  if (checkKind == kPositive && !(value > 0))
    return distanceMessage(qorPanelsText(kDistMustBePositive), label);
  std::string message;
  if (!checkRange(value, message) || !checkSecondRange(value, message))
    return message;
  return {};
}

bool QorEditBoxDist::parseText(const std::string& typed, bool showMessages)
{
  // For blank text find_first_not_of gives npos, which min turns into the size, so substr returns
  // an empty string instead of throwing.
  const std::string text = typed.substr(std::min(typed.size(), typed.find_first_not_of(" \t")));
  if (text.empty()) {
    empty = true;
    return allowEmpty ||
           refuse(distanceMessage(qorPanelsText(kDistNeedsValue), label), showMessages);
  }
  empty = false;
  // Remembered before varies is cleared below: replacing the mixed word with the old value's own
  // text must still count as a change.
  const bool wasVaries = allowVaries && varies;
  if (allowVaries) {
    if (qorIsVariesText(text)) {
      varies = true;
      return true;
    }
    varies = false;
  }
  // The text shown, typed back, keeps every decimal the value has; a leading
  // "!" reads the text as typed.
  const bool forced = text.front() == '!';
  double parsed = mValue;
  // Example: 12.3456 shown as "12.35" and committed unchanged keeps 12.3456, while "!12.35" stores
  // 12.35. An untouched value still goes through refusal, since the limits may have changed after
  // it was set.
  const bool untouched = !forced && text == format(mValue, units);
  if (!untouched && parseNumber(forced ? text.substr(1) : text, parsed) != kKyDbRtNorm)
    return refuse(distanceMessage(qorPanelsText(kDistNotADistance), label), showMessages);
  if (const std::string message = refusal(parsed); !message.empty())
    return refuse(message, showMessages);
  // mValue is written only after every check has passed, so refused text leaves the old number in
  // place.
  if (wasVaries || !untouched) {
    mValue = parsed;
    valueChanged = true;
  }
  return true;
}

int QorEditBoxDist::pickInDrawing()
{
  std::string prompt = label + " ";
  std::unique_ptr<QorUiPrDist> ask;
  // A mixed selection has no single value to offer, so the prompt shows the mixed word and gets no
  // default; otherwise mValue is the default.
  if (varies) {
    prompt += std::string("<") + qorVariesText + ">";
    ask = std::make_unique<QorUiPrDist>(prompt.c_str(), nullptr, checkKind);
    ask->setAllowNone(1);
  } else {
    ask = std::make_unique<QorUiPrDistDef>(prompt.c_str(), nullptr, checkKind, mValue);
  }
  // The prompt also received checkKind, so a one-sided kind passes its single bound as both ends.
  if (checkKind == kInRange)
    ask->setRange(mLower, mUpper);
  else if (checkKind == kAtLeast || checkKind == kAtMost)
    ask->setRange(mBound, mBound);
  ask->setUnits(units);
  ask->setPrecision(precision);
  ask->setLimits(mSecondLower, mSecondUpper);
  const int status = ask->acquire();
  // Any other status leaves the value, the mixed state and the shown text as they were.
  if (status == kQorPromptValue) {
    setValue(ask->value(), true);
    showValue(nullptr);
  }
  return status;
}
