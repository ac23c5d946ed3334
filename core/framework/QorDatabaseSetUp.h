// QorDatabaseSetUp.h - the database set-up pass: after a drawing or its
// external references were read, attached or restored, every module of the
// family adapts their objects, and what changed is queued for regeneration.
#pragma once
#include <vector>

#include "KyDbObjectId.h"

class KyDbDatabase;
class KyDbIdMapping;

/// The pass for a drawing and its external references. `afterRead`: the
/// drawing was just read by `qorReadDrawingFile` (nothing is queued then).
/// A null database only ends a pass.
void setUpDatabase(KyDbDatabase* database, bool afterRead);
/// The pass for the caller's external references of a drawing (occasion 4
/// with `second`, else 3); the drawing itself is not set up again.
void setUpXrefDatabases(KyDbDatabase* database, const std::vector<KyDbDatabase*>& xrefs,
                        bool second);
/// The pass for restored external references (occasion 5).
void setUpRestoredXrefDatabases(KyDbDatabase* database, const std::vector<KyDbDatabase*>& xrefs);
/// The modules' hooks at the end of a deep clone into the mapping's destination.
void runDeepCloneSetUp(KyDbIdMapping& mapping);
/// Splits the changed entities: those in layouts are regenerated directly
/// (`direct`); those in blocks regenerate the block's references placed in a
/// layout instead, and go to `model` for a graphics system that keeps a
/// model of the drawing.
void qorCollectRegenLists(KyDbDatabase* database, const KyDbObjectIdArray& work,
                          KyDbObjectIdArray& direct, KyDbObjectIdArray& model);
