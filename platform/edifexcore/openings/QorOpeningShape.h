// QorOpeningShape.h - the outline kinds of openings and window assemblies,
// by shape code, with the sizes a shape is made for: its outline as rings
// and what a style's shape answers about itself (whether it has a rise).
#pragma once
#include <vector>

#include "KyGePoint2d.h"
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
  using Ring = std::vector<KyGePoint2d>;
  /// How finely curved tops are cut: each arc within `deviation` of the
  /// curve and in no more than `maxFacets` chords to a full turn; a deviation
  /// not above 0 cuts chords of at most 10 degrees.
  struct Facets {
    double deviation = 0.0;
    int maxFacets = 0;
  };

  /// A code outside 0 to 13 makes a rectangle. `rise` is the height of a
  /// shape's top above its springing line; `leaf` and `offset` are kept for
  /// the leaves and sashes drawn in the outline; `window` tells a window's
  /// outline from a door's or an opening's.
  QorOpeningShape(int code, double width, double height, double rise, double leaf, double offset,
                  int window);
  int code() const { return mCode; }
  double width() const { return mWidth; }
  double height() const { return mHeight; }
  double rise() const { return mRise; }
  double leaf() const { return mLeaf; }
  double offset() const { return mOffset; }
  bool isWindow() const { return mWindow; }
  static bool isValidCode(int code) { return code >= kRectangle && code <= kCustom; }
  /// Whether the shape's top rises by a length of its own: arches, the
  /// peaked pentagon and the trapezoid. A custom profile's outline is its own.
  bool hasRise() const;
  /// The least and the greatest rise a shape of the code leaves room for in
  /// an opening of the sizes: at least 1 below the top and 1 above the
  /// bottom; a pointed top (code 7) rises above half the width, a round one
  /// (code 5) no more than half of it.
  static void riseLimits(int code, double width, double height, double& lowest, double& highest);
  /// The name the shape is listed under ("Half Round"); empty outside 0 to 13.
  static const char* name(int code);
  /// The outline in the opening's own plane, counter-clockwise, from the
  /// bottom left at the origin: width along X, height up Y; curved tops cut
  /// as the facets say. Empty for the custom shape (its profile is the
  /// outline) and for sizes that make no outline: a width or height not
  /// above 0, or a rise not below the height on a shape that has one.
  std::vector<Ring> rings(const Facets& facets) const;
  /// The outline with curved tops in chords of at most 10 degrees.
  std::vector<Ring> rings() const;

private:
  Ring outline(const Facets& facets) const;

  int mCode;
  double mWidth;
  double mHeight;
  double mRise;
  double mLeaf;
  double mOffset;
  bool mWindow;
};
