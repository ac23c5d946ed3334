// KyFileIOTest.cpp - drawings and pictures replace their files whole: a full
// disk, a second writer or a link never leaves half a file; only plain files open.
#include "KyFileIO.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "KyDbTestUtil.h"
#include "KyGiRenderer.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so a comparison with expected text fails
// without a separate check. Binary mode keeps the bytes as they lie on the disk.
std::string readFile(const std::string& fileName)
{
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes straight into the target, not through the code under test, to set up old content. The
// stream is a temporary, so the file is flushed and closed when the statement ends.
void writeFile(const std::string& fileName, const std::string& text)
{
  std::ofstream(fileName, std::ios::binary) << text;
}

// stat follows links, so for a link this is the mode of the file it names. The mask drops the file
// type and keeps the permission, setuid, setgid and sticky bits.
mode_t modeOf(const std::string& fileName)
{
  struct stat status {};
  EXPECT_EQ(::stat(fileName.c_str(), &status), 0) << fileName;
  return status.st_mode & 07777;
}

/// The names in the folder of `file` other than itself: temporaries left behind.
std::vector<std::string> strays(const KyDbTempFile& folder, const std::string& keep)
{
  std::vector<std::string> names;
  // The iterator gives names in no set order, so callers compare against one name at most, or look
  // at the count.
  for (const auto& entry : fs::directory_iterator(fs::path(folder.path()).parent_path()))
    if (entry.path().filename() != keep)
      names.push_back(entry.path().filename().string());
  return names;
}

// The callback reports eOk whatever state the stream is in, so a write that fails underneath has
// to be noticed by kyWriteFileWhole itself.
Kymo::ErrorStatus writeText(const std::string& fileName, const std::string& text,
                            std::string& message)
{
  return kyWriteFileWhole(
      fileName,
      [&text](std::ostream& out) {
        out << text;
        return Kymo::eOk;
      },
      message);
}

/// Files may grow no larger than `bytes` while it lives, as on a full disk.
class FileSizeLimit {
public:
  // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, which by default ends the process; with the signal
  // ignored, the write fails with EFBIG instead. Just the soft limit is lowered, because an
  // unprivileged process may raise that one again up to the hard limit. The limit covers the whole
  // process, not a single file, so it should live in a narrow scope.
  explicit FileSizeLimit(rlim_t bytes)
  {
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &mOld);
    rlimit limit = mOld;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts the old limit back; SIGXFSZ stays ignored for the rest of the process.
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &mOld); }

private:
  rlimit mOld{};
};

TEST(KyFileIOTest, ReplacesWholeKeepingModeAndFollowingLinks)
{
  KyDbTempFile folder("whole");
  const std::string file = folder.path("a.txt");
  std::string message;

  ASSERT_EQ(writeText(file, "first", message), Kymo::eOk) << message;
  // The umask can only be read by setting it, so it is put back at once. It belongs to the whole
  // process: a file made by another thread in between would get the wrong mode.
  const mode_t umaskNow = ::umask(0);
  ::umask(umaskNow);
  // A new file gets the mode an ordinary create would give: with a umask of 022, 0666 becomes
  // 0644.
  EXPECT_EQ(modeOf(file), 0666 & ~umaskNow);

  ::chmod(file.c_str(), 0640);
  // The second write finds a file with mode 0640, which has to be carried over to the file that
  // replaces it.
  ASSERT_EQ(writeText(file, "second", message), Kymo::eOk) << message;
  EXPECT_EQ(readFile(file), "second");
  EXPECT_EQ(modeOf(file), 0640u);

  // A link stays a link; the file it names gets the new text.
  fs::create_symlink("a.txt", folder.path("link.txt"));
  // The link's target is the relative name "a.txt", so it must be resolved against the link's own
  // folder and not the current directory.
  ASSERT_EQ(writeText(folder.path("link.txt"), "third", message), Kymo::eOk) << message;
  EXPECT_TRUE(fs::is_symlink(folder.path("link.txt")));
  EXPECT_EQ(readFile(file), "third");
  // The link is the only other name in the folder, so none of the three writes left a temporary.
  EXPECT_EQ(strays(folder, "a.txt"), std::vector<std::string>{"link.txt"});
}

// `links` counts the links between the written path and the plain file; `written` says whether the
// write is expected to get through.
struct LinkChainCase {
  const char* name;
  int links;
  bool written;
};

class KyFileIOLinkChainTest : public ::testing::TestWithParam<LinkChainCase> {};

// A chain of links is followed as far as the kernel follows one in a path:
// 40 links reach the file, one more is refused and the file keeps its text.
TEST_P(KyFileIOLinkChainTest, FollowsAsManyLinksAsTheKernel)
{
  const LinkChainCase& c = GetParam();
  KyDbTempFile folder("link-chain");
  writeFile(folder.path("a.txt"), "before");
  // Three links would give l0 -> l1, l1 -> l2 and l2 -> a.txt; with one link, l0 names a.txt
  // directly.
  for (int i = 0; i < c.links; ++i)
    fs::create_symlink(i + 1 == c.links ? "a.txt" : "l" + std::to_string(i + 1),
                       folder.path("l" + std::to_string(i)));
  const std::string first = folder.path("l0");
  // An ordinary open goes through the kernel's own lookup, so this checks the expected limit on
  // the running system before the writer is held to it.
  ASSERT_EQ(std::ifstream(first).is_open(), c.written) << "the kernel's own limit";
  std::string message;
  EXPECT_EQ(writeText(first, "after", message), c.written ? Kymo::eOk : Kymo::eCantOpenFile)
      << message;
  EXPECT_EQ(readFile(folder.path("a.txt")), c.written ? "after" : "before");
  if (!c.written) {
    EXPECT_NE(message.find("symbolic links"), std::string::npos) << message;
  }
  // Followed or refused, the head of the chain must still be a link; renaming a new file over the
  // unresolved path would have replaced it.
  EXPECT_TRUE(fs::is_symlink(first));
}

INSTANTIATE_TEST_SUITE_P(Chains, KyFileIOLinkChainTest,
                         ::testing::Values(LinkChainCase{"One", 1, true},
                                           LinkChainCase{"Forty", 40, true},
                                           LinkChainCase{"FortyOne", 41, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here a names b and b names a, so following them never reaches a file. The write must end with a
// refusal, and both links must survive it.
TEST(KyFileIOTest, LinksThatLoopAreRefused)
{
  KyDbTempFile folder("link-loop");
  fs::create_symlink("b", folder.path("a"));
  fs::create_symlink("a", folder.path("b"));
  std::string message;
  EXPECT_EQ(writeText(folder.path("a"), "text", message), Kymo::eCantOpenFile);
  EXPECT_NE(message.find("symbolic links loop"), std::string::npos) << message;
  EXPECT_TRUE(fs::is_symlink(folder.path("a")));
  EXPECT_TRUE(fs::is_symlink(folder.path("b")));
}

TEST(KyFileIOTest, PiecesOfEverySizeArriveInTheirOrder)
{
  KyDbTempFile folder("pieces");
  const std::string file = folder.path("a.txt");
  // Below, at and above the writer's buffer of 64 kB, and past a few megabytes in all.
  const std::size_t sizes[] = {1, 65535, 3, 65536,  100, 65537,         5 << 20, 7, 200000,
                               0, 2,     5, 65'535, 1,   (1 << 17) + 3, 70'000,  3};
  std::string expected;
  std::string message;
  ASSERT_EQ(kyWriteFileWhole(
                file,
                [&](std::ostream& out) {
                  char letter = 'a';
                  for (std::size_t size : sizes) {
                    // Each of the 17 sizes takes the next letter, 'a' to 'q', even the piece of no
                    // bytes. A piece that is lost, doubled or out of order therefore changes the
                    // text.
                    const std::string piece(size, letter++);
                    expected += piece;
                    out.write(piece.data(), std::streamsize(piece.size()));
                  }
                  return Kymo::eOk;
                },
                message),
            Kymo::eOk)
      << message;
  // Compared as a plain truth value, since EXPECT_EQ would print several megabytes on a failure.
  EXPECT_TRUE(readFile(file) == expected);
}

// The last write of a file can be of a single byte, or of none.
TEST(KyFileIOTest, TheSmallestFilesAreWritten)
{
  KyDbTempFile folder("small");
  // The rounds share one path, so the first makes the file and the later ones each replace a
  // shorter text with a longer one.
  for (const std::string text : {"", "x", "xy"}) {
    const std::string file = folder.path("a.txt");
    std::string message;
    ASSERT_EQ(writeText(file, text, message), Kymo::eOk) << message;
    EXPECT_EQ(readFile(file), text);
  }
}

// `patchAt` counts from the start of the file and may lie past `before`, which leaves a gap
// between the two.
struct PatchCase {
  const char* name;
  std::size_t before, piece; // bytes written before the patch, in pieces of this size
  std::size_t patchAt;
};

class KyFileIOPatchTest : public ::testing::TestWithParam<PatchCase> {};

/// Writes `bytes` at `at` of `file` as a file takes them: a gap reads as zeros.
void writeAt(std::string& file, std::size_t at, const std::string& bytes)
{
  // The file grows when the bytes reach past its end and never shrinks. With 100 bytes held and 5
  // put at 150, it grows to 155 and bytes 100 to 149 are zero.
  file.resize(std::max(file.size(), at + bytes.size()));
  file.replace(at, bytes.size(), bytes);
}

// A writer goes back to patch what it wrote (a length, a checksum), then on
// from where it was, and last from the end: each byte lands where it was put,
// whether the buffer still holds the place or it went to the file.
TEST_P(KyFileIOPatchTest, PatchesLandWhereTheyArePut)
{
  const PatchCase& c = GetParam();
  KyDbTempFile folder("patch");
  const std::string file = folder.path("a.bin");
  std::string expected, message;
  ASSERT_EQ(kyWriteFileWhole(
                file,
                [&](std::ostream& out) {
                  // The last piece is cut to what remains: 100 bytes in pieces of 7 make 14 whole
                  // pieces and one of 2. The letter follows the offset, so a misplaced piece shows
                  // up.
                  for (std::size_t done = 0; done < c.before; done += c.piece) {
                    const std::string piece(std::min(c.piece, c.before - done),
                                            char('a' + done % 26));
                    writeAt(expected, done, piece);
                    out.write(piece.data(), std::streamsize(piece.size()));
                  }
                  const std::streampos end = out.tellp();
                  EXPECT_EQ(std::size_t(end), c.before);
                  // tellp after the seek must give the new place at once, even if nothing has been
                  // written there yet.
                  EXPECT_EQ(std::size_t(out.seekp(std::streampos(c.patchAt)).tellp()), c.patchAt);
                  out << "PATCH";
                  writeAt(expected, c.patchAt, "PATCH");
                  EXPECT_EQ(std::size_t(out.tellp()), c.patchAt + 5);
                  // `end` is where the writer stood before the patch, not the end of the file now.
                  // For a patch at 150 after 100 bytes, "after" fills 100 to 104 inside the gap;
                  // for a patch at 100 it overwrites "PATCH" exactly.
                  out.seekp(end) << "after";
                  writeAt(expected, c.before, "after");
                  // The end is the furthest byte written, not the current place. In the gap case
                  // the writer stands at 105 while the file ends at 155, so "END" goes to 153 and
                  // makes the file 156 bytes long.
                  out.seekp(-2, std::ios_base::end) << "END";
                  writeAt(expected, expected.size() - 2, "END");
                  // A failed seek or write leaves the stream in a failed state, which is turned
                  // into an error status here so that the surrounding assertion sees it.
                  return out ? Kymo::eOk : Kymo::eCantOpenFile;
                },
                message),
            Kymo::eOk)
      << message;
  EXPECT_TRUE(readFile(file) == expected);
}

// The places are chosen around the 64 kB buffer: 65'536 is the first byte after one full buffer,
// and 3 lies in a part that has already gone to the file after 70'000 bytes. The cases of 200'000
// bytes write one piece larger than the buffer; the last of them leaves a gap of 3 bytes, which
// "after" then covers.
INSTANTIATE_TEST_SUITE_P(Places, KyFileIOPatchTest,
                         ::testing::Values(PatchCase{"AtTheStart", 100, 100, 0},
                                           PatchCase{"WithinTheBuffer", 100, 7, 40},
                                           PatchCase{"AtTheEnd", 100, 100, 100},
                                           PatchCase{"PastTheEndLeavingZeros", 100, 100, 150},
                                           PatchCase{"AtTheStartOfAFreshBuffer", 70'000, 1000,
                                                     65'536},
                                           PatchCase{"BeforeTheBufferWentOut", 70'000, 1000, 3},
                                           PatchCase{"IntoALargePiece", 200'000, 200'000, 100'000},
                                           PatchCase{"PastALargePiece", 200'000, 200'000, 200'003}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyFileIOTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
  KyDbTempFile folder("failed");
  const std::string file = folder.path("a.txt");
  writeFile(file, "old");
  std::string message;
  // The callback fails after writing some text. Its own status must come back unchanged, and a
  // message must be there although the callback gave none.
  EXPECT_EQ(kyWriteFileWhole(
                file,
                [](std::ostream& out) {
                  out << "half";
                  return Kymo::eInvalidInput;
                },
                message),
            Kymo::eInvalidInput);
  EXPECT_FALSE(message.empty());
  // Small text goes out through the stream's buffer, a large block at once.
  for (const std::size_t size : {std::size_t(4096), std::size_t(1) << 20}) {
    // Made anew for each size and gone at the end of the round, so the limit does not reach the
    // directory case below.
    const FileSizeLimit full(64);
    message.clear();
    EXPECT_EQ(writeText(file, std::string(size, 'x'), message), Kymo::eCantOpenFile) << size;
    EXPECT_NE(message.find(file), std::string::npos) << message;
  }
  EXPECT_EQ(readFile(file), "old");
  EXPECT_TRUE(strays(folder, "a.txt").empty());

  // This comes after the check for strays, because the new folder would count as one.
  fs::create_directory(folder.path("dir.txt"));
  EXPECT_EQ(writeText(folder.path("dir.txt"), "x", message), Kymo::eCantOpenFile);
  EXPECT_NE(message.find("folder"), std::string::npos) << message;
}

TEST(KyFileIOTest, SavesAtOnceToOnePathLeaveOneWholeDrawing)
{
  KyDbTempFile folder("together");
  const std::string file = folder.path("a.qdf");
  // One drawing is empty and the other has 200 lines, so the rival saves differ in length and a
  // mixture of the two would not read as a drawing.
  KyDbDatabase small;
  KyDbDatabase large;
  for (int i = 0; i < 200; ++i)
    addLine(large, {0, 0, 0}, {double(i), 1, 0});
  // A save the rival's file overtook while it was written is refused as such,
  // never reported saved over a drawing that is not its own.
  auto saveMany = [&file](KyDbDatabase& db) {
    for (int i = 0; i < 20; ++i)
      if (const Kymo::ErrorStatus es = db.saveAs(file); es != Kymo::eOk) {
        EXPECT_EQ(es, Kymo::eLockRefused) << db.lastFileMessage();
        EXPECT_NE(db.lastFileMessage().find("another session replaced it"), std::string::npos)
            << db.lastFileMessage();
      }
  };
  // Each thread saves its own database; the path is what they share. The lambda holds `file` by
  // reference, which holds good because the thread is joined before this function ends.
  std::thread other(saveMany, std::ref(small));
  saveMany(large);
  other.join();
  KyDbDatabase back(false);
  // Which save comes last is left to chance, so the check is that the file reads as a drawing, not
  // which one it is.
  ASSERT_EQ(back.readQdfFile(file), Kymo::eOk) << back.lastFileMessage();
  EXPECT_TRUE(strays(folder, "a.qdf").empty());
}

// A rival save of the same name sweeps stale temporaries before it writes:
// it must take those whose writer is gone and leave the one being written.
TEST(KyFileIOTest, ASweepTakesAbandonedTemporariesAndLeavesALiveWritersOne)
{
  KyDbTempFile folder("sweep");
  const std::string file = folder.path("a.qdf");
  // A temporary is named after its target, with twelve hex digits and ".tmp" added. No one holds a
  // lock on this one, which marks it as left behind.
  const std::string abandoned = folder.path("a.qdf.00000000abcd.tmp");
  writeFile(abandoned, "killed");
  std::string message;
  std::vector<std::string> duringWrite;
  const Kymo::ErrorStatus es = kyWriteFileWhole(
      file,
      [&](std::ostream& out) {
        out << "first half ";
        // The sweep runs inside the callback, at a moment when this write's own temporary exists
        // and is half full.
        kyRemoveStaleTemporaries(file);
        duringWrite = strays(folder, "a.qdf");
        out << "second half";
        return Kymo::eOk;
      },
      message);
  EXPECT_EQ(es, Kymo::eOk) << message;
  EXPECT_EQ(readFile(file), "first half second half");
  ASSERT_EQ(duringWrite.size(), 1u) << "the abandoned one goes, the live one stays";
  // With one name left, its not being the abandoned one means it is the live writer's.
  EXPECT_NE(duringWrite.front(), "a.qdf.00000000abcd.tmp");
  EXPECT_TRUE(strays(folder, "a.qdf").empty());
}

TEST(KyFileIOTest, ATemporaryLockedByItsWriterOutlivesTheSweep)
{
  KyDbTempFile folder("held");
  const std::string file = folder.path("b.qdf");
  const std::string live = folder.path("b.qdf.0000000000ff.tmp");
  writeFile(live, "being written");
  // Another process's writer: a lock on a description of its own.
  const int writer = ::open(live.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  kyRemoveStaleTemporaries(file);
  EXPECT_TRUE(fs::exists(live));
  ::close(writer);
  // Closing the only descriptor dropped the lock, so the same file that was kept before is now
  // taken: the lock decides, not the name.
  kyRemoveStaleTemporaries(file);
  EXPECT_FALSE(fs::exists(live));
}

TEST(KyFileIOTest, AFullDiskKeepsTheOldDrawingAndPicture)
{
  KyDbTempFile folder("full");
  KyDbDatabase db;
  for (int i = 0; i < 200; ++i)
    addLine(db, {0, 0, 0}, {double(i), 1, 0});
  const std::string drawing = folder.path("a.qdf");
  const std::string picture = folder.path("a.svg");
  writeFile(drawing, "old drawing");
  writeFile(picture, "old picture");
  {
    const FileSizeLimit full(256);
    EXPECT_NE(db.saveAs(drawing), Kymo::eOk);
    EXPECT_NE(kygiRenderDatabase(&db, picture, KyGiRenderOptions{}), Kymo::eOk);
  }
  EXPECT_EQ(readFile(drawing), "old drawing");
  EXPECT_EQ(readFile(picture), "old picture");
  // The picture is the drawing's expected neighbour. Both outputs share the folder, so a temporary
  // of either would show up here.
  EXPECT_TRUE(strays(folder, "a.qdf") == std::vector<std::string>{"a.svg"});
}

// Of two writers of one name, the one whose rival renamed its file over the
// target while it wrote is the one refused: the rival's file stays, whole.
TEST(KyFileIOTest, AWriteOvertakenByARivalKeepsTheRivalsFile)
{
  KyDbTempFile folder("rival");
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an old file" : "a new file");
    const std::string file = folder.path("a.qdf");
    // In the first round there is nothing to remove; in the second this clears away the rival's
    // file from the round before.
    fs::remove(file);
    if (existed)
      writeFile(file, "old");
    std::string message;
    const Kymo::ErrorStatus es = kyWriteFileWhole(
        file,
        [&](std::ostream& out) {
          std::string rivalMessage;
          // The rival's whole write, rename included, runs inside the callback of the first. It
          // thus falls between that write's start and its finish in every run, with no threads or
          // timing involved.
          EXPECT_EQ(writeText(file, "rival", rivalMessage), Kymo::eOk) << rivalMessage;
          out << "mine";
          return Kymo::eOk;
        },
        message);
    EXPECT_EQ(es, Kymo::eLockRefused);
    EXPECT_NE(message.find("another session replaced it while this one was writing it"),
              std::string::npos)
        << message;
    EXPECT_EQ(readFile(file), "rival");
    EXPECT_TRUE(strays(folder, "a.qdf").empty());
  }
}

// The ending of `file` chooses the format, and with it the call that writes it.
struct FullDiskCase {
  const char* name;
  const char* file;
};

class KyFileIOFullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

// Every format a drawing is saved or pictured in says why a full disk kept
// the old file, in the system's own words.
TEST_P(KyFileIOFullDiskTest, NamesTheSystemsCause)
{
  KyDbTempFile folder("cause");
  KyDbDatabase db;
  for (int i = 0; i < 2000; ++i)
    addLine(db, {0, 0, 0}, {double(i), 1, 0});
  const std::string file = folder.path(GetParam().file);
  writeFile(file, "old");
  std::string message;
  {
    const FileSizeLimit full(4096);
    // Drawings go through saveAs and leave their message in the database; pictures go through the
    // renderer and leave it in the report.
    if (const std::string_view name = GetParam().file;
        name.ends_with(".qdf") || name.ends_with(".dxf")) {
      EXPECT_EQ(db.saveAs(file), Kymo::eCantOpenFile);
      message = db.lastFileMessage();
    } else {
      KyGiRenderReport report;
      EXPECT_NE(kygiRenderDatabase(&db, file, KyGiRenderOptions{}, &report), Kymo::eOk);
      message = report.writeFailure;
    }
  }
  // EFBIG is the error a write past the file size limit gives. Its strerror text has to reach the
  // caller's message unchanged.
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
  EXPECT_EQ(readFile(file), "old");
}

INSTANTIATE_TEST_SUITE_P(Formats, KyFileIOFullDiskTest,
                         ::testing::Values(FullDiskCase{"Native", "a.qdf"},
                                           FullDiskCase{"Dxf", "a.dxf"},
                                           FullDiskCase{"Svg", "a.svg"},
                                           FullDiskCase{"Png", "a.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyFileIOTest, OpeningAFolderOrAPipeSaysSoAtOnce)
{
  KyDbTempFile folder("open");
  const std::string directory = folder.path("dir.qdf");
  const std::string pipe = folder.path("pipe.qdf");
  fs::create_directory(directory);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const auto& [file, why] : {std::pair{directory, "folder"}, std::pair{pipe, "plain file"}}) {
    SCOPED_TRACE(file);
    KyDbDatabase db;
    addLine(db, {0, 0, 0}, {1, 1, 0});
    // Opening a pipe for reading normally waits until a writer comes. The read runs on a thread of
    // its own so that such a wait fails the test after ten seconds instead of hanging it.
    auto opened =
        std::async(std::launch::async, [&db, file = file] { return db.readDrawingFile(file); });
    if (opened.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      ADD_FAILURE() << "opening waits";
      // A writer lets the waiting open go on.
      ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(opened.get(), Kymo::eCantOpenFile);
    EXPECT_NE(db.lastFileMessage().find(why), std::string::npos) << db.lastFileMessage();
    // A refused open must leave the database as it was, with the one line added before.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    EXPECT_EQ(space->numEntities(), 1u);
  }
}

struct PlainReadCase {
  const char* name;
  std::string content;
  // The first number caps the bytes of the file and the second the length of a line. Cases that
  // give just the first are read as binary, where a NUL is allowed.
  KyReadLimits limits;
  Kymo::ErrorStatus want;
  const char* why; // in the message when refused
};

// The text at the size cap is 3 + 3 + 5 + 5 = 16 bytes, and one more is refused. A line's length
// leaves out its newline, so "efgh" fits a cap of 4 and "abcde" does not, with or without a
// newline after it. Content with a NUL needs an explicit length, or the string would end there.
const PlainReadCase kPlainReadCases[] = {
    {"Empty", "", {16, 4}, Kymo::eOk, ""},
    {"AtTheSizeCap", "ab\ncd\nefgh\nijkl\n", {16, 4}, Kymo::eOk, ""},
    {"PastTheSizeCap", "ab\ncd\nefgh\nijkl\nx", {16, 4}, Kymo::eCantOpenFile, "larger than 16"},
    {"LineAtTheCap", "abcd\r", {16, 5}, Kymo::eOk, ""},
    {"LinePastTheCap", "ab\nabcde\nx", {16, 4}, Kymo::eCantOpenFile, "a line is too long"},
    {"LastLinePastTheCap", "ab\nabcde", {16, 4}, Kymo::eCantOpenFile, "a line is too long"},
    {"NulInText", std::string("ab\0c", 4), {16, 4}, Kymo::eCantOpenFile, "not a text file"},
    {"NulInBinary", std::string("ab\0c\xff", 5), {16}, Kymo::eOk, ""},
};

class KyFileIOPlainReadTest : public ::testing::TestWithParam<PlainReadCase> {};

TEST_P(KyFileIOPlainReadTest, TakesWhatFitsTheLimitsAndRefusesTheRest)
{
  const PlainReadCase& c = GetParam();
  KyDbTempFile folder("plain");
  const std::string file = folder.path("in.txt");
  writeFile(file, c.content);
  // The buffer starts with old text, so a refusal that failed to clear it would be noticed.
  std::string bytes = "old", message;
  EXPECT_EQ(kyReadPlainFile(file, c.limits, bytes, message), c.want);
  EXPECT_EQ(bytes, c.want == Kymo::eOk ? c.content : "");
  // An accepted case has an empty reason, which is found in whatever message there is; the line
  // thus tests refusals alone.
  EXPECT_NE(message.find(c.why), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, KyFileIOPlainReadTest, ::testing::ValuesIn(kPlainReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyFileIOTest, OnlyPlainFilesAreReadAndNoneIsWaitedOn)
{
  KyDbTempFile folder("notplain");
  const std::string pipe = folder.path("pipe.txt");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(folder.path("dir.txt"));
  const std::pair<std::string, const char*> files[] = {
      {"/dev/zero", "not a plain file"},
      {pipe, "not a plain file"},
      {folder.path("dir.txt"), "folder"},
  };
  // Reading /dev/zero never comes to an end, and opening the pipe for reading could wait for a
  // writer, so the kind of file has to be settled before the content is read.
  for (const auto& [file, why] : files) {
    SCOPED_TRACE(file);
    std::string bytes, message;
    EXPECT_EQ(kyReadPlainFile(file, {1 << 20}, bytes, message), Kymo::eCantOpenFile);
    EXPECT_NE(message.find(why), std::string::npos) << message;
  }
  std::string bytes, message;
  // A missing file has a status of its own, apart from one that is there but can't be read.
  EXPECT_EQ(kyReadPlainFile(folder.path("missing.txt"), {16}, bytes, message), Kymo::eFileNotFound);
}

} // namespace
