// QorStreamExtent.h - the stream that measures what is drawn into it.
#pragma once
#include "QorGeExtents.h"
#include "QorStreamKymo.h"

/// Gathers the box of every point that reaches the primitives, after the
/// model transform in force.
class QorStreamExtent : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamExtent)
  explicit QorStreamExtent(KyDbDatabase* database) : QorStreamKymo(database) {}

  /// Empty (minimum above maximum) until something is drawn.
  const QorGeExtents3d& extents() const { return mExtents; }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  // Hatches do not count.
  void hatchOutline(const KyGeMatrix3d&, const QorDispCompHatch*, std::uint32_t, const KyGePoint3d*,
                    const double*) override
  {
  }
  void hatchProfile(const KyGeMatrix3d&, const QorDispCompHatch*, const QorGeProfile&) override {}
  void hatchOutlineInEcs(const KyDbEntity&, const QorDispCompHatch*, std::uint32_t,
                         const KyGePoint3d*, const double*) override
  {
  }
  void hatchProfileInEcs(const KyDbEntity&, const QorDispCompHatch*, const QorGeProfile&) override
  {
  }

private:
  QorGeExtents3d mExtents;
};
