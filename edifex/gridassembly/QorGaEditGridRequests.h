// QorGaEditGridRequests.h - which object of a drawing is to enter edit-grid
// mode next: a grip or the selecting command records it, the edit-grid
// command consumes it. Also the test the normal grips of grid assemblies
// ask before they offer the grip that enters the mode.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbEntity;
class QorCurtainWallEditGridMode;

/// Records the object for its drawing: 3 (nothing changed) when the drawing
/// already has a request, 16 for a null id, else 0.
Kymo::ErrorStatus qorSetEditGridRequest(KyDbObjectId id);
/// The drawing's request, kept; the null id when there is none.
KyDbObjectId qorGetEditGridRequest(const KyDbDatabase* database);
/// 33 when the drawing has no request, else 0 with the request gone.
Kymo::ErrorStatus qorClearEditGridRequest(const KyDbDatabase* database);
/// Forgets every drawing's request (the module goes).
void qorClearEditGridRequests();

/// False while a reference edit runs in the entity's document; true while
/// its drawing runs no in-place edit; else whether the entity is the one
/// edited in place.
bool qorIsEditGridGripAllowed(const KyDbEntity* entity);

/// The first index from `start` on whose value equals `value` exactly;
/// false (the index untouched) when there is none or `start` is past the end.
bool qorFindDoubleIndex(const std::vector<double>& values, double value, int& index, int start);

/// What the curtain wall's edit-grid grip asks of the mode: a request
/// recorded and the edit-grid command sent to the drawing, or the request
/// cleared and the command that leaves the mode sent.
QorCurtainWallEditGridMode& qorGaCurtainWallEditGridMode();
