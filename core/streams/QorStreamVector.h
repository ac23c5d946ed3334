// QorStreamVector.h - the stream that turns whatever is drawn into 3d line
// segments, optionally also host lines in a block.
#pragma once
#include <memory>
#include <vector>

#include "KyGeCurve3d.h"
#include "QorStreamKymo.h"

/// Keeps one segment per line drawn, in drawing order; with a target block
/// (open for write while drawing) each also becomes a host line there, on
/// the stream's layer and colour.
class QorStreamVector : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamVector)
  QorStreamVector() : QorStreamVector(nullptr) {}
  explicit QorStreamVector(KyDbDatabase* database, KyDbBlockTableRecord* target = nullptr)
      : QorStreamKymo(database), mTarget(target)
  {
  }

  const std::vector<std::unique_ptr<KyGeCurve3d>>& lines() const { return mLines; }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// Outlines only: material surface hatching is not turned into lines.
  bool drawsHatching() const override { return mDrawsHatching; }
  bool wantsMappedOutput() const override { return false; }

private:
  std::vector<std::unique_ptr<KyGeCurve3d>> mLines;
  KyDbBlockTableRecord* mTarget;
  bool mDrawsHatching = false;
};
