// QorUiTestResourceLeaksTest.cpp - the resource-leak probe reports objects a
// piece of user interface kept or released, and stays quiet for a clean one.
#include <gtest/gtest.h>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorUiTestResourceLeaks.h"

namespace {

// Runs the leak probe around small pieces of window and drawing code and compares its debug
// output, word for word where the counts are known. A probe takes its baseline when constructed,
// compares at report() or stop(), and a probe still running reports when destroyed. SetUp creates
// the window before any probe exists, so that window belongs to the baseline. kyWinTakeDebugOutput
// empties the shared output as it reads it, so a check sees just what came since the last take.
class QorUiTestResourceLeaksTest : public testing::Test {
protected:
  void SetUp() override
  {
    kyWinResetUser();
    mWindow = CreateWindowEx(0, WC_STATIC, "test", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(mWindow, nullptr);
    kyWinTakeDebugOutput();
  }
  void TearDown() override { kyWinResetUser(); }
  HWND mWindow = nullptr;
};

TEST_F(QorUiTestResourceLeaksTest, APenLeftBehindInAWindowIsReported)
{
  // Declared outside the block so that the pen outlives the probe, whose destructor must still
  // count it, and can be deleted after the report.
  HPEN pen = nullptr;
  {
    QorUiTestResourceLeaks probe("pen");
    HDC dc = GetDC(mWindow);
    pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, pen);
    ReleaseDC(mWindow, dc);
  }
  EXPECT_EQ(kyWinTakeDebugOutput(),
            "[QorUiTestResourceLeaks] pen - GDI resources leaked = 1, USER resources unchanged.\n");
  DeleteObject(pen);
}

TEST_F(QorUiTestResourceLeaksTest, ACleanWindowIsNotReported)
{
  QorUiTestResourceLeaks probe("clean");
  HDC dc = GetDC(mWindow);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, pen);
  // The old pen goes back first, since a pen still selected into a device context should not be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
  ReleaseDC(mWindow, dc);
  HWND child =
      CreateWindowEx(0, WC_STATIC, "", WS_CHILD, 0, 0, 5, 5, mWindow, nullptr, nullptr, nullptr);
  DestroyWindow(child);
  // Reported by hand while the probe still lives, so that message() and worstLevel() can be asked
  // afterwards.
  probe.report();
  EXPECT_EQ(kyWinTakeDebugOutput(), ""); // "unchanged" is level 5, above the default 1
  EXPECT_EQ(
      probe.message(),
      "[QorUiTestResourceLeaks] clean - GDI resources unchanged, USER resources unchanged.\n");
  EXPECT_EQ(probe.worstLevel(), 0);
}

TEST_F(QorUiTestResourceLeaksTest, ReleasesAndWindowsAreCountedToo)
{
  // Created before the probe, the brush is part of the baseline. Deleting it later brings the
  // count to one below the start, reported as an extra release.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  QorUiTestResourceLeaks probe(nullptr);
  DeleteObject(brush);
  HWND kept =
      CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(kept, nullptr);
  probe.report();
  EXPECT_EQ(kyWinTakeDebugOutput(), "[QorUiTestResourceLeaks] <unnamed case> - extra GDI resources "
                                    "released = 1, USER resources leaked = 1.\n");
  EXPECT_EQ(probe.worstLevel(), 4);
  EXPECT_TRUE(probe.isStarted());
  // reset() takes the present counts as the new baseline, so the brush and window reported above
  // are not reported again by stop().
  probe.reset(); // from here
  probe.stop();
  EXPECT_EQ(kyWinTakeDebugOutput(), "");
}

TEST_F(QorUiTestResourceLeaksTest, MeasurementsAndChecksNotStartedShowAtHigherVerbosity)
{
  QorUiTestResourceLeaks probe("quiet");
  // A new probe is already running, so it has to be stopped before report() can find a check not
  // started.
  probe.stop();
  probe.setVerbosity(5);
  probe.report();
  EXPECT_EQ(kyWinTakeDebugOutput(),
            "[QorUiTestResourceLeaks] report - resource check has not been started.\n");
  probe.start();
  EXPECT_NE(kyWinTakeDebugOutput().find("[QorUiTestResourceLeaks::start] quiet - GDI objects = "),
            std::string::npos);
  probe.setCaseName(nullptr);
  probe.setVerbosity(1);
  // The worst level only rises: after 3, the 2 that follows changes nothing.
  probe.raiseWorstLevel(3);
  probe.raiseWorstLevel(2);
  EXPECT_EQ(probe.worstLevel(), 3);
}

/// A probe that allows a cache of one drawing object.
class AllowingOne : public QorUiTestResourceLeaks {
public:
  using QorUiTestResourceLeaks::QorUiTestResourceLeaks;

protected:
  // One object more than the baseline is within the allowance and is not reported as a leak.
  int allowedGdiGrowth() const override { return 1; }
};

TEST_F(QorUiTestResourceLeaksTest, AllowedGrowthIsNoLeak)
{
  HPEN pen = nullptr;
  {
    AllowingOne probe("cached");
    pen = CreatePen(PS_SOLID, 1, 0);
    probe.stop(); // a base's destructor no longer sees the derived allowance
  }
  EXPECT_EQ(kyWinTakeDebugOutput(), "");
  DeleteObject(pen);
}

TEST_F(QorUiTestResourceLeaksTest, AWindowLeftAloneIsReportedAndAWorseLevelKept)
{
  QorUiTestResourceLeaks probe("window");
  // Raised before the leak is found, to show that the level of the leak does not lower it.
  probe.raiseWorstLevel(5);
  HWND kept =
      CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(kept, nullptr);
  probe.report();
  EXPECT_EQ(
      kyWinTakeDebugOutput(),
      "[QorUiTestResourceLeaks] window - GDI resources unchanged, USER resources leaked = 1.\n");
  EXPECT_EQ(probe.worstLevel(), 5);
}

TEST_F(QorUiTestResourceLeaksTest, EachLevelShowsUpToTheVerbosity)
{
  QorUiTestResourceLeaks probe("levels");
  probe.setVerbosity(4); // measurements, but not "unchanged"
  probe.reset();
  // The counts after this text depend on the run, so only the beginning is compared: rfind from
  // position 0 gives 0 just when the output starts with it.
  EXPECT_EQ(
      kyWinTakeDebugOutput().rfind("[QorUiTestResourceLeaks::reset] levels - GDI objects = ", 0),
      0u);
  probe.report();
  const std::string reported = kyWinTakeDebugOutput();
  EXPECT_EQ(reported.rfind("[QorUiTestResourceLeaks::report] levels - GDI objects = ", 0), 0u);
  EXPECT_EQ(reported.find("unchanged"), std::string::npos) << reported;
  EXPECT_TRUE(probe.isStarted());
  probe.stop();
  EXPECT_FALSE(probe.isStarted());
}

TEST_F(QorUiTestResourceLeaksTest, DestroyingAStoppedProbeSaysSoOnlyAtTheHighestVerbosity)
{
  for (const int verbosity : {4, 5}) {
    SCOPED_TRACE(verbosity);
    {
      QorUiTestResourceLeaks probe("done");
      probe.stop();
      // Set after stop() and followed by a take, so that what is read below comes from the
      // destructor alone.
      probe.setVerbosity(verbosity);
      kyWinTakeDebugOutput();
    }
    // The destructor stops the probe once more. That second stop finds no check running and says
    // so at 5, while 4 stays silent.
    EXPECT_EQ(kyWinTakeDebugOutput(),
              verbosity < 5
                  ? ""
                  : "[QorUiTestResourceLeaks] stop - resource check has not been started.\n");
  }
}

/// A probe that allows one window more, as a cache of windows would.
class AllowingOneWindow : public QorUiTestResourceLeaks {
public:
  using QorUiTestResourceLeaks::QorUiTestResourceLeaks;

protected:
  int allowedUserGrowth() const override { return 1; }
};

TEST_F(QorUiTestResourceLeaksTest, AllowedWindowsAreNoLeak)
{
  AllowingOneWindow probe("cached window");
  HWND kept =
      CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(kept, nullptr);
  // Stopped while the object is still an AllowingOneWindow; in the base's destructor the override
  // would no longer be called.
  probe.stop();
  EXPECT_EQ(kyWinTakeDebugOutput(), "");
  EXPECT_EQ(probe.worstLevel(), 0);
}

} // namespace
