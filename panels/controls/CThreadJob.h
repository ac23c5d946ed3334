// CThreadJob.h - work that runs on a worker thread and reports back to a
// window by posted messages: the base starts the thread, keeps the result
// and a cancel request, and posts the notifications.
#pragma once
#include <atomic>

#include "KyAfxThread.h"
#include "KyAfxWnd.h"

/// A job of a derived class's work. The job must outlive its thread;
/// nothing here waits for the thread to end.
class CThreadJob : public CObject {
  DECLARE_DYNAMIC(CThreadJob)
public:
  CThreadJob() = default;
  CThreadJob(const CThreadJob&) = delete;
  CThreadJob& operator=(const CThreadJob&) = delete;

  /// Starts the work on a worker thread, notifications going to the window
  /// with the message (none without a window or with message 0); the result
  /// and an old cancel request are cleared. False when no thread could be
  /// started, or while the job's thread still runs.
  bool start(CWnd* notifyWindow, UINT message);
  /// Asks the work to stop early; the work tests isCancelled.
  void cancel() { mCancel.store(1); }
  int isCancelled() const { return mCancel.load(); }
  /// The result of the last run (0 while it runs).
  int result() const { return mResult.load(); }
  bool isRunning() const { return mThread.load() != nullptr; }

protected:
  /// The work, on the worker thread; its result is the thread's exit code.
  virtual int run() = 0;
  /// Posts the message to the window, when both were given; from any thread.
  void notify(WPARAM wParam, LPARAM lParam) const;

private:
  static UINT threadProc(void* job);
  HWND mNotifyWindow = nullptr;
  UINT mNotifyMessage = 0;
  // Written by the owner's thread and read by the worker, or the other way.
  std::atomic<int> mResult = 0;
  std::atomic<int> mCancel = 0;
  std::atomic<CWinThread*> mThread = nullptr;
};
