// QorDefinitionFilesTest.cpp - the pattern and linetype names read from
// definition files, line by line, damaged lines passed over; and the linetype
// dialog choosing a definition of the metric file, which loads it into the
// drawing for good (it survives saving and reopening in either format), or of
// a file found with Browse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDefinitionFiles.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorStrList.h"
#include "QorSymbolTables.h"
#include "QorUiDlgLtype.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with an open document, a driver reset to a clean state and an empty folder for
// its files. The tests write definition files there and either hand the path to a reader, or
// script the linetype dialog through the driver and then look into the document's database for
// what was loaded.
class QorDefinitionFilesTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // ADD_FAILURE is not fatal, so a script step the driver can't carry out fails the test while
    // the test still runs on to its own checks.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process share the name, which works because TearDown removes the folder
    // after each of them.
    mFolder = fs::temp_directory_path() / ("qor-definitions-" + std::to_string(::getpid()));
    fs::create_directories(mFolder);
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp: the document goes last, since db() reaches the drawing
    // through it.
    KyWinDriver::instance().reset();
    fs::remove_all(mFolder);
    QorPanelsDocumentTest::TearDown();
  }
  std::string write(const char* name, const std::string& text) const
  {
    const fs::path path = mFolder / name;
    // Binary mode keeps "\r" and "\n" byte for byte, which the cases about line ends depend on.
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::vector<std::string> names(QorStrListUnsorted& list)
  {
    std::vector<std::string> out;
    QorRmCString text;
    // The list isn't asked for its length: getAt turning false at the first index past the end
    // stops the loop, and an empty list gives an empty vector.
    for (int i = 0; list.getAt(i, text); ++i)
      out.emplace_back(text.c_str());
    return out;
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  bool hasLinetype(const char* name) const
  {
    KyDbOpenGuard<KyDbLinetypeTable> table(db().linetypeTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    // A table that didn't open counts as not having the linetype. The guard closes the table on
    // return, so a later step can open it for writing.
    return table && table->getAt(name, id) == Kymo::eOk;
  }
  // Built with the fixture itself, so it is in place before SetUp runs and goes only after
  // TearDown.
  QorPanelsResourceDir mResources;
  fs::path mFolder;
};

// A line between two good definitions: what it defines (empty: nothing).
struct PatternLineCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
  // and digits.
  const char* name;
  // Given without its final newline, which the test adds.
  const char* line;
  const char* defines;
};
// A pattern definition needs its star in the first column: one blank before it, as in
// starNotFirst, makes the line define nothing. The name runs to the comma or the line's end, with
// blanks and a carriage return trimmed off.
const PatternLineCase kPatternLineCases[] = {
    {"nameAndDescription", "*ANSI31, ANSI Iron, Brick", "ANSI31"},
    {"blanksAroundTheName", "*  BRICK  , masonry", "BRICK"},
    {"noComma", "*PLAIN", "PLAIN"},
    {"lineEndOfAnotherSystem", "*CRLF, text\r", "CRLF"},
    {"starNotFirst", " *INDENTED, text", ""},
    {"comment", ";; *COMMENTED", ""},
    {"lineDefinition", "45, 0,0, 0,.125", ""},
    {"blankLine", "", ""},
    {"starAlone", "*", ""},
    {"damagedBytes", "\x01\xff\xfe,,,\x7f", ""},
};

class QorPatternFileLines : public QorDefinitionFilesTest,
                            public ::testing::WithParamInterface<PatternLineCase> {};

TEST_P(QorPatternFileLines, ALineDefinesItsNameOrNothingAndTheFileStillReads)
{
  const PatternLineCase& c = GetParam();
  // The tested line stands between two good definitions, so a reader that stops at a damaged line
  // loses LAST. For noComma the file holds *FIRST, its data line, *PLAIN and *LAST, and the names
  // expected are FIRST, PLAIN, LAST.
  const std::string path =
      write("test.pat", std::string("*FIRST, one\n0, 0,0, 0,1\n") + c.line + "\n*LAST, end\n");
  QorStrListUnsorted list;
  ASSERT_EQ(qorReadPatternNames(path, list), QorPatternFileRead::kRead);
  std::vector<std::string> expected = {"FIRST"};
  // Tests the first character: an empty string means that the line adds no name.
  if (*c.defines)
    expected.emplace_back(c.defines);
  expected.emplace_back("LAST");
  // The comparison includes the order, so pattern names must come out as they stand in the file,
  // unlike linetype definitions, which are expected sorted by name.
  EXPECT_EQ(names(list), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, QorPatternFileLines, ::testing::ValuesIn(kPatternLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDefinitionFilesTest, AMissingOrUnreadablePatternFileGivesNoNames)
{
  QorStrListUnsorted list;
  // The two failures are told apart: an empty path is kNotFound, while a path that names no
  // existing file is kUnreadable. Both calls get the same list, so the last check covers them
  // together.
  EXPECT_EQ(qorReadPatternNames("", list), QorPatternFileRead::kNotFound);
  EXPECT_EQ(qorReadPatternNames((mFolder / "none.pat").string(), list),
            QorPatternFileRead::kUnreadable);
  EXPECT_TRUE(names(list).empty());
}

TEST_F(QorDefinitionFilesTest, TheShippedPatternFileIsFoundAndBeginsWithSolid)
{
  const std::string path = qorFindSupportFile("kymo.pat");
  ASSERT_FALSE(path.empty());
  QorStrListUnsorted list;
  ASSERT_EQ(qorReadPatternNames(path, list), QorPatternFileRead::kRead);
  const std::vector<std::string> read = names(list);
  // Fatal, because front() on an empty vector is undefined. Ten is only a lower bound, so patterns
  // can be added to the shipped file without touching this test.
  ASSERT_GE(read.size(), 10u);
  EXPECT_EQ(read.front(), "SOLID");
  EXPECT_NE(std::find(read.begin(), read.end(), "ANSI31"), read.end());
}

// A line of a linetype file: the definition it gives (empty name: none).
struct LinetypeLineCase {
  const char* name;
  const char* line;
  const char* defines;
  // Also compared for lines that define nothing: no definition read has an empty name, so the
  // description found stays empty and matches.
  const char* description;
};
// Here a star counts anywhere in the line, except in the comment case, where the line begins with
// semicolons. In drawingsOwnCase the file says CONTINUOUS but the name comes back as Continuous,
// the spelling of the record the drawing already has.
const LinetypeLineCase kLinetypeLineCases[] = {
    {"nameAndDescription", "*DASHED,Dashed __ __", "DASHED", "Dashed __ __"},
    {"descriptionEndsAtATab", "*TABBED,first\tsecond", "TABBED", "first"},
    {"starAnywhereInTheLine", "note *MIDDLE,in the line", "MIDDLE", "in the line"},
    {"noComma", "*BARE", "BARE", ""},
    {"noCommaLineEndOfAnotherSystem", "*BARECR\r", "BARECR", ""},
    {"drawingsOwnCase", "*CONTINUOUS,solid", "Continuous", "solid"},
    {"byLayerLeftOut", "*BYLAYER,reserved", "", ""},
    {"byBlockInAnyCaseLeftOut", "*bYbLoCk,reserved", "", ""},
    {"dashesDefineNothing", "A,12.7,-6.35", "", ""},
    {"aCommentShowingADefinitionDefinesNothing", ";; \"*NAME,description\" then dashes", "", ""},
    {"damagedBytes", "\x01\xfe\xff", "", ""},
};

class QorLinetypeFileLines : public QorDefinitionFilesTest,
                             public ::testing::WithParamInterface<LinetypeLineCase> {};

TEST_P(QorLinetypeFileLines, ALineDefinesItsLinetypeOrNothingAndTheFileStillReads)
{
  const LinetypeLineCase& c = GetParam();
  const std::string path =
      write("test.lin", std::string("*AAFIRST,one\nA,1,-1\n") + c.line + "\n*ZZLAST,end\nA,1,-1\n");
  std::vector<std::string> expected = {"AAFIRST"};
  if (*c.defines)
    expected.emplace_back(c.defines);
  expected.emplace_back("ZZLAST");
  std::vector<std::string> read;
  std::string description;
  // The database is passed because the names depend on it: a linetype the drawing already holds is
  // reported in the drawing's spelling.
  for (const QorLinetypeDefinition& d : qorReadLinetypeFile(path, &db())) {
    read.push_back(d.name);
    if (d.name == c.defines)
      description = d.description;
  }
  // Definitions are expected in byte order of their names, not in file order. The AA and ZZ
  // beginnings put the two good definitions on either side of every name in the table.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(read, expected);
  EXPECT_EQ(description, c.description);
}

INSTANTIATE_TEST_SUITE_P(Lines, QorLinetypeFileLines, ::testing::ValuesIn(kLinetypeLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines are read 1023 characters at a time, as the host reads them: the rest
// of a longer line reads as a line of its own.
TEST_F(QorDefinitionFilesTest, ALineOverTheLengthLimitGoesOnAsTheNextLine)
{
  const std::string head = "*LONG,";
  // The head has 6 characters, so 1017 letters fill the first read to exactly 1023. The text after
  // them then starts a new read with its star, and gives TAIL. One letter fewer would leave that
  // star at the end of LONG's description.
  const std::string description(1023 - head.size(), 'd');
  const std::string path = write("long.lin", head + description + "*TAIL,tail\nA,1,-1\n");
  const std::vector<QorLinetypeDefinition> read = qorReadLinetypeFile(path, &db());
  // Fatal, since the checks below index both entries. LONG is listed although no dash line follows
  // it: reading the names doesn't ask whether a definition can be loaded.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "LONG");
  EXPECT_EQ(read[0].description, description);
  EXPECT_EQ(read[1].name, "TAIL");
  EXPECT_EQ(read[1].description, "tail");
}

TEST_F(QorDefinitionFilesTest, AMetricDrawingProposesTheMetricLinetypeFile)
{
  ASSERT_EQ(db().setMeasurement(0), Kymo::eOk);
  EXPECT_EQ(qorDefaultLinetypeFile(&db()), "kymo.lin");
  ASSERT_EQ(db().setMeasurement(1), Kymo::eOk);
  EXPECT_EQ(qorDefaultLinetypeFile(&db()), "kymoiso.lin");
  // The proposed name has no folder, so the reader must find the shipped file by itself.
  EXPECT_FALSE(qorReadLinetypeFile("kymoiso.lin", &db()).empty());
}

/// The linetype dialog, telling what its list shows once it opens.
class ListedLinetypeDialog : public QorUiDlgLtype {
public:
  using QorUiDlgLtype::QorUiDlgLtype;
  BOOL OnInitDialog() override
  {
    // The base fills the list while it opens, so the names can be taken only after it has run.
    // They are copied into a member because the test reads them once the dialog has closed.
    const BOOL result = QorUiDlgLtype::OnInitDialog();
    listed = shownNames();
    return result;
  }
  std::vector<std::string> listed;
};

TEST_F(QorDefinitionFilesTest, TheDrawingListHasItsLinetypesThenByLayerAndByBlock)
{
  ListedLinetypeDialog dialog(nullptr, 0, &db());
  // The script has to be laid down before DoModal, which doesn't return until the dialog is
  // closed; the last click is what closes it.
  KyWinScript().dialog(QorUiDlgLtype::kTemplate).click(IDCANCEL);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  // Fatal, because size() is unsigned and size() - 2 would wrap round to a huge index for a
  // shorter list.
  ASSERT_GE(dialog.listed.size(), 3u);
  EXPECT_EQ(dialog.listed.front(), "Continuous");
  EXPECT_EQ(dialog.listed[dialog.listed.size() - 2], "ByLayer");
  EXPECT_EQ(dialog.listed.back(), "ByBlock");
}

// Linetypes of external references are theirs, not the drawing's to give;
// a caller may also leave out the reserved names.
TEST_F(QorDefinitionFilesTest, TheDrawingListLeavesOutReferencedLinetypesAndOnAskTheReservedNames)
{
  {
    // The inner block closes the table, open here for writing, before the dialog reads the
    // linetypes.
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(KyDbLinetypeTableRecord::desc(), KyDbOpenMode::eForWrite, &db());
    ASSERT_TRUE(table);
    // The bar marks a name that belongs to an external reference, so HOUSE|DASHED must be missing
    // from the list. Border is the control: added the same way, it is listed, and ahead of
    // Continuous, which was there before it.
    for (const char* name : {"HOUSE|DASHED", "Border"}) {
      auto record = std::make_unique<KyDbLinetypeTableRecord>();
      record->setName(name);
      KyDbObjectId id;
      ASSERT_EQ(table->add(std::move(record), id), Kymo::eOk) << name;
    }
  }
  ListedLinetypeDialog dialog(nullptr, 0, &db());
  // Has to come before DoModal, as the list is filled while the dialog opens.
  dialog.hideByLayerByBlock();
  KyWinScript().dialog(QorUiDlgLtype::kTemplate).click(IDCANCEL);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.listed, (std::vector<std::string>{"Border", "Continuous"}));
}

TEST_F(QorDefinitionFilesTest, ADrawingLinetypeIsSelectedByItsId)
{
  QorUiDlgLtype dialog(nullptr, 0, &db());
  // Selecting by id works on a dialog that was never opened, so a caller can preset the choice. A
  // null id is refused and leaves the earlier choice standing.
  ASSERT_TRUE(dialog.selectById(db().continuousLinetype()));
  EXPECT_EQ(dialog.getSelectedName(), "Continuous");
  EXPECT_EQ(dialog.getSelectedId(), db().continuousLinetype());
  EXPECT_FALSE(dialog.selectById(KyDbObjectId()));
  EXPECT_EQ(dialog.getSelectedName(), "Continuous") << "kept when the id is none of its";
}

TEST_F(QorDefinitionFilesTest, CancelAfterChoosingFromAFileLoadsNothing)
{
  QorUiDlgLtype dialog(nullptr, 0, &db());
  KyWinScript()
      .dialog(QorUiDlgLtype::kTemplate)
      .click(QorUiDlgLtype::kFromFile)
      .select(QorUiDlgLtype::kList, "DASHDOT")
      .click(IDCANCEL);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  // Choosing in the list only marks a definition; the drawing gets it on OK, so Cancel has nothing
  // to take back.
  EXPECT_FALSE(hasLinetype("DASHDOT"));
}

// A definition the file names but can't give (no dash line follows it) is
// said, and the dialog still closes with the chosen name.
TEST_F(QorDefinitionFilesTest, ALinetypeTheFileCantGiveIsSaidAndStillChosen)
{
  // The name line alone is enough to be listed and selected, but without dashes the load on OK
  // fails.
  const std::string path = write("broken.lin", "*BROKEN,no dashes follow\n");
  QorUiDlgLtype dialog(nullptr, 0, &db());
  // The steps stand in the order they are met: the message comes up while OK is being handled, so
  // its answer follows the click on IDOK.
  KyWinScript()
      .dialog(QorUiDlgLtype::kTemplate)
      .click(QorUiDlgLtype::kFromFile)
      .set(QorUiDlgLtype::kFileEdit, path)
      .select(QorUiDlgLtype::kList, "BROKEN")
      .click(IDOK)
      .answer("ok");
  testing::internal::CaptureStdout();
  const INT_PTR result = dialog.DoModal();
  // Taken before the first ASSERT, because a fatal failure leaves the test at once and would leave
  // standard output captured.
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find("The linetype BROKEN can't be loaded from " + path + "."), std::string::npos)
      << said;
  EXPECT_EQ(dialog.getSelectedName(), "BROKEN");
  // OK and a selected name therefore don't prove that the drawing has the linetype; a caller has
  // to look it up or check the id.
  EXPECT_FALSE(hasLinetype("BROKEN"));
}

// A linetype file found with Browse (".lin" taken as given) fills the list
// and is the file the chosen definition loads from; a cancelled browse
// keeps the file and the list as they were.
TEST_F(QorDefinitionFilesTest, BrowsingForALinetypeFileListsItAndLoadsFromIt)
{
  const std::string path = write("house.lin", "*HOUSE,House line __ . __\nA,0.5,-0.25,0\n");
  const struct {
    const char* name;
    // What the scripted file dialog returns: a path, or the word cancel to dismiss it. The first
    // case cuts the last four characters, so an answer ending in "house" must come back as
    // "house.lin".
    std::string answer;
    std::string file;
    const char* chosen;
  } cases[] = {
      {"chosen", path.substr(0, path.size() - 4), path, "HOUSE"},
      {"cancelled", "cancel", qorDefaultLinetypeFile(&db()), "DASHDOT"},
  };
  // What the file box shows as the user presses OK.
  struct Dialog : QorUiDlgLtype {
    using QorUiDlgLtype::QorUiDlgLtype;
    void OnOK() override
    {
      // Read before the base handles OK, since that ends the dialog and the edit box with it.
      shownFile = GetDlgItemText(kFileEdit);
      QorUiDlgLtype::OnOK();
    }
    std::string shownFile;
  };
  // Both cases use the same drawing, so HOUSE is still loaded when the second one runs. That one
  // picks DASHDOT, which the first didn't load, so finding it shows that the default file was
  // used.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog dialog(nullptr, 0, &db());
    KyWinScript()
        .dialog(QorUiDlgLtype::kTemplate)
        .click(QorUiDlgLtype::kFromFile)
        .click(QorUiDlgLtype::kBrowse)
        .file(c.answer)
        .select(QorUiDlgLtype::kList, c.chosen)
        .click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.getFileName(), c.file);
    EXPECT_EQ(dialog.shownFile, c.file);
    EXPECT_EQ(dialog.getSelectedName(), c.chosen);
    EXPECT_TRUE(hasLinetype(c.chosen));
  }
}

// The chosen definition of the metric file, loaded into the drawing, is kept
// by either file format.
class QorLinetypeDialogRoundTrip : public QorDefinitionFilesTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(QorLinetypeDialogRoundTrip, AChosenFileLinetypeIsLoadedAndKept)
{
  // Set before the dialog is built, so that the file it proposes is the metric one.
  ASSERT_EQ(db().setMeasurement(1), Kymo::eOk);
  // Without this a linetype already in the drawing would pass for one the dialog had loaded.
  ASSERT_FALSE(hasLinetype("DASHDOT"));
  QorUiDlgLtype dialog(nullptr, 0, &db());
  KyWinScript()
      .dialog(QorUiDlgLtype::kTemplate)
      .click(QorUiDlgLtype::kFromFile)
      .select(QorUiDlgLtype::kList, "DASHDOT")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getFileName(), "kymoiso.lin");
  EXPECT_EQ(dialog.getSelectedName(), "DASHDOT");
  ASSERT_TRUE(hasLinetype("DASHDOT"));
  EXPECT_FALSE(dialog.getSelectedId().isNull());
  const std::string path = (mFolder / GetParam()).string();
  const bool dxf = path.ends_with(".dxf");
  ASSERT_EQ(dxf ? db().dxfOut(path) : db().saveAs(path), Kymo::eOk) << db().lastFileMessage();
  // Reading replaces what the database holds, so the linetype found afterwards comes from the
  // file. It is looked up by name, because ids taken before the read can't be relied on.
  ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
  EXPECT_TRUE(hasLinetype("DASHDOT"));
}

INSTANTIATE_TEST_SUITE_P(Formats, QorLinetypeDialogRoundTrip,
                         ::testing::Values("metric.qdf", "metric.dxf"), [](const auto& info) {
                           // A test name can't contain a dot, so the file name is reduced to its
                           // format.
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

} // namespace
