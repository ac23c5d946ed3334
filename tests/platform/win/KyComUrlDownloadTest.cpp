// KyComUrlDownloadTest.cpp - the URL download: file addresses and a loopback
// server arrive byte-identical, the callback hears the steps in order, other
// hosts and schemes are refused, and a failure leaves the destination alone.
#include "KyComUrlDownload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "KyLoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty text, so tests of an empty or absent file ask the
// file system as well.
std::string readFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text)
{
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before a download reads it.
  std::ofstream(path, std::ios::binary) << text;
}

/// Bytes of every value, so that a piece out of place shows.
std::string patterned(std::size_t size)
{
  std::string text(size, '\0');
  // The second term shifts the pattern, so it doesn't simply repeat every 256 bytes: byte 0 is 0,
  // byte 256 is (1792 + 1) & 0xFF = 1. A piece that is swapped or doubled therefore changes the
  // text.
  for (std::size_t i = 0; i < size; ++i)
    text[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return text;
}

/// Records what the download tells; stops it at a status when asked.
class RecordingCallback : public IBindStatusCallback {
public:
  // The status comes first here, while OnProgress gets it third.
  struct Step {
    ULONG status;
    ULONG progress;
    ULONG max;
    // Lets ElementsAre compare whole steps.
    bool operator==(const Step&) const = default;
  };
  HRESULT QueryInterface(REFIID iid, void** object) override
  {
    if (!object)
      return E_POINTER;
    *object = iid == IID_IUnknown || iid == IBindStatusCallback::iid ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The callback lives on the test's stack, so references are not counted and Release doesn't
  // delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnStartBinding(DWORD, IBinding*) override
  {
    ++started;
    return startAnswer;
  }
  HRESULT GetPriority(LONG*) override { return E_NOTIMPL; }
  HRESULT OnLowResource(DWORD) override { return S_OK; }
  HRESULT OnProgress(ULONG progress, ULONG max, ULONG status, const OLECHAR*) override
  {
    // Recorded before the answer is given, so the step that stops the download is among the steps.
    steps.push_back({status, progress, max});
    return status == abortAt ? E_ABORT : S_OK;
  }
  HRESULT OnStopBinding(HRESULT result, const OLECHAR*) override
  {
    stopped.push_back(result);
    return S_OK;
  }
  HRESULT GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
  HRESULT OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
  HRESULT OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

  std::vector<Step> steps;
  std::vector<HRESULT> stopped;
  int started = 0;
  // Any failure here refuses the download before its first step.
  HRESULT startAnswer = S_OK;
  // 0 is no BINDSTATUS value, so by default nothing is stopped.
  ULONG abortAt = 0;
};

class KyComUrlDownload : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process id and the test's name keep runs side by side apart. A parameterized test has a
    // slash in its name, so its folder lies one level deeper and needs create_directories.
    dir = fs::temp_directory_path() /
          ("kyurl-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a broken-off run with the same process id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The path begins with a slash, which makes the three slashes of a file address without a host.
  std::string fileUrl(const fs::path& path) const { return "file://" + path.string(); }
  /// Only the destination itself: no piece left beside it.
  std::vector<std::string> leftInDir() const
  {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted for ElementsAre.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(KyComUrlDownload, AFileAddressArrivesWholeAndTheCallbackHearsEachStepInOrder)
{
  const std::string data = patterned(1000);
  writeFile(dir / "source.bin", data);
  RecordingCallback callback;
  const fs::path out = dir / "copy.bin";
  ASSERT_EQ(
      URLDownloadToFileA(nullptr, fileUrl(dir / "source.bin").c_str(), out.c_str(), 0, &callback),
      S_OK);
  EXPECT_EQ(readFile(out), data);
  using Step = RecordingCallback::Step;
  // The size is unknown while connecting, so max is 0 there; 1000 bytes then arrive as one piece.
  EXPECT_THAT(callback.steps, ::testing::ElementsAre(Step{BINDSTATUS_CONNECTING, 0, 0},
                                                     Step{BINDSTATUS_BEGINDOWNLOADDATA, 0, 1000},
                                                     Step{BINDSTATUS_DOWNLOADINGDATA, 1000, 1000},
                                                     Step{BINDSTATUS_ENDDOWNLOADDATA, 1000, 1000}));
  EXPECT_EQ(callback.started, 1);
  EXPECT_THAT(callback.stopped, ::testing::ElementsAre(S_OK));
}

TEST_F(KyComUrlDownload, APlainPathIsAFileAddressWhateverItsCharacters)
{
  // In an address %41 would mean "A" and # would begin a fragment. A plain path must be taken
  // letter by letter.
  const fs::path source = dir / "with space %41#x.txt";
  writeFile(source, "plain");
  ASSERT_EQ(URLDownloadToFileA(nullptr, source.c_str(), (dir / "out").c_str(), 0, nullptr), S_OK);
  EXPECT_EQ(readFile(dir / "out"), "plain");
}

TEST_F(KyComUrlDownload, AnEmptyFileArrivesAndIsToldBegunAndEnded)
{
  writeFile(dir / "empty", "");
  RecordingCallback callback;
  ASSERT_EQ(URLDownloadToFileA(nullptr, fileUrl(dir / "empty").c_str(), (dir / "out").c_str(), 0,
                               &callback),
            S_OK);
  EXPECT_TRUE(fs::exists(dir / "out"));
  EXPECT_EQ(fs::file_size(dir / "out"), 0u);
  // Asserted because the steps are indexed below. No bytes arrive, so the step for data is left
  // out and three of the four remain.
  ASSERT_EQ(callback.steps.size(), 3u);
  EXPECT_EQ(callback.steps[1].status, ULONG(BINDSTATUS_BEGINDOWNLOADDATA));
  EXPECT_EQ(callback.steps[2].status, ULONG(BINDSTATUS_ENDDOWNLOADDATA));
}

TEST_F(KyComUrlDownload, AMissingFileFailsAndLeavesTheDestinationAsItWas)
{
  // An earlier file at the destination, to show that a failed download neither empties nor removes
  // it.
  writeFile(dir / "out", "earlier");
  RecordingCallback callback;
  EXPECT_EQ(URLDownloadToFileA(nullptr, fileUrl(dir / "missing").c_str(), (dir / "out").c_str(), 0,
                               &callback),
            INET_E_RESOURCE_NOT_FOUND);
  EXPECT_EQ(readFile(dir / "out"), "earlier");
  EXPECT_THAT(leftInDir(), ::testing::ElementsAre("out"));
  EXPECT_THAT(callback.stopped, ::testing::ElementsAre(INET_E_RESOURCE_NOT_FOUND));
}

TEST_F(KyComUrlDownload, ADestinationThatCantBeWrittenIsAccessDenied)
{
  writeFile(dir / "source", "x");
  // The source is there and readable; it is the missing folder of the destination that makes this
  // fail.
  EXPECT_EQ(URLDownloadToFileA(nullptr, fileUrl(dir / "source").c_str(),
                               (dir / "no-such-folder" / "out").c_str(), 0, nullptr),
            E_ACCESSDENIED);
}

TEST_F(KyComUrlDownload, AFailedProgressAnswerAbortsAndWritesNothing)
{
  writeFile(dir / "source", patterned(5000));
  RecordingCallback callback;
  callback.abortAt = BINDSTATUS_DOWNLOADINGDATA;
  EXPECT_EQ(URLDownloadToFileA(nullptr, fileUrl(dir / "source").c_str(), (dir / "out").c_str(), 0,
                               &callback),
            E_ABORT);
  // Neither the destination nor a partly written piece remains, just the source.
  EXPECT_THAT(leftInDir(), ::testing::ElementsAre("source"));
  EXPECT_THAT(callback.stopped, ::testing::ElementsAre(E_ABORT));
}

// Each point where the caller may stop the download: nothing is written then.
struct StopCase {
  const char* name;
  HRESULT startAnswer;
  ULONG abortAt;
  // Counts the step that was answered with the abort as well.
  std::size_t stepsTold;
};
// The steps come as connecting, begin, data, end, and 5000 bytes make one data step, hence 1, 2
// and 4. A stop at the end still keeps the earlier file, so the destination may be replaced only
// after that last step is answered.
const StopCase kStopCases[] = {
    {"atTheStart", E_FAIL, 0, 0},
    {"whileConnecting", S_OK, BINDSTATUS_CONNECTING, 1},
    {"asTheDataBegins", S_OK, BINDSTATUS_BEGINDOWNLOADDATA, 2},
    {"atTheEnd", S_OK, BINDSTATUS_ENDDOWNLOADDATA, 4},
};

// The base is already a googletest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class KyComUrlDownloadStopped : public KyComUrlDownload,
                                public ::testing::WithParamInterface<StopCase> {};

TEST_P(KyComUrlDownloadStopped, AbortsAndLeavesTheEarlierFileAlone)
{
  const StopCase& c = GetParam();
  writeFile(dir / "source", patterned(5000));
  writeFile(dir / "out", "earlier");
  RecordingCallback callback;
  callback.startAnswer = c.startAnswer;
  callback.abortAt = c.abortAt;
  EXPECT_EQ(URLDownloadToFileA(nullptr, fileUrl(dir / "source").c_str(), (dir / "out").c_str(), 0,
                               &callback),
            E_ABORT);
  EXPECT_EQ(readFile(dir / "out"), "earlier");
  EXPECT_THAT(leftInDir(), ::testing::ElementsAre("out", "source")) << "no piece left beside it";
  EXPECT_EQ(callback.steps.size(), c.stepsTold) << "nothing told after the stop";
  // Refused at the start, the binding never began, so it is not told its end.
  EXPECT_EQ(callback.stopped.size(), c.startAnswer == S_OK ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, KyComUrlDownloadStopped, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Lets writes beyond `bytes` fail for the scope, as on a full disk.
class FileSizeLimit {
public:
  // The limit holds for the whole process, so other files written during the scope meet it too.
  // Just the soft limit is lowered, which lets the destructor raise it again without special
  // rights.
  explicit FileSizeLimit(rlim_t bytes)
  {
    ::getrlimit(RLIMIT_FSIZE, &mSaved);
    // By default the signal ends the process. Ignored, it lets the write fail with an error that
    // the download can report. This has to come before the limit is lowered.
    mSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = mSaved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes first and the signal second, so that no write can meet the low limit while the
  // signal is deadly again.
  ~FileSizeLimit()
  {
    ::setrlimit(RLIMIT_FSIZE, &mSaved);
    std::signal(SIGXFSZ, mSignal);
  }
  // A copy would restore the limit and the signal a second time, perhaps in the middle of another
  // scope.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit mSaved{};
  void (*mSignal)(int) = SIG_DFL;
};

TEST_F(KyComUrlDownload, AWriteFailingMidFileIsAccessDeniedAndLeavesTheEarlierFile)
{
  KyLoopbackHttpServer server;
  ASSERT_NE(server.port(), 0);
  const std::string data = patterned(700 * 1024);
  server.serve("/big.bin", data);
  writeFile(dir / "out", "earlier");
  // Declared outside the scope, so that the checks, and what googletest writes about them, run
  // without the limit.
  HRESULT result = S_OK;
  {
    // 64 KB of the 700 KB fit, so writing begins well and fails on the way.
    const FileSizeLimit full(64 * 1024);
    result = URLDownloadToFileA(nullptr, server.url("/big.bin").c_str(), (dir / "out").c_str(), 0,
                                nullptr);
  }
  EXPECT_EQ(result, E_ACCESSDENIED);
  EXPECT_EQ(readFile(dir / "out"), "earlier");
  EXPECT_THAT(leftInDir(), ::testing::ElementsAre("out"));
}

// Answers of a loopback server that bring no file.
struct AnswerCase {
  const char* name;
  // Sent as it stands, head and body, so a case can also announce a length it doesn't keep.
  const char* response;
  HRESULT want;
};
// "cutShort" announces 100 bytes and sends 10 before the connection closes. The status 200 alone
// must not count as success.
const AnswerCase kAnswerCases[] = {
    {"gone", "HTTP/1.1 410 Gone\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
     INET_E_RESOURCE_NOT_FOUND},
    {"serverError",
     "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
     INET_E_DOWNLOAD_FAILURE},
    {"redirected",
     "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n"
     "Connection: close\r\n\r\n",
     INET_E_DOWNLOAD_FAILURE},
    {"cutShort", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten..",
     INET_E_DOWNLOAD_FAILURE},
};

class KyComUrlDownloadAnswer : public KyComUrlDownload,
                               public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(KyComUrlDownloadAnswer, FailsWithItsStatusAndWritesNothing)
{
  KyLoopbackHttpServer server;
  ASSERT_NE(server.port(), 0);
  server.serveRaw("/file", GetParam().response);
  // The redirection's target exists, so following it would bring a file and a success; that it
  // fails shows the download stays with the first answer.
  server.serve("/elsewhere", "not followed");
  writeFile(dir / "out", "earlier");
  EXPECT_EQ(
      URLDownloadToFileA(nullptr, server.url("/file").c_str(), (dir / "out").c_str(), 0, nullptr),
      GetParam().want);
  EXPECT_EQ(readFile(dir / "out"), "earlier");
  EXPECT_THAT(leftInDir(), ::testing::ElementsAre("out"));
  // The server lists the paths asked for, each followed by a blank.
  EXPECT_EQ(server.requests(), "/file ") << "a redirection is not followed";
}

INSTANTIATE_TEST_SUITE_P(Answers, KyComUrlDownloadAnswer, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Addresses this platform does not reach, each refused before anything is asked of a network.
struct RefusedCase {
  const char* name;
  const char* url;
  HRESULT want;
};
// The names that begin like a loopback address belong to other hosts, so the whole host must be
// compared, not its start. The https and gopher cases use the real loopback address, so there the
// scheme alone is the reason.
const RefusedCase kRefusedCases[] = {
    {"otherHost", "http://example.com/file", INET_E_SECURITY_PROBLEM},
    {"privateNetwork", "http://10.0.0.1/file", INET_E_SECURITY_PROBLEM},
    {"nameStartingLikeLoopback", "http://127.0.0.1.example.com/file", INET_E_SECURITY_PROBLEM},
    {"localhostAsSubdomain", "http://localhost.example.com/file", INET_E_SECURITY_PROBLEM},
    {"ftpElsewhere", "ftp://ftp.example.org/file", INET_E_SECURITY_PROBLEM},
    {"secureHttp", "https://127.0.0.1/file", INET_E_UNKNOWN_PROTOCOL},
    {"otherScheme", "gopher://127.0.0.1/file", INET_E_UNKNOWN_PROTOCOL},
    {"noScheme", "relative/file", INET_E_INVALID_URL},
    {"empty", "", E_INVALIDARG},
};

class KyComUrlDownloadRefused : public KyComUrlDownload,
                                public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(KyComUrlDownloadRefused, IsRefusedWithItsStatusAndNothingWritten)
{
  RecordingCallback callback;
  EXPECT_EQ(URLDownloadToFileA(nullptr, GetParam().url, (dir / "out").c_str(), 0, &callback),
            GetParam().want);
  EXPECT_FALSE(fs::exists(dir / "out"));
  // Refused before the binding starts: the callback isn't even asked whether to go on.
  EXPECT_EQ(callback.started, 0);
  EXPECT_TRUE(callback.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, KyComUrlDownloadRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyComUrlDownload, ALoopbackServerSourceArrivesByteIdenticalInPieces)
{
  KyLoopbackHttpServer server;
  ASSERT_NE(server.port(), 0);
  const std::string data = patterned(700 * 1024);
  server.serve("/big.bin", data);
  RecordingCallback callback;
  // The same server by number and by name; both have to count as loopback.
  for (const std::string& url :
       {server.url("/big.bin"), "http://localhost:" + std::to_string(server.port()) + "/big.bin"}) {
    SCOPED_TRACE(url);
    // One callback serves both rounds, and the second must not see the steps of the first.
    callback.steps.clear();
    ASSERT_EQ(URLDownloadToFileA(nullptr, url.c_str(), (dir / "out").c_str(), 0, &callback), S_OK);
    EXPECT_EQ(readFile(dir / "out"), data);
    // Progress only grows, against the length the server announced.
    ULONG last = 0;
    int pieces = 0;
    for (const auto& step : callback.steps)
      if (step.status == BINDSTATUS_DOWNLOADINGDATA) {
        // Strictly greater, so a step that brings no new bytes fails as well.
        EXPECT_GT(step.progress, last);
        EXPECT_EQ(step.max, data.size());
        last = step.progress;
        ++pieces;
      }
    // The last piece reaches the full length, so no byte goes untold.
    EXPECT_EQ(last, data.size());
    // Shows that 700 KB are handed on in parts and not told as one block at the end.
    EXPECT_GE(pieces, 3);
  }
}

TEST_F(KyComUrlDownload, ALoopbackAddressTheServerLacksIsNotFound)
{
  KyLoopbackHttpServer server;
  ASSERT_NE(server.port(), 0);
  // The server runs and answers, but nothing was served under this path; that differs from a port
  // where nobody listens.
  EXPECT_EQ(
      URLDownloadToFileA(nullptr, server.url("/none").c_str(), (dir / "out").c_str(), 0, nullptr),
      INET_E_RESOURCE_NOT_FOUND);
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(KyComUrlDownload, ALoopbackPortNobodyListensOnCantConnect)
{
  int port = 0;
  {
    // Borrows a free port from a server that is gone at the end of the scope, which leaves a
    // number nobody listens on.
    KyLoopbackHttpServer gone;
    port = gone.port();
  }
  // A port of 0 would mean the server never started, and the address below would prove nothing.
  ASSERT_NE(port, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/x";
  EXPECT_EQ(URLDownloadToFileA(nullptr, url.c_str(), (dir / "out").c_str(), 0, nullptr),
            INET_E_CANNOT_CONNECT);
}

} // namespace
