// QorDbClipVolTest.cpp - the clip volume's shape: setters and their
// refusals, angle folding, registry defaults, nodes, body and curve, what
// files keep, and the model regenerated when a listed volume moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbDispRepSet.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorGeTolerance.h"
#include "QorGraphicsStorage.h"
#include "QorModelTestClasses.h"
#include "QorObjReferenceMap.h"

/// A kind of clip volume of its own on the plain implementation, as the
/// element library's section lines are.
class QorClipVolTestKind : public QorDbClipVol {
public:
  // Gives the class a descriptor of its own, by which it can be told from a plain QorDbClipVol. It
  // shares the plain implementation, so any difference in behaviour would have to come from the
  // class alone.
  KYRX_DECLARE_MEMBERS(QorClipVolTestKind)
  QorClipVolTestKind() : QorDbClipVol(true) { setImp(std::make_unique<QorImpClipVol>()); }
};
KYRX_DEFINE_MEMBERS(QorClipVolTestKind, QorDbClipVol, 0,
                    []() -> KyRxObject* { return new QorClipVolTestKind; })

namespace {

constexpr double kPi = std::numbers::pi;

// The pointer exists so that the registration runs during static initialization, before the tests
// start. googletest owns the environment from then on, so it must not be deleted here.
const auto* const gClipVolEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorClipVolTest", QOR_CORE_TEXTS));

class QorClipVolTest : public QorWorkingDrawingTest {
protected:
  KyDbObjectId modelSet()
  {
    // The default sets are made first, so the id asked for next names a set even in a drawing that
    // had none.
    qorEnsureDefaultDispRepSets(&mDb);
    return qorModelDispRepSetId(&mDb);
  }

  /// A volume behind the line (0, 0) to (10, 0): 5 deep, 3 high, 1 below.
  static std::unique_ptr<QorDbClipVol> boxVolume()
  {
    // The result belongs to the caller and is in no drawing yet. With both angles left at zero the
    // plan is a 10 by 5 rectangle that reaches from -1 to 3 in z.
    auto volume = std::make_unique<QorDbClipVol>();
    volume->setVertices({{0, 0}, {10, 0}});
    volume->setLength1(5);
    volume->setLength2(5);
    volume->setHeight(3);
    volume->setLowerExtension(1);
    return volume;
  }

  /// The volume's fields written as a native file of the version would hold
  /// them, with the given vertices.
  void fileVolume(KyDbQdfMemoryFiler& filer, std::int16_t version,
                  const std::vector<KyGePoint2d>& vertices, KyDbObjectId set)
  {
    // Fields have no names in a native file, so the order and the kind of each write must match
    // what qdfInFields reads. One value too many or too few shifts everything behind it.
    QorImpLayoutTool base;
    ASSERT_EQ(base.qdfOutFields(&filer), Kymo::eOk);
    filer.writeInt16(version);
    // Of the two versions the tests use, 20 gets the extra flag and 40 does not, so a reader that
    // ignored the version would go wrong from here on.
    if (version >= 20 && version < 30)
      filer.writeBool(false); // what those versions held there
    filer.writeUInt32(static_cast<std::uint32_t>(vertices.size()));
    for (const KyGePoint2d& vertex : vertices)
      filer.writePoint2d(vertex);
    filer.writeUInt32(0); // objects
    filer.writeUInt32(0); // subdivisions
    // The same sizes as boxVolume, with both angles zero.
    for (double value : {0.0, 0.0, 5.0, 5.0, 3.0, 1.0})
      filer.writeDouble(value);
    filer.writeUInt16(0);
    // Up to version 20 the display set is written as a soft pointer, after that as a hard one.
    if (version <= 20)
      filer.writeSoftPointerId(set);
    else
      filer.writeHardPointerId(set);
    // Puts the filer back at its first value, ready for the caller to read.
    filer.rewind();
  }
};

struct AngleCase {
  const char* name;
  double given;
  Kymo::ErrorStatus status;
  double stored;
};

// Angles that lean away from the volume's side are folded over: 2π/3 (120 degrees) is stored as
// π/3 (60), and 5π/4 (225) as 7π/4 (315). The quarter, half, three-quarter and full turns are
// refused, and so is 7.0, which is beyond 2π (about 6.283). Refused rows expect 0.0, the angle of
// a volume just made.
const AngleCase kAngleCases[] = {
    {"within a quarter turn", 0.3, Kymo::eOk, 0.3},
    {"negative within a quarter turn", -0.3, Kymo::eOk, -0.3},
    {"second quadrant folds back", 2 * kPi / 3, Kymo::eOk, kPi / 3},
    {"third quadrant folds to the fourth", 5 * kPi / 4, Kymo::eOk, 7 * kPi / 4},
    {"fourth quadrant kept", 7 * kPi / 4, Kymo::eOk, 7 * kPi / 4},
    {"half turn", kPi, Kymo::eInvalidInput, 0.0},
    {"quarter turn", kPi / 2, Kymo::eInvalidInput, 0.0},
    {"negative quarter turn", -kPi / 2, Kymo::eInvalidInput, 0.0},
    {"three quarters", 3 * kPi / 2, Kymo::eInvalidInput, 0.0},
    {"full turn", 2 * kPi, Kymo::eInvalidInput, 0.0},
    {"beyond a full turn", 7.0, Kymo::eInvalidInput, 0.0},
};

class QorClipVolAngleTest : public QorClipVolTest,
                            public ::testing::WithParamInterface<AngleCase> {};

TEST_P(QorClipVolAngleTest, FoldsOrRefuses)
{
  const AngleCase& c = GetParam();
  QorDbClipVol volume;
  EXPECT_EQ(volume.setAngle1(c.given), c.status);
  EXPECT_EQ(volume.setAngle2(c.given), c.status);
  // Compared with a tolerance because a folded angle is calculated, so its last digits may differ
  // from the expression in the table.
  EXPECT_NEAR(volume.angle1(), c.stored, 1e-12);
  EXPECT_NEAR(volume.angle2(), c.stored, 1e-12);
  // The flag goes up for an accepted angle alone; a refused one must not make the volume look
  // changed.
  EXPECT_EQ(volume.clipImp()->shapeChanged(), c.status == Kymo::eOk);
}

INSTANTIATE_TEST_SUITE_P(Angles, QorClipVolAngleTest, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) {
                           // googletest allows just letters, digits and underscores in the names
                           // of parameterized tests, so the spaces go.
                           std::string name = info.param.name;
                           std::ranges::replace(name, ' ', '_');
                           return name;
                         });

// Pointers to the setter and the getter let one loop run the same checks over each size.
struct SizeCase {
  const char* name;
  Kymo::ErrorStatus (QorDbClipVol::*set)(double);
  double (QorDbClipVol::*get)() const;
  double given;
  bool accepted;
};

// The ranges differ: a height must be above zero, a lower extension may be zero, and a side length
// has to exceed the tolerance, which 1e-9 does not.
const SizeCase kSizeCases[] = {
    {"height zero", &QorDbClipVol::setHeight, &QorDbClipVol::height, 0.0, false},
    {"height negative", &QorDbClipVol::setHeight, &QorDbClipVol::height, -2.0, false},
    {"height positive", &QorDbClipVol::setHeight, &QorDbClipVol::height, 2.0, true},
    {"lower extension negative", &QorDbClipVol::setLowerExtension, &QorDbClipVol::lowerExtension,
     -1.0, false},
    {"lower extension zero", &QorDbClipVol::setLowerExtension, &QorDbClipVol::lowerExtension, 0.0,
     true},
    {"length 1 at tolerance", &QorDbClipVol::setLength1, &QorDbClipVol::length1, 1e-9, false},
    {"length 1 above tolerance", &QorDbClipVol::setLength1, &QorDbClipVol::length1, 0.5, true},
    {"length 2 negative", &QorDbClipVol::setLength2, &QorDbClipVol::length2, -4.0, false},
    {"length 2 positive", &QorDbClipVol::setLength2, &QorDbClipVol::length2, 4.0, true},
};

TEST_F(QorClipVolTest, SizesOutsideTheirRangeAreRefusedAndKept)
{
  for (const SizeCase& c : kSizeCases) {
    SCOPED_TRACE(c.name);
    QorDbClipVol volume;
    (volume.*c.set)(7.0);
    // Setting 7.0 raised the flag. It is lowered again here, so what is checked below comes from
    // the value under test.
    volume.clipImp()->clearShapeChanged();
    EXPECT_EQ((volume.*c.set)(c.given), c.accepted ? Kymo::eOk : Kymo::eInvalidInput);
    // A refused value leaves the 7.0 set before it, and is not clamped to the nearest size
    // allowed.
    EXPECT_EQ((volume.*c.get)(), c.accepted ? c.given : 7.0);
    EXPECT_EQ(volume.clipImp()->shapeChanged(), c.accepted);
  }
}

// The list is kept sorted as distances are added: 10, 30, 20, 20 becomes 10, 20, 20, 30. Equal
// distances both stay.
TEST_F(QorClipVolTest, SubdivisionsStayAscendingAndOnlyListedOnesAreRemoved)
{
  QorDbClipVol volume;
  for (double distance : {10.0, 30.0, 20.0, 20.0})
    ASSERT_EQ(volume.addSubdivision(distance), Kymo::eOk);
  EXPECT_EQ(volume.clipImp()->subdivisions(), (std::vector<double>{10, 20, 20, 30}));
  // Subdivisions are not part of the shape, so adding them leaves the flag down. The regeneration
  // tests below rest on the same distinction.
  EXPECT_FALSE(volume.clipImp()->shapeChanged());
  // Four are listed, so the indexes run from 0 to 3, and both -1 and 4 are refused. Removing index
  // 1 then takes one of the two 20s and leaves the other.
  EXPECT_EQ(volume.removeSubdivisionAt(-1), Kymo::eInvalidInput);
  EXPECT_EQ(volume.removeSubdivisionAt(4), Kymo::eInvalidInput);
  EXPECT_EQ(volume.removeSubdivisionAt(1), Kymo::eOk);
  EXPECT_EQ(volume.clipImp()->subdivisions(), (std::vector<double>{10, 20, 30}));
}

TEST_F(QorClipVolTest, FewerThanTwoVerticesAreRefused)
{
  QorDbClipVol volume;
  ASSERT_EQ(volume.setVertices({{0, 0}, {4, 0}}), Kymo::eOk);
  // The count is checked before anything is replaced, so the old line survives both refusals.
  EXPECT_EQ(volume.setVertices({{1, 1}}), Kymo::eInvalidInput);
  EXPECT_EQ(volume.setVertices({}), Kymo::eInvalidInput);
  EXPECT_EQ(volume.clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {4, 0}}));
  ASSERT_EQ(volume.reverseVertices(), Kymo::eOk);
  EXPECT_EQ(volume.clipImp()->vertices(), (std::vector<KyGePoint2d>{{4, 0}, {0, 0}}));
}

struct InPlaneCase {
  const char* name;
  std::vector<KyGePoint3d> points;
};

// In the first row z = 1 lies off the plane z = 0. In the second the equal points are the first
// and the last, so comparing neighbours alone would not catch them.
const InPlaneCase kRefusedInPlane[] = {
    {"a point off the plane", {{0, 0, 0}, {5, 0, 0}, {5, 5, 1}}},
    {"two equal points", {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}}},
    {"one point", {{1, 1, 0}}},
};

TEST_F(QorClipVolTest, PointsInAPlaneNeedTwoDistinctOnesOnIt)
{
  const KyGePlane xy(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);
  for (const InPlaneCase& c : kRefusedInPlane) {
    SCOPED_TRACE(c.name);
    QorDbClipVol volume;
    // Gives each refusal something to spoil: vertices and location must both come out as they
    // were.
    volume.setVertices({{0, 0}, {1, 0}});
    EXPECT_EQ(volume.setVerticesInPlane(c.points, xy), Kymo::eInvalidInput);
    EXPECT_EQ(volume.clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {1, 0}}));
    qorExpectPoint(volume.location(), KyGePoint3d::kOrigin);
  }
  QorDbClipVol volume;
  // The first point becomes the location and the first segment the x axis; the vertices are then
  // measured from there. (15,5) less (5,5) is (10,0), and (15,10) less (5,5) is (10,5).
  ASSERT_EQ(volume.setVerticesInPlane({{5, 5, 0}, {15, 5, 0}, {15, 10, 0}}, xy), Kymo::eOk);
  qorExpectPoint(volume.location(), KyGePoint3d(5, 5, 0));
  EXPECT_TRUE(volume.xAxis().isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_EQ(volume.clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {10, 0}, {10, 5}}));
}

TEST_F(QorClipVolTest, RegistryDefaultsFollowTheDrawingsUnits)
{
  struct Case {
    const char* name;
    int unit; // 0: the drawing as made (inches)
    double size, lower;
  };
  // A metric default is 3000 and 300 millimetres, in the drawing's unit.
  const Case cases[] = {{"inches", 0, 120, 12}, {"metres", 2, 3, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unit) {
      // A plain pointer and no guard, so it has to be closed by hand, and before the defaults are
      // applied, which read the drawing's unit.
      QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
      ASSERT_TRUE(setUp);
      setUp->setLinearUnit(c.unit);
      setUp->close();
    }
    QorImpClipVol volume;
    volume.applyObjectDefaults(&mDb);
    EXPECT_DOUBLE_EQ(volume.height(), c.size);
    EXPECT_DOUBLE_EQ(volume.length1(), c.size);
    EXPECT_DOUBLE_EQ(volume.length2(), c.size);
    EXPECT_DOUBLE_EQ(volume.lowerExtension(), c.lower);
    EXPECT_EQ(volume.angle1(), 0.0);
    EXPECT_FALSE(volume.useModelExtents());
    // The default plan is a square round the origin that reaches s each way, so it is 240 inches
    // wide for a size of 120. Its first vertex is repeated at the end to close it, which makes
    // five.
    const double s = c.size;
    EXPECT_EQ(volume.vertices(),
              (std::vector<KyGePoint2d>{{-s, -s}, {s, -s}, {s, s}, {-s, s}, {-s, -s}}));
  }
}

// The defaults belong to the implementation: a kind of its own takes them
// as a plain volume does and sets its own sizes after.
TEST_F(QorClipVolTest, AKindOfItsOwnTakesTheRegistryDefaultsToo)
{
  // The class has to be registered and the hierarchy built before its descriptor can be used.
  QorClipVolTestKind::rxInit();
  kyrxBuildClassHierarchy();
  QorClipVolTestKind kind;
  // Makes sure the object really is of the derived class; otherwise the test would merely repeat
  // the one for a plain volume.
  ASSERT_NE(kind.isA(), QorDbClipVol::desc());
  // Sizes unlike the defaults, so the 120s below show that setObjectDefaults overwrites what was
  // set before it.
  kind.setHeight(7);
  kind.setLength1(9);
  kind.setObjectDefaults(&mDb);
  EXPECT_DOUBLE_EQ(kind.height(), 120);
  EXPECT_DOUBLE_EQ(kind.length1(), 120);
  EXPECT_DOUBLE_EQ(kind.lowerExtension(), 12);
  EXPECT_EQ(kind.clipImp()->vertices().size(), 5u);
}

TEST_F(QorClipVolTest, TheBodyIsThePlanRegionBetweenLowerExtensionAndHeight)
{
  auto volume = boxVolume();
  volume->setLocation(KyGePoint3d(100, 0, 0));
  Formix::Body body;
  ASSERT_EQ(volume->getBody(KyDbObjectId(), body), Kymo::eOk);
  // 10 along the line, 5 deep, and 4 in z: the height of 3 above the plan plus the lower extension
  // of 1 below it.
  EXPECT_NEAR(body.volume(), 10 * 5 * 4, 1e-9);
  const Formix::Interval3d box = body.interval();
  EXPECT_NEAR(box.lower.x, 100, 1e-9);
  EXPECT_NEAR(box.upper.x, 110, 1e-9);
  EXPECT_NEAR(box.lower.y, 0, 1e-9);
  EXPECT_NEAR(box.upper.y, 5, 1e-9); // the side lines leave on the left
  EXPECT_NEAR(box.lower.z, -1, 1e-9);
  EXPECT_NEAR(box.upper.z, 3, 1e-9);
}

TEST_F(QorClipVolTest, ModelExtentsOfAVolumeInNoDrawingAreInTheWorkingDrawingsUnit)
{
  qorInstallSetUpUnitSource(); // as the library does when it loads
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  ASSERT_TRUE(setUp);
  setUp->setLinearUnit(QorLinearUnit::kMeters);
  setUp->close();
  // The volume is not appended to a drawing, so it has no database to take a unit from and the
  // working drawing's must be used.
  auto volume = boxVolume();
  ASSERT_EQ(volume->setUseModelExtents(true), Kymo::eOk);
  Formix::Body body;
  ASSERT_EQ(volume->getBody(KyDbObjectId(), body), Kymo::eOk);
  // A million inches each way, whatever the height and lower extension say.
  const Formix::Interval3d box = body.interval();
  // 1,000,000 inches times 0.0254 is 25,400 metres, here to either side of zero.
  EXPECT_NEAR(box.lower.z, -25400, 1e-6);
  EXPECT_NEAR(box.upper.z, 25400, 1e-6);
  // Takes back the unit source installed at the start, so the tests that follow don't get their
  // sizes by it.
  qorSetLinearUnitSource(nullptr);
}

TEST_F(QorClipVolTest, TurnedSideLinesWidenTheRegion)
{
  auto volume = boxVolume();
  // Turns are counter-clockwise: both side lines lean outwards.
  volume->setAngle1(kPi / 4);
  // 7π/4 is the same as an eighth of a turn clockwise, so the second side leans right while the
  // first, at π/4, leans left.
  volume->setAngle2(7 * kPi / 4);
  const KyGePoint2d e1 = volume->clipImp()->sideEnd1();
  const KyGePoint2d e2 = volume->clipImp()->sideEnd2();
  // Each side line is 5 long at 45 degrees, so it goes 5/√2, about 3.54, sideways and as far in
  // depth. The ends come to about (-3.54, 3.54) and (13.54, 3.54).
  const double leg = 5 / std::sqrt(2.0);
  EXPECT_TRUE(e1.isEqualTo(KyGePoint2d(-leg, leg))) << e1.x << ", " << e1.y;
  EXPECT_TRUE(e2.isEqualTo(KyGePoint2d(10 + leg, leg))) << e2.x << ", " << e2.y;
}

// However many vertices there are, there are two nodes: 1 at the first vertex and 2 at the last.
// The corner at (10, 0) has none.
TEST_F(QorClipVolTest, NodesAreTheEndsOfTheVertexLine)
{
  auto volume = boxVolume();
  volume->setVertices({{0, 0}, {10, 0}, {10, 4}});
  volume->setLocation(KyGePoint3d(1, 2, 3));
  std::vector<std::uint32_t> ids;
  volume->getNodeIds(ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2}));
  KyGePoint3d point;
  ASSERT_EQ(volume->getNodePosition(2, point), Kymo::eOk);
  // The last vertex (10, 4), moved by the location (1, 2, 3).
  qorExpectPoint(point, KyGePoint3d(11, 6, 3));
  KyGeMatrix3d frame;
  ASSERT_EQ(volume->getNodeEcs(2, frame), Kymo::eOk);
  KyGeVector3d x = KyGeVector3d::kXAxis;
  x.transformBy(frame);
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kYAxis)); // along the last segment
  ASSERT_EQ(volume->getNodeEcs(1, frame), Kymo::eOk);
  qorExpectPoint(KyGePoint3d(KyGePoint3d::kOrigin).transformBy(frame), KyGePoint3d(1, 2, 3));
  // 0 and 3 are the numbers next to the valid ones on either side; both are refused.
  EXPECT_EQ(volume->getNodePosition(3, point), Kymo::eInvalidInput);
  EXPECT_EQ(volume->getNodeEcs(0, frame), Kymo::eInvalidInput);
}

// Node numbers follow the order of the vertices and not the place in the drawing, so reversing
// swaps the two positions. Anything attached to a node by number ends up at the other end.
TEST_F(QorClipVolTest, AReversedPathStartsNode1AtItsNewFirstVertex)
{
  auto volume = boxVolume();
  volume->setVertices({{0, 0}, {10, 0}, {10, 4}});
  volume->setLocation(KyGePoint3d(1, 2, 3));
  ASSERT_EQ(volume->reverseVertices(), Kymo::eOk);
  KyGePoint3d start, end;
  ASSERT_EQ(volume->getNodePosition(1, start), Kymo::eOk);
  ASSERT_EQ(volume->getNodePosition(2, end), Kymo::eOk);
  qorExpectPoint(start, KyGePoint3d(11, 6, 3));
  qorExpectPoint(end, KyGePoint3d(1, 2, 3));
  KyGeMatrix3d frame;
  // The frame is asked for as well, so position and frame can't disagree about which end node 1
  // is.
  ASSERT_EQ(volume->getNodeEcs(1, frame), Kymo::eOk);
  qorExpectPoint(KyGePoint3d(KyGePoint3d::kOrigin).transformBy(frame), start);
}

TEST_F(QorClipVolTest, TheCurveLeavesRepeatedVerticesOut)
{
  QorDbClipVol volume;
  // Two equal vertices in a row would make a segment without length. The volume accepts them as
  // they are, and the curve leaves one out.
  volume.setVertices({{0, 0}, {0, 0}, {5, 0}});
  volume.setLocation(KyGePoint3d(0, 0, 2));
  const std::unique_ptr<KyDbCurve> curve = volume.createCurve();
  // Points into the curve that the unique_ptr owns, so it is good for as long as curve lives.
  const auto* polyline = KyDbPolyline::cast(curve.get());
  ASSERT_TRUE(polyline);
  ASSERT_EQ(polyline->numVerts(), 2u);
  EXPECT_TRUE(polyline->hasPlinegen());
  KyGePoint3d end;
  // Index 1 is the third vertex given, as the repeated one is gone. Its z of 2 comes from the
  // volume's location.
  polyline->getPointAt(1, end);
  qorExpectPoint(end, KyGePoint3d(5, 0, 2));
}

TEST_F(QorClipVolTest, AVolumeReadWithOneVertexAnswersThreeEverywhere)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // setVertices would refuse a single vertex, but reading from a file takes what it finds. The
  // methods that need a line must therefore check the count themselves, and each is asked here.
  fileVolume(filer, 40, {{2, 2}}, KyDbObjectId());
  QorImpClipVol read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(read.vertices().size(), 1u);
  Formix::Body body;
  EXPECT_EQ(read.getBody(body), Kymo::eInvalidInput);
  // A failed call hands back no half-made body, and generateResult adds no record either.
  EXPECT_TRUE(body.isNull());
  KyGePoint3d point;
  KyGeMatrix3d frame;
  EXPECT_EQ(read.getNodePosition(1, point), Kymo::eInvalidInput);
  EXPECT_EQ(read.getNodeEcs(2, frame), Kymo::eInvalidInput);
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  KyGeMatrix3d section;
  EXPECT_EQ(read.generateResult(records, {}, section), Kymo::eInvalidInput);
  EXPECT_TRUE(records.empty());
}

TEST_F(QorClipVolTest, OldFilesHoldTheDisplaySetAsASoftPointer)
{
  const KyDbObjectId set = modelSet();
  ASSERT_FALSE(set.isNull());
  // One version from each side of the change from soft to hard pointer. The version 20 record also
  // has the extra flag, so the height comes out as 3 only if that flag is read past.
  for (const std::int16_t version : {std::int16_t(20), std::int16_t(40)}) {
    SCOPED_TRACE(version);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    fileVolume(filer, version, {{0, 0}, {10, 0}}, set);
    QorImpClipVol read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.dispRepSetId(), set);
    EXPECT_EQ(read.height(), 3.0);
  }
}

TEST_F(QorClipVolTest, OnlyALongTransactionSeesTheListedObjectsAndTheResultsVolume)
{
  // Makes ids out of bare handles. No objects stand behind them, which is enough here, since the
  // test asks which ids are reported and opens none of them.
  const auto id = [](std::uint64_t handle) { return KyDbObjectId(1, KyDbHandle(handle)); };
  auto volume = boxVolume();
  ASSERT_EQ(volume->setObjectIds({id(0x61), id(0x62)}), Kymo::eOk);
  QorDbClipVolRes result;
  ASSERT_EQ(result.setClipVolumeId(id(0x63)), Kymo::eOk);
  const auto targets = [](const QorObjReferenceMap& map) {
    KyDbObjectIdArray ids;
    for (int i = 0; i < map.length(); ++i)
      ids.push_back(map.at(i)->targetId());
    return ids;
  };
  // The same two objects are asked in both modes. The command mode must report each listed id
  // exactly once; the relation graph must not contain them at all.
  for (const int mode : {QorObjReferenceMap::kRelationGraph, QorObjReferenceMap::kCommand}) {
    SCOPED_TRACE(mode);
    const bool listed = mode == QorObjReferenceMap::kCommand;
    QorObjReferenceMap volumeMap(mode), resultMap(mode);
    volume->clipImp()->getReferences(volumeMap);
    result.resultImp()->getReferences(resultMap);
    const KyDbObjectIdArray fromVolume = targets(volumeMap), fromResult = targets(resultMap);
    for (const KyDbObjectId wanted : {id(0x61), id(0x62)})
      EXPECT_EQ(std::ranges::count(fromVolume, wanted), listed ? 1 : 0);
    EXPECT_EQ(std::ranges::count(fromResult, id(0x63)), listed ? 1 : 0);
  }
}

TEST_F(QorClipVolTest, TheVerticesAreAppendedAndThePlaneLiesAtTheVolumesPlace)
{
  auto volume = boxVolume();
  KyGeMatrix3d ecs;
  // Stands the plan upright: its y axis points along z, and X × Z = -Y keeps the frame
  // right-handed.
  ecs.setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d::kXAxis, KyGeVector3d::kZAxis,
                     -KyGeVector3d::kYAxis);
  ASSERT_EQ(volume->setEcs(ecs), Kymo::eOk);
  // The vertex put in beforehand must still be first afterwards, so callers who want the volume's
  // vertices alone have to pass an empty vector.
  std::vector<KyGePoint2d> vertices{{7, 7}};
  volume->getVertices(vertices);
  EXPECT_EQ(vertices, (std::vector<KyGePoint2d>{{7, 7}, {0, 0}, {10, 0}}));
  KyGePlane plane;
  volume->clipImp()->getPlane(plane);
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(KyGePoint3d(1, 2, 3)));
  // The parallel test ignores the sense: the frame's third axis is -Y, and it is compared with +Y.
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kYAxis));
}

TEST_F(QorClipVolTest, ASavedVolumeKeepsItsShape)
{
  auto made = boxVolume();
  // Angle, subdivision and model extents are set to something other than a new volume has, so a
  // field lost on the way to the file would show.
  made->setAngle1(kPi / 6);
  made->addSubdivision(2);
  made->setUseModelExtents(true);
  made->setDispRepSetId(modelSet());
  // The volume moves into the drawing here and made is empty afterwards. The id is kept for its
  // handle, by which the volume is found in the drawing read back.
  const KyDbObjectId id = append(std::move(made));
  const std::string file = path("clipvol.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId found;
  ASSERT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbClipVol> volume(found, KyDbOpenMode::eForRead);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {10, 0}}));
  EXPECT_NEAR(volume->angle1(), kPi / 6, 1e-15);
  EXPECT_EQ(volume->length2(), 5.0);
  EXPECT_EQ(volume->lowerExtension(), 1.0);
  EXPECT_EQ(volume->subdivisionCount(), 1);
  EXPECT_TRUE(volume->useModelExtents());
  EXPECT_FALSE(volume->dispRepSetId().isNull());
}

struct ClipVolAuditCase {
  const char* name;
  // Which of the listed objects: 'g' a volume in the drawing, 'e' an erased
  // one, 's' the model display set (no entity).
  const char* listed;
  const char* kept;
};

// An erased object is still an entity and may come back by undo, so its id stays. The last row
// lists the erased one twice and expects both, so the audit doesn't merge repeats either.
const ClipVolAuditCase kClipVolAuditCases[] = {
    {"an erased object stays", "e", "e"},
    {"no entity first", "sg", "g"},
    {"no entity last", "gs", "g"},
    {"erased and no entity", "ese", "ee"},
};

class QorClipVolAuditTest : public QorClipVolTest,
                            public ::testing::WithParamInterface<ClipVolAuditCase> {};

TEST_P(QorClipVolAuditTest, DropsOnlyIdsNamingNoEntity)
{
  const ClipVolAuditCase& c = GetParam();
  const KyDbObjectId good = append(boxVolume());
  const KyDbObjectId erased = append(boxVolume());
  {
    KyDbOpenGuard<QorDbClipVol> gone(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  // Turns the letters into ids for the list given and for the list expected alike, so the two can
  // be compared id by id and in order.
  const auto ids = [&](std::string_view letters) {
    KyDbObjectIdArray list;
    for (char letter : letters)
      list.push_back(letter == 'g' ? good : letter == 'e' ? erased : modelSet());
    return list;
  };
  auto made = boxVolume();
  made->setObjectIds(ids(c.listed));
  // A good display set, so the audit has nothing but the listed objects to count.
  made->setDispRepSetId(modelSet());
  const KyDbObjectId id = append(std::move(made));
  KyDbAuditInfo fix(true);
  KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(volume->audit(&fix), Kymo::eOk);
  EXPECT_EQ(volume->clipImp()->objectIds(), ids(c.kept));
  // One error and one fix for each id dropped: "sg" to "g" gives 1, "e" to "e" gives 0.
  const int dropped = static_cast<int>(std::strlen(c.listed) - std::strlen(c.kept));
  EXPECT_EQ(fix.numErrors(), dropped);
  EXPECT_EQ(fix.numFixes(), dropped);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorClipVolAuditTest, ::testing::ValuesIn(kClipVolAuditCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::ranges::replace(name, ' ', '_');
                           return name;
                         });

TEST_F(QorClipVolTest, AnAuditAnswersTheDisplaySetsCheckAndFallsBackToTheModelSet)
{
  KyDbObjectId other;
  // A display set that exists and is then erased, so the volume's reference leads to an erased
  // object and not to a null id.
  ASSERT_EQ(mDb.addObject(std::make_unique<QorDbDispRepSet>(), other), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbObject> set(other, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->erase(), Kymo::eOk);
  }
  auto made = boxVolume();
  made->setDispRepSetId(other);
  const KyDbObjectId id = append(std::move(made));
  KyDbAuditInfo check(false);
  {
    KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForWrite);
    // The status is that of the check on the display set, so a caller can learn what was wrong and
    // not just that something was.
    EXPECT_EQ(volume->clipImp()->audit(&check), Kymo::eWasErased);
    EXPECT_EQ(volume->dispRepSetId(), other); // reported, not fixed
  }
  EXPECT_EQ(check.numErrors(), 1);
  {
    // The entity's own audit passes on what its volume found.
    KyDbAuditInfo entityCheck(false);
    KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(volume->audit(&entityCheck), Kymo::eWasErased);
    EXPECT_EQ(entityCheck.numErrors(), 1);
  }
  KyDbAuditInfo fix(true);
  KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForWrite);
  // The status still tells what was found, even though the reference has been put right by the
  // time the call returns. Success of the fix shows in numFixes and in the id.
  EXPECT_EQ(volume->clipImp()->audit(&fix), Kymo::eWasErased);
  EXPECT_EQ(volume->dispRepSetId(), modelSet());
  EXPECT_EQ(fix.numFixes(), 1);
}

/// A copy record of a volume along (0, 0) to (8, 0) with one group's value
/// given; the others are in range.
void writeClipVolRecord(KyDbDxfMemoryFiler& filer, int code, double value)
{
  // The base level's fields come first, as in a real record; the marker behind them opens the
  // volume's own data.
  QorImpLayoutTool().dxfOutFields(&filer);
  filer.writeString(100, "QorImpClipVol");
  filer.writeInt16(170, 40);
  filer.writePoint2d(10, KyGePoint2d(0, 0));
  filer.writePoint2d(10, KyGePoint2d(8, 0));
  // Replaces the value of the group that equals code. A code of 0 matches none of them and gives
  // an intact record.
  for (const auto& [group, fine] :
       {std::pair{40, 4.0}, std::pair{41, 4.0}, std::pair{42, 7.0}, std::pair{43, 2.0},
        std::pair{50, 0.0}, std::pair{51, 0.0}, std::pair{45, 3.0}})
    filer.writeDouble(group, group == code ? value : fine);
  // A second subdivision, written after the 3.0 although it is smaller, so the reader has to sort.
  // It is not subject to code, so it also shows that reading goes on after a refused one.
  filer.writeDouble(45, 1.0);
  // A derived level's data follows.
  filer.writeString(100, "QorClipVolTestKind");
  filer.rewind();
}

struct ClipVolDxfCase {
  const char* name;
  int code;
  double value;
};
// NaN has rows of its own because each ordered comparison with it is false: a check such as
// "refuse when value <= 0" would let it through.
const ClipVolDxfCase kRefusedDxfValues[] = {
    {"zeroHeight", 42, 0.0},
    {"heightNotANumber", 42, std::nan("")},
    {"negativeLowerExtension", 43, -2.0},
    {"zeroSideLength1", 40, 0.0},
    {"negativeSideLength2", 41, -4.0},
    {"sideAngle1ACrossThePath", 50, kPi / 2},
    {"sideAngle2NotANumber", 51, std::nan("")},
    {"subdivisionNotANumber", 45, std::nan("")},
};
class QorClipVolRefusedDxf : public QorClipVolTest,
                             public ::testing::WithParamInterface<ClipVolDxfCase> {};

TEST_P(QorClipVolRefusedDxf, KeepsOnlyTheRefusedFieldAsItWas)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  const int refused = GetParam().code;
  writeClipVolRecord(filer, refused, GetParam().value);
  QorImpClipVol read;
  // Start values that all differ from the record's, so each field shows whether it was replaced or
  // kept.
  read.setVertices({{0, 0}, {5, 5}, {9, 0}});
  read.setLength1(1);
  read.setLength2(2);
  read.setHeight(6);
  read.setLowerExtension(0.5);
  read.setAngle1(0.1);
  read.setAngle2(0.2);
  read.addSubdivision(9);
  // A refused value is no failure of the read: the rest of the record is still taken, and the
  // status is eOk.
  EXPECT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  // The record's value, or the one the volume had where the value is refused.
  const auto expected = [refused](int code, double recorded, double had) {
    // With code 42 refused, for example, the height stays 6 while length 1 becomes 4.
    return code == refused ? had : recorded;
  };
  EXPECT_EQ(read.length1(), expected(40, 4, 1));
  EXPECT_EQ(read.length2(), expected(41, 4, 2));
  EXPECT_EQ(read.height(), expected(42, 7, 6));
  EXPECT_EQ(read.lowerExtension(), expected(43, 2, 0.5));
  EXPECT_EQ(read.angle1(), expected(50, 0, 0.1));
  EXPECT_EQ(read.angle2(), expected(51, 0, 0.2));
  // The record's subdivisions replace the volume's; a refused one is left out.
  const std::vector<double> subdivisions =
      refused == 45 ? std::vector<double>{1} : std::vector<double>{1, 3};
  // The 9 the volume had is gone in either case: {1, 3} for a good record, {1} when the NaN is
  // left out.
  EXPECT_EQ(read.subdivisions(), subdivisions);
  EXPECT_EQ(read.vertices(), (std::vector<KyGePoint2d>{{0, 0}, {8, 0}}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorClipVolRefusedDxf, ::testing::ValuesIn(kRefusedDxfValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorClipVolTest, AnIntactDxfRecordReplacesEveryField)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  // Code 0 is no group of the record, so each value written is the good one.
  writeClipVolRecord(filer, 0, 0.0);
  QorImpClipVol read;
  read.setHeight(6);
  read.addSubdivision(9);
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.height(), 7.0);
  EXPECT_EQ(read.length2(), 4.0);
  EXPECT_EQ(read.lowerExtension(), 2.0);
  EXPECT_EQ(read.subdivisions(), (std::vector<double>{1, 3}));
  EXPECT_EQ(read.vertices().size(), 2u);
  // The derived level's marker is left for it to read.
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  // The reader has to stop at the marker without using it up. If it did, the derived level could
  // not tell where its own data begins.
  EXPECT_EQ(next.code, 100);
}

struct RegenCase {
  const char* name;
  bool listed;
  bool move; // else a subdivision is added
  bool regenerated;
};

// It takes both a listing and a change of shape to regenerate the model; each of the last two rows
// leaves one of them out.
const RegenCase kRegenCases[] = {
    {"moved while a display set lists it", true, true, true},
    {"subdivided while a display set lists it", true, false, false},
    {"moved while no display set lists it", false, true, false},
};

TEST_F(QorClipVolTest, AListedVolumeThatMovesRegeneratesTheModelOnce)
{
  for (const RegenCase& c : kRegenCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = append(boxVolume());
    // What the live section cuts: any family entity of the model.
    const KyDbObjectId bystander = append(boxVolume());
    {
      KyDbOpenGuard<QorDbDispRepSet> set(modelSet(), KyDbOpenMode::eForWrite);
      ASSERT_TRUE(set);
      // Also empties the list left by the row before, as the model set is shared by all rows.
      ASSERT_EQ(set->setClipVolumeIds(c.listed ? KyDbObjectIdArray{id} : KyDbObjectIdArray{}),
                Kymo::eOk);
    }
    // Setting up has queued objects of its own. Taking the queue here throws them away, so what is
    // found later comes from the change alone.
    mDb.takeRegenQueue();
    {
      // The block closes the volume before the queue is taken, so anything asked for on closing is
      // in it.
      KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForWrite);
      if (c.move)
        ASSERT_EQ(volume->transformBy(KyGeMatrix3d::translation({5, 0, 0})), Kymo::eOk);
      else
        ASSERT_EQ(volume->addSubdivision(1), Kymo::eOk);
    }
    const KyDbObjectIdArray queued = mDb.takeRegenQueue();
    // The bystander is counted and not the volume, which its own change might queue anyway. A
    // count of 1 also shows that it is queued once, not once for each step of the move.
    EXPECT_EQ(std::ranges::count(queued, bystander), c.regenerated ? 1 : 0);
    for (KyDbObjectId gone : {id, bystander}) {
      // Removes both volumes, so the next row starts without leftovers from this one in the model.
      KyDbOpenGuard<QorDbClipVol> volume(gone, KyDbOpenMode::eForWrite);
      volume->erase();
    }
  }
}

TEST_F(QorClipVolTest, UndoingOrRedoingAShapeChangeOfAListedVolumeRegeneratesTheModel)
{
  for (const RegenCase& c : kRegenCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = append(boxVolume());
    const KyDbObjectId bystander = append(boxVolume());
    {
      KyDbOpenGuard<QorDbDispRepSet> set(modelSet(), KyDbOpenMode::eForWrite);
      ASSERT_TRUE(set);
      ASSERT_EQ(set->setClipVolumeIds(c.listed ? KyDbObjectIdArray{id} : KyDbObjectIdArray{}),
                Kymo::eOk);
    }
    KyDbUndoController* undo = mDb.undoController();
    // The group starts after the display set has been given its list, so undoing takes back the
    // volume's change and leaves the listing in place.
    undo->beginGroup();
    {
      KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForWrite);
      if (c.move)
        ASSERT_EQ(volume->transformBy(KyGeMatrix3d::translation({5, 0, 0})), Kymo::eOk);
      else
        ASSERT_EQ(volume->addSubdivision(1), Kymo::eOk);
    }
    undo->endGroup();
    // Drops what the change itself queued; undo and redo each have to ask for the regeneration
    // again.
    mDb.takeRegenQueue();
    // Undo has to come first, since redo has nothing to repeat before it. The queue is taken after
    // each of them, so each is judged alone.
    for (auto step : {&KyDbUndoController::undo, &KyDbUndoController::redo}) {
      ASSERT_EQ((undo->*step)(), Kymo::eOk);
      const KyDbObjectIdArray queued = mDb.takeRegenQueue();
      EXPECT_EQ(std::ranges::count(queued, bystander), c.regenerated ? 1 : 0);
    }
    for (KyDbObjectId gone : {id, bystander}) {
      KyDbOpenGuard<QorDbClipVol> volume(gone, KyDbOpenMode::eForWrite);
      volume->erase();
    }
  }
}

} // namespace
