// QorToolXmlValues.h - the values a palette tool of building elements keeps
// in its XML, row by row: where each lives (an element's text or one of its
// attributes) and how it is kept (a length in the stored unit, a plain real
// or an integer).
#pragma once
#include <cstdint>

#include "KyComObject.h"
#include "QorToolXmlAccess.h"

enum class QorToolXmlKind { kLength, kReal, kInteger };

struct QorToolXmlValue {
  DISPID id;
  const char* element;
  const char* attribute; // null: the element's text
  QorToolXmlKind kind;
};

/// E_FAIL when the XML has no such value, another failure for a text that
/// is no number.
inline HRESULT qorToolXmlRead(QorToolXmlAccess& xml, const QorToolXmlValue& row, double& value)
{
  if (row.kind != QorToolXmlKind::kInteger) {
    const bool length = row.kind == QorToolXmlKind::kLength;
    return row.attribute ? xml.getAttribute(row.element, row.attribute, value, length)
                         : xml.getValue(row.element, value, length);
  }
  std::int32_t number = 0;
  const HRESULT hr = row.attribute ? xml.getAttribute(row.element, row.attribute, number)
                                   : xml.getValue(row.element, number);
  value = number;
  return hr;
}

inline HRESULT qorToolXmlWrite(QorToolXmlAccess& xml, const QorToolXmlValue& row, double value)
{
  if (row.kind != QorToolXmlKind::kInteger) {
    const bool length = row.kind == QorToolXmlKind::kLength;
    return row.attribute ? xml.setAttribute(row.element, row.attribute, value, length)
                         : xml.setValue(row.element, value, length);
  }
  const auto number = static_cast<std::int32_t>(value);
  return row.attribute ? xml.setAttribute(row.element, row.attribute, number)
                       : xml.setValue(row.element, number);
}
