// QorUiPpAnchorEntToStairLandingTest.cpp - objects anchored to a stair
// landing, edited on their property page and in the worksheet as a user
// edits them: offsets and choices the objects don't share show "*VARIES*"
// and stay, an item picked goes to every object, the landing switch that
// differs stays unless clicked, and untouched codes are written back as read.
#include "QorUiPpAnchorEntToStairLanding.h"

#include <functional>
#include <memory>
#include <string>

#include "../railings/QorRailingDialogsTest.h"
#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "QorDbMassElem.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorStairLandingAnchor.h"
#include "QorUiPs.h"

namespace {

using Fields = QorAnchorLandingFields;

// Every table row fills these members by position, in the order flag, x offset, x reference, x
// justification, y reference, y justification, y offset. A member moved or put in between would
// shift the values of all the rows without a compiler error, since the four codes are all plain
// ints.
struct LandingValues {
  bool flag;
  double xOffset;
  int xReference, xJustification, yReference, yJustification;
  // Last and defaulted so that a row may leave it out: {false, 100.0, 0, 1, 1, 0} has a y offset
  // of 0.
  double yOffset = 0.0;
  // Compares the doubles exactly, so an offset written back slightly rounded fails the test.
  bool operator==(const LandingValues&) const = default;
};

class QorUiPpAnchorEntToStairLandingTest : public QorRailingDialogsTest {
protected:
  void SetUp() override
  {
    QorRailingDialogsTest::SetUp();
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The command hands back no id, so each object of the space is tried as a stair, and an open
    // that fails just means another kind of object. Were there several stairs, the last would be
    // kept.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair>(it.objectId(), KyDbOpenMode::eForRead))
        mStair = it.objectId();
    // A fatal failure in SetUp keeps the test body from running, so no box is anchored to a null
    // id.
    ASSERT_FALSE(mStair.isNull());
  }
  /// A box on the stair's landing with the values.
  KyDbObjectId onLanding(const LandingValues& v)
  {
    // The anchor is filled completely before it is moved into the box; after the move this pointer
    // is empty and can't be used to set anything.
    auto anchor = std::make_unique<QorDbAnchorEntToStairLanding>();
    EXPECT_EQ(anchor->setCurve(mStair), Kymo::eOk);
    // All boxes take the same landing, so two objects of one test differ only in the values their
    // case gives.
    EXPECT_EQ(anchor->setLandingIndex(0), Kymo::eOk);
    EXPECT_EQ(anchor->setLandingFlag(v.flag), Kymo::eOk);
    anchor->xAnchor().setOffset(v.xOffset);
    anchor->xAnchor().setBaseReference(v.xReference);
    anchor->xAnchor().setObjectJustification(v.xJustification);
    anchor->yAnchor().setBaseReference(v.yReference);
    anchor->yAnchor().setObjectJustification(v.yJustification);
    anchor->yAnchor().setOffset(v.yOffset);
    auto box = QorDbMassElem::create(kQorMassElemBox);
    EXPECT_EQ(box->setAnchor(std::move(anchor)), Kymo::eOk);
    return add(std::move(box));
  }
  // Reads the values from the database through the object's anchor id, not from the window, so it
  // tells what OK really stored. The codes are cast to int to compare with the plain numbers of
  // the tables.
  static LandingValues valuesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToStairLanding> a(geo->anchorId(), KyDbOpenMode::eForRead);
    return {a->landingFlag(),
            a->xAnchor().offset(),
            int(a->xAnchor().baseReference()),
            int(a->xAnchor().objectJustification()),
            int(a->yAnchor().baseReference()),
            int(a->yAnchor().objectJustification()),
            a->yAnchor().offset()};
  }
  /// The page in the object sheet, or the worksheet: the user's steps,
  /// then OK; what the window showed.
  static std::string run(bool worksheet, const KyDbObjectIdArray& ids,
                         const std::function<void(KyWinScript&)>& steps)
  {
    if (!worksheet)
      return qorDriveObjectSheet(ids, steps);
    // The sheet is held by reference in the lambda below and has to live until the drive has
    // ended.
    QorUiWshtAnchorEntToStairLanding sheet(nullptr, ids);
    return qorDriveDumped("Stair Landing Anchor", steps, [&] { return sheet.DoModal(); });
  }
  static std::string lineOf(const std::string& shown, int id) { return qorDumpLineOf(shown, id); }
  // Found anew in each SetUp; onLanding() makes it the curve of every anchor.
  KyDbObjectId mStair;
};

std::string windowName(bool worksheet)
{
  return worksheet ? "InTheWorksheet" : "OnThePage";
}

/// A case's name and the window it runs in.
const auto caseName = [](const auto& info) {
  // Puts the two parts together, as in "OffsetsThatDifferStayOnThePage". Test names have to be
  // unique and may hold only letters and digits, so a case's name must have no spaces.
  return std::string(std::get<0>(info.param).name) + windowName(std::get<1>(info.param));
};

// The usual starting point: switch off, x offset 100, x codes 0 and 1, y codes 1 and 0, y offset
// 0.
constexpr LandingValues kPlain{false, 100.0, 0, 1, 1, 0};

// Two objects edited together: their values before, what the user does, what one control shows,
// and each object's values after OK.
struct LandingCase {
  const char* name;
  LandingValues first, second;
  std::function<void(KyWinScript&)> steps;
  /// The control whose line shows "*VARIES*" or the indeterminate state.
  int mixed;
  // Looked for as a part of the control's line, so the line may hold more than this text.
  const char* shown;
  LandingValues firstAfter, secondAfter;
};

// Empty steps mean OK on an untouched window. A y reference of 0 and one of 1 both show as
// "Landing's left side", but picking that item writes 1: the untouched 0 stays 0, the picked one
// turns both objects into kPlain. In "AnOffsetTypedGoesToBoth" the y offsets 0 and 60 both become
// 45 while the x offsets 100 and 300 stay apart.
const LandingCase kLandingCases[] = {
    {"OffsetsThatDifferStay",
     kPlain,
     {false, 300.0, 0, 1, 1, 0},
     [](KyWinScript&) {},
     Fields::kXOffset,
     "*VARIES*",
     kPlain,
     {false, 300.0, 0, 1, 1, 0}},
    {"AJustificationPickedGoesToBoth",
     kPlain,
     {false, 100.0, 0, 2, 1, 0},
     [](KyWinScript& s) { s.select(Fields::kCombos[1], "Object start"); },
     Fields::kCombos[1],
     "Object start",
     kPlain,
     kPlain},
    {"LandingSwitchesThatDifferStay",
     kPlain,
     {true, 100.0, 0, 1, 1, 0},
     [](KyWinScript&) {},
     Fields::kLanding,
     "indeterminate",
     kPlain,
     {true, 100.0, 0, 1, 1, 0}},
    {"AnUntouchedYReferenceIsWrittenBackAsRead",
     {false, 100.0, 0, 1, 0, 0},
     {false, 100.0, 0, 1, 0, 0},
     [](KyWinScript&) {},
     Fields::kCombos[2],
     "Landing's left side",
     {false, 100.0, 0, 1, 0, 0},
     {false, 100.0, 0, 1, 0, 0}},
    {"TheFirstYReferencePickedWritesOne",
     {false, 100.0, 0, 1, 0, 0},
     {false, 100.0, 0, 1, 0, 0},
     [](KyWinScript& s) { s.select(Fields::kCombos[2], "Landing's left side"); },
     Fields::kCombos[2],
     "Landing's left side",
     kPlain,
     kPlain},
    {"YOffsetsThatDifferStay",
     {false, 100.0, 0, 1, 1, 0, 20.0},
     {false, 100.0, 0, 1, 1, 0, 60.0},
     [](KyWinScript&) {},
     Fields::kYOffset,
     "*VARIES*",
     {false, 100.0, 0, 1, 1, 0, 20.0},
     {false, 100.0, 0, 1, 1, 0, 60.0}},
    {"AnOffsetTypedGoesToBoth",
     kPlain,
     {false, 300.0, 0, 1, 1, 0, 60.0},
     [](KyWinScript& s) { s.set(Fields::kYOffset, "45"); },
     Fields::kXOffset,
     "*VARIES*",
     {false, 100.0, 0, 1, 1, 0, 45.0},
     {false, 300.0, 0, 1, 1, 0, 45.0}},
    {"YJustificationsThatDifferStay",
     kPlain,
     {false, 100.0, 0, 1, 1, 2},
     [](KyWinScript&) {},
     Fields::kCombos[3],
     "*VARIES*",
     kPlain,
     {false, 100.0, 0, 1, 1, 2}},
};

class QorUiPpAnchorEntToStairLandingCases
    : public QorUiPpAnchorEntToStairLandingTest,
      public ::testing::WithParamInterface<std::tuple<LandingCase, bool>> {};

TEST_P(QorUiPpAnchorEntToStairLandingCases, WhatTheObjectsShareIsShownAndOnlyWhatIsSetWritten)
{
  const auto& [c, worksheet] = GetParam();
  // The order counts: ids[0] holds the case's first values and ids[1] its second, and the checks
  // after the run rely on it.
  const KyDbObjectIdArray ids = {onLanding(c.first), onLanding(c.second)};
  const std::string shown = run(worksheet, ids, c.steps);
  EXPECT_NE(lineOf(shown, c.mixed).find(c.shown), std::string::npos) << shown;
  // The whole set of values is compared, so a control that writes something the user left alone is
  // caught too.
  EXPECT_EQ(valuesOf(ids[0]), c.firstAfter);
  EXPECT_EQ(valuesOf(ids[1]), c.secondAfter);
}

// Eight cases in two windows give 16 tests; Bool() yields false, the page, before true, the
// worksheet.
INSTANTIATE_TEST_SUITE_P(PageAndWorksheet, QorUiPpAnchorEntToStairLandingCases,
                         ::testing::Combine(::testing::ValuesIn(kLandingCases), ::testing::Bool()),
                         caseName);

// Differs from kPlain in everything but the x offset, so a control showing a default instead of
// the object's value is noticed.
constexpr LandingValues kSet{true, 100.0, 2, 2, 2, 2, 30.0};

struct OneObjectCase {
  const char* name;
  LandingValues before;
  std::function<void(KyWinScript&)> steps;
  /// A control and the text its line shows.
  int control;
  const char* shown;
  LandingValues after;
};

// The same code means different things in different lists: 2 is the middle for the x reference,
// but the end for the x justification, where 0 is the middle. The expected rows therefore change
// just one code each, as from {2, 2, 2, 2} to {2, 0, 2, 2} for "Object middle".
const OneObjectCase kOneObjectCases[] = {
    {"NothingTouchedWritesBackWhatWasRead", kSet, [](KyWinScript&) {}, Fields::kCombos[0],
     "Landing middle", kSet},
    {"TheXJustificationIsShown", kSet, [](KyWinScript&) {}, Fields::kCombos[1], "Object end", kSet},
    {"TheYReferenceIsShown", kSet, [](KyWinScript&) {}, Fields::kCombos[2], "Landing's middle",
     kSet},
    {"TheYJustificationIsShown", kSet, [](KyWinScript&) {}, Fields::kCombos[3], "Object back",
     kSet},
    {"TheLandingStartWritesReferenceZero",
     kSet,
     [](KyWinScript& s) { s.select(Fields::kCombos[0], "Landing start"); },
     Fields::kCombos[0],
     "Landing start",
     {true, 100.0, 0, 2, 2, 2, 30.0}},
    {"TheLandingEndWritesReferenceOne",
     kSet,
     [](KyWinScript& s) { s.select(Fields::kCombos[0], "Landing end"); },
     Fields::kCombos[0],
     "Landing end",
     {true, 100.0, 1, 2, 2, 2, 30.0}},
    {"TheObjectMiddleWritesXJustificationZero",
     kSet,
     [](KyWinScript& s) { s.select(Fields::kCombos[1], "Object middle"); },
     Fields::kCombos[1],
     "Object middle",
     {true, 100.0, 2, 0, 2, 2, 30.0}},
    {"TheObjectFrontWritesYJustificationOne",
     kSet,
     [](KyWinScript& s) { s.select(Fields::kCombos[3], "Object front"); },
     Fields::kCombos[3],
     "Object front",
     {true, 100.0, 2, 2, 2, 1, 30.0}},
    {"TypedOffsetsAreWrittenToTheirOwnAxis",
     kSet,
     [](KyWinScript& s) {
       // The two values differ in size and sign, so offsets written to the wrong axis can't pass.
       s.set(Fields::kXOffset, "250");
       s.set(Fields::kYOffset, "-40");
     },
     Fields::kCombos[0],
     "Landing middle",
     {true, 250.0, 2, 2, 2, 2, -40.0}},
    {"TheLandingSwitchClickedIsWritten",
     kPlain,
     [](KyWinScript& s) { s.click(Fields::kLanding); },
     Fields::kCombos[0],
     "Landing start",
     {true, 100.0, 0, 1, 1, 0}},
};

class QorUiPpAnchorEntToStairLandingOneObject
    : public QorUiPpAnchorEntToStairLandingTest,
      public ::testing::WithParamInterface<std::tuple<OneObjectCase, bool>> {};

// With one object nothing can vary, so each control has to show a definite value.
TEST_P(QorUiPpAnchorEntToStairLandingOneObject, EveryControlShowsItsValueAndWritesWhatIsSet)
{
  const auto& [c, worksheet] = GetParam();
  const KyDbObjectIdArray ids = {onLanding(c.before)};
  const std::string shown = run(worksheet, ids, c.steps);
  EXPECT_NE(lineOf(shown, c.control).find(c.shown), std::string::npos) << shown;
  EXPECT_EQ(valuesOf(ids[0]), c.after);
}

INSTANTIATE_TEST_SUITE_P(PageAndWorksheet, QorUiPpAnchorEntToStairLandingOneObject,
                         ::testing::Combine(::testing::ValuesIn(kOneObjectCases),
                                            ::testing::Bool()),
                         caseName);

// Only the window is a parameter; the distances depend on a tolerance read at run time and are
// looped over inside the test.
class QorUiPpAnchorEntToStairLandingTolerance : public QorUiPpAnchorEntToStairLandingTest,
                                                public ::testing::WithParamInterface<bool> {};

// Offsets as close as the drawing's points count as one: the box shows the
// value, not "*VARIES*"; just past the tolerance they differ.
TEST_P(QorUiPpAnchorEntToStairLandingTolerance, OffsetsWithinThePointToleranceShowOneValue)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  struct Case {
    const char* name;
    double apart;
    bool varies;
  };
  // Half and twice keep clear of the limit itself, where rounding in 100 + tolerance could tip the
  // result either way.
  const Case cases[] = {{"half the tolerance", tolerance / 2, false},
                        {"twice the tolerance", tolerance * 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LandingValues moved = kPlain;
    moved.xOffset += c.apart;
    // Each pass adds two more boxes to the drawing; those of the pass before stay there but are
    // not among the ids edited.
    const KyDbObjectIdArray ids = {onLanding(kPlain), onLanding(moved)};
    const std::string shown = run(GetParam(), ids, [](KyWinScript&) {});
    EXPECT_EQ(lineOf(shown, Fields::kXOffset).find("*VARIES*") != std::string::npos, c.varies)
        << shown;
    // Holds in both passes: even when the box shows one value for both objects, OK must not level
    // the second offset to the first.
    EXPECT_EQ(valuesOf(ids[1]).xOffset, moved.xOffset) << "an offset not typed stays";
  }
}

INSTANTIATE_TEST_SUITE_P(PageAndWorksheet, QorUiPpAnchorEntToStairLandingTolerance,
                         ::testing::Bool(),
                         [](const auto& info) { return windowName(info.param); });

} // namespace
