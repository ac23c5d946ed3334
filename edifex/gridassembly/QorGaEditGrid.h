// QorGaEditGrid.h - edit-grid mode: one division of a grid assembly's grid
// edited in place, entered by picking an edge of the object a grip or the
// selecting command asked for, left keeping the edits (into the style, as a
// new division of it, or in the object's own grid) or discarding them.
#pragma once
#include <cstdint>
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorDbGridAssemblyGridEditor.h"

class KyRxClass;

/// What an edge pick selects for editing.
struct QorGaEditedGrid {
  std::uint16_t divisionId = 0;
  /// The cell assignment whose grid holds the division; 0 for the outer grid.
  std::uint16_t nodeIndex = 0;
  QorImpGridAssemblyGridEditor::Extents extents = {0.0, 0.0, 0.0, 0.0};
};

/// The division, node and extents the edge of marker index `edgeIndex`
/// selects: 0, the open status of the object or its style, or 3 when the
/// edge, the definition, the assignment, its grid, the division or the cell
/// is missing.
Kymo::ErrorStatus qorGaLocateEditedGrid(KyDbObjectId id, int edgeIndex, QorGaEditedGrid& found);

/// Edit-grid mode for the division the edge of marker index `edgeIndex`
/// selects, a style-based object given its own grid first; nothing (and an
/// object converted for it given its style's grid back) when it can't begin.
void qorGaEnterEditGrid(KyDbObjectId id, int edgeIndex);

/// The object edited in place in the working drawing; null when none is.
KyDbObjectId qorGaEditedObject();

/// Ends edit-grid mode for the object: `keep` keeps the edits (asking where
/// to when the mode gave a style-based object its own grid), false drops
/// them. A cancelled question leaves the mode on.
void qorGaEndEditGrid(KyDbObjectId id, bool keep);
/// The in-place editor events of grid assemblies; false when not handled.
bool qorGaOnGridEditorEvent(const KyRxClass* editorClass, const KyRxClass* objectClass, int event,
                            KyDbObjectId id);
/// The object takes its style's grid again; 0 also when it can't be opened.
Kymo::ErrorStatus qorGaRevertToStyleGrid(KyDbObjectId id);
/// The style takes the object's grid (the object's own overrides stay its
/// own), the object takes the style's again: the open status of the style.
Kymo::ErrorStatus qorGaSaveEditedGridToStyle(KyDbObjectId id);
/// A copy of the edited division goes into the style under `name`, and the
/// object alone uses it through a division override of the node.
Kymo::ErrorStatus qorGaSaveDivisionAsNew(KyDbObjectId id, std::uint16_t divisionId,
                                         std::uint16_t nodeIndex, const std::string& name);
/// Ends the object's in-place edit, saving it or not, through a handler.
void qorGaFinishGridEditor(KyDbObjectId id, bool keep);
/// The drawing-wide save and discard of a grid edit.
Kymo::ErrorStatus qorGaEndGridEditWith(KyDbObjectId id, bool save);

void qorGaEditGridCommand();
void qorGaEditGridDivisionCommand();
void qorGaExitEditGridCommand();
void qorGaSaveChangesCommand();
