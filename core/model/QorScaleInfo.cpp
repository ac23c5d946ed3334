// QorScaleInfo.cpp - scale information from a unit change or a factor.
#include "QorScaleInfo.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "QorUnitType.h"

// Fills the same public fields from a pair of units, a matrix or a plain factor, so that readers
// find the scale and its matrix in one form whatever the cause.
QorScaleInfo::QorScaleInfo(int from, int to, const KyDbDatabase* database)
    : fromUnit(from), toUnit(to)
{
  const double factor = qorConvertUnits(1.0, from, to);
  scale = KyGeScale3d(factor);
  matrix = KyGeMatrix3d::scaling(factor, database ? database->insbase() : KyGePoint3d::kOrigin);
}

KyGeMatrix2d QorScaleInfo::matrix2d() const
{
  KyGeMatrix2d plane;
  for (int row = 0; row < 2; ++row) {
    plane(row, 0) = matrix(row, 0);
    plane(row, 1) = matrix(row, 1);
    // The translation stands in column 3 of the 3D matrix but in column 2 of the 2D one.
    plane(row, 2) = matrix(row, 3);
  }
  return plane;
}

bool qorIsRescaling(const KyGeMatrix3d& matrix)
{
  return matrix.isUniScaledOrthonormal() &&
         std::abs(matrix.scale() - 1.0) > KyGeContext::gTol.equalVector();
}

QorScaleInfo::QorScaleInfo(const KyGeMatrix3d& transform)
    : unitChange(0), fromUnit(QorUnitCode::kInch), toUnit(QorUnitCode::kInch), matrix(transform)
{
  // A column's length is the factor along that axis: (0, -2, 0) gives 2, so turns and mirrors
  // don't show in `scale`.
  const auto axis = [&transform](int column) {
    return KyGeVector3d(transform(0, column), transform(1, column), transform(2, column)).length();
  };
  scale = transform.isScaledOrthogonal() ? KyGeScale3d(axis(0), axis(1), axis(2))
                                         : KyGeScale3d(transform.scale());
}

QorScaleInfo::QorScaleInfo(double factor) : fromUnit(QorUnitCode::kInch), toUnit(QorUnitCode::kInch)
{
  // A factor of 5e-9 becomes 1, while 1e-7 or -2 is kept.
  if (std::abs(factor) <= 1e-8)
    factor = 1.0;
  scale = KyGeScale3d(factor);
  matrix = KyGeMatrix3d::scaling(factor);
}
