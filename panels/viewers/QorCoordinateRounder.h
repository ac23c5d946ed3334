// QorCoordinateRounder.h - rounds the coordinates of line-work to a number
// of significant digits over its largest coordinate, so that ends a
// computation gave a hair apart meet again.
#pragma once

class QorCoordinateRounder {
public:
  /// Digits counted over the larger of |low| and |high|; nothing is rounded
  /// when both are (almost) 0.
  QorCoordinateRounder(double digits, double low, double high);
  double round(double value) const;
  double operator()(double value) const { return round(value); }
  double digits() const { return mDigits; }
  /// Steps per unit; -1 when no rounding is done.
  double factor() const { return mFactor; }

private:
  double mDigits;
  double mFactor = -1.0;
};
