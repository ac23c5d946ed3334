// QorSlabAutomation.h - IQorSlab and IQorRoofSlab, the automation classes of
// slabs and roof slabs: the palette settings objects that the create
// prompts and slab tools hold, read and written by name and by DISPID, and
// handed to a slab.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class QorDbSlabBase;

/// The DISPIDs both classes share.
enum QorSlabDispid : DISPID {
  kQorSlabThickness = 0x21D00,
  kQorSlabMode = 0x21D08,
  kQorSlabJustify = 0x21D0A,
  kQorSlabBaseHeight = 0x21D0B,
  kQorSlabSlopeDirection = 0x21D0C,
  kQorSlabOverhang = 0x21D0D,
  kQorSlabVerticalOffset = 0x21D11,
  kQorSlabHorizontalOffset = 0x21D12,
  kQorSlabRise = 0x21D13,
  kQorSlabRun = 0x21D14,
  kQorSlabSlopeAngle = 0x21D15,
  // A slab's own.
  kQorSlabStyleName = 0x21E01,
  kQorSlabPerimeterEdgeStyle = 0x21E03,
  // A roof slab's own.
  kQorRoofSlabStyleName = 0x21F01,
  kQorRoofSlabPerimeterEdgeStyle = 0x21F03,
  kQorRoofSlabBaselineEdgeStyle = 0x21F04,
};

QOR_EDIFEX_API const QorAutomationClass& qorSlabAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorRoofSlabAutomationClass();

/// Refuses (E_INVALIDARG, the value kept) what a slab would: a thickness
/// not above 0, a slope of a right angle or more, a negative overhang, a run
/// not above 0, a mode or slope direction other than 0 and 1, a
/// justification outside 0 to 3 and values that are not finite.
class QOR_EDIFEX_API QorSlabSettings : public QorAutomationObject {
public:
  /// IQorSlab's settings; `roof` makes IQorRoofSlab's.
  explicit QorSlabSettings(bool roof = false);

  /// The slab's values, its first edge's overhang and the edge styles (the
  /// first edge's as the baseline's, the second's as the perimeter's);
  /// sinks hear of those that change.
  void takeFrom(const QorDbSlabBase& slab);
  /// Gives the slab the values and styles, found by name in its drawing
  /// (empty: kept). A name the drawing lacks is refused (eKeyNotFound)
  /// before anything changes, as is a value the slab refuses. A slab's
  /// edges all take the overhang and the perimeter style; a roof slab's
  /// first edge takes the overhang and the baseline style, the others the
  /// perimeter style.
  Kymo::ErrorStatus applyTo(QorDbSlabBase& slab) const;
  /// Gives the slab the one value, as `applyTo` would; the values that only
  /// place a slab being made (mode, justification, base height, slope
  /// direction, rise and run) change nothing.
  Kymo::ErrorStatus applyProperty(DISPID id, QorDbSlabBase& slab) const;

  /// Lent a slab of the settings' kind (a palette tool's own, in no
  /// drawing), the settings take its values and stand for it; E_INVALIDARG
  /// for another object. Values put on them later stay theirs.
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;

private:
  bool mRoof;
};

/// The automation classes made for slabs and roof slabs of a drawing (by
/// the class id a slab answers): bound to a slab by its id, a value put on
/// them goes to that slab.
void qorRegisterSlabAutomation();
void qorUnregisterSlabAutomation();
