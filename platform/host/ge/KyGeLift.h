// KyGeLift.h - 2d values lifted into the z = 0 plane and dropped back. Private to the
// geometry library: the 2d curves are computed by their 3d twins in that plane.
#pragma once
#include "KyGeMatrix2d.h"
#include "KyGeMatrix3d.h"

namespace KyGeLift {

inline KyGePoint3d lift(const KyGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}
inline KyGeVector3d lift(const KyGeVector2d& v)
{
  return {v.x, v.y, 0.0};
}
inline KyGePoint2d drop(const KyGePoint3d& p)
{
  return {p.x, p.y};
}
inline KyGeVector2d drop(const KyGeVector3d& v)
{
  return {v.x, v.y};
}

/// The 3d transform that acts on the z = 0 plane as the 2d one does and keeps z.
inline KyGeMatrix3d lift(const KyGeMatrix2d& m)
{
  KyGeMatrix3d out;
  const int map[3] = {0, 1, 3};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out(map[r], map[c]) = m(r, c);
  return out;
}

} // namespace KyGeLift
