// QorVariantPacking.cpp - packed groups, variant arithmetic and comparison,
// conversion, object arrays and text arrays.
#include "QorVariantPacking.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "KyAxDbObject.h"

namespace {

// Converts between plain C++ values and automation VARIANTs. Packing flattens its arguments
// through the `put` overloads into a list of variants and copies that into a SAFEARRAY; unpacking
// locks such an array with ArrayAccess and lets the `get` overloads take the elements back in the
// same order through a Reader. The two overload sets must agree on element types and counts, since
// unpacking matches types exactly and converts nothing. The rest compares, adds, multiplies and
// converts single variants, and reads object pointers, database ids and texts out of arrays.
// Functions that hand out a BSTR, an array or an interface pointer give the caller ownership of
// it.
constexpr VARTYPE kVariants = VT_ARRAY | VT_VARIANT;
// These tags are compared for equality, so an array of VT_DISPATCH or one passed with VT_BYREF
// does not match.
constexpr VARTYPE kObjects = VT_ARRAY | VT_UNKNOWN;
constexpr VARTYPE kTexts = VT_ARRAY | VT_BSTR;

using Elements = std::vector<CComVariant>;

void put(Elements& e, std::int32_t i)
{
  e.emplace_back(i);
}
void put(Elements& e, double r)
{
  e.emplace_back(r);
}
void put(Elements& e, bool b)
{
  e.emplace_back(b);
}
// Flattened into three reals with nothing to mark them as a point, so a packed point also unpacks
// as a vector, or as three separate reals.
void put(Elements& e, const KyGePoint3d& p)
{
  e.insert(e.end(), {CComVariant(p.x), CComVariant(p.y), CComVariant(p.z)});
}
void put(Elements& e, const KyGeVector3d& v)
{
  e.insert(e.end(), {CComVariant(v.x), CComVariant(v.y), CComVariant(v.z)});
}
void put(Elements& e, const VARIANT& nested)
{
  e.emplace_back(nested); // a deep copy; a failing one throws a COM error
}

// Items are taken by reference and `out` is cleared first, so no item may refer to `out` itself.
// `out` gets its new type and array only once every element is stored, which leaves it empty on
// each failure path.
template <class... Items> Kymo::ErrorStatus pack(VARIANT& out, const Items&... items)
{
  VariantClear(&out);
  Elements elements;
  try {
    (put(elements, items), ...);
  } catch (const _com_error&) {
    return Kymo::eInvalidInput;
  }
  // An integer and a point, for example, give a vector of 1 + 3 = 4 elements with lower bound 0.
  SAFEARRAY* array =
      SafeArrayCreateVector(VT_VARIANT, 0, static_cast<std::uint32_t>(elements.size()));
  if (!array)
    return Kymo::eInvalidInput;
  // SafeArrayPutElement stores a copy, so `elements` still owns and frees its own variants, and
  // destroying the array on failure frees the copies made so far.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(elements.size()); ++i)
    if (FAILED(SafeArrayPutElement(array, &i, &elements[i]))) {
      SafeArrayDestroy(array);
      return Kymo::eInvalidInput;
    }
  out.vt = kVariants;
  out.parray = array;
  return Kymo::eOk;
}

// Walks the elements of a packed group, each taken once and type-checked.
class Reader {
public:
  Reader(const VARIANT* data, std::size_t count) : mData(data), mCount(count) {}
  // Returns null at the end of the data or on another type, and then does not advance. The pointer
  // refers into the locked array and is good only while the ArrayAccess behind it lives.
  const VARIANT* take(VARTYPE type)
  {
    if (mNext >= mCount || mData[mNext].vt != type)
      return nullptr;
    return &mData[mNext++];
  }
  bool real(double& r)
  {
    const VARIANT* e = take(VT_R8);
    if (e)
      r = e->dblVal;
    return e != nullptr;
  }

private:
  const VARIANT* mData;
  std::size_t mCount;
  std::size_t mNext = 0;
};

bool get(Reader& r, std::int32_t& i)
{
  const VARIANT* e = r.take(VT_I4);
  if (e)
    i = e->lVal;
  return e != nullptr;
}
bool get(Reader& r, double& value)
{
  return r.real(value);
}
// VT_BOOL stores true as -1, so any nonzero value counts as true instead of comparing with 1.
bool get(Reader& r, bool& b)
{
  const VARIANT* e = r.take(VT_BOOL);
  if (e)
    b = e->boolVal != 0;
  return e != nullptr;
}
// Reads stop at the first element that is not a real: if the second one fails, `p.x` is already
// overwritten while `p.y` and `p.z` keep their values.
bool get(Reader& r, KyGePoint3d& p)
{
  return r.real(p.x) && r.real(p.y) && r.real(p.z);
}
bool get(Reader& r, KyGeVector3d& v)
{
  return r.real(v.x) && r.real(v.y) && r.real(v.z);
}
// Accepts just another packed group, not a single value. VariantCopy frees what `nested` held and
// makes a deep copy, so the result outlives the source array.
bool get(Reader& r, VARIANT& nested)
{
  const VARIANT* e = r.take(kVariants);
  return e && SUCCEEDED(VariantCopy(&nested, e));
}

// Number of array elements one item takes up. It must match what `put` writes and `get` reads for
// the type: three for points and vectors, one for everything else, nested groups included.
template <class T> constexpr std::size_t widthOf()
{
  return std::is_same_v<T, KyGePoint3d> || std::is_same_v<T, KyGeVector3d> ? 3 : 1;
}

// The elements of a one-dimensional array of variants, accessed while it lives.
class ArrayAccess {
public:
  explicit ArrayAccess(SAFEARRAY* array) : mArray(array)
  {
    VARTYPE type = VT_EMPTY;
    std::int32_t lower = 0, upper = -1;
    if (!array || SafeArrayGetDim(array) < 1 || FAILED(SafeArrayGetVartype(array, &type)) ||
        FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper)))
      return;
    mType = type;
    // Widened to 64 bits before the subtraction, as upper - lower + 1 can exceed 32 bits. Bounds 0
    // and -1, an empty array, give 0.
    mCount = static_cast<std::size_t>(std::int64_t(upper) - lower + 1);
    // The type stays set when locking fails, which lets a caller tell an array of the right type
    // with unreachable data from one of the wrong type.
    if (FAILED(SafeArrayAccessData(array, &mData)))
      mData = nullptr;
  }
  // Unlocks only what was locked; an array left locked could not be destroyed by its owner.
  ~ArrayAccess()
  {
    if (mData)
      SafeArrayUnaccessData(mArray);
  }
  // A copy would unlock the same array a second time.
  ArrayAccess(const ArrayAccess&) = delete;
  ArrayAccess& operator=(const ArrayAccess&) = delete;
  template <class T> const T* data() const { return static_cast<const T*>(mData); }
  std::size_t count() const { return mData ? mCount : 0; }
  VARTYPE type() const { return mType; }

private:
  SAFEARRAY* mArray;
  void* mData = nullptr;
  std::size_t mCount = 0;
  VARTYPE mType = VT_EMPTY;
};

// The element count is checked before anything is read, so a group that is too short leaves all
// outputs untouched. An integer and two points need 1 + 3 + 3 = 7 elements.
template <class... Items> Kymo::ErrorStatus unpack(const VARIANT& in, Items&... items)
{
  if (in.vt != kVariants)
    return Kymo::eInvalidInput;
  const ArrayAccess access(in.parray);
  if (access.type() != VT_VARIANT || access.count() < (widthOf<Items>() + ...))
    return Kymo::eInvalidInput;
  Reader reader(access.data<VARIANT>(), access.count());
  // The fold over && runs from left to right and stops at the first mismatch; the order of `items`
  // is therefore the order of the elements.
  return (get(reader, items) && ...) ? Kymo::eOk : Kymo::eInvalidInput;
}

bool isInteger(const VARIANT& v)
{
  return v.vt == VT_I2 || v.vt == VT_I4;
}
bool isNumber(const VARIANT& v)
{
  return isInteger(v) || v.vt == VT_R8;
}
// Expects a variant that passed `isNumber`; any type other than VT_R8 and VT_I2 is read as a
// 32-bit integer.
double realOf(const VARIANT& v)
{
  return v.vt == VT_R8 ? v.dblVal : v.vt == VT_I2 ? v.iVal : v.lVal;
}
bool ordersAgainstEmpty(const VARIANT& v)
{
  return v.vt == VT_I4 || v.vt == VT_R8 || v.vt == VT_BSTR || v.vt == VT_BOOL;
}
template <class T> int signOf(T value)
{
  return (value > 0) - (value < 0);
}
// Throws instead of returning a status, so call it only where a COM error is caught, as inside
// kyComGuard.
std::string utf8Of(BSTR text)
{
  std::string out;
  if (!kyUtf8FromUtf16(kyBstrView(text), out))
    throw _com_error(E_INVALIDARG);
  return out;
}

// Blanks, a sign, then as many of `allowed` characters as stand there.
std::string_view leadingNumber(std::string_view text, bool real)
{
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos)
    return {};
  text.remove_prefix(at);
  std::size_t end = text[0] == '+' || text[0] == '-' ? 1 : 0;
  const auto digits = [&] {
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      ++end;
  };
  digits();
  if (real && end < text.size() && text[end] == '.') {
    ++end;
    digits();
  }
  if (real && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    // Remembers where the exponent letter stands, so that "1e" or "1e+" can be cut back to "1"
    // when no exponent digits follow.
    std::size_t mark = end++;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
      ++end;
    const std::size_t before = end;
    digits();
    if (end == before)
      end = mark; // "1e" reads as 1
  }
  return text.substr(0, end);
}

// Text without leading digits gives 0. "42abc" gives 42 and "3000000000" gives 2147483647.
std::int32_t leadingInteger(std::string_view text)
{
  std::string_view number = leadingNumber(text, false);
  // std::from_chars accepts a minus sign but no plus sign, so the plus has to go first.
  if (!number.empty() && number[0] == '+')
    number.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Even 64 bits were too few; the sign then picks the end of the range, and the clamp below
  // brings it to the 32-bit limit.
  if (error == std::errc::result_out_of_range)
    value = number[0] == '-' ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
  else if (error != std::errc())
    return 0;
  // Too many digits saturate instead of wrapping.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// std::from_chars ignores the locale, so the decimal separator is always a point. A value outside
// the range of double, such as "1e999", gives 0 and does not saturate as integers do.
double leadingReal(std::string_view text)
{
  std::string_view number = leadingNumber(text, true);
  if (!number.empty() && number[0] == '+')
    number.remove_prefix(1);
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc())
    return 0;
  return value;
}

// The range VT_I1 to VT_UI8 covers the signed and unsigned integers of 8 to 64 bits apart from
// VT_I2 and VT_I4, which have lower codes and are tested separately.
bool isIntegerTarget(VARTYPE type)
{
  return type == VT_I2 || type == VT_I4 || (type >= VT_I1 && type <= VT_UI8);
}

// Moves the variant's contents into another, leaving it empty.
void moveInto(VARIANT& to, VARIANT& from)
{
  to = from;
  VariantInit(&from);
}

} // namespace

// Packers and unpackers: one line each over the templates above.
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, double r)
{
  return pack(out, i, r);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2)
{
  return pack(out, i1, i2);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, std::int32_t i3)
{
  return pack(out, i1, i2, i3);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                                 std::int32_t i4)
{
  return pack(out, i1, i2, i3, i4);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, double r)
{
  return pack(out, i1, i2, r);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i1, std::int32_t i2, bool b)
{
  return pack(out, i1, i2, b);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGePoint3d& p)
{
  return pack(out, i, p);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGeVector3d& v)
{
  return pack(out, i, v);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2)
{
  return pack(out, i, p1, p2);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, const KyGePoint3d& p,
                                 const KyGeVector3d& v)
{
  return pack(out, i, p, v);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, double r, const KyGePoint3d& p)
{
  return pack(out, i, r, p);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, double r, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2)
{
  return pack(out, i, r, p1, p2);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGePoint3d& p)
{
  return pack(out, r, p);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGeVector3d& v)
{
  return pack(out, r, v);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2)
{
  return pack(out, r, p1, p2);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, double r, const KyGePoint3d& p1,
                                 const KyGePoint3d& p2, const KyGePoint3d& p3)
{
  return pack(out, r, p1, p2, p3);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, const KyGePoint3d& p)
{
  return pack(out, p);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, const KyGeVector3d& v)
{
  return pack(out, v);
}
Kymo::ErrorStatus qorPackVariant(VARIANT& out, const KyGePoint3d& p1, const KyGePoint3d& p2)
{
  return pack(out, p1, p2);
}

Kymo::ErrorStatus qorPackVariant(VARIANT& out, std::int32_t i, VARIANT& nested)
{
  // `pack` clears `out` before reading its items, which here would destroy the group to be nested,
  // so a copy is packed. There is no clearing afterwards, because `nested` is now the result.
  if (&out == &nested) // packing a group into itself: take it over first
    return pack(out, i, CComVariant(nested));
  const Kymo::ErrorStatus status = pack(out, i, static_cast<const VARIANT&>(nested));
  VariantClear(&nested);
  return status;
}

Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, double& r)
{
  return unpack(in, i, r);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2)
{
  return unpack(in, i1, i2);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2,
                                   std::int32_t& i3)
{
  return unpack(in, i1, i2, i3);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2,
                                   std::int32_t& i3, std::int32_t& i4)
{
  return unpack(in, i1, i2, i3, i4);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2, double& r)
{
  return unpack(in, i1, i2, r);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i1, std::int32_t& i2, bool& b)
{
  return unpack(in, i1, i2, b);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGePoint3d& p)
{
  return unpack(in, i, p);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGeVector3d& v)
{
  return unpack(in, i, v);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGePoint3d& p1,
                                   KyGePoint3d& p2)
{
  return unpack(in, i, p1, p2);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, KyGePoint3d& p,
                                   KyGeVector3d& v)
{
  return unpack(in, i, p, v);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, double& r, KyGePoint3d& p)
{
  return unpack(in, i, r, p);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, double& r, KyGePoint3d& p1,
                                   KyGePoint3d& p2)
{
  return unpack(in, i, r, p1, p2);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, std::int32_t& i, VARIANT& nested)
{
  return unpack(in, i, nested);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGePoint3d& p)
{
  return unpack(in, r, p);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGeVector3d& v)
{
  return unpack(in, r, v);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGePoint3d& p1, KyGePoint3d& p2)
{
  return unpack(in, r, p1, p2);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, double& r, KyGePoint3d& p1, KyGePoint3d& p2,
                                   KyGePoint3d& p3)
{
  return unpack(in, r, p1, p2, p3);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, KyGePoint3d& p)
{
  return unpack(in, p);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, KyGeVector3d& v)
{
  return unpack(in, v);
}
Kymo::ErrorStatus qorUnpackVariant(const VARIANT& in, KyGePoint3d& p1, KyGePoint3d& p2)
{
  return unpack(in, p1, p2);
}

// Only VT_I4 and VT_R8 count as numbers here; a VT_I2 operand gives VT_EMPTY.
CComVariant qorVariantAdd(const VARIANT& a, const VARIANT& b)
{
  const bool numbers = (a.vt == VT_I4 || a.vt == VT_R8) && (b.vt == VT_I4 || b.vt == VT_R8);
  if (!numbers)
    return {};
  // 2147483647 + 1 gives -2147483648.
  if (a.vt == VT_I4 && b.vt == VT_I4) // wraps at 32 bits, computed unsigned to stay defined
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a.lVal) +
                                     static_cast<std::uint32_t>(b.lVal));
  return realOf(a) + realOf(b);
}

CComVariant qorVariantMultiply(const VARIANT& a, const VARIANT& b)
{
  const bool numbers = (a.vt == VT_I4 || a.vt == VT_R8) && (b.vt == VT_I4 || b.vt == VT_R8);
  if (!numbers)
    return {};
  // Unsigned for the same reason as in the sum: 65536 * 65536 gives 0, where a signed overflow
  // would be undefined.
  if (a.vt == VT_I4 && b.vt == VT_I4)
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a.lVal) *
                                     static_cast<std::uint32_t>(b.lVal));
  return realOf(a) * realOf(b);
}

// The cases are tried in a fixed order: empty, integers, mixed numbers, texts, Booleans, then
// different kinds by rank. Results are -1, 0 or 1.
int qorVariantCompare(const VARIANT& a, const VARIANT& b, double tolerance)
{
  if (a.vt == VT_EMPTY)
    return ordersAgainstEmpty(b) ? -1 : 0;
  if (b.vt == VT_EMPTY)
    return ordersAgainstEmpty(a) ? 1 : 0;
  // Integers compare exactly and ignore the tolerance. The 64-bit difference keeps the sign right
  // where 32 bits would overflow, as for -2147483648 against 1.
  if (isInteger(a) && isInteger(b))
    return signOf(std::int64_t(a.vt == VT_I2 ? a.iVal : a.lVal) -
                  (b.vt == VT_I2 ? b.iVal : b.lVal));
  if (isNumber(a) && isNumber(b)) {
    // Equality within a tolerance does not carry over: with 0.1, 1.0 equals 1.08 and 1.08 equals
    // 1.16, yet 1.0 is less than 1.16. Sorting algorithms that need a strict weak ordering cannot
    // rely on it. A NaN operand gives 0.
    const double d = realOf(a) - realOf(b);
    return std::fabs(tolerance) < std::fabs(d) ? signOf(d) : 0;
  }
  const bool aText = a.vt == VT_BSTR, bText = b.vt == VT_BSTR;
  const bool aBool = a.vt == VT_BOOL, bBool = b.vt == VT_BOOL;
  if (aText && bText) {
    // UTF-8 bytes sort by code point, which UTF-16 code units do not: U+FFFD comes before U+10000
    // as bytes but after its surrogate 0xD800 as units.
    std::string x, y;
    // A text with a lone surrogate has no bytes: its code units compare instead.
    if (!kyUtf8FromUtf16(kyBstrView(a.bstrVal), x) || !kyUtf8FromUtf16(kyBstrView(b.bstrVal), y))
      return signOf(kyBstrView(a.bstrVal).compare(kyBstrView(b.bstrVal)));
    return signOf(x.compare(y));
  }
  if (aBool && bBool)
    return a.boolVal == b.boolVal ? 0 : a.boolVal ? 1 : -1;
  // Across kinds: Booleans, then texts, then numbers, the same both ways round.
  const auto rank = [](bool number, bool text, bool boolean) {
    return number ? 3 : text ? 2 : boolean ? 1 : 0;
  };
  const int ra = rank(isNumber(a), aText, aBool), rb = rank(isNumber(b), bText, bBool);
  // A number against a text gives 3 - 2, so 1. Rank 0 means a kind without an order, and such a
  // pair counts as equal.
  return ra && rb ? signOf(ra - rb) : 0;
}

// The contents move into `work` and come back at the end, on a failed HRESULT too; only an
// exception skips that step. A text that was read as a number but does not fit the target comes
// back as the number: "300" to VT_I1 fails and leaves VT_I4 300.
HRESULT qorVariantChangeType(VARIANT& value, VARTYPE type)
{
  CComVariant work;
  moveInto(work, value);
  return kyComGuard([&] {
    // Texts bound for numbers take this path because VariantChangeType rejects a text with
    // trailing characters, such as "12abc". Other targets, VT_BOOL among them, go straight to the
    // general conversion.
    if (type != work.vt && work.vt == VT_BSTR &&
        (isIntegerTarget(type) || type == VT_R4 || type == VT_R8)) {
      // Copied out before the Clear below, which frees the BSTR.
      const std::string text = utf8Of(work.bstrVal);
      work.Clear();
      if (isIntegerTarget(type)) {
        work.vt = VT_I4;
        work.lVal = leadingInteger(text);
      } else {
        work.vt = VT_R8;
        work.dblVal = leadingReal(text);
      }
      VariantChangeType(&work, &work, 0, type); // a failure shows in the next step
    }
    HRESULT hr = S_OK;
    if (type != work.vt) {
      // Converting into a separate variant keeps `work` intact on failure, so there is still a
      // value to give back.
      CComVariant converted;
      hr = VariantChangeType(&converted, &work, 0, type);
      if (SUCCEEDED(hr)) {
        work.Clear();
        moveInto(work, converted);
      }
    }
    moveInto(value, work);
    return hr;
  });
}

std::string qorVarTypeName(VARTYPE type)
{
  // Indexed by the VARTYPE value itself, so the order must not change. Value 15 has no type and
  // holds a null entry, which falls through to "VT_UNDEFINED".
  static constexpr const char* kBase[] = {
      "VT_EMPTY",   "VT_NULL",    "VT_I2",      "VT_I4",        "VT_R4",     "VT_R8",
      "VT_CY",      "VT_DATE",    "VT_BSTR",    "VT_DISPATCH",  "VT_ERROR",  "VT_BOOL",
      "VT_VARIANT", "VT_UNKNOWN", "VT_DECIMAL", nullptr,        "VT_I1",     "VT_UI1",
      "VT_UI2",     "VT_UI4",     "VT_I8",      "VT_UI8",       "VT_INT",    "VT_UINT",
      "VT_VOID",    "VT_RESULT",  "VT_PTR",     "VT_SAFEARRAY", "VT_CARRAY", "VT_USERDEFINED",
      "VT_LPSTR",   "VT_LPWSTR"};
  // Entry 0 stands for value 64, so 72 is the last one, at index 8.
  static constexpr const char* kHigh[] = {
      "VT_FILETIME",      "VT_BLOB",        "VT_STREAM", "VT_STORAGE", "VT_STREAMED_OBJECT",
      "VT_STORED_OBJECT", "VT_BLOB_OBJECT", "VT_CF",     "VT_CLSID"};
  if (type < 32 && kBase[type])
    return kBase[type];
  if (type >= 64 && type <= 72)
    return kHigh[type - 64];
  // Flags are named only when they stand alone: VT_ARRAY | VT_VARIANT is 8204 and gives
  // "VT_UNDEFINED".
  switch (type) {
  case 4095:
    return "VT_ILLEGALMASKED OR VT_TYPEMASK";
  case 4096:
    return "VT_VECTOR";
  case 8192:
    return "VT_ARRAY";
  case 16384:
    return "VT_BYREF";
  case 32768:
    return "VT_RESERVED";
  case 65535:
    return "VT_ILLEGAL";
  default:
    return "VT_UNDEFINED";
  }
}

// S_OK does not promise an object: an element of another type or a null pointer in a variant gives
// S_OK with `*object` null, so callers must test both.
HRESULT qorArrayElementObject(const VARIANT& array, std::int32_t index, IUnknown** object)
{
  if (!(array.vt & VT_ARRAY) || !array.parray || SafeArrayGetDim(array.parray) != 1 || index < 0)
    return E_INVALIDARG;
  if (!object)
    return E_POINTER;
  *object = nullptr;
  std::int32_t lower = 0, upper = -1;
  SafeArrayGetLBound(array.parray, 1, &lower);
  SafeArrayGetUBound(array.parray, 1, &upper);
  if (upper < lower || index < lower || index > upper)
    return E_INVALIDARG;
  if (array.vt == kVariants) {
    CComVariant element;
    if (HRESULT hr = SafeArrayGetElement(array.parray, &index, &element); FAILED(hr))
      return hr;
    if (element.vt == VT_EMPTY)
      return E_FAIL;
    // `element` releases its own reference at the end of the scope, so the caller's pointer needs
    // one more. `punkVal` also serves VT_DISPATCH, since IDispatch derives from IUnknown.
    if ((element.vt == VT_UNKNOWN || element.vt == VT_DISPATCH) && element.punkVal) {
      *object = element.punkVal;
      (*object)->AddRef();
    }
    return S_OK;
  }
  if (array.vt == kObjects) {
    // SafeArrayGetElement already adds a reference for an interface pointer, so none is added
    // here. Unlike in the variant case, a null entry is a failure.
    if (HRESULT hr = SafeArrayGetElement(array.parray, &index, object); FAILED(hr))
      return hr;
    return *object ? S_OK : E_FAIL;
  }
  return S_OK;
}

HRESULT qorObjectIdOf(IUnknown* object, KyDbObjectId& id)
{
  // Reset first, so that an early return cannot leave an id from a previous call.
  id = KyDbObjectId::kNull;
  if (!object)
    return E_POINTER;
  const CComPtr<IKyaDbObject> wrapper = kyComQuery<IKyaDbObject>(object);
  if (!wrapper)
    return E_NOINTERFACE;
  return wrapper->get_ObjectID(&id);
}

HRESULT qorArrayElementObjectId(const VARIANT& array, std::int32_t index, KyDbObjectId& id)
{
  id = KyDbObjectId::kNull;
  CComPtr<IUnknown> object;
  if (HRESULT hr = qorArrayElementObject(array, index, &object); FAILED(hr))
    return hr;
  // An element that was read successfully but holds no object arrives here as null and becomes
  // E_POINTER.
  return qorObjectIdOf(object, id);
}

HRESULT qorSelectionArray(const VARIANT& value, CComVariant& array)
{
  array.Clear();
  if (value.vt != kVariants && value.vt != kObjects)
    return S_OK;
  if (FAILED(VariantCopy(&array, &value)))
    return S_OK;
  // Only a one-element array is looked into; longer ones are copied without a check of their
  // elements.
  std::int32_t lower = 0, upper = -1;
  if (SUCCEEDED(SafeArrayGetLBound(array.parray, 1, &lower)) &&
      SUCCEEDED(SafeArrayGetUBound(array.parray, 1, &upper)) && upper == lower) {
    CComPtr<IUnknown> object;
    if (FAILED(qorArrayElementObject(array, lower, &object)) || !object)
      array.Clear();
  }
  return S_OK;
}

HRESULT qorObjectIdsFromArray(const VARIANT& array, KyDbObjectIdArray& ids)
{
  ids.clear();
  std::int32_t lower = 0, upper = -1;
  if (!(array.vt & VT_ARRAY) || FAILED(SafeArrayGetLBound(array.parray, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array.parray, 1, &upper)))
    return S_OK;
  // A failure does not end the loop, so `ids` can be filled although the result is an error: an
  // empty variant between two valid objects gives two ids and E_FAIL.
  HRESULT result = S_OK;
  for (std::int64_t index = 0; index < std::int64_t(upper) - lower + 1; ++index) {
    KyDbObjectId id;
    if (HRESULT hr = qorArrayElementObjectId(array, static_cast<std::int32_t>(index), id);
        FAILED(hr))
      result = hr;
    else
      ids.push_back(id);
  }
  return result;
}

// Differs from `qorObjectIdsFromArray` for a single element without an object: the array is
// cleared first, so the result is S_OK with no ids instead of an error.
HRESULT qorObjectIdsFromVariant(const VARIANT& value, KyDbObjectIdArray& ids)
{
  ids.clear();
  CComVariant array;
  qorSelectionArray(value, array);
  return qorObjectIdsFromArray(array, ids);
}

// The caller owns the string and frees it with SysFreeString. A text that cannot be converted
// gives a null `*out` and E_INVALIDARG.
HRESULT qorTextToBstr(const std::string& text, BSTR* out)
{
  if (!out)
    return E_POINTER;
  *out = kyBstrFromUtf8(text);
  return *out ? S_OK : E_INVALIDARG;
}

HRESULT qorTextToVariant(const std::string& text, VARIANT& out)
{
  BSTR value = nullptr;
  // The conversion comes before the clearing, so on failure `out` keeps its old contents, unlike
  // in `qorTextsToVariant`.
  if (HRESULT hr = qorTextToBstr(text, &value); FAILED(hr))
    return hr;
  VariantClear(&out);
  out.vt = VT_BSTR;
  out.bstrVal = value;
  return S_OK;
}

HRESULT qorTextToVariant(const char* text, VARIANT& out)
{
  // Building a std::string from a null pointer is undefined, so this test must come first.
  if (!text)
    return E_POINTER;
  return qorTextToVariant(std::string(text), out);
}

// An empty list gives an array of zero elements, not an empty variant.
HRESULT qorTextsToVariant(const std::vector<std::string>& texts, VARIANT& out)
{
  VariantClear(&out);
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<std::uint32_t>(texts.size()));
  if (!array)
    return E_FAIL;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(texts.size()); ++i) {
    CComBSTR text = CComBSTR::fromUtf8(texts[i]);
    // SafeArrayPutElement copies the string, so `text` still frees its own, and SafeArrayDestroy
    // frees the copies stored before a failure.
    if (!text.m_str || FAILED(SafeArrayPutElement(array, &i, text.m_str))) {
      SafeArrayDestroy(array);
      return E_FAIL;
    }
  }
  out.vt = kTexts;
  out.parray = array;
  return S_OK;
}

// `texts` is not cleared, and on E_FAIL in mid-array it keeps the texts appended so far.
HRESULT qorVariantToTexts(const VARIANT& value, std::vector<std::string>& texts)
{
  if (value.vt != kTexts || SafeArrayGetDim(value.parray) != 1)
    return E_INVALIDARG;
  const ArrayAccess access(value.parray);
  if (!access.data<BSTR>() && access.type() == VT_BSTR)
    return E_FAIL;
  // Null entries are skipped, so positions can shift: "a", null, "b" appends two texts, with "b"
  // second.
  for (std::size_t i = 0; i < access.count(); ++i)
    if (const BSTR text = access.data<BSTR>()[i]) {
      std::string narrow;
      if (!kyUtf8FromUtf16(kyBstrView(text), narrow))
        return E_FAIL;
      texts.push_back(std::move(narrow));
    }
  return S_OK;
}
