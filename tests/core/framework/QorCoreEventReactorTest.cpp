// QorCoreEventReactorTest.cpp - the library's drawing events with the object
// library loaded as the host loads it: saves, DXF, partial open and
// round-trip data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbProxy.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEvent.h"
#include "QorAppXdata.h"
#include "QorCoreApp.h"
#include "QorCoreEventReactor.h"
#include "QorCoreModuleTest.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbRefContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorRegistryInfo.h"
#include "QorTestRegistryDir.h"
#include "QorTestBuildPath.h"

namespace {

// Loads the library for each test and offers one drawing, the library's data on it and a way to
// raise host events.
class QorCoreEventReactorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSavedPath = linker()->moduleSearchPath();
    linker()->setModuleSearchPath({QOR_MODULES});
    ASSERT_TRUE(linker()->loadApp("QorCore40", KyRx::kOnLoadRequest, false, false))
        << mOutput.take();
  }
  void TearDown() override
  {
    // The drawing goes before the library is unloaded, because the library keeps its own data for
    // it. The working database is cleared next, as a test may have pointed it at a local drawing,
    // and the search path is put back last.
    mDrawing.reset();
    hostApplicationServices()->setWorkingDatabase(nullptr);
    qorUnloadCore();
    linker()->setModuleSearchPath(mSavedPath);
  }
  static KyRxDynamicLinker* linker() { return kyrxDynamicLinker(); }
  static QorCoreServices* services() { return QorCoreServices::instance(); }
  // Looked up afresh at each call and not kept, so a test sees the state left by the event it has
  // just fired.
  QorDatabaseDataQorCore* packet() const { return services()->databaseData(mDrawing.get()); }
  // Goes through the platform's event object, so the library's reactor is reached in the way the
  // host reaches it and not by a direct call.
  static void fire(const std::function<void(KyRxEventReactor&)>& event)
  {
    kyrxEvent()->fireEvent(event);
  }
  // May be asked when nothing has been pushed; the kind is then kNull.
  static int topKind() { return services()->refContexts()->top()->kind(); }

  QorTestRegistryDir mRegistry;
  KyRxTestOutput mOutput;
  std::vector<std::string> mSavedPath;
  // Made along with the fixture, and so before SetUp loads the library. packet() must work for a
  // drawing that was already there.
  std::unique_ptr<KyDbDatabase> mDrawing = std::make_unique<KyDbDatabase>();
};

TEST_F(QorCoreEventReactorTest, SaveStackNestsAndKnowsAutomaticSaves)
{
  struct Case {
    const char* name;
    bool autoSave;
  };
  // The host writes the automatic-save suffix in lower case only.
  for (const Case c : {Case{"plan.sv$", true}, Case{"plan.SV$", false}, Case{"plan.qdf", false},
                       Case{"sv$", true}}) {
    SCOPED_TRACE(c.name);
    KyDbDatabase* db = mDrawing.get();
    fire([&](KyRxEventReactor& r) { r.beginSave(db, c.name); });
    // Starts as the opposite of the expected value, so a call that left the flag untouched would
    // fail. The case "sv$" shows that the end of the name counts, with or without a dot.
    bool autoSave = !c.autoSave;
    EXPECT_EQ(QorCoreEventReactor::currentSave(autoSave), db);
    EXPECT_EQ(autoSave, c.autoSave);
    EXPECT_TRUE(packet()->m_saveActive);
    // Error reporting of the display manager is off for the length of the save and must come back
    // on when it ends.
    EXPECT_FALSE(packet()->m_dispRepMgr->errorReporting());
    fire([&](KyRxEventReactor& r) { r.saveComplete(db, c.name); });
    EXPECT_EQ(QorCoreEventReactor::currentSave(autoSave), nullptr);
    // With no save running, the answer is null and the flag is cleared, so an earlier true does
    // not linger.
    EXPECT_FALSE(autoSave);
    EXPECT_FALSE(packet()->m_saveActive);
    EXPECT_TRUE(packet()->m_dispRepMgr->errorReporting());
  }

  // A save inside another: the inner one is current until it ends, also by abort.
  KyDbDatabase inner;
  KyDbDatabase* outer = mDrawing.get();
  fire([&](KyRxEventReactor& r) { r.beginSave(outer, "outer.sv$"); });
  fire([&](KyRxEventReactor& r) { r.beginSave(&inner, "inner.qdf"); });
  bool autoSave = true;
  EXPECT_EQ(QorCoreEventReactor::currentSave(autoSave), &inner);
  EXPECT_FALSE(autoSave);
  // Ending the inner save by abort has to remove its entry as well. The outer drawing then becomes
  // current again with its own flag, true because of "outer.sv$".
  fire([&](KyRxEventReactor& r) { r.abortSave(&inner); });
  EXPECT_EQ(QorCoreEventReactor::currentSave(autoSave), outer);
  EXPECT_TRUE(autoSave);
  fire([&](KyRxEventReactor& r) { r.saveComplete(outer, "outer.sv$"); });
  EXPECT_EQ(QorCoreEventReactor::currentSave(autoSave), nullptr);
}

TEST_F(QorCoreEventReactorTest, SideDatabaseSaveGetsItsOwnContext)
{
  KyDbDatabase working;
  // A drawing counts as a side one when it is not the working one, so another drawing has to hold
  // that place first.
  hostApplicationServices()->setWorkingDatabase(&working);
  KyDbDatabase* side = mDrawing.get();
  fire([&](KyRxEventReactor& r) { r.beginSave(side, "side.qdf"); });
  ASSERT_EQ(topKind(), QorDbRefRestoreContext::kSideDbSave);
  EXPECT_EQ(services()->refContexts()->top()->database(), side);
  // The context pushed at the start must be popped here; left behind, it would apply to whatever
  // is read or written next.
  fire([&](KyRxEventReactor& r) { r.saveComplete(side, "side.qdf"); });
  EXPECT_EQ(topKind(), QorDbRefRestoreContext::kNull);

  // The working drawing writes relative to itself: nothing is pushed.
  fire([&](KyRxEventReactor& r) { r.beginSave(&working, "work.qdf"); });
  EXPECT_EQ(topKind(), QorDbRefRestoreContext::kNull);
  fire([&](KyRxEventReactor& r) { r.abortSave(&working); });

  // A real save of a side drawing leaves the stack as it found it.
  const auto file = std::filesystem::path(mRegistry.path()) / "side.qdf";
  // The events fired by hand above are repeated by a real save, which checks that the platform's
  // own pairs of events balance as well.
  ASSERT_EQ(side->saveAs(file.string()), Kymo::eOk) << side->lastFileMessage();
  EXPECT_EQ(services()->refContexts()->size(), 0u);
}

TEST_F(QorCoreEventReactorTest, DxfFlagsLastFromBeginToEnd)
{
  KyDbDatabase* db = mDrawing.get();
  fire([&](KyRxEventReactor& r) { r.beginDxfIn(db); });
  EXPECT_TRUE(packet()->m_dxfInActive);
  // An abort has to clear the flag just as completion does, or the drawing would seem to be in the
  // middle of a DXF transfer for good.
  fire([&](KyRxEventReactor& r) { r.abortDxfIn(db); });
  EXPECT_FALSE(packet()->m_dxfInActive);
  fire([&](KyRxEventReactor& r) { r.beginDxfOut(db); });
  EXPECT_TRUE(packet()->m_dxfOutActive);
  fire([&](KyRxEventReactor& r) { r.dxfOutComplete(db); });
  EXPECT_FALSE(packet()->m_dxfOutActive);
  fire([&](KyRxEventReactor& r) { r.beginDxfOut(db); });
  fire([&](KyRxEventReactor& r) { r.abortDxfOut(db); });
  EXPECT_FALSE(packet()->m_dxfOutActive);
}

// Puts an object under "QOR_VARS"/"QOR_VARS_QDF_SETUP" of the drawing.
void putSetUpEntry(KyDbDatabase& db, std::unique_ptr<KyDbObject> entry)
{
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(named);
  KyDbObjectId varsId;
  // The dictionary must be in the drawing before it can be opened by id for the second step.
  ASSERT_EQ(named->setAt(QorDbVars::kDictionaryName, std::make_unique<KyDbDictionary>(), varsId),
            Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> vars(varsId, KyDbOpenMode::eForWrite);
  KyDbObjectId entryId;
  ASSERT_EQ(vars->setAt(QorDbVarsQdfSetup::kEntryName, std::move(entry), entryId), Kymo::eOk);
}

// Entries an inserted paper space left in a dictionary go at the next save
// when nothing uses them; without such an insert a save erases nothing. The
// drawing's set-up is never purged.
TEST_F(QorCoreEventReactorTest, SaveAfterAnInsertedPaperSpacePurgesUnusedEntries)
{
  KyDbDatabase* db = mDrawing.get();
  KyDbObjectId dictionaryId, firstId, secondId;
  {
    KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("QOR_LEFT", std::make_unique<KyDbDictionary>(), dictionaryId),
              Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> left(dictionaryId, KyDbOpenMode::eForWrite);
    // Nothing refers to these two entries, which makes them candidates for the purge.
    ASSERT_EQ(left->setAt("First", std::make_unique<KyDbDictionary>(), firstId), Kymo::eOk);
    ASSERT_EQ(left->setAt("Second", std::make_unique<KyDbDictionary>(), secondId), Kymo::eOk);
  }
  qorDrawingLinearUnit(db); // makes the set-up
  const KyDbObjectId setUpId = QorDbVarsQdfSetup::idForDatabase(db);
  // The set-up must exist here; with a null id the check that it survives would say nothing.
  ASSERT_FALSE(setUpId.isNull());
  KyDbObjectId varsId;
  {
    KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(named->getAt(QorDbVars::kDictionaryName, varsId), Kymo::eOk);
  }
  const auto erased = [](KyDbObjectId id) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  };
  // The round without an insert has to come first, as the entries are erased in the second and
  // could not be shown to survive afterwards.
  for (const bool inserted : {false, true}) {
    SCOPED_TRACE(inserted ? "paper space inserted" : "nothing inserted");
    packet()->m_paperSpaceInserted = inserted;
    // Filled again for each round. The dictionary holding the set-up is listed on purpose, so that
    // the set-up is offered for purging and has to be spared.
    packet()->m_purgeDictionaries = {dictionaryId, varsId};
    fire([&](KyRxEventReactor& r) { r.beginSave(db, "plan.qdf"); });
    fire([&](KyRxEventReactor& r) { r.saveComplete(db, "plan.qdf"); });
    EXPECT_EQ(erased(firstId), inserted);
    EXPECT_EQ(erased(secondId), inserted);
    EXPECT_FALSE(erased(dictionaryId)); // the dictionary itself is no candidate
    EXPECT_FALSE(erased(setUpId));
  }
  packet()->m_paperSpaceInserted = false;
}

TEST_F(QorCoreEventReactorTest, PartialOpenIsRefusedForFamilyDrawings)
{
  struct Case {
    const char* name;
    int setUp; // 0 none, 1 the set-up object, 2 a proxy of it
    int generation;
    bool preference;
    bool disabled;
  };
  // Without a set-up entry the drawing may be opened in part even with the preference on. With
  // one, any of three things refuses it: the preference, an older generation such as 2, or a
  // set-up that is present only as a proxy.
  const Case cases[] = {
      {"noFamilyData", 0, 4, true, false},
      {"setUpObjectByDefault", 1, 4, true, true},
      {"setUpObjectPreferenceOff", 1, 4, false, false},
      {"olderReleasePreferenceOff", 1, 2, false, true},
      {"newerReleaseProxyPreferenceOff", 2, 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each case, so that a refusal recorded in one cannot show up in the next.
    auto db = std::make_unique<KyDbDatabase>();
    if (c.setUp == 1)
      putSetUpEntry(*db, std::make_unique<QorDbVarsQdfSetup>());
    if (c.setUp == 2)
      putSetUpEntry(*db, std::make_unique<KyDbProxyObject>());
    services()->databaseData(db.get())->m_releaseGeneration = c.generation;
    qorCoreApp()->machineRegistryInfo()->setBool("Preferences", "DisablePartialOpen", c.preference);
    KyDbDatabase* drawing = db.get();
    fire([&](KyRxEventReactor& r) { r.partialOpenNotice(drawing); });
    // The refusal is recorded twice, on the drawing for the platform and in the library's own
    // data, and the two must agree.
    EXPECT_EQ(db->isPartialOpenDisabled(), c.disabled);
    EXPECT_EQ(services()->databaseData(drawing)->m_partialOpenDisabled, c.disabled);
  }
}

TEST_F(QorCoreEventReactorTest, RoundTripDataGoesOnlyForOlderReleases)
{
  // Data an earlier release's save left on the set-up object.
  QorDbVarsQdfSetup* made =
      QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, mDrawing.get());
  ASSERT_NE(made, nullptr);
  const KyDbObjectId setUpId = made->objectId();
  // Has to be closed before plant() opens the same object for writing.
  made->close();
  // Called in each round, because a round that strips the data leaves nothing for the next one to
  // test.
  auto plant = [&] {
    KyDbOpenGuard<KyDbObject> setUp(setUpId, KyDbOpenMode::eForWrite);
    QorAppXdata data("QOR_QDFVARSSETUP_DATA", mDrawing.get(), true);
    data.setInt16(1, 7);
    ASSERT_EQ(data.applyTo(setUp.get()), Kymo::eOk);
  };
  auto hasData = [&] {
    KyDbOpenGuard<KyDbObject> setUp(setUpId, KyDbOpenMode::eForRead);
    QorAppXdata data("QOR_QDFVARSSETUP_DATA", mDrawing.get(), false);
    data.readFrom(setUp.get());
    return !data.isEmpty();
  };
  // Generation 4 keeps the data, while 2 and 1 lose it.
  for (const auto& [generation, kept] : {std::pair{4, true}, {2, false}, {1, false}}) {
    SCOPED_TRACE(generation);
    plant();
    packet()->m_releaseGeneration = generation;
    qorStripRoundTripData(mDrawing.get());
    EXPECT_EQ(hasData(), kept);
  }
}

// The answer is an error code and not a plain no, so a caller can tell "no clone is running" from
// "not part of this clone".
TEST_F(QorCoreEventReactorTest, NothingIsBeingClonedOutsideAClone)
{
  EXPECT_EQ(services()->eventReactor()->isBeingCloned(mDrawing->modelSpaceId()),
            Kymo::eNotApplicable);
}

} // namespace
