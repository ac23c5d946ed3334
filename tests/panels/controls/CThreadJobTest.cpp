// CThreadJobTest.cpp - the thread job: the messages its worker posts (none
// without a window or a message), a cancel request cleared by a new start,
// the result kept once the thread ends, and no second worker on one job.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "CThreadJob.h"
#include "KyAfxFrame.h"

namespace {

constexpr UINT kJobMessage = WM_APP + 7;

/// Records the job messages it is posted.
class Listener : public CWnd {
public:
  // The window is made on the test's own thread, so posted messages land in the queue that pump()
  // empties. It stays hidden, as WS_VISIBLE is not set.
  Listener()
  {
    const RECT none = {0, 0, 10, 10};
    CreateEx(0, kyAfxWndClass(), "listener", WS_POPUP, none, nullptr, 0);
  }
  // Runs on the test's thread from within pump(), not on the worker, so heard needs no lock.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == kJobMessage)
      heard.push_back({wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<WPARAM, LPARAM>> heard;
};

/// Waits at a gate the test opens, says where it is, and stops early when cancelled.
class GateJob : public CThreadJob {
public:
  // Sets the flag under the lock, so the worker can't check it, miss the signal and then sleep for
  // good. Nothing shuts the gate again: a second run of the same job passes straight through.
  void open()
  {
    std::lock_guard lock(mLock);
    mOpen = true;
    mGate.notify_all();
  }
  // Stays -1 until run() has begun. The worker writes it without a lock, so read it only after
  // waitForEnd().
  int cancelledAtStart = -1;

protected:
  // A cancel alone does not wake the wait. It is looked at once the gate opens, so a test must
  // call cancel() first and open() after it to get 3 and -1 instead of 2 and 42.
  int run() override
  {
    cancelledAtStart = isCancelled();
    notify(1, 10);
    std::unique_lock lock(mLock);
    mGate.wait(lock, [this] { return mOpen; });
    if (isCancelled()) {
      notify(3, 30);
      return -1;
    }
    notify(2, 20);
    return 42;
  }

private:
  std::mutex mLock;
  std::condition_variable mGate;
  bool mOpen = false;
};

// Gives up after ten seconds so that a stuck worker fails the test instead of hanging it. The
// ASSERT leaves only this helper; the calling test goes on.
void waitForEnd(const CThreadJob& job)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (job.isRunning() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(job.isRunning());
}

// Takes what is queued now and returns without waiting, so call it after waitForEnd(), when the
// worker has posted its last message.
void pump()
{
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    ::DispatchMessage(&msg);
}

struct NotifyCase {
  const char* name;
  bool window;
  UINT message;
  bool cancel;
  std::vector<std::pair<WPARAM, LPARAM>> heard;
  int result;
};

const NotifyCase kCases[] = {
    {"windowAndMessage", true, kJobMessage, false, {{1, 10}, {2, 20}}, 42},
    {"cancelledMidway", true, kJobMessage, true, {{1, 10}, {3, 30}}, -1},
    {"noWindow", false, kJobMessage, false, {}, 42},
    {"messageZero", true, 0, false, {}, 42},
};

class CThreadJobNotify : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(CThreadJobNotify, TheWorkerPostsOnlyWithAWindowAndAMessage)
{
  const NotifyCase& c = GetParam();
  Listener listener;
  GateJob job;
  ASSERT_TRUE(job.start(c.window ? &listener : nullptr, c.message));
  EXPECT_TRUE(job.isRunning());
  // The gate is still shut, so the first worker can't have ended and the refusal does not depend
  // on timing.
  EXPECT_FALSE(job.start(&listener, kJobMessage)) << "one worker at a time";
  if (c.cancel)
    job.cancel();
  job.open();
  waitForEnd(job);
  pump();
  EXPECT_EQ(listener.heard, c.heard);
  EXPECT_EQ(job.result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, CThreadJobNotify, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CThreadJob, AStartClearsAnOldCancelRequestAndTheResult)
{
  Listener listener;
  GateJob job;
  job.cancel();
  EXPECT_EQ(job.isCancelled(), 1);
  ASSERT_TRUE(job.start(&listener, kJobMessage));
  job.open();
  waitForEnd(job);
  EXPECT_EQ(job.cancelledAtStart, 0);
  EXPECT_EQ(job.result(), 42);
  job.cancel();
  ASSERT_TRUE(job.start(&listener, kJobMessage)) << "a job runs again once its thread ended";
  EXPECT_EQ(job.isCancelled(), 0);
  waitForEnd(job);
  EXPECT_EQ(job.cancelledAtStart, 0);
  pump();
  // Two messages from each of the two runs, 1 and 2, as neither saw a cancel.
  EXPECT_EQ(listener.heard.size(), 4u);
  EXPECT_STREQ(job.GetRuntimeClass()->m_lpszClassName, "CThreadJob");
}

/// Each run waits until the test lets it end, then answers 7 and says so.
class RerunJob : public CThreadJob {
public:
  void release() { mReleased.store(true); }
  void hold() { mReleased.store(false); }

protected:
  int run() override
  {
    while (!mReleased.load())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    notify(7, 70);
    return 7;
  }

private:
  std::atomic<bool> mReleased = false;
};

TEST(CThreadJob, ARunAgainForgetsTheLastResultAndTheLastWindow)
{
  Listener listener;
  RerunJob job;
  job.release();
  ASSERT_TRUE(job.start(&listener, kJobMessage));
  waitForEnd(job);
  EXPECT_EQ(job.result(), 7);
  // Must come before the start: with the flag still set, the worker could end and store 7 before
  // the result is read as 0.
  job.hold();
  ASSERT_TRUE(job.start(nullptr, kJobMessage));
  EXPECT_EQ(job.result(), 0) << "while it runs again, no result yet";
  job.release();
  waitForEnd(job);
  EXPECT_EQ(job.result(), 7);
  pump();
  EXPECT_EQ(listener.heard, (std::vector<std::pair<WPARAM, LPARAM>>{{7, 70}}))
      << "started again without a window, it tells no one";
}

} // namespace
