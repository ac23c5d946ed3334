// QorSlabBenchOutline.h - the slab outline the slab benchmarks measure on.
#pragma once
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "QorSlabOutline.h"

/// A toothed ring of `n` vertices about (dx, 0), radius alternating 10000
/// and two vertex spacings less, so the teeth keep their shape as n grows;
/// every other edge a shallow arc.
inline QorSlabOutline qorBenchStarOutline(int n, double dx = 0.0)
{
  QorSlabRing ring;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    const double radius = i % 2 == 0 ? 10000.0 : 10000.0 - 4.0 * std::numbers::pi * 10000.0 / n;
    ring.vertices.push_back(
        {{dx + radius * std::cos(angle), radius * std::sin(angle)}, i % 2 == 0 ? 0.05 : 0.0});
  }
  QorSlabOutline outline;
  if (outline.addRing(ring) != Kymo::eOk)
    std::abort();
  return outline;
}
