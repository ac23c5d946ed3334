// CThreadJob.cpp - the thread job: its worker and notifications.
#include "CThreadJob.h"

IMPLEMENT_DYNAMIC(CThreadJob, CObject)

bool CThreadJob::start(CWnd* notifyWindow, UINT message)
{
  // Two workers on one job would share its result and cancel request.
  if (isRunning())
    return false;
  mNotifyWindow = notifyWindow ? notifyWindow->m_hWnd : nullptr;
  mNotifyMessage = message;
  mResult.store(0);
  mCancel.store(0);
  // Held before it runs: a short job clears the reference as it ends.
  CWinThread* thread =
      AfxBeginThread(&CThreadJob::threadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (!thread)
    return false;
  mThread.store(thread);
  thread->ResumeThread();
  return true;
}

UINT CThreadJob::threadProc(void* param)
{
  auto* job = static_cast<CThreadJob*>(param);
  const int result = job->run();
  job->mResult.store(result);
  job->mThread.store(nullptr);
  return static_cast<UINT>(result);
}

void CThreadJob::notify(WPARAM wParam, LPARAM lParam) const
{
  if (mNotifyWindow && mNotifyMessage)
    ::PostMessage(mNotifyWindow, mNotifyMessage, wParam, lParam);
}
