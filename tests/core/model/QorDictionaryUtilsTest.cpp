// QorDictionaryUtilsTest.cpp - named-objects and extension dictionaries, and
// the purge of style records that nothing refers to.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorModelTestClasses.h"
#include "QorStrObjIdList.h"

/// An object that refers to one record, by a hard or a soft pointer.
class QorTestStyleUser : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestStyleUser)
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    // The base object's data goes first here and in qdfInFields; the filer is read in the order it
    // was written, so the two methods must change together.
    if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
      return es;
    // The kind of pointer written is what the purge test turns on: a hard one has to block the
    // purge of the record, a soft one must not.
    return hard ? filer->writeHardPointerId(style) : filer->writeSoftPointerId(style);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
      return es;
    return hard ? filer->readHardPointerId(&style) : filer->readSoftPointerId(&style);
  }
  KyDbObjectId style;
  bool hard = true;
};

KYRX_DEFINE_MEMBERS(QorTestStyleUser, KyDbObject, 0, KYDB_CREATOR(QorTestStyleUser))

namespace {

/// A kind of dictionary that never lets its records go.
class QorTestKeepingDict : public QorDict {
public:
  // Uses the same name and record class as styles() with its default argument, so the two
  // dictionaries differ only in filterPurgeIds.
  explicit QorTestKeepingDict(KyDbDatabase* db)
      : QorDict("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, true, db)
  {
  }
  // The ids come in as candidates for purging and those left in the array may go. Clearing it
  // vetoes them all, even records nothing refers to.
  void filterPurgeIds(KyDbObjectIdArray& ids) const override { ids.clear(); }
};

// Googletest builds a new fixture for each test, so each one starts with its own empty database
// and can reuse the dictionary name QOR_TEST_STYLES.
class QorDictionaryUtilsTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. The class is registered first and the hierarchy
  // built after it, so that the hierarchy takes in QorTestStyleUser before an object of it is
  // filed.
  static void SetUpTestSuite()
  {
    QorTestStyleUser::rxInit();
    kyrxBuildClassHierarchy();
  }
  // With ensureStandard the dictionary has a standard record that a purge refuses. Tests that list
  // records or add their own STANDARD pass false, so that no extra record gets in their way.
  QorDict styles(bool ensureStandard = true)
  {
    return QorDict("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, ensureStandard, &db);
  }
  // The record's own name and its key in the dictionary are set to the same text. The check is an
  // EXPECT because a googletest ASSERT returns without a value and so compiles only in a void
  // function.
  KyDbObjectId addRecord(QorDict& dict, const char* name)
  {
    auto record = std::make_unique<QorDbDictRecord>();
    record->setRecordName(name);
    KyDbObjectId id;
    EXPECT_EQ(dict.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  // Stores an object in the database whose only purpose is to point at the record. A failing
  // ASSERT here leaves this helper only, not the test that called it.
  void refer(KyDbObjectId record, bool hard)
  {
    auto user = std::make_unique<QorTestStyleUser>();
    user->style = record;
    user->hard = hard;
    KyDbObjectId id;
    ASSERT_EQ(db.addObject(std::move(user), id), Kymo::eOk);
  }
  // The last guard argument asks for erased objects too, since a purged record could not be looked
  // at otherwise. An id that can't be opened at all gives false.
  static bool isErased(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  }
  KyDbDatabase db;
};

TEST_F(QorDictionaryUtilsTest, PurgeRemovesOnlyRecordsNothingHoldsOn)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId unused = addRecord(dict, "Unused");
  const KyDbObjectId used = addRecord(dict, "Used");
  const KyDbObjectId looked = addRecord(dict, "LookedAt");
  refer(used, true);
  refer(looked, false); // a soft pointer doesn't keep a record
  // The standard record has no user made by refer(), so its refusal below comes from its role and
  // not from a pointer.
  const KyDbObjectId standard = dict.getStandardRecordId();

  struct Case {
    const char* name;
    KyDbObjectId id;
    Kymo::ErrorStatus want;
  };
  // The rows run in order on one dictionary, so a later row sees what earlier purges left. The
  // soft row is purged while its user still points at it.
  for (const Case& c :
       {Case{"unused", unused, Kymo::eOk}, Case{"used", used, Kymo::eInvalidInput},
        Case{"soft", looked, Kymo::eOk}, Case{"standard", standard, Kymo::eInvalidInput},
        Case{"null", KyDbObjectId(), Kymo::eInvalidInput}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorPurgeDictionaryRecord(dict, c.id), c.want);
    // A null id has neither an entry nor an object, so only the returned status can be checked.
    if (c.id.isNull())
      continue;
    // A purged record is gone from the dictionary and erased, not left ownerless.
    std::string name;
    // Both sides are truth values: for "unused" the name lookup must fail (false == false), for
    // "used" it must still succeed (true == true).
    EXPECT_EQ(dict.nameAt(c.id, name) == Kymo::eOk, c.want != Kymo::eOk);
    EXPECT_EQ(isErased(c.id), c.want == Kymo::eOk);
  }
  EXPECT_EQ(qorPurgeDictionaryRecord(dict, unused), Kymo::eInvalidInput); // already gone
}

TEST_F(QorDictionaryUtilsTest, PurgeKeepsWhatTheKindOfDictionaryKeeps)
{
  QorTestKeepingDict dict(&db);
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId unused = addRecord(dict, "Unused");
  // Nothing refers to this record, so a plain QorDict would let it go, as the test above shows;
  // only the overridden filter makes the call fail.
  EXPECT_EQ(qorPurgeDictionaryRecord(dict, unused), Kymo::eInvalidInput);
  EXPECT_TRUE(dict.has("Unused"));
}

TEST_F(QorDictionaryUtilsTest, StandardRecordIsAnOrdinaryRecordWhereNoneIsKept)
{
  QorDict dict = styles(false);
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId standard = addRecord(dict, "STANDARD");
  // The name STANDARD alone protects nothing: the same purge that fails for a kept standard record
  // succeeds here.
  EXPECT_EQ(qorPurgeDictionaryRecord(dict, standard), Kymo::eOk);
}

TEST_F(QorDictionaryUtilsTest, RecordsAreVisitedByNameWithoutRegardToCase)
{
  QorDict dict = styles(false);
  ASSERT_TRUE(dict.isValid());
  // Added out of order, so that the sorted result can't be mistaken for the order of insertion.
  const KyDbObjectId b = addRecord(dict, "beta");
  const KyDbObjectId a = addRecord(dict, "Alpha");
  const KyDbObjectId c = addRecord(dict, "Gamma");
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  EXPECT_EQ(qorGetDictRecordNamesAndIds(dict, names, ids), Kymo::eOk);
  // A plain byte comparison would give Alpha, Gamma, beta, because capitals come before small
  // letters in ASCII.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  // The two lists run in parallel: the id at an index belongs to the name at that index.
  EXPECT_EQ(ids, (KyDbObjectIdArray{a, b, c}));
}

TEST_F(QorDictionaryUtilsTest, NamedDictionaryIsMadeOnlyWhenAsked)
{
  // Asking without the create flag must leave nothing behind, which the failed open on the next
  // line confirms.
  EXPECT_TRUE(qorGetNamedDictionaryId("QOR_TEST_EMPTY", false, &db).isNull());
  EXPECT_EQ(qorOpenNamedDictionary("QOR_TEST_EMPTY", &db), nullptr);
  const KyDbObjectId id = qorGetNamedDictionaryId("QOR_TEST_EMPTY", true, &db);
  ASSERT_FALSE(id.isNull());
  // The create flag on an existing dictionary returns the one already there, not a second one.
  EXPECT_EQ(qorGetNamedDictionaryId("QOR_TEST_EMPTY", true, &db), id);
  KyDbDictionary* made = qorOpenNamedDictionary("QOR_TEST_EMPTY", &db);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->numEntries(), 0u);
  // The open functions hand back an open object as a raw pointer, so each successful open in these
  // tests is paired with a close().
  made->close();
  std::string name;
  EXPECT_TRUE(qorGetNameInNamedObjectsDictionary(id, name));
  EXPECT_EQ(name, "QOR_TEST_EMPTY");
  // The owner of this dictionary is the named-objects dictionary itself, so both lookups find it.
  EXPECT_TRUE(qorGetNameInOwnerDictionary(id, name));
  EXPECT_FALSE(qorGetNameInNamedObjectsDictionary(KyDbObjectId(), name));
}

TEST_F(QorDictionaryUtilsTest, EntryOfAnotherKindIsNoSubDictionary)
{
  KyDbDictionary* named = qorOpenOrCreateNamedDictionary("QOR_TEST_PARENT", true, &db);
  ASSERT_NE(named, nullptr);
  KyDbObjectId record;
  ASSERT_EQ(named->setAt("Record", std::make_unique<KyDbXrecord>(), record), Kymo::eOk);
  // The key is taken by an Xrecord. The call must return null and neither replace the entry nor
  // add another, which the count of two further down checks.
  EXPECT_EQ(qorGetOrCreateSubDictionary("Record", true, named, true), nullptr);
  EXPECT_EQ(qorFindSubDictionary("Record", named), nullptr);
  const KyDbObjectId child = qorGetSubDictionaryId(named, "Child", true);
  EXPECT_FALSE(child.isNull());
  KyDbObjectIdArray ids;
  EXPECT_EQ(qorGetDictionaryEntryIds(named, ids), Kymo::eOk);
  EXPECT_EQ(ids.size(), 2u);
  // The id is taken while the parent is open; after close() the functions below reach the parent
  // through it.
  const KyDbObjectId parent = named->objectId();
  named->close();

  std::vector<std::string> names;
  EXPECT_EQ(qorVisitDictionaryNamesById(parent, [&](const std::string& n) { names.push_back(n); }),
            Kymo::eOk);
  EXPECT_EQ(names, (std::vector<std::string>{"Child", "Record"}));
  EXPECT_EQ(qorGetDictionaryEntryIds(nullptr, ids), Kymo::eInvalidInput);
  // The failed call on a null dictionary left the array alone: it still holds the ids of Record
  // and Child.
  EXPECT_EQ(ids.size(), 2u);

  // By the parent's id: found, made only when asked, none of another kind.
  KyDbDictionary* found = qorFindSubDictionaryById(parent, "Child", true);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectId(), child);
  found->close();
  EXPECT_EQ(qorFindSubDictionaryById(parent, "Record", true), nullptr);
  EXPECT_EQ(qorFindSubDictionaryById(KyDbObjectId(), "Child", true), nullptr);
  // Here the parent id is valid but names an Xrecord, so there is no dictionary to search.
  EXPECT_EQ(qorFindSubDictionaryById(record, "Child", true), nullptr);
  EXPECT_EQ(qorOpenOrCreateSubDictionaryById("Later", false, parent, true), nullptr);
  KyDbDictionary* later = qorOpenOrCreateSubDictionaryById("Later", true, parent, true);
  ASSERT_NE(later, nullptr);
  const KyDbObjectId laterId = later->objectId();
  later->close();
  // Asked without creation this time, so a result proves that the earlier call really stored
  // "Later" in the parent.
  KyDbDictionary* again = qorOpenOrCreateSubDictionaryById("Later", false, parent, true);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->objectId(), laterId);
  again->close();
  EXPECT_EQ(qorOpenOrCreateSubDictionaryById("Later", true, KyDbObjectId(), true), nullptr);
  EXPECT_EQ(qorOpenOrCreateSubDictionaryById("Later", true, record, true), nullptr);
}

TEST_F(QorDictionaryUtilsTest, ExtensionSubDictionaryIsCreatedOnlyForWriting)
{
  KyDbObjectId id;
  ASSERT_EQ(db.addObject(std::make_unique<KyDbXrecord>(), id), Kymo::eOk);
  {
    // This guard lives in its own block so that the object is closed again before it is opened for
    // writing below.
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(qorOpenExtensionSubDictionary(object.get(), "QOR_NOTES", KyDbOpenMode::eForRead),
              nullptr);
    // The read attempt must not even leave an empty extension dictionary on the object.
    EXPECT_TRUE(object->extensionDictionary().isNull());
  }
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
  // Opening for write creates both levels at once: the extension dictionary, absent until now, and
  // QOR_NOTES inside it.
  KyDbDictionary* notes =
      qorOpenExtensionSubDictionary(object.get(), "QOR_NOTES", KyDbOpenMode::eForWrite);
  ASSERT_NE(notes, nullptr);
  KyDbObjectId note;
  EXPECT_EQ(notes->setAt("First", std::make_unique<KyDbXrecord>(), note), Kymo::eOk);
  // Closed before the entry is looked up, as that lookup goes through the same sub-dictionary
  // again.
  notes->close();
  EXPECT_FALSE(object->extensionDictionary().isNull());

  KyDbObject* entry =
      qorOpenExtensionDictionaryEntry(object.get(), "QOR_NOTES", "First", KyDbOpenMode::eForRead);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectId(), note);
  entry->close();
  EXPECT_EQ(
      qorOpenExtensionDictionaryEntry(object.get(), "QOR_NOTES", "Missing", KyDbOpenMode::eForRead),
      nullptr);
  KyDbDictionary* again = qorOpenOrCreateExtensionSubDictionary(object.get(), "QOR_NOTES", false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->objectId(), qorGetExtensionSubDictionaryId(object.get(), "QOR_NOTES", false));
  again->close();
}

} // namespace
