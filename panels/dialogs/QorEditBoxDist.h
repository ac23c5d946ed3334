// QorEditBoxDist.h - the edit box for lengths: shown in the drawing's linear
// units, read with the host's distance parser, refused outside its check kind
// with a message naming the box's label.
#pragma once
#include "QorEditBox.h"

class QorEditBoxDist : public QorEditBox {
public:
  /// Check kinds: what a value must be to be accepted.
  enum CheckKind {
    kAny = 0,
    kNotNegative = 1,
    kNotZero = 2,
    kPositive = 3,
    kInRange = 4,
    kAtLeast = 5,
    kAtMost = 6
  };
  QorEditBoxDist(const char* label, int checkKind);

  bool validateText(CWnd* source, bool showMessages) override;
  void showValue(CWnd* target) override;
  int pickInDrawing() override;

  virtual bool parseText(const std::string& text, bool showMessages);
  /// The text showValue writes.
  virtual std::string valueText() const;
  virtual double value() const { return mValue; }
  /// Stores the value (out of the mixed state); `markChanged` counts it as entered.
  virtual void setValue(double value, bool markChanged);
  /// Kinds 4 to 6; false with the message when the value is refused.
  virtual bool checkRange(double value, std::string& message) const;
  virtual bool checkSecondRange(double value, std::string& message) const;

  void setRange(double lower, double upper)
  {
    mLower = lower;
    mUpper = upper;
  }
  void setBound(double bound) { mBound = bound; }
  void setSecondRange(double lower, double upper)
  {
    mSecondLower = lower;
    mSecondUpper = upper;
  }
  bool enableSecondRange(bool on) { return mSecondRangeOn = on; }
  double lower() const { return mLower; }
  double upper() const { return mUpper; }

  /// Shows whole decimal numbers, as counts are shown, whatever the drawing's units.
  void showWholeNumbers()
  {
    units = 2; // decimal
    precision = 0;
  }

  int checkKind;
  int units = -1;
  int precision = -1;

protected:
  bool refuse(const std::string& message, bool showMessages) const;
  /// The value as text in `mode` with the box's precision.
  virtual std::string format(double value, int mode) const;
  /// Reads the typed text in the box's units; the host's status.
  virtual int parseNumber(const std::string& text, double& value) const;
  /// The first check the value fails, as its message; empty when it passes them all.
  virtual std::string refusal(double value) const;
  double secondLower() const { return mSecondLower; }
  double secondUpper() const { return mSecondUpper; }

private:
  double mValue = 0;
  double mLower = 0;
  double mUpper = 0;
  double mBound = 0;
  double mSecondLower = -1e6;
  double mSecondUpper = 1e6;
  bool mSecondRangeOn = false;
};
