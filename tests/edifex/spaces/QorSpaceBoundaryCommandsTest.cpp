// QorSpaceBoundaryCommandsTest.cpp - space boundaries as a user draws and
// changes them: the corners of a chain drawn at an offset, Undo, Close and
// ORtho, the modify prompt and dialog over several boundaries, and the edges
// sheet's two linked pages.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "QorBoundaryChainGeometry.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiCmdSpaceBoundary.h"
#include "QorUiDlgBoundaryModify.h"
#include "QorUiPsSpaceBoundaryEdges.h"

namespace {

// The geometry ---------------------------------------------------------------

bool boundaryTestSamePoint(const KyGePoint2d& a, const KyGePoint2d& b)
{
  // Each axis is compared by itself, with a tolerance far below any distance used in these tests.
  return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

QorBoundaryEdge boundaryTestLineEdge(KyGePoint2d from, KyGePoint2d to)
{
  // A failed setLine is reported but the edge is still returned, so the calling test runs on.
  QorBoundaryEdge edge;
  EXPECT_EQ(edge.setLine(from, to), Kymo::eOk);
  return edge;
}

QorBoundaryEdge boundaryTestArcEdge(KyGePoint2d from, KyGePoint2d through, KyGePoint2d to)
{
  // The middle argument may be any point of the arc between its ends; it settles which way round
  // the arc runs.
  QorBoundaryEdge edge;
  EXPECT_EQ(edge.setArc(from, through, to), Kymo::eOk);
  return edge;
}

TEST(QorBoundaryChainGeometryTest, LinesMoveToTheirLeftAndAZeroOffsetOrLengthKeepsThem)
{
  // Left of a direction (dx, dy) is (-dy, dx): going east, (1, 0) turns into (0, 1), so an offset
  // of 100 lifts the line to y = 100. A line without length has no direction, so its points must
  // come back unchanged whatever the offset.
  const struct {
    const char* name;
    KyGePoint2d p1, p2;
    double offset;
    KyGePoint2d a, b;
  } cases[] = {
      {"east, left is north", {0, 0}, {10, 0}, 100, {0, 100}, {10, 100}},
      {"north, left is west", {0, 0}, {0, 10}, 100, {-100, 0}, {-100, 10}},
      {"negative goes right", {0, 0}, {10, 0}, -5, {0, -5}, {10, -5}},
      {"zero offset", {1, 2}, {3, 4}, 0.0, {1, 2}, {3, 4}},
      {"no length", {1, 2}, {1, 2}, 100, {1, 2}, {1, 2}},
  };
  for (const auto& c : cases) {
    KyGePoint2d a, b;
    qorOffsetChainLine(c.p1, c.p2, c.offset, a, b);
    EXPECT_TRUE(boundaryTestSamePoint(a, c.a) && boundaryTestSamePoint(b, c.b)) << c.name;
  }
}

TEST(QorBoundaryChainGeometryTest, ArcsMoveToTheLeftThroughTheirMovedMiddle)
{
  // The centre is the origin and the radius 10 in the half circles below. An offset of 2 to the
  // left gives radius 8 when running anticlockwise and 12 when running clockwise.
  KyGePoint2d a, b, c;
  // Anticlockwise half circle of radius 10 round the origin: left is inwards.
  ASSERT_TRUE(qorOffsetChainArc({10, 0}, {0, 10}, {-10, 0}, 2, a, b, c));
  EXPECT_TRUE(boundaryTestSamePoint(a, {8, 0}) && boundaryTestSamePoint(b, {0, 8}) &&
              boundaryTestSamePoint(c, {-8, 0}));
  // The through point need not be the middle: the middle is moved.
  ASSERT_TRUE(qorOffsetChainArc({10, 0}, {6, 8}, {-10, 0}, 2, a, b, c));
  // (6, 8) lies on the same circle but off its top; the result must still be the moved middle (0,
  // 8), not the moved through point.
  EXPECT_TRUE(boundaryTestSamePoint(b, {0, 8})) << b.x << "," << b.y;
  // Clockwise, left is outwards.
  ASSERT_TRUE(qorOffsetChainArc({-10, 0}, {0, 10}, {10, 0}, 2, a, b, c));
  EXPECT_TRUE(boundaryTestSamePoint(a, {-12, 0}) && boundaryTestSamePoint(b, {0, 12}));
  // An inward offset of 10 would leave a radius of 0, which is no arc, so the function reports
  // false.
  EXPECT_FALSE(qorOffsetChainArc({10, 0}, {0, 10}, {-10, 0}, 10, a, b, c)) << "through the centre";
  // Points on one line, or two that coincide, define no circle, and that is refused even at a zero
  // offset.
  EXPECT_FALSE(qorOffsetChainArc({0, 0}, {5, 0}, {10, 0}, 0, a, b, c)) << "on one line";
  EXPECT_FALSE(qorOffsetChainArc({0, 0}, {0, 0}, {10, 0}, 0, a, b, c)) << "two coincide";
}

TEST(QorBoundaryChainGeometryTest, CornersAreTrimmedOrExtendedToWhereTheCurvesMeet)
{
  // Two offset lines of a square corner, short of the corner and past it.
  QorBoundaryEdge before = boundaryTestLineEdge({0, 100}, {1000, 100});
  QorBoundaryEdge after = boundaryTestLineEdge({900, 0}, {900, 1000});
  // The lines y = 100 and x = 900 cross at (900, 100). The join moves the end of the first edge
  // and the start of the second there and leaves the other two ends alone.
  ASSERT_TRUE(qorJoinChainCorner(before, after));
  EXPECT_TRUE(boundaryTestSamePoint(before.endPoint(), {900, 100}));
  EXPECT_TRUE(boundaryTestSamePoint(after.startPoint(), {900, 100}));
  EXPECT_TRUE(boundaryTestSamePoint(before.startPoint(), {0, 100})) << "far ends stay";

  QorBoundaryEdge first = boundaryTestLineEdge({0, 0}, {10, 0});
  // Both run east, 5 apart, so there is no point to join them at.
  QorBoundaryEdge parallel = boundaryTestLineEdge({10, 5}, {20, 5});
  EXPECT_FALSE(qorJoinChainCorner(first, parallel));
  EXPECT_TRUE(boundaryTestSamePoint(first.endPoint(), {10, 0})) << "parallel lines keep their ends";

  // A line then an arc round (10, 5) of radius 6, which meets the line's
  // axis at x = 10 -+ sqrt(11): the point at the gap, not the far one.
  const auto onCircle = [](double degrees) {
    const double a = degrees * M_PI / 180.0;
    return KyGePoint2d(10 + 6 * std::cos(a), 5 + 6 * std::sin(a));
  };
  // The line ends at x = 8 and the arc starts near (7, -0.2). The nearer crossing is at x = 10 -
  // 3.317 = 6.683, so the line is cut back and the arc grows backwards to it, while the other
  // crossing lies at 13.317.
  QorBoundaryEdge line = boundaryTestLineEdge({0, 0}, {8, 0});
  QorBoundaryEdge arc = boundaryTestArcEdge(onCircle(-120), onCircle(-90), onCircle(-60));
  ASSERT_TRUE(qorJoinChainCorner(line, arc));
  EXPECT_TRUE(boundaryTestSamePoint(line.endPoint(), {10 - std::sqrt(11.0), 0}))
      << line.endPoint().x << "," << line.endPoint().y;
  EXPECT_TRUE(boundaryTestSamePoint(arc.startPoint(), line.endPoint()));
  EXPECT_TRUE(arc.isArc());
  EXPECT_TRUE(boundaryTestSamePoint(arc.endPoint(), onCircle(-60))) << "the far end stays";

  // A circle the line misses keeps both as they are.
  QorBoundaryEdge missing = boundaryTestLineEdge({-20, 50}, {-1, 50});
  // A half circle of radius 9 round the origin; the line at y = 50 passes well above it.
  QorBoundaryEdge small = boundaryTestArcEdge({0, 9}, {9, 0}, {0, -9});
  EXPECT_FALSE(qorJoinChainCorner(missing, small));
  EXPECT_TRUE(boundaryTestSamePoint(missing.endPoint(), {-1, 50}));
}

TEST(QorBoundaryChainGeometryTest, TheClosingCornerStandsSquareToTheFirstEdge)
{
  KyGePoint2d corner;
  // First edge east from the origin; the chain is at (1000, 800) heading west.
  ASSERT_TRUE(qorSquareClosingCorner({0, 0}, {1000, 0}, {1000, 800}, {500, 800}, corner));
  EXPECT_TRUE(boundaryTestSamePoint(corner, {0, 800}));
  // Heading from (1000, 800) to (1000, 900) runs along x = 1000, which never meets x = 0.
  EXPECT_FALSE(qorSquareClosingCorner({0, 0}, {1000, 0}, {1000, 800}, {1000, 900}, corner))
      << "heading parallel to the square line";
}

// The commands ---------------------------------------------------------------

class QorSpaceBoundaryCommandsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The window driver is a single instance shared by the tests, so steps left over from an
    // earlier script must not reach this one.
    KyWinDriver::instance().reset();
    // Turns what the driver reports as going wrong into a failure of the running test.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // Handle text is how the tests name an object when a command asks for a selection.
  static std::string h(KyDbObjectId id) { return id.handle().text(); }
  // Ids come in the order in which the current space is iterated. Tests that draw several
  // boundaries take back() as the newest one.
  KyDbObjectIdArray boundaries() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Opening with the boundary type works as the filter: for another kind of object the guard is
    // empty and the id is passed over.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSpaceBoundary> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
  static std::vector<QorBoundaryEdge> edgesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    // The edges are copied, so they stay usable after the boundary is closed. An unreadable
    // boundary gives an empty list, on which front() must not be called.
    return boundary ? boundary->data().edges : std::vector<QorBoundaryEdge>{};
  }
  /// A boundary of one square of edges, each of the width and height.
  KyDbObjectId addSquare(double x, double width, double height, double justification = 0.5,
                         bool manage = false)
  {
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    boundary->setDatabaseDefaults(drawing());
    // Anticlockwise, with sides of 1000 and the lower side on y = 0. Only x varies, so tests with
    // several squares move them apart along x to keep them from overlapping.
    const KyGePoint2d corners[] = {{x, 0}, {x + 1000, 0}, {x + 1000, 1000}, {x, 1000}};
    std::vector<QorBoundaryEdge> edges;
    for (int i = 0; i < 4; ++i) {
      // The modulo joins the fourth corner back to the first.
      QorBoundaryEdge edge = boundaryTestLineEdge(corners[i], corners[(i + 1) % 4]);
      edge.setWidth(width);
      edge.setHeight(height);
      edge.setJustification(justification);
      edges.push_back(edge);
    }
    EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
    boundary->setManageContainedSpaces(manage);
    return add(std::move(boundary));
  }
  std::string draw(std::deque<std::string> answers)
  {
    // The answers are used up in order, one for each prompt, so a missing or extra one shifts all
    // that follow.
    return runCommand("-QorSpaceBoundaryAdd", std::move(answers));
  }
  /// Changes one edge of a stored boundary as another command would.
  template <class Change> void changeEdge(KyDbObjectId id, int index, Change change)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForWrite);
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(boundary);
    // edgeAt gives access to the boundary's own edge and not to a copy, so the change is made in
    // place and refreshEdges follows once it is complete.
    change(*boundary->edgeAt(index));
    ASSERT_EQ(boundary->refreshEdges(), Kymo::eOk);
  }
  static bool manages(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    // Also false when the boundary cannot be opened.
    return boundary && boundary->manageContainedSpaces();
  }
};

/// Every edge's end is the next edge's start, the last closing on the first.
void boundaryTestExpectCornersMeet(const std::vector<QorBoundaryEdge>& edges)
{
  // An empty list would pass without a single check, so the callers assert the number of edges
  // first.
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const QorBoundaryEdge& next = edges[(i + 1) % edges.size()];
    EXPECT_TRUE(boundaryTestSamePoint(edges[i].endPoint(), next.startPoint()))
        << "corner " << i << ": (" << edges[i].endPoint().x << "," << edges[i].endPoint().y
        << ") and (" << next.startPoint().x << "," << next.startPoint().y << ")";
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, AClosedChainWithoutOffsetRunsThroughThePickedPoints)
{
  // Width and height are set before the first point and so hold for all the edges. Four points
  // make three edges, and Close adds the fourth from (300, 7700) back to (300, 300).
  const std::string said = draw(
      {"Width", "100", "Height", "2700", "300,300", "9700,300", "9700,7700", "300,7700", "Close"});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().front());
  ASSERT_EQ(edges.size(), 4u) << said;
  boundaryTestExpectCornersMeet(edges);
  EXPECT_TRUE(boundaryTestSamePoint(edges[0].startPoint(), {300, 300}));
  EXPECT_TRUE(boundaryTestSamePoint(edges[2].startPoint(), {9700, 7700}));
  for (const QorBoundaryEdge& edge : edges) {
    EXPECT_EQ(edge.width(), 100);
    EXPECT_EQ(edge.height(), 2700);
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, AnOffsetChainHasItsCornersWhereTheOffsetLinesMeet)
{
  // The first offset edge on its own would start at (0, 100). Closing must also move that start,
  // to where it meets the last offset edge at x = 100.
  const std::string said = draw({"OFfset", "100", "0,0", "1000,0", "1000,800", "0,800", "Close"});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().front());
  ASSERT_EQ(edges.size(), 4u);
  boundaryTestExpectCornersMeet(edges);
  // Anticlockwise, the offset is to the inside: the square shrinks by 100.
  const KyGePoint2d inner[] = {{100, 100}, {900, 100}, {900, 700}, {100, 700}};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(boundaryTestSamePoint(edges[i].startPoint(), inner[i]))
        << i << ": " << edges[i].startPoint().x << "," << edges[i].startPoint().y;
}

TEST_F(QorSpaceBoundaryCommandsTest, ALineThenAnArcAtAnOffsetMeetAtTheNearerPoint)
{
  // The arc from (4000, 0) through (6000, 2000) to (4000, 4000) has radius 2000 and runs
  // anticlockwise, so the offset of 100 makes it smaller. The offset line at y = 100 is then a
  // tangent of it, a corner where a crossing test has the least room for rounding.
  const std::string said = draw({"OFfset", "100", "0,0", "4000,0", "Arc", "6000,2000", "4000,4000",
                                 "Line", "0,4000", "Close"});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().front());
  ASSERT_EQ(edges.size(), 4u) << said;
  boundaryTestExpectCornersMeet(edges);
  ASSERT_TRUE(edges[1].isArc());
  // The inner circle (radius 1900 round (4000, 2000)) meets y = 100 at x = 4000.
  EXPECT_TRUE(boundaryTestSamePoint(edges[1].startPoint(), {4000, 100}))
      << edges[1].startPoint().x << "," << edges[1].startPoint().y;
}

// An offset that changes between two edges still joins them: the corner
// is where the offset edge and the plain one meet.
TEST_F(QorSpaceBoundaryCommandsTest, ACornerBetweenAnOffsetEdgeAndAPlainOneIsJoined)
{
  const struct {
    const char* name;
    std::deque<std::string> answers;
    // Expected start of each edge. In the first case only the first edge is lifted, to y = 100, so
    // the next one starts at (1000, 100). In the second the first edge stays on y = 0 and the
    // others move in, so the closing corner is (100, 0).
    KyGePoint2d starts[4];
  } cases[] = {
      {"offset dropped after the first edge",
       {"OFfset", "100", "0,0", "1000,0", "OFfset", "0", "1000,800", "0,800", "Close"},
       {{0, 100}, {1000, 100}, {1000, 800}, {0, 800}}},
      {"offset taken up after the first edge",
       {"0,0", "1000,0", "OFfset", "100", "1000,800", "0,800", "Close"},
       {{100, 0}, {900, 0}, {900, 700}, {100, 700}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases draw into the same drawing, so the count is compared with the one before the
    // case.
    const std::size_t before = boundaries().size();
    const std::string said = draw(c.answers);
    ASSERT_EQ(boundaries().size(), before + 1) << said;
    const std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().back());
    ASSERT_EQ(edges.size(), 4u) << said;
    boundaryTestExpectCornersMeet(edges);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(boundaryTestSamePoint(edges[i].startPoint(), c.starts[i]))
          << i << ": " << edges[i].startPoint().x << "," << edges[i].startPoint().y;
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, UndoAfterSeveralEdgesDrawsOnFromTheEndOfTheOneBefore)
{
  // The third edge, to (0, 800), is taken back. The next point must start from (1000, 800), so
  // that the three remaining edges still form one chain.
  const std::string said = draw({"0,0", "1000,0", "1000,800", "0,800", "Undo", "0,500", ""});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  const std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().front());
  ASSERT_EQ(edges.size(), 3u) << said;
  EXPECT_TRUE(boundaryTestSamePoint(edges[1].endPoint(), {1000, 800}));
  EXPECT_TRUE(boundaryTestSamePoint(edges[2].startPoint(), {1000, 800}))
      << edges[2].startPoint().x << "," << edges[2].startPoint().y;
  EXPECT_TRUE(boundaryTestSamePoint(edges[2].endPoint(), {0, 500}));
}

TEST_F(QorSpaceBoundaryCommandsTest, CloseAndOrthoWaitForTwoEdgesAndUndoDropsTheLast)
{
  // After Undo the chain is back at its start point, so (2000, 0) ends a new first edge that
  // begins at (0, 0).
  std::string said = draw({"0,0", "1000,0", "Close", "Undo", "2000,0", "2000,1000", ""});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().front());
  ASSERT_EQ(edges.size(), 2u) << "Close refused with one edge, Undo took it: " << said;
  EXPECT_TRUE(boundaryTestSamePoint(edges[0].endPoint(), {2000, 0}));
  // The option list as it reads with a single edge: Undo is offered, Close and ORtho are not.
  EXPECT_NE(said.find("[SEparation/MANage/Width/Height/OFfset/Justify/MATch/Arc/Undo]"),
            std::string::npos)
      << said;
  // Enter right after the start point draws nothing.
  said = draw({"5000,0", ""});
  EXPECT_EQ(boundaries().size(), 1u) << said;
}

TEST_F(QorSpaceBoundaryCommandsTest, OrthoClosesSquareOrWarnsWhenThereIsNoCorner)
{
  // The last pick gives only the heading, due west from (1000, 800). ORtho goes on to x = 0, the
  // square line through the start, and adds two edges: one to (0, 800) and one back to (0, 0).
  std::string said = draw({"0,0", "1000,0", "1000,800", "ORtho", "500,800"});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  std::vector<QorBoundaryEdge> edges = edgesOf(boundaries().front());
  ASSERT_EQ(edges.size(), 4u) << said;
  EXPECT_TRUE(boundaryTestSamePoint(edges[2].endPoint(), {0, 800}));
  boundaryTestExpectCornersMeet(edges);

  // The last point already stands square to the first edge: only the close is added.
  said = draw({"2000,0", "3000,0", "2000,800", "ORtho", "2500,500"});
  ASSERT_EQ(boundaries().size(), 2u) << said;
  edges = edgesOf(boundaries().back());
  ASSERT_EQ(edges.size(), 3u) << said;
  EXPECT_TRUE(boundaryTestSamePoint(edges[2].startPoint(), {2000, 800}));
  boundaryTestExpectCornersMeet(edges);

  // The answer is queued before the command runs, because the warning box has to be dismissed
  // while the command is still waiting on it.
  KyWinScript().answer("ok");
  // The heading runs north along x = 6000, parallel to the square line x = 5000, so there is no
  // corner to close on.
  said = draw({"5000,0", "6000,0", "6000,800", "ORtho", "6000,900", ""});
  ASSERT_EQ(boundaries().size(), 3u) << said;
  EXPECT_EQ(edgesOf(boundaries().back()).size(), 2u) << "no edge added: " << said;
}

TEST_F(QorSpaceBoundaryCommandsTest, ChangedValuesBecomeTheNextCommandsStart)
{
  draw({"Width", "120", "0,0", "1000,0", ""});
  // Opened after the first run, to read back what that run stored under the add command's own
  // section.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SpaceBoundaryAdd");
  EXPECT_NEAR(registry.getUnitDouble("Width", 0.0), 120.0, 1e-9);
  // Width is asked for again only to make the prompt show its default, which must be the stored
  // 120.
  const std::string said = draw({"Width", "", "5000,0", "6000,0", ""});
  EXPECT_NE(said.find("<120"), std::string::npos) << said;
}

TEST_F(QorSpaceBoundaryCommandsTest, AddEdgesDrawsIntoThePickedBoundaryAndAddSelectedStartsFromIt)
{
  // Width, height and justification all differ from those the other squares in these tests mostly
  // use, so values matched from this boundary are easy to tell from defaults.
  const KyDbObjectId square = addSquare(0, 80, 3100, 1.0);
  std::string said = runCommand("QorSpaceBoundaryAddEdges", {h(square), "0,500", "1000,500", ""});
  EXPECT_EQ(boundaries().size(), 1u) << said;
  std::vector<QorBoundaryEdge> edges = edgesOf(square);
  // Four sides and the new edge across the middle, in the same boundary: the count of boundaries
  // has stayed at one.
  ASSERT_EQ(edges.size(), 5u) << said;
  EXPECT_TRUE(boundaryTestSamePoint(edges.back().startPoint(), {0, 500}));

  said = runCommand("QorSpaceBoundaryAddSelected", {h(square), "5000,0", "6000,0", ""});
  ASSERT_EQ(boundaries().size(), 2u) << said;
  // A copy, since the vector it is taken from is gone at the end of the statement.
  const QorBoundaryEdge made = edgesOf(boundaries().back()).front();
  EXPECT_EQ(made.width(), 80) << said;
  EXPECT_EQ(made.height(), 3100);
  EXPECT_EQ(made.justification(), 1.0);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SpaceBoundaryAdd");
  // -1 is the fallback passed in, so getting it back means that no width is stored in that
  // section.
  EXPECT_EQ(registry.getDouble("Width", -1.0), -1.0) << "a matched run writes nothing";
}

TEST_F(QorSpaceBoundaryCommandsTest, JustifyOffersTheEdgesOwnChoiceAsItsDefault)
{
  // Justification runs from 0 for right over 0.5 for centre to 1 for left. The first question
  // offers Center, the second has to offer the Right just chosen, and accepting that keeps 0.
  const std::string said = draw({"Justify", "Right", "Justify", "", "0,0", "1000,0", ""});
  ASSERT_EQ(boundaries().size(), 1u) << said;
  EXPECT_EQ(edgesOf(boundaries().front()).front().justification(), 0.0) << said;
  EXPECT_NE(said.find("<Center>"), std::string::npos) << said;
  EXPECT_NE(said.find("<Right>"), std::string::npos)
      << "the second asks with the new one: " << said;
}

TEST_F(QorSpaceBoundaryCommandsTest, TheSampleIsARoomWithABayAndTwoInnerEdges)
{
  QorUiCmdSpaceBoundary group;
  QorDbSpaceBoundary sample;
  // Set beforehand, so that the check further down proves approveObject clears it.
  sample.setManageContainedSpaces(true);
  // 0 accepts the object as a sample and fills it with edges; 3, as seen at the end of the test,
  // is the answer for another kind of object and for null.
  EXPECT_EQ(group.approveObject(&sample), 0);
  ASSERT_EQ(sample.edgeCount(), 8);
  EXPECT_FALSE(sample.manageContainedSpaces());
  EXPECT_TRUE(boundaryTestSamePoint(sample.edgeAt(3)->endPoint(), {200, 150}));
  EXPECT_TRUE(boundaryTestSamePoint(sample.edgeAt(7)->startPoint(), {0, 75}));
  // The modify dialog's viewer draws the same room.
  const std::vector<QorBoundaryEdge> drawn = qorBoundarySampleEdges(drawing());
  // Fatal, because the loop below indexes all eight edges.
  ASSERT_EQ(drawn.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(boundaryTestSamePoint(drawn[i].startPoint(), sample.edgeAt(i)->startPoint())) << i;
    EXPECT_TRUE(boundaryTestSamePoint(drawn[i].endPoint(), sample.edgeAt(i)->endPoint())) << i;
  }
  QorDbSpace space;
  EXPECT_EQ(group.approveObject(&space), 3);
  EXPECT_EQ(group.approveObject(nullptr), 3);
}

TEST_F(QorSpaceBoundaryCommandsTest, TheMenuTakesAnUnlistedModifyAndAsksAgainAfterEach)
{
  // The menu's Height answer further down differs from this 2500, so a modify that was never
  // reached would show.
  const KyDbObjectId square = addSquare(0, 100, 2500);
  const std::string said =
      runCommand("QorSpaceBoundary", {"MOdify", h(square), "", "Height", "3000", "", ""});
  EXPECT_EQ(edgesOf(square).front().height(), 3000) << said;
  // The option list has no MOdify in it, and yet the keyword was taken.
  EXPECT_NE(said.find("[Add/Convert/Properties/Edges/MErge/Generate/MAnage]"), std::string::npos)
      << said;
  // Counts how often the menu's prompt was printed: once at the start and once after the modify
  // had finished. Searching on from at + 1 keeps the same hit from being found again.
  std::size_t asked = 0;
  for (std::size_t at = said.find("Space boundary ["); at != std::string::npos;
       at = said.find("Space boundary [", at + 1))
    ++asked;
  EXPECT_EQ(asked, 2u) << "asked again after the modify: " << said;
}

// Selected boundaries offer the commands on them that exist; each item
// sends its own command, and other objects get no boundary menu.
TEST_F(QorSpaceBoundaryCommandsTest, ABoundarysMenuSendsEachItemsCommand)
{
  QorUiCmdSpaceBoundary group;
  group.setApplication(qorEdifexApp());
  // The object class alone decides here; the list of ids is empty in both calls.
  EXPECT_EQ(group.getContextMenu(QorDbSpace::desc(), {}), nullptr);
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbSpaceBoundary::desc(), {});
  ASSERT_NE(menu, nullptr);
  const auto addSelected = std::find_if(menu->items().begin(), menu->items().end(),
                                        [](const auto& item) { return item.id == 2623u; });
  ASSERT_NE(addSelected, menu->items().end());
  EXPECT_EQ(addSelected->data, 12u) << "add selected goes with the commands that copy";
  // Pairs of a menu item's id and the command it must send. The modify item sends the form with
  // the dash.
  for (const auto& [item, sent] : {std::pair{1003u, "QorSpaceBoundaryAdd"},
                                   {2623u, "QorSpaceBoundaryAddSelected"},
                                   {2622u, "QorSpaceBoundaryAddEdges"},
                                   {1006u, "QorSpaceBoundaryProps"},
                                   {1005u, "-QorSpaceBoundaryModify"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // Comparing the whole text shows that just one command was queued, and that the one from the
    // round before is gone.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  // An id that is no menu item is reported as not handled.
  EXPECT_FALSE(group.onContextMenuCommand(0));
}

TEST_F(QorSpaceBoundaryCommandsTest, ADoubleClickPutsBoundariesAndNothingElseOnThePalette)
{
  const KyDbObjectId square = addSquare(0, 100, 2500);
  QorUiCmdSpaceBoundary group;
  bool shown = false;
  // The id passed is a boundary in both calls, so the refusal rests on the class alone, and it
  // must leave the flag untouched.
  EXPECT_FALSE(group.handleSelectionRequest(QorDbSpace::desc(), {square}, 0, &shown));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(group.handleSelectionRequest(QorDbSpaceBoundary::desc(), {square}, 0, &shown));
  EXPECT_TRUE(shown);
  // Showing the palette works through the current selection, so that is where the double-clicked
  // object is looked for.
  std::vector<KyDbObjectId> onPalette;
  kyedGetCurrentSelectionSet(onPalette);
  EXPECT_EQ(onPalette, std::vector<KyDbObjectId>{square});
  // Clears the selection that the request made, so that it does not stay behind after the test.
  kyedSSSetFirst(nullptr, nullptr);
}

// Modify ------------------------------------------------------------------------

using BoundaryDlg = QorUiDlgBoundaryModify;

TEST_F(QorSpaceBoundaryCommandsTest, AWidthGivenToBoundariesOfTwoHeightsKeepsBothHeights)
{
  const KyDbObjectId low = addSquare(0, 100, 2500);
  const KyDbObjectId high = addSquare(5000, 80, 3000);
  // The two boundaries differ in width as well as height. The answered width replaces both of
  // theirs, while the height, which nobody answered, must not be evened out.
  const std::string said =
      runCommand("-QorSpaceBoundaryModify", {h(low), h(high), "", "Width", "150", ""});
  for (KyDbObjectId id : {low, high})
    for (const QorBoundaryEdge& edge : edgesOf(id))
      EXPECT_EQ(edge.width(), 150) << said;
  EXPECT_EQ(edgesOf(low).front().height(), 2500);
  EXPECT_EQ(edgesOf(high).front().height(), 3000);
}

TEST_F(QorSpaceBoundaryCommandsTest, AMixedManageFlagIsThreeStateAndStaysUntilClicked)
{
  const KyDbObjectId on = addSquare(0, 100, 2500, 0.5, true);
  const KyDbObjectId off = addSquare(5000, 100, 2500, 0.5, false);
  // 99 is none of the button states, so it also marks that the dialog has not been looked at yet.
  UINT shown = 99;
  KyWinScript().window("Modify Space Boundary");
  // The source is asked for the next action while the dialog is up. The first call reads the check
  // box and presses OK; later calls have nothing more to do.
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    if (shown != 99)
      return std::nullopt;
    HWND dialog = GetActiveWindow();
    shown = IsDlgButtonChecked(dialog, BoundaryDlg::kManageCheck);
    return KyWinAction{"click", std::to_string(IDOK)};
  });
  runCommand("-QorSpaceBoundaryModify", {h(on), h(off), "", "DBOX"});
  EXPECT_EQ(shown, UINT(BST_INDETERMINATE));
  // Opened only after the command has ended, so these are the flags as OK wrote them: the
  // indeterminate box must not have set either one.
  KyDbOpenGuard<QorDbSpaceBoundary> first(on, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbSpaceBoundary> second(off, KyDbOpenMode::eForRead);
  EXPECT_TRUE(first->manageContainedSpaces());
  EXPECT_FALSE(second->manageContainedSpaces());
}

TEST_F(QorSpaceBoundaryCommandsTest, AValueTheBoxRefusesKeepsTheDialogOpen)
{
  const KyDbObjectId square = addSquare(0, 100, 2500);
  KyWinScript()
      .window("Modify Space Boundary")
      .set(BoundaryDlg::kHeightBox, "-5")
      .click(IDOK)
      .answer("ok");
  // The refusal kept the dialog; Enter at the command line applies what it holds.
  const std::string said = runCommand("-QorSpaceBoundaryModify", {h(square), "", ""});
  EXPECT_EQ(edgesOf(square).front().height(), 2500) << said;
}

TEST_F(QorSpaceBoundaryCommandsTest, MANageTurnsMixedOrOnFlagsOffAndOffFlagsOn)
{
  // One flag that is on is enough to turn both off; only when both are off are they turned on.
  const struct {
    const char* name;
    bool first, second, after;
  } cases[] = {
      {"mixed", true, false, false},
      {"both on", true, true, false},
      {"both off", false, false, true},
  };
  // Each case gets a new pair of squares at x and x + 2000. With sides of 1000 and steps of 5000,
  // none of them touch.
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId a = addSquare(x, 100, 2500, 0.5, c.first);
    const KyDbObjectId b = addSquare(x + 2000, 100, 2500, 0.5, c.second);
    x += 5000;
    const std::string said = runCommand("-QorSpaceBoundaryModify", {h(a), h(b), "", "MANage", ""});
    EXPECT_EQ(manages(a), c.after) << c.name << ": " << said;
    EXPECT_EQ(manages(b), c.after) << c.name;
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, SolidOrSeparationSetsEveryEdgeAndOtherwiseEachKeepsItsKind)
{
  using Kind = QorBoundaryEdge::BoundaryType;
  const struct {
    const char* name;
    std::deque<std::string> keywords;
    // Expected kind of each edge in order. Edge 2 is made a separation beforehand, so the last
    // case shows that a change of height does not even out the kinds.
    Kind kinds[4];
  } cases[] = {
      {"SOlid", {"SOlid"}, {Kind::kSolid, Kind::kSolid, Kind::kSolid, Kind::kSolid}},
      {"SEparation",
       {"SEparation"},
       {Kind::kSeparation, Kind::kSeparation, Kind::kSeparation, Kind::kSeparation}},
      {"only the height changed",
       {"Height", "3000"},
       {Kind::kSolid, Kind::kSolid, Kind::kSeparation, Kind::kSolid}},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId square = addSquare(x, 100, 2500);
    x += 5000;
    changeEdge(square, 2, [](QorBoundaryEdge& edge) { edge.setBoundaryType(Kind::kSeparation); });
    // The handle and the answer that ends the selection are pushed in front in reverse order. For
    // SOlid this gives the handle, the end of the selection, SOlid and a last answer that ends the
    // command.
    std::deque<std::string> answers = c.keywords;
    answers.push_front("");
    answers.push_front(h(square));
    answers.push_back("");
    const std::string said = runCommand("-QorSpaceBoundaryModify", answers);
    const std::vector<QorBoundaryEdge> edges = edgesOf(square);
    ASSERT_EQ(edges.size(), 4u) << c.name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(edges[i].boundaryType(), c.kinds[i]) << c.name << ", edge " << i << ": " << said;
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, MATchGivesEveryEdgeWhatThePickedBoundarysFirstEdgeHas)
{
  // The first edge keeps 60, 3300 and 1.0, and those are the values that must arrive.
  const KyDbObjectId source = addSquare(20000, 60, 3300, 1.0);
  // The second edge is made different, so that values taken from any edge but the first would show
  // as 90 or 2000.
  changeEdge(source, 1, [](QorBoundaryEdge& edge) {
    edge.setWidth(90);
    edge.setHeight(2000);
  });
  const struct {
    const char* name;
    const char* part;
    // Expected on every edge of both targets. With Height alone the width of 100 and the
    // justification of 0 are the targets' own and must survive.
    double width, height, justification;
  } cases[] = {
      {"All by default", "", 60, 3300, 1.0},
      {"Height alone", "Height", 100, 3300, 0.0},
  };
  double x = 0;
  for (const auto& c : cases) {
    // The two targets start at different heights, 2500 and 3000, so a match also has to replace a
    // mixed value.
    const KyDbObjectId low = addSquare(x, 100, 2500, 0.0);
    const KyDbObjectId high = addSquare(x + 2000, 100, 3000, 0.0);
    x += 5000;
    const std::string said = runCommand("-QorSpaceBoundaryModify",
                                        {h(low), h(high), "", "MATch", h(source), c.part, ""});
    for (KyDbObjectId id : {low, high})
      for (const QorBoundaryEdge& edge : edgesOf(id)) {
        EXPECT_EQ(edge.width(), c.width) << c.name << ": " << said;
        EXPECT_EQ(edge.height(), c.height) << c.name;
        EXPECT_EQ(edge.justification(), c.justification) << c.name;
      }
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, JustificationsWithinAHundredMillionthAreOneOtherwiseMixed)
{
  // The two rows lie on either side of the limit of 1e-8: a difference of 1e-9 counts as the same
  // justification, 1e-7 as mixed.
  const struct {
    const char* name;
    double second;
    bool mixed;
  } cases[] = {
      {"apart by 1e-9", 0.5 + 1e-9, false},
      {"apart by 1e-7", 0.5 + 1e-7, true},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId a = addSquare(x, 100, 2500, 0.5);
    const KyDbObjectId b = addSquare(x + 2000, 100, 2500, c.second);
    x += 5000;
    // Enter at the justification prompt: the mixed state stays, else the default is taken.
    const std::string said =
        runCommand("-QorSpaceBoundaryModify", {h(a), h(b), "", "Justify", "", ""});
    EXPECT_EQ(said.find("*VARIES*") != std::string::npos, c.mixed) << c.name << ": " << said;
    EXPECT_EQ(said.find("<Center>") != std::string::npos, !c.mixed) << c.name << ": " << said;
    // Compared exactly. Where the values count as one, accepting the default writes a plain 0.5
    // over 0.5 + 1e-9; where they are mixed, the second boundary keeps its 0.5 + 1e-7.
    EXPECT_EQ(edgesOf(b).front().justification(), c.mixed ? c.second : 0.5) << c.name;
    EXPECT_EQ(edgesOf(a).front().justification(), 0.5) << c.name;
  }
}

TEST_F(QorSpaceBoundaryCommandsTest, ALoadAfterTheJustificationsAgreedNoLongerShowsThemMixed)
{
  const KyDbObjectId centred = addSquare(0, 100, 2500, 0.5);
  const KyDbObjectId left = addSquare(2000, 100, 2500, 1.0);
  // No window is opened: the dialog object is loaded and asked directly, which allows two loads in
  // a row on the same object.
  BoundaryDlg dialog(qorEdifexApp(), {centred, left});
  dialog.loadFromObjects();
  ASSERT_TRUE(dialog.justifyMixed());
  // As the palette or a pick would leave them before the dialog reads them again.
  for (int i = 0; i < 4; ++i)
    changeEdge(left, i, [](QorBoundaryEdge& edge) { edge.setJustification(0.5); });
  // The mixed state from the first load must be worked out afresh and not merely added to.
  dialog.loadFromObjects();
  EXPECT_FALSE(dialog.justifyMixed());
  // Index 1 is the middle one of the three choices, centred.
  EXPECT_EQ(dialog.justifyIndex(), 1);
  EXPECT_FALSE(dialog.hasMixedValues());
}

TEST_F(QorSpaceBoundaryCommandsTest, ACancelledJustifyLeavesTheDialogUnchanged)
{
  // 0.3 is none of the three choices, so writing back any of them would change the stored value.
  const KyDbObjectId square = addSquare(0, 100, 2500, 0.3);
  QorUiPromptBoundaryModify prompt({square}, false);
  {
    // Justify, cancelled at its question, then the modify prompt cancelled.
    QorPromptTestInput input({"Justify", "*Cancel*", "*Cancel*"});
    // 0 is what run gives for a cancelled prompt.
    EXPECT_EQ(prompt.run(), 0);
  }
  ASSERT_NE(prompt.boundaryDialog(), nullptr);
  // The prompt still owns its dialog after the run, so whether it was marked as changed can be
  // asked here.
  EXPECT_FALSE(prompt.boundaryDialog()->isModified());
  EXPECT_EQ(edgesOf(square).front().justification(), 0.3);
}

TEST_F(QorSpaceBoundaryCommandsTest, WidthAndHeightAreOfferedAsMixedOnlyWhereTheEdgesDisagree)
{
  // Half the point tolerance: a difference that must count as equal.
  const double near = KyGeContext::gTol.equalPoint() / 2;
  const struct {
    const char* name;
    double width, height;
    bool widthMixed, heightMixed;
  } cases[] = {
      {"widths within the point tolerance", 100 + near, 2500, false, false},
      {"heights differ", 100, 3000, false, true},
      {"widths differ", 120, 2500, true, false},
  };
  double x = 0;
  // Each case runs once per keyword on a new pair of squares, because the answer that accepts a
  // default may write to them.
  for (const auto& c : cases)
    for (const char* keyword : {"Width", "Height"}) {
      const KyDbObjectId a = addSquare(x, 100, 2500);
      const KyDbObjectId b = addSquare(x + 2000, c.width, c.height);
      x += 5000;
      // A height that differs must not make the width prompt show a mixed value, nor the other way
      // round, so the expectation follows the keyword.
      const bool mixed = std::string(keyword) == "Width" ? c.widthMixed : c.heightMixed;
      // Enter at a mixed value's prompt leaves each boundary its own.
      const std::string said =
          runCommand("-QorSpaceBoundaryModify", {h(a), h(b), "", keyword, "", ""});
      EXPECT_EQ(said.find("*VARIES*") != std::string::npos, mixed)
          << c.name << ", " << keyword << ": " << said;
      // Only a mixed value promises to leave the second boundary as it was; an agreed one has a
      // default that is taken.
      if (mixed) {
        EXPECT_EQ(edgesOf(b).front().width(), c.width) << c.name;
        EXPECT_EQ(edgesOf(b).front().height(), c.height) << c.name;
      }
    }
}

// The edges sheet ---------------------------------------------------------------

using BoundaryEdgeDims = QorUiPpBoundaryEdgeDims;
using BoundaryEdgeRules = QorUiPpBoundaryEdgeRules;

TEST_F(QorSpaceBoundaryCommandsTest, AJustificationBetweenTheThreeShowsCentredAndIsWrittenSo)
{
  const KyDbObjectId square = addSquare(0, 100, 2500, 0.3);
  QorUiPsSpaceBoundaryEdges sheet(nullptr, {square}, {});
  // The script is set up first, since DoModal does not return until the sheet is closed.
  KyWinScript().window("Space Boundary Edges").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The sheet knows three choices only. 0.3 is shown as index 1, and OK then writes that choice's
  // 0.5 to every edge.
  EXPECT_EQ(sheet.dimensionsPage()->justifyIndex(), 1);
  for (const QorBoundaryEdge& edge : edgesOf(square))
    EXPECT_EQ(edge.justification(), 0.5);
}

TEST_F(QorSpaceBoundaryCommandsTest, TwoManageFlagsShowIndeterminateAndBothAreKept)
{
  const KyDbObjectId on = addSquare(0, 100, 2500, 0.5, true);
  const KyDbObjectId off = addSquare(5000, 100, 2500, 0.5, false);
  QorUiPsSpaceBoundaryEdges sheet(nullptr, {on, off}, {});
  UINT shown = 99;
  KyWinScript().window("Space Boundary Edges");
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    if (shown != 99)
      return std::nullopt;
    // The check box belongs to the page and not to the sheet's frame, so it is looked up through
    // the page's window.
    shown = IsDlgButtonChecked(sheet.dimensionsPage()->m_hWnd, BoundaryEdgeDims::kManageCheck);
    return KyWinAction{"click", std::to_string(IDOK)};
  });
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(shown, UINT(BST_INDETERMINATE));
  KyDbOpenGuard<QorDbSpaceBoundary> first(on, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbSpaceBoundary> second(off, KyDbOpenMode::eForRead);
  EXPECT_TRUE(first->manageContainedSpaces());
  EXPECT_FALSE(second->manageContainedSpaces());
}

TEST_F(QorSpaceBoundaryCommandsTest, ASeparationKindSwitchesTheRulesPageOff)
{
  const KyDbObjectId square = addSquare(0, 100, 2500);
  QorUiPsSpaceBoundaryEdges sheet(nullptr, {square}, {});
  // Both start as true, the opposite of what is expected, so a look that never happened fails the
  // test.
  bool heightOn = true, widthOn = true, looked = false;
  // These steps run before the source is asked. Selecting the Rules tab matters, because a
  // property page has no window to look into until it is first shown.
  KyWinScript()
      .window("Space Boundary Edges")
      .click(BoundaryEdgeDims::kSeparationRadio)
      .select(AFX_IDC_TAB_CONTROL, "Rules");
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    if (looked)
      return std::nullopt;
    // Set before the look, so that the next call ends the script and OK is pressed only once.
    looked = true;
    heightOn =
        IsWindowEnabled(GetDlgItem(sheet.rulesPage()->m_hWnd, BoundaryEdgeRules::kHeightBox));
    widthOn =
        IsWindowEnabled(GetDlgItem(sheet.dimensionsPage()->m_hWnd, BoundaryEdgeDims::kWidthBox));
    return KyWinAction{"click", std::to_string(IDOK)};
  });
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(heightOn);
  EXPECT_FALSE(widthOn);
  EXPECT_EQ(edgesOf(square).front().boundaryType(), QorBoundaryEdge::kSeparation);
}

TEST_F(QorSpaceBoundaryCommandsTest, AHeightTypedOnTheRulesPageShowsOnTheDimensionsPage)
{
  const KyDbObjectId low = addSquare(0, 100, 2500);
  const KyDbObjectId high = addSquare(5000, 100, 3000);
  QorUiPsSpaceBoundaryEdges sheet(nullptr, {low, high}, {});
  std::string before, after;
  // Each call carries out one step and returns one action, so the effect of an action is read in
  // the call after it.
  int step = 0;
  KyWinScript().window("Space Boundary Edges");
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    char text[64] = {};
    // The first text is read before the Rules page opens. Then the height is typed, Tab moves the
    // focus out of the box to have the entry taken over, and the second text is read while the
    // sheet is still open.
    switch (step++) {
    case 0:
      GetDlgItemText(sheet.dimensionsPage()->m_hWnd, BoundaryEdgeDims::kHeightText, text,
                     sizeof text);
      before = text;
      return KyWinAction{"select", std::to_string(AFX_IDC_TAB_CONTROL), "Rules"};
    case 1:
      return KyWinAction{"set", std::to_string(BoundaryEdgeRules::kHeightBox), "2800"};
    case 2:
      return KyWinAction{"key", "Tab"};
    case 3:
      GetDlgItemText(sheet.dimensionsPage()->m_hWnd, BoundaryEdgeDims::kHeightText, text,
                     sizeof text);
      after = text;
      return KyWinAction{"click", std::to_string(IDOK)};
    default:
      return std::nullopt;
    }
  });
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The boundaries are 2500 and 3000 high, so there is no single value to show at first.
  EXPECT_EQ(before, "*VARIES*");
  EXPECT_EQ(after, "2800.0000");
  // The first edge of one boundary and the last edge of the other stand for all of them: the typed
  // height replaces both old ones.
  EXPECT_EQ(edgesOf(low).front().height(), 2800);
  EXPECT_EQ(edgesOf(high).back().height(), 2800);
}

TEST_F(QorSpaceBoundaryCommandsTest, ChosenEdgesAloneTakeTheSheetsValuesAndTheManageFlagIsLeft)
{
  const KyDbObjectId square = addSquare(0, 100, 2500, 0.5, true);
  // The sheet takes edges by their id and not by their position in the boundary.
  const int chosen = edgesOf(square)[1].id();
  // An empty last argument, as in the tests above, means all edges; here just one edge is chosen.
  QorUiPsSpaceBoundaryEdges sheet(nullptr, {square}, {chosen});
  // Starts as true, so that only a real look at the hidden check box can make it false.
  bool manageShown = true;
  int step = 0;
  KyWinScript().window("Space Boundary Edges");
  KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
    switch (step++) {
    case 0:
      manageShown = IsWindowVisible(
          GetDlgItem(sheet.dimensionsPage()->m_hWnd, BoundaryEdgeDims::kManageCheck));
      return KyWinAction{"set", std::to_string(BoundaryEdgeDims::kWidthBox), "150"};
    case 1:
      return KyWinAction{"click", std::to_string(IDOK)};
    default:
      return std::nullopt;
    }
  });
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(manageShown);
  EXPECT_TRUE(manages(square)) << "the flag is the boundary's, not the chosen edges'";
  const std::vector<QorBoundaryEdge> edges = edgesOf(square);
  // Edge 1 alone takes the 150; the other three keep 100.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(edges[i].width(), i == 1 ? 150 : 100) << "edge " << i;
}

TEST_F(QorSpaceBoundaryCommandsTest, AnEdgesRulesComeBackAsTheyWereWhenTheSheetIsOkedUntouched)
{
  // One row for each of the first three edges of the square. Together they hold flags, modes and
  // distances that differ from edge to edge, so the sheet opened on all edges meets mixed values
  // in its rule fields.
  const struct {
    const char* name;
    bool firstFlag, secondFlag;
    int firstMode, secondMode;
    double firstDistance, secondDistance;
  } cases[] = {
      {"first rule set, extending", true, false, 1, 0, 30, 40},
      {"second rule set, first not extending", false, true, 0, 1, 0, 25},
      {"neither set, both extending", false, false, 1, 1, 10, 20},
  };
  const KyDbObjectId square = addSquare(0, 100, 2500);
  for (int i = 0; i < 3; ++i) {
    const auto& c = cases[i];
    changeEdge(square, i, [&](QorBoundaryEdge& edge) {
      edge.setFirstRuleFlag(c.firstFlag);
      edge.setSecondRuleFlag(c.secondFlag);
      edge.setFirstRuleMode(c.firstMode);
      edge.setSecondRuleMode(c.secondMode);
      edge.setFirstRuleDistance(c.firstDistance);
      edge.setSecondRuleDistance(c.secondDistance);
    });
  }
  // Four rounds on the same square: all edges first, then each of the three alone. Nothing is
  // reset in between, so a value that changes in one round still shows in the next.
  for (const std::vector<int>& chosen :
       {std::vector<int>{}, std::vector<int>{edgesOf(square)[0].id()},
        std::vector<int>{edgesOf(square)[1].id()}, std::vector<int>{edgesOf(square)[2].id()}}) {
    QorUiPsSpaceBoundaryEdges sheet(nullptr, {square}, chosen);
    // The Rules page is opened on purpose: once it has been shown, its controls take part when OK
    // writes the values back.
    KyWinScript().window("Space Boundary Edges").select(AFX_IDC_TAB_CONTROL, "Rules").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const std::vector<QorBoundaryEdge> edges = edgesOf(square);
    // All three edges are checked in every round, so an edge that was not chosen must be unchanged
    // too.
    for (int i = 0; i < 3; ++i) {
      const auto& c = cases[i];
      const std::string name =
          std::string(c.name) + (chosen.empty() ? ", all edges" : ", one edge");
      EXPECT_EQ(edges[i].firstRuleFlag(), c.firstFlag) << name;
      EXPECT_EQ(edges[i].secondRuleFlag(), c.secondFlag) << name;
      // A mode counts only as zero or not zero, so another non-zero number coming back would still
      // pass.
      EXPECT_EQ(edges[i].firstRuleMode() != 0, c.firstMode != 0) << name;
      EXPECT_EQ(edges[i].secondRuleMode() != 0, c.secondMode != 0) << name;
      // Distances are compared exactly: the way through the edit boxes and back must not round
      // them, and a distance has to survive even where its rule's flag is off.
      EXPECT_EQ(edges[i].firstRuleDistance(), c.firstDistance) << name;
      EXPECT_EQ(edges[i].secondRuleDistance(), c.secondDistance) << name;
    }
  }
}

} // namespace
