// KyDbDxfTextFiler.cpp - formatting and parsing of ASCII DXF groups.
#include "KyDbDxfTextFiler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include <iconv.h>

#include "KyDbDatabase.h"
#include "KyRxClass.h"

KYRX_DEFINE_MEMBERS(KyDbDxfTextWriter, KyDbDxfFiler, 0, nullptr)

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

/// Room for a code line or a number's value line.
constexpr std::size_t kLineRoom = 40;

/// The code line of each code up to the last of extended data, made at compile
/// time: most lines written are code lines.
struct CodeLine {
  char text[7];
  std::uint8_t size;
};
constexpr int kCodeLines = KyDbDxfCode::kXdataLast + 1;
constexpr auto kCodeLineTable = [] {
  std::array<CodeLine, kCodeLines> table{};
  for (int code = 0; code < kCodeLines; ++code) {
    CodeLine& line = table[std::size_t(code)];
    const int digits = code >= 1000 ? 4 : code >= 100 ? 3 : code >= 10 ? 2 : 1;
    std::size_t at = 0;
    for (int pad = 3 - digits; pad > 0; --pad)
      line.text[at++] = ' ';
    for (int power = digits - 1, rest = code; power >= 0; --power) {
      int unit = 1;
      for (int i = 0; i < power; ++i)
        unit *= 10;
      line.text[at++] = static_cast<char>('0' + rest / unit);
      rest %= unit;
    }
    line.text[at++] = '\n';
    line.size = static_cast<std::uint8_t>(at);
  }
  return table;
}();

// Apart from the common case, so that it alone pays for its buffer's checks.
[[gnu::noinline]] char* putOtherCode(char* at, int code)
{
  // Codes are right-aligned in three columns, as DXF writers do.
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  for (std::ptrdiff_t pad = 3 - (end - digits); pad > 0; --pad)
    *at++ = ' ';
  at = std::copy(static_cast<const char*>(digits), end, at);
  *at++ = '\n';
  return at;
}

char* putCode(char* at, int code)
{
  if (code < 0 || code >= kCodeLines)
    return putOtherCode(at, code);
  // Every caller has made room for a line of a number: a whole table entry fits.
  const CodeLine& line = kCodeLineTable[std::size_t(code)];
  std::memcpy(at, line.text, sizeof line.text);
  return at + line.size;
}

/// True when the shortest form of a whole value is its digits: below 10^15,
/// and no shorter with an exponent ("1e+05" beats "100000").
bool isPlainWhole(double value, std::int64_t& whole)
{
  constexpr double kLimit = 1e15;
  if (!(value > -kLimit && value < kLimit) || value != double(std::int64_t(value)) ||
      (value == 0 && std::signbit(value)))
    return false;
  whole = std::int64_t(value);
  if (whole > -100000 && whole < 100000)
    return true; // five digits at most: never longer than with an exponent
  int digits = 0, zeros = 0;
  bool trailing = true;
  for (std::uint64_t rest = whole < 0 ? 0 - std::uint64_t(whole) : std::uint64_t(whole);
       rest > 0 || digits == 0; rest /= 10) {
    trailing = trailing && rest % 10 == 0 && rest > 0;
    zeros += trailing ? 1 : 0;
    ++digits;
  }
  const int significant = digits - zeros;
  return significant + (significant > 1 ? 1 : 0) + 4 >= digits; // "d.ddde+XX"
}

constexpr double kDecimalPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

/// `isShortDecimal` below 10^6 in one step instead of a try per place: most
/// values of drawings there are such decimals or come from arithmetic and take
/// all 17 digits. A decimal s / 10^p (p up to 9) read as the nearest double,
/// times 10^9, lies within 2.3e-16 of its size from the whole number s * 10^(9-p):
/// nearer than half a unit, so that number's trailing zeros give p, and one
/// division tells whether it reads back. A value farther than twice that from
/// every whole number is none.
bool isDecimalOfFewPlaces(double value, std::int64_t& scaled, int& places)
{
  const double product = value * kDecimalPowers[9];
  std::int64_t nearest = std::int64_t(product + (product < 0 ? -0.5 : 0.5));
  if (!(std::fabs(product - double(nearest)) <= std::fabs(product) * 4.6e-16))
    return false;
  // A step from a whole number, not whole itself: no decimal of few places.
  if (nearest % std::int64_t(kDecimalPowers[9]) == 0)
    return false;
  // Fewer than nine zeros: taken off eight, four, two and one at a time.
  places = 9;
  for (const int zeros : {8, 4, 2, 1})
    if (const auto unit = std::int64_t(kDecimalPowers[zeros]); nearest % unit == 0)
      nearest /= unit, places -= zeros;
  scaled = nearest;
  return double(nearest) / kDecimalPowers[places] == value;
}

/// True when the value is a decimal (not whole) of a few places whose digits
/// are its shortest exact form: `scaled` is the value times 10^places. Each
/// try is exact: the scaled value and the power are exact doubles, so one
/// division rounds as a reader's parse does. From 0.001 up, no exponent is shorter.
bool isShortDecimal(double value, std::int64_t& scaled, int& places)
{
  constexpr double kLimit = 1e15; // far from where a double's steps reach 1
  if (!(std::fabs(value) >= 1e-3 && std::fabs(value) < kLimit) ||
      double(std::int64_t(value)) == value)
    return false;
  if (std::fabs(value) < 1e6)
    return isDecimalOfFewPlaces(value, scaled, places);
  // From 10^6 up, the value at nine places is past the limit: eight tries at most.
  for (places = 1; places < 9; ++places) {
    const double product = value * kDecimalPowers[places];
    if (!(product > -kLimit && product < kLimit))
      return false;
    // Near a whole number the halves can't misround it; the test below holds the rest.
    scaled = std::int64_t(product + (product < 0 ? -0.5 : 0.5));
    if (double(scaled) / kDecimalPowers[places] == value)
      return true;
  }
  return false;
}

/// The digits of a short decimal with its point `places` from the right.
char* putDecimal(char* at, std::int64_t scaled, int places)
{
  if (scaled < 0)
    *at++ = '-';
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits,
                            scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled))
                  .ptr;
  const int count = int(end - digits);
  // A few characters each: plain loops beat calls to copy them.
  if (count <= places) {
    *at++ = '0', *at++ = '.';
    for (int zero = count; zero < places; ++zero)
      *at++ = '0';
  }
  const char* point = count > places ? end - places : nullptr;
  for (const char* digit = digits; digit != end; ++digit) {
    if (digit == point)
      *at++ = '.';
    *at++ = *digit;
  }
  return at;
}

char* putDouble(char* at, double value)
{
  // Most values of drawings are whole or of few decimals: their digits cost
  // far less than the general shortest form.
  std::int64_t whole = 0;
  if (isPlainWhole(value, whole)) {
    at = std::to_chars(at, at + kLineRoom, whole).ptr;
    std::memcpy(at, ".0\n", 3);
    return at + 3;
  }
  int places = 0;
  if (isShortDecimal(value, whole, places)) {
    at = putDecimal(at, whole, places);
    *at++ = '\n';
    return at;
  }
  char* end = std::to_chars(at, at + kLineRoom - 4, value).ptr;
  // Whole values read better with a decimal point, as DXF readers expect reals.
  if (std::find_if(at, end, [](char c) { return c == '.' || c == 'e' || c == 'n'; }) == end)
    *end++ = '.', *end++ = '0';
  *end++ = '\n';
  return end;
}

char* putHex(char* at, std::uint64_t value)
{
  char* end = std::to_chars(at, at + kLineRoom, value, 16).ptr;
  std::transform(at, end, at, [](char c) {
    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  *end++ = '\n';
  return end;
}

/// True for a character a text value can't hold as it is: below a space, beyond ASCII, or "^".
bool toEscape(char c)
{
  return c == '^' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 0x80;
}

// Text is checked and parsed eight characters at a time: a word's bytes.
constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;

/// The eight characters from `at`, the first in the lowest byte.
std::uint64_t wordAt(const char* at)
{
  std::uint64_t eight = 0;
  std::memcpy(&eight, at, sizeof eight);
  if constexpr (std::endian::native == std::endian::big)
    eight = __builtin_bswap64(eight);
  return eight;
}

/// The high bit of each byte of the word that is zero: exact up to the first
/// such byte, while above it a byte may show that isn't.
constexpr std::uint64_t zeroBytes(std::uint64_t eight)
{
  return (eight - kOnes) & ~eight & kHighs;
}

/// True when one of eight characters (a word's bytes) is one to escape: a
/// byte with its high bit, a byte that borrows when a space is taken from it,
/// or one that is zero once "^" is taken out.
bool anyToEscape(std::uint64_t eight)
{
  const std::uint64_t carets = eight ^ (kOnes * '^');
  return ((eight | ((eight - kOnes * ' ') & ~eight) | ((carets - kOnes) & ~carets)) & kHighs) != 0;
}

/// The group code of a point's Y; Z follows ten above it.
constexpr int yCodeOf(int code)
{
  return code + 10;
}

std::string_view trimmed(std::string_view text)
{
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

/// The number of up to eight digit values (0 to 9), the first in the lowest
/// byte, the last in the highest: pairs, then fours, then all, each step one
/// multiplication.
constexpr std::uint64_t eightDigits(std::uint64_t values)
{
  values = (values * (10 * 256 + 1)) >> 8;
  values = ((values & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
  return ((values & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t(1) << 32) + 1)) >> 32;
}

/// The digits from `at` read as one word where the eight characters there
/// hold all of them and the character after them: up to seven digits with,
/// where `point` allows, one decimal point among them (the form nearly all
/// values take). Gives them as one number and how many follow the point;
/// answers where they stop, or null for the reading one character at a time.
[[gnu::always_inline]] inline const char* wordDigits(const char* at, const char* end, bool point,
                                                     std::uint64_t& digits, int& decimals)
{
  if (end - at < 8)
    return nullptr;
  const std::uint64_t values = wordAt(at) ^ (kOnes * '0'); // digits become 0 to 9
  // A byte of 10 or more has its high bit, or gets it when 0x76 is added to its low seven.
  std::uint64_t others = (values | ((values & ~kHighs) + kOnes * 0x76)) & kHighs;
  if (others == 0)
    return nullptr;
  int stop = std::countr_zero(others) / 8, count = stop;
  std::uint64_t packed = values;
  decimals = 0;
  if (point && at[stop] == '.') {
    others &= others - 1;
    if (others == 0)
      return nullptr;
    // The digits after the point move down over it.
    const int dot = stop;
    const std::uint64_t below = (std::uint64_t(1) << (8 * dot)) - 1;
    packed = (values & below) | ((values >> 8) & ~below);
    stop = std::countr_zero(others) / 8;
    count = stop - 1;
    decimals = stop - dot - 1;
  }
  if (count == 0)
    return nullptr;
  // Shifted up to the highest byte: the bytes past the digits fall out, zeros lead.
  digits = eightDigits(packed << (64 - 8 * count));
  return at + stop;
}

/// Bit 7 of each byte of the word at `at` that is no digit.
[[gnu::always_inline]] inline std::uint64_t nonDigits(const char* at)
{
  const std::uint64_t values = wordAt(at) ^ (kOnes * '0');
  return (values | ((values & ~kHighs) + kOnes * 0x76)) & kHighs;
}

/// The most digits a real read at once may have: their number fits 64 bits.
constexpr int kMostDigits = 19;

constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1'000,
                                          10'000,
                                          100'000,
                                          1'000'000,
                                          10'000'000,
                                          100'000'000,
                                          1'000'000'000,
                                          10'000'000'000,
                                          100'000'000'000,
                                          1'000'000'000'000,
                                          10'000'000'000'000,
                                          100'000'000'000'000,
                                          1'000'000'000'000'000,
                                          10'000'000'000'000'000,
                                          100'000'000'000'000'000,
                                          1'000'000'000'000'000'000,
                                          10'000'000'000'000'000'000U};
static_assert(std::size(kPowersOfTen) == kMostDigits + 1);

/// The number of the `count` (at most 19) digits from `at`; the eight bytes
/// from `at`, or from the last eight digits, lie in the text.
[[gnu::always_inline]] inline std::uint64_t digitsAt(const char* at, int count)
{
  const auto word = [](const char* from, int digits) -> std::uint64_t {
    return digits == 0 ? 0 : eightDigits((wordAt(from) ^ (kOnes * '0')) << (64 - 8 * digits));
  };
  if (count > 16)
    return word(at, count - 16) * kPowersOfTen[16] + word(at + count - 16, 8) * kPowersOfTen[8] +
           word(at + count - 8, 8);
  return count > 8 ? word(at, count - 8) * kPowersOfTen[8] + word(at + count - 8, 8)
                   : word(at, count);
}

/// The 8 to 19 digits of a value longer than a word, with at most one decimal
/// point among them, where 24 characters from `at` hold the value and the
/// character after it: as `wordDigits`, or null for the reading one character at a time.
/// `tooLong` tells of more than 19 digits, which no reading of that kind takes.
[[gnu::always_inline]] inline const char*
wideDigits(const char* at, const char* end, std::uint64_t& digits, int& decimals, bool& tooLong)
{
  // The digits after the point are read from up to seven bytes before them.
  if (end - at < 32)
    return nullptr;
  // The stops of three words in one mask of 24 bits, one a byte.
  const auto bits = [](std::uint64_t highs) {
    return unsigned(((highs >> 7) * 0x0102040810204080) >> 56);
  };
  unsigned stops =
      bits(nonDigits(at)) | bits(nonDigits(at + 8)) << 8 | bits(nonDigits(at + 16)) << 16;
  int stop = std::countr_zero(stops), whole = stop, fraction = 0;
  if (stops != 0 && at[stop] == '.') {
    stops &= stops - 1;
    const int next = std::countr_zero(stops);
    fraction = next - stop - 1;
    stop = next;
  }
  // Three words without a stop (but the point) hold more than 19 digits.
  tooLong = stops == 0 || whole + fraction > kMostDigits;
  if (tooLong || whole + fraction == 0)
    return nullptr;
  const char* digitsEnd = at + stop;
  digits = digitsAt(at, whole) * kPowersOfTen[fraction] + digitsAt(digitsEnd - fraction, fraction);
  decimals = fraction;
  return digitsEnd;
}

/// The sign of a real from `at`, stepped over.
[[gnu::always_inline]] inline bool realSign(const char*& at, const char* end)
{
  const bool negative = at != end && *at == '-';
  at += negative ? 1 : 0;
  return negative;
}

/// Whole numbers up to this are exact doubles.
constexpr std::uint64_t kExactWhole = std::uint64_t(1) << 53;

/// The real of `digits` (at most `kExactWhole`) with `decimals` of them after
/// the point. The digits and the powers of ten up to 10^19 are exact doubles,
/// so one division rounds them correctly.
[[gnu::always_inline]] inline double realOf(bool negative, std::uint64_t digits, int decimals)
{
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  static_assert(std::size(kPowers) == kMostDigits + 1);
  const double value = double(digits) / kPowers[decimals];
  return negative ? -value : value;
}

/// The real of more digits than a double holds: their quotient by the power
/// of ten rounded to the 64 bits of an extended real, then to a double. The
/// second rounding agrees with rounding once, unless the first lands midway
/// between two doubles: false there, and where no extended real is wider,
/// for the general parse.
[[gnu::noinline]] bool wideRealOf(bool negative, std::uint64_t digits, int decimals, double& value)
{
  if constexpr (std::numeric_limits<long double>::digits != 64) {
    return false;
  } else {
    // Both exact: the digits fit 64 bits, and 10^19 is 5^19 (44 bits) times a power of two.
    const long double quotient =
        static_cast<long double>(digits) / static_cast<long double>(kPowersOfTen[decimals]);
    // The extended real's significand comes first, its lowest 11 bits below a double's.
    std::uint64_t significand = 0;
    std::memcpy(&significand, &quotient, sizeof significand);
    if ((significand & 0x7FF) == 0x400)
      return false;
    value = static_cast<double>(negative ? -quotient : quotient);
    return true;
  }
}

/// A real of at most seven digits and a point from `at` that a word holds
/// with the character after it, the form nearly all values take; where it
/// stops, or null for `plainReal`.
[[gnu::always_inline]] inline const char* wordReal(const char* at, const char* end, double& value)
{
  const bool negative = realSign(at, end);
  std::uint64_t digits = 0;
  int decimals = 0;
  const char* stop = wordDigits(at, end, true, digits, decimals);
  if (stop)
    value = realOf(negative, digits, decimals);
  return stop;
}

/// A real in plain decimal notation of at most 19 digits from `at`, the form
/// writers mostly use. Answers where the number stops, or null when there is
/// none of that form there or it is left to the general parse.
const char* plainReal(const char* at, const char* end, double& value)
{
  const bool negative = realSign(at, end);
  std::uint64_t digits = 0;
  int decimals = 0;
  bool tooLong = false;
  if (const char* stop = wordDigits(at, end, true, digits, decimals)) {
    at = stop;
  } else if (const char* longer = wideDigits(at, end, digits, decimals, tooLong)) {
    at = longer;
  } else if (tooLong) {
    // Past 19 digits the general parse rounds: it takes them at once, not after
    // a walk that must fail.
    return nullptr;
  } else {
    const char* point = nullptr;
    int count = 0;
    for (; at != end; ++at) {
      if (const auto digit = unsigned(*at - '0'); digit < 10) {
        if (++count > kMostDigits)
          return nullptr;
        digits = digits * 10 + digit;
      } else if (*at == '.' && !point) {
        point = at;
      } else {
        break;
      }
    }
    if (count == 0)
      return nullptr;
    decimals = point ? int(at - point - 1) : 0;
  }
  if (digits <= kExactWhole)
    value = realOf(negative, digits, decimals);
  else if (!wideRealOf(negative, digits, decimals, value))
    return nullptr;
  return at;
}

/// A real from `at` to a line's end, plain or in any form the general parse
/// reads (rounded as it rounds): where it stops, or null for none.
[[gnu::noinline]] const char* anyReal(const char* at, const char* end, double& value)
{
  if (const char* stop = plainReal(at, end, value);
      stop && (stop == end || *stop == '\n' || *stop == '\r'))
    return stop;
  const auto [stop, ec] = std::from_chars(at, end, value);
  return ec == std::errc() ? stop : nullptr;
}

bool parsePlainReal(std::string_view text, double& value)
{
  const char* end = text.data() + text.size();
  return plainReal(text.data(), end, value) == end;
}

template <class T> bool parseNumber(std::string_view text, T& value, int base = 10)
{
  text = trimmed(text);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  std::from_chars_result result{};
  if constexpr (std::is_floating_point_v<T>) {
    if (parsePlainReal(text, value))
      return true;
    result = std::from_chars(text.data(), text.data() + text.size(), value);
  } else {
    result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  }
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

/// A group code line: digits right-aligned, as nearly every writer puts them;
/// anything else goes through the general parse.
bool parseCode(std::string_view line, int& code)
{
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ')
    ++at;
  if (at == line.size() || line.size() - at > 4)
    return parseNumber(line, code);
  int value = 0;
  for (; at < line.size(); ++at) {
    if (line[at] < '0' || line[at] > '9')
      return parseNumber(line, code);
    value = value * 10 + (line[at] - '0');
  }
  code = value;
  return true;
}

int hexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

/// An integer of at most 18 digits from `at` (no overflow); where it stops, or null.
[[gnu::always_inline]] inline const char* plainInt(const char* at, const char* end,
                                                   std::int64_t& value)
{
  const bool negative = at != end && *at == '-';
  const char* digits = at += negative ? 1 : 0;
  std::uint64_t magnitude = 0; // wraps harmlessly on a long run, which is refused
  int decimals = 0;
  if (const char* stop = wordDigits(at, end, false, magnitude, decimals)) {
    at = stop;
  } else {
    for (unsigned digit = 0; at != end && (digit = unsigned(*at - '0')) < 10; ++at)
      magnitude = magnitude * 10 + digit;
  }
  if (at == digits || at - digits > 18)
    return nullptr;
  value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
  return at;
}

// ---- lines scanned in the window: the common forms at once, or false for the
// general reading (the window's end, odd spacing, comments, damage) ----
// The scans that run for every group are inline in it: called, they passed the
// position through memory and cost more than the scanning.

/// Steps over the line's end ("\n" or "\r\n") at `at`.
[[gnu::always_inline]] inline bool lineEndAt(const char*& at, const char* end)
{
  if (at != end && *at == '\r')
    ++at;
  if (at == end || *at != '\n')
    return false;
  ++at;
  return true;
}

/// True for a character that text values escape or that lies beyond ASCII.
bool toUnescape(char c)
{
  return c == '^' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

/// Steps over the line from `at`, eight characters at a time: the line
/// without its end ("\n" or "\r\n") and whether it holds only characters
/// that stand for themselves in text values. False where the window ends first.
[[gnu::always_inline]] inline bool scanText(const char*& at, const char* end,
                                            std::string_view& line, bool& plain)
{
  const char* p = at;
  const char* stop = nullptr;
  std::uint64_t marks = 0;
  for (; !stop && end - p >= 8; p += 8) {
    const std::uint64_t eight = wordAt(p);
    const std::uint64_t breaks = zeroBytes(eight ^ (kOnes * '\n'));
    const std::uint64_t escapes =
        zeroBytes(eight ^ (kOnes * '^')) | zeroBytes(eight ^ (kOnes * '\\')) | (eight & kHighs);
    if (breaks == 0) {
      marks |= escapes;
      continue;
    }
    // Marks above the line's end belong to the next line (or show falsely).
    marks |= escapes & ((breaks & (0 - breaks)) - 1);
    stop = p + std::countr_zero(breaks) / 8;
  }
  for (; !stop && p != end; ++p) {
    if (*p == '\n')
      stop = p;
    else
      marks |= toUnescape(*p) ? 1 : 0;
  }
  if (!stop)
    return false;
  line = std::string_view(at, std::size_t(stop - at));
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  plain = marks == 0;
  at = stop + 1;
  return true;
}

/// Copies the first and the last `sizeof(Word)` of `count` characters (at
/// least one word's, at most two words'): all of them, in two moves.
template <class Word>
[[gnu::always_inline]] inline void copyEnds(char* to, const char* from, std::size_t count)
{
  Word head = 0, tail = 0;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + count - sizeof tail, &tail, sizeof tail);
}

/// Copies the text to `to` in a few moves for the short texts most lines
/// hold, whose call to the library's copy costs more than the copying.
[[gnu::always_inline]] inline void copyText(char* to, std::string_view text)
{
  const char* from = text.data();
  const std::size_t count = text.size();
  if (count > 16) {
    std::memcpy(to, from, count);
  } else if (count >= 8) {
    copyEnds<std::uint64_t>(to, from, count);
  } else if (count >= 4) {
    copyEnds<std::uint32_t>(to, from, count);
  } else if (count > 0) {
    to[0] = from[0], to[count / 2] = from[count / 2], to[count - 1] = from[count - 1];
  }
}

bool scanLine(const char*& at, const char* end, std::string_view& line)
{
  bool plain = false;
  return scanText(at, end, line, plain);
}

/// The tens of a code line's number by its first two characters (the first in
/// the low byte), right-aligned in three columns: "  " 0, " 4" 4, "37" 37;
/// -1 for two that start no such line. Made at compile time.
constexpr auto kCodeTens = [] {
  std::array<std::int8_t, 1 << 16> tens{};
  const auto digit = [](int c) { return c >= '0' && c <= '9'; };
  for (int first = 0; first < 256; ++first)
    for (int second = 0; second < 256; ++second) {
      int value = -1;
      if (first == ' ' && second == ' ')
        value = 0;
      else if (first == ' ' && digit(second))
        value = second - '0';
      else if (digit(first) && digit(second))
        value = (first - '0') * 10 + second - '0';
      tens[std::size_t(first | second << 8)] = static_cast<std::int8_t>(value);
    }
  return tens;
}();

/// A code line as nearly every writer puts it: spaces, then up to four digits.
[[gnu::always_inline]] inline bool scanCode(const char*& at, const char* end, int& code)
{
  // Right-aligned in three columns, as most are: the first two characters
  // looked up together, the third a digit.
  if (end - at >= 5) {
    const int tens = kCodeTens[static_cast<unsigned char>(at[0]) |
                               static_cast<unsigned>(static_cast<unsigned char>(at[1])) << 8];
    const unsigned units = unsigned(at[2] - '0');
    const std::ptrdiff_t crlf = at[3] == '\r' ? 1 : 0;
    if (tens >= 0 && units < 10 && at[3 + crlf] == '\n') {
      code = tens * 10 + int(units);
      at += 4 + crlf;
      return true;
    }
  }
  const char* p = at;
  while (p != end && *p == ' ')
    ++p;
  const char* digits = p;
  unsigned value = 0; // wraps harmlessly on a long run, which is refused
  for (unsigned digit = 0; p != end && (digit = unsigned(*p - '0')) < 10; ++p)
    value = value * 10 + digit;
  if (p == digits || p - digits > 4 || !lineEndAt(p, end))
    return false;
  code = int(value);
  at = p;
  return true;
}

/// A handle's line as writers put it: one to sixteen hex digits and the line's end.
[[gnu::always_inline]] inline bool scanHandle(const char*& at, const char* end,
                                              std::uint64_t& value)
{
  const char* p = at;
  std::uint64_t handle = 0;
  for (int digit = 0; p != end && p - at < 16 && (digit = hexValue(*p)) >= 0; ++p)
    handle = handle << 4 | unsigned(digit);
  if (p == at || !lineEndAt(p, end))
    return false;
  value = handle;
  at = p;
  return true;
}

/// A group 5 or 105 whose line is a handle as writers put it: its value as
/// `kydbDxfHandleOf` reads it from the group, at once.
[[gnu::always_inline]] inline bool scanHandleGroup(const char*& at, const char* end,
                                                   std::uint64_t& value)
{
  const char* p = at;
  int code = 0;
  if (!scanCode(p, end, code) || (code != 5 && code != 105) || !scanHandle(p, end, value))
    return false;
  at = p;
  return true;
}

/// A number's line: its plain form at once, any other through the general parse.
template <class T>
[[gnu::always_inline]] inline bool scanNumber(const char*& at, const char* end, T& value)
{
  const char* p = nullptr;
  // Reals that a word doesn't hold are read apart: longer mantissas, as the
  // shortest exact forms of many reals take, and any other form.
  if constexpr (std::is_floating_point_v<T>) {
    if (!(p = wordReal(at, end, value)))
      p = anyReal(at, end, value);
  } else {
    p = plainInt(at, end, value);
  }
  if (p && lineEndAt(p, end)) {
    at = p;
    return true;
  }
  std::string_view line;
  return scanLine(at, end, line) && parseNumber(line, value);
}

} // namespace

namespace {
/// The code page of files that declare none and aren't UTF-8.
constexpr const char* kDefaultCodePage = "CP1252";

/// The code point of the UTF-8 sequence at `at` and its length; 0 for a byte
/// that starts no valid sequence.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& code)
{
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || at + length > text.size())
    return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  return length;
}

void appendUtf8(std::string& out, char32_t code)
{
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void appendUnicodeEscape(std::string& out, char32_t unit)
{
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += kHexDigits[unit >> shift & 15];
}

/// The value of the four hex digits of a "\U+XXXX" escape at `at`, or -1.
int unicodeEscapeAt(std::string_view text, std::size_t at)
{
  if (text.substr(at, 3) != "\\U+" || at + 7 > text.size())
    return -1;
  int value = 0;
  for (std::size_t i = at + 3; i < at + 7; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0)
      return -1;
    value = value << 4 | digit;
  }
  return value;
}

/// Bytes of a code page as UTF-8; a byte it can't convert stands for the
/// character of its value.
std::string fromCodePage(std::string_view bytes, const std::string& codePage)
{
  std::string out;
  const iconv_t convert = iconv_open("UTF-8", codePage.c_str());
  if (convert == iconv_t(-1)) {
    for (char c : bytes)
      appendUtf8(out, static_cast<unsigned char>(c));
    return out;
  }
  char* in = const_cast<char*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    char buffer[256];
    char* to = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(convert, &in, &left, &to, &room);
    out.append(buffer, to);
    if (done == std::size_t(-1) && errno != E2BIG) {
      appendUtf8(out, static_cast<unsigned char>(*in));
      ++in, --left;
    }
  }
  iconv_close(convert);
  return out;
}
} // namespace

std::string kydbDxfEscape(std::string_view text)
{
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '^') {
      out += "^ ";
    } else if (static_cast<unsigned char>(c) < 32) {
      out += '^';
      out += static_cast<char>(c + 64);
    } else if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      // Beyond ASCII as the format's escapes: right in every code page a reader
      // may assume. A byte of no valid sequence stands for the character of its value.
      char32_t code = static_cast<unsigned char>(c);
      const std::size_t length = std::max<std::size_t>(decodeUtf8(text, at, code), 1);
      if (code >= 0x10000) {
        appendUnicodeEscape(out, 0xD800 + ((code - 0x10000) >> 10));
        appendUnicodeEscape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        appendUnicodeEscape(out, code);
      }
      at += length;
      continue;
    }
    ++at;
  }
  return out;
}

std::string kydbDxfUnescape(std::string_view text, const std::string& codePage)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '^' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == ' ' ? '^' : static_cast<char>((next - 64) & 0x7F);
    } else if (int unit = unicodeEscapeAt(text, i); unit >= 0) {
      i += 6;
      char32_t code = char32_t(unit);
      if (const int low = unicodeEscapeAt(text, i + 1);
          unit >= 0xD800 && unit < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + (char32_t(unit - 0xD800) << 10) + char32_t(low - 0xDC00);
        i += 7;
      }
      appendUtf8(out, code >= 0xD800 && code < 0xE000 ? 0xFFFD : code);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // A run of bytes beyond ASCII: UTF-8 when they are, else the file's code page.
      std::size_t end = i;
      while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
        ++end;
      const std::string_view run = text.substr(i, end - i);
      bool utf8 = true;
      char32_t code = 0;
      for (std::size_t at = 0; utf8 && at < run.size();) {
        const std::size_t length = decodeUtf8(run, at, code);
        utf8 = length > 0;
        at += length;
      }
      if (utf8 && codePage.empty())
        out += run;
      else
        out += fromCodePage(run, codePage.empty() ? kDefaultCodePage : codePage);
      i = end - 1;
    }
  }
  return out;
}

// ---- writer ----

namespace {
/// Text buffered for a sink goes out in blocks of about this size.
constexpr std::size_t kSinkBlock = std::size_t(1) << 20;
/// The string grows by its own length up to this much at a time: few resizes,
/// and no page touched long before it is written.
constexpr std::size_t kGrowth = std::size_t(1) << 18;
} // namespace

KyDbDxfTextWriter::KyDbDxfTextWriter(KyDbDatabase* database, std::string& out, std::ostream* sink)
    : mDatabase(database), mOut(out), mSink(sink), mAt(out.data() + out.size()), mEnd(mAt)
{
}

KyDbDxfTextWriter::~KyDbDxfTextWriter()
{
  settle();
}

// Given a sink, the string is a block that goes out whenever it is full and is
// then written over: its room is made (and zeroed) once.
char* KyDbDxfTextWriter::makeRoom(std::size_t bytes)
{
  if (mSink)
    send();
  const std::size_t used = std::size_t(mAt - mOut.data());
  if (mOut.size() - used < bytes)
    mOut.resize(mSink ? std::max(bytes, kSinkBlock)
                      : used + std::max(bytes, std::min(kGrowth, mOut.size())));
  mAt = mOut.data() + used;
  mEnd = mOut.data() + mOut.size();
  return mAt;
}

void KyDbDxfTextWriter::settle()
{
  const std::size_t used = std::size_t(mAt - mOut.data());
  mOut.resize(used);
  mAt = mEnd = mOut.data() + used;
}

void KyDbDxfTextWriter::send()
{
  const std::size_t used = std::size_t(mAt - mOut.data());
  if (used > 0 && filerStatus() == Kymo::eOk && !mSink->write(mOut.data(), std::streamsize(used)))
    setError(Kymo::eCantOpenFile, "the file can't be written");
  mAt = mOut.data();
}

Kymo::ErrorStatus KyDbDxfTextWriter::readItem(KyDbDxfItem*)
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbDxfTextWriter::pushBackItem()
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbDxfTextWriter::flush()
{
  if (mSink) {
    send();
    mOut.clear();
  }
  settle();
  return filerStatus();
}

Kymo::ErrorStatus KyDbDxfTextWriter::writeLines(std::string_view lines)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  wrote(std::copy(lines.begin(), lines.end(), room(lines.size())));
  return filerStatus();
}

Kymo::ErrorStatus KyDbDxfTextWriter::writeItem(const KyDbDxfItem& item)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  // A number's group holding text is written back as it was read.
  if (!item.isWellFormed() && !item.isMisfit()) {
    setError(Kymo::eInvalidDxfCode, "group " + std::to_string(item.code) + " is malformed");
    return filerStatus();
  }
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&item.value)) {
    char* at = putCode(room(kLineRoom + 2 * bytes->size() + 1), item.code);
    for (std::uint8_t byte : *bytes) {
      *at++ = kHexDigits[byte >> 4];
      *at++ = kHexDigits[byte & 15];
    }
    *at++ = '\n';
    wrote(at);
    return filerStatus();
  }
  // Straight to the formatting: records kept whole pass here a group at a time.
  if (const auto* text = std::get_if<std::string>(&item.value))
    appendText(item.code, *text);
  else
    appendNumber(item.code, refOf(item));
  return filerStatus();
}

KyDbDxfTextWriter::ValueRef KyDbDxfTextWriter::refOf(const KyDbDxfItem& item)
{
  if (const auto* text = std::get_if<std::string>(&item.value))
    return std::string_view(*text);
  if (const auto* real = std::get_if<double>(&item.value))
    return *real;
  if (const auto* point = std::get_if<KyGePoint3d>(&item.value))
    return *point;
  if (const auto* id = std::get_if<KyDbObjectId>(&item.value))
    return *id;
  if (const auto* handle = std::get_if<KyDbHandle>(&item.value))
    return *handle;
  return item.asInt();
}

Kymo::ErrorStatus KyDbDxfTextWriter::writeValue(int code, const ValueRef& value)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  if (const auto* text = std::get_if<std::string_view>(&value))
    appendText(code, *text);
  else
    appendNumber(code, value);
  return filerStatus();
}

void KyDbDxfTextWriter::appendText(int code, std::string_view text)
{
  char* at = putCode(room(kLineRoom + text.size() + 1), code);
  // Values stay one line of ASCII: a line break in one would end it early.
  // Nearly all are plain: they are checked as they are copied, eight characters at a time.
  std::size_t i = 0;
  for (std::uint64_t eight = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&eight, text.data() + i, 8);
    if (anyToEscape(eight))
      return appendEscaped(code, text);
    std::memcpy(at + i, &eight, 8);
  }
  for (; i < text.size(); ++i) {
    if (toEscape(text[i]))
      return appendEscaped(code, text);
    at[i] = text[i];
  }
  at += text.size();
  *at++ = '\n';
  wrote(at);
}

void KyDbDxfTextWriter::appendEscaped(int code, std::string_view text)
{
  const std::string escaped = kydbDxfEscape(text);
  char* at = putCode(room(kLineRoom + escaped.size() + 1), code);
  at = std::copy(escaped.begin(), escaped.end(), at);
  *at++ = '\n';
  wrote(at);
}

void KyDbDxfTextWriter::appendNumber(int code, const ValueRef& value)
{
  // A point is three groups: six lines.
  char* at = putCode(room(6 * kLineRoom), code);
  // The kind is known: no checked access.
  switch (value.index()) {
  case 1:
    at = putDouble(at, *std::get_if<double>(&value));
    break;
  case 2:
    at = std::to_chars(at, at + kLineRoom, *std::get_if<std::int64_t>(&value)).ptr;
    *at++ = '\n';
    break;
  case 3: {
    const KyGePoint3d& p = *std::get_if<KyGePoint3d>(&value);
    at = putDouble(at, p.x);
    at = putDouble(putCode(at, yCodeOf(code)), p.y);
    at = putDouble(putCode(at, yCodeOf(code) + 10), p.z);
    break;
  }
  case 4:
    at = putHex(at, std::get_if<KyDbObjectId>(&value)->handle().value());
    break;
  case 5:
    at = putHex(at, std::get_if<KyDbHandle>(&value)->value());
    break;
  default: {
    const KyGePoint2d& p = *std::get_if<KyGePoint2d>(&value);
    at = putDouble(at, p.x);
    at = putDouble(putCode(at, yCodeOf(code)), p.y);
  }
  }
  wrote(at);
}

// ---- reader ----

std::uint64_t kydbDxfHandleOf(const KyDbDxfItem& item)
{
  if (const auto* handle = std::get_if<KyDbHandle>(&item.value))
    return handle->value();
  return KyDbHandle::fromText(item.asString()).value_or(KyDbHandle()).value();
}

bool kydbIsDxfGroupText(std::string_view text)
{
  if (!text.empty() && text.back() != '\n')
    return false;
  KyDbDxfTextReader reader(text, 0);
  reader.keepMisfits();
  KyDbDxfItem item;
  Kymo::ErrorStatus es = Kymo::eOk;
  while ((es = reader.next(item)) == Kymo::eOk)
    if (item.code == KyDbDxfCode::kStart)
      return false;
  return es == Kymo::eEndOfFile;
}

KyDbDxfTextReader::KyDbDxfTextReader(std::string_view text, std::uint32_t databaseSerial)
    : mText(text), mSerial(databaseSerial)
{
}

KyDbDxfTextReader::KyDbDxfTextReader(Source source, std::uint32_t databaseSerial)
    : mSource(std::move(source)), mSerial(databaseSerial)
{
}

bool KyDbDxfTextReader::readLine(std::string_view& line)
{
  // Positions count in the whole text: pulling more may move the window.
  std::size_t from = mPosition, stop = 0;
  for (;;) {
    const char* end = mText.data() + mText.size();
    // Lines are a few characters long: a plain scan beats a call to memchr.
    const char* at = mText.data() + (from - mStart);
    while (at != end && *at != '\n')
      ++at;
    if (at != end) {
      stop = mStart + std::size_t(at - mText.data());
      break;
    }
    from = mStart + mText.size();
    if (!refill()) {
      stop = mStart + mText.size();
      break;
    }
  }
  const std::size_t textEnd = mStart + mText.size();
  if (mPosition >= textEnd)
    return false;
  line = mText.substr(mPosition - mStart, stop - mPosition);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  mPosition = stop + (stop < textEnd ? 1 : 0);
  ++mLine;
  return true;
}

bool KyDbDxfTextReader::refill()
{
  // 64 kB at a time: reads stay few, and the window adds little to a read's peak.
  constexpr std::size_t kWindow = std::size_t(1) << 16;
  if (!mSource)
    return false;
  std::size_t used = mText.size();
  if (used == mWindow.size()) {
    // A point's look-ahead goes back no further than its group's start: what
    // comes before it makes room.
    const std::size_t done = mGroupStart - mStart;
    std::memmove(mWindow.data(), mWindow.data() + done, used - done);
    mStart = mGroupStart;
    used -= done;
    if (used == mWindow.size()) // a line longer than the window
      mWindow.resize(std::max(kWindow, 2 * mWindow.size()));
  }
  const std::size_t got = mSource(mWindow.data() + used, mWindow.size() - used);
  mText = std::string_view(mWindow.data(), used + got);
  if (got == 0)
    mSource = nullptr;
  return got > 0;
}

Kymo::ErrorStatus KyDbDxfTextReader::fail(const std::string& why)
{
  mMessage = "line " + std::to_string(mLine) + ": " + why;
  return Kymo::eInvalidDxfCode;
}

Kymo::ErrorStatus KyDbDxfTextReader::readCode(int& code, KyDbDxfKind& kind)
{
  std::string_view line;
  if (!readLine(line))
    return Kymo::eEndOfFile;
  if (!parseCode(line, code) || (kind = kydbDxfKindOf(code)) == KyDbDxfKind::eNone)
    return fail("no group code where one belongs"); // the line itself may be anything
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDxfTextReader::next(KyDbDxfItem& item)
{
  if (!mMessage.empty())
    return Kymo::eInvalidDxfCode;
  const char* const begin = mText.data() + (mPosition - mStart);
  const char* at = begin;
  if (std::size_t lines = 0; scanGroup(at, mText.data() + mText.size(), item, lines)) {
    mGroupStart = mPosition;
    mItemLine = mLine + 1;
    mPosition += std::size_t(at - begin), mLine += lines;
    return Kymo::eOk;
  }
  return nextInGeneral(item);
}

// Most records are read here: the place in the text stays in registers from
// group to group, and goes back to the members only for the general reading.
Kymo::ErrorStatus KyDbDxfTextReader::nextRecord(std::vector<KyDbDxfItem>& groups,
                                                std::size_t& count, std::uint64_t* handle)
{
  mMisfitLine = 0;
  if (!mMessage.empty())
    return Kymo::eInvalidDxfCode;
  const char* at = mText.data() + (mPosition - mStart);
  const char* end = mText.data() + mText.size();
  const char* groupStart = mText.data() + (mGroupStart - mStart);
  std::size_t line = mLine, itemLine = mItemLine;
  // The items are walked by address: a count would divide by the item's size.
  KyDbDxfItem* group = groups.data() + count;
  KyDbDxfItem* last = groups.data() + groups.size();
  // The handle, nearly always first, straight from its line: no text made of it.
  if (const char* const from = at; handle && scanHandleGroup(at, end, *handle)) {
    groupStart = from, itemLine = line + 1, line += 2;
    handle = nullptr;
  }
  Kymo::ErrorStatus es = Kymo::eOk;
  for (;;) {
    if (group == last) {
      groups.emplace_back();
      group = groups.data() + count, last = groups.data() + groups.size();
    }
    const char* const from = at;
    if (std::size_t lines = 0; scanGroup(at, end, *group, lines)) {
      groupStart = from, itemLine = line + 1, line += lines;
    } else {
      mPosition = mStart + std::size_t(from - mText.data()), mLine = line;
      mGroupStart = mStart + std::size_t(groupStart - mText.data()), mItemLine = itemLine;
      if ((es = nextInGeneral(*group)) != Kymo::eOk)
        return es;
      // The window may have moved.
      at = mText.data() + (mPosition - mStart), end = mText.data() + mText.size();
      groupStart = mText.data() + (mGroupStart - mStart);
      line = mLine, itemLine = mItemLine;
    }
    const int code = group->code;
    if (handle && (code == 5 || code == 105)) {
      *handle = kydbDxfHandleOf(*group), handle = nullptr;
      continue; // the next group takes its place
    }
    ++group, ++count;
    if (code == KyDbDxfCode::kStart)
      break;
  }
  mPosition = mStart + std::size_t(at - mText.data()), mLine = line;
  mGroupStart = mStart + std::size_t(groupStart - mText.data()), mItemLine = itemLine;
  return es;
}

Kymo::ErrorStatus KyDbDxfTextReader::nextInGeneral(KyDbDxfItem& item)
{
  int code = 0;
  KyDbDxfKind kind = KyDbDxfKind::eNone;
  do { // comments are skipped
    mGroupStart = mPosition;
    if (auto es = readCode(code, kind); es != Kymo::eOk)
      return es;
    mItemLine = mLine;
    if (auto es = readValue(code, kind, item); es != Kymo::eOk)
      return es;
  } while (code == 999);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDxfTextReader::readValue(int code, KyDbDxfKind kind, KyDbDxfItem& item)
{
  item.code = code;
  if (kind == KyDbDxfKind::ePoint)
    return readPoint(code, item);
  std::string_view line;
  if (!readLine(line))
    return fail("the file ends after a group code");
  if (const char* why = lineValue(kind, line, item))
    return fail("group " + std::to_string(code) + why);
  return Kymo::eOk;
}

void KyDbDxfTextReader::setText(std::string_view line, bool plain, KyDbDxfItem& item) const
{
  auto* text = std::get_if<std::string>(&item.value);
  if (!plain) {
    item.value = kydbDxfUnescape(line, mCodePage);
  } else if (text && line.size() <= text->size()) {
    // The item's room serves again, mostly for a text no longer than the last
    // there: written over and cut, with no call into the string's library.
    copyText(text->data(), line);
    text->erase(line.size());
  } else if (text) {
    text->clear(), text->append(line);
  } else {
    item.value.emplace<std::string>(line);
  }
}

const char* KyDbDxfTextReader::lineValue(KyDbDxfKind kind, std::string_view line, KyDbDxfItem& item)
{
  switch (kind) {
  case KyDbDxfKind::eString:
    setText(line, std::none_of(line.begin(), line.end(), toUnescape), item);
    return nullptr;
  case KyDbDxfKind::eDouble: {
    double value = 0;
    if (!parseNumber(line, value))
      return misfit(line, item, " needs a real");
    item.value = value;
    return nullptr;
  }
  case KyDbDxfKind::eInt8:
  case KyDbDxfKind::eInt16:
  case KyDbDxfKind::eInt32:
  case KyDbDxfKind::eInt64:
  case KyDbDxfKind::eBool: {
    std::int64_t value = 0;
    if (!parseNumber(line, value))
      return misfit(line, item, " needs an integer");
    item.value = value;
    return nullptr;
  }
  case KyDbDxfKind::eHandle:
  case KyDbDxfKind::eObjectId: {
    std::uint64_t value = 0;
    // Some writers put a record's name where its handle belongs: the name is
    // kept for the reader that can look it up.
    if (!parseNumber(line, value, 16))
      item.value = std::string(trimmed(line));
    else
      setHandle(kind, value, item);
    return nullptr;
  }
  case KyDbDxfKind::eBinary: {
    line = trimmed(line);
    if (line.size() % 2 != 0)
      return " has an odd number of hex digits";
    std::vector<std::uint8_t> bytes(line.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int high = hexValue(line[2 * i]), low = hexValue(line[2 * i + 1]);
      if (high < 0 || low < 0)
        return " needs hex digits";
      bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    item.value = std::move(bytes);
    return nullptr;
  }
  case KyDbDxfKind::ePoint:
  case KyDbDxfKind::eNone:
    break;
  }
  return " is unknown";
}

void KyDbDxfTextReader::setHandle(KyDbDxfKind kind, std::uint64_t value, KyDbDxfItem& item) const
{
  if (kind == KyDbDxfKind::eHandle)
    item.value = KyDbHandle(value);
  else
    item.value = KyDbObjectId(mSerial, KyDbHandle(value));
}

const char* KyDbDxfTextReader::misfit(std::string_view line, KyDbDxfItem& item, const char* why)
{
  if (!mKeepMisfits)
    return why;
  item.value = std::string(trimmed(line));
  if (mMisfitLine == 0)
    mMisfitLine = mItemLine;
  return nullptr;
}

// Inline in `next` and `nextRecord`, which call it for nearly every group.
[[gnu::always_inline]] inline bool KyDbDxfTextReader::scanGroup(const char*& from, const char* end,
                                                                KyDbDxfItem& item,
                                                                std::size_t& lines)
{
  const char* at = from;
  int code = 0;
  if (!scanCode(at, end, code) || code == 999)
    return false;
  const KyDbDxfKind kind = kydbDxfKindOf(code);
  lines = 2;
  switch (kind) {
  case KyDbDxfKind::ePoint: {
    double xyz[3] = {0, 0, 0};
    int next = 0;
    if (!scanNumber(at, end, xyz[0]) || !scanCode(at, end, next) || next != yCodeOf(code) ||
        !scanNumber(at, end, xyz[1]))
      return false;
    lines = 4;
    // A code line read whole that isn't Z's ends a 2d point.
    if (const char* z = at; !scanCode(z, end, next))
      return false;
    else if (next == yCodeOf(code) + 10) {
      if (!scanNumber(z, end, xyz[2]))
        return false;
      at = z, lines = 6;
    }
    item.value = KyGePoint3d(xyz[0], xyz[1], xyz[2]);
    break;
  }
  case KyDbDxfKind::eDouble: {
    double value = 0;
    if (!scanNumber(at, end, value))
      return false;
    item.value = value;
    break;
  }
  case KyDbDxfKind::eInt8:
  case KyDbDxfKind::eInt16:
  case KyDbDxfKind::eInt32:
  case KyDbDxfKind::eInt64:
  case KyDbDxfKind::eBool: {
    std::int64_t value = 0;
    if (!scanNumber(at, end, value))
      return false;
    item.value = value;
    break;
  }
  case KyDbDxfKind::eString: {
    std::string_view line;
    bool plain = false;
    if (!scanText(at, end, line, plain))
      return false;
    setText(line, plain, item);
    break;
  }
  case KyDbDxfKind::eHandle:
  case KyDbDxfKind::eObjectId: {
    std::uint64_t value = 0;
    if (!scanHandle(at, end, value))
      return false;
    setHandle(kind, value, item);
    break;
  }
  default:
    if (std::string_view line; !scanLine(at, end, line) || lineValue(kind, line, item))
      return false;
  }
  item.code = code;
  from = at;
  return true;
}

Kymo::ErrorStatus KyDbDxfTextReader::readPoint(int code, KyDbDxfItem& item)
{
  double xyz[3] = {0, 0, 0};
  std::size_t yPosition = 0, yLine = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const std::size_t position = mPosition, line = mLine;
    if (axis == 1)
      yPosition = position, yLine = line;
    if (axis > 0) {
      int next = 0;
      KyDbDxfKind kind = KyDbDxfKind::eNone;
      const Kymo::ErrorStatus es = readCode(next, kind);
      if (es == Kymo::eInvalidDxfCode)
        return es;
      if (es == Kymo::eEndOfFile || next != yCodeOf(code) + 10 * (axis - 1)) {
        if (axis == 1)
          return fail("group " + std::to_string(code) + " has no Y coordinate");
        mPosition = position, mLine = line; // a 2d point
        break;
      }
    }
    std::string_view text;
    if (!readLine(text))
      return fail("the file ends after a group code");
    if (parseNumber(text, xyz[axis]))
      continue;
    const std::string why = "group " + std::to_string(code) + " needs a real coordinate";
    if (axis == 0)
      return misfit(text, item, why.c_str()) ? fail(why) : Kymo::eOk;
    if (!mKeepMisfits)
      return fail(why);
    // The point comes apart: X alone, and the coordinates after it as groups
    // of their own, the damaged one kept as its text.
    mPosition = yPosition, mLine = yLine;
    item.value = xyz[0];
    return Kymo::eOk;
  }
  item.value = KyGePoint3d(xyz[0], xyz[1], xyz[2]);
  return Kymo::eOk;
}
