// QorGeTolerance.h - the numeric footing of the family's geometry: length
// tolerances that follow the drawing's linear unit, exported constants, a
// few scalar helpers and the scope guard through which callers swap the
// host's global tolerance.
#pragma once
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "KyGeContext.h"
#include "KyGeTol.h"

class KyDbDatabase;

/// Linear unit codes of the drawing set-up: metres, decimetres, centimetres,
/// millimetres, feet, inches.
namespace QorLinearUnit {
constexpr int kMeters = 2, kDecimeters = 23, kCentimeters = 24, kMillimeters = 25, kFeet = 30,
              kInches = 31;
} // namespace QorLinearUnit

/// Where the drawing's linear unit comes from: the drawing set-up variables
/// install a source; without one (or when it answers nothing) a drawing has
/// no set-up and counts as inches.
using QorLinearUnitSource = std::optional<int> (*)(KyDbDatabase* database);
void qorSetLinearUnitSource(QorLinearUnitSource source);
/// The drawing's unit code from its set-up; nothing for a null drawing or
/// one whose set-up can't be read.
std::optional<int> qorReadLinearUnit(KyDbDatabase* database);

/// The host's current point tolerance.
inline double qorEqualPoint()
{
  return KyGeContext::gTol.equalPoint();
}

/// True when the value lies within the current point tolerance of zero.
inline bool qorIsNearZero(double value)
{
  return std::abs(value) <= qorEqualPoint();
}

inline constexpr double qorAngle0 = 0.0;
inline constexpr double qorAngle45 = std::numbers::pi / 4;
inline constexpr double qorHalfPi = std::numbers::pi / 2, qorAngle90 = qorHalfPi;
inline constexpr double qorAngle135 = 3 * std::numbers::pi / 4;
inline constexpr double qorPi = std::numbers::pi, qorAngle180 = qorPi;
inline constexpr double qorAngle225 = 5 * std::numbers::pi / 4;
inline constexpr double qorAngle270 = 3 * std::numbers::pi / 2;
inline constexpr double qorAngle315 = 7 * std::numbers::pi / 4;
inline constexpr double qorTwoPi = 2 * std::numbers::pi, qorAngle360 = qorTwoPi;
inline constexpr double qorRadiansPerDegree = std::numbers::pi / 180;
inline constexpr double qorOneQuarter = 0.25, qorOneThird = 1.0 / 3, qorOneHalf = 0.5,
                        qorTwoThirds = 2.0 / 3, qorThreeQuarters = 0.75;
inline constexpr double qorFourThirds = 4.0 / 3, qorThreeHalves = 1.5, qorTwo = 2, qorThree = 3,
                        qorFour = 4;
inline constexpr double qorLargeValue = 1e25, qorVeryLargeValue = 1e150;
inline constexpr double qorInfinity = 1e300, qorHugeValue = 1e300;
inline constexpr double qorFineToleranceDefault = 1e-11, qorFineToleranceDefault2 = 1e-11,
                        qorFineToleranceDefault3 = 1e-11;
inline constexpr double qorMediumToleranceDefault = 1e-7, qorMediumToleranceDefault2 = 1e-7,
                        qorMediumToleranceDefault3 = 1e-7;
inline constexpr double qorCoarseToleranceDefault = 1e-4, qorCoarseToleranceDefault2 = 1e-4,
                        qorCoarseToleranceDefault3 = 1e-4;
inline constexpr int qorIntZero = 0, qorIntOne = 1, qorIntTwo = 2, qorIntFour = 4;

/// Base tolerance x 1e-5, x 0.1 and x 100 for the unit last derived.
extern double qorFineTolerance;
extern double qorMediumTolerance;
extern double qorCoarseTolerance;
/// The shared small length that stands in for a computed length of zero:
/// 0.0001 at load, then the coarse tolerance of the drawing's unit.
inline const double& qorDefaultLength = qorCoarseTolerance;
/// Mass-element dimensions lie above this in magnitude (the fine tolerance).
inline const double& qorMinimumDistance = qorFineTolerance;
/// The thinnest extrusion of prism shapes (the medium tolerance).
inline const double& qorTinyDistance = qorMediumTolerance;
/// Mass-element dimensions lie below this in magnitude.
inline constexpr double qorMaximumDistance = qorLargeValue;

/// Derives every tolerance for the unit (host equal point clamped to
/// [1e-10, 1e-5], equal vector 1e-8, the modeller's epsilon); nothing when
/// the unit is the one last derived.
void qorSetTolerancesForUnit(const int& unit);
/// As above with the drawing's unit; nothing when it has no readable set-up.
void qorUpdateToleranceForDatabase(KyDbDatabase* database);
/// Whether the drawing's unit is the one last derived (inches for a drawing
/// without a readable set-up).
bool qorIsToleranceUnit(KyDbDatabase* database);
/// The unit the tolerances were last derived for.
int qorToleranceUnit();

/// A length in inches in the given unit (unknown codes: unchanged).
double qorConvertLengthFromInches(double length, int unit);
/// The drawing's unit; inches without a drawing or readable set-up.
int qorDatabaseLinearUnit(KyDbDatabase* database);
double qorConvertLengthForDatabase(double length, KyDbDatabase* database);
double qorInchesToDatabaseUnits(double length, KyDbDatabase* database);

/// The family tolerance (equal point 1e-6 inch in the unit, equal vector
/// 1e-8), unclamped.
void qorMakeUnitTolerance(KyGeTol& tol, int unit);
void qorMakeDatabaseTolerance(KyGeTol& tol, KyDbDatabase* database);
void qorMakeDatabaseToleranceWithPoint(KyGeTol& tol, double equalPointInches,
                                       KyDbDatabase* database);
void qorMakeTolerance(KyGeTol& tol, double equalPointInches, double equalVector,
                      KyDbDatabase* database);
void qorSetEqualPointForDatabase(KyGeTol& tol, double equalPointInches, KyDbDatabase* database);

/// Installs a tolerance as the host's global one for this scope and puts
/// the old one back on every exit, exceptions included.
class QorGeTolGuard {
public:
  explicit QorGeTolGuard(const KyGeTol& tol) : mSaved(KyGeContext::gTol)
  {
    KyGeContext::gTol = tol;
  }
  ~QorGeTolGuard() { KyGeContext::gTol = mSaved; }
  QorGeTolGuard(const QorGeTolGuard&) = delete;
  QorGeTolGuard& operator=(const QorGeTolGuard&) = delete;
  /// The tolerance that was global before.
  const KyGeTol& saved() const { return mSaved; }

private:
  KyGeTol mSaved;
};

// Pushes of the family tolerance; the returned guard is the pop.
[[nodiscard]] QorGeTolGuard qorPushUnitTolerance(int unit);
[[nodiscard]] QorGeTolGuard qorPushDatabaseTolerance(KyDbDatabase* database);
[[nodiscard]] QorGeTolGuard qorPushToleranceWithPoint(double equalPointInches,
                                                      KyDbDatabase* database);
[[nodiscard]] QorGeTolGuard qorPushTolerance(double equalPointInches, double equalVector,
                                             KyDbDatabase* database);

/// 1e6 and -1e6: where infinite lines and rays are cut.
double qorMaxModelSize();
double qorMinModelSize();
double qorRadiansToDegrees(double radians);
double qorDegreesToRadians(double degrees);
/// Into [0, 2pi); within 1e-8 of either end gives exactly 0.
void qorNormalizeAngle(double& angle);
/// Zero counts as positive.
bool qorHaveSameSign(double a, double b);
bool qorIsEqualWithinTolerance(double a, double b, double tol);
bool qorArrayHasValue(double value, const std::vector<double>& values, double tol);
/// Inserts into an ascending array unless a value within the tolerance is met first.
void qorInsertSortedUnique(std::vector<double>& values, double value, double tol);
