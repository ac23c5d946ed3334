// QorInplaceEditor.cpp - in-place editor records, their components and
// override, the drawing's editor table and the command classification.
#include "QorInplaceEditor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorEditInPlaceProfile.h"
#include "QorEditState.h"
#include "QorFilingConvention.h"
#include "QorInplaceEditCommands.h"
#include "QorObjReferenceMap.h"

// Keeps running in-place edits as records in the drawing and carries changes between an edited
// object and its edit entities. A record holds an editor, which holds components that each point
// at one edit entity. A per-drawing table maps the edited object to its record, and an override on
// the object repeats the record's id, so the entry can be restored. Modified messages reach the
// record, which lends the opened edited object to the editor while components react. That lent
// pointer must be cleared before the object is closed or the call returns.
KYRX_DEFINE_MEMBERS(QorInplaceEditorComponent, QorImpObj, QorInplaceEditorComponent::kVersion,
                    []() -> KyRxObject* { return new QorInplaceEditorComponent; })
QOR_CLASS_INFO(QorInplaceEditorComponent, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorInplaceEditorOverride, QorOverride, QorInplaceEditorOverride::kVersion,
                    []() -> KyRxObject* { return new QorInplaceEditorOverride; })
QOR_CLASS_INFO(QorInplaceEditorOverride, QorOverride, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpInplaceEditor, QorImpDictRecord, QorImpInplaceEditor::kVersion,
                    []() -> KyRxObject* { return new QorImpInplaceEditor; })
QOR_CLASS_INFO(QorImpInplaceEditor, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbInplaceEditor, QorDbDictRecord, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbInplaceEditor; }, "QOR_INPLACE_EDITOR",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbInplaceEditor, QorDbDictRecord, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kCopySuffixText = 14033;

// The message kind the relays act on; others pass to the base class or are refused.
constexpr int kModifiedMessage = 1;
// Values handed out as `kind`: the copy and transform lists give 2, the drawing list gives 1, and
// 0 stands for a command in no list.
constexpr int kCopyKind = 2, kDrawingKind = 1;

/// Commands that copy, restructure or reshape what they select.
constexpr std::array kCopyCommands{"ARRAY",     "-ARRAY",   "BLOCK",       "BREAK",    "COPY",
                                   "COPYLINK",  "COPYBASE", "CUTCLIP",     "COPYCLIP", "EXPLODE",
                                   "EXTEND",    "GROUP",    "GRIP_MIRROR", "MIRROR",   "OFFSET",
                                   "PASTECLIP", "TRIM"};
/// Commands that write, close, export or reference the drawing.
constexpr std::array kDrawingCommands{
    "ACISOUT", "CLOSE",  "DXFOUT",  "DVBOUT", "DWFOUT",  "DWFOUTD",  "IGESOUT", "IMAGE",
    "PSOUT",   "QUIT",   "QSAVE",   "RENAME", "REFEDIT", "REFCLOSE", "SAVE",    "SAVEAS",
    "STLOUT",  "WBLOCK", "-WBLOCK", "WMFOUT", "XREF",    "XBIND",    "XCLIP",   "XATTACH"};
// Kept apart from the copy list although they give the same kind, so the editor's classifyCommand
// doesn't claim them by itself; the record asks for them second.
constexpr std::array kTransformCommands{"ROTATE", "SCALE", "GRIP_ROTATE", "GRIP_SCALE"};

template <std::size_t N> bool listed(const std::array<const char*, N>& list, const char* name)
{
  // The comparison is exact and case-sensitive: "COPY" is found, "copy" isn't. A null name is in
  // no list.
  return name && std::any_of(list.begin(), list.end(),
                             [name](const char* entry) { return std::strcmp(entry, name) == 0; });
}

QorInPlaceEditorTable* tableOfId(KyDbObjectId id)
{
  // A null id has no drawing to ask. Callers take the null table as "no edit here".
  return id.isNull() ? nullptr : qorInplaceEditorTable(id.database());
}

void writeCoordSystem(KyDbQdfFiler* filer, const KyGeMatrix3d& matrix)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  // Filed as origin, x, y and z axis; readCoordSystem reads the same four in the same order, so
  // the two must change together.
  filer->writePoint3d(origin);
  filer->writeVector3d(x);
  filer->writeVector3d(y);
  filer->writeVector3d(z);
}

KyGeMatrix3d readCoordSystem(KyDbQdfFiler* filer)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  filer->readPoint3d(&origin);
  filer->readVector3d(&x);
  filer->readVector3d(&y);
  filer->readVector3d(&z);
  // A failed read isn't noticed here; the caller returns the filer's status once its own fields
  // are read.
  KyGeMatrix3d matrix;
  matrix.setCoordSystem(origin, x, y, z);
  return matrix;
}

/// Reads the version framing of a class level that files version 40.
Kymo::ErrorStatus readLevelVersion(KyDbQdfFiler* filer, std::int16_t& version)
{
  return qorQdfInClassVersion(filer, 40, version);
}

/// Walks the table in id order, opening each editor for read, until `found` answers true.
template <class Found> bool walkEditors(const QorInPlaceEditorTable* table, Found found)
{
  if (!table)
    return false;
  for (const auto& [edited, editorId] : table->entries()) {
    QorDbInplaceEditor* editor = nullptr;
    // An entry whose editor can't be opened is passed over, so it doesn't hide the editors behind
    // it.
    if (QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    // The answer is kept until the editor is closed. A callback must copy out what it needs, since
    // the editor reference ends with the call, and must not change the table being walked.
    const bool done = found(edited, editorId, *editor);
    editor->close();
    if (done)
      return true;
  }
  return false;
}

void appendUnlisted(KyDbObjectIdArray& ids, KyDbObjectId id)
{
  if (std::find(ids.begin(), ids.end(), id) == ids.end())
    ids.push_back(id);
}

template <class Each> void collectTable(const QorInPlaceEditorTable& table, Each each)
{
  // Like walkEditors, but without an early stop: each editor that opens is handed over, and `each`
  // must leave the table as it is.
  for (const auto& [edited, editorId] : table.entries()) {
    QorDbInplaceEditor* editor = nullptr;
    if (QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    each(edited, editorId, *editor);
    editor->close();
  }
}

/// Upgrades an object to write when it is open for read; true when this call did.
bool upgradeForRelay(const KyDbObject* object, Kymo::ErrorStatus& es)
{
  auto* writable = const_cast<KyDbObject*>(object);
  // Write access that was there before belongs to somebody else; the false keeps the caller from
  // downgrading it.
  if (writable->isWriteEnabled()) {
    es = Kymo::eOk;
    return false;
  }
  // eWasOpenForWrite also comes back as false. The relays accept that status as writable, but
  // don't downgrade afterwards, as the upgrade wasn't theirs.
  es = writable->upgradeOpen();
  return es == Kymo::eOk;
}

} // namespace

// ---------------------------------------------------------------- table

KyDbObjectId QorInPlaceEditorTable::editorOf(KyDbObjectId objectId) const
{
  const auto found = mEditors.find(objectId);
  return found == mEditors.end() ? KyDbObjectId() : found->second;
}

KyDbObjectId QorInPlaceEditorTable::editedObjectOf(KyDbObjectId editorId) const
{
  // The map is keyed by the edited object, so the way back from an editor is a linear search; a
  // null id means the editor has no entry.
  for (const auto& [edited, editor] : mEditors)
    if (editor == editorId)
      return edited;
  return {};
}

void QorInPlaceEditorTable::collectRecordIds(KyDbObjectIdArray& ids) const
{
  // Appends to what the caller already has, without clearing it or looking for duplicates.
  for (const auto& entry : mEditors)
    ids.push_back(entry.second);
}

// ------------------------------------------------------------ component

Kymo::ErrorStatus QorInplaceEditorComponent::copyFrom(const KyRxObject* other)
{
  const auto* source = QorInplaceEditorComponent::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // Only the id is copied: the copy points at the same edit entity as its source, and no entity is
  // cloned.
  mObjectId = source->mObjectId;
  mHasEditEntity = source->mHasEditEntity;
  mIsLinked = source->mIsLinked;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorInplaceEditorComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // After the base fields come version, id and the two flags; qdfInFields reads them in exactly
  // this order.
  filer->writeInt16(kVersion);
  filer->writeHardPointerId(mObjectId);
  filer->writeBool(mHasEditEntity);
  filer->writeBool(mIsLinked);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorInplaceEditorComponent::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorInplaceEditorComponent::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevelVersion(filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readHardPointerId(&mObjectId);
  filer->readBool(&mHasEditEntity);
  filer->readBool(&mIsLinked);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorInplaceEditorComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base class writes anything. Other DXF filers get the base fields and the
  // version, but neither the object id nor the flags.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorInplaceEditorComponent", kVersion);
}

Kymo::ErrorStatus QorInplaceEditorComponent::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorInplaceEditorComponent", kVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

void QorInplaceEditorComponent::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  // This reference is what lets the editor record hear of changes to the edit entity. A component
  // that has no entity yet adds none.
  if (!mObjectId.isNull())
    map.addDisplayReference(mObjectId);
}

bool QorInplaceEditorComponent::sourceRecord(KyDbObjectId& recordId, bool& flag) const
{
  // Both outputs are reset before the false, so a caller never reads values left from an earlier
  // question.
  recordId = KyDbObjectId();
  flag = false;
  return false;
}

Kymo::ErrorStatus QorInplaceEditorComponent::beginEdit()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // createEditEntity has to leave an object id behind: the editor's beginEdit drops components
  // whose id is still null.
  return createEditEntity();
}

Kymo::ErrorStatus QorInplaceEditorComponent::saveAs(const QorInplaceEditingParams* params)
{
  // The edit entity's present shape is taken in first; if that fails, the parameters aren't
  // applied.
  if (auto es = onEditEntityModified(); es != Kymo::eOk)
    return es;
  return applyParams(params);
}

Kymo::ErrorStatus QorInplaceEditorComponent::setObjectId(KyDbObjectId id)
{
  // Setting the value already held succeeds without write access, so it works on a record open for
  // read. A real change needs the record open for write.
  if (id == mObjectId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mObjectId = id;
  return Kymo::eOk;
}

// Serves the component's flags: `field` is one of its members, changed in place under the same
// rule as setObjectId.
Kymo::ErrorStatus QorInplaceEditorComponent::setFlag(bool& field, bool flag)
{
  if (field == flag)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = flag;
  return Kymo::eOk;
}

QorImpInplaceEditor* QorInplaceEditorComponent::editor() const
{
  // Two steps up: the parent of a component is the array, and the array's parent is the editor. A
  // component outside an array has no editor and gets null.
  const QorImpObj* array = parentImp();
  return array ? QorImpInplaceEditor::cast(array->parentImp()) : nullptr;
}

KyDbObject* QorInplaceEditorComponent::editedObject() const
{
  const QorImpInplaceEditor* owner = editor();
  // Non-null only while the editor has the edited object on loan, as during beginEdit, a save or a
  // relayed change; components must not keep the pointer.
  return owner ? owner->openedEditedObject() : nullptr;
}

KyGeMatrix3d QorInplaceEditorComponent::editedObjectEcs() const
{
  const QorImpInplaceEditor* owner = editor();
  return owner ? owner->editedObjectEcs() : KyGeMatrix3d();
}

void QorInplaceEditorComponent::eraseEditEntity()
{
  if (assertWriteEnabled() != Kymo::eOk)
    return;
  KyDbObjectId layerId;
  {
    // Opened just to learn the layer. The guard's scope ends before the entity is opened again for
    // write below, once the layer is unlocked.
    KyDbOpenGuard<KyDbEntity> entity(mObjectId, KyDbOpenMode::eForRead);
    if (entity.openStatus() != Kymo::eOk)
      return;
    layerId = entity->layerId();
  }
  // The user may have locked the edit entity's layer; the erase goes through
  // and the layer ends as locked as it was.
  KyDbLayerTableRecord* layer = nullptr;
  bool wasLocked = false;
  // When the layer can't be opened, `layer` stays null: the erase is tried all the same and there
  // is no lock to put back.
  if (kyDbOpenObject(layer, layerId, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    wasLocked = layer->isLocked();
    if (wasLocked)
      layer->setIsLocked(false);
  }
  KyDbEntity* entity = nullptr;
  if (kyDbOpenObject(entity, mObjectId, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    // The flag falls only after a successful erase, so hasEditEntity keeps counting an entity that
    // is still there. The object id isn't cleared.
    if (entity->erase() == Kymo::eOk)
      mHasEditEntity = false;
    entity->close();
  }
  if (layer) {
    // Runs whether or not the erase worked, so a failed erase doesn't leave the user's layer
    // unlocked.
    layer->setIsLocked(wasLocked);
    layer->close();
  }
}

// ------------------------------------------------------------- override

Kymo::ErrorStatus QorInplaceEditorOverride::copyFrom(const KyRxObject* other)
{
  const auto* source = QorInplaceEditorOverride::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mEditorId = source->mEditorId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorInplaceEditorOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorOverride::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeHardPointerId(mEditorId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorInplaceEditorOverride::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorOverride::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevelVersion(filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readHardPointerId(&mEditorId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorInplaceEditorOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorOverride::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorInplaceEditorOverride", kVersion);
}

Kymo::ErrorStatus QorInplaceEditorOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorOverride::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorInplaceEditorOverride", kVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorInplaceEditorOverride::setEditorId(KyDbObjectId id)
{
  if (id == mEditorId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mEditorId = id;
  return Kymo::eOk;
}

// ----------------------------------------------------- editor (imp)

QorImpInplaceEditor::QorImpInplaceEditor()
{
  mComponents.setName(kComponentsName);
  // Components climb through the array's parent to reach their editor; without this link they
  // would find neither the editor nor the edited object.
  mComponents.setParentImp(this);
}

Kymo::ErrorStatus QorImpInplaceEditor::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpInplaceEditor::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  // The copied components keep the ids of the source's edit entities, so both editors then refer
  // to the same ones.
  if (auto es = mComponents.copyFrom(&source->mComponents); es != Kymo::eOk)
    return es;
  mStartStateId = source->mStartStateId;
  mUcsAtStart = source->mUcsAtStart;
  mEditedObjectEcs = source->mEditedObjectEcs;
  mEditedObjectId = source->mEditedObjectId;
  mOpenedEditedObject = source->mOpenedEditedObject;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  if (auto es = mComponents.qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is version, components, start state, UCS, ECS, edited object, and qdfInFields
  // follows it. The pointer to the opened edited object isn't filed, since it has meaning only
  // during a call.
  filer->writeHardPointerId(mStartStateId);
  writeCoordSystem(filer, mUcsAtStart);
  writeCoordSystem(filer, mEditedObjectEcs);
  filer->writeHardPointerId(mEditedObjectId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpInplaceEditor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevelVersion(filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  if (auto es = mComponents.qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readHardPointerId(&mStartStateId);
  mUcsAtStart = readCoordSystem(filer);
  mEditedObjectEcs = readCoordSystem(filer);
  filer->readHardPointerId(&mEditedObjectId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpInplaceEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorImpInplaceEditor", kVersion);
}

Kymo::ErrorStatus QorImpInplaceEditor::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpInplaceEditor", kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

void QorImpInplaceEditor::getReferences(QorObjReferenceMap& map) const
{
  QorImpDictRecord::getReferences(map);
  mComponents.getReferences(map);
  // An editor not yet placed in a record has no id to look up, so only its components' references
  // count.
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return;
  KyDbObjectId edited;
  // The edited object comes from the table, not from mEditedObjectId. Before the entry exists this
  // adds nothing, which is why the references are gathered a second time after the object has been
  // entered.
  if (qorFindEditedObjectOfEditor(owner->objectId(), edited))
    map.addDisplayReference(edited);
}

Kymo::ErrorStatus QorImpInplaceEditor::openEditedObject(KyDbEntity*& entity)
{
  // On success the caller owes a close and a cleared pointer: through closeEditedObject after a
  // change, or by hand where nothing was changed. On failure the stored pointer is left as it was.
  if (auto es = kyDbOpenObject(entity, mEditedObjectId, KyDbOpenMode::eForWrite); es != Kymo::eOk)
    return es;
  mOpenedEditedObject = entity;
  return Kymo::eOk;
}

void QorImpInplaceEditor::closeEditedObject(KyDbEntity* entity)
{
  // Meant for the paths that changed the object: a family entity has its references gathered again
  // before the close. Error paths close the entity directly and skip this.
  if (auto* family = QorDbEntity::cast(entity))
    family->setReferencesChanged();
  entity->assertWriteEnabled();
  entity->close();
  // The entity can't be used after its close, so the loan to the components ends here.
  mOpenedEditedObject = nullptr;
}

Kymo::ErrorStatus QorImpInplaceEditor::beginEdit()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbEntity* edited = nullptr;
  if (auto es = openEditedObject(edited); es != Kymo::eOk)
    return es;
  // Taken before the components are created, so they can ask for it while building their edit
  // entities, and so a save can give it back later.
  edited->getEcs(mEditedObjectEcs);
  if (auto es = createComponents(); es != Kymo::eOk) {
    // Some components may already have made an entity when a later one failed; those are erased
    // before the edited object is closed unchanged.
    eraseEditEntities();
    edited->close();
    mOpenedEditedObject = nullptr;
    return es;
  }
  // The statuses aren't gathered: a component that couldn't make its entity still has a null id,
  // and the next loop removes it.
  for (int i = 0; i < componentCount(); ++i)
    componentAt(i)->beginEdit();
  // Walks backwards so a removal doesn't shift components still to be visited. With null ids at 1
  // and 2 of three, index 2 goes first, then 1, and component 0 stays.
  for (int i = componentCount() - 1; i >= 0; --i)
    if (componentAt(i)->objectId().isNull())
      mComponents.removeAt(i);
  // An edit with nothing to edit is refused. The edited object is closed without being reported as
  // changed.
  if (componentCount() == 0) {
    edited->close();
    mOpenedEditedObject = nullptr;
    return Kymo::eInvalidInput;
  }
  updateSizeMeasure();
  // The components carry the ids of their new edit entities only now, so the record's references
  // have to be gathered again.
  setOwnerReferencesChanged();
  closeEditedObject(edited);
  return Kymo::eOk;
}

// The common course of both saves: `step` runs on each component, then `hook` once, with the
// edited object open for write and lent to the components. It fails for an editor without
// components or an edited object that can't be opened; what `step` and `hook` return doesn't alter
// the result.
Kymo::ErrorStatus QorImpInplaceEditor::finishSave(
    const std::function<Kymo::ErrorStatus(QorInplaceEditorComponent&)>& step,
    const std::function<Kymo::ErrorStatus()>& hook, bool giveEcsBack)
{
  if (componentCount() == 0)
    return Kymo::eInvalidInput;
  KyDbEntity* edited = nullptr;
  if (auto es = openEditedObject(edited); es != Kymo::eOk)
    return es;
  assertWriteEnabled();
  for (int i = 0; i < componentCount(); ++i)
    step(*componentAt(i));
  hook();
  // Comes after the components and the hook, so the ECS remembered at the begin has the last word
  // over any they set. Entities that aren't QorDbGeo keep theirs.
  if (auto* geo = QorDbGeo::cast(edited); geo && giveEcsBack)
    geo->setEcs(mEditedObjectEcs);
  // Closing the edited object lets its dependents hear of it, which may leave
  // this record no longer open for write: the edit entities go first.
  eraseEditEntities();
  closeEditedObject(edited);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::saveEdit()
{
  return finishSave([](QorInplaceEditorComponent& component) { return component.commit(); },
                    [this] { return onSave(); }, givesEcsBack());
}

Kymo::ErrorStatus QorImpInplaceEditor::saveEditAs(const QorInplaceEditingParams* params)
{
  // Same course as saveEdit, with saveAs in place of commit, and the remembered ECS is never given
  // back.
  return finishSave(
      [params](QorInplaceEditorComponent& component) { return component.saveAs(params); },
      [this, params] { return onSavedAs(params); }, false);
}

Kymo::ErrorStatus QorImpInplaceEditor::saveComponentAs(int index,
                                                       const QorInplaceEditingParams* params)
{
  if (!params)
    return Kymo::eInvalidInput;
  KyDbEntity* edited = nullptr;
  if (auto es = openEditedObject(edited); es != Kymo::eOk)
    return es;
  // Unlike the full saves, this leaves the edit entities in place, so the edit goes on after one
  // component is saved.
  if (QorInplaceEditorComponent* component = componentAt(index)) {
    assertWriteEnabled();
    component->saveComponentAs(params);
    closeEditedObject(edited);
    return Kymo::eOk;
  }
  // No component at that index: the object is closed without being reported as changed, and the
  // call still counts as eOk.
  edited->close();
  mOpenedEditedObject = nullptr;
  return Kymo::eOk;
}

QorInplaceEditorComponent* QorImpInplaceEditor::firstComponentFor(KyDbObjectId id) const
{
  // The lowest index wins when several components answer for the same id; the other lookups by id
  // keep to that order.
  for (int i = 0; i < componentCount(); ++i)
    if (componentAt(i)->isFor(id))
      return componentAt(i);
  return nullptr;
}

Kymo::ErrorStatus QorImpInplaceEditor::editEntityModified(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // An id that belongs to no component is ignored and still gives eOk. With several matches only
  // the first component hears of the change.
  if (QorInplaceEditorComponent* component = firstComponentFor(id))
    component->onEditEntityModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::editedObjectModified()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < componentCount(); ++i)
    if (componentAt(i)->hasEditEntity())
      componentAt(i)->onEditedObjectModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::discardComponentResult(KyDbObjectId id)
{
  if (QorInplaceEditorComponent* component = firstComponentFor(id))
    component->discardResult();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::discardEdit()
{
  // Only the edit entities go. The edited object isn't opened, so results already written into it
  // stay; discardResultsInEditedObject takes those back first.
  eraseEditEntities();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::discardResultsInEditedObject(KyDbOpenMode mode)
{
  if (KyDbOpenGuard<KyDbObject> edited(editedObjectId(), mode); edited) {
    // The components reach the object through this loan while they take back their results. It is
    // cleared before the guard closes the object.
    setOpenedEditedObject(edited.get());
    for (int i = 0; i < componentCount(); ++i)
      componentAt(i)->discardResult();
    setOpenedEditedObject(nullptr);
  }
  // Runs even when the edited object couldn't be opened, so the edit entities go either way. The
  // qualified name calls this class's own discardEdit, so an override that calls this function
  // isn't entered again.
  return QorImpInplaceEditor::discardEdit();
}

void QorImpInplaceEditor::collectComponentIds(KyDbObjectIdArray& ids) const
{
  for (int i = 0; i < componentCount(); ++i)
    componentAt(i)->collectIds(ids);
}

bool QorImpInplaceEditor::drawComponent(QorStreamKymo& stream, KyDbObjectId id,
                                        void* drawData) const
{
  const QorInplaceEditorComponent* component = firstComponentFor(id);
  // False when no component stands for the id, so the caller can tell that nothing was drawn here.
  return component && component->draw(stream, drawData);
}

// Component 0 sets the measure; later ones only make it smaller.
Kymo::ErrorStatus QorImpInplaceEditor::updateSizeMeasure()
{
  QorInplaceSizeMeasure& shared = qorInplaceSizeMeasure();
  // Stays true unless a component gets measured, which also holds when an object of another class
  // ends the loop early.
  shared.open = true;
  double running = 5.0;
  bool measured = false;
  for (int i = 0; i < componentCount(); ++i) {
    QorDbEditInPlaceProfile* profile = nullptr;
    const Kymo::ErrorStatus es =
        QorDbEditInPlaceProfile::open(profile, componentAt(i)->objectId(), KyDbOpenMode::eForRead);
    // An object of the wrong class ends the measuring at once, while any other failure to open it
    // merely skips that component.
    if (es == Kymo::eNotThatKindOfClass)
      return es;
    if (es != Kymo::eOk)
      continue;
    const double measure = profile->sizeMeasure();
    profile->close();
    // Measures of 8, 3 and 6 give 8, then 3, and 3 stays. The starting 5.0 takes part only when
    // component 0 wasn't measured.
    if (i == 0 || measure < running)
      running = measure;
    measured = true;
  }
  if (measured) {
    shared.open = false;
    shared.value = running;
  }
  return Kymo::eOk;
}

bool QorImpInplaceEditor::classifyCommand(const char* name, int& kind) const
{
  // Reset first, so a name in neither list leaves 0: "TRIM" gives 2, "QSAVE" gives 1, "LINE" gives
  // 0 and false.
  kind = 0;
  if (listed(kCopyCommands, name))
    kind = kCopyKind;
  else if (listed(kDrawingCommands, name))
    kind = kDrawingKind;
  return kind != 0;
}

bool QorImpInplaceEditor::classifyTransformCommand(const char* name, int& kind) const
{
  // Leaves `kind` alone when it doesn't claim the command, unlike classifyCommand, which clears
  // it.
  if (!listed(kTransformCommands, name))
    return false;
  kind = kCopyKind;
  return true;
}

Kymo::ErrorStatus QorImpInplaceEditor::setUcsAtStart(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // This is the UCS that forgetUndoneEdit makes current again when the begin of the edit is
  // undone.
  mUcsAtStart = matrix;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::setEditedObjectEcs(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // beginEdit replaces this with the object's own ECS, so a value set earlier is lost. One set
  // during the edit is what saveEdit gives back, for editors that give it back.
  mEditedObjectEcs = matrix;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::setEditedObjectId(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Has to be set before beginEdit, which opens the object by this id, as the saves do.
  mEditedObjectId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpInplaceEditor::setStartStateId(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStartStateId = id;
  return Kymo::eOk;
}

QorInplaceEditorComponent* QorImpInplaceEditor::componentAt(int index) const
{
  // The array hands out its elements only through a non-const reference; this accessor itself
  // changes nothing. An index out of range gives null rather than an error.
  auto& components = const_cast<QorImpArray&>(mComponents);
  return index < 0 || index >= componentCount()
             ? nullptr
             : QorInplaceEditorComponent::cast(components.at(index));
}

Kymo::ErrorStatus
QorImpInplaceEditor::addComponent(std::unique_ptr<QorInplaceEditorComponent> component)
{
  return insertComponentAt(componentCount(), std::move(component));
}

Kymo::ErrorStatus
QorImpInplaceEditor::insertComponentAt(int index,
                                       std::unique_ptr<QorInplaceEditorComponent> component)
{
  // An index equal to the count is allowed and appends. A refused component is destroyed with the
  // parameter, because the function has already taken it over.
  if (!component || index < 0 || index > componentCount())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mComponents.insertAt(index, std::move(component));
}

Kymo::ErrorStatus QorImpInplaceEditor::removeComponentAt(int index)
{
  return mComponents.removeAt(index);
}

std::unique_ptr<QorInplaceEditorComponent> QorImpInplaceEditor::detachComponentAt(int index)
{
  // Ownership passes to the caller. The static cast relies on the array holding nothing but
  // components, which insertComponentAt ensures by its parameter type.
  return std::unique_ptr<QorInplaceEditorComponent>(
      static_cast<QorInplaceEditorComponent*>(mComponents.detachAt(index).release()));
}

Kymo::ErrorStatus QorImpInplaceEditor::removeAllComponents()
{
  return mComponents.removeAll();
}

Kymo::ErrorStatus QorImpInplaceEditor::findComponent(KyDbObjectId id, int& index) const
{
  // Counts directly in the caller's variable, so the match is already in `index` on return; after
  // a search without a match it is set to -1.
  for (index = 0; index < componentCount(); ++index)
    if (componentAt(index)->isFor(id))
      return Kymo::eOk;
  index = -1;
  return Kymo::eInvalidInput;
}

bool QorImpInplaceEditor::hasComponentFor(KyDbObjectId id) const
{
  return firstComponentFor(id) != nullptr;
}

int QorImpInplaceEditor::activeComponentCount() const
{
  int count = 0;
  // Components stay in the array after their entity is erased, so this can be lower than
  // componentCount: three components with one entity erased give 2.
  for (int i = 0; i < componentCount(); ++i)
    count += componentAt(i)->hasEditEntity() ? 1 : 0;
  return count;
}

void QorImpInplaceEditor::collectEditEntityIds(KyDbObjectIdArray& ids) const
{
  for (int i = 0; i < componentCount(); ++i)
    if (componentAt(i)->hasEditEntity())
      ids.push_back(componentAt(i)->objectId());
}

void QorImpInplaceEditor::eraseEditEntities()
{
  // The components themselves remain; each erase deals with its own entity's layer lock, and one
  // that fails doesn't stop the others.
  for (int i = 0; i < componentCount(); ++i)
    componentAt(i)->eraseEditEntity();
}

// ------------------------------------------------------- editor record

QorDbInplaceEditor::QorDbInplaceEditor() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpInplaceEditor>());
}

Kymo::ErrorStatus QorDbInplaceEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(database()) : nullptr;
  // Stops only file writing while a DXF export of this drawing is under way; other filers, and
  // drawings without a data packet, pass on to the normal filing.
  if (packet && packet->m_dxfOutActive && filer->filerType() == KyDb::kFileFiler)
    return qorQdfFail(filer, Kymo::eNotApplicable,
                      "an in-place edit is running: save or discard it before writing DXF");
  return qorQdfOutVersionLevel(filer, kVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbInplaceEditor::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbInplaceEditor::desc());
  return qorQdfInVersionLevel(
      filer, kVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbInplaceEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  return qorDxfOutVersionLevel(filer, "QorDbInplaceEditor", kVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbInplaceEditor::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  return qorDxfInVersionLevel(
      filer, "QorDbInplaceEditor", kVersion, [&] { return QorDbDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

// Sorts changes by their direction. A modified profile that belongs to a component goes to the
// edited object, and the modified edited object goes to the components. The base class gets the
// message afterwards in either case.
Kymo::ErrorStatus QorDbInplaceEditor::message(const KyDbObject* sender, int messageKind,
                                              int relationKind)
{
  if (messageKind == kModifiedMessage && sender) {
    if (QorDbEditInPlaceProfile::cast(sender)) {
      if (editor()->hasComponentFor(sender->objectId()))
        relayEditEntityChange(sender);
    } else if (QorDbEntity::cast(sender)) {
      KyDbObjectId edited;
      // The sender must be the object the table names for this editor; changes of other family
      // entities aren't relayed.
      if (qorFindEditedObjectOfEditor(objectId(), edited) && edited == sender->objectId())
        relayEditedObjectChange(sender);
    }
  }
  return QorDbDictRecord::message(sender, messageKind, relationKind);
}

void QorDbInplaceEditor::relayEditEntityChange(const KyDbObject* sender)
{
  KyDbObjectId editedId;
  if (!qorFindEditedObjectOfEditor(objectId(), editedId))
    return;
  QorDbEntity* edited = nullptr;
  // If the edited object can't be opened for write, the change isn't carried over.
  if (qorOpenEntity(edited, editedId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  Kymo::ErrorStatus es = Kymo::eOk;
  const bool upgraded = upgradeForRelay(this, es);
  // Both statuses mean the record can be written: it was upgraded or already writable, or the
  // upgrade found it open for write.
  if (es == Kymo::eOk || es == Kymo::eWasOpenForWrite) {
    edited->assertWriteEnabled();
    // The component reaches the edited object through this pointer while it writes its result, and
    // the pointer must be gone before the object is closed below.
    editor()->setOpenedEditedObject(edited);
    editor()->editEntityModified(sender->objectId());
    editor()->setOpenedEditedObject(nullptr);
    if (upgraded)
      downgradeOpen();
  }
  // Reached also when the upgrade failed, since the object was opened above in any case.
  edited->close();
}

void QorDbInplaceEditor::relayEditedObjectChange(const KyDbObject* sender)
{
  Kymo::ErrorStatus es = Kymo::eOk;
  const bool upgraded = upgradeForRelay(this, es);
  if (es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
    return;
  // The sender is the edited object itself and is already open, so it is lent as it stands. It
  // isn't closed here, because it was opened elsewhere.
  editor()->setOpenedEditedObject(const_cast<KyDbObject*>(sender));
  editor()->editedObjectModified();
  editor()->setOpenedEditedObject(nullptr);
  if (upgraded)
    downgradeOpen();
}

int QorDbInplaceEditor::componentObjectErased(KyDbObjectId id)
{
  // An id without a component is ignored, and the result is 0 either way.
  int index = -1;
  if (editor()->findComponent(id, index) == Kymo::eOk)
    editor()->componentAt(index)->onEditEntityErased();
  return 0;
}

bool QorDbInplaceEditor::classifyCommand(const char* name, int& kind) const
{
  // The transform list is asked only when the first call didn't claim the name; for an unlisted
  // command `kind` stays at the 0 that call set.
  return editor()->classifyCommand(name, kind) || editor()->classifyTransformCommand(name, kind);
}

Kymo::ErrorStatus QorDbInplaceEditor::open(QorDbInplaceEditor*& editor, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(editor, id, mode, openErased);
}

// ------------------------------------------------------ free functions

QorInplaceSizeMeasure& qorInplaceSizeMeasure()
{
  // One measure for the whole process: each beginEdit that gets as far as measuring writes it
  // anew, whichever drawing it belongs to.
  static QorInplaceSizeMeasure measure;
  return measure;
}

QorInPlaceEditorTable* qorInplaceEditorTable(const KyDbDatabase* database)
{
  // Any missing link (no services, no drawing, no data packet) gives null, which the callers take
  // as a drawing without edits.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet =
      services && database ? services->databaseData(database) : nullptr;
  return packet ? packet->inPlaceEditors() : nullptr;
}

bool qorGetInplaceEditorForObject(KyDbObjectId id, KyDbObjectId& editorId)
{
  // Here `id` is the edited object itself, found directly in the table; for an edit entity use
  // qorFindInplaceEditorContaining, which has to open the editors.
  const QorInPlaceEditorTable* table = tableOfId(id);
  editorId = table ? table->editorOf(id) : KyDbObjectId();
  return !editorId.isNull();
}

bool qorFindInplaceEditorContaining(KyDbObjectId id, KyDbObjectId& editorId)
{
  return walkEditors(tableOfId(id),
                     [&](KyDbObjectId, KyDbObjectId record, const QorDbInplaceEditor& editor) {
                       // Written for each editor visited, before the test, so the id means
                       // something only when the function answers true.
                       editorId = record;
                       return editor.editor()->hasComponentFor(id);
                     });
}

bool qorFindEditedObjectContaining(KyDbObjectId id, KyDbObjectId& editedId)
{
  return walkEditors(tableOfId(id),
                     [&](KyDbObjectId edited, KyDbObjectId, const QorDbInplaceEditor& editor) {
                       editedId = edited;
                       return editor.editor()->hasComponentFor(id);
                     });
}

bool qorGetInplaceEditorClassContaining(KyDbObjectId id, KyDbObjectId& editorId,
                                        const KyRxClass*& editorClass)
{
  editorClass = nullptr;
  return walkEditors(tableOfId(id),
                     [&](KyDbObjectId, KyDbObjectId record, const QorDbInplaceEditor& editor) {
                       // Assigns on a match only; without one the class is null and the editor id
                       // keeps the caller's value.
                       if (!editor.editor()->hasComponentFor(id))
                         return false;
                       editorId = record;
                       editorClass = editor.isA();
                       return true;
                     });
}

bool qorGetEditedObjectClassContaining(KyDbObjectId id, KyDbObjectId& editedId,
                                       const KyRxClass*& editedClass)
{
  editedClass = nullptr;
  if (!qorFindEditedObjectContaining(id, editedId))
    return false;
  // The class can be told only from the opened object, so an edited object that can't be opened
  // makes this false, even though the component was found.
  KyDbOpenGuard<KyDbObject> edited(editedId, KyDbOpenMode::eForRead);
  if (!edited)
    return false;
  editedClass = edited->isA();
  return true;
}

bool qorFindEditedObjectOfEditor(KyDbObjectId editorId, KyDbObjectId& editedId)
{
  const QorInPlaceEditorTable* table = tableOfId(editorId);
  editedId = table ? table->editedObjectOf(editorId) : KyDbObjectId();
  return !editedId.isNull();
}

bool qorSetInplaceEditorEntry(KyDbObjectId id, KyDbObjectId editorId, bool add)
{
  QorInPlaceEditorTable* table = tableOfId(id);
  if (!table)
    return false;
  // The old entry goes first in both cases, so an add replaces it. A removal doesn't compare
  // editor ids: the object's entry goes whichever editor it names, and the result says whether
  // there was one.
  const bool removed = table->remove(id);
  if (!add)
    return removed;
  table->insert(id, editorId);
  return true;
}

bool qorHasInplaceEdits(const KyDbDatabase* database)
{
  const QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  return table && table->size() > 0;
}

bool qorHasInplaceEditsFor(KyDbObjectId id)
{
  return !id.isNull() && qorHasInplaceEdits(id.database());
}

KyDbObjectId qorFirstEditedObject(const KyDbDatabase* database)
{
  const QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  // First in the table's id order, which needn't be the edit that was begun first.
  return table && table->size() > 0 ? table->entries().begin()->first : KyDbObjectId();
}

KyDbObjectId qorFirstInplaceEditor(const KyDbDatabase* database)
{
  const QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  return table && table->size() > 0 ? table->entries().begin()->second : KyDbObjectId();
}

Kymo::ErrorStatus qorAddInplaceEditorRecord(KyDbObject* object,
                                            std::unique_ptr<QorDbInplaceEditor> editor,
                                            KyDbObjectId& id)
{
  id = KyDbObjectId();
  KyDbDictionary* dictionary =
      object
          ? qorOpenOrCreateExtensionSubDictionary(object, QorDbInplaceEditor::kDictionaryName, true)
          : nullptr;
  if (!dictionary || !editor)
    return Kymo::eInvalidInput;
  // The key isn't handed back; qorRemoveInplaceEditorRecord finds it again from the record's id
  // with nameAt.
  const Kymo::ErrorStatus es = dictionary->setAt("*A", std::move(editor), id);
  dictionary->close();
  return es;
}

Kymo::ErrorStatus qorRemoveInplaceEditorRecord(KyDbObject* object, KyDbObjectId editorId)
{
  if (!object)
    return Kymo::eInvalidInput;
  KyDbObjectId subId;
  // Without an extension dictionary `subId` stays null, and the open below turns that into
  // eInvalidInput.
  if (KyDbDictionary* extension = qorOpenExtensionDictionary(object)) {
    extension->getAt(QorDbInplaceEditor::kDictionaryName, subId);
    extension->close();
  }
  KyDbObject* found = nullptr;
  if (kyDbOpenObject(found, subId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return Kymo::eInvalidInput;
  auto* dictionary = KyDbDictionary::cast(found);
  if (!dictionary) {
    found->close();
    return Kymo::eNotThatKindOfClass;
  }
  std::string key;
  // A record the dictionary doesn't hold is no failure: there is no key to take out, and the
  // record is erased below all the same.
  const bool held = dictionary->nameAt(editorId, key) == Kymo::eOk;
  if (held)
    dictionary->remove(key);
  dictionary->close();
  KyDbObject* record = nullptr;
  if (kyDbOpenObject(record, editorId, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    record->erase();
    record->close();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorAddInplaceEditorReference(KyDbObjectId id, QorObjReferenceMap& map)
{
  KyDbObjectId editorId;
  // An object without an edit gives eNullObjectId and leaves the map as it was.
  if (!qorGetInplaceEditorForObject(id, editorId))
    return Kymo::eNullObjectId;
  return map.addDisplayReference(editorId);
}

bool qorClassifyCommandForInplaceEdit(const KyDbDatabase* database, const char* name, int& kind)
{
  QorDbInplaceEditor* editor = nullptr;
  // Asks only the first editor in id order, even when several edits run. Without one the answer is
  // false and `kind` keeps the caller's value.
  if (QorDbInplaceEditor::open(editor, qorFirstInplaceEditor(database), KyDbOpenMode::eForRead) !=
      Kymo::eOk)
    return false;
  const bool claimed = editor->classifyCommand(name, kind);
  editor->close();
  return claimed;
}

void qorCollectInplaceEditIds(const KyDbDatabase* database, KyDbObjectIdArray& ids)
{
  QorDbInplaceEditor* editor = nullptr;
  if (QorDbInplaceEditor::open(editor, qorFirstInplaceEditor(database), KyDbOpenMode::eForRead) !=
      Kymo::eOk)
    return;
  editor->editor()->collectEditEntityIds(ids);
  editor->close();
}

void qorCollectAllInplaceEditIds(const QorInPlaceEditorTable& table, KyDbObjectIdArray& ids)
{
  collectTable(table, [&](KyDbObjectId edited, KyDbObjectId, const QorDbInplaceEditor& editor) {
    // Checked against the list so far, so an object the caller had already put in isn't listed
    // twice; the edit entities after it are appended unchecked.
    appendUnlisted(ids, edited);
    editor.editor()->collectEditEntityIds(ids);
  });
}

void qorCollectInplaceEditObjects(const QorInPlaceEditorTable& table, KyDbObjectIdArray& ids)
{
  collectTable(table,
               [&](KyDbObjectId edited, KyDbObjectId record, const QorDbInplaceEditor& editor) {
                 appendUnlisted(ids, edited);
                 appendUnlisted(ids, record);
                 editor.editor()->collectEditEntityIds(ids);
               });
}

bool qorFilterInplaceEditIds(const KyDbObjectIdArray& ids, KyDbObjectIdArray& out)
{
  if (ids.empty())
    return false;
  // The first id chooses the drawing, so the ids should all come from the same one.
  const QorInPlaceEditorTable* table = tableOfId(ids.front());
  if (!table)
    return false;
  KyDbObjectIdArray all;
  qorCollectAllInplaceEditIds(*table, all);
  // Walks the edit's ids rather than the caller's, so `out` follows the table's order. It is added
  // to, not cleared, so the caller should pass it empty for the result to tell whether anything
  // matched.
  for (KyDbObjectId id : all)
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
      out.push_back(id);
  return !out.empty();
}

Kymo::ErrorStatus qorGetStartStateIdOfEdit(const KyDbObjectIdArray& ids, KyDbObjectId& startStateId)
{
  const QorInPlaceEditorTable* table = ids.empty() ? nullptr : tableOfId(ids.front());
  if (!table || table->size() == 0)
    return Kymo::eInvalidInput;
  KyDbObjectId editorId;
  // Takes the first id that is itself an edited object. When none is, the editor id stays null and
  // the caller gets the status of the failed open.
  for (KyDbObjectId id : ids)
    if (editorId = table->editorOf(id); !editorId.isNull())
      break;
  QorDbInplaceEditor* editor = nullptr;
  if (auto es = QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead); es != Kymo::eOk)
    return es;
  startStateId = editor->editor()->startStateId();
  editor->close();
  return Kymo::eOk;
}

bool qorIsSingleComponentEdit(KyDbObjectId id)
{
  KyDbObjectId editorId;
  QorDbInplaceEditor* editor = nullptr;
  // False can mean several active components, but also that the object has no edit or that its
  // editor can't be opened.
  if (!qorGetInplaceEditorForObject(id, editorId) ||
      QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool single = editor->editor()->hasAtMostOneActiveComponent();
  editor->close();
  return single;
}

Kymo::ErrorStatus qorGetEditEntityEcs(KyDbObjectId id, KyGeMatrix3d& matrix)
{
  KyDbObjectId editorId;
  QorDbInplaceEditor* editor = nullptr;
  if (!qorFindInplaceEditorContaining(id, editorId) ||
      QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eInvalidInput;
  const bool uses = editor->usesEditEntityEcs();
  editor->close();
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  // The matrix is left alone unless the editor works in its edit entities' own ECS and the entity
  // can be opened.
  if (!uses || entity.openStatus() != Kymo::eOk)
    return Kymo::eInvalidInput;
  entity->getEcs(matrix);
  return Kymo::eOk;
}

void qorAttachEditStateIfNone(KyDbObjectId id, const KyRxClass* stateClass)
{
  // A state already on the object is kept, whatever its class.
  if (!stateClass || QorEditStateManager::instance().stateFor(id))
    return;
  if (auto* state = QorEditState::cast(stateClass->create()))
    if (state->attachToObject(id) != Kymo::eOk)
      delete state;
}

void qorAttachEditStates(const KyDbObjectIdArray& ids, const KyRxClass* stateClass)
{
  for (KyDbObjectId id : ids)
    qorAttachEditStateIfNone(id, stateClass);
}

Kymo::ErrorStatus qorRelayInplaceEditorMessage(const KyDbObject* sender, KyDbObject* editedObject,
                                               int messageKind, const KyRxClass* senderClass)
{
  if (messageKind != kModifiedMessage || !sender || !editedObject)
    return Kymo::eInvalidInput;
  // A null class accepts any sender; otherwise derived classes count as well.
  if (senderClass && !sender->isKindOf(senderClass))
    return Kymo::eNotThatKindOfClass;
  KyDbObjectId editorId, registered;
  // The sender must be an edit entity of the very editor that the table pairs with this object.
  // Otherwise a change would be written into an object that isn't being edited through it.
  if (!qorFindInplaceEditorContaining(sender->objectId(), editorId) ||
      !qorFindEditedObjectOfEditor(editorId, registered) || registered != editedObject->objectId())
    return Kymo::eInvalidInput;
  QorDbInplaceEditor* editor = nullptr;
  if (auto es = QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = Kymo::eOk;
  // The reverse of the record's own relay: the editor was opened for write here, while the edited
  // object comes in open from the caller and may need the upgrade.
  const bool upgraded = upgradeForRelay(editedObject, es);
  if (es != Kymo::eOk && es != Kymo::eWasOpenForWrite) {
    editor->close();
    return es;
  }
  editedObject->assertWriteEnabled();
  editor->editor()->setOpenedEditedObject(editedObject);
  editor->editor()->editEntityModified(sender->objectId());
  editor->editor()->setOpenedEditedObject(nullptr);
  editor->close();
  // Gives the object back in the mode it came in; one that was already writable stays so.
  if (upgraded)
    editedObject->downgradeOpen();
  if (auto* entity = QorDbEntity::cast(editedObject))
    entity->recordGraphicsModified(true);
  return Kymo::eOk;
}

namespace {
/// Hands `ask` the component for the edit entity in the first editor with one.
template <class Ask> void askComponentFor(KyDbObjectId id, Ask ask)
{
  // `ask` isn't called when no editor has the entity, so the callers' results keep the values they
  // were initialised with.
  walkEditors(tableOfId(id), [&](KyDbObjectId, KyDbObjectId, const QorDbInplaceEditor& editor) {
    int index = -1;
    if (editor.editor()->findComponent(id, index) != Kymo::eOk)
      return false;
    ask(*editor.editor()->componentAt(index));
    return true;
  });
}

Kymo::ErrorStatus copyRecord(KyDbObjectId sourceId, QorDict& dictionary, const std::string& suffix,
                             KyDbObjectId& newId)
{
  if (sourceId.isNull() || !dictionary.isValid(true))
    return Kymo::eInvalidInput;
  KyDbOpenGuard<KyDbObject> source(sourceId, KyDbOpenMode::eForRead);
  if (!source)
    return source.status();
  std::string name;
  if (auto es = dictionary.nameAt(sourceId, name); es != Kymo::eOk)
    return es;
  const std::string stem = suffix.empty() ? name : name + " " + suffix;
  std::string copyName = stem;
  // A record "A" with the suffix "(edit copy)" becomes "A (edit copy)", then "A (edit copy) 2" if
  // that is taken, then 3. Without a suffix the stem is the source's own name, which is in use, so
  // the first free one is "A 2" or later.
  for (int n = 2; dictionary.has(copyName.c_str()); ++n)
    copyName = stem + " " + std::to_string(n);
  return dictionary.cloneRecord(source.get(), copyName.c_str(), newId);
}
} // namespace

bool qorComponentSourceRecord(KyDbObjectId id, KyDbObjectId& recordId, bool& flag)
{
  bool found = false;
  askComponentFor(id, [&](const QorInplaceEditorComponent& component) {
    found = component.sourceRecord(recordId, flag);
  });
  return found;
}

KyDbObjectId qorComponentSourceDictionary(KyDbObjectId id)
{
  KyDbObjectId dictionaryId;
  askComponentFor(id, [&](const QorInplaceEditorComponent& component) {
    dictionaryId = component.sourceDictionary();
  });
  return dictionaryId;
}

const KyRxClass* qorComponentSourceClass(KyDbObjectId id)
{
  const KyRxClass* recordClass = nullptr;
  askComponentFor(id, [&](const QorInplaceEditorComponent& component) {
    recordClass = component.sourceRecordClass();
  });
  return recordClass;
}

bool qorGetComponentSource(KyDbObjectId id, KyDbObjectId& recordId, bool& flag,
                           KyDbObjectId& dictionaryId, const KyRxClass*& recordClass)
{
  // The outputs are left alone when no component stands for the entity, so the dictionary id and
  // the class should come in null.
  askComponentFor(id, [&](const QorInplaceEditorComponent& component) {
    component.sourceRecord(recordId, flag);
    dictionaryId = component.sourceDictionary();
    recordClass = component.sourceRecordClass();
  });
  // Depends on the dictionary and class alone: the answer can be true for a component that has no
  // source record.
  return !dictionaryId.isNull() && recordClass;
}

Kymo::ErrorStatus qorCopyRecordUnderNewName(KyDbObjectId sourceId, QorDict& dictionary,
                                            KyDbObjectId& newId)
{
  return copyRecord(sourceId, dictionary, {}, newId);
}

Kymo::ErrorStatus qorCopyRecordAsCopy(KyDbObjectId sourceId, QorDict& dictionary,
                                      KyDbObjectId& newId)
{
  return copyRecord(sourceId, dictionary, qorCoreLabel(kCopySuffixText, "(edit copy)"), newId);
}

void qorAddInplaceEditorOverride(QorDbEntity* entity, KyDbObjectId editorId)
{
  if (!entity)
    return;
  auto mark = std::make_unique<QorInplaceEditorOverride>();
  // The mark travels with the entity and names its editor, which lets qorReenterInplaceEditorEntry
  // restore the table entry made below.
  mark->setEditorId(editorId);
  entity->addOverride(std::move(mark));
  qorSetInplaceEditorEntry(entity->objectId(), editorId, true);
}

void qorRemoveInplaceEditorOverride(QorDbEntity* entity, KyDbObjectId editorId)
{
  if (!entity)
    return;
  for (int i = 0; i < entity->overrideCount(); ++i) {
    const auto* mark = QorInplaceEditorOverride::cast(entity->getOverride(i));
    if (mark && mark->editorId() == editorId) {
      entity->deleteOverride(i);
      // One mark per editor is expected, and stopping here avoids walking on with indices the
      // deletion has shifted.
      break;
    }
  }
  // The entry goes even when no mark was found, so the edit no longer counts as running.
  qorSetInplaceEditorEntry(entity->objectId(), editorId, false);
}

namespace {

/// An edited entity put back as it was before its edit began (an undo of
/// the begin): the edit's entry, its state on the entity, the UCS and the
/// selection it set and, with the drawing's last edit, its user interface go.
void forgetUndoneEdit(const QorDbEntity& entity, QorInPlaceEditorTable& table)
{
  const KyDbObjectId id = entity.objectId();
  // Read before the removal, after which the table can no longer tell the editor.
  const KyDbObjectId editorId = table.editorOf(id);
  // No entry means the entity wasn't being edited, so UCS, selection and state are left alone.
  if (!table.remove(id))
    return;
  // The undo takes the editor record back too; it still knows the UCS.
  if (KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead, true); editor)
    kyedSetCurrentUCS(editor->editor()->ucsAtStart());
  // The edit selected its first object, which the undo took away too.
  kyedSSSetFirst(nullptr, nullptr);
  QorEditStateManager& states = QorEditStateManager::instance();
  // Only an in-place edit state is taken off; a state of another kind on the entity stays.
  if (QorEditStateInPlaceEdit::cast(states.stateFor(id)))
    states.removeState(id);
  // The entry is already out, so a size of 0 means this was the drawing's last edit.
  if (auto ended = qorInplaceEditUi().ended; ended && table.size() == 0)
    ended(entity.database());
}

} // namespace

// Brings the table in line with the marks on an entity. A mark restores the entry with its editor
// id. No mark on a restored entity means its edit was undone, so what the edit left behind is
// cleared. That is why a restored entity is looked at even without overrides, where the missing
// mark is the sign.
void qorReenterInplaceEditorEntry(const QorDbEntity* entity, bool restored)
{
  // Most entities carry no override: they need no look for the drawing's table.
  if (!entity || (!restored && entity->overrideCount() == 0) || entity->objectId().isNull())
    return;
  QorInPlaceEditorTable* table = qorInplaceEditorTable(entity->database());
  if (!table)
    return;
  for (int i = 0; i < entity->overrideCount(); ++i)
    if (const auto* mark = QorInplaceEditorOverride::cast(entity->getOverride(i))) {
      // The first mark decides. An entry already there is replaced, so calling this again for the
      // same entity does no harm.
      qorSetInplaceEditorEntry(entity->objectId(), mark->editorId(), true);
      return;
    }
  if (restored)
    forgetUndoneEdit(*entity, *table);
}
