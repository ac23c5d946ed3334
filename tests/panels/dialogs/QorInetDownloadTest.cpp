// QorInetDownloadTest.cpp - files downloaded on a worker thread behind the
// progress window: a result per file and failures named in the message,
// Cancel during a file letting it finish and skipping the rest, a loopback
// server's file arriving byte-identical, and what the worker posts, in order.
#include "QorInetDownload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "KyLoopbackHttpServer.h"
#include "KyWinDriver.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"

namespace fs = std::filesystem;

namespace {

// Every test queues source and target pairs on a QorInetDownload, calls run, which returns once
// the downloads are over, and then reads results, message and files on disk. Sources are file URLs
// in a directory made for the test, or pages of a loopback server. Two hooks reach into a run
// while it goes on: the window driver's action source, which plays the user, and the message spy,
// which hears what the worker posts. Both are process-wide and hold lambdas that refer to a test's
// locals, so the fixture clears them around each test.
std::string readFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text is copied into the returned string before the local CString goes, so callers may keep
// the result.
std::string messageOf(const QorInetDownload& download)
{
  CString text;
  return download.getMessage(text);
}

class QorInetDownloadTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // A complaint from the window driver becomes a failure of the running test instead of passing
    // unnoticed.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // Process id and test name keep tests that run side by side in separate processes out of each
    // other's files.
    dir = fs::temp_directory_path() /
          ("qorinet-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override
  {
    // The spy refers to locals of the test body, which are gone by now. It is cleared here too, in
    // case a test ended before clearing it itself.
    kyWinSetMessageSpy(nullptr);
    KyWinDriver::instance().reset();
    fs::remove_all(dir);
    QorPanelsDocumentTest::TearDown();
  }
  std::string source(const std::string& name, const std::string& text) const
  {
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before its URL is handed out.
    std::ofstream(dir / name, std::ios::binary) << text;
    return "file://" + (dir / name).string();
  }
  std::string target(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(QorInetDownloadTest, AnEmptyListFinishesAtOnceWithTheCompletedMessage)
{
  QorInetDownload download;
  download.run();
  EXPECT_TRUE(download.isFinished());
  EXPECT_FALSE(download.isCancelled());
  EXPECT_EQ(messageOf(download), qorPanelsText(23255));
  // The progress window exists only during the run; afterwards the object holds no window handle.
  EXPECT_FALSE(download.GetSafeHwnd());
}

TEST_F(QorInetDownloadTest, AMessageTheCallerSetIsTheMessageAtTheEnd)
{
  QorInetDownload download;
  download.addFile(source("a", "x").c_str(), target("a.out").c_str());
  download.setMessage("Mine");
  download.run();
  EXPECT_EQ(messageOf(download), "Mine");
  EXPECT_EQ(download.fileResult(0), S_OK);
}

TEST_F(QorInetDownloadTest, NullTextsAreNotAddedAndTheDefinitionsReadBack)
{
  QorInetDownload download;
  // A null on either side drops the whole pair, so the third call is the one that gets index 0.
  download.addFile(nullptr, "x");
  download.addFile("y", nullptr);
  download.addFile("from", "to");
  ASSERT_EQ(download.fileCount(), 1);
  CString text;
  EXPECT_STREQ(download.getSource(0, text), "from");
  EXPECT_STREQ(text, "from");
  EXPECT_STREQ(download.getDestination(0, text), "to");
  // An index past the end reads as an empty text, not as a null pointer.
  EXPECT_STREQ(download.getSource(1, text), "");
  EXPECT_EQ(download.fileResult(0), QorInetDownload::kNotDownloaded);
  EXPECT_STREQ(download.getTitle(text), "") << "no title unless the caller keeps one";
}

TEST_F(QorInetDownloadTest, AMissingSecondOfThreeIsTheOneFailureNamedAndNeverCompleted)
{
  QorInetDownload download;
  const std::string missing = "file://" + (dir / "missing.bin").string();
  download.addFile(source("one", "first file").c_str(), target("one.out").c_str());
  download.addFile(missing.c_str(), target("two.out").c_str());
  download.addFile(source("three", "third file").c_str(), target("three.out").c_str());
  download.run();
  EXPECT_EQ(download.fileResult(0), S_OK);
  EXPECT_EQ(download.fileResult(1), INET_E_RESOURCE_NOT_FOUND);
  // A failure does not end the run: the third file still arrives, and only the second counts as
  // failed.
  EXPECT_EQ(download.fileResult(2), S_OK);
  EXPECT_EQ(download.failureCount(), 1);
  EXPECT_EQ(readFile(dir / "one.out"), "first file");
  EXPECT_EQ(readFile(dir / "three.out"), "third file");
  EXPECT_FALSE(fs::exists(dir / "two.out"));
  const std::string message = messageOf(download);
  // The message gives failures out of all files queued, then names the sources that failed and
  // leaves out those that arrived.
  EXPECT_THAT(message, ::testing::HasSubstr("1 of 3 files"));
  EXPECT_THAT(message, ::testing::HasSubstr(missing));
  EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr(dir / "one")));
  EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr(qorPanelsText(23255))));
}

TEST_F(QorInetDownloadTest, AnotherHostIsRefusedAndReportedByName)
{
  QorInetDownload download;
  download.addFile("http://example.com/plan.qdf", target("plan.qdf").c_str());
  // An empty source is accepted into the list and fails only when run, with a code of its own;
  // together with the refused host that makes 2 of 2.
  download.addFile("", target("empty").c_str());
  download.run();
  EXPECT_EQ(download.fileResult(0), INET_E_SECURITY_PROBLEM);
  EXPECT_EQ(download.fileResult(1), E_INVALIDARG);
  EXPECT_THAT(messageOf(download), ::testing::HasSubstr("2 of 2 files"));
  EXPECT_THAT(messageOf(download), ::testing::HasSubstr("http://example.com/plan.qdf"));
  EXPECT_FALSE(fs::exists(dir / "plan.qdf"));
}

TEST_F(QorInetDownloadTest, CancelDuringTheSecondOfThreeLetsItArriveWholeAndSkipsTheThird)
{
  KyLoopbackHttpServer server;
  ASSERT_NE(server.port(), 0);
  const std::string one(3000, 'a'), two(600 * 1024, 'b'), three(10, 'c');
  for (const auto& [path, body] : {std::pair{"/one", &one}, {"/two", &two}, {"/three", &three}})
    server.serve(path, *body);
  // The server holds the second file half sent until the user has pressed Cancel.
  std::mutex lock;
  // The lock guards halfway and released, which the server's callback and the driver's action
  // source pass to each other. The condition variable wakes the callback once released is set.
  std::condition_variable changed;
  bool halfway = false, released = false;
  // Blocks the sending of /two until released is set. Without this the second file could be
  // complete before Cancel was pressed, and the test would prove nothing about a file under way.
  server.setHalfway([&](const std::string& path) {
    if (path != "/two")
      return;
    std::unique_lock held(lock);
    halfway = true;
    changed.wait(held, [&] { return released; });
  });
  int step = 0;
  // Asked again and again for the next user action, with nullopt meaning none for now. Step 0
  // waits for the half-sent file and then expects the window, step 1 clicks Cancel, and step 2
  // lets the server go on. The server is released only on the request after the click was handed
  // out, which keeps the cancel ahead of the rest of the file.
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    std::lock_guard held(lock);
    if (step == 0 && halfway)
      return ++step, KyWinAction{"window", qorPanelsText(23251)};
    if (step == 1)
      return ++step, KyWinAction{"click", "Cancel"};
    if (step == 2) {
      ++step;
      released = true;
      changed.notify_all();
    }
    return std::nullopt;
  });
  QorInetDownload download;
  for (const char* name : {"one", "two", "three"})
    download.addFile(server.url(std::string("/") + name).c_str(), target(name).c_str());
  download.run();
  // Reaching 3 shows that the window was seen, Cancel was clicked and the server was released;
  // otherwise the checks below could pass for another reason.
  EXPECT_EQ(step, 3);
  EXPECT_TRUE(download.isCancelled());
  EXPECT_EQ(download.fileResult(0), S_OK);
  EXPECT_EQ(download.fileResult(1), S_OK);
  EXPECT_EQ(download.fileResult(2), QorInetDownload::kNotDownloaded);
  EXPECT_EQ(readFile(dir / "one"), one);
  EXPECT_EQ(readFile(dir / "two"), two);
  EXPECT_FALSE(fs::exists(dir / "three"));
  // The third file was not even requested, so cancelling takes effect before the next transfer
  // starts.
  EXPECT_EQ(server.requests(), "/one /two ");
  EXPECT_EQ(messageOf(download), qorPanelsText(23250));
}

// What the window hears from the worker for a file of 10 bytes and a missing one.
struct Posted {
  UINT message;
  // For started and failed messages this is the file's index; for progress it is the number of
  // bytes so far.
  WPARAM wParam;
  // The total size for progress, 0 while it is unknown, and the error code for a failure.
  LPARAM lParam;
  bool operator==(const Posted&) const = default;
};
const Posted kTwoFilesOneMissing[] = {
    {QorInetDownload::kFileStarted, 0, 0},
    {QorInetDownload::kFileProgress, 0, 0},   // connecting
    {QorInetDownload::kFileProgress, 0, 10},  // the data begins
    {QorInetDownload::kFileProgress, 10, 10}, // a piece arrived
    {QorInetDownload::kFileProgress, 10, 10}, // the data ended
    {QorInetDownload::kFileStarted, 1, 0},
    {QorInetDownload::kFileProgress, 0, 0},
    {QorInetDownload::kFileFailed, 1, INET_E_RESOURCE_NOT_FOUND},
};

TEST_F(QorInetDownloadTest, TheWorkerPostsEachStepInOrderAndTheWindowShowsIt)
{
  std::vector<Posted> heard;
  std::vector<std::string> texts;
  kyWinSetMessageSpy([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Keeps the messages from kFileStarted up to but not including kWorkerDone, so ordinary window
    // traffic and the final message stay out of the comparison.
    if (message < QorInetDownload::kFileStarted || message >= QorInetDownload::kWorkerDone)
      return;
    heard.push_back({message, wParam, lParam});
    char text[128] = "";
    ::GetWindowText(window, text, sizeof text);
    texts.push_back(text);
  });
  QorInetDownload download;
  download.addFile(source("ten", "0123456789").c_str(), target("ten.out").c_str());
  const std::string missing = "file://" + (dir / "none").string();
  download.addFile(missing.c_str(), target("none.out").c_str());
  download.run();
  kyWinSetMessageSpy(nullptr);
  EXPECT_THAT(heard, ::testing::ElementsAreArray(kTwoFilesOneMissing));
  // Each message was heard on this thread with the window open; the caption
  // is the download's once the first file began.
  ASSERT_EQ(texts.size(), std::size(kTwoFilesOneMissing));
  EXPECT_EQ(texts[1], qorPanelsText(23251));
}

TEST_F(QorInetDownloadTest, AFailureShowsItsErrorInTheWindowBeforeTheNextFileBegins)
{
  std::vector<std::string> textsAtStart;
  kyWinSetMessageSpy([&](HWND window, UINT message, WPARAM, LPARAM) {
    if (message != QorInetDownload::kFileStarted)
      return;
    // Reads the text line at the moment a file starts, so the second entry is what the first
    // file's failure left on display.
    char text[160] = "";
    ::GetWindowText(::GetDlgItem(window, QorUiDlgProgressCancel::kText), text, sizeof text);
    textsAtStart.push_back(text);
  });
  QorInetDownload download;
  const std::string missing = "file://" + (dir / "none").string();
  download.addFile(missing.c_str(), target("none.out").c_str());
  download.addFile(source("ok", "fine").c_str(), target("ok.out").c_str());
  download.run();
  kyWinSetMessageSpy(nullptr);
  ASSERT_EQ(textsAtStart.size(), 2u);
  char error[160];
  // The expected text is built from the same string resource, with the error code passed as
  // unsigned because failure codes are negative as HRESULT.
  std::snprintf(error, sizeof error, qorPanelsText(23254).c_str(),
                static_cast<unsigned>(INET_E_RESOURCE_NOT_FOUND));
  EXPECT_EQ(textsAtStart[1], error);
  EXPECT_EQ(download.fileResult(1), S_OK);
}

} // namespace
