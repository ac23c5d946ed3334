// QorUiDlgDimStyleDict.cpp - the dimension style editor's sample and sheet.
#include "QorUiDlgDimStyleDict.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorUiPsDimStyle.h"

namespace {

/// Where the sample's points lie along its chains: three spans of a
/// building's usual sizes.
constexpr double kSamplePoints[] = {0.0, 1000.0, 2500.0, 3000.0};

} // namespace

QorUiDlgDimStyleDict::QorUiDlgDimStyleDict(CWnd* parent, QorDictDimensionStyle* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

KyDbObjectId QorUiDlgDimStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!qorCastToDimensionStyle(record))
    return {};
  const KyDbObjectId id = record->objectId();
  const QorDictRecordLetGo letGo(record);
  QorUiPsDimStyle sheet(this, {id});
  return sheet.DoModal() == IDOK ? id : KyDbObjectId();
}

std::unique_ptr<QorDict> QorUiDlgDimStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictDimensionStyle>(database);
}

void QorUiDlgDimStyleDict::drawInViewer(QorStreamKymo* stream)
{
  const KyDbObjectId id = getSelectedRecordId();
  if (!stream || id.isNull())
    return;
  if (KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForRead); record)
    drawRecordPreview(stream, record.get());
  else
    qorTraceError(record.status());
}

void QorUiDlgDimStyleDict::drawRecordPreview(QorStreamKymo* stream, KyDbObject* record)
{
  const QorDbDimensionStyle* style = qorCastToDimensionStyle(record);
  if (!style) {
    qorTraceError(Kymo::eInvalidInput);
    return;
  }
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* document = documents ? documents->curDocument() : nullptr;
  const bool locked = document && documents->lockDocument(document) == Kymo::eOk;
  QorDbDimensionGroup sample;
  if (qorDimStyleSample(sample, *style) == Kymo::eOk)
    stream->drawEntity(&sample, true);
  if (locked)
    documents->unlockDocument(document);
}

Kymo::ErrorStatus qorDimStyleSample(QorDbDimensionGroup& group, const QorDbDimensionStyle& style)
{
  // Refused while a sheet holds the style open for write: the sample still
  // shows the style's chains, drawn with the drawing's own display properties.
  group.setStyle(style.objectId());
  if (auto es = group.setChainCount(style.chainCount()); es != Kymo::eOk)
    return es;
  for (int chain = 0; chain < group.chainCount(); ++chain)
    for (double x : kSamplePoints) {
      const KyGePoint3d point(x, 0.0, 0.0);
      if (auto es = group.addPoint(chain, {point, point, point}); es != Kymo::eOk)
        return es;
    }
  return Kymo::eOk;
}
