// QorInstanceBasedValue.h - the values of a wall style component that may
// follow the width of the wall using the style, and the elevations of
// components and wall modifiers.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"

/// `baseValue`, plus the wall's width combined with `operand` when
/// `usesBaseWidth` is set. Setters refuse non-finite numbers, unknown
/// operations and a division by an operand of 0 (eInvalidInput, unchanged).
class QOR_EDIFEX_API QorInstanceBasedValue {
public:
  enum Operation { kPlus = 0, kMinus = 1, kDivide = 2, kTimes = 3 };

  QorInstanceBasedValue() = default;
  /// A fixed length, or the wall's width when `usesBaseWidth` is set.
  static QorInstanceBasedValue fixed(double value);
  static QorInstanceBasedValue wallWidth();

  double baseValue() const { return mBaseValue; }
  Kymo::ErrorStatus setBaseValue(double value);
  int usesBaseWidth() const { return mUsesBaseWidth; }
  void setUsesBaseWidth(int uses) { mUsesBaseWidth = uses != 0; }
  int operation() const { return mOperation; }
  Kymo::ErrorStatus setOperation(int operation);
  double operand() const { return mOperand; }
  Kymo::ErrorStatus setOperand(double operand);
  /// The value for a wall of width `baseWidth`.
  double evaluate(double baseWidth) const;

  bool isValid() const;
  bool operator==(const QorInstanceBasedValue&) const = default;
  /// Files the raw fields; a reader checks `isValid` before the value is used.
  template <class F> void fields(F& f, int firstRealCode, int firstIntegerCode)
  {
    f.real(firstRealCode, mBaseValue);
    f.integer(firstIntegerCode, mUsesBaseWidth);
    f.integer(firstIntegerCode + 1, mOperation);
    f.real(firstRealCode + 1, mOperand);
  }

private:
  double mBaseValue = 0.0;
  int mUsesBaseWidth = 0;
  int mOperation = kPlus;
  double mOperand = 0.0;
};

/// A height measured from one of a wall's levels.
class QOR_EDIFEX_API QorWallModifierElevation {
public:
  enum Reference { kBaseline = 0, kBaseHeight = 1, kWallTop = 2, kWallBottom = 3 };

  double offset() const { return mOffset; }
  /// Refuses a non-finite offset.
  Kymo::ErrorStatus setOffset(double offset);
  int reference() const { return mReference; }
  /// Refuses a reference outside 0 to 3.
  Kymo::ErrorStatus setReference(int reference);

  bool isValid() const;
  bool operator==(const QorWallModifierElevation&) const = default;
  /// Files the raw fields; a reader checks `isValid` before the value is used.
  template <class F> void fields(F& f, int offsetCode, int referenceCode)
  {
    f.real(offsetCode, mOffset);
    f.integer(referenceCode, mReference);
  }

private:
  double mOffset = 0.0;
  int mReference = kBaseline;
};
