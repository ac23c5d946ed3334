// QorMassTestProfiles.h - rings and profiles the profiled masses and sweeps are made of.
#pragma once
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QorGeProfile.h"

/// A regular polygon about the origin with its first corner at angle `turn`.
inline std::unique_ptr<QorGeRing> qorTestPolygonRing(int corners, double radius,
                                                     bool clockwise = false, double turn = 0.0)
{
  std::vector<KyGePoint2d> points;
  for (int i = 0; i < corners; ++i) {
    const double a = turn + 2 * std::numbers::pi * i / corners * (clockwise ? -1 : 1);
    points.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return std::make_unique<QorGeRing>(points);
}

/// A profile of one ring through the points.
inline std::unique_ptr<QorGeProfile> qorTestPolygonProfile(const std::vector<KyGePoint2d>& points)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

/// An L of 4 by 3 with legs 1 thick: area 6.
inline std::unique_ptr<QorGeProfile> qorTestLShape()
{
  return qorTestPolygonProfile({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}});
}
