// KyGeCurve3d.h - base protocol of the 3d curves: parameters, points, lengths, sampling,
// intersections.
#pragma once
#include "KyGeBoundBlock3d.h"
#include "KyGeEntity3d.h"
#include "KyGeInterval.h"

#include <vector>

class KyGePlane;

/// A curve is a map from its parameter interval to space. The base answers every query
/// numerically from evalPoint/derivAt; lines and circular arcs answer in closed form.
/// Numerical searches are bounded: they converge or give up, never loop.
class KyGeCurve3d : public KyGeEntity3d {
public:
  /// Chord-deviation sampling stops at this many points per call.
  static constexpr int kMaxSamplePoints = 1 << 20;

  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kCurve3d || KyGeEntity3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeCurve3d> copy() const
  {
    return KyGe::staticUniqueCast<KyGeCurve3d>(copyEntity());
  }

  /// Sets the bounds of the given interval (its tolerance stays).
  virtual void getInterval(KyGeInterval& interval) const = 0;
  /// Bounds the curve to the interval; eInvalidInput (unchanged) when this curve cannot
  /// take it (an empty interval, more than a full turn of an arc, an unbounded one).
  virtual Kymo::ErrorStatus setInterval(const KyGeInterval& interval) = 0;
  virtual KyGePoint3d evalPoint(double param) const = 0;
  /// The derivative of the given order (1 or 2; higher orders answer the null vector
  /// unless the curve knows better).
  virtual KyGeVector3d derivAt(double param, int order) const = 0;
  /// The point with its first numDeriv derivatives in derivs (resized).
  KyGePoint3d evalPoint(double param, int numDeriv, std::vector<KyGeVector3d>& derivs) const;
  /// The start point, when the interval is bounded below.
  bool hasStartPoint(KyGePoint3d& point) const;
  bool hasEndPoint(KyGePoint3d& point) const;

  /// The parameter of the curve's point nearest to the given point (its own parameter
  /// when the point is on the curve).
  virtual double paramOf(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGePoint3d closestPointTo(const KyGePoint3d& point,
                             const KyGeTol& tol = KyGeContext::gTol) const;
  double distanceTo(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  /// As isOn, also giving the point's parameter when it is on the curve.
  bool isOn(const KyGePoint3d& point, double& param, const KyGeTol& tol = KyGeContext::gTol) const;

  /// Arc length between two parameters (order does not matter), to within tol.
  virtual double length(double fromParam, double toParam,
                        double tol = KyGeContext::gTol.equalPoint()) const;
  /// The parameter at the given arc length from the datum, forwards or backwards. On a
  /// bounded curve a length beyond the end stops at the end.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                               double tol = KyGeContext::gTol.equalPoint()) const;

  /// Start and end coincide (bounded curves only).
  virtual bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const;
  /// The curve lies in one plane; a straight curve lies in many, one of which is given.
  virtual bool isPlanar(KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const;

  /// Points (and their parameters) from fromParam to toParam such that no chord strays
  /// further than approxEps from the curve; both ends included. eInvalidInput for a
  /// deviation that is not positive and finite or an unbounded range. At most
  /// kMaxSamplePoints points.
  virtual Kymo::ErrorStatus getSamplePoints(double fromParam, double toParam, double approxEps,
                                            std::vector<KyGePoint3d>& points,
                                            std::vector<double>* params = nullptr) const;
  /// The same over the whole interval.
  Kymo::ErrorStatus getSamplePoints(double approxEps, std::vector<KyGePoint3d>& points,
                                    std::vector<double>* params = nullptr) const;
  /// The axis-aligned box around the curve (infinite for unbounded curves).
  virtual KyGeBoundBlock3d orthoBoundBlock() const;

  /// The points where the curves meet. count is the number of points; p1 and p2 hold the
  /// first two. A tangency gives one point. Curves that overlap along a stretch (the same
  /// line, the same circle) answer false with count 0: they have no isolated points.
  bool intersectWith(const KyGeCurve3d& other, int& count, KyGePoint3d& p1, KyGePoint3d& p2,
                     const KyGeTol& tol = KyGeContext::gTol) const;
  /// Every meeting point, in order along this curve.
  bool intersectWith(const KyGeCurve3d& other, std::vector<KyGePoint3d>& points,
                     const KyGeTol& tol = KyGeContext::gTol) const;

  /// Runs the curve the other way round; the point set stays.
  virtual Kymo::ErrorStatus reverseParam() = 0;

protected:
  KyGeCurve3d() = default;
  KyGeCurve3d(const KyGeCurve3d&) = default;
  KyGeCurve3d& operator=(const KyGeCurve3d&) = default;

  /// The interval as two numbers.
  void bounds(double& lower, double& upper) const;
  /// A plane through all the points (one of many for collinear points); false when the
  /// points coincide or do not lie in one plane.
  static bool planeThrough(const std::vector<KyGePoint3d>& points, KyGePlane& plane,
                           const KyGeTol& tol);
};
