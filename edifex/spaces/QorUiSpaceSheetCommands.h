// QorUiSpaceSheetCommands.h - the space commands that open dialogs and
// sheets: properties on the palette, the space information sheet, the space
// style editor and a style's own sheet.
#pragma once
#include "KyDbObjectId.h"

/// "QorSpaceProps": the selected spaces on the property palette.
void qorSpacePropsCommand();
/// "QorSpaceQuery": the information sheet of the selected spaces that have
/// a style; a warning when nothing was selected.
void qorSpaceQueryCommand();
/// "QorSpaceStyle": the editor of the drawing's space styles.
void qorSpaceStyleCommand();
/// "QorSpaceStyleEdit": the editor with the picked space's style selected.
void qorSpaceStyleEditCommand();
/// One space style on its sheet: true (with `*result` whether it was kept)
/// when there is exactly one id, else false and nothing opens.
bool qorEditSpaceStyleSheet(const KyDbObjectIdArray& ids, bool* result);
