// QorEntityDrawingTest.cpp - display configurations, and a family
// reference entity drawn per viewport and measured through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "FormixBody.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbEllipse.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGePlane.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAgents.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorCutPlane.h"
#include "QorDatabaseData.h"
#include "QorDbBlockRef.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorEntityGeometry.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorScaleInfo.h"
#include "QorSpatialTreeTransSpatial.h"
#include "QorStreamOSnap.h"
#include "QorStreamSpatialTree.h"
#include "QorStreamTestDrawing.h"
#include "QorTestBoxDrawing.h"

/// Draws the box that the reference's scale spans, placed by its coordinate
/// system; `nested` runs (once) while it draws.
class QorTestBoxRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxRep)
  const KyRxClass* objectClass() const override { return QorDbBlockRef::desc(); }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    // The box goes out before the hook runs, so whatever the hook adds comes after the box's
    // edges. A draw that puts out nothing returns early and leaves the hook set for a later draw.
    if (qorTestDrawReferenceBox(stream) == 0)
      return 0;
    // Runs once: a nested draw of this representation finds it gone.
    if (auto run = std::exchange(nested, nullptr))
      run();
    return 1;
  }
  // Static because the representation that draws is the one stored in the drawing's dictionary,
  // which the test does not hold. Tests put in lambdas that capture their locals by reference, so
  // they set this back to nullptr before those locals go; a hook left behind could run in a later
  // test.
  static inline std::function<void()> nested;
};
KYRX_DEFINE_MEMBERS(QorTestBoxRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestBoxRep; })

/// Editor services whose snap and curve-intersection switches a test sets,
/// in force while they live.
class QorSnapTestServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorSnapTestServices)
  bool documentStateB(KyDbDatabase*) override { return curves; }
  // When true, getOsnapPoints still returns eOk but gives no points.
  bool documentStateH(KyDbDatabase*) override { return snapsOff; }
  bool isWorldUcs() override { return worldUcs; }
  // With the three switches at false, registering these services changes nothing the tests look
  // at: intersections go by what is drawn, snaps are given and views are looked up in the
  // drawing's UCS.
  bool curves = false;
  bool snapsOff = false;
  bool worldUcs = false;
};
// No creator function is given, unlike for QorTestBoxRep: QorServicesScope makes the instance
// itself with new.
KYRX_DEFINE_MEMBERS(QorSnapTestServices, QorAppEditorServices, 0, nullptr)

namespace {

// x and y are away from the origin so that world coordinates and the entity's own can be told
// apart. z is 0 so that heights above the location read directly as world heights.
const KyGePoint3d kAt(10, 20, 0);

// Gives each test a fresh drawing holding one representation, a model set and a plan set that both
// list it, and a reference scaled 2 by 3 by 4 at kAt. The box it draws is centred on the location
// in x and y and stands on it in z: from (9, 18.5, 0) to (11, 21.5, 4) in the world.
class QorEntityDrawingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // Runs once for the suite. The two test classes are registered before the class hierarchy is
    // built, so that the build takes them in.
    qorStreamTestSetUp();
    QorTestBoxRep::rxInit();
    QorSnapTestServices::rxInit();
    kyrxBuildClassHierarchy();
  }

  // The order follows the ids: the representation must be stored before a set can list it, and the
  // sets before a test can name them in a configuration. A failed ASSERT here keeps the test body
  // from running.
  void SetUp() override
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorTestBoxRep", std::make_unique<QorTestBoxRep>(), &repId), Kymo::eOk);
    QorDict sets("QOR_DISP_REP_SETS", QorDbDispRepSet::desc(), nullptr, false, &db);
    ASSERT_TRUE(sets.isValid());
    auto model = std::make_unique<QorDbDispRepSet>();
    ASSERT_EQ(model->addDispRep(repId), Kymo::eOk);
    // Written straight to the implementation object, and for the model set alone; the plan set
    // below keeps the value it is made with.
    static_cast<QorImpDispRepSet*>(model->imp())->usage.value = 3;
    ASSERT_EQ(sets.setAt("Model", std::move(model), &modelSetId), Kymo::eOk);
    // The drawing's own configuration shows the plan set from above.
    auto plan = std::make_unique<QorDbDispRepSet>();
    // Both sets list the same representation, so the number of lines drawn does not show which set
    // was used. Tests that need to see the difference take the representation out of the plan set.
    ASSERT_EQ(plan->addDispRep(repId), Kymo::eOk);
    ASSERT_EQ(sets.setAt("Plan", std::move(plan), &planSetId), Kymo::eOk);
    auto reference = std::make_unique<QorDbBlockRef>();
    // Three different factors, so that a mix-up of axes shows in the expected boxes.
    ASSERT_EQ(reference->setScale(KyGeScale3d(2, 3, 4)), Kymo::eOk);
    referenceId = drawing.append(db.modelSpaceId(), std::move(reference));
    // The location is set on the reference once it is in the drawing. The guard closes it when
    // SetUp ends, so the tests can open it again in the mode they need.
    KyDbOpenGuard<QorDbBlockRef> placed(referenceId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(placed->setLocation(kAt), Kymo::eOk);
  }

  /// A configuration in the drawing's dictionary under the name.
  KyDbObjectId addConfiguration(const char* name,
                                const std::function<void(QorDbDispRepConfig&)>& fill)
  {
    QorDict configs(kQorDispRepConfigDictName, QorDbDispRepConfig::desc(), nullptr, false, &db);
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void, and this one returns the id.
    EXPECT_TRUE(configs.isValid());
    KyDbObjectId id;
    // The drawing makes its "Standard" one by itself: that one is filled anew.
    if (configs.getAt(name, id) == Kymo::eOk) {
      // The resident entry is changed in place, so its id stays the same. Just the listed
      // directions are cleared; any other field that fill does not set keeps the value it had, so
      // a test must set whatever it relies on.
      KyDbOpenGuard<QorDbDispRepConfig> config(id, KyDbOpenMode::eForWrite);
      while (config->directionCount() > 0)
        config->removeDirection(0);
      fill(*config);
      return id;
    }
    // A new configuration is filled before it goes into the dictionary, while the test still owns
    // it; setAt then takes it over and gives back its id.
    auto config = std::make_unique<QorDbDispRepConfig>();
    fill(*config);
    EXPECT_EQ(configs.setAt(name, std::move(config), &id), Kymo::eOk);
    return id;
  }

  /// Leaves the drawing no configuration to choose: its "Standard" entry
  /// becomes something else.
  void breakStandardConfiguration()
  {
    // Asking for the id makes sure the "Standard" entry exists before it is renamed below.
    const KyDbObjectId standard = qorStandardDispRepConfigId(&db);
    QorDict configs(kQorDispRepConfigDictName, QorDbDispRepConfig::desc(), nullptr, false, &db);
    ASSERT_TRUE(configs.isValid());
    KyDbOpenGuard<KyDbDictionary> dictionary = configs.openDictionary(KyDbOpenMode::eForWrite);
    // The configuration lives on under the name "Old". The name it leaves is taken at once by a
    // plain dictionary, so the entry is there but cannot be opened as a configuration. The
    // dictionary is opened directly because the new entry is not of the class that the QorDict was
    // made for.
    ASSERT_EQ(dictionary->setName(QorDict::standardName(), "Old"), Kymo::eOk);
    KyDbObjectId other;
    ASSERT_EQ(dictionary->setAt(QorDict::standardName(), std::make_unique<KyDbDictionary>(), other),
              Kymo::eOk);
    ASSERT_FALSE(standard.isNull());
  }

  /// What the host records of the reference in a view from the direction.
  std::vector<KyGiPrimitive> record(const KyGeVector3d& direction)
  {
    // The reference is opened anew for each recording, so the caller must not hold it open for
    // write. The guard closes it on return, which lets the next step of the test change the
    // drawing.
    KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
    KyGiRecorder recorder(&db);
    KyGiViewParams view;
    view.direction = direction;
    // The up vector must not be parallel to the view direction. Looking along z therefore takes y
    // as up; a slanted view such as (-1, -1, 1) takes z.
    view.up =
        direction.isParallelTo(KyGeVector3d::kZAxis) ? KyGeVector3d::kYAxis : KyGeVector3d::kZAxis;
    recorder.setView(view);
    return recorder.record(*reference.get()).primitives;
  }

  KyDbExtents extents(Kymo::ErrorStatus want = Kymo::eOk)
  {
    KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
    KyDbExtents box;
    EXPECT_EQ(reference->getGeomExtents(box), want);
    return box;
  }

  // Must stay declared before db: members are initialised in the order of declaration, and db is
  // bound to a part of this one.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  KyDbObjectId repId, modelSetId, planSetId, referenceId;
};

void expectBox(const KyDbExtents& box, const KyGePoint3d& low, const KyGePoint3d& high)
{
  // An empty box has no corners worth comparing. The ASSERT leaves just this helper, so the
  // calling test goes on after the failure.
  ASSERT_FALSE(box.isEmpty());
  EXPECT_TRUE(box.minPoint().isEqualTo(low)) << box.minPoint().x << " " << box.minPoint().y;
  EXPECT_TRUE(box.maxPoint().isEqualTo(high)) << box.maxPoint().x << " " << box.maxPoint().y;
}

// ---- display configurations ----

TEST_F(QorEntityDrawingTest, ConfigurationChoosesTheSetByViewDirection)
{
  // The configuration is a local object and not in the drawing, so its setters work here without
  // opening anything for write.
  QorDbDispRepConfig config;
  ASSERT_EQ(config.setDefaultSetId(modelSetId), Kymo::eOk);
  ASSERT_EQ(config.appendDirection(KyGeVector3d(0, 0, 2), planSetId), Kymo::eOk);
  // The length of a direction does not count: (0, 0, 2) is already listed, so the unit z axis is a
  // duplicate even though it comes with another set.
  EXPECT_EQ(config.appendDirection(KyGeVector3d::kZAxis, modelSetId), Kymo::eDuplicateKey);
  EXPECT_EQ(config.appendDirection(KyGeVector3d(), modelSetId), Kymo::eInvalidInput);
  EXPECT_EQ(config.appendDirection(KyGeVector3d::kXAxis, KyDbObjectId()), Kymo::eNullObjectId);
  // The three refused calls have added nothing; the plan entry is the one left.
  EXPECT_EQ(config.directionCount(), 1);
  struct Case {
    const char* name;
    bool viewDependent, usesView;
    KyGeVector3d view;
    KyDbObjectId set;
    KyGeVector3d effective;
  };
  // About 0.001 radian off the z axis. That is outside the tolerance, and the lookup does not
  // settle for the nearest listed direction, so this view gets the default set.
  const KyGeVector3d nearZ(1e-3, 0, 1);
  const KyGeVector3d fixed(1, 0, 0);
  // With view dependence on, the set comes from the listed directions or else the default, and the
  // view comes back as it was passed: (0, 0, 5) keeps its length. With it off, the fixed set is
  // used whatever the view is, and usesView decides whether the caller's view or the
  // configuration's own direction is drawn with.
  const Case cases[] = {
      {"listed, longer", true, true, KyGeVector3d(0, 0, 5), planSetId, KyGeVector3d(0, 0, 5)},
      {"near but not within tolerance", true, true, nearZ, modelSetId, nearZ},
      {"fixed, own direction", false, false, nearZ, modelSetId, fixed},
      {"fixed, the view's", false, true, nearZ, modelSetId, nearZ},
  };
  ASSERT_EQ(config.setFixedSetId(modelSetId), Kymo::eOk);
  // Stored with unit length: (3, 0, 0) comes back as (1, 0, 0) in the case that uses the
  // configuration's own direction. The zero vector tried next is refused and leaves this one in
  // place.
  ASSERT_EQ(config.setFixedViewDirection(KyGeVector3d(3, 0, 0)), Kymo::eOk);
  EXPECT_EQ(config.setFixedViewDirection(KyGeVector3d()), Kymo::eInvalidInput);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config.setViewDependent(c.viewDependent);
    config.setUsesViewDirection(c.usesView);
    KyDbObjectId set;
    KyGeVector3d effective;
    EXPECT_EQ(config.getDispRepSetFor(c.view, set, effective), Kymo::eOk);
    EXPECT_EQ(set, c.set);
    EXPECT_TRUE(effective.isEqualTo(c.effective));
  }
}

// Entering pushes the configuration, its set for the view (looked up in the
// UCS) open for read, and the direction drawn with; leaving takes them all
// off and closes the set. A set that cuts makes the stream cut bodies.
TEST_F(QorEntityDrawingTest, StreamsEnterAndLeaveConfigurations)
{
  {
    // The block closes the set again before the stream comes to open it for read.
    KyDbOpenGuard<QorDbDispRepSet> plan(planSetId, KyDbOpenMode::eForWrite);
    static_cast<QorImpDispRepSet*>(plan->imp())->switches |= 1; // cuts at the plan heights
  }
  QorDbDispRepConfig config;
  ASSERT_EQ(config.setDefaultSetId(modelSetId), Kymo::eOk);
  ASSERT_EQ(config.appendDirection(KyGeVector3d::kZAxis, planSetId), Kymo::eOk);
  ASSERT_EQ(config.setFixedSetId(modelSetId), Kymo::eOk);
  ASSERT_EQ(config.setFixedViewDirection(KyGeVector3d(0, -1, 0)), Kymo::eOk);
  // The UCS looks along world x: a view from +x is the UCS's top view.
  ASSERT_EQ(db.setUcs(KyGePoint3d(), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis), Kymo::eOk);
  struct Case {
    const char* name;
    bool viewDependent;
    KyGeVector3d view;
    KyDbObjectId set;
    KyGeVector3d drawnWith;
    bool cuts;
  };
  // The UCS has world y as its x axis and world z as its y axis, so its z axis is world x. A view
  // from world +x is (0, 0, 1) there and finds the plan set; a view from world +z is (0, 1, 0)
  // there, is not listed and falls to the model set. The direction drawn with stays in world
  // coordinates.
  const Case cases[] = {
      {"the UCS's top view", true, KyGeVector3d::kXAxis, planSetId, KyGeVector3d::kXAxis, true},
      {"a world top view", true, KyGeVector3d::kZAxis, modelSetId, KyGeVector3d::kZAxis, false},
      {"fixed", false, KyGeVector3d::kXAxis, modelSetId, KyGeVector3d(0, -1, 0), false},
  };
  // One stream serves all the cases, so anything that leaving failed to take off would show up in
  // the case after it.
  QorRecordingStream stream(&db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config.setViewDependent(c.viewDependent);
    config.setUsesViewDirection(false);
    // The view goes on before the configuration is entered, because entering reads the current
    // view direction to choose the set.
    stream.pushViewDirection(c.view);
    ASSERT_EQ(stream.enterDisplayConfiguration(&config), Kymo::eOk);
    EXPECT_EQ(stream.currentDisplayConfiguration(), &config);
    ASSERT_NE(stream.currentDisplayRepSet(), nullptr);
    EXPECT_EQ(stream.currentDisplayRepSet()->objectId(), c.set);
    EXPECT_EQ(stream.cutsBodies(), c.cuts);
    KyGeVector3d direction;
    stream.viewDirection(direction);
    EXPECT_TRUE(direction.isEqualTo(c.drawnWith));
    stream.leaveDisplayConfiguration();
    EXPECT_EQ(stream.currentDisplayConfiguration(), nullptr);
    EXPECT_EQ(stream.currentDisplayRepSet(), nullptr);
    EXPECT_FALSE(stream.cutsBodies());
    // Entering put the direction drawn with on top of the caller's view. After leaving, the
    // caller's view must be on top again, which the fixed case shows best: (0, -1, 0) gives way to
    // (1, 0, 0).
    stream.viewDirection(direction);
    EXPECT_TRUE(direction.isEqualTo(c.view));
    stream.popViewDirection();
    // Opening for write succeeds only if the stream has closed the set it had opened for read.
    EXPECT_TRUE(KyDbOpenGuard<QorDbDispRepSet>(c.set, KyDbOpenMode::eForWrite)) << "left open";
  }

  // A set that doesn't open is drawn with as none; no configuration pushes nothing.
  ASSERT_EQ(config.setFixedSetId(db.layerZero()), Kymo::eOk);
  // The last case left the configuration not view dependent, so the fixed set is the one looked
  // up, and that is now a layer. Entering still succeeds with no set on the stream, and it still
  // has to be matched by a leave.
  ASSERT_EQ(stream.enterDisplayConfiguration(&config), Kymo::eOk);
  EXPECT_EQ(stream.currentDisplayRepSet(), nullptr);
  stream.leaveDisplayConfiguration();
  // A refused enter has pushed nothing, so no leave follows it.
  EXPECT_EQ(stream.enterDisplayConfiguration(nullptr), Kymo::eNullObjectId);
  EXPECT_EQ(stream.currentDisplayConfiguration(), nullptr);

  // The cut test follows the set on top: clip volumes cut too.
  KyDbOpenGuard<QorDbDispRepSet> model(modelSetId, KyDbOpenMode::eForWrite);
  static_cast<QorImpDispRepSet*>(model->imp())->clipVolumeIds.push_back(db.layerZero());
  // Both push and pop return whether the set now on top cuts. The model set with a clip volume
  // cuts; a null set on top of it does not; popping the null one uncovers the model set again and
  // gives true; popping that leaves nothing and gives false.
  EXPECT_TRUE(stream.pushDisplayRepSet(model.get()));
  EXPECT_FALSE(stream.pushDisplayRepSet(nullptr));
  EXPECT_TRUE(stream.popDisplayRepSet());
  EXPECT_FALSE(stream.popDisplayRepSet());
  EXPECT_FALSE(stream.popDisplayRepSet()); // nothing left to pop
}

TEST_F(QorEntityDrawingTest, ConfigurationKeepsItsFieldsThroughBothFormats)
{
  QorDbDispRepConfig source;
  source.setViewDependent(false);
  source.setUsesViewDirection(false);
  ASSERT_EQ(source.setDefaultSetId(modelSetId), Kymo::eOk);
  ASSERT_EQ(source.setFixedSetId(planSetId), Kymo::eOk);
  ASSERT_EQ(source.appendDirection(KyGeVector3d::kXAxis, planSetId), Kymo::eOk);
  // Comes back as the unit vector (0, -1, 0). It is the second entry, and reading it at index 1
  // also shows that the order of the entries is kept.
  ASSERT_EQ(source.appendDirection(KyGeVector3d(0, -2, 0), modelSetId), Kymo::eOk);
  ASSERT_EQ(source.setFixedViewDirection(KyGeVector3d(0, 1, 1)), Kymo::eOk);
  ASSERT_EQ(source.setCutElevation(1400), Kymo::eOk);
  ASSERT_EQ(source.setAboveRange(3500), Kymo::eOk);
  ASSERT_EQ(source.setBelowRange(-10), Kymo::eOk);
  // With heights false the reader is expected to hold 0 for the cut elevation and the range, the
  // values of a new configuration that was given none.
  auto expectSame = [&](const QorDbDispRepConfig& read, bool heights) {
    EXPECT_FALSE(read.isViewDependent());
    EXPECT_FALSE(read.usesViewDirection());
    EXPECT_EQ(read.defaultSetId(), modelSetId);
    EXPECT_EQ(read.fixedSetId(), planSetId);
    ASSERT_EQ(read.directionCount(), 2);
    KyGeVector3d direction;
    KyDbObjectId set;
    read.getDirection(1, direction, set);
    EXPECT_TRUE(direction.isEqualTo(-KyGeVector3d::kYAxis));
    EXPECT_EQ(set, modelSetId);
    EXPECT_TRUE(read.fixedViewDirection().isEqualTo(KyGeVector3d(0, 1, 1).normal()));
    EXPECT_EQ(read.cutElevation(), heights ? 1400 : 0);
    EXPECT_EQ(read.belowRange(), heights ? -10 : 0);
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    // Reading starts from the first field written; without the rewind the filer would still stand
    // at its end.
    filer.rewind();
    QorDbDispRepConfig read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // The reader must take exactly as much as the writer put out. Bytes left over would be taken
    // for the fields of whatever comes next in a real file.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectSame(read, true);
  }
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispRepConfig read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    expectSame(read, false); // DXF carries no cut heights
  }
  // A heights change within tolerance changes nothing (and needs no write access).
  EXPECT_EQ(source.setCutElevation(1400 + 1e-12), Kymo::eOk);
  // At 1400 neighbouring doubles lie about 2.3e-13 apart, so 1400 + 1e-12 really is another
  // number. Exact equality here proves that the setter left the old value alone.
  EXPECT_EQ(source.cutElevation(), 1400);
}

TEST_F(QorEntityDrawingTest, DrawingConfigurationIsTheRecordedOneElseStandard)
{
  QorDispRepMgr manager(&db);
  // The drawing makes its "Standard" configuration when first asked.
  const KyDbObjectId made = manager.drawingConfigurationId();
  EXPECT_FALSE(made.isNull());
  // The entry made by the call above is refilled and not replaced, which is why its id is compared
  // with made further down.
  const KyDbObjectId standard =
      addConfiguration(QorDict::standardName(), [&](auto& c) { c.setDefaultSetId(modelSetId); });
  const KyDbObjectId other =
      addConfiguration("Other", [&](auto& c) { c.setDefaultSetId(planSetId); });
  EXPECT_EQ(manager.drawingConfigurationId(), standard);
  EXPECT_EQ(standard, made);
  // Only records of the drawing's configuration dictionary can be chosen.
  EXPECT_EQ(manager.setDrawingConfigurationId(modelSetId), Kymo::eInvalidInput);
  EXPECT_EQ(manager.drawingConfigurationId(), standard);
  // A configuration outside that dictionary, of this drawing or another, neither.
  KyDbObjectId loose;
  // This one is stored in the drawing's database but listed in no dictionary, so being of the
  // right class and in the right drawing is not enough to be chosen.
  ASSERT_EQ(db.addObject(std::make_unique<QorDbDispRepConfig>(), loose), Kymo::eOk);
  QorStreamTestDrawing elsewhere;
  const KyDbObjectId foreign = qorStandardDispRepConfigId(&elsewhere.db);
  ASSERT_FALSE(foreign.isNull());
  // The check after each refusal shows that a rejected id does not disturb the choice in force.
  for (KyDbObjectId refused : {loose, foreign}) {
    EXPECT_EQ(manager.setDrawingConfigurationId(refused), Kymo::eInvalidInput);
    EXPECT_EQ(manager.drawingConfigurationId(), standard);
  }
  ASSERT_EQ(manager.setDrawingConfigurationId(other), Kymo::eOk);
  EXPECT_EQ(manager.drawingConfigurationId(), other);
  KyDbObjectId current;
  EXPECT_EQ(manager.currentConfigurationId(current), Kymo::eOk);
  EXPECT_EQ(current, other);
  // A recorded configuration that is gone no longer counts.
  {
    // The guard closes the erased configuration at the end of the block. Its id is still the
    // recorded one, so the manager has to notice the erasure when it is asked, and falls back to
    // "Standard".
    KyDbOpenGuard<KyDbObject> erased(other, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  EXPECT_EQ(manager.drawingConfigurationId(), standard);
}

// ---- drawing per viewport ----

TEST_F(QorEntityDrawingTest, WorldDrawLeavesTheDrawingToEachViewport)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  KyGiRecorder recorder(&db);
  recorder.begin(referenceId);
  // False tells the host that nothing was drawn for all views at once and that each viewport has
  // to be drawn by itself.
  EXPECT_FALSE(reference->worldDraw(&recorder.worldDraw()));
  EXPECT_TRUE(recorder.end().primitives.empty());
  EXPECT_FALSE(reference->isDrawing());
}

TEST_F(QorEntityDrawingTest, EachViewportDrawsTheSetItsConfigurationGivesItsDirection)
{
  const KyGeVector3d iso(-1, -1, 1);
  // The drawing's own configuration: the plan set from above, else the model set.
  EXPECT_EQ(record(KyGeVector3d::kZAxis).size(), 12u);
  // Both views give 12 edges because both sets list the same representation. The step below
  // empties the plan set, so that from here on 0 lines means the plan set was used and 12 means
  // the model set.
  EXPECT_EQ(record(iso).size(), 12u);
  {
    KyDbOpenGuard<QorDbDispRepSet> plan(planSetId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plan->removeDispRep(repId), Kymo::eOk);
  }
  // The refill clears the listed directions, so the view from above has to be listed again for the
  // plan set to be chosen.
  addConfiguration(QorDict::standardName(), [&](auto& c) {
    c.setDefaultSetId(modelSetId);
    c.appendDirection(KyGeVector3d::kZAxis, planSetId);
  });
  EXPECT_TRUE(record(KyGeVector3d::kZAxis).empty()); // the plan set has no representation
  const auto box = record(iso);
  ASSERT_EQ(box.size(), 12u);
  // The first edge runs along the bottom, from the corner at (-1, -1.5, 0).
  EXPECT_TRUE(box[0].points.front().isEqualTo(kAt + KyGeVector3d(-1, -1.5, 0)));
  EXPECT_TRUE(box[0].points.back().isEqualTo(kAt + KyGeVector3d(1, -1.5, 0)));
}

TEST_F(QorEntityDrawingTest, ConfigurationThatDoesNotOpenDrawsNothingAndMeasuresAroundTheLocation)
{
  // The margin on each side of the location when there is no configuration to measure with. Before
  // anything has been drawn the box is therefore (9, 19, -1) to (11, 21, 1).
  const KyGeVector3d one(1, 1, 1);
  breakStandardConfiguration();
  expectBox(extents(), kAt - one, kAt + one);
  // The recording is also needed for what it leaves behind. The cached box from (-1, -1.5, 0) to
  // (1, 1.5, 4) now takes part in the measuring, and one unit more on each side gives the (-2,
  // -2.5, -1) to (2, 2.5, 5) expected below.
  EXPECT_TRUE(record(KyGeVector3d::kZAxis).empty());
  // Once drawn, the entity's cached extents (measured by the model set) are
  // part of what grows.
  expectBox(extents(), kAt + KyGeVector3d(-2, -2.5, -1), kAt + KyGeVector3d(2, 2.5, 5));
}

TEST_F(QorEntityDrawingTest, ConfigurationWhoseSetIsGoneDrawsNothing)
{
  // While the sets are in place the extents are exactly those of the box drawn, with no margin.
  expectBox(extents(), kAt + KyGeVector3d(-1, -1.5, 0), kAt + KyGeVector3d(1, 1.5, 4));
  addConfiguration(QorDict::standardName(), [&](auto& c) {
    c.setViewDependent(false);
    c.setFixedSetId(planSetId);
  });
  {
    // Erased after the configuration was pointed at it, so the configuration opens well but names
    // a set that does not.
    KyDbOpenGuard<KyDbObject> plan(planSetId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plan->erase(), Kymo::eOk);
  }
  EXPECT_TRUE(record(KyGeVector3d::kZAxis).empty());
  // The same grown box as without a configuration: the box from the entity's own measuring,
  // widened by one unit on each side.
  expectBox(extents(), kAt + KyGeVector3d(-2, -2.5, -1), kAt + KyGeVector3d(2, 2.5, 5));
}

TEST_F(QorEntityDrawingTest, SetThatDrawsNothingMeasuresTheCurveStart)
{
  {
    // Here the set can be opened but has nothing to draw, which is measured differently from a set
    // that is gone: no margin of one unit is added.
    KyDbOpenGuard<QorDbDispRepSet> plan(planSetId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plan->removeDispRep(repId), Kymo::eOk);
  }
  addConfiguration(QorDict::standardName(), [&](auto& c) {
    c.setViewDependent(false);
    c.setFixedSetId(planSetId);
  });
  // The result is a box of no size, with both corners at kAt. That is not the same as an empty
  // box, which expectBox would reject.
  const KyDbExtents box = extents();
  expectBox(box, kAt, kAt); // the start of the unit line at the location
}

TEST_F(QorEntityDrawingTest, CachedExtentsAreMeasuredInTheEntitysOwnCoordinates)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  KyGeBoundBlock3d cached;
  ASSERT_EQ(reference->getCachedExtents(cached), Kymo::eOk);
  KyGePoint3d low, high;
  cached.getMinMaxPoints(low, high);
  // The location is left out: in world coordinates this corner would be (9, 18.5, 0). The scale is
  // included, since half of 2 and half of 3 give -1 and -1.5.
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-1, -1.5, 0)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(1, 1.5, 4)));
}

TEST_F(QorEntityDrawingTest, MeasuringWhileMeasuringGivesTheCoordinateSystemBox)
{
  auto other = std::make_unique<QorDbBlockRef>();
  const KyDbObjectId otherId = drawing.append(db.modelSpaceId(), std::move(other));
  // Starts as eOk while eInvalidInput is expected, so the test also fails if the hook is never
  // called.
  Kymo::ErrorStatus nestedStatus = Kymo::eOk;
  KyGeBoundBlock3d nestedBox;
  // The hook runs from inside the drawing that measures the outer reference, so the inner call
  // comes while a measurement is under way. It uses a second reference to show that the refusal is
  // not tied to one entity.
  QorTestBoxRep::nested = [&] {
    KyDbOpenGuard<QorDbBlockRef> inner(otherId, KyDbOpenMode::eForRead);
    nestedStatus = inner->impEnt()->computeExtents(nestedBox, *inner->ecsMatrix());
  };
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  KyGeBoundBlock3d box;
  // The refused inner call must not spoil the outer measurement, which still ends with eOk.
  EXPECT_EQ(reference->impEnt()->computeExtents(box, *reference->ecsMatrix()), Kymo::eOk);
  QorTestBoxRep::nested = nullptr;
  EXPECT_EQ(nestedStatus, Kymo::eInvalidInput);
  KyGePoint3d low, high;
  nestedBox.getMinMaxPoints(low, high);
  // The inner reference was given no scale, so its coordinate system spans one unit on each axis:
  // centred in x and y, and from 0 to 1 in z. The box is filled in although the status is an
  // error.
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-0.5, -0.5, 0)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(0.5, 0.5, 1)));
}

TEST_F(QorEntityDrawingTest, ExplodeLeavesTheLinesDrawnForTheCurrentView)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  std::vector<std::unique_ptr<KyDbEntity>> pieces;
  ASSERT_EQ(reference->explode(pieces), Kymo::eOk);
  // One reference to a new block of the lines, placed where they were drawn.
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_NE(KyDbBlockReference::cast(pieces[0].get()), nullptr);
  KyDbObjectId placedId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    // The piece moves into the model space, which leaves a null pointer in pieces. It is then
    // opened again by its id, so that the block it refers to can be read as part of the drawing.
    ASSERT_EQ(space->appendKyDbEntity(placedId, std::move(pieces[0])), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbBlockReference> placed(placedId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbBlockTableRecord> block(placed->blockTableRecord(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->isAnonymous());
  std::vector<KyDbObjectId> lines;
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
    lines.push_back(it.objectId());
  ASSERT_EQ(lines.size(), 12u);
  KyDbOpenGuard<KyDbLine> first(lines[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(first);
  // The lines are stored in the block's coordinates, so their end points are compared in the world
  // after applying the transform of the reference that places the block.
  const KyGeMatrix3d toWorld = placed->blockTransform();
  EXPECT_TRUE(KyGePoint3d(first->startPoint())
                  .transformBy(toWorld)
                  .isEqualTo(kAt + KyGeVector3d(-1, -1.5, 0)));
  EXPECT_TRUE(KyGePoint3d(first->endPoint())
                  .transformBy(toWorld)
                  .isEqualTo(kAt + KyGeVector3d(1, -1.5, 0)));
  block.close();
  // Without a configuration to draw with, nothing comes out.
  reference.close();
  breakStandardConfiguration();
  KyDbOpenGuard<QorDbBlockRef> again(referenceId, KyDbOpenMode::eForRead);
  // The vector still holds the slot whose entity was moved out; without the clear, the check for
  // no pieces would fail.
  pieces.clear();
  EXPECT_EQ(again->explode(pieces), Kymo::eNoDisplayManager);
  EXPECT_TRUE(pieces.empty());
}

// ---- snaps and intersections ----

/// Registers test editor services for a scope.
class QorServicesScope {
public:
  // The services member is initialised before this body runs, so the dictionary gets a finished
  // object.
  QorServicesScope() { kyrxServiceDictionary()->atPut(qorEditorServicesName(), services); }
  // Taking the entry out of the dictionary hands the object back, and the scope deletes it here.
  // Pointers taken from services must not outlive the scope.
  ~QorServicesScope() { delete kyrxServiceDictionary()->remove(qorEditorServicesName()); }
  // Copying is ruled out because two scopes with the same services would remove and delete them
  // twice.
  QorServicesScope(const QorServicesScope&) = delete;
  QorServicesScope& operator=(const QorServicesScope&) = delete;
  QorSnapTestServices* services = new QorSnapTestServices;
};

TEST_F(QorEntityDrawingTest, SnapsComeFromWhatTheCurrentViewDraws)
{
  const KyGeVector3d up(0, 0, 10);
  struct Case {
    const char* name;
    int mode;
    KyGePoint3d pick;
    KyGeMatrix3d insertion;
    std::size_t count;
    KyGePoint3d first;
  };
  // Equal points are given once: the 12 edges have 24 ends but 8 corners. For the nearest mode,
  // seen from above, the four bottom edges give four points and the four top edges four more. The
  // uprights give the four top corners, of which the two on the side of the pick are already
  // there, so 4 + 4 + 2 makes 10.
  const Case cases[] = {
      {"corners", kQorOsnapEnd, {}, {}, 8, kAt + KyGeVector3d(-1, -1.5, 0)},
      {"corners placed by the insertion",
       kQorOsnapEnd,
       {},
       KyGeMatrix3d::translation(up),
       8,
       kAt + KyGeVector3d(-1, -1.5, 0) + up},
      {"edge middles", kQorOsnapMid, {}, {}, 12, kAt + KyGeVector3d(0, -1.5, 0)},
      // Seen from above, the uprights' nearest points are corners of the top.
      {"nearest on each edge",
       kQorOsnapNearest,
       kAt + KyGeVector3d(0.5, -3, 9),
       {},
       10,
       kAt + KyGeVector3d(0.5, -1.5, 0)},
      {"node: none", kQorOsnapNode, {}, {}, 0, {}},
      {"insertion: the location", kQorOsnapInsertion, {}, {}, 1, kAt},
  };
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyGePoint3d> points;
    std::vector<int> ids;
    ASSERT_EQ(reference->getOsnapPoints(c.mode, 0, c.pick, KyGePoint3d(), KyGeMatrix3d(), points,
                                        ids, c.insertion),
              Kymo::eOk);
    ASSERT_EQ(points.size(), c.count);
    // Where no points are expected there is no first one to look at.
    if (c.count) {
      EXPECT_TRUE(points[0].isEqualTo(c.first)) << points[0].x << "," << points[0].y;
    }
  }
}

TEST_F(QorEntityDrawingTest, NoSnapsWhileSwitchedOffOrWithoutAConfiguration)
{
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  // The reference is opened and closed within each call, so the drawing can be changed between two
  // calls. The points are cleared as well, or the 8 from the second call would still be there when
  // the third is expected to give none.
  auto ask = [&] {
    KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
    points.clear();
    return reference->getOsnapPoints(kQorOsnapEnd, 0, KyGePoint3d(), KyGePoint3d(), KyGeMatrix3d(),
                                     points, ids, KyGeMatrix3d());
  };
  {
    // The services are gone at the end of this block, so the next call finds the snaps working
    // again.
    QorServicesScope scope;
    scope.services->snapsOff = true;
    EXPECT_EQ(ask(), Kymo::eOk);
    EXPECT_TRUE(points.empty());
  }
  EXPECT_EQ(ask(), Kymo::eOk);
  EXPECT_EQ(points.size(), 8u);
  breakStandardConfiguration();
  EXPECT_EQ(ask(), Kymo::eOk);
  EXPECT_TRUE(points.empty());
}

TEST_F(QorEntityDrawingTest, NearestPointIsTheSnapNearestTheLineThroughThePick)
{
  // Straight above the middle of the front edges, which lie at heights 0 and 4. Along z both are
  // at distance 0 from the line through the pick, a tie. Along x that line runs at height 10, so
  // the top edge at distance 6 beats the bottom one at distance 10.
  const KyGePoint3d pick = kAt + KyGeVector3d(0, -1.5, 10);
  struct Case {
    const char* name;
    KyGeVector3d direction;
    KyGePoint3d want;
  };
  // Along the view both front edges lie under the pick: the first drawn wins.
  const Case cases[] = {
      {"along the view", KyGeVector3d::kZAxis, kAt + KyGeVector3d(0, -1.5, 0)},
      {"across it", KyGeVector3d::kXAxis, kAt + KyGeVector3d(0, -1.5, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyGePoint3d nearest;
    ASSERT_TRUE(qorGetNearestPointOnEntity(referenceId, pick, c.direction, 0, nearest));
    EXPECT_TRUE(nearest.isEqualTo(c.want)) << nearest.x << "," << nearest.y << "," << nearest.z;
  }
  // A plain line is not an entity of this family, so the function reports that it found no point.
  const KyDbObjectId lineId = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  KyGePoint3d nearest;
  EXPECT_FALSE(qorGetNearestPointOnEntity(lineId, pick, KyGeVector3d::kZAxis, 0, nearest));
}

TEST_F(QorEntityDrawingTest, IntersectionsOfWhatIsDrawnOrOfTheCurves)
{
  KyDbLine across(kAt + KyGeVector3d(-5, 0, 0), kAt + KyGeVector3d(5, 0, 0));
  // Stays inside the box's outline: it runs from y -1 to 1 while the edges lie at -1.5 and 1.5. It
  // therefore meets no drawn edge, but it does cross the unit line that stands for the reference
  // when curves are used.
  KyDbLine shortCut(kAt + KyGeVector3d(0.5, -1, 0), kAt + KyGeVector3d(0.5, 1, 0));
  KyDbLine raised(kAt + KyGeVector3d(0.5, -1, 5), kAt + KyGeVector3d(0.5, 1, 5));
  // With equal axes this is a circle of radius 1.25. It crosses the edges at x = -1 and x = 1
  // where y is the root of 1.25 * 1.25 - 1, that is 0.75 on either side, which makes four points.
  // It does not reach the edges at y = -1.5 and 1.5.
  KyDbEllipse round(kAt, KyGeVector3d::kZAxis, KyGeVector3d(1.25, 0, 0), 1.0, 0, 0);
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  // The plane is passed by pointer so that one helper can reach both overloads: null means the
  // call without a plane.
  auto meet = [&](const KyDbEntity& other, Kymo::ErrorStatus want = Kymo::eOk,
                  const KyGePlane* plane = nullptr) {
    std::vector<KyGePoint3d> points;
    EXPECT_EQ(plane ? reference->intersectWith(&other, 0, *plane, points)
                    : reference->intersectWith(&other, 0, points),
              want);
    return points;
  };
  // The box's bottom edges along y meet a line through its middle, in the
  // order the box draws them.
  auto points = meet(across);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[0].isEqualTo(kAt + KyGeVector3d(1, 0, 0)));
  EXPECT_TRUE(points[1].isEqualTo(kAt + KyGeVector3d(-1, 0, 0)));
  // A round ellipse meets them as the circle it is.
  points = meet(round);
  ASSERT_EQ(points.size(), 4u);
  for (const KyGePoint3d& p : points)
    EXPECT_NEAR(std::abs(p.y - kAt.y), 0.75, 1e-9);
  EXPECT_TRUE(meet(shortCut).empty());
  std::vector<KyGePoint3d> none;
  EXPECT_EQ(reference->intersectWith(&across, 1, none), Kymo::eNotApplicable);
  const KyGePlane ground(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);
  EXPECT_TRUE(meet(raised, Kymo::eOk, &ground).empty()); // drawn, not laid down
  QorServicesScope scope;
  // The switch is read at the time of the call, so from here to the end of the test the same
  // reference is intersected by its curves and not by its drawn edges.
  scope.services->curves = true;
  // As curves: the temporary unit line along x at the location.
  points = meet(shortCut);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo(kAt + KyGeVector3d(0.5, 0, 0)));
  EXPECT_TRUE(meet(raised).empty());
  // With a plane, the curves are laid down on it first: the line at height 5 comes down to height
  // 0 and crosses the unit line half way, at (10.5, 20, 0). Without the plane, as just checked,
  // the two miss each other.
  points = meet(raised, Kymo::eOk, &ground);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint3d(kAt.x + 0.5, kAt.y, 0)));
}

// ---- bodies and sections ----

TEST_F(QorEntityDrawingTest, BodyAndSectionsComeFromWhatTheModelSetDraws)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  Formix::Body body;
  ASSERT_EQ(reference->getBody(body), Kymo::eOk);
  ASSERT_FALSE(body.isNull());
  // The volume of the box drawn, 2 * 3 * 4. The limits checked below show that the body lies in
  // world coordinates, with its lower x at 9.
  EXPECT_NEAR(body.volume(), 24, 1e-9);
  const Formix::Interval3d box = body.interval();
  EXPECT_NEAR(box.lower.x, kAt.x - 1, 1e-9);
  EXPECT_NEAR(box.upper.z, 4, 1e-9);
  // Both sections lie in the plane's own coordinates: a ring of 2 by 3
  // about its origin, counter-clockwise.
  const KyGePlane middle(kAt + KyGeVector3d(0, 0, 2), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  // The section of what is drawn and the profile taken from the body have to agree, so both go
  // through the same checks.
  for (const bool fromBody : {false, true}) {
    SCOPED_TRACE(fromBody);
    const auto profile = fromBody ? reference->createProfileFromBody(middle)
                                  : reference->createSectionProfile(middle);
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->numRings(), 1);
    EXPECT_NEAR(profile->ringAt(0)->area(), 6, 1e-9);
    const KyGePoint2d start = profile->ringAt(0)->startPoint();
    // Absolute values, because the ring may start at any of its four corners. In world coordinates
    // x would be 9 or 11 instead.
    EXPECT_NEAR(std::abs(start.x), 1, 1e-9);
    EXPECT_NEAR(std::abs(start.y), 1.5, 1e-9);
  }
  // The plane at height 9 passes over the box, whose top is at 4. A miss gives a null profile and
  // not one without rings.
  const KyGePlane above(kAt + KyGeVector3d(0, 0, 9), KyGeVector3d::kZAxis);
  EXPECT_EQ(reference->createSectionProfile(above), nullptr);
  EXPECT_EQ(reference->createProfileFromBody(above), nullptr);
  // An implementation object without an entity draws nothing.
  QorImpEnt alone;
  EXPECT_EQ(alone.getBody(body), Kymo::eNotApplicable);
  EXPECT_EQ(alone.createSectionProfile(middle), nullptr);
}

// ---- the cut plane of the configuration on a stream ----

TEST_F(QorEntityDrawingTest, CutPlaneQueriesReadTheConfigurationOnTheStream)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  QorRecordingStream stream(&db);
  // Starts at a value that no query is expected to return, so the 0 checked below must have been
  // written by the call.
  double height = -1;
  // Without a configuration on the stream.
  EXPECT_TRUE(qorIsInDisplayRange(*reference.get(), stream, false));
  EXPECT_FALSE(qorIsInDisplayRange(*reference.get(), stream, true));
  qorGetCutPlaneHeight(*reference.get(), stream, 7, true, height);
  EXPECT_EQ(height, 0);
  qorGetCutPlaneHeight(*reference.get(), stream, 7, false, height);
  EXPECT_EQ(height, 7);
  EXPECT_EQ(qorClassifyAgainstCutPlane(*reference.get(), stream, true, 0), kQorNotClassified);
  // The reference spans 0 to 4 above its location at z 0.
  struct Case {
    const char* name;
    double cut, above, below;
    bool inRange;
    QorCutPlaneClass cls;
  };
  // The range limits are heights on the same scale as the cut, not distances from it. In the first
  // case the box from 0 to 4 overlaps the range 0 to 3.5 and contains the cut at 2. In the fourth
  // the range ends at 0, where the box begins: that still counts as in range but is not
  // classified. In the last the range ends at -1, below the box.
  const Case cases[] = {
      {"cut through", 2, 3.5, 0, true, kQorCutByPlane},
      {"above the cut", -1, 5, -2, true, kQorAboveCutPlane},
      {"below the cut", 5, 6, -2, true, kQorBelowCutPlane},
      {"touching the range's top", -1, 0, -2, true, kQorNotClassified},
      {"above the range", -3, -1, -2, false, kQorNotClassified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbDispRepConfig config;
    ASSERT_EQ(config.setCutElevation(c.cut), Kymo::eOk);
    ASSERT_EQ(config.setAboveRange(c.above), Kymo::eOk);
    ASSERT_EQ(config.setBelowRange(c.below), Kymo::eOk);
    // Pushed without a set, since these queries read just the heights. It has to be popped before
    // the pass ends, because the configuration is a local of the loop body.
    stream.pushDisplayConfiguration(&config);
    EXPECT_EQ(qorIsInDisplayRange(*reference.get(), stream, true), c.inRange);
    EXPECT_EQ(qorClassifyAgainstCutPlane(*reference.get(), stream, true, 0), c.cls);
    qorGetCutPlaneHeight(*reference.get(), stream, 7, true, height);
    EXPECT_EQ(height, c.cut);
    stream.popDisplayConfiguration();
  }
  // Against the location raised by the offset alone.
  EXPECT_EQ(qorClassifyAgainstCutPlane(*reference.get(), stream, false, 1), kQorCutByPlane);
  // The plane lies at the location's height plus the offset. With -1 it is under the box, which is
  // then above it; with the offset of 1 just tried, it passes through the span from 0 to 4.
  EXPECT_EQ(qorClassifyAgainstCutPlane(*reference.get(), stream, false, -1), kQorAboveCutPlane);
}

TEST_F(QorEntityDrawingTest, CutViewDrawsWhatIsSeenOfTheCutBodyAtTheLocationsLevel)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  QorTestBoxRep rep;
  // Serves as the visible component; passing nullptr in its place further down stands for an
  // invisible one.
  QorDispCompEnt component;
  QorRecordingStream stream(&db);
  // A slab of 2 by 2 with a block of 1 by 1 on top: cut within the slab,
  // the block is gone.
  Formix::Body body = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1)) +
                      Formix::Body::box(Formix::Point3d(0.5, 0.5, 1), Formix::Vector3d(1, 1, 1));
  // Nothing without a representation on the stream or with an invisible component.
  qorDrawBodyCutView(*reference.get(), body, KyGeMatrix3d::kIdentity, stream, &component, 0.5,
                     false, {}, 0);
  EXPECT_TRUE(stream.lines.empty());
  stream.pushDisplayRep(&rep);
  qorDrawBodyCutView(*reference.get(), body, KyGeMatrix3d::kIdentity, stream, nullptr, 0.5, false,
                     {}, 0);
  EXPECT_TRUE(stream.lines.empty());
  // Cut half way up and seen from above: the square of the cut.
  qorDrawBodyCutView(*reference.get(), body, KyGeMatrix3d::kIdentity, stream, &component, 0.5,
                     false, {}, 0);
  // Taken off before rep goes out of scope, as the stream was given its address.
  stream.popDisplayRep();
  // (The bottom's edges lie right under the cut's, so they may come too.)
  ASSERT_FALSE(stream.lines.empty());
  double length = 0;
  // Accepts points on the lines x = 0, x = 2, y = 0 and y = 2. The corners of the upper block lie
  // at 0.5 and 1.5, so a line left over from it would fail.
  auto onOutline = [](const KyGePoint3d& p) {
    return std::abs(p.x) < 1e-9 || std::abs(p.x - 2) < 1e-9 || std::abs(p.y) < 1e-9 ||
           std::abs(p.y - 2) < 1e-9;
  };
  for (const auto& line : stream.lines) {
    // The lines are laid at the height of the reference's location, so the cut height of 0.5 does
    // not show in them.
    EXPECT_EQ(line.from.z, kAt.z);
    EXPECT_EQ(line.to.z, kAt.z);
    EXPECT_TRUE(onOutline(line.from) && onOutline(line.to));
    length += line.from.distanceTo(line.to);
  }
  // The outline of the 2 by 2 slab measures 8. A lower bound is checked because edges of the
  // bottom may add to the length.
  EXPECT_GE(length, 8 - 1e-9);
}

TEST_F(QorEntityDrawingTest, DefaultAgentsServeEveryFamilyEntity)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  KyDbLine line(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  QorBodyFactory bodies;
  Formix::Body body;
  ASSERT_EQ(bodies.getBody(reference.get(), body), Kymo::eOk);
  EXPECT_NEAR(body.volume(), 24, 1e-9);
  // The plain line has no body agent to serve it. The two calls below show the same limit when
  // registering: an agent is accepted for the family's base class and refused for the line's
  // class.
  EXPECT_EQ(bodies.getBody(&line, body), Kymo::eNotAvailable);
  EXPECT_TRUE(bodies.setBodyAgent(QorDbEntity::desc(), QorBodyAgentDefault::desc()));
  EXPECT_FALSE(bodies.setBodyAgent(KyDbLine::desc(), QorBodyAgentDefault::desc()));

  QorProfileFactory profiles;
  const KyGePlane middle(kAt + KyGeVector3d(0, 0, 2), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  KyGeMatrix3d matrix;
  const auto profile = profiles.getProfile(reference.get(), middle, matrix);
  ASSERT_NE(profile, nullptr);
  EXPECT_NEAR(profile->ringAt(0)->area(), 6, 1e-9);
  EXPECT_EQ(profiles.getProfile(&line, middle, matrix), nullptr);
  // The default agent itself refuses other objects (3) and misses (2).
  QorProfileAgent* agent = nullptr;
  // The factory just returns null for the line, without a reason. Asking the agent directly makes
  // its status readable, which tells a wrong kind of object from a plane that misses.
  ASSERT_EQ(profiles.getProfileAgent(QorDbBlockRef::desc(), agent), Kymo::eOk);
  EXPECT_EQ(agent->getProfile(&line, middle, matrix), nullptr);
  EXPECT_EQ(agent->status(), Kymo::eInvalidInput);
  const KyGePlane above(kAt + KyGeVector3d(0, 0, 9), KyGeVector3d::kZAxis);
  EXPECT_EQ(agent->getProfile(reference.get(), above, matrix), nullptr);
  EXPECT_EQ(agent->status(), Kymo::eNotApplicable);
  // Placed in the world by the drawing's UCS.
  ASSERT_EQ(db.setUcs(KyGePoint3d(100, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis),
            Kymo::eOk);
  // The UCS keeps the world's axes and moves the origin to x = 100, so the profile in the world is
  // the earlier one shifted by (100, 0) without being turned.
  const auto placed = profiles.getProfileInWorld(reference.get(), middle);
  ASSERT_NE(placed, nullptr);
  const KyGePoint2d start = profile->ringAt(0)->startPoint();
  EXPECT_TRUE(placed->ringAt(0)->startPoint().isEqualTo(start + KyGeVector2d(100, 0)));
  // Compared with the start point of the profile taken before the UCS was set: this call gives the
  // same ring, not moved by the UCS.
  const auto same = profiles.getProfileTransformed(reference.get(), middle);
  ASSERT_NE(same, nullptr);
  EXPECT_TRUE(same->ringAt(0)->startPoint().isEqualTo(start));
}

TEST_F(QorEntityDrawingTest, ProxyGraphicsOnlyForOlderFormatsOfTheWorkingDrawing)
{
  KyDbHostApplicationServices* host = hostApplicationServices();
  // The working database is shared by the whole process, and the last case sets it to a local of
  // the loop. The saved one is put back after the loop so that later tests find it as it was.
  KyDbDatabase* saved = host->workingDatabase();
  struct Case {
    const char* name;
    int saveType;
    bool working;
    std::size_t primitives;
  };
  // With the entity's own drawing as the working one, save type 0 gives no graphics, while 1 and 2
  // give the 12 edges of the box. The last case repeats type 1 with another working drawing and
  // gets nothing, so both conditions have to hold.
  const Case cases[] = {
      {"current format", 0, true, 0},
      {"older format", 1, true, 12},
      {"older still", 2, true, 12},
      {"another drawing's entity", 1, false, 0},
  };
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase other;
    host->setWorkingDatabase(c.working ? &db : &other);
    KyGiRecorder recorder(&db);
    recorder.begin(referenceId);
    reference->saveAs(&recorder.worldDraw(), c.saveType);
    EXPECT_EQ(recorder.end().primitives.size(), c.primitives);
  }
  host->setWorkingDatabase(saved);
}

// ---- the reference entity ----

TEST_F(QorEntityDrawingTest, ReferenceKeepsDefinitionAndScaleThroughBothFormats)
{
  QorDbBlockRef source;
  ASSERT_EQ(source.setDefinitionId(planSetId), Kymo::eOk);
  ASSERT_EQ(source.setScale(KyGeScale3d(2, 3, 4)), Kymo::eOk);
  // The null id is refused and the earlier definition stays, as the style read next confirms.
  EXPECT_EQ(source.setDefinitionId(KyDbObjectId()), Kymo::eNullObjectId);
  KyDbObjectId style;
  ASSERT_EQ(source.styleId(style), Kymo::eOk);
  EXPECT_EQ(style, planSetId);
  auto expectSame = [&](const QorDbBlockRef& read) {
    KyDbObjectId definition;
    KyGeScale3d scale;
    EXPECT_EQ(read.definitionId(definition), Kymo::eOk);
    EXPECT_EQ(definition, planSetId);
    EXPECT_EQ(read.scale(scale), Kymo::eOk);
    EXPECT_EQ(scale, KyGeScale3d(2, 3, 4));
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbBlockRef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectSame(read);
  }
  // The two groups of the reference's own level may come in either order.
  // (Written from the reference in the drawing, whose layer has a name.)
  KyDbDxfMemoryFiler out(KyDb::kUndoFiler, &db);
  {
    KyDbOpenGuard<QorDbBlockRef> resident(referenceId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(resident->setDefinitionId(planSetId), Kymo::eOk);
    ASSERT_EQ(resident->dxfOutFields(&out), Kymo::eOk);
  }
  std::vector<KyDbDxfItem> items = out.takeItems();
  const auto definition = std::ranges::find(items, 341, &KyDbDxfItem::code);
  ASSERT_NE(definition, items.end());
  // The search starts at the definition's group, so it finds the group 15 that follows it and not
  // one written earlier by another level.
  const auto scale =
      std::find_if(definition, items.end(), [](const auto& i) { return i.code == 15; });
  ASSERT_NE(scale, items.end());
  // Swaps the two whole items, code and value together, so the scale now comes before the
  // definition.
  std::iter_swap(definition, scale);
  KyDbDxfMemoryFiler in(KyDb::kUndoFiler, &db, std::move(items));
  const KyDbObjectId readId = drawing.append(db.modelSpaceId(), std::make_unique<QorDbBlockRef>());
  KyDbOpenGuard<QorDbBlockRef> read(readId, KyDbOpenMode::eForWrite);
  ASSERT_EQ(read->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  expectSame(*read.get());
  // A file filer is refused both ways.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
}

TEST_F(QorEntityDrawingTest, NewerReferenceIsRefusedAndWriteBlockCloneDropsAnErasedDefinition)
{
  QorDbBlockRef source;
  ASSERT_EQ(source.setDefinitionId(planSetId), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbObject> plan(planSetId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plan->erase(), Kymo::eOk);
  }
  for (KyDb::FilerType type : {KyDb::kWblockCloneFiler, KyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbBlockRef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    KyDbObjectId definition;
    // Starts as a null id, and stays or becomes null just for the write-block clone. The file
    // filer brings back the id of the erased definition unchanged.
    read.definitionId(definition);
    EXPECT_EQ(definition.isNull(), type == KyDb::kWblockCloneFiler);
  }
  // The implementation level written by a newer release.
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &db);
  // The qualified call writes the QorImpGeo level alone. The number written next stands where the
  // reference's own level begins, and the reader turns it down with eMakeMeProxy.
  source.impBlockRef()->QorImpGeo::qdfOutFields(&newer);
  newer.writeInt16(41);
  newer.rewind();
  QorImpBlockRef read;
  EXPECT_EQ(read.qdfInFields(&newer), Kymo::eMakeMeProxy);
}

TEST_F(QorEntityDrawingTest, ReferenceSizesByItsScale)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForWrite);
  QorImpBlockRef* imp = reference->impBlockRef();
  const KyGeBoundBlock3d flat(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 6, 0));
  struct Case {
    const char* name;
    int keep;
    Kymo::ErrorStatus want;
    KyGeScale3d after;
  };
  // The cases build on one another, as they share one reference. A refusal changes none of the
  // factors. Flag 4 keeps the height of 4, so the flat box can set 5 and 6. Flags 4 and 1 together
  // keep the width too, which by then is already 5.
  const Case cases[] = {
      {"zero height refused", 0, Kymo::eInvalidInput, KyGeScale3d(2, 3, 4)},
      {"height kept", 4, Kymo::eOk, KyGeScale3d(5, 6, 4)},
      {"width and height kept", 5, Kymo::eOk, KyGeScale3d(5, 6, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(imp->setLocalExtents(flat, c.keep), c.want);
    KyGeScale3d scale;
    imp->scale(scale);
    EXPECT_EQ(scale, c.after);
  }
  // A unit change scales the factors as well as the placement.
  ASSERT_EQ(imp->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  KyGeScale3d scale;
  imp->scale(scale);
  // Twice the (5, 6, 4) that the last case left.
  EXPECT_EQ(scale, KyGeScale3d(10, 12, 8));
}

TEST_F(QorEntityDrawingTest, DrawingTakesTheToleranceOfTheEntitysUnit)
{
  qorInstallSetUpUnitSource();
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_NE(setUp, nullptr);
  ASSERT_EQ(setUp->setLinearUnit(QorLinearUnit::kMillimeters), Kymo::eOk);
  // openForDatabase gives a plain pointer and no guard, so the object has to be closed by hand
  // before the drawing reads the unit from it.
  setUp->close();
  qorSetTolerancesForUnit(QorLinearUnit::kInches); // as a drawing in inches would leave it
  // The recorded lines are of no interest here; the drawing is done for its effect on the
  // tolerances.
  record(KyGeVector3d::kZAxis);
  EXPECT_EQ(qorToleranceUnit(), QorLinearUnit::kMillimeters);
  // The tolerances and the unit source are not part of the fixture's drawing, so both are put back
  // by hand for the tests that follow.
  qorSetTolerancesForUnit(QorLinearUnit::kInches);
  qorSetLinearUnitSource(nullptr);
}

// Each keep flag holds its own axis; a size no larger than the smallest is
// refused and the scale stays.
TEST_F(QorEntityDrawingTest, SizingKeepsFlaggedAxesAndRefusesNoSize)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForWrite);
  QorImpBlockRef* imp = reference->impBlockRef();
  // The limit itself is already too small: a size has to be greater than this to be accepted.
  const double least = 1e-11;
  struct Case {
    const char* name;
    KyGePoint3d high;
    int keep;
    KyGeScale3d after;
  };
  // The flags add up: 1 keeps the width, 2 the depth and 4 the height, so 3 keeps width and depth.
  // One size that is too small is enough to refuse the whole call, including the two axes that
  // would have been fine.
  const Case cases[] = {
      {"nothing kept", KyGePoint3d(5, 6, 7), 0, KyGeScale3d(5, 6, 7)},
      {"width kept", KyGePoint3d(5, 6, 7), 1, KyGeScale3d(2, 6, 7)},
      {"depth kept", KyGePoint3d(5, 6, 7), 2, KyGeScale3d(5, 3, 7)},
      {"height kept", KyGePoint3d(5, 6, 7), 4, KyGeScale3d(5, 6, 4)},
      {"width and depth kept", KyGePoint3d(5, 6, 7), 3, KyGeScale3d(2, 3, 7)},
      {"no width", KyGePoint3d(least, 6, 7), 0, KyGeScale3d(2, 3, 4)},
      {"no depth", KyGePoint3d(5, least, 7), 0, KyGeScale3d(2, 3, 4)},
      {"no height", KyGePoint3d(5, 6, least), 0, KyGeScale3d(2, 3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unlike in ReferenceSizesByItsScale, the scale is set back for each case, so the cases do not
    // depend on their order.
    ASSERT_EQ(imp->setScale(KyGeScale3d(2, 3, 4)), Kymo::eOk);
    // The box starts at the origin, so its upper corner is also its size.
    const bool sized = c.high.x > least && c.high.y > least && c.high.z > least;
    EXPECT_EQ(imp->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), c.high), c.keep),
              sized ? Kymo::eOk : Kymo::eInvalidInput);
    KyGeScale3d scale;
    imp->scale(scale);
    EXPECT_EQ(scale, c.after);
  }
}

TEST_F(QorEntityDrawingTest, TheDefinitionIsTheStyleAndADisplayReference)
{
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForWrite);
  ASSERT_EQ(reference->setDefinitionId(planSetId), Kymo::eOk);
  KyDbObjectId style;
  ASSERT_EQ(reference->impBlockRef()->styleId(style), Kymo::eOk);
  EXPECT_EQ(style, planSetId);
  QorObjReferenceMap map;
  reference->impBlockRef()->getReferences(map);
  // At least one, because the entity may report other references as well; the definition is
  // expected to be the first.
  ASSERT_GE(map.length(), 1);
  EXPECT_EQ(map.at(0)->targetId(), planSetId);
  EXPECT_STREQ(QorObjRelGraph::relationKindName(map.at(0)->kind()), "DispRefFor");
}

TEST_F(QorEntityDrawingTest, SameDefinitionAgainNeedsNoWriteAccess)
{
  {
    KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setDefinitionId(planSetId), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbBlockRef> reference(referenceId, KyDbOpenMode::eForRead);
  // The setter compares the ids before it asks for write access, so setting the same id passes on
  // an object opened for read. The call below with another id has to change the object and fails.
  EXPECT_EQ(reference->setDefinitionId(planSetId), Kymo::eOk);
  EXPECT_NE(reference->setDefinitionId(modelSetId), Kymo::eOk);
  QorDbBlockRef* opened = nullptr;
  EXPECT_EQ(openBlockRef(opened, modelSetId, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  // A refused opening leaves the pointer null, so there is nothing to close.
  EXPECT_EQ(opened, nullptr);
}

// When the editor reports the world UCS the view is looked up as it is: a
// view from +x is then no top view, whatever UCS the drawing keeps.
TEST_F(QorEntityDrawingTest, ConfigurationLooksTheViewUpInTheWorldWhenTheEditorSaysSo)
{
  QorDbDispRepConfig config;
  ASSERT_EQ(config.setDefaultSetId(modelSetId), Kymo::eOk);
  ASSERT_EQ(config.appendDirection(KyGeVector3d::kZAxis, planSetId), Kymo::eOk);
  config.setViewDependent(true);
  config.setUsesViewDirection(false);
  ASSERT_EQ(db.setUcs(KyGePoint3d(), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis), Kymo::eOk);
  for (const bool world : {false, true}) {
    SCOPED_TRACE(world);
    // Made anew for each pass, so the services are registered and removed twice. The scope can be
    // const because the switch belongs to the services it points to.
    const QorServicesScope scope;
    scope.services->worldUcs = world;
    QorRecordingStream stream(&db);
    stream.pushViewDirection(KyGeVector3d::kXAxis);
    ASSERT_EQ(stream.enterDisplayConfiguration(&config), Kymo::eOk);
    ASSERT_NE(stream.currentDisplayRepSet(), nullptr);
    // In the UCS the view from world +x is (0, 0, 1) and finds the plan set; taken in the world it
    // stays (1, 0, 0), is not listed and falls to the model set.
    EXPECT_EQ(stream.currentDisplayRepSet()->objectId(), world ? modelSetId : planSetId);
    stream.leaveDisplayConfiguration();
  }
}

// ---- the spatial tree's exact pass ----

// The tree's recorder draws an object under the drawing's model set and the
// transform of the path it is reached through: what the representation
// draws besides its lines (here a small cube) is indexed there, and exactly.
TEST_F(QorEntityDrawingTest, ASpatialTreeIndexesWhatAnObjectDrawsWhereItsPathPutsIt)
{
  const KyDbObjectId block = drawing.addBlock("B");
  // Has the default scale and location, so its position in the world comes from the block
  // reference that hosts it, at x = 100.
  const KyDbObjectId inner = drawing.append(block, std::make_unique<QorDbBlockRef>());
  const KyDbObjectId host = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 0, 0), block));
  QorSpatialTreeTransSpatial tree(&db, false, 1.0);
  ASSERT_EQ(tree.addKey(QorDbPathRefId(inner, {host}, &db)), Kymo::eOk);
  tree.flushPending();
  int drawn = 0;
  // Runs while the representation draws the inner reference and adds a small body to the tree's
  // recorder. The cube is given in the coordinates of the object being drawn; the recorder has to
  // apply the path's transform.
  QorTestBoxRep::nested = [&] {
    ++drawn;
    tree.recorder().body(
        Formix::Body::box(Formix::Point3d(0.1, 0.1, 0.1), Formix::Vector3d(0.1, 0.1, 0.1)),
        nullptr);
  };
  // While a block is written out the drawing offers no model set: nothing is drawn.
  QorDatabaseDataQorCore* packet = QorCoreServices::existingInstance()->databaseData(&db);
  ASSERT_NE(packet, nullptr);
  packet->m_wblockActive = true;
  EXPECT_EQ(tree.indexByGeometry({42}, tree.recorder()), Kymo::eInvalidInput);
  // Taken back before the exact pass below. As nothing was drawn in between, the hook has not been
  // used up and is still set for that pass.
  packet->m_wblockActive = false;
  EXPECT_EQ(drawn, 0);
  tree.refine({42});
  QorTestBoxRep::nested = nullptr;
  EXPECT_EQ(drawn, 1);
  QorSpatialTreeCellArray cells;
  ASSERT_EQ(tree.cellsOf(42, cells), Kymo::eOk);
  ASSERT_EQ(cells.size(), 1u);
  // The cube spans 0.1 to 0.2 on each axis in its own coordinates, so in the world x runs from
  // 100.1 to 100.2. It fits into the one cell centred at (100.25, 0.25, 0.25); without the path's
  // transform it would be found near x = 0.
  EXPECT_TRUE(cells[0]->centre().isEqualTo({100.25, 0.25, 0.25}));
  EXPECT_TRUE(cells[0]->entries()->entries()[0].isExact());
}

} // namespace
