// QorWindowAssemblySettings.cpp - the opening ids of the create prompt on a
// window assembly's settings.
#include "QorWindowAssemblySettings.h"

#include <cmath>

#include "QorOpeningAutomation.h"

// Lets callers address a window assembly's settings by opening ids. Four ids are swapped for the
// assembly's own, other ids pass through unchanged, and the read or write then goes to the base
// settings. The measure-to side alone skips that path and lives in mPlacing, so it has no value
// until one is put.
DISPID QorWindowAssemblySettings::assemblyId(DISPID id)
{
  switch (id) {
  case kQorOpeningInsertMode:
    return kQorWindowAssemblyPositionAlongWall;
  case kQorOpeningInsertOffset:
    return kQorWindowAssemblyAutomaticOffset;
  case kQorOpeningSillMode:
    return kQorWindowAssemblyVerticalAlignment;
  case kQorOpeningSillHeight:
    return kQorWindowAssemblySillHeight;
  default:
    return id;
  }
}

HRESULT QorWindowAssemblySettings::getProperty(DISPID id, VARIANT* value) const
{
  if (id != kQorOpeningMeasureTo)
    return QorGridElementSettings::getProperty(assemblyId(id), value);
  if (!value)
    return E_POINTER;
  const auto found = mPlacing.find(id);
  if (found == mPlacing.end())
    return DISP_E_MEMBERNOTFOUND;
  return VariantCopy(value, &found->second);
}

HRESULT QorWindowAssemblySettings::putProperty(DISPID id, const VARIANT& value)
{
  if (id != kQorOpeningMeasureTo)
    return QorGridElementSettings::putProperty(assemblyId(id), value);
  // A second put replaces the first; the map holds its own copy.
  mPlacing[id] = value;
  return S_OK;
}

double QorWindowAssemblySettings::realProperty(DISPID id) const
{
  if (id != kQorOpeningMeasureTo)
    return QorGridElementSettings::realProperty(assemblyId(id));
  const auto found = mPlacing.find(id);
  if (found == mPlacing.end())
    return std::nan("");
  // Converts into a separate variant, so the stored one keeps its type. NaN means either unset or
  // not convertible.
  CComVariant number;
  return SUCCEEDED(VariantChangeType(&number, &found->second, 0, VT_R8)) ? number.dblVal
                                                                         : std::nan("");
}
