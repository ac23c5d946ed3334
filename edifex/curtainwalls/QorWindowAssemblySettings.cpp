// QorWindowAssemblySettings.cpp - the placing values kept beside a window
// assembly's settings.
#include "QorWindowAssemblySettings.h"

#include <cmath>

#include "QorOpeningAutomation.h"

bool QorWindowAssemblySettings::isPlacingValue(DISPID id)
{
  switch (id) {
  case kQorOpeningInsertMode:
  case kQorOpeningInsertOffset:
  case kQorOpeningSillMode:
  case kQorOpeningSillHeight:
  case kQorOpeningMeasureTo:
    return true;
  default:
    return false;
  }
}

HRESULT QorWindowAssemblySettings::getProperty(DISPID id, VARIANT* value) const
{
  if (!isPlacingValue(id))
    return QorGridElementSettings::getProperty(id, value);
  if (!value)
    return E_POINTER;
  const auto found = mPlacing.find(id);
  if (found == mPlacing.end())
    return DISP_E_MEMBERNOTFOUND;
  return VariantCopy(value, &found->second);
}

HRESULT QorWindowAssemblySettings::putProperty(DISPID id, const VARIANT& value)
{
  if (!isPlacingValue(id))
    return QorGridElementSettings::putProperty(id, value);
  mPlacing[id] = value;
  return S_OK;
}

double QorWindowAssemblySettings::realProperty(DISPID id) const
{
  if (!isPlacingValue(id))
    return QorGridElementSettings::realProperty(id);
  const auto found = mPlacing.find(id);
  if (found == mPlacing.end())
    return std::nan("");
  switch (found->second.vt) {
  case VT_R8:
    return found->second.dblVal;
  case VT_I4:
    return double(found->second.lVal);
  default:
    return std::nan("");
  }
}
