// QorRelatedChange.h - how an object takes note that something it shows
// (a material, a render material) changed.
#pragma once
#include "KyErrorStatus.h"

class QorDbObject;

/// Counts the object as modified (opened for write meanwhile when read-open),
/// so that it is redrawn and saved with the change.
Kymo::ErrorStatus qorRecordRelatedChange(QorDbObject& object);
