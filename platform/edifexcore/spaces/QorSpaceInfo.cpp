// QorSpaceInfo.cpp - space information entries and lists, the schedule file
// on SQLite, and the export of spaces into it.
#include "QorSpaceInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>

#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexStyles.h"

namespace {

// Turns spaces into schedule entries and files them in an SQLite database of categories, records
// and sizes. An export reads each space and its style into an entry, merges entries that share a
// category and record name, then opens the file and writes the merged records in one transaction,
// which is rolled back when a step fails. The category and record sets work on the database's
// single connection and remember a current row, which the stepping calls and updateRecordFromStyle
// start from. Prepared statements are kept by slot until the database is closed.
bool isInfoArea(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

/// Fails the way the engine's code says: a file that can't be written is
/// one the user can't open for writing, anything else the engine's failure.
Kymo::ErrorStatus infoStatusOf(int code)
{
  if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW)
    return Kymo::eOk;
  if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_NOTADB ||
      code == SQLITE_PERM)
    return Kymo::eCantOpenFile;
  // The low byte of an extended SQLite code is its primary code: a unique violation reported as
  // 2067 gives 19, SQLITE_CONSTRAINT. A lock held by another connection falls through to the
  // general failure.
  if ((code & 0xFF) == SQLITE_CONSTRAINT)
    return Kymo::eDuplicateKey;
  return Kymo::eHostCallFailed;
}

/// A kept statement, reset and cleared of its values for one use.
class QorInfoStatement {
public:
  // The statement is borrowed from the database, which finalizes it on close. It is null when the
  // database is not open or the SQL can't be prepared, so isValid has to be asked before binding.
  // Two live wrappers on one slot would share a statement and disturb each other.
  QorInfoStatement(QorSpaceInfoDatabase& database, int slot, const char* sql)
      : mStatement(database.statement(slot, sql))
  {
  }
  // Resetting ends a query that stopped at its row; left there, it would keep its read of the file
  // open. Clearing the bindings keeps this use's values out of the next.
  ~QorInfoStatement()
  {
    if (mStatement) {
      sqlite3_reset(mStatement);
      sqlite3_clear_bindings(mStatement);
    }
  }
  QorInfoStatement(const QorInfoStatement&) = delete;
  QorInfoStatement& operator=(const QorInfoStatement&) = delete;

  bool isValid() const { return mStatement != nullptr; }
  // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so a temporary string
  // can be bound. Parameter numbers start at 1, while column numbers start at 0.
  QorInfoStatement& text(int index, const std::string& value)
  {
    sqlite3_bind_text(mStatement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  QorInfoStatement& integer(int index, std::int64_t value)
  {
    sqlite3_bind_int64(mStatement, index, value);
    return *this;
  }
  QorInfoStatement& real(int index, double value)
  {
    sqlite3_bind_double(mStatement, index, value);
    return *this;
  }
  /// SQLITE_ROW, SQLITE_DONE or the failure.
  int step() { return sqlite3_step(mStatement); }
  sqlite3_stmt* get() { return mStatement; }

private:
  sqlite3_stmt* mStatement;
};

std::string columnText(sqlite3_stmt* statement, int column)
{
  // The text is asked for before its byte count, so the count is that of the UTF-8 form. The
  // pointer lasts only until the statement moves on or is reset, hence the copy; a NULL column
  // gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// A slot stands for one SQL text, since the database keeps whatever was first prepared in it. New
// slots go before the last enumerator, which gives the size of the statement table.
enum InfoStatementSlot {
  kFindCategory,
  kAddCategory,
  kNextCategory,
  kFindRecord,
  kNextRecord,
  kAddRecord,
  kUpdateRecord,
  kUpdateStyleRecord,
  kWriteSizes,
  kInfoStatementSlots
};

// IF NOT EXISTS lets this run on every writable open without touching tables already there. The
// UNIQUE rules are what make a second category of one name, or a second record of one name in a
// category, fail as a duplicate key.
constexpr const char* kInfoSchema =
    "CREATE TABLE IF NOT EXISTS categories ("
    " id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS records ("
    " id INTEGER PRIMARY KEY,"
    " category_id INTEGER NOT NULL REFERENCES categories(id),"
    " name TEXT NOT NULL, key TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',"
    " minimum_area REAL NOT NULL DEFAULT 0, maximum_area REAL NOT NULL DEFAULT 0,"
    " count INTEGER NOT NULL DEFAULT 0, total_area REAL NOT NULL DEFAULT 0,"
    " UNIQUE (category_id, name));"
    // Beside the records, so that files written before keep their rows as
    // they are; the limits of the areas stay the records' own.
    "CREATE TABLE IF NOT EXISTS sizes ("
    " record_id INTEGER PRIMARY KEY REFERENCES records(id),"
    " area_unit INTEGER NOT NULL DEFAULT 0, length_unit INTEGER NOT NULL DEFAULT 0,"
    " nominal_area REAL NOT NULL DEFAULT 0,"
    " nominal_length REAL NOT NULL DEFAULT 0, minimum_length REAL NOT NULL DEFAULT 0,"
    " maximum_length REAL NOT NULL DEFAULT 0, nominal_width REAL NOT NULL DEFAULT 0,"
    " minimum_width REAL NOT NULL DEFAULT 0, maximum_width REAL NOT NULL DEFAULT 0);";

/// The columns of a record and its sizes, in the order takeRecordRow reads them.
std::string recordQuery(bool withSizes, const char* where)
{
  // Without the sizes table nine zeros take the places of its columns, so column numbers 9 to 17
  // mean the same either way. The LEFT JOIN keeps a record that has no sizes row; its NULLs are
  // read as 0.
  const std::string sizes =
      withSizes ? " s.area_unit, s.length_unit, s.nominal_area, s.nominal_length,"
                  " s.minimum_length, s.maximum_length, s.nominal_width, s.minimum_width,"
                  " s.maximum_width FROM records r LEFT JOIN sizes s ON s.record_id = r.id"
                : " 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM records r";
  return "SELECT r.id, r.category_id, r.name, r.key, r.description, r.minimum_area,"
         " r.maximum_area, r.count, r.total_area," +
         sizes + " WHERE " + where;
}

void takeRecordRow(sqlite3_stmt* row, QorSpaceInfoRecord& record)
{
  record.id = sqlite3_column_int64(row, 0);
  record.categoryId = sqlite3_column_int64(row, 1);
  record.name = columnText(row, 2);
  record.key = columnText(row, 3);
  record.description = columnText(row, 4);
  record.count = int(sqlite3_column_int64(row, 7));
  record.totalArea = sqlite3_column_double(row, 8);
  record.areaUnit = sqlite3_column_int(row, 9);
  record.lengthUnit = sqlite3_column_int(row, 10);
  auto& sizes = record.sizes;
  // The area's three bounds come from two tables: the nominal one from sizes, the limits from the
  // record. They are stored in the order nominal, minimum, maximum.
  sizes[QorSpaceStyleData::kArea] = {sqlite3_column_double(row, 11), sqlite3_column_double(row, 5),
                                     sqlite3_column_double(row, 6)};
  // The column is worked out from measure and bound, with length as measure 1 and width as 2. The
  // minimum width, measure 2 and bound 1, is read from 12 + 3 + 1 = 16. The order of the columns
  // in recordQuery has to stay in step.
  for (int measure : {QorSpaceStyleData::kLength, QorSpaceStyleData::kWidth})
    for (int bound = 0; bound < 3; ++bound)
      sizes[std::size_t(measure)][std::size_t(bound)] =
          sqlite3_column_double(row, 12 + 3 * (measure - 1) + bound);
}

/// A file nobody may write to is opened for reading only, whoever runs us:
/// its owner marked it so.
bool isMarkedReadOnly(const std::string& path)
{
  // Any one write bit, the owner's, the group's or the others', makes the file writable here: mode
  // 0444 counts as read-only and 0644 does not. A path that can't be examined is not marked, so a
  // new file can still be created.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0;
}

/// Why the engine must not be handed the path, as the readers say it: only a
/// plain file (or none yet) is a schedule; null when it may be.
const char* whyNoSchedule(const std::string& path)
{
  // A path that can't be examined gives null too and is left for SQLite to create or refuse. Links
  // are followed, so a link to a folder is named as a folder.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
    return nullptr;
  return S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a plain file";
}

} // namespace

// Negative, infinite and not-a-number areas are refused, and the entry then keeps the area it had.
Kymo::ErrorStatus QorSpaceInfoEntry::setArea(double area)
{
  if (!isInfoArea(area))
    return Kymo::eInvalidInput;
  mArea = area;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpaceInfoEntry::setAreaLimits(double minimum, double maximum)
{
  // Both limits are tested before either is stored, so a refused call leaves the old pair whole.
  if (!isInfoArea(minimum) || !isInfoArea(maximum))
    return Kymo::eInvalidInput;
  mMinimumArea = minimum;
  mMaximumArea = maximum;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpaceInfoEntry::setTotals(int count, double totalArea)
{
  if (count < 0 || !isInfoArea(totalArea))
    return Kymo::eInvalidInput;
  mCount = count;
  mTotalArea = totalArea;
  return Kymo::eOk;
}

void QorSpaceInfoEntryList::append(const QorSpaceInfoEntry& entry)
{
  mEntries.push_back(entry);
  // Totals set from outside can't be extended by one entry, so they are dropped and everything is
  // counted anew, the new entry included. Counted totals just take the entry on top.
  if (mTotalsGiven)
    recountTotals();
  else
    addToTotals(entry);
}

// The comparison is exact, letter case included. The list may hold the same category and name more
// than once; the first of them is returned, or -1 when there is none.
int QorSpaceInfoEntryList::find(const std::string& category, const std::string& name) const
{
  for (std::size_t i = 0; i < mEntries.size(); ++i)
    if (mEntries[i].category() == category && mEntries[i].name() == name)
      return int(i);
  return -1;
}

const QorSpaceInfoEntry* QorSpaceInfoEntryList::at(int index) const
{
  // The pointer leads into the list's own storage, so a later append may leave it dangling.
  return index >= 0 && index < count() ? &mEntries[std::size_t(index)] : nullptr;
}

Kymo::ErrorStatus QorSpaceInfoEntryList::setAt(int index, const QorSpaceInfoEntry& entry)
{
  if (!at(index))
    return Kymo::eInvalidIndex;
  QorSpaceInfoEntry& held = mEntries[std::size_t(index)];
  // A mark or a text changed leaves the totals as they are.
  const bool sameTotals = held.category() == entry.category() && held.count() == entry.count() &&
                          held.area() == entry.area() && held.totalArea() == entry.totalArea();
  held = entry;
  if (!sameTotals)
    recountTotals();
  return Kymo::eOk;
}

const QorSpaceInfoEntry* QorSpaceInfoEntryList::totalsAt(int index) const
{
  return index >= 0 && index < totalsCount() ? &mTotals[std::size_t(index)] : nullptr;
}

Kymo::ErrorStatus QorSpaceInfoEntryList::setTotalsAt(int index, const QorSpaceInfoEntry& totals)
{
  if (!totalsAt(index))
    return Kymo::eInvalidIndex;
  mTotals[std::size_t(index)] = totals;
  // From here on the totals are no longer the sum of the entries. The mark lasts until the next
  // recount, which throws the given figures away.
  mTotalsGiven = true;
  return Kymo::eOk;
}

void QorSpaceInfoEntryList::recountTotals()
{
  mTotals.clear();
  // The slots hold positions in mTotals, so the two must be emptied together.
  mTotalSlots.clear();
  mTotalsGiven = false;
  for (const QorSpaceInfoEntry& entry : mEntries)
    addToTotals(entry);
}

// Each entry counts as its own count of spaces (at least one) with its total area.
void QorSpaceInfoEntryList::addToTotals(const QorSpaceInfoEntry& entry)
{
  // The position offered is the one a new total would take, and it is used only when the category
  // is new. Totals therefore stand in the order in which their categories first appear.
  auto [slot, added] = mTotalSlots.try_emplace(entry.category(), mTotals.size());
  if (added) {
    mTotals.emplace_back();
    mTotals.back().setCategory(entry.category());
  }
  QorSpaceInfoEntry& sum = mTotals[slot->second];
  // An entry with count 0 stands for one space and brings its own area. An entry of 3 spaces
  // totalling 60 followed by one with count 0 and area 12.5 gives the category 4 spaces and 72.5.
  const int spaces = std::max(entry.count(), 1);
  const double area = entry.count() > 0 ? entry.totalArea() : entry.area();
  sum.setTotals(sum.count() + spaces, sum.totalArea() + area);
}

QorSpaceInfoDatabase::QorSpaceInfoDatabase()
    : mStatements(kInfoStatementSlots, nullptr), mCategories(*this), mRecords(*this)
{
}

QorSpaceInfoDatabase::~QorSpaceInfoDatabase()
{
  close();
}

void QorSpaceInfoDatabase::close()
{
  // The statements go first because sqlite3_close refuses a connection that still has unfinalized
  // ones. Both calls accept null, so closing twice, or without having opened, does nothing.
  for (sqlite3_stmt*& statement : mStatements) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  sqlite3_close(mDb);
  mDb = nullptr;
}

Kymo::ErrorStatus QorSpaceInfoDatabase::open(const std::string& path)
{
  close();
  // The path is looked at before SQLite gets it, and the reason is kept in mLastFailure because
  // there is no connection to ask for a message.
  if (const char* why = whyNoSchedule(path)) {
    mLastFailure = why;
    return Kymo::eCantOpenFile;
  }
  sqlite3* db = nullptr;
  const int mode =
      isMarkedReadOnly(path) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int opened = sqlite3_open_v2(path.c_str(), &db, mode, nullptr);
  // SQLite usually hands back a connection even when opening fails. It is stored before the test
  // so that close can free it, and the message is copied first because it belongs to that
  // connection.
  mDb = db;
  if (opened != SQLITE_OK) {
    mLastFailure = sqlite3_errmsg(db);
    close();
    return Kymo::eCantOpenFile;
  }
  // A read-only file can still be read: the tables are made only when missing.
  const bool readOnly = sqlite3_db_readonly(mDb, "main") == 1;
  // SQLite reads the file only when a statement needs it, so this is also where a file that is no
  // database is found out. On a read-only file the query returns no rows; it merely has to
  // compile, which fails when either table is missing.
  const char* sql = readOnly ? "SELECT count(*) FROM categories, records LIMIT 0" : kInfoSchema;
  if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    mLastFailure = sqlite3_errmsg(mDb);
    close();
    return Kymo::eCantOpenFile;
  }
  // A writable file has just been given the table, so it can be missing only from a read-only one.
  // The answer decides which form of recordQuery is used.
  mHasSizes = sqlite3_table_column_metadata(mDb, "main", "sizes", "record_id", nullptr, nullptr,
                                            nullptr, nullptr, nullptr) == SQLITE_OK;
  return Kymo::eOk;
}

std::string QorSpaceInfoDatabase::lastMessage() const
{
  // With an open connection this is the message of its latest call, so it has to be read before
  // any further SQL runs. After a failed open it is the text saved then.
  return mDb ? std::string(sqlite3_errmsg(mDb)) : mLastFailure;
}

sqlite3_stmt* QorSpaceInfoDatabase::statement(int slot, const char* sql)
{
  if (!mDb)
    return nullptr;
  // The SQL is looked at only while the slot is empty; later calls get the kept statement whatever
  // text they pass. A failed preparation leaves the slot empty, so the next call tries again.
  sqlite3_stmt*& kept = mStatements[std::size_t(slot)];
  if (!kept && sqlite3_prepare_v2(mDb, sql, -1, &kept, nullptr) != SQLITE_OK)
    kept = nullptr;
  return kept;
}

Kymo::ErrorStatus QorSpaceInfoDatabase::begin()
{
  if (!mDb)
    return Kymo::eCantOpenFile;
  // IMMEDIATE asks for the write lock at once, so another writer holding the file shows up here
  // and not halfway through the records.
  return infoStatusOf(sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
}

Kymo::ErrorStatus QorSpaceInfoDatabase::commit()
{
  if (!mDb)
    return Kymo::eCantOpenFile;
  return infoStatusOf(sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr));
}

void QorSpaceInfoDatabase::rollback()
{
  // Autocommit is off only inside a transaction. That makes this harmless after a failed begin, or
  // when SQLite has already rolled back by itself.
  if (mDb && !sqlite3_get_autocommit(mDb))
    sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

Kymo::ErrorStatus QorSpaceInfoCategorySet::find(const std::string& name, std::int64_t& id)
{
  QorInfoStatement query(mDatabase, kFindCategory, "SELECT id FROM categories WHERE name = ?1");
  if (!query.isValid())
    return Kymo::eHostCallFailed;
  const int code = query.text(1, name).step();
  if (code == SQLITE_DONE)
    return Kymo::eKeyNotFound;
  if (code != SQLITE_ROW)
    return infoStatusOf(code);
  // The found category also becomes the current one, so moveNext goes on from it in id order. When
  // nothing is found, both the id and the current category stay as they were.
  id = mCurrentId = sqlite3_column_int64(query.get(), 0);
  mCurrentName = name;
  mHasCurrent = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpaceInfoCategorySet::stepAfter(std::int64_t id)
{
  // Cleared before the query, so that past the last category, or after a failure, moveNext reports
  // eKeyNotFound instead of starting over from an old place.
  mHasCurrent = false;
  QorInfoStatement query(mDatabase, kNextCategory,
                         "SELECT id, name FROM categories WHERE id > ?1 ORDER BY id LIMIT 1");
  if (!query.isValid())
    return Kymo::eHostCallFailed;
  const int code = query.integer(1, id).step();
  if (code == SQLITE_DONE)
    return Kymo::eKeyNotFound;
  if (code != SQLITE_ROW)
    return infoStatusOf(code);
  mCurrentId = sqlite3_column_int64(query.get(), 0);
  mCurrentName = columnText(query.get(), 1);
  mHasCurrent = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpaceInfoCategorySet::moveFirst()
{
  // The lowest 64-bit value lies below the ids SQLite hands out, so the first step lands on the
  // smallest id in the table.
  return stepAfter(std::numeric_limits<std::int64_t>::min());
}

Kymo::ErrorStatus QorSpaceInfoCategorySet::moveNext()
{
  if (!mHasCurrent)
    return Kymo::eKeyNotFound;
  return stepAfter(mCurrentId);
}

Kymo::ErrorStatus QorSpaceInfoCategorySet::addCategory(const std::string& name, std::int64_t& id)
{
  QorInfoStatement insert(mDatabase, kAddCategory, "INSERT INTO categories (name) VALUES (?1)");
  if (!insert.isValid())
    return Kymo::eHostCallFailed;
  // A name already in the table breaks its UNIQUE rule and comes back as eDuplicateKey, with the
  // current category unchanged.
  if (auto es = infoStatusOf(insert.text(1, name).step()); es != Kymo::eOk)
    return es;
  // The id column is the table's rowid, so the last inserted rowid is the new category's id. It
  // must be read before anything else is inserted on this connection.
  id = mCurrentId = sqlite3_last_insert_rowid(mDatabase.handle());
  mCurrentName = name;
  mHasCurrent = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSpaceInfoRecordSet::find(std::int64_t categoryId, const std::string& name,
                                              QorSpaceInfoEntry& entry)
{
  // The entry is filled only when the record is found. Its category, space id and own area are not
  // set here, because the record set knows the category by id alone.
  if (auto es = findFirst(categoryId, name); es != Kymo::eOk)
    return es;
  entry.setName(name);
  entry.setKey(mCurrent.key);
  entry.setDescription(mCurrent.description);
  entry.setAreaLimits(size(QorSpaceStyleData::kArea, QorSpaceStyleData::kMinimum),
                      size(QorSpaceStyleData::kArea, QorSpaceStyleData::kMaximum));
  entry.setTotals(mCurrent.count, mCurrent.totalArea);
  return Kymo::eOk;
}

namespace {

/// The row a query steps to becomes the set's current record.
Kymo::ErrorStatus takeCurrent(QorInfoStatement& query, QorSpaceInfoRecord& record, bool& has)
{
  // Whatever goes wrong below, the set then has no current record, and findNext and
  // updateRecordFromStyle refuse to go on.
  has = false;
  if (!query.isValid())
    return Kymo::eHostCallFailed;
  const int code = query.step();
  if (code == SQLITE_DONE)
    return Kymo::eKeyNotFound;
  if (code != SQLITE_ROW)
    return infoStatusOf(code);
  takeRecordRow(query.get(), record);
  has = true;
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus QorSpaceInfoRecordSet::findFirst(std::int64_t categoryId, const std::string& name)
{
  // The SQL depends on hasSizes, yet its slot keeps the first form prepared. The two agree because
  // open settles hasSizes afresh after close has emptied the slots.
  const std::string sql = recordQuery(mDatabase.hasSizes(), "r.category_id = ?1 AND r.name = ?2");
  QorInfoStatement query(mDatabase, kFindRecord, sql.c_str());
  if (query.isValid())
    query.integer(1, categoryId).text(2, name);
  return takeCurrent(query, mCurrent, mHasCurrent);
}

Kymo::ErrorStatus QorSpaceInfoRecordSet::findFirst(std::int64_t categoryId)
{
  // A placeholder with the lowest possible id stands before the category's first record, so
  // findNext does the work for the first row too. A category without records ends with
  // eKeyNotFound and no current record.
  mCurrent = QorSpaceInfoRecord();
  mCurrent.categoryId = categoryId;
  mCurrent.id = std::numeric_limits<std::int64_t>::min();
  mHasCurrent = true;
  return findNext();
}

Kymo::ErrorStatus QorSpaceInfoRecordSet::findNext()
{
  if (!mHasCurrent)
    return Kymo::eKeyNotFound;
  const std::string sql =
      recordQuery(mDatabase.hasSizes(), "r.category_id = ?1 AND r.id > ?2 ORDER BY r.id LIMIT 1");
  QorInfoStatement query(mDatabase, kNextRecord, sql.c_str());
  // The category and id are bound before takeCurrent overwrites mCurrent with the next row. Each
  // step is a new query by id, so no cursor stays open between calls.
  if (query.isValid())
    query.integer(1, mCurrent.categoryId).integer(2, mCurrent.id);
  return takeCurrent(query, mCurrent, mHasCurrent);
}

double QorSpaceInfoRecordSet::size(int measure, int bound) const
{
  // Both numbers index fixed tables of three, so anything outside 0 to 2 gives 0, which a stored
  // size can be as well.
  if (measure < 0 || measure > 2 || bound < 0 || bound > 2)
    return 0.0;
  return mCurrent.sizes[std::size_t(measure)][std::size_t(bound)];
}

namespace {

/// Binds the entry's values from parameter 3 on, as add and update take them.
void bindRecordValues(QorInfoStatement& statement, const QorSpaceInfoEntry& entry)
{
  // Parameters 1 and 2 are the category id and the name in both statements, values in one and
  // search terms in the other. That shared numbering lets one function serve both.
  statement.text(3, entry.key())
      .text(4, entry.description())
      .real(5, entry.minimumArea())
      .real(6, entry.maximumArea())
      .integer(7, entry.count())
      .real(8, entry.totalArea());
}

} // namespace

Kymo::ErrorStatus QorSpaceInfoRecordSet::addRecord(std::int64_t categoryId,
                                                   const QorSpaceInfoEntry& entry)
{
  QorInfoStatement insert(mDatabase, kAddRecord,
                          "INSERT INTO records (category_id, name, key, description,"
                          " minimum_area, maximum_area, count, total_area)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  if (!insert.isValid())
    return Kymo::eHostCallFailed;
  insert.integer(1, categoryId).text(2, entry.name());
  bindRecordValues(insert, entry);
  // The new record does not become the current one, and no sizes row is made for it; its sizes
  // read as zeros until a style is written to it.
  return infoStatusOf(insert.step());
}

Kymo::ErrorStatus QorSpaceInfoRecordSet::updateRecord(std::int64_t categoryId,
                                                      const QorSpaceInfoEntry& entry)
{
  QorInfoStatement update(mDatabase, kUpdateRecord,
                          "UPDATE records SET key = ?3, description = ?4, minimum_area = ?5,"
                          " maximum_area = ?6, count = ?7, total_area = ?8"
                          " WHERE category_id = ?1 AND name = ?2");
  if (!update.isValid())
    return Kymo::eHostCallFailed;
  update.integer(1, categoryId).text(2, entry.name());
  bindRecordValues(update, entry);
  if (auto es = infoStatusOf(update.step()); es != Kymo::eOk)
    return es;
  // SQLite counts a matched row as changed even when its values were equal already, so 0 means
  // that there is no such record. The unique pair of category and name rules out more than one.
  return sqlite3_changes(mDatabase.handle()) == 1 ? Kymo::eOk : Kymo::eKeyNotFound;
}

namespace {

/// The unit codes of the style's drawing, 0 each without a set-up.
std::pair<int, int> styleUnits(const QorDbSpaceStyle& style)
{
  QorDbVarsQdfSetup* setUp =
      QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, style.database());
  if (!setUp)
    return {0, 0};
  const std::pair<int, int> units{setUp->areaDisplayUnit(), setUp->linearUnit()};
  setUp->close();
  return units;
}

double styleAreaShown(const QorDbSpaceStyle& style, int bound)
{
  return QorDbSpaceStyle::areaInDisplayUnits(style.size(QorSpaceStyleData::kArea, bound),
                                             style.database());
}

/// A record's statements undone together when one fails, inside the
/// caller's transaction or on their own.
class QorInfoSavepoint {
public:
  explicit QorInfoSavepoint(sqlite3* db)
      : mDb(db),
        mOpen(sqlite3_exec(db, "SAVEPOINT style_record", nullptr, nullptr, nullptr) == SQLITE_OK)
  {
  }
  ~QorInfoSavepoint()
  {
    // ROLLBACK TO undoes the statements but leaves the savepoint on the stack, so it is released
    // as well. This runs on every way out that did not reach a successful release, early returns
    // included.
    if (mOpen)
      sqlite3_exec(mDb, "ROLLBACK TO style_record; RELEASE style_record", nullptr, nullptr,
                   nullptr);
  }
  QorInfoSavepoint(const QorInfoSavepoint&) = delete;
  QorInfoSavepoint& operator=(const QorInfoSavepoint&) = delete;
  Kymo::ErrorStatus release(Kymo::ErrorStatus es)
  {
    if (!mOpen)
      return Kymo::eHostCallFailed;
    // The failure is passed through with the savepoint still open, and the destructor then undoes
    // the statements.
    if (es != Kymo::eOk)
      return es;
    mOpen = false;
    return infoStatusOf(sqlite3_exec(mDb, "RELEASE style_record", nullptr, nullptr, nullptr));
  }

private:
  sqlite3* mDb;
  bool mOpen;
};

} // namespace

Kymo::ErrorStatus QorSpaceInfoRecordSet::writeSizes(std::int64_t recordId,
                                                    const QorDbSpaceStyle& style)
{
  // REPLACE takes the place of an earlier row for the same record, so adding and updating can both
  // come through here.
  QorInfoStatement write(mDatabase, kWriteSizes,
                         "INSERT OR REPLACE INTO sizes (record_id, area_unit, length_unit,"
                         " nominal_area, nominal_length, minimum_length, maximum_length,"
                         " nominal_width, minimum_width, maximum_width)"
                         " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  if (!write.isValid())
    return mDatabase.hasSizes() ? Kymo::eHostCallFailed : Kymo::eCantOpenFile;
  const auto [areaUnit, lengthUnit] = styleUnits(style);
  write.integer(1, recordId).integer(2, areaUnit).integer(3, lengthUnit);
  write.real(4, styleAreaShown(style, QorSpaceStyleData::kNominal));
  // Numbering runs on from the nominal area: the nominal length is parameter 5 and the maximum
  // width 5 + 3 + 2 = 10. Lengths go in as the style holds them, while areas are converted to
  // display units. The area's limits are not repeated, as the records table has them.
  for (int measure : {QorSpaceStyleData::kLength, QorSpaceStyleData::kWidth})
    for (int bound = 0; bound < 3; ++bound)
      write.real(5 + 3 * (measure - 1) + bound, style.size(measure, bound));
  return infoStatusOf(write.step());
}

Kymo::ErrorStatus QorSpaceInfoRecordSet::addRecordFromStyle(const std::string& name,
                                                            const std::string& description,
                                                            std::int64_t categoryId,
                                                            const QorDbSpaceStyle& style)
{
  QorSpaceInfoEntry entry;
  entry.setName(name);
  entry.setKey(style.key());
  entry.setDescription(description);
  entry.setAreaLimits(styleAreaShown(style, QorSpaceStyleData::kMinimum),
                      styleAreaShown(style, QorSpaceStyleData::kMaximum));
  QorInfoSavepoint savepoint(mDatabase.handle());
  Kymo::ErrorStatus es = addRecord(categoryId, entry);
  if (es == Kymo::eOk)
    es = writeSizes(sqlite3_last_insert_rowid(mDatabase.handle()), style);
  if (auto done = savepoint.release(es); done != Kymo::eOk)
    return done;
  // Reading the record back makes it the current one, with its sizes as stored.
  return findFirst(categoryId, name);
}

Kymo::ErrorStatus QorSpaceInfoRecordSet::updateRecordFromStyle(const std::string& description,
                                                               const QorDbSpaceStyle& style)
{
  if (!mHasCurrent)
    return Kymo::eKeyNotFound;
  // Created before the statement and so destroyed after it: the update is already reset when the
  // savepoint is undone.
  QorInfoSavepoint savepoint(mDatabase.handle());
  // The count and total area are left out, so refreshing a record from its style keeps the figures
  // of the last export.
  QorInfoStatement update(mDatabase, kUpdateStyleRecord,
                          "UPDATE records SET key = ?2, description = ?3, minimum_area = ?4,"
                          " maximum_area = ?5 WHERE id = ?1");
  if (!update.isValid())
    return Kymo::eHostCallFailed;
  update.integer(1, mCurrent.id).text(2, style.key()).text(3, description);
  update.real(4, styleAreaShown(style, QorSpaceStyleData::kMinimum));
  update.real(5, styleAreaShown(style, QorSpaceStyleData::kMaximum));
  Kymo::ErrorStatus es = infoStatusOf(update.step());
  if (es == Kymo::eOk && sqlite3_changes(mDatabase.handle()) != 1)
    es = Kymo::eKeyNotFound;
  if (es == Kymo::eOk)
    es = writeSizes(mCurrent.id, style);
  if (auto done = savepoint.release(es); done != Kymo::eOk)
    return done;
  // findFirst takes the name by reference and fills mCurrent, so it is given a copy that stays
  // unchanged while the record is overwritten.
  const QorSpaceInfoRecord written = mCurrent;
  return findFirst(written.categoryId, written.name);
}

std::string qorSpaceInfoRecordName(const std::string& infoName, const std::string& category)
{
  const std::string prefix = category + "_";
  // In the category "Office", "Office_Meeting" becomes "Meeting" and "OfficeMeeting" stays as it
  // is. "Office_" alone also stays, since stripping it would leave no name.
  if (!category.empty() && infoName.size() > prefix.size() && infoName.starts_with(prefix))
    return infoName.substr(prefix.size());
  return infoName;
}

std::string qorSpaceInfoFirstLine(const std::string& text)
{
  // Without a line break the search gives npos and the whole text is taken. "Meeting
  // room\r\nSecond floor" is cut at the newline, and the carriage return left at the end is then
  // dropped.
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

bool qorSpaceInfoEntryOf(KyDbObjectId spaceId, QorSpaceInfoEntry& entry)
{
  QorDbSpace* space = nullptr;
  if (qorOpenSpace(space, spaceId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  // The schedule lists the floor left by the interference objects, as the
  // drawing shows areas, in its area unit.
  KyDbDatabase* database = space->database();
  // The area and the style's id are taken while the space is open. It is closed before the style
  // is opened, so no path below has to remember it.
  const double area = QorDbSpaceStyle::areaInDisplayUnits(space->netArea(), database);
  const KyDbObjectId styleId = space->styleId();
  space->close();
  QorDbSpaceStyle* style = nullptr;
  // A space without a readable style gives no entry, because category, name, key and limits all
  // come from the style. The caller's entry is untouched up to here.
  if (styleId.isNull() || qorOpenSpaceStyle(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  std::string infoName = style->infoName();
  if (infoName.empty())
    style->getEntryName(infoName);
  entry.setSpaceId(spaceId);
  entry.setCategory(style->categoryName());
  entry.setName(infoName);
  entry.setKey(style->key());
  entry.setDescription(qorSpaceInfoFirstLine(style->description()));
  entry.setAreaLimits(QorDbSpaceStyle::areaInDisplayUnits(style->minimumArea(), database),
                      QorDbSpaceStyle::areaInDisplayUnits(style->maximumArea(), database));
  entry.setArea(area);
  style->close();
  return true;
}

namespace {

Kymo::ErrorStatus writeInfoEntry(QorSpaceInfoDatabase& database, const QorSpaceInfoEntry& entry)
{
  std::int64_t categoryId = 0;
  Kymo::ErrorStatus es = database.categories().find(entry.category(), categoryId);
  if (es == Kymo::eKeyNotFound)
    es = database.categories().addCategory(entry.category(), categoryId);
  if (es != Kymo::eOk)
    return es;
  // This entry just receives what the lookup finds; its values are not used. The status alone
  // decides between update and insert.
  QorSpaceInfoEntry filed;
  es = database.records().find(categoryId, entry.name(), filed);
  if (es == Kymo::eOk)
    return database.records().updateRecord(categoryId, entry);
  if (es == Kymo::eKeyNotFound)
    return database.records().addRecord(categoryId, entry);
  return es;
}

} // namespace

QorSpaceInfoEntryList qorSpaceInfoEntries(const std::vector<KyDbObjectId>& spaces)
{
  std::map<std::pair<std::string, std::string>, QorSpaceInfoEntry> records;
  for (KyDbObjectId spaceId : spaces) {
    QorSpaceInfoEntry entry;
    if (!qorSpaceInfoEntryOf(spaceId, entry))
      continue;
    // The name is shortened before it becomes part of the key, so "Office_Meeting" and "Meeting"
    // in the category "Office" fall into one record.
    entry.setName(qorSpaceInfoRecordName(entry.name(), entry.category()));
    auto [slot, added] = records.try_emplace({entry.category(), entry.name()}, entry);
    QorSpaceInfoEntry& record = slot->second;
    // The first space of a record supplies its key, description and limits; later ones add just
    // their number and area. Areas of 20 and 30 add 2 to the count and 50 to the total.
    record.setTotals(record.count() + 1, record.totalArea() + entry.area());
  }
  QorSpaceInfoEntryList list;
  // The map is sorted by category and then name, so the list comes out in that order whatever
  // order the spaces were given in.
  for (const auto& [key, entry] : records)
    list.append(entry);
  return list;
}

Kymo::ErrorStatus qorExportSpaceInfo(const std::vector<KyDbObjectId>& spaces,
                                     const std::string& path, int& rows, std::string* message)
{
  QorSpaceInfoEntryList entries;
  // Spaces that give no entry are passed over without failing the export. Entries are added one
  // per space here, and the merging is left to qorExportSpaceInfoEntries.
  for (KyDbObjectId spaceId : spaces)
    if (QorSpaceInfoEntry entry; qorSpaceInfoEntryOf(spaceId, entry))
      entries.append(entry);
  return qorExportSpaceInfoEntries(entries, path, rows, message);
}

Kymo::ErrorStatus qorExportSpaceInfoEntries(const QorSpaceInfoEntryList& entries,
                                            const std::string& path, int& rows,
                                            std::string* message)
{
  rows = 0;
  // One record per category and record name, counting every entry of it.
  std::map<std::pair<std::string, std::string>, QorSpaceInfoEntry> records;
  for (int i = 0; i < entries.count(); ++i) {
    QorSpaceInfoEntry entry = *entries.at(i);
    entry.setName(qorSpaceInfoRecordName(entry.name(), entry.category()));
    const int spaces = std::max(entry.count(), 1);
    const double area = entry.count() > 0 ? entry.totalArea() : entry.area();
    // The entry's own figures were taken just above. Without this reset the first entry of a
    // record would be counted twice: 3 spaces would be filed as 6.
    entry.setTotals(0, 0.0);
    auto [slot, added] = records.try_emplace({entry.category(), entry.name()}, entry);
    QorSpaceInfoEntry& record = slot->second;
    record.setTotals(record.count() + spaces, record.totalArea() + area);
  }
  QorSpaceInfoDatabase database;
  // The file is opened after the merging, so the write lock is held for the writing alone. An
  // empty list still opens the file and creates it with its tables if there was none.
  Kymo::ErrorStatus es = database.open(path);
  if (es == Kymo::eOk)
    es = database.begin();
  int written = 0;
  // The loop stops at the first record that fails, and the status then skips the commit.
  for (auto it = records.begin(); es == Kymo::eOk && it != records.end(); ++it)
    if ((es = writeInfoEntry(database, it->second)) == Kymo::eOk)
      ++written;
  if (es == Kymo::eOk)
    es = database.commit();
  if (es != Kymo::eOk) {
    if (message)
      *message = database.lastMessage();
    database.rollback();
    return es;
  }
  // Set only once the commit has succeeded, so a failed export reports 0. The number counts
  // records, not the spaces merged into them.
  rows = written;
  return Kymo::eOk;
}
