// QorUiPsWallStyle.cpp - the wall style sheet and the wall style dictionary
// editor.
#include "QorUiPsWallStyle.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorGsWallStyleViewer.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiPpWallStyleOpeningEndcapStyles.h"

// Puts the wall style sheet together from its pages and lets the dictionary editor open it on a
// record. qorWallStyleSample makes the wall that both the sheet's preview and the editor's viewer
// show.
IMPLEMENT_DYNAMIC(QorUiPsWallStyle, QorUiPsPlacedStyle)

QorUiPsWallStyle::QorUiPsWallStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsPlacedStyle(qorEdifexApp(), kCaption, parent, kSheetName, ids, 0, 3)
{
  addGeneralDictPage();
  addObjectPage(new QorUiPpWallStyleOpeningEndcapStyles);
  addObjectPage(new QorUiPpWallStyleComponentsEx);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  addDisplayPropsOverridePage(QorDbWall::desc());
}

KyDbEntity* QorUiPsWallStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  // The sheet's transaction holds the style open with the pages applied.
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk || !QorDbWallStyle::cast(object))
    return nullptr;
  // release() passes ownership of the wall to the caller.
  return qorWallStyleSample(object->objectId(), object->database()).release();
}

std::unique_ptr<KyDbEntity> qorWallStyleSample(KyDbObjectId styleId, KyDbDatabase* database)
{
  std::unique_ptr<QorDbWall> wall = qorWallStyleSampleWall(styleId, database);
  // A wall that didn't take the requested style would show a different one, so no sample is given.
  if (wall->styleId() != styleId)
    return nullptr;
  qorApplyDefaultLayerKey(wall.get());
  return wall;
}

QorUiDlgWallStyleDict::QorUiDlgWallStyleDict(CWnd* parent, QorDict* styles)
    : QorUiDlgDictEditor(parent, styles)
{
}

KyDbObjectId QorUiDlgWallStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!QorDbWallStyle::cast(record))
    return {};
  const KyDbObjectId id = record->objectId();
  // The id is taken beforehand, as the sheet opens the style by it. letGo is declared ahead of the
  // sheet and so outlasts it.
  const QorDictRecordLetGo letGo(record);
  QorUiPsWallStyle sheet(this, {id});
  return sheet.DoModal() == IDOK ? id : KyDbObjectId();
}

std::unique_ptr<QorDict> QorUiDlgWallStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictWallStyle>(database);
}

void QorUiDlgWallStyleDict::drawInViewer(QorStreamKymo* stream)
{
  // A read-only call draws nothing and clears the flag, so a later call can draw.
  if (!stream || isReadOnly()) {
    setReadOnly(false);
    return;
  }
  const KyDbObjectId id = getSelectedRecordId();
  // The guard lasts for this if statement alone, so the style is closed again before the sample is
  // made.
  if (KyDbOpenGuard<QorDbWallStyle> style(id, KyDbOpenMode::eForRead); !style)
    return;
  if (const std::unique_ptr<KyDbEntity> wall = qorWallStyleSample(id, qorWorkingDatabase()))
    stream->drawEntity(wall.get(), true);
}
