// QorStreamSpatialTree.h - the recording stream through which a spatial
// tree learns where an object lies: bound blocks, bodies and extents boxes
// become the centres of the tree's grid cells they touch; line work leaves
// no trace.
#pragma once
#include <cstdint>
#include <vector>

#include "QorStreamKymo.h"

class QorGeExtents3d;
class QorSpatialTree;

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
