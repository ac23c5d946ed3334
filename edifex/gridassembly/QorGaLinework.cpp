// QorGaLinework.cpp - custom grids and their linework.
#include "QorGaLinework.h"

#include <memory>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyEdUi.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdUtils.h"
#include "QorEntityCurves.h"
#include "QorGaCommandFrame.h"
#include "QorGaComponentSet.h"
#include "QorGeCurveSampling.h"
#include "QorGeCustomGrid.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "QorUiPrEntity.h"

namespace {

// Turns a sketch of lines and arcs into the custom grid of a grid assembly, and draws such a grid
// back as separate entities. On the way in, qorGaGridFromLinework prompts,
// qorGaCollectLineworkCurves flattens the sketch into a frame set on the baseline, and
// qorGaSetUpFromLinework wraps the finished grid in a definition for an assembly. On the way out,
// the restore command finds the definition in force and maps its segments through the assembly's
// coordinate system. Grid points are 2D, and their y is the assembly's local Z.
constexpr unsigned kGaRestorePrompt = 6000;
constexpr unsigned kGaNotCustomText = 4308;
constexpr unsigned kGaSketchPrompt = 5996;
constexpr unsigned kGaBaselinePrompt = 5990;
constexpr unsigned kGaEraseSketchQuestion = 4374;
constexpr unsigned kGaNoGridText = 4194;

/// The lowest corner of what the drawing's current space holds; the origin when empty.
KyGePoint3d gaDrawingMinimum()
{
  KyDbExtents all;
  KyDbOpenGuard<KyDbBlockTableRecord> space(qorWorkingDatabase()->currentSpaceId(),
                                            KyDbOpenMode::eForRead);
  // A space that fails to open gives an iterator over an empty list, so the loop ends at once and
  // the origin is returned.
  for (KyDbIdIterator it = space ? space->newIterator() : KyDbIdIterator({}); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead); entity) {
      KyDbExtents extents;
      if (entity->getGeomExtents(extents) == Kymo::eOk)
        all.addExt(extents);
    }
  return all.isEmpty() ? KyGePoint3d::kOrigin : all.minPoint();
}

/// The baseline picked: a line, or the picked segment of a polyline; false
/// for anything else.
bool gaPickedBaseline(const QorUiPrSubentity& pick, KyGeLineSeg3d& baseline)
{
  KyDbOpenGuard<KyDbEntity> entity(pick.objectId(), KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  if (const auto* line = KyDbLine::cast(entity.get())) {
    baseline.set(line->startPoint(), line->endPoint());
    return true;
  }
  const auto* polyline = KyDbPolyline::cast(entity.get());
  if (!polyline || polyline->numVerts() < 2)
    return false;
  // Its segments numbered from 1 by their markers; without one, the one nearest the pick.
  unsigned segment = pick.markerCount() && pick.markerAt(0) > 0 ? unsigned(pick.markerAt(0)) : 0;
  // Segment i runs from vertex i - 1 to vertex i. Distances are measured to the straight chord, so
  // an arc segment is judged by its chord too.
  if (segment == 0) {
    double best = -1.0;
    for (unsigned i = 1; i < polyline->numVerts(); ++i) {
      KyGePoint3d a, b;
      polyline->getPointAt(i - 1, a);
      polyline->getPointAt(i, b);
      const double distance = KyGeLineSeg3d(a, b).distanceTo(pick.pickPointAt(0));
      if (best < 0.0 || distance < best) {
        best = distance;
        segment = i;
      }
    }
  }
  KyGePoint3d a, b;
  // This bound also checks a segment number that came from a marker. With 4 vertices, segments 1
  // to 3 pass and a marker of 4 is refused, since the vertices are numbered 0 to 3.
  if (segment >= polyline->numVerts() || polyline->getPointAt(segment - 1, a) != Kymo::eOk ||
      polyline->getPointAt(segment, b) != Kymo::eOk)
    return false;
  baseline.set(a, b);
  return true;
}

/// The grid definition in force, the style kept open in `style` when it gives it.
const QorGeGridAssemblyDef*
gaDefinitionInForce(const QorDbGridAssembly& assembly,
                    std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>>& style)
{
  if (const QorGeGridAssemblyDef* own = assembly.gridDefinition())
    return own;
  // The returned pointer belongs to the style, so the guard lives in the caller's optional;
  // closing it here would leave the caller pointing into an object no longer open.
  style.emplace(assembly.styleId(), KyDbOpenMode::eForRead);
  return *style ? (*style)->gridDefinition() : nullptr;
}

/// A point of the grid's plane (the assembly's own X and Z) in the world.
KyGePoint3d gaGridPoint(const KyGePoint2d& point, const KyGeMatrix3d& ecs)
{
  return KyGePoint3d(point.x, 0.0, point.y).transformBy(ecs);
}

// Makes one world entity, owned by the caller, for a segment. Null when the three points of an arc
// fix no circle or a closed segment has no curve; the caller then leaves that segment out.
std::unique_ptr<KyDbEntity> gaSegmentEntity(const QorGeCustomGridSegment& segment,
                                            const KyGeMatrix3d& ecs)
{
  const KyGePoint3d start = gaGridPoint(segment.startPoint(), ecs);
  const KyGePoint3d end = gaGridPoint(segment.endPoint(), ecs);
  if (!segment.isArc())
    return std::make_unique<KyDbLine>(start, end);
  KyGeCircArc3d arc;
  if (segment.isClosed()) {
    // A closed arc's ends meet: its middle and the point a quarter on fix the circle.
    double lower = 0.0, upper = 0.0;
    // For a parameter range of 0 to 8 the three points lie at 0, 2 and 4.
    segment.getParamRange(lower, upper);
    const KyGeCurve2d* curve = segment.curve();
    if (!curve ||
        arc.set(start, gaGridPoint(curve->evalPoint(lower + (upper - lower) * 0.25), ecs),
                gaGridPoint(curve->evalPoint(lower + (upper - lower) * 0.5), ecs)) != Kymo::eOk)
      return nullptr;
    // The arc fitted above stops at the halfway point; one built from its centre, normal and
    // radius alone is the whole circle.
    KyGeCircArc3d circle(arc.center(), arc.normal(), arc.radius());
    return qorCreateEntityFromCurve3d(circle);
  }
  if (arc.set(start, gaGridPoint(segment.midPoint(), ecs), end) != Kymo::eOk)
    return nullptr;
  return qorCreateEntityFromCurve3d(arc);
}

} // namespace

// Works in two passes, because the baseline can be laid on the sketch's plane only once that plane
// is known. The plane, baseline and worldToLocal are written along the way, so after an error they
// may already hold new values.
Kymo::ErrorStatus qorGaCollectLineworkCurves(const std::vector<KyDbObjectId>& ids, KyGePlane& plane,
                                             std::vector<std::unique_ptr<KyGeCurve2d>>& curves,
                                             KyGeMatrix3d& worldToLocal, bool noBaseline,
                                             KyGeLineSeg3d& baseline)
{
  // The plane first, from the geometry itself; then the curves in the baseline's frame.
  const KyDbObjectIdArray picked(ids.begin(), ids.end());
  std::vector<std::unique_ptr<KyGeCurve2d>> probe;
  KyGeMatrix3d toPlane;
  if (qorEntitiesToCurves2d(picked, probe, toPlane, true) != 0)
    return Kymo::eInvalidInput;
  const KyGeMatrix3d planeFrame = toPlane.inverse();
  const KyGePoint3d origin = KyGePoint3d(KyGePoint3d::kOrigin).transformBy(planeFrame);
  const KyGeVector3d normal = KyGeVector3d(KyGeVector3d::kZAxis).transformBy(planeFrame).normal();
  plane.set(origin, normal);
  if (noBaseline) {
    const KyGePoint3d corner = gaDrawingMinimum();
    // On a plane facing X, world X would project to a single point and be refused below as a
    // baseline without length, hence the switch to Y.
    const KyGeVector3d along =
        normal.isParallelTo(KyGeVector3d::kXAxis) ? KyGeVector3d::kYAxis : KyGeVector3d::kXAxis;
    baseline.set(corner, corner + along);
  }
  const KyGePoint3d start = baseline.startPoint().orthoProject(plane);
  const KyGePoint3d end = baseline.endPoint().orthoProject(plane);
  if (start.isEqualTo(end))
    return Kymo::eInvalidInput;
  baseline.set(start, end);
  const KyGeVector3d x = (end - start).normal();
  // This order of the cross product makes a left-handed frame: with X along world X and the normal
  // along world Z, Y is world -Y. A sketch on the +Y side then has negative y values, which
  // qorGaGridFromLinework turns over by mirroring.
  const KyGeVector3d y = x.crossProduct(normal).normal();
  KyGeMatrix3d frame;
  frame.setCoordSystem(start, x, y, normal);
  worldToLocal = frame.inverse();
  // The probe's curves lie in the plane's own frame, so the same entities are read again in the
  // baseline's frame.
  curves.clear();
  if (qorEntitiesToCurves2d(picked, curves, worldToLocal, false) != 0 || curves.size() < 2)
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

// The reference parameters are filled in before the last checks, so they describe a grid only when
// one is returned.
std::unique_ptr<QorGeCustomGrid> qorGaGridFromLinework(KyGeLineSeg3d& baseline, KyGeVector3d& up,
                                                       double& width, double& height,
                                                       bool& noBaseline, bool anchorAtBaseline)
{
  noBaseline = false;
  QorUiPrEntitySet sketch(qorEdifexText(kGaSketchPrompt).c_str());
  sketch.setRejectLockedLayers(1);
  if (sketch.acquire() != kQorPromptValue)
    return nullptr;
  const std::vector<KyDbObjectId> ids = sketch.objectIds();
  QorUiPrSubentity line(qorEdifexText(kGaBaselinePrompt).c_str());
  line.addClass(KyDbLine::desc(), 0);
  line.addClass(KyDbPolyline::desc(), 0);
  line.setRejectLockedLayers(1);
  line.setAllowNone(1);
  const int status = line.acquire();
  if (status == kQorPromptNone)
    noBaseline = true;
  else if (status != kQorPromptValue || !gaPickedBaseline(line, baseline))
    return nullptr;
  KyGePlane plane;
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  KyGeMatrix3d worldToLocal;
  const auto fail = [] {
    qorGaPrint(kGaNoGridText);
    return nullptr;
  };
  if (qorGaCollectLineworkCurves(ids, plane, curves, worldToLocal, noBaseline, baseline) !=
      Kymo::eOk)
    return fail();
  // The box of the curves, from the baseline's start when the grid is anchored there.
  const bool anchored = !noBaseline && anchorAtBaseline;
  // Starting from zero keeps the baseline's start, the local origin, inside an anchored box.
  // Curves spanning x 2 to 5 give left 0 and width 5 when anchored; otherwise the first curve
  // replaces the zeros, giving left 2 and width 3.
  double left = 0, right = 0, bottom = 0, top = 0;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const KyGeCurve2d& curve = *curves[i];
    // The point of a curve nearest to a point very far off along an axis is taken as its extreme
    // in that direction, for lines and arcs alike.
    const double l = curve.closestPointTo({-1e15, 0}).x, r = curve.closestPointTo({1e15, 0}).x;
    const double b = curve.closestPointTo({0, -1e15}).y, t = curve.closestPointTo({0, 1e15}).y;
    if (i == 0 && !anchored) {
      left = l, right = r, bottom = b, top = t;
      continue;
    }
    left = std::min(left, l), right = std::max(right, r);
    bottom = std::min(bottom, b), top = std::max(top, t);
  }
  width = right - left;
  height = top - bottom;
  const KyGeMatrix3d localToWorld = worldToLocal.inverse();
  up = KyGeVector3d(KyGeVector3d::kYAxis).transformBy(localToWorld).normal();
  const double middle = (bottom + top) * 0.5;
  KyGeVector2d shift;
  if (!anchored && middle != 0.0) {
    // The edge on the baseline's side is brought to y = 0. For y from -4 to -1 the middle is -2.5
    // and base is -1, so the shift lifts the curves to -3 to 0, and the mirroring below makes that
    // 0 to 3.
    const double base = middle > 0.0 ? bottom : top;
    shift = KyGeVector2d(-left, -base);
    const KyGeVector3d along = baseline.direction().normal();
    // The baseline makes the opposite move to the curves, so the grid stays where it was sketched.
    // This must come before up is negated, since base is measured along the frame's own Y.
    baseline.set(baseline.startPoint() + along * left + up * base,
                 baseline.endPoint() + along * left + up * base);
  }
  const bool mirrored = middle < 0.0;
  if (mirrored)
    up.negate();
  const double tolerance = KyGeContext::gTol.equalPoint();
  if (std::abs(width) <= tolerance || std::abs(height) <= tolerance)
    return fail();
  auto grid = std::make_unique<QorGeCustomGrid>();
  grid->setKeepsNodes(false);
  for (std::unique_ptr<KyGeCurve2d>& curve : curves) {
    curve->translateBy(shift);
    if (mirrored)
      curve->mirror(KyGeLine2d(KyGePoint2d::kOrigin, KyGeVector2d::kXAxis));
    // The segment takes the curve over and leaves an empty pointer in curves, so shift and mirror
    // must be done by now.
    grid->addSegment(std::make_unique<QorGeCustomGridSegment>(std::move(curve)));
  }
  grid->rebuild();
  if (grid->cellCount() == 0)
    return fail();
  int erase = 0;
  // Asked only once the grid has cells, so a sketch that makes no grid is not erased. A cancel
  // here drops the finished grid and also erases nothing.
  if (qorAskYesNo(qorEdifexText(kGaEraseSketchQuestion).c_str(), erase, 0) != kQorPromptValue)
    return nullptr;
  if (erase)
    for (KyDbObjectId id : ids)
      if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite); entity)
        entity->erase();
  return grid;
}

// The order matters: the object is switched away from its style's definition, the default infill
// and edge ids are read from its own one, and only then does the custom definition take that one's
// place.
void qorGaSetUpFromLinework(QorDbGridAssembly& assembly, std::unique_ptr<QorGeCustomGrid> grid)
{
  KyDbDatabase* database = qorWorkingDatabase();
  assembly.setObjectDefaults(database);
  assembly.setDatabaseDefaults(database);
  qorApplyDefaultLayerKey(&assembly);
  assembly.setUsesStyleDefinition(false);
  std::uint16_t infill = 0, boundaryEdge = 0, internalEdge = 0;
  if (const QorGeGridAssemblyDef* own = assembly.gridDefinition()) {
    if (const QorGeNgCellAssignment* cell = own->defaultCellAssignment())
      infill = cell->infillId();
    if (const QorGeNgEdgeAssignment* edge = own->defaultBoundaryEdgeAssignment())
      boundaryEdge = edge->edgeDefId();
    if (const QorGeNgEdgeAssignment* edge = own->defaultInternalEdgeAssignment())
      internalEdge = edge->edgeDefId();
  }
  const QorGaComponentSet* set = assembly.componentSet();
  // 0 means that no infill has been found yet, and the first one of the component set steps in.
  // The edge ids have no such fallback and may stay 0.
  if (infill < 1 && set && set->infillAt(0))
    infill = set->infillAt(0)->id();
  QorImpGridAssembly& imp = *assembly.assemblyImp();
  auto definition = std::make_unique<QorGeCustomAssemblyDef>();
  definition->setCustomGrid(std::move(grid));
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(imp.nextCellAssignmentId());
  cell->setInfillId(infill);
  definition->setDefaultCellAssignment(std::move(cell));
  auto boundary = std::make_unique<QorGeNgEdgeAssignment>();
  auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
  sides->setSides(1 | 2 | 4 | 8);
  boundary->setIndexSpecifier(std::move(sides));
  boundary->setId(imp.nextEdgeAssignmentId());
  boundary->setEdgeDefId(boundaryEdge);
  definition->setDefaultBoundaryEdgeAssignment(std::move(boundary));
  auto internal = std::make_unique<QorGeNgEdgeAssignment>();
  internal->setId(imp.nextEdgeAssignmentId());
  internal->setEdgeDefId(internalEdge);
  definition->setDefaultInternalEdgeAssignment(std::move(internal));
  assembly.setGridDefinition(std::move(definition));
}

bool qorGaUsesCustomGrid(const QorDbGridAssembly& assembly)
{
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  return QorGeCustomAssemblyDef::cast(gaDefinitionInForce(assembly, style)) != nullptr;
}

void qorGaRestoreCustomLineworkCommand()
{
  const KyDbObjectId id = qorGaSelectAssembly(kGaRestorePrompt);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  if (!assembly)
    return;
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  // The style guard stays in scope to the end of the command, because custom and grid may point
  // into the style it holds open.
  const auto* custom = QorGeCustomAssemblyDef::cast(gaDefinitionInForce(*assembly, style));
  const QorGeCustomGrid* grid = custom ? custom->customGrid() : nullptr;
  if (!grid) {
    qorGaPrint(kGaNotCustomText);
    return;
  }
  KyGeMatrix3d ecs;
  assembly->getEcs(ecs);
  KyDbDatabase* database = qorWorkingDatabase();
  // A segment that gives no entity is passed over and the rest are still drawn. The assembly is
  // only read and keeps its grid.
  for (int i = 0; i < grid->segmentCount(); ++i) {
    const QorGeCustomGridSegment* segment = grid->segmentAt(i);
    std::unique_ptr<KyDbEntity> entity = segment ? gaSegmentEntity(*segment, ecs) : nullptr;
    if (!entity)
      continue;
    entity->setDatabaseDefaults(database);
    KyDbObjectId added;
    qorAppendToCurrentSpace(std::move(entity), added);
  }
}
