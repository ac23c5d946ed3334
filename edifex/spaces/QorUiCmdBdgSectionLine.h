// QorUiCmdBdgSectionLine.h - the building section line command group: lines
// added along picked points or from a polyline, reversed, shown on the
// palette, sectioned, and switched to cut the model live; "QorBldgSectionLine"
// gathers them under one prompt.
#pragma once
#include <span>
#include <vector>

#include "KyGePoint3d.h"
#include "QorOpeningCommands.h"

class KyGePlane;

class QorUiCmdBdgSectionLine : public QorUiCmd {
public:
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Double-click: section lines on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A sample section line for viewers: 0, or 3 for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// Asks for the length (the last one entered offered) and adds the section
/// line with its labels; nothing when the prompt is cancelled or the path
/// refused (the null id then). The length is kept for the next time.
KyDbObjectId qorCreateBdgSectionLine(const std::vector<KyGePoint3d>& points,
                                     const KyGePlane& plane);
/// The points in the plane of the current UCS through the first one, each
/// repeated one dropped (string 3492 for each); false, with string 3493,
/// when fewer than two are left.
bool qorFlattenSectionPoints(std::vector<KyGePoint3d>& points, KyGePlane& plane);
