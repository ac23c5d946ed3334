// QorWallAutomation.h - IQorWall, the automation class of walls: the
// palette settings object that create prompts and tools hold, read and
// written by name and by DISPID, and handed to a wall.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class QorDbWall;

/// The DISPIDs of IQorWall.
enum QorWallDispid : DISPID {
  kQorWallWidth = 0x20000,
  kQorWallStyleName = 0x20001,
  kQorWallHeight = 0x20002,
  kQorWallJustification = 0x20004,
  kQorWallAutomaticCleanup = 0x20006,
  kQorWallCleanupRadius = 0x20007,
  kQorWallCleanupGroupDef = 0x2000F,
  kQorWallGraphLinePosition = 0x20014,
  kQorWallRotation = 0x10106,
  kQorWallLocation = 0x10107,
};

/// IQorWall's class: class id, interface id and property table.
QOR_EDIFEX_API const QorAutomationClass& qorWallAutomationClass();

/// Refuses what the wall would refuse: a width or height not above 0, a
/// justification outside 0 to 3, a graph-line position outside 0 and 1, a
/// negative cleanup radius (E_INVALIDARG, the value kept).
class QOR_EDIFEX_API QorWallSettings : public QorAutomationObject {
public:
  QorWallSettings();

  /// The wall's values; sinks hear of those that change.
  void takeFrom(const QorDbWall& wall);
  /// Gives the wall the values; the style and cleanup group by name in the
  /// wall's drawing (an empty group name: none). The first refusal ends it.
  Kymo::ErrorStatus applyTo(QorDbWall& wall) const;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
};
