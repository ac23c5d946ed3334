// QorCloneEventsTest.cpp - the library's part in inserts, write-blocks and
// deep clones with the object library loaded as the host loads it: merge
// modes of inserted styles, unit conversion, what a write-block carries.
#include <gtest/gtest.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEvent.h"
#include "QorCoreEventReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbDictRecord.h"
#include "QorDbRefContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorSpaces.h"
#include "QorTestRegistryDir.h"
#include "QorUnitType.h"
#include "QorTestBuildPath.h"

namespace {

// Runs each test on a fresh source and destination database while the QorCore40 module, loaded by
// a global environment, reacts to the host's events. Some tests cause the events with real calls
// such as insert and wblock, others fire begin, end and abort by hand to look at the state in
// between. That state sits in a packet per database (active flags, last cloned ids) and in the
// services' context stack, pending write-block context and clone tracker. The reactor outlives a
// test, so the fixture clears its clone entries afterwards.
constexpr const char* kStyles = "QOR_TEST_STYLES";

/// The library is loaded once for every test: a process starts its services once.
class QorCloneEventsEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // Kept so that TearDown can put the linker's search path back once the module is unloaded.
    mSavedPath = kyrxDynamicLinker()->moduleSearchPath();
    kyrxDynamicLinker()->setModuleSearchPath({QOR_MODULES});
    ASSERT_TRUE(kyrxDynamicLinker()->loadApp("QorCore40", KyRx::kOnLoadRequest, false, false));
  }
  void TearDown() override
  {
    kyrxDynamicLinker()->unloadApp("QorCore40", true);
    kyrxDynamicLinker()->setModuleSearchPath(mSavedPath);
  }

private:
  // Constructed with the environment, so it is in place before SetUp loads the module.
  QorTestRegistryDir mRegistry;
  std::vector<std::string> mSavedPath;
};
// The variable exists to make the call run during static initialisation, before the tests start.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const gCloneEventsEnvironment =
    ::testing::AddGlobalTestEnvironment(new QorCloneEventsEnvironment);

class QorCloneEventsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSource = std::make_unique<KyDbDatabase>();
    mDestination = std::make_unique<KyDbDatabase>();
  }
  void TearDown() override
  {
    // Entries are held by the reactor, not by the databases. Without this a merge mode set in one
    // test would still apply in the next.
    reactor()->clearCloneEntries();
    mSource.reset();
    mDestination.reset();
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }
  static QorCoreServices* services() { return QorCoreServices::instance(); }
  static QorCoreEventReactor* reactor() { return services()->eventReactor(); }

  // Stores a new record under the key in the style dictionary, creating the dictionary if needed,
  // and returns the record's id. The description is what tests later compare to tell whose record
  // they are looking at.
  static KyDbObjectId addStyle(KyDbDatabase& db, const char* key, const char* description)
  {
    KyDbDictionary* dictionary = qorOpenOrCreateNamedDictionary(kStyles, true, &db);
    EXPECT_NE(dictionary, nullptr);
    auto record = std::make_unique<QorDbDictRecord>();
    record->setDescription(description);
    KyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(key, std::move(record), id), Kymo::eOk);
    dictionary->close();
    // Its first close makes the relation graph know it.
    KyDbOpenGuard<KyDbObject> closing(id, KyDbOpenMode::eForWrite);
    return id;
  }
  // Gives an empty list when the dictionary cannot be opened, so a test can check that nothing
  // arrived without treating a missing dictionary as a special case.
  static std::vector<std::pair<std::string, KyDbObjectId>> styles(KyDbDatabase& db)
  {
    KyDbOpenGuard<KyDbDictionary> dictionary(qorGetNamedDictionaryId(kStyles, false, &db),
                                             KyDbOpenMode::eForRead);
    return dictionary ? dictionary->entries() : decltype(dictionary->entries()){};
  }
  // An id that cannot be opened as a QorDbObject gives an empty string, so the caller's comparison
  // fails instead of dereferencing null.
  static std::string descriptionOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbObject> object(id, KyDbOpenMode::eForRead);
    return object ? object->description() : std::string();
  }
  static void setUnit(KyDbDatabase& db, int unit)
  {
    // Comes back as a plain open pointer rather than in a guard, so it has to be closed by hand
    // below.
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  }
  // Inserts the whole source as the block "Inserted". The block's id is dropped, since the tests
  // look at the dictionaries and the packet instead.
  Kymo::ErrorStatus insert()
  {
    KyDbObjectId block;
    return mDestination->insert(block, "Inserted", mSource.get());
  }

  // Its collected text is added to the message of a failed assertion through take().
  KyRxTestOutput mOutput;
  std::unique_ptr<KyDbDatabase> mSource, mDestination;
};

// One row for an insert where both drawings hold "Brick" and only the source holds "Stone". The
// mode is passed as it stands to registerCloneEntry.
struct MergeCase {
  const char* name;
  int mode;
  std::size_t entries;    // in the destination after the insert
  const char* brick;      // what the record under "Brick" says
  const char* additional; // the key of the copy beside it, "*" for an anonymous one
};
// The destination starts with one entry and "Stone" makes it two. Modes 0 and 1 end there, because
// the two bricks share one key; modes 2 and 3 also store the incoming brick under a key of its
// own, which makes three.
const MergeCase kMergeCases[] = {
    {"keep", 0, 2, "mine", nullptr},
    {"replace", 1, 2, "theirs", nullptr},
    {"rename", 2, 3, "mine", "Brick (1)"},
    {"merge", 3, 3, "mine", "*"},
};

// Adds the row as a parameter, so each mode is a test of its own with fresh databases and cleared
// clone entries.
class QorCloneMergeMode : public QorCloneEventsTest,
                          public ::testing::WithParamInterface<MergeCase> {};

TEST_P(QorCloneMergeMode, AnInsertedStyleOfATakenNameArrivesByItsMergeMode)
{
  const MergeCase& c = GetParam();
  addStyle(*mSource, "Brick", "theirs");
  addStyle(*mSource, "Stone", "new");
  const KyDbObjectId mine = addStyle(*mDestination, "Brick", "mine");
  // Has to come before the insert, which is where the mode takes effect.
  reactor()->registerCloneEntry({}, QorDbDictRecord::desc(), c.mode);
  ASSERT_EQ(insert(), Kymo::eOk) << mOutput.take();
  const auto entries = styles(*mDestination);
  ASSERT_EQ(entries.size(), c.entries);
  KyDbOpenGuard<KyDbDictionary> dictionary(
      qorGetNamedDictionaryId(kStyles, false, mDestination.get()), KyDbOpenMode::eForRead);
  KyDbObjectId brick, stone;
  ASSERT_EQ(dictionary->getAt("Brick", brick), Kymo::eOk);
  ASSERT_EQ(dictionary->getAt("Stone", stone), Kymo::eOk);
  // The existing record keeps its id, whatever now stands behind it.
  EXPECT_EQ(brick, mine);
  // In the replace row the id is still the one made for "mine", yet it now reads "theirs". In the
  // other three rows it reads "mine".
  EXPECT_EQ(descriptionOf(brick), c.brick);
  EXPECT_EQ(descriptionOf(stone), "new");
  if (!c.additional)
    return;
  // With three entries asserted above and two known keys skipped, exactly one entry is left to
  // find.
  const auto other = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
    return e.first != "Brick" && e.first != "Stone";
  });
  ASSERT_NE(other, entries.end());
  // Only the leading star of an anonymous key is checked, as the row does not fix the rest of it.
  if (std::string(c.additional) == "*")
    EXPECT_EQ(other->first.front(), '*');
  else
    EXPECT_EQ(other->first, c.additional);
  EXPECT_EQ(descriptionOf(other->second), "theirs");
}
// The row names become the test name suffixes, as in "/keep", so they must be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Modes, QorCloneMergeMode, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCloneEventsTest, AMetricDrawingInsertedIntoAnImperialOneScalesByOneOver25Point4)
{
  setUnit(*mSource, QorUnitCode::kMillimeter);
  setUnit(*mDestination, QorUnitCode::kInch);
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(254, 0, 0)),
                                  line, mSource.get()),
            Kymo::eOk);
  ASSERT_EQ(insert(), Kymo::eOk) << mOutput.take();
  KyDbObjectIdArray clones = services()->databaseData(mDestination.get())->m_lastClonedIds;
  bool found = false;
  // The list may hold ids of other classes too. Opening one of those as a KyDbLine gives an empty
  // guard, and the loop passes over it.
  for (KyDbObjectId id : clones)
    if (KyDbOpenGuard<KyDbLine> copy(id, KyDbOpenMode::eForRead); copy) {
      // EXPECT_EQ compares doubles exactly, so the expected value multiplies by the reciprocal.
      // Writing 254 / 25.4 instead could round differently in the last bit.
      EXPECT_EQ(copy->endPoint().x, 254 * (1 / 25.4));
      found = true;
    }
  // Without this flag the loop above would also pass when no line was cloned at all.
  EXPECT_TRUE(found);
  // Equal units scale nothing.
  setUnit(*mDestination, QorUnitCode::kMillimeter);
  KyDbObjectId block;
  // Inserted under another name, so that it makes a second block beside "Inserted".
  ASSERT_EQ(mDestination->insert(block, "Again", mSource.get()), Kymo::eOk);
  for (KyDbObjectId id : services()->databaseData(mDestination.get())->m_lastClonedIds)
    if (KyDbOpenGuard<KyDbLine> copy(id, KyDbOpenMode::eForRead); copy) {
      EXPECT_EQ(copy->endPoint().x, 254.0);
    }
}

TEST_F(QorCloneEventsTest, AWriteBlockOfFamilyObjectsCarriesTheSetUpAndTheLibrarysApplication)
{
  setUnit(*mSource, QorUnitCode::kMillimeter);
  {
    // The inner scope closes the application table before the clone below starts.
    KyDbOpenGuard<KyDbSymbolTable> apps(mSource->regAppTableId(), KyDbOpenMode::eForWrite);
    auto app = std::make_unique<KyDbRegAppTableRecord>();
    app->setName("QORCORE");
    KyDbObjectId id;
    ASSERT_EQ(apps->add(std::move(app), id), Kymo::eOk);
  }
  const KyDbObjectId style = addStyle(*mSource, "Brick", "theirs");
  KyDbIdMapping mapping;
  // The list names only the style. The set-up record with its unit and the "QORCORE" application
  // must follow without being asked for.
  ASSERT_EQ(mDestination->wblockCloneObjects({style}, mDestination->namedObjectsDictionaryId(),
                                             mapping, KyDb::kDrcIgnore),
            Kymo::eOk)
      << mOutput.take();
  const KyDbObjectId setUp = QorDbVarsQdfSetup::idForDatabase(mDestination.get());
  ASSERT_FALSE(setUp.isNull());
  KyDbOpenGuard<QorDbVarsQdfSetup> written(setUp, KyDbOpenMode::eForRead);
  EXPECT_EQ(written->linearUnit(), QorUnitCode::kMillimeter);
  KyDbOpenGuard<KyDbSymbolTable> apps(mDestination->regAppTableId(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(apps->has("QORCORE"));
}

TEST_F(QorCloneEventsTest, TheWriteBlockContextWaitsForTheSaveOfTheWrittenDrawing)
{
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)),
                                  line, mSource.get()),
            Kymo::eOk);
  std::unique_ptr<KyDbDatabase> written;
  ASSERT_EQ(mSource->wblock(written, {line}, KyGePoint3d()), Kymo::eOk);
  // After wblock returns, the context is held as pending and is not on the stack, which is empty.
  // It is tied to the written database by its destination.
  const QorDbRefWblockContext* pending = services()->pendingWblockContext();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->destination(), written.get());
  EXPECT_EQ(services()->refContexts()->size(), 0u);
  KyDbDatabase* db = written.get();
  // The save is only announced here, with no file written. beginSave for the written database is
  // what puts the context on the stack.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.beginSave(db, "out.qdf"); });
  EXPECT_EQ(services()->refContexts()->top()->kind(), QorDbRefRestoreContext::kWblock);
  // The end of the save both takes the context off the stack and clears the pending one.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.saveComplete(db, "out.qdf"); });
  EXPECT_EQ(services()->refContexts()->size(), 0u);
  EXPECT_EQ(services()->pendingWblockContext(), nullptr);
}

// A failed insert or write-block ends as it began: no flag raised, no
// context left on the stack, no clone tracker.
TEST_F(QorCloneEventsTest, AnAbortedInsertOrWriteBlockLeavesNothingBehind)
{
  KyDbDatabase* to = mDestination.get();
  KyDbDatabase* from = mSource.get();
  QorDatabaseDataQorCore* packet = services()->databaseData(to);
  ASSERT_NE(packet, nullptr);
  const auto fire = [](const std::function<void(KyRxEventReactor&)>& event) {
    kyrxEvent()->fireEvent(event);
  };
  // Later checks compare with this depth, so they measure only what the events below add and
  // remove.
  const std::size_t depth = services()->refContexts()->size();
  // The block name matters: "*Paper_Space" raises m_paperSpaceInserted in addition to the insert
  // flag.
  fire([&](KyRxEventReactor& r) { r.beginInsert(to, "*Paper_Space", from); });
  EXPECT_TRUE(packet->m_insertActive);
  EXPECT_TRUE(packet->m_paperSpaceInserted);
  EXPECT_EQ(services()->refContexts()->size(), depth + 1);
  KyDbIdMapping mapping(to, KyDb::kDcInsert);
  // The clone begins inside the insert, so it is also aborted first, below.
  fire([&](KyRxEventReactor& r) { r.beginDeepClone(to, mapping); });
  EXPECT_TRUE(packet->m_deepCloneActive);
  // Planted by hand so that the abort has something to clear.
  packet->m_lastClonedIds = {to->modelSpaceId()};
  // Ends only the clone. The insert flags and the context pushed by beginInsert last until
  // abortInsert.
  fire([&](KyRxEventReactor& r) { r.abortDeepClone(mapping); });
  EXPECT_FALSE(packet->m_deepCloneActive);
  EXPECT_TRUE(packet->m_lastClonedIds.empty());
  fire([&](KyRxEventReactor& r) { r.abortInsert(to); });
  EXPECT_FALSE(packet->m_insertActive);
  EXPECT_FALSE(packet->m_paperSpaceInserted);
  EXPECT_EQ(services()->refContexts()->size(), depth);
  EXPECT_EQ(services()->cloneTracker(), nullptr);

  // The three overloads of beginWblock: with the databases alone, with a point and with a block
  // id. Each must raise the same flag and push the same kind of context, and the one abortWblock
  // must undo them all.
  const std::function<void(KyRxEventReactor&)> begins[] = {
      [&](KyRxEventReactor& r) { r.beginWblock(to, from); },
      [&](KyRxEventReactor& r) { r.beginWblock(to, from, KyGePoint3d(1, 2, 0)); },
      [&](KyRxEventReactor& r) { r.beginWblock(to, from, from->modelSpaceId()); },
  };
  for (const auto& begin : begins) {
    fire(begin);
    EXPECT_TRUE(packet->m_wblockActive);
    EXPECT_EQ(services()->refContexts()->top()->kind(), QorDbRefRestoreContext::kWblock);
    fire([&](KyRxEventReactor& r) { r.abortWblock(to); });
    EXPECT_FALSE(packet->m_wblockActive);
    EXPECT_EQ(services()->refContexts()->size(), depth);
  }
}

TEST_F(QorCloneEventsTest, ASymbolTableMergeLeavesEveryFlagAsItWas)
{
  QorDatabaseDataQorCore* packet = services()->databaseData(mDestination.get());
  // A planted id serves as the marker: if either event were handled as an ordinary clone, the list
  // could change.
  packet->m_lastClonedIds = {mDestination->modelSpaceId()};
  KyDbIdMapping mapping(mDestination.get(), KyDb::kDcSymTableMerge);
  kyrxEvent()->fireEvent(
      [&](KyRxEventReactor& r) { r.beginDeepClone(mDestination.get(), mapping); });
  EXPECT_FALSE(packet->m_deepCloneActive);
  // With no clone being tracked the question does not apply, which is a different answer from a
  // plain no.
  EXPECT_EQ(reactor()->isBeingCloned(mDestination->modelSpaceId()), Kymo::eNotApplicable);
  // The end must be passed over just like the beginning, so the planted id is still the one entry.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.endDeepClone(mapping); });
  EXPECT_EQ(packet->m_lastClonedIds.size(), 1u);
  EXPECT_EQ(services()->cloneTracker(), nullptr);
}

TEST_F(QorCloneEventsTest, ADrawingOfANewerReleaseInsertsNoneOfItsFamilyObjects)
{
  addStyle(*mSource, "Brick", "theirs");
  // Set by hand after the style is stored, so the source passes for a drawing of a newer
  // generation.
  services()->databaseData(mSource.get())->m_releaseGeneration = 5;
  // The insert itself still succeeds; only the family objects are left out.
  ASSERT_EQ(insert(), Kymo::eOk) << mOutput.take();
  EXPECT_TRUE(styles(*mDestination).empty());
  // The list of excluded ids must be empty again once the insert is over, so that it cannot affect
  // a later one.
  EXPECT_TRUE(services()->databaseData(mDestination.get())->m_excludedCloneIds.empty());
}

} // namespace
