// QorUiCmdWindow.h - the window command group: adding windows along walls
// (with and without the property palette, or like a picked window) and
// their properties.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdWindow : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The window's properties on the palette for a selection of windows.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new window takes the drawing's defaults; 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};
