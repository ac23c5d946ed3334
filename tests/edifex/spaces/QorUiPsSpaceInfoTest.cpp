// QorUiPsSpaceInfoTest.cpp - the space information sheet and the space
// style sheet and editor as a user drives them: totals per information
// name, rows that highlight their spaces, exports to a schedule file that
// add nothing twice, keep quotes and refuse a file nobody may write to; a
// style's limits out of order kept on the page; styles exchanged with a
// schedule file.
#include <sys/stat.h>

#include <filesystem>

#include "KyDbHighlight.h"
#include "QorDbVarsQdfSetup.h"
#include "QorRegDefs.h"
#include "QorSpaceDialogsTest.h"
#include "QorSpaceInfo.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgSpaceStyleDict.h"
#include "QorUiPpSpaceInfo.h"
#include "QorUiPpSpaceStyleDims.h"
#include "QorUiPsSpaceSheets.h"
#include "QorUnitType.h"

namespace {

// Builds spaces and styles of known size, queues a window script, then opens a sheet directly or
// through the QorSpaceQuery command. Results are checked in the page's rows, in the list of
// highlighted paths, or by reopening the schedule file an export wrote. The style tests follow the
// same path for typed limits, and carry styles through a schedule file into a second database.
// Scripts must be queued before the modal call that uses them. The last active page and the
// exported files outlive a sheet, so the fixture clears the one before and the other after each
// test.
constexpr const char* kSpaceInfoTitle = "Space Information";

class QorUiPsSpaceInfoTest : public QorSpaceDialogsTest {
protected:
  void SetUp() override
  {
    QorSpaceDialogsTest::SetUp();
    // The sheet opens on the page an earlier test left it on: each starts on Totals.
    QorRegDefsUi(nullptr, qorEdifexApp(), "PropSheets").setString("QorUiPsSpaceInfo-ActivePage", "");
  }
  void TearDown() override
  {
    // remove_all accepts a folder that doesn't exist, so tests that never call schedule() need no
    // special case.
    std::filesystem::remove_all(folder());
    QorSpaceDialogsTest::TearDown();
  }
  // Named after the running test, so two tests never share a schedule file. It only builds the
  // path; schedule() creates the folder.
  std::filesystem::path folder() const
  {
    return std::filesystem::temp_directory_path() /
           ("space-info-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  // Makes the folder but not the file, which leaves creating the file to the code under test.
  std::string schedule(const char* name) const
  {
    std::filesystem::create_directories(folder());
    return (folder() / name).string();
  }
  /// "QorSpaceQuery" over every space, the script queued; the sheet's printed output.
  std::string query(std::deque<std::string> answers = {})
  {
    // Pushed in reverse: query({path}) answers "all", then an empty line, then the path. Paths
    // follow in the order the script presses the export buttons.
    answers.push_front("");
    answers.push_front("all");
    return runCommand("QorSpaceQuery", std::move(answers));
  }
  /// The records of the file's category: name, count and total area.
  struct Filed {
    std::string name;
    int count;
    double totalArea;
    // Areas are compared exactly, without tolerance; the sums used here, such as 12 + 6 = 18, are
    // whole numbers.
    bool operator==(const Filed&) const = default;
  };
  // Reads the file through a fresh connection, independent of the one that wrote it. A file that
  // doesn't open and a category that isn't there both give an empty list.
  static std::vector<Filed> filed(const std::string& path, const std::string& category)
  {
    QorSpaceInfoDatabase file;
    std::vector<Filed> records;
    std::int64_t id = 0;
    if (file.open(path) != Kymo::eOk || file.categories().find(category, id) != Kymo::eOk)
      return records;
    // The records object is a cursor: findFirst places it, findNext moves it, and the current
    // values belong to the row it stands on. Any status other than eOk ends the loop.
    for (Kymo::ErrorStatus es = file.records().findFirst(id); es == Kymo::eOk;
         es = file.records().findNext())
      records.push_back({file.records().currentName(), file.records().current().count,
                         file.records().current().totalArea});
    return records;
  }
  /// Three rooms: two of Office_A, 12 and 6 m2, and a lab of 20 m2.
  void addRooms()
  {
    const KyDbObjectId office = addStyle("Office_A", "Office");
    const KyDbObjectId lab = addStyle("Lab", "Office");
    // Areas follow from the sides in millimetres: 4000 x 3000 is 12 m2, 3000 x 2000 is 6 m2 and
    // 5000 x 4000 is 20 m2.
    mRooms = {addSpace(0, 4000, 3000, 2500, office), addSpace(5000, 3000, 2000, 2500, office),
              addSpace(10000, 5000, 4000, 2500, lab)};
  }
  // Empty until addRooms() runs. Indexes 0 and 1 are the two of Office_A and 2 is the lab; the
  // highlight tests rely on that order.
  KyDbObjectIdArray mRooms;
};

TEST_F(QorUiPsSpaceInfoTest, ThreeSpacesOfTwoNamesGiveTwoTotalsAndARowHighlightsItsSpaces)
{
  addRooms();
  QorSpaceInfoEntryList entries;
  // An entry is appended only when the space could be read, so the count checked next catches one
  // that was skipped.
  for (KyDbObjectId id : mRooms)
    if (QorSpaceInfoEntry entry; qorSpaceInfoEntryOf(id, entry))
      entries.append(entry);
  ASSERT_EQ(entries.count(), 3);
  QorUiPsSpaceInfo sheet(nullptr, entries, entries);
  KyWinScript()
      .window(kSpaceInfoTitle)
      .select(QorUiPpSpaceInfoTotal::kList, "Office_A")
      .click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  using SpaceInfoRows = std::vector<std::vector<std::string>>;
  // Office_A sums 12 and 6 to 18.00m2 over two spaces. Its row stands before Lab, so the rows
  // follow the order of the entries and not the alphabet.
  EXPECT_EQ(sheet.totalsPage()->rows(),
            (SpaceInfoRows{{"Office_A", "", "2", "18.00m2"}, {"Lab", "", "1", "20.00m2"}}));
  EXPECT_EQ(sheet.totalsPage()->highlighted(), (std::vector<KyDbObjectId>{mRooms[0], mRooms[1]}));
  // The page's own list and the database's highlighted paths are checked separately: the first
  // says what the page believes, the second what is really lit.
  EXPECT_EQ(kydbHighlightedPaths().size(), 2u);
}

TEST_F(QorUiPsSpaceInfoTest, ClickingAnotherRowMovesTheHighlightToItsSpaces)
{
  addRooms();
  QorSpaceInfoEntryList entries;
  for (KyDbObjectId id : mRooms)
    if (QorSpaceInfoEntry entry; qorSpaceInfoEntryOf(id, entry))
      entries.append(entry);
  QorUiPsSpaceInfo sheet(nullptr, entries, entries);
  KyWinScript()
      .window(kSpaceInfoTitle)
      .select(QorUiPpSpaceInfoTotal::kList, "Office_A")
      .select(QorUiPpSpaceInfoTotal::kList, "Lab")
      .click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Selecting Lab replaces the earlier choice. If the two offices stayed lit there would be three
  // paths instead of one.
  EXPECT_EQ(sheet.totalsPage()->highlighted(), (std::vector<KyDbObjectId>{mRooms[2]}));
  EXPECT_EQ(kydbHighlightedPaths().size(), 1u);
}

TEST_F(QorUiPsSpaceInfoTest, TheSpacesPageShowsEachSpacesAreaBesideItsStylesLimits)
{
  // Limits are stored in square millimetres and shown in square metres, so 10e6 and 30e6 appear as
  // 10.00m2 and 30.00m2.
  const KyDbObjectId office = addStyle("Office_A", "Office", QorSpaceStyleData::kArea, 10e6, 30e6);
  const KyDbObjectId lab = addStyle("Lab", "Office", QorSpaceStyleData::kArea, 15e6, 25e6);
  QorSpaceInfoEntryList entries;
  for (KyDbObjectId id :
       {addSpace(0, 4000, 3000, 2500, office), addSpace(5000, 5000, 4000, 2500, lab)})
    if (QorSpaceInfoEntry entry; qorSpaceInfoEntryOf(id, entry))
      entries.append(entry);
  QorUiPsSpaceInfo sheet(nullptr, entries, entries);
  KyWinScript().window(kSpaceInfoTitle).select(AFX_IDC_TAB_CONTROL, "Spaces").click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  using SpaceInfoRows = std::vector<std::vector<std::string>>;
  // The columns after the area are the style's minimum and maximum: 12.00m2 stands beside 10.00m2
  // and 30.00m2.
  EXPECT_EQ(sheet.spacesPage()->rows(),
            (SpaceInfoRows{{"Office_A", "", "12.00m2", "10.00m2", "30.00m2"},
                           {"Lab", "", "20.00m2", "15.00m2", "25.00m2"}}));
}

TEST_F(QorUiPsSpaceInfoTest, LeavingThePageTakesTheHighlightAway)
{
  addRooms();
  // A row is selected before the tab changes, so that there is a highlight to take away.
  KyWinScript()
      .window(kSpaceInfoTitle)
      .select(QorUiPpSpaceInfoTotal::kList, "Lab")
      .select(AFX_IDC_TAB_CONTROL, "Spaces")
      .click(IDOK);
  query();
  EXPECT_TRUE(kydbHighlightedPaths().empty());
}

TEST_F(QorUiPsSpaceInfoTest, ExportingTwiceLeavesOneRecordPerCategoryAndName)
{
  addRooms();
  const std::string path = schedule("rooms.sqlite");
  for (int run = 0; run < 2; ++run) {
    KyWinScript() // the second run opens on the Spaces page the first left
        .window(kSpaceInfoTitle)
        .select(AFX_IDC_TAB_CONTROL, "Totals")
        .click(QorUiPpSpaceInfoTotal::kExportButton)
        .select(AFX_IDC_TAB_CONTROL, "Spaces")
        .click(QorUiPpSpaceInfo::kExportButton)
        .click(IDOK);
    // One path for each of the two export buttons, both naming the same file.
    const std::string said = query({path, path});
    // Three rooms carry only two names, hence two records.
    EXPECT_NE(said.find("2 records written"), std::string::npos) << said;
  }
  // The category is cut from the front of the name, so Office_A is filed as "A" under Office,
  // while Lab has no such prefix and stays whole. After two runs the count is still 2 and not 4,
  // so exporting replaces values rather than adding to them.
  EXPECT_EQ(filed(path, "Office"), (std::vector<Filed>{{"A", 2, 18.0}, {"Lab", 1, 20.0}}));
}

TEST_F(QorUiPsSpaceInfoTest, TheTotalsPageFilesEachNamesCountAndSummedArea)
{
  addRooms();
  const std::string path = schedule("totals.sqlite");
  // No tab is selected first: SetUp cleared the stored page, so the sheet opens on Totals.
  KyWinScript().window(kSpaceInfoTitle).click(QorUiPpSpaceInfoTotal::kExportButton).click(IDOK);
  query({path});
  EXPECT_EQ(filed(path, "Office"), (std::vector<Filed>{{"A", 2, 18.0}, {"Lab", 1, 20.0}}));
}

TEST_F(QorUiPsSpaceInfoTest, AStyleNameWithAQuoteIsFiledAsGiven)
{
  // An apostrophe ends a string literal in SQL and a double quote ends a quoted identifier, so the
  // name contains both.
  const KyDbObjectId style = addStyle("Bob's \"Den\"", "Home");
  addSpace(0, 2000, 2000, 2500, style);
  const std::string path = schedule("quoted.sqlite");
  KyWinScript().window(kSpaceInfoTitle).click(QorUiPpSpaceInfoTotal::kExportButton).click(IDOK);
  query({path});
  EXPECT_EQ(filed(path, "Home"), (std::vector<Filed>{{"Bob's \"Den\"", 1, 4.0}}));
}

TEST_F(QorUiPsSpaceInfoTest, AFileNobodyMayWriteToIsRefusedAndGetsNoRows)
{
  addRooms();
  const std::string path = schedule("locked.sqlite");
  {
    // The file is created first, and the scope closes it again before its permissions change.
    QorSpaceInfoDatabase made;
    ASSERT_EQ(made.open(path), Kymo::eOk);
  }
  // permissions() replaces the whole mode by default, so every write bit is dropped while reading
  // stays possible.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const std::string before = dxf();
  // The "ok" answers the message raised by the failed export; only then can the last click close
  // the sheet.
  KyWinScript()
      .window(kSpaceInfoTitle)
      .click(QorUiPpSpaceInfoTotal::kExportButton)
      .answer("ok")
      .click(IDOK);
  // The message box text arrives on standard output, while the command's own output is the
  // returned string, so both are kept for the checks.
  testing::internal::CaptureStdout();
  const std::string said = query({path});
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("was not written"), std::string::npos) << shown << said;
  EXPECT_EQ(said.find("records written"), std::string::npos) << said;
  EXPECT_TRUE(filed(path, "Office").empty());
  // The refused export must not have changed the drawing either.
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorUiPsSpaceInfoTest, NothingSelectedIsSaid)
{
  // The script names no window because no sheet is expected, only a message.
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  // Run directly, since query() would answer "all" and select something.
  runCommand("QorSpaceQuery", {""});
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find(qorEdifexText(6212)), std::string::npos) << shown;
}

// The style sheet ---------------------------------------------------------

using SpaceStyleDimsPage = QorUiPpSpaceStyleDims;

TEST_F(QorUiPsSpaceInfoTest, AMinimumAboveItsMaximumIsRefusedOnThePage)
{
  const KyDbObjectId style = addStyle("Office");
  QorUiPsSpaceStyle sheet(nullptr, {style});
  // Two warnings are answered: one when Tab leaves the minimum box with 4000 above the maximum of
  // 3000, one when OK checks the page again. The page stays open after both, so Cancel is needed
  // to end the modal loop.
  KyWinScript()
      .window("Space Style Properties - Office")
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(SpaceStyleDimsPage::kMaximumLength, "3000")
      .set(SpaceStyleDimsPage::kMinimumLength, "4000")
      .key("Tab")
      .answer("ok")
      .click(IDOK)
      .answer("ok")
      .click(IDCANCEL);
  testing::internal::CaptureStdout();
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("The maximum length 3000.0000 is below the minimum length 4000.0000"),
            std::string::npos)
      << shown;
  KyDbOpenGuard<QorDbSpaceStyle> kept(style, KyDbOpenMode::eForRead);
  // Zero is what the new style held before anything was typed.
  EXPECT_EQ(kept->minimumLength(), 0);
  EXPECT_EQ(kept->maximumLength(), 0);
}

TEST_F(QorUiPsSpaceInfoTest, LimitsInOrderAreWrittenToTheStyleAtOk)
{
  const KyDbObjectId style = addStyle("Office");
  QorUiPsSpaceStyle sheet(nullptr, {style});
  KyWinScript()
      .window("Space Style Properties - Office")
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(SpaceStyleDimsPage::kMinimumLength, "2000")
      .set(SpaceStyleDimsPage::kMaximumLength, "6000")
      .set(SpaceStyleDimsPage::kNominalLength, "4000")
      .set(SpaceStyleDimsPage::kMaximumArea, "30")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  KyDbOpenGuard<QorDbSpaceStyle> kept(style, KyDbOpenMode::eForRead);
  EXPECT_EQ(kept->minimumLength(), 2000);
  EXPECT_EQ(kept->maximumLength(), 6000);
  EXPECT_EQ(kept->nominalLength(), 4000);
  // The area is typed in square metres and stored in square millimetres: 30 x 1,000,000 = 30e6.
  EXPECT_DOUBLE_EQ(kept->maximumArea(), 30e6);
}

TEST_F(QorUiPsSpaceInfoTest, TheEditorExportsAStyleAsItsCategorysRecordAndReadsItBack)
{
  const KyDbObjectId small =
      addStyle("Office_Small", "Office", QorSpaceStyleData::kWidth, 2000, 4000);
  const std::string path = schedule("styles.sqlite");
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgSpaceStyleDict editor(nullptr, &styles);
  ASSERT_TRUE(editor.exportToDatabaseFile(path.c_str(), &styles));
  // The temporary guard closes the style at the end of this statement, so it is no longer open for
  // writing when the next export reads it.
  KyDbOpenGuard<QorDbSpaceStyle>(small, KyDbOpenMode::eForWrite)->setDescription("Changed");
  ASSERT_TRUE(editor.exportToDatabaseFile(path.c_str(), &styles)) << "again: the same record";
  // Still one record after two exports. Count and area are zero because a style is filed here, not
  // the spaces that use it.
  EXPECT_EQ(filed(path, "Office"), (std::vector<Filed>{{"Small", 0, 0.0}}));
  QorSpaceInfoDatabase file;
  std::int64_t category = 0;
  ASSERT_EQ(file.open(path), Kymo::eOk);
  EXPECT_EQ(file.categories().find("", category), Kymo::eKeyNotFound) << "no Standard";
  ASSERT_EQ(file.categories().find("Office", category), Kymo::eOk);
  ASSERT_EQ(file.records().findFirst(category, "Small"), Kymo::eOk);
  EXPECT_EQ(file.records().currentDescription(), "Changed");

  // A separate database, so the style found after the import can only have come from the file.
  KyDbDatabase other(true);
  QorDictSpaceStyle imported(&other);
  ASSERT_TRUE(imported.isValid(false));
  ASSERT_TRUE(editor.importFromDatabaseFile(path.c_str(), &other, &imported));
  KyDbObjectId id;
  // The import joins category and record name again: "Office" and "Small" give Office_Small.
  ASSERT_TRUE(imported.has("Office_Small"));
  QorStrObjIdList names;
  imported.getNameIdList(names);
  ASSERT_TRUE(names.getIdByName("Office_Small", id));
  KyDbOpenGuard<QorDbSpaceStyle> back(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->categoryName(), "Office");
  EXPECT_EQ(back->description(), "Changed");
  EXPECT_DOUBLE_EQ(back->minimumWidth(), 2000);
  EXPECT_DOUBLE_EQ(back->maximumWidth(), 4000);
}

TEST_F(QorUiPsSpaceInfoTest, ARecordNamedStandardIsNotImportedButItsNeighboursAre)
{
  addStyle("Office_Small", "Office");
  addStyle("Office_Standard", "Office");
  const std::string path = schedule("standard.sqlite");
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgSpaceStyleDict editor(nullptr, &styles);
  ASSERT_TRUE(editor.exportToDatabaseFile(path.c_str(), &styles));
  // The export does file Office_Standard, as "Standard" under Office; leaving it out is up to the
  // import.
  ASSERT_EQ(filed(path, "Office"), (std::vector<Filed>{{"Small", 0, 0.0}, {"Standard", 0, 0.0}}));

  KyDbDatabase other(true);
  QorDictSpaceStyle imported(&other);
  ASSERT_TRUE(imported.isValid(false));
  ASSERT_TRUE(editor.importFromDatabaseFile(path.c_str(), &other, &imported));
  EXPECT_TRUE(imported.has("Office_Small"));
  // The record's short name decides, not the full style name, and skipping it neither fails the
  // import nor stops the other record.
  EXPECT_FALSE(imported.has("Office_Standard"));
}

TEST_F(QorUiPsSpaceInfoTest, SizesFiledInMillimetresArriveInTheDrawingsUnit)
{
  addStyle("Office_Small", "Office", QorSpaceStyleData::kWidth, 2000, 4000);
  const std::string path = schedule("units.sqlite");
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgSpaceStyleDict editor(nullptr, &styles);
  ASSERT_TRUE(editor.exportToDatabaseFile(path.c_str(), &styles));
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    // Confirms that the export above ran in millimetres, so the filed widths are 2000 and 4000.
    // The unit is changed only afterwards.
    ASSERT_EQ(setUp->linearUnit(), QorUnitCode::kMillimeter);
    EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kMeter), Kymo::eOk);
    // The setup object comes back as a bare open pointer, so it is closed by hand before the
    // import runs.
    setUp->close();
  }
  KyDbDatabase other(true);
  QorDictSpaceStyle imported(&other);
  ASSERT_TRUE(imported.isValid(false));
  ASSERT_TRUE(editor.importFromDatabaseFile(path.c_str(), &other, &imported));
  KyDbObjectId id;
  ASSERT_EQ(imported.getAt("Office_Small", id), Kymo::eOk);
  KyDbOpenGuard<QorDbSpaceStyle> small(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(small);
  // 2000 mm / 1000 gives 2.0 m, and 4000 mm gives 4.0 m.
  EXPECT_DOUBLE_EQ(small->minimumWidth(), 2.0);
  EXPECT_DOUBLE_EQ(small->maximumWidth(), 4.0);
}

TEST_F(QorUiPsSpaceInfoTest, EditingAStyleCountsOnlyWhenItsSheetIsConfirmed)
{
  const KyDbObjectId office = addStyle("Office");
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgSpaceStyleDict editor(nullptr, &styles);
  QorStrListUnsorted otherNames;
  // Cancel comes first and must return the null id; OK on the same style must return the style's
  // own id.
  for (int button : {IDCANCEL, IDOK}) {
    // Opened anew in each round, so the record is closed again before the next one opens it for
    // writing.
    KyDbOpenGuard<QorDbDictRecord> record(office, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    KyWinScript().window("Space Style Properties - Office").click(button);
    EXPECT_EQ(editor.editRecord(record.get(), otherNames), button == IDOK ? office : KyDbObjectId())
        << button;
  }
}

TEST_F(QorUiPsSpaceInfoTest, AScheduleThatCantBeOpenedIsNoneToImportFrom)
{
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgSpaceStyleDict editor(nullptr, &styles);
  const std::string path = schedule("folder.sqlite");
  // A folder placed at the file's path makes the open fail whatever rights the user has.
  std::filesystem::create_directories(path);
  EXPECT_FALSE(editor.importFromDatabaseFile(path.c_str(), drawing(), &styles));
  EXPECT_TRUE(editor.supportsDatabaseFiles());
}

// What each check refuses keeps the page when the user leaves it, the
// warning naming the values; nothing reaches the style.
struct StyleDimsRefusal {
  const char* name;
  // Control id and text, entered in the order listed.
  std::vector<std::pair<int, const char*>> typed;
  // Only a fragment of the message, searched for in the captured output.
  const char* warning;
};

TEST_F(QorUiPsSpaceInfoTest, LimitsThatDisagreeKeepThePageAndLeaveTheStyleAsItWas)
{
  // The numbers come from area = length x width. Least sides of 2000 x 2000 give 4 m2, so a
  // nominal area of 1 is too small. A least area of 30 m2 at the widest width of 5000 needs a
  // length of 6000, so 4000 is too short. A limit that isn't set is printed as "-".
  const StyleDimsRefusal cases[] = {
      {"areaBelowWhatTheLeastSidesGive",
       {{SpaceStyleDimsPage::kMinimumLength, "2000"},
        {SpaceStyleDimsPage::kMinimumWidth, "2000"},
        {SpaceStyleDimsPage::kNominalArea, "1"}},
       "what the length and width limits (in millimeters) allow"},
      {"lengthTooShortForTheLeastAreaAtTheWidestWidth",
       {{SpaceStyleDimsPage::kMinimumArea, "30"},
        {SpaceStyleDimsPage::kMaximumWidth, "5000"},
        {SpaceStyleDimsPage::kNominalLength, "4000"}},
       "The nominal length 4000.0000 is not between 6000.0000 and"},
      {"areaBelowItsMinimumWithNoMaximum",
       {{SpaceStyleDimsPage::kMinimumArea, "10"}, {SpaceStyleDimsPage::kNominalArea, "5"}},
       "is not between the minimum 10.00 m2 and the maximum -"},
      {"widthOutsideItsLimits",
       {{SpaceStyleDimsPage::kMinimumWidth, "2000"},
        {SpaceStyleDimsPage::kMaximumWidth, "4000"},
        {SpaceStyleDimsPage::kNominalWidth, "5000"}},
       "The nominal width 5000.0000 is not between the minimum 2000.0000 and the maximum "
       "4000.0000"},
  };
  for (const StyleDimsRefusal& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    // Each case gets its own style named after it, and the sheet's caption carries that name, so
    // the script can't drive the wrong sheet.
    const KyDbObjectId style = addStyle(refusal.name);
    QorUiPsSpaceStyle sheet(nullptr, {style});
    KyWinScript script;
    script.window(std::string("Space Style Properties - ") + refusal.name)
        .select(AFX_IDC_TAB_CONTROL, "Dimensions");
    for (const auto& [control, text] : refusal.typed)
      script.set(control, text);
    // One answer is enough here: no Tab is sent after the last box, so the check runs at OK.
    script.click(IDOK).answer("ok").click(IDCANCEL);
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find(refusal.warning), std::string::npos) << shown;
    KyDbOpenGuard<QorDbSpaceStyle> kept(style, KyDbOpenMode::eForRead);
    ASSERT_TRUE(kept);
    // Three measures by three bounds: all nine values must still be zero, not just the ones typed.
    for (int measure :
         {QorSpaceStyleData::kArea, QorSpaceStyleData::kLength, QorSpaceStyleData::kWidth})
      for (int bound = 0; bound < 3; ++bound)
        EXPECT_EQ(kept->size(measure, bound), 0.0) << measure << " " << bound;
  }
}

TEST_F(QorUiPsSpaceInfoTest, TheSheetOpensAgainOnThePageShownLast)
{
  QorSpaceInfoEntryList none;
  // "Spaces" comes first because the fixture starts on Totals; going back to "Totals" then shows
  // that the stored page is really replaced.
  for (const char* page : {"Spaces", "Totals"}) {
    {
      QorUiPsSpaceInfo sheet(nullptr, none, none);
      KyWinScript().window(kSpaceInfoTitle).select(AFX_IDC_TAB_CONTROL, page).click(IDOK);
      EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    QorUiPsSpaceInfo again(nullptr, none, none);
    // Selects no tab, so the active index read afterwards comes from the stored page alone.
    KyWinScript().window(kSpaceInfoTitle).click(IDCANCEL);
    again.DoModal();
    EXPECT_EQ(again.GetActiveIndex(), std::string(page) == "Spaces" ? 1 : 0) << page;
  }
}


} // namespace
