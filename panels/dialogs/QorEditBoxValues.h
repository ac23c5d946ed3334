// QorEditBoxValues.h - the edit boxes for angles and for areas: they read and
// check as the length box does, the angle in the drawing's angular units, the
// area always as a decimal number followed by its unit suffix.
#pragma once
#include "QorEditBoxDist.h"

class QorEditBoxAngle : public QorEditBoxDist {
public:
  /// Check kinds: any angle, one away from 0, one within the range.
  enum AngleCheckKind { kAnyAngle = 0, kNotZeroAngle = 1, kAngleInRange = 2 };
  QorEditBoxAngle(const char* label, int checkKind);
  int pickInDrawing() override;

protected:
  std::string format(double value, int mode) const override;
  int parseNumber(const std::string& text, double& value) const override;
  std::string refusal(double value) const override;
};

class QorEditBoxArea : public QorEditBoxDist {
public:
  QorEditBoxArea(const char* label, int checkKind);
  bool parseText(const std::string& text, bool showMessages) override;
  std::string valueText() const override;
  bool checkRange(double value, std::string& message) const override;
  int pickInDrawing() override;
  /// Shown after the value, and cut from the typed text.
  void setUnitSuffix(const std::string& suffix) { mSuffix = suffix; }
  const std::string& unitSuffix() const { return mSuffix; }

private:
  std::string mSuffix;
};
