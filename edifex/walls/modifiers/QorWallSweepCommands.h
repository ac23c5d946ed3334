// QorWallSweepCommands.h - "QorWallSweep" sweeps a profile along one
// component of the selected walls, mitring the sweeps where the walls meet;
// "QorWallSweepMiterAngles" mitres the sweeps of two walls at their corner.
#pragma once
#include <optional>
#include <string>

#include "KyDbObjectId.h"
#include "KyGeVector2d.h"

class KyGeCurve2d;
class QorDbWall;

/// The first derivative of the curve at the lower bound of its interval
/// (`atStart`) or at its upper bound.
KyGeVector2d qorCurveTangentAtEnd(const KyGeCurve2d& curve, bool atStart);

/// The miter angles of two walls meeting where A's tangent `tangentA` (at
/// its start when `aAtStart`) meets B's: half the turn between them each,
/// signed so that the two cuts lie on one line; none for walls that go on
/// straight or fold back.
struct QorSweepMiters {
  double a = 0.0;
  double b = 0.0;
};
std::optional<QorSweepMiters> qorSweepMiters(const KyGeVector2d& tangentA, bool aAtStart,
                                             const KyGeVector2d& tangentB, bool bAtStart);

/// Mitres the sweeps of walls `a` and `b` (both open for write) where they
/// meet, at a's start when `aAtStart` (else its end) and at b's start when
/// `bAtStart`: each gets half the turn between the walls, signed so that
/// the two cuts lie on one line. Only the sweeps of component
/// `componentId` change, every sweep for a negative id. Nothing changes
/// for walls that go on straight or fold back, or whose baselines don't
/// lie in a's plane.
void qorSetSweepMiterAngles(QorDbWall& a, bool aAtStart, QorDbWall& b, bool bAtStart,
                            int componentId);

/// Mitres every joint between two of the walls once, through their end
/// connections: time in step with the walls.
void qorMiterSweptWalls(const KyDbObjectIdArray& walls, int componentId);

/// A new profile definition `name`: a rectangle as wide and high as the
/// component `componentId` of the wall's style stands in the
/// wall (a component of no width gets a quarter of its height). False when
/// none was made: no such dictionary, wall, style or component, or the name
/// is taken.
bool qorCreateSweepProfileFromComponent(KyDbObjectId wallId, KyDbObjectId& profileId,
                                        int componentId, const std::string& name);

void qorWallSweepCommand();
void qorWallSweepMiterAnglesCommand();
