// QorUiCmdRoofSlab.h - the roof-slab command group: the slab command bodies
// run for roof slabs (kind 1), the roof-slab conversion, add-selected and
// properties commands, "QorRoofSlab" with its keywords, and the group's
// answers for roof slabs.
#pragma once
#include <span>

#include "QorUiCmdSlab.h"

class QorUiCmdRoofSlab : public QorUiCmdSlab {
public:
  /// Menu 2435 for roof slabs themselves; none for another class. Items
  /// whose command is not registered are left out, remove-vertex is greyed
  /// when every ring is a triangle, and add-edge-profiles follows the
  /// in-place editing rule (shown for one roof slab, greyed while an edit runs).
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Roof slabs on the property palette; false for another class.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// The slab group adds the cut plane page for both kinds of plan.
  void addPropertyPages(void*) override {}
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// "QorRoofSlabAddSelected": a roof slab picked first seeds the create prompt.
void qorRoofSlabAddSelectedCommand();
/// "QorRoofSlabProps": the roof slabs of the selection on the palette.
void qorRoofSlabPropsCommand();
