// QorStairLayoutSupport.cpp - the path, height and spiral changes the stair
// layout grips and setters share.
#include "QorStairLayoutSupport.h"

#include "QorDbStair.h"

// Both matrices are read once here, so a frame made before the stair's coordinate system changes
// goes on converting with the old one.
QorStairLayoutFrame::QorStairLayoutFrame(const QorDbStair& stair)
{
  stair.getEcs(mToWorld);
  stair.getInverseEcs(mToStair);
}

KyGePoint3d QorStairLayoutFrame::world(const KyGePoint2d& p) const
{
  return KyGePoint3d(p.x, p.y, 0.0).transformBy(mToWorld);
}

// The height above the stair's plane is dropped, so world(local(p)) gives p projected onto that
// plane along the stair's normal.
KyGePoint2d QorStairLayoutFrame::local(const KyGePoint3d& p) const
{
  const KyGePoint3d q = KyGePoint3d(p).transformBy(mToStair);
  return {q.x, q.y};
}

Kymo::ErrorStatus qorGiveStairShape(QorDbStair& stair, std::unique_ptr<QorStairShape> shape)
{
  // The copy has to be taken before setShape replaces the shape; a stair that had no shape leaves
  // nothing to put back.
  std::unique_ptr<QorStairShape> before = stair.shape() ? stair.shape()->copy() : nullptr;
  if (auto es = stair.setShape(std::move(shape)); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = stair.update();
  // The caller still gets the failed update's status after the old shape is put back.
  if (es != Kymo::eOk && before)
    stair.setShape(std::move(before));
  return es;
}

// The counterpart of stairKeepRunLength: both want two path points and the keeps-length flag, but
// this one holds only for a stair that doesn't end on a landing.
bool qorStairSwingsWhole(const QorDbStair& stair, int pathPoints)
{
  return stair.terminateWith() != QorDbStair::kLanding && pathPoints == 2 &&
         (stair.flags() & kQorStairKeepsLength);
}

namespace {

/// A straight run that ends on a landing and keeps its length is pushed out
/// ahead of the moved point rather than getting shorter.
void stairKeepRunLength(const QorDbStair& stair,
                        std::vector<QorStairShapeMultiLanding::Vertex>& path, int moved)
{
  if (stair.terminateWith() != QorDbStair::kLanding || path.size() != 2 ||
      !(stair.flags() & kQorStairKeepsLength))
    return;
  const double required = stair.requiredLength();
  KyGePoint2d& first = path[0].point;
  KyGePoint2d& second = path[1].point;
  const double length = first.distanceTo(second);
  // Only a run that is too short is stretched. A zero length gives no direction to stretch along.
  if (length >= required || std::abs(length - required) <= KyGeContext::gTol.equalPoint() ||
      length == 0.0)
    return;
  const KyGeVector2d along = (second - first).normal();
  // With 300 required and a path from (0,0) to (200,0), moving vertex 0 puts the second point at
  // (300,0); moving vertex 1 puts the first at (-100,0).
  if (moved == 0)
    second = first + along * required;
  else
    first = second - along * required;
}

template <class Change> void stairChangeSpiral(QorDbStair& stair, Change&& change)
{
  if (!QorStairShapeSpiral::cast(stair.shape()))
    return;
  std::unique_ptr<QorStairShape> copy = stair.shape()->copy();
  change(*QorStairShapeSpiral::cast(copy.get()));
  qorGiveStairShape(stair, std::move(copy));
}

} // namespace

Kymo::ErrorStatus qorMoveStairPathVertex(QorDbStair& stair,
                                         std::vector<QorStairShapeMultiLanding::Vertex>& path,
                                         int index, const KyGeVector2d& o)
{
  const auto* shape = QorStairShapeMultiLanding::cast(stair.shape());
  if (!shape || index < 0 || index >= int(path.size()))
    return Kymo::eInvalidInput;
  const std::size_t i = std::size_t(index);
  const KyGePoint2d p = path[i].point + o;
  // A point dropped on its neighbour would leave a segment without length, so the path stays as it
  // was and the stair is only updated.
  if ((i > 0 && p.isEqualTo(path[i - 1].point)) ||
      (i + 1 < path.size() && p.isEqualTo(path[i + 1].point)))
    return stair.update();
  path[i].point = p;
  stairKeepRunLength(stair, path, index);
  // Copying the current shape keeps its other settings; only the path is replaced.
  auto moved = std::make_unique<QorStairShapeMultiLanding>(*shape);
  if (moved->setPath(path) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return qorGiveStairShape(stair, std::move(moved));
}

Kymo::ErrorStatus qorMoveStairStart(QorDbStair& stair, const KyGeVector2d& o)
{
  const auto* shape = QorStairShapeMultiLanding::cast(stair.shape());
  if (!shape)
    return Kymo::eInvalidInput;
  std::vector<QorStairShapeMultiLanding::Vertex> path = shape->vertices();
  return qorMoveStairPathVertex(stair, path, 0, o);
}

Kymo::ErrorStatus qorSetStairHeight(QorDbStair& stair, double height)
{
  // A height the stair can't be laid out for keeps the rules it had.
  const QorStairCalculationRules before = stair.calculationRules();
  QorStairCalculator& calculator = stair.calculator();
  calculator.setHeight(height);
  // The rules are recalculated for the new height before the update lays the stair out from them.
  calculator.calculate();
  const Kymo::ErrorStatus es = stair.update();
  if (es != Kymo::eOk)
    stair.setCalculationRules(before);
  return es;
}

void qorSetSpiralRadius(QorDbStair& stair, double radius)
{
  stairChangeSpiral(stair, [&](QorStairShapeSpiral& spiral) { spiral.setRadius(radius); });
}

void qorSetSpiralStart(QorDbStair& stair, const KyGePoint2d& start)
{
  // The lambda edits a copy of the spiral, which qorGiveStairShape then swaps in; other shapes are
  // left untouched.
  stairChangeSpiral(stair, [&](QorStairShapeSpiral& spiral) { spiral.setStartPoint(start); });
}
