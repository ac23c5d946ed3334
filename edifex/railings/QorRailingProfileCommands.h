// QorRailingProfileCommands.h - the rectangular profile definitions that a
// railing's posts, balusters and rails take as their cross sections.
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
