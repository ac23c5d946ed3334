// QorStreamExtent.h - the stream that measures what is drawn into it.
#pragma once
#include "QorGeExtents.h"
#include "QorStreamNoProperties.h"

/// Gathers the box of every point that reaches the primitives, after the
/// model transform in force. Hatches do not count.
class QorStreamExtent : public QorStreamNoHatches<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamExtent)
  explicit QorStreamExtent(KyDbDatabase* database) : QorStreamNoHatches(database) {}

  /// Empty (minimum above maximum) until something is drawn.
  const QorGeExtents3d& extents() const { return mExtents; }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// An arc counts by its box, not by its samples.
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void ellipArcPrimitive(const KyGeEllipArc3d& arc) override;

private:
  QorGeExtents3d mExtents;
};
