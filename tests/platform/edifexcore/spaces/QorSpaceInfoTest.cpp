// QorSpaceInfoTest.cpp - space information: record names and descriptions
// as styles give them, entry lists and their totals, and exports into the
// schedule file, read back with the database engine itself.
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include <sqlite3.h>

#include "KyDbLine.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaceInfo.h"
#include "QorSpaces.h"
#include "QorUnitType.h"

namespace {

// The name field becomes the suffix of the generated test name, so it must be unique within the
// table and hold just letters, digits or underscores, as GoogleTest demands; want is the expected
// result.
struct RecordNameCase {
  const char* name;
  const char* infoName;
  const char* category;
  const char* want;
};

// The prefix is the category plus an underscore: "Office_" goes from "Office_A" and leaves "A". It
// stays where taking it off would leave nothing, where it isn't at the start, and where the
// category is empty, so "_A" doesn't lose its underscore.
const RecordNameCase kRecordNames[] = {
    {"prefixTakenOff", "Office_A", "Office", "A"},
    {"categoryInsideKept", "MyOffice_A", "Office", "MyOffice_A"},
    {"prefixAloneKept", "Office_", "Office", "Office_"},
    {"otherCategoryKept", "Office_A", "Lab", "Office_A"},
    {"noCategory", "_A", "", "_A"},
};

class QorSpaceInfoRecordNameTest : public testing::TestWithParam<RecordNameCase> {};

TEST_P(QorSpaceInfoRecordNameTest, OnlyALeadingCategoryIsTakenOff)
{
  EXPECT_EQ(qorSpaceInfoRecordName(GetParam().infoName, GetParam().category), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Names, QorSpaceInfoRecordNameTest, testing::ValuesIn(kRecordNames),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstLineCase {
  const char* name;
  const char* text;
  const char* want;
};

// The line ends at the first LF, and one CR directly before that LF goes with it. In "a\rb\nc" the
// character before the LF is "b", so the CR further in is kept.
const FirstLineCase kFirstLines[] = {
    {"crLf", "Two desks\r\nand a window", "Two desks"},
    // Without a CR the line keeps its last character.
    {"lfAlone", "Two desks\nand a window", "Two desks"},
    {"oneLine", "Two desks", "Two desks"},
    {"crInside", "a\rb\nc", "a\rb"},
    {"empty", "", ""},
};

class QorSpaceInfoFirstLineTest : public testing::TestWithParam<FirstLineCase> {};

TEST_P(QorSpaceInfoFirstLineTest, DropsTheCrOnlyWhenThere)
{
  EXPECT_EQ(qorSpaceInfoFirstLine(GetParam().text), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Lines, QorSpaceInfoFirstLineTest, testing::ValuesIn(kFirstLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds one entry with its own area and no totals set. The check is an EXPECT because
// GoogleTest's fatal ASSERT macros need a function that returns void.
QorSpaceInfoEntry entryOf(const char* category, const char* name, double area)
{
  QorSpaceInfoEntry entry;
  entry.setCategory(category);
  entry.setName(name);
  EXPECT_EQ(entry.setArea(area), Kymo::eOk);
  return entry;
}

TEST(QorSpaceInfoEntryListTest, TotalsFollowTheEntriesPerCategory)
{
  QorSpaceInfoEntryList list;
  list.append(entryOf("Office", "A", 10));
  list.append(entryOf("Lab", "B", 5));
  list.append(entryOf("Office", "C", 20));
  // A match needs both category and name: "C" is at index 2 under "Office", and the same name
  // under "Lab" gives -1.
  EXPECT_EQ(list.find("Office", "C"), 2);
  EXPECT_EQ(list.find("Lab", "C"), -1);
  ASSERT_EQ(list.totalsCount(), 2);
  // Totals stand in the order their categories first appear. Office has the entries A and C, so
  // its count is 2 and its area 10 + 20 = 30.
  EXPECT_EQ(list.totalsAt(0)->category(), "Office");
  EXPECT_EQ(list.totalsAt(0)->count(), 2);
  EXPECT_EQ(list.totalsAt(0)->totalArea(), 30);
  // Replacing the one Lab entry moves its slot to Office. The Lab totals must vanish, not stay at
  // zero, and Office becomes 10 + 7 + 20 = 37.
  ASSERT_EQ(list.setAt(1, entryOf("Office", "B", 7)), Kymo::eOk);
  ASSERT_EQ(list.totalsCount(), 1);
  EXPECT_EQ(list.totalsAt(0)->totalArea(), 37);
  // Index 3 is one past the last of three entries; setAt replaces and doesn't append.
  EXPECT_EQ(list.setAt(3, entryOf("Office", "D", 1)), Kymo::eInvalidIndex);
  // Totals the caller counted stand until the entries change.
  QorSpaceInfoEntry counted = *list.totalsAt(0);
  // The values 9 and 90 differ from what the three entries add up to, so reading 9 back shows that
  // the given totals were stored and not recounted.
  ASSERT_EQ(counted.setTotals(9, 90), Kymo::eOk);
  ASSERT_EQ(list.setTotalsAt(0, counted), Kymo::eOk);
  EXPECT_EQ(list.totalsAt(0)->count(), 9);
  EXPECT_EQ(list.setTotalsAt(1, counted), Kymo::eInvalidIndex);
  // The append triggers a recount from the entries, which drops the 9 set by hand and gives 4.
  list.append(entryOf("Office", "E", 3));
  EXPECT_EQ(list.totalsAt(0)->count(), 4);
  EXPECT_EQ(list.at(4), nullptr);
  QorSpaceInfoEntry entry;
  // A refused value must leave the entry untouched, which the comparison with a default entry
  // below confirms after both refusals.
  EXPECT_EQ(entry.setArea(-1), Kymo::eInvalidInput);
  EXPECT_EQ(entry.setTotals(-1, 0), Kymo::eInvalidInput);
  EXPECT_EQ(entry, QorSpaceInfoEntry());
}

// Builds styles and spaces in the drawing mDb, and reads exported files through a separate SQLite
// connection, so the checks don't depend on the code that wrote them.
class QorSpaceInfoExportTest : public QorEdifexTestDrawing {
protected:
  // Adds a style whose key holds apostrophes and whose description has two lines. The key shows
  // that quotes survive the way into SQL; the second line shows which exports shorten the
  // description, as the space export files just "Desks".
  KyDbObjectId addStyle(const std::string& name, const std::string& category,
                        const std::string& infoName)
  {
    QorDictSpaceStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbSpaceStyle>();
    EXPECT_EQ(style->setCategoryName(category), Kymo::eOk);
    EXPECT_EQ(style->setInfoName(infoName), Kymo::eOk);
    EXPECT_EQ(style->setKey("K-'1'"), Kymo::eOk);
    EXPECT_EQ(style->setDescription("Desks\nand chairs"), Kymo::eOk);
    KyDbObjectId id;
    // The dictionary takes ownership of the style here, so later changes have to open it again
    // through the returned id.
    EXPECT_EQ(styles.setAt(name.c_str(), std::move(style), &id), Kymo::eOk);
    return id;
  }
  // Appends a square space with the given side in drawing units. The drawing is in millimetres and
  // areas are reported in square metres, so a size of 1000 gives 1.0, 2000 gives 4.0 and 3000
  // gives 9.0. Spaces share a corner at the origin; the overlap has no effect on the totals.
  KyDbObjectId addSpace(KyDbObjectId styleId, double size)
  {
    QorGeProfile profile;
    profile.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {size, 0}, {size, size}, {0, size}}));
    auto space = std::make_unique<QorDbSpace>();
    EXPECT_EQ(space->setProfile(profile), Kymo::eOk);
    EXPECT_EQ(space->setStyleId(styleId), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(space), id, &mDb), Kymo::eOk);
    return id;
  }
  // An export updates records already in the file, so one left by an earlier run would alter the
  // results. Removing a file that doesn't exist is no error.
  std::string freshFile(const char* name)
  {
    const std::string file = path(name);
    std::filesystem::remove(file);
    return file;
  }
  /// Each record as "category|name|key|description|count|total".
  static std::vector<std::string> rowsOf(const std::string& file)
  {
    sqlite3* db = nullptr;
    // Opening read-only makes a missing file an error, where a plain sqlite3_open would create an
    // empty one.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT c.name || '|' || r.name || '|' || r.key || '|' ||"
                                 " r.description || '|' || r.count || '|' || r.total_area"
                                 " FROM records r JOIN categories c ON c.id = r.category_id"
                                 " ORDER BY c.name, r.name",
                                 -1, &query, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    // The query pointer stays null when preparing fails, for example without a records table; the
    // guard then gives an empty list after the failed expectation.
    while (query && sqlite3_step(query) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // statement is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
  }
};

TEST_F(QorSpaceInfoExportTest, ASecondExportUpdatesTheRowsAndAddsNone)
{
  const KyDbObjectId office = addStyle("Office A", "Office", "Office_A");
  // Quotes of both kinds run through category and record name. The information name doesn't start
  // with the category, so it is filed whole.
  const KyDbObjectId quoted = addStyle("Lab", "La\"b's", "O'Brien \"Lab\"");
  const std::vector<KyDbObjectId> spaces{addSpace(office, 1000), addSpace(office, 2000),
                                         addSpace(quoted, 3000)};
  const std::string file = freshFile("QorSpaceInfoTwice.sqlite");
  // Starts at -1, a value no export reports, so a count that was never written can't pass for a
  // result.
  int rows = -1;
  ASSERT_EQ(qorExportSpaceInfo(spaces, file, rows), Kymo::eOk);
  // Three spaces make two rows: the count is of records, not of spaces. Office adds 1.0 + 4.0 =
  // 5.0 from its two spaces.
  EXPECT_EQ(rows, 2);
  // Areas in the drawing's area unit: square metres of a millimetre drawing.
  const std::vector<std::string> first{"La\"b's|O'Brien \"Lab\"|K-'1'|Desks|1|9.0",
                                       "Office|A|K-'1'|Desks|2|5.0"};
  EXPECT_EQ(rowsOf(file), first);
  // One space less: the office record is updated in place.
  ASSERT_EQ(qorExportSpaceInfo({spaces[1], spaces[2]}, file, rows), Kymo::eOk);
  // Updated records count as well as added ones, so the number is 2 again although the file gained
  // no row. Office now holds just the 2000 square: count 1, area 4.0, replacing the earlier
  // figures and not adding to them.
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(rowsOf(file), (std::vector<std::string>{"La\"b's|O'Brien \"Lab\"|K-'1'|Desks|1|9.0",
                                                    "Office|A|K-'1'|Desks|1|4.0"}));
}

// A picked object that is no space files nothing.
TEST_F(QorSpaceInfoExportTest, WhatIsNoSpaceAmongThePickedIsLeftOut)
{
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)),
                                  line, &mDb),
            Kymo::eOk);
  // The line comes first in the selection, so skipping it must not end the pass before the space
  // behind it is reached.
  const std::vector<KyDbObjectId> picked{line, addSpace(addStyle("Office A", "Office", "A"), 1000)};
  const std::string file = freshFile("QorSpaceInfoMixed.sqlite");
  int rows = -1;
  ASSERT_EQ(qorExportSpaceInfo(picked, file, rows), Kymo::eOk);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(rowsOf(file), std::vector<std::string>{"Office|A|K-'1'|Desks|1|1.0"});
}

TEST_F(QorSpaceInfoExportTest, ASpaceWithoutAStyleFilesNothing)
{
  QorGeProfile profile;
  profile.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
  // No style is set on this space, which leaves it without a category or record name to be filed
  // under.
  auto space = std::make_unique<QorDbSpace>();
  ASSERT_EQ(space->setProfile(profile), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(space), id, &mDb), Kymo::eOk);
  EXPECT_EQ(qorSpaceInfoEntries({id}).count(), 0);
}

TEST_F(QorSpaceInfoExportTest, AFileThatCantBeWrittenReportsFailureAndNoRows)
{
  const std::vector<KyDbObjectId> spaces{addSpace(addStyle("Office A", "Office", "A"), 1000)};
  const std::string file = freshFile("QorSpaceInfoLocked.sqlite");
  int rows = -1;
  // The first export creates the tables and one record, and sets rows to 1. The failing export
  // below must therefore reset rows to 0 and not leave the old number standing.
  ASSERT_EQ(qorExportSpaceInfo(spaces, file, rows), Kymo::eOk);
  // Another writer holds the file.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from writing, and in SQLite's default journal
  // mode from reading too, until it ends.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::string message;
  EXPECT_NE(qorExportSpaceInfo(spaces, file, rows, &message), Kymo::eOk);
  EXPECT_EQ(rows, 0);
  EXPECT_FALSE(message.empty());
  // The lock has to be released before rowsOf reads the file, or its query would fail as well.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The record from the first export outlives the failed one.
  EXPECT_EQ(rowsOf(file).size(), 1u);
}

TEST_F(QorSpaceInfoExportTest, AReadOnlyFileReportsFailureAndNoRows)
{
  const std::vector<KyDbObjectId> spaces{addSpace(addStyle("Office A", "Office", "A"), 1000)};
  const std::string file = freshFile("QorSpaceInfoReadOnly.sqlite");
  int rows = -1;
  ASSERT_EQ(qorExportSpaceInfo(spaces, file, rows), Kymo::eOk);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // The file already exists with its tables, so the refusal comes from its permissions alone. rows
  // was 1 after the first export and must drop to 0.
  EXPECT_EQ(qorExportSpaceInfo({spaces[0], spaces[0]}, file, rows), Kymo::eCantOpenFile);
  EXPECT_EQ(rows, 0);
  // Gives write permission back so that the file isn't left read-only in the test folder.
  chmod(file.c_str(), 0644);
}

TEST_F(QorSpaceInfoExportTest, AddsAndUpdatesAnswerWhatTheyDid)
{
  QorSpaceInfoDatabase database;
  ASSERT_EQ(database.open(freshFile("QorSpaceInfoStatuses.sqlite")), Kymo::eOk);
  std::int64_t office = 0, again = 0;
  EXPECT_EQ(database.categories().find("Office", office), Kymo::eKeyNotFound);
  // The new id comes back through the second argument. A second add with the same name is refused
  // as a duplicate, and find then has to yield the id of the first.
  ASSERT_EQ(database.categories().addCategory("Office", office), Kymo::eOk);
  EXPECT_EQ(database.categories().addCategory("Office", again), Kymo::eDuplicateKey);
  ASSERT_EQ(database.categories().find("Office", again), Kymo::eOk);
  EXPECT_EQ(again, office);
  // A successful find leaves the category it found as the current one.
  EXPECT_EQ(database.categories().currentId(), office);
  QorSpaceInfoEntry entry = entryOf("Office", "A'1", 12);
  ASSERT_EQ(entry.setTotals(2, 24), Kymo::eOk);
  // Updating before the record exists reports a missing key and doesn't insert it: the addRecord
  // that follows would otherwise meet a duplicate.
  EXPECT_EQ(database.records().updateRecord(office, entry), Kymo::eKeyNotFound);
  ASSERT_EQ(database.records().addRecord(office, entry), Kymo::eOk);
  EXPECT_EQ(database.records().addRecord(office, entry), Kymo::eDuplicateKey);
  // The totals change from 2 and 24 to 3 and 36, so the find below can tell the updated row from
  // the one first added.
  ASSERT_EQ(entry.setTotals(3, 36), Kymo::eOk);
  EXPECT_EQ(database.records().updateRecord(office, entry), Kymo::eOk);
  QorSpaceInfoEntry found;
  ASSERT_EQ(database.records().find(office, "A'1", found), Kymo::eOk);
  EXPECT_EQ(found.count(), 3);
  EXPECT_EQ(found.totalArea(), 36);
  // Records are looked up within a category id. The same name under an id that belongs to no
  // category isn't found.
  EXPECT_EQ(database.records().find(office + 1, "A'1", found), Kymo::eKeyNotFound);
}

TEST_F(QorSpaceInfoExportTest, WhatIsNoScheduleIsRefused)
{
  const std::string folder = path("QorSpaceInfoFolder");
  std::filesystem::create_directories(folder);
  int rows = -1;
  // The list of spaces is empty in these calls, so the failure can come from nothing but the path.
  EXPECT_EQ(qorExportSpaceInfo({}, folder, rows), Kymo::eCantOpenFile);
  const std::string text = freshFile("QorSpaceInfoText.sqlite");
  std::FILE* out = std::fopen(text.c_str(), "w");
  ASSERT_NE(out, nullptr);
  // SQLite opens a file without reading its header and reports a foreign one at the first access,
  // so a successful open alone is no proof of a database.
  std::fputs("not a database, but long enough to have a header of one\n", out);
  std::fclose(out);
  EXPECT_EQ(qorExportSpaceInfo({}, text, rows), Kymo::eCantOpenFile);
  EXPECT_EQ(rows, 0);
  // A device is no file to keep a schedule in, though the engine would take it.
  std::string why;
  // The message must name the kind of file as the cause, which sets this refusal apart from a
  // failure inside SQLite.
  EXPECT_EQ(qorExportSpaceInfo({}, "/dev/null", rows, &why), Kymo::eCantOpenFile);
  EXPECT_EQ(why, "it is not a plain file");
}

/// Each record as "category|name|minimum|maximum".
std::vector<std::string> limitsOf(const std::string& file)
{
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db,
                               "SELECT c.name || '|' || r.name || '|' || r.minimum_area || '|' ||"
                               " r.maximum_area FROM records r JOIN categories c"
                               " ON c.id = r.category_id ORDER BY c.name, r.name",
                               -1, &query, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (query && sqlite3_step(query) == SQLITE_ROW)
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

TEST_F(QorSpaceInfoExportTest, ARecordCarriesItsStylesAreaLimits)
{
  const KyDbObjectId office = addStyle("Office A", "Office", "Office_A");
  {
    QorDbSpaceStyle* style = nullptr;
    ASSERT_EQ(qorOpenSpaceStyle(style, office, KyDbOpenMode::eForWrite), Kymo::eOk);
    // Limits are set in square millimetres and filed in square metres: 8e6 becomes 8.0 and 2e7
    // becomes 20.0.
    EXPECT_EQ(style->setMinimumArea(8e6), Kymo::eOk);
    EXPECT_EQ(style->setMaximumArea(2e7), Kymo::eOk);
    // The style is closed before the export reads it, so the new limits are in place by then.
    style->close();
  }
  const std::string file = freshFile("QorSpaceInfoLimits.sqlite");
  int rows = -1;
  ASSERT_EQ(qorExportSpaceInfo({addSpace(office, 3000)}, file, rows), Kymo::eOk);
  EXPECT_EQ(limitsOf(file), std::vector<std::string>{"Office|A|8.0|20.0"});
}

TEST_F(QorSpaceInfoExportTest, AStyleWithoutAnInformationNameIsFiledUnderItsOwnName)
{
  const KyDbObjectId plain = addStyle("Meeting room", "Office", "");
  const QorSpaceInfoEntryList entries = qorSpaceInfoEntries({addSpace(plain, 1000)});
  // Fatal on purpose: at() answers null for an index out of range, and the next line dereferences
  // its result.
  ASSERT_EQ(entries.count(), 1);
  EXPECT_EQ(entries.at(0)->name(), "Meeting room");
  const std::string file = freshFile("QorSpaceInfoOwnName.sqlite");
  int rows = -1;
  // The first space is still in the drawing but not in the list handed over, so it isn't counted:
  // one space, 4.0.
  ASSERT_EQ(qorExportSpaceInfo({addSpace(plain, 2000)}, file, rows), Kymo::eOk);
  EXPECT_EQ(rowsOf(file), std::vector<std::string>{"Office|Meeting room|K-'1'|Desks|1|4.0"});
}

TEST_F(QorSpaceInfoExportTest, EveryRecordsSpacesCountInTheirCategorysTotals)
{
  const KyDbObjectId a = addStyle("Office A", "Office", "Office_A");
  const KyDbObjectId b = addStyle("Office B", "Office", "Office_B");
  const KyDbObjectId lab = addStyle("Lab", "Lab", "Wet");
  // Four spaces give three entries, since both spaces of "Office A" fall into one record.
  const QorSpaceInfoEntryList entries = qorSpaceInfoEntries(
      {addSpace(a, 1000), addSpace(a, 2000), addSpace(b, 3000), addSpace(lab, 1000)});
  ASSERT_EQ(entries.count(), 3) << "one entry per record";
  ASSERT_EQ(entries.totalsCount(), 2);
  // The totals are told apart by category and not by index, so their order isn't part of this
  // test.
  for (int i = 0; i < entries.totalsCount(); ++i) {
    const QorSpaceInfoEntry& totals = *entries.totalsAt(i);
    SCOPED_TRACE(totals.category());
    const bool isOffice = totals.category() == "Office";
    // Totals count spaces, not entries: Office has two entries but three spaces, two under "A" and
    // one under "B".
    EXPECT_EQ(totals.count(), isOffice ? 3 : 1);
    // Square metres, as the drawing shows areas.
    EXPECT_DOUBLE_EQ(totals.totalArea(), isOffice ? 1.0 + 4.0 + 9.0 : 1.0);
  }
}

// "Office_A" and "Lab_A" are both record "A", each of its own category.
TEST_F(QorSpaceInfoExportTest, ARecordNameInTwoCategoriesIsTwoRecords)
{
  const KyDbObjectId office = addStyle("Office A", "Office", "Office_A");
  const KyDbObjectId lab = addStyle("Lab A", "Lab", "Lab_A");
  // The Lab space stands between the two Office ones, so grouping by name alone, or just among
  // neighbours, would give wrong entries.
  const std::vector<KyDbObjectId> spaces{addSpace(office, 1000), addSpace(lab, 2000),
                                         addSpace(office, 3000)};
  const QorSpaceInfoEntryList entries = qorSpaceInfoEntries(spaces);
  ASSERT_EQ(entries.count(), 2);
  for (int i = 0; i < entries.count(); ++i) {
    const QorSpaceInfoEntry& entry = *entries.at(i);
    SCOPED_TRACE(entry.category());
    const bool isOffice = entry.category() == "Office";
    EXPECT_EQ(entry.name(), "A");
    EXPECT_EQ(entry.count(), isOffice ? 2 : 1);
    EXPECT_DOUBLE_EQ(entry.totalArea(), isOffice ? 1.0 + 9.0 : 4.0);
  }
  const std::string file = freshFile("QorSpaceInfoTwoCategories.sqlite");
  int rows = -1;
  ASSERT_EQ(qorExportSpaceInfo(spaces, file, rows), Kymo::eOk);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(rowsOf(file),
            (std::vector<std::string>{"Lab|A|K-'1'|Desks|1|4.0", "Office|A|K-'1'|Desks|2|10.0"}));
}

/// One value of the file, read with the engine itself; NULL reads as -1.
double valueOf(const std::string& file, const char* sql)
{
  // The result starts at -1 and is replaced just when the statement prepares, yields a row and
  // holds a value. A mistyped column or an empty table therefore reads as -1 too.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  double value = -1.0;
  // The order of the conditions matters: a column may be looked at only after sqlite3_step has
  // delivered a row.
  if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW && sqlite3_column_type(query, 0) != SQLITE_NULL)
    value = sqlite3_column_double(query, 0);
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

/// Styles go to the schedule and come back as the space style editor walks
/// the file: categories in order, each category's records in order.
class QorSpaceStyleScheduleTest : public QorSpaceInfoExportTest {
protected:
  /// "Office_Small": 12 m2 nominal, lengths 3000 to 6000, widths to 5000.
  KyDbObjectId addSizedStyle()
  {
    // With no information name the style's own name is used, and the category prefix comes off
    // that as well, so a space export files this style as record "Small".
    const KyDbObjectId id = addStyle("Office_Small", "Office", "");
    QorDbSpaceStyle* style = nullptr;
    EXPECT_EQ(qorOpenSpaceStyle(style, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    // Maximum area, nominal width and minimum width are left unset; they come back from the
    // schedule as 0.
    EXPECT_EQ(style->setNominalArea(12e6), Kymo::eOk);
    EXPECT_EQ(style->setMinimumArea(8e6), Kymo::eOk);
    EXPECT_EQ(style->setNominalLength(4000), Kymo::eOk);
    EXPECT_EQ(style->setMinimumLength(3000), Kymo::eOk);
    EXPECT_EQ(style->setMaximumLength(6000), Kymo::eOk);
    EXPECT_EQ(style->setMaximumWidth(5000), Kymo::eOk);
    style->close();
    return id;
  }
  /// The export walk: the category found or made, the record found and
  /// updated, else added.
  static Kymo::ErrorStatus exportStyle(QorSpaceInfoDatabase& file, KyDbObjectId styleId,
                                       const std::string& recordName)
  {
    QorDbSpaceStyle* style = nullptr;
    // A failed open returns at once, as there is no style to close. From here on the code runs
    // through to the close at the end, whatever the outcome.
    if (auto es = qorOpenSpaceStyle(style, styleId, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return es;
    std::int64_t category = 0;
    // Both find and addCategory fill in the category id, so the steps below don't care which of
    // them supplied it.
    Kymo::ErrorStatus es = file.categories().find(style->categoryName(), category);
    if (es == Kymo::eKeyNotFound)
      es = file.categories().addCategory(style->categoryName(), category);
    if (es == Kymo::eOk)
      es = file.records().findFirst(category, recordName);
    // The update takes no record id: it writes to the record that findFirst has just made current.
    // Nothing may move the record set between the two calls.
    if (es == Kymo::eOk)
      es = file.records().updateRecordFromStyle(style->description(), *style);
    else if (es == Kymo::eKeyNotFound)
      es = file.records().addRecordFromStyle(recordName, style->description(), category, *style);
    style->close();
    return es;
  }
  /// The import walk: "category_record" per record, categories in order.
  static std::vector<std::string> walk(QorSpaceInfoDatabase& file)
  {
    std::vector<std::string> names;
    QorSpaceInfoCategorySet& categories = file.categories();
    // This loop ends on isEnd, so an error status on the way shows up as a failed expectation
    // inside. The inner loop ends on the first status that isn't eOk, which also covers a category
    // without records.
    for (Kymo::ErrorStatus at = categories.moveFirst(); !categories.isEnd();
         at = categories.moveNext()) {
      EXPECT_EQ(at, Kymo::eOk);
      // Records keep their own position, apart from the categories', so walking them leaves the
      // outer loop's current category where it is.
      QorSpaceInfoRecordSet& records = file.records();
      for (Kymo::ErrorStatus found = records.findFirst(categories.currentId()); found == Kymo::eOk;
           found = records.findNext())
        names.push_back(categories.currentName() + "_" + records.currentName());
    }
    return names;
  }
};

TEST_F(QorSpaceStyleScheduleTest, AStyleExportedTwiceUpdatesItsRecordAndKeepsTheSpacesCounted)
{
  const KyDbObjectId style = addSizedStyle();
  const std::string file = freshFile("QorSpaceStyleTwice.sqlite");
  int rows = -1;
  // The space export makes the record first, with count 1 and 9.0 square metres. The style export
  // that follows must keep both.
  ASSERT_EQ(qorExportSpaceInfo({addSpace(style, 3000)}, file, rows), Kymo::eOk);
  {
    QorSpaceInfoDatabase schedule;
    ASSERT_EQ(schedule.open(file), Kymo::eOk);
    ASSERT_EQ(exportStyle(schedule, style, "Small"), Kymo::eOk);
    // The record current after the update is the one written, sizes and all.
    const QorSpaceInfoRecord& record = schedule.records().current();
    EXPECT_EQ(record.name, "Small");
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(schedule.records().areaUnit(), QorUnitCode::kSquareMeter);
    EXPECT_EQ(schedule.records().lengthUnit(), QorUnitCode::kMillimeter);
    // 12e6 square millimetres are held as 12.0 in the schedule's area unit, while lengths stay in
    // millimetres.
    EXPECT_DOUBLE_EQ(schedule.records().size(QorSpaceStyleData::kArea, QorSpaceStyleData::kNominal),
                     12.0);
  }
  // The style export passes the whole description on, so the second line is now present where the
  // space export had filed "Desks" alone.
  EXPECT_EQ(rowsOf(file), std::vector<std::string>{"Office|Small|K-'1'|Desks\nand chairs|1|9.0"});
  {
    QorDbSpaceStyle* opened = nullptr;
    ASSERT_EQ(qorOpenSpaceStyle(opened, style, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(opened->setNominalArea(15e6), Kymo::eOk);
    EXPECT_EQ(opened->setMaximumWidth(4500), Kymo::eOk);
    opened->close();
  }
  // This connection stays open while the checks below read through their own, so they see the
  // update only if it has been committed.
  QorSpaceInfoDatabase schedule;
  ASSERT_EQ(schedule.open(file), Kymo::eOk);
  ASSERT_EQ(exportStyle(schedule, style, "Small"), Kymo::eOk);
  EXPECT_EQ(rowsOf(file).size(), 1u) << "exported again, the record is updated in place";
  // Sizes follow the style's new values: 15e6 becomes 15.0 and the width 4500 is filed
  // unconverted. The minimum area is kept in the records table, the nominal area in sizes, and the
  // update must reuse the one sizes row.
  EXPECT_EQ(valueOf(file, "SELECT nominal_area FROM sizes"), 15.0);
  EXPECT_EQ(valueOf(file, "SELECT maximum_width FROM sizes"), 4500.0);
  EXPECT_EQ(valueOf(file, "SELECT minimum_area FROM records"), 8.0);
  EXPECT_EQ(valueOf(file, "SELECT count(*) FROM sizes"), 1.0);
}

TEST_F(QorSpaceStyleScheduleTest, EachCategorysRecordsComeBackInOrderWithTheirSizes)
{
  const KyDbObjectId small = addSizedStyle();
  const KyDbObjectId standard = addStyle("Office_Standard", "Office", "");
  // This style is put in the drawing but never exported, so the walk must not list it.
  addStyle("Lab", "Lab", "");
  const KyDbObjectId wet = addStyle("Lab_Wet", "Lab", "");
  const std::string file = freshFile("QorSpaceStyleWalk.sqlite");
  QorSpaceInfoDatabase schedule;
  ASSERT_EQ(schedule.open(file), Kymo::eOk);
  // The first element spells out std::pair so that the type of the list can be deduced; the other
  // braces convert to it.
  for (const auto& [id, name] : {std::pair{small, "Small"}, {standard, "Standard"}, {wet, "Wet"}})
    ASSERT_EQ(exportStyle(schedule, id, name), Kymo::eOk) << name;
  std::int64_t empty = 0;
  ASSERT_EQ(schedule.categories().addCategory("Empty", empty), Kymo::eOk);
  // Categories come in the order they were added, not by alphabet: Office stands before Lab.
  // "Empty" has no records and adds nothing.
  EXPECT_EQ(walk(schedule),
            (std::vector<std::string>{"Office_Small", "Office_Standard", "Lab_Wet"}));
  EXPECT_EQ(schedule.categories().moveNext(), Kymo::eKeyNotFound) << "past the last";
  EXPECT_EQ(schedule.records().findNext(), Kymo::eKeyNotFound);
  // Running past the last record leaves no current one, so nothing stale can be read or updated
  // afterwards.
  EXPECT_FALSE(schedule.records().hasCurrent());
  std::int64_t office = 0;
  // A find by name sets the current category again even after the walk has run off the end.
  ASSERT_EQ(schedule.categories().find("Office", office), Kymo::eOk);
  EXPECT_EQ(schedule.categories().currentName(), "Office");
  ASSERT_EQ(schedule.records().findFirst(office), Kymo::eOk);
  const QorSpaceInfoRecordSet& records = schedule.records();
  EXPECT_EQ(records.currentName(), "Small");
  EXPECT_EQ(records.currentDescription(), "Desks\nand chairs");
  // Rows are area, length and width; columns are nominal, minimum and maximum. The first row is 12
  // nominal, 8 minimum and no maximum, with areas converted and lengths as they were set.
  const double want[3][3] = {{12.0, 8.0, 0.0}, {4000, 3000, 6000}, {0, 0, 5000}};
  for (int measure = 0; measure < 3; ++measure)
    for (int bound = 0; bound < 3; ++bound)
      EXPECT_DOUBLE_EQ(records.size(measure, bound), want[measure][bound]) << measure << bound;
  // A measure or bound outside 0 to 2 answers 0 and doesn't read beyond the stored sizes.
  EXPECT_EQ(records.size(3, 0), 0.0);
  EXPECT_EQ(records.size(0, -1), 0.0);
}

TEST_F(QorSpaceStyleScheduleTest, ARefusedRecordLeavesNothingHalfWritten)
{
  const KyDbObjectId style = addSizedStyle();
  QorSpaceInfoDatabase schedule;
  ASSERT_EQ(schedule.open(freshFile("QorSpaceStyleRefused.sqlite")), Kymo::eOk);
  QorDbSpaceStyle* opened = nullptr;
  ASSERT_EQ(qorOpenSpaceStyle(opened, style, KyDbOpenMode::eForRead), Kymo::eOk);
  // The schedule has just been created and no record was looked up, so the update has no target.
  EXPECT_EQ(schedule.records().updateRecordFromStyle("", *opened), Kymo::eKeyNotFound)
      << "no record is current";
  std::int64_t office = 0;
  ASSERT_EQ(schedule.categories().addCategory("Office", office), Kymo::eOk);
  ASSERT_EQ(schedule.records().addRecordFromStyle("Small", "", office, *opened), Kymo::eOk);
  // The second add brings a different description, so the empty one read back below proves that
  // the refused call changed nothing in the existing record.
  EXPECT_EQ(schedule.records().addRecordFromStyle("Small", "again", office, *opened),
            Kymo::eDuplicateKey);
  opened->close();
  ASSERT_EQ(schedule.records().findFirst(office, "Small"), Kymo::eOk);
  EXPECT_EQ(schedule.records().currentDescription(), "");
  // A search that finds nothing clears the current record. "Small" was current just before, and an
  // update after this must not land on it.
  EXPECT_EQ(schedule.records().findFirst(office, "Large"), Kymo::eKeyNotFound);
  EXPECT_FALSE(schedule.records().hasCurrent());
}

/// A schedule as files were written before the styles' sizes were kept.
std::string olderSchedule(const std::string& file)
{
  // The caller builds this file twice under one name, and CREATE TABLE would fail on tables that
  // already exist.
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // There is no sizes table here, and the limits 8 and 20 stand in the record itself. The one
  // record has two spaces and a total of 30.
  EXPECT_EQ(
      sqlite3_exec(db,
                   "CREATE TABLE categories (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
                   "CREATE TABLE records (id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL,"
                   " name TEXT NOT NULL, key TEXT NOT NULL DEFAULT '',"
                   " description TEXT NOT NULL DEFAULT '',"
                   " minimum_area REAL NOT NULL DEFAULT 0, maximum_area REAL NOT NULL DEFAULT 0,"
                   " count INTEGER NOT NULL DEFAULT 0, total_area REAL NOT NULL DEFAULT 0,"
                   " UNIQUE (category_id, name));"
                   "INSERT INTO categories VALUES (1, 'Office');"
                   "INSERT INTO records VALUES (1, 1, 'A', 'K', 'Desks', 8, 20, 2, 30);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  return file;
}

TEST_F(QorSpaceStyleScheduleTest, AnOlderScheduleReadsItsRecordsWithoutUnits)
{
  const KyDbObjectId style = addSizedStyle();
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "writable");
    const std::string file = olderSchedule(path("QorSpaceStyleOlder.sqlite"));
    if (readOnly) {
      ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    }
    QorSpaceInfoDatabase schedule;
    ASSERT_EQ(schedule.open(file), Kymo::eOk);
    // Opening a writable file adds what is missing for the sizes; a read-only one still opens and
    // can be read, just without them.
    EXPECT_EQ(schedule.hasSizes(), !readOnly) << "a file that can be written gains the sizes";
    ASSERT_EQ(schedule.records().findFirst(1, "A"), Kymo::eOk);
    // Unit 0 means that none is recorded. That holds in the upgraded file too, since opening
    // doesn't invent a unit for an older row.
    EXPECT_EQ(schedule.records().areaUnit(), 0);
    // The maximum area of 20 comes from the record's own column, so it is readable whether or not
    // the file has sizes.
    EXPECT_EQ(schedule.records().size(QorSpaceStyleData::kArea, QorSpaceStyleData::kMaximum), 20);
    EXPECT_EQ(schedule.records().current().count, 2);
    QorDbSpaceStyle* opened = nullptr;
    ASSERT_EQ(qorOpenSpaceStyle(opened, style, KyDbOpenMode::eForRead), Kymo::eOk);
    // Compares success with writability: the add must work in the upgraded file and fail in the
    // read-only one, with no particular error code asked for.
    EXPECT_EQ(schedule.records().addRecordFromStyle("Small", "", 1, *opened) == Kymo::eOk,
              !readOnly);
    opened->close();
    chmod(file.c_str(), 0644);
    // In the writable pass "Small" has been added to the same category. Rows are sorted by name
    // and "A" comes first, so front() is the older row in both passes.
    EXPECT_EQ(rowsOf(file).front(), "Office|A|K|Desks|2|30.0") << "the older row stays as it was";
  }
}

} // namespace
