// QorOpeningShape.h - the outline kinds of openings and window assemblies,
// by shape code, with the sizes a shape is made for; what a style's shape
// answers about itself (whether it has a rise).
#pragma once
#include "QorEdifexCore.h"

/// Shape codes 0 to 12 are predefined; 13 is a custom profile.
class QOR_EDIFEX_API QorOpeningShape {
public:
  enum Code {
    kRectangle = 0,
    kRound = 1,
    kHalfRound = 2,
    kQuarterRound = 3,
    kOval = 4,
    kArch = 5,
    kGothicArch = 6,
    kIsoscelesTriangle = 7,
    kRightTriangle = 8,
    kPeakPentagon = 9,
    kOctagon = 10,
    kHexagon = 11,
    kTrapezoid = 12,
    kCustom = 13,
  };

  /// A code outside 0 to 13 makes a rectangle. Whether a shape has a rise
  /// does not hang on its sizes, so the shape keeps only its code.
  QorOpeningShape(int code, double width, double height, double rise, double leaf, double offset,
                  int option);
  int code() const { return mCode; }
  static bool isValidCode(int code) { return code >= kRectangle && code <= kCustom; }
  /// Whether the shape's top rises by a length of its own: arches, the
  /// peaked pentagon and the trapezoid. A custom profile's outline is its own.
  bool hasRise() const;

private:
  int mCode;
};
