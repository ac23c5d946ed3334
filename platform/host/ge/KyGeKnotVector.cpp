// KyGeKnotVector.cpp - knot sequences.
#include "KyGeKnotVector.h"

#include <cmath>

// Stores knots unchecked and answers questions about them under one tolerance, mTol. Nothing here
// sorts the sequence, so distinctKnots() and snapEqualKnots(), which look only backwards, rely on
// equal knots being neighbours.
KyGeKnotVector& KyGeKnotVector::set(std::vector<double> knots, double tol)
{
  mKnots = std::move(knots);
  mTol = tol;
  return *this;
}

bool KyGeKnotVector::isValid() const
{
  if (!std::isfinite(mTol) || mTol < 0.0)
    return false;
  for (size_t i = 0; i < mKnots.size(); ++i) {
    if (!std::isfinite(mKnots[i]))
      return false;
    if (i > 0 && mKnots[i] < mKnots[i - 1] - mTol)
      return false;
  }
  return true;
}

int KyGeKnotVector::multiplicityAt(int index) const
{
  if (index < 0 || index >= length())
    return 0;
  int count = 0;
  for (double k : mKnots)
    if (std::abs(k - mKnots[index]) <= mTol)
      ++count;
  return count;
}

std::vector<double> KyGeKnotVector::distinctKnots() const
{
  std::vector<double> out;
  for (double k : mKnots)
    if (out.empty() || std::abs(k - out.back()) > mTol)
      out.push_back(k);
  return out;
}

KyGeKnotVector& KyGeKnotVector::snapEqualKnots()
{
  // The predecessor may itself have just been snapped, so a run cannot drift: with tolerance 1,
  // knots 0, 0.6, 1.2 become 0, 0, 1.2.
  for (size_t i = 1; i < mKnots.size(); ++i)
    if (std::abs(mKnots[i] - mKnots[i - 1]) <= mTol)
      mKnots[i] = mKnots[i - 1];
  return *this;
}
