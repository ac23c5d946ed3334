// QorUiCmdEndcapStyle.h - the endcap style command group: the endcap style
// dictionary editor, styles drawn back as polylines, styles defined from
// polylines and the five sample styles.
#pragma once
#include <span>
#include <string>

#include "QorOpeningCommands.h"

class QorDict;

class QorUiCmdEndcapStyle : public QorUiCmd {
public:
  /// Item 1016 runs "QorWallEndCapStyle"; no other item is the group's.
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One endcap style on its sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// With `skip` set only says it can (1); otherwise an endcap style's
  /// components from polylines: their count, 0 when cancelled or not a style.
  int defineObject(QorDbObject* object, int skip) override;
  /// Endcap styles and their dictionary's accessor.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

/// "QorWallEndCapStyle": the command manager's groups first, else the editor.
void qorWallEndCapStyleCommand();
/// "QorWallEndCap": Styles, Pline and Hardwire by keyword until Enter.
void qorWallEndCapCommand();
/// "-QorWallEndCapStyle": Define and Hardwire by keyword until Enter.
void qorWallEndCapStyleCommandLine();
/// A new named endcap style from polylines; its name typed (`commandLine`)
/// or asked in a name dialog. A style left without components is not kept.
void qorDefineEndcapStyle(bool commandLine);
/// Adds the five sample endcap styles the drawing lacks; each is said.
void qorCreateSampleEndcapStyles();

/// A name for a new style of the dictionary that it lacks, typed (`commandLine`,
/// asked with `namePrompt`) or asked in the name dialog; a taken name is said
/// with `takenText` and asked again. Empty when the user gave none.
std::string qorAskNewStyleName(QorDict& styles, bool commandLine, unsigned namePrompt,
                               unsigned takenText);
