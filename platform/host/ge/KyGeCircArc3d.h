// KyGeCircArc3d.h - a circular arc (or full circle) in space.
#pragma once
#include "KyGeCurve3d.h"

class KyGeLine3d;

/// The parameter is the angle, counter-clockwise about the normal from the reference
/// vector: point(t) = centre + r (cos t * ref + sin t * (normal x ref)). The arc runs from
/// startAng() to endAng(), endAng() - startAng() in (0, 2 pi]; 2 pi is the full circle.
/// Only similarity transforms keep a circle: others (unequal scaling, shear, projection)
/// answer eInvalidInput and leave the arc unchanged; make a KyGeEllipArc3d from the arc
/// and transform that instead.
class KyGeCircArc3d : public KyGeCurve3d {
public:
  /// The unit circle in the world xy plane.
  KyGeCircArc3d();
  /// The full circle; the reference vector is the normal's arbitrary perpendicular.
  KyGeCircArc3d(const KyGePoint3d& center, const KyGeVector3d& normal, double radius);
  KyGeCircArc3d(const KyGePoint3d& center, const KyGeVector3d& normal, const KyGeVector3d& refVec,
                double radius, double startAngle, double endAngle);
  /// Through three points (start, a point on the way, end); see set().
  KyGeCircArc3d(const KyGePoint3d& start, const KyGePoint3d& point, const KyGePoint3d& end);

  KyGe::EntityId type() const override { return KyGe::kCircArc3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kCircArc3d || KyGeCurve3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeCircArc3d> copy() const { return std::make_unique<KyGeCircArc3d>(*this); }

  /// eInvalidInput (unchanged) for a zero normal or a radius that is not positive.
  Kymo::ErrorStatus set(const KyGePoint3d& center, const KyGeVector3d& normal, double radius);
  /// Also eInvalidInput for a reference vector parallel to the normal. The reference
  /// vector is made perpendicular to the normal; an end angle below the start is taken a
  /// turn later; a sweep beyond a full turn is cut to one.
  Kymo::ErrorStatus set(const KyGePoint3d& center, const KyGeVector3d& normal,
                        const KyGeVector3d& refVec, double radius, double startAngle,
                        double endAngle);
  /// The arc from start through point to end. eInvalidInput (unchanged) when two points
  /// coincide or the three are collinear.
  Kymo::ErrorStatus set(const KyGePoint3d& start, const KyGePoint3d& point, const KyGePoint3d& end);

  KyGePoint3d center() const { return mCenter; }
  double radius() const { return mRadius; }
  KyGeVector3d normal() const { return mNormal; }
  KyGeVector3d refVec() const { return mRefVec; }
  double startAng() const { return mStart; }
  double endAng() const { return mEnd; }
  KyGePoint3d startPoint() const { return evalPoint(mStart); }
  KyGePoint3d endPoint() const { return evalPoint(mEnd); }

  KyGeCircArc3d& setCenter(const KyGePoint3d& center);
  /// eInvalidInput (unchanged) for a radius that is not positive.
  Kymo::ErrorStatus setRadius(double radius);
  /// eInvalidInput (unchanged) for zero or parallel vectors.
  Kymo::ErrorStatus setAxes(const KyGeVector3d& normal, const KyGeVector3d& refVec);
  Kymo::ErrorStatus setAngles(double startAngle, double endAngle);
  /// The full circle (sweep of 2 pi within the equal-vector value).
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;
  /// The tangent line at the curve point nearest to the given point; false when that
  /// point is not on the arc.
  bool tangent(const KyGePoint3d& point, KyGeLine3d& line,
               const KyGeTol& tol = KyGeContext::gTol) const;

  void getInterval(KyGeInterval& interval) const override;
  /// Any bounded interval of at most a full turn.
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d derivAt(double param, int order) const override;
  double paramOf(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  double length(double fromParam, double toParam,
                double tol = KyGeContext::gTol.equalPoint()) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = KyGeContext::gTol.equalPoint()) const override;
  bool isPlanar(KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const override;
  Kymo::ErrorStatus getSamplePoints(double fromParam, double toParam, double approxEps,
                                    std::vector<KyGePoint3d>& points,
                                    std::vector<double>* params = nullptr) const override;
  using KyGeCurve3d::getSamplePoints;
  KyGeBoundBlock3d orthoBoundBlock() const override;
  /// Similarities only (see the class note). A mirror keeps the arc on the mirrored side:
  /// the normal follows the transformed axes, so every point maps as the matrix maps it.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;
  /// Flips the normal; the arc keeps its points and now runs from the old end to the old start.
  Kymo::ErrorStatus reverseParam() override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
  KyGeVector3d yAxis() const { return mNormal.crossProduct(mRefVec); }

  KyGePoint3d mCenter;
  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  KyGeVector3d mRefVec = KyGeVector3d::kXAxis;
  double mRadius = 1.0;
  double mStart = 0.0;
  double mEnd;
};
