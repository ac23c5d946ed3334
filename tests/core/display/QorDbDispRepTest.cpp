// QorDbDispRepTest.cpp - the draw protocol of display representations and
// drawing an object through the display manager and a display set.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "KyRxClass.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDict.h"
#include "QorDispRepMgr.h"
#include "QorStreamTestDrawing.h"

/// The family entity the tests draw.
class QorTestDispEntity : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorTestDispEntity)
  const KyGeMatrix3d* ecsMatrix() const override { return &ecs; }
  KyGeMatrix3d ecs;
};

/// Draws one line along X; its begin status and a nested draw are set by the test.
class QorTestDispRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestDispRep)
  const KyRxClass* objectClass() const override { return QorTestDispEntity::desc(); }
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override
  {
    calls.push_back("begin");
    QorDbDispRep::beginDraw(stream, data);
    return beginStatus;
  }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override
  {
    calls.push_back("geometry");
    dataSeen.push_back(data);
    depthSeen.push_back(drawDepth());
    stream->line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    if (nested) {
      auto inner = std::exchange(nested, nullptr);
      inner(stream);
    }
    return 1;
  }
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override
  {
    calls.push_back("end");
    QorDbDispRep::endDraw(stream, data);
  }

  Kymo::ErrorStatus beginStatus = Kymo::eOk;
  std::function<void(QorStreamKymo*)> nested;
  std::vector<std::string> calls;
  std::vector<const QorDispRepTData*> dataSeen;
  std::vector<int> depthSeen;
};

KYRX_DEFINE_MEMBERS(QorTestDispEntity, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorTestDispEntity; })
KYRX_DEFINE_MEMBERS(QorTestDispRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestDispRep; })

namespace {

/// Keeps the colour index each line was drawn with.
class QorColorRecordingStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    QorRecordingStream::linePrimitive(from, to);
    colors.push_back(currentColorIndex());
  }
  std::vector<std::uint16_t> colors;
};

class QorDbDispRepTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    qorStreamTestSetUp();
    QorTestDispEntity::rxInit();
    QorTestDispRep::rxInit();
    kyrxBuildClassHierarchy();
  }

  void SetUp() override
  {
    auto entity = std::make_unique<QorTestDispEntity>();
    entityId = drawing.append(db.modelSpaceId(), std::move(entity));
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorTestDispRep", std::make_unique<QorTestDispRep>(), &repId), Kymo::eOk);
    QorDict sets("QOR_DISP_REP_SETS", QorDbDispRepSet::desc(), nullptr, false, &db);
    ASSERT_TRUE(sets.isValid());
    auto set = std::make_unique<QorDbDispRepSet>();
    ASSERT_EQ(set->addDispRep(repId), Kymo::eOk);
    ASSERT_EQ(sets.setAt("Model", std::move(set), &setId), Kymo::eOk);
  }

  /// Draws the entity by the manager with the set current, the representation open meanwhile.
  int drawByManager()
  {
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    stream.pushDisplayRepSet(set.get());
    stream.pushObject(entity.get());
    const int result = QorDispRepMgr(&db).draw(&stream);
    stream.popObject();
    stream.popDisplayRepSet();
    return result;
  }

  /// The representation, kept open for write while the test inspects it.
  QorTestDispRep* openRep()
  {
    rep = std::make_unique<KyDbOpenGuard<QorTestDispRep>>(repId, KyDbOpenMode::eForWrite);
    return rep->get();
  }

  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorColorRecordingStream stream{&db};
  KyDbObjectId entityId, repId, setId;
  std::unique_ptr<KyDbOpenGuard<QorTestDispRep>> rep;
};

void expectPlaceholder(const QorColorRecordingStream& stream, double s,
                       const KyGeVector3d& at = KyGeVector3d())
{
  ASSERT_EQ(stream.polylines.size(), 1u);
  // The five-point outline reaches the sink as a closed square.
  const std::vector<KyGePoint3d> square = {KyGePoint3d(-s, -s, 0) + at, KyGePoint3d(s, -s, 0) + at,
                                           KyGePoint3d(s, s, 0) + at, KyGePoint3d(-s, s, 0) + at};
  EXPECT_EQ(stream.polylines[0].points, square);
  EXPECT_TRUE(stream.polylines[0].closed);
  ASSERT_EQ(stream.lines.size(), 5u); // four sides, then the diagonal
  EXPECT_EQ(stream.lines[4].from, KyGePoint3d(-s, -s, 0) + at);
  EXPECT_EQ(stream.lines[4].to, KyGePoint3d(s, s, 0) + at);
  for (std::uint16_t color : stream.colors)
    EXPECT_EQ(color, 2);
}

TEST_F(QorDbDispRepTest, ManagerDrawsTheEntityByTheSetsRepresentation)
{
  EXPECT_EQ(drawByManager(), 0);
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_EQ(stream.lines[0].to, KyGePoint3d(1, 0, 0));
  EXPECT_EQ(openRep()->calls, (std::vector<std::string>{"begin", "geometry", "end"}));
  EXPECT_EQ(stream.currentDisplayRep(), nullptr);
}

TEST_F(QorDbDispRepTest, BeginStatusDecidesBetweenNothingPlaceholderAndGeometry)
{
  struct Case {
    Kymo::ErrorStatus begin;
    int result;
    bool placeholder;
  };
  const Case cases[] = {{Kymo::eOk, 1, false},
                        {QorDbDispRep::kSkipObject, 0, false},
                        {QorDbDispRep::kSkipQuickOsnap, 0, false},
                        {Kymo::eInvalidInput, 1, true}};
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.begin));
    QorColorRecordingStream fresh(&db);
    QorTestDispRep* r = openRep();
    r->beginStatus = c.begin;
    fresh.pushObject(entity.get());
    EXPECT_EQ(r->draw(&fresh), c.result);
    EXPECT_EQ(r->calls.back(), "end"); // end runs in every case
    EXPECT_EQ(r->drawDepth(), 0);
    if (c.placeholder)
      expectPlaceholder(fresh, 5.0);
    else
      EXPECT_EQ(fresh.lines.size(), c.begin == Kymo::eOk ? 1u : 0u);
    rep.reset();
  }
}

TEST_F(QorDbDispRepTest, PlaceholderSitsInTheEntitysCoordinateSystem)
{
  {
    KyDbOpenGuard<QorTestDispEntity> entity(entityId, KyDbOpenMode::eForWrite);
    entity->setDisplayManagerFlag(true);
    entity->ecs = KyGeMatrix3d::translation(KyGeVector3d(10, 20, 0));
  }
  // A placeholder entity draws the square by the manager, not its representations.
  EXPECT_EQ(drawByManager(), 0);
  expectPlaceholder(stream, 5.0, KyGeVector3d(10, 20, 0));
  EXPECT_TRUE(openRep()->calls.empty());
  EXPECT_FALSE(stream.isTransformActive());
}

TEST_F(QorDbDispRepTest, NestedDrawUsesItsOwnDataAndTheFirstIsReusedAfter)
{
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  stream.pushObject(entity.get());
  QorTestDispRep* r = openRep();
  r->nested = [r](QorStreamKymo* s) { r->draw(s); };
  EXPECT_EQ(r->draw(&stream), 1);
  EXPECT_EQ(r->draw(&stream), 1);
  ASSERT_EQ(r->dataSeen.size(), 3u);
  EXPECT_NE(r->dataSeen[0], r->dataSeen[1]);
  EXPECT_EQ(r->dataSeen[2], r->dataSeen[0]);
  EXPECT_EQ(r->depthSeen, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(r->drawDepth(), 0);
  EXPECT_EQ(r->pooledDataCount(), 1u);
}

TEST_F(QorDbDispRepTest, ManagerRefusesWithoutSetOrObjectAndWhileSuppressed)
{
  QorDispRepMgr manager(&db);
  EXPECT_EQ(manager.draw(&stream), 3); // no object
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  stream.pushObject(entity.get());
  EXPECT_EQ(manager.draw(&stream), 3); // no set
  manager.setDrawingSuppressed(true);
  EXPECT_EQ(manager.draw(&stream), 2);
  EXPECT_TRUE(stream.lines.empty());
}

TEST_F(QorDbDispRepTest, SetLooksUpExactClassesAndSeesEditsAfterClosing)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  const KyDbObjectIdArray* ids = nullptr;
  ASSERT_EQ(set->getDispRepsFor(QorTestDispEntity::desc(), ids), Kymo::eOk);
  EXPECT_EQ(*ids, KyDbObjectIdArray{repId});
  EXPECT_EQ(set->getDispRepsFor(QorDbEntity::desc(), ids), Kymo::eInvalidInput);
  EXPECT_EQ(set->addDispRep(repId), Kymo::eAlreadyPresent);
  EXPECT_EQ(set->addDispRep(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(set->removeDispRep(repId), Kymo::eOk);
  ASSERT_EQ(set->getDispRepsFor(QorTestDispEntity::desc(), ids), Kymo::eOk); // still the old answer
  set.close();
  KyDbOpenGuard<QorDbDispRepSet> reopened(setId, KyDbOpenMode::eForRead);
  EXPECT_EQ(reopened->getDispRepsFor(QorTestDispEntity::desc(), ids), Kymo::eInvalidInput);
}

TEST_F(QorDbDispRepTest, ViewDirectionIndices)
{
  const QorDbDispRep base;
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(0, 0, 5)), 0);
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(0, 0, -1)), 1);
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(1, 0, 0)), 2);
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(1, 0, 1)), 6);
}

TEST_F(QorDbDispRepTest, OpenRefusesAnotherClass)
{
  QorDbDispRep* opened = nullptr;
  EXPECT_EQ(QorDbDispRep::open(opened, setId, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(opened, nullptr);
  ASSERT_EQ(QorDbDispRep::open(opened, repId, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_TRUE(opened->storedSwitch());
  EXPECT_EQ(opened->selectionMarker(), 1);
  EXPECT_TRUE(opened->isOsnapCacheOn());
  EXPECT_FALSE(opened->isClassDefault());
  opened->close();
}

} // namespace
