// QorSpaceGeometryCommandsTest.cpp - spaces made from polylines and polygons,
// joined, divided and swapped, free or in a boundary, and the objects their
// floors leave out, as a user runs the commands.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <strings.h>

#include "KyDbPolyline.h"
#include "KyEdCommandStack.h"
#include "QorDbPolygon.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeRing.h"
#include "QorUiCmdSpace.h"

namespace {

// Fixture that draws polylines, spaces and boundaries in the test document, runs a command with
// scripted answers, and then reads the drawing back. Each test passes object handles as picks, an
// empty string for Enter and "^C" for Esc, and judges the outcome by areas, erased flags, boundary
// counts and message numbers. The open guards are kept in short scopes, so that an object is
// closed again before a command or an audit has to open it.
class QorSpaceGeometryCommandsTest : public QorEdifexDocumentTest {
protected:
  // The bare handle text, which is how a test answers a pick prompt with an object.
  static std::string h(KyDbObjectId id) { return id.handle().text(); }
  // Looks for a message by its number in what a command printed. A line break at the start of the
  // message text is dropped before the search, so a message also matches where it begins the
  // output. The number must belong to a message that is not empty.
  static bool says(const std::string& said, unsigned text)
  {
    const std::string wanted = qorEdifexText(text);
    return said.find(wanted.substr(wanted.front() == '\n' ? 1 : 0)) != std::string::npos;
  }
  // The bulges go by vertex index, each shaping the segment that leaves its vertex, and a list
  // shorter than the points is filled up with 0, a straight segment. Thus {0, 1, 0, 0} curves only
  // the second segment.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed,
                           const std::vector<double>& bulges = {})
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  /// A free space on the rectangle, in world coordinates.
  KyDbObjectId addSpace(double x0, double y0, double x1, double y1)
  {
    // The outline itself carries the world coordinates and the space is given no placement of its
    // own. It gets no style either, so tests that audit the drawing must set one first.
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}));
    auto space = std::make_unique<QorDbSpace>();
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    return add(std::move(space));
  }
  /// Rooms of 4000 x 3000 and 3000 x 3000 side by side, edges on the curves
  /// (no width), each room with a space the boundary fits to it.
  KyDbObjectId addTwoRooms(KyDbObjectId& left, KyDbObjectId& right, double height = 0.0)
  {
    // Four lines around 7000 x 3000 and a fifth at x 4000, whose ends lie in the middle of the
    // bottom and top lines. This makes five edges but two rooms, and later edge counts start from
    // these five.
    const std::pair<KyGePoint2d, KyGePoint2d> lines[] = {{{0, 0}, {7000, 0}},
                                                         {{7000, 0}, {7000, 3000}},
                                                         {{7000, 3000}, {0, 3000}},
                                                         {{0, 3000}, {0, 0}},
                                                         {{4000, 0}, {4000, 3000}}};
    std::vector<QorBoundaryEdge> edges;
    for (const auto& [from, to] : lines) {
      QorBoundaryEdge edge;
      EXPECT_EQ(edge.setLine(from, to), Kymo::eOk);
      EXPECT_EQ(edge.setWidth(0.0), Kymo::eOk);
      // Without a positive height the edge keeps its default one. Only the test that compares
      // heights passes a value.
      if (height > 0.0)
        EXPECT_EQ(edge.setHeight(height), Kymo::eOk);
      edges.push_back(edge);
    }
    auto made = std::make_unique<QorDbSpaceBoundary>();
    EXPECT_EQ(made->appendEdges(edges), Kymo::eOk);
    // Must be on before the spaces are added, for it is what makes the boundary fit them to their
    // rooms.
    EXPECT_EQ(made->setManageContainedSpaces(true), Kymo::eOk);
    const KyDbObjectId boundary = add(std::move(made));
    // Each space starts as a 1000 x 1000 square inside its room. Its place picks the room and its
    // size does not matter, since addSpace() of the boundary stretches it: left grows from 1e6 to
    // 12e6 and right from 1e6 to 9e6.
    left = addSpace(1000, 1000, 2000, 2000);
    right = addSpace(5000, 1000, 6000, 2000);
    KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForWrite);
    EXPECT_EQ(open->addSpace(left), Kymo::eOk);
    EXPECT_EQ(open->addSpace(right), Kymo::eOk);
    return boundary;
  }
  // Gives -1 for an object that cannot be opened as a space. No expected area is negative, so such
  // a case fails the comparison instead of crashing the test.
  static double areaOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForRead);
    return space ? space->area() : -1.0;
  }
  // Walks the current space of the drawing and keeps what opens as a QorDbSpace. Polylines,
  // polygons and boundaries fail to open as that class and are passed over, so the size of the
  // result counts spaces alone.
  std::vector<KyDbObjectId> spaces() const
  {
    std::vector<KyDbObjectId> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSpace> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
  // As with areaOf(), -1 marks a space that cannot be opened and stays apart from 0, a space with
  // nothing left out.
  static int interferenceOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForRead);
    return space ? space->interferenceCount() : -1;
  }
};

TEST_F(QorSpaceGeometryCommandsTest, TheGroupRegistersTheGeometryCommandsWithTheirFlags)
{
  // Each command name with the exact flags value it must be registered with. The flags are
  // compared as a whole, so an added flag fails the test as much as a lost one.
  const std::pair<const char*, int> kRegistered[] = {
      {"QorSpaceConvert", 6},          {"QorSpaceJoin", 2},
      {"QorSpaceDivide", 2},           {"QorSpaceSwap", 2},
      {"QorSpaceInterference", 0},     {"QorSpaceToolToLinework", 6},
      {"QorSpaceToolToQorPolygon", 6},
  };
  for (const auto& [name, flags] : kRegistered) {
    SCOPED_TRACE(name);
    const KyEdCommand* registered = command(name);
    // An ASSERT here leaves the whole test, so a command that is not registered also keeps the
    // rest of the table from being checked.
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->flags, flags);
    // The local name may differ from the global one in upper and lower case, but in nothing else.
    EXPECT_EQ(strcasecmp(registered->localName.c_str(), name), 0);
  }
}

// A clockwise square whose first vertex lies away from the origin, raised
// by its elevation: the space stands at that vertex, its outline starts at
// its own origin and runs counter-clockwise.
TEST_F(QorSpaceGeometryCommandsTest, EnterConvertsAPolylineAndTheSpaceStandsAtItsFirstVertex)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  // Up, right and down again: clockwise, 3000 wide and 2000 deep, with no corner at the origin. An
  // outline merely copied over would therefore fail both the direction and the start point checked
  // below.
  const KyGePoint2d corners[] = {{1000, 500}, {1000, 2500}, {4000, 2500}, {4000, 500}};
  for (unsigned i = 0; i < 4; ++i)
    polyline->addVertexAt(i, corners[i]);
  polyline->setClosed(true);
  ASSERT_EQ(polyline->setElevation(300), Kymo::eOk);
  const KyDbObjectId source = add(std::move(polyline));
  // The first Enter takes the default source, a polyline, and the last one takes the default No at
  // the erase question.
  const std::string said = runCommand("QorSpaceConvert", {"", h(source), ""});
  const std::vector<KyDbObjectId> made = spaces();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbSpace> space(made[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(space->location().isEqualTo({1000, 500, 300})) << said;
  EXPECT_NEAR(space->area(), 3000.0 * 2000.0, 1e-6);
  ASSERT_NE(space->outerRing(), nullptr);
  EXPECT_FALSE(space->outerRing()->isClockwise());
  // The start point is in the space's own coordinates. Together with location() it gives the world
  // corner (1000, 500, 300).
  EXPECT_TRUE(space->outerRing()->startPoint().isEqualTo({0, 0}));
  EXPECT_FALSE(source.isErased()) << "erasing is No by default";
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  EXPECT_EQ(space->styleId(), styles.getStandardRecordId()) << "a space has a style";
}

TEST_F(QorSpaceGeometryCommandsTest, AConvertedPolylineKeepsItsArcAndIsErasedOnYes)
{
  // A 2000 square with a half circle on its right.
  const KyDbObjectId source =
      addPolyline({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, true, {0, 1, 0, 0});
  runCommand("QorSpaceConvert", {"Polyline", h(source), "Yes"});
  const std::vector<KyDbObjectId> made = spaces();
  ASSERT_EQ(made.size(), 1u);
  // The half circle stands on the 2000 long right side, so its radius is 1000 and it adds pi / 2 *
  // 1000 * 1000, about 1.57e6, to the square's 4e6. A straightened arc would give 4e6 only.
  EXPECT_NEAR(areaOf(made[0]), 4e6 + std::numbers::pi / 2.0 * 1e6, 1e-3);
  EXPECT_TRUE(source.isErased());
}

TEST_F(QorSpaceGeometryCommandsTest, OpenAndCrossingPolylinesAreSaidAndAskedAgain)
{
  const KyDbObjectId open = addPolyline({{0, 0}, {1000, 0}, {1000, 1000}}, false);
  // The first and third segments are the two diagonals of the square and cross at (500, 500). The
  // polyline is closed, so only the crossing can be the reason to refuse it.
  const KyDbObjectId crossing = addPolyline({{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}, true);
  // Both picks are answers to the same question: a refused polyline does not end the command, and
  // Esc has to do that.
  const std::string said = runCommand("QorSpaceConvert", {"", h(open), h(crossing), "^C"});
  EXPECT_TRUE(says(said, 3800)) << said;
  EXPECT_TRUE(says(said, 3801)) << said;
  EXPECT_TRUE(spaces().empty());
  EXPECT_FALSE(crossing.isErased());
}

TEST_F(QorSpaceGeometryCommandsTest, EscAtTheEraseQuestionAddsNoSpaceAndKeepsThePolyline)
{
  const KyDbObjectId source = addPolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true);
  // Esc comes after a valid pick, so the command may add the space only once the erase question is
  // answered. Adding it earlier would leave a space behind here.
  runCommand("QorSpaceConvert", {"", h(source), "^C"});
  EXPECT_TRUE(spaces().empty());
  EXPECT_FALSE(source.isErased());
}

TEST_F(QorSpaceGeometryCommandsTest, APolygonGivesItsOutlineAndPlaceToTheSpace)
{
  auto polygon = std::make_unique<QorDbPolygon>();
  auto outline = std::make_unique<QorGeProfile>();
  outline->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {3000, 0}, {3000, 1000}, {0, 1000}}));
  ASSERT_EQ(polygon->setProfile(outline), Kymo::eOk);
  // The outline stays at its own origin and only the polygon's placement moves. The space must
  // take over both, which the area and the location check separately.
  ASSERT_EQ(polygon->transformBy(KyGeMatrix3d::translation({500, 700, 0})), Kymo::eOk);
  const KyDbObjectId source = add(std::move(polygon));
  const std::string said = runCommand("QorSpaceConvert", {"Qorpolygon", h(source), "Yes"});
  const std::vector<KyDbObjectId> made = spaces();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbSpace> space(made[0], KyDbOpenMode::eForRead);
  EXPECT_NEAR(space->area(), 3e6, 1e-6);
  EXPECT_TRUE(space->location().isEqualTo({500, 700, 0}));
  EXPECT_FALSE(space->styleId().isNull());
  EXPECT_TRUE(source.isErased());
}

TEST_F(QorSpaceGeometryCommandsTest, TwoFreeOverlappingSpacesJoinIntoTheUnitedOutline)
{
  const KyDbObjectId first = addSpace(0, 0, 4000, 3000);
  const KyDbObjectId second = addSpace(3000, 0, 6000, 3000);
  // Picking one space twice is refused with a message, and the count of two shows that it was
  // neither erased nor joined.
  const std::string itself = runCommand("QorSpaceJoin", {h(first), h(first)});
  EXPECT_TRUE(says(itself, 4553)) << itself;
  EXPECT_EQ(spaces().size(), 2u);
  runCommand("QorSpaceJoin", {h(first), h(second)});
  // The spaces share the strip from x 3000 to 4000, so the union is 6000 wide, 18e6 in area.
  // Adding the two areas would count the strip twice and give 21e6. The first space takes the
  // result and the second is erased.
  EXPECT_NEAR(areaOf(first), 6000.0 * 3000.0, 1e-6);
  EXPECT_TRUE(second.isErased());
}

// Spaces placed by moving them, each outline starting at its own origin: the
// second is brought into the first's place before they are united.
TEST_F(QorSpaceGeometryCommandsTest, FreeSpacesStandingApartJoinWhereTheyStand)
{
  // Builds a space whose outline starts at (0, 0) and whose placement alone moves it, unlike
  // addSpace() of the fixture, which writes world coordinates into the outline.
  const auto placed = [this](double length, const KyGeVector3d& at) {
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {length, 0}, {length, 3000}, {0, 3000}}));
    auto space = std::make_unique<QorDbSpace>();
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    space->setEcs(KyGeMatrix3d::translation(at));
    return add(std::move(space));
  };
  // In the world the first covers x 1000 to 5000 and the second 3000 to 6000, so the union is 5000
  // wide. United in their own coordinates, 0 to 4000 and 0 to 3000, they would give only 4000.
  const KyDbObjectId first = placed(4000, {1000, 1000, 0});
  const KyDbObjectId second = placed(3000, {3000, 1000, 0});
  const std::string said = runCommand("QorSpaceJoin", {h(first), h(second)});
  EXPECT_TRUE(second.isErased()) << said;
  KyDbOpenGuard<QorDbSpace> open(first, KyDbOpenMode::eForRead);
  const QorDbSpace* joined = open.get();
  ASSERT_TRUE(joined && joined->profile()) << said;
  EXPECT_NEAR(joined->area(), 5000.0 * 3000.0, 1e-6) << "from x 1000 to 6000";
  KyGePoint2d low, high;
  joined->profile()->getExtents(low, high);
  // The extents are in the space's own coordinates. Adding the location gives world values because
  // these spaces are moved but not turned.
  EXPECT_NEAR(joined->location().x + std::min(low.x, high.x), 1000.0, 1e-6);
  EXPECT_NEAR(joined->location().x + std::max(low.x, high.x), 6000.0, 1e-6);
}

TEST_F(QorSpaceGeometryCommandsTest, AFreeSpaceJoinedToABoundedOneIsTakenInFirst)
{
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right);
  // Stands in the right room, next to the left space's room, so that the boundary can join the two
  // rooms once it has taken the space in.
  const KyDbObjectId free = addSpace(5000, 500, 5500, 800);
  const std::string said = runCommand("QorSpaceJoin", {h(left), h(free)});
  EXPECT_FALSE(says(said, 4554)) << said;
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  // The boundary lists left, right and for a while the free space, and the join erases the last of
  // these, which brings the count back from three to two.
  EXPECT_EQ(open->spaceCount(), 2) << "the free space is in and joined: " << said;
  EXPECT_TRUE(free.isErased());
  EXPECT_NEAR(areaOf(left), 7000.0 * 3000.0, 1e-6) << "the rooms of both sides";
}

// A free first space and a bounded second one: the boundary takes the first
// in and joins them where their rooms meet; where it cannot, both stay. No
// boundary is left naming an erased space.
struct FreeFirstJoinCase {
  const char* name;
  // Opposite corners of the free space, which decide the room it lies in, and whether the join
  // with the right space must succeed.
  double x0, y0, x1, y1;
  bool joined;
};
// The right space fills x 4000 to 7000. The first free space lies at x 1000 to 1500, in the other
// room, and can be joined; the second lies at 5000 to 5500, in the right space's own room, and
// cannot.
const FreeFirstJoinCase kFreeFirstJoinCases[] = {
    {"FromTheNeighbouringRoom", 1000, 500, 1500, 800, true},
    {"InTheSameRoom", 5000, 500, 5500, 800, false},
};
class QorSpaceJoinFreeFirstTest : public QorSpaceGeometryCommandsTest,
                                  public testing::WithParamInterface<FreeFirstJoinCase> {};

TEST_P(QorSpaceJoinFreeFirstTest, TheBoundaryOfTheSecondTakesTheFirstInAndKeepsNoErasedSpace)
{
  const FreeFirstJoinCase& c = GetParam();
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right);
  const KyDbObjectId free = addSpace(c.x0, c.y0, c.x1, c.y1);
  // Styled, as placed spaces are, so that AUDIT has nothing else to report.
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  for (KyDbObjectId id : {left, right, free}) {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  }
  const std::string said = runCommand("QorSpaceJoin", {h(free), h(right)});
  // The space picked first is the one that remains, joined or not, even though the boundary
  // belonged to the second.
  EXPECT_FALSE(free.isErased()) << said;
  EXPECT_EQ(right.isErased(), c.joined) << said;
  // The refusal must be said exactly when nothing was joined, so a silent refusal fails as well as
  // a false one.
  EXPECT_EQ(says(said, 4556), !c.joined) << said;
  {
    // The scope closes the boundary before the audit goes through the drawing.
    KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
    ASSERT_TRUE(open) << said;
    for (int i = 0; i < open->spaceCount(); ++i)
      EXPECT_FALSE(open->spaceIdAt(i).isErased()) << "space " << i << ": " << said;
  }
  if (c.joined) {
    EXPECT_NEAR(areaOf(free), 7000.0 * 3000.0, 1e-6) << "the rooms of both sides";
  }
  KyDbAuditInfo audit(false);
  ASSERT_EQ(drawing()->audit(&audit), Kymo::eOk);
  EXPECT_EQ(audit.numErrors(), 0) << said;
}
INSTANTIATE_TEST_SUITE_P(Rooms, QorSpaceJoinFreeFirstTest, testing::ValuesIn(kFreeFirstJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The boundary refuses to join spaces of one room: the space it took in
// for the join keeps its shape and stays out of it, whichever was picked first.
struct RefusedJoinCase {
  const char* name;
  bool freeFirst;
};
const RefusedJoinCase kRefusedJoinCases[] = {{"FreeFirst", true}, {"BoundedFirst", false}};
class QorSpaceRefusedJoinTest : public QorSpaceGeometryCommandsTest,
                                public testing::WithParamInterface<RefusedJoinCase> {};

TEST_P(QorSpaceRefusedJoinTest, LeavesTheSpaceItTookInAsItWas)
{
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right);
  const KyDbObjectId free = addSpace(5000, 500, 5500, 800);
  const std::string said = GetParam().freeFirst ? runCommand("QorSpaceJoin", {h(free), h(right)})
                                                : runCommand("QorSpaceJoin", {h(right), h(free)});
  EXPECT_TRUE(says(said, 4556)) << said;
  // A space left fitted to the room would have the room's 9e6 instead of its own 150000.
  EXPECT_NEAR(areaOf(free), 500.0 * 300.0, 1e-6) << "not fitted to the room: " << said;
  EXPECT_NEAR(areaOf(right), 3000.0 * 3000.0, 1e-6) << said;
  {
    KyDbOpenGuard<QorDbSpace> open(free, KyDbOpenMode::eForRead);
    // No boundary may go on ruling the shape of a space it has let go, or the space would be free
    // in the list but bound in itself.
    EXPECT_TRUE(open->shapeOwnerId().isNull()) << said;
  }
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  // Only left and right are listed, so the space taken in for the attempt has been removed again.
  EXPECT_EQ(open->spaceCount(), 2) << said;
}
INSTANTIATE_TEST_SUITE_P(SameRoom, QorSpaceRefusedJoinTest, testing::ValuesIn(kRefusedJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A space of a small boundary standing in the right room is joined to the
// left room's space: the two rooms' boundary takes it in and the small
// boundary lists it no more, so that AUDIT finds nothing lost.
TEST_F(QorSpaceGeometryCommandsTest, ASpaceJoinedFromAnotherBoundaryLeavesItsList)
{
  KyDbObjectId left, right;
  addTwoRooms(left, right);
  // A 2000 x 2000 boundary from (4500, 500) to (6500, 2500), wholly inside the right room at x
  // 4000 to 7000. The inner space thus lies in a room of each boundary.
  const std::pair<KyGePoint2d, KyGePoint2d> lines[] = {{{4500, 500}, {6500, 500}},
                                                       {{6500, 500}, {6500, 2500}},
                                                       {{6500, 2500}, {4500, 2500}},
                                                       {{4500, 2500}, {4500, 500}}};
  std::vector<QorBoundaryEdge> edges;
  for (const auto& [from, to] : lines) {
    QorBoundaryEdge edge;
    ASSERT_EQ(edge.setLine(from, to), Kymo::eOk);
    ASSERT_EQ(edge.setWidth(0.0), Kymo::eOk);
    edges.push_back(edge);
  }
  auto made = std::make_unique<QorDbSpaceBoundary>();
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  const KyDbObjectId small = add(std::move(made));
  const KyDbObjectId inner = addSpace(5000, 1000, 6000, 2000);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> open(small, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->addSpace(inner), Kymo::eOk);
  }
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  for (KyDbObjectId id : {left, right, inner}) {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  }
  // The left space is picked first, so its boundary carries out the join and the inner space has
  // to change boundaries on the way.
  const std::string said = runCommand("QorSpaceJoin", {h(left), h(inner)});
  EXPECT_FALSE(says(said, 4556)) << said;
  EXPECT_TRUE(inner.isErased()) << said;
  {
    KyDbOpenGuard<QorDbSpaceBoundary> open(small, KyDbOpenMode::eForRead);
    // An entry left here would name the erased inner space.
    EXPECT_EQ(open->spaceCount(), 0) << said;
  }
  KyDbAuditInfo audit(false);
  ASSERT_EQ(drawing()->audit(&audit), Kymo::eOk);
  EXPECT_EQ(audit.numErrors(), 0) << said;
}

struct DivideCase {
  const char* name;
  // The direction from one point to the other matters: the space keeps the part on the left of the
  // line and the copy gets the right. Going up at x 1000 it keeps 1000 x 3000, going down 3000 x
  // 3000.
  KyGePoint2d from, to;
  std::size_t spaces;
  double keptArea;
};
// The lines run from y -100 to 5000, past both sides of the 4000 x 3000 space. In the last case
// the space lies wholly on the right of the line, where keeping just the left part would leave it
// nothing.
const DivideCase kDivideCases[] = {
    {"Across", {1000, -100}, {1000, 5000}, 2, 1000.0 * 3000.0},
    {"AcrossTheOtherWay", {1000, 5000}, {1000, -100}, 2, 3000.0 * 3000.0},
    // A line beside the space leaves it whole, whichever side it lies on.
    {"MissingOnItsLeft", {5000, -100}, {5000, 5000}, 1, 4000.0 * 3000.0},
    {"MissingOnItsRight", {5000, 5000}, {5000, -100}, 1, 4000.0 * 3000.0},
};
class QorSpaceDivideTest : public QorSpaceGeometryCommandsTest,
                           public testing::WithParamInterface<DivideCase> {};

TEST_P(QorSpaceDivideTest, AFreeSpaceKeepsOneSideAndACopyTakesTheOther)
{
  const DivideCase& c = GetParam();
  const KyDbObjectId space = addSpace(0, 0, 4000, 3000);
  // Writes a point as it is typed at the prompt, such as "1000.000000,-100.000000".
  const auto point = [](const KyGePoint2d& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
  };
  const std::string said = runCommand("QorSpaceDivide", {h(space), point(c.from), point(c.to)});
  const std::vector<KyDbObjectId> made = spaces();
  ASSERT_EQ(made.size(), c.spaces) << said;
  double total = 0.0;
  for (KyDbObjectId id : made)
    total += areaOf(id);
  EXPECT_NEAR(total, 4000.0 * 3000.0, 1e-6) << "nothing of the room lost";
  // The total alone would also hold with the two sides exchanged, so the space that was picked is
  // checked for its own part.
  EXPECT_NEAR(areaOf(space), c.keptArea, 1e-6);
  // Each part stands where it was: side by side, they cover the room once.
  double left = 1e300, right = -1e300, widths = 0.0;
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbSpace> open(id, KyDbOpenMode::eForRead);
    const QorDbSpace* part = open.get();
    ASSERT_TRUE(part && part->profile()) << said;
    KyGePoint2d low, high;
    part->profile()->getExtents(low, high);
    const double from = part->location().x + std::min(low.x, high.x);
    const double to = part->location().x + std::max(low.x, high.x);
    left = std::min(left, from);
    right = std::max(right, to);
    // Overlapping parts would add up to more than the 4000 between the outer ends, and a gap would
    // make the sum less. For the line at x 1000 the widths are 1000 and 3000.
    widths += to - from;
  }
  EXPECT_NEAR(left, 0.0, 1e-6);
  EXPECT_NEAR(right, 4000.0, 1e-6);
  EXPECT_NEAR(widths, 4000.0, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Lines, QorSpaceDivideTest, testing::ValuesIn(kDivideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSpaceGeometryCommandsTest, DividingByTwoEqualPointsIsSaidAndChangesNothing)
{
  const KyDbObjectId space = addSpace(0, 0, 4000, 3000);
  // Two equal points give a line without direction, so there are no sides to divide into.
  const std::string said = runCommand("QorSpaceDivide", {h(space), "1000,1000", "1000,1000"});
  EXPECT_TRUE(says(said, 3830)) << said;
  EXPECT_EQ(spaces().size(), 1u);
  EXPECT_NEAR(areaOf(space), 12e6, 1e-6);
}

TEST_F(QorSpaceGeometryCommandsTest, ALineAcrossABoundedRoomDividesItWithANewEdge)
{
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right);
  runCommand("QorSpaceDivide", {h(left), "1500,-500", "1500,3500"});
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  // The five edges of the two rooms and the new one along the line. The copy comes last in the
  // list of spaces, hence index 2 below.
  EXPECT_EQ(open->edgeCount(), 6);
  ASSERT_EQ(open->spaceCount(), 3);
  const KyDbObjectId copy = open->spaceIdAt(2);
  // The line cuts the left room into 1500 x 3000 and 2500 x 3000. The smaller of the two areas is
  // compared, so the test does not depend on which part the old space keeps.
  EXPECT_NEAR(std::min(areaOf(left), areaOf(copy)), 1500.0 * 3000.0, 1e-6);
  EXPECT_NEAR(areaOf(left) + areaOf(copy), 4000.0 * 3000.0, 1e-6);
  EXPECT_NEAR(areaOf(right), 3000.0 * 3000.0, 1e-6);
}

TEST_F(QorSpaceGeometryCommandsTest, TheNewEdgeOfADividedRoomIsLikeTheEdgesItMeets)
{
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right, 3200.0);
  runCommand("QorSpaceDivide", {h(left), "1500,-500", "1500,3500"});
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  const QorDbSpaceBoundary* divided = open.get();
  ASSERT_TRUE(divided);
  ASSERT_EQ(divided->edgeCount(), 6);
  // All six edges are checked, so the test need not know at which index the new one stands.
  for (int e = 0; e < divided->edgeCount(); ++e) {
    SCOPED_TRACE(e);
    const QorBoundaryEdge* edge = divided->edgeAt(e);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->height(), 3200.0, 1e-9);
    EXPECT_NEAR(edge->width(), 0.0, 1e-9);
  }
}

// A U-shaped room's centroid lies in its notch, outside the room.
TEST_F(QorSpaceGeometryCommandsTest, AConcaveBoundedRoomIsDividedWhereTheLineCrossesIt)
{
  // The outline of a 6000 x 3000 room with a notch 2000 wide and 2000 deep in its top: 18e6 - 4e6
  // = 14e6. The centroid is near (3000, 1357), above the notch's floor at y 1000, so a search for
  // the room by that point would miss it.
  const KyGePoint2d corners[] = {{0, 0},       {6000, 0},    {6000, 3000}, {4000, 3000},
                                 {4000, 1000}, {2000, 1000}, {2000, 3000}, {0, 3000}};
  std::vector<QorBoundaryEdge> edges;
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    // The index wraps around, so the eighth edge leads back to the first corner and closes the
    // room.
    QorBoundaryEdge edge;
    ASSERT_EQ(edge.setLine(corners[i], corners[(i + 1) % std::size(corners)]), Kymo::eOk);
    ASSERT_EQ(edge.setWidth(0.0), Kymo::eOk);
    edges.push_back(edge);
  }
  auto made = std::make_unique<QorDbSpaceBoundary>();
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  ASSERT_EQ(made->setManageContainedSpaces(true), Kymo::eOk);
  const KyDbObjectId boundary = add(std::move(made));
  const KyDbObjectId space = addSpace(500, 500, 1500, 1500);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->addSpace(space), Kymo::eOk);
  }
  ASSERT_NEAR(areaOf(space), 14e6, 1e-6) << "fitted to the U";
  // The line at x 1000 passes through the left arm only, from y 0 to 3000. It cuts off 1000 x 3000
  // and leaves 11e6 in the other part.
  const std::string said = runCommand("QorSpaceDivide", {h(space), "1000,-500", "1000,3500"});
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  EXPECT_EQ(open->edgeCount(), 9) << said;
  ASSERT_EQ(open->spaceCount(), 2) << said;
  const KyDbObjectId copy = open->spaceIdAt(1);
  EXPECT_NEAR(std::min(areaOf(space), areaOf(copy)), 1000.0 * 3000.0, 1e-6) << said;
  EXPECT_NEAR(areaOf(space) + areaOf(copy), 14e6, 1e-6) << said;
}

// A boundary that does not fit its spaces may hold one outside its rooms.
TEST_F(QorSpaceGeometryCommandsTest, DividingABoundedSpaceInNoRoomIsSaidAndChangesNothing)
{
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right);
  // Lies beyond x 7000, where the rooms end.
  const KyDbObjectId outside = addSpace(8000, 0, 10000, 1000);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForWrite);
    // Switched off before the space is added, so that the boundary lists it without fitting it to
    // a room.
    ASSERT_EQ(open->setManageContainedSpaces(false), Kymo::eOk);
    ASSERT_EQ(open->addSpace(outside), Kymo::eOk);
  }
  const std::string said = runCommand("QorSpaceDivide", {h(outside), "9000,-500", "9000,1500"});
  EXPECT_TRUE(says(said, 9731)) << said;
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  // Still five edges: the room must be looked for before an edge is added, or the boundary would
  // gain one that divides nothing.
  EXPECT_EQ(open->edgeCount(), 5);
  EXPECT_EQ(open->spaceCount(), 3);
  EXPECT_NEAR(areaOf(outside), 2000.0 * 1000.0, 1e-6);
}

TEST_F(QorSpaceGeometryCommandsTest, ALineThatCrossesABoundedRoomOnceChangesNothing)
{
  KyDbObjectId left, right;
  const KyDbObjectId boundary = addTwoRooms(left, right);
  // Through the room's upper left corner, outside it everywhere else.
  runCommand("QorSpaceDivide", {h(left), "-1000,2000", "1000,4000"});
  KyDbOpenGuard<QorDbSpaceBoundary> open(boundary, KyDbOpenMode::eForRead);
  EXPECT_EQ(open->edgeCount(), 5);
  EXPECT_EQ(open->spaceCount(), 2);
}

TEST_F(QorSpaceGeometryCommandsTest, SwappingSaysWhenTheSpacesShareNoBoundary)
{
  KyDbObjectId left, right;
  addTwoRooms(left, right);
  const KyDbObjectId free = addSpace(8000, 0, 9000, 1000);
  const KyDbObjectId other = addSpace(10000, 0, 11000, 1000);
  // Every pair that cannot be swapped has its own message: one space picked twice, one of the two
  // in a boundary, and neither in one.
  const struct {
    const char* name;
    KyDbObjectId first, second;
    unsigned message;
  } kCases[] = {
      {"the same twice", left, left, 6632},
      {"bounded and free", left, free, 6634},
      {"both free", free, other, 6635},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string said = runCommand("QorSpaceSwap", {h(c.first), h(c.second)});
    EXPECT_TRUE(says(said, c.message)) << said;
  }
  // Checked after all the refused swaps, the first two of which picked the left space.
  EXPECT_NEAR(areaOf(left), 4000.0 * 3000.0, 1e-6);
}

TEST_F(QorSpaceGeometryCommandsTest, TwoSpacesOfABoundarySwapTheirRooms)
{
  KyDbObjectId left, right;
  addTwoRooms(left, right);
  runCommand("QorSpaceSwap", {h(left), h(right)});
  // The spaces remain the same objects and only their rooms change, so the areas 12e6 and 9e6
  // trade places.
  EXPECT_NEAR(areaOf(left), 3000.0 * 3000.0, 1e-6);
  EXPECT_NEAR(areaOf(right), 4000.0 * 3000.0, 1e-6);
}

TEST_F(QorSpaceGeometryCommandsTest, InterferenceSkipsSpacesAndCountsWhatItTook)
{
  const KyDbObjectId space = addSpace(0, 0, 4000, 3000);
  const KyDbObjectId other = addSpace(5000, 0, 6000, 1000);
  // A column 300 x 300 inside the first space, with a footprint of 9e4.
  const KyDbObjectId column = addPolyline({{500, 500}, {800, 500}, {800, 800}, {500, 800}}, true);
  // The first Enter ends the picking of spaces and the next one that of objects. Among the objects
  // are another space and the space itself, which must be skipped and not counted.
  const std::string added = runCommand(
      "QorSpaceInterference", {"Add", h(space), "", h(column), h(other), h(space), "", ""});
  EXPECT_EQ(interferenceOf(space), 1);
  char expected[128];
  // The message text serves as the format for the count and the handle. The + 1 steps over its
  // leading line break, as says() does, and the count of 1 shows that the two spaces picked as
  // objects were left out.
  std::snprintf(expected, sizeof expected, qorEdifexText(4548).c_str() + 1, 1, h(space).c_str());
  EXPECT_NE(added.find(expected), std::string::npos) << added;
  {
    // The scope closes the space before the next command opens it to change it. The net area is
    // 11.91e6, while the gross area is not reduced.
    KyDbOpenGuard<QorDbSpace> open(space, KyDbOpenMode::eForRead);
    EXPECT_NEAR(open->netArea(), 12e6 - 9e4, 1e-6) << "the column's footprint left out";
  }
  const std::string removed =
      runCommand("QorSpaceInterference", {"Remove", h(space), "", h(column), "", ""});
  std::snprintf(expected, sizeof expected, qorEdifexText(4550).c_str() + 1, 1, h(space).c_str());
  EXPECT_NE(removed.find(expected), std::string::npos) << removed;
  EXPECT_EQ(interferenceOf(space), 0);
}

TEST_F(QorSpaceGeometryCommandsTest, TheFrontEndRunsAGeometryCommandAndAsksAgain)
{
  const KyDbObjectId first = addSpace(0, 0, 4000, 3000);
  // Shares the edge at x 4000 with the first space without overlapping it, so the joined area is
  // the plain sum, 12e6 + 6e6.
  const KyDbObjectId second = addSpace(4000, 0, 6000, 3000);
  // The front end takes the keyword, passes the two picks to the join and then asks for a keyword
  // again, where Enter ends it.
  const std::string said = runCommand("QorSpace", {"Join", h(first), h(second), ""});
  EXPECT_TRUE(second.isErased()) << said;
  EXPECT_NEAR(areaOf(first), 18e6, 1e-6);
}

} // namespace

namespace {

TEST_F(QorSpaceGeometryCommandsTest, TheSpaceMenuSendsTheCommandsOfItsItems)
{
  QorUiCmdSpace group;
  group.setApplication(qorEdifexApp());
  const KyDbObjectId space = addSpace(0, 0, 1000, 1000);
  // The group offers its menu for spaces only; for an object of another class it gives none.
  EXPECT_EQ(group.getContextMenu(QorDbSpaceBoundary::desc(), {space}), nullptr);
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbSpace::desc(), {space});
  ASSERT_NE(menu, nullptr);
  // Menu item ids with the command each must send. An item is checked twice, for being on the menu
  // and for what it queues.
  const std::pair<unsigned, const char*> kSent[] = {
      {1045, "QorSpaceAdd"},          {2634, "QorSpaceAddSelected"}, {1047, "QorSpaceConvert"},
      {2636, "QorSpaceJoin"},         {2635, "QorSpaceDivide"},      {2637, "QorSpaceSwap"},
      {2632, "QorSpaceInterference"}, {1048, "-QorSpaceModify"},     {1049, "QorSpaceProps"},
      {1050, "QorSpaceQuery"},        {1051, "QorSpaceStyle"},       {2633, "QorSpaceStyleEdit"},
  };
  for (const auto& [item, sent] : kSent) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(std::any_of(menu->items().begin(), menu->items().end(), [item](const auto& entry) {
      return entry.id == item;
    })) << "on the menu";
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // Taking the text also empties the queue, so each item is compared with its own command alone.
    // The line break at the end is what enters the command.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  for (const QorUiMenuItem& entry : menu->items()) {
    if (entry.id == 2634) {
      EXPECT_EQ(entry.section(), 12u) << "among the commands that copy an object";
    } else if (entry.id == 2633) {
      EXPECT_EQ(entry.section(), 13u) << "among the commands that edit a style";
    }
  }
  EXPECT_FALSE(group.onContextMenuCommand(1046)) << "an item not on the menu sends nothing";
}

} // namespace

namespace {

TEST_F(QorSpaceGeometryCommandsTest, ASampleSpaceIsARectangleOfItsStylesNominalSize)
{
  QorUiCmdSpace group;
  QorDbSpace plain;
  // 0 means the sample was accepted and shaped, and 3, further down, that the object is not a
  // space.
  EXPECT_EQ(group.approveObject(&plain), 0);
  EXPECT_NEAR(plain.area(), 100.0 * 100.0, 1e-9) << "no style: 100 by 100";
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  {
    // The scope closes the style before approveObject() reads the sizes from it.
    KyDbOpenGuard<QorDbSpaceStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setNominalLength(4000), Kymo::eOk);
    ASSERT_EQ(style->setNominalWidth(3000), Kymo::eOk);
  }
  QorDbSpace styled;
  ASSERT_EQ(styled.setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  EXPECT_EQ(group.approveObject(&styled), 0);
  EXPECT_NEAR(styled.length(), 4000.0, 1e-9);
  EXPECT_NEAR(styled.width(), 3000.0, 1e-9);
  QorDbSpaceBoundary other;
  EXPECT_EQ(group.approveObject(&other), 3);
  // A style that gives a length but no width: the sample stays 100 wide.
  {
    KyDbOpenGuard<QorDbSpaceStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForWrite);
    // A width of 0 counts as not given. Each dimension falls back to 100 by itself, so the sample
    // becomes 4000 x 100 and not 100 x 100.
    ASSERT_EQ(style->setNominalWidth(0), Kymo::eOk);
  }
  QorDbSpace lengthOnly;
  ASSERT_EQ(lengthOnly.setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  EXPECT_EQ(group.approveObject(&lengthOnly), 0);
  EXPECT_NEAR(lengthOnly.length(), 4000.0, 1e-9);
  EXPECT_NEAR(lengthOnly.width(), 100.0, 1e-9);
}

TEST_F(QorSpaceGeometryCommandsTest, ASampleSpaceStandsAtTheOriginOfTheCurrentUcs)
{
  // A UCS moved to (500, 700) and turned a quarter counter-clockwise: its X axis points along the
  // world's Y and its Y axis along the world's -X.
  ASSERT_EQ(
      drawing()->setUcs(KyGePoint3d(500, 700, 0), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis),
      Kymo::eOk);
  QorUiCmdSpace group;
  QorDbSpace sample;
  EXPECT_EQ(group.approveObject(&sample), 0);
  EXPECT_TRUE(sample.location().isEqualTo({500, 700, 0}));
  KyGeMatrix3d ecs;
  // A vector has a direction but no place, so this checks the turn alone; the move is checked by
  // the location above.
  sample.getEcs(ecs);
  EXPECT_TRUE(KyGeVector3d(KyGeVector3d::kXAxis).transformBy(ecs).isEqualTo(KyGeVector3d::kYAxis))
      << "turned with the UCS";
}

} // namespace
