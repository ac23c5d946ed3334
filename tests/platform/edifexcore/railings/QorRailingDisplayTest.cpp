// QorRailingDisplayTest.cpp - what a railing draws: sections of the areas
// their shapes give, rails swept along their runs (rising with the path and
// lapping at bends), posts and balusters upright at the places the railing
// lays out, each kind of solid made once and shared; the plan's bands and
// sections; custom blocks and profiles from the display properties, which
// keep through both formats and refuse damaged records.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDict.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeRing.h"
#include "QorRailingDisplay.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"

namespace {

/// The solids and blocks a draw reaches, and where the model transform put them.
class QorRailingDrawRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Lines are dropped, so what a draw leaves in the recorder is solids, blocks and polylines
  // alone.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  // The colour map is ignored: the tests look at shapes and places, not at colours.
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    // The set holds addresses, which are compared and counted but not followed after the draw. A
    // solid shared by six posts enters once here, while bodyCount below goes up by six; the gap
    // between the two is how sharing shows.
    bodies.insert(&body);
    // The solids are the draw's own: what is kept of them must be taken now.
    volumes.push_back(body.volume());
    ++bodyCount;
    // transformBy changes the point in place, so the constant origin is copied first. The model
    // transform has to be read during the call, since it belongs to the solid being drawn at this
    // moment.
    KyGePoint3d origin = KyGePoint3d::kOrigin;
    bodyOrigins.push_back(origin.transformBy(modelTransform()));
  }
  // The id is noted and the block is not entered, so nothing inside a block adds to the bodies or
  // polylines. A railing with six post blocks therefore gives six equal ids.
  void drawBlock(const KyDbBlockTableRecord* block, const std::vector<const KyDbEntity*>&) override
  {
    blocks.push_back(block->objectId());
  }
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    // The points are copied before they are moved, because the caller's array is const and need
    // not outlive the call. A closed outline arrives with its first point repeated at the end, so
    // a square counts five points and a triangle four.
    polylines.emplace_back(points, points + count);
    for (KyGePoint3d& p : polylines.back())
      p.transformBy(modelTransform());
  }
  std::set<const Formix::Body*> bodies;
  // One volume for each solid drawn, in drawing order and with shared solids repeated, so it lines
  // up with bodyOrigins and not with the set.
  std::vector<double> volumes;
  std::size_t bodyCount = 0;
  // Where the local origin of each drawn solid lands in the drawing.
  std::vector<KyGePoint3d> bodyOrigins;
  std::vector<KyDbObjectId> blocks;
  std::vector<std::vector<KyGePoint3d>> polylines;
};

// Builds a railing outside any drawing. The heights go with the path's points one for one; left
// out, the railing keeps the elevations it has by default. The checks are EXPECT and not ASSERT
// because a function that returns a value can't use the fatal kind.
std::unique_ptr<QorDbRailing> railingAlong(const std::vector<KyGePoint2d>& points,
                                           std::vector<double> heights = {})
{
  auto railing = std::make_unique<QorDbRailing>();
  EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
  if (!heights.empty()) {
    EXPECT_EQ(railing->setVertexElevations(heights), Kymo::eOk);
  }
  return railing;
}

/// 5000 along X, posts at most 1200 apart and a fixed one at 500: 6 posts.
std::unique_ptr<QorDbRailing> sixPostRailing()
{
  // The fixed post splits the run into 500 and 4500. The first part needs no post between; 4500
  // needs four parts to stay within 1200 (three would be 1500 each), so three posts between. With
  // 0, 500 and 5000 that makes six.
  auto railing = railingAlong({{0, 0}, {5000, 0}});
  EXPECT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  return railing;
}

// The pointers lead into the model's own list, so the model must outlive them and must not be
// changed meanwhile; don't pass a temporary. The model's order is kept, which lets callers match
// the i-th post here with the railing's post i.
std::vector<const QorRailingModelPiece*> piecesOf(const QorRailingModel& model, int part)
{
  std::vector<const QorRailingModelPiece*> found;
  for (const QorRailingModelPiece& piece : model.pieces)
    if (piece.part == part)
      found.push_back(&piece);
  return found;
}

// A piece's solid is made about a local origin and its placement carries it to the railing. Moving
// the origin tells where the piece starts (a rail) or stands (a post).
KyGePoint3d originOf(const QorRailingModelPiece& piece)
{
  KyGePoint3d origin = KyGePoint3d::kOrigin;
  return origin.transformBy(piece.placement);
}

// Gives the direction a local axis takes once the piece is placed. A vector is turned by the
// placement but not shifted, so a post standing at z 1500 still gives a z of 1 when upright.
KyGeVector3d axisOf(const QorRailingModelPiece& piece, const KyGeVector3d& axis)
{
  KyGeVector3d moved = axis;
  return moved.transformBy(piece.placement);
}

// Compares the coordinates one by one and goes on after a miss, so a single run shows which of
// them are off; the text says which point was meant.
void expectNear(const KyGePoint3d& got, const KyGePoint3d& want, const std::string& what)
{
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

// Sections.

/// A 16-gon inscribed in the ellipse of the two dimensions.
double sixteenGonArea(double width, double depth)
{
  // The polygon is 16 triangles about the centre, each half the product of the two half axes times
  // the sine of a 16th of a turn. For 50 by 50 that is 8 * 0.38268 * 25 * 25 = 1913.4, a little
  // under the circle's 1963.5, so a true circle would not pass.
  return 8 * std::sin(2 * std::numbers::pi / 16) * (width / 2) * (depth / 2);
}

// One component shape and what its section must measure.
struct RailingSectionCase {
  const char* name;
  int kind;
  double width, depth;
  // Decides where the section lies against y 0. A rail hangs below its height, so a depth of 40
  // runs from -40 to 0; a post is centred, so the same depth runs from -20 to 20.
  bool rail;
  double area;
  /// The box of the section: its lowest and highest y.
  double bottom, top;
};

// The round rows expect the box of the full ellipse although the outline is a polygon. That holds
// because 16 divides by 4: a corner at the end of one axis brings corners at the ends of both.
const RailingSectionCase kRailingSectionCases[] = {
    {"RectangularRailTopAtItsHeight", QorRailingPath::kRectangular, 60, 40, true, 2400, -40, 0},
    {"RectangularPostCentred", QorRailingPath::kRectangular, 60, 40, false, 2400, -20, 20},
    {"RoundRail", QorRailingPath::kRound, 50, 50, true, sixteenGonArea(50, 50), -50, 0},
    {"OvalPost", QorRailingPath::kRound, 80, 40, false, sixteenGonArea(80, 40), -20, 20},
};

// The drawing fixture is already a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second test base.
class QorRailingSectionTest : public QorEdifexTestDrawing,
                              public ::testing::WithParamInterface<RailingSectionCase> {};

TEST_P(QorRailingSectionTest, TheSectionHasItsShapesArea)
{
  const RailingSectionCase& c = GetParam();
  QorRailingPath component;
  ASSERT_EQ(component.setProfile(c.kind), Kymo::eOk);
  ASSERT_EQ(component.setDimensions(c.width, c.depth), Kymo::eOk);
  const QorRailingSection section = qorRailingSection(component, c.rail);
  EXPECT_NEAR(section.area(), c.area, 1e-6);
  // The starting values lie far outside any section here, so the first point replaces them all. An
  // outline with no points would leave them standing and miss the expected bottom and top.
  double low = 1e9, high = -1e9, left = 1e9, right = -1e9;
  for (const KyGePoint2d& p : section.outline) {
    low = std::min(low, p.y), high = std::max(high, p.y);
    left = std::min(left, p.x), right = std::max(right, p.x);
  }
  EXPECT_NEAR(low, c.bottom, 1e-6);
  EXPECT_NEAR(high, c.top, 1e-6);
  EXPECT_NEAR(left, -right, 1e-6) << "centred across";
}

// The row's name becomes part of the test's name, so in tables used this way names must be unique
// and made of letters, digits and underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, QorRailingSectionTest, ::testing::ValuesIn(kRailingSectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The model.

using QorRailingModelTest = QorEdifexTestDrawing;

TEST_F(QorRailingModelTest, PostsStandUprightWhereTheRailingPlacesThem)
{
  const auto railing = sixPostRailing();
  // A look made from null brings no display properties and no style: no custom blocks, and the
  // default sections that the volumes below count on.
  const QorRailingModel model = qorRailingModel(*railing, QorRailingLook::of(nullptr));
  const auto posts = piecesOf(model, kQorRailingMainPost);
  // The sizes are asserted before the loop, because posts is indexed by the railing's own count
  // and would be read past its end if the model had fewer.
  ASSERT_EQ(int(posts.size()), railing->postCount());
  ASSERT_EQ(posts.size(), 6u);
  for (int i = 0; i < railing->postCount(); ++i) {
    KyGePoint3d foot;
    // The expected foot comes from the railing itself, so this checks that the model puts its
    // posts in the same places and the same order as the railing numbers them, not that the layout
    // is right.
    ASSERT_EQ(railing->getPostPoint(i, foot), Kymo::eOk);
    expectNear(originOf(*posts[std::size_t(i)]), foot, "post " + std::to_string(i));
    // The local Z axis has length 1, so a z of 1 after the placement leaves nothing for x and y:
    // the post does not lean.
    const KyGeVector3d up = axisOf(*posts[std::size_t(i)], KyGeVector3d::kZAxis);
    EXPECT_NEAR(up.z, 1.0, 1e-9) << "post " << i << " leans";
  }
  EXPECT_EQ(int(piecesOf(model, kQorRailingBaluster).size()), railing->balusterInstanceCount());
  // The default post is 50 x 50 and 1000 high.
  EXPECT_NEAR(posts.front()->body->volume(), 50.0 * 50.0 * 1000.0, 1e-3);
}

TEST_F(QorRailingModelTest, EachKindOfSolidIsMadeOnceAndShared)
{
  const auto railing = sixPostRailing();
  const QorRailingModel model = qorRailingModel(*railing, QorRailingLook::of(nullptr));
  // Guardrail, handrail, post and baluster: one solid each.
  EXPECT_EQ(model.solidCount, 4u);
  // Comparing the addresses of the solids, not their volumes, is what proves the sharing: two
  // equal but separate solids would give two entries.
  std::set<const Formix::Body*> posts, balusters;
  for (const QorRailingModelPiece* piece : piecesOf(model, kQorRailingMainPost))
    posts.insert(piece->body.get());
  for (const QorRailingModelPiece* piece : piecesOf(model, kQorRailingBaluster))
    balusters.insert(piece->body.get());
  EXPECT_EQ(posts.size(), 1u);
  EXPECT_EQ(balusters.size(), 1u);
}

TEST_F(QorRailingModelTest, RailsRiseWithTheirPath)
{
  // 3000 along X rising 1500: a slope of one in two.
  const auto railing = railingAlong({{0, 0}, {3000, 0}}, {0, 1500});
  // The path starts at height 0 and the guardrail's default height is 1000, hence the start at z
  // 1000 below.
  const QorRailingModel model = qorRailingModel(*railing, QorRailingLook::of(nullptr));
  const auto guardrail = piecesOf(model, kQorRailingGuardrail);
  ASSERT_EQ(guardrail.size(), 1u);
  expectNear(originOf(*guardrail[0]), {0, 0, 1000}, "the guardrail's start");
  // The rail's local X axis runs along its length. The ratio of rise to run is 1500 / 3000 = 0.5
  // whatever the axis's length. The section is square to the slope, so the volume goes by the
  // sloping length, hypot(3000, 1500) = 3354.1, and not by the 3000 seen in plan.
  const KyGeVector3d along = axisOf(*guardrail[0], KyGeVector3d::kXAxis);
  EXPECT_NEAR(along.z / along.x, 0.5, 1e-9);
  // Its 50 x 50 section swept the whole length of the slope.
  EXPECT_NEAR(guardrail[0]->body->volume(), 2500.0 * std::hypot(3000.0, 1500.0), 1e-2);
  // The last post stands on the top of the path, upright.
  const auto posts = piecesOf(model, kQorRailingMainPost);
  // An empty list has no back(), so this has to stop the test before the next line.
  ASSERT_FALSE(posts.empty());
  expectNear(originOf(*posts.back()), {3000, 0, 1500}, "the top post");
  EXPECT_NEAR(axisOf(*posts.back(), KyGeVector3d::kZAxis).z, 1.0, 1e-9);
}

// A path and the pieces that its guardrail must be cut into.
struct RailingBendCase {
  const char* name;
  std::vector<KyGePoint2d> path;
  /// The guardrail's pieces and their lengths, laps included.
  std::vector<double> lengths;
};

// A 50 wide rail laps 25 past each bend.
const RailingBendCase kRailingBendCases[] = {
    {"StraightOnIsOnePiece", {{0, 0}, {1000, 0}, {3000, 0}}, {3000}},
    {"RightAngleLapsBothSides", {{0, 0}, {2000, 0}, {2000, 1000}}, {2025, 1025}},
    {"TwoBends", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {1025, 1050, 1025}},
};

class QorRailingBendTest : public QorEdifexTestDrawing,
                           public ::testing::WithParamInterface<RailingBendCase> {};

// A vertex where the path goes straight on does not cut the rail: 1000 and 2000 become one piece
// of 3000. At a real bend each of the two pieces runs on by half the rail's width, 25, so a leg of
// 1000 with one bend is 1025 and the middle leg with a bend at both ends is 1050. The free ends of
// the path get no lap.
TEST_P(QorRailingBendTest, AStraightStretchIsOnePieceLappingAtBends)
{
  const RailingBendCase& c = GetParam();
  const auto railing = railingAlong(c.path);
  const QorRailingModel model = qorRailingModel(*railing, QorRailingLook::of(nullptr));
  const auto guardrail = piecesOf(model, kQorRailingGuardrail);
  ASSERT_EQ(guardrail.size(), c.lengths.size());
  // The default section is 50 by 50, so volume over 2500 is the piece's length. Pieces are
  // expected in the order of the path's legs.
  for (std::size_t i = 0; i < c.lengths.size(); ++i)
    EXPECT_NEAR(guardrail[i]->body->volume(), 2500.0 * c.lengths[i], 1e-2) << "piece " << i;
}

INSTANTIATE_TEST_SUITE_P(Paths, QorRailingBendTest, ::testing::ValuesIn(kRailingBendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRailingModelTest, OnAnArcRailsAreChordsAndPostsTurnWithIt)
{
  // Half round (1000, 0) over the top, clockwise: 3141.59 long, 4 parts of
  // no more than 800; the rail 16 chords of a 32nd of a turn.
  auto railing = std::make_unique<QorDbRailing>();
  // The factor of -1 bends the 2000 chord into a half circle of radius 1000 about (1000, 0); the
  // minus sign makes it clockwise, so going from (0, 0) it climbs through (1000, 1000) and comes
  // down at (2000, 0).
  ASSERT_EQ(railing->setPath(qorRailingPolyline({{0, 0}, {2000, 0}}, {-1})), Kymo::eOk);
  // 3141.59 / 800 is 3.93, so four parts and, with both ends, five posts. The middle one, index 2,
  // is a quarter turn from either end.
  ASSERT_EQ(railing->setPostSpacing(800), Kymo::eOk);
  const QorRailingModel model = qorRailingModel(*railing, QorRailingLook::of(nullptr));
  const auto guardrail = piecesOf(model, kQorRailingGuardrail);
  ASSERT_EQ(guardrail.size(), 16u);
  // The start's height is left out, so the distance to the arc's centre is taken in plan, where
  // the path's radius is 1000.
  for (const QorRailingModelPiece* piece : guardrail)
    EXPECT_NEAR(KyGePoint2d(originOf(*piece).x, originOf(*piece).y).distanceTo({1000, 0}), 1000, 30)
        << "a chord starts off the arc";
  const auto posts = piecesOf(model, kQorRailingMainPost);
  ASSERT_EQ(posts.size(), 5u);
  // The middle post stands at the top, where the path runs along +X; the
  // first where it runs up +Y.
  expectNear(originOf(*posts[2]), {1000, 1000, 0}, "the top post");
  // A post's local X axis follows the direction of the path at its foot. A post that stood upright
  // but was not turned would pass for the middle post here and miss on the first.
  EXPECT_NEAR(axisOf(*posts[2], KyGeVector3d::kXAxis).x, 1.0, 1e-9);
  EXPECT_NEAR(axisOf(*posts[0], KyGeVector3d::kXAxis).y, 1.0, 1e-9);
  const QorRailingPlan plan = qorRailingPlan(*railing, QorRailingLook::of(nullptr));
  // The guardrail's band comes first and the handrail's second.
  ASSERT_EQ(plan.rails.size(), 2u);
  // The band 50 wide about the arc: its sides at radii 975 and 1025.
  for (const KyGePoint2d& p : plan.rails[0]) {
    // Corners closing the band's ends lie on its sides too, so no point is expected between the
    // two radii. A tolerance of 1 is small beside the 50 between them.
    const double r = p.distanceTo({1000, 0});
    EXPECT_TRUE(std::abs(r - 975) < 1 || std::abs(r - 1025) < 1) << r;
  }
}

TEST_F(QorRailingModelTest, ExtensionsLengthenTheRailAndBottomRailsStack)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}});
  // The flags replace the whole set of components: the posts and the handrail are not named here,
  // and so they are gone from the model, as the last two checks show.
  ASSERT_EQ(railing->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kBottomRailBit),
            Kymo::eOk);
  // An extension at the start moves the rail's beginning back against the path's direction, from x
  // 0 to -300, and adds to its length: 2000 + 300 = 2300. The height stays at 1000.
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtFloor, QorDbRailing::kGuardrailBit, 300),
            Kymo::eOk);
  // Three rails 120 apart, counted upward from the lowest at its default height of 100: 100, 220
  // and 340, listed in that order.
  ASSERT_EQ(railing->setBottomRails(3, 120), Kymo::eOk);
  const QorRailingModel model = qorRailingModel(*railing, QorRailingLook::of(nullptr));
  const auto guardrail = piecesOf(model, kQorRailingGuardrail);
  ASSERT_EQ(guardrail.size(), 1u);
  expectNear(originOf(*guardrail[0]), {-300, 0, 1000}, "the extended start");
  EXPECT_NEAR(guardrail[0]->body->volume(), 2500.0 * 2300.0, 1e-2);
  const auto bottom = piecesOf(model, kQorRailingBottomRail);
  ASSERT_EQ(bottom.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(originOf(*bottom[i]).z, 100 + 120.0 * double(i), 1e-9);
  EXPECT_TRUE(piecesOf(model, kQorRailingMainPost).empty()) << "the railing has no posts";
  EXPECT_TRUE(piecesOf(model, kQorRailingHandrail).empty()) << "the railing has no handrail";
}

TEST_F(QorRailingModelTest, ABlockReplacesTheComponentsSolids)
{
  const auto railing = sixPostRailing();
  QorRailingLook look = QorRailingLook::of(nullptr);
  // The model space's id serves as a block at hand: the model just carries the id in the piece, as
  // the loop below checks, and nothing is drawn here.
  look.blocks[kQorRailingMainPost] = mDb.modelSpaceId();
  const QorRailingModel model = qorRailingModel(*railing, look);
  const auto posts = piecesOf(model, kQorRailingMainPost);
  ASSERT_EQ(posts.size(), 6u);
  // A piece has either a block or a solid. Code that walks the pieces must look at which one is
  // set before it uses body, which is null here.
  for (const QorRailingModelPiece* post : posts) {
    EXPECT_EQ(post->block, mDb.modelSpaceId());
    EXPECT_EQ(post->body, nullptr);
  }
  // Guardrail, handrail and baluster keep their solids.
  EXPECT_EQ(model.solidCount, 3u);
}

// A post's extensions and where its piece must start and how tall it must be.
struct RailingPostExtensionCase {
  const char* name;
  double top, bottom;
  bool block;
  double footZ;  ///< where the post's piece starts, the path at 0
  double height; ///< of the post's solid; 0 for a block
};

// The default post is 1000 high and 50 x 50; a block stands on the foot as
// it is drawn, whatever the extensions.
const RailingPostExtensionCase kRailingPostExtensionCases[] = {
    {"BelowThePathAndAboveTheRail", 100, 200, false, -200, 1300},
    {"AboveTheRailOnly", 150, 0, false, 0, 1150},
    {"ABlockStandsOnTheFoot", 100, 200, true, 0, 0},
};

class QorRailingPostExtensionTest : public QorEdifexTestDrawing,
                                    public ::testing::WithParamInterface<RailingPostExtensionCase> {
};

// A bottom extension moves the piece's start down and both extensions add to the height: with 100
// and 200 the foot is at -200 and the solid is 1000 + 100 + 200 = 1300 high. A top extension alone
// leaves the foot at 0. With a block neither has an effect.
TEST_P(QorRailingPostExtensionTest, ThePostReachesPastItsEndsByItsExtensions)
{
  const RailingPostExtensionCase& c = GetParam();
  const auto railing = railingAlong({{0, 0}, {1000, 0}});
  QorRailingLook look = QorRailingLook::of(nullptr);
  look.topExtensions[kQorRailingMainPost] = c.top;
  look.bottomExtensions[kQorRailingMainPost] = c.bottom;
  // The extensions stay set in the look for this row as well, so it shows that a block's placement
  // passes them over.
  if (c.block)
    look.blocks[kQorRailingMainPost] = mDb.modelSpaceId();
  const QorRailingModel model = qorRailingModel(*railing, look);
  const auto posts = piecesOf(model, kQorRailingMainPost);
  ASSERT_FALSE(posts.empty());
  EXPECT_NEAR(originOf(*posts.front()).z, c.footZ, 1e-9);
  // A post drawn as a block has no solid to measure.
  if (!c.block) {
    EXPECT_NEAR(posts.front()->body->volume(), 50.0 * 50.0 * c.height, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Extensions, QorRailingPostExtensionTest,
                         ::testing::ValuesIn(kRailingPostExtensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The plan.

using QorRailingPlanTest = QorEdifexTestDrawing;

TEST_F(QorRailingPlanTest, RailsAreBandsAndPostsTheirSectionsAtThePosts)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}, {2000, 1000}});
  // A positive offset lies to the left of the path's direction: above the first leg, which runs
  // along +X, and before the second, which runs up at x 2000.
  ASSERT_EQ(railing->setRailOffset(QorRailingData::kHandrail, 100), Kymo::eOk);
  const QorRailingPlan plan = qorRailingPlan(*railing, QorRailingLook::of(nullptr));
  ASSERT_EQ(plan.rails.size(), 2u);
  // The handrail's band, 50 wide about a run 100 to the left: y 75 to 125
  // along the first leg, its mitred corner at (1875, 125) inside the bend.
  const std::vector<KyGePoint2d>& handrail = plan.rails[1];
  // Two legs give three corners on each side of the band and so six in all. They go along the left
  // side, 125 from the path, and come back along the other, 75 from it, so index 5 lies across
  // from index 0. The outline does not repeat its first point.
  ASSERT_EQ(handrail.size(), 6u);
  EXPECT_TRUE(handrail[0].isEqualTo({0, 125}));
  EXPECT_TRUE(handrail[1].isEqualTo({1875, 125}));
  EXPECT_TRUE(handrail[5].isEqualTo({0, 75}));
  ASSERT_EQ(int(plan.posts.size()), railing->postCount());
  for (int i = 0; i < railing->postCount(); ++i) {
    KyGePoint3d foot;
    ASSERT_EQ(railing->getPostPoint(i, foot), Kymo::eOk);
    // The mean of the corners is the middle of the post. Dividing by 4 counts on a rectangular
    // outline without a closing point, unlike the polylines the recorder takes from a draw.
    double x = 0, y = 0;
    for (const KyGePoint2d& p : plan.posts[std::size_t(i)])
      x += p.x / 4, y += p.y / 4;
    EXPECT_NEAR(x, foot.x, 1e-6) << "post " << i;
    EXPECT_NEAR(y, foot.y, 1e-6) << "post " << i;
  }
  EXPECT_EQ(int(plan.balusters.size()), railing->balusterInstanceCount());
}

// The representations and their display properties in a drawing.

class QorRailingDisplayTest : public QorEdifexTestDrawing {
protected:
  // Puts a new representation of the given class into the drawing's dictionary under the key and
  // hands back its id. The dictionary takes the object over, so tests open it by id when they need
  // it.
  template <class Rep> KyDbObjectId addRep(const char* key)
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId id;
    EXPECT_EQ(reps.setAt(key, std::make_unique<Rep>(), &id), Kymo::eOk);
    return id;
  }
  // The display properties are an object of their own with their own id, so they can be opened for
  // writing after the guard on the representation is gone. If the representation can't be opened
  // the result is a null id.
  KyDbObjectId propsOf(KyDbObjectId repId)
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_EQ(rep.status(), Kymo::eOk);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  // The drawing takes the railing over; the caller's pointer is empty afterwards. Anything needed
  // from the railing, such as its number of posts, must be read before the call or by opening the
  // id.
  KyDbObjectId addRailing(std::unique_ptr<QorDbRailing> railing)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(railing), id, &mDb), Kymo::eOk);
    return id;
  }
  // The block has a name but no entities, which is enough where just its id is looked for.
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  /// A profile definition of the outline, under the name.
  KyDbObjectId addProfile(const char* name, const std::vector<KyGePoint2d>& outline)
  {
    QorGeProfile shape;
    EXPECT_EQ(shape.addRing(std::make_unique<QorGeRing>(outline)), Kymo::eOk);
    auto definition = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(definition->setProfile(shape, false, {0, 0}), Kymo::eOk);
    QorDictProfileDef profiles(&mDb);
    EXPECT_TRUE(profiles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(profiles.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
  // The helper returns nothing, so it may use ASSERT; that ends the helper and not the test, and
  // the recorder then stays empty.
  void draw(KyDbObjectId repId, KyDbObjectId railingId, QorRailingDrawRecorder& stream)
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(railing && rep);
    // The railing is pushed before the draw so that the stream knows which object is drawn, and
    // popped after it. The two calls must stay paired.
    stream.pushObject(railing.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
};

TEST_F(QorRailingDisplayTest, TheModelDrawsSharedSolidsAndACustomPostBlockInstead)
{
  const KyDbObjectId repId = addRep<QorDbDispRepRailingModel>("QorDbDispRepRailingModel");
  const KyDbObjectId railingId = addRailing(sixPostRailing());
  QorRailingDrawRecorder plain(&mDb);
  draw(repId, railingId, plain);
  EXPECT_EQ(plain.bodies.size(), 4u);
  EXPECT_TRUE(plain.blocks.empty());
  // Solids drawn, shared ones repeated: the rails, six posts and all the balusters. It is the
  // measure for the two later draws.
  const std::size_t drawn = plain.bodyCount;

  const KyDbObjectId block = addBlock("POST");
  {
    // The guard sits in a block of its own so that the properties are closed again before the next
    // draw has to read them.
    KyDbOpenGuard<QorDbDispPropsRailingModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    ASSERT_EQ(props->addCustomBlock(kQorRailingMainPost, block), Kymo::eOk);
  }
  QorRailingDrawRecorder custom(&mDb);
  draw(repId, railingId, custom);
  // Six posts, so the same id six times. The solid count falls by those six, and the number of
  // distinct solids from four to three, since the post's solid is no longer used.
  EXPECT_EQ(custom.blocks, std::vector<KyDbObjectId>(6, block));
  EXPECT_EQ(custom.bodyCount, drawn - 6);
  EXPECT_EQ(custom.bodies.size(), 3u);
  {
    KyDbOpenGuard<QorDbDispPropsRailingModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    // Switching the custom blocks off brings the solids back, though the record added above was
    // not taken out.
    ASSERT_EQ(props->setCustomBlocksDisabled(true), Kymo::eOk);
  }
  QorRailingDrawRecorder disabled(&mDb);
  draw(repId, railingId, disabled);
  EXPECT_TRUE(disabled.blocks.empty());
  EXPECT_EQ(disabled.bodyCount, drawn);
}

TEST_F(QorRailingDisplayTest, ThePlanDrawsACustomProfileForTheBalusters)
{
  const KyDbObjectId repId = addRep<QorDbDispRepRailingPlan>("QorDbDispRepRailingPlan");
  auto made = railingAlong({{0, 0}, {1000, 0}});
  ASSERT_EQ(made->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kBalusterBit),
            Kymo::eOk);
  // Counted now because the railing is moved into the drawing on the next line.
  const int balusters = made->balusterInstanceCount();
  const KyDbObjectId railingId = addRailing(std::move(made));
  QorRailingDrawRecorder plain(&mDb);
  draw(repId, railingId, plain);
  // One band and the balusters, each closed: the band's 4 corners, the squares'.
  ASSERT_EQ(int(plain.polylines.size()), 1 + balusters);
  // The rails are drawn before the balusters, so the first polyline is the guardrail's band and
  // the last a baluster's square: four corners and the closing point.
  EXPECT_EQ(plain.polylines.back().size(), 5u);

  // Three corners, so a baluster drawn with this profile has four points and can't be mistaken for
  // the default square with five.
  const KyDbObjectId triangle = addProfile("Spike", {{0, 0}, {30, 0}, {15, 30}});
  {
    KyDbOpenGuard<QorDbDispPropsRailingPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    // The profile is set for the balusters alone, which is why the band must come out unchanged
    // below.
    ASSERT_EQ(props->addCustomProfile(kQorRailingBaluster, triangle), Kymo::eOk);
  }
  QorRailingDrawRecorder custom(&mDb);
  draw(repId, railingId, custom);
  ASSERT_EQ(int(custom.polylines.size()), 1 + balusters);
  EXPECT_EQ(custom.polylines.back().size(), 4u) << "the baluster is a closed triangle";
  EXPECT_EQ(custom.polylines.front().size(), 5u) << "the band keeps its shape";
}

/// The mean of a closed outline's corners, its closing point left out.
KyGePoint3d cornerMean(const std::vector<KyGePoint3d>& closed)
{
  KyGePoint3d mean = KyGePoint3d::kOrigin;
  // The outline must hold a corner besides its closing point. Counting the closing point would
  // pull the mean toward the first corner.
  const std::size_t corners = closed.size() - 1;
  // Each corner is divided before it is added, so the running sum ends as the mean with no
  // division of a point.
  for (std::size_t i = 0; i < corners; ++i)
    mean += closed[i].asVector() / double(corners);
  return mean;
}

TEST_F(QorRailingDisplayTest, AMainPostsCustomPlanProfileIsCentredOnThePost)
{
  const KyDbObjectId repId = addRep<QorDbDispRepRailingPlan>("QorDbDispRepRailingPlan");
  auto made = railingAlong({{0, 0}, {1000, 0}});
  ASSERT_EQ(made->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kMainPostBit),
            Kymo::eOk);
  const int posts = made->postCount();
  const KyDbObjectId railingId = addRailing(std::move(made));
  // The square is drawn from a corner at the origin, so its middle is at (20, 20) in its own
  // coordinates. The post's placement has to shift it by that much to bring the middle onto the
  // foot.
  const KyDbObjectId square = addProfile("Post 40", {{0, 0}, {40, 0}, {40, 40}, {0, 40}});
  {
    KyDbOpenGuard<QorDbDispPropsRailingPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    ASSERT_EQ(props->addCustomProfile(kQorRailingMainPost, square), Kymo::eOk);
  }
  QorRailingDrawRecorder custom(&mDb);
  draw(repId, railingId, custom);
  ASSERT_EQ(int(custom.polylines.size()), 1 + posts);
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  for (int i = 0; i < posts; ++i) {
    SCOPED_TRACE("post " + std::to_string(i));
    KyGePoint3d foot;
    ASSERT_EQ(railing->getPostPoint(i, foot), Kymo::eOk);
    // Index 0 is the guardrail's band, so post i is polyline 1 + i.
    const std::vector<KyGePoint3d>& outline = custom.polylines[std::size_t(1 + i)];
    ASSERT_EQ(outline.size(), 5u);
    // Placed like a rail, the square would lie beside the path, not about the post.
    expectNear(cornerMean(outline), {foot.x, foot.y, 0}, "the square's middle");
  }
}

TEST_F(QorRailingDisplayTest, AStyledRailingDrawsItsStylesComponents)
{
  const KyDbObjectId planRep = addRep<QorDbDispRepRailingPlan>("QorDbDispRepRailingPlan");
  const KyDbObjectId modelRep = addRep<QorDbDispRepRailingModel>("QorDbDispRepRailingModel");
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Wide", styles.createRecord(), &styleId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    // The style's guardrail is copied, changed and given back, so all but its dimensions stays as
    // the style had it. The style takes the new component over.
    auto rail = std::make_unique<QorRailingPath>(*style->railComponent(QorRailingData::kGuardrail));
    ASSERT_EQ(rail->setDimensions(200, 30), Kymo::eOk);
    ASSERT_EQ(style->setRailComponent(QorRailingData::kGuardrail, std::move(rail)), Kymo::eOk);
  }
  auto made = railingAlong({{0, 0}, {1000, 0}});
  // With the guardrail as the one component, the plan is a single polyline and the model a single
  // solid, so front() below can be nothing else.
  ASSERT_EQ(made->setComponentFlags(QorDbRailing::kGuardrailBit), Kymo::eOk);
  ASSERT_EQ(made->setStyleId(styleId), Kymo::eOk);
  const KyDbObjectId railingId = addRailing(std::move(made));

  QorRailingDrawRecorder plan(&mDb);
  draw(planRep, railingId, plan);
  ASSERT_EQ(plan.polylines.size(), 1u);
  // The path runs along y 0, so the farthest y is half the rail's width: 100 for the style's 200,
  // where the default 50 would give 25.
  double widest = 0;
  for (const KyGePoint3d& p : plan.polylines.front())
    widest = std::max(widest, std::abs(p.y));
  EXPECT_NEAR(widest, 100, 1e-6) << "the style's 200 wide guardrail, not the default 50";

  QorRailingDrawRecorder model(&mDb);
  draw(modelRep, railingId, model);
  ASSERT_EQ(model.volumes.size(), 1u);
  EXPECT_NEAR(model.volumes.front(), 200.0 * 30.0 * 1000.0, 1e-2);
}

TEST_F(QorRailingDisplayTest, PostsDrawAsTallAsTheRailingsChangedReachOrElseItsStyles)
{
  const KyDbObjectId modelRep = addRep<QorDbDispRepRailingModel>("QorDbDispRepRailingModel");
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Tall", styles.createRecord(), &styleId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    // The first number is the reach above the post's top and the second the reach below its foot:
    // 1000 + 200 = 1200.
    ASSERT_EQ(style->mainPost()->setExtensions(200, 0), Kymo::eOk);
  }
  // Two main posts 1000 high and 50 x 50, no rails or balusters.
  auto made = railingAlong({{0, 0}, {1000, 0}});
  ASSERT_EQ(made->setComponentFlags(QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit),
            Kymo::eOk);
  ASSERT_EQ(made->setStyleId(styleId), Kymo::eOk);
  const KyDbObjectId railingId = addRailing(std::move(made));
  // Draws the railing afresh at each call, so every set of volumes shows the properties as they
  // stand at that moment. The flags leave one rail, so exactly one volume has to be skipped.
  const auto postVolumes = [&] {
    QorRailingDrawRecorder model(&mDb);
    draw(modelRep, railingId, model);
    // The handrail's solid is drawn first.
    return std::vector<double>(model.volumes.begin() + 1, model.volumes.end());
  };
  for (double volume : postVolumes())
    EXPECT_NEAR(volume, 50.0 * 50.0 * 1200.0, 1e-2) << "the style's reach";
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    // Only a changed reach is the railing's own.
    ASSERT_EQ(railing->mainPost()->setDimensions(20, 20), Kymo::eOk);
  }
  for (double volume : postVolumes())
    EXPECT_NEAR(volume, 50.0 * 50.0 * 1200.0, 1e-2) << "the style's section and reach";
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    // A changed reach replaces the style's as a pair and is not added to it: 1000 + 0 + 100 =
    // 1100, not 1300. The section still comes from the style, 50 by 50, although the railing's own
    // was set to 20 by 20.
    ASSERT_EQ(railing->mainPost()->setExtensions(0, 100), Kymo::eOk);
  }
  const std::vector<double> changed = postVolumes();
  ASSERT_EQ(changed.size(), 2u);
  for (double volume : changed)
    EXPECT_NEAR(volume, 50.0 * 50.0 * 1100.0, 1e-2) << "the railing's reach";
  // Without a style the posts are the railing's descriptions whole.
  auto own = railingAlong({{0, 0}, {1000, 0}});
  ASSERT_EQ(own->mainPost()->setDimensions(20, 30), Kymo::eOk);
  // This form of the look is given the railing and so can take up its own post description; the
  // form with null alone knows nothing of the railing and would give the default 50 by 50.
  const QorRailingModel model = qorRailingModel(*own, QorRailingLook::of(*own, nullptr));
  const auto posts = piecesOf(model, kQorRailingMainPost);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_NEAR(posts.front()->body->volume(), 20.0 * 30.0 * 1000.0, 1e-2);
}

TEST_F(QorRailingDisplayTest, AMovedRailingDrawsWhereItWasMoved)
{
  const KyDbObjectId modelRep = addRep<QorDbDispRepRailingModel>("QorDbDispRepRailingModel");
  const KyDbObjectId planRep = addRep<QorDbDispRepRailingPlan>("QorDbDispRepRailingPlan");
  const KyDbObjectId railingId = addRailing(sixPostRailing());
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->transformBy(KyGeMatrix3d::translation({0, 2000, 1500})), Kymo::eOk);
  }
  QorRailingDrawRecorder model(&mDb);
  draw(modelRep, railingId, model);
  ASSERT_FALSE(model.bodyOrigins.empty());
  // The path runs along y 0, so after the move all the solids start at y 2000. Posts stand at the
  // path's new height of 1500 and rails lie above it, hence a lower bound for z and no single
  // value.
  for (const KyGePoint3d& origin : model.bodyOrigins) {
    EXPECT_NEAR(origin.y, 2000, 1e-6);
    EXPECT_GE(origin.z, 1500 - 1e-6);
  }
  QorRailingDrawRecorder plan(&mDb);
  draw(planRep, railingId, plan);
  ASSERT_FALSE(plan.polylines.empty());
  // The plan is drawn at the height of the railing and not flattened to z 0.
  for (const auto& polyline : plan.polylines)
    for (const KyGePoint3d& p : polyline)
      ASSERT_NEAR(p.z, 1500, 1e-6);
}

// A component and a kind of id that can't be put together in a custom block.
struct RailingCustomRefusal {
  const char* name;
  int component;
  int id; // 0 the block, 1 null, 2 the railing
};

// A row spoils one thing at a time: the first two pair a good block with a component outside the
// range, the last two a component inside it with an id that is not a block's.
const RailingCustomRefusal kRailingCustomRefusals[] = {
    {"ComponentPastTheBalusters", 6, 0},
    {"NegativeComponent", -1, 0},
    {"NullBlock", 3, 1},
    {"NoBlockButARailing", 3, 2},
};

TEST_F(QorRailingDisplayTest, CustomBlocksThatCantBeAreRefusedAndTheRecordKept)
{
  const KyDbObjectId block = addBlock("POST");
  const KyDbObjectId railing = addRailing(sixPostRailing());
  QorDbDispPropsRailingModel props;
  // One good record is put in first, so that the loop can see whether a refused call disturbs it.
  ASSERT_EQ(props.addCustomBlock(kQorRailingBaluster, block), Kymo::eOk);
  for (const RailingCustomRefusal& c : kRailingCustomRefusals) {
    SCOPED_TRACE(c.name);
    // The order has to match the numbers used for id in the table.
    const KyDbObjectId ids[] = {block, KyDbObjectId(), railing};
    EXPECT_NE(props.addCustomBlock(c.component, ids[c.id]), Kymo::eOk);
    ASSERT_EQ(props.customBlockCount(), 1);
    EXPECT_EQ(props.customBlockAt(0).component, kQorRailingBaluster);
  }
  // With one record the valid index is 0, so 1 is the first index past the end.
  EXPECT_EQ(props.removeCustomBlock(1), Kymo::eInvalidIndex);
  // A second block for the balusters replaces the first.
  const KyDbObjectId other = addBlock("OTHER");
  // There is one record for a component, so the count stays at 1 and the id changes.
  ASSERT_EQ(props.addCustomBlock(kQorRailingBaluster, other), Kymo::eOk);
  ASSERT_EQ(props.customBlockCount(), 1);
  EXPECT_EQ(props.blockFor(kQorRailingBaluster), other);
  EXPECT_EQ(props.removeCustomBlock(0), Kymo::eOk);
  EXPECT_EQ(props.customBlockCount(), 0);
  EXPECT_TRUE(props.blockFor(kQorRailingBaluster).isNull());
}

TEST_F(QorRailingDisplayTest, CustomProfilesTakeOnlyProfileDefinitions)
{
  const KyDbObjectId block = addBlock("POST");
  // A definition the dictionary itself supplies for the drawing, used here as an id of the right
  // class.
  const KyDbObjectId square = QorDictProfileDef::standardProfileDefId(&mDb);
  QorDbDispPropsRailingPlan props;
  EXPECT_EQ(props.addCustomProfile(kQorRailingMainPost, block), Kymo::eInvalidInput);
  EXPECT_EQ(props.addCustomProfile(kQorRailingMainPost, square), Kymo::eOk);
  EXPECT_EQ(props.profileFor(kQorRailingMainPost), square);
  // Disabling acts on the lookup alone: profileFor answers null as if there were no record, while
  // the record can still be read by its index.
  ASSERT_EQ(props.setCustomProfilesDisabled(true), Kymo::eOk);
  EXPECT_TRUE(props.profileFor(kQorRailingMainPost).isNull());
  EXPECT_EQ(props.customProfileAt(0).id, square);
  EXPECT_EQ(props.removeCustomProfile(1), Kymo::eInvalidIndex);
  EXPECT_EQ(props.customProfileCount(), 1);
  EXPECT_EQ(props.removeCustomProfile(0), Kymo::eOk);
  EXPECT_EQ(props.customProfileCount(), 0);
}

TEST_F(QorRailingDisplayTest, DisplayPropertiesAreEqualAfterBothFormats)
{
  const KyDbObjectId modelRep = addRep<QorDbDispRepRailingModel>("QorDbDispRepRailingModel");
  const KyDbObjectId planRep = addRep<QorDbDispRepRailingPlan>("QorDbDispRepRailingPlan");
  const KyDbObjectId block = addBlock("POST");
  const KyDbObjectId spike = addProfile("Spike", {{0, 0}, {30, 0}, {15, 30}});
  const KyDbObjectId modelProps = propsOf(modelRep), planProps = propsOf(planRep);
  {
    // Both guards close at the end of this block, before the drawing is written out.
    KyDbOpenGuard<QorDbDispPropsRailingModel> model(modelProps, KyDbOpenMode::eForWrite);
    ASSERT_EQ(model->addCustomBlock(kQorRailingMainPost, block), Kymo::eOk);
    ASSERT_EQ(model->setCustomBlocksDisabled(true), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(planProps, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plan->addCustomProfile(kQorRailingBaluster, spike), Kymo::eOk);
  }
  for (const char* name : {"QorRailingDisplay.qdf", "QorRailingDisplay.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    // A second, separate database, so what is compared below can have come from the file alone.
    // The guards opened on it further down are declared later and thus close before it goes.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // An object's id differs from one database to the next, but its handle is written to the file
    // and stays. Ids from the first drawing must go through this before they are compared with ids
    // in the second.
    const auto idIn = [&](KyDbObjectId id) {
      KyDbObjectId found;
      EXPECT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
      return found;
    };
    KyDbOpenGuard<QorDbDispPropsRailingModel> model(idIn(modelProps), KyDbOpenMode::eForRead);
    ASSERT_EQ(model.status(), Kymo::eOk);
    EXPECT_TRUE(model->customBlocksDisabled());
    ASSERT_EQ(model->customBlockCount(), 1);
    EXPECT_EQ(model->customBlockAt(0).component, kQorRailingMainPost);
    EXPECT_EQ(model->customBlockAt(0).id, idIn(block));
    KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(idIn(planProps), KyDbOpenMode::eForRead);
    ASSERT_EQ(plan.status(), Kymo::eOk);
    // The switch was not touched for the plan, while the model's was turned on, so the two kinds
    // of properties are seen to keep their own.
    EXPECT_FALSE(plan->customProfilesDisabled());
    ASSERT_EQ(plan->customProfileCount(), 1);
    EXPECT_EQ(plan->customProfileAt(0).id, idIn(spike));
  }
}

TEST_F(QorRailingDisplayTest, ACustomProfilesPlacementIsTheSameAfterBothFormats)
{
  const KyDbObjectId planRep = addRep<QorDbDispRepRailingPlan>("QorDbDispRepRailingPlan");
  const KyDbObjectId spike = addProfile("Spike", {{0, 0}, {30, 0}, {15, 30}});
  const KyDbObjectId planProps = propsOf(planRep);
  QorRailingCustomProfile record;
  // Fields that are easily confused get different values (codes 2 and 4, indices 1 and 4), so a
  // swap in reading or writing shows. 0.25, 12.5 and -7 are exact in binary and short in decimal,
  // so the comparison for equality below holds through the text format too.
  record.component = kQorRailingBaluster;
  record.setProfileDefId(spike);
  record.setSwitch(1, true);
  record.setSwitch(12, true);
  record.componentSet = QorDbRailing::kBalusterBit | QorDbRailing::kSubPostBit;
  record.xCode = 2;
  record.yCode = 4;
  record.occurrence = 3;
  record.firstIndex = 1;
  record.lastIndex = 4;
  record.angle = 0.25;
  record.offset = {12.5, -7.0, 0.0};
  {
    KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(planProps, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plan->addCustomProfile(record), Kymo::eOk);
  }
  for (const char* name : {"QorRailingCustomProfile.qdf", "QorRailingCustomProfile.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId propsIn, spikeIn;
    ASSERT_EQ(read.getKyDbObjectId(propsIn, planProps.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(spikeIn, spike.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsRailingPlan> plan(propsIn, KyDbOpenMode::eForRead);
    ASSERT_EQ(plan.status(), Kymo::eOk);
    ASSERT_EQ(plan->customProfileCount(), 1);
    // The profile's id is the one field that must differ after reading, so it is replaced by the
    // id of the same handle in the new database; everything else must be equal.
    QorRailingCustomProfile expected = record;
    expected.setProfileDefId(spikeIn);
    EXPECT_TRUE(plan->customProfileAt(0) == expected);
  }
}

TEST_F(QorRailingDisplayTest, AWholeRecordOutOfRangeIsRefusedAndTheRecordsKept)
{
  const KyDbObjectId block = addBlock("POST");
  QorDbDispPropsRailingModel props;
  QorRailingCustomBlock good;
  good.component = kQorRailingMainPost;
  good.setBlockId(block);
  ASSERT_EQ(props.addCustomBlock(good), Kymo::eOk);
  // Each entry spoils one field of a copy of the good record. The lambdas capture nothing, which
  // is what lets them turn into plain function pointers.
  const struct {
    const char* name;
    void (*damage)(QorRailingCustomBlock&);
  } cases[] = {
      {"occurrence past the last", [](QorRailingCustomBlock& r) { r.occurrence = 4; }},
      {"last index before the first", [](QorRailingCustomBlock& r) { r.firstIndex = 3; }},
      {"an X code not listed", [](QorRailingCustomBlock& r) { r.xCode = 5; }},
      {"an angle not a number", [](QorRailingCustomBlock& r) { r.angle = std::nan(""); }},
  };
  for (const auto& c : cases) {
    QorRailingCustomBlock bad = good;
    c.damage(bad);
    // Index 0 exists, so the refusal can come from the record alone. The add after it names a
    // component that already has a record and would replace it, so the check has to come before
    // the replacing. A NaN is neither below nor above a limit, so a check for values outside the
    // limits would let it through.
    EXPECT_EQ(props.setCustomBlockAt(0, bad), Kymo::eInvalidInput) << c.name;
    EXPECT_EQ(props.addCustomBlock(bad), Kymo::eInvalidInput) << c.name;
    ASSERT_EQ(props.customBlockCount(), 1);
    EXPECT_TRUE(props.customBlockAt(0) == good) << c.name;
  }
  // The other way round: a good record at an index one past the end, told apart by its own error
  // code.
  EXPECT_EQ(props.setCustomBlockAt(1, good), Kymo::eInvalidIndex);
}

// One change to a stream of DXF items.
struct RailingPropsDamage {
  const char* name;
  int code;
  // Counted from 0 among the items with that code, after the class's marker.
  int nth;
  KyDbDxfItem::Value value;
};

std::vector<KyDbDxfItem> railingPropsReplaced(const std::vector<KyDbDxfItem>& items,
                                              const RailingPropsDamage& damage)
{
  std::vector<KyDbDxfItem> changed = items;
  // The search starts at the marker for this class, because the same codes may stand earlier in
  // the stream for the classes it derives from.
  auto from = std::find_if(changed.begin(), changed.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbDispPropsRailingModel";
  });
  EXPECT_NE(from, changed.end());
  int nth = damage.nth;
  // nth goes down only on an item with the right code, since && skips its right side otherwise;
  // with 1 the first match is passed over and the second taken. It is captured by reference, so
  // the count holds even if find_if copies the lambda.
  auto it = std::find_if(from, changed.end(),
                         [&](const KyDbDxfItem& i) { return i.code == damage.code && nth-- == 0; });
  EXPECT_NE(it, changed.end());
  // When nothing is found the check above has already failed the test; this keeps the end iterator
  // from being written through.
  if (it != changed.end())
    it->value = damage.value;
  return changed;
}

TEST_F(QorRailingDisplayTest, DamagedDisplayPropertiesAreRefusedAndKept)
{
  const KyDbObjectId post = addBlock("POST"), baluster = addBlock("BALUSTER");
  QorDbDispPropsRailingModel props;
  ASSERT_EQ(props.addCustomBlock(kQorRailingMainPost, post), Kymo::eOk);
  ASSERT_EQ(props.addCustomBlock(kQorRailingBaluster, baluster), Kymo::eOk);
  // A copy of the records, not a view of them, so that it stays as it is whatever the refused
  // reads below do to props.
  const QorRailingCustomData written = props.data();

  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(props.qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Half the data breaks off in the middle; one byte short leaves all but the very end readable,
  // which a reader that doesn't look at the filer's state after its last item would accept.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    // A new object starts with no records, so a count of 0 shows that none of those read before
    // the break was kept.
    QorDbDispPropsRailingModel damaged;
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(damaged.customBlockCount(), 0);
  }

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // For the doubled component the second record's 91 is changed from the balusters to the main
  // post, which the first record already has. Adding such a block by call replaces the record; in
  // a stream it is refused.
  const RailingPropsDamage damages[] = {
      {"SwitchNeitherOnNorOff", 70, 0, std::int64_t(2)},
      {"NegativeCount", 90, 0, std::int64_t(-1)},
      {"CountPastTheCap", 90, 0, std::int64_t(100000)},
      {"ComponentPastTheBalusters", 91, 0, std::int64_t(6)},
      {"TwoRecordsForOneComponent", 91, 1, std::int64_t(kQorRailingMainPost)},
      {"OccurrencePastTheLast", 97, 0, std::int64_t(4)},
  };
  for (const RailingPropsDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, railingPropsReplaced(items, damage));
    // The read goes into props, which already holds good records, and not into a new object. A
    // reader that filled in the fields as they came would leave a mixture behind.
    EXPECT_NE(props.dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(props.data() == written);
  }
  // The same items without damage must be read, which shows that the refusals above came from the
  // changed values and not from the way the stream was made.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(props.dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(props.data() == written);
}

} // namespace
