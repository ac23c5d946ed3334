// QorDispRepMgrTest.cpp - standard display sets, the display manager's
// choice of set per view and its viewport cache, registration of
// representation classes, matching representations across drawings, the
// classification filter and the cut of a display set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyDbViewport.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorAppXdata.h"
#include "QorClassInfoRecord.h"
#include "QorCommonImages.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbClipVol.h"
#include "QorDbDictRecord.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDbMaterialDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDisplayCache.h"
#include "QorDocLockWrite.h"
#include "QorGeTolerance.h"
#include "QorGripFactory.h"
#include "QorGripGlyph.h"
#include "QorOsnapSolutionCache.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorScaleInfo.h"
#include "QorStreamOSnap.h"
#include "QorStreamTestDrawing.h"
#include "QorSymbolTables.h"
#include "QorTestFile.h"
#include "QorUnitType.h"

/// The entity the manager draws; its style is set by the test.
class QorMgrTestEntity : public QorDbEntity {
public:
  // The macro declares the runtime class data that the matching KYRX_DEFINE_MEMBERS further down
  // defines. desc() and the lookups by class name depend on it, so the class has to go through
  // rxInit() in SetUpTestSuite() before a test makes an entity.
  KYRX_DECLARE_MEMBERS(QorMgrTestEntity)
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    // An entity whose style was never set answers eOk with a null id, so the classification filter
    // has no style to look at. FilteredClassificationDrawsNothing sets the field before it appends
    // the entity, which is the one place where a real style is given.
    id = style;
    return Kymo::eOk;
  }
  // Public and plain on purpose of use: a test writes it directly on the new entity, before the
  // drawing takes ownership of it. It stays null by default.
  KyDbObjectId style;
};

/// Records which representation record drew, then draws one line.
class QorMgrTestRep : public QorDbDispRep {
public:
  // The plan and model classes below derive from this one, so its static logs and switches are
  // shared by them too. A test can therefore set a switch or read a log without knowing which
  // record the manager will choose.
  KYRX_DECLARE_MEMBERS(QorMgrTestRep)
  const KyRxClass* objectClass() const override { return QorMgrTestEntity::desc(); }
  // Each call adds one entry to drawn(), materials() and markers() before anything goes to the
  // stream, so after a common clear the same index in the three logs speaks of the same draw. The
  // snap tests count the entries of drawn() to tell a computed answer from a cached one. The
  // return value 1 is given on both paths.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    // Logs the id of the record, not its class. In a drawing that refers to another one this tells
    // whether the host's record or the other drawing's record did the work.
    drawn().push_back(objectId());
    const QorDbDispRep* material = stream->currentMaterialDisplayRep();
    // With no material representation in force a null id is logged instead of nothing, which keeps
    // this log as long as drawn().
    materials().push_back(material ? material->objectId() : KyDbObjectId());
    markers().push_back(stream->currentSelectionMarker());
    // The circle has its centre at (5, 0, 0) and radius 1, so it spans x from 4 to 6 and stays
    // clear of the line between x = 0 and x = 1.
    if (withCircle())
      stream->circle(KyGePoint3d(5, 0, 0), 1, KyGeVector3d::kZAxis);
    if (!twoMarkers()) {
      // One line from x = 0 to x = 1 gives an end snap two points. The tests that expect
      // points.size() to be 2 for a single draw, or twice the number of draws, rest on this.
      stream->line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
      return 1;
    }
    // Two pieces a snap can ask for apart: the line at y = m under marker m.
    for (std::intptr_t marker : {1, 2}) {
      // Push and pop stay paired within one turn of the loop, so the second line is drawn under
      // marker 2 alone and the stream gets its marker stack back as it was.
      stream->pushSelectionMarker(marker);
      stream->line3d(KyGePoint3d(0, double(marker), 0), KyGePoint3d(1, double(marker), 0));
      stream->popSelectionMarker();
    }
    return 1;
  }
  /// Whether it draws a circle too, which every snap mode finds points on.
  static bool& withCircle()
  {
    // A function-local static, because the records are made by the class factories and a test
    // holds no instance it could configure. The value outlives the test that set it, so SetUp()
    // puts it back to false.
    static bool circle = false;
    return circle;
  }
  /// Whether it draws two lines under selection markers 1 and 2.
  static bool& twoMarkers()
  {
    static bool two = false;
    return two;
  }
  // Answers from a switch so that one class can play both kinds of representation: one whose snap
  // solutions are kept apart by selection marker and one with a single solution for all markers.
  bool osnapDependsOnGsMark() const override { return snapsByMarker(); }
  /// Whether snaps are asked by selection marker; true as in the base.
  static bool& snapsByMarker()
  {
    static bool byMarker = true;
    return byMarker;
  }
  /// The selection marker in force at each draw.
  static std::vector<std::intptr_t>& markers()
  {
    // The vector is named drawn but holds markers; inside this function the name hides the static
    // member drawn(). SetUp() doesn't clear this log, so a test that reads it clears it first.
    static std::vector<std::intptr_t> drawn;
    return drawn;
  }
  static KyDbObjectIdArray& drawn()
  {
    static KyDbObjectIdArray ids;
    return ids;
  }
  /// One move asked of a record: as grips or as stretch points.
  struct Move {
    // True for a move that came through moveStretchPointsAt(), false for one through
    // moveGripPointsAt(). The two overrides differ in nothing else they log.
    bool stretch;
    KyDbObjectId rep;
    const QorDbEntity* entity;
    std::vector<int> indices;
    KyGeVector3d offset;
    // The defaulted comparison goes through all five members, the entity by its address. A test
    // can thus compare the whole log with a list of expected moves in one EXPECT_EQ, and an
    // additional or reordered call makes it fail.
    bool operator==(const Move&) const = default;
  };
  static std::vector<Move>& moves()
  {
    static std::vector<Move> asked;
    return asked;
  }
  /// The grip points every record reports; none unless a test sets them.
  static std::vector<KyGePoint3d>& gripPoints()
  {
    static std::vector<KyGePoint3d> points;
    return points;
  }
  Kymo::ErrorStatus getGripPoints(QorDbEntity*, std::vector<KyGePoint3d>& points, std::vector<int>&,
                                  std::vector<int>&) override
  {
    // Assignment replaces what the caller's array held. The two index arrays are left as they
    // came, and since the points are static, records of any of the derived classes report the same
    // ones.
    points = gripPoints();
    return Kymo::eOk;
  }
  /// What each move answers.
  static Kymo::ErrorStatus& moveAnswer()
  {
    // One answer shared by grip moves and stretch moves. A test sets it to an error to see whether
    // the grip passes the representation's own status on to its caller.
    static Kymo::ErrorStatus answer = Kymo::eOk;
    return answer;
  }
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override
  {
    // The move is logged before the answer is given, so a move that is answered with an error is
    // in the log all the same. ARepresentationsGripMovesItsPointThroughTheRepresentation relies on
    // that for its first expected entry.
    moves().push_back({false, objectId(), entity, indices, offset});
    return moveAnswer();
  }
  Kymo::ErrorStatus moveStretchPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                        const KyGeVector3d& offset) override
  {
    // Same log as for grip moves, with the flag set, so the order between the two kinds of call is
    // kept.
    moves().push_back({true, objectId(), entity, indices, offset});
    return moveAnswer();
  }
  /// The material representation in force at each draw.
  static KyDbObjectIdArray& materials()
  {
    static KyDbObjectIdArray ids;
    return ids;
  }
};

/// Draws materials.
class QorMgrMaterialRep : public QorDbDispRep {
public:
  // Its object class is the material definition, not the test entity, and it doesn't override
  // drawGeometry(). It therefore adds nothing to drawn(); the tests see it only as the current
  // material representation that QorMgrTestRep logs.
  KYRX_DECLARE_MEMBERS(QorMgrMaterialRep)
  const KyRxClass* objectClass() const override { return QorDbMaterialDef::desc(); }
};

/// The plan and model representations of the entity, by their categories.
class QorMgrPlanRep : public QorMgrTestRep {
public:
  KYRX_DECLARE_MEMBERS(QorMgrPlanRep)
  Kymo::ErrorStatus getCategoryName(std::string& name) const override
  {
    // Category 1 is the plan category: ASetTakesTheRepresentationsOfTheCategoryItIsNamedAfter asks
    // for the name of the same number to fill a set with this class.
    return qorDispRepCategoryName(1, name);
  }
};
// The counterpart for category 2. Its constructor names the classes it is similar to, separated by
// a semicolon: the first name belongs to no class defined here, the second is its base class. A
// new record of it joins a set that already shows a QorMgrTestRep record, which
// ExistingRecordIsKeptAndNewRecordsJoinSetsShowingSimilarOnes checks.
class QorMgrModelRep : public QorMgrTestRep {
public:
  KYRX_DECLARE_MEMBERS(QorMgrModelRep)
  QorMgrModelRep() { setSimilarTo("Nothing;QorMgrTestRep"); }
  Kymo::ErrorStatus getCategoryName(std::string& name) const override
  {
    return qorDispRepCategoryName(2, name);
  }
};

/// A clip volume whose body is the box it is given.
class QorMgrTestClipVol : public QorDbClipVol {
public:
  // The body comes from the size field and not from stored geometry, so a clip volume can be
  // appended to a drawing straight from make_unique and still cuts. The object id passed to
  // getBody() is ignored.
  KYRX_DECLARE_MEMBERS(QorMgrTestClipVol)
  Kymo::ErrorStatus getBody(KyDbObjectId, Formix::Body& body) const override
  {
    body = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(size, size, size));
    return Kymo::eOk;
  }
  // Edge length of the cube in drawing units, the same on the three axes. The tests below leave it
  // at 10.
  double size = 10;
};

// The last argument is the factory that makes an object from its class alone, as the manager needs
// for the records of registered classes and as reading a saved drawing needs for the entity. The
// editor services further down pass nullptr there and are made with new.
KYRX_DEFINE_MEMBERS(QorMgrTestEntity, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorMgrTestEntity; })
KYRX_DEFINE_MEMBERS(QorMgrTestRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorMgrTestRep; })
KYRX_DEFINE_MEMBERS(QorMgrPlanRep, QorMgrTestRep, 0,
                    []() -> KyRxObject* { return new QorMgrPlanRep; })
KYRX_DEFINE_MEMBERS(QorMgrModelRep, QorMgrTestRep, 0,
                    []() -> KyRxObject* { return new QorMgrModelRep; })
KYRX_DEFINE_MEMBERS(QorMgrMaterialRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorMgrMaterialRep; })
KYRX_DEFINE_MEMBERS(QorMgrTestClipVol, QorDbClipVol, 0,
                    []() -> KyRxObject* { return new QorMgrTestClipVol; })

namespace {

// The usage of standard kind k stands at index k - 1: kind 1 has 3, kind 2 has 5, kind 8 has 131.
// The values are odd because the lowest bit says that a set has a usage. They must stay in
// ascending order, since usages() sorts what it finds and is compared with this list as a whole.
constexpr std::uint8_t kStandardUsages[] = {3, 5, 9, 17, 33, 65, 129, 131};

// Shared ground for the manager tests: it registers the test classes, resets their static switches
// and logs before each test, and undoes registrations afterwards. The helpers open a record, copy
// what is asked and close it again, so a test may call them between its own opens as long as it
// doesn't hold the same record open for write.
class QorDispRepMgrTest : public ::testing::Test {
protected:
  // Parents are initialised before the classes derived from them, so QorMgrTestRep comes before
  // the plan and model classes. The hierarchy is built once after the whole list. GoogleTest calls
  // this again for QorXrefConfigTest, which inherits it, so the calls here have to bear repeating.
  static void SetUpTestSuite()
  {
    qorStreamTestSetUp();
    for (auto init :
         {&QorMgrTestEntity::rxInit, &QorMgrTestRep::rxInit, &QorMgrPlanRep::rxInit,
          &QorMgrModelRep::rxInit, &QorMgrTestClipVol::rxInit, &QorMgrMaterialRep::rxInit})
      init();
    kyrxBuildClassHierarchy();
  }
  // The switches and logs are static and survive a test, even one that stopped at a failed
  // assertion. Setting the defaults here rather than at the end of each test keeps a failure from
  // spreading to the next one.
  void SetUp() override
  {
    QorMgrTestRep::drawn().clear();
    QorMgrTestRep::materials().clear();
    QorMgrTestRep::twoMarkers() = false;
    QorMgrTestRep::withCircle() = false;
    QorMgrTestRep::snapsByMarker() = true;
    QorMgrTestRep::moves().clear();
    QorMgrTestRep::moveAnswer() = Kymo::eOk;
    QorMgrTestRep::gripPoints().clear();
  }
  // Runs after a failed assertion as well. Registrations are counted, so the pair is taken back as
  // many times as registerReps() was called: two calls need two rounds.
  void TearDown() override
  {
    // The registries are process-wide: leave them as the other tests found them.
    for (int i = 0; i < registered; ++i) {
      QorDispRepMgr::unregisterDispRep(QorMgrPlanRep::desc());
      QorDispRepMgr::unregisterDispRep(QorMgrModelRep::desc());
    }
  }
  // Call it before the manager's ensureReady() when the test needs records of the two classes, as
  // that step makes the records of registered classes. Each call raises the counter TearDown()
  // works from. A test that calls registerDispRep() directly has to unregister by itself.
  void registerReps()
  {
    QorDispRepMgr::registerDispRep(QorMgrPlanRep::desc(), "Plan");
    QorDispRepMgr::registerDispRep(QorMgrModelRep::desc(), "Model");
    ++registered;
  }
  // The manager belongs to the database given, so a test with two drawings gets two managers, each
  // with its own set-up state and viewport cache.
  QorDispRepMgr& manager(KyDbDatabase& db) { return *QorCoreServices::instance()->dispRepMgr(&db); }
  // Adds an empty set under the name. Failures are reported with EXPECT because an ASSERT can't be
  // used in a function that returns a value. Sets added one after the other get rising handles,
  // which the duplicate-usage tests build on.
  KyDbObjectId addSet(KyDbDatabase& db, const char* name, std::uint8_t usage = 0)
  {
    QorDictDispRepSet sets(&db);
    EXPECT_TRUE(sets.isValid());
    auto set = std::make_unique<QorDbDispRepSet>();
    // The usage goes straight into the implementation object, past the checks of setUsage(). That
    // is what lets a test put the same usage on two sets, a state setUsage() answers with
    // eDuplicateUsage.
    static_cast<QorImpDispRepSet*>(set->imp())->usage.value = usage;
    KyDbObjectId id;
    EXPECT_EQ(sets.setAt(name, std::move(set), &id), Kymo::eOk);
    return id;
  }
  // A set that doesn't open reads as 0xff, which is none of the standard usages, so a comparison
  // with an expected usage fails instead of passing by chance.
  static std::uint8_t usageOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
    return set ? set->usage() : 0xff;
  }
  /// Every set's usage, sorted.
  static std::vector<int> usages(KyDbDatabase& db)
  {
    // Sets without a usage are listed too, as 0. A drawing with one plain set besides the eight
    // standard ones gives nine values, the 0 first after sorting.
    QorDictDispRepSet sets(&db);
    KyDbObjectIdArray ids;
    if (sets.isValid(true))
      sets.getRecordIds(ids);
    std::vector<int> found;
    for (KyDbObjectId id : ids)
      found.push_back(usageOf(id));
    // Sorting takes the order of names in the dictionary out of the comparison.
    std::ranges::sort(found);
    return found;
  }
  // The index findDispRep() hands back isn't used. A set that doesn't open counts as not holding
  // the representation.
  static bool holds(KyDbObjectId setId, KyDbObjectId repId)
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    int index = 0;
    return set && set->findDispRep(repId, index);
  }
  // Looks the record up under the plain class name, the key of the first record of a class. The id
  // stays null when there is no dictionary or no such key, so isNull() on the result answers
  // whether a record was made.
  static KyDbObjectId recordOf(KyDbDatabase& db, const KyRxClass* cls)
  {
    QorDictDispRep reps(&db);
    KyDbObjectId id;
    if (reps.isValid(true))
      reps.getAt(cls->name().c_str(), id);
    return id;
  }
  /// Draws the entity with the set by the manager into a recording stream.
  int drawWith(QorDispRepMgr& mgr, KyDbObjectId entityId, KyDbObjectId setId)
  {
    // Entity and set stay open for read throughout the draw, and the stream is made for the
    // entity's own database, which needn't be the manager's. This is how a host's manager gets to
    // draw an object of another drawing.
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    QorRecordingStream stream(entity->database());
    // The set goes on the stream before the object and comes off after it. The manager takes both
    // from the stream, so they have to be in place before draw(), and the pops mirror the pushes.
    stream.pushDisplayRepSet(set.get());
    stream.pushObject(entity.get());
    const int result = mgr.draw(&stream);
    stream.popObject();
    stream.popDisplayRepSet();
    return result;
  }

  // How many times registerReps() has run in the current test; TearDown() counts up to it.
  int registered = 0;
};

// Widens the bytes to int, so the list can be compared with the result of usages() directly and a
// failure prints numbers and not characters.
std::vector<int> standardUsages()
{
  return {std::begin(kStandardUsages), std::end(kStandardUsages)};
}

TEST_F(QorDispRepMgrTest, NewDrawingGetsEightStandardSetsFilledWithTheirRepresentations)
{
  // The registrations come first: the records and the contents of the standard sets are made by
  // ensureReady() from what is registered at that moment.
  registerReps();
  QorStreamTestDrawing drawing;
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  EXPECT_EQ(usages(drawing.db), standardUsages());
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  ASSERT_FALSE(plan.isNull());
  ASSERT_FALSE(model.isNull());
  {
    // Records made for registered classes match other drawings by class.
    KyDbOpenGuard<QorDbDispRep> rep(plan, KyDbOpenMode::eForRead);
    EXPECT_TRUE(rep->isClassDefault());
    EXPECT_FALSE(rep->useOwnName());
  }
  // Each category lands in its own standard set and not in the other, so both a missing and a
  // surplus entry would be noticed.
  const KyDbObjectId planSet = qorPlanDispRepSetId(&drawing.db);
  const KyDbObjectId modelSet = qorModelDispRepSetId(&drawing.db);
  EXPECT_TRUE(holds(planSet, plan));
  EXPECT_FALSE(holds(planSet, model));
  EXPECT_TRUE(holds(modelSet, model));
  EXPECT_FALSE(holds(modelSet, plan));
  // The sets are named with their categories' user names.
  EXPECT_EQ(qorPlanDispRepSetName(&drawing.db), "Plan");
  EXPECT_EQ(qorSectionElevDispRepSetName(&drawing.db), "Section and Elevation");
  // A second update adds no second record or set.
  manager(drawing.db).reset();
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  EXPECT_EQ(usages(drawing.db), standardUsages());
  EXPECT_TRUE(manager(drawing.db).addedDispRepIds().empty());
}

} // namespace

/// Editor services whose document lock another command holds.
class QorBusyEditorServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorBusyEditorServices)
  std::unique_ptr<QorDocLockWriteBase> lockDocument(KyDbDatabase*) override
  {
    // Refuses both ways of locking, while unlock() succeeds because a holder may call it whatever
    // the lock answered.
    struct Held : QorDocLockWriteBase {
      Kymo::ErrorStatus lockDatabase(KyDbDatabase*, bool) override { return Kymo::eLockRefused; }
      Kymo::ErrorStatus lock(bool) override { return Kymo::eLockRefused; }
      Kymo::ErrorStatus unlock() override { return Kymo::eOk; }
    };
    return std::make_unique<Held>();
  }
};
// No factory: the one instance is created with new in the test and put in the service dictionary
// by hand.
KYRX_DEFINE_MEMBERS(QorBusyEditorServices, QorAppEditorServices, 0, nullptr)

namespace {

TEST_F(QorDispRepMgrTest, BusyDrawingIsBroughtUpToDateOnceItsLockIsFree)
{
  // This class isn't in the list of SetUpTestSuite(), so it is initialised here before the first
  // instance is made.
  QorBusyEditorServices::rxInit();
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  // From here on the manager's request for a document lock is refused. ensureReady() answers
  // eInvalidInput, the set-up stays pending and no record is written, so nothing is left half made
  // in the drawing.
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorBusyEditorServices);
  EXPECT_EQ(mgr.ensureReady(), Kymo::eInvalidInput);
  EXPECT_TRUE(mgr.isSetUpPending());
  EXPECT_TRUE(recordOf(drawing.db, QorMgrPlanRep::desc()).isNull());
  // remove() hands the object back and the test deletes it. It has to happen before the second
  // ensureReady(), which now finds the lock free and completes the same set-up without a reset()
  // in between.
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
  EXPECT_EQ(mgr.ensureReady(), Kymo::eOk);
  EXPECT_FALSE(mgr.isSetUpPending());
  EXPECT_FALSE(recordOf(drawing.db, QorMgrPlanRep::desc()).isNull());
}

// A set is filled with the representations whose category it is named
// after, the name's case aside; a name no category has fills nothing.
TEST_F(QorDispRepMgrTest, ASetTakesTheRepresentationsOfTheCategoryItIsNamedAfter)
{
  registerReps();
  QorStreamTestDrawing drawing;
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  std::string category;
  ASSERT_EQ(QorDbDispRep::qorDispRepCategoryName(1, category), Kymo::eOk);
  // The lambda takes an unsigned char because toupper() is undefined for negative values, which a
  // plain char can hold for letters outside ASCII.
  std::ranges::transform(category, category.begin(),
                         [](unsigned char c) { return std::toupper(c); });
  // The category name is passed as an argument of its own; the set can be called anything. The
  // name in capitals finds the plan category all the same, and the model record stays out.
  const KyDbObjectId byName = addSet(drawing.db, "ByCategory");
  EXPECT_TRUE(qorFillDispRepSetByCategory(byName, category.c_str(), 1, &drawing.db));
  EXPECT_TRUE(holds(byName, plan));
  EXPECT_FALSE(holds(byName, model));
  const KyDbObjectId none = addSet(drawing.db, "ByNothing");
  // An unknown name and a null pointer both answer false. The two checks after them make sure that
  // the set wasn't filled with something else along the way.
  EXPECT_FALSE(qorFillDispRepSetByCategory(none, "No such category", 1, &drawing.db));
  EXPECT_FALSE(qorFillDispRepSetByCategory(none, nullptr, 1, &drawing.db));
  EXPECT_FALSE(holds(none, plan));
  EXPECT_FALSE(holds(none, model));
}

// Asking for the sets with their standard ones ensured finishes a set-up
// still waiting, and a drawing without sets or a null one has no set dictionary.
TEST_F(QorDispRepMgrTest, OpeningTheSetsForTheirStandardOnesFinishesAWaitingSetUp)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  EXPECT_TRUE(qorHasDispRepSetDictionary(&drawing.db));
  EXPECT_FALSE(qorHasDispRepSetDictionary(nullptr));
  // A ready manager is put back to waiting, so the two ways of opening the sets can be compared on
  // the same drawing. Each dictionary object lives in a block of its own and is gone before the
  // state is looked at.
  mgr.reset();
  ASSERT_TRUE(mgr.isSetUpPending());
  {
    QorDictDispRepSet plain(&drawing.db);
  }
  EXPECT_TRUE(mgr.isSetUpPending());
  {
    // The second argument asks for the standard sets. This open alone runs the waiting set-up,
    // while the plain open above left it pending.
    QorDictDispRepSet ensured(&drawing.db, true);
  }
  EXPECT_FALSE(mgr.isSetUpPending());
  // A database made without the test drawing's set-up: asking about the dictionary must answer
  // false and not create one.
  KyDbDatabase bare(true);
  EXPECT_FALSE(qorHasDispRepSetDictionary(&bare));
}

TEST_F(QorDispRepMgrTest, ResetMakesTheNextQueryBringTheRecordsUpToDateAgain)
{
  // Only the plan class is registered, and directly, so the fixture's counter stays at 0 and
  // TearDown() takes nothing back. The test unregisters the class itself further down.
  QorDispRepMgr::registerDispRep(QorMgrPlanRep::desc(), "Plan");
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  const KyDbObjectId first = recordOf(drawing.db, QorMgrPlanRep::desc());
  ASSERT_FALSE(first.isNull());
  {
    // The class's key goes: a record is wanted for it again.
    KyDbDictionary* reps =
        QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
    // Renaming the key leaves the old record in the dictionary under "Gone" but makes the lookup
    // by class name miss. A ready manager doesn't look again, so the key stays missing until
    // reset(). The update after it makes a second record with a new id.
    ASSERT_EQ(reps->setName("QorMgrPlanRep", "Gone"), Kymo::eOk);
    // The dictionary was opened for write through a raw pointer, so it has to be closed by hand
    // before ensureReady() and recordOf() can open it.
    reps->close();
  }
  EXPECT_EQ(mgr.ensureReady(), Kymo::eOk); // ready: nothing is looked at
  EXPECT_TRUE(recordOf(drawing.db, QorMgrPlanRep::desc()).isNull());
  mgr.reset();
  EXPECT_TRUE(mgr.isSetUpPending());
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  EXPECT_FALSE(mgr.isSetUpPending());
  // Unregistering after the update doesn't take the record out of the drawing; the lookup on the
  // next line still finds it.
  QorDispRepMgr::unregisterDispRep(QorMgrPlanRep::desc());
  const KyDbObjectId again = recordOf(drawing.db, QorMgrPlanRep::desc());
  EXPECT_FALSE(again.isNull());
  EXPECT_NE(again, first);
  // The list holds what the latest update added, so the record of the first update isn't in it.
  EXPECT_EQ(mgr.addedDispRepIds(), KyDbObjectIdArray{again});
}

// The names are chosen against the handles: "Zeta" was made first and has the smaller handle,
// "Alpha" would come first by name. Usage 5 staying on "Zeta" shows that the handle decides. The
// loser drops to 0 and keeps its place in the dictionary.
TEST_F(QorDispRepMgrTest, DuplicateUsageStaysOnTheSmallerHandleOnly)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId first = addSet(drawing.db, "Zeta", 5);
  const KyDbObjectId second = addSet(drawing.db, "Alpha", 5); // later handle, earlier name
  ASSERT_LT(first.handle(), second.handle());
  ASSERT_TRUE(qorEnsureDefaultDispRepSets(&drawing.db));
  EXPECT_EQ(usageOf(first), 5);
  EXPECT_EQ(usageOf(second), 0);
  // The missing standard sets are made in the same call, up to the highest usage 131, and 5 is not
  // given out a second time.
  EXPECT_EQ(usages(drawing.db).back(), 131);
  EXPECT_EQ(std::ranges::count(usages(drawing.db), 5), 1);
}

// Looking up a name by usage is not a pure read here. When two sets carry 9, the call answers with
// one name and also takes the usage from the set with the larger handle, "A", which was added
// second.
TEST_F(QorDispRepMgrTest, NameLookupThatMeetsTwoCarriersRepairsThem)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId first = addSet(drawing.db, "B", 9);
  const KyDbObjectId second = addSet(drawing.db, "A", 9);
  EXPECT_EQ(qorGetDispRepSetNameByUsage(&drawing.db, 9), "B"); // the last in dictionary order
  EXPECT_EQ(usageOf(first), 9);
  EXPECT_EQ(usageOf(second), 0);
}

// Goes through the answers of setUsage() on one open set: a usage another set carries, a value
// that isn't a standard one, a null database, a proper value, clearing with 0, and a call during
// an insert. After the refused calls usage() has to read as before.
TEST_F(QorDispRepMgrTest, UsageValuesAreCheckedAgainstTheDrawing)
{
  QorStreamTestDrawing drawing;
  addSet(drawing.db, "Carrier", 131);
  const KyDbObjectId id = addSet(drawing.db, "Other");
  KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(set->setUsage(131, &drawing.db), Kymo::eDuplicateUsage);
  EXPECT_EQ(set->usage(), 0);
  EXPECT_EQ(set->setUsage(7, &drawing.db), Kymo::eInvalidInput);
  EXPECT_EQ(set->setUsage(65, nullptr), Kymo::eOk); // nothing tested, nothing stored
  EXPECT_EQ(set->usage(), 0);
  // With the database given, 65 is both checked and stored. Setting 0 afterwards takes it away
  // again; 0 is carried by many sets and is no duplicate.
  EXPECT_EQ(set->setUsage(65, &drawing.db), Kymo::eOk);
  EXPECT_EQ(set->usage(), 65);
  EXPECT_EQ(set->setUsage(0, &drawing.db), Kymo::eOk);
  EXPECT_EQ(set->usage(), 0);
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&drawing.db);
  ASSERT_NE(packet, nullptr);
  // The flag sits in the data kept for this database, and the test sets it to stand for a running
  // insert. It goes back to false at the end, because the drawing is still used until it is
  // destroyed.
  packet->m_insertActive = true;
  EXPECT_EQ(set->setUsage(65, &drawing.db), Kymo::eInvalidInput);
  // usages() opens the sets for read, so the write open has to end first; otherwise this set would
  // read as 0xff.
  set.close();
  // While an insert runs the lookups change nothing and give English names.
  EXPECT_EQ(qorPlanDispRepSetName(&drawing.db), "Plan");
  EXPECT_TRUE(qorPlanDispRepSetId(&drawing.db).isNull());
  // No standard set was made by the two lookups above: the drawing still has just the carrier with
  // 131 and the other set with 0.
  EXPECT_EQ(usages(drawing.db), (std::vector<int>{0, 131}));
  packet->m_insertActive = false;
}

// While a reader holds the set it can't be opened for write, and the call answers false with the
// usage still 0. Once the reader is gone the same call succeeds. The spellings "held" and "HELD"
// both find the set named "Held", so case doesn't count.
TEST_F(QorDispRepMgrTest, ANameGivesItsUsageOnlyToASetThatOpensForWrite)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId held = addSet(drawing.db, "Held");
  {
    KyDbOpenGuard<QorDbDispRepSet> reader(held, KyDbOpenMode::eForRead);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(qorAssignUsageByName("held", 1, &drawing.db));
  }
  EXPECT_EQ(usageOf(held), 0);
  EXPECT_TRUE(qorAssignUsageByName("HELD", 1, &drawing.db));
  EXPECT_EQ(usageOf(held), qorUsageForKind(1));
  EXPECT_FALSE(qorAssignUsageByName("Missing", 2, &drawing.db));
}

// Kind 5 has usage 17. Two sets could take it, one with the category's user name and one with the
// English name. The first is held open for read, so the usage goes to the second instead of to a
// new set. The total is then the eight standard usages and one 0 for the held set, which is why a
// 0 is put in front of the expected list.
TEST_F(QorDispRepMgrTest, AHeldSetOfTheCategoryNameLeavesTheUsageToTheEnglishName)
{
  QorStreamTestDrawing drawing;
  std::string userName;
  QorDbDispRep::qorDispRepCategoryName(5, userName);
  // The case needs two different names; if the user name were the English one, both sets would
  // want the same key.
  ASSERT_NE(userName, "Section_Elev");
  const KyDbObjectId held = addSet(drawing.db, userName.c_str());
  const KyDbObjectId english = addSet(drawing.db, "Section_Elev");
  {
    KyDbOpenGuard<QorDbDispRepSet> reader(held, KyDbOpenMode::eForRead);
    ASSERT_TRUE(qorEnsureDefaultDispRepSets(&drawing.db));
  }
  EXPECT_EQ(usageOf(held), 0);
  EXPECT_EQ(usageOf(english), 17);
  std::vector<int> want = standardUsages();
  want.insert(want.begin(), 0);
  EXPECT_EQ(usages(drawing.db), want);
}

// Sets from older drawings are recognised by name: "Plan 1-100" becomes the low detail set with 33
// and "plan 1-50", in lower case, the high detail set with 65. The final count matters as much as
// the two values: exactly eight sets means none was made beside the old ones.
TEST_F(QorDispRepMgrTest, OlderDetailPlanSetsTakeTheirUsagesInsteadOfNewSets)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId low = addSet(drawing.db, "Plan 1-100");
  const KyDbObjectId high = addSet(drawing.db, "plan 1-50");
  ASSERT_TRUE(qorEnsureDefaultDispRepSets(&drawing.db));
  EXPECT_EQ(usageOf(low), 33);
  EXPECT_EQ(usageOf(high), 65);
  EXPECT_EQ(usages(drawing.db), standardUsages());
}

// The name "Plan" leads to the set that carries usage 5, whatever that set is called, and a set's
// real name works too. The match is exact here: "plan" finds nothing. A name that is neither
// standard nor present gives a null id, so despite its name the function made no set for it.
TEST_F(QorDispRepMgrTest, StandardNamesFindTheSetOfTheirUsage)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId mine = addSet(drawing.db, "My Plan", 5);
  EXPECT_EQ(qorGetOrCreateDispRepSet("Plan", &drawing.db), mine);
  EXPECT_EQ(qorGetOrCreateDispRepSet("My Plan", &drawing.db), mine);
  EXPECT_TRUE(qorGetOrCreateDispRepSet("plan", &drawing.db).isNull());
  EXPECT_TRUE(qorGetOrCreateDispRepSet("Nowhere", &drawing.db).isNull());
  EXPECT_EQ(qorStandardDispRepSetName("Plan", &drawing.db), "My Plan");
  // A name that isn't a standard one comes back unchanged.
  EXPECT_EQ(qorStandardDispRepSetName("Other", &drawing.db), "Other");
  EXPECT_EQ(qorUsageForKind(8), 131);
  EXPECT_EQ(qorUsageForKind(9), 0);
}

TEST_F(QorDispRepMgrTest, RepresentationDictionaryKeysRecordsByTheirOwnKey)
{
  QorStreamTestDrawing drawing;
  QorDictDispRep reps(&drawing.db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId id;
  // The name argument is ignored. The record's own key is its class name, and further records of
  // the same class get a numbered ending: the first is "QorMgrPlanRep", the second
  // "QorMgrPlanRep$1", and the third, through the transaction, "QorMgrPlanRep$2".
  ASSERT_EQ(reps.setAt("Ignored", std::make_unique<QorMgrPlanRep>(), &id), Kymo::eOk);
  EXPECT_TRUE(reps.has("QorMgrPlanRep"));
  EXPECT_FALSE(reps.has("Ignored"));
  ASSERT_EQ(reps.setAt("Ignored", std::make_unique<QorMgrPlanRep>(), &id), Kymo::eOk);
  EXPECT_TRUE(reps.has("QorMgrPlanRep$1"));
  // A record of another class is refused, so a display set can't end up among the representations.
  EXPECT_EQ(reps.setAt("X", std::make_unique<QorDbDispRepSet>(), &id), Kymo::eInvalidInput);
  // Through a transaction alike: the record's own key, never the name given.
  KyDbTransactionManager* transactions = drawing.db.transactionManager();
  ASSERT_NE(transactions, nullptr);
  // Both calls run inside one transaction, the refused one included. The keys are looked at after
  // it has ended.
  transactions->startTransaction();
  ASSERT_EQ(
      reps.setAtInTransaction("Ignored", std::make_unique<QorMgrPlanRep>(), transactions, &id),
      Kymo::eOk);
  EXPECT_EQ(reps.setAtInTransaction("X", std::make_unique<QorDbDispRepSet>(), transactions, &id),
            Kymo::eInvalidInput);
  transactions->endTransaction();
  EXPECT_TRUE(reps.has("QorMgrPlanRep$2"));
  EXPECT_FALSE(reps.has("Ignored"));
}

// Each standard kind has its usage; sets are found by usage except while a
// block is written out or inserted into the drawing.
TEST_F(QorDispRepMgrTest, StandardSetsAreFoundByUsageExceptWhileBlocksAreCopied)
{
  // kStandardUsages starts at kind 1, hence the index kind - 1. The kinds just outside, 0 and 9,
  // answer 0, the value for no usage.
  for (int kind = 1; kind <= 8; ++kind)
    EXPECT_EQ(qorUsageForKind(kind), kStandardUsages[kind - 1]) << kind;
  EXPECT_EQ(qorUsageForKind(0), 0);
  EXPECT_EQ(qorUsageForKind(9), 0);
  QorStreamTestDrawing drawing;
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = qorPlanDispRepSetId(&drawing.db);
  ASSERT_FALSE(plan.isNull());
  EXPECT_EQ(qorGetDispRepSetIdByUsage(&drawing.db, 5), plan);
  EXPECT_EQ(qorGetDispRepSetNameByUsage(&drawing.db, 5), qorPlanDispRepSetName(&drawing.db));
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&drawing.db);
  ASSERT_NE(packet, nullptr);
  // Goes over the addresses of the two flags, so one body serves both. Each flag is put back
  // before the next one is set; with both on, the second turn would prove nothing about its own
  // flag.
  for (bool* copying : {&packet->m_wblockActive, &packet->m_insertActive}) {
    *copying = true;
    EXPECT_TRUE(qorGetDispRepSetIdByUsage(&drawing.db, 5).isNull());
    EXPECT_TRUE(qorGetDispRepSetNameByUsage(&drawing.db, 5).empty());
    *copying = false;
  }
  EXPECT_TRUE(qorGetDispRepSetIdByUsage(nullptr, 5).isNull());
}

// The drawing's representation named "Standard", when it has one.
TEST_F(QorDispRepMgrTest, TheStandardRepresentationIsTheOneNamedSo)
{
  QorStreamTestDrawing drawing;
  // First without such a record: the answer is null and no record is made. Then one is added under
  // that very key.
  EXPECT_TRUE(qorStandardDispRepId(&drawing.db).isNull());
  KyDbDictionary* reps = QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
  ASSERT_NE(reps, nullptr);
  KyDbObjectId standard;
  // The dictionary is used directly here, because setAt() of QorDictDispRep would ignore the name
  // and file the record under its class name.
  ASSERT_EQ(reps->setAt(QorDict::standardName(), std::make_unique<QorMgrPlanRep>(), standard),
            Kymo::eOk);
  reps->close();
  EXPECT_EQ(qorStandardDispRepId(&drawing.db), standard);
}

TEST_F(QorDispRepMgrTest, TopViewDrawsThePlanRepresentationAndOthersTheModelOne)
{
  registerReps();
  QorStreamTestDrawing drawing;
  const KyDbObjectId entity =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  // The direction is the one looked from, and the class is the one whose record has to draw. (0,
  // 0, 2) checks that length doesn't matter; (0, 1e-3, 1) is tilted by about 0.06 degrees and
  // already counts as another view, so it gets the model set.
  struct View {
    const char* name;
    KyGeVector3d direction;
    const KyRxClass* drawn;
  };
  for (const View& view : {View{"top", {0, 0, 1}, QorMgrPlanRep::desc()},
                           View{"topScaled", {0, 0, 2}, QorMgrPlanRep::desc()},
                           View{"iso", {1, 1, 1}, QorMgrModelRep::desc()},
                           View{"nearlyTop", {0, 1e-3, 1}, QorMgrModelRep::desc()}}) {
    SCOPED_TRACE(view.name);
    QorMgrTestRep::drawn().clear();
    KyDbObjectId configId, setId;
    KyGeVector3d effective;
    // One call finds the manager, the configuration, the set and the direction to use. The null
    // viewport id means that no viewport has its own say, so the drawing's standard configuration
    // decides.
    QorDispRepMgr* mgr = QorDispRepMgr::forViewport({}, view.direction, &drawing.db, nullptr,
                                                    configId, setId, effective);
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(configId, qorStandardDispRepConfigId(&drawing.db));
    EXPECT_EQ(effective, view.direction);
    ASSERT_EQ(drawWith(*mgr, entity, setId), 0);
    EXPECT_EQ(QorMgrTestRep::drawn(), KyDbObjectIdArray{recordOf(drawing.db, view.drawn)});
    // The record drawn with is closed again: a writer can take it.
    KyDbOpenGuard<KyDbObject> record(recordOf(drawing.db, view.drawn), KyDbOpenMode::eForWrite);
    EXPECT_EQ(record.status(), Kymo::eOk);
  }
}

// The set on the stream is closed while the records are brought up to date
// and opened again in its place: the stream's set stack keeps its depth.
TEST_F(QorDispRepMgrTest, DrawingThatBringsTheRecordsUpToDateKeepsTheStreamsSets)
{
  registerReps();
  QorStreamTestDrawing drawing;
  const KyDbObjectId entity =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  KyDbObjectId configId, setId;
  KyGeVector3d effective;
  QorDispRepMgr* mgr =
      QorDispRepMgr::forViewport({}, {0, 0, 1}, &drawing.db, nullptr, configId, setId, effective);
  ASSERT_NE(mgr, nullptr);
  mgr->reset();
  ASSERT_TRUE(mgr->isSetUpPending());
  KyDbOpenGuard<QorDbEntity> object(entity, KyDbOpenMode::eForRead);
  // A raw pointer and not a guard, because draw() closes this set and opens it anew while it
  // updates the records. A guard would go on pointing at the open that was ended.
  QorDbDispRepSet* set = nullptr;
  ASSERT_EQ(QorDbDispRepSet::open(set, setId, KyDbOpenMode::eForRead), Kymo::eOk);
  QorRecordingStream stream(&drawing.db);
  stream.pushDisplayRepSet(set);
  stream.pushObject(object.get());
  EXPECT_EQ(mgr->draw(&stream), 0);
  EXPECT_FALSE(mgr->isSetUpPending());
  stream.popObject();
  // The set on the stream may be a different open than the one pushed, so the test fetches it
  // before the pop and closes that one at the end. An empty stack after a single pop shows that
  // the set was replaced and not pushed a second time.
  QorDbDispRepSet* top = stream.currentDisplayRepSet();
  stream.popDisplayRepSet();
  EXPECT_EQ(stream.currentDisplayRepSet(), nullptr) << "one set pushed, one popped";
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->objectId(), setId);
  top->close();
}

TEST_F(QorDispRepMgrTest, ViewportCacheAnswersRepeatsUntilReset)
{
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  // Starts with an empty cache, so the first query below is computed and its answer stored.
  mgr.flushViewportCache(true);
  const KyGeVector3d top(0, 0, 1);
  KyDbObjectId configId, setId;
  KyGeVector3d effective;
  ASSERT_EQ(mgr.getSetForViewport({}, top, configId, setId, effective), Kymo::eOk);
  EXPECT_EQ(setId, qorPlanDispRepSetId(&drawing.db));
  {
    // Turn the top view to the model set behind the cache's back.
    KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForWrite);
    // The standard configuration has one direction, the top view with the plan set. Removing it
    // leaves the default, the model set. The cache isn't told, so the repeated query must still
    // give the plan set; that is how the test knows the answer was kept.
    ASSERT_EQ(config->removeDirection(0), Kymo::eOk);
  }
  KyDbObjectId cached;
  mgr.getSetForViewport({}, top, configId, cached, effective);
  EXPECT_EQ(cached, setId);
  // reset() drops the kept answers along with the set-up state, so the same query is worked out
  // again and now gives the model set.
  mgr.reset();
  mgr.getSetForViewport({}, top, configId, cached, effective);
  EXPECT_EQ(cached, qorModelDispRepSetId(&drawing.db));
}

TEST_F(QorDispRepMgrTest, ViewportCacheKeepsTheMostRecentlyUsedEntries)
{
  // A capacity of 3 makes the order visible. Directions 0, 1 and 2 fill the cache; finding 0 makes
  // it the newest; storing 3 then pushes out 1, the one not touched for longest. 0, 2 and 3
  // remain.
  QorDispViewportCache cache(nullptr, 3);
  // The cache only carries the id along, so any id that isn't null will do as the set.
  const KyDbObjectId set = QorStreamTestDrawing().l1;
  auto direction = [](int i) { return KyGeVector3d(i, 0, 1); };
  for (int i = 0; i < 3; ++i)
    cache.store({}, direction(i), {{}, set, direction(i)});
  QorViewportChoice choice;
  ASSERT_TRUE(cache.find({}, direction(0), choice)); // 0 becomes the most recent
  cache.store({}, direction(3), {{}, set, direction(3)});
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_TRUE(cache.find({}, direction(0), choice));
  EXPECT_FALSE(cache.find({}, direction(1), choice)); // the least recent went
  EXPECT_TRUE(cache.find({}, direction(2), choice));
  ASSERT_TRUE(cache.find({}, direction(3), choice));
  EXPECT_EQ(choice.effectiveDirection, direction(3));
  // Directions compare exactly.
  EXPECT_FALSE(cache.find({}, KyGeVector3d(3 + 1e-12, 0, 1), choice));
  cache.flush();
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(QorDispRepMgrTest, OrbitKeepsTheCacheBoundedWithUnchangedAnswers)
{
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  mgr.flushViewportCache(true);
  const KyDbObjectId plan = qorPlanDispRepSetId(&drawing.db);
  const KyDbObjectId model = qorModelDispRepSetId(&drawing.db);
  // Three times the capacity in different directions, so entries are pushed out long before the
  // circle is complete. On the second pass an early direction has already left the cache and has
  // to be worked out again with the same result.
  const int steps = int(QorDispViewportCache::kDefaultCapacity) * 3;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < steps; ++i) {
      const double angle = 2 * M_PI * i / steps;
      // Step 0 looks straight down and gets the plan set. The other directions go round at a
      // slope, with a horizontal part of length 1 and z = 0.5, so none of them is the top view and
      // the model set answers.
      const KyGeVector3d direction =
          i == 0 ? KyGeVector3d(0, 0, 1) : KyGeVector3d(std::cos(angle), std::sin(angle), 0.5);
      KyDbObjectId configId, setId;
      KyGeVector3d effective;
      ASSERT_EQ(mgr.getSetForViewport({}, direction, configId, setId, effective), Kymo::eOk);
      ASSERT_EQ(setId, i == 0 ? plan : model) << i;
    }
  }
  // After six times the capacity in queries the cache is full and no larger.
  EXPECT_EQ(mgr.viewportCache()->size(), QorDispViewportCache::kDefaultCapacity);
}

TEST_F(QorDispRepMgrTest, ReferencedDrawingDrawsWithItsOwnMatchingRepresentations)
{
  QorStreamTestDrawing host, other;
  QorDictDispRep hostReps(&host.db), otherReps(&other.db);
  ASSERT_TRUE(hostReps.isValid() && otherReps.isValid());
  // Makes a plan record that is matched across drawings by its class (false) or by its own name
  // (true).
  auto plain = [](bool ownName) {
    auto rep = std::make_unique<QorMgrPlanRep>();
    rep->setUseOwnName(ownName);
    return rep;
  };
  KyDbObjectId hostDefault, otherDefault, hostNamed, otherNamed, unmatched, unnamed;
  // The order in which the records are added decides their keys: the first plan record of each
  // drawing gets the bare class name, which is the key a match by class looks for. The name passed
  // is ignored, so an empty string will do.
  ASSERT_EQ(hostReps.setAt("", plain(false), &hostDefault), Kymo::eOk);
  ASSERT_EQ(otherReps.setAt("", plain(false), &otherDefault), Kymo::eOk);
  // A model record exists in the host alone. It has no partner in the other drawing, under its
  // class or otherwise.
  auto classOnly = std::make_unique<QorMgrModelRep>();
  classOnly->setUseOwnName(false);
  ASSERT_EQ(hostReps.setAt("", std::move(classOnly), &unmatched), Kymo::eOk);
  ASSERT_EQ(hostReps.setAt("", plain(true), &hostNamed), Kymo::eOk);
  ASSERT_EQ(otherReps.setAt("", plain(true), &otherNamed), Kymo::eOk);
  ASSERT_EQ(hostReps.setAt("", plain(true), &unnamed), Kymo::eOk);
  // Two records share the name "Detail" across the drawings; "Elsewhere" exists only in the host.
  // setName() needs each record open for write, and each guard ends before the next one starts.
  for (auto [id, name] : {std::pair{hostNamed, "Detail"}, std::pair{otherNamed, "Detail"},
                          std::pair{unnamed, "Elsewhere"}}) {
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rep->setName(name), Kymo::eOk);
  }
  QorDispRepMgr& mgr = manager(host.db);
  struct Case {
    const char* name;
    KyDbObjectId rep, want;
    Kymo::ErrorStatus status;
  };
  // The two failures have different codes: eKeyNotFound when the match by class fails,
  // eInvalidInput when the match by own name does. In both cases the id stays null.
  for (const Case& c : {Case{"byClass", hostDefault, otherDefault, Kymo::eOk},
                        Case{"byOwnName", hostNamed, otherNamed, Kymo::eOk},
                        Case{"noClassKey", unmatched, {}, Kymo::eKeyNotFound},
                        Case{"noOwnName", unnamed, {}, Kymo::eInvalidInput}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbDispRep> rep(c.rep, KyDbOpenMode::eForRead);
    KyDbObjectId found;
    EXPECT_EQ(mgr.getViewIdFromXref(rep.get(), &other.db, found), c.status);
    EXPECT_EQ(found, c.want);
  }
  // An object of the other drawing drawn with a host set: the other
  // drawing's records draw, and a representation without a match itself.
  const KyDbObjectId setId = addSet(host.db, "Host");
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    for (KyDbObjectId id : {hostDefault, hostNamed})
      ASSERT_EQ(set->addDispRep(id), Kymo::eOk);
  }
  const KyDbObjectId entity =
      other.append(other.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  // The host's manager draws with the host's set, but the entity lives in the other drawing. The
  // two records in the set are exchanged for their partners there, in the order in which the set
  // lists them.
  ASSERT_EQ(drawWith(mgr, entity, setId), 0);
  EXPECT_EQ(QorMgrTestRep::drawn(), (KyDbObjectIdArray{otherDefault, otherNamed}));

  // Snaps go the same way, but a representation without a match offers none.
  const KyDbObjectId snapSet = addSet(host.db, "Snaps");
  struct SnapCase {
    const char* name;
    KyDbObjectId rep;
    KyDbObjectIdArray drawn;
  };
  for (const SnapCase& c :
       {SnapCase{"matched", hostDefault, {otherDefault}}, SnapCase{"unmatched", unmatched, {}}}) {
    SCOPED_TRACE(c.name);
    {
      KyDbOpenGuard<QorDbDispRepSet> set(snapSet, KyDbOpenMode::eForWrite);
      // Empties the set of whatever the previous turn added. The results aren't checked, because
      // on the first turn neither record is in it.
      for (KyDbObjectId id : {hostDefault, unmatched})
        set->removeDispRep(id);
      ASSERT_EQ(set->addDispRep(c.rep), Kymo::eOk);
    }
    QorMgrTestRep::drawn().clear();
    KyDbOpenGuard<QorDbEntity> object(entity, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> ids;
    ASSERT_EQ(mgr.getOsnapPoints(object.get(), snapSet, qorStandardDispRepConfigId(&host.db),
                                 KyGeVector3d::kZAxis, kQorOsnapEnd, 0, KyGePoint3d(),
                                 KyGePoint3d(), KyGeMatrix3d(), points, ids, KyGeMatrix3d()),
              Kymo::eOk);
    // A representation that drew gives the two ends of its line, one that was left out gives none:
    // 2 * 1 = 2 points for the matched case and 2 * 0 = 0 for the other.
    EXPECT_EQ(points.size(), 2 * c.drawn.size());
    EXPECT_EQ(QorMgrTestRep::drawn(), c.drawn);
  }
}

/// A classification under system, groups and group, as a drawing files it.
KyDbObjectId addClassification(KyDbDatabase& db, const char* system, const char* name)
{
  // Walks down from the named objects dictionary and makes each missing level on the way: for
  // "SYSTEM" that is SYSTEM, then GROUPS, then GROUP, with the record filed in the last. Levels
  // that exist are reused, so two classifications can share a system.
  KyDbObjectId at = db.namedObjectsDictionaryId();
  for (const char* key : {system, "GROUPS", "GROUP"}) {
    KyDbOpenGuard<KyDbDictionary> dictionary(at, KyDbOpenMode::eForWrite);
    KyDbObjectId next;
    if (dictionary->getAt(key, next) != Kymo::eOk)
      dictionary->setAt(key, std::make_unique<KyDbDictionary>(), next);
    // The guard of this level closes at the end of the turn; only the id is carried to the next
    // one.
    at = next;
  }
  KyDbOpenGuard<KyDbDictionary> group(at, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  group->setAt(name, std::make_unique<QorDbDictRecord>(), id);
  return id;
}

TEST_F(QorDispRepMgrTest, FilteredClassificationDrawsNothing)
{
  // The classifications are filed under two systems, so the filter has to look at the
  // classification itself. The entity is classified through its style: entity to style, style to
  // wall.
  QorStreamTestDrawing drawing;
  const KyDbObjectId wall = addClassification(drawing.db, "SYSTEM", "Wall");
  const KyDbObjectId door = addClassification(drawing.db, "SYSTEM2", "Door");
  KyDbObjectId styleId;
  {
    QorDict styles("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, false, &drawing.db);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("S", std::make_unique<QorDbDictRecord>(), &styleId), Kymo::eOk);
    KyDbOpenGuard<QorDbDictRecord> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->recordImp()->addClassificationId(wall), Kymo::eOk);
  }
  auto entity = std::make_unique<QorMgrTestEntity>();
  // Set while the test still owns the entity; after append() it would have to be opened for write.
  entity->style = styleId;
  const KyDbObjectId entityId = drawing.append(drawing.db.modelSpaceId(), std::move(entity));
  QorDictDispRep reps(&drawing.db);
  KyDbObjectId repId;
  ASSERT_EQ(reps.setAt("", std::make_unique<QorMgrPlanRep>(), &repId), Kymo::eOk);
  const KyDbObjectId setId = addSet(drawing.db, "Filtered");
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->addDispRep(repId), Kymo::eOk);
    // Filtering on door leaves the entity alone, as its style is a wall. A classification already
    // in the list and a null id are both refused, so the list holds no repeats.
    ASSERT_EQ(set->addFilter(door), Kymo::eOk);
    EXPECT_EQ(set->addFilter(door), Kymo::eInvalidInput);
    EXPECT_EQ(set->addFilter({}), Kymo::eInvalidInput);
  }
  QorDispRepMgr& mgr = manager(drawing.db);
  ASSERT_EQ(drawWith(mgr, entityId, setId), 0);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 1u); // another classification draws
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->addFilter(wall), Kymo::eOk);
  }
  // The log is cleared between the draws, since the next expectation is that it stays empty.
  QorMgrTestRep::drawn().clear();
  ASSERT_EQ(drawWith(mgr, entityId, setId), 0);
  EXPECT_TRUE(QorMgrTestRep::drawn().empty());
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    // Removing a filter that isn't there is an error and not a silent success.
    EXPECT_EQ(set->removeFilter(wall), Kymo::eOk);
    EXPECT_EQ(set->removeFilter(wall), Kymo::eInvalidInput);
    // By place: the second of two goes, nothing past either end.
    ASSERT_EQ(set->addFilter(wall), Kymo::eOk);
    EXPECT_EQ(set->removeFilterAt(2), Kymo::eInvalidIndex);
    EXPECT_EQ(set->removeFilterAt(-1), Kymo::eInvalidIndex);
    EXPECT_EQ(set->removeFilterAt(1), Kymo::eOk);
    ASSERT_EQ(set->filterCount(), 1);
    EXPECT_EQ(set->filterAt(0), door);
  }
  // The log was still empty after the filtered draw, so a size of 1 comes from this draw alone.
  ASSERT_EQ(drawWith(mgr, entityId, setId), 0);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 1u);
}

/// Every face of the body carries the attribute.
bool allFacesMarked(const Formix::Body& body, std::uintptr_t attribute)
{
  // The face list can be a ring, so the walk stops when it is back at the first face; a null next
  // pointer ends it as well. One face with another attribute settles the answer as false.
  const Formix::Face* first = body.faceList();
  for (const Formix::Face* face = first; face;) {
    if (face->attrib() != attribute)
      return false;
    if ((face = face->next()) == first)
      break;
  }
  // A body without faces answers false, so an empty cut can't pass for a fully marked one.
  return first != nullptr;
}

TEST_F(QorDispRepMgrTest, CutBodyIsBuiltOnceAndRebuiltWhenItsRangeMoves)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId setId = addSet(drawing.db, "Cut");
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  // With the range switched on but no configuration to give its heights, and no clip volumes,
  // there is nothing to build from. The empty body is kept too: the second call returns the same
  // object and doesn't try again.
  ASSERT_EQ(set->setCutByRange(true), Kymo::eOk);
  // Without a configuration and without clip volumes: nothing, kept.
  auto none = set->getCutBody(nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->isNull());
  EXPECT_EQ(set->getCutBody(nullptr), none);

  QorDictDispRepConfig configs(&drawing.db);
  ASSERT_TRUE(configs.isValid());
  KyDbOpenGuard<QorDbDispRepConfig> config(configs.getStandardRecordId(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(config->setBelowRange(0), Kymo::eOk);
  // A height of 0.0001 is too little for a box, so the cut is empty. With 100 the box has its six
  // faces.
  ASSERT_EQ(config->setAboveRange(0.0001), Kymo::eOk);
  EXPECT_TRUE(set->getCutBody(config.get())->isNull()); // no room for a box
  ASSERT_EQ(config->setAboveRange(100), Kymo::eOk);
  auto range = set->getCutBody(config.get());
  EXPECT_EQ(range->faceCount(), 6);
  EXPECT_FALSE(allFacesMarked(*range, QorDbDispRepSet::kCutFace));
  // Compares the returned body itself and not its shape, so equality means that nothing was
  // rebuilt.
  EXPECT_EQ(set->getCutBody(config.get()), range); // same range: cached
  // Switching this on changes how the faces are marked without moving the range, and the kept body
  // must not be returned for it. Before, the six faces weren't all marked as cut faces; now they
  // are.
  ASSERT_EQ(set->setRangeFaceCut(true), Kymo::eOk);
  EXPECT_TRUE(allFacesMarked(*set->getCutBody(config.get()), QorDbDispRepSet::kCutFace));

  // A clip volume meets the range: the cut is their intersection.
  auto clip = std::make_unique<QorMgrTestClipVol>();
  const KyDbObjectId clipId = drawing.append(drawing.db.modelSpaceId(), std::move(clip));
  // Three things change before the next query: the clip volume is added, the marking is off again
  // and the upper height drops from 100 to 5. The volume and the range overlap, so their
  // intersection isn't empty.
  ASSERT_EQ(set->setClipVolumeIds({clipId}), Kymo::eOk);
  ASSERT_EQ(set->setRangeFaceCut(false), Kymo::eOk);
  ASSERT_EQ(config->setAboveRange(5), Kymo::eOk);
  auto both = set->getCutBody(config.get());
  ASSERT_FALSE(both->isNull());
  // The body fetched earlier is still held by the test. Later rebuilds make a new body and don't
  // alter one that a caller may be using.
  EXPECT_TRUE(range->faceCount() == 6); // what was handed out stays as it was
  EXPECT_FALSE(set->hasNoCut());
  // A clip volume going away leaves the list.
  {
    KyDbOpenGuard<QorDbClipVol> vol(clipId, KyDbOpenMode::eForRead);
    // Stands in for the message the clip volume sends when it disappears. The set takes the id out
    // of its list.
    set->message(vol.get(), QorDbClipVol::kGoingAway, 1);
  }
  EXPECT_TRUE(set->clipVolumeIds().empty());
  // With the range off and the list of volumes empty the set has no source for a cut of its own.
  // hasNoCut() says so even after a body was given by hand, and getCutBody() returns that body,
  // the unit box with six faces.
  ASSERT_EQ(set->setCutByRange(false), Kymo::eOk);
  Formix::Body mine = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  set->setCutBody(mine);
  EXPECT_TRUE(set->hasNoCut());
  EXPECT_EQ(set->getCutBody(config.get())->faceCount(), 6);
}

// The range box is ten million inches wide in the drawing's own unit and
// follows the configuration's heights.
TEST_F(QorDispRepMgrTest, RangeBoxIsTenMillionInchesWideInTheDrawingsUnit)
{
  // The expected width is 1e7 inches in the drawing's unit: 1e7 for inches and 1e7 * 25.4 = 2.54e8
  // for millimetres.
  const struct {
    const char* name;
    int unit;
    double width;
  } cases[] = {{"inches", QorLinearUnit::kInches, 1e7},
               {"millimetres", QorLinearUnit::kMillimeters, 2.54e8}};
  // Installed for the whole process so that the set-up record of each drawing supplies its linear
  // unit. The last line of the test takes it out again, as the other tests run without it.
  qorInstallSetUpUnitSource();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamTestDrawing drawing;
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &drawing.db);
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(c.unit), Kymo::eOk);
    // The set-up record is closed before the cut is asked for, so that its unit can be read.
    setUp->close();
    const KyDbObjectId setId = addSet(drawing.db, "Range");
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->setCutByRange(true), Kymo::eOk);
    QorDictDispRepConfig configs(&drawing.db);
    ASSERT_TRUE(configs.isValid());
    KyDbOpenGuard<QorDbDispRepConfig> config(configs.getStandardRecordId(),
                                             KyDbOpenMode::eForWrite);
    ASSERT_TRUE(config);
    // The lower height is negative on purpose: the box has to reach from z = -10 to z = 20 and not
    // start at the plane z = 0.
    ASSERT_EQ(config->setBelowRange(-10), Kymo::eOk);
    ASSERT_EQ(config->setAboveRange(20), Kymo::eOk);
    const auto box = set->getCutBody(config.get());
    const Formix::Interval3d extent = box->interval();
    // The tolerance grows with the width, since an absolute one that suits the heights would be
    // too strict for a box of 2.54e8. The lower y edge at minus half the width shows that the box
    // is centred on the origin.
    EXPECT_NEAR(extent.upper.x - extent.lower.x, c.width, 1e-6 * c.width);
    EXPECT_NEAR(extent.lower.y, -c.width / 2, 1e-6 * c.width);
    EXPECT_NEAR(extent.lower.z, config->belowRange(), 1e-9);
    EXPECT_NEAR(extent.upper.z, config->aboveRange(), 1e-9);
    // Either height moved: built again for the new range.
    ASSERT_EQ(config->setAboveRange(30), Kymo::eOk);
    EXPECT_NEAR(set->getCutBody(config.get())->interval().upper.z, 30, 1e-9);
    // By now the upper height is 30; moving the lower one alone to -5 must lead to a rebuild as
    // well.
    ASSERT_EQ(config->setBelowRange(-5), Kymo::eOk);
    EXPECT_NEAR(set->getCutBody(config.get())->interval().lower.z, -5, 1e-9);
  }
  qorSetLinearUnitSource(nullptr);
}

TEST_F(QorDispRepMgrTest, ClipVolumesUniteIntoCutFaces)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId a =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestClipVol>());
  const KyDbObjectId setId = addSet(drawing.db, "Clipped");
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  // The second id belongs to a layer. It is passed over when the volumes are united, so the result
  // has the six faces of the one box and each of them is marked as a cut face.
  ASSERT_EQ(set->setClipVolumeIds({a, drawing.l1}), Kymo::eOk); // a layer doesn't open as one
  auto cut = set->getCutBody(nullptr);
  EXPECT_EQ(cut->faceCount(), 6);
  EXPECT_TRUE(allFacesMarked(*cut, QorDbDispRepSet::kCutFace));
  EXPECT_EQ(set->getCutBody(nullptr), cut);
  {
    KyDbOpenGuard<QorDbClipVol> vol(a, KyDbOpenMode::eForRead);
    // The message tells the set that a volume it lists has a new shape; the kept body is then out
    // of date although the list of ids is the same.
    set->message(vol.get(), QorDbClipVol::kChanged, 1);
  }
  cut = set->getCutBody(nullptr);
  EXPECT_NE(cut, nullptr);       // rebuilt after the change
  EXPECT_FALSE(set->hasNoCut()); // built, but its clip volumes still cut
  // Read back from a file, the set builds its cut again.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &drawing.db);
  ASSERT_EQ(set->qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  ASSERT_EQ(set->qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_NE(set->getCutBody(nullptr), cut);
  // A new list of volumes is cut by, not the one the kept body was made of.
  ASSERT_EQ(set->setClipVolumeIds({}), Kymo::eOk);
  EXPECT_TRUE(set->getCutBody(nullptr)->isNull());
}

// A set has clip volumes while it lists any; each going away leaves the list.
TEST_F(QorDispRepMgrTest, ASetHasClipVolumesUntilTheLastOneGoesAway)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId a =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestClipVol>());
  const KyDbObjectId b =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestClipVol>());
  KyDbOpenGuard<QorDbDispRepSet> set(addSet(drawing.db, "Volumes"), KyDbOpenMode::eForWrite);
  EXPECT_FALSE(set->hasClipVolumes());
  ASSERT_EQ(set->setClipVolumeIds({a, b}), Kymo::eOk);
  EXPECT_TRUE(set->hasClipVolumes());
  // The volumes go one at a time: after the first the set still has one, after the second none.
  // The message needs the volume open, so each is opened for read for the length of one turn.
  for (const auto& [gone, left] : {std::pair{a, true}, std::pair{b, false}}) {
    KyDbOpenGuard<QorDbClipVol> vol(gone, KyDbOpenMode::eForRead);
    set->message(vol.get(), QorDbClipVol::kGoingAway, 1);
    EXPECT_EQ(set->hasClipVolumes(), left);
  }
  EXPECT_TRUE(set->clipVolumeIds().empty());
}

TEST_F(QorDispRepMgrTest, IndexesPastTheEndAreRefused)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId setId = addSet(drawing.db, "Indexed");
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  // Any valid id can serve as a filter here, since the test is about the index and nothing is
  // drawn.
  ASSERT_EQ(set->addFilter(drawing.l1), Kymo::eOk);
  EXPECT_EQ(set->filterAt(0), drawing.l1);
  // Reading past either end gives a null id and no error code, while removing past the end answers
  // eInvalidIndex.
  EXPECT_TRUE(set->filterAt(1).isNull());
  EXPECT_TRUE(set->filterAt(-1).isNull());
  // The count itself is the first index past the end, whatever number of representations a new set
  // has. The count afterwards shows that the refused calls removed nothing.
  const int reps = set->dispRepCount();
  EXPECT_EQ(set->removeDispRepAt(reps), Kymo::eInvalidIndex);
  EXPECT_EQ(set->removeDispRepAt(-1), Kymo::eInvalidIndex);
  EXPECT_EQ(set->dispRepCount(), reps);
}

// After two registrations registrationCount() reads 1, so it counts those beyond the first, while
// defaultSetCount() for "Plan" reads 2. One unregistration brings them to 0 and 1, and "Model",
// named once, to 0. The second clears "Plan" as well, so the process-wide registry is left as it
// was found.
TEST_F(QorDispRepMgrTest, RegistrationCountsAndUnregistration)
{
  const KyRxClass* cls = QorMgrPlanRep::desc();
  QorDispRepMgr::registerDispRep(cls, std::vector<std::string>{"Plan", "Model"});
  QorDispRepMgr::registerDispRep(cls, "Plan");
  EXPECT_EQ(QorDispRepMgr::registrationCount(cls), 1);
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan", cls), 2);
  QorDispRepMgr::unregisterDispRep(cls);
  EXPECT_EQ(QorDispRepMgr::registrationCount(cls), 0);
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan", cls), 1);
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Model", cls), 0);
  QorDispRepMgr::unregisterDispRep(cls);
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan", cls), 0);
}

// The detail plan sets look at plan as well: a registration for "Plan"
// counts there too, once, however the names are written.
TEST_F(QorDispRepMgrTest, PlanRegistrationsCountInTheDetailPlanSetsOnce)
{
  // plan, low and high are the counts expected for the three set names after registering the class
  // once with the listed names.
  struct Case {
    const char* name;
    std::vector<std::string> sets;
    int plan, low, high;
  };
  // Counts go by the exact spelling, but the extra count for the detail sets ignores case. So
  // "plan" gives 0 for "Plan" and still 1 for both detail sets. In the case with both details
  // named in other letters, those names stop the extra count, and the exact spelling asked for
  // isn't registered, hence 1, 0, 0.
  const Case cases[] = {
      {"plan alone", {"Plan"}, 1, 1, 1},
      {"plan in another case", {"plan"}, 0, 1, 1},
      {"plan with its low detail named", {"Plan", "Plan Low Detail"}, 1, 1, 1},
      {"plan with both named in another case",
       {"Plan", "plan low detail", "PLAN HIGH DETAIL"},
       1,
       0,
       0},
      {"model alone", {"Model"}, 0, 0, 0},
      {"low detail alone", {"Plan Low Detail"}, 0, 1, 0},
      {"no set", {}, 0, 0, 0},
  };
  const KyRxClass* cls = QorMgrPlanRep::desc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDispRepMgr::registerDispRep(cls, c.sets);
    EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan", cls), c.plan);
    EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan Low Detail", cls), c.low);
    EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan High Detail", cls), c.high);
    // Counts add up across registrations, so each case is undone before the next one begins.
    QorDispRepMgr::unregisterDispRep(cls);
  }
}

// A new drawing's detail plan sets show what draws in plan. One whose detail
// sets were made while they took no plan drawing of a family: filling gives
// them what plan shows, and nothing plan leaves out.
TEST_F(QorDispRepMgrTest, DetailPlanSetsShowWhatPlanShowsAndFillingAddsOnlyWhatTheyLack)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  const KyDbObjectId low = qorPlanLowDetailDispRepSetId(&drawing.db);
  const KyDbObjectId high = qorPlanHighDetailDispRepSetId(&drawing.db);
  for (const KyDbObjectId id : {low, high}) {
    EXPECT_TRUE(holds(id, plan));
    EXPECT_FALSE(holds(id, model));
    // Takes the plan record out of both detail sets to imitate an older drawing. The guard closes
    // at the end of the turn, so fillDetailPlanSets() can open the sets for write.
    KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->removeDispRep(plan), Kymo::eOk);
  }
  ASSERT_EQ(mgr.fillDetailPlanSets(), Kymo::eOk);
  EXPECT_TRUE(holds(low, plan));
  EXPECT_TRUE(holds(high, plan));
  EXPECT_FALSE(holds(low, model));
  // Taken out of plan by the user, it stays out of the detail sets too.
  {
    // The record goes from plan and from low, but stays in high. Filling follows what plan shows
    // now, so it must not come back to low. It doesn't remove either: the count of high, taken
    // just before, is the same afterwards.
    KyDbOpenGuard<QorDbDispRepSet> set(low, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->removeDispRep(plan), Kymo::eOk);
    KyDbOpenGuard<QorDbDispRepSet> planSet(qorPlanDispRepSetId(&drawing.db),
                                           KyDbOpenMode::eForWrite);
    ASSERT_EQ(planSet->removeDispRep(plan), Kymo::eOk);
  }
  int highCount = 0;
  {
    KyDbOpenGuard<QorDbDispRepSet> set(high, KyDbOpenMode::eForRead);
    highCount = set->dispRepCount();
  }
  ASSERT_EQ(mgr.fillDetailPlanSets(), Kymo::eOk);
  EXPECT_FALSE(holds(low, plan));
  // Opened only after the fill, which may need the set for write.
  KyDbOpenGuard<QorDbDispRepSet> set(high, KyDbOpenMode::eForRead);
  EXPECT_EQ(set->dispRepCount(), highCount);
}

TEST_F(QorDispRepMgrTest, ExistingRecordIsKeptAndNewRecordsJoinSetsShowingSimilarOnes)
{
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  // The manager is ready before the records and registrations exist. The later ensureReady() has
  // work to do again without a reset(), because the registrations came in between.
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  QorDictDispRep reps(&drawing.db);
  KyDbObjectId kept, similarTarget;
  // A plan record made by hand before its class is registered. The update finds its key taken and
  // leaves the record as it is, and since it isn't new, it isn't put in the plan set either.
  ASSERT_EQ(reps.setAt("", std::make_unique<QorMgrPlanRep>(), &kept), Kymo::eOk);
  ASSERT_EQ(reps.setAt("", std::make_unique<QorMgrTestRep>(), &similarTarget), Kymo::eOk);
  const KyDbObjectId showing = addSet(drawing.db, "Showing");
  const KyDbObjectId lacking = addSet(drawing.db, "Lacking");
  {
    KyDbOpenGuard<QorDbDispRepSet> set(showing, KyDbOpenMode::eForWrite);
    // "Showing" holds a QorMgrTestRep record, the class QorMgrModelRep names as similar; "Lacking"
    // stays empty. Only the first gets the new model record.
    set->addDispRep(similarTarget);
  }
  registerReps();
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  EXPECT_EQ(recordOf(drawing.db, QorMgrPlanRep::desc()), kept);
  EXPECT_FALSE(holds(qorPlanDispRepSetId(&drawing.db), kept));
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  ASSERT_FALSE(model.isNull());
  // One id and not two: the plan record was there already and isn't reported as added.
  EXPECT_EQ(mgr.addedDispRepIds(), KyDbObjectIdArray{model});
  // It is like the test representation: it joins the set that shows one only.
  EXPECT_TRUE(holds(showing, model));
  EXPECT_FALSE(holds(lacking, model));
}

TEST_F(QorDispRepMgrTest, NormalizedKeysNeverLandOnAKeyThatStays)
{
  QorStreamTestDrawing drawing;
  KyDbDictionary* reps = QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
  ASSERT_NE(reps, nullptr);
  KyDbObjectId stays, a, b;
  // The dictionary is filled directly to get keys that don't fit the class. One record already has
  // the proper key; the two others want it as well and have to get numbered ones, in the order
  // "Wrong1" to $1 and "Wrong2" to $2. If a renamed record took the plain key, the record that
  // stays would lose it.
  reps->setAt("QorMgrPlanRep", std::make_unique<QorMgrPlanRep>(), stays);
  reps->setAt("Wrong1", std::make_unique<QorMgrPlanRep>(), a);
  reps->setAt("Wrong2", std::make_unique<QorMgrPlanRep>(), b);
  // normalizeDispRepKeys() opens the dictionary itself, so the write open has to end before the
  // call.
  reps->close();
  manager(drawing.db).normalizeDispRepKeys();
  reps = QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForRead, &drawing.db);
  KyDbObjectId found;
  EXPECT_EQ(reps->getAt("QorMgrPlanRep", found), Kymo::eOk);
  EXPECT_EQ(found, stays);
  EXPECT_EQ(reps->getAt("QorMgrPlanRep$1", found), Kymo::eOk);
  EXPECT_EQ(found, a);
  EXPECT_EQ(reps->getAt("QorMgrPlanRep$2", found), Kymo::eOk);
  EXPECT_EQ(found, b);
  // Three entries before and after: none was overwritten and no wrong key was left behind.
  EXPECT_EQ(reps->entries().size(), 3u);
  reps->close();
}

TEST_F(QorDispRepMgrTest, DuplicateTakesANameOfItsOwn)
{
  QorStreamTestDrawing drawing, other;
  QorDictDispRep reps(&drawing.db), otherReps(&other.db);
  KyDbObjectId source, foreign;
  ASSERT_EQ(reps.setAt("", std::make_unique<QorMgrPlanRep>(), &source), Kymo::eOk);
  ASSERT_EQ(otherReps.setAt("", std::make_unique<QorMgrPlanRep>(), &foreign), Kymo::eOk);
  KyDbObjectId copy, props;
  // The copy gets the given name, is matched by that name from now on, and is filed as class name,
  // "$" and name. The source has no properties, so there is none to copy and props stays null.
  ASSERT_EQ(manager(drawing.db).duplicateDispRep(source, "Mine", copy, props), Kymo::eOk);
  EXPECT_TRUE(props.isNull());
  {
    KyDbOpenGuard<QorDbDispRep> rep(copy, KyDbOpenMode::eForRead);
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->name(), "Mine");
    EXPECT_TRUE(rep->useOwnName());
    EXPECT_TRUE(rep->dispPropsId().isNull());
  }
  EXPECT_TRUE(reps.has("QorMgrPlanRep$Mine"));
  // A source from another drawing is refused. copy still held the id of the first duplicate, so
  // the null check shows that the call clears it on failure.
  EXPECT_EQ(manager(drawing.db).duplicateDispRep(foreign, "X", copy, props), Kymo::eWrongDatabase);
  EXPECT_TRUE(copy.isNull());
}

TEST_F(QorDispRepMgrTest, ConfigurationDirectionsCheckTheirIndex)
{
  QorStreamTestDrawing drawing;
  KyDbOpenGuard<QorDbDispRepConfig> config(qorStandardDispRepConfigId(&drawing.db),
                                           KyDbOpenMode::eForWrite);
  ASSERT_TRUE(config);
  // The one direction is at index 0, so -1 and 1 are the nearest indices outside.
  EXPECT_EQ(config->directionCount(), 1); // the top view shows the plan set
  KyGeVector3d direction;
  KyDbObjectId setId;
  EXPECT_EQ(config->getDirection(0, direction, setId), Kymo::eOk);
  EXPECT_EQ(setId, qorPlanDispRepSetId(&drawing.db));
  EXPECT_EQ(config->defaultSetId(), qorModelDispRepSetId(&drawing.db));
  for (int bad : {-1, 1}) {
    EXPECT_EQ(config->getDirection(bad, direction, setId), Kymo::eInvalidIndex);
    EXPECT_EQ(config->removeDirection(bad), Kymo::eInvalidIndex);
  }
  // With one direction in the list, inserting at 1 appends and inserting at 2 would leave a gap,
  // which is refused. (2, 0, 0) points the same way as (1, 0, 0), so it counts as a duplicate
  // although the vectors differ in length.
  EXPECT_EQ(config->insertDirection(2, {1, 0, 0}, setId), Kymo::eInvalidIndex);
  EXPECT_EQ(config->insertDirection(1, {1, 0, 0}, setId), Kymo::eOk);
  EXPECT_EQ(config->insertDirection(0, {2, 0, 0}, setId), Kymo::eDuplicateKey);
  EXPECT_EQ(config->directionCount(), 2);
  // Index 7 is accepted but reads back as 6, the index for a direction that isn't one of the
  // principal ones. Index 4 stands for (-1, 0, 0) and comes back as it was given.
  ASSERT_EQ(config->setFixedViewDirectionIndex(7), Kymo::eOk);
  EXPECT_EQ(config->fixedViewDirectionIndex(), 6);
  ASSERT_EQ(config->setFixedViewDirectionIndex(4), Kymo::eOk);
  EXPECT_EQ(config->fixedViewDirection(), KyGeVector3d(-1, 0, 0));
  EXPECT_EQ(config->fixedViewDirectionIndex(), 4);
  EXPECT_EQ(config->iconState() & 1, 1); // the drawing's configuration
  // The write open ends here so that the same record can be opened for read below.
  config.close();
  // A record open for read refuses the switches like every other setter.
  KyDbOpenGuard<QorDbDispRepConfig> read(qorStandardDispRepConfigId(&drawing.db),
                                         KyDbOpenMode::eForRead);
  EXPECT_NE(read->setViewDependent(false), Kymo::eOk);
  EXPECT_TRUE(read->isViewDependent());
  EXPECT_NE(read->setUsesViewDirection(false), Kymo::eOk);
}

// The mode is compared first: (2, 5) sorts before (3, -1) although 5 is larger than -1. Within one
// mode the marker decides, and a key isn't less than itself, which an ordered container needs. A
// default key has mode 1 and marker -1.
TEST(QorOsnapSolutionCacheTest, KeysOrderByModeThenMarkerAndSolutionsStayInPlace)
{
  const QorOsnapSolutionKey less;
  EXPECT_TRUE(less(QorOsnapSolutionKey(2, 5), QorOsnapSolutionKey(3, -1)));
  EXPECT_FALSE(less(QorOsnapSolutionKey(3, -1), QorOsnapSolutionKey(2, 5)));
  EXPECT_TRUE(less(QorOsnapSolutionKey(2, -1), QorOsnapSolutionKey(2, 5)));
  EXPECT_FALSE(less(QorOsnapSolutionKey(2, 5), QorOsnapSolutionKey(2, 5)));
  EXPECT_EQ(QorOsnapSolutionKey().marker(), -1);
  EXPECT_EQ(QorOsnapSolutionKey().mode(), 1);

  QorOsnapSolutionCache cache;
  const KyRxClass* cls = QorDbDispRep::desc();
  EXPECT_EQ(cache.find(cls, 1, 0), nullptr);
  QorOsnapSolution* first =
      cache.findOrAdd(cls, 1, 0, QorOsnapSolution({KyGePoint3d(1, 2, 3)}, {7}));
  ASSERT_NE(first, nullptr);
  // Adds 49 more entries to the same class. The pointer returned for the first must still be good,
  // since callers keep it while other solutions are added.
  for (int marker = 1; marker < 50; ++marker)
    cache.findOrAdd(cls, 1, marker, QorOsnapSolution());
  EXPECT_EQ(cache.find(cls, 1, 0), first); // still where it was
  EXPECT_EQ(first->points, std::vector<KyGePoint3d>{KyGePoint3d(1, 2, 3)});
  // Adding under a key that is taken returns the entry that is there and doesn't replace its
  // points. Another mode or another class is a different key and finds nothing.
  EXPECT_EQ(cache.findOrAdd(cls, 1, 0, QorOsnapSolution()), first); // no second entry
  EXPECT_EQ(cache.find(cls, 2, 0), nullptr);
  EXPECT_EQ(cache.find(QorDbDispRepSet::desc(), 1, 0), nullptr);
  cache.clear();
  EXPECT_TRUE(cache.empty());
}

TEST_F(QorDispRepMgrTest, RepeatSnapsComeFromTheCacheUntilTheEntityChanges)
{
  registerReps();
  QorStreamTestDrawing drawing;
  const KyDbObjectId id =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  std::vector<KyGePoint3d> points;
  // Opens the entity anew for each snap and closes it on return, so the test can open it for write
  // between two snaps. The points are cleared first, so the size is that of the last answer alone.
  auto snap = [&](int mode) {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    std::vector<int> ids;
    points.clear();
    return entity->getOsnapPoints(mode, 0, KyGePoint3d(), KyGePoint3d(), KyGeMatrix3d(), points,
                                  ids, KyGeMatrix3d());
  };
  // The running number of draws tells the story: 1 after the first end snap, still 1 after the
  // repeat, 3 after two nearest snaps, 4 after the colour change, and 6 after two snaps with the
  // cache off.
  ASSERT_EQ(snap(kQorOsnapEnd), Kymo::eOk);
  EXPECT_EQ(points.size(), 2u);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 1u);
  ASSERT_EQ(snap(kQorOsnapEnd), Kymo::eOk);
  EXPECT_EQ(points.size(), 2u);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 1u); // answered without drawing
  // Snaps that follow the pick point are drawn every time.
  snap(kQorOsnapNearest);
  snap(kQorOsnapNearest);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 3u);
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    // It isn't enough that the nearest snap was drawn again; its solution must not have been
    // stored either.
    EXPECT_EQ(entity->osnapCache()->find(QorMgrPlanRep::desc(), kQorOsnapNearest, 0), nullptr);
  }
  // A change before the next draw: the next snap recomputes.
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->setColorIndex(3), Kymo::eOk);
  }
  snap(kQorOsnapEnd);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 4u);
  EXPECT_EQ(points.size(), 2u);
  // Switched off, every snap draws.
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite);
    entity->setOsnapCacheEnabled(false);
    // With the cache switched off the entity hands out no cache at all, so users of osnapCache()
    // have to allow for null.
    EXPECT_EQ(entity->osnapCache(), nullptr);
  }
  snap(kQorOsnapEnd);
  snap(kQorOsnapEnd);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 6u);
  EXPECT_EQ(points.size(), 2u);
}

// ---- configurations chosen through external references ----

class QorXrefConfigTest : public QorDispRepMgrTest {
protected:
  // Builds the drawing the tests refer to and saves it to a file; the drawing itself is gone when
  // this returns. It holds one test entity and a configuration named "Fixed". The classes are
  // registered before the drawing is made, so that its records and standard sets include them.
  void SetUp() override
  {
    QorDispRepMgrTest::SetUp();
    registerReps();
    file = qorTestFilePath("xref-config-site.qdf");
    QorStreamTestDrawing drawing;
    KyDbDatabase& site = drawing.db;
    drawing.append(site.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
    // "Fixed" shows the plan set from every direction.
    QorDictDispRepConfig configs(&site);
    ASSERT_TRUE(configs.isValid());
    auto fixed = std::make_unique<QorDbDispRepConfig>();
    fixed->setViewDependent(false);
    fixed->setFixedSetId(qorPlanDispRepSetId(&site));
    ASSERT_EQ(configs.setAt("Fixed", std::move(fixed)), Kymo::eOk);
    // Written to the site drawing before it is saved, so a reference loaded from the file starts
    // with its switch on. Two tests turn it off later in the loaded database.
    ASSERT_EQ(qorSetReferenceDisplayFlag(&site, true), Kymo::eOk);
    ASSERT_EQ(site.saveAs(file), Kymo::eOk);
  }
  /// A reference to the site drawing attached (or overlaid) under the name.
  KyDbObjectId attach(const char* name, bool overlay)
  {
    // The host gets a block for the site file and an ordinary block reference to it at the origin.
    // What comes back is the id of the reference, which is where the choice of configuration is
    // recorded.
    KyDbObjectId block;
    EXPECT_EQ(host.db.attachXref(block, file, name, overlay), Kymo::eOk);
    auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d(), block);
    return host.append(host.db.modelSpaceId(), std::move(reference));
  }
  static KyDbDatabase* referenced(KyDbObjectId referenceId)
  {
    // Goes from the reference to its block and from there to the database loaded for it. Two
    // references attached under different names lead to separate databases, which is why the tests
    // look up "Fixed" in each.
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(),
                                              KyDbOpenMode::eForRead);
    return block->xrefDatabase();
  }
  static void name(KyDbObjectId referenceId, const char* text)
  {
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForWrite);
    // Writes the configuration name as string 100 of the application data. With a null text the
    // data is applied without that string, which stands for a reference that says nothing; an
    // empty text is a recorded value of its own.
    QorAppXdata xdata("QORPANELS", reference->database(), true);
    if (text)
      xdata.setString(100, text);
    ASSERT_EQ(xdata.applyTo(reference.get()), Kymo::eOk);
  }
  static std::optional<std::string> recordedName(KyDbObjectId referenceId)
  {
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead);
    QorAppXdata xdata("QORPANELS", reference->database(), false);
    xdata.readFrom(reference.get());
    std::string text;
    // Keeps "no name recorded" (nullopt) apart from "an empty name recorded", because the two lead
    // to different configurations.
    if (!xdata.getString(100, text, false))
      return std::nullopt;
    return text;
  }
  static KyDbObjectId configNamed(KyDbDatabase* db, const char* name)
  {
    QorDictDispRepConfig configs(db);
    KyDbObjectId id;
    if (configs.isValid(true))
      configs.getAt(name, id);
    return id;
  }
  /// The record classes that draw the reference's entity for a view from the direction.
  std::vector<const KyRxClass*> drawnThrough(KyDbObjectId referenceId,
                                             const KyGeVector3d& direction)
  {
    // Draws the reference through a recorder with the view direction and reads from the log which
    // records were used. The log is cleared first so that it shows this draw alone.
    QorMgrTestRep::drawn().clear();
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead);
    KyGiRecorder recorder(&host.db);
    KyGiViewParams view;
    view.direction = direction;
    // The up vector must not be parallel to the direction, or the view would have no defined
    // orientation. A view along z therefore takes y as up, any other takes z.
    view.up =
        direction.isParallelTo(KyGeVector3d::kZAxis) ? KyGeVector3d::kYAxis : KyGeVector3d::kZAxis;
    recorder.setView(view);
    recorder.record(*reference.get());
    std::vector<const KyRxClass*> classes;
    for (KyDbObjectId id : QorMgrTestRep::drawn()) {
      KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
      // The ids in the log belong to the site drawing; their classes are the same in both drawings
      // and are what the test can compare. A record that doesn't open appears as nullptr.
      classes.push_back(rep ? rep->isA() : nullptr);
    }
    return classes;
  }

  // The drawing that holds the references. The fixture makes a new one for each test, so
  // references from one test aren't seen by the next.
  QorStreamTestDrawing host;
  std::string file;
};

TEST_F(QorXrefConfigTest, ReferenceDataDecidesTheConfiguration)
{
  const KyDbObjectId attached = attach("site", false);
  const KyDbObjectId overlaid = attach("over", true);
  KyDbDatabase* site = referenced(attached);
  KyDbDatabase* over = referenced(overlaid);
  ASSERT_TRUE(site && over);
  const KyDbObjectId fixed = configNamed(site, "Fixed");
  const KyDbObjectId siteOwn = manager(*site).drawingConfigurationId();
  ASSERT_FALSE(fixed.isNull() || siteOwn.isNull());
  const KyDbObjectId overFixed = configNamed(over, "Fixed");
  // The configuration the host uses now. It is passed in as the starting value, so a case that
  // expects before shows that the call left the value alone.
  const KyDbObjectId before = qorStandardDispRepConfigId(&host.db);
  struct Case {
    const char* name;
    bool overlay;
    const char* data; // null: none
    bool decides;
    KyDbObjectId want;
  };
  // data is the recorded name, decides the expected return value, want the configuration
  // afterwards. A name that isn't found still decides but changes nothing. An empty name means the
  // site's own configuration for an attached drawing and the host's for an overlay. "/" has a
  // meaning for overlays only; on an attached drawing it is looked up as a name and not found.
  for (const Case& c :
       {Case{"none", false, nullptr, false, before}, Case{"byName", false, "Fixed", true, fixed},
        Case{"byNameAnyCase", false, "FIXED", true, fixed},
        Case{"unknownName", false, "Gone", true, before},
        Case{"emptyIsItsOwn", false, "", true, siteOwn},
        Case{"slashOnAttachedIsAName", false, "/", true, before},
        Case{"overlayByName", true, "Fixed", true, overFixed},
        Case{"overlaySlashIsTheHosts", true, "/", true, before},
        Case{"overlayEmptyIsTheHosts", true, "", true, before}}) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId referenceId = c.overlay ? overlaid : attached;
    name(referenceId, c.data);
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead);
    KyDbObjectId config = before;
    KyDbDatabase* overlay = nullptr;
    EXPECT_EQ(QorDispRepMgr::getXrefConfigurationId(reference.get(), config, overlay), c.decides);
    EXPECT_EQ(config, c.want);
    // The referenced database is reported for an overlay alone, whether or not its data decides
    // anything.
    EXPECT_EQ(overlay, c.overlay ? over : nullptr);
  }
  // A plain block reference decides nothing.
  const KyDbObjectId plainBlock = host.addBlock("plain");
  const KyDbObjectId plain = host.append(
      host.db.modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(), plainBlock));
  // The same data that decides for an external reference is put on a reference to an ordinary
  // block, so the refusal comes from the kind of block and not from missing data.
  name(plain, "Fixed");
  KyDbOpenGuard<KyDbBlockReference> reference(plain, KyDbOpenMode::eForRead);
  KyDbObjectId config;
  KyDbDatabase* overlay = nullptr;
  EXPECT_FALSE(QorDispRepMgr::getXrefConfigurationId(reference.get(), config, overlay));
  EXPECT_TRUE(config.isNull());
}

TEST_F(QorXrefConfigTest, PathTakesTheFirstThatDecidesElseAnOverlaysOwn)
{
  const KyDbObjectId attached = attach("site", false);
  const KyDbObjectId overlaid = attach("over", true);
  KyDbDatabase* over = referenced(overlaid);
  const KyDbObjectId fixed = configNamed(referenced(attached), "Fixed");
  name(attached, "Fixed");
  // The overlay comes first in the path but has no data, so the search goes on to the attached
  // reference, whose name decides.
  EXPECT_EQ(QorDispRepMgr::xrefConfigurationForPath({overlaid, attached}), fixed);
  // An overlay that decides nothing: its drawing's own while its switch is on.
  EXPECT_EQ(QorDispRepMgr::xrefConfigurationForPath({overlaid}),
            manager(*over).drawingConfigurationId());
  // Turning the switch off in the overlay's drawing takes away its own configuration as the
  // fallback. A null answer then means that no reference on the path has a say, as for an empty
  // path.
  ASSERT_EQ(qorSetReferenceDisplayFlag(over, false), Kymo::eOk);
  EXPECT_TRUE(QorDispRepMgr::xrefConfigurationForPath({overlaid}).isNull());
  EXPECT_TRUE(QorDispRepMgr::xrefConfigurationForPath({}).isNull());
}

TEST_F(QorXrefConfigTest, SetAndClearWriteTheReferenceData)
{
  const KyDbObjectId attached = attach("site", false);
  const KyDbObjectId overlaid = attach("over", true);
  const KyDbObjectId fixed = configNamed(referenced(attached), "Fixed");
  // Opens the reference for write for one call, so recordedName() can open it for read right
  // after.
  auto set = [](KyDbObjectId referenceId, KyDbObjectId config, bool hostMarker) {
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForWrite);
    return QorDispRepMgr::setXrefConfiguration(reference.get(), config, hostMarker);
  };
  // A configuration is recorded by name. A null id with the host marker asked for gives "" on the
  // attached reference, which can't have the marker, and "/" on the overlay. Once the overlay's
  // drawing has its switch off, the same call writes "" there too.
  EXPECT_EQ(set(attached, fixed, false), Kymo::eOk);
  EXPECT_EQ(recordedName(attached), "Fixed");
  EXPECT_EQ(set(attached, {}, true), Kymo::eOk); // no overlay: no marker
  EXPECT_EQ(recordedName(attached), "");
  EXPECT_EQ(set(overlaid, {}, true), Kymo::eOk);
  EXPECT_EQ(recordedName(overlaid), "/");
  ASSERT_EQ(qorSetReferenceDisplayFlag(referenced(overlaid), false), Kymo::eOk);
  EXPECT_EQ(set(overlaid, {}, true), Kymo::eOk);
  EXPECT_EQ(recordedName(overlaid), "");
  // An id of no configuration is refused and the data stays.
  EXPECT_EQ(set(attached, qorPlanDispRepSetId(&host.db), false), Kymo::eInvalidInput);
  EXPECT_EQ(recordedName(attached), "");
  {
    KyDbOpenGuard<KyDbBlockReference> reference(attached, KyDbOpenMode::eForWrite);
    EXPECT_EQ(QorDispRepMgr::clearXrefConfiguration(reference.get()), Kymo::eOk);
  }
  // Clearing removes the entry altogether, which isn't the same as recording an empty name.
  EXPECT_EQ(recordedName(attached), std::nullopt);
}

TEST_F(QorXrefConfigTest, ReferencedObjectsDrawWithTheConfigurationTheReferenceNames)
{
  const KyDbObjectId attached = attach("site", false);
  const KyGeVector3d iso(1, 1, 1);
  // Seen at a slant the model record draws by default. After the reference is given "Fixed", the
  // plan record draws from the same direction, because that configuration shows the plan set from
  // everywhere.
  EXPECT_EQ(drawnThrough(attached, iso), std::vector<const KyRxClass*>{QorMgrModelRep::desc()});
  name(attached, "Fixed");
  EXPECT_EQ(drawnThrough(attached, iso), std::vector<const KyRxClass*>{QorMgrPlanRep::desc()});
  // The stream's own drawing of the reference enters the same configuration.
  QorMgrTestRep::drawn().clear();
  KyDbOpenGuard<KyDbBlockReference> reference(attached, KyDbOpenMode::eForRead);
  // The host's model set is on the stream on purpose. The plan record drawing in spite of it shows
  // that the stream changed to the configuration of the reference when it entered it.
  KyDbOpenGuard<QorDbDispRepSet> model(qorModelDispRepSetId(&host.db), KyDbOpenMode::eForRead);
  QorRecordingStream stream(&host.db);
  stream.pushViewDirection(iso);
  stream.pushDisplayRepSet(model.get());
  stream.drawEntity(reference.get(), true);
  stream.popDisplayRepSet();
  ASSERT_EQ(QorMgrTestRep::drawn().size(), 1u);
  KyDbOpenGuard<QorDbDispRep> drew(QorMgrTestRep::drawn().front(), KyDbOpenMode::eForRead);
  EXPECT_EQ(drew->isA(), QorMgrPlanRep::desc());
}

TEST_F(QorDispRepMgrTest, ConfigurationIconsShowCurrentAndFixed)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId standard = qorStandardDispRepConfigId(&drawing.db);
  QorDictDispRepConfig configs(&drawing.db);
  ASSERT_TRUE(configs.isValid());
  auto made = std::make_unique<QorDbDispRepConfig>();
  made->setViewDependent(false);
  KyDbObjectId fixed;
  ASSERT_EQ(configs.setAt("Fixed", std::move(made), &fixed), Kymo::eOk);
  std::vector<std::vector<std::uint8_t>> pictures;
  // The state is a sum of two flags: 1 for the drawing's current configuration and 2 for one that
  // doesn't depend on the view. The values 0 to 3 cover the combinations, and each has to have a
  // picture of its own.
  for (int state = 0; state < 4; ++state) {
    const auto icon = QorDbDispRepConfig::getIcon(state);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    pictures.push_back(icon->rgba);
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
  struct Case {
    const char* name;
    KyDbObjectId current;
    int standardState, fixedState;
  };
  // With "Standard" current the two states are 1 and 2; with "Fixed" current they are 0 and 2 + 1
  // = 3. The class icon has to be the picture of the same state.
  for (const Case& c :
       {Case{"standardCurrent", standard, 1, 2}, Case{"fixedCurrent", fixed, 0, 3}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(manager(drawing.db).setDrawingConfigurationId(c.current), Kymo::eOk);
    for (auto [id, state] :
         {std::pair{standard, c.standardState}, std::pair{fixed, c.fixedState}}) {
      KyDbOpenGuard<QorDbDispRepConfig> config(id, KyDbOpenMode::eForRead);
      EXPECT_EQ(config->iconState(), state);
      EXPECT_EQ(config->getClassIcon()->rgba, pictures[std::size_t(state)]);
    }
  }
}

TEST(QorDispRepConfigDxfTest, OnlyWholeDirectionAndSetPairsAreWritten)
{
  KyDbDatabase db;
  QorDbDispRepConfig config;
  // A damaged record may list more sets than directions until AUDIT cuts them.
  auto& fields = *static_cast<QorImpDispRepConfig*>(config.imp());
  fields.directions = {{0, 0, 1}};
  fields.setIds = {db.layerZero(), db.layerZero()};
  KyDbDxfMemoryFiler dxf(KyDb::kUndoFiler, &db);
  ASSERT_EQ(config.dxfOutFields(&dxf), Kymo::eOk);
  const auto count = [&](int code) {
    return std::ranges::count_if(dxf.items(),
                                 [code](const auto& item) { return item.code == code; });
  };
  // Group 14 carries a direction and group 341 a set. One direction and two sets make one whole
  // pair, so each code appears once and the second set isn't written.
  EXPECT_EQ(count(14), 1);
  EXPECT_EQ(count(341), 1);
}

TEST(QorDispRepConfigScaleTest, UnitChangeScalesTheCutHeightsByTheSizeOfTheXFactor)
{
  QorDbDispRepConfig config;
  ASSERT_EQ(config.setCutElevation(42), Kymo::eOk);
  ASSERT_EQ(config.setAboveRange(156), Kymo::eOk);
  ASSERT_EQ(config.setBelowRange(-6), Kymo::eOk);
  // The three factors differ, so reading y or z by mistake would give other results. With |-25.4|
  // = 25.4 the heights become 42 * 25.4 = 1066.8, 156 * 25.4 = 3962.4 and -6 * 25.4 = -152.4. The
  // lower height keeps its sign, which a negative factor would have turned.
  QorScaleInfo info(25.4);
  // A mirrored x counts by its size; the y factor is not read.
  info.scale = KyGeScale3d(-25.4, 2, 3);
  ASSERT_EQ(config.scaleBy(info), Kymo::eOk);
  EXPECT_DOUBLE_EQ(config.cutElevation(), 42 * 25.4);
  EXPECT_DOUBLE_EQ(config.aboveRange(), 156 * 25.4);
  EXPECT_DOUBLE_EQ(config.belowRange(), -6 * 25.4);
}

// A new configuration shows the plan set from the top and the model set
// otherwise, and cuts at the heights of the drawing's unit system.
TEST_F(QorDispRepMgrTest, NewConfigurationsTakeTheCutHeightsOfTheDrawingsUnits)
{
  struct Case {
    int unit;
    double cut, above;
  };
  // The imperial rows are the same heights in two units: 42 inches are 3.5 feet and 156 inches are
  // 13 feet. The metric rows agree in the same way, 1400 mm with 1.4 m, but are round values of
  // their own and not converted inches.
  for (const Case c :
       {Case{QorUnitCode::kInch, 42, 156}, Case{QorUnitCode::kFoot, 3.5, 13},
        Case{QorUnitCode::kMillimeter, 1400, 3500}, Case{QorUnitCode::kMeter, 1.4, 3.5}}) {
    SCOPED_TRACE(c.unit);
    QorStreamTestDrawing drawing;
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &drawing.db);
    ASSERT_NE(setUp, nullptr);
    setUp->setLinearUnit(c.unit);
    setUp->close();
    // The configuration is never added to the drawing; setObjectDefaults() takes the unit and the
    // standard sets from the database it is given.
    QorDbDispRepConfig config;
    config.setObjectDefaults(&drawing.db);
    EXPECT_NEAR(config.cutElevation(), c.cut, 1e-9);
    EXPECT_NEAR(config.aboveRange(), c.above, 1e-9);
    EXPECT_EQ(config.belowRange(), 0.0);
    EXPECT_TRUE(config.isViewDependent());
    EXPECT_TRUE(config.usesViewDirection());
    EXPECT_EQ(config.fixedViewDirection(), KyGeVector3d::kZAxis);
    const KyDbObjectId plan = qorPlanDispRepSetId(&drawing.db);
    ASSERT_FALSE(plan.isNull());
    EXPECT_EQ(config.defaultSetId(), qorModelDispRepSetId(&drawing.db));
    EXPECT_EQ(config.fixedSetId(), plan);
    ASSERT_EQ(config.directionCount(), 1);
    KyGeVector3d direction;
    KyDbObjectId set;
    config.getDirection(0, direction, set);
    EXPECT_EQ(direction, KyGeVector3d::kZAxis);
    EXPECT_EQ(set, plan);
  }
}

// Each principal direction has its index; any other is 6, and an index
// outside the table stands for the diagonal.
TEST(QorDispRepConfigIndexTest, PrincipalDirectionsAndTheirIndices)
{
  // The position in the table is the index. The lookup back uses the vector times 3, so the
  // direction has to be recognised without being of unit length.
  const KyGeVector3d directions[] = {{0, 0, 1}, {0, 0, -1}, {0, -1, 0},
                                     {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(QorDbDispRepConfig::viewDirectionForIndex(index), directions[index]);
    EXPECT_EQ(QorDbDispRepConfig::indexForViewDirection(directions[index] * 3.0), index);
  }
  // The diagonal is normalised and compared with a tolerance, since its components are rounded.
  // Index 6 is what an unlisted direction such as (1, 1, 0) gets, and it leads to this diagonal
  // and not back to that direction.
  const KyGeVector3d diagonal = KyGeVector3d(1, 1, 1).normal();
  for (int outside : {-1, 6, 7})
    EXPECT_TRUE(QorDbDispRepConfig::viewDirectionForIndex(outside).isEqualTo(diagonal));
  EXPECT_EQ(QorDbDispRepConfig::indexForViewDirection({1, 1, 0}), 6);
}

// Drawing defaults fill only the sets a configuration lacks, with the plan set.
TEST_F(QorDispRepMgrTest, DrawingDefaultsFillAConfigurationsMissingSets)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId plan = qorPlanDispRepSetId(&drawing.db);
  const KyDbObjectId model = qorModelDispRepSetId(&drawing.db);
  ASSERT_FALSE(plan.isNull());
  QorDbDispRepConfig empty, half;
  // Null ids are refused, so a set that was given can't be taken away again by passing null. A new
  // configuration lacks both sets until something fills them.
  EXPECT_EQ(empty.setDefaultSetId(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(empty.setFixedSetId(KyDbObjectId()), Kymo::eNullObjectId);
  empty.setDatabaseDefaults(&drawing.db);
  EXPECT_EQ(empty.defaultSetId(), plan);
  EXPECT_EQ(empty.fixedSetId(), plan);
  // half has its default set already, the model set. The call must leave that and add only the
  // fixed set, so the two fields end up different.
  ASSERT_EQ(half.setDefaultSetId(model), Kymo::eOk);
  half.setDatabaseDefaults(&drawing.db);
  EXPECT_EQ(half.defaultSetId(), model);
  EXPECT_EQ(half.fixedSetId(), plan);
}

TEST_F(QorDispRepMgrTest, AuditMendsAConfigurationsSets)
{
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  // Asking for the drawing's configuration first makes sure that the standard sets and
  // configuration exist before the damage is done, as the audit takes its replacements from them.
  ASSERT_FALSE(mgr.drawingConfigurationId().isNull());
  const KyDbObjectId gone = addSet(drawing.db, "Gone");
  const KyDbObjectId kept = addSet(drawing.db, "Kept");
  {
    KyDbOpenGuard<KyDbObject> set(gone, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->erase(), Kymo::eOk);
  }
  const KyGeVector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Builds one damaged record and audits it, with or without mending. Default and fixed set are
  // erased, one of two listed sets is erased, and three directions face two sets: 1 + 1 + 1 + 1 =
  // 4 errors. Without fixing the same 4 are reported and none is mended.
  auto damaged = [&](bool fix) {
    QorDictDispRepConfig configs(&drawing.db);
    EXPECT_TRUE(configs.isValid());
    auto config = std::make_unique<QorDbDispRepConfig>();
    auto* fields = static_cast<QorImpDispRepConfig*>(config->imp());
    fields->defaultSetId = gone;
    fields->fixedSetId = gone;
    fields->setIds = {kept, gone};
    fields->directions = {x, y, z};
    KyDbObjectId id;
    EXPECT_EQ(configs.setAt(fix ? "Fixing" : "Checking", std::move(config), &id), Kymo::eOk);
    KyDbOpenGuard<QorDbDispRepConfig> opened(id, KyDbOpenMode::eForWrite);
    KyDbAuditInfo audit(fix);
    opened->audit(&audit);
    // The default, the fixed set, the listed set and the unpaired direction.
    EXPECT_EQ(audit.numErrors(), 4);
    EXPECT_EQ(audit.numFixes(), fix ? 4 : 0);
    return id;
  };
  {
    KyDbOpenGuard<QorDbDispRepConfig> config(damaged(false), KyDbOpenMode::eForRead);
    // The check without fixing must leave the record as damaged as it was, all three directions
    // included.
    EXPECT_EQ(config->defaultSetId(), gone);
    EXPECT_EQ(config->directionCount(), 3);
  }
  KyDbOpenGuard<QorDbDispRepConfig> config(damaged(true), KyDbOpenMode::eForRead);
  // Mended, the default becomes the model set and the fixed one the plan set. In the lists the
  // erased set goes together with its partner y, and z goes because it has no set, so x with
  // "Kept" remains.
  EXPECT_EQ(config->defaultSetId(), qorModelDispRepSetId(&drawing.db));
  EXPECT_EQ(config->fixedSetId(), qorPlanDispRepSetId(&drawing.db));
  ASSERT_EQ(config->directionCount(), 1);
  KyGeVector3d direction;
  KyDbObjectId set;
  ASSERT_EQ(config->getDirection(0, direction, set), Kymo::eOk);
  EXPECT_EQ(direction, x);
  EXPECT_EQ(set, kept);
  // A gone set listed beyond the last direction takes no direction with it.
  QorDictDispRepConfig configs(&drawing.db);
  ASSERT_TRUE(configs.isValid());
  auto shorter = std::make_unique<QorDbDispRepConfig>();
  auto* fields = static_cast<QorImpDispRepConfig*>(shorter->imp());
  // Here the erased set is at index 1 and the only direction at index 0. Removing the set must not
  // remove a direction by the same index, so x with "Kept" has to survive.
  fields->setIds = {kept, gone};
  fields->directions = {x};
  KyDbObjectId shorterId;
  ASSERT_EQ(configs.setAt("Shorter", std::move(shorter), &shorterId), Kymo::eOk);
  KyDbOpenGuard<QorDbDispRepConfig> mended(shorterId, KyDbOpenMode::eForWrite);
  KyDbAuditInfo audit(true);
  mended->audit(&audit);
  ASSERT_EQ(mended->directionCount(), 1);
  ASSERT_EQ(mended->getDirection(0, direction, set), Kymo::eOk);
  EXPECT_EQ(direction, x);
  EXPECT_EQ(set, kept);
}

TEST_F(QorDispRepMgrTest, ErasingAConfigurationMakesTheManagerChooseAnew)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  mgr.flushViewportCache(true);
  KyDbObjectId configId, setId;
  KyGeVector3d effective;
  // Fills the cache with one answer and completes the set-up, so both effects of the erase can be
  // seen below.
  ASSERT_EQ(mgr.getSetForViewport({}, {0, 0, 1}, configId, setId, effective), Kymo::eOk);
  ASSERT_FALSE(mgr.isSetUpPending());
  ASSERT_EQ(mgr.viewportCache()->size(), 1u);
  QorDictDispRepConfig configs(&drawing.db);
  ASSERT_TRUE(configs.isValid());
  auto other = std::make_unique<QorDbDispRepConfig>();
  KyDbObjectId otherId;
  ASSERT_EQ(configs.setAt("Other", std::move(other), &otherId), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbObject> config(otherId, KyDbOpenMode::eForWrite);
    // The erased configuration was neither the drawing's choice nor the one in the cached answer.
    // The erase alone sets the manager back to pending and empties its cache, so a stale id can't
    // be handed out.
    ASSERT_EQ(config->erase(), Kymo::eOk);
  }
  EXPECT_TRUE(mgr.isSetUpPending());
  EXPECT_EQ(mgr.viewportCache()->size(), 0u);
}

TEST_F(QorDispRepMgrTest, ActiveRepresentationsComeFromTheCurrentConfiguration)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  KyDbObjectIdArray ids;
  // The view from above shows the plan set of "Standard".
  ASSERT_EQ(mgr.getActiveDispReps(QorMgrTestEntity::desc(), nullptr, ids), Kymo::eOk);
  EXPECT_EQ(ids, KyDbObjectIdArray{plan});
  QorDictDispRepConfig configs(&drawing.db);
  ASSERT_TRUE(configs.isValid());
  auto fixed = std::make_unique<QorDbDispRepConfig>();
  fixed->setViewDependent(false);
  // A configuration with a fixed set ignores the view, so after the change the model record is
  // active even though the view is still from above.
  fixed->setFixedSetId(qorModelDispRepSetId(&drawing.db));
  KyDbObjectId fixedId;
  ASSERT_EQ(configs.setAt("Fixed", std::move(fixed), &fixedId), Kymo::eOk);
  ASSERT_EQ(mgr.setDrawingConfigurationId(fixedId), Kymo::eOk);
  // Appended after what the array held, the second class's after the first's.
  ASSERT_EQ(mgr.getActiveDispReps(QorMgrTestEntity::desc(), QorMgrTestEntity::desc(), ids),
            Kymo::eOk);
  // ids wasn't cleared, so the plan id of the first call comes first. The second call asks for the
  // same class twice and adds the model record once for each.
  EXPECT_EQ(ids, (KyDbObjectIdArray{plan, model, model}));
}

TEST_F(QorDispRepMgrTest, MaterialRepresentationIsInForceWhileTheObjectDraws)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  const KyDbObjectId entity =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  const KyDbObjectId setId = qorModelDispRepSetId(&drawing.db);
  KyDbObjectId keyed, listed;
  {
    KyDbDictionary* reps =
        QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
    ASSERT_NE(reps, nullptr);
    // The manager looks for the drawing's material record under this key. The second record has a
    // key of no significance and counts only once it is put in a set.
    ASSERT_EQ(reps->setAt("QorDbDispRepMaterial", std::make_unique<QorMgrMaterialRep>(), keyed),
              Kymo::eOk);
    ASSERT_EQ(reps->setAt("Listed", std::make_unique<QorMgrMaterialRep>(), listed), Kymo::eOk);
    reps->close();
  }
  // The first draw finds no material representation in the set and falls back to the keyed record.
  // After "Listed" is added to the set, that one comes first. The log therefore reads keyed, then
  // listed.
  ASSERT_EQ(drawWith(mgr, entity, setId), 0);
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->addDispRep(listed), Kymo::eOk);
  }
  ASSERT_EQ(drawWith(mgr, entity, setId), 0);
  // The drawing's keyed record, then the set's own.
  EXPECT_EQ(QorMgrTestRep::materials(), (KyDbObjectIdArray{keyed, listed}));
  {
    // Once the object is drawn its material representation is out of force.
    KyDbOpenGuard<QorDbEntity> object(entity, KyDbOpenMode::eForRead);
    // The stream is driven by hand here and not through drawWith(), because it has to be looked at
    // after draw() and before the object is popped.
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    QorRecordingStream stream(&drawing.db);
    stream.pushDisplayRepSet(set.get());
    stream.pushObject(object.get());
    ASSERT_EQ(mgr.draw(&stream), 0);
    EXPECT_EQ(stream.currentMaterialDisplayRep(), nullptr);
    stream.popObject();
    stream.popDisplayRepSet();
  }
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    // The record is returned open, so the caller closes it; otherwise it couldn't be opened for
    // write later. The null database means an object of the manager's own drawing.
    QorDbDispRep* rep = mgr.getMaterialDispRep(*set.get(), nullptr);
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->objectId(), listed);
    rep->close();
  }
  // An object of another drawing takes that drawing's own material record.
  QorStreamTestDrawing other;
  KyDbObjectId otherKeyed;
  {
    KyDbDictionary* reps = QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &other.db);
    ASSERT_EQ(
        reps->setAt("QorDbDispRepMaterial", std::make_unique<QorMgrMaterialRep>(), otherKeyed),
        Kymo::eOk);
    reps->close();
  }
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  // The set still lists the host's own material record, but for an object of the other drawing the
  // record of that drawing is taken.
  QorDbDispRep* theirs = mgr.getMaterialDispRep(*set.get(), &other.db);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->objectId(), otherKeyed);
  theirs->close();
}

// Snaps come from the object as it draws: its material representation is in force.
/// Snaps at one entity of a fresh drawing, with the pick and last points the
/// case gives, counting how often its representation draws.
struct QorSnapProbe {
  // Has to stay above id, whose initial value appends to it; members are initialised in the order
  // in which they are declared. A new probe thus starts with a new entity and an empty snap cache.
  QorStreamTestDrawing drawing;
  KyDbObjectId id = drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());

  // The pick point is passed as the last point too, so one argument moves both. The entity is
  // closed on return, and its cache stays with it for the next call.
  std::vector<KyGePoint3d> snap(int mode, std::intptr_t marker = 0,
                                const KyGePoint3d& pick = KyGePoint3d())
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> ids;
    EXPECT_EQ(entity->getOsnapPoints(mode, marker, pick, pick, KyGeMatrix3d(), points, ids,
                                     KyGeMatrix3d()),
              Kymo::eOk);
    return points;
  }
  // Looks into the entity's cache without computing anything. Null means either that no solution
  // is stored for the key or that the cache is switched off.
  const QorOsnapSolution* cached(const KyRxClass* cls, int mode, std::int32_t marker)
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorOsnapSolutionCache* cache = entity->osnapCache();
    return cache ? cache->find(cls, mode, marker) : nullptr;
  }
};

// The rep draws the line of marker m at y = m, so the heights of the end points tell which
// marker's line they came from.
std::vector<double> heightsOf(const std::vector<KyGePoint3d>& points)
{
  std::vector<double> ys;
  for (const KyGePoint3d& p : points)
    ys.push_back(p.y);
  return ys;
}

// Two snaps at markers 1 and 2 cost one draw in both cases. By marker, the single draw stores a
// solution for each: heights {1, 1} and {2, 2}, and nothing under 0. Otherwise there is one
// solution under marker 0 with the ends of both lines, {1, 1, 2, 2}, given for either marker.
TEST_F(QorDispRepMgrTest, SnapsAtTwoMarkersKeepAnEntryEachOnlyWhenTheRepresentationAsksByMarker)
{
  registerReps();
  QorMgrTestRep::twoMarkers() = true;
  for (bool byMarker : {true, false}) {
    SCOPED_TRACE(byMarker ? "by marker" : "one answer for every marker");
    QorMgrTestRep::snapsByMarker() = byMarker;
    QorMgrTestRep::drawn().clear();
    QorSnapProbe probe;
    const std::vector<double> first = heightsOf(probe.snap(kQorOsnapEnd, 1));
    const std::vector<double> second = heightsOf(probe.snap(kQorOsnapEnd, 2));
    ASSERT_EQ(QorMgrTestRep::drawn().size(), 1u) << "the second marker's answer was kept";
    const KyRxClass* rep = nullptr;
    {
      // Which registered class drew depends on the current view, so the class to look up in the
      // cache is read from the record in the log.
      KyDbOpenGuard<QorDbDispRep> drawnRep(QorMgrTestRep::drawn().front(), KyDbOpenMode::eForRead);
      ASSERT_TRUE(drawnRep);
      rep = drawnRep->isA();
    }
    if (byMarker) {
      EXPECT_EQ(first, (std::vector<double>{1, 1}));
      EXPECT_EQ(second, (std::vector<double>{2, 2}));
      EXPECT_NE(probe.cached(rep, kQorOsnapEnd, 1), nullptr);
      EXPECT_NE(probe.cached(rep, kQorOsnapEnd, 2), nullptr);
      EXPECT_EQ(probe.cached(rep, kQorOsnapEnd, 0), nullptr);
    } else {
      EXPECT_EQ(first, (std::vector<double>{1, 1, 2, 2}));
      EXPECT_EQ(second, first);
      EXPECT_NE(probe.cached(rep, kQorOsnapEnd, 0), nullptr);
      EXPECT_EQ(probe.cached(rep, kQorOsnapEnd, 1), nullptr);
    }
  }
}

TEST_F(QorDispRepMgrTest, SnapsThatFollowThePickOrLastPointDrawEveryTime)
{
  // Without registered representations nothing would draw and the counts below would stay at 0.
  registerReps();
  // Each mode finds points on the rep's line or circle (quadrants need the
  // drawing's coordinate system, which the test drawing lacks), so a kept
  // answer would be found again without a draw.
  const struct {
    const char* name;
    int mode;
    bool kept;
  } cases[] = {
      {"end", kQorOsnapEnd, true},
      {"middle", kQorOsnapMid, true},
      {"perpendicular", kQorOsnapPerpendicular, false},
      {"tangent", kQorOsnapTangent, false},
      {"nearest", kQorOsnapNearest, false},
  };
  QorMgrTestRep::withCircle() = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorMgrTestRep::drawn().clear();
    // A new entity for each mode, so a draw can't be saved by what an earlier mode stored.
    QorSnapProbe probe;
    // The two picks differ and both lie off the line, on opposite sides. A mode that depends on
    // the pick has to draw twice; end and middle points don't, so the second answer comes from the
    // cache. Both answers must hold points, or an empty result could explain the second draw.
    EXPECT_FALSE(probe.snap(c.mode, 0, KyGePoint3d(0.25, 0.5, 0)).empty());
    EXPECT_FALSE(probe.snap(c.mode, 0, KyGePoint3d(0.75, -0.5, 0)).empty());
    EXPECT_EQ(QorMgrTestRep::drawn().size(), c.kept ? 1u : 2u);
  }
}

TEST_F(QorDispRepMgrTest, ARepresentationWithItsSnapCacheOffDrawsForEverySnap)
{
  registerReps();
  QorSnapProbe probe;
  EXPECT_EQ(probe.snap(kQorOsnapEnd).size(), 2u);
  ASSERT_EQ(QorMgrTestRep::drawn().size(), 1u);
  // The representation records outlive the test's drawing: the switch goes
  // back on however the test ends, so later tests find it as it was.
  struct Switch {
    // The representation record whose cache is switched, taken from the log of the first snap so
    // that it is the one in use.
    KyDbObjectId id;
    void set(bool on) const
    {
      KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(rep);
      rep->setOsnapCacheOn(on);
    }
    // The destructor runs when a failed assertion leaves the test early too, which a plain call on
    // the last line would not.
    ~Switch() { set(true); }
  } const cacheSwitch{QorMgrTestRep::drawn().front()};
  // One solution has been stored by now. With the switch off it is neither used nor followed by
  // new ones: the two snaps bring the draws from 1 to 3.
  cacheSwitch.set(false);
  EXPECT_EQ(probe.snap(kQorOsnapEnd).size(), 2u);
  EXPECT_EQ(probe.snap(kQorOsnapEnd).size(), 2u);
  EXPECT_EQ(QorMgrTestRep::drawn().size(), 3u) << "the answer kept before the switch is not used";
}

TEST_F(QorDispRepMgrTest, SnapsDrawWithTheMaterialRepresentationInForce)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  const KyDbObjectId entity =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  const KyDbObjectId setId = qorModelDispRepSetId(&drawing.db);
  KyDbObjectId keyed;
  {
    KyDbDictionary* reps =
        QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
    ASSERT_NE(reps, nullptr);
    ASSERT_EQ(reps->setAt("QorDbDispRepMaterial", std::make_unique<QorMgrMaterialRep>(), keyed),
              Kymo::eOk);
    reps->close();
  }
  // An ordinary draw first, so the set-up work is done and the logs can be cleared before the snap
  // is looked at.
  ASSERT_EQ(drawWith(mgr, entity, setId), 0);
  QorMgrTestRep::drawn().clear();
  QorMgrTestRep::materials().clear();
  KyDbOpenGuard<QorDbEntity> object(entity, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  ASSERT_EQ(mgr.getOsnapPoints(object.get(), setId, qorStandardDispRepConfigId(&drawing.db),
                               KyGeVector3d::kZAxis, kQorOsnapEnd, 0, KyGePoint3d(), KyGePoint3d(),
                               KyGeMatrix3d(), points, ids, KyGeMatrix3d()),
            Kymo::eOk);
  ASSERT_FALSE(QorMgrTestRep::drawn().empty());
  // Expects the keyed material record once for each draw in the log, however many the snap needed.
  EXPECT_EQ(QorMgrTestRep::materials(), KyDbObjectIdArray(QorMgrTestRep::drawn().size(), keyed));
  // Closed again when the snaps are in: it opens for write.
  KyDbOpenGuard<QorDbDispRep> material(keyed, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(material);
  material.close();

  // The selection marker reaches only a representation that snaps by marker
  // (a new snap mode each time: cached solutions draw nothing).
  for (const bool byMarker : {true, false}) {
    SCOPED_TRACE(byMarker);
    // A different mode for each turn keeps the second one from being answered out of the cache, in
    // which case markers() would stay empty. The marker asked for is 7; a representation that
    // doesn't snap by marker has to see 0.
    const int mode = byMarker ? kQorOsnapMid : kQorOsnapCenter;
    QorMgrTestRep::snapsByMarker() = byMarker;
    QorMgrTestRep::markers().clear();
    ASSERT_EQ(mgr.getOsnapPoints(object.get(), setId, qorStandardDispRepConfigId(&drawing.db),
                                 KyGeVector3d::kZAxis, mode, 7, KyGePoint3d(), KyGePoint3d(),
                                 KyGeMatrix3d(), points, ids, KyGeMatrix3d()),
              Kymo::eOk);
    ASSERT_FALSE(QorMgrTestRep::markers().empty());
    EXPECT_EQ(QorMgrTestRep::markers().front(), byMarker ? 7 : 0);
  }
  QorMgrTestRep::snapsByMarker() = true;
}

/// Keeps the texts that reach it.
class QorTextRecordingStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  // A negative length means that the text ends at its null character; otherwise just that many
  // characters are taken, as the message needn't be terminated there. The base class isn't called,
  // so the text reaches nothing but the lists.
  void textPrimitive(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&,
                     const char* message, std::int32_t length, bool,
                     const KyGiTextStyle& style) override
  {
    texts.emplace_back(message, length < 0 ? std::strlen(message) : std::size_t(length));
    colors.push_back(currentColorIndex());
    obliques.push_back(style.obliquingAngle());
  }
  // The three lists grow together, one entry for each text, so the same index gives a text, its
  // colour and its slant.
  std::vector<std::string> texts;
  std::vector<std::uint16_t> colors;
  std::vector<double> obliques;
};

TEST_F(QorDispRepMgrTest, ClassNamesMarkObjectsDrawnInWireframe)
{
  registerReps();
  QorStreamTestFont font;
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  const KyDbObjectId entityId =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRepSet> set(qorModelDispRepSetId(&drawing.db), KyDbOpenMode::eForRead);
  // The names take the drawing's "Standard" style, told by its slant.
  {
    KyDbObjectId standardId;
    ASSERT_EQ(qorGetSymbolTableRecordId(KyDbTextStyleTableRecord::desc(), "Standard", standardId,
                                        &drawing.db),
              Kymo::eOk);
    KyDbOpenGuard<KyDbTextStyleTableRecord> standard(standardId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(standard);
    // The slant 0.25 serves as a mark: finding it on the recorded text proves that the name was
    // drawn with this style and not with a default one.
    standard->setObliquingAngle(0.25);
  }
  struct Case {
    const char* name;
    int on, mode;
    std::size_t texts;
  };
  // The name appears only with the switch on and the wireframe mode in force; either condition
  // missing gives no text.
  for (const Case& c : {Case{"off", 0, kQorDrawWireframe, 0}, Case{"on", 1, kQorDrawWireframe, 1},
                        Case{"shaded", 1, kQorDrawShaded, 0}}) {
    SCOPED_TRACE(c.name);
    setShowClassNamesSwitch(c.on);
    QorTextRecordingStream stream(&drawing.db);
    stream.pushShadeMode(c.mode);
    stream.pushDisplayRepSet(set.get());
    stream.pushObject(entity.get());
    EXPECT_EQ(mgr.draw(&stream), 0);
    stream.popObject();
    stream.popDisplayRepSet();
    // The switch is global, so it goes back to 0 right after the draw and before the first
    // assertion that could end the test.
    setShowClassNamesSwitch(0);
    ASSERT_EQ(stream.texts.size(), c.texts);
    // The axes' three lines come with the name; the representation draws one.
    EXPECT_EQ(stream.lines.size(), c.texts ? 4u : 1u);
    if (c.texts) {
      EXPECT_EQ(stream.texts.front(), "QorMgrTestEntity");
      EXPECT_EQ(stream.colors.front(), 4);
      EXPECT_DOUBLE_EQ(stream.obliques.front(), 0.25);
    }
  }
}

TEST_F(QorDispRepMgrTest, SavedDrawingsKeepSetsConfigurationsAndTheDrawingsChoice)
{
  registerReps();
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorDispRepMgr& mgr = manager(db);
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(db, QorMgrPlanRep::desc());
  const KyDbObjectId custom = addSet(db, "Custom");
  {
    KyDbOpenGuard<QorDbDispRepSet> set(custom, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->addDispRep(plan), Kymo::eOk);
  }
  QorDictDispRepConfig configs(&db);
  ASSERT_TRUE(configs.isValid());
  // Most values differ from those of a new configuration, so a field that isn't saved would show
  // up as its default after reading.
  auto made = std::make_unique<QorDbDispRepConfig>();
  made->setDefaultSetId(qorModelDispRepSetId(&db));
  made->setFixedSetId(qorReflectedDispRepSetId(&db));
  made->setUsesViewDirection(false);
  made->setFixedViewDirectionIndex(4);
  ASSERT_EQ(made->appendDirection({0, 0, 1}, custom), Kymo::eOk);
  ASSERT_EQ(made->appendDirection({0, -1, 0}, qorPlanDispRepSetId(&db)), Kymo::eOk);
  made->setCutElevation(7);
  KyDbObjectId mine;
  ASSERT_EQ(configs.setAt("Mine", std::move(made), &mine), Kymo::eOk);
  ASSERT_EQ(mgr.setDrawingConfigurationId(mine), Kymo::eOk);
  /// What a drawing's sets and configuration hold, by handles.
  auto describe = [](KyDbDatabase& of) {
    std::vector<std::string> lines;
    QorDictDispRepSet sets(&of);
    KyDbObjectIdArray ids;
    if (sets.isValid(true))
      sets.getRecordIds(ids);
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<QorDbDispRepSet> set(id, KyDbOpenMode::eForRead);
      std::string line = id.handle().text() + " usage " + std::to_string(set->usage()) + ":";
      for (int i = 0; i < set->dispRepCount(); ++i)
        line += " " + set->dispRepAt(i).handle().text();
      lines.push_back(line);
    }
    QorDictDispRepConfig configs(&of);
    KyDbObjectId mineId;
    if (configs.isValid(true))
      configs.getAt("Mine", mineId);
    KyDbOpenGuard<QorDbDispRepConfig> config(mineId, KyDbOpenMode::eForRead);
    if (!config)
      return lines;
    std::string line = "config " + config->defaultSetId().handle().text() + " " +
                       config->fixedSetId().handle().text() + " " +
                       std::to_string(config->usesViewDirection()) + " " +
                       std::to_string(config->fixedViewDirectionIndex());
    for (int i = 0; i < config->directionCount(); ++i) {
      KyGeVector3d direction;
      KyDbObjectId setId;
      config->getDirection(i, direction, setId);
      // Writes the direction as its index, so (0, 0, 1) appears as 0 and (0, -1, 0) as 2. This
      // avoids comparing decimals after the way through a text file.
      line += " " + std::to_string(QorDbDispRepConfig::indexForViewDirection(direction)) + "=" +
              setId.handle().text();
    }
    lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> saved = describe(db);
  ASSERT_EQ(saved.size(), 10u); // the eight standard sets, "Custom" and "Mine"
  // The same drawing is saved in both formats and each is read into a new database, so a field
  // that only one of them loses is noticed.
  for (const char* name : {"keeps.qdf", "keeps.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = qorTestFilePath(name);
    ASSERT_EQ(db.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
    EXPECT_EQ(describe(read), saved);
    KyDbObjectId readMine;
    // Translates the handle of "Mine" into the id it has in the database just read; the old id
    // belongs to the first drawing. The cut elevation is checked apart, as describe() leaves it
    // out.
    ASSERT_EQ(read.getKyDbObjectId(readMine, mine.handle()), Kymo::eOk);
    EXPECT_EQ(manager(read).drawingConfigurationId(), readMine);
    KyDbOpenGuard<QorDbDispRepConfig> config(readMine, KyDbOpenMode::eForRead);
    EXPECT_EQ(config->cutElevation(), 7);
  }
}

TEST_F(QorDispRepMgrTest, RegistryListsWhichClassesASetShows)
{
  registerReps();
  QorStreamTestDrawing drawing;
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  ASSERT_NE(qorCoreApp(), nullptr);
  // Opened only when it isn't there yet, since an earlier user in the process may have done it.
  if (!qorCoreApp()->machineRegistryInfo())
    qorCoreApp()->openRegistryInfo();
  QorRegistryInfo* machine = qorCoreApp()->machineRegistryInfo();
  ASSERT_NE(machine, nullptr);
  // The machine keys kept in the user's hive meanwhile, which a test may write.
  const HKEY machineRoot = machine->rootKey();
  // Has to come before the first write. The original root is kept and put back as the last step,
  // after the keys written here are deleted.
  machine->setRootKey(HKEY_CURRENT_USER);
  // Keys below the library's own module key.
  for (const char* key : {"DisplayRepresentations\\QorMgrPlanRep\\mYsEt",
                          "DisplayRepresentations\\QorMgrModelRep\\Other",
                          "DisplayRepresentations\\QorMgrUnknownRep\\MySet"})
    ASSERT_TRUE(machine->setBool(key, "Listed", true));
  struct Case {
    const char* name;
    const char* setName;
    bool found;
    KyDbObjectIdArray holds;
  };
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  for (const Case& c :
       {Case{"anyCase", "MySet", true, {plan}}, Case{"unlisted", "Nobody", false, {}},
        Case{"noName", nullptr, false, {}}}) {
    SCOPED_TRACE(c.name);
    // The set is named after the case; the name to look for in the registry is passed separately
    // and may be null.
    const KyDbObjectId setId = addSet(drawing.db, c.name);
    EXPECT_EQ(qorFillDispRepSetFromRegistry(setId, c.setName, &drawing.db), c.found);
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    KyDbObjectIdArray holds;
    for (int i = 0; i < set->dispRepCount(); ++i)
      holds.push_back(set->dispRepAt(i));
    EXPECT_EQ(holds, c.holds);
  }
  // A null set id is refused even though the name is listed.
  EXPECT_FALSE(qorFillDispRepSetFromRegistry({}, "MySet", &drawing.db));
  // Deletes the whole subtree written above while the root is still the user's hive. After the
  // root is put back the same call would look in another place.
  const KyRegKeyPtr written(machine->openApplicationKey(KEY_ALL_ACCESS));
  EXPECT_TRUE(QorRegistryDeleteAccess(written.get(), "").deleteKeyTree("DisplayRepresentations"));
  machine->setRootKey(machineRoot);
}

TEST_F(QorDispRepMgrTest, ConfigurationsInUseAreNotPurged)
{
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorDispRepMgr& mgr = manager(db);
  const KyDbObjectId standard = qorStandardDispRepConfigId(&db);
  QorDictDispRepConfig configs(&db);
  ASSERT_TRUE(configs.isValid());
  KyDbObjectId onViewport, onLine, unused;
  // The pairs hold the addresses of the variables, so setAt() can store each new id in the one it
  // belongs to.
  for (auto [name, id] : {std::pair{"OnViewport", &onViewport}, std::pair{"OnLine", &onLine},
                          std::pair{"Unused", &unused}})
    ASSERT_EQ(configs.setAt(name, std::make_unique<QorDbDispRepConfig>(), id), Kymo::eOk);
  const KyDbObjectId viewport = drawing.append(db.paperSpaceId(), std::make_unique<KyDbViewport>());
  const KyDbObjectId line = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  ASSERT_EQ(mgr.setObjectConfigurationId(viewport, onViewport), Kymo::eOk);
  ASSERT_EQ(mgr.setObjectConfigurationId(line, onLine), Kymo::eOk);
  // removeRecordsInUse() strikes from the array what must not be purged. "Standard" goes as the
  // drawing's choice and onViewport through its viewport; the line's configuration and the unused
  // one stay as candidates.
  KyDbObjectIdArray ids{standard, onViewport, onLine, unused};
  configs.removeRecordsInUse(ids);
  // Only viewports and the drawing itself hold a configuration in use.
  EXPECT_EQ(ids, (KyDbObjectIdArray{onLine, unused}));
  // Changing the drawing's choice turns the answer round: the former "Unused" is now held and
  // "Standard" can be purged.
  ASSERT_EQ(mgr.setDrawingConfigurationId(unused), Kymo::eOk);
  ids = {standard, unused};
  configs.removeRecordsInUse(ids);
  EXPECT_EQ(ids, KyDbObjectIdArray{standard});
}

} // namespace

/// Editor services whose current viewport is the one a test gives.
class QorViewportEditorServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorViewportEditorServices)
  KyDbObjectId currentViewportId(KyDbObjectId& id) override { return id = sCurrent; }
  // Static, so the test can set it without keeping a pointer to the service object, which the
  // service dictionary holds.
  static inline KyDbObjectId sCurrent;
};
KYRX_DEFINE_MEMBERS(QorViewportEditorServices, QorAppEditorServices, 0, nullptr)

namespace {

// The current viewport's configuration rules while the viewport is of the
// drawing asked; one of another drawing leaves the drawing its own.
TEST_F(QorDispRepMgrTest, TheDrawingsCurrentViewportGivesTheCurrentConfiguration)
{
  // Not part of SetUpTestSuite(), so the class is initialised before the object is made.
  QorViewportEditorServices::rxInit();
  QorStreamTestDrawing drawing, other;
  // Makes a configuration and a viewport that uses it in the drawing given, and returns both ids.
  // The same steps are taken in both drawings, so the viewports differ only in where they belong.
  const auto viewportWith = [this](QorStreamTestDrawing& in, const char* name) {
    QorDictDispRepConfig configs(&in.db);
    EXPECT_TRUE(configs.isValid());
    KyDbObjectId config;
    EXPECT_EQ(configs.setAt(name, std::make_unique<QorDbDispRepConfig>(), &config), Kymo::eOk);
    const KyDbObjectId viewport = in.append(in.db.paperSpaceId(), std::make_unique<KyDbViewport>());
    EXPECT_EQ(manager(in.db).setObjectConfigurationId(viewport, config), Kymo::eOk);
    return std::pair{viewport, config};
  };
  const auto [mine, itsConfig] = viewportWith(drawing, "Mine");
  const auto [theirs, theirConfig] = viewportWith(other, "Theirs");
  QorDispRepMgr& mgr = manager(drawing.db);
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorViewportEditorServices);
  KyDbObjectId current;
  QorViewportEditorServices::sCurrent = mine;
  EXPECT_EQ(mgr.currentConfigurationId(current), Kymo::eOk);
  EXPECT_EQ(current, itsConfig);
  // The viewport of the other drawing is current now. Its configuration must not be taken; the
  // manager goes back to the choice of its own drawing.
  QorViewportEditorServices::sCurrent = theirs;
  EXPECT_EQ(mgr.currentConfigurationId(current), Kymo::eOk);
  EXPECT_EQ(current, mgr.drawingConfigurationId());
  EXPECT_NE(current, theirConfig);
  // Service and static id are both put back, since either would change the view the later tests
  // work with.
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
  QorViewportEditorServices::sCurrent = KyDbObjectId();
}

TEST_F(QorDispRepMgrTest, DiagnosticsNameWhatDrewNothingAndWhatHadNoMatch)
{
  registerReps();
  QorStreamTestDrawing drawing, other;
  const KyDbObjectId entity =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  const KyDbObjectId empty = addSet(drawing.db, "Empty");
  QorDispRepMgr& mgr = manager(drawing.db);
  // The same three actions run with the diagnostics off and on: drawing with an empty set, drawing
  // with the model set, and looking for a match that doesn't exist. The results are the same in
  // both turns; only the printed text differs.
  for (int on : {0, 1}) {
    SCOPED_TRACE(on);
    setViewManagementDiagnosticsSwitch(on);
    // Collects what is printed from here to the end of the turn, so it has to exist before the
    // first draw.
    const QorStreamPrinted printed;
    EXPECT_EQ(drawWith(mgr, entity, empty), 0);
    // A set that draws it prints nothing.
    EXPECT_EQ(drawWith(mgr, entity, qorModelDispRepSetId(&drawing.db)), 0);
    {
      KyDbOpenGuard<QorDbDispRep> rep(recordOf(drawing.db, QorMgrPlanRep::desc()),
                                      KyDbOpenMode::eForRead);
      KyDbObjectId found;
      EXPECT_EQ(mgr.getViewIdFromXref(rep.get(), &other.db, found), Kymo::eKeyNotFound);
    }
    setViewManagementDiagnosticsSwitch(0);
    // The messages follow the order of the calls: the empty set first, then the failed match; the
    // draw that worked adds nothing. The handle is padded to four places, so it must not be longer
    // than that, or the subtraction would wrap round.
    const std::string want =
        on ? "\nQorDispRepMgr: no views drew for <QorMgrTestEntity     " + entity.handle().text() +
                 std::string(4 - entity.handle().text().size(), ' ') +
                 "> from set Empty\nViewport = [TILEMODE]"
                 "\nQorDispRepMgr::getViewIdFromXref no matching view found for QorMgrPlanRep"
           : "";
    EXPECT_EQ(printed.text(), want);
  }
}

TEST_F(QorDispRepMgrTest, InsertedSetsLeaveEachUsageOnOneSet)
{
  registerReps();
  for (auto policy : {KyDb::kDrcIgnore, KyDb::kDrcReplace}) {
    SCOPED_TRACE(int(policy));
    QorStreamTestDrawing host, source;
    ASSERT_EQ(manager(host.db).ensureReady(), Kymo::eOk);
    ASSERT_EQ(manager(source.db).ensureReady(), Kymo::eOk);
    {
      // The source's plan set under a name the host lacks.
      QorDict sets(QorDictDispRepSet::kName, QorDbDispRepSet::desc(), nullptr, false, &source.db);
      ASSERT_TRUE(sets.isValid());
      KyDbOpenGuard<KyDbDictionary> dictionary = sets.openDictionary(KyDbOpenMode::eForWrite);
      // With the same name in both drawings the insert would treat the plan set as a duplicate.
      // Renamed, it is copied as a further set, and its usage could then clash with the host's.
      ASSERT_EQ(dictionary->setName(qorPlanDispRepSetName(&source.db), "Source Plan"), Kymo::eOk);
    }
    const KyDbObjectId hostPlan = qorPlanDispRepSetId(&host.db);
    source.append(source.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
    ASSERT_EQ(host.db.insert(KyGeMatrix3d(), &source.db, policy), Kymo::eOk);
    // Run after the insert has finished, as the place where usages are sorted out; during an
    // insert setUsage() is refused.
    ASSERT_TRUE(qorEnsureDefaultDispRepSets(&host.db));
    // A copy keeps the rest of its usage without its "has usage" bit.
    std::vector<int> found = usages(host.db);
    // An odd value is a usage in force, an even one is what a copy has left: 5 without its lowest
    // bit is 4. With the even ones dropped, each standard usage has to appear once, and the host's
    // own set has to be the one with plan.
    std::erase_if(found, [](int usage) { return (usage & 1) == 0; });
    EXPECT_EQ(found, standardUsages());
    EXPECT_EQ(qorPlanDispRepSetId(&host.db), hostPlan);
  }
}

TEST_F(QorDispRepMgrTest, ClassRecordIsFoundByItsKey)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  KyDbObjectId id;
  // The class isn't enough for a result; a record must be filed under its name. QorMgrTestRep was
  // never registered, so its key is missing, and the id still holding the plan record is set back
  // to null.
  ASSERT_EQ(mgr.getDispRepId(QorMgrPlanRep::desc(), id), Kymo::eOk);
  EXPECT_EQ(id, recordOf(drawing.db, QorMgrPlanRep::desc()));
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(mgr.getDispRepId(QorMgrTestRep::desc(), id), Kymo::eKeyNotFound);
  EXPECT_TRUE(id.isNull());
  {
    KyDbDictionary* reps =
        QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
    ASSERT_NE(reps, nullptr);
    KyDbObjectId other;
    // A dictionary is put under the key of a representation class, so the key exists but the
    // object is of the wrong kind. That has its own error, apart from the missing key.
    ASSERT_EQ(reps->setAt("QorMgrTestRep", std::make_unique<KyDbDictionary>(), other), Kymo::eOk);
    reps->close();
  }
  EXPECT_EQ(mgr.getDispRepId(QorMgrTestRep::desc(), id), Kymo::eWrongObjectType);
  EXPECT_EQ(mgr.getDispRepId(nullptr, id), Kymo::eInvalidInput);
  // Every record of the class of object, in the dictionary's order.
  KyDbObjectIdArray ids;
  ASSERT_EQ(mgr.getDispRepIds(QorMgrTestEntity::desc(), ids), Kymo::eOk);
  // Both lists are sorted, as the test is about which records are found and not about their order.
  std::ranges::sort(ids);
  KyDbObjectIdArray both{recordOf(drawing.db, QorMgrPlanRep::desc()),
                         recordOf(drawing.db, QorMgrModelRep::desc())};
  std::ranges::sort(both);
  EXPECT_EQ(ids, both);
  ids.clear();
  // The records belong to QorMgrTestEntity. Asking for its base class doesn't bring them in, and
  // an empty result is still eOk.
  ASSERT_EQ(mgr.getDispRepIds(QorDbEntity::desc(), ids), Kymo::eOk);
  EXPECT_TRUE(ids.empty());
  // The dictionary is left closed: it opens for change again.
  KyDbDictionary* reps = QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, &drawing.db);
  ASSERT_NE(reps, nullptr);
  reps->close();
}

/// Makes no grips of its own: it only gives representation grips its class.
class QorMgrGripFactory : public QorGripFactory {
public:
  // Ties the factory to the test entity's class, the class a grip asks about when it checks
  // whether its representation is active.
  QorMgrGripFactory() : QorGripFactory("QorMgrTest", QorMgrTestEntity::desc(), false) {}
  Kymo::ErrorStatus createGrips(KyDbEntity*, double, const KyGeVector3d&,
                                QorGripPointArray2&) override
  {
    return Kymo::eOk;
  }
};

// A representation's grip stands for one of its points: a move goes to the
// representation it names with its own index, plain as a grip move,
// constrained as a stretch, and answers what the representation answers.
TEST_F(QorDispRepMgrTest, ARepresentationsGripMovesItsPointThroughTheRepresentation)
{
  registerReps();
  QorStreamTestDrawing drawing;
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  const KyDbObjectId entityId =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
  QorMgrGripFactory factory;
  // The grip remembers the representation by id and its point by index, here 4, and needs no
  // record open while it exists.
  QorGripDispRep grip(&factory, entity.get(), KyGePoint3d(1, 2, 3), plan, 4);
  EXPECT_EQ(grip.gripPoint(), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(grip.dispRepId(), plan);
  EXPECT_EQ(grip.gripIndex(), 4);
  ASSERT_TRUE(grip.glyph());
  EXPECT_EQ(grip.glyph()->kind(), 0);

  // An error no one else in the call would give, so receiving it proves that the status comes from
  // the representation.
  QorMgrTestRep::moveAnswer() = Kymo::eZeroLength;
  EXPECT_EQ(grip.moveGripPoint(entity.get(), KyGeVector3d(1, 0, 0)), Kymo::eZeroLength);
  QorMgrTestRep::moveAnswer() = Kymo::eOk;
  // The same grip is pointed at another representation and index. The next move has to follow the
  // new values, which shows that they are read at the time of the move.
  EXPECT_EQ(grip.setDispRepId(model), Kymo::eOk);
  EXPECT_EQ(grip.setGripIndex(2), Kymo::eOk);
  EXPECT_EQ(grip.moveGripPointConstrained(entity.get(), KyGeVector3d(0, 1, 0)), Kymo::eOk);
  using Move = QorMgrTestRep::Move;
  const std::vector<Move> asked = {{false, plan, entity.get(), {4}, KyGeVector3d(1, 0, 0)},
                                   {true, model, entity.get(), {2}, KyGeVector3d(0, 1, 0)}};
  EXPECT_EQ(QorMgrTestRep::moves(), asked);

  // A representation that doesn't open moves nothing and answers 1.
  ASSERT_EQ(grip.setDispRepId(KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(grip.moveGripPoint(entity.get(), KyGeVector3d(1, 0, 0)), Kymo::eNotImplemented);
  EXPECT_EQ(grip.moveGripPointConstrained(entity.get(), KyGeVector3d(1, 0, 0)),
            Kymo::eNotImplemented);
  // The list is as before: neither of the two calls reached a representation.
  EXPECT_EQ(QorMgrTestRep::moves(), asked);

  std::vector<const KyRxClass*> classes{QorDbEntity::desc()};
  grip.collectClasses(classes);
  // The class is added after what the list held already; the entry put in beforehand is still
  // first.
  EXPECT_EQ(classes, (std::vector<const KyRxClass*>{QorDbEntity::desc(), QorDbDispRep::desc()}));
}

// The representations' factory makes one grip a distinct point of the
// representations drawing the entity and hands their moves back to the
// representation by index; an index past the stored grips is refused.
TEST_F(QorDispRepMgrTest, TheRepresentationsFactoryMakesAndMovesTheirGrips)
{
  registerReps();
  QorStreamTestDrawing drawing;
  ASSERT_EQ(manager(drawing.db).ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId entityId =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  // The first and third point coincide. Two grips come out of the three points, and the second one
  // has index 1.
  QorMgrTestRep::gripPoints() = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
  QorGripFactoryDisplayRep factory;
  QorGripPointArray2 grips;
  ASSERT_EQ(factory.createGrips(entity.get(), 1, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  ASSERT_EQ(grips.size(), 2u) << "the repeated point once";
  const auto* second = QorGripDispRep::cast(grips[1].get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->dispRepId(), plan);
  EXPECT_EQ(second->gripIndex(), 1);
  EXPECT_EQ(second->gripPoint(), KyGePoint3d(1, 0, 0));
  // Both grips stand for points of the plan record, so they are moved in one call with the indices
  // {0, 1} and not in two.
  ASSERT_EQ(factory.moveGripPointsAt(entity.get(), {grips[0].get(), grips[1].get()}, {0, 2, 0}),
            Kymo::eOk);
  using Move = QorMgrTestRep::Move;
  const std::vector<Move> asked = {{false, plan, entity.get(), {0, 1}, KyGeVector3d(0, 2, 0)}};
  EXPECT_EQ(QorMgrTestRep::moves(), asked);
  // Index 0 is valid but 2 is past the two grips. The whole request is refused before anything
  // moves, so the log is unchanged.
  EXPECT_EQ(factory.moveGripPointsAtIndices(entity.get(), grips, {0, 2}, {1, 0, 0}),
            Kymo::eInvalidInput);
  EXPECT_EQ(QorMgrTestRep::moves(), asked);
}

// A representation's grip is active exactly while its representation draws
// the factory's class in the current view (the top view: the plan set);
// without a manager or an answer from it, never.
TEST_F(QorDispRepMgrTest, ARepresentationsGripIsActiveWhileItsRepresentationDrawsInTheView)
{
  registerReps();
  QorStreamTestDrawing drawing;
  QorDispRepMgr& mgr = manager(drawing.db);
  ASSERT_EQ(mgr.ensureReady(), Kymo::eOk);
  const KyDbObjectId plan = recordOf(drawing.db, QorMgrPlanRep::desc());
  const KyDbObjectId model = recordOf(drawing.db, QorMgrModelRep::desc());
  const KyDbObjectId entityId =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorMgrTestEntity>());
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  QorMgrGripFactory factory;
  const QorGripDispRep planGrip(&factory, entity.get(), KyGePoint3d(), plan, 0);
  const QorGripDispRep modelGrip(&factory, entity.get(), KyGePoint3d(), model, 0);
  EXPECT_TRUE(planGrip.isDispRepActive());
  EXPECT_FALSE(modelGrip.isDispRepActive());
  // An entity in no drawing has no manager to ask.
  QorMgrTestEntity loose;
  EXPECT_FALSE(QorGripDispRep(&factory, &loose, KyGePoint3d(), plan, 0).isDispRepActive());
  // A configuration whose set is no set makes the query fail.
  {
    KyDbOpenGuard<QorDbDispRepConfig> config(mgr.drawingConfigurationId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(config);
    ASSERT_EQ(config->setViewDependent(false), Kymo::eOk);
    // A layer is set where a display set belongs. The id is valid and is accepted, so the error
    // comes up only when the set is opened for the query.
    ASSERT_EQ(config->setFixedSetId(drawing.db.layerZero()), Kymo::eOk);
  }
  // The grip was active a moment ago, and a kept answer would still say so. Both calls make the
  // manager look at the changed configuration.
  mgr.reset();
  mgr.flushViewportCache(false);
  EXPECT_FALSE(planGrip.isDispRepActive());
}

} // namespace
