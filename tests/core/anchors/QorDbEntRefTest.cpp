// QorDbEntRefTest.cpp - entity references: where the target is shown, the
// base point, the guard against references to themselves and in cycles, the
// marker, grips, snaps, filing and the audit of the target.
#include <gtest/gtest.h>

#include <algorithm>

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
#include "QorDbDispRepEntRef.h"
#include "QorDbEntRef.h"
#include "QorDesc.h"
#include "QorGeProfile.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"

namespace {

using Line = std::pair<KyGePoint3d, KyGePoint3d>;

class QorEntRefRecorder : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d& start, const KyGePoint3d& end) override
  {
    lines.emplace_back(start, end);
  }
  bool drawsAuxiliaryGraphics() const override { return auxiliary; }
  int bodyDisplayMode() const override { return bodyMode; }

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
};

class QorEntRefTest : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    QorAnchorsTest::SetUp();
    mLine = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0)));
  }

  KyDbObjectId addReference(KyDbObjectId target, const KyGePoint3d& at,
                            const KyGeVector3d& offset = {}, bool positioned = true)
  {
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
  EXPECT_EQ(reference->basePoint(point), Kymo::eInvalidInput);
  EXPECT_EQ(reference->setBasePoint(point), Kymo::eInvalidInput);
}

TEST_F(QorEntRefTest, AReferenceCantReferToItselfButMayReferToNothing)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d());
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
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
    KyDbOpenGuard<QorDbEntRef> reference(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setDefinitionId(second), Kymo::eOk);
  }
  QorEntRefRecorder stream;
  EXPECT_EQ(draw(second, stream, first), 1);
  const double h = mRep.markerSize(&stream, 0.0) / 2;
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(20 - h, -h, 0), KyGePoint3d(20 + h, h, 0)));
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(20 + h, -h, 0), KyGePoint3d(20 - h, h, 0)));
}

TEST_F(QorEntRefTest, AMissingTargetShowsTheCrossedMarkerAndDrawingSucceeds)
{
  const KyDbObjectId id = addReference(KyDbObjectId(), KyGePoint3d(0, 0, 0));
  QorEntRefRecorder stream;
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
  const double s = mRep.markerSize(&stream, 0.0), h = s / 2, q = s / 4;
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(-h, -h, 0), KyGePoint3d(h, -h, 0)));
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(q, 0, 0), KyGePoint3d(q, q, 0)));
  EXPECT_TRUE(stream.hasLine(KyGePoint3d(-0.2 * q, 0.2 * q, 0), KyGePoint3d(q, q, 0)));
  EXPECT_DOUBLE_EQ(mRep.markerSize(&stream, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(mRep.markerSize(&stream, -10.0), 2 * mRep.markerSize(&stream, 0.0));
}

TEST_F(QorEntRefTest, ShadedOutputAndPlainGraphicsShowNoMarker)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(0, 0, 0));
  for (int mode : {8, 9, 10}) {
    SCOPED_TRACE(mode);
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
    const double shift = positioned ? 10 : 0;
    EXPECT_TRUE(std::ranges::any_of(
        points, [&](const KyGePoint3d& p) { return p.isEqualTo(KyGePoint3d(shift + 2, 0, 0)); }));
  }
}

// ---- filing and audit ----

TEST_F(QorEntRefTest, PositionAndOffsetComeBackFromTheNativeFormat)
{
  QorDbEntRef written(mLine);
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
  EXPECT_EQ(reference.imp()->dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(reference.imp()->dxfInFields(&file), Kymo::eDxfNotSupported);
}

TEST_F(QorEntRefTest, ATargetInTheSameSpaceIsReportedAndClearedWhenFixing)
{
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    const KyDbObjectId id = addReference(mLine, KyGePoint3d());
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    KyDbAuditInfo info(fix);
    reference->imp()->audit(&info);
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(reference->targetId().isNull(), fix);
  }
}

TEST_F(QorEntRefTest, ATargetInABlockPassesTheAudit)
{
  const KyDbObjectId block = addBlock("TARGETS");
  const KyDbObjectId line =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)), block);
  const KyDbObjectId id = addReference(line, KyGePoint3d());
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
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
  bool holding = false;
};

KYRX_DEFINE_MEMBERS(QorHoldingServices, QorAppEditorServices, 0,
                    []() -> KyRxObject* { return new QorHoldingServices; })

namespace {

/// Counts the modifications of the object it watches.
class QorModifiedCounter : public KyDbObjectReactor {
public:
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

TEST_F(QorEntRefTest, ATargetsChangeRedrawsTheReferenceUnlessUpdatesAreHeld)
{
  static const bool registered = [] {
    QorHoldingServices::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  auto* services = new QorHoldingServices;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), services);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d());
  QorModifiedCounter counter;
  {
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    reference->addReactor(&counter);
  }
  counter.count = 0;
  for (bool holding : {true, false}) {
    SCOPED_TRACE(holding);
    services->holding = holding;
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(reference->relatedObjectModified(nullptr), Kymo::eOk);
    EXPECT_EQ(counter.count, holding ? 0 : 1);
  }
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
  {
    KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForWrite);
    reference->erase();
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

TEST_F(QorEntRefTest, ACopyTakesTheTargetFlagAndOffsetButOnlyFromAnotherReference)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(), KyGeVector3d(1, 2, 3), false);
  KyDbOpenGuard<QorDbEntRef> source(id, KyDbOpenMode::eForRead);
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
  EXPECT_TRUE(refused.isPositioned());
  EXPECT_TRUE(refused.offset().isZeroLength());
}

TEST_F(QorEntRefTest, ATransformAskedAgainWhileItIsComputedSaysSoAndLeavesTheMatrix)
{
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(), KyGeVector3d(1, 0, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  const KyGeMatrix3d passed = KyGeMatrix3d::translation(KyGeVector3d(7, 0, 0));
  KyGeMatrix3d transform = passed;
  reference->imp()->setBusy(true);
  testing::internal::CaptureStdout();
  reference->getTransform(transform);
  const std::string said = testing::internal::GetCapturedStdout();
  reference->imp()->setBusy(false);
  EXPECT_NE(said.find("leads back to itself"), std::string::npos) << said;
  EXPECT_TRUE(transform.isEqualTo(passed));
  ASSERT_EQ(reference->getTransform(transform), Kymo::eOk);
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
