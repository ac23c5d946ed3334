// QorWallPlanCache.h - each drawing's wall cleanups, kept while the drawing
// lives: filled with its walls on first use, told of every wall that is
// added, changed (undo too), erased or put back.
#pragma once
#include <memory>
#include <vector>

#include "QorEdifexCore.h"
#include "QorWallPlan.h"

class KyDbDatabase;
struct QorWallBodies;

/// The drawing's cleanups; null without a drawing.
QOR_EDIFEX_API QorWallCleanup* qorWallCleanupOf(KyDbDatabase* database);
/// The wall's cleaned bands in its drawing; a wall outside a drawing gets
/// its bands with free ends.
QOR_EDIFEX_API std::vector<QorWallPlanCell> qorWallPlanCells(const QorDbWall& wall);
/// The wall's plan outline: the union of its cleaned bands; null when it has none.
QOR_EDIFEX_API std::unique_ptr<QorGeProfile> qorWallPlanProfile(const QorDbWall& wall);
/// The wall's solids: kept per drawing and made again only after the wall,
/// a neighbour's cleanup, a style or an object of its records changed; a
/// wall outside a drawing gets them made afresh.
QOR_EDIFEX_API std::shared_ptr<const QorWallBodies> qorWallBodies(const QorDbWall& wall);
/// Drops every drawing's cleanups (the library unloads).
QOR_EDIFEX_API void qorReleaseWallCleanups();
/// The doors, windows and openings anchored to the wall, in id order;
/// none outside a drawing.
QOR_EDIFEX_API std::vector<KyDbObjectId> qorWallOpeningIds(const QorDbWall& wall);
