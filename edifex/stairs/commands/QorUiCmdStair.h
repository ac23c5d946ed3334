// QorUiCmdStair.h - the stair command group: adding stairs with the create
// prompt, turning polylines into stairs, the fit and calculator options,
// anchoring an object to a landing, and "QorStair", which gathers them under
// one prompt.
#pragma once
#include <span>

#include "QorUiCmd.h"

/// One stair command: names, flags, whether it leaves a drawing of a newer
/// release alone, its handler, and what HELP says of it and its prompts.
struct QorStairCommandRow {
  const char* globalName;
  unsigned localNameId;
  int flags;
  bool refusesNewerDrawing;
  void (*handler)();
  const char* description;
  const char* prompts;
};

class QorUiCmdStair : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorStairCommandRow> commands();
};

/// "QorStair": the stair commands by keyword until Enter.
void qorStairCommand();
void qorStairAddCommand();
void qorStairAddCommandLine();
void qorStairAddSelectedCommand();
