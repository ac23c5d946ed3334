// QorInplaceEditCommands.h - beginning an in-place edit on an object, and
// the commands that end the in-place edits of the current drawing: save
// them all, or discard them.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyRxClass;
class QorDbInplaceEditor;
class QorInplaceEditingParams;

/// Stores the editor on the object and begins the edit, reporting a
/// failure; the editor's id, null on failure. Without edit states the
/// caller puts on those it wants.
KyDbObjectId qorBeginInplaceEdit(KyDbObjectId objectId, std::unique_ptr<QorDbInplaceEditor> record,
                                 bool withEditStates = true);

/// Ends the edit of the object, saving its result or discarding it; false
/// when the object has no edit.
bool qorEndInplaceEdit(KyDbObjectId objectId, bool save);

/// Ends the edit of the object, saving its result (into the records the
/// parameters name, when given) or discarding it: eKeyNotFound when the
/// object has no edit, else the first step that failed; the edit is over
/// either way once its editor was found.
Kymo::ErrorStatus qorEndInplaceEditWith(KyDbObjectId objectId, bool save,
                                        const QorInplaceEditingParams* params);

/// Ends the edit of one object as its kind of editor needs (saving or
/// discarding); the same status as qorEndInplaceEditWith.
using QorInplaceEditEnder = Kymo::ErrorStatus (*)(KyDbObjectId objectId, bool save);
/// Has the drawing-wide save and discard end the edits of that editor class
/// (exactly, not its derived classes) through the function; null forgets it.
void qorSetInplaceEditEnder(const KyRxClass* editorClass, QorInplaceEditEnder ender);
/// Forgets the function for every class it ends: a module whose code it is
/// calls this on its unload, when a class of another module may already be
/// gone (its address then free for a class loaded later).
void qorRemoveInplaceEditEnder(QorInplaceEditEnder ender);

/// Ends every edit of the drawing, saving its result or discarding it: the
/// first failure, eOk when every edit ended well (or none was running).
Kymo::ErrorStatus qorEndInplaceEdits(KyDbDatabase* database, bool save);

/// Shows single objects highlighted in the views, or takes the highlight away.
class QorObjectHighlighter {
public:
  enum How { kHighlight = 0, kUnhighlight = 1 };
  virtual ~QorObjectHighlighter() = default;
  /// An id that isn't an entity of an open drawing is left alone.
  virtual void highlight(KyDbObjectId id, int how);
};
/// The highlighter in-place edits show their objects with.
QorObjectHighlighter* qorObjectHighlighter();

/// What the panel module shows while an edit runs. `begun` settles the
/// floating dialog of the object's document (wished by the editor and the
/// handler, expanded or not); `ended` takes it away once the drawing runs no
/// edit. Each may be null.
struct QorInplaceEditUi {
  void (*begun)(KyDbObjectId editedId, bool dialogWished, bool expanded) = nullptr;
  void (*ended)(KyDbDatabase* database) = nullptr;
};
/// Replaces the user interface (an empty one forgets it).
void qorSetInplaceEditUi(const QorInplaceEditUi& ui);
const QorInplaceEditUi& qorInplaceEditUi();

void qorAddInplaceEditCommands();
void qorRemoveInplaceEditCommands();
