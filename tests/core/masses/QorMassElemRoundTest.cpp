// QorMassElemRoundTest.cpp - the round, roofed and arched keyed shapes:
// sections across the axis, the column's rings, the arch's opening, the
// resizing rules and the filing of each shape's distances.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <set>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbCircle.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorBodyUtils.h"
#include "QorDbMassElem.h"
#include "QorGeProfile.h"
#include "QorImpMassElemBox.h"
#include "QorImpMassElemProfiled.h"
#include "QorImpMassElemRoofed.h"
#include "QorImpMassElemRound.h"
#include "QorMassesTestEnv.h"
#include "QorScaleInfo.h"

namespace {

using QorRoundShapeTest = QorMassesTest;

// The plane's origin lies on the world's Z axis and its normal points up, so the coordinates of a
// section cut with it are the world's x and y.
KyGePlane horizontalAt(double z)
{
  return KyGePlane(KyGePoint3d(0, 0, z), KyGeVector3d(0, 0, 1));
}

/// The radius of the section's one circle; 0 for no section.
double sectionRadius(const QorImpMassElem& shape, const KyGePlane& plane)
{
  const std::unique_ptr<QorGeProfile> profile = shape.createSectionProfile(plane);
  // A plane that misses the shape gives no profile, and that is reported as radius 0 so the case
  // tables can state it as a number.
  if (!profile)
    return 0.0;
  // These expectations do not stop the helper; a profile with a wrong ring is recorded as a
  // failure and still yields a radius.
  EXPECT_EQ(profile->numRings(), 1);
  EXPECT_TRUE(profile->ringAt(0)->isCircle());
  EXPECT_FALSE(profile->ringAt(0)->isClockwise());
  // The radius is recovered from the ring's area: a cone of radius 2 cut halfway up has area pi
  // and so gives 1.
  return std::sqrt(profile->ringAt(0)->area() / std::numbers::pi);
}

// Creates a shape through its runtime class and applies the sizes in the order listed. The caller
// owns the result. Dimensions left out keep what the class's own creation gave them, and a refused
// size fails the test without stopping it.
std::unique_ptr<QorImpMassElem> sized(const KyRxClass* shapeClass,
                                      std::initializer_list<std::pair<int, double>> sizes)
{
  std::unique_ptr<QorImpMassElem> shape(QorImpMassElem::cast(shapeClass->create()));
  using Setter = Kymo::ErrorStatus (QorImpMassElem::*)(double);
  // The order of this table has to match the enum W, D, H, R, S below, whose values are used as
  // its indices. A new dimension goes in the same place in both, or sizes reach the wrong setter.
  const Setter setters[] = {&QorImpMassElem::setWidth, &QorImpMassElem::setDepth,
                            &QorImpMassElem::setHeight, &QorImpMassElem::setRadius,
                            &QorImpMassElem::setRise};
  for (const auto& [dimension, value] : sizes)
    EXPECT_EQ(((*shape).*setters[dimension])(value), Kymo::eOk);
  return shape;
}

// Plain ints instead of a scoped enum, so they fit the int half of the size pairs without a cast.
// S indexes setRise.
enum { W, D, H, R, S };

// Compares the extents corner by corner within the geometry library's tolerance. The ASSERT leaves
// this helper alone: a failure there does not end the calling test.
void expectBlock(const QorImpMassElem& shape, const KyGePoint3d& low, const KyGePoint3d& high)
{
  KyGeBoundBlock3d block;
  ASSERT_EQ(shape.getLocalExtents(block), Kymo::eOk);
  KyGePoint3d a, b;
  block.getMinMaxPoints(a, b);
  EXPECT_TRUE(a.isEqualTo(low)) << a.x << " " << a.y << " " << a.z;
  EXPECT_TRUE(b.isEqualTo(high)) << b.x << " " << b.y << " " << b.z;
}

// One row of the section table. The shape comes from a factory, so nothing is created while the
// static tables are initialised, only when the test runs.
struct SectionCase {
  const char* name;
  std::function<std::unique_ptr<QorImpMassElem>()> make;
  double z;
  double radius; // 0: no section
};

class QorShapeSection : public QorRoundShapeTest,
                        public ::testing::WithParamInterface<SectionCase> {};

TEST_P(QorShapeSection, HorizontalPlaneGivesTheCircleAtItsHeight)
{
  const SectionCase& c = GetParam();
  // The made shape is a temporary, which lives to the end of the full expression and so outlasts
  // the section taken from it.
  EXPECT_NEAR(sectionRadius(*c.make(), horizontalAt(c.z)), c.radius, 1e-9);
}

// The table pairs planes that cut a shape with planes that miss it. The expected radii are those
// of the exact solids, not of the faceted bodies, and the test holds them to 1e-9.
const SectionCase kSections[] = {
    {"CylinderInside",
     [] {
       return sized(QorImpMassElemCylinder::desc(), {{H, 10}, {R, 2}});
     },
     4, 2},
    {"CylinderAbove",
     [] {
       return sized(QorImpMassElemCylinder::desc(), {{H, 10}, {R, 2}});
     },
     12, 0},
    {"ConeHalfway",
     [] {
       // The radius shrinks evenly to the apex: 2 * (1 - 5 / 10) = 1.
       return sized(QorImpMassElemCone::desc(), {{H, 10}, {R, 2}});
     },
     5, 1},
    {"ConeApex",
     [] {
       // At the apex the circle has shrunk to nothing, which counts as no section.
       return sized(QorImpMassElemCone::desc(), {{H, 10}, {R, 2}});
     },
     10, 0},
    {"ConeDownwards",
     [] {
       // A negative height points the cone below its base plane, so the cut at -5 is again halfway
       // and gives 1.
       return sized(QorImpMassElemCone::desc(), {{H, -10}, {R, 2}});
     },
     -5, 1},
    {"DomeAtThree",
     [] {
       // The dome's centre lies on the base plane: sqrt(25 - 9) = 4.
       return sized(QorImpMassElemDome::desc(), {{R, 5}});
     },
     3, 4},
    {"DomeBelow",
     [] {
       return sized(QorImpMassElemDome::desc(), {{R, 5}});
     },
     -1, 0},
    {"SphereAtEight",
     [] {
       // The sphere stands on the base plane with its centre at z = 5, so a plane at 8 lies 3
       // above the centre and gives sqrt(25 - 9) = 4.
       return sized(QorImpMassElemSphere::desc(), {{R, 5}});
     },
     8, 4},
    {"SphereAtTwo",
     [] {
       // Now the plane lies 3 below the centre, and the circle is the same. A centre wrongly put
       // at z = 0 would give sqrt(21) here.
       return sized(QorImpMassElemSphere::desc(), {{R, 5}});
     },
     2, 4},
};

// The names become part of the test names, so they must be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, QorShapeSection, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRoundShapeTest, SectionFollowsThePlacementAndLeavesAlongTheAxisToTheGenericCut)
{
  auto cylinder = sized(QorImpMassElemCylinder::desc(), {{H, 10}, {R, 2}});
  // Moved up by 100, the cylinder fills z from 100 to 110: the plane at 104 cuts it and the one at
  // 99 passes just below.
  cylinder->setLocation(KyGePoint3d(5, 7, 100));
  const auto profile = cylinder->createSectionProfile(horizontalAt(104));
  ASSERT_NE(profile, nullptr);
  // In the plane's own coordinates the circle lies about the axis.
  const KyGePoint2d centre = profile->ringAt(0)->centroid();
  EXPECT_NEAR(centre.x, 5, 1e-6);
  EXPECT_NEAR(centre.y, 7, 1e-6);
  EXPECT_EQ(cylinder->createSectionProfile(horizontalAt(99)), nullptr);
  // A vertical plane is no circle; without an owner the generic cut has nothing.
  EXPECT_EQ(cylinder->createSectionProfile(KyGePlane(KyGePoint3d(5, 7, 0), KyGeVector3d(1, 0, 0))),
            nullptr);
  // The column has no circle of its own to offer even for a horizontal plane, so that cut too is
  // left to the generic path and comes back empty without an owner.
  auto column = sized(QorImpMassElemDoric::desc(), {{H, 100}, {R, 10}});
  EXPECT_EQ(column->createSectionProfile(horizontalAt(50)), nullptr);
}

// Tells whether a vertex of the body lies within 1e-6 of the point. The tolerance also absorbs
// expected values written with nine decimals, such as 1.666666667.
bool hasVertex(const Formix::Body& body, const Formix::Point3d& p)
{
  const Formix::Vertex* first = body.vertexList();
  // The vertex list is a ring: the walk ends on coming back to the first vertex, not on a null. An
  // empty list has a null first vertex and is never entered.
  for (const Formix::Vertex* v = first; v;) {
    if ((v->point() - p).length() < 1e-6)
      return true;
    v = v->next();
    if (v == first)
      break;
  }
  return false;
}

TEST_F(QorRoundShapeTest, DoricColumnRingsAndSlab)
{
  auto column = sized(QorImpMassElemDoric::desc(), {{H, 100}, {R, 10}});
  // The reference points at the body held for the column, so the column must stay alive and
  // unchanged while it is used.
  const Formix::Body& body = *column->body();
  ASSERT_FALSE(body.isNull());
  EXPECT_TRUE(body.isValid());
  // The first point of each ring lies on +X; ring 9 disappears inside the slab.
  const struct {
    // Two rings at one height form a flat step: at 1.67 the radius drops from 10 to 8, and at
    // 92.33 it widens from 5.5 to 5.8.
    double radius, z;
  } rings[] = {{10, 0},
               {10, 1.666666667},
               {8, 1.666666667},
               {5.5, 92.333333333},
               {5.8, 92.333333333},
               {5.8, 93.333333333},
               {5.5, 93.333333333},
               {6, 94.833333333},
               {7, 95.666666667}};
  for (const auto& ring : rings)
    EXPECT_TRUE(hasVertex(body, {ring.radius, 0, ring.z})) << ring.radius << " at " << ring.z;
  // The slab is a square reaching 10 each way, as far as the column's radius, and fills the top
  // 4.2 of the height, from 95.8 to 100.
  for (const double z : {95.8, 100.0})
    EXPECT_TRUE(hasVertex(body, {10, 10, z})) << z;
  const Formix::Interval3d bounds = body.interval();
  EXPECT_NEAR(bounds.upper.z, 100, 1e-9);
  EXPECT_NEAR(bounds.lower.z, 0, 1e-9);
  EXPECT_NEAR(bounds.upper.x, 10, 1e-9);
  // The slab's top is one face tagged top; the base disc's bottom too as bottom.
  EXPECT_GT(column->volume(), 20 * 20 * 4.2);
  // Faces along the axes are tagged by their side, +X with 4 and -X with 8;
  // the faceted round faces as the front.
  const struct {
    Formix::Vector3d normal;
    std::uintptr_t tag;
  } sides[] = {{{0, 0, 1}, 1},   {{0, 0, -1}, 2}, {{0, 1, 0}, 32},
               {{0, -1, 0}, 16}, {{1, 0, 0}, 4},  {{-1, 0, 0}, 8}};
  std::set<std::uintptr_t> axisTags;
  int round = 0;
  for (const Formix::Face* f : qorFaceVector(body)) {
    const Formix::Vector3d n = f->plane().normal.unit();
    // The tag expected of a facet that matches none of the axis directions.
    std::uintptr_t expected = 16;
    bool alongAnAxis = false;
    // The dot product of two unit vectors is the cosine of the angle between them, so only normals
    // practically on an axis match. A slightly turned facet of the shaft counts as round.
    for (const auto& side : sides)
      if (n % side.normal > 1 - 1e-9) {
        expected = side.tag;
        alongAnAxis = true;
      }
    if (alongAnAxis)
      axisTags.insert(expected);
    else
      ++round;
    EXPECT_EQ(f->attrib(), expected) << n.x << " " << n.y << " " << n.z;
  }
  // Without this the loop above could pass on a body that lacks a whole side; each of the six tags
  // must have come up at least once.
  EXPECT_EQ(axisTags, (std::set<std::uintptr_t>{1, 2, 4, 8, 16, 32}));
  EXPECT_GT(round, 0);
  // A column given a height but no radius has a null body. body() still returns an object, so
  // callers ask isNull() instead of testing the pointer.
  auto unset = std::make_unique<QorImpMassElemDoric>();
  unset->setHeight(100);
  EXPECT_TRUE(unset->body()->isNull());
}

TEST_F(QorRoundShapeTest, ArchOpeningIsCentredUnderTheMiddle)
{
  auto arch = sized(QorImpMassElemArch::desc(), {{W, 10}, {D, 4}, {H, 6}, {R, 3}});
  const Formix::Body& body = *arch->body();
  // The opening is the inscribed polygon of n facets: the volume misses the
  // true 240 - 18 pi by the facets' error only.
  const int n = arch->circleFacetCount(3);
  // Each facet spans a triangle of area 9 / 2 * sin(2 pi / n), and the depth of 4 makes it a
  // prism. With n = 16 the opening would be 4 * 8 * 4.5 * 0.3827 = 55.11 and the arch 184.89.
  const double faceted = 240 - 4 * (n / 2.0) * (9 / 2.0) * std::sin(2 * std::numbers::pi / n);
  EXPECT_NEAR(body.volume(), faceted, 1e-9);
  // The allowed error is exactly the gap between the true half disc and its polygon, times the
  // depth. For n = 16 that is 56.55 - 55.11 = 1.44.
  EXPECT_NEAR(
      body.volume(), 240 - 18 * std::numbers::pi,
      4 * (9 * std::numbers::pi / 2 - (n / 2.0) * 4.5 * std::sin(2 * std::numbers::pi / n)) + 1e-9);
  Formix::Entity* hit = nullptr;
  // The depth runs from -2 to 2, so samples just inside both ends and in the middle show that the
  // opening goes right through.
  for (const double y : {-1.9, 0.0, 1.9}) {
    EXPECT_EQ(body.contains({0, y, 1}, hit), Formix::Body::kOutside);
    // This point lies 2.55 from the opening's axis, within the radius of 3, and its mirror image
    // shows that the opening is centred.
    EXPECT_EQ(body.contains({2.5, y, 0.5}, hit), Formix::Body::kOutside);
    EXPECT_EQ(body.contains({-2.5, y, 0.5}, hit), Formix::Body::kOutside);
    // Solid again just above the crown at z = 3, and in the leg, which runs from x = 3 to x = 5.
    EXPECT_EQ(body.contains({0, y, 3.5}, hit), Formix::Body::kInside);
    EXPECT_EQ(body.contains({4, y, 1}, hit), Formix::Body::kInside);
  }
  // The opening takes nothing off the extents: they are those of the full 10 by 4 by 6 block.
  expectBlock(*arch, {-5, -2, 0}, {5, 2, 6});
}

TEST_F(QorRoundShapeTest, ArchFacesAreTaggedBySideAndTheOpeningAsBottom)
{
  auto arch = sized(QorImpMassElemArch::desc(), {{W, 10}, {D, 4}, {H, 6}, {R, 3}});
  int opening = 0;
  for (const Formix::Face* f : qorFaceVector(*arch->body())) {
    const Formix::Vector3d n = f->plane().normal.unit();
    // The sides are numbered the other way round from the column's: here +X has 8 and -X has 4.
    // The last 2 is for the slanted facets of the opening. A normal counts as along an axis within
    // about 8 degrees, so this works as long as the facets next to the opening's foot are turned
    // further than that from the X axis.
    const std::uintptr_t expected = n.z > 0.99    ? 1
                                    : n.z < -0.99 ? 2
                                    : n.y > 0.99  ? 32
                                    : n.y < -0.99 ? 16
                                    : n.x > 0.99  ? 8
                                    : n.x < -0.99 ? 4
                                                  : 2;
    // A facet at the crown may face straight down; it is then checked as a bottom face and not
    // counted as part of the opening.
    opening += std::fabs(n.x) < 0.99 && std::fabs(n.y) < 0.99 && std::fabs(n.z) < 0.99;
    EXPECT_EQ(f->attrib(), expected) << n.x << " " << n.y << " " << n.z;
  }
  EXPECT_GT(opening, 0);
}

// Flags 1, 2 and 4 keep the width, depth and height; the opening follows the width.
TEST_F(QorRoundShapeTest, ArchResizingKeepsWhatTheFlagsSay)
{
  // The block is exactly twice the arch in each direction, so any dimension that is not doubled
  // afterwards was kept.
  const KyGeBoundBlock3d block(KyGePoint3d(0, 0, 0), KyGePoint3d(20, 8, 12));
  struct Case {
    int flags;
    std::array<double, 4> expected; // width, depth, height, radius
  };
  // The radius keeps its share of the width: 3 * 20 / 10 = 6 when the width follows the block, and
  // 3 when flag 1 holds the width at 10. Keeping the depth or height has no effect on it.
  for (const Case& c : {Case{1, {10, 8, 12, 3}}, Case{2, {20, 4, 12, 6}}, Case{4, {20, 8, 6, 6}}}) {
    SCOPED_TRACE(c.flags);
    auto arch = sized(QorImpMassElemArch::desc(), {{W, 10}, {D, 4}, {H, 6}, {R, 3}});
    ASSERT_EQ(arch->setLocalExtents(block, c.flags), Kymo::eOk);
    std::array<double, 4> got{};
    arch->getWidth(got[0]);
    arch->getDepth(got[1]);
    arch->getHeight(got[2]);
    arch->getRadius(got[3]);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(QorRoundShapeTest, ArchResizingScalingAndDefaults)
{
  auto arch = sized(QorImpMassElemArch::desc(), {{W, 10}, {D, 4}, {H, 6}, {R, 3}});
  // Only the width differs from the arch's own size, so the radius can change for no other reason.
  const KyGeBoundBlock3d wider(KyGePoint3d(0, 0, 0), KyGePoint3d(20, 4, 6));
  ASSERT_EQ(arch->setLocalExtents(wider, 0), Kymo::eOk);
  double radius = 0.0;
  arch->getRadius(radius);
  EXPECT_DOUBLE_EQ(radius, 6);
  EXPECT_EQ(arch->setHeight(-2), Kymo::eOk);
  // Setting a negative height is allowed, but a resize that is told to keep it is refused. The
  // refusal leaves width 20, radius 6 and height -2, on which the scaled values below rest.
  EXPECT_EQ(arch->setLocalExtents(wider, 4), Kymo::eInvalidInput);
  QorScaleInfo scale(1.0);
  // The radius goes with x like the width: 20 * 0.5 = 10 and 6 * 0.5 = 3. The depth becomes 4 * 2
  // = 8, and the height -2 * 3 = -6 keeps its sign.
  scale.scale = KyGeScale3d(0.5, 2, 3);
  ASSERT_EQ(arch->scaleBy(scale), Kymo::eOk);
  double w = 0, d = 0, h = 0;
  arch->getWidth(w);
  arch->getDepth(d);
  arch->getHeight(h);
  arch->getRadius(radius);
  EXPECT_DOUBLE_EQ(w, 10);
  EXPECT_DOUBLE_EQ(radius, 3);
  EXPECT_DOUBLE_EQ(d, 8);
  EXPECT_DOUBLE_EQ(h, -6);
  // An arch has no rise, and the getter says so by its status.
  EXPECT_EQ(arch->getRise(w), Kymo::eDimensionNotApplicable);

  QorImpMassElemArch fresh;
  fresh.applyObjectDefaults(&mDb);
  fresh.getRadius(radius);
  double width = 0.0;
  fresh.getWidth(width);
  // The test drawing's defaults are imperial: width 120, radius a quarter of 60.
  EXPECT_DOUBLE_EQ(width, 120);
  EXPECT_DOUBLE_EQ(radius, 15);
}

TEST_F(QorRoundShapeTest, RoundExtentsAndResizing)
{
  auto cylinder = sized(QorImpMassElemCylinder::desc(), {{H, 10}, {R, 2}});
  EXPECT_EQ(cylinder->setRadius(6e24), Kymo::eInvalidInput);
  const KyGeBoundBlock3d block(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 6, 9));
  // Flag 1 leaves the block's width of 100 out, so the radius is half the depth, 6 / 2 = 3. The
  // height follows the block.
  ASSERT_EQ(cylinder->setLocalExtents(block, 1), Kymo::eOk);
  expectBlock(*cylinder, {-3, -3, 0}, {3, 3, 9});
  // With both width and depth left out nothing is left to derive a radius from, and the current 3
  // stays.
  ASSERT_EQ(cylinder->setLocalExtents(block, 3), Kymo::eOk);
  expectBlock(*cylinder, {-3, -3, 0}, {3, 3, 9});
  // A block that is too large gets a status of its own, different from the one for sizes that make
  // no sense.
  EXPECT_EQ(
      cylinder->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1e26, 1, 1)), 0),
      Kymo::eOutOfRange);

  auto cone = sized(QorImpMassElemCone::desc(), {{H, -10}, {R, 2}});
  expectBlock(*cone, {-2, -2, -10}, {2, 2, 0});
  // Flag 4 would keep the height of -10, which a resize refuses, as it does for the arch.
  EXPECT_EQ(cone->setLocalExtents(block, 4), Kymo::eInvalidInput);

  // A negative radius is accepted for a dome and turns it upside down, hanging from the base
  // plane.
  auto dome = sized(QorImpMassElemDome::desc(), {{R, -4}});
  expectBlock(*dome, {-4, -4, -4}, {4, 4, 0});
  EXPECT_NEAR(dome->body()->interval().lower.z, -4, 1e-9);
  EXPECT_NEAR(dome->body()->interval().upper.z, 0, 1e-9);
  // The largest dome that fits has the smallest of 10 / 2, 8 / 2 and the height 3 as its radius.
  // The result is positive, so the dome stands upright again.
  ASSERT_EQ(dome->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 8, 3)), 0),
            Kymo::eOk);
  double r = 0.0;
  dome->getRadius(r);
  EXPECT_DOUBLE_EQ(r, 3);
  // Flags 1 and 2 keep the radius whatever the height.
  ASSERT_EQ(dome->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 1)), 3),
            Kymo::eOk);
  dome->getRadius(r);
  EXPECT_DOUBLE_EQ(r, 3);

  auto sphere = sized(QorImpMassElemSphere::desc(), {{R, 5}});
  expectBlock(*sphere, {-5, -5, 0}, {5, 5, 10});
  // The sphere needs its whole diameter in height, so the third candidate is 6 / 2 and not 6: the
  // smallest of 5, 4 and 3.
  ASSERT_EQ(
      sphere->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 8, 6)), 0),
      Kymo::eOk);
  sphere->getRadius(r);
  EXPECT_DOUBLE_EQ(r, 3);
  EXPECT_EQ(sphere->getHeight(r), Kymo::eDimensionNotApplicable);
  auto circle = sphere->createCurve();
  ASSERT_NE(KyDbCircle::cast(circle.get()), nullptr);
  EXPECT_DOUBLE_EQ(KyDbCircle::cast(circle.get())->radius(), 3);

  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(2, 5, 3);
  // The cylinder is still at radius 3 and height 9 from the resizing above. The radius takes the x
  // factor, 3 * 2 = 6, the height the z factor, 9 * 3 = 27, and the y factor of 5 plays no part.
  ASSERT_EQ(cylinder->scaleBy(scale), Kymo::eOk);
  expectBlock(*cylinder, {-6, -6, 0}, {6, 6, 27});
}

// Letting go of the cache gives up the shared body: the last holder's goes.
TEST_F(QorRoundShapeTest, InvalidatingTheCacheGivesUpTheSharedBody)
{
  auto& cache = QorImpMassElemCylinder::shapeCache();
  // The cache is shared by the whole class and may hold entries from elsewhere, so the test counts
  // from its present size.
  const std::size_t before = cache.size();
  // No other cylinder in these tests has these sizes. Were the body cached already, the count
  // would not grow by one.
  auto first = sized(QorImpMassElemCylinder::desc(), {{H, 31}, {R, 7}});
  auto second = sized(QorImpMassElemCylinder::desc(), {{H, 31}, {R, 7}});
  // Kept for the pointer comparison only; once both cylinders have let go, it must not be
  // followed.
  const Formix::Body* shared = first->body();
  EXPECT_EQ(second->body(), shared);
  EXPECT_EQ(cache.size(), before + 1);
  first->invalidateCache();
  EXPECT_EQ(cache.size(), before + 1); // the second still holds it
  second->invalidateCache();
  EXPECT_EQ(cache.size(), before);
  // Invalidating does not make the shape unusable: the next call to body() builds and files the
  // body afresh, with one face per facet and the two end discs.
  EXPECT_EQ(first->body()->faceCount(), first->circleFacetCount(7) + 2); // built again
  EXPECT_EQ(cache.size(), before + 1);
}

TEST_F(QorRoundShapeTest, BodiesStandOnTheBasePlaneWithTheirTags)
{
  auto cylinder = sized(QorImpMassElemCylinder::desc(), {{H, 10}, {R, 2}});
  EXPECT_NEAR(cylinder->body()->interval().lower.z, 0, 1e-12);
  EXPECT_NEAR(cylinder->body()->interval().upper.z, 10, 1e-12);
  const int n = cylinder->circleFacetCount(2);
  EXPECT_EQ(cylinder->body()->faceCount(), n + 2);
  // The volume is that of a prism over the inscribed polygon: n / 2 * r * r * sin(2 pi / n) with r
  // * r = 4, times the height of 10.
  EXPECT_NEAR(cylinder->volume(), n / 2.0 * 4 * std::sin(2 * std::numbers::pi / n) * 10, 1e-9);
  auto sphere = sized(QorImpMassElemSphere::desc(), {{R, 5}});
  EXPECT_NEAR(sphere->body()->interval().lower.z, 0, 1e-9);
  EXPECT_EQ(sphere->body()->faceList()->attrib(), 16u);
  auto dome = sized(QorImpMassElemDome::desc(), {{R, 5}});
  EXPECT_NEAR(dome->body()->interval().lower.z, 0, 1e-9);
  EXPECT_NEAR(dome->body()->interval().upper.z, 5, 1e-9);
  // The vault is half a cylinder lying along X: the width is its length, and the radius gives both
  // its height and half its depth.
  auto vault = sized(QorImpMassElemBarrelVault::desc(), {{W, 10}, {R, 2}});
  const Formix::Interval3d v = vault->body()->interval();
  EXPECT_NEAR(v.lower.x, -5, 1e-9);
  EXPECT_NEAR(v.upper.x, 5, 1e-9);
  EXPECT_NEAR(v.lower.z, 0, 1e-9);
  EXPECT_NEAR(v.upper.z, 2, 1e-9);
  EXPECT_NEAR(v.upper.y, 2, 1e-9);
  const Formix::Face* first = vault->body()->faceList();
  for (const Formix::Face* f = first; f;) {
    const Formix::Vector3d& normal = f->plane().normal;
    // The flat ends are told by x and the floor by z. What is left is the curved roof, which is
    // tagged top throughout, even where it is nearly upright.
    const unsigned expected = normal.z < -0.99   ? 2u
                              : normal.x > 0.99  ? 8u
                              : normal.x < -0.99 ? 4u
                                                 : 1u;
    EXPECT_EQ(f->attrib(), expected);
    f = f->next();
    if (f == first)
      break;
  }
}

TEST_F(QorRoundShapeTest, GableAndVaultResizing)
{
  auto gable = sized(QorImpMassElemGable::desc(), {{W, 10}, {D, 6}, {H, 8}, {S, 3}});
  const Formix::Body& body = *gable->body();
  // The ridge runs along Y at the full height of 8, and the eaves lie the rise below it, at 8 - 3
  // = 5.
  EXPECT_TRUE(hasVertex(body, {0, -3, 8}));
  EXPECT_TRUE(hasVertex(body, {0, 3, 8}));
  EXPECT_TRUE(hasVertex(body, {5, -3, 5}));
  EXPECT_TRUE(hasVertex(body, {-5, 3, 5}));
  // The front is a 10 by 5 rectangle with a triangle 10 wide and 3 high on it, 65 in all; times
  // the depth of 6 this gives 390.
  EXPECT_NEAR(body.volume(), (10 * 5 + 10 * 3 / 2.0) * 6, 1e-9);
  ASSERT_EQ(
      gable->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 6, 12)), 0),
      Kymo::eOk);
  double h = 0, s = 0;
  gable->getHeight(h);
  gable->getRise(s);
  EXPECT_DOUBLE_EQ(h, 12);
  // The rise does not grow in proportion to the height, which would give 4.5, nor do the walls
  // keep their 5, which would give 7.
  EXPECT_DOUBLE_EQ(s, 6);

  auto vault = sized(QorImpMassElemBarrelVault::desc(), {{W, 10}, {R, 2}});
  expectBlock(*vault, {-5, -2, 0}, {5, 2, 2});
  const auto outline = vault->createCurve();
  KyGePoint3d start;
  KyDbPolyline::cast(outline.get())->getPointAt(0, start);
  // The vault's outline starts at the corner with the smallest x and the largest y, unlike the
  // rectangles in the footprint table further down, which start at the lower left.
  EXPECT_EQ(start, KyGePoint3d(-5, 2, 0));
  for (const auto& [y, z, expected] :
       {std::tuple{4.0, 3.0, 2.0}, std::tuple{5.0, 3.0, 2.5}, std::tuple{10.0, 3.0, 3.0}}) {
    // The same vault is resized three times. Its radius is the smaller of half the depth and the
    // height, whatever it was before: 4 / 2 = 2, then 5 / 2 = 2.5, then the height 3, as 10 / 2 is
    // larger.
    ASSERT_EQ(
        vault->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, y, z)), 0),
        Kymo::eOk);
    double r = 0.0;
    vault->getRadius(r);
    EXPECT_DOUBLE_EQ(r, expected);
  }
  QorScaleInfo scale(1.0);
  // Only y is scaled, and the radius doubles from 3 to 6. A vault's radius lies across X, so it
  // follows y and not x as in the upright shapes.
  scale.scale = KyGeScale3d(1, 2, 1);
  ASSERT_EQ(vault->scaleBy(scale), Kymo::eOk);
  expectBlock(*vault, {-5, -6, 0}, {5, 6, 6});
}

// The tags expected of faces looking straight up, straight down and anywhere else.
struct RoundTagCase {
  const char* name;
  std::function<std::unique_ptr<QorImpMassElem>()> make;
  std::uintptr_t top, bottom, side;
};

class QorRoundShapeTags : public QorRoundShapeTest,
                          public ::testing::WithParamInterface<RoundTagCase> {};

TEST_P(QorRoundShapeTags, TopBottomAndSidesAreTaggedAsTheShapeSays)
{
  const RoundTagCase& c = GetParam();
  const std::unique_ptr<QorImpMassElem> shape = c.make();
  std::set<std::uintptr_t> seen;
  for (const Formix::Face* f : qorFaceVector(*shape->body())) {
    const double z = f->plane().normal.unit().z;
    // The tolerance is tight on purpose: a dome facet that is merely close to level still counts
    // as a side.
    const std::uintptr_t expected = z > 1 - 1e-9 ? c.top : z < -1 + 1e-9 ? c.bottom : c.side;
    seen.insert(expected);
    EXPECT_EQ(f->attrib(), expected) << z;
  }
  // The top tag is not required to turn up, since a cone has no face looking up.
  EXPECT_EQ(seen.count(c.bottom), 1u);
  EXPECT_EQ(seen.count(c.side), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, QorRoundShapeTags,
    ::testing::Values(
        RoundTagCase{"Cylinder",
                     [] {
                       return sized(QorImpMassElemCylinder::desc(), {{H, 10}, {R, 2}});
                     },
                     1, 2, 16},
        RoundTagCase{"Cone",
                     [] {
                       // The first tag is never put to use for a cone, which ends in a point; it
                       // repeats the side's.
                       return sized(QorImpMassElemCone::desc(), {{H, 10}, {R, 2}});
                     },
                     16, 2, 16},
        RoundTagCase{"Dome",
                     [] {
                       // The dome's curved faces count as top, so its side tag is 1 as well.
                       return sized(QorImpMassElemDome::desc(), {{R, 5}});
                     },
                     1, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Flag 2 leaves the depth out of the radius, flag 4 keeps the height; the
// cone's second radius follows the new radius.
TEST_F(QorRoundShapeTest, AxialResizingLeavesOutWhatTheFlagsSay)
{
  const KyGeBoundBlock3d block(KyGePoint3d(0, 0, 0), KyGePoint3d(8, 6, 9));
  struct Case {
    int flags;
    double radius, height;
  };
  // Half sides of 4 and 3 give radius 3. Leaving the depth out gives 4, and with 7 nothing follows
  // the block, so the cone keeps radius 2 and height 10.
  for (const Case& c : {Case{0, 3, 9}, Case{2, 4, 9}, Case{4, 3, 10}, Case{7, 2, 10}}) {
    SCOPED_TRACE(c.flags);
    auto cone = sized(QorImpMassElemCone::desc(), {{H, 10}, {R, 2}});
    ASSERT_EQ(cone->setLocalExtents(block, c.flags), Kymo::eOk);
    double r = 0, h = 0;
    cone->getRadius(r);
    cone->getHeight(h);
    EXPECT_DOUBLE_EQ(r, c.radius);
    EXPECT_DOUBLE_EQ(h, c.height);
    // The cast holds because the shape was created from the cone's own class.
    EXPECT_DOUBLE_EQ(static_cast<QorImpMassElemCone&>(*cone).secondRadius(), c.radius);
  }
  // The sphere's radius is the smallest half side, flags 1 and 2 keep it.
  for (const auto& [flags, radius] : {std::pair{0, 3.0}, std::pair{4, 4.0}, std::pair{3, 5.0}}) {
    SCOPED_TRACE(flags);
    // The half sides are 5, 4 and 3. Flag 4 drops the height's 3 and leaves 4; flags 1 and 2
    // together keep the sphere's own 5, even though the block is lower than that sphere.
    auto sphere = sized(QorImpMassElemSphere::desc(), {{R, 5}});
    ASSERT_EQ(sphere->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 8, 6)),
                                      flags),
              Kymo::eOk);
    double r = 0;
    sphere->getRadius(r);
    EXPECT_DOUBLE_EQ(r, radius);
  }
}

TEST_F(QorRoundShapeTest, GableFacesAreTaggedBySideAndTheRoofAsTop)
{
  auto gable = sized(QorImpMassElemGable::desc(), {{W, 10}, {D, 6}, {H, 8}, {S, 3}});
  expectBlock(*gable, {-5, -3, 0}, {5, 3, 8});
  int roofs = 0;
  for (const Formix::Face* f : qorFaceVector(*gable->body())) {
    const Formix::Vector3d n = f->plane().normal.unit();
    // The roof slopes rise 3 over 5, so their normals have z of about 0.86 and x of about 0.51.
    // They pass none of the 0.99 limits and fall through to the top's tag.
    const std::uintptr_t expected = n.z < -0.99   ? 2
                                    : n.y > 0.99  ? 32
                                    : n.y < -0.99 ? 16
                                    : n.x > 0.99  ? 8
                                    : n.x < -0.99 ? 4
                                                  : 1;
    roofs += expected == 1;
    EXPECT_EQ(f->attrib(), expected) << n.x << " " << n.y << " " << n.z;
  }
  EXPECT_EQ(roofs, 2);
  // A rise above the height still fits in the extents.
  auto steep = sized(QorImpMassElemGable::desc(), {{W, 10}, {D, 6}, {H, 2}, {S, 3}});
  // With height 2 and rise 3 the ridge stands at 3, so the extents have to take the larger of the
  // two.
  expectBlock(*steep, {-5, -3, 0}, {5, 3, 3});
}

// Flags 1 keep the width; 2 and 4 leave the depth or the height out of the
// radius, both together keep it.
TEST_F(QorRoundShapeTest, VaultResizingLeavesOutWhatTheFlagsSay)
{
  struct Case {
    int flags;
    double height; // of a block 8 by 5
    double width, radius;
  };
  // The block offers 5 / 2 = 2.5 from its depth and its height as it is, and the smaller wins: 2.5
  // against 4, 1.5 against 2.5. Flag 2 leaves just the height, 4, and flag 4 just the depth, 2.5.
  // With 6 or 7 the old radius of 2 stays.
  for (const Case& c :
       {Case{0, 4, 8, 2.5}, Case{0, 1.5, 8, 1.5}, Case{1, 4, 10, 2.5}, Case{2, 4, 8, 4},
        Case{4, 1.5, 8, 2.5}, Case{6, 4, 8, 2}, Case{7, 4, 10, 2}}) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.height);
    auto vault = sized(QorImpMassElemBarrelVault::desc(), {{W, 10}, {R, 2}});
    ASSERT_EQ(vault->setLocalExtents(
                  KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(8, 5, c.height)), c.flags),
              Kymo::eOk);
    double w = 0, r = 0;
    vault->getWidth(w);
    vault->getRadius(r);
    EXPECT_DOUBLE_EQ(w, c.width);
    EXPECT_DOUBLE_EQ(r, c.radius);
  }
  auto vault = sized(QorImpMassElemBarrelVault::desc(), {{W, 10}, {R, 2}});
  EXPECT_EQ(vault->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(8, 5, 0)), 0),
            Kymo::eInvalidInput);
  // The height is refused in its own right, although the depth alone would have limited the radius
  // to 2.5.
  EXPECT_EQ(
      vault->setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(8, 5, 2e25)), 0),
      Kymo::eOutOfRange);
  double r = 0;
  vault->getRadius(r);
  // Neither refused resize has touched the vault: the radius is still the 2 it was made with.
  EXPECT_EQ(r, 2);
}

struct FilingCase {
  const char* name;
  std::function<std::unique_ptr<QorImpMassElem>()> make;
};

class QorShapeFilingTable : public QorRoundShapeTest,
                            public ::testing::WithParamInterface<FilingCase> {};

/// The five dimensions, 230 read as NaN-free zero.
std::array<double, 5> dimensionsOf(const QorImpMassElem& shape)
{
  // The values start at zero and the getters' statuses are ignored, so a dimension the shape does
  // not have counts as 0, such as the radius of a gable.
  std::array<double, 5> values{};
  shape.getWidth(values[0]);
  shape.getDepth(values[1]);
  shape.getHeight(values[2]);
  shape.getRadius(values[3]);
  shape.getRise(values[4]);
  return values;
}

TEST_P(QorShapeFilingTable, BothFormatsCarryEveryDimension)
{
  const auto source = GetParam().make();
  const KyRxClass* shapeClass = source->isA();
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  std::unique_ptr<QorImpMassElem> read(QorImpMassElem::cast(shapeClass->create()));
  ASSERT_EQ(read->qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(dimensionsOf(*read), dimensionsOf(*source));
  // Two separate shapes with equal dimensions return the very same body, so the pointers can be
  // compared to show that nothing that shapes the body was lost.
  EXPECT_EQ(read->body(), source->body());

  KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
  ASSERT_EQ(source->dxfOutFields(&dxf), Kymo::eOk);
  // The same filer is written and then read, so it has to go back to its first item in between.
  dxf.rewind();
  std::unique_ptr<QorImpMassElem> fromDxf(QorImpMassElem::cast(shapeClass->create()));
  ASSERT_EQ(fromDxf->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(dimensionsOf(*fromDxf), dimensionsOf(*source));
  // Another class's copy is refused and changes nothing.
  QorImpMassElemBox box;
  // The box is a different class of shape. The copy must be turned down before anything is
  // assigned, which the unchanged dimensions then confirm.
  EXPECT_EQ(read->copyFrom(&box), Kymo::eInvalidInput);
  EXPECT_EQ(dimensionsOf(*read), dimensionsOf(*source));
}

// Within a shape the sizes differ from one another, so two fields read in the wrong order would
// show.
const FilingCase kFiled[] = {
    {"Cylinder",
     [] {
       return sized(QorImpMassElemCylinder::desc(), {{H, 3}, {R, 2}});
     }},
    {"Cone",
     [] {
       return sized(QorImpMassElemCone::desc(), {{H, 3}, {R, 2}});
     }},
    {"Doric",
     [] {
       return sized(QorImpMassElemDoric::desc(), {{H, 30}, {R, 2}});
     }},
    {"Sphere",
     [] {
       return sized(QorImpMassElemSphere::desc(), {{R, 2}});
     }},
    {"Dome",
     [] {
       return sized(QorImpMassElemDome::desc(), {{R, 2}});
     }},
    {"Gable",
     [] {
       return sized(QorImpMassElemGable::desc(), {{W, 4}, {D, 3}, {H, 5}, {S, 1}});
     }},
    {"Vault",
     [] {
       return sized(QorImpMassElemBarrelVault::desc(), {{W, 4}, {R, 1.5}});
     }},
    {"Arch",
     [] {
       return sized(QorImpMassElemArch::desc(), {{W, 10}, {D, 4}, {H, 6}, {R, 3}});
     }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, QorShapeFilingTable, ::testing::ValuesIn(kFiled),
                         [](const auto& info) { return std::string(info.param.name); });

// Factors of (-2, 5, 3): a radius follows x, heights and rises z, depth y;
// a mirrored width or radius stays a positive size.
TEST_F(QorRoundShapeTest, UnequalScalingScalesEachDimensionByItsOwnAxis)
{
  // The expected values start empty and are filled in below by index, so the two lists must stay
  // in the same order.
  struct Case {
    const char* name;
    std::unique_ptr<QorImpMassElem> shape;
    std::array<double, 5> scaled; // width, depth, height, radius, rise
  };
  Case cases[] = {
      {"Sphere", sized(QorImpMassElemSphere::desc(), {{R, 2}}), {}},
      {"Dome", sized(QorImpMassElemDome::desc(), {{R, 3}}), {}},
      {"Cone", sized(QorImpMassElemCone::desc(), {{H, 3}, {R, 2}}), {}},
      {"Gable", sized(QorImpMassElemGable::desc(), {{W, 4}, {D, 3}, {H, 5}, {S, 1}}), {}},
      {"Doric", sized(QorImpMassElemDoric::desc(), {{H, 3}, {R, 2}}), {}},
  };
  // The expected sizes are read off a fresh shape built with the scaled numbers, so dimensions
  // that are not set explicitly agree too. Here the radius is 2 * 2 = 4, the mirrored factor
  // counting by its size.
  cases[0].scaled = dimensionsOf(*sized(QorImpMassElemSphere::desc(), {{R, 4}}));
  cases[1].scaled = dimensionsOf(*sized(QorImpMassElemDome::desc(), {{R, 6}}));
  cases[2].scaled = dimensionsOf(*sized(QorImpMassElemCone::desc(), {{H, 9}, {R, 4}}));
  // Width 4 * 2, depth 3 * 5, height 5 * 3, no radius, and rise 1 * 3.
  cases[3].scaled = {8, 15, 15, 0, 3};
  cases[4].scaled = dimensionsOf(*sized(QorImpMassElemDoric::desc(), {{H, 9}, {R, 4}}));
  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(-2, 5, 3);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.shape->scaleBy(scale), Kymo::eOk);
    EXPECT_EQ(dimensionsOf(*c.shape), c.scaled);
  }
}

TEST_F(QorRoundShapeTest, RecordOrdersAndTheConesSecondRadius)
{
  // The vault files its radius first natively, its width first in DXF.
  auto vault = sized(QorImpMassElemBarrelVault::desc(), {{W, 10}, {R, 2}});
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  vault->qdfOutFields(&out);
  const std::vector<std::uint8_t>& bytes = out.buffer();
  double first = 0.0;
  // The two sizes are the last 16 bytes of the record, so this reads the first of the pair.
  std::memcpy(&first, &bytes[bytes.size() - 2 * sizeof(double)], sizeof(double));
  EXPECT_EQ(first, 2);
  KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
  vault->dxfOutFields(&dxf);
  dxf.rewind();
  std::vector<int> codes;
  // Reading goes on until the filer reports something other than success, and collects the group
  // codes in file order.
  for (KyDbDxfItem item; dxf.readItem(&item) == Kymo::eOk;)
    codes.push_back(item.code);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], 42);
  EXPECT_EQ(codes.back(), 43);
  // A shape level of version 25 carries one more Boolean; its version is kept.
  std::vector<std::uint8_t> older = bytes;
  // Counting back from the end: two doubles, then the two bytes of the version directly before
  // them.
  const std::size_t versionAt = older.size() - 2 * sizeof(double) - 2;
  const std::int16_t v25 = 25;
  std::memcpy(&older[versionAt], &v25, 2);
  // The extra Boolean is one byte between the version and the radius. A reader that did not take
  // it for this version would read both sizes one byte off.
  older.insert(older.begin() + versionAt + 2, 1);
  KyDbQdfMemoryFiler olderIn(KyDb::kCopyFiler, nullptr, older);
  QorImpMassElemBarrelVault oldVault;
  ASSERT_EQ(oldVault.qdfInFields(&olderIn), Kymo::eOk);
  EXPECT_EQ(oldVault.version(), 25);
  EXPECT_EQ(oldVault.radius(), 2);
  EXPECT_EQ(oldVault.width(), 10);

  // A native cone record whose second radius is 0 reads it as the radius.
  auto cone = sized(QorImpMassElemCone::desc(), {{H, 3}, {R, 2}});
  KyDbQdfMemoryFiler coneOut(KyDb::kCopyFiler, nullptr);
  cone->qdfOutFields(&coneOut);
  std::vector<std::uint8_t> patched = coneOut.buffer();
  const double zero = 0.0;
  // The second radius is the last double but one of the cone's record.
  std::memcpy(&patched[patched.size() - 2 * sizeof(double)], &zero, sizeof(double));
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, patched);
  QorImpMassElemCone read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.secondRadius(), 2);
  // The repaired cone has the same dimensions as the original and so shares its cached body.
  EXPECT_EQ(read.body(), cone->body());
  // The radius carries the second radius along.
  ASSERT_EQ(read.setRadius(4), Kymo::eOk);
  EXPECT_EQ(read.secondRadius(), 4);
}

struct FootprintCase {
  const char* name;
  KyRxClass* (*shapeClass)();
  // An initializer_list does not own its elements. The copies gtest makes of a row still refer to
  // the arrays behind kFootprints, so that table has to stay a static object.
  std::initializer_list<std::pair<int, double>> sizes;
  double area;
  KyGePoint3d start;
};

// Placed at (10, 0): rectangles start at their lower left corner, circles
// on their X axis.
const FootprintCase kFootprints[] = {
    {"gable", &QorImpMassElemGable::desc, {{W, 4}, {D, 2}}, 8, {8, -1, 0}},
    {"arch", &QorImpMassElemArch::desc, {{W, 4}, {D, 2}}, 8, {8, -1, 0}},
    {"extrusion", &QorImpMassElemExtrusion::desc, {{W, 4}, {D, 2}}, 8, {8, -1, 0}},
    {"cylinder", &QorImpMassElemCylinder::desc, {{R, 2}}, 4 * std::numbers::pi, {12, 0, 0}},
    {"cone", &QorImpMassElemCone::desc, {{R, 2}}, 4 * std::numbers::pi, {12, 0, 0}},
    {"doric", &QorImpMassElemDoric::desc, {{R, 2}}, 4 * std::numbers::pi, {12, 0, 0}},
};

class QorShapeFootprint : public QorRoundShapeTest,
                          public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(QorShapeFootprint, IsItsPlanPlacedInTheWorld)
{
  const FootprintCase& c = GetParam();
  // The sizes leave out the height, and the rows for the round shapes give a radius alone: the
  // footprint depends on the plan's dimensions only.
  const std::unique_ptr<QorImpMassElem> shape = sized(c.shapeClass(), c.sizes);
  shape->setLocation(KyGePoint3d(10, 0, 0));
  const std::unique_ptr<KyDbCurve> curve = shape->createCurve();
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->isClosed());
  double area = 0;
  ASSERT_EQ(curve->getArea(area), Kymo::eOk);
  // The tolerance is too fine for a polygon of facets, so the round shapes must give a true circle
  // of area 4 pi.
  EXPECT_NEAR(area, c.area, 1e-9);
  KyGePoint3d start;
  ASSERT_EQ(curve->getStartPoint(start), Kymo::eOk);
  EXPECT_TRUE(start.isEqualTo(c.start)) << start.x << " " << start.y << " " << start.z;
}

INSTANTIATE_TEST_SUITE_P(Shapes, QorShapeFootprint, ::testing::ValuesIn(kFootprints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRoundShapeTest, EveryKindOfThisFamilyHasItsClass)
{
  // The number of a kind and the class found for it must agree both ways: the created shape has to
  // report the kind it was looked up by.
  for (int kind = 0; kind <= 11; ++kind) {
    const KyRxClass* shapeClass = QorDbMassElem::classForShapeType(kind);
    ASSERT_NE(shapeClass, nullptr) << kind;
    std::unique_ptr<QorImpMassElem> shape(QorImpMassElem::cast(shapeClass->create()));
    EXPECT_EQ(shape->shapeType(), kind);
  }
  EXPECT_EQ(QorDbMassElem::classForShapeType(15), nullptr);
  // A box switched to a cylinder takes its size from the box's extents.
  QorDbMassElem element;
  element.setWidth(2);
  element.setDepth(3);
  element.setHeight(4);
  ASSERT_EQ(element.setShapeType(kQorMassElemCylinder), Kymo::eOk);
  double r = 0.0, h = 0.0;
  element.getRadius(r);
  element.getHeight(h);
  // The radius is half the shorter side of the box's plan, 2 / 2 = 1, and the height is taken over
  // as it is.
  EXPECT_DOUBLE_EQ(r, 1);
  EXPECT_DOUBLE_EQ(h, 4);
}

} // namespace
