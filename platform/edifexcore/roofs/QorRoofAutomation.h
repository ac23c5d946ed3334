// QorRoofAutomation.h - IQorRoof, the automation class of roofs: the palette
// settings object that the add prompt and roof tools hold, read and written
// by name and by DISPID, and handed to a roof.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class QorDbRoof;

/// The DISPIDs of IQorRoof.
enum QorRoofDispid : DISPID {
  kQorRoofThickness = 0x21100,
  kQorRoofEdgeCut = 0x21101,
  kQorRoofShape = 0x21103,
};

/// The roof shapes of the Shape property.
enum QorRoofShapeCode : int {
  kQorRoofShapeSingle = 0,
  kQorRoofShapeDouble = 1,
  kQorRoofShapeGable = 2
};

/// IQorRoof's class: class id, interface id and property table.
QOR_EDIFEX_API const QorAutomationClass& qorRoofAutomationClass();

/// Refuses (E_INVALIDARG, the value kept) a thickness not above 0, an edge
/// cut other than 0 (plumb) or 1 (square) and a shape out of range.
class QOR_EDIFEX_API QorRoofSettings : public QorAutomationObject {
public:
  QorRoofSettings();

  /// The roof's thickness and edge cut, and the shape of its first edge;
  /// sinks hear of those that change.
  void takeFrom(const QorDbRoof& roof);
  /// Gives the roof the thickness and the edge cut; the shape is for the
  /// edges a prompt or tool makes next.
  Kymo::ErrorStatus applyTo(QorDbRoof& roof) const;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
};
