// QorSlabHelpers.cpp - the class filters, the projection onto a slab and
// the remove-hole command.
#include "QorSlabHelpers.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "EdifexApp.h"
#include "KyDbHighlight.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "QorUiPrEntity.h"

namespace {

// Takes the slab commands from a pick to a slab, an edge or a hole, and gives new elements their
// defaults. A picked point goes from UCS to world coordinates, then along the view onto the top
// plane, and only then is it compared with the outline in x and y, within the pick aperture.
// Removing a hole adds a step that moves the point off the boundary into the hole. Defaults build
// on each other: database and object first, then layer and style, and the style's own values last.
constexpr unsigned kSlabRemoveHolePick = 6415;

/// A point just inside the hole whose boundary the point was picked on
/// (within the tolerance), since a pick lands on the slab, not in the
/// hole; the point itself when it lies on no hole's edge.
KyGePoint2d slabPointInsideHoleAt(const QorSlabOutline& outline, const KyGePoint2d& at,
                                  double tolerance)
{
  // Ring 0 is the outer boundary, so a pick near it alone leaves the point unchanged.
  for (int r = 1; r < outline.ringCount(); ++r) {
    const QorSlabRing& ring = *outline.ringAt(r);
    // The hole lies left of a counter-clockwise ring, right of a clockwise one.
    const double side = ring.area() > 0.0 ? 1.0 : -1.0;
    const std::vector<KyGePoint2d> points = ring.sampledPoints(0.0, 64);
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The modulo joins the last point back to the first, so the closing segment is tested too.
      const KyGePoint2d a = points[i], b = points[(i + 1) % points.size()];
      const KyGeVector2d along = b - a;
      const double length = along.length();
      // Also keeps the division by length below away from zero.
      if (length <= tolerance)
        continue;
      const KyGeVector2d unit = along / length;
      // t is the distance along the segment from a, and off the signed distance from its line,
      // positive on the left.
      const double t = (at - a).dotProduct(unit);
      const double off = (at - a).dotProduct(unit.perpVector());
      if (t < -tolerance || t > length + tolerance || std::abs(off) > tolerance)
        continue;
      // Far enough in to be no point of the edge within the drawing's
      // tolerance, near enough to stay in a narrow hole.
      const double step =
          std::min(0.25 * length, std::max(tolerance, 100.0 * KyGeContext::gTol.equalPoint()));
      const KyGePoint2d foot = a + std::clamp(t, 0.0, length) * unit;
      // At a corner the perpendicular may run along the neighbouring edge instead of into the
      // hole, so the step starts from the segment's middle.
      const KyGePoint2d from = (a.isEqualTo(foot) || b.isEqualTo(foot)) ? a + 0.5 * along : foot;
      // For a segment from (0,0) to (8,0) of a counter-clockwise ring and a tolerance of 0.5, a
      // pick at (3,0.2) has t = 3 and off = 0.2. Its foot is (3,0), the step is min(2, 0.5) = 0.5
      // when the point tolerance is tiny, and the result is (3,0.5). A clockwise ring gives
      // (3,-0.5).
      return from + side * step * unit.perpVector();
    }
  }
  return at;
}

} // namespace

const KyRxClass* qorSlabClassOfKind(int kind)
{
  return kind == 0 ? QorDbSlab::desc() : QorDbRoofSlab::desc();
}

void qorSlabFilterPickPrompt(int kind, QorUiPrEntity& prompt)
{
  prompt.addClass(qorSlabClassOfKind(kind), 0);
}

void qorSlabFilterEntityPrompt(int kind, QorUiPrEntitySet& prompt)
{
  prompt.addClass(qorSlabClassOfKind(kind), 0);
}

void qorSlabSay(unsigned message)
{
  // The text goes through "%s" so that a percent sign in it is printed and not read as a format.
  kyutPrintf("%s", qorEdifexText(message).c_str());
}

// Only the address is kept, so the entity must outlive this object or be released first. Declared
// after the guard that opened the entity, it is destroyed before that guard.
QorSlabHighlight::QorSlabHighlight(const KyDbEntity& entity) : mEntity(&entity)
{
  kydbHighlight(entity);
}

void QorSlabHighlight::release()
{
  // The exchange clears the pointer, which makes a second call, such as the destructor's after an
  // early release, do nothing.
  if (mEntity)
    kydbUnhighlight(*std::exchange(mEntity, nullptr));
}

KyGePoint3d qorProjectPointOntoSlab(const QorDbSlabBase& slab, const KyGePoint3d& point)
{
  const KyGePlane plane = slab.topPlane();
  const KyGeVector3d view = qorGetCurrentViewDirection();
  // Such a view line meets the plane nowhere or lies in it, so there is no single point to move
  // to.
  if (view.isPerpendicularTo(plane.normal()))
    return point;
  KyGePoint3d projected;
  return KyGeLine3d(point, view).intersectWith(plane, projected) ? projected : point;
}

bool qorSlabCanRemoveVertex(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
  if (!slab)
    return false;
  const QorSlabOutline& outline = slab->outline();
  // One ring with a vertex to spare is enough: a triangular slab with a four-sided hole answers
  // true.
  for (int r = 0; r < outline.ringCount(); ++r)
    if (outline.ringAt(r)->count() > QorSlabOutline::kMinVertices)
      return true;
  return false;
}

namespace {

/// The drawing's standard style of the dictionary, made when missing; null
/// when the drawing can't hold one.
template <class Dictionary> KyDbObjectId slabStandardStyle(KyDbDatabase* db)
{
  Dictionary dictionary(db);
  return db && dictionary.isValid() ? dictionary.getStandardRecordId() : KyDbObjectId();
}

} // namespace

Kymo::ErrorStatus qorCreateSlabObject(int kind, std::unique_ptr<QorDbSlabBase>& object)
{
  // Running out of memory becomes a status and leaves the caller's object as it was. When the
  // defaults fail instead, the new element has already been handed over, so the status must be
  // checked before using it.
  try {
    object = kind == 0 ? std::unique_ptr<QorDbSlabBase>(std::make_unique<QorDbSlab>())
                       : std::make_unique<QorDbRoofSlab>();
  } catch (const std::bad_alloc&) {
    return Kymo::eOutOfMemory;
  }
  return qorApplySlabDefaults(*object);
}

Kymo::ErrorStatus qorApplySlabDefaults(QorDbSlabBase& slab)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  slab.setDatabaseDefaults(db);
  slab.setObjectDefaults(db);
  qorApplyDefaultLayerKey(&slab);
  // A style already set is kept; only an element without one gets the standard style.
  if (slab.styleId().isNull()) {
    // No kind is passed in, so the element's own class decides which dictionary is asked.
    const KyDbObjectId standard = QorDbRoofSlab::cast(&slab)
                                      ? slabStandardStyle<QorDictRoofSlabStyle>(db)
                                      : slabStandardStyle<QorDictSlabStyle>(db);
    // A refused style ends here, before any style defaults are applied.
    if (!standard.isNull())
      if (const Kymo::ErrorStatus es = slab.setStyleId(standard); es != Kymo::eOk)
        return es;
  }
  // A drawing that can give no style leaves the element without one.
  return slab.styleId().isNull() ? Kymo::eOk : slab.applyStyleDefaults();
}

int qorSlabPickEdge(int kind, const char* message, KyDbObjectId& id, int& ring, int& edge,
                    KyGePoint3d& point, bool allowNone)
{
  QorUiPrEntity pick(message, nullptr);
  qorSlabFilterPickPrompt(kind, pick);
  if (allowNone)
    pick.setAllowNone(1);
  const int status = pick.acquire();
  if (status != kQorPromptValue)
    return status;
  // Set before the slab is opened, so a slab that fails to open still returns the pick's status
  // with its id, and ring and edge untouched.
  id = pick.objectId();
  point = qorUcsToWorldPoint(pick.pickPoint());
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
  if (!slab)
    return status;
  const KyGePoint3d on = qorProjectPointOntoSlab(*slab, point);
  // Without a database there is no aperture to ask for, and the search distance falls to 0.
  const double within = slab->database() ? kyedPickAperture(*slab->database()) : 0.0;
  // The search writes to locals so that a miss can't disturb the caller's presets; a caller that
  // passes -1 can tell a miss by it. The point, too, is replaced by its projection only on a hit.
  int foundRing = -1, foundEdge = -1;
  if (slab->outline().edgeAtPoint({on.x, on.y}, within, foundRing, foundEdge)) {
    ring = foundRing;
    edge = foundEdge;
    point = on;
  }
  return status;
}

namespace {

/// The dictionary's (name, id) pairs, made when missing; eNotApplicable when it can't be.
template <class Dict> Kymo::ErrorStatus slabStylesListed(Dict dict, QorStrObjIdList& list)
{
  return dict.isValid(false) ? dict.getNameIdList(list) : Kymo::eNotApplicable;
}

} // namespace

Kymo::ErrorStatus qorListSlabStylesOfKind(int kind, QorStrObjIdList& list)
{
  // The lists come from the working drawing, since no slab is passed in.
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  return kind == 0 ? slabStylesListed(QorDictSlabStyle(db), list)
                   : slabStylesListed(QorDictRoofSlabStyle(db), list);
}

Kymo::ErrorStatus qorListSlabEdgeStylesOfKind(int kind, QorStrObjIdList& list)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  return kind == 0 ? slabStylesListed(QorDictSlabEdgeStyle(db), list)
                   : slabStylesListed(QorDictRoofSlabEdgeStyle(db), list);
}

void qorSlabSeparateParts(const QorDbSlabBase& slab, const std::vector<QorSlabOutline>& parts)
{
  for (const QorSlabOutline& part : parts) {
    std::unique_ptr<QorDbSlabBase> copy(QorDbSlabBase::cast(slab.clone()));
    // A copy that refuses the outline is freed by its unique_ptr, and the remaining parts still
    // get their turn.
    if (!copy || copy->setOutline(part) != Kymo::eOk)
      continue;
    copy->update();
    KyDbObjectId id;
    // The copy's ownership moves into the call; the id is only there to receive the result and
    // isn't used afterwards.
    qorAppendToCurrentSpace(std::move(copy), id);
  }
}

void qorSlabRemoveHoleCommand(int kind)
{
  QorUiPrEntity pick(qorEdifexText(kSlabRemoveHolePick).c_str(), nullptr);
  qorSlabFilterPickPrompt(kind, pick);
  if (pick.acquire() != kQorPromptValue)
    return;
  // Opened for write only once the pick has succeeded, so a cancelled prompt never touches a slab.
  KyDbOpenGuard<QorDbSlabBase> slab(pick.objectId(), KyDbOpenMode::eForWrite);
  if (!slab)
    return;
  const KyGePoint3d at = qorProjectPointOntoSlab(*slab, qorUcsToWorldPoint(pick.pickPoint()));
  const double tolerance = slab->database() ? kyedPickAperture(*slab->database()) : 0.0;
  const KyGePoint2d inside = slabPointInsideHoleAt(slab->outline(), {at.x, at.y}, tolerance);
  // The shift into the hole is made in x and y only, so the projected point's z is put back here.
  // The slab is updated only when a hole was really removed.
  if (slab->removeHoleAt({inside.x, inside.y, at.z}) == Kymo::eOk)
    slab->update();
}
