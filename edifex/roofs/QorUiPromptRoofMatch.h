// QorUiPromptRoofMatch.h - taking roof values over from another roof: the
// prompt that asks which values to take, and the values that all the edges
// of a roof share.
#pragma once
#include <array>

class QorDbRoof;

/// Asks which values to take: Shape, Overhang, PHeight, PRise, PSlope,
/// UHeight, URise, USlope, or All (the default), which also sets the ninth
/// flag, the roof-wide value the roof itself chooses to match by.
class QorUiPromptRoofMatch {
public:
  enum Flag {
    kShape,
    kOverhang,
    kPlateHeight,
    kPlateRise,
    kPlateSlope,
    kUpperHeight,
    kUpperRise,
    kUpperSlope,
    kRoofValue,
    kFlagCount
  };

  QorUiPromptRoofMatch() { clearFlags(); }
  /// 3 when a keyword was chosen, the flags set for it; else 0, the flags
  /// as they were.
  int run();
  bool flag(Flag which) const { return mFlags[which] != 0; }
  void clearFlags() { mFlags.fill(0); }

private:
  std::array<int, kFlagCount> mFlags;
};

/// Every non-gable edge has one face (two faces); true for a roof without
/// edges, false for no roof.
bool qorRoofIsSingleSlope(const QorDbRoof* roof);
bool qorRoofIsDoubleSlope(const QorDbRoof* roof);
/// The overhang every edge, gables too, shares: each edge differs from the
/// next (the last from the first) by less than the tolerance.
bool qorRoofCommonOverhang(const QorDbRoof* roof, double& value, double tolerance);
/// The slope of face 0 or 1 that every non-gable edge shares within the
/// tolerance (an edge without the face never does).
bool qorRoofCommonSlope(const QorDbRoof* roof, double& value, int face, double tolerance);
/// The height of face 0 or 1 shared by every pair of neighbouring edges
/// without a gable; the value is left as it was when every pair has one.
/// False for a roof without edges.
bool qorRoofCommonHeight(const QorDbRoof* roof, double& value, int face, double tolerance);
