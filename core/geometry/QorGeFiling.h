// QorGeFiling.h - the DXF group loop the geometry readers share (private to
// the geometry folder).
#pragma once
#include <functional>

#include "KyDbDxfFiler.h"
#include "QorFilingConvention.h"

/// Hands each group to `take` in any order until one it does not take,
/// which is pushed back; the end of the data ends well too. Any other read
/// failure is unreadable data (eInvalidDxfCode). The filer's status.
inline Kymo::ErrorStatus qorGeDxfReadGroups(KyDbDxfFiler* filer,
                                            const std::function<bool(const KyDbDxfItem&)>& take)
{
  KyDbDxfItem item;
  while (true) {
    const auto es = filer->readItem(&item);
    if (es == Kymo::eEndOfFile)
      break;
    if (es != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    if (!take(item)) {
      filer->pushBackItem();
      break;
    }
    if (filer->filerStatus() != Kymo::eOk)
      break;
  }
  return filer->filerStatus();
}
