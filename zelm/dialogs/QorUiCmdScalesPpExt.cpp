// QorUiCmdScalesPpExt.cpp - which pages the regional display-property classes get.
#include "QorUiCmdScalesPpExt.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "QorUiPpDispPropsOpeningBase.h"
#include "QorUiPpDispPropsOpeningHatchType.h"
#include "QorUiPpDispPropsRailing.h"
#include "QorUiPpDispPropsStairPlanOther.h"
#include "QorUiPpDispPropsStairRiserNumbering.h"
#include "QorUiPpDispPropsZelmFrames.h"
#include "QorUiPpDispPropsZelmPlanValues.h"
#include "QorUiPs.h"
#include "QorZelmDispProps.h"

namespace {

/// One candidate page and the classes it serves, compared by identity.
struct ScalesPageRow {
  // Makes a new page owned by the caller; a plain function pointer lets one table hold pages of
  // different types.
  std::unique_ptr<QorUiPpObject> (*make)();
  std::vector<const KyRxClass*> classes;
};

template <class Page> std::unique_ptr<QorUiPpObject> makePage()
{
  return std::make_unique<Page>();
}

// The order of the rows is the order in which pages reach the sheet, so moving a row moves its
// page. A class may stand in several rows and then gets a page from each:
// QorDbDispPropsZelmOpeningPlan gets the hatch type page and then the opening base page,
// QorDbDispPropsZelmStairB the plan page and then the riser numbering.
std::vector<ScalesPageRow> scalesPageRows()
{
  return {
      {&makePage<QorUiPpDispPropsOpeningHatchType>, {QorDbDispPropsZelmOpeningPlan::desc()}},
      {&makePage<QorUiPpDispPropsOpeningBase>,
       {QorDbDispPropsZelmOpeningA::desc(), QorDbDispPropsZelmOpeningB::desc(),
        QorDbDispPropsZelmWindowPlan::desc(), QorDbDispPropsZelmOpeningC::desc(),
        QorDbDispPropsZelmOpeningPlan::desc()}},
      {&makePage<QorUiPpDispPropsDoorPlanOther>, {QorDbDispPropsZelmDoorPlan::desc()}},
      {&makePage<QorUiPpDispPropsRailingPlanOther>,
       {QorDbDispPropsZelmRailingA::desc(), QorDbDispPropsZelmRailingB::desc(),
        QorDbDispPropsZelmRailingC::desc()}},
      {&makePage<QorUiPpDispPropsThresholdSymbolOther>,
       {QorDbDispPropsZelmThresholdSymbol::desc()}},
      {&makePage<QorUiPpDispPropsOpeningSillPlanOther>,
       {QorDbDispPropsZelmOpeningSillPlan::desc()}},
      {&makePage<QorUiPpDispPropsMassElemPlanOther>, {QorDbDispPropsZelmMassElemPlan::desc()}},
      {&makePage<QorUiPpDispPropsMassGroupPlanOther>, {QorDbDispPropsZelmMassGroupPlan::desc()}},
      {&makePage<QorUiPpDispPropsWindowPlanFrame>, {QorDbDispPropsZelmWindowPlan::desc()}},
      {&makePage<QorUiPpDispPropsDoorPlanFrame>, {QorDbDispPropsZelmDoorPlan::desc()}},
      {&makePage<QorUiPpDispPropsStairPlanOther>,
       {QorDbDispPropsZelmStairA::desc(), QorDbDispPropsZelmStairB::desc()}},
      {&makePage<QorUiPpDispPropsStairRiserNumbering>, {QorDbDispPropsZelmStairB::desc()}},
  };
}

} // namespace

void QorUiCmdScalesPpExt::addPropertyPages(void* sheetExtension)
{
  // The cast from void* checks nothing: the caller must pass a pointer that was a QorUiPsObject
  // pointer when it became void*.
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  // The name must match exactly, case included; any other sheet is left without these pages.
  if (!sheet || std::strcmp(sheet->sheetName().c_str(), "DISPPROPS") != 0)
    return;
  for (const ScalesPageRow& row : scalesPageRows()) {
    std::unique_ptr<QorUiPpObject> page = row.make();
    // Objects of different classes have no edited class: no row matches.
    const KyRxClass* edited = sheet->commonClass();
    // The class descriptors are compared as pointers, so a class derived from a listed one needs
    // an entry of its own. On a match release() gives up ownership to the sheet; otherwise the
    // page is destroyed when this pass of the loop ends.
    if (page && edited && std::ranges::find(row.classes, edited) != row.classes.end())
      sheet->addObjectPage(page.release());
  }
}
