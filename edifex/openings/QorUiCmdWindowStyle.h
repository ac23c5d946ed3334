// QorUiCmdWindowStyle.h - the window-style command group: the dictionary
// dialog of window styles, the same dialog on a picked window's style, the
// command-line editor, the window style sheet for the property requests of a
// style, and the three window styles every drawing can be given ready-made.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdWindowStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// The style-dictionary item of the window styles' menu runs "QorWindowStyle".
  bool onContextMenuCommand(unsigned id) override;
  /// The window style sheet over exactly one style of the window-style dictionary class.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// The window-style dictionary.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();

  /// Adds "Anna", "Bruno" and "Clara" with their sizes and display overrides
  /// to the working drawing's window styles. A name already there is said and
  /// its style left as it is.
  static void createSampleWindowStyles();
  /// "QorWindowStyle": the dictionary dialog of the working drawing's window styles.
  static void showWindowStyles();
  /// "QorWindowStyleEdit": the dialog with the style of a picked window edited at once.
  static void editWindowStyleOfObject();
};
