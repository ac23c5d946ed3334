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
  /// Menu 2441 for stairs themselves; none for any other class, a derived one too.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The other settings and riser numbering pages on the display-property
  /// sheet of stair plan display properties.
  void addPropertyPages(void* sheetExtension) override;
  /// Stairs on the property palette, made the selection; false for another class.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A stair just made, not yet with a path, takes the working drawing's
  /// defaults and a straight flight a metre long and wide, climbing 0.6 m,
  /// at the UCS origin: 0, or 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorStairCommandRow> commands();
  /// The stair the next "QorStairWinderSelect" acts on, once, instead of
  /// asking for a selection.
  static void setWinderSelectStair(KyDbObjectId id);
};

/// The factor from metres to the working drawing's linear unit (inches
/// when its set-up can't be read).
double qorStairMetreFactor();
/// "QorStair": the stair commands by keyword until Enter.
void qorStairCommand();
void qorStairAddCommand();
void qorStairAddCommandLine();
void qorStairAddSelectedCommand();
