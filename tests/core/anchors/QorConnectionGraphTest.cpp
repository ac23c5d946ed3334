// QorConnectionGraphTest.cpp - the connection graph of a space: objects whose
// curves meet are connected both ways, a full component takes no more, a
// removed object leaves no connection behind, and suspended graphs tell
// nobody until they notify.
#include <gtest/gtest.h>

#include "KyGeLineSeg3d.h"
#include "KyRxClass.h"
#include "QorAnchorsTestEnv.h"
#include "QorConnectionComponent.h"
#include "QorConnectionGraph.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbEntity.h"
#include "QorLayers.h"

/// A line segment component, limited when given a maximum.
class QorTestSegmentComponent : public QorConnectionComponentCurve {
public:
  KYRX_DECLARE_MEMBERS(QorTestSegmentComponent)
  std::unique_ptr<KyGeCurve3d> curve() const override
  {
    // Made from the current end points on each call, so a test moves the segment just by assigning
    // start and end.
    return std::make_unique<KyGeLineSeg3d>(start, end);
  }
  // The result says whether there is a limit at all: a maximum of 0 means any number, 1 or more is
  // the limit itself.
  bool maxConnections(int& max) const override
  {
    max = maximum;
    return maximum > 0;
  }
  KyGePoint3d start, end;
  int maximum = 0;
};

/// An entity that offers one segment.
class QorTestSegmentEntity : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorTestSegmentEntity)
  int connectionComponentCount() const override { return 1; }
  QorConnectionComponent* connectionComponentAt(int index) const override
  {
    return index == 0 ? &component : nullptr;
  }
  // Mutable because the const accessor above hands out a plain pointer to it. The entity owns the
  // component, so the pointer is good only as long as the entity object is.
  mutable QorTestSegmentComponent component;
};

KYRX_DEFINE_MEMBERS(QorTestSegmentComponent, QorConnectionComponentCurve, 40,
                    []() -> KyRxObject* { return new QorTestSegmentComponent; })
KYRX_DEFINE_MEMBERS(QorTestSegmentEntity, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorTestSegmentEntity; })

namespace {

class QorConnectionGraphTest : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    // The base fixture comes first, since the graph made below needs its database.
    QorAnchorsTest::SetUp();
    // SetUp() runs for each test but classes are registered once per process; the static
    // initializer sees to that. Both rxInit() calls come before the hierarchy is built, so that it
    // includes the new classes.
    static const bool registered = [] {
      QorTestSegmentComponent::rxInit();
      QorTestSegmentEntity::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // This graph belongs to the fixture and is fed by hand through addEntity(), removeEntity() and
    // updateEntity(). The drawing keeps graphs of its own, which follow the entities' closes.
    mGraph = std::make_unique<QorCgGraph>(&mDb, mDb.modelSpaceId());
  }

  // The segment ends up in two graphs: append() lets the drawing's own graph see it, and the
  // explicit addEntity() enters it in mGraph. The end points and the maximum are set before
  // append(), because connections are worked out from them.
  KyDbObjectId addSegment(const KyGePoint3d& start, const KyGePoint3d& end, int maximum = 0)
  {
    auto entity = std::make_unique<QorTestSegmentEntity>();
    entity->component.start = start;
    entity->component.end = end;
    entity->component.maximum = maximum;
    const KyDbObjectId id = append(std::move(entity));
    KyDbOpenGuard<QorDbEntity> opened(id, KyDbOpenMode::eForRead);
    mGraph->addEntity(opened.get(), true);
    return id;
  }

  /// The ids the object's components lead to.
  std::vector<KyDbObjectId> partners(KyDbObjectId id) const
  {
    // One id is listed per connection and duplicates are kept, so comparing with Ids{b} also
    // proves that there is just one connection. An object the graph does not hold gives an empty
    // list.
    std::vector<KyDbObjectId> ids;
    const QorCgEntity* node = mGraph->findEntity(id);
    for (int i = 0; node && i < node->componentCount(); ++i)
      for (int k = 0; k < node->componentAt(i)->connectionCount(); ++k)
        ids.push_back(node->componentAt(i)->connectionAt(k)->to->entity->id);
    return ids;
  }

  // Only for objects that mGraph holds, as the removal is expected to report true. It leaves the
  // drawing's own graph alone.
  void remove(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbEntity> opened(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(mGraph->removeEntity(opened.get(), true));
  }

  std::unique_ptr<QorCgGraph> mGraph;
};

using Ids = std::vector<KyDbObjectId>;

TEST_F(QorConnectionGraphTest, CurvesMeetingEndToEndAreConnectedBothWaysAndCrossingOnesNot)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  // Passes through a at (1, 0, 0), the middle of both segments. No end lies there, so the object
  // gets a node but no partner.
  const KyDbObjectId crossing = addSegment({1, -1, 0}, {1, 1, 0});
  EXPECT_EQ(partners(a), Ids{b});
  EXPECT_EQ(partners(b), Ids{a});
  EXPECT_TRUE(partners(crossing).empty());
  EXPECT_NE(mGraph->findEntity(crossing), nullptr) << "added without connections";
}

TEST_F(QorConnectionGraphTest, ALongComponentInManyCellsIsConnectedOnce)
{
  // The box of this segment is 5000 by 3000, so a search by place can come upon it many times.
  // Each find must lead to the same single connection, and removing b must leave nothing of it
  // behind.
  const KyDbObjectId a = addSegment({0, 0, 0}, {5000, 3000, 0});
  const KyDbObjectId b = addSegment({5000, 3000, 0}, {5000, 6000, 0});
  EXPECT_EQ(partners(a), Ids{b});
  EXPECT_EQ(partners(b), Ids{a});
  remove(b);
  EXPECT_TRUE(partners(a).empty());
}

TEST_F(QorConnectionGraphTest, AFullComponentTakesNoMoreButTheObjectIsStillAdded)
{
  // The last argument limits the hub to one connection, which first takes up. All three segments
  // touch (2, 0, 0), so third would meet both others but gets first alone.
  const KyDbObjectId hub = addSegment({0, 0, 0}, {2, 0, 0}, 1);
  const KyDbObjectId first = addSegment({2, 0, 0}, {2, 3, 0});
  const KyDbObjectId third = addSegment({2, 0, 0}, {5, 0, 0});
  EXPECT_EQ(partners(hub), Ids{first});
  EXPECT_EQ(partners(third), Ids{first}) << "it meets the free end's other partner only";
  EXPECT_NE(mGraph->findEntity(third), nullptr);
}

TEST_F(QorConnectionGraphTest, RemovingAnObjectLeavesNoConnectionToItAndTellsItsPartners)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  // Suspended before the removal so that the changed ids are held back and can be read below.
  mGraph->suspend();
  remove(b);
  EXPECT_TRUE(partners(a).empty());
  EXPECT_EQ(mGraph->findEntity(b), nullptr);
  // The partner left behind is listed, the removed object itself is not.
  EXPECT_EQ(mGraph->changedIds(), std::set<KyDbObjectId>{a});
  EXPECT_EQ(mGraph->resume(), 0);
  mGraph->notify();
  EXPECT_TRUE(mGraph->changedIds().empty());
  // A resume() without a matching suspend() must not push the count below 0, or a later suspend()
  // would no longer hold anything back.
  EXPECT_EQ(mGraph->resume(), 0) << "the count stays at 0";
}

TEST_F(QorConnectionGraphTest, ASuspendedGraphTellsNobodyUntilItNotifies)
{
  // Suspensions nest: after two calls the first resume() returns 1, the number still open, and the
  // second returns 0.
  mGraph->suspend();
  mGraph->suspend();
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  // Adding a changes nobody else and adding b changes a. The newcomer is not listed as changed.
  EXPECT_EQ(mGraph->changedIds(), std::set<KyDbObjectId>{a});
  EXPECT_EQ(mGraph->resume(), 1);
  // With one suspension still open, notify() must keep the list; dropping it here would lose the
  // news for a.
  mGraph->notify();
  EXPECT_FALSE(mGraph->changedIds().empty()) << "still suspended once";
  EXPECT_EQ(mGraph->resume(), 0);
  mGraph->notify();
  EXPECT_TRUE(mGraph->changedIds().empty());
  EXPECT_EQ(partners(b), Ids{a});
}

TEST_F(QorConnectionGraphTest, UpdatingAMovedObjectConnectsItWhereItNowLies)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({5, 0, 0}, {6, 0, 0});
  EXPECT_TRUE(partners(a).empty());
  {
    // The component is mutable, so opening for read is enough to move it. The graph learns of the
    // move only through updateEntity(), which has to drop the old place and search at the new one.
    KyDbOpenGuard<QorTestSegmentEntity> moved(b, KyDbOpenMode::eForRead);
    moved->component.start = KyGePoint3d(2, 0, 0);
    mGraph->updateEntity(moved.get());
  }
  EXPECT_EQ(partners(a), Ids{b});
  EXPECT_EQ(partners(b), Ids{a});
}

// ---- the drawing's graphs, fed by the entities' closes ----

Ids connectedTo(KyDbObjectId id, const KyRxClass* cls = nullptr, bool exact = false)
{
  // Asks the drawing's graphs, not mGraph. Without a class each connected object counts; with one,
  // exact decides whether derived component classes match too.
  Ids ids;
  QorCgGraphMgr::getConnectedObjects(ids, id, cls, exact);
  return ids;
}

TEST_F(QorConnectionGraphTest, TheDrawingConnectsObjectsAsTheyCloseAndDropsErasedOnes)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  // Makes a chain: b touches a at (2, 0, 0) and c at (2, 3, 0), while a and c touch only b.
  // Erasing b must therefore leave both without partners.
  const KyDbObjectId c = addSegment({2, 3, 0}, {0, 3, 0});
  EXPECT_EQ(connectedTo(a), Ids{b});
  EXPECT_EQ(connectedTo(b), (Ids{a, c}));
  {
    // The inner scope closes the entity before the checks, because the drawing's graph is updated
    // on the close.
    KyDbOpenGuard<QorDbEntity> erased(b, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  EXPECT_TRUE(connectedTo(a).empty());
  EXPECT_TRUE(connectedTo(c).empty());
}

TEST_F(QorConnectionGraphTest, ConnectedObjectsOfAnExactClassLeaveOutDerivedComponents)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  // The class is compared with that of the component, not of the entity. The partner's component
  // is a QorTestSegmentComponent, so an exact search for its base class finds nothing, while a
  // search that allows derived classes finds it.
  EXPECT_TRUE(connectedTo(a, QorConnectionComponentCurve::desc(), true).empty());
  EXPECT_EQ(connectedTo(a, QorConnectionComponentCurve::desc(), false), Ids{b});
  EXPECT_EQ(connectedTo(a, QorTestSegmentComponent::desc(), true), Ids{b});
}

} // namespace

/// An entity that offers two segments, an L from (0, 0) through (2, 0) to (2, 2).
class QorTestCornerEntity : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorTestCornerEntity)
  QorTestCornerEntity()
  {
    // The two legs share the point (2, 0, 0), so a curve that ends there touches both components
    // of one entity.
    legs[0].end = legs[1].start = KyGePoint3d(2, 0, 0);
    legs[1].end = KyGePoint3d(2, 2, 0);
  }
  int connectionComponentCount() const override { return 2; }
  QorConnectionComponent* connectionComponentAt(int index) const override
  {
    return index == 0 || index == 1 ? &legs[index] : nullptr;
  }
  mutable QorTestSegmentComponent legs[2];
};

KYRX_DEFINE_MEMBERS(QorTestCornerEntity, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorTestCornerEntity; })

namespace {

/// Counts how often the drawing tells an object that it changed.
class QorToldCounter : public KyDbObjectReactor {
public:
  // Counts each call, so a partner told twice for one change shows up as 2.
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

class QorConnectionGraphDrawingTest : public QorConnectionGraphTest {
protected:
  void SetUp() override
  {
    QorConnectionGraphTest::SetUp();
    // A static of its own, since the base fixture's registration does not cover the corner class.
    // The hierarchy is built again to take it in.
    static const bool registered = [] {
      QorTestCornerEntity::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
  }

  // Enters the segment through its close alone, so mGraph never sees it and only the drawing's
  // graphs hold it. A null space stands for model space.
  KyDbObjectId appendSegment(const KyGePoint3d& start, const KyGePoint3d& end,
                             KyDbObjectId space = {})
  {
    auto entity = std::make_unique<QorTestSegmentEntity>();
    entity->component.start = start;
    entity->component.end = end;
    return append(std::move(entity), space);
  }

  // The object keeps a bare pointer to the counter, which lives on the test's stack. Each watch()
  // that turns it on needs one that turns it off before the counter goes out of scope.
  void watch(KyDbObjectId id, QorToldCounter& counter, bool on)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    if (on)
      object->addReactor(&counter);
    else
      object->removeReactor(&counter);
  }
};

TEST_F(QorConnectionGraphDrawingTest, AnObjectMovedToAnotherSpaceMeetsThatSpacesObjects)
{
  const KyDbObjectId other = addBlock("OTHER");
  const KyDbObjectId a = appendSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = appendSegment({2, 0, 0}, {2, 3, 0});
  // Its start coincides with the end of b at (2, 3, 0), but it lies in the other block. Objects
  // are compared only within one space, so the two stay apart until b moves.
  const KyDbObjectId c = appendSegment({2, 3, 0}, {0, 3, 0}, other);
  ASSERT_EQ(connectedTo(b), Ids{a});
  EXPECT_TRUE(connectedTo(c).empty()) << "it lies in another space";
  QorToldCounter told;
  watch(a, told, true);
  {
    KyDbOpenGuard<KyDbEntity> moved(b, KyDbOpenMode::eForWrite);
    // The geometry of b does not change, only its owner. That alone must take it out of one graph
    // and into the other when it closes.
    ASSERT_EQ(moved->setOwnerId(other), Kymo::eOk);
  }
  watch(a, told, false);
  EXPECT_TRUE(connectedTo(a).empty());
  EXPECT_EQ(told.count, 1) << "its former partner is told";
  EXPECT_EQ(connectedTo(b), Ids{c});
  EXPECT_EQ(connectedTo(c), Ids{b});
  // Changed again where it now lies, it stays connected there.
  {
    KyDbOpenGuard<QorTestSegmentEntity> changed(b, KyDbOpenMode::eForWrite);
    // A change without a new owner: the close must refresh b in the graph of its present space and
    // not return it to the former one.
    ASSERT_EQ(changed->recordGraphicsModified(true), Kymo::eOk);
  }
  EXPECT_EQ(connectedTo(b), Ids{c});
}

TEST_F(QorConnectionGraphDrawingTest, ErasingAnObjectTellsEachPartnerOnce)
{
  const KyDbObjectId a = appendSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = appendSegment({2, 0, 0}, {2, 3, 0});
  const KyDbObjectId c = appendSegment({2, 3, 0}, {0, 3, 0});
  const KyDbObjectId apart = appendSegment({10, 0, 0}, {12, 0, 0});
  // One counter per object, so the checks tell a partner missed from a partner told twice. The
  // third watches an object that touches nothing.
  QorToldCounter toldA, toldC, toldApart;
  watch(a, toldA, true);
  watch(c, toldC, true);
  watch(apart, toldApart, true);
  {
    KyDbOpenGuard<KyDbEntity> erased(b, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  watch(a, toldA, false);
  watch(c, toldC, false);
  watch(apart, toldApart, false);
  EXPECT_EQ(toldA.count, 1);
  EXPECT_EQ(toldC.count, 1);
  EXPECT_EQ(toldApart.count, 0) << "not a partner";
}

TEST_F(QorConnectionGraphDrawingTest, AnObjectMetThroughTwoComponentsIsListedOnce)
{
  // Both legs hold the point (2, 0, 0), so the segment added next connects to two components of
  // the same entity. The list of connected objects must still name that entity once, from either
  // side and also when filtered by class.
  const KyDbObjectId corner = append(std::make_unique<QorTestCornerEntity>());
  // Its start lies on both legs of the corner.
  const KyDbObjectId along = appendSegment({2, 0, 0}, {5, 0, 0});
  EXPECT_EQ(connectedTo(along), Ids{corner});
  EXPECT_EQ(connectedTo(corner), Ids{along});
  EXPECT_EQ(connectedTo(corner, QorTestSegmentComponent::desc(), true), Ids{along});
}

} // namespace

namespace {

// ---- the drawing's manager: spaces, rebuilding and looking graphs up ----

class QorConnectionGraphMgrTest : public QorConnectionGraphTest {
protected:
  // The manager belongs to the database's own data, so there is one per drawing. The fixture's
  // mGraph is not among its graphs.
  QorCgGraphMgr& manager() const
  {
    return *QorCoreServices::existingInstance()->databaseData(&mDb)->m_cgGraphMgr;
  }
  /// A segment entered through its close alone, as a command makes one.
  KyDbObjectId addSegmentTo(KyDbObjectId block, const KyGePoint3d& start, const KyGePoint3d& end)
  {
    auto entity = std::make_unique<QorTestSegmentEntity>();
    entity->component.start = start;
    entity->component.end = end;
    return append(std::move(entity), block);
  }
};

TEST_F(QorConnectionGraphMgrTest, AnObjectMovedToAnotherSpaceLeavesItsPartnersAndTellsThem)
{
  const KyDbObjectId block = addBlock("PARTS");
  const KyDbObjectId a = addSegmentTo({}, {0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegmentTo({}, {2, 0, 0}, {2, 3, 0});
  // Fetched while a and b both lie in model space and kept across the move, so that the graph b
  // has left can be examined afterwards.
  QorCgGraph* model = QorCgGraphMgr::graphOf(a);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(connectedTo(a), Ids{b});
  // Holds back the notices of all graphs; otherwise the list of changed ids would be gone before
  // it could be checked.
  manager().suspendAll();
  {
    KyDbOpenGuard<QorDbEntity> moved(b, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->setOwnerId(block), Kymo::eOk);
  }
  EXPECT_EQ(model->findEntity(b), nullptr);
  // Found through the new owner of b. No object was in that block before, so the move itself has
  // to bring its graph into being.
  QorCgGraph* parts = QorCgGraphMgr::graphOf(b);
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->spaceId(), block);
  EXPECT_NE(parts->findEntity(b), nullptr);
  EXPECT_EQ(model->changedIds(), std::set<KyDbObjectId>{a}) << "its old partner is told";
  EXPECT_TRUE(connectedTo(a).empty());
  EXPECT_TRUE(connectedTo(b).empty()) << "nothing meets it in its new space";
  // The order matters: a graph that is still suspended keeps its list when asked to notify.
  manager().resumeAll();
  manager().notifyAll();
  EXPECT_TRUE(model->changedIds().empty());
}

TEST_F(QorConnectionGraphMgrTest, WhileABlockIsWrittenOutNewObjectsStayOutOfTheGraph)
{
  const KyDbObjectId a = addSegmentTo({}, {0, 0, 0}, {2, 0, 0});
  QorDatabaseDataQorCore* packet = QorCoreServices::existingInstance()->databaseData(&mDb);
  // The flag is up exactly while b is appended and closed. It touches a at (2, 0, 0) and would
  // otherwise be connected; lowering the flag afterwards does not bring it in.
  packet->m_wblockActive = true;
  const KyDbObjectId b = addSegmentTo({}, {2, 0, 0}, {2, 3, 0});
  packet->m_wblockActive = false;
  QorCgGraph* model = QorCgGraphMgr::graphOf(a);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->findEntity(b), nullptr);
  EXPECT_TRUE(connectedTo(a).empty());
}

TEST_F(QorConnectionGraphMgrTest, ModelSpaceOfTheWorkingDrawingComesFirst)
{
  const KyDbObjectId block = addBlock("PARTS");
  // The block is filled before model space, so its graph would come first if graphs were kept in
  // the order they are needed. Index 0 must be model space all the same.
  const KyDbObjectId inBlock = addSegmentTo(block, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId inModel = addSegmentTo({}, {0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(manager().graphCount(), 2);
  EXPECT_EQ(manager().graphAt(0)->spaceId(), mDb.modelSpaceId());
  EXPECT_EQ(manager().graphAt(1)->spaceId(), block);
  EXPECT_EQ(manager().findGraph(inModel), manager().graphAt(0));
  EXPECT_EQ(manager().findGraph(inBlock), manager().graphAt(1));
  EXPECT_EQ(QorCgGraphMgr::graphOf(inBlock), manager().graphAt(1));
  // A null id belongs to no space, so both lookups answer with null and callers have to check for
  // it.
  EXPECT_EQ(manager().findGraph(KyDbObjectId()), nullptr);
  EXPECT_EQ(QorCgGraphMgr::graphOf(KyDbObjectId()), nullptr);
}

TEST_F(QorConnectionGraphMgrTest, RebuildingReconnectsWhatTheDrawingHolds)
{
  const KyDbObjectId a = addSegmentTo({}, {0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegmentTo({}, {2, 0, 0}, {2, 3, 0});
  // As after a drawing is opened: nothing filed, nothing known.
  manager().deleteAll();
  EXPECT_EQ(manager().graphCount(), 0);
  EXPECT_TRUE(connectedTo(a).empty());
  // With all graphs gone, the connections can only come from the entities the drawing holds. False
  // leaves their properties as they are.
  manager().rebuild(false);
  EXPECT_FALSE(manager().isRebuilding());
  EXPECT_EQ(connectedTo(a), Ids{b});
  EXPECT_EQ(connectedTo(b), Ids{a});
}

TEST_F(QorConnectionGraphMgrTest, RebuildingGivesTheDrawingsDefaultsOnlyWhenAsked)
{
  // Created before the layer exists and is made current, so it starts on another one.
  const KyDbObjectId a = addSegmentTo({}, {0, 0, 0}, {2, 0, 0});
  ASSERT_EQ(qorEnsureLayer("JOINTS", &mDb), Kymo::eOk);
  const KyDbObjectId joints = qorGetLayerId("JOINTS", &mDb);
  ASSERT_EQ(mDb.setClayer(joints), Kymo::eOk);
  // Opens the entity anew on each call, so it reads the layer as the last rebuild left it.
  auto layerOf = [&] {
    KyDbOpenGuard<QorDbEntity> entity(a, KyDbOpenMode::eForRead);
    return entity->layerId();
  };
  manager().rebuild(false);
  EXPECT_NE(layerOf(), joints);
  // True gives the entities the drawing's current settings, here the layer JOINTS. Callers that
  // only want the connections back must pass false, or the user's layers are overwritten.
  manager().rebuild(true);
  EXPECT_EQ(layerOf(), joints);
}

} // namespace

namespace {

TEST_F(QorConnectionGraphTest, AnObjectAddedAgainKeepsOneNodeAndOneConnectionPerPartner)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  {
    KyDbOpenGuard<QorDbEntity> again(b, KyDbOpenMode::eForRead);
    // The object is already held, so this must refresh its node and not add a second. A doubled
    // connection would show as Ids{b, b}.
    mGraph->addEntity(again.get(), false);
  }
  EXPECT_EQ(partners(a), Ids{b});
  EXPECT_EQ(partners(b), Ids{a});
  std::vector<KyDbObjectId> ids;
  mGraph->getEntityIds(ids);
  // The ids come back sorted, whatever the order of adding, hence the min and max.
  EXPECT_EQ(ids, (Ids{std::min(a, b), std::max(a, b)})) << "in id order, each once";
}

TEST_F(QorConnectionGraphTest, AConnectionIsRemovedByItsPlace)
{
  // Bare components without an entity are enough here, since only the list of connections is
  // tested.
  QorCgComponent c(nullptr, 0), d(nullptr, 0), e(nullptr, 0);
  ASSERT_EQ(c.addConnection(std::make_unique<QorCgConnection>(&c, &d)), Kymo::eOk);
  ASSERT_EQ(c.addConnection(std::make_unique<QorCgConnection>(&c, &e)), Kymo::eOk);
  // Takes out the connection to d, and the one to e moves down from place 1 to place 0. Places
  // found before a removal are therefore no longer valid after it.
  EXPECT_EQ(c.removeConnectionAt(0), Kymo::eOk);
  ASSERT_EQ(c.connectionCount(), 1);
  EXPECT_EQ(c.connectionAt(0)->to, &e);
  EXPECT_EQ(c.removeConnectionTo(&d), Kymo::eInvalidInput) << "none left to it";
  EXPECT_EQ(c.connectionCount(), 1);
}

} // namespace

/// A segment that never admits to meeting anything.
class QorTestRefusingComponent : public QorTestSegmentComponent {
public:
  // The curve is still inherited, so the segment has a real place and is found by its neighbours;
  // only its own answer keeps it apart.
  bool connectsTo(const QorConnectionComponent*) const override { return false; }
};

/// An entity that offers one such segment.
class QorTestRefusingEntity : public QorTestSegmentEntity {
public:
  // Hides the inherited component and offers this one. The count of 1 comes from the base class,
  // so tests must set the end points of refusing, not of component.
  QorConnectionComponent* connectionComponentAt(int index) const override
  {
    return index == 0 ? &refusing : nullptr;
  }
  mutable QorTestRefusingComponent refusing;
};

namespace {

TEST_F(QorConnectionGraphTest, BothComponentsMustAgreeToMeet)
{
  // The ends meet at (2, 0, 0), so asking only the plain segment would connect them. One refusal
  // has to be enough.
  auto refusing = std::make_unique<QorTestRefusingEntity>();
  refusing->refusing.start = KyGePoint3d(0, 0, 0);
  refusing->refusing.end = KyGePoint3d(2, 0, 0);
  const KyDbObjectId a = append(std::move(refusing));
  {
    KyDbOpenGuard<QorDbEntity> opened(a, KyDbOpenMode::eForRead);
    mGraph->addEntity(opened.get(), true);
  }
  // The new segment's curve would meet it; the refusal keeps them apart.
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  EXPECT_TRUE(partners(a).empty());
  EXPECT_TRUE(partners(b).empty());
}

TEST_F(QorConnectionGraphTest, TheManagerSaysWhetherItHeldTheObject)
{
  QorCgGraphMgr& manager = *QorCoreServices::existingInstance()->databaseData(&mDb)->m_cgGraphMgr;
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  KyDbOpenGuard<QorDbEntity> opened(a, KyDbOpenMode::eForRead);
  // The first removal succeeds without an explicit add to the manager, because append() already
  // entered the object in the drawing's graph. The second finds nothing and says so, and adding it
  // again puts it back in the same graph.
  EXPECT_TRUE(manager.removeEntity(opened.get(), true));
  EXPECT_FALSE(manager.removeEntity(opened.get(), true)) << "held no more";
  EXPECT_TRUE(manager.addEntity(opened.get(), true));
  EXPECT_EQ(QorCgGraphMgr::graphOf(opened.get()), manager.graphAt(0));
}

} // namespace

/// An entity whose one component has no shape: it reports no extents.
class QorTestShapelessEntity : public QorDbEntity {
public:
  int connectionComponentCount() const override { return 1; }
  QorConnectionComponent* connectionComponentAt(int index) const override
  {
    return index == 0 ? &component : nullptr;
  }
  // The base component leaves the extents it is given untouched, so the graph gets no box to place
  // it by.
  mutable QorConnectionComponent component;
};

namespace {

TEST_F(QorConnectionGraphTest, ARefusalKeepsThemApartInEitherOrder)
{
  // The willing segment first, the refusing one added after it.
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  // Here the newcomer refuses, where in the earlier test it was the object already held. Together
  // they show that the answer does not depend on which side the search starts from.
  auto refusing = std::make_unique<QorTestRefusingEntity>();
  refusing->refusing.start = KyGePoint3d(2, 0, 0);
  refusing->refusing.end = KyGePoint3d(2, 3, 0);
  const KyDbObjectId b = append(std::move(refusing));
  {
    KyDbOpenGuard<QorDbEntity> opened(b, KyDbOpenMode::eForRead);
    mGraph->addEntity(opened.get(), true);
  }
  EXPECT_TRUE(partners(a).empty());
  EXPECT_TRUE(partners(b).empty());
}

TEST_F(QorConnectionGraphTest, AShapelessFirstObjectKeepsNoLaterOneFromConnecting)
{
  // Added first, so the graph has to cope with an object without extents before it knows any place
  // at all. The segments added later must still find each other.
  const KyDbObjectId shapeless = append(std::make_unique<QorTestShapelessEntity>());
  {
    KyDbOpenGuard<QorDbEntity> opened(shapeless, KyDbOpenMode::eForRead);
    mGraph->addEntity(opened.get(), true);
  }
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  EXPECT_EQ(partners(a), Ids{b});
  EXPECT_EQ(partners(b), Ids{a});
  EXPECT_TRUE(partners(shapeless).empty());
  // An object that was never placed must still be removable, without disturbing the connection
  // between the others.
  remove(shapeless);
  EXPECT_EQ(partners(a), Ids{b});
}

TEST_F(QorConnectionGraphTest, AFullPartnerIsNotToldOfANewcomerItCannotTake)
{
  const KyDbObjectId hub = addSegment({0, 0, 0}, {2, 0, 0}, 1);
  const KyDbObjectId first = addSegment({2, 0, 0}, {2, 3, 0});
  // Suspended only after the hub is full, so the list holds nothing but the effects of the third
  // segment. That one connects to first; the hub is touched but gains nothing, so it has no change
  // to report.
  mGraph->suspend();
  addSegment({2, 0, 0}, {5, 0, 0});
  EXPECT_EQ(mGraph->changedIds(), std::set<KyDbObjectId>{first}) << "not the full hub";
  EXPECT_EQ(partners(hub), Ids{first});
}

TEST_F(QorConnectionGraphTest, AnObjectRemovedAndAddedAgainMeetsItsPartnersOnceMore)
{
  const KyDbObjectId a = addSegment({0, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addSegment({2, 0, 0}, {2, 3, 0});
  remove(a);
  {
    KyDbOpenGuard<QorDbEntity> again(a, KyDbOpenMode::eForRead);
    mGraph->addEntity(again.get(), true);
  }
  EXPECT_EQ(partners(a), Ids{b});
  EXPECT_EQ(partners(b), Ids{a});
  // Back in place it is found by what comes later, as the first time.
  const KyDbObjectId c = addSegment({0, 0, 0}, {0, 3, 0});
  EXPECT_EQ(partners(a), (Ids{b, c}));
  EXPECT_EQ(partners(c), Ids{a});
  // The second removal must clear the connections made since the first, from b as well as from c.
  remove(a);
  EXPECT_TRUE(partners(b).empty());
  EXPECT_TRUE(partners(c).empty());
}

} // namespace
