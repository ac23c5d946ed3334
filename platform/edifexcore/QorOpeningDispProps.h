// QorOpeningDispProps.h - the display properties of doors, windows and plain
// openings: how an opening's outline is hatched, blocks drawn instead of a
// component, the open percentage drawn, the lengths of a door's thresholds,
// a window's sill in plan, and the muntins blocks a door or window model
// draws on its glass. Setters refuse what is out of range, nothing changed.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "QorDbDispProps.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"

/// The components an opening draws, as custom blocks name them.
enum QorOpeningComponent : int {
  kQorOpeningPartFrame = 0,
  kQorOpeningPartStop = 1,
  kQorOpeningPartLeaf = 2, // a door's leaf, a window's sash
  kQorOpeningPartSwing = 3,
  kQorOpeningPartGlass = 4,
  kQorOpeningPartThreshold = 5,
  kQorOpeningPartSill = 6,
  kQorOpeningPartOutline = 7,
  kQorOpeningPartCount = 8,
};

/// How a plain opening's outline is hatched in plan.
enum QorOpeningHatch : int {
  kQorOpeningHatchNone = 0,
  /// Both diagonals.
  kQorOpeningHatchCross = 1,
  /// Lines along the wall, a quarter of its depth apart.
  kQorOpeningHatchAlong = 2,
};

/// A block drawn, in the opening's coordinates, instead of a component.
struct QOR_EDIFEX_API QorOpeningCustomBlock {
  int component = 0;
  KyDbObjectId block;
  bool operator==(const QorOpeningCustomBlock&) const = default;
};

struct QOR_EDIFEX_API QorOpeningDispData {
  static constexpr int kMaximumBlocks = kQorOpeningPartCount;
  int hatchType = kQorOpeningHatchNone;
  /// 1: draw every leaf at `openPercent` instead of its own percentage.
  int overrideOpenPercent = 0;
  double openPercent = 90.0;
  /// How far a door's thresholds reach out past the wall's face, on the
  /// side it swings to and on the other.
  double thresholdSwingSide = 0.0;
  double thresholdOtherSide = 0.0;
  std::vector<QorOpeningCustomBlock> blocks;

  bool isValid() const;
  bool operator==(const QorOpeningDispData&) const = default;
  template <class F> void fields(F& f);
};

/// The display properties of a door's and an opening's plan, and the base
/// of the others.
class QOR_EDIFEX_API QorDbDispPropsOpening : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsOpening, 41)

public:
  int hatchType() const { return mData.hatchType; }
  /// Refuses a type outside 0 to 2.
  Kymo::ErrorStatus setHatchType(int type);
  bool overridesOpenPercent() const { return mData.overrideOpenPercent != 0; }
  double openPercent() const { return mData.openPercent; }
  /// On: leaves draw at the percentage (a whole number 0 to 100, refused
  /// otherwise) whatever their own.
  Kymo::ErrorStatus setOpenPercentOverride(bool on, double percent);
  double thresholdSwingSide() const { return mData.thresholdSwingSide; }
  double thresholdOtherSide() const { return mData.thresholdOtherSide; }
  /// Refuses a negative length or one not finite.
  Kymo::ErrorStatus setThresholdLengths(double swingSide, double otherSide);
  int customBlockCount() const { return int(mData.blocks.size()); }
  /// A default record outside 0 to count - 1.
  QorOpeningCustomBlock customBlockAt(int index) const;
  /// For a component 0 to 7 a block of the drawing; one already there for
  /// the component is replaced.
  Kymo::ErrorStatus addCustomBlock(int component, KyDbObjectId block);
  Kymo::ErrorStatus removeCustomBlock(int index);
  /// The block drawn instead of the component; null for none.
  KyDbObjectId blockFor(int component) const;
  const QorOpeningDispData& openingData() const { return mData; }

private:
  QorOpeningDispData mData;
};

/// A window's sill as its plan draws it: past the start jamb (1) and the
/// end jamb (2), out from the wall's face (3) and back into the wall under
/// the frame (4); any value, a negative one draws the sill short. The
/// switch draws it at all.
struct QOR_EDIFEX_API QorWindowSillData {
  double sillValue1 = 50.0;
  double sillValue2 = 50.0;
  double sillValue3 = 50.0;
  double sillValue4 = 0.0;
  int sillSwitch = 1;

  bool isValid() const;
  bool operator==(const QorWindowSillData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, sillValue1);
    f.real(41, sillValue2);
    f.real(42, sillValue3);
    f.real(43, sillValue4);
    f.integer(70, sillSwitch);
  }
};

/// The display properties of a window's plan: the opening's, and its sill.
class QOR_EDIFEX_API QorDbDispPropsWindowSillPlan : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsWindowSillPlan, 41)

public:
  double sillValue1() const { return mData.sillValue1; }
  double sillValue2() const { return mData.sillValue2; }
  double sillValue3() const { return mData.sillValue3; }
  double sillValue4() const { return mData.sillValue4; }
  bool sillSwitch() const { return mData.sillSwitch != 0; }
  /// Each refuses a value not finite.
  Kymo::ErrorStatus setSillValue1(double value);
  Kymo::ErrorStatus setSillValue2(double value);
  Kymo::ErrorStatus setSillValue3(double value);
  Kymo::ErrorStatus setSillValue4(double value);
  Kymo::ErrorStatus setSillSwitch(bool on);
  const QorWindowSillData& sillData() const { return mData; }

private:
  QorWindowSillData mData;
};

/// One named muntins block: bars across a door's or a window's glass.
/// Drawn as `count1` upright and `count2` level bars evenly spaced, each
/// `distance1` wide and `distance2` deep, in the glass's plane; the other
/// values are kept for the patterns that use them.
struct QOR_EDIFEX_API QorMuntinsBlock {
  std::string name = "Muntins";
  int blockMode = 0;
  int pattern = 0;
  int windowPattern = 0;
  int patternOption = 0;
  int doorPatternKind = 2;
  int doorPatternVariant = 5;
  int count1 = 1;
  int count2 = 1;
  int count3 = 0;
  int count4 = 1;
  double distance1 = 20.0;
  double distance2 = 20.0;
  double distance3 = 100.0;
  double distance4 = 100.0;
  double distance5 = 100.0;
  int switch1 = 0;
  int switch2 = 0;

  bool isValid() const;
  bool operator==(const QorMuntinsBlock&) const = default;
  template <class F> void fields(F& f);
};

struct QOR_EDIFEX_API QorOpenFillerModelData {
  static constexpr int kMaximumMuntins = 64;
  /// 1: the muntins blocks draw.
  int muntinsSwitch = 1;
  std::vector<QorMuntinsBlock> muntins;

  bool isValid() const;
  bool operator==(const QorOpenFillerModelData&) const = default;
  template <class F> void fields(F& f);
};

/// The display properties of a door's model: the opening's, and the
/// muntins blocks drawn on its glass.
class QOR_EDIFEX_API QorDbDispPropsDoorModel : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsDoorModel, 41)

public:
  bool muntinsSwitch() const { return mData.muntinsSwitch != 0; }
  Kymo::ErrorStatus setMuntinsSwitch(bool on);
  int muntinsBlockCount() const { return int(mData.muntins.size()); }
  /// A default block outside 0 to count - 1.
  QorMuntinsBlock muntinsBlockAt(int index) const;
  /// Refuses a block out of range, a name already in the list and more
  /// than 64 blocks.
  Kymo::ErrorStatus addMuntinsBlock(const QorMuntinsBlock& block);
  /// Refuses an index outside the list and a block out of range or of
  /// another block's name.
  Kymo::ErrorStatus setMuntinsBlockAt(int index, const QorMuntinsBlock& block);
  Kymo::ErrorStatus removeMuntinsBlock(int index);
  const QorOpenFillerModelData& modelData() const { return mData; }

private:
  QorOpenFillerModelData mData;
};

/// The display properties of a window's model; its muntins blocks are
/// window blocks, whose window pattern counts.
class QOR_EDIFEX_API QorDbDispPropsWindowModel : public QorDbDispPropsDoorModel {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsWindowModel, 41)
};

template <class F> void QorOpeningDispData::fields(F& f)
{
  f.integer(70, hatchType);
  f.integer(71, overrideOpenPercent);
  f.real(40, openPercent);
  f.real(41, thresholdSwingSide);
  f.real(42, thresholdOtherSide);
  int count = static_cast<int>(blocks.size());
  f.integer(90, count);
  const bool fits = count >= 0 && count <= kMaximumBlocks;
  if constexpr (!F::kWrites)
    blocks.resize(fits ? std::size_t(count) : 0);
  for (QorOpeningCustomBlock& record : blocks) {
    f.integer(91, record.component);
    f.id(340, record.block);
  }
  if constexpr (!F::kWrites) {
    if (!fits)
      hatchType = -1;
  }
}

template <class F> void QorMuntinsBlock::fields(F& f)
{
  f.text(1, name);
  f.integer(70, blockMode);
  f.integer(71, pattern);
  f.integer(72, windowPattern);
  f.integer(73, patternOption);
  f.integer(74, doorPatternKind);
  f.integer(75, doorPatternVariant);
  f.integer(90, count1);
  f.integer(91, count2);
  f.integer(92, count3);
  f.integer(93, count4);
  f.real(40, distance1);
  f.real(41, distance2);
  f.real(42, distance3);
  f.real(43, distance4);
  f.real(44, distance5);
  f.integer(76, switch1);
  f.integer(77, switch2);
}

template <class F> void QorOpenFillerModelData::fields(F& f)
{
  f.integer(70, muntinsSwitch);
  int count = static_cast<int>(muntins.size());
  f.integer(90, count);
  const bool fits = count >= 0 && count <= kMaximumMuntins;
  if constexpr (!F::kWrites)
    muntins.resize(fits ? std::size_t(count) : 0);
  for (QorMuntinsBlock& block : muntins)
    block.fields(f);
  if constexpr (!F::kWrites) {
    if (!fits)
      muntinsSwitch = -1;
  }
}
