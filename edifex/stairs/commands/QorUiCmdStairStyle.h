// QorUiCmdStairStyle.h - the stair style and winder style command groups:
// the style dictionary editor, the same editor on a picked stair's style,
// the command-line style editor, the six stair styles every drawing can be
// given ready-made, and the winder styles handed to the command manager.
#pragma once
#include <span>

#include "QorUiCmdStair.h"

class QorUiCmdStairStyle : public QorUiCmd {
public:
  /// Item 1056 runs "QorStairStyle"; no other item is the group's.
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One stair style on its property sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// The stair style dictionary's accessor class.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorStairCommandRow> commands();

  /// Adds "Wood1", "Wood2", "Steel1", "Steel2", "Concrete" and "Cantilever"
  /// to the working drawing's stair styles; a name already there is said
  /// and its style left as it is, a name the dictionary refuses is skipped.
  static void addHardwiredStyles();
};

class QorUiCmdStairWinderStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One winder style on its property sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorStairCommandRow> commands();
};

/// "QorStairStyle": the command manager's groups first, else the editor.
void qorStairStyleCommand();
/// "QorStairStyleEdit": the editor with the picked stair's style selected.
void qorStairStyleEditCommand();
/// "-QorStairStyle".
void qorStairStyleCommandLine();
/// "QorStairWinderStyle": only the command manager's groups can take it.
void qorStairWinderStyleCommand();
