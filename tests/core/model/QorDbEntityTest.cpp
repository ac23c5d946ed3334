// QorDbEntityTest.cpp - the family's entity and geo entity bases: filing,
// cached extents, relation-graph messages, curve queries through the
// temporary curve, placement through the anchor and listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbHighlight.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbGeo.h"
#include "QorDbObject.h"
#include "QorDbRefId.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGenericDbObject.h"
#include "QorGenericOverride.h"
#include "QorImpGeo.h"
#include "QorModelTestClasses.h"
#include "QorNotification.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorOsnapSolutionCache.h"
#include "QorStreamOSnap.h"
#include "QorSubObjectFiling.h"
#include "QorTestFile.h"
#include "QorTextUtils.h"

/// Remembers which of the relation graph's hooks a message reached, and
/// refers to one target under a display reference.
class QorTestImpHooks : public QorImpEnt {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpHooks)
  void getReferences(QorObjReferenceMap& map) const override
  {
    // The kind of reference decides what the target's changes do to this entity: under an owner
    // reference it is erased along with the target, under a display reference it is just drawn
    // anew.
    if (ownedByTarget)
      map.addOwnerReference(target);
    else
      map.addDisplayReference(target);
  }
  Kymo::ErrorStatus getExtents(KyGeBoundBlock3d& extents) const override
  {
    // The count is what tells a computed answer from a cached one, since the box itself is the
    // same fixed one in both cases. It is mutable because the query is const.
    ++computed;
    extents = KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 2, 3));
    return Kymo::eOk;
  }
  std::unique_ptr<KyDbCurve> createCurve() const override
  {
    // A curve maker set by a test comes first. Without one, withCurve chooses between the curve of
    // the base class and null, which stands for an entity that has no temporary curve.
    if (makeCurve)
      return makeCurve();
    return withCurve ? QorImpEnt::createCurve() : nullptr;
  }
  KyDbObjectId target;
  bool ownedByTarget = false;
  bool withCurve = true;
  std::function<std::unique_ptr<KyDbCurve>()> makeCurve;
  mutable int computed = 0;
  // Counts the updates, so that tests can tell one update from two or from none.
  void regenHook() override { ++regens; }
  int regens = 0;
};

// Writes down which hook was reached before it hands the message on to the base class, so the
// order in calls is the order of arrival.
class QorTestDbHooks : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbHooks)
  QorTestDbHooks() : QorDbEntity(true) { setImp(std::make_unique<QorTestImpHooks>()); }
  // The cast has no check of its own and relies on the constructor, which puts a QorTestImpHooks
  // in place.
  QorTestImpHooks* hooks() { return static_cast<QorTestImpHooks*>(imp()); }
  const KyRxClass* impBaseClass() const override { return QorTestImpHooks::desc(); }
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override
  {
    // The one entry that isn't named after its hook: the tables of the tests expect the word
    // "graphics" when relatedObjectModified was reached.
    calls.push_back("graphics");
    return QorDbEntity::relatedObjectModified(sender);
  }
  Kymo::ErrorStatus ownerModified(const KyDbObject* sender) override
  {
    calls.push_back("ownerModified");
    return QorDbEntity::ownerModified(sender);
  }
  Kymo::ErrorStatus ownerErased(const KyDbObject* sender, bool erasing, int& status) override
  {
    calls.push_back(erasing ? "ownerErased" : "ownerUnerased");
    return QorDbEntity::ownerErased(sender, erasing, status);
  }
  Kymo::ErrorStatus ownedModified(const KyDbObject*) override
  {
    // Unlike the hooks above, the two for owned objects stop here and answer eOk without asking
    // the base class.
    calls.push_back("ownedModified");
    return Kymo::eOk;
  }
  Kymo::ErrorStatus ownedErased(const KyDbObject*, bool) override
  {
    calls.push_back("ownedErased");
    return Kymo::eOk;
  }
  std::vector<std::string> calls;
};

// The creators let an object be made from its class record alone, as reading a drawing needs. The
// test of the external drawing depends on it, since it saves such an entity and finds it again in
// the file.
KYRX_DEFINE_MEMBERS(QorTestImpHooks, QorImpEnt, 40,
                    []() -> KyRxObject* { return new QorTestImpHooks; })
KYRX_DEFINE_MEMBERS(QorTestDbHooks, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorTestDbHooks; })

namespace {

class QorEntityEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // The order counts: the library's own classes first, then the two test classes derived from
    // them, then the hierarchy built over all of these, and last the services, which the tests
    // take for granted.
    qorModelTestSetUp();
    QorTestImpHooks::rxInit();
    QorTestDbHooks::rxInit();
    kyrxBuildClassHierarchy();
    ASSERT_EQ(QorCoreServices::acquire(&mApp), 0);
  }
  void TearDown() override { QorCoreServices::release(&mApp); }

private:
  QorAppOvx mApp{"QorEntityTest", nullptr, nullptr, QOR_CORE_TEXTS};
};
// The variable exists to have the call run before main. The test framework owns the environment
// and deletes it, so nothing here may do so.
const auto* const gEntityEnvironment =
    ::testing::AddGlobalTestEnvironment(new QorEntityEnvironment);

/// What the command line showed while it lived.
class QorPrinted {
public:
  QorPrinted()
  {
    // The sink captures this object, so it must stay where it is for as long as it listens. Text
    // adds up over its whole life; a test that wants the output of one step makes the object just
    // before that step.
    mPrevious = kyutSetOutputSink([this](std::string_view text) { mText += text; });
  }
  // Putting the earlier sink back means that nested listeners have to end in the reverse order of
  // their making, which scopes give by themselves.
  ~QorPrinted() { kyutSetOutputSink(mPrevious); }
  const std::string& text() const { return mText; }

private:
  std::string mText;
  KyutSink mPrevious;
};

class QorDbEntityTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSavedWorking = hostApplicationServices()->workingDatabase();
    // Several calls of the library take no database and use the working one, so the fixture's own
    // drawing stands in for it during the test.
    hostApplicationServices()->setWorkingDatabase(&mDb);
  }
  void TearDown() override
  {
    // The working database is put back before the member mDb is destroyed, which happens after
    // TearDown.
    hostApplicationServices()->setWorkingDatabase(mSavedWorking);
    // The diagnostics are a switch of the whole class and not of a drawing. A test that turns them
    // on would otherwise have the later ones print as well.
    QorObjRelGraph::setDiagnostics(false);
  }
  /// Appended to model space and closed once, so its references are recorded.
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // The checks here are of the kind that goes on after a failure, because a function that
    // returns a value can't use the asserting ones; a failed append then shows up again as an id
    // that doesn't open.
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  KyDbObjectId appendHooks(KyDbObjectId target = {}, bool owned = false)
  {
    auto hooks = std::make_unique<QorTestDbHooks>();
    hooks->hooks()->target = target;
    hooks->hooks()->ownedByTarget = owned;
    const KyDbObjectId id = append(std::move(hooks));
    // Nothing is changed through this guard. Opening for write and closing again is what makes the
    // relation graph take up the references set above.
    KyDbOpenGuard<KyDbObject> closing(id, KyDbOpenMode::eForWrite);
    return id;
  }
  std::vector<std::string> calls(KyDbObjectId id)
  {
    // The last argument lets an erased entity be opened too, so its record of calls can still be
    // read. If it doesn't open, the answer is an empty list.
    KyDbOpenGuard<QorTestDbHooks> hooks(id, KyDbOpenMode::eForRead, true);
    return hooks ? hooks->calls : std::vector<std::string>{};
  }

  KyDbDatabase mDb;
  KyDbDatabase* mSavedWorking = nullptr;
};

// ---- filing ----

// An undo record or a copy carries the extents measured, as they were.
TEST(QorDbEntityFiling, ImplementationKeepsModeAndValidExtents)
{
  for (KyDb::FilerType type : {KyDb::kUndoFiler, KyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    QorTestImpHooks source;
    ASSERT_EQ(source.setEntityMode(2), Kymo::eOk);
    KyGeBoundBlock3d box;
    // Asked once before filing, so that the source holds valid extents; the undo or copy record
    // then has something to carry.
    ASSERT_EQ(source.getCachedExtents(box), Kymo::eOk);
    KyDbQdfMemoryFiler filer(type, nullptr);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorTestImpHooks copy;
    ASSERT_EQ(copy.qdfInFields(&filer), Kymo::eOk);
    // Nothing left over means that the reader took exactly what the writer put down. A field added
    // to one side alone shows here or as a failed read.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_EQ(copy.version(), QorImpEnt::kCurrentVersion);
    EXPECT_EQ(copy.entityMode(), 2);
    EXPECT_TRUE(copy.extentsValid());
    ASSERT_EQ(copy.getCachedExtents(box), Kymo::eOk);
    EXPECT_EQ(copy.computed, 0) << "the filed extents answer without computing";
    KyGePoint3d low, high;
    box.getMinMaxPoints(low, high);
    EXPECT_EQ(high, KyGePoint3d(1, 2, 3));
  }
}

// A drawing file holds the same whether a query measured the extents or
// not: else a body read or an undo would change what is saved.
TEST(QorDbEntityFiling, AFileHoldsNoExtentsAQueryCached)
{
  // Gives the bytes of a file record, so that two entities can be compared as they would be saved
  // and not by what they answer.
  const auto filed = [](const QorImpEnt& entity) {
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    EXPECT_EQ(entity.qdfOutFields(&filer), Kymo::eOk);
    return filer.buffer();
  };
  QorTestImpHooks plain, measured;
  KyGeBoundBlock3d box;
  ASSERT_EQ(measured.getCachedExtents(box), Kymo::eOk);
  EXPECT_EQ(filed(measured), filed(plain));
  // Asked again, the entity measures anew.
  ASSERT_EQ(measured.getCachedExtents(box), Kymo::eOk);
  // One count for the first query and one for the query after filing: writing the file record
  // dropped the cached box, even though the method that writes is const.
  EXPECT_EQ(measured.computed, 2);
  // Files saved while the extents went into them still read those.
  KyDbQdfMemoryFiler kept(KyDb::kUndoFiler, nullptr);
  // The undo record does contain the extents. Its bytes are handed to a filer of the file kind
  // next, which makes a file record of the form that still had them.
  ASSERT_EQ(measured.qdfOutFields(&kept), Kymo::eOk);
  KyDbQdfMemoryFiler older(KyDb::kFileFiler, nullptr, kept.buffer());
  QorTestImpHooks read;
  ASSERT_EQ(read.qdfInFields(&older), Kymo::eOk);
  EXPECT_EQ(older.bytesRemaining(), 0u);
  EXPECT_TRUE(read.extentsValid());
  ASSERT_EQ(read.getCachedExtents(box), Kymo::eOk);
  EXPECT_EQ(read.computed, 0);
}

TEST(QorDbEntityFiling, OlderOrStaleRecordsCarryNoExtents)
{
  struct {
    const char* name;
    std::int16_t version;
    bool flagsWritten;
  } cases[] = {{"version 39: no flags, no extents", 39, false},
               {"version 40 with the stale bit: no block", 40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    // The record is built by hand: the part of QorImpObj first, then the entity level's version,
    // its mode and, from version 40, a byte of flags.
    QorImpObj().qdfOutFields(&filer);
    filer.writeInt16(c.version);
    filer.writeInt16(1);
    // Version 39 ends after the mode. In version 40 the stale bit says that no box follows, so in
    // both cases the record ends here and the extents must be computed later.
    if (c.flagsWritten)
      filer.writeUInt8(QorImpEnt::kExtentsStale);
    filer.rewind();
    QorImpEnt read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_EQ(read.entityMode(), 1);
    EXPECT_FALSE(read.extentsValid());
  }
}

TEST(QorDbEntityFiling, ExtentsFiledLevelByLevelStillRead)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  QorImpObj().qdfOutFields(&filer);
  filer.writeInt16(QorImpEnt::kCurrentVersion);
  filer.writeInt16(1);
  filer.writeUInt8(0); // valid extents follow
  // The box is filed as a corner and three sides: (1, 2, 3) plus sides of 4, 5 and 6 along the
  // axes gives the far corner (5, 7, 9) expected below.
  filer.writePoint3d(KyGePoint3d(1, 2, 3));
  for (const KyGeVector3d& side :
       {KyGeVector3d(4, 0, 0), KyGeVector3d(0, 5, 0), KyGeVector3d(0, 0, 6)})
    filer.writeVector3d(side);
  filer.rewind();
  QorTestImpHooks read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  EXPECT_TRUE(read.extentsValid());
  KyGeBoundBlock3d box;
  ASSERT_EQ(read.getCachedExtents(box), Kymo::eOk);
  EXPECT_EQ(read.computed, 0);
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  EXPECT_EQ(low, KyGePoint3d(1, 2, 3));
  EXPECT_EQ(high, KyGePoint3d(5, 7, 9));
}

TEST(QorDbEntityFiling, DamagedRecordsAreRefused)
{
  struct {
    const char* name;
    std::int16_t version;
    std::int16_t mode;
    Kymo::ErrorStatus expected;
  } cases[] = {{"newer version", 41, 0, Kymo::eMakeMeProxy},
               {"entity mode outside 0 to 2", 40, 7, Kymo::eInvalidInput}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    QorImpObj().qdfOutFields(&filer);
    // Version 41 is one above the newest the class knows, which asks for a proxy so that the
    // record is kept; a mode outside the range is plain bad input. The two need different statuses
    // because the caller acts on them differently.
    filer.writeInt16(c.version);
    filer.writeInt16(c.mode);
    filer.writeUInt8(QorImpEnt::kExtentsStale);
    filer.rewind();
    QorImpEnt read;
    EXPECT_EQ(read.qdfInFields(&filer), c.expected);
    // The mode is taken over after it has been checked: neither the 7 nor anything else of a
    // refused record stays behind.
    EXPECT_EQ(read.entityMode(), 0);
  }
}

TEST(QorDbEntityFiling, EntityModeTakesZeroToTwoOnly)
{
  QorImpEnt imp;
  // The two values just outside the range at either end.
  for (int mode : {-1, 3})
    EXPECT_EQ(imp.setEntityMode(mode), Kymo::eInvalidInput) << mode;
  // Zero comes last because a new implementation already has mode 0; after 2, setting 0 is a
  // change that can be seen.
  for (int mode : {1, 2, 0}) {
    EXPECT_EQ(imp.setEntityMode(mode), Kymo::eOk);
    EXPECT_EQ(imp.entityMode(), mode);
  }
}

// While an inserted paper space waits for the next save, a family object keeps
// the dictionary it stands in from the purge and names it for that save.
TEST_F(QorDbEntityTest, PurgeSparesTheDictionaryOfAFamilyObjectAfterAnInsertedPaperSpace)
{
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&mDb);
  ASSERT_NE(packet, nullptr);
  KyDbObjectId dictionaryId, thingId;
  {
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    // The dictionary goes into the named objects dictionary by hand, with one family object in it,
    // so that the purge has just this pair to judge.
    ASSERT_EQ(named->setAt("QOR_THINGS", std::make_unique<KyDbDictionary>(), dictionaryId),
              Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbDictionary> things(dictionaryId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(things->setAt("One", std::make_unique<QorTestDbThing>(), thingId), Kymo::eOk);
  }
  struct Case {
    const char* name;
    bool inserted;
    // What is expected after the purge: the candidates still free to go, and the dictionaries
    // noted in the packet for the save.
    KyDbObjectIdArray unused, named;
  };
  const Case cases[] = {{"no paper space inserted", false, {dictionaryId}, {}},
                        {"paper space inserted", true, {}, {dictionaryId}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packet->m_paperSpaceInserted = c.inserted;
    // Emptied for each case, since the packet lives on from case to case and an entry of an
    // earlier one would pass for a new one.
    packet->m_purgeDictionaries.clear();
    // The array works both ways: the dictionary goes in as a candidate, and the purge takes out
    // what it wants kept. Without an inserted paper space it comes back unchanged; with one it
    // comes back empty, and the packet names the dictionary instead.
    KyDbObjectIdArray candidates{dictionaryId};
    ASSERT_EQ(mDb.purge(candidates), Kymo::eOk);
    EXPECT_EQ(candidates, c.unused);
    EXPECT_EQ(packet->m_purgeDictionaries, c.named);
  }
  packet->m_paperSpaceInserted = false;
}

// Objects and entities read through DXF or from the drawing file leave their
// trace in the drawing's packet, or in the services for filers of no file.
TEST_F(QorDbEntityTest, ReadsMarkTheirContext)
{
  QorCoreServices* services = QorCoreServices::instance();
  QorDatabaseDataQorCore* packet = services->databaseData(&mDb);
  ASSERT_NE(packet, nullptr);
  auto thing = std::make_unique<QorTestDbThing>();
  KyDbObjectId thingId;
  ASSERT_EQ(mDb.addObject(std::move(thing), thingId), Kymo::eOk);
  struct Case {
    const char* name;
    KyDb::FilerType type;
    // The first and the last flag belong to the drawing's packet, the middle one to the services
    // shared by all drawings. A file filer marks the packet, a copy filer just the services, and a
    // bag filer the services together with the packet's note that family objects were read.
    bool dxfInActive, readFromDxfFiler, dxfReadFamilyObjects;
  };
  const Case cases[] = {{"file", KyDb::kFileFiler, true, false, true},
                        {"copy", KyDb::kCopyFiler, false, true, false},
                        {"bag", KyDb::kBagFiler, false, true, true}};
  for (KyDbObjectId id : {thingId, appendHooks()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The marks are set by reading and stay set, so both places are cleared before each read.
      packet->m_dxfInActive = packet->m_dxfReadFamilyObjects = false;
      services->setReadFromDxfFiler(false);
      KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(object);
      // Writing through a DXF filer of the file kind is refused, so for that case the record is
      // written by a copy filer and then read by one of the kind under test.
      KyDbDxfMemoryFiler out(c.type == KyDb::kFileFiler ? KyDb::kCopyFiler : c.type, &mDb);
      ASSERT_EQ(object->dxfOutFields(&out), Kymo::eOk);
      KyDbDxfMemoryFiler in(c.type, &mDb, out.items());
      // The status isn't looked at: a read through a file filer may be refused, and the mark must
      // have been made all the same.
      object->dxfInFields(&in);
      EXPECT_EQ(packet->m_dxfInActive, c.dxfInActive);
      EXPECT_EQ(services->readFromDxfFiler(), c.readFromDxfFiler);
      EXPECT_EQ(packet->dxfReadFamilyObjects(), c.dxfReadFamilyObjects);
    }
  }
  packet->m_dxfInActive = false;
  // The DXF reads above must leave the mark for drawing files alone; it is set later, on the
  // packet of the drawing that was read.
  EXPECT_FALSE(packet->qdfReadFamilyObjects());
  const std::string file = qorTestFilePath("QorReadsMarkTheirContext.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  // Built with false and filled by the read that follows; the same is done wherever a drawing is
  // read back in these tests.
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  ASSERT_NE(services->databaseData(&read), nullptr);
  EXPECT_TRUE(services->databaseData(&read)->qdfReadFamilyObjects());
  // A whole DXF file read says so only while it lasts.
  const std::string dxf = qorTestFilePath("QorReadsMarkTheirContext.dxf");
  ASSERT_EQ(mDb.saveAs(dxf), Kymo::eOk);
  KyDbDatabase readDxf(false);
  ASSERT_EQ(readDxf.readDrawingFile(dxf), Kymo::eOk) << readDxf.lastFileMessage();
  EXPECT_FALSE(services->databaseData(&readDxf)->m_dxfInActive);
}

TEST_F(QorDbEntityTest, DxfRoundTripAndFileFilerRefused)
{
  auto made = std::make_unique<QorDbGeo>();
  made->setEntityMode(1);
  made->setLocation(KyGePoint3d(4, 5, 6));
  made->setDescription("geo");
  KyDbOpenGuard<QorDbGeo> source(append(std::move(made)), KyDbOpenMode::eForRead);
  ASSERT_TRUE(source);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  // The target is a fresh entity already in the drawing and opened for write, so the location,
  // mode and description found afterwards can have come from the record alone.
  KyDbOpenGuard<QorDbGeo> copy(append(std::make_unique<QorDbGeo>()), KyDbOpenMode::eForWrite);
  ASSERT_EQ(copy->dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  // At the end of the items, so no group written by the source was left unread.
  EXPECT_TRUE(filer.atEOF());
  EXPECT_EQ(copy->location(), KyGePoint3d(4, 5, 6));
  EXPECT_EQ(copy->entityMode(), 1);
  EXPECT_EQ(copy->description(), "geo");

  // Files take another way than the copy made above: writing answers eNotImplemented and reading
  // eDxfNotSupported. The one item given to the reader is the subclass marker, group 100.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source->dxfOutFields(&file), Kymo::eNotImplemented);
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, &mDb, {{100, std::string("QorDbEntity")}});
  EXPECT_EQ(copy->dxfInFields(&in), Kymo::eDxfNotSupported);
}

TEST(QorDbEntityFiling, EveryTruncatedGeoRecordFailsAndLeavesAUsableEntity)
{
  QorDbGeo source;
  source.setLocation(KyGePoint3d(1, 1, 1));
  // A turned normal makes the record carry its placement values, which the world frame would leave
  // out, so some of the cuts fall inside them.
  source.setNormal(KyGeVector3d(0, 1, 0));
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // Cuts the record at each length from zero up to one byte short of the whole, so every field has
  // its turn at being the one cut off.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, {bytes.data(), length});
    QorDbGeo target;
    // The returned status is passed over on purpose of the check below, which asks the filer; a
    // short record must leave its failure there, where the reader of the next level looks.
    target.qdfInFields(&in);
    EXPECT_NE(in.filerStatus(), Kymo::eOk);
    // However early the record ends, the entity must still hold an implementation of its own kind,
    // because listing it and most of its other methods go through that pointer.
    ASSERT_NE(QorImpGeo::cast(target.imp()), nullptr);
    EXPECT_NO_THROW(target.list());
  }
}

// Before the head version of the parts the geo level filed its own version after them.
TEST(QorDbEntityFiling, GeoRecordsFiledBeforeThePartsHeadStillRead)
{
  QorDbGeo source;
  source.setLocation(KyGePoint3d(7, 8, 9));
  source.setNormal(KyGeVector3d(0, 1, 0));
  // One below the first version with a common head, so the parts are written in the form used
  // before it.
  constexpr std::int16_t kOlder = kQorSubObjectHeadVersion - 1;
  KyDbQdfMemoryFiler old(KyDb::kFileFiler, nullptr);
  // The qualified call writes the part of the host's curve class alone; what the family adds
  // behind it is then written by hand in the older form.
  source.KyDbCurve::qdfOutFields(&old);
  old.writeInt16(kOlder);
  qorQdfOutSubObject(&old, source.imp(), kOlder);
  // The second part is given as null, so the record says that there is none.
  qorQdfOutSubObject(&old, nullptr, kOlder);
  old.writeInt16(35); // an older geo level
  KyDbQdfMemoryFiler current(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source.qdfOutFields(&current), Kymo::eOk);
  // The parts' three Booleans are one head, and the geo level's version is gone.
  EXPECT_EQ(old.buffer().size() - current.buffer().size(), 4u);
  for (KyDbQdfMemoryFiler* filer : {&old, &current}) {
    filer->rewind();
    QorDbGeo read;
    ASSERT_EQ(read.qdfInFields(filer), Kymo::eOk);
    EXPECT_EQ(filer->bytesRemaining(), 0u);
    // The older record still brings the geo level's own version, 35. The current one carries no
    // such value, so reading it gives the current version, 40.
    EXPECT_EQ(read.version(), filer == &old ? 35 : 40);
    EXPECT_EQ(read.location(), KyGePoint3d(7, 8, 9));
    EXPECT_EQ(read.normal(), KyGeVector3d(0, 1, 0));
  }
}

// ---- the implementation levels' native record ----

namespace {

// A placement as the levels file it: location, then the X, Y and Z axes.
using PlacementValues = std::array<double, 12>;

// The order, location and then the X, Y and Z axes, is the order of the values in the packed
// record too: the tests of damaged records write such an array straight into the filer.
PlacementValues placementOf(const QorImpGeo& imp)
{
  const QorEcsData& ecs = imp.ecsData();
  return {ecs.location.x, ecs.location.y, ecs.location.z, ecs.xAxis.x,  ecs.xAxis.y,  ecs.xAxis.z,
          ecs.yAxis.x,    ecs.yAxis.y,    ecs.yAxis.z,    ecs.normal.x, ecs.normal.y, ecs.normal.z};
}

// Bit for bit, so that a zero's sign and a NaN count too.
bool samePlacement(const PlacementValues& a, const PlacementValues& b)
{
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

std::unique_ptr<QorImpGeo> placedImp(const PlacementValues& p)
{
  KyGeMatrix3d frame;
  // The twelve values go in as they are, without being made unit vectors or square to each other,
  // so that the tests can also set up zero, tiny and infinite axes.
  frame.setCoordSystem(KyGePoint3d(p[0], p[1], p[2]), KyGeVector3d(p[3], p[4], p[5]),
                       KyGeVector3d(p[6], p[7], p[8]), KyGeVector3d(p[9], p[10], p[11]));
  auto imp = std::make_unique<QorImpGeo>();
  // The status is expected to be good even for such frames: setting them isn't refused, and it is
  // the filing that treats them differently.
  EXPECT_EQ(imp->setEcs(frame), Kymo::eOk);
  return imp;
}

constexpr PlacementValues kWorld{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
// A quarter turn about z at (7, 8, 9): X runs along world y and Y along world -x.
constexpr PlacementValues kPlaced{7, 8, 9, 0, 1, 0, -1, 0, 0, 0, 0, 1};
// Differs from kPlaced in its location and in all three axes, so anything left over from it after
// a read is noticed.
constexpr PlacementValues kElsewhere{-4, 5, 6, 0, 0, 1, 0, 1, 0, -1, 0, 0};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The record as filed before the three levels went together: each level
// with its own version, the placement value by value.
void writeLevelsApart(KyDbQdfFiler& filer, const std::string& description, std::int16_t mode,
                      const PlacementValues& p, std::int16_t geoVersion)
{
  // The three levels follow each other, base, entity and geo, with a version in front of the
  // values of each.
  filer.writeInt16(QorImpObj::kCurrentVersion);
  filer.writeString(description);
  filer.writeInt16(QorImpEnt::kCurrentVersion);
  filer.writeInt16(mode);
  // With the stale bit set no box follows, so the geo level's version comes directly after this
  // byte.
  filer.writeUInt8(QorImpEnt::kExtentsStale);
  filer.writeInt16(geoVersion);
  filer.writePoint3d(KyGePoint3d(p[0], p[1], p[2]));
  // Index 3 starts the X axis, 6 the Y axis and 9 the normal; the three values before them are the
  // location just written.
  for (std::size_t axis = 3; axis < p.size(); axis += 3)
    filer.writeVector3d(KyGeVector3d(p[axis], p[axis + 1], p[axis + 2]));
  // A null id stands for no anchor of its own, so the entity read uses the default one.
  filer.writeHardOwnershipId(KyDbObjectId());
}

// The first two bytes of a record are its version, and they tell the two forms apart: the packed
// form starts with the geo class's number, the form level by level with that of QorImpObj. The
// buffer has to hold at least those two bytes.
std::int16_t firstValue(const KyDbQdfMemoryFiler& filer)
{
  std::int16_t value = 0;
  std::memcpy(&value, filer.buffer().data(), sizeof value);
  return value;
}

} // namespace

TEST(QorImpLevelsFiling, RecordsFiledLevelByLevelReadAsTheCurrentOnes)
{
  struct {
    const char* name;
    const char* description;
    std::int16_t mode;
    PlacementValues placement;
    std::int16_t geoVersion;
  } cases[] = {{"the world frame, no description", "", 0, kWorld, QorImpGeo::kCurrentVersion},
               {"placed, described, mode 2", "north wall", 2, kPlaced, QorImpGeo::kCurrentVersion},
               {"an older geo level", "", 1, kPlaced, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = placedImp(c.placement);
    ASSERT_EQ(source->setEntityMode(c.mode), Kymo::eOk);
    ASSERT_EQ(source->setDescription(c.description), Kymo::eOk);
    KyDbQdfMemoryFiler old(KyDb::kFileFiler, nullptr);
    writeLevelsApart(old, c.description, c.mode, c.placement, c.geoVersion);
    KyDbQdfMemoryFiler current(KyDb::kFileFiler, nullptr);
    ASSERT_EQ(source->qdfOutFields(&current), Kymo::eOk);
    // Makes sure that the entity was in fact written in the packed form; otherwise the loop below
    // would compare the old form with itself.
    EXPECT_EQ(firstValue(current), QorImpGeo::kNoAnchorIdVersion);
    for (KyDbQdfMemoryFiler* filer : {&old, &current}) {
      filer->rewind();
      QorImpGeo read;
      ASSERT_EQ(read.qdfInFields(filer), Kymo::eOk);
      EXPECT_EQ(filer->bytesRemaining(), 0u);
      // The old record tells the geo version it was filed with, such as 35 in the last case, while
      // the packed one leaves the version at the current value.
      EXPECT_EQ(read.version(), filer == &old ? c.geoVersion : QorImpGeo::kCurrentVersion);
      EXPECT_EQ(read.entityMode(), c.mode);
      EXPECT_EQ(read.description(), c.description);
      // Neither form carried a box, so the extents have to be measured when they are first asked
      // for.
      EXPECT_FALSE(read.extentsValid());
      EXPECT_TRUE(samePlacement(placementOf(read), c.placement));
    }
  }
}

// Values the block refuses go out level by level, where reading takes them as before.
TEST(QorImpLevelsFiling, PlacementsComeBackAsTheyWouldLevelByLevel)
{
  // A quarter of the vector tolerance: not zero, yet short enough to count as zero length.
  const double tiny = KyGeContext::gTol.equalVector() / 4;
  struct {
    const char* name;
    PlacementValues placement;
    // The version the record is expected to start with. It shows which way the writer went: packed
    // for frames that the block accepts, level by level for the others.
    std::int16_t form;
    // What the read gives. A zero or too short axis gives the world axes at the location kept,
    // while values that are infinite or not a number come back just as they were.
    PlacementValues expected;
  } cases[] = {
      {"the world frame", kWorld, QorImpGeo::kNoAnchorIdVersion, kWorld},
      {"placed", kPlaced, QorImpGeo::kNoAnchorIdVersion, kPlaced},
      {"a negative zero in an axis",
       {1, 2, 3, 1, -0.0, 0, 0, 1, 0, 0, 0, 1},
       QorImpGeo::kNoAnchorIdVersion,
       {1, 2, 3, 1, -0.0, 0, 0, 1, 0, 0, 0, 1}},
      {"a zero normal",
       {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 0},
       QorImpObj::kCurrentVersion,
       {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"an X axis shorter than the tolerance",
       {1, 2, 3, tiny, 0, 0, 0, 1, 0, 0, 0, 1},
       QorImpObj::kCurrentVersion,
       {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"a Y axis shorter than the tolerance",
       {1, 2, 3, 1, 0, 0, 0, tiny, 0, 0, 0, 1},
       QorImpObj::kCurrentVersion,
       {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"a normal shorter than the tolerance",
       {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, tiny},
       QorImpObj::kCurrentVersion,
       {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"a location not a number",
       {kNaN, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1},
       QorImpObj::kCurrentVersion,
       {kNaN, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"an infinite axis",
       {1, 2, 3, 1, 0, 0, 0, kInf, 0, 0, 0, 1},
       QorImpObj::kCurrentVersion,
       {1, 2, 3, 1, 0, 0, 0, kInf, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = placedImp(c.placement);
    // The frame is held exactly as it was given, so a difference found after the read comes from
    // filing and not from setting it.
    ASSERT_TRUE(samePlacement(placementOf(*source), c.placement));
    for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
      KyDbQdfMemoryFiler filer(type, nullptr);
      ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
      // Undo records have to fall back to the longer form in the same cases as file records, or an
      // undo would be refused by the reader.
      EXPECT_EQ(firstValue(filer), c.form);
      // Read into a fresh entity and into ones placed elsewhere, as an undo
      // reads into the entity it restores: the record's placement replaces
      // the one held, a projective matrix too.
      for (const bool projective : {false, true})
        for (const PlacementValues& before : {kWorld, kElsewhere}) {
          // One record is read four times, into two placements and each of them plain and
          // projective, so it starts from the front each time.
          filer.rewind();
          const std::unique_ptr<QorImpGeo> read = placedImp(before);
          if (projective) {
            KyGeMatrix3d matrix = read->ecs();
            // A value other than 0 in the bottom row makes the matrix projective. The record holds
            // a location and axes alone, so the read has no value for this entry and has to clear
            // it.
            matrix(3, 0) = 0.25;
            ASSERT_EQ(read->setEcs(matrix), Kymo::eOk);
          }
          ASSERT_EQ(read->qdfInFields(&filer), Kymo::eOk);
          EXPECT_EQ(filer.bytesRemaining(), 0u);
          EXPECT_TRUE(samePlacement(placementOf(*read), c.expected));
          EXPECT_EQ(read->ecs()(3, 0), 0.0);
          // The world frame is filed as a bit without values, so the reader has nothing to set.
          // The inverse kept from the earlier placement must go all the same, or points would
          // still be taken back through the old frame.
          if (samePlacement(c.expected, kWorld)) {
            EXPECT_TRUE(read->inverseEcs().isEqualTo(KyGeMatrix3d::kIdentity));
          }
        }
    }
  }
}

// A record without an anchor takes the entity back to the default anchor,
// but an anchor held back for a copy stays held through the read.
TEST(QorImpLevelsFiling, ARecordWithoutAnAnchorReleasesTheOneOwnedButNotOneHeld)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(placedImp(kPlaced)->qdfOutFields(&filer), Kymo::eOk);
  const struct {
    const char* name;
    // A plain function pointer is enough because the two functions below capture nothing.
    void (*hold)(QorImpGeo&);
    QorAnchorKind after;
  } cases[] = {
      {"owned",
       [](QorImpGeo& imp) {
         // A failure here leaves just this small function and not the whole test; the kind checked
         // after the read would then show it again.
         ASSERT_EQ(imp.setAnchorObject(std::make_unique<QorDbAnchor>()), Kymo::eOk);
       },
       QorAnchorKind::eDefault},
      {"held", [](QorImpGeo& imp) { imp.holdAnchor(std::make_unique<QorDbAnchor>()); },
       QorAnchorKind::eNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorImpGeo read;
    c.hold(read);
    filer.rewind();
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    // An owned anchor gives way to the default one. One held back still leaves the entity without
    // an anchor, since whoever holds it is to give it back when the copy is done.
    EXPECT_EQ(read.anchorKind(), c.after);
    // The placement is read in both cases; what happens to the anchor has no part in it.
    EXPECT_TRUE(samePlacement(placementOf(read), kPlaced));
  }
}

TEST(QorImpLevelsFiling, TheWorldFrameFilesNoPlacementValues)
{
  KyDbQdfMemoryFiler world(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(placedImp(kWorld)->qdfOutFields(&world), Kymo::eOk);
  KyDbQdfMemoryFiler placed(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(placedImp(kPlaced)->qdfOutFields(&placed), Kymo::eOk);
  // The difference is the whole block of twelve doubles, 96 bytes, so nothing else in the two
  // records depends on the placement.
  EXPECT_EQ(placed.buffer().size() - world.buffer().size(), sizeof(PlacementValues));
}

// Damaged records of the packed form: a status, and the placement as it was.
TEST(QorImpLevelsFiling, DamagedPackedRecordsAreRefused)
{
  // Bits of the word after the version. Bit 11 says that the frame is the world's and no block
  // follows, bit 10 that a description follows. The mode sits from bit 8 up, so 3 shifted by 8 is
  // mode 3, one more than allowed.
  constexpr std::uint16_t kGeoWorld = 1u << 11, kDescribed = 1u << 10;
  struct {
    const char* name;
    std::int16_t version;
    std::uint16_t head;
    // The raw twelve values put behind the head, or nothing. A head without the world bit promises
    // them, so leaving them out gives eEndOfFile, as a promised description does.
    std::optional<PlacementValues> block;
    Kymo::ErrorStatus expected;
  } cases[] = {
      {"a newer version", QorImpGeo::kNoAnchorIdVersion + 1, kGeoWorld, {}, Kymo::eMakeMeProxy},
      {"entity mode 3", QorImpEnt::kLevelsVersion, 3u << 8 | kGeoWorld, {}, Kymo::eInvalidInput},
      {"an unknown geo bit", QorImpEnt::kLevelsVersion, 2u << 11, kPlaced, Kymo::eInvalidInput},
      {"an unknown geo bit of the form without anchor id",
       QorImpGeo::kNoAnchorIdVersion,
       4u << 11 | kGeoWorld,
       {},
       Kymo::eInvalidInput},
      {"the top bit", QorImpEnt::kLevelsVersion, 0x8000 | kGeoWorld, {}, Kymo::eInvalidInput},
      {"a location not a number", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{kNaN, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, Kymo::eInvalidInput},
      {"an infinite location", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, -kInf, 1, 0, 0, 0, 1, 0, 0, 0, 1}, Kymo::eInvalidInput},
      {"an X axis not a number", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 1, kNaN, 0, 0, 1, 0, 0, 0, 1}, Kymo::eInvalidInput},
      {"an infinite Y axis", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 1, 0, 0, kInf, 1, 0, 0, 0, 1}, Kymo::eInvalidInput},
      {"a normal not a number", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, kNaN}, Kymo::eInvalidInput},
      {"a zero X axis", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, Kymo::eInvalidInput},
      {"a zero Y axis", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, Kymo::eInvalidInput},
      {"a zero normal", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}, Kymo::eInvalidInput},
      {"a normal shorter than the tolerance", QorImpEnt::kLevelsVersion, 0,
       PlacementValues{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1e-14}, Kymo::eInvalidInput},
      {"no block", QorImpEnt::kLevelsVersion, 0, {}, Kymo::eEndOfFile},
      {"no description", QorImpEnt::kLevelsVersion, kDescribed | kGeoWorld, {}, Kymo::eEndOfFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeInt16(c.version);
    // Stale extents: none follow.
    filer.writeUInt16(c.head | QorImpEnt::kExtentsStale);
    // Written as raw bytes, past the checks a writer would make, because the point is to have
    // values in the record that the writer would not put there.
    if (c.block)
      filer.writeRaw(c.block->data(), sizeof *c.block);
    filer.rewind();
    auto read = placedImp(kPlaced);
    EXPECT_EQ(read->qdfInFields(&filer), c.expected);
    // The refusal is left on the filer as well, so a caller that goes on reading after an
    // unchecked status still meets it.
    EXPECT_EQ(filer.filerStatus(), c.expected);
    // The entity starts at kPlaced and not at the world frame; a read that had already taken over
    // part of the block or reset the frame would be seen.
    EXPECT_TRUE(samePlacement(placementOf(*read), kPlaced));
  }
}

// The packed form files the anchor id only when there is one; records of the
// form before read theirs, null or not, in any case.
TEST(QorImpLevelsFiling, TheAnchorIdIsFiledOnlyWhenThereIsOne)
{
  constexpr std::uint16_t kGeoWorld = 1u << 11;
  constexpr KyDbHandle kAnchor(0x2A);
  const struct {
    const char* name;
    std::int16_t version;
    KyDbHandle id;
    // The handle value that must be found after the read; 0 stands for none.
    std::uint64_t read;
    QorAnchorKind kind;
  } cases[] = {
      {"the earlier form with a null id", QorImpEnt::kLevelsVersion, KyDbHandle(), 0,
       QorAnchorKind::eDefault},
      {"the earlier form with an id", QorImpEnt::kLevelsVersion, kAnchor, 0x2A,
       QorAnchorKind::eResident},
      {"the form without a null id, with one", QorImpGeo::kNoAnchorIdVersion, kAnchor, 0x2A,
       QorAnchorKind::eResident},
  };
  KyDbQdfMemoryFiler handle(KyDb::kFileFiler, nullptr);
  handle.writeKyDbHandle(KyDbHandle());
  // The size of a filed null handle is measured here, so the test doesn't depend on how many bytes
  // a handle takes.
  const std::size_t idBytes = handle.buffer().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeInt16(c.version);
    filer.writeUInt16(kGeoWorld | QorImpEnt::kExtentsStale);
    filer.writeKyDbHandle(c.id);
    filer.rewind();
    QorImpGeo read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    // The filer has no database, so the id can't lead to an anchor; the handle value is what can
    // be compared.
    EXPECT_EQ(read.anchorId().handle().value(), c.read);
    EXPECT_EQ(read.anchorKind(), c.kind);
    // Filed again, it comes back the same, the null id left out.
    for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler, KyDb::kIdXlateFiler}) {
      KyDbQdfMemoryFiler again(type, nullptr);
      ASSERT_EQ(read.qdfOutFields(&again), Kymo::eOk);
      EXPECT_EQ(firstValue(again), QorImpGeo::kNoAnchorIdVersion);
      // Filed again, a record with a null id is shorter by just that id, while one with 2A has the
      // same length as before, even where it came from the earlier form.
      EXPECT_EQ(again.buffer().size(), filer.buffer().size() - (c.read == 0 ? idBytes : 0u));
      again.rewind();
      QorImpGeo back;
      ASSERT_EQ(back.qdfInFields(&again), Kymo::eOk);
      EXPECT_EQ(again.bytesRemaining(), 0u);
      EXPECT_EQ(back.anchorId().handle().value(), c.read);
      EXPECT_EQ(back.anchorKind(), c.kind);
    }
  }
  // A copy names its source's anchor, to be cloned when first needed.
  KyDbQdfMemoryFiler copy(KyDb::kCopyFiler, nullptr);
  copy.writeInt16(QorImpGeo::kNoAnchorIdVersion);
  copy.writeUInt16(kGeoWorld | QorImpEnt::kExtentsStale);
  copy.writeKyDbHandle(kAnchor);
  copy.rewind();
  QorImpGeo copied;
  ASSERT_EQ(copied.qdfInFields(&copy), Kymo::eOk);
  // The same bytes from a file would make the anchor a resident one. From a copy filer the id
  // belongs to the source, so the new entity must not treat that anchor as its own.
  EXPECT_EQ(copied.anchorKind(), QorAnchorKind::eToClone);
}

TEST(QorImpLevelsFiling, AnEntityLevelRefusesTheBitsOfADerivedOne)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  filer.writeInt16(QorImpEnt::kLevelsVersion);
  // Bit 11 has a meaning for the geo level alone. To a plain entity it is an unknown bit, and
  // reading on would take the bytes of another class for its own.
  filer.writeUInt16(std::uint16_t(1u << 11 | QorImpEnt::kExtentsStale));
  filer.rewind();
  QorImpEnt read;
  EXPECT_EQ(read.qdfInFields(&filer), Kymo::eInvalidInput);
}

// Only a class of one head reads a head above the parts' version; others keep the record as a
// proxy.
TEST(QorDbEntityFiling, AGeoRecordHeadedAboveThePartsVersionIsAProxy)
{
  QorDbGeo source;
  source.setLocation(KyGePoint3d(7, 8, 9));
  KyDbQdfMemoryFiler host(KyDb::kFileFiler, nullptr);
  source.KyDbCurve::qdfOutFields(&host);
  // The length of the host's curve part is the place where the family's head starts in the full
  // record, because that part is written first.
  const std::size_t at = host.buffer().size();
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  // One above the parts' version, the version of the one-head form itself and one above that. The
  // middle one is a known form, but not one that this class is filed in.
  for (std::int16_t head : {std::int16_t(kQorSubObjectHeadVersion + 1), kQorOneHeadVersion,
                            std::int16_t(kQorOneHeadVersion + 1)}) {
    SCOPED_TRACE(head);
    std::vector<std::uint8_t> bytes = out.buffer();
    // Overwrites just the two bytes of the head; the rest stays a sound record, so the refusal can
    // be due to the head alone.
    std::memcpy(bytes.data() + at, &head, sizeof head);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
    QorDbGeo read;
    EXPECT_EQ(read.qdfInFields(&in), Kymo::eMakeMeProxy);
    // The refusal comes before the placement is read, so the entity is still at the origin and not
    // at (7, 8, 9).
    EXPECT_EQ(read.location(), KyGePoint3d::kOrigin);
  }
}

// What an entity showed last does not outlive its filing: a save ends the
// graphics-only mark and a read empties the snap answers.
TEST(QorDbEntityFiling, ASaveEndsTheGraphicsOnlyMarkAndAReadEmptiesTheSnapCache)
{
  QorDbGeo entity;
  entity.recordGraphicsOnlyModified();
  ASSERT_TRUE(entity.graphicsOnlyModified());
  // A file filer stands for a save; the mark says that just the graphics changed since the last
  // one, so it has no meaning after it.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(entity.qdfOutFields(&filer), Kymo::eOk);
  EXPECT_FALSE(entity.graphicsOnlyModified());
  // An empty solution is enough, since the check is whether the cache holds entries, not what they
  // say. They were worked out for the geometry from before the read.
  entity.osnapCache()->findOrAdd(QorDbGeo::desc(), kQorOsnapEnd, 0, QorOsnapSolution());
  ASSERT_FALSE(entity.osnapCache()->empty());
  filer.rewind();
  ASSERT_EQ(entity.qdfInFields(&filer), Kymo::eOk);
  EXPECT_TRUE(entity.osnapCache()->empty());
}

TEST_F(QorDbEntityTest, GeoEntitiesSaveAndReopenInBothFormats)
{
  auto geo = std::make_unique<QorDbGeo>();
  geo->setLocation(KyGePoint3d(10, 20, 0));
  geo->setRotation(std::numbers::pi / 2);
  const KyDbObjectId id = append(std::move(geo));
  for (const char* name : {"QorDbGeoSaved.qdf", "QorDbGeoSaved.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = qorTestFilePath(name);
    ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
    KyDbObjectId found;
    // Ids are tied to one database, so the entity is looked up in the drawing read by its handle,
    // which is the same in both files.
    ASSERT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbGeo> reopened(found, KyDbOpenMode::eForRead);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->location(), KyGePoint3d(10, 20, 0));
    EXPECT_NEAR(reopened->rotation(), std::numbers::pi / 2, 1e-12);
  }
}

// ---- the geo entity's coordinate system ----

/// A frame at (4, 5, 6) with the axes given and the normal up, made projective.
KyGeMatrix3d projectiveAt(const KyGeVector3d& x, const KyGeVector3d& y)
{
  KyGeMatrix3d matrix;
  matrix.setCoordSystem(KyGePoint3d(4, 5, 6), x, y, KyGeVector3d::kZAxis);
  // The value in the bottom row is the part that location and axes can't express; the tests use it
  // to see whether a matrix was kept whole or built anew.
  matrix(3, 0) = 0.25;
  return matrix;
}

TEST(QorDbGeoEcs, ZeroNormalReadGivesWorldAxes)
{
  QorDbGeo source;
  KyGeMatrix3d flat;
  flat.setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                      KyGeVector3d(0, 0, 0));
  ASSERT_EQ(source.setEcs(flat), Kymo::eOk);
  // Shows that the zero normal was accepted and is held, so the world axes found below were
  // supplied by the read and not by setEcs.
  ASSERT_TRUE(source.normal().isZeroLength());
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbGeo read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.location(), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(read.xAxis(), KyGeVector3d::kXAxis);
  EXPECT_EQ(read.yAxis(), KyGeVector3d::kYAxis);
  EXPECT_EQ(read.zAxis(), KyGeVector3d::kZAxis);
  KyGeMatrix3d ecs;
  read.getEcs(ecs);
  // The location survives even though the axes were replaced: the entity's own origin still goes
  // to (1, 2, 3).
  EXPECT_EQ(KyGePoint3d(KyGePoint3d::kOrigin).transformBy(ecs), KyGePoint3d(1, 2, 3));
}

TEST(QorDbGeoEcs, ScaledShearedAndProjectiveMatricesComeBackExactly)
{
  KyGeMatrix3d sheared;
  // An X axis of length 2, a Y axis not square to it and a normal pointing down: any step that
  // made the frame orthonormal or right-handed would change some of these values.
  sheared.setCoordSystem(KyGePoint3d(4, 5, 6), KyGeVector3d(2, 0, 0), KyGeVector3d(0.5, 3, 0),
                         KyGeVector3d(0, 0, -1));
  KyGeMatrix3d projective = sheared;
  projective(3, 0) = 0.25;
  for (const KyGeMatrix3d& matrix : {sheared, projective}) {
    QorDbGeo geo;
    ASSERT_EQ(geo.setEcs(matrix), Kymo::eOk);
    KyGeMatrix3d ecs;
    geo.getEcs(ecs);
    // Compared byte by byte, because a tolerance would hide a matrix that was taken apart and put
    // together again.
    EXPECT_EQ(std::memcmp(&ecs, &matrix, sizeof ecs), 0);
    EXPECT_EQ(std::memcmp(geo.ecsMatrix(), &matrix, sizeof ecs), 0);
    KyGeMatrix3d inverse;
    geo.getInverseEcs(inverse);
    // The inverse must belong to the very matrix that was set, the projective one included, so the
    // product of the two is the identity.
    EXPECT_TRUE((matrix * inverse).isEqualTo(KyGeMatrix3d::kIdentity));
  }
  // Filing keeps location and axes: an affine matrix comes back bit for bit.
  QorDbGeo source;
  ASSERT_EQ(source.setEcs(sheared), Kymo::eOk);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbGeo read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  KyGeMatrix3d ecs;
  read.getEcs(ecs);
  // The projective matrix has no part in this: a record has no place for the bottom row, and just
  // the affine one can come back whole.
  EXPECT_EQ(std::memcmp(&ecs, &sheared, sizeof ecs), 0);
}

TEST(QorDbGeoEcs, ACopyKeepsAProjectiveMatrix)
{
  const KyGeMatrix3d projective = projectiveAt(KyGeVector3d(2, 0, 0), KyGeVector3d(0, 3, 0));
  QorDbGeo source;
  ASSERT_EQ(source.setEcs(projective), Kymo::eOk);
  QorDbGeo copy;
  ASSERT_EQ(copy.impGeo()->copyFrom(source.impGeo()), Kymo::eOk);
  KyGeMatrix3d ecs;
  copy.getEcs(ecs);
  // Copying from one implementation to another passes on the matrix itself, unlike a trip through
  // a record, so the bottom row is kept.
  EXPECT_EQ(std::memcmp(&ecs, &projective, sizeof ecs), 0);
  EXPECT_EQ(copy.location(), source.location());
}

TEST(QorDbGeoEcs, ACopyOfTheWorldFrameDropsThePlacementHeld)
{
  const KyGeMatrix3d projective = projectiveAt(KyGeVector3d(0, 2, 0), KyGeVector3d(-3, 0, 0));
  QorDbGeo copy;
  // The target has a turned and projective frame of its own before the copy; the source, never
  // placed, has none to give, and that is what has to replace it.
  ASSERT_EQ(copy.setEcs(projective), Kymo::eOk);
  const QorDbGeo world;
  ASSERT_EQ(copy.impGeo()->copyFrom(world.impGeo()), Kymo::eOk);
  EXPECT_EQ(copy.location(), KyGePoint3d::kOrigin);
  EXPECT_EQ(copy.xAxis(), KyGeVector3d::kXAxis);
  EXPECT_EQ(copy.zAxis(), KyGeVector3d::kZAxis);
  KyGeMatrix3d ecs;
  copy.getEcs(ecs);
  EXPECT_TRUE(ecs.isEqualTo(KyGeMatrix3d::kIdentity));
  // The inverse is asked for apart from the matrix, since one of them could be renewed while the
  // other still shows the frame from before.
  EXPECT_TRUE(copy.impGeo()->inverseEcs().isEqualTo(KyGeMatrix3d::kIdentity));
}

// Held back while a copy is made, the entity has no anchor: an update
// brings its matrix back to the frame of its axes itself, and is then done.
TEST(QorDbGeoEcs, AnUpdateWithoutAnAnchorRebuildsTheMatrixOnce)
{
  const KyGeMatrix3d projective = projectiveAt(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  QorImpGeo imp;
  ASSERT_EQ(imp.setEcs(projective), Kymo::eOk);
  // Still projective before the update, so the plain frame at the end is the work of updateEcs.
  ASSERT_EQ(imp.ecs()(3, 0), 0.25);
  imp.holdAnchor(std::make_unique<QorDbAnchor>());
  // While its anchor is held back the entity has none to open, not even the default one. The
  // update therefore can't leave the work to an anchor.
  ASSERT_EQ(imp.openAnchor(), nullptr);
  ASSERT_EQ(imp.updateEcs(true), Kymo::eOk);
  // If the update left this mark set, each later query would start the same work again, since no
  // anchor is there to finish it.
  EXPECT_FALSE(imp.updateNeeded());
  KyGeMatrix3d frame;
  frame.setCoordSystem(KyGePoint3d(4, 5, 6), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                       KyGeVector3d::kZAxis);
  EXPECT_TRUE(imp.ecs().isEqualTo(frame));
}

// Any zero axis in DXF gives the world's axes at the location read.
TEST(QorDbGeoEcs, AZeroAxisInDxfGivesWorldAxes)
{
  // The groups that hold the three axes, with 210 for the normal. One is zeroed per round while
  // the other two keep good values, so it takes just one bad axis to lose all three.
  for (const int group : {15, 16, 210}) {
    SCOPED_TRACE(group);
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
    // Starts from a record written by the class itself, so it is whole apart from the one group
    // changed below.
    ASSERT_EQ(placedImp(kPlaced)->dxfOutFields(&out), Kymo::eOk);
    std::vector<KyDbDxfItem> items = out.items();
    for (KyDbDxfItem& item : items)
      if (item.code == group)
        item = KyDbDxfItem{group, KyGePoint3d::kOrigin};
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, items);
    // Read over a projective matrix, which the axes read replace.
    const std::unique_ptr<QorImpGeo> read = placedImp(kElsewhere);
    KyGeMatrix3d projective = read->ecs();
    projective(3, 0) = 0.25;
    ASSERT_EQ(read->setEcs(projective), Kymo::eOk);
    ASSERT_EQ(read->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    // The location (7, 8, 9) comes from the record, and the axes are the world's; neither the
    // turned axes of kPlaced nor those held before the read remain.
    EXPECT_TRUE(samePlacement(placementOf(*read), {7, 8, 9, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(read->ecs()(3, 0), 0.0);
  }
}

TEST(QorDbGeoEcs, PlacementGoesThroughTheDefaultAnchor)
{
  QorDbGeo geo;
  EXPECT_DOUBLE_EQ(geo.rotation(), 0.0) << "X along the axis the normal implies";
  ASSERT_EQ(geo.setLocation(KyGePoint3d(1, 2, 0)), Kymo::eOk);
  ASSERT_EQ(geo.setRotation(std::numbers::pi / 2), Kymo::eOk);
  EXPECT_NEAR(geo.rotation(), std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(geo.xDirection().isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(geo.yAxis().isEqualTo(KyGeVector3d(-1, 0, 0)));
  KyGeMatrix3d ecs;
  geo.getEcs(ecs);
  // The X axis has been turned to world y, so one step along it from (1, 2, 0) ends at (1, 3, 0);
  // the inverse below takes that point back.
  EXPECT_TRUE(KyGePoint3d(1, 0, 0).transformBy(ecs).isEqualTo(KyGePoint3d(1, 3, 0)));
  KyGeMatrix3d inverse;
  geo.getInverseEcs(inverse);
  EXPECT_TRUE(KyGePoint3d(1, 3, 0).transformBy(inverse).isEqualTo(KyGePoint3d(1, 0, 0)));

  // A new normal keeps the turn about it.
  ASSERT_EQ(geo.setNormal(KyGeVector3d(0, 0, -1)), Kymo::eOk);
  EXPECT_TRUE(geo.normal().isEqualTo(KyGeVector3d(0, 0, -1)));
  EXPECT_NEAR(geo.rotation(), std::numbers::pi / 2, 1e-12);
  // A zero vector gives no direction to turn to, so it is refused here, while setEcs and the file
  // reader accept a frame that contains one.
  EXPECT_EQ(geo.setNormal(KyGeVector3d(0, 0, 0)), Kymo::eInvalidInput);

  ASSERT_EQ(geo.transformBy(KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0))), Kymo::eOk);
  // The move by 5 along x takes the location from (1, 2, 0) to (6, 2, 0).
  EXPECT_TRUE(geo.location().isEqualTo(KyGePoint3d(6, 2, 0)));
}

TEST(QorDbGeoEcs, CurveQueriesAnswerTheUnitXLine)
{
  QorDbGeo geo;
  // From here on the axis line runs from (1, 2, 0) to (1, 3, 0). Its length is 1 and its parameter
  // goes from 0 to 1, so parameter and distance have the same value in the checks below.
  geo.setLocation(KyGePoint3d(1, 2, 0));
  geo.setRotation(std::numbers::pi / 2);
  KyGePoint3d start, end;
  ASSERT_EQ(geo.getStartPoint(start), Kymo::eOk);
  ASSERT_EQ(geo.getEndPoint(end), Kymo::eOk);
  EXPECT_TRUE(start.isEqualTo(KyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(end.isEqualTo(KyGePoint3d(1, 3, 0)));
  double param = -1, length = -1;
  EXPECT_EQ(geo.getParamAtPoint(end, param), Kymo::eOk);
  EXPECT_DOUBLE_EQ(param, 1.0);
  EXPECT_EQ(geo.getDistAtParam(1.0, length), Kymo::eOk);
  EXPECT_DOUBLE_EQ(length, 1.0);
  KyGeVector3d derivative(9, 9, 9);
  EXPECT_EQ(geo.getFirstDeriv(0.5, derivative), Kymo::eOk);
  EXPECT_TRUE(derivative.isEqualTo(KyGeVector3d(0, 1, 0)));
  // Off the line the caller's vector stays.
  derivative = KyGeVector3d(9, 9, 9);
  // The status is good even though 5 lies outside the range from 0 to 1. A caller who wants to
  // know whether there was a derivative can't tell from the status.
  EXPECT_EQ(geo.getFirstDeriv(5.0, derivative), Kymo::eOk);
  EXPECT_EQ(derivative, KyGeVector3d(9, 9, 9));
  EXPECT_TRUE(geo.isPlanar());
  EXPECT_FALSE(geo.isClosed());
  EXPECT_FALSE(geo.isPeriodic());
  EXPECT_EQ(geo.getParamAtDist(0.25, param), Kymo::eOk);
  EXPECT_DOUBLE_EQ(param, 0.25);
  EXPECT_EQ(geo.getDistAtPoint(KyGePoint3d(1, 2.75, 0), length), Kymo::eOk);
  // The point's y of 2.75 less the start at 2 gives a distance of 0.75 along the line.
  EXPECT_DOUBLE_EQ(length, 0.75);
  KyGePoint3d along;
  EXPECT_EQ(geo.getPointAtDist(0.5, along), Kymo::eOk);
  EXPECT_TRUE(along.isEqualTo(KyGePoint3d(1, 2.5, 0)));
  EXPECT_EQ(geo.getSecondDeriv(0.5, derivative), Kymo::eOk);
  EXPECT_TRUE(derivative.isZeroLength());
  double area = -1;
  EXPECT_EQ(geo.getArea(area), Kymo::eOk);
  // A straight line encloses nothing: the area is answered with 0 and not refused.
  EXPECT_EQ(area, 0.0);
  KyDbCurves pieces;
  ASSERT_EQ(geo.getSplitCurves(std::vector<double>{0.25}, pieces), Kymo::eOk);
  // One parameter makes two pieces, in the order of the line; the second one starts a quarter of
  // the way up, at y = 2.25.
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(KyDbCurve::cast(pieces[1].get())->getStartPoint(along), Kymo::eOk);
  EXPECT_TRUE(along.isEqualTo(KyGePoint3d(1, 2.25, 0)));
  KyDbCurves offsets;
  ASSERT_EQ(geo.getOffsetCurves(0.5, offsets), Kymo::eOk);
  ASSERT_EQ(offsets.size(), 1u);
  ASSERT_EQ(KyDbCurve::cast(offsets[0].get())->getStartPoint(along), Kymo::eOk);
  // Just the distance from the axis is checked, as the side depends on the sign rule for offsets,
  // which the table of edits further on checks.
  EXPECT_NEAR(std::abs(along.x - 1), 0.5, 1e-12);
  // The subentity runs along the normal.
  const std::unique_ptr<KyDbEntity> axis = geo.createSubentity(1, 2);
  ASSERT_NE(axis, nullptr);
  KyDbExtents extents;
  ASSERT_EQ(axis->getGeomExtents(extents), Kymo::eOk);
  // A line from the location (1, 2, 0) one unit along the normal, world z, so the top of its box
  // is (1, 2, 1).
  EXPECT_EQ(extents.maxPoint(), KyGePoint3d(1, 2, 1));
}

TEST(QorDbEntityCurve, WithoutATemporaryCurveTheHostDefaultsAnswer)
{
  QorTestDbHooks entity;
  // From here on createCurve returns null, and the curve queries have nothing to pass the question
  // on to.
  entity.hooks()->withCurve = false;
  KyGePlane plane;
  EXPECT_FALSE(entity.isPlanar());
  EXPECT_EQ(entity.getPlane(plane), Kymo::eNotApplicable);
  KyGePoint3d point;
  EXPECT_EQ(entity.getStartPoint(point), Kymo::eNotApplicable);
  KyDbCurves made;
  EXPECT_EQ(entity.getOffsetCurvesGivenPlaneNormal(KyGeVector3d::kZAxis, 1, made),
            Kymo::eNotApplicable);
  EXPECT_EQ(entity.getSplitCurves(std::vector<double>{0.5}, made), Kymo::eNotApplicable);
  EXPECT_EQ(entity.extend(2.0), Kymo::eNotApplicable);
  std::unique_ptr<KyDbCurve> projected;
  EXPECT_EQ(entity.getOrthoProjectedCurve(KyGePlane(), projected), Kymo::eNotApplicable);
  EXPECT_TRUE(made.empty());

  // Every measure of the axis is the host's own answer: no recursion back
  // into the entity, nothing made.
  double number = -1;
  KyGeVector3d vector;
  const std::vector<KyGePoint3d> at{KyGePoint3d(0.5, 0, 0)};
  // Kept as a table of calls, so that a query added to the entity is tested by one more line, and
  // a failure is reported under its name.
  const std::pair<const char*, std::function<Kymo::ErrorStatus()>> queries[] = {
      {"point at param", [&] { return entity.getPointAtParam(0.5, point); }},
      {"distance at param", [&] { return entity.getDistAtParam(0.5, number); }},
      {"param at distance", [&] { return entity.getParamAtDist(0.5, number); }},
      {"distance at point", [&] { return entity.getDistAtPoint(point, number); }},
      {"point at distance", [&] { return entity.getPointAtDist(0.5, point); }},
      {"second derivative", [&] { return entity.getSecondDeriv(0.5, vector); }},
      {"closest point", [&] { return entity.getClosestPointTo(point, point, false); }},
      {"closest point along",
       [&] { return entity.getClosestPointTo(point, KyGeVector3d::kZAxis, point, true); }},
      {"area", [&] { return entity.getArea(number); }},
      {"offset", [&] { return entity.getOffsetCurves(1, made); }},
      {"split at points", [&] { return entity.getSplitCurves(at, made); }},
  };
  for (const auto& [name, query] : queries)
    EXPECT_EQ(query(), Kymo::eNotApplicable) << name;
  // The answers stay as the caller left them when a query doesn't apply, so no half-made number
  // gets out.
  EXPECT_EQ(number, -1);
  EXPECT_TRUE(made.empty());

  std::vector<KyDbFullSubentPath> paths;
  ASSERT_EQ(entity.getSubentPathsAtGsMarker(1, 17, paths), Kymo::eOk);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].subentId.type, KyDbSubentId::kEdgeSubentType);
  // The marker number becomes the index of the edge unchanged, and this works without a temporary
  // curve.
  EXPECT_EQ(paths[0].subentId.index, 17);
}

// Picked markers stand for edges: highlighting them shows the entity until
// the same markers are let go; a path names markers only of faces to vertices.
TEST_F(QorDbEntityTest, MarkersHighlightAsEdgesAndPathsGiveMarkersBack)
{
  const KyDbObjectId id = appendHooks();
  KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(entity);
  // A highlighted object is known by its path, which for an entity directly in model space is its
  // own id and nothing more.
  const KyDbObjectIdArray shown{id};
  entity->highlightSubentities({3, 5});
  // Two markers are highlighted, but the entity shows up once: the list holds paths of objects,
  // not of edges.
  EXPECT_EQ(std::ranges::count(kydbHighlightedPaths(), shown), 1);
  entity->unhighlightSubentities({3, 5});
  EXPECT_EQ(std::ranges::count(kydbHighlightedPaths(), shown), 0);

  const std::pair<KyDbSubentId::Type, bool> kinds[] = {{KyDbSubentId::kNullSubentType, false},
                                                       {KyDbSubentId::kFaceSubentType, true},
                                                       {KyDbSubentId::kEdgeSubentType, true},
                                                       {KyDbSubentId::kVertexSubentType, true}};
  for (const auto& [type, marked] : kinds) {
    KyDbFullSubentPath path;
    path.subentId = {type, 7};
    std::vector<std::intptr_t> markers;
    // A path without a subentity kind isn't an error either: the status is good and the list of
    // markers is empty.
    EXPECT_EQ(entity->getGsMarkersAtSubentPath(path, markers), Kymo::eOk);
    EXPECT_EQ(markers, marked ? std::vector<std::intptr_t>{7} : std::vector<std::intptr_t>{})
        << type;
  }
  // The subentity of a path is the implementation's, handed to the caller.
  KyDbFullSubentPath edge;
  edge.subentId = {KyDbSubentId::kEdgeSubentType, 1};
  const std::unique_ptr<KyDbEntity> piece(entity->subentPtr(edge));
  ASSERT_NE(KyDbLine::cast(piece.get()), nullptr);
  // Edge 1 of an entity never placed is the unit line along world x, from the origin to (1, 0, 0).
  EXPECT_EQ(KyDbLine::cast(piece.get())->endPoint(), KyGePoint3d(1, 0, 0));
}

TEST(QorDbEntityExtents, CachedUntilMarkedStale)
{
  QorTestDbHooks entity;
  KyGeBoundBlock3d box;
  ASSERT_EQ(entity.getCachedExtents(box), Kymo::eOk);
  ASSERT_EQ(entity.getCachedExtents(box), Kymo::eOk);
  // Two queries and one computation: the second is answered from the cache.
  EXPECT_EQ(entity.hooks()->computed, 1);
  entity.setExtentsStale();
  ASSERT_EQ(entity.getCachedExtents(box), Kymo::eOk);
  EXPECT_EQ(entity.hooks()->computed, 2);
  QorDbEntity plain;
  // The plain entity class has no way to measure itself, so the cache passes its refusal on and
  // doesn't offer an empty box.
  EXPECT_EQ(plain.getCachedExtents(box), Kymo::eNotImplemented);
}

// An entity of a kind without a size of its own (as a layout anchor meets
// one): no local box, and a size asked of it is not applicable.
TEST(QorDbEntityExtents, AnEntityWithoutASizeHasNoLocalBoxAndTakesNone)
{
  QorDbEntity plain;
  QorDbGeo placed;
  for (QorDbEntity* entity : {&plain, static_cast<QorDbEntity*>(&placed)}) {
    SCOPED_TRACE(entity->isA()->name());
    KyGeBoundBlock3d box(KyGePoint3d(1, 2, 3), KyGePoint3d(4, 5, 6));
    EXPECT_EQ(entity->getLocalExtents(box), Kymo::eNotImplemented);
    // Tried with two values for the last argument, since neither may turn the refusal into an
    // accepted size.
    EXPECT_EQ(entity->setLocalExtents(box, 0), Kymo::eNotApplicable);
    EXPECT_EQ(entity->setLocalExtents(box, 7), Kymo::eNotApplicable);
  }
}

// ---- anchors ----

// An anchor taken by id must open and belong to this entity.
TEST_F(QorDbEntityTest, AnAnchorTakenByIdMustBelongToTheEntity)
{
  const auto anchored = [this] {
    auto geo = std::make_unique<QorDbGeo>();
    EXPECT_EQ(geo->setAnchor(std::make_unique<QorDbAnchor>()), Kymo::eOk);
    const KyDbObjectId id = append(std::move(geo));
    // An anchor given to a new entity becomes an object of the drawing at the entity's first close
    // after an open for write. Without this step the entity would have no anchor id to compare.
    KyDbOpenGuard<QorDbGeo> closing(id, KyDbOpenMode::eForWrite);
    return id;
  };
  const KyDbObjectId first = anchored();
  const KyDbObjectId second = anchored();
  const auto anchorOf = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->anchorId();
  };
  const KyDbObjectId own = anchorOf(first);
  ASSERT_FALSE(own.isNull());
  KyDbObjectId spare;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorDbAnchor>(), spare), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbObject> loose(spare, KyDbOpenMode::eForWrite);
    // The spare anchor is made to belong to the first entity without being its anchor yet, which
    // is just the case that setAnchorId has to accept.
    ASSERT_EQ(loose->setOwnerId(first), Kymo::eOk);
  }

  KyDbOpenGuard<QorDbGeo> geo(first, KyDbOpenMode::eForWrite);
  QorImpGeo* imp = geo->impGeo();
  EXPECT_EQ(imp->setAnchorId(own), Kymo::eOk);
  // This anchor opens well and is of the right class, but its owner is the second entity. Taking
  // it would have two entities placed by one anchor.
  EXPECT_EQ(imp->setAnchorId(anchorOf(second)), Kymo::eInvalidInput);
  EXPECT_NE(imp->setAnchorId(KyDbObjectId()), Kymo::eOk);
  // The refusals leave the earlier anchor in place.
  EXPECT_EQ(imp->anchorId(), own);
  ASSERT_EQ(imp->setAnchorId(spare), Kymo::eOk);
  EXPECT_EQ(imp->anchorId(), spare);
  EXPECT_EQ(imp->anchorKind(), QorAnchorKind::eResident);
}

// ---- copies ----

TEST_F(QorDbEntityTest, CopyFilerCopyClonesTheAnchorAtItsFirstClose)
{
  auto geo = std::make_unique<QorDbGeo>();
  ASSERT_EQ(geo->setAnchor(std::make_unique<QorDbAnchor>()), Kymo::eOk);
  // Before the entity joins a drawing it holds the anchor itself; there is no id to find it by.
  EXPECT_EQ(geo->impGeo()->anchorKind(), QorAnchorKind::eOwned);
  const KyDbObjectId source = append(std::move(geo));
  KyDbObjectId sourceAnchor;
  {
    // This open for write does two things: it moves the source to a place that can be told from
    // the origin, and its close makes the anchor a resident of the drawing.
    KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->setLocation(KyGePoint3d(3, 0, 0)), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForRead);
    EXPECT_EQ(opened->impGeo()->anchorKind(), QorAnchorKind::eResident);
    sourceAnchor = opened->anchorId();
    ASSERT_FALSE(sourceAnchor.isNull());
    KyDbOpenGuard<KyDbObject> anchor(sourceAnchor, KyDbOpenMode::eForRead);
    EXPECT_EQ(anchor->ownerId(), source);
  }
  std::unique_ptr<QorDbGeo> copy;
  {
    KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForRead);
    copy.reset(QorDbGeo::cast(opened->clone()));
  }
  ASSERT_NE(copy, nullptr);
  // The clone went through a copy filer, so it holds the id of the source's anchor and the note
  // that a copy of it is still to be made.
  EXPECT_EQ(copy->impGeo()->anchorKind(), QorAnchorKind::eToClone);
  EXPECT_EQ(copy->copiedFrom(), source);
  EXPECT_EQ(copy->location(), KyGePoint3d(3, 0, 0));
  const KyDbObjectId copied = append(std::move(copy));
  {
    // Nothing is done to the entity here; closing it after an open for write is the moment when
    // the anchor gets cloned.
    KyDbOpenGuard<QorDbGeo> opened(copied, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
  }
  KyDbOpenGuard<QorDbGeo> opened(copied, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->impGeo()->anchorKind(), QorAnchorKind::eResident);
  // A different id and, below, the copy as owner: the two entities no longer share an anchor, and
  // moving one can't disturb the other.
  EXPECT_NE(opened->anchorId(), sourceAnchor);
  KyDbOpenGuard<KyDbObject> anchor(opened->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->ownerId(), copied);
}

// A plain copy of the implementation names the anchor its source names, and
// a copy of one on the default anchor stays on it.
TEST_F(QorDbEntityTest, CopyingTheImplementationNamesTheSourcesAnchor)
{
  auto geo = std::make_unique<QorDbGeo>();
  ASSERT_EQ(geo->setAnchor(std::make_unique<QorDbAnchor>()), Kymo::eOk);
  const KyDbObjectId source = append(std::move(geo));
  {
    KyDbOpenGuard<QorDbGeo> close(source, KyDbOpenMode::eForWrite);
  }
  KyDbOpenGuard<QorDbGeo> from(source, KyDbOpenMode::eForRead);
  ASSERT_EQ(from->impGeo()->anchorKind(), QorAnchorKind::eResident);
  QorImpGeo copy;
  ASSERT_EQ(copy.copyFrom(from->impGeo()), Kymo::eOk);
  // Copying the implementation directly takes over the id as it stands and plans no clone, unlike
  // a copy through the copy filer, which is marked eToClone.
  EXPECT_EQ(copy.anchorKind(), QorAnchorKind::eResident);
  EXPECT_EQ(copy.anchorId(), from->anchorId());
  // The temporary entity lasts until the end of this statement, long enough for the copy. Its
  // default anchor must replace the id the target took over just before.
  ASSERT_EQ(copy.copyFrom(QorDbGeo().impGeo()), Kymo::eOk);
  EXPECT_EQ(copy.anchorKind(), QorAnchorKind::eDefault);
  EXPECT_TRUE(copy.anchorId().isNull());
  // On the default anchor there is no id, yet an anchor can be opened; each successful open is
  // paired with closeAnchor.
  EXPECT_NE(copy.openAnchor(), nullptr);
  copy.closeAnchor();
}

// A copy not yet in a drawing shares its source's anchor id: moving it goes
// through the default anchor, so the shared one is neither moved nor cloned
// before the copy's first close, and the source stays where it was.
TEST_F(QorDbEntityTest, ACopyMovedBeforeItJoinsADrawingLeavesTheSharedAnchorAlone)
{
  auto geo = std::make_unique<QorDbGeo>();
  ASSERT_EQ(geo->setAnchor(std::make_unique<QorDbAnchor>()), Kymo::eOk);
  const KyDbObjectId source = append(std::move(geo));
  std::unique_ptr<QorDbGeo> copy;
  {
    KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setLocation(KyGePoint3d(3, 0, 0)), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForRead);
    copy.reset(QorDbGeo::cast(opened->clone()));
  }
  ASSERT_NE(copy, nullptr);
  // The copy does name an anchor, the source's, so what follows can't pass just because there was
  // none to disturb.
  ASSERT_FALSE(copy->anchorId().isNull());
  EXPECT_EQ(copy->setLocation(KyGePoint3d(5, 1, 0)), Kymo::eOk);
  EXPECT_EQ(copy->location(), KyGePoint3d(5, 1, 0));
  // Moving the copy must not settle the matter early: the clone is still to be made at the first
  // close in a drawing.
  EXPECT_EQ(copy->impGeo()->anchorKind(), QorAnchorKind::eToClone);
  KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->location(), KyGePoint3d(3, 0, 0));
}

TEST_F(QorDbEntityTest, AModifiedCopyForgetsItsSource)
{
  const KyDbObjectId source = append(std::make_unique<QorDbGeo>());
  std::unique_ptr<QorDbGeo> copy;
  {
    KyDbOpenGuard<QorDbGeo> opened(source, KyDbOpenMode::eForRead);
    copy.reset(QorDbGeo::cast(opened->clone()));
  }
  EXPECT_TRUE(copy->copiedByCopyFiler());
  const KyDbObjectId copied = append(std::move(copy));
  {
    KyDbOpenGuard<QorDbGeo> opened(copied, KyDbOpenMode::eForRead);
    // Joining the drawing isn't a change of the copy: it still knows where it came from.
    EXPECT_EQ(opened->copiedFrom(), source);
  }
  {
    KyDbOpenGuard<QorDbGeo> opened(copied, KyDbOpenMode::eForWrite);
    // The first real edit breaks the link; the copy is then an entity of its own, and the source's
    // id would mislead.
    opened->setLocation(KyGePoint3d(1, 0, 0));
  }
  KyDbOpenGuard<QorDbGeo> opened(copied, KyDbOpenMode::eForRead);
  EXPECT_TRUE(opened->copiedFrom().isNull());
}

// A copy of another's implementation takes its placement, drawn from anew;
// opened for read the entity refuses it and keeps its own.
TEST_F(QorDbEntityTest, CopyingTheImplementationTakesThePlacementOrIsRefusedReadOnly)
{
  auto placed = std::make_unique<QorDbGeo>();
  ASSERT_EQ(placed->setLocation(KyGePoint3d(5, 0, 0)), Kymo::eOk);
  const KyDbObjectId source = append(std::move(placed));
  const KyDbObjectId target = append(std::make_unique<QorDbGeo>());
  KyDbOpenGuard<QorDbGeo> from(source, KyDbOpenMode::eForRead);
  {
    KyDbOpenGuard<QorDbGeo> readOnly(target, KyDbOpenMode::eForRead);
    // The refusal is the status for an object opened for read, and it comes before anything is
    // replaced, as the location still at the origin shows.
    EXPECT_EQ(readOnly->copyImpFrom(from.get()), Kymo::eWasOpenForRead);
    EXPECT_EQ(readOnly->location(), KyGePoint3d::kOrigin);
  }
  KyDbOpenGuard<QorDbGeo> copy(target, KyDbOpenMode::eForWrite);
  // Asked first, so that a matrix kept from before the copy would show.
  EXPECT_EQ(KyGePoint3d(5, 0, 0).transformBy(*copy->inverseEcsMatrix()), KyGePoint3d(5, 0, 0));
  ASSERT_EQ(copy->copyImpFrom(from.get()), Kymo::eOk);
  EXPECT_EQ(copy->location(), KyGePoint3d(5, 0, 0));
  // The implementation points back to the entity it serves. After the copy this has to be the
  // target and not the source the values came from.
  EXPECT_EQ(copy->impGeo()->ownerObject(), copy.get());
  // The inverse was asked for before the copy and is asked for again here: (5, 0, 0) is the new
  // location and so has to go to the local origin.
  EXPECT_EQ(KyGePoint3d(5, 0, 0).transformBy(*copy->inverseEcsMatrix()), KyGePoint3d::kOrigin);
}

// ---- relation-graph messages ----

TEST_F(QorDbEntityTest, MessagesReachTheHookOfTheirKind)
{
  // Message 1 tells of a change, 2 of an erasure and 3 of an erasure taken back. Relation 4 means
  // that the sender owns the receiver, 5 that the receiver owns the sender, and 0 that it shows
  // it. A null hook marks a pair that nothing handles.
  struct {
    int message;
    int relation;
    const char* hook;
  } cases[] = {{1, 0, "graphics"},      {1, 2, "ownerModified"}, {1, 4, "ownerModified"},
               {1, 5, "ownedModified"}, {2, 0, "graphics"},      {3, 2, "graphics"},
               {2, 4, "ownerErased"},   {3, 4, "ownerUnerased"}, {2, 5, "ownedErased"},
               {4, 0, nullptr},         {1, 6, nullptr},         {2, 1, nullptr}};
  const KyDbObjectId sender = appendHooks();
  const KyDbObjectId receiver = appendHooks();
  QorObjRelGraph::setDiagnostics(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + "/" + std::to_string(c.relation));
    KyDbOpenGuard<KyDbObject> from(sender, KyDbOpenMode::eForRead, true);
    KyDbOpenGuard<QorTestDbHooks> to(receiver, KyDbOpenMode::eForRead, true);
    // The receiver is the same entity in all cases, so the calls of the case before are cleared
    // first.
    to->calls.clear();
    const QorPrinted printed;
    to->message(from.get(), c.message, c.relation);
    EXPECT_EQ(to->calls, c.hook ? std::vector<std::string>{c.hook} : std::vector<std::string>{});
    // The mark is printed just for messages that found no hook, and just because the diagnostics
    // were turned on above.
    EXPECT_EQ(printed.text().find(" ** BOUNCED ** ") != std::string::npos, c.hook == nullptr);
  }
}

TEST_F(QorDbEntityTest, ModifiedTargetHasTheReferrerDrawnAnewAndTraced)
{
  const KyDbObjectId target = appendHooks();
  const KyDbObjectId referrer = appendHooks(target);
  // Appending queues entities too. Emptying the queue here makes sure that the referrer found in
  // it later was put there by the change of its target.
  mDb.takeRegenQueue();
  QorObjRelGraph::setDiagnostics(true);
  const QorPrinted printed;
  {
    KyDbOpenGuard<QorTestDbHooks> opened(target, KyDbOpenMode::eForWrite);
    // The change is told to others when the target closes at the end of this block, which is why
    // the checks come after it.
    opened->setEntityMode(1);
  }
  EXPECT_EQ(calls(referrer), std::vector<std::string>{"graphics"});
  EXPECT_TRUE(mDb.isQueuedForRegen(referrer));
  EXPECT_NE(printed.text().find("QorObjRelGraph::modified"), std::string::npos) << printed.text();
  EXPECT_NE(printed.text().find("[Modified   RELTYPE: DispRefOf]"), std::string::npos)
      << printed.text();
}

TEST_F(QorDbEntityTest, AnErasedOwnerTakesItsPartsAlong)
{
  const KyDbObjectId owner = appendHooks();
  const KyDbObjectId partId = appendHooks(owner, true);
  for (bool erasing : {true, false}) {
    {
      // Opened with erased objects allowed, as the second round has to reach the owner that the
      // first round erased.
      KyDbOpenGuard<KyDbObject> opened(owner, KyDbOpenMode::eForWrite, true);
      ASSERT_EQ(opened->erase(erasing), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbObject> opened(partId, KyDbOpenMode::eForRead, true);
    // The part follows in both directions: it goes when the owner is erased and comes back when
    // the erasure is undone.
    EXPECT_EQ(opened->isErased(), erasing);
  }
  EXPECT_EQ(calls(partId), (std::vector<std::string>{"ownerErased", "ownerUnerased"}));
}

TEST_F(QorDbEntityTest, ListShowsLocationRotationAndNormal)
{
  auto geo = std::make_unique<QorDbGeo>();
  geo->setLocation(KyGePoint3d(1, 2, 3));
  geo->setDescription("listed");
  const KyDbObjectId id = append(std::move(geo));
  KyDbOpenGuard<QorDbGeo> opened(id, KyDbOpenMode::eForRead);
  // Made after the entity is open, so that the text holds the listing and nothing printed before
  // it.
  const QorPrinted printed;
  opened->list();
  for (const char* expected :
       {"Location: ", "Rotation: ", "Normal: ", "(1", "Geo                  Layer"})
    EXPECT_NE(printed.text().find(expected), std::string::npos) << expected << printed.text();
}

} // namespace

namespace {

// ---- generic access and the generic override ----

TEST(QorGenericDbObjectTest, FamilyFormsAndPlainObjects)
{
  QorDbObject object;
  QorDbGeo geo;
  KyDbLine line;
  QorGenericDbObject generic;
  EXPECT_TRUE(generic.setObject(&object, true));
  EXPECT_EQ(generic.dbObject(), &object);
  EXPECT_TRUE(generic.setObject(&geo, true));
  EXPECT_EQ(generic.dbEntity(), &geo);
  EXPECT_EQ(generic.setDescription("through the entity form"), Kymo::eOk);
  EXPECT_EQ(geo.description(), "through the entity form");
  // With true as second argument the answer tells whether the object is of the family. The line
  // isn't, yet it is held all the same, as object() shows next; with false it is accepted.
  EXPECT_FALSE(generic.setObject(&line, true));
  EXPECT_FALSE(generic.isFamilyObject());
  EXPECT_EQ(generic.object(), &line);
  EXPECT_EQ(generic.setDescription("x"), Kymo::eNotApplicable);
  // No description at all, which differs from an empty one: the caller has to test the pointer
  // before using it.
  EXPECT_EQ(generic.description(), nullptr);
  EXPECT_TRUE(generic.setObject(&line, false));
  // Holding nothing is bad input, while holding an object without descriptions makes the call not
  // applicable.
  EXPECT_EQ(QorGenericDbObject().setDescription("x"), Kymo::eInvalidInput);
}

// Overrides taken off through either family form; no object held, nothing.
TEST(QorGenericDbObjectTest, OverridesComeOffThroughEitherForm)
{
  QorDbObject object;
  QorDbGeo geo;
  for (QorGenericDbObject generic :
       {QorGenericDbObject(&object, true), QorGenericDbObject(&geo, true)}) {
    auto marked = std::make_unique<QorGenericOverride>();
    // The reference marks this override. Both are of the same class, so the count of references is
    // what shows that it was the first one that came off.
    marked->addReference(object.objectId(), QorGenericOverride::kDisplay);
    ASSERT_EQ(generic.addOverride(std::move(marked)), Kymo::eOk);
    ASSERT_EQ(generic.addOverride(std::make_unique<QorGenericOverride>()), Kymo::eOk);
    // Detaching hands the override to the caller, who now owns it; deleteOverride below destroys
    // the other one in place.
    std::unique_ptr<QorImpObj> first = generic.detachOverride(0);
    ASSERT_NE(QorGenericOverride::cast(first.get()), nullptr);
    EXPECT_EQ(QorGenericOverride::cast(first.get())->referenceCount(), 1);
    ASSERT_EQ(generic.overrideCount(), 1);
    EXPECT_EQ(generic.deleteOverride(0), Kymo::eOk);
    EXPECT_EQ(generic.overrideCount(), 0);
  }
  // An accessor without an object: the getter answers null and the others eInvalidInput, so a
  // caller may use it without asking first whether something is held.
  const QorGenericDbObject none;
  EXPECT_EQ(none.detachOverride(0), nullptr);
  EXPECT_EQ(none.deleteOverride(0), Kymo::eInvalidInput);
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  EXPECT_EQ(none.getComponentIds(indices, names, ids), Kymo::eInvalidInput);
  EXPECT_EQ(none.setComponentIds(indices, ids), Kymo::eInvalidInput);
}

TEST_F(QorDbEntityTest, GenericOverrideCarriesReferencesAndDropsGoneOnes)
{
  const KyDbObjectId first = append(std::make_unique<QorDbGeo>());
  const KyDbObjectId middle = append(std::make_unique<QorDbGeo>());
  const KyDbObjectId last = append(std::make_unique<QorDbGeo>());
  QorGenericOverride references;
  EXPECT_EQ(references.addReference(first, QorGenericOverride::kDisplay), Kymo::eOk);
  EXPECT_EQ(references.addReference(first, QorGenericOverride::kDisplay), Kymo::eDuplicateKey);
  EXPECT_EQ(references.addReference(middle, QorGenericOverride::kOwner), Kymo::eOk);
  EXPECT_EQ(references.addReference(last, QorGenericOverride::kLocation), Kymo::eOk);
  EXPECT_EQ(references.addReference(last, QorGenericOverride::kDisplay), Kymo::eOk)
      << "the same id under another kind is a pair of its own";
  QorObjReferenceMap map;
  references.getReferences(map);
  ASSERT_EQ(map.length(), 4);
  // The kinds in the map are those of the relation graph and not the override's own: the owner
  // reference is filed as 5 and the location reference as 3.
  EXPECT_EQ(map.at(1)->kind(), 5);
  EXPECT_EQ(map.at(2)->kind(), 3);
  {
    KyDbOpenGuard<KyDbObject> gone(middle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  int count = 0;
  // The status asks the holder to do something about the override, and it is returned because a
  // pair was dropped; a second purge with nothing left to drop answers 0.
  EXPECT_EQ(references.purgeReferences(count, nullptr), Kymo::eRemoveSubObject);
  ASSERT_EQ(references.referenceCount(), 3);
  // The ids and the kinds move up together. The third pair is now at index 1, with the kind it was
  // added under.
  EXPECT_EQ(references.referenceId(1), last);
  EXPECT_EQ(references.referenceKind(1), QorGenericOverride::kLocation);
  EXPECT_EQ(references.purgeReferences(count, nullptr), 0);
  // A pair is found by id and kind together: the id alone is there, but under the other kind.
  EXPECT_EQ(references.removeReference(first, QorGenericOverride::kOwner), Kymo::eKeyNotFound);
  EXPECT_EQ(references.removeReference(first, QorGenericOverride::kDisplay), Kymo::eOk);

  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(references.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorGenericOverride read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  // Four pairs added, one purged and one removed leaves two, and both name the last entity, once
  // for its location and once for display.
  ASSERT_EQ(read.referenceCount(), 2);
  EXPECT_EQ(read.referenceId(0), last);
  EXPECT_EQ(read.referenceKind(1), QorGenericOverride::kDisplay);
}

// A copy takes every pair; clearing empties both lists together.
TEST_F(QorDbEntityTest, GenericOverrideCopiesAndClearsItsPairs)
{
  const KyDbObjectId first = append(std::make_unique<QorDbGeo>());
  const KyDbObjectId second = append(std::make_unique<QorDbGeo>());
  QorGenericOverride source;
  ASSERT_EQ(source.addReference(first, QorGenericOverride::kOwner), Kymo::eOk);
  ASSERT_EQ(source.addReference(second, QorGenericOverride::kCloned), Kymo::eOk);
  QorGenericOverride copy;
  // A source of another class is refused before anything is copied; the database serves here as
  // just any object that isn't an override.
  EXPECT_EQ(copy.copyFrom(&mDb), Kymo::eInvalidInput);
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  ASSERT_EQ(copy.referenceCount(), 2);
  EXPECT_EQ(copy.referenceId(1), second);
  EXPECT_EQ(copy.referenceKind(1), QorGenericOverride::kCloned);
  EXPECT_EQ(copy.referenceKind(0), QorGenericOverride::kOwner);
  EXPECT_EQ(copy.clearReferences(), Kymo::eOk);
  EXPECT_EQ(copy.referenceCount(), 0);
  // The copy has lists of its own, so clearing it takes nothing away from the source.
  EXPECT_EQ(source.referenceCount(), 2);
}

// The audit of an object's override counts each gone reference; fixing drops
// them and keeps the sound ones.
TEST_F(QorDbEntityTest, GenericOverrideAuditDropsGoneReferencesWhenFixing)
{
  const KyDbObjectId sound = append(std::make_unique<QorDbGeo>());
  const KyDbObjectId gone = append(std::make_unique<QorDbGeo>());
  const KyDbObjectId alsoGone = append(std::make_unique<QorDbGeo>());
  auto references = std::make_unique<QorGenericOverride>();
  references->addReference(gone, QorGenericOverride::kDisplay);
  references->addReference(sound, QorGenericOverride::kDisplay);
  references->addReference(alsoGone, QorGenericOverride::kLocation);
  auto holder = std::make_unique<QorDbObject>();
  // The override is audited as part of an object in the drawing, not on its own.
  ASSERT_EQ(holder->addOverride(std::move(references)), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(mDb.addObject(std::move(holder), id), Kymo::eOk);
  for (KyDbObjectId erased : {gone, alsoGone}) {
    KyDbOpenGuard<KyDbObject> object(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  KyRxTestOutput output;
  // The first pass just counts and must leave the three references; the second finds the same two
  // errors, which shows that the first changed nothing.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "checking");
    // Dropping references changes the object, so the second pass needs it open for write.
    KyDbOpenGuard<QorDbObject> object(id, fix ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
    ASSERT_TRUE(object);
    auto* carried = QorGenericOverride::cast(object->getOverride(0));
    ASSERT_NE(carried, nullptr);
    KyDbAuditInfo info(fix);
    EXPECT_EQ(carried->audit(&info), Kymo::eOk);
    EXPECT_EQ(info.numErrors(), 2);
    EXPECT_EQ(info.numFixes(), fix ? 2 : 0);
    EXPECT_NE(output.take(), "");
    ASSERT_EQ(carried->referenceCount(), fix ? 1 : 3);
    // Added in the order gone, sound, gone, the sound one is at index 1 until the first is
    // dropped, and at 0 after that.
    EXPECT_EQ(carried->referenceId(fix ? 0 : 1), sound);
  }
}

TEST(QorGenericOverrideFiling, DxfPairsUpToTheShorterListAndAbsurdCountsAreRefused)
{
  KyDbDatabase db;
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
  // An empty override writes the frame of a record; the pairs are then added behind it by hand.
  QorGenericOverride().dxfOutFields(&out);
  std::vector<KyDbDxfItem> items = out.items();
  const KyDbObjectId id = db.namedObjectsDictionaryId();
  // Three ids and two kinds: the third id has no kind to go with it, so two pairs are read and the
  // rest is left out.
  for (int code : {340, 70, 340, 70, 340})
    items.push_back(code == 340 ? KyDbDxfItem{340, id} : KyDbDxfItem{70, std::int64_t(1)});
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, items);
  QorGenericOverride read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.referenceCount(), 2);

  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  QorImpObj().qdfOutFields(&filer);
  filer.writeInt16(40);
  // A count of 2147483647 with nothing behind it. It has to be refused before room is made for
  // that many entries.
  filer.writeInt32(0x7FFFFFFF);
  filer.rewind();
  EXPECT_EQ(QorGenericOverride().qdfInFields(&filer), Kymo::eOutOfRange);
}

} // namespace

// ---- notifications ----

/// What a command module's editor services answer, registered while a test runs.
class QorTestCommandServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorTestCommandServices)
  bool documentStateD(KyDbDatabase*) override { return undoing; }
  bool documentStateE(KyDbDatabase*) override { return restoredText; }
  bool documentStateI(KyDbDatabase*) override { return mirroring; }
  Kymo::ErrorStatus getCurrentCommand(std::string& name) override
  {
    name = command;
    // An empty name stands for no running command, which the services report by status; the text
    // is set in both cases.
    return command.empty() ? Kymo::eNotApplicable : Kymo::eOk;
  }
  bool restoredText = false;
  bool undoing = false;
  bool mirroring = false;
  std::string command;
};

// Without a creator the class can't be made from its record; the tests make the one object they
// need themselves.
KYRX_DEFINE_MEMBERS(QorTestCommandServices, QorAppEditorServices, 0, nullptr)

namespace {

/// Registers the services for the life of a test; the registry deletes them.
QorTestCommandServices* registerCommandServices()
{
  // The class is registered once for the whole run, at the first call, while a services object is
  // made for each test.
  static const bool registered = [] {
    QorTestCommandServices::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  // Made with new because the service dictionary holds it by pointer. The fixtures take it out
  // again in TearDown and delete what they get back.
  auto* services = new QorTestCommandServices;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), services);
  return services;
}

class QorTestNotificationReactor : public QorNotificationReactor {
public:
  void notify(KyDbDatabase* database, const std::string& text) override
  {
    heard.push_back(text);
    // Notifies again from inside a notification, which a reactor may well do by changing the
    // drawing; the dispatcher has to keep this from going on without end.
    if (echo)
      QorCoreServices::instance()->notificationDispatcher().notify(database, "echo", false, true);
  }
  std::vector<std::string> heard;
  bool echo = false;
};

class QorNotificationTest : public QorDbEntityTest {
protected:
  void SetUp() override
  {
    // The base goes first, as it sets up the drawing; then the services, without which nothing is
    // delivered, and then the reactor.
    QorDbEntityTest::SetUp();
    mServices = registerCommandServices();
    dispatcher().addReactor(&mReactor);
  }
  void TearDown() override
  {
    // The reactor is a member of the fixture and goes away with it, so the dispatcher must forget
    // it before that.
    dispatcher().removeReactor(&mReactor);
    // The dictionary gives the pointer back on removal, and the delete here ends its life. From
    // then on no command module is there.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorDbEntityTest::TearDown();
  }
  QorNotificationDispatcher& dispatcher()
  {
    return QorCoreServices::instance()->notificationDispatcher();
  }
  KyDbObjectId trackerId()
  {
    // The id is null until a notification has been recorded for undo in this drawing.
    return QorCoreServices::instance()->databaseData(&mDb)->m_notificationTrackerId;
  }

  QorTestCommandServices* mServices = nullptr;
  QorTestNotificationReactor mReactor;
};

TEST_F(QorNotificationTest, QueuedTextsArriveOnceAtTheFlushImmediateOnesAtOnce)
{
  // The third argument asks for the change to be recorded for undo, the fourth for delivery at
  // once. With both false the text waits in the queue.
  dispatcher().notify(&mDb, "QORDISPLAY|CONFIGSETONOBJ", false, false);
  dispatcher().notify(&mDb, "QORDISPLAY|CONFIGSETONOBJ", false, false);
  dispatcher().notify(&mDb, "qordisplay|configsetonobj", false, false);
  EXPECT_TRUE(mReactor.heard.empty());
  EXPECT_TRUE(hasPendingNotifications(&mDb));
  dispatcher().flushPending(&mDb);
  // Three texts were sent and two arrive: the repeated one is merged, but texts that differ in
  // case count as different. The order is that of their first sending.
  EXPECT_EQ(mReactor.heard,
            (std::vector<std::string>{"QORDISPLAY|CONFIGSETONOBJ", "qordisplay|configsetonobj"}));
  EXPECT_FALSE(hasPendingNotifications(&mDb));
  // A reactor's own notification while it is told is dropped.
  mReactor.heard.clear();
  mReactor.echo = true;
  dispatcher().notify(&mDb, "NOW", false, true);
  // The echo is neither heard nor put in the queue, or the reactor would be told again at the next
  // flush and echo again.
  EXPECT_EQ(mReactor.heard, std::vector<std::string>{"NOW"});
  EXPECT_FALSE(hasPendingNotifications(&mDb));
}

TEST_F(QorDbEntityTest, WithoutACommandModuleNotificationsGoNowhere)
{
  QorTestNotificationReactor reactor;
  QorNotificationDispatcher& dispatcher = QorCoreServices::instance()->notificationDispatcher();
  dispatcher.addReactor(&reactor);
  // Tried both recorded and at once, and queued without a record: neither may reach the reactor,
  // stay in the queue or make a tracker.
  dispatcher.notify(&mDb, "QORDBVARSQDFSETUP|FACETDEV", true, true);
  dispatcher.notify(&mDb, "QORDBVARSQDFSETUP|FACETDEV", false, false);
  dispatcher.removeReactor(&reactor);
  EXPECT_TRUE(reactor.heard.empty());
  EXPECT_FALSE(hasPendingNotifications(&mDb));
  EXPECT_TRUE(QorCoreServices::instance()->databaseData(&mDb)->m_notificationTrackerId.isNull());
}

TEST_F(QorNotificationTest, UndoAnnouncesTheRecordedChangeAgain)
{
  KyDbUndoController* undo = mDb.undoController();
  for (const char* text : {"FIRST", "SECOND"}) {
    // Each change gets a group of its own, so that one undo takes back the second and leaves the
    // first.
    undo->beginGroup();
    dispatcher().notify(&mDb, text, true, true);
    undo->endGroup();
  }
  const KyDbObjectId tracker = trackerId();
  ASSERT_FALSE(tracker.isNull());
  {
    KyDbOpenGuard<QorDbNotificationTracker> opened(tracker, KyDbOpenMode::eForRead);
    // The tracker is an object of the drawing whose text was changed twice; the undo of such a
    // change is what makes a notification come up again.
    EXPECT_EQ(opened->text(), "SECOND") << "one tracker serves every recorded notification";
  }
  mReactor.heard.clear();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  dispatcher().flushPending(&mDb);
  // The text announced is that of the change undone, not the one the tracker holds after the undo,
  // which is FIRST.
  EXPECT_EQ(mReactor.heard, std::vector<std::string>{"SECOND"});
  // A command module that announces the restored state hears the older text.
  mServices->restoredText = true;
  mReactor.heard.clear();
  // The redo brings the second change back, so that the same undo can be run again under the other
  // setting.
  ASSERT_EQ(undo->redo(), Kymo::eOk);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  dispatcher().flushPending(&mDb);
  // The redo was announced too, so more than one text may have been heard; just the last one
  // belongs to the undo.
  EXPECT_EQ(mReactor.heard.back(), "FIRST");
}

TEST_F(QorNotificationTest, TheTrackerStaysOutOfSavedDrawings)
{
  dispatcher().notify(&mDb, "RECORDED", true, false);
  const KyDbObjectId tracker = trackerId();
  ASSERT_FALSE(tracker.isNull());
  const std::string file = qorTestFilePath("QorTracker.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  // Erased objects are let through, so that a tracker left erased fails the check on isErased and
  // not already at the open.
  KyDbOpenGuard<KyDbObject> opened(tracker, KyDbOpenMode::eForRead, true);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->isErased()) << "restored after the save";
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk);
  KyDbObjectId found;
  // Two outcomes are good: the file doesn't know the handle, or it has it as an erased object.
  // What must not be found is a live tracker.
  if (read.getKyDbObjectId(found, tracker.handle()) == Kymo::eOk) {
    KyDbOpenGuard<KyDbObject> saved(found, KyDbOpenMode::eForRead, true);
    EXPECT_TRUE(!saved || saved->isErased());
  }
}

TEST_F(QorNotificationTest, ANewFacetDeviationRedrawsEveryFamilyEntityAndTheBlocksShowingOne)
{
  const KyDbObjectId inModel = appendHooks();
  const KyDbObjectId second = appendHooks();
  KyDbObjectId blockId, inBlock, shown, plainBlockId;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    // Two blocks, one to hold a family entity and one left without any, so that a reference to
    // each can be told apart by what it shows.
    for (auto [name, id] : {std::pair{"Family", &blockId}, std::pair{"Plain", &plainBlockId}}) {
      auto block = std::make_unique<KyDbBlockTableRecord>();
      block->setName(name);
      ASSERT_EQ(blocks->add(std::move(block), *id), Kymo::eOk);
    }
  }
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(block->appendKyDbEntity(inBlock, std::make_unique<QorTestDbHooks>()), Kymo::eOk);
  }
  shown = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), blockId));
  const KyDbObjectId plain =
      append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), plainBlockId));
  const KyDbObjectId line = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  // Everything appended above is in the queue. It is emptied so that it later holds just what the
  // new deviation asked for.
  mDb.takeRegenQueue();

  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  ASSERT_NE(setUp, nullptr);
  // Twice the present value, so it is a change whatever the default is.
  ASSERT_EQ(setUp->setFacetDev(setUp->facetDev() * 2), Kymo::eOk);
  setUp->close();
  dispatcher().flushPending(&mDb);

  // Taking the queue empties it as well, which the check at the end of the test depends on.
  const KyDbObjectIdArray queued = mDb.takeRegenQueue();
  const auto isQueued = [&](KyDbObjectId id) {
    return std::ranges::find(queued, id) != queued.end();
  };
  for (auto [name, id] : {std::pair{"first", inModel}, std::pair{"second", second},
                          std::pair{"reference", shown}, std::pair{"inside", inBlock}})
    EXPECT_TRUE(isQueued(id)) << name;
  for (auto [name, id] : {std::pair{"plain block", plain}, std::pair{"line", line}})
    EXPECT_FALSE(isQueued(id)) << name;
  // The model's own family entities update before they are drawn anew.
  for (KyDbObjectId id : {inModel, second}) {
    KyDbOpenGuard<QorTestDbHooks> hooks(id, KyDbOpenMode::eForRead);
    // One update for each, though a model may pass the same entity in more than one step of the
    // redraw.
    EXPECT_EQ(hooks->hooks()->regens, 1);
  }

  // A deviation set to what it already is changes nothing, so nothing is drawn anew.
  setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  ASSERT_EQ(setUp->setFacetDev(setUp->facetDev()), Kymo::eOk);
  setUp->close();
  dispatcher().flushPending(&mDb);
  EXPECT_TRUE(mDb.takeRegenQueue().empty());
}

// Updating a reference to an external drawing updates that drawing's family
// entities too, once however many references show it.
TEST_F(QorNotificationTest, UpdatingAnExternalReferenceUpdatesTheFamilyEntitiesOfItsDrawing)
{
  const std::string site = qorTestFilePath("QorUpdatedSite.qdf");
  {
    KyDbDatabase external;
    KyDbOpenGuard<KyDbBlockTableRecord> space(external.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    ASSERT_EQ(space->appendKyDbEntity(id, std::make_unique<QorTestDbHooks>()), Kymo::eOk);
    // The space has to be closed before the save, so that the new entity is part of it as a
    // finished object.
    space.close();
    ASSERT_EQ(external.saveAs(site), Kymo::eOk);
  }
  KyDbObjectId block;
  ASSERT_EQ(mDb.attachXref(block, site, "Site"), Kymo::eOk);
  const KyDbObjectId first = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  const KyDbObjectId second =
      append(std::make_unique<KyDbBlockReference>(KyGePoint3d(5, 0, 0), block));
  KyDbDatabase* shown = qorXrefDatabaseOf(block);
  // The drawing of the external reference is a database of its own, and the entities are looked
  // for there and not in mDb.
  ASSERT_NE(shown, nullptr);
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&mDb);
  ASSERT_NE(graph, nullptr);
  // Two references to the same drawing are handed over in one call; the single update expected
  // below shows that the drawing was gone through once.
  graph->updateEntities({first, second});
  int found = 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space(shown->modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorTestDbHooks> hooks(it.objectId(), KyDbOpenMode::eForRead);
    // The typed guard stays empty for an entity of another kind, which is passed over.
    if (!hooks)
      continue;
    ++found;
    EXPECT_EQ(hooks->hooks()->regens, 1);
  }
  // Makes sure that the loop met the entity at all; without it an empty model space would pass the
  // test.
  EXPECT_EQ(found, 1);
}

} // namespace

namespace {

// ---- the curve edits ----

/// A geo entity whose axis runs from (1, 2, 0) to (1, 3, 0), coloured and scaled.
std::unique_ptr<QorDbGeo> upright()
{
  auto geo = std::make_unique<QorDbGeo>();
  geo->setLocation(KyGePoint3d(1, 2, 0));
  geo->setRotation(std::numbers::pi / 2);
  // Colour and linetype scale are set to values that a new entity doesn't have, so the curves made
  // from this one show whether they took them over.
  geo->setColorIndex(3);
  geo->setLinetypeScale(2.5);
  return geo;
}

std::vector<KyGePoint3d> endsOf(const KyDbEntity& made)
{
  // The cast isn't checked, so this may be called for curves alone, which is what the edits under
  // test give back.
  const auto& curve = static_cast<const KyDbCurve&>(made);
  KyGePoint3d start, end;
  curve.getStartPoint(start);
  curve.getEndPoint(end);
  return {start, end};
}

class QorCommandEntityTest : public QorDbEntityTest {
protected:
  void SetUp() override
  {
    QorDbEntityTest::SetUp();
    // The services come after the drawing is set up and go before it is taken down, as in the
    // fixture for notifications but without a reactor.
    mServices = registerCommandServices();
  }
  void TearDown() override
  {
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorDbEntityTest::TearDown();
  }
  std::unique_ptr<QorDbGeo> anchoredTo(KyDbObjectId target, const KyGePoint3d& at)
  {
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    // The anchor is tied to its target first and then handed to the entity; the location is set
    // last, so that it goes through this anchor.
    anchor->addReference(target, 0);
    auto geo = std::make_unique<QorDbGeo>();
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    EXPECT_EQ(geo->setLocation(at), Kymo::eOk);
    return geo;
  }
  QorTestCommandServices* mServices = nullptr;
};

TEST_F(QorCommandEntityTest, WhileTheEditorMirrorsAMirroredEntityKeepsItsOwnAnchorAndIsListed)
{
  // The anchor to the line moves only the location; the default anchor turns the axes too.
  struct Case {
    const char* name;
    bool mirroring;
    KyGeMatrix3d matrix;
    KyGePoint3d location;
    KyGeVector3d x;
    bool listed;
  };
  // A quarter turn takes (2, 1) to (-1, 2), and the mirroring at the plane through the origin with
  // normal x takes it to (-2, 1).
  const KyGeMatrix3d turn = KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  const Case cases[] = {
      {"own anchor outside a mirror", false, turn, {-1, 2, 0}, {1, 0, 0}, false},
      {"default anchor for other transforms", true, turn, {-1, 2, 0}, {0, 1, 0}, false},
      {"own anchor for the mirroring", true, mirror, {-2, 1, 0}, {1, 0, 0}, true},
      {"a mirroring the editor doesn't ask for", false, mirror, {-2, 1, 0}, {1, 0, 0}, false},
  };
  const KyDbObjectId line =
      append(std::make_unique<KyDbLine>(KyGePoint3d(0, 5, 0), KyGePoint3d(1, 5, 0)));
  // Held by reference: the list belongs to the drawing's packet, is added to by the transform and
  // is cleared here between the cases.
  KyDbObjectIdArray& mirrored = QorCoreServices::instance()->databaseData(&mDb)->m_mirroredIds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mServices->mirroring = c.mirroring;
    mirrored.clear();
    const KyDbObjectId id = append(anchoredTo(line, KyGePoint3d(2, 1, 0)));
    KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite); // its anchor joins the drawing
    {
      KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
      ASSERT_FALSE(geo->anchorId().isNull());
      ASSERT_EQ(geo->transformBy(c.matrix), Kymo::eOk);
    }
    // Just the entity mirrored while the editor asks for it is listed; a turn during that time, or
    // a mirroring outside it, leaves the list empty.
    EXPECT_EQ(mirrored == KyDbObjectIdArray{id}, c.listed);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(geo->location().isEqualTo(c.location));
    // The x axis shows which anchor did the work: (1, 0, 0) means the entity's own one, which
    // moves the location alone, and (0, 1, 0) the default one, which turned the axes.
    EXPECT_TRUE(geo->xDirection().isEqualTo(c.x));
    KyGeMatrix3d ecs;
    geo->getEcs(ecs);
    EXPECT_TRUE(KyGePoint3d(KyGePoint3d::kOrigin).transformBy(ecs).isEqualTo(c.location))
        << "the matrix follows by the close at the latest";
  }
}

/// Counts the modifications of the object it watches.
class QorGeoModifiedCounter : public KyDbObjectReactor {
public:
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

// An undo brings the entity's own placement back with the rest: the owner's
// change it replays must not place the entity again. The diagnostics name both.
// A copy being made is placed once it is whole.
TEST_F(QorCommandEntityTest, AGeoEntityFollowsItsOwnerUnlessTheOwnersDrawingIsUndoing)
{
  struct Case {
    const char* name;
    bool undoing;
    bool senderNamed;
    bool cloning;
  };
  const Case cases[] = {
      {"an edit of the owner places it", false, true, false},
      {"the owner's undo leaves it", true, true, false},
      {"an undo of no named sender leaves it", true, false, false},
      {"a copy being made leaves it", false, true, true},
  };
  // A reference into the packet, so that setting it below makes the library believe that a copy is
  // being made.
  bool& cloning = QorCoreServices::instance()->databaseData(&mDb)->m_deepCloneActive;
  const KyDbObjectId ownerId = append(std::make_unique<QorDbGeo>());
  const KyDbObjectId id = append(anchoredTo(ownerId, KyGePoint3d(2, 1, 0)));
  QorGeoModifiedCounter counter;
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    // Adding a reactor needs the entity open for write. The count this close may bring is no
    // matter, as each case starts from 0.
    geo->addReactor(&counter);
  }
  QorObjRelGraph::setDiagnostics(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mServices->undoing = c.undoing;
    cloning = c.cloning;
    counter.count = 0;
    const QorPrinted printed;
    std::string traced = "\nQorDbGeo::ownerModified() THIS: ";
    {
      KyDbOpenGuard<QorDbGeo> owner(ownerId, KyDbOpenMode::eForRead);
      KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
      std::string self, sender;
      qorFormatObjectLabel(geo.get(), self);
      // In the case without a sender the label stays empty, and the line expected has nothing
      // between the word and the comma.
      if (c.senderNamed)
        qorFormatObjectLabel(owner.get(), sender);
      traced += self + " OWNER: " + sender + ", ignoring message because undoing.";
      // The hook is called directly instead of through a change of the owner, which makes it
      // possible to give no sender.
      EXPECT_EQ(geo->ownerModified(c.senderNamed ? owner.get() : nullptr), Kymo::eOk);
    }
    // Taken back before the checks, so that no later open or close in the drawing runs as if a
    // copy were still being made.
    cloning = false;
    // Being placed counts as a modification, and the counter hears of it when the block above
    // closes the entity. The count is 1 for the plain edit and 0 for the other three.
    EXPECT_EQ(counter.count, c.undoing || c.cloning ? 0 : 1);
    EXPECT_EQ(printed.text().find(traced) != std::string::npos, c.undoing) << printed.text();
  }
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
  // The counter lives on the stack while the drawing belongs to the fixture, so it has to be taken
  // off before it is destroyed.
  geo->removeReactor(&counter);
}

TEST_F(QorCommandEntityTest, EditsOfAGeoEntityAnswerItsAxisAndCarryItsProperties)
{
  using Edit = std::function<Kymo::ErrorStatus(const QorDbGeo&, KyDbCurves&)>;
  struct Case {
    const char* name;
    Edit edit;
    Kymo::ErrorStatus status;
    // One entry for each curve made, holding its start and its end. An edit that fails is expected
    // to make none.
    std::vector<std::vector<KyGePoint3d>> want;
  };
  const KyGePlane high(KyGePoint3d(0, 0, 5), KyGeVector3d::kZAxis);
  const auto projected =
      [](std::function<Kymo::ErrorStatus(const QorDbGeo&, std::unique_ptr<KyDbCurve>&)> project) {
        // Turns a query that gives one curve into the form of the edits that fill a list, so that
        // projections fit in the same table. A null curve adds nothing.
        return [project](const QorDbGeo& geo, KyDbCurves& made) {
          std::unique_ptr<KyDbCurve> curve;
          const Kymo::ErrorStatus es = project(geo, curve);
          if (curve)
            made.push_back(std::move(curve));
          return es;
        };
      };
  const Case cases[] = {
      {"offset",
       [](const QorDbGeo& g, KyDbCurves& m) { return g.getOffsetCurves(1, m); },
       Kymo::eOk,
       {{{2, 2, 0}, {2, 3, 0}}}},
      {"offset with the normal turned",
       [](const QorDbGeo& g, KyDbCurves& m) {
         // Turning the normal changes the side: with world z the offset of 1 lands at x = 2, with
         // -z at x = 0.
         return g.getOffsetCurvesGivenPlaneNormal(-KyGeVector3d::kZAxis, 1, m);
       },
       Kymo::eOk,
       {{{0, 2, 0}, {0, 3, 0}}}},
      {"split",
       [](const QorDbGeo& g, KyDbCurves& m) {
         // A quarter of the length from y = 2 gives the cut at 2.25, the end of the first piece
         // and the start of the second.
         return g.getSplitCurves(std::vector<double>{0.25}, m);
       },
       Kymo::eOk,
       {{{1, 2, 0}, {1, 2.25, 0}}, {{1, 2.25, 0}, {1, 3, 0}}}},
      {"split at points",
       [](const QorDbGeo& g, KyDbCurves& m) {
         return g.getSplitCurves(std::vector<KyGePoint3d>{{1, 2.5, 0}}, m);
       },
       Kymo::eOk,
       {{{1, 2, 0}, {1, 2.5, 0}}, {{1, 2.5, 0}, {1, 3, 0}}}},
      {"split past the end",
       [](const QorDbGeo& g, KyDbCurves& m) { return g.getSplitCurves(std::vector<double>{2}, m); },
       Kymo::eOutOfRange,
       {}},
      {"split at a point off the axis",
       [](const QorDbGeo& g, KyDbCurves& m) {
         // At the right height but one unit beside the axis, so it isn't on the curve and there is
         // nothing to cut.
         return g.getSplitCurves(std::vector<KyGePoint3d>{{2, 2.5, 0}}, m);
       },
       Kymo::eInvalidInput,
       {}},
      {"projection up",
       projected([&high](const QorDbGeo& g, std::unique_ptr<KyDbCurve>& c) {
         return g.getOrthoProjectedCurve(high, c);
       }),
       Kymo::eOk,
       {{{1, 2, 5}, {1, 3, 5}}}},
      {"projection at a slant",
       projected([&high](const QorDbGeo& g, std::unique_ptr<KyDbCurve>& c) {
         // The plane is 5 above, and the direction (1, 0, 1) moves as far in x as in z, so x goes
         // from 1 to 6.
         return g.getProjectedCurve(high, KyGeVector3d(1, 0, 1), c);
       }),
       Kymo::eOk,
       {{{6, 2, 5}, {6, 3, 5}}}},
      {"spline",
       [](const QorDbGeo& g, KyDbCurves& m) {
         std::unique_ptr<KyDbSpline> spline;
         const Kymo::ErrorStatus es = g.getSpline(spline);
         if (spline)
           m.push_back(std::move(spline));
         return es;
       },
       Kymo::eOk,
       {{{1, 2, 0}, {1, 3, 0}}}},
      {"projection along the plane",
       projected([&high](const QorDbGeo& g, std::unique_ptr<KyDbCurve>& c) {
         // The direction lies in the plane itself, so lines along it from the axis don't reach the
         // plane.
         return g.getProjectedCurve(high, KyGeVector3d(0, 1, 0), c);
       }),
       Kymo::eInvalidInput,
       {}},
  };
  const auto geo = upright();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbCurves made;
    ASSERT_EQ(c.edit(*geo, made), c.status);
    // Checked for the failing edits too, where no half-made piece may be left in the list.
    ASSERT_EQ(made.size(), c.want.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      const std::vector<KyGePoint3d> ends = endsOf(*made[i]);
      EXPECT_TRUE(ends[0].isEqualTo(c.want[i][0]) && ends[1].isEqualTo(c.want[i][1]))
          << ends[0].x << "," << ends[0].y << "," << ends[0].z << " " << ends[1].x << ","
          << ends[1].y << "," << ends[1].z;
      // Each piece made has the colour and the linetype scale of the entity, not those of the
      // temporary curve it was worked out on.
      EXPECT_EQ(made[i]->colorIndex(), 3);
      EXPECT_DOUBLE_EQ(made[i]->linetypeScale(), 2.5);
    }
  }
}

TEST_F(QorCommandEntityTest, ExtendAndMeasureAnswerForTheAxisAndLeaveTheEntity)
{
  auto geo = upright();
  // The answer is that of the temporary axis, which is made longer and then thrown away; the end
  // point checked below is still the old one.
  EXPECT_EQ(geo->extend(3.0), Kymo::eOk);
  EXPECT_EQ(geo->extend(false, KyGePoint3d(1, 7, 0)), Kymo::eOk);
  // A parameter of 0.5 lies inside the axis, which would make it shorter and not longer.
  EXPECT_EQ(geo->extend(0.5), Kymo::eOutOfRange);
  EXPECT_EQ(geo->extend(false, KyGePoint3d(2, 7, 0)), Kymo::eInvalidInput) << "off the axis";
  KyGePoint3d end;
  ASSERT_EQ(geo->getEndPoint(end), Kymo::eOk);
  EXPECT_TRUE(end.isEqualTo(KyGePoint3d(1, 3, 0))) << "the entity keeps its place";

  double param = -1;
  EXPECT_EQ(geo->getParamAtDist(0.5, param), Kymo::eOk);
  EXPECT_DOUBLE_EQ(param, 0.5);
  EXPECT_EQ(geo->getParamAtDist(1.5, param), Kymo::eInvalidInput) << "past the end";
  KyGePoint3d closest;
  ASSERT_EQ(geo->getClosestPointTo(KyGePoint3d(4, 2.5, 9), KyGeVector3d::kZAxis, closest),
            Kymo::eOk);
  // Seen along z, the height of 9 doesn't count: the nearest point to (4, 2.5) on the line x = 1
  // is (1, 2.5).
  EXPECT_TRUE(closest.isEqualTo(KyGePoint3d(1, 2.5, 0)));
}

TEST_F(QorCommandEntityTest, TheRunningCommandIsToldBeforeTheEdit)
{
  using Edit = std::function<void(const QorDbEntity&)>;
  struct Case {
    const char* command;
    Edit edit;
    const char* said;
  };
  KyDbCurves made;
  const Edit offset = [&made](const QorDbEntity& e) { e.getOffsetCurves(1, made); };
  const Edit split = [&made](const QorDbEntity& e) {
    e.getSplitCurves(std::vector<double>{0.5}, made);
  };
  // extend isn't a const method, while the table passes the entity as const. The entity made below
  // isn't const itself, so the cast is allowed.
  const Edit extend = [](const QorDbEntity& e) { const_cast<QorDbEntity&>(e).extend(2.0); };
  // The commands are written in different cases, because the name is compared without regard to
  // case. A message needs the matching pair of command and edit: a split while OFFSET runs says
  // nothing, and neither does an offset under LINE.
  const Case cases[] = {
      {"offset", offset, "offset along its axis"},
      {"BREAK", split, "broken along its axis"},
      {"Trim", split, "trimmed along its axis"},
      {"EXTEND", extend, "axis is extended"},
      {"LINE", offset, nullptr},
      {"OFFSET", split, nullptr},
      {"", extend, nullptr},
  };
  const auto geo = upright();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    mServices->command = c.command;
    // One listener per case, made after the command is set, so that the text holds the words of
    // this edit alone.
    QorPrinted printed;
    c.edit(*geo);
    if (c.said)
      EXPECT_NE(printed.text().find(c.said), std::string::npos) << printed.text();
    else
      EXPECT_EQ(printed.text(), "");
  }
}

TEST_F(QorCommandEntityTest, AnOutlineCurveOffsetsAsOnePieceOrIsRefused)
{
  QorTestDbHooks entity;
  entity.setColorIndex(4);
  entity.hooks()->makeCurve = [] {
    auto outline = std::make_unique<KyDbPolyline>();
    for (const KyGePoint2d& corner :
         {KyGePoint2d(0, 0), KyGePoint2d(4, 0), KyGePoint2d(4, 2), KyGePoint2d(0, 2)})
      outline->addVertexAt(outline->numVerts(), corner);
    // Closed, so that the four corners make a ring of 4 by 2; an inward offset has to shorten all
    // four sides and join them again.
    outline->setClosed(true);
    return outline;
  };
  KyDbCurves made;
  ASSERT_EQ(entity.getOffsetCurves(-0.5, made), Kymo::eOk);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->colorIndex(), 4);
  double area = 0;
  ASSERT_EQ(static_cast<KyDbCurve&>(*made[0]).getArea(area), Kymo::eOk);
  // Half a unit off each side leaves 3 by 1, an area of 3.
  EXPECT_NEAR(area, 3.0, 1e-9);
  // Taking 1.5 off both long sides would leave 2 - 3 = -1 for the height, so there is no outline
  // left to return.
  EXPECT_EQ(entity.getOffsetCurves(-1.5, made), Kymo::eDegenerateGeometry)
      << "inwards past the middle";
  // The failed offset adds nothing; the one entry is that of the first call.
  EXPECT_EQ(made.size(), 1u);
  KyGeVector3d along;
  // Parameter 1.5 is the middle of the second side, from (4, 0) to (4, 2), so the direction is
  // world y.
  ASSERT_EQ(entity.getFirstDeriv(1.5, along), Kymo::eOk);
  EXPECT_TRUE(along.normal().isEqualTo(KyGeVector3d(0, 1, 0)));
}

// ---- exploding a block reference ----

/// A block of a line and of geo entities anchored to that line and to a line
/// outside the block, placed once by a reference moved by (10, 0, 0).
class QorGeoExplodeTest : public QorCommandEntityTest {
protected:
  void SetUp() override
  {
    QorCommandEntityTest::SetUp();
    outside = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 5, 0), KyGePoint3d(1, 5, 0)));
    {
      KyDbOpenGuard<KyDbBlockTable> table(mDb.blockTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbBlockTableRecord>();
      record->setName("ANCHORED");
      ASSERT_EQ(table->add(std::move(record), block), Kymo::eOk);
    }
    // The line goes in before the two entities, and the explode gives the copies in the same
    // order; the tests go by it when they pick them by index.
    inside = appendToBlock(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0)));
    toInside = appendToBlock(anchoredTo(inside, KyGePoint3d(1, 0, 0)));
    toOutside = appendToBlock(anchoredTo(outside, KyGePoint3d(0, 1, 0)));
    // Each anchored entity is opened for write and closed once, which makes its anchor a resident
    // one before the block is exploded.
    for (KyDbObjectId id : {toInside, toOutside})
      KyDbOpenGuard<KyDbObject> closing(id, KyDbOpenMode::eForWrite);
    auto placed = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), block);
    reference = append(std::move(placed));
  }
  KyDbObjectId appendToBlock(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(record->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  KyDbObjectIdArray explode()
  {
    KyDbObjectIdArray made;
    // The reference is opened for read: the explode makes new entities beside it and leaves it in
    // place.
    KyDbOpenGuard<KyDbBlockReference> opened(reference, KyDbOpenMode::eForRead);
    EXPECT_EQ(opened->explodeToOwnerSpace(made), Kymo::eOk);
    return made;
  }
  /// The first target of the copy's anchor to references; null without one.
  KyDbObjectId targetOf(KyDbObjectId copy)
  {
    KyDbOpenGuard<QorDbGeo> geo(copy, KyDbOpenMode::eForRead);
    // A copy set free is on the default anchor and has no id to open, so the answer for it is
    // null, as it is for an id that isn't such an entity.
    if (!geo || geo->impGeo()->anchorKind() != QorAnchorKind::eResident)
      return {};
    KyDbOpenGuard<QorDbAnchorToRef> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    return anchor ? anchor->firstReferenceId() : KyDbObjectId();
  }

  KyDbObjectId outside, block, inside, toInside, toOutside, reference;
};

TEST_F(QorGeoExplodeTest, ExplodedAnchorsPointAtTheCopiesOfTheirTargets)
{
  // The anchors are carried over while the explode command runs; the last test of the file shows
  // the same block exploded under another command.
  mServices->command = "EXPLODE";
  const KyDbObjectIdArray made = explode();
  ASSERT_EQ(made.size(), 3u);
  const KyDbObjectId line = made[0], copyToInside = made[1], copyToOutside = made[2];
  {
    KyDbOpenGuard<KyDbLine> copied(line, KyDbOpenMode::eForRead);
    ASSERT_TRUE(copied);
    // The block's line starts at the origin, and the reference moves it by 10 along x.
    EXPECT_TRUE(copied->startPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  }
  EXPECT_EQ(targetOf(copyToInside), line) << "the copy of the target, not the block's line";
  EXPECT_TRUE(targetOf(copyToOutside).isNull()) << "a target left behind frees the copy";
  {
    KyDbOpenGuard<QorDbGeo> geo(copyToInside, KyDbOpenMode::eForRead);
    EXPECT_TRUE(geo->location().isEqualTo(KyGePoint3d(11, 0, 0)));
    KyDbOpenGuard<QorDbAnchorToRef> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    // The anchor is a new one that belongs to the copy, not the anchor of the entity in the block.
    EXPECT_EQ(anchor->ownerId(), copyToInside);
  }
  // The relation graph knows the copy follows the copied line.
  QorObjRelGraph* graph = QorCoreServices::instance()->databaseData(&mDb)->m_relationGraph.get();
  ASSERT_NE(graph, nullptr);
  KyDbOpenGuard<KyDbLine> copied(line, KyDbOpenMode::eForRead);
  KyDbObjectIdArray referrers;
  std::vector<int> kinds;
  graph->getRelatedObjects(copied.get(), referrers, kinds);
  // Without this link the copy would point at the right line but would not be told when that line
  // moves.
  EXPECT_NE(std::find(referrers.begin(), referrers.end(), copyToInside), referrers.end());
  // The block's own entity keeps its own anchor on the block's line.
  EXPECT_EQ(targetOf(toInside), inside);
}

TEST_F(QorGeoExplodeTest, AScaledReferenceRescalesTheCopiesAndKeepsTheirAnchors)
{
  mServices->command = "explode";
  {
    KyDbOpenGuard<KyDbBlockReference> placed(reference, KyDbOpenMode::eForWrite);
    ASSERT_EQ(placed->setScaleFactors(KyGeScale3d(2.0)), Kymo::eOk);
  }
  const KyDbObjectIdArray made = explode();
  ASSERT_EQ(made.size(), 3u);
  {
    KyDbOpenGuard<KyDbLine> copied(made[0], KyDbOpenMode::eForRead);
    // Scaled by 2 and then moved: 2 * 2 + 10 = 14 for the end of the line, and 1 * 2 + 10 = 12 for
    // the entity below.
    EXPECT_TRUE(copied->endPoint().isEqualTo(KyGePoint3d(14, 0, 0)));
  }
  KyDbOpenGuard<QorDbGeo> geo(made[1], KyDbOpenMode::eForRead);
  EXPECT_TRUE(geo->location().isEqualTo(KyGePoint3d(12, 0, 0)));
  // The scale moves the location but must not get into the axes, which stay of length 1.
  EXPECT_NEAR(geo->xDirection().length(), 1.0, 1e-12);
  // Closed before targetOf opens the same entity again.
  geo.close();
  EXPECT_EQ(targetOf(made[1]), made[0]);
}

TEST_F(QorGeoExplodeTest, CopiesSeeTheirTargetsThroughTheCopiedBlockReference)
{
  // What becomes of the path to the target: a new one through the copied reference, the old one
  // kept, or no path at all.
  enum Path { kNew, kKept, kDropped };
  struct Case {
    const char* name;
    const char* command;
    bool withReference;
    Path path;
  };
  const Case cases[] = {
      {"copied with the block reference", "", true, kNew},
      {"the same while BMAKE runs", "BMAKE", true, kNew},
      {"copied alone", "", false, kKept},
      {"copied alone while BLOCK runs", "block", false, kDropped},
  };
  // Names the line inside the block as seen through the block reference. Making it creates the
  // path object that the anchors below share.
  const QorDbPathRefId throughReference(inside, {reference}, &mDb);
  ASSERT_FALSE(throughReference.pathId.isNull());
  const auto appendThroughReference = [&] {
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    anchor->addReference(throughReference, 0);
    auto geo = std::make_unique<QorDbGeo>();
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(geo));
    KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForWrite); // its anchor joins the drawing
    return id;
  };
  // The path through which the geo entity's anchor sees its one target.
  const auto pathOf = [](KyDbObjectId id) -> std::optional<KyDbObjectId> {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorToRef> anchor(geo ? geo->anchorId() : KyDbObjectId(),
                                           KyDbOpenMode::eForRead);
    if (!anchor || anchor->referenceCount() != 1)
      return std::nullopt;
    return anchor->refImp()->references()[0].target.pathId;
  };
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&mDb);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mServices->command = c.command;
    const KyDbObjectId first = appendThroughReference(), second = appendThroughReference();
    KyDbObjectIdArray copied{first, second};
    // With the block reference among the things copied, the copies have a new reference to look
    // through; without it they can but keep the old one or lose it.
    if (c.withReference)
      copied.push_back(reference);
    KyDbIdMapping mapping;
    ASSERT_EQ(mDb.deepCloneObjects(copied, mDb.modelSpaceId(), mapping), Kymo::eOk);
    const std::optional<KyDbObjectId> found = pathOf(mapping.translated(first));
    ASSERT_TRUE(found);
    const KyDbObjectId path = *found;
    // The two entities shared a path before the copy and share one after it, so no path is made
    // per copy.
    EXPECT_EQ(pathOf(mapping.translated(second)), path) << "one path for every copy of the old";
    EXPECT_EQ(pathOf(first), throughReference.pathId) << "the source keeps its own";
    switch (c.path) {
    case kNew: {
      KyDbOpenGuard<QorDbBlockRefPath> made(path, KyDbOpenMode::eForRead);
      ASSERT_TRUE(made);
      ASSERT_EQ(made->path().size(), 1u);
      const KyDbObjectId copiedReference = mapping.translated(reference);
      // The new path leads through the copy of the block reference, not through the one that was
      // copied.
      EXPECT_EQ(made->path()[0].objectId(), copiedReference);
      const KyDbObjectIdArray& watched = graph->watchedBlockReferences();
      EXPECT_NE(std::find(watched.begin(), watched.end(), copiedReference), watched.end())
          << "the relation graph hears of the copy's block reference";
      break;
    }
    case kKept:
      EXPECT_EQ(path, throughReference.pathId);
      break;
    case kDropped:
      EXPECT_TRUE(path.isNull());
      break;
    }
  }
}

TEST_F(QorGeoExplodeTest, OutsideAnExplodeCopiesPlacedByATransformGoFree)
{
  // Neither copy keeps its anchor under this command, not even the one whose target was copied
  // along with it.
  mServices->command = "MOVE";
  const KyDbObjectIdArray made = explode();
  ASSERT_EQ(made.size(), 3u);
  for (KyDbObjectId copy : {made[1], made[2]}) {
    KyDbOpenGuard<QorDbGeo> geo(copy, KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    EXPECT_EQ(geo->impGeo()->anchorKind(), QorAnchorKind::eDefault);
  }
}

} // namespace
