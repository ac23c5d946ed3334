// QorDbDispRepClipVolTest.cpp - clip volumes in plan and model: their lines
// on a recording stream and the grips that edit their shape; results drawn
// without the records between zones and without changing a stored record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbDispRepClipVol.h"
#include "QorDispComp.h"
#include "QorModelTestClasses.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStreamTestDrawing.h"

namespace {

// googletest runs the tests after main starts, so the environment has to be registered by this
// initializer, before then. AddGlobalTestEnvironment takes ownership of the new object; the
// pointer kept here must not be deleted.
const auto* const gDispRepClipVolEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorDispRepClipVolTest", QOR_CORE_TEXTS));

using P = KyGePoint3d;

class QorDispRepClipVolTest : public QorWorkingDrawingTest {
protected:
  /// Behind the line (0, 0) to (10, 0): 5 deep, 3 high, 1 below.
  static std::unique_ptr<QorDbClipVol> volume(std::vector<KyGePoint2d> vertices = {{0, 0}, {10, 0}})
  {
    // With both lengths 5 and the angles left alone, the side ends stand at (0, 5) and (10, 5).
    // The cases below count on these numbers, so changing a default here changes their expected
    // points.
    auto made = std::make_unique<QorDbClipVol>();
    made->setVertices(vertices);
    made->setLength1(5);
    made->setLength2(5);
    made->setHeight(3);
    made->setLowerExtension(1);
    return made;
  }

  // A template, so the plan and the model representation share it. The status is checked with
  // EXPECT because googletest's fatal ASSERT macros work only in functions that return void.
  template <class Rep> static std::vector<P> grips(Rep& rep, QorDbClipVol& clipVol)
  {
    std::vector<P> points;
    std::vector<int> modes, ids;
    EXPECT_EQ(rep.getGripPoints(&clipVol, points, modes, ids), Kymo::eOk);
    return points;
  }

  // The volume travels in the data record and not on the stream's object stack. The result is
  // drawGeometry's own: 1 when something was drawn, 0 for a volume that has nothing to show.
  template <class Rep> int draw(Rep& rep, const QorDbClipVol& clipVol, QorRecordingStream& stream)
  {
    QorDispRepTDataClipVol data;
    data.clipVol = &clipVol;
    return rep.drawGeometry(&stream, &data);
  }

  static void expectPoints(const std::vector<P>& got, const std::vector<P>& want)
  {
    // A wrong count leaves this helper at once, so the loop can't index past the end of got. It
    // leaves only the helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_TRUE(got[i].isEqualTo(want[i]))
          << "grip " << i << ": " << got[i].x << ", " << got[i].y << ", " << got[i].z;
  }

  QorDbDispRepClipVolPlan plan;
  QorDbDispRepClipVolModel model;
};

// The order of the points matters as much as their places, because moveGripPointsAt takes indices
// into it: vertices, subdivisions, side 1 end, side 2 end, segment midpoints, back midpoint, and
// in the model the height last.
TEST_F(QorDispRepClipVolTest, ATwoVertexVolumeHasSixGripsAndTheModelViewOneMore)
{
  auto clipVol = volume();
  const std::vector<P> six = {P(0, 0, 0),  P(10, 0, 0), P(0, 5, 0),
                              P(10, 5, 0), P(5, 0, 0),  P(5, 5, 0)};
  expectPoints(grips(plan, *clipVol), six);
  std::vector<P> seven = six;
  // The height grip stands over the first vertex at the height, 3. With the model's extents in use
  // the height isn't the volume's own to drag, and the grip is gone again.
  seven.push_back(P(0, 0, 3));
  expectPoints(grips(model, *clipVol), seven);
  clipVol->setUseModelExtents(true);
  expectPoints(grips(model, *clipVol), six);
  // A subdivision's grip is placed between the vertices and the side ends, so it takes index 2 and
  // moves all later grips up by one.
  clipVol->addSubdivision(2);
  EXPECT_EQ(grips(plan, *clipVol).size(), 7u); // 2n + k + 2
  EXPECT_TRUE(grips(plan, *clipVol)[2].isEqualTo(P(0, 2, 0)));
}

// One drag on a volume 5 deep. The indices follow the plan's grip order for the case's own
// vertices and subdivisions; the wanted values are the whole shape afterwards, so a drag that also
// changes something else is noticed.
struct GripCase {
  const char* name;
  std::vector<KyGePoint2d> vertices;
  std::vector<double> subdivisions;
  std::vector<int> indices;
  KyGeVector3d offset;
  Kymo::ErrorStatus status;
  std::vector<KyGePoint2d> wantVertices;
  double wantLength1, wantLength2;
  std::vector<double> wantSubdivisions;
};

// With two vertices and no subdivision, 0 and 1 are vertices, 2 and 3 the side ends, 4 the segment
// midpoint and 5 the back midpoint. Three vertices make the ends 3 and 4, the midpoints 5 and 6,
// the back 7. Vertices win over other grips in one drag, and a side end over the back midpoint. A
// side end brought to length 0 is refused, while a subdivision that would leave the side line
// stays put with eOk. A vertex dropped on its neighbour vanishes, unless that would leave fewer
// than two.
const GripCase kGripCases[] = {
    {"a vertex", {{0, 0}, {10, 0}}, {}, {1}, {2, 1, 0}, Kymo::eOk, {{0, 0}, {12, 1}}, 5, 5, {}},
    {"a vertex with an end grip moves only the vertex",
     {{0, 0}, {10, 0}},
     {},
     {0, 2},
     {1, 0, 0},
     Kymo::eOk,
     {{1, 0}, {10, 0}},
     5,
     5,
     {}},
    {"a segment midpoint",
     {{0, 0}, {10, 0}},
     {},
     {4},
     {0, -1, 0},
     Kymo::eOk,
     {{0, -1}, {10, -1}},
     5,
     5,
     {}},
    {"the back midpoint away from the vertex line",
     {{0, 0}, {10, 0}},
     {},
     {5},
     {0, 2, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     7,
     7,
     {}},
    {"the back midpoint towards the vertex line",
     {{0, 0}, {10, 0}},
     {},
     {5},
     {0, -1, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     4,
     4,
     {}},
    {"the side 1 end further out",
     {{0, 0}, {10, 0}},
     {},
     {2},
     {0, 3, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     8,
     5,
     {}},
    {"the side 1 end onto the first vertex",
     {{0, 0}, {10, 0}},
     {},
     {2},
     {0, -5, 0},
     Kymo::eInvalidInput,
     {{0, 0}, {10, 0}},
     5,
     5,
     {}},
    {"a subdivision along side line 1",
     {{0, 0}, {10, 0}},
     {1, 2},
     {2},
     {0, 2, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {2, 3}},
    {"a subdivision beyond the side line's end",
     {{0, 0}, {10, 0}},
     {1},
     {2},
     {0, 6, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {1}},
    {"a subdivision behind the first vertex",
     {{0, 0}, {10, 0}},
     {1},
     {2},
     {0, -3, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {1}},
    {"a vertex onto its neighbour in a longer line",
     {{0, 0}, {10, 0}, {10, 4}},
     {},
     {2},
     {0, -4, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {}},
    {"a vertex onto the other of two",
     {{0, 0}, {10, 0}},
     {},
     {1},
     {-10, 0, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {}},
    {"the side 2 end further out",
     {{0, 0}, {10, 0}},
     {},
     {3},
     {0, 3, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     8,
     {}},
    {"the back midpoint with an end grip moves only the end",
     {{0, 0}, {10, 0}},
     {},
     {5, 2},
     {0, 3, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     8,
     5,
     {}},
    {"a subdivision with a vertex moves only the vertex",
     {{0, 0}, {10, 0}},
     {1},
     {2, 0},
     {0, 1, 0},
     Kymo::eOk,
     {{0, 1}, {10, 0}},
     5,
     5,
     {1}},
    {"the second segment midpoint of three vertices",
     {{0, 0}, {10, 0}, {10, 4}},
     {},
     {6},
     {1, 0, 0},
     Kymo::eOk,
     {{0, 0}, {11, 0}, {11, 4}},
     5,
     5,
     {}},
    {"the back midpoint of three vertices",
     {{0, 0}, {10, 0}, {20, 0}},
     {},
     {7},
     {0, 1, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}, {20, 0}},
     6,
     6,
     {}},
    {"the side 2 end past a subdivision",
     {{0, 0}, {10, 0}},
     {1},
     {4},
     {0, 3, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     8,
     {1}},
    {"two subdivisions together",
     {{0, 0}, {10, 0}},
     {1, 2},
     {2, 3},
     {0, 1.5, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {2.5, 3.5}},
    {"one subdivision named twice",
     {{0, 0}, {10, 0}},
     {1, 2},
     {2, 2},
     {0, 0.5, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {1.5, 2}},
    {"indices beyond the grips",
     {{0, 0}, {10, 0}},
     {},
     {6, 40, -1},
     {1, 1, 0},
     Kymo::eOk,
     {{0, 0}, {10, 0}},
     5,
     5,
     {}},
};

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// googletest's Test, and a second Test base would be ambiguous.
class QorClipVolGripTest : public QorDispRepClipVolTest,
                           public ::testing::WithParamInterface<GripCase> {};

TEST_P(QorClipVolGripTest, EditsTheShape)
{
  const GripCase& c = GetParam();
  auto clipVol = volume(c.vertices);
  // The subdivisions have to be in place before the drag, since they shift the indices of the side
  // ends and midpoints. With one subdivision the side 2 end is 4 and not 3.
  for (double distance : c.subdivisions)
    clipVol->addSubdivision(distance);
  // A refused status doesn't end the test: the checks below then show that the refused drag left
  // the vertices, lengths and subdivisions as they were.
  EXPECT_EQ(plan.moveGripPointsAt(clipVol.get(), c.indices, c.offset), c.status);
  EXPECT_EQ(clipVol->clipImp()->vertices(), c.wantVertices);
  EXPECT_DOUBLE_EQ(clipVol->length1(), c.wantLength1);
  EXPECT_DOUBLE_EQ(clipVol->length2(), c.wantLength2);
  EXPECT_EQ(clipVol->clipImp()->subdivisions(), c.wantSubdivisions);
}

INSTANTIATE_TEST_SUITE_P(Grips, QorClipVolGripTest, ::testing::ValuesIn(kGripCases),
                         [](const auto& info) {
                           // googletest accepts only letters, digits and underscores in these
                           // names and wants them unique. Spaces become underscores and
                           // apostrophes go, so "the side line's end" turns into
                           // the_side_lines_end; two cases must not differ by such characters
                           // alone.
                           std::string name = info.param.name;
                           std::ranges::replace(name, ' ', '_');
                           std::erase(name, '\'');
                           return name;
                         });

TEST_F(QorDispRepClipVolTest, SideEndsThatMeetLeaveTheBackGripNothingToDrag)
{
  // Both sides turned towards each other by the same angle meet above the
  // middle of a line 2 long.
  auto clipVol = volume({{0, 0}, {2, 0}});
  // A side 5 long turned by asin(0.2) leans 5 * 0.2 = 1 sideways, so both ends come to x = 1. The
  // signs differ because a negative angle turns side 1 towards the line and a positive one side 2.
  ASSERT_EQ(clipVol->setAngle1(-std::asin(0.2)), Kymo::eOk);
  ASSERT_EQ(clipVol->setAngle2(std::asin(0.2)), Kymo::eOk);
  // The rest relies on the ends coinciding; without that the back midpoint would have a direction
  // to be dragged in, and the checks would say nothing about this case.
  ASSERT_TRUE(clipVol->clipImp()->sideEnd1().isEqualTo(clipVol->clipImp()->sideEnd2()));
  // The back grip 5 is named together with vertex 0, and the vertex stays too, although a vertex
  // normally wins over other grips. The status is still eOk.
  EXPECT_EQ(plan.moveGripPointsAt(clipVol.get(), {0, 5}, {1, 0, 0}), Kymo::eOk);
  EXPECT_EQ(clipVol->clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {2, 0}}));
  EXPECT_DOUBLE_EQ(clipVol->length1(), 5);
  // The drag ends at the back grip: a subdivision after it stays.
  clipVol->addSubdivision(1);
  // The new subdivision has index 2, which moves the back grip from 5 to 6. Naming the back grip
  // first ends the drag before the subdivision's turn comes, so its distance stays 1 instead of
  // becoming 2.
  EXPECT_EQ(plan.moveGripPointsAt(clipVol.get(), {6, 2}, {0, 1, 0}), Kymo::eOk);
  EXPECT_EQ(clipVol->clipImp()->subdivisions(), (std::vector<double>{1}));
}

TEST_F(QorDispRepClipVolTest, TheSecondSideEndTurnsFromTheLastSegment)
{
  // E2 = (5, 4): side 2 leaves (10, 4) to the left of the last segment.
  auto clipVol = volume({{0, 0}, {10, 0}, {10, 4}});
  // Grip 4 is the side 2 end, after three vertices and the side 1 end. It goes from (5, 4) to (5,
  // 6), which is (-5, 2) from the last vertex: length sqrt(25 + 4), turned by atan(2 / 5). The
  // angle is negative because the side turns away from the line.
  ASSERT_EQ(plan.moveGripPointsAt(clipVol.get(), {4}, {0, 2, 0}), Kymo::eOk);
  EXPECT_NEAR(clipVol->length2(), std::sqrt(29.0), 1e-12);
  EXPECT_NEAR(clipVol->angle2(), -std::atan(2.0 / 5.0), 1e-12);
  EXPECT_DOUBLE_EQ(clipVol->length1(), 5);
}

/// The lines drawn under a selection marker, as from-to pairs.
std::vector<std::pair<P, P>> linesUnder(const QorRecordingStream& stream, std::intptr_t marker)
{
  // The lines keep the order they were drawn in, which expectLines then compares index by index.
  std::vector<std::pair<P, P>> found;
  for (const QorRecordingStream::Line& line : stream.lines)
    if (line.marker == marker)
      found.emplace_back(line.from, line.to);
  return found;
}

void expectLines(const std::vector<std::pair<P, P>>& got, const std::vector<std::pair<P, P>>& want)
{
  // The direction of a line counts as well: the same segment drawn from its other end fails. The
  // size check comes first so that the loop stays within got.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i].first.isEqualTo(want[i].first) && got[i].second.isEqualTo(want[i].second))
        << "line " << i << ": " << got[i].first.x << "," << got[i].first.y << "," << got[i].first.z
        << " to " << got[i].second.x << "," << got[i].second.y << "," << got[i].second.z;
}

TEST_F(QorDispRepClipVolTest, ThePlanDrawsEachLineWhereItLiesUnderItsMarker)
{
  // Side 2 is shorter: the subdivision meets it (5 - 2) before its end.
  auto clipVol = volume();
  // The subdivision leaves side 1 at 2, which is 3 before that side's end. Measured back 3 from
  // the end of side 2, itself only 3 long, it arrives at distance 0, the last vertex (10, 0).
  clipVol->setLength2(3);
  clipVol->addSubdivision(2);
  QorRecordingStream stream(&mDb);
  ASSERT_EQ(draw(plan, *clipVol, stream), 1);
  // The outline goes under marker 2 as side 1, the back and side 2, the defining line under marker
  // 1 and the first subdivision under marker 100. In the plan nothing leaves z = 0, whatever the
  // height and lower extension.
  expectLines(linesUnder(stream, 2),
              {{P(0, 0, 0), P(0, 5, 0)}, {P(0, 5, 0), P(10, 3, 0)}, {P(10, 0, 0), P(10, 3, 0)}});
  expectLines(linesUnder(stream, 1), {{P(0, 0, 0), P(10, 0, 0)}});
  expectLines(linesUnder(stream, 100), {{P(0, 2, 0), P(10, 0, 0)}});
}

TEST_F(QorDispRepClipVolTest, TheModelsCornerEdgesRunFromTheLowerExtensionToTheHeight)
{
  struct Case {
    const char* name;
    double lower;
  };
  for (const Case& c : {Case{"below the plane", 1}, Case{"from the plane", 0}}) {
    SCOPED_TRACE(c.name);
    auto clipVol = volume();
    clipVol->setLowerExtension(c.lower);
    QorRecordingStream stream(&mDb);
    ASSERT_EQ(draw(model, *clipVol, stream), 1);
    std::vector<std::pair<P, P>> vertical;
    // Marker 1 also holds the horizontal lines of the levels, so the corner edges are picked out
    // by ends that differ in z.
    for (const auto& line : linesUnder(stream, 1))
      if (line.first.z != line.second.z)
        vertical.push_back(line);
    const double z = -c.lower;
    // Each corner has one unbroken edge, from -1 to 3 with the lower extension and from 0 to 3
    // without. It isn't split where it passes the volume's plane.
    expectLines(vertical, {{P(0, 0, z), P(0, 0, 3)},
                           {P(0, 5, z), P(0, 5, 3)},
                           {P(10, 0, z), P(10, 0, 3)},
                           {P(10, 5, z), P(10, 5, 3)}});
  }
}

TEST_F(QorDispRepClipVolTest, TheSideEndSetsTheAngleAndTheHeightGripTheHeight)
{
  auto clipVol = volume();
  // The side 1 end goes from (0, 5) to (-5, 5), 45 degrees away from the line, and its distance
  // from the first vertex becomes 5 * sqrt(2). One drag so sets both angle and length.
  ASSERT_EQ(plan.moveGripPointsAt(clipVol.get(), {2}, {-5, 0, 0}), Kymo::eOk);
  EXPECT_NEAR(clipVol->angle1(), std::numbers::pi / 4, 1e-12);
  EXPECT_NEAR(clipVol->length1(), 5 * std::sqrt(2.0), 1e-12);
  ASSERT_EQ(model.moveGripPointsAt(clipVol.get(), {6}, {0, 0, 2}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(clipVol->height(), 5);
  // The height is 5 after the step before, so this drag ends at 5 - 7 = -2; its size, 2, becomes
  // the height.
  ASSERT_EQ(model.moveGripPointsAt(clipVol.get(), {6}, {0, 0, -7}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(clipVol->height(), 2); // a drag below the plane keeps a height
  EXPECT_EQ(plan.moveGripPointsAt(clipVol.get(), {0}, {0, 0, 0}),
            static_cast<Kymo::ErrorStatus>(157));
}

TEST_F(QorDispRepClipVolTest, ATurnedVolumesGripsStandAndMoveInTheWorld)
{
  // Moved to (100, 0, 0) and turned a quarter: its X runs along the world's Y.
  auto clipVol = volume();
  KyGeMatrix3d ecs;
  // The arguments are the origin and the three axes: the volume's X lies along the world's Y and
  // its Y along the world's -X, which keeps the system right-handed. The side 1 end at (0, 5)
  // therefore shows at (95, 0).
  ecs.setCoordSystem(P(100, 0, 0), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis,
                     KyGeVector3d::kZAxis);
  ASSERT_EQ(clipVol->setEcs(ecs), Kymo::eOk);
  expectPoints(grips(model, *clipVol), {P(100, 0, 0), P(100, 10, 0), P(95, 0, 0), P(95, 10, 0),
                                        P(100, 5, 0), P(95, 5, 0), P(100, 0, 3)});
  // A world step along -X is a step along the volume's own Y.
  ASSERT_EQ(plan.moveGripPointsAt(clipVol.get(), {1}, {-1, 0, 0}), Kymo::eOk);
  EXPECT_EQ(clipVol->clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {10, 1}}));
  // Across the plane only: nothing to do in it.
  EXPECT_EQ(plan.moveGripPointsAt(clipVol.get(), {1}, {0, 0, 2}), Kymo::eOk);
  EXPECT_EQ(clipVol->clipImp()->vertices(), (std::vector<KyGePoint2d>{{0, 0}, {10, 1}}));
}

TEST_F(QorDispRepClipVolTest, ASideEndDraggedToEitherSideTurnsTheSideAndBehindItOnlyResizesIt)
{
  struct Row {
    const char* name;
    KyGeVector3d offset;
    double angle, length;
  };
  // Side 1 starts at (0, 0) and ends at (0, 5). Moving the end to (5, 5) or (-5, 5) turns it by 45
  // degrees either way. Moving it by -8 puts it at (0, -3), behind the line: the angle stays 0 and
  // the distance 3 becomes the length.
  const Row rows[] = {
      {"towardsTheLine", {5, 0, 0}, -std::numbers::pi / 4, 5 * std::sqrt(2.0)},
      {"awayFromTheLine", {-5, 0, 0}, std::numbers::pi / 4, 5 * std::sqrt(2.0)},
      {"behindTheFirstVertex", {0, -8, 0}, 0, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row starts from a new volume, because a drag changes the shape the next offset would
    // be added to.
    auto clipVol = volume();
    ASSERT_EQ(plan.moveGripPointsAt(clipVol.get(), {2}, row.offset), Kymo::eOk);
    EXPECT_NEAR(clipVol->angle1(), row.angle, 1e-12);
    EXPECT_NEAR(clipVol->length1(), row.length, 1e-12);
  }
}

TEST_F(QorDispRepClipVolTest, EachRepresentationHasItsCategoryAndReadsItsOwnDxfRecord)
{
  QorDbDispRepClipVol base;
  std::string name, want;
  const std::vector<std::pair<QorDbDispRep*, int>> reps = {{&base, 0}, {&plan, 1}, {&model, 2}};
  for (const auto& [rep, category] : reps) {
    SCOPED_TRACE(category);
    ASSERT_EQ(rep->getCategoryName(name), Kymo::eOk);
    QorDbDispRep::qorDispRepCategoryName(category, want);
    EXPECT_EQ(name, want);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(rep->dxfOutFields(&dxf), Kymo::eOk);
    dxf.rewind();
    // The object to read into comes from the run-time class of the one written, so the base, plan
    // and model records are each read by their own class. The unique_ptr takes over what create
    // returns.
    std::unique_ptr<KyRxObject> read(rep->isA()->create());
    ASSERT_EQ(QorDbDispRep::cast(read.get())->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
    // Nothing may be left over: a group that was written but not read would stay in the filer
    // here.
    EXPECT_TRUE(dxf.atEOF());
  }
}

TEST_F(QorDispRepClipVolTest, PlanAndModelDrawTheirLines)
{
  struct Case {
    const char* name;
    bool modelView;
    bool modelExtents;
    double lower;
    /// Segments: per level the vertex line's one, three of the outline and
    /// one subdivision line; then the vertical edges.
    std::size_t lines;
    std::size_t polylines; // the vertex line, once per level
  };
  // The model draws its levels at -1, 0 and 3, five segments each, and four corner edges: 3 * 5 +
  // 4 = 19. Without a lower extension the level at -1 drops out, and with the model's extents only
  // the volume's plane is left, as in the plan.
  const Case cases[] = {
      {"plan", false, false, 1, 5, 1},
      {"model", true, false, 1, 3 * 5 + 4, 3},
      {"model without lower extension", true, false, 0, 2 * 5 + 4, 2},
      {"model with model extents", true, true, 1, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clipVol = volume();
    clipVol->addSubdivision(2);
    clipVol->setLowerExtension(c.lower);
    clipVol->setUseModelExtents(c.modelExtents);
    QorRecordingStream stream(&mDb);
    EXPECT_EQ(c.modelView ? draw(model, *clipVol, stream) : draw(plan, *clipVol, stream), 1);
    EXPECT_EQ(stream.lines.size(), c.lines);
    EXPECT_EQ(stream.polylines.size(), c.polylines);
  }
}

TEST_F(QorDispRepClipVolTest, AVolumeWithOneVertexDrawsNothingAndHasNoGrips)
{
  // A damaged file leaves the volume one vertex.
  auto read = volume();
  std::vector<KyGePoint2d> one = {{0, 0}};
  KyDbQdfMemoryFiler damaged(KyDb::kFileFiler, &mDb);
  // The record is written by hand, because setting the vertices isn't the way this state comes
  // about. The order and the type of each write must follow what qdfInFields reads, the base
  // class's fields first; one write too few or of another width would shift all that follow.
  QorImpLayoutTool().qdfOutFields(&damaged);
  damaged.writeInt16(40);
  damaged.writeUInt32(1);
  damaged.writePoint2d(one[0]);
  damaged.writeUInt32(0);
  damaged.writeUInt32(0);
  for (double value : {0.0, 0.0, 5.0, 5.0, 3.0, 1.0})
    damaged.writeDouble(value);
  damaged.writeUInt16(0);
  damaged.writeHardPointerId(KyDbObjectId());
  damaged.rewind();
  // The reader takes a single vertex without complaint, so drawing, grips and dragging have to
  // cope with it themselves: 0 drawn, no grips, and a drag that returns eOk and changes nothing.
  ASSERT_EQ(read->clipImp()->qdfInFields(&damaged), Kymo::eOk);
  QorRecordingStream stream(&mDb);
  EXPECT_EQ(draw(plan, *read, stream), 0);
  EXPECT_EQ(draw(model, *read, stream), 0);
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_TRUE(grips(model, *read).empty());
  EXPECT_EQ(plan.moveGripPointsAt(read.get(), {0}, {1, 0, 0}), Kymo::eOk);
  EXPECT_EQ(read->clipImp()->vertices(), one);
}

TEST_F(QorDispRepClipVolTest, ResultsLeaveOutWhatLiesBetweenZones)
{
  struct Case {
    const char* name;
    std::int32_t marker;
    bool drawn;
  };
  // Markers 1000 and 1999 are both drawn, while 1001, 1500 and 1998 in between are not. The two
  // ends of the range therefore belong to what is shown.
  const Case cases[] = {
      {"a zone's record", 1, true},       {"the cut face", 1000, true},
      {"between two zones", 1500, false}, {"the first boundary", 1001, false},
      {"the last boundary", 1998, false}, {"the far end", 1999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = std::make_unique<QorDbClipVolRes>();
    auto pline = std::make_unique<QorStoragePline>();
    pline->setPoints({{0, 0, 0}, {1, 0, 0}});
    pline->setSelectionMarker(c.marker);
    std::vector<std::unique_ptr<QorGraphicsStorage>> records;
    records.push_back(std::move(pline));
    result->setStoredGraphics(std::move(records));
    QorRecordingStream stream(&mDb);
    // No data record is passed to drawGeometry here, so the representation finds the result
    // through the object on top of the stream's stack. It has to be pushed before the call and
    // popped while it still exists.
    stream.pushObject(result.get());
    QorDbDispRepClipVolResult rep;
    // The return is 1 even when the record is left out; only the recorded polylines tell whether
    // it was drawn.
    EXPECT_EQ(rep.drawGeometry(&stream, nullptr), 1);
    stream.popObject();
    EXPECT_EQ(stream.polylines.size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(QorDispRepClipVolTest, DrawingAResultKeepsItsStoredShell)
{
  auto shell = std::make_unique<QorStorageShell>();
  QorShellFaceData faces;
  // The first of the two faces, with its three edges, carries marker 1200 and lies between the
  // zones; the second is to be shown. The shell's own marker is 1, so the choice falls on single
  // faces and not on the whole shell.
  faces.markers = {1200, 1};
  QorShellEdgeData edges;
  edges.markers = {1200, 1200, 1200, 3, 3, 3};
  ASSERT_EQ(shell->setShell({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {3, 0, 1, 2, 3, 0, 1, 3},
                            faces, edges),
            Kymo::eOk);
  shell->setSelectionMarker(1);
  // These are copies, not references, as the shell is moved into the result below and could be
  // changed by the drawing that follows.
  const QorShellFaceData keptFaces = *shell->faceData();
  const QorShellEdgeData keptEdges = *shell->edgeData();
  auto result = std::make_unique<QorDbClipVolRes>();
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  records.push_back(std::move(shell));
  result->setStoredGraphics(std::move(records));
  QorRecordingStream stream(&mDb);
  stream.pushObject(result.get());
  QorDbDispRepClipVolResult rep;
  rep.drawGeometry(&stream, nullptr);
  stream.popObject();
  std::vector<const QorGraphicsStorage*> stored;
  result->getStoredGraphics(stored);
  // The pointer belongs to the result, which must outlive its use here. The whole face and edge
  // data are compared, so a marker or visibility altered while drawing would show.
  const auto* kept = QorStorageShell::cast(stored.front());
  EXPECT_EQ(*kept->faceData(), keptFaces);
  EXPECT_EQ(*kept->edgeData(), keptEdges);
}

// ---- the display properties ----

// Line, subdivisions and outline, in that order, each its own component.
TEST(QorDispPropsClipVol, ListsTheLineTheSubdivisionsAndTheOutline)
{
  QorDbDispPropsClipVol props;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  EXPECT_EQ(names, (std::vector<std::string>{"Defining line", "Subdivisions", "Outline"}));
  // Pointers are compared: the list hands out the properties' own components, so an edit through
  // the list reaches the properties.
  EXPECT_EQ(components,
            (std::vector<QorDispComp*>{props.lineComponent(), props.subdivisionComponent(),
                                       props.outlineComponent()}));
  EXPECT_NE(props.lineComponent(), props.outlineComponent());
}

// Each component comes back in its own place, natively and through a DXF copy.
TEST_F(QorDispRepClipVolTest, ThePropertiesFileEachComponentInItsPlace)
{
  QorDbDispPropsClipVol written;
  // Three different colours make a mix-up visible: two components read in exchanged order would
  // fail even though each was read completely.
  written.lineComponent()->setColorIndex(1);
  written.subdivisionComponent()->setColorIndex(2);
  written.outlineComponent()->setColorIndex(3);
  const auto expectColours = [](const QorDbDispPropsClipVol& read) {
    EXPECT_EQ(read.lineComponent()->colorIndex(), 1);
    EXPECT_EQ(read.subdivisionComponent()->colorIndex(), 2);
    EXPECT_EQ(read.outlineComponent()->colorIndex(), 3);
  };
  {
    KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(written.qdfOutFields(&out), Kymo::eOk);
    KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
    QorDbDispPropsClipVol read;
    ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
    expectColours(read);
  }
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&filer), Kymo::eOk);
  // One more group after the properties' own, so the DXF reader meets a foreign group and not
  // merely the end of the data when it is done.
  filer.writeInt16(999, 0);
  filer.rewind();
  QorDbDispPropsClipVol read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  expectColours(read);
}

} // namespace
