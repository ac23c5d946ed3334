// KyAfxThread.h - worker threads of the class library. A worker runs its
// function on a thread of its own and may only post messages to windows;
// everything else stays on the window system's thread.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

#include "KyAfxObject.h"
#include "KyWinUser.h"

using AFX_THREADPROC = UINT (*)(void* param);
class CWinThread;
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int priority, UINT stackSize,
                           DWORD flags);
inline constexpr DWORD CREATE_SUSPENDED = 0x4;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;

class CWinThread : public CObject {
  DECLARE_DYNAMIC(CWinThread)
public:
  CWinThread(AFX_THREADPROC proc, void* param);
  /// Waits for the thread to end.
  ~CWinThread() override;
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  /// A thread that ends deletes its object (the default); clear it to keep
  /// the object and wait for the thread with Join.
  BOOL m_bAutoDelete = TRUE;
  /// Starts a suspended thread; answers the suspend count before.
  DWORD ResumeThread();
  /// Waits for the thread to end; its function's result.
  UINT Join();
  bool Finished() const;

private:
  friend CWinThread* AfxBeginThread(AFX_THREADPROC, void*, int, UINT, DWORD);
  void run();
  AFX_THREADPROC mProc;
  void* mParam;
  mutable std::mutex mLock;
  std::condition_variable mStarted;
  bool mRunning = false;
  bool mFinished = false;
  UINT mResult = 0;
  std::thread mThread;
};

/// Starts a worker thread running `proc(param)`; with CREATE_SUSPENDED it waits for ResumeThread.
inline CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param)
{
  return AfxBeginThread(proc, param, THREAD_PRIORITY_NORMAL, 0, 0);
}
