// QorUiCmdGridAssembly.h - the grid-assembly command group: the in-place
// editing commands of curtain walls, curtain-wall units and window
// assemblies (edit depth, own or style grid, cell and edge specifiers,
// merges, interferences, miters, custom linework) and their context menu.
#pragma once
#include <span>

#include "KyDbObjectId.h"
#include "QorOpeningCommands.h"

class QorDbGridAssembly;

class QorUiCmdGridAssembly : public QorUiCmd {
public:
  /// Adds every command whose handler exists.
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// For one grid assembly: menu 2431 while it takes its style's grid, else
  /// 2429; the edit-depth item it has no use for and the restore item of a
  /// grid not drawn freely taken out. None for several, or in edit-grid mode.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The custom-block pages on a display-properties sheet of grid-assembly model and
  /// plan properties, and the cut-plane page on one of plan properties.
  void addPropertyPages(void* sheetExtension) override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// Whether an in-place grid editor works on the object.
bool qorGaIsInEditGridMode(KyDbObjectId id);
/// Whether the grid assembly has edge profiles to edit: edge-profile
/// overrides of its own or of its style, or edge members naming a profile in
/// the component set in force (its own, else its style's).
bool qorGaHasEdgeProfiles(KyDbObjectId id);
/// The in-place-edit query of grid assemblies: true for the edge-profile
/// editor over a grid assembly (query kind 1 then answers 1); false, the
/// answer left alone, for any other editor or object.
bool qorGaQueryEdgeProfileEdit(const KyRxClass* editorClass, const KyRxClass* objectClass,
                               int queryKind, int& answer);
