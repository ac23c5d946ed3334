// QorUiWallEndcapPlineEditorCmdHandler.cpp - the endcap's hooks on the
// in-place edit steps.
#include "QorUiWallEndcapPlineEditorCmdHandler.h"

#include <memory>

#include "EdifexApp.h"
#include "KyAfxWnd.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorPanelsRecordHelpers.h"
#include "QorWallEditors.h"

bool QorUiWallEndcapPlineEditorCmdHandler::canCreateEditor()
{
  auto* editor = QorDbWallEndcapEditor::cast(newEditor.get());
  if (!editor)
    return false;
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
  mWorkingStyleId = editor->workingEndcapStyleId();
  return true;
}

bool QorUiWallEndcapPlineEditorCmdHandler::purgeWorkingStyle()
{
  if (mWorkingStyleId.isNull())
    return false;
  QorDictEndcapStyle styles(mWorkingStyleId.database());
  return styles.isValid() && qorPurgeDictionaryRecord(styles, mWorkingStyleId) == Kymo::eOk;
}

bool QorUiWallEndcapPlineEditorCmdHandler::prepareSave()
{
  if (mode != kSaveAsNew)
    return true;
  KyDbObjectId edited;
  bool confirmed = false;
  {
    KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId, KyDbOpenMode::eForRead);
    if (!editor)
      return true;
    edited = editor->endcapStyleId();
    confirmed = editor->isConfirmed();
  }
  QorDictEndcapStyle styles(edited.database());
  KyDbObjectId copyId;
  if (!styles.isValid(false) ||
      !qorCopyDictRecordAs(qorEdifexText(kNewStyleTitle).c_str(), &styles, edited, copyId))
    return false;
  auto params = std::make_unique<QorWallEndcapEditorParams>();
  params->newEndcapStyleId = copyId;
  params->targetFlag = !confirmed && AfxMessageBox(qorEdifexText(kTargetQuestion).c_str(),
                                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
  editParams = std::move(params);
  return true;
}
