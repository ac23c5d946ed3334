// QorGridAssemblyDisplay.cpp - the pieces of a grid element's layout, where
// they lie on its baseline, and the model and plan representations that
// draw them, with their registration.
#include "QorGridAssemblyDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyDbObject.h"
#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "QorClassInfoRecord.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorGaCleanup.h"
#include "QorGeCurveSampling.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyDispProps.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"
#include "QorWallOpenings.h"

#define QOR_GRID_DISPLAY_CLASS(CLASS, BASE, DXFNAME)                                               \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,                 \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);                                       \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)

QOR_GRID_DISPLAY_CLASS(QorDbDispRepGridAssembly, QorDbDispRep, "QOR_DISP_REP_GRID_ASSEMBLY")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallModel, QorDbDispRepGridAssembly,
                       "QOR_DISP_REP_CURTAIN_WALL_MODEL")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallPlan, QorDbDispRepGridAssembly,
                       "QOR_DISP_REP_CURTAIN_WALL_PLAN")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallUnitModel, QorDbDispRepCurtainWallModel,
                       "QOR_DISP_REP_CURTAIN_WALL_UNIT_MODEL")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallUnitPlan, QorDbDispRepCurtainWallPlan,
                       "QOR_DISP_REP_CURTAIN_WALL_UNIT_PLAN")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepWindowAssemblyModel, QorDbDispRepCurtainWallModel,
                       "QOR_DISP_REP_WINDOW_ASSEMBLY_MODEL")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepWindowAssemblyPlan, QorDbDispRepCurtainWallPlan,
                       "QOR_DISP_REP_WINDOW_ASSEMBLY_PLAN")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepWindowAssemblySillPlan, QorDbDispRepGridAssembly,
                       "QOR_DISP_REP_WINDOW_ASSEMBLY_SILL_PLAN")
#undef QOR_GRID_DISPLAY_CLASS
KYRX_DEFINE_MEMBERS(QorDispRepTDataGridAssembly, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataGridAssembly; })
QOR_CLASS_INFO(QorDispRepTDataGridAssembly, QorDispRepTData, gQorEdifexCoreModule, -1, -1);

namespace {

/// The category numbers the manager names plan and model representations by.
constexpr int kGridPlanCategory = 1, kGridModelCategory = 2;
/// The most an arc turns over one drawn piece: chords of a 5 degree step
/// stay within a thousandth of the radius of the arc.
constexpr double kGridArcStep = std::numbers::pi / 36.0;
constexpr int kGridArcStepsPerTurn = 72;
/// Shapes of pieces key their shared solids on this grid, so that shapes
/// alike within it share one and the keys order strictly.
constexpr double kGridShapeGrid = 1e-6;
/// Enough pieces for a member that bends in the grid plane itself.
constexpr int kGridCurvedMemberPieces = 16;

/// The member's points along its line or arc, enough for the baseline's
/// bends too: a line's where the baseline bends, an arc's in even steps.
std::vector<KyGePoint2d> memberPoints(const KyGeCurve2d& curve,
                                      const QorGridAssemblyPlacement& placement)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  const KyGePoint2d start = curve.evalPoint(interval.lowerBound());
  const KyGePoint2d end = curve.evalPoint(interval.upperBound());
  std::vector<double> stops = placement.stops(std::min(start.x, end.x), std::max(start.x, end.x));
  std::vector<KyGePoint2d> points;
  if (curve.type() == KyGe::kLineSeg2d) {
    if (start.x > end.x)
      std::reverse(stops.begin(), stops.end());
    const double run = end.x - start.x;
    for (const double x : stops)
      points.push_back(run == 0.0 ? start : start + (end - start) * ((x - start.x) / run));
    points.back() = end;
    return points;
  }
  const int pieces = std::max<int>(kGridCurvedMemberPieces, int(stops.size()) - 1);
  for (int i = 0; i <= pieces; ++i)
    points.push_back(curve.evalPoint(interval.lowerBound() +
                                     interval.length() * static_cast<double>(i) / pieces));
  return points;
}

/// How one end of a member is cut: how far past the end of its line (short
/// of it when negative) its left face and its right face reach, and where a
/// double mitre's facets meet (out past the end, across to the left of its
/// axis).
struct QorGridMemberEnd {
  double left = 0.0;
  double right = 0.0;
  std::optional<KyGeVector2d> apex;
};

/// The end as the layout's cleanup cuts it; square without one. The
/// cleanup's lengths run from the node, its first on the face left of the
/// member's line; the layout already ended the line at the furthest of them.
QorGridMemberEnd memberEnd(const QorGaCleanup* cleanup)
{
  if (!cleanup)
    return {};
  const double reach = cleanup->cutBack();
  if (const auto* single = QorGaCleanupMitreSingle::cast(cleanup))
    return {single->firstLength() - reach, single->secondLength() - reach, std::nullopt};
  if (const auto* twice = QorGaCleanupMitreDouble::cast(cleanup))
    return {twice->firstLength() - reach, twice->secondLength() - reach,
            KyGeVector2d(twice->apex().x - reach, twice->apex().y)};
  return {};
}

/// The ring's corners, each segment without its end, which starts the
/// next; arcs in chords of at most the arc step.
std::vector<KyGePoint2d> ringCorners(const QorGeRing& ring)
{
  std::vector<KyGePoint2d> corners, sampled;
  for (int i = 0; i < ring.numSegments(); ++i) {
    const KyGeCurve2d* curve = ring.segmentAt(i)->curve();
    if (!curve)
      continue;
    sampled.clear();
    qorSampleCurve2d(*curve, sampled, qorArcSegmentCount2d(*curve, kGridArcStepsPerTurn));
    corners.insert(corners.end(), sampled.begin(), sampled.end() - 1);
  }
  return corners;
}

/// How far a member's section reaches: left and right of the line the
/// layout ran it along (already moved by its offset there), and across the
/// grid plane from its back to its front; and a profiled one's rings,
/// across the line (left positive) and through the plane at their depth.
struct QorGridSectionReach {
  struct Ring {
    std::vector<KyGePoint2d> corners;
    bool hole = false;
  };
  double right = 0.0, left = 0.0, back = 0.0, front = 0.0;
  std::vector<Ring> rings;
};

/// The section's extents, its fitted profile's where it has one: what the
/// layout's joins cut the members to. Worked out on a copy, since the
/// definition keeps them only from its last layout, not from a file.
QorGridSectionReach sectionReach(const QorGeNestedGridEdgeDef& section)
{
  QorGeNestedGridEdgeDef measured;
  if (measured.copyFrom(&section) != Kymo::eOk)
    return {};
  measured.updateProfileExtents();
  QorGridSectionReach reach{-measured.extentMinusX(),
                            measured.extentPlusX(),
                            section.offsetY() - measured.extentMinusY(),
                            section.offsetY() + measured.extentPlusY(),
                            {}};
  const std::unique_ptr<QorGeProfile> profile = section.profileSection();
  std::vector<std::unique_ptr<QorGeProfile>> parts;
  qorSplitProfileByOuterRings(profile.get(), parts);
  // Each solid ring before the holes in it, as the faces that end the member take them.
  for (const auto& part : parts)
    for (const bool holes : {false, true})
      for (int i = 0; i < part->numRings(); ++i) {
        const QorGeRing& ring = *part->ringAt(i);
        if ((ring.area() < 0.0) != holes || (holes && reach.rings.empty()))
          continue;
        std::vector<KyGePoint2d> corners = ringCorners(ring);
        for (KyGePoint2d& corner : corners)
          corner.y += section.offsetY();
        if (corners.size() >= 3)
          reach.rings.push_back({std::move(corners), holes});
      }
  return reach;
}

/// How far past the line's end the end reaches at the distance across the
/// line: along its cut from the right face, over a double mitre's apex, to
/// the left face.
double endReach(const QorGridMemberEnd& end, const QorGridSectionReach& reach, double across)
{
  const auto between = [across](double from, double fromReach, double to, double toReach) {
    return to - from > 0.0 ? fromReach + (toReach - fromReach) * (across - from) / (to - from)
                           : fromReach;
  };
  if (end.apex && across <= end.apex->y)
    return between(reach.right, end.right, end.apex->y, end.apex->x);
  if (end.apex)
    return between(end.apex->y, end.apex->x, reach.left, end.left);
  return between(reach.right, end.right, reach.left, end.left);
}

/// The profile's rings swept over one stretch of the member, from `from`
/// to `to`, cut at each end as the end's cut reaches.
std::vector<QorGridSweptRing> sweptRings(const QorGridSectionReach& reach, const KyGePoint2d& from,
                                         const KyGePoint2d& to, const QorGridMemberEnd& first,
                                         const QorGridMemberEnd& last)
{
  const KyGeVector2d unit = (to - from) / (to - from).length();
  const KyGeVector2d across(-unit.y, unit.x);
  std::vector<QorGridSweptRing> rings;
  for (const QorGridSectionReach::Ring& section : reach.rings) {
    QorGridSweptRing& ring = rings.emplace_back();
    ring.hole = section.hole;
    for (const KyGePoint2d& point : section.corners) {
      const KyGePoint2d start = from + across * point.x - unit * endReach(first, reach, point.x);
      const KyGePoint2d end = to + across * point.x + unit * endReach(last, reach, point.x);
      ring.start.emplace_back(start.x, start.y, point.y);
      ring.end.emplace_back(end.x, end.y, point.y);
    }
  }
  return rings;
}

/// One piece per stretch of the member, as far as its section reaches; the
/// first and the last stretch cut at the member's ends.
void addMemberPieces(const QorGridAssemblyEdge& edge, const QorGridSectionReach& reach,
                     int component, int marker, const QorGridAssemblyPlacement& placement,
                     std::vector<QorGridAssemblyPiece>& pieces)
{
  const double right = reach.right, left = reach.left;
  if (!edge.curve() || !(left > right) || !(reach.front > reach.back))
    return;
  const std::vector<KyGePoint2d> points = memberPoints(*edge.curve(), placement);
  const QorGridMemberEnd ends[2] = {memberEnd(edge.startCleanup()), memberEnd(edge.endCleanup())};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const KyGeVector2d along = points[i + 1] - points[i];
    if (along.length() <= 0.0)
      continue;
    const KyGeVector2d unit = along / along.length();
    const KyGeVector2d across(-unit.y, unit.x);
    const QorGridMemberEnd none;
    const QorGridMemberEnd& first = i == 0 ? ends[0] : none;
    const QorGridMemberEnd& last = i + 2 == points.size() ? ends[1] : none;
    QorGridAssemblyPiece piece;
    piece.kind = QorGridAssemblyPiece::kMember;
    piece.component = component;
    piece.marker = marker;
    // Round the piece: along its right face, over its end, back along its left.
    const KyGePoint2d& from = points[i];
    const KyGePoint2d& to = points[i + 1];
    piece.corners.push_back(from + across * right - unit * first.right);
    piece.corners.push_back(to + across * right + unit * last.right);
    if (last.apex)
      piece.corners.push_back(to + unit * last.apex->x + across * last.apex->y);
    piece.corners.push_back(to + across * left + unit * last.left);
    piece.corners.push_back(from + across * left - unit * first.left);
    if (first.apex)
      piece.corners.push_back(from - unit * first.apex->x + across * first.apex->y);
    piece.back = reach.back;
    piece.front = reach.front;
    piece.profile = sweptRings(reach, from, to, first, last);
    pieces.push_back(std::move(piece));
  }
}

/// The cell's rings, the outline first: its rectangle, or the rings of
/// the profile a roof or floor line or its own boundary cut it to; rings
/// of fewer than three corners left out, none when the outline is one.
std::vector<std::vector<KyGePoint2d>> cellRings(const QorGridAssemblyCell& cell)
{
  if (cell.hasOutlineRect()) {
    if (cell.rectMaxX() <= cell.rectMinX() || cell.rectMaxY() <= cell.rectMinY())
      return {};
    return {{{cell.rectMinX(), cell.rectMinY()},
             {cell.rectMaxX(), cell.rectMinY()},
             {cell.rectMaxX(), cell.rectMaxY()},
             {cell.rectMinX(), cell.rectMaxY()}}};
  }
  std::vector<std::vector<KyGePoint2d>> rings;
  const QorGeProfile* profile = cell.outlineProfile();
  for (int i = 0; profile && i < profile->numRings(); ++i) {
    const QorGeRing* ring = profile->ringAt(i);
    std::vector<KyGePoint2d> corners = ring ? ringCorners(*ring) : std::vector<KyGePoint2d>{};
    if (corners.size() < 3) {
      if (i == 0)
        return {};
      continue;
    }
    if (ring->isClockwise())
      std::reverse(corners.begin(), corners.end());
    rings.push_back(std::move(corners));
  }
  return rings;
}

/// Where a side of a ring crosses a strip: its height at the strip's left
/// side, its middle and its right side.
struct QorGridStripCrossing {
  double left, middle, right;
};

/// The area inside the outline and outside its holes as the pieces of the
/// strips between the corners' distances along: in each, the four-cornered
/// (or, where two sides meet, three-cornered) pieces between the first and
/// the second crossing side, the third and the fourth, and so on.
std::vector<std::vector<KyGePoint2d>>
stripsAroundHoles(const std::vector<std::vector<KyGePoint2d>>& rings)
{
  std::vector<double> cuts;
  for (const auto& ring : rings)
    for (const KyGePoint2d& corner : ring)
      cuts.push_back(corner.x);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<std::vector<KyGePoint2d>> strips;
  std::vector<QorGridStripCrossing> crossings;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1], middle = (a + b) / 2.0;
    crossings.clear();
    for (const auto& ring : rings)
      for (std::size_t k = 0; k < ring.size(); ++k) {
        const KyGePoint2d& p = ring[k];
        const KyGePoint2d& q = ring[(k + 1) % ring.size()];
        if ((p.x - middle) * (q.x - middle) >= 0.0)
          continue;
        const auto at = [&](double x) { return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x); };
        crossings.push_back({at(a), at(middle), at(b)});
      }
    std::sort(crossings.begin(), crossings.end(),
              [](const auto& x, const auto& y) { return x.middle < y.middle; });
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const QorGridStripCrossing &low = crossings[k], &high = crossings[k + 1];
      std::vector<KyGePoint2d> strip{{a, low.left}, {b, low.right}};
      if (high.right > low.right)
        strip.emplace_back(b, high.right);
      if (high.left > low.left)
        strip.emplace_back(a, high.left);
      if (strip.size() >= 3)
        strips.push_back(std::move(strip));
    }
  }
  return strips;
}

/// A panel over the cell's outline; round holes, a panel per strip of it. A
/// cell merged into another has none: the other's panel covers both.
void addPanelPieces(const QorGridAssemblyCell& cell, const QorGeNestedGridInfillDef& infill,
                    int component, int marker, std::vector<QorGridAssemblyPiece>& pieces)
{
  if (cell.isEmpty() || cell.isMerged() || !infill.isPanel() ||
      infill.frontOffset() <= infill.backOffset())
    return;
  for (std::vector<KyGePoint2d>& outline : qorGridPanelOutlines(cell)) {
    QorGridAssemblyPiece piece;
    piece.corners = std::move(outline);
    piece.kind = QorGridAssemblyPiece::kPanel;
    piece.component = component;
    piece.marker = marker;
    piece.back = infill.backOffset();
    piece.front = infill.frontOffset();
    pieces.push_back(std::move(piece));
  }
}

/// The outline clipped to the side of x = `at` that `keepAbove` names.
std::vector<KyGePoint2d> clippedAtX(const std::vector<KyGePoint2d>& outline, double at,
                                    bool keepAbove)
{
  std::vector<KyGePoint2d> kept;
  const auto inside = [&](const KyGePoint2d& p) { return keepAbove ? p.x >= at : p.x <= at; };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const KyGePoint2d& a = outline[i];
    const KyGePoint2d& b = outline[(i + 1) % outline.size()];
    if (inside(a))
      kept.push_back(a);
    if (inside(a) != inside(b))
      kept.push_back(a + (b - a) * ((at - a.x) / (b.x - a.x)));
  }
  return kept;
}

/// The outline as a prism from the piece's back to its front, in the
/// assembly's frame: the back face, the front face, then a side per edge.
void drawPrism(QorStreamKymo& stream, const std::vector<KyGePoint2d>& outline,
               const QorGridAssemblyPiece& piece, const QorGridAssemblyPlacement& placement)
{
  const auto n = static_cast<std::int32_t>(outline.size());
  std::vector<KyGePoint3d> points;
  for (const double depth : {piece.back, piece.front})
    for (const KyGePoint2d& corner : outline)
      points.push_back(placement.at(corner.x, corner.y, depth));
  std::vector<std::int32_t> faces;
  faces.push_back(n);
  for (std::int32_t i = n - 1; i >= 0; --i)
    faces.push_back(i);
  faces.push_back(n);
  for (std::int32_t i = 0; i < n; ++i)
    faces.push_back(n + i);
  for (std::int32_t i = 0; i < n; ++i)
    faces.insert(faces.end(), {4, i, (i + 1) % n, n + (i + 1) % n, n + i});
  stream.shell(std::uint32_t(points.size()), points.data(), std::uint32_t(faces.size()),
               faces.data());
}

KyGePoint3d between(const KyGePoint3d& from, const KyGePoint3d& to, double share)
{
  return from + (to - from) * share;
}

/// Which way a polygon of the points faces, by the sum of its edges' cross products.
KyGeVector3d facing(const std::vector<KyGePoint3d>& points)
{
  KyGeVector3d normal;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint3d& a = points[i];
    const KyGePoint3d& b = points[(i + 1) % points.size()];
    normal += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                           (a.x - b.x) * (a.y + b.y));
  }
  return normal;
}

/// A profiled member as a shell: its rings at each end and at each of the
/// stretches' joins, the start and the end faces (holes in them), then a
/// side per ring edge and stretch; the faces turned to face out.
void drawSweep(QorStreamKymo& stream, const QorGridAssemblyPiece& piece,
               const QorGridAssemblyPlacement& placement, const std::vector<double>& shares)
{
  const int stretches = int(shares.size()) - 1;
  std::vector<std::vector<KyGePoint3d>> rings; // ring after ring, each its joins
  for (const QorGridSweptRing& ring : piece.profile)
    for (int k = 0; k <= stretches; ++k) {
      std::vector<KyGePoint3d>& join = rings.emplace_back();
      for (std::size_t i = 0; i < ring.start.size(); ++i) {
        const KyGePoint3d at = between(ring.start[i], ring.end[i], shares[std::size_t(k)]);
        join.push_back(placement.at(at.x, at.y, at.z));
      }
    }
  // The start face lists its outline backwards: so it faces out unless the
  // outline runs the other way round the member.
  const KyGePoint3d& start = rings.front().front();
  const KyGeVector3d back = start - rings[stretches].front();
  const bool reversed = facing(rings.front()).dotProduct(back) > 0.0;
  std::vector<KyGePoint3d> points;
  std::vector<std::int32_t> offsets;
  for (std::vector<KyGePoint3d>& join : rings) {
    if (reversed)
      std::reverse(join.begin(), join.end());
    offsets.push_back(std::int32_t(points.size()));
    points.insert(points.end(), join.begin(), join.end());
  }
  std::vector<std::int32_t> faces;
  for (const int k : {0, stretches})
    for (std::size_t r = 0; r < piece.profile.size(); ++r) {
      const std::size_t join = r * (stretches + 1) + k;
      const auto n = std::int32_t(rings[join].size());
      faces.push_back(piece.profile[r].hole ? -n : n);
      for (std::int32_t i = 0; i < n; ++i)
        faces.push_back(offsets[join] + (k == 0 ? n - 1 - i : i));
    }
  for (std::size_t r = 0; r < piece.profile.size(); ++r)
    for (int k = 0; k < stretches; ++k) {
      const std::size_t join = r * (stretches + 1) + k;
      const auto n = std::int32_t(rings[join].size());
      const std::int32_t here = offsets[join], next = offsets[join + 1];
      for (std::int32_t i = 0; i < n; ++i)
        faces.insert(faces.end(), {4, here + i, here + (i + 1) % n, next + (i + 1) % n, next + i});
    }
  stream.shell(std::uint32_t(points.size()), points.data(), std::uint32_t(faces.size()),
               faces.data());
}

/// The piece in as many stretches along the baseline as its bends ask.
void drawPieceSolid(QorStreamKymo& stream, const QorGridAssemblyPiece& piece,
                    const QorGridAssemblyPlacement& placement)
{
  const auto [low, high] =
      std::minmax_element(piece.corners.begin(), piece.corners.end(),
                          [](const KyGePoint2d& a, const KyGePoint2d& b) { return a.x < b.x; });
  const double from = low->x, to = high->x;
  const std::vector<double> stops = placement.stops(from, to);
  if (!piece.profile.empty()) {
    std::vector<double> shares;
    for (const double at : stops)
      shares.push_back(to > from ? (at - from) / (to - from) : 0.0);
    shares.back() = 1.0;
    drawSweep(stream, piece, placement, shares);
    return;
  }
  if (stops.size() == 2) {
    drawPrism(stream, piece.corners, piece, placement);
    return;
  }
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const std::vector<KyGePoint2d> strip =
        clippedAtX(clippedAtX(piece.corners, stops[i], true), stops[i + 1], false);
    if (strip.size() >= 3)
      drawPrism(stream, strip, piece, placement);
  }
}

/// The solids of one draw of a straight element, made once for each shape
/// of piece (its outline from its first corner and its thickness, on a
/// grid fine enough that shapes alike share one) and shared read-only.
class QorGridSolids {
public:
  /// The piece's solid, its outline lying from the origin along X and up
  /// Y, as thick as the piece along Z; null when the modeller refuses it.
  std::shared_ptr<const Formix::Body> of(const QorGridAssemblyPiece& piece)
  {
    std::vector<long long> key;
    const KyGePoint2d& first = piece.corners.front();
    for (const KyGePoint2d& corner : piece.corners) {
      key.push_back(std::llround((corner.x - first.x) / kGridShapeGrid));
      key.push_back(std::llround((corner.y - first.y) / kGridShapeGrid));
    }
    key.push_back(std::llround((piece.front - piece.back) / kGridShapeGrid));
    auto found = mMade.find(key);
    if (found == mMade.end())
      found = mMade.emplace(std::move(key), made(piece)).first;
    return found->second;
  }

  /// Where the solid goes: its outline up the grid plane at the piece's
  /// first corner, its thickness back from the front.
  static KyGeMatrix3d placement(const QorGridAssemblyPiece& piece)
  {
    const KyGePoint2d& first = piece.corners.front();
    KyGeMatrix3d frame;
    frame.setCoordSystem(KyGePoint3d(first.x, piece.front, first.y), KyGeVector3d::kXAxis,
                         KyGeVector3d::kZAxis, -KyGeVector3d::kYAxis);
    return frame;
  }

private:
  static std::shared_ptr<const Formix::Body> made(const QorGridAssemblyPiece& piece)
  {
    std::vector<Formix::Point3d> corners;
    const KyGePoint2d& first = piece.corners.front();
    for (const KyGePoint2d& corner : piece.corners)
      corners.emplace_back(corner.x - first.x, corner.y - first.y, 0.0);
    try {
      return std::make_shared<const Formix::Body>(Formix::Body::extrusion(
          corners.data(), nullptr, int(corners.size()), Formix::Vector3d(0, 0, 1),
          Formix::Vector3d(0, 0, piece.front - piece.back)));
    } catch (Formix::ErrorCode) {
      return nullptr;
    }
  }

  std::map<std::vector<long long>, std::shared_ptr<const Formix::Body>> mMade;
};

/// Where the piece's outline crosses the height, from the lowest to the
/// highest along the baseline; false when the height misses it.
bool crossingAt(const QorGridAssemblyPiece& piece, double height, double& from, double& to)
{
  bool crossed = false;
  const std::size_t n = piece.corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const KyGePoint2d& a = piece.corners[i];
    const KyGePoint2d& b = piece.corners[(i + 1) % n];
    if ((a.y - height) * (b.y - height) > 0.0 || a.y == b.y)
      continue;
    const double along = a.x + (b.x - a.x) * (height - a.y) / (b.y - a.y);
    from = crossed ? std::min(from, along) : along;
    to = crossed ? std::max(to, along) : along;
    crossed = true;
  }
  return crossed;
}

/// The rings a profiled member's section at the height is, each closed, or
/// none where the member runs level with it: there its extents show.
std::vector<std::vector<KyGePoint3d>> profileSection(const QorGridAssemblyPiece& piece,
                                                     const QorGridAssemblyPlacement& placement,
                                                     double height)
{
  std::vector<std::vector<KyGePoint3d>> rings;
  for (const QorGridSweptRing& ring : piece.profile) {
    std::vector<KyGePoint3d>& outline = rings.emplace_back();
    for (std::size_t i = 0; i < ring.start.size(); ++i) {
      const double rise = ring.end[i].y - ring.start[i].y;
      if (std::fabs(rise) < kGridShapeGrid)
        return {};
      // Past the cut of an end the section keeps to the end's face.
      const double share = std::clamp((height - ring.start[i].y) / rise, 0.0, 1.0);
      const KyGePoint3d at = between(ring.start[i], ring.end[i], share);
      outline.push_back(placement.at(at.x, height, at.z));
    }
    outline.push_back(outline.front());
  }
  return rings;
}

/// The section's rings, each closed, its outline first: a profiled
/// member's profile where it crosses the height; else along the back, then
/// back along the front. None when the height misses the piece.
std::vector<std::vector<KyGePoint3d>> pieceSection(const QorGridAssemblyPiece& piece,
                                                   const QorGridAssemblyPlacement& placement,
                                                   double height)
{
  double from = 0.0, to = 0.0;
  if (!crossingAt(piece, height, from, to))
    return {};
  if (auto rings = profileSection(piece, placement, height); !rings.empty())
    return rings;
  const std::vector<double> stops = placement.stops(from, to);
  std::vector<KyGePoint3d> outline;
  for (const double at : stops)
    outline.push_back(placement.at(at, height, piece.back));
  for (auto at = stops.rbegin(); at != stops.rend(); ++at)
    outline.push_back(placement.at(*at, height, piece.front));
  outline.push_back(outline.front());
  return {outline};
}

/// The component's hatch over the section, when the properties show one:
/// over its outline, round its holes.
void drawSectionHatch(const QorDbDispRep& rep, QorStreamKymo& stream,
                      const QorDbDispPropsGridAssembly* props, int component,
                      const std::vector<std::vector<KyGePoint3d>>& rings, double height)
{
  const QorDispCompHatch* hatch = props ? props->hatchAt(component) : nullptr;
  if (!hatch || !rep.beginDispComp(&stream, hatch))
    return;
  const std::vector<KyGePoint3d>& outline = rings.front();
  if (rings.size() == 1) {
    stream.hatchOutline(KyGeMatrix3d::kIdentity, hatch, std::uint32_t(outline.size() - 1),
                        outline.data(), nullptr);
  } else {
    QorGeProfile profile;
    for (const std::vector<KyGePoint3d>& ring : rings) {
      std::vector<KyGePoint2d> corners;
      for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        corners.emplace_back(ring[i].x, ring[i].y);
      profile.addRing(std::make_unique<QorGeRing>(corners));
    }
    stream.hatchProfile(KyGeMatrix3d::translation(KyGeVector3d(0, 0, height)), hatch, profile);
  }
  rep.endDispComp(&stream, hatch);
}

/// The definition and set the last layout used: the assembly's own, else its style's.
struct QorGridLayoutSource {
  const QorGeGridAssemblyDef* definition = nullptr;
  const QorGaComponentSet* set = nullptr;
};

} // namespace

QorGridAssemblyPlacement::QorGridAssemblyPlacement(std::vector<KyGePoint2d> path, double length)
    : mRadius(0.0)
{
  std::erase_if(path, [&, last = std::optional<KyGePoint2d>()](const KyGePoint2d& p) mutable {
    const bool repeated = last && last->isEqualTo(p);
    last = p;
    return repeated;
  });
  if (path.size() < 2)
    return;
  const auto leftOf = [&](std::size_t i) {
    const KyGeVector2d along = path[i + 1] - path[i];
    return along.perpVector() / along.length();
  };
  double along = 0.0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0)
      along += (path[i] - path[i - 1]).length();
    KyGeVector2d depth = leftOf(std::min(i, path.size() - 2));
    // At a bend both faces meet on its mitre: the mean of the two normals,
    // as long as a face's offset needs there.
    if (i > 0 && i + 1 < path.size()) {
      const KyGeVector2d mean = leftOf(i - 1) + leftOf(i);
      if (const double cosine = mean.dotProduct(leftOf(i)); cosine > 1e-3)
        depth = mean / cosine;
    }
    mPath.push_back({along, path[i], depth});
  }
  // The chords of a bent part fall short of the curve the cells are measured on.
  if (length > 0.0 && along > 0.0)
    for (Station& station : mPath)
      station.along *= length / along;
}

std::size_t QorGridAssemblyPlacement::partAt(double along) const
{
  const auto next = std::upper_bound(mPath.begin() + 1, mPath.end() - 1, along,
                                     [](double at, const Station& s) { return at < s.along; });
  return static_cast<std::size_t>(next - mPath.begin()) - 1;
}

KyGePoint3d QorGridAssemblyPlacement::at(double along, double up, double depth) const
{
  if (!mPath.empty()) {
    const Station& a = mPath[partAt(along)];
    const Station& b = *(&a + 1);
    const double share = (along - a.along) / (b.along - a.along);
    const KyGePoint2d point = a.point + (b.point - a.point) * share;
    const KyGeVector2d across = a.depth + (b.depth - a.depth) * share;
    return {point.x + across.x * depth, point.y + across.y * depth, up};
  }
  if (mRadius == 0.0)
    return {along, depth, up};
  const double angle = along / mRadius;
  const double x = mRadius * std::sin(angle) - depth * std::sin(angle);
  const double y = mRadius * (1.0 - std::cos(angle)) + depth * std::cos(angle);
  return {x, y, up};
}

KyGePoint2d QorGridAssemblyPlacement::alongAndDepth(const KyGePoint3d& point) const
{
  if (!mPath.empty()) {
    // Each part of the path places its points between the mitres of its
    // ends, so a point's depth is its distance from the part's line; the
    // part that places it (or, off every part, the one placing nearest),
    // with the least depth.
    const KyGePoint2d flat(point.x, point.y);
    KyGePoint2d best;
    double bestMiss = std::numeric_limits<double>::infinity(), bestDepth = bestMiss;
    for (std::size_t i = 0; i + 1 < mPath.size(); ++i) {
      const Station &a = mPath[i], &b = mPath[i + 1];
      const KyGeVector2d part = b.point - a.point;
      const double length = part.length();
      const KyGeVector2d along = part / length;
      const double depth = (flat - a.point).dotProduct(along.perpVector());
      const double stretch = length + depth * (b.depth - a.depth).dotProduct(along);
      const double share =
          stretch > 0.0
              ? std::clamp((flat - a.point - a.depth * depth).dotProduct(along) / stretch, 0.0, 1.0)
              : 0.0;
      const KyGePoint3d placed = at(a.along + (b.along - a.along) * share, 0.0, depth);
      const double miss = (KyGePoint2d(placed.x, placed.y) - flat).length();
      if (miss < bestMiss - 1e-9 || (miss <= bestMiss + 1e-9 && std::fabs(depth) < bestDepth)) {
        bestMiss = miss;
        bestDepth = std::fabs(depth);
        best = {a.along + (b.along - a.along) * share, depth};
      }
    }
    return best;
  }
  if (mRadius == 0.0)
    return {point.x, point.y};
  // From the arc's centre at (0, radius) the point lies radius - depth out.
  const double out = std::copysign(std::hypot(point.x, point.y - mRadius), mRadius);
  const double angle = std::atan2(point.x / out, (mRadius - point.y) / out);
  return {mRadius * angle, mRadius - out};
}

std::vector<double> QorGridAssemblyPlacement::stops(double from, double to) const
{
  std::vector<double> at{from};
  if (!mPath.empty()) {
    for (const Station& station : mPath)
      if (station.along > from && station.along < to)
        at.push_back(station.along);
  } else if (mRadius != 0.0 && std::isfinite(to - from)) {
    const double turn = std::fabs((to - from) / mRadius);
    const int pieces = std::clamp(static_cast<int>(std::ceil(turn / kGridArcStep)), 1, 360);
    for (int i = 1; i < pieces; ++i)
      at.push_back(from + (to - from) * i / pieces);
  }
  at.push_back(to);
  return at;
}

std::vector<std::vector<KyGePoint2d>> qorGridPanelOutlines(const QorGridAssemblyCell& cell)
{
  std::vector<std::vector<KyGePoint2d>> rings = cellRings(cell);
  if (rings.size() > 1)
    return stripsAroundHoles(rings);
  return rings;
}

namespace {

/// The parameters at which the curve is sampled: every vertex of a polyline
/// with even steps along its bulged sides only, whatever its number of sides;
/// even steps along anything else.
std::vector<double> curveSampleParams(const KyDbCurve& curve, double from, double to)
{
  constexpr int kStepsPerArc = 32, kStepsOfCurve = 720;
  std::vector<double> params{from};
  if (curve.isKindOf(KyDbPolyline::desc())) {
    const auto& polyline = static_cast<const KyDbPolyline&>(curve);
    const int sides = static_cast<int>(std::lround(to - from));
    for (int side = 0; side < sides; ++side) {
      double bulge = 1.0;
      const bool straight =
          polyline.getBulgeAt(static_cast<unsigned>(from) + unsigned(side), bulge) == Kymo::eOk &&
          bulge == 0.0;
      const int steps = straight ? 1 : kStepsPerArc;
      for (int i = 1; i <= steps; ++i)
        params.push_back(from + side + static_cast<double>(i) / steps);
    }
    return params;
  }
  for (int i = 1; i <= kStepsOfCurve; ++i)
    params.push_back(from + (to - from) * i / kStepsOfCurve);
  return params;
}

/// The curve's points in the frame's plane.
std::vector<KyGePoint2d> curveInFrame(const KyDbCurve& curve, const KyGeMatrix3d& toFrame)
{
  double from = 0.0, to = 0.0;
  if (curve.getStartParam(from) != Kymo::eOk || curve.getEndParam(to) != Kymo::eOk || !(to > from))
    return {};
  std::vector<KyGePoint2d> points;
  for (const double param : curveSampleParams(curve, from, to)) {
    KyGePoint3d at;
    if (curve.getPointAtParam(param, at) != Kymo::eOk)
      return {};
    at.transformBy(toFrame);
    points.emplace_back(at.x, at.y);
  }
  return points;
}

} // namespace

QorGridAssemblyPlacement qorGridAssemblyPlacement(const QorDbGridAssembly& assembly)
{
  const auto* wall = QorDbCurtainWallLayout::cast(&assembly);
  if (!wall || wall->baselineKind() == QorCurtainWallData::kStraight)
    return QorGridAssemblyPlacement();
  if (wall->baselineKind() == QorCurtainWallData::kArc)
    return QorGridAssemblyPlacement(wall->curtainWallImp()->data().radius);
  const std::unique_ptr<KyDbCurve> curve = wall->baseline();
  if (!curve)
    return QorGridAssemblyPlacement();
  KyGeMatrix3d frame;
  wall->getEcs(frame);
  return QorGridAssemblyPlacement(curveInFrame(*curve, frame.inverse()), wall->length());
}

std::vector<QorGridAssemblyPiece> qorGridAssemblyPieces(const QorDbGridAssembly& assembly)
{
  std::vector<QorGridAssemblyPiece> pieces;
  const QorImpGridAssembly& imp = *assembly.assemblyImp();
  QorGridLayoutSource source{imp.gridDefinition(), imp.componentSet()};
  // As the layout chose them: without a definition of its own, the style's.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  if (!source.definition) {
    style.emplace(assembly.styleId(), KyDbOpenMode::eForRead);
    if (!*style)
      return pieces;
    source = {(*style)->gridDefinition(), (*style)->componentSet()};
  }
  if (!source.definition || !source.set)
    return pieces;
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(assembly);
  // Each section measured once, however many members it has.
  std::map<const QorGeNestedGridEdgeDef*, QorGridSectionReach> reaches;
  for (int i = 0; i < imp.edgeCount(); ++i)
    if (const QorGridAssemblyEdge* edge = imp.edgeAt(i))
      if (const auto* section = edge->edgeComponent(*source.set, *source.definition)) {
        auto reach = reaches.find(section);
        if (reach == reaches.end())
          reach = reaches.emplace(section, sectionReach(*section)).first;
        addMemberPieces(*edge, reach->second, qorGaDispComponentIndex(*source.set, section),
                        kQorGaEdgeMarkerBase + i, placement, pieces);
      }
  for (int i = 0; i < imp.cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = imp.cellAt(i))
      if (const auto* infill = cell->infillComponent(*source.set, *source.definition))
        addPanelPieces(
            *cell, *infill, qorGaDispComponentIndex(*source.set, infill),
            i < kQorGaEdgeMarkerBase - kQorGaCellMarkerBase ? kQorGaCellMarkerBase + i : 0, pieces);
  return pieces;
}

const KyRxClass* QorDbDispRepGridAssembly::objectClass() const
{
  return QorDbCurtainWallLayout::desc();
}

Kymo::ErrorStatus QorDbDispRepGridAssembly::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataGridAssembly&>(*base);
  data.props = nullptr;
  data.assembly = QorDbGridAssembly::cast(stream->currentObject());
  if (!data.assembly)
    return Kymo::eInvalidInput;
  // The element's own override beats its style's, and the style's the defaults.
  QorDbGridAssemblyStyle* style = nullptr;
  const KyDbObjectId styleId = data.assembly->styleId();
  if (styleId.isNull() || kyDbOpenObject(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    style = nullptr;
  if (openDispPropsForPath({data.assembly, style}, data.props) != Kymo::eOk)
    data.props = nullptr;
  if (style)
    style->close();
  return Kymo::eOk;
}

void QorDbDispRepGridAssembly::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataGridAssembly&>(*base);
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.assembly = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

namespace {

/// The component's outline pushed around one piece while it lives; `shown`
/// is false for a component switched off.
class QorGridPieceComponent {
public:
  QorGridPieceComponent(const QorDbDispRep& rep, QorStreamKymo& stream,
                        const QorDbDispPropsGridAssembly* props, int component)
      : mRep(rep), mStream(stream), mEntity(props ? props->entityAt(component) : nullptr)
  {
    mShown = !mEntity || rep.beginDispComp(&stream, mEntity);
  }
  ~QorGridPieceComponent()
  {
    if (mEntity && mShown)
      mRep.endDispComp(&mStream, mEntity);
  }
  QorGridPieceComponent(const QorGridPieceComponent&) = delete;
  QorGridPieceComponent& operator=(const QorGridPieceComponent&) = delete;
  bool shown() const { return mShown; }

private:
  const QorDbDispRep& mRep;
  QorStreamKymo& mStream;
  const QorDispCompEnt* mEntity;
  bool mShown = true;
};

/// Draws the pieces in the assembly's frame; 0 (the placeholder) when it has none.
template <class DrawPiece>
int drawGridPieces(QorStreamKymo* stream, QorDispRepTData* base, DrawPiece drawPiece)
{
  const auto& data = static_cast<const QorDispRepTDataGridAssembly&>(*base);
  if (!data.assembly)
    return 0;
  const std::vector<QorGridAssemblyPiece> pieces = qorGridAssemblyPieces(*data.assembly);
  if (pieces.empty())
    return 0;
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(*data.assembly);
  KyGeMatrix3d frame;
  data.assembly->getEcs(frame);
  stream->pushModelTransform(frame);
  for (const QorGridAssemblyPiece& piece : pieces) {
    if (piece.marker)
      stream->pushSelectionMarker(piece.marker);
    drawPiece(*stream, piece, placement);
    if (piece.marker)
      stream->popSelectionMarker();
  }
  stream->popModelTransform();
  return 1;
}

} // namespace

const KyRxClass* QorDbDispRepCurtainWallModel::dispPropsClass() const
{
  return QorDbDispPropsGridAssemblyModel::desc();
}

Kymo::ErrorStatus QorDbDispRepCurtainWallModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kGridModelCategory, name);
}

int QorDbDispRepCurtainWallModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  const auto* props =
      QorDbDispPropsGridAssembly::cast(static_cast<QorDispRepTDataGridAssembly*>(base)->props);
  QorGridSolids solids;
  return drawGridPieces(
      stream, base,
      [&](QorStreamKymo& to, const QorGridAssemblyPiece& piece,
          const QorGridAssemblyPlacement& placement) {
        const QorGridPieceComponent shown(*this, to, props, piece.component);
        if (!shown.shown())
          return;
        // On an arc each stretch lies turned, and a profile sweeps
        // its own shape: no two alike to share.
        const auto body =
            placement.isStraight() && piece.profile.empty() ? solids.of(piece) : nullptr;
        if (!body || to.pushModelTransform(QorGridSolids::placement(piece)) != Kymo::eOk) {
          drawPieceSolid(to, piece, placement);
          return;
        }
        to.body(*body, nullptr);
        to.popModelTransform();
      });
}

const KyRxClass* QorDbDispRepCurtainWallPlan::dispPropsClass() const
{
  return QorDbDispPropsGridAssemblyPlan::desc();
}

Kymo::ErrorStatus QorDbDispRepCurtainWallPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kGridPlanCategory, name);
}

int QorDbDispRepCurtainWallPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  const auto* props =
      QorDbDispPropsGridAssemblyPlan::cast(static_cast<QorDispRepTDataGridAssembly*>(base)->props);
  const double height = props ? props->cutHeight() : QorGridAssemblyPlanDispData::kDefaultCutHeight;
  return drawGridPieces(stream, base,
                        [&](QorStreamKymo& to, const QorGridAssemblyPiece& piece,
                            const QorGridAssemblyPlacement& placement) {
                          const std::vector<std::vector<KyGePoint3d>> rings =
                              pieceSection(piece, placement, height);
                          if (rings.empty())
                            return;
                          drawSectionHatch(*this, to, props, piece.component, rings, height);
                          const QorGridPieceComponent shown(*this, to, props, piece.component);
                          for (std::size_t i = 0; shown.shown() && i < rings.size(); ++i)
                            to.polyline(std::uint32_t(rings[i].size()), rings[i].data());
                        });
}

const KyRxClass* QorDbDispRepCurtainWallUnitModel::objectClass() const
{
  return QorDbCurtainWallUnit::desc();
}

const KyRxClass* QorDbDispRepCurtainWallUnitPlan::objectClass() const
{
  return QorDbCurtainWallUnit::desc();
}

const KyRxClass* QorDbDispRepWindowAssemblyModel::objectClass() const
{
  return QorDbWindowAssembly::desc();
}

const KyRxClass* QorDbDispRepWindowAssemblyPlan::objectClass() const
{
  return QorDbWindowAssembly::desc();
}

std::vector<KyGePoint2d> qorWindowAssemblySill(const QorDbWindowAssembly& assembly,
                                               const QorWindowSillData& sill)
{
  // The front, where the grid's depth points: the side the assembly faces.
  double other = 0.0, face = 0.0;
  if (!qorWallInsertFaces(assembly, other, face)) {
    const std::vector<QorGridAssemblyPiece> pieces = qorGridAssemblyPieces(assembly);
    if (pieces.empty())
      return {};
    face = std::max_element(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
             return a.front < b.front;
           })->front;
  }
  const double x0 = -sill.sillValue1, x1 = assembly.width() + sill.sillValue2;
  const double y0 = face - sill.sillValue4, y1 = face + sill.sillValue3;
  if (!sill.sillSwitch || !(x1 > x0) || !(y1 > y0))
    return {};
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

const KyRxClass* QorDbDispRepWindowAssemblySillPlan::objectClass() const
{
  return QorDbWindowAssembly::desc();
}

const KyRxClass* QorDbDispRepWindowAssemblySillPlan::dispPropsClass() const
{
  return QorDbDispPropsWindowAssemblySillPlan::desc();
}

Kymo::ErrorStatus QorDbDispRepWindowAssemblySillPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kGridPlanCategory, name);
}

int QorDbDispRepWindowAssemblySillPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  const auto& data = static_cast<const QorDispRepTDataGridAssembly&>(*base);
  const auto* assembly = QorDbWindowAssembly::cast(data.assembly);
  if (!assembly)
    return 0;
  const auto* props = QorDbDispPropsWindowAssemblySillPlan::cast(data.props);
  const std::vector<KyGePoint2d> sill =
      qorWindowAssemblySill(*assembly, props ? props->data() : QorWindowSillData());
  if (sill.empty())
    return 0;
  std::vector<KyGePoint3d> outline;
  for (const KyGePoint2d& corner : sill)
    outline.emplace_back(corner.x, corner.y, 0.0);
  outline.push_back(outline.front());
  KyGeMatrix3d frame;
  assembly->getEcs(frame);
  stream->pushModelTransform(frame);
  stream->polyline(std::uint32_t(outline.size()), outline.data());
  stream->popModelTransform();
  return 1;
}

namespace {

struct QorGridDispRepRow {
  KyRxClass* (*cls)();
  const char* set;
};
const QorGridDispRepRow kGridDispReps[] = {
    {&QorDbDispRepCurtainWallPlan::desc, "Plan"},
    {&QorDbDispRepCurtainWallUnitPlan::desc, "Plan"},
    {&QorDbDispRepWindowAssemblyPlan::desc, "Plan"},
    {&QorDbDispRepWindowAssemblySillPlan::desc, "Plan"},
    {&QorDbDispRepCurtainWallModel::desc, "Model"},
    {&QorDbDispRepCurtainWallUnitModel::desc, "Model"},
    {&QorDbDispRepWindowAssemblyModel::desc, "Model"},
};

} // namespace

namespace {

/// Whether the point lies, in plan, over a member or a panel of the curtain
/// wall: a pick between its faces finds it, however far its lines.
bool curtainWallPickArea(const KyDbEntity& entity, const KyGePoint3d& point)
{
  const auto* wall = QorDbCurtainWallLayout::cast(&entity);
  if (!wall)
    return false;
  KyGeMatrix3d frame;
  wall->getEcs(frame);
  KyGePoint3d local = point;
  const KyGePoint2d onGrid =
      qorGridAssemblyPlacement(*wall).alongAndDepth(local.transformBy(frame.inverse()));
  return std::ranges::any_of(qorGridAssemblyPieces(*wall), [&](const QorGridAssemblyPiece& piece) {
    const auto [first, last] = std::ranges::minmax(piece.corners, {}, &KyGePoint2d::x);
    return !piece.corners.empty() && first.x <= onGrid.x && onGrid.x <= last.x &&
           std::min(piece.back, piece.front) <= onGrid.y &&
           onGrid.y <= std::max(piece.back, piece.front);
  });
}

} // namespace

void qorRegisterGridAssemblyDispReps()
{
  for (const QorGridDispRepRow& row : kGridDispReps)
    QorDispRepMgr::registerDispRep(row.cls(), row.set);
  kyedSetPickArea(QorDbCurtainWallLayout::desc(), curtainWallPickArea);
}

void qorUnregisterGridAssemblyDispReps()
{
  kyedSetPickArea(QorDbCurtainWallLayout::desc(), nullptr);
  for (const QorGridDispRepRow& row : kGridDispReps)
    QorDispRepMgr::unregisterDispRep(row.cls());
}
