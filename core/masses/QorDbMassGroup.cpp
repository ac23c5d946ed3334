// QorDbMassGroup.cpp - the mass group: its member list and the rules that
// keep it free of cycles, the combined body and plan section, and filing.
#include "QorDbMassGroup.h"

#include "FormixErrors.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMaterialDef.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorGeTolerance.h"
#include "QorMassSections.h"
#include "QorModelerDiagnostics.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

// Combines the solids of other entities into one entity by an ordered list of members, each an id
// with an operation code. QorDbMassGroup checks and edits the list; QorImpMassGroup holds it with
// the material and turns it into a body, by way of memberBodies(), combineMembers() and
// buildBody(), or into a plan section. Both computations share the mComputing flag, which stops a
// group that is reached again from within its own computation. Edits drop the cached body, and
// those that change which entities are listed also report changed references. addMember() relies
// on the search for an entity's present group to keep groups a tree.
KYRX_DEFINE_MEMBERS(QorImpMassGroup, QorImpBody, QorImpMassGroup::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassGroup; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMassGroup, QorDbGeo, 21, 0, 893, []() -> KyRxObject* { return new QorDbMassGroup; },
    "QOR_MASS_GROUP", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpMassGroup, QorImpBody, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbMassGroup, QorDbGeo, gQorCoreModule, -1, 13358);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMassGroup, QorDbGeo)

namespace {
constexpr unsigned kMassGroupClassIdText = 13299;
constexpr unsigned kRecursionMessage = 13992;
constexpr unsigned kAuditLabel = 13520;
constexpr unsigned kMaterialLabel = 13531;
constexpr unsigned kMemberCountLabel = 14198;
constexpr unsigned kMemberLabel = 14199;
constexpr unsigned kOperationLabel = 14201;
constexpr unsigned kAddText = 14196;
constexpr unsigned kBodyOnlyText = 14197;
constexpr unsigned kIntersectText = 14200;
constexpr unsigned kSubtractText = 14202;
constexpr const char* kLevel = "QorImpMassGroup";
constexpr int kMemberGroup = 340;
constexpr int kOperationGroup = 70;
// Returned by addMember() when the entity is the group itself.
constexpr auto kSelfReference = static_cast<Kymo::ErrorStatus>(97);
// Returned by qorFindMassGroupOf() when the drawing has no relation graph, as distinct from
// eNoMassGroup, where the search ran and found nothing.
constexpr auto kNoRelationGraph = static_cast<Kymo::ErrorStatus>(137);

unsigned operationText(int operation)
{
  switch (operation) {
  case kQorMassGroupAdd:
    return kAddText;
  case kQorMassGroupSubtract:
    return kSubtractText;
  case kQorMassGroupBodyOnly:
    return kBodyOnlyText;
  // Intersect has no case of its own, so this branch serves it and with it every code not named
  // above.
  default:
    return kIntersectText;
  }
}

// Body-only members count as unions here, so they add to the solid just as added ones do. In the
// plan section they are left out, because combineProfile() has no case for them.
bool isUnion(int operation)
{
  return operation == kQorMassGroupAdd || operation == kQorMassGroupBodyOnly;
}

/// The union of the bodies from `from` up to `to`, by halves.
template <class Bodies> Formix::Body uniteRange(Bodies& bodies, std::size_t from, std::size_t to)
{
  // The range must not be empty: with from equal to to, the halving would never reach this end.
  // The body is moved out, so each element may be used once.
  if (to - from == 1)
    return std::move(bodies[from].body);
  // For 0 to 3 the middle is 1, giving body 0 + (body 1 + body 2). The halves share no element, so
  // it does not matter which of them is evaluated first.
  const std::size_t middle = from + (to - from) / 2;
  return uniteRange(bodies, from, middle) + uniteRange(bodies, middle, to);
}

/// Combines `member` into `body` by the code; other codes add nothing.
void combineBody(Formix::Body& body, const Formix::Body& member, int operation)
{
  switch (operation) {
  case kQorMassGroupAdd:
  case kQorMassGroupBodyOnly:
    // A null body means that nothing has been gathered yet, and the first union simply becomes the
    // body.
    body = body.isNull() ? member : body + member;
    break;
  case kQorMassGroupSubtract:
    // There is nothing to cut from before the first union. With the members subtract A, add B the
    // result is the whole of B; an intersect in first place is passed over in the same way.
    if (!body.isNull())
      body -= member;
    break;
  case kQorMassGroupIntersect:
    if (!body.isNull())
      body *= member;
    break;
  default:
    break;
  }
}

/// Combines `member` into `result` by the code; body-only and unknown codes leave it.
void combineProfile(QorGeProfile& result, QorGeProfile& member, int operation,
                    KyDbDatabase* database)
{
  // A negative area means that the profile as a whole runs the wrong way round. Every ring is
  // turned, not just the outer one, so that holes keep running against their outline.
  if (member.area() < 0.0)
    for (int i = 0; i < member.numRings(); ++i)
      member.ringAt(i)->setOrientation(member.ringAt(i)->isClockwise() ? 0 : 1);
  KyGeTol tol;
  qorMakeTolerance(tol, 1e-9, 1e-9, database);
  std::unique_ptr<QorGeProfile> combined;
  switch (operation) {
  case kQorMassGroupAdd:
    if (result.numRings() == 0) {
      // The first added section hands over its rings, so nothing is computed for it and the member
      // profile must not be used for its shape afterwards.
      result.takeRings(member);
      return;
    }
    combined = result.unionWith(member, tol);
    break;
  case kQorMassGroupSubtract:
    combined = result.subtract(member, tol);
    break;
  case kQorMassGroupIntersect:
    combined = result.intersectWith(member, tol);
    break;
  default:
    return;
  }
  // The old rings may go only now, since they were an operand of the operation above. They go even
  // when it returned no profile, which leaves the result empty.
  result.deleteRings();
  if (combined)
    result.takeRings(*combined);
}

} // namespace

// ---- the implementation object ----

void QorImpMassGroup::membersChanged()
{
  // Two things depend on which entities are listed: the references given by getReferences() and
  // the combined body. A change of order or operation leaves the references alone, which is why
  // reorder() and setOperation() call only invalidateBody().
  setOwnerReferencesChanged();
  invalidateBody();
}

// Takes over the base data and the material but not the member list, in line with qdfOutFields(),
// which writes no members to a copy filer.
Kymo::ErrorStatus QorImpMassGroup::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpBody::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpMassGroup::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mMaterialId = source->mMaterialId;
  // The flag describes a computation running on one object and must not carry over; left set, it
  // would make the next buildBody() refuse to work.
  mComputing = false;
  return Kymo::eOk;
}

void QorImpMassGroup::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpBody::setDatabaseDefaults(database);
  // Only a null material is filled, so one already chosen survives a repeated call.
  if (mMaterialId.isNull())
    qorGetStandardMaterialDef(mMaterialId, database);
}

void QorImpMassGroup::getReferences(QorObjReferenceMap& map) const
{
  for (int i = 0; i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    map.addDisplayReference(id);
  }
  map.addDisplayReference(mMaterialId);
  QorImpBody::getReferences(map);
}

// Removes the members for which `drop` returns true and returns their number. Owner and body are
// notified once at the end, and not at all when nothing went.
template <class Drop> int QorImpMassGroup::removeMembersWhere(Drop drop)
{
  int removed = 0;
  // Runs from the back because a removal moves the later entries down. Removing index 2 of 4
  // leaves 1 and 0 where they were, whereas a forward loop would step over the entry that moved
  // into the gap.
  for (int i = mMembers.count() - 1; i >= 0; --i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    // The list never holds a null id: adding and reading leave them out.
    if (!drop(id) || !mMembers.remove(id))
      continue;
    ++removed;
  }
  if (removed)
    membersChanged();
  return removed;
}

int QorImpMassGroup::purgeReferences(int& count, void* arg)
{
  // A nonzero answer from the base ends the purge at once and is passed on, before any member is
  // touched.
  if (const int base = QorImpBody::purgeReferences(count, arg); base != 0)
    return base;
  const auto* owner = KyDbEntity::cast(ownerObject());
  // Without an owning entity the references cannot be validated, and the caller is told to remove
  // this object.
  if (!owner)
    return Kymo::eRemoveSubObject;
  // `arg` serves only as a switch: when it is given, each member must pass the full check against
  // the owner; otherwise only null ids would be dropped.
  const bool check = arg != nullptr;
  count += removeMembersWhere([&](KyDbObjectId id) {
    return check ? qorValidateEntityReference(owner, id, nullptr, false, false) != Kymo::eOk
                 : id.isNull();
  });
  return 0;
}

Kymo::ErrorStatus QorImpMassGroup::audit(KyDbAuditInfo* info)
{
  QorImpBody::audit(info);
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner || !info)
    return Kymo::eOk;
  // qorAuditDropsReference() decides on each member; what is dropped is then reported as fixed in
  // a single sum.
  const int removed = removeMembersWhere([&](KyDbObjectId id) {
    return qorAuditDropsReference(*info, *owner, id, nullptr, qorCoreLabel(kAuditLabel, "Member"));
  });
  if (removed)
    info->errorsFixed(removed);
  return Kymo::eOk;
}

void QorImpMassGroup::describe(QorDesc& list) const
{
  QorImpBody::describe(list);
  int live = 0;
  for (int i = 0; i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    // Erased members can remain in the list until they are purged, so they are left out of the
    // count. The loop below applies another test, whether the member can be opened, and so may
    // list fewer entries than were counted.
    live += !id.isNull() && !id.isErased();
  }
  list.addInteger(qorCoreLabel(kMemberCountLabel, "Members"), live);
  for (int i = 0; i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    if (KyDbOpenGuard<KyDbEntity> member(id, KyDbOpenMode::eForRead); !member)
      continue;
    list.addEntity(qorCoreLabel(kMemberLabel, "Member"), id);
    list.addText(qorCoreLabel(kOperationLabel, "Operation"),
                 qorCoreMessage(operationText(operation)));
  }
}

Kymo::ErrorStatus QorImpMassGroup::getComponentIds(std::vector<int>& indices,
                                                   std::vector<std::string>& names,
                                                   KyDbObjectIdArray& ids) const
{
  indices.push_back(1);
  names.push_back(qorCoreLabel(kMaterialLabel, "Material"));
  ids.push_back(mMaterialId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassGroup::setComponentIds(const std::vector<int>&,
                                                   const KyDbObjectIdArray& ids)
{
  // Only the first id counts, since the material is the sole component. An unchanged id returns
  // before the write check.
  if (ids.empty() || ids.front() == mMaterialId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The body is kept: the material plays no part in buildBody().
  mMaterialId = ids.front();
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

// Collects the members' solids in list order, each with its operation. Every member is closed
// again at the end of its turn, so none is held open while the solids are combined.
std::vector<QorImpMassGroup::MemberBody> QorImpMassGroup::memberBodies() const
{
  std::vector<MemberBody> bodies;
  for (int i = 0; i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    KyDbOpenGuard<KyDbEntity> member(id, KyDbOpenMode::eForRead);
    // A member that cannot be opened, or that yields a null body below, drops out together with
    // its operation. An intersect with such a member therefore leaves the result as it is instead
    // of emptying it.
    if (!member)
      continue;
    MemberBody drawn{Formix::Body(), operation};
    qorEntityBody(*member, drawn.body);
    if (!drawn.body.isNull())
      bodies.push_back(std::move(drawn));
  }
  return bodies;
}

// Works through the solids strictly in list order, since subtract and intersect depend on what was
// gathered before them. Only neighbouring unions may be regrouped. For add, add, add, subtract,
// add the steps are: unite 0 to 2 and add the result, subtract 3, then add 4 as a run of one.
Kymo::ErrorStatus QorImpMassGroup::combineMembers(Formix::Body& world) const
{
  world.init(true);
  std::vector<MemberBody> bodies = memberBodies();
  try {
    for (std::size_t i = 0; i < bodies.size();) {
      // A run of unions is united by halves: each union then meets a body of
      // its own size, not the whole group grown so far.
      std::size_t end = i;
      while (end < bodies.size() && isUnion(bodies[end].operation))
        ++end;
      // No union stands at i, so this one operation is applied by itself. It also keeps empty
      // ranges away from uniteRange().
      if (end == i) {
        combineBody(world, bodies[i].body, bodies[i].operation);
        ++i;
        continue;
      }
      combineBody(world, uniteRange(bodies, i, end), kQorMassGroupAdd);
      i = end;
    }
  } catch (Formix::ErrorCode code) {
    // The modeler throws its error codes; they are reported and turned into a status here, so that
    // callers deal with return values only.
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassGroup::buildBody(Formix::Body& body) const
{
  // Reached when the body of a member leads back to this group. Going on would recurse without
  // end, so the user gets a message and the outer computation an error status.
  if (mComputing) {
    kyutPrintf("%s", qorCoreMessage(kRecursionMessage).c_str());
    return Kymo::eAlreadyListed;
  }
  // Marks the group as computing for the rest of the method, whichever return is taken.
  const QorComputingScope scope(mComputing);
  Formix::Body world;
  if (auto es = combineMembers(world); es != Kymo::eOk)
    return es;
  try {
    // The members were combined in world coordinates, while the group keeps its body in its own;
    // the inverse of its coordinate system brings it there.
    world.transform(qorToTransf3d(inverseEcs()));
    if (!world.isNull()) {
      world.setAEFAndBEFFlags();
      world.mergeCoplanarEntities();
    }
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  // The caller's body is replaced only now, so every failure above leaves it as it was.
  body = std::move(world);
  return Kymo::eOk;
}

// Cuts each member separately and combines the flat sections by the same codes, without building
// the group's solid. Returns null when nothing is left on the plane or when the group is already
// being computed.
std::unique_ptr<QorGeProfile> QorImpMassGroup::createSectionProfile(const KyGePlane& plane) const
{
  if (mComputing) {
    kyutPrintf("%s", qorCoreMessage(kRecursionMessage).c_str());
    return nullptr;
  }
  const QorComputingScope scope(mComputing);
  // A group outside any drawing falls back on the working one, which the sectioner and the
  // tolerances are given.
  KyDbDatabase* db = database() ? database() : qorWorkingDatabase();
  auto result = std::make_unique<QorGeProfile>();
  QorMassSectioner sectioner(db, plane);
  for (int i = 0; i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    KyDbOpenGuard<KyDbEntity> member(id, KyDbOpenMode::eForRead);
    if (!member)
      continue;
    // A member the plane misses is skipped whatever its operation, so an intersect with it leaves
    // the result unchanged.
    if (std::unique_ptr<QorGeProfile> section = sectioner.section(*member);
        section && section->numRings() > 0)
      combineProfile(*result, *section, operation, db);
  }
  if (result->numRings() == 0)
    return nullptr;
  return result;
}

Kymo::ErrorStatus QorImpMassGroup::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpBody::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // A copy of the group is made without its members.
  const bool copy = filer->filerType() == KyDb::kCopyFiler;
  // The count is written even for a copy, as 0, because the reader expects it in this place.
  filer->writeUInt32(copy ? 0 : static_cast<std::uint32_t>(mMembers.count()));
  for (int i = 0; !copy && i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    // When cloning to another drawing, an erased member is written as a null pointer with its
    // code. The entry cannot simply be left out, for the count is already written; qdfInFields()
    // reads the pair and discards it.
    const bool dropped = filer->filerType() == KyDb::kWblockCloneFiler && id.isErased();
    filer->writeHardPointerId(dropped ? KyDbObjectId() : id);
    filer->writeUInt16(static_cast<std::uint16_t>(operation));
  }
  filer->writeHardPointerId(mMaterialId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassGroup::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpBody::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorSkipOldVersionFlag(filer, version);
  std::uint32_t count = 0;
  // Each entry is at least a pointer and a code.
  if (auto es = filer->readCount(&count, 2); es != Kymo::eOk)
    return es;
  // Everything is read into locals and taken over only after the last status check, so a broken
  // stream leaves the former members and material in place.
  QorIdDataArray read;
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    KyDbObjectId id;
    std::uint16_t operation = 0;
    filer->readHardPointerId(&id);
    filer->readUInt16(&operation);
    // The code is read before this test, so a null entry is dropped as a whole and the next one
    // starts at its pointer.
    if (!id.isNull())
      read.append(id, operation);
  }
  KyDbObjectId material;
  // Versions before the current one hold no material, so nothing may be read for it. Those groups
  // get the drawing's standard material, or none if they are in no drawing.
  if (version >= kCurrentVersion)
    filer->readHardPointerId(&material);
  else if (KyDbDatabase* db = database())
    qorGetStandardMaterialDef(material, db);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mMembers = read;
  mMaterialId = material;
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassGroup::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Groups are not written to DXF files, and dxfInFields() turns file filers away as well; the
  // rest serves the other DXF filers.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpBody::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kLevel, kCurrentVersion);
  for (int i = 0; i < mMembers.count(); ++i) {
    KyDbObjectId id;
    std::int32_t operation = 0;
    mMembers.at(i, id, operation);
    // Tested before either item is written, because an id without its operation would shift the
    // pairing for every later member on reading.
    if (id.isNull() || id.isErased())
      continue;
    filer->writeObjectId(kMemberGroup, id);
    // A 16-bit item: a Boolean would turn intersect and body-only into 1.
    filer->writeInt16(kOperationGroup, static_cast<std::int16_t>(operation));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassGroup::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpBody::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, kLevel, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Ids and operations arrive as separate items and are matched by position: the second id belongs
  // to the second operation.
  KyDbObjectIdArray ids;
  std::vector<std::int32_t> operations;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kMemberGroup)
      ids.push_back(item.asObjectId());
    else if (item.code == kOperationGroup)
      operations.push_back(static_cast<std::int32_t>(item.asInt()));
    else
      return false;
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  mMembers.clear();
  // An id or operation left without its partner is ignored: three ids with two operations give two
  // members. Null ids are skipped only after pairing, so the others keep their own operations.
  const std::size_t pairs = std::min(ids.size(), operations.size());
  for (std::size_t i = 0; i < pairs; ++i)
    if (!ids[i].isNull())
      mMembers.append(ids[i], operations[i]);
  invalidateBody();
  return Kymo::eOk;
}

// ---- the entity ----

QorDbMassGroup::QorDbMassGroup() : QorDbGeo(true)
{
  setImp(std::make_unique<QorImpMassGroup>());
}

std::string& QorDbMassGroup::defaultLayerKey(std::string& key) const
{
  key = "MASSGRPS";
  return key;
}

// A change to a related object, such as a member, may alter the combined shape, so the body is
// dropped and can be built afresh later. An erased group needs none.
Kymo::ErrorStatus QorDbMassGroup::relatedObjectModified(const KyDbObject* sender)
{
  if (!isErased())
    writableImp()->invalidateBody();
  return QorDbGeo::relatedObjectModified(sender);
}

Kymo::ErrorStatus QorDbMassGroup::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kMassGroupClassIdText, true, classId);
}

// Adds an entity under the rules that keep groups a tree: it must be in the same drawing, in no
// other group, and neither this group nor the top of its chain of parents.
Kymo::ErrorStatus QorDbMassGroup::addMember(KyDbObjectId entity, int operation)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (entity.isNull())
    return Kymo::eNullPtr;
  if (entity == objectId())
    return kSelfReference;
  if (!database() || entity.database() != database())
    return Kymo::eInvalidInput;
  {
    KyDbOpenGuard<KyDbObject> member(entity, KyDbOpenMode::eForRead);
    KyDbObjectId other;
    int code = 0;
    // An entity already in this same group passes here and is left to append(), whose refusal
    // becomes eInvalidInput.
    if (member && qorFindMassGroupOf(member.get(), other, code) == Kymo::eOk && other != objectId())
      return Kymo::eAlreadyListed;
  }
  KyDbObjectId top;
  if (auto es = topGroup(top); es != Kymo::eOk)
    return es;
  // Testing the top is enough to prevent a cycle, as every group between it and this one has a
  // parent. With A holding B and B holding C, adding A to C fails here, while adding B to C
  // already failed above because B belongs to A.
  if (entity == top)
    return Kymo::eInvalidInput;
  if (!writableImp()->members().append(entity, operation))
    return Kymo::eInvalidInput;
  writableImp()->membersChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMassGroup::removeMember(KyDbObjectId entity)
{
  if (entity.isNull())
    return Kymo::eNullPtr;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!writableImp()->members().remove(entity))
    return Kymo::eKeyNotFound;
  writableImp()->membersChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMassGroup::removeAllMembers()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  writableImp()->members().clear();
  // Sent even if the list was empty before, so the body is dropped in any case.
  writableImp()->membersChanged();
  return Kymo::eOk;
}

KyDbObjectId QorDbMassGroup::memberAt(int index, int& operation) const
{
  KyDbObjectId id;
  // Starts from the caller's value, so that an index for which at() fills nothing in leaves
  // `operation` as it was.
  std::int32_t code = operation;
  groupImp()->members().at(index, id, code);
  operation = code;
  return id;
}

// Shared frame of the four moves: write check, the move, then the body. Order matters because
// operations apply in sequence: add A, subtract B, add C keeps all of C, whereas add A, add C,
// subtract B cuts B out of C too.
template <class Move> Kymo::ErrorStatus QorDbMassGroup::reorder(Move move)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  move(writableImp()->members());
  writableImp()->invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMassGroup::moveMemberToFront(KyDbObjectId id)
{
  return reorder([&](QorIdDataArray& members) { members.moveToFront(id); });
}

Kymo::ErrorStatus QorDbMassGroup::moveMemberToBack(KyDbObjectId id)
{
  return reorder([&](QorIdDataArray& members) { members.moveToEnd(id); });
}

Kymo::ErrorStatus QorDbMassGroup::moveMemberAfter(KyDbObjectId id, KyDbObjectId other)
{
  return reorder([&](QorIdDataArray& members) { members.moveAfter(id, other); });
}

Kymo::ErrorStatus QorDbMassGroup::moveMemberBefore(KyDbObjectId id, KyDbObjectId other)
{
  return reorder([&](QorIdDataArray& members) { members.moveBefore(id, other); });
}

int QorDbMassGroup::getOperation(KyDbObjectId id) const
{
  // Body-only is the preset answer for an id that the list does not hold.
  std::int32_t operation = kQorMassGroupBodyOnly;
  groupImp()->members().getData(id, operation);
  return operation;
}

Kymo::ErrorStatus QorDbMassGroup::setOperation(KyDbObjectId id, int operation)
{
  // Arguments are checked before write access, so a bad code or an id that is no member gives
  // eInvalidInput even on a group open for reading.
  if (operation < kQorMassGroupAdd || operation > kQorMassGroupIntersect ||
      !groupImp()->members().contains(id))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  writableImp()->members().setData(id, operation);
  writableImp()->invalidateBody();
  return Kymo::eOk;
}

// Looks in this group's own list first and then, if `nested`, depth first in the member groups.
// The two kinds of search fail differently: eInvalidInput for the plain one, eNoMassGroup for the
// nested one.
Kymo::ErrorStatus QorDbMassGroup::findMember(KyDbObjectId id, int& operation, bool nested) const
{
  std::int32_t code = 0;
  // In a nested search the group counts as found within itself; `operation` is not set then, as it
  // has none here.
  if (nested && id == objectId())
    return Kymo::eOk;
  if (groupImp()->members().getData(id, code)) {
    operation = code;
    return Kymo::eOk;
  }
  if (!nested)
    return Kymo::eInvalidInput;
  const QorIdDataArray& members = groupImp()->members();
  for (int i = 0; i < members.count(); ++i) {
    KyDbObjectId memberId;
    members.at(i, memberId, code);
    QorDbMassGroup* inner = nullptr;
    const Kymo::ErrorStatus opened = open(inner, memberId, KyDbOpenMode::eForRead);
    // A member group open for writing cannot be searched, so the answer would be uncertain; the
    // search stops instead of reporting the id as absent. Other failures to open, such as a member
    // that is no group, just move on to the next.
    if (opened == Kymo::eWasOpenForWrite)
      return opened;
    if (opened != Kymo::eOk)
      continue;
    const Kymo::ErrorStatus es = inner->findMember(id, operation, true);
    inner->close();
    // Only eNoMassGroup means that the search should go on; a hit or a real error is passed up at
    // once. `inner` is closed before this, so no return leaves it open.
    if (es != Kymo::eNoMassGroup)
      return es;
  }
  return Kymo::eNoMassGroup;
}

// Appends to `ids` without clearing it: first all direct members, then those of each inner group
// in turn. For a group of B and x, where B holds y, the result is B, x, y.
void QorDbMassGroup::collectMembers(KyDbObjectIdArray& ids) const
{
  const QorIdDataArray& members = groupImp()->members();
  KyDbObjectIdArray own;
  members.copyIds(own);
  ids.insert(ids.end(), own.begin(), own.end());
  for (int i = 0; i < members.count(); ++i) {
    KyDbObjectId id;
    std::int32_t code = 0;
    members.at(i, id, code);
    if (KyDbOpenGuard<QorDbMassGroup> inner(id, KyDbOpenMode::eForRead); inner)
      inner->collectMembers(ids);
  }
}

Kymo::ErrorStatus QorDbMassGroup::parentGroup(KyDbObjectId& group, int& operation) const
{
  return qorFindMassGroupOf(this, group, operation);
}

// Climbs from parent to parent and leaves in `id` the last group reached, which is this group
// itself if it has no parent.
Kymo::ErrorStatus QorDbMassGroup::topGroup(KyDbObjectId& id) const
{
  if (!database())
    return Kymo::eInvalidInput;
  id = objectId();
  // Each group belongs to one parent at most; the bound stops a damaged cycle.
  for (int depth = 0; depth < 1000; ++depth) {
    KyDbOpenGuard<KyDbObject> current(id, KyDbOpenMode::eForRead);
    // Another group open for writing ends the climb with an error. This group is exempt, since
    // addMember() calls here while it is open for writing.
    if (current.status() == Kymo::eWasOpenForWrite && id != objectId())
      return current.status();
    // The first step uses this object directly and so does not depend on whether it could be
    // opened a second time.
    const KyDbObject* object = id == objectId() ? this : current.get();
    KyDbObjectId parent;
    int operation = 0;
    if (!object || qorFindMassGroupOf(object, parent, operation) != Kymo::eOk ||
        parent == objectId())
      return Kymo::eOk;
    id = parent;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMassGroup::saveBodyToFile(const char* path) const
{
  return groupImp()->saveBodyToFile(path, KyGeMatrix3d::kIdentity);
}

Kymo::ErrorStatus QorDbMassGroup::open(QorDbMassGroup*& group, KyDbObjectId id, KyDbOpenMode mode,
                                       bool openErased)
{
  return qorOpenFamilyObject(group, id, mode, openErased);
}

// Finds the group whose list holds the entity. The relation graph supplies the candidates, and
// each candidate's own member list decides. `group` and `operation` are written only on success.
Kymo::ErrorStatus qorFindMassGroupOf(const KyDbObject* entity, KyDbObjectId& group, int& operation)
{
  if (!entity || !entity->database())
    return Kymo::eInvalidInput;
  const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(entity->database());
  if (!graph)
    return kNoRelationGraph;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(entity, related, kinds);
  for (KyDbObjectId id : related) {
    if (id == entity->objectId())
      continue;
    KyDbOpenGuard<QorDbMassGroup> candidate(id, KyDbOpenMode::eForRead);
    // Related objects that are no mass groups, or cannot be opened, are passed over.
    if (!candidate)
      continue;
    std::int32_t code = 0;
    // Other references (a material, a display override) are no membership.
    if (!candidate->groupImp()->members().getData(entity->objectId(), code))
      continue;
    group = id;
    operation = code;
    return Kymo::eOk;
  }
  return Kymo::eNoMassGroup;
}
