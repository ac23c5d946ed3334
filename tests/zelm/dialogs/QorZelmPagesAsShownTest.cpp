// QorZelmPagesAsShownTest.cpp - the regional display-property pages as the
// user sees them once open: the option button and picture of the loaded
// mode, the distances the mode needs, the values in the boxes, and the door
// plan and mass check boxes, with what OK then writes.
#include <functional>
#include <string>

#include "KyDbDictionary.h"
#include "KyWinDriver.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorUiPpDispPropsZelmFrames.h"
#include "QorUiPpDispPropsZelmPlanValues.h"
#include "QorUiPsDispProps.h"
#include "QorZelmDispProps.h"
#include "QorZelmModuleTest.h"

namespace {

using DoorFrame = QorUiPpDispPropsDoorPlanFrame;
using WindowFrame = QorUiPpDispPropsWindowPlanFrame;
using Threshold = QorUiPpDispPropsThresholdSymbolOther;
using DoorPlan = QorUiPpDispPropsDoorPlanOther;
using MassElem = QorUiPpDispPropsMassElemPlanOther;
using MassGroup = QorUiPpDispPropsMassGroupPlanOther;

// Each test stores prepared records, opens the sheet on one page and examines the live controls
// after the scripted steps but before OK, then reopens the records to see what was written. add
// prepares and stores a record, and open finds the page by its type, plays the steps, calls the
// test's look function once and only then presses OK. Any refusal the driver reports during the
// test lands in mFailures and makes open fail. The free functions after the class read one
// control's value, visibility or enabled state from the page.
class QorZelmPagesAsShownTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("shown.qdf")->database();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { mFailures.push_back(what); });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// A record of the class, set up by `set`, in the drawing's named objects.
  template <class Props> KyDbObjectId add(const std::function<void(Props&)>& set = [](Props&) {})
  {
    // The setup function works on the record before it enters the drawing, so no guard is needed
    // to change it. An ASSERT inside that function leaves only the function: the failure is
    // recorded, but the record is still stored and the test goes on.
    auto props = std::make_unique<Props>();
    set(*props);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(named->setAt("QorShown" + std::to_string(++mCount), std::move(props), id), Kymo::eOk);
    return id;
  }
  /// Opens the sheet (from `opener`, if any) on the page of the class, runs
  /// the steps, lets `look` see the page as they left it, then presses OK.
  template <class Page>
  void open(
      const KyDbObjectIdArray& ids, const std::function<void(Page&)>& look,
      const std::function<void(KyWinScript&)>& steps = [](KyWinScript&) {}, CWnd* opener = nullptr)
  {
    // The opener is the window the sheet is opened from. It is null by default, and then the pages
    // have no opening sheet to consult.
    QorUiPsDispProps sheet(opener, ids);
    Page* page = nullptr;
    int tab = 0;
    for (const auto& candidate : sheet.pages()) {
      // The assignment inside the condition leaves page null when no candidate has the type, which
      // the check after the loop relies on. The first page of the type wins, and tab then holds
      // its position in the list, which is also the index of its tab.
      if ((page = dynamic_cast<Page*>(candidate.get())))
        break;
      ++tab;
    }
    // This leaves only open, not the calling test, so the caller's checks on the records still run
    // after a failure.
    ASSERT_NE(page, nullptr);
    KyWinScript script;
    script.selectIndex(AFX_IDC_TAB_CONTROL, tab);
    steps(script);
    bool looked = false;
    // The driver turns to this source when the queued steps are used up, so look sees the page as
    // they left it. The function holds references to locals of open, so it must not be called
    // after open returns; a further open installs its own source before running its sheet.
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      // The source may be asked more than once; the flag keeps look from running again and a
      // second OK from being queued.
      if (looked)
        return std::nullopt;
      looked = true;
      look(*page);
      // OK is queued only after look has returned, so the controls still exist while they are
      // examined. Nothing is returned directly because the click is already in the driver's queue.
      KyWinScript().click(IDOK);
      return std::nullopt;
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Without this check, a sheet that closed early would skip every check inside look and the
    // test could still pass.
    EXPECT_TRUE(looked) << "the page was never shown";
    EXPECT_TRUE(mFailures.empty()) << mFailures.front();
  }
  KyDbDatabase* mDrawing = nullptr;
  std::vector<std::string> mFailures;
  int mCount = 0;
};

// Comparing numbers makes the check independent of formatting, so "40" and "40.00" are equal. Text
// that does not start with a number makes std::stod throw, so a blank box fails the test rather
// than passing for 0.
double boxValue(const CWnd& page, int control)
{
  return std::stod(page.GetDlgItemText(control));
}

// A control the page does not have counts as not shown.
bool shown(const CWnd& page, int control)
{
  const CWnd* item = page.GetDlgItem(control);
  return item && item->IsWindowVisible();
}

// As with shown, a missing control gives false.
bool enabled(const CWnd& page, int control)
{
  const CWnd* item = page.GetDlgItem(control);
  return item && item->IsWindowEnabled();
}

// --- Door frame: each mode's button, picture and distances --------------------------------------

struct DoorModeCase {
  const char* name;
  int mode;
  int button;    // the one set
  bool pairUsed; // boxes 1 and 2 rather than box 3
};

class QorZelmDoorFrameShownTest : public QorZelmPagesAsShownTest,
                                  public ::testing::WithParamInterface<DoorModeCase> {};

TEST_P(QorZelmDoorFrameShownTest, TheLoadedModeShowsItsButtonPictureAndDistances)
{
  const DoorModeCase& c = GetParam();
  const KyDbObjectId id = add<QorDbDispPropsZelmDoorPlan>([&](QorDbDispPropsZelmDoorPlan& p) {
    ASSERT_EQ(p.setFrameMode(c.mode), Kymo::eOk);
    // The three distances all differ, so a value that landed in the wrong box would be noticed.
    ASSERT_EQ(p.setFramePair(40, 55), Kymo::eOk);
    ASSERT_EQ(p.setThirdFrameValue(25), Kymo::eOk);
  });
  open<DoorFrame>({id}, [&](DoorFrame& page) {
    // All three buttons are checked, not just the expected one, so a second button left set would
    // fail as well.
    for (int button : {DoorFrame::kMode0, DoorFrame::kMode1, DoorFrame::kMode2})
      EXPECT_EQ(page.IsDlgButtonChecked(button), button == c.button ? 1u : 0u) << button;
    EXPECT_EQ(page.shownBitmap(), std::size_t(c.mode)) << "picture of the mode";
    // In mode 0 the first box is hidden and disabled, the second is visible but disabled, and the
    // third is ready for input. In modes 1 and 2 the pair is ready for input and the third box is
    // hidden and disabled.
    EXPECT_EQ(shown(page, DoorFrame::kFirstBox), c.pairUsed);
    EXPECT_EQ(enabled(page, DoorFrame::kFirstBox), c.pairUsed);
    EXPECT_TRUE(shown(page, DoorFrame::kSecondBox)) << "the second box stays in sight";
    EXPECT_EQ(enabled(page, DoorFrame::kSecondBox), c.pairUsed);
    EXPECT_EQ(shown(page, DoorFrame::kThirdBox), !c.pairUsed);
    EXPECT_EQ(enabled(page, DoorFrame::kThirdBox), !c.pairUsed);
    // The values are read in every mode: a box that is hidden or disabled is still filled from the
    // record.
    EXPECT_EQ(boxValue(page, DoorFrame::kFirstBox), 40.0);
    EXPECT_EQ(boxValue(page, DoorFrame::kSecondBox), 55.0);
    EXPECT_EQ(boxValue(page, DoorFrame::kThirdBox), 25.0);
  });
  KyDbOpenGuard<QorDbDispPropsZelmDoorPlan> props(id, KyDbOpenMode::eForRead);
  // No step was taken, so these checks cover a plain open and OK: the mode is written as loaded
  // and the distances come through unchanged.
  EXPECT_EQ(props->frameMode(), c.mode) << "OK writes the mode back";
  EXPECT_EQ(props->framePair()[0], 40.0);
  EXPECT_EQ(props->framePair()[1], 55.0);
  EXPECT_EQ(props->thirdFrameValue(), 25.0) << "untouched distances stay";
}

INSTANTIATE_TEST_SUITE_P(Modes, QorZelmDoorFrameShownTest,
                         ::testing::Values(DoorModeCase{"ModeZero", 0, DoorFrame::kMode0, false},
                                           DoorModeCase{"ModeOne", 1, DoorFrame::kMode1, true},
                                           DoorModeCase{"ModeTwo", 2, DoorFrame::kMode2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorZelmPagesAsShownTest, ClickingAModeMovesTheButtonPictureAndDistances)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmDoorPlan>(
      [](QorDbDispPropsZelmDoorPlan& p) { ASSERT_EQ(p.setFrameMode(2), Kymo::eOk); });
  // The look function is empty because this first run matters only for what the click leaves in
  // the record.
  open<DoorFrame>(
      {id}, [](DoorFrame&) {}, [](KyWinScript& s) { s.click(DoorFrame::kMode0); });
  EXPECT_EQ(KyDbOpenGuard<QorDbDispPropsZelmDoorPlan>(id, KyDbOpenMode::eForRead)->frameMode(), 0);
  // Opened again: the clicked mode is the one shown.
  open<DoorFrame>({id}, [](DoorFrame& page) {
    // This run has no steps of its own, so the state seen here was loaded from the record, which
    // the first run changed from mode 2 to mode 0.
    EXPECT_EQ(page.IsDlgButtonChecked(DoorFrame::kMode0), 1u);
    EXPECT_EQ(page.IsDlgButtonChecked(DoorFrame::kMode2), 0u);
    EXPECT_EQ(page.shownBitmap(), 0u);
    EXPECT_FALSE(shown(page, DoorFrame::kFirstBox));
  });
}

// --- Threshold symbol and window frame ---------------------------------------------------------

TEST_F(QorZelmPagesAsShownTest, TheThresholdPageShowsTheLoadedTypesButtonAndPicture)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmThresholdSymbol>(
      [](QorDbDispPropsZelmThresholdSymbol& p) { ASSERT_EQ(p.setSymbolType(2), Kymo::eOk); });
  open<Threshold>({id}, [](Threshold& page) {
    // Every button is compared, so the loop proves that the loaded type's button is the only one
    // set. The picture's index is the type itself.
    for (int button : {Threshold::kType0, Threshold::kType1, Threshold::kType2, Threshold::kType3})
      EXPECT_EQ(page.IsDlgButtonChecked(button), button == Threshold::kType2 ? 1u : 0u) << button;
    EXPECT_EQ(page.shownBitmap(), 2u);
  });
}

TEST_F(QorZelmPagesAsShownTest, ClickingATypeLeavesOnlyItsButtonSet)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmThresholdSymbol>(
      [](QorDbDispPropsZelmThresholdSymbol& p) { ASSERT_EQ(p.setSymbolType(2), Kymo::eOk); });
  open<Threshold>(
      {id},
      [](Threshold& page) {
        // Although written before the steps, this runs after both clicks. The record was loaded
        // with type 2, then type 1 and type 0 were clicked, so neither the loaded button nor the
        // one in between may still be set.
        for (int button :
             {Threshold::kType0, Threshold::kType1, Threshold::kType2, Threshold::kType3})
          EXPECT_EQ(page.IsDlgButtonChecked(button), button == Threshold::kType0 ? 1u : 0u)
              << button;
        EXPECT_EQ(page.shownBitmap(), 0u);
      },
      [](KyWinScript& s) { s.click(Threshold::kType1).click(Threshold::kType0); });
  EXPECT_EQ(
      KyDbOpenGuard<QorDbDispPropsZelmThresholdSymbol>(id, KyDbOpenMode::eForRead)->symbolType(),
      0);
}

TEST_F(QorZelmPagesAsShownTest, OnARecordSheetTheWindowFrameSetsNoButton)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmWindowPlan>(
      [](QorDbDispPropsZelmWindowPlan& p) { ASSERT_EQ(p.setFrameMode(1), Kymo::eOk); });
  // The sheet is opened without an opener, so there is no window style to decide about the mode.
  // Neither button is set, although the record holds mode 1.
  open<WindowFrame>({id}, [](WindowFrame& page) {
    EXPECT_EQ(page.IsDlgButtonChecked(WindowFrame::kMode0), 0u);
    EXPECT_EQ(page.IsDlgButtonChecked(WindowFrame::kMode1), 0u);
    EXPECT_EQ(page.shownBitmap(), 0u) << "the first picture, 28837";
  });
}

// The unnamed namespace keeps this type apart from the struct of the same name in the other test
// file, which has different members.
struct WindowStyleCase {
  const char* name;
  int shapeCode;
  double frameWidth;
  bool throughAWindow; // the opening sheet edits a window of the style, else the style
  bool offered;
};

class QorZelmWindowFrameStyleTest : public QorZelmPagesAsShownTest,
                                    public ::testing::WithParamInterface<WindowStyleCase> {
protected:
  /// The first object of the sheet the display properties are opened from.
  KyDbObjectId openedFrom(const WindowStyleCase& c)
  {
    KyDbObjectId styleId;
    {
      // The style is stored under the case's name in a block of its own, so the dictionary object
      // is gone before a window is made. Only the id is carried on.
      auto style = std::make_unique<QorDbWindowStyle>();
      EXPECT_EQ(style->setShapeCode(c.shapeCode), Kymo::eOk);
      EXPECT_EQ(style->setFrameWidth(c.frameWidth), Kymo::eOk);
      QorDictWindowStyle styles(mDrawing);
      EXPECT_TRUE(styles.isValid());
      EXPECT_EQ(styles.setAt(c.name, std::move(style), &styleId), Kymo::eOk);
    }
    // The two routes lead to the same style: either the opening sheet holds the style itself, or
    // it holds a window that refers to it through its style id.
    if (!c.throughAWindow)
      return styleId;
    return add<QorDbWindow>(
        [&](QorDbWindow& window) { ASSERT_EQ(window.setStyleId(styleId), Kymo::eOk); });
  }
};

TEST_P(QorZelmWindowFrameStyleTest, TheStyleOfTheOpeningSheetsWindowDecidesWhetherTheModeIsOffered)
{
  const WindowStyleCase& c = GetParam();
  // This sheet is never run. It only carries the id of the style or window, and the page reaches
  // it as the opener of the display-properties sheet.
  QorUiPsObject opener(nullptr, 0, nullptr, "OBJPROPS", KyDbObjectIdArray{openedFrom(c)}, 0);
  const KyDbObjectId id = add<QorDbDispPropsZelmWindowPlan>(
      [](QorDbDispPropsZelmWindowPlan& p) { ASSERT_EQ(p.setFrameMode(1), Kymo::eOk); });
  open<WindowFrame>(
      {id},
      [&](WindowFrame& page) {
        // The style enables or disables both buttons together. When the mode is not offered, the
        // loaded mode 1 shows no button and the picture is the one kept for that case, not the one
        // at the mode's index.
        EXPECT_EQ(enabled(page, WindowFrame::kMode0), c.offered);
        EXPECT_EQ(enabled(page, WindowFrame::kMode1), c.offered);
        EXPECT_EQ(page.IsDlgButtonChecked(WindowFrame::kMode1), c.offered ? 1u : 0u);
        EXPECT_EQ(page.shownBitmap(), c.offered ? 1u : WindowFrame::kNotOfferedBitmap);
      },
      [](KyWinScript&) {}, &opener);
  EXPECT_EQ(KyDbOpenGuard<QorDbDispPropsZelmWindowPlan>(id, KyDbOpenMode::eForRead)->frameMode(), 1)
      << "the loaded mode goes back, offered or not";
}

// Each route, the style itself and a window of the style, appears once with a shape that is turned
// down and once with one that is offered the mode. Shape 4 is offered it even with a frame width
// of 0.
INSTANTIATE_TEST_SUITE_P(
    Styles, QorZelmWindowFrameStyleTest,
    ::testing::Values(WindowStyleCase{"ShapeTwo", 2, 50.0, false, false},
                      WindowStyleCase{"RectangleWindow", 0, 50.0, true, false},
                      WindowStyleCase{"ShapeFourWithoutFrame", 4, 0.0, false, true},
                      WindowStyleCase{"ShapeSevenWindow", 7, 30.0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Door plan flag ----------------------------------------------------------------------------

struct DoorFlagCase {
  const char* name;
  // The order matters, since the page shows the flag of the record loaded last.
  std::vector<bool> flags; // of the records, in the sheet's order
  bool shown;              // the last record's
};

class QorZelmDoorPlanFlagTest : public QorZelmPagesAsShownTest,
                                public ::testing::WithParamInterface<DoorFlagCase> {};

TEST_P(QorZelmDoorPlanFlagTest, TheLastRecordsFlagShowsAndOkWritesItToAll)
{
  const DoorFlagCase& c = GetParam();
  KyDbObjectIdArray ids;
  // The ids are added in the order of the flags, so the last flag belongs to the last record the
  // sheet loads.
  for (const bool flag : c.flags)
    ids.push_back(add<QorDbDispPropsZelmDoorPlan>(
        [flag](QorDbDispPropsZelmDoorPlan& p) { ASSERT_EQ(p.setDoorPlanFlag(flag), Kymo::eOk); }));
  open<DoorPlan>(ids, [&](DoorPlan& page) {
    EXPECT_TRUE(shown(page, DoorPlan::kDoorPlanFlag));
    EXPECT_EQ(page.IsDlgButtonChecked(DoorPlan::kDoorPlanFlag), c.shown ? 1u : 0u);
  });
  // No step was taken, so OK alone makes the records alike: flags of true and false both end as
  // false, because the last one was shown.
  for (const KyDbObjectId id : ids) {
    EXPECT_EQ(KyDbOpenGuard<QorDbDispPropsZelmDoorPlan>(id, KyDbOpenMode::eForRead)->doorPlanFlag(),
              c.shown);
  }
}

// The two mixed rows are the ones that tell the last record from the first; with a single record
// both rules would give the same answer.
INSTANTIATE_TEST_SUITE_P(Records, QorZelmDoorPlanFlagTest,
                         ::testing::Values(DoorFlagCase{"OneOn", {true}, true},
                                           DoorFlagCase{"OneOff", {false}, false},
                                           DoorFlagCase{"OnThenOff", {true, false}, false},
                                           DoorFlagCase{"OffThenOn", {false, true}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorZelmPagesAsShownTest, TickingTheDoorPlanFlagWritesIt)
{
  const KyDbObjectId id = add<QorDbDispPropsZelmDoorPlan>();
  // The box is ticked by the script and nothing needs looking at, so only the stored flag is
  // checked.
  open<DoorPlan>(
      {id}, [](DoorPlan&) {}, [](KyWinScript& s) { s.check(DoorPlan::kDoorPlanFlag); });
  EXPECT_TRUE(
      KyDbOpenGuard<QorDbDispPropsZelmDoorPlan>(id, KyDbOpenMode::eForRead)->doorPlanFlag());
}

// --- Mass pages --------------------------------------------------------------------------------

TEST_F(QorZelmPagesAsShownTest, TheMassElementSwitchFollowsTheFirstRecordOnly)
{
  // The flags differ but the distances are both 6, so the box has one common number to show and
  // only the switch depends on which record is followed.
  const KyDbObjectIdArray ids{
      add<QorDbDispPropsZelmMassElemPlan>([](QorDbDispPropsZelmMassElemPlan& p) {
        ASSERT_EQ(p.setPlanFlag(false), Kymo::eOk);
        ASSERT_EQ(p.setPlanDistance(6), Kymo::eOk);
      }),
      add<QorDbDispPropsZelmMassElemPlan>([](QorDbDispPropsZelmMassElemPlan& p) {
        ASSERT_EQ(p.setPlanFlag(true), Kymo::eOk);
        ASSERT_EQ(p.setPlanDistance(6), Kymo::eOk);
      })};
  open<MassElem>(ids, [](MassElem& page) {
    // The switch is the inverse of the stored flag, so the first record's false shows as ticked
    // and its distance box is enabled. Had the second record been followed, the switch would be
    // clear.
    EXPECT_EQ(page.IsDlgButtonChecked(MassElem::kSwitch), 1u) << "the first record's flag is off";
    EXPECT_TRUE(enabled(page, MassElem::kDistanceBox));
    EXPECT_EQ(boxValue(page, MassElem::kDistanceBox), 6.0);
  });
  // OK stores the ticked switch as false in both records, so the second one loses its true
  // although nothing was clicked.
  for (const KyDbObjectId id : ids) {
    EXPECT_FALSE(
        KyDbOpenGuard<QorDbDispPropsZelmMassElemPlan>(id, KyDbOpenMode::eForRead)->planFlag())
        << "the switch as shown goes to every record";
  }
}

TEST_F(QorZelmPagesAsShownTest, TheMassGroupBoxesShowTheOffsetAndTheMarkerSize)
{
  const KyDbObjectId id =
      add<QorDbDispPropsZelmMassGroupPlan>([](QorDbDispPropsZelmMassGroupPlan& p) {
        // Two different values show that each box is tied to its own field and that the two are
        // not swapped.
        ASSERT_EQ(p.setPlanDistance(8), Kymo::eOk);
        ASSERT_EQ(p.setMarkerSize(3), Kymo::eOk);
      });
  open<MassGroup>({id}, [](MassGroup& page) {
    EXPECT_EQ(boxValue(page, MassGroup::kDistanceBox), 8.0);
    EXPECT_EQ(boxValue(page, MassGroup::kMarkerBox), 3.0);
  });
  KyDbOpenGuard<QorDbDispPropsZelmMassGroupPlan> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props->planDistance(), 8.0);
  EXPECT_EQ(props->markerSize(), 3.0) << "an untouched box writes nothing";
}

} // namespace
