// QorGaStyleCommands.h - the style commands of curtain walls, units and
// window assemblies: the kind's style editor over the working drawing's
// styles, or the sheet over the style of a picked element. OK writes the
// sheet's pages into the style as one UNDO step, and the elements of the
// style follow it; Cancel writes nothing.
#pragma once
#include "KyDbObjectId.h"

class CWnd;
class KyRxClass;

/// Runs a sheet over one style modally over `parent`; IDOK or IDCANCEL.
using QorGaStyleSheetRun = INT_PTR (*)(CWnd* parent, const KyDbObjectId& style,
                                       const KyDbObjectId* source);

/// Asks for one element of `elementClass` with `selectText`; one that has a
/// grid of its own is asked about first (the style's change won't reach
/// it); then runs the sheet over its style with the element as the sample.
void qorGaStyleEditCommand(const KyRxClass* elementClass, unsigned selectText,
                           QorGaStyleSheetRun run);

/// The sheet of class `Sheet` over the style, run modally.
template <class Sheet>
INT_PTR qorRunGaStyleSheet(CWnd* parent, const KyDbObjectId& style, const KyDbObjectId* source)
{
  Sheet sheet(parent, {style}, 0, source);
  return sheet.DoModal();
}
