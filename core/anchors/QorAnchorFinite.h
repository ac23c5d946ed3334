// QorAnchorFinite.h - the check anchors make before they take a point or
// vector from a filer or a caller.
#pragma once
#include <cmath>

/// True when every coordinate of a point or vector is a finite number.
template <class T> bool qorIsFiniteXyz(const T& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
