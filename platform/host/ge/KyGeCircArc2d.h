// KyGeCircArc2d.h - a 2d circular arc (or full circle), counter-clockwise or clockwise.
#pragma once
#include "KyGeCircArc3d.h"
#include "KyGeCurve2d.h"

/// The parameter is the angle from the reference vector, measured counter-clockwise, or
/// clockwise for a clockwise arc; the arc runs from startAng() to endAng(). Mirroring turns
/// a counter-clockwise arc into a clockwise one with the same angles, so that every point
/// maps as the matrix maps it. Unequal scaling answers eInvalidInput (no longer a circle).
class KyGeCircArc2d : public KyGeCurve2d {
public:
  /// The unit circle, counter-clockwise.
  KyGeCircArc2d() = default;
  /// The full circle.
  KyGeCircArc2d(const KyGePoint2d& center, double radius);
  KyGeCircArc2d(const KyGePoint2d& center, double radius, double startAngle, double endAngle,
                const KyGeVector2d& refVec = KyGeVector2d::kXAxis, bool isClockWise = false);
  /// Through three points (start, a point on the way, end).
  KyGeCircArc2d(const KyGePoint2d& start, const KyGePoint2d& point, const KyGePoint2d& end);

  KyGe::EntityId type() const override { return KyGe::kCircArc2d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kCircArc2d || KyGeCurve2d::isKindOf(kind);
  }
  std::unique_ptr<KyGeCircArc2d> copy() const { return std::make_unique<KyGeCircArc2d>(*this); }

  /// eInvalidInput (unchanged) for a radius that is not positive or a zero reference vector.
  Kymo::ErrorStatus set(const KyGePoint2d& center, double radius);
  Kymo::ErrorStatus set(const KyGePoint2d& center, double radius, double startAngle,
                        double endAngle, const KyGeVector2d& refVec = KyGeVector2d::kXAxis,
                        bool isClockWise = false);
  /// eInvalidInput (unchanged) for coincident or collinear points.
  Kymo::ErrorStatus set(const KyGePoint2d& start, const KyGePoint2d& point, const KyGePoint2d& end);

  KyGePoint2d center() const;
  double radius() const { return mArc.radius(); }
  KyGeVector2d refVec() const;
  double startAng() const { return mArc.startAng(); }
  double endAng() const { return mArc.endAng(); }
  KyGePoint2d startPoint() const;
  KyGePoint2d endPoint() const;
  bool isClockWise() const { return mArc.normal().z < 0.0; }

  KyGeCircArc2d& setCenter(const KyGePoint2d& center);
  Kymo::ErrorStatus setRadius(double radius) { return mArc.setRadius(radius); }
  Kymo::ErrorStatus setAngles(double startAngle, double endAngle)
  {
    return mArc.setAngles(startAngle, endAngle);
  }
  Kymo::ErrorStatus setRefVec(const KyGeVector2d& refVec);

protected:
  const KyGeCurve3d& twin() const override { return mArc; }
  KyGeCurve3d& twin() override { return mArc; }
  std::unique_ptr<KyGeCurve2d> copyCurve() const override { return copy(); }

private:
  KyGeCircArc3d mArc;
};
