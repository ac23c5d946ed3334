// QorDimWizardCommand.cpp - the wizard's page loop.
#include "QorDimWizardCommand.h"

#include "KyDbSymbolTable.h"
#include "KyUiHostWindows.h"
#include "QorShortcuts.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgDimWizard.h"
#include "QorUiDlgDimWizardLineArrow.h"
#include "QorZelmDocChecks.h"
#include "QorZelmWizardData.h"

namespace {

constexpr unsigned kRefEditText = 30800;

/// Runs the value page; false when it did not close with OK. `back` and the
/// current set follow from the page.
template <class Page>
bool runValuePage(QorDimStyleWizardData& data, KyDbObjectId& currentSet, bool& back)
{
  Page page(kyedGetKymoFrame(), &data, &currentSet);
  if (page.DoModal() != IDOK)
    return false;
  back = page.isBack();
  currentSet = page.currentDisplaySet();
  return true;
}

} // namespace

bool qorRunDimWizardPages(QorDimStyleWizardData& data)
{
  KyDbObjectId currentSet;
  bool back = false;
  for (int page = 0;;) {
    bool ok = false;
    switch (page) {
    case 0: {
      QorUiDlgDimWizardStyle style(kyedGetKymoFrame(), &data, !back);
      ok = style.DoModal() == IDOK;
      back = false;
      break;
    }
    case 1:
      ok = runValuePage<QorUiDlgDimWizardLineArrow>(data, currentSet, back);
      break;
    case 2:
      ok = runValuePage<QorUiDlgDimWizardText>(data, currentSet, back);
      break;
    default:
      ok = runValuePage<QorUiDlgDimWizardColorLayer>(data, currentSet, back);
      break;
    }
    if (!ok)
      return false;
    if (page == 3 && !back)
      return true;
    page += back ? -1 : 1;
  }
}

void qorCmdDimWizard()
{
  if (qorDimRefusedAsNewer())
    return;
  if (qorIsXrefEditedInPlace(nullptr)) {
    qorShowError(qorTazmirLoadString(kRefEditText).c_str());
    return;
  }
  QorDimStyleWizardData data;
  // A refused Finish changes nothing; the user is told rather than left
  // believing the styles were written.
  if (qorRunDimWizardPages(data))
    qorReportErrorStatus(data.commit(), KyDbDimStyleTableRecord::desc());
}
