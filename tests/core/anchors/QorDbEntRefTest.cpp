// QorDbEntRefTest.cpp - entity references: where the target is shown, the
// base point, the guard against references to themselves and in cycles, the
// marker, grips, snaps, filing and the audit of the target.
#include <gtest/gtest.h>

#include <algorithm>

#include "KyDbCircle.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbDispRepEntRef.h"
#include "QorDbEntRef.h"
#include "QorGeProfile.h"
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
  KyDbCircle(centre, normal, 2.0).getEcs(circleEcs);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  circleEcs.getCoordSystem(origin, x, y, z);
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
  EXPECT_FALSE(copy.imp()->isBusy());
  // The data of a plain block reference carry no placement: refused.
  QorImpBlockRef plain;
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
  ASSERT_EQ(mDb.setUcs(KyGePoint3d(), c.xAxis, c.yAxis), Kymo::eOk);
  const KyDbObjectId id = addReference(mLine, KyGePoint3d(10, 0, 0));
  KyDbOpenGuard<QorDbEntRef> reference(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  EXPECT_EQ(mRep.getOsnapPoints(reference.get(), KyDb::kOsModeEnd, 0, {}, {}, KyGeMatrix3d(),
                                points, ids),
            c.status);
  EXPECT_EQ(points.empty(), c.status != Kymo::eOk);
}

const UcsSnapCase kUcsSnaps[] = {
    {"world", KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, Kymo::eOk},
    {"turnedAboutTheNormal", KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, Kymo::eOk},
    {"frontView", KyGeVector3d::kXAxis, KyGeVector3d::kZAxis, Kymo::eInvalidInput},
    {"upsideDown", KyGeVector3d::kXAxis, -KyGeVector3d::kYAxis, Kymo::eInvalidInput},
};
INSTANTIATE_TEST_SUITE_P(Ucs, QorEntRefUcsSnapTest, ::testing::ValuesIn(kUcsSnaps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
