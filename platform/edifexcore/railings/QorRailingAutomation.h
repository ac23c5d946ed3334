// QorRailingAutomation.h - IQorRailing and IQorAnchorRailingToStair, the
// automation classes of railings: the settings object the creation prompt
// and railing tools hold, with the railing's dynamic properties (style
// name, attach mode, stair offset, automatic placement), handed to a
// railing and its stair anchor.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class QorDbRailing;
class QorDbAnchorRailingToStair;

/// The DISPIDs of the railing's dynamic properties and its anchor's.
enum QorRailingDispid : DISPID {
  kQorRailingStyleName = 132396,
  kQorRailingAttachMode = 132401,
  kQorRailingStairOffset = 132402,
  kQorRailingAutomaticPlacement = 132403,
  kQorAnchorRailingFlightIndex = 0x20201,
  kQorAnchorRailingSide = 0x20202,
  kQorAnchorRailingStartOffset = 0x20203,
  kQorAnchorRailingEndOffset = 0x20204,
};

/// The attach modes: free-standing, on a whole stair, on one flight.
enum QorRailingAttachMode : int {
  kQorRailingFree = 0,
  kQorRailingOnStair = 1,
  kQorRailingOnFlight = 2
};

QOR_EDIFEX_API const QorAutomationClass& qorRailingAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorAnchorRailingToStairAutomationClass();

/// Refuses (E_INVALIDARG, the value kept) an attach mode outside 0 to 2 and
/// a stair offset that is not finite.
class QOR_EDIFEX_API QorRailingPaletteSettings : public QorAutomationObject {
public:
  QorRailingPaletteSettings();

  /// The railing's values: its style's name, and from a stair anchor the
  /// attach mode, the offset and the automatic placement.
  void takeFrom(const QorDbRailing& railing);
  /// Gives the railing the style named (empty: kept).
  Kymo::ErrorStatus applyTo(QorDbRailing& railing) const;
  /// Gives the anchor the attach mode (the whole stair is flight
  /// kWholeStair, one flight the anchor's or the first), the offset and
  /// the automatic placement.
  Kymo::ErrorStatus applyTo(QorDbAnchorRailingToStair& anchor) const;

  /// The attach mode, stair offset and automatic placement (0 or 1) as the
  /// railing class's creation properties read and write them; a value the
  /// settings refuse answers E_INVALIDARG.
  double creationValue(DISPID id) const;
  HRESULT setCreationValue(DISPID id, double value);

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
};

/// The settings behind an object the palette hands over; null for another.
QOR_EDIFEX_API QorRailingPaletteSettings* qorRailingSettingsOf(IUnknown* object);
/// The attach mode, stair offset and automatic placement as creation
/// properties of the railing class, found by its name and their DISPIDs
/// through the common-resources service; and the automation class.
void qorRegisterRailingAutomation();
void qorUnregisterRailingAutomation();

/// The stair anchor's values by name and DISPID: flight index (from 0),
/// side (0 left, 1 middle, 2 right), the three offsets and the automatic placement.
class QOR_EDIFEX_API QorAnchorRailingToStairSettings : public QorAutomationObject {
public:
  QorAnchorRailingToStairSettings();
  void takeFrom(const QorDbAnchorRailingToStair& anchor);
  /// The first refusal of the anchor ends it.
  Kymo::ErrorStatus applyTo(QorDbAnchorRailingToStair& anchor) const;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
};
