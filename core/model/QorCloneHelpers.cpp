// QorCloneHelpers.cpp - deep clones with an optional transform of the copies.
#include "QorCloneHelpers.h"

#include <optional>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbIdMapping.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorTextUtils.h"

namespace {

// Walks the clones of the mapping; `transform`, when given, moves the clones of
// the ids the caller named (not what came along with them).
Kymo::ErrorStatus cloneAndWalk(KyDbDatabase& database, const KyDbObjectIdArray& ids,
                               KyDbObjectId owner, const std::optional<KyGeMatrix3d>& transform,
                               bool verbose)
{
  // Filled by the deep clone with pairs of source and clone ids; the walk below relies on it to
  // find the copies.
  KyDbIdMapping mapping;
  if (const Kymo::ErrorStatus es = database.deepCloneObjects(ids, owner, mapping);
      es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return es;
  }
  // Without a matrix or printing there is no reason to open the clones, so the walk is skipped.
  if (!transform && !verbose)
    return Kymo::eOk;
  for (const KyDbIdPair& pair : mapping.pairs()) {
    // The mapping can also hold ids that were only referred to and not copied; those must not be
    // touched.
    if (!pair.isCloned())
      continue;
    KyDbObject* object = nullptr;
    if (const Kymo::ErrorStatus es = kyDbOpenObject(object, pair.value(), KyDbOpenMode::eForWrite);
        es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      // One clone that can't be opened is traced and passed over; the others are still handled and
      // the result stays eOk.
      continue;
    }
    KyDbEntity* entity = KyDbEntity::cast(object);
    // Only primary pairs are moved. Objects that were cloned along with their owner are printed
    // when verbose, but not transformed here.
    const bool moved = entity && transform && pair.isPrimary();
    if (entity && verbose)
      kyutPrintf(moved ? "\nCloned And Transformed: %s" : "\nCloned: %s",
                 entity->isA()->name().c_str());
    if (moved)
      entity->transformBy(*transform);
    // Reached for non-entities too, since each object opened above has to be closed again before
    // the next one.
    object->close();
  }
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus qorDeepCloneObjects(KyDbDatabase& database, const KyDbObjectIdArray& ids,
                                      KyDbObjectId owner, bool verbose)
{
  return cloneAndWalk(database, ids, owner, std::nullopt, verbose);
}

Kymo::ErrorStatus qorDeepCloneOne(KyDbDatabase& database, KyDbObjectId id, KyDbObjectId owner,
                                  bool verbose)
{
  // Wraps the id in a list of one, which makes it the primary object of the clone.
  return qorDeepCloneObjects(database, KyDbObjectIdArray{id}, owner, verbose);
}

Kymo::ErrorStatus qorDeepCloneAndTransform(KyDbDatabase& database, const KyDbObjectIdArray& ids,
                                           KyDbObjectId owner, const KyGeMatrix3d& matrix,
                                           bool verbose)
{
  return cloneAndWalk(database, ids, owner, matrix, verbose);
}

Kymo::ErrorStatus qorDeepCloneAndTransformOne(KyDbDatabase& database, KyDbObjectId id,
                                              KyDbObjectId owner, const KyGeMatrix3d& matrix,
                                              bool verbose)
{
  return qorDeepCloneAndTransform(database, KyDbObjectIdArray{id}, owner, matrix, verbose);
}
