// QorGripProfile.cpp - the vertex and edge grips of profiles and their factory.
#include "QorGripProfile.h"

#include <algorithm>

#include "KyDbEntity.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbGeo.h"
#include "QorGeProfile.h"
#include "QorGeProfileGrips.h"
#include "QorGripConstraints.h"
#include "QorGripGlyph.h"
#include "QorPanelsApp.h"
#include "QorWorkingPlaneUCS.h"

// Turns the points of an entity's profile into draggable grips and writes drags back as a changed
// profile. The factory's prepare stores the plane, view direction and grip points in its members,
// and appendGrips reads them to place and constrain the grips, so it depends on a prepare that
// reported ready. A move runs the other way: the offset is carried into the profile's plane,
// applied to a copy, and the copy is handed to setProfile. For that, applyGripMove and moveOnCopy
// take just the view direction from the stored state.
KYRX_DEFINE_MEMBERS(QorGripProfile, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripProfile, QorGrip, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripProfileVertex, QorGripProfile, 0, nullptr)
QOR_CLASS_INFO(QorGripProfileVertex, QorGripProfile, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripProfileEdge, QorGripProfile, 0, nullptr)
QOR_CLASS_INFO(QorGripProfileEdge, QorGripProfile, gQorPanelsModule, -1, -1);

namespace {
/// The glyph of profile grips.
constexpr int kProfileGlyphKind = 8;

void giveProfileGlyph(QorGrip& grip)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, kProfileGlyphKind);
  glyph->setColorFromSettings(0, 0);
  grip.setGlyph(std::move(glyph));
}

/// The first class of the list that is the grip class or derives from it.
const KyRxClass* profileGripFirstOfKind(const std::vector<const KyRxClass*>& classes,
                                        const KyRxClass* kind)
{
  // Null entries are skipped and list order decides: when a class derived from the wanted kind
  // stands ahead of it, the derived one is found, and its setting is the one createGrips then asks
  // about.
  const auto found = std::ranges::find_if(
      classes, [kind](const KyRxClass* cls) { return cls && cls->isDerivedFrom(kind); });
  return found == classes.end() ? nullptr : *found;
}

std::unique_ptr<QorGeProfile> profileGripCopyOfRings(const QorGeProfile& profile)
{
  // Starts from an empty profile and appends the rings; when that fails the half-filled copy is
  // dropped and null returned, which moveOnCopy reports as eInvalidInput.
  auto copy = std::make_unique<QorGeProfile>();
  if (copy->appendRingCopies(profile) != Kymo::eOk)
    return nullptr;
  return copy;
}

/// The grip indices of the factory's profile grips among the given ones.
std::vector<int> profileGripProfileIndices(const std::vector<QorGrip*>& grips)
{
  // Grips of other classes drop out silently, so a mixed selection moves just its profile grips. A
  // selection without any gives an empty list, which moveOnCopy refuses.
  std::vector<int> indices;
  indices.reserve(grips.size());
  for (QorGrip* grip : grips)
    if (const auto* profileGrip = QorGripProfile::cast(grip))
      indices.push_back(profileGrip->gripIndex());
  return indices;
}
} // namespace

// ---- grips ----

QorGripProfile::QorGripProfile(QorGripFactoryProfile* factory, const KyDbEntity* entity, int index)
    : QorGrip(factory, entity), mIndex(index)
{
}

QorGripFactoryProfile* QorGripProfile::profileFactory() const
{
  // The unchecked cast rests on the constructor, which accepts no other kind of factory.
  return static_cast<QorGripFactoryProfile*>(gripFactory());
}

Kymo::ErrorStatus QorGripProfile::profileInverseEcs(KyDbEntity* entity, KyGeMatrix3d& inverse) const
{
  QorGripFactoryProfile* factory = profileFactory();
  if (!factory)
    return Kymo::eNullObjectPointer;
  return factory->profileInverseEcs(entity, factory->viewDirection(), inverse);
}

Kymo::ErrorStatus QorGripProfile::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  // Tested before the entity, so a zero offset gives eOk even for a null entity or one of another
  // class.
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorGripFactoryProfile* factory = profileFactory();
  if (!factory || !entity || !entity->isKindOf(factory->entityClass()))
    return Kymo::eWrongObjectType;
  const QorGeProfile* current = factory->profile(entity);
  if (!current)
    return Kymo::eInvalidInput;
  KyGeMatrix3d inverse;
  if (auto es = profileInverseEcs(entity, inverse); es != Kymo::eOk)
    return es;
  // Only x and y go on to the move; the part of the drag across the plane is dropped. With the
  // profile's X along world X and its Y along world Z, an offset of (3, 5, 2) becomes (3, 2, -5)
  // and the grip point moves by (3, 2).
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(inverse);
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(current);
  // Declared outside the braces so the status outlives the direction controller. The controller
  // works on the raw pointer of the copy and must be gone before std::move gives the copy away.
  Kymo::ErrorStatus moved;
  {
    // The move may turn a ring over; it keeps the way it ran.
    QorGeProfileDirectionController keepDirections(copy.get());
    moved = qorMoveProfileGripPoints(*copy, 0, {mIndex}, KyGeVector2d(local.x, local.y));
  }
  if (moved != Kymo::eOk)
    return moved;
  return factory->setProfile(entity, std::move(copy));
}

QorGripProfileVertex::QorGripProfileVertex(QorGripFactoryProfile* factory, const KyDbEntity* entity,
                                           int index)
    : QorGripProfile(factory, entity, index)
{
  giveProfileGlyph(*this);
}

QorGripProfileEdge::QorGripProfileEdge(QorGripFactoryProfile* factory, const KyDbEntity* entity,
                                       int index)
    : QorGripProfile(factory, entity, index)
{
  giveProfileGlyph(*this);
}

// ---- factory ----

QorGripFactoryProfile::QorGripFactoryProfile(std::string name, const KyRxClass* entityClass,
                                             bool appliesToDerivedClasses)
    : QorGripFactory(std::move(name), entityClass, appliesToDerivedClasses)
{
}

Kymo::ErrorStatus QorGripFactoryProfile::profileEcs(KyDbEntity* entity, const KyGeVector3d&,
                                                    KyGeMatrix3d& ecs)
{
  if (!entity)
    return Kymo::eNullObjectPointer;
  entity->getEcs(ecs);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryProfile::profileInverseEcs(KyDbEntity* entity,
                                                           const KyGeVector3d& viewDirection,
                                                           KyGeMatrix3d& inverse)
{
  // A QorDbGeo supplies its own inverse and profileEcs is not asked. A factory that overrides
  // profileEcs for such entities must override this method too, or grips would be placed in one
  // plane and moved in another.
  if (const auto* geo = QorDbGeo::cast(entity)) {
    geo->getInverseEcs(inverse);
    return Kymo::eOk;
  }
  KyGeMatrix3d ecs;
  if (auto es = profileEcs(entity, viewDirection, ecs); es != Kymo::eOk)
    return es;
  inverse = ecs.inverse();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryProfile::offsetInProfile(KyDbEntity* entity,
                                                         const KyGeVector3d& offset,
                                                         KyGeVector2d& local)
{
  // Works with the view direction of the last prepare, so it belongs after the grips were made. On
  // failure the caller's vector stays as it was.
  KyGeMatrix3d inverse;
  if (auto es = profileInverseEcs(entity, mViewDirection, inverse); es != Kymo::eOk)
    return es;
  const KyGeVector3d moved = KyGeVector3d(offset).transformBy(inverse);
  local = KyGeVector2d(moved.x, moved.y);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryProfile::prepare(KyDbEntity* entity,
                                                 const KyGeVector3d& viewDirection, bool& ready)
{
  // Cleared first, so that the early returns below leave it false whether they report an error or
  // eOk.
  ready = false;
  if (!entity || !entity->isKindOf(entityClass()))
    return Kymo::eWrongObjectType;
  if (!acceptsEntity(entity))
    return Kymo::eOk;
  // Stored after the class and entity tests: a refused entity leaves the previous view direction
  // and plane in place.
  mViewDirection = viewDirection;
  if (auto es = profileEcs(entity, viewDirection, mEcs); es != Kymo::eOk)
    return es;
  mEcs.getCoordSystem(mOrigin, mXAxis, mYAxis, mZAxis);
  // Seen edge-on, every grip of the profile would sit on one line.
  if (mZAxis.isPerpendicularTo(viewDirection))
    return Kymo::eOk;
  const QorGeProfile* shape = profile(entity);
  if (!shape)
    return Kymo::eOk;
  // The points are replaced this late, so after an earlier stop they may still belong to another
  // entity. They match mEcs once ready is true.
  mPoints.clear();
  if (auto es = qorGetProfileGripPoints(*shape, mPoints); es != Kymo::eOk)
    return es;
  ready = true;
  return Kymo::eOk;
}

void QorGripFactoryProfile::appendGrips(KyDbEntity* entity, bool vertices,
                                        QorGripPointArray2& grips)
{
  // Even indices are vertices and odd ones segment middles. A closed triangle has points 0 to 5:
  // the vertex pass takes 0, 2 and 4, the edge pass 1, 3 and 5.
  for (std::size_t k = vertices ? 0 : 1; k < mPoints.size(); k += 2) {
    const int index = int(k);
    QorRefPtr<QorGrip> grip =
        vertices ? createVertexGrip(this, entity, index) : createEdgeGrip(this, entity, index);
    // A factory may decline a single grip by returning null. The index comes from the point and
    // not from a counter, so the grips after it keep their numbers.
    if (!grip)
      continue;
    const KyGePoint3d at = KyGePoint3d(mPoints[k].x, mPoints[k].y, 0).transformBy(mEcs);
    grip->setGripPoint(at);
    grip->setXAxis(mXAxis);
    grip->setYAxis(mYAxis);
    // The working plane starts at the grip itself, not at the profile's origin, but shares the
    // profile's axes with the constraint.
    grip->setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(at, mXAxis, mYAxis));
    grip->setConstraint(std::make_shared<QorGripConstrainToPlane>(grip.get(), mXAxis, mYAxis));
    grips.push_back(std::move(grip));
  }
}

Kymo::ErrorStatus QorGripFactoryProfile::createGrips(KyDbEntity* entity, double,
                                                     const KyGeVector3d& viewDirection,
                                                     QorGripPointArray2& grips)
{
  bool ready = false;
  if (auto es = prepare(entity, viewDirection, ready); es != Kymo::eOk || !ready)
    return es;
  std::vector<const KyRxClass*> classes;
  getGripClasses(classes);
  if (classes.empty())
    return Kymo::eInvalidInput;
  // The classes found here decide whether a kind of grip is shown; the grips themselves come from
  // createVertexGrip and createEdgeGrip. A kind missing from the list is left out without an
  // error.
  const KyRxClass* vertexClass = profileGripFirstOfKind(classes, QorGripProfileVertex::desc());
  const KyRxClass* edgeClass = profileGripFirstOfKind(classes, QorGripProfileEdge::desc());
  if (vertexClass && isGripEnabled(vertexClass))
    appendGrips(entity, true, grips);
  if (edgeClass && isGripEnabled(edgeClass))
    appendGrips(entity, false, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryProfile::getGripPoints(KyDbEntity* entity, double,
                                                       const KyGeVector3d& viewDirection,
                                                       QorGripPointArray2& grips)
{
  bool ready = false;
  if (auto es = prepare(entity, viewDirection, ready); es != Kymo::eOk || !ready)
    return es;
  // Vertices go in before edges, so list positions differ from grip indices. For a triangle and an
  // empty list, positions 0 to 5 hold the indices 0, 2, 4, 1, 3, 5.
  appendGrips(entity, true, grips);
  appendGrips(entity, false, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryProfile::moveOnCopy(KyDbEntity* entity,
                                                    const std::vector<int>& indices,
                                                    const KyGeVector3d& offset, bool keepLines)
{
  // No indices is an error here, not an empty move. A zero offset gets no shortcut either: the
  // copy still goes to setProfile.
  if (indices.empty())
    return Kymo::eInvalidInput;
  const QorGeProfile* current = profile(entity);
  if (!current)
    return Kymo::eInvalidInput;
  KyGeVector2d local;
  if (auto es = offsetInProfile(entity, offset, local); es != Kymo::eOk)
    return es;
  std::unique_ptr<QorGeProfile> copy = profileGripCopyOfRings(*current);
  if (!copy)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus moved = keepLines
                                      ? qorMoveProfileGripPointsKeepLines(*copy, 0, indices, local)
                                      : qorMoveProfileGripPoints(*copy, 0, indices, local);
  if (moved != Kymo::eOk)
    return moved;
  return setProfile(entity, std::move(copy));
}

Kymo::ErrorStatus QorGripFactoryProfile::moveGripPointsAt(KyDbEntity* entity,
                                                          const std::vector<void*>& appData,
                                                          const KyGeVector3d& offset)
{
  // One grip goes through its own constraint first.
  if (appData.size() == 1)
    return QorGripFactory::moveGripPointsAt(entity, appData, offset);
  // Reached with no grips or with several. The entries must have been stored as QorGrip pointers,
  // since a cast from void* cannot adjust the address of another type.
  std::vector<QorGrip*> grips;
  grips.reserve(appData.size());
  for (void* data : appData)
    grips.push_back(static_cast<QorGrip*>(data));
  return moveOnCopy(entity, profileGripProfileIndices(grips), offset, false);
}

Kymo::ErrorStatus QorGripFactoryProfile::moveGripPointsAtIndices(
    KyDbEntity* entity, const QorGripPointArray2& storedGrips, const std::vector<int>& indices,
    const KyGeVector3d& offset)
{
  std::vector<QorGrip*> grips;
  grips.reserve(indices.size());
  // These are positions in the stored list, not grip indices; each grip supplies its own index
  // later. One position out of range refuses the whole move before the profile is touched.
  for (int index : indices) {
    if (index < 0 || std::size_t(index) >= storedGrips.size())
      return Kymo::eInvalidInput;
    grips.push_back(storedGrips[std::size_t(index)].get());
  }
  return moveOnCopy(entity, profileGripProfileIndices(grips), offset, true);
}
