// QorUiInplaceEditorCommandHandler.cpp - the steps of a begin, a change, a
// save and a discard, with the hooks a derived handler fills.
#include "QorUiInplaceEditorCommandHandler.h"

#include <algorithm>
#include <utility>

#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorEditState.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"

namespace {

/// A new state of the class on the object; nothing without a class.
void attachState(KyDbObjectId id, const KyRxClass* stateClass)
{
  std::unique_ptr<QorEditState> state(stateClass ? QorEditState::cast(stateClass->create())
                                                 : nullptr);
  if (state)
    QorEditStateManager::instance().attach(id, std::move(state));
}

void printText(unsigned id)
{
  // The text goes in as an argument, not as the format, so a percent sign in a message is printed
  // as it stands.
  kyutPrintf("%s", qorCoreMessage(id).c_str());
}

KyDbObjectIdArray highlightsOf(const QorDbInplaceEditor& editor)
{
  KyDbObjectIdArray ids;
  editor.highlightIds(ids);
  return ids;
}

void highlightEach(const KyDbObjectIdArray& ids, int how)
{
  if (QorObjectHighlighter* highlighter = qorObjectHighlighter())
    for (KyDbObjectId id : ids)
      highlighter->highlight(id, how);
}

} // namespace

QorUiInplaceEditorCommandHandler::QorUiInplaceEditorCommandHandler() = default;
QorUiInplaceEditorCommandHandler::~QorUiInplaceEditorCommandHandler() = default;

// Save is tested before discardOtherModes, so a non-zero flag turns a change into a discard but
// never a begin or a save. A mode that matches nothing answers true with no work done.
bool QorUiInplaceEditorCommandHandler::run()
{
  if (mode == kBegin) {
    if (!prepare() || !canFinish())
      return false;
    if (beginEdit())
      return true;
    // A begin that failed after prepare and canFinish still gets finishSave, whereas a refusal by
    // either of those two returns without it.
    finishSave();
    return false;
  }
  if (mode == kSave)
    return saveEdit();
  if (discardOtherModes != 0 || mode == kDiscard)
    return discardEdit();
  return mode == kChange ? changeEdit() : true;
}

bool QorUiInplaceEditorCommandHandler::prepare()
{
  if (!newEditor || editedObject.isNull())
    return false;
  // One edit a drawing: a second would share the first one's dialog and UCS.
  if (qorHasInplaceEdits(editedObject.database())) {
    printText(kEditRunningText);
    return false;
  }
  if (!canCreateEditor())
    return false;
  // Must happen while the handler still holds the editor, since beginEdit moves it away.
  newEditor->editor()->setEditedObjectId(editedObject);
  return true;
}

bool QorUiInplaceEditorCommandHandler::beginEdit()
{
  // Read before the edit starts, because the current UCS may be switched to the component's
  // further down. The editor keeps this value and endEdit puts it back.
  KyGeMatrix3d ucsBefore;
  kyedGetCurrentUCS(ucsBefore);
  editorId = qorBeginInplaceEdit(editedObject, std::move(newEditor), false);
  if (editorId.isNull()) {
    // Refused: the drawing has taken the editor away again; the handler
    // still hears of it as of an edit that ends without a save.
    canSave();
    return false;
  }
  bool dialogWished = false;
  KyDbObjectIdArray highlights;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    if (!editor)
      return false;
    // componentObjectIds appends, so ids left from an earlier run would otherwise stay in the
    // list.
    mComponents.clear();
    editor->componentObjectIds(mComponents);
    highlights = highlightsOf(*editor);
    dialogWished = editor->showsEditDialog();
    if (!mComponents.empty()) {
      editor->editor()->setUcsAtStart(ucsBefore);
      attachEditStates(*editor);
    }
  }
  if (mComponents.empty()) {
    // An edit with nothing to edit is taken away at once.
    canSave();
    qorEndInplaceEditWith(editedObject, false, nullptr);
    return false;
  }
  // Slot 0 is always a null id, followed by the components. With components A and B and edited
  // object E the list becomes null, A, B, E; when E is itself one of the components it isn't added
  // twice.
  mViewList.assign(1, KyDbObjectId());
  mViewList.insert(mViewList.end(), mComponents.begin(), mComponents.end());
  if (editStateTarget == 0 && std::ranges::find(mViewList, editedObject) == mViewList.end())
    mViewList.push_back(editedObject);
  KyGeMatrix3d componentUcs;
  if (useComponentUcs && qorGetEditEntityEcs(mComponents.front(), componentUcs) == Kymo::eOk)
    kyedSetCurrentUCS(componentUcs);
  highlightEach(highlights, QorObjectHighlighter::kHighlight);
  selectFirstTarget();
  // The dialog appears only when both the editor and the handler want it.
  if (auto begun = qorInplaceEditUi().begun)
    begun(editedObject, dialogWished && showDialog, dialogExpanded);
  return true;
}

void QorUiInplaceEditorCommandHandler::attachEditStates(const QorDbInplaceEditor& editor)
{
  if (editStateTarget == kStatesOnComponents) {
    for (KyDbObjectId id : mComponents)
      attachState(id, editor.editStateClass());
    return;
  }
  attachState(editedObject, editor.secondEditStateClass());
}

void QorUiInplaceEditorCommandHandler::selectFirstTarget() const
{
  ads_name target{}, set{};
  const KyDbObjectId id =
      editStateTarget == kStatesOnComponents ? mComponents.front() : editedObject;
  // The old selection is cleared first, so it is gone even when the target can't be named or added
  // below.
  kyedSSSetFirst(nullptr, nullptr);
  if (kydbGetAdsName(target, id) != Kymo::eOk || kyedSSAdd(target, nullptr, set) != kKyEdNormal)
    return;
  kyedSSSetFirst(nullptr, set);
  kyedSSFree(set);
}

bool QorUiInplaceEditorCommandHandler::findEditor()
{
  // Success also fills editorId, which the save, discard and change steps rely on afterwards.
  if (qorHasInplaceEdits(editedObject.database()) &&
      qorGetInplaceEditorForObject(editedObject, editorId))
    return true;
  printText(kNoEditText);
  return false;
}

void QorUiInplaceEditorCommandHandler::endEdit(bool save)
{
  KyGeMatrix3d ucsBefore;
  // Stays false when the editor doesn't open, so that the default matrix is never set as the
  // current UCS.
  bool knowsUcs = false;
  KyDbObjectIdArray highlights;
  if (KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead); editor) {
    ucsBefore = editor->editor()->ucsAtStart();
    knowsUcs = true;
    highlights = highlightsOf(*editor);
    // The editor may leave its first object shown highlighted after it.
    const bool keepsFirst = save ? editor->skipsFirstHighlight()
                                 : editor->skipsFirstHighlightOnDiscard(changeData.get());
    // With highlights X and Y, dropping X here means only Y loses its highlight below.
    if (keepsFirst && !highlights.empty())
      highlights.erase(highlights.begin());
  }
  // Everything needed from the editor has been read by now, as the edit is over after this call.
  // Save parameters are passed on only for a save.
  endStatus = qorEndInplaceEditWith(editedObject, save, save ? editParams.get() : nullptr);
  if (knowsUcs)
    kyedSetCurrentUCS(ucsBefore);
  highlightEach(highlights, QorObjectHighlighter::kUnhighlight);
}

bool QorUiInplaceEditorCommandHandler::saveEdit()
{
  if (!findEditor() || !canSave())
    return false;
  endEdit(true);
  // finishSave stands first so that it runs even when ending the edit failed; the result is true
  // only if both succeeded.
  return finishSave() && endStatus == Kymo::eOk;
}

bool QorUiInplaceEditorCommandHandler::discardEdit()
{
  if (!findEditor() || !canChange() || !canDiscard())
    return false;
  endEdit(false);
  return finishDiscard() && endStatus == Kymo::eOk;
}

bool QorUiInplaceEditorCommandHandler::changeEdit()
{
  if (!findEditor() || !canChange())
    return false;
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
  if (!editor)
    return false;
  // Taken before the change so that only new ids get highlighted: A and B before, A, B and C
  // after, highlights C alone.
  const KyDbObjectIdArray before = highlightsOf(*editor);
  if (editor->change(changeArgument, changeData.get()) != Kymo::eOk)
    return false;
  KyDbObjectIdArray added;
  for (KyDbObjectId id : highlightsOf(*editor))
    if (std::ranges::find(before, id) == before.end())
      added.push_back(id);
  highlightEach(added, QorObjectHighlighter::kHighlight);
  return true;
}
