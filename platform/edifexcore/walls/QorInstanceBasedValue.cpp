// QorInstanceBasedValue.cpp - evaluation and the refusals of instance-based
// values and elevations.
#include "QorInstanceBasedValue.h"

#include <cmath>

// Computes lengths that are either fixed or follow a wall's width, and checks those and the
// elevations of components. Setters test a number before storing it, so a refusal changes nothing.
// Filing writes the raw members past the setters, which is why isValid repeats all their rules.
QorInstanceBasedValue QorInstanceBasedValue::fixed(double value)
{
  QorInstanceBasedValue result;
  result.setBaseValue(value);
  return result;
}

QorInstanceBasedValue QorInstanceBasedValue::wallWidth()
{
  QorInstanceBasedValue result;
  // With base value 0 and the default plus 0, evaluate returns the wall's width unchanged.
  result.setUsesBaseWidth(1);
  return result;
}

Kymo::ErrorStatus QorInstanceBasedValue::setBaseValue(double value)
{
  if (!std::isfinite(value))
    return Kymo::eInvalidInput;
  mBaseValue = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorInstanceBasedValue::setOperation(int operation)
{
  // The operand starts at 0, so setOperand must give a divisor before kDivide is accepted. The
  // test in setOperand guards the same rule from the other side.
  if (operation < kPlus || operation > kTimes || (operation == kDivide && mOperand == 0.0))
    return Kymo::eInvalidInput;
  mOperation = operation;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorInstanceBasedValue::setOperand(double operand)
{
  if (!std::isfinite(operand) || (mOperation == kDivide && operand == 0.0))
    return Kymo::eInvalidInput;
  mOperand = operand;
  return Kymo::eOk;
}

bool QorInstanceBasedValue::isValid() const
{
  return std::isfinite(mBaseValue) && std::isfinite(mOperand) &&
         (mUsesBaseWidth == 0 || mUsesBaseWidth == 1) && mOperation >= kPlus &&
         mOperation <= kTimes && !(mOperation == kDivide && mOperand == 0.0);
}

double QorInstanceBasedValue::evaluate(double baseWidth) const
{
  if (!mUsesBaseWidth)
    return mBaseValue;
  // The base value is added after the operation: base 10, divide by 2 and a wall of 300 give 10 +
  // 150 = 160.
  switch (mOperation) {
  case kMinus:
    return mBaseValue + (baseWidth - mOperand);
  case kDivide:
    return mBaseValue + baseWidth / mOperand;
  case kTimes:
    return mBaseValue + baseWidth * mOperand;
  default:
    return mBaseValue + (baseWidth + mOperand);
  }
}

Kymo::ErrorStatus QorWallModifierElevation::setOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  mOffset = offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallModifierElevation::setReference(int reference)
{
  if (reference < kBaseline || reference > kWallBottom)
    return Kymo::eInvalidInput;
  mReference = reference;
  return Kymo::eOk;
}

bool QorWallModifierElevation::isValid() const
{
  return std::isfinite(mOffset) && mReference >= kBaseline && mReference <= kWallBottom;
}
