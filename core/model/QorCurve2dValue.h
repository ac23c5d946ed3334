// QorCurve2dValue.h - a 2d curve held in place when it is a line segment, as
// the members of a layout mostly are, and on the heap when it is an arc: a
// drawing holds millions of members, and a block of the heap for each of
// their curves was a tenth of reading one.
#pragma once
#include <memory>
#include <optional>

#include "KyGeLineSeg2d.h"

class QorCurve2dValue {
public:
  QorCurve2dValue() = default;
  QorCurve2dValue(const QorCurve2dValue& other) { *this = other; }
  /// A copy of the other's curve.
  QorCurve2dValue& operator=(const QorCurve2dValue& other);

  /// The curve, or null for none.
  const KyGeCurve2d* get() const { return mLine ? &*mLine : mOther.get(); }
  /// Holds a line as its value, another kind as given; null holds none.
  void set(std::unique_ptr<KyGeCurve2d> curve);
  /// The line to read into: the one held, else a new one in place of the curve.
  KyGeLineSeg2d& holdLine();
  /// The curve of another kind to read into, the line dropped.
  std::unique_ptr<KyGeCurve2d>& holdOther();

private:
  std::optional<KyGeLineSeg2d> mLine;
  std::unique_ptr<KyGeCurve2d> mOther;
};
