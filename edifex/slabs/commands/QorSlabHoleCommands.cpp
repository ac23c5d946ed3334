// QorSlabHoleCommands.cpp - holes cut into a slab from a closed polyline or
// where other objects' bodies pass through it, "QorSlabHole", which asks
// whether to add or remove one, and the helpers they need: a polyline's
// points and erasing the objects used up.
#include "QorSlabHelpers.h"

#include <algorithm>
#include <array>

#include "EdifexApp.h"
#include "KyDb3dSolid.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPolyline.h"
#include "KyGeMatrix3d.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorEdUtils.h"
#include "QorGeCompCurve2d.h"
#include "QorGeTolerance.h"
#include "QorSlabKeywordPrompts.h"
#include "QorUiCmd.h"
#include "QorUiPrEntity.h"

namespace {

constexpr unsigned kSlabHolePickSlab = 6357;
constexpr unsigned kSlabHoleSelectObjects = 6438;
constexpr unsigned kSlabHoleOfItself = 6341;
constexpr unsigned kSlabHoleEraseQuestion = 4164;
constexpr unsigned kSlabHoleEdgeOn = 4265;
constexpr unsigned kSlabHoleRefused = 4257;
constexpr unsigned kSlabHolePolylineRefused = 4264;
constexpr unsigned kSlabHoleBodiesRefused = 6389;
constexpr unsigned kSlabHoleKeywordPrompt = 6049;

void slabHolePrint(unsigned message)
{
  kyutPrintf("%s", qorEdifexText(message).c_str());
}

/// The first selected object, when it is a polyline, made a hole of the
/// slab along the UCS z axis; the polyline goes when asked and the hole
/// was made. False when the first object is no polyline.
bool slabHoleFromPolyline(QorDbSlabBase& slab, KyDbObjectId first, bool erase)
{
  KyDbEntity* entity = qorOpenEntityInMode(first, KyDbOpenMode::eForWrite);
  if (!entity)
    return false;
  auto* polyline = KyDbPolyline::cast(entity);
  if (!polyline) {
    entity->close();
    return false;
  }
  std::vector<KyGePoint3d> points;
  if (qorPolylineToPoints(*polyline, points)) {
    const KyGeVector3d z = qorGetUcsZAxis(slab.database());
    if (slab.topPlane().normal().isPerpendicularTo(z)) {
      slabHolePrint(kSlabHoleEdgeOn);
    } else if (slab.addHoleProjected(points, z) != Kymo::eOk) {
      slabHolePrint(kSlabHoleRefused);
      slabHolePrint(kSlabHolePolylineRefused);
    } else {
      slab.update();
      if (erase)
        polyline->erase();
    }
  }
  polyline->close();
  return true;
}

} // namespace

bool qorPolylineToPoints(const KyDbPolyline& polyline, std::vector<KyGePoint3d>& points)
{
  points.clear();
  const unsigned count = polyline.numVerts();
  bool straight = true;
  for (unsigned i = 0; i < count && straight; ++i)
    straight = polyline.segType(i) != KyDbPolyline::kArc;
  if (straight) {
    for (unsigned i = 0; i < count; ++i) {
      KyGePoint3d point;
      if (polyline.getPointAt(i, point) == Kymo::eOk)
        points.push_back(point);
    }
    return true;
  }
  QorGeCompCurve2d curve;
  if (curve.addPolyline(polyline) != Kymo::eOk)
    return false;
  QorGeSampleRequest request;
  curve.getSamplePoints(request);
  KyGeMatrix3d ecs;
  polyline.getEcs(ecs);
  for (const KyGePoint2d& p : request.points)
    points.push_back(KyGePoint3d(p.x, p.y, polyline.elevation()).transformBy(ecs));
  return true;
}

void qorSlabAddHoleCommand(int kind)
{
  QorUiPrEntitySetSingle pickSlab(qorEdifexText(kSlabHolePickSlab).c_str());
  qorSlabFilterEntityPrompt(kind, pickSlab);
  if (pickSlab.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbSlabBase> slab(pickSlab.objectId(), KyDbOpenMode::eForRead);
  if (!slab)
    return;
  const QorSlabHighlight highlight(*slab);
  QorUiPrEntitySet pickObjects(qorEdifexText(kSlabHoleSelectObjects).c_str());
  pickObjects.addClass(KyDb3dSolid::desc(), 0);
  pickObjects.addClass(QorDbEntity::desc(), 0);
  pickObjects.addClass(KyDbPolyline::desc(), 0);
  if (pickObjects.acquire() != kQorPromptValue || pickObjects.objectIds().empty())
    return;
  const KyDbObjectIdArray& objects = pickObjects.objectIds();
  if (std::find(objects.begin(), objects.end(), slab->objectId()) != objects.end()) {
    slabHolePrint(kSlabHoleOfItself);
    return;
  }
  int erase = 0;
  if (qorAskYesNo(qorEdifexText(kSlabHoleEraseQuestion).c_str(), erase, 0) != kQorPromptValue)
    return;
  if (slab->upgradeOpen() != Kymo::eOk)
    return;
  const QorGeTolGuard tolerance = qorPushDatabaseTolerance(slab->database());
  if (slabHoleFromPolyline(*slab, objects.front(), erase == 1))
    return;
  int mode = 1;
  if (qorSlabAskInsideOutside(&mode) != kQorPromptValue)
    return;
  std::vector<QorSlabOutline> parts;
  if (slab->cutByBodies(objects, mode == 0, &parts) != Kymo::eOk) {
    slabHolePrint(kSlabHoleRefused);
    slabHolePrint(kSlabHoleBodiesRefused);
    return;
  }
  slab->update();
  // A body across the slab leaves it in pieces: each goes on as a slab.
  qorSlabSeparateParts(*slab, parts);
  if (erase == 1)
    qorEraseObjects(objects);
}

void qorSlabHoleCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  static constexpr std::array<QorSlabKeyword, 2> keywords{
      {{5185, "Add", 4598}, {5684, "Remove", 5083}}};
  int position = -1;
  if (qorSlabAskKeyword(kSlabHoleKeywordPrompt, keywords, 0, position) != kQorPromptValue)
    return;
  if (position == 0)
    qorSlabAddHoleCommand(kind);
  else if (position == 1)
    qorSlabRemoveHoleCommand(kind);
}
