// KyQorUkLayerComponentField.h - one field of a layer standard's names: its
// width, delimiter, pattern, default value and flags, with the delimiter
// folded into the stored pattern and default value.
#pragma once
#include <string>
#include <string_view>

#include "KyAfxArchive.h"

/// `text` with the delimiter put before it and before every alternative
/// after an unescaped comma; a delimiter that is a pattern character is
/// escaped once, at the start. An empty text gives the delimiter alone.
std::string qorDelimitLayerText(std::string_view text, char delimiter);
/// A value as a layer name holds it: the delimiter, then the text, nothing
/// escaped (only patterns need the escape); an empty text gives the delimiter
/// alone, a delimiter 0 the text itself.
std::string qorDelimitLayerValue(std::string_view text, char delimiter);
/// Takes the delimiter (and the backquote escaping it) off the start of the
/// text and of every alternative; a delimiter 0 changes nothing.
std::string qorUndelimitLayerText(std::string_view text, char delimiter);

class KyQorUkLayerComponentField : public CObject {
  DECLARE_SERIAL(KyQorUkLayerComponentField)
public:
  static constexpr UINT kSchema = 4;

  KyQorUkLayerComponentField();
  KyQorUkLayerComponentField(const KyQorUkLayerComponentField&) = delete;
  /// Copies everything but the name (which only takes the default when empty).
  KyQorUkLayerComponentField& operator=(const KyQorUkLayerComponentField& other);

  const std::string& name() const { return mName; }
  /// Stored width: the maximum number of characters, plus one with a delimiter.
  int width() const { return mWidth; }
  char delimiter() const { return mDelimiter; }
  bool optional() const { return mOptional != 0; }
  bool fixed() const { return mFixed != 0; }
  bool mustMatch() const { return mMustMatch != 0; }
  int maxWidth() const { return mDelimiter ? mWidth - 1 : mWidth; }
  /// The stored pattern, in delimited form, and the default value as a layer
  /// name holds it (the delimiter in front, not escaped).
  const std::string& wcmatch() const { return mWcmatch; }
  const std::string& defaultValue() const { return mDefaultValue; }
  /// The same without the delimiter.
  std::string wcmatchText() const { return qorUndelimitLayerText(mWcmatch, mDelimiter); }
  std::string defaultValueText() const { return qorUndelimitLayerText(mDefaultValue, mDelimiter); }

  void setOptional(bool on) { mOptional = on; }
  void setFixed(bool on) { mFixed = on; }
  void setMustMatch(bool on) { mMustMatch = on; }
  void setMaxWidth(int width) { mWidth = mDelimiter ? width + 1 : width; }
  /// Each ignores a null text; pattern and default value are stored delimited.
  void setName(const char* text);
  void setWcmatch(const char* text);
  void setDefaultValue(const char* text);
  /// Re-delimits pattern and default value; width grows by one when a
  /// delimiter comes and shrinks by one when it goes.
  void setDelimiter(char delimiter);

  /// The code as a layer name holds it, whether it carried the delimiter or not.
  std::string canonical(std::string_view text) const;
  /// Whether a value cut from a layer name (delimited) fits width, fixed
  /// width and pattern, ignoring case.
  bool matches(const char* value) const;

  void Serialize(CArchive& ar) override;

private:
  friend class KyQorUkLayerStandard;

  std::string mName;
  std::string mDefaultValue = "A";
  std::string mWcmatch = "*";
  int mWidth = 1;
  char mDelimiter = 0;
  int mOptional = 0;
  int mFixed = 1;
  int mMustMatch = 0;
};
