// QorUiPsMaterialDef.cpp - the material dictionary editor and the material sheet.
#include "QorUiPsMaterialDef.h"

#include "QorDbMassElem.h"
#include "QorDbMaterialDef.h"
#include "QorPanelsApp.h"

// Connects the material dictionary editor with the sheet that edits one material. The editor hands
// a record's id to a modal QorUiPsMaterialDef and reports that id back only on OK; a cancelled
// sheet or a record of another kind gives a null id. The sheet adds its pages on construction and
// supplies the sample entity for the viewer.
QorUiDlgMaterialDefDict::QorUiDlgMaterialDefDict(CWnd* parent, QorDict* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

KyDbObjectId QorUiDlgMaterialDefDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!QorDbMaterialDef::cast(record))
    return {};
  // The id is taken while the record is still at hand, since the sheet gets the material by id
  // after the record has been let go.
  const KyDbObjectId id = record->objectId();
  const QorDictRecordLetGo letGo(record);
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
  // Ownership of the new sample passes to the caller.
  return material ? material->createSampleEntity().release() : nullptr;
}
