// KyGeEllipArc2d.h - a 2d elliptical arc (or full ellipse).
#pragma once
#include "KyGeCurve2d.h"
#include "KyGeEllipArc3d.h"

#include <numbers>

class KyGeCircArc2d;

/// point(t) = centre + majorRadius cos t * majorAxis + minorRadius sin t * minorAxis. Any
/// non-degenerate affine transform (unequal scaling included) keeps an ellipse.
class KyGeEllipArc2d : public KyGeCurve2d {
public:
  KyGeEllipArc2d() = default;
  /// The same points as the circular arc (clockwise arcs get a clockwise minor axis).
  explicit KyGeEllipArc2d(const KyGeCircArc2d& arc);
  KyGeEllipArc2d(const KyGePoint2d& center, const KyGeVector2d& majorAxis,
                 const KyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                 double startAngle = 0.0, double endAngle = 2.0 * std::numbers::pi);

  KyGe::EntityId type() const override { return KyGe::kEllipArc2d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kEllipArc2d || KyGeCurve2d::isKindOf(kind);
  }
  std::unique_ptr<KyGeEllipArc2d> copy() const { return std::make_unique<KyGeEllipArc2d>(*this); }

  /// eInvalidInput (unchanged) for zero or non-perpendicular axes or radii that are not positive.
  Kymo::ErrorStatus set(const KyGePoint2d& center, const KyGeVector2d& majorAxis,
                        const KyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                        double startAngle, double endAngle);

  KyGePoint2d center() const;
  KyGeVector2d majorAxis() const;
  KyGeVector2d minorAxis() const;
  double majorRadius() const { return mArc.majorRadius(); }
  double minorRadius() const { return mArc.minorRadius(); }
  double startAng() const { return mArc.startAng(); }
  double endAng() const { return mArc.endAng(); }
  KyGePoint2d startPoint() const;
  KyGePoint2d endPoint() const;
  bool isCircular(const KyGeTol& tol = KyGeContext::gTol) const { return mArc.isCircular(tol); }
  /// The minor axis lies clockwise from the major axis.
  bool isClockWise() const { return mArc.normal().z < 0.0; }

  KyGeEllipArc2d& setCenter(const KyGePoint2d& center);
  Kymo::ErrorStatus setAxes(const KyGeVector2d& majorAxis, const KyGeVector2d& minorAxis);
  Kymo::ErrorStatus setMajorRadius(double radius) { return mArc.setMajorRadius(radius); }
  Kymo::ErrorStatus setMinorRadius(double radius) { return mArc.setMinorRadius(radius); }
  Kymo::ErrorStatus setAngles(double startAngle, double endAngle)
  {
    return mArc.setAngles(startAngle, endAngle);
  }

protected:
  const KyGeCurve3d& twin() const override { return mArc; }
  KyGeCurve3d& twin() override { return mArc; }
  std::unique_ptr<KyGeCurve2d> copyCurve() const override { return copy(); }

private:
  KyGeEllipArc3d mArc;
};
