// QorGeCurveDistances.h - one curve asked for parameters, points and
// directions at many distances along it.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbCurve;
class KyGeCurve3d;

/// Reads the curve's geometry, ends and length once and inverts each
/// distance within one stretch of a table of lengths, so that a query costs
/// a search and a short root-find rather than a walk of the whole curve.
/// Curves without ge geometry (lines, arcs, circles) are asked directly.
/// The curve must outlive the object and stay unchanged while it is used.
class QorCurveDistances {
public:
  explicit QorCurveDistances(const KyDbCurve& curve);
  ~QorCurveDistances();
  QorCurveDistances(const QorCurveDistances&) = delete;
  QorCurveDistances& operator=(const QorCurveDistances&) = delete;

  double length() const { return mLength; }
  double startParam() const { return mStart; }
  double endParam() const { return mEnd; }
  /// eInvalidInput (with the nearer end's parameter) for a distance before
  /// the start or past the end; one within the point tolerance of an end is that end.
  Kymo::ErrorStatus paramAt(double distance, double& param) const;
  Kymo::ErrorStatus pointAt(double param, KyGePoint3d& point) const;
  Kymo::ErrorStatus firstDeriv(double param, KyGeVector3d& deriv) const;

private:
  void buildTable() const;
  double invertWithin(std::size_t stretch, double distance) const;

  const KyDbCurve& mCurve;
  std::unique_ptr<KyGeCurve3d> mGeometry;
  double mStart = 0.0;
  double mEnd = 0.0;
  double mLength = 0.0;
  // Parameters of the table's stops and the lengths from the start to each.
  mutable std::vector<double> mStops;
  mutable std::vector<double> mLengths;
};
