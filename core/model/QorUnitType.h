// QorUnitType.h - the family's units of measure: unit codes of a fixed
// table, unit types as products of codes raised to integer powers, values
// with such a unit, and the conversion factors between them. Lengths,
// areas and volumes of the common units convert by exact definitions
// (inch 0.0254 m, foot 0.3048 m, yard 0.9144 m).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "QorImpObj.h"

/// Two factors or values are equal when they differ by less than this.
inline constexpr double kQorUnitTolerance = 1e-10;

/// Unit codes the drawing set-up and the display of areas and volumes use.
namespace QorUnitCode {
constexpr int kDimensionless = 0, kMeter = 2, kDecimeter = 23, kCentimeter = 24, kMillimeter = 25,
              kFoot = 30, kInch = 31, kYard = 33;
constexpr int kSquareMeter = 55, kSquareFoot = 56, kSquareCentimeter = 67, kSquareDecimeter = 69,
              kSquareInch = 74, kSquareMillimeter = 81, kSquareYard = 93;
constexpr int kCubicMeter = 96, kCubicCentimeter = 103, kCubicFoot = 130, kCubicInch = 135,
              kCubicMillimeter = 143, kCubicYard = 153;
/// Outside the unit table: the litre, known to the direct conversions only.
constexpr int kLiter = 177;
constexpr int kLast = 176;
} // namespace QorUnitCode

/// The name of a unit code ("meter", "square_foot", ...); empty outside the table.
std::string qorUnitName(int code);

/// A conversion factor that may be missing; a missing one acts as 1.
class QorUnitFactor {
public:
  void set(double value)
  {
    mEmpty = false;
    mValue = value;
  }
  bool isEmpty() const { return mEmpty; }
  double value() const { return mEmpty ? 1.0 : mValue; }
  double apply(double x) const { return mEmpty ? x : x * mValue; }
  QorUnitFactor& multiplyBy(const QorUnitFactor& other);
  /// HUGE_VAL when the other's value is within the tolerance of zero.
  QorUnitFactor& divideBy(const QorUnitFactor& other);
  QorUnitFactor& power(int n);
  bool operator==(const QorUnitFactor& other) const;

private:
  bool mEmpty = true;
  double mValue = 1.0;
};

/// A product of unit codes raised to non-zero powers, kept in ascending code
/// order; no items means no unit.
class QorUnitType : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorUnitType)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  using Item = std::pair<int, int>; // code, exponent

  /// One item; code 0 gives none.
  explicit QorUnitType(int code = 0, int exponent = 1);
  QorUnitType(const QorUnitType& other);
  QorUnitType& operator=(const QorUnitType& other);

  const std::vector<Item>& items() const { return mItems; }
  int status() const { return mStatus; }
  void set(int code, int exponent = 1);
  QorUnitType& multiplyBy(const QorUnitType& other);
  QorUnitType& divideBy(const QorUnitType& other);
  QorUnitType& power(int n);
  QorUnitType& invert() { return power(-1); }
  friend QorUnitType operator*(QorUnitType a, const QorUnitType& b) { return a.multiplyBy(b); }
  friend QorUnitType operator/(QorUnitType a, const QorUnitType& b) { return a.divideBy(b); }
  bool isEqual(const QorUnitType& other) const { return mItems == other.mItems; }
  /// Both reduce to the same base units.
  bool isCompatible(const QorUnitType& other) const;
  /// 0 and the factor that takes a value in this unit to `to`; 1 when the
  /// units measure different things.
  int conversionFactor(const QorUnitType& to, QorUnitFactor& factor) const;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The unit's own fields without the implementation-object head, for a
  /// value that files its unit inside its own record.
  Kymo::ErrorStatus qdfInUnit(KyDbQdfFiler* filer);
  Kymo::ErrorStatus qdfOutUnit(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus dxfInUnit(KyDbDxfFiler* filer);
  Kymo::ErrorStatus dxfOutUnit(KyDbDxfFiler* filer) const;

private:
  /// Adds `exponent` to the code's item, dropping it at zero.
  void add(int code, int exponent);
  /// Renames powers of common lengths as their area and volume units.
  void normalize();
  /// The factor to base units and the base-unit type.
  QorUnitFactor reduce(QorUnitType& base) const;

  std::vector<Item> mItems;
  std::int32_t mStatus = 0;
};

/// A number with a unit. Status 0 valid, 1 after a conversion between units
/// of different things, 3 after a division by (nearly) zero.
class QorUnitVar : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorUnitVar)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kMismatch = 1, kDivisionByZero = 3;

  /// The value with the unit raised to the power.
  explicit QorUnitVar(double value = 0.0, const QorUnitType& unit = QorUnitType(), int power = 1);
  QorUnitVar(const QorUnitVar& other);
  QorUnitVar& operator=(const QorUnitVar& other);

  double value() const { return mValue; }
  void setValue(double value) { mValue = value; }
  const QorUnitType& unit() const { return mUnit; }
  void setUnit(const QorUnitType& unit) { mUnit = unit; }
  void set(double value, const QorUnitType& unit);
  void valueAndUnit(double& value, QorUnitType& unit) const;
  int status() const { return mStatus; }

  /// Converts in place; unchanged, with the status answered, when the units don't match.
  int convertTo(const QorUnitType& unit);
  /// The result has the target unit and the conversion's status (value 0 when it failed).
  void convertedTo(const QorUnitType& unit, QorUnitVar& result) const;
  void multiplyBy(double x) { mValue *= x; }
  /// Status 3 (value kept) for a divisor within the tolerance of zero.
  void divideBy(double x);
  QorUnitVar power(int n) const;
  QorUnitVar inverse() const;
  QorUnitVar operator-() const;
  friend QorUnitVar operator+(const QorUnitVar& a, const QorUnitVar& b);
  friend QorUnitVar operator-(const QorUnitVar& a, const QorUnitVar& b);
  friend QorUnitVar operator*(const QorUnitVar& a, const QorUnitVar& b);
  friend QorUnitVar operator/(const QorUnitVar& a, const QorUnitVar& b);
  bool operator==(const QorUnitVar& other) const;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  double mValue = 0.0;
  QorUnitType mUnit;
  std::int32_t mStatus = 0;
};

/// Sets the direct factor from one code to another (codes 0 to 177; others ignored).
void qorSetUnitConversionFactor(int from, int to, double factor);
/// The factor that takes a value in one unit to the other; 1 when there is none.
double qorGetUnitConversionFactor(int from, int to);
/// A length, area (power 2) or volume (power 3) in unit `from` expressed in `to`.
double qorConvertUnits(double value, int from, int to, int power = 1);
