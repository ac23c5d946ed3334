// QorCloneHelpers.h - copying objects of a drawing into an owner of the same
// drawing, and moving the copies by a matrix.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyGeMatrix3d;

/// Deep-clones the ids into `owner`. Only with `verbose` are the clones
/// opened, to print their classes; 3 when the mapping cannot be walked.
Kymo::ErrorStatus qorDeepCloneObjects(KyDbDatabase& database, const KyDbObjectIdArray& ids,
                                      KyDbObjectId owner, bool verbose);
Kymo::ErrorStatus qorDeepCloneOne(KyDbDatabase& database, KyDbObjectId id, KyDbObjectId owner,
                                  bool verbose);
/// As above, then each clone of a given id is transformed by the matrix;
/// clones that are no entities are passed over without a word.
Kymo::ErrorStatus qorDeepCloneAndTransform(KyDbDatabase& database, const KyDbObjectIdArray& ids,
                                           KyDbObjectId owner, const KyGeMatrix3d& matrix,
                                           bool verbose);
Kymo::ErrorStatus qorDeepCloneAndTransformOne(KyDbDatabase& database, KyDbObjectId id,
                                              KyDbObjectId owner, const KyGeMatrix3d& matrix,
                                              bool verbose);
