// QorGUID.h - a 128-bit globally unique identifier as a small value with
// creation, comparison, the registry text form and filing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "KyComBase.h"
#include "KyErrorStatus.h"

class KyDbDxfFiler;
class KyDbQdfFiler;

/// Natively the 16 bytes of the layout (Data1..Data3 little-endian, then
/// Data4); in DXF the text form as a long text.
class QorGUID {
public:
  /// A new identifier.
  QorGUID();
  explicit QorGUID(const GUID& value) : mValue(value) {}
  /// As `setFromString` on an all-zero identifier.
  explicit QorGUID(std::string_view text);
  QorGUID(const QorGUID& other) = default;
  QorGUID& operator=(const QorGUID& other) = default;
  virtual ~QorGUID() = default;

  void assign(const QorGUID& other) { mValue = other.mValue; }
  /// Replaces the value by a new random (version 4) identifier; eNotAvailable
  /// when the system has no source of randomness.
  Kymo::ErrorStatus generate();
  /// Takes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal digits of
  /// either case); false and no change for any other text.
  bool setFromString(std::string_view text);
  bool differs(const QorGUID& other) const { return !equals(other); }
  bool equals(const QorGUID& other) const;
  void toGUID(GUID& value) const { value = mValue; }
  /// The registry form: 38 characters, braces, upper-case digits.
  void toString(std::string& text) const;

  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const;
  /// The value changes only when all 16 bytes were read.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer);
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer);

private:
  GUID mValue{};
};
