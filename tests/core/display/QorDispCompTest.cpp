// QorDispCompTest.cpp - display components: their defaults and refused
// values, copies, and how a representation applies one to a stream.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KyDbHatch.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDbMaterialDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorGenericDbObject.h"
#include "QorObjRelGraph.h"
#include "QorOverride.h"
#include "QorScaleInfo.h"
#include "QorStreamTestDrawing.h"
#include "QorUnitType.h"

/// Material display properties as they list their eight components,
/// coloured 10 and up (or 20 and up) in listing order.
class QorTestMaterialProps : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorTestMaterialProps)
  explicit QorTestMaterialProps(std::uint16_t firstColor = 10)
  {
    // Component i gets colour firstColor + i, so a colour seen on a stream tells which component
    // and which set drew: 12 is the third of the first set, 20 the first of the second.
    for (std::uint16_t i = 0; i < 8; ++i) {
      mComponents.push_back(std::make_unique<QorDispCompEnt>());
      mComponents.back()->setColorIndex(std::uint16_t(firstColor + i));
    }
  }
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override
  {
    // All names are alike, so only the position tells the components apart. The pointers are lent;
    // the vector below keeps ownership.
    for (const auto& component : mComponents) {
      names.emplace_back("part");
      components.push_back(component.get());
    }
  }

private:
  std::vector<std::unique_ptr<QorDispCompEnt>> mComponents;
};

/// The representation under which materials show: it draws with those.
class QorTestMaterialRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestMaterialRep)
  const KyRxClass* objectClass() const override { return QorDbMaterialDef::desc(); }
  // Names the kind of properties record that the test sets as this representation's default.
  const KyRxClass* dispPropsClass() const override { return QorTestMaterialProps::desc(); }
};

/// Counts the "modified" notices an object sends.
class QorModifiedCounter : public KyDbObjectReactor {
public:
  // Does not look at which object sent the notice, so each watched object needs a counter of its
  // own.
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

// Defining the members does not register the classes; PartsDrawWithTheirMaterialsComponents does
// that through rxInit before it files any of them.
KYRX_DEFINE_MEMBERS(QorTestMaterialProps, QorDbDispProps, 0,
                    []() -> KyRxObject* { return new QorTestMaterialProps; })
KYRX_DEFINE_MEMBERS(QorTestMaterialRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestMaterialRep; })

namespace {

class QorDispCompTest : public ::testing::Test {
protected:
  void SetUp() override { qorStreamTestSetUp(); }
  QorStreamTestDrawing drawing;
  // A short name for the drawing's database. It must follow `drawing`, which is initialised first.
  KyDbDatabase& db = drawing.db;
};

TEST_F(QorDispCompTest, NewEntityComponentTakesTheDrawingsDefaults)
{
  QorDispCompEnt component;
  // A component just constructed has no colour method at all; "by block" comes from
  // setDatabaseDefaults.
  EXPECT_TRUE(component.color().isNone());
  component.setDatabaseDefaults(&db);
  EXPECT_EQ(component.layerId(), db.layerZero());
  EXPECT_EQ(component.linetypeId(), db.byBlockLinetype());
  EXPECT_TRUE(component.color().isByBlock());
  KyCmColor none;
  none.setColorMethod(KyCm::kNone);
  // The method "none" can't be set from outside. The refusal keeps the colour that was there, as
  // the next check shows.
  EXPECT_EQ(component.setColor(none), Kymo::eInvalidInput);
  EXPECT_TRUE(component.color().isByBlock());
  EXPECT_EQ(component.setLineWeight(7), Kymo::eInvalidInput);
  EXPECT_EQ(component.lineWeight(), KyDb::kLnWtByBlock);
  EXPECT_EQ(component.setUseMaterialComponent(true), Kymo::eOk);
  EXPECT_TRUE(component.useMaterialComponent());
  // The two material flags are independent: asking for the material's component does not turn on
  // the use of the material.
  EXPECT_FALSE(component.useMaterial());
}

// First gives the fields values that differ from their defaults, then resets. A field that the
// reset forgot would show its old value.
TEST_F(QorDispCompTest, ResetTakesEveryFieldBackButThePlotStyleId)
{
  QorDispCompHatch hatch;
  hatch.setDatabaseDefaults(&db);
  ASSERT_EQ(hatch.setListed(false), Kymo::eOk);
  ASSERT_EQ(hatch.setExtraFlag(true), Kymo::eOk);
  ASSERT_EQ(hatch.setLayerId(drawing.l1), Kymo::eOk);
  ASSERT_EQ(hatch.setColorIndex(3), Kymo::eOk);
  ASSERT_EQ(hatch.setLinetypeId(db.continuousLinetype()), Kymo::eOk);
  ASSERT_EQ(hatch.setVisible(false), Kymo::eOk);
  ASSERT_EQ(hatch.setLineWeight(50), Kymo::eOk);
  ASSERT_EQ(hatch.setLinetypeScale(3.0), Kymo::eOk);
  // Sets the type and the id together, but the reset below takes back the type alone.
  ASSERT_EQ(hatch.setPlotStyleName(KyDb::kPlotStyleNameById, drawing.l2), Kymo::eOk);
  ASSERT_EQ(hatch.setUseMaterial(true), Kymo::eOk);
  ASSERT_EQ(hatch.setPatternType(QorDispCompHatch::kPredefined), Kymo::eOk);
  ASSERT_EQ(hatch.setPatternName("BRICK"), Kymo::eOk);
  ASSERT_EQ(hatch.setOrientation(1), Kymo::eOk);
  ASSERT_EQ(hatch.setScale(2.0), Kymo::eOk);
  ASSERT_EQ(hatch.setDouble(true), Kymo::eOk);
  ASSERT_EQ(hatch.setAngle(0.5), Kymo::eOk);
  ASSERT_EQ(hatch.setSpacing(4.0), Kymo::eOk);
  ASSERT_EQ(hatch.setOffsetX(1.0), Kymo::eOk);
  ASSERT_EQ(hatch.setOffsetY(2.0), Kymo::eOk);

  ASSERT_EQ(hatch.resetToDefaults(), Kymo::eOk);
  EXPECT_TRUE(hatch.isListed());
  EXPECT_FALSE(hatch.extraFlag());
  // The layer and linetype become null ids, not layer zero and the by-block linetype that
  // setDatabaseDefaults gave. A component that is to be drawn after a reset needs those defaults
  // again.
  EXPECT_TRUE(hatch.layerId().isNull());
  EXPECT_TRUE(hatch.color().isByBlock());
  EXPECT_TRUE(hatch.linetypeId().isNull());
  EXPECT_TRUE(hatch.isVisible());
  EXPECT_EQ(hatch.lineWeight(), KyDb::kLnWtByBlock);
  EXPECT_EQ(hatch.linetypeScale(), 1.0);
  EXPECT_EQ(hatch.plotStyleNameType(), KyDb::kPlotStyleNameByBlock);
  EXPECT_EQ(hatch.plotStyleNameId(), drawing.l2) << "the id stays";
  EXPECT_FALSE(hatch.useMaterial());
  EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kUserDefined);
  EXPECT_EQ(hatch.patternName(), "ANSI131");
  EXPECT_EQ(hatch.orientation(), 0);
  EXPECT_EQ(hatch.scale(), 1.0);
  EXPECT_FALSE(hatch.isDouble());
  EXPECT_EQ(hatch.angle(), 0.0);
  EXPECT_EQ(hatch.spacing(), 1.0);
  EXPECT_EQ(hatch.offsetX(), 0.0);
  EXPECT_EQ(hatch.offsetY(), 0.0);
}

TEST_F(QorDispCompTest, HatchComponentRefusesValuesOutOfRange)
{
  QorDispCompHatch hatch;
  EXPECT_EQ(hatch.patternName(), "ANSI131");
  // Not-a-number fails every ordered comparison, so a plain test for "zero or less" would let it
  // through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(hatch.setPatternType(4), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setPatternType(-1), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setScale(0.0), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setScale(nan), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setSpacing(-1.0), Kymo::eInvalidInput);
  // The refused calls left the fields at their starting values.
  EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kUserDefined);
  EXPECT_EQ(hatch.scale(), 1.0);
  EXPECT_EQ(hatch.spacing(), 1.0);
  // A change that is too small to keep still reports eOk, so the status alone does not say whether
  // the value was stored.
  EXPECT_EQ(hatch.setAngle(5e-9), Kymo::eOk);
  EXPECT_EQ(hatch.angle(), 0.0); // within 1e-8: unchanged
  EXPECT_EQ(hatch.setPatternType(QorDispCompHatch::kSolidFill), Kymo::eOk);
  EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kSolidFill);
}

TEST_F(QorDispCompTest, CopiesTakeEveryFieldOnlyFromTheirOwnKind)
{
  // Takes values from both levels: colour, visibility and listing from the component's base
  // classes, pattern, scale and offset from the hatch itself.
  QorDispCompHatch from;
  from.setColorIndex(5);
  from.setVisible(false);
  from.setPatternName("BRICK");
  from.setScale(3.0);
  from.setOffsetY(2.0);
  from.setListed(false);
  QorDispCompHatch to;
  ASSERT_EQ(to.copyFrom(&from), Kymo::eOk);
  EXPECT_EQ(to.colorIndex(), 5);
  EXPECT_FALSE(to.isVisible());
  EXPECT_EQ(to.patternName(), "BRICK");
  EXPECT_EQ(to.scale(), 3.0);
  EXPECT_EQ(to.offsetY(), 2.0);
  EXPECT_FALSE(to.isListed());
  QorDispCompEnt plain;
  // A plain entity component has no hatch fields to give, so the hatch refuses it. The other way
  // round works and takes just the shared fields.
  EXPECT_EQ(to.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(plain.copyFrom(&from), Kymo::eOk); // a hatch is an entity component too
  EXPECT_EQ(plain.colorIndex(), 5);
}

TEST_F(QorDispCompTest, RepresentationAppliesOnlyComponentsTheStreamDraws)
{
  {
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    // The component on this layer stays visible itself; the frozen layer alone keeps it from being
    // drawn.
    l2->setIsFrozen(true);
  }
  // The stream starts at colour 7 on layer zero, and each begin and end pair has to return it to
  // that state.
  QorRecordingStream stream(&db);
  const QorDbDispRep rep;
  QorDispCompEnt shown, invisible, frozen;
  for (QorDispCompEnt* c : {&shown, &invisible, &frozen})
    c->setDatabaseDefaults(&db);
  shown.setColorIndex(3);
  shown.setLayerId(drawing.l1);
  invisible.setVisible(false);
  frozen.setLayerId(drawing.l2);

  // A null component is not a refusal: it draws with the stream's current traits, and its end call
  // gets the same null.
  EXPECT_TRUE(rep.beginDispComp(&stream, nullptr)); // draws with what is current
  rep.endDispComp(&stream, nullptr);
  EXPECT_FALSE(rep.beginDispComp(&stream, &invisible));
  EXPECT_FALSE(rep.beginDispComp(&stream, &frozen));
  // A begin that returns false has already left the stream alone, so the caller must not call
  // endDispComp for it.
  EXPECT_EQ(stream.currentColorIndex(), 7); // nothing pushed by refusals
  ASSERT_TRUE(rep.beginDispComp(&stream, &shown));
  EXPECT_EQ(stream.currentColorIndex(), 3);
  EXPECT_EQ(stream.currentLayer(), drawing.l1);
  rep.endDispComp(&stream, &shown);
  EXPECT_EQ(stream.currentColorIndex(), 7);
  EXPECT_EQ(stream.currentLayer(), db.layerZero());

  // The same component on the same frozen layer becomes drawable once the stream stops skipping
  // frozen layers.
  stream.setSkipFrozenLayers(false);
  EXPECT_TRUE(stream.isComponentDrawable(&frozen));
}

// A part that uses its material pushes it while it draws; one that takes
// the material's component draws with the one for its kind, from the
// material's override before the representation's default. One row a case;
// every row leaves the stream as it found it. Changed default properties
// mark the materials without an override as modified.
TEST_F(QorDispCompTest, PartsDrawWithTheirMaterialsComponents)
{
  // A static local is initialised once per process, so the classes are registered a single time
  // even if the test is repeated. The hierarchy is built after both of them are known.
  static const bool registered = [] {
    QorTestMaterialProps::rxInit();
    QorTestMaterialRep::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  QorDict records("QOR_TEST_PROPS", QorDbDispProps::desc(), nullptr, false, &db);
  ASSERT_TRUE(records.isValid());
  KyDbObjectId defaults, overriding, repId;
  // The dictionary takes ownership of each record and hands back its id. The defaults are coloured
  // 10 to 17 and the overriding set 20 to 27.
  ASSERT_EQ(records.setAt("Defaults", std::make_unique<QorTestMaterialProps>(10), &defaults),
            Kymo::eOk);
  ASSERT_EQ(records.setAt("Override", std::make_unique<QorTestMaterialProps>(20), &overriding),
            Kymo::eOk);
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  auto materialRep = std::make_unique<QorTestMaterialRep>();
  // This link makes the first set the one used for materials that bring no override.
  materialRep->setDispPropsId(defaults);
  ASSERT_EQ(reps.setAt("QorTestMaterialRep", std::move(materialRep), &repId), Kymo::eOk);
  const KyDbObjectId standard = qorStandardMaterialDefId(&db);
  ASSERT_FALSE(standard.isNull());
  KyDbObjectId overridden;
  {
    // The block closes the dictionary and the material before the reactors open that material for
    // write.
    QorDict materials(QorDictMaterialDef::kName, QorDbMaterialDef::desc(), nullptr, false, &db);
    ASSERT_TRUE(materials.isValid());
    ASSERT_EQ(materials.setAt("Brick", std::make_unique<QorDbMaterialDef>(), &overridden),
              Kymo::eOk);
    KyDbOpenGuard<KyDbObject> brick(overridden, KyDbOpenMode::eForWrite);
    auto override = std::make_unique<QorOverrideDispProps>();
    // The override is tied to one representation and names the properties to use with it, so both
    // ids are needed.
    ASSERT_EQ(override->setDispRepId(repId), Kymo::eOk);
    ASSERT_EQ(override->setDispPropsId(overriding), Kymo::eOk);
    // The wrapper offers addOverride for an object that is held only as a KyDbObject.
    ASSERT_EQ(QorGenericDbObject(brick.get(), true).addOverride(std::move(override)), Kymo::eOk);
  }

  // A change of the default properties marks the materials that show with
  // them, not one that overrides them.
  QorModifiedCounter standardHeard, overriddenHeard;
  // The temporary guard closes the material at the end of the statement; only the reactor stays
  // behind.
  KyDbOpenGuard<KyDbObject>(standard, KyDbOpenMode::eForWrite)->addReactor(&standardHeard);
  KyDbOpenGuard<KyDbObject>(overridden, KyDbOpenMode::eForWrite)->addReactor(&overriddenHeard);
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&db);
  ASSERT_NE(graph, nullptr);
  // Brings the graph up to date with the records and references made above, before the change that
  // it has to relay.
  graph->updateAll();
  // The working database is shared by the whole process, so the earlier one is kept and put back
  // right after the change.
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&db); // the graph relays the working drawing's
  // Asking for write access is enough to count as a change; no field is altered. The guard closes
  // within this statement, while db is still the working database.
  KyDbOpenGuard<KyDbObject>(defaults, KyDbOpenMode::eForWrite)->assertWriteEnabled();
  hostApplicationServices()->setWorkingDatabase(working);
  // The standard material has no override and hears exactly one notice; "Brick" draws with its own
  // set and hears none.
  EXPECT_EQ(standardHeard.count, 1);
  EXPECT_EQ(overriddenHeard.count, 0);
  // The counters are locals and are gone before the drawing is, so they must be taken off. The
  // cases below also open the standard material for write repeatedly.
  KyDbOpenGuard<KyDbObject>(standard, KyDbOpenMode::eForWrite)->removeReactor(&standardHeard);
  KyDbOpenGuard<KyDbObject>(overridden, KyDbOpenMode::eForWrite)->removeReactor(&overriddenHeard);

  // Stays open for all the cases, because the streams are given the raw pointer.
  KyDbOpenGuard<QorDbDispRep> materialView(repId, KyDbOpenMode::eForRead);

  // `color` is the stream's colour after the begin call: 3 is the part's own, 7 the stream's
  // untouched one, 10 and up the default set, 20 the override. `materialPushed` tells whether a
  // material is current at that moment.
  struct Case {
    const char* name;
    KyDbObjectId material;
    bool useMaterial, useComponent, materialView;
    int kind;
    bool drawn;
    std::uint16_t color;
    bool materialPushed;
  };
  // An id that is valid but opens as another class, to reach the path where a material can't be
  // opened.
  const KyDbObjectId notAMaterial = db.layerZero();
  // Kinds 1, 3, 5 and 6 take the component one place lower in the list, so kind 3 draws with index
  // 2, colour 12. Kind 0 takes the fourth, colour 13. Without useMaterial the component flag has
  // no effect. A material that doesn't open leaves the part its own colour 3 when only the
  // material is wanted, but refuses the part when the material's component is wanted.
  const Case cases[] = {
      {"no material", {}, true, true, true, 1, true, 3, false},
      {"material not used", standard, false, true, true, 1, true, 3, false},
      {"material used", standard, true, false, true, 1, true, 3, true},
      {"a material that doesn't open", notAMaterial, true, false, true, 1, true, 3, false},
      {"kind 1", standard, true, true, true, 1, true, 10, true},
      {"kind 3", standard, true, true, true, 3, true, 12, true},
      {"kind 5", standard, true, true, true, 5, true, 14, true},
      {"kind 6", standard, true, true, true, 6, true, 15, true},
      {"kind 0: the general hatch", standard, true, true, true, 0, true, 13, true},
      {"the material's override", overridden, true, true, true, 1, true, 20, true},
      {"no material view", standard, true, true, false, 1, false, 7, false},
      {"component of a material that doesn't open", notAMaterial, true, true, true, 1, false, 7,
       false},
  };
  const QorDbDispRep rep;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorRecordingStream stream(&db);
    // Without a material representation on the stream there is no way to choose a component, so
    // the "no material view" row is refused with colour 7.
    if (c.materialView)
      stream.pushMaterialDisplayRep(materialView.get());
    QorDispCompEnt part;
    part.setDatabaseDefaults(&db);
    // Colour 3 occurs in neither property set, so it shows that the part drew with its own
    // component.
    part.setColorIndex(3);
    part.setUseMaterial(c.useMaterial);
    part.setUseMaterialComponent(c.useComponent);
    ASSERT_EQ(rep.beginDispComp(&stream, &part, c.material, c.kind), c.drawn);
    EXPECT_EQ(stream.currentColorIndex(), c.color);
    EXPECT_EQ(stream.currentMaterial() != nullptr, c.materialPushed);
    // Only a begin that returned true is ended; a refused one must already have undone what it
    // pushed.
    if (c.drawn)
      rep.endDispComp(&stream, &part, c.material);
    EXPECT_EQ(stream.currentColorIndex(), 7);
    EXPECT_EQ(stream.currentMaterial(), nullptr);
    stream.popMaterial(); // nothing left: the stack was balanced
    // Opening for write works only if nothing else has the material open, so this checks that both
    // the drawn and the refused rows closed it.
    EXPECT_TRUE(KyDbOpenGuard<KyDbObject>(standard, KyDbOpenMode::eForWrite)) << "left open";
  }
  // A part of its material that the stream can't draw takes the material off again.
  {
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    l2->setIsFrozen(true);
  }
  QorRecordingStream stream(&db);
  stream.pushMaterialDisplayRep(materialView.get());
  QorDispCompEnt frozen;
  frozen.setDatabaseDefaults(&db);
  frozen.setLayerId(drawing.l2);
  // The part wants the material but keeps its own component, so the frozen layer is the only
  // reason for the refusal.
  frozen.setUseMaterial(true);
  frozen.setUseMaterialComponent(false);
  EXPECT_FALSE(rep.beginDispComp(&stream, &frozen, standard, 1));
  // The caller makes no end call after a refusal, so beginDispComp itself has to take off the
  // material it had pushed.
  EXPECT_EQ(stream.currentMaterial(), nullptr);
  EXPECT_TRUE(KyDbOpenGuard<KyDbObject>(standard, KyDbOpenMode::eForWrite)) << "left open";
}

// Spacing and offset follow the unit in every row. The pattern scale follows only within one
// system: inch to foot makes 24 into 2, and millimetre to metre makes it 0.024. Between inch and
// millimetre it stays 24 while the spacing goes from 12 to 304.8.
TEST_F(QorDispCompTest, UnitChangesScaleSpacingAndOffsetsAndKeepThePatternAcrossSystems)
{
  struct Case {
    const char* name;
    int from, to;
    double scale, spacing, offsetY;
  };
  const Case cases[] = {
      {"inch to millimetre", QorUnitCode::kInch, QorUnitCode::kMillimeter, 24.0, 12.0 * 25.4,
       2.0 * 25.4},
      {"millimetre to inch", QorUnitCode::kMillimeter, QorUnitCode::kInch, 24.0, 12.0 / 25.4,
       2.0 / 25.4},
      {"inch to foot", QorUnitCode::kInch, QorUnitCode::kFoot, 2.0, 1.0, 2.0 / 12.0},
      {"millimetre to metre", QorUnitCode::kMillimeter, QorUnitCode::kMeter, 0.024, 0.012, 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbDispPropsEnt props(std::make_unique<QorDispCompHatch>());
    // The properties own the component; this reference sees the values change when scaleBy is
    // called on the properties.
    auto& hatch = static_cast<QorDispCompHatch&>(*props.component());
    hatch.setPatternType(QorDispCompHatch::kPredefined);
    hatch.setPatternName("BRICK");
    hatch.setScale(24.0);
    hatch.setSpacing(12.0);
    hatch.setOffsetY(2.0);
    ASSERT_EQ(props.scaleBy(QorScaleInfo(c.from, c.to, &db)), Kymo::eOk);
    EXPECT_EQ(hatch.patternName(), "BRICK");
    EXPECT_NEAR(hatch.scale(), c.scale, 1e-9);
    EXPECT_NEAR(hatch.spacing(), c.spacing, 1e-9);
    EXPECT_NEAR(hatch.offsetY(), c.offsetY, 1e-9);
  }
  // A scale that comes from a transformation is not a change of units.
  QorDispCompHatch hatch;
  QorScaleInfo byMatrix(25.4);
  // With the unit change cleared, the factor of 25.4 is not applied: the call succeeds and the
  // spacing stays 1.0.
  byMatrix.unitChange = 0;
  ASSERT_EQ(hatch.scaleBy(byMatrix), Kymo::eOk);
  EXPECT_EQ(hatch.spacing(), 1.0);
  // A factor of zero would collapse every length, so it is replaced by 1.
  EXPECT_EQ(QorScaleInfo(0.0).scale.sx, 1.0);
}

// Foot and inch defaults are the same sizes, 24 inches being 2 feet. Millimetres have values of
// their own: 500 and not 24 x 25.4 = 609.6.
TEST_F(QorDispCompTest, NewHatchComponentsTakeTheirUnitsDefaults)
{
  struct Case {
    int unit;
    double scale, spacing;
  };
  for (const Case c : {Case{QorUnitCode::kInch, 24.0, 12.0}, Case{QorUnitCode::kFoot, 2.0, 1.0},
                       Case{QorUnitCode::kMillimeter, 500.0, 250.0}}) {
    SCOPED_TRACE(c.unit);
    // The defaults depend on the drawing's unit, so each row sets the unit in a database of its
    // own.
    KyDbDatabase units;
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &units);
    ASSERT_TRUE(setUp);
    setUp->setLinearUnit(c.unit);
    // Closed before the defaults are taken, so the set-up record is not still open for write when
    // the unit is needed.
    setUp->close();
    QorDbDispPropsEnt props(std::make_unique<QorDispCompHatch>());
    props.setObjectDefaults(&units);
    const auto& hatch = static_cast<const QorDispCompHatch&>(*props.component());
    EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kUserDefined);
    // Lines at 45 degrees, whatever the unit.
    EXPECT_NEAR(hatch.angle(), 3.14159265358979323846 / 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(hatch.scale(), c.scale);
    EXPECT_DOUBLE_EQ(hatch.spacing(), c.spacing);
    EXPECT_FALSE(hatch.isDouble());
  }
}

TEST_F(QorDispCompTest, ListedComponentsLeaveOutTheUnlistedInOrder)
{
  class ThreeParts : public QorDbDispProps {
  public:
    void getDispComponents(std::vector<std::string>& names,
                           std::vector<QorDispComp*>& components) const override
    {
      for (int i = 0; i < 3; ++i) {
        names.push_back("part " + std::to_string(i));
        // The method is const but the list holds pointers to non-const, hence the cast. The parts
        // stay members of the object, so the pointers are good only as long as it lives.
        components.push_back(const_cast<QorDispCompEnt*>(&parts[i]));
      }
    }
    QorDispCompEnt parts[3];
  };
  ThreeParts props;
  // Leaving out the middle part shows that the names and the components are filtered together:
  // "part 2" must still stand beside parts[2].
  props.parts[1].setListed(false);
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getListedDispComponents(names, components);
  EXPECT_EQ(names, (std::vector<std::string>{"part 0", "part 2"}));
  EXPECT_EQ(components, (std::vector<QorDispComp*>{&props.parts[0], &props.parts[2]}));
}

// The component gets the same values in every row apart from type and orientation, so differences
// in the host hatch come from those two alone.
TEST_F(QorDispCompTest, HatchComponentSetsUpAHostHatch)
{
  struct Case {
    const char* name;
    int type;
    int orientation;
    KyDbHatch::HatchPatternType hostType;
    std::string pattern;
    double angle, scale;
  };
  // Component angle 1.0, object at 0.25, user coordinates at 0.125.
  const Case cases[] = {
      {"lines along the object", QorDispCompHatch::kUserDefined, 0, KyDbHatch::kUserDefined, "_U",
       0.625, 1.0},
      {"lines along the mapping", QorDispCompHatch::kUserDefined, 1, KyDbHatch::kUserDefined, "_U",
       0.875, 1.0},
      {"predefined", QorDispCompHatch::kPredefined, 0, KyDbHatch::kPreDefined, "BRICK", 0.625, 3.0},
      {"custom", QorDispCompHatch::kCustom, 0, KyDbHatch::kCustomDefined, "BRICK", 0.625, 3.0},
      {"solid", QorDispCompHatch::kSolidFill, 0, KyDbHatch::kPreDefined, "SOLID", 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDispCompHatch component;
    component.setDatabaseDefaults(&db);
    component.setLayerId(drawing.l1);
    component.setColorIndex(4);
    component.setPatternType(c.type);
    component.setOrientation(c.orientation);
    component.setPatternName("BRICK");
    component.setAngle(1.0);
    component.setScale(3.0);
    component.setSpacing(2.0);
    // Asked for in every row, though only the user-defined type passes it on, as the check below
    // expects.
    component.setDouble(true);
    // The hatch is put into model space first and then opened through its id, so it belongs to the
    // drawing that owns the layer set on it.
    KyDbOpenGuard<KyDbHatch> hatch(drawing.append(db.modelSpaceId(), std::make_unique<KyDbHatch>()),
                                   KyDbOpenMode::eForWrite);
    ASSERT_EQ(component.applyToHatch(*hatch.get(), 0.25, 0.125), Kymo::eOk);
    EXPECT_EQ(hatch->patternType(), c.hostType);
    // The name "BRICK" reaches the host only for the predefined and custom types. User-defined
    // lines become "_U", and a solid fill is the host's predefined "SOLID".
    EXPECT_EQ(hatch->patternName(), c.pattern);
    // With orientation 0 both rotations are taken off: 1.0 - 0.25 - 0.125 = 0.625. With
    // orientation 1 the object's 0.25 stays in, giving 1.0 - 0.125 = 0.875. A solid fill has angle
    // 0.
    EXPECT_DOUBLE_EQ(hatch->patternAngle(), c.angle);
    // The scale of 3.0 is passed on for named patterns only; user-defined lines and solid fills
    // have a host scale of 1.
    EXPECT_EQ(hatch->patternScale(), c.scale);
    EXPECT_EQ(hatch->patternDouble(), c.type == QorDispCompHatch::kUserDefined);
    EXPECT_EQ(hatch->layerId(), drawing.l1);
    EXPECT_EQ(hatch->colorIndex(), 4);
  }
}

} // namespace
