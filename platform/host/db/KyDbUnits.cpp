// KyDbUnits.cpp - unit formatting and parsing of distances and angles.
#include "KyDbUnits.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyGePoint3d.h"

namespace {
// This is the highest precision that kydbRToS and kydbAngToS accept. For fractions it makes the
// finest denominator 2^8 = 256.
constexpr int kMaxPrecision = 8;
constexpr double kInchesPerFoot = 12.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The values are the LUNITS numbers, so they start at 1, while the angular ones below start at 0
// for AUNITS. The range checks compare against the first and last names, so a new unit must go
// between them or move those checks.
enum Linear { kScientific = 1, kDecimal, kEngineering, kArchitectural, kFractional };
enum Angular { kDegrees = 0, kDms, kGrads, kRadians, kSurveyor };

struct Setting {
  int units, precision;
};

/// -1 stands for the working database's value (the host defaults without one).
Setting resolve(int units, int precision, bool angular)
{
  // The database may be null, so each setting below is looked up only behind a test for it. A
  // units or precision value other than -1 passes through unchecked, and the callers test the
  // range of what comes back.
  const KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (units == -1)
    units = angular ? (db ? db->aunits() : kDegrees) : (db ? db->lunits() : kDecimal);
  if (precision == -1)
    precision = angular ? (db ? db->auprec() : 0) : (db ? db->luprec() : 4);
  return {units, precision};
}

std::string printed(const char* format, double value, int precision)
{
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

/// "W N/D" of a count of 1/2^precision parts, leaving out a zero part.
std::string fraction(std::int64_t parts, int precision, bool keepWhole)
{
  // The caller has already rounded the value to whole parts, so the split is exact. At precision
  // 4, 56 parts are 3 whole and 8/16.
  std::int64_t denominator = std::int64_t(1) << precision;
  const std::int64_t whole = parts / denominator;
  std::int64_t numerator = parts % denominator;
  // The denominator is a power of two, so dividing both by 2 until the numerator is odd gives the
  // lowest terms: 8/16 becomes 1/2. A zero numerator skips the loop, which would otherwise not
  // end.
  while (numerator && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  // The whole part is written when it is nonzero, when the caller asks for it, or when there is no
  // fraction to show. Half a unit gives "1/2", or "0 1/2" with keepWhole, and zero gives "0"
  // rather than an empty text.
  std::string text = whole || keepWhole || !numerator ? std::to_string(whole) : "";
  if (numerator)
    text +=
        (text.empty() ? "" : " ") + std::to_string(numerator) + "/" + std::to_string(denominator);
  return text;
}

std::string linearText(double magnitude, int units, int precision)
{
  switch (units) {
  case kScientific:
    return printed("%.*E", magnitude, precision);
  case kDecimal:
    return printed("%.*f", magnitude, precision);
  case kEngineering: {
    const double step = std::pow(10.0, precision);
    // Rounding to the shown places comes before the split into feet, so that a carry reaches the
    // feet. At precision 2, 11.996 becomes 12.00 and then 1 foot and 0.00 inches; split first, it
    // would show 12.00 inches under 0 feet.
    const double inches = std::round(magnitude * step) / step;
    const double feet = std::floor(inches / kInchesPerFoot);
    return printed("%.0f'-", feet, 0) +
           printed("%.*f\"", std::max(0.0, inches - feet * kInchesPerFoot), precision);
  }
  case kArchitectural: {
    const std::int64_t perInch = std::int64_t(1) << precision;
    // The length is counted in the smallest shown part of an inch, which settles the rounding
    // before feet are taken off. 15.5 at precision 4 is 248 parts; a foot is 192, so 1 foot and 56
    // parts remain, giving 1'-3 1/2".
    const auto parts = static_cast<std::int64_t>(std::llround(magnitude * double(perInch)));
    const std::int64_t perFoot = perInch * 12;
    return std::to_string(parts / perFoot) + "'-" + fraction(parts % perFoot, precision, true) +
           "\"";
  }
  // Fractional units land here, the one value left once kydbRToS has checked the range.
  default: {
    const std::int64_t perUnit = std::int64_t(1) << precision;
    return fraction(std::llround(magnitude * double(perUnit)), precision, false);
  }
  }
}

// Tells whether a printed magnitude shows nothing but zeros, so that kydbRToS can drop the minus
// of a value that rounds away: -0.00001 at precision 4 gives "0.0000", not "-0.0000".
bool isZeroText(const std::string& text)
{
  for (char c : text)
    if (c >= '1' && c <= '9')
      return false;
  return true;
}

/// Degrees as "DdM'S\"", as far as the precision goes (seconds' decimals above 4).
std::string dmsText(double degrees, int precision)
{
  const int decimals = std::max(0, precision - 4);
  // The unit is the smallest shown step in seconds: a degree at precision 0, a minute at 1 and 2,
  // a second at 3 and 4, then decimals of a second, such as 0.01 at precision 6. Rounding the
  // entire angle to it first carries upward, so 29.99999 at precision 4 gives 30d0'0" and not
  // 29d59'60".
  const double unit = precision == 0 ? 3600.0 : precision <= 2 ? 60.0 : std::pow(10.0, -decimals);
  const double seconds = std::round(degrees * 3600.0 / unit) * unit;
  // The small addition keeps a quotient that floating point left just under a whole number from
  // losing a degree; the minutes do the same. The differences taken afterwards can then fall
  // slightly below zero, which the max calls clamp.
  const auto whole = static_cast<std::int64_t>(std::floor(seconds / 3600.0 + 1e-9));
  const double restSeconds = std::max(0.0, seconds - double(whole) * 3600.0);
  const auto minutes = static_cast<std::int64_t>(std::floor(restSeconds / 60.0 + 1e-9));
  std::string text = std::to_string(whole) + "d";
  if (precision >= 1)
    text += std::to_string(minutes) + "'";
  if (precision >= 3)
    text += printed("%.*f\"", std::max(0.0, restSeconds - double(minutes) * 60.0), decimals);
  return text;
}

std::string bearingText(double degrees, int precision)
{
  // Brings any angle, negative ones too, into one turn from 0 up to 360: -90 becomes 270.
  const double full = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
  struct Quadrant {
    double axis;
    const char* text;
  };
  // An angle counts as an axis when its distance from it prints as zero at this precision, so the
  // text does not show a zero angle between two letters. 89.9999 at precision 4 is 0.36 seconds
  // off and gives "N". 360 is listed beside 0 to catch angles just short of a full turn.
  for (const Quadrant& exact : {Quadrant{0, "E"}, {90, "N"}, {180, "W"}, {270, "S"}, {360, "E"}})
    if (dmsText(std::fabs(full - exact.axis), precision) == dmsText(0, precision))
      return exact.text;
  // Bearings are measured from north or south toward east or west, so each quadrant takes its
  // distance from 90 or 270. 30 degrees gives N60dE at precision 0, and 225 gives S45dW.
  if (full < 90)
    return "N" + dmsText(90 - full, precision) + "E";
  if (full < 180)
    return "N" + dmsText(full - 90, precision) + "W";
  if (full < 270)
    return "S" + dmsText(270 - full, precision) + "W";
  return "S" + dmsText(full - 270, precision) + "E";
}

// ---- parsing ----

/// Reads text from the front of a view, leaving the rest.
class Reader {
public:
  // The reader holds just a view: the text must outlive it, and copying it is a cheap way to try a
  // reading and drop it if it fails.
  explicit Reader(std::string_view text) : mText(text) { skipBlanks(); }
  bool atEnd() const { return mText.empty(); }
  char peek() const { return mText.empty() ? '\0' : mText.front(); }
  // Takes one character if it is next, in either case, and otherwise leaves the text as it is.
  bool take(char c)
  {
    if (mText.empty() || std::toupper(static_cast<unsigned char>(mText.front())) !=
                             std::toupper(static_cast<unsigned char>(c)))
      return false;
    mText.remove_prefix(1);
    return true;
  }
  void skipBlanks()
  {
    while (!mText.empty() && std::isspace(static_cast<unsigned char>(mText.front())))
      mText.remove_prefix(1);
  }
  /// An unsigned decimal number (exponent allowed).
  std::optional<double> number()
  {
    // The front must be a digit or a point, because from_chars by itself would also take a minus,
    // "inf" or "nan". On failure nothing is consumed.
    if (mText.empty() ||
        !(std::isdigit(static_cast<unsigned char>(mText.front())) || mText.front() == '.'))
      return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(mText.data(), mText.data() + mText.size(), value);
    if (ec != std::errc() || !std::isfinite(value))
      return std::nullopt;
    mText.remove_prefix(std::size_t(end - mText.data()));
    return value;
  }
  /// A number, "N/D", "W N/D" or "W-N/D".
  std::optional<double> mixed()
  {
    const std::optional<double> first = number();
    if (!first)
      return std::nullopt;
    if (take('/'))
      return over(*first);
    Reader ahead = *this;
    // The fraction is tried on a copy that replaces this reader only when all of it fits. "3-1/2"
    // gives 3 + 0.5 = 3.5, while for "3-6" the reader stays behind the 3, and the leftover "-6"
    // makes `whole` refuse the text. The first number must be whole, so "1.5 1/2" is no mixed
    // number.
    if ((ahead.take(' ') || ahead.take('-')) && isWhole(*first)) {
      ahead.skipBlanks();
      if (auto numerator = ahead.number(); numerator && isWhole(*numerator) && ahead.take('/'))
        if (auto part = ahead.over(*numerator)) {
          *this = ahead;
          return *first + *part;
        }
    }
    return first;
  }

private:
  static bool isWhole(double value) { return value == std::floor(value); }
  std::optional<double> over(double numerator)
  {
    const std::optional<double> denominator = number();
    if (!isWhole(numerator) || !denominator || !isWhole(*denominator) || *denominator == 0)
      return std::nullopt;
    return numerator / *denominator;
  }
  std::string_view mText;
};

/// Feet and inches ("1'-3 1/2\"", "1'", "3.5\"", "3.5") in inches.
std::optional<double> feetAndInches(Reader& in)
{
  std::optional<double> value = in.mixed();
  if (!value)
    return std::nullopt;
  // A foot mark turns the first number into inches and makes the rest optional: "1'" gives 12, and
  // "1'-3 1/2"" gives 12 + 3.5 = 15.5. Without the mark the number is already inches.
  if (in.take('\'')) {
    const double feet = *value * kInchesPerFoot;
    in.take('-');
    in.skipBlanks();
    if (in.atEnd())
      return feet;
    value = in.mixed();
    if (!value)
      return std::nullopt;
    value = feet + *value;
  }
  in.take('"');
  return value;
}

/// "D", "DdM'", "DdM'S\"" (later parts optional) in degrees.
std::optional<double> dms(Reader& in)
{
  const std::optional<double> degrees = in.number();
  if (!degrees || !in.take('d'))
    return std::nullopt;
  double total = *degrees;
  // Seconds are looked for only after minutes, and a number without its closing mark fails the
  // reading. 45d30' gives 45 + 30/60 = 45.5.
  if (auto minutes = in.number()) {
    if (!in.take('\''))
      return std::nullopt;
    total += *minutes / 60.0;
    if (auto seconds = in.number()) {
      if (!in.take('"'))
        return std::nullopt;
      total += *seconds / 3600.0;
    }
  }
  return total;
}

/// An angle in degrees: DMS, or a number in the units' measure or with a mark.
std::optional<double> plainAngle(Reader& in, int units)
{
  // Degrees, minutes and seconds are tried on a copy, since a plain number such as "45" fails
  // there only after its digits are consumed.
  Reader ahead = in;
  if (auto degrees = dms(ahead)) {
    in = ahead;
    return degrees;
  }
  const std::optional<double> value = in.number();
  if (!value)
    return std::nullopt;
  if (in.take('g') || (units == kGrads && !in.take('r') && !in.take('d')))
    return *value * 0.9;
  if (in.take('r') || units == kRadians)
    return *value * kDegreesPerRadian;
  return value;
}

std::optional<double> bearing(Reader& in)
{
  const bool north = in.take('N');
  if (!north && !in.take('S')) {
    if (in.take('E'))
      return 0.0;
    return in.take('W') ? std::optional(180.0) : std::nullopt;
  }
  in.skipBlanks();
  if (in.atEnd())
    return north ? 90.0 : 270.0;
  const std::optional<double> angle = dms(in);
  Reader plain = in;
  const std::optional<double> measure = angle ? angle : plainAngle(plain, kDegrees);
  if (!angle)
    in = plain;
  in.skipBlanks();
  const bool east = in.take('E');
  if (!measure || (!east && !in.take('W')))
    return std::nullopt;
  // Turns the quadrant back into an angle counted from east, the reverse of bearingText. N30dE
  // gives 90 - 30 = 60, and S30d15'W gives 270 - 30.25 = 239.75.
  if (north)
    return east ? 90.0 - *measure : 90.0 + *measure;
  return east ? 270.0 + *measure : 270.0 - *measure;
}

/// Runs `parse` over the whole text (an optional leading minus negates it).
template <class Parse> std::optional<double> whole(std::string_view text, Parse parse)
{
  Reader in(text);
  const bool negative = in.take('-');
  in.skipBlanks();
  std::optional<double> value = parse(in);
  in.skipBlanks();
  // Text left over fails the conversion, so the parsers may stop early and leave what they don't
  // know to this test.
  if (!value || !in.atEnd())
    return std::nullopt;
  return negative ? -*value : *value;
}
} // namespace

int kydbRToS(double value, int units, int precision, std::string& text)
{
  const Setting s = resolve(units, precision, false);
  if (s.units < kScientific || s.units > kFractional || s.precision < 0 ||
      s.precision > kMaxPrecision || !std::isfinite(value))
    return kKyDbRtError;
  // The magnitude is formatted without its sign, so the rounding and the split into feet deal with
  // nonnegative numbers; the sign goes in front afterwards.
  const std::string magnitude = linearText(std::fabs(value), s.units, s.precision);
  text = (value < 0 && !isZeroText(magnitude) ? "-" : "") + magnitude;
  return kKyDbRtNorm;
}

std::string kydbLengthText(double value)
{
  std::string text;
  if (kydbRToS(value, -1, -1, text) != kKyDbRtNorm)
    return printed("%.*g", value, 6);
  return text;
}

std::string kydbPointText(const KyGePoint3d& point)
{
  return "X=" + kydbLengthText(point.x) + " Y=" + kydbLengthText(point.y) +
         " Z=" + kydbLengthText(point.z);
}

int kydbAngToS(double angle, int units, int precision, std::string& text)
{
  const Setting s = resolve(units, precision, true);
  if (s.units < kDegrees || s.units > kSurveyor || s.precision < 0 || s.precision > kMaxPrecision ||
      !std::isfinite(angle))
    return kKyDbRtError;
  // The second fmod, after a full turn is added, brings a negative angle into one turn: -pi/2
  // becomes 3 pi/2 and prints as 270 degrees.
  const double full = std::fmod(std::fmod(angle, 2 * std::numbers::pi) + 2 * std::numbers::pi,
                                2 * std::numbers::pi);
  const double degrees = full * kDegreesPerRadian;
  switch (s.units) {
  case kDegrees:
    text = printed("%.*f", degrees, s.precision);
    break;
  case kDms:
    text = dmsText(degrees, s.precision);
    break;
  case kGrads:
    text = printed("%.*fg", degrees / 0.9, s.precision);
    break;
  case kRadians:
    text = printed("%.*fr", full, s.precision);
    break;
  default:
    text = bearingText(degrees, s.precision);
  }
  return kKyDbRtNorm;
}

int kydbDisToF(std::string_view text, int units, double& value)
{
  // Only the units matter for reading; the 0 given as precision keeps that setting from being
  // looked up. The value is written after the whole text has been read, so a failure leaves it
  // untouched.
  const int resolved = resolve(units, 0, false).units;
  if (resolved < kScientific || resolved > kFractional)
    return kKyDbRtError;
  const bool feet = resolved == kEngineering || resolved == kArchitectural;
  const std::optional<double> read =
      whole(text, [feet](Reader& in) { return feet ? feetAndInches(in) : in.mixed(); });
  if (!read)
    return kKyDbRtError;
  value = *read;
  return kKyDbRtNorm;
}

int kydbAngToF(std::string_view text, int units, double& value)
{
  const int resolved = resolve(units, 0, true).units;
  if (resolved < kDegrees || resolved > kSurveyor)
    return kKyDbRtError;
  std::optional<double> degrees = whole(text, [resolved](Reader& in) {
    // A bearing is told by its first letter, after any minus and blanks, and is read this way
    // whatever the angular units are.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(in.peek())));
    if (first == 'N' || first == 'S' || first == 'E' || first == 'W')
      return bearing(in);
    return plainAngle(in, resolved);
  });
  if (!degrees)
    return kKyDbRtError;
  // The remainder keeps the sign of the angle, so a negative one gets a full turn added: "-90"
  // gives 3 pi/2, and "450" gives pi/2.
  const double radians = std::fmod(*degrees / kDegreesPerRadian, 2 * std::numbers::pi);
  value = radians < 0 ? radians + 2 * std::numbers::pi : radians;
  return kKyDbRtNorm;
}
