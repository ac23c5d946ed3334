// KyRxEvent.cpp - the process-wide event source.
#include "KyRxEvent.h"

#include <algorithm>
#include <utility>

#include "KyRxClass.h"
#include "KyRxDictionary.h"

KYRX_DEFINE_MEMBERS(KyRxEventReactor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyRxEvent, KyRxObject, 0, nullptr)

void KyRxEvent::addReactor(KyRxEventReactor* reactor)
{
  if (reactor && std::ranges::find(mReactors, reactor) == mReactors.end())
    mReactors.push_back(reactor);
}

void KyRxEvent::removeReactor(KyRxEventReactor* reactor)
{
  std::erase(mReactors, reactor);
}

// Walks a copy, skipping reactors removed meanwhile, so that a reactor that
// removes another while being told never reaches a deleted one.
template <class Notify> void KyRxEvent::fire(Notify notify)
{
  const std::vector<KyRxEventReactor*> reactors = mReactors;
  for (KyRxEventReactor* reactor : reactors)
    if (std::ranges::find(mReactors, reactor) != mReactors.end())
      notify(*reactor);
}

void KyRxEvent::fireDatabaseConstructed(KyDbDatabase* database)
{
  fire([database](KyRxEventReactor& r) { r.databaseConstructed(database); });
}

void KyRxEvent::fireDatabaseToBeDestroyed(KyDbDatabase* database)
{
  fire([database](KyRxEventReactor& r) { r.databaseToBeDestroyed(database); });
}

void KyRxEvent::fireEvent(const std::function<void(KyRxEventReactor&)>& notify)
{
  fire(notify);
}

bool KyRxEvent::fireVetoable(const std::function<void(KyRxEventReactor&)>& notify,
                             std::string& reason)
{
  // An event told while another is told keeps the outer one's veto apart.
  const bool outer = std::exchange(mVetoed, false);
  std::string outerReason = std::exchange(mVetoReason, {});
  fire(notify);
  reason = std::exchange(mVetoReason, std::move(outerReason));
  return std::exchange(mVetoed, outer);
}

void KyRxEvent::veto(const std::string& reason)
{
  if (!mVetoed)
    mVetoReason = reason;
  mVetoed = true;
}

void KyRxEventReactor::veto(const std::string& reason)
{
  kyrxEvent()->veto(reason);
}

KyRxEvent* kyrxEvent()
{
  return KyRxEvent::cast(kyrxSysRegistry()->at("KyRxEvent"));
}
