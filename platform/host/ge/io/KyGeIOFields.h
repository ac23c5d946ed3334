// KyGeIOFields.h - the numbers that file each geometry value, listed once for both
// drawing formats. Private to the geometry filers.
#pragma once
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"

class KyGeCircArc2d;
class KyGeCircArc3d;
class KyGeEllipArc2d;
class KyGeEllipArc3d;
class KyGeLineSeg2d;
class KyGeLineSeg3d;
class KyGeMatrix2d;
class KyGePlane;

/// Each record holds one value's numbers; fields(io, record) hands every number with its
/// DXF group code to the filer adaptor io, in filing order. dataOf takes a value apart;
/// apply checks the numbers read and sets the value (eInvalidInput, unchanged, when they
/// make none).
namespace KyGeIOFields {

struct PlaneData {
  KyGePoint3d origin;
  KyGeVector3d axis1, axis2;
};
struct Matrix2dData {
  double entry[3][3];
};
struct LineSeg2dData {
  KyGePoint2d start, end;
};
struct LineSeg3dData {
  KyGePoint3d start, end;
};
struct CircArc2dData {
  KyGePoint2d center;
  KyGeVector2d refVec;
  double radius, startAngle, endAngle;
  bool isClockWise;
};
struct CircArc3dData {
  KyGePoint3d center;
  KyGeVector3d normal, refVec;
  double radius, startAngle, endAngle;
};
struct EllipArc2dData {
  KyGePoint2d center;
  KyGeVector2d majorAxis, minorAxis;
  double majorRadius, minorRadius, startAngle, endAngle;
};
struct EllipArc3dData {
  KyGePoint3d center;
  KyGeVector3d majorAxis, minorAxis;
  double majorRadius, minorRadius, startAngle, endAngle;
};

template <class Io> void fields(Io& io, PlaneData& d)
{
  io.point(10, d.origin);
  io.vector(11, d.axis1);
  io.vector(12, d.axis2);
}
template <class Io> void fields(Io& io, Matrix2dData& d)
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      io.real(40 + 3 * r + c, d.entry[r][c]);
}
template <class Io> void fields(Io& io, LineSeg2dData& d)
{
  io.point(10, d.start);
  io.point(11, d.end);
}
template <class Io> void fields(Io& io, LineSeg3dData& d)
{
  io.point(10, d.start);
  io.point(11, d.end);
}
template <class Io> void fields(Io& io, CircArc2dData& d)
{
  io.point(10, d.center);
  io.vector(11, d.refVec);
  io.real(40, d.radius);
  io.real(50, d.startAngle);
  io.real(51, d.endAngle);
  io.boolean(290, d.isClockWise);
}
template <class Io> void fields(Io& io, CircArc3dData& d)
{
  io.point(10, d.center);
  io.vector(210, d.normal);
  io.vector(11, d.refVec);
  io.real(40, d.radius);
  io.real(50, d.startAngle);
  io.real(51, d.endAngle);
}
template <class Io> void fields(Io& io, EllipArc2dData& d)
{
  io.point(10, d.center);
  io.vector(11, d.majorAxis);
  io.vector(12, d.minorAxis);
  io.real(40, d.majorRadius);
  io.real(41, d.minorRadius);
  io.real(50, d.startAngle);
  io.real(51, d.endAngle);
}
template <class Io> void fields(Io& io, EllipArc3dData& d)
{
  io.point(10, d.center);
  io.vector(11, d.majorAxis);
  io.vector(12, d.minorAxis);
  io.real(40, d.majorRadius);
  io.real(41, d.minorRadius);
  io.real(50, d.startAngle);
  io.real(51, d.endAngle);
}

PlaneData dataOf(const KyGePlane& value);
Matrix2dData dataOf(const KyGeMatrix2d& value);
LineSeg2dData dataOf(const KyGeLineSeg2d& value);
LineSeg3dData dataOf(const KyGeLineSeg3d& value);
CircArc2dData dataOf(const KyGeCircArc2d& value);
CircArc3dData dataOf(const KyGeCircArc3d& value);
EllipArc2dData dataOf(const KyGeEllipArc2d& value);
EllipArc3dData dataOf(const KyGeEllipArc3d& value);

Kymo::ErrorStatus apply(PlaneData d, KyGePlane& value);
Kymo::ErrorStatus apply(Matrix2dData d, KyGeMatrix2d& value);
Kymo::ErrorStatus apply(LineSeg2dData d, KyGeLineSeg2d& value);
Kymo::ErrorStatus apply(LineSeg3dData d, KyGeLineSeg3d& value);
Kymo::ErrorStatus apply(CircArc2dData d, KyGeCircArc2d& value);
Kymo::ErrorStatus apply(CircArc3dData d, KyGeCircArc3d& value);
Kymo::ErrorStatus apply(EllipArc2dData d, KyGeEllipArc2d& value);
Kymo::ErrorStatus apply(EllipArc3dData d, KyGeEllipArc3d& value);

/// Writes the value's fields through the adaptor; its status is the result.
template <class Io, class Value> Kymo::ErrorStatus write(Io& io, const Value& value)
{
  auto d = dataOf(value);
  fields(io, d);
  return io.status();
}

/// Reads the value's fields through the adaptor and sets the value from them. Numbers
/// that make no value are reported on the filer as eInvalidInput; the value stays.
template <class Io, class Value> Kymo::ErrorStatus read(Io& io, Value& value)
{
  auto d = dataOf(value);
  fields(io, d);
  if (io.status() != Kymo::eOk)
    return io.status();
  const Kymo::ErrorStatus es = apply(d, value);
  if (es != Kymo::eOk)
    io.fail(es, "the filed numbers make no valid geometry");
  return es;
}

} // namespace KyGeIOFields
