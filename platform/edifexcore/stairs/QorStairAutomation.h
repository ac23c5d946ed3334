// QorStairAutomation.h - IQorStair, the automation class of stairs: the
// palette settings object that the creation prompt and stair tools hold,
// read and written by name and by DISPID, and handed to a stair.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbStair;
struct QorStairDesignValues;

/// The DISPIDs of IQorStair.
enum QorStairDispid : DISPID {
  kQorStairWidth = 0x20101,
  kQorStairHeight = 0x20102,
  kQorStairTopFloorOffset = 0x20103,
  kQorStairTopFloorDepth = 0x20104,
  kQorStairBottomFloorOffset = 0x20105,
  kQorStairBottomFloorDepth = 0x20106,
  kQorStairStraightLength = 0x20107,
  kQorStairRiserCount = 0x20108,
  kQorStairTreadDepth = 0x2010a,
  kQorStairRiserDepth = 0x2010b,
  kQorStairRiser = 0x2010e,
  kQorStairTread = 0x2010f,
  kQorStairStyleName = 0x20119,
  kQorStairTopLandingExtension = 0x2011b,
  kQorStairBottomLandingExtension = 0x2011c,
  kQorStairHorizontalOrientation = 0x2011f,
  kQorStairVerticalOrientation = 0x20120,
  kQorStairJustification = 0x20121,
  /// The stair's rotation in plan (radians): where a stair lies, which a
  /// tool applied to it leaves alone.
  kQorStairRotation = 0x20123,
  kQorStairTerminateWith = 0x20124,
  kQorStairArcConstraint = 0x20125,
  kQorStairRadius = 0x20126,
  kQorStairArcAngle = 0x20127,
  kQorStairShape = 0x20128,
  kQorStairTurnType = 0x20129,
  kQorStairSpecifyOnScreen = 0x2013c,
  /// Which of straight length, riser count, riser height and tread are
  /// inputs of the stair's rules (the rules' flag word).
  kQorStairCalculationFlags = 0x2013d,
  kQorStairAlignType = 0x2013e,
  kQorStairAlignOffset = 0x2013f,
  kQorStairMinimumLimitType = 0x20140,
  kQorStairMinimumRisers = 0x20141,
  kQorStairMinimumHeight = 0x20142,
  kQorStairMaximumLimitType = 0x20143,
  kQorStairMaximumRisers = 0x20144,
  kQorStairMaximumHeight = 0x20145,
  kQorStairHeadroomHeight = 0x20146,
  kQorStairSideClearance = 0x20147,
  kQorStairWinderStyleName = 0x20154,
  kQorStairExtendAlign = 0x20156,
  kQorStairUnevenTreads = 0x20157,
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
/// below 1, codes out of range, design values the stair refuses
/// (QorStairDesignValues::isValid), a flag word its rules refuse. The
/// vertical orientation is 1 for a stair laid out from the top down (its
/// flag 4), else 0.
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
  /// names: kept), the turn type, orientation, radius, arc angle and
  /// constraint where its shape has them (the shape itself and the rotation
  /// stay), the design values, the height and tread into its rules. Values
  /// never put leave the stair's. The first refusal ends it.
  Kymo::ErrorStatus applyTo(QorDbStair& stair, KyDbDatabase* database) const;
  Kymo::ErrorStatus applyTo(QorDbStair& stair) const;

  /// A riser count or straight length that differs from the stair's goes
  /// into its rules as an input (dropping the inputs that can't stand beside
  /// it); the flag word (`kQorStairCalculationFlags`) is taken whole. Other
  /// ids change nothing. Refused as the rules refuse it.
  Kymo::ErrorStatus applyRuleInput(QorDbStair& stair, DISPID id) const;
  /// The design values put on the settings.
  QorStairDesignValues designValues() const;
  void putDesignValues(const QorStairDesignValues& values);

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;

private:
  HRESULT validateDesignValue(DISPID id, const VARIANT& value) const;
  /// The turn type, orientation, radius, arc angle and constraint onto a
  /// copy of the stair's shape where it has them; the shape stays of its kind.
  Kymo::ErrorStatus applyShapeValues(QorDbStair& stair) const;
};

/// The automation class made for stairs of a drawing (by the class id a
/// stair answers): bound to a stair by its id, a value put on it goes to
/// that stair.
void qorRegisterStairAutomation();
void qorUnregisterStairAutomation();
