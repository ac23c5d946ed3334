// QorUiCmdCutLine.h - the commands that reshape a wall's roof or floor line
// while its lines are edited in place, and the edit profile's context menu.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "QorUiCmd.h"

class QorUiCmdCutLine : public QorUiCmd {
public:
  /// Menu 2415 of an edit profile of a cut-line edit, its items by which lines are default.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Walls, curtain walls, edit profiles and cut-line editors.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
};

/// Whether the lines of the profile's element are default; false without
/// an element that has cut lines.
bool qorGetCutLineDefaults(KyDbObjectId profileId, bool& roofIsDefault, bool& floorIsDefault);
/// A gable (the line up to the base height over its middle) or a step (half
/// the base height from the middle on) on a default line of the profile's element.
void qorAddGableOrStepToRoofLine(KyDbObjectId profileId, bool gable);
void qorAddGableOrStepToFloorLine(KyDbObjectId profileId, bool gable);
