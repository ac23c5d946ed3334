// KyEdOsnap.h - object snaps at point prompts: the snap word typed before a
// point and the running snaps of OSMODE, answered by the entities that the
// spatial index finds under the aperture.
#pragma once
#include <optional>
#include <string>

#include "KyGePoint3d.h"

class KyDbDatabase;

/// The modes of OSMODE, a bit each; a snap word names one.
enum KyEdOsnapBits : int {
  kKyEdOsnapEnd = 1,
  kKyEdOsnapMid = 2,
  kKyEdOsnapCen = 4,
  kKyEdOsnapNode = 8,
  kKyEdOsnapQuad = 16,
  kKyEdOsnapInt = 32,
  kKyEdOsnapIns = 64,
  kKyEdOsnapPerp = 128,
  kKyEdOsnapTan = 256,
  kKyEdOsnapNear = 512,
};

/// The mode a snap word typed before a point names ("END", "ENDpoint", "MID",
/// "CEN", "NOD", "QUA", "INT", "INS", "PER", "TAN", "NEA", in any case: at least the
/// first three letters); 0 for "NONe", which keeps the running snaps off the
/// next point; nothing for any other answer.
std::optional<int> kyedSnapWordOf(const std::string& answer);

/// The mode's name in a message ("end point").
const char* kyedSnapName(int mode);

/// The snap aperture in drawing units: APERTURE pixels of the active view, so
/// that it does not grow with the drawing.
double kyedSnapAperture(KyDbDatabase& db);

/// Where the snaps of `modes` (bits of KyEdOsnapBits) put a point picked at
/// `pick`: the nearest entity under the aperture (its outline in the plan within
/// the aperture, found through the spatial index) that has points of the modes
/// gives the one of them nearest the pick, wherever it lies (the midpoint of the
/// line picked); an intersection of two entities under the aperture, within the
/// aperture, wins when nearer (the entities inside a block reference meet others
/// too). World points; a perpendicular or a tangent starts at `last`.
/// Nothing when no entity under the aperture has such a point.
std::optional<KyGePoint3d> kyedSnapPoint(KyDbDatabase& db, int modes, const KyGePoint3d& pick,
                                         const KyGePoint3d& last);
