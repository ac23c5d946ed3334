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

enum DistText : unsigned {
  kNeedsValue = 23567,
  kMustNotBeNegative = 23656,
  kMustBePositive = 23657,
  kMustNotBeZero = 23658,
  kMustLieBetween = 23661,
  kNotADistance = 23663
};
constexpr unsigned kOutsideLimits = 11883;

std::string formatted(const std::string& format, const std::string& a, const std::string& b = {},
                      const std::string& c = {})
{
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), a.c_str(), b.c_str(), c.c_str());
  return text;
}

bool nearZero(double value)
{
  return std::fabs(value) <= KyGeContext::gTol.equalPoint();
}

} // namespace

QorEditBoxDist::QorEditBoxDist(const char* label, int kind) : QorEditBox(label), checkKind(kind) {}

std::string QorEditBoxDist::format(double value, int mode) const
{
  std::string text;
  if (kydbRToS(value, mode, precision, text) != kKyDbRtNorm)
    kydbRToS(value, 2, -1, text);
  return text;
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

bool QorEditBoxDist::checkRange(double value, std::string& message) const
{
  switch (checkKind) {
  case kInRange:
    if (value >= mLower && value <= mUpper)
      return true;
    message = formatted(qorPanelsText(kMustLieBetween), label, format(mLower, units),
                        format(mUpper, units));
    return false;
  case kAtLeast:
    if (value >= mBound)
      return true;
    message = nearZero(mBound) ? formatted(qorPanelsText(kMustNotBeNegative), label)
                               : formatted("The value for \"%s\" must be greater or equal to %s.",
                                           label, format(mBound, units));
    return false;
  case kAtMost:
    if (value <= mBound)
      return true;
    message = nearZero(mBound) ? formatted("The value for \"%s\" cannot be positive", label)
                               : formatted("The value for \"%s\" must be less or equal to %s.",
                                           label, format(mBound, units));
    return false;
  default:
    return true;
  }
}

bool QorEditBoxDist::checkSecondRange(double value, std::string& message) const
{
  if (!mSecondRangeOn || (value >= mSecondLower && value <= mSecondUpper))
    return true;
  const std::string limits =
      formatted(qorVerbixText(kOutsideLimits), format(mSecondLower, 2), format(mSecondUpper, 2));
  message = label + ":" + limits;
  return false;
}

std::string QorEditBoxDist::refusal(double value) const
{
  if (checkKind == kNotNegative && value < 0)
    return formatted(qorPanelsText(kMustNotBeNegative), label);
  if (checkKind == kNotZero && nearZero(value))
    return formatted(qorPanelsText(kMustNotBeZero), label);
  if (checkKind == kPositive && !(value > 0))
    return formatted(qorPanelsText(kMustBePositive), label);
  std::string message;
  if (!checkRange(value, message) || !checkSecondRange(value, message))
    return message;
  return {};
}

bool QorEditBoxDist::parseText(const std::string& typed, bool showMessages)
{
  const std::string text = typed.substr(std::min(typed.size(), typed.find_first_not_of(" \t")));
  if (text.empty()) {
    empty = true;
    return allowEmpty || refuse(formatted(qorPanelsText(kNeedsValue), label), showMessages);
  }
  empty = false;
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
  const bool untouched = !forced && text == format(mValue, units);
  if (!untouched && kydbDisToF(forced ? text.substr(1) : text, units, parsed) != kKyDbRtNorm)
    return refuse(formatted(qorPanelsText(kNotADistance), label), showMessages);
  if (const std::string message = refusal(parsed); !message.empty())
    return refuse(message, showMessages);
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
  if (varies) {
    prompt += std::string("<") + qorVariesText + ">";
    ask = std::make_unique<QorUiPrDist>(prompt.c_str(), nullptr, checkKind);
    ask->setAllowNone(1);
  } else {
    ask = std::make_unique<QorUiPrDistDef>(prompt.c_str(), nullptr, checkKind, mValue);
  }
  if (checkKind == kInRange)
    ask->setRange(mLower, mUpper);
  else if (checkKind == kAtLeast || checkKind == kAtMost)
    ask->setRange(mBound, mBound);
  ask->setUnits(units);
  ask->setPrecision(precision);
  ask->setLimits(mSecondLower, mSecondUpper);
  const int status = ask->acquire();
  if (status == kQorPromptValue) {
    setValue(ask->value(), true);
    showValue(nullptr);
  }
  return status;
}
