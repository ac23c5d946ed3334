// QorDbGridAssemblyStyle.cpp - grid assembly styles: their pieces, the
// transfer of an assembly's own definition into them, and their filing.
#include "QorDbGridAssemblyStyle.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbGridAssembly.h"
#include "QorDbProfileDef.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorVersionLevelFiling.h"

namespace {
// The numbers don't run in the order describe() prints them: edge overrides come before division
// overrides there, though their label number is the higher one. Pair label and count by name, not
// by position.
constexpr unsigned kStyleMergeCountLabel = 14171, kStyleCellOverrideCountLabel = 14172,
                   kStyleDivisionOverrideCountLabel = 14173, kStyleEdgeOverrideCountLabel = 14174;
// First version whose filed data ends with the division override list. Both readers test against
// it: data of version 39 has four lists, data of version 40 has five, and asking for a list that
// was not written would misread what follows.
constexpr std::int16_t kStyleDivisionOverridesVersion = 40;

KyRxObject* createStyle()
{
  return new QorDbGridAssemblyStyle;
}

/// The four lists filed since the first version, in filing order.
constexpr QorGaOverrideKind kOlderLists[] = {
    QorGaOverrideKind::eCellMerge, QorGaOverrideKind::eCellOverride,
    QorGaOverrideKind::eEdgeOverride, QorGaOverrideKind::eEdgeProfileOverride};

/// Whether two members of one list say the same.
bool sameOverride(const QorImpObj& a, const QorImpObj& b)
{
  // Each test casts both records and applies only when both are of that kind; otherwise the pair
  // falls through to the next one. The two paths of a merge are compared in order, so a merge of A
  // with B doesn't equal one of B with A.
  if (const auto* x = QorGeNgCellMergeData::cast(&a), *y = QorGeNgCellMergeData::cast(&b); x && y)
    return x->firstCellPath() == y->firstCellPath() && x->secondCellPath() == y->secondCellPath();
  // The path alone is not enough: two overrides of one cell that name different infills are
  // different records, and both are kept.
  if (const auto* x = QorGeNgCellOverride::cast(&a), *y = QorGeNgCellOverride::cast(&b); x && y)
    return x->cellPath() == y->cellPath() && x->infillId() == y->infillId() &&
           x->hasNoInfill() == y->hasNoInfill();
  if (const auto* x = QorGeNgEdgeOverride::cast(&a), *y = QorGeNgEdgeOverride::cast(&b); x && y)
    return x->edgePath() == y->edgePath() && x->edgeId() == y->edgeId() &&
           x->hasNoEdge() == y->hasNoEdge();
  // The cell assignment and the division together identify the record; the same division id under
  // another cell assignment is another override.
  if (const auto* x = QorGeNgDivisionOverride::cast(&a), *y = QorGeNgDivisionOverride::cast(&b);
      x && y)
    return x->cellAssignmentId() == y->cellAssignmentId() && x->divisionId() == y->divisionId();
  // The last kind also catches mixed pairs: at least one cast is then null, and the answer is
  // false.
  const auto *x = QorGeNgEdgeProfileOverride::cast(&a), *y = QorGeNgEdgeProfileOverride::cast(&b);
  return x && y && x->edgePath() == y->edgePath() && x->profileDefId() == y->profileDefId();
}

/// Whether the list holds a member equal to the record.
bool holdsEqual(const QorImpArray& members, const QorImpObj& record)
{
  // A linear search that skips empty slots, so a null member never counts as equal.
  for (int i = 0; i < members.count(); ++i)
    if (members.at(i) && sameOverride(*members.at(i), record))
      return true;
  return false;
}

/// The id and the material of every component of the kind.
template <class Visit>
void forEachComponent(const QorGaComponentSet& set, QorGaComponentKind kind, Visit visit)
{
  // The set has no common list of components, so each kind walks its own. Null entries are
  // skipped, so there can be fewer visits than the count says; a kind without a case visits
  // nothing.
  switch (kind) {
  case QorGaComponentKind::eInfills:
    for (int i = 0; i < set.infillCount(); ++i)
      if (const auto* infill = set.infillAt(i))
        visit(infill->id(), infill->materialDefId());
    break;
  case QorGaComponentKind::eBoundaryEdges:
    for (int i = 0; i < set.boundaryEdgeCount(); ++i)
      if (const auto* edge = set.boundaryEdgeAt(i))
        visit(edge->id(), edge->materialDefId());
    break;
  case QorGaComponentKind::eInternalEdges:
    for (int i = 0; i < set.internalEdgeCount(); ++i)
      if (const auto* edge = set.internalEdgeAt(i))
        visit(edge->id(), edge->materialDefId());
    break;
  }
}
} // namespace

// The style owns its definition and component set through unique pointers, and either may be
// absent. Beside them it keeps the next free cell and edge assignment ids and the override lists,
// one per override kind. The setters make the style the parent of a piece they take over, so
// pieces should go in through them.
KYRX_DEFINE_MEMBERS(QorImpGridAssemblyStyle, QorImpDictRecord,
                    QorImpGridAssemblyStyle::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpGridAssemblyStyle; })
QOR_CLASS_INFO(QorImpGridAssemblyStyle, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbGridAssemblyStyle, QorDbDictRecord, 23, 3, 129, createStyle,
                        "QOR_GRID_ASSEMBLY_STYLE", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbGridAssemblyStyle, QorDbDictRecord, gQorCoreModule, 13726, -1);

QorImpGridAssemblyStyle::QorImpGridAssemblyStyle() = default;

QorImpGridAssemblyStyle::~QorImpGridAssemblyStyle() = default;

Kymo::ErrorStatus
QorImpGridAssemblyStyle::setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef> definition)
{
  // Handing back the pointer already held would leave two owners of one object and delete it
  // twice, so the argument lets go of it first. This comes before the write check, so it also
  // succeeds on a style not open for write. A null argument goes on and clears the definition.
  if (definition && definition.get() == mDefinition.get()) {
    (void)definition.release(); // ours already
    return Kymo::eOk;
  }
  // On refusal the argument still owns the new definition, which is destroyed on return; the held
  // one stays.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDefinition = std::move(definition);
  if (mDefinition)
    mDefinition->setParentImp(this);
  // New ids continue after the highest one in use: with a highest cell assignment id of 7 the next
  // is 8. Without a definition counting starts at 1.
  mNextCellAssignmentId = mDefinition ? mDefinition->maxCellAssignmentId(0) + 1 : 1;
  mNextEdgeAssignmentId = mDefinition ? mDefinition->maxEdgeAssignmentId(0) + 1 : 1;
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorImpGridAssemblyStyle::setComponentSet(std::unique_ptr<QorGaComponentSet> components)
{
  // Guards against double ownership as in setGridDefinition(). The assignment id counters belong
  // to the definition and are not touched by a new component set.
  if (components && components.get() == mComponents.get()) {
    (void)components.release(); // ours already
    return Kymo::eOk;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mComponents = std::move(components);
  if (mComponents)
    mComponents->setParentImp(this);
  return Kymo::eOk;
}

std::uint16_t QorImpGridAssemblyStyle::newCellAssignmentId()
{
  assertWriteEnabled();
  // Returns the counter and then advances it: at 8 the caller gets 8 and the next call gives 9.
  return mNextCellAssignmentId++;
}

std::uint16_t QorImpGridAssemblyStyle::newEdgeAssignmentId()
{
  assertWriteEnabled();
  return mNextEdgeAssignmentId++;
}

void QorImpGridAssemblyStyle::getComponentMaterials(QorGaComponentKind kind,
                                                    std::vector<std::uint16_t>& componentIds,
                                                    KyDbObjectIdArray& materialIds) const
{
  // Entries are appended, never cleared, so calls for several kinds can gather into the same
  // arrays. Both grow together: a material stands at the same position as its component's id,
  // provided they started equally long.
  if (!mComponents)
    return;
  forEachComponent(*mComponents, kind, [&](std::uint16_t id, KyDbObjectId material) {
    componentIds.push_back(id);
    materialIds.push_back(material);
  });
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::transferFromAssembly(
    QorDbGridAssembly& assembly, bool allMerges, bool allCellOverrides, bool allEdgeOverrides,
    bool allEdgeProfileOverrides, bool allDivisionOverrides)
{
  QorImpGridAssembly& source = *assembly.assemblyImp();
  // An assembly that takes its definition from a style has none of its own to hand over.
  if (source.usesStyleDefinition())
    return Kymo::eInvalidInput;
  // Both clones are made before anything changes, so a failure leaves the style whole.
  std::unique_ptr<QorGeGridAssemblyDef> definition(
      source.gridDefinition() ? QorGeGridAssemblyDef::cast(source.gridDefinition()->clone())
                              : nullptr);
  std::unique_ptr<QorGaComponentSet> components(
      source.componentSet() ? QorGaComponentSet::cast(source.componentSet()->clone()) : nullptr);
  // Both pieces are required; an assembly with only one of them is refused with the style
  // unchanged.
  if (!definition || !components)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The write check has just passed and the clones are new objects, so neither setter has a reason
  // to refuse. This call also restarts the id counters from the new definition.
  setGridDefinition(std::move(definition));
  setComponentSet(std::move(components));
  // Indexed by the numeric value of QorGaOverrideKind, so the order here must follow that
  // enumeration.
  const bool takeAll[kQorGaOverrideKinds] = {allMerges, allCellOverrides, allEdgeOverrides,
                                             allEdgeProfileOverrides, allDivisionOverrides};
  for (int kind = 0; kind < kQorGaOverrideKinds; ++kind) {
    const auto which = static_cast<QorGaOverrideKind>(kind);
    QorImpArray& mine = mLists.arrayToChange(which);
    const QorImpArray& theirs = source.overrideLists().array(which);
    // Division overrides taken earlier stay, so a record taken again must not pile up.
    if (which != QorGaOverrideKind::eDivisionOverride)
      mine.removeAll();
    // A record goes to the style when its kind is taken whole or when it is already marked as
    // coming from the style. With allMerges false and one marked and one unmarked merge, only the
    // marked one moves; the other stays an override of the assembly.
    const auto moves = [&](const QorImpObj* record) {
      return record && (takeAll[kind] || QorGaOverrideLists::isFromStyle(*record));
    };
    // Copies go in list order, and each is compared with what the style holds by then, so equal
    // records within the assembly's own list also arrive once.
    for (int i = 0; i < theirs.count(); ++i)
      if (moves(theirs.at(i)) && !holdsEqual(mine, *theirs.at(i)))
        if (std::unique_ptr<QorImpObj> copy(QorImpObj::cast(theirs.at(i)->clone())); copy) {
          // Only the style's copy is marked; the assembly's record is left as it is.
          QorGaOverrideLists::markFromStyle(*copy);
          mine.append(std::move(copy));
        }
    // Removal runs in a second pass, from the end, so that the indices still to be visited don't
    // shift: with A and C of A, B, C moving, 2 goes first and then 0. A record skipped as a
    // duplicate is removed too, since the style already has its equal.
    for (int i = theirs.count() - 1; i >= 0; --i)
      if (moves(theirs.at(i)))
        source.removeOverrideAt(which, i);
  }
  return Kymo::eOk;
}

QorGridParts QorImpGridAssemblyStyle::parts() const
{
  // Plain pointers for passing a call on to both pieces; they own nothing, and either may be null.
  return {mDefinition.get(), mComponents.get()};
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpGridAssemblyStyle::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mDefinition = qorGridCloneFor(*this, source->mDefinition.get());
  mComponents = qorGridCloneFor(*this, source->mComponents.get());
  // The counters are copied, not worked out again from the definition. If the source stands at 9
  // while its highest id in use is 5, the copy also goes on at 9.
  mNextCellAssignmentId = source->mNextCellAssignmentId;
  mNextEdgeAssignmentId = source->mNextEdgeAssignmentId;
  return mLists.copyFrom(source->mLists);
}

void QorImpGridAssemblyStyle::getReferences(QorObjReferenceMap& map) const
{
  QorImpDictRecord::getReferences(map);
  parts().getReferences(map);
  // Of the override lists only this one is asked, as its records name a profile definition.
  // audit() purges the same list.
  mLists.array(QorGaOverrideKind::eEdgeProfileOverride).getReferences(map);
}

void QorImpGridAssemblyStyle::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::setDatabaseDefaults(database);
  parts().setDatabaseDefaults(database);
}

void QorImpGridAssemblyStyle::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::applyObjectDefaults(database);
  parts().applyObjectDefaults(database);
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpDictRecord::scaleBy(scale); es != Kymo::eOk)
    return es;
  return parts().scaleBy(scale);
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::audit(KyDbAuditInfo* info)
{
  // Kept for the return value: the lists are audited even when the base reports an error, and
  // their own results don't change the answer.
  const auto es = QorImpDictRecord::audit(info);
  // arrayIfMade() passes over lists that don't exist, where arrayToChange() is meant for writing.
  for (int kind = 0; kind < kQorGaOverrideKinds; ++kind)
    if (QorImpArray* list = mLists.arrayIfMade(static_cast<QorGaOverrideKind>(kind)))
      list->audit(info);
  // The audit info may be null, and references are purged only when the audit is allowed to fix.
  if (info && info->fixErrors()) {
    int count = 0;
    int fix = 1;
    if (QorImpArray* profiles = mLists.arrayIfMade(QorGaOverrideKind::eEdgeProfileOverride))
      profiles->purgeReferences(count, &fix);
  }
  return es;
}

void QorImpGridAssemblyStyle::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  if (mComponents)
    mComponents->describe(list);
  if (mDefinition)
    mDefinition->describe(list);
  list.addInteger(qorCoreMessage(kStyleMergeCountLabel), cellMergeCount());
  list.addInteger(qorCoreMessage(kStyleCellOverrideCountLabel), cellOverrideCount());
  list.addInteger(qorCoreMessage(kStyleEdgeOverrideCountLabel), edgeOverrideCount());
  list.addInteger(qorCoreMessage(kStyleDivisionOverrideCountLabel), divisionOverrideCount());
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::getComponentIds(std::vector<int>& indices,
                                                           std::vector<std::string>& names,
                                                           KyDbObjectIdArray& ids) const
{
  if (!mComponents)
    return Kymo::eOk;
  // Fills the three arrays in step. What goes into `indices` is the component's id, not its
  // position; setComponentIds() looks components up by that same id.
  const auto add = [&](const auto* component) {
    indices.push_back(component->id());
    names.push_back(component->name());
    ids.push_back(component->materialDefId());
  };
  // Infills for which hook6() is false are left out; the edges below have no such condition.
  for (int i = 0; i < mComponents->infillCount(); ++i)
    if (const auto* infill = mComponents->infillAt(i); infill && infill->hook6())
      add(infill);
  for (int i = 0; i < mComponents->boundaryEdgeCount(); ++i)
    if (const auto* edge = mComponents->boundaryEdgeAt(i))
      add(edge);
  for (int i = 0; i < mComponents->internalEdgeCount(); ++i)
    if (const auto* edge = mComponents->internalEdgeAt(i))
      add(edge);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::setComponentIds(const std::vector<int>& indices,
                                                           const KyDbObjectIdArray& ids)
{
  if (!mComponents)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Stops at the shorter array, so an id without a material, or a material without an id, is
  // ignored.
  for (std::size_t i = 0; i < indices.size() && i < ids.size(); ++i) {
    const auto id = static_cast<std::uint16_t>(indices[i]);
    // The first match wins, in the order infill, boundary edge, internal edge, so one entry
    // changes one component at most. An id found in none of them is passed over without an error.
    if (auto* infill = mComponents->infillById(id))
      infill->setMaterialDefId(ids[i]);
    else if (auto* edge = mComponents->boundaryEdgeById(id))
      edge->setMaterialDefId(ids[i]);
    else if (auto* internal = mComponents->internalEdgeById(id))
      internal->setMaterialDefId(ids[i]);
  }
  return Kymo::eOk;
}

void QorImpGridAssemblyStyle::dropDuplicateOverrides()
{
  for (const QorGaOverrideKind kind : kOlderLists) {
    QorImpArray& members = mLists.arrayToChange(kind);
    // Goes from the end and removes the later of two equal records, so the first one stays in
    // place: A, B, A, A becomes A, B. Index 0 has nothing before it and is not tested.
    for (int i = members.count() - 1; i > 0; --i)
      for (int earlier = 0; earlier < i; ++earlier)
        if (members.at(i) && members.at(earlier) &&
            sameOverride(*members.at(earlier), *members.at(i))) {
          members.removeAt(i);
          // After the removal index i no longer means the record being compared, so the search for
          // it must end here.
          break;
        }
  }
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order from here on is the format: qdfInFields() reads the same values in the same
  // sequence. The version written is the current one, whatever version the style was read with.
  filer->writeInt16(kCurrentVersion);
  qorQdfOutSubObject(filer, mDefinition.get(), kCurrentVersion);
  qorQdfOutSubObject(filer, mComponents.get(), kCurrentVersion);
  filer->writeUInt16(mNextCellAssignmentId);
  filer->writeUInt16(mNextEdgeAssignmentId);
  for (const QorGaOverrideKind kind : kOlderLists)
    mLists.qdfOutFields(filer, kind);
  // Last on purpose of the format: everything before it has the same layout in data older than
  // this list.
  return mLists.qdfOutFields(filer, QorGaOverrideKind::eDivisionOverride);
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorImpGridAssemblyStyle::desc());
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // The version read is recorded on the object and also decides below whether a fifth list
  // follows.
  setVersion(version);
  qorQdfInSubObject(filer, this, mDefinition, version);
  qorQdfInSubObject(filer, this, mComponents, version);
  filer->readUInt16(&mNextCellAssignmentId);
  filer->readUInt16(&mNextEdgeAssignmentId);
  for (const QorGaOverrideKind kind : kOlderLists)
    if (auto es = mLists.qdfInFields(filer, kind); es != Kymo::eOk)
      return es;
  if (version >= kStyleDivisionOverridesVersion)
    return mLists.qdfInFields(filer, QorGaOverrideKind::eDivisionOverride);
  // Reached only for data older than version 40; from then on the lists are kept as read.
  dropDuplicateOverrides();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorImpGridAssemblyStyle",
                                   [&] { return QorImpDictRecord::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  qorDxfOutSubObject(filer, mDefinition.get());
  qorDxfOutSubObject(filer, mComponents.get());
  // The group takes a signed value, so ids above 32767 go out negative: 40000 is written as
  // -25536, and the cast to unsigned in dxfInFields() gives 40000 again.
  filer->writeInt16(70, static_cast<std::int16_t>(mNextCellAssignmentId));
  filer->writeInt16(71, static_cast<std::int16_t>(mNextEdgeAssignmentId));
  for (const QorGaOverrideKind kind : kOlderLists)
    mLists.dxfOutSubObjects(filer, kind);
  return mLists.dxfOutSubObjects(filer, QorGaOverrideKind::eDivisionOverride);
}

Kymo::ErrorStatus QorImpGridAssemblyStyle::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorImpGridAssemblyStyle", [&] { return QorImpDictRecord::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Each piece and each value is checked as it is read, so the first failure ends the reading and
  // leaves the later fields as they were.
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mDefinition); es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mComponents); es != Kymo::eOk)
    return es;
  std::int64_t cellIds = 0, edgeIds = 0;
  if (auto es = qorGridDxfInInt(filer, 70, cellIds); es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInInt(filer, 71, edgeIds); es != Kymo::eOk)
    return es;
  // Turns a negative group value back into the id it was written from, and is done only once both
  // values have been read.
  mNextCellAssignmentId = static_cast<std::uint16_t>(cellIds);
  mNextEdgeAssignmentId = static_cast<std::uint16_t>(edgeIds);
  for (const QorGaOverrideKind kind : kOlderLists)
    if (auto es = qorGridDxfInArray(filer, mLists.arrayToChange(kind)); es != Kymo::eOk)
      return es;
  if (version >= kStyleDivisionOverridesVersion)
    return qorGridDxfInArray(filer, mLists.arrayToChange(QorGaOverrideKind::eDivisionOverride));
  return Kymo::eOk;
}

// The database object ---------------------------------------------------------

QorDbGridAssemblyStyle::QorDbGridAssemblyStyle() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpGridAssemblyStyle>());
}

Kymo::ErrorStatus QorDbGridAssemblyStyle::message(const KyDbObject* sender, int messageKind,
                                                  int relationKind)
{
  // Only message kind 1 from a profile definition is handled here; everything else goes on to
  // QorDbObject.
  if (messageKind != 1 || !QorDbProfileDef::cast(sender))
    return QorDbObject::message(sender, messageKind, relationKind);
  if (isErased())
    return Kymo::eOk;
  // Must be read before upgradeOpen(), which changes the answer.
  const bool wasWritable = isWriteEnabled();
  const auto opened = upgradeOpen();
  // A style already open for write is as good as upgraded. If it can't be opened for write, the
  // message is dropped and the sender sees no error.
  if (opened != Kymo::eOk && opened != Kymo::eWasOpenForWrite)
    return Kymo::eOk;
  // No field is changed; the write check is all that is done in answer to the profile's message.
  assertWriteEnabled();
  // Gives back only the write access gained here; a caller that had the style open for write keeps
  // it.
  if (!wasWritable)
    downgradeOpen();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbGridAssemblyStyle::open(QorDbGridAssemblyStyle*& style, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(style, id, mode, openErased);
}

Kymo::ErrorStatus QorDbGridAssemblyStyle::openInTransaction(QorDbGridAssemblyStyle*& style,
                                                            KyDbObjectId id, KyDbOpenMode mode,
                                                            bool openErased)
{
  return qorOpenFamilyObjectInTransaction(style, id, mode, openErased);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbGridAssemblyStyle, QorDbDictRecord)
