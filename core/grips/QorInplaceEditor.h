// QorInplaceEditor.h - in-place editors: the editor record kept in the
// edited object's "QOR_INPLACE_EDITOR_DICT", its components (one per edited
// part, each with a temporary edit entity), the override that marks the
// edited object, the drawing's table from edited object to editor, and the
// classification of host commands that a running edit reacts to.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "QorDbDictRecord.h"
#include "QorImpArray.h"
#include "QorImpDictRecord.h"
#include "QorOverride.h"

class KyDbEntity;
class QorDbEntity;
class QorImpInplaceEditor;
class QorDict;
class QorObjReferenceMap;
class QorStreamKymo;

/// The in-place editors of one drawing: which object is edited by which
/// editor record, ordered by the edited object's id. Memory only.
class QorInPlaceEditorTable {
public:
  using Entries = std::map<KyDbObjectId, KyDbObjectId>;
  /// Replaces the editor of an object that has one.
  void insert(KyDbObjectId objectId, KyDbObjectId editorId) { mEditors[objectId] = editorId; }
  /// True when the object had an entry.
  bool remove(KyDbObjectId objectId) { return mEditors.erase(objectId) != 0; }
  int size() const { return static_cast<int>(mEditors.size()); }
  /// Null when the object has no editor.
  KyDbObjectId editorOf(KyDbObjectId objectId) const;
  /// The first edited object whose editor is `editorId`; null when none.
  KyDbObjectId editedObjectOf(KyDbObjectId editorId) const;
  const Entries& entries() const { return mEditors; }
  /// Appends the ids of the editor records.
  void collectRecordIds(KyDbObjectIdArray& ids) const;

private:
  Entries mEditors;
};

/// What a save-as hands the components: derived by the editors that name
/// the records taking the results.
class QorInplaceEditingParams {
public:
  virtual ~QorInplaceEditingParams() = default;
};

/// One edited part of an in-place edit: the link to its edit entity and the
/// hooks a concrete editor fills. The base edits nothing.
class QorInplaceEditorComponent : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorInplaceEditorComponent)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is a component.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry the marker and version only.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The edit entity, so that the editor hears of its changes.
  void getReferences(QorObjReferenceMap& map) const override;

  // The protocol a concrete component fills; the base does nothing and answers 0.
  virtual bool sourceRecord(KyDbObjectId& recordId, bool& flag) const;
  virtual KyDbObjectId sourceDictionary() const { return {}; }
  virtual const KyRxClass* sourceRecordClass() const { return nullptr; }
  /// Makes the edit entity (through `createEditEntity`).
  virtual Kymo::ErrorStatus beginEdit();
  virtual Kymo::ErrorStatus commit() { return applyEdit(); }
  virtual Kymo::ErrorStatus onEditedObjectModified() { return refreshEditEntity(); }
  virtual Kymo::ErrorStatus saveAs(const QorInplaceEditingParams* params);
  virtual Kymo::ErrorStatus saveComponentAs(const QorInplaceEditingParams*) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus onEditEntityModified() { return Kymo::eOk; }
  /// The edit entity was erased outside the edit.
  virtual Kymo::ErrorStatus onEditEntityErased() { return Kymo::eOk; }
  virtual Kymo::ErrorStatus discardResult() { return Kymo::eOk; }
  virtual void collectIds(KyDbObjectIdArray&) const {}
  virtual bool draw(QorStreamKymo&, void*) const { return false; }
  virtual Kymo::ErrorStatus createEditEntity() { return Kymo::eOk; }
  virtual Kymo::ErrorStatus applyEdit() { return Kymo::eOk; }
  virtual Kymo::ErrorStatus refreshEditEntity() { return Kymo::eOk; }
  virtual Kymo::ErrorStatus applyParams(const QorInplaceEditingParams*) { return Kymo::eOk; }

  KyDbObjectId objectId() const { return mObjectId; }
  Kymo::ErrorStatus setObjectId(KyDbObjectId id);
  bool isFor(KyDbObjectId id) const { return mObjectId == id; }
  bool hasEditEntity() const { return mHasEditEntity; }
  Kymo::ErrorStatus setHasEditEntity(bool flag) { return setFlag(mHasEditEntity, flag); }
  bool isLinked() const { return mIsLinked; }
  Kymo::ErrorStatus setIsLinked(bool flag) { return setFlag(mIsLinked, flag); }
  /// The editor that holds the component through its array; null otherwise.
  QorImpInplaceEditor* editor() const;
  /// The edited object while an operation of the editor has it open; null otherwise.
  KyDbObject* editedObject() const;
  /// The coordinate system the edited object had when the edit began.
  KyGeMatrix3d editedObjectEcs() const;
  /// Erases the edit entity, also on a locked layer, which stays locked.
  void eraseEditEntity();

private:
  Kymo::ErrorStatus setFlag(bool& field, bool flag);

  KyDbObjectId mObjectId;
  bool mHasEditEntity = true;
  bool mIsLinked = true;
};

/// The mark an in-place edit leaves on the edited object: names the editor.
class QorInplaceEditorOverride : public QorOverride {
public:
  KYRX_DECLARE_MEMBERS(QorInplaceEditorOverride)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is an in-place editor override.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  KyDbObjectId editorId() const { return mEditorId; }
  Kymo::ErrorStatus setEditorId(KyDbObjectId id);

private:
  KyDbObjectId mEditorId;
};

/// The data and the work of an editor record.
class QorImpInplaceEditor : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpInplaceEditor)
  static constexpr std::int16_t kVersion = 40;
  static constexpr const char* kComponentsName = "QOR_INPLACE_EDITOR_COMPONENTS";

  QorImpInplaceEditor();
  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is an editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The record's, the edit entities and the edited object the table names.
  void getReferences(QorObjReferenceMap& map) const override;

  virtual Kymo::ErrorStatus beginEdit();
  virtual Kymo::ErrorStatus saveEdit();
  virtual Kymo::ErrorStatus saveEditAs(const QorInplaceEditingParams* params);
  virtual Kymo::ErrorStatus saveComponentAs(int index, const QorInplaceEditingParams* params);
  virtual Kymo::ErrorStatus onSavedAs(const QorInplaceEditingParams*) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus editEntityModified(KyDbObjectId id);
  virtual Kymo::ErrorStatus editedObjectModified();
  virtual Kymo::ErrorStatus discardComponentResult(KyDbObjectId id);
  /// Ends the edit leaving the edited object as it was: erases the edit entities.
  virtual Kymo::ErrorStatus discardEdit();
  virtual bool hasAtMostOneActiveComponent() const { return activeComponentCount() < 2; }
  virtual void collectComponentIds(KyDbObjectIdArray& ids) const;
  virtual bool drawComponent(QorStreamKymo& stream, KyDbObjectId id, void* drawData) const;
  /// The concrete editors add their components here; a failure cancels the edit.
  virtual Kymo::ErrorStatus createComponents() { return Kymo::eOk; }
  virtual Kymo::ErrorStatus updateSizeMeasure();
  virtual Kymo::ErrorStatus onSave() { return Kymo::eOk; }
  /// A save puts the edited object back where it was when the edit began.
  virtual bool givesEcsBack() const { return true; }
  virtual bool classifyCommand(const char* name, int& kind) const;
  virtual bool classifyTransformCommand(const char* name, int& kind) const;

  KyGeMatrix3d ucsAtStart() const { return mUcsAtStart; }
  Kymo::ErrorStatus setUcsAtStart(const KyGeMatrix3d& matrix);
  KyGeMatrix3d editedObjectEcs() const { return mEditedObjectEcs; }
  Kymo::ErrorStatus setEditedObjectEcs(const KyGeMatrix3d& matrix);
  KyDbObjectId editedObjectId() const { return mEditedObjectId; }
  Kymo::ErrorStatus setEditedObjectId(KyDbObjectId id);
  KyDbObjectId startStateId() const { return mStartStateId; }
  Kymo::ErrorStatus setStartStateId(KyDbObjectId id);
  KyDbObject* openedEditedObject() const { return mOpenedEditedObject; }
  void setOpenedEditedObject(KyDbObject* object) { mOpenedEditedObject = object; }

  int componentCount() const { return mComponents.count(); }
  QorInplaceEditorComponent* componentAt(int index) const;
  Kymo::ErrorStatus addComponent(std::unique_ptr<QorInplaceEditorComponent> component);
  /// eInvalidInput outside 0 to the count.
  Kymo::ErrorStatus insertComponentAt(int index,
                                      std::unique_ptr<QorInplaceEditorComponent> component);
  Kymo::ErrorStatus removeComponentAt(int index);
  std::unique_ptr<QorInplaceEditorComponent> detachComponentAt(int index);
  Kymo::ErrorStatus removeAllComponents();
  /// eInvalidInput and -1 when no component is for the id.
  Kymo::ErrorStatus findComponent(KyDbObjectId id, int& index) const;
  bool hasComponentFor(KyDbObjectId id) const;
  int activeComponentCount() const;
  /// Appends the edit entity of every active component (repeats are kept).
  void collectEditEntityIds(KyDbObjectIdArray& ids) const;
  void eraseEditEntities();

protected:
  /// For editors whose components give results back into the edited object:
  /// opens it in `mode` (for write when that changes it) while each
  /// component's discardResult runs, then ends the edit as discardEdit does.
  Kymo::ErrorStatus discardResultsInEditedObject(KyDbOpenMode mode);

private:
  QorInplaceEditorComponent* firstComponentFor(KyDbObjectId id) const;
  /// Opens the edited object for write and keeps it as the opened one.
  Kymo::ErrorStatus openEditedObject(KyDbEntity*& entity);
  /// Flags the edited object's references and closes it; the pointer is reset.
  void closeEditedObject(KyDbEntity* entity);
  Kymo::ErrorStatus
  finishSave(const std::function<Kymo::ErrorStatus(QorInplaceEditorComponent&)>& step,
             const std::function<Kymo::ErrorStatus()>& hook, bool giveEcsBack);

  QorImpArray mComponents;
  KyDbObjectId mStartStateId;
  KyGeMatrix3d mUcsAtStart;
  KyGeMatrix3d mEditedObjectEcs;
  KyDbObjectId mEditedObjectId;
  KyDbObject* mOpenedEditedObject = nullptr;
};

/// The editor record; its work is done by QorImpInplaceEditor.
class QorDbInplaceEditor : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbInplaceEditor)
  static constexpr std::int16_t kVersion = 40;
  static constexpr const char* kDictionaryName = "QOR_INPLACE_EDITOR_DICT";

  QorDbInplaceEditor();
  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpInplaceEditor::desc(); }
  /// Refused while the drawing is written to DXF: a running edit never goes
  /// into an exchange file as a record nothing can read back.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Relays modifications of edit entities and of the edited object to the editor.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  /// The state put on each edit entity while the edit runs; none by default.
  virtual const KyRxClass* editStateClass() const { return nullptr; }
  /// The state put on the edited object while the edit runs; none by default.
  virtual const KyRxClass* secondEditStateClass() const { return nullptr; }
  virtual bool isStandardEdit() const { return true; }
  virtual bool usesEditEntityEcs() const { return true; }
  virtual bool showsEditDialog() const { return true; }
  /// The objects shown highlighted while the edit runs; none by default.
  virtual void highlightIds(KyDbObjectIdArray& /*ids*/) const {}
  /// Whether the first of them keeps its highlight when the edit is saved.
  virtual bool skipsFirstHighlight() const { return false; }
  /// The same when the edit is discarded, as the handler's change data asks.
  virtual bool skipsFirstHighlightOnDiscard(const KyRxObject* /*changeData*/) const
  {
    return false;
  }
  /// A change a command handler asks of the running edit (its argument and
  /// data are the handler's); editors that take none refuse it.
  virtual Kymo::ErrorStatus change(int /*argument*/, KyRxObject* /*data*/)
  {
    return Kymo::eNotImplemented;
  }

  QorImpInplaceEditor* editor() { return static_cast<QorImpInplaceEditor*>(imp()); }
  const QorImpInplaceEditor* editor() const
  {
    return static_cast<const QorImpInplaceEditor*>(imp());
  }
  /// True when either classification claims the command.
  bool classifyCommand(const char* name, int& kind) const;
  /// The edit entities of the active components.
  void componentObjectIds(KyDbObjectIdArray& ids) const { editor()->collectEditEntityIds(ids); }
  /// The edited object an operation of the editor works on (null: none).
  void setParentEntity(KyDbObject* entity) { editor()->setOpenedEditedObject(entity); }
  /// Tells the component of the edit entity that it was erased; non-zero
  /// when the editor dealt with the erase itself, which the base never does.
  virtual int componentObjectErased(KyDbObjectId id);

  static Kymo::ErrorStatus open(QorDbInplaceEditor*& editor, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  /// The edit entity `sender` changed: the editor follows it into the edited object.
  void relayEditEntityChange(const KyDbObject* sender);
  void relayEditedObjectChange(const KyDbObject* sender);
};

/// The shared size measure of profile editing: the hatch scale of edit
/// profiles while an editor measures them (open until one closes it).
struct QorInplaceSizeMeasure {
  double value = 5.0;
  bool open = true;
};
QorInplaceSizeMeasure& qorInplaceSizeMeasure();

// The drawing's table and what is found through it; every lookup answers
// false, null or eInvalidInput for a drawing without packet or table.
QorInPlaceEditorTable* qorInplaceEditorTable(const KyDbDatabase* database);
bool qorGetInplaceEditorForObject(KyDbObjectId id, KyDbObjectId& editorId);
/// The first editor, in the table's order, with a component for the edit entity.
bool qorFindInplaceEditorContaining(KyDbObjectId id, KyDbObjectId& editorId);
bool qorFindEditedObjectContaining(KyDbObjectId id, KyDbObjectId& editedId);
bool qorFindEditedObjectOfEditor(KyDbObjectId editorId, KyDbObjectId& editedId);
/// The editor containing the edit entity and its class; false (null class) without one.
bool qorGetInplaceEditorClassContaining(KyDbObjectId id, KyDbObjectId& editorId,
                                        const KyRxClass*& editorClass);
/// The object whose editor contains the edit entity and its class.
bool qorGetEditedObjectClassContaining(KyDbObjectId id, KyDbObjectId& editedId,
                                       const KyRxClass*& editedClass);
/// Drops the object's entry, then enters it with `add`; without, whether one was dropped.
bool qorSetInplaceEditorEntry(KyDbObjectId id, KyDbObjectId editorId, bool add);
bool qorHasInplaceEdits(const KyDbDatabase* database);
bool qorHasInplaceEditsFor(KyDbObjectId id);
KyDbObjectId qorFirstEditedObject(const KyDbDatabase* database);
KyDbObjectId qorFirstInplaceEditor(const KyDbDatabase* database);
/// Stores the editor under "*A" of the object's "QOR_INPLACE_EDITOR_DICT";
/// the editor is deleted when that fails.
Kymo::ErrorStatus qorAddInplaceEditorRecord(KyDbObject* object,
                                            std::unique_ptr<QorDbInplaceEditor> editor,
                                            KyDbObjectId& id);
Kymo::ErrorStatus qorRemoveInplaceEditorRecord(KyDbObject* object, KyDbObjectId editorId);
Kymo::ErrorStatus qorAddInplaceEditorReference(KyDbObjectId id, QorObjReferenceMap& map);
bool qorClassifyCommandForInplaceEdit(const KyDbDatabase* database, const char* name, int& kind);
void qorCollectInplaceEditIds(const KyDbDatabase* database, KyDbObjectIdArray& ids);
/// Every edited object and then its editor's edit entities, unrepeated objects.
void qorCollectAllInplaceEditIds(const QorInPlaceEditorTable& table, KyDbObjectIdArray& ids);
/// As above with each editor's own id after its edited object.
void qorCollectInplaceEditObjects(const QorInPlaceEditorTable& table, KyDbObjectIdArray& ids);
/// The listed ids that take part in an edit, in the order they were collected.
bool qorFilterInplaceEditIds(const KyDbObjectIdArray& ids, KyDbObjectIdArray& out);
Kymo::ErrorStatus qorGetStartStateIdOfEdit(const KyDbObjectIdArray& ids,
                                           KyDbObjectId& startStateId);
bool qorIsSingleComponentEdit(KyDbObjectId id);
Kymo::ErrorStatus qorGetEditEntityEcs(KyDbObjectId id, KyGeMatrix3d& matrix);
void qorAttachEditStateIfNone(KyDbObjectId id, const KyRxClass* stateClass);
void qorAttachEditStates(const KyDbObjectIdArray& ids, const KyRxClass* stateClass);
Kymo::ErrorStatus qorRelayInplaceEditorMessage(const KyDbObject* sender, KyDbObject* editedObject,
                                               int messageKind, const KyRxClass* senderClass);

// What the component editing the edit entity `id` copies from; found
// through the first editor holding such a component.
/// False without such a component, or when it names no source record.
bool qorComponentSourceRecord(KyDbObjectId id, KyDbObjectId& recordId, bool& flag);
KyDbObjectId qorComponentSourceDictionary(KyDbObjectId id);
const KyRxClass* qorComponentSourceClass(KyDbObjectId id);
/// All three at once; true when both the dictionary and the class are known.
bool qorGetComponentSource(KyDbObjectId id, KyDbObjectId& recordId, bool& flag,
                           KyDbObjectId& dictionaryId, const KyRxClass*& recordClass);

/// Clones the dictionary's record under the first free numbered variant of
/// its name: eInvalidInput for a null id or a dictionary that isn't there,
/// the open status when the record doesn't open.
Kymo::ErrorStatus qorCopyRecordUnderNewName(KyDbObjectId sourceId, QorDict& dictionary,
                                            KyDbObjectId& newId);
/// The same under the name followed by the copy suffix "(edit copy)".
Kymo::ErrorStatus qorCopyRecordAsCopy(KyDbObjectId sourceId, QorDict& dictionary,
                                      KyDbObjectId& newId);

/// Marks the entity as edited by the editor and enters it in the table.
void qorAddInplaceEditorOverride(QorDbEntity* entity, KyDbObjectId editorId);
/// Takes the editor's override off and drops the entity's entry in any case.
void qorRemoveInplaceEditorOverride(QorDbEntity* entity, KyDbObjectId editorId);
/// After an entity was read: its first in-place editor override enters it in
/// the table. One restored by an undo without an override leaves it.
void qorReenterInplaceEditorEntry(const QorDbEntity* entity, bool restored);
