// QorStreamSpatialTree.h - the recording stream through which a spatial
// tree learns where an object lies: bound blocks, bodies and extents boxes
// become the centres of the tree's grid cells they touch; line work leaves
// no trace.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "QorStreamKymo.h"

class QorGeExtents3d;
class QorSpatialTree;

/// Whether the cube of centre p and half edge h meets the box within the tolerance.
inline bool qorCubeMeetsBox(const KyGePoint3d& p, double h, const KyGePoint3d& low,
                            const KyGePoint3d& high, double tolerance)
{
  return p.x - h <= high.x + tolerance && low.x <= p.x + h + tolerance &&
         p.y - h <= high.y + tolerance && low.y <= p.y + h + tolerance &&
         p.z - h <= high.z + tolerance && low.z <= p.z + h + tolerance;
}

/// Calls visit(centre) for each centre of the grid of step s from (x0, y0,
/// z0) to (x1, y1, z1) and `slack` beyond, x slowest; steps that no longer
/// move a coordinate end its walk.
template <class Visit>
void qorForEachGridCentre(double x0, double x1, double y0, double y1, double z0, double z1,
                          double s, double slack, const Visit& visit)
{
  for (double x = x0; x <= x1 + slack; x = x + s > x ? x + s : INFINITY)
    for (double y = y0; y <= y1 + slack; y = y + s > y ? y + s : INFINITY)
      for (double z = z0; z <= z1 + slack; z = z + s > z ? z + s : INFINITY)
        visit(KyGePoint3d(x, y, z));
}

class QorStreamSpatialTree : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamSpatialTree)

  explicit QorStreamSpatialTree(QorSpatialTree* tree);

  QorSpatialTree* tree() const { return mTree; }
  /// The samples' exact flag, passed with every sample set.
  bool isExact() const { return mExact; }
  void setExact(bool exact) { mExact = exact; }

  void pushId(std::int32_t id) { mIds.push_back(id); }
  /// Nothing when the stack is empty.
  void popId();
  /// -1 when nothing is pushed.
  std::int32_t currentId() const { return mIds.empty() ? -1 : mIds.back(); }

  /// Samples the cells the block touches, under the model transform.
  void boundBlock(const KyGeBoundBlock3d& block) override;
  /// Samples the cells the body interferes with; the body comes transformed.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  /// Samples every cell of the box's grid span, under the model transform.
  virtual void drawExtents(const QorGeExtents3d& extents);
  virtual Kymo::ErrorStatus recordSamples(const std::vector<KyGePoint3d>& centres, double size,
                                          bool exact) = 0;

private:
  template <class Accept>
  void sample(const KyGePoint3d& low, const KyGePoint3d& high, const KyGePoint3d& growLow,
              const KyGePoint3d& growHigh, double slack, std::size_t& highWater,
              const Accept& accept);

  QorSpatialTree* mTree;
  std::vector<std::int32_t> mIds{-1};
  bool mExact = false;
};

/// The recorder a tree owns: hands each sample set to the tree's insertion
/// under the current id.
class QorStreamSpatialTreeAdd : public QorStreamSpatialTree {
public:
  KYRX_DECLARE_MEMBERS(QorStreamSpatialTreeAdd)

  explicit QorStreamSpatialTreeAdd(QorSpatialTree* tree) : QorStreamSpatialTree(tree) {}

  /// Cells the latest insertion added.
  int lastAdded() const { return mLastAdded; }
  void setLastAdded(int count) { mLastAdded = count; }
  Kymo::ErrorStatus recordSamples(const std::vector<KyGePoint3d>& centres, double size,
                                  bool exact) override;

private:
  int mLastAdded = 0;
};
