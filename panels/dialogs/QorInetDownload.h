// QorInetDownload.h - files downloaded one after another on a worker thread
// while a modeless progress window shows how far the current one is. The
// worker only posts to the window; the window is driven on the
// user-interface thread.
#pragma once
#include <atomic>
#include <vector>

#include "KyAfxCollections.h"
#include "KyAfxString.h"
#include "KyComUrlDownload.h"
#include "QorUiDlgSmall.h"

/// One file to download: where from and where to.
class QorInetFileDefinition {
public:
  QorInetFileDefinition() = default;
  QorInetFileDefinition(const char* source, const char* destination)
      : mSource(source), mDestination(destination)
  {
  }
  const char* getSource() const { return mSource; }
  const char* getDestination() const { return mDestination; }
  void setSource(const char* source) { mSource = source; }
  void setDestination(const char* destination) { mDestination = destination; }

private:
  CString mSource;
  CString mDestination;
};
/// Filed as the source, then the destination, as an array of them files its elements.
inline CArchive& operator<<(CArchive& ar, const QorInetFileDefinition& file)
{
  return ar << CString(file.getSource()) << CString(file.getDestination());
}
inline CArchive& operator>>(CArchive& ar, QorInetFileDefinition& file)
{
  CString source, destination;
  ar >> source >> destination;
  file.setSource(source);
  file.setDestination(destination);
  return ar;
}

/// Downloads its files in order when run. Each file gets a result; the
/// final message names the files that failed. Cancel lets the current file
/// finish and skips the rest.
class QorInetDownload : public QorUiDlgProgressCancel {
public:
  /// Posted by the worker to the window: a file begins (wParam its index),
  /// its progress (wParam the bytes so far, lParam the whole length or 0),
  /// it failed (wParam its index, lParam the result), the worker is done.
  enum : UINT {
    kFileStarted = WM_APP + 0x126,
    kFileProgress,
    kFileFailed,
    kWorkerDone,
  };
  /// A file skipped after Cancel (or never started) has this result.
  static constexpr HRESULT kNotDownloaded = S_FALSE;

  QorInetDownload() = default;

  /// Appends a file; nothing when either text is null.
  void addFile(const char* source, const char* destination);
  int fileCount() const { return files.GetSize(); }
  /// The i-th file's texts, copied into `out` and returned; empty past the list.
  const char* getSource(int i, CString& out) const;
  const char* getDestination(int i, CString& out) const;
  const char* getTitle(CString& out) const;
  const char* getMessage(CString& out) const;
  void setMessage(const char* text) { message = text; }
  bool isCancelled() const { return cancelled.load() != 0; }
  bool isFinished() const { return finished.load() != 0; }
  void setFinished() { finished.store(1); }
  /// After a run: S_OK for a file downloaded, kNotDownloaded for one
  /// skipped, else the failure.
  HRESULT fileResult(int i) const;
  int failureCount() const;

  /// Shows the window, downloads every file on a worker thread while
  /// letting the user act, sets the final message and closes the window.
  void run();

protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  friend class QorInetDownloadWorker;
  class XStatusCallback;
  void onFileStarted();
  void onProgress(ULONG progress, ULONG progressMax);
  void showError(HRESULT code);
  void waitForWorker();
  void composeMessage();
  /// Posts to the window; the worker's only way to reach it.
  void post(UINT msg, WPARAM wParam, LPARAM lParam) const;

  CString title;
  CArray<QorInetFileDefinition, QorInetFileDefinition&> files;
  CString message;
  // Set once by one thread and read by the other.
  std::atomic<int> finished = 0;
  std::atomic<int> cancelled = 0;
  /// Written by the worker, read once `finished` is seen set.
  std::vector<HRESULT> results;
  /// The window as the worker knows it: only its handle, for posting.
  HWND window = nullptr;
};

/// The worker's side, on the worker thread's stack: downloads every file of
/// the download it is made with, then marks it finished.
class QorInetDownloadWorker {
public:
  QorInetDownloadWorker() = default;
  explicit QorInetDownloadWorker(QorInetDownload* download);
  /// The file's result; the window hears of progress and failures.
  HRESULT downloadFile(const char* source, const char* destination);

private:
  void downloadAll();
  QorInetDownload* download = nullptr;
};
