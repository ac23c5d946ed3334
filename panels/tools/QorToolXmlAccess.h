// QorToolXmlAccess.h - the one reader and writer of a palette tool's XML:
// named values of one class level under the tool's node, lengths kept in the
// unit the XML records in "Units", every failure turned into a result code.
#pragma once
#include <cstdint>
#include <new>
#include <string>

#include <pugixml.hpp>

#include "KyComBase.h"
#include "KyComVariant.h"

/// Runs a tool operation: what it throws becomes its code (a COM error its
/// own, a lack of memory E_OUTOFMEMORY, anything else E_FAIL).
template <class Body> HRESULT qorToolGuard(Body&& body) noexcept
{
  try {
    return body();
  } catch (const _com_error& error) {
    return error.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

class KyRxClass;

/// Built on the stack for one save or load of one tool. Layout under the
/// tool node: one element "Units" holding the unit of the stored lengths, and
/// one data element per class level (named after the level) whose child
/// elements hold the values as text; an empty element name makes the tool
/// node itself the data element. Reals are written in the US-English format
/// (decimal point, no grouping). Nothing throws out of an operation: a
/// missing value or element gives E_FAIL, a text that is no number its
/// conversion's code, a lack of memory E_OUTOFMEMORY.
class QorToolXmlAccess {
public:
  /// The element name is the class's name (empty for null).
  QorToolXmlAccess(pugi::xml_node toolNode, const KyRxClass* levelClass);
  QorToolXmlAccess(pugi::xml_node toolNode, const char* elementName);
  virtual ~QorToolXmlAccess() = default;
  QorToolXmlAccess(const QorToolXmlAccess&) = delete;
  QorToolXmlAccess& operator=(const QorToolXmlAccess&) = delete;

  /// Finds (with `create`, makes) the data element and "Units", then reads
  /// the drawing's unit and the stored one (create: the stored unit becomes
  /// the drawing's and "Units" says so). E_FAIL without a data element.
  HRESULT findNodes(bool create);
  HRESULT addElement(const char* name);
  HRESULT addElement(const char* parent, const char* child);
  /// Makes the data element and "Units" on the way, as a write does.
  bool elementExists(const char* name);

  // Values: the text of the element `name` of the data element. A read
  // clears a variant output first; typed outputs change only on success.
  HRESULT getValue(const char* name, VARIANT* value);
  /// E_FAIL for an empty text.
  HRESULT getValue(const char* name, std::string& text);
  /// With `convert` the value is a length, taken from the stored unit to the
  /// drawing's (left as stored when the units don't convert).
  HRESULT getValue(const char* name, double& value, bool convert);
  /// The leading decimal integer of the text; 0 for a text without one.
  HRESULT getValue(const char* name, std::int32_t& value);

  HRESULT getChildValue(const char* parent, const char* child, VARIANT* value);
  HRESULT getChildValue(const char* parent, const char* child, std::string& text);
  HRESULT getChildValue(const char* parent, const char* child, double& value, bool convert);
  HRESULT getChildValue(const char* parent, const char* child, std::int32_t& value);

  /// The `index`-th child element (from 0, elements only) of the data
  /// element, with its tag; `name` is not used by the lookup.
  HRESULT getChildValueAt(const char* name, int index, std::string& tag, VARIANT* value);
  HRESULT getChildValueAt(const char* name, int index, std::string& tag, std::string& text);
  HRESULT getChildValueAt(const char* name, int index, std::string& tag, double& value,
                          bool convert);
  HRESULT getChildValueAt(const char* name, int index, std::string& tag, std::int32_t& value);
  /// The child elements of the element `name`; `count` is 0 first.
  HRESULT numChildElements(const char* name, int& count);

  HRESULT getAttribute(const char* element, const char* attribute, VARIANT* value);
  HRESULT getAttribute(const char* element, const char* attribute, std::string& text);
  HRESULT getAttribute(const char* element, const char* attribute, double& value, bool convert);
  HRESULT getAttribute(const char* element, const char* attribute, std::int32_t& value);
  HRESULT getAttribute(const char* parent, const char* element, const char* attribute,
                       VARIANT* value);
  HRESULT getAttribute(const char* parent, const char* element, const char* attribute,
                       std::string& text);
  HRESULT getAttribute(const char* parent, const char* element, const char* attribute,
                       double& value, bool convert);
  HRESULT getAttribute(const char* parent, const char* element, const char* attribute,
                       std::int32_t& value);

  // Writes make the elements they need. A real that is not finite is
  // refused (E_INVALIDARG): it could not be read back.
  HRESULT setValue(const char* name, const VARIANT& value);
  HRESULT setValue(const char* name, const std::string& text);
  HRESULT setValue(const char* name, double value, bool convert);
  HRESULT setValue(const char* name, std::int32_t value);

  HRESULT setChildValue(const char* parent, const char* child, const VARIANT& value);
  HRESULT setChildValue(const char* parent, const char* child, const std::string& text);
  HRESULT setChildValue(const char* parent, const char* child, double value, bool convert);
  HRESULT setChildValue(const char* parent, const char* child, std::int32_t value);

  HRESULT setAttribute(const char* element, const char* attribute, const VARIANT& value);
  HRESULT setAttribute(const char* element, const char* attribute, const std::string& text);
  HRESULT setAttribute(const char* element, const char* attribute, double value, bool convert);
  HRESULT setAttribute(const char* element, const char* attribute, std::int32_t value);
  HRESULT setAttribute(const char* parent, const char* element, const char* attribute,
                       const VARIANT& value);
  HRESULT setAttribute(const char* parent, const char* element, const char* attribute,
                       const std::string& text);
  HRESULT setAttribute(const char* parent, const char* element, const char* attribute, double value,
                       bool convert);
  HRESULT setAttribute(const char* parent, const char* element, const char* attribute,
                       std::int32_t value);

  /// The unit codes of the last operation (31 inches before any).
  int storedUnit() const { return mStoredUnit; }
  int drawingUnit() const { return mDrawingUnit; }

private:
  // The helpers below take `attribute` as the attribute of the element, or
  // the marker of the element's own text.

  /// The element at "./parent/child" (or "./child" without parent) under
  /// the data element; with `create`, made where missing.
  pugi::xml_node element(const char* parent, const char* child, bool create);
  HRESULT readText(const char* parent, const char* child, const char* attribute, VARIANT* value);
  HRESULT writeText(const char* parent, const char* child, const char* attribute,
                    const std::string& text);
  /// `writeText` once the nodes are found.
  HRESULT store(const char* parent, const char* child, const char* attribute,
                const std::string& text);
  HRESULT readText(const char* parent, const char* child, const char* attribute, std::string& text,
                   bool emptyFails);
  HRESULT readReal(const char* parent, const char* child, const char* attribute, double& value,
                   bool convert);
  HRESULT readInteger(const char* parent, const char* child, const char* attribute,
                      std::int32_t& value);
  HRESULT writeReal(const char* parent, const char* child, const char* attribute, double value,
                    bool convert);
  HRESULT writeVariant(const char* parent, const char* child, const char* attribute,
                       const VARIANT& value);

  pugi::xml_node mToolNode;
  pugi::xml_node mDataElement;
  pugi::xml_node mUnitsElement;
  std::string mElementName;
  std::int32_t mStoredUnit = 31;
  std::int32_t mDrawingUnit = 31;
};

/// The text "Units" holds for a linear unit code; empty for a code it has none for.
const char* qorToolUnitText(int unit);
/// The unit code of a "Units" text, any letter case; inches for any other text.
int qorToolUnitOfText(const std::string& text);
