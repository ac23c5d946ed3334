// QorRailingProfileCommands.h - the profiles of a railing style's posts,
// balusters and rails picked on a railing: given a profile definition or a
// new rectangle, and edited in place; every railing of the style shows them.
#pragma once

#include "KyDbObjectId.h"

class KyDbDatabase;

/// A profile definition `sizeX` by `sizeY` under the name, its insertion
/// point where the justification code (0 to 8 the corners, edge midpoints
/// and middle, 9 the middle) puts a post's or baluster's axis; true when
/// `newId` was set. A size not above 0 is said (4198 for x, 4197 for y); a
/// name the dictionary refuses answers false without a message.
bool qorCreateRectangleProfileDef(KyDbDatabase* database, double sizeX, double sizeY,
                                  int justification, const char* name, KyDbObjectId& newId);
/// The same for a rail, whose cross section is seen from the other side:
/// each insertion point turned half a turn about the middle.
bool qorCreateRailRectangleProfileDef(KyDbDatabase* database, double sizeX, double sizeY,
                                      int justification, const char* name, KyDbObjectId& newId);

/// "QorRailingProfileEdit": the in-place edit of the profile definition of
/// the picked post, baluster or rail run's component in the railing's style.
void qorRailingProfileEditCmd();
/// "QorRailingAddComponentProfile": the picked component's style component
/// takes a profile definition of the drawing, or a new rectangle the size of
/// the picked part, and the edit follows when asked.
void qorRailingAddComponentProfileCmd();
/// The context menu's test: exactly one railing whose style draws a
/// component with a profile definition.
bool qorRailingHasProfileComponent(const KyDbObjectIdArray& ids);
