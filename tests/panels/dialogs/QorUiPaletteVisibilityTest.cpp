// QorUiPaletteVisibilityTest.cpp - the property palette shown, hidden,
// refreshed and shown for an operation, pinned as the sequences of events
// the palette set's sinks hear and the state it is left in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyEdSysVar.h"
#include "KyPpPaletteSet.h"
#include "KyUiHostWindows.h"
#include "KyWinUser.h"
#include "QorPanelsModuleTest.h"
#include "QorUiPaletteVisibility.h"

namespace {

/// Records what the palette set tells its sinks, one word per event.
class QorPaletteEventLog : public IKyPpPaletteSetEvents {
public:
  using Interfaces = KyInterfaces<IKyPpPaletteSetEvents>;
  HRESULT OnPaletteActivated(VARIANT) override { return note("activated"); }
  HRESULT OnPaletteRemoved(VARIANT) override { return note("removed"); }
  HRESULT OnPaletteAdded(VARIANT) override { return note("added"); }
  HRESULT OnDockingChanged(VARIANT side) override
  {
    // The side is read from lVal, and the cases expect these numbers: 0 for docked left, 1 for
    // docked right and -1 for floating, so floating the palette logs "docked -1".
    return note("docked " + std::to_string(side.lVal));
  }
  HRESULT OnContentChanged(VARIANT, VARIANT) override { return note("content"); }
  HRESULT OnShowHide(VARIANT_BOOL visible) override { return note(visible ? "shown" : "hidden"); }
  std::vector<std::string> events;

private:
  // Appends in call order, so the vector also pins which event came first. The S_OK returned here
  // is what each handler hands back to the palette set.
  HRESULT note(const std::string& what)
  {
    events.push_back(what);
    return S_OK;
  }
};

/// How the palette is before a case: visible or not, docked at the left
/// or floating.
struct PaletteStart {
  bool visible;
  std::int32_t side;
};

// One row of the table: the fixture puts the palette into start, the test calls run, then the log
// and the final state are compared with the remaining fields.
struct VisibilityCase {
  const char* name;
  PaletteStart start;
  // Carries its own expectations on return values. A failed ASSERT inside it leaves only the
  // lambda, so the comparisons after the call still run.
  std::function<void()> run;
  // Compared whole and in order; an empty list means that the sinks must hear nothing at all.
  std::vector<std::string> events;
  bool visibleAfter;
  std::int32_t sideAfter;
};

const RECT kDocked{0, 0, 300, 600};

std::vector<VisibilityCase> visibilityCases()
{
  return {
      {"showingAVisiblePaletteChangesNothing",
       {true, kKyPpDockLeft},
       [] { EXPECT_EQ(qorShowPropertyPalette().status, 0); },
       {},
       true,
       kKyPpDockLeft},
      {"showingAHiddenPaletteReadsItsDockingFirst",
       {false, kKyPpDockRight},
       [] {
         const QorPaletteState state = qorShowPropertyPalette();
         // The status is 0 here as it is for a palette already visible; the "shown" event is what
         // sets the two cases apart.
         EXPECT_EQ(state.status, 0);
         EXPECT_EQ(state.dockSide, kKyPpDockRight);
         // The right edge of kDocked, which SetUp docked the palette with.
         EXPECT_EQ(state.right, 300);
       },
       {"shown"},
       true,
       kKyPpDockRight},
      {"hidingAVisiblePalette",
       {true, kKyPpDockLeft},
       [] { EXPECT_EQ(qorHidePropertyPalette(), 1); },
       {"hidden"},
       false,
       kKyPpDockLeft},
      {"hidingAClosedPaletteLeavesItAlone",
       {false, kKyPpDockLeft},
       [] { EXPECT_EQ(qorHidePropertyPalette(), 0); },
       {},
       false,
       kKyPpDockLeft},
      {"refreshingAVisiblePaletteRereadsItsContent",
       {true, kKyPpDockLeft},
       [] { EXPECT_EQ(qorRefreshPropertyPalette(), S_OK); },
       {"content"},
       true,
       kKyPpDockLeft},
      {"refreshingAHiddenPaletteDoesNothing",
       {false, kKyPpDockLeft},
       [] { EXPECT_EQ(qorRefreshPropertyPalette(), S_OK); },
       {},
       false,
       kKyPpDockLeft},
      {"anOperationOnAVisiblePaletteLeavesItAndItsDocking",
       {true, kKyPpDockLeft},
       [] {
         QorPaletteState* state = qorBeginTemporaryPalette();
         ASSERT_NE(state, nullptr);
         // Status 1 records that the palette was already visible, and ending then neither hides
         // nor docks it. A palette hidden at the start gives 0.
         EXPECT_EQ(state->status, 1);
         qorEndTemporaryPalette(state);
         // The pointer is passed by reference and comes back null, so anything needed from the
         // record must be read before this call.
         EXPECT_EQ(state, nullptr);
       },
       {},
       true,
       kKyPpDockLeft},
      {"anOperationShowsAHiddenPaletteAndHidesItAfter",
       {false, kKyPpDockLeft},
       [] {
         QorPaletteState* state = qorBeginTemporaryPalette();
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->status, 0);
         qorEndTemporaryPalette(state);
       },
       {"shown", "hidden"},
       false,
       kKyPpDockLeft},
      {"aPaletteUndockedDuringTheOperationGoesBackToItsSide",
       {false, kKyPpDockRight},
       [] {
         QorPaletteState* state = qorBeginTemporaryPalette();
         // Floating is the change that ending undoes: the palette is hidden first and only then
         // docked at side 1 again, which gives the last two events.
         kyppPaletteSet().SetDockingState(kKyPpFloating, RECT{100, 100, 400, 700});
         qorEndTemporaryPalette(state);
       },
       {"shown", "docked -1", "hidden", "docked 1"},
       false,
       kKyPpDockRight},
      {"aPaletteDockedAtAnotherSideDuringTheOperationStaysThere",
       {false, kKyPpDockRight},
       [] {
         QorPaletteState* state = qorBeginTemporaryPalette();
         // Moving from right to left leaves the palette docked, so ending only hides it. No second
         // "docked" event follows, and the side afterwards is the left one.
         kyppPaletteSet().SetDockingState(kKyPpDockLeft, RECT{0, 0, 300, 700});
         qorEndTemporaryPalette(state);
       },
       {"shown", "docked 0", "hidden"},
       false,
       kKyPpDockLeft},
  };
}

class QorUiPaletteVisibility : public QorPanelsDocumentTest,
                               public ::testing::WithParamInterface<VisibilityCase> {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    const PaletteStart& start = GetParam().start;
    kyppPaletteSet().SetDockingState(start.side, kDocked);
    kyppPaletteSet().put_Visible(start.visible ? VARIANT_TRUE : VARIANT_FALSE);
    // Advised last, so that the events from setting up the start state don't reach the log and
    // every case begins with an empty list.
    ASSERT_EQ(kyppPaletteSet().Advise(mLog->GetUnknown(), &mCookie), S_OK);
  }
  void TearDown() override
  {
    // The sink goes before the palette is put back, so the restoring calls below are not logged.
    // They leave it hidden and docked left for whichever test comes next.
    kyppPaletteSet().Unadvise(mCookie);
    kyppPaletteSet().put_Visible(VARIANT_FALSE);
    kyppPaletteSet().SetDockingState(kKyPpDockLeft, kDocked);
    QorPanelsDocumentTest::TearDown();
  }
  // The fixture holds its own reference, so the log can be read whether or not the palette set
  // keeps one.
  CComPtr<CComObject<QorPaletteEventLog>> mLog = CComObject<QorPaletteEventLog>::create();
  DWORD mCookie = 0;
};

TEST_P(QorUiPaletteVisibility, TheSinksHearTheSequenceAndThePaletteEndsAsExpected)
{
  const VisibilityCase& c = GetParam();
  c.run();
  EXPECT_EQ(mLog->events, c.events);
  VARIANT_BOOL visible = VARIANT_FALSE;
  kyppPaletteSet().get_Visible(&visible);
  // VARIANT_TRUE is -1, so the value is compared with VARIANT_FALSE rather than with true.
  EXPECT_EQ(visible != VARIANT_FALSE, c.visibleAfter);
  std::int32_t side = 0;
  RECT rect{};
  kyppPaletteSet().GetDockingState(&side, &rect);
  EXPECT_EQ(side, c.sideAfter);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiPaletteVisibility, ::testing::ValuesIn(visibilityCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A docked palette opened beside a maximised drawing floats at its floating
// place for the operation, and docks at its side again after it.
TEST_F(QorPanelsDocumentTest, APaletteShownBesideAMaximisedDrawingFloatsForTheOperation)
{
  CFrameWnd* frame = kyedGetKymoFrame();
  ASSERT_NE(frame, nullptr);
  // Must come before the operation begins, since the maximised frame is what makes a docked
  // palette float.
  ShowWindow(frame->GetSafeHwnd(), SW_SHOWMAXIMIZED);
  kyppPaletteSet().SetDockingState(kKyPpDockRight, kDocked);
  kyppPaletteSet().put_Visible(VARIANT_FALSE);
  std::int32_t side = 0;
  RECT rect{};
  QorPaletteState* state = qorBeginTemporaryPalette();
  kyppPaletteSet().GetDockingState(&side, &rect);
  EXPECT_EQ(side, kKyPpFloating);
  EXPECT_EQ(rect.left, 100) << "at its floating place";
  // The record keeps the side from before the operation, although the palette itself now reports
  // floating.
  EXPECT_EQ(state->dockSide, kKyPpDockRight);
  qorEndTemporaryPalette(state);
  kyppPaletteSet().GetDockingState(&side, &rect);
  EXPECT_EQ(side, kKyPpDockRight);
  EXPECT_EQ(rect.right, kDocked.right);
  ShowWindow(frame->GetSafeHwnd(), SW_RESTORE);
  kyppPaletteSet().SetDockingState(kKyPpDockLeft, kDocked);
}

// Needs neither a document nor a palette, so it is a plain TEST. Its suite name differs because
// one suite can't mix fixture classes.
TEST(QorUiPaletteVisibilityRecord, EndingWithoutRecordDoesNothing)
{
  QorPaletteState* none = nullptr;
  qorEndTemporaryPalette(none);
  EXPECT_EQ(none, nullptr);
}

} // namespace
