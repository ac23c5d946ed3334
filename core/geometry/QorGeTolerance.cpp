// QorGeTolerance.cpp - unit-dependent tolerances and scalar helpers.
#include "QorGeTolerance.h"

#include <algorithm>
#include <cmath>

#include "FormixSettings.h"

// Derives the length tolerances for a drawing's linear unit and converts inch lengths into that
// unit. The unit comes from an installed source function, read through qorReadLinearUnit;
// qorSetTolerancesForUnit then updates the host's global tolerance, the modeller's epsilon, the
// three exported lengths and gToleranceUnit together. The make functions fill a caller's KyGeTol,
// and the push functions wrap one in a guard that swaps the host's global tolerance for a scope.
// The scalar helpers at the end touch none of this state.
double qorFineTolerance = qorFineToleranceDefault;
double qorMediumTolerance = qorMediumToleranceDefault;
double qorCoarseTolerance = qorCoarseToleranceDefault;

namespace {

constexpr double kEqualPointInches = 1e-6;
constexpr double kEqualVector = 1e-8;
// Bounds for the host's equal point, in drawing units. Of the units known here only millimetres
// reach one: 1e-6 inch is 2.54e-5 mm and is cut to 1e-5, while metres give 2.54e-8 and pass
// unchanged.
constexpr double kMinBase = 1e-10, kMaxBase = 1e-5;
constexpr double kAngleSnap = 1e-8;

// Agrees with the load-time defaults: an inch base of 1e-6 gives 1e-11, 1e-7 and 1e-4. A first
// request for inches therefore returns early and leaves the host's tolerance and the modeller's
// epsilon as they are.
int gToleranceUnit = QorLinearUnit::kInches;
QorLinearUnitSource gUnitSource = nullptr;

/// Inches in one unit of the code; 1 for codes the set-up doesn't know.
double inchesPerUnit(int unit)
{
  switch (unit) {
  case QorLinearUnit::kMeters:
    return 1 / 0.0254;
  case QorLinearUnit::kDecimeters:
    return 1 / 0.254;
  case QorLinearUnit::kCentimeters:
    return 1 / 2.54;
  case QorLinearUnit::kMillimeters:
    return 1 / 25.4;
  case QorLinearUnit::kFeet:
    return 12.0;
  default:
    return 1.0;
  }
}

} // namespace

void qorSetLinearUnitSource(QorLinearUnitSource source)
{
  gUnitSource = source;
}

std::optional<int> qorReadLinearUnit(KyDbDatabase* database)
{
  if (!database || !gUnitSource)
    return std::nullopt;
  return gUnitSource(database);
}

void qorSetTolerancesForUnit(const int& unit)
{
  if (unit == gToleranceUnit)
    return;
  const double base =
      std::clamp(qorConvertLengthFromInches(kEqualPointInches, unit), kMinBase, kMaxBase);
  KyGeContext::gTol = KyGeTol(base, kEqualVector);
  Formix::setEpsAbs(base);
  // The header's qorMinimumDistance, qorTinyDistance and qorDefaultLength are references to these
  // three variables, so they follow the unit without being set themselves.
  qorFineTolerance = base * 1e-5;
  qorMediumTolerance = base * 0.1;
  qorCoarseTolerance = base * 100;
  gToleranceUnit = unit;
}

void qorUpdateToleranceForDatabase(KyDbDatabase* database)
{
  // Without a readable set-up the tolerances of the last derived unit stay in force; the inch
  // fallback of qorDatabaseLinearUnit is not applied here.
  if (const auto unit = qorReadLinearUnit(database))
    qorSetTolerancesForUnit(*unit);
}

bool qorIsToleranceUnit(KyDbDatabase* database)
{
  return qorDatabaseLinearUnit(database) == gToleranceUnit;
}

int qorToleranceUnit()
{
  return gToleranceUnit;
}

double qorConvertLengthFromInches(double length, int unit)
{
  // Divides because the factor is inches per unit: 1 inch / (1 / 25.4) = 25.4 mm, and 12 inches /
  // 12 = 1 foot.
  return length / inchesPerUnit(unit);
}

int qorDatabaseLinearUnit(KyDbDatabase* database)
{
  return qorReadLinearUnit(database).value_or(QorLinearUnit::kInches);
}

double qorConvertLengthForDatabase(double length, KyDbDatabase* database)
{
  return qorConvertLengthFromInches(length, qorDatabaseLinearUnit(database));
}

double qorInchesToDatabaseUnits(double length, KyDbDatabase* database)
{
  return qorConvertLengthForDatabase(length, database);
}

void qorMakeUnitTolerance(KyGeTol& tol, int unit)
{
  // Not clamped, so in millimetres the equal point is 2.54e-5 here against the 1e-5 that
  // qorSetTolerancesForUnit installs.
  tol = KyGeTol(qorConvertLengthFromInches(kEqualPointInches, unit), kEqualVector);
}

void qorMakeDatabaseTolerance(KyGeTol& tol, KyDbDatabase* database)
{
  qorMakeUnitTolerance(tol, qorDatabaseLinearUnit(database));
}

void qorMakeDatabaseToleranceWithPoint(KyGeTol& tol, double equalPointInches,
                                       KyDbDatabase* database)
{
  qorMakeTolerance(tol, equalPointInches, kEqualVector, database);
}

void qorMakeTolerance(KyGeTol& tol, double equalPointInches, double equalVector,
                      KyDbDatabase* database)
{
  tol = KyGeTol(qorConvertLengthForDatabase(equalPointInches, database), equalVector);
}

void qorSetEqualPointForDatabase(KyGeTol& tol, double equalPointInches, KyDbDatabase* database)
{
  // The equal vector already in tol is kept, unlike in the make functions, which replace the whole
  // tolerance.
  tol.setEqualPoint(qorConvertLengthForDatabase(equalPointInches, database));
}

QorGeTolGuard qorPushUnitTolerance(int unit)
{
  KyGeTol tol;
  qorMakeUnitTolerance(tol, unit);
  // The guard can be neither copied nor moved, so it is returned as an unnamed temporary built
  // directly in the caller's variable. A named local would not compile.
  return QorGeTolGuard(tol);
}

QorGeTolGuard qorPushDatabaseTolerance(KyDbDatabase* database)
{
  KyGeTol tol;
  qorMakeDatabaseTolerance(tol, database);
  return QorGeTolGuard(tol);
}

QorGeTolGuard qorPushToleranceWithPoint(double equalPointInches, KyDbDatabase* database)
{
  KyGeTol tol;
  qorMakeDatabaseToleranceWithPoint(tol, equalPointInches, database);
  return QorGeTolGuard(tol);
}

QorGeTolGuard qorPushTolerance(double equalPointInches, double equalVector, KyDbDatabase* database)
{
  KyGeTol tol;
  qorMakeTolerance(tol, equalPointInches, equalVector, database);
  return QorGeTolGuard(tol);
}

double qorMaxModelSize()
{
  return 1e6;
}

double qorMinModelSize()
{
  return -1e6;
}

double qorRadiansToDegrees(double radians)
{
  return radians * 57.29577951308232;
}

double qorDegreesToRadians(double degrees)
{
  return degrees * qorRadiansPerDegree;
}

void qorNormalizeAngle(double& angle)
{
  // fmod keeps the sign of its first argument, so a lies between -2pi and 2pi: 5pi gives pi, and
  // -pi/2 stays negative until a turn is added, giving 3pi/2.
  double a = std::fmod(angle, qorTwoPi);
  // Snapping comes before the negative case; otherwise -1e-12 would become an angle just under 2pi
  // instead of 0.
  if (std::abs(a - qorTwoPi) <= kAngleSnap || std::abs(a) <= kAngleSnap ||
      std::abs(a + qorTwoPi) <= kAngleSnap)
    a = 0.0;
  else if (a < 0.0)
    a += qorTwoPi;
  angle = a;
}

bool qorHaveSameSign(double a, double b)
{
  return (a < 0.0) == (b < 0.0);
}

bool qorIsEqualWithinTolerance(double a, double b, double tol)
{
  // The bound is inclusive, so a tolerance of 0 still accepts equal values. A NaN on either side
  // compares as different.
  return std::abs(a - b) <= tol;
}

bool qorArrayHasValue(double value, const std::vector<double>& values, double tol)
{
  return std::any_of(values.begin(), values.end(),
                     [&](double v) { return qorIsEqualWithinTolerance(v, value, tol); });
}

void qorInsertSortedUnique(std::vector<double>& values, double value, double tol)
{
  // The values ascend: only those from value - tol on can equal it (one more
  // before, for the rounding of that bound), and it goes before the first one
  // not below it. Searched, not scanned from the front: n values given in
  // order take linear time, not quadratic.
  auto near = std::lower_bound(values.begin(), values.end(), value - tol);
  if (near != values.begin())
    --near;
  for (auto it = near; it != values.end() && !(*it > value + tol); ++it)
    if (qorIsEqualWithinTolerance(*it, value, tol))
      return;
  // Searching from near is enough, as everything before it is below value - tol. With {1, 2, 3}
  // and tolerance 0.1, 2.05 is dropped because of 2, while 2.5 goes in before 3.
  values.insert(std::lower_bound(near, values.end(), value), value);
}
