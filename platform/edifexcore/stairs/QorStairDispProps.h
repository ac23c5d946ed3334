// QorStairDispProps.h - the display properties of a stair's plan: where the
// plan breaks the stair (its own cut height or the display configuration's),
// the mark drawn on the break, how the part above the cut draws, and the
// numbers written at the risers. Setters refuse what is out of range,
// nothing changed.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "KyGeVector2d.h"
#include "QorDbDispProps.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"

/// The mark drawn in the middle of the break line.
enum QorStairBreakMark : int {
  kQorStairMarkNone = 0,
  kQorStairMarkCurved = 1,
  kQorStairMarkZigzag = 2,
  kQorStairMarkBlock = 3,
};

/// How the part of the stair above the cut draws.
enum QorStairAboveCut : int {
  kQorStairAboveInFull = 0,
  /// Its outlines without treads; the walking line and the numbers run on
  /// above the cut as their own switches say.
  kQorStairAboveOutline = 1,
  kQorStairAboveLeftOut = 2,
};

struct QOR_EDIFEX_API QorStairPlanDispData {
  static constexpr int kLowestNumber = -32768;
  static constexpr int kHighestNumber = 32767;
  /// The stair's own cut height above its base.
  double cutHeight = 1200.0;
  /// Half the length of the break mark along the break line.
  double markSize = 150.0;
  /// The break line's turn from the riser it lies along, in radians.
  double breakAngle = 0.0;
  /// Kept for the page that sets them; the plan takes nothing from them.
  double distance4 = 0.0;
  double distance5 = 0.0;
  KyDbObjectId dimensionStyle;
  int markShape = kQorStairMarkCurved;
  KyDbObjectId markBlock;
  int choice1 = 0;
  int aboveCut = kQorStairAboveInFull;
  int choice3 = 1;
  /// 1: the walking line runs on above the cut to its arrow at the top;
  /// 0: it stops at the break, the arrow there.
  int walkingLineAbove = 1;
  /// 1: the risers above the cut are numbered too.
  int numbersAbove = 1;
  /// 1: the cut height is the display configuration's, not the stair's own.
  int configurationCut = 0;
  int flag4 = 0;
  /// The number of the first riser; the others count up from it.
  int firstNumber = 1;
  /// The numbers' text height.
  double numberSize = 100.0;
  /// From the middle of a riser: x along it, y up the stair.
  KyGeVector2d numberOffset{0.0, 0.0};
  KyDbObjectId numberTextStyle;
  /// 1 to 9, top left to bottom right; kept with the justification and
  /// the choice for the page, the numbers start at their point.
  int numberAttachment = 5;
  int numberJustification = 1;
  int numberChoice = 0;
  /// 1: the risers are numbered.
  int numbersShown = 0;

  bool isValid() const;
  bool operator==(const QorStairPlanDispData&) const = default;
  template <class F> void fields(F& f);
};

class QOR_EDIFEX_API QorDbDispPropsStairPlan : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsStairPlan, 41)

public:
  // The plan's other settings. The distances refuse a value negative or not
  // finite, the angle one not finite.
  double planOtherDistance1() const { return mData.cutHeight; }
  Kymo::ErrorStatus setPlanOtherDistance1(double value);
  double planOtherDistance2() const { return mData.markSize; }
  Kymo::ErrorStatus setPlanOtherDistance2(double value);
  double planOtherAngle() const { return mData.breakAngle; }
  Kymo::ErrorStatus setPlanOtherAngle(double radians);
  double planOtherDistance4() const { return mData.distance4; }
  Kymo::ErrorStatus setPlanOtherDistance4(double value);
  double planOtherDistance5() const { return mData.distance5; }
  Kymo::ErrorStatus setPlanOtherDistance5(double value);
  KyDbObjectId dimensionStyle() const { return mData.dimensionStyle; }
  /// A dimension style of the drawing, or null.
  Kymo::ErrorStatus setDimensionStyle(KyDbObjectId id);
  int markShape() const { return mData.markShape; }
  /// 0 to 3 (QorStairBreakMark).
  Kymo::ErrorStatus setMarkShape(int shape);
  KyDbObjectId markBlock() const { return mData.markBlock; }
  /// A block of the drawing, or null.
  Kymo::ErrorStatus setMarkBlock(KyDbObjectId id);
  int planOtherChoice1() const { return mData.choice1; }
  Kymo::ErrorStatus setPlanOtherChoice1(int choice);
  /// How the part above the cut draws (QorStairAboveCut).
  int planOtherChoice2() const { return mData.aboveCut; }
  Kymo::ErrorStatus setPlanOtherChoice2(int choice);
  bool planOtherChoice3() const { return mData.choice3 != 0; }
  Kymo::ErrorStatus setPlanOtherChoice3(bool on);
  bool planOtherFlag1() const { return mData.walkingLineAbove != 0; }
  Kymo::ErrorStatus setPlanOtherFlag1(bool on);
  bool planOtherFlag2() const { return mData.numbersAbove != 0; }
  Kymo::ErrorStatus setPlanOtherFlag2(bool on);
  bool planOtherFlag3() const { return mData.configurationCut != 0; }
  Kymo::ErrorStatus setPlanOtherFlag3(bool on);
  bool planOtherFlag4() const { return mData.flag4 != 0; }
  Kymo::ErrorStatus setPlanOtherFlag4(bool on);

  // The riser numbers.
  int numberingValue() const { return mData.firstNumber; }
  /// -32768 to 32767.
  Kymo::ErrorStatus setNumberingValue(int value);
  double numberingSize() const { return mData.numberSize; }
  /// Refuses a size not above 0 or not finite.
  Kymo::ErrorStatus setNumberingSize(double size);
  KyGeVector2d numberingOffset() const { return mData.numberOffset; }
  Kymo::ErrorStatus setNumberingOffset(const KyGeVector2d& offset);
  KyDbObjectId numberingTextStyle() const { return mData.numberTextStyle; }
  /// A text style of the drawing, or null.
  Kymo::ErrorStatus setNumberingTextStyle(KyDbObjectId id);
  int numberingAttachment() const { return mData.numberAttachment; }
  /// 1 to 9.
  Kymo::ErrorStatus setNumberingAttachment(int attachment);
  int numberingJustification() const { return mData.numberJustification; }
  /// 0 to 8.
  Kymo::ErrorStatus setNumberingJustification(int justification);
  int numberingChoice() const { return mData.numberChoice; }
  /// 0 to 2.
  Kymo::ErrorStatus setNumberingChoice(int choice);
  bool numberingFlag() const { return mData.numbersShown != 0; }
  Kymo::ErrorStatus setNumberingFlag(bool on);

  const QorStairPlanDispData& data() const { return mData; }

private:
  template <class T> Kymo::ErrorStatus setField(T QorStairPlanDispData::*field, T value);
  Kymo::ErrorStatus setSwitch(int QorStairPlanDispData::*field, bool on)
  {
    return setField(field, on ? 1 : 0);
  }

  QorStairPlanDispData mData;
};

template <class F> void QorStairPlanDispData::fields(F& f)
{
  f.real(40, cutHeight);
  f.real(41, markSize);
  f.real(50, breakAngle);
  f.real(42, distance4);
  f.real(43, distance5);
  f.id(340, dimensionStyle);
  f.integer(70, markShape);
  f.id(341, markBlock);
  f.integer(71, choice1);
  f.integer(72, aboveCut);
  f.integer(73, choice3);
  f.integer(74, walkingLineAbove);
  f.integer(75, numbersAbove);
  f.integer(76, configurationCut);
  f.integer(77, flag4);
  f.integer(90, firstNumber);
  f.real(44, numberSize);
  f.real(45, numberOffset.x);
  f.real(46, numberOffset.y);
  f.id(342, numberTextStyle);
  f.integer(78, numberAttachment);
  f.integer(79, numberJustification);
  f.integer(91, numberChoice);
  f.integer(92, numbersShown);
}
