// QorInplaceEditMessages.cpp - messages, selection filter and helpers that
// keep the command module's side of an in-place edit in step.
#include "QorInplaceEditMessages.h"

#include <algorithm>
#include <memory>

#include "KyApDocManager.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"
#include "QorAppKpx.h"
#include "QorDbEntity.h"
#include "QorDbProfileDefEditor.h"
#include "QorDocumentData.h"
#include "QorEditState.h"
#include "QorInplaceEditor.h"
#include "QorObjRelGraph.h"
#include "QorUiCmd.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

namespace {

// Keeps tool window, edit states, selection and erased objects in step with an in-place edit.
// Registration hangs message objects on the edited entity, its editor and its components; the
// relation graph calls them when those objects change, and they act on the document's packet, the
// edit states or the command manager. The drawing's database packet owns the messages, so adding
// and removing touch both the graph and that list. A filter takes edit objects out of selections
// being made, and the select functions swap the pick-first set between an edited object and its
// components. qorEndInplaceEdit winds an edit up.
constexpr unsigned kClaimedObjectsLeftOut = 11767;
constexpr unsigned kNoInplaceEdit = 11771;
constexpr unsigned kEditedObjectLeftOut = 11915;
// Action codes handed to classAction: 4 when the editor did not handle a component's erase itself,
// 5 when the edited object is erased.
constexpr int kComponentErased = 4, kEditedObjectErased = 5;

QorDocumentDataQorVerbix* dataOfDrawing(const KyDbDatabase* database)
{
  // Asks for services that already exist instead of creating them, so a message that arrives
  // without them gets null here and its handler does nothing.
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services && database ? services->documentDataOf(database) : nullptr;
}

bool contains(const KyDbObjectIdArray& ids, KyDbObjectId id)
{
  return std::ranges::find(ids, id) != ids.end();
}

/// The drawing's message objects of the command module: the relation graph
/// hands them messages but doesn't own them.
std::vector<std::unique_ptr<QorMsgObject>>* ownedMessages(const KyDbDatabase* database)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  QorDatabaseDataQorVerbix* data = services ? services->databaseData(database) : nullptr;
  return data ? &data->inplaceEditMessages : nullptr;
}

template <class Message> bool carries(QorObjRelGraph& graph, const KyDbObject* object)
{
  std::vector<QorMsgObject*> messages;
  graph.getMessageObjects(object, messages);
  // The test is a dynamic_cast, so a message of a class derived from Message counts as well.
  return std::ranges::any_of(messages, [](QorMsgObject* m) { return dynamic_cast<Message*>(m); });
}

template <class Message> void addMessage(QorObjRelGraph& graph, KyDbObjectId id)
{
  auto* owned = ownedMessages(id.database());
  if (!owned)
    return;
  // The list takes ownership before the graph gets the pointer. Each message has its own heap
  // block, so the pointer holds when the vector grows.
  owned->push_back(std::make_unique<Message>());
  graph.addMessageObject(id, owned->back().get());
}

/// Removes the object's first message from the graph and deletes it.
void removeFirstMessage(QorObjRelGraph& graph, const KyDbObject* object)
{
  std::vector<QorMsgObject*> messages;
  graph.getMessageObjects(object, messages);
  auto* owned = ownedMessages(object->database());
  if (messages.empty() || !owned)
    return;
  // The graph lets go before the message is deleted, or it would be left with a dangling pointer.
  // The erase below then only compares addresses.
  graph.removeMessageObject(messages.front());
  std::erase_if(*owned, [&](const auto& m) { return m.get() == messages.front(); });
}

/// Clears the pick-first set, then makes the ids the pick-first and gripped
/// set; true when the host took both.
bool replacePickFirst(const KyDbObjectIdArray& ids)
{
  ads_name set{};
  if (kyedSSAdd(nullptr, nullptr, set) != kKyEdNormal)
    return false;
  bool added = true;
  for (KyDbObjectId id : ids) {
    ads_name entity{};
    // The first id that fails stops further adding. Neither kyedSSSetFirst call runs then, so the
    // present pick-first set stays as it is.
    added = added && kydbGetAdsName(entity, id) == Kymo::eOk &&
            kyedSSAdd(entity, set, set) == kKyEdNormal;
  }
  const bool replaced = added && kyedSSSetFirst(nullptr, nullptr) == kKyEdNormal &&
                        kyedSSSetFirst(set, set) == kKyEdNormal;
  // Reached whether or not the host took the set, so the selection set made above is freed either
  // way.
  kyedSSFree(set);
  return replaced;
}

/// The edit entities of the editor when it selects its components.
bool selectingComponents(KyDbObjectId editorId, KyDbObjectIdArray& components)
{
  QorDbInplaceEditor* editor = nullptr;
  if (QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool selects = editor->isStandardEdit();
  // The array is filled even when the result is false, so callers must go by the result. True also
  // means it is not empty, which lets them call front().
  editor->componentObjectIds(components);
  editor->close();
  return selects && !components.empty();
}

/// Also of an erased object: an edited object's erase takes its editor with it.
const KyRxClass* classOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
  return object ? object->isA() : nullptr;
}

// The ids travel as addresses of this function's own parameters and of the caller's variable, so
// they hold only while the call lasts. The argument first may be null.
void classAction(KyDbObjectId editorId, KyDbObjectId editedId, int action, KyDbObjectId* first)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  QorUiCmdMgr* commands = services ? services->commandManager() : nullptr;
  const KyRxClass* editorClass = classOf(editorId);
  if (!commands || !editorClass)
    return;
  commands->classAction(
      editorClass, classOf(editedId), action, reinterpret_cast<std::intptr_t>(first),
      reinterpret_cast<std::intptr_t>(&editorId), reinterpret_cast<std::intptr_t>(&editedId));
}

} // namespace

void QorMsgObjInplaceEditorParentEntity::message(const KyDbObject* object, int messageKind)
{
  if (messageKind == kErased)
    onErased(object);
}

void QorMsgObjInplaceEditorParentEntity::onErased(const KyDbObject* entity)
{
  KyDbObjectId editorId;
  if (!QorVerbixServices::existingInstance() ||
      !qorGetInplaceEditorForObject(entity->objectId(), editorId))
    return;
  // No component is concerned, so the address passed for it is null.
  classAction(editorId, entity->objectId(), kEditedObjectErased, nullptr);
}

void QorMsgObjInplaceEditor::message(const KyDbObject* object, int messageKind)
{
  if (messageKind == kErased)
    onErased(object);
  else if (messageKind == kUnErased)
    onUnerased(object);
}

void QorMsgObjInplaceEditor::onErased(const KyDbObject* editor)
{
  QorDocumentDataQorVerbix* data = dataOfDrawing(editor->database());
  const auto* record = QorDbInplaceEditor::cast(editor);
  // Acts only during an undo: the editor's erase then means that the start of the edit is being
  // taken back, so the window and the edited object's state go with it.
  if (!data || !record || !data->isUndoing())
    return;
  data->hideToolWindow();
  QorEditStateManager::instance().removeState(record->editor()->editedObjectId());
}

void QorMsgObjInplaceEditor::onUnerased(const KyDbObject* editor)
{
  QorDocumentDataQorVerbix* data = dataOfDrawing(editor->database());
  const auto* record = QorDbInplaceEditor::cast(editor);
  // The mirror of onErased: an undo that brings the editor back also brings back the window and,
  // if none is there, the edited object's state.
  if (!data || !record || !data->isUndoing())
    return;
  data->showToolWindow();
  qorAttachEditStateIfNone(record->editor()->editedObjectId(), record->secondEditStateClass());
}

void QorMsgObjInplaceEditorComponent::message(const KyDbObject* object, int messageKind)
{
  if (messageKind == kModified)
    onModified(object);
  else if (messageKind == kErased)
    onErased(object);
  else if (messageKind == kUnErased)
    onUnerased(object);
}

void QorMsgObjInplaceEditorComponent::onErased(const KyDbObject* component)
{
  const QorDocumentDataQorVerbix* data = dataOfDrawing(component->database());
  KyDbObjectId editedId;
  // Limited to the erase command, so components erased by other means, such as the clean-up of an
  // ended edit, do not come back into the editor.
  if (!data || !data->isEraseRunning() ||
      !qorFindEditedObjectContaining(component->objectId(), editedId))
    return;
  std::vector<KyDbObjectId> selected;
  // When the edited object itself is among the selected, the whole edit is going and its
  // components need no handling one by one. If the selection cannot be read, nothing is done.
  if (kyedGetCurrentSelectionSet(selected) == kKyEdNormal &&
      std::ranges::find(selected, editedId) == selected.end())
    qorEraseInplaceComponent(editedId, component->objectId());
}

void QorMsgObjInplaceEditorComponent::onUnerased(const KyDbObject* component)
{
  KyDbObjectId editorId;
  QorDbInplaceEditor* editor = nullptr;
  if (!qorFindInplaceEditorContaining(component->objectId(), editorId) ||
      QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  // The class is read while the editor is open, and the editor is closed before the state is
  // attached.
  const KyRxClass* stateClass = editor->editStateClass();
  editor->close();
  qorAttachEditStateIfNone(component->objectId(), stateClass);
}

QorEdInplaceEditSelectionReactor::QorEdInplaceEditSelectionReactor(KyApDocument* document)
    : mDocument(document)
{
  if (KyEdInputPointManager* manager = mDocument ? mDocument->inputPointManager() : nullptr)
    manager->addSSgetFilterInputContextReactor(this);
}

QorEdInplaceEditSelectionReactor::~QorEdInplaceEditSelectionReactor()
{
  if (KyEdInputPointManager* manager = mDocument ? mDocument->inputPointManager() : nullptr)
    manager->removeSSgetFilterInputContextReactor(this);
}

void QorEdInplaceEditSelectionReactor::ssgetAddFilter(int ssgetFlags,
                                                      KyEdSelectionSetService& service,
                                                      const std::vector<KyDbObjectId>&,
                                                      const std::vector<KyDbObjectId>& adding)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDocumentDataQorVerbix* data = services ? services->documentData(mDocument) : nullptr;
  // Objects that come from the pick-first set pass unfiltered, as does everything when the
  // document has no packet.
  if ((ssgetFlags & KyEd::kSSFromPickFirst) || !data)
    return;
  const KyDbDatabase* database = mDocument->database();
  // The service removes by position in adding, not by id: with adding {A, B, C}, B gives 1. An id
  // not in the list would give its size, 3 here, so callers must pass ids taken from it.
  const auto indexOf = [&](KyDbObjectId id) {
    return static_cast<int>(std::ranges::find(adding, id) - adding.begin());
  };
  // This test comes first, so while an erase runs only the edited object is left out and its
  // components can still be picked.
  if (data->isEraseRunning()) {
    const KyDbObjectId edited = qorFirstEditedObject(database);
    if (edited.isNull() || !contains(adding, edited))
      return;
    kyutPrintf("\n%s", qorVerbixText(kEditedObjectLeftOut).c_str());
    service.remove(indexOf(edited));
  } else if (data->inplaceEditCommandRunning) {
    KyDbObjectIdArray involved;
    if (!qorFilterInplaceEditIds(adding, involved))
      return;
    kyutPrintf("\n%s", qorVerbixText(kClaimedObjectsLeftOut).c_str());
    for (KyDbObjectId id : involved)
      service.remove(indexOf(id));
  }
}

void qorRegisterInplaceEditMessages(KyDbEntity* entity, QorDbInplaceEditor* editor,
                                    bool withComponents)
{
  QorObjRelGraph* graph =
      entity && editor ? QorObjRelGraph::ofDatabase(entity->database()) : nullptr;
  if (!graph)
    return;
  // The test for an existing message lets this be called again for a running edit, as
  // qorRefreshInplaceEdit does, without doubling the entity's message.
  if (!carries<QorMsgObjInplaceEditorParentEntity>(*graph, entity))
    addMessage<QorMsgObjInplaceEditorParentEntity>(*graph, entity->objectId());
  if (!withComponents)
    return;
  KyDbObjectIdArray components;
  editor->componentObjectIds(components);
  if (!carries<QorMsgObjInplaceEditor>(*graph, editor))
    addMessage<QorMsgObjInplaceEditor>(*graph, editor->objectId());
  // Components are looked through first and the messages added afterwards, once each one's read
  // guard has closed.
  KyDbObjectIdArray bare;
  for (KyDbObjectId id : components) {
    KyDbOpenGuard<QorDbEntity> component(id, KyDbOpenMode::eForRead);
    if (!component || !carries<QorMsgObjInplaceEditorComponent>(*graph, component.get()))
      bare.push_back(id);
  }
  for (KyDbObjectId id : bare)
    addMessage<QorMsgObjInplaceEditorComponent>(*graph, id);
}

void qorUnregisterInplaceEditMessages(KyDbEntity* entity, QorDbInplaceEditor* editor)
{
  QorObjRelGraph* graph = entity ? QorObjRelGraph::ofDatabase(entity->database()) : nullptr;
  if (!graph)
    return;
  std::vector<QorMsgObject*> messages;
  graph->getMessageObjects(entity, messages);
  // Goes on only when the entity carries exactly one message: with none there is nothing to undo,
  // and with two or more the first need not be the one registered here.
  if (messages.size() != 1)
    return;
  removeFirstMessage(*graph, entity);
  // Without an editor the work ends at the entity, since the components can be learned only from
  // the editor.
  if (!editor)
    return;
  removeFirstMessage(*graph, editor);
  KyDbObjectIdArray components;
  editor->componentObjectIds(components);
  for (KyDbObjectId id : components)
    if (KyDbOpenGuard<KyDbObject> component(id, KyDbOpenMode::eForRead); component)
      removeFirstMessage(*graph, component.get());
}

void qorRefreshInplaceEdit(KyDbDatabase* database, QorDocumentDataQorVerbix* data)
{
  // Brings messages, edit states and tool window back in line with the edit recorded in the
  // drawing. Only the first edited object and the first editor are looked at.
  if (!database || !data || !qorHasInplaceEdits(database))
    return;
  KyDbOpenGuard<QorDbEntity> edited(qorFirstEditedObject(database), KyDbOpenMode::eForRead);
  QorDbInplaceEditor* editor = nullptr;
  // The editor is opened only if the edited object could be, so this early return leaves no editor
  // open.
  if (!edited || QorDbInplaceEditor::open(editor, qorFirstInplaceEditor(database),
                                          KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  qorRegisterInplaceEditMessages(edited.get(), editor, true);
  qorAttachEditStateIfNone(edited->objectId(), editor->secondEditStateClass());
  KyDbObjectIdArray components;
  editor->componentObjectIds(components);
  qorAttachEditStates(components, editor->editStateClass());
  data->showToolWindow();
  editor->close();
}

bool qorSelectInplaceEditedObject(KyDbObjectId componentId)
{
  KyDbObjectId editorId, editedId;
  QorDbInplaceEditor* editor = nullptr;
  if (!qorFindInplaceEditorContaining(componentId, editorId) ||
      QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  // The opposite condition to selectingComponents: a standard edit selects its components, any
  // other edit selects the edited object. For one editor, therefore, only one of the two
  // directions can succeed.
  const bool selects = editor->isStandardEdit();
  editor->close();
  return !selects && qorFindEditedObjectOfEditor(editorId, editedId) &&
         replacePickFirst({editedId});
}

bool qorSelectFirstInplaceComponent(KyDbObjectId editedId)
{
  KyDbObjectId editorId;
  KyDbObjectIdArray components;
  // The order matters: editorId is set by the first call, and front() is valid only after
  // selectingComponents has returned true.
  return qorGetInplaceEditorForObject(editedId, editorId) &&
         selectingComponents(editorId, components) && replacePickFirst({components.front()});
}

bool qorSelectInplaceComponentsFor(const KyDbObjectIdArray& ids)
{
  if (ids.empty())
    return false;
  const KyDbObjectId editedId = qorFirstEditedObject(ids.front().database());
  KyDbObjectId editorId;
  KyDbObjectIdArray components;
  // Does nothing unless the edited object is among the ids, so a selection of other objects alone
  // is left as the user made it.
  if (editedId.isNull() || !contains(ids, editedId) ||
      !qorGetInplaceEditorForObject(editedId, editorId) ||
      !selectingComponents(editorId, components))
    return false;
  KyDbObjectIdArray chosen;
  std::ranges::copy_if(ids, std::back_inserter(chosen),
                       [&](KyDbObjectId id) { return id != editedId; });
  // The edited object is replaced by the first component, unless that is selected already. With
  // edited object E and components {C1, C2}, ids {A, E} become {A, C1}, and {E, C2} become {C2,
  // C1}.
  if (!contains(ids, components.front()))
    chosen.push_back(components.front());
  return replacePickFirst(chosen);
}

void qorEraseInplaceComponent(KyDbObjectId editedId, KyDbObjectId componentId)
{
  KyDbObjectId editorId;
  if (!qorGetInplaceEditorForObject(editedId, editorId))
    return;
  // The block below closes both the edited object and the editor before classAction runs, which
  // opens them again to learn their classes.
  int handled = 0;
  {
    KyDbOpenGuard<QorDbEntity> edited(editedId, KyDbOpenMode::eForWrite);
    QorDbInplaceEditor* editor = nullptr;
    if (!edited || QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForWrite) != Kymo::eOk)
      return;
    // The editor knows the open parent only for the length of this call. It is set back to null
    // before the edited object closes, so no pointer to a closed object stays behind.
    editor->setParentEntity(edited.get());
    handled = editor->componentObjectErased(componentId);
    editor->setParentEntity(nullptr);
    editor->close();
  }
  // Zero means the editor left the erase to others, so the command manager's action for the
  // editor's class gets it.
  if (handled == 0)
    classAction(editorId, editedId, kComponentErased, &componentId);
}

bool qorQueryModuleEditCommand(bool editingInProgress, const char* command)
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  bool refuse = false;
  // The first module that claims the command decides, and later ones are not asked. If none claims
  // it, the answer is false. A null command is asked about as an empty string.
  for (QorAppOvx* app : apps)
    if (auto* module = dynamic_cast<QorAppKpx*>(app);
        module && module->isModuleEditCommand(command ? command : "", editingInProgress, &refuse))
      return refuse;
  return false;
}

bool qorQueryInplaceEditCommand(KyDbDatabase* database, const char* command)
{
  return qorQueryModuleEditCommand(qorHasInplaceEdits(database), command);
}

void qorEndInplaceEdit(KyDbObjectId editedId)
{
  KyDbDatabase* database = editedId.database();
  QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  if (!table)
    return;
  const KyDbObjectId editorId = table->editorOf(editedId);
  if (editorId.isNull()) {
    kyutPrintf("\n%s", qorVerbixText(kNoInplaceEdit).c_str());
    return;
  }
  // The edit leaves the table before anything is opened or erased, so it no longer counts as
  // running there, even if the editor cannot be opened.
  table->remove(editedId);
  QorDbInplaceEditor* editor = nullptr;
  // An erased object's editor went with it, and still names the edit's entities.
  if (QorDbInplaceEditor::open(editor, editorId, KyDbOpenMode::eForRead, true) != Kymo::eOk)
    return;
  KyDbObjectIdArray profileDefs, components;
  // A profile definition editor also names its working copies and targets. They must be collected
  // while it is open and are purged only after the components are erased.
  if (const auto* profiles = QorDbProfileDefEditor::cast(editor)) {
    profiles->collectWorkingCopies(profileDefs);
    profiles->collectTargets(profileDefs);
  }
  editor->componentObjectIds(components);
  // Read before the editor closes and set after, so the user gets back the coordinate system that
  // was current when the edit began.
  const KyGeMatrix3d ucs = editor->editor()->ucsAtStart();
  editor->close();
  kyedSetCurrentUCS(ucs);
  std::vector<KyDbObjectId> selected;
  // Components in the current selection are spared: with components {C1, C2} and C2 selected, only
  // C1 is erased here. If the selection cannot be read, all of them are erased.
  if (kyedGetCurrentSelectionSet(selected) == kKyEdNormal)
    std::erase_if(components, [&](KyDbObjectId id) { return contains(selected, id); });
  qorEraseObjects(components);
  if (!profileDefs.empty())
    qorPurgeProfileDefs(database, profileDefs);
  // The packet can be missing, for instance when no services exist; the drawing's objects have
  // been dealt with by then.
  if (QorDocumentDataQorVerbix* data = dataOfDrawing(database)) {
    data->clearSelectionFilter();
    data->hideToolWindow();
  }
}

void qorRunInplaceCode5(const KyDbObjectIdArray& ids)
{
  KyDbObjectId editorId;
  // Ids without an editor are passed over, so qorEndInplaceEdit is not called for objects that
  // have no edit to end.
  for (KyDbObjectId id : ids)
    if (qorGetInplaceEditorForObject(id, editorId))
      qorEndInplaceEdit(id);
}
