// QorStairLayoutSupport.h - what the layout grips and their value setters
// share: the stair's plane in world terms and the changes of its path,
// height and spiral that both a drag and a typed value make.
#pragma once
#include <utility>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "QorDbStair.h"
#include "QorOpeningGripSupport.h"
#include "QorStairShape.h"

/// Flag bit of a straight stair that keeps the length its rules ask for.
constexpr std::int32_t kQorStairKeepsLength = 0x800;

/// The stair's coordinate system both ways.
class QorStairLayoutFrame {
public:
  explicit QorStairLayoutFrame(const QorDbStair& stair);
  KyGePoint3d world(const KyGePoint2d& p) const;
  /// A world point dropped into the stair's plane.
  KyGePoint2d local(const KyGePoint3d& p) const;

private:
  KyGeMatrix3d mToWorld, mToStair;
};

/// The stair takes the shape and is laid out along it; a shape the stair
/// can't be laid out along is refused with the layout's status, the stair
/// keeping the one it had.
Kymo::ErrorStatus qorGiveStairShape(QorDbStair& stair, std::unique_ptr<QorStairShape> shape);

/// A two-point straight stair that keeps its length and doesn't end on a
/// landing: its last point swings the whole stair.
bool qorStairSwingsWhole(const QorDbStair& stair, int pathPoints);

/// Moves path vertex `index` by `o` and lays the stair out along the path,
/// the run kept no shorter than the stair needs where it keeps its length.
/// A vertex landing on a neighbour moves nothing (the stair is laid out
/// again all the same); a path the stair can't be laid out along is refused
/// with the layout's status, the old one kept.
Kymo::ErrorStatus qorMoveStairPathVertex(QorDbStair& stair,
                                         std::vector<QorStairShapeMultiLanding::Vertex>& path,
                                         int index, const KyGeVector2d& o);
/// The first flight's start moved by `o`, as above; 3 on another layout.
Kymo::ErrorStatus qorMoveStairStart(QorDbStair& stair, const KyGeVector2d& o);
/// The height given to the calculator, the stair laid out again; a height
/// it cannot be laid out for is refused with the layout's status.
Kymo::ErrorStatus qorSetStairHeight(QorDbStair& stair, double height);
/// A spiral's radius and start; nothing on another layout. The stair is
/// laid out again.
void qorSetSpiralRadius(QorDbStair& stair, double radius);
void qorSetSpiralStart(QorDbStair& stair, const KyGePoint2d& start);

/// Reads the stair of the id with `read`; false when it can't be opened.
/// The host may hold the stair open for write while it asks for what a grip
/// shows: that opening is read then.
template <class Read> bool qorReadStair(KyDbObjectId id, Read&& read)
{
  return qorReadHeldOpen<QorDbStair>(id, std::forward<Read>(read));
}
