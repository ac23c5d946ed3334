// QorDbDispRepTest.cpp - the draw protocol of display representations and
// drawing an object through the display manager and a display set.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "KyRxClass.h"

#include "FormixBody.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGiEntityDraw.h"
#include "KyGiRecorder.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCommonImages.h"
#include "QorCoreServices.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorDesc.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDispComp.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGenericDbObject.h"
#include "QorOverride.h"
#include "QorStreamIntersect.h"
#include "QorStreamKyGi.h"
#include "QorStreamOSnap.h"
#include "QorStreamTestDrawing.h"
#include "QorTestFile.h"

/// The family entity the tests draw.
class QorTestDispEntity : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorTestDispEntity)
  const KyGeMatrix3d* ecsMatrix() const override { return &ecs; }
  // Hands out whatever id the test put in style and answers eOk even while that id is null, so a
  // caller has to cope with a null style itself.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = style;
    return Kymo::eOk;
  }
  // ecsMatrix() hands out a pointer to this member, so a test that moves the entity just assigns
  // here and the next draw sees the new matrix.
  KyGeMatrix3d ecs;
  KyDbObjectId style;
};

/// Draws one line along X; its begin status and a nested draw are set by the test.
class QorTestDispRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestDispRep)
  const KyRxClass* objectClass() const override { return QorTestDispEntity::desc(); }
  // Runs the base step but drops its status and returns beginStatus instead. The base still does
  // its preparation, while the test alone decides how draw() goes on.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override
  {
    calls.push_back("begin");
    QorDbDispRep::beginDraw(stream, data);
    return beginStatus;
  }
  // Notes the data and the depth before any nested draw starts, so the outer draw's entry comes
  // ahead of the inner one. An outer draw with one nested draw leaves the depths 1, 2.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override
  {
    calls.push_back("geometry");
    dataSeen.push_back(data);
    depthSeen.push_back(drawDepth());
    stream->line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    if (nested) {
      // The member is emptied before the call because the nested draw comes back into this same
      // method. If it were still set there, each level would start another draw without end.
      auto inner = std::exchange(nested, nullptr);
      inner(stream);
    }
    return 1;
  }
  // Logs the call and passes it on to the base, which must see an end for each begin if the depth
  // is to return to 0.
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override
  {
    calls.push_back("end");
    QorDbDispRep::endDraw(stream, data);
  }

  // What beginDraw answers. eOk lets the geometry be drawn, the two skip statuses of QorDbDispRep
  // draw nothing, and another status such as eInvalidInput gives the placeholder.
  Kymo::ErrorStatus beginStatus = Kymo::eOk;
  std::function<void(QorStreamKymo*)> nested;
  std::vector<std::string> calls;
  // Addresses kept for comparing which data block each draw was given. They are not followed, so
  // it does not matter whether a block is still alive.
  std::vector<const QorDispRepTData*> dataSeen;
  std::vector<int> depthSeen;
};

/// Draws one line along Y with the entity component of the properties that
/// the entity, then its style, then the default give.
class QorTestCompRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestCompRep)
  const KyRxClass* objectClass() const override { return QorTestDispEntity::desc(); }
  // Naming a properties class is what ties this representation to a properties record.
  // QorTestDispRep names none and so is left out when representations of the same kind are
  // gathered.
  const KyRxClass* dispPropsClass() const override { return QorDbDispPropsEnt::desc(); }
  // Draws one line with the component found for the current object. Returns 0 when no properties
  // can be opened and 1 otherwise, even if the component itself is hidden and no line came out.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    // Needs a QorDbEntity pushed on the stream beforehand, since the result of the cast below is
    // used straight away.
    const KyDbObject* object = stream->currentObject();
    KyDbObjectId styleId;
    QorDbEntity::cast(object)->styleId(styleId);
    // The guard keeps the style open until the method returns, because the path below holds bare
    // pointers to the entity and the style.
    KyDbOpenGuard<KyDbObject> style(styleId, KyDbOpenMode::eForRead);
    QorDbDispProps* props = nullptr;
    // The order of the path is the order of precedence. With colour 1 in the default, 2 on the
    // style and 3 on the entity, the entity is asked first and the line gets colour 3.
    if (openDispPropsForPath({object, style.get()}, props) != Kymo::eOk)
      return 0;
    const QorDispCompEnt* component = QorDbDispPropsEnt::cast(props)->component();
    // False for an invisible component or one on a frozen layer. The matching end call belongs
    // inside the branch, so it runs only for a component that was begun.
    if (beginDispComp(stream, component)) {
      stream->line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1, 0));
      endDispComp(stream, component);
    }
    // The record comes back open and no guard holds it, so it is closed by hand whether or not the
    // line was drawn. Left open, it would be in the way of a test that next opens it for write.
    props->close();
    return 1;
  }
};

KYRX_DEFINE_MEMBERS(QorTestDispEntity, QorDbEntity, 0,
                    []() -> KyRxObject* { return new QorTestDispEntity; })
KYRX_DEFINE_MEMBERS(QorTestDispRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestDispRep; })
// Named as the command line shows it.
KYRX_DEFINE_MEMBERS_DXF(
    QorTestCompRep, QorDbDispRep, 0, 0, 0, []() -> KyRxObject* { return new QorTestCompRep; },
    "QOR_TEST_COMP_REP", nullptr)

namespace {

/// The library's services, as a loaded module has them (once per process).
class QorDisplayEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    qorStreamTestSetUp();
    // Zero means the services were acquired. The same mApp is passed to release in TearDown, so
    // the two calls pair up.
    ASSERT_EQ(QorCoreServices::acquire(&mApp), 0);
    // The host draws family entities as the loaded library has it do.
    kygiRegisterEntityDraw(QorDbEntity::desc(), &qorEntityWorldDraw);
    // Both callbacks are registered for the base class QorDbEntity; the test entity gets no
    // registration of its own.
    kygiRegisterEntityViewportDraw(QorDbEntity::desc(), &qorEntityViewportDraw);
  }
  void TearDown() override { QorCoreServices::release(&mApp); }

private:
  QorAppOvx mApp{"QorDisplayTest", nullptr, nullptr, QOR_CORE_TEXTS};
};
// The initialiser runs before main, so the environment is known before any test starts. GoogleTest
// takes ownership of the object and deletes it, so nothing here may.
const auto* const gDisplayEnvironment =
    ::testing::AddGlobalTestEnvironment(new QorDisplayEnvironment);

/// Keeps the colour index each line was drawn with.
class QorColorRecordingStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  // The base call keeps lines filled, and one colour is added for each line, so colors[i] belongs
  // to lines[i]. The colour is read at this moment because the stream's current colour may change
  // before the next line.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    QorRecordingStream::linePrimitive(from, to);
    colors.push_back(currentColorIndex());
  }
  std::vector<std::uint16_t> colors;
};

// Gives each test a new drawing with one entity in model space, one line representation and a set
// named Model that holds it. Derived fixtures build on these ids, so their SetUp must call this
// one first.
class QorDbDispRepTest : public ::testing::Test {
public:
protected:
  // Runs once for each suite, and the derived fixtures inherit it, so these calls are repeated
  // within one process. The hierarchy is built last because it has to take in the three classes
  // registered just before.
  static void SetUpTestSuite()
  {
    qorStreamTestSetUp();
    QorTestDispEntity::rxInit();
    QorTestDispRep::rxInit();
    QorTestCompRep::rxInit();
    kyrxBuildClassHierarchy();
  }

  void SetUp() override
  {
    // A point size of 10 units, with or without the editor services' view.
    db.setPdsize(10.0);
    auto entity = std::make_unique<QorTestDispEntity>();
    entityId = drawing.append(db.modelSpaceId(), std::move(entity));
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    // setAt takes over the representation and fills repId. The set built below needs that id, so
    // the representation has to be stored first.
    ASSERT_EQ(reps.setAt("QorTestDispRep", std::make_unique<QorTestDispRep>(), &repId), Kymo::eOk);
    QorDict sets("QOR_DISP_REP_SETS", QorDbDispRepSet::desc(), nullptr, false, &db);
    ASSERT_TRUE(sets.isValid());
    auto set = std::make_unique<QorDbDispRepSet>();
    // The set is filled while it is still a free object. Once setAt has taken it over, it can be
    // reached only by opening setId.
    ASSERT_EQ(set->addDispRep(repId), Kymo::eOk);
    ASSERT_EQ(sets.setAt("Model", std::move(set), &setId), Kymo::eOk);
  }

  /// Draws the entity by the manager with the set current, the representation open meanwhile.
  int drawByManager()
  {
    // Both guards are declared before anything is pushed and close after the last pop, so the
    // stream does not point at a closed object. The pops run in the reverse order of the pushes.
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    stream.pushDisplayRepSet(set.get());
    stream.pushObject(entity.get());
    // The manager answers 0 when it has drawn, 2 while drawing is suppressed and 3 when the stream
    // has no object or no set.
    const int result = QorDispRepMgr(&db).draw(&stream);
    stream.popObject();
    stream.popDisplayRepSet();
    return result;
  }

  /// The representation, kept open for write while the test inspects it.
  QorTestDispRep* openRep()
  {
    // The new guard opens the representation before the assignment lets go of the old one. A test
    // that calls this more than once must therefore reset rep in between.
    rep = std::make_unique<KyDbOpenGuard<QorTestDispRep>>(repId, KyDbOpenMode::eForWrite);
    return rep->get();
  }

  // Declared first because db refers into it and stream is built from db. Members are destroyed in
  // reverse order, so an open representation in rep is closed before the drawing goes away.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorColorRecordingStream stream{&db};
  KyDbObjectId entityId, repId, setId;
  // Holds the guard beyond openRep(), so the pointer it returned stays valid until rep is reset or
  // the test ends.
  std::unique_ptr<KyDbOpenGuard<QorTestDispRep>> rep;
};

// Checks a placeholder of half side s centred on at. With s = 5 and at = (10, 20, 0) the corners
// run from (5, 15, 0) to (15, 25, 0) and the diagonal joins those two points.
void expectPlaceholder(const QorColorRecordingStream& stream, double s,
                       const KyGeVector3d& at = KyGeVector3d())
{
  // The size checks are ASSERTs because the lines after them index into the lists. A failure
  // leaves this helper only; the calling test carries on.
  ASSERT_EQ(stream.polylines.size(), 1u);
  // The five-point outline reaches the sink as a closed square.
  const std::vector<KyGePoint3d> square = {KyGePoint3d(-s, -s, 0) + at, KyGePoint3d(s, -s, 0) + at,
                                           KyGePoint3d(s, s, 0) + at, KyGePoint3d(-s, s, 0) + at};
  EXPECT_EQ(stream.polylines[0].points, square);
  EXPECT_TRUE(stream.polylines[0].closed);
  ASSERT_EQ(stream.lines.size(), 5u); // four sides, then the diagonal
  EXPECT_EQ(stream.lines[4].from, KyGePoint3d(-s, -s, 0) + at);
  EXPECT_EQ(stream.lines[4].to, KyGePoint3d(s, s, 0) + at);
  // The loop would pass on an empty list, but the five lines required above have each added a
  // colour.
  for (std::uint16_t color : stream.colors)
    EXPECT_EQ(color, 2);
}

TEST_F(QorDbDispRepTest, ManagerDrawsTheEntityByTheSetsRepresentation)
{
  EXPECT_EQ(drawByManager(), 0);
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_EQ(stream.lines[0].to, KyGePoint3d(1, 0, 0));
  // The representation can be opened for write here because the manager's draw has finished with
  // it.
  EXPECT_EQ(openRep()->calls, (std::vector<std::string>{"begin", "geometry", "end"}));
  // Nothing stays pushed after the draw: the representation that was current during it has been
  // taken off the stream again.
  EXPECT_EQ(stream.currentDisplayRep(), nullptr);
}

TEST_F(QorDbDispRepTest, BeginStatusDecidesBetweenNothingPlaceholderAndGeometry)
{
  struct Case {
    Kymo::ErrorStatus begin;
    int result;
    bool placeholder;
  };
  // The result does not tell the geometry from the placeholder, since both give 1, so each row
  // also says which of the two to expect. A skip gives 0 and no lines.
  const Case cases[] = {{Kymo::eOk, 1, false},
                        {QorDbDispRep::kSkipObject, 0, false},
                        {QorDbDispRep::kSkipQuickOsnap, 0, false},
                        {Kymo::eInvalidInput, 1, true}};
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.begin));
    // A new stream for each case starts with empty lists, so the line counts are those of a single
    // draw.
    QorColorRecordingStream fresh(&db);
    QorTestDispRep* r = openRep();
    // The status stays in the stored representation from one case to the next, so each pass sets
    // it anew.
    r->beginStatus = c.begin;
    fresh.pushObject(entity.get());
    // The representation is called directly, so no set has to be pushed; the object on the stream
    // is enough.
    EXPECT_EQ(r->draw(&fresh), c.result);
    EXPECT_EQ(r->calls.back(), "end"); // end runs in every case
    EXPECT_EQ(r->drawDepth(), 0);
    if (c.placeholder)
      expectPlaceholder(fresh, 5.0);
    else
      EXPECT_EQ(fresh.lines.size(), c.begin == Kymo::eOk ? 1u : 0u);
    // Closes the representation so that openRep() can open it for write again in the next pass.
    rep.reset();
  }
}

TEST_F(QorDbDispRepTest, PlaceholderSitsInTheEntitysCoordinateSystem)
{
  {
    // The inner block closes the entity before drawByManager() opens it for read.
    KyDbOpenGuard<QorTestDispEntity> entity(entityId, KyDbOpenMode::eForWrite);
    entity->setDisplayManagerFlag(true);
    entity->ecs = KyGeMatrix3d::translation(KyGeVector3d(10, 20, 0));
  }
  // A placeholder entity draws the square by the manager, not its representations.
  EXPECT_EQ(drawByManager(), 0);
  expectPlaceholder(stream, 5.0, KyGeVector3d(10, 20, 0));
  EXPECT_TRUE(openRep()->calls.empty());
  // The move into the entity's coordinates was undone after the draw, so what is drawn next on
  // this stream is not shifted.
  EXPECT_FALSE(stream.isTransformActive());
}

TEST_F(QorDbDispRepTest, NestedDrawUsesItsOwnDataAndTheFirstIsReusedAfter)
{
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  stream.pushObject(entity.get());
  QorTestDispRep* r = openRep();
  // The nested draw uses the same representation and stream, with the entity still the current
  // object. drawGeometry clears the member, so the second outer draw below does not nest.
  r->nested = [r](QorStreamKymo* s) { r->draw(s); };
  EXPECT_EQ(r->draw(&stream), 1);
  EXPECT_EQ(r->draw(&stream), 1);
  // One entry each for the first draw, the draw nested in it and the second draw, in that order.
  ASSERT_EQ(r->dataSeen.size(), 3u);
  // The first block is still in use while the nested draw runs, so the nested draw has to get
  // another. Sharing it would let the inner end disturb the outer draw.
  EXPECT_NE(r->dataSeen[0], r->dataSeen[1]);
  EXPECT_EQ(r->dataSeen[2], r->dataSeen[0]);
  EXPECT_EQ(r->depthSeen, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(r->drawDepth(), 0);
  // Two blocks were in use at once, yet one remains in the pool, so nesting does not make the pool
  // grow.
  EXPECT_EQ(r->pooledDataCount(), 1u);
}

TEST_F(QorDbDispRepTest, DataOfAnotherClassDrawsNothing)
{
  // A representation whose data class makes something that isn't draw data.
  struct ForeignDataRep : QorTestDispRep {
    // draw() makes its data from this class. A KyDbLine is not draw data, so the draw gives up
    // before beginDraw, and the pool does not keep the foreign object.
    const KyRxClass* tDataClass() const override { return KyDbLine::desc(); }
  };
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  stream.pushObject(entity.get());
  ForeignDataRep r;
  EXPECT_EQ(r.draw(&stream), 0);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_EQ(r.pooledDataCount(), 0u);
}

TEST_F(QorDbDispRepTest, ManagerRefusesWithoutSetOrObjectAndWhileSuppressed)
{
  QorDispRepMgr manager(&db);
  EXPECT_EQ(manager.draw(&stream), 3); // no object
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  stream.pushObject(entity.get());
  EXPECT_EQ(manager.draw(&stream), 3); // no set
  // The set is still missing here, and yet the answer changes from 3 to 2, so suppression is
  // checked ahead of the missing set.
  manager.setDrawingSuppressed(true);
  EXPECT_EQ(manager.draw(&stream), 2);
  EXPECT_TRUE(stream.lines.empty());
}

TEST_F(QorDbDispRepTest, SetLooksUpExactClassesAndSeesEditsAfterClosing)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  // The set fills in this pointer instead of copying the list. The test reads through it after a
  // successful lookup, while the set is still open.
  const KyDbObjectIdArray* ids = nullptr;
  ASSERT_EQ(set->getDispRepsFor(QorTestDispEntity::desc(), ids), Kymo::eOk);
  EXPECT_EQ(*ids, KyDbObjectIdArray{repId});
  // The representation is registered for the derived class. Asking with the base class finds
  // nothing, since the lookup follows no inheritance.
  EXPECT_EQ(set->getDispRepsFor(QorDbEntity::desc(), ids), Kymo::eInvalidInput);
  // A refused id leaves the set as it was: a duplicate and a null id each have their own status.
  EXPECT_EQ(set->addDispRep(repId), Kymo::eAlreadyPresent);
  EXPECT_EQ(set->addDispRep(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(set->removeDispRep(repId), Kymo::eOk);
  ASSERT_EQ(set->getDispRepsFor(QorTestDispEntity::desc(), ids), Kymo::eOk); // still the old answer
  // Closing is what brings the lookup up to date with the edit. Until then the set answers as if
  // the representation were still in it.
  set.close();
  KyDbOpenGuard<QorDbDispRepSet> reopened(setId, KyDbOpenMode::eForRead);
  EXPECT_EQ(reopened->getDispRepsFor(QorTestDispEntity::desc(), ids), Kymo::eInvalidInput);
}

TEST_F(QorDbDispRepTest, ViewDirectionIndices)
{
  const QorDbDispRep base;
  // The length of the vector does not matter, only where it points: (0, 0, 5) gives 0 as the
  // direction along positive Z. The last case lies between two axes and gets an index of its own.
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(0, 0, 5)), 0);
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(0, 0, -1)), 1);
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(1, 0, 0)), 2);
  EXPECT_EQ(base.viewDirectionIndex(KyGeVector3d(1, 0, 1)), 6);
}

// A representation gathers the objects of its class with their class's
// name, shows one icon a kind, and has no grips or snaps of its own.
TEST_F(QorDbDispRepTest, RepresentationsGatherTheirObjectsAndShowAnIconAKind)
{
  // Stays open for write to the end of the test, so nothing below may open the representation a
  // second time.
  QorTestDispRep* opened = openRep();
  KyDbOpenGuard<KyDbObject> entity(entityId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbObject> set(setId, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  opened->collectObject(set.get(), ids, names);           // not of its class
  QorDbDispRep().collectObject(entity.get(), ids, names); // the base draws no class
  opened->collectObject(nullptr, ids, names);
  // The three refused calls share the lists with the accepted one below, so a stray entry from any
  // of them would show here.
  EXPECT_TRUE(ids.empty());
  opened->collectObject(entity.get(), ids, names);
  std::string className;
  // The expected name is worked out by the library's own function, so the test does not depend on
  // how a class name is worded.
  qorClassDisplayName(QorTestDispEntity::desc(), className);
  EXPECT_EQ(ids, KyDbObjectIdArray{entityId});
  EXPECT_EQ(names, std::vector<std::string>{className});

  std::vector<std::vector<std::uint8_t>> pictures;
  for (int kind : {0, 1, 2}) {
    const auto icon = opened->getIcon(kind);
    ASSERT_TRUE(icon) << kind;
    EXPECT_EQ(icon->width, 16);
    pictures.push_back(icon->rgba);
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[1], pictures[2]);
  EXPECT_EQ(opened->iconKind(), 2); // named by its own name unless registered
  EXPECT_EQ(opened->getClassIcon()->rgba, pictures[2]);

  std::vector<KyGePoint3d> points;
  std::vector<int> modes, geometry;
  // Stays null on purpose: the grip and snap calls below answer without needing an entity.
  QorDbEntity* drawn = nullptr;
  EXPECT_EQ(opened->getStretchPoints(drawn, points), Kymo::eOk);
  // Accepted although there is no stretch point with index 0: moving is a successful no-op, while
  // asking for snaps answers eNotImplemented.
  EXPECT_EQ(opened->moveStretchPointsAt(drawn, {0}, KyGeVector3d(1, 0, 0)), Kymo::eOk);
  EXPECT_EQ(opened->getOsnapPoints(drawn, 1, 1, KyGePoint3d(), KyGePoint3d(), KyGeMatrix3d(),
                                   points, geometry),
            Kymo::eNotImplemented);
  EXPECT_TRUE(points.empty());
}

// Only snap passes are skipped, and only while the preference asks for it.
TEST_F(QorDbDispRepTest, QuickSnapsSkipOnlySnapPasses)
{
  QorStreamOSnap snaps(&db);
  QorStreamIntersect intersections(&db, 0);
  // The columns after quick say whether the pass is skipped, whether the body pointer is set to
  // null, and the intersect flag before and after the call.
  struct Case {
    const char* name;
    QorStreamKymo* stream;
    int quick;
    bool skips, bodyCleared, intersectBefore, intersectAfter;
  };
  // The starting flag is the opposite of the expected one wherever the call should set it, so a
  // call that leaves it alone would be noticed. A snap stream turns true into false, an
  // intersection stream false into true, whether quick is on or off; plain drawing keeps its
  // value.
  const Case cases[] = {
      {"snaps, quick", &snaps, 1, true, true, true, false},
      {"snaps, thorough", &snaps, 0, false, true, true, false},
      {"intersections, quick", &intersections, 1, true, false, false, true},
      {"intersections, thorough", &intersections, 0, false, false, false, true},
      {"drawing, quick", &stream, 1, false, false, true, true},
  };
  const Formix::Body held;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setQuickOsnapsSwitch(c.quick);
    // Both variables are set again for each case because the call may change them through its
    // references.
    const Formix::Body* body = &held;
    bool intersect = c.intersectBefore;
    EXPECT_EQ(QorDbDispRep::qorSkipsQuickOsnapPass(c.stream, body, intersect), c.skips);
    EXPECT_EQ(body, c.bodyCleared ? nullptr : &held);
    EXPECT_EQ(intersect, c.intersectAfter);
  }
  // The switch outlives the test, so it goes back to 0. The checks in the loop are EXPECTs, which
  // do not leave the test early, so this line is reached after a failed check too.
  setQuickOsnapsSwitch(0);
}

TEST_F(QorDbDispRepTest, OpenRefusesAnotherClass)
{
  QorDbDispRep* opened = nullptr;
  // The id is valid but belongs to a set. The call reports the wrong class and leaves the pointer
  // null, so there is nothing to close.
  EXPECT_EQ(QorDbDispRep::open(opened, setId, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(opened, nullptr);
  ASSERT_EQ(QorDbDispRep::open(opened, repId, KyDbOpenMode::eForRead), Kymo::eOk);
  // The values a new representation starts with; nothing in the fixture has changed them.
  EXPECT_TRUE(opened->storedSwitch());
  EXPECT_EQ(opened->selectionMarker(), 1);
  EXPECT_TRUE(opened->isOsnapCacheOn());
  EXPECT_FALSE(opened->isClassDefault());
  // open() hands back a bare pointer, so the caller has to close it.
  opened->close();
}

/// The entity drawn by a representation whose properties an override, the
/// entity's style or the default give.
class QorOverrideTest : public QorDbDispRepTest {
protected:
  // Puts the properties-driven representation in place of the line representation in the set, then
  // gives the entity a style. A draw then yields one line, and its colour tells which properties
  // record was used.
  void SetUp() override
  {
    QorDbDispRepTest::SetUp();
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorTestCompRep", std::make_unique<QorTestCompRep>(), &compRepId),
              Kymo::eOk);
    { // the first close gives it its default properties
      KyDbOpenGuard<QorTestCompRep> rep(compRepId, KyDbOpenMode::eForWrite);
    }
    {
      // Opened a second time because the id of the default properties exists only after the block
      // above has closed the representation.
      KyDbOpenGuard<QorTestCompRep> rep(compRepId, KyDbOpenMode::eForRead);
      defaultPropsId = rep->dispPropsId();
    }
    ASSERT_FALSE(defaultPropsId.isNull());
    // The default gets colour 1 and the tests give their overrides other colours, so a drawn 1
    // means that no override was used.
    setComponent(defaultPropsId, [](QorDispCompEnt& c) { c.setColorIndex(1); });
    {
      KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
      // The line representation must leave the set, otherwise each draw would add its line and
      // colour as well.
      set->removeDispRep(repId);
      set->addDispRep(compRepId);
    }
    QorDict styles("QOR_TEST_STYLES", QorDbDictRecord::desc(), nullptr, false, &db);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Standard", std::make_unique<QorDbDictRecord>(), &styleId), Kymo::eOk);
    KyDbOpenGuard<QorTestDispEntity> entity(entityId, KyDbOpenMode::eForWrite);
    entity->style = styleId;
  }

  // Opens the record, lets the caller change its component and closes it on return, so the next
  // draw can read the change. If the record does not open, the change is not called.
  void setComponent(KyDbObjectId propsId, const std::function<void(QorDispCompEnt&)>& change)
  {
    KyDbOpenGuard<QorDbDispPropsEnt> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    change(*props->component());
  }

  /// Gives the object an override in the representation with properties of
  /// the given colour, stored in its "QOR_OVERRIDES"; the properties' id.
  KyDbObjectId addOverride(KyDbObjectId objectId, std::uint16_t color,
                           std::unique_ptr<KyDbObject> record = nullptr,
                           KyDbObjectId repId = KyDbObjectId())
  {
    // The object stays open for write until the function returns, since both the stored record and
    // the override are attached to it.
    KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForWrite);
    // Without a record one is made with the given colour. A record passed in is used as it is, and
    // color is then ignored.
    if (!record) {
      auto props = std::make_unique<QorDbDispPropsEnt>();
      // The defaults go in first so that the colour set after them stands.
      props->component()->setDatabaseDefaults(&db);
      props->component()->setColorIndex(color);
      record = std::move(props);
    }
    KyDbObjectId propsId;
    // Storing the record produces its id, which setDispPropsId needs below: it refuses a null id.
    EXPECT_EQ(QorOverride::addToObject(object.get(), record, propsId), Kymo::eOk);
    auto override = std::make_unique<QorOverrideDispProps>();
    // The parameter hides the fixture's member of the same name. Left out it is null, and the
    // override is then meant for compRepId.
    EXPECT_EQ(override->setDispRepId(repId.isNull() ? compRepId : repId), Kymo::eOk);
    EXPECT_EQ(override->setDispPropsId(propsId), Kymo::eOk);
    // Both ids are set before this call because it gives the override away to the object.
    EXPECT_EQ(QorGenericDbObject(object.get(), true).addOverride(std::move(override)), Kymo::eOk);
    return propsId;
  }

  /// The colours of the lines one draw of the entity gave.
  std::vector<std::uint16_t> drawnColors()
  {
    // Both lists are emptied, so the result is that of one draw and the colours still match the
    // lines by index.
    stream.lines.clear();
    stream.colors.clear();
    drawByManager();
    return stream.colors;
  }

  KyDbObjectId compRepId, defaultPropsId, styleId;
};

TEST_F(QorOverrideTest, AnOverrideBeatsTheStyleWhichBeatsTheDefault)
{
  EXPECT_EQ(drawnColors(), std::vector<std::uint16_t>{1});
  addOverride(styleId, 2);
  EXPECT_EQ(drawnColors(), std::vector<std::uint16_t>{2});
  addOverride(entityId, 3);
  EXPECT_EQ(drawnColors(), std::vector<std::uint16_t>{3});
  // A second override of the same representation is never reached.
  addOverride(entityId, 4);
  // The first matching override wins, so the result stays 3 and does not become 4.
  EXPECT_EQ(drawnColors(), std::vector<std::uint16_t>{3});
}

TEST_F(QorOverrideTest, OverridesOfAnotherRepresentationOrAnotherClassAreSkipped)
{
  // Meant for the line representation, so the draw by compRepId passes over it although it sits on
  // the same entity.
  addOverride(entityId, 3, nullptr, repId);
  // Meant for the right representation, but its record is a plain QorDbDispProps and not the
  // QorDbDispPropsEnt that is asked for. With both overrides passed over, the default's colour 1
  // is drawn.
  addOverride(entityId, 0, std::make_unique<QorDbDispProps>());
  EXPECT_EQ(drawnColors(), std::vector<std::uint16_t>{1});
}

TEST_F(QorOverrideTest, InvisibleComponentsAndFrozenLayersDrawNothing)
{
  const KyDbObjectId props = addOverride(entityId, 3);
  setComponent(props, [](QorDispCompEnt& c) { c.setVisible(false); });
  EXPECT_TRUE(drawnColors().empty());
  {
    // The inner block closes the layer record before the draw has to look at it.
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    l2->setIsFrozen(true);
  }
  // The component is made visible again in the same step, so the frozen layer is the one reason
  // left for drawing nothing.
  setComponent(props, [this](QorDispCompEnt& c) {
    c.setVisible(true);
    c.setLayerId(drawing.l2);
  });
  EXPECT_TRUE(drawnColors().empty());
  // Moving to another layer brings colour 3 back: the override was in force throughout and was
  // merely hidden.
  setComponent(props, [this](QorDispCompEnt& c) { c.setLayerId(drawing.l1); });
  EXPECT_EQ(drawnColors(), std::vector<std::uint16_t>{3});
}

TEST_F(QorOverrideTest, RecordsGoUnderDistinctAnonymousKeysAndSettersRefuseNull)
{
  const KyDbObjectId first = addOverride(entityId, 3);
  const KyDbObjectId second = addOverride(entityId, 4);
  EXPECT_NE(first, second);
  KyDbOpenGuard<QorTestDispEntity> entity(entityId, KyDbOpenMode::eForRead);
  // The dictionary comes back open for read with no guard, hence the close by hand below.
  KyDbDictionary* overrides = qorOpenExtensionSubDictionaryForRead(entity.get(), "QOR_OVERRIDES");
  ASSERT_NE(overrides, nullptr);
  EXPECT_EQ(overrides->numEntries(), 2u);
  overrides->close();
  QorOverrideDispProps override;
  EXPECT_EQ(override.setDispPropsId(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(override.setDispRepId(compRepId), Kymo::eOk);
  // A refused null id leaves the earlier one in place, as the next check shows.
  EXPECT_EQ(override.setDispRepId(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(override.dispRepId(), compRepId);
  QorOverrideDispProps copy;
  ASSERT_EQ(copy.copyFrom(&override), Kymo::eOk);
  EXPECT_EQ(copy.dispRepId(), compRepId);
  // A database object of an unrelated class is enough here: copyFrom checks the class of its
  // source.
  const QorDbDispRep notAnOverride;
  EXPECT_EQ(copy.copyFrom(&notAnOverride), Kymo::eInvalidInput);
}

TEST_F(QorOverrideTest, SettingTheIdsAnOverrideHoldsChangesNothing)
{
  addOverride(entityId, 3);
  // The tests using this have exactly one override on the entity, so index 0 is the one meant.
  const auto overrideIn = [](QorDbEntity& entity) {
    return QorOverrideDispProps::cast(entity.getOverride(0));
  };
  { // the same ids on an owner open only for reading: nothing to write
    // An owner open for read could not take a change. That both setters still answer eOk shows
    // that they compare the ids before they write.
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
    QorOverrideDispProps* override = overrideIn(*entity);
    ASSERT_NE(override, nullptr);
    EXPECT_EQ(override->setDispRepId(override->dispRepId()), Kymo::eOk);
    EXPECT_EQ(override->setDispPropsId(override->dispPropsId()), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
  QorOverrideDispProps* override = overrideIn(*entity);
  ASSERT_EQ(override->setDispPropsId(override->dispPropsId()), Kymo::eOk);
  // An equal id must not mark the owner's references as changed, even when the owner is open for
  // write. The different id set next does mark them.
  EXPECT_FALSE(QorGenericDbObject(entity.get(), false).referencesChanged());
  ASSERT_EQ(override->setDispPropsId(defaultPropsId), Kymo::eOk);
  EXPECT_TRUE(QorGenericDbObject(entity.get(), false).referencesChanged());
  EXPECT_EQ(override->dispPropsId(), defaultPropsId);
}

TEST_F(QorOverrideTest, OverridesRoundTripInBothFormats)
{
  addOverride(entityId, 3);
  // Through the memory filers of both formats, as undo and copies file them.
  {
    KyDbOpenGuard<QorTestDispEntity> read(entityId, KyDbOpenMode::eForWrite);
    KyDbDxfMemoryFiler dxf(KyDb::kUndoFiler, &db);
    // The filer writes and reads one buffer, so it has to be rewound before reading. The override
    // is deleted in between, and what comes back can therefore only be from the filer.
    ASSERT_EQ(read->dxfOutFields(&dxf), Kymo::eOk);
    dxf.rewind();
    ASSERT_EQ(read->deleteOverride(0), Kymo::eOk);
    ASSERT_EQ(read->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
    ASSERT_EQ(read->overrideCount(), 1);
    const auto* override = QorOverrideDispProps::cast(read->getOverride(0));
    ASSERT_NE(override, nullptr);
    EXPECT_EQ(override->dispRepId(), compRepId);
  }
  for (const char* name : {"QorOverrideSaved.qdf", "QorOverrideSaved.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = qorTestFilePath(name);
    ASSERT_EQ(db.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
    KyDbObjectId readEntity, readSet;
    // Object ids belong to one database, while handles survive saving. The entity and the set are
    // found again in the read drawing by their handles.
    ASSERT_EQ(read.getKyDbObjectId(readEntity, entityId.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(readSet, setId.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbEntity> entity(readEntity, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRepSet> set(readSet, KyDbOpenMode::eForRead);
    QorColorRecordingStream fresh(&read);
    fresh.pushDisplayRepSet(set.get());
    fresh.pushObject(entity.get());
    EXPECT_EQ(QorDispRepMgr(&read).draw(&fresh), 0);
    // Colour 3 appears only if the override, its link to the representation and the stored record
    // all came through the file; a lost link would give the default's 1.
    EXPECT_EQ(fresh.colors, std::vector<std::uint16_t>{3});
    fresh.popObject();
    fresh.popDisplayRepSet();
  }
}

TEST_F(QorOverrideTest, StaleOverridesAreDroppedByAuditAndCheckingPurgesOnly)
{
  const KyDbObjectId props = addOverride(entityId, 3);
  auto overrideOf = [](QorDbEntity* entity) {
    return QorOverrideDispProps::cast(entity->getOverride(0));
  };
  // Passing a pointer to checking asks the purge to check the references; passing null leaves that
  // out. The same stale override gives eRemoveSubObject in the first case and 0 in the second.
  int checking = 1, removed = 0;
  // Erased properties pass the audit, but not a checking purge.
  {
    KyDbOpenGuard<KyDbObject> record(props, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
    KyDbAuditInfo audit(true);
    entity->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 0);
    ASSERT_NE(overrideOf(entity.get()), nullptr);
    EXPECT_EQ(overrideOf(entity.get())->purgeReferences(removed, nullptr), 0);
    // The status asks the owner to remove the override but does not remove it. It is still on the
    // entity for the audits below.
    EXPECT_EQ(overrideOf(entity.get())->purgeReferences(removed, &checking),
              Kymo::eRemoveSubObject);
  }
  // A representation that is gone: the audit reports it and, fixing, drops the override.
  {
    // The last argument allows an erased object to be opened, and erase(false) brings it back. The
    // erased representation is then the only stale reference left.
    KyDbOpenGuard<KyDbObject> record(props, KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(record->erase(false), Kymo::eOk);
    KyDbOpenGuard<KyDbObject> rep(compRepId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rep->erase(), Kymo::eOk);
  }
  // The reporting pass has to come first: it counts the error but keeps the override, so the
  // fixing pass still has something to drop.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
    KyDbAuditInfo audit(fix);
    entity->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(entity->overrideCount(), fix ? 0 : 1);
  }
}

TEST_F(QorOverrideTest, TheHostDrawsFamilyEntitiesByTheSetTheirViewShows)
{
  // Opens the entity and makes a new recorder on each call, so a recording sees the changes made
  // since the last one and holds no older primitives.
  auto record = [this] {
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
    KyGiRecorder recorder(&db);
    recorder.setEntityDraw(&qorStreamDrawEntity);
    return recorder.record(*entity.get()).primitives;
  };
  // The set takes the model usage by its name; the top view shows the plan set.
  EXPECT_TRUE(record().empty());
  {
    // The fixture's own set is named Model, so the plan set starts without a representation for
    // this entity. Once compRepId is added, the same recording gives one line.
    KyDbOpenGuard<QorDbDispRepSet> set(qorPlanDispRepSetId(&db), KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->addDispRep(compRepId), Kymo::eOk);
  }
  auto drawn = record();
  ASSERT_EQ(drawn.size(), 1u);
  // The far end of the line drawn by QorTestCompRep, which tells it from the line along X.
  EXPECT_EQ(drawn[0].points.back(), KyGePoint3d(0, 1, 0));
  KyCmColor color;
  // The recorder keeps the colour as a packed entity colour, so it is unpacked before its index
  // can be compared with the default's 1.
  ASSERT_EQ(color.setEntityColor(drawn[0].traits.color), Kymo::eOk);
  EXPECT_EQ(color.colorIndex(), 1);
  // An invisible component draws nothing, and neither does a frozen layer.
  const KyDbObjectId props = addOverride(entityId, 3);
  setComponent(props, [](QorDispCompEnt& c) { c.setVisible(false); });
  EXPECT_TRUE(record().empty());
  // Made visible again so that the frozen layer below is tested on its own.
  setComponent(props, [](QorDispCompEnt& c) { c.setVisible(true); });
  ASSERT_EQ(record().size(), 1u);
  {
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    l2->setIsFrozen(true);
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
    // Here the entity itself goes on the frozen layer. That differs from a component on a frozen
    // layer, which beginDispComp refuses.
    entity->setLayer(drawing.l2);
  }
  // Leaving out a frozen layer is the host's part: the entity draws on it.
  drawn = record();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].traits.layer, drawing.l2);
}

TEST_F(QorOverrideTest, PropertiesKnowTheRepresentationAndTheObjectThatUseThem)
{
  const KyDbObjectId onEntity = addOverride(entityId, 3);
  const KyDbObjectId onStyle = addOverride(styleId, 2);
  KyDbObjectId unused;
  {
    auto loose = std::make_unique<QorDbDispPropsEnt>();
    // Added to the database directly, so the record has an id but neither a representation nor an
    // override refers to it.
    ASSERT_EQ(db.addObject(std::move(loose), unused), Kymo::eOk);
  }
  // The expected answers for one record. usage says whether anything uses it, and owner is the
  // object carrying the override, null for a default.
  struct Case {
    const char* name;
    KyDbObjectId props;
    KyDbObjectId rep;
    bool usage, isDefault, isStyle;
    KyDbObjectId owner;
  };
  const Case cases[] = {
      {"default", defaultPropsId, compRepId, true, true, false, KyDbObjectId()},
      {"entity override", onEntity, compRepId, true, false, false, entityId},
      {"style override", onStyle, compRepId, true, false, true, styleId},
      {"unused", unused, KyDbObjectId(), false, false, false, KyDbObjectId()},
  };
  // A record open for write (as while a page edits it) knows its use just the same.
  for (const KyDbOpenMode mode : {KyDbOpenMode::eForRead, KyDbOpenMode::eForWrite})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(mode == KyDbOpenMode::eForRead ? "read" : "write");
      KyDbOpenGuard<QorDbDispProps> props(c.props, mode);
      ASSERT_EQ(props.status(), Kymo::eOk);
      EXPECT_EQ(props->dispRepId(), c.rep);
      EXPECT_EQ(props->dispRepClass(), c.rep.isNull() ? nullptr : QorTestCompRep::desc());
      // Both start as true, so a call that returned without writing them would fail in the unused
      // row, which expects false for both.
      bool isDefault = true, isStyle = true;
      EXPECT_EQ(props->getUsage(isDefault, isStyle), c.usage);
      EXPECT_EQ(isDefault, c.isDefault);
      EXPECT_EQ(isStyle, c.isStyle);
      KyDbObjectId owner;
      // The return value follows the usage, not the owner: for the default properties the call
      // answers true and leaves the owner null.
      EXPECT_EQ(props->getOverrideOwner(owner), c.usage);
      EXPECT_EQ(owner, c.owner);
    }
  // The overrides of an object, by the class of their records.
  addOverride(entityId, 0, std::make_unique<QorDbDispProps>(), repId);
  KyDbObjectIdArray reps, records;
  // Filters by the class of the record. The plain QorDbDispProps just added is not a
  // QorDbDispPropsEnt and is left out; asking for the base class below returns both.
  QorDbDispProps::getOverridesOfClass(entityId, QorDbDispPropsEnt::desc(), reps, records);
  EXPECT_EQ(reps, KyDbObjectIdArray{compRepId});
  EXPECT_EQ(records, KyDbObjectIdArray{onEntity});
  // Emptied so that the second answer is checked on its own.
  reps.clear();
  records.clear();
  QorDbDispProps::getOverridesOfClass(entityId, QorDbDispProps::desc(), reps, records);
  EXPECT_EQ(reps, (KyDbObjectIdArray{compRepId, repId}));
  EXPECT_EQ(records.size(), 2u);
}

TEST_F(QorOverrideTest, RepresentationsOfTheSameKindShareThePropertiesClass)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId twinId;
  // A second object of the same class under another key. Its class, not its key, makes it the same
  // kind.
  ASSERT_EQ(reps.setAt("QorTestCompRep$Twin", std::make_unique<QorTestCompRep>(), &twinId),
            Kymo::eOk);
  KyDbOpenGuard<QorDbDispProps> props(defaultPropsId, KyDbOpenMode::eForRead);
  ASSERT_EQ(props.status(), Kymo::eOk);
  KyDbObjectIdArray ids;
  props->getDispRepsOfSameKind(ids, false);
  // Both lists are sorted before comparing, so the order in which the representations are found
  // does not matter.
  std::sort(ids.begin(), ids.end());
  KyDbObjectIdArray both{compRepId, twinId};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(ids, both); // the line representation uses no properties: left out
  ids.clear();
  // With true the representation that uses these properties is left out, which leaves the twin.
  props->getDispRepsOfSameKind(ids, true);
  EXPECT_EQ(ids, KyDbObjectIdArray{twinId});

  // A record no representation uses has no kind to share.
  KyDbObjectId unused;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbDispPropsEnt>(), unused), Kymo::eOk);
  KyDbOpenGuard<QorDbDispProps> loose(unused, KyDbOpenMode::eForRead);
  ids.clear();
  loose->getDispRepsOfSameKind(ids, false);
  EXPECT_TRUE(ids.empty());
}

// Adds a mask whose lower edge, at y = 0.5, crosses the representation's line from (0, 0) to (0,
// 1). Where the drawn line ends therefore tells whether the mask was applied.
class QorMaskOverrideTest : public QorOverrideTest {
protected:
  void SetUp() override
  {
    QorOverrideTest::SetUp();
    // The standard unit square, twice as wide and one and a half times as
    // high, placed at (-1, 0.5): it covers x -1 to 1, y 0.5 to 2.
    auto mask = std::make_unique<QorDbMaskBlockRef>();
    ASSERT_EQ(mask->setDefinitionId(QorDictMaskBlockDef::getStandardDefId(&db)), Kymo::eOk);
    ASSERT_EQ(mask->setScale(KyGeScale3d(2, 1.5, 1)), Kymo::eOk);
    ASSERT_EQ(mask->setLocation(KyGePoint3d(-1, 0.5, 0)), Kymo::eOk);
    maskId = drawing.append(db.modelSpaceId(), std::move(mask));
  }
  // Gives the entity an override that ties the mask to one representation. The mask stays an
  // entity of its own in model space and is referred to by id, so several overrides can share it.
  void addMask(KyDbObjectId rep)
  {
    KyDbOpenGuard<KyDbObject> object(entityId, KyDbOpenMode::eForWrite);
    auto mask = std::make_unique<QorOverrideMask>();
    EXPECT_EQ(mask->setDispRepId(rep), Kymo::eOk);
    EXPECT_EQ(mask->setMaskId(maskId), Kymo::eOk);
    EXPECT_EQ(QorGenericDbObject(object.get(), true).addOverride(std::move(mask)), Kymo::eOk);
  }
  /// The top end of the one line the representation drew.
  double drawnTop()
  {
    stream.lines.clear();
    drawByManager();
    EXPECT_EQ(stream.lines.size(), 1u);
    EXPECT_FALSE(stream.isClipping()); // what was pushed for the draw is gone
    // Takes the higher of the two ends, so the direction of a clipped line does not matter. With
    // no line the answer is -1, which none of the expected tops equals.
    return stream.lines.empty() ? -1.0 : std::max(stream.lines[0].from.y, stream.lines[0].to.y);
  }
  KyDbObjectId maskId;
};

TEST_F(QorMaskOverrideTest, MasksHideWhatLiesUnderThemInTheirRepresentationOnly)
{
  EXPECT_DOUBLE_EQ(drawnTop(), 1.0);
  addMask(repId); // another representation's mask changes nothing
  EXPECT_DOUBLE_EQ(drawnTop(), 1.0);
  addMask(compRepId);
  // The mask hides the line from y = 0.5 upwards, so the part from 0 to 0.5 is left. The end is a
  // computed crossing, hence the tolerance.
  EXPECT_NEAR(drawnTop(), 0.5, 1e-9);
  addMask(compRepId); // a second one for the same representation: pushed and popped too
  EXPECT_NEAR(drawnTop(), 0.5, 1e-9);
}

// The mask's description names each object it masks, once it masks one.
TEST_F(QorMaskOverrideTest, AMasksDescriptionNamesTheObjectsItMasks)
{
  // Opens the mask anew and counts the entries labelled as masked objects, so each call sees the
  // overrides added up to then.
  const auto maskedItems = [&] {
    KyDbOpenGuard<QorDbMaskBlockRef> mask(maskId, KyDbOpenMode::eForRead);
    QorDescInfo list;
    mask->imp()->describe(list);
    int count = 0;
    for (int i = 0; i < list.length(); ++i)
      count += list.label(i) == "Masked object" ? 1 : 0;
    return count;
  };
  EXPECT_EQ(maskedItems(), 0);
  addMask(compRepId);
  EXPECT_EQ(maskedItems(), 1);
}

TEST_F(QorMaskOverrideTest, MaskOverridesFileAndAuditTheirMask)
{
  addMask(compRepId);
  // The cast gives a const pointer, while setMaskId and purgeReferences need one that can be
  // changed. The entity carries a single override, at index 0.
  auto maskOf = [](QorDbEntity* entity) {
    return const_cast<QorOverrideMask*>(QorOverrideMask::cast(entity->getOverride(0)));
  };
  {
    KyDbOpenGuard<QorTestDispEntity> entity(entityId, KyDbOpenMode::eForWrite);
    KyDbDxfMemoryFiler dxf(KyDb::kUndoFiler, &db);
    ASSERT_EQ(entity->dxfOutFields(&dxf), Kymo::eOk);
    dxf.rewind();
    // Deleted before reading back, so the mask override found afterwards was rebuilt from the
    // filer.
    ASSERT_EQ(entity->deleteOverride(0), Kymo::eOk);
    ASSERT_EQ(entity->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
    ASSERT_NE(maskOf(entity.get()), nullptr);
    EXPECT_EQ(maskOf(entity.get())->dispRepId(), compRepId);
    EXPECT_EQ(maskOf(entity.get())->maskId(), maskId);
    // The null id is refused and the earlier mask id stays, which is why the audit below finds no
    // error.
    EXPECT_EQ(maskOf(entity.get())->setMaskId(KyDbObjectId()), Kymo::eNullObjectId);
    KyDbAuditInfo audit(true);
    entity->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 0);
    int removed = 0, checking = 1;
    EXPECT_EQ(maskOf(entity.get())->purgeReferences(removed, &checking), 0);
  }
  // A mask that is no mask block reference is reported and, fixing, dropped.
  auto line = std::make_unique<KyDbLine>();
  // The id of the line is valid and its object exists; it is of the wrong class for a mask, and
  // that is what the audit has to notice.
  line->setDatabaseDefaults(&db);
  const KyDbObjectId lineId = drawing.append(db.modelSpaceId(), std::move(line));
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
    // The setter takes any id that is not null, so the wrong class shows up later, in the audit.
    // In the second pass the id is already set, and the call still answers eOk.
    ASSERT_EQ(maskOf(entity.get())->setMaskId(lineId), Kymo::eOk);
    KyDbAuditInfo audit(fix);
    entity->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(entity->overrideCount(), fix ? 0 : 1);
  }
}

TEST_F(QorOverrideTest, ChangedDefaultPropertiesRedrawTheObjectsWithoutOverride)
{
  auto other = std::make_unique<QorTestDispEntity>();
  // This entity gets an override of its own, so a change of the default properties has no effect
  // on how it is drawn.
  const KyDbObjectId overridden = drawing.append(db.modelSpaceId(), std::move(other));
  addOverride(overridden, 3);
  // Empties the queue, so that adding the entity and its override does not count as a redraw
  // caused by the change below.
  db.takeRegenQueue();
  // The relation graph passes on changes of the drawing being worked on.
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&db);
  setComponent(defaultPropsId, [](QorDispCompEnt& c) { c.setColorIndex(6); });
  // The working database is shared by the whole process, and this drawing goes away with the test,
  // so the former one is put back at once.
  hostApplicationServices()->setWorkingDatabase(working);
  EXPECT_TRUE(db.isQueuedForRegen(entityId));
  EXPECT_FALSE(db.isQueuedForRegen(overridden));
}

TEST_F(QorMaskOverrideTest, OverridesAreCopiedToAnotherRepresentation)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId target;
  // Of the same class as the source, so it uses the same kind of properties.
  ASSERT_EQ(reps.setAt("Target", std::make_unique<QorTestCompRep>(), &target), Kymo::eOk);
  const KyDbObjectId props = addOverride(entityId, 3);
  addMask(compRepId);
  // The manager is taken from the library's services for this database, not made on the spot as in
  // drawByManager().
  QorDispRepMgr& mgr = *QorCoreServices::instance()->dispRepMgr(&db);
  /// The entity's overrides for the target: properties ids and mask ids.
  auto targetOverrides = [&] {
    KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForRead);
    std::pair<KyDbObjectIdArray, KyDbObjectIdArray> found;
    for (int i = 0; i < entity->overrideCount(); ++i) {
      if (const auto* p = QorOverrideDispProps::cast(entity->getOverride(i));
          p && p->dispRepId() == target)
        found.first.push_back(p->dispPropsId());
      if (const auto* m = QorOverrideMask::cast(entity->getOverride(i));
          m && m->dispRepId() == target)
        found.second.push_back(m->maskId());
    }
    return found;
  };
  KyDbObjectIdArray copies;
  {
    // The command line names the source's class, then each object it copied to.
    const QorStreamPrinted printed;
    ASSERT_EQ(mgr.copyDispPropsOverrides(compRepId, target, copies), Kymo::eOk);
    EXPECT_EQ(printed.text(),
              "\nDisplay properties overrides of QOR_TEST_COMP_REP are copied to:\n \n");
  }
  ASSERT_EQ(copies.size(), 1u);
  // The properties are duplicated, not shared: the copy is a new record with the same colour, so a
  // later edit of one leaves the other alone.
  EXPECT_NE(copies[0], props);
  EXPECT_EQ(targetOverrides().first, copies);
  {
    KyDbOpenGuard<QorDbDispPropsEnt> copy(copies[0], KyDbOpenMode::eForRead);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->component()->colorIndex(), 3);
  }
  // Again: the target's override is replaced, not doubled.
  ASSERT_EQ(mgr.copyDispPropsOverrides(compRepId, target, copies), Kymo::eOk);
  // The list is added to and not restarted, so the second call's copy is copies[1]. The entity
  // refers to that one alone, although the list still names the first.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(targetOverrides().first, KyDbObjectIdArray{copies[1]});
  // Copying the properties leaves the masks out; they have a call of their own.
  EXPECT_TRUE(targetOverrides().second.empty());
  ASSERT_EQ(mgr.copyMaskOverrides(compRepId, target), Kymo::eOk);
  // The override is copied but the mask is shared: the target refers to the same mask id as the
  // source.
  EXPECT_EQ(targetOverrides().second, KyDbObjectIdArray{maskId});
  // A target that doesn't open changes nothing.
  EXPECT_EQ(mgr.copyMaskOverrides(compRepId, {}), Kymo::eNullObjectId);
  EXPECT_EQ(targetOverrides().second.size(), 1u);
}

TEST_F(QorOverrideTest, DuplicateWhosePropertiesDoNotCopyLeavesNoCopyBehind)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectIdArray before;
  reps.getRecordIds(before);
  {
    // With the default properties erased, the representation can be copied but its properties
    // cannot, which makes the duplication fail part way.
    KyDbOpenGuard<KyDbObject> props(defaultPropsId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->erase(), Kymo::eOk);
  }
  QorDispRepMgr& mgr = *QorCoreServices::instance()->dispRepMgr(&db);
  KyDbObjectId copy, props;
  EXPECT_EQ(mgr.duplicateDispRep(compRepId, "Mine", copy, props), Kymo::eCopyFailed);
  EXPECT_TRUE(copy.isNull());
  KyDbObjectIdArray after;
  reps.getRecordIds(after);
  // The same records as before: the half-made copy is not left in the dictionary, and the caller
  // gets a null id.
  EXPECT_EQ(after, before);
}

TEST_F(QorOverrideTest, DuplicateCarriesACopyOfTheDefaultProperties)
{
  QorDispRepMgr& mgr = *QorCoreServices::instance()->dispRepMgr(&db);
  KyDbObjectId copy, props;
  ASSERT_EQ(mgr.duplicateDispRep(compRepId, "Mine", copy, props), Kymo::eOk);
  ASSERT_FALSE(props.isNull());
  EXPECT_NE(props, defaultPropsId);
  KyDbOpenGuard<QorDbDispRep> rep(copy, KyDbOpenMode::eForRead);
  ASSERT_TRUE(rep);
  // The copy refers to its own record. If it kept the source's id, editing one representation
  // would change the other.
  EXPECT_EQ(rep->dispPropsId(), props);
  KyDbOpenGuard<QorDbDispPropsEnt> copied(props, KyDbOpenMode::eForRead);
  ASSERT_TRUE(copied);
  // Colour 1 is what the fixture gave the source's default properties, so the contents were copied
  // and not just a new record made.
  EXPECT_EQ(copied->component()->colorIndex(), 1);
}

// A record takes over another's components only from a record of its own
// class; from any other it answers 3 and keeps its own.
TEST(QorDbDispPropsCopyTest, ARecordCopiesTheComponentsOfOneOfItsOwnClassOnly)
{
  // Plain objects outside any database are enough, as copyFrom works on the components themselves.
  QorDbDispPropsEnt source, copy;
  ASSERT_EQ(source.component()->setColorIndex(30), Kymo::eOk);
  ASSERT_EQ(copy.component()->setColorIndex(4), Kymo::eOk);
  const QorDbDispPropsMaterial other;
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
  EXPECT_EQ(copy.copyFrom(nullptr), Kymo::eInvalidInput);
  // Checked after both refusals, the other class and the null source: neither has touched the
  // colour.
  EXPECT_EQ(copy.component()->colorIndex(), 4);
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.component()->colorIndex(), 30);
}

} // namespace
