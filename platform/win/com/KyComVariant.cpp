// KyComVariant.cpp - texts, variants and arrays with their ownership rules.
#include "KyComVariant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "KyComDispatch.h"

// The byte length of the characters sits in the four bytes before them, as
// callers of the system texts expect.
namespace {

// Implements counted texts, arrays and variants on plain heap blocks, with one owner for each text
// and array and a counted reference for each object. The three layers call each other: arrays copy
// and release their elements through the text and variant functions, and variants copy and destroy
// arrays. Conversion between variant types goes through a wide number, read from the source value
// or its text and then fitted to the target type. Functions that replace a value build the new one
// first and release the old one after, so that a failed copy or conversion leaves the target as it
// was.
struct BstrHeader {
  std::uint32_t bytes;
};

} // namespace

// Returns a pointer to the characters, just past the header, so only SysFreeString may free it.
// The length counts UTF-16 units and may include zero characters. Without `text` the characters
// are zeroed, for the caller to fill.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
  // Keeps the header, the characters and the terminator within 32 bits of bytes, so the byte count
  // in the header can't wrap.
  if (length > (std::numeric_limits<std::uint32_t>::max() - sizeof(BstrHeader)) / 2 - 1)
    return nullptr;
  void* block = std::malloc(sizeof(BstrHeader) + (std::size_t(length) + 1) * sizeof(OLECHAR));
  if (!block)
    return nullptr;
  // The terminator is not counted: a text of 3 characters stores 6 and takes 4 + 8 bytes.
  static_cast<BstrHeader*>(block)->bytes = length * sizeof(OLECHAR);
  auto* chars = reinterpret_cast<OLECHAR*>(static_cast<BstrHeader*>(block) + 1);
  if (text)
    std::memcpy(chars, text, length * sizeof(OLECHAR));
  else
    std::memset(chars, 0, length * sizeof(OLECHAR));
  chars[length] = 0;
  return chars;
}

// Stops at the first zero character; a text with zeros inside needs SysAllocStringLen.
BSTR SysAllocString(const OLECHAR* text)
{
  if (!text)
    return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text)
{
  // The block starts at the header, so the pointer steps back by one header before it is freed.
  if (text)
    std::free(reinterpret_cast<BstrHeader*>(text) - 1);
}

// Reads the stored byte count instead of looking for the terminator, so zeros inside a text count.
// A null text has length 0, as an empty one has.
UINT SysStringLen(BSTR text)
{
  return text ? (reinterpret_cast<BstrHeader*>(text) - 1)->bytes / sizeof(OLECHAR) : 0;
}

namespace {

// Bytes following a UTF-8 lead byte; -1 for a byte that can't lead.
int continuationCount(unsigned char lead)
{
  if (lead < 0x80)
    return 0;
  // 0xC0 and 0xC1 could only lead overlong forms of ASCII, so they are refused here.
  if (lead >= 0xC2 && lead < 0xE0)
    return 1;
  if ((lead & 0xF0) == 0xE0)
    return 2;
  // Leads from 0xF5 up would give values past U+10FFFF.
  if (lead >= 0xF0 && lead < 0xF5)
    return 3;
  return -1;
}

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF) to UTF-16.
} // namespace

// On false `out` may hold the part decoded before the bad byte, so callers must not use it.
bool kyUtf16FromUtf8(std::string_view text, std::u16string& out)
{
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = continuationCount(lead);
    // The sequence needs `extra` bytes after the lead, so a text cut off in the middle of a
    // character is refused before any byte past its end is read.
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra))
      return false;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following
    // bytes. E2 82 AC starts as 0x2, becomes 0x82 after the second byte and 0x20AC after the
    // third.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        return false;
      code = code << 6 | (next & 0x3F);
    }
    // The least value that needs each sequence length; a smaller one is an overlong form. E0 80 80
    // decodes to 0, below 0x800, and is refused.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    // Values past 0xFFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits
    // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
    if (code >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The strict counterpart of kyUtf16FromUtf8: a surrogate without its partner fails the whole text,
// and `out` may then hold the part before it.
bool kyUtf8FromUtf16(std::u16string_view text, std::string& out)
{
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
        return false;
      // Also steps `i` onto the low surrogate, so the loop goes on after the pair. D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF)
      return false;
    if (code < 0x80)
      out.push_back(static_cast<char>(code));
    else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return true;
}

BSTR kyBstrFromUtf8(std::string_view text)
{
  std::u16string wide;
  if (!kyUtf16FromUtf8(text, wide))
    return nullptr;
  // Empty input still gives an allocated text of length 0, so null means bad bytes or no memory.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// Arrays -------------------------------------------------------------------

struct SAFEARRAY {
  VARTYPE vt = VT_EMPTY;
  std::uint32_t elementSize = 0;
  std::vector<SAFEARRAYBOUND> bounds; // dimension 1 first; it varies fastest
  // Held as 64-bit words so that elements of 8 bytes are aligned.
  std::unique_ptr<std::uint64_t[]> data;
  // Elements in all dimensions together, the product of the bounds' counts.
  std::size_t count = 0;
  // While this is above zero the array is neither destroyed nor resized, so pointers into its data
  // stay valid.
  std::uint32_t locks = 0;
};

namespace {

// The size 0 marks a type that can't be an element; SafeArrayCreate and knownType both use it as
// their test of a type.
std::uint32_t elementSizeOf(VARTYPE type)
{
  switch (type) {
  case VT_I1:
  case VT_UI1:
    return 1;
  case VT_I2:
  case VT_UI2:
  case VT_BOOL:
    return 2;
  case VT_I4:
  case VT_UI4:
  case VT_INT:
  case VT_UINT:
  case VT_R4:
  case VT_ERROR:
    return 4;
  case VT_I8:
  case VT_UI8:
  case VT_R8:
  case VT_DATE:
  case VT_CY:
    return 8;
  case VT_BSTR:
  case VT_UNKNOWN:
  case VT_DISPATCH:
    return sizeof(void*);
  case VT_VARIANT:
    return sizeof(VARIANT);
  default:
    return 0;
  }
}

// Types whose elements hold a text, a reference or a variant: these must be released one by one,
// the others are plain bytes.
bool ownsElements(VARTYPE type)
{
  return type == VT_BSTR || type == VT_UNKNOWN || type == VT_DISPATCH || type == VT_VARIANT;
}

std::byte* elementAt(SAFEARRAY* array, std::size_t index)
{
  return reinterpret_cast<std::byte*>(array->data.get()) + index * array->elementSize;
}

// Releases what one element owns and leaves it zero.
void releaseElement(SAFEARRAY* array, std::byte* element)
{
  switch (array->vt) {
  case VT_BSTR:
    SysFreeString(*reinterpret_cast<BSTR*>(element));
    break;
  case VT_UNKNOWN:
  case VT_DISPATCH:
    if (auto* object = *reinterpret_cast<IUnknown**>(element))
      object->Release();
    break;
  case VT_VARIANT:
    VariantClear(reinterpret_cast<VARIANT*>(element));
    break;
  default:
    break;
  }
  // Zero bytes read as a null pointer or an empty variant, so a later release of this element does
  // nothing.
  std::memset(element, 0, array->elementSize);
}

// Copies one element's value into `to`, which holds nothing yet.
HRESULT copyElement(VARTYPE type, std::uint32_t size, void* to, const void* from)
{
  switch (type) {
  case VT_BSTR: {
    const BSTR text = *static_cast<const BSTR*>(from);
    // Copies by the stored length, so zero characters inside the text survive.
    BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    if (text && !copy)
      return E_OUTOFMEMORY;
    *static_cast<BSTR*>(to) = copy;
    return S_OK;
  }
  case VT_UNKNOWN:
  case VT_DISPATCH: {
    IUnknown* object = *static_cast<IUnknown* const*>(from);
    if (object)
      object->AddRef();
    *static_cast<IUnknown**>(to) = object;
    return S_OK;
  }
  case VT_VARIANT:
    // VariantCopy clears its target first, and raw bytes there would be taken for a value to
    // release.
    VariantInit(static_cast<VARIANT*>(to));
    return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
  default:
    std::memcpy(to, from, size);
    return S_OK;
  }
}

// Storage position of an element by its indices; false outside the bounds.
bool offsetOf(const SAFEARRAY* array, const std::int32_t* indices, std::size_t& offset)
{
  if (!indices)
    return false;
  // With 3 elements in dimension 1 and 4 in dimension 2, the zero-based indices 2 and 1 give 2 + 1
  // * 3 = 5.
  offset = 0;
  std::size_t stride = 1;
  for (std::size_t d = 0; d < array->bounds.size(); ++d) {
    const SAFEARRAYBOUND& bound = array->bounds[d];
    // Taken in 64 bits, as an index far from a negative lower bound would overflow 32.
    const std::int64_t at = std::int64_t(indices[d]) - bound.lLbound;
    if (at < 0 || at >= std::int64_t(bound.cElements))
      return false;
    offset += static_cast<std::size_t>(at) * stride;
    stride *= bound.cElements;
  }
  return true;
}

std::unique_ptr<std::uint64_t[]> zeroedStorage(std::size_t count, std::uint32_t elementSize)
{
  // Rounds up to whole words: 3 elements of 2 bytes are 6 bytes and take one word. An array
  // without elements still gets a word, so that a null result means only that memory ran out.
  const std::size_t words = (count * elementSize + 7) / 8;
  return std::unique_ptr<std::uint64_t[]>(new (std::nothrow) std::uint64_t[words ? words : 1]());
}

} // namespace

// Returns null for a type that can't be an element, missing bounds or too large a size. A
// dimension of 0 elements is allowed and makes the whole array empty. The elements start as zero,
// which is a valid empty value for the types that own something.
SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds)
{
  const std::uint32_t size = elementSizeOf(type);
  if (!size || dims == 0 || !bounds)
    return nullptr;
  // Arrays are kept well below the address space: a count from outside
  // must not wrap the byte size.
  constexpr std::size_t kMaxBytes = std::size_t(1) << 31;
  std::size_t count = 1;
  for (UINT d = 0; d < dims; ++d) {
    // Divides instead of multiplying, so the test itself can't wrap. For 8-byte elements in 65536
    // by 65536, the second step compares 65536 with 2^31 / 8 / 65536 = 4096 and refuses. The first
    // condition avoids a division by zero.
    if (bounds[d].cElements && count > kMaxBytes / size / bounds[d].cElements)
      return nullptr;
    count *= bounds[d].cElements;
  }
  auto array = std::make_unique<SAFEARRAY>();
  array->vt = type;
  array->elementSize = size;
  array->bounds.assign(bounds, bounds + dims);
  array->count = count;
  array->data = zeroedStorage(count, size);
  return array->data ? array.release() : nullptr;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count)
{
  const SAFEARRAYBOUND bound{count, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
  if (!array)
    return S_OK;
  // Refused before anything is released, so a locked array stays whole and the caller still owns
  // it.
  if (array->locks)
    return DISP_E_ARRAYISLOCKED;
  if (ownsElements(array->vt))
    for (std::size_t i = 0; i < array->count; ++i)
      releaseElement(array, elementAt(array, i));
  delete array;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array)
{
  return array ? static_cast<UINT>(array->bounds.size()) : 0;
}

UINT SafeArrayGetElemsize(const SAFEARRAY* array)
{
  return array ? array->elementSize : 0;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* type)
{
  if (!array || !type)
    return E_INVALIDARG;
  *type = array->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, std::int32_t* bound)
{
  if (!array || !bound)
    return E_INVALIDARG;
  // Dimensions are counted from 1 here, while `bounds` starts at 0.
  if (dim < 1 || dim > array->bounds.size())
    return DISP_E_BADINDEX;
  *bound = array->bounds[dim - 1].lLbound;
  return S_OK;
}

// The bound is the last valid index: lower bound 1 with 5 elements gives 5. An empty dimension
// gives one less than its lower bound, so a loop from lower to upper bound runs zero times.
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, std::int32_t* bound)
{
  if (!array || !bound)
    return E_INVALIDARG;
  if (dim < 1 || dim > array->bounds.size())
    return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = array->bounds[dim - 1];
  *bound = static_cast<std::int32_t>(std::int64_t(b.lLbound) + b.cElements - 1);
  return S_OK;
}

// Gives the caller its own copy: a text or variant to free, or an added reference to release. What
// `value` pointed to before is overwritten without being released.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const std::int32_t* indices, void* value)
{
  std::size_t offset = 0;
  if (!array || !value)
    return E_INVALIDARG;
  if (!offsetOf(array, indices, offset))
    return DISP_E_BADINDEX;
  return copyElement(array->vt, array->elementSize, value, elementAt(array, offset));
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const std::int32_t* indices, const void* value)
{
  std::size_t offset = 0;
  // A null text or object is a valid value and empties the element; for the other types `value`
  // must point to the data.
  if (!array ||
      (!value && array->vt != VT_BSTR && array->vt != VT_UNKNOWN && array->vt != VT_DISPATCH))
    return E_INVALIDARG;
  if (!offsetOf(array, indices, offset))
    return DISP_E_BADINDEX;
  // Texts and objects are passed by value, not through a pointer to one.
  const void* from = value;
  BSTR text = nullptr;
  IUnknown* object = nullptr;
  if (array->vt == VT_BSTR)
    from = &(text = static_cast<BSTR>(const_cast<void*>(value)));
  else if (array->vt == VT_UNKNOWN || array->vt == VT_DISPATCH)
    from = &(object = static_cast<IUnknown*>(const_cast<void*>(value)));
  // The copy is made in aligned scratch words before the old element is touched, so a failed copy
  // leaves the array unchanged. It also lets an element be set to the text it already holds.
  std::vector<std::uint64_t> fresh((array->elementSize + 7) / 8);
  if (HRESULT hr = copyElement(array->vt, array->elementSize, fresh.data(), from); FAILED(hr))
    return hr;
  std::byte* element = elementAt(array, offset);
  releaseElement(array, element);
  // Moves ownership into the array: the scratch words are dropped as plain bytes, with nothing
  // released.
  std::memcpy(element, fresh.data(), array->elementSize);
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array)
{
  if (!array)
    return E_INVALIDARG;
  ++array->locks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
  if (!array)
    return E_INVALIDARG;
  if (!array->locks)
    return E_UNEXPECTED;
  --array->locks;
  return S_OK;
}

// The lock it takes lasts until SafeArrayUnaccessData; each successful call needs one, or the
// array can't be destroyed or resized.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
  if (!array || !data)
    return E_INVALIDARG;
  ++array->locks;
  *data = array->data.get();
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
  return SafeArrayUnlock(array);
}

// Copies texts, variants and nested arrays in depth, while objects are shared by a further
// reference. The copy starts unlocked, whatever the source's lock count. A null array copies to
// null.
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy)
{
  if (!copy)
    return E_INVALIDARG;
  *copy = nullptr;
  if (!array)
    return S_OK;
  SAFEARRAY* out =
      SafeArrayCreate(array->vt, static_cast<UINT>(array->bounds.size()), array->bounds.data());
  if (!out)
    return E_OUTOFMEMORY;
  for (std::size_t i = 0; i < array->count; ++i)
    if (HRESULT hr =
            copyElement(array->vt, array->elementSize, elementAt(out, i), elementAt(array, i));
        FAILED(hr)) {
      // Elements not reached yet are still zero, so this releases only what was copied.
      SafeArrayDestroy(out);
      return hr;
    }
  *copy = out;
  return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* lastBound)
{
  if (!array || !lastBound)
    return E_INVALIDARG;
  if (array->locks)
    return DISP_E_ARRAYISLOCKED;
  std::vector<SAFEARRAYBOUND> bounds = array->bounds;
  // Only the last dimension may change; the others are taken from the array.
  bounds.back() = *lastBound;
  SAFEARRAY* fresh = SafeArrayCreate(array->vt, static_cast<UINT>(bounds.size()), bounds.data());
  if (!fresh)
    return E_OUTOFMEMORY;
  // The slowest dimension changes, so kept elements keep their places; the
  // moved bytes change owner, so only the dropped ones are released.
  const std::size_t kept = std::min(array->count, fresh->count);
  std::memcpy(fresh->data.get(), array->data.get(), kept * array->elementSize);
  if (ownsElements(array->vt))
    for (std::size_t i = kept; i < array->count; ++i)
      releaseElement(array, elementAt(array, i));
  std::swap(array->bounds, fresh->bounds);
  std::swap(array->data, fresh->data);
  std::swap(array->count, fresh->count);
  // `fresh` now holds the old storage, whose elements have moved or were released. The plain
  // delete frees the bytes and releases no element.
  fresh->count = 0;
  delete fresh;
  return S_OK;
}

// Variants -----------------------------------------------------------------

namespace {

// Guards the functions that read a variant's union, since the type decides which member is valid.
// Arrays need a valid element type, and values by reference are refused.
bool knownType(VARTYPE type)
{
  if (type & VT_ARRAY)
    return !(type & VT_BYREF) && elementSizeOf(type & VT_TYPEMASK) != 0;
  return type == VT_EMPTY || type == VT_NULL || elementSizeOf(type) != 0 || type == VT_HRESULT;
}

// A numeric value read wide: integers exactly, reals as double.
struct Number {
  bool isReal = false;
  long double value = 0;
};

// False means the type has no number here, as with null, objects and currency. Texts are left to
// numberOfText. An empty variant counts as 0.
bool numberOf(const VARIANT& v, Number& n)
{
  switch (v.vt) {
  case VT_EMPTY:
    n = {false, 0};
    return true;
  case VT_I1:
    n = {false, static_cast<long double>(v.cVal)};
    return true;
  case VT_UI1:
    n = {false, static_cast<long double>(v.bVal)};
    return true;
  case VT_I2:
    n = {false, static_cast<long double>(v.iVal)};
    return true;
  case VT_UI2:
    n = {false, static_cast<long double>(v.uiVal)};
    return true;
  case VT_I4:
  case VT_INT:
  case VT_ERROR:
    n = {false, static_cast<long double>(v.lVal)};
    return true;
  case VT_UI4:
  case VT_UINT:
    n = {false, static_cast<long double>(v.ulVal)};
    return true;
  case VT_I8:
    n = {false, static_cast<long double>(v.llVal)};
    return true;
  case VT_UI8:
    n = {false, static_cast<long double>(v.ullVal)};
    return true;
  case VT_R4:
    n = {true, v.fltVal};
    return true;
  case VT_R8:
  case VT_DATE:
    n = {true, v.dblVal};
    return true;
  case VT_BOOL:
    // True is -1, as VARIANT_TRUE is, so a boolean turned into an integer gives -1 and not 1.
    n = {false, v.boolVal ? -1.0L : 0.0L};
    return true;
  default:
    return false;
  }
}

// The whole text as a number (blanks around it allowed), as the system's
// conversion reads it; "12abc" is no number.
bool numberOfText(BSTR text, Number& n)
{
  std::string bytes;
  if (!kyUtf8FromUtf16(kyBstrView(text), bytes))
    return false;
  const char* begin = bytes.c_str();
  char* end = nullptr;
  const long double value = std::strtold(begin, &end);
  if (end == begin)
    return false;
  // strtold skips blanks before the number itself; those after it are skipped here, and anything
  // left makes the text no number.
  while (*end == ' ' || *end == '\t')
    ++end;
  // strtold also reads words such as "inf" and "nan", which are not wanted as numbers.
  if (*end || !std::isfinite(value))
    return false;
  n = {std::string_view(begin, end - begin).find_first_of(".eE") != std::string_view::npos, value};
  return true;
}

template <class T> HRESULT fitInteger(long double value, T& out)
{
  // Reals round half to even, as the system's conversion does.
  const long double rounded = std::nearbyint(value);
  // The range is tested after rounding: for an unsigned byte 255.4 becomes 255 and fits, while
  // 255.5 becomes 256 and overflows.
  if (rounded < static_cast<long double>(std::numeric_limits<T>::min()) ||
      rounded > static_cast<long double>(std::numeric_limits<T>::max()))
    return DISP_E_OVERFLOW;
  out = static_cast<T>(rounded);
  return S_OK;
}

// Sets the type before the value is known to fit, so `out` counts only when S_OK comes back. Types
// without a case here, such as VT_ERROR, can be reached only by a copy from the same type.
HRESULT numberInto(const Number& n, VARTYPE type, VARIANT& out)
{
  out.vt = type;
  switch (type) {
  case VT_I1:
    return fitInteger(n.value, out.cVal);
  case VT_UI1:
    return fitInteger(n.value, out.bVal);
  case VT_I2:
    return fitInteger(n.value, out.iVal);
  case VT_UI2:
    return fitInteger(n.value, out.uiVal);
  case VT_I4:
  case VT_INT:
    return fitInteger(n.value, out.lVal);
  case VT_UI4:
  case VT_UINT:
    return fitInteger(n.value, out.ulVal);
  case VT_I8:
    return fitInteger(n.value, out.llVal);
  case VT_UI8:
    return fitInteger(n.value, out.ullVal);
  case VT_R4:
    if (std::fabs(n.value) > std::numeric_limits<float>::max())
      return DISP_E_OVERFLOW;
    out.fltVal = static_cast<float>(n.value);
    return S_OK;
  case VT_R8:
  case VT_DATE:
    out.dblVal = static_cast<double>(n.value);
    return S_OK;
  case VT_BOOL:
    // Tests the unrounded value, so 0.3 is true although it would round to 0 as an integer.
    out.boolVal = n.value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  default:
    return DISP_E_TYPEMISMATCH;
  }
}

// Writes reals with up to 15 significant digits and integers in full: 0.1 as a double gives "0.1",
// true gives "-1" and an empty variant the empty text.
HRESULT textInto(const VARIANT& from, VARIANT& out)
{
  Number n;
  if (!numberOf(from, n))
    return DISP_E_TYPEMISMATCH;
  char buffer[64];
  if (from.vt == VT_EMPTY)
    buffer[0] = 0;
  else if (n.isReal)
    std::snprintf(buffer, sizeof buffer, "%.15Lg", n.value);
  else
    std::snprintf(buffer, sizeof buffer, "%.0Lf", n.value);
  out.vt = VT_BSTR;
  out.bstrVal = kyBstrFromUtf8(buffer);
  return out.bstrVal ? S_OK : E_OUTOFMEMORY;
}

// `out` must come in as a valid empty variant, since the copy path clears it and a conversion to
// VT_EMPTY leaves it as it is.
HRESULT convert(const VARIANT& from, VARTYPE type, VARIANT& out)
{
  // Comes before the refusals below, so null and arrays can still be copied to their own type.
  if (from.vt == type)
    return VariantCopy(&out, &from);
  if (type == VT_EMPTY)
    return S_OK;
  if (from.vt == VT_NULL || (from.vt & (VT_ARRAY | VT_BYREF)) || (type & (VT_ARRAY | VT_BYREF)))
    return DISP_E_TYPEMISMATCH;
  if (type == VT_BSTR)
    return textInto(from, out);
  Number n;
  if (from.vt == VT_BSTR) {
    // A number is tried first, so "0" is false and "2" true. Only then do the exact words "True"
    // and "False" count, and only for a boolean target; "true" is a type mismatch.
    if (!numberOfText(from.bstrVal, n)) {
      const std::u16string_view text = kyBstrView(from.bstrVal);
      if (type != VT_BOOL || (text != u"True" && text != u"False"))
        return DISP_E_TYPEMISMATCH;
      n = {false, text == u"True" ? -1.0L : 0.0L};
    }
  } else if (!numberOf(from, n))
    return DISP_E_TYPEMISMATCH;
  return numberInto(n, type, out);
}

} // namespace

void VariantInit(VARIANT* value)
{
  if (value) {
    value->vt = VT_EMPTY;
    value->llVal = 0;
  }
}

// A locked array makes this fail with the variant unchanged. An uninitialised variant must not
// come here, as its random type could lead to a free of a random pointer.
HRESULT VariantClear(VARIANT* value)
{
  if (!value)
    return E_INVALIDARG;
  if (!knownType(value->vt))
    return DISP_E_BADVARTYPE;
  if (value->vt & VT_ARRAY) {
    if (HRESULT hr = SafeArrayDestroy(value->parray); FAILED(hr))
      return hr;
  } else if (value->vt == VT_BSTR)
    SysFreeString(value->bstrVal);
  else if ((value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) && value->punkVal)
    value->punkVal->Release();
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* to, const VARIANT* from)
{
  if (!to || !from)
    return E_INVALIDARG;
  if (!knownType(from->vt))
    return DISP_E_BADVARTYPE;
  if (to == from)
    return S_OK;
  // The new value is completed here before `to` is cleared, so a failed copy leaves `to` as it
  // was.
  VARIANT copy;
  copy.vt = from->vt;
  // Takes over the 8-byte payload whatever its type; pointers in it are then replaced by a copy or
  // get a further reference.
  copy.ullVal = from->ullVal;
  if (from->vt & VT_ARRAY) {
    if (HRESULT hr = SafeArrayCopy(from->parray, &copy.parray); FAILED(hr))
      return hr;
  } else if (from->vt == VT_BSTR && from->bstrVal) {
    copy.bstrVal = SysAllocStringLen(from->bstrVal, SysStringLen(from->bstrVal));
    if (!copy.bstrVal)
      return E_OUTOFMEMORY;
  } else if ((from->vt == VT_UNKNOWN || from->vt == VT_DISPATCH) && from->punkVal)
    from->punkVal->AddRef();
  if (HRESULT hr = VariantClear(to); FAILED(hr)) {
    // `to` could not be cleared, for instance because it holds a locked array, so the new copy is
    // released again.
    VariantClear(&copy);
    return hr;
  }
  *to = copy;
  return S_OK;
}

// Converts into a separate result, so `to` and `from` may be the same variant and a failed
// conversion leaves both unchanged. The flags are ignored.
HRESULT VariantChangeType(VARIANT* to, const VARIANT* from, std::uint16_t, VARTYPE type)
{
  if (!to || !from)
    return E_INVALIDARG;
  if (!knownType(from->vt))
    return DISP_E_BADVARTYPE;
  VARIANT result;
  if (HRESULT hr = convert(*from, type, result); FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  if (to == from) {
    VariantClear(to);
    *to = result;
    return S_OK;
  }
  if (HRESULT hr = VariantClear(to); FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *to = result;
  return S_OK;
}
