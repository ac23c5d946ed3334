// QorGsSampledCircle.cpp - sampling the overlays' circles; the arrow mesh.
#include "QorGsSampledCircle.h"

#include <cmath>
#include <numbers>

#include "KyGeInterval.h"

QorGsSampledCircle::QorGsSampledCircle(const KyGePoint3d& centre, const KyGeVector3d& normal,
                                       double radius)
    : mArc(centre, normal, radius)
{
}

// A count below 1 leaves the earlier points in place.
void QorGsSampledCircle::samplePoints(int n)
{
  if (n < 1)
    return;
  // By count as the host samples: evenly in parameter, both ends included.
  KyGeInterval interval;
  mArc.getInterval(interval);
  // n points span n - 1 steps, so 5 points divide the interval into 4. A single point takes step
  // 0, which avoids dividing by zero.
  const double step = n > 1 ? interval.length() / (n - 1) : 0.0;
  mPoints.clear();
  for (int i = 0; i < n; ++i)
    mPoints.push_back(mArc.evalPoint(interval.lowerBound() + i * step));
  mPoints.push_back(mPoints.front());
}

void QorGsSampledCircle::sampleByDeviation(double deviation)
{
  KyGeInterval interval(KyGeInterval::kDefaultTol);
  mArc.getInterval(interval);
  mParameters.clear();
  // The deviation decides how many points come out; the parameters are collected along with them.
  mArc.getSamplePoints(interval.lowerBound(), interval.upperBound(), deviation, mPoints,
                       &mParameters);
}

void QorGsArrowMesh::build()
{
  const int n = mSides;
  if (n < 3)
    return;
  // Two rings of n vertices, then the bottom centre at 2n, which keeps the (0, 0, 0) assigned
  // here, and the tip at 2n + 1.
  mVertices.assign(std::size_t(2 * n + 2), KyGePoint3d());
  mNormals.assign(mVertices.size(), KyGeVector3d());
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * std::numbers::pi / n;
    mVertices[std::size_t(i)] = KyGePoint3d(std::cos(a), std::sin(a), 0);
    // The top ring is stored backwards: with n = 4, vertex 0 lies below vertex 7 and vertex 1
    // below 6.
    mVertices[std::size_t(2 * n - 1 - i)] = KyGePoint3d(std::cos(a), std::sin(a), 1);
  }
  for (int i = 0; i < 2 * n; ++i)
    mNormals[std::size_t(i)] = mVertices[std::size_t(i)].asVector().normal();
  mVertices[std::size_t(2 * n + 1)] = KyGePoint3d(0, 0, 1.25);
  mNormals[std::size_t(2 * n)] = KyGeVector3d(0, -1, 0);
  mNormals[std::size_t(2 * n + 1)] = KyGeVector3d(0, 0, 1);
  mSide.clear();
  mBottom.clear();
  mTip.clear();
  const auto triangle = [](std::vector<int>& list, int a, int b, int c) {
    // Each face is stored as its corner count followed by its indices.
    list.insert(list.end(), {3, a, b, c});
  };
  for (int i = 0; i < n; ++i) {
    // Wraps round so that the last side joins the first. The corner order below makes the faces
    // point outwards.
    const int j = (i + 1) % n;
    triangle(mSide, i, j, 2 * n - 1 - i);
    triangle(mSide, 2 * n - 1 - i, j, 2 * n - 1 - j);
    triangle(mBottom, i, 2 * n, j);
    triangle(mTip, 2 * n - 1 - j, 2 * n + 1, 2 * n - 1 - i);
  }
}
