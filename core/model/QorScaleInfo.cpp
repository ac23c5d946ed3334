// QorScaleInfo.cpp - scale information from a unit change or a factor.
#include "QorScaleInfo.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "QorUnitType.h"

QorScaleInfo::QorScaleInfo(int from, int to, const KyDbDatabase* database)
    : fromUnit(from), toUnit(to)
{
  const double factor = qorConvertUnits(1.0, from, to);
  scale = KyGeScale3d(factor);
  matrix = KyGeMatrix3d::scaling(factor, database ? database->insbase() : KyGePoint3d::kOrigin);
}

QorScaleInfo::QorScaleInfo(double factor) : fromUnit(QorUnitCode::kInch), toUnit(QorUnitCode::kInch)
{
  if (std::abs(factor) <= 1e-8)
    factor = 1.0;
  scale = KyGeScale3d(factor);
  matrix = KyGeMatrix3d::scaling(factor);
}
