// QorUiCmdCurtainWallUnit.h - the curtain-wall-unit command group: a unit
// placed by two points and a height, the units on the property palette, and
// "QorCwUnit", which gathers the commands under one prompt.
#pragma once
#include <span>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorOpeningCommands.h"

class QorUiCmdCurtainWallUnit : public QorUiCmd {
public:
  /// Adds every command whose handler exists; each first leaves a drawing
  /// of a newer release alone.
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Units asked for go on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new unit takes the working drawing's entity and object defaults and
  /// is laid out; 3, nothing changed, for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// Where a unit placed from `first` to `second` (world points) stands: its
/// origin the first point, its X axis towards the second, its Y axis across
/// in the plane both lie in, Z from the two. Identity when the points meet.
KyGeMatrix3d qorCurtainWallUnitPlacement(const KyGePoint3d& first, const KyGePoint3d& second);

/// "QorCwUnitAdd": two points, then the height and the style unless the
/// drawing's unit tool carries them; a cancel at any step adds nothing.
void qorCurtainWallUnitAddCommand();
