// KyGeLinearEnt3d.h - base of straight 3d curves: a point, a direction and a parameter range.
#pragma once
#include "KyGeCurve3d.h"

class KyGePlanarEnt;

/// Points are pointOnLine() + t * (the direction as given), t in the interval: unbounded
/// for a line, bounded below for a ray, bounded for a segment.
class KyGeLinearEnt3d : public KyGeCurve3d {
public:
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kLinearEnt3d || KyGeCurve3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeLinearEnt3d> copy() const
  {
    return KyGe::staticUniqueCast<KyGeLinearEnt3d>(copyEntity());
  }

  /// The point at parameter 0.
  KyGePoint3d pointOnLine() const { return mPoint; }
  /// The unit direction.
  KyGeVector3d direction() const { return mDir.normal(); }

  bool isParallelTo(const KyGeLinearEnt3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeLinearEnt3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  /// Parallel and on one carrier line.
  bool isColinearTo(const KyGeLinearEnt3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  /// The single crossing point; false for parallel, skew or non-reaching entities.
  bool intersectWith(const KyGeLinearEnt3d& line, KyGePoint3d& point,
                     const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectWith(const KyGePlanarEnt& plane, KyGePoint3d& point,
                     const KyGeTol& tol = KyGeContext::gTol) const;
  using KyGeCurve3d::intersectWith;
  /// The common stretch of two collinear entities, as a line, ray or segment on this
  /// entity's carrier (a zero-length segment when they only touch). False when they are
  /// not collinear or do not meet.
  bool overlap(const KyGeLinearEnt3d& line, std::unique_ptr<KyGeLinearEnt3d>& overlap,
               const KyGeTol& tol = KyGeContext::gTol) const;

  void getInterval(KyGeInterval& interval) const override;
  KyGePoint3d evalPoint(double param) const override { return mPoint + mDir * param; }
  using KyGeCurve3d::evalPoint;
  KyGeVector3d derivAt(double param, int order) const override;
  double paramOf(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  double length(double fromParam, double toParam,
                double tol = KyGeContext::gTol.equalPoint()) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = KyGeContext::gTol.equalPoint()) const override;
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;
  bool isPlanar(KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const override;
  /// A straight stretch needs no inner points: its two ends, whatever the deviation.
  Kymo::ErrorStatus getSamplePoints(double fromParam, double toParam, double approxEps,
                                    std::vector<KyGePoint3d>& points,
                                    std::vector<double>* params = nullptr) const override;
  using KyGeCurve3d::getSamplePoints;
  KyGeBoundBlock3d orthoBoundBlock() const override;
  /// Every affine transform keeps a line; eInvalidInput when it collapses to a point.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;
  Kymo::ErrorStatus reverseParam() override;

protected:
  KyGeLinearEnt3d(const KyGePoint3d& point, const KyGeVector3d& dir, double lower, double upper)
      : mPoint(point), mDir(dir), mLower(lower), mUpper(upper)
  {
  }

  KyGePoint3d mPoint;
  KyGeVector3d mDir;
  double mLower;
  double mUpper;
};
