// QorStreamExplode.cpp - drawing into new host entities.
#include "QorStreamExplode.h"

#include <algorithm>

#include "KyDb2dPolyline.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbFace.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbRay.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCloneHelpers.h"
#include "QorCoreApp.h"
#include "QorCorePreferences.h"
#include "QorGeCurveSampling.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"

// Turns drawing calls into new database entities and then places them in a block, the current
// space or an output list. During drawing, primitives become entities in mNew, while entities that
// already live in a drawing are recorded as an id with a transform. Attributes wait in mWaiting,
// keyed by the block reference they belong to. A finish call appends the new entities first,
// closes the block and then clones the recorded ones into it. The two concrete streams share all
// of this and differ in their finish calls and in how the explode transform and preference are
// set.
KYRX_DEFINE_MEMBERS(QorStreamExplode, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamExplode; })
QOR_CLASS_INFO(QorStreamExplode, QorStreamKymo, gQorCoreModule, -1, -1);
// The element libraries look this class up with the class-system value 1.
KYRX_DEFINE_MEMBERS(QorStreamObjExplode, QorStreamKymo, 1,
                    []() -> KyRxObject* { return new QorStreamObjExplode; })
QOR_CLASS_INFO(QorStreamObjExplode, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

/// Message: the exploded entities could not be added to the block.
constexpr unsigned kBlockRefusedMessage = 14257;

/// The normal of the plane through the points (Newell's), or a null vector
/// when they lie on one line.
KyGeVector3d planeNormal(const KyGePoint3d* points, std::uint32_t count)
{
  // Sums one term per edge, the last edge running back to the first point. For the square (0,0),
  // (1,0), (1,1), (0,1) only the third edge adds to z, (1-0)*(1+1) = 2, twice the area; the
  // counter-clockwise order gives +z, the reverse order -z.
  KyGeVector3d n;
  for (std::uint32_t i = 0; i < count; ++i) {
    const KyGePoint3d& a = points[i];
    const KyGePoint3d& b = points[(i + 1) % count];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n.isZeroLength() ? KyGeVector3d() : n.normal();
}

/// A normal for points on one line: the given one or z when square to the
/// line, else any square to it.
KyGeVector3d lineNormal(const KyGePoint3d* points, std::uint32_t count, const KyGeVector3d* given)
{
  // The first point that differs from points[0] gives the direction; if all coincide it stays
  // null, and then any candidate normal that is not null will do.
  KyGeVector3d along;
  for (std::uint32_t i = 1; i < count && along.isZeroLength(); ++i)
    along = points[i] - points[0];
  // The given normal is tried before z. For a vertical line with no normal given, both tries are z
  // and fail, so perpVector decides.
  for (const KyGeVector3d& n : {given ? *given : KyGeVector3d::kZAxis, KyGeVector3d::kZAxis})
    if (!n.isZeroLength() && (along.isZeroLength() || along.isPerpendicularTo(n)))
      return n.normal();
  return along.perpVector().normal();
}

} // namespace

// The output list stays the caller's and may be null; the stream keeps just the pointer, so the
// list must outlive it.
QorStreamExplodeBase::QorStreamExplodeBase(KyDbDatabase* database, Entities* output)
    : QorStreamKymo(database), mOutput(output)
{
  // Entities on frozen or switched-off layers are exploded too, so that no part of the object gets
  // lost.
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
  // Smooth body edges are exploded as they are, not reduced to silhouettes.
  setSilhouetteMode(false);
}

QorStreamExplodeBase::~QorStreamExplodeBase() = default;

void QorStreamExplodeBase::resolveByPreference(int maintain)
{
  // Any value but 0 turns both settings on; 0 turns both off.
  setResolveByBlock(maintain != 0);
  setResolveByLayerColors(maintain != 0);
}

void QorStreamExplodeBase::add(std::unique_ptr<KyDbEntity> entity)
{
  // Curve conversion may yield no entity, so null is accepted here and the callers need not test
  // for it.
  if (!entity)
    return;
  // Callers hand over geometry already in model coordinates; the explode transform is applied here
  // on top, once for each new entity.
  if (appliesExplodeTransform())
    entity->transformBy(mExplodeTransform);
  // The properties are those current at this moment, so add must run before the drawn entity's
  // properties are popped. A null layer or linetype leaves what the entity has.
  if (const KyDbObjectId layer = currentLayer(); !layer.isNull())
    entity->setLayer(layer, true);
  entity->setColor(currentColor(), true);
  if (const KyDbObjectId linetype = currentLinetype(); !linetype.isNull())
    entity->setLinetype(linetype, true);
  entity->setLineWeight(currentLineWeight(), true);
  entity->setLinetypeScale(currentLinetypeScale(), true);
  KyDbObjectId plotStyle;
  const int plotStyleType = currentPlotStyle(plotStyle);
  entity->setPlotStyleName(KyDb::PlotStyleNameType(plotStyleType), plotStyle, true);
  mNew.push_back(std::move(entity));
}

void QorStreamExplodeBase::drawEntity(const KyDbEntity* entity, bool pushProperties)
{
  if (!entity)
    return;
  // While clipping, an entity cannot be taken whole, so the base breaks it down and the clipped
  // primitives arrive at the overrides below.
  if (isClipping()) {
    QorStreamKymo::drawEntity(entity, pushProperties);
    return;
  }
  // Pushed before the explode so that add reads this entity's properties, and popped in the
  // reverse order. Without the flag the properties already current apply.
  if (pushProperties) {
    pushEntityProperties(entity);
    pushObject(entity);
  }
  explodeWhole(*entity);
  if (pushProperties) {
    popObject();
    popProperties();
  }
}

void QorStreamExplodeBase::explodeWhole(const KyDbEntity& entity)
{
  // An entity of a drawing is cloned at the finish, where it belongs: moved
  // as the new entities are, so that it keeps its place among them.
  if (!entity.objectId().isNull()) {
    // The two lists run in parallel, index by index, and must grow together. The product applies
    // the model transform first and the explode transform second, the same order that new entities
    // get through add.
    mRecordedIds.push_back(entity.objectId());
    mRecordedTransforms.push_back(appliesExplodeTransform() ? mExplodeTransform * modelTransform()
                                                            : modelTransform());
    return;
  }
  // The linetype generation flag is read from the source and set again on the transformed copy, so
  // the result does not depend on the copy carrying it over.
  const auto* light = KyDbPolyline::cast(&entity);
  const bool plinegen = light && light->hasPlinegen();
  KyDbEntity* raw = nullptr;
  // The raw result goes into a unique_ptr at once, so it is released on the failure path as well.
  const Kymo::ErrorStatus es = entity.getTransformedCopy(modelTransform(), raw);
  std::unique_ptr<KyDbEntity> copy(raw);
  if (es == Kymo::eOk && copy) {
    if (auto* copied = KyDbPolyline::cast(copy.get()))
      copied->setPlinegen(plinegen);
  } else {
    // Second try: a plain clone moved in place. If that fails too, the entity is left out and the
    // first status is traced, or eInvalidInput when the first call reported success but gave no
    // copy.
    copy.reset(KyDbEntity::cast(entity.clone()));
    if (!copy || copy->transformBy(modelTransform()) != Kymo::eOk) {
      qorTraceErrorStatus(es == Kymo::eOk ? Kymo::eInvalidInput : es);
      return;
    }
  }
  add(std::move(copy));
}

void QorStreamExplodeBase::newReference(const KyDbBlockTableRecord* block,
                                        std::vector<std::unique_ptr<KyDbAttribute>> attributes)
{
  // The reference is created at the origin and placed by the whole model transform, which can hold
  // rotation and scale besides the position.
  auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d::kOrigin, block->objectId());
  reference->setBlockTransform(modelTransform());
  // The address is taken before the move. Ownership passes to mNew but the object stays where it
  // is, so the pointer remains valid as the key for its attributes.
  const KyDbBlockReference* key = reference.get();
  add(std::move(reference));
  if (!attributes.empty())
    mWaiting[key] = std::move(attributes);
}

void QorStreamExplodeBase::drawBlock(const KyDbBlockTableRecord* block,
                                     const std::vector<const KyDbEntity*>& extraEntities)
{
  // Clipping has to reach into the block's contents, which a single reference could not show, so
  // the base draws them one by one.
  if (isClipping()) {
    QorStreamKymo::drawBlock(block, extraEntities);
    return;
  }
  if (!block)
    return;
  // The extra entities remain the caller's, so attributes are cloned; extras of other kinds are
  // passed over.
  std::vector<std::unique_ptr<KyDbAttribute>> attributes;
  for (const KyDbEntity* extra : extraEntities)
    if (KyDbAttribute::cast(extra))
      if (auto clone = std::unique_ptr<KyDbAttribute>(KyDbAttribute::cast(extra->clone())))
        attributes.push_back(std::move(clone));
  newReference(block, std::move(attributes));
}

void QorStreamExplodeBase::drawBlockForReference(const KyDbBlockTableRecord* block,
                                                 const KyDbBlockReference* reference)
{
  if (isClipping()) {
    QorStreamKymo::drawBlockForReference(block, reference);
    return;
  }
  if (block)
    newReference(block, {});
}

void QorStreamExplodeBase::drawBody(const Formix::Body& body,
                                    const QorStreamColorToPropsMap* colors)
{
  // Triangles are made with the face attribute mask at 0, and the caller's mask is put back
  // afterwards for later drawing.
  const std::uint16_t mask = faceAttributeMask();
  setFaceAttributeMask(0);
  triangulateBody(body, colors, true);
  setFaceAttributeMask(mask);
}

void QorStreamExplodeBase::ellipArcPrimitive(const KyGeEllipArc3d& arc)
{
  add(qorCreateEntityFromCurve3d(arc));
}

void QorStreamExplodeBase::circArcPrimitive(const KyGeCircArc3d& arc)
{
  add(qorCreateEntityFromCurve3d(arc));
}

void QorStreamExplodeBase::polygonPrimitive(const KyGePoint3d* points,
                                            const std::uint8_t* visibility, std::uint32_t count)
{
  if (!points || count == 0)
    return;
  // The list holds the corner count followed by the indices: four corners give 4, 0, 1, 2, 3, five
  // numbers in all.
  std::vector<std::int32_t> faceList(count + 1);
  faceList[0] = std::int32_t(count);
  for (std::uint32_t i = 0; i < count; ++i)
    faceList[i + 1] = std::int32_t(i);
  KyGiEdgeData edges;
  // Holds the copied visibility flags that the edge data points to, so it must live until
  // shellPrimitive returns.
  std::vector<std::uint8_t> flags;
  if (visibility) {
    flags.assign(visibility, visibility + count);
    edges.setVisibility(flags.data());
  }
  // Three or four corners come out as a face, more as lines along the visible edges.
  shellPrimitive(count, points, count + 1, faceList.data(), visibility ? &edges : nullptr, nullptr,
                 nullptr);
}

void QorStreamExplodeBase::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count,
                                             bool closed, int kind, const KyGeVector3d* normal)
{
  if (!points || count == 0)
    return;
  // Four points, closed, give three lines and a closing fourth. Two equal neighbours give a point
  // entity instead of a line without length, and a single point gives nothing.
  if (kind == kQorPointsSegments) {
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
      if (points[i].isEqualTo(points[i + 1]))
        add(std::make_unique<KyDbPoint>(points[i]));
      else
        add(std::make_unique<KyDbLine>(points[i], points[i + 1]));
    }
    if (closed && !points[count - 1].isEqualTo(points[0]))
      add(std::make_unique<KyDbLine>(points[count - 1], points[0]));
    return;
  }
  // A triangle passes count - 1 = 2 for the fourth corner, which repeats its third.
  if (kind == kQorPointsArea) {
    // Areas of more corners give nothing: a face holds four at most.
    if (count == 3 || count == 4)
      add(std::make_unique<KyDbFace>(points[0], points[1], points[2], points[count - 1]));
    return;
  }
  polyline(points, count, closed, normal);
}

void QorStreamExplodeBase::polyline(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                    const KyGeVector3d* given)
{
  // The normal computed from the points comes first; the given one matters just for points that
  // enclose no area.
  KyGeVector3d normal = planeNormal(points, count);
  if (normal.isZeroLength())
    normal = lineNormal(points, count, given);
  // Planar means that no point is farther than the point tolerance from the plane through
  // points[0]. The normal has unit length, so the dot product is a distance.
  const double tol = KyGeContext::gTol.equalPoint();
  const bool planar = std::all_of(points, points + count, [&](const KyGePoint3d& p) {
    return std::abs((p - points[0]).dotProduct(normal)) <= tol;
  });
  if (!planar) {
    std::vector<KyGePoint3d> vertices;
    for (std::uint32_t i = 0; i < count; ++i)
      // A point met before adds no vertex.
      if (std::none_of(vertices.begin(), vertices.end(),
                       [&](const KyGePoint3d& p) { return p.isEqualTo(points[i]); }))
        vertices.push_back(points[i]);
    add(std::make_unique<KyDb3dPolyline>(vertices, closed));
    return;
  }
  // The normal has to be set before getEcs is asked, since the coordinate system follows from it.
  // Elevation is 0 at that time, so p.z below is the full height of the point above the origin
  // plane.
  auto light = std::make_unique<KyDbPolyline>();
  light->setClosed(closed);
  light->setNormal(normal);
  light->setElevation(0.0);
  KyGeMatrix3d ecs;
  light->getEcs(ecs);
  const KyGeMatrix3d toPlane = ecs.inverse();
  double elevation = 0.0;
  for (std::uint32_t i = 0; i < count; ++i) {
    KyGePoint3d p = points[i];
    p.transformBy(toPlane);
    // No width of its own: the polyline's (none) holds.
    light->addVertexAt(i, KyGePoint2d(p.x, p.y));
    // In a plane all points share this height within the tolerance, so the last one can stand for
    // them all.
    elevation = p.z;
  }
  light->setElevation(elevation);
  add(std::move(light));
}

void QorStreamExplodeBase::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  add(std::make_unique<KyDbLine>(from, to));
}

void QorStreamExplodeBase::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                          std::uint32_t faceListSize, const std::int32_t* faceList,
                                          const KyGiEdgeData* edgeData, const KyGiFaceData*,
                                          const KyGiVertexData*)
{
  // Edge data may be absent, and then all edges count as visible; points and the face list are
  // required.
  if (!points || !faceList)
    return;
  const std::uint8_t* flags = edgeData ? edgeData->visibility() : nullptr;
  // Counts edges across the whole list, not per loop: after a triangle, the next loop's flags
  // start at 3.
  std::size_t edge = 0;
  auto visible = [&](std::size_t at) { return !flags || flags[at] != kKyGiInvisible; };
  for (std::uint32_t i = 0; i < faceListSize;) {
    // The sign of the count is dropped, so -4 is read as a loop of four corners.
    const std::uint32_t n = std::uint32_t(std::abs(faceList[i]));
    const std::int32_t* loop = faceList + i + 1;
    i += n + 1;
    // A loop past the list's end or naming a missing vertex ends the walk.
    if (i > faceListSize || std::any_of(loop, loop + n, [&](std::int32_t v) {
          // The end of the list is tested first, so the indices are not read when the loop runs
          // past it. Faces added before a bad loop are kept.
          return v < 0 || v >= std::int32_t(vertexCount);
        }))
      return;
    // A triangle repeats its last point as the fourth corner, because loop[n - 1] is then its
    // third index.
    if (n == 3 || n == 4) {
      const KyGePoint3d& last = points[loop[n - 1]];
      auto face =
          std::make_unique<KyDbFace>(points[loop[0]], points[loop[1]], points[loop[2]], last);
      for (std::uint32_t k = 0; k < 4; ++k)
        // A triangle's fourth edge goes as its third.
        if (!visible(edge + std::min(k, n - 1)))
          face->makeEdgeInvisibleAt(int(k));
      edge += n;
      add(std::move(face));
      continue;
    }
    // Larger loops give a line per visible edge, and the modulo joins the last corner to the
    // first. The edge counter moves on for hidden edges as well, to stay in step with the flags.
    for (std::uint32_t k = 0; k < n; ++k, ++edge)
      if (visible(edge))
        linePrimitive(points[loop[k]], points[loop[(k + 1) % n]]);
  }
}

void QorStreamExplodeBase::xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second)
{
  // The second argument is a direction, so the second point is turned into an offset from the
  // first.
  add(std::make_unique<KyDbXline>(first, second - first));
}

void QorStreamExplodeBase::rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through)
{
  add(std::make_unique<KyDbRay>(base, through - base));
}

void QorStreamExplodeBase::handNewEntities(Entities& to)
{
  for (auto& entity : mNew)
    to.push_back(std::move(entity));
  // The moves leave null pointers behind, which are dropped here so that a later finish does not
  // meet them.
  mNew.clear();
}

void QorStreamExplodeBase::appendWaitingAttributes(KyDbBlockReference& reference)
{
  const auto waiting = mWaiting.find(&reference);
  if (waiting == mWaiting.end())
    return;
  for (auto& attribute : waiting->second) {
    // Brings the attribute along with its reference, whose block transform already includes any
    // explode transform applied in add.
    attribute->transformBy(reference.blockTransform());
    KyDbObjectId id;
    if (const auto es = reference.appendAttribute(id, std::move(attribute)); es != Kymo::eOk)
      qorTraceErrorStatus(es);
  }
  mWaiting.erase(waiting);
}

void QorStreamExplodeBase::appendNewEntities(KyDbBlockTableRecord& block)
{
  for (auto& entity : mNew) {
    // Taken before the move, since the list's pointer is empty afterwards. Later it serves as a
    // key into mWaiting and is not used to reach the object.
    KyDbBlockReference* reference = KyDbBlockReference::cast(entity.get());
    KyDbObjectId id;
    if (const auto es = block.appendKyDbEntity(id, std::move(entity)); es != Kymo::eOk) {
      // One refused entity does not stop the rest: its status is traced and the loop goes on.
      qorTraceErrorStatus(es);
      continue;
    }
    // The drawing closed the reference as it joined: its attributes need it open again.
    if (reference && mWaiting.contains(reference))
      if (KyDbOpenGuard<KyDbBlockReference> joined(id, KyDbOpenMode::eForWrite); joined)
        appendWaitingAttributes(*joined);
  }
  mNew.clear();
}

void QorStreamExplodeBase::cloneRecorded(KyDbObjectId block)
{
  KyDbDatabase* db = database();
  // Both lists are read with one index, so nothing is cloned if their lengths differ.
  if (!db || mRecordedIds.size() != mRecordedTransforms.size())
    return;
  for (std::size_t i = 0; i < mRecordedIds.size(); ++i)
    qorDeepCloneAndTransformOne(*db, mRecordedIds[i], block, mRecordedTransforms[i], false);
}

std::unique_ptr<KyDbBlockReference> QorStreamExplodeBase::referenceTo(KyDbObjectId block) const
{
  auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d::kOrigin, block);
  // Each property comes from the first one pushed while drawing, else from the database's current
  // setting. With neither, the setter is skipped and the new reference keeps its default.
  const FirstPushed first = firstPushed();
  const KyDbDatabase* db = database();
  if (const KyDbObjectId layer = first.layer.value_or(db ? db->clayer() : KyDbObjectId());
      !layer.isNull())
    reference->setLayer(layer, true);
  if (first.color || db)
    reference->setColor(first.color.value_or(db ? db->cecolor() : KyCmColor()), true);
  if (const KyDbObjectId linetype = first.linetype.value_or(db ? db->celtype() : KyDbObjectId());
      !linetype.isNull())
    reference->setLinetype(linetype, true);
  if (first.lineWeight || db)
    reference->setLineWeight(first.lineWeight.value_or(db ? db->celweight() : 0), true);
  if (first.linetypeScale || db)
    reference->setLinetypeScale(first.linetypeScale.value_or(db ? db->celtscale() : 1.0), true);
  return reference;
}

void QorStreamExplodeBase::finishIntoNewBlock()
{
  // Checked first so that an empty explode leaves no empty anonymous block in the drawing.
  if (hasNothing())
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> block(KyDbObjectId(), KyDbOpenMode::eForRead);
  KyDbObjectId blockId;
  // Without a block the new entities stay with the stream.
  if (qorCreateAnonymousBlock(block, blockId, database()) != Kymo::eOk)
    return;
  appendNewEntities(*block);
  // Closed before cloning, which gets the block by its id and not through this open pointer.
  block.close();
  cloneRecorded(blockId);
  // Without an output list the block is still filled, but no reference to it is made.
  if (mOutput)
    mOutput->push_back(referenceTo(blockId));
}

void QorStreamExplodeBase::clearGathered()
{
  mNew.clear();
  mRecordedIds.clear();
  mRecordedTransforms.clear();
  // The keys are addresses of references that mNew owned, so they must go together with it.
  mWaiting.clear();
  // This deletes entities still in the caller's list; those to be kept must be moved out before.
  if (mOutput)
    mOutput->clear();
  reset();
  // The reset took the drawing's silhouette setting again.
  setSilhouetteMode(false);
}

QorStreamExplode::QorStreamExplode(KyDbDatabase* database, Entities* output)
    : QorStreamExplodeBase(database, output)
{
  // Without a database the preference is not read and counts as 0, so both resolving settings are
  // off.
  const int maintain = database ? QorCorePreferences::maintainExplodedObjectBlockProps() : 0;
  storeMaintainBlockProps(maintain);
  resolveByPreference(maintain);
}

void QorStreamExplode::setExplodeTransform(const KyGeMatrix3d& matrix)
{
  // Affects entities added or recorded from now on; those recorded earlier keep the transform they
  // were stored with.
  storeExplodeTransform(matrix);
  mTransformSet = true;
}

void QorStreamExplode::finishIntoBlock()
{
  if (hasNothing())
    return;
  // In this mode no block is created: new entities go to the output first and copies of the
  // recorded ones follow. Without an output everything stays gathered.
  if (mCollectOnly) {
    if (!mOutput)
      return;
    handNewEntities(*mOutput);
    // Recorded entities of the drawing come along as moved copies.
    for (std::size_t i = 0; i < mRecordedIds.size(); ++i) {
      // An entity that cannot be opened or copied is passed over. A copy that is made belongs to
      // the output list.
      KyDbOpenGuard<KyDbEntity> entity(mRecordedIds[i], KyDbOpenMode::eForRead);
      KyDbEntity* copy = nullptr;
      if (entity && entity->getTransformedCopy(mRecordedTransforms[i], copy) == Kymo::eOk && copy)
        mOutput->emplace_back(copy);
    }
    // Dropped so that a second finish does not deliver the same copies again.
    mRecordedIds.clear();
    mRecordedTransforms.clear();
    return;
  }
  finishIntoNewBlock();
}

void QorStreamExplode::finishIntoCurrentSpace()
{
  if (hasNothing())
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> space =
      qorOpenCurrentSpace(KyDbOpenMode::eForWrite, database());
  // When the space cannot be opened, the new entities remain with the stream.
  if (!space)
    return;
  // Read while the space is open, because the cloning below needs the id after the close.
  const KyDbObjectId spaceId = space->objectId();
  appendNewEntities(*space);
  space.close();
  // Each where its own transform put it, not where the stream stands now.
  if (KyDbDatabase* db = database(); db && mRecordedIds.size() == mRecordedTransforms.size())
    for (std::size_t i = 0; i < mRecordedIds.size(); ++i)
      qorDeepCloneAndTransformOne(*db, mRecordedIds[i], spaceId, mRecordedTransforms[i], true);
}

QorStreamObjExplode::QorStreamObjExplode(KyDbDatabase* database, Entities* output)
    : QorStreamExplodeBase(database, output)
{
  // Goes through the setter, so the stored value and the two resolving settings agree from the
  // start.
  setMaintainBlockProps(database ? QorCorePreferences::maintainExplodedObjectBlockProps() : 0);
}

void QorStreamObjExplode::setMaintainBlockProps(int maintain)
{
  storeMaintainBlockProps(maintain);
  resolveByPreference(maintain);
}

void QorStreamObjExplode::finishIntoBlock()
{
  finishIntoNewBlock();
}

void QorStreamObjExplode::finishIntoExistingBlock(KyDbObjectId blockId)
{
  // A block of another database is turned down without a message, as is a call with nothing
  // gathered.
  if (hasNothing() || blockId.database() != database())
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
  if (!block) {
    // The message carries the status of the failed open; the gathered entities are kept.
    qorPrintModuleMessage(*qorCoreApp(), kBlockRefusedMessage, qorErrorStatusText(block.status()));
    return;
  }
  appendNewEntities(*block);
  block.close();
  // Runs after the close and names the block by id, as in finishIntoNewBlock, but no reference is
  // made.
  cloneRecorded(blockId);
}
