// QorCurtainWallConvert.h - curtain walls made from objects already in the
// drawing: from walls, along their baseline, a face or their centre, with
// their roof and floor lines and base height; and one standing on a picked
// curve that it follows.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class QorDict;
class QorDbCurtainWallLayout;
class QorDbWall;

/// Where on a wall the curtain wall made from it runs, in the order the
/// justification prompt lists them.
enum class QorCurtainWallOnWall { kLeft, kRight, kCenter, kBaseline };

/// A new curtain wall, in no drawing, along the wall's `side` with its base
/// height, roof and floor lines; given its defaults of `database`. Null for
/// a face of a wall without a style, or a baseline the curtain wall refuses.
std::unique_ptr<QorDbCurtainWallLayout>
qorCurtainWallFromWall(const QorDbWall& wall, QorCurtainWallOnWall side, KyDbDatabase* database);

/// Puts the curtain wall into the current space and lays it out there;
/// takes it whatever it answers (the failure said).
Kymo::ErrorStatus qorAppendCurtainWall(std::unique_ptr<QorDbCurtainWallLayout> wall,
                                       KyDbObjectId& id);

/// "QorCurtainWallConvertWall": selected walls become curtain walls of a
/// chosen style, the walls erased when asked and their curtain walls made.
void qorConvertWallsToCurtainWalls();
/// "QorCurtainWallToolToWalls": the same with the settings of the drawing's
/// curtain-wall tool in place of a chosen style; nothing without that tool.
void qorConvertWallsWithCurtainWallTool();
/// "QorCurtainWallReference": a curtain wall of a chosen style on a picked curve.
void qorMakeCurtainWallOnCurve();
/// "QorCurtainWallToolToLinework": the same with the settings of the
/// drawing's curtain-wall tool in place of a chosen style; nothing without it.
void qorMakeCurtainWallWithCurtainWallTool();

/// The style the user chooses from the dictionary's in the style dialog
/// with the module's title and label texts; false when cancelled.
bool qorChooseGridAssemblyStyle(QorDict& dictionary, unsigned titleText, unsigned labelText,
                                KyDbObjectId& chosen);
