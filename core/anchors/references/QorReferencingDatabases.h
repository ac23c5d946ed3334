// QorReferencingDatabases.h - the drawings in which external references are
// shown: what hears that a reference's drawing changed.
#pragma once
#include <vector>

#include "KyDbObjectId.h"

class KyDbDatabase;

/// Adds to `out`, each database once, the databases of the block references
/// of every block of `blockIds` that is an external reference (blocks of
/// anything else, and ids that don't open, are passed over).
void qorDatabasesReferencingBlocks(const KyDbObjectIdArray& blockIds,
                                   std::vector<KyDbDatabase*>& out);
