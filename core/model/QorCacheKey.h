// QorCacheKey.h - keys of cached shapes that differ by a few distances,
// ordered with the equal-point tolerance so nearly equal sizes share one entry.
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

/// N distances compared lexicographically; a component is less only when it is
/// below the other by more than the equal-point tolerance.
template <std::size_t N> class QorDistancesRCKey : public QorCacheKeyRefCounted {
public:
  explicit QorDistancesRCKey(const std::array<double, N>& distances) : mDistances(distances) {}
  const std::array<double, N>& distances() const { return mDistances; }
  bool lessThan(const QorCacheKey& other) const override;

private:
  std::array<double, N> mDistances;
};

/// Shared by the keys: the first component that differs beyond the tolerance decides.
bool qorDistancesLess(const double* a, const double* b, std::size_t count);

template <std::size_t N> bool QorDistancesRCKey<N>::lessThan(const QorCacheKey& other) const
{
  const auto& that = static_cast<const QorDistancesRCKey<N>&>(other);
  return qorDistancesLess(mDistances.data(), that.mDistances.data(), N);
}

class QorDistanceRCKey : public QorDistancesRCKey<1> {
public:
  explicit QorDistanceRCKey(double distance) : QorDistancesRCKey<1>({distance}) {}
};

class QorTwoDistancesRCKey : public QorDistancesRCKey<2> {
public:
  QorTwoDistancesRCKey(double d1, double d2) : QorDistancesRCKey<2>({d1, d2}) {}
};

class QorThreeDistancesRCKey : public QorDistancesRCKey<3> {
public:
  explicit QorThreeDistancesRCKey(const KyGePoint3d& p) : QorDistancesRCKey<3>({p.x, p.y, p.z}) {}
  KyGePoint3d point() const { return {distances()[0], distances()[1], distances()[2]}; }
};

class QorFourDistancesRCKey : public QorDistancesRCKey<4> {
public:
  QorFourDistancesRCKey(double d1, double d2, double d3, double d4)
      : QorDistancesRCKey<4>({d1, d2, d3, d4})
  {
  }
};
