// QorInetDownload.cpp - the download of a list of files: the user-interface
// thread's loop and window, and the worker that posts to it.
#include "QorInetDownload.h"

#include <cstdio>
#include <memory>
#include <string>

#include "KyAfxModule.h"
#include "KyAfxThread.h"
#include "KyWinDriver.h"
#include "QorPanelsApp.h"

namespace {

enum DownloadText : unsigned {
  kCancelledText = 23250,
  kCaptionText = 23251,
  kStartText = 23252,
  kProgressText = 23253,
  kErrorText = 23254,
  kCompletedText = 23255,
  kFailuresText = 23879,
};

// How long the loop sleeps at most while neither the worker nor the user has
// anything for it; a post from the worker wakes it at once.
constexpr DWORD kIdleWaitMs = 20;
// The bar's own range: byte counts overflow the bar's integer arithmetic.
constexpr int kBarSteps = 1000;

template <class... Args> std::string formatted(unsigned textId, Args... args)
{
  const std::string format = qorPanelsText(textId);
  const int length = std::snprintf(nullptr, 0, format.c_str(), args...);
  if (length <= 0)
    return format;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), args...);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

const char* copied(const CString& text, CString& out)
{
  out = text;
  return out;
}

} // namespace

/// Tells the window how far the current file is; lives on the worker's stack.
class QorInetDownload::XStatusCallback : public IBindStatusCallback {
public:
  explicit XStatusCallback(QorInetDownload* download) : dialog(download) {}
  HRESULT QueryInterface(REFIID iid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IBindStatusCallback::iid)
      return E_NOINTERFACE;
    *object = static_cast<IBindStatusCallback*>(this);
    AddRef();
    return S_OK;
  }
  // Counted only: the object belongs to the stack it lives on.
  ULONG AddRef() override { return static_cast<ULONG>(++referenceCount); }
  ULONG Release() override { return static_cast<ULONG>(--referenceCount); }
  HRESULT OnStartBinding(DWORD, IBinding*) override { return S_OK; }
  HRESULT GetPriority(LONG*) override { return E_NOTIMPL; }
  HRESULT OnLowResource(DWORD) override { return S_OK; }
  /// One post per call; never aborts the download.
  HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG, const OLECHAR*) override
  {
    dialog->post(kFileProgress, progress, static_cast<LPARAM>(progressMax));
    return S_OK;
  }
  HRESULT OnStopBinding(HRESULT, const OLECHAR*) override { return S_OK; }
  HRESULT GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
  HRESULT OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
  HRESULT OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
  std::atomic<int> referenceCount = 1;
  QorInetDownload* dialog;
};

void QorInetDownload::addFile(const char* source, const char* destination)
{
  if (!source || !destination)
    return;
  QorInetFileDefinition file(source, destination);
  files.Add(file);
}

const char* QorInetDownload::getSource(int i, CString& out) const
{
  return copied(i >= 0 && i < fileCount() ? CString(files[i].getSource()) : CString(), out);
}

const char* QorInetDownload::getDestination(int i, CString& out) const
{
  return copied(i >= 0 && i < fileCount() ? CString(files[i].getDestination()) : CString(), out);
}

const char* QorInetDownload::getTitle(CString& out) const
{
  return copied(title, out);
}

const char* QorInetDownload::getMessage(CString& out) const
{
  return copied(message, out);
}

HRESULT QorInetDownload::fileResult(int i) const
{
  return i >= 0 && static_cast<std::size_t>(i) < results.size() ? results[i] : kNotDownloaded;
}

int QorInetDownload::failureCount() const
{
  int failures = 0;
  for (const HRESULT result : results)
    failures += FAILED(result) ? 1 : 0;
  return failures;
}

void QorInetDownload::post(UINT msg, WPARAM wParam, LPARAM lParam) const
{
  ::PostMessage(window, msg, wParam, lParam);
}

void QorInetDownload::run()
{
  AFX_MANAGE_STATE(kyAfxModuleState(qorPanelsAppName()));
  results.assign(static_cast<std::size_t>(fileCount()), kNotDownloaded);
  finished.store(0);
  cancelled.store(0);
  std::unique_ptr<CWinThread> worker;
  if (create(nullptr)) {
    window = m_hWnd;
    worker.reset(AfxBeginThread(
        [](void* download) -> UINT {
          QorInetDownloadWorker work(static_cast<QorInetDownload*>(download));
          return 0;
        },
        this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  }
  if (worker) {
    // Kept, so that the loop can wait for the thread to be gone before the
    // object it works on may go.
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    waitForWorker();
    worker->Join();
  } else {
    // Without a window or a thread nothing is downloaded: each file failed.
    results.assign(results.size(), E_FAIL);
  }
  composeMessage();
  if (GetSafeHwnd())
    DestroyWindow();
  window = nullptr;
}

void QorInetDownload::waitForWorker()
{
  while (!isFinished()) {
    if (QorUiDlgProgressCancel::isCancelled())
      cancelled.store(1);
    if (isFinished())
      break;
    // The user acts between the worker's posts; with nothing to do the
    // loop sleeps until the worker posts again.
    if (!KyWinDriver::instance().actNext())
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWaitMs, QS_ALLINPUT);
  }
  // What the worker posted last still reaches the window; a Cancel now skips nothing.
  QorUiDlgProgressCancel::isCancelled();
}

void QorInetDownload::composeMessage()
{
  if (!message.IsEmpty())
    return;
  std::string text = qorPanelsText(isCancelled() ? kCancelledText : kCompletedText);
  if (const int failures = failureCount(); failures > 0) {
    std::string names;
    for (int i = 0; i < fileCount(); ++i)
      if (FAILED(fileResult(i)))
        names += (names.empty() ? "" : ", ") + std::string(files[i].getSource());
    const std::string failed = formatted(kFailuresText, failures, fileCount(), names.c_str());
    // Never "completed" when a file failed.
    text = isCancelled() ? text + " " + failed : failed;
  }
  message = text.c_str();
}

LRESULT QorInetDownload::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
  switch (msg) {
  case kFileStarted:
    onFileStarted();
    return 0;
  case kFileProgress:
    onProgress(static_cast<ULONG>(wParam), static_cast<ULONG>(lParam));
    return 0;
  case kFileFailed:
    showError(static_cast<HRESULT>(lParam));
    return 0;
  case kWorkerDone:
    return 0;
  default:
    return QorUiDlgProgressCancel::WindowProc(msg, wParam, lParam);
  }
}

void QorInetDownload::onFileStarted()
{
  setCaption(qorPanelsText(kCaptionText).c_str());
  setText(qorPanelsText(kStartText).c_str());
  CenterWindow();
  ShowWindow(SW_SHOW);
}

void QorInetDownload::onProgress(ULONG progress, ULONG progressMax)
{
  setRange(kBarSteps);
  setPosition(progressMax ? static_cast<int>(std::uint64_t(progress) * kBarSteps / progressMax)
                          : 0);
  setText(formatted(kProgressText, static_cast<unsigned long>(progress),
                    static_cast<unsigned long>(progressMax))
              .c_str());
}

void QorInetDownload::showError(HRESULT code)
{
  setText(formatted(kErrorText, static_cast<unsigned>(code)).c_str());
}

QorInetDownloadWorker::QorInetDownloadWorker(QorInetDownload* download) : download(download)
{
  downloadAll();
}

void QorInetDownloadWorker::downloadAll()
{
  for (int i = 0; i < download->fileCount(); ++i) {
    // Cancel stops the next file from starting; the one under way finished.
    if (download->isCancelled())
      break;
    const QorInetFileDefinition& file = download->files[i];
    download->post(QorInetDownload::kFileStarted, static_cast<WPARAM>(i), 0);
    const HRESULT result = downloadFile(file.getSource(), file.getDestination());
    download->results[static_cast<std::size_t>(i)] = result;
    if (FAILED(result))
      download->post(QorInetDownload::kFileFailed, static_cast<WPARAM>(i), result);
  }
  download->setFinished();
  // Wakes the loop, which may be waiting for a post.
  download->post(QorInetDownload::kWorkerDone, 0, 0);
}

HRESULT QorInetDownloadWorker::downloadFile(const char* source, const char* destination)
{
  if (!download || !source || !*source || !destination || !*destination)
    return E_INVALIDARG;
  QorInetDownload::XStatusCallback callback(download);
  return URLDownloadToFileA(nullptr, source, destination, 0, &callback);
}
