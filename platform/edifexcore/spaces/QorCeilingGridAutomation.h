// QorCeilingGridAutomation.h - IQorCeilingLayoutGrid, the automation class
// of ceiling grids: the palette settings object that the create prompt and
// the ceiling grid tool hold (a grid of their own, not in a drawing, with
// it), read and written by name and by DISPID, and handed to a grid.
#pragma once
#include <memory>

#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbCeilingGrid;

/// The DISPIDs of IQorCeilingLayoutGrid.
enum QorCeilingGridDispid : DISPID {
  kQorCeilingGridShape = 0x20401,
  kQorCeilingGridXLength = 0x20402,
  kQorCeilingGridYLength = 0x20403,
  kQorCeilingGridXBaySize = 0x20404,
  kQorCeilingGridYBaySize = 0x20405,
  /// The z of the grid's location: a change moves the grid up or down.
  kQorCeilingGridElevation = 67862,
};

/// IQorCeilingLayoutGrid's class: class id, interface id and property table.
QOR_EDIFEX_API const QorAutomationClass& qorCeilingGridAutomationClass();

/// Refuses (E_INVALIDARG, the value kept) a shape other than a layout
/// grid's (rectangular 0, radial 1, custom 3), a length or bay size not
/// above 0 and an elevation that is no number.
class QOR_EDIFEX_API QorCeilingGridSettings : public QorAutomationObject {
public:
  QorCeilingGridSettings();
  ~QorCeilingGridSettings() override;

  /// The grid's shape, the z of its location and, for a rectangular or radial
  /// one, the lengths and bay sizes of both axes; sinks hear of those that change.
  void takeFrom(const QorDbCeilingGrid& grid);
  /// Gives the grid the shape and both axes' lengths and bay sizes, each
  /// axis laid out in bays of its size; eInvalidInput, the grid unchanged,
  /// when the grid refuses the shape.
  Kymo::ErrorStatus applyTo(QorDbCeilingGrid& grid) const;
  /// The same for a create prompt's frame; a grid's values name nothing of a drawing.
  void takeFrom(const QorDbCeilingGrid& grid, KyDbDatabase*) { takeFrom(grid); }
  Kymo::ErrorStatus applyTo(QorDbCeilingGrid& grid, KyDbDatabase*) const { return applyTo(grid); }

  /// The grid the settings stand for, when the holder gave one; never in a drawing.
  const QorDbCeilingGrid* heldGrid() const { return mHeld.get(); }
  /// Takes the grid, one of no drawing, and its values; eInvalidInput for none.
  Kymo::ErrorStatus hold(std::unique_ptr<QorDbCeilingGrid> grid);

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;

private:
  std::unique_ptr<QorDbCeilingGrid> mHeld;
};
