// QorUnitType.cpp - the unit table, the direct conversion table and the
// conversions between unit types.
#include "QorUnitType.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"

// Holds the unit table and works out the factor that takes a value from one product of units to
// another. A pair of single units at power 1 is looked up first in a changeable table of direct
// factors. Other pairs must reduce to the same base units; their common lengths are then renamed
// as areas and volumes, matched through the direct table, and whatever is left is converted
// through base units. Values with units build their arithmetic on that one conversion and report
// trouble through a status. Both classes also file themselves, and a reader must take the fields
// in exactly the order the writer puts them.
KYRX_DEFINE_MEMBERS(QorUnitType, QorImpObj, QorUnitType::kCurrentVersion,
                    []() -> KyRxObject* { return new QorUnitType; })
KYRX_DEFINE_MEMBERS(QorUnitVar, QorImpObj, QorUnitVar::kCurrentVersion,
                    []() -> KyRxObject* { return new QorUnitVar; })
QOR_CLASS_INFO(QorUnitType, QorImpObj, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorUnitVar, QorImpObj, gQorCoreModule, -1, -1);

namespace {

// Column d of a row belongs to the base unit with code d + 1, so mass is code 1 and solid angle is
// code 9. reduce() relies on this when it turns columns back into codes.
constexpr int kBaseDimensions = 9;
using Exponents = std::array<int, kBaseDimensions>;

/// Exponents of mass, distance, time, temperature, current, amount of
/// substance, luminous intensity, planar angle and solid angle.
constexpr std::array<Exponents, 19> kDimensionRows = {{
    {},
    {1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 1, -2, 0, 0, 0, 0, 0, 0},  // newton
    {0, 0, 0, 0, 0, 0, 1, 0, 1},   // lumen
    {1, 2, -2, 0, 0, 0, 0, 0, 0},  // joule
    {1, -1, -2, 0, 0, 0, 0, 0, 0}, // pascal
    {1, 2, -3, 0, 0, 0, 0, 0, 0},  // watt
    {1, 2, -3, 0, -1, 0, 0, 0, 0}, // volt
    {0, -2, 0, 0, 0, 0, 1, 0, 1},  // lux
    {0, 2, 0, 0, 0, 0, 0, 0, 0},   // area
    {0, 3, 0, 0, 0, 0, 0, 0, 0},   // volume
}};

// An entry's position in kUnits is its unit code, and dimensionRow() sorts codes into kinds by
// range. Inserting or moving an entry would therefore change the meaning of filed codes and shift
// those ranges.
struct Unit {
  const char* name;
  double factor; // to the base unit of its dimension
};

// Sizes of lengths in metres, by definition where one exists.
constexpr double kInch = 0.0254, kFoot = 0.3048, kYard = 0.9144, kMile = 1609.344;
// The survey foot is 1200/3937 m, about two parts in a million longer than kFoot, so the two must
// not be exchanged. The township below is built on this one.
constexpr double kSurveyFoot = 1200.0 / 3937.0, kAu = 149597870700.0;
constexpr double kLightYear = 9460730472580800.0, kParsec = 3.0856775814913673e16;
constexpr double kBolt = 36.576, kCable = 219.456, kCaliber = 0.000254, kChain = 20.1168,
                 kCubit = 0.4572, kFathom = 1.8288, kFurlong = 201.168, kHand = 0.1016,
                 kLeagueNautical = 5556.0, kLeagueStatute = 4828.032, kLink = 0.201168,
                 kMil = 0.0000254, kMileNautical = 1852.0, kPace = 0.762, kPalm = 0.0762,
                 kRod = 5.0292, kRope = 6.096, kSkein = 109.728, kSpan = 0.2286;
// In cubic metres, unlike the lengths above: the US liquid gallon of 231 cubic inches. The other
// liquid measures in the table are multiples or fractions of it.
constexpr double kGallon = 0.003785411784;

constexpr double sq(double x)
{
  return x * x;
}
constexpr double cube(double x)
{
  return x * x * x;
}

// Code 81 is the square millimetre, as the area display and the direct
// conversions use it, so that every path gives the same factor.
constexpr std::array<Unit, QorUnitCode::kLast + 1> kUnits = {{
    {"dimensionless", 1},
    {"kilogram", 1},
    {"meter", 1},
    {"second", 1},
    {"kelvin", 1},
    {"ampere", 1},
    {"mole", 1},
    {"candela", 1},
    {"radian", 1},
    {"steradian", 1},
    {"newton", 1},
    {"lumen", 1},
    {"joule", 1},
    {"pascals", 1},
    {"watt", 1},
    {"volt", 1},
    {"lux", 1},
    {"angstrom", 1e-10},
    {"astronomical_unit", kAu},
    {"gigameter", 1e9},
    {"kilometer", 1000},
    {"hectometer", 100},
    {"dekameter", 10},
    {"decimeter", 0.1},
    {"centimeter", 0.01},
    {"millimeter", 0.001},
    {"micron", 1e-6},
    {"millimicron", 1e-9},
    {"light_year", kLightYear},
    {"parsec", kParsec},
    {"foot", kFoot},
    {"inches", kInch},
    {"caliber", kCaliber},
    {"yards", kYard},
    {"fathoms", kFathom},
    {"cable", kCable},
    {"bolt", kBolt},
    {"chain", kChain},
    {"chain_engineers", 30.48},
    {"link", kLink},
    {"cubit", kCubit},
    {"furlong", kFurlong},
    {"hand", kHand},
    {"mile_nautical", kMileNautical},
    {"mile", kMile},
    {"league_nautical", kLeagueNautical},
    {"league_statute", kLeagueStatute},
    {"mil", kMil},
    {"pace", kPace},
    {"palm", kPalm},
    {"rod", kRod},
    {"rope", kRope},
    {"skein", kSkein},
    {"span", kSpan},
    {"survey_foot", kSurveyFoot},
    {"square_meters", 1},
    {"square_foot", sq(kFoot)},
    {"acre", 4046.8564224},
    {"are", 100},
    {"barn", 1e-28},
    {"centare", 1},
    {"hectare", 10000},
    {"square_angstrom", 1e-20},
    {"square_astronomical_unit", sq(kAu)},
    {"square_bolt", sq(kBolt)},
    {"square_cable", sq(kCable)},
    {"square_caliber", sq(kCaliber)},
    {"square_centimeter", 1e-4},
    {"square_cubit", sq(kCubit)},
    {"square_decimeter", 0.01},
    {"square_fathom", sq(kFathom)},
    {"square_furlong", sq(kFurlong)},
    {"square_gigameter", 1e18},
    {"square_hand", sq(kHand)},
    {"square_inch", sq(kInch)},
    {"square_kilometer", 1e6},
    {"square_league_nautical", sq(kLeagueNautical)},
    {"square_league_statute", sq(kLeagueStatute)},
    {"square_light_year", sq(kLightYear)},
    {"square_link", sq(kLink)},
    {"square_micron", 1e-12},
    {"square_mil", 1e-6},
    {"square_mile_nautical", sq(kMileNautical)},
    {"square_mile_statute", sq(kMile)},
    {"square_millimicron", 1e-18},
    {"square_pace", sq(kPace)},
    {"square_palm", sq(kPalm)},
    {"square_parsec", sq(kParsec)},
    {"square_perch", sq(kRod)},
    {"square_rope", sq(kRope)},
    {"square_skein", sq(kSkein)},
    {"square_span", sq(kSpan)},
    {"square_survey_foot", sq(kSurveyFoot)},
    {"square_yard", sq(kYard)},
    {"square_chain", sq(kChain)},
    {"township", 36 * sq(5280 * kSurveyFoot)},
    {"cubic_meter", 1},
    {"liter", 0.001},
    {"barrel", 42 * kGallon},
    {"board_foot", sq(kFoot) * kInch},
    {"bushel", 0.03523907016688},
    {"centiliter", 1e-5},
    {"cord", 128 * cube(kFoot)},
    {"cubic_centimeter", 1e-6},
    {"decistere", 0.1},
    {"dekaliter", 0.01},
    {"dekastere", 10},
    {"dram", kGallon / 1024},
    {"dry_pint", 0.03523907016688 / 64},
    {"dry_quart", 0.03523907016688 / 32},
    {"firkin", 9 * kGallon},
    {"gallon", kGallon},
    {"gill", kGallon / 32},
    {"hogshead", 63 * kGallon},
    {"kiloliter", 1},
    {"minim", kGallon / 61440},
    {"fluid_ounce", kGallon / 128},
    {"peck", 0.03523907016688 / 4},
    {"fluid_pint", kGallon / 8},
    {"fluid_quart", kGallon / 4},
    {"register_ton", 100 * cube(kFoot)},
    {"tun", 252 * kGallon},
    {"cubic_angstrom", 1e-30},
    {"cubic_astronomical_unit", cube(kAu)},
    {"cubic_bolt", cube(kBolt)},
    {"cubic_cable", cube(kCable)},
    {"cubic_caliber", cube(kCaliber)},
    {"cubic_chain", cube(kChain)},
    {"cubic_cubit", cube(kCubit)},
    {"cubic_fathom", cube(kFathom)},
    {"cubic_foot", cube(kFoot)},
    {"cubic_furlong", cube(kFurlong)},
    {"cubic_gigameter", 1e27},
    {"cubic_hand", cube(kHand)},
    {"cubic_hectometer", 1e6},
    {"cubic_inch", cube(kInch)},
    {"cubic_league_nautical", cube(kLeagueNautical)},
    {"cubic_league_statute", cube(kLeagueStatute)},
    {"cubic_light_year", cube(kLightYear)},
    {"cubic_link", cube(kLink)},
    {"cubic_mil", cube(kMil)},
    {"cubic_mile_nautical", cube(kMileNautical)},
    {"cubic_mile_statute", cube(kMile)},
    {"cubic_millimeter", 1e-9},
    {"cubic_millimicron", 1e-27},
    {"cubic_pace", cube(kPace)},
    {"cubic_palm", cube(kPalm)},
    {"cubic_parsec", cube(kParsec)},
    {"cubic_perch", cube(kRod)},
    {"cubic_rope", cube(kRope)},
    {"cubic_skein", cube(kSkein)},
    {"cubic_span", cube(kSpan)},
    {"cubic_survey_foot", cube(kSurveyFoot)},
    {"cubic_yard", cube(kYard)},
    {"dalton", 1.66053906660e-27},
    {"grain", 6.479891e-5},
    {"gram", 0.001},
    {"hundredweight", 45.359237},
    {"long_ton", 1016.0469088},
    {"ounce", 0.028349523125},
    {"ounce_troy", 0.0311034768},
    {"pennyweight", 0.00155517384},
    {"pound", 0.45359237},
    {"slug", 14.593902937206364},
    {"stone", 6.35029318},
    {"ton", 907.18474},
    {"tonne", 1000},
    {"minute", 60},
    {"hour", 3600},
    {"day", 86400},
    {"week", 604800},
    {"fortnight", 1209600},
    {"sidereal_year", 31558149.7635},
    {"tropical_year", 31556925.445},
    {"decade", 315569254.45},
    {"century", 3155692544.5},
    {"millenium", 31556925445.0},
}};

/// The dimension row of a code: base units their own, then lengths, areas,
/// volumes, masses and times.
int dimensionRow(int code)
{
  // The tests run upwards and each relies on the ones before it having failed. Foot (30) gives row
  // 2, square foot (56) row 17, cubic foot (130) row 18, pound (162) row 1 and hour (168) row 3.
  // The code must already lie in the unit table, since the last line takes anything above 166 for
  // a time.
  if (code <= 16)
    return code;
  if (code <= 54)
    return 2;
  if (code <= 95)
    return 17;
  if (code <= 153)
    return 18;
  return code <= 166 ? 1 : 3;
}

// Codes 0 to 16 are the dimensionless unit and the SI units, whose factor is 1, so reduce() can
// leave them out of the product.
bool isBaseUnit(int code)
{
  return code >= 0 && code <= 16;
}

// One place more than the unit table, because the litre (177) has direct factors but no entry in
// kUnits.
constexpr int kDirectSize = QorUnitCode::kLiter + 1;

/// Direct factors between the common units, from one code to another. The
/// three groups are sized in whole units of 0.1 mm (squared, cubed), so each
/// factor is one correctly rounded division of exact numbers.
class DirectTable {
public:
  // Each list holds units of one kind only, because fill() relates every unit in a list to every
  // other. Even the largest size here, 1e12, is an exact integer in a double.
  DirectTable()
  {
    using namespace QorUnitCode;
    fill({{kMeter, 1e4},
          {kDecimeter, 1e3},
          {kCentimeter, 1e2},
          {kMillimeter, 10},
          {kYard, 9144},
          {kFoot, 3048},
          {kInch, 254}});
    fill({{kSquareMeter, 1e8},
          {kSquareDecimeter, 1e6},
          {kSquareCentimeter, 1e4},
          {kSquareMillimeter, 1e2},
          {kSquareYard, 9144.0 * 9144},
          {kSquareFoot, 3048.0 * 3048},
          {kSquareInch, 254.0 * 254}});
    fill({{kCubicMeter, 1e12},
          {kLiter, 1e9},
          {kCubicCentimeter, 1e6},
          {kCubicMillimeter, 1e3},
          {kCubicYard, 9144.0 * 9144 * 9144},
          {kCubicFoot, 3048.0 * 3048 * 3048},
          {kCubicInch, 254.0 * 254 * 254}});
  }
  // Row by source, column by target: foot to metre sits at 30 * 178 + 2 = 5342. The indices are
  // not checked here, so callers test both codes with inDirectTable() first.
  std::optional<double>& at(int from, int to) { return mFactors[from * kDirectSize + to]; }

private:
  void fill(std::initializer_list<std::pair<int, double>> sizes)
  {
    // Both directions are stored, each as its own division, so neither suffers the extra rounding
    // of a reciprocal. Inch to metre is 254 / 10000 = 0.0254, and metre to inch is 10000 / 254. A
    // unit paired with itself stays empty.
    for (const auto& [from, fromSize] : sizes)
      for (const auto& [to, toSize] : sizes)
        if (from != to)
          at(from, to) = fromSize / toSize;
  }
  std::vector<std::optional<double>> mFactors =
      std::vector<std::optional<double>>(kDirectSize * kDirectSize);
};

// The one table that all conversions share. It is built on first use, and a factor changed through
// the returned reference affects every later lookup.
DirectTable& directTable()
{
  static DirectTable table;
  return table;
}

bool inDirectTable(int code)
{
  return code >= 0 && code < kDirectSize;
}

/// The direct factor from one code to the other, or the reciprocal of the
/// reverse one; nothing when neither is known.
std::optional<double> directFactor(int from, int to)
{
  // This range check must come before at(), since items read from a record may carry codes outside
  // the table.
  if (!inDirectTable(from) || !inDirectTable(to))
    return std::nullopt;
  if (const auto& forward = directTable().at(from, to))
    return forward;
  // Reached only when the forward entry is empty, which lets a factor set in one direction serve
  // both.
  if (const auto& reverse = directTable().at(to, from))
    return 1.0 / *reverse;
  return std::nullopt;
}

/// Named units that are powers of a length, in the order they are tried.
struct Equivalence {
  // One `named` unit equals `length` raised to `exponent`: a square foot is the foot to the power
  // 2.
  int named;
  int length;
  int exponent;
};
// For each length the cube stands before the square. The other way round, m^3 would become a
// square metre times a metre and never reach the cubic metre.
constexpr std::array<Equivalence, 13> kEquivalences = {{
    {QorUnitCode::kCubicMeter, QorUnitCode::kMeter, 3},
    {QorUnitCode::kSquareMeter, QorUnitCode::kMeter, 2},
    {QorUnitCode::kSquareDecimeter, QorUnitCode::kDecimeter, 2},
    {QorUnitCode::kCubicCentimeter, QorUnitCode::kCentimeter, 3},
    {QorUnitCode::kSquareCentimeter, QorUnitCode::kCentimeter, 2},
    {QorUnitCode::kCubicMillimeter, QorUnitCode::kMillimeter, 3},
    {QorUnitCode::kSquareMillimeter, QorUnitCode::kMillimeter, 2},
    {QorUnitCode::kCubicYard, QorUnitCode::kYard, 3},
    {QorUnitCode::kSquareYard, QorUnitCode::kYard, 2},
    {QorUnitCode::kCubicFoot, QorUnitCode::kFoot, 3},
    {QorUnitCode::kSquareFoot, QorUnitCode::kFoot, 2},
    {QorUnitCode::kCubicInch, QorUnitCode::kInch, 3},
    {QorUnitCode::kSquareInch, QorUnitCode::kInch, 2},
}};

// The group codes in stream order for a unit: its version, 90 with the number of items, then 92
// and 93 for each item, and 91 last. A value with a unit writes its own version, 140, the whole
// unit, then 94. The readers reject any other order.
constexpr int kItemCountGroup = 90, kStatusGroup = 91, kCodeGroup = 92, kExponentGroup = 93;
constexpr int kValueGroup = 140, kVarStatusGroup = 94;

} // namespace

// The litre also gives an empty name, since its code 177 lies just past the table.
std::string qorUnitName(int code)
{
  return code >= 0 && code <= QorUnitCode::kLast ? kUnits[code].name : "";
}

// ---- factors ----

QorUnitFactor& QorUnitFactor::multiplyBy(const QorUnitFactor& other)
{
  // A missing factor changes nothing, so the product of two missing ones is still missing. When
  // only this one is missing, value() supplies 1 and the result is the other factor.
  if (!other.mEmpty)
    set(value() * other.mValue);
  return *this;
}

QorUnitFactor& QorUnitFactor::divideBy(const QorUnitFactor& other)
{
  // A missing divisor counts as 1 and leaves this factor as it was, even if that is missing too.
  if (other.mEmpty)
    return *this;
  set(std::abs(other.mValue) > kQorUnitTolerance ? value() / other.mValue : HUGE_VAL);
  return *this;
}

QorUnitFactor& QorUnitFactor::power(int n)
{
  // A missing factor stands for 1, and 1 to any power is 1, so it can stay missing.
  if (!mEmpty)
    mValue = std::pow(mValue, n);
  return *this;
}

bool QorUnitFactor::operator==(const QorUnitFactor& other) const
{
  // A missing factor and one set to 1 multiply alike but are not equal here.
  return mEmpty == other.mEmpty && std::abs(mValue - other.mValue) < kQorUnitTolerance;
}

// ---- unit types ----

QorUnitType::QorUnitType(int code, int exponent)
{
  set(code, exponent);
}

// The base part starts fresh and only the items and the status are taken over. copyFrom() is the
// path that also runs the base class's copy.
QorUnitType::QorUnitType(const QorUnitType& other)
    : QorImpObj(), mItems(other.mItems), mStatus(other.mStatus)
{
}

QorUnitType& QorUnitType::operator=(const QorUnitType& other)
{
  mItems = other.mItems;
  mStatus = other.mStatus;
  return *this;
}

namespace {
// No unit has a power near the int range; a damaged record's powers would overflow when summed.
constexpr std::int64_t kMaxReadExponent = 1024;

// Takes 64 bits so that a number read from DXF can be tested before it is narrowed to int. Both
// limits are included.
bool isReadableExponent(std::int64_t exponent)
{
  return exponent >= -kMaxReadExponent && exponent <= kMaxReadExponent;
}
} // namespace

void QorUnitType::set(int code, int exponent)
{
  mItems.clear();
  mStatus = 0;
  // Code 0 or power 0 leaves the list empty, so `set(0)` is the way to clear a unit.
  if (code != 0 && exponent != 0)
    mItems.emplace_back(code, exponent);
}

// Keeps the list's invariant: ascending codes, one item per code, no zero powers. isEqual()
// compares the lists item by item and depends on it, so changes to single items should go through
// here.
void QorUnitType::add(int code, int exponent)
{
  // Finds the code's item or, if there is none, the place where inserting it keeps the order.
  // Adding metre^-2 to metre^2 gives 0 and erases the item, while adding foot^1 inserts it after
  // the metre.
  const auto at = std::ranges::lower_bound(mItems, code, {}, &Item::first);
  if (at != mItems.end() && at->first == code) {
    at->second += exponent;
    if (at->second == 0)
      mItems.erase(at);
    return;
  }
  if (exponent != 0)
    mItems.insert(at, {code, exponent});
}

QorUnitType& QorUnitType::multiplyBy(const QorUnitType& other)
{
  for (const auto& [code, exponent] : other.mItems)
    add(code, exponent);
  return *this;
}

QorUnitType& QorUnitType::divideBy(const QorUnitType& other)
{
  for (const auto& [code, exponent] : other.mItems)
    add(code, -exponent);
  return *this;
}

QorUnitType& QorUnitType::power(int n)
{
  // Anything to the power 0 has no unit. The items must be removed, because multiplying their
  // powers by 0 would leave zero powers in the list; any other n keeps both order and non-zero
  // powers.
  if (n == 0)
    mItems.clear();
  for (auto& item : mItems)
    item.second *= n;
  return *this;
}

// Rewrites the unit in codes 1 to 9 and answers what one of it measures in them. A square foot
// gives 0.09290304 and metre^2; a newton gives kilogram * metre * second^-2 and a missing factor,
// which acts as 1.
QorUnitFactor QorUnitType::reduce(QorUnitType& base) const
{
  QorUnitFactor factor;
  base.set(0);
  for (const auto& [code, exponent] : mItems) {
    // Must come before the lookups below, which index the tables by code. The litre takes this
    // path as well, so it is compatible with another litre but not with a cubic metre.
    if (code < 0 || code > QorUnitCode::kLast) {
      base.add(code, exponent); // unknown: only the same code matches it
      continue;
    }
    if (!isBaseUnit(code)) {
      QorUnitFactor own;
      own.set(kUnits[code].factor);
      factor.multiplyBy(own.power(exponent));
    }
    const Exponents& row = kDimensionRows[dimensionRow(code)];
    // Adding through add() lets dimensions cancel between items: for mile / kilometre the metre is
    // added once with power 1 and once with -1, and `base` ends up empty.
    for (int d = 0; d < kBaseDimensions; ++d)
      if (row[d] != 0)
        base.add(d + 1, row[d] * exponent);
  }
  return factor;
}

bool QorUnitType::isCompatible(const QorUnitType& other) const
{
  // Only the reduced units are compared and the factors are dropped, so a joule is compatible with
  // a newton metre.
  QorUnitType mine, theirs;
  reduce(mine);
  other.reduce(theirs);
  return mine.isEqual(theirs);
}

// Gives powers of a length the same code as the named unit, so that the direct table can match
// them. Each rule applies at most once: foot^5 becomes a cubic foot times a square foot, while
// foot^7 still keeps foot^2.
void QorUnitType::normalize()
{
  for (const Equivalence& e : kEquivalences) {
    const auto found = std::ranges::find(mItems, e.length, &Item::first);
    // Too small a power is left alone. The absolute value lets negative powers through, so inch^-2
    // becomes square inch^-1.
    if (found == mItems.end() || std::abs(found->second) < e.exponent)
      continue;
    // Read before the first add(), which can erase the item that `found` points to. If the named
    // unit is already in the list, the second add() merges the two.
    const int sign = found->second > 0 ? 1 : -1;
    add(e.length, -sign * e.exponent);
    add(e.named, sign);
  }
}

int QorUnitType::conversionFactor(const QorUnitType& to, QorUnitFactor& factor) const
{
  // Cleared first, so a mismatch hands back a missing factor, which acts as 1, and never one left
  // from an earlier call.
  factor = {};
  // Direct factors first: the litre is known to them only.
  if (mItems.size() == 1 && to.mItems.size() == 1 && mItems[0].second == 1 &&
      to.mItems[0].second == 1) {
    // This lookup comes before the check on dimensions, so a factor set by
    // qorSetUnitConversionFactor() is used even between units of different kinds, as long as both
    // stand alone at power 1.
    if (const auto direct = directFactor(mItems[0].first, to.mItems[0].first)) {
      factor.set(*direct);
      return 0;
    }
  }
  // The litre fails here in any compound unit: litre per second does not match cubic metre per
  // second, because its code stays as it is when reduced.
  if (!isCompatible(to))
    return QorUnitVar::kMismatch;
  // Copies, because the steps below rename and use up items while both units must stay as they
  // are.
  QorUnitType a(*this), b(to);
  a.normalize();
  b.normalize();
  std::size_t i = 0, j = 0;
  while (i < a.mItems.size() && j < b.mItems.size()) {
    const auto [codeA, expA] = a.mItems[i];
    const auto [codeB, expB] = b.mItems[j];
    // Only powers of one sign cancel: one of the two items then goes.
    const bool sameSign = (expA > 0) == (expB > 0);
    // Equal codes need no factor here; they cancel in a / b further down. Opposite signs are
    // passed over because subtracting the same power from both would make one of them grow.
    const auto direct =
        codeA == codeB || !sameSign ? std::optional<double>() : directFactor(codeA, codeB);
    if (!direct) {
      ++i;
      continue;
    }
    // The power nearer to zero, sign included. For 1/foot to 1/metre n is -1, so the step is
    // 0.3048^-1, about 3.2808. Subtracting n empties at least one of the two items, which is why
    // the restarted walk comes to an end.
    const int n = std::abs(expA) <= std::abs(expB) ? expA : expB;
    QorUnitFactor step;
    step.set(*direct);
    factor.multiplyBy(step.power(n));
    a.add(codeA, -n);
    b.add(codeB, -n);
    // The lists changed under the indices: start the walk again.
    i = 0;
    j = 0;
  }
  // What is left of the two is dimensionless as a quotient: its base factor.
  if (!a.mItems.empty() || !b.mItems.empty()) {
    QorUnitType base;
    // For mile to kilometre no direct factor exists, so all of it falls to this step: 1609.344 *
    // 1000^-1 = 1.609344. `base` is only there to receive the reduced unit, which is not needed.
    factor.multiplyBy((a / b).reduce(base));
  }
  return 0;
}

Kymo::ErrorStatus QorUnitType::copyFrom(const KyRxObject* other)
{
  const auto* unit = QorUnitType::cast(other);
  if (!unit)
    return Kymo::eWrongObjectType;
  // The base copy runs first, so if it fails the items and status here are untouched. The
  // assignment after it covers only this class's own fields.
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  *this = *unit;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUnitType::qdfOutUnit(KyDbQdfFiler* filer) const
{
  filer->writeInt16(kCurrentVersion);
  filer->writeInt32(std::int32_t(mItems.size()));
  for (const auto& [code, exponent] : mItems) {
    filer->writeInt32(code);
    filer->writeInt32(exponent);
  }
  return filer->writeInt16(std::int16_t(mStatus));
}

Kymo::ErrorStatus QorUnitType::qdfInUnit(KyDbQdfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  std::uint32_t count = 0;
  // The size given with the count is that of one item as read below, a code and a power of four
  // bytes each. It has to change if the item layout does.
  if (auto es = filer->readCount(&count, 2 * sizeof(std::int32_t)); es != Kymo::eOk)
    return es;
  std::vector<Item> items;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int32_t code = 0, exponent = 0;
    filer->readInt32(&code);
    filer->readInt32(&exponent);
    items.emplace_back(code, exponent);
  }
  std::int16_t status = 0;
  filer->readInt16(&status);
  // The reads in the loop are not checked one by one, so this test must come before anything is
  // stored. Until then the items sit in a local list, and a failed read leaves the unit as it was.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!std::ranges::all_of(items, [](const Item& item) { return isReadableExponent(item.second); }))
    return qorQdfFail(filer, Kymo::eInvalidInput, "unit power out of range");
  // Items go in one by one, so a damaged list still comes out sorted and without zeros.
  mItems.clear();
  for (const auto& [code, exponent] : items)
    add(code, exponent);
  mStatus = status;
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUnitType::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return qdfOutUnit(filer);
}

Kymo::ErrorStatus QorUnitType::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qdfInUnit(filer);
}

Kymo::ErrorStatus QorUnitType::dxfOutUnit(KyDbDxfFiler* filer) const
{
  if (auto es = qorDxfOutVersion(filer, "QorUnitType", kCurrentVersion); es != Kymo::eOk)
    return es;
  filer->writeInt32(kItemCountGroup, std::int32_t(mItems.size()));
  for (const auto& [code, exponent] : mItems) {
    filer->writeInt32(kCodeGroup, code);
    filer->writeInt32(kExponentGroup, exponent);
  }
  return filer->writeInt32(kStatusGroup, mStatus);
}

Kymo::ErrorStatus QorUnitType::dxfInUnit(KyDbDxfFiler* filer)
{
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorUnitType", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  if (filer->readItem(&item) != Kymo::eOk || item.code != kItemCountGroup)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  const std::int64_t count = item.asInt();
  // Collects into a separate unit, so an error halfway leaves this one unchanged. Going through
  // add() also sorts the items, merges repeated codes and drops powers that sum to zero.
  QorUnitType read;
  // No memory is set aside from the count. If it is larger than the number of pairs present, the
  // first item with another group code ends the read with an error.
  for (std::int64_t i = 0; i < count; ++i) {
    KyDbDxfItem code, exponent;
    if (filer->readItem(&code) != Kymo::eOk || code.code != kCodeGroup ||
        filer->readItem(&exponent) != Kymo::eOk || exponent.code != kExponentGroup)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    // Both numbers are tested at full width, before the casts to int on the next step could cut
    // them.
    if (!std::in_range<int>(code.asInt()) || !isReadableExponent(exponent.asInt()))
      return qorDxfFail(filer, Kymo::eInvalidInput, "unit code or power out of range");
    read.add(int(code.asInt()), int(exponent.asInt()));
  }
  if (filer->readItem(&item) != Kymo::eOk || item.code != kStatusGroup)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  mItems = std::move(read.mItems);
  mStatus = std::int32_t(item.asInt());
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUnitType::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Nothing is written for a file filer: this test comes before the base class puts out its
  // fields.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return dxfOutUnit(filer);
}

Kymo::ErrorStatus QorUnitType::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return dxfInUnit(filer);
}

// ---- values with units ----

QorUnitVar::QorUnitVar(double value, const QorUnitType& unit, int power)
    : mValue(value), mUnit(unit)
{
  // Only the unit is raised, not the value: 5 with foot and power 2 means 5 square feet. Power 0
  // makes the value unitless.
  mUnit.power(power);
}

QorUnitVar::QorUnitVar(const QorUnitVar& other)
    : QorImpObj(), mValue(other.mValue), mUnit(other.mUnit), mStatus(other.mStatus)
{
}

QorUnitVar& QorUnitVar::operator=(const QorUnitVar& other)
{
  mValue = other.mValue;
  mUnit = other.mUnit;
  mStatus = other.mStatus;
  return *this;
}

void QorUnitVar::set(double value, const QorUnitType& unit)
{
  // The status is not part of what is set and keeps its earlier value.
  mValue = value;
  mUnit = unit;
}

void QorUnitVar::valueAndUnit(double& value, QorUnitType& unit) const
{
  value = mValue;
  unit = mUnit;
}

int QorUnitVar::convertTo(const QorUnitType& unit)
{
  // Works on a temporary because convertedTo() sets the value to 0 on a mismatch. Here that result
  // is discarded and only its status is handed back.
  QorUnitVar converted;
  convertedTo(unit, converted);
  if (converted.mStatus == 0)
    *this = converted;
  return converted.mStatus;
}

void QorUnitVar::convertedTo(const QorUnitType& unit, QorUnitVar& result) const
{
  QorUnitFactor factor;
  result.mStatus = mUnit.conversionFactor(unit, factor);
  result.mUnit = unit;
  result.mValue = result.mStatus == 0 ? factor.apply(mValue) : 0.0;
}

void QorUnitVar::divideBy(double x)
{
  // The test is absolute, so any divisor smaller than 1e-10 in size counts as zero, whatever the
  // value or unit.
  if (std::abs(x) < kQorUnitTolerance) {
    mStatus = kDivisionByZero;
    return;
  }
  mValue /= x;
}

QorUnitVar QorUnitVar::power(int n) const
{
  // Value and unit are both raised: 3 metres to the power 2 is 9 with metre^2.
  return QorUnitVar(std::pow(mValue, n), mUnit, n);
}

QorUnitVar QorUnitVar::inverse() const
{
  QorUnitVar result(*this);
  // For a value near zero, the result keeps both the value and the unit uninverted and carries
  // status 3. Otherwise 4 seconds becomes 0.25 with second^-1.
  if (std::abs(mValue) < kQorUnitTolerance) {
    result.mStatus = kDivisionByZero;
    return result;
  }
  result.mValue = 1.0 / mValue;
  result.mUnit.invert();
  return result;
}

QorUnitVar QorUnitVar::operator-() const
{
  QorUnitVar result(*this);
  result.mValue = -mValue;
  return result;
}

QorUnitVar operator+(const QorUnitVar& a, const QorUnitVar& b)
{
  QorUnitVar result;
  // The sum is in the unit of `a`: 1 metre plus 1 foot is 1.3048 metres. On a mismatch the
  // converted value is 0, so the result is the value of `a` with status 1.
  b.convertedTo(a.mUnit, result);
  result.mValue = a.mValue + result.mValue;
  return result;
}

QorUnitVar operator-(const QorUnitVar& a, const QorUnitVar& b)
{
  // Goes through the addition, so the result has the unit of `a` and reports a mismatch in the
  // same way.
  return a + (-b);
}

QorUnitVar operator*(const QorUnitVar& a, const QorUnitVar& b)
{
  // Units are joined without converting: 2 metres times 3 feet is 6 metre foot. A later
  // convertTo() square metres gives 6 * 0.3048 = 1.8288.
  return QorUnitVar(a.mValue * b.mValue, a.mUnit * b.mUnit);
}

QorUnitVar operator/(const QorUnitVar& a, const QorUnitVar& b)
{
  QorUnitVar result(a.mValue, a.mUnit / b.mUnit);
  // The quotient's unit is set before this division, so with a divisor near zero the result has
  // that unit, the undivided value of `a` and status 3.
  result.divideBy(b.mValue);
  return result;
}

bool QorUnitVar::operator==(const QorUnitVar& other) const
{
  // No conversion takes place: 1 metre and 100 centimetres are not equal until one is converted to
  // the other's unit. The status is not compared.
  return mUnit.isEqual(other.mUnit) && std::abs(mValue - other.mValue) < kQorUnitTolerance;
}

Kymo::ErrorStatus QorUnitVar::copyFrom(const KyRxObject* other)
{
  const auto* var = QorUnitVar::cast(other);
  if (!var)
    return Kymo::eWrongObjectType;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  *this = *var;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUnitVar::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(mValue);
  // The unit goes in without the base class's fields but with its own version number, so the two
  // classes' versions are read separately.
  mUnit.qdfOutUnit(filer);
  return filer->writeInt16(std::int16_t(mStatus));
}

Kymo::ErrorStatus QorUnitVar::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // Value, unit and status are read into locals and stored together at the end, so an error in
  // between never leaves a new number with an old unit.
  double value = 0.0;
  QorUnitType unit;
  std::int16_t status = 0;
  filer->readDouble(&value);
  if (auto es = unit.qdfInUnit(filer); es != Kymo::eOk)
    return es;
  if (auto es = filer->readInt16(&status); es != Kymo::eOk)
    return es;
  mValue = value;
  mUnit = unit;
  mStatus = status;
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorUnitVar::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorUnitVar", kCurrentVersion);
  filer->writeDouble(kValueGroup, mValue);
  mUnit.dxfOutUnit(filer);
  return filer->writeInt32(kVarStatusGroup, mStatus);
}

Kymo::ErrorStatus QorUnitVar::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorUnitVar", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  KyDbDxfItem value, status;
  // The value has to come before the unit and the status after it, matching dxfOutFields(). The
  // members are assigned only once all three are read.
  if (filer->readItem(&value) != Kymo::eOk || value.code != kValueGroup)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  QorUnitType unit;
  if (auto es = unit.dxfInUnit(filer); es != Kymo::eOk)
    return es;
  if (filer->readItem(&status) != Kymo::eOk || status.code != kVarStatusGroup)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  mValue = value.asDouble();
  mUnit = unit;
  mStatus = std::int32_t(status.asInt());
  setVersion(version);
  return Kymo::eOk;
}

// ---- free functions ----

void qorSetUnitConversionFactor(int from, int to, double factor)
{
  // Sets one direction only. For a pair the table already fills, such as foot and metre, the
  // reverse keeps its own entry and must be set too if both are to agree; for an empty pair the
  // reverse is taken as the reciprocal.
  if (inDirectTable(from) && inDirectTable(to))
    directTable().at(from, to) = factor;
}

double qorGetUnitConversionFactor(int from, int to)
{
  QorUnitFactor factor;
  // The status is dropped, so a result of 1 can mean equal units or units that do not match.
  QorUnitType(from).conversionFactor(QorUnitType(to), factor);
  return factor.value();
}

double qorConvertUnits(double value, int from, int to, int power)
{
  // 144 with inch, foot and power 2 becomes 144 inch^2. Both units are renamed as squares, the
  // direct factor is 64516 / 9290304, and the answer is 1 up to rounding. If the units do not
  // match, the value comes back unchanged.
  QorUnitVar var(value, QorUnitType(from), power);
  var.convertTo(QorUnitType(to, power));
  return var.value();
}
