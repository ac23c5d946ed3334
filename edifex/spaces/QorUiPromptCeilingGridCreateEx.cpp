// QorUiPromptCeilingGridCreateEx.cpp - the ceiling grid's texts, its
// boundary (a space or closed polyline), fitting the grid to it, and the
// boundary's height as the placement elevation.
#include "QorUiPromptCeilingGridCreateEx.h"

#include <memory>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "QorCoordSystems.h"
#include "QorDbSpace.h"
#include "QorGeExtents.h"
#include "QorGeRing.h"
#include "QorPanelsApp.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"

namespace {

// Message and prompt numbers looked up in the panels library, except kCeilingNoBoundaryToFit,
// whose message goes out under the main plug-in's name.
constexpr unsigned kNoCeilingText = QorLayoutGridPromptTexts::kNone;
constexpr unsigned kCeilingSetLocalName = 23556;
constexpr unsigned kCeilingSetPromptText = 23555;
constexpr unsigned kCeilingPickBoundary = 23641;
constexpr unsigned kCeilingBoundaryNotClosed = 23639;
constexpr unsigned kCeilingNoBoundaryToFit = 3899;

// The order of the pairs must follow the keyword indices of the base prompt, whose constructor
// takes entry k for keyword k. A pair of kNoCeilingText makes it fall back to its built-in keyword
// name. SEt is the exception: its texts come as constructor arguments.
const QorLayoutGridPromptTexts kCeilingGridTexts = {
    // WIdth, Depth, Radius, Angle, Inside, XSpacing, XCount, YSpacing, YCount,
    // Bay, XDivide, YDivide, SIze, Grid, SEt, SNap, Match, Undo.
    {{{5633, 5036},
      {5619, 5022},
      {kNoCeilingText, kNoCeilingText},
      {kNoCeilingText, kNoCeilingText},
      {kNoCeilingText, kNoCeilingText},
      {5634, 5037},
      {5635, 5038},
      {5636, 5039},
      {5637, 5040},
      {kNoCeilingText, kNoCeilingText},
      {5620, 5023},
      {5621, 5024},
      {5630, 5033},
      {5622, 5025},
      {kNoCeilingText, kNoCeilingText},
      {5631, 5034},
      {5623, 5026},
      {5632, 5035}}},
    // The radial states and values have texts of their own.
    {6014, kNoCeilingText, 6016, 9650, 9651, 6015},
    {3970, 9652, 3965, 9653, 9654, 3963, 3964, 9655, 3961, 3962},
    3878,
    6018,
    9656,
    {{{5626, 5029},
      {5625, 5028},
      {5627, 5030},
      {5628, 5031},
      {kNoCeilingText, kNoCeilingText},
      {kNoCeilingText, kNoCeilingText},
      {kNoCeilingText, kNoCeilingText},
      {5624, 5027}}},
    6048,
    3501,
    4391,
    9657,
};

} // namespace

QorUiPromptCeilingGridCreateEx::QorUiPromptCeilingGridCreateEx()
    : QorUiPromptLayoutGrid2dCreateExTempl(1, kCeilingGridTexts,
                                           qorPanelsText(kCeilingSetLocalName).c_str(),
                                           qorPanelsText(kCeilingSetPromptText).c_str())
{
}

// Returns true only once the working grid has taken the boundary. A cancelled pick, an open
// polyline or a refused boundary leaves the earlier boundary height in force, because
// mBoundaryElevation is written last.
bool QorUiPromptCeilingGridCreateEx::selectBoundary()
{
  QorUiPrEntity pick(qorPanelsText(kCeilingPickBoundary).c_str(), nullptr);
  pick.addClass(KyDbPolyline::desc(), 0);
  pick.addClass(QorDbSpace::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return false;
  double height = 0.0;
  if (KyDbOpenGuard<KyDbEntity> entity(pick.objectId(), KyDbOpenMode::eForRead); entity) {
    if (const auto* space = QorDbSpace::cast(entity.get())) {
      // The grid hangs at the top of the space: with its base at UCS z 100 and a height of 2700
      // the result is 2800. A polyline gives the UCS z of its first vertex.
      height = qorWorldToUcsPoint(space->location()).z + space->height();
    } else if (const auto* polyline = KyDbPolyline::cast(entity.get())) {
      // An open outline bounds nothing: the grid keeps its boundary and height.
      KyGePoint3d first;
      if (!polyline->isClosed() || polyline->getPointAt(0, first) != Kymo::eOk) {
        qorPrintMessage(qorPanelsAppName(), kCeilingBoundaryNotClosed);
        return false;
      }
      height = qorWorldToUcsPoint(first).z;
    }
  }
  QorDbCeilingGrid* grid = preview();
  if (!grid || grid->setBoundary(pick.objectId()) != Kymo::eOk)
    return false;
  mBoundaryElevation = height;
  return true;
}

// A return of 1 ends the current phase as if a point had been given; 0 makes the keyword handler
// ask again. The test for gridUV matters because centreGrid uses the grid and its geometry
// unchecked.
int QorUiPromptCeilingGridCreateEx::fitToBoundary()
{
  QorDbCeilingGrid* grid = preview();
  if (!grid || !gridUV())
    return 0;
  const KyDbObjectId boundary = grid->boundaryId();
  if (KyDbOpenGuard<QorDbSpace> space(boundary, KyDbOpenMode::eForRead); space) {
    const QorGeRing* ring = space->outerRing();
    if (!ring)
      return 0;
    // The middle of the outline's extents, wherever the outline lies in the
    // space's own coordinates.
    const QorGeExtents2d box = ring->extents();
    KyGeMatrix3d ecs;
    space->getEcs(ecs);
    // Extents from 1000 to 5000 in x give 3000, which the space's own matrix then carries into the
    // drawing.
    KyGePoint3d centre((box.minPoint().x + box.maxPoint().x) / 2,
                       (box.minPoint().y + box.maxPoint().y) / 2, 0.0);
    centreGrid(centre.transformBy(ecs), space->rotation(), space->normal());
    return 1;
  }
  KyDbOpenGuard<KyDbPolyline> polyline(boundary, KyDbOpenMode::eForRead);
  KyGePoint3d first, second;
  if (!polyline || polyline->getPointAt(0, first) != Kymo::eOk ||
      polyline->getPointAt(1, second) != Kymo::eOk || first.isEqualTo(second)) {
    qorPrintMessage(qorEdifexAppName(), kCeilingNoBoundaryToFit);
    return 0;
  }
  // The box is the polyline's, laid along its first segment.
  KyDbDatabase* db = database();
  const KyGeVector3d normal = polyline->normal();
  const double angle = qorGetUcsXAxis(db).angleTo(second - first, qorGetUcsZAxis(db));
  KyDbEntity* copy = nullptr;
  // A copy is turned back by the angle about the first vertex, so that the extents are taken with
  // the first segment level; the drawing's polyline stays as it is. In the world UCS a rectangle
  // of 6000 by 4000 lying at 30 degrees then measures 6000 by 4000.
  if (polyline->getTransformedCopy(KyGeMatrix3d::rotation(-angle, normal, first), copy) !=
          Kymo::eOk ||
      !copy)
    return 0;
  const std::unique_ptr<KyDbEntity> turned(copy);
  KyDbExtents extents;
  if (turned->getGeomExtents(extents) != Kymo::eOk)
    return 0;
  const KyGePoint3d& low = extents.minPoint();
  const KyGePoint3d& high = extents.maxPoint();
  KyGePoint3d centre(low.x + 0.5 * (high.x - low.x), low.y + 0.5 * (high.y - low.y), low.z);
  // The same turn forwards about the same point takes the middle back to where the outline lies.
  centre.transformBy(KyGeMatrix3d::rotation(angle, normal, first));
  centreGrid(centre, angle, normal);
  return 1;
}

void QorUiPromptCeilingGridCreateEx::centreGrid(const KyGePoint3d& centre, double angle,
                                                const KyGeVector3d& normal)
{
  QorDbCeilingGrid* grid = preview();
  const QorGeGridUV* uv = gridUV();
  KyGeVector3d x = grid->xAxis(), y = grid->yAxis();
  // From the grid's corner to its middle, along its present axes: last lines at 6000 and 4000 give
  // 3000 and 2000.
  const KyGeVector3d half = x.normalize() * (0.5 * uv->lines(QorGeGridUV::kU).back()) +
                            y.normalize() * (0.5 * uv->lines(QorGeGridUV::kV).back());
  KyGePoint3d location = grid->location() + (centre - (grid->location() + half));
  // The elevation has to be settled before placed(), which lifts the point to it.
  elevationAtPoint(location);
  location = placed(location);
  grid->setLocation(location);
  // To the boundary's angle however the grid was turned before.
  const double turn = angle - (grid->rotation() + ucsRotation());
  // half follows the axes the grid had on entry, so the move comes first and the turn goes about
  // the middle just reached. A grid at 20 degrees wanted at 30 turns by 10.
  grid->transformBy(KyGeMatrix3d::rotation(turn, normal, location + half));
  setRotationValue(angle);
  showPreviewValues();
}

// With a boundary set, the height of the point is ignored, and dragged and fitted grids alike hang
// at the boundary's height.
void QorUiPromptCeilingGridCreateEx::elevationAtPoint(const KyGePoint3d& point)
{
  const QorDbCeilingGrid* grid = preview();
  if (grid && !grid->boundaryId().isNull())
    setElevation(mBoundaryElevation);
  else if (grid)
    QorUiPromptLayoutGrid2dCreateExTempl::elevationAtPoint(point);
}

void QorUiPromptCeilingGridCreateEx::onPropertyChanged(DISPID id)
{
  QorUiPromptLayoutGrid2dCreateExTempl::onPropertyChanged(id);
  QorDbCeilingGrid* grid = preview();
  if (id != kQorCeilingGridElevation || !grid)
    return;
  KyGePoint3d location = grid->location();
  location.z = settings()->realProperty(id);
  if (grid->setLocation(location) == Kymo::eOk)
    addPendingChange(id);
}

HRESULT QorUiPromptCeilingGridCreateEx::applyPendingChanges()
{
  // The base runs first; an elevation change that is the sole pending one is left in the set by
  // it, and is taken here.
  const HRESULT hr = QorUiPromptLayoutGrid2dCreateExTempl::applyPendingChanges();
  if (takePendingChange(kQorCeilingGridElevation))
    if (const QorDbCeilingGrid* grid = preview())
      mBoundaryElevation = grid->location().z;
  return hr;
}
