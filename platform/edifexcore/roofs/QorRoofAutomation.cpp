// QorRoofAutomation.cpp - IQorRoof's property table, its refusals and the
// exchange of values with a roof.
#include "QorRoofAutomation.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "KyComRegistry.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPropertyPalette.h"
#include "KyRxClass.h"
#include "QorCreationProperty.h"
#include "QorDbRoof.h"
#include "QorEdifexCommonResources.h"

// Keeps the roof values that automation and the palette read and write, and carries them to and
// from a roof. Thickness, edge cut and shape are checked by validate, while the values for new
// edges sit in a separate map that setCreationValue fills. The palette handlers find the settings
// object through qorRoofSettingsOf and hold no values of their own. One table of rows supplies the
// defaults, the known ids and the handlers that registration adds, and unregistration takes the
// same handlers away.
const QorAutomationClass& qorRoofAutomationClass()
{
  // The types here decide which VARIANT member validate reads, so a type changed in this table
  // needs its case there changed too.
  static const QorAutomationClass cls(
      {0xE7B8C40A, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C409, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorRoofThickness, "Thickness", VT_R8},
       {kQorRoofEdgeCut, "EdgeCut", VT_I4},
       {kQorRoofShape, "Shape", VT_I4}});
  return cls;
}

QorRoofSettings::QorRoofSettings() : QorAutomationObject(qorRoofAutomationClass())
{
  // Both defaults come from a fresh QorRoofData, 250 and plumb, so they can't drift from a new
  // roof's. Shape is given no value here.
  putProperty(kQorRoofThickness, CComVariant(QorRoofData().thickness));
  putProperty(kQorRoofEdgeCut, CComVariant(std::int32_t(QorRoofData().edgeCut)));
}

// Expects a value already of the table's type, as it reads dblVal or lVal without looking at the
// variant's tag.
HRESULT QorRoofSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorRoofThickness:
    return std::isfinite(value.dblVal) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorRoofEdgeCut:
    return value.lVal == 0 || value.lVal == 1 ? S_OK : E_INVALIDARG;
  case kQorRoofShape:
    return value.lVal >= kQorRoofShapeSingle && value.lVal <= kQorRoofShapeGable ? S_OK
                                                                                 : E_INVALIDARG;
  default:
    return S_OK;
  }
}

void QorRoofSettings::takeFrom(const QorDbRoof& roof, KyDbDatabase* database)
{
  // Only the first call sets the runs, so later calls keep a run entered since. With a run of 12
  // the default 30 degree slope gets a rise of about 6.93.
  if (!mRunsSet) {
    mRunsSet = true;
    const double run = QorDbRoof::standardRun(database);
    setCreationValue(kQorRoofCreatePlateRun, run);
    setCreationValue(kQorRoofCreateUpperRun, run);
  }
  takeFrom(roof);
}

Kymo::ErrorStatus QorRoofSettings::applyTo(QorDbRoof& roof, KyDbDatabase*) const
{
  return applyTo(roof);
}

void QorRoofSettings::takeFrom(const QorDbRoof& roof)
{
  putProperty(kQorRoofThickness, CComVariant(roof.thickness()));
  putProperty(kQorRoofEdgeCut, CComVariant(std::int32_t(roof.edgeCut())));
  const QorRoofEdge* first = roof.data().edges.at(0);
  // A roof without edges leaves the shape as it was, though thickness and edge cut are already
  // taken.
  if (!first)
    return;
  // Gable is tested first and so wins over a double slope.
  const int shape = first->isGable()         ? kQorRoofShapeGable
                    : first->isDoubleSlope() ? kQorRoofShapeDouble
                                             : kQorRoofShapeSingle;
  putProperty(kQorRoofShape, CComVariant(std::int32_t(shape)));
}

Kymo::ErrorStatus QorRoofSettings::applyTo(QorDbRoof& roof) const
{
  if (auto es = roof.setThickness(realProperty(kQorRoofThickness)); es != Kymo::eOk)
    return es;
  const double cut = realProperty(kQorRoofEdgeCut);
  // Converting a non-finite double to int is undefined, so such a cut is passed as -1, which
  // setEdgeCut refuses. The thickness has been set by then.
  return roof.setEdgeCut(std::isfinite(cut) ? static_cast<int>(cut) : -1);
}

namespace {

struct RoofCreationRow {
  DISPID id;
  const char* name;
  double initial;
};
constexpr double kRoofDegree = std::numbers::pi / 180.0;
// The initial value stands until one is stored, except for the two rises, which creationValue
// computes. Slopes are in radians.
constexpr RoofCreationRow kRoofCreationRows[] = {
    {kQorRoofCreateShape, "Shape", kQorRoofShapeSingle},
    {kQorRoofCreateOverhang, "Overhang", 0.0},
    {kQorRoofCreatePlateHeight, "PlateHeight", 0.0},
    {kQorRoofCreatePlateRise, "PlateRise", 0.0}, // follows the slope
    {kQorRoofCreatePlateRun, "PlateRun", 100.0},
    {kQorRoofCreatePlateSlope, "PlateSlope", 30.0 * kRoofDegree},
    {kQorRoofCreateUpperHeight, "UpperHeight", 1000.0},
    {kQorRoofCreateUpperRise, "UpperRise", 0.0},
    {kQorRoofCreateUpperRun, "UpperRun", 100.0},
    {kQorRoofCreateUpperSlope, "UpperSlope", 15.0 * kRoofDegree},
};

// Null also serves as the test for an id that is no creation property.
const RoofCreationRow* roofCreationRow(DISPID id)
{
  for (const RoofCreationRow& row : kRoofCreationRows)
    if (row.id == id)
      return &row;
  return nullptr;
}

/// The rise, run and slope of the face a creation value belongs to; none
/// for the values of no face.
struct RoofFaceIds {
  DISPID rise, run, slope;
};
// The upper run, for example, yields the upper face's three ids, while a height, the overhang or
// the shape yields none.
std::optional<RoofFaceIds> roofFaceOf(DISPID id)
{
  for (const RoofFaceIds face :
       {RoofFaceIds{kQorRoofCreatePlateRise, kQorRoofCreatePlateRun, kQorRoofCreatePlateSlope},
        RoofFaceIds{kQorRoofCreateUpperRise, kQorRoofCreateUpperRun, kQorRoofCreateUpperSlope}})
    if (id == face.rise || id == face.run || id == face.slope)
      return face;
  return std::nullopt;
}

bool roofCreationAcceptable(DISPID id, double value)
{
  // Needed ahead of the switch: infinity would pass the lower bounds, and the heights have no
  // other check.
  if (!std::isfinite(value))
    return false;
  switch (id) {
  case kQorRoofCreateShape:
    // Exact comparison refuses fractions such as 1.5.
    return value == double(kQorRoofShapeSingle) || value == double(kQorRoofShapeDouble) ||
           value == double(kQorRoofShapeGable);
  case kQorRoofCreateOverhang:
  case kQorRoofCreatePlateRise:
  case kQorRoofCreateUpperRise:
    return value >= 0.0;
  case kQorRoofCreatePlateRun:
  case kQorRoofCreateUpperRun:
    return value > 0.0;
  case kQorRoofCreatePlateSlope:
  case kQorRoofCreateUpperSlope:
    return value >= 0.0 && value <= std::numbers::pi;
  default:
    return true;
  }
}

} // namespace

double QorRoofSettings::creationValue(DISPID id) const
{
  if (const auto found = mCreation.find(id); found != mCreation.end())
    return found->second;
  // A rise not yet stored follows its slope and run: 30 degrees over 100 reads about 57.7. The
  // recursion ends after one step because neither of those is a rise.
  if (const std::optional<RoofFaceIds> face = roofFaceOf(id); face && id == face->rise)
    return QorDbRoof::riseOverRun(creationValue(face->slope), creationValue(face->run));
  const RoofCreationRow* row = roofCreationRow(id);
  return row ? row->initial : 0.0;
}

bool QorRoofSettings::store(DISPID id, double value)
{
  // The count test comes first so that the lookup can't insert an entry. A first store counts as a
  // change even when it equals the default.
  if (mCreation.count(id) && mCreation[id] == value)
    return false;
  mCreation[id] = value;
  return true;
}

HRESULT QorRoofSettings::setCreationValue(DISPID id, double value)
{
  if (!roofCreationRow(id) || !roofCreationAcceptable(id, value))
    return E_INVALIDARG;
  std::vector<DISPID> changed;
  const auto put = [&](DISPID which, double v) {
    if (store(which, v))
      changed.push_back(which);
  };
  // Stored before the partner is worked out, because creationValue below must read the new number.
  put(id, value);
  if (const std::optional<RoofFaceIds> face = roofFaceOf(id)) {
    const double run = creationValue(face->run);
    // A rise moves the slope; a slope or run moves the rise and leaves the slope alone. Going back
    // from the rise would lose slopes past a right angle, as 150 degrees gives the same 57.7 over
    // 100 as 30 does.
    if (id == face->rise)
      put(face->slope, QorDbRoof::slopeFromRise(value, run));
    else
      put(face->rise, QorDbRoof::riseOverRun(creationValue(face->slope), run));
  }
  // Sinks are told only after both values are stored, so one that reads back finds rise and slope
  // in step.
  for (DISPID which : changed)
    fire([which](IPropertyNotifySink* sink) { sink->OnChanged(which); });
  return S_OK;
}

QorRoofSettings* qorRoofSettingsOf(IUnknown* object)
{
  // The local pointer drops its reference on return, so the result is valid only while the caller
  // keeps the object alive.
  CComPtr<IDispatch> dispatch = object ? kyComQuery<IDispatch>(object) : CComPtr<IDispatch>();
  return dispatch ? dynamic_cast<QorRoofSettings*>(static_cast<IDispatch*>(dispatch)) : nullptr;
}

namespace {

// In the order of the shape codes 0 to 2, since a name's index is also its value.
const char* const kRoofShapeNames[] = {"Single slope", "Double slope", "Gable"};

/// One creation value of the roof class on the palette: the settings
/// object's own, so each command has its own. The shape lists its names;
/// the overhang also takes the overhang-off state.
class QorRoofCreationProperty : public QorCreationProperty<QorRoofSettings, &qorRoofSettingsOf>,
                                public IDynamicEnumProperty,
                                public IQorRoofOverhangState {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2, IDynamicEnumProperty, IQorRoofOverhangState>;
  // The shape is offered as an integer and the rest as reals, though the settings store them all
  // as doubles.
  explicit QorRoofCreationProperty(const RoofCreationRow& row)
      : QorCreationProperty(row.id, row.name, "Roof edges",
                            row.id == kQorRoofCreateShape ? VT_I4 : VT_R8,
                            {0, 0x7A2D, 0x4F61, {0xB3, 0x0E, 0x52, 0x8C, 0x19, 0x64, 0xD2, 0x07}})
  {
  }

  HRESULT GetNumPropertyValues(std::int32_t* count) override
  {
    if (!count)
      return E_POINTER;
    *count = isShape() ? std::int32_t(std::size(kRoofShapeNames)) : 0;
    return S_OK;
  }
  HRESULT GetPropValueName(std::int32_t index, BSTR* name) override
  {
    if (!isShape() || index < 0 || index >= std::int32_t(std::size(kRoofShapeNames)))
      return E_INVALIDARG;
    return text(kRoofShapeNames[index], name);
  }
  HRESULT GetPropValueData(std::int32_t index, VARIANT* value) override
  {
    if (!value)
      return E_POINTER;
    if (!isShape() || index < 0 || index >= std::int32_t(std::size(kRoofShapeNames)))
      return E_INVALIDARG;
    return CComVariant(index).Detach(value);
  }

  HRESULT GetOverhangOff(IUnknown* object, std::int32_t* off) override
  {
    const QorRoofSettings* settings = qorRoofSettingsOf(object);
    if (!off)
      return E_POINTER;
    // Every row's handler has this interface, so those other than the overhang's must refuse it.
    if (!settings || id() != kQorRoofCreateOverhang)
      return E_INVALIDARG;
    *off = settings->overhangOff() ? 1 : 0;
    return S_OK;
  }
  HRESULT SetOverhangOff(IUnknown* object, std::int32_t off) override
  {
    QorRoofSettings* settings = qorRoofSettingsOf(object);
    if (!settings || id() != kQorRoofCreateOverhang)
      return E_INVALIDARG;
    // Leaves the overhang value untouched and tells no sink.
    settings->setOverhangOff(off != 0);
    return S_OK;
  }

private:
  bool isShape() const { return id() == kQorRoofCreateShape; }
};

QorCreationPropertySet& roofCreationProperties()
{
  // Shared by registration and removal, which must work on the same set.
  static QorCreationPropertySet properties;
  return properties;
}

} // namespace

void qorRegisterRoofCreationServices()
{
  for (const RoofCreationRow& row : kRoofCreationRows)
    roofCreationProperties().add(
        QorDbRoof::desc(), row.id,
        static_cast<IDynamicProperty2*>(CComObject<QorRoofCreationProperty>::create(row).p));
  // Each request makes a new settings object, so values set on one don't show in another.
  kyComRegisterClass(qorRoofAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorRoofSettings>::create()->QueryInterface(iid, out);
  });
}

void qorUnregisterRoofCreationServices()
{
  // Undone in reverse order: the class id goes first, then the handlers.
  kyComUnregisterClass(qorRoofAutomationClass().classId());
  roofCreationProperties().removeAll(QorDbRoof::desc());
}
