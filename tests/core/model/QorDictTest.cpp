// QorDictTest.cpp - style dictionaries: the standard record, lookups by key
// and by the records' own names, renaming and copying records.
#include <gtest/gtest.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorModelTestClasses.h"
#include "QorStrObjIdList.h"

// A record class that can't be made, and a kind of dictionary whose records
// are of a class of their own.
class QorTestUnmadeRecord : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorTestUnmadeRecord)
};
// The null factory is what makes createRecord() return null for this class.
KYRX_DEFINE_MEMBERS(QorTestUnmadeRecord, QorDbDictRecord, 0, nullptr)

class QorTestKindRecord : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorTestKindRecord)
};
KYRX_DEFINE_MEMBERS(QorTestKindRecord, QorDbDictRecord, 0,
                    []() -> KyRxObject* { return new QorTestKindRecord; })

class QorTestDictKind : public QorDict {
public:
  // The accessor names its dictionary and its record class in its constructor. The search by
  // record class goes by the latter.
  KYRX_DECLARE_MEMBERS(QorTestDictKind)
  QorTestDictKind() : QorDict("QOR_TEST_KINDS", QorTestKindRecord::desc(), nullptr, true, nullptr)
  {
  }
};
// The factory takes no arguments, so the search can make an accessor knowing nothing but its
// class.
KYRX_DEFINE_MEMBERS(QorTestDictKind, QorDict, 0,
                    []() -> KyRxObject* { return new QorTestDictKind; })

namespace {

class QorDictTest : public ::testing::Test {
protected:
  // Each call gives a new accessor to the same dictionary in db. Tests that compare complete lists
  // of names pass false to keep the standard record out.
  QorDict styles(bool ensureStandard = true)
  {
    return QorDict("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, ensureStandard, &db);
  }
  // Key and own name are given separately, since several tests need them to differ.
  KyDbObjectId addRecord(QorDict& dict, const char* key, const char* recordName)
  {
    auto record = std::make_unique<QorDbDictRecord>();
    record->setRecordName(recordName);
    KyDbObjectId id;
    EXPECT_EQ(dict.setAt(key, std::move(record), &id), Kymo::eOk);
    return id;
  }
  KyDbDatabase db;
};

// Adds the test classes to the registry for the tests that need them.
class QorDictClassesTest : public QorDictTest {
protected:
  // All three classes must be registered before the hierarchy is built, or the search among the
  // registered kinds would not find them.
  static void SetUpTestSuite()
  {
    QorTestUnmadeRecord::rxInit();
    QorTestKindRecord::rxInit();
    QorTestDictKind::rxInit();
    kyrxBuildClassHierarchy();
  }
};

// An accessor keeps its first answer for life. A new accessor has to be made to see a dictionary
// that was created later.
TEST_F(QorDictTest, ValidityIsDecidedOnceAndEveryRefusalSaysSo)
{
  KyRxTestOutput output;
  QorDict lookup = styles();
  // With true the accessor only looks the dictionary up and creates nothing.
  EXPECT_FALSE(lookup.isValid(true));
  EXPECT_NE(output.take().find("not available"), std::string::npos);
  EXPECT_FALSE(lookup.exists());

  QorDict creating = styles();
  ASSERT_TRUE(creating.isValid());
  // Success is silent. Taking the output also empties it, so the next check sees only what is said
  // after this point.
  EXPECT_EQ(output.take(), "");
  // The first answer holds although the dictionary is there now, and is said again.
  EXPECT_FALSE(lookup.isValid(true));
  EXPECT_NE(output.take().find("not available"), std::string::npos);
  QorDict later = styles();
  EXPECT_TRUE(later.isValid(true));
}

// The accessor takes the working drawing when it is constructed. The previous one is put back
// before the checks, so an accessor that asked again later would get the wrong database.
TEST_F(QorDictTest, NoDatabaseMeansTheWorkingDrawing)
{
  KyDbHostApplicationServices* services = hostApplicationServices();
  KyDbDatabase* previous = services->workingDatabase();
  services->setWorkingDatabase(&db);
  QorDict dict("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, true, nullptr);
  services->setWorkingDatabase(previous);
  EXPECT_EQ(dict.database(), &db);
  ASSERT_TRUE(dict.isValid());
  EXPECT_EQ(dict.getId().database(), &db);
}

// A dictionary may hold objects of other classes. The lists of records leave them out, while the
// list of keys shows them.
TEST_F(QorDictTest, RecordListsKeepToTheRecordClass)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  addRecord(dict, "Brick", "Brick");
  // An entry under a proper key, but not of the record class.
  ASSERT_EQ(dict.setAt("Notes", std::make_unique<KyDbXrecord>()), Kymo::eOk);

  QorStrObjIdList list;
  EXPECT_EQ(dict.getNameIdList(list), Kymo::eOk);
  EXPECT_EQ(list.count(), 2); // Standard and Brick
  int index = -1;
  EXPECT_FALSE(list.findName(QorRmCString("Notes"), index));
  KyDbObjectIdArray ids;
  EXPECT_EQ(dict.getRecordIds(ids), Kymo::eOk);
  EXPECT_EQ(ids.size(), 2u);
  std::vector<std::string> names;
  EXPECT_EQ(dict.getNames(names), Kymo::eOk);
  // Standard, Brick and Notes: getNames lists the keys whatever class is stored under them.
  EXPECT_EQ(names.size(), 3u);
}

// A dictionary that can't get its standard record is not usable, and the user is told both the
// cause and the result.
TEST_F(QorDictClassesTest, AStandardRecordThatCantBeMadeIsWarnedOf)
{
  KyRxTestOutput output;
  QorDict dict("QOR_TEST_UNMADE", QorTestUnmadeRecord::desc(), nullptr, true, &db);
  EXPECT_EQ(dict.createRecord(), nullptr);
  EXPECT_FALSE(dict.isValid());
  // The output is taken once and searched twice, because take() empties it.
  const std::string said = output.take();
  EXPECT_NE(said.find("\"Standard\" could not be added"), std::string::npos) << said;
  EXPECT_NE(said.find("not available"), std::string::npos) << said;
}

// The search returns an accessor that the caller owns, or null if no registered kind holds records
// of the given class.
TEST_F(QorDictClassesTest, TheAccessorOfARecordClassIsFoundAmongTheRegisteredKinds)
{
  std::unique_ptr<QorDict> found = QorDict::qorFindDictForRecordClass(QorTestKindRecord::desc());
  ASSERT_NE(found, nullptr);
  // The accessor is of the derived kind, not a plain QorDict set up with the same record class.
  EXPECT_EQ(found->isA(), QorTestDictKind::desc());
  EXPECT_EQ(found->name(), "QOR_TEST_KINDS");
  // A record class that no kind names, a class that is no dictionary record and a null class all
  // give null.
  EXPECT_EQ(QorDict::qorFindDictForRecordClass(QorTestUnmadeRecord::desc()), nullptr);
  EXPECT_EQ(QorDict::qorFindDictForRecordClass(KyDbXrecord::desc()), nullptr);
  EXPECT_EQ(QorDict::qorFindDictForRecordClass(nullptr), nullptr);
}

TEST_F(QorDictTest, FirstUseCreatesTheDictionaryWithItsStandardRecord)
{
  QorDict lookup = styles();
  EXPECT_FALSE(lookup.isValid(true)); // lookup only: nothing is created
  EXPECT_FALSE(lookup.exists());

  QorDict dict = styles();
  // Without the argument isValid() is allowed to create the dictionary, and the standard record is
  // added with it.
  ASSERT_TRUE(dict.isValid());
  EXPECT_TRUE(dict.exists());
  const KyDbObjectId standard = dict.getStandardRecordId();
  ASSERT_FALSE(standard.isNull());
  KyDbOpenGuard<QorDbDictRecord> record(standard, KyDbOpenMode::eForRead);
  EXPECT_TRUE(record);
  std::string entry;
  // The entry name is the key in the owning dictionary and not the name stored in the record.
  EXPECT_EQ(record->getEntryName(entry), Kymo::eOk);
  EXPECT_EQ(entry, "Standard");
}

TEST_F(QorDictTest, TakenNamesAreRefusedAnonymousNamesAlwaysAdd)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  addRecord(dict, "Brick", "Brick");
  // Keys are compared without regard to case, so "brick" clashes with "Brick".
  EXPECT_EQ(dict.setAt("brick", std::make_unique<QorDbDictRecord>()), Kymo::eDuplicateKey);
  KyDbObjectId first, second;
  // An asterisk asks for a generated name, so the same argument can be used twice and gives two
  // records.
  EXPECT_EQ(dict.setAt("*", std::make_unique<QorDbDictRecord>(), &first), Kymo::eOk);
  EXPECT_EQ(dict.setAt("*", std::make_unique<QorDbDictRecord>(), &second), Kymo::eOk);
  EXPECT_NE(first, second);
  QorStrObjIdList list;
  EXPECT_EQ(dict.getNameIdList(list), Kymo::eOk);
  // Standard, Brick and the two anonymous records; the refused one has left no trace.
  EXPECT_EQ(list.count(), 4);
}

// Renaming changes the key and also the name kept in the record, which would otherwise still say
// "Old".
TEST_F(QorDictTest, RenameKeepsTheRecordNameEqualToTheKey)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId id = addRecord(dict, "Old", "Old");
  EXPECT_TRUE(dict.renameRecord("Old", "New"));
  EXPECT_FALSE(dict.has("Old"));
  std::string name;
  EXPECT_EQ(dict.getRecordNameOf(id, name), Kymo::eOk);
  EXPECT_EQ(name, "New");
  // Renaming a record that isn't there reports false and creates nothing under the new name.
  EXPECT_FALSE(dict.renameRecord("Missing", "Other"));
}

// Own names, unlike keys, need not be unique. The two records here share a name except for its
// case.
TEST_F(QorDictTest, RecordNamesAreFoundWithoutRegardToCaseLastMatchWins)
{
  QorDict dict = styles(false);
  ASSERT_TRUE(dict.isValid());
  addRecord(dict, "A", "Shared");
  const KyDbObjectId last = addRecord(dict, "B", "shared");
  EXPECT_TRUE(dict.hasRecordName("SHARED"));
  KyDbObjectId found;
  EXPECT_EQ(dict.getIdByRecordName("Shared", found), Kymo::eOk);
  // The lookup by own name goes on to the last match, the record under key B.
  EXPECT_EQ(found, last);
  EXPECT_EQ(dict.getIdByRecordName("none", found), Kymo::eInvalidInput);
  // Renaming takes the first match instead. The record under key A becomes "Renamed", even though
  // B's "shared" is spelled exactly as asked; the order of the list below shows it.
  EXPECT_TRUE(dict.setRecordNameOf("shared", "Renamed"));
  std::vector<std::string> names;
  dict.getRecordNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Renamed", "shared"}));
}

TEST_F(QorDictTest, CloneAddsADeepCopyUnderTheNewName)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId source = addRecord(dict, "Source", "Source");
  KyDbObjectId sourceExtension;
  {
    // The guards live in this block only, so the source is closed again before it is opened for
    // reading below.
    KyDbOpenGuard<QorDbDictRecord> record(source, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->createExtensionDictionary(), Kymo::eOk);
    sourceExtension = record->extensionDictionary();
    KyDbOpenGuard<KyDbDictionary> extension(sourceExtension, KyDbOpenMode::eForWrite);
    KyDbObjectId note;
    ASSERT_EQ(extension->setAt("NOTE", std::make_unique<KyDbXrecord>(), note), Kymo::eOk);
  }
  KyDbObjectId copy, anonymous;
  {
    KyDbOpenGuard<QorDbDictRecord> record(source, KyDbOpenMode::eForRead);
    ASSERT_TRUE(record);
    // The source's own key is taken, and cloning does not replace an existing entry.
    EXPECT_EQ(dict.cloneRecord(record.get(), "Source", copy), Kymo::eDuplicateKey);
    EXPECT_EQ(dict.cloneRecord(record.get(), "Copy", copy), Kymo::eOk);
    EXPECT_EQ(dict.cloneRecord(record.get(), "*", anonymous), Kymo::eOk);
  }
  std::string name;
  // The copy's own name follows the new key, although the source record says "Source".
  EXPECT_EQ(dict.getRecordNameOf(copy, name), Kymo::eOk);
  EXPECT_EQ(name, "Copy");
  EXPECT_EQ(dict.nameAt(copy, name), Kymo::eOk);
  EXPECT_EQ(name, "Copy");
  EXPECT_EQ(dict.nameAt(anonymous, name), Kymo::eOk);
  // The generated key starts with the asterisk and is no longer just the asterisk that was passed
  // in.
  EXPECT_EQ(name.front(), '*');

  // The copy owns a copy of the source's extension dictionary and its entries.
  KyDbOpenGuard<QorDbDictRecord> cloned(copy, KyDbOpenMode::eForRead);
  ASSERT_TRUE(cloned);
  const KyDbObjectId copiedExtension = cloned->extensionDictionary();
  ASSERT_FALSE(copiedExtension.isNull());
  // A different id shows that the extension dictionary was copied and isn't shared with the
  // source.
  EXPECT_NE(copiedExtension, sourceExtension);
  KyDbOpenGuard<KyDbDictionary> extension(copiedExtension, KyDbOpenMode::eForRead);
  ASSERT_TRUE(extension);
  EXPECT_TRUE(extension->has("NOTE"));

  // A record that is in no database can't be cloned.
  QorDbDictRecord loose;
  EXPECT_EQ(dict.cloneRecord(&loose, "Loose", copy), Kymo::eNoDatabase);
}

// Each case runs in a transaction of its own that is ended, so what one case adds is there for the
// next. The last part aborts instead.
TEST_F(QorDictTest, TransactionAddsAreRefusedOrKeptUntilTheTransactionEnds)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  KyDbTransactionManager* transactions = db.transactionManager();
  struct Case {
    const char* label;
    const char* name;
    bool withObject;
    bool withTransactions;
    Kymo::ErrorStatus expected;
  };
  // "standard" clashes with the record "Standard" whatever the case of its letters. A missing
  // name, object or transaction manager is refused as invalid input.
  const Case cases[] = {
      {"added", "Brick", true, true, Kymo::eOk},
      {"anonymous beside a taken name", "*", true, true, Kymo::eOk},
      {"taken", "standard", true, true, Kymo::eDuplicateKey},
      {"no name", nullptr, true, true, Kymo::eInvalidInput},
      {"no object", "Other", false, true, Kymo::eInvalidInput},
      {"no transaction manager", "Other", true, false, Kymo::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    transactions->startTransaction();
    KyDbObjectId id;
    auto record = c.withObject ? std::make_unique<QorDbDictRecord>() : nullptr;
    EXPECT_EQ(dict.setAtInTransaction(c.name, std::move(record),
                                      c.withTransactions ? transactions : nullptr, &id),
              c.expected);
    // A refused add must not spoil the transaction; it still ends normally.
    EXPECT_EQ(transactions->endTransaction(), Kymo::eOk);
    // The id is filled in only when the record was added.
    EXPECT_EQ(id.isNull(), c.expected != Kymo::eOk);
  }
  EXPECT_TRUE(dict.has("Brick"));
  QorStrObjIdList list;
  EXPECT_EQ(dict.getNameIdList(list), Kymo::eOk);
  EXPECT_EQ(list.count(), 3); // Standard, Brick and the anonymous one

  transactions->startTransaction();
  EXPECT_EQ(dict.setAtInTransaction("Dropped", std::make_unique<QorDbDictRecord>(), transactions),
            Kymo::eOk);
  // Inside the transaction the new record can already be found.
  EXPECT_TRUE(dict.hasInTransaction("Dropped", transactions));
  // Without a transaction manager the answer is false, even for a record that is there.
  EXPECT_FALSE(dict.hasInTransaction("Dropped", nullptr));
  EXPECT_EQ(transactions->abortTransaction(), Kymo::eOk);
  EXPECT_FALSE(dict.has("Dropped"));
}

// The same rename is made twice, first aborted and then ended, to show that the transaction alone
// decides whether it lasts.
TEST_F(QorDictTest, TransactionRenameIsUndoneByAbort)
{
  QorDict dict = styles();
  ASSERT_TRUE(dict.isValid());
  const KyDbObjectId id = addRecord(dict, "Old", "Old");
  KyDbTransactionManager* transactions = db.transactionManager();

  transactions->startTransaction();
  // The four refusals are a missing record, a taken name, a null name and a missing manager. None
  // of them keeps the valid rename that follows from working.
  EXPECT_FALSE(dict.renameRecordInTransaction("Missing", "Other", transactions));
  EXPECT_FALSE(dict.renameRecordInTransaction("Old", "Standard", transactions));
  EXPECT_FALSE(dict.renameRecordInTransaction(nullptr, "Other", transactions));
  EXPECT_FALSE(dict.renameRecordInTransaction("Old", "New", nullptr));
  EXPECT_TRUE(dict.renameRecordInTransaction("Old", "New", transactions));
  EXPECT_TRUE(dict.hasInTransaction("New", transactions));
  EXPECT_EQ(transactions->abortTransaction(), Kymo::eOk);
  EXPECT_TRUE(dict.has("Old"));

  transactions->startTransaction();
  EXPECT_TRUE(dict.renameRecordInTransaction("Old", "New", transactions));
  EXPECT_EQ(transactions->endTransaction(), Kymo::eOk);
  EXPECT_FALSE(dict.has("Old"));
  // The record's own name must have changed along with the key.
  std::string name;
  EXPECT_EQ(dict.getRecordNameOf(id, name), Kymo::eOk);
  EXPECT_EQ(name, "New");
}

TEST_F(QorDictTest, RecordVersionsReadWhatTheyCarry)
{
  // Version 35 carries the name but no classifications; 25 the legacy flag and no name.
  struct Case {
    std::int16_t version;
    const char* expectedName;
  };
  for (const Case c : {Case{35, "Named"}, Case{25, ""}}) {
    SCOPED_TRACE(c.version);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    // The base class's part comes first, as the reader expects; only the record's own level is
    // written by hand.
    QorImpObj().qdfOutFields(&filer);
    filer.writeInt16(c.version);
    // Below version 30 a Boolean stands where later versions have the name. Version 25 therefore
    // reads back with no name and 35 with "Named".
    if (c.version < 30)
      filer.writeBool(false);
    else
      filer.writeString("Named");
    filer.rewind();
    QorImpDictRecord record;
    EXPECT_EQ(record.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(record.recordName(), c.expectedName);
    // For version 35 this also shows that the reader doesn't look for classifications the record
    // lacks.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
  // The entry name comes from the owning dictionary, and a record object on its own has none.
  QorImpDictRecord alone;
  std::string entry;
  EXPECT_EQ(alone.getEntryName(entry), Kymo::eNoOwner);
}

// Classification systems hold classifications three levels down: the
// system, its dictionary of groups, a group, then the classification.
class QorClassifications {
public:
  explicit QorClassifications(KyDbDatabase& db) : mDb(db) {}
  KyDbObjectId add(const char* system, const char* name)
  {
    KyDbObjectId at = mDb.namedObjectsDictionaryId();
    // Goes down one level per key, creating what is missing. A second call for SYSTEM_A finds all
    // three dictionaries and adds only the classification, so a1 and a2 end up in the same system.
    for (const char* key : {system, "GROUPS", "GROUP"})
      at = subDictionary(at, key);
    KyDbOpenGuard<KyDbDictionary> group(at, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(group->setAt(name, std::make_unique<QorDbDictRecord>(), id), Kymo::eOk);
    return id;
  }

private:
  KyDbObjectId subDictionary(KyDbObjectId parent, const char* key)
  {
    KyDbOpenGuard<KyDbDictionary> dictionary(parent, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // An existing dictionary is used again. Replacing it would lose the classifications added to
    // it before.
    if (dictionary->getAt(key, id) != Kymo::eOk)
      dictionary->setAt(key, std::make_unique<KyDbDictionary>(), id);
    return id;
  }
  KyDbDatabase& mDb;
};

TEST_F(QorDictTest, OneClassificationPerSystemAndMatchesAcrossDrawingsByName)
{
  QorClassifications classifications(db);
  const KyDbObjectId a1 = classifications.add("SYSTEM_A", "a1");
  const KyDbObjectId a2 = classifications.add("SYSTEM_A", "a2");
  const KyDbObjectId b1 = classifications.add("SYSTEM_B", "b1");
  QorDict dict = styles(false);
  ASSERT_TRUE(dict.isValid());
  // The record stays open for writing to the end of the test, because the implementation pointer
  // taken from it is used throughout.
  KyDbOpenGuard<QorDbDictRecord> record(addRecord(dict, "R", "R"), KyDbOpenMode::eForWrite);
  QorImpDictRecord* imp = record->recordImp();
  // Reads the ids afresh on each call, in the order in which the record holds them.
  auto held = [imp] {
    KyDbObjectIdArray ids;
    for (int i = 0; i < imp->classificationCount(); ++i)
      ids.push_back(imp->classificationIdAt(i));
    return ids;
  };
  EXPECT_EQ(imp->addClassificationId(a1), Kymo::eOk);
  EXPECT_EQ(imp->addClassificationId(b1), Kymo::eOk);
  EXPECT_EQ(imp->addClassificationId(a2), Kymo::eOk); // replaces a1, keeps b1
  // The new classification goes to the end instead of into a1's former place, so b1 is now first.
  EXPECT_EQ(held(), (KyDbObjectIdArray{b1, a2}));
  EXPECT_EQ(imp->addClassificationId(KyDbObjectId()), Kymo::eInvalidInput);
  // a1 was replaced two steps earlier, so there is nothing to remove.
  EXPECT_EQ(imp->removeClassificationId(a1), Kymo::eInvalidInput);
  // Replacing a reference keeps its position, so a1 takes the second place from a2.
  EXPECT_EQ(imp->replaceReference(a2, a1), Kymo::eOk);
  EXPECT_EQ(held(), (KyDbObjectIdArray{b1, a1}));

  KyDbDatabase other;
  QorClassifications foreign(other);
  // Ids from another drawing can never be equal, so the match is made by the names of system and
  // classification.
  EXPECT_TRUE(imp->hasClassificationId(foreign.add("SYSTEM_A", "a1")));
  // The system matches, but the record now holds a1 and not a2.
  EXPECT_FALSE(imp->hasClassificationId(foreign.add("SYSTEM_A", "a2")));
  // The name b1 is held, but from SYSTEM_B, so the name alone is not enough.
  EXPECT_FALSE(imp->hasClassificationId(foreign.add("SYSTEM_C", "b1")));

  // Two classifications are held, so only 0 and 1 are valid; 2 and -1 must change nothing.
  EXPECT_EQ(imp->removeClassificationIdAt(2), Kymo::eInvalidIndex);
  EXPECT_EQ(imp->removeClassificationIdAt(-1), Kymo::eInvalidIndex);
  EXPECT_EQ(held(), (KyDbObjectIdArray{b1, a1}));
  EXPECT_EQ(imp->removeClassificationIdAt(0), Kymo::eOk);
  EXPECT_EQ(held(), (KyDbObjectIdArray{a1}));
}

} // namespace
