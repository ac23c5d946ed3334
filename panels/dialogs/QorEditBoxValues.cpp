// QorEditBoxValues.cpp - angles and areas typed, checked and shown.
#include "QorEditBoxValues.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "KyDbUnits.h"
#include "QorPanelsApp.h"
#include "QorUiPrBase.h"

namespace {

enum QorEditBoxValuesText : unsigned { kAngleMustNotBeZero = 23658, kAngleMustLieBetween = 23661 };
// Applied to the parsed value on both sides of zero, so -1e-9 counts as zero and 1e-7 does not.
constexpr double kAngleZeroTolerance = 1e-8;
/// Areas are always read and shown as decimal numbers.
constexpr int kAreaUnits = 2;

std::string angleMessage(unsigned id, const std::string& label, const std::string& lower = {},
                         const std::string& upper = {})
{
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), label.c_str(), lower.c_str(),
                upper.c_str());
  return text;
}

} // namespace

QorEditBoxAngle::QorEditBoxAngle(const char* text, int kind) : QorEditBoxDist(text, kind) {}

// parseText of the length box calls this and parseNumber as virtuals, so angles get the same
// handling of untouched text and the leading "!".
std::string QorEditBoxAngle::format(double value, int mode) const
{
  std::string text;
  if (kydbAngToS(value, mode, precision, text) != kKyDbRtNorm)
    kydbAngToS(value, 0, -1, text);
  return text;
}

int QorEditBoxAngle::parseNumber(const std::string& text, double& value) const
{
  return kydbAngToF(text, units, value);
}

// Replaces the base checks entirely, because the angle kinds reuse their numbers: 1 means not zero
// here but not negative in the length box, and 2 means within the range here but not zero there.
// The second range is therefore not applied to angles.
std::string QorEditBoxAngle::refusal(double value) const
{
  if (checkKind == kNotZeroAngle && std::fabs(value) <= kAngleZeroTolerance)
    return angleMessage(kAngleMustNotBeZero, label);
  // Both ends are accepted. Bounds and value are compared as plain numbers in the parser's unit,
  // and format is used only to word the message.
  if (checkKind == kAngleInRange && !(value >= lower() && value <= upper()))
    return angleMessage(kAngleMustLieBetween, label, format(lower(), units),
                        format(upper(), units));
  return {};
}

int QorEditBoxAngle::pickInDrawing()
{
  std::string prompt = label + " ";
  std::unique_ptr<QorUiPrAngle> ask;
  // The mixed state is tested as valueText tests it, so the prompt offers a default exactly when
  // the box shows a number.
  if (allowVaries && varies) {
    prompt += std::string("<") + qorVariesText + ">";
    ask = std::make_unique<QorUiPrAngle>(prompt.c_str(), nullptr, checkKind);
    ask->setAllowNone(1);
  } else {
    ask = std::make_unique<QorUiPrAngleDef>(prompt.c_str(), nullptr, checkKind, value());
  }
  ask->setRange(lower(), upper());
  ask->setAngleUnits(units);
  ask->setAnglePrecision(precision);
  const int status = ask->acquire();
  if (status == kQorPromptValue) {
    // setValue also clears varies, so the following showValue writes the picked angle instead of
    // the mixed word.
    setValue(ask->value(), true);
    showValue(nullptr);
  }
  return status;
}

QorEditBoxArea::QorEditBoxArea(const char* text, int kind) : QorEditBoxDist(text, kind)
{
  // Set in the constructor because the inherited parseText and valueText read units for both
  // parsing and display.
  units = kAreaUnits;
}

bool QorEditBoxArea::parseText(const std::string& typed, bool showMessages)
{
  std::string text = typed.substr(std::min(typed.size(), typed.find_first_not_of(" \t")));
  // A text that starts with the suffix keeps it: there is no number before it.
  if (!mSuffix.empty())
    if (const size_t at = text.find(mSuffix, 1); at != std::string::npos)
      text.erase(at);
  return QorEditBoxDist::parseText(text, showMessages);
}

std::string QorEditBoxArea::valueText() const
{
  const std::string shown = QorEditBoxDist::valueText();
  // The mixed word stays without a suffix; a value of 12.5 with suffix " m2" reads "12.5 m2".
  return allowVaries && varies ? shown : shown + mSuffix;
}

bool QorEditBoxArea::checkRange(double value, std::string& message) const
{
  // The one-sided bound doesn't limit areas. The second range, checked separately by refusal,
  // still applies when it is on.
  if (checkKind == kAtLeast || checkKind == kAtMost)
    return true;
  return QorEditBoxDist::checkRange(value, message);
}

int QorEditBoxArea::pickInDrawing()
{
  const std::string prompt = label + " ";
  QorUiPrDistDef ask(prompt.c_str(), nullptr, checkKind, value());
  ask.setRange(lower(), upper());
  ask.setUnits(kAreaUnits);
  ask.setPrecision(precision);
  ask.setLimits(secondLower(), secondUpper());
  if (ask.acquire() == kQorPromptValue)
    setValue(ask.value(), true);
  return kQorPromptValue;
}
