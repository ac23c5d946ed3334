// QorGaEditedDivision.h - what the edit-grid grips and commands change in
// the division that a grid assembly's in-place grid editor works on: manual
// gridlines added and removed, the bays of an equal division, the slack of a
// fixed-size one, and a computed division made manual. Each works in the
// object's own grid and changes nothing when a step fails.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"

/// A manual gridline at `offset` from the start of the divided range of the
/// object's edited manual division.
void qorGaAddManualGridline(KyDbObjectId id, double offset);
/// The gridline of the index goes from the object's edited manual
/// division; a negative index does nothing.
void qorGaRemoveManualGridline(KyDbObjectId id, int edgeIndex);
/// The bay count of the object's edited equal division; 0 does nothing.
void qorGaSetDivideByCellCount(KyDbObjectId id, std::uint16_t cellCount);
/// The slack of the edited fixed-size division of the object edited in
/// place, edited in its worksheet; Cancel changes nothing.
void qorGaEditSlackDistribution();

/// The division the object edited in place edits becomes a manual one with
/// a gridline at every place the division put one; the object is selected
/// again with its grips. Nothing for a division that is manual already.
void qorGaConvertToManualCommand();
