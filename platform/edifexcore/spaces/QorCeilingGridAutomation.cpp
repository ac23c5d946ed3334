// QorCeilingGridAutomation.cpp - IQorCeilingLayoutGrid's property table, its
// refusals and the exchange of values with a ceiling grid.
#include "QorCeilingGridAutomation.h"

#include <cmath>

#include "QorDbCeilingGrid.h"
#include "QorGeGridUV.h"

// Describes a ceiling grid's settings to automation as one property table and carries their values
// to and from a grid. The constructor fills in starting values through putProperty, takeFrom
// overwrites them from a grid, and applyTo reads them back and writes the shape and both axes, but
// not the elevation. validate holds the rules for acceptable values. A grid that has no gridUV
// exchanges neither lengths nor bay sizes.
const QorAutomationClass& qorCeilingGridAutomationClass()
{
  static const QorAutomationClass cls(
      {0xE7B8C414, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C413, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorCeilingGridShape, "Shape", VT_I4},
       {kQorCeilingGridXLength, "XLength", VT_R8},
       {kQorCeilingGridYLength, "YLength", VT_R8},
       {kQorCeilingGridXBaySize, "XBaySize", VT_R8},
       {kQorCeilingGridYBaySize, "YBaySize", VT_R8},
       {kQorCeilingGridElevation, "Elevation", VT_R8}});
  return cls;
}

QorCeilingGridSettings::QorCeilingGridSettings()
    : QorAutomationObject(qorCeilingGridAutomationClass())
{
  putProperty(kQorCeilingGridShape, CComVariant(std::int32_t(QorImpLayoutGrid2d::kRectangular)));
  for (DISPID id : {kQorCeilingGridXLength, kQorCeilingGridYLength})
    putProperty(id, CComVariant(3000.0));
  for (DISPID id : {kQorCeilingGridXBaySize, kQorCeilingGridYBaySize})
    putProperty(id, CComVariant(600.0));
  putProperty(kQorCeilingGridElevation, CComVariant(0.0));
}

QorCeilingGridSettings::~QorCeilingGridSettings() = default;

HRESULT QorCeilingGridSettings::validate(DISPID id, const VARIANT& value) const
{
  // The table declares the shape as VT_I4 and the rest as VT_R8, so lVal is read here and dblVal
  // below; a value must already have its declared type.
  if (id == kQorCeilingGridShape)
    return value.lVal == QorImpLayoutGrid2d::kRectangular ||
                   value.lVal == QorImpLayoutGrid2d::kRadial ||
                   value.lVal == QorImpLayoutGrid2d::kCustom
               ? S_OK
               : E_INVALIDARG;
  if (!std::isfinite(value.dblVal))
    return E_INVALIDARG;
  // An elevation may be zero or negative, so -150 passes, while a length or bay size of 0 is
  // refused.
  return id == kQorCeilingGridElevation || value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
}

void QorCeilingGridSettings::takeFrom(const QorDbCeilingGrid& grid)
{
  putProperty(kQorCeilingGridShape, CComVariant(std::int32_t(grid.shapeType())));
  putProperty(kQorCeilingGridElevation, CComVariant(grid.location().z));
  const QorGeGridUV* uv = grid.gridUV();
  // Without axes the lengths and bay sizes keep what they held before.
  if (!uv)
    return;
  putProperty(kQorCeilingGridXLength, CComVariant(uv->uLength()));
  putProperty(kQorCeilingGridYLength, CComVariant(uv->vLength()));
  putProperty(kQorCeilingGridXBaySize, CComVariant(uv->uBaySize()));
  putProperty(kQorCeilingGridYBaySize, CComVariant(uv->vBaySize()));
}

Kymo::ErrorStatus QorCeilingGridSettings::applyTo(QorDbCeilingGrid& grid) const
{
  CComVariant shapeValue;
  getProperty(kQorCeilingGridShape, &shapeValue);
  const int shape = shapeValue.lVal;
  if (shape != grid.shapeType())
    if (auto es = grid.setShapeType(shape); es != Kymo::eOk)
      return es;
  // Fetched after the shape is set, so the axes are those of the new shape; having none still
  // counts as success.
  QorGeGridUV* uv = grid.gridUV();
  if (!uv)
    return Kymo::eOk;
  // Rows are indexed by the axis constant, U before V; column 0 is the length and column 1 the bay
  // size.
  const DISPID sizes[2][2] = {{kQorCeilingGridXLength, kQorCeilingGridXBaySize},
                              {kQorCeilingGridYLength, kQorCeilingGridYBaySize}};
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
    uv->setLayoutType(axis, 1);
    uv->setBaySize(axis, realProperty(sizes[axis][1]));
    uv->setLength(axis, realProperty(sizes[axis][0]));
  }
  // The second pass lays the bays out on the lengths the first one settled.
  uv->update();
  return uv->update();
}

Kymo::ErrorStatus QorCeilingGridSettings::hold(std::unique_ptr<QorDbCeilingGrid> grid)
{
  if (!grid)
    return Kymo::eInvalidInput;
  // Read before the move, which leaves the parameter null. The assignment then destroys a grid
  // held earlier, so pointers from heldGrid() do not outlive this call.
  takeFrom(*grid);
  mHeld = std::move(grid);
  return Kymo::eOk;
}
