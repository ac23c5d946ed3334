// QorUiCmdSlab.h - the slab command group: the slab commands on the host's
// command stack, "QorSlab", which gathers them under one prompt, and the
// group's answers for slabs. The command bodies take the element kind, 0
// for a slab and 1 for a roof slab, so that the roof-slab group can share
// them.
#pragma once
#include <cstdint>
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdSlab : public QorUiCmd {
public:
  /// Menu 2438 for slabs themselves; none for another class.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Slabs on the property palette; false for another class.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new slab takes its style's thickness and slope: 0, or 3 for another object.
  int approveObject(KyRxObject* object) override;
  /// The display-properties sheet of slab or roof-slab plans gains the cut plane page.
  void addPropertyPages(void* sheetExtension) override;
  /// Slabs, and the in-place edit of their edge profiles.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The in-place edit of a slab's or roof slab's edge profiles ends when
  /// the slab is erased (action 5; `c` points to its id); false otherwise.
  bool handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action, std::intptr_t a,
                         std::intptr_t b, std::intptr_t c) override;
  /// For that edit: starting it (1) is allowed, 6 to 8 are not, others
  /// are left as they are; false for any other pair of classes.
  bool queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                        bool* allowed) override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// The add command of the kind: the create prompt of slabs (0) or roof
/// slabs (1) until the user ends it; another kind does nothing.
void qorSlabAddCommand(int kind);
