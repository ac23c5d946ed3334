// QorDbCeilingGrid.h - the ceiling grid: core's 2d layout grid (rectangular,
// radial or custom, with its clip boundary and holes) laid at a room's
// ceiling height; a space as its boundary clips it to the space's outline.
#pragma once
#include <memory>

#include "QorDbDispRepLayoutGrid.h"
#include "QorDbLayoutGrid.h"
#include "QorEdifexClass.h"

/// The class id of IQorCeilingLayoutGrid, the automation class a create
/// prompt makes for ceiling grids.
QOR_EDIFEX_API const GUID& qorCeilingGridClassId();

class QOR_EDIFEX_API QorDbCeilingGrid : public QorDbLayoutGrid2d {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbCeilingGrid)

public:
  QorDbCeilingGrid();
  /// The layout grid's shape, lines, boundary and holes, and its placement.
  Kymo::ErrorStatus copyGeometryFrom(const QorDbLayoutGrid2d& grid);
  /// A space's outline when a space bounds it, else the layout grid's rings.
  std::unique_ptr<QorGeProfile> getBoundaryProfile() const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;
};

/// Plan and model of ceiling grids are a layout grid's, registered for
/// this class, since a display set looks representations up by the exact class.
class QOR_EDIFEX_API QorDbDispRepCeilingGrid : public QorDbDispRepLayoutGrid2d {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepCeilingGrid)
  const KyRxClass* objectClass() const override;
};

void qorRegisterCeilingGridDisplay();
void qorUnregisterCeilingGridDisplay();
