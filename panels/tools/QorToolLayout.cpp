// QorToolLayout.cpp - the layout tools' class levels and the 2d layout
// grid's shape in a tool's XML, taken from a dropped grid.
#include "QorToolLayout.h"

#include <algorithm>
#include <iterator>

#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbLayoutGrid.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorToolApply.h"
#include "QorToolDropMgr.h"
#include "QorToolXmlAccess.h"

KYRX_DEFINE_MEMBERS(QorToolLayout, QorToolGeo, 0, nullptr)
QOR_CLASS_INFO(QorToolLayout, QorToolGeo, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolCellLayout, QorToolLayout, 0, nullptr)
QOR_CLASS_INFO(QorToolCellLayout, QorToolLayout, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolVolumeLayoutBase, QorToolCellLayout, 0, nullptr)
QOR_CLASS_INFO(QorToolVolumeLayoutBase, QorToolCellLayout, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolGridAssembly, QorToolCellLayout, 0, nullptr)
QOR_CLASS_INFO(QorToolGridAssembly, QorToolCellLayout, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolLayoutGridBase, QorToolCellLayout, 0, nullptr)
QOR_CLASS_INFO(QorToolLayoutGridBase, QorToolCellLayout, gQorPanelsModule, -1, -1);

namespace {

using namespace QorLayoutGridProperty;
using Slot = QorToolLayoutGridBase::Slot;

constexpr DISPID kSlotIds[] = {kDimensionsOnScreen, kXAxisType, kYAxisType, kStartOffsetAngle,
                               kEndOffsetAngle};
// A grid of this shape is not taken from a drop.
constexpr std::int32_t kRefusedShape = 3;

/// How a row's value is kept: an automation property (an integer, a length
/// converted between the XML's unit and the drawing's, a real kept as it
/// is) or a dynamic property (a switch, an integer, a real).
enum class Kind { kInteger, kLength, kReal, kSwitch, kObjectInteger, kObjectReal };
/// The shapes a row belongs to.
enum class Shapes { kAll, kRectangular, kRadial };

struct Row {
  const char* parent;
  const char* child;
  Kind kind;
  DISPID id; // the property id, or the slot of a dynamic property
  Shapes shapes;
};

// In the order they are written and read; the shape comes first because it
// decides the rows that follow.
constexpr Row kRows[] = {
    {"Dimensions", "OnScreen", Kind::kSwitch, QorToolLayoutGridBase::kOnScreen, Shapes::kAll},
    {"Dimensions", "Width", Kind::kLength, kWidth, Shapes::kAll},
    {"Dimensions", "Depth", Kind::kLength, kDepth, Shapes::kRectangular},
    {"Dimensions", "Angle", Kind::kReal, kAngle, Shapes::kRadial},
    {"XAxis", "Type", Kind::kObjectInteger, QorToolLayoutGridBase::kXType, Shapes::kAll},
    {"XAxis", "Count", Kind::kInteger, kXCount, Shapes::kAll},
    {"XAxis", "Spacing", Kind::kLength, kXSpacing, Shapes::kAll},
    {"XAxis", "StartOffset", Kind::kLength, kXStartOffset, Shapes::kRectangular},
    {"XAxis", "InsideRadius", Kind::kReal, kInsideRadius, Shapes::kRadial},
    {"XAxis", "EndOffset", Kind::kLength, kXEndOffset, Shapes::kAll},
    {"YAxis", "Type", Kind::kObjectInteger, QorToolLayoutGridBase::kYType, Shapes::kAll},
    {"YAxis", "Count", Kind::kInteger, kYCount, Shapes::kAll},
    {"YAxis", "Spacing", Kind::kLength, kYSpacing, Shapes::kRectangular},
    {"YAxis", "StartOffset", Kind::kLength, kYStartOffset, Shapes::kRectangular},
    {"YAxis", "EndOffset", Kind::kLength, kYEndOffset, Shapes::kRectangular},
    {"YAxis", "BayAngle", Kind::kReal, kBayAngle, Shapes::kRadial},
    {"YAxis", "StartOffsetAngle", Kind::kObjectReal, QorToolLayoutGridBase::kStartAngle,
     Shapes::kRadial},
    {"YAxis", "EndOffsetAngle", Kind::kObjectReal, QorToolLayoutGridBase::kEndAngle,
     Shapes::kRadial},
};

bool isObjectRow(const Row& row)
{
  return row.kind == Kind::kSwitch || row.kind == Kind::kObjectInteger ||
         row.kind == Kind::kObjectReal;
}

/// Shapes other than 0 and 1 have only the rows of every shape.
bool ofShape(Shapes shapes, std::int32_t shape)
{
  return shapes == Shapes::kAll || (shapes == Shapes::kRectangular && shape == 0) ||
         (shapes == Shapes::kRadial && shape == 1);
}

CComPtr<IDispatch> gridOf(IUnknown* object)
{
  CComPtr<IQorLayoutGrid2dAutomation> grid = kyComQuery<IQorLayoutGrid2dAutomation>(object);
  return CComPtr<IDispatch>(grid.p);
}

/// The grid's shape; 0 when it can't be read.
std::int32_t shapeOf(IDispatch& grid)
{
  CComVariant shape;
  if (FAILED(qorToolGetProperty(grid, kShape, &shape)) || FAILED(shape.ChangeType(VT_I4)))
    return 0;
  return shape.lVal;
}

HRESULT readValue(IDispatch& grid, IUnknown* property, IUnknown* held, DISPID id, VARIANT* value)
{
  if (!property)
    return qorToolGetProperty(grid, id, value);
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  return dynamic ? dynamic->GetCurrentValueData(held, value) : E_NOINTERFACE;
}

HRESULT writeValue(IDispatch& grid, IUnknown* property, IUnknown* held, DISPID id,
                   const VARIANT& value)
{
  if (!property)
    return qorToolPutProperty(grid, id, value);
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  return dynamic ? dynamic->SetCurrentValueData(held, value) : E_NOINTERFACE;
}

/// The row's value in the XML as the held object takes it.
HRESULT readRow(QorToolXmlAccess& xml, const Row& row, CComVariant& value)
{
  double real = 0;
  std::int32_t integer = 0;
  HRESULT hr = E_FAIL;
  switch (row.kind) {
  case Kind::kLength:
  case Kind::kReal:
  case Kind::kObjectReal:
    hr = xml.getChildValue(row.parent, row.child, real, row.kind == Kind::kLength);
    value = real;
    break;
  case Kind::kSwitch:
    hr = xml.getChildValue(row.parent, row.child, integer);
    value = CComVariant(integer != 0);
    break;
  case Kind::kInteger:
  case Kind::kObjectInteger:
    hr = xml.getChildValue(row.parent, row.child, integer);
    value = integer;
    break;
  }
  return hr;
}

/// The row's value of the held object into the XML.
HRESULT writeRow(QorToolXmlAccess& xml, const Row& row, const CComVariant& value)
{
  CComVariant converted;
  switch (row.kind) {
  case Kind::kLength:
  case Kind::kReal:
  case Kind::kObjectReal:
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8)))
      return DISP_E_TYPEMISMATCH;
    return xml.setChildValue(row.parent, row.child, converted.dblVal, row.kind == Kind::kLength);
  case Kind::kInteger:
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4)))
      return DISP_E_TYPEMISMATCH;
    return xml.setChildValue(row.parent, row.child, converted.lVal);
  default:
    return xml.setChildValue(row.parent, row.child, value);
  }
}

} // namespace

QorToolLayoutGridBase::~QorToolLayoutGridBase() = default;

bool QorToolLayoutGridBase::releaseHeldObject()
{
  // Every save detaches the held object: letting it go then would lose the
  // tool's settings, and the next save would write none. It goes with the tool.
  return heldGrid != nullptr;
}

void QorToolLayoutGridBase::acquirePropertyObjects()
{
  QorToolCellLayout::acquirePropertyObjects();
  CComPtr<IQorCommonResourcesService> shared;
  const auto held = [](const CComPtr<IUnknown>& property) { return property != nullptr; };
  if (std::all_of(std::begin(mProperties), std::end(mProperties), held) ||
      !qorGetCommonResources(shared, true))
    return;
  const CComBSTR gridClass = CComBSTR::fromUtf8(QorDbLayoutGrid2d::desc()->name());
  for (int slot = 0; slot < kSlots; ++slot)
    if (!mProperties[slot])
      shared->getPropertyHandler(gridClass, kSlotIds[slot], &mProperties[slot]);
}

bool QorToolLayoutGridBase::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = heldGrid;
  return heldGrid != nullptr;
}

HRESULT QorToolLayoutGridBase::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolCellLayout::saveToXml(node);
  CComPtr<IDispatch> grid = gridOf(heldGrid);
  if (FAILED(hr) || !grid)
    return hr;
  QorToolXmlAccess xml(node, QorDbLayoutGrid2d::desc());
  const std::int32_t shape = shapeOf(*grid);
  if (!isPropertyFlagged(kShape))
    xml.setValue("Shape", shape);
  for (const Row& row : kRows) {
    IUnknown* property = isObjectRow(row) ? mProperties[row.id].p : nullptr;
    CComVariant value;
    if (!ofShape(row.shapes, shape) || (isObjectRow(row) && !property) ||
        (property ? isPropertyObjectFlagged(property) : isPropertyFlagged(row.id)) ||
        FAILED(readValue(*grid, property, heldGrid, row.id, &value)))
      continue;
    writeRow(xml, row, value);
  }
  return hr;
}

HRESULT QorToolLayoutGridBase::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolCellLayout::loadFromXml(node);
  CComPtr<IDispatch> grid = gridOf(heldGrid);
  if (!grid)
    return hr;
  QorToolXmlAccess xml(node, QorDbLayoutGrid2d::desc());
  // The shape is always the tool's: without "Shape" it is rectangular.
  std::int32_t shape = 0;
  xml.getValue("Shape", shape);
  if (FAILED(qorToolPutProperty(*grid, kShape, CComVariant(shape))))
    setLoadFailed();
  addPropertyId(kShape);
  for (const Row& row : kRows) {
    IUnknown* property = isObjectRow(row) ? mProperties[row.id].p : nullptr;
    CComVariant value;
    if (isObjectRow(row) && !property)
      continue;
    if (!ofShape(row.shapes, shape) || FAILED(readRow(xml, row, value))) {
      // No class's palette properties list the grid's own, so the load's
      // flagging misses them: a row not read leaves its property not carried.
      if (property)
        setPropertyObjectFlag(property, true);
      continue;
    }
    if (FAILED(writeValue(*grid, property, heldGrid, row.id, value)))
      setLoadFailed();
    if (property)
      addPropertyObject(property);
    else
      addPropertyId(row.id);
  }
  return hr;
}

HRESULT QorToolLayoutGridBase::onDrop(IDataObject* data, DWORD keys, POINTL point,
                                      DROPEFFECT* effect)
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  HRESULT hr = E_FAIL;
  bool has = false;
  KyDbObjectIdArray ids;
  if (drops && SUCCEEDED(hr = drops->hasDropData(has)) && has &&
      SUCCEEDED(hr = drops->droppedEntityIds(ids))) {
    const auto refused = [](KyDbObjectId id) {
      KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
      return grid && grid->shapeType() == kRefusedShape;
    };
    if (std::none_of(ids.begin(), ids.end(), refused))
      return QorToolCellLayout::onDrop(data, keys, point, effect);
  }
  if (drops)
    hr = drops->reset();
  if (effect)
    *effect = DROPEFFECT_NONE;
  return hr;
}

namespace {

/// One property copied from the dropped grid: read by the id `from` (0:
/// through the dynamic property of `slot`) and written to the same id, or
/// through the dynamic property of `slot` as a value of the type given.
struct Copy {
  DISPID from;
  int slot; // -1: no dynamic property
  VARTYPE type;
  Shapes shapes;
};

constexpr Copy kCopies[] = {
    {kShape, -1, VT_EMPTY, Shapes::kAll},
    {kWidth, -1, VT_EMPTY, Shapes::kAll},
    {kDepth, -1, VT_EMPTY, Shapes::kRectangular},
    {kAngle, -1, VT_EMPTY, Shapes::kRadial},
    {0, QorToolLayoutGridBase::kXType, VT_I4, Shapes::kAll},
    {kXCount, -1, VT_EMPTY, Shapes::kAll},
    {kXSpacing, -1, VT_EMPTY, Shapes::kAll},
    {kXStartOffset, -1, VT_EMPTY, Shapes::kRectangular},
    {kInsideRadius, -1, VT_EMPTY, Shapes::kRadial},
    {kXEndOffset, -1, VT_EMPTY, Shapes::kAll},
    {0, QorToolLayoutGridBase::kYType, VT_I4, Shapes::kAll},
    {kYCount, -1, VT_EMPTY, Shapes::kAll},
    {kYSpacing, -1, VT_EMPTY, Shapes::kRectangular},
    {kYStartOffset, -1, VT_EMPTY, Shapes::kRectangular},
    {kYEndOffset, -1, VT_EMPTY, Shapes::kRectangular},
    {kBayAngle, -1, VT_EMPTY, Shapes::kRadial},
    // The radial grid keeps its offset angles where the rectangular one
    // keeps the Y-axis offsets.
    {kYStartOffset, QorToolLayoutGridBase::kStartAngle, VT_R8, Shapes::kRadial},
    {kYEndOffset, QorToolLayoutGridBase::kEndAngle, VT_R8, Shapes::kRadial},
};

} // namespace

HRESULT QorToolLayoutGridBase::takeDroppedProperties()
{
  const KyRxClass* cls = nullptr;
  if (!entityClass(cls) || !cls)
    return E_FAIL;
  CComPtr<IDispatch> grid = gridOf(heldGrid);
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(cls, id))
    return E_FAIL;
  CComPtr<IUnknown> dropped = qorAutomationObjectOfId(id);
  CComPtr<IDispatch> source = gridOf(dropped);
  if (!dropped || !source)
    return E_NOINTERFACE;
  if (!grid)
    return S_OK;
  const std::int32_t shape = shapeOf(*source);
  for (const Copy& copy : kCopies) {
    IUnknown* property = copy.slot < 0 ? nullptr : mProperties[copy.slot].p;
    CComVariant value;
    // A value that can't be read or taken is skipped.
    if (!ofShape(copy.shapes, shape) || (copy.slot >= 0 && !property) ||
        FAILED(copy.from ? qorToolGetProperty(*source, copy.from, &value)
                         : readValue(*source, property, dropped, 0, &value)) ||
        (copy.type != VT_EMPTY && FAILED(value.ChangeType(copy.type))) ||
        FAILED(writeValue(*grid, property, heldGrid, copy.from, value)))
      continue;
    if (property)
      addPropertyObject(property);
    else
      addPropertyId(copy.from);
  }
  return S_OK;
}

HRESULT QorToolLayoutGridBase::priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& list)
{
  for (DISPID id : {kShape, kWidth, kDepth, kAngle})
    list.emplace_back(id, nullptr);
  list.emplace_back(0, mProperties[kXType].p);
  list.emplace_back(0, mProperties[kYType].p);
  return QorToolCellLayout::priorityProperties(list);
}
