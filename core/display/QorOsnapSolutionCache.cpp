// QorOsnapSolutionCache.cpp - lookups of cached snap solutions.
#include "QorOsnapSolutionCache.h"

// Looks up snap solutions in two nested ordered maps, first by class, then by mode and marker.
// `find` adds nothing on a miss, while `findOrAdd` makes the missing entries and ignores `initial`
// for a key already there. Returned pointers outlast later additions but not `clear`.
QorOsnapSolution* QorOsnapSolutionCache::find(const KyRxClass* cls, std::int32_t mode,
                                              std::int32_t marker)
{
  const auto byClass = mSolutions.find(cls);
  if (byClass == mSolutions.end())
    return nullptr;
  const auto found = byClass->second.find(QorOsnapSolutionKey(mode, marker));
  return found == byClass->second.end() ? nullptr : &found->second;
}

QorOsnapSolution* QorOsnapSolutionCache::findOrAdd(const KyRxClass* cls, std::int32_t mode,
                                                   std::int32_t marker,
                                                   const QorOsnapSolution& initial)
{
  return &mSolutions[cls].try_emplace(QorOsnapSolutionKey(mode, marker), initial).first->second;
}
