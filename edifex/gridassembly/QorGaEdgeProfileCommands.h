// QorGaEdgeProfileCommands.h - the in-place edit of a picked edge's profile,
// and the rectangular profile an edge member's sizes give.
#pragma once
#include <string>

#include "KyDbObjectId.h"

class KyDbDatabase;
class QorGeNestedGridEdgeDef;

/// "QorGridAssemblyAddProfileOverride": the picked edge's member, or this
/// edge alone, takes a profile of the drawing or a new rectangle of the
/// member's sizes, edited in place afterwards when asked (always for a new one).
void qorGaAddProfileOverrideCommand();
/// "QorGridAssemblyProfileEdit": begins the in-place edit of the picked
/// edge's profile; a member that fits its profile to its sizes asks first.
void qorGaProfileEditCommand();
/// A new profile definition `name` of the drawing: a rectangle of the
/// member's depth by its width about the origin. False (4203 for a size not
/// above zero, 4200 for a rectangle that can't be made) with nothing made;
/// a taken name fails without a message.
bool qorGaCreateRectangleProfileDef(KyDbDatabase* database, const QorGeNestedGridEdgeDef& edge,
                                    const std::string& name, KyDbObjectId& id);
