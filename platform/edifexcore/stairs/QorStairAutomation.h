// QorStairAutomation.h - IQorStair, the automation class of stairs: the
// palette settings object that the creation prompt and stair tools hold,
// read and written by name and by DISPID, and handed to a stair.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbStair;

/// The DISPIDs of IQorStair.
enum QorStairDispid : DISPID {
  kQorStairWidth = 0x20101,
  kQorStairHeight = 0x20102,
  kQorStairStraightLength = 0x20107,
  kQorStairRiserCount = 0x20108,
  kQorStairRiser = 0x2010e,
  kQorStairTread = 0x2010f,
  kQorStairStyleName = 0x20119,
  kQorStairHorizontalOrientation = 0x2011f,
  kQorStairVerticalOrientation = 0x20120,
  kQorStairJustification = 0x20121,
  kQorStairTerminateWith = 0x20124,
  kQorStairArcConstraint = 0x20125,
  kQorStairRadius = 0x20126,
  kQorStairArcAngle = 0x20127,
  kQorStairShape = 0x20128,
  kQorStairTurnType = 0x20129,
  kQorStairSpecifyOnScreen = 0x2013c,
  kQorStairWinderStyleName = 0x20154,
};

/// The shape codes of the Shape property.
enum QorStairShapeCode : int {
  kQorStairShapeU = 0,
  kQorStairShapeMulti = 1,
  kQorStairShapeSpiral = 2,
  kQorStairShapeStraight = 3
};

/// IQorStair's class: class id, interface id and property table.
QOR_EDIFEX_API const QorAutomationClass& qorStairAutomationClass();

/// Refuses what the stair would refuse (E_INVALIDARG, the value kept): a
/// width, height, length, riser, tread or radius not above 0, a riser count
/// below 1, codes out of range. The vertical orientation is 1 for a stair
/// laid out from the top down (its flag 4), else 0.
class QOR_EDIFEX_API QorStairPaletteSettings : public QorAutomationObject {
public:
  QorStairPaletteSettings();

  /// The stair's values; sinks hear of those that change. Styles are named
  /// from `database`, by default the stair's drawing (a stair not in a
  /// drawing yet names them from the drawing it will go into).
  void takeFrom(const QorDbStair& stair, KyDbDatabase* database);
  void takeFrom(const QorDbStair& stair);
  /// Gives the stair the values: width, justification, the end at the top,
  /// the styles by name in `database`, by default the stair's drawing (empty
  /// names: kept), the height and tread into its rules. The first refusal
  /// ends it.
  Kymo::ErrorStatus applyTo(QorDbStair& stair, KyDbDatabase* database) const;
  Kymo::ErrorStatus applyTo(QorDbStair& stair) const;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
};

/// The automation class made for stairs of a drawing (by the class id a
/// stair answers): bound to a stair by its id, a value put on it goes to
/// that stair.
void qorRegisterStairAutomation();
void qorUnregisterStairAutomation();
