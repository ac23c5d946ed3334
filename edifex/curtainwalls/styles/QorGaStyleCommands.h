// QorGaStyleCommands.h - the style commands of curtain walls, units and
// window assemblies: the kind's style editor over the working drawing's
// styles, or over them with the style of a picked element chosen, whose
// Edit opens the sheet over it. OK writes the sheet's pages into the style
// as one UNDO step, and the elements of the style follow it; Cancel writes
// nothing.
#pragma once
#include "KyDbObjectId.h"

class CWnd;
class KyDbDatabase;
class KyRxClass;

/// Runs a sheet over one style modally over `parent`; IDOK or IDCANCEL.
using QorGaStyleSheetRun = INT_PTR (*)(CWnd* parent, const KyDbObjectId& style,
                                       const KyDbObjectId* source);

/// Runs the kind's style editor over the styles of `database`, `style`
/// selected, `source` the element its sheet shows; a style that can't be
/// opened is reported.
using QorGaStyleEditorRun = void (*)(KyDbObjectId style, KyDbDatabase* database,
                                     const KyDbObjectId* source);

/// Asks for one element of `elementClass` with `selectText`; one that has a
/// grid of its own is asked about first (the style's change won't reach
/// it); then runs the style editor on its style with the element as the
/// sample of the style's sheet.
void qorGaStyleEditCommand(const KyRxClass* elementClass, unsigned selectText,
                           QorGaStyleEditorRun run);

/// The sheet of class `Sheet` over the style, run modally.
template <class Sheet>
INT_PTR qorRunGaStyleSheet(CWnd* parent, const KyDbObjectId& style, const KyDbObjectId* source)
{
  Sheet sheet(parent, {style}, 0, source);
  return sheet.DoModal();
}

/// A style dictionary's properties call: the sheet of class `Sheet` over
/// the one style of `ids` when `cls` is `dictClass`, `result` whether it
/// closed with OK; false, nothing shown, for another class or another count.
template <class Sheet>
bool qorShowGaStyleProperties(const KyRxClass* dictClass, const KyRxClass* cls,
                              const KyDbObjectIdArray& ids, bool* result)
{
  if (cls != dictClass || ids.size() != 1)
    return false;
  const bool accepted = qorRunGaStyleSheet<Sheet>(nullptr, ids.front(), nullptr) == IDOK;
  if (result)
    *result = accepted;
  return true;
}
