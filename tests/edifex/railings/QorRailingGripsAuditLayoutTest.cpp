// QorRailingGripsAuditLayoutTest.cpp - what a selected railing's grips are
// laid out from: the ends a stair's extension switches leave alone, paths
// with a segment of no length, where an extension grip's ray starts, the
// path preview's place and emptying, and a fixed post's live lengths as the
// post is dragged and seen in an elevation.
#include <algorithm>
#include <memory>

#include "KyCmColor.h"
#include "KyDbDimension.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbRailing.h"
#include "QorEdifexModuleTest.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsRailingPost.h"
#include "QorGripFactoryRailing.h"
#include "QorGripHostRecords.h"
#include "QorGripManager.h"
#include "QorRailingGripSetters.h"
#include "QorRailingGrips.h"
#include "QorStreamKymo.h"

namespace {

// Railings are built straight through the database API or placed by the stair and railing
// commands, and then known by object id. Each test that looks at grips has the factory lay them
// out for one view direction, picks the kinds it needs out of the mixed array, and compares
// points, axes, constraints or dimensions with hand-worked values. Objects are opened in short
// scopes, so a railing opened for write is closed again before the grips are laid out from it.
// This constant, looking straight down, is the view used where a test names none.
const KyGeVector3d kAuditRailingPlan = -KyGeVector3d::kZAxis;

/// The lines drawn, in world terms, with the colour each was drawn in.
class AuditRailingLines : public QorStreamKymo {
public:
  // Records the segment instead of drawing it. The colour is read at the moment of the call, so a
  // colour pushed or popped later does not change what was noted for this line.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.emplace_back(from, to);
    colors.push_back(currentColorIndex());
  }
  // Runs parallel to colors: entry i of both comes from the same linePrimitive call.
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<std::uint16_t> colors;
};

// Holds the factory and the builders the tests share. The grip manager is not owned here, so the
// setting changed on it in SetUp has to be put back in TearDown.
class QorRailingGripsAuditLayoutTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    // The base class comes first on the way up and last on the way down, so the manager's setting
    // is changed and restored while the document fixture is still set up.
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    mFactory = std::make_unique<QorGripFactoryRailing>();
  }
  void TearDown() override
  {
    // TearDown also runs after the assertion in SetUp has failed, so the manager may be null here.
    // The setting goes back to true, not to a remembered value.
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  // Takes over the curves and adds them to the path in the given order, one segment each, so arcs
  // and segments of no length get in as they are. The posts are distances along the whole path,
  // not along a segment.
  KyDbObjectId addSegments(std::vector<std::unique_ptr<KyGeCurve2d>> curves,
                           const std::vector<double>& posts = {})
  {
    auto path = std::make_unique<QorGePolyline2d>();
    for (auto& curve : curves)
      path->addSegment(std::make_unique<QorGeSegment2d>(std::move(curve)));
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPath(std::move(path)), Kymo::eOk);
    // Clears whatever fixed posts the railing holds once its path is set, so the posts added next
    // are its full set and a test with one post can take the first post grip as its own.
    EXPECT_EQ(railing->removeAllFixedPosts(), Kymo::eOk);
    for (const double at : posts)
      EXPECT_EQ(railing->addFixedPost(at, 0), Kymo::eOk);
    return add(std::move(railing));
  }
  static std::unique_ptr<KyGeCurve2d> line(const KyGePoint2d& from, const KyGePoint2d& to)
  {
    return std::make_unique<KyGeLineSeg2d>(from, to);
  }
  // Joins neighbouring points, so n points give n - 1 segments: (0, 0), (5000, 0), (5000, 3000)
  // become two. Counting from 1 means an empty list or a single point gives no curves.
  KyDbObjectId addStraightRailing(const std::vector<KyGePoint2d>& points,
                                  const std::vector<double>& posts = {})
  {
    std::vector<std::unique_ptr<KyGeCurve2d>> curves;
    for (std::size_t i = 1; i < points.size(); ++i)
      curves.push_back(line(points[i - 1], points[i]));
    return addSegments(std::move(curves), posts);
  }
  /// Railings along both flights of a U stair, placed by the railing command.
  KyDbObjectIdArray addStairRailings()
  {
    // The strings answer the command's prompts in turn, so their order matters. The two picks of
    // the railing command at x = 10500 and x = 12700 lie 500, half the stair's width, outward of
    // the stair's points at x = 11000 and x = 12200.
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    runCommand("-QorRailingAdd", {"Attach", "Flight", "10500,4000", "12700,4000", ""});
    KyDbObjectIdArray found;
    // Walks the whole current space and keeps what opens as a railing, which passes over the stair
    // itself. The result is in the order of the space, so a test that cares which flight a railing
    // belongs to has to ask the railing.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    return found;
  }
  // The railing is open for read just while the factory works and is closed on return, so the
  // caller may open it for write afterwards. The returned array holds the grips.
  QorGripPointArray2 gripsOf(KyDbObjectId id, const KyGeVector3d& view = kAuditRailingPlan)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory->createGrips(railing.get(), 10.0, view, grips), Kymo::eOk);
    return grips;
  }
  // Keeps the order of the array, which the tests rely on when they index edges and vertices along
  // the path. The pointers found do not own their grips, so the array has to outlive them.
  template <class Grip> static std::vector<Grip*> all(const QorGripPointArray2& grips)
  {
    std::vector<Grip*> found;
    for (const auto& grip : grips)
      if (auto* one = Grip::cast(grip.get()))
        found.push_back(one);
    return found;
  }
  // Null when the grip's first dimensions are not a post's, which is why the tests assert the
  // result before using it.
  static QorGripDimensionsRailingPost* postSet(QorGrip& grip)
  {
    return QorGripDimensionsRailingPost::cast(grip.firstDimensions());
  }
  // A missing dimension gives -1, which no distance can be, so a comparison fails with a message
  // instead of reading through null.
  static double spanOf(const QorEditDimensionLength* dimension)
  {
    return dimension ? dimension->start().distanceTo(dimension->end()) : -1.0;
  }

  std::unique_ptr<QorGripFactoryRailing> mFactory;
};

// Each flight has one end at a floor and one at the landing, but in opposite order, so a switch
// takes away the start grips of one flight and the end grips of the other. With the landing switch
// alone, flight 0 keeps its start and flight 1 its end.
TEST_F(QorRailingGripsAuditLayoutTest, ExtensionSwitchesLeaveTheirEndsOfTheRunsWithoutGrips)
{
  // Flight 0 starts at the floor and ends at the landing; flight 1 starts at
  // the landing and ends at the floor above.
  const struct {
    const char* name;
    bool floorSwitch, landingSwitch;
    // Whether an extension grip is expected at that end, by flight index and not by position in
    // the list of railings.
    bool flight0Start, flight0End, flight1Start, flight1End;
  } cases[] = {
      {"neither switch: every end", false, false, true, true, true, true},
      {"landing switch: the landing ends have none", false, true, true, false, false, true},
      {"floor switch: the floor ends have none", true, false, false, true, true, false},
      {"both switches: no extension grips", true, true, false, false, false, false},
  };
  const KyDbObjectIdArray railings = addStairRailings();
  ASSERT_EQ(railings.size(), 2u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KyDbObjectId id : railings) {
      // Set from the factory's own data below, since the order of the railings found does not say
      // which flight is which.
      int flight = -1;
      {
        // Both switches are set in every case, because the same two railings serve all four and
        // would otherwise carry over the last case. The scope closes the write before gripsOf
        // opens the railing for read.
        KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
        ASSERT_EQ(railing->setFloorExtensionSwitch(c.floorSwitch), Kymo::eOk);
        ASSERT_EQ(railing->setLandingExtensionSwitch(c.landingSwitch), Kymo::eOk);
        QorGripFactoryRailingTData data;
        ASSERT_EQ(data.init(railing.get()), Kymo::eOk);
        flight = data.flightIndex;
      }
      SCOPED_TRACE(flight);
      const bool wantStart = flight == 0 ? c.flight0Start : c.flight1Start;
      const bool wantEnd = flight == 0 ? c.flight0End : c.flight1End;
      // An end may have more than one extension grip, for instance one for each rail, so the test
      // notes whether an end has any and does not count them.
      bool hasStart = false, hasEnd = false;
      for (auto* extension : all<QorGripRailingExtension>(gripsOf(id)))
        (extension->atStart() ? hasStart : hasEnd) = true;
      EXPECT_EQ(hasStart, wantStart);
      EXPECT_EQ(hasEnd, wantEnd);
    }
  }
}

// Three segments would give three edges and four vertices if each were counted. The one from a
// point to itself must add neither, wherever it stands, so all three cases expect the same two
// edges and three vertices.
TEST_F(QorRailingGripsAuditLayoutTest, ASegmentWithoutLengthGetsNoEdgeAndNoVertex)
{
  const KyGePoint2d a(0, 0), b(5000, 0), c(5000, 3000);
  const struct {
    const char* name;
    std::vector<std::pair<KyGePoint2d, KyGePoint2d>> segments;
  } cases[] = {{"in the middle", {{a, b}, {b, b}, {b, c}}},
               {"at the start", {{a, a}, {a, b}, {b, c}}},
               {"at the end", {{a, b}, {b, c}, {c, c}}}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    std::vector<std::unique_ptr<KyGeCurve2d>> curves;
    for (const auto& [from, to] : t.segments)
      curves.push_back(line(from, to));
    const QorGripPointArray2 grips = gripsOf(addSegments(std::move(curves)));
    const auto edges = all<QorGripRailingEdge>(grips);
    ASSERT_EQ(edges.size(), 2u);
    // Edge grips sit at the middle of their segments: half of 5000 along x for the first, then
    // half of 3000 up the second.
    EXPECT_NEAR(edges[0]->gripPoint().distanceTo({2500, 0, 0}), 0.0, 1e-9);
    EXPECT_NEAR(edges[1]->gripPoint().distanceTo({5000, 1500, 0}), 0.0, 1e-9);
    const auto vertices = all<QorGripRailingVertex>(grips);
    ASSERT_EQ(vertices.size(), 3u);
    const KyGePoint3d expected[] = {{0, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}};
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(vertices[i]->gripPoint().distanceTo(expected[i]), 0.0, 1e-9) << i;
    // Both ends keep their lengthen grips, pointing off the path.
    const auto lengthen = all<QorGripRailingLengthen>(grips);
    // A segment of no length has no direction. When it comes first or last, the lengthen grip has
    // to take its axis from the nearest segment that has one: backwards along the first line, -x,
    // and onwards along the last, +y.
    ASSERT_EQ(lengthen.size(), 2u);
    EXPECT_NEAR((lengthen[0]->xAxis() - KyGeVector3d(-1, 0, 0)).length(), 0.0, 1e-9);
    EXPECT_NEAR((lengthen[1]->xAxis() - KyGeVector3d(0, 1, 0)).length(), 0.0, 1e-9);
  }
}

// An extension grip stands at the extended end of a rail, while its constraint ray has to begin
// where the rail would end with no extension. Otherwise a drag could not bring the extension down
// to nothing, or could take it below.
TEST_F(QorRailingGripsAuditLayoutTest, AnExtensionGripsRayStartsWhereItsRunEndsUnextended)
{
  const KyDbObjectIdArray railings = addStairRailings();
  ASSERT_FALSE(railings.empty());
  const KyDbObjectId id = railings[0];
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    // The lengths differ by position, 300, 310, 320 and 330, so a ray worked out from another
    // position's extension would start at least 10 away, far outside the tolerance.
    for (int position = 0; position < 4; ++position)
      for (const int rail : {1, 2})
        ASSERT_EQ(railing->setExtension(position, rail, 300.0 + 10 * position), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id, KyGeVector3d(0, 1, 0));
  const auto extensions = all<QorGripRailingExtension>(grips);
  ASSERT_FALSE(extensions.empty());
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  for (auto* extension : extensions) {
    SCOPED_TRACE(extension->atStart() ? "start" : "end");
    // Looked up by the grip's own position and rail, so the check also ties each grip to the value
    // it edits.
    const double length = railing->extension(extension->position(), extension->rail());
    auto* ray = QorGripConstrainToLineRay::cast(extension->constraint().get());
    ASSERT_NE(ray, nullptr);
    // Back along the grip's axis by the extension: the run's own end.
    const KyGePoint3d unextended = extension->gripPoint() - extension->xAxis() * length;
    EXPECT_NEAR(ray->origin().distanceTo(unextended), 0.0, 1e-6);
    // Dragged back behind that end, the grip stops at it.
    KyGePoint3d behind = extension->gripPoint() - extension->xAxis() * (length + 500.0);
    // The point is changed in place. It starts 500 behind the run's end, a signed distance of -500
    // along the axis, and must come back at zero or more.
    ASSERT_EQ(ray->constrainPoint(behind), Kymo::eOk);
    EXPECT_GE((behind - unextended).dotProduct(extension->xAxis()), -1e-6);
  }
}

// The preview takes its path once, in setUp, but drawFor is given the railing's id and has to
// place that path by where the railing stands at the time of drawing.
TEST_F(QorRailingGripsAuditLayoutTest, ThePathPreviewFollowsTheRailingAndEmptiesOnNoPath)
{
  const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}, {5000, 3000}});
  QorGripAdditionalGraphicsRailingPath preview;
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(preview.setUp(railing.get()), Kymo::eOk);
  }
  // Moved and turned after the preview took its path: drawn where the railing is now.
  KyGeMatrix3d moved = KyGeMatrix3d::rotation(std::acos(-1.0) / 2.0, KyGeVector3d::kZAxis);
  // Multiplying from the left makes the shift act after the quarter turn. So (5000, 0) turns to
  // (0, 5000) and lands at (1000, 7000, 300), and (5000, 3000) turns to (-3000, 5000) and lands at
  // (-2000, 7000, 300). The other order would turn the shift as well.
  moved.preMultBy(KyGeMatrix3d::translation({1000, 2000, 300}));
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->transformBy(moved), Kymo::eOk);
  }
  AuditRailingLines drawn;
  // Its own colour, whatever the stream draws in around it.
  drawn.pushColorIndex(3);
  preview.drawFor(id, &drawn);
  ASSERT_EQ(drawn.lines.size(), 2u);
  EXPECT_NEAR(drawn.lines[0].first.distanceTo({1000, 2000, 300}), 0.0, 1e-6);
  EXPECT_NEAR(drawn.lines[0].second.distanceTo({1000, 7000, 300}), 0.0, 1e-6);
  EXPECT_NEAR(drawn.lines[1].second.distanceTo({-2000, 7000, 300}), 0.0, 1e-6);
  // The stream's current index was 3 when drawing began, so a recorded 7 shows that the preview
  // set its colour itself.
  for (const std::uint16_t color : drawn.colors)
    EXPECT_EQ(color, 7);
  // A drag that leaves no path: the preview shows nothing, not the old path.
  preview.setPath(nullptr);
  EXPECT_EQ(preview.path().numSegments(), 0);
  AuditRailingLines none;
  preview.drawFor(id, &none);
  EXPECT_TRUE(none.lines.empty());
}

// The two lengths of a post are measured to the ends of the straight segment it stands on. On an
// arc there is no such straight length, so both are hidden, and they must come back once the post
// is on a line again.
TEST_F(QorRailingGripsAuditLayoutTest, APostsLengthsFollowItsDragAndHideOnAnArc)
{
  // A line to (2000, 0), then a half circle to (4000, 0).
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  curves.push_back(line({0, 0}, {2000, 0}));
  // The arc runs through the middle point given, (3000, 1000), so its radius is 1000 and its
  // length 1000 times pi, about 3141.59.
  curves.push_back(std::make_unique<KyGeCircArc2d>(KyGePoint2d(2000, 0), KyGePoint2d(3000, 1000),
                                                   KyGePoint2d(4000, 0)));
  curves.push_back(line({4000, 0}, {4000, -3000}));
  const KyDbObjectId id = addSegments(std::move(curves), {500});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* post = all<QorGripRailingFixedPostPosition>(grips).front();
  auto* set = postSet(*post);
  ASSERT_NE(set, nullptr);
  QorGripHostRecords hot;
  // Makes the editable pair that update later moves. The records stay alive in hot for the rest of
  // the test.
  set->hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(set->previousDimension(), nullptr);
  const struct {
    const char* name;
    KyGePoint3d dragged;
    bool shown;
    // Lengths within the segment, not along the path: (4000, -1000) is 1000 from the last line's
    // start and 2000 from its end. The zeros of the arc are not compared, as nothing is shown
    // there.
    double previous, next;
  } steps[] = {{"along the first line", {1500, 0, 0}, true, 1500, 500},
               {"onto the arc", {3000, 1000, 0}, false, 0, 0},
               {"onto the last line", {4000, -1000, 0}, true, 1000, 2000}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // The dragged point goes to the grip and not to the railing, whose post is still at 500. The
    // update that follows has to take the new place from the grip.
    post->setDraggedPoint(s.dragged);
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
      set->update(railing.get(), 0);
    }
    const bool invisible = set->previousDimension()->flags() & QorEditDimension::kInvisible;
    EXPECT_EQ(!invisible, s.shown);
    // The pair is hidden or shown together, so the second flag is compared with the first.
    EXPECT_EQ(bool(set->nextDimension()->flags() & QorEditDimension::kInvisible), invisible);
    if (s.shown) {
      EXPECT_NEAR(spanOf(set->previousDimension()), s.previous, 1e-6);
      EXPECT_NEAR(spanOf(set->nextDimension()), s.next, 1e-6);
    }
  }
  // The segment a typed length counts from is the one it was dragged onto.
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  // This rests on the last step of the loop having left the post on the third segment. The range
  // is in distance along the path: it starts after the line and the arc, 2000 + 3141.59 = 5141.59,
  // and ends 3000 further on, at 8141.59.
  double start = 0.0, end = 0.0;
  ASSERT_EQ(set->getSegmentRange(railing.get(), start, end), Kymo::eOk);
  EXPECT_NEAR(start, 2000 + 1000 * std::acos(-1.0), 1e-6);
  EXPECT_NEAR(end, start + 3000, 1e-6);
}

// The lift is how far the dimensions must be raised from the post's foot to clear the rails.
// Between the first two calls the foot stays the same and the axes change, so the different
// results come from the plane of the dimensions.
TEST_F(QorRailingGripsAuditLayoutTest, APostsLengthsClearTheRailingOnlyInAnElevation)
{
  const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}}, {1000});
  const QorGripPointArray2 grips = gripsOf(id, KyGeVector3d(0, 1, 0));
  auto* post = all<QorGripRailingFixedPostPosition>(grips).front();
  auto* set = postSet(*post);
  ASSERT_NE(set, nullptr);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  const double guardrail = railing->guardrailHeight();
  ASSERT_GT(guardrail, 0.0);
  const KyGePoint3d foot(1000, 0, 0);
  // The starting values of lift and done differ from the results expected, so a call that writes
  // neither cannot pass.
  double lift = -1.0;
  bool done = false;
  // In a plan the dimensions lie in the railing's plane: nothing to clear.
  ASSERT_EQ(set->computeLift(railing.get(), foot, 0, lift, done), Kymo::eOk);
  EXPECT_TRUE(done);
  EXPECT_EQ(lift, 0.0);
  // Turned upright, as in an elevation: above the guardrail at both segment ends.
  set->setAxes(post->xAxis(), KyGeVector3d::kZAxis);
  // Confirms that the set now stands upright: a plane whose normal is square to z is vertical.
  ASSERT_NEAR(set->planeNormal().dotProduct(KyGeVector3d::kZAxis), 0.0, 1e-12);
  done = false;
  ASSERT_EQ(set->computeLift(railing.get(), foot, 0, lift, done), Kymo::eOk);
  EXPECT_TRUE(done);
  EXPECT_NEAR(lift, guardrail, 1e-6);
  // A point already above the rails needs no lift.
  ASSERT_EQ(
      set->computeLift(railing.get(), foot + KyGeVector3d(0, 0, guardrail + 100), 0, lift, done),
      Kymo::eOk);
  // The lift still held the guardrail height from the call before, so a zero here was written by
  // this one.
  EXPECT_EQ(lift, 0.0);
}

// The post at 500 on a line of 5000 leaves 500 before it and 4500 after it. With the hidden flag
// set, hovering must add no records at all, not merely invisible ones.
TEST_F(QorRailingGripsAuditLayoutTest, HoveringAPostShowsItsTwoLengthsUnlessHidden)
{
  const struct {
    const char* name;
    unsigned flags;
    std::vector<double> lengths;
  } cases[] = {{"shown", 0u, {500, 4500}}, {"hidden on hover", QorGripDimensions::kHidden, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}}, {500});
    const QorGripPointArray2 grips = gripsOf(id);
    auto* set = postSet(*all<QorGripRailingFixedPostPosition>(grips).front());
    ASSERT_NE(set, nullptr);
    set->setFlags(c.flags);
    QorGripHostRecords hovered;
    set->hoverDimension(id, 1.0, hovered.records);
    // Fatal on a mismatch, because the loop below indexes the records by the number of expected
    // lengths.
    ASSERT_EQ(hovered.records.size(), c.lengths.size());
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      SCOPED_TRACE(i);
      const auto* aligned = KyDbAlignedDimension::cast(hovered.records[i]->dimension());
      ASSERT_NE(aligned, nullptr);
      EXPECT_NEAR(aligned->xLine1Point().distanceTo(aligned->xLine2Point()), c.lengths[i], 1e-6);
    }
  }
}

// The hover pair stands where the hot pair will, its feet and its line the
// same way off the path.
TEST_F(QorRailingGripsAuditLayoutTest, AHoveredPostsLengthsStandWhereItsHotLengthsDo)
{
  // Both pairs come from the same set and the same unmoved post, so any difference between them
  // lies in how the two calls place their dimensions.
  const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}}, {500});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* set = postSet(*all<QorGripRailingFixedPostPosition>(grips).front());
  ASSERT_NE(set, nullptr);
  QorGripHostRecords hovered, hot;
  set->hoverDimension(id, 1.0, hovered.records);
  set->hotGripDimension(id, 1.0, hot.records);
  ASSERT_EQ(hovered.records.size(), 2u);
  ASSERT_EQ(hot.records.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* shown = KyDbAlignedDimension::cast(hovered.records[i]->dimension());
    const auto* edited = KyDbAlignedDimension::cast(hot.records[i]->dimension());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(edited, nullptr);
    // The order of the two feet has to agree as well, since the first is compared with the first
    // and the second with the second.
    EXPECT_TRUE(shown->xLine1Point().isEqualTo(edited->xLine1Point()));
    EXPECT_TRUE(shown->xLine2Point().isEqualTo(edited->xLine2Point()));
    EXPECT_TRUE(shown->dimLinePoint().isEqualTo(edited->dimLinePoint()));
  }
}

// A length typed before any hot grip names a segment leaves the post where
// it stands, without a crash.
TEST_F(QorRailingGripsAuditLayoutTest, ALengthTypedBeforeTheGripIsHotLeavesThePost)
{
  const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}}, {500});
  const QorGripPointArray2 grips = gripsOf(id);
  // The grip is fresh from the factory and hotGripDimension has not been called on its dimensions,
  // so no segment has been chosen for the length to count from.
  QorGripDimSetValueRailingFixedPostPreviousLengthNew setter(
      all<QorGripRailingFixedPostPosition>(grips).front());
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  // 800 fits on the line and differs from 500, so a setter that took the first segment anyway
  // would move the post and be noticed.
  setter.setValue(railing.get(), 800.0);
  EXPECT_NEAR(railing->fixedPostDistance(0), 500.0, 1e-6);
}

// Heights are measured along the railing's own normal from its own origin, not as world z, so the
// check holds at whatever level the railing's base lies.
TEST_F(QorRailingGripsAuditLayoutTest, InAPlanAStairRailingsGripsLieInItsBasePlane)
{
  const KyDbObjectIdArray railings = addStairRailings();
  ASSERT_FALSE(railings.empty());
  const KyDbObjectId id = railings[0];
  KyGePoint3d origin;
  KyGeVector3d normal;
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyGeVector3d x, y;
    qorRailingEcs(*railing.get()).getCoordSystem(origin, x, y, normal);
  }
  // Lays the grips out anew for each view, since their places depend on it, and gives one signed
  // height for each grip.
  const auto heights = [&](const KyGeVector3d& view) {
    std::vector<double> found;
    for (const auto& grip : gripsOf(id, view))
      found.push_back((grip->gripPoint() - origin).dotProduct(normal));
    return found;
  };
  const std::vector<double> plan = heights(kAuditRailingPlan);
  // Without this an empty list would pass the loop below unchecked.
  ASSERT_FALSE(plan.empty());
  for (const double h : plan)
    EXPECT_NEAR(h, 0.0, 1e-6);
  // Elsewhere at the post tops and the rails' ends, which climb with the flight.
  const std::vector<double> side = heights(KyGeVector3d(1, 0, 0));
  // The view moves the grips but must not add or drop any on this railing.
  ASSERT_EQ(side.size(), plan.size());
  EXPECT_GT(*std::max_element(side.begin(), side.end()), 500.0);
}

// The segments are 5000, 3000 and 3000 long, so each range starts where the one before it ends and
// the last ends at the full 11000.
TEST_F(QorRailingGripsAuditLayoutTest, ASegmentsDistanceRangeIsMeasuredFromThePathsStart)
{
  const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}, {5000, 3000}, {2000, 3000}});
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  const struct {
    const char* name;
    // A pointer in the table, so the case without a railing goes through the same call as the
    // others.
    const QorDbRailing* railing;
    int segment;
    Kymo::ErrorStatus status;
    double start, end;
  } cases[] = {{"first segment", railing.get(), 0, Kymo::eOk, 0, 5000},
               {"middle segment", railing.get(), 1, Kymo::eOk, 5000, 8000},
               {"last segment", railing.get(), 2, Kymo::eOk, 8000, 11000},
               {"past the last segment", railing.get(), 3, Kymo::eNotApplicable, -1, -1},
               {"before the first", railing.get(), -1, Kymo::eNotApplicable, -1, -1},
               {"no railing", nullptr, 0, Kymo::eNullPtr, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No real distance is negative, so finding -1 after a refused call shows that the outputs were
    // left untouched.
    double start = -1.0, end = -1.0;
    EXPECT_EQ(QorGripDimensionsRailingPost::getSegmentDistances(c.railing, c.segment, start, end),
              c.status);
    EXPECT_NEAR(start, c.start, 1e-9);
    EXPECT_NEAR(end, c.end, 1e-9);
  }
}

// Switching has to work in both directions and on both dimensions, so the steps go off, on and off
// again over the same pair.
TEST_F(QorRailingGripsAuditLayoutTest, ASwitchedOffPostHidesItsEditableLengthsUntilSwitchedOn)
{
  const KyDbObjectId id = addStraightRailing({{0, 0}, {5000, 0}}, {500});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* set = postSet(*all<QorGripRailingFixedPostPosition>(grips).front());
  ASSERT_NE(set, nullptr);
  // Before the pair exists there is nothing to hide.
  set->setSwitchedOff(true);
  QorGripHostRecords hot;
  set->hotGripDimension(id, 1.0, hot.records);
  // The pair has to exist by now, since the loop below reads the flags through both pointers.
  ASSERT_NE(set->previousDimension(), nullptr);
  const struct {
    const char* name;
    bool off;
  } steps[] = {{"switched off", true}, {"switched on", false}, {"off again", true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    set->setSwitchedOff(s.off);
    for (const QorEditDimensionLength* dimension : {set->previousDimension(), set->nextDimension()})
      EXPECT_EQ(bool(dimension->flags() & QorEditDimension::kInvisible), s.off);
  }
}

} // namespace
