// QorPointOctree.h - an index over a caller's point array that finds a
// stored point matching a new one, so snap points are gathered once each.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGePoint3d.h"

/// A cell of the octree (the root is one too). Holds indices into the
/// caller's array, never points; only cells without children hold any. The
/// caller keeps the array alive, only appends to it and inserts each new
/// index after appending.
class QorPointOctree {
public:
  /// Called with each stored point; any answer but 1 stops the walk.
  using PointCallback = int (*)(const KyGePoint3d& point, void* userData);

  QorPointOctree() : QorPointOctree(nullptr, 64) {}
  /// Indexes every point already in the array; a capacity of 0 or less is 64.
  QorPointOctree(const std::vector<KyGePoint3d>* points, std::int32_t capacity);
  QorPointOctree(const QorPointOctree&) = delete;
  QorPointOctree& operator=(const QorPointOctree&) = delete;
  ~QorPointOctree();

  /// Drops the children and the indices; the box stays.
  void clear();
  std::int32_t capacity() const { return mCapacity; }
  /// Answers the old capacity; 0 or less sets 64.
  std::int32_t setCapacity(std::int32_t capacity);
  void setBox(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
  /// The index of a point already appended to the array.
  void insert(std::int32_t index);
  /// The index of a stored point within the match tolerance on every axis
  /// (strictly), else -1.
  std::int32_t find(const KyGePoint3d& point) const;
  /// Depth first, children in octant order; answers the first answer that
  /// is not 1, else 1 (at once for a null callback).
  int forEachPoint(PointCallback callback, void* userData) const;

  /// Three times this is the host's equal-point tolerance, to six digits.
  static double matchTolerance();
  const KyGePoint3d& minimum() const { return mMin; }
  const KyGePoint3d& maximum() const { return mMax; }
  const KyGePoint3d& centre() const { return mCentre; }
  bool hasChildren() const { return mChildren != nullptr; }
  const QorPointOctree* child(int octant) const
  {
    return mChildren ? &(*mChildren)[octant] : nullptr;
  }

private:
  using Children = std::array<QorPointOctree, 8>;
  int octantOf(const KyGePoint3d& point) const;
  /// Moves one bound of the box (axis 0..2, the high side or not) and those
  /// of the children on that side.
  void moveBound(int axis, bool high, double value);
  void growToTake(const KyGePoint3d& point);
  void insertHere(std::int32_t index);
  void split();
  /// The first of this leaf's points that matches, else -1.
  std::int32_t matchHere(const KyGePoint3d& point, double tolerance) const;
  /// Searches the children within the tolerance of the point, skipping one.
  std::int32_t searchDown(const KyGePoint3d& point, double tolerance,
                          const QorPointOctree* skip) const;

  KyGePoint3d mMin;
  KyGePoint3d mMax;
  KyGePoint3d mCentre;
  std::vector<std::int32_t> mIndices;
  std::int32_t mCapacity = 64;
  const std::vector<KyGePoint3d>* mPoints = nullptr;
  std::unique_ptr<Children> mChildren;
  QorPointOctree* mParent = nullptr;
};
