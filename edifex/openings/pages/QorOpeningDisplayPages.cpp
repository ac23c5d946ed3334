// QorOpeningDisplayPages.cpp - the display-property pages of the opening groups.
#include "QorOpeningDisplayPages.h"

#include "KyDbObjectId.h"
#include "KyRxClass.h"
#include "QorOpeningDispProps.h"
#include "QorUiPpDispPropsDoorThresholdPlanOther.h"
#include "QorUiPpDispPropsMuntins.h"
#include "QorUiPpDispPropsOpeningBase.h"
#include "QorUiPpDispPropsOpeningHatchType.h"
#include "QorUiPpDispPropsWindowSillPlanOther.h"
#include "QorUiPs.h"

namespace {

/// The group whose pages edit display properties of that kind.
QorOpeningDrawKind openingPagesGroupOf(int kind)
{
  if (kind >= kQorOpeningPageWindowPlan && kind <= kQorOpeningPageWindowOther)
    return QorOpeningDrawKind::kWindow;
  return kind == kQorOpeningPagePlain ? QorOpeningDrawKind::kOpening : QorOpeningDrawKind::kDoor;
}

/// The kind of the sheet's first object, -1 when it is none of ours.
int openingPagesKindOf(const QorUiPsObject& sheet)
{
  if (sheet.hasObject())
    return qorOpeningPageKindOf(sheet.object());
  if (sheet.objectIds().empty())
    return -1;
  KyDbOpenGuard<KyDbObject> first(sheet.objectIds().front(), KyDbOpenMode::eForRead);
  return first ? qorOpeningPageKindOf(first.get()) : -1;
}

} // namespace

void qorAddOpeningDisplayPages(void* sheetExtension, QorOpeningDrawKind group)
{
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  if (!sheet || sheet->sheetName() != "DISPPROPS" || !sheet->commonClass() ||
      !sheet->commonClass()->isDerivedFrom(QorDbDispPropsOpening::desc()))
    return;
  const int kind = openingPagesKindOf(*sheet);
  if (kind < 0 || openingPagesGroupOf(kind) != group)
    return;
  // The page of what sets this representation apart comes first where it
  // is the muntins or the hatch, after the opening page otherwise.
  if (kind == kQorOpeningPageDoorModel || kind == kQorOpeningPageWindowModel)
    sheet->addObjectPage(new QorUiPpDispPropsMuntins);
  if (kind == kQorOpeningPagePlain)
    sheet->addObjectPage(new QorUiPpDispPropsOpeningHatchType);
  sheet->addObjectPage(new QorUiPpDispPropsOpeningBase);
  if (kind == kQorOpeningPageDoorPlan &&
      !sheet->commonClass()->isDerivedFrom(QorDbDispPropsDoorModel::desc()))
    sheet->addObjectPage(new QorUiPpDispPropsDoorThresholdPlanOther);
  if (sheet->commonClass()->isDerivedFrom(QorDbDispPropsWindowSillPlan::desc()))
    sheet->addObjectPage(new QorUiPpDispPropsWindowSillPlanOther);
}
