// QorSlabVertexTest.cpp - vertices put into and taken out of a slab's
// outline as a user answers QorSlabAddVertex and QorSlabRemoveVertex.
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorSlabHelpers.h"

namespace {

class QorSlabVertexTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addSlab(const std::vector<KyGePoint2d>& points)
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(points)), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  KyDbObjectId addSquare() { return addSlab({{0, 0}, {100, 0}, {100, 100}, {0, 100}}); }
  static std::vector<KyGePoint2d> ringOf(KyDbObjectId id)
  {
    std::vector<KyGePoint2d> points;
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    if (slab)
      for (const QorSlabVertex& vertex : slab->outline().ringAt(0)->vertices)
        points.push_back(vertex.point);
    return points;
  }
  std::string run(const char* command, KyDbObjectId slab, const char* point)
  {
    return runCommand(command, {slab.handle().text(), point});
  }
  static bool says(const std::string& said, unsigned message)
  {
    std::string text = qorEdifexText(message);
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    return !text.empty() && said.find(text) != std::string::npos;
  }
};

// A point picked beside the edge puts the vertex on it, at the foot.
TEST_F(QorSlabVertexTest, AVertexGoesIntoTheNearestEdgeAtThePoint)
{
  const KyDbObjectId slab = addSquare();
  const std::string said = run("QorSlabAddVertex", slab, "40,2");
  const std::vector<KyGePoint2d> ring = ringOf(slab);
  ASSERT_EQ(ring.size(), 5u) << said;
  EXPECT_TRUE(std::find(ring.begin(), ring.end(), KyGePoint2d(40, 0)) != ring.end()) << said;
}

// Points are typed in the user coordinate system, here moved 50 along x; the
// vertex to remove is picked on the slab's outline.
TEST_F(QorSlabVertexTest, PointsAreTakenInTheUserCoordinateSystem)
{
  ASSERT_EQ(drawing()->setUcs({50, 0, 0}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis), Kymo::eOk);
  const KyDbObjectId added = addSquare();
  std::string said = run("QorSlabAddVertex", added, "-10,2");
  std::vector<KyGePoint2d> ring = ringOf(added);
  EXPECT_TRUE(std::find(ring.begin(), ring.end(), KyGePoint2d(40, 0)) != ring.end()) << said;
  const KyDbObjectId removed = addSquare();
  said = run("QorSlabRemoveVertex", removed, "40,0.2");
  ring = ringOf(removed);
  EXPECT_EQ(ring.size(), 3u) << said;
  EXPECT_TRUE(std::find(ring.begin(), ring.end(), KyGePoint2d(100, 0)) == ring.end()) << said;
}

// On an arc the vertex goes onto the arc, whichever way it bows, and the
// outline keeps its shape.
TEST_F(QorSlabVertexTest, AVertexOnAnArcLiesOnTheArc)
{
  for (const auto& [bulge, peak] : {std::pair{0.5, -25.0}, std::pair{-0.5, 25.0}}) {
    SCOPED_TRACE(bulge);
    QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    ring.vertices[0].bulge = bulge;
    auto element = std::make_unique<QorDbSlab>();
    element->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    ASSERT_EQ(outline.addRing(ring), Kymo::eOk);
    ASSERT_EQ(element->setOutline(outline), Kymo::eOk);
    const double area = element->outline().area();
    const KyDbObjectId slab = add(std::move(element));
    const std::string said = run("QorSlabAddVertex", slab, peak < 0 ? "50,-20" : "50,20");
    KyDbOpenGuard<QorDbSlabBase> changed(slab, KyDbOpenMode::eForRead);
    ASSERT_TRUE(changed);
    const std::vector<QorSlabVertex>& vertices = changed->outline().ringAt(0)->vertices;
    ASSERT_EQ(vertices.size(), 5u) << said;
    EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(), [&](const QorSlabVertex& v) {
      return v.point.distanceTo({50, peak}) < 1e-6;
    })) << said;
    EXPECT_NEAR(changed->outline().area(), area, 1e-6) << said;
  }
}

struct SlabRemoveVertexCase {
  const char* name;
  std::vector<KyGePoint2d> outline;
  const char* point;
  std::size_t left; // vertices after
  KyGePoint2d gone; // the vertex taken out (when one is)
  bool refused;     // message 6390
};

class QorSlabRemoveVertexCases : public QorSlabVertexTest,
                                 public ::testing::WithParamInterface<SlabRemoveVertexCase> {};

TEST_P(QorSlabRemoveVertexCases, TheNearestVertexOfTheNearestEdgeGoes)
{
  const SlabRemoveVertexCase& c = GetParam();
  const KyDbObjectId slab = addSlab(c.outline);
  const std::string said = run("QorSlabRemoveVertex", slab, c.point);
  const std::vector<KyGePoint2d> ring = ringOf(slab);
  EXPECT_EQ(ring.size(), c.left) << said;
  EXPECT_EQ(says(said, 6390), c.refused) << said;
  if (!c.refused)
    EXPECT_TRUE(std::find(ring.begin(), ring.end(), c.gone) == ring.end()) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, QorSlabRemoveVertexCases,
    ::testing::Values(
        SlabRemoveVertexCase{
            "SquareCorner", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "90,0.2", 3, {100, 0}, false},
        SlabRemoveVertexCase{
            "SquareOtherEnd", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "10,0.2", 3, {0, 0}, false},
        SlabRemoveVertexCase{"Triangle", {{0, 0}, {100, 0}, {0, 100}}, "90,0.2", 3, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A point at a hole takes the vertex out of the hole; the outline keeps its own.
struct SlabHoleVertexCase {
  const char* name;
  std::vector<KyGePoint2d> hole;
  const char* point;
  std::size_t outlineLeft, holeLeft;
  bool refused; // message 6390
};

class QorSlabHoleVertexCases : public QorSlabVertexTest,
                               public ::testing::WithParamInterface<SlabHoleVertexCase> {};

TEST_P(QorSlabHoleVertexCases, TheHoleGivesUpItsVertex)
{
  const SlabHoleVertexCase& c = GetParam();
  auto element = std::make_unique<QorDbSlab>();
  element->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
            Kymo::eOk);
  ASSERT_EQ(outline.addHole(c.hole), Kymo::eOk);
  ASSERT_EQ(element->setOutline(outline), Kymo::eOk);
  const KyDbObjectId slab = add(std::move(element));
  const std::string said = run("QorSlabRemoveVertex", slab, c.point);
  KyDbOpenGuard<QorDbSlabBase> changed(slab, KyDbOpenMode::eForRead);
  ASSERT_TRUE(changed);
  ASSERT_EQ(changed->outline().ringCount(), 2) << said;
  EXPECT_EQ(changed->outline().ringAt(0)->vertices.size(), c.outlineLeft) << said;
  EXPECT_EQ(changed->outline().ringAt(1)->vertices.size(), c.holeLeft) << said;
  EXPECT_EQ(says(said, 6390), c.refused) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Holes, QorSlabHoleVertexCases,
    ::testing::Values(
        SlabHoleVertexCase{
            "SquareHole", {{30, 30}, {70, 30}, {70, 70}, {30, 70}}, "31,30.2", 4, 3, false},
        SlabHoleVertexCase{"TriangleHole", {{30, 30}, {70, 30}, {30, 70}}, "31,30.2", 4, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabVertexTest, ACancelledPickSaysNoEdgeWasFound)
{
  addSquare();
  for (const char* command : {"QorSlabAddVertex", "QorSlabRemoveVertex"}) {
    const std::string said = runCommand(command, {"*Cancel*"});
    EXPECT_TRUE(says(said, 6409)) << command << said;
  }
}

// After the slab, the vertex to remove is picked on a slab: a point away
// from every slab picks nothing, and a cancel or an answer that picks
// nothing says no edge was found. A cancelled new vertex says nothing.
TEST_F(QorSlabVertexTest, APointQuestionLeftWithoutAPickChangesNothing)
{
  struct Case {
    const char* name;
    const char* command;
    std::deque<std::string> answers; // after the slab
    bool noEdge;                     // message 6409
  } cases[] = {
      {"remove, cancelled", "QorSlabRemoveVertex", {"*Cancel*"}, true},
      {"remove, a point away from the slab", "QorSlabRemoveVertex", {"500,500", "*Cancel*"}, true},
      {"remove, a word", "QorSlabRemoveVertex", {"Vertex", "*Cancel*"}, true},
      {"add, cancelled", "QorSlabAddVertex", {"*Cancel*"}, false},
  };
  for (const Case& c : cases) {
    const KyDbObjectId slab = addSquare();
    std::deque<std::string> answers = c.answers;
    answers.push_front(slab.handle().text());
    const std::string said = runCommand(c.command, answers);
    EXPECT_EQ(ringOf(slab).size(), 4u) << c.name << ": " << said;
    EXPECT_EQ(says(said, 6409), c.noEdge) << c.name << ": " << said;
  }
}

// The vertex to remove is picked on a slab of the command's kind: a point
// on a roof slab is no pick, so nothing goes and no edge is found.
TEST_F(QorSlabVertexTest, AVertexIsNotPickedOnARoofSlab)
{
  const KyDbObjectId slab = addSquare();
  auto roof = std::make_unique<QorDbRoofSlab>();
  roof->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{200, 0}, {300, 0}, {300, 100}, {200, 100}})),
            Kymo::eOk);
  ASSERT_EQ(roof->setOutline(outline), Kymo::eOk);
  const KyDbObjectId roofSlab = add(std::move(roof));
  const std::string said =
      runCommand("QorSlabRemoveVertex", {slab.handle().text(), "210,0.2", "*Cancel*"});
  EXPECT_EQ(ringOf(slab).size(), 4u) << said;
  EXPECT_EQ(ringOf(roofSlab).size(), 4u) << said;
  EXPECT_TRUE(says(said, 6409)) << said;
}

} // namespace
