// QorCacheKey.h - keys of cached shapes that differ by a few distances,
// ordered on the equal-point tolerance's grid so nearly equal sizes share one
// entry and the order stays a strict weak order.
#pragma once
#include <array>
#include <cstdint>

#include "KyGePoint3d.h"

/// Base of the dimension keys: an order between keys of one class.
class QorCacheKey {
public:
  virtual ~QorCacheKey() = default;
  /// `other` must be a key of the same class.
  virtual bool lessThan(const QorCacheKey& other) const = 0;
};

/// A key whose users count their references to it.
class QorCacheKeyRefCounted : public QorCacheKey {
public:
  std::int32_t refCount = 0;
};

/// Shared by the keys: the first component whose grid cells differ decides.
bool qorDistancesLess(const double* a, const double* b, std::size_t count);
bool qorDistancesNonZero(const double* distances, std::size_t count);

/// N distances compared lexicographically, each rounded to the nearest
/// multiple of the equal-point tolerance. A copy takes the distances only.
template <std::size_t N> class QorDistancesRCKey : public QorCacheKeyRefCounted {
public:
  QorDistancesRCKey() { mDistances.fill(0.0); }
  explicit QorDistancesRCKey(const std::array<double, N>& distances) : mDistances(distances) {}
  QorDistancesRCKey(const QorDistancesRCKey& other) : mDistances(other.mDistances) {}
  QorDistancesRCKey& operator=(const QorDistancesRCKey& other)
  {
    mDistances = other.mDistances;
    return *this;
  }
  const std::array<double, N>& distances() const { return mDistances; }
  double distance(std::size_t index) const { return mDistances[index]; }
  void setDistance(std::size_t index, double value) { mDistances[index] = value; }
  bool lessThan(const QorCacheKey& other) const override;
  /// No distance is zero within the equal-point tolerance.
  bool isValid() const { return qorDistancesNonZero(mDistances.data(), N); }

private:
  std::array<double, N> mDistances;
};

template <std::size_t N> bool QorDistancesRCKey<N>::lessThan(const QorCacheKey& other) const
{
  const auto& that = static_cast<const QorDistancesRCKey<N>&>(other);
  return qorDistancesLess(mDistances.data(), that.mDistances.data(), N);
}

class QorDistanceRCKey : public QorDistancesRCKey<1> {
public:
  QorDistanceRCKey() = default;
  explicit QorDistanceRCKey(double distance) : QorDistancesRCKey<1>({distance}) {}
};

class QorTwoDistancesRCKey : public QorDistancesRCKey<2> {
public:
  QorTwoDistancesRCKey() = default;
  QorTwoDistancesRCKey(double d1, double d2) : QorDistancesRCKey<2>({d1, d2}) {}
};

class QorThreeDistancesRCKey : public QorDistancesRCKey<3> {
public:
  QorThreeDistancesRCKey() = default;
  explicit QorThreeDistancesRCKey(const KyGePoint3d& p) : QorDistancesRCKey<3>({p.x, p.y, p.z}) {}
  KyGePoint3d point() const { return {distances()[0], distances()[1], distances()[2]}; }
};

class QorFourDistancesRCKey : public QorDistancesRCKey<4> {
public:
  QorFourDistancesRCKey() = default;
  QorFourDistancesRCKey(double d1, double d2, double d3, double d4)
      : QorDistancesRCKey<4>({d1, d2, d3, d4})
  {
  }
};
