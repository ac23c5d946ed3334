// QorSpaceInfo.h - space information: what a space contributes to a room
// schedule (entries and lists of them with totals per category), and the
// schedule's database, an SQLite file with a table of categories, a table
// of records (category, name, key and values) and the sizes of the styles
// records were written from. Every query binds its values as parameters, so
// names with quotes are stored as given.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"

struct sqlite3;
struct sqlite3_stmt;
class QorDbSpaceStyle;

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
  /// The entry counted into its category's totals.
  void addToTotals(const QorSpaceInfoEntry& entry);

  std::vector<QorSpaceInfoEntry> mEntries;
  std::vector<QorSpaceInfoEntry> mTotals;
  std::map<std::string, std::size_t> mTotalSlots; // by category, into mTotals
  bool mTotalsGiven = false;                      // by setTotalsAt, until the entries change
};

class QorSpaceInfoDatabase;

/// The category table: id and name, walked in the order of their ids. The
/// row found, added or stepped to is the current one.
class QOR_EDIFEX_API QorSpaceInfoCategorySet {
public:
  static constexpr const char* nameColumn() { return "name"; }
  /// The first category, and the one after the current; eKeyNotFound past
  /// the last (or without a current one), which isEnd then tells.
  Kymo::ErrorStatus moveFirst();
  Kymo::ErrorStatus moveNext();
  bool isEnd() const { return !mHasCurrent; }
  /// eKeyNotFound without a category of the name.
  Kymo::ErrorStatus find(const std::string& name, std::int64_t& id);
  /// A new category; eDuplicateKey when the name is taken.
  Kymo::ErrorStatus addCategory(const std::string& name, std::int64_t& id);
  /// The current row's id and name.
  std::int64_t currentId() const { return mCurrentId; }
  const std::string& currentName() const { return mCurrentName; }

private:
  friend class QorSpaceInfoDatabase;
  explicit QorSpaceInfoCategorySet(QorSpaceInfoDatabase& database) : mDatabase(database) {}
  Kymo::ErrorStatus stepAfter(std::int64_t id);

  QorSpaceInfoDatabase& mDatabase;
  std::int64_t mCurrentId = 0;
  std::string mCurrentName;
  bool mHasCurrent = false;
};

/// One record as a find leaves it current: the schedule's values and the
/// sizes of the style it was written from.
struct QOR_EDIFEX_API QorSpaceInfoRecord {
  std::int64_t id = 0;
  std::int64_t categoryId = 0;
  std::string name;
  std::string key;
  std::string description;
  /// The unit codes of the areas and of the lengths and widths; 0 where the
  /// record does not say (a record only the spaces' export wrote).
  int areaUnit = 0;
  int lengthUnit = 0;
  /// Area, length and width, each nominal, minimum and maximum, indexed as
  /// a space style's (QorSpaceStyleData::Measure, ::Bound).
  std::array<std::array<double, 3>, 3> sizes{};
  int count = 0;
  double totalArea = 0.0;
};

/// The record table: category id, name, key and the entry's values; beside
/// it the sizes of the styles records were written from.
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

  /// The category's first record in the order of their ids, and the one
  /// after the current in its category; eKeyNotFound, with none current,
  /// past the last.
  Kymo::ErrorStatus findFirst(std::int64_t categoryId);
  Kymo::ErrorStatus findNext();
  /// The category's record of the name; eKeyNotFound, none current, without one.
  Kymo::ErrorStatus findFirst(std::int64_t categoryId, const std::string& name);
  bool hasCurrent() const { return mHasCurrent; }
  const QorSpaceInfoRecord& current() const { return mCurrent; }
  const std::string& currentName() const { return mCurrent.name; }
  const std::string& currentDescription() const { return mCurrent.description; }
  int areaUnit() const { return mCurrent.areaUnit; }
  int lengthUnit() const { return mCurrent.lengthUnit; }
  /// One of the current record's nine sizes; 0 outside the measures and bounds.
  double size(int measure, int bound) const;
  /// A record of the style's key, limits and sizes, areas in its drawing's
  /// area unit and lengths in its linear unit, with no spaces counted; it
  /// becomes current. eDuplicateKey when the category has one of the name.
  Kymo::ErrorStatus addRecordFromStyle(const std::string& name, const std::string& description,
                                       std::int64_t categoryId, const QorDbSpaceStyle& style);
  /// The current record takes the description and what addRecordFromStyle
  /// writes of the style; the spaces counted stay. eKeyNotFound without a
  /// current record.
  Kymo::ErrorStatus updateRecordFromStyle(const std::string& description,
                                          const QorDbSpaceStyle& style);

private:
  friend class QorSpaceInfoDatabase;
  explicit QorSpaceInfoRecordSet(QorSpaceInfoDatabase& database) : mDatabase(database) {}
  Kymo::ErrorStatus writeSizes(std::int64_t recordId, const QorDbSpaceStyle& style);

  QorSpaceInfoDatabase& mDatabase;
  QorSpaceInfoRecord mCurrent;
  bool mHasCurrent = false;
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
  /// False for a file from before styles' sizes were kept that can't be
  /// written: its records read without sizes.
  bool hasSizes() const { return mHasSizes; }

private:
  void close();

  sqlite3* mDb = nullptr;
  std::string mLastFailure;
  std::vector<sqlite3_stmt*> mStatements;
  bool mHasSizes = false;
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
/// The entry of one space: its style's category, information name (the
/// style's name when it has none), key, first line of the description and
/// area limits, and the space's area (net of its interference objects) in
/// the drawing's area unit; false for a space that doesn't open or has no style.
QOR_EDIFEX_API bool qorSpaceInfoEntryOf(KyDbObjectId space, QorSpaceInfoEntry& entry);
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
/// The same for entries given: one record per category and record name
/// (the name without a leading "Category_"), with the number of spaces the
/// entries stand for (an entry without a count is one space of its area)
/// and their areas together. `rows` is the records written.
QOR_EDIFEX_API Kymo::ErrorStatus qorExportSpaceInfoEntries(const QorSpaceInfoEntryList& entries,
                                                           const std::string& path, int& rows,
                                                           std::string* message = nullptr);
