// QorRailingGripsTest.cpp - the grips of a selected railing: which its
// factory lays out for a free railing and one on a stair, what a drag, a
// click or a typed value on them does to the railing, and that one undo
// takes each edit back.
#include <cmath>
#include <functional>
#include <numbers>

#include "KyDbTransactionManager.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsRailingPost.h"
#include "QorGripFactoryRailing.h"
#include "QorGripHostRecords.h"
#include "QorGripManager.h"
#include "QorGripOutlineRecorder.h"
#include "QorRailingAnchors.h"
#include "QorRailingCommands.h"
#include "QorRailingGripSetters.h"
#include "QorRailingGrips.h"

namespace {

// Works through short database opens: a helper adds a railing and returns its id, gripsOf opens it
// for read while the factory builds the grips, and drag or type reopens it for write to apply one
// edit. Results are read back under a new guard. Grips keep the place they were made at, so they
// are made again where a test needs them to show an edited railing. Edits that must be undoable
// run inside expectUndoRestores, which compares the drawing's DXF text before and after. The
// shared manager's hide-by-view setting is off during a test and on again after it.
const KyGeVector3d kDown = -KyGeVector3d::kZAxis;

class QorRailingGripsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    // Made once the railing's class is known.
    mFactory = std::make_unique<QorGripFactoryRailing>();
  }
  void TearDown() override
  {
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  /// A free railing along the points with fixed posts at the distances
  /// from its start.
  KyDbObjectId addRailing(const std::vector<KyGePoint2d>& points,
                          const std::vector<double>& posts = {})
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
    EXPECT_EQ(railing->removeAllFixedPosts(), Kymo::eOk);
    // Posts are numbered in the order given, not by distance, and the tests of grip order rely on
    // that: {500, 6000} makes post 1 the further one, {5000, 100} post 0.
    for (const double at : posts)
      EXPECT_EQ(railing->addFixedPost(at, 0), Kymo::eOk);
    return add(std::move(railing));
  }
  /// A railing whose path is a line to (2000, 0), then a half circle to (4000, 0).
  KyDbObjectId addLineAndArcRailing(bool arcFirst)
  {
    auto path = std::make_unique<QorGePolyline2d>();
    auto line = std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(2000, 0));
    // The three points are the start, a point on the way and the end, so this is a half circle of
    // radius 1000 about (3000, 0), some 3141.6 long.
    auto arc = std::make_unique<KyGeCircArc2d>(KyGePoint2d(2000, 0), KyGePoint2d(3000, 1000),
                                               KyGePoint2d(4000, 0));
    if (arcFirst) {
      // The arc has to end where the line starts, at (0, 0), so it is made anew on the left of it.
      // Segments are added in path order, which decides which of them is an end segment.
      arc = std::make_unique<KyGeCircArc2d>(KyGePoint2d(-2000, 0), KyGePoint2d(-1000, 1000),
                                            KyGePoint2d(0, 0));
      path->addSegment(std::make_unique<QorGeSegment2d>(std::move(arc)));
      path->addSegment(std::make_unique<QorGeSegment2d>(std::move(line)));
    } else {
      path->addSegment(std::make_unique<QorGeSegment2d>(std::move(line)));
      path->addSegment(std::make_unique<QorGeSegment2d>(std::move(arc)));
    }
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPath(std::move(path)), Kymo::eOk);
    EXPECT_EQ(railing->removeAllFixedPosts(), Kymo::eOk);
    return add(std::move(railing));
  }
  /// The U stair of the example building, and railings along both its
  /// flights placed by the railing command.
  KyDbObjectIdArray addStairRailings()
  {
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    // The command's output is kept so that a wrong count below can show what the command said.
    const std::string said =
        runCommand("-QorRailingAdd", {"Attach", "Flight", "10500,4000", "12700,4000", ""});
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    // One railing is expected on each of the two flights. A failure here does not stop the test,
    // so the callers check the array themselves before they index it.
    EXPECT_EQ(found.size(), 2u) << said;
    return found;
  }
  // The view direction matters: looking straight down, a fixed post's grip lies in the base plane,
  // while from the side it stands at the top of the post.
  QorGripPointArray2 gripsOf(KyDbObjectId id, const KyGeVector3d& view = kDown)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory->createGrips(railing.get(), 10.0, view, grips), Kymo::eOk);
    return grips;
  }
  // nth counts from 0 among the grips of this type alone, in the factory's order, so it is not a
  // post number: the furthest post comes first, and for posts at {500, 6000} nth 0 is post 1. The
  // result is null when there are fewer grips, and is good only while the array lives.
  template <class Grip> static Grip* find(const QorGripPointArray2& grips, int nth = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && nth-- == 0)
        return found;
    return nullptr;
  }
  // Asks find for match 0, 1, 2 and so on until it returns null, so the first number without a
  // match is the count.
  template <class Grip> static int count(const QorGripPointArray2& grips)
  {
    int n = 0;
    while (find<Grip>(grips, n))
      ++n;
    return n;
  }
  /// The grip's drag applied as the host applies it, the railing open for write.
  static Kymo::ErrorStatus drag(QorGrip& grip, KyDbObjectId id, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(railing.get(), offset);
  }
  // The status is passed back as it is, since some setters return eInvalidInput after applying the
  // value; the caller states which one it expects.
  static Kymo::ErrorStatus type(QorGripDimSetValue& setter, KyDbObjectId id, double value)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    return setter.setValue(railing.get(), value);
  }
  static std::vector<KyGePoint3d> pathOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    EXPECT_EQ(railing->getPathPoints(points), Kymo::eOk);
    return points;
  }
  // The position counts from the path's start even for a post stored from the end: 1000 from the
  // end of a 5000 path reads as 4000.
  static double postAt(KyDbObjectId id, int post)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    return railing->fixedPostPosition(post);
  }
  /// The two lengths a hot fixed-post grip shows.
  static std::pair<double, double> postLengths(QorGripRailingFixedPostPosition& grip)
  {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and a plain return keeps the null pointer from being followed.
    auto* set = QorGripDimensionsRailingPost::cast(grip.firstDimensions());
    EXPECT_NE(set, nullptr);
    if (!set)
      return {};
    QorGripHostRecords host;
    // The set is asked for its hot dimensions before they are read, as they may not exist until
    // then. They stay on the set when this function returns, and a test reads their flags there.
    // The pair of -1 below is a result no distance can have, so a comparison with real lengths
    // fails.
    set->hotGripDimension(grip.objectId(), 1.0, host.records);
    if (!set->previousDimension() || !set->nextDimension())
      return {-1.0, -1.0};
    return {set->previousDimension()->start().distanceTo(set->previousDimension()->end()),
            set->nextDimension()->start().distanceTo(set->nextDimension()->end())};
  }
  /// Runs the edit as one undo step; undone, the drawing is as before.
  void expectUndoRestores(const std::function<void()>& edit)
  {
    // The whole DXF text is compared, so a side effect elsewhere in the drawing that undo leaves
    // behind is caught as well.
    const std::string before = dxf();
    KyDbUndoController& undo = *drawing()->undoController();
    undo.beginGroup();
    edit();
    undo.endGroup();
    // An edit that did nothing would pass the undo check by itself, so the drawing must differ
    // first. Edits that drop their status rely on this line to show that they took effect.
    EXPECT_NE(dxf(), before);
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(dxf(), before);
  }

  std::unique_ptr<QorGripFactoryRailing> mFactory;
};

/// An end vertex's angle set that keeps the points the drag gives it.
class RecordedTurn : public QorGripDimensionsAngle {
public:
  explicit RecordedTurn(QorGrip* grip)
      : QorGripDimensionsAngle(grip, nullptr, {}, {}, {}, {}, KyGeVector3d::kZAxis, kDown, 0.0, 1,
                               1)
  {
  }
  // The points are not passed on to the base, and the two ends of the arc are dropped, as the test
  // compares only the arc's middle and its centre.
  void setPointsAndCentre(const KyGePoint3d&, const KyGePoint3d& arcPoint, const KyGePoint3d&,
                          const KyGePoint3d& centrePoint) override
  {
    arc = arcPoint;
    centre = centrePoint;
  }
  KyGePoint3d arc, centre;
};

// The path runs 5000 along X, then 3000 along Y, 8000 in all, with the corner at distance 5000.
// Expected positions follow from this: 5500 is the point (5000, 500), 500 up the second segment.
const std::vector<KyGePoint2d> kEll = {{0, 0}, {5000, 0}, {5000, 3000}};

TEST_F(QorRailingGripsTest, AFreeRailingGetsItsGripsInOrder)
{
  // Post 1 at 6000 lies 1000 up the second segment. It is the furthest, so its grip comes before
  // that of post 0 although it was added last.
  const QorGripPointArray2 grips = gripsOf(addRailing(kEll, {500, 6000}));
  std::vector<std::string> kinds;
  for (const auto& grip : grips)
    kinds.push_back(grip->isA()->name());
  const std::vector<std::string> expected = {"QorGripRailingFixedPostPosition",
                                             "QorGripRailingFixedPostPosition",
                                             "QorGripRailingLengthen",
                                             "QorGripRailingLengthen",
                                             "QorGripRailingEdge",
                                             "QorGripRailingEdge",
                                             "QorGripRailingReverse",
                                             "QorGripRailingVertex",
                                             "QorGripRailingVertex",
                                             "QorGripRailingVertex"};
  EXPECT_EQ(kinds, expected);
  // The furthest post comes first and points back along the path.
  const auto* furthest = find<QorGripRailingFixedPostPosition>(grips);
  EXPECT_EQ(furthest->postIndex(), 1);
  // The second segment runs along +Y, so back along the path is -Y.
  EXPECT_NEAR((furthest->xAxis() - KyGeVector3d(0, -1, 0)).length(), 0.0, 1e-9);
  EXPECT_EQ(find<QorGripRailingFixedPostPosition>(grips, 1)->postIndex(), 0);
  // The end vertices carry a length and an angle, the middle one nothing.
  const int dimensions[] = {2, 0, 2};
  for (int i = 0; i < 3; ++i) {
    const auto* vertex = find<QorGripRailingVertex>(grips, i);
    ASSERT_EQ(vertex->numDimensions(), dimensions[i]) << i;
    if (dimensions[i]) {
      EXPECT_NE(QorGripDimensionsLengthDelta::cast(vertex->dimensionsAt(0)), nullptr);
      EXPECT_NE(QorGripDimensionsAngle::cast(vertex->dimensionsAt(1)), nullptr);
    }
  }
  // The reverse grip stands beside the middle of the segment holding half the length.
  const auto* reverse = find<QorGripRailingReverse>(grips);
  // Half of 8000 is 4000, which falls on the first segment, 0 to 5000. The grip takes the middle
  // of that segment, 2500, not the point at 4000, and stands 20 to its side.
  EXPECT_NEAR(reverse->gripPoint().distanceTo({2500, 20, 0}), 0.0, 1e-9);
}

// An end segment that is an arc gets no lengthen grip, and its end vertex no length or angle,
// while the straight end keeps them. The vertex at the arc's end still has its grip, so three are
// counted either way.
TEST_F(QorRailingGripsTest, AnArcAtAnEndTakesThatEndsLengthenGripAndVertexDimensions)
{
  const struct {
    const char* name;
    bool arcFirst;
    bool startLengthen, endLengthen;
  } cases[] = {{"arc first", true, false, true}, {"arc last", false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorGripPointArray2 grips = gripsOf(addLineAndArcRailing(c.arcFirst));
    std::vector<bool> atStart;
    // The loop runs until find returns null, so a grip too many shows up in the list just as a
    // missing one does.
    for (int i = 0; auto* lengthen = find<QorGripRailingLengthen>(grips, i); ++i)
      atStart.push_back(lengthen->atStart());
    std::vector<bool> expected;
    if (c.startLengthen)
      expected.push_back(true);
    if (c.endLengthen)
      expected.push_back(false);
    EXPECT_EQ(atStart, expected);
    ASSERT_EQ(count<QorGripRailingVertex>(grips), 3);
    EXPECT_EQ(find<QorGripRailingVertex>(grips, 0)->numDimensions(), c.startLengthen ? 2 : 0);
    EXPECT_EQ(find<QorGripRailingVertex>(grips, 2)->numDimensions(), c.endLengthen ? 2 : 0);
  }
}

TEST_F(QorRailingGripsTest, WhichFixedPostsGetGripsAndWhichIsFurthest)
{
  // With {700, 700, 100} posts 0 and 1 tie, and post 0 is taken as the furthest, so the order
  // stays 0, 1, 2. With 9000 stored on a path of 1000, post 0 counts as standing at 1000, keeps
  // its grip and is still further along than post 1 at 200.
  const struct {
    const char* name;
    std::vector<double> posts;
    std::vector<int> order;
  } cases[] = {{"two at one distance: the lower number is furthest", {700, 700, 100}, {0, 1, 2}},
               {"stored past the path's end: held at the end", {9000, 200}, {0, 1}},
               {"none on the path", {}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {1000, 0}}, {});
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      // Stored past the end as a later, shorter path would leave them.
      for (const double at : c.posts)
        ASSERT_EQ(railing->addFixedPost(at, 0, false), Kymo::eOk);
    }
    const QorGripPointArray2 grips = gripsOf(id);
    std::vector<int> order;
    for (int i = 0; auto* post = find<QorGripRailingFixedPostPosition>(grips, i); ++i)
      order.push_back(post->postIndex());
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(QorRailingGripsTest, AFixedPostShowsItsLengthsAndTakesTypedOnes)
{
  const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}}, {500, 2500});
  QorGripPointArray2 grips = gripsOf(id);
  // Post 1 at 2500 is further along and comes first, so the second post grip is that of post 0.
  auto* post = find<QorGripRailingFixedPostPosition>(grips, 1);
  ASSERT_EQ(post->postIndex(), 0);
  auto [previous, next] = postLengths(*post);
  // The lengths run to the ends of the segment, not to the neighbouring post: 500 back to the
  // start and 5000 - 500 = 4500 onward, although post 1 stands at 2500.
  EXPECT_NEAR(previous, 500.0, 1e-6);
  EXPECT_NEAR(next, 4500.0, 1e-6);
  auto* set = QorGripDimensionsRailingPost::cast(post->firstDimensions());
  // A post that isn't furthest along has its previous length focal.
  EXPECT_TRUE(set->previousDimension()->flags() & QorEditDimension::kFocal);
  EXPECT_FALSE(set->nextDimension()->flags() & QorEditDimension::kFocal);
  QorGripDimSetValueRailingFixedPostPreviousLengthNew previousSetter(post);
  // Applied, and 3 all the same.
  EXPECT_EQ(type(previousSetter, id, 800), Kymo::eInvalidInput);
  EXPECT_NEAR(postAt(id, 0), 800.0, 1e-9);
  // The grips are made again because the old ones belong to the post's former place at 500. The
  // pointers post and set came from the old array and are not used past this line.
  grips = gripsOf(id);
  std::tie(previous, next) = postLengths(*find<QorGripRailingFixedPostPosition>(grips, 1));
  EXPECT_NEAR(previous, 800.0, 1e-6);
  EXPECT_NEAR(next, 4200.0, 1e-6);
}

TEST_F(QorRailingGripsTest, TypedPostLengthsStayWithinThePostsSegment)
{
  // On the first segment the result is held between 0 and 5000: a previous length of 9000 gives
  // 5000, a next length of 9000 gives 5000 - 9000, held at 0, and a next length of 1000 gives
  // 4000. On the second segment the count starts at the corner, so 1000 gives 5000 + 1000 = 6000.
  const struct {
    const char* name;
    bool previous;
    double value;
    double at;
  } cases[] = {{"previous longer than the segment: at its end", true, 9000, 5000},
               {"next longer than the segment: at its start", false, 9000, 0},
               {"next length", false, 1000, 4000},
               {"on the second segment, from its start", true, 1000, 6000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case whose result lies past the corner starts its post on the second segment, 500 beyond
    // the corner; the others start at 2000 on the first.
    const bool second = c.at > 5000;
    const KyDbObjectId id = addRailing(kEll, {second ? 5500.0 : 2000.0});
    const QorGripPointArray2 grips = gripsOf(id);
    auto* post = find<QorGripRailingFixedPostPosition>(grips);
    postLengths(*post);
    QorGripDimSetValueRailingFixedPostPreviousLengthNew previous(post);
    QorGripDimSetValueRailingFixedPostNextLengthNew next(post);
    // Casting one operand to the base class gives the two setter types a common type, which the
    // conditional operator needs. eInvalidInput comes back although the value is applied, so the
    // position compared below is what proves the edit.
    EXPECT_EQ(type(c.previous ? static_cast<QorGripDimSetValue&>(previous) : next, id, c.value),
              Kymo::eInvalidInput);
    EXPECT_NEAR(postAt(id, 0), c.at, 1e-9);
  }
}

TEST_F(QorRailingGripsTest, APostOnAnArcShowsNoLengths)
{
  const KyDbObjectId id = addLineAndArcRailing(false);
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    // The line takes the first 2000 of the path, so a post at 3000 stands 1000 along the arc.
    ASSERT_EQ(railing->addFixedPost(3000, 0), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(id);
  auto* post = find<QorGripRailingFixedPostPosition>(grips);
  ASSERT_NE(post, nullptr);
  auto* set = QorGripDimensionsRailingPost::cast(post->firstDimensions());
  QorGripHostRecords hovered;
  set->hoverDimension(id, 1.0, hovered.records);
  // Hovering adds no record for a post on an arc. A hot grip still gets both dimensions, only
  // marked invisible, so whoever reads them from the set finds them there.
  EXPECT_TRUE(hovered.records.empty());
  EXPECT_TRUE(set->isArc());
  QorGripHostRecords hot;
  set->hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(set->previousDimension(), nullptr);
  EXPECT_TRUE(set->previousDimension()->flags() & QorEditDimension::kInvisible);
  EXPECT_TRUE(set->nextDimension()->flags() & QorEditDimension::kInvisible);
}

TEST_F(QorRailingGripsTest, HoveringAStraightPostAddsTwoDimensionsEachTime)
{
  const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}}, {500});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* set = QorGripDimensionsRailingPost::cast(
      find<QorGripRailingFixedPostPosition>(grips)->firstDimensions());
  QorGripHostRecords hovered;
  // Each call appends its two dimensions and keeps what the list already holds, so two hovers make
  // four records.
  set->hoverDimension(id, 1.0, hovered.records);
  set->hoverDimension(id, 1.0, hovered.records);
  EXPECT_EQ(hovered.records.size(), 4u);
}

TEST_F(QorRailingGripsTest, DraggedFixedPostsLandOnThePath)
{
  // The grip starts at (1000, 0) and the dragged point goes to the nearest place on the path.
  // (5500, 9000) lands on the path's end at 8000. (1300, 700) drops straight down to 1300. (5200,
  // 500) is 200 from the second segment and further from the corner, so it lands 500 up that
  // segment, at 5500.
  const struct {
    const char* name;
    KyGeVector3d offset;
    double at;
  } cases[] = {{"past the end: at the end", {4500, 9000, 0}, 8000},
               {"sideways: at the nearest point", {300, 700, 0}, 1300},
               {"round the corner", {4200, 500, 0}, 5500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing(kEll, {1000});
    const QorGripPointArray2 grips = gripsOf(id);
    EXPECT_EQ(drag(*find<QorGripRailingFixedPostPosition>(grips), id, c.offset), Kymo::eOk);
    EXPECT_NEAR(postAt(id, 0), c.at, 1e-6);
  }
}

TEST_F(QorRailingGripsTest, APostCountedFromTheEndLandsWhereItWasDragged)
{
  const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->addFixedPost(1000, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  }
  ASSERT_NEAR(postAt(id, 0), 4000.0, 1e-9);
  const QorGripPointArray2 grips = gripsOf(id);
  // A drag of -500 takes the post from 4000 to 3500, which is 1500 from the end. The flag has to
  // stay kFromEnd, so the new position must be turned into a distance from the end before it is
  // stored.
  EXPECT_EQ(drag(*find<QorGripRailingFixedPostPosition>(grips), id, {-500, 0, 0}), Kymo::eOk);
  EXPECT_NEAR(postAt(id, 0), 3500.0, 1e-6);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(railing->fixedPostFlags(0), QorRailingFixedPost::kFromEnd);
}

TEST_F(QorRailingGripsTest, VertexDragsMoveTheSegmentEndsAtTheVertex)
{
  // Only the named vertex moves, and the far ends of its segments stay. The Z of a drag is
  // dropped, so (0, 300, 900) gives the same path as (0, 300, 0). A zero drag returns eOk as well.
  const struct {
    const char* name;
    int vertex;
    KyGeVector3d offset;
    std::vector<KyGePoint3d> path;
  } cases[] = {
      {"inner vertex: both neighbours stretch",
       1,
       {300, 0, 0},
       {{0, 0, 0}, {5300, 0, 0}, {5000, 3000, 0}}},
      {"first vertex", 0, {-300, 0, 0}, {{-300, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}},
      {"last vertex", 2, {0, 300, 0}, {{0, 0, 0}, {5000, 0, 0}, {5000, 3300, 0}}},
      {"height of a drag is dropped", 2, {0, 300, 900}, {{0, 0, 0}, {5000, 0, 0}, {5000, 3300, 0}}},
      {"zero drag changes nothing", 1, {0, 0, 0}, {{0, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing(kEll);
    const QorGripPointArray2 grips = gripsOf(id);
    EXPECT_EQ(drag(*find<QorGripRailingVertex>(grips, c.vertex), id, c.offset), Kymo::eOk);
    const std::vector<KyGePoint3d> path = pathOf(id);
    ASSERT_EQ(path.size(), c.path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
      EXPECT_NEAR(path[i].distanceTo(c.path[i]), 0.0, 1e-9) << i;
  }
}

TEST_F(QorRailingGripsTest, AnEndVertexDragShowsItsTurnOnTheShortSide)
{
  // From 350 degrees to 10 degrees about the fixed start: a turn of 20.
  const double a = 350.0 * std::numbers::pi / 180.0, b = 10.0 * std::numbers::pi / 180.0;
  // Both positions are 1000 from the origin, so the radius is settled and only the side of the arc
  // is in question. The plain mean of the two angles, (350 + 10) / 2 = 180, would put its middle
  // at (-1000, 0).
  const KyDbObjectId id = addRailing({{0, 0}, {1000 * std::cos(a), 1000 * std::sin(a)}});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* last = find<QorGripRailingVertex>(grips, 1);
  ASSERT_NE(QorGripDimensionsAngle::cast(last->dimensionsAt(1)), nullptr);
  // The same set, keeping what the drag shows it.
  last->setDimensions(std::make_unique<RecordedTurn>(last));
  // This second recorder stands where the angle set was found, at index 1. Its plain pointer is
  // taken before the grip becomes the owner, since the unique_ptr is empty after the move.
  auto turn = std::make_unique<RecordedTurn>(last);
  const RecordedTurn* angle = turn.get();
  last->addDimensions(std::move(turn));
  const KyGeVector3d offset(1000 * (std::cos(b) - std::cos(a)), 1000 * (std::sin(b) - std::sin(a)),
                            0);
  EXPECT_EQ(drag(*last, id, offset), Kymo::eOk);
  // The arc's middle lies at 0 degrees, not at 180.
  EXPECT_NEAR(angle->arc.distanceTo({1000, 0, 0}), 0.0, 1e-6);
  EXPECT_NEAR(angle->centre.distanceTo({0, 0, 0}), 0.0, 1e-9);
}

TEST_F(QorRailingGripsTest, EdgeDragsMoveStraightEdgesAndBulgeArcs)
{
  // The arc's middle (3000, 1000), dragged down by 1000, lies on the chord from (2000, 0) to
  // (4000, 0). Three points in a line fix no circle, so the arc is left as it was, and the drag
  // still returns eOk.
  const struct {
    const char* name;
    bool arc;
    KyGeVector3d offset;
    std::vector<KyGePoint3d> path;
  } cases[] = {{"a straight edge moves and its neighbour follows",
                false,
                {0, -400, 0},
                {{0, -400, 0}, {5000, -400, 0}, {5000, 3000, 0}}},
               {"an arc's middle onto its chord leaves it",
                true,
                {0, -1000, 0},
                {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = c.arc ? addLineAndArcRailing(false) : addRailing(kEll);
    const QorGripPointArray2 grips = gripsOf(id);
    // Edge 1 is the arc, the second segment of that railing.
    EXPECT_EQ(drag(*find<QorGripRailingEdge>(grips, c.arc ? 1 : 0), id, c.offset), Kymo::eOk);
    const std::vector<KyGePoint3d> path = pathOf(id);
    ASSERT_EQ(path.size(), c.path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
      EXPECT_NEAR(path[i].distanceTo(c.path[i]), 0.0, 1e-9) << i;
  }
  // Elsewhere the arc passes through its ends and the dragged middle.
  const KyDbObjectId id = addLineAndArcRailing(false);
  const QorGripPointArray2 grips = gripsOf(id);
  // The middle goes from (3000, 1000) to (3000, 1500) and the arc is made anew through its old
  // ends and that point. The checks therefore ask that the point lies on the arc and that the path
  // still ends at (4000, 0).
  EXPECT_EQ(drag(*find<QorGripRailingEdge>(grips, 1), id, {0, 500, 0}), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  const KyGeCircArc2d* arc = railing->path()->segmentAt(1)->circularArc();
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->isOn({3000, 1500}, KyGeTol(1e-6, 1e-6)));
  EXPECT_EQ(railing->path()->endPoint(), KyGePoint2d(4000, 0));
}

TEST_F(QorRailingGripsTest, TheEdgeGripOfAOneSegmentRailingMovesItWhole)
{
  // With no neighbour to stretch, both ends take the offset and the segment keeps its length and
  // direction. The tooltip differs from the one on a longer path, which reads "Move the edge".
  const KyDbObjectId id = addRailing({{0, 0}, {1000, 0}});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* edge = find<QorGripRailingEdge>(grips);
  EXPECT_STREQ(edge->toolTip(nullptr), "Move the railing");
  EXPECT_EQ(drag(*edge, id, {0, 250, 0}), Kymo::eOk);
  EXPECT_EQ(pathOf(id), (std::vector<KyGePoint3d>{{0, 250, 0}, {1000, 250, 0}}));
}

TEST_F(QorRailingGripsTest, LengthenGripsStretchAnEndOrRemoveItsSegment)
{
  // A drag of -3000 on the last segment, which is 3000 long, brings its end onto its start. A
  // segment without length is not kept, so the path drops to two points and now ends at the
  // corner.
  const struct {
    const char* name;
    bool atStart;
    KyGeVector3d offset;
    std::vector<KyGePoint3d> path;
  } cases[] = {
      {"end out by 500", false, {0, 500, 0}, {{0, 0, 0}, {5000, 0, 0}, {5000, 3500, 0}}},
      {"start out by 500", true, {-500, 0, 0}, {{-500, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}},
      {"end onto its segment's start", false, {0, -3000, 0}, {{0, 0, 0}, {5000, 0, 0}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing(kEll);
    const QorGripPointArray2 grips = gripsOf(id);
    auto* lengthen = find<QorGripRailingLengthen>(grips, c.atStart ? 0 : 1);
    ASSERT_EQ(lengthen->atStart(), c.atStart);
    // The preview follows the drag.
    auto preview = std::make_shared<QorGripAdditionalGraphicsRailingPath>();
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
      // The preview gets its first path from the railing. After that the drag has to hand it the
      // new one, which the test can see because it shares the preview with the grip.
      ASSERT_EQ(preview->setUp(railing.get()), Kymo::eOk);
    }
    lengthen->setAdditionalGraphics(preview);
    EXPECT_EQ(drag(*lengthen, id, c.offset), Kymo::eOk);
    const std::vector<KyGePoint3d> path = pathOf(id);
    ASSERT_EQ(path.size(), c.path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
      EXPECT_NEAR(path[i].distanceTo(c.path[i]), 0.0, 1e-9) << i;
    // A path of straight segments has one segment fewer than it has points, so the removal case
    // must leave the preview with a single segment.
    EXPECT_EQ(preview->path().numSegments(), int(c.path.size()) - 1);
    EXPECT_NEAR(preview->path().endPoint().distanceTo({c.path.back().x, c.path.back().y}), 0.0,
                1e-9);
  }
}

TEST_F(QorRailingGripsTest, ThePathPreviewIsNoRailingsWithoutOne)
{
  QorGripAdditionalGraphicsRailingPath preview;
  // Without a railing setUp is refused. A null path leaves the preview with an empty path rather
  // than none, so path() can still be asked for its segments.
  EXPECT_EQ(preview.setUp(nullptr), Kymo::eWrongObjectType);
  preview.setPath(nullptr);
  EXPECT_EQ(preview.path().numSegments(), 0);
}

TEST_F(QorRailingGripsTest, TypedEndSegmentValuesRebuildItStraight)
{
  // The end segment is rebuilt from the vertex it shares with the rest of the path. A start length
  // of 2000 is laid back from (5000, 0) to (3000, 0). A typed length of -1000 points the other
  // way, to (5000, -1000), but a change that goes past 0, 5000 - 9000, removes the segment. The
  // last segment runs along +Y, so a turn of -90 degrees lays its 3000 along +X, to (8000, 0).
  const struct {
    const char* name;
    bool lengthen; // else the vertex setters
    bool atStart;
    QorRailingEndSegmentChange change;
    double value;
    std::vector<KyGePoint3d> path;
  } cases[] = {{"new end length",
                true,
                false,
                QorRailingEndSegmentChange::kLength,
                1000,
                {{0, 0, 0}, {5000, 0, 0}, {5000, 1000, 0}}},
               {"new start length",
                true,
                true,
                QorRailingEndSegmentChange::kLength,
                2000,
                {{3000, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}},
               {"0 removes the end segment",
                false,
                false,
                QorRailingEndSegmentChange::kLength,
                0,
                {{0, 0, 0}, {5000, 0, 0}}},
               {"a negative length points back",
                false,
                false,
                QorRailingEndSegmentChange::kLength,
                -1000,
                {{0, 0, 0}, {5000, 0, 0}, {5000, -1000, 0}}},
               {"a change",
                true,
                false,
                QorRailingEndSegmentChange::kLengthChange,
                500,
                {{0, 0, 0}, {5000, 0, 0}, {5000, 3500, 0}}},
               {"a change past 0 removes it",
                false,
                true,
                QorRailingEndSegmentChange::kLengthChange,
                -9000,
                {{5000, 0, 0}, {5000, 3000, 0}}},
               {"a turn of 0 keeps it",
                false,
                false,
                QorRailingEndSegmentChange::kTurn,
                0,
                {{0, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}},
               {"a quarter turn clockwise",
                false,
                false,
                QorRailingEndSegmentChange::kTurn,
                -std::numbers::pi / 2,
                {{0, 0, 0}, {5000, 0, 0}, {8000, 0, 0}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing(kEll);
    const QorGripPointArray2 grips = gripsOf(id);
    // Index 0 is the start for both kinds of grip, while the end is the second lengthen grip but
    // the third vertex. The cast gives both operands the common type QorGrip*.
    QorGrip* grip =
        c.lengthen ? static_cast<QorGrip*>(find<QorGripRailingLengthen>(grips, c.atStart ? 0 : 1))
                   : find<QorGripRailingVertex>(grips, c.atStart ? 0 : 2);
    std::unique_ptr<QorGripDimSetValue> setter;
    using Change = QorRailingEndSegmentChange;
    // The branches follow the table, where a turn is paired only with a vertex. A lengthen case
    // marked kTurn would fall into the next branch and get the Delta setter, so a new case of that
    // sort needs a branch of its own.
    if (c.lengthen && c.change == Change::kLength)
      setter = std::make_unique<QorGripDimSetValueRailingLengthenNew>(grip);
    else if (c.lengthen)
      setter = std::make_unique<QorGripDimSetValueRailingLengthenDelta>(grip);
    else if (c.change == Change::kLength)
      setter = std::make_unique<QorGripDimSetValueRailingVertexNew>(grip);
    else if (c.change == Change::kLengthChange)
      setter = std::make_unique<QorGripDimSetValueRailingVertexDelta>(grip);
    else
      setter = std::make_unique<QorGripDimSetValueRailingVertexAngle>(grip);
    EXPECT_EQ(type(*setter, id, c.value), Kymo::eOk);
    const std::vector<KyGePoint3d> path = pathOf(id);
    ASSERT_EQ(path.size(), c.path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
      EXPECT_NEAR(path[i].distanceTo(c.path[i]), 0.0, 1e-9) << i;
  }
}

TEST_F(QorRailingGripsTest, SettersAndGripsRefuseWithoutARailing)
{
  const KyDbObjectId id = addRailing(kEll, {1000});
  const QorGripPointArray2 grips = gripsOf(id);
  auto* post = find<QorGripRailingFixedPostPosition>(grips);
  auto* vertex = find<QorGripRailingVertex>(grips);
  // Grips answer a null entity with eWrongObjectType, setters with eInvalidInput. A zero offset
  // returns eOk even without an entity, which means the offset is looked at first.
  EXPECT_EQ(post->applyGripMove(nullptr, {10, 0, 0}), Kymo::eWrongObjectType);
  EXPECT_EQ(vertex->applyGripMove(nullptr, {10, 0, 0}), Kymo::eWrongObjectType);
  EXPECT_EQ(vertex->applyGripMove(nullptr, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(QorGripDimSetValueRailingVertexNew(vertex).setValue(nullptr, 10), Kymo::eInvalidInput);
  EXPECT_EQ(QorGripDimSetValueRailingFixedPostNextLengthNew(post).setValue(nullptr, 10),
            Kymo::eInvalidInput);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 none;
  EXPECT_EQ(mFactory->createGrips(nullptr, 10.0, kDown, none), Kymo::eWrongObjectType);
  EXPECT_TRUE(none.empty());
}

TEST_F(QorRailingGripsTest, ExtensionDragsChangeTheExtensionAndMoveThePosts)
{
  // The extension is held at 0, but the posts move by the whole drag: from 50, a drag of -80
  // stores 0 and still takes post 0 from 1000 to 920, not to 950. At the other end an outward drag
  // of 100 moves post 1 from 3000 to 2900, and post 0 stays.
  const struct {
    const char* name;
    bool atStart;
    double before;
    double drag;
    double stored;
    double postShift;
  } cases[] = {{"start out by 100", true, 300, 100, 400, 100},
               {"start in by 80 past 0", true, 50, -80, 0, -80},
               {"end out by 100", false, 300, 100, 400, -100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}}, {1000});
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(railing->addFixedPost(2000, QorRailingFixedPost::kFromEnd), Kymo::eOk);
      ASSERT_EQ(
          railing->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kMainPostBit),
          Kymo::eOk);
    }
    QorGripFactoryRailingTData data;
    data.startPosition = 1;
    data.endPosition = 0;
    QorGripRailingExtension grip(mFactory.get(), nullptr);
    // Rail 2 is the guardrail and rail 1 the handrail, as the tooltips checked in
    // EveryRailingGripNamesItself show. The position the grip writes to comes from data: 1 for the
    // start, 0 for the end.
    grip.setExtension(c.atStart, 2, data);
    // The axis points off the path at the grip's own end, so a positive drag means outward for the
    // start and the end alike.
    grip.setXAxis(c.atStart ? -KyGeVector3d::kXAxis : KyGeVector3d::kXAxis);
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(railing->setExtension(grip.position(), grip.rail(), c.before), Kymo::eOk);
    }
    EXPECT_EQ(drag(grip, id, grip.xAxis() * c.drag), Kymo::eOk);
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->extension(grip.position(), grip.rail()), c.stored);
    // The posts of that end move; the others stay.
    EXPECT_NEAR(railing->fixedPostPosition(0), 1000 + (c.atStart ? c.postShift : 0), 1e-9);
    EXPECT_NEAR(railing->fixedPostPosition(1), 3000 + (c.atStart ? 0 : c.postShift), 1e-9);
  }
}

TEST_F(QorRailingGripsTest, TypedExtensionsStoreNoLessThan0AndMoveThePosts)
{
  // The extension starts at 5. A new length is held at 0 before the posts move, so -20 shifts them
  // by 0 - 5 = -5. A change shifts them by the typed amount, so -20 moves them by -20 although
  // only 5 could be taken off. eInvalidInput comes back in each case although the value is stored.
  const struct {
    const char* name;
    bool change;
    double value;
    double stored;
    double shift;
  } cases[] = {{"new length -20", false, -20, 0, -5},
               {"new length 40", false, 40, 40, 35},
               {"change -20", true, -20, 0, -20},
               {"change 10", true, 10, 15, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}}, {1000});
    QorGripFactoryRailingTData data;
    QorGripRailingExtension grip(mFactory.get(), nullptr);
    grip.setExtension(true, 1, data);
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      // There is no guardrail here on purpose of the case: beside one, a handrail's extension
      // moves no post, as the next test shows.
      ASSERT_EQ(railing->setComponentFlags(QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit),
                Kymo::eOk);
      ASSERT_EQ(railing->setExtension(grip.position(), grip.rail(), 5), Kymo::eOk);
    }
    QorGripDimSetValueRailingExtensionNew fresh(&grip);
    QorGripDimSetValueRailingExtensionDelta delta(&grip);
    EXPECT_EQ(type(c.change ? static_cast<QorGripDimSetValue&>(delta) : fresh, id, c.value),
              Kymo::eInvalidInput);
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->extension(grip.position(), grip.rail()), c.stored);
    EXPECT_NEAR(railing->fixedPostPosition(0), 1000 + c.shift, 1e-9);
  }
}

TEST_F(QorRailingGripsTest, AHandrailExtensionBesideAGuardrailMovesNoPost)
{
  // The handrail's extension grows from 0 to 100 while the post stays at 1000, because the railing
  // also has a guardrail. In the test before, without a guardrail, the same kind of grip moves the
  // post.
  const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}}, {1000});
  QorGripFactoryRailingTData data;
  QorGripRailingExtension grip(mFactory.get(), nullptr);
  grip.setExtension(true, 1, data);
  grip.setXAxis(-KyGeVector3d::kXAxis);
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setComponentFlags(QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit |
                                         QorDbRailing::kMainPostBit),
              Kymo::eOk);
    // Position 1 is the start for data left at its defaults, the same place the grip writes to and
    // the last check reads.
    ASSERT_EQ(railing->setExtension(1, QorDbRailing::kHandrailBit, 0), Kymo::eOk);
  }
  EXPECT_EQ(drag(grip, id, {-100, 0, 0}), Kymo::eOk);
  EXPECT_EQ(postAt(id, 0), 1000);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(railing->extension(1, QorDbRailing::kHandrailBit), 100);
}

TEST_F(QorRailingGripsTest, AStairRailingGetsPostAndExtensionGripsByItsFlight)
{
  const KyDbObjectIdArray railings = addStairRailings();
  ASSERT_EQ(railings.size(), 2u);
  // Taken from the stair inside the loop and checked after it; the expected end position of each
  // railing depends on it.
  int flights = 0;
  for (std::size_t i = 0; i < railings.size(); ++i) {
    SCOPED_TRACE(i);
    const QorGripPointArray2 grips = gripsOf(railings[i]);
    QorGripFactoryRailingTData data;
    {
      KyDbOpenGuard<QorDbRailing> railing(railings[i], KyDbOpenMode::eForRead);
      ASSERT_EQ(data.init(railing.get()), Kymo::eOk);
      KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
      KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead);
      flights = stair->flightCount();
    }
    EXPECT_FALSE(data.isFree);
    ASSERT_TRUE(data.isAutomatic);
    // A start is at a floor, 1, on the first flight and at a landing, 3, on a later one; an end is
    // 0 on the last flight and 2 before it. With two flights that gives 1 and 2 for the first
    // railing's flight, 3 and 0 for the other.
    EXPECT_EQ(data.startPosition, data.flightIndex > 0 ? 3 : 1);
    EXPECT_EQ(data.endPosition, data.flightIndex < flights - 1 ? 2 : 0);
    // While the railing is placed automatically, nothing that edits its path directly is offered:
    // no vertex, edge, lengthen or reverse grip, and no offset grip either.
    for (const auto& grip : grips)
      EXPECT_TRUE(QorGripRailingFixedPostPosition::cast(grip.get()) ||
                  QorGripRailingExtension::cast(grip.get()))
          << grip->isA()->name();
    // Two is the least there can be, one run with a grip at each end; a railing with more rail
    // runs has more.
    ASSERT_GE(count<QorGripRailingExtension>(grips), 2);
    // Guardrail runs first, each run's start before its end.
    const auto* first = find<QorGripRailingExtension>(grips);
    EXPECT_TRUE(first->atStart());
    EXPECT_FALSE(find<QorGripRailingExtension>(grips, 1)->atStart());
    EXPECT_EQ(first->position(), data.startPosition);
  }
  EXPECT_EQ(flights, 2);
}

TEST_F(QorRailingGripsTest, AStairRailingPlacedByHandGetsStartAndEndGrips)
{
  const KyDbObjectIdArray railings = addStairRailings();
  ASSERT_FALSE(railings.empty());
  const KyDbObjectId id = railings[0];
  double tread = 0.0, before = 0.0;
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
    // The anchor's automatic setting decides which grips appear: with it off, two offset grips
    // take the place of the extension grips. The block then closes the anchor, since the drag has
    // to write to it.
    ASSERT_EQ(anchor->setAutomatic(false), Kymo::eOk);
    before = anchor->startOffset();
    KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead);
    tread = stair->calculator().treadDepth();
  }
  const QorGripPointArray2 grips = gripsOf(id);
  ASSERT_EQ(count<QorGripRailingStartAndEndOffset>(grips), 2);
  EXPECT_EQ(count<QorGripRailingExtension>(grips), 0);
  auto* start = find<QorGripRailingStartAndEndOffset>(grips);
  ASSERT_TRUE(start->atStart());
  EXPECT_STREQ(start->toolTip(nullptr), "Start offset");
  // Up one tread: against the start grip's axis, which points off the stair.
  expectUndoRestores([&] { EXPECT_EQ(drag(*start, id, -start->xAxis() * tread), Kymo::eOk); });
  // The same drag is repeated after the undo, with the same grip. That works because undo has put
  // the railing back to where it stood when the grip was made.
  EXPECT_EQ(drag(*start, id, -start->xAxis() * tread), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
  EXPECT_NEAR(anchor->startOffset(), before + tread, 1e-6);
}

TEST_F(QorRailingGripsTest, AStyleThatLocksExtensionsLeavesOnlyThePostGrips)
{
  const KyDbObjectIdArray railings = addStairRailings();
  ASSERT_FALSE(railings.empty());
  {
    KyDbOpenGuard<QorDbRailing> railing(railings[0], KyDbOpenMode::eForRead);
    // The lock is kept on the style the railing names, not on the railing, and has to be stored
    // before the grips are made, since the factory leaves the extension grips out at that point.
    KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setLocked(QorDbRailingStyle::kExtensions, true), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(railings[0]);
  EXPECT_EQ(count<QorGripRailingExtension>(grips), 0);
  // Equal numbers mean that each grip left belongs to a fixed post.
  EXPECT_EQ(count<QorGripRailingFixedPostPosition>(grips), int(grips.size()));
}

TEST_F(QorRailingGripsTest, TheReverseGripReversesAsTheCommandDoes)
{
  const std::vector<KyGePoint2d> points = {{0, 0}, {3000, 0}, {3000, 2000}};
  // Two railings alike, so that the grip's result can be compared with the command's without
  // working out the reversed path and post position by hand.
  const KyDbObjectId byGrip = addRailing(points, {500}), byCommand = addRailing(points, {500});
  const QorGripPointArray2 grips = gripsOf(byGrip);
  auto* reverse = find<QorGripRailingReverse>(grips);
  ASSERT_NE(reverse, nullptr);
  // The click itself does the edit, with no drag to follow, and reports eHandledGripClick. It is
  // undone for the undo check and then clicked again, so that there is a reversed railing to
  // compare.
  expectUndoRestores([&] { EXPECT_EQ(reverse->hotGrip(0), Kymo::eHandledGripClick); });
  EXPECT_EQ(reverse->hotGrip(0), Kymo::eHandledGripClick);
  ASSERT_EQ(qorReverseRailing(byCommand), Kymo::eOk);
  EXPECT_EQ(pathOf(byGrip), pathOf(byCommand));
  EXPECT_EQ(postAt(byGrip, 0), postAt(byCommand, 0));
  // A grip of a railing that is gone turns back.
  QorGripRailingReverse orphan;
  EXPECT_EQ(orphan.hotGrip(0), Kymo::eInvalidInput);
}

TEST_F(QorRailingGripsTest, OneUndoTakesEachGripEditBack)
{
  const KyDbObjectId id = addRailing(kEll, {1000});
  const QorGripPointArray2 grips = gripsOf(id);
  // Each edit is undone before the next one starts, so one set of grips serves all the cases and
  // still matches the railing. The statuses are dropped; a refused edit shows up because the
  // drawing has to differ.
  const struct {
    const char* name;
    std::function<void()> edit;
  } cases[] = {{"vertex",
                [&] {
                  drag(*find<QorGripRailingVertex>(grips, 1), id, {300, 0, 0});
                }},
               {"edge",
                [&] {
                  drag(*find<QorGripRailingEdge>(grips), id, {0, 200, 0});
                }},
               {"lengthen",
                [&] {
                  drag(*find<QorGripRailingLengthen>(grips, 1), id, {0, 200, 0});
                }},
               {"fixed post",
                [&] {
                  drag(*find<QorGripRailingFixedPostPosition>(grips), id, {300, 0, 0});
                }},
               {"typed end length", [&] {
                  // Typing 0 removes the last segment, so undo has to bring a whole segment back
                  // here, not just move a point.
                  QorGripDimSetValueRailingVertexNew setter(find<QorGripRailingVertex>(grips, 2));
                  type(setter, id, 0);
                }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectUndoRestores(c.edit);
  }
}

TEST_F(QorRailingGripsTest, EveryRailingGripNamesItself)
{
  const struct {
    const KyRxClass* cls;
    int nameId;
    const char* name;
  } cases[] = {{QorGripRailingEdge::desc(), 4453, "Railing edge"},
               {QorGripRailingVertex::desc(), 4455, "Railing vertex"},
               {QorGripRailingLengthen::desc(), 4434, "Lengthen"},
               {QorGripRailingFixedPostPosition::desc(), 4421, "Fixed post"},
               {QorGripRailingEndPostPosition::desc(), 4419, "End post"},
               {QorGripRailingExtension::desc(), 4454, "Rail extension"},
               {QorGripRailingStartAndEndOffset::desc(), 4461, "Railing start and end"},
               {QorGripRailingReverse::desc(), 4456, "Reverse"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls->name());
    // The record found for the class holds the id of the name, and the words are looked up by that
    // id, so the two are checked apart from each other.
    const QorClassInfoRecord* record = findClassInfo(c.cls);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nameResourceId(), c.nameId);
    EXPECT_EQ(qorEdifexText(unsigned(c.nameId)), c.name);
  }
  // The tooltips that say which one it is.
  const QorGripPointArray2 grips = gripsOf(addRailing(kEll, {1000}));
  EXPECT_STREQ(find<QorGripRailingVertex>(grips, 0)->toolTip(nullptr), "Start");
  EXPECT_STREQ(find<QorGripRailingVertex>(grips, 1)->toolTip(nullptr), "Move the vertex");
  EXPECT_STREQ(find<QorGripRailingVertex>(grips, 2)->toolTip(nullptr), "End");
  EXPECT_STREQ(find<QorGripRailingEdge>(grips)->toolTip(nullptr), "Move the edge");
  QorGripFactoryRailingTData data;
  QorGripRailingExtension extension(mFactory.get(), nullptr);
  extension.setExtension(true, 1, data);
  EXPECT_STREQ(extension.toolTip(nullptr), "Handrail extension");
  extension.setExtension(true, 2, data);
  EXPECT_STREQ(extension.toolTip(nullptr), "Guardrail extension");
  // The reverse click is one undo step.
  EXPECT_TRUE(find<QorGripRailingReverse>(grips)->gripData()->flag(QorGripData::kActionGrip));
}

TEST_F(QorRailingGripsTest, AGripKindSwitchedOffIsLeftOut)
{
  const KyDbObjectId id = addRailing(kEll, {1000});
  const std::size_t all = gripsOf(id).size();
  QorGripManager& manager = *qorGripManager();
  // The switch applies to one grip class on one entity class and is kept by the manager, which the
  // factory asks when it lays out grips.
  manager.setGripEnabled(QorGripRailingEdge::desc(), QorDbRailing::desc(), false, false);
  EXPECT_FALSE(manager.isGripEnabled(QorGripRailingEdge::desc(), QorDbRailing::desc(), false));
  EXPECT_FALSE(mFactory->isGripEnabled(QorGripRailingEdge::desc()));
  const QorGripPointArray2 grips = gripsOf(id);
  // Turned on again as soon as the grips are made, before the results are checked, because the
  // setting would otherwise stay off for later tests.
  manager.setGripEnabled(QorGripRailingEdge::desc(), QorDbRailing::desc(), true, false);
  EXPECT_EQ(count<QorGripRailingEdge>(grips), 0);
  // The path has two segments, so exactly two edge grips are missing and no grip of another kind
  // went with them.
  EXPECT_EQ(grips.size(), all - 2);
}

TEST_F(QorRailingGripsTest, InAPlanTheGripsLieInTheBasePlaneElsewhereAtThePostTops)
{
  const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}}, {1000});
  const auto post = [&](const KyGeVector3d& view) {
    // The grips made here live only until the end of this statement. The lambda returns the point
    // by value, so nothing refers to them afterwards.
    return find<QorGripRailingFixedPostPosition>(gripsOf(id, view))->gripPoint();
  };
  EXPECT_EQ(post(kDown).z, 0.0);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  // A railing with a guardrail has its posts' tops taken from its height.
  const double top = railing->guardrailHeight() + railing->mainPost()->topExtension();
  EXPECT_NEAR(post(KyGeVector3d(0, 1, 0)).z, top, 1e-9);
}

} // namespace

namespace {

TEST_F(QorRailingGripsTest, ATakenFixedPostGripIsHeldToThePath)
{
  const KyDbObjectId id = addRailing(kEll, {1000});
  // Seen from the side, the grip stands at the post's top, so the height check below can tell the
  // post's height from the Z of 0 the tested point starts with.
  const QorGripPointArray2 grips = gripsOf(id, KyGeVector3d(0, 1, 0));
  auto* post = find<QorGripRailingFixedPostPosition>(grips);
  // The constraint is made when the grip is first clicked, not when the factory lays it out.
  EXPECT_EQ(post->constraint(), nullptr);
  EXPECT_EQ(post->hotGrip(0), Kymo::eOk);
  auto* onPath = QorGripConstrainToPolyline::cast(post->constraint().get());
  ASSERT_NE(onPath, nullptr);
  ASSERT_TRUE(onPath->hasPath());
  // Off the path and above it, the point goes back onto the path at the post's height.
  KyGePoint3d point(2000, 500, 0);
  EXPECT_EQ(onPath->constrainPoint(point), Kymo::eOk);
  EXPECT_NEAR(point.y, 0.0, 1e-6);
  EXPECT_NEAR(point.z, post->gripPoint().z, 1e-6);
  // Taken again, it keeps the constraint it has.
  EXPECT_EQ(post->hotGrip(0), Kymo::eOk);
  // The very same object is expected, not merely an equal one, so a second click must not build
  // the constraint again.
  EXPECT_EQ(post->constraint().get(), onPath);
}

} // namespace

namespace {

TEST_F(QorRailingGripsTest, APostAtACornerFacesAlongTheSegmentAfterIt)
{
  // A post at 5000 is both at the end of the first segment and at the start of the second. The
  // second one's direction, +Y, counts, so back along the path is -Y; going by the first it would
  // be -X.
  const QorGripPointArray2 grips = gripsOf(addRailing(kEll, {5000, 100}));
  const auto* corner = find<QorGripRailingFixedPostPosition>(grips);
  ASSERT_EQ(corner->postIndex(), 0);
  // The furthest post points back along the path from there.
  EXPECT_NEAR((corner->xAxis() - KyGeVector3d(0, -1, 0)).length(), 0.0, 1e-9);
  EXPECT_NEAR(corner->gripPoint().distanceTo({5000, 0, 0}), 0.0, 1e-9);
}

TEST_F(QorRailingGripsTest, ThePreviewDrawsThePathAndNothingOnceTheRailingIsGone)
{
  const KyDbObjectId id = addRailing(kEll);
  QorGripAdditionalGraphicsRailingPath preview;
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(preview.setUp(railing.get()), Kymo::eOk);
  }
  OutlineRecorder drawn;
  preview.drawFor(id, &drawn);
  // One line is drawn for each of the path's two segments.
  EXPECT_EQ(drawn.lines.size(), 2u);
  {
    // The preview took its path in setUp, before the erase. drawFor is given the railing's id as
    // well, and has to draw nothing once that railing is erased, whatever path the preview holds.
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->erase(), Kymo::eOk);
  }
  OutlineRecorder none;
  preview.drawFor(id, &none);
  EXPECT_TRUE(none.lines.empty());
}

} // namespace

namespace {

TEST_F(QorRailingGripsTest, AnEndVertexCountsItsSegmentsGrowthOutwardAtEitherEnd)
{
  const QorGripPointArray2 grips = gripsOf(addRailing(kEll));
  // Outward is away from the rest of the path: -X at (0, 0), where the first segment runs along
  // +X, and +Y at (5000, 3000). The dimension has to count growth as positive that way at both
  // ends, or the start would show a longer segment as a negative change.
  const struct {
    const char* name;
    int vertex;
    KyGeVector3d out;
  } cases[] = {{"first vertex", 0, {-1, 0, 0}}, {"last vertex", 2, {0, 1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* length = QorGripDimensionsLengthDelta::cast(
        find<QorGripRailingVertex>(grips, c.vertex)->dimensionsAt(0));
    ASSERT_NE(length, nullptr);
    QorGripHostRecords hot;
    // The delta dimension is read only after this call, as it may not exist before. The grips in
    // the array all belong to one railing, so the id of the front one will do.
    length->hotGripDimension(grips.front()->objectId(), 1.0, hot.records);
    ASSERT_NE(length->deltaDimension(), nullptr);
    KyGeVector3d positive;
    ASSERT_TRUE(length->deltaDimension()->positiveDirection(positive));
    EXPECT_NEAR((positive - c.out).length(), 0.0, 1e-9);
  }
}

} // namespace

namespace {

TEST_F(QorRailingGripsTest, TheMoveAfterATypedValueLeavesWhatTheValueDid)
{
  // The host types the value, then moves the grip by the offset its
  // dimension gives: the move starts from where the grip stood.
  const struct {
    // The offset repeats the change the value already made and must not count twice. Length 2000
    // brings the end from (5000, 3000) to (5000, 2000); moving -1000 from the grip's old place
    // gives the same point and a path of 7000, where moving from the new place would give 6000.
    // The post likewise ends at 800, not 600.
    const char* name;
    bool post;
    double value;
    KyGeVector3d offset;
    double length, postAt;
  } cases[] = {{"end length 2000", false, 2000, {0, -1000, 0}, 7000, 1000},
               {"post 800 from its segment's start", true, 800, {-200, 0, 0}, 8000, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing(kEll, {1000});
    const QorGripPointArray2 grips = gripsOf(id);
    QorGrip* grip = c.post ? static_cast<QorGrip*>(find<QorGripRailingFixedPostPosition>(grips))
                           : find<QorGripRailingLengthen>(grips, 1);
    if (c.post) {
      postLengths(*find<QorGripRailingFixedPostPosition>(grips));
      QorGripDimSetValueRailingFixedPostPreviousLengthNew setter(grip);
      // The status is not compared here, as this setter returns eInvalidInput although it applies
      // the value; the post's position at the end shows the result.
      type(setter, id, c.value);
    } else {
      QorGripDimSetValueRailingLengthenNew setter(grip);
      EXPECT_EQ(type(setter, id, c.value), Kymo::eOk);
    }
    EXPECT_EQ(drag(*grip, id, c.offset), Kymo::eOk);
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_NEAR(railing->pathLength(), c.length, 1e-9);
    EXPECT_NEAR(railing->fixedPostPosition(0), c.postAt, 1e-9);
  }
}

} // namespace

namespace {

TEST_F(QorRailingGripsTest, BuildersThatNeedTwoVerticesOrARunSayWhy)
{
  const KyDbObjectId id = addRailing(kEll);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  // Left without init, so it holds no vertices, which is what the first three builders refuse with
  // eNotApplicable. The other one is filled from the railing, so that only the run number 99 is
  // wrong in the last case.
  QorGripFactoryRailingTData none;
  QorGripFactoryRailingTData data;
  ASSERT_EQ(data.init(railing.get()), Kymo::eOk);
  QorGripFactoryRailing& factory = *mFactory;
  // The builders share this list, so a grip added by a call that then refuses would fail the check
  // for that case and for the ones after it.
  QorGripPointArray2 grips;
  const struct {
    const char* name;
    std::function<Kymo::ErrorStatus()> build;
    Kymo::ErrorStatus status;
  } cases[] = {
      {"lengthen grips without vertices",
       [&] { return factory.createLengthenGrips(railing.get(), kDown, grips, none); },
       Kymo::eNotApplicable},
      {"offset grips without vertices",
       [&] { return factory.createOffsetGrips(railing.get(), kDown, grips, none); },
       Kymo::eNotApplicable},
      {"extension grips without vertices",
       [&] { return factory.createRunExtensionGrips(railing.get(), kDown, grips, none, 0, 2); },
       Kymo::eNotApplicable},
      {"a run the railing has not",
       [&] { return factory.createRunExtensionGrips(railing.get(), kDown, grips, data, 99, 2); },
       Kymo::eNullObjectPointer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.build(), c.status);
    EXPECT_TRUE(grips.empty());
  }
  EXPECT_EQ(data.init(nullptr), Kymo::eInvalidInput);
}

} // namespace
