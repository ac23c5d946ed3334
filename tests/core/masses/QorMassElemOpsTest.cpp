// QorMassElemOpsTest.cpp - mass elements trimmed, split and combined
// through the modeller and recognised again as the shape of the result.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "QorBodyAnalyzer.h"
#include "QorBodyUtils.h"
#include "QorDbMassElem.h"
#include "QorGeProfile.h"
#include "QorMassElemOps.h"
#include "QorMassesTestEnv.h"
#include "QorModelTestClasses.h"
#include "QorModelerDiagnostics.h"

namespace {

using QorMassElemOpsTest = QorMassesTest;

// Positional initialisers follow this order, so {0, 0, 4, 1} is height 4 with radius 1. A zero
// means "not given": add() skips its setter and the new element keeps whatever value it was
// created with.
struct Sizes {
  double width = 0, depth = 0, height = 0, radius = 0, rise = 0;
};

// The six checks are non-fatal, so one failing call reports each coordinate that is off and not
// just the first.
void expectExtentsNear(const KyDbExtents& a, const KyDbExtents& b, double tolerance)
{
  EXPECT_NEAR(a.minPoint().x, b.minPoint().x, tolerance);
  EXPECT_NEAR(a.minPoint().y, b.minPoint().y, tolerance);
  EXPECT_NEAR(a.minPoint().z, b.minPoint().z, tolerance);
  EXPECT_NEAR(a.maxPoint().x, b.maxPoint().x, tolerance);
  EXPECT_NEAR(a.maxPoint().y, b.maxPoint().y, tolerance);
  EXPECT_NEAR(a.maxPoint().z, b.maxPoint().z, tolerance);
}

// Helpers that work through object ids. Each one opens its object only for the length of the call,
// so a test can run an operation between two helper calls without still holding the element open.
class Elements : public QorMassElemOpsTest {
protected:
  // Sizes are set first, then the placement is applied, and only then does ownership pass to the
  // database; the returned id is the sole handle a test keeps.
  KyDbObjectId add(int shape, const Sizes& s, const KyGeMatrix3d& place = KyGeMatrix3d::kIdentity)
  {
    std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(shape);
    if (s.width)
      element->setWidth(s.width);
    if (s.depth)
      element->setDepth(s.depth);
    if (s.height)
      element->setHeight(s.height);
    if (s.radius)
      element->setRadius(s.radius);
    if (s.rise)
      element->setRise(s.rise);
    element->transformBy(place);
    return append(std::move(element));
  }

  // Gives -1 when the id does not open as a mass element, so a vanished element shows up as a
  // wrong shape in the caller's comparison instead of a null access.
  static int shapeOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    return element ? element->shapeType() : -1;
  }

  // Takes the dimension as a pointer to member, so one helper serves all getters. A getter that
  // refuses, because the shape lacks that dimension, fails the test here, and the starting -1
  // matches no size the tests expect.
  static double get(KyDbObjectId id, Kymo::ErrorStatus (QorDbMassElem::*getter)(double&) const)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    double value = -1;
    EXPECT_EQ(((*element).*getter)(value), Kymo::eOk);
    return value;
  }

  static double volume(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    return element->volume();
  }

  /// The bounds of the element's body placed in the world.
  static KyDbExtents extents(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    element->getEcs(ecs);
    Formix::Transf3d::Matrix rows{};
    // Copies the element's coordinate system entry by entry, with the same row and column order,
    // into the modeller's own matrix type.
    for (std::size_t r = 0; r < 4; ++r)
      for (std::size_t c = 0; c < 4; ++c)
        rows[r][c] = ecs(int(r), int(c));
    // The transform works on a copy, since the element is open only for reading and its own body
    // has to stay in local coordinates.
    Formix::Body body(*element->body());
    body.transform(Formix::Transf3d(rows));
    const Formix::Interval3d box = qorBodyInterval(body);
    return KyDbExtents({box.lower.x, box.lower.y, box.lower.z},
                       {box.upper.x, box.upper.y, box.upper.z});
  }

  // Collects model space entities that open as mass elements and passes over anything else. The
  // order is that of the block's iterator, so callers should not read meaning into positions.
  std::vector<KyDbObjectId> elements()
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbMassElem>(it.objectId(), KyDbOpenMode::eForRead))
        ids.push_back(it.objectId());
    return ids;
  }

  static bool erased(KyDbObjectId id)
  {
    // The last argument lets the open succeed on an erased object; without it the helper could not
    // look at the very entities it is asked about.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead, true);
    return entity->isErased();
  }
};

// The sign of up chooses the normal. A trim drops the part the normal points to: with up = 1 what
// lies below z remains, with up = -1 what lies above.
KyGePlane horizontalPlane(double z, double up = 1)
{
  return KyGePlane(KyGePoint3d(0, 0, z), KyGeVector3d(0, 0, up));
}

TEST_F(Elements, BoxTrimmedAtThreeStaysABoxOfHeightThree)
{
  // A box is centred on its origin in plan and stands on z = 0. Width 4 moved by 10 therefore
  // spans x from 8 to 12, and the cut at z = 3 lowers only the top.
  const KyDbObjectId box =
      add(kQorMassElemBox, {4, 4, 4}, KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)));
  ASSERT_EQ(qorTrimMassElem(box, horizontalPlane(3)), Kymo::eOk);
  EXPECT_EQ(shapeOf(box), kQorMassElemBox);
  EXPECT_NEAR(get(box, &QorDbMassElem::getHeight), 3, 1e-9);
  EXPECT_NEAR(get(box, &QorDbMassElem::getWidth), 4, 1e-9);
  expectExtentsNear(extents(box), KyDbExtents({8, -2, 0}, {12, 2, 3}), 1e-9);
}

TEST_F(Elements, CylinderSplitAcrossGivesTwoCylinders)
{
  const KyDbObjectId cylinder = add(kQorMassElemCylinder, {0, 0, 4, 1});
  // The given element keeps the part behind the plane's normal, 0 to 1.5, and a new element
  // receives the rest, 1.5 to 4, hence heights 1.5 and 2.5. The final false asks for a real split,
  // not a test.
  ASSERT_EQ(qorSplitMassElem(cylinder, horizontalPlane(1.5), false), Kymo::eOk);
  const std::vector<KyDbObjectId> all = elements();
  ASSERT_EQ(all.size(), 2u);
  // Picks the new element by excluding the known id, as the iteration order is not assumed.
  const KyDbObjectId upper = all[0] == cylinder ? all[1] : all[0];
  EXPECT_EQ(shapeOf(cylinder), kQorMassElemCylinder);
  EXPECT_EQ(shapeOf(upper), kQorMassElemCylinder);
  EXPECT_NEAR(get(cylinder, &QorDbMassElem::getHeight), 1.5, 1e-9);
  EXPECT_NEAR(get(upper, &QorDbMassElem::getHeight), 2.5, 1e-9);
  EXPECT_NEAR(get(upper, &QorDbMassElem::getRadius), 1, 1e-9);
  EXPECT_NEAR(extents(upper).minPoint().z, 1.5, 1e-9);
  EXPECT_NEAR(extents(upper).maxPoint().z, 4, 1e-9);
}

TEST_F(Elements, APlaneThatMissesAnswersInvalidInputAndChangesNothing)
{
  const KyDbObjectId box = add(kQorMassElemBox, {4, 4, 4});
  EXPECT_EQ(qorSplitMassElem(box, horizontalPlane(9), false), Kymo::eInvalidInput);
  // The whole box lies on the side the normal points to, so trimming would leave nothing. A plane
  // above the element is no error for a trim, which then keeps everything, whereas the split above
  // rejects its plane at z = 9.
  EXPECT_EQ(qorTrimMassElem(box, horizontalPlane(-1)), Kymo::eInvalidInput);
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_NEAR(get(box, &QorDbMassElem::getHeight), 4, 1e-9);
  // Only testing, a plane through the element changes nothing either.
  EXPECT_EQ(qorSplitMassElem(box, horizontalPlane(2), true), Kymo::eOk);
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_NEAR(get(box, &QorDbMassElem::getHeight), 4, 1e-9);
}

TEST_F(Elements, HalfASphereIsADomeAndAnOffCentreCutAFreeForm)
{
  const KyDbObjectId half = add(kQorMassElemSphere, {0, 0, 0, 2});
  const KyDbObjectId cap = add(kQorMassElemSphere, {0, 0, 0, 2});
  // The sphere stands on its lowest point: its centre is at z = 2.
  ASSERT_EQ(qorTrimMassElem(half, horizontalPlane(2, -1)), Kymo::eOk);
  // The part kept runs from 2.5 to 4, a height of 1.5 against a radius of 2. A dome is a full half
  // sphere, so this cap has no parametric shape to return to and becomes a free form.
  ASSERT_EQ(qorTrimMassElem(cap, horizontalPlane(2.5, -1)), Kymo::eOk);
  EXPECT_EQ(shapeOf(half), kQorMassElemDome);
  EXPECT_NEAR(get(half, &QorDbMassElem::getRadius), 2, 1e-9);
  EXPECT_NEAR(extents(half).minPoint().z, 2, 1e-6);
  EXPECT_EQ(shapeOf(cap), kQorMassElemFreeForm);
  EXPECT_NEAR(extents(cap).minPoint().z, 2.5, 1e-6);
  EXPECT_NEAR(extents(cap).maxPoint().z, 4, 1e-6);
}

TEST_F(Elements, ABoxLessACornerNotchIsAnExtrusionWithAnLProfile)
{
  const KyDbObjectId box = add(kQorMassElemBox, {4, 4, 4});
  // The notch covers x and y from 0 to 2, exactly one quarter of the box in plan, and z from -1 to
  // 5. Reaching past both the bottom and the top, it cuts right through and leaves a constant
  // section.
  const KyDbObjectId notch =
      add(kQorMassElemBox, {2, 2, 6}, KyGeMatrix3d::translation(KyGeVector3d(1, 1, -1)));
  ASSERT_EQ(qorMassElemBoolean(Formix::Body::kSubtraction, box, {notch}, true), Kymo::eOk);
  EXPECT_EQ(shapeOf(box), kQorMassElemExtrusion);
  // The L section has area 4 * 4 - 2 * 2 = 12, and 12 * 4 gives 48.
  EXPECT_NEAR(volume(box), 48, 1e-6);
  EXPECT_NEAR(get(box, &QorDbMassElem::getHeight), 4, 1e-9);
  KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
  QorGeProfile profile;
  ASSERT_EQ(element->profile(profile), Kymo::eOk);
  // The absolute value is compared because the sign of the area may depend on which way round the
  // profile runs.
  EXPECT_NEAR(std::fabs(profile.area()), 12, 1e-6);
  // Ends this open before the helpers below open the same element again.
  element.close();
  expectExtentsNear(extents(box), KyDbExtents({-2, -2, 0}, {2, 2, 4}), 1e-9);
  EXPECT_TRUE(erased(notch));
  EXPECT_FALSE(erased(box));
}

TEST_F(Elements, ABooleanLeavingNothingErasesNothingAndChangesNothing)
{
  const KyDbObjectId box = add(kQorMassElemBox, {4, 4, 4});
  // This box spans x from 19.5 to 20.5 while the first ends at x = 2, so their intersection is
  // empty.
  const KyDbObjectId far =
      add(kQorMassElemBox, {1, 1, 1}, KyGeMatrix3d::translation(KyGeVector3d(20, 0, 0)));
  // Erasing is requested, yet sources may go only after the result has been applied. The test asks
  // for some failure status without fixing which one.
  EXPECT_NE(qorMassElemBoolean(Formix::Body::kIntersection, box, {far}, true), Kymo::eOk);
  EXPECT_FALSE(erased(far));
  EXPECT_EQ(shapeOf(box), kQorMassElemBox);
  EXPECT_NEAR(volume(box), 64, 1e-9);
}

TEST_F(Elements, TheElementAmongTheObjectsIsNeitherOperandNorErased)
{
  const KyDbObjectId box = add(kQorMassElemBox, {4, 4, 4});
  // The second box sits exactly on the first, from z = 4 to 6. Their side faces are coplanar, so
  // the union has to be recognised as one box of height 6 and not as a stack of two.
  const KyDbObjectId top =
      add(kQorMassElemBox, {4, 4, 2}, KyGeMatrix3d::translation(KyGeVector3d(0, 0, 4)));
  // The target's own id is also in the list with erasing requested. It must be passed over there,
  // or the element that receives the result would be erased along with the sources.
  ASSERT_EQ(qorMassElemBoolean(Formix::Body::kUnion, box, {box, top}, true), Kymo::eOk);
  EXPECT_FALSE(erased(box));
  EXPECT_TRUE(erased(top));
  EXPECT_EQ(shapeOf(box), kQorMassElemBox);
  EXPECT_NEAR(get(box, &QorDbMassElem::getHeight), 6, 1e-9);
  // Alone among the objects, it gives nothing to combine.
  EXPECT_EQ(qorMassElemBoolean(Formix::Body::kUnion, box, {box}, true), Kymo::eNotApplicable);
  EXPECT_FALSE(erased(box));
}

TEST_F(Elements, ADefectiveBodyIsRefusedBeforeAnyAnalysis)
{
  // An open face, as a damaged drawing might hold, and a body of nothing.
  Formix::Body open;
  // A single triangle: none of its edges is shared with a second face, so it encloses no volume.
  const Formix::Point3d corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  new Formix::Face(&open, corners, 3, 0, false);
  const Formix::Body none;
  // The reason for a refusal is printed only for diagnostics, so they are switched on for the text
  // check in the loop.
  qorSetGeometryDiagnostics(true);
  // The cast gives both list entries the type const Formix::Body*; with one const and one
  // non-const pointer the element type could not be deduced.
  for (const Formix::Body* body : {static_cast<const Formix::Body*>(&open), &none}) {
    QorPrintedText printed;
    bool applied = false;
    // The callback records whether it ran. For a defective body it must not, and the null id
    // returned tells the caller that no element was made or changed.
    const KyDbObjectId id =
        qorConvertBodyToMassElem(*body, KyDbObjectId(), KyGeMatrix3d::kIdentity,
                                 [&](KyDbObjectId element, QorBodyAnalyzer&, const KyGeMatrix3d&) {
                                   applied = true;
                                   return element;
                                 });
    EXPECT_FALSE(applied);
    EXPECT_TRUE(id.isNull());
    EXPECT_NE(printed.text().find("Shape recognition: eBadBodyGeometry"), std::string::npos)
        << printed.text();
  }
  // The switch outlives this test, so it is put back here. The loop uses only EXPECT checks, which
  // do not return early, so a failed check still leads to this line.
  qorSetGeometryDiagnostics(false);
  const KyDbObjectId box = add(kQorMassElemBox, {4, 4, 4});
  // Applying a body directly to an existing element goes through the same refusal, and the box
  // must keep its shape and its volume of 64.
  EXPECT_EQ(qorApplyBodyToMassElem(box, open, KyGeMatrix3d::kIdentity), Kymo::eInvalidInput);
  EXPECT_EQ(shapeOf(box), kQorMassElemBox);
  EXPECT_NEAR(volume(box), 64, 1e-9);
}

TEST_F(Elements, AConvertedBodyReshapesTheGivenElementAndMovesIt)
{
  const KyDbObjectId element = add(kQorMassElemCylinder, {.height = 4, .radius = 1});
  const Formix::Body body = Formix::Body::box({0, 0, 0}, {2, 3, 5});
  // Passing an existing id makes the conversion reuse that element: the same id comes back, while
  // the cylinder turns into a box of 2 * 3 * 5 = 30.
  const KyDbObjectId id = qorConvertBodyToMassElem(
      body, element, KyGeMatrix3d::translation(KyGeVector3d(0, 0, 10)), qorMassElemFromAnalyzer);
  EXPECT_EQ(id, element);
  EXPECT_EQ(shapeOf(element), kQorMassElemBox);
  EXPECT_NEAR(volume(element), 30, 1e-9);
  KyDbOpenGuard<QorDbMassElem> opened(element, KyDbOpenMode::eForRead);
  KyGeBoundBlock3d box;
  ASSERT_EQ(opened->getWorldExtents(box), Kymo::eOk);
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  // The body has its corner at the origin, whereas a box element is centred in plan. The element's
  // origin must therefore shift by half the width and depth, on top of the move by 10, for the
  // extents to run from (0, 0, 10) to (2, 3, 15).
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(0, 0, 10))) << low.x << " " << low.y << " " << low.z;
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(2, 3, 15))) << high.x << " " << high.y << " " << high.z;
}

// One shape with the sizes it needs; dimensions left at zero are not set. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct RoundTrip {
  std::string name;
  int shape;
  Sizes sizes;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ShapesKeepTheirKind : public Elements, public testing::WithParamInterface<RoundTrip> {};

// Trimmed by a plane above it, a placed element is analysed again whole: it
// comes back as its own shape, size and place.
TEST_P(ShapesKeepTheirKind, WhenReanalysedWhole)
{
  const RoundTrip& c = GetParam();
  // The turn of 0.6 leaves straight sides oblique to the world axes, so a box that lost its
  // rotation would show different extents.
  const KyGeMatrix3d place = KyGeMatrix3d::translation(KyGeVector3d(5, -3, 2)) *
                             KyGeMatrix3d::rotation(0.6, KyGeVector3d::kZAxis);
  const KyDbObjectId id = add(c.shape, c.sizes, place);
  const double before = volume(id);
  const KyDbExtents box = extents(id);
  // At z = 100 with the normal up, nothing is cut away, but the trim still succeeds and sends the
  // body through shape recognition.
  ASSERT_EQ(qorTrimMassElem(id, horizontalPlane(100)), Kymo::eOk);
  EXPECT_EQ(shapeOf(id), c.shape);
  // The tolerance scales with the volume. Volume and extents are compared instead of single
  // dimensions, so a box that comes back with width and depth exchanged and its axes turned to
  // match also passes.
  EXPECT_NEAR(volume(id), before, 1e-6 * before);
  expectExtentsNear(extents(id), box, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapesKeepTheirKind,
    testing::Values(RoundTrip{"Box", kQorMassElemBox, {2, 3, 4}},
                    RoundTrip{"Pyramid", kQorMassElemPyramid, {2, 3, 4}},
                    RoundTrip{"Isosceles", kQorMassElemIsoc, {2, 3, 4}},
                    RoundTrip{"RightTriangle", kQorMassElemRightTriangle, {2, 3, 4}},
                    RoundTrip{"Gable", kQorMassElemGable, {4, 3, 5, 0, 1.5}},
                    RoundTrip{"BarrelVault", kQorMassElemBarrelVault, {5, 0, 0, 1.5}},
                    RoundTrip{"Cylinder", kQorMassElemCylinder, {0, 0, 4, 1.5}},
                    RoundTrip{"Cone", kQorMassElemCone, {0, 0, 4, 1.5}},
                    RoundTrip{"Sphere", kQorMassElemSphere, {0, 0, 0, 1.5}},
                    RoundTrip{"Dome", kQorMassElemDome, {0, 0, 0, 1.5}}),
    [](const auto& info) { return info.param.name; });

/// The five dimensions of the element, NaN for those its shape lacks.
std::array<double, 5> dimensionsOf(const QorDbMassElem& element)
{
  using Getter = Kymo::ErrorStatus (QorDbMassElem::*)(double&) const;
  // This order is shared with AppliedCase::set and the given array in the test below; the three
  // are matched by index alone and have to change together.
  const Getter getters[] = {&QorDbMassElem::getWidth, &QorDbMassElem::getDepth,
                            &QorDbMassElem::getHeight, &QorDbMassElem::getRadius,
                            &QorDbMassElem::getRise};
  std::array<double, 5> values{};
  for (std::size_t i = 0; i < 5; ++i)
    if ((element.*getters[i])(values[i]) != Kymo::eOk)
      values[i] = std::nan("");
  return values;
}

// An expectation for one shape: a true flag means the analysed value must arrive, a false one
// means the dimension must stay as it was, or stay absent.
struct AppliedCase {
  const char* name;
  int shape;
  /// Which of width, depth, height, radius and rise the analysis sets.
  std::array<bool, 5> set;
};

// Builds on the plain fixture because the element is never appended to the database; mDb only
// supplies its defaults.
class AnalyzedDimensions : public QorMassElemOpsTest,
                           public testing::WithParamInterface<AppliedCase> {};

// Width, depth and height go to their dimensions, the fourth value to the
// radius of round shapes or the rise of the gable; the rest stays.
TEST_P(AnalyzedDimensions, GoToTheDimensionsTheShapeTakesThemAs)
{
  const AppliedCase& c = GetParam();
  std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(c.shape);
  ASSERT_NE(element, nullptr);
  element->setDatabaseDefaults(&mDb);
  element->setObjectDefaults(&mDb);
  // Read after the defaults are in place, so that dimensions the analysis leaves alone have a
  // known value to be compared with.
  const std::array<double, 5> before = dimensionsOf(*element);
  const QorShapeDimensions analysed{6, 5, 4, 1.5};
  // The fourth analysed value, 1.5, stands here twice, as radius and as rise; the flags decide
  // which applies. A cone takes height 4 and radius 1.5, a gable takes 6, 5, 4 and rise 1.5.
  const double given[5] = {6, 5, 4, 1.5, 1.5};
  qorApplyAnalyzedDimensions(analysed, *element);
  const std::array<double, 5> after = dimensionsOf(*element);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Absent dimensions need a branch of their own, since NaN compares unequal even to itself and
    // an equality check would fail.
    if (c.set[i])
      EXPECT_DOUBLE_EQ(after[i], given[i]);
    else if (std::isnan(before[i]))
      EXPECT_TRUE(std::isnan(after[i]));
    else
      EXPECT_DOUBLE_EQ(after[i], before[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AnalyzedDimensions,
    testing::Values(
        AppliedCase{"Box", kQorMassElemBox, {true, true, true, false, false}},
        AppliedCase{"Arch", kQorMassElemArch, {true, true, true, true, false}},
        AppliedCase{"BarrelVault", kQorMassElemBarrelVault, {true, false, false, true, false}},
        AppliedCase{"Doric", kQorMassElemDoric, {false, false, false, false, false}},
        AppliedCase{"Cone", kQorMassElemCone, {false, false, true, true, false}},
        AppliedCase{"Cylinder", kQorMassElemCylinder, {false, false, true, true, false}},
        AppliedCase{"Dome", kQorMassElemDome, {false, false, false, true, false}},
        AppliedCase{"Gable", kQorMassElemGable, {true, true, true, false, true}},
        AppliedCase{"Isosceles", kQorMassElemIsoc, {true, true, true, false, false}},
        AppliedCase{"RightTriangle", kQorMassElemRightTriangle, {true, true, true, false, false}},
        AppliedCase{"Pyramid", kQorMassElemPyramid, {true, true, true, false, false}},
        AppliedCase{"Sphere", kQorMassElemSphere, {false, false, false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Elements, AUnionKeepsItsSourcesUnlessAskedToEraseThem)
{
  const KyDbObjectId box = add(kQorMassElemBox, {4, 4, 4});
  const KyDbObjectId top =
      add(kQorMassElemBox, {4, 4, 2}, KyGeMatrix3d::translation(KyGeVector3d(0, 0, 4)));
  // With the last argument false the source survives, though the box still grows from height 4 to
  // 6 by the union.
  ASSERT_EQ(qorMassElemBoolean(Formix::Body::kUnion, box, {top}, false), Kymo::eOk);
  EXPECT_FALSE(erased(top));
  EXPECT_NEAR(get(box, &QorDbMassElem::getHeight), 6, 1e-9);
}

TEST_F(Elements, ShapeNamesGoBothWays)
{
  std::string name;
  for (int kind = 0; kind <= 14; ++kind) {
    // A failure stops the test here, because name is reused and would still hold the previous
    // kind's text for the reverse lookup.
    ASSERT_TRUE(qorMassElemShapeName(kind, name)) << kind;
    int back = -1;
    EXPECT_TRUE(qorMassElemShapeFromName(name, back));
    EXPECT_EQ(back, kind);
  }
  EXPECT_TRUE(qorMassElemShapeName(kQorMassElemRightTriangle, name));
  EXPECT_EQ(name, "Right Triangle");
  // Starts at -1 so the last check can show that an unknown name leaves the output untouched.
  int kind = -1;
  EXPECT_FALSE(qorMassElemShapeName(15, name));
  EXPECT_FALSE(qorMassElemShapeName(-1, name));
  EXPECT_FALSE(qorMassElemShapeFromName("Tower", kind));
  EXPECT_EQ(kind, -1);
}

// One input with the results expected when it is clamped as a distance and as a radius; the two
// differ where only the diameter is out of range.
struct ClampCase {
  std::string name;
  double value;
  double distance;
  double radius;
};

class Clamps : public testing::TestWithParam<ClampCase> {};

TEST_P(Clamps, HoldValuesToMeasurableDistances)
{
  // This comparison is relative to the size of the numbers, so it suits both 1e25 and 1e-11, where
  // no single fixed tolerance would.
  EXPECT_DOUBLE_EQ(qorClampDistance(GetParam().value), GetParam().distance);
  EXPECT_DOUBLE_EQ(qorClampRadius(GetParam().value), GetParam().radius);
}

// Magnitudes above 1e25 come back to 1e25 and non-zero ones as small as 1e-13 rise to 1e-11, with
// the sign kept, while zero stays zero. A radius is judged by its diameter: 6e24 passes as a
// distance, but doubled it is 1.2e25, so as a radius it gives 1e25.
INSTANTIATE_TEST_SUITE_P(
    Values, Clamps,
    testing::Values(ClampCase{"Zero", 0, 0, 0}, ClampCase{"Ordinary", 3.5, 3.5, 3.5},
                    ClampCase{"RadiusWhoseDiameterIsTooLarge", 6e24, 6e24, 1e25},
                    ClampCase{"NegativeRadiusTooLarge", -6e24, -6e24, -1e25},
                    ClampCase{"TooLarge", 2e25, 1e25, 1e25},
                    ClampCase{"Infinite", HUGE_VAL, 1e25, 1e25},
                    ClampCase{"MinusInfinite", -HUGE_VAL, -1e25, -1e25},
                    ClampCase{"TinyNegative", -1e-13, -1e-11, -1e-11},
                    ClampCase{"TinyPositive", 1e-13, 1e-11, 1e-11}),
    [](const auto& info) { return info.param.name; });

} // namespace
