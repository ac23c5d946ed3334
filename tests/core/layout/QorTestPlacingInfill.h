// QorTestPlacingInfill.h - an infill that puts objects anchored to its cells
// at the cell's lower corner in the assembly's plane (the plane's Y up the
// assembly's Z axis), moved by the infill's offset along the assembly's Y
// axis, as the building-element infills place theirs; it counts its calls.
// Each binary defines its class members.
#pragma once
#include "QorDbAnchor.h"
#include "QorDbGeo.h"
#include "QorGeNestedGridComponents.h"
#include "QorGridAssemblyCells.h"

class QorTestPlacingInfill : public QorGeNestedGridInfillDef {
public:
  KYRX_DECLARE_MEMBERS(QorTestPlacingInfill)
  Kymo::ErrorStatus placeAnchoredObject(QorDbGeo&, QorDbAnchorEntToGridAssembly&,
                                        QorEcsData& context,
                                        const QorGridAssemblyCell& cell) override
  {
    ++placements;
    const QorImpObj* cells = cell.parentImp();
    const auto* assembly =
        cells && cells->parentImp() ? QorDbGeo::cast(cells->parentImp()->ownerObject()) : nullptr;
    KyGeMatrix3d frame;
    if (assembly)
      assembly->getEcs(frame);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    context.location = origin + x * cell.minX() + z * cell.minY() + y * offset();
    context.xAxis = x;
    context.yAxis = y;
    context.normal = z;
    context.rebuildMatrix();
    return Kymo::eOk;
  }
  static inline int placements = 0;
};
