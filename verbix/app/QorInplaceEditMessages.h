// QorInplaceEditMessages.h - the command module's side of an in-place edit:
// messages on the edited object, its editor and the edit entities that
// follow undo, redo and erase; the per-document selection filter that keeps
// edited objects out of commands that must not touch them; pick-first
// helpers and the end of an edit.
#pragma once
#include "KyDbObjectId.h"
#include "KyEdInputPoint.h"
#include "QorMsgObject.h"

class KyApDocument;
class KyDbDatabase;
class KyDbEntity;
class QorDbInplaceEditor;
class QorDocumentDataQorVerbix;

/// Routes the relation graph's messages to the handlers below; other kinds
/// are ignored.
class QorMsgObjInplaceEditorParentEntity : public QorMsgObject {
public:
  void message(const KyDbObject* object, int messageKind) override;
  /// The command groups of the editor's class decide what the erase means (class action 5).
  virtual void onErased(const KyDbObject* entity);
};

class QorMsgObjInplaceEditor : public QorMsgObject {
public:
  void message(const KyDbObject* object, int messageKind) override;
  /// While undoing: the tool window goes, and the edited object's edit state.
  virtual void onErased(const KyDbObject* editor);
  /// While undoing: the tool window and the edited object's edit state come back.
  virtual void onUnerased(const KyDbObject* editor);
};

class QorMsgObjInplaceEditorComponent : public QorMsgObject {
public:
  void message(const KyDbObject* object, int messageKind) override;
  /// An ERASE that took the edit entity but not the edited object tells the editor.
  virtual void onErased(const KyDbObject* component);
  virtual void onModified(const KyDbObject*) {}
  /// The edit entity gets the editor's component state back.
  virtual void onUnerased(const KyDbObject* component);
};

/// Keeps the objects of a running in-place edit out of selections of the
/// document that ERASE or the commands the edit claims make; a selection
/// from the pick-first set is left alone.
class QorEdInplaceEditSelectionReactor : public KyEdSSGetFilter {
public:
  explicit QorEdInplaceEditSelectionReactor(KyApDocument* document);
  ~QorEdInplaceEditSelectionReactor() override;
  QorEdInplaceEditSelectionReactor(const QorEdInplaceEditSelectionReactor&) = delete;
  QorEdInplaceEditSelectionReactor& operator=(const QorEdInplaceEditSelectionReactor&) = delete;

  void ssgetAddFilter(int ssgetFlags, KyEdSelectionSetService& service,
                      const std::vector<KyDbObjectId>& selected,
                      const std::vector<KyDbObjectId>& adding) override;

private:
  KyApDocument* mDocument;
};

/// Registers one message of each kind on the edited object and, when asked,
/// on the editor and its edit entities; no object gets a second of a kind.
void qorRegisterInplaceEditMessages(KyDbEntity* entity, QorDbInplaceEditor* editor,
                                    bool withComponents);
/// Only when the edited object carries exactly one message: removes it, the
/// editor's first and each edit entity's first.
void qorUnregisterInplaceEditMessages(KyDbEntity* entity, QorDbInplaceEditor* editor);
/// After undo or redo: messages, edit states and the tool window of the
/// drawing's first in-place edit come back.
void qorRefreshInplaceEdit(KyDbDatabase* database, QorDocumentDataQorVerbix* data);
/// Picking an edit entity of an editor that doesn't select its components
/// selects the edited object instead; true when the pick-first set was replaced.
bool qorSelectInplaceEditedObject(KyDbObjectId componentId);
/// Picking the edited object selects its editor's first edit entity.
bool qorSelectFirstInplaceComponent(KyDbObjectId editedId);
/// The same for a pick-first set holding the edited object among others.
bool qorSelectInplaceComponentsFor(const KyDbObjectIdArray& ids);
/// The editor hears that the edit entity was erased; when it doesn't deal
/// with it, the command groups of its class do (class action 4).
void qorEraseInplaceComponent(KyDbObjectId editedId, KyDbObjectId componentId);
/// The first module that speaks for the command answers whether it must be refused.
bool qorQueryModuleEditCommand(bool editingInProgress, const char* command);
bool qorQueryInplaceEditCommand(KyDbDatabase* database, const char* command);
/// Ends the object's in-place edit: checks its long transaction in, gives the
/// coordinate system back, erases the unselected edit entities, purges the
/// profile definitions nothing uses and drops the document's filter and tool window.
void qorEndInplaceEdit(KyDbObjectId editedId);
/// What every command group does when an edited object was erased (class
/// action 5): each of the objects that has an edit has it ended as above.
void qorRunInplaceCode5(const KyDbObjectIdArray& ids);
