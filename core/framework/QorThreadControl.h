// QorThreadControl.h - the stop signal of one thread, asked by long scans
// (the automation-class locator) between their steps.
#pragma once
#include <atomic>
#include <thread>

/// Once signalled, stays signalled. May be signalled from any thread.
class QorThreadControl {
public:
  virtual ~QorThreadControl() = default;
  void requestStop() { mStop.store(true); }
  bool isStopRequested() const { return mStop.load(); }

private:
  std::atomic<bool> mStop{false};
};

/// Enters (or with null, takes out) the control of a thread; the control
/// stays the caller's and must outlive its entry.
void qorSetThreadControl(std::thread::id thread, QorThreadControl* control);
/// True when the calling thread has a control and it was told to stop.
bool qorCurrentThreadShouldStop();
