// QorGaLayoutOutput.cpp - what a grid assembly layout does after dividing:
// merges, cell overrides and hidden members, then the persistent cells
// (matched by path so ids and infill objects survive) and edges.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCleanup.h"
#include "QorGaLayout.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridAssemblyCells.h"

namespace {

using Cell = QorGaLayoutCell;
using Edge = QorGaLayoutEdge;

// A cell without an assignment counts as not divided. Cells that do hold a nested grid are passed
// over by merges and cell overrides, and outputCells gives them no infill of their own.
bool holdsNestedGrid(const Cell& cell)
{
  return cell.assignment && cell.assignment->nestedGrid();
}

/// The cell-override side bit that hides a segment's members from one side.
int hidingBit(int kind, int side)
{
  // The boundary kinds have one bit whatever the side. An inner vertical segment is the end side
  // of its side 0 cell and the start side of its side 1 cell, so it shares bits 4 and 5 with
  // kGaEnd and kGaStart; an inner horizontal one is the bottom of side 0 and the top of side 1.
  // With -1 a segment can't be hidden through side flags.
  switch (kind) {
  case kGaTop:
    return 2;
  case kGaBottom:
    return 3;
  case kGaStart:
    return 5;
  case kGaEnd:
    return 4;
  case kGaVertical:
    return side == 0 ? 4 : 5;
  case kGaHorizontal:
    return side == 0 ? 3 : 2;
  default:
    return -1;
  }
}

/// How far a mitred end reaches past the boundary line: the further of front and back, or 0.
double miterReach(double slope, double front, double back)
{
  // The 0.0 keeps a mitre from ever shortening anything. Slope 1 with front 2 and back -3 gives 2,
  // slope -1 with the same depths gives 3.
  return std::max({slope * front, slope * back, 0.0});
}

void eraseObject(KyDbObjectId id)
{
  if (id.isNull())
    return;
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
  if (object)
    object->erase();
}

} // namespace

// Overrides ---------------------------------------------------------------------

void QorGaLayout::pruneOverrides()
{
  // Both loops run backwards, so removing a record leaves the indices still to be visited
  // unchanged. A record that explicitly asks for no infill or no edge names no definition to look
  // up and stays.
  QorGaOverrideLists& lists = mAssembly.overrideLists();
  for (int i = lists.count<QorGeNgCellOverride>() - 1; i >= 0; --i)
    if (const auto* record = lists.at<QorGeNgCellOverride>(i);
        record && !record->hasNoInfill() && !mSet.infillById(record->infillId()))
      lists.removeAt<QorGeNgCellOverride>(i);
  // An edge override may name a boundary or an internal definition, so it goes only when the id is
  // found in neither set.
  for (int i = lists.count<QorGeNgEdgeOverride>() - 1; i >= 0; --i)
    if (const auto* record = lists.at<QorGeNgEdgeOverride>(i);
        record && !record->hasNoEdge() && !mSet.boundaryEdgeById(record->edgeId()) &&
        !mSet.internalEdgeById(record->edgeId()))
      lists.removeAt<QorGeNgEdgeOverride>(i);
}

void QorGaLayout::applyMerges()
{
  // Records whose paths no longer lead to two different undivided cells are passed over, not
  // deleted.
  for (const QorGeNgCellMergeData* record : overridesOf<QorGeNgCellMergeData>()) {
    Cell* first = cellWithPath(record->firstCellPath());
    Cell* second = cellWithPath(record->secondCellPath());
    if (first && second && first != second && !holdsNestedGrid(*first) && !holdsNestedGrid(*second))
      merge(*first, *second);
  }
}

void QorGaLayout::merge(Cell& first, Cell& second)
{
  // The shared segments are collected first because the next loop erases from the boundary being
  // searched. Cells that share no segment are left as they were.
  std::vector<QorGaLayoutSegment*> shared;
  for (auto it = first.boundary.rbegin(); it != first.boundary.rend(); ++it)
    if ((*it)->cells[0] == &second || (*it)->cells[1] == &second)
      shared.push_back(*it);
  if (shared.empty())
    return;
  // Unlike hideSegment, this takes the segment out of both boundaries and out of its nodes, since
  // the line no longer bounds anything. The consumed edges are then skipped by outputEdges, and
  // the hidden flag marks nodes where the remaining members have to meet again.
  for (QorGaLayoutSegment* segment : shared) {
    std::erase(first.boundary, segment);
    std::erase(second.boundary, segment);
    for (QorGaLayoutNode* node : segment->nodes) {
      node->flags |= QorGaLayoutNode::kHidden;
      std::erase(node->segments, segment);
    }
    for (Edge* edge : segment->edges)
      edge->flags |= Edge::kConsumed;
  }
  // The rest of the second cell's boundary now belongs to the first. The second stays in mCells
  // with an empty boundary and kMerged, so outputCells still writes a cell for its path.
  for (QorGaLayoutSegment* segment : second.boundary) {
    segment->cells[segment->sideOf(&second)] = &first;
    first.boundary.push_back(segment);
  }
  second.boundary.clear();
  second.flags |= Cell::kMerged;
  const double tol = mPointTolerance;
  const auto same = [tol](double a, double b) { return std::fabs(a - b) <= tol; };
  // Clip values move along with a bound only when both cells carry kClipped.
  const bool clipped = (first.flags & second.flags & Cell::kClipped) != 0;
  // Stacked or side by side, the shared bound moves to the second's far side.
  const auto join = [&](double& firstMin, double& firstMax, double secondMin, double secondMax,
                        int clipMin, int clipMax) {
    // With first 0..10 and second 10..25 the minimum 0 doesn't meet 25, so the maximum becomes 25.
    // With second -5..0 the minimum meets 0 and becomes -5.
    if (same(firstMin, secondMax)) {
      firstMin = secondMin;
      if (clipped)
        first.clip[clipMin] = second.clip[clipMin];
    } else {
      firstMax = secondMax;
      if (clipped)
        first.clip[clipMax] = second.clip[clipMax];
    }
  };
  // Two rectangles with equal X ranges are stacked, with equal Y ranges side by side; either way
  // the union is again a rectangle and the early return keeps kNonRect off. The clip indices
  // follow the order minimum X, minimum Y, maximum X, maximum Y.
  if ((first.flags | second.flags) & Cell::kNonRect) {
    first.flags |= Cell::kNonRect;
  } else if (same(first.minX, second.minX) && same(first.maxX, second.maxX)) {
    join(first.minY, first.maxY, second.minY, second.maxY, 1, 3);
    return;
  } else if (same(first.minY, second.minY) && same(first.maxY, second.maxY)) {
    join(first.minX, first.maxX, second.minX, second.maxX, 0, 2);
    return;
  }
  // The cells share only part of a side, or one was not a rectangle before. The bounds are now
  // just a bounding box: 0..10 by 0..10 with 10..20 by 0..5 gives 0..20 by 0..10, and the true
  // shape comes from the boundary in profileOutline.
  first.flags |= Cell::kNonRect;
  first.minX = std::min(first.minX, second.minX);
  first.maxX = std::max(first.maxX, second.maxX);
  first.minY = std::min(first.minY, second.minY);
  first.maxY = std::max(first.maxY, second.maxY);
}

void QorGaLayout::applyCellOverrides()
{
  for (QorGeNgCellOverride* record : overridesOf<QorGeNgCellOverride>()) {
    Cell* cell = cellWithPath(record->cellPath());
    if (!cell || holdsNestedGrid(*cell))
      continue;
    cell->flags |= Cell::kOverridden;
    // Only a pointer is kept; hideEdges reads its side flags and outputCells its infill id later,
    // so the record has to outlive both.
    cell->cellOverride = record;
    // A later override replaces an earlier one, emptiness included.
    if (record->hasNoInfill())
      cell->flags |= Cell::kEmpty;
    else
      cell->flags &= ~Cell::kEmpty;
  }
}

void QorGaLayout::hideEdges()
{
  // A segment is hidden only when both sides agree. The outside and an empty cell always agree;
  // any other cell must have an override with the bit for this side set.
  const auto givesUp = [](const QorGaLayoutSegment& segment, int side) {
    const Cell* cell = segment.cells[side];
    if (!cell || (cell->flags & Cell::kEmpty))
      return true;
    const int bit = hidingBit(segment.kind, side);
    return cell->cellOverride && bit >= 0 && (cell->cellOverride->flags() & (1u << bit));
  };
  // A segment between two such cells may be hidden twice, which does no harm because hideSegment
  // only sets flags.
  for (const auto& cell : mCells) {
    const bool hides = cell->cellOverride && cell->cellOverride->sideFlags();
    if (!(cell->flags & Cell::kEmpty) && !hides)
      continue;
    for (QorGaLayoutSegment* segment : cell->boundary)
      if (givesUp(*segment, 0) && givesUp(*segment, 1))
        hideSegment(*segment);
  }
}

void QorGaLayout::hideSegment(QorGaLayoutSegment& segment)
{
  // The segment stays in its cells' boundaries, so outlines still close along it. carriesMember
  // then turns false, and the infill runs up to the segment's line instead of stopping at a
  // member's face.
  for (Edge* edge : segment.edges)
    edge->flags |= Edge::kConsumed;
  for (QorGaLayoutNode* node : segment.nodes)
    node->flags |= QorGaLayoutNode::kHidden;
}

// Output cells ------------------------------------------------------------------

bool QorGaLayout::carriesMember(const QorGaLayoutSegment& segment) const
{
  // One visible edge with both width and depth above the tolerance is enough. joinedChain also
  // sets kConsumed on edges it writes out, so cell outlines must be taken before outputEdges runs.
  return std::any_of(segment.edges.begin(), segment.edges.end(), [&](const Edge* edge) {
    const QorGeNestedGridEdgeDef* definition = edge->definition;
    return !edge->has(Edge::kConsumed | Edge::kSuppressed) && definition &&
           definition->extentPlusX() + definition->extentMinusX() > mTolerance &&
           definition->extentPlusY() + definition->extentMinusY() > mTolerance;
  });
}

std::optional<double> QorGaLayout::miterSlope(int side) const
{
  // An angle of practically zero counts as no mitre, so callers need only test whether a slope
  // came back. The end side is mirrored: 45 degrees gives 1 at the start and -1 at the end, so the
  // opposite depth decides the reach there.
  double angle = 0.0;
  const bool present =
      side == 0 ? mAssembly.startMiterAngle(angle) : mAssembly.endMiterAngle(angle);
  if (!present || std::fabs(angle) <= 1e-8)
    return std::nullopt;
  return side == 0 ? std::tan(angle) : -std::tan(angle);
}

int QorGaLayout::miteredSide(const QorGaLayoutSegment& segment) const
{
  // Both nodes must lie on the side; a segment that only touches it with one node runs into the
  // boundary rather than along it.
  for (int side = 0; side < 2; ++side) {
    const std::uint8_t bit = side == 0 ? QorGaLayoutNode::kOnStart : QorGaLayoutNode::kOnEnd;
    if ((segment.nodes[0]->flags & bit) && (segment.nodes[1]->flags & bit) && miterSlope(side))
      return side;
  }
  return -1;
}

double QorGaLayout::infillMiterReach(const QorGeNestedGridInfillDef& infill, int side) const
{
  // The slope is dereferenced unchecked, so the side must be one that miteredSide returned, which
  // has already found a slope for it.
  return miterReach(*miterSlope(side), infill.frontOffset(), infill.backOffset());
}

bool QorGaLayout::rectangleOutline(const Cell& cell, std::array<double, 4>& rect,
                                   bool mitred[2]) const
{
  // The result starts as the frame, and each boundary segment then moves the side it lies on. The
  // untouched copy in frame serves for recognising sides while rect changes.
  const std::array<double, 4> frame = cell.frame(); // minimum X, minimum Y, maximum X, maximum Y
  rect = frame;
  for (const QorGaLayoutSegment* segment : cell.boundary) {
    if (!carriesMember(*segment)) {
      // A panel at an open mitred start or end reaches out to the mitre.
      const int side = miteredSide(*segment);
      if (side < 0 || !cell.infill || !cell.infill->isPanel())
        continue;
      // The caller's flags become the cut-at-start and cut-at-end marks of the output cell.
      mitred[side] = true;
      const double reach = infillMiterReach(*cell.infill, side);
      if (side == 0)
        rect[0] -= reach;
      else
        rect[2] += reach;
      continue;
    }
    // The midpoint tells which side of the frame the segment lies on. Reaches are taken from the
    // frame and not added up, so two segments on the left side with reach 0.5 each move it by 0.5,
    // not 1.
    const double reach = segment->reach[segment->sideOf(&cell)];
    const double midX = (segment->start().x + segment->end().x) / 2;
    const double midY = (segment->start().y + segment->end().y) / 2;
    if (std::fabs(midX - frame[0]) <= mPointTolerance)
      rect[0] = frame[0] + reach;
    else if (std::fabs(midX - frame[2]) <= mPointTolerance)
      rect[2] = frame[2] - reach;
    else if (std::fabs(midY - frame[1]) <= mPointTolerance)
      rect[1] = frame[1] + reach;
    else if (std::fabs(midY - frame[3]) <= mPointTolerance)
      rect[3] = frame[3] - reach;
  }
  // False means the members leave no room: a frame 1 wide with a reach of 0.6 from both sides
  // gives 0.6 to 0.4, and outputCells drops the cell.
  return rect[0] + mTolerance < rect[2] && rect[1] + mTolerance < rect[3];
}

std::unique_ptr<QorGeProfile> QorGaLayout::profileOutline(const Cell& cell, bool mitred[2]) const
{
  // Walk the boundary node to node, each segment as the cell sees it (the cell on its left),
  // ring after ring, each from the unused segment starting furthest left: the outer one first.
  struct Step {
    // Side 0 walks the segment from nodes[0] to nodes[1], side 1 the other way round, which keeps
    // the cell on the left in both cases.
    const QorGaLayoutSegment* segment;
    int side;
    bool used = false;
    const QorGaLayoutNode* from() const { return segment->nodes[side]; }
    const QorGaLayoutNode* to() const { return segment->nodes[1 - side]; }
  };
  std::vector<Step> steps;
  for (const QorGaLayoutSegment* segment : cell.boundary)
    steps.push_back({segment, segment->sideOf(&cell)});
  auto profile = std::make_unique<QorGeProfile>();
  for (size_t left = steps.size(); left > 0;) {
    const Step* lowest = nullptr;
    for (const Step& step : steps)
      if (!step.used && (!lowest || step.from()->point.x < lowest->from()->point.x))
        lowest = &step;
    const QorGaLayoutNode* first = lowest->from();
    QorGeRing ring;
    std::vector<double> distances;
    const QorGaLayoutNode* at = first;
    // Each turn takes an unused segment that starts where the last one ended. If none does, the
    // boundary isn't closed and there is no outline at all.
    do {
      const auto next = std::find_if(steps.begin(), steps.end(), [&](const Step& step) {
        return !step.used && step.from() == at;
      });
      if (next == steps.end())
        return nullptr;
      next->used = true;
      --left;
      ring.addSegment(std::make_unique<QorGeSegment2d>(next->segment->curve(next->side == 1)));
      // One distance is pushed for every segment added, in the same order, because offsetSegments
      // has to pair them up.
      distances.push_back(outlineShift(cell, *next->segment, next->side, mitred));
      at = next->to();
    } while (at != first);
    // Offsetting may split a ring into several pieces or make it vanish, hence a list. An empty
    // profile at the check below shows that this is the outer ring.
    std::vector<std::unique_ptr<QorGeRing>> rings;
    ring.offsetSegments(distances, rings);
    // The outer ring must leave room; holes may close up.
    if (profile->numRings() == 0 && (rings.empty() || rings.front()->area() < mTolerance))
      return nullptr;
    for (auto& piece : rings)
      profile->addRing(std::move(piece));
  }
  return profile->numRings() > 0 ? std::move(profile) : nullptr;
}

double QorGaLayout::outlineShift(const Cell& cell, const QorGaLayoutSegment& segment, int side,
                                 bool mitred[2]) const
{
  // Inwards past the members; out to the mitre at an open mitred start or end.
  if (carriesMember(segment))
    return -segment.reach[side];
  // A positive distance moves the segment outwards and a negative one inwards, so the two returns
  // with a reach have opposite signs. Without a mitre or an infill the outline stays on the grid
  // line.
  const int end = miteredSide(segment);
  if (end < 0 || !cell.infill)
    return 0.0;
  mitred[end] = true;
  return infillMiterReach(*cell.infill, end);
}

// Cells persist between layouts: the old ones are taken out of the array, found again by path,
// refilled and added back. What remains in the map at the end has no successor.
void QorGaLayout::outputCells()
{
  QorImpArray& array = mAssembly.array(QorImpGridAssembly::kCells);
  std::vector<std::unique_ptr<QorImpObj>> members;
  array.detachAll(members);
  std::map<QorGeNgPath, std::unique_ptr<QorGridAssemblyCell>> old;
  for (auto& member : members)
    if (auto* cell = QorGridAssemblyCell::cast(member.get())) {
      const QorGeNgPath path = cell->indexPath();
      member.release();
      old.try_emplace(path, cell);
    }
  mAssembly.pathsChanged();
  for (const auto& layoutCell : mCells) {
    const bool merged = layoutCell->flags & Cell::kMerged;
    const bool empty = layoutCell->flags & Cell::kEmpty;
    // Merged and empty cells are always written so that their paths stay known; others need an
    // assignment and a boundary. An old cell whose layout cell is skipped here stays in the map
    // and loses its infill object below.
    if (!merged && !empty && !(layoutCell->assignment && !layoutCell->boundary.empty()))
      continue;
    std::unique_ptr<QorGridAssemblyCell> cell;
    if (const auto it = old.find(layoutCell->path); it != old.end()) {
      cell = std::move(it->second);
      old.erase(it);
      // The override of an earlier layout is gone, so the infill object made under it is erased
      // and its id cleared.
      if (cell->hasInfillOverride() && !(layoutCell->flags & Cell::kOverridden)) {
        cell->setHasInfillOverride(false);
        cell->setOverrideInfillId(0);
        eraseObject(cell->infillObjectId());
        cell->setInfillObjectId(KyDbObjectId());
      }
    } else {
      cell = std::make_unique<QorGridAssemblyCell>();
      cell->setIndexPath(layoutCell->path);
      // This counter is never reset here, so a new cell doesn't take the number of a kept one,
      // whereas outputEdges starts again at 1.
      cell->setId(mAssembly.mNextCellId++);
    }
    // A reused cell still has the values of the last layout, so every flag is set again, even to
    // false.
    cell->setIsCutAtStart(false);
    cell->setIsCutAtEnd(false);
    cell->setMinX(layoutCell->minX);
    cell->setMaxX(layoutCell->maxX);
    cell->setMinY(layoutCell->minY);
    cell->setMaxY(layoutCell->maxY);
    cell->setAssignmentId(layoutCell->assignment ? layoutCell->assignment->id() : 0);
    cell->setIsMerged(false);
    cell->setIsEmpty(false);
    cell->setAssignment(layoutCell->assignment);
    // kOverridden is set together with cellOverride in applyCellOverrides, so the pointer is valid
    // here.
    if (layoutCell->flags & Cell::kOverridden) {
      cell->setHasInfillOverride(true);
      cell->setHasOwnInfill(true);
      cell->setOverrideInfillId(layoutCell->cellOverride->infillId());
    }
    // Empty, merged and nested cells take no outline and keep these plain bounds.
    std::array<double, 4> rect = {layoutCell->minX, layoutCell->minY, layoutCell->maxX,
                                  layoutCell->maxY};
    bool keep = true;
    bool mitred[2] = {false, false};
    std::unique_ptr<QorGeProfile> profile;
    if (empty || merged) {
      cell->setIsEmpty(empty);
      cell->setIsMerged(merged);
    } else if (holdsNestedGrid(*layoutCell)) {
      cell->setHasOwnInfill(false);
    } else {
      cell->setHasOwnInfill(true);
      if (layoutCell->flags & Cell::kNonRect)
        keep = (profile = profileOutline(*layoutCell, mitred)) != nullptr;
      else
        keep = rectangleOutline(*layoutCell, rect, mitred);
      cell->setIsCutAtStart(mitred[0]);
      cell->setIsCutAtEnd(mitred[1]);
    }
    // The cell has already left the map, so the closing loop wouldn't reach its infill object; it
    // must be erased here. The cell itself goes with its unique_ptr.
    if (!keep) {
      eraseObject(cell->infillObjectId());
      continue;
    }
    if (profile) {
      cell->setOutlineProfile(std::move(profile));
    } else {
      // Clears the profile of a reused cell that wasn't rectangular before.
      cell->setOutlineProfile(nullptr);
      cell->setRectMinX(rect[0]);
      cell->setRectMinY(rect[1]);
      cell->setRectMaxX(rect[2]);
      cell->setRectMaxY(rect[3]);
    }
    mAssembly.addCell(std::move(cell));
  }
  // Cells gone from the grid take their infill objects with them.
  for (auto& [path, cell] : old)
    eraseObject(cell->infillObjectId());
}

// Output edges ------------------------------------------------------------------

void QorGaLayout::outputEdges()
{
  // Edges, unlike cells, are not matched with their predecessors: all are discarded, made anew and
  // numbered from 1.
  mAssembly.array(QorImpGridAssembly::kEdges).removeAll();
  mAssembly.pathsChanged();
  mAssembly.mNextEdgeId = 1;
  const std::optional<double> slopes[2] = {miterSlope(0), miterSlope(1)};
  for (const auto& layoutEdge : mEdges) {
    if (!layoutEdge->assignment || !layoutEdge->definition ||
        layoutEdge->has(Edge::kConsumed | Edge::kSuppressed))
      continue;
    // Joined edges become one member. joinedChain marks them consumed, so the loop skips the other
    // pieces when it comes to them, and only the outer ends of the chain supply cleanups.
    const std::vector<Edge*> chain = joinedChain(*layoutEdge);
    Edge& chainStart = *chain.front();
    Edge& chainEnd = *chain.back();
    std::unique_ptr<QorGaCleanup>* cleanups[2] = {&chainStart.cleanups[0], &chainEnd.cleanups[1]};
    const QorGaLayoutNode* chainNodes[2] = {chainStart.segment->nodes[0],
                                            chainEnd.segment->nodes[1]};
    const QorGeNestedGridEdgeDef& definition = *layoutEdge->definition;
    auto edge = std::make_unique<QorGridAssemblyEdge>();
    edge->setIndexPath(layoutEdge->path);
    edge->setEdgeId(mAssembly.mNextEdgeId++);
    edge->setAssignmentId(layoutEdge->assignment->id());
    edge->setIsInternal(!layoutEdge->has(Edge::kBoundary));
    if (layoutEdge->has(Edge::kOverridden)) {
      edge->setHasEdgeOverride(true);
      edge->setOverrideEdgeId(definition.id());
    }
    // Cut amounts; cleanups that cut nothing go.
    double cut[2] = {0.0, 0.0};
    for (int end = 0; end < 2; ++end) {
      auto& cleanup = *cleanups[end];
      // This has to come before the mitre step, which leaves an end alone as long as it has a
      // cleanup.
      if (cleanup && cleanup->cutsNothing())
        cleanup.reset();
      if (cleanup) {
        cut[end] = cleanup->cutBack();
        cleanup->setFirstEdge(nullptr); // the workspace goes with this layout
        cleanup->setSecondEdge(nullptr);
      }
    }
    // Members running into a mitred start or end of the assembly are lengthened.
    const double front = definition.offsetY() + definition.extentPlusY();
    // Offset 1 with extents 2 and 3 gives front 3 and back -2, the signed depths miterReach
    // expects.
    const double back = definition.offsetY() - definition.extentMinusY();
    double extension[2] = {0.0, 0.0};
    const auto miter = [&](std::uint8_t bit, const std::optional<double>& slope, bool atStart) {
      // Exactly one end must be on the mitred side. With both on it the member lies along the
      // boundary, with neither it doesn't reach it.
      const bool on[2] = {(chainNodes[0]->flags & bit) != 0, (chainNodes[1]->flags & bit) != 0};
      if (!slope || on[0] == on[1])
        return;
      const int end = on[0] ? 0 : 1;
      if (*cleanups[end])
        return;
      if (atStart)
        (end == 0 ? edge->setIsStartMitredAtFirstEnd(true)
                  : edge->setIsStartMitredAtSecondEnd(true));
      else
        (end == 0 ? edge->setIsEndMitredAtFirstEnd(true) : edge->setIsEndMitredAtSecondEnd(true));
      extension[end] = miterReach(*slope, front, back);
    };
    miter(QorGaLayoutNode::kOnStart, slopes[0], true);
    miter(QorGaLayoutNode::kOnEnd, slopes[1], false);
    // A member with nothing left is dropped; its id is already used, which leaves a gap in the
    // numbering.
    auto curve = memberCurve(chain, cut, extension);
    if (!curve)
      continue;
    edge->setCurve(std::move(curve));
    edge->setStartCleanup(std::move(*cleanups[0]));
    edge->setEndCleanup(std::move(*cleanups[1]));
    mAssembly.addEdge(std::move(edge));
  }
}

std::unique_ptr<KyGeCurve2d> QorGaLayout::memberCurve(const std::vector<Edge*>& chain,
                                                      const double cut[2],
                                                      const double extension[2]) const
{
  const QorGaLayoutSegment& first = *chain.front()->segment;
  if (first.isArc())
    return memberArc(chain, cut, extension);
  const QorGeNestedGridEdgeDef& definition = *chain.front()->definition;
  // The member's line: moved across by the offset, set back, then cut or lengthened.
  KyGePoint2d ends[2] = {first.start(), chain.back()->segment->end()};
  KyGeVector2d d = ends[1] - ends[0];
  // Must precede the division by the length below.
  if (d.length() <= mPointTolerance)
    return nullptr;
  d = d / d.length();
  // Points to the right of the direction of travel: d = (1, 0) gives (0, -1). A positive offset
  // therefore moves the member to its right.
  const KyGeVector2d across{d.y, -d.x};
  const bool vertical = std::fabs(ends[0].x - ends[1].x) <= mPointTolerance;
  const bool horizontal = std::fabs(ends[0].y - ends[1].y) <= mPointTolerance;
  // In the grid's positive direction (up, right) the start set-back comes first.
  const bool reversed = (vertical && d.y < 0) || (horizontal && d.x < 0);
  // A line drawn downwards with start set-back 1 and end set-back 2 gets {2, 1}, so its upper end
  // is still the one set back by 2. Oblique lines are never swapped.
  const double setbacks[2] = {reversed ? definition.endExtension() : definition.startExtension(),
                              reversed ? definition.startExtension() : definition.endExtension()};
  for (int end = 0; end < 2; ++end) {
    const KyGeVector2d outward = end == 0 ? -d : d;
    // Positive growth lengthens the member and negative growth shortens it. A cut of -0.5 with a
    // set-back of 1 gives -1.5, so the end moves in by 1.5.
    double grow = cut[end] - setbacks[end];
    if (horizontal)
      grow += extension[end];
    else if (!vertical && extension[end] > mTolerance)
      grow += 5.0 * extension[end];
    ends[end] = ends[end] + across * chain.front()->offset + outward * grow;
  }
  return std::make_unique<KyGeLineSeg2d>(ends[0], ends[1]);
}

std::unique_ptr<KyGeCurve2d> QorGaLayout::memberArc(const std::vector<Edge*>& chain,
                                                    const double cut[2],
                                                    const double extension[2]) const
{
  // The pieces of one arc joined end to end; the offset to the right grows a counter-clockwise arc.
  const QorGaLayoutSegment& first = *chain.front()->segment;
  double sweep = 0.0;
  for (const Edge* edge : chain)
    sweep += edge->segment->sweep;
  const double turn = first.turn();
  const double radius = first.radius() + turn * chain.front()->offset;
  // An offset towards the centre can use up the radius, and the divisions below need it well above
  // zero.
  if (radius < mTolerance)
    return nullptr;
  const QorGeNestedGridEdgeDef& definition = *chain.front()->definition;
  // Lengths along the arc, turned into angles by dividing by the radius: at radius 10 a total
  // growth of 1 adds 0.1 radians. Set-backs are not swapped by direction as on straight members.
  const double grow[2] = {cut[0] + extension[0] - definition.startExtension(),
                          cut[1] + extension[1] - definition.endExtension()};
  const double span = std::fabs(sweep) + (grow[0] + grow[1]) / radius;
  // Cuts and set-backs have eaten up the whole arc.
  if (span <= 0.0)
    return nullptr;
  const KyGeVector2d radial = first.start() - first.center;
  // The start moves back against the turn by its own growth, while span already covers both ends.
  // The arc is then measured from this direction, 0 to span, clockwise for a negative sweep.
  const double startAngle = std::atan2(radial.y, radial.x) - turn * grow[0] / radius;
  return std::make_unique<KyGeCircArc2d>(first.center, radius, 0.0, span,
                                         KyGeVector2d{std::cos(startAngle), std::sin(startAngle)},
                                         sweep < 0.0);
}

std::vector<QorGaLayoutEdge*> QorGaLayout::joinedChain(QorGaLayoutEdge& edge)
{
  // Back along the start joins, then on along the end joins, as far as edges are left.
  std::deque<Edge*> chain{&edge};
  // Marking edges as they are collected also ends the walk when the joins form a closed loop.
  edge.flags |= Edge::kConsumed;
  for (int end = 0; end < 2; ++end)
    for (Edge* next = edge.joins[end]; next && !next->has(Edge::kConsumed);
         next = next->joins[end]) {
      next->flags |= Edge::kConsumed;
      end == 0 ? chain.push_front(next) : chain.push_back(next);
    }
  return {chain.begin(), chain.end()};
}

void QorGaLayout::applyProfileOverrides()
{
  // Works on the finished edges, found by path, so it must run after outputEdges has rebuilt them;
  // an override without an edge is passed over.
  for (const auto* record : overridesOf<QorGeNgEdgeProfileOverride>(true))
    if (QorGridAssemblyEdge* edge = mAssembly.edgeWithPath(record->edgePath())) {
      edge->setHasProfileOverride(true);
      edge->setProfileDefId(record->profileDefId());
    }
}
