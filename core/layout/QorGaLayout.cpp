// QorGaLayout.cpp - the nested-grid layout of a grid assembly: the root
// rectangle divided level by level into cells, the division lines splitting
// the sides they end on, and the members placed on every segment.
#include "QorGaLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCleanup.h"
#include "QorGaLayoutJoints.h"
#include "QorGeCustomGrid.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorIndexSpecifierBoundaryEdge.h"

namespace {

/// The side-flag bit of a side kind (top, bottom, start, end).
constexpr int kSideBit[4] = {0, 2, 1, 3};

// Each level of the grid adds one entry to the path: the root is {0}, its third sub-cell {0, 2}.
// Members extend their cell's path in the same way, a boundary member by its place in the boundary
// and a division line by 1000 plus its number.
QorGeNgPath extended(const QorGeNgPath& path, int entry)
{
  QorGeNgPath result = path;
  result.push_back(entry);
  return result;
}

/// The layout tolerance: 100 times the drawing's point tolerance.
double layoutTolerance(KyDbDatabase* database)
{
  KyGeTol tol(1e-6, 1e-8);
  if (database)
    qorMakeDatabaseTolerance(tol, database);
  return 100.0 * tol.equalPoint();
}

/// A cell's boundary as straight chords, arcs in short facets.
using Chord = std::array<KyGePoint2d, 2>;

std::vector<Chord> chordsOf(const QorGaLayoutCell& cell)
{
  std::vector<Chord> chords;
  for (const QorGaLayoutSegment* segment : cell.boundary) {
    // The count grows with the sweep: a half circle gives 2 + 50 = 52 facets. Neighbouring facets
    // compute their common point from the same fraction, so the chain has no gaps for a ray to
    // slip through.
    const int facets =
        segment->isArc() ? 2 + static_cast<int>(std::fabs(segment->sweep) * 16.0) : 1;
    for (int i = 0; i < facets; ++i)
      chords.push_back({segment->pointAt(static_cast<double>(i) / facets),
                        segment->pointAt(static_cast<double>(i + 1) / facets)});
  }
  return chords;
}

/// Even-odd: a ray to +X crosses the chords an odd number of times from inside.
bool inside(const std::vector<Chord>& chords, const KyGePoint2d& point)
{
  bool in = false;
  // The chords need no order, and those of several rings can be mixed, so a ring inside another
  // acts as a hole. A chord counts only when exactly one end is above the point; a corner on the
  // ray is therefore not counted twice, and a level chord never reaches the division by its zero
  // height.
  for (const Chord& c : chords)
    if ((c[0].y > point.y) != (c[1].y > point.y) &&
        point.x < c[0].x + (point.y - c[0].y) * (c[1].x - c[0].x) / (c[1].y - c[0].y))
      in = !in;
  return in;
}

} // namespace

KyGePoint2d QorGaLayoutSegment::pointAt(double fraction) const
{
  if (!isArc())
    return start() + (end() - start()) * fraction;
  // The arc is stored as its centre and signed sweep only, so radius and first angle are taken
  // from the start node. At fraction 1 the point comes from the sweep and not from the end node,
  // and the two can differ by rounding.
  const KyGeVector2d radial = start() - center;
  const double angle = std::atan2(radial.y, radial.x) + sweep * fraction;
  return center + KyGeVector2d{std::cos(angle), std::sin(angle)} * radial.length();
}

KyGeVector2d QorGaLayoutSegment::tangentAt(double fraction) const
{
  if (isArc()) {
    const KyGeVector2d radial = pointAt(fraction) - center;
    const double length = radial.length();
    return length > 0.0 ? KyGeVector2d{-radial.y, radial.x} * (turn() / length)
                        : KyGeVector2d{1.0, 0.0};
  }
  const KyGeVector2d d = end() - start();
  const double length = d.length();
  // A line whose nodes coincide has no direction; +X is returned instead of dividing by zero.
  return length > 0.0 ? d / length : KyGeVector2d{1.0, 0.0};
}

std::vector<double> QorGaLayoutSegment::crossings(bool alongY, double position) const
{
  const auto along = [alongY](const KyGePoint2d& p) { return alongY ? p.y : p.x; };
  if (!isArc()) {
    const double a = along(start()), b = along(end());
    // A line parallel to the position gives nothing, even when it lies right on it, and this also
    // keeps the divisor below from being zero. The ends count as hits: from 2 to 6, position 3
    // gives 0.25 and position 2 gives 0.
    if (a == b || (position - a) * (position - b) > 0.0)
      return {};
    return {(position - a) / (b - a)};
  }
  // Both angles where the circle meets the line, each as a share of the sweep.
  const double r = radius(), offset = position - along(center);
  if (std::fabs(offset) > r)
    return {};
  const KyGeVector2d radial = start() - center;
  const double first = std::atan2(radial.y, radial.x);
  // The circle meets the line at equal angles on both sides of the axis being measured, +X or +Y.
  // With radius 5 and offset 3 the half angle is acos(0.6), about 0.927, which gives the points 4
  // above and 4 below the centre. The test on the offset above keeps the quotient within acos's
  // range.
  const double half = std::acos(offset / r);
  const double base = alongY ? std::numbers::pi / 2.0 : 0.0;
  std::vector<double> result;
  for (const double angle : {base + half, base - half}) {
    // The remainder lies between minus and plus half a turn, so it may point against the sweep and
    // is then moved by a full turn. With a start angle of 0, a sweep of 3π/2 and a hit at -3π/4,
    // the turn becomes 5π/4 and the fraction 5/6. The fractions are not sorted here;
    // crossingFractions does that.
    double turn = std::remainder(angle - first, 2.0 * std::numbers::pi);
    if (sweep > 0.0 && turn < 0.0)
      turn += 2.0 * std::numbers::pi;
    if (sweep < 0.0 && turn > 0.0)
      turn -= 2.0 * std::numbers::pi;
    if (const double fraction = turn / sweep; fraction >= 0.0 && fraction <= 1.0)
      result.push_back(fraction);
  }
  // A line touching the circle meets it once.
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

void QorGaLayoutSegment::takeArc(const KyGeCurve2d& curve)
{
  // Any curve that is no circular arc leaves the segment as it was, a straight chord between its
  // nodes. For an arc only centre and sweep are taken, the sweep negative when it runs clockwise;
  // the end points stay with the nodes.
  const auto* arc = dynamic_cast<const KyGeCircArc2d*>(&curve);
  if (!arc)
    return;
  KyGeInterval interval;
  curve.getInterval(interval);
  center = arc->center();
  sweep = (interval.upperBound() - interval.lowerBound()) * (arc->isClockWise() ? -1.0 : 1.0);
}

std::unique_ptr<KyGeCurve2d> QorGaLayoutSegment::curve(bool reversed) const
{
  const KyGePoint2d& from = reversed ? end() : start();
  const KyGePoint2d& to = reversed ? start() : end();
  if (!isArc())
    return std::make_unique<KyGeLineSeg2d>(from, to);
  const double turn = reversed ? -sweep : sweep;
  const KyGeVector2d radial = from - center;
  // The reference direction points at the starting node, so the parameter range begins at 0
  // whichever way the arc runs. Reversing swaps the nodes and negates the sweep: 1.5
  // counter-clockwise becomes 1.5 clockwise. The start node must not coincide with the centre, or
  // the reference direction would be a division by zero.
  return std::make_unique<KyGeCircArc2d>(center, radial.length(), 0.0, std::fabs(turn),
                                         radial / radial.length(), turn < 0.0);
}

QorGaLayoutEdge::QorGaLayoutEdge() = default;
QorGaLayoutEdge::~QorGaLayoutEdge() = default;

int QorGaLayoutEdge::sideKind() const
{
  // The side is stored as one of four flag bits from 0x10 up, in the order of kSideBit and not of
  // the kinds: kind 1 is 0x10 << 2 = 0x40. An edge without any of them answers -1.
  for (int kind = 0; kind < 4; ++kind)
    if (flags & (0x10u << kSideBit[kind]))
      return kind;
  return -1;
}

void QorGaLayoutEdge::setSideKind(int kind)
{
  // All four bits are cleared first, so an edge has at most one side, and a kind outside 0 to 3
  // leaves it with none.
  flags &= ~0xF0u;
  if (kind >= 0 && kind < 4)
    flags |= 0x10u << kSideBit[kind];
}

// mFromStyle can only be true when there is a style, so code guarded by it may dereference mStyle.
// Two tolerances are kept: the coarse mTolerance drops cells and division lines too small to
// build, and the fine mPointTolerance decides whether nodes and lines coincide.
QorGaLayout::QorGaLayout(QorImpGridAssembly& assembly, const QorGaComponentSet& set,
                         const QorDbGridAssemblyStyle* style, bool fromStyle)
    : mAssembly(assembly), mSet(set), mStyle(style), mFromStyle(fromStyle && style),
      mTolerance(layoutTolerance(assembly.database())),
      mPointTolerance(KyGeContext::gTol.equalPoint())
{
}

QorGaLayout::~QorGaLayout() = default;

Kymo::ErrorStatus QorGaLayout::run(const QorGeGridAssemblyDef* definition)
{
  pruneOverrides();
  const auto* custom = QorGeCustomAssemblyDef::cast(definition);
  const auto* nested = QorGeNestedGridDef::cast(definition);
  // The layout first builds the workspace of nodes, segments, edges and cells; the passes after it
  // adjust that workspace, and output comes once they are done. A custom definition takes
  // precedence over a nested one, and a definition of neither kind lays out nothing but still runs
  // the later passes. An error returns before anything is output.
  const auto es = custom ? layoutCustom(*custom) : nested ? layoutNested(nested) : Kymo::eOk;
  if (es != Kymo::eOk)
    return es;
  // A refused layout keeps the last profile with the last cells.
  if (mCustomProfile)
    mCustomProfile->setParentImp(&mAssembly);
  // This runs whether or not a profile was built, so an empty mCustomProfile also replaces the one
  // the assembly had. The parent has to be set before the move, while the pointer still holds the
  // profile.
  mAssembly.mCustomGridProfile = std::move(mCustomProfile);
  applyMerges();
  applyCellOverrides();
  hideEdges();
  QorGaLayoutJoints(*this).repairHiddenNodes();
  outputCells();
  outputEdges();
  applyProfileOverrides();
  return Kymo::eOk;
}

// Workspace records ---------------------------------------------------------------

QorGaLayoutEdge* QorGaLayout::sideMember(const QorGaLayoutSegment& segment,
                                         const QorGaLayoutCell& cell) const
{
  // The first edge of each sort wins. In a custom layout a path of one entry marks a custom
  // member; otherwise only an edge made for this very cell counts.
  QorGaLayoutEdge* own = nullptr;
  QorGaLayoutEdge* custom = nullptr;
  for (QorGaLayoutEdge* edge : segment.edges) {
    if (mCustom && edge->path.size() == 1)
      custom = custom ? custom : edge;
    else if (edge->cell == &cell)
      own = own ? own : edge;
  }
  // A custom cell without a parent falls back on the custom member when its own edge is missing or
  // has no definition. Other cells get their own edge, or null when there is none.
  const bool customCell = mCustom && !cell.parent;
  return customCell && custom && (!own || !own->definition) ? custom : own;
}

QorGaLayoutNode& QorGaLayout::newNode(const KyGePoint2d& point, std::uint8_t flags)
{
  // Each record is allocated separately, so references to it and the raw pointers that tie nodes,
  // segments, edges and cells together stay valid while the list grows.
  mNodes.push_back(std::make_unique<QorGaLayoutNode>());
  mNodes.back()->point = point;
  mNodes.back()->flags = flags;
  return *mNodes.back();
}

QorGaLayoutSegment& QorGaLayout::newSegment(QorGaLayoutNode& start, QorGaLayoutNode& end, int kind)
{
  mSegments.push_back(std::make_unique<QorGaLayoutSegment>());
  QorGaLayoutSegment& segment = *mSegments.back();
  segment.nodes[0] = &start;
  segment.nodes[1] = &end;
  segment.kind = kind;
  // Both nodes learn of the segment, which later steps rely on to find neighbours and to relink on
  // a split. The cells on its two sides are left for the caller to fill in.
  start.segments.push_back(&segment);
  end.segments.push_back(&segment);
  return segment;
}

QorGaLayoutEdge& QorGaLayout::newEdge(QorGaLayoutSegment& segment, QorGaLayoutCell& cell, Path path)
{
  mEdges.push_back(std::make_unique<QorGaLayoutEdge>());
  QorGaLayoutEdge& edge = *mEdges.back();
  edge.segment = &segment;
  edge.cell = &cell;
  edge.path = std::move(path);
  segment.edges.push_back(&edge);
  return edge;
}

QorGaLayoutCell& QorGaLayout::newCell()
{
  mCells.push_back(std::make_unique<QorGaLayoutCell>());
  return *mCells.back();
}

QorGaLayoutCell* QorGaLayout::cellWithPath(const Path& path) const
{
  // The index is rebuilt only when the number of cells has changed, so a cell's path must be final
  // before the first lookup that includes it.
  if (mCellIndex.size() != mCells.size()) {
    mCellIndex.clear();
    for (const auto& cell : mCells)
      mCellIndex.emplace_back(cell->path, cell.get());
    // The stable sort keeps cells with equal paths in order of creation, and the search below then
    // returns the earliest of them.
    std::stable_sort(mCellIndex.begin(), mCellIndex.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  const auto it =
      std::lower_bound(mCellIndex.begin(), mCellIndex.end(), path,
                       [](const auto& entry, const Path& p) { return entry.first < p; });
  return it != mCellIndex.end() && it->first == path ? it->second : nullptr;
}

const QorGaOverrideLists& QorGaLayout::assemblyLists() const
{
  return mAssembly.overrideLists();
}

const QorGaOverrideLists& QorGaLayout::styleLists() const
{
  return mStyle->overrideLists();
}

// Nested grid -------------------------------------------------------------------

Kymo::ErrorStatus QorGaLayout::layoutNested(const QorGeNestedGridDef* rootDefinition)
{
  const double length = mAssembly.length(), height = mAssembly.height();
  const double base = mAssembly.baseHeight();
  if (std::fabs(length) <= mPointTolerance || std::fabs(height) <= mPointTolerance)
    return Kymo::eInvalidInput;
  QorGaLayoutCell& root = newCell();
  root.path = {0};
  root.minX = 0.0;
  root.maxX = length;
  root.minY = base;
  root.maxY = base + height;
  double rect[4] = {0.0, base, length, base + height};
  // The outline comes from the first source present: the assembly's own profile, its rectangle,
  // the style's shape, then the full length and height.
  if (mAssembly.hasBoundaryProfile()) {
    profileOutline(root, *mAssembly.boundaryProfile());
  } else if (mAssembly.hasBoundaryRectangle()) {
    mAssembly.getBoundaryRectangle(rect[0], rect[1], rect[2], rect[3]);
    // The root keeps the full extents and carries the rectangle only as its clip. Divisions are
    // therefore still measured over the whole assembly: one 10 long with a rectangle from 2 to 7
    // is divided from 0 to 10 and then cut, so moving the rectangle does not shift the lines.
    root.flags |= QorGaLayoutCell::kClipped;
    root.clip = {rect[0], rect[1], rect[2], rect[3]};
    rectangleOutline(root, rect);
  } else if (const auto shape = mAssembly.hasStyleBoundaryShape(mStyle)
                                    ? mAssembly.styleBoundaryShape(mStyle)
                                    : nullptr) {
    profileOutline(root, *shape);
  } else {
    rectangleOutline(root, rect);
  }
  const auto* definition = QorGeNestedGridDef::cast(mAssembly.gridDefinition());
  if (!definition && mStyle)
    definition = QorGeNestedGridDef::cast(mStyle->gridDefinition());
  if (!definition)
    definition = rootDefinition;
  // The count starts at 1 for the root. The whole tree is counted before it is divided, so a
  // definition that would yield too many cells is refused without creating any sub-cell.
  std::size_t count = 1;
  if (definition && exceedsCellCap(root, *definition, count))
    return Kymo::eInvalidInput;
  subdivide(root, definition);
  return Kymo::eOk;
}

void QorGaLayout::rectangleOutline(QorGaLayoutCell& root, const double rect[4])
{
  // Corners counter-clockwise from the top left: start side, bottom, end side, top.
  QorGaLayoutNode& topLeft = newNode({rect[0], rect[3]}, QorGaLayoutNode::kOnStart);
  QorGaLayoutNode& bottomLeft = newNode({rect[0], rect[1]}, QorGaLayoutNode::kOnStart);
  QorGaLayoutNode& bottomRight = newNode({rect[2], rect[1]}, QorGaLayoutNode::kOnEnd);
  QorGaLayoutNode& topRight = newNode({rect[2], rect[3]}, QorGaLayoutNode::kOnEnd);
  root.boundary = {
      &newSegment(topLeft, bottomLeft, kGaStart), &newSegment(bottomLeft, bottomRight, kGaBottom),
      &newSegment(bottomRight, topRight, kGaEnd), &newSegment(topRight, topLeft, kGaTop)};
  // Walking counter-clockwise keeps the inside on the left, and cells[0] is the cell on the left.
  // Slot 1 is not filled, for no cell lies beyond the outline.
  for (QorGaLayoutSegment* segment : root.boundary)
    segment->cells[0] = &root;
}

void QorGaLayout::profileOutline(QorGaLayoutCell& root, const QorGeProfile& profile)
{
  root.flags |= QorGaLayoutCell::kNonRect;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing* ring = profile.ringAt(r);
    // Only grid segments bound the grid; each runs to the next one's start.
    std::vector<const QorGeNestedGridSegment*> sides;
    for (int i = 0; ring && i < ring->numSegments(); ++i)
      if (const auto* side = QorGeNestedGridSegment::cast(ring->segmentAt(i)))
        sides.push_back(side);
    std::vector<QorGaLayoutNode*> nodes;
    for (const QorGeNestedGridSegment* side : sides) {
      const int kind = side->kind();
      nodes.push_back(&newNode(side->startPoint(), kind == kGaStart ? QorGaLayoutNode::kOnStart
                                                   : kind == kGaEnd ? QorGaLayoutNode::kOnEnd
                                                                    : 0));
    }
    // All nodes of the ring exist by now, so each segment can end on the next one's start node,
    // and the modulo leads the last back to the first. A side's own end point is not read. The
    // segments of all rings go into one boundary list, and a ring without grid segments adds
    // nothing.
    for (size_t i = 0; i < sides.size(); ++i) {
      QorGaLayoutSegment& segment =
          newSegment(*nodes[i], *nodes[(i + 1) % nodes.size()], sides[i]->kind());
      if (const KyGeCurve2d* curve = sides[i]->curve())
        segment.takeArc(*curve);
      segment.cells[0] = &root;
      root.boundary.push_back(&segment);
    }
  }
}

const QorGeNestedGridDivision* QorGaLayout::divisionFor(const QorGaLayoutCell& cell,
                                                        const QorGeNestedGridDef& definition) const
{
  const std::uint16_t assignmentId = cell.assignment ? cell.assignment->id() : 0;
  const QorGeNgDivisionOverride* decisive = nullptr;
  // The last match wins. The assembly is scanned after the style, so its override beats the
  // style's, and within one list the later record beats the earlier. A cell without an assignment,
  // such as the root, is looked up under id 0.
  const auto scan = [&](const QorGaOverrideLists& lists) {
    for (int i = 0; i < lists.count<QorGeNgDivisionOverride>(); ++i)
      if (const auto* record = lists.at<QorGeNgDivisionOverride>(i);
          record && record->cellAssignmentId() == assignmentId)
        decisive = record;
  };
  if (mFromStyle)
    scan(mStyle->overrideLists());
  scan(mAssembly.overrideLists());
  // An override naming a division that the set does not have is passed over, and the definition's
  // own division applies.
  if (decisive)
    if (const QorGeNestedGridDivision* division = mSet.divisionById(decisive->divisionId()))
      return division;
  return mSet.divisionById(definition.divisionId());
}

std::vector<double> QorGaLayout::divisionPositions(const QorGaLayoutCell& cell,
                                                   const QorGeNestedGridDivision& division,
                                                   double& low, double& high) const
{
  const bool alongY = division.orientation();
  low = alongY ? cell.minY : cell.minX;
  high = alongY ? cell.maxY : cell.maxX;
  std::vector<double> positions;
  // The offsets narrow only the range in which lines are placed; low and high stay at the cell's
  // extents. For a cell from 0 to 10 with a start offset of 1, lines are computed from 1 on, but
  // the first sub-cell still begins at 0. The baseline radius matters only for divisions along X.
  division.computeEdgePositions(low + division.startOffset(), high - division.endOffset(),
                                positions, alongY ? 0.0 : mAssembly.baselineRadius(), &mAssembly);
  return positions;
}

bool QorGaLayout::exceedsCellCap(const QorGaLayoutCell& cell, const QorGeNestedGridDef& definition,
                                 std::size_t& count)
{
  const QorGeNestedGridDivision* division = divisionFor(cell, definition);
  if (!division)
    return false;
  const bool alongY = division->orientation();
  double low = 0.0, high = 0.0;
  const std::vector<double> positions = divisionPositions(cell, *division, low, high);
  // The count is shared through the whole recursion, and three lines add four cells. Intervals
  // that subdivide would drop as too thin are counted too, so the figure is an upper bound. Every
  // level adds at least one, so a grid nested in itself also runs into the cap and ends.
  count += positions.size() + 1;
  if (count > kMaxCells)
    return true;
  const int subCount = static_cast<int>(positions.size()) + 1;
  for (int k = 0; k < subCount; ++k) {
    // A temporary cell is enough: the recursion reads just its extents and its assignment, and
    // nothing enters the workspace.
    QorGaLayoutCell sub;
    sub.minX = alongY ? cell.minX : (k == 0 ? low : positions[k - 1]);
    sub.maxX = alongY ? cell.maxX : (k == subCount - 1 ? high : positions[k]);
    sub.minY = alongY ? (k == 0 ? low : positions[k - 1]) : cell.minY;
    sub.maxY = alongY ? (k == subCount - 1 ? high : positions[k]) : cell.maxY;
    assignCell(sub, definition, k, subCount);
    if (sub.assignment && sub.assignment->nestedGrid() &&
        exceedsCellCap(sub, *sub.assignment->nestedGrid(), count))
      return true;
  }
  return false;
}

Kymo::ErrorStatus QorGaLayout::subdivide(QorGaLayoutCell& cell,
                                         const QorGeNestedGridDef* definition)
{
  if (!definition)
    return Kymo::eOk;
  // This has to come before the boundary is split: splitSegment then gives every piece a copy of
  // this cell's members, and the sub-cells find them there as the parents of their own.
  makeBoundaryEdges(cell, *definition);
  // A cell whose division cannot be found stays whole but keeps the members just made. The callers
  // do not pass this status on, so the other cells are still laid out.
  const QorGeNestedGridDivision* division = divisionFor(cell, *definition);
  if (!division)
    return Kymo::eInvalidInput;
  const bool alongY = division->orientation();
  double low = 0.0, high = 0.0;
  const std::vector<double> positions = divisionPositions(cell, *division, low, high);
  const auto frame = cell.frame();
  const double frameLow = alongY ? frame[1] : frame[0], frameHigh = alongY ? frame[3] : frame[2];
  const int count = static_cast<int>(positions.size()) + 1;
  // The slots follow the division's intervals, and a dropped one stays null. If the middle one of
  // three is too thin, the others keep the paths ending in 0 and 2, so overrides and assignments
  // still hit the cells they name.
  std::vector<QorGaLayoutCell*> subCells(count, nullptr);
  bool any = false;
  for (int k = 0; k < count; ++k) {
    const double a = k == 0 ? low : positions[k - 1], b = k == count - 1 ? high : positions[k];
    if (b - a < mTolerance)
      continue;
    std::array<double, 4> clip = cell.clip;
    // The sub-cell's extents stay unclipped and only its clip is cut. In a frame from 2 to 7 the
    // interval 0 to 3 gets the clip 2 to 3, while 8 to 10 comes out as 8 to 7, a negative width,
    // and is dropped.
    if (cell.flags & QorGaLayoutCell::kClipped) {
      clip[alongY ? 1 : 0] = std::max(a, frameLow);
      clip[alongY ? 3 : 2] = std::min(b, frameHigh);
      if (clip[2] - clip[0] < mTolerance || clip[3] - clip[1] < mTolerance)
        continue;
    }
    QorGaLayoutCell& sub = newCell();
    sub.minX = alongY ? cell.minX : a;
    sub.maxX = alongY ? cell.maxX : b;
    sub.minY = alongY ? a : cell.minY;
    sub.maxY = alongY ? b : cell.maxY;
    sub.path = extended(cell.path, k);
    sub.parent = &cell;
    sub.flags = cell.flags & (QorGaLayoutCell::kNonRect | QorGaLayoutCell::kClipped);
    sub.clip = clip;
    assignCell(sub, *definition, k, count);
    subCells[k] = &sub;
    any = true;
  }
  if (!any)
    return Kymo::eOk;

  // Division lines strictly inside the frame, each between sub-cells j and j + 1.
  std::vector<double> inner;
  std::vector<int> between;
  for (int j = 0; j + 1 < count; ++j)
    if (positions[j] > frameLow + mTolerance && positions[j] < frameHigh - mTolerance) {
      // Lines on or outside the frame are left out, so an index into inner is not one into
      // positions. With positions 1, 3 and 8 and a frame from 2 to 7, only 3 remains and
      // between[0] is 1.
      inner.push_back(positions[j]);
      between.push_back(j);
    }
  // An outline that is no rectangle is judged before its boundary is split.
  const std::vector<Chord> outline =
      (cell.flags & QorGaLayoutCell::kNonRect) ? chordsOf(cell) : std::vector<Chord>();
  splitBoundary(cell, alongY, inner);
  const std::vector<DivisionSpan> spans = outline.empty()
                                              ? rectangleSpans(cell, alongY, inner)
                                              : outlineSpans(cell, alongY, inner, outline);

  // Sub-cell boundaries: start side, bottom, end side, top, in the parent's order.
  // (sub-cell, side group, segment), sorted into each sub-cell's boundary at the end.
  struct Entry {
    int cell;
    int group;
    QorGaLayoutSegment* segment;
  };
  std::vector<Entry> entries;
  entries.reserve(cell.boundary.size() + 2 * inner.size());
  for (QorGaLayoutSegment* segment : cell.boundary) {
    const KyGePoint2d mid = segment->pointAt(0.5);
    // Only an upright segment can belong to the start or end side, groups 0 and 2. All others,
    // slanted ones and arcs included, fall to the bottom when their middle lies on the frame's
    // lower line and to the top otherwise.
    const bool vertical = std::fabs(segment->start().x - segment->end().x) <= mPointTolerance;
    const int group = vertical ? (std::fabs(mid.x - frame[0]) <= mPointTolerance ? 0 : 2)
                               : (std::fabs(mid.y - frame[1]) <= mPointTolerance ? 1 : 3);
    const int k = boundedInterval(cell, *segment, alongY, positions);
    QorGaLayoutCell* owner = subCells[k];
    // The sub-cell takes the place of this cell on the segment; from here on sideOf can no longer
    // find the parent there, so the interval had to be worked out first. A dropped sub-cell leaves
    // null.
    segment->cells[segment->sideOf(&cell)] = owner;
    if (owner)
      entries.push_back({k, group, segment});
  }
  std::vector<QorGaLayoutSegment*> lines;
  std::vector<int> numbers;
  for (const DivisionSpan& span : spans) {
    QorGaLayoutSegment& line =
        newSegment(*span.start, *span.end, alongY ? kGaHorizontal : kGaVertical);
    const int j = between[span.index];
    // Left of a vertical line lies the lower interval, left of a horizontal one the upper.
    line.cells[0] = alongY ? subCells[j + 1] : subCells[j];
    line.cells[1] = alongY ? subCells[j] : subCells[j + 1];
    // The line closes the lower sub-cell on its end or top side and opens the higher one on its
    // start or bottom side.
    if (subCells[j])
      entries.push_back({j, alongY ? 3 : 2, &line});
    if (subCells[j + 1])
      entries.push_back({j + 1, alongY ? 1 : 0, &line});
    lines.push_back(&line);
    numbers.push_back(span.index);
  }
  // The order is more than tidiness: makeBoundaryEdges numbers a cell's members by their place in
  // this list, and edge overrides find them by that number. The stable sort keeps the parent's
  // order among pieces of the same side.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.group < b.group;
  });
  for (const Entry& entry : entries)
    subCells[entry.cell]->boundary.push_back(entry.segment);
  for (size_t i = 0; i < lines.size(); ++i)
    makeInternalEdge(cell, *lines[i], numbers[i], static_cast<int>(inner.size()), *definition);
  // Nesting waits until the division lines have their members, because a sub-cell creates a
  // boundary member only where its parent already has one on the same segment.
  for (QorGaLayoutCell* sub : subCells)
    if (sub && sub->assignment && sub->assignment->nestedGrid())
      subdivide(*sub, sub->assignment->nestedGrid());
  return Kymo::eOk;
}

std::vector<QorGaLayout::DivisionSpan> QorGaLayout::rectangleSpans(const QorGaLayoutCell& cell,
                                                                   bool alongY,
                                                                   const std::vector<double>& inner)
{
  // Each line runs across the frame, from the nodes found on the split boundary.
  const auto frame = cell.frame();
  const double crossLow = alongY ? frame[0] : frame[1], crossHigh = alongY ? frame[2] : frame[3];
  std::vector<DivisionSpan> spans(inner.size());
  for (size_t i = 0; i < inner.size(); ++i)
    spans[i].index = static_cast<int>(i);
  for (QorGaLayoutSegment* segment : cell.boundary)
    for (QorGaLayoutNode* node : segment->nodes) {
      const double along = alongY ? node->point.y : node->point.x;
      const double across = alongY ? node->point.x : node->point.y;
      // Searching from slightly below the node finds a line within tolerance on either side of it;
      // the next test then rejects a line that is merely the next one up.
      const auto it = std::lower_bound(inner.begin(), inner.end(), along - mPointTolerance);
      if (it == inner.end() || std::fabs(*it - along) > mPointTolerance)
        continue;
      const size_t j = it - inner.begin();
      if (std::fabs(across - crossLow) <= mPointTolerance)
        spans[j].start = node;
      else if (std::fabs(across - crossHigh) <= mPointTolerance)
        spans[j].end = node;
    }
  // An end for which the boundary has no node gets a new one on the frame, so each span has both
  // of its ends.
  for (size_t i = 0; i < inner.size(); ++i) {
    if (!spans[i].start)
      spans[i].start =
          &newNode(alongY ? KyGePoint2d{crossLow, inner[i]} : KyGePoint2d{inner[i], crossLow});
    if (!spans[i].end)
      spans[i].end =
          &newNode(alongY ? KyGePoint2d{crossHigh, inner[i]} : KyGePoint2d{inner[i], crossHigh});
  }
  return spans;
}

std::vector<QorGaLayout::DivisionSpan>
QorGaLayout::outlineSpans(const QorGaLayoutCell& cell, bool alongY,
                          const std::vector<double>& inner, const std::vector<Chord>& outline) const
{
  // The boundary nodes on each line, in order across it; a piece between two
  // of them (a node met twice gives none) becomes a line where its middle
  // lies inside the outline.
  std::vector<std::vector<QorGaLayoutNode*>> onLine(inner.size());
  for (QorGaLayoutSegment* segment : cell.boundary)
    for (QorGaLayoutNode* node : segment->nodes) {
      const double along = alongY ? node->point.y : node->point.x;
      const auto it = std::lower_bound(inner.begin(), inner.end(), along - mPointTolerance);
      if (it != inner.end() && std::fabs(*it - along) <= mPointTolerance)
        onLine[it - inner.begin()].push_back(node);
    }
  const auto across = [alongY](const QorGaLayoutNode* node) {
    return alongY ? node->point.x : node->point.y;
  };
  // Where the outline itself runs along the line (a step of a roof line)
  // it already parts the cells; a line there would double it.
  const auto alongOutline = [&cell](const QorGaLayoutNode* a, const QorGaLayoutNode* b) {
    return std::any_of(a->segments.begin(), a->segments.end(), [&](const QorGaLayoutSegment* s) {
      return !s->isArc() && (s->nodes[0] == b || s->nodes[1] == b) &&
             (s->cells[0] == &cell || s->cells[1] == &cell);
    });
  };
  std::vector<DivisionSpan> spans;
  for (size_t i = 0; i < inner.size(); ++i) {
    auto& nodes = onLine[i];
    std::sort(nodes.begin(), nodes.end(), [&](const QorGaLayoutNode* a, const QorGaLayoutNode* b) {
      return across(a) < across(b);
    });
    // One line can yield several spans. Where it meets a U-shaped outline at 0, 2, 5 and 7, the
    // middles 1 and 6 lie inside and 3.5 does not, which leaves two pieces. Both carry the same
    // index, so their members share one path and answer to the same override.
    for (size_t k = 0; k + 1 < nodes.size(); ++k) {
      const KyGePoint2d middle = nodes[k]->point + (nodes[k + 1]->point - nodes[k]->point) / 2.0;
      if (across(nodes[k + 1]) - across(nodes[k]) > mTolerance && inside(outline, middle) &&
          !alongOutline(nodes[k], nodes[k + 1]))
        spans.push_back({nodes[k], nodes[k + 1], static_cast<int>(i)});
    }
  }
  return spans;
}

void QorGaLayout::splitBoundary(QorGaLayoutCell& cell, bool alongY,
                                const std::vector<double>& positions)
{
  // The loop needs a copy, because the pieces are inserted into cell.boundary while it runs.
  const std::vector<QorGaLayoutSegment*> sides = cell.boundary;
  std::vector<QorGaLayoutSegment*> pieces;
  for (QorGaLayoutSegment* segment : sides) {
    const std::vector<double> cuts = crossingFractions(*segment, alongY, positions);
    if (cuts.empty())
      continue;
    pieces.clear();
    QorGaLayoutSegment* current = segment;
    double done = 0.0;
    for (const double cut : cuts) {
      // Cuts are shares of the whole segment, but after the first split current is only the
      // remainder, so each is rescaled. Cuts at 0.25 and 0.5 split first at 0.25 and then at 0.25
      // / 0.75, a third of what is left. They must come in ascending order.
      splitSegment(*current, (cut - done) / (1.0 - done), pieces);
      current = pieces.back();
      done = cut;
    }
    // The left cell walks the segment forwards, the right one backwards.
    for (int side = 0; side < 2; ++side)
      if (QorGaLayoutCell* owner = segment->cells[side]) {
        // The neighbour across the segment gets the pieces too, so both cells go on listing the
        // same segments. The original stays in the list as the first piece: with pieces p1 and p2,
        // the left cell reads segment, p1, p2 and the right one p2, p1, segment.
        auto& list = owner->boundary;
        const auto it = std::find(list.begin(), list.end(), segment);
        if (it == list.end())
          continue;
        if (side == 0)
          list.insert(it + 1, pieces.begin(), pieces.end());
        else
          list.insert(it, pieces.rbegin(), pieces.rend());
      }
  }
}

int QorGaLayout::boundedInterval(const QorGaLayoutCell& cell, const QorGaLayoutSegment& segment,
                                 bool alongY, const std::vector<double>& positions) const
{
  const auto along = [alongY](const KyGePoint2d& p) { return alongY ? p.y : p.x; };
  const double middle = along(segment.pointAt(0.5));
  // Normally the number of positions below the middle is the interval: with 3 and 7, a middle at 5
  // gives 1. A straight segment lying on a division line, such as a step in the outline, has no
  // such answer, and the cell's side of it decides instead.
  const auto line = std::lower_bound(positions.begin(), positions.end(), middle - mPointTolerance);
  const bool onLine = !segment.isArc() && line != positions.end() &&
                      std::fabs(*line - middle) <= mPointTolerance &&
                      std::fabs(along(segment.start()) - along(segment.end())) <= mPointTolerance;
  if (!onLine)
    return static_cast<int>(std::upper_bound(positions.begin(), positions.end(), middle) -
                            positions.begin());
  // The cell lies left of the way it walks the segment.
  const KyGeVector2d walk =
      (segment.end() - segment.start()) * (segment.sideOf(&cell) ? -1.0 : 1.0);
  // Walking towards +X has the cell above, the higher interval of a division along Y. Walking
  // towards +Y has it at the smaller X, hence the minus sign for a division along X.
  const double towardsHigher = alongY ? walk.x : -walk.y;
  const int below = static_cast<int>(line - positions.begin());
  return towardsHigher > 0.0 ? below + 1 : below;
}

std::vector<double> QorGaLayout::crossingFractions(const QorGaLayoutSegment& segment, bool alongY,
                                                   const std::vector<double>& positions) const
{
  // The lines strictly between a line's ends, or those the circle of an arc reaches.
  const auto along = [alongY](const KyGePoint2d& p) { return alongY ? p.y : p.x; };
  double low = std::min(along(segment.start()), along(segment.end()));
  double high = std::max(along(segment.start()), along(segment.end()));
  double margin = mPointTolerance;
  if (segment.isArc()) {
    low = along(segment.center) - segment.radius();
    high = along(segment.center) + segment.radius();
    // For a straight segment the margin keeps out lines at its ends. For an arc it is turned round
    // to widen the range, so that a line just touching the circle is still tried.
    margin = -margin;
  }
  const auto first = std::upper_bound(positions.begin(), positions.end(), low + margin);
  const auto last = std::lower_bound(positions.begin(), positions.end(), high - margin);
  std::vector<double> cuts;
  // When the segment runs along the line or is shorter than two margins, first can lie beyond
  // last; the comparison with less-than ends the loop at once where not-equal would run past the
  // end.
  for (auto it = first; it < last; ++it)
    for (const double fraction : segment.crossings(alongY, *it)) {
      const KyGePoint2d at = segment.pointAt(fraction);
      // A cut at an end node would make a piece of no length.
      if ((at - segment.start()).length() > mPointTolerance &&
          (at - segment.end()).length() > mPointTolerance)
        cuts.push_back(fraction);
    }
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

void QorGaLayout::splitSegment(QorGaLayoutSegment& segment, double fraction,
                               std::vector<QorGaLayoutSegment*>& pieces)
{
  const KyGePoint2d at = segment.pointAt(fraction);
  const std::uint8_t onSide = segment.kind == kGaStart ? QorGaLayoutNode::kOnStart
                              : segment.kind == kGaEnd ? QorGaLayoutNode::kOnEnd
                                                       : 0;
  QorGaLayoutNode& node = newNode(at, onSide);
  QorGaLayoutNode& oldEnd = *segment.nodes[1];
  // The new piece starts as a full copy, so kind, cells, arc centre and reach carry over, and then
  // becomes the far part. The segment itself stays the near part, so pointers to it remain good.
  mSegments.push_back(std::make_unique<QorGaLayoutSegment>(segment));
  QorGaLayoutSegment& piece = *mSegments.back();
  piece.nodes[0] = &node;
  piece.edges.clear();
  // The far share must be taken before the segment's own sweep is reduced. A sweep of 1.2 split at
  // 0.25 gives 0.9 here and leaves 0.3.
  piece.sweep = segment.sweep * (1.0 - fraction);
  segment.sweep *= fraction;
  segment.nodes[1] = &node;
  std::replace(oldEnd.segments.begin(), oldEnd.segments.end(), &segment, &piece);
  node.segments = {&segment, &piece};
  for (QorGaLayoutEdge* edge : std::vector<QorGaLayoutEdge*>(segment.edges)) {
    QorGaLayoutEdge& copy = newEdge(piece, *edge->cell, edge->path);
    copy.flags = edge->flags;
    copy.assignment = edge->assignment;
    copy.definition = edge->definition;
    copy.offset = edge->offset;
    // End 1 of the member now lies on the far piece, so its cleanup and its join move there, and
    // the near part has no join at the cut. The joined neighbour still points at the old edge and
    // is turned to the copy, which keeps joins mutual.
    copy.cleanups[1] = std::move(edge->cleanups[1]);
    copy.joins[1] = edge->joins[1];
    edge->joins[1] = nullptr;
    if (QorGaLayoutEdge* joined = copy.joins[1])
      std::replace(std::begin(joined->joins), std::end(joined->joins), edge, &copy);
    // Set after the copy took its flags, so the mark goes to the part that ends at the cut; the
    // far part has it only if the member was already split before.
    edge->flags |= QorGaLayoutEdge::kSplit;
  }
  pieces.push_back(&piece);
}

void QorGaLayout::assignCell(QorGaLayoutCell& cell, const QorGeGridAssemblyDef& definition,
                             int index, int count)
{
  cell.assignment = definition.cellAssignmentFor(index, count);
  if (!cell.assignment)
    return;
  // A cell with a nested grid gets no infill, since its sub-cells carry their own. The index
  // counts the division's intervals, including those too thin to become cells.
  if (!cell.assignment->nestedGrid())
    cell.infill = mSet.infillById(cell.assignment->infillId());
  if (cell.assignment->isEmpty())
    cell.flags |= QorGaLayoutCell::kEmpty;
}

std::vector<QorImpObj*> QorGaLayout::edgeOverridesOf(const QorGaLayoutCell& cell) const
{
  std::vector<QorImpObj*> result;
  const auto keep = [&](QorImpObj* record, const QorGeNgPath& path) {
    // Only paths exactly one entry longer than the cell's and starting with it are kept: cell {0,
    // 2} takes {0, 2, 1001} but not {0, 2, 1, 0}. This is why applyEdgeOverride may compare just
    // the last entry.
    if (path.size() == cell.path.size() + 1 &&
        std::equal(cell.path.begin(), cell.path.end(), path.begin()))
      result.push_back(record);
  };
  const auto collect = [&](const QorGaOverrideLists& lists) {
    for (int i = 0; i < lists.count<QorGeNgEdgeOverride>(); ++i)
      if (auto* record = lists.at<QorGeNgEdgeOverride>(i))
        keep(record, record->edgePath());
    for (int i = 0; i < lists.count<QorGeNgEdgeProfileOverride>(); ++i)
      if (auto* record = lists.at<QorGeNgEdgeProfileOverride>(i))
        keep(record, record->edgePath());
  };
  // The assembly's records go first, and applyEdgeOverride takes the first match, so they beat the
  // style's.
  collect(mAssembly.overrideLists());
  if (mFromStyle)
    collect(mStyle->overrideLists());
  return result;
}

void QorGaLayout::applyEdgeOverride(QorGaLayoutEdge& edge, std::vector<QorImpObj*>& candidates,
                                    bool boundary)
{
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    if (auto* record = QorGeNgEdgeOverride::cast(*it);
        record && record->edgePath().back() == edge.path.back()) {
      // The record is used up, so no other edge in the same candidate list can take it. Erasing
      // ends the use of the iterator, which is why each match returns at once; an edge gets one
      // record at most.
      candidates.erase(it);
      edge.flags |= QorGaLayoutEdge::kOverridden;
      if (record->hasNoEdge())
        edge.flags |= QorGaLayoutEdge::kSuppressed;
      else
        edge.definition = boundary ? mSet.boundaryEdgeById(record->edgeId())
                                   : mSet.internalEdgeById(record->edgeId());
      return;
    }
    if (auto* record = QorGeNgEdgeProfileOverride::cast(*it);
        record && record->edgePath().back() == edge.path.back()) {
      candidates.erase(it);
      edge.flags |= QorGaLayoutEdge::kProfileOverride;
      return;
    }
  }
}

std::array<QorGeNgEdgeAssignment*, 4>
QorGaLayout::boundaryAssignments(const QorGeGridAssemblyDef& definition) const
{
  std::array<QorGeNgEdgeAssignment*, 4> bySide{};
  const auto take = [&](QorGeNgEdgeAssignment* assignment) {
    const auto* sides =
        assignment ? QorIndexSpecifierBoundaryEdge::cast(assignment->indexSpecifier()) : nullptr;
    for (int kind = 0; sides && kind < 4; ++kind)
      if (sides->hasSide(kSideBit[kind]))
        bySide[kind] = assignment;
  };
  // The default goes first and later assignments overwrite it side by side, so it remains only
  // where no other names the side. One assignment can serve several sides.
  take(definition.defaultBoundaryEdgeAssignment());
  for (int i = 0; i < definition.boundaryEdgeAssignmentCount(); ++i)
    take(definition.boundaryEdgeAssignmentAt(i));
  return bySide;
}

void QorGaLayout::makeBoundaryEdges(QorGaLayoutCell& cell, const QorGeNestedGridDef& definition)
{
  const auto bySide = boundaryAssignments(definition);
  std::vector<QorImpObj*> candidates = edgeOverridesOf(cell);
  std::vector<QorGaLayoutEdge*> made;
  std::vector<const QorGaLayoutEdge*> parents;
  // A custom cell frames itself inside the custom members around it.
  const bool customCell = mCustom && !cell.parent;
  for (size_t i = 0; i < cell.boundary.size(); ++i) {
    QorGaLayoutSegment& segment = *cell.boundary[i];
    const QorGaLayoutEdge* parentEdge = nullptr;
    // Below the root, a member is made only on a segment where the parent has one. In a custom
    // layout the custom members, whose paths have one entry, act as parents.
    if (cell.parent || customCell) {
      for (const QorGaLayoutEdge* edge : segment.edges)
        if (customCell ? edge->path.size() == 1 : edge->cell == cell.parent)
          parentEdge = edge;
      if (!parentEdge)
        continue;
    }
    int kind = segment.kind;
    // A division line has no side of its own, so the cell's position decides. Slot 1 of a vertical
    // line is the cell to its right, for which the line is the start side; slot 1 of a horizontal
    // one is the cell below, for which it is the top.
    if (parentEdge && parentEdge->has(QorGaLayoutEdge::kVertical))
      kind = segment.cells[1] == &cell ? kGaStart : kGaEnd;
    else if (parentEdge && parentEdge->has(QorGaLayoutEdge::kHorizontal))
      kind = segment.cells[1] != &cell ? kGaBottom : kGaTop;
    else if (parentEdge)
      kind = parentEdge->sideKind();
    // A custom member between two cells is on no side of the grid: the cell's diagonals decide.
    if (customCell && kind < 0)
      kind = diagonalSide({cell.minX, cell.minY, cell.maxX, cell.maxY}, segment.pointAt(0.5));
    // The number is the segment's place in the whole boundary, skipped segments included, so a
    // missing member does not shift the paths of those after it.
    QorGaLayoutEdge& edge = newEdge(segment, cell, extended(cell.path, static_cast<int>(i)));
    edge.flags |= QorGaLayoutEdge::kBoundary;
    edge.setSideKind(kind);
    edge.assignment = kind >= 0 && kind < 4 ? bySide[kind] : nullptr;
    edge.definition =
        edge.assignment ? mSet.boundaryEdgeById(edge.assignment->edgeDefId()) : nullptr;
    applyEdgeOverride(edge, candidates, true);
    placeEdge(edge, parentEdge, parentEdge != nullptr);
    made.push_back(&edge);
    parents.push_back(parentEdge);
  }
  joinLikeParents(made, parents);
  if (customCell) {
    cornersAround(cell, made);
    return;
  }
  // Members meet their next; at the root the last of each ring of the outline meets its first.
  QorGaLayoutJoints joints(*this);
  size_t ringStart = 0;
  for (size_t i = 0; i < made.size() && made.size() > 1; ++i) {
    // A break in the node chain marks the end of a ring only at the root, where all segments run
    // the same way round. A sub-cell may walk some of its segments backwards, so the test would
    // see breaks that are not there.
    const bool closes =
        i + 1 == made.size() ||
        (!cell.parent && made[i]->segment->nodes[1] != made[i + 1]->segment->nodes[0]);
    joints.cornerAtSharedNode(*made[i], *made[closes ? ringStart : i + 1]);
    if (closes)
      ringStart = i + 1;
  }
}

void QorGaLayout::joinLikeParents(const std::vector<QorGaLayoutEdge*>& made,
                                  const std::vector<const QorGaLayoutEdge*>& parents)
{
  // Two parents joined through an end make their re-creations joined through the same ends.
  for (size_t i = 0; i < made.size(); ++i)
    for (int end = 0; parents[i] && end < 2; ++end) {
      const QorGaLayoutEdge* joined = parents[i]->joins[end];
      const auto it = std::find(parents.begin(), parents.end(), joined);
      // A missing join would match a missing parent in the list, so the null test is needed
      // besides the search.
      if (!joined || it == parents.end())
        continue;
      made[i]->joins[end] = made[it - parents.begin()];
    }
}

void QorGaLayout::makeInternalEdge(QorGaLayoutCell& cell, QorGaLayoutSegment& line, int number,
                                   int count, const QorGeNestedGridDef& definition)
{
  std::vector<QorImpObj*> candidates = edgeOverridesOf(cell);
  QorGaLayoutEdge& edge = newEdge(line, cell, extended(cell.path, 1000 + number));
  edge.flags |=
      line.kind == kGaHorizontal ? QorGaLayoutEdge::kHorizontal : QorGaLayoutEdge::kVertical;
  applyEdgeOverride(edge, candidates, false);
  const bool decided = edge.has(QorGaLayoutEdge::kOverridden);
  edge.assignment = decided ? definition.defaultInternalEdgeAssignment()
                            : definition.internalEdgeAssignmentFor(number, count);
  // An override supplies the definition itself, and only the default assignment is attached. A
  // suppressed edge got no definition from its override, so it takes the one of that default.
  if (!decided || edge.has(QorGaLayoutEdge::kSuppressed))
    edge.definition =
        edge.assignment ? mSet.internalEdgeById(edge.assignment->edgeDefId()) : nullptr;
  placeEdge(edge, nullptr, false);
  QorGaLayoutJoints joints(*this);
  joints.endRule(edge, cell, 0);
  joints.endRule(edge, cell, 1);
}

void QorGaLayout::placeEdge(QorGaLayoutEdge& edge, const QorGaLayoutEdge* parent, bool grow)
{
  QorGaLayoutSegment& segment = *edge.segment;
  const int side = segment.sideOf(edge.cell);
  // Offsets grow towards side 1, so the sign turns every distance towards the edge's own cell.
  const double towards = side == 1 ? 1.0 : -1.0;
  double start = 0.0;
  if (parent)
    start =
        parent->offset + towards * (parent->definition ? parent->definition->depth() * 0.5 : 0.0);
  const QorGeNestedGridEdgeDef* definition = edge.definition;
  // A member without a definition takes no room: the reach stays, and the next level continues
  // from the same line.
  if (!definition) {
    edge.offset = start;
    return;
  }
  const double half = definition->depth() * 0.5;
  // A boundary member is pushed by half its depth so that it lies wholly within its cell, whereas
  // a division line is centred. Continuing the example, depth 2 with no offset gives a shift of -1
  // and an offset of 3, so the child fills 2 to 4.
  const double shift = definition->offsetX() - (edge.has(QorGaLayoutEdge::kBoundary) ? half : 0.0);
  if (!grow) {
    // The first member on a segment sets the reach on both sides. A boundary member of depth 2
    // without an offset reaches 2 into its cell and 0 to the other side.
    segment.reach[side] = half - shift;
    segment.reach[1 - side] = half + shift;
  } else if (half - shift > 0.0) {
    // Nested members add up: the example's reach grows from 2 to 4. The guard keeps a member moved
    // back behind its starting line from reducing what the parent already takes.
    segment.reach[side] += half - shift;
  }
  edge.offset = start - towards * shift;
}
