// QorNodeRadius.cpp - the node circles' radius of layout tool display properties.
#include "QorNodeRadius.h"

#include <cmath>

#include "KyDbObject.h"
#include "KyGeContext.h"
#include "QorCoreApp.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"

Kymo::ErrorStatus QorNodeRadius::set(double radius, KyDbObject& owner)
{
  if (!(radius > 0.0) || std::abs(radius - mValue) <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  if (auto es = owner.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mValue = radius;
  return Kymo::eOk;
}

void QorNodeRadius::setDefault(KyDbDatabase* database, const char* kind, double imperial,
                               double metric, KyDbObject& owner)
{
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), kind, true);
  set(defaults.getUnitDouble("NodeRadius", defaults.isImperial() ? imperial : metric), owner);
}

void QorNodeRadius::scaleBy(const QorScaleInfo& scale, KyDbObject& owner)
{
  set(mValue * std::abs(scale.scale.sx), owner);
}

bool QorNodeRadius::isReadable(double radius)
{
  // Zero stands for properties never given their defaults.
  return std::isfinite(radius) && radius >= 0.0;
}
