// QorInplaceGripBench.h - the grips of an in-place edit profile, made once as
// the host makes them, and the drag sampled back and forth along X.
#pragma once
#include "KyDbEntity.h"
#include "QorGrip.h"
#include "QorGripFactory.h"
#include <benchmark/benchmark.h>

namespace {

/// The factory's grips of the edit profile, as the host makes them when the
/// profile is selected.
template <class Factory>
QorGripPointArray2 qorBenchProfileGrips(Factory& factory, KyDbObjectId profileId)
{
  QorGripPointArray2 grips;
  if (KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForRead); profile)
    factory.createGrips(profile.get(), 10.0, -KyGeVector3d::kZAxis, grips);
  return grips;
}

/// Each sample one move of the grip by a unit along X, back and forth.
inline void qorBenchDragProfileGrip(benchmark::State& state, KyDbObjectId profileId, QorGrip& grip)
{
  double step = 1.0;
  for (auto _ : state) {
    KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForWrite);
    grip.applyGripMove(profile.get(), KyGeVector3d(step, 0, 0));
    step = -step;
  }
  state.SetComplexityN(state.range(0));
}

} // namespace
