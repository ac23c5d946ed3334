// QorDbEntRefTest.cpp - entity references: where the target is shown, the
// base point, the guard against references to themselves and in cycles, the
// marker, grips, snaps, filing and the audit of the target.
#include <gtest/gtest.h>

#include <algorithm>

#include "KyDb3dSolid.h"
#include "KyDbCircle.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbDispRepEntRef.h"
#include "QorDbEntRef.h"
#include "QorDesc.h"
#include "QorDispComp.h"
#include "QorGeProfile.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"

namespace {

using Line = std::pair<KyGePoint3d, KyGePoint3d>;

// Keeps the lines a representation draws in memory, where the tests can look for them. Pushes and
// pops of properties are counted and then handed on, so the base stream behaves as usual.
class QorEntRefRecorder : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d& start, const KyGePoint3d& end) override
  {
    lines.emplace_back(start, end);
  }
  // With this off, or with body mode 8, 9 or 10 below, the reference's marker isn't drawn; the
  // defaults of both members let it appear.
  bool drawsAuxiliaryGraphics() const override { return auxiliary; }
  int bodyDisplayMode() const override { return bodyMode; }
  void pushEntityProperties(const KyDbEntity* entity) override
  {
    ++pushed;
    QorStreamKymo::pushEntityProperties(entity);
  }
  void pushComponentProperties(const QorDispCompEnt* component) override
  {
    ++pushed;
    QorStreamKymo::pushComponentProperties(component);
  }
  void popProperties() override
  {
    ++popped;
    QorStreamKymo::popProperties();
  }

  // Direction doesn't count and the ends are compared within tolerance, so a test needn't know
  // from which end a stroke was drawn.
  bool hasLine(const KyGePoint3d& a, const KyGePoint3d& b) const
  {
    return std::ranges::any_of(lines, [&](const Line& line) {
      return (line.first.isEqualTo(a) && line.second.isEqualTo(b)) ||
             (line.first.isEqualTo(b) && line.second.isEqualTo(a));
    });
  }

  std::vector<Line> lines;
  bool auxiliary = true;
  int bodyMode = 1;
  // Entity and component properties share one counter. Equal totals after drawing mean that
  // whatever was begun was also ended.
  int pushed = 0, popped = 0;
};

class QorEntRefTest : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    // The base has to set up first, since append needs its drawing. The line from the origin to
    // (2, 0, 0) is the target of most tests here.
    QorAnchorsTest::SetUp();
    mLine = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0)));
  }

  KyDbObjectId addReference(KyDbObjectId target, const KyGePoint3d& at,
                            const KyGeVector3d& offset = {}, bool positioned = true)
  {
    // Everything is set while the reference is still the caller's; append then gives it to the
    // drawing and only the id is left to open it by. A null or erased target is accepted here,
    // which the audit and marker tests depend on.
    auto reference = std::make_unique<QorDbEntRef>(target);
    reference->setLocation(at);
    reference->setOffset(offset);
    reference->setPositioned(positioned);
    return append(std::move(reference));
  }

  /// Draws the reference as the display manager does, with `above` on the
  /// object stack as if it were being drawn further up.
  int draw(KyDbObjectId id, QorEntRefRecorder& stream, KyDbObjectId above = {})
  {
    // Without an id above, the guard holds nothing and no outer object is pushed. Pushes and pops
    // mirror each other, and both guards keep their objects open until drawing is over.
    KyDbOpenGuard<KyDbEntity> outer(above, KyDbOpenMode::eForRead);
    if (outer)
      stream.pushObject(outer.get());
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    stream.pushObject(entity.get());
    const int drawn = mRep.draw(&stream);
    stream.popObject();
    if (outer)
      stream.popObject();
    return drawn;
  }

  QorDbDispRepEntRef mRep;
  KyDbObjectId mLine;
};

// ---- where the target is shown ----

struct PlaceCase {
  const char* name;
  KyGeVector3d offset;
  bool positioned;
  KyGePoint3d start, end; // the target's line as drawn
};

// googletest finds this by the parameter's type and prints the name in its messages; without it a
// failing case would be shown as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorEntRefPlaceTest : public QorEntRefTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(QorEntRefPlaceTest, TheTargetIsDrawnWhereTheReferencePlacesIt)
{
  const PlaceCase& c = GetParam();
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 5, 0), c.offset, c.positioned);
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(id, stream), 1);
  EXPECT_TRUE(stream.hasLine(c.start, c.end));
}

// The target's line starts at the origin. An offset of (1, 0, 0) makes (1, 0, 0) the point that
// lands on the location (10, 5, 0), so the line runs from 0 + 10 - 1 = 9 to 2 + 10 - 1 = 11. An
// unpositioned reference ignores both location and offset.
const PlaceCase kPlaces[] = {
    {"zeroOffsetPutsTheTargetsOriginOnTheLocation", {}, true, {10, 5, 0}, {12, 5, 0}},
    {"anOffsetIsTheBasePointBroughtToTheLocation", {1, 0, 0}, true, {9, 5, 0}, {11, 5, 0}},
    {"anOffsetWithinToleranceAddsNoTranslation", {1e-12, 0, 0}, true, {10, 5, 0}, {12, 5, 0}},
    {"unpositionedDrawsTheTargetWhereItStands", {1, 0, 0}, false, {0, 0, 0}, {2, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Places, QorEntRefPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEntRefTest, TheBasePointComesBackAsSetOnARotatedTarget)
{
  // The tilted normal gives the circle a coordinate system that is turned as well as moved.
  // setBasePoint and basePoint must undo each other exactly there, which a line at the origin
  // wouldn't show.
  const KyDbObjectId circle = append(
      std::make_unique<KyDbCircle>(KyGePoint3d(3, 4, 5), KyGeVector3d(0, 1, 1).normal(), 2.0));
  const KyDbObjectId id = addReference(circle, KyGePoint3d());
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  const KyGePoint3d wanted(7, -2, 1);
  ASSERT_EQ(reference->setBasePoint(wanted), Kymo::eOk);
  KyGePoint3d got;
  ASSERT_EQ(reference->basePoint(got), Kymo::eOk);
  qorExpectPoint(got, wanted);
}

TEST_F(QorEntRefTest, TheBasePointNeedsATargetThatOpens)
{
  const KyDbObjectId id = addReference(KyDbObjectId(), KyGePoint3d());
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  KyGePoint3d point;
  // The base point is measured in the target's own system, so without a target that opens it can
  // neither be read nor set.
  EXPECT_EQ(reference->basePoint(point), Kymo::eInvalidInput);
  EXPECT_EQ(reference->setBasePoint(point), Kymo::eInvalidInput);
}

TEST_F(QorEntRefTest, AReferenceCantReferToItselfButMayReferToNothing)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d());
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  // The refusal leaves the earlier target in place. A null id is different: it is accepted and
  // clears the target.
  EXPECT_EQ(reference->setDefinitionId(id), Kymo::eInvalidInput);
  EXPECT_EQ(reference->targetId(), mLine);
  EXPECT_EQ(reference->setDefinitionId(KyDbObjectId()), Kymo::eOk);
  EXPECT_TRUE(reference->targetId().isNull());
}

// ---- the marker ----

TEST_F(QorEntRefTest, ATargetBeingDrawnFurtherUpShowsTheCrossedMarker)
{
  // Two references to each other: drawing the first draws the second, whose
  // target is then on the stack.
  const KyDbObjectId first = addReference(mLine, KyGePoint3d(0, 0, 0));
  const KyDbObjectId second = addReference(first, KyGePoint3d(20, 0, 0));
  {
    // The cycle takes two steps, because the second reference has no id until it is appended. Only
    // a direct reference to itself is refused; this longer way round is accepted and has to be
    // caught while drawing.
    KyDbOpenGuard<QorDbEntRef> reference(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setDefinitionId(second), Kymo::eOk);
  }
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(second, stream, first), 1);
  // Half the default size. The crossing lines run between opposite corners of the square around
  // the location (20, 0, 0).
  const double h = mRep.markerSize(&stream, 0.0) / 2;
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(20 - h, -h, 0), KyGePoint3d(20 + h, h, 0)));
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(20 + h, -h, 0), KyGePoint3d(20 - h, h, 0)));
}

TEST_F(QorEntRefTest, AMissingTargetShowsTheCrossedMarkerAndDrawingSucceeds)
{
  const KyDbObjectId id = addReference(KyDbObjectId(), KyGePoint3d(0, 0, 0));
  QorEntRefRecorder stream;
  // Drawing reports success without a target, so the reference remains visible in the drawing and
  // can still be picked or repaired.
  EXPECT_EQ(draw(id, stream), 1);
  EXPECT_FALSE(stream.lines.empty());
}

struct LayerCase {
  const char* name;
  bool off, frozen;
  bool shown; // the target drawn, the marker not crossed
};

class QorEntRefLayerTest : public QorEntRefTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(QorEntRefLayerTest, ATargetOnALayerLeftOutShowsTheCrossedMarkerInstead)
{
  const LayerCase& c = GetParam();
  ASSERT_EQ(qorEnsureLayer("TARGETS", &mDb), Kymo::eOk);
  const KyDbObjectId layerId = qorGetLayerId("TARGETS", &mDb);
  {
    // The block closes the layer, and the next one the line, before the drawing opens them for
    // reading.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForWrite);
    layer->setIsOff(c.off);
    ASSERT_EQ(layer->setIsFrozen(c.frozen), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLayer(layerId), Kymo::eOk);
  }
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0));
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(id, stream), 1);
  const double h = mRep.markerSize(&stream, 0.0) / 2;
  // Exactly one of the two is seen: the target's line or both diagonals of the marker. A square
  // without a cross is still drawn when the target is shown.
  EXPECT_EQ(stream.hasLine(KyGePoint3d(10, 0, 0), KyGePoint3d(12, 0, 0)), c.shown);
  EXPECT_EQ(stream.hasLine(KyGePoint3d(10 - h, -h, 0), KyGePoint3d(10 + h, h, 0)), !c.shown);
  EXPECT_EQ(stream.hasLine(KyGePoint3d(10 + h, -h, 0), KyGePoint3d(10 - h, h, 0)), !c.shown);
}

const LayerCase kLayerCases[] = {
    {"onAndThawed", false, false, true},
    {"off", true, false, false},
    {"frozen", false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Layers, QorEntRefLayerTest, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEntRefTest, TheMarkerIsASquareWithAnArrowOfTheSizeSet)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(0, 0, 0));
  QorEntRefRecorder stream;
  draw(id, stream);
  // The line itself, four sides, the arrow head's two strokes and the
  // shaft's two.
  EXPECT_EQ(stream.lines.size(), 9u);
  // With a size of 4, h is 2 and q is 1: the square reaches from -2 to 2, the arrow's tip is at
  // (1, 1), one head stroke runs straight down from it to (1, 0) and one shaft stroke starts at
  // (-0.2, 0.2).
  const double s = mRep.markerSize(&stream, 0.0), h = s / 2, q = s / 4;
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(-h, -h, 0), KyGePoint3d(h, -h, 0)));
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(q, 0, 0), KyGePoint3d(q, q, 0)));
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(-0.2 * q, 0.2 * q, 0), KyGePoint3d(q, q, 0)));
  // A positive size is taken as it is. Zero stands for the default and a negative one is relative:
  // -10 comes out twice as large as 0.
  EXPECT_DOUBLE_EQ(mRep.markerSize(&stream, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(mRep.markerSize(&stream, -10.0), 2 * mRep.markerSize(&stream, 0.0));
}

TEST_F(QorEntRefTest, ShadedOutputAndPlainGraphicsShowNoMarker)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(0, 0, 0));
  for (int mode : {8, 9, 10}) {
    SCOPED_TRACE(mode);
    // Each mode gets a new recorder, because the lines of earlier drawings would otherwise add to
    // the count.
    QorEntRefRecorder shaded;
    shaded.bodyMode = mode;
    draw(id, shaded);
    EXPECT_EQ(shaded.lines.size(), 1u) << "the target alone";
  }
  QorEntRefRecorder plain;
  plain.auxiliary = false;
  draw(id, plain);
  EXPECT_EQ(plain.lines.size(), 1u);
}

// ---- grips and snaps ----

struct GripCase {
  // The location is the one wanted afterwards, also for drags that are refused; the reference
  // always starts at (1, 1, 0).
  const char* name;
  std::vector<int> indices;
  KyGeVector3d offset;
  Kymo::ErrorStatus status;
  KyGePoint3d location;
};

void PrintTo(const GripCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorEntRefGripTest : public QorEntRefTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(QorEntRefGripTest, OnlyTheLocationGripMovesTheReference)
{
  const GripCase& c = GetParam();
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(1, 1, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(mRep.moveGripPointsAt(reference.get(), c.indices, c.offset), c.status);
  qorExpectPoint(reference->location(), c.location);
}

// The drag needs exactly one index, so even the same one given twice is refused, and a zero offset
// has a status of its own. A single index that isn't the location's is no error and moves nothing.
// The accepted drag takes x from 1 to 1 + 2 = 3.
const GripCase kGrips[] = {
    {"locationGripMoves", {0}, {2, 0, 0}, Kymo::eOk, {3, 1, 0}},
    {"zeroOffsetIsRefused", {0}, {}, Kymo::eZeroLength, {1, 1, 0}},
    {"twoIndicesAreRefused", {0, 0}, {2, 0, 0}, Kymo::eInvalidInput, {1, 1, 0}},
    {"noIndexIsRefused", {}, {2, 0, 0}, Kymo::eInvalidInput, {1, 1, 0}},
    {"anotherIndexMovesNothing", {1}, {2, 0, 0}, Kymo::eOk, {1, 1, 0}},
};
INSTANTIATE_TEST_SUITE_P(Grips, QorEntRefGripTest, ::testing::ValuesIn(kGrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEntRefTest, SnapsAreTheTargetsMovedOnlyWhenPositioned)
{
  for (bool positioned : {true, false}) {
    SCOPED_TRACE(positioned);
    const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0), {}, positioned);
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> ids;
    ASSERT_EQ(mRep.getOsnapPoints(reference.get(), KyDb::kOsModeEnd, 0, {}, {}, KyGeMatrix3d(),
                                  points, ids),
              Kymo::eOk);
    // The line's end at x = 2 is found at 12 when the reference is positioned at (10, 0, 0), and
    // at 2 when it isn't.
    const double shift = positioned ? 10 : 0;
    EXPECT_TRUE(std::ranges::any_of(
        points, [&](const KyGePoint3d& p) { return p.isEqualTo(KyGePoint3d(shift + 2, 0, 0)); }));
  }
}

// ---- filing and audit ----

TEST_F(QorEntRefTest, PositionAndOffsetComeBackFromTheNativeFormat)
{
  QorDbEntRef written(mLine);
  // Both values differ from those of a new reference, which is positioned and has no offset. A
  // reader that skipped them would therefore be noticed.
  written.setPositioned(false);
  written.setOffset(KyGeVector3d(1, 2, 3));
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbEntRef read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_FALSE(read.isPositioned());
  EXPECT_TRUE(read.offset().isEqualTo(KyGeVector3d(1, 2, 3)));
  EXPECT_EQ(read.targetId(), mLine);
}

TEST_F(QorEntRefTest, ADxfFileLeavesTheReferenceOutAndIsRefused)
{
  QorDbEntRef reference(mLine);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  // A DXF file filer is turned away in both directions, with a different status for each. The copy
  // filer further down takes the same data.
  EXPECT_EQ(reference.imp()->dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(reference.imp()->dxfInFields(&file), Kymo::eDxfNotSupported);
}

TEST_F(QorEntRefTest, ATargetInTheSameSpaceIsReportedAndClearedWhenFixing)
{
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    // The line and the reference are appended to the same space, which is what the audit objects
    // to. One error is counted in both passes; only the fixing pass counts a fix and clears the
    // target.
    const KyDbObjectId id = addReference(mLine, KyGePoint3d());
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    KyDbAuditInfo info(fix);
    reference->imp()->audit(&info);
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(reference->targetId().isNull(), fix);
  }
}

TEST_F(QorEntRefTest, TheAuditPassesNoTargetAndAnErasedOneButNotOneOfAnotherDrawing)
{
  KyDbDatabase other;
  KyDbObjectId elsewhere;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(other.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  elsewhere, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  // The erased line lived in a block of its own. In the reference's own space it could also be
  // reported for that, and the row would no longer be about erasure alone.
  const KyDbObjectId erased =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)), addBlock("GONE"));
  {
    KyDbOpenGuard<KyDbLine> line(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->erase(), Kymo::eOk);
  }
  struct Row {
    const char* name;
    KyDbObjectId target;
    int errors;
  };
  const Row rows[] = {
      {"noTarget", KyDbObjectId(), 0},
      {"anErasedTarget", erased, 0},
      {"aTargetOfAnotherDrawing", elsewhere, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyDbObjectId id = addReference(row.target, KyGePoint3d());
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    KyDbAuditInfo info(false);
    reference->imp()->audit(&info);
    EXPECT_EQ(info.numErrors(), row.errors);
    EXPECT_EQ(reference->targetId(), row.target) << "nothing is changed without fixing";
  }
}

TEST_F(QorEntRefTest, ATargetInABlockPassesTheAudit)
{
  const KyDbObjectId block = addBlock("TARGETS");
  const KyDbObjectId line =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)), block);
  const KyDbObjectId id = addReference(line, KyGePoint3d());
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  // Fixing is switched on, so a target wrongly objected to would be cleared and not just counted.
  KyDbAuditInfo info(true);
  reference->imp()->audit(&info);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_EQ(reference->targetId(), line);
}

} // namespace

/// Editor services whose document holds its updates when the test says so.
class QorHoldingServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorHoldingServices)
  bool isHoldingUpdates(KyDbDatabase*) override { return holding; }
  // Set by the test while the services are registered; the entity reference asks for it each time
  // its target reports a change.
  bool holding = false;
};

// Names the parent class and the way to create an object. The class is still unknown to the
// run-time system until rxInit has run, which the test below sees to.
KYRX_DEFINE_MEMBERS(QorHoldingServices, QorAppEditorServices, 0,
                    []() -> KyRxObject* { return new QorHoldingServices; })

namespace {

/// Counts the modifications of the object it watches.
class QorModifiedCounter : public KyDbObjectReactor {
public:
  // The object passed isn't looked at, so the counter should watch one object at a time.
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

TEST_F(QorEntRefTest, ATargetsChangeRedrawsTheReferenceUnlessUpdatesAreHeld)
{
  // A static initializer runs once in the process, so repeating the test doesn't register the
  // class again. The hierarchy is built after rxInit so that it includes the new class.
  static const bool registered = [] {
    QorHoldingServices::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  auto* services = new QorHoldingServices;
  // The dictionary refers to these services under the name the library looks them up by. They have
  // to be taken out again before the test ends, or later tests would find them.
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), services);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d());
  QorModifiedCounter counter;
  {
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    reference->addReactor(&counter);
  }
  // Opening for write and adding the reactor may already have been reported; counting starts from
  // here.
  counter.count = 0;
  // The held pass comes first: the count must still be 0 after it and 1 after the other. In the
  // opposite order the count of 1 would carry over into the held pass.
  for (bool holding : {true, false}) {
    SCOPED_TRACE(holding);
    services->holding = holding;
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(reference->relatedObjectModified(nullptr), Kymo::eOk);
    EXPECT_EQ(counter.count, holding ? 0 : 1);
  }
  // The held change waits to be drawn with the other held geo entities.
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&mDb);
  ASSERT_NE(packet, nullptr);
  // Two changes were reported but the id is there once: the change that was let through redrew the
  // reference at once and left nothing waiting.
  EXPECT_EQ(packet->takeHeldGeoUpdates(), KyDbObjectIdArray{id});
  // remove gives the object back and the test deletes it. From here on no services hold updates.
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
  {
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    reference->erase();
    // An erased reference has nothing to redraw and answers with another status. The counter lives
    // on the stack, so it has to be removed before it goes out of scope.
    EXPECT_EQ(reference->relatedObjectModified(nullptr), Kymo::eNotImplemented);
    reference->removeReactor(&counter);
  }
}

} // namespace

namespace {

TEST_F(QorEntRefTest, ReferencesToEachOtherStopAskingForSnapsAndSections)
{
  const KyDbObjectId first = addReference(mLine, KyGePoint3d(0, 0, 0));
  const KyDbObjectId second = addReference(first, KyGePoint3d(20, 0, 0));
  {
    KyDbOpenGuard<QorDbEntRef> reference(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setDefinitionId(second), Kymo::eOk);
  }
  // The way leads from the first reference to the second and back to the first. Both requests must
  // come to an end there: the snaps with no points, the section with no profile.
  KyDbOpenGuard<QorDbEntRef> reference(first, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  mRep.getOsnapPoints(reference.get(), KyDb::kOsModeEnd, 0, {}, {}, KyGeMatrix3d(), points, ids);
  EXPECT_TRUE(points.empty());
  const KyGePlane plane(KyGePoint3d(0, 0, 0.5), KyGeVector3d::kZAxis);
  EXPECT_EQ(reference->createSectionProfile(plane), nullptr);
}

} // namespace

namespace {

TEST_F(QorEntRefTest, PurgingDropsAnErasedTargetOnlyWhenAsked)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d());
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  int count = 0;
  // A null pointer for the second argument means that purging wasn't asked for: the erased target
  // stays and the count remains 0. With a pointer the target is cleared and counted. The return
  // value is 0 in both cases, so it doesn't tell the two apart.
  EXPECT_EQ(reference->imp()->purgeReferences(count, nullptr), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(reference->targetId(), mLine);
  int asked = 1;
  EXPECT_EQ(reference->imp()->purgeReferences(count, &asked), 0);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(reference->targetId().isNull());
}

} // namespace

namespace {

// A target whose own coordinate system is turned: the base point set on it
// lands on the reference's location and the target's axes lie along the
// reference's, so a snap to the circle's centre finds the location.
TEST_F(QorEntRefTest, ATurnedTargetsBasePointLandsOnTheLocation)
{
  const KyGePoint3d centre(3, 4, 5);
  const KyGeVector3d normal = KyGeVector3d(0, 1, 1).normal();
  const KyDbObjectId circle = append(std::make_unique<KyDbCircle>(centre, normal, 2.0));
  const KyGePoint3d location(10, 5, 0);
  const KyDbObjectId id = addReference(circle, location);
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  // The base point is the circle's centre, so whatever the circle's tilt, the centre is what must
  // arrive at the location.
  ASSERT_EQ(reference->setBasePoint(centre), Kymo::eOk);
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  ASSERT_EQ(mRep.getOsnapPoints(reference.get(), KyDb::kOsModeCen, 0, {}, {}, KyGeMatrix3d(),
                                points, ids),
            Kymo::eOk);
  ASSERT_FALSE(points.empty());
  qorExpectPoint(points.front(), location);
  // One unit along the circle's own x axis comes out one unit along the reference's.
  KyGeMatrix3d circleEcs;
  // A circle of the same geometry outside the drawing gives the coordinate system, so the appended
  // one needn't be opened.
  KyDbCircle(centre, normal, 2.0).getEcs(circleEcs);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  circleEcs.getCoordSystem(origin, x, y, z);
  // The centre goes to (10, 5, 0), and the point one unit along the circle's x axis to (11, 5, 0).
  // This shows that the placement turns the target and doesn't just move it.
  qorExpectPoint(KyGePoint3d(centre + x).transformBy(reference->placement()),
                 location + KyGeVector3d::kXAxis);
}

TEST_F(QorEntRefTest, ACopyTakesTheTargetThePlacementAndTheOffset)
{
  QorDbEntRef source(mLine);
  ASSERT_EQ(source.setPositioned(false), Kymo::eOk);
  ASSERT_EQ(source.setOffset(KyGeVector3d(1, 2, 3)), Kymo::eOk);
  QorDbEntRef copy;
  ASSERT_EQ(copy.imp()->copyFrom(source.imp()), Kymo::eOk);
  EXPECT_EQ(copy.targetId(), mLine);
  EXPECT_FALSE(copy.isPositioned());
  EXPECT_TRUE(copy.offset().isEqualTo(KyGeVector3d(1, 2, 3)));
  // The busy mark belongs to a computation under way. A copy that carried it would take its first
  // request for a cycle.
  EXPECT_FALSE(copy.imp()->isBusy());
  // The data of a plain block reference carry no placement: refused.
  QorImpBlockRef plain;
  // The copy already holds values here, so the check after it shows that a refused source doesn't
  // reset them.
  EXPECT_EQ(copy.imp()->copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_TRUE(copy.offset().isEqualTo(KyGeVector3d(1, 2, 3)));
}

struct UcsSnapCase {
  const char* name;
  KyGeVector3d xAxis, yAxis;
  Kymo::ErrorStatus status;
};

void PrintTo(const UcsSnapCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorEntRefUcsSnapTest : public QorEntRefTest,
                             public ::testing::WithParamInterface<UcsSnapCase> {};

// Snaps need the current UCS to look along the reference's normal; a UCS
// only turned about that normal still snaps.
TEST_P(QorEntRefUcsSnapTest, SnapsOnlyWhileTheUcsLooksAlongTheReference)
{
  const UcsSnapCase& c = GetParam();
  // The UCS is set in the drawing before the snaps are asked for, since the representation is
  // given no UCS of its own.
  ASSERT_EQ(mDb.setUcs(KyGePoint3d(), c.xAxis, c.yAxis), Kymo::eOk);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  EXPECT_EQ(mRep.getOsnapPoints(reference.get(), KyDb::kOsModeEnd, 0, {}, {}, KyGeMatrix3d(),
                                points, ids),
            c.status);
  // A refusal leaves the caller's list without points, so a caller that ignores the status gets no
  // misplaced snap.
  EXPECT_EQ(points.empty(), c.status != Kymo::eOk);
}

// What counts is x cross y. Turned a quarter, Y cross -X is still Z and snaps work; the front view
// gives -Y. Upside down gives -Z, parallel to the normal but opposite, and is refused as well: the
// direction has to agree, not just the line.
const UcsSnapCase kUcsSnaps[] = {
    {"world", KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, Kymo::eOk},
    {"turnedAboutTheNormal", KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, Kymo::eOk},
    {"frontView", KyGeVector3d::kXAxis, KyGeVector3d::kZAxis, Kymo::eInvalidInput},
    {"upsideDown", KyGeVector3d::kXAxis, -KyGeVector3d::kYAxis, Kymo::eInvalidInput},
};
INSTANTIATE_TEST_SUITE_P(Ucs, QorEntRefUcsSnapTest, ::testing::ValuesIn(kUcsSnaps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(QorEntRefTest, ACopyTakesTheTargetFlagAndOffsetButOnlyFromAnotherReference)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(), KyGeVector3d(1, 2, 3), false);
  KyDbOpenGuard<QorDbEntRef> source(id, KyDbOpenMode::eForRead);
  // The data are copied here without an entity around them. Flag, offset and target all differ
  // from a new object's, so each must really have been taken over.
  QorImpEntRef copy;
  ASSERT_EQ(copy.copyFrom(source->imp()), Kymo::eOk);
  EXPECT_FALSE(copy.isPositioned());
  EXPECT_TRUE(copy.offset().isEqualTo(KyGeVector3d(1, 2, 3)));
  KyDbObjectId target;
  ASSERT_EQ(copy.definitionId(target), Kymo::eOk);
  EXPECT_EQ(target, mLine);
  QorImpBlockRef other;
  QorImpEntRef refused;
  EXPECT_EQ(refused.copyFrom(&other), Kymo::eInvalidInput);
  // A refused copy is still as new: positioned, with no offset.
  EXPECT_TRUE(refused.isPositioned());
  EXPECT_TRUE(refused.offset().isZeroLength());
}

TEST_F(QorEntRefTest, ATransformAskedAgainWhileItIsComputedSaysSoAndLeavesTheMatrix)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(), KyGeVector3d(1, 0, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  // A matrix that is neither the identity nor the right answer. If the refused request reset it or
  // filled it in, the comparison would fail.
  const KyGeMatrix3d passed = KyGeMatrix3d::translation(KyGeVector3d(7, 0, 0));
  KyGeMatrix3d transform = passed;
  // Setting the mark by hand puts the reference in the state it has while its transform is being
  // computed, so one call is enough to stand for a cycle that leads back.
  reference->imp()->setBusy(true);
  testing::internal::CaptureStdout();
  reference->getTransform(transform);
  // This also ends the capture begun above, and has to come before the checks so that their
  // messages reach the real output.
  const std::string said = testing::internal::GetCapturedStdout();
  reference->imp()->setBusy(false);
  EXPECT_NE(said.find("leads back to itself"), std::string::npos) << said;
  EXPECT_TRUE(transform.isEqualTo(passed));
  ASSERT_EQ(reference->getTransform(transform), Kymo::eOk);
  // The target's system is at the origin, so the offset (1, 0, 0) is where the origin ends up. The
  // successful call also shows that clearing the mark is enough to ask again.
  EXPECT_TRUE(KyGePoint3d().transformBy(transform).isEqualTo(KyGePoint3d(1, 0, 0)));
}

} // namespace

namespace {

TEST_F(QorEntRefTest, TheDescriptionShowsThePlaceScaleTargetAndPositionInOrder)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(3, 4, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  QorDescInfo list;
  reference->imp()->describe(list);
  std::vector<std::string> labels;
  for (int i = 0; i < list.length(); ++i)
    labels.push_back(list.label(i));
  // The placement's own items come first, then those of the reference.
  ASSERT_GE(labels.size(), 7u);
  EXPECT_EQ(labels.front(), "Location");
  const std::vector<std::string> last(labels.end() - 6, labels.end());
  EXPECT_EQ(last,
            (std::vector<std::string>{"Scale", "X", "Y", "Z", "Referenced entity", "Position"}));
  EXPECT_EQ(list.value(list.length() - 1), "At the reference");
}

} // namespace

namespace {

// ---- the display properties ----

/// Everything a DXF filer holds, from its start.
std::vector<KyDbDxfItem> itemsOf(KyDbDxfMemoryFiler& filer)
{
  // Reading goes on until the filer returns something other than eOk, so the filer is left at its
  // end. A caller that wants to read from it again must rewind it first.
  filer.rewind();
  std::vector<KyDbDxfItem> items;
  KyDbDxfItem item;
  while (filer.readItem(&item) == Kymo::eOk)
    items.push_back(item);
  return items;
}

class QorEntRefPropsTest : public QorEntRefTest {
protected:
  /// Properties in the drawing, the representation's defaults.
  KyDbObjectId addProps(double markerSize = 0.0)
  {
    // The representation only stores the id, so the properties must be in the drawing first. A
    // size of 0 leaves the marker at its default size.
    auto props = std::make_unique<QorDbDispPropsEntRef>();
    props->setDatabaseDefaults(&mDb);
    props->setMarkerSize(markerSize);
    KyDbObjectId id;
    EXPECT_EQ(mDb.addObject(std::move(props), id), Kymo::eOk);
    EXPECT_EQ(mRep.setDispPropsId(id), Kymo::eOk);
    return id;
  }
};

TEST_F(QorEntRefPropsTest, NewPropertiesHoldAnObjectAndAMarkerComponentAndNoSize)
{
  QorDbDispPropsEntRef props;
  EXPECT_DOUBLE_EQ(props.markerSize(), 0.0);
  ASSERT_NE(props.objectComponent(), nullptr);
  ASSERT_NE(props.markerComponent(), nullptr);
  EXPECT_NE(props.objectComponent(), props.markerComponent());
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  EXPECT_EQ(names, (std::vector<std::string>{"Object", "Marker"}));
  EXPECT_EQ(components,
            (std::vector<QorDispComp*>{props.objectComponent(), props.markerComponent()}));
  // The drawing's defaults reach both components.
  props.setDatabaseDefaults(&mDb);
  EXPECT_EQ(props.objectComponent()->layerId(), mDb.layerZero());
  EXPECT_EQ(props.markerComponent()->layerId(), mDb.layerZero());
}

TEST_F(QorEntRefPropsTest, DrawingDefaultsWaitForWriteAccess)
{
  KyDbObjectId id;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorDbDispPropsEntRef>(), id), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbDispPropsEntRef> props(id, KyDbOpenMode::eForWrite);
    // The null layer is a mark: had the defaults been applied through the object open for read,
    // layer zero would be in its place.
    props->markerComponent()->setLayerId(KyDbObjectId());
  }
  KyDbOpenGuard<QorDbDispPropsEntRef> props(id, KyDbOpenMode::eForRead);
  props->setDatabaseDefaults(&mDb);
  EXPECT_TRUE(props->markerComponent()->layerId().isNull());
}

TEST_F(QorEntRefPropsTest, TheMarkerSizeChangesOnlyBeyondThePointTolerance)
{
  const KyDbObjectId id = addProps(5.0);
  KyDbOpenGuard<QorDbDispPropsEntRef> props(id, KyDbOpenMode::eForRead);
  // Open for read: a size within tolerance asks for no write access.
  EXPECT_EQ(props->setMarkerSize(5.0 + 1e-12), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props->markerSize(), 5.0);
  // A real change needs write access and fails while the object is open for read. After the
  // upgrade the same call succeeds.
  EXPECT_NE(props->setMarkerSize(-10.0), Kymo::eOk);
  ASSERT_EQ(props->upgradeOpen(), Kymo::eOk);
  EXPECT_EQ(props->setMarkerSize(-10.0), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props->markerSize(), -10.0);
}

TEST_F(QorEntRefPropsTest, TheAuditOfThePropertiesReachesTheirComponents)
{
  ASSERT_EQ(qorEnsureLayer("GONE", &mDb), Kymo::eOk);
  const KyDbObjectId gone = qorGetLayerId("GONE", &mDb);
  const KyDbObjectId id = addProps();
  {
    KyDbOpenGuard<QorDbDispPropsEntRef> props(id, KyDbOpenMode::eForWrite);
    // The layer has to exist while the component is pointed at it and is erased afterwards. The
    // audit then finds one error and, as it is fixing, puts the component on layer zero.
    props->markerComponent()->setLayerId(gone);
  }
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(gone, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  KyDbOpenGuard<QorDbDispPropsEntRef> props(id, KyDbOpenMode::eForWrite);
  KyDbAuditInfo info(true);
  EXPECT_EQ(props->audit(&info), Kymo::eOk);
  EXPECT_EQ(info.numErrors(), 1);
  EXPECT_EQ(props->markerComponent()->layerId(), mDb.layerZero());
}

TEST_F(QorEntRefPropsTest, ASizeAndComponentsComeBackThroughTheDrawingsOwnDxfFilers)
{
  QorDbDispPropsEntRef written;
  written.setMarkerSize(7.5);
  written.markerComponent()->setVisible(false);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&filer), Kymo::eOk);
  std::vector<KyDbDxfItem> items = itemsOf(filer);
  // The size moved behind the components, and a group of what follows.
  const auto size = std::ranges::find_if(items, [](const KyDbDxfItem& i) { return i.code == 40; });
  ASSERT_NE(size, items.end());
  // Copied before the erase, which makes the iterator invalid.
  const KyDbDxfItem sizeItem = *size;
  items.erase(size);
  items.push_back(sizeItem);
  // The string group belongs to whoever reads next. The properties' reader must stop in front of
  // it and leave it in the filer, as checked at the end.
  items.push_back(KyDbDxfItem{1, std::string("next")});
  KyDbDxfMemoryFiler reordered(KyDb::kCopyFiler, &mDb, items);
  QorDbDispPropsEntRef read;
  ASSERT_EQ(read.dxfInFields(&reordered), Kymo::eOk);
  EXPECT_DOUBLE_EQ(read.markerSize(), 7.5);
  EXPECT_FALSE(read.markerComponent()->isVisible());
  EXPECT_TRUE(read.objectComponent()->isVisible());
  KyDbDxfItem next;
  ASSERT_EQ(reordered.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 1);
}

TEST_F(QorEntRefPropsTest, DamagedComponentsInDxfFailTheReadAndKeepTheOldOnes)
{
  QorDbDispPropsEntRef written;
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&filer), Kymo::eOk);
  std::vector<KyDbDxfItem> items = itemsOf(filer);
  // Cut off after the components' opening bracket.
  const auto marker = std::ranges::find_if(items, [](const KyDbDxfItem& i) {
    return i.code == 100 && i.asString() == "QorDbDispPropsEntRef";
  });
  // The search starts at the class's own marker, so a bracket of the base class isn't taken for
  // the components'. If the marker were missing, it would start at the end and the check below
  // would stop the test.
  const auto open =
      std::find_if(marker, items.end(), [](const KyDbDxfItem& i) { return i.code == 102; });
  ASSERT_NE(open, items.end());
  // The bracket and the item after it stay; everything behind them goes, so the components' reader
  // runs out of data inside the group.
  items.erase(open + 2, items.end());
  KyDbDxfMemoryFiler cut(KyDb::kCopyFiler, &mDb, items);
  QorDbDispPropsEntRef read;
  QorDispCompEnt* before = read.markerComponent();
  // The filer keeps the first failure, the components' reader's own.
  EXPECT_NE(read.dxfInFields(&cut), Kymo::eOk);
  EXPECT_NE(cut.filerStatus(), Kymo::eOk);
  // The address is still the same: a component that couldn't be read completely hasn't replaced
  // the one in use.
  EXPECT_EQ(read.markerComponent(), before);
}

// ---- filing the entity reference through the drawing's own filers ----

TEST_F(QorEntRefTest, PositionAndOffsetComeBackThroughACopyFiler)
{
  // An unpositioned reference with an offset is read into a positioned one with no offset and no
  // target, so all three values must come from the filer.
  const KyDbObjectId writtenId = addReference(mLine, KyGePoint3d(), KyGeVector3d(1, 2, 3), false);
  const KyDbObjectId readId = addReference(KyDbObjectId(), KyGePoint3d());
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(KyDbOpenGuard<QorDbEntRef>(writtenId, KyDbOpenMode::eForRead)->dxfOutFields(&filer),
            Kymo::eOk);
  filer.rewind();
  KyDbOpenGuard<QorDbEntRef> read(readId, KyDbOpenMode::eForWrite);
  ASSERT_EQ(read->dxfInFields(&filer), Kymo::eOk);
  EXPECT_FALSE(read->isPositioned());
  EXPECT_TRUE(read->offset().isEqualTo(KyGeVector3d(1, 2, 3)));
  EXPECT_EQ(read->targetId(), mLine);
}

/// The data's groups as a filer would hold them after the block reference's.
struct EntRefGroupsCase {
  const char* name;
  // These are only the reference's own groups; the test writes the block reference's and the class
  // marker before them. After a refusal the wanted flag and offset are those of a new object.
  std::vector<KyDbDxfItem> groups;
  Kymo::ErrorStatus status;
  bool positioned;
  KyGeVector3d offset;
  std::int16_t version;
};

void PrintTo(const EntRefGroupsCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorEntRefGroupsTest : public QorEntRefTest,
                            public ::testing::WithParamInterface<EntRefGroupsCase> {};

TEST_P(QorEntRefGroupsTest, TheDataReadTheirGroupsInAnyOrder)
{
  const EntRefGroupsCase& c = GetParam();
  QorImpEntRef base;
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  // The qualified call writes the base class's part alone. The reference's part is then put
  // together by hand, which allows orders and versions that its own writer doesn't produce.
  ASSERT_EQ(base.QorImpBlockRef::dxfOutFields(&filer), Kymo::eOk);
  filer.writeSubclassMarker("QorImpEntRef");
  for (const KyDbDxfItem& item : c.groups)
    filer.writeItem(item);
  filer.writeString(1, "next");
  filer.rewind();
  QorImpEntRef read;
  EXPECT_EQ(read.dxfInFields(&filer), c.status);
  EXPECT_EQ(read.isPositioned(), c.positioned);
  EXPECT_TRUE(read.offset().isEqualTo(c.offset));
  // After a refusal it isn't settled how far the filer was read, so neither the version nor the
  // next group is looked at.
  if (c.status != Kymo::eOk)
    return;
  EXPECT_EQ(read.version(), c.version);
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 1) << "the group after the data is left for the next reader";
}

// Group 170 holds the version, 73 the positioned flag and 15 the offset. Versions up to 40 are
// read, and a missing group keeps its initial value: without 73 the reference stays positioned,
// without 170 it is version 40. Version 41 is refused before its offset is taken, so that stays
// zero.
const EntRefGroupsCase kEntRefGroups[] = {
    {"positionedBeforeTheOffset",
     {KyDbDxfItem{170, std::int64_t(40)}, KyDbDxfItem{73, std::int64_t(0)},
      KyDbDxfItem{15, KyGePoint3d(4, 5, 6)}},
     Kymo::eOk,
     false,
     {4, 5, 6},
     40},
    {"noVersionIsTheCurrentOne",
     {KyDbDxfItem{15, KyGePoint3d(4, 5, 6)}, KyDbDxfItem{73, std::int64_t(0)}},
     Kymo::eOk,
     false,
     {4, 5, 6},
     40},
    {"anOlderVersionIsRead",
     {KyDbDxfItem{170, std::int64_t(25)}, KyDbDxfItem{15, KyGePoint3d(1, 0, 0)}},
     Kymo::eOk,
     true,
     {1, 0, 0},
     25},
    {"aNewerVersionIsRefused",
     {KyDbDxfItem{170, std::int64_t(41)}, KyDbDxfItem{15, KyGePoint3d(4, 5, 6)}},
     Kymo::eMakeMeProxy,
     true,
     {},
     40},
};
INSTANTIATE_TEST_SUITE_P(Groups, QorEntRefGroupsTest, ::testing::ValuesIn(kEntRefGroups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEntRefTest, ABagFilerTakesNoClassVersions)
{
  const KyDbObjectId writtenId = addReference(mLine, KyGePoint3d());
  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, &mDb);
  KyDbDxfMemoryFiler bag(KyDb::kBagFiler, &mDb);
  {
    KyDbOpenGuard<QorDbEntRef> written(writtenId, KyDbOpenMode::eForRead);
    ASSERT_EQ(written->dxfOutFields(&copy), Kymo::eOk);
    ASSERT_EQ(written->dxfOutFields(&bag), Kymo::eOk);
  }
  std::vector<KyDbDxfItem> versionless = itemsOf(copy);
  // More than one group must go, because the base classes write versions too. What is left has to
  // match the bag filer's items exactly, so the bag filer leaves out the versions and nothing
  // else.
  ASSERT_GT(std::erase_if(versionless, [](const KyDbDxfItem& i) { return i.code == 170; }), 1u);
  EXPECT_EQ(itemsOf(bag), versionless);
  // itemsOf has read the filer to its end.
  bag.rewind();
  KyDbOpenGuard<QorDbEntRef> read(addReference(KyDbObjectId(), KyGePoint3d()),
                                  KyDbOpenMode::eForWrite);
  EXPECT_EQ(read->dxfInFields(&bag), Kymo::eOk);
  EXPECT_EQ(read->targetId(), mLine);
}

struct NativeVersionCase {
  const char* name;
  std::int16_t version;
  // When set, one more boolean stands in front of the positioned flag in the record.
  bool extraBoolean;
  Kymo::ErrorStatus status;
};

void PrintTo(const NativeVersionCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorEntRefNativeVersionTest : public QorEntRefTest,
                                   public ::testing::WithParamInterface<NativeVersionCase> {};

TEST_P(QorEntRefNativeVersionTest, OldRecordsAreReadAndNewerOnesRefused)
{
  const NativeVersionCase& c = GetParam();
  QorImpEntRef base;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(base.QorImpBlockRef::qdfOutFields(&filer), Kymo::eOk);
  filer.writeInt16(c.version);
  // The additional value is true and the flag after it false. A reader that took the first for the
  // flag would come out positioned, and would also read the offset from the wrong place.
  if (c.extraBoolean)
    filer.writeBool(true);
  filer.writeBool(false);
  filer.writeVector3d(KyGeVector3d(1, 2, 3));
  filer.rewind();
  QorImpEntRef read;
  EXPECT_EQ(read.qdfInFields(&filer), c.status);
  const bool taken = c.status == Kymo::eOk;
  // The record says unpositioned and a new object is positioned, so the flag alone tells whether
  // the record was taken over or left aside.
  EXPECT_EQ(read.isPositioned(), !taken);
  EXPECT_EQ(read.offset().isEqualTo(KyGeVector3d(1, 2, 3)), taken);
}

// Version 1 has the same layout as 40, while 25 carries the boolean in between; so the additional
// value can't be expected of all old records. Anything above 40 is refused and the object keeps
// its initial values.
const NativeVersionCase kNativeVersions[] = {
    {"current", 40, false, Kymo::eOk},
    {"theTwentiesCarryABooleanMore", 25, true, Kymo::eOk},
    {"theFirst", 1, false, Kymo::eOk},
    {"newer", 41, false, Kymo::eMakeMeProxy},
};
INSTANTIATE_TEST_SUITE_P(Versions, QorEntRefNativeVersionTest, ::testing::ValuesIn(kNativeVersions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEntRefPropsTest, ASizeComesBackNativelyAndANewerRecordIsRefused)
{
  QorDbDispPropsEntRef written;
  written.setMarkerSize(-10.0);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbDispPropsEntRef read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_DOUBLE_EQ(read.markerSize(), -10.0);

  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &mDb);
  // The qualified call writes the base class's record properly, so it is the version 41 behind it
  // that is refused, and the size 3 after it is never taken.
  ASSERT_EQ(written.QorDbDispProps::qdfOutFields(&newer), Kymo::eOk);
  newer.writeInt16(41);
  newer.writeDouble(3.0);
  newer.rewind();
  QorDbDispPropsEntRef refused;
  EXPECT_EQ(refused.qdfInFields(&newer), Kymo::eMakeMeProxy);
  EXPECT_DOUBLE_EQ(refused.markerSize(), 0.0);
}

TEST_F(QorEntRefPropsTest, ADxfFileLeavesThePropertiesAndTheRepresentationOut)
{
  QorDbDispPropsEntRef props;
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(props.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(props.dxfInFields(&file), Kymo::eDxfNotSupported);
  EXPECT_EQ(mRep.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(mRep.dxfInFields(&file), Kymo::eDxfNotSupported);
}

// ---- drawing with properties ----

TEST_F(QorEntRefPropsTest, TheMarkerTakesTheSizeOfTheProperties)
{
  addProps(4.0);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0));
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(id, stream), 1);
  // The size 4 makes the square reach 2 to each side of (10, 0, 0), so its lower side runs from
  // (8, -2) to (12, -2).
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(8, -2, 0), KyGePoint3d(12, -2, 0)));
  // The object component, the target's own properties and the marker's.
  EXPECT_EQ(stream.pushed, 3);
  EXPECT_EQ(stream.popped, 3);
}

TEST_F(QorEntRefPropsTest, ATargetOnALayerOffEndsTheObjectComponentItBegan)
{
  addProps(4.0);
  ASSERT_EQ(qorEnsureLayer("TARGETS", &mDb), Kymo::eOk);
  const KyDbObjectId layerId = qorGetLayerId("TARGETS", &mDb);
  // The guards in this line and the next are temporaries: each closes its object at the end of the
  // statement, before drawing opens it again.
  KyDbOpenGuard<KyDbLayerTableRecord>(layerId, KyDbOpenMode::eForWrite)->setIsOff(true);
  KyDbOpenGuard<KyDbEntity>(mLine, KyDbOpenMode::eForWrite)->setLayer(layerId);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0));
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(id, stream), 1);
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(8, -2, 0), KyGePoint3d(12, 2, 0))) << "crossed";
  // One push fewer than with a visible target: its own properties are never begun. The object
  // component was begun before the layer was looked at and must still be ended, or everything
  // drawn later would take its properties.
  EXPECT_EQ(stream.pushed, 2) << "the object component and the marker's";
  EXPECT_EQ(stream.popped, 2);
}

TEST_F(QorEntRefPropsTest, AnInvisibleMarkerComponentDrawsNoMarker)
{
  const KyDbObjectId propsId = addProps(4.0);
  KyDbOpenGuard<QorDbDispPropsEntRef>(propsId, KyDbOpenMode::eForWrite)
      ->markerComponent()
      ->setVisible(false);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0));
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(id, stream), 1);
  EXPECT_EQ(stream.lines.size(), 1u) << "the target alone";
  // The number isn't fixed here, only that no properties are left on the stream when the marker is
  // skipped.
  EXPECT_EQ(stream.pushed, stream.popped);
}

// ---- grips and sections ----

TEST_F(QorEntRefTest, TheOnlyGripIsTheLocation)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(3, 4, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points{KyGePoint3d(9, 9, 9)};
  std::vector<int> modes, ids;
  EXPECT_EQ(mRep.getGripPoints(reference.get(), points, modes, ids), Kymo::eOk);
  ASSERT_EQ(points.size(), 2u) << "appended to what the caller had";
  qorExpectPoint(points[1], KyGePoint3d(3, 4, 0));
  // Another entity gives none, and no failure.
  points.clear();
  // An entity of another class is answered with eOk and no points, so a caller can't tell from the
  // status whether grips were given.
  QorDbBlockRef other;
  EXPECT_EQ(mRep.getGripPoints(&other, points, modes, ids), Kymo::eOk);
  EXPECT_TRUE(points.empty());
}

TEST_F(QorEntRefTest, AHostSolidIsCutWhereTheReferenceShowsIt)
{
  auto solid = std::make_unique<KyDb3dSolid>();
  solid->setDatabaseDefaults(&mDb);
  KyDbExtents box;
  box.addPoint(KyGePoint3d(0, 0, 0));
  // The box is 2 by 3 by 4. Shown at (10, 0, 0) it reaches from x = 10 to 12, so the plane at x =
  // 11 cuts a ring of 3 * 4 = 12.
  box.addPoint(KyGePoint3d(2, 3, 4));
  ASSERT_EQ(solid->setBody({1, 2, 3}, box), Kymo::eOk);
  const KyDbObjectId target = append(std::move(solid));
  const KyDbObjectId id = addReference(target, KyGePoint3d(10, 0, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  // Upright at x = 11: through the shown solid, past the solid itself.
  const KyGePlane shown(KyGePoint3d(11, 0, 0), KyGeVector3d::kXAxis);
  const auto profile = reference->createSectionProfile(shown);
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->numRings(), 1);
  // The sign of the area depends on which way the ring runs, which isn't of interest here.
  EXPECT_NEAR(std::abs(profile->ringAt(0)->area()), 12, 1e-9);
  // This plane goes through the solid where it really stands but misses the place where the
  // reference shows it, so there is no profile.
  const KyGePlane beside(KyGePoint3d(1, 0, 0), KyGeVector3d::kXAxis);
  EXPECT_EQ(reference->createSectionProfile(beside), nullptr);
}

} // namespace

namespace {

TEST_F(QorEntRefTest, ATransformWhoseTargetDidntOpenLeavesTheReferenceFreeToAskAgain)
{
  const KyDbObjectId id = addReference(KyDbObjectId(), KyGePoint3d(), KyGeVector3d(1, 0, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
  KyGeMatrix3d transform;
  EXPECT_NE(reference->getTransform(transform), Kymo::eOk);
  // The failed request has to take back its busy mark on the way out. If it stayed, the next
  // request would be taken for a cycle, even with a good target.
  EXPECT_FALSE(reference->imp()->isBusy());
  ASSERT_EQ(reference->setDefinitionId(mLine), Kymo::eOk);
  ASSERT_EQ(reference->getTransform(transform), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d().transformBy(transform).isEqualTo(KyGePoint3d(1, 0, 0)));
}

} // namespace
