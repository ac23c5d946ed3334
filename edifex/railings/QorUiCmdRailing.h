// QorUiCmdRailing.h - the railing command group: railings added by points or
// on stairs with the create prompt, converted from polylines, their posts,
// reverse, elevate, cleanup and anchors, and "QorRailing", which gathers the
// commands under one prompt.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdRailing : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Menu 2433 for railings themselves; none for any other class.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  /// Double-click: railings on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A sample railing: the working drawing's defaults, a straight path three
  /// handrail heights long along X, with handrail, guardrail and bottom rail,
  /// placed by the current coordinate system: 0, or 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The railing display pages on the display-properties sheet.
  void addPropertyPages(void* sheetExtension) override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// "QorRailing": the railing commands by keyword until Enter.
void qorRailingCommand();
void qorRailingAddCommand();
void qorRailingAddCommandLine();
void qorRailingAddSelectedCommand();
