// QorGsClip.cpp - outcodes, the parametric segment clipper and rectangle
// intersection.
#include "QorGsClip.h"

#include <algorithm>

namespace {

/// The six boundary values, in the order of the outcode bits; a point is
/// outside a plane where its value is negative.
struct QorGsBoundaries {
  explicit QorGsBoundaries(const QorGsPoint4d& p)
      : b{p.w + p.x, p.w - p.x, p.w + p.y, p.w - p.y, -p.z, p.w + p.z}
  {
  }
  double b[6];
};

/// The planes the segment meets, as parameters of entry and exit; false
/// when it is rejected.
bool clipParameters(const QorGsPoint4d& p0, const QorGsPoint4d& p1, bool nearOn, bool farOn,
                    int mask, int& o0, int& o1, double& t0, double& t1)
{
  o0 = QorGsClip::outcode(p0, nearOn, farOn) & mask;
  o1 = QorGsClip::outcode(p1, nearOn, farOn) & mask;
  if ((o0 & o1) != 0)
    return false;
  t0 = 0.0;
  t1 = 1.0;
  if ((o0 | o1) == 0)
    return true;
  const QorGsBoundaries b0(p0), b1(p1);
  for (int plane = 0; plane < 6; ++plane) {
    const int bit = 1 << plane;
    if (!((o0 | o1) & bit))
      continue;
    const double t = b0.b[plane] / (b0.b[plane] - b1.b[plane]);
    if (o0 & bit)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t1 < t0)
      return false;
  }
  return t0 <= t1;
}

/// Whether the value lies in the span.
bool within(std::int32_t value, std::int32_t start, std::int32_t end)
{
  return start <= value && value <= end;
}

/// One axis of the intersection: b's span [s, e] against a's [as, ae].
void intersectSpan(std::int32_t as, std::int32_t ae, std::int32_t s, std::int32_t e,
                   std::int32_t& start, std::int32_t& extent)
{
  const bool sIn = within(s, as, ae), eIn = within(e, as, ae);
  if (!sIn && !eIn && !(s < as && e > ae)) {
    start = extent = 0;
    return;
  }
  start = sIn ? s : as;
  extent = (eIn ? e : ae) - start + 1;
}

} // namespace

int QorGsClip::outcode(const QorGsPoint4d& p, bool nearOn, bool farOn)
{
  const QorGsBoundaries b(p);
  int code = 0;
  for (int plane = 0; plane < 6; ++plane)
    if (b.b[plane] < 0.0)
      code |= 1 << plane;
  if (!nearOn)
    code &= ~kQorClipNear;
  if (!farOn)
    code &= ~kQorClipFar;
  return code;
}

int QorGsClip::clipSegment(QorGsPoint4d& p0, QorGsPoint4d& p1, bool nearOn, bool farOn, int mask)
{
  int o0 = 0, o1 = 0;
  double t0 = 0.0, t1 = 1.0;
  if (!clipParameters(p0, p1, nearOn, farOn, mask, o0, o1, t0, t1))
    return 1;
  const QorGsVector4d v = p1 - p0;
  // p1 first, while p0 is still the unclipped start.
  if (o1)
    p1 = p0 + t1 * v;
  if (o0)
    p0 = p0 + t0 * v;
  return 0;
}

int QorGsClip::clipSegmentPoint(const QorGsPoint4d& p0, const QorGsPoint4d& p1, bool nearOn,
                                bool farOn, int mask, QorGsPoint4d& out)
{
  int o0 = 0, o1 = 0;
  double t0 = 0.0, t1 = 1.0;
  if (!clipParameters(p0, p1, nearOn, farOn, mask, o0, o1, t0, t1))
    return 1;
  const QorGsVector4d v = p1 - p0;
  if (o1)
    out = p0 + t1 * v;
  if (o0)
    out = p0 + t0 * v;
  return 0;
}

int QorGsClip::outcode2d(int left, int right, int top, int bottom, int x, int y)
{
  int code = x < left ? 1 : (x > right ? 2 : 0);
  if (y < bottom)
    code |= 4;
  else if (y > top)
    code |= 8;
  return code;
}

bool QorRectangle::contains(std::int32_t x, std::int32_t y) const
{
  return within(x, left, right()) && within(y, top, bottom());
}

QorRectangle QorRectangle::intersection(const QorRectangle& a, const QorRectangle& b)
{
  QorRectangle r;
  intersectSpan(a.left, a.right(), b.left, b.right(), r.left, r.width);
  intersectSpan(a.top, a.bottom(), b.top, b.bottom(), r.top, r.height);
  return r;
}
