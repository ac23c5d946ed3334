// KyEdSysVar.h - the host's system variables, the current user coordinate
// system and conversion of points between world, user and display coordinates.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyResBuf.h"

class KyDbXrefGraph;

/// Fills `value` (one link, its type set here; a text is the caller's to
/// free with `kyutDelString`); kKyEdError for an unknown name.
int kyedGetVar(const char* name, resbuf* value);
/// Sets the variable: kKyEdError for an unknown or read-only name (nothing
/// changes), kKyEdRejected for a value of the wrong type or out of range.
/// Editor reactors hear sysVarWillChange and sysVarChanged (with the outcome).
int kyedSetVar(const char* name, const resbuf* value);
/// What the read-only OPMSTATE answers; the property palette keeps it.
void kyedSetPaletteState(int state);
/// The values the variable takes, in words ("an integer from 0 to 8");
/// empty for an unknown name.
std::string kyedSysVarAccepts(const char* name);
/// The names of the variables, sorted.
std::vector<std::string> kyedSysVarNames();

/// The working drawing's current viewport entity: a layout's sheet (its
/// first viewport) while TILEMODE is 0; null in the model.
KyDbObjectId kyedGetCurViewportObjectId();

/// The working drawing's external-reference graph (`kydbGetXrefGraph`).
Kymo::ErrorStatus kyedGetCurDwgXrefGraph(KyDbXrefGraph& graph);

/// The working drawing's user coordinate system (user to world).
int kyedGetCurrentUCS(KyGeMatrix3d& ucs);
/// kKyEdRejected for a matrix whose axes are not unit length and perpendicular.
int kyedSetCurrentUCS(const KyGeMatrix3d& ucs);
/// The number of the working drawing's current viewport: 2, the model's
/// first viewport, until another is made current; 0 without a drawing.
int kyedGetCurrentViewportNumber();
/// Makes the numbered viewport the working drawing's current one. Each
/// viewport keeps its own UCS: the one left keeps the UCS it had, the one
/// entered gets its own back (a viewport entered for the first time starts
/// with the UCS current now). kKyEdError without a drawing or for a number
/// below 1, with nothing changed.
int kyedSetCurrentViewportNumber(int number);
/// Points between the working drawing's user coordinate system and the world
/// (unchanged without a drawing): answers at prompts are user points.
KyGePoint3d kyedUcsToWorld(const KyGePoint3d& point);
KyGePoint3d kyedWorldToUcs(const KyGePoint3d& point);
KyGeVector3d kyedWorldToUcs(const KyGeVector3d& vector);
/// Converts a point (or with `displacement` a vector) between systems given
/// as RTSHORT links: 0 world, 1 user, 2 display (the plan view headless).
int kyedTrans(const double point[3], const resbuf* from, const resbuf* to, int displacement,
              double result[3]);

/// Sets the working drawing's current view (the viewport record "*Active")
/// from a view description: group 0 "VIEW", then any of 71 the view mode, 43
/// and 44 the front and back clip distances, 12 the target and 11 the
/// direction (world), 50 the twist, 10 the centre (in the view's display
/// frame), 40 the height, 41 the width (0: the height in the shape of the
/// screen), 42 the lens length; groups left out keep their values.
/// kKyEdError without a drawing or its current view, or for a list that
/// describes no view; kKyEdRejected for a value the view can't take (a group
/// of another kind, a value not finite, a zero direction, a lens out of
/// range). Either way nothing changes.
int kyedSetCurrentView(const resbuf* view);
