// KyGeEllipArc3d.h - an elliptical arc (or full ellipse) in space.
#pragma once
#include "KyGeCurve3d.h"

class KyGeCircArc3d;

/// point(t) = centre + majorRadius cos t * majorAxis + minorRadius sin t * minorAxis, t from
/// startAng() to endAng() (the parametric angle). The axes are unit and perpendicular;
/// normal = majorAxis x minorAxis. Every non-degenerate affine transform keeps an ellipse:
/// transformBy recomputes the principal axes and shifts the angles so that every point
/// maps as the matrix maps it.
class KyGeEllipArc3d : public KyGeCurve3d {
public:
  /// The unit circle in the world xy plane.
  KyGeEllipArc3d();
  /// The same points as the circular arc, with its reference vector as major axis.
  explicit KyGeEllipArc3d(const KyGeCircArc3d& arc);
  /// The full ellipse.
  KyGeEllipArc3d(const KyGePoint3d& center, const KyGeVector3d& majorAxis,
                 const KyGeVector3d& minorAxis, double majorRadius, double minorRadius);
  KyGeEllipArc3d(const KyGePoint3d& center, const KyGeVector3d& majorAxis,
                 const KyGeVector3d& minorAxis, double majorRadius, double minorRadius,
                 double startAngle, double endAngle);

  KyGe::EntityId type() const override { return KyGe::kEllipArc3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kEllipArc3d || KyGeCurve3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeEllipArc3d> copy() const { return std::make_unique<KyGeEllipArc3d>(*this); }

  /// eInvalidInput (unchanged) for zero or non-perpendicular axes or radii that are not
  /// positive. Angles as for circular arcs.
  Kymo::ErrorStatus set(const KyGePoint3d& center, const KyGeVector3d& majorAxis,
                        const KyGeVector3d& minorAxis, double majorRadius, double minorRadius,
                        double startAngle, double endAngle);

  KyGePoint3d center() const { return mCenter; }
  KyGeVector3d majorAxis() const { return mMajor; }
  KyGeVector3d minorAxis() const { return mMinor; }
  double majorRadius() const { return mMajorRadius; }
  double minorRadius() const { return mMinorRadius; }
  KyGeVector3d normal() const { return mMajor.crossProduct(mMinor); }
  double startAng() const { return mStart; }
  double endAng() const { return mEnd; }
  KyGePoint3d startPoint() const { return evalPoint(mStart); }
  KyGePoint3d endPoint() const { return evalPoint(mEnd); }
  /// Both radii equal within the equal-point value.
  bool isCircular(const KyGeTol& tol = KyGeContext::gTol) const;

  KyGeEllipArc3d& setCenter(const KyGePoint3d& center);
  Kymo::ErrorStatus setAxes(const KyGeVector3d& majorAxis, const KyGeVector3d& minorAxis);
  Kymo::ErrorStatus setMajorRadius(double radius);
  Kymo::ErrorStatus setMinorRadius(double radius);
  Kymo::ErrorStatus setAngles(double startAngle, double endAngle);
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;

  void getInterval(KyGeInterval& interval) const override;
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d derivAt(double param, int order) const override;
  /// The nearest point of the whole ellipse in closed form, taken where it
  /// lies on the arc; elsewhere the search every curve has.
  double paramOf(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  bool isPlanar(KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;
  Kymo::ErrorStatus reverseParam() override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }

  KyGePoint3d mCenter;
  KyGeVector3d mMajor = KyGeVector3d::kXAxis;
  KyGeVector3d mMinor = KyGeVector3d::kYAxis;
  double mMajorRadius = 1.0;
  double mMinorRadius = 1.0;
  double mStart = 0.0;
  double mEnd;
};
