// QorDimHostDimensionAdapter.cpp - host dimensions matched to dimension groups.
#include "QorDimHostDimensionAdapter.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDimension.h"

QorDimHostDimensionAdapter::QorDimHostDimensionAdapter(KyDbDimension& dimension, double scale,
                                                       KyDbObjectId hostStyle)
    : mDimension(dimension), mScale(scale), mHostStyle(hostStyle)
{
}

Kymo::ErrorStatus QorDimHostDimensionAdapter::apply()
{
  // The finiteness test has to stand beside the comparison: NaN <= 0.0 is false, so NaN would
  // otherwise pass, and so would positive infinity.
  if (!std::isfinite(mScale) || mScale <= 0.0)
    return Kymo::eInvalidInput;
  return mDimension.setDimscale(mScale);
}

Kymo::ErrorStatus QorDimHostDimensionAdapter::apply(KyDbDatabase* database)
{
  if (!database)
    return Kymo::eNoDatabase;
  const KyDbObjectId style = mHostStyle.isNull() ? database->dimstyle() : mHostStyle;
  // Compared after a null host style is resolved, so a dimension already on the drawing's current
  // style returns eOk without being set again.
  if (style == mDimension.dimensionStyle())
    return Kymo::eOk;
  return mDimension.setDimensionStyle(style);
}
