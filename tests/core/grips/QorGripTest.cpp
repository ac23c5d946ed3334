// QorGripTest.cpp - grips, their host records and constraint, factories and
// the grip manager's collection, hiding, stretch points and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyGiRecorder.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbEntity.h"
#include "QorEditState.h"
#include "QorGripConstraint.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorStreamKyGi.h"

/// Graphics shared by grips of one class; set up only while allowed.
class QorTestSharedGraphics : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorTestSharedGraphics)
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override
  {
    setUpFor = entity;
    return refused() ? Kymo::eInvalidInput : Kymo::eOk;
  }
  static bool& refused()
  {
    static bool refuse = false;
    return refuse;
  }
  const KyDbEntity* setUpFor = nullptr;
};
KYRX_DEFINE_MEMBERS(QorTestSharedGraphics, QorGripAdditionalGraphics, 0,
                    []() -> KyRxObject* { return new QorTestSharedGraphics; })

namespace {

/// Grips seen edge-on along world X hide (kind 3); they never turn.
QorGripData gHiding(0, 3, 1, QorGripData::kStretchGrip | QorGripData::kEnabledByDefault);

/// A grip that moves the line's start by what it is told, and counts.
class QorTestGrip : public QorGrip {
public:
  using QorGrip::QorGrip;
  const QorGripData* gripData() const override { return data ? data : &gHiding; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override
  {
    ++moves;
    auto* line = KyDbLine::cast(entity);
    return line ? line->setStartPoint(line->startPoint() + offset) : Kymo::eInvalidInput;
  }
  void gripStatus(const KyDbEntity* entity, int status) override
  {
    if (told)
      told->push_back(status);
    QorGrip::gripStatus(entity, status);
  }
  void notifyDimensions(KyDbEntity* entity, int flags) override
  {
    notified.push_back(flags);
    QorGrip::notifyDimensions(entity, flags);
  }
  const QorGripData* data = nullptr;
  int moves = 0;
  std::vector<int>* told = nullptr;
  std::vector<int> notified;
};

/// Makes a grip at each point; a point at x = 99 gets an X axis along Z.
class QorTestFactory : public QorGripFactory {
public:
  QorTestFactory(std::vector<KyGePoint3d> points, const std::string& name = "QorTest",
                 const KyRxClass* entityClass = KyDbLine::desc())
      : QorGripFactory(name, entityClass, false), points(std::move(points))
  {
  }
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    sizeGiven = gripSize;
    for (const KyGePoint3d& point : points) {
      auto grip = std::make_shared<QorTestGrip>(this, entity);
      grip->setGripPoint(point);
      if (point.x == 99)
        grip->setXAxis(KyGeVector3d::kZAxis);
      grips.push_back(grip);
    }
    return Kymo::eOk;
  }
  std::vector<KyGePoint3d> points;
  double sizeGiven = 0.0;
};

class QorGripTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerModuleClasses(gQorCoreModule, qorCoreAppName()); }
  void SetUp() override
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(lineId,
                            std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(10, 0, 0)));
    QorGrip::setViewDirReorientThreshold(10);
  }
  QorTestFactory* add(std::vector<KyGePoint3d> points, const std::string& name = "QorTest")
  {
    auto factory = std::make_unique<QorTestFactory>(std::move(points), name);
    QorTestFactory* kept = factory.get();
    manager.registerGripFactory(std::move(factory));
    return kept;
  }
  KyDbDatabase db{true};
  KyDbObjectId lineId;
  QorGripManager manager;
};

TEST_F(QorGripTest, HiddenGripsDropOutAndTheIndicesCloseUp)
{
  add({{0, 0, 0}, {99, 0, 0}, {5, 0, 0}});
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  ASSERT_EQ(line->getGripPoints(records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
  // Through the entity: the host's own line answers with its own three.
  EXPECT_EQ(records.size(), 3u);
  records.clear();
  ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]->gripPoint(), KyGePoint3d(5, 0, 0));
  // The None constraint is given, the host's rubber band suppressed, the grip is the data.
  auto* grip = static_cast<QorTestGrip*>(records[1]->appData());
  EXPECT_TRUE(QorGripConstraintNone::cast(grip->constraint().get()));
  EXPECT_EQ(records[1]->flags(),
            unsigned(KyDbGrip::kDisableRubberBandLine | KyDbGrip::kDrawAtDragImageGripPoint));
  EXPECT_EQ(grip->hostGripData(), records[1].get());
  // The drag's input point goes through the constraint, which the move then applies.
  bool changed = false;
  KyGePoint3d constrained;
  records[1]->inputPointFunc()(records[1].get(), lineId, changed, constrained, true, 0, {5, 0, 0},
                               {6, 2, 0});
  EXPECT_FALSE(changed);
  EXPECT_EQ(manager.moveGripPointsAt(line.get(), {grip}, {9, 9, 9}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->startPoint(), KyGePoint3d(1, 2, 0));
  manager.gripStatus(line.get(), KyDbGrip::kGripsToBeDeleted);
}

// Factories get the full width of a host grip box in drawing units; stretch
// points are asked for with grip size 1 in units of 1.
TEST_F(QorGripTest, FactoriesGetTheWidthOfAGripBox)
{
  QorTestFactory* factory = add({{0, 0, 0}});
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  manager.getGripPoints(line.get(), records, 0.5, 5, KyGeVector3d::kZAxis, 0);
  EXPECT_DOUBLE_EQ(factory->sizeGiven, 5.5);
  std::vector<KyGePoint3d> points;
  manager.getStretchPoints(line.get(), points);
  EXPECT_DOUBLE_EQ(factory->sizeGiven, 3.0);
}

// Grips live on through "grips done" and "dimension data to be deleted" so that
// later callbacks reach them; "grips to be deleted" tells them, then lets go.
TEST_F(QorGripTest, OnlyGripsToBeDeletedReleaseTheCachedGrips)
{
  QorTestFactory* factory = add({{0, 0, 0}, {5, 0, 0}});
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
  ASSERT_EQ(factory->cachedCount(lineId), 2);
  std::vector<int> told;
  static_cast<QorTestGrip*>(records[0]->appData())->told = &told;
  for (int status : {0, 2}) {
    manager.gripStatus(line.get(), status);
    EXPECT_EQ(factory->cachedCount(lineId), 2) << status;
  }
  manager.gripStatus(line.get(), 1);
  EXPECT_EQ(factory->cachedCount(lineId), 0);
  EXPECT_EQ(told, (std::vector<int>{0, 2, 1}));
}

TEST_F(QorGripTest, AFactoryAnswersWhichOfItsCachedGripsAreBeingDragged)
{
  QorTestFactory* factory = add({{0, 0, 0}, {5, 0, 0}});
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
  auto* second = static_cast<QorTestGrip*>(records[1]->appData());
  const auto dragged = [&] {
    QorGripPointArray2 grips;
    EXPECT_EQ(factory->getDraggedGrips(lineId, grips), Kymo::eOk);
    return grips;
  };
  EXPECT_TRUE(dragged().empty());
  second->gripOpStatus(0);
  const QorGripPointArray2 one = dragged();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].get(), second);
  second->gripOpStatus(2);
  EXPECT_TRUE(dragged().empty()) << "the drag ended";
  QorGripPointArray2 none;
  EXPECT_EQ(factory->getDraggedGrips(db.modelSpaceId(), none), Kymo::eOk);
  EXPECT_TRUE(none.empty()) << "an entity with no cached grips";
}

TEST_F(QorGripTest, TwoGripsAtOnePointGiveOneStretchPoint)
{
  QorTestFactory* factory = add({{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, {3, 1e-12, 0}});
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(manager.getStretchPoints(line.get(), points), Kymo::eOk);
  EXPECT_EQ(points, (std::vector<KyGePoint3d>{{0, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(factory->cachedCount(lineId), 4);
  // An index past the stored stretch points moves nothing.
  EXPECT_EQ(manager.moveStretchPointsAt(line.get(), {1, 2}, {1, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(KyDbLine::cast(line.get())->startPoint(), KyGePoint3d());
  ASSERT_EQ(manager.getStretchPoints(line.get(), points), Kymo::eOk);
  EXPECT_EQ(manager.moveStretchPointsAt(line.get(), {1}, {1, 0, 0}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->startPoint(), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(factory->cachedCount(lineId), 0);
  // A zero offset forgets the stored points and moves nothing.
  ASSERT_EQ(manager.getStretchPoints(line.get(), points), Kymo::eOk);
  EXPECT_EQ(manager.moveStretchPointsAt(line.get(), {0}, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->startPoint(), KyGePoint3d(1, 0, 0));
}

// A family entity in no drawing has grips only once it is given an id to be
// known by; its grips and stretch points are then kept under that id.
TEST_F(QorGripTest, AnEntityInNoDrawingIsKnownByItsSubstituteId)
{
  auto made = std::make_unique<QorTestFactory>(std::vector<KyGePoint3d>{{2, 0, 0}}, "QorTest",
                                               QorDbEntity::desc());
  QorTestFactory* factory = made.get();
  manager.registerGripFactory(std::move(made));
  QorDbEntity entity;
  QorGripFactoryDisplayRep reps;
  KyDbObjectIdArray repIds;
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(manager.getStretchPoints(&entity, points), Kymo::eNullObjectId);
  EXPECT_EQ(manager.moveStretchPointsAt(&entity, {0}, {1, 0, 0}), Kymo::eNullObjectId);
  EXPECT_EQ(reps.collectDispReps(&entity, repIds), Kymo::eNullObjectId);
  EXPECT_TRUE(qorGripEntityId(&entity).isNull());

  entity.setSubstituteObjectId(lineId);
  EXPECT_EQ(qorGripEntityId(&entity), lineId);
  ASSERT_EQ(manager.getStretchPoints(&entity, points), Kymo::eOk);
  EXPECT_EQ(points, std::vector<KyGePoint3d>{KyGePoint3d(2, 0, 0)});
  EXPECT_EQ(factory->cachedCount(lineId), 1);
  // The substitute's drawing is the one asked for representations.
  EXPECT_NE(reps.collectDispReps(&entity, repIds), Kymo::eNullObjectId);
  EXPECT_EQ(manager.moveStretchPointsAt(&entity, {0}, {0, 0, 0}), Kymo::eOk);
  // An entity in a drawing keeps its own id.
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForRead);
  EXPECT_EQ(qorGripEntityId(line.get()), lineId);
  EXPECT_TRUE(qorGripEntityId(nullptr).isNull());
}

TEST_F(QorGripTest, UnregisteringAModuleDropsItsGripsAndFactories)
{
  add({{0, 0, 0}});
  QorTestFactory* other = add({{4, 0, 0}}, "QorOther");
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(manager.getStretchPoints(line.get(), points), Kymo::eOk);
  ASSERT_EQ(points.size(), 2u);
  manager.unregisterGripFactories("QorTest");
  // The stored index 0 was the unloaded module's: index 0 is now the other's grip.
  EXPECT_EQ(manager.moveStretchPointsAt(line.get(), {0}, {0, 1, 0}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->startPoint(), KyGePoint3d(0, 1, 0));
  KyDbGripDataArray records;
  manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(static_cast<QorGrip*>(records[0]->appData())->gripFactory(), other);
  EXPECT_EQ(manager.registerGripFactory(nullptr), Kymo::eNullObjectPointer);
}

TEST_F(QorGripTest, MovesOfSeveralFactoriesOrNoneMoveTheWholeEntity)
{
  add({{0, 0, 0}});
  add({{4, 0, 0}}, "QorOther");
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(manager.moveGripPointsAt(line.get(), {records[0]->appData(), records[1]->appData()},
                                     {0, 0, 1}),
            Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->endPoint(), KyGePoint3d(10, 0, 1));
  EXPECT_EQ(manager.moveGripPointsAt(line.get(), {}, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->endPoint(), KyGePoint3d(10, 0, 2));
}

// A, B, B: the last two agree, the first does not: the entity moves whole.
TEST_F(QorGripTest, MovesOfGripsFromFactoriesABBMoveTheWholeEntity)
{
  add({{0, 0, 0}});
  add({{4, 0, 0}, {6, 0, 0}}, "QorOther");
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(records.size(), 3u);
  std::vector<void*> grips;
  for (const auto& record : records)
    grips.push_back(record->appData());
  EXPECT_EQ(manager.moveGripPointsAt(line.get(), grips, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->endPoint(), KyGePoint3d(10, 0, 1));
  for (void* grip : grips)
    EXPECT_EQ(static_cast<QorTestGrip*>(grip)->moves, 0);
  // B, B alone: their factory moves them, the entity's end stays.
  EXPECT_EQ(manager.moveGripPointsAt(line.get(), {grips[1], grips[2]}, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(KyDbLine::cast(line.get())->endPoint(), KyGePoint3d(10, 0, 1));
  EXPECT_EQ(static_cast<QorTestGrip*>(grips[1])->moves, 1);
  // Each grip moved tells its live dimensions once; the whole-entity move none.
  EXPECT_TRUE(static_cast<QorTestGrip*>(grips[0])->notified.empty());
  for (void* grip : {grips[1], grips[2]})
    EXPECT_EQ(static_cast<QorTestGrip*>(grip)->notified, std::vector<int>{0});
}

/// Grips of one rank each; ranks apart, as repositioning sorts them.
QorGripData gRank[3] = {QorGripData(0, 0, 0, 0), QorGripData(0, 0, 1, 0), QorGripData(0, 0, 2, 0)};

std::shared_ptr<QorTestGrip> rankedGrip(int rank, const KyGePoint3d& at,
                                        const KyGeVector3d& direction)
{
  auto grip = std::make_shared<QorTestGrip>(nullptr, nullptr);
  grip->data = &gRank[rank];
  grip->setGripPoint(at);
  grip->setDirection(direction);
  return grip;
}

TEST_F(QorGripTest, HigherRanksStepAlongTheirDirectionsUntilFree)
{
  // Half size 1: boxes 2 wide overlap within 2 of each other; steps are 1.5.
  const auto low = rankedGrip(0, {0, 0, 0}, {1, 0, 0});
  const auto east = rankedGrip(1, {0, 0, 0}, {1, 0, 0});
  const auto north = rankedGrip(1, {0.5, 0, 0}, {0, 1, 0});
  QorGripPointArray2 grips = {east, low, north};
  manager.repositionGrips(grips, KyGeVector3d::kZAxis, 1.0);
  EXPECT_EQ(grips[0], low) << "sorted by rank";
  EXPECT_EQ(low->startPoint(), KyGePoint3d(0, 0, 0)) << "the lowest rank never moves";
  EXPECT_TRUE(east->startPoint().isEqualTo({3, 0, 0}));
  EXPECT_TRUE(north->startPoint().isEqualTo({0.5, 3, 0}));
}

TEST_F(QorGripTest, RepositioningSparesGripsAlongTheViewAndGripsOfOneRank)
{
  // Along the view its projected point can't change: one step, then it stays.
  const auto low = rankedGrip(0, {0, 0, 0}, {1, 0, 0});
  const auto along = rankedGrip(1, {0, 0, 0}, {0, 0, 1});
  QorGripPointArray2 grips = {low, along};
  manager.repositionGrips(grips, KyGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(along->startPoint().isEqualTo({0, 0, 1.5}));

  const auto first = rankedGrip(2, {0, 0, 0}, {1, 0, 0});
  const auto second = rankedGrip(2, {0, 0, 0}, {1, 0, 0});
  QorGripPointArray2 oneRank = {first, second};
  manager.repositionGrips(oneRank, KyGeVector3d::kZAxis, 1.0);
  EXPECT_EQ(first->startPoint(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(second->startPoint(), KyGePoint3d(0, 0, 0));

  // Rank 2 steps off the first lower grip it overlaps (rank 1 here), and
  // boxes that only touch overlap.
  const auto top = rankedGrip(2, {3, 0, 0}, {1, 0, 0});
  const auto middle = rankedGrip(1, {3, 0, 0}, {0, 1, 0});
  const auto touching = rankedGrip(1, {-2, 0, 0}, {-1, 0, 0});
  QorGripPointArray2 three = {top, rankedGrip(0, {0, 0, 0}, {1, 0, 0}), middle, touching};
  manager.repositionGrips(three, KyGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(middle->startPoint().isEqualTo({3, 0, 0})) << "3 from rank 0: free";
  EXPECT_TRUE(touching->startPoint().isEqualTo({-3.5, 0, 0}));
  EXPECT_TRUE(top->startPoint().isEqualTo({6, 0, 0}));
}

/// Stretch grips of ranks 0 and 1 at one point, the higher one free to step along X.
class QorRankedStretchFactory : public QorGripFactory {
public:
  QorRankedStretchFactory() : QorGripFactory("QorRanked", KyDbLine::desc(), false) {}
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    static QorGripData data[2] = {
        QorGripData(0, 0, 0, QorGripData::kStretchGrip | QorGripData::kEnabledByDefault),
        QorGripData(0, 0, 1, QorGripData::kStretchGrip | QorGripData::kEnabledByDefault)};
    for (const QorGripData& each : data) {
      auto grip = std::make_shared<QorTestGrip>(this, entity);
      grip->data = &each;
      grip->setGripPoint(KyGePoint3d());
      grip->setDirection(KyGeVector3d::kXAxis);
      grips.push_back(grip);
    }
    return Kymo::eOk;
  }
};

// Overlapping grips step apart only to be picked; a stretch moves the points
// where they are, so the two grips at one point give one stretch point there.
TEST_F(QorGripTest, OnlyGripsForEditingStepApartStretchPointsStayPut)
{
  manager.registerGripFactory(std::make_unique<QorRankedStretchFactory>());
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->gripPoint(), KyGePoint3d());
  EXPECT_FALSE(records[1]->gripPoint().isEqualTo(KyGePoint3d())) << "stepped off the lower rank";
  manager.gripStatus(line.get(), KyDbGrip::kGripsToBeDeleted);
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(manager.getStretchPoints(line.get(), points), Kymo::eOk);
  EXPECT_EQ(points, std::vector<KyGePoint3d>{KyGePoint3d()});
}

TEST_F(QorGripTest, AFactoryUnderAnotherStateGivesNoGripsButItsStretchGrips)
{
  QorTestFactory* factory = add({{0, 0, 0}});
  factory->setEditState(std::make_unique<QorEditStateGripEdge>());
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0);
  EXPECT_TRUE(records.empty());
  std::vector<KyGePoint3d> points;
  manager.getStretchPoints(line.get(), points);
  EXPECT_EQ(points.size(), 1u);
  factory->setEditState(nullptr);
  manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0);
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(QorGripTest, RecordsFollowTheGripData)
{
  QorTestGrip grip(nullptr, nullptr);
  EXPECT_EQ(grip.makeHostGripData(), nullptr);
  grip.setGripPoint({1, 2, 3});
  QorGripData bit3(0, 0, 1, 8);
  grip.data = &bit3;
  EXPECT_EQ(grip.makeHostGripData()->flags(), 8u);
  QorGripData action(0, 0, 1, QorGripData::kActionGrip | QorGripData::kDisableModeKeywords);
  grip.data = &action;
  EXPECT_EQ(grip.makeHostGripData()->flags(), 8u | 16u | 1u | 4u);
  grip.setStartPoint({5, 5, 5});
  const auto record = grip.makeHostGripData();
  EXPECT_EQ(record->gripPoint(), KyGePoint3d(5, 5, 5));
  ASSERT_NE(record->alternateBasePoint(), nullptr);
  EXPECT_EQ(*record->alternateBasePoint(), KyGePoint3d(1, 2, 3));
}

// A grip class without data of its own turns to the view (kind 1), never
// hides, ranks first and is enabled by default; a class list replaces the
// one before.
TEST_F(QorGripTest, GripDataDefaultsAndSetters)
{
  const QorGripData& shared = QorGripData::defaultData();
  const QorGrip plain;
  EXPECT_EQ(plain.gripData(), &shared);
  EXPECT_EQ(shared.reorientKind(), 1);
  EXPECT_EQ(shared.hideKind(), 0);
  EXPECT_EQ(shared.rank(), 1);
  EXPECT_EQ(shared.flags(), QorGripData::kEnabledByDefault);
  EXPECT_TRUE(shared.classList().empty());

  QorGripData data(3, 2, 7, QorGripData::kStretchGrip);
  EXPECT_EQ(data.reorientKind(), 3);
  EXPECT_EQ(data.hideKind(), 2);
  EXPECT_EQ(data.rank(), 7);
  EXPECT_EQ(data.setReorientKind(5), 5);
  EXPECT_EQ(data.setHideKind(3), 3);
  EXPECT_EQ(data.setRank(23), 23);
  EXPECT_EQ(data.reorientKind(), 5);
  EXPECT_EQ(data.hideKind(), 3);
  EXPECT_EQ(data.rank(), 23);
  data.setFlag(QorGripData::kActionGrip, true);
  data.setFlag(QorGripData::kStretchGrip, false);
  EXPECT_EQ(data.flags(), QorGripData::kActionGrip);
  ASSERT_EQ(data.setClassList({KyDbLine::desc(), QorDbEntity::desc()}), Kymo::eOk);
  ASSERT_EQ(data.setClassList({QorDbEntity::desc()}), Kymo::eOk);
  EXPECT_EQ(data.classList(), std::vector<const KyRxClass*>{QorDbEntity::desc()});
}

TEST_F(QorGripTest, ThresholdIsClampedAndNonNumbersFallBack)
{
  const struct {
    double degrees, expected;
  } cases[] = {{0, 1}, {90, 40}, {25, 25}, {NAN, 10}, {INFINITY, 10}};
  for (const auto& c : cases) {
    QorGrip::setViewDirReorientThreshold(c.degrees);
    const double radians = c.expected * M_PI / 180;
    EXPECT_NEAR(QorGrip::viewDirReorientThreshold().first, std::cos(radians), 1e-12) << c.degrees;
    EXPECT_NEAR(QorGrip::viewDirReorientThreshold().second, std::sin(radians), 1e-12) << c.degrees;
  }
}

TEST_F(QorGripTest, ReorientationKindsTurnOrFaceTheView)
{
  QorTestGrip grip(nullptr, nullptr);
  QorGripData kind2(2, 0, 1, 0);
  grip.data = &kind2;
  EXPECT_FALSE(grip.reorientToView(KyGeVector3d::kYAxis));
  EXPECT_TRUE(grip.reorientToView(KyGeVector3d::kXAxis));
  EXPECT_TRUE(grip.xAxis().isPerpendicularTo(KyGeVector3d::kXAxis));
  QorGripData never(7, 0, 1, 0);
  grip.data = &never;
  EXPECT_FALSE(grip.reorientToView(KyGeVector3d::kZAxis));
}

/// A grip whose constraint is made only when first wanted; it counts the
/// makings and keeps the X axis it had then.
class QorDeferringGrip : public QorTestGrip {
public:
  QorDeferringGrip() : QorTestGrip(nullptr, nullptr) { deferParts(); }
  void makeParts() override
  {
    ++made;
    madeWithX = xAxis();
    setConstraint(std::make_shared<QorGripConstraintNone>(this));
  }
  int made = 0;
  KyGeVector3d madeWithX;
};

struct DeferredPartsCase {
  const char* name;
  void (*act)(QorDeferringGrip& grip);
  bool makes;
};

const DeferredPartsCase kDeferredParts[] = {
    {"ItsConstraint", [](QorDeferringGrip& g) { (void)g.constraint(); }, true},
    {"ItsWorkingPlane", [](QorDeferringGrip& g) { (void)g.workingPlane(); }, true},
    {"ItsEditModes", [](QorDeferringGrip& g) { (void)g.editModeSwitch(); }, true},
    {"ItsDimensionCount", [](QorDeferringGrip& g) { (void)g.numDimensions(); }, true},
    {"ItsDimensionSet", [](QorDeferringGrip& g) { (void)g.dimensionsAt(0); }, true},
    {"TheStartOfItsDrag", [](QorDeferringGrip& g) { g.gripOpStatus(0); }, true},
    {"AMove", [](QorDeferringGrip& g) { g.moveGripPoint(nullptr, KyGeVector3d::kXAxis); }, true},
    {"AConstrainedMove",
     [](QorDeferringGrip& g) { g.moveGripPointConstrained(nullptr, KyGeVector3d::kXAxis); }, true},
    {"PreparingItsEditModes", [](QorDeferringGrip& g) { g.prepareEditModes(); }, false},
    {"AViewItDoesNotTurnTo", [](QorDeferringGrip& g) { g.reorientToView(KyGeVector3d::kZAxis); },
     false},
    {"TheEndOfItsGrips", [](QorDeferringGrip& g) { g.gripStatus(nullptr, 2); }, false},
};

class QorGripDeferredPartsTest : public QorGripTest,
                                 public ::testing::WithParamInterface<DeferredPartsCase> {};

TEST_P(QorGripDeferredPartsTest, AreMadeOnceWhenFirstWanted)
{
  const DeferredPartsCase& c = GetParam();
  QorDeferringGrip grip;
  ASSERT_TRUE(grip.hasDeferredParts());
  c.act(grip);
  EXPECT_EQ(grip.made, c.makes ? 1 : 0);
  EXPECT_EQ(grip.hasDeferredParts(), !c.makes);
  EXPECT_NE(grip.constraint(), nullptr);
  c.act(grip);
  EXPECT_EQ(grip.made, 1) << "made once";
}

INSTANTIATE_TEST_SUITE_P(Actions, QorGripDeferredPartsTest, ::testing::ValuesIn(kDeferredParts),
                         [](const auto& info) { return std::string(info.param.name); });

// A grip turning to the view has its parts made first, with the axes they
// would have had, made at once, before the turn.
TEST_F(QorGripTest, DeferredPartsAreMadeBeforeTheGripTurns)
{
  QorDeferringGrip grip;
  QorGripData facing(1, 0, 1, 0);
  grip.data = &facing;
  ASSERT_TRUE(grip.reorientToView(KyGeVector3d::kXAxis));
  EXPECT_EQ(grip.made, 1);
  EXPECT_TRUE(grip.madeWithX.isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_FALSE(grip.xAxis().isEqualTo(KyGeVector3d::kXAxis)) << "and then it turned";
}

TEST_F(QorGripTest, OffsetAndAbortRestoreTheStartPoint)
{
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 0, 0});
  EXPECT_EQ(grip.offsetStartPoint(2), Kymo::eNotSupported);
  grip.setDirection({0, 10, 0});
  EXPECT_EQ(grip.offsetStartPoint(2), Kymo::eOk);
  EXPECT_EQ(grip.startPoint(), KyGePoint3d(1, 3, 0));
  grip.setDraggedPoint({7, 7, 7});
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(7, 7, 7));
  grip.dragStatus(nullptr, KyDbGrip::kDragAbort);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(1, 3, 0));
  double size = 0;
  EXPECT_EQ(grip.gripSize(size), Kymo::eNotInViewportDraw);
  EXPECT_EQ(grip.enableConstraint(true), Kymo::eInvalidInput);
}

TEST_F(QorGripTest, ConstraintInputPointFollowsTheHistoryAndTracks)
{
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 1, 0});
  QorGripConstraintNone none(&grip);
  bool changed = false;
  KyGePoint3d moved;
  // Relative input: 10 right of the last point is 10 right of the grip.
  none.inputPoint(changed, moved, true, 4, {5, 5, 0}, {15, 5, 0});
  EXPECT_EQ(none.inputPointValue(), KyGePoint3d(11, 1, 0));
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(11, 1, 0));
  EXPECT_FALSE(changed);
  EXPECT_TRUE(none.hasTrackingMark());
  QorGripConstraintNone fromGrip(&grip);
  fromGrip.inputPoint(changed, moved, true, 0, {1, 1, 0}, {3, 1, 0});
  EXPECT_FALSE(fromGrip.hasTrackingMark());
  fromGrip.inputPoint(changed, moved, false, 0, {9, 9, 0}, {3, 3, 0});
  EXPECT_FALSE(fromGrip.hasTrackingMark());
  EXPECT_EQ(none.gripOpStatus(0), 0);
  EXPECT_TRUE(none.isEnabled());
  none.gripOpStatus(1);
  EXPECT_FALSE(none.isEnabled());
  EXPECT_EQ(none.gripOpStatus(5), 5);
  EXPECT_EQ(none.setPart(0, {}), Kymo::eNotSupported);
}

/// Keeps a point on the X axis and turns the grip a quarter; refuses the
/// half with negative X.
class QorOnXAxis : public QorGripConstraint {
public:
  using QorGripConstraint::QorGripConstraint;
  Kymo::ErrorStatus constrainPoint(KyGePoint3d& point) override
  {
    if (inputPointValue().x < 0)
      return Kymo::eInvalidInput;
    point = KyGePoint3d(inputPointValue().x, 0, 0);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus getGripAxes(KyGeVector3d& x, KyGeVector3d& y) const override
  {
    x = KyGeVector3d::kYAxis;
    y = -KyGeVector3d::kXAxis;
    return Kymo::eOk;
  }
};

// A point the constraint moves is reported to the host with the constraint's
// axes; one it refuses leaves the grip where it was.
TEST_F(QorGripTest, AConstrainedInputPointMovesTheGripAndTurnsItsAxes)
{
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 1, 0});
  QorOnXAxis onAxis(&grip);
  bool changed = false;
  KyGePoint3d moved;
  ASSERT_EQ(onAxis.inputPoint(changed, moved, true, 0, {9, 9, 0}, {3, 4, 0}), Kymo::eOk);
  EXPECT_TRUE(changed);
  EXPECT_EQ(moved, KyGePoint3d(3, 0, 0));
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(3, 0, 0));
  EXPECT_EQ(grip.currentXAxis(), KyGeVector3d::kYAxis);
  EXPECT_TRUE(onAxis.hasTrackingMark());
  changed = false;
  onAxis.inputPoint(changed, moved, true, 0, {9, 9, 0}, {-3, 4, 0});
  EXPECT_FALSE(changed);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(3, 0, 0));
  // From the grip's start point no tracking line is drawn.
  QorTestGrip offset(nullptr, nullptr);
  offset.setGripPoint({1, 0, 0});
  offset.setDirection({0, 10, 0});
  ASSERT_EQ(offset.offsetStartPoint(2), Kymo::eOk);
  QorOnXAxis fromStart(&offset);
  fromStart.inputPoint(changed, moved, true, 0, offset.startPoint(), {3, 4, 0});
  EXPECT_FALSE(fromStart.hasTrackingMark());
}

// A grip's visibility is kept per viewport, whatever the view direction asked
// later, until the host reports the grips done or to be deleted.
TEST_F(QorGripTest, VisibilityIsKeptPerViewportUntilTheGripsAreDone)
{
  QorTestGrip grip(nullptr, nullptr); // hides seen along its X axis
  grip.setGripPoint({1, 0, 0});
  for (int done : {0, 1}) {
    SCOPED_TRACE(done);
    EXPECT_FALSE(grip.isShownIn(2, KyGeVector3d::kXAxis));
    EXPECT_FALSE(grip.isShownIn(2, KyGeVector3d::kZAxis)) << "the viewport's answer stays";
    EXPECT_TRUE(grip.isShownIn(3, KyGeVector3d::kZAxis));
    grip.gripStatus(nullptr, 2);
    EXPECT_FALSE(grip.isShownIn(2, KyGeVector3d::kZAxis)) << "dimension data only";
    grip.gripStatus(nullptr, done);
    EXPECT_TRUE(grip.isShownIn(2, KyGeVector3d::kZAxis));
    grip.gripStatus(nullptr, done);
  }
}

// Without a constraint a move drags the grip by the offset and applies it;
// with one, the constraint's point decides what is applied, and a
// constrained move the grip does not handle itself is applied as a plain one.
TEST_F(QorGripTest, MovesApplyTheOffsetOrTheConstrainedPoint)
{
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  const auto start = [&] { return KyDbLine::cast(line.get())->startPoint(); };
  QorTestGrip free(nullptr, line.get());
  free.setGripPoint({1, 1, 0});
  ASSERT_EQ(free.moveGripPoint(line.get(), {1, 2, 0}), Kymo::eOk);
  EXPECT_EQ(free.currentPoint(), KyGePoint3d(2, 3, 0));
  EXPECT_EQ(start(), KyGePoint3d(1, 2, 0));
  ASSERT_EQ(free.moveGripPointConstrained(line.get(), {3, 0, 0}), Kymo::eOk);
  EXPECT_EQ(free.currentPoint(), KyGePoint3d(4, 1, 0));
  EXPECT_EQ(start(), KyGePoint3d(4, 2, 0));
  EXPECT_EQ(free.moves, 2);

  QorTestGrip held(nullptr, line.get());
  held.setGripPoint({1, 1, 0});
  held.setConstraint(std::make_shared<QorOnXAxis>(&held));
  ASSERT_EQ(held.moveGripPointConstrained(line.get(), {4, 2, 0}), Kymo::eOk);
  EXPECT_EQ(held.currentPoint(), KyGePoint3d(5, 0, 0));
  EXPECT_EQ(start(), KyGePoint3d(8, 1, 0)) << "moved by (4, -1, 0)";
  // A plain move of a constrained grip applies where the grip already is.
  ASSERT_EQ(held.moveGripPoint(line.get(), {9, 9, 9}), Kymo::eOk);
  EXPECT_EQ(held.currentPoint(), KyGePoint3d(5, 0, 0));
  EXPECT_EQ(start(), KyGePoint3d(12, 0, 0));
}

/// A factory's grips, the first two asking for shared graphics.
class QorGraphicsFactory : public QorGripFactory {
public:
  QorGraphicsFactory() : QorGripFactory("QorTest", KyDbLine::desc(), false) {}
  class Grip : public QorTestGrip {
  public:
    using QorTestGrip::QorTestGrip;
    KyRxClass* additionalGraphicsClass() const override { return graphicsClass; }
    KyRxClass* graphicsClass = nullptr;
  };
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    for (int i = 0; i < 3; ++i) {
      auto grip = std::make_shared<Grip>(this, entity);
      grip->setGripPoint({double(i), 0, 0});
      grip->graphicsClass = i < 2 ? QorTestSharedGraphics::desc() : nullptr;
      grips.push_back(grip);
    }
    return Kymo::eOk;
  }
};

// The grips asking for one class of graphics share one object set up for
// the entity; when it refuses its set-up they get none.
TEST_F(QorGripTest, GripsOfOneGraphicsClassShareOneSetUpObject)
{
  QorTestSharedGraphics::rxInit();
  auto made = std::make_unique<QorGraphicsFactory>();
  manager.registerGripFactory(std::move(made));
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    QorTestSharedGraphics::refused() = refused;
    KyDbGripDataArray records;
    ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
    ASSERT_EQ(records.size(), 3u);
    const auto graphicsOf = [&](std::size_t i) {
      return static_cast<QorGrip*>(records[i]->appData())->additionalGraphics();
    };
    EXPECT_FALSE(graphicsOf(2));
    if (refused) {
      EXPECT_FALSE(graphicsOf(0));
      EXPECT_FALSE(graphicsOf(1));
    } else {
      ASSERT_TRUE(graphicsOf(0));
      EXPECT_EQ(graphicsOf(0), graphicsOf(1));
      EXPECT_EQ(static_cast<QorTestSharedGraphics*>(graphicsOf(0).get())->setUpFor, line.get());
    }
    manager.gripStatus(line.get(), KyDbGrip::kGripsToBeDeleted);
  }
  QorTestSharedGraphics::refused() = false;
}

/// A grip state that no longer fits its entity.
class QorStaleState : public QorEditStateGrip {
public:
  bool isValidFor(const KyDbEntity*) const override { return valid; }
  bool valid = false;
};

// Collecting grips drops an entity's grip state that no longer fits it, and
// keeps one that does.
TEST_F(QorGripTest, AGripStateThatNoLongerFitsIsDroppedWhenGripsAreCollected)
{
  add({{1, 0, 0}});
  QorEditStateManager& states = QorEditStateManager::instance();
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  for (bool valid : {true, false}) {
    SCOPED_TRACE(valid);
    auto state = std::make_unique<QorStaleState>();
    state->valid = valid;
    ASSERT_EQ(states.attach(lineId, std::move(state)), Kymo::eOk);
    KyDbGripDataArray records;
    ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
    EXPECT_EQ(states.stateFor(lineId) != nullptr, valid);
    manager.gripStatus(line.get(), KyDbGrip::kGripsToBeDeleted);
    states.removeState(lineId);
  }
}

// The entity's drag start lets shared graphics draw again; its abort
// suppresses them and forgets where the grip was dragged to; a grip's own
// abort resets them.
TEST_F(QorGripTest, DragStatusResetsOrSuppressesTheGripsGraphics)
{
  struct Resettable : QorGripAdditionalGraphics {
    void reset() override { ++resets; }
    int resets = 0;
  };
  auto graphics = std::make_shared<Resettable>();
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 0, 0});
  grip.setXAxis(KyGeVector3d::kYAxis);
  grip.setAdditionalGraphics(graphics);
  EXPECT_EQ(grip.additionalGraphics(), graphics);
  constexpr unsigned both =
      QorGripAdditionalGraphics::kDrawn | QorGripAdditionalGraphics::kSuppressed;
  graphics->bits = both;
  grip.dragStatus(nullptr, 0);
  EXPECT_EQ(graphics->bits, 0u);
  grip.setDraggedPoint({5, 5, 0});
  grip.setDraggedXAxis(KyGeVector3d::kZAxis);
  grip.dragStatus(nullptr, 1);
  EXPECT_EQ(graphics->bits, 0u);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(5, 5, 0));
  grip.dragStatus(nullptr, 2);
  EXPECT_EQ(graphics->bits, both);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(grip.currentXAxis(), KyGeVector3d::kYAxis);
  grip.gripOpStatus(1);
  EXPECT_EQ(graphics->resets, 0);
  grip.gripOpStatus(2);
  EXPECT_EQ(graphics->resets, 1);
  EXPECT_EQ(grip.lastOpStatus(), 2);
}

/// Hears every call its host record forwards; shown or hidden as told.
class QorCallbackGrip : public QorGrip {
public:
  using QorGrip::QorGrip;
  const QorGripData* gripData() const override { return data; }
  bool isShownInCurrentViewport() override { return shown; }
  bool isShownIn(int viewport, const KyGeVector3d& direction) override
  {
    heard.push_back("shown in " + std::to_string(viewport) +
                    (direction.isParallelTo(KyGeVector3d::kXAxis) ? " along X" : ""));
    return shown;
  }
  Kymo::ErrorStatus hotGrip(int flags) override
  {
    const KyDbUndoController* undo = objectId().database()->undoController();
    heard.push_back("hot " + std::to_string(flags) + (undo->isGroupOpen() ? " in a group" : ""));
    return Kymo::eZeroLength;
  }
  Kymo::ErrorStatus hover(int flags) override
  {
    heard.push_back("hover " + std::to_string(flags));
    return Kymo::eOutOfRange;
  }
  bool worldDraw(KyGiWorldDraw*, int type, KyGePoint3d*, double size) override
  {
    heard.push_back("world " + std::to_string(type) + " " + std::to_string(int(size)));
    return true;
  }
  void viewportDraw(KyGiViewportDraw*, int type, KyGePoint3d*, double size) override
  {
    heard.push_back("viewport " + std::to_string(type) + " " + std::to_string(int(size)));
  }
  void gripOpStatus(int status) override { heard.push_back("status " + std::to_string(status)); }
  const char* toolTip(KyDbGripData*) override { return "the grip's own"; }
  void hoverDimension(KyDbObjectId, double scale, KyDbDimDataPtrArray&) override
  {
    heard.push_back("hover dimension " + std::to_string(int(scale)));
  }
  void hotGripDimension(KyDbObjectId, double scale, KyDbDimDataPtrArray&) override
  {
    heard.push_back("hot dimension " + std::to_string(int(scale)));
  }
  const QorGripData* data = nullptr;
  bool shown = true;
  std::vector<std::string> heard;
};

/// Answers for the grip's input point and counts how often it is asked.
class QorCountedConstraint : public QorGripConstraintNone {
public:
  using QorGripConstraintNone::QorGripConstraintNone;
  Kymo::ErrorStatus inputPoint(bool& changed, KyGePoint3d& point, bool, int, const KyGePoint3d&,
                               const KyGePoint3d&) override
  {
    ++asked;
    changed = true;
    point = KyGePoint3d(7, 7, 7);
    return Kymo::eZeroLength;
  }
  int asked = 0;
};

// Each host callback reaches its grip's own operation. A grip hidden in the
// current viewport answers a click with 3 and has no tooltip, hover,
// dimensions or input point, yet still draws for the world and hears its
// drag status; its viewport draw asks the viewport's own number and view.
// An action grip's click is one undo group of its drawing.
TEST_F(QorGripTest, HostCallbacksReachTheGripBehindTheirGates)
{
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForRead);
  QorGripData plain(0, 0, 1, 0), action(0, 0, 1, QorGripData::kActionGrip);
  QorCallbackGrip grip(nullptr, line.get());
  grip.data = &plain;
  grip.setGripPoint({1, 0, 0});
  auto constraint = std::make_shared<QorCountedConstraint>(&grip);
  grip.setConstraint(constraint);
  const std::unique_ptr<KyDbGripData> made = grip.makeHostGripData();
  KyDbGripData* record = made.get();
  KyDbDimDataPtrArray dimensions;
  KyGiRecorder recorder(&db);
  KyGiViewParams side;
  side.direction = KyGeVector3d(1, 0, 0);
  side.windowId = 3;
  recorder.setView(side);
  recorder.begin();
  struct Answers {
    Kymo::ErrorStatus hot, hover, input;
    bool world;
    const char* tip;
  };
  const auto callAll = [&] {
    grip.heard.clear();
    Answers got{};
    got.hot = record->hotGripFunc()(record, lineId, 5);
    got.hover = record->hoverFunc()(record, lineId, 6);
    got.world = record->worldDraw()(record, &recorder.worldDraw(), lineId, KyDbGrip::kHotGrip,
                                    nullptr, 2.0);
    record->viewportDraw()(record, &recorder.viewportDraw(), lineId, KyDbGrip::kHoverGrip, nullptr,
                           7);
    record->gripOpStatFunc()(record, lineId, KyDbGrip::kGripEnd);
    got.tip = record->toolTipFunc()(record);
    record->hoverDimensionFunc()(record, lineId, 2.0, dimensions);
    record->hotGripDimensionFunc()(record, lineId, 3.0, dimensions);
    bool changed = false;
    KyGePoint3d point;
    got.input = record->inputPointFunc()(record, lineId, changed, point, true, 0, {}, {1, 1, 0});
    return got;
  };
  Answers shown = callAll();
  EXPECT_EQ(shown.hot, Kymo::eZeroLength);
  EXPECT_EQ(shown.hover, Kymo::eOutOfRange);
  EXPECT_TRUE(shown.world);
  EXPECT_STREQ(shown.tip, "the grip's own");
  EXPECT_EQ(shown.input, Kymo::eZeroLength);
  EXPECT_EQ(constraint->asked, 1);
  EXPECT_EQ(grip.heard, (std::vector<std::string>{"hot 5", "hover 6", "world 2 2",
                                                  "shown in 3 along X", "viewport 1 7", "status 1",
                                                  "hover dimension 2", "hot dimension 3"}));

  grip.shown = false;
  const Answers hidden = callAll();
  EXPECT_EQ(hidden.hot, Kymo::eInvalidInput);
  EXPECT_EQ(hidden.hover, Kymo::eOk);
  EXPECT_TRUE(hidden.world);
  EXPECT_EQ(hidden.tip, nullptr);
  EXPECT_EQ(hidden.input, Kymo::eOk);
  EXPECT_EQ(constraint->asked, 1);
  EXPECT_EQ(grip.heard, (std::vector<std::string>{"world 2 2", "shown in 3 along X", "status 1"}));

  grip.shown = true;
  grip.data = &action;
  grip.heard.clear();
  EXPECT_EQ(record->hotGripFunc()(record, lineId, 8), Kymo::eZeroLength);
  EXPECT_EQ(grip.heard, std::vector<std::string>{"hot 8 in a group"});
  EXPECT_FALSE(db.undoController()->isGroupOpen());
  // An action grip of an entity in no drawing has no undo to group in.
  QorCallbackGrip loose;
  loose.data = &action;
  loose.setGripPoint({});
  const std::unique_ptr<KyDbGripData> looseRecord = loose.makeHostGripData();
  EXPECT_EQ(looseRecord->hotGripFunc()(looseRecord.get(), {}, 0), Kymo::eHandledGripClick);
  EXPECT_TRUE(loose.heard.empty());
  recorder.end();
}

// Input from elsewhere draws two lines in the first traits: from the last
// point to the cursor, and from the grip to where the constraint started.
TEST_F(QorGripTest, TrackingLinesAreDrawnOnlyForInputFromElsewhere)
{
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 1, 0});
  QorOnXAxis onAxis(&grip);
  KyDbDatabase drawing(true);
  KyGiRecorder recorder(&drawing);
  const auto drawn = [&] {
    recorder.begin();
    QorStreamKyGi stream(&drawing, &recorder.worldDraw());
    onAxis.drawTracking(&stream);
    return recorder.end().primitives;
  };
  EXPECT_TRUE(drawn().empty()) << "no input yet";
  bool changed = false;
  KyGePoint3d moved;
  onAxis.inputPoint(changed, moved, true, 0, {9, 9, 0}, {3, 4, 0});
  const std::vector<KyGiPrimitive> lines = drawn();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<KyGePoint3d>{{9, 9, 0}, {3, 4, 0}}));
  EXPECT_EQ(lines[1].points, (std::vector<KyGePoint3d>{{1, 1, 0}, {3, 4, 0}}));
  for (const KyGiPrimitive& line : lines) {
    EXPECT_EQ(line.traits.color, qorIndexColor(253));
    EXPECT_EQ(line.traits.lineWeight, 15);
  }
}

/// Counts how often it is drawn.
class QorCountedGraphics : public QorGripAdditionalGraphics {
public:
  void drawFor(KyDbObjectId, QorStreamKymo*) override { ++drawn; }
  int drawn = 0;
};

struct SharedGraphicsCase {
  const char* name;
  unsigned bits;
  std::vector<int> drawTypes; ///< each drawn by both grips in turn
  int wantDrawn;
};

// Graphics shared by the grips of one entity are drawn once per drag
// frame (types 2 and 3) but for each grip when hovered or hot (0 and 1);
// suppressed graphics never.
const SharedGraphicsCase kSharedGraphicsCases[] = {
    {"onceForADragFrame", 0, {2}, 1},
    {"onceForTwoDragFrames", 0, {2, 3}, 1},
    {"forEachGripWhenHot", 0, {1}, 2},
    {"aHotDrawStartsTheDragAfresh", 0, {2, 0, 2}, 4},
    {"neverWhenSuppressed", QorGripAdditionalGraphics::kSuppressed, {0, 2}, 0},
};

class QorGripSharedGraphicsTest : public QorGripTest,
                                  public ::testing::WithParamInterface<SharedGraphicsCase> {};

TEST_P(QorGripSharedGraphicsTest, AreDrawnOnceForAllTheirGripsWhileDragging)
{
  const SharedGraphicsCase& c = GetParam();
  auto graphics = std::make_shared<QorCountedGraphics>();
  graphics->bits = c.bits;
  QorTestGrip first(nullptr, nullptr), second(nullptr, nullptr);
  first.setAdditionalGraphics(graphics);
  second.setAdditionalGraphics(graphics);
  KyGiRecorder recorder(&db);
  recorder.begin();
  for (int drawType : c.drawTypes)
    for (QorTestGrip* grip : {&first, &second})
      grip->viewportDraw(&recorder.viewportDraw(), drawType, nullptr, 5);
  recorder.end();
  EXPECT_EQ(graphics->drawn, c.wantDrawn);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorGripSharedGraphicsTest,
                         ::testing::ValuesIn(kSharedGraphicsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A grip with nothing constraining it draws its rubber band while dragged,
// not while the cursor only hovers over it.
TEST_F(QorGripTest, AnUnconstrainedGripDrawsALineFromItsStartWhileDragged)
{
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 1, 0});
  grip.setConstraint(std::make_shared<QorGripConstraintNone>(&grip));
  grip.gripOpStatus(0);
  grip.setDraggedPoint({4, 5, 0});
  KyGiRecorder recorder(&db);
  const auto bands = [&](int drawType) {
    recorder.begin();
    grip.viewportDraw(&recorder.viewportDraw(), drawType, nullptr, 5);
    const std::vector<KyGiPrimitive> drawn = recorder.end().primitives;
    return std::ranges::count_if(drawn, [](const KyGiPrimitive& p) {
      return p.points == std::vector<KyGePoint3d>{{1, 1, 0}, {4, 5, 0}};
    });
  };
  EXPECT_EQ(bands(0), 0);
  EXPECT_EQ(bands(2), 1);
  EXPECT_EQ(bands(3), 1);
}

TEST_F(QorGripTest, AConstrainedMoveTakesTheAxesOnlyWhenAsked)
{
  QorTestGrip grip(nullptr, nullptr);
  grip.setGripPoint({1, 1, 0});
  QorOnXAxis onAxis(&grip);
  ASSERT_EQ(onAxis.moveBy({4, 2, 0}, false), Kymo::eOk);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(5, 0, 0));
  EXPECT_EQ(onAxis.inputPointValue(), KyGePoint3d(5, 3, 0));
  EXPECT_EQ(grip.currentXAxis(), KyGeVector3d::kXAxis);
  ASSERT_EQ(onAxis.moveBy({1, 2, 0}, true), Kymo::eOk);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(2, 0, 0));
  EXPECT_EQ(grip.currentXAxis(), KyGeVector3d::kYAxis);
  EXPECT_EQ(onAxis.moveBy({-9, 0, 0}, true), Kymo::eOk);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(2, 0, 0)) << "a refused point moves nothing";
}

TEST_F(QorGripTest, EnabledGripsAreLearnedFromASampleOnce)
{
  // A class that makes no sample counts as enabled and is not kept.
  EXPECT_TRUE(manager.isGripEnabled(KyDbLine::desc(), KyDbLine::desc(), false));
  EXPECT_TRUE(manager.isGripEnabled(QorGrip::desc(), KyDbLine::desc(), false));
  manager.setGripEnabled(QorGrip::desc(), KyDbLine::desc(), false, false);
  EXPECT_FALSE(manager.isGripEnabled(QorGrip::desc(), KyDbLine::desc(), false));
  EXPECT_TRUE(manager.isGripEnabledByDefault(QorGrip::desc(), KyDbLine::desc()));
  manager.setDimensionTextSize(5);
  EXPECT_EQ(manager.dimensionTextSize(), 1);
}

} // namespace

namespace {

// A grip keeps the constraint its factory gave it; an action grip gets none,
// any other grip the None constraint.
TEST_F(QorGripTest, OnlyPlainGripsWithoutConstraintGetTheNoneConstraint)
{
  static QorGripData action(0, 0, 1, QorGripData::kActionGrip | QorGripData::kEnabledByDefault);
  struct Own : QorGripConstraintNone {
    using QorGripConstraintNone::QorGripConstraintNone;
  };
  struct Factory : QorTestFactory {
    using QorTestFactory::QorTestFactory;
    Kymo::ErrorStatus createGrips(KyDbEntity* entity, double size, const KyGeVector3d& view,
                                  QorGripPointArray2& grips) override
    {
      QorTestFactory::createGrips(entity, size, view, grips);
      static_cast<QorTestGrip&>(*grips[0]).data = &action;
      grips[1]->setConstraint(std::make_shared<Own>(grips[1].get()));
      return Kymo::eOk;
    }
  };
  manager.registerGripFactory(
      std::make_unique<Factory>(std::vector<KyGePoint3d>{{0, 0, 0}, {5, 0, 0}, {7, 0, 0}}));
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  KyDbGripDataArray records;
  ASSERT_EQ(manager.getGripPoints(line.get(), records, 1, 1, KyGeVector3d::kZAxis, 0), Kymo::eOk);
  ASSERT_EQ(records.size(), 3u);
  const auto gripAt = [&](std::size_t i) { return static_cast<QorGrip*>(records[i]->appData()); };
  EXPECT_FALSE(gripAt(0)->constraint());
  EXPECT_TRUE(dynamic_cast<Own*>(gripAt(1)->constraint().get()));
  EXPECT_TRUE(QorGripConstraintNone::cast(gripAt(2)->constraint().get()));
  EXPECT_FALSE(dynamic_cast<Own*>(gripAt(2)->constraint().get()));
  manager.gripStatus(line.get(), KyDbGrip::kGripsToBeDeleted);
}

// The grips the display-representation factory keeps go when any module
// takes its factories away: their code may be gone with it.
TEST_F(QorGripTest, UnregisteringAModuleEmptiesTheDisplayRepresentationCache)
{
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForRead);
  auto grip = std::make_shared<QorGrip>(&manager.dispRepFactory(), line.get());
  manager.dispRepFactory().cacheGrip(grip);
  const std::weak_ptr<QorGrip> kept = grip;
  grip.reset();
  ASSERT_FALSE(kept.expired());
  manager.unregisterGripFactories("NoSuchModule");
  EXPECT_TRUE(kept.expired());
}

} // namespace
