// KyGeIOFields.cpp - taking geometry values apart for filing and setting them from what
// was read.
#include "KyGeIOFields.h"

#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"

#include <cmath>

namespace {

/// An adaptor that only asks whether every number read is finite: corrupt data must not
/// reach the setters as NaN.
class FiniteCheck {
public:
  // These methods mirror the ones fields() calls on a filer adaptor, so the check visits exactly
  // the numbers that are filed. The group code is ignored.
  void point(int, const KyGePoint2d& p) { check(p.x, p.y); }
  void point(int, const KyGePoint3d& p) { check(p.x, p.y, p.z); }
  void vector(int, const KyGeVector2d& v) { check(v.x, v.y); }
  void vector(int, const KyGeVector3d& v) { check(v.x, v.y, v.z); }
  void real(int, double value) { check(value); }
  // A bool has no non-finite state; the method exists so that fields() compiles for records with a
  // flag.
  void boolean(int, bool) {}
  bool finite() const { return mFinite; }

private:
  template <class... T> void check(T... values)
  {
    // One NaN or infinity turns the flag off for good; later finite numbers cannot turn it on
    // again.
    mFinite = mFinite && (std::isfinite(values) && ...);
  }
  bool mFinite = true;
};

// The record is taken by non-const reference because fields() asks for one; the check itself
// changes nothing.
template <class Data> bool finite(Data& d)
{
  FiniteCheck check;
  KyGeIOFields::fields(check, d);
  return check.finite();
}

} // namespace

namespace KyGeIOFields {

PlaneData dataOf(const KyGePlane& value)
{
  PlaneData d;
  value.getCoordSystem(d.origin, d.axis1, d.axis2);
  return d;
}

Matrix2dData dataOf(const KyGeMatrix2d& value)
{
  Matrix2dData d;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      d.entry[r][c] = value(r, c);
  return d;
}

// Only the end points are kept; the segment's own parameter range is not part of the record.
LineSeg2dData dataOf(const KyGeLineSeg2d& value)
{
  return {value.startPoint(), value.endPoint()};
}

LineSeg3dData dataOf(const KyGeLineSeg3d& value)
{
  return {value.startPoint(), value.endPoint()};
}

// The braces fill the record by position, so this order must follow the declaration of
// CircArc2dData; swapping two of the doubles would still compile.
CircArc2dData dataOf(const KyGeCircArc2d& value)
{
  return {value.center(),   value.refVec(), value.radius(),
          value.startAng(), value.endAng(), value.isClockWise()};
}

CircArc3dData dataOf(const KyGeCircArc3d& value)
{
  return {value.center(), value.normal(),   value.refVec(),
          value.radius(), value.startAng(), value.endAng()};
}

EllipArc2dData dataOf(const KyGeEllipArc2d& value)
{
  return {value.center(),      value.majorAxis(), value.minorAxis(), value.majorRadius(),
          value.minorRadius(), value.startAng(),  value.endAng()};
}

EllipArc3dData dataOf(const KyGeEllipArc3d& value)
{
  return {value.center(),      value.majorAxis(), value.minorAxis(), value.majorRadius(),
          value.minorRadius(), value.startAng(),  value.endAng()};
}

// The finite test runs before the setter because comparisons with NaN are false and could slip
// through range checks. With finite numbers, the setter's own status is the result.
Kymo::ErrorStatus apply(PlaneData d, KyGePlane& value)
{
  return finite(d) ? value.set(d.origin, d.axis1, d.axis2) : Kymo::eInvalidInput;
}

// Checking all nine entries before the first assignment keeps a bad record from leaving the matrix
// half overwritten. Any finite entries are accepted, including those of a singular matrix.
Kymo::ErrorStatus apply(Matrix2dData d, KyGeMatrix2d& value)
{
  if (!finite(d))
    return Kymo::eInvalidInput;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      value(r, c) = d.entry[r][c];
  return Kymo::eOk;
}

// Any two finite points give eOk, coinciding ones included.
Kymo::ErrorStatus apply(LineSeg2dData d, KyGeLineSeg2d& value)
{
  if (!finite(d))
    return Kymo::eInvalidInput;
  value.set(d.start, d.end);
  return Kymo::eOk;
}

Kymo::ErrorStatus apply(LineSeg3dData d, KyGeLineSeg3d& value)
{
  if (!finite(d))
    return Kymo::eInvalidInput;
  value.set(d.start, d.end);
  return Kymo::eOk;
}

// The setter takes its arguments in another order than the record: radius and angles come before
// the reference vector.
Kymo::ErrorStatus apply(CircArc2dData d, KyGeCircArc2d& value)
{
  return finite(d)
             ? value.set(d.center, d.radius, d.startAngle, d.endAngle, d.refVec, d.isClockWise)
             : Kymo::eInvalidInput;
}

// Unlike the 2d arc, the 3d setter takes the normal and reference vector ahead of the radius, so
// the two calls cannot be copied from each other.
Kymo::ErrorStatus apply(CircArc3dData d, KyGeCircArc3d& value)
{
  return finite(d) ? value.set(d.center, d.normal, d.refVec, d.radius, d.startAngle, d.endAngle)
                   : Kymo::eInvalidInput;
}

// Radii and angles are all doubles, so the compiler would not notice two of them exchanged; major
// comes before minor and start before end.
Kymo::ErrorStatus apply(EllipArc2dData d, KyGeEllipArc2d& value)
{
  return finite(d) ? value.set(d.center, d.majorAxis, d.minorAxis, d.majorRadius, d.minorRadius,
                               d.startAngle, d.endAngle)
                   : Kymo::eInvalidInput;
}

// Same argument order as the 2d ellipse, with 3d centre and axes; a refusal by the setter is
// passed on to read(), which records it on the filer.
Kymo::ErrorStatus apply(EllipArc3dData d, KyGeEllipArc3d& value)
{
  return finite(d) ? value.set(d.center, d.majorAxis, d.minorAxis, d.majorRadius, d.minorRadius,
                               d.startAngle, d.endAngle)
                   : Kymo::eInvalidInput;
}

} // namespace KyGeIOFields
