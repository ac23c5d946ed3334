// KyEdUiTest.cpp - the editor's user-interface hooks as a script answers
// them: command help, the file dialog, the file search, temporary vectors.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyEdUi.h"

namespace fs = std::filesystem;

namespace {

/// A folder with "plan.qdf" and the folder "sub".
class KyEdUiTest : public ::testing::Test {
protected:
  // Builds the folder on disk for each test. A failed ASSERT here ends SetUp and the test body is
  // skipped, but TearDown still runs, with mFolder possibly empty.
  void SetUp() override
  {
    // mkdtemp writes the unique name over the six X's in place, so the string must be writable and
    // holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "kyed-ui-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no test folder: " << std::strerror(errno);
    mFolder = pattern;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test looks for it.
    std::ofstream(mFolder / "plan.qdf") << "plan";
    fs::create_directory(mFolder / "sub");
  }
  void TearDown() override
  {
    // The support path outlives the fixture, so it is emptied here. Otherwise later tests would
    // search a folder that has been removed.
    kyedSetSupportPath({});
    fs::remove_all(mFolder);
  }
  std::string at(const char* name) const { return (mFolder / name).string(); }

  fs::path mFolder;
};

TEST_F(KyEdUiTest, HelpIsKeptByNameWhateverItsCase)
{
  // Stored under mixed case and fetched below in capitals. The two refused calls that follow must
  // leave this entry as it was, since the same file and topic are expected back.
  EXPECT_EQ(kyedSetFunHelp("QorWallAdd", "qor.chm", "QORID_QorWallAdd", 0), kKyEdNormal);
  EXPECT_EQ(kyedSetFunHelp("", "qor.chm", "x", 0), kKyEdError);
  EXPECT_EQ(kyedSetFunHelp("QorWallAdd", nullptr, "x", 0), kKyEdError);
  std::string file, topic;
  ASSERT_EQ(kyedGetFunHelp("QORWALLADD", file, topic), kKyEdNormal);
  EXPECT_EQ(file, "qor.chm");
  EXPECT_EQ(topic, "QORID_QorWallAdd");
  EXPECT_EQ(kyedGetFunHelp("QorWallRemove", file, topic), kKyEdError);
  EXPECT_EQ(kyedGetFunHelp(nullptr, file, topic), kKyEdError);
}

TEST_F(KyEdUiTest, FileDialogTakesTheAnswerOrAsksAgain)
{
  // An empty `chosen` means that no result buffer may come back. `rejected` counts the answers the
  // dialog refused before it finished, so a case with one refusal needs a further answer in its
  // list.
  const struct {
    const char* what;
    int flags;
    std::string fallback;
    std::deque<std::string> answers;
    int result;
    std::string chosen;
    int rejected;
  } cases[] = {
      {"extension added", 0, "", {at("plan")}, kKyEdNormal, at("plan.qdf"), 0},
      {"missing file asks again",
       0,
       "",
       {at("gone"), at("plan.qdf")},
       kKyEdNormal,
       at("plan.qdf"),
       1},
      {"save form takes a new name", kKyEdFileSave, "", {at("new")}, kKyEdNormal, at("new.qdf"), 0},
      {"any extension",
       kKyEdFileSave | kKyEdFileAnyExt,
       "",
       {at("new")},
       kKyEdNormal,
       at("new"),
       0},
      {"Enter takes the default", 0, at("plan.qdf"), {""}, kKyEdNormal, at("plan.qdf"), 0},
      {"missing default", 0, at("gone.qdf"), {""}, kKyEdError, "", 0},
      {"Enter without a default", 0, "", {""}, kKyEdError, "", 0},
      {"cancel", 0, "", {"^C"}, kKyEdCancel, "", 0},
      {"input ended", 0, "", {}, kKyEdCancel, "", 0},
      {"folder", kKyEdFileFolder, "", {at("plan.qdf"), at("sub")}, kKyEdNormal, at("sub"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new input for each case starts its refusal count at 0 and puts the previous source back at
    // the end of the round. In "missing file asks again" the first answer is refused, making the
    // count 1, and the second is taken.
    KyEdTestInput input(c.answers);
    resbuf* chosen = nullptr;
    EXPECT_EQ(kyedGetFileNavDialog("Open plan", c.fallback.c_str(), "qdf", "WVD_DEFAULTFNAME",
                                   c.flags, &chosen),
              c.result);
    EXPECT_EQ(input.rejected(), c.rejected);
    // Takes ownership before the checks below, so that the buffer is released whether the round
    // ends by `continue`, by a failed ASSERT or normally.
    const KyResBufPtr owned(chosen);
    if (c.chosen.empty()) {
      EXPECT_EQ(chosen, nullptr);
      continue;
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->restype, RTSTR);
    EXPECT_EQ(std::string(chosen->resval.rstring), c.chosen);
  }
  // Constructing the input clears the prompt log, so front() below is the prompt of the next call
  // and not one left by the table above.
  KyEdTestInput input({""});
  resbuf* chosen = nullptr;
  kyedGetFileNavDialog("Open plan", "a.qdf", "qdf", "WVD_DEFAULTFNAME", 0, &chosen);
  EXPECT_EQ(kyedPromptLog().front().text, "Open plan <a.qdf>: ");
  // With no place to put the result the call is an error, whatever the answers are.
  EXPECT_EQ(kyedGetFileNavDialog("Open plan", "", "qdf", "", 0, nullptr), kKyEdError);
}

// With several kinds of file a bare name finds the kind that is there.
TEST_F(KyEdUiTest, FileDialogOverKindsOfFileTakesTheKindThatIsThere)
{
  // "notes" exists as mdb alone, while "plan" exists as both qdf and mdb. The first shows that
  // later kinds are tried, the second that the order of the list decides.
  std::ofstream(mFolder / "notes.mdb") << "notes";
  std::ofstream(mFolder / "plan.mdb") << "plan";
  const struct {
    const char* what;
    const char* kinds;
    int flags;
    const char* answer;
    int result;
    std::string chosen;
  } cases[] = {
      {"the listed kind that is there", "qdf;qdt;mdb", 0, "notes", kKyEdNormal, at("notes.mdb")},
      {"the first kind before a later one", "qdf;qdt;mdb", 0, "plan", kKyEdNormal, at("plan.qdf")},
      {"a kind not listed", "qdf;qdt", 0, "notes", kKyEdCancel, ""},
      {"the save form takes the first", "qdf;qdt;mdb", kKyEdFileSave, "notes", kKyEdNormal,
       at("notes.qdf")},
      {"an extension given is kept", "qdf;qdt", 0, "notes.mdb", kKyEdNormal, at("notes.mdb")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyEdTestInput input({at(c.answer)}); // a refused name asks again, and input ends
    resbuf* chosen = nullptr;
    EXPECT_EQ(kyedGetFileNavDialog("Open", "", c.kinds, "WVD_DEFAULTFNAME", c.flags, &chosen),
              c.result);
    const KyResBufPtr owned(chosen);
    // A null result is compared as an empty string, so the refused case needs no branch of its
    // own.
    EXPECT_EQ(chosen ? std::string(chosen->resval.rstring) : "", c.chosen);
  }
}

TEST_F(KyEdUiTest, FindFileLooksAlongTheSupportPath)
{
  // "sub" comes first and holds no plan.qdf, so finding the file proves that the search goes on to
  // the second folder.
  kyedSetSupportPath({mFolder / "sub", mFolder});
  char found[512] = {};
  ASSERT_EQ(kyedFindFile("plan.qdf", found, sizeof found), kKyEdNormal);
  EXPECT_EQ(fs::path(found), mFolder / "plan.qdf");
  // A name with a folder is looked for there only.
  EXPECT_EQ(kyedFindFile(at("plan.qdf").c_str(), found, sizeof found), kKyEdNormal);
  // plan.qdf does lie in a folder on the support path, but the name given carries its own folder,
  // where there is no such file.
  EXPECT_EQ(kyedFindFile((mFolder / "sub" / "plan.qdf").c_str(), found, sizeof found), kKyEdError);
  EXPECT_EQ(kyedFindFile("sub", found, sizeof found), kKyEdError) << "a folder is no file";
  EXPECT_EQ(kyedFindFile("gone.qdf", found, sizeof found), kKyEdError);
  EXPECT_EQ(kyedFindFile("", found, sizeof found), kKyEdError);
  // "plan.qdf" alone is 8 characters and needs a ninth byte for the terminator, and the full path
  // is longer still. The call must fail and leave the buffer an empty string.
  char small[8] = {};
  EXPECT_EQ(kyedFindFile("plan.qdf", small, sizeof small), kKyEdError);
  EXPECT_EQ(small[0], '\0') << "nothing half written";
}

TEST_F(KyEdUiTest, TheHostSearchesTheEditorsSupportPath)
{
  std::ofstream(mFolder / "sub" / "romanx.shx") << "shape";
  kyedSetSupportPath({mFolder / "sub"});
  const KyDbHostApplicationServices* host = hostApplicationServices();
  // The path set through the editor call is read back from the host services, so both must work
  // from the same list.
  EXPECT_EQ(host->supportPath(), std::vector<fs::path>{mFolder / "sub"});
  EXPECT_EQ(
      fs::path(host->findFile("romanx", nullptr, KyDbHostApplicationServices::kCompiledShapeFile)),
      mFolder / "sub" / "romanx.shx");
  // The file exists in mFolder, but only "sub" is on the path now. Not found is reported as an
  // empty string here, not as an error code.
  EXPECT_EQ(host->findFile("plan.qdf", nullptr, KyDbHostApplicationServices::kDefault), "");
}

TEST_F(KyEdUiTest, TemporaryVectorsStayUntilTheScreenIsRedrawn)
{
  KyDbDatabase db;
  // The database is a local of this test, so the working database is set back to null at the end,
  // before `db` is destroyed.
  hostApplicationServices()->setWorkingDatabase(&db);
  KyGeMatrix3d ucs;
  // The user coordinate system is shifted by 10 along x, so the user points (0,0,0) and (1,2,0)
  // are expected on the screen as (10,0,0) and (11,2,0).
  ucs.setToTranslation(KyGeVector3d(10, 0, 0));
  kyedSetCurrentUCS(ucs);
  // Clears vectors that may have been left on the screen, so the count of 2 below comes from this
  // test alone.
  kyedUpdateDisplay();
  const double from[3] = {0, 0, 0}, to[3] = {1, 2, 0};
  EXPECT_EQ(kyedGrDraw(from, to, 6, 0), kKyEdNormal);
  EXPECT_EQ(kyedGrDraw(to, from, -1, 1), kKyEdNormal);
  // A colour of 257 and a null end point are both rejected, and neither may add a vector: four
  // calls leave two.
  EXPECT_EQ(kyedGrDraw(from, to, 257, 0), kKyEdRejected);
  EXPECT_EQ(kyedGrDraw(from, nullptr, 7, 0), kKyEdRejected);
  ASSERT_EQ(kyedScreenVectors().size(), 2u);
  // User points land in the world.
  EXPECT_EQ(kyedScreenVectors()[0].from, KyGePoint3d(10, 0, 0));
  EXPECT_EQ(kyedScreenVectors()[0].to, KyGePoint3d(11, 2, 0));
  EXPECT_EQ(kyedScreenVectors()[1].colour, -1);
  EXPECT_TRUE(kyedScreenVectors()[1].highlight);
  // Switching to the text page is no redraw, so the vectors must survive it; the next
  // kyedUpdateDisplay removes them.
  EXPECT_EQ(kyedTextPage(), kKyEdNormal);
  EXPECT_EQ(kyedScreenVectors().size(), 2u);
  kyedUpdateDisplay();
  EXPECT_TRUE(kyedScreenVectors().empty());
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(KyEdUiColours, ColourIndicesGiveTheirScreenColours)
{
  EXPECT_EQ(kyedGetRGB(1), 0xFF0000ul);
  EXPECT_EQ(kyedGetRGB(5), 0x0000FFul);
  // Indices outside the table, above or below it, fall back to the colour of index 7.
  EXPECT_EQ(kyedGetRGB(300), kyedGetRGB(7));
  EXPECT_EQ(kyedGetRGB(-1), kyedGetRGB(7));
}

TEST(KyEdUiCursorBitmap, TheHostShowsTheLastBitmapSetUntilItIsCleared)
{
  // Invented handle values with no bitmap behind them. They serve to be stored and compared, and
  // must not be drawn with or deleted.
  auto* first = reinterpret_cast<HBITMAP>(std::uintptr_t(0x10));
  auto* second = reinterpret_cast<HBITMAP>(std::uintptr_t(0x20));
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
  EXPECT_TRUE(kyedSetSupplementalCursorBitmap(first));
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), first);
  EXPECT_TRUE(kyedSetSupplementalCursorBitmap(second));
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), second);
  // Setting null is how the bitmap is cleared. It also leaves the host as the test found it.
  EXPECT_TRUE(kyedSetSupplementalCursorBitmap(nullptr));
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
}

} // namespace
