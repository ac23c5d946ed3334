// QorWallAutomation.cpp - IQorWall's property table, its refusals and the
// exchange of values with a wall.
#include "QorWallAutomation.h"

#include <cmath>
#include <string>

#include "QorDbWall.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"

// Describes a wall's settings as a table of typed properties and exchanges those settings with a
// wall. A settings object starts with a few defaults, and validate says which values are refused.
// takeFrom copies a wall's values into the properties, while applyTo pushes the properties into a
// wall and stops at the first error. Style and cleanup group are held as names and become record
// ids only in applyTo, against that wall's own drawing.
const QorAutomationClass& qorWallAutomationClass()
{
  // The table is built once, on the first call. validate reads dblVal or lVal according to the
  // types given here, so changing a type means changing its case there too.
  static const QorAutomationClass cls(
      {0x5B7A2D10, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {0x5B7A2D11, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {{kQorWallWidth, "Width", VT_R8},
       {kQorWallStyleName, "StyleName", VT_BSTR},
       {kQorWallHeight, "Height", VT_R8},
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
  putProperty(kQorWallHeight, CComVariant(2500.0));
  putProperty(kQorWallAutomaticCleanup, CComVariant(true));
}

HRESULT QorWallSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorWallWidth:
  case kQorWallHeight:
    // The finite test is there for infinity, which would pass the comparison with 0.
    return std::isfinite(value.dblVal) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorWallCleanupRadius:
  case kQorWallRotation:
    // Radius and rotation share the finite test, but only the radius has a lower bound: a rotation
    // of -90 passes, a radius of 0 passes and a radius of -1 is refused.
    return std::isfinite(value.dblVal) && (id == kQorWallRotation || value.dblVal >= 0.0)
               ? S_OK
               : E_INVALIDARG;
  case kQorWallJustification:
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
  // A VARIANT holds true as -1 in its 16-bit boolVal, so flags are read from that member and
  // brought to 0 or 1.
  return value.vt == VT_BOOL ? (value.boolVal ? 1 : 0) : int(value.lVal);
}

} // namespace

void QorWallSettings::takeFrom(const QorDbWall& wall)
{
  QorDictWallStyle styles(wall.database());
  QorDictCleanupGroupDef groups(wall.database());
  putProperty(kQorWallWidth, CComVariant(wall.width()));
  putProperty(kQorWallHeight, CComVariant(wall.baseHeight()));
  putProperty(kQorWallJustification, CComVariant(std::int32_t(wall.justification())));
  // The property has the opposite sense of the wall's flag; applyTo turns it back with its == 0.
  putProperty(kQorWallAutomaticCleanup, CComVariant(!wall.cleanupsDisabled()));
  // One property stands for both ends. With 50 at the start and 80 at the end, taking the values
  // and applying them gives 50 at both.
  putProperty(kQorWallCleanupRadius, CComVariant(wall.cleanupRadius(kQorWallStart)));
  putProperty(kQorWallGraphLinePosition, CComVariant(std::int32_t(wall.graphLinePosition())));
  putTextProperty(kQorWallStyleName, qorRecordName(styles, wall.styleId()));
  putTextProperty(kQorWallCleanupGroupDef, qorRecordName(groups, wall.cleanupGroupDefId()));
}

Kymo::ErrorStatus QorWallSettings::applyTo(QorDbWall& wall) const
{
  // Each step runs only while es is eOk. Values set before a refusal stay on the wall.
  Kymo::ErrorStatus es = wall.setWidth(realProperty(kQorWallWidth));
  if (es == Kymo::eOk)
    es = wall.setBaseHeight(realProperty(kQorWallHeight));
  if (es == Kymo::eOk)
    es = wall.setJustification(integer(*this, kQorWallJustification));
  if (es == Kymo::eOk)
    es = wall.setGraphLinePosition(integer(*this, kQorWallGraphLinePosition));
  if (es == Kymo::eOk)
    es = wall.setCleanupsDisabled(integer(*this, kQorWallAutomaticCleanup) == 0);
  for (int end : {kQorWallStart, kQorWallEnd})
    if (es == Kymo::eOk)
      es = wall.setCleanupRadius(end, realProperty(kQorWallCleanupRadius));
  KyDbObjectId style;
  // An empty style name leaves style null, and the wall then keeps the style it has.
  if (es == Kymo::eOk && !textProperty(kQorWallStyleName).empty())
    es = qorRecordNamed<QorDictWallStyle>(wall.database(), textProperty(kQorWallStyleName), style);
  if (es == Kymo::eOk && !style.isNull())
    es = wall.setStyleId(style);
  KyDbObjectId group;
  const std::string groupName = textProperty(kQorWallCleanupGroupDef);
  if (es == Kymo::eOk && !groupName.empty())
    es = qorRecordNamed<QorDictCleanupGroupDef>(wall.database(), groupName, group);
  // Unlike the style, the group is set even when null, so an empty name clears the wall's group.
  if (es == Kymo::eOk)
    es = wall.setCleanupGroupDefId(group);
  return es;
}
