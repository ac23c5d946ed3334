// KyGeUnbounded.h - the parameter bound of a curve or range without an end.
// Private to the geometry library.
#pragma once
#include <limits>

inline constexpr double kInf = std::numeric_limits<double>::infinity();
