// QorStreamStack.h - the stacks an output stream keeps its drawing state on:
// values and composed matrices. They keep their memory once grown, so a
// push and its pop cost no heap traffic in a steady drawing.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGeScale3d.h"

/// Nesting deeper than this is no real drawing but a loop in the data.
constexpr std::size_t kQorStreamMaxDepth = 1024;

/// A stack that refuses pushes past `kQorStreamMaxDepth`. A refused push is
/// still paired by its caller's pop, which then only takes back the refusal,
/// so what the enclosing drawing pushed stays in force.
template <class T> class QorStreamStack {
public:
  QorStreamStack() { mItems.reserve(8); }
  bool push(const T& value)
  {
    if (mRefused > 0 || mItems.size() >= kQorStreamMaxDepth) {
      ++mRefused;
      return false;
    }
    mItems.push_back(value);
    return true;
  }
  /// An unbalanced pop (nothing pushed) does nothing.
  void pop()
  {
    if (mRefused > 0)
      --mRefused;
    else if (!mItems.empty())
      mItems.pop_back();
  }
  void clear()
  {
    mItems.clear();
    mRefused = 0;
  }
  bool empty() const { return mItems.empty(); }
  std::size_t size() const { return mItems.size(); }
  const T& top() const { return mItems.back(); }
  T topOr(const T& fallback) const { return mItems.empty() ? fallback : mItems.back(); }
  /// The entry below the top; only with two or more entries.
  const T& belowTop() const { return mItems[mItems.size() - 2]; }
  bool contains(const T& value) const
  {
    return std::find(mItems.begin(), mItems.end(), value) != mItems.end();
  }
  const std::vector<T>& items() const { return mItems; }

private:
  std::vector<T> mItems;
  std::size_t mRefused = 0;
};

/// Composed transforms: element 0 is the identity and the current matrix is
/// the enclosing one times the last pushed, so a transform pushed later
/// applies first. The inverse is computed on demand and cached.
class QorStreamMatrixStack {
public:
  QorStreamMatrixStack()
  {
    mItems.reserve(4);
    mItems.emplace_back();
  }
  /// Refuses (eInvalidInput) a singular or non-finite matrix and, past the
  /// depth cap, every matrix; the caller's matching pop stays paired.
  Kymo::ErrorStatus push(const KyGeMatrix3d& matrix)
  {
    if (mRefused > 0 || mDepth + 1 >= kQorStreamMaxDepth || !isUsable(matrix)) {
      ++mRefused;
      return Kymo::eInvalidInput;
    }
    const KyGeMatrix3d composed = mDepth == 0 ? matrix : mItems[mDepth] * matrix;
    if (++mDepth < mItems.size())
      mItems[mDepth] = composed;
    else
      mItems.push_back(composed);
    mInverseStale = true;
    return Kymo::eOk;
  }
  void pop()
  {
    if (mRefused > 0) {
      --mRefused;
      return;
    }
    if (mDepth > 0)
      --mDepth;
    else
      mItems[0].setToIdentity();
    mInverseStale = true;
  }
  void clear()
  {
    mDepth = 0;
    mRefused = 0;
    mItems[0].setToIdentity();
    mInverseStale = true;
  }
  std::size_t depth() const { return mDepth; }
  const KyGeMatrix3d& current() const { return mItems[mDepth]; }
  const KyGeMatrix3d& inverse() const
  {
    if (mInverseStale) {
      mInverse = mDepth == 0 ? KyGeMatrix3d() : current().inverse();
      mInverseStale = false;
    }
    return mInverse;
  }

private:
  static bool isUsable(const KyGeMatrix3d& m)
  {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (!std::isfinite(m(r, c)))
          return false;
    return !m.isSingular();
  }
  std::vector<KyGeMatrix3d> mItems;
  std::size_t mDepth = 0;
  std::size_t mRefused = 0;
  mutable KyGeMatrix3d mInverse;
  mutable bool mInverseStale = true;
};
