// QorWallConvert.h - walls made from lines, arcs, circles and polylines: the
// pieces one object gives, their appending, and the conversion commands.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbEntity;
class QorDbWall;

/// The walls one selected object gives: each a copy of the prototype with
/// its own baseline. Nothing for zero radii and for other kinds of object.
std::vector<std::unique_ptr<QorDbWall>> qorWallsFromLinework(const KyDbEntity& linework,
                                                             const QorDbWall& prototype);

/// One selected object and the walls it gave, before they are appended.
struct QorConvertedLinework {
  KyDbObjectId source;
  std::vector<std::unique_ptr<QorDbWall>> walls;
};

/// Puts one wall into the drawing; takes it whatever it answers.
using QorWallAppender =
    std::function<Kymo::ErrorStatus(std::unique_ptr<QorDbWall> wall, KyDbObjectId& id)>;

/// What appending gave: the new walls' ids, the walls refused and the
/// objects that must stay because not all of their walls are in the drawing.
struct QorWallAppendResult {
  KyDbObjectIdArray added;
  std::size_t refused = 0;
  KyDbObjectIdArray incomplete;
};

QorWallAppendResult qorAppendConvertedWalls(std::vector<QorConvertedLinework>& converted,
                                            const QorWallAppender& append);

/// "QorWallConvert": the new walls then show on the property palette.
void qorWallConvertCommand();
/// "-QorWallConvert": style and width of the new walls at the command line.
void qorWallConvertCommandLine();
/// "QorWallToolToLinework": the wall tool's linework entry, as "QorWallConvert".
void qorWallToolToLineworkCommand();
