// QorUiDlgGaStyleDicts.cpp - the grid elements' style editors: the sheet
// over the chosen style and its sample in the viewer.
#include "QorUiDlgGaStyleDicts.h"

#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorStreamKymo.h"

QorUiDlgGaStyleDict::QorUiDlgGaStyleDict(CWnd* parent, QorDict* dictionary,
                                         const QorGaStyleSheetKind& kind,
                                         QorGaStyleSheetRun runSheet, const KyDbObjectId* source)
    : QorUiDlgDictEditor(parent, dictionary), mKind(kind), mRunSheet(runSheet),
      mSourceObjectId(source ? *source : KyDbObjectId())
{
  // The viewer waits for the user's toggle.
  showViewer(false);
}

KyDbObjectId QorUiDlgGaStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!record || !record->isKindOf(mKind.styleClass()))
    return {};
  const KyDbObjectId id = record->objectId();
  const QorDictRecordLetGo letGo(record);
  const KyDbObjectId* source = mSourceObjectId.isNull() ? nullptr : &mSourceObjectId;
  return mRunSheet(this, id, source) == IDOK ? id : KyDbObjectId();
}

void QorUiDlgGaStyleDict::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(getSelectedRecordId(), KyDbOpenMode::eForRead);
  // Each kind's style class is a grid element style.
  if (!style || !style->isKindOf(mKind.styleClass()))
    return;
  if (const std::unique_ptr<QorDbGridAssembly> sample =
          static_cast<const QorDbGridElementStyle*>(style.get())->sampleElement()) {
    sample->updateLayout();
    stream->drawEntity(sample.get(), true);
  }
}
