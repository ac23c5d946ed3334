// QorGeCurveTestSetUp.h - registration of the library's classes for the
// curve tests and the fuzz target, and small curve builders.
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorGeCompCurve2d.h"
#include "QorGeProfile.h"

/// Registers the object library's classes and numbers once per process.
void qorGeTestSetUp();

/// Line segments through the points, in order.
template <class Curve = QorGeCompCurve2d>
std::unique_ptr<Curve> qorGeTestPath(const std::vector<KyGePoint2d>& points)
{
  auto curve = std::make_unique<Curve>();
  curve->addPoints(points);
  return curve;
}

/// The corners of the axis-aligned square from (x0, y0), counter-clockwise
/// unless asked otherwise.
inline std::vector<KyGePoint2d> qorGeTestSquare(double x0, double y0, double size,
                                                bool clockwise = false)
{
  std::vector<KyGePoint2d> p{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
  if (clockwise)
    std::reverse(p.begin(), p.end());
  return p;
}

/// A square 0..10 with the clockwise hole 2..4.
inline std::unique_ptr<QorGeProfile> qorGeTestSquareWithHole()
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 10)));
  profile->addRing(std::make_unique<QorGeRing>(qorGeTestSquare(2, 2, 2, true)));
  return profile;
}

inline std::unique_ptr<QorGeSegment2d> qorGeTestArc(const KyGePoint2d& s, const KyGePoint2d& m,
                                                    const KyGePoint2d& e)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(s, m, e));
}

inline std::unique_ptr<QorGeSegment2d> qorGeTestLine(const KyGePoint2d& s, const KyGePoint2d& e)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(s, e));
}
