// QorWallAutomation.h - IQorWall, the automation class of walls: the
// palette settings object that create prompts and tools hold, read and
// written by name and by DISPID, and handed to a wall.
#pragma once
#include <utility>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbWall;

/// The DISPIDs of IQorWall.
enum QorWallDispid : DISPID {
  kQorWallWidth = 0x20000,
  kQorWallStyleName = 0x20001,
  kQorWallHeight = 0x20002,
  /// A length a wall's settings keep beside the width, a sixth of it when
  /// a create prompt loads its settings; no wall value follows it.
  kQorWallWidthDerivedLength = 0x20003,
  kQorWallJustification = 0x20004,
  kQorWallAutomaticCleanup = 0x20006,
  kQorWallCleanupRadius = 0x20007,
  kQorWallCleanupGroupDef = 0x2000F,
  kQorWallGraphLinePosition = 0x20014,
  kQorWallRotation = 0x10106,
  kQorWallLocation = 0x10107,
};

/// The properties only a wall being drawn has, kept by the settings object
/// and shown through the wall class's property handlers: baseline, roof-line
/// and floor-line offsets (lengths) and the segment type (0 straight, 1 arc).
enum QorWallCreationDispid : DISPID {
  kQorWallBaselineOffset = 0x2001E,
  kQorWallRooflineOffset = 0x2001F,
  kQorWallFloorlineOffset = 0x20020,
  kQorWallSegmentType = 0x20023,
};

/// IQorWall's class: class id, interface id and property table.
QOR_EDIFEX_API const QorAutomationClass& qorWallAutomationClass();

/// Refuses what the wall would refuse: a width or height not above 0, a
/// justification outside 0 to 3, a graph-line position outside 0 and 1, a
/// negative cleanup radius or width-derived length (E_INVALIDARG, the value
/// kept).
class QOR_EDIFEX_API QorWallSettings : public QorAutomationObject {
public:
  QorWallSettings();

  /// The wall's values; sinks hear of those that change. Style and cleanup
  /// group are named from `database`, by default the wall's drawing (a wall
  /// not in a drawing yet names them from the drawing it will go into).
  void takeFrom(const QorDbWall& wall, KyDbDatabase* database);
  void takeFrom(const QorDbWall& wall);
  /// The wall's location and rotation only, which follow the cursor.
  void takePlacementFrom(const QorDbWall& wall);
  /// Gives the wall the values; the style and cleanup group by name in
  /// `database`, by default the wall's drawing (an empty group name: none).
  /// The first refusal ends it.
  Kymo::ErrorStatus applyTo(QorDbWall& wall, KyDbDatabase* database) const;
  Kymo::ErrorStatus applyTo(QorDbWall& wall) const;

  /// Lent a wall, the settings take its values and each value put on them
  /// goes on to it (named in its drawing, or its owner's); one it refuses
  /// is put back to the wall's. E_INVALIDARG for another object.
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;

  /// A creation property's value; 0 until one is set.
  double creationValue(DISPID id) const { return mCreationValues.value(id); }
  /// E_INVALIDARG for another property, a length that is not finite or a
  /// segment type other than 0 and 1; the value kept then. A change is told
  /// to the connected sinks.
  HRESULT setCreationValue(DISPID id, double value);

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
  void changed(DISPID id) override;

private:
  /// One value; the placement and the width-derived length change nothing.
  Kymo::ErrorStatus applyProperty(DISPID id, QorDbWall& wall, KyDbDatabase* database) const;
  /// The lent wall's values, without handing them back to it.
  void takeQuietly(const QorDbWall& wall);

  QorCreationValues mCreationValues;
  QorDbWall* mAttached = nullptr;
  bool mTaking = false;
};

/// The settings object behind an automation object; null for another one.
QOR_EDIFEX_API QorWallSettings* qorWallSettingsOf(IUnknown* object);

/// Enters the handlers of the four creation properties for the wall class,
/// makes IQorWall's objects for its class id; the second call takes them away.
void qorRegisterWallCreationServices();
void qorUnregisterWallCreationServices();
