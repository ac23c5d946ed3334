// QorUiOpeningShapeProfileEditorCmdHandler.cpp - the opening's hooks on the
// in-place edit steps of its custom shape.
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"

#include <memory>

#include "EdifexApp.h"
#include "KyRxHost.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDictionaryUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditEnd.h"
#include "QorInplaceEditor.h"
#include "QorOpeningStyles.h"
#include "QorPanelsRecordHelpers.h"
#include "QorProfileCopyOnSave.h"
#include "QorUiPrBase.h"

namespace {

/// Whether the style opens as the class with the custom shape and a profile.
template <class Style> bool shapeProfileStyleHasProfile(KyDbObjectId styleId)
{
  KyDbOpenGuard<Style> style(styleId, KyDbOpenMode::eForRead);
  return style && style->shapeCode() == QorOpeningShape::kCustom && !style->profileId().isNull();
}

// Opens the dictionary in the style's own database and leaves the decision to
// qorPurgeDictionaryRecord. Any status but eOk becomes false, which the finish steps hand on as
// their own result.
template <class Dictionary> bool purgeShapeProfileStyle(KyDbObjectId styleId)
{
  Dictionary styles(styleId.database());
  return styles.isValid() && qorPurgeDictionaryRecord(styles, styleId) == Kymo::eOk;
}

} // namespace

// Works in two steps. With the object open it answers for a plain opening at once, or notes the
// style's id and class; the inner block then closes the object before the style is opened. A door
// whose style has another shape than the custom one gives false, and so does a custom style with a
// null profile id.
bool QorUiOpeningShapeProfileEditorCmdHandler::canEditProfile(const KyDbObjectIdArray& ids)
{
  if (ids.size() != 1)
    return false;
  KyDbObjectId styleId;
  const KyRxClass* cls = nullptr;
  {
    KyDbOpenGuard<KyDbObject> object(ids.front(), KyDbOpenMode::eForRead);
    // An id that does not open counts as editable here, so canAddProfile answers false for it.
    if (!object)
      return true;
    // Tested ahead of the QorDbOpeningBase branch, which answers true for what is no
    // QorDbOpenFiller and would not look at the opening's own shape and profile.
    if (auto* opening = QorDbOpening::cast(object.get()))
      return opening->shapeCode() == QorOpeningShape::kCustom && !opening->profileId().isNull();
    if (auto* element = QorDbOpeningBase::cast(object.get())) {
      if (!object->isKindOf(QorDbOpenFiller::desc()))
        return true;
      styleId = element->styleId();
      cls = object->isKindOf(QorDbWindow::desc()) ? QorDbWindowStyle::desc()
            : object->isKindOf(QorDbDoor::desc()) ? QorDbDoorStyle::desc()
                                                  : nullptr;
      if (!cls)
        return true;
    } else if (auto* windows = QorDbWindowAssembly::cast(object.get())) {
      styleId = windows->styleId();
      cls = QorDbWindowAssemblyStyle::desc();
    } else {
      return true;
    }
  }
  if (cls == QorDbWindowStyle::desc())
    return shapeProfileStyleHasProfile<QorDbWindowStyle>(styleId);
  if (cls == QorDbDoorStyle::desc())
    return shapeProfileStyleHasProfile<QorDbDoorStyle>(styleId);
  // The window assembly style is what remains here: window and door styles returned above, and a
  // null class returned inside the block.
  return shapeProfileStyleHasProfile<QorDbWindowAssemblyStyle>(styleId);
}

bool QorUiOpeningShapeProfileEditorCmdHandler::canAddProfile(const KyDbObjectIdArray& ids)
{
  // The size test is repeated because canEditProfile is false for no id and for several ids too,
  // and its negation alone would offer the add entry for them.
  return ids.size() == 1 && !canEditProfile(ids);
}

bool QorUiOpeningShapeProfileEditorCmdHandler::canCreateEditor()
{
  auto* editor = QorDbOpeningShapeProfileEditor::cast(newEditor.get());
  return editor && qorPrepareOpeningShapeProfileEditor(editedObject, *editor) == Kymo::eOk;
}

bool QorUiOpeningShapeProfileEditorCmdHandler::rememberEditedStyle()
{
  if (editedClass == QorDbOpening::desc())
    return true;
  KyDbOpenGuard<QorDbOpeningShapeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return false;
  // Read from the editor before the save or discard itself runs. purgeEditedStyle works from this
  // note and does not open the editor.
  mEditedStyleId = editor->styleId();
  return true;
}

bool QorUiOpeningShapeProfileEditorCmdHandler::purgeEditedStyle()
{
  if (editedClass == QorDbOpening::desc())
    return true;
  if (mEditedStyleId.isNull())
    return false;
  if (editedClass == QorDbWindow::desc())
    return purgeShapeProfileStyle<QorDictWindowStyle>(mEditedStyleId);
  if (editedClass == QorDbDoor::desc())
    return purgeShapeProfileStyle<QorDictDoorStyle>(mEditedStyleId);
  if (editedClass == QorDbWindowAssembly::desc())
    return purgeShapeProfileStyle<QorDictWindowAssemblyStyle>(mEditedStyleId);
  // A class that matches none of the four, a null one included, purges nothing and counts as
  // success.
  return true;
}

bool QorUiOpeningShapeProfileEditorCmdHandler::prepareProfileCopy()
{
  // In the other modes the right side is not evaluated, so neither a name is asked nor a
  // definition copied.
  return mode != kSaveAsNew || qorPrepareProfileCopy(*this);
}

bool qorRunOpeningShapeProfileHandler(KyDbObjectId elementId, int mode)
{
  QorUiOpeningShapeProfileEditorCmdHandler handler;
  {
    // The block closes the element again before run() starts. The class must be taken from it
    // here, since the remember and purge steps choose by it.
    KyDbOpenGuard<KyDbObject> element(elementId, KyDbOpenMode::eForRead);
    if (!element)
      return false;
    handler.editedClass = element->isA();
  }
  handler.editedObject = elementId;
  handler.mode = mode;
  // A begin alone needs a new editor object, which canCreateEditor fills; the other modes work on
  // the editor found through editorId.
  if (mode == QorUiInplaceEditorCommandHandler::kBegin)
    handler.newEditor = std::make_unique<QorDbOpeningShapeProfileEditor>();
  return handler.run();
}

Kymo::ErrorStatus qorEndOpeningShapeProfileEdit(KyDbObjectId elementId, bool save)
{
  QorUiOpeningShapeProfileEditorCmdHandler handler;
  {
    KyDbOpenGuard<KyDbObject> element(elementId, KyDbOpenMode::eForRead);
    // Unlike in qorRunOpeningShapeProfileHandler, an element that does not open is no early
    // failure: the class stays null and the run to the end of the edit supplies the status.
    if (element)
      handler.editedClass = element->isA();
  }
  handler.editedObject = elementId;
  handler.mode =
      save ? QorUiInplaceEditorCommandHandler::kSave : QorUiInplaceEditorCommandHandler::kDiscard;
  return qorRunHandlerToEndOfEdit(handler);
}

namespace {

constexpr unsigned kKeepShapeChangesText = 3905;
constexpr int kShapeEditSaveAsNew = 1, kShapeEditSave = 2, kShapeEditDiscard = 3,
              kShapeEditAskToKeep = 4, kShapeEditElementErased = 5;

bool isShapeProfileEdit(const KyRxClass* element, const KyRxClass* editorClass,
                        const KyRxClass* objectClass)
{
  // Class descriptors are compared by address, so an object of a class derived from `element` does
  // not match. A null element matches nothing.
  return element && editorClass == QorDbOpeningShapeProfileEditor::desc() && objectClass == element;
}

} // namespace

bool qorShapeProfileClassAction(const KyRxClass* element, const KyRxClass* editorClass,
                                const KyRxClass* objectClass, int action, std::intptr_t edited)
{
  if (!isShapeProfileEdit(element, editorClass, objectClass) || !edited)
    return false;
  // `edited` carries a pointer as an integer. The id is copied out of it before a handler runs.
  // The true returned below means that the action was recognised; the handler's own result is
  // dropped.
  const KyDbObjectId id = *reinterpret_cast<const KyDbObjectId*>(edited);
  using Mode = QorUiInplaceEditorCommandHandler;
  switch (action) {
  case kShapeEditSaveAsNew:
    qorRunOpeningShapeProfileHandler(id, Mode::kChange);
    return true;
  case kShapeEditSave:
    qorRunOpeningShapeProfileHandler(id, Mode::kSave);
    return true;
  case kShapeEditDiscard:
    qorRunOpeningShapeProfileHandler(id, Mode::kDiscard);
    return true;
  case kShapeEditAskToKeep: {
    int keep = 0;
    // An unanswered question discards, just as a "no" does: saving needs both kQorPromptValue and
    // a nonzero keep.
    const bool answered =
        qorAskYesNo(qorEdifexText(kKeepShapeChangesText).c_str(), keep, 1) == kQorPromptValue;
    qorRunOpeningShapeProfileHandler(id, answered && keep ? Mode::kSave : Mode::kDiscard);
    return true;
  }
  case kShapeEditElementErased:
    qorEndInplaceEdit(id, false);
    return true;
  default:
    return false;
  }
}

bool qorShapeProfileQueryClassAction(const KyRxClass* element, const KyRxClass* editorClass,
                                     const KyRxClass* objectClass, int action, bool* allowed)
{
  if (!isShapeProfileEdit(element, editorClass, objectClass))
    return false;
  // A null `allowed` is accepted, and for actions other than 1 and 6 to 8 the caller's value stays
  // untouched. The result is true for the pair in each of these cases.
  if (allowed && action == 1)
    *allowed = true;
  else if (allowed && action >= 6 && action <= 8)
    *allowed = false;
  return true;
}

void qorAppendShapeProfileClasses(const KyRxClass* element, std::vector<const KyRxClass*>& classes)
{
  classes.push_back(element);
  classes.push_back(QorDbOpeningShapeProfileEditor::desc());
}
