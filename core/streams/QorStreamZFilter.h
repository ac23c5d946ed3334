// QorStreamZFilter.h - the stream that keeps, where lines overlap in plan,
// only the lowest of them.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeLineSeg3d.h"
#include "QorStreamKymo.h"

/// Keeps the lines drawn into it in four groups by their direction in plan
/// (along y, along x, mostly along x, mostly along y); where two lines of a
/// group overlap in plan, the part of the higher one is removed.
class QorStreamZFilter : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamZFilter)
  QorStreamZFilter() : QorStreamZFilter(nullptr) {}
  explicit QorStreamZFilter(KyDbDatabase* database);
  ~QorStreamZFilter() override;

  std::size_t lineCount() const;
  /// Counting through the groups in order; null at or past the count.
  const KyGeLineSeg3d* lineAt(std::size_t index) const;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;

private:
  struct Item;
  class Group;
  /// The group a line of these plan ends falls in.
  static int groupOf(const KyGePoint3d& start, const KyGePoint3d& end);

  std::array<std::unique_ptr<Group>, 4> mGroups;
};
