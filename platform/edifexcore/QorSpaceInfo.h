// QorSpaceInfo.h - space information: what a space contributes to a room
// schedule (entries and lists of them with totals per category), and the
// schedule's database, an SQLite file with a table of categories and a
// table of records (category, name, key and values). Every query binds its
// values as parameters, so names with quotes are stored as given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"

struct sqlite3;
struct sqlite3_stmt;

/// One row of a schedule: a record of a category with its values.
class QOR_EDIFEX_API QorSpaceInfoEntry {
public:
  KyDbObjectId spaceId() const { return mSpaceId; }
  void setSpaceId(KyDbObjectId id) { mSpaceId = id; }
  const std::string& name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
  const std::string& category() const { return mCategory; }
  void setCategory(const std::string& category) { mCategory = category; }
  const std::string& key() const { return mKey; }
  void setKey(const std::string& key) { mKey = key; }
  const std::string& description() const { return mDescription; }
  void setDescription(const std::string& text) { mDescription = text; }
  /// In square drawing units, as are the limits and the total.
  double area() const { return mArea; }
  /// Refuses an area that is negative or not finite.
  Kymo::ErrorStatus setArea(double area);
  double minimumArea() const { return mMinimumArea; }
  double maximumArea() const { return mMaximumArea; }
  /// Refuses limits that are negative or not finite.
  Kymo::ErrorStatus setAreaLimits(double minimum, double maximum);
  /// How many spaces the entry stands for, and their areas together.
  int count() const { return mCount; }
  double totalArea() const { return mTotalArea; }
  /// Refuses a negative count and a total that is negative or not finite.
  Kymo::ErrorStatus setTotals(int count, double totalArea);
  bool isHighlighted() const { return mHighlighted; }
  void setHighlighted(bool on) { mHighlighted = on; }

  bool operator==(const QorSpaceInfoEntry&) const = default;

private:
  KyDbObjectId mSpaceId;
  std::string mName;
  std::string mCategory;
  std::string mKey;
  std::string mDescription;
  double mArea = 0.0;
  double mMinimumArea = 0.0;
  double mMaximumArea = 0.0;
  int mCount = 0;
  double mTotalArea = 0.0;
  bool mHighlighted = false;
};

/// Entries in order, and one totals entry per category in order of first
/// appearance, kept up to date as entries come and change.
class QOR_EDIFEX_API QorSpaceInfoEntryList {
public:
  int count() const { return static_cast<int>(mEntries.size()); }
  void append(const QorSpaceInfoEntry& entry);
  /// The first entry of the category and name, or -1.
  int find(const std::string& category, const std::string& name) const;
  /// Null outside 0 to count - 1.
  const QorSpaceInfoEntry* at(int index) const;
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus setAt(int index, const QorSpaceInfoEntry& entry);
  int totalsCount() const { return static_cast<int>(mTotals.size()); }
  /// The category's entry count and the sum of their areas; null outside the list.
  const QorSpaceInfoEntry* totalsAt(int index) const;
  /// Replaces a category's totals with what the caller counted (eInvalidIndex outside).
  Kymo::ErrorStatus setTotalsAt(int index, const QorSpaceInfoEntry& totals);

private:
  void recountTotals();

  std::vector<QorSpaceInfoEntry> mEntries;
  std::vector<QorSpaceInfoEntry> mTotals;
};

class QorSpaceInfoDatabase;

/// The category table: id and name.
class QOR_EDIFEX_API QorSpaceInfoCategorySet {
public:
  static constexpr const char* nameColumn() { return "name"; }
  /// eKeyNotFound without a category of the name.
  Kymo::ErrorStatus find(const std::string& name, std::int64_t& id);
  /// A new category; eDuplicateKey when the name is taken.
  Kymo::ErrorStatus addCategory(const std::string& name, std::int64_t& id);
  /// The id last found or added.
  std::int64_t currentId() const { return mCurrentId; }

private:
  friend class QorSpaceInfoDatabase;
  explicit QorSpaceInfoCategorySet(QorSpaceInfoDatabase& database) : mDatabase(database) {}

  QorSpaceInfoDatabase& mDatabase;
  std::int64_t mCurrentId = 0;
};

/// The record table: category id, name, key and the entry's values.
class QOR_EDIFEX_API QorSpaceInfoRecordSet {
public:
  static constexpr const char* categoryIdColumn() { return "category_id"; }
  static constexpr const char* nameColumn() { return "name"; }
  static constexpr const char* keyColumn() { return "key"; }
  /// The record of the category and name into `entry` (its name, key,
  /// description, limits and totals); eKeyNotFound without one.
  Kymo::ErrorStatus find(std::int64_t categoryId, const std::string& name,
                         QorSpaceInfoEntry& entry);
  /// eDuplicateKey when the category has a record of the name.
  Kymo::ErrorStatus addRecord(std::int64_t categoryId, const QorSpaceInfoEntry& entry);
  /// eKeyNotFound when there is no record to update.
  Kymo::ErrorStatus updateRecord(std::int64_t categoryId, const QorSpaceInfoEntry& entry);

private:
  friend class QorSpaceInfoDatabase;
  explicit QorSpaceInfoRecordSet(QorSpaceInfoDatabase& database) : mDatabase(database) {}

  QorSpaceInfoDatabase& mDatabase;
};

/// An open schedule file; closed with the object.
class QOR_EDIFEX_API QorSpaceInfoDatabase {
public:
  QorSpaceInfoDatabase();
  ~QorSpaceInfoDatabase();
  QorSpaceInfoDatabase(const QorSpaceInfoDatabase&) = delete;
  QorSpaceInfoDatabase& operator=(const QorSpaceInfoDatabase&) = delete;

  /// Opens the file, made with its tables when missing; eCantOpenFile when
  /// it can't be opened, is no database or the tables can't be made in it.
  /// Later writes to a file that can't be written fail with eCantOpenFile,
  /// other failures of the engine with eHostCallFailed.
  Kymo::ErrorStatus open(const std::string& path);
  bool isOpen() const { return mDb != nullptr; }
  /// The last message of the database engine.
  std::string lastMessage() const;
  QorSpaceInfoCategorySet& categories() { return mCategories; }
  QorSpaceInfoRecordSet& records() { return mRecords; }

  Kymo::ErrorStatus begin();
  Kymo::ErrorStatus commit();
  void rollback();

  /// A statement kept for the life of the database, made on first use.
  sqlite3_stmt* statement(int slot, const char* sql);
  sqlite3* handle() { return mDb; }

private:
  void close();

  sqlite3* mDb = nullptr;
  std::string mLastFailure;
  std::vector<sqlite3_stmt*> mStatements;
  QorSpaceInfoCategorySet mCategories;
  QorSpaceInfoRecordSet mRecords;
};

/// The record name of a style's information name in its category: a leading
/// "Category_" is taken off ("Office_A" in "Office" gives "A"); anywhere else
/// it stays ("MyOffice_A" is kept whole).
QOR_EDIFEX_API std::string qorSpaceInfoRecordName(const std::string& infoName,
                                                  const std::string& category);
/// A description's first line, without the CR of a CR LF ending.
QOR_EDIFEX_API std::string qorSpaceInfoFirstLine(const std::string& text);
/// The spaces' entries: one per category and record, with the count and
/// total area of its spaces; spaces that don't open or have no style are
/// left out. Ordered by category and record name.
QOR_EDIFEX_API QorSpaceInfoEntryList qorSpaceInfoEntries(const std::vector<KyDbObjectId>& spaces);
/// Writes the spaces' entries to the file in one transaction: a record
/// found is updated, one missing added, categories made as needed. On any
/// failure nothing is kept, `rows` is 0 and the status says why.
QOR_EDIFEX_API Kymo::ErrorStatus qorExportSpaceInfo(const std::vector<KyDbObjectId>& spaces,
                                                    const std::string& path, int& rows,
                                                    std::string* message = nullptr);
