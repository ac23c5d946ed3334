// QorGripDimSetValueFor.h - what the setters of typed grip values share for
// curtain walls, their units and window assemblies: the grip they serve,
// taken as its own class, and whether the live dimension they were typed
// into takes signed values.
#pragma once
#include "QorEditDimension.h"
#include "QorGripDimensions.h"

template <class Grip> class QorGripDimSetValueFor : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;

protected:
  /// Null when the setter serves a grip of another class.
  Grip* ownGrip() const { return Grip::cast(grip()); }
  /// Typed into a live dimension that allows values below 0: only then is a
  /// change or a turn known to carry its sign.
  bool takesSignedValues() const { return editDimension() && editDimension()->allowsNegative(); }
};
