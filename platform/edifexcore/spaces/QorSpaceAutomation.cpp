// QorSpaceAutomation.cpp - IQorSpace's and IQorSpaceBoundary's property
// tables, their refusals and the exchange of values with spaces and edges.
#include "QorSpaceAutomation.h"

#include <cmath>
#include <string>
#include <utility>

#include "KyComRegistry.h"
#include "QorCreationProperty.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexStyles.h"

// Keeps the palette values of spaces and space boundaries in two settings objects, each built on a
// property table that fixes names, DISPIDs and variant types. A value put on a settings object
// goes through validate() and then changed(), which for a space brings area and width into step
// and, with an object attached, applies the settings to it. If that fails, the values are read
// back from the object. Two flags keep this from looping: mFollowing while a derived value is put,
// mTaking while values are read from the object. Registration makes both classes creatable and
// adds the creation properties, whose values live in the settings object too.
const QorAutomationClass& qorSpaceAutomationClass()
{
  static const QorAutomationClass cls(
      {0x5B7A2D20, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x02}},
      {0x5B7A2D21, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x02}},
      {{kQorSpaceStyleName, "StyleName", VT_BSTR},
       {kQorSpaceHeight, "Height", VT_R8},
       {kQorSpaceCeilingThickness, "CeilingThickness", VT_R8},
       {kQorSpaceFloorThickness, "FloorThickness", VT_R8},
       {kQorSpaceHeightAboveCeiling, "HeightAboveCeiling", VT_R8},
       {kQorSpaceLength, "Length", VT_R8},
       {kQorSpaceWidth, "Width", VT_R8},
       {kQorSpaceArea, "Area", VT_R8},
       {kQorSpaceMinimumArea, "MinimumArea", VT_R8},
       {kQorSpaceMaximumArea, "MaximumArea", VT_R8},
       {kQorSpaceMinimumLength, "MinimumLength", VT_R8},
       {kQorSpaceMaximumLength, "MaximumLength", VT_R8},
       {kQorSpaceMinimumWidth, "MinimumWidth", VT_R8},
       {kQorSpaceMaximumWidth, "MaximumWidth", VT_R8}});
  return cls;
}

const QorAutomationClass& qorSpaceBoundaryAutomationClass()
{
  // The variant types here decide which member the code reads: dblVal for VT_R8, lVal for VT_I4,
  // boolVal for VT_BOOL. A row whose type changes needs the same change in validate(), in the
  // constructor's default and in takeEdge() and applyEdge().
  static const QorAutomationClass cls(
      {0x5B7A2D30, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x03}},
      {0x5B7A2D31, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x03}},
      {{kQorSpaceBoundaryWidth, "Width", VT_R8},
       {kQorSpaceBoundaryJustification, "Justification", VT_R8},
       {kQorSpaceBoundaryManageSpaces, "ManageSpaces", VT_BOOL},
       {kQorSpaceBoundaryHeight, "Height", VT_R8},
       {kQorSpaceBoundaryUpperExtension, "UpperExtension", VT_R8},
       {kQorSpaceBoundaryLowerExtension, "LowerExtension", VT_R8},
       {kQorSpaceBoundaryCeilingCondition, "CeilingCondition", VT_I4},
       {kQorSpaceBoundaryFloorCondition, "FloorCondition", VT_I4},
       {kQorSpaceBoundaryType, "BoundaryType", VT_I4}});
  return cls;
}

namespace {

/// The drawing of a space, or the one its owner is in for a space not added yet.
KyDbDatabase* spaceDrawingOf(const QorDbSpace& space)
{
  if (!space.objectId().isNull())
    return space.objectId().database();
  // With neither an object id nor an owner the result is null, and the style dictionary is then
  // built on a null drawing.
  return space.ownerId().isNull() ? nullptr : space.ownerId().database();
}

// Reads dblVal without looking at the variant's type, so it may be called only for properties the
// tables list as VT_R8. The finite test is needed for infinity, which would pass the comparison
// with 0.
bool isSpaceSetting(const VARIANT& value, bool zeroAllowed)
{
  return std::isfinite(value.dblVal) && (zeroAllowed ? value.dblVal >= 0.0 : value.dblVal > 0.0);
}

} // namespace

QorSpaceSettings::QorSpaceSettings() : QorAutomationObject(qorSpaceAutomationClass())
{
  // The height needs a default above 0, since validate() refuses 0 for it.
  putProperty(kQorSpaceHeight, CComVariant(2500.0));
  for (DISPID id :
       {kQorSpaceCeilingThickness, kQorSpaceFloorThickness, kQorSpaceHeightAboveCeiling})
    putProperty(id, CComVariant(0.0));
  for (DISPID id : {kQorSpaceMinimumArea, kQorSpaceMaximumArea, kQorSpaceMinimumLength,
                    kQorSpaceMaximumLength, kQorSpaceMinimumWidth, kQorSpaceMaximumWidth})
    putProperty(id, CComVariant(0.0));
  // The area is not put here: it follows from the sides as they are put, 4000 x 3000 giving
  // 12,000,000 square drawing units before conversion to the display unit.
  putProperty(kQorSpaceLength, CComVariant(4000.0));
  putProperty(kQorSpaceWidth, CComVariant(3000.0));
}

// The area is shown in the drawing's display unit, the sides in drawing units.
void QorSpaceSettings::changed(DISPID id)
{
  // The value that follows is not followed in turn.
  if (mFollowing)
    return;
  // follow() puts properties itself, and each such put can come back into changed(). The flag ends
  // that inner call at once, so the attached space gets the settings once, after the derived value
  // is in place.
  mFollowing = true;
  follow(id);
  mFollowing = false;
  // Checked after follow(), so the area still follows the sides while values are being taken from
  // a space; only the writing to the space is held back.
  if (!mAttached || mTaking)
    return;
  // What the space refuses is put back to what it holds.
  if (applyNamed(*mAttached, spaceDrawingOf(*mAttached)) != Kymo::eOk) {
    // Without the flag, each value put back would be applied to the space again while the others
    // still hold what it refused.
    mTaking = true;
    takeNamed(*mAttached, spaceDrawingOf(*mAttached));
    mTaking = false;
  }
}

HRESULT QorSpaceSettings::attachObject(KyDbObject* object)
{
  // Any other object is refused before anything is touched, so an earlier attachment stays in
  // force.
  QorDbSpace* space = QorDbSpace::cast(object);
  if (!space)
    return E_INVALIDARG;
  holdObject(space);
  // mAttached may still point to a space attached earlier. The flag keeps the new space's values
  // from being written to that one while they are read.
  mTaking = true;
  takeNamed(*space, spaceDrawingOf(*space));
  mTaking = false;
  mAttached = space;
  return S_OK;
}

HRESULT QorSpaceSettings::detachObject()
{
  // The settings keep their values after this; later changes just no longer reach the space.
  holdObject(nullptr);
  mAttached = nullptr;
  return S_OK;
}

QorSpaceSettings* qorSpaceSettingsOf(IUnknown* object)
{
  return qorAutomationObjectOf<QorSpaceSettings>(object);
}

HRESULT QorSpaceSettings::setCreationValue(DISPID id, double value)
{
  // Infinity equals its own floor, so the finite test has to stand beside it. 2.0 counts as whole,
  // 0.5 does not. For kQorSpaceConstrain any whole number is accepted, as numbers other than 0, 1
  // and 2 mean the area.
  const bool whole = std::isfinite(value) && value == std::floor(value);
  if (!whole ||
      (id != kQorSpaceConstrain && !(id == kQorSpaceSizeOnScreen && value >= 0.0 && value <= 1.0)))
    return E_INVALIDARG;
  // S_OK is returned whether or not set() reports a change; sinks are told only when it does.
  if (mCreationValues.set(id, value))
    fire([id](IPropertyNotifySink* sink) { sink->OnChanged(id); });
  return S_OK;
}

namespace {

/// A creation property of the space class: its value is the settings
/// object's own, so each command has its own.
class QorSpaceCreationProperty : public QorCreationProperty<QorSpaceSettings, &qorSpaceSettingsOf> {
public:
  // The size on screen is a yes or no for the palette, the constraint a whole number, hence the
  // two variant types. Values still pass through setCreationValue() as doubles.
  QorSpaceCreationProperty(DISPID id, const char* name)
      : QorCreationProperty(id, name, "Dimensions", id == kQorSpaceSizeOnScreen ? VT_BOOL : VT_I4,
                            {0, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x02}})
  {
  }
};

/// The same for space boundaries: the add jig's segment kind, offset and
/// boundary type, and the tool's conditions.
class QorBoundaryCreationProperty
    : public QorCreationProperty<QorSpaceBoundarySettings, &qorSpaceBoundarySettingsOf> {
public:
  // Only the offset is a real number; the other boundary properties are whole-numbered choices and
  // go as VT_I4.
  QorBoundaryCreationProperty(DISPID id, const char* name)
      : QorCreationProperty(id, name, "Dimensions", id == kQorSpaceBoundaryOffset ? VT_R8 : VT_I4,
                            {0, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x04}})
  {
  }
};

QorCreationPropertySet& spaceCreationProperties()
{
  // Built on first use and shared, so that unregistering removes the properties from the same set
  // that registering filled.
  static QorCreationPropertySet properties;
  return properties;
}

QorCreationPropertySet& boundaryCreationProperties()
{
  static QorCreationPropertySet properties;
  return properties;
}

} // namespace

void qorRegisterSpaceAutomation()
{
  kyComRegisterClass(qorSpaceAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorSpaceSettings>::create()->QueryInterface(iid, out);
  });
  // These two DISPIDs are the ones QorSpaceSettings::setCreationValue() accepts; a row added here
  // needs a case there, or its values are refused.
  const std::pair<DISPID, const char*> rows[] = {{kQorSpaceSizeOnScreen, "SpecifyOnScreen"},
                                                 {kQorSpaceConstrain, "Constrain"}};
  for (const auto& [id, name] : rows)
    spaceCreationProperties().add(QorDbSpace::desc(), id,
                                  CComObject<QorSpaceCreationProperty>::create(id, name).p);
  kyComRegisterClass(qorSpaceBoundaryAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorSpaceBoundarySettings>::create()->QueryInterface(iid, out);
  });
  // The tool's conditions bear the same names as the automation properties but have DISPIDs of
  // their own, so setting them leaves the edge conditions alone. BoundaryType shares its DISPID
  // with the automation property, and both give one value.
  const std::pair<DISPID, const char*> boundaryRows[] = {
      {kQorSpaceBoundaryOffset, "BaselineOffset"},
      {kQorSpaceBoundaryType, "BoundaryType"},
      {kQorSpaceBoundarySegmentKind, "SegmentType"},
      {kQorSpaceBoundaryToolCeiling, "CeilingCondition"},
      {kQorSpaceBoundaryToolFloor, "FloorCondition"}};
  for (const auto& [id, name] : boundaryRows)
    boundaryCreationProperties().add(QorDbSpaceBoundary::desc(), id,
                                     CComObject<QorBoundaryCreationProperty>::create(id, name).p);
}

void qorUnregisterSpaceAutomation()
{
  // Undoes both halves of the registration: the class ids first, then the palette properties of
  // each class.
  kyComUnregisterClass(qorSpaceAutomationClass().classId());
  kyComUnregisterClass(qorSpaceBoundaryAutomationClass().classId());
  spaceCreationProperties().removeAll(QorDbSpace::desc());
  boundaryCreationProperties().removeAll(QorDbSpaceBoundary::desc());
}

void QorSpaceSettings::follow(DISPID id)
{
  // Both sides are read after the new value is stored, so whichever side changed, the product uses
  // it.
  const double length = realProperty(kQorSpaceLength);
  const double width = realProperty(kQorSpaceWidth);
  if (id == kQorSpaceLength || id == kQorSpaceWidth) {
    putProperty(kQorSpaceArea, CComVariant(QorDbSpaceStyle::areaInDisplayUnits(length * width)));
    return;
  }
  // The length is held and the width gives way. With a length of 4000 and an area that converts to
  // 20,000,000 square drawing units, the width becomes 5000. A length of 0 would mean a division
  // by zero, so the width is then left as it is.
  if (id == kQorSpaceArea && length > 0.0)
    putProperty(
        kQorSpaceWidth,
        CComVariant(QorDbSpaceStyle::areaFromDisplayUnits(realProperty(kQorSpaceArea)) / length));
}

HRESULT QorSpaceSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorSpaceHeight:
    // The height is the one value here that may not be 0.
    return isSpaceSetting(value, false) ? S_OK : E_INVALIDARG;
  case kQorSpaceCeilingThickness:
  case kQorSpaceFloorThickness:
  case kQorSpaceHeightAboveCeiling:
  case kQorSpaceLength:
  case kQorSpaceWidth:
  case kQorSpaceArea:
    return isSpaceSetting(value, true) ? S_OK : E_INVALIDARG;
  // The style name and the limits pass unchecked; a name the drawing lacks is found only when the
  // settings are applied.
  default:
    return S_OK;
  }
}

void QorSpaceSettings::takeFrom(const QorDbSpace& space)
{
  takeNamed(space, space.database());
}

void QorSpaceSettings::takeNamed(const QorDbSpace& space, KyDbDatabase* drawing)
{
  QorDictSpaceStyle styles(drawing);
  // Stays empty for a space without a style or a drawing without a usable style dictionary.
  // applyNamed() reads an empty name as keeping the space's own style, so such a space can still
  // be applied to.
  std::string style;
  if (!space.styleId().isNull() && styles.isValid(true))
    styles.nameAt(space.styleId(), style);
  putTextProperty(kQorSpaceStyleName, style);
  putProperty(kQorSpaceHeight, CComVariant(space.height()));
  putProperty(kQorSpaceCeilingThickness, CComVariant(space.ceilingThickness()));
  putProperty(kQorSpaceFloorThickness, CComVariant(space.floorThickness()));
  putProperty(kQorSpaceHeightAboveCeiling, CComVariant(space.heightAboveCeiling()));
  // Each side put makes the area follow, so it is right only after the second. Going from 4000 x
  // 3000 to 5000 x 2000, it passes through 15,000,000 and ends at 10,000,000 square drawing units.
  putProperty(kQorSpaceLength, CComVariant(space.length()));
  putProperty(kQorSpaceWidth, CComVariant(space.width()));
  takeLimitsFrom(space);
}

void QorSpaceSettings::takeLimitsFrom(const QorDbSpace& space)
{
  QorDbSpaceStyle* style = nullptr;
  if (qorOpenSpaceStyle(style, space.styleId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  // The areas are converted by the space's own database, not by the drawing the style name was
  // looked up in; areaInDisplayUnits() takes the working drawing when it is null. Lengths and
  // widths need no conversion.
  KyDbDatabase* db = space.database();
  putProperty(kQorSpaceMinimumArea,
              CComVariant(QorDbSpaceStyle::areaInDisplayUnits(style->minimumArea(), db)));
  putProperty(kQorSpaceMaximumArea,
              CComVariant(QorDbSpaceStyle::areaInDisplayUnits(style->maximumArea(), db)));
  putProperty(kQorSpaceMinimumLength, CComVariant(style->minimumLength()));
  putProperty(kQorSpaceMaximumLength, CComVariant(style->maximumLength()));
  putProperty(kQorSpaceMinimumWidth, CComVariant(style->minimumWidth()));
  putProperty(kQorSpaceMaximumWidth, CComVariant(style->maximumWidth()));
  // Ends the read opened above; the style must not be used past this point.
  style->close();
}

Kymo::ErrorStatus QorSpaceSettings::applyTo(QorDbSpace& space) const
{
  return applyNamed(space, space.database());
}

Kymo::ErrorStatus QorSpaceSettings::applyNamed(QorDbSpace& space, KyDbDatabase* drawing) const
{
  // Starts as the space's present style, so an empty name sets that same style again.
  KyDbObjectId style = space.styleId();
  if (const std::string name = textProperty(kQorSpaceStyleName); !name.empty()) {
    QorDictSpaceStyle styles(drawing);
    if (!styles.isValid())
      return Kymo::eNoStyleDictionary;
    // Every failure of the lookup is reported as eKeyNotFound. It comes before the space is asked
    // for write access, so a wrong name leaves the space untouched.
    if (styles.getAt(name.c_str(), style) != Kymo::eOk)
      return Kymo::eKeyNotFound;
  }
  if (auto es = space.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!style.isNull())
    space.setStyleId(style);
  // Only the style, the height, the thicknesses and the height above the ceiling are handed over
  // here; length, width and area are not.
  space.setHeight(realProperty(kQorSpaceHeight));
  space.setCeilingThickness(realProperty(kQorSpaceCeilingThickness));
  space.setFloorThickness(realProperty(kQorSpaceFloorThickness));
  space.setHeightAboveCeiling(realProperty(kQorSpaceHeightAboveCeiling));
  return Kymo::eOk;
}

QorSpaceBoundarySettings::QorSpaceBoundarySettings()
    : QorAutomationObject(qorSpaceBoundaryAutomationClass())
{
  putProperty(kQorSpaceBoundaryWidth, CComVariant(0.0));
  putProperty(kQorSpaceBoundaryJustification, CComVariant(0.5));
  putProperty(kQorSpaceBoundaryHeight, CComVariant(2500.0));
  // std::int32_t gives a VT_I4 variant, the type creationValue() checks for before it reads the
  // number.
  putProperty(kQorSpaceBoundaryType, CComVariant(std::int32_t(0)));
  putProperty(kQorSpaceBoundaryManageSpaces, CComVariant(false));
  for (DISPID id : {kQorSpaceBoundaryUpperExtension, kQorSpaceBoundaryLowerExtension})
    putProperty(id, CComVariant(0.0));
  for (DISPID id : {kQorSpaceBoundaryCeilingCondition, kQorSpaceBoundaryFloorCondition})
    putProperty(id, CComVariant(std::int32_t(0)));
}

HRESULT QorSpaceBoundarySettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorSpaceBoundaryWidth:
  case kQorSpaceBoundaryHeight:
    // Unlike a space's height, an edge's height may be 0.
    return isSpaceSetting(value, true) ? S_OK : E_INVALIDARG;
  case kQorSpaceBoundaryJustification:
    // No finite test is needed: a NaN fails both comparisons and an infinity fails one of them.
    return value.dblVal >= 0.0 && value.dblVal <= 1.0 ? S_OK : E_INVALIDARG;
  case kQorSpaceBoundaryType:
    return value.lVal == 0 || value.lVal == 1 ? S_OK : E_INVALIDARG;
  case kQorSpaceBoundaryUpperExtension:
  case kQorSpaceBoundaryLowerExtension:
    // Extensions may be negative; only NaN and infinity are refused.
    return std::isfinite(value.dblVal) ? S_OK : E_INVALIDARG;
  case kQorSpaceBoundaryCeilingCondition:
  case kQorSpaceBoundaryFloorCondition:
    return value.lVal >= 0 && value.lVal <= 3 ? S_OK : E_INVALIDARG;
  default:
    return S_OK;
  }
}

void QorSpaceBoundarySettings::takeFrom(const QorDbSpaceBoundary& boundary)
{
  putProperty(kQorSpaceBoundaryManageSpaces, CComVariant(boundary.manageContainedSpaces()));
  // A boundary without edges gives only its flag; the edge values stay as they were.
  if (const QorBoundaryEdge* edge = boundary.edgeAt(0))
    takeEdge(*edge);
}

void QorSpaceBoundarySettings::takeFrom(const QorDbSpaceBoundary& boundary, KyDbDatabase*)
{
  putProperty(kQorSpaceBoundaryManageSpaces, CComVariant(boundary.manageContainedSpaces()));
  // The database parameter only selects this form. With no edges the index is -1, and the code
  // counts on edgeAt() answering null for it.
  if (const QorBoundaryEdge* edge = boundary.edgeAt(boundary.edgeCount() - 1))
    takeEdge(*edge);
}

void QorSpaceBoundarySettings::takeEdge(const QorBoundaryEdge& edge)
{
  // The mirror of applyEdge(): a property added to one belongs in the other, or it is lost between
  // reading and applying.
  putProperty(kQorSpaceBoundaryWidth, CComVariant(edge.width()));
  putProperty(kQorSpaceBoundaryHeight, CComVariant(edge.height()));
  putProperty(kQorSpaceBoundaryJustification, CComVariant(edge.justification()));
  putProperty(kQorSpaceBoundaryType, CComVariant(std::int32_t(edge.boundaryType())));
  putProperty(kQorSpaceBoundaryUpperExtension, CComVariant(edge.firstRuleDistance()));
  putProperty(kQorSpaceBoundaryLowerExtension, CComVariant(edge.secondRuleDistance()));
  putProperty(kQorSpaceBoundaryCeilingCondition, CComVariant(std::int32_t(edge.firstRuleMode())));
  putProperty(kQorSpaceBoundaryFloorCondition, CComVariant(std::int32_t(edge.secondRuleMode())));
}

void QorSpaceBoundarySettings::applyEdge(QorBoundaryEdge& edge) const
{
  // lVal is read without a type check, which relies on the constructor having put all three as
  // VT_I4.
  CComVariant type, ceiling, floor;
  getProperty(kQorSpaceBoundaryType, &type);
  getProperty(kQorSpaceBoundaryCeilingCondition, &ceiling);
  getProperty(kQorSpaceBoundaryFloorCondition, &floor);
  edge.setWidth(realProperty(kQorSpaceBoundaryWidth));
  edge.setHeight(realProperty(kQorSpaceBoundaryHeight));
  edge.setJustification(realProperty(kQorSpaceBoundaryJustification));
  edge.setBoundaryType(int(type.lVal));
  edge.setFirstRuleDistance(realProperty(kQorSpaceBoundaryUpperExtension));
  edge.setSecondRuleDistance(realProperty(kQorSpaceBoundaryLowerExtension));
  edge.setFirstRuleMode(int(ceiling.lVal));
  edge.setSecondRuleMode(int(floor.lVal));
}

Kymo::ErrorStatus QorSpaceBoundarySettings::applyTo(QorDbSpaceBoundary& boundary) const
{
  if (auto es = boundary.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // One set of values goes to all edges, so differences between them are lost. The refresh waits
  // until every edge and the flag are set.
  for (int i = 0; i < boundary.edgeCount(); ++i)
    applyEdge(*boundary.edgeAt(i));
  CComVariant manage;
  getProperty(kQorSpaceBoundaryManageSpaces, &manage);
  // VARIANT_TRUE is -1, so the flag is tested for nonzero rather than compared with 1.
  boundary.setManageContainedSpaces(manage.vt == VT_BOOL && manage.boolVal);
  return boundary.refreshEdges();
}

Kymo::ErrorStatus QorSpaceBoundarySettings::applyTo(QorDbSpaceBoundary& boundary,
                                                    KyDbDatabase*) const
{
  if (auto es = boundary.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (QorBoundaryEdge* edge = boundary.edgeAt(boundary.edgeCount() - 1))
    applyEdge(*edge);
  CComVariant manage;
  getProperty(kQorSpaceBoundaryManageSpaces, &manage);
  boundary.setManageContainedSpaces(manage.vt == VT_BOOL && manage.boolVal);
  // Only the newest edge was given values, so only that one is refreshed.
  return boundary.refreshEdge(boundary.edgeCount() - 1);
}

HRESULT QorSpaceBoundarySettings::attachObject(KyDbObject* object)
{
  QorDbSpaceBoundary* boundary = QorDbSpaceBoundary::cast(object);
  if (!boundary)
    return E_INVALIDARG;
  holdObject(boundary);
  // Keeps the values being read from going on to a boundary attached earlier, which mAttached may
  // still name.
  mTaking = true;
  takeFrom(*boundary);
  mTaking = false;
  mAttached = boundary;
  return S_OK;
}

HRESULT QorSpaceBoundarySettings::detachObject()
{
  holdObject(nullptr);
  mAttached = nullptr;
  return S_OK;
}

void QorSpaceBoundarySettings::changed(DISPID)
{
  if (!mAttached || mTaking)
    return;
  // This is the form that writes every edge, not just the newest. After a failure the values come
  // back from the first edge.
  if (applyTo(*mAttached) != Kymo::eOk) {
    mTaking = true;
    takeFrom(*mAttached);
    mTaking = false;
  }
}

double QorSpaceBoundarySettings::creationValue(DISPID id) const
{
  // The boundary type is never kept in mCreationValues, so it is read from the automation
  // property, with 0 for a variant of another type.
  if (id != kQorSpaceBoundaryType)
    return mCreationValues.value(id);
  CComVariant type;
  getProperty(kQorSpaceBoundaryType, &type);
  return type.vt == VT_I4 ? double(type.lVal) : 0.0;
}

HRESULT QorSpaceBoundarySettings::setCreationValue(DISPID id, double value)
{
  // Used by all cases but the offset, which may be fractional or negative.
  const bool whole = std::isfinite(value) && value == std::floor(value);
  switch (id) {
  case kQorSpaceBoundaryType:
    if (!whole || (value != 0.0 && value != 1.0))
      return E_INVALIDARG;
    // The automation property tells its sinks itself.
    return putProperty(kQorSpaceBoundaryType, CComVariant(std::int32_t(value)));
  case kQorSpaceBoundarySegmentKind:
    if (!whole || (value != 0.0 && value != 1.0))
      return E_INVALIDARG;
    break;
  case kQorSpaceBoundaryToolCeiling:
  case kQorSpaceBoundaryToolFloor:
    // Conditions run from 0 to 3: 2.0 is accepted, 2.5 and 4.0 are refused.
    if (!whole || value < 0.0 || value > 3.0)
      return E_INVALIDARG;
    break;
  case kQorSpaceBoundaryOffset:
    if (!std::isfinite(value))
      return E_INVALIDARG;
    break;
  default:
    return E_INVALIDARG;
  }
  // The boundary type has already returned above, so its sinks are not told a second time here.
  if (mCreationValues.set(id, value))
    fire([id](IPropertyNotifySink* sink) { sink->OnChanged(id); });
  return S_OK;
}

QorSpaceBoundarySettings* qorSpaceBoundarySettingsOf(IUnknown* object)
{
  return qorAutomationObjectOf<QorSpaceBoundarySettings>(object);
}
