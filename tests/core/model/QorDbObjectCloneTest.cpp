// QorDbObjectCloneTest.cpp - family objects cloned within and between
// drawings: shared targets, the destination dictionary, duplicate names.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbDictRecord.h"
#include "QorDictionaryUtils.h"
#include "QorModelTestClasses.h"
#include "QorObjReferenceMap.h"
#include "QorRecordNames.h"

/// A record that points at one object (by hard pointer or hard ownership)
/// and answers a chosen status when a record of its name exists.
class QorTestImpLinkedRecord : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpLinkedRecord)
  int queryStatus(int, KyDbObjectId) const override { return answer; }
  void getReferences(QorObjReferenceMap& map) const override { map.addDisplayReference(linked); }
  // The order written here is the order qdfInFields reads: base fields, answer, owns, then the id.
  // The flag goes before the id because the reader has to know which kind of id to ask for. The
  // answer travels as 16 bits, so a test value has to fit in that range.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    QorImpDictRecord::qdfOutFields(filer);
    filer->writeInt16(static_cast<std::int16_t>(answer));
    filer->writeBool(owns);
    return owns ? filer->writeHardOwnershipId(linked) : filer->writeHardPointerId(linked);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    // A failure in the base fields returns before anything is read here, so answer, owns and
    // linked keep their earlier values.
    if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
      return es;
    // The filer fills a 16-bit value while answer is an int, hence the local in between.
    std::int16_t value = 0;
    filer->readInt16(&value);
    answer = value;
    filer->readBool(&owns);
    return owns ? filer->readHardOwnershipId(&linked) : filer->readHardPointerId(&linked);
  }
  KyDbObjectId linked;
  int answer = 0;
  // Selects the kind of reference filed for linked: true files it as hard ownership, false as a
  // hard pointer. A deep clone follows the two differently, which is what the tests vary.
  bool owns = false;
};

// Pairs the database object with its implementation. The constructor installs a
// QorTestImpLinkedRecord, and the unchecked cast in linkImp() relies on that one staying in place.
class QorTestLinkedRecord : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorTestLinkedRecord)
  QorTestLinkedRecord() : QorDbDictRecord(true)
  {
    setImp(std::make_unique<QorTestImpLinkedRecord>());
  }
  const KyRxClass* impBaseClass() const override { return QorTestImpLinkedRecord::desc(); }
  QorTestImpLinkedRecord* linkImp() { return static_cast<QorTestImpLinkedRecord*>(imp()); }
};

KYRX_DEFINE_MEMBERS(QorTestImpLinkedRecord, QorImpDictRecord, 40,
                    []() -> KyRxObject* { return new QorTestImpLinkedRecord; })
KYRX_DEFINE_MEMBERS(QorTestLinkedRecord, QorDbDictRecord, 0,
                    []() -> KyRxObject* { return new QorTestLinkedRecord; })

namespace {

// Starts the core services once for the whole test program. The test classes are registered before
// the class hierarchy is built, and acquire comes last. The application object is a member because
// release needs the same one that acquire was given.
class QorCloneServices : public ::testing::Environment {
public:
  void SetUp() override
  {
    qorModelTestSetUp();
    QorTestImpLinkedRecord::rxInit();
    QorTestLinkedRecord::rxInit();
    kyrxBuildClassHierarchy();
    ASSERT_EQ(QorCoreServices::acquire(&mApp), 0);
  }
  void TearDown() override { QorCoreServices::release(&mApp); }

private:
  QorAppOvx mApp{"QorCloneTest", nullptr, nullptr, QOR_CORE_TEXTS};
};
// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest owns the object and deletes it, so nothing here may.
const auto* const gServices = ::testing::AddGlobalTestEnvironment(new QorCloneServices);

constexpr const char* kStyles = "QOR_TEST_STYLES";

class QorDbObjectCloneTest : public ::testing::Test {
protected:
  // Adds a record under the key to the styles dictionary of the given drawing, making the
  // dictionary if needed. The fields are set first because setAt takes the record over.
  static KyDbObjectId addRecord(KyDbDatabase& db, const char* key, int answer = 0,
                                KyDbObjectId linked = {}, bool owns = false)
  {
    KyDbDictionary* dictionary = qorOpenOrCreateNamedDictionary(kStyles, true, &db);
    EXPECT_NE(dictionary, nullptr);
    auto record = std::make_unique<QorTestLinkedRecord>();
    record->linkImp()->answer = answer;
    record->linkImp()->linked = linked;
    record->linkImp()->owns = owns;
    KyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(key, std::move(record), id), Kymo::eOk);
    // The dictionary is held by a plain pointer, so it is closed by hand before the tests open it
    // again for reading.
    dictionary->close();
    return id;
  }
  static KyDbObjectId stylesId(KyDbDatabase& db)
  {
    return qorGetNamedDictionaryId(kStyles, false, &db);
  }
  // Returns a copy of the entries, so a snapshot taken before a clone can be compared with one
  // taken after. A dictionary that can't be opened gives an empty list.
  static std::vector<std::pair<std::string, KyDbObjectId>> styles(KyDbDatabase& db)
  {
    KyDbOpenGuard<KyDbDictionary> dictionary(stylesId(db), KyDbOpenMode::eForRead);
    return dictionary ? dictionary->entries() : decltype(dictionary->entries()){};
  }
  // Gives a null id when the record can't be opened as a QorTestLinkedRecord.
  static KyDbObjectId linkOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorTestLinkedRecord> record(id, KyDbOpenMode::eForRead);
    return record ? record->linkImp()->linked : KyDbObjectId();
  }
  /// Writes the records into `dst`, into the dictionary given or its named-objects dictionary.
  static Kymo::ErrorStatus writeOut(const KyDbObjectIdArray& ids, KyDbDatabase& dst,
                                    KyDbIdMapping& map, KyDb::DuplicateRecordCloning policy,
                                    KyDbObjectId owner = {})
  {
    if (owner.isNull())
      owner = dst.namedObjectsDictionaryId();
    return dst.wblockCloneObjects(ids, owner, map, policy);
  }
  // GoogleTest builds a new fixture for each test, so both drawings start without the records of
  // earlier tests.
  KyDbDatabase src, dst;
};

TEST(QorRecordNamesTest, UnmanglingTakesOnlyDollarDigitsDollarName)
{
  struct Case {
    const char* name;
    bool unmangled;
    const char* after;
  };
  // A refused name must come back unchanged. The refused ones lack, in turn, the digits, the name,
  // the leading dollar, and a number made of digits alone.
  const Case cases[] = {
      {"$12$Brick", true, "Brick"},    {"$0$a", true, "a"},
      {"$$Brick", false, "$$Brick"},   {"$12$", false, "$12$"},
      {"12$Brick", false, "12$Brick"}, {"$1x$Brick", false, "$1x$Brick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    EXPECT_EQ(qorUnmangleRecordName(name), c.unmangled);
    EXPECT_EQ(name, c.after);
  }
}

TEST_F(QorDbObjectCloneTest, MangledAndNumberedNamesSkipTheTakenOnes)
{
  // These two take the first candidate of each scheme, so mangling moves on from 0 to 1 and
  // numbering from 1 to 2. Plain "Brick" is free here, yet both calls still change the name.
  addRecord(dst, "$0$Brick");
  addRecord(dst, "Brick (1)");
  KyDbOpenGuard<KyDbDictionary> dictionary(stylesId(dst), KyDbOpenMode::eForRead);
  ASSERT_TRUE(dictionary);
  std::string mangled = "Brick", unique = "Brick", xref = "Brick";
  qorMangleRecordName(mangled, *dictionary.get());
  EXPECT_EQ(mangled, "$1$Brick");
  EXPECT_TRUE(qorMakeUniqueRecordName(unique, *dictionary.get()));
  EXPECT_EQ(unique, "Brick (2)");
  // The headless editor services can't name an external reference.
  EXPECT_FALSE(qorXrefMangleRecordName(xref, &src, *dictionary.get()));
  EXPECT_EQ(xref, "Brick");
}

TEST_F(QorDbObjectCloneTest, RecordsWrittenIntoADictionaryKeepTheirNamesAnonymousOnesStayAnonymous)
{
  const KyDbObjectId brick = addRecord(src, "Brick");
  const KyDbObjectId anonymous = addRecord(src, "*A7");
  addRecord(dst, "*A7");
  KyDbIdMapping map;
  ASSERT_EQ(writeOut({brick, anonymous}, dst, map, KyDb::kDrcIgnore, stylesId(dst)), Kymo::eOk);
  // One record was there and two arrive. A count of 2 would mean that the anonymous record had
  // been mapped onto the existing "*A7".
  EXPECT_EQ(styles(dst).size(), 3u);
  KyDbOpenGuard<KyDbDictionary> dictionary(stylesId(dst), KyDbOpenMode::eForRead);
  std::string key;
  ASSERT_EQ(dictionary->nameAt(map.translated(anonymous), key), Kymo::eOk);
  EXPECT_EQ(key.front(), '*');
  ASSERT_EQ(dictionary->nameAt(map.translated(brick), key), Kymo::eOk);
  EXPECT_EQ(key, "Brick");
  EXPECT_TRUE(map.isClone(map.translated(brick)));
}

struct PolicyCase {
  const char* name;
  KyDb::DuplicateRecordCloning policy;
  // What the source record's queryStatus returns. Under kDrcIgnore, 2 leads to a new name, while 0
  // and 3 map onto the existing record.
  int answer;
  // A lone "*" stands for any anonymous name, as only the first character is compared.
  const char* arrivesAs; // nullptr: mapped onto the existing record
};
const PolicyCase kPolicyCases[] = {
    {"ignoreMapsExisting", KyDb::kDrcIgnore, 0, nullptr},
    {"replaceMapsExisting", KyDb::kDrcReplace, 0, nullptr},
    {"recordAsksForNewName", KyDb::kDrcIgnore, 2, "Brick (1)"},
    {"recordAnswersOther", KyDb::kDrcIgnore, 3, nullptr},
    {"mangleSkipsTakenCandidate", KyDb::kDrcMangleName, 0, "$1$Brick"},
    {"xrefMangleWithoutNameIsAnonymous", KyDb::kDrcXrefMangleName, 0, "*"},
};

class QorDbObjectClonePolicy : public QorDbObjectCloneTest,
                               public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(QorDbObjectClonePolicy, ATakenNameArrivesAsThePolicySays)
{
  const PolicyCase& c = GetParam();
  const KyDbObjectId brick = addRecord(src, "Brick", c.answer);
  const KyDbObjectId existing = addRecord(dst, "Brick");
  // Takes the first mangled candidate, so the mangling case has to arrive as "$1$Brick".
  addRecord(dst, "$0$Brick");
  const auto before = styles(dst);
  KyDbIdMapping map;
  ASSERT_EQ(writeOut({brick}, dst, map, c.policy, stylesId(dst)), Kymo::eOk);
  const auto after = styles(dst);
  if (!c.arrivesAs) {
    EXPECT_EQ(map.translated(brick), existing);
    EXPECT_FALSE(map.isClone(existing));
    // Compares names and ids, so a replaced or renamed entry would show even with the count
    // unchanged.
    EXPECT_EQ(after, before);
    return;
  }
  ASSERT_EQ(after.size(), before.size() + 1);
  const KyDbObjectId clone = map.translated(brick);
  EXPECT_TRUE(map.isClone(clone));
  KyDbOpenGuard<KyDbDictionary> dictionary(stylesId(dst), KyDbOpenMode::eForRead);
  std::string key;
  ASSERT_EQ(dictionary->nameAt(clone, key), Kymo::eOk);
  if (std::string(c.arrivesAs) == "*")
    EXPECT_EQ(key.front(), '*');
  else
    EXPECT_EQ(key, c.arrivesAs);
}
// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, QorDbObjectClonePolicy, ::testing::ValuesIn(kPolicyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbObjectCloneTest, UnmanglingMapsOntoThePlainRecordWhenThereIsOne)
{
  // Without its prefix this one becomes "Brick", which is taken, so it maps onto the existing
  // record. "$0$Stone" becomes "Stone", which is free, so it is cloned under that name.
  const KyDbObjectId mangled = addRecord(src, "$3$Brick");
  const KyDbObjectId other = addRecord(src, "$0$Stone");
  const KyDbObjectId existing = addRecord(dst, "Brick");
  KyDbIdMapping map;
  ASSERT_EQ(writeOut({mangled, other}, dst, map, KyDb::kDrcUnmangleName, stylesId(dst)), Kymo::eOk);
  EXPECT_EQ(map.translated(mangled), existing);
  KyDbOpenGuard<KyDbDictionary> dictionary(stylesId(dst), KyDbOpenMode::eForRead);
  KyDbObjectId stone;
  ASSERT_EQ(dictionary->getAt("Stone", stone), Kymo::eOk);
  EXPECT_EQ(stone, map.translated(other));
}

// A record reached through another's pointer is cloned for the drawing, not
// for an owner: it finds the dictionary of its own name, which the outer
// clone holds open already.
TEST_F(QorDbObjectCloneTest, APointedAtRecordFollowsIntoItsOwnDictionary)
{
  const KyDbObjectId mortar = addRecord(src, "Mortar");
  const KyDbObjectId brick = addRecord(src, "Brick", 0, mortar);
  // Makes the dictionary exist in dst, so that stylesId(dst) has one to find.
  addRecord(dst, "*A1");
  KyDbIdMapping map;
  ASSERT_EQ(writeOut({brick}, dst, map, KyDb::kDrcIgnore, stylesId(dst)), Kymo::eOk);
  auto entries = styles(dst);
  // Drops "*A1", leaving "Brick" and "Mortar". The indexes below depend on entries() listing them
  // in that order.
  entries.erase(entries.begin());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].first, "Mortar");
  // The cloned pointer must lead to the Mortar in dst, not keep the id from src.
  EXPECT_EQ(linkOf(map.translated(brick)), entries[1].second);
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&dst);
  ASSERT_NE(packet, nullptr);
  // The list of dictionaries kept for a running clone has to be empty again once the clone is
  // done.
  EXPECT_TRUE(packet->m_clonedDictionaries.empty());
}

TEST_F(QorDbObjectCloneTest, ACopyOfObjectsSharesTargetsItsOwnerDoesNotOwn)
{
  KyDbObjectId shared;
  ASSERT_EQ(src.addObject(std::make_unique<QorDbObject>(), shared), Kymo::eOk);
  const KyDbObjectId brick = addRecord(src, "Brick", 0, shared, true);
  for (KyDb::DeepCloneType context : {KyDb::kDcObjects, KyDb::kDcCopy}) {
    SCOPED_TRACE(context);
    // A new map for each pass keeps the translations of the first from answering for the second.
    // Source and destination are the same drawing here.
    KyDbIdMapping map(&src, context);
    ASSERT_EQ(src.deepCloneObjects({brick}, stylesId(src), map), Kymo::eOk);
    const KyDbObjectId link = linkOf(map.translated(brick));
    // Copying objects keeps the target; a plain copy takes its own along.
    EXPECT_EQ(link == shared, context == KyDb::kDcObjects);
    // A null link also differs from shared, so without this check a lost reference would pass as a
    // copied target.
    EXPECT_FALSE(link.isNull());
  }
}

} // namespace
