// KyGeSplineEnt3d.h - base of the piecewise-polynomial 3d curves (NURBS, cubic splines,
// polylines): a B-spline, rational or not, evaluated span by span.
#pragma once
#include "KyGeCurve3d.h"
#include "KyGeKnotVector.h"

/// point(t) = sum N_i(t) w_i P_i / sum N_i(t) w_i over the knot domain
/// [knotAt(degree()), knotAt(numControlPoints())]. Weights are all 1 for a non-rational
/// spline. A periodic spline keeps its first degree() control points repeated at the end
/// and wraps parameters outside its domain; any other spline continues its end spans.
/// Every affine transform keeps the spline exactly (its control points are transformed).
class KyGeSplineEnt3d : public KyGeCurve3d {
public:
  /// Degrees above this are refused: evaluation keeps its tables on the stack.
  static constexpr int kMaxDegree = 25;

  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kSplineEnt3d || KyGeCurve3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeSplineEnt3d> copy() const
  {
    return KyGe::staticUniqueCast<KyGeSplineEnt3d>(copyEntity());
  }

  int degree() const { return mDegree; }
  bool isRational() const { return !mWeights.empty(); }
  bool isPeriodic() const { return mPeriodic; }
  int numControlPoints() const { return static_cast<int>(mPoints.size()); }
  KyGePoint3d controlPointAt(int index) const { return mPoints[index]; }
  /// 1 for a non-rational spline.
  double weightAt(int index) const { return mWeights.empty() ? 1.0 : mWeights[index]; }
  int numKnots() const { return mKnots.length(); }
  double knotAt(int index) const { return mKnots[index]; }
  const KyGeKnotVector& knots() const { return mKnots; }

  void getInterval(KyGeInterval& interval) const override;
  /// Any non-empty part of the knot domain (within the interval's tolerance).
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  /// Derivatives of every order; a non-rational spline answers the null vector above its degree.
  KyGeVector3d derivAt(double param, int order) const override;
  double paramOf(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  double length(double fromParam, double toParam,
                double tol = KyGeContext::gTol.equalPoint()) const override;
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;
  bool isPlanar(KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const override;
  /// Every knot in the range is a sample point; straight (degree 1) spans add no others.
  Kymo::ErrorStatus getSamplePoints(double fromParam, double toParam, double approxEps,
                                    std::vector<KyGePoint3d>& points,
                                    std::vector<double>* params = nullptr) const override;
  using KyGeCurve3d::getSamplePoints;
  KyGeBoundBlock3d orthoBoundBlock() const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;
  /// The knot domain maps onto itself: the old parameter t lies at lower + upper - t.
  Kymo::ErrorStatus reverseParam() override;

  /// Whether the data make a spline, without one: eInvalidInput unless degree 1 to
  /// kMaxDegree, more control points than the degree, points.size() + degree + 1 valid
  /// knots, no knot repeated more than degree + 1 times nor more than degree times inside
  /// the domain (the curve stays connected), a domain longer than the knot tolerance,
  /// finite points, and no weights or one positive finite weight per point. Knots within
  /// the tolerance of their predecessor are snapped to it, as a spline keeps them.
  static Kymo::ErrorStatus checkSpline(int degree, KyGeKnotVector& knots,
                                       const std::vector<KyGePoint3d>& points,
                                       const std::vector<double>& weights);

protected:
  /// The straight degree-1 spline from the origin to (1, 0, 0).
  KyGeSplineEnt3d();
  KyGeSplineEnt3d(const KyGeSplineEnt3d&) = default;
  KyGeSplineEnt3d& operator=(const KyGeSplineEnt3d&) = default;

  /// Installs the spline over its whole domain; eInvalidInput (unchanged) for data
  /// checkSpline refuses.
  Kymo::ErrorStatus setSpline(int degree, KyGeKnotVector knots, std::vector<KyGePoint3d> points,
                              std::vector<double> weights, bool periodic);
  /// The parameters of the domain's ends.
  double domainStart() const { return mKnots[mDegree]; }
  double domainEnd() const { return mKnots[numControlPoints()]; }

private:
  /// The span index (degree() to numControlPoints() - 1) whose non-empty knot span holds
  /// the parameter, the end spans taking parameters beyond the domain.
  int findSpan(double u) const;
  /// A parameter outside a periodic domain moved into it.
  double wrapped(double u) const;
  /// The point and its derivatives up to order, as offsets: out[0] + origin is the point,
  /// out[k] the k-th derivative; out holds order + 1 vectors.
  void evaluate(double u, int order, KyGePoint3d& origin, KyGeVector3d* out) const;
  /// The distinct knots strictly between the two parameters, in the order from a to b.
  std::vector<double> breaksBetween(double a, double b) const;

  int mDegree = 1;
  KyGeKnotVector mKnots;
  std::vector<KyGePoint3d> mPoints;
  std::vector<double> mWeights;
  bool mPeriodic = false;
  double mLower = 0.0;
  double mUpper = 1.0;
};
