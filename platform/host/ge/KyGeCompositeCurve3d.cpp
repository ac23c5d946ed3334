// KyGeCompositeCurve3d.cpp - chains of curves, answered piece by piece.
#include "KyGeCompositeCurve3d.h"

#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers each query on a chain by mapping the chain's parameter to one piece and that piece's own
// interval, asking the piece, and mapping parameters back where they are returned. pieceAt() maps
// in and toComposite() maps out; both scale linearly over pieceBounds(), so they must stay inverse
// to each other. The code relies on at least one piece and on non-null, bounded pieces, which
// set() checks before it takes a chain. set() and transformBy() change the stored pieces only
// after their last check has passed.
constexpr int kPlaneSamples = 16;

void pieceBounds(const KyGeCurve3d& c, double& lo, double& hi)
{
  KyGeInterval interval;
  c.getInterval(interval);
  interval.getBounds(lo, hi);
}

} // namespace

KyGeCompositeCurve3d::KyGeCompositeCurve3d()
{
  mCurves.push_back(std::make_unique<KyGeLineSeg3d>());
}

KyGeCompositeCurve3d::KyGeCompositeCurve3d(const KyGeCompositeCurve3d& other)
    : KyGeCurve3d(other), mCurves(cloned(other.mCurves))
{
}

KyGeCompositeCurve3d& KyGeCompositeCurve3d::operator=(const KyGeCompositeCurve3d& other)
{
  if (this != &other)
    mCurves = cloned(other.mCurves);
  return *this;
}

// Delegating to the default constructor first matters: set() changes nothing when it refuses, and
// without the default segment mCurves would then be empty, which pieceAt() and orthoBoundBlock()
// cannot handle.
KyGeCompositeCurve3d::KyGeCompositeCurve3d(Curves&& curves, const KyGeTol& tol)
    : KyGeCompositeCurve3d()
{
  set(std::move(curves), tol);
}

KyGeCompositeCurve3d::Curves KyGeCompositeCurve3d::cloned(const Curves& curves)
{
  Curves out;
  for (const auto& c : curves)
    out.push_back(c->copy());
  return out;
}

Kymo::ErrorStatus KyGeCompositeCurve3d::set(Curves&& curves, const KyGeTol& tol)
{
  if (curves.empty())
    return Kymo::eInvalidInput;
  KyGePoint3d previousEnd;
  // Only neighbouring ends are compared, each with the piece just before it. The last end is not
  // compared with the first start, so open chains pass as well as closed ones.
  for (size_t i = 0; i < curves.size(); ++i) {
    KyGePoint3d start, end;
    if (!curves[i] || !curves[i]->hasStartPoint(start) || !curves[i]->hasEndPoint(end))
      return Kymo::eInvalidInput;
    if (i > 0 && !start.isEqualTo(previousEnd, tol))
      return Kymo::eInvalidInput;
    previousEnd = end;
  }
  mCurves = std::move(curves);
  curves.clear();
  return Kymo::eOk;
}

int KyGeCompositeCurve3d::pieceAt(double param, double& pieceParam) const
{
  const int last = numCurves() - 1;
  // The clamp comes before the cast because converting an out-of-range double to int is undefined.
  // With three pieces, 3.0 is clamped to index 2 and gives that piece's end; a joint such as 1.0
  // belongs to the later piece, 1.
  const int index = std::isfinite(param)
                        ? static_cast<int>(std::clamp(std::floor(param), 0.0, double(last)))
                        : (param > 0.0 ? last : 0);
  double lo, hi;
  pieceBounds(*mCurves[index], lo, hi);
  // Not clamped: a parameter beyond the chain runs on past the end piece's interval. With piece 0
  // on [0, 8], 0.25 gives 2 and -0.5 gives -4.
  pieceParam = lo + (param - index) * (hi - lo);
  return index;
}

double KyGeCompositeCurve3d::toComposite(int index, double pieceParam) const
{
  double lo, hi;
  pieceBounds(*mCurves[index], lo, hi);
  // A piece whose interval has no width would divide by zero, so it answers its start, the plain
  // index.
  return hi > lo ? index + (pieceParam - lo) / (hi - lo) : index;
}

void KyGeCompositeCurve3d::getInterval(KyGeInterval& interval) const
{
  interval.set(0.0, numCurves());
}

Kymo::ErrorStatus KyGeCompositeCurve3d::setInterval(const KyGeInterval& interval)
{
  const KyGeInterval whole(0.0, numCurves(), interval.tolerance());
  return interval.isEqualTo(whole) ? Kymo::eOk : Kymo::eInvalidInput;
}

KyGePoint3d KyGeCompositeCurve3d::evalPoint(double param) const
{
  double t;
  const int i = pieceAt(param, t);
  return mCurves[i]->evalPoint(t);
}

// At a joint the answer is the later piece's derivative, as pieceAt() picks that piece. For a
// piece on [0, 4], the second derivative is multiplied by 4 squared, 16.
KyGeVector3d KyGeCompositeCurve3d::derivAt(double param, int order) const
{
  double t;
  const int i = pieceAt(param, t);
  double lo, hi;
  pieceBounds(*mCurves[i], lo, hi);
  // Chain rule: the piece's parameter moves hi - lo per unit of ours.
  return mCurves[i]->derivAt(t, order) * std::pow(hi - lo, order);
}

double KyGeCompositeCurve3d::paramOf(const KyGePoint3d& point, const KyGeTol& tol) const
{
  double best = 0.0;
  double bestDist = HUGE_VAL;
  for (int i = 0; i < numCurves(); ++i) {
    const double t = mCurves[i]->paramOf(point, tol);
    const double dist = point.distanceTo(mCurves[i]->evalPoint(t));
    // Strictly less, so on an exact tie the earlier piece keeps the answer.
    if (dist < bestDist) {
      bestDist = dist;
      best = toComposite(i, t);
    }
  }
  return best;
}

double KyGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const
{
  // The order of the two parameters does not matter, and parts beyond the chain add nothing. On
  // three pieces, 0.5 to 2.25 sums [0.5, 1], [1, 2] and [2, 2.25].
  const double a = std::clamp(std::min(fromParam, toParam), 0.0, double(numCurves()));
  const double b = std::clamp(std::max(fromParam, toParam), 0.0, double(numCurves()));
  double sum = 0.0;
  // Only the pieces the range touches: a short range of a long chain stays cheap.
  const int last = std::min(numCurves(), static_cast<int>(std::ceil(b)));
  for (int i = static_cast<int>(std::floor(a)); i < last; ++i) {
    const double from = std::max(a, double(i));
    const double to = std::min(b, double(i + 1));
    if (!(to > from))
      continue;
    double lo, hi;
    pieceBounds(*mCurves[i], lo, hi);
    // The tolerance is split over all the pieces, so the allowed errors of those summed add up to
    // at most tol.
    sum += mCurves[i]->length(lo + (from - i) * (hi - lo), lo + (to - i) * (hi - lo),
                              tol / numCurves());
  }
  return sum;
}

bool KyGeCompositeCurve3d::isPlanar(KyGePlane& plane, const KyGeTol& tol) const
{
  std::vector<KyGePoint3d> points;
  for (const auto& c : mCurves) {
    double lo, hi;
    pieceBounds(*c, lo, hi);
    // Both ends are included, so each piece gives 17 points; planarity is judged from these
    // samples, not from the curve's equation.
    for (int k = 0; k <= kPlaneSamples; ++k)
      points.push_back(c->evalPoint(lo + (hi - lo) * k / kPlaneSamples));
  }
  return planeThrough(points, plane, tol);
}

Kymo::ErrorStatus KyGeCompositeCurve3d::getSamplePoints(double fromParam, double toParam,
                                                        double approxEps,
                                                        std::vector<KyGePoint3d>& points,
                                                        std::vector<double>* params) const
{
  if (!std::isfinite(approxEps) || approxEps <= 0.0 || !std::isfinite(fromParam) ||
      !std::isfinite(toParam))
    return Kymo::eInvalidInput;
  const double n = numCurves();
  const double from = std::clamp(fromParam, 0.0, n);
  const double to = std::clamp(toParam, 0.0, n);
  const bool forward = to >= from;
  points.assign({evalPoint(from)});
  if (params)
    params->assign({from});
  // An empty range still gives two equal points, so a successful call yields at least one segment.
  if (from == to) {
    points.push_back(points.front());
    if (params)
      params->push_back(to);
    return Kymo::eOk;
  }
  std::vector<KyGePoint3d> piecePoints;
  std::vector<double> pieceParams;
  for (int k = 0; k < numCurves(); ++k) {
    const int i = forward ? k : numCurves() - 1 - k;
    // Clamping both ends to the piece keeps the direction: from 2.5 to 0.5, piece 2 is sampled
    // from 2.5 down to 2. Pieces outside the range collapse to a == b and are skipped.
    const double a = std::clamp(from, double(i), double(i + 1));
    const double b = std::clamp(to, double(i), double(i + 1));
    if (a == b)
      continue;
    double lo, hi;
    pieceBounds(*mCurves[i], lo, hi);
    if (const auto es =
            mCurves[i]->getSamplePoints(lo + (a - i) * (hi - lo), lo + (b - i) * (hi - lo),
                                        approxEps, piecePoints, &pieceParams);
        es != Kymo::eOk)
      return es;
    // Every piece starts on the point already taken (the start or the joint).
    points.insert(points.end(), piecePoints.begin() + 1, piecePoints.end());
    if (params)
      for (size_t j = 1; j < pieceParams.size(); ++j)
        params->push_back(toComposite(i, pieceParams[j]));
  }
  return Kymo::eOk;
}

KyGeBoundBlock3d KyGeCompositeCurve3d::orthoBoundBlock() const
{
  // Starting from a real piece's box avoids needing an empty one; extending by the first box again
  // changes nothing.
  KyGeBoundBlock3d box = mCurves.front()->orthoBoundBlock();
  for (const auto& c : mCurves)
    box.extend(c->orthoBoundBlock());
  return box;
}

Kymo::ErrorStatus KyGeCompositeCurve3d::transformBy(const KyGeMatrix3d& m)
{
  // The clones take the transform, so a refusal halfway drops them and leaves no piece moved while
  // its neighbours stay.
  Curves moved = cloned(mCurves);
  for (const auto& c : moved)
    if (const auto es = c->transformBy(m); es != Kymo::eOk)
      return es;
  mCurves = std::move(moved);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyGeCompositeCurve3d::reverseParam()
{
  // Both steps are needed to keep the joints: A to B, B to C must become C to B, B to A.
  std::reverse(mCurves.begin(), mCurves.end());
  for (const auto& c : mCurves)
    c->reverseParam();
  return Kymo::eOk;
}
