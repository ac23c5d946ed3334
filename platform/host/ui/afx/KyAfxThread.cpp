// KyAfxThread.cpp - worker threads.
#include "KyAfxThread.h"

// Runs a function on a std::thread that first waits until ResumeThread sets mRunning, so a thread
// begun suspended exists but does no work yet. mLock guards the flags and the result that worker
// and owner share. When the function ends, m_bAutoDelete decides whether the object deletes itself
// on the worker or stays for Join.
IMPLEMENT_DYNAMIC(CWinThread, CObject)

CWinThread::CWinThread(AFX_THREADPROC proc, void* param) : mProc(proc), mParam(param) {}

CWinThread::~CWinThread()
{
  if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) {
    // A thread still suspended would never end, so it is released before the join.
    ResumeThread();
    mThread.join();
  } else if (mThread.joinable()) {
    mThread.detach(); // a worker deleting itself as it ends
  }
}

void CWinThread::run()
{
  {
    std::unique_lock lock(mLock);
    mStarted.wait(lock, [this] { return mRunning; });
  }
  const UINT result = mProc ? mProc(mParam) : 0;
  bool autoDelete = false;
  {
    std::lock_guard lock(mLock);
    mResult = result;
    mFinished = true;
    autoDelete = m_bAutoDelete;
  }
  // The lock is released by now, as the mutex goes with the object.
  if (autoDelete)
    delete this;
}

DWORD CWinThread::ResumeThread()
{
  std::lock_guard lock(mLock);
  const DWORD before = mRunning ? 0 : 1;
  mRunning = true;
  mStarted.notify_all();
  return before;
}

UINT CWinThread::Join()
{
  ResumeThread();
  if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
    mThread.join();
  std::lock_guard lock(mLock);
  return mResult;
}

bool CWinThread::Finished() const
{
  std::lock_guard lock(mLock);
  return mFinished;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int, UINT, DWORD flags)
{
  if (!proc)
    return nullptr;
  auto* thread = new CWinThread(proc, param);
  thread->mThread = std::thread(&CWinThread::run, thread);
  if (!(flags & CREATE_SUSPENDED))
    thread->ResumeThread();
  return thread;
}
