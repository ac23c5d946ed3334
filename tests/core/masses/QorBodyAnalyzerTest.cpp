// QorBodyAnalyzerTest.cpp - shapes recognised in modeller bodies with their
// dimensions and placement, and the right-prism test against a plain
// pairing of every face with every other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyGeContext.h"
#include "QorBodyAnalyzer.h"
#include "QorBodyUtils.h"
#include "QorExtrusionAnalyzer.h"
#include "QorImpMassElem.h"

namespace {

// The outline's corners go in order round it, with the first not repeated at the end. One vector
// is handed over twice, so the sweep's length and direction both come from it: three points and
// {0, 5, 0} give a wedge 5 deep with five faces.
Formix::Body prism(std::vector<Formix::Point3d> points, const Formix::Vector3d& along)
{
  return Formix::Body::extrusion(points.data(), nullptr, int(points.size()), along, along);
}

// The turn comes before the move and is about a line through the world origin, so a body built
// round the origin ends up with its own origin exactly at the offset. Moving first would swing the
// offset round the axis as well, and the positions the placement tests expect would no longer
// hold.
Formix::Body turned(Formix::Body body, const Formix::Vector3d& axis, double angle,
                    const Formix::Vector3d& offset = {})
{
  body.transform(Formix::Transf3d::rotation(Formix::Line3d(Formix::Point3d(0, 0, 0), axis), angle));
  body.translate(offset);
  return body;
}

Formix::Body sphere(double radius)
{
  return Formix::Body::sphere({0, 0, 0}, radius, 24);
}

// The half below z = at is taken away and the cap above stays. With radius 2 a cut at 0 leaves a
// half sphere, while one at 0.5 leaves a cap 1.5 high.
Formix::Body cutSphere(double at)
{
  Formix::Body body = sphere(2);
  body -= Formix::Plane(Formix::Vector3d(0, 0, -1), Formix::Point3d(0, 0, at));
  return body;
}

// The length of the axis vector is the cylinder's height, so it must not be a unit vector: {0, 0,
// 5} stands 5 high from the origin.
Formix::Body cylinderAlong(const Formix::Vector3d& axis, double radius)
{
  return Formix::Body::cylinder(Formix::Line3d(Formix::Point3d(0, 0, 0), axis), radius, 24);
}

/// A cylinder along X cut by the plane z = at, the part above kept.
Formix::Body vault(double at)
{
  // The 6 along X becomes the vault's length. A cut at 0 leaves the full width of 4; a cut at 1
  // leaves a segment 2 * sqrt(4 - 1), about 3.46, wide, which is no longer half a cylinder.
  Formix::Body body = cylinderAlong({6, 0, 0}, 2);
  body -= Formix::Plane(Formix::Vector3d(0, 0, -1), Formix::Point3d(0, 0, at));
  return body;
}

/// A block with a half-round opening through it along Y.
Formix::Body archBlock(const Formix::Vector3d& offset)
{
  // The second argument of box is its size, not its far corner: this block runs from -3 to 3 in X,
  // from -1.5 to 1.5 in Y and from 0 to 4 in Z. Its base is centred on the origin, so the offset
  // is also where the arch's placement should land.
  Formix::Body body = Formix::Body::box({-3, -1.5, 0}, {6, 3, 4});
  // The cutter's axis lies in the base plane, so its upper half alone meets the block and the
  // opening is half round. It runs from y = -3 to 3, past both ends of the block, which leaves
  // piers 1 wide and 2 of material above the crown.
  body -= Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, -3, 0), Formix::Vector3d(0, 6, 0)), 2, 24);
  body.translate(offset);
  return body;
}

/// A triangle standing in the XZ plane, swept 5 along +Y.
Formix::Body triangleProfile(double apexX, double height)
{
  return prism({{-2, 0, 0}, {2, 0, 0}, {apexX, 0, height}}, {0, 5, 0});
}

/// A 4 x 4 x 4 box with a full-height 2 x 2 corner notch.
Formix::Body notchedBox()
{
  // The cutter overshoots the box at the bottom, the top and both outer sides, so none of its
  // faces coincides with a face of the box. What remains is an L of area 16 - 4 = 12, 4 high.
  Formix::Body body = Formix::Body::box({0, 0, 0}, {4, 4, 4});
  body -= Formix::Body::box({2, 2, -1}, {3, 3, 6});
  return body;
}

// A square base with sides of 4 and the apex 3 above its centre; moving the apex off that centre
// changes the kind that is recognised.
Formix::Body pyramid()
{
  const Formix::Point3d base[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  return Formix::Body::pyramid(base, nullptr, 4, {0, 0, 1}, {2, 2, 3});
}

// Each case builds its body when it runs: built for the table, the booleans
// of every case ran in every process of the program, whatever it ran.
using BodyMaker = std::function<Formix::Body()>;

// One row of the recognition table. The four dimension slots hold width, depth, height and a last
// value that depends on the shape: a radius for round shapes and the arch, the rise of the roof
// for a gable.
struct ShapeCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits and underscores, as gtest demands.
  std::string name;
  BodyMaker body;
  // Handed on to the analyzer. When false, a triangular prism is reported as a plain extrusion
  // even if it lies as a recognised profile would.
  bool recogniseProfiles;
  int shape;
  /// Expected dimensions; NaN where the shape does not use one.
  QorShapeDimensions dimensions;
};

// Marks a slot that is not checked. NaN compares unequal to everything, itself included, so it has
// to be found with isnan; given to EXPECT_NEAR it would fail the test.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

Formix::Body standingBox()
{
  return Formix::Body::box({-1, -2, 0}, {2, 4, 3});
}

// gtest calls this while registering the tests, so a row may hold nothing costly: the lambdas are
// stored here and run inside the test that needs them.
std::vector<ShapeCase> shapeCases()
{
  return {
      {"Box", [] { return standingBox(); }, true, kQorMassElemBox, {2, 4, 3, kAny}},
      {"BoxTurnedAboutZ",
       [] {
         // After a turn about Z either side may become the width, so the height alone is pinned
         // here. The placement test of the turned box works out which side was taken.
         return turned(standingBox(), {0, 0, 1}, 0.5);
       },
       true,
       kQorMassElemBox,
       {kAny, kAny, 3, kAny}},
      {"BoxLyingOnItsSide",
       [] {
         // A quarter turn about X exchanges the Y and Z sizes: 2 x 4 x 3 becomes 2 wide, 3 deep
         // and 4 high.
         return turned(standingBox(), {1, 0, 0}, std::numbers::pi / 2);
       },
       true,
       kQorMassElemBox,
       {2, 3, 4, kAny}},
      {"Sphere", [] { return sphere(2); }, true, kQorMassElemSphere, {kAny, kAny, kAny, 2}},
      {"SphereCutThroughCentreIsDome",
       [] { return cutSphere(0); },
       true,
       kQorMassElemDome,
       {kAny, kAny, kAny, 2}},
      {"SphereCutOffCentreIsFreeForm",
       [] { return cutSphere(0.5); },
       true,
       kQorMassElemFreeForm,
       {kAny, kAny, kAny, kAny}},
      {"Cylinder",
       [] {
         return cylinderAlong({0, 0, 5}, 1.5);
       },
       true,
       kQorMassElemCylinder,
       {kAny, kAny, 5, 1.5}},
      {"HorizontalCylinder",
       [] {
         // The height slot follows the cylinder's own axis, not the world's Z, so a cylinder lying
         // along X still reports 5 there.
         return cylinderAlong({5, 0, 0}, 1.5);
       },
       true,
       kQorMassElemCylinder,
       {kAny, kAny, 5, 1.5}},
      {"Cone",
       [] {
         // The end radii are 2 and 0. The zero gives a pointed top, and the base radius is the one
         // reported.
         return Formix::Body::cone(
             Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 4)), 2, 0, 24);
       },
       true,
       kQorMassElemCone,
       {kAny, kAny, 4, 2}},
      {"HalfCylinderOnItsFlatIsBarrelVault",
       [] { return vault(0); },
       true,
       kQorMassElemBarrelVault,
       {6, kAny, kAny, 2}},
      {"NarrowerSegmentIsExtrusion",
       [] { return vault(1); },
       true,
       kQorMassElemExtrusion,
       {kAny, kAny, 6, kAny}},
      {"IsoscelesPrismLying",
       [] { return triangleProfile(0, 3); },
       true,
       kQorMassElemIsoc,
       {4, 5, 3, kAny}},
      {"RightTrianglePrism",
       [] { return triangleProfile(-2, 3); },
       true,
       kQorMassElemRightTriangle,
       {4, -5, 3, kAny}},
      {"RightIsoscelesIsRightTriangle",
       [] {
         // Both legs are 3, so this triangle is isosceles as well as right-angled. The row fixes
         // the order of the tests: the right angle has to win.
         return prism({{0, 0, 0}, {3, 0, 0}, {0, 0, 3}}, {0, 5, 0});
       },
       true,
       kQorMassElemRightTriangle,
       {3, -5, 3, kAny}},
      {"TriangleStandingOnProfileIsExtrusion",
       [] {
         // The same 4 by 3 triangle as in the lying isosceles case, but with its profile flat on
         // the ground. The profile kinds are for prisms lying on a side, so this one stays an
         // extrusion with its sweep of 5 as the height.
         return prism({{-2, 0, 0}, {2, 0, 0}, {0, 3, 0}}, {0, 0, 5});
       },
       true,
       kQorMassElemExtrusion,
       {kAny, kAny, 5, kAny}},
      {"TriangleWithoutProfilesIsExtrusion",
       [] { return triangleProfile(0, 3); },
       false,
       kQorMassElemExtrusion,
       {kAny, kAny, 5, kAny}},
      {"Gable",
       [] {
         // The eaves are at z = 2 and the ridge at z = 3: the height is the full 3 and the last
         // slot is the rise of the roof, 3 - 2 = 1.
         return prism({{-2, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 3}, {-2, 0, 2}}, {0, 5, 0});
       },
       true,
       kQorMassElemGable,
       {4, 5, 3, 1}},
      {"NotchedBoxIsExtrusion",
       [] { return notchedBox(); },
       true,
       kQorMassElemExtrusion,
       {kAny, kAny, 4, kAny}},
      {"Pyramid", [] { return pyramid(); }, true, kQorMassElemPyramid, {4, 4, 3, kAny}},
      {"Arch",
       [] {
         return archBlock({0, 0, 0});
       },
       true,
       kQorMassElemArch,
       {6, 3, 4, 2}},
      {"TwoRoundHolesIsExtrusion",
       [] {
         // Two round openings rather than one, and holes that are closed all round, so the arch
         // must not be recognised. The cutters run from z = -1 to 3, clear of the plate's 0 to 2.
         Formix::Body body = Formix::Body::box({0, 0, 0}, {8, 4, 2});
         for (const double x : {2.0, 6.0})
           body -= Formix::Body::cylinder(
               Formix::Line3d(Formix::Point3d(x, 2, -1), Formix::Vector3d(0, 0, 4)), 1, 16);
         return body;
       },
       true,
       kQorMassElemExtrusion,
       {kAny, kAny, 2, kAny}},
  };
}

class ShapeRecognition : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeRecognition, FindsKindAndDimensions)
{
  const ShapeCase& c = GetParam();
  // Kept in a named variable so that it outlives the analyzer, whose picked faces are faces of
  // this very body.
  const Formix::Body body = c.body();
  QorShapeDimensions dimensions{};
  // The kind is asked for twice, by the plain function here and through the analyzer below, so the
  // two ways in cannot drift apart unnoticed.
  EXPECT_EQ(qorClassifyBody(body, dimensions, c.recogniseProfiles), c.shape);
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(body, c.recogniseProfiles);
  // Stops the test on a wrong kind, as the meaning of the last slot depends on it and the
  // comparisons below would only add noise.
  ASSERT_EQ(analyzer->shapeType(), c.shape);
  const QorShapeDimensions& placed = analyzer->dimensions();
  for (std::size_t i = 0; i < 4; ++i)
    if (!std::isnan(c.dimensions[i])) {
      // Signs are dropped on both sides, so the -5 listed for the right triangles would also
      // accept 5. A change of sign convention does not show here.
      EXPECT_NEAR(std::fabs(placed[i]), std::fabs(c.dimensions[i]), 1e-6) << "dimension " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, ShapeRecognition, testing::ValuesIn(shapeCases()),
                         [](const auto& info) { return info.param.name; });

// The index is 0 for x, 1 for y and 2 for z and is not checked. The axes are read from transform()
// anew on each call.
KyGeVector3d axisOf(const QorBodyAnalyzerPtr& analyzer, int index)
{
  KyGePoint3d origin;
  KyGeVector3d axes[3];
  analyzer->transform().getCoordSystem(origin, axes[0], axes[1], axes[2]);
  return axes[index];
}

// Coordinates are compared one by one, so a failure tells which of them is off.
void expectPoint(const KyGePoint3d& p, double x, double y, double z)
{
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
  EXPECT_NEAR(p.z, z, 1e-6);
}

void expectVector(const KyGeVector3d& v, double x, double y, double z)
{
  EXPECT_NEAR(v.x, x, 1e-6);
  EXPECT_NEAR(v.y, y, 1e-6);
  EXPECT_NEAR(v.z, z, 1e-6);
}

TEST(ShapePlacement, TurnedBoxSitsOnItsBaseCentreWithWidthAlongX)
{
  // The base centre starts at the origin, which the turn leaves in place, so after the move it is
  // exactly the offset (10, 20, 1).
  const Formix::Body box =
      turned(Formix::Body::box({-1, -2, 0}, {2, 4, 3}), {0, 0, 1}, 0.5, {10, 20, 1});
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(box, true);
  // The returned matrix is dropped; the call makes sure the placement has been asked for before
  // the origin, axes and sizes are read below.
  analyzer->transform();
  expectPoint(analyzer->origin(), 10, 20, 1);
  expectVector(axisOf(analyzer, 2), 0, 0, 1);
  // The box's own X side (2 long) turned by 0.5 about Z.
  const KyGeVector3d side(std::cos(0.5), std::sin(0.5), 0);
  // Either side of the box may be taken as x, and in either direction, hence the absolute value.
  // Width and depth must then follow the choice: 2 by 4 if x runs along the short side, 4 by 2 if
  // not.
  const bool xAlongSide = std::fabs(axisOf(analyzer, 0).dotProduct(side)) > 0.999;
  EXPECT_NEAR(analyzer->dimensions()[0], xAlongSide ? 2 : 4, 1e-9);
  EXPECT_NEAR(analyzer->dimensions()[1], xAlongSide ? 4 : 2, 1e-9);
  EXPECT_GT(axisOf(analyzer, 0).x, 0);
  // Two side middles lean alike from X: the first of them, in the base's
  // loop order, is x.
  const Formix::Face* base = nullptr;
  for (const Formix::Face* f : qorFaceVector(box))
    if (f->plane().normal.z < -0.5)
      base = f;
  ASSERT_NE(base, nullptr);
  // The base is a rectangle, so three corners in a row are enough: the middle of the diagonal from
  // the first to the third is its centre.
  const std::vector<Formix::Edge*> loop = qorLoopEdges(*base);
  const Formix::Point3d p0 = loop[0]->point(), p1 = loop[1]->point(), p2 = loop[2]->point();
  const Formix::Point3d centre = p0 + (p2 - p0) * 0.5;
  // From the centre to the middles of the first two edges; the opposite edges are the same vectors
  // negated.
  const Formix::Vector3d toFirst = (p0 + (p1 - p0) * 0.5) - centre;
  const Formix::Vector3d toSecond = (p1 + (p2 - p1) * 0.5) - centre;
  Formix::Vector3d expected;
  // The list is in loop order and the first entry leaning towards +X wins. For this box the two
  // candidates are (0.878, 0.479) and (0.479, -0.878) as unit vectors, and the edge the loop
  // starts at decides between them.
  for (const Formix::Vector3d& d : {toFirst, toSecond, -toFirst, -toSecond})
    if (d.x > 1e-9) {
      expected = d.unit();
      break;
    }
  expectVector(axisOf(analyzer, 0), expected.x, expected.y, expected.z);
}

TEST(ShapePlacement, LyingBoxStandsOnTheFaceLeaningLeastFromUp)
{
  // Turned about X the box's -Y face faces down: that one is the base.
  const Formix::Body box =
      turned(Formix::Body::box({-1, -2, 0}, {2, 4, 3}), {1, 0, 0}, std::numbers::pi / 2);
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(box, true);
  analyzer->transform();
  // The quarter turn takes (x, y, z) to (x, -z, y), so the box now spans y from -3 to 0 and z from
  // -2 to 2. The middle of its underside is (0, -1.5, -2).
  expectPoint(analyzer->origin(), 0, -1.5, -2);
  expectVector(axisOf(analyzer, 2), 0, 0, 1);
}

TEST(ShapePlacement, HorizontalCylinderTakesTheSecondCapWhenBothLeanAlike)
{
  const Formix::Body body = cylinderAlong({5, 0, 0}, 1.5);
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(body, true);
  analyzer->transform();
  // The analyzer marks the face it chose as base with this tag, which lets the test compare the
  // face itself and not just the resulting position.
  const Formix::Face* base = analyzer->taggedFace(kQorFirstPickedFace);
  ASSERT_NE(base, nullptr);
  // Caps come in the order the modeller lists them; the base is the later one.
  std::vector<const Formix::Face*> caps;
  // The facets of the round side carry a surface and the flat caps carry none, which tells them
  // apart.
  for (const Formix::Face* f : qorFaceVector(body))
    if (!f->surface())
      caps.push_back(f);
  ASSERT_EQ(caps.size(), 2u);
  EXPECT_EQ(base, caps[1]);
  // Accepts x = 0 or x = 5, the two ends of the cylinder, since which cap comes later is up to the
  // modeller.
  EXPECT_NEAR(std::fabs(analyzer->origin().x - 2.5), 2.5, 1e-6);
  EXPECT_NEAR(std::fabs(axisOf(analyzer, 2).x), 1, 1e-9);
}

TEST(ShapePlacement, DomeSitsOnTheSphereCentreAndFlatFace)
{
  const Formix::Body dome = cutSphere(0);
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(dome, true);
  analyzer->transform();
  // For a half sphere the centre of the sphere and the centre of the flat face are the same point,
  // here the world origin.
  expectPoint(analyzer->origin(), 0, 0, 0);
  expectVector(axisOf(analyzer, 2), 0, 0, 1);
}

TEST(ShapePlacement, UpsideDownDomeTurnsOver)
{
  Formix::Body body = sphere(2);
  // The plane's normal is opposite to the one in cutSphere, so the lower half is kept and its flat
  // face looks up.
  body -= Formix::Plane(Formix::Vector3d(0, 0, 1), Formix::Point3d(0, 0, 0));
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(body, true);
  ASSERT_EQ(analyzer->shapeType(), kQorMassElemDome);
  analyzer->transform();
  expectVector(axisOf(analyzer, 2), 0, 0, -1);
  // Guards the frame after it has been turned over: x must still be a unit vector.
  EXPECT_NEAR(axisOf(analyzer, 0).length(), 1, 1e-9);
}

TEST(ShapePlacement, ArchStandsOnTheMiddleOfItsOpening)
{
  const Formix::Body arch = archBlock({5, -3, 2});
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(arch, true);
  ASSERT_EQ(analyzer->shapeType(), kQorMassElemArch);
  const QorShapeDimensions& sizes = analyzer->dimensions();
  EXPECT_NEAR(sizes[0], 6, 1e-9);
  EXPECT_NEAR(sizes[1], 3, 1e-9);
  EXPECT_NEAR(sizes[2], 4, 1e-9);
  EXPECT_NEAR(sizes[3], 2, 1e-9);
  // The block is built with its base centred on the origin, so the offset is the middle of the
  // opening at ground level.
  expectPoint(analyzer->origin(), 5, -3, 2);
  expectVector(axisOf(analyzer, 2), 0, 0, 1);
  // The opening runs along Y, and so must the y axis; which way it points is left open.
  EXPECT_NEAR(std::fabs(axisOf(analyzer, 1).y), 1, 1e-9);
}

TEST(ShapePlacement, SphereStandsOnItsLowestPoint)
{
  Formix::Body body = sphere(2);
  body.translate({1, 2, 3});
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(body, true);
  analyzer->transform();
  // The centre is at z = 3 and the radius is 2, so the lowest point is at z = 1.
  expectPoint(analyzer->origin(), 1, 2, 1);
}

TEST(ShapePlacement, ExtrusionProfileIsTheNotchedOutline)
{
  const Formix::Body notched = notchedBox();
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(notched, true);
  ASSERT_EQ(analyzer->shapeType(), kQorMassElemExtrusion);
  analyzer->transform();
  ASSERT_NE(analyzer->profile(), nullptr);
  // The notch reaches the outline, so it bends the one ring instead of adding a hole.
  EXPECT_EQ(analyzer->profile()->numRings(), 1);
  EXPECT_NEAR(std::fabs(analyzer->profile()->area()), 12, 1e-6);
  // The middle of the 4 x 4 extents, not the centre of area, which the notch would pull to 5/3 in
  // x and y.
  expectPoint(analyzer->origin(), 2, 2, 0);
  expectVector(axisOf(analyzer, 2), 0, 0, 1);
}

TEST(ShapePlacement, PyramidWithApexOffCentreIsFreeForm)
{
  const Formix::Point3d base[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  const Formix::Body centred = Formix::Body::pyramid(base, nullptr, 4, {0, 0, 1}, {2, 2, 3});
  // The apex is moved by 1 in X and nothing else differs from the centred pyramid, so the change
  // of kind can come from nothing but the apex.
  const Formix::Body offCentre = Formix::Body::pyramid(base, nullptr, 4, {0, 0, 1}, {1, 2, 3});
  QorShapeDimensions dimensions{};
  EXPECT_EQ(qorClassifyBody(centred, dimensions, true), kQorMassElemPyramid);
  EXPECT_NEAR(dimensions[2], 3, 1e-9);
  EXPECT_EQ(qorClassifyBody(offCentre, dimensions, true), kQorMassElemFreeForm);
}

TEST(ShapePlacement, FreeFormTakesTheBodyExtents)
{
  const Formix::Body cut = cutSphere(0.5);
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(cut, true);
  analyzer->transform();
  // The cap above z = 0.5: widest on its cut.
  expectPoint(analyzer->origin(), 0, 0, 0.5);
  // The cut is a circle of radius sqrt(4 - 0.25), about 1.94. The facets of the modelled sphere do
  // not follow it exactly, hence the wide tolerance; the height 2 - 0.5 = 1.5 is held tightly.
  EXPECT_NEAR(analyzer->dimensions()[0], 2 * std::sqrt(3.75), 0.1);
  EXPECT_NEAR(analyzer->dimensions()[2], 1.5, 1e-9);
}

TEST(ShapePlacement, StaleTagsOfAnEarlierAnalysisAreIgnored)
{
  Formix::Body body = Formix::Body::box({0, 0, 0}, {4, 4, 4});
  // A tag left on the top face by some earlier analysis.
  for (Formix::Face* f : qorFaceVector(body))
    if (f->plane().normal.z > 0.5)
      f->setTag(kQorFirstPickedFace);
  // The cut comes after the tagging, so the analyzer gets a body that may still carry the old tag.
  // If the tagged top were taken for the base, the z axis would point down.
  body -= Formix::Body::box({2, 2, -1}, {3, 3, 6});
  QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(body, true);
  analyzer->transform();
  expectVector(axisOf(analyzer, 2), 0, 0, 1);
}

// The right-prism test as plainly written: every face against every other.
bool bruteForceExtrusion(const Formix::Body& shell, QorExtrusionCandidates& candidates)
{
  // The general point tolerance of the geometry library decides when two levels are the same.
  const double tol = KyGeContext::gTol.equalPoint();
  const std::vector<Formix::Face*> faces = qorFaceVector(shell);
  candidates.clear();
  // Each face is tried as the base in turn, so a matching pair is found once from either side: a
  // box gives six candidates, not three.
  for (Formix::Face* a : faces) {
    Formix::Face* partner = nullptr;
    int counted = 0;
    for (Formix::Face* b : faces) {
      if (b == a || !b->plane().normal.isParallel(a->plane().normal))
        continue;
      // A parallel face in the same plane rules the base out, even if a partner was already found.
      // As the planes are parallel, one corner is enough to measure the distance.
      if (std::fabs(a->plane().dist(b->edgeLoop()->point())) <= tol) {
        counted = 0;
        break;
      }
      partner = b;
      // A second parallel face at another level also rules it out, so the search may stop. For a
      // hole cut short the top sees both the bottom and the hole's floor and is dropped here.
      if (++counted == 2)
        break;
    }
    // Exactly one other parallel face has to be left, so partner is not null below.
    if (counted != 1)
      continue;
    bool ok = true;
    bool first = true;
    double level = 0;
    for (Formix::Face* f : faces) {
      if (f == a || f == partner)
        continue;
      // A side must stand square to the base. This drops the hexagon's sides as bases: opposite
      // ones are parallel, but their neighbours lean.
      ok = ok &&
           std::fabs(f->plane().normal.angle(a->plane().normal) - std::numbers::pi / 2) <= 1e-8;
      for (Formix::Edge* e : qorLoopEdges(*f))
        ok = ok && (std::fabs(a->plane().dist(e->point())) <= tol ||
                    std::fabs(partner->plane().dist(e->point())) <= tol);
      Formix::Point3d c;
      // The centres of all sides must lie equally far from the base; the first side sets the level
      // for the rest.
      qorFaceMassPoint(shell, f, c);
      if (first)
        level = a->plane().dist(c);
      ok = ok && std::fabs(a->plane().dist(c) - level) <= tol;
      first = false;
    }
    // The depth is the signed distance from the base's own plane to its partner.
    if (ok)
      candidates.push_back({a, a->plane().dist(partner->edgeLoop()->point())});
  }
  return !candidates.empty();
}

struct PrismCase {
  std::string name;
  BodyMaker body;
};

/// A 6 x 6 x 2 slab with a 2 x 2 hole cut from z = holeFrom upwards.
Formix::Body holedSlab(double holeFrom)
{
  // The cutter is 4 high: from -1 it reaches 3 and goes right through, from 1 it reaches 5 and
  // leaves a floor at z = 1.
  Formix::Body body = Formix::Body::box({0, 0, 0}, {6, 6, 2});
  body -= Formix::Body::box({2, 2, holeFrom}, {2, 2, 4});
  return body;
}

std::vector<PrismCase> prismCases()
{
  return {
      {"Box",
       [] {
         return Formix::Body::box({0, 0, 0}, {1, 2, 3});
       }},
      {"TurnedBox",
       [] {
         return turned(Formix::Body::box({0, 0, 0}, {1, 2, 3}), {1, 1, 1}, 0.7);
       }},
      {"Hexagon",
       [] {
         return prism(
             {{2, 0, 0}, {1, 1.7, 0}, {-1, 1.7, 0}, {-2, 0, 0}, {-1, -1.7, 0}, {1, -1.7, 0}},
             {0, 0, 3});
       }},
      {"Notched", [] { return notchedBox(); }},
      {"HoleThrough", [] { return holedSlab(-1); }},
      {"HoleCutShort", [] { return holedSlab(1); }},
      {"Trapezoid",
       [] {
         // The sides at x = 0 and x = 4 are parallel, but the slanted one is not square to them,
         // so the two ends are the sole candidates.
         return prism({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3.5, 0}}, {0, 0, 2});
       }},
      {"Pyramid", [] { return pyramid(); }},
      {"Cylinder",
       [] {
         return cylinderAlong({0, 0, 3}, 1);
       }},
  };
}

class PrismOracle : public testing::TestWithParam<PrismCase> {};

// Both searches run on the same body, so faces can be compared by address. The order of the
// candidates is part of the agreement, not just the set.
TEST_P(PrismOracle, HashedPairingAgreesWithEveryFaceAgainstEvery)
{
  const Formix::Body body = GetParam().body();
  QorExtrusionCandidates fast, plain;
  const bool found = qorFindShellExtrusionFaces(body, fast);
  EXPECT_EQ(found, bruteForceExtrusion(body, plain));
  // Must stop on a mismatch, since the loop below indexes both lists with one count.
  ASSERT_EQ(fast.size(), plain.size());
  for (std::size_t i = 0; i < fast.size(); ++i) {
    EXPECT_EQ(fast[i].face, plain[i].face);
    EXPECT_NEAR(fast[i].depth, plain[i].depth, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(SmallBodies, PrismOracle, testing::ValuesIn(prismCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ExtrusionFaces, SeveralShellsShareTheirCandidates)
{
  // The box alone has six candidates, but the triangular prism has just its two ends. Both are 2
  // high, so those two directions are shared and two candidates remain.
  Formix::Body same = Formix::Body::box({0, 0, 0}, {1, 1, 2});
  same += prism({{3, 0, 0}, {5, 0, 0}, {4, 2, 0}}, {0, 0, 2});
  Formix::Body different = Formix::Body::box({0, 0, 0}, {1, 1, 2});
  different += prism({{3, 0, 0}, {5, 0, 0}, {4, 2, 0}}, {0, 0, 3});
  QorExtrusionCandidates candidates;
  EXPECT_TRUE(qorFindExtrusionFaces(same, candidates));
  EXPECT_EQ(candidates.size(), 2u);
  // With heights 2 and 3 no sweep fits both shells. The list still holds two entries from the call
  // above and has to come back empty.
  EXPECT_FALSE(qorFindExtrusionFaces(different, candidates));
  EXPECT_TRUE(candidates.empty());
}

TEST(ExtrusionFaces, CandidatesAreTheAnalysedBodysFacesWithAttributesKept)
{
  Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
  for (Formix::Face* f : qorFaceVector(box))
    f->setAttrib(7);
  QorExtrusionCandidates candidates;
  ASSERT_TRUE(qorFindExtrusionFaces(box, candidates));
  const std::vector<Formix::Face*> faces = qorFaceVector(box);
  // The candidates must point into the analysed body and not into a working copy, and the search
  // must leave the attributes as they were.
  ASSERT_EQ(candidates.size(), 6u);
  for (const QorExtrusionCandidate& c : candidates)
    EXPECT_NE(std::find(faces.begin(), faces.end(), c.face), faces.end());
  for (const Formix::Face* f : faces)
    EXPECT_EQ(f->attrib(), 7u);
}

TEST(ExtrusionFaces, CavityIsLeftOutAndRoundSurfacesRefused)
{
  Formix::Body hollow = Formix::Body::box({0, 0, 0}, {6, 6, 6});
  hollow -= Formix::Body::box({2, 2, 2}, {1, 1, 1});
  QorExtrusionCandidates candidates;
  // The cavity's faces are parallel to the outer ones; if they were counted, no outer face would
  // have a single partner and all six would be lost.
  EXPECT_TRUE(qorFindExtrusionFaces(hollow, candidates));
  EXPECT_EQ(candidates.size(), 6u);
  EXPECT_FALSE(qorFindExtrusionFaces(sphere(1), candidates));
}

TEST(ExtrusionFaces, BasePickingFacesAgainstTheDirection)
{
  Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
  QorExtrusionCandidates candidates;
  ASSERT_TRUE(qorFindExtrusionFaces(box, candidates));
  Formix::Face *base = nullptr, *top = nullptr;
  const double depth = qorPickExtrusionBase(candidates, {0, 0, 1}, base, top);
  // The base looks against the direction asked for and the top looks along it.
  EXPECT_NEAR(base->plane().normal.z, -1, 1e-12);
  EXPECT_NEAR(top->plane().normal.z, 1, 1e-12);
  EXPECT_NEAR(std::fabs(depth), 3, 1e-12);
  // Five candidates no longer form pairs, and the function answers with a thrown int.
  candidates.pop_back();
  EXPECT_THROW(qorPickExtrusionBase(candidates, {0, 0, 1}, base, top), int);
}

// The face against the direction is the base, whatever its place in the
// list; the top is its neighbour of the pair the list holds them in.
TEST(ExtrusionFaces, EveryDirectionGetsItsOwnBaseAndItsNeighbourAsTop)
{
  Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
  QorExtrusionCandidates candidates;
  ASSERT_TRUE(qorFindExtrusionFaces(box, candidates));
  // The sizes 1, 2 and 3 differ, so the depth alone shows whether the right pair was picked.
  const std::pair<Formix::Vector3d, double> directions[] = {
      {{1, 0, 0}, 1}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 2}, {{0, -1, 0}, 2}, {{0, 0, -1}, 3}};
  for (const auto& [direction, length] : directions) {
    SCOPED_TRACE(testing::Message() << direction.x << " " << direction.y << " " << direction.z);
    Formix::Face *base = nullptr, *top = nullptr;
    const double depth = qorPickExtrusionBase(candidates, direction, base, top);
    ASSERT_NE(base, nullptr);
    EXPECT_NEAR(base->plane().normal % direction, -1, 1e-12);
    EXPECT_NEAR(std::fabs(depth), length, 1e-12);
    std::size_t at = 0;
    while (at < candidates.size() && candidates[at].face != base)
      ++at;
    ASSERT_LT(at, candidates.size());
    EXPECT_EQ(depth, candidates[at].depth);
    // Pairs sit at places 0 and 1, 2 and 3, 4 and 5. A base at an even place has its top after it,
    // one at an odd place before it: base 3 gives top 2.
    EXPECT_EQ(top, candidates[at % 2 == 0 ? at + 1 : at - 1].face);
  }
  // Two candidates are base and top as they come, whatever the direction.
  const QorExtrusionCandidates two(candidates.begin(), candidates.begin() + 2);
  Formix::Face *base = nullptr, *top = nullptr;
  EXPECT_DOUBLE_EQ(qorPickExtrusionBase(two, two[1].face->plane().normal, base, top), two[0].depth);
  EXPECT_EQ(base, two[0].face);
  EXPECT_EQ(top, two[1].face);
}

// A face lying on a cone, sphere or torus makes no extrusion, one on a
// cylinder or an unspecified surface may.
TEST(ExtrusionFaces, OnlyCylindersAmongRoundSurfacesMayBeExtruded)
{
  const Formix::Line3d axis(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 1));
  const Formix::Vector3d x(1, 0, 0);
  struct Case {
    const char* name;
    std::unique_ptr<Formix::Surface> surface;
    bool extrusion;
  };
  // A plain array, because the rows own their surfaces and cannot be copied, as an initializer
  // list would need. The loop takes them by reference to move the surface out.
  Case cases[] = {
      {"cylinder", std::make_unique<Formix::CylinderSurface>(axis, x, 2, 12), true},
      {"unspecified", std::make_unique<Formix::UnspecifiedSurface>(), true},
      {"cone", std::make_unique<Formix::ConeSurface>(axis, x, 2, -0.5, 12), false},
      {"sphere", std::make_unique<Formix::SphereSurface>(axis, x, 2, 12), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
    // The body takes ownership and the face is given the adopted surface. The box stays flat, so
    // the kind of surface alone decides the outcome.
    box.faceList()->setSurface(box.adoptSurface(std::move(c.surface)));
    QorExtrusionCandidates candidates;
    EXPECT_EQ(qorFindExtrusionFaces(box, candidates), c.extrusion);
    EXPECT_EQ(candidates.empty(), !c.extrusion);
  }
}

} // namespace
