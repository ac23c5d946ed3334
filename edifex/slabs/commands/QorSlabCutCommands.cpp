// QorSlabCutCommands.cpp - "QorSlabCut", "QorSlabXCut" and the Boolean
// commands: a slab split along an outline or cut by bodies, a new slab
// mitred across others, and objects that add to or cut a slab's body.
#include "QorSlabReshapeCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "EdifexApp.h"
#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbPolyline.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorEdUtils.h"
#include "QorGeTolerance.h"
#include "QorPolylineVertices.h"
#include "QorSlabHelpers.h"
#include "QorSlabKeywordPrompts.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

enum : unsigned {
  kPickSlab = 6357,
  kPickRoofSlab = 6352,
  kSelectSlabs = 6358,
  kSelectRoofSlabs = 6353,
  kSelectCutters = 6434,
  kCutItself = 6342,
  kEraseOutline = 4166,
  kSlabEdgeOn = 4266,
  kBodiesRefused = 6388,
  kNothingPassesThrough = 6389,
  kSlabsSelected = 6432,
  kPickCrossOutline = 6348,
  kSelectInterferences = 6345,
  kAttached = 6381,
  kNotAttached = 6382,
  kAttachedAlready = 6383,
  kInterferesItself = 6384,
  kCannotChange = 4258,
};

/// Picks one slab of the kind, open for read: an empty guard when cancelled.
KyDbOpenGuard<QorDbSlabBase> cutPickSlab(int kind)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kind == 0 ? kPickSlab : kPickRoofSlab).c_str());
  qorSlabFilterEntityPrompt(kind, pick);
  const bool picked = pick.acquire() == kQorPromptValue;
  return KyDbOpenGuard<QorDbSlabBase>(picked ? pick.objectId() : KyDbObjectId(),
                                      KyDbOpenMode::eForRead);
}

/// The points of a polyline or 3d polyline, closed when the curve is; false
/// for another object.
bool cutOutlineOf(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  if (const auto* polyline = KyDbPolyline::cast(&entity))
    qorPolylineToPoints(*polyline, points);
  else if (const auto* poly3d = KyDb3dPolyline::cast(&entity))
    qorGet3dPolylineVertices(*poly3d, points);
  else
    return false;
  const auto* curve = KyDbCurve::cast(&entity);
  if (curve->isClosed() && !points.empty() && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  return true;
}

/// The slab split along the outline: a copy keeps one side and enters the
/// drawing, then the slab keeps the other. The outline object goes when
/// asked and the slab took its side.
void cutAlongOutline(QorDbSlabBase& slab, KyDbEntity& outlineObject,
                     const std::vector<KyGePoint3d>& outline, bool erase)
{
  std::unique_ptr<QorDbSlabBase> copy(QorDbSlabBase::cast(slab.clone()));
  if (!copy)
    return;
  const KyGeVector3d z = qorGetUcsZAxis(slab.database());
  if (copy->topPlane().normal().isPerpendicularTo(z)) {
    qorSlabSay(kSlabEdgeOn);
    return;
  }
  std::vector<QorSlabOutline> copyParts, slabParts;
  if (copy->cutAlong(outline, z, &copyParts) != Kymo::eOk)
    return;
  copy->update();
  qorSlabSeparateParts(*copy, copyParts);
  KyDbObjectId copyId;
  if (qorAppendToCurrentSpace(std::move(copy), copyId) != Kymo::eOk)
    return;
  std::vector<KyGePoint3d> reversed(outline.rbegin(), outline.rend());
  if (slab.cutAlong(reversed, z, &slabParts) != Kymo::eOk)
    return;
  slab.update();
  qorSlabSeparateParts(slab, slabParts);
  if (erase && outlineObject.upgradeOpen() == Kymo::eOk)
    outlineObject.erase();
}

/// Each selected id attached to the slab as the kind of interference, the
/// counts said; or detached until the slab refuses one.
void booleanApply(QorDbSlabBase& slab, const KyDbObjectIdArray& ids, int operation)
{
  int attached = 0, already = 0, failed = 0;
  for (KyDbObjectId id : ids) {
    if (id == slab.objectId()) {
      qorSlabSay(kInterferesItself);
      ++failed;
    } else if (operation == 2) {
      if (slab.removeInterference(id) != Kymo::eOk)
        break;
    } else {
      const Kymo::ErrorStatus es = slab.addInterference(id, operation);
      ++(es == Kymo::eOk ? attached : es == Kymo::eAlreadyListed ? already : failed);
    }
  }
  slab.update();
  if (operation == 2)
    return;
  kyutPrintf(qorEdifexText(kAttached).c_str(), attached);
  if (already > 0)
    kyutPrintf(qorEdifexText(kAttachedAlready).c_str(), already);
  if (failed > 0)
    kyutPrintf(qorEdifexText(kNotAttached).c_str(), failed);
}

/// The slab's slope, its direction and its pivot such that the points,
/// which lie in one plane, lie on its top face; false for a plane that
/// stands upright or points that make none.
bool crossCutTakePlane(QorDbSlabBase& slab, const std::vector<KyGePoint3d>& points)
{
  // Newell's normal holds for any simple polygon, convex or not.
  KyGeVector3d normal;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint3d& p = points[i];
    const KyGePoint3d& q = points[(i + 1) % points.size()];
    normal += KyGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x),
                           (p.x - q.x) * (p.y + q.y));
  }
  if (normal.isZeroLength() || normal.isPerpendicularTo(KyGeVector3d::kZAxis))
    return false;
  normal = normal.normal();
  if (normal.z < 0.0)
    normal = -normal;
  const KyGeVector3d rising(-normal.x, -normal.y, 0.0);
  if (!rising.isZeroLength() && slab.setXDirection(rising.normal()) != Kymo::eOk)
    return false;
  return slab.setSlope(std::acos(std::min(1.0, normal.z))) == Kymo::eOk &&
         slab.setPivot(points.front()) == Kymo::eOk;
}

/// The new slab of the cross-cut on the 3d polyline's points, its top face
/// in their plane, of the first slab's kind, style and thickness; null when
/// the outline is refused.
std::unique_ptr<QorDbSlabBase> crossCutSlab(const QorDbSlabBase& first,
                                            const std::vector<KyGePoint3d>& points)
{
  std::unique_ptr<QorDbSlabBase> made;
  if (qorCreateSlabObject(QorDbRoofSlab::cast(&first) ? 1 : 0, made) != Kymo::eOk || !made)
    return nullptr;
  made->setStyleId(first.styleId());
  made->setThickness(first.thickness());
  std::vector<KyGePoint3d> ring = points;
  if (ring.size() > 1 && ring.back().isEqualTo(ring.front()))
    ring.pop_back();
  if (ring.size() < 3 || !crossCutTakePlane(*made, ring) ||
      made->setOutlineProjected({ring}, qorGetUcsZAxis(first.database())) != Kymo::eOk)
    return nullptr;
  made->update();
  return made;
}

} // namespace

void qorSlabCutCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbOpenGuard<QorDbSlabBase> slab = cutPickSlab(kind);
  if (!slab)
    return;
  QorSlabHighlight lit(*slab);
  QorUiPrEntitySet pick(qorEdifexText(kSelectCutters).c_str());
  for (const KyRxClass* cls : {KyDb3dSolid::desc(), KyDbBody::desc(), QorDbEntity::desc(),
                               KyDbPolyline::desc(), KyDb3dPolyline::desc()})
    pick.addClass(cls, 0);
  const int picked = pick.acquire();
  lit.release();
  const KyDbObjectIdArray& ids = pick.objectIds();
  if (picked != kQorPromptValue || ids.empty())
    return;
  if (std::find(ids.begin(), ids.end(), slab->objectId()) != ids.end()) {
    qorSlabSay(kCutItself);
    return;
  }
  KyDbOpenGuard<KyDbEntity> first(ids.front(), KyDbOpenMode::eForRead);
  if (!first)
    return;
  std::vector<KyGePoint3d> outline;
  if (cutOutlineOf(*first, outline)) {
    int erase = 0;
    if (qorAskYesNo(qorEdifexText(kEraseOutline).c_str(), erase, 0) != kQorPromptValue)
      return;
    const QorGeTolGuard tolerance = qorPushDatabaseTolerance(slab->database());
    if (slab->upgradeOpen() == Kymo::eOk)
      cutAlongOutline(*slab, *first, outline, erase == 1);
    return;
  }
  first.close();
  const QorGeTolGuard tolerance = qorPushDatabaseTolerance(slab->database());
  if (slab->upgradeOpen() != Kymo::eOk)
    return;
  std::vector<QorSlabOutline> parts;
  if (slab->cutByBodies(ids, false, &parts) != Kymo::eOk) {
    qorSlabSay(kBodiesRefused);
    qorSlabSay(kNothingPassesThrough);
    return;
  }
  slab->update();
  qorSlabSeparateParts(*slab, parts);
}

void qorSlabXCutCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet pickSlabs(qorEdifexText(kind == 0 ? kSelectSlabs : kSelectRoofSlabs).c_str());
  qorSlabFilterEntityPrompt(kind, pickSlabs);
  if (pickSlabs.acquire() != kQorPromptValue || pickSlabs.objectIds().empty())
    return;
  const KyDbObjectIdArray slabs = pickSlabs.objectIds();
  kyutPrintf(qorEdifexText(kSlabsSelected).c_str(), int(slabs.size()));
  QorUiPrEntity pickOutline(qorEdifexText(kPickCrossOutline).c_str(), nullptr);
  pickOutline.addClass(KyDb3dPolyline::desc(), 0);
  if (pickOutline.acquire() != kQorPromptValue)
    return;
  std::vector<KyGePoint3d> points;
  {
    KyDbOpenGuard<KyDb3dPolyline> outline(pickOutline.objectId(), KyDbOpenMode::eForRead);
    if (!outline)
      return;
    qorGet3dPolylineVertices(*outline, points);
  }
  std::unique_ptr<QorDbSlabBase> made;
  {
    KyDbOpenGuard<QorDbSlabBase> first(slabs.front(), KyDbOpenMode::eForRead);
    if (!first || !(made = crossCutSlab(*first, points)))
      return;
  }
  for (KyDbObjectId id : slabs) {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
    if (!slab || qorMiterSlabs(*made, *slab) != Kymo::eOk)
      return;
    slab->update();
  }
  made->update();
  KyDbObjectId madeId;
  qorAppendToCurrentSpace(std::move(made), madeId);
}

void qorSlabBooleanCommand(int kind, int operation)
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbOpenGuard<QorDbSlabBase> slab = cutPickSlab(kind);
  if (!slab)
    return;
  QorSlabHighlight lit(*slab);
  QorUiPrEntitySet pick(qorEdifexText(kSelectInterferences).c_str());
  pick.addClass(KyDbEntity::desc(), 0);
  pick.addClass(KyDb3dSolid::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectIds().empty())
    return;
  if (operation == 3) {
    operation = 0;
    if (qorSlabAskBooleanOperation(&operation) != kQorPromptValue)
      return;
  }
  lit.release();
  if (slab->upgradeOpen() != Kymo::eOk) {
    qorSlabSay(kCannotChange);
    return;
  }
  booleanApply(*slab, pick.objectIds(), operation);
}
