// QorUiPsDoorStyle.cpp - the door style sheet and the dictionary dialog of
// door styles.
#include "QorUiPsDoorStyle.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpDoorStyle.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpStdSizeOpening.h"

IMPLEMENT_DYNAMIC(QorUiPsDoorStyle, QorUiPsStyleBased)

QorUiPsDoorStyle::QorUiPsDoorStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "DOORSTYLE", ids, 0, 0),
      mDimensions(new QorUiPpDoorStyleDim()), mDesignRules(new QorUiPpDoorStyleDgnRules()),
      mStandardSizes(new QorUiPpStdSizeOpening(true))
{
  addGeneralDictPage();
  mDesignRules->setStdSizePage(mStandardSizes);
  addObjectPage(mDimensions);
  addObjectPage(mDesignRules);
  addObjectPage(mStandardSizes);
  addObjectPage(new QorUiPpMaterialAssignment());
  addObjectPage(new QorUiPpClassificationAssignment());
  addCustomPages();
  addDisplayPropsOverridePage(QorDbDoor::desc());
  mStandardSizes->setHelpId(kStdSizeHelpTopic);
}

KyDbEntity* QorUiPsDoorStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const auto* style = QorDbDoorStyle::cast(object);
  return style ? qorDoorStyleSample(*style).release() : nullptr;
}

std::unique_ptr<KyDbEntity> qorDoorStyleSample(const QorDbDoorStyle& style)
{
  auto door = std::make_unique<QorDbDoor>();
  // The drawing's layer and colour: a door of no layer would be left undrawn.
  door->setDatabaseDefaults(style.database());
  door->setStyleId(style.objectId());
  door->setFrameWidth(QorDbOpenFiller::kFrameOfStyle);
  return door;
}

QorUiDlgDoorStyleDict::QorUiDlgDoorStyleDict(CWnd* parent, QorDict* styles)
    : QorUiDlgDictEditor(parent, styles)
{
}

KyDbObjectId QorUiDlgDoorStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!QorDbDoorStyle::cast(record) || !record->isWriteEnabled())
    return KyDbObjectId();
  const KyDbObjectId id = record->objectId();
  // The sheet opens the style through its own transaction, which can't while
  // the editor holds it open: the editor's open is handed back for that time.
  record->close();
  QorUiPsDoorStyle sheet(this, {id});
  const bool accepted = sheet.DoModal() == IDOK;
  KyDbObject* reopened = nullptr;
  if (const Kymo::ErrorStatus es = kyDbOpenObject(reopened, id, KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return accepted ? id : KyDbObjectId();
}

std::unique_ptr<QorDict> QorUiDlgDoorStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictDoorStyle>(database);
}

void QorUiDlgDoorStyleDict::drawInViewer(QorStreamKymo* stream)
{
  if (!stream || isReadOnly()) {
    setReadOnly(false);
    return;
  }
  KyDbOpenGuard<QorDbDoorStyle> style(getSelectedRecordId(), KyDbOpenMode::eForRead);
  if (style)
    if (const std::unique_ptr<KyDbEntity> sample = qorDoorStyleSample(*style))
      stream->drawEntity(sample.get(), true);
}
