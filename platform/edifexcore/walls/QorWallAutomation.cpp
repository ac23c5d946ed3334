// QorWallAutomation.cpp - IQorWall's property table, its refusals and the
// exchange of values with a wall.
#include "QorWallAutomation.h"

#include <cmath>
#include <optional>
#include <string>

#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPropertyPalette.h"
#include "KyRxClass.h"
#include "QorBoundSettings.h"
#include "QorCreationProperty.h"
#include "QorDbWall.h"
#include "QorEdifexCommonResources.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"

// Exposes a wall's values as automation properties and carries them both ways between a settings
// object and a wall. takeFrom copies the wall into the properties, and applyTo writes them back
// one at a time through applyProperty. Once a wall is attached, changed sends a single edited
// property down that same path and takes the wall's values again if it refuses. mTaking marks such
// a copy, so that its own puts are not applied to the wall. The last part registers the palette's
// creation properties and the class that makes settings objects.
const QorAutomationClass& qorWallAutomationClass()
{
  // Built on the first call and shared from then on by the settings' constructor and the
  // registration functions, which take the class id from it.
  static const QorAutomationClass cls(
      {0x5B7A2D10, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {0x5B7A2D11, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {{kQorWallWidth, "Width", VT_R8},
       {kQorWallStyleName, "StyleName", VT_BSTR},
       {kQorWallHeight, "Height", VT_R8},
       {kQorWallWidthDerivedLength, "WidthDerivedLength", VT_R8},
       {kQorWallJustification, "Justification", VT_I4},
       {kQorWallAutomaticCleanup, "AutomaticCleanup", VT_BOOL},
       {kQorWallCleanupRadius, "CleanupRadius", VT_R8},
       {kQorWallCleanupGroupDef, "CleanupGroupDefinition", VT_BSTR},
       {kQorWallGraphLinePosition, "GraphLinePosition", VT_I4},
       {kQorWallRotation, "Rotation", VT_R8},
       {kQorWallLocation, "Location", VT_ARRAY | VT_R8}});
  return cls;
}

QorWallSettings::QorWallSettings() : QorAutomationObject(qorWallAutomationClass())
{
  putProperty(kQorWallWidth, CComVariant(100.0));
  putProperty(kQorWallWidthDerivedLength, CComVariant(100.0 / 6.0));
  putProperty(kQorWallHeight, CComVariant(2500.0));
  putProperty(kQorWallAutomaticCleanup, CComVariant(true));
}

HRESULT QorWallSettings::validate(DISPID id, const VARIANT& value) const
{
  // The union members are read with no look at the variant's type, so the value must arrive in the
  // type the property table gives for its id.
  switch (id) {
  case kQorWallWidth:
  case kQorWallHeight:
    // Zero is refused along with negative, infinite and NaN values; the radius and derived length
    // below do accept 0.
    return std::isfinite(value.dblVal) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorWallCleanupRadius:
  case kQorWallWidthDerivedLength:
  case kQorWallRotation:
    // A rotation may be negative, so finiteness is its whole test.
    return std::isfinite(value.dblVal) && (id == kQorWallRotation || value.dblVal >= 0.0)
               ? S_OK
               : E_INVALIDARG;
  case kQorWallJustification:
    // A range test, which relies on the justification enumerators running without gaps from kLeft
    // to kBaseline.
    return value.lVal >= QorDbWall::kLeft && value.lVal <= QorDbWall::kBaseline ? S_OK
                                                                                : E_INVALIDARG;
  case kQorWallGraphLinePosition:
    return value.lVal == 0 || value.lVal == 1 ? S_OK : E_INVALIDARG;
  default:
    return S_OK;
  }
}

namespace {

int integer(const QorWallSettings& settings, DISPID id)
{
  CComVariant value;
  settings.getProperty(id, &value);
  // An automation true is stored as -1, so booleans are brought to 1 or 0 before callers compare
  // them.
  return value.vt == VT_BOOL ? (value.boolVal ? 1 : 0) : int(value.lVal);
}

/// Three reals, as automation keeps a point.
CComVariant pointVariant(const KyGePoint3d& point)
{
  CComVariant value;
  value.vt = VT_ARRAY | VT_R8;
  // The variant owns the array once parray is set and frees it when cleared, so the type has to be
  // the array type by then.
  value.parray = SafeArrayCreateVector(VT_R8, 0, 3);
  const double xyz[3] = {point.x, point.y, point.z};
  for (std::int32_t i = 0; i < 3; ++i)
    SafeArrayPutElement(value.parray, &i, &xyz[i]);
  return value;
}

/// Whether the property holds the point already: arrays always count as a
/// change when put, and the palette need not hear of every sample.
bool holdsPoint(const QorWallSettings& settings, DISPID id, const KyGePoint3d& point)
{
  CComVariant held;
  if (FAILED(settings.getProperty(id, &held)) || held.vt != (VT_ARRAY | VT_R8))
    return false;
  const double xyz[3] = {point.x, point.y, point.z};
  for (std::int32_t i = 0; i < 3; ++i) {
    double value = 0.0;
    // The comparison is exact, so the smallest move counts as a change. A property that is unset
    // or can't be read gives false, and the caller then puts the point.
    if (FAILED(SafeArrayGetElement(held.parray, &i, &value)) || value != xyz[i])
      return false;
  }
  return true;
}

/// The drawing of a wall, or the one its owner is in for a wall not added yet.
KyDbDatabase* drawingOf(const QorDbWall& wall)
{
  // A wall in a drawing answers through its own id. One not added yet answers through its owner,
  // and with neither the result is null.
  if (!wall.objectId().isNull())
    return wall.objectId().database();
  return wall.ownerId().isNull() ? nullptr : wall.ownerId().database();
}

} // namespace

void QorWallSettings::takeFrom(const QorDbWall& wall)
{
  takeFrom(wall, wall.database());
}

void QorWallSettings::takeFrom(const QorDbWall& wall, KyDbDatabase* database)
{
  QorDictWallStyle styles(database);
  QorDictCleanupGroupDef groups(database);
  putProperty(kQorWallWidth, CComVariant(wall.width()));
  putProperty(kQorWallHeight, CComVariant(wall.baseHeight()));
  putProperty(kQorWallJustification, CComVariant(std::int32_t(wall.justification())));
  // The property says cleanup is on while the wall stores that it is off, so the value is turned
  // round here and again in applyProperty.
  putProperty(kQorWallAutomaticCleanup, CComVariant(!wall.cleanupsDisabled()));
  // One property stands for both ends: the start's radius is taken, and applyProperty writes it to
  // the start and the end.
  putProperty(kQorWallCleanupRadius, CComVariant(wall.cleanupRadius(kQorWallStart)));
  putProperty(kQorWallGraphLinePosition, CComVariant(std::int32_t(wall.graphLinePosition())));
  takePlacementFrom(wall);
  // Styles and groups are shown by name, looked up in the given database's dictionaries, so that
  // database must be the one the wall's ids belong to.
  putTextProperty(kQorWallStyleName, qorRecordName(styles, wall.styleId()));
  putTextProperty(kQorWallCleanupGroupDef, qorRecordName(groups, wall.cleanupGroupDefId()));
}

void QorWallSettings::takePlacementFrom(const QorDbWall& wall)
{
  putProperty(kQorWallRotation, CComVariant(wall.rotation()));
  if (!holdsPoint(*this, kQorWallLocation, wall.location()))
    putProperty(kQorWallLocation, pointVariant(wall.location()));
}

Kymo::ErrorStatus QorWallSettings::applyTo(QorDbWall& wall) const
{
  return applyTo(wall, wall.database());
}

Kymo::ErrorStatus QorWallSettings::applyTo(QorDbWall& wall, KyDbDatabase* database) const
{
  // The first refusal ends the loop, and values already written stay on the wall. Rotation,
  // location and derived length are left out because applyProperty has nothing to write for them.
  for (DISPID id : {kQorWallWidth, kQorWallHeight, kQorWallJustification, kQorWallGraphLinePosition,
                    kQorWallAutomaticCleanup, kQorWallCleanupRadius, kQorWallStyleName,
                    kQorWallCleanupGroupDef})
    if (const Kymo::ErrorStatus es = applyProperty(id, wall, database); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallSettings::applyProperty(DISPID id, QorDbWall& wall,
                                                 KyDbDatabase* database) const
{
  switch (id) {
  case kQorWallWidth:
    return wall.setWidth(realProperty(id));
  case kQorWallHeight:
    return wall.setBaseHeight(realProperty(id));
  case kQorWallJustification:
    return wall.setJustification(integer(*this, id));
  case kQorWallGraphLinePosition:
    return wall.setGraphLinePosition(integer(*this, id));
  case kQorWallAutomaticCleanup:
    return wall.setCleanupsDisabled(integer(*this, id) == 0);
  case kQorWallCleanupRadius: {
    Kymo::ErrorStatus es = wall.setCleanupRadius(kQorWallStart, realProperty(id));
    // The end is tried once the start has taken the radius, so a value refused at the start leaves
    // the end untouched.
    return es == Kymo::eOk ? wall.setCleanupRadius(kQorWallEnd, realProperty(id)) : es;
  }
  case kQorWallStyleName: {
    // No name leaves the wall's style.
    KyDbObjectId style;
    const std::string name = textProperty(id);
    const Kymo::ErrorStatus es =
        name.empty() ? Kymo::eOk : qorRecordNamed<QorDictWallStyle>(database, name, style);
    // An empty name leaves style null and es at eOk, so the wall isn't touched and the call
    // succeeds. A failed lookup returns its own error.
    return es == Kymo::eOk && !style.isNull() ? wall.setStyleId(style) : es;
  }
  case kQorWallCleanupGroupDef: {
    // No name: no group.
    KyDbObjectId group;
    const std::string name = textProperty(id);
    const Kymo::ErrorStatus es =
        name.empty() ? Kymo::eOk : qorRecordNamed<QorDictCleanupGroupDef>(database, name, group);
    // Unlike the style, a null group is passed on, so an empty name takes the wall out of its
    // group.
    return es == Kymo::eOk ? wall.setCleanupGroupDefId(group) : es;
  }
  default: // the placement and the derived length are no values of the wall's
    return Kymo::eOk;
  }
}

HRESULT QorWallSettings::attachObject(KyDbObject* object)
{
  // A null result from the cast returns before anything is stored, so an earlier attachment stays
  // in place.
  QorDbWall* wall = QorDbWall::cast(object);
  if (!wall)
    return E_INVALIDARG;
  holdObject(wall);
  // The values are taken before mAttached moves to the new wall. Should another wall still be
  // attached, mTaking keeps the new values from being written into it.
  takeQuietly(*wall);
  mAttached = wall;
  return S_OK;
}

HRESULT QorWallSettings::detachObject()
{
  holdObject(nullptr);
  mAttached = nullptr;
  return S_OK;
}

void QorWallSettings::changed(DISPID id)
{
  // Without the mTaking test, values being copied from the wall would be applied to it again, and
  // a refusal would start another copy inside the first.
  if (!mAttached || mTaking)
    return;
  // What the wall refuses is put back to what it holds.
  if (applyProperty(id, *mAttached, drawingOf(*mAttached)) != Kymo::eOk)
    takeQuietly(*mAttached);
}

void QorWallSettings::takeQuietly(const QorDbWall& wall)
{
  mTaking = true;
  // drawingOf is used so that a wall not added yet can still have its style and group names looked
  // up through its owner's drawing.
  takeFrom(wall, drawingOf(wall));
  mTaking = false;
}

HRESULT QorWallSettings::setCreationValue(DISPID id, double value)
{
  const bool length =
      id == kQorWallBaselineOffset || id == kQorWallRooflineOffset || id == kQorWallFloorlineOffset;
  // The three offsets take any finite number, negative ones too. The segment type must be exactly
  // 0 or 1, so 0.5 is refused, as is any other id.
  if (!(length && std::isfinite(value)) &&
      !(id == kQorWallSegmentType && (value == 0 || value == 1)))
    return E_INVALIDARG;
  // Sinks are told when set returns true; the caller gets S_OK either way.
  if (mCreationValues.set(id, value))
    fire([id](IPropertyNotifySink* sink) { sink->OnChanged(id); });
  return S_OK;
}

QorWallSettings* qorWallSettingsOf(IUnknown* object)
{
  return qorAutomationObjectOf<QorWallSettings>(object);
}

namespace {

/// One creation property of the wall class on the palette: its value is the
/// settings object's own, so each command has its own.
class QorWallCreationProperty : public QorCreationProperty<QorWallSettings, &qorWallSettingsOf> {
public:
  // The segment type is a whole number, so it alone is declared VT_I4; the offsets are reals.
  QorWallCreationProperty(DISPID id, const char* name)
      : QorCreationProperty(id, name, "Dimensions", id == kQorWallSegmentType ? VT_I4 : VT_R8,
                            {0, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x02}})
  {
  }
};

struct WallCreationPropertyRow {
  DISPID id;
  const char* name;
};
// Registration walks this table. A new row also needs its id accepted by setCreationValue, which
// refuses ids it doesn't know.
constexpr WallCreationPropertyRow kWallCreationProperties[] = {
    {kQorWallBaselineOffset, "BaselineOffset"},
    {kQorWallRooflineOffset, "RooflineOffset"},
    {kQorWallFloorlineOffset, "FloorlineOffset"},
    {kQorWallSegmentType, "SegmentType"},
};

} // namespace

namespace {

QorCreationPropertySet& wallCreationProperties()
{
  // Made on first use, so registering and unregistering work on the same set with no dependence on
  // the order of static initialisation.
  static QorCreationPropertySet properties;
  return properties;
}

} // namespace

namespace {

/// The settings made for the wall class id, which bind to a wall of a drawing.
using QorWallBoundSettings = QorBoundSettings<QorWallSettings, QorDbWall>;

} // namespace

void qorRegisterWallCreationServices()
{
  for (const WallCreationPropertyRow& row : kWallCreationProperties)
    wallCreationProperties().add(QorDbWall::desc(), row.id,
                                 CComObject<QorWallCreationProperty>::create(row.id, row.name).p);
  // The factory makes a new settings object for each request, so two callers never share values.
  // The result of QueryInterface is returned as it is, so an interface the object lacks reaches
  // the caller as a failure.
  kyComRegisterClass(qorWallAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorWallBoundSettings>::create()->QueryInterface(iid, out);
  });
}

void qorUnregisterWallCreationServices()
{
  kyComUnregisterClass(qorWallAutomationClass().classId());
  // Removal goes by the same class descriptor the properties were added under, so it needs no list
  // of the ids.
  wallCreationProperties().removeAll(QorDbWall::desc());
}
