// QorUiWallEndcapPlineEditorCmdHandler.cpp - the endcap's hooks on the
// in-place edit steps.
#include "QorUiWallEndcapPlineEditorCmdHandler.h"

#include <memory>

#include "EdifexApp.h"
#include "KyAfxWnd.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorPanelsRecordHelpers.h"
#include "QorUiWshtOesInplaceEditSaveAs.h"
#include "QorWallEditors.h"

bool QorUiWallEndcapPlineEditorCmdHandler::canCreateEditor()
{
  auto* editor = QorDbWallEndcapEditor::cast(newEditor.get());
  if (!editor)
    return false;
  // The braced list is filled before the loop starts, so all eight setters run in the written
  // order even when an early one refuses. The loop then only looks for a status other than eOk.
  for (Kymo::ErrorStatus es :
       {editor->setLength(length), editor->setSetting(0, firstSetting),
        editor->setSetting(1, secondSetting), editor->setEndcapStyleId(endcapStyleId),
        editor->setPoint(point), editor->setSetting(2, thirdSetting), editor->setSide(side),
        editor->setOpeningId(openingId)})
    if (es != Kymo::eOk)
      return false;
  return true;
}

bool QorUiWallEndcapPlineEditorCmdHandler::recordWorkingStyle()
{
  KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return false;
  // The id is kept in the handler because purgeWorkingStyle needs it after the edit step, without
  // opening the editor again.
  mWorkingStyleId = editor->workingEndcapStyleId();
  return true;
}

bool QorUiWallEndcapPlineEditorCmdHandler::purgeWorkingStyle()
{
  // The dictionary is reached through the id's own database, so a null id ends here, and a finish
  // with nothing noted answers false.
  if (mWorkingStyleId.isNull())
    return false;
  QorDictEndcapStyle styles(mWorkingStyleId.database());
  return styles.isValid() && qorPurgeDictionaryRecord(styles, mWorkingStyleId) == Kymo::eOk;
}

bool QorUiWallEndcapPlineEditorCmdHandler::prepareSave()
{
  if (mode != kSaveAsNew)
    return true;
  SaveSource source;
  {
    KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId, KyDbOpenMode::eForRead);
    // Nothing is prepared here, yet canSave still calls recordWorkingStyle next, which opens the
    // same editor and answers false if that fails again.
    if (!editor)
      return true;
    // The values fill SaveSource by position, so a reordering of its three id members would
    // compile and silently mix up the styles and the opening. They are copied out so that the
    // editor is closed before a dialog shows.
    source = {editor->endcapStyleId(), editor->openingEndcapStyleId(), editor->openingId(),
              editor->side(),          editor->isConfirmed(),          !editor->hasFixedTarget()};
  }
  return source.openingEndcapStyleId.isNull() ? preparePlainSave(source)
                                              : prepareOpeningSave(source);
}

bool QorUiWallEndcapPlineEditorCmdHandler::preparePlainSave(const SaveSource& source)
{
  QorDictEndcapStyle styles(source.endcapStyleId.database());
  KyDbObjectId copyId;
  if (!styles.isValid(false) || !qorCopyDictRecordAs(qorEdifexText(kNewStyleTitle).c_str(), &styles,
                                                     source.endcapStyleId, copyId))
    return false;
  auto params = std::make_unique<QorWallEndcapEditorParams>();
  params->newEndcapStyleId = copyId;
  // The question comes after the copy exists and only for an unconfirmed editor; a confirmed one
  // gets false without being asked, and Yes gives true.
  params->targetFlag = !source.confirmed && AfxMessageBox(qorEdifexText(kTargetQuestion).c_str(),
                                                          MB_YESNO | MB_ICONQUESTION) == IDYES;
  editParams = std::move(params);
  return true;
}

bool QorUiWallEndcapPlineEditorCmdHandler::prepareOpeningSave(const SaveSource& source)
{
  QorUiWshtOesInplaceEditSaveAs sheet(nullptr);
  sheet.setup(&source.endcapStyleId, &source.openingEndcapStyleId, source.side, source.openingId,
              source.offerChoice);
  // A cancel leaves before the clone, so no new style is left behind and editParams stays as it
  // was.
  if (sheet.DoModal() != IDOK)
    return false;
  // The guard stays in scope until the end because cloneRecord reads the open style through its
  // pointer.
  KyDbOpenGuard<QorDbEndcapStyle> edited(source.endcapStyleId, KyDbOpenMode::eForRead);
  if (!edited)
    return false;
  QorDictEndcapStyle styles(source.endcapStyleId.database());
  // Without the dictionary nothing is cloned, and the save goes on without parameters.
  if (!styles.isValid(false))
    return true;
  KyDbObjectId copyId;
  if (styles.cloneRecord(edited.get(), sheet.newEndcapStyleName().c_str(), copyId) != Kymo::eOk)
    return false;
  auto params = std::make_unique<QorWallEndcapEditorParams>();
  params->newEndcapStyleId = copyId;
  // The flag runs against the sheet's answer: the first target gives 0, the other 1.
  params->targetFlag = sheet.firstTargetChosen() ? 0 : 1;
  params->newOpeningEndcapStyleName = sheet.newOpeningEndcapStyleName();
  params->sides = sheet.chosenSides();
  editParams = std::move(params);
  return true;
}
