// QorUiPsSpaceSheets.cpp - the space style and space information sheets.
#include "QorUiPsSpaceSheets.h"

#include "EdifexApp.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorRegDefsPs.h"
#include "QorUiCmdSpace.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpGeneral.h"
#include "QorUiPpGenericDefId.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpSpaceDims.h"
#include "QorUiPpSpaceInfo.h"
#include "QorUiPpSpaceStyleDims.h"

// Builds three property sheets over spaces, space styles and space information. The constructors
// create the pages and add them in display order, which also fixes the page indexes. For spaces,
// the style page works with the sheet through two hooks: afterLoad feeds it each space's style,
// and afterApply takes the user's choice back and writes it to the spaces. The information sheet
// instead owns its pages and reads lists passed in by its caller.
IMPLEMENT_DYNAMIC(QorUiPsSpace, QorUiPsFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPsSpaceStyle, QorUiPsStyleBased)
// Its own name keeps the page shown last apart from other sheets'.
IMPLEMENT_DYNAMIC(QorUiPsSpaceInfo, CPropertySheet)

QorUiPsSpace::QorUiPsSpace(CWnd* parent, const KyDbObjectIdArray& ids, bool stylePage)
    : QorUiPsFloatingViewerBased(qorEdifexApp(), kCaption, parent, "SPACE", ids, 0)
{
  // The list is filled before the style page is built on its address; it is a member, so it lasts
  // beyond this constructor.
  qorListSpaceStyles(mStyles);
  auto* dimensions = new QorUiPpSpaceDims;
  mStylePage = new QorUiPpGenericDefId(&mStyles, 0, false);
  dimensions->setStylePage(mStylePage);
  addObjectPage(new QorUiPpGeneralEnt);
  addObjectPage(mStylePage);
  addObjectPage(dimensions);
  addCustomPages();
  if (stylePage) {
    setRememberActivePage(0);
    // Page indexes start at 0 and the style page was added second, so 1 selects it.
    SetActivePage(1);
  }
}

QorUiPsSpace::~QorUiPsSpace() = default;

void QorUiPsSpace::afterLoad(KyDbObject* object, int)
{
  if (const auto* space = object ? QorDbSpace::cast(object) : nullptr)
    mStylePage->loadDefinitionId(space->styleId());
}

void QorUiPsSpace::afterApply(KyDbObject* object, int index)
{
  // The choice is read once, for the first object, and kept in mChosenStyle for those that follow.
  if (index == 0)
    mStylePage->getDefinitionId(mChosenStyle);
  auto* space = object ? QorDbSpace::cast(object) : nullptr;
  // A null choice leaves the space's own style alone, and a space already in the chosen style is
  // not written again.
  if (space && !mChosenStyle.isNull() && mChosenStyle != space->styleId())
    space->setStyleId(mChosenStyle);
}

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
  // A failed open gives no preview instead of an error.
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
  // AddPage keeps just a pointer, so the pages are members that live as long as the sheet.
  AddPage(mTotals.get());
  AddPage(mSpaces.get());
}

QorUiPsSpaceInfo::~QorUiPsSpaceInfo() = default;

INT_PTR QorUiPsSpaceInfo::DoModal()
{
  // Must come before the base call, which returns only once the sheet has closed.
  QorRegDefsPs::restoreActivePage(this, qorEdifexApp());
  return QorRmCPropertySheet::DoModal();
}
