// QorUiCmdWallModStyle.h - the wall modifier style command group: the style
// dictionary editor, styles defined from polylines and drawn back as
// polylines, and the three sample styles.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdWallModStyle : public QorUiCmd {
public:
  /// Item 1019 runs "QorWallModifierStyle", 2554 "QorInplaceEditRemoveModifier"
  /// and 2555 "QorInplaceEditReplaceModifier"; no other item is the group's.
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One wall modifier style on its sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// With `skip` set only says it can (1); otherwise a wall modifier style's
  /// profile from a polyline: 0 when the polyline was refused or the object
  /// is no wall modifier style.
  int defineObject(QorDbObject* object, int skip) override;
  /// Wall modifier styles, their dictionary's accessor, in-place edit
  /// profiles and the wall modifier editor.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

/// "QorWallModifierStyle": the command manager's styles first, else the editor.
void qorWallModStyleCommand();
/// "QorWallModifier": Styles, Pline and Hardwire by keyword until Enter.
void qorWallModifierCommand();
/// "-QorWallModifier": Define and Hardwire by keyword until Enter.
void qorWallModifierCommandLine();
/// A new named wall modifier style from a polyline, its name typed.
void qorDefineWallModStyle();
/// Adds the three sample wall modifier styles the drawing lacks; each is said.
void qorCreateSampleWallModStyles();
