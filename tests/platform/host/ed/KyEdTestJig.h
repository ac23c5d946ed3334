// KyEdTestJig.h - a drag for tests of what happens while the host drags.
#pragma once
#include <functional>
#include <utility>

#include "KyDbLine.h"
#include "KyEdJig.h"

/// A drag that, at its first sample, runs `during` while the host drags.
class KyEdTestDuringDragJig : public KyEdJig {
public:
  explicit KyEdTestDuringDragJig(std::function<void()> during) : mDuring(std::move(during))
  {
    setDispPrompt("\nSpecify point: ");
  }
  DragStatus sampler() override
  {
    if (mDuring)
      std::exchange(mDuring, nullptr)();
    KyGePoint3d point;
    return acquirePoint(point, KyGePoint3d::kOrigin);
  }
  bool update() override { return true; }
  KyDbEntity* entity() const override { return const_cast<KyDbLine*>(&mLine); }

private:
  std::function<void()> mDuring;
  KyDbLine mLine;
};
