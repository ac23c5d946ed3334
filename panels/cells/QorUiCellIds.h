// QorUiCellIds.h - how the cells that hold object ids archive them: as the
// object's handle, read back in the id's own drawing or the working one.
#pragma once
#include <cstdint>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObjectId.h"
#include "QorUiArchive.h"

inline KyDbDatabase* qorCellWorkingDatabase()
{
  const KyDbHostApplicationServices* services = hostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

/// An id goes into an archive as its handle, valid while the program runs;
/// read back it names that handle in the working drawing.
inline void qorArchiveObjectId(QorUiArchive& ar, KyDbObjectId& id)
{
  auto held = static_cast<std::int32_t>(id.handle().value());
  ar.archiveInt(held);
  if (ar.isStoring() || static_cast<std::uint32_t>(held) == id.handle().value())
    return;
  KyDbDatabase* db = id.database() ? id.database() : qorCellWorkingDatabase();
  id = held == 0 || !db ? KyDbObjectId()
                        : KyDbObjectId(db->serial(), KyDbHandle(static_cast<std::uint32_t>(held)));
}
