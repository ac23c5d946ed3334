// QorRoofSlabDormerTest.cpp - the opening of a dormer cut into a roof slab
// as a user answers QorRoofSlabDormer, and the outlines that two sections
// give together.
#include "QorRoofSlabDormer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "KyGeContext.h"
#include "QorDbProfileDef.h"
#include "QorDbSlabBase.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"

namespace {

class QorRoofSlabDormerTest : public QorEdifexDocumentTest {
protected:
  /// Of the kind over the points, its top at the height and sloped (radians).
  KyDbObjectId addSlab(int kind, const std::vector<KyGePoint2d>& points, double top,
                       double thickness, double slope = 0.0)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    EXPECT_EQ(qorCreateSlabObject(kind, slab), Kymo::eOk);
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(points)), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(slab->setThickness(thickness), Kymo::eOk);
    EXPECT_EQ(slab->setSlope(slope), Kymo::eOk);
    EXPECT_EQ(slab->setPivot({0, 0, top}), Kymo::eOk);
    return add(std::move(slab));
  }
  /// 6000 x 4000, 200 thick, its top 1000 high at y = 0.
  KyDbObjectId addRoof(double slope = 0.0)
  {
    return addSlab(1, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, 1000, 200, slope);
  }
  /// 200 wide, centred on its line, 4000 high from the ground.
  KyDbObjectId addWall(KyGePoint3d start, KyGePoint3d end)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(4000.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    return add(std::move(wall));
  }
  /// Four walls round 2000..4000 x 1000..3000 on their middle lines.
  std::vector<KyDbObjectId> addFourWallIds()
  {
    const KyGePoint3d corners[] = {
        {2000, 1000, 0}, {4000, 1000, 0}, {4000, 3000, 0}, {2000, 3000, 0}};
    std::vector<KyDbObjectId> walls;
    for (int i = 0; i < 4; ++i)
      walls.push_back(addWall(corners[i], corners[(i + 1) % 4]));
    return walls;
  }
  /// The four walls as they are picked.
  std::vector<std::string> addFourWalls() { return handles(addFourWallIds()); }
  static std::vector<std::string> handles(const std::vector<KyDbObjectId>& ids)
  {
    std::vector<std::string> picked;
    for (KyDbObjectId id : ids)
      picked.push_back(handle(id));
    return picked;
  }
  /// A flat slab 1000 thick through the roof slab over the back wall.
  KyDbObjectId addDormerSlab()
  {
    return addSlab(0, {{1800, 2900}, {4200, 2900}, {4200, 3300}, {1800, 3300}}, 1500, 1000);
  }
  QorSlabOutline outlineOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    return slab ? slab->outline() : QorSlabOutline();
  }
  static std::string handle(KyDbObjectId id) { return id.handle().text(); }
  static bool says(const std::string& said, unsigned message)
  {
    std::string text = qorEdifexText(message);
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    return !text.empty() && said.find(text) != std::string::npos;
  }
  std::string runDormer(KyDbObjectId roof, std::vector<std::string> dormer,
                        std::deque<std::string> after)
  {
    std::deque<std::string> answers{handle(roof)};
    answers.insert(answers.end(), dormer.begin(), dormer.end());
    answers.push_back("");
    answers.insert(answers.end(), after.begin(), after.end());
    return runCommand("QorRoofSlabDormer", answers);
  }
};

struct DormerSlopeCase {
  const char* name;
  double slope;
};

class QorRoofSlabDormerSlopes : public QorRoofSlabDormerTest,
                                public ::testing::WithParamInterface<DormerSlopeCase> {};

// Plumb walls enclosing the opening, with the dormer's slab over one of
// them: the hole is the inside of the walls, its faces plumb however the
// roof slab slopes.
TEST_P(QorRoofSlabDormerSlopes, FourWallsGiveTheOpeningTheyEnclose)
{
  const KyDbObjectId roof = addRoof(GetParam().slope);
  std::vector<std::string> dormer = addFourWalls();
  dormer.push_back(handle(addDormerSlab()));
  const std::string said = runDormer(roof, dormer, {"No"});
  const QorSlabOutline outline = outlineOf(roof);
  ASSERT_EQ(outline.ringCount(), 2) << said;
  EXPECT_NEAR(outline.area(), 6000.0 * 4000.0 - 1800.0 * 1800.0, 1e-3) << said;
  const QorSlabRing& hole = *outline.ringAt(1);
  for (const QorSlabVertex& v : hole.vertices) {
    EXPECT_NEAR(std::min(std::abs(v.point.x - 2100), std::abs(v.point.x - 3900)), 0.0, 1e-6);
    EXPECT_NEAR(std::min(std::abs(v.point.y - 1100), std::abs(v.point.y - 2900)), 0.0, 1e-6);
  }
  for (const QorSlabEdge& edge : hole.edges) {
    EXPECT_NEAR(edge.angle, std::numbers::pi / 2.0, 1e-6);
    EXPECT_EQ(edge.orientation, 0);
  }
  EXPECT_FALSE(says(said, 4167)) << said;
}

INSTANTIATE_TEST_SUITE_P(Roofs, QorRoofSlabDormerSlopes,
                         ::testing::Values(DormerSlopeCase{"Flat", 0.0},
                                           DormerSlopeCase{"Sloped", 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dormer's slab reaches into the opening with a face leaning 60 degrees
// from the horizontal: the opening's edge along it leans alike, the walls'
// edges stay plumb.
TEST_F(QorRoofSlabDormerTest, TheOpeningFollowsALeaningFace)
{
  const KyDbObjectId roof = addRoof();
  std::vector<std::string> dormer = addFourWalls();
  const KyDbObjectId slab =
      addSlab(0, {{1800, 2000}, {4200, 2000}, {4200, 3300}, {1800, 3300}}, 1500, 1000);
  {
    KyDbOpenGuard<QorDbSlabBase> leaning(slab, KyDbOpenMode::eForWrite);
    QorSlabEdge front = *leaning->outline().edgeAt(0, 0);
    front.angle = std::numbers::pi / 3.0;
    ASSERT_EQ(leaning->setEdgeRecord(0, 0, front), Kymo::eOk);
  }
  dormer.push_back(handle(slab));
  const std::string said = runDormer(roof, dormer, {"No"});
  const QorSlabOutline outline = outlineOf(roof);
  ASSERT_EQ(outline.ringCount(), 2) << said;
  // 500 below the slab's top its face has come 500 / tan 60 in.
  const double front = 2000.0 + 500.0 / std::sqrt(3.0);
  const QorSlabRing& hole = *outline.ringAt(1);
  int leaning = 0;
  for (int i = 0; i < hole.count(); ++i) {
    const KyGePoint2d& a = hole.vertices[std::size_t(i)].point;
    const KyGePoint2d& b = hole.vertices[std::size_t((i + 1) % hole.count())].point;
    const bool alongSlab = std::abs(a.y - front) < 1e-6 && std::abs(b.y - front) < 1e-6;
    leaning += alongSlab ? 1 : 0;
    EXPECT_NEAR(hole.edges[std::size_t(i)].angle,
                alongSlab ? std::numbers::pi / 3.0 : std::numbers::pi / 2.0, 1e-6)
        << i;
  }
  EXPECT_EQ(leaning, 1) << said;
}

struct DormerRefusalCase {
  const char* name;
  int walls;       // 4 round the opening, 1 along y = 1000, 2 apart
  bool dormerSlab; // one touching the corner of the wall along y = 1000
  unsigned reason; // said before 4167 and 7167, or 0
};

class QorRoofSlabDormerRefusals : public QorRoofSlabDormerTest,
                                  public ::testing::WithParamInterface<DormerRefusalCase> {};

// Without an opening both messages are said, the roof slab keeps its rings
// and nothing is trimmed.
TEST_P(QorRoofSlabDormerRefusals, TheRoofSlabKeepsItsRings)
{
  const DormerRefusalCase& c = GetParam();
  const KyDbObjectId roof = addRoof();
  std::vector<std::string> dormer;
  if (c.walls == 4)
    dormer = addFourWalls();
  else
    dormer.push_back(handle(addWall({2000, 1000, 0}, {4000, 1000, 0})));
  if (c.walls == 2)
    dormer.push_back(handle(addWall({2000, 3000, 0}, {4000, 3000, 0})));
  if (c.dormerSlab)
    dormer.push_back(
        handle(addSlab(0, {{4000, 1100}, {4400, 1100}, {4400, 1500}, {4000, 1500}}, 1500, 1000)));
  const QorSlabOutline before = outlineOf(roof);
  const std::string said = runDormer(roof, dormer, {});
  EXPECT_EQ(outlineOf(roof), before) << said;
  EXPECT_TRUE(says(said, 4167)) << said;
  EXPECT_TRUE(says(said, 7167)) << said;
  if (c.reason)
    EXPECT_TRUE(says(said, c.reason)) << said;
  EXPECT_EQ(said.find("Trim the walls"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Dormers, QorRoofSlabDormerRefusals,
                         ::testing::Values(DormerRefusalCase{"WallsWithoutASlab", 4, false, 0},
                                           DormerRefusalCase{"CutsThatMeetAtACorner", 1, true, 0},
                                           DormerRefusalCase{"WallsApart", 2, true, 4269}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question comes once however many walls; No still cuts the opening
// and leaves the walls as they were.
TEST_F(QorRoofSlabDormerTest, TheWallQuestionIsAskedOnce)
{
  const KyDbObjectId roof = addRoof();
  std::vector<std::string> dormer = addFourWalls();
  dormer.push_back(handle(addDormerSlab()));
  const std::string said = runDormer(roof, dormer, {"No"});
  std::size_t asked = 0;
  for (std::size_t at = said.find("Trim the walls"); at != std::string::npos;
       at = said.find("Trim the walls", at + 1))
    ++asked;
  EXPECT_EQ(asked, 1u) << said;
  EXPECT_EQ(outlineOf(roof).ringCount(), 2) << said;
}

// A dormer's slab falling across the roof slab's top face keeps the part
// above it; the opening is cut all the same.
TEST_F(QorRoofSlabDormerTest, TheDormersSlabKeepsThePartAboveTheRoof)
{
  const KyDbObjectId roof = addRoof();
  std::vector<std::string> dormer = addFourWalls();
  // Falling along x from 1500 at x = 1800: 1000 high at x = 1800 + 500 / tan 0.3.
  const KyDbObjectId slab =
      addSlab(0, {{1800, 2900}, {4200, 2900}, {4200, 3300}, {1800, 3300}}, 1500, 1000, -0.3);
  {
    KyDbOpenGuard<QorDbSlabBase> falling(slab, KyDbOpenMode::eForWrite);
    ASSERT_EQ(falling->setPivot({1800, 2900, 1500}), Kymo::eOk);
  }
  dormer.push_back(handle(slab));
  const std::string said = runDormer(roof, dormer, {"No"});
  EXPECT_EQ(outlineOf(roof).ringCount(), 2) << said;
  const QorSlabOutline kept = outlineOf(slab);
  double from = 1e9, to = -1e9;
  for (const QorSlabVertex& v : kept.ringAt(0)->vertices) {
    from = std::min(from, v.point.x);
    to = std::max(to, v.point.x);
  }
  EXPECT_NEAR(from, 1800.0, 1e-6) << said;
  EXPECT_NEAR(to, 1800.0 + 500.0 / std::tan(0.3), 1e-6) << said;
}

// The roof slab picked again among its dormer's objects is left out of them.
TEST_F(QorRoofSlabDormerTest, TheRoofSlabIsNoPartOfItsDormer)
{
  const KyDbObjectId roof = addRoof();
  std::vector<std::string> dormer = addFourWalls();
  dormer.push_back(handle(addDormerSlab()));
  dormer.push_back(handle(roof));
  const std::string said = runDormer(roof, dormer, {"No"});
  EXPECT_EQ(outlineOf(roof).ringCount(), 2) << said;
}

TEST(QorDormerOutlines, TwoRingsSideBySideMakeNoOpening)
{
  QorGeProfile walls, slabs;
  ASSERT_EQ(walls.addRing(std::make_unique<QorGeRing>(
                std::vector<KyGePoint2d>{{0, 0}, {10, 0}, {10, 10}, {0, 10}})),
            Kymo::eOk);
  ASSERT_EQ(slabs.addRing(std::make_unique<QorGeRing>(
                std::vector<KyGePoint2d>{{20, 0}, {30, 0}, {30, 10}, {20, 10}})),
            Kymo::eOk);
  std::vector<KyGePoint2d> inner, outer;
  EXPECT_FALSE(qorDormerOutlines(walls, slabs, inner, outer, KyGeContext::gTol));
}

using DormerRing = std::vector<KyGePoint2d>;

/// Whether the points go round the ring of the expected ones, from any of
/// them and either way.
bool sameDormerRing(DormerRing actual, const DormerRing& expected)
{
  const auto equal = [&](const DormerRing& ring) {
    for (std::size_t from = 0; from < ring.size(); ++from) {
      bool all = true;
      for (std::size_t i = 0; i < ring.size() && all; ++i)
        all = ring[(from + i) % ring.size()].isEqualTo(expected[i], KyGeTol(1e-9, 1e-9));
      if (all)
        return true;
    }
    return false;
  };
  if (actual.size() != expected.size())
    return false;
  if (equal(actual))
    return true;
  std::reverse(actual.begin(), actual.end());
  return equal(actual);
}

std::string dormerRingText(const DormerRing& ring)
{
  std::string text;
  for (const KyGePoint2d& p : ring)
    text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text;
}

struct DormerOutlineCase {
  const char* name;
  std::vector<DormerRing> walls; // the walls' section: solid rings anticlockwise, holes clockwise
  DormerRing slabs;
  DormerRing inner, outer; // both empty: no opening
};

class QorDormerOutlineCases : public QorRoofSlabDormerTest,
                              public ::testing::WithParamInterface<DormerOutlineCase> {};

// The opening is the ring the walls and the slabs close between them, and
// the outer outline goes round both.
TEST_P(QorDormerOutlineCases, TheOpeningIsTheRingTheyCloseBetweenThem)
{
  const DormerOutlineCase& c = GetParam();
  QorGeProfile walls, slabs;
  for (const DormerRing& ring : c.walls)
    ASSERT_EQ(walls.addRing(std::make_unique<QorGeRing>(ring)), Kymo::eOk);
  ASSERT_EQ(slabs.addRing(std::make_unique<QorGeRing>(c.slabs)), Kymo::eOk);
  DormerRing inner, outer;
  const bool made = qorDormerOutlines(walls, slabs, inner, outer, KyGeContext::gTol);
  ASSERT_EQ(made, !c.inner.empty());
  if (!made)
    return;
  EXPECT_TRUE(sameDormerRing(inner, c.inner)) << dormerRingText(inner);
  EXPECT_TRUE(sameDormerRing(outer, c.outer)) << dormerRingText(outer);
}

// Three walls open at the top (x = 2..8 between their arms, up to y = 10).
const DormerRing kWallsOpenAtTheTop{{0, 0}, {10, 0}, {10, 10}, {8, 10},
                                    {8, 2}, {2, 2},  {2, 10},  {0, 10}};

INSTANTIATE_TEST_SUITE_P(
    Sections, QorDormerOutlineCases,
    ::testing::Values(
        // Four walls round 2..8 and a slab over the right one: the hole
        // narrows to the slab's face.
        DormerOutlineCase{"WallsRoundTheOpening",
                          {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}},
                          {{7, 1}, {12, 1}, {12, 9}, {7, 9}},
                          {{2, 2}, {7, 2}, {7, 8}, {2, 8}},
                          {{0, 0}, {10, 0}, {10, 1}, {12, 1}, {12, 9}, {10, 9}, {10, 10}, {0, 10}}},
        // The slab covers the space between the walls and reaches out over
        // the right one, crossing its outer face twice and its top once
        // before it crosses the left wall: the crossings on the right wall
        // and its top are passed over for the one on the left wall; the
        // opening is where the slab overlaps the walls.
        DormerOutlineCase{
            "ASlabReachingOverTheWallsCorner",
            {kWallsOpenAtTheTop},
            {{1, 1}, {9, 1}, {9, 5}, {11, 5}, {11, 8}, {9.5, 8}, {9.5, 12}, {1, 12}},
            {{10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {1, 10}, {1, 1}, {9, 1}, {9, 5}, {10, 5}},
            {{0, 10},
             {0, 0},
             {10, 0},
             {10, 5},
             {11, 5},
             {11, 8},
             {9.5, 8},
             {9.5, 12},
             {1, 12},
             {1, 10}}},
        // A slab touching the walls at one point closes nothing.
        DormerOutlineCase{"ASlabTouchingAtAPoint",
                          {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                          {{10, 5}, {15, 0}, {15, 10}},
                          {},
                          {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct DormerTrimAnswerCase {
  const char* name;
  std::deque<std::string> answer; // to "Trim the walls to the roof slab?"
  bool wallsTrimmed;
  bool slabTrimmed;
};

class QorRoofSlabDormerTrimAnswers : public QorRoofSlabDormerTest,
                                     public ::testing::WithParamInterface<DormerTrimAnswerCase> {};

// The walls come first in the selection and the falling slab of the dormer
// last: Yes ends every wall at the roof slab's top face, No leaves them, and
// a cancelled question leaves the slab too; the opening stays in each case.
TEST_P(QorRoofSlabDormerTrimAnswers, TheAnswerDecidesWhatIsTrimmed)
{
  const DormerTrimAnswerCase& c = GetParam();
  const KyDbObjectId roof = addRoof();
  const std::vector<KyDbObjectId> walls = addFourWallIds();
  std::vector<std::string> dormer = handles(walls);
  const KyDbObjectId slab =
      addSlab(0, {{1800, 2900}, {4200, 2900}, {4200, 3300}, {1800, 3300}}, 1500, 1000, -0.3);
  {
    KyDbOpenGuard<QorDbSlabBase> falling(slab, KyDbOpenMode::eForWrite);
    ASSERT_EQ(falling->setPivot({1800, 2900, 1500}), Kymo::eOk);
  }
  dormer.push_back(handle(slab));
  const std::string said = runDormer(roof, dormer, c.answer);
  EXPECT_EQ(outlineOf(roof).ringCount(), 2) << said;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    KyDbOpenGuard<QorDbWall> wall(walls[i], KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall);
    const QorWallCutLine* floor = wall->floorLine();
    ASSERT_EQ(floor != nullptr, c.wallsTrimmed) << "wall " << i << said;
    for (int v = 0; floor && v < floor->vertexCount(); ++v)
      EXPECT_NEAR(floor->vertexAt(v)->verticalOffset, 1000.0, 1e-9) << "wall " << i;
  }
  const QorSlabOutline kept = outlineOf(slab);
  double to = -1e9;
  for (const QorSlabVertex& v : kept.ringAt(0)->vertices)
    to = std::max(to, v.point.x);
  EXPECT_NEAR(to, c.slabTrimmed ? 1800.0 + 500.0 / std::tan(0.3) : 4200.0, 1e-6) << said;
}

INSTANTIATE_TEST_SUITE_P(Answers, QorRoofSlabDormerTrimAnswers,
                         ::testing::Values(DormerTrimAnswerCase{"Yes", {"Yes"}, true, true},
                                           DormerTrimAnswerCase{"No", {"No"}, false, true},
                                           DormerTrimAnswerCase{"Cancelled", {}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DormerSectionCase {
  const char* name;
  double wallHeight;
  std::vector<std::vector<KyGePoint2d>> slabs; // 1000 thick, their tops 1500 high
  double slabTop;
  unsigned reason; // said before 4167 and 7167
};

class QorRoofSlabDormerSections : public QorRoofSlabDormerTest,
                                  public ::testing::WithParamInterface<DormerSectionCase> {};

// Each section of the roof slab's faces that is not one ring says why, then
// both messages of a dormer without an opening; the roof slab keeps its rings.
TEST_P(QorRoofSlabDormerSections, ASectionThatIsNotOneRingIsSaid)
{
  const DormerSectionCase& c = GetParam();
  const KyDbObjectId roof = addRoof();
  const std::vector<KyDbObjectId> walls = addFourWallIds();
  for (KyDbObjectId id : walls) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setBaseHeight(c.wallHeight), Kymo::eOk);
  }
  std::vector<std::string> dormer = handles(walls);
  for (const auto& points : c.slabs)
    dormer.push_back(handle(addSlab(0, points, c.slabTop, 1000)));
  const QorSlabOutline before = outlineOf(roof);
  const std::string said = runDormer(roof, dormer, {});
  EXPECT_EQ(outlineOf(roof), before) << said;
  EXPECT_TRUE(says(said, c.reason)) << said;
  EXPECT_LT(said.find(qorEdifexText(c.reason).substr(1)), said.find("no opening")) << said;
  EXPECT_TRUE(says(said, 4167)) << said;
  EXPECT_TRUE(says(said, 7167)) << said;
}

const std::vector<KyGePoint2d> kBackSlab{{1800, 2900}, {4200, 2900}, {4200, 3300}, {1800, 3300}};
const std::vector<KyGePoint2d> kFrontSlab{{1800, 700}, {4200, 700}, {4200, 1100}, {1800, 1100}};

INSTANTIATE_TEST_SUITE_P(
    Dormers, QorRoofSlabDormerSections,
    ::testing::Values(DormerSectionCase{"WallsBelowTheRoofSlab", 500, {kBackSlab}, 1500, 4268},
                      DormerSectionCase{"SlabAboveTheRoofSlab", 4000, {kBackSlab}, 3500, 4267},
                      DormerSectionCase{"TwoSlabsApart", 4000, {kBackSlab, kFrontSlab}, 1500, 4260},
                      // From 900 up: through the top face, above the bottom one.
                      DormerSectionCase{
                          "SlabOnlyThroughTheTopFace", 4000, {kBackSlab}, 1900, 4267}),
    [](const auto& info) { return std::string(info.param.name); });

// With no wall or no slab among the dormer's objects there is nothing to
// section: no section is said to miss, only that there is no opening.
TEST_F(QorRoofSlabDormerTest, AnEmptyBodyIsRefusedBeforeAnySection)
{
  const KyDbObjectId roof = addRoof();
  const std::vector<std::vector<std::string>> dormers = {addFourWalls(), {handle(addDormerSlab())}};
  for (const std::vector<std::string>& dormer : dormers) {
    const std::string said = runDormer(roof, dormer, {});
    EXPECT_TRUE(says(said, 4167)) << said;
    EXPECT_TRUE(says(said, 7167)) << said;
    for (unsigned section : {4260u, 4267u, 4268u, 4269u})
      EXPECT_FALSE(says(said, section)) << section << said;
  }
  EXPECT_EQ(outlineOf(roof).ringCount(), 1);
}

// The dormer's slab is cut without the fascia and soffit its edge style
// gives it, and the style keeps both settings afterwards.
TEST_F(QorRoofSlabDormerTest, TheDormersEdgeProfilesAreLeftOutAndKept)
{
  const KyDbObjectId roof = addRoof();
  std::vector<std::string> dormer = addFourWalls();
  const KyDbObjectId slab = addDormerSlab();
  QorSlabEdgeProfile fascia, soffit;
  fascia.use = 1;
  fascia.profileId = QorDictProfileDef::standardProfileDefId(drawing());
  soffit.use = 1;
  soffit.option = 1;
  soffit.profileId = fascia.profileId;
  KyDbObjectId styleId;
  {
    QorDictSlabEdgeStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbSlabEdgeStyle::cast(record.get());
    ASSERT_EQ(style->setProfile(0, fascia), Kymo::eOk);
    ASSERT_EQ(style->setProfile(1, soffit), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Fascia and soffit", std::move(record), &styleId), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbSlabBase> withStyle(slab, KyDbOpenMode::eForWrite);
    for (int e = 0; e < 4; ++e) {
      QorSlabEdge edge = *withStyle->outline().edgeAt(0, e);
      edge.edgeStyleId = styleId;
      ASSERT_EQ(withStyle->setEdgeRecord(0, e, edge), Kymo::eOk);
    }
  }
  dormer.push_back(handle(slab));
  const std::string said = runDormer(roof, dormer, {"No"});
  const QorSlabOutline outline = outlineOf(roof);
  ASSERT_EQ(outline.ringCount(), 2) << said;
  EXPECT_NEAR(outline.area(), 6000.0 * 4000.0 - 1800.0 * 1800.0, 1e-3) << said;
  KyDbOpenGuard<QorDbDictRecord> record(styleId, KyDbOpenMode::eForRead);
  const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->data().fascia, fascia);
  EXPECT_EQ(style->data().soffit, soffit);
}

// A plain slab is no roof slab to cut into, and a drawing of a newer release
// is refused before anything is asked.
TEST_F(QorRoofSlabDormerTest, OnlyARoofSlabOfThisReleaseIsCut)
{
  const KyDbObjectId plain = addSlab(0, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, 1000, 200);
  std::vector<std::string> dormer = addFourWalls();
  dormer.push_back(handle(addDormerSlab()));
  std::string said = runDormer(plain, dormer, {"No"});
  EXPECT_EQ(outlineOf(plain).ringCount(), 1) << said;
  EXPECT_EQ(said.find("Select the walls and slabs"), std::string::npos) << said;

  const KyDbObjectId roof = addRoof();
  markNewer();
  said = runDormer(roof, dormer, {"No"});
  EXPECT_EQ(outlineOf(roof).ringCount(), 1) << said;
  EXPECT_EQ(said.find("Select a roof slab"), std::string::npos) << said;
}

} // namespace
