// QorGaLayoutCustom.cpp - the layout of a grid assembly over a custom grid:
// the grid's nodes and cells become the workspace's, every piece between
// two different cells carries a member (boundary members by the side the
// diagonals of the grid's extents put them on), the members meet node by
// node, and cells holding a nested grid are divided by it.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "KyGeBoundBlock2d.h"
#include "QorDbGridAssembly.h"
#include "QorGaLayout.h"
#include "QorGaLayoutJoints.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCustomGrid.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

namespace {

/// The derived structure lives for one layout.
class QorCustomGridRelease {
public:
  explicit QorCustomGridRelease(QorGeCustomGrid& grid) : mGrid(grid) {}
  // Runs on each way out of layoutCustom once the guard exists, the refusal of an empty or
  // oversized grid included, so pieces, cells and their links must not be used after that call
  // returns.
  ~QorCustomGridRelease() { mGrid.releaseDerivedData(); }
  QorCustomGridRelease(const QorCustomGridRelease&) = delete;
  QorCustomGridRelease& operator=(const QorCustomGridRelease&) = delete;

private:
  QorGeCustomGrid& mGrid;
};

// A missing cell and a cell with id 0 both read as 0, so a piece between the two counts as having
// the same cell on both sides and gets skipped.
std::uint32_t cellIdOf(const QorCustomGridCell* cell)
{
  return cell ? cell->id() : 0;
}

const QorGeNestedGridDef* nestedGridOf(const QorGaLayoutCell& cell)
{
  return cell.assignment ? cell.assignment->nestedGrid() : nullptr;
}

// Reads the link that makeCustomCells stored, so it is only meaningful after that has run. Id 0
// yields null, which is how a piece is recognised as lying on the boundary.
QorGaLayoutCell* layoutCellOf(const QorCustomGridCell* cell)
{
  return cell && cell->id() != 0 ? static_cast<QorGaLayoutCell*>(cell->layoutLink) : nullptr;
}

} // namespace

Kymo::ErrorStatus QorGaLayout::layoutCustom(const QorGeCustomAssemblyDef& definition)
{
  QorGeCustomGrid* grid = definition.customGrid();
  if (!grid)
    return Kymo::eInvalidInput;
  if (auto es = grid->setNeedsRebuild(true); es != Kymo::eOk)
    return es;
  grid->rebuild();
  const QorCustomGridRelease release(*grid);
  // A grid that bounds nothing, or too much, keeps the last layout.
  if (grid->cellCount() == 0 || static_cast<std::size_t>(grid->cellCount()) > kMaxCells)
    return Kymo::eInvalidInput;
  // The order below matters: segments look up nodes and cells through the links makeCustomCells
  // sets, the joints need the finished edges at each node, and the division comes last because
  // edges made for divided cells take over the joins of their parents.
  mCustom = true;
  makeCustomCells(*grid, definition);
  makeCustomProfile(*grid);
  makeCustomSegments(*grid, definition);
  QorGaLayoutJoints joints(*this);
  for (const auto& node : mNodes)
    joints.customNode(*node);
  return divideCustomCells();
}

Kymo::ErrorStatus QorGaLayout::divideCustomCells()
{
  // Counted first, so that a division asking for too many cells keeps the last layout.
  const std::size_t customCells = mCells.size();
  // The custom cells count towards the cap too, and the one counter runs on through all of them.
  // With 10 custom cells the nested grids together may add at most 262134 more.
  std::size_t count = customCells;
  for (std::size_t i = 0; i < customCells; ++i)
    if (const QorGeNestedGridDef* nested = nestedGridOf(*mCells[i]);
        nested && exceedsCellCap(*mCells[i], *nested, count))
      return Kymo::eInvalidInput;
  // Bounded by the number taken before the loop, since subdividing adds cells to the same list and
  // those must not be visited here. Indexing also stays valid when the list reallocates.
  for (std::size_t i = 0; i < customCells; ++i)
    if (const QorGeNestedGridDef* nested = nestedGridOf(*mCells[i]))
      subdivide(*mCells[i], nested);
  return Kymo::eOk;
}

void QorGaLayout::makeCustomCells(QorGeCustomGrid& grid, const QorGeCustomAssemblyDef& definition)
{
  // The extremes need a pass of their own, because a node can only be flagged once all locations
  // are known. With nodes at x = 0, 5 and 10, the first gets kOnStart, the last kOnEnd and the
  // middle one neither.
  double minX = 1e300, maxX = -1e300;
  for (int i = 0; i < grid.nodeCount(); ++i)
    if (const QorCustomGridNode* node = grid.nodeAt(i); node && node->location()) {
      minX = std::min(minX, node->location()->x);
      maxX = std::max(maxX, node->location()->x);
    }
  for (int i = 0; i < grid.nodeCount(); ++i)
    if (QorCustomGridNode* node = grid.nodeAt(i); node && node->location()) {
      const double x = node->location()->x;
      const std::uint8_t flags =
          (std::fabs(x - minX) <= mPointTolerance ? QorGaLayoutNode::kOnStart : 0) |
          (std::fabs(x - maxX) <= mPointTolerance ? QorGaLayoutNode::kOnEnd : 0);
      // The workspace owns the node; the grid merely keeps a plain pointer to it, which
      // makeCustomSegments casts back to find the ends of each piece.
      node->layoutLink = &newNode(*node->location(), flags);
    }
  const int count = grid.cellCount();
  // A layout cell is made even where the grid returns none, so that the index k stays in step with
  // the path and with the count assignCell receives.
  for (int k = 0; k < count; ++k) {
    QorCustomGridCell* custom = grid.cellAt(k);
    QorGaLayoutCell& cell = newCell();
    cell.path = {k};
    cell.flags = QorGaLayoutCell::kNonRect;
    // Inverted extents, so that the first piece in makeCustomSegments replaces them and later ones
    // widen them.
    cell.minX = cell.minY = 1e300;
    cell.maxX = cell.maxY = -1e300;
    assignCell(cell, definition, k, count);
    if (custom)
      custom->layoutLink = &cell;
  }
}

void QorGaLayout::makeCustomProfile(const QorGeCustomGrid& grid)
{
  // Takes the same pieces as makeCustomSegments, those between two different cells, interior ones
  // included.
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  for (int i = 0; i < grid.segmentCount(); ++i)
    if (const QorGeCustomGridSegment* segment = grid.segmentAt(i))
      for (const auto& piece : segment->pieces())
        if (cellIdOf(piece->cells[0]) != cellIdOf(piece->cells[1]))
          curves.push_back(piece->curve());
  const auto rings = qorCreateProfileFromCurves(curves, false, false);
  for (int i = 0; rings && i < rings->numRings(); ++i) {
    const QorGeRing& ring = *rings->ringAt(i);
    // The absolute value makes the test independent of the sign of the area, so only rings of next
    // to no area are dropped.
    if (std::fabs(ring.area()) < mTolerance)
      continue;
    // Created on the first ring kept; the member stays null when there is none.
    if (!mCustomProfile)
      mCustomProfile = std::make_unique<QorGeProfile>();
    // Cloned because the rings belong to the temporary profile, which ends with this function.
    mCustomProfile->addRing(std::unique_ptr<QorGeRing>(QorGeRing::cast(ring.clone())));
  }
}

int QorGaLayout::diagonalSide(const std::array<double, 4>& box, const KyGePoint2d& point)
{
  const auto leftOf = [](const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& p) {
    return (b - a).crossProduct(p - a) > 0.0;
  };
  const KyGePoint2d lowerLeft{box[0], box[1]}, upperRight{box[2], box[3]};
  const KyGePoint2d lowerRight{box[2], box[1]}, upperLeft{box[0], box[3]};
  // In a box from (0,0) to (10,10), the point (1,5) is left of both diagonals and gives kGaStart,
  // (5,9) only of the rising one and gives kGaTop, (5,1) only of the falling one and gives
  // kGaBottom, (9,5) of neither and gives kGaEnd.
  const bool leftRising = leftOf(lowerLeft, upperRight, point);
  const bool leftFalling = leftOf(lowerRight, upperLeft, point);
  // A point on a diagonal counts as not left of it, so the exact centre falls to kGaEnd.
  return leftRising && leftFalling ? kGaStart
         : leftRising              ? kGaTop
         : leftFalling             ? kGaBottom
                                   : kGaEnd;
}

void QorGaLayout::cornersAround(const QorGaLayoutCell& cell,
                                const std::vector<QorGaLayoutEdge*>& made)
{
  // Walked with the cell on the left, each member meets the one that goes on from its far node.
  const auto from = [&](const QorGaLayoutEdge* edge) {
    // Side 0 is left of the segment's direction, so a cell there is walked from node 0 to node 1,
    // and a cell on side 1 the other way round.
    return edge->segment->nodes[edge->segment->sideOf(&cell)];
  };
  const auto to = [&](const QorGaLayoutEdge* edge) {
    return edge->segment->nodes[1 - edge->segment->sideOf(&cell)];
  };
  std::unordered_map<const QorGaLayoutNode*, std::vector<QorGaLayoutEdge*>> leaving;
  for (QorGaLayoutEdge* edge : made)
    leaving[from(edge)].push_back(edge);
  QorGaLayoutJoints joints(*this);
  for (QorGaLayoutEdge* edge : made) {
    const QorGaLayoutNode* node = to(edge);
    auto& next = leaving[node];
    // A node the boundary passes twice hands its leaving members out in turn.
    const auto it = std::find_if(next.begin(), next.end(),
                                 [&](const QorGaLayoutEdge* other) { return other != edge; });
    // Nothing else leaves the node, as with a member that closes on itself or a gap in the ring,
    // so there is no corner to make.
    if (it == next.end())
      continue;
    joints.corner(*edge, edge->endAt(node), **it, (*it)->endAt(node));
    next.erase(it);
  }
}

QorGeNgEdgeAssignment*
QorGaLayout::customInternalAssignment(const QorGeCustomAssemblyDef& definition, int index,
                                      int segments) const
{
  // Searched from the back, so the last matching assignment wins. Those without an explicit index
  // specifier are passed over here, whatever they would select.
  for (int i = definition.internalEdgeAssignmentCount() - 1; i >= 0; --i)
    if (QorGeNgEdgeAssignment* assignment = definition.internalEdgeAssignmentAt(i);
        assignment && QorIndexSpecifierExplicit::cast(assignment->indexSpecifier()) &&
        assignment->selects(index, 0, segments))
      return assignment;
  return definition.defaultInternalEdgeAssignment();
}

void QorGaLayout::makeCustomSegments(const QorGeCustomGrid& grid,
                                     const QorGeCustomAssemblyDef& definition)
{
  // The diagonals of the nodes' extents divide the boundary into its four sides.
  std::array<double, 4> box{1e300, 1e300, -1e300, -1e300};
  for (const auto& node : mNodes) {
    box[0] = std::min(box[0], node->point.x);
    box[1] = std::min(box[1], node->point.y);
    box[2] = std::max(box[2], node->point.x);
    box[3] = std::max(box[3], node->point.y);
  }
  const auto bySide = boundaryAssignments(definition);
  QorGaLayoutCell root; // its overrides are those of paths of one entry
  // One list serves all pieces, as overrides are used up when they decide an edge; piece order
  // therefore matters.
  std::vector<QorImpObj*> candidates = edgeOverridesOf(root);
  const int segments = grid.segmentCount();
  // Interior and boundary pieces are numbered separately, across all grid segments and counting
  // only pieces that get an edge.
  int internal = 0, boundary = 0;
  for (int s = 0; s < segments; ++s) {
    const QorGeCustomGridSegment* custom = grid.segmentAt(s);
    if (!custom)
      continue;
    for (const auto& piece : custom->pieces()) {
      if (cellIdOf(piece->cells[0]) == cellIdOf(piece->cells[1]))
        continue;
      auto* start = static_cast<QorGaLayoutNode*>(piece->startNode()->layoutLink);
      auto* end = static_cast<QorGaLayoutNode*>(piece->endNode()->layoutLink);
      QorGaLayoutSegment& segment = newSegment(*start, *end, kGaNone);
      const auto curve = piece->curve();
      segment.takeArc(*curve);
      KyGePoint2d low, high;
      // The curve's own bounds are used because an arc can bulge past its nodes: a half circle
      // from (0,0) to (2,0) reaches one unit above or below them.
      curve->boundBlock().getMinMaxPoints(low, high);
      for (int side = 0; side < 2; ++side)
        if (QorGaLayoutCell* cell = layoutCellOf(piece->cells[side])) {
          segment.cells[side] = cell;
          cell->boundary.push_back(&segment);
          cell->minX = std::min(cell->minX, low.x);
          cell->minY = std::min(cell->minY, low.y);
          cell->maxX = std::max(cell->maxX, high.x);
          cell->maxY = std::max(cell->maxY, high.y);
        }
      const bool both = segment.cells[0] && segment.cells[1];
      // The ids differ, so at least one is not 0 and that side has the cell makeCustomCells
      // linked. With cells on both sides the edge belongs to the left one.
      QorGaLayoutCell& inside = segment.cells[0] ? *segment.cells[0] : *segment.cells[1];
      // The third interior piece gets path {1002}, the third boundary piece {2}.
      QorGaLayoutEdge& edge = newEdge(segment, inside, {both ? 1000 + internal : boundary});
      edge.customSegment = s + 1;
      if (both) {
        // Overrides come first here: a decided edge takes the default assignment and, unless
        // suppressed, keeps the definition as applyEdgeOverride left it. Otherwise the assignment
        // picked by index supplies the definition.
        applyEdgeOverride(edge, candidates, false);
        const bool decided = edge.has(QorGaLayoutEdge::kOverridden);
        edge.assignment = decided ? definition.defaultInternalEdgeAssignment()
                                  : customInternalAssignment(definition, internal, segments);
        if (!decided || edge.has(QorGaLayoutEdge::kSuppressed))
          edge.definition =
              edge.assignment ? mSet.internalEdgeById(edge.assignment->edgeDefId()) : nullptr;
        ++internal;
      } else {
        KyGeInterval interval;
        curve->getInterval(interval);
        // The middle is evaluated on the curve, not on the chord, so an arc is judged by where it
        // really runs. The resulting kind, 0 to 3, also serves as the index into bySide.
        segment.kind = diagonalSide(
            box, curve->evalPoint((interval.lowerBound() + interval.upperBound()) / 2));
        edge.flags |= QorGaLayoutEdge::kBoundary;
        edge.setSideKind(segment.kind);
        edge.assignment = bySide[segment.kind];
        edge.definition =
            edge.assignment ? mSet.boundaryEdgeById(edge.assignment->edgeDefId()) : nullptr;
        // On the boundary the override follows the assignment, so it acts on an edge that already
        // has its side and definition.
        applyEdgeOverride(edge, candidates, true);
        ++boundary;
      }
      placeEdge(edge, nullptr, false);
    }
  }
}
