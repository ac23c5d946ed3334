// QorDbDispRepLayoutGrid.cpp - the display of layout grids: properties with
// their components and node radius, the grid lines of rectangular, radial and
// three-axis grids clipped to a 2d grid's boundary and holes, node and cell
// circles, and node snaps.
#include "QorDbDispRepLayoutGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbLayoutGrid.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorGeCustomGrid.h"
#include "QorGeProfile.h"
#include "QorImpMaskProfile.h"
#include "QorLayoutPlaces.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorVersionLevelFiling.h"

namespace {
// Stands in for the stored radius in two cases: both beginDraw methods preset it before the
// properties are opened, and qdfInFields keeps it for a record too old to hold a radius.
constexpr double kGridDrawnRadius = 3.0;
constexpr const char* kDamagedComponents = "layout grid display components are damaged";
// In radians, since the angles go straight into std::cos and std::sin. Lengths are compared with
// the point tolerance instead, so the two kinds of value need separate checks.
constexpr double kAngleTolerance = 1e-8;
// From this version on, the binary record of the 2d properties ends with the radius. Reading it
// from an earlier record would consume data that isn't there.
constexpr std::int16_t kFirstRadiusVersion = 20;
// Compared with the version the 3d class files for itself, not with the one in the 2d part of the
// same record.
constexpr std::int16_t kSwappedLinesBefore = 40;

struct ComponentName {
  unsigned text;
  const char* fallback;
};
// The position in this table is the component's index in the array: getDispComponents pairs entry
// i with component(i). Reordering the entries would put the wrong label on a component.
constexpr ComponentName k2dNames[] = {
    {13789, "Nodes"}, {13788, "Cells"}, {13790, "U lines"}, {13791, "V lines"}};
constexpr ComponentName kWName = {13792, "W lines"};

/// Draws the item under the next selection marker, or under none when
/// `marker` is null.
template <class Draw> void marked(QorStreamKymo* stream, int* marker, Draw draw)
{
  // The counter goes up before the push, so a counter that starts at 0 gives the first item marker
  // 1. An item that is skipped before it gets here uses up no number.
  if (!marker) {
    draw();
    return;
  }
  stream->pushSelectionMarker(++*marker);
  draw();
  stream->popSelectionMarker();
}

/// How the places of a grid show.
struct PlaceMarks {
  // Either component may be null when the properties couldn't be opened or lack that entry; it is
  // handed to beginDispComp as it is.
  QorDispCompEnt* nodes;
  QorDispCompEnt* cells;
  double radius;
  /// Counts selection markers up; null draws under none.
  int* marker;
  /// Also the cells' outlines, drawn just inside them.
  bool outlines;
};

/// Circles at the nodes, in world coordinates.
void drawNodeMarks(QorStreamKymo* stream, QorDbDispRep& rep, const QorDbLayoutTool& tool,
                   const KyGeVector3d& normal, const PlaceMarks& marks)
{
  // A false answer means there is nothing to draw and nothing to end, so the early return must
  // come before endDispComp. The same pairing holds for each component drawn in this code.
  if (!rep.beginDispComp(stream, marks.nodes))
    return;
  // One circle serves all nodes: normal and radius are the same for the whole grid, and only the
  // centre changes in the loop.
  KyGeCircArc3d circle(KyGePoint3d::kOrigin, normal, marks.radius);
  std::vector<std::uint32_t> ids;
  tool.getNodeIds(ids);
  for (const std::uint32_t id : ids) {
    KyGePoint3d position;
    // A node without a position is left out and the rest still draw.
    if (tool.getNodePosition(id, position) != Kymo::eOk)
      continue;
    circle.setCenter(position);
    marked(stream, marks.marker, [&] { stream->circArc3d(circle); });
  }
  rep.endDispComp(stream, marks.nodes);
}

/// Circles in the cells' middles, in each cell's own frame.
void drawCellMarks(QorStreamKymo* stream, QorDbDispRep& rep, const QorDbCellLayoutTool& tool,
                   const PlaceMarks& marks)
{
  if (!rep.beginDispComp(stream, marks.cells))
    return;
  std::vector<std::uint32_t> ids;
  tool.getCellIds(ids);
  for (const std::uint32_t id : ids) {
    QorGeProfile profile;
    KyGeMatrix3d placing;
    // The order of the two tests matters. The transform is pushed only once a profile and its
    // placing are there, and a push that fails skips the pop at the end of the loop body, so the
    // transform stack stays balanced.
    if (tool.getCellProfile(id, profile, placing) != Kymo::eOk ||
        stream->pushModelTransform(placing) != Kymo::eOk)
      continue;
    // The centre is in the profile's own plane coordinates. With the placing pushed, z = 0 and the
    // Z axis put the circle in the plane of the cell, whichever way that cell faces.
    const KyGePoint2d centre = profile.averageRingCentroid();
    const KyGeCircArc3d circle(KyGePoint3d(centre.x, centre.y, 0.0), KyGeVector3d::kZAxis,
                               marks.radius);
    marked(stream, marks.marker, [&] { stream->circArc3d(circle); });
    // The outline is drawn outside marked(), so it gets no marker even where the circle has one. A
    // cell for which offset() gives no profile shows its circle alone. This must happen before the
    // pop, as the outline is in cell coordinates too.
    if (marks.outlines)
      if (const std::unique_ptr<QorGeProfile> inside = profile.offset(-1.0))
        inside->draw(*stream);
    stream->popModelTransform();
  }
  rep.endDispComp(stream, marks.cells);
}

// Nodes go first, so with a shared counter their markers directly follow those of the grid lines
// and the cells' markers follow the nodes'. Changing the order would renumber the items.
void drawPlaces(QorStreamKymo* stream, QorDbDispRep& rep, const QorDbCellLayoutTool& tool,
                const KyGeVector3d& normal, const PlaceMarks& marks)
{
  drawNodeMarks(stream, rep, tool, normal, marks);
  drawCellMarks(stream, rep, tool, marks);
}

/// A custom grid's segments, each under its id as selection marker, in the
/// grid's coordinates; then its nodes and, unless it is being dragged, its
/// cells with their outlines, in the world, under no markers.
void drawCustomGrid(QorStreamKymo* stream, QorDbDispRep& rep,
                    const QorDispRepTDataLayoutGrid2d& data, const QorGeCustomGrid& custom)
{
  // The caller must have pushed the grid's transform. Segments are drawn in that frame, and the
  // transform is popped here, also when the line component isn't drawn.
  if (rep.beginDispComp(stream, data.uLineComponent)) {
    for (int s = 0; s < custom.segmentCount(); ++s) {
      const QorGeCustomGridSegment& segment = *custom.segmentAt(s);
      stream->pushSelectionMarker(segment.id());
      stream->curve2d(segment.curve());
      stream->popSelectionMarker();
    }
    rep.endDispComp(stream, data.uLineComponent);
  }
  // Undoes the push made in drawGeometry. Node positions and cell placings are already in world
  // coordinates, so leaving the grid's transform on would apply it twice. A clip pushed by
  // drawGeometry is still on the stream here and is popped there afterwards.
  stream->popModelTransform();
  // The null marker keeps nodes and cells apart from the segments, whose markers are their ids;
  // counted numbers could coincide with those ids.
  const PlaceMarks marks{data.nodeComponent, data.cellComponent, data.nodeRadius, nullptr, true};
  drawNodeMarks(stream, rep, *data.grid, data.grid->normal(), marks);
  if (!stream->isDragging())
    drawCellMarks(stream, rep, *data.grid, marks);
}

// Appends to what the list already holds and skips nodes without a position, so the number of
// points added can be smaller than the number of ids.
void appendNodePositions(const QorDbLayoutTool& tool, std::vector<KyGePoint3d>& points)
{
  std::vector<std::uint32_t> ids;
  tool.getNodeIds(ids);
  for (const std::uint32_t id : ids) {
    KyGePoint3d position;
    if (tool.getNodePosition(id, position) == Kymo::eOk)
      points.push_back(position);
  }
}

/// The boundary and holes as a clip mask in the grid's plane, or null.
std::unique_ptr<QorImpMaskProfile> boundaryMask(const QorDbLayoutGrid2d& grid)
{
  // Decides which side of the profile shows. With a boundary, what lies inside is kept; with holes
  // alone, keepInside is false and the profile's inside is what gets cut away. A grid with neither
  // needs no mask, and null tells the caller not to push one.
  const bool bounded = !grid.boundaryId().isNull();
  if (!bounded && grid.holeCount() < 1)
    return nullptr;
  std::unique_ptr<QorGeProfile> profile = grid.getBoundaryProfile();
  if (!profile)
    return nullptr;
  auto mask = std::make_unique<QorImpMaskProfile>();
  // The plane is the XY plane of the grid's own coordinates, so the mask fits only while the
  // grid's transform is pushed. drawGeometry therefore pushes the transform first.
  mask->setPlane(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis));
  mask->setProfile(std::move(profile));
  mask->setKeepInside(bounded);
  return mask;
}

bool isZeroAngle(double angle)
{
  return std::abs(angle) <= kAngleTolerance;
}

bool isZeroLength(double length)
{
  return std::abs(length) <= KyGeContext::gTol.equalPoint();
}

/// Arcs at each radius and lines along each angle of a radial grid.
void drawRadialLines(QorStreamKymo* stream, QorDbDispRep& rep,
                     const QorDispRepTDataLayoutGrid2d& data, const std::vector<double>& us,
                     const std::vector<double>& vs, int& marker)
{
  // Reads the first and last entries as the smallest and largest values, so both lists must be
  // non-empty and in rising order. drawGeometry lets only lists of two or more values through.
  const double uMin = us.front(), uMax = us.back(), vMin = vs.front(), vMax = vs.back();
  // Arcs run along V at a fixed radius and so belong to the V line component; the straight lines
  // further down run along U and belong to the U line component.
  if (vMax > 0 && !isZeroAngle(vMax) && rep.beginDispComp(stream, data.vLineComponent)) {
    for (const double u : us) {
      // A radius of zero would give an arc shrunk to the centre, and an empty angle span an arc
      // with no length. A grid whose first radius is 0 thus has one arc fewer than it has radii,
      // and the skipped one takes no marker.
      if (isZeroLength(u) || isZeroAngle(vMax - vMin))
        continue;
      const KyGeCircArc2d arc(KyGePoint2d::kOrigin, u, vMin, vMax);
      marked(stream, &marker, [&] { stream->circArc2d(arc); });
    }
    rep.endDispComp(stream, data.vLineComponent);
  }
  if (uMax > 0 && !isZeroLength(uMax) && rep.beginDispComp(stream, data.uLineComponent)) {
    for (const double v : vs) {
      const KyGeVector2d direction(std::cos(v), std::sin(v));
      // Lines start at the inner radius, or at the centre when that radius isn't above 0. With
      // radii 2 to 8 and angle 0 the line runs from (2, 0) to (8, 0); with 0 to 8 it starts at (0,
      // 0).
      const KyGePoint2d inner = KyGePoint2d::kOrigin + direction * (uMin > 0 ? uMin : 0.0);
      const KyGeLineSeg2d line(inner, KyGePoint2d::kOrigin + direction * uMax);
      marked(stream, &marker, [&] { stream->lineSeg2d(line); });
    }
    rep.endDispComp(stream, data.uLineComponent);
  }
}

/// A line at each U value across V and at each V value across U, at height `w`.
template <class Line>
void drawRectangularLines(QorStreamKymo* stream, QorDbDispRep& rep, QorDispCompEnt* uLines,
                          QorDispCompEnt* vLines, const std::vector<double>& us,
                          const std::vector<double>& vs, int& marker, Line line)
{
  // With U values 0, 5, 10 and V values 0, 4, and both components drawn, the first loop makes
  // three lines from V 0 to V 4 under markers 1 to 3, the second two lines from U 0 to U 10 under
  // markers 4 and 5. An axis whose last value isn't above 0 has no extent to draw across, so the
  // lines running along it are left out.
  if (vs.back() > 0 && rep.beginDispComp(stream, vLines)) {
    for (const double u : us)
      marked(stream, &marker, [&] { line(u, vs.front(), u, vs.back()); });
    rep.endDispComp(stream, vLines);
  }
  if (us.back() > 0 && rep.beginDispComp(stream, uLines)) {
    for (const double v : vs)
      marked(stream, &marker, [&] { line(us.front(), v, us.back(), v); });
    rep.endDispComp(stream, uLines);
  }
}

/// A rectangular or radial grid's lines in the grid's coordinates, then its
/// nodes and cells in the world, every item under a marker of its own.
void drawUVGrid(QorStreamKymo* stream, QorDbDispRep& rep, const QorDispRepTDataLayoutGrid2d& data,
                const std::vector<double>& us, const std::vector<double>& vs)
{
  // One counter runs through lines, nodes and cells, so a marker is unique within the grid for one
  // draw. Numbers shift when a component isn't drawn or lines are added, so they don't identify an
  // item beyond that draw.
  int marker = 0;
  // Grid type 0 takes the straight lines, any other type the arcs and spokes.
  if (data.grid->gridUV()->gridType() != 0)
    drawRadialLines(stream, rep, data, us, vs, marker);
  else
    drawRectangularLines(stream, rep, data.uLineComponent, data.vLineComponent, us, vs, marker,
                         [&](double x0, double y0, double x1, double y1) {
                           stream->lineSeg2d(KyGeLineSeg2d({x0, y0}, {x1, y1}));
                         });
  // Balances the push in drawGeometry; the nodes and cells that follow carry world coordinates.
  stream->popModelTransform();
  drawPlaces(stream, rep, *data.grid, data.grid->normal(),
             {data.nodeComponent, data.cellComponent, data.nodeRadius, &marker, false});
}

/// What a grip drag asks of one axis: a delta per line value.
struct AxisMove {
  // Also the index of the axis among the axes of the grid's coordinate system: applyAxisMoves
  // looks up the direction with it.
  int axis;
  // The line values before the drag, held as a copy. They serve as keys for removeLine and
  // moveLines while the grid itself is being changed.
  std::vector<double> values;
  // Runs parallel to values. The linear grip moves assign a delta rather than add to it, so two
  // dragged grips on one line move that line once, not twice.
  std::vector<double> deltas;
  bool manual;
};

/// Gives the axis's lines and their nodes the moved values; a line moved
/// onto an earlier one (within the tolerance) goes, while more than two remain.
void dropRepeatsAndMove(QorGeGridUV& grid, const AxisMove& move, const std::vector<double>& moved,
                        double tolerance)
{
  // Nodes still hold the old values here.
  std::vector<double> from, to;
  // With old values 0, 4, 6 and moved values 0, 4, 4, the third line repeats the second. It is
  // removed by its old value 6, and 0 and 4 go on to moveLines. When removeLine refuses, the line
  // stays in the lists and is moved like the others, so it isn't left behind at its old value.
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const bool repeated =
        std::any_of(moved.begin(), moved.begin() + std::ptrdiff_t(i),
                    [&](double earlier) { return std::abs(earlier - moved[i]) <= tolerance; });
    // The old value has to be passed here, as the grid's lines take their new values only in the
    // moveLines call after the loop.
    if (!repeated || grid.removeLine(move.axis, move.values[i]) != Kymo::eOk) {
      from.push_back(move.values[i]);
      to.push_back(moved[i]);
    }
  }
  grid.moveLines(move.axis, from, to);
}

/// Moves the axis's lines by their deltas: the length grows by the change
/// of the span; answers how far the grid's origin moves along the axis.
double resolveAxis(QorGeGridUV& grid, const AxisMove& move)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  const QorGeGridAxis& settings = grid.axis(move.axis);
  const std::size_t last = move.values.size() - 1;
  // For a layout that isn't manual only the outer two lines count, since the inner ones follow
  // from the axis settings. With lines from 1 to 9, offsets of 1 at both ends and the first line
  // dragged by 2, lo is 3 and hi 9. The length becomes 6 + 1 + 1 = 8 and the answer is 3 - 1 = 2:
  // the origin moves by 2, and the first line, 1 past it, stands at 3.
  if (!move.manual) {
    double lo = move.values.front() + move.deltas.front();
    // Dragging one end past the other turns the two around, and the swap keeps the length
    // positive.
    double hi = move.values[last] + move.deltas[last];
    if (lo > hi)
      std::swap(lo, hi);
    const double start = settings.startOffset, end = settings.endOffset;
    // A span within the tolerance would leave an axis without extent, so the old length stays.
    if (std::abs(hi - lo) > tolerance)
      grid.setLength(move.axis, (hi - lo) + start + end);
    return lo - start;
  }
  std::vector<double> moved(move.values.size());
  for (std::size_t i = 0; i <= last; ++i)
    moved[i] = move.values[i] + move.deltas[i];
  // A manual line can be dragged past its neighbours, so the ends have to be searched for; first
  // and last index no longer give them.
  const auto [low, high] = std::minmax_element(moved.begin(), moved.end());
  const double lo = *low, span = *high - *low;
  if (std::abs(span) > tolerance)
    grid.setLength(move.axis, span);
  for (double& value : moved)
    value -= lo;
  dropRepeatsAndMove(grid, move, moved, tolerance);
  return lo;
}
/// Moves the axes' lines by their deltas, then the grid so that the lines
/// not dragged keep their places; the nodes and cells are laid out anew.
void applyAxisMoves(QorGeGridUV& uv, QorDbGeo& grid, std::initializer_list<const AxisMove*> moves)
{
  // The axes are read before anything changes. Each resolveAxis answer is a distance along its
  // axis, so the axis is made a unit vector first; a scaled axis would stretch the shift.
  KyGeMatrix3d ecs;
  grid.getEcs(ecs);
  KyGePoint3d origin;
  KyGeVector3d axes[3];
  ecs.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  KyGeVector3d shift;
  for (const AxisMove* move : moves)
    shift += axes[move->axis].normal() * resolveAxis(uv, *move);
  // The location moves once, by the sum over all axes, after their lines have been settled.
  if (!shift.isZeroLength())
    grid.setLocation(grid.location() + shift);
  // Has to come last: lengths and lines of all axes are final only here, and nodes and cells are
  // laid out from them.
  uv.update();
}

/// A radial grip: its radius and angle as the move measures it, and the
/// values a radial and a turning drag of it change.
struct RadialGrip {
  // Position and indices are kept apart on purpose: the position is compared with the moved point,
  // while uIndex and vIndex name the delta that a change of radius or of angle is written to.
  double radius;
  double angle;
  int uIndex;
  int vIndex;
};

/// The grips of a radial grid in order, without the centre grip; every
/// grip on the first-angle side stands at the first angle.
std::vector<RadialGrip> radialGrips(const std::vector<double>& us, const std::vector<double>& vs,
                                    bool uManual, bool vManual, bool centred)
{
  // Both getGripPoints and moveRadialGripsAt build their list here, which keeps grip indices in
  // step between showing and dragging. With radii 2, 5, 8, angles 0, 1, 2, both manual and not
  // centred, the order is (2, 2), (2, 0), (8, 0), (8, 2), (5, 0), (5, 2), (8, 1), (2, 1), written
  // as radius and angle. Both lists need at least two values.
  const int lastU = int(us.size()) - 1, lastV = int(vs.size()) - 1;
  std::vector<RadialGrip> grips;
  // With an inner radius of nothing, grips on the inner circle would all lie on the centre, so
  // they are left out and the caller supplies the centre grip itself.
  if (!centred) {
    grips.push_back({us.front(), vs.back(), 0, lastV});
    grips.push_back({us.front(), vs.front(), 0, 0});
  }
  grips.push_back({us.back(), vs.front(), lastU, 0});
  grips.push_back({us.back(), vs.back(), lastU, lastV});
  if (uManual)
    for (int i = 1; i < lastU; ++i) {
      grips.push_back({us[i], vs.front(), i, 0});
      grips.push_back({us[i], vs.back(), i, lastV});
    }
  if (vManual)
    for (int j = 1; j < lastV; ++j) {
      grips.push_back({us.back(), vs[j], lastU, j});
      if (!centred)
        grips.push_back({us.front(), vs[j], 0, j});
    }
  return grips;
}

/// Whether the radial grid's inner radius is nothing: one grip at its centre.
bool isCentred(const std::vector<double>& us)
{
  // Showing and moving grips must both use this test, because it decides whether index 0 is the
  // centre grip and shifts the indices after it by one.
  return std::abs(us.front()) <= KyGeContext::gTol.equalPoint();
}

/// New radii of a radial grid: taken as they are, the outer one setting the
/// length; radii are never shifted.
void resolveRadii(QorGeGridUV& grid, const AxisMove& move)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  const QorGeGridAxis& settings = grid.axis(move.axis);
  const std::size_t last = move.values.size() - 1;
  // Radii count from the centre, so the length is the outer radius plus the end offset, and the
  // inner radius becomes the start offset. Radii 2 to 8 without an end offset and the inner one
  // dragged by 1 give length 8 and start offset 3. Dragging the outer one by -10 instead gives 2
  // and -2, swapped to -2 and 2: length 2, start offset 0.
  if (!move.manual) {
    double lo = move.values.front() + move.deltas.front();
    double hi = move.values[last] + move.deltas[last];
    if (lo > hi)
      std::swap(lo, hi);
    if (std::abs(settings.endOffset + hi) > tolerance) {
      grid.setLength(move.axis, settings.endOffset + hi);
      grid.setStartOffset(move.axis, std::max(lo, 0.0));
    }
    return;
  }
  // A radius dragged through the centre comes out on the other side with its size: 3 moved by -5
  // becomes 2. Unlike linear values, the results are not shifted to start at 0.
  std::vector<double> moved(move.values.size());
  for (std::size_t i = 0; i <= last; ++i)
    moved[i] = std::abs(move.values[i] + move.deltas[i]);
  const double hi = *std::max_element(moved.begin(), moved.end());
  if (std::abs(settings.endOffset + hi) > tolerance)
    grid.setLength(move.axis, settings.endOffset + hi);
  dropRepeatsAndMove(grid, move, moved, tolerance);
}

/// New angles of a radial grid; answers how far the grid turns so that the
/// first angle stays where it was dragged.
double resolveAngles(QorGeGridUV& grid, const AxisMove& move)
{
  const QorGeGridAxis& settings = grid.axis(move.axis);
  const std::size_t last = move.values.size() - 1;
  std::vector<double> moved(move.values.size());
  for (std::size_t i = 0; i <= last; ++i)
    moved[i] = move.values[i] + move.deltas[i];
  // Manual angles may have passed each other, so their ends are searched for; otherwise only the
  // first and last angle count and the inner deltas have no effect.
  double lo = move.manual ? *std::min_element(moved.begin(), moved.end()) : moved.front();
  double hi = move.manual ? *std::max_element(moved.begin(), moved.end()) : moved[last];
  if (lo > hi)
    std::swap(lo, hi);
  // An angle span that vanishes changes neither the span nor the turn.
  if (std::abs(hi - lo) <= kAngleTolerance)
    return 0.0;
  grid.setLength(move.axis, hi - lo);
  // Manual angles are stored from the lowest one and the grid's turn makes up for it. With no
  // start offset, angles 0, 0.5, 1 with the first dragged by 0.2 become 0, 0.3, 0.8 with length
  // 0.8. The answer 0.2 turns the grid, so the other two lines stay where they were.
  if (move.manual) {
    for (double& angle : moved)
      angle -= lo;
    dropRepeatsAndMove(grid, move, moved, kAngleTolerance);
  }
  return lo - settings.startOffset;
}

/// Where the grips of a custom grid's segment stand: start, middle, end.
std::array<KyGePoint2d, 3> customGripPoints(const QorGeSegment2d& segment)
{
  // Three points per segment in this fixed order: a grip index divided by 3 gives the segment, and
  // the remainder tells start, middle or end. moveCustomGrips relies on that.
  return {segment.startPoint(), qorGetCurveMidPoint(*segment.curve()), segment.endPoint()};
}

/// Bends the arc through its middle moved by `d`, with each end moved too
/// when its own grip is dragged; an arc that would fold flat stays as it is.
void bendArc(QorGeSegment2d& segment, const KyGeCircArc2d& arc, bool startMoved, bool endMoved,
             const KyGeVector2d& d)
{
  // All three points are taken from the arc as it is now, before the new curve replaces it in the
  // segment.
  const KyGePoint2d start = arc.startPoint() + (startMoved ? d : KyGeVector2d());
  const KyGePoint2d end = arc.endPoint() + (endMoved ? d : KyGeVector2d());
  const KyGePoint2d middle = qorGetCurveMidPoint(arc) + d;
  // Three distinct points are needed for an arc. This test also keeps the chord's length above
  // zero for the division that follows.
  if (start.isEqualTo(end) || middle.isEqualTo(start) || middle.isEqualTo(end))
    return;
  const KyGeVector2d chord = end - start;
  // Cross product over chord length is the middle's distance from the chord. For a chord (10, 0)
  // and a middle at (5, 3) from the start it is 30 / 10 = 3. A distance within the tolerance means
  // the three points lie on a line.
  if (std::abs(chord.crossProduct(middle - start)) / chord.length() <=
      KyGeContext::gTol.equalPoint())
    return;
  // The arc is built on the side and handed over only when set() succeeds, so a failure leaves the
  // segment with its present curve.
  auto bent = std::make_unique<KyGeCircArc2d>();
  if (bent->set(start, middle, end) == Kymo::eOk)
    segment.setCurve(std::move(bent));
}

/// Moves the grips of a custom grid by `d`: the ends alone, the middle of
/// a line carries the segment, the middle of an arc bends it. A stretch
/// moves the ends of a line even with its middle and never the middle itself.
void moveCustomGrips(QorGeCustomGrid& custom, const std::vector<int>& indices,
                     const KyGeVector2d& d, bool stretch)
{
  custom.setNeedsRebuild(true);
  // Repeated indices must go, because the moves below add `d` to the current point and a second
  // pass would add it again. The sorting is needed by std::unique and by the binary search in
  // isMoved.
  std::vector<int> moved(indices);
  std::sort(moved.begin(), moved.end());
  moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
  const auto isMoved = [&](int g) { return std::binary_search(moved.begin(), moved.end(), g); };
  for (const int g : moved) {
    // Indices past the list (a stale host list) move nothing.
    if (g < 0 || g / 3 >= custom.segmentCount())
      continue;
    QorGeSegment2d& segment = *custom.segmentAt(g / 3);
    // Index 7, for instance, is part 1 of segment 2 with `first` 6, so the grips of that segment's
    // ends are 6 and 8.
    const int part = g % 3, first = g - part;
    // Asked for anew with each grip, since an earlier grip of the same segment may have given it
    // another curve.
    const KyGeCircArc2d* arc = segment.circularArc();
    // An end is skipped when its middle grip already carried it. If grips 0 and 1 of a line are
    // dragged together, grip 0 does nothing and grip 1 moves the whole segment, so the start
    // travels by `d` and not twice that. For an arc, bendArc receives the moved ends. In a stretch
    // a line's middle does nothing, so its ends have to move by themselves.
    if (part == 1 && arc)
      bendArc(segment, *arc, isMoved(first), isMoved(first + 2), d);
    else if (part == 1 && !stretch)
      segment.transformBy2d(KyGeMatrix2d().setToTranslation(d));
    else if (part == 0 && !(isMoved(first + 1) && (arc || !stretch)))
      segment.setStartPoint(segment.startPoint() + d);
    else if (part == 2 && !(isMoved(first + 1) && (arc || !stretch)))
      segment.setEndPoint(segment.endPoint() + d);
  }
}

/// A move of the axis's lines with no deltas yet.
AxisMove axisMove(const QorGeGridUV& uv, int axis)
{
  // Layout type 0 is the manual one, where each line has a value of its own. The zero deltas leave
  // alone the lines that no dragged grip refers to.
  const std::vector<double>& values = uv.lines(axis);
  return {axis, values, std::vector<double>(values.size(), 0.0), uv.axis(axis).layoutType == 0};
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsLayoutGrid2d, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsLayoutGrid2d; }, "QOR_DISP_PROPS_LAYOUT_GRID2D",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsLayoutGrid3d, QorDbDispPropsLayoutGrid2d, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsLayoutGrid3d; }, "QOR_DISP_PROPS_LAYOUT_GRID3D",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepLayoutGrid2d, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepLayoutGrid2d; }, "QOR_DISP_REP_LAYOUT_GRID2D",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepLayoutGrid3d, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepLayoutGrid3d; }, "QOR_DISP_REP_LAYOUT_GRID3D",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataLayoutGrid2d, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataLayoutGrid2d; })
KYRX_DEFINE_MEMBERS(QorDispRepTDataLayoutGrid3d, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataLayoutGrid3d; })
QOR_CLASS_INFO(QorDbDispPropsLayoutGrid2d, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispPropsLayoutGrid3d, QorDbDispPropsLayoutGrid2d, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepLayoutGrid2d, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepLayoutGrid3d, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataLayoutGrid2d, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataLayoutGrid3d, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepLayoutGrid2d, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepLayoutGrid3d, QorDbDispRep)

// ---- the 2d display properties ----

QorDbDispPropsLayoutGrid2d::QorDbDispPropsLayoutGrid2d()
    : mComponents(qorMakeDispCompArray(this, 4, 2))
{
}

QorDispCompEnt* QorDbDispPropsLayoutGrid2d::component(int index) const
{
  // An index past the end gives null rather than an access outside the array; an array that was
  // read short is therefore harmless to callers that accept null. Negative indices aren't checked.
  return index < mComponents->count() ? QorDispCompEnt::cast(mComponents->at(index)) : nullptr;
}

void QorDbDispPropsLayoutGrid2d::swapLineComponents()
{
  // Relies on the two line components being neighbours, U before V: taking V out and putting it in
  // at U's index moves the former U component one place up, where V was.
  std::unique_ptr<QorImpObj> v = mComponents->detachAt(kVLine);
  mComponents->insertAt(kULine, std::move(v));
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::setNodeRadius(double radius)
{
  return mNodeRadius.set(radius, *this);
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::audit(KyDbAuditInfo* info)
{
  // The components are audited whatever the base class answers, but the status returned is the
  // base's alone.
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsLayoutGrid2d::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsLayoutGrid2d::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
  mNodeRadius.setDefault(database, "LayoutGridDispProps", 3.0, 100.0, *this);
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  mNodeRadius.scaleBy(scale, *this);
  return Kymo::eOk;
}

void QorDbDispPropsLayoutGrid2d::getDispComponents(std::vector<std::string>& names,
                                                   std::vector<QorDispComp*>& components) const
{
  // Names and components are appended in step, so the two lists stay parallel. The 3d class calls
  // this first and adds its own pair behind.
  for (int i = 0; i < 4; ++i) {
    names.push_back(qorCoreLabel(k2dNames[i].text, k2dNames[i].fallback));
    components.push_back(component(i));
  }
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order base fields, version, components, radius is the record's layout; qdfInFields reads
  // in exactly this order, and a change here needs a new version there.
  filer->writeInt16(kCurrentVersion);
  mComponents->qdfOutFields(filer);
  filer->writeDouble(mNodeRadius.value());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // Versions 2 to 19 are refused, with a status that asks for a proxy instead of a half-understood
  // object. Version 1 passes and is read without a radius; 20 and up are read with one.
  if (version > 1 && version < kFirstRadiusVersion)
    return qorQdfFail(filer, Kymo::eMakeMeProxy,
                      "a layout grid display record of an unknown version");
  // Components and radius are read into locals and taken over at the end. A record that fails on
  // the way leaves this object's components, version and radius as they were, though the base
  // class has read its fields by then.
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfInDispCompArray(filer, 4, kDamagedComponents, read); es != Kymo::eOk)
    return es;
  double radius = kGridDrawnRadius;
  if (version >= kFirstRadiusVersion)
    filer->readDouble(&radius);
  // Checked before the radius, because a value from a failed read says nothing about the record.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!QorNodeRadius::isReadable(radius))
    return qorQdfFail(filer, Kymo::eInvalidInput, "a layout grid node radius is damaged");
  qorTakeDispComps(read, 4, mComponents, this);
  setVersion(version);
  mNodeRadius.setRead(radius);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Drawing exchange files are turned away, here and in dxfInFields; only other filers of this
  // kind get as far as the fields.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsLayoutGrid2d", kCurrentVersion);
  if (auto es = mComponents->dxfOutSubObjects(filer); es != Kymo::eOk)
    return es;
  // Below that limit the radius is left out. The reader sets a radius only when it meets group 40,
  // so an object read from such data keeps the one it had.
  if (filer->drawingVersion() > 21)
    filer->writeDouble(40, mNodeRadius.value());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid2d::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsLayoutGrid2d", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  // The lambda answers whether it used the group. Group 40 is taken before the component reader
  // sees it. A radius that setNodeRadius refuses doesn't stop the reading.
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 40) {
      setNodeRadius(item.asDouble());
      return true;
    }
    return qorDxfInDispCompArray(filer, item, 4, mComponents, this, arrayStatus);
  });
  // The lambda can only answer true or false, so a failure inside the component array travels
  // through arrayStatus and takes precedence over the status of the group loop.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  return es;
}

// ---- the 3d display properties ----

QorDbDispPropsLayoutGrid3d::QorDbDispPropsLayoutGrid3d()
    : mWComponents(qorMakeDispCompArray(this, 1))
{
}

QorDispCompEnt* QorDbDispPropsLayoutGrid3d::wLineComponent() const
{
  // The W component has an array of its own, so the four inherited ones keep their indices and the
  // 2d record its layout.
  return mWComponents->count() > 0 ? QorDispCompEnt::cast(mWComponents->at(0)) : nullptr;
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid3d::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorDbDispPropsLayoutGrid2d::audit(info);
  mWComponents->audit(info);
  return es;
}

void QorDbDispPropsLayoutGrid3d::setDatabaseDefaults(KyDbDatabase* database)
{
  // Needed here as well: the early return in the 2d method ends only that method, and without this
  // test the W component would still be given defaults.
  if (!isWriteEnabled())
    return;
  QorDbDispPropsLayoutGrid2d::setDatabaseDefaults(database);
  mWComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsLayoutGrid3d::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispPropsLayoutGrid2d::setObjectDefaults(database);
  mWComponents->applyObjectDefaults(database);
}

void QorDbDispPropsLayoutGrid3d::getDispComponents(std::vector<std::string>& names,
                                                   std::vector<QorDispComp*>& components) const
{
  QorDbDispPropsLayoutGrid2d::getDispComponents(names, components);
  names.push_back(qorCoreLabel(kWName.text, kWName.fallback));
  components.push_back(wLineComponent());
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid3d::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The record is the complete 2d record followed by this class's own version and the one-entry W
  // array. Each class thus reads its part by its own version number.
  if (auto es = QorDbDispPropsLayoutGrid2d::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  mWComponents->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid3d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispPropsLayoutGrid2d::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfInDispCompArray(filer, 1, kDamagedComponents, read); es != Kymo::eOk)
    return es;
  qorTakeDispComps(read, 1, mWComponents, this);
  // Older 3d records hold the U and V line components the other way round. The exchange has to
  // wait until the base class has taken over the four components, and it concerns 3d records only:
  // the 2d reader makes none.
  if (version < kSwappedLinesBefore)
    swapLineComponents();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid3d::dxfOutFields(KyDbDxfFiler* filer) const
{
  // A file filer is refused inside the base call, so it stops here before any group of the 3d part
  // is written.
  if (auto es = QorDbDispPropsLayoutGrid2d::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsLayoutGrid3d", kCurrentVersion);
  return mWComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsLayoutGrid3d::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbDispPropsLayoutGrid2d::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsLayoutGrid3d", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInDispCompArray(filer, item, 1, mWComponents, this, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  // The same exchange as for the binary record, made once all groups have been taken.
  if (version < kSwappedLinesBefore)
    swapLineComponents();
  return es;
}

// ---- the 2d representation ----

const KyRxClass* QorDbDispRepLayoutGrid2d::objectClass() const
{
  return QorDbLayoutGrid2d::desc();
}

const KyRxClass* QorDbDispRepLayoutGrid2d::dispPropsClass() const
{
  return QorDbDispPropsLayoutGrid2d::desc();
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataLayoutGrid2d&>(*base);
  // Clears what an earlier draw may have left before anything is filled in; the radius is set
  // afterwards so that the clearing doesn't undo it.
  data.clearFields();
  data.grid = QorDbLayoutGrid2d::cast(stream->currentObject());
  data.nodeRadius = kGridDrawnRadius;
  // Missing properties don't stop the drawing: the components stay null and the radius keeps its
  // preset. The pointer is set back to null so that endDraw doesn't close something that never
  // opened.
  if (!data.grid || openDispPropsFor(data.grid, data.props) != Kymo::eOk) {
    data.props = nullptr;
    return Kymo::eOk;
  }
  // The component pointers belong to the opened properties object, so they hold only until endDraw
  // closes it. Properties of another class give no components but are still closed there.
  if (const auto* props = QorDbDispPropsLayoutGrid2d::cast(data.props)) {
    data.uLineComponent = props->uLineComponent();
    data.vLineComponent = props->vLineComponent();
    data.nodeComponent = props->nodeComponent();
    data.cellComponent = props->cellComponent();
    data.nodeRadius = props->nodeRadius();
  }
  return Kymo::eOk;
}

int QorDbDispRepLayoutGrid2d::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataLayoutGrid2d&>(*base);
  const QorGeGridUV* grid = data.grid ? data.grid->gridUV() : nullptr;
  // Asks for the custom grid only when the shape says so; when there is one, it decides which way
  // of drawing is taken.
  const QorGeCustomGrid* custom = data.grid && data.grid->shapeType() == QorImpLayoutGrid2d::kCustom
                                      ? data.grid->customGrid()
                                      : nullptr;
  if (!grid && !custom)
    return 0;
  std::vector<double> us, vs;
  if (grid) {
    grid->getULines(us);
    grid->getVLines(vs);
    // Checked before anything is pushed, so the return needs no clean-up. Unlike in 3d, a grid
    // with too few lines shows no nodes or cells either.
    if (us.size() < 2 || vs.size() < 2)
      return 0;
  }
  KyGeMatrix3d ecs;
  data.grid->getEcs(ecs);
  // This push is undone in drawCustomGrid or drawUVGrid, not here. Both pop it halfway, before
  // their world-coordinate part, and a new way of drawing has to do the same.
  if (stream->pushModelTransform(ecs) != Kymo::eOk)
    return 0;
  std::unique_ptr<QorImpMaskProfile> mask = boundaryMask(*data.grid);
  // Noted before the mask is moved away; afterwards the pointer is null and couldn't tell whether
  // a clip has to be popped.
  const bool clipped = mask != nullptr;
  if (clipped)
    stream->pushClipProfile(std::move(mask));
  if (custom)
    drawCustomGrid(stream, *this, data, *custom);
  else
    drawUVGrid(stream, *this, data, us, vs);
  if (clipped)
    stream->popClipProfile();
  return 1;
}

void QorDbDispRepLayoutGrid2d::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataLayoutGrid2d&>(*base);
  // Closing comes before clearing, as clearFields drops the pointer that is needed for it. The
  // component pointers must not outlive the close, so they go right after it.
  if (data.props)
    data.props->close();
  data.clearFields();
  QorDbDispRep::endDraw(stream, base);
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::getOsnapPoints(
    QorDbEntity* entity, int snapMode, std::intptr_t, const KyGePoint3d& pickPoint,
    const KyGePoint3d&, const KyGeMatrix3d&, std::vector<KyGePoint3d>& points, std::vector<int>&)
{
  const auto* grid = QorDbLayoutGrid2d::cast(entity);
  const QorGeGridUV* uv = grid ? grid->gridUV() : nullptr;
  // The test for no nodes also protects the division by the node count below.
  if (!uv || uv->nodeCount() == 0)
    return Kymo::eOk;
  KyGeMatrix3d ecs, inverse;
  grid->getEcs(ecs);
  grid->getInverseEcs(inverse);
  const std::vector<double>& us = uv->lines(QorGeGridUV::kU);
  const std::vector<double>& vs = uv->lines(QorGeGridUV::kV);
  const bool rectangular = grid->shapeType() == QorImpLayoutGrid2d::kRectangular;
  // The centre is halfway between the outer lines, not the grid's origin: U from 0 to 10 and V
  // from 0 to 4 give (5, 2), which is then placed in the world.
  if (snapMode == kQorOsnapCenter && rectangular && !us.empty() && !vs.empty())
    points.push_back(KyGePoint3d((us.front() + us.back()) / 2, (vs.front() + vs.back()) / 2, 0)
                         .transformBy(ecs));
  if (snapMode != kQorOsnapNode)
    return Kymo::eOk;
  if (!rectangular) {
    appendNodePositions(*grid, points);
    return Kymo::eOk;
  }
  // The capture radius follows the grid's size per node.
  const double reach = (uv->vLength() + uv->uLength()) / std::sqrt(double(uv->nodeCount()));
  KyGePoint3d pick = KyGePoint3d(pickPoint).transformBy(inverse);
  // The pick is compared within the grid's plane; its height above the plane would otherwise count
  // as distance and hide nodes right under it.
  pick.z = 0.0;
  for (int i = 0; i < uv->nodeCount(); ++i) {
    const QorLayoutGrid2dNode* node = uv->nodeAt(i);
    const KyGePoint3d at(node->distance(), node->v(), 0.0);
    if (at.distanceTo(pick) < reach)
      points.push_back(KyGePoint3d(at).transformBy(ecs));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::getGripPoints(QorDbEntity* entity,
                                                          std::vector<KyGePoint3d>& points,
                                                          std::vector<int>&, std::vector<int>&)
{
  const auto* grid = QorDbLayoutGrid2d::cast(entity);
  if (grid && grid->shapeType() == QorImpLayoutGrid2d::kCustom)
    return getCustomGripPoints(*grid, points);
  const QorGeGridUV* uv = grid ? grid->gridUV() : nullptr;
  const int shape = grid ? grid->shapeType() : -1;
  if (!uv || (shape != QorImpLayoutGrid2d::kRectangular && shape != QorImpLayoutGrid2d::kRadial))
    return Kymo::eOk;
  const std::vector<double>& us = uv->lines(QorGeGridUV::kU);
  const std::vector<double>& vs = uv->lines(QorGeGridUV::kV);
  if (us.size() < 2 || vs.size() < 2)
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  grid->getEcs(ecs);
  if (shape == QorImpLayoutGrid2d::kRadial) {
    // The centre grip, when there is one, is index 0 and comes before the list from radialGrips.
    // moveRadialGripsAt depends on that place.
    const bool centred = isCentred(us);
    if (centred)
      points.push_back(grid->location());
    for (const RadialGrip& grip :
         radialGrips(us, vs, uv->uLayoutType() == 0, uv->vLayoutType() == 0, centred))
      points.push_back(
          KyGePoint3d(grip.radius * std::cos(grip.angle), grip.radius * std::sin(grip.angle), 0.0)
              .transformBy(ecs));
    return Kymo::eOk;
  }
  const auto add = [&](double u, double v) {
    points.push_back(KyGePoint3d(u, v, 0.0).transformBy(ecs));
  };
  // The corners take indices 0 to 3, going round from the first U and V values.
  // moveRectangularGripsAt works out line and end from the index alone, so this order and the
  // pairs below must stay matched with it.
  add(us.front(), vs.front());
  add(us.back(), vs.front());
  add(us.back(), vs.back());
  add(us.front(), vs.back());
  // Inner lines have grips only in a manual layout, where they can move singly. With four U lines
  // they take indices 4 to 7, two per line, first V end before last; the V lines' grips then start
  // at 8.
  if (uv->uLayoutType() == 0)
    for (std::size_t i = 1; i + 1 < us.size(); ++i) {
      add(us[i], vs.front());
      add(us[i], vs.back());
    }
  if (uv->vLayoutType() == 0)
    for (std::size_t j = 1; j + 1 < vs.size(); ++j) {
      add(us.front(), vs[j]);
      add(us.back(), vs[j]);
    }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::moveGripPointsAt(QorDbEntity* entity,
                                                             const std::vector<int>& indices,
                                                             const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* grid = QorDbLayoutGrid2d::cast(entity);
  if (grid && grid->shapeType() == QorImpLayoutGrid2d::kRectangular)
    moveRectangularGripsAt(*grid, indices, offset);
  else if (grid && grid->shapeType() == QorImpLayoutGrid2d::kRadial)
    moveRadialGripsAt(*grid, indices, offset);
  else if (grid && grid->shapeType() == QorImpLayoutGrid2d::kCustom)
    moveCustomGripsAt(*grid, indices, offset, false);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::moveStretchPointsAt(QorDbEntity* entity,
                                                                const std::vector<int>& indices,
                                                                const KyGeVector3d& offset)
{
  auto* grid = QorDbLayoutGrid2d::cast(entity);
  if (!grid || grid->shapeType() != QorImpLayoutGrid2d::kCustom)
    return QorDbDispRep::moveStretchPointsAt(entity, indices, offset);
  // Unlike the other grip moves, this one checks write access itself, and before any segment is
  // touched.
  if (auto es = grid->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  moveCustomGripsAt(*grid, indices, offset, true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::getCustomGripPoints(const QorDbLayoutGrid2d& grid,
                                                                std::vector<KyGePoint3d>& points)
{
  const QorGeCustomGrid* custom = grid.customGrid();
  if (!custom)
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  grid.getEcs(ecs);
  for (int s = 0; s < custom->segmentCount(); ++s)
    for (const KyGePoint2d& p : customGripPoints(*custom->segmentAt(s)))
      points.push_back(KyGePoint3d(p.x, p.y, 0.0).transformBy(ecs));
  return Kymo::eOk;
}

void QorDbDispRepLayoutGrid2d::moveCustomGripsAt(QorDbLayoutGrid2d& grid,
                                                 const std::vector<int>& indices,
                                                 const KyGeVector3d& offset, bool stretch)
{
  QorGeCustomGrid* custom = grid.customGrid();
  KyGeMatrix3d inverse;
  grid.getInverseEcs(inverse);
  // The offset arrives in world coordinates while the segments are stored in the grid's plane. It
  // is turned into the grid's frame, and the part along the grid's normal is dropped with z.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(inverse);
  if (custom)
    moveCustomGrips(*custom, indices, KyGeVector2d(local.x, local.y), stretch);
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::moveRadialGripsAt(QorDbLayoutGrid2d& grid,
                                                              const std::vector<int>& indices,
                                                              const KyGeVector3d& offset)
{
  QorGeGridUV* uv = grid.gridUV();
  KyGeMatrix3d inverse;
  grid.getInverseEcs(inverse);
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(inverse);
  const KyGeVector2d d(local.x, local.y);
  if (!uv || d.isZeroLength())
    return Kymo::eOk;
  AxisMove u = axisMove(*uv, QorGeGridUV::kU), v = axisMove(*uv, QorGeGridUV::kV);
  if (u.values.size() < 2 || v.values.size() < 2)
    return Kymo::eOk;
  const bool centred = isCentred(u.values);
  // Built from the values before the drag, so the grips stand where they stood when the user took
  // hold of them.
  const std::vector<RadialGrip> grips =
      radialGrips(u.values, v.values, u.manual, v.manual, centred);
  for (int g : indices) {
    // The centre grip carries the whole grid and nothing else.
    if (centred && g == 0) {
      // Uses the world offset, not the flattened one: the location is a world point.
      grid.setLocation(grid.location() + offset);
      continue;
    }
    // Past the centre grip, grips count as after the two inner ones.
    g -= centred ? 1 : 0;
    if (g < 0 || g >= int(grips.size()))
      continue;
    const RadialGrip& grip = grips[g];
    const KyGeVector2d along(std::cos(grip.angle), std::sin(grip.angle));
    // A grip can be dragged along its circle or along its ray, and the nearer of the two to the
    // moved point wins. For a grip at (5, 0) moved by (0.1, 2) the distances are about 0.48 from
    // the circle and 2 from the ray, so it turns. Moved by (2, 0.5) they are about 2.02 and 0.5,
    // so the radius changes by 2. A tie changes the radius.
    const KyGePoint2d p = KyGePoint2d::kOrigin + along * grip.radius, moved = p + d;
    const double fromCircle = std::abs(moved.asVector().length() - grip.radius);
    const double fromLine = std::abs(moved.asVector().dotProduct(KyGeVector2d(-along.y, along.x)));
    // The remainder brings the difference into the half turn either way. An angle of 3.1 dragged
    // to where atan2 gives -3.1 would otherwise count as a turn of -6.2 instead of about 0.08.
    if (fromCircle < fromLine)
      v.deltas[grip.vIndex] =
          std::remainder(std::atan2(moved.y, moved.x) - grip.angle, 2 * std::numbers::pi);
    else
      u.deltas[grip.uIndex] = moved.asVector().dotProduct(along) - grip.radius;
  }
  resolveRadii(*uv, u);
  const double turn = resolveAngles(*uv, v);
  // The angles are stored from the first one, so the grid itself turns about its location to keep
  // the others in place. X cross Y as the axis makes a positive turn go from X towards Y, the way
  // the angles are measured.
  if (turn != 0.0) {
    KyGeMatrix3d ecs;
    grid.getEcs(ecs);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    ecs.getCoordSystem(origin, x, y, z);
    grid.transformBy(KyGeMatrix3d::rotation(turn, x.crossProduct(y), grid.location()));
  }
  uv->update();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid2d::moveRectangularGripsAt(QorDbLayoutGrid2d& grid,
                                                                   const std::vector<int>& indices,
                                                                   const KyGeVector3d& offset)
{
  QorGeGridUV* uv = grid.gridUV();
  KyGeMatrix3d inverse;
  grid.getInverseEcs(inverse);
  const KyGeVector3d d = KyGeVector3d(offset).transformBy(inverse);
  const double tolerance = KyGeContext::gTol.equalPoint();
  if (!uv || (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance))
    return Kymo::eOk;
  AxisMove u = axisMove(*uv, QorGeGridUV::kU), v = axisMove(*uv, QorGeGridUV::kV);
  const int nU = int(u.values.size()), nV = int(v.values.size());
  if (nU < 2 || nV < 2)
    return Kymo::eOk;
  const int lastU = nU - 1, lastV = nV - 1;
  for (const int g : indices) {
    if (g >= 0 && g < 4) {
      // A corner belongs to one line of each axis: index 1 lies on the last U and first V line,
      // index 2 on both last ones. The lines on the opposite side get no delta from it and stay.
      u.deltas[g == 1 || g == 2 ? lastU : 0] = d.x;
      v.deltas[g >= 2 ? lastV : 0] = d.y;
      continue;
    }
    int h = g;
    if (u.manual) {
      if (g >= 4 && g < 2 * nU) {
        u.deltas[1 + (g - 4) / 2] = d.x;
        v.deltas[g % 2 ? lastV : 0] = d.y;
        continue;
      }
      h -= 2 * nU - 4;
    }
    // Indices past the list (a stale host list) move nothing.
    if (v.manual && h >= 4 && h < 2 * nV) {
      v.deltas[1 + (h - 4) / 2] = d.y;
      u.deltas[h % 2 ? lastU : 0] = d.x;
    }
  }
  // Runs after all indices are read, so grips dragged together are settled in one step and the
  // grid is laid out once.
  applyAxisMoves(*uv, grid, {&u, &v});
  return Kymo::eOk;
}

// ---- the 3d representation ----

const KyRxClass* QorDbDispRepLayoutGrid3d::objectClass() const
{
  return QorDbLayoutGrid3d::desc();
}

const KyRxClass* QorDbDispRepLayoutGrid3d::dispPropsClass() const
{
  return QorDbDispPropsLayoutGrid3d::desc();
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid3d::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid3d::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataLayoutGrid3d&>(*base);
  data.clearFields();
  data.grid = QorDbLayoutGrid3d::cast(stream->currentObject());
  data.nodeRadius = kGridDrawnRadius;
  // A missing grid is an error here, while the 2d representation goes on and leaves it to
  // drawGeometry to draw nothing.
  if (!data.grid)
    return Kymo::eInvalidInput;
  if (openDispPropsFor(data.grid, data.props) != Kymo::eOk) {
    data.props = nullptr;
    return Kymo::eOk;
  }
  if (const auto* props = QorDbDispPropsLayoutGrid3d::cast(data.props)) {
    data.uLineComponent = props->uLineComponent();
    data.vLineComponent = props->vLineComponent();
    data.wLineComponent = props->wLineComponent();
    data.nodeComponent = props->nodeComponent();
    data.cellComponent = props->cellComponent();
    data.nodeRadius = props->nodeRadius();
  }
  return Kymo::eOk;
}

int QorDbDispRepLayoutGrid3d::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataLayoutGrid3d&>(*base);
  const QorGeGridUVW* grid = data.grid ? data.grid->grid() : nullptr;
  if (!grid)
    return 0;
  std::vector<double> us, vs, ws;
  grid->getULines(us);
  grid->getVLines(vs);
  grid->getWLines(ws);
  KyGeMatrix3d ecs;
  data.grid->getEcs(ecs);
  if (stream->pushModelTransform(ecs) != Kymo::eOk)
    return 0;
  int marker = 0;
  // An axis with fewer than two values spans nothing: no lines at all.
  if (grid->gridType() == 2 && us.size() > 1 && vs.size() > 1 && ws.size() > 1) {
    // The U and V line components are begun and ended once per height, with the counter running
    // on. Two heights with three U and two V values give markers 1 to 10 when both components
    // draw, and the six W lines then take 11 to 16.
    for (const double w : ws)
      drawRectangularLines(stream, *this, data.uLineComponent, data.vLineComponent, us, vs, marker,
                           [&](double x0, double y0, double x1, double y1) {
                             stream->lineSeg3d(KyGeLineSeg3d({x0, y0, w}, {x1, y1, w}));
                           });
    if (ws.back() > 0 && beginDispComp(stream, data.wLineComponent)) {
      for (const double v : vs)
        for (const double u : us)
          marked(stream, &marker, [&] {
            stream->lineSeg3d(KyGeLineSeg3d({u, v, ws.front()}, {u, v, ws.back()}));
          });
      endDispComp(stream, data.wLineComponent);
    }
  }
  // The places are drawn even when no lines were, so a grid of another type still shows its nodes
  // and cells, in world coordinates.
  stream->popModelTransform();
  drawPlaces(stream, *this, *data.grid, data.grid->normal(),
             {data.nodeComponent, data.cellComponent, data.nodeRadius, &marker, false});
  return 1;
}

void QorDbDispRepLayoutGrid3d::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataLayoutGrid3d&>(*base);
  // The same order as in 2d: close, clear, then the base class.
  if (data.props)
    data.props->close();
  data.clearFields();
  QorDbDispRep::endDraw(stream, base);
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid3d::getOsnapPoints(QorDbEntity* entity, int snapMode,
                                                           std::intptr_t, const KyGePoint3d&,
                                                           const KyGePoint3d&, const KyGeMatrix3d&,
                                                           std::vector<KyGePoint3d>& points,
                                                           std::vector<int>&)
{
  const auto* grid = QorDbLayoutGrid3d::cast(entity);
  if (!grid)
    return Kymo::eOk;
  // Adds the world origin of each item's frame and passes over ids without a frame. transformBy
  // works on a copy, as kOrigin is shared.
  const auto appendOrigins = [&](const std::vector<std::uint32_t>& ids, auto frameOf) {
    for (const std::uint32_t id : ids) {
      KyGeMatrix3d frame;
      if (frameOf(id, frame) == Kymo::eOk)
        points.push_back(KyGePoint3d(KyGePoint3d::kOrigin).transformBy(frame));
    }
  };
  std::vector<std::uint32_t> ids;
  // Node snaps offer the cells' origins along with the nodes; centre snaps offer the volumes'
  // origins. Neither looks at the pick point, and other modes add nothing.
  if (snapMode == kQorOsnapNode) {
    appendNodePositions(*grid, points);
    grid->getCellIds(ids);
    appendOrigins(
        ids, [&](std::uint32_t id, KyGeMatrix3d& frame) { return grid->getCellEcs(id, frame); });
  } else if (snapMode == kQorOsnapCenter) {
    grid->getVolumeIds(ids);
    appendOrigins(
        ids, [&](std::uint32_t id, KyGeMatrix3d& frame) { return grid->getVolumeEcs(id, frame); });
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid3d::getGripPoints(QorDbEntity* entity,
                                                          std::vector<KyGePoint3d>& points,
                                                          std::vector<int>&, std::vector<int>&)
{
  const auto* grid = QorDbLayoutGrid3d::cast(entity);
  const QorGeGridUVW* uvw = grid ? grid->grid() : nullptr;
  if (!uvw || uvw->gridType() != QorImpLayoutGrid3d::kShape)
    return Kymo::eOk;
  const std::vector<double>& us = uvw->lines(QorGeGridUV::kU);
  const std::vector<double>& vs = uvw->lines(QorGeGridUV::kV);
  const std::vector<double>& ws = uvw->lines(QorGeGridUV::kW);
  if (us.size() < 2 || vs.size() < 2 || ws.size() < 2)
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  grid->getEcs(ecs);
  const auto add = [&](double u, double v, double w) {
    points.push_back(KyGePoint3d(u, v, w).transformBy(ecs));
  };
  const double u0 = us.front(), uL = us.back(), v0 = vs.front(), vL = vs.back();
  const double w0 = ws.front(), wL = ws.back();
  // Indices 0 to 3 are the corners at the first height, 4 to 7 the same corners in the same order
  // at the last. The index modulo 4 therefore gives the corner, whatever the height.
  for (const double w : {w0, wL}) {
    add(u0, v0, w);
    add(uL, v0, w);
    add(uL, vL, w);
    add(u0, vL, w);
  }
  // Four grips per inner line from here on. For U lines the V end alternates fastest and the
  // height changes after two; moveRectangularGripsAt takes these apart by modulo 2 and modulo 4.
  if (uvw->uLayoutType() == 0)
    for (std::size_t i = 1; i + 1 < us.size(); ++i)
      for (const double w : {w0, wL}) {
        add(us[i], v0, w);
        add(us[i], vL, w);
      }
  if (uvw->vLayoutType() == 0)
    for (std::size_t j = 1; j + 1 < vs.size(); ++j)
      for (const double w : {w0, wL}) {
        add(u0, vs[j], w);
        add(uL, vs[j], w);
      }
  // Here V alternates fastest and U changes after two, which is why the move reads the U end of
  // these grips from the modulo 4.
  if (uvw->wLayoutType() == 0)
    for (std::size_t k = 1; k + 1 < ws.size(); ++k)
      for (const double u : {u0, uL}) {
        add(u, v0, ws[k]);
        add(u, vL, ws[k]);
      }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid3d::moveGripPointsAt(QorDbEntity* entity,
                                                             const std::vector<int>& indices,
                                                             const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* grid = QorDbLayoutGrid3d::cast(entity);
  if (grid && grid->grid() && grid->grid()->gridType() == QorImpLayoutGrid3d::kShape)
    moveRectangularGripsAt(*grid, indices, offset);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutGrid3d::moveRectangularGripsAt(QorDbLayoutGrid3d& grid,
                                                                   const std::vector<int>& indices,
                                                                   const KyGeVector3d& offset)
{
  QorGeGridUVW* uvw = grid.grid();
  KyGeMatrix3d inverse;
  grid.getInverseEcs(inverse);
  const KyGeVector3d d = KyGeVector3d(offset).transformBy(inverse);
  const double tolerance = KyGeContext::gTol.equalPoint();
  // A drag along the grid's Z axis counts here, since the W lines can follow it; the 2d move looks
  // at X and Y only.
  if (!uvw ||
      (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance))
    return Kymo::eOk;
  AxisMove u = axisMove(*uvw, QorGeGridUV::kU), v = axisMove(*uvw, QorGeGridUV::kV),
           w = axisMove(*uvw, QorGeGridUV::kW);
  const int nU = int(u.values.size()), nV = int(v.values.size()), nW = int(w.values.size());
  if (nU < 2 || nV < 2 || nW < 2)
    return Kymo::eOk;
  // The delta of the axis's first (false) or last (true) value.
  const auto end = [](AxisMove& move, bool last, double delta) {
    move.deltas[last ? move.deltas.size() - 1 : 0] = delta;
  };
  for (const int g : indices) {
    if (g >= 0 && g < 8) {
      end(u, g % 4 == 1 || g % 4 == 2, d.x);
      end(v, g % 4 >= 2, d.y);
      end(w, g >= 4, d.z);
      continue;
    }
    int h = g;
    if (u.manual) {
      if (g >= 8 && g < 4 * nU) {
        u.deltas[1 + (g - 8) / 4] = d.x;
        end(v, g % 2 == 1, d.y);
        end(w, g % 4 >= 2, d.z);
        continue;
      }
      h -= 4 * nU - 8;
    }
    int k = h;
    if (v.manual) {
      if (h >= 8 && h < 4 * nV) {
        v.deltas[1 + (h - 8) / 4] = d.y;
        end(u, h % 2 == 1, d.x);
        end(w, h % 4 >= 2, d.z);
        continue;
      }
      k -= 4 * nV - 8;
    }
    // Indices past the list (a stale host list) move nothing.
    if (w.manual && k >= 8 && k < 4 * nW) {
      w.deltas[1 + (k - 8) / 4] = d.z;
      end(u, k % 4 >= 2, d.x);
      end(v, k % 2 == 1, d.y);
    }
  }
  applyAxisMoves(*uvw, grid, {&u, &v, &w});
  return Kymo::eOk;
}
