// QorUiPsMaterialDef.cpp - the material dictionary editor and the material sheet.
#include "QorUiPsMaterialDef.h"

#include <cassert>

#include "QorDbMassElem.h"
#include "QorDbMaterialDef.h"
#include "QorPanelsApp.h"

QorUiDlgMaterialDefDict::QorUiDlgMaterialDefDict(CWnd* parent, QorDict* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

namespace {

/// The editor hands the record over open for write, but the sheet opens its
/// style through the transaction, which a record held open elsewhere refuses:
/// the record is let go while the sheet runs and opened for write again after.
class RecordLetGo {
public:
  explicit RecordLetGo(KyDbObject* record) : mRecord(record), mId(record->objectId())
  {
    mRecord->close();
  }
  ~RecordLetGo()
  {
    KyDbObject* again = nullptr;
    const Kymo::ErrorStatus status = kyDbOpenObject(again, mId, KyDbOpenMode::eForWrite);
    assert(status == Kymo::eOk && again == mRecord && "the editor's record was not taken back");
    (void)status;
  }
  RecordLetGo(const RecordLetGo&) = delete;
  RecordLetGo& operator=(const RecordLetGo&) = delete;

private:
  KyDbObject* mRecord;
  KyDbObjectId mId;
};

} // namespace

KyDbObjectId QorUiDlgMaterialDefDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!QorDbMaterialDef::cast(record))
    return {};
  const KyDbObjectId id = record->objectId();
  const RecordLetGo letGo(record);
  QorUiPsMaterialDef sheet(this, {id}, 0);
  return sheet.DoModal() == IDOK ? id : KyDbObjectId();
}

std::unique_ptr<QorDict> QorUiDlgMaterialDefDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictMaterialDef>(database);
}

IMPLEMENT_DYNAMIC(QorUiPsMaterialDef, QorUiPsStyleBased)

QorUiPsMaterialDef::QorUiPsMaterialDef(CWnd* parent, const KyDbObjectIdArray& ids, int styleFlag)
    : QorUiPsStyleBased(qorPanelsApp(), kCaption, parent, "MATERIAL_DEF", ids, styleFlag, 0)
{
  addGeneralDictPage();
  addCustomPages();
  addDisplayPropsOverridePage(QorDbMaterialDef::desc());
}

QorUiPsMaterialDef::~QorUiPsMaterialDef() = default;

KyDbEntity* QorUiPsMaterialDef::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const auto* material = QorDbMaterialDef::cast(object);
  return material ? material->createSampleEntity().release() : nullptr;
}
