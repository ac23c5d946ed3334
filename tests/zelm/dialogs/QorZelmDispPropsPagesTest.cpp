// QorZelmDispPropsPagesTest.cpp - the regional pages of the display-properties
// sheet, driven as the user drives them: which pages each regional class
// gets and in which order, the door frame's modes with the distances each
// needs, and the threshold symbol written to every edited record.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "QorUiPpDispPropsOpeningBase.h"
#include "QorUiPpDispPropsOpeningHatchType.h"
#include "QorUiPpDispPropsRailing.h"
#include "QorUiPpDispPropsStairPlanOther.h"
#include "QorUiPpDispPropsStairRiserNumbering.h"
#include "QorUiPpDispPropsZelmFrames.h"
#include "QorUiPpDispPropsZelmPlanValues.h"
#include "QorUiPsDispProps.h"
#include "QorZelmDispProps.h"
#include "QorZelmModuleTest.h"

namespace {

using DoorFrame = QorUiPpDispPropsDoorPlanFrame;
using Threshold = QorUiPpDispPropsThresholdSymbolOther;

// Each test stores regional records in a new drawing, runs the real sheet on them with a scripted
// user, and reopens the records to see what OK wrote. addProps stores a record and hands back its
// id, drive plays a script against the sheet for those ids, and pagesFor builds a sheet only to
// read its page list. What the driver refuses to do is gathered in mFailures, so a test can either
// expect a refusal through refused or demand that there were none. A few tests leave the sheet out
// and question a page object or a free function directly.
class QorZelmDispPropsPagesTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("pages.qdf")->database();
    // The driver is a single shared instance, so it is reset before this test's own handler goes
    // in.
    KyWinDriver::instance().reset();
    // The handler captures this and is valid only while the fixture lives, which is why TearDown
    // resets the driver again.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { mFailures.push_back(what); });
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// A record of the class in the drawing's named objects.
  KyDbObjectId addProps(std::unique_ptr<KyDbObject> props)
  {
    // The guard lasts only for this call, so the dictionary is not held open for write when a
    // sheet runs later.
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // The counter gives every record of a test its own key: "QorPagesTest1", then "QorPagesTest2".
    // The record itself is moved away here, so from now on it is reached only through the id.
    EXPECT_EQ(named->setAt("QorPagesTest" + std::to_string(++mCount), std::move(props), id),
              Kymo::eOk);
    return id;
  }
  // The record starts with its class's defaults; a test that needs other values reopens it by id
  // and sets them before driving the sheet.
  template <class Props> KyDbObjectId add() { return addProps(std::make_unique<Props>()); }
  /// Opens the sheet on the tab, runs the steps, then ends it with `end`.
  void drive(const KyDbObjectIdArray& ids, const char* tab,
             const std::function<void(KyWinScript&)>& steps, int end = IDOK)
  {
    // DoModal does not return until the sheet ends, so all steps are queued beforehand and the
    // closing click has to be the last of them.
    QorUiPsDispProps sheet(nullptr, ids);
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, tab);
    steps(script);
    script.click(end);
    // The result is the button that ended the sheet, so a sheet closed in some other way fails
    // here before the records are looked at.
    EXPECT_EQ(sheet.DoModal(), end);
  }
  /// The pages of this plug-in and those it adds of the building elements, in order.
  std::vector<std::string> pagesFor(const KyDbObjectIdArray& ids) const
  {
    // The sheet is built but never run; its page list is already complete after construction.
    QorUiPsDispProps sheet(nullptr, ids);
    std::vector<std::string> names;
    for (const auto& page : sheet.pages()) {
      const QorUiPpObject* p = page.get();
      // A dynamic_cast also succeeds for classes derived from the one named, so the order of these
      // tests matters: the general opening base is asked last, after the pages with a more
      // specific type. A page that matches none of them is left out of the list.
      if (dynamic_cast<const DoorFrame*>(p))
        names.push_back("door frame");
      else if (dynamic_cast<const QorUiPpDispPropsWindowPlanFrame*>(p))
        names.push_back("window frame");
      else if (dynamic_cast<const QorUiPpDispPropsDoorPlanOther*>(p))
        names.push_back("door plan");
      else if (dynamic_cast<const QorUiPpDispPropsOpeningSillPlanOther*>(p))
        names.push_back("sill plan");
      else if (dynamic_cast<const QorUiPpDispPropsMassElemPlanOther*>(p))
        names.push_back("mass element plan");
      else if (dynamic_cast<const QorUiPpDispPropsMassGroupPlanOther*>(p))
        names.push_back("mass group plan");
      else if (dynamic_cast<const Threshold*>(p))
        names.push_back("threshold symbol");
      else if (dynamic_cast<const QorUiPpDispPropsStairRiserNumbering*>(p))
        names.push_back("riser numbering");
      else if (dynamic_cast<const QorUiPpDispPropsStairPlanOther*>(p))
        names.push_back("stair plan");
      else if (dynamic_cast<const QorUiPpDispPropsRailingPlanOther*>(p))
        names.push_back("railing plan");
      else if (dynamic_cast<const QorUiPpDispPropsOpeningHatchType*>(p))
        names.push_back("hatch");
      else if (dynamic_cast<const QorUiPpDispPropsOpeningBase*>(p))
        names.push_back("opening");
    }
    return names;
  }
  bool refused(int control, const char* how) const
  {
    // The text is searched for inside each message, so a message may say more around it. For
    // control 12 and "hidden" it is "control 12 is hidden"; the leading word keeps control 112
    // from matching.
    const std::string said = "control " + std::to_string(control) + " is " + how;
    return std::ranges::any_of(mFailures,
                               [&](const std::string& f) { return f.find(said) != f.npos; });
  }
  // Borrowed from the document made in SetUp; the fixture never deletes it.
  KyDbDatabase* mDrawing = nullptr;
  std::vector<std::string> mFailures;
  int mCount = 0;
};

// --- Which pages each class gets ----------------------------------------------------------------

struct PagesCase {
  const char* name;
  // A plain function pointer lets each row name its class, while the record is made only when the
  // loop reaches that row.
  std::unique_ptr<KyDbObject> (*make)();
  std::vector<std::string> regional; // of the pages this plug-in adds, in order
};

// Returning the base pointer gives every instantiation the same signature, the one PagesCase::make
// can hold.
template <class Props> std::unique_ptr<KyDbObject> makeProps()
{
  return std::make_unique<Props>();
}

TEST_F(QorZelmDispPropsPagesTest, EachRegionalClassGetsItsPagesInOrder)
{
  const PagesCase cases[] = {
      {"door plan", &makeProps<QorDbDispPropsZelmDoorPlan>, {"door plan", "door frame"}},
      // The building elements' window group adds an opening page of its own as well.
      {"window plan", &makeProps<QorDbDispPropsZelmWindowPlan>, {"window frame"}},
      {"sill plan", &makeProps<QorDbDispPropsZelmOpeningSillPlan>, {"sill plan"}},
      {"mass element plan", &makeProps<QorDbDispPropsZelmMassElemPlan>, {"mass element plan"}},
      {"mass group plan", &makeProps<QorDbDispPropsZelmMassGroupPlan>, {"mass group plan"}},
      {"threshold symbol", &makeProps<QorDbDispPropsZelmThresholdSymbol>, {"threshold symbol"}},
      {"stair A", &makeProps<QorDbDispPropsZelmStairA>, {"stair plan"}},
      {"stair B", &makeProps<QorDbDispPropsZelmStairB>, {"stair plan", "riser numbering"}},
      {"railing C", &makeProps<QorDbDispPropsZelmRailingC>, {"railing plan"}},
  };
  for (const PagesCase& c : cases) {
    const std::vector<std::string> pages = pagesFor({addProps(c.make())});
    // Other groups may add pages of their own before or after: ours keep their order.
    std::vector<std::string> ours;
    // Only names the row lists are kept, in the sheet's order. For the window plan, a list of
    // "opening" and "window frame" shrinks to "window frame" and matches. A listed page that is
    // missing, doubled or out of order still makes the comparison fail.
    for (const std::string& page : pages)
      if (std::ranges::find(c.regional, page) != c.regional.end())
        ours.push_back(page);
    EXPECT_EQ(ours, c.regional) << c.name;
  }
}

TEST_F(QorZelmDispPropsPagesTest, RecordsOfTwoClassesGetNoRegionalPage)
{
  // Each of these classes gets its page when it is alone on the sheet, as the table above checks,
  // so a count of zero here comes from the mixture.
  const std::vector<std::string> pages =
      pagesFor({add<QorDbDispPropsZelmDoorPlan>(), add<QorDbDispPropsZelmThresholdSymbol>()});
  EXPECT_EQ(std::ranges::count(pages, "door frame"), 0);
  EXPECT_EQ(std::ranges::count(pages, "threshold symbol"), 0);
}

// --- The door frame
// -------------------------------------------------------------------------------

TEST_F(QorZelmDispPropsPagesTest, ModeZeroUsesTheThirdDistanceAlone)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmDoorPlan>();
  // The temporary guard ends with this statement, so the record is closed again before the sheet
  // opens it.
  ASSERT_EQ(KyDbOpenGuard<QorDbDispPropsZelmDoorPlan>(id, KyDbOpenMode::eForWrite)->setFrameMode(0),
            Kymo::eOk);
  // All three boxes are typed into, though mode 0 uses only the third: 30 and 40 are refused and
  // 15 is the one value that arrives. A refusal does not stop the script, so the later steps still
  // run.
  drive({id}, "Door Frame", [](KyWinScript& s) {
    s.set(DoorFrame::kFirstBox, "30")
        .set(DoorFrame::kSecondBox, "40")
        .set(DoorFrame::kThirdBox, "15");
  });
  // In mode 0 the first box is both hidden and disabled, so either refusal is accepted. The second
  // box stays visible, so for it only "disabled" will do.
  EXPECT_TRUE(refused(DoorFrame::kFirstBox, "hidden") || refused(DoorFrame::kFirstBox, "disabled"));
  EXPECT_TRUE(refused(DoorFrame::kSecondBox, "disabled"));
  KyDbOpenGuard<QorDbDispPropsZelmDoorPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->frameMode(), 0);
  EXPECT_EQ(props->thirdFrameValue(), 15.0);
}

TEST_F(QorZelmDispPropsPagesTest, AChangedSecondDistanceWritesThePairWithTheFirstAsLoaded)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmDoorPlan>();
  {
    KyDbOpenGuard<QorDbDispPropsZelmDoorPlan> props(id, KyDbOpenMode::eForWrite);
    // Mode 0 is stored so that the pair starts out disabled and the script has to switch modes to
    // reach it.
    ASSERT_EQ(props->setFrameMode(0), Kymo::eOk);
    ASSERT_EQ(props->setFramePair(50, 60), Kymo::eOk);
    ASSERT_EQ(props->setThirdFrameValue(20), Kymo::eOk);
  }
  // The order of the two steps matters: the click on mode 1 enables the second box, which would
  // still refuse 75 in mode 0.
  drive({id}, "Door Frame",
        [](KyWinScript& s) { s.click(DoorFrame::kMode1).set(DoorFrame::kSecondBox, "75"); });
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(mFailures.empty()) << mFailures.front();
  KyDbOpenGuard<QorDbDispPropsZelmDoorPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->frameMode(), 1);
  // The stored pair was 50 and 60 and only the second box was typed, so 50 goes back beside the
  // new 75. The third distance is not used in mode 1 and keeps its 20.
  EXPECT_EQ(props->framePair()[0], 50.0);
  EXPECT_EQ(props->framePair()[1], 75.0);
  EXPECT_EQ(props->thirdFrameValue(), 20.0);
}

TEST_F(QorZelmDispPropsPagesTest, ANegativeFrameDistanceIsRefused)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmDoorPlan>();
  // Mode 2 uses the pair, so the first box accepts typing and the refusal must come from the
  // value.
  ASSERT_EQ(KyDbOpenGuard<QorDbDispPropsZelmDoorPlan>(id, KyDbOpenMode::eForWrite)->setFrameMode(2),
            Kymo::eOk);
  KyWinScript().answer("ok");
  drive({id}, "Door Frame", [](KyWinScript& s) {
    // With -5 in the box the first OK does not close the sheet. The message is answered, 5
    // replaces the value, and the click that drive adds at the end closes it. Had the first OK
    // gone through, the 5 could not have reached the record.
    s.set(DoorFrame::kFirstBox, "-5").click(IDOK).answer("ok").set(DoorFrame::kFirstBox, "5");
  });
  KyDbOpenGuard<QorDbDispPropsZelmDoorPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->framePair()[0], 5.0);
}

// --- The window frame
// ------------------------------------------------------------------------------

using WindowFrame = QorUiPpDispPropsWindowPlanFrame;

struct WindowStyleCase {
  const char* name;
  int shapeCode;
  double frameWidth;
  bool offered;
};

// The rule is a free function of two numbers, so this suite needs neither the drawing nor the
// driver and does not use the fixture above.
class QorWindowFrameOfferTest : public ::testing::TestWithParam<WindowStyleCase> {};

TEST_P(QorWindowFrameOfferTest, OnlySomeShapesWithAFrameOfferTheMode)
{
  const WindowStyleCase& c = GetParam();
  EXPECT_EQ(qorWindowFrameModeOffered(c.shapeCode, c.frameWidth), c.offered);
}

// The rows show that the width alone does not decide: shape 0 with a frame of 50 is turned down,
// while shape 4 with a width of 0 is offered the mode. The last argument turns each row's name
// into the test's suffix, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Styles, QorWindowFrameOfferTest,
                         ::testing::Values(WindowStyleCase{"Rectangle", 0, 50.0, false},
                                           WindowStyleCase{"ShapeTwo", 2, 50.0, false},
                                           WindowStyleCase{"ShapeFourNoFrame", 4, 0.0, true},
                                           WindowStyleCase{"ShapeNine", 9, 30.0, true},
                                           WindowStyleCase{"NegativeFrame", 1, -1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorZelmDispPropsPagesTest, OnARecordSheetTheWindowFrameKeepsTheTemplatesButtonsAndMode)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmWindowPlan>();
  ASSERT_EQ(
      KyDbOpenGuard<QorDbDispPropsZelmWindowPlan>(id, KyDbOpenMode::eForWrite)->setFrameMode(1),
      Kymo::eOk);
  // No mode button is clicked, so the mode found afterwards can only be the one the page loaded
  // and wrote back.
  drive({id}, "Window Frame", [](KyWinScript& s) { s.set(WindowFrame::kFrameBox, "25"); });
  EXPECT_TRUE(mFailures.empty()) << mFailures.front();
  KyDbOpenGuard<QorDbDispPropsZelmWindowPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->frameMode(), 1) << "the loaded mode goes back";
  EXPECT_EQ(props->frameValue(), 25.0);
}

// --- The threshold symbol
// -------------------------------------------------------------------------

TEST_F(QorZelmDispPropsPagesTest, WithNothingLoadedTheThresholdPageOffersTypeThree)
{
  // Built without a sheet, the page has seen neither a record nor a window. The mode already has
  // its starting value 3 while the picture index is still 0; the two are brought together when the
  // page opens.
  const Threshold page;
  EXPECT_EQ(page.mode(), 3);
  EXPECT_EQ(page.shownBitmap(), 0u) << "the picture stays the first until the page opens";
}

TEST_F(QorZelmDispPropsPagesTest, TheFirstRecordsTypeIsWrittenToEveryRecord)
{
  const KyDbObjectId first = add<QorDbDispPropsZelmThresholdSymbol>();
  const KyDbObjectId second = add<QorDbDispPropsZelmThresholdSymbol>();
  // Only the first record is given a type; the second keeps its default, so the 1 found in it
  // later must have come through the page.
  ASSERT_EQ(KyDbOpenGuard<QorDbDispPropsZelmThresholdSymbol>(first, KyDbOpenMode::eForWrite)
                ->setSymbolType(1),
            Kymo::eOk);
  // No step is taken, yet OK writes: the type loaded from the first record replaces whatever the
  // second one held.
  drive({first, second}, "Threshold Symbol", [](KyWinScript&) {});
  EXPECT_EQ(KyDbOpenGuard<QorDbDispPropsZelmThresholdSymbol>(second, KyDbOpenMode::eForRead)
                ->symbolType(),
            1);
  // The second run starts with both records at type 1, and the clicked type 2 has to reach both of
  // them.
  drive({first, second}, "Threshold Symbol", [](KyWinScript& s) { s.click(Threshold::kType2); });
  for (KyDbObjectId id : {first, second})
    EXPECT_EQ(
        KyDbOpenGuard<QorDbDispPropsZelmThresholdSymbol>(id, KyDbOpenMode::eForRead)->symbolType(),
        2);
}

// --- The mass and sill distances
// ------------------------------------------------------------------

using MassElemPage = QorUiPpDispPropsMassElemPlanOther;
using MassGroupPage = QorUiPpDispPropsMassGroupPlanOther;

TEST_F(QorZelmDispPropsPagesTest, AnOutlineSwitchedOffDisablesItsDistanceAndOkKeepsThemBoth)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmMassElemPlan>();
  {
    KyDbOpenGuard<QorDbDispPropsZelmMassElemPlan> props(id, KyDbOpenMode::eForWrite);
    // The stored flag is the inverse of the switch on the page: true leaves the switch unticked
    // and its distance box disabled.
    ASSERT_EQ(props->setPlanFlag(true), Kymo::eOk);
    ASSERT_EQ(props->setPlanDistance(7), Kymo::eOk);
  }
  // The 9 is refused by the disabled box, so OK leaves the stored 7 in place.
  drive({id}, "Mass Element Plan", [](KyWinScript& s) { s.set(MassElemPage::kDistanceBox, "9"); });
  EXPECT_TRUE(refused(MassElemPage::kDistanceBox, "disabled"));
  KyDbOpenGuard<QorDbDispPropsZelmMassElemPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(props->planFlag());
  EXPECT_EQ(props->planDistance(), 7.0);
}

TEST_F(QorZelmDispPropsPagesTest, TheSwitchTurnedOnEnablesTheDistanceAndWritesTheFlagBack)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmMassElemPlan>();
  ASSERT_EQ(
      KyDbOpenGuard<QorDbDispPropsZelmMassElemPlan>(id, KyDbOpenMode::eForWrite)->setPlanFlag(true),
      Kymo::eOk);
  drive({id}, "Mass Element Plan", [](KyWinScript& s) {
    // Ticking the switch comes first because it enables the box for the 12. On OK the ticked
    // switch is stored as a flag of false.
    s.check(MassElemPage::kSwitch).set(MassElemPage::kDistanceBox, "12");
  });
  EXPECT_TRUE(mFailures.empty()) << mFailures.front();
  KyDbOpenGuard<QorDbDispPropsZelmMassElemPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_FALSE(props->planFlag());
  EXPECT_EQ(props->planDistance(), 12.0);
}

struct VariesCase {
  const char* name;
  double apart; // in point tolerances
  bool varies;
};

// The base fixture is not a parameterised one, so the parameter is mixed in through
// WithParamInterface.
class QorZelmMassGroupVariesTest : public QorZelmDispPropsPagesTest,
                                   public ::testing::WithParamInterface<VariesCase> {};

TEST_P(QorZelmMassGroupVariesTest, DistancesApartByMoreThanTheToleranceVary)
{
  const VariesCase& c = GetParam();
  // Read at run time, so the cases stay on the boundary whatever the tolerance is set to.
  const double tolerance = KyGeContext::gTol.equalPoint();
  const KyDbObjectIdArray ids{add<QorDbDispPropsZelmMassGroupPlan>(),
                              add<QorDbDispPropsZelmMassGroupPlan>()};
  // The first record gets 0 and the second gets apart times the tolerance. Starting from 0 keeps
  // the difference free of rounding, so the row with 1.0 lies exactly on the limit, where the
  // distances still count as equal; the row with 2.0 lies beyond it.
  for (std::size_t i = 0; i < ids.size(); ++i)
    ASSERT_EQ(KyDbOpenGuard<QorDbDispPropsZelmMassGroupPlan>(ids[i], KyDbOpenMode::eForWrite)
                  ->setPlanDistance(double(i) * c.apart * tolerance),
              Kymo::eOk);
  // As the sheet loads its records: each in turn, counted.
  MassGroupPage page;
  // No sheet owns this page, so the calls a sheet would make are made by hand, this one before any
  // record is loaded.
  page.onAddedToSheet();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbOpenGuard<KyDbObject> props(ids[i], KyDbOpenMode::eForRead);
    // The count has to be set before each load: 0 marks the first record, whose distance the box
    // keeps, and later records are compared with it.
    page.setLoadCount(int(i));
    page.loadFromObject(props.get());
  }
  EXPECT_EQ(page.box(0).varies, c.varies);
  EXPECT_TRUE(page.box(0).allowVaries) << "the page edits several records";
  // Loading must not count as an edit, because a box that was not changed writes nothing on OK.
  EXPECT_FALSE(page.box(0).isValueChanged());
  EXPECT_EQ(page.box(0).value(), 0.0) << "the first record's distance";
}

INSTANTIATE_TEST_SUITE_P(Apart, QorZelmMassGroupVariesTest,
                         ::testing::Values(VariesCase{"ExactlyTheTolerance", 1.0, false},
                                           VariesCase{"TwiceTheTolerance", 2.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorZelmDispPropsPagesTest, TheMarkerSizeTakesANegativeValueTheOffsetDoesNot)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmMassGroupPlan>();
  KyWinScript().answer("ok");
  drive({id}, "Mass Group Plan", [](KyWinScript& s) {
    // Both boxes get a negative value, but only the offset's -3 holds the sheet open at the first
    // OK. Once it is replaced by 3, the closing click goes through and the marker's -2 is stored
    // as typed.
    s.set(MassGroupPage::kMarkerBox, "-2")
        .set(MassGroupPage::kDistanceBox, "-3")
        .click(IDOK)
        .answer("ok")
        .set(MassGroupPage::kDistanceBox, "3");
  });
  KyDbOpenGuard<QorDbDispPropsZelmMassGroupPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->markerSize(), -2.0);
  EXPECT_EQ(props->planDistance(), 3.0);
}

TEST_F(QorZelmDispPropsPagesTest, OnlyTheTypedSillDistancesAreWritten)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmOpeningSillPlan>();
  {
    KyDbOpenGuard<QorDbDispPropsZelmOpeningSillPlan> props(id, KyDbOpenMode::eForWrite);
    // Sill distances are numbered from 1, so the record holds 10, 20, 30 and 40.
    for (int which = 1; which <= 4; ++which)
      ASSERT_EQ(props->setSillDistance(which, 10.0 * which), Kymo::eOk);
  }
  // The list of boxes counts from 0, so index 1 is distance 2. Its negative value is accepted
  // without a message, and the three boxes left alone keep their stored distances.
  drive({id}, "Sill Plan",
        [](KyWinScript& s) { s.set(QorUiPpDispPropsOpeningSillPlanOther::kBoxes[1], "-25"); });
  KyDbOpenGuard<QorDbDispPropsZelmOpeningSillPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->sillDistance(1), 10.0);
  EXPECT_EQ(props->sillDistance(2), -25.0);
  EXPECT_EQ(props->sillDistance(3), 30.0);
  EXPECT_EQ(props->sillDistance(4), 40.0);
}

} // namespace
