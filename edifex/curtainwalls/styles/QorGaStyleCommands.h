// QorGaStyleCommands.h - the style commands of curtain walls, units and
// window assemblies: the sheet over a style named at the command line, or
// over the style of a picked element. OK writes the sheet's pages into the
// style as one UNDO step, and the elements of the style follow it; Cancel
// writes nothing.
#pragma once
#include "KyDbObjectId.h"

class KyRxClass;
class QorDict;
class QorUiPsGaElementStyle;

/// Runs a sheet over one style modally; IDOK or IDCANCEL.
using QorGaStyleSheetRun = INT_PTR (*)(const KyDbObjectId& style, const KyDbObjectId* source);

/// Asks for a style of `styles` by name (the standard one for Enter) and
/// runs its sheet. `kind` names the styles in the messages.
void qorGaStyleCommand(QorDict& styles, const char* kind, QorGaStyleSheetRun run);

/// Asks for one element of `elementClass` with `selectText`; one that has a
/// grid of its own is asked about first (the style's change won't reach
/// it); then runs the sheet over its style with the element as the sample.
void qorGaStyleEditCommand(const KyRxClass* elementClass, unsigned selectText,
                           QorGaStyleSheetRun run);

/// The sheet of class `Sheet` over the style, run modally.
template <class Sheet>
INT_PTR qorRunGaStyleSheet(const KyDbObjectId& style, const KyDbObjectId* source)
{
  Sheet sheet(nullptr, {style}, 0, source);
  return sheet.DoModal();
}
