// QorStairCreateSettings.h - the settings of the stair being drawn, as the
// property palette shows them: what the stair holds comes from the working
// stair, while the shape to draw, its turn and the spiral's values are the
// user's choices and stay as set whatever the working stair is meanwhile.
#pragma once
#include "QorStairAutomation.h"

class QorStairCreateSettings : public QorStairPaletteSettings {
public:
  /// The stair's own values; the shape code, turn type, orientation, radius,
  /// arc angle and constraint and specify-on-screen are kept.
  void takeFrom(const QorDbStair& stair, KyDbDatabase* database);
  using QorStairPaletteSettings::applyTo;

  /// A kept value as a whole number, or `fallback` when it is none.
  int intProperty(DISPID id, int fallback = 0) const;
  /// Puts a whole number; false when refused (the value kept).
  bool putInt(DISPID id, int value);
};
