// QorUiPsSpaceSheets.cpp - the space style and space information sheets.
#include "QorUiPsSpaceSheets.h"

#include "EdifexApp.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorRegDefsPs.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpSpaceInfo.h"
#include "QorUiPpSpaceStyleDims.h"

IMPLEMENT_DYNAMIC(QorUiPsSpaceStyle, QorUiPsStyleBased)

QorUiPsSpaceStyle::QorUiPsSpaceStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, "SPACESTYLE", ids, 0, 0)
{
  addGeneralDictPage();
  addObjectPage(new QorUiPpSpaceStyleDims);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  addDisplayPropsOverridePage(QorDbSpace::desc());
}

QorUiPsSpaceStyle::~QorUiPsSpaceStyle() = default;

KyDbEntity* QorUiPsSpaceStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const auto* style = QorDbSpaceStyle::cast(object);
  // The transaction keeps the style open.
  return style ? style->createSampleEntity().release() : nullptr;
}

QorUiPsSpaceInfo::QorUiPsSpaceInfo(CWnd* parent, const QorSpaceInfoEntryList& totals,
                                   const QorSpaceInfoEntryList& spaces)
    : QorRmCPropertySheet(qorEdifexAppName().c_str(), kCaption, parent),
      mTotals(std::make_unique<QorUiPpSpaceInfoTotal>(&totals)),
      mSpaces(std::make_unique<QorUiPpSpaceInfo>(&spaces))
{
  AddPage(mTotals.get());
  AddPage(mSpaces.get());
}

QorUiPsSpaceInfo::~QorUiPsSpaceInfo() = default;

INT_PTR QorUiPsSpaceInfo::DoModal()
{
  QorRegDefsPs::restoreActivePage(this, qorEdifexApp());
  return QorRmCPropertySheet::DoModal();
}
