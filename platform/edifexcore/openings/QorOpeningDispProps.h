// QorOpeningDispProps.h - the display properties of doors, windows and plain
// openings: how an opening's outline is hatched, blocks drawn instead of a
// component, the open percentage drawn, the lengths of a door's thresholds,
// a window's sill in plan, and the muntins blocks a door or window model
// draws on its glass. Setters refuse what is out of range, nothing changed.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeVector3d.h"
#include "QorDbDispProps.h"
#include "QorDispComp.h"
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

/// How a plain opening's outline is hatched in plan: one byte, of which
/// these codes draw; any other draws none.
enum QorOpeningHatch : int {
  kQorOpeningHatchNone = 0,
  /// Lines across the wall, a quarter of the opening's width apart.
  kQorOpeningHatchAcross = 3,
  /// The diagonal from the start side's low corner.
  kQorOpeningHatchDiagonal = 5,
  /// Both diagonals.
  kQorOpeningHatchCross = 10,
  /// Lines along the wall, a quarter of its depth apart.
  kQorOpeningHatchAlong = 12,
  kQorOpeningHatchLast = 255,
};

/// A block drawn, in the opening's coordinates, instead of a component.
/// The placement and attachment below are kept for the pages that set
/// them; the drawing puts the block at the opening's own origin.
struct QOR_EDIFEX_API QorOpeningCustomBlock {
  int component = 0;
  KyDbObjectId block;
  std::array<bool, 3> firstFlags{};
  std::array<bool, 3> secondFlags{};
  bool singleFlag = false;
  /// Along the opening: 0 start, 2 middle, 1 end; across: 3, 2, 4; up: 5, 6, 7.
  int justifyX = 0;
  int justifyY = 3;
  int justifyZ = 7;
  KyGeVector3d offset;
  /// 0 to 3: how a plan draws the block.
  int mode = 0;
  /// Where the block attaches: 1 to 6; codes 4 to 6 take a number 0 to 255.
  int attachCode = 1;
  int attachNumber = 1;
  bool doorFlag = false;

  bool isValid() const;
  bool operator==(const QorOpeningCustomBlock&) const = default;
};

struct QOR_EDIFEX_API QorOpeningDispData {
  /// The level whose record added the switches, the thresholds past the
  /// jambs and the hatch byte (42), and the blocks' placement (43).
  static constexpr std::int16_t kGrownVersion = 43;
  static constexpr int kMaximumBlocks = 64;
  int hatchType = kQorOpeningHatchNone;
  /// 1: draw every leaf at `openPercent` instead of its own percentage.
  int overrideOpenPercent = 0;
  double openPercent = 90.0;
  /// How far a door's thresholds reach out past the wall's face, on the
  /// side it swings to and on the other, and past the start and the end
  /// jamb along it; any value, a negative one draws it short.
  double thresholdSwingSide = 0.0;
  double thresholdOtherSide = 0.0;
  double thresholdPastStart = 0.0;
  double thresholdPastEnd = 0.0;
  /// 1: a door draws its thresholds.
  int thresholdSwitch = 1;
  /// 1: the custom blocks are kept but not drawn; the components draw.
  int blockListSwitch = 0;
  /// Kept for the pages that set them; the drawing takes nothing from them.
  int secondSwitch = 1;
  int doorFlag = 0;
  int representationFlag = 0;
  /// Several blocks may stand for one component; all of them draw.
  std::vector<QorOpeningCustomBlock> blocks;

  bool isValid() const;
  bool operator==(const QorOpeningDispData&) const = default;
  template <class F> void fields(F& f);
  /// The record of level 42: blocks without their placement; and of level
  /// 41: no switches, no thresholds past the jambs, and hatch 1 for both
  /// diagonals, 2 for lines along.
  template <class F> void olderFields(F& f, std::int16_t version);

private:
  template <class F> void switchFields(F& f);
  template <class F> void blockFields(F& f, bool placed);
};

/// The display properties of a door's and an opening's plan, and the base
/// of the others: the record above, and a display component for each part
/// (QorOpeningComponent), which level 44 added after the record.
class QOR_EDIFEX_API QorDbDispPropsOpening : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsOpening, 44)

public:
  static constexpr std::int16_t kComponentsVersion = 44;

  QorDbDispPropsOpening();
  ~QorDbDispPropsOpening() override;
  /// The component of one of the parts (QorOpeningComponent); null for
  /// another number.
  QorDispCompEnt* partComponent(int part) const;
  /// Frame, stop, leaf (a window's sash), swing, glass, threshold, sill and
  /// outline, in the parts' order.
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  int hatchType() const { return mData.hatchType; }
  /// Refuses a type outside one byte (0 to 255).
  Kymo::ErrorStatus setHatchType(int type);
  bool overridesOpenPercent() const { return mData.overrideOpenPercent != 0; }
  double openPercent() const { return mData.openPercent; }
  /// On: leaves draw at the percentage (a whole number 0 to 100, refused
  /// otherwise) whatever their own.
  Kymo::ErrorStatus setOpenPercentOverride(bool on, double percent);
  double thresholdSwingSide() const { return mData.thresholdSwingSide; }
  double thresholdOtherSide() const { return mData.thresholdOtherSide; }
  double thresholdPastStart() const { return mData.thresholdPastStart; }
  double thresholdPastEnd() const { return mData.thresholdPastEnd; }
  /// Each refuses a length not finite.
  Kymo::ErrorStatus setThresholdLengths(double swingSide, double otherSide);
  Kymo::ErrorStatus setThresholdPastJambs(double pastStart, double pastEnd);
  bool thresholdSwitch() const { return mData.thresholdSwitch != 0; }
  Kymo::ErrorStatus setThresholdSwitch(bool on);
  bool blockListSwitch() const { return mData.blockListSwitch != 0; }
  Kymo::ErrorStatus setBlockListSwitch(bool on);
  bool secondSwitch() const { return mData.secondSwitch != 0; }
  Kymo::ErrorStatus setSecondSwitch(bool on);
  bool doorFlag() const { return mData.doorFlag != 0; }
  Kymo::ErrorStatus setDoorFlag(bool on);
  bool representationFlag() const { return mData.representationFlag != 0; }
  Kymo::ErrorStatus setRepresentationFlag(bool on);
  int customBlockCount() const { return int(mData.blocks.size()); }
  /// A default record outside 0 to count - 1.
  QorOpeningCustomBlock customBlockAt(int index) const;
  /// For a component 0 to 7 a block of the drawing; the component's blocks
  /// already there give way to it.
  Kymo::ErrorStatus addCustomBlock(int component, KyDbObjectId block);
  /// The same, kept beside the component's other blocks, at the list's end;
  /// refused past 64 blocks.
  Kymo::ErrorStatus appendCustomBlock(int component, KyDbObjectId block);
  /// The same with its placement; a record out of range is refused.
  Kymo::ErrorStatus appendCustomBlock(const QorOpeningCustomBlock& record);
  /// The record at the index is replaced; the others stay as they are,
  /// whatever became of their definitions.
  Kymo::ErrorStatus setCustomBlockAt(int index, const QorOpeningCustomBlock& record);
  Kymo::ErrorStatus removeCustomBlock(int index);
  /// The block appended last goes (a block given up before it was set up);
  /// eInvalidIndex for an empty list.
  Kymo::ErrorStatus removeLastCustomBlock();
  /// The blocks drawn instead of the component, in the list's order; none
  /// while the block-list switch is on.
  std::vector<KyDbObjectId> blocksFor(int component) const;
  const QorOpeningDispData& openingData() const { return mData; }

private:
  using Components = std::array<std::unique_ptr<QorDispCompEnt>, kQorOpeningPartCount>;
  Kymo::ErrorStatus setOpeningSwitch(int QorOpeningDispData::*field, bool on);
  /// Takes the components filed after the record only when all of them read;
  /// a record filed before them keeps the ones the properties have.
  Kymo::ErrorStatus qdfInComponents(KyDbQdfFiler* filer, std::int16_t version);
  Kymo::ErrorStatus dxfInComponents(KyDbDxfFiler* filer);
  void takeComponents(Components read);
  /// Reads this level with `level`, then, for a level that has them, the
  /// components; what the record and the levels below held is put back when
  /// any of it is refused.
  template <class Memory, class Filer, class BaseOut, class BaseIn, class ReadLevel,
            class ReadComponents>
  Kymo::ErrorStatus readLevel(Filer* filer, BaseOut baseOut, BaseIn baseIn, ReadLevel level,
                              ReadComponents components);

  QorOpeningDispData mData;
  Components mComponents;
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
/// values are kept for the patterns that use them. A door pattern's kind is
/// 2 or 3, each with its own variants (2 and 5; 0, 1, 3 and 4).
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
  /// 1: the bars draw with the material the opening gives its muntins; and
  /// by that material's model component instead of their own look. A new
  /// block takes both.
  int useMaterial = 1;
  int useMaterialComponent = 1;

  bool isValid() const;
  /// A door pattern's kind other than 2 or 3 becomes 2, and a variant that
  /// is not the kind's its first (5 for kind 2, 0 for kind 3).
  void normaliseDoorPattern();
  bool operator==(const QorMuntinsBlock&) const = default;
  template <class F> void fields(F& f);
  /// The record of level 41, without the material switches.
  template <class F> void olderFields(F& f);
};

struct QOR_EDIFEX_API QorOpenFillerModelData {
  static constexpr int kMaximumMuntins = 64;
  /// 1: the muntins blocks draw.
  int muntinsSwitch = 1;
  std::vector<QorMuntinsBlock> muntins;

  /// The level whose blocks added the material switches.
  static constexpr std::int16_t kGrownVersion = 42;

  bool isValid() const;
  bool operator==(const QorOpenFillerModelData&) const = default;
  template <class F> void fields(F& f) { blockFields(f, &QorMuntinsBlock::fields<F>); }
  template <class F> void olderFields(F& f) { blockFields(f, &QorMuntinsBlock::olderFields<F>); }

private:
  template <class F> void blockFields(F& f, void (QorMuntinsBlock::*each)(F&));
};

/// The display properties of a door's model: the opening's, and the
/// muntins blocks drawn on its glass.
class QOR_EDIFEX_API QorDbDispPropsDoorModel : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsDoorModel, 42)

public:
  bool muntinsSwitch() const { return mData.muntinsSwitch != 0; }
  Kymo::ErrorStatus setMuntinsSwitch(bool on);
  int muntinsBlockCount() const { return int(mData.muntins.size()); }
  /// A default block outside 0 to count - 1.
  QorMuntinsBlock muntinsBlockAt(int index) const;
  /// Refuses a block out of range, a name already in the list and more
  /// than 64 blocks; a door pattern is normalised first.
  Kymo::ErrorStatus addMuntinsBlock(const QorMuntinsBlock& block);
  /// Refuses an index outside the list and a block out of range or of
  /// another block's name; a door pattern is normalised first.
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

template <class F> void QorOpeningDispData::blockFields(F& f, bool placed)
{
  int count = static_cast<int>(blocks.size());
  f.integer(90, count);
  const bool fits = count >= 0 && count <= kMaximumBlocks;
  if constexpr (!F::kWrites)
    blocks.resize(fits ? std::size_t(count) : 0);
  for (QorOpeningCustomBlock& record : blocks) {
    f.integer(91, record.component);
    f.id(340, record.block);
    if (!placed)
      continue;
    // The eight switches in one number, a bit each.
    bool* const switches[] = {&record.firstFlags[0],  &record.firstFlags[1],
                              &record.firstFlags[2],  &record.secondFlags[0],
                              &record.secondFlags[1], &record.secondFlags[2],
                              &record.singleFlag,     &record.doorFlag};
    int bits = 0;
    for (std::size_t i = 0; i < std::size(switches); ++i)
      bits |= *switches[i] ? 1 << i : 0;
    f.integer(92, bits);
    if constexpr (!F::kWrites)
      for (std::size_t i = 0; i < std::size(switches); ++i)
        *switches[i] = (bits >> i & 1) != 0;
    f.integer(93, record.justifyX);
    f.integer(94, record.justifyY);
    f.integer(95, record.justifyZ);
    f.vector(140, record.offset);
    f.integer(96, record.mode);
    f.integer(97, record.attachCode);
    f.integer(98, record.attachNumber);
  }
  if constexpr (!F::kWrites) {
    if (!fits)
      hatchType = -1;
  }
}

template <class F> void QorOpeningDispData::switchFields(F& f)
{
  f.integer(70, hatchType);
  f.integer(71, overrideOpenPercent);
  f.real(40, openPercent);
  f.real(41, thresholdSwingSide);
  f.real(42, thresholdOtherSide);
  f.real(43, thresholdPastStart);
  f.real(44, thresholdPastEnd);
  f.integer(72, thresholdSwitch);
  f.integer(73, blockListSwitch);
  f.integer(74, secondSwitch);
  f.integer(75, doorFlag);
  f.integer(76, representationFlag);
}

template <class F> void QorOpeningDispData::fields(F& f)
{
  switchFields(f);
  blockFields(f, true);
}

template <class F> void QorOpeningDispData::olderFields(F& f, std::int16_t version)
{
  if (version >= 42) {
    switchFields(f);
    blockFields(f, false);
    return;
  }
  f.integer(70, hatchType);
  f.integer(71, overrideOpenPercent);
  f.real(40, openPercent);
  f.real(41, thresholdSwingSide);
  f.real(42, thresholdOtherSide);
  blockFields(f, false);
  if constexpr (!F::kWrites) {
    // Level 41 knew none, both diagonals and lines along, as 0 to 2, and
    // one block a component; reach under 0 was refused.
    constexpr int kOlderHatches[] = {kQorOpeningHatchNone, kQorOpeningHatchCross,
                                     kQorOpeningHatchAlong};
    hatchType = hatchType >= 0 && hatchType <= 2 ? kOlderHatches[hatchType] : -1;
  }
}

template <class F> void QorMuntinsBlock::olderFields(F& f)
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

template <class F> void QorMuntinsBlock::fields(F& f)
{
  olderFields(f);
  f.integer(78, useMaterial);
  f.integer(79, useMaterialComponent);
}

template <class F> void QorOpenFillerModelData::blockFields(F& f, void (QorMuntinsBlock::*each)(F&))
{
  f.integer(70, muntinsSwitch);
  int count = static_cast<int>(muntins.size());
  f.integer(90, count);
  const bool fits = count >= 0 && count <= kMaximumMuntins;
  if constexpr (!F::kWrites)
    muntins.resize(fits ? std::size_t(count) : 0);
  for (QorMuntinsBlock& block : muntins)
    (block.*each)(f);
  if constexpr (!F::kWrites) {
    if (!fits)
      muntinsSwitch = -1;
  }
}
