// QorUiPsOpenFillerStyle.cpp - the door and window style sheets and their
// dictionary dialog.
#include "QorUiPsOpenFillerStyle.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpOpenFillerStyle.h"
#include "QorUiPpStdSizeOpening.h"

IMPLEMENT_DYNAMIC(QorUiPsOpenFillerStyle, QorUiPsStyleBased)

namespace {

const KyRxClass* elementClass(QorOpenFillerKind kind)
{
  return kind == QorOpenFillerKind::kDoor ? QorDbDoor::desc() : QorDbWindow::desc();
}

} // namespace

QorUiPsOpenFillerStyle::QorUiPsOpenFillerStyle(CWnd* parent, const KyDbObjectIdArray& ids,
                                               const QorStyleSheetForm& form,
                                               QorUiPpOpenFillerStyleDim* dimensions,
                                               QorUiPpOpenFillerStyleDgnRules* designRules)
    : QorUiPsStyleBased(qorEdifexApp(), form.caption, parent, form.kindName, ids, 0, 0),
      mKind(form.kind), mDimensions(dimensions), mDesignRules(designRules),
      mStandardSizes(new QorUiPpStdSizeOpening(form.kind == QorOpenFillerKind::kDoor))
{
  addGeneralDictPage();
  mDesignRules->setStdSizePage(mStandardSizes);
  addObjectPage(mDimensions);
  addObjectPage(mDesignRules);
  addObjectPage(mStandardSizes);
  addObjectPage(new QorUiPpMaterialAssignment());
  addObjectPage(new QorUiPpClassificationAssignment());
  addCustomPages();
  addDisplayPropsOverridePage(elementClass(form.kind));
  mStandardSizes->setHelpId(form.stdSizeHelpTopic);
}

KyDbEntity* QorUiPsOpenFillerStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const auto* style = QorDbOpenFillerStyle::cast(object);
  return style && style->kind() == mKind ? qorOpenFillerStyleSample(*style).release() : nullptr;
}

std::unique_ptr<KyDbEntity> qorOpenFillerStyleSample(const QorDbOpenFillerStyle& style)
{
  std::unique_ptr<QorDbOpenFiller> sample;
  if (style.kind() == QorOpenFillerKind::kDoor)
    sample = std::make_unique<QorDbDoor>();
  else
    sample = std::make_unique<QorDbWindow>();
  // The drawing's layer and colour: an element of no layer would be left undrawn.
  sample->setDatabaseDefaults(style.database());
  // A sample without the style would show a plain window as the style's.
  if (const Kymo::ErrorStatus es = sample->setStyleId(style.objectId()); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  sample->setFrameWidth(QorDbOpenFiller::kFrameOfStyle);
  return sample;
}

QorUiDlgOpenFillerStyleDict::QorUiDlgOpenFillerStyleDict(CWnd* parent, QorDict* styles,
                                                         QorOpenFillerKind kind)
    : QorUiDlgDictEditor(parent, styles), mKind(kind)
{
}

KyDbObjectId QorUiDlgOpenFillerStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  const auto* style = QorDbOpenFillerStyle::cast(record);
  if (!style || style->kind() != mKind || !record->isWriteEnabled())
    return KyDbObjectId();
  const KyDbObjectId id = record->objectId();
  // The sheet opens the style through its own transaction, which can't while
  // the editor holds it open: the editor's open is handed back for that time.
  record->close();
  const bool accepted = createSheet({id})->DoModal() == IDOK;
  KyDbObject* reopened = nullptr;
  if (const Kymo::ErrorStatus es = kyDbOpenObject(reopened, id, KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return accepted ? id : KyDbObjectId();
}

void QorUiDlgOpenFillerStyleDict::drawInViewer(QorStreamKymo* stream)
{
  if (!stream || isReadOnly()) {
    setReadOnly(false);
    return;
  }
  KyDbOpenGuard<QorDbOpenFillerStyle> style(getSelectedRecordId(), KyDbOpenMode::eForRead);
  if (style && style->kind() == mKind)
    if (const std::unique_ptr<KyDbEntity> sample = qorOpenFillerStyleSample(*style))
      stream->drawEntity(sample.get(), true);
}
