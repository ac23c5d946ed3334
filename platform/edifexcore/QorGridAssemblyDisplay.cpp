// QorGridAssemblyDisplay.cpp - the pieces of a grid element's layout, where
// they lie on its baseline, and the model and plan representations that
// draw them, with their registration.
#include "QorGridAssemblyDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "KyDbObject.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "QorClassInfoRecord.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorGeNestedGridComponents.h"
#include "QorGridAssemblyCells.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

// Turns the last layout of a grid element into four-sided pieces and draws them as solids in the
// model or as cut outlines in plan. qorGridAssemblyPieces reads the edges and cells and gives
// pieces in grid-plane coordinates: along the baseline, up, and depth. drawGridPieces collects
// them, sets the element's frame on the stream and hands each piece to the model or the plan
// drawing function. Both pass their points through QorGridAssemblyPlacement::at, the one place
// where an arc baseline bends them. The classes are registered from a single table, which
// unregistering walks too.
#define QOR_GRID_DISPLAY_CLASS(CLASS, BASE, DXFNAME)                                               \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,                 \
      kQorEdifexCoreAppDescription)                                                                      \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);                                       \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)

// The unit and window assembly classes name the curtain wall classes as their bases and so inherit
// the drawing, the category and the version numbers.
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallModel, QorDbDispRep,
                       "QOR_DISP_REP_CURTAIN_WALL_MODEL")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallPlan, QorDbDispRep, "QOR_DISP_REP_CURTAIN_WALL_PLAN")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallUnitModel, QorDbDispRepCurtainWallModel,
                       "QOR_DISP_REP_CURTAIN_WALL_UNIT_MODEL")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepCurtainWallUnitPlan, QorDbDispRepCurtainWallPlan,
                       "QOR_DISP_REP_CURTAIN_WALL_UNIT_PLAN")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepWindowAssemblyModel, QorDbDispRepCurtainWallModel,
                       "QOR_DISP_REP_WINDOW_ASSEMBLY_MODEL")
QOR_GRID_DISPLAY_CLASS(QorDbDispRepWindowAssemblyPlan, QorDbDispRepCurtainWallPlan,
                       "QOR_DISP_REP_WINDOW_ASSEMBLY_PLAN")
#undef QOR_GRID_DISPLAY_CLASS

namespace {

/// The category numbers the manager names plan and model representations by.
constexpr int kGridPlanCategory = 1, kGridModelCategory = 2;
/// The most an arc turns over one drawn piece: chords of a 5 degree step
/// stay within a thousandth of the radius of the arc.
constexpr double kGridArcStep = std::numbers::pi / 36.0;
/// Enough pieces for a member that bends in the grid plane itself.
constexpr int kGridCurvedMemberPieces = 16;

KyGePoint2d lerp2d(const KyGePoint2d& from, const KyGePoint2d& to, double fraction)
{
  return from + (to - from) * fraction;
}

/// The member's points along its line or arc, enough for the baseline's bends too.
std::vector<KyGePoint2d> memberPoints(const KyGeCurve2d& curve,
                                      const QorGridAssemblyPlacement& placement)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  const KyGePoint2d start = curve.evalPoint(interval.lowerBound());
  const KyGePoint2d end = curve.evalPoint(interval.upperBound());
  // A straight member needs no split for its own shape, a curved one gets 16 pieces; the baseline
  // may ask for more, and the larger count wins. For the baseline just the distance between the
  // ends along it counts, so a straight upright member stays one piece, while a level one 1000
  // long on a radius of 1000 gets 12.
  const int bends = curve.type() == KyGe::kLineSeg2d ? 1 : kGridCurvedMemberPieces;
  const int pieces = std::max(bends, placement.divisions(std::fabs(end.x - start.x)));
  std::vector<KyGePoint2d> points;
  // The last index is included, so 12 pieces give 13 points and both ends of the member are among
  // them.
  for (int i = 0; i <= pieces; ++i)
    points.push_back(curve.evalPoint(interval.lowerBound() +
                                     interval.length() * static_cast<double>(i) / pieces));
  return points;
}

/// One piece per stretch of the member: its depth across the grid plane,
/// its width (the edge's depth) in the plane, each about its offset.
void addMemberPieces(const QorGridAssemblyEdge& edge, const QorGeNestedGridEdgeDef& section,
                     const QorGridAssemblyPlacement& placement,
                     std::vector<QorGridAssemblyPiece>& pieces)
{
  if (!edge.curve() || section.depth() <= 0.0 || section.width() <= 0.0)
    return;
  const std::vector<KyGePoint2d> points = memberPoints(*edge.curve(), placement);
  // The section's depth lies in the grid plane and moves the corners sideways from the line, while
  // its width becomes back and front. With a depth of 50 and no X offset, low is -25 and high is
  // 25.
  const double low = section.offsetX() - section.depth() / 2.0;
  const double high = section.offsetX() + section.depth() / 2.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const KyGeVector2d along = points[i + 1] - points[i];
    // Two equal points have no direction, and the next step would divide by zero.
    if (along.length() <= 0.0)
      continue;
    // The direction turned a quarter to the left, at unit length. For a member running forward
    // along the baseline it points up, so without an offset corners 0 and 1 lie below the line and
    // corners 2 and 3 above it.
    const KyGeVector2d across = KyGeVector2d(-along.y, along.x) / along.length();
    QorGridAssemblyPiece piece;
    piece.kind = QorGridAssemblyPiece::kMember;
    piece.corners[0] = points[i] + across * low;
    piece.corners[1] = points[i + 1] + across * low;
    piece.corners[2] = points[i + 1] + across * high;
    piece.corners[3] = points[i] + across * high;
    piece.back = section.offsetY() - section.width() / 2.0;
    piece.front = section.offsetY() + section.width() / 2.0;
    pieces.push_back(piece);
  }
}

/// A panel over the cell's rectangle; cells cut to an outline of another
/// shape are not drawn yet.
void addPanelPiece(const QorGridAssemblyCell& cell, const QorGeNestedGridInfillDef& infill,
                   std::vector<QorGridAssemblyPiece>& pieces)
{
  if (cell.isEmpty() || !infill.isPanel() || !cell.hasOutlineRect())
    return;
  // Width, height and thickness must all be above zero, so an infill with equal front and back
  // offsets gives no piece, not a flat sheet.
  if (cell.rectMaxX() <= cell.rectMinX() || cell.rectMaxY() <= cell.rectMinY() ||
      infill.frontOffset() <= infill.backOffset())
    return;
  QorGridAssemblyPiece piece;
  piece.kind = QorGridAssemblyPiece::kPanel;
  // Counterclockwise from the lower left, the same order as in addMemberPieces; drawPieceSolid
  // divides a panel along 0 to 1 and 3 to 2 and needs those sides to follow the baseline.
  piece.corners[0] = {cell.rectMinX(), cell.rectMinY()};
  piece.corners[1] = {cell.rectMaxX(), cell.rectMinY()};
  piece.corners[2] = {cell.rectMaxX(), cell.rectMaxY()};
  piece.corners[3] = {cell.rectMinX(), cell.rectMaxY()};
  piece.back = infill.backOffset();
  piece.front = infill.frontOffset();
  pieces.push_back(piece);
}

/// The piece's corners at its back and front, in the assembly's frame.
std::array<KyGePoint3d, 8> solidCorners(const QorGridAssemblyPiece& piece,
                                        const QorGridAssemblyPlacement& placement,
                                        const KyGePoint2d (&corners)[4])
{
  // Corners 0 to 3 are the back and 4 to 7 the front, with corner i + 4 straight across from
  // corner i; the face list in drawSolid counts on this numbering. The outline is an argument of
  // its own because a bent panel comes one stretch at a time.
  std::array<KyGePoint3d, 8> solid;
  for (int i = 0; i < 4; ++i) {
    solid[i] = placement.at(corners[i].x, corners[i].y, piece.back);
    solid[i + 4] = placement.at(corners[i].x, corners[i].y, piece.front);
  }
  return solid;
}

void drawSolid(QorStreamKymo& stream, const std::array<KyGePoint3d, 8>& solid)
{
  // Six faces, each a 4 for its corner count and then four corner numbers: the back, the front and
  // the four sides. Neighbouring faces follow their shared edge in opposite directions, such as 0
  // to 1 in the first side and 1 to 0 in the back, so that all are turned alike; a change must
  // keep this.
  static constexpr std::int32_t kBoxFaces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                               4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
  stream.shell(8, solid.data(), std::size(kBoxFaces), kBoxFaces);
}

/// The piece in as many stretches along it as the baseline's bends ask.
void drawPieceSolid(QorStreamKymo& stream, const QorGridAssemblyPiece& piece,
                    const QorGridAssemblyPlacement& placement)
{
  // Members were already split by memberPoints, so just panels are divided here. A panel 1000 wide
  // on a radius of 1000 becomes 12 boxes, on a straight baseline one.
  const int stretches = piece.kind == QorGridAssemblyPiece::kPanel
                            ? placement.divisions(piece.corners[1].x - piece.corners[0].x)
                            : 1;
  for (int i = 0; i < stretches; ++i) {
    // The end of one stretch and the start of the next come from the same quotient, so adjoining
    // boxes meet without a gap.
    const double from = static_cast<double>(i) / stretches;
    const double to = static_cast<double>(i + 1) / stretches;
    const KyGePoint2d corners[4] = {lerp2d(piece.corners[0], piece.corners[1], from),
                                    lerp2d(piece.corners[0], piece.corners[1], to),
                                    lerp2d(piece.corners[3], piece.corners[2], to),
                                    lerp2d(piece.corners[3], piece.corners[2], from)};
    drawSolid(stream, solidCorners(piece, placement, corners));
  }
}

/// Where the piece's outline crosses the height, from the lowest to the
/// highest along the baseline; false when the height misses it.
bool crossingAt(const QorGridAssemblyPiece& piece, double height, double& from, double& to)
{
  bool crossed = false;
  for (int i = 0; i < 4; ++i) {
    const KyGePoint2d& a = piece.corners[i];
    const KyGePoint2d& b = piece.corners[(i + 1) % 4];
    // Passes over edges wholly above or below the height, and level ones, which would divide by
    // zero; the ends of a level edge at the height are found through the edges that join it. A
    // product of zero counts as a crossing, so a piece that just touches the height is cut too.
    if ((a.y - height) * (b.y - height) > 0.0 || a.y == b.y)
      continue;
    // For corners (0, 0), (100, 0), (100, 200), (0, 200) and a height of 50, the right edge gives
    // 100 and then the left edge 0, so the result runs from 0 to 100.
    const double along = a.x + (b.x - a.x) * (height - a.y) / (b.y - a.y);
    from = crossed ? std::min(from, along) : along;
    to = crossed ? std::max(to, along) : along;
    crossed = true;
  }
  return crossed;
}

/// The section's outline: along the back, then back along the front.
void drawPieceSection(QorStreamKymo& stream, const QorGridAssemblyPiece& piece,
                      const QorGridAssemblyPlacement& placement, double height)
{
  double from = 0.0, to = 0.0;
  if (!crossingAt(piece, height, from, to))
    return;
  // The cut bends with the baseline: 12 stretches give 13 points on the back, 13 on the front and
  // the first one again to close the outline, 27 in all. A straight cut has 5.
  const int stretches = placement.divisions(to - from);
  std::vector<KyGePoint3d> outline;
  for (int i = 0; i <= stretches; ++i)
    outline.push_back(placement.at(from + (to - from) * i / stretches, height, piece.back));
  for (int i = stretches; i >= 0; --i)
    outline.push_back(placement.at(from + (to - from) * i / stretches, height, piece.front));
  outline.push_back(outline.front());
  stream.polyline(static_cast<std::uint32_t>(outline.size()), outline.data());
}

/// The definition and set the last layout used: the assembly's own, else its style's.
struct QorGridLayoutSource {
  // Neither pointer is owned here. They are taken as a pair from the same object, the assembly or
  // its open style.
  const QorGeGridAssemblyDef* definition = nullptr;
  const QorGaComponentSet* set = nullptr;
};

} // namespace

KyGePoint3d QorGridAssemblyPlacement::at(double along, double up, double depth) const
{
  // Zero stands for a straight baseline and has to leave here, before the division by the radius.
  if (mRadius == 0.0)
    return {along, depth, up};
  const double angle = along / mRadius;
  // The arc's centre is at (0, radius), and a point lies at the radius less its depth from it.
  // With radius 1000, along 1570.8 and depth 100 the angle is a quarter turn and the point is
  // about (900, 1000). With radius -1000 the angle is negative, the baseline turns right and the
  // point is about (1100, -1000).
  const double x = mRadius * std::sin(angle) - depth * std::sin(angle);
  const double y = mRadius * (1.0 - std::cos(angle)) + depth * std::cos(angle);
  return {x, y, up};
}

int QorGridAssemblyPlacement::divisions(double along) const
{
  if (mRadius == 0.0 || !std::isfinite(along))
    return 1;
  const double turn = std::fabs(along / mRadius);
  // Rounded up to keep each chord within the step, at least 1 because callers divide by the
  // result, at most 360, which is five full turns. A length of 1000 on a radius of 1000 turns 1
  // radian, or 11.46 steps, and gives 12.
  return std::clamp(static_cast<int>(std::ceil(turn / kGridArcStep)), 1, 360);
}

QorGridAssemblyPlacement qorGridAssemblyPlacement(const QorDbGridAssembly& assembly)
{
  // The cast gives null for an element of another class; that and a baseline that is no arc lead
  // to the default radius of 0, the straight case.
  const auto* wall = QorDbCurtainWallLayout::cast(&assembly);
  if (!wall || wall->baselineKind() != QorCurtainWallData::kArc)
    return QorGridAssemblyPlacement();
  return QorGridAssemblyPlacement(wall->curtainWallImp()->data().radius);
}

std::vector<QorGridAssemblyPiece> qorGridAssemblyPieces(const QorDbGridAssembly& assembly)
{
  std::vector<QorGridAssemblyPiece> pieces;
  const QorImpGridAssembly& imp = *assembly.assemblyImp();
  QorGridLayoutSource source{imp.gridDefinition(), imp.componentSet()};
  // As the layout chose them: without a definition of its own, the style's.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  // The set is replaced together with the definition, even when the assembly has a set of its own.
  // The guard is declared outside this block so that the style stays open while the loops below
  // use its pointers.
  if (!source.definition) {
    style.emplace(assembly.styleId(), KyDbOpenMode::eForRead);
    if (!*style)
      return pieces;
    source = {(*style)->gridDefinition(), (*style)->componentSet()};
  }
  if (!source.definition || !source.set)
    return pieces;
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(assembly);
  // Edges that are null or have no component are stepped over, and one edge can give several
  // pieces, so an index in the result says nothing about the index of the edge.
  for (int i = 0; i < imp.edgeCount(); ++i)
    if (const QorGridAssemblyEdge* edge = imp.edgeAt(i))
      if (const auto* section = edge->edgeComponent(*source.set, *source.definition))
        addMemberPieces(*edge, *section, placement, pieces);
  for (int i = 0; i < imp.cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = imp.cellAt(i))
      if (const auto* infill = cell->infillComponent(*source.set, *source.definition))
        addPanelPiece(*cell, *infill, pieces);
  return pieces;
}

namespace {

/// Draws the pieces in the assembly's frame; 0 (the placeholder) when it has none.
template <class DrawPiece> int drawGridPieces(QorStreamKymo* stream, DrawPiece drawPiece)
{
  const auto* assembly = QorDbGridAssembly::cast(stream->currentObject());
  if (!assembly)
    return 0;
  const std::vector<QorGridAssemblyPiece> pieces = qorGridAssemblyPieces(*assembly);
  if (pieces.empty())
    return 0;
  const QorGridAssemblyPlacement placement = qorGridAssemblyPlacement(*assembly);
  KyGeMatrix3d frame;
  assembly->getEcs(frame);
  // The early returns all come before this push, so it is matched by the pop below once the pieces
  // are drawn.
  stream->pushModelTransform(frame);
  for (const QorGridAssemblyPiece& piece : pieces)
    drawPiece(*stream, piece, placement);
  stream->popModelTransform();
  return 1;
}

} // namespace

const KyRxClass* QorDbDispRepCurtainWallModel::objectClass() const
{
  return QorDbCurtainWallLayout::desc();
}

Kymo::ErrorStatus QorDbDispRepCurtainWallModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kGridModelCategory, name);
}

int QorDbDispRepCurtainWallModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  return drawGridPieces(stream, drawPieceSolid);
}

const KyRxClass* QorDbDispRepCurtainWallPlan::objectClass() const
{
  return QorDbCurtainWallLayout::desc();
}

Kymo::ErrorStatus QorDbDispRepCurtainWallPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kGridPlanCategory, name);
}

int QorDbDispRepCurtainWallPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  // drawGridPieces calls its argument with stream, piece and placement, so the lambda carries the
  // height as the fourth value. The height is in the assembly's own frame: a piece from 0 to 900
  // up is missing in plan, one from 0 to 2100 shows.
  return drawGridPieces(stream,
                        [height = kCutHeight](QorStreamKymo& to, const QorGridAssemblyPiece& piece,
                                              const QorGridAssemblyPlacement& placement) {
                          drawPieceSection(to, piece, placement, height);
                        });
}

// Changing the class is enough here: the inherited drawing asks for no more than a
// QorDbGridAssembly.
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

namespace {

// Holds the address of desc and not its result, so the class is fetched when the loops below run
// and not while the table is set up.
struct QorGridDispRepRow {
  KyRxClass* (*cls)();
  const char* set;
};
const QorGridDispRepRow kGridDispReps[] = {
    {&QorDbDispRepCurtainWallPlan::desc, "Plan"},
    {&QorDbDispRepCurtainWallUnitPlan::desc, "Plan"},
    {&QorDbDispRepWindowAssemblyPlan::desc, "Plan"},
    {&QorDbDispRepCurtainWallModel::desc, "Model"},
    {&QorDbDispRepCurtainWallUnitModel::desc, "Model"},
    {&QorDbDispRepWindowAssemblyModel::desc, "Model"},
};

} // namespace

void qorRegisterGridAssemblyDispReps()
{
  for (const QorGridDispRepRow& row : kGridDispReps)
    QorDispRepMgr::registerDispRep(row.cls(), row.set);
}

// Walks the same rows as the registration, so a representation added to the table is also removed
// without a change here.
void qorUnregisterGridAssemblyDispReps()
{
  for (const QorGridDispRepRow& row : kGridDispReps)
    QorDispRepMgr::unregisterDispRep(row.cls());
}
