// QorNodeRadius.h - the radius of the circles layout tools draw at their
// nodes, as their display properties keep it.
#pragma once

#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbObject;
class QorScaleInfo;

/// Above 0 once given; 0 in properties never given their defaults.
class QorNodeRadius {
public:
  double value() const { return mValue; }
  /// eInvalidInput, nothing changed, for a radius not above 0 or within the
  /// equal-point tolerance of the current one; write access is asserted on
  /// the owner before it changes.
  Kymo::ErrorStatus set(double radius, KyDbObject& owner);
  /// The "NodeRadius" of the kind's object defaults, in the drawing's unit.
  void setDefault(KyDbDatabase* database, const char* kind, double imperial, double metric,
                  KyDbObject& owner);
  /// Follows the scale's X factor (its size, a mirror too).
  void scaleBy(const QorScaleInfo& scale, KyDbObject& owner);
  /// Whether a radius read from a file can be kept: finite and not below 0.
  static bool isReadable(double radius);
  /// Keeps a readable radius read from a file as it is.
  void setRead(double radius) { mValue = radius; }

private:
  double mValue = 0.0;
};
