// QorUiCellValues.h - cells of one number or one text: a plain real, an
// angle, a length, an area, an integer, a free text and the name of a named
// object. Angles, lengths and areas check their value by a check kind and
// keep the stored value when a typed text only shows the same.
#pragma once
#include "QorUiCellBase.h"

class QorUiCellDouble : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellDouble)
public:
  QorUiCellDouble() = default;
  QorUiCellDouble(const QorUiCellDouble& source);
  std::string kindName() const override;
  std::string valueText() const override;
  /// Reads a real ("%lf"); a text without one leaves the value. Always true.
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// True when the value passes the cell's check; else false and the message.
  virtual bool validate(double value, std::string& message) const;
  /// Stores a changed value that passes `validate`; a refused one is reported.
  virtual bool setValue(double value);
  virtual double value() const { return mValue; }
  operator double() const { return value(); }
  QorUiCellDouble& operator=(double value)
  {
    setValue(value);
    return *this;
  }

protected:
  double mValue = 0;
};

/// Check kinds of the angle cell.
enum QorUiCellAngleCheck : int { kAngleAny = 0, kAngleNotZero = 1, kAngleInRange = 2 };
/// Check kinds of the length and area cells.
enum QorUiCellDistCheck : int {
  kDistAny = 0,
  kDistNotNegative = 1,
  kDistNotZero = 2,
  kDistPositive = 3,
  kDistInRange = 4,
};

/// What the angle, length and area cells share: a check kind and a range,
/// units and precision as the host's conversions take them (-1: the drawing's).
class QorUiCellMeasure : public QorUiCellDouble {
public:
  void setCheckKind(int kind) { mCheck = kind; }
  void setRange(double minimum, double maximum)
  {
    mMinimum = minimum;
    mMaximum = maximum;
  }
  void setPrecision(int precision) { mPrecision = precision; }
  int checkKind() const { return mCheck; }
  double minimum() const { return mMinimum; }
  double maximum() const { return mMaximum; }
  int precision() const { return mPrecision; }
  /// The message of `id` with the title and, for a range, the formatted bounds.
  std::string message(unsigned id, const std::string& lower = {},
                      const std::string& upper = {}) const;

protected:
  QorUiCellMeasure() = default;
  double mMinimum = 0;
  double mMaximum = 0;
  std::int32_t mCheck = 0;
  std::int32_t mUnits = -1;
  std::int32_t mPrecision = -1;
};

class QorUiCellAngle : public QorUiCellMeasure {
  DECLARE_DYNAMIC(QorUiCellAngle)
public:
  QorUiCellAngle() = default;
  QorUiCellAngle(const QorUiCellAngle& source);
  std::string kindName() const override;
  std::string valueText() const override;
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  bool validate(double value, std::string& message) const override;
  virtual double angle() const { return value(); }
  virtual bool setAngle(double value) { return setValue(value); }
  void setUnits(int units) { mUnits = units; }

private:
  std::string format(double value) const;
};

class QorUiCellDist : public QorUiCellMeasure {
  DECLARE_DYNAMIC(QorUiCellDist)
public:
  QorUiCellDist() = default;
  QorUiCellDist(const QorUiCellDist& source);
  std::string kindName() const override;
  std::string valueText() const override;
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  bool validate(double value, std::string& message) const override;
  virtual double distance() const { return value(); }
  virtual bool setDistance(double value) { return setValue(value); }
  void setUnits(int units) { mUnits = units; }
};

/// Always decimal; the unit suffix follows the shown value and may follow a typed one.
class QorUiCellArea : public QorUiCellMeasure {
  DECLARE_DYNAMIC(QorUiCellArea)
public:
  QorUiCellArea() { mUnits = kAreaUnits; }
  QorUiCellArea(const QorUiCellArea& source);
  std::string kindName() const override;
  std::string valueText() const override;
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  bool validate(double value, std::string& message) const override;
  virtual double area() const { return value(); }
  /// Checks first: a refused area is reported and false.
  virtual bool setArea(double value);
  void setUnitSuffix(const std::string& suffix) { mSuffix = suffix; }
  const std::string& unitSuffix() const { return mSuffix; }

  static constexpr int kAreaUnits = 2;

private:
  std::string mSuffix;
};

class QorUiCellInt : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellInt)
public:
  QorUiCellInt() = default;
  QorUiCellInt(const QorUiCellInt& source);
  std::string kindName() const override { return "Int"; }
  std::string valueText() const override;
  /// Reads an integer ("%d"); a text without one leaves the value. Always true.
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  virtual bool validate(int value, std::string& message) const;
  virtual bool setValue(int value);
  virtual int value() const { return mValue; }
  operator int() const { return value(); }
  QorUiCellInt& operator=(int value)
  {
    setValue(value);
    return *this;
  }

private:
  std::int32_t mValue = 0;
};

class QorUiCellText : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellText)
public:
  QorUiCellText() = default;
  QorUiCellText(const QorUiCellText& source);
  std::string kindName() const override;
  std::string valueText() const override;
  /// Marks the cell empty or mixed from the text; stores any other text. True.
  bool setValueFromText(const std::string& text) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  const std::string& text() const { return mText; }
  void setText(const std::string& text) { mText = text; }

private:
  std::string mText;
};

class QorUiCellSymbolName : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellSymbolName)
public:
  QorUiCellSymbolName() = default;
  QorUiCellSymbolName(const QorUiCellSymbolName& source);
  std::string kindName() const override;
  std::string valueText() const override { return mName; }
  bool setValueFromText(const std::string& text) override;
  /// In place in the name box, which checks the name first.
  int edit(HWND parent, const RECT& rect) override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  const std::string& name() const { return mName; }

private:
  std::string mName;
};
