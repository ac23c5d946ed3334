// QorToolXmlAccess.cpp - named values, attributes and lengths in a tool's XML.
#include "QorToolXmlAccess.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "KyComObject.h"
#include "KyRxClass.h"
#include "QorDbVarsQdfSetup.h"
#include "QorUnitType.h"

namespace {

// Turns named reads and writes of a tool's settings into lookups in its XML node, with text,
// number and length conversion on the way. The named getters end in the string form of readText
// and the setters in store, while reads by index walk the data element's children themselves. Each
// of these operations first runs findNodes, because element relies on the data node it caches and
// convertLength on the two unit codes it sets. Those cached nodes and codes are the state the
// methods share. Helpers that can throw run inside qorToolGuard, so callers see only result codes.
struct UnitText {
  int unit;
  const char* text;
};
// Read in this order: the first text that matches, in any case, wins.
constexpr std::array<UnitText, 6> kUnitTexts = {{
    {31, "inch"},
    {30, "foot"},
    {25, "mm"},
    {24, "cm"},
    {23, "dm"},
    {2, "m"},
}};
// The fallback of qorToolUnitOfText, and the same code both unit members start with, so lengths
// pass unconverted as long as no "Units" element has been found.
constexpr int kInchUnit = 31;
/// Stands for an element's text where an attribute name would go.
constexpr char kElementText[] = "";

// Unequal lengths end the comparison early, so blanks count: "MM" matches "mm", but " mm" matches
// nothing. The casts are needed because tolower is undefined for a negative char, which a byte of
// a UTF-8 text can be.
bool sameUnitText(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

/// Whether the text can stand as a tag: an element made with another name
/// would leave XML that no reader takes back.
bool isXmlName(const char* name)
{
  if (!name || !*name)
    return false;
  const auto first = static_cast<unsigned char>(name[0]);
  // A digit, '-' or '.' may follow but not lead: "Grid-2d" passes and "2d-Grid" is refused. Bytes
  // from 0x80 up belong to UTF-8 sequences and are let through undecoded.
  if (!(std::isalpha(first) || first == '_' || first == ':' || first >= 0x80))
    return false;
  for (const char* c = name + 1; *c; ++c) {
    const auto u = static_cast<unsigned char>(*c);
    if (!(std::isalnum(u) || u == '_' || u == ':' || u == '-' || u == '.' || u >= 0x80))
      return false;
  }
  return true;
}

/// The whole text as a real in the US-English format (blanks around it
/// allowed); a text that is no finite number is refused.
HRESULT realOfText(std::string_view text, double& value)
{
  // from_chars skips no blanks and takes no plus sign, so both are removed before it sees the
  // text.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  // A number that is well formed but beyond a double, such as "1e999", gets a code of its own,
  // apart from a text that is no number.
  if (error == std::errc::result_out_of_range)
    return DISP_E_OVERFLOW;
  // Parsing must reach the end of the text: "12 mm" stops at the blank and "1,5" at the comma, and
  // both are refused. from_chars also accepts "inf" and "nan", which is why the finite check is
  // needed. An empty text fails with its own error here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read))
    return DISP_E_TYPEMISMATCH;
  // Assigned only after all checks, so a refused text leaves the caller's value alone.
  value = read;
  return S_OK;
}

/// The leading decimal integer: blanks and one sign first, digits up to the
/// first other character, 0 without digits; held within 32 bits.
std::int32_t leadingInteger(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  bool negative = false;
  // Only one sign is consumed, so "+-5" has no digit after it and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  // Capped at 2^31 after each digit, so a long run of digits can't overflow the 64-bit sum. The
  // cap is one above INT_MAX on purpose: negated it is exactly INT_MIN, and positive it is clamped
  // below. "99999999999" gives 2147483647, "-99999999999" gives -2147483648, and "-12.7" gives
  // -12.
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 31);
  value = negative ? -value : value;
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

/// The shortest US-English text that reads back as the same real.
std::string textOfReal(double value)
{
  // The longest shortest form of a double, such as "-2.2250738585072014e-308", has 24 characters,
  // so the buffer has room. to_chars ignores the locale and adds no terminator, so the string is
  // built from the end pointer.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string xmlUtf8Of(BSTR text)
{
  std::string out;
  kyUtf8FromUtf16(kyBstrView(text), out);
  return out;
}

// Must be called inside qorToolGuard, since it throws when pugixml can't allocate.
void replaceElementText(pugi::xml_node node, const std::string& text)
{
  // All children go, not just the text: an element that holds child elements loses them when a
  // text is written to it.
  while (pugi::xml_node child = node.first_child())
    node.remove_child(child);
  // An empty text adds no node; child_value then reads back as an empty string, so nothing is
  // lost. A failed append gives a null node, whose set_value returns false, so one test covers
  // both failures.
  if (!text.empty() && !node.append_child(pugi::node_pcdata).set_value(text.c_str()))
    throw std::bad_alloc();
}

double convertLength(double value, int from, int to)
{
  // Equal units return the value bit for bit, without the rounding to 15 digits below.
  if (from == to)
    return value;
  QorUnitVar length(value, QorUnitType(from, 1));
  // Units that don't convert leave the value as it was stored.
  if (length.convertTo(QorUnitType(to, 1)) != 0)
    return value;
  // Kept to the 15 digits the factors hold: 25.4 mm is 1 inch, not the
  // 0.9999999999999999 the factor's last bit makes of it.
  char rounded[32];
  const auto written = std::to_chars(rounded, rounded + sizeof rounded, length.value(),
                                     std::chars_format::general, 15);
  // Starts as the unrounded result, so the function still has a usable value should the rounded
  // text not parse.
  double kept = length.value();
  std::from_chars(rounded, written.ptr, kept);
  return kept;
}

} // namespace

// The texts are literals of a constant table, so the pointer stays valid and must not be freed.
const char* qorToolUnitText(int unit)
{
  for (const UnitText& entry : kUnitTexts)
    if (entry.unit == unit)
      return entry.text;
  return "";
}

int qorToolUnitOfText(const std::string& text)
{
  for (const UnitText& entry : kUnitTexts)
    if (sameUnitText(text, entry.text))
      return entry.unit;
  return kInchUnit;
}

// The name is copied, and the XML is not touched until the first operation. A null class leaves
// the name empty, which makes findNodes use the tool node itself.
QorToolXmlAccess::QorToolXmlAccess(pugi::xml_node toolNode, const KyRxClass* levelClass)
    : mToolNode(toolNode), mElementName(levelClass ? levelClass->name() : "")
{
}

QorToolXmlAccess::QorToolXmlAccess(pugi::xml_node toolNode, const char* elementName)
    : mToolNode(toolNode), mElementName(elementName ? elementName : "")
{
}

HRESULT QorToolXmlAccess::findNodes(bool create)
{
  return qorToolGuard([&]() -> HRESULT {
    HRESULT result = E_FAIL;
    // Looked up only until found, then kept for the life of the object. A read that misses the
    // element leaves it null, so a later write can still make it.
    if (!mDataElement && mToolNode) {
      if (mElementName.empty()) {
        mDataElement = mToolNode;
      } else if (isXmlName(mElementName.c_str())) {
        mDataElement = mToolNode.child(mElementName.c_str());
        if (!mDataElement && create)
          mDataElement = mToolNode.append_child(mElementName.c_str());
      }
    }
    // The result speaks for the data element alone; a missing "Units" is no failure.
    if (mDataElement)
      result = S_OK;
    if (!mUnitsElement && mToolNode) {
      mUnitsElement = mToolNode.child("Units");
      if (!mUnitsElement && create)
        mUnitsElement = mToolNode.append_child("Units");
    }
    // Without "Units" neither unit code is updated. For an object that has found none so far both
    // are still inches, so a read takes the lengths as they stand.
    if (!mUnitsElement)
      return result;
    // Asked for again on each call, so a change of the drawing's unit between two operations is
    // noticed.
    mDrawingUnit = qorDrawingLinearUnit();
    if (!create) {
      mStoredUnit = qorToolUnitOfText(mUnitsElement.child_value());
      return result;
    }
    // From here both codes are the same, so the lengths of a write go out in the drawing's unit,
    // which "Units" is made to name.
    mStoredUnit = mDrawingUnit;
    replaceElementText(mUnitsElement, qorToolUnitText(mDrawingUnit));
    return result;
  });
}

// Null means no parent, while an empty parent name is refused like any other invalid tag. Names
// are checked for reads too. Where several elements share a name, the first is taken.
pugi::xml_node QorToolXmlAccess::element(const char* parent, const char* child, bool create)
{
  if (!mDataElement || !isXmlName(child) || (parent && !isXmlName(parent)))
    return {};
  pugi::xml_node under = mDataElement;
  if (parent) {
    pugi::xml_node found = under.child(parent);
    if (!found && create)
      found = under.append_child(parent);
    // If the parent is missing and not made, this becomes null and the child lookup below gives a
    // null node instead of searching the data element.
    under = found;
  }
  pugi::xml_node found = under ? under.child(child) : pugi::xml_node();
  if (!found && create && under)
    found = under.append_child(child);
  return found;
}

HRESULT QorToolXmlAccess::readText(const char* parent, const char* child, const char* attribute,
                                   VARIANT* value)
{
  if (!value)
    return E_POINTER;
  // The variant must be initialized by the caller, since clearing frees what it holds. After a
  // missing value it is therefore empty, not left with its old contents.
  VariantClear(value);
  std::string text;
  HRESULT hr = readText(parent, child, attribute, text, false);
  if (FAILED(hr))
    return hr;
  return qorToolGuard([&]() -> HRESULT {
    value->vt = VT_BSTR;
    value->bstrVal = kyBstrFromUtf8(text);
    return S_OK;
  });
}

HRESULT QorToolXmlAccess::readText(const char* parent, const char* child, const char* attribute,
                                   std::string& text, bool emptyFails)
{
  return qorToolGuard([&]() -> HRESULT {
    // The result can be ignored: without a data element, the lookup below gives a null node and
    // E_FAIL.
    findNodes(false);
    const pugi::xml_node found = element(parent, child, false);
    if (!found)
      return E_FAIL;
    std::string read;
    // The marker is recognized by its address, not its contents, so the constant itself must be
    // passed. Any other pointer is taken as an attribute name and has to be a valid one.
    if (attribute != kElementText) {
      if (!isXmlName(attribute))
        return E_FAIL;
      const pugi::xml_attribute held = found.attribute(attribute);
      // A missing attribute fails, but one that is present and empty goes on as an empty text.
      if (!held)
        return E_FAIL;
      read = held.value();
    } else {
      read = found.child_value();
    }
    if (emptyFails && read.empty())
      return E_FAIL;
    // Moved out last, so a failed read leaves the caller's string unchanged.
    text = std::move(read);
    return S_OK;
  });
}

HRESULT QorToolXmlAccess::readReal(const char* parent, const char* child, const char* attribute,
                                   double& value, bool convert)
{
  std::string text;
  if (HRESULT hr = readText(parent, child, attribute, text, false); FAILED(hr))
    return hr;
  double read = 0;
  if (HRESULT hr = realOfText(text, read); FAILED(hr))
    return hr;
  // The unit codes are current only because readText has just run findNodes. With "Units" at "mm"
  // and a drawing in inches, "25.4" is returned as 1.
  value = convert ? convertLength(read, mStoredUnit, mDrawingUnit) : read;
  return S_OK;
}

HRESULT QorToolXmlAccess::readInteger(const char* parent, const char* child, const char* attribute,
                                      std::int32_t& value)
{
  std::string text;
  if (HRESULT hr = readText(parent, child, attribute, text, false); FAILED(hr))
    return hr;
  // Only a missing value fails. A text without leading digits, such as "abc", succeeds with 0.
  value = leadingInteger(text);
  return S_OK;
}

HRESULT QorToolXmlAccess::writeText(const char* parent, const char* child, const char* attribute,
                                    const std::string& text)
{
  findNodes(true);
  return store(parent, child, attribute, text);
}

// Expects findNodes(true) to have run; kept apart from writeText so that writeReal can convert
// between finding the nodes and storing.
HRESULT QorToolXmlAccess::store(const char* parent, const char* child, const char* attribute,
                                const std::string& text)
{
  return qorToolGuard([&]() -> HRESULT {
    pugi::xml_node found = element(parent, child, true);
    if (!found)
      return E_FAIL;
    if (attribute == kElementText) {
      replaceElementText(found, text);
      return S_OK;
    }
    if (!isXmlName(attribute))
      return E_FAIL;
    // An existing attribute is overwritten in place, so writing twice never leaves two of the same
    // name.
    pugi::xml_attribute held = found.attribute(attribute);
    if (!held)
      held = found.append_attribute(attribute);
    return held && held.set_value(text.c_str()) ? S_OK : E_FAIL;
  });
}

HRESULT QorToolXmlAccess::writeReal(const char* parent, const char* child, const char* attribute,
                                    double value, bool convert)
{
  // Checked before anything is made, so a refused value leaves the XML as it was.
  if (!std::isfinite(value))
    return E_INVALIDARG;
  // Has to come before the conversion, which reads the unit codes set here.
  findNodes(true);
  const double stored = convert ? convertLength(value, mDrawingUnit, mStoredUnit) : value;
  return store(parent, child, attribute, textOfReal(stored));
}

HRESULT QorToolXmlAccess::writeVariant(const char* parent, const char* child, const char* attribute,
                                       const VARIANT& value)
{
  return qorToolGuard([&]() -> HRESULT {
    CComVariant text;
    // A variant with no text form returns the conversion's own code, before any element is made.
    // The text is stored as converted, with no change of unit.
    if (HRESULT hr = VariantChangeType(&text, &value, 0, VT_BSTR); FAILED(hr))
      return hr;
    return writeText(parent, child, attribute, xmlUtf8Of(text.bstrVal));
  });
}

HRESULT QorToolXmlAccess::addElement(const char* name)
{
  return qorToolGuard([&]() -> HRESULT {
    findNodes(true);
    // An element that already exists is kept with its contents and also gives S_OK.
    return element(nullptr, name, true) ? S_OK : E_FAIL;
  });
}

HRESULT QorToolXmlAccess::addElement(const char* parent, const char* child)
{
  return qorToolGuard([&]() -> HRESULT {
    findNodes(true);
    // The parent is made as well when it is missing.
    return element(parent, child, true) ? S_OK : E_FAIL;
  });
}

bool QorToolXmlAccess::elementExists(const char* name)
{
  if (FAILED(findNodes(true)))
    return false;
  // Looked up without create, so asking for an element doesn't add it. An invalid name answers
  // false.
  return static_cast<bool>(element(nullptr, name, false));
}

// Values ----------------------------------------------------------------

HRESULT QorToolXmlAccess::getValue(const char* name, VARIANT* value)
{
  return readText(nullptr, name, kElementText, value);
}

HRESULT QorToolXmlAccess::getValue(const char* name, std::string& text)
{
  // The only read that refuses an empty text; the variant form and the child and attribute reads
  // return it with S_OK.
  return readText(nullptr, name, kElementText, text, true);
}

HRESULT QorToolXmlAccess::getValue(const char* name, double& value, bool convert)
{
  return readReal(nullptr, name, kElementText, value, convert);
}

HRESULT QorToolXmlAccess::getValue(const char* name, std::int32_t& value)
{
  return readInteger(nullptr, name, kElementText, value);
}

HRESULT QorToolXmlAccess::getChildValue(const char* parent, const char* child, VARIANT* value)
{
  return readText(parent, child, kElementText, value);
}

HRESULT QorToolXmlAccess::getChildValue(const char* parent, const char* child, std::string& text)
{
  return readText(parent, child, kElementText, text, false);
}

HRESULT QorToolXmlAccess::getChildValue(const char* parent, const char* child, double& value,
                                        bool convert)
{
  return readReal(parent, child, kElementText, value, convert);
}

HRESULT QorToolXmlAccess::getChildValue(const char* parent, const char* child, std::int32_t& value)
{
  return readInteger(parent, child, kElementText, value);
}

HRESULT QorToolXmlAccess::getChildValueAt(const char*, int index, std::string& tag, VARIANT* value)
{
  std::string text;
  if (!value)
    return E_POINTER;
  VariantClear(value);
  // The string overload does the lookup; it ignores its first argument, so null will do.
  if (HRESULT hr = getChildValueAt(nullptr, index, tag, text); FAILED(hr))
    return hr;
  return qorToolGuard([&]() -> HRESULT {
    value->vt = VT_BSTR;
    value->bstrVal = kyBstrFromUtf8(text);
    return S_OK;
  });
}

HRESULT QorToolXmlAccess::getChildValueAt(const char*, int index, std::string& tag,
                                          std::string& text)
{
  return qorToolGuard([&]() -> HRESULT {
    findNodes(false);
    if (!mDataElement || index < 0)
      return E_FAIL;
    int at = 0;
    for (pugi::xml_node child : mDataElement.children()) {
      // The type test comes first, so text and comment nodes don't advance the position. With the
      // children Shape, a comment and Dimensions, index 1 skips Shape at position 0, passes over
      // the comment and returns Dimensions.
      if (child.type() != pugi::node_element || at++ != index)
        continue;
      tag = child.name();
      text = child.child_value();
      return S_OK;
    }
    // Reached when the index is past the last element, which lets a caller loop upward until a
    // call fails. When the tool node is itself the data element, "Units" is among the elements
    // counted.
    return E_FAIL;
  });
}

HRESULT QorToolXmlAccess::getChildValueAt(const char* name, int index, std::string& tag,
                                          double& value, bool convert)
{
  std::string text;
  // Held back until the text has parsed, so a child that is no number changes neither the tag nor
  // the value.
  std::string foundTag;
  if (HRESULT hr = getChildValueAt(name, index, foundTag, text); FAILED(hr))
    return hr;
  double read = 0;
  if (HRESULT hr = realOfText(text, read); FAILED(hr))
    return hr;
  tag = std::move(foundTag);
  value = convert ? convertLength(read, mStoredUnit, mDrawingUnit) : read;
  return S_OK;
}

HRESULT QorToolXmlAccess::getChildValueAt(const char* name, int index, std::string& tag,
                                          std::int32_t& value)
{
  std::string text;
  // The tag can go straight to the caller here, because the integer conversion after it can't
  // fail.
  if (HRESULT hr = getChildValueAt(name, index, tag, text); FAILED(hr))
    return hr;
  value = leadingInteger(text);
  return S_OK;
}

HRESULT QorToolXmlAccess::numChildElements(const char* name, int& count)
{
  count = 0;
  return qorToolGuard([&]() -> HRESULT {
    findNodes(false);
    const pugi::xml_node found = element(nullptr, name, false);
    if (!found)
      return E_FAIL;
    // Only direct children count, and text nodes don't. An element holding nothing but text gives
    // 0 with S_OK, which tells it from a missing one.
    for (pugi::xml_node child : found.children())
      count += child.type() == pugi::node_element;
    return S_OK;
  });
}

// Attributes ------------------------------------------------------------

HRESULT QorToolXmlAccess::getAttribute(const char* element, const char* attribute, VARIANT* value)
{
  // The text comes back as stored: a length read as a variant is not converted to the drawing's
  // unit.
  return readText(nullptr, element, attribute, value);
}

HRESULT QorToolXmlAccess::getAttribute(const char* element, const char* attribute,
                                       std::string& text)
{
  return readText(nullptr, element, attribute, text, false);
}

HRESULT QorToolXmlAccess::getAttribute(const char* element, const char* attribute, double& value,
                                       bool convert)
{
  return readReal(nullptr, element, attribute, value, convert);
}

HRESULT QorToolXmlAccess::getAttribute(const char* element, const char* attribute,
                                       std::int32_t& value)
{
  return readInteger(nullptr, element, attribute, value);
}

HRESULT QorToolXmlAccess::getAttribute(const char* parent, const char* element,
                                       const char* attribute, VARIANT* value)
{
  return readText(parent, element, attribute, value);
}

HRESULT QorToolXmlAccess::getAttribute(const char* parent, const char* element,
                                       const char* attribute, std::string& text)
{
  return readText(parent, element, attribute, text, false);
}

HRESULT QorToolXmlAccess::getAttribute(const char* parent, const char* element,
                                       const char* attribute, double& value, bool convert)
{
  // Converts by the same "Units" as element values do; an attribute has no unit of its own.
  return readReal(parent, element, attribute, value, convert);
}

HRESULT QorToolXmlAccess::getAttribute(const char* parent, const char* element,
                                       const char* attribute, std::int32_t& value)
{
  return readInteger(parent, element, attribute, value);
}

// Writes ----------------------------------------------------------------

HRESULT QorToolXmlAccess::setValue(const char* name, const VARIANT& value)
{
  return writeVariant(nullptr, name, kElementText, value);
}

HRESULT QorToolXmlAccess::setValue(const char* name, const std::string& text)
{
  // Meant for elements that hold a text: child values stored under the same name would be removed
  // by it.
  return writeText(nullptr, name, kElementText, text);
}

HRESULT QorToolXmlAccess::setValue(const char* name, double value, bool convert)
{
  return writeReal(nullptr, name, kElementText, value, convert);
}

// A real needs the overload with the convert flag. Without the flag, setValue(name, 2.5) would
// choose this one and store 2.
HRESULT QorToolXmlAccess::setValue(const char* name, std::int32_t value)
{
  return writeText(nullptr, name, kElementText, std::to_string(value));
}

HRESULT QorToolXmlAccess::setChildValue(const char* parent, const char* child, const VARIANT& value)
{
  return writeVariant(parent, child, kElementText, value);
}

HRESULT QorToolXmlAccess::setChildValue(const char* parent, const char* child,
                                        const std::string& text)
{
  return writeText(parent, child, kElementText, text);
}

HRESULT QorToolXmlAccess::setChildValue(const char* parent, const char* child, double value,
                                        bool convert)
{
  return writeReal(parent, child, kElementText, value, convert);
}

HRESULT QorToolXmlAccess::setChildValue(const char* parent, const char* child, std::int32_t value)
{
  return writeText(parent, child, kElementText, std::to_string(value));
}

HRESULT QorToolXmlAccess::setAttribute(const char* element, const char* attribute,
                                       const VARIANT& value)
{
  return writeVariant(nullptr, element, attribute, value);
}

HRESULT QorToolXmlAccess::setAttribute(const char* element, const char* attribute,
                                       const std::string& text)
{
  // Only the attribute changes; the element's text and children stay. If the element has to be
  // made for it, it starts without a text.
  return writeText(nullptr, element, attribute, text);
}

HRESULT QorToolXmlAccess::setAttribute(const char* element, const char* attribute, double value,
                                       bool convert)
{
  return writeReal(nullptr, element, attribute, value, convert);
}

HRESULT QorToolXmlAccess::setAttribute(const char* element, const char* attribute,
                                       std::int32_t value)
{
  return writeText(nullptr, element, attribute, std::to_string(value));
}

HRESULT QorToolXmlAccess::setAttribute(const char* parent, const char* element,
                                       const char* attribute, const VARIANT& value)
{
  return writeVariant(parent, element, attribute, value);
}

HRESULT QorToolXmlAccess::setAttribute(const char* parent, const char* element,
                                       const char* attribute, const std::string& text)
{
  return writeText(parent, element, attribute, text);
}

HRESULT QorToolXmlAccess::setAttribute(const char* parent, const char* element,
                                       const char* attribute, double value, bool convert)
{
  // Takes the same finite check and unit handling as an element's value, so readReal can take the
  // number back.
  return writeReal(parent, element, attribute, value, convert);
}

HRESULT QorToolXmlAccess::setAttribute(const char* parent, const char* element,
                                       const char* attribute, std::int32_t value)
{
  // Plain decimal digits with at most a minus sign, which leadingInteger reads back exactly over
  // the whole 32-bit range.
  return writeText(parent, element, attribute, std::to_string(value));
}
