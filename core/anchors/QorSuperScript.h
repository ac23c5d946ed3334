// QorSuperScript.h - splits an elevation into the main text and the raised
// small digits of metric labels (1.255 m reads 1.25 with a raised 5), by the
// drawing's set-up and a dimension style.
#pragma once
#include <cstdint>
#include <string>

#include "KyDbObjectId.h"

class KyDbDatabase;
class KyDbDimStyleTableRecord;

/// A value object: the settings are read once, when it is made.
class QorSuperScript {
public:
  /// Unit codes of the set-up's dimension unit.
  static constexpr int kMetres = 2, kDecimetres = 23, kCentimetres = 24, kMillimetres = 25,
                       kFeet = 30, kInches = 31;

  /// The drawing's current dimension style; null: the working drawing.
  explicit QorSuperScript(KyDbDatabase* database = nullptr);
  /// That style with the set-up of the style's drawing; a null id: as the
  /// working drawing's constructor.
  explicit QorSuperScript(KyDbObjectId dimStyleId);
  virtual ~QorSuperScript() = default;

  /// A null style keeps the style's fields as they are (a point, two places, no rounding).
  /// Tests and callers with their own style settings set them afterwards.
  void readSettings(KyDbDatabase* database, const KyDbDimStyleTableRecord* style);

  int unit() const { return mUnit; }
  void setUnit(int unit) { mUnit = unit; }
  bool superscript() const { return mSuperscript; }
  bool suppressZeros() const { return mSuppressZeros; }
  char decimalSeparator() const { return mDecimalSeparator; }
  bool suppressLeadingZeros() const { return mSuppressLeadingZeros; }
  bool suppressTrailingZeros() const { return mSuppressTrailingZeros; }
  int precision() const { return mPrecision; }
  void setPrecision(int precision) { mPrecision = precision; }
  double rounding() const { return mRounding; }
  void setDecimalSeparator(char separator) { mDecimalSeparator = separator; }
  /// 4 leading, 8 trailing, 12 both.
  void setZeroSuppression(int suppression)
  {
    mSuppressLeadingZeros = suppression == 4 || suppression == 12;
    mSuppressTrailingZeros = suppression == 8 || suppression == 12;
  }
  void setRounding(double increment) { mRounding = increment; }
  void setSuperscript(bool on, bool suppressZeros)
  {
    mSuperscript = isMetricUnit() && on;
    mSuppressZeros = mSuperscript && suppressZeros;
  }

  /// Metres or centimetres.
  bool isMetricUnit() const { return mUnit == kMetres || mUnit == kCentimetres; }
  bool usesSuperscript() const { return isMetricUnit() && mSuperscript; }

  /// Rounds half away from zero to the increment (to the precision without
  /// one); a value too large for a 32-bit count of increments stays as it is.
  double roundValue(double& value) const;
  /// The split of a value already rounded; empty texts for a value that
  /// isn't finite.
  void format(double value, std::string& main, std::string& super) const;
  /// Rounds, then splits, or, without superscript, the editor's length text
  /// and an empty superscript. The rounded value.
  double formatValue(double value, std::string& main, std::string& super) const;

private:
  std::int32_t mUnit = kInches;
  bool mSuperscript = false;
  bool mSuppressZeros = false;
  char mDecimalSeparator = '.';
  bool mSuppressLeadingZeros = false;
  bool mSuppressTrailingZeros = false;
  std::int32_t mPrecision = 2;
  double mRounding = 0.0;
};
