// QorUiSpaceSheetCommands.cpp - the space commands that open dialogs and sheets.
#include "QorUiSpaceSheetCommands.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorShortcuts.h"
#include "QorSpaceInfo.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorUiCmdSpace.h"
#include "QorUiDlgSpaceStyleDict.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"
#include "QorUiPsSpaceSheets.h"
#include "QorVerbixServices.h"

namespace {

// Runs the space commands: each gathers its spaces or style, then hands over to a palette, sheet
// or dictionary dialog. Commands that select something first stop early if qorRefuseNewerDrawing
// says so, and leave when the selection yields nothing.
constexpr unsigned kSpaceQueryNothingSelected = 6212;
constexpr unsigned kSpaceQuerySelectText = 6154;

} // namespace

void qorSpacePropsCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectIdArray ids;
  if (!qorSelectSpaces(ids) || ids.empty())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(ids);
}

void qorSpaceQueryCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet select(qorEdifexText(kSpaceQuerySelectText).c_str());
  select.addClass(QorDbSpace::desc(), 0);
  // A cancelled prompt and an empty selection end alike, with the warning.
  if (select.acquire() != kQorPromptValue || select.objectIds().empty()) {
    qorShowWarning(qorEdifexText(kSpaceQueryNothingSelected).c_str());
    return;
  }
  QorSpaceInfoEntryList entries;
  // Ids that give no entry are skipped; if none gives one, the command ends without a sheet or
  // message.
  for (KyDbObjectId id : select.objectIds())
    if (QorSpaceInfoEntry entry; qorSpaceInfoEntryOf(id, entry))
      entries.append(entry);
  if (entries.count() == 0)
    return;
  // Both pages work from the same entries, and the list is declared before the sheet so that it is
  // destroyed after it.
  QorUiPsSpaceInfo sheet(nullptr, entries, entries);
  sheet.DoModal();
}

void qorSpaceStyleCommand()
{
  qorEditStyleDictionary<QorDictSpaceStyle, QorUiDlgSpaceStyleDict>();
}

void qorSpaceStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  if (KyDbObjectId spaceId; qorSelectSpace(spaceId))
    qorEditStyleOfElement<QorDbSpace, QorDbSpaceStyle, QorDictSpaceStyle, QorUiDlgSpaceStyleDict>(
        spaceId);
}

bool qorEditSpaceStyleSheet(const KyDbObjectIdArray& ids, bool* result)
{
  // Any count other than one returns false and leaves *result untouched.
  if (ids.size() != 1)
    return false;
  QorUiPsSpaceStyle sheet(nullptr, ids);
  const bool kept = sheet.DoModal() == IDOK;
  if (result)
    *result = kept;
  // True means the sheet was shown, even if cancelled; whether OK closed it goes to the optional
  // result.
  return true;
}
