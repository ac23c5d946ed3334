// QorStairEdgeCommands.h - the commands that move, follow, draw or restore
// a stair's side edges, and the two operations they share.
#pragma once
#include "KyDbObjectId.h"

class QorDbStair;
class QorGePolyline2d;

/// The side edges as the edge commands name them.
enum QorStairEdgeSide : int { kQorStairLeftEdge = 0, kQorStairRightEdge = 2 };

/// Asks for a stair with message `messageId` and tells which side edge the
/// pick was nearer to (a tie is the right edge). `id` is null when nothing
/// usable was picked; `side` is written only with a stair.
void qorPickStairEdge(unsigned messageId, KyDbObjectId& id, int& side);
/// Gives the curve (in stair coordinates) to the stair open for write as
/// its left or right edge; a refusal is shown as a warning, the stair kept.
void qorApplyStairCustomEdge(QorDbStair* stair, const QorGePolyline2d& curve, bool left);

void qorStairCustomizeEdgeCommand();
void qorStairOffsetCommand();
void qorStairProjectCommand();
void qorStairGeneratePolylineCommand();
void qorStairRemoveCustomizationCommand();
void qorStairSetProfileCommand();
