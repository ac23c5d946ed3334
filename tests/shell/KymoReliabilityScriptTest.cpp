// KymoReliabilityScriptTest.cpp - what a user's drawing keeps through undo and
// redo, extreme input and saves beside other sessions, as a user runs them.
#include "KymoScriptFixture.h"
#include "QorTestBuildPath.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace {

using KymoReliabilityScriptTest = KymoScriptFixture;

/// The listings LIST printed, in order.
std::vector<std::string> listings(const std::string& output)
{
  std::vector<std::string> found;
  const std::string start = "Command: list\n";
  for (std::size_t at = output.find(start); at != std::string::npos;
       at = output.find(start, at + 1)) {
    const std::size_t from = at + start.size();
    found.push_back(output.substr(from, output.find("Command:", from) - from));
  }
  return found;
}

/// A drawing to edit: circle 1A, line 1B, and a part drawing to bring in.
const std::string kSetUp = "circle 5,5 1\nline 0,0 2,2\n\n";

TEST_F(KymoReliabilityScriptTest, RedoBringsBackWhatEveryEditingCommandMade)
{
  const std::string part = path("part.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + part + "\n").exitCode, 0);
  const struct {
    const char* name;
    std::string edit;
    std::string before = "";
  } cases[] = {
      {"line", "line 3,3 4,4 5,3\n\n"},
      {"circle", "circle 0,0 3\n"},
      {"arc", "arc 0,0 2 0 90\n"},
      {"erase", "erase L\n\n"},
      {"pline", "pline 0,0 w 1 1 10,0 10,10\n\n"},
      {"hatch", "hatch ANSI31 1 0 1A\n\n"},
      {"text", "text 0,12 2.5 0 hello\n"},
      {"block", "block B 0,0 L\n\n"},
      {"minsert", "minsert B 5,5 2 2 3 3\n", "block B 0,0 L\n\n"},
      {"explode_reference", "explode L\n\n", "block B 0,0 L 1A\n\nminsert B 5,5 1 1\n"},
      {"explode_polyline", "explode L\n\n", "appload QorCore40\npline 0,0 10,0 10,10\n\n"},
      {"insert", "insert " + part + " 0,0 1 0\n"},
      {"xattach", "xattach " + part + " 5,5\n"},
      {"grip", "grip 1B 0 1,0\n"},
      {"point", "point 1,2,3\n"},
      {"3dface", "3dface 0,0 1,0 1,1 0,1\n"},
      {"ellipse", "ellipse 5,5 9,5 2\n"},
      {"spline", "spline 0,0 1,2 3,1 4,4 6,0\n\n"},
      {"3dpoly", "3dpoly 0,0,0 1,0,1 1,1,2 c\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(kSetUp + c.before + "list\n\n" + c.edit + "list\n\nundo 1\nlist\n\nredo\nlist\n\n");
    const std::vector<std::string> lists = listings(r.output);
    ASSERT_EQ(lists.size(), 4u) << r.output;
    EXPECT_EQ(lists[2], lists[0]) << "undo:\n" << r.output;
    EXPECT_EQ(lists[3], lists[1]) << "redo:\n" << r.output;
  }
}

/// A session that keeps running, fed its commands one at a time.
class KymoSession {
public:
  KymoSession(const std::string& folder) : mLog(folder + "/first.log")
  {
    const std::string command =
        "QOR_REGISTRY_DIR='" + folder + "/registry' " + KYMO_PROGRAM + " > '" + mLog + "' 2>&1";
    mPipe = popen(command.c_str(), "w");
  }
  ~KymoSession() { finish(); }
  /// Sends the commands and waits until the output shows `until`.
  bool send(const std::string& commands, const std::string& until)
  {
    std::fputs(commands.c_str(), mPipe);
    std::fflush(mPipe);
    for (int tries = 0; tries < 500; ++tries) {
      if (output().find(until, mSeen) != std::string::npos) {
        mSeen = output().find(until, mSeen) + until.size();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string output() const
  {
    std::ifstream in(mLog);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void finish()
  {
    if (mPipe)
      pclose(mPipe);
    mPipe = nullptr;
  }

private:
  std::string mLog;
  FILE* mPipe = nullptr;
  std::size_t mSeen = 0;
};

TEST_F(KymoReliabilityScriptTest, ASecondSessionOpensReadOnlyAndCantOverwriteTheFirst)
{
  const std::string drawing = path("shared.qdf");
  ASSERT_EQ(run("line 0,0 1,1\n\nsaveas " + drawing + "\n").exitCode, 0);
  KymoSession first(mFolder);
  ASSERT_TRUE(first.send("open " + drawing + "\n", "Opened")) << first.output();
  const KymoRun second = run("open " + drawing + "\nline 5,5 6,6\n\nsave\n");
  expectInOrder(second, {"is open for editing in another session: opened read-only", "Can't save",
                         "is open for editing in another session"});
  ASSERT_TRUE(first.send("circle 0,0 3\nsave\n", "Saved")) << first.output();
  first.finish();
  const KymoRun after = run("open " + drawing + "\nlist\n\n");
  EXPECT_NE(after.output.find("radius 3.0000"), std::string::npos) << after.output;
  EXPECT_EQ(after.output.find("X=5.0000 Y=5.0000"), std::string::npos) << after.output;
}

// Only an untitled drawing never changed gives way to the next one opened: a
// drawing opened read-only, though unchanged, stays open beside it.
TEST_F(KymoReliabilityScriptTest, ADrawingOpenedReadOnlyStaysWhenAnotherOpens)
{
  const std::string drawing = path("shared.qdf");
  const std::string other = path("other.qdf");
  ASSERT_EQ(run("line 0,0 1,1\n\nsaveas " + drawing + "\n").exitCode, 0);
  ASSERT_EQ(run("circle 0,0 1\nsaveas " + other + "\n").exitCode, 0);
  KymoSession first(mFolder);
  ASSERT_TRUE(first.send("open " + drawing + "\n", "Opened")) << first.output();
  const KymoRun second = run("open " + drawing + "\nopen " + other + "\ndrawings\n\n");
  first.finish();
  expectInOrder(second, {"opened read-only", "1  " + drawing, "2  " + other});
}

TEST_F(KymoReliabilityScriptTest, ASaveOverAFileChangedOnDiskAsksFirst)
{
  const std::string drawing = path("changed.qdf");
  ASSERT_EQ(run("line 0,0 1,1\n\nsaveas " + drawing + "\n").exitCode, 0);
  KymoSession first(mFolder);
  ASSERT_TRUE(first.send("open " + drawing + "\n", "Opened")) << first.output();
  // Another writer that heeds no lock replaces the file.
  ASSERT_EQ(run("circle 0,0 7\nsaveas " + path("other.qdf") + "\n").exitCode, 0);
  std::filesystem::rename(path("other.qdf"), drawing);
  ASSERT_TRUE(first.send("save\nNo\n", "Can't save")) << first.output();
  EXPECT_NE(read("changed.qdf").size(), 0u);
  ASSERT_TRUE(first.send("save\nYes\n", "Saved")) << first.output();
  first.finish();
  EXPECT_NE(first.output().find("changed on disk since it was opened or last saved"),
            std::string::npos)
      << first.output();
  const KymoRun after = run("open " + drawing + "\nlist\n\n");
  EXPECT_EQ(after.output.find("radius 7.0000"), std::string::npos) << after.output;
}

TEST_F(KymoReliabilityScriptTest, SavesRefuseProtectionClearStaleTemporariesAndTakeLongNames)
{
  const std::string drawing = path("kept.qdf");
  ASSERT_EQ(run("line 0,0 1,1\n\nsaveas " + drawing + "\n").exitCode, 0);
  // A killed save's temporary of this drawing goes at the next open; another's stays.
  std::ofstream(path("kept.qdf.0123456789ab.tmp")) << "x";
  std::ofstream(path("other.qdf.0123456789ab.tmp")) << "x";
  ASSERT_EQ(chmod(drawing.c_str(), 0444), 0);
  const KymoRun r = run("open " + drawing + "\nline 2,2 3,3\n\nsave\n");
  EXPECT_NE(r.output.find("it is read-only"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(path("kept.qdf.0123456789ab.tmp")));
  EXPECT_TRUE(std::filesystem::exists(path("other.qdf.0123456789ab.tmp")));
  EXPECT_EQ(std::filesystem::status(drawing).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                std::filesystem::perms::others_read);
  // A name at the system's limit: its temporary's name is cut to fit.
  const std::string longName = path(std::string(251, 'n') + ".qdf");
  const KymoRun saved = run("line 0,0 1,1\n\nsaveas " + longName + "\nsave\n");
  EXPECT_EQ(saved.exitCode, 0) << saved.output;
  EXPECT_TRUE(std::filesystem::exists(longName));
}

// Each session sweeps stale temporaries of the name before it saves: a rival's
// temporary still being written is not one of them. Each save succeeds, or is
// refused because the other session already has the drawing open or replaced
// it meanwhile, and the file is whole; no save fails for a temporary swept
// from under it, and none is told "Saved" over a drawing not its own.
TEST_F(KymoReliabilityScriptTest, TwoSessionsSavingOneNameAtOnceBothSucceed)
{
  const std::string drawing = path("shared.qdf");
  // The rival's file may be there first: the scripts replace it unasked.
  std::string lines = "replaceask 0\n";
  for (int i = 0; i < 400; ++i)
    lines += "line 0,0 " + std::to_string(i) + ",1\n\n";
  std::ofstream(path("first.scr")) << lines << "saveas " << drawing << "\n";
  std::ofstream(path("second.scr")) << lines << "saveas " << drawing << "\n";
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(drawing);
    KymoRun first, second;
    std::thread other([&] { first = run("", "-s '" + path("first.scr") + "'"); });
    second = run("", "-s '" + path("second.scr") + "'");
    other.join();
    int saved = 0;
    for (const KymoRun* r : {&first, &second}) {
      const bool took = r->output.find("Saved") != std::string::npos;
      saved += took ? 1 : 0;
      EXPECT_TRUE(took ||
                  r->output.find("is open for editing in another session") != std::string::npos ||
                  r->output.find("another session replaced it") != std::string::npos)
          << r->output;
      EXPECT_EQ(r->output.find("No such file or directory"), std::string::npos) << r->output;
    }
    EXPECT_GE(saved, 1);
    const KymoRun opened = run("open " + drawing + "\nlist\n\n");
    EXPECT_NE(opened.output.find("400 objects in model space."), std::string::npos)
        << opened.output.substr(0, 400);
  }
}

TEST_F(KymoReliabilityScriptTest, APictureLeavesTheDrawingUnchangedSoQuitAsksNothing)
{
  const std::string drawing = path("masses.qdf");
  ASSERT_EQ(run("appload QorCore40\nQorMassElemAdd\nBox\n0,0\n2\n3\n4\nsaveas " + drawing + "\n")
                .exitCode,
            0);
  const std::string before = read("masses.qdf");
  // The empty line after QUIT would answer Yes to a question to save.
  const KymoRun r =
      run("appload QorCore40\nopen " + drawing + "\nrender " + path("view.png") + "\n\nquit\n\n");
  EXPECT_NE(r.output.find("Picture written to"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Save changes"), std::string::npos) << r.output;
  EXPECT_EQ(read("masses.qdf"), before);
}

/// A command that reads a file the user names, and how it refuses bytes of
/// the wrong form.
struct FileReadingCommand {
  const char* name;
  const char* extension;
  /// The commands, with the file's path appended.
  std::string before;
  std::string after = "";
  /// Said of a plain file of binary bytes.
  const char* binaryRefusal = "it is not a text file";
};

const FileReadingCommand kFileReadingCommands[] = {
    {"LayerStandardText", ".txt", "appload QorVerbix40\n-QorLayerStandard Import "},
    {"LayerStandardArchive", ".ldf", "appload QorVerbix40\n-QorLayerStandard Import ", "",
     "is damaged and is skipped"},
    {"LayerSnapshotList", ".lst", "appload QorVerbix40\n-QorLayerSnapshot Import List "},
    {"LayerSnapshotComma", ".csv", "appload QorVerbix40\n-QorLayerSnapshot Import CSV "},
    {"LayerSnapshotArchive", ".las", "appload QorVerbix40\n-QorLayerSnapshot Import Archive ", "",
     "can't be read; nothing was imported"},
    {"ToolPalette", ".xml", "toolpalette load ", "", "damaged XML"},
    {"FreeFormBody", ".body", "appload QorCore40\nQorMassElemAdd\nFreeForm\n0,0\n", "\n^C",
     "The body file was refused"},
};

class KymoBadFileTest : public KymoScriptFixture,
                        public ::testing::WithParamInterface<FileReadingCommand> {};

// Typed at the prompt: each file that is no file of the command's form is
// refused at once with why (never read to the end of memory, never waited
// on), and the drawing keeps its one line.
TEST_P(KymoBadFileTest, IsRefusedAtOnceAndTheDrawingKept)
{
  const FileReadingCommand& c = GetParam();
  const std::string ext = c.extension;
  ASSERT_EQ(::symlink("/dev/zero", path("zero" + ext).c_str()), 0);
  ASSERT_EQ(::mkfifo(path("pipe" + ext).c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder" + ext));
  // Sparse: past every reader's cap without taking the disk.
  std::ofstream(path("huge" + ext)).close();
  std::filesystem::resize_file(path("huge" + ext), std::uintmax_t(1) << 30);
  std::ofstream(path("binary" + ext), std::ios::binary)
      << std::string("\x7f\0\x01\x02\xff\0bin", 9);
  const std::pair<const char*, const char*> files[] = {
      {"zero", "it is not a plain file"}, {"pipe", "it is not a plain file"},
      {"folder", "it is a folder"},       {"huge", "it is larger than"},
      {"binary", c.binaryRefusal},
  };
  for (const auto& [file, why] : files) {
    SCOPED_TRACE(file);
    const KymoRun r =
        typed("line 0,0 1,0\n\n" + c.before + path(file + ext) + c.after + "\nlist\n\n");
    EXPECT_NE(r.output.find(why), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, KymoBadFileTest, ::testing::ValuesIn(kFileReadingCommands),
                         [](const auto& info) { return std::string(info.param.name); });

/// A command that writes a file the user names over one that is there.
struct FileWritingCase {
  const char* name;
  const char* file;
  /// The commands, with "{file}" for the file's path; the answer to a question follows.
  std::string script;
  bool replaced;
  const char* said;
};

const std::string kSnapshotSaved = "appload QorVerbix40\nlayer new A-WALL\n\n"
                                   "-QorLayerSnapshot Save Plan\n";

const FileWritingCase kFileWritingCases[] = {
    {"PaletteNotXml", "notes.txt", "toolpalette save {file}\n", false, "must end in .xml"},
    {"PaletteKeptOnNo", "tools.xml", "toolpalette save {file}\nNo\n", false,
     "exists. Replace it? [Yes/No] <No>: No"},
    {"PaletteKeptOnEnter", "tools.xml", "toolpalette save {file}\n\n", false, "is kept as it was"},
    {"PaletteReplacedOnYes", "tools.xml", "toolpalette save {file}\nYes\n", true, "Replace it?"},
    {"SnapshotKeptOnEnter", "plan.lst",
     kSnapshotSaved + "-QorLayerSnapshot Export Plan List {file}\n\n", false, "is kept as it was"},
    {"SnapshotReplacedOnYes", "plan.csv",
     kSnapshotSaved + "-QorLayerSnapshot Export Plan Comma {file}\nYes\n", true, "Replace it?"},
    {"SnapshotListNotLst", "notes.txt",
     kSnapshotSaved + "-QorLayerSnapshot Export Plan List {file}\n", false, "must end in .lst"},
    {"SnapshotCommaNotCsv", "notes.txt",
     kSnapshotSaved + "-QorLayerSnapshot Export Plan CSV {file}\n", false, "must end in .csv"},
    {"SnapshotArchiveNotLas", "plan.qdf",
     kSnapshotSaved + "-QorLayerSnapshot Export Plan Archive {file}\n", false, "must end in .las"},
    {"StandardTextNotTxt", "office.qdf",
     "appload QorVerbix40\n-QorLayerStandard Import {dir}/office.txt\n"
     "-QorLayerStandard Export Office {file}\n",
     false, "must end in .txt"},
    {"StandardKeptOnNo", "office.ldf",
     "appload QorVerbix40\n-QorLayerStandard Import {dir}/office.txt\n"
     "-QorLayerStandard Export Office {file}\nNo\n",
     false, "is kept as it was"},
    {"SaveAsKeptOnEnter", "notes.qdf", "line 0,0 1,1\n\nsaveas {file}\n\n", false,
     "exists. Replace it? [Yes/No] <No>: \n"},
    {"SaveAsReplacedOnYes", "notes.dxf", "line 0,0 1,1\n\nsaveas {file}\nYes\n", true,
     "Replace it? [Yes/No] <No>: Yes"},
    {"SaveAsUnaskedWhenTheScriptSaysSo", "notes.qdf", "replaceask 0\nsaveas {file}\n", true,
     "Saved"},
    {"WblockKeptOnNo", "part.qdf", "line 0,0 1,1\n\nwblock {file}\n\nNo\n", false,
     "is kept as it was"},
    {"WblockReplacedOnYes", "part.qdf", "line 0,0 1,1\n\nwblock {file}\n\nYes\n", true,
     "Replace it? [Yes/No] <No>: Yes"},
    {"RenderKeptOnEnter", "view.png", "line 0,0 1,1\n\nrender {file} top\n\n", false,
     "is kept as it was"},
    {"RenderReplacedOnYes", "view.svg", "line 0,0 1,1\n\nrender {file} top\nYes\n", true,
     "Replace it? [Yes/No] <No>: Yes"},
};

class KymoFileWritingTest : public KymoScriptFixture,
                            public ::testing::WithParamInterface<FileWritingCase> {};

TEST_P(KymoFileWritingTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
  const FileWritingCase& c = GetParam();
  std::ofstream(path("office.txt")) << "**Office\n*c\n-\nName D\nMaxWidth 2\n*\n";
  std::ofstream(path(c.file)) << "the user's own notes\n";
  std::string script = inFolder(c.script, mFolder);
  script.replace(script.find("{file}"), 6, path(c.file));
  const KymoRun r = run(script);
  EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
  // A file replaced is the command's success; an answer left over would fail the script.
  if (c.replaced)
    EXPECT_EQ(r.exitCode, 0) << r.output;
  if (c.replaced)
    EXPECT_NE(read(c.file), "the user's own notes\n") << r.output;
  else
    EXPECT_EQ(read(c.file), "the user's own notes\n") << r.output;
  // Written whole through a temporary that never stays behind.
  for (const auto& entry : std::filesystem::directory_iterator(mFolder))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoFileWritingTest, ::testing::ValuesIn(kFileWritingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing's own file is its to replace: saving it again asks nothing.
TEST_F(KymoReliabilityScriptTest, SavingTheDrawingsOwnFileAsksNothing)
{
  const std::string drawing = path("own.qdf");
  const KymoRun r =
      run("line 0,0 1,1\n\nsaveas " + drawing + "\nline 1,1 2,2\n\nsaveas " + drawing + "\nsave\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Replace it?"), std::string::npos) << r.output;
  EXPECT_EQ(occurrences(r.output, "Saved \"" + drawing + "\"."), 3) << r.output;
}

// Opening a drawing this session already has open makes that one current: a
// second copy would only open read-only beside it, its SAVE refused.
TEST_F(KymoReliabilityScriptTest, OpeningADrawingOpenHereMakesItCurrentAndItSaves)
{
  const std::string a = path("a.qdf"), b = path("b.dxf");
  const KymoRun r = run("line 0,0 1,1\n\nsaveas " + a + "\nsaveas " + b + "\nopen " + a +
                        "\nopen " + b + "\nopen " + a + "\nline 5,5 6,6\n\nsave\ndrawings\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("opened read-only"), std::string::npos) << r.output;
  expectInOrder(r, {"\"" + b + "\" is open in this session already: it is current.",
                    "\"" + a + "\" is open in this session already: it is current.",
                    "Saved \"" + a + "\".", "  1  " + b, "* 2  " + a});
  EXPECT_EQ(r.output.find("3  "), std::string::npos) << r.output;
  const KymoRun reopened = run("open " + a + "\nlist\n\n");
  EXPECT_NE(reopened.output.find("2 objects in model space."), std::string::npos)
      << reopened.output;
}

/// A command that takes a file the user names, and what it says of a name
/// the system can't look up.
struct FileTakingCommand {
  const char* name;
  /// The commands, with the file's name appended.
  std::string before;
  const char* extension;
  std::string after = "";
  const char* said = "File name too long";
};

const FileTakingCommand kFileTakingCommands[] = {
    {"Insert", "insert ", ".qdf", " 0,0 1 0"},
    {"Appload", "appload ", "", "", "on the module search path"},
    {"Open", "open ", ".qdf"},
    {"Recover", "recover ", ".qdf"},
    {"SaveAs", "saveas ", ".qdf"},
    {"Wblock", "wblock ", ".qdf", "\n"},
    {"Render", "render ", ".png", " top"},
    {"ToolPaletteLoad", "toolpalette load ", ".xml"},
    {"ToolPaletteSave", "toolpalette save ", ".xml"},
    {"LayerStandardImport", "appload QorVerbix40\n-QorLayerStandard Import ", ".txt"},
};

class KymoLongFileNameTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<FileTakingCommand> {};

// A name with a part longer than the system takes ends no command in an
// abort: kymo stays up, says why, and the drawing keeps its one line.
TEST_P(KymoLongFileNameTest, IsRefusedAndTheDrawingKept)
{
  const FileTakingCommand& c = GetParam();
  const std::string name = "./" + std::string(256, 'A') + c.extension;
  const KymoRun r = typed("line 0,0 1,0\n\n" + c.before + name + c.after + "\nlist\n\n");
  EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 object in model space."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Commands, KymoLongFileNameTest, ::testing::ValuesIn(kFileTakingCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
