// QorUiCmdDoorStyle.h - the door-style command group: the dictionary dialog
// of door styles, the same dialog on a picked door's style, the command-line
// editor, the door style sheet for the property requests of a style, and the
// two door styles every drawing can be given ready-made.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdDoorStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The style-dictionary item of the door styles' menu runs "QorDoorStyle".
  bool onContextMenuCommand(unsigned id) override;
  /// The door style sheet over exactly one style of the door-style dictionary class.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// The door-style dictionary and the door style.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();

  /// Adds "InteriorDouble" and "ClosetBifold" with their sizes to the
  /// working drawing's door styles. A name already there is said and its
  /// style left as it is; a style the dictionary refuses leaves nothing.
  static void addHardwiredStyles();
  /// "QorDoorStyle": the dictionary dialog of the working drawing's door styles.
  static void doorStyle();
  /// "QorDoorStyleEdit": the dialog with the style of a picked door edited at once.
  static void doorStyleEdit();
};
