// QorMassElemProfiledTest.cpp - extrusions and revolutions of profiles:
// conversions, sizes, shared and own bodies, revolving rings, scaling,
// filing in both formats and their footprint in plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGePlane.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDbMaterialDef.h"
#include "QorDbProfileDef.h"
#include "QorGeShapeBuilders.h"
#include "QorImpMassElemProfiled.h"
#include "QorMassRecordingStream.h"
#include "QorMassTestProfiles.h"
#include "QorMassesTestEnv.h"
#include "QorOverrideMaterial.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"

namespace {

// What remains of a round volume with the eight facets a circle gets by default.
const double kEightFacets = 8 * std::sin(std::numbers::pi / 4) / (2 * std::numbers::pi);

// Reads one size through a member pointer from an element the caller already has open, so it can
// be used on elements outside the drawing too.
double get(const QorDbMassElem& element, Kymo::ErrorStatus (QorDbMassElem::*getter)(double&) const)
{
  double value = 0.0;
  EXPECT_EQ((element.*getter)(value), Kymo::eOk);
  return value;
}

// The corners are given as smallest x with largest y, then largest x with smallest y. A 2 by 3
// rectangle centred on the origin is (-1, 1.5) and (1, -1.5).
void expectExtents(const QorGeProfile& profile, KyGePoint2d upperLeft, KyGePoint2d lowerRight)
{
  KyGePoint2d ul, lr;
  profile.getExtents(ul, lr);
  EXPECT_TRUE(ul.isEqualTo(upperLeft)) << ul.x << "," << ul.y;
  EXPECT_TRUE(lr.isEqualTo(lowerRight)) << lr.x << "," << lr.y;
}

class QorProfiledTest : public QorMassesTest {
protected:
  // Stores the shape under the name in the drawing's profile dictionary and returns the id that
  // elements refer to. Failures are recorded with EXPECT because a function that returns a value
  // cannot use ASSERT.
  KyDbObjectId addDefinition(const char* name, const QorGeProfile& shape)
  {
    QorDictProfileDef definitions(&mDb);
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(record->setProfile(shape, true, KyGePoint2d()), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  // The element is not in the drawing yet; the caller passes it to append() when a test needs it
  // there.
  static std::unique_ptr<QorDbMassElem> box(double w, double d, double h)
  {
    auto element = QorDbMassElem::create(kQorMassElemBox);
    element->setWidth(w);
    element->setDepth(d);
    element->setHeight(h);
    return element;
  }
  /// The element 8 by 6 by 1 at the place, in the drawing; its id.
  KyDbObjectId placeEightBySix(std::unique_ptr<QorDbMassElem> element, const KyGePoint3d& at)
  {
    // For the 4 by 3 L these sizes double both axes, which keeps expected points easy to work out.
    // A height of 1 makes the volume equal the area.
    element->setWidth(8);
    element->setDepth(6);
    element->setHeight(1);
    element->setLocation(at);
    return append(std::move(element));
  }
  // The profile's X becomes the element's height along Z and its Y the distance from the axis, so
  // a profile 3 by 2 makes a height of 3 and a radius of 2.
  static std::unique_ptr<QorDbMassElem> revolution(const QorGeProfile& profile)
  {
    return QorDbMassElem::createWithProfile(kQorMassElemRevolution, profile);
  }
};

TEST_F(QorProfiledTest, ABoxConvertsToAnExtrusionOwningItsCentredRectangle)
{
  KyDbOpenGuard<QorDbMassElem> element(append(box(2, 3, 4)), KyDbOpenMode::eForWrite);
  ASSERT_EQ(element->convertToExtrusion(), Kymo::eOk);
  EXPECT_EQ(element->shapeType(), kQorMassElemExtrusion);
  // Source 0 means the element owns its profile and 1 means it uses a definition, as the checks on
  // both kinds in these tests show.
  EXPECT_EQ(element->profileSource(), 0);
  QorGeProfile own;
  ASSERT_EQ(element->profile(own), Kymo::eOk);
  ASSERT_EQ(own.numRings(), 1);
  // The box's 2 by 3 base becomes a rectangle centred on the origin. Its area of 6 times the kept
  // height of 4 gives the same volume as before, 24.
  expectExtents(own, {-1, 1.5}, {1, -1.5});
  EXPECT_DOUBLE_EQ(own.area(), 6.0);
  EXPECT_EQ(get(*element.get(), &QorDbMassElem::getHeight), 4.0);
  EXPECT_NEAR(element->volume(), 24.0, 1e-9);
  KyDbObjectId none;
  // With an own profile, asking for the definition is an error in one method and a null id in the
  // other. Use the second where having no definition is a normal case.
  EXPECT_EQ(element->profileDefId(none), Kymo::eWrongObjectType);
  EXPECT_TRUE(element->profileDefIdOrNull().isNull());
}

TEST_F(QorProfiledTest, OtherShapesConvertOnTheStandardDefinitionAndCylindersKeepTheirCircle)
{
  const KyDbObjectId standard = QorDictProfileDef::standardProfileDefId(&mDb);
  auto cylinder = QorDbMassElem::create(kQorMassElemCylinder);
  cylinder->setRadius(2);
  cylinder->setHeight(5);
  KyDbOpenGuard<QorDbMassElem> round(append(std::move(cylinder)), KyDbOpenMode::eForWrite);
  ASSERT_EQ(round->convertToExtrusion(), Kymo::eOk);
  EXPECT_EQ(round->profileSource(), 0);
  // Faceted by the default settings.
  EXPECT_NEAR(round->volume(), std::numbers::pi * 4 * 5 * kEightFacets, 1e-6);
  // The circle's extents give the width, so a radius of 2 becomes a width of 4.
  EXPECT_EQ(get(*round.get(), &QorDbMassElem::getWidth), 4.0);

  auto pyramid = QorDbMassElem::create(kQorMassElemPyramid);
  pyramid->setWidth(2);
  pyramid->setDepth(2);
  pyramid->setHeight(3);
  KyDbOpenGuard<QorDbMassElem> other(append(std::move(pyramid)), KyDbOpenMode::eForWrite);
  // The pyramid does not keep its base the way a box or cylinder does; it goes onto the standard
  // definition. Its 2 by 2 base becomes 1 by 1 and only the height of 3 is kept, so the volume is
  // 3.
  ASSERT_EQ(other->convertToExtrusion(), Kymo::eOk);
  EXPECT_EQ(other->profileSource(), 1);
  EXPECT_EQ(other->profileDefIdOrNull(), standard);
  // The element takes the unit square's size.
  EXPECT_EQ(get(*other.get(), &QorDbMassElem::getWidth), 1.0);
  EXPECT_NEAR(other->volume(), 3, 1e-9);
  // Changing from one profile shape to the other keeps the element on the same definition.
  ASSERT_EQ(other->setShapeType(kQorMassElemRevolution), Kymo::eOk);
  EXPECT_EQ(other->shapeType(), kQorMassElemRevolution);
  EXPECT_EQ(other->profileDefIdOrNull(), standard);
  // Back to an extrusion of the definition: nothing to do; without id the
  // definition's profile, fitted, becomes the element's own.
  ASSERT_EQ(other->convertWithProfileDef(kQorMassElemExtrusion, standard), Kymo::eOk);
  // Makes the element's size differ from the definition's, so that the next conversion has
  // something to fit. The own profile must come out 3 by 1, not 1 by 1.
  other->setWidth(3);
  ASSERT_EQ(other->convertWithProfileDef(kQorMassElemExtrusion, KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(other->profileSource(), 0);
  QorGeProfile own;
  ASSERT_EQ(other->profile(own), Kymo::eOk);
  KyGePoint2d ul, lr;
  own.getExtents(ul, lr);
  EXPECT_NEAR(lr.x - ul.x, 3.0, 1e-9);
  EXPECT_NEAR(ul.y - lr.y, 1.0, 1e-9);
}

TEST_F(QorProfiledTest, ADefinitionTakenAsTheElementsOwnProfileIsFittedOnEachAxis)
{
  // The L of 4 by 3 on an element of 6 by 1.5: the two axes scale apart.
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  auto made = QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l);
  // The factors are 6 / 4 = 1.5 along X and 1.5 / 3 = 0.5 along Y. Because they differ, a
  // conversion that used one factor for both axes would fail here.
  made->setWidth(6);
  made->setDepth(1.5);
  made->setHeight(2);
  KyDbOpenGuard<QorDbMassElem> element(append(std::move(made)), KyDbOpenMode::eForWrite);
  ASSERT_EQ(element->convertWithProfileDef(kQorMassElemExtrusion, KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(element->profileSource(), 0);
  QorGeProfile own;
  ASSERT_EQ(element->profile(own), Kymo::eOk);
  KyGePoint2d ul, lr;
  own.getExtents(ul, lr);
  EXPECT_NEAR(lr.x - ul.x, 6.0, 1e-9);
  EXPECT_NEAR(ul.y - lr.y, 1.5, 1e-9);
  // The L's area, 6 of its 12, scales by both factors.
  EXPECT_NEAR(own.area(), qorTestLShape()->area() * 1.5 * 0.5, 1e-9);
}

TEST_F(QorProfiledTest, ADefinitionTakenAsTheElementsOwnProfileIsLeftClosed)
{
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  KyDbOpenGuard<QorDbMassElem> element(
      append(QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l)),
      KyDbOpenMode::eForWrite);
  // Changes the shape and takes over the profile in one call. The definition has to be read for
  // this, and it must be closed again when the call returns.
  ASSERT_EQ(element->convertWithProfileDef(kQorMassElemRevolution, KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(element->profileSource(), 0);
  // The definition can be edited and erased once the element has its copy.
  KyDbOpenGuard<QorDbProfileDef> definition(l, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(definition);
  EXPECT_EQ(definition->erase(), Kymo::eOk);
}

TEST_F(QorProfiledTest, AFacetChangeFacetsABodyMadeFromADefinitionAgain)
{
  // Bodies are shared by their sizes and facet settings: after a change an
  // element draws at the drawing's new deviation, as one placed after it does.
  QorGeProfile circle;
  ASSERT_EQ(qorAddCircleRing(1.0, KyGeVector2d(0, 0), circle), Kymo::eOk);
  const KyDbObjectId round = addDefinition("Round", circle);
  // Builds a new element of the same sizes at each call, so the two elements differ only in when
  // they were placed.
  const auto place = [&] {
    auto made = QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, round);
    made->setWidth(2);
    made->setDepth(2);
    made->setHeight(3);
    return append(std::move(made));
  };
  setFacetDeviation(0.5);
  // This element stays open across the change of deviation. Its second body() call must therefore
  // notice the new setting by itself and not return the body it had.
  KyDbOpenGuard<QorDbMassElem> element(place(), KyDbOpenMode::eForRead);
  const double coarse = element->body()->volume();
  setFacetDeviation(0.001);
  const double refaceted = element->body()->volume();
  EXPECT_GT(refaceted, coarse + 1e-6);
  KyDbOpenGuard<QorDbMassElem> later(place(), KyDbOpenMode::eForRead);
  // Equal volumes show that the element placed earlier and the one placed later use the same
  // facets. A shared body left from the coarse setting would make them differ.
  EXPECT_DOUBLE_EQ(later->body()->volume(), refaceted);
  // A circle of radius 1 and height 3 has a volume of about 9.425. The flat facets lie inside the
  // circle, so the tolerance leaves room for the little they cut off.
  EXPECT_NEAR(refaceted, std::numbers::pi * 3, 0.02);
}

TEST(QorProfiledCreate, OnlyProfileShapesAreMadeWithAProfile)
{
  // Holds the profile for the whole test, because the reference below would dangle if it were
  // bound to a temporary's content.
  const auto squareOwned = qorTestPolygonProfile({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const QorGeProfile& square = *squareOwned;
  EXPECT_EQ(QorDbMassElem::createWithProfile(kQorMassElemBox, square), nullptr);
  // A null definition id gives no element at all, not an extrusion without a profile.
  EXPECT_EQ(QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, KyDbObjectId()), nullptr);
  // The numbers 12 and 13 are written out on purpose: the check ties the plain numbers to the
  // classes, and would fail if the mapping changed.
  EXPECT_EQ(QorDbMassElem::classForShapeType(12), QorImpMassElemExtrusion::desc());
  EXPECT_EQ(QorDbMassElem::classForShapeType(13), QorImpMassElemRevolution::desc());
  auto made = QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(get(*made, &QorDbMassElem::getWidth), 4.0);
  EXPECT_EQ(get(*made, &QorDbMassElem::getDepth), 3.0);
  QorDbMassElem plainBox;
  // The two refusals differ: setting a profile on an element that cannot have one is a wrong
  // object, while asking for a box with a profile is a wrong argument.
  EXPECT_EQ(plainBox.setProfile(square), Kymo::eWrongObjectType);
  EXPECT_EQ(plainBox.setShapeTypeWithProfile(kQorMassElemBox, square), Kymo::eInvalidInput);
}

TEST_F(QorProfiledTest, AnOwnProfileIsRescaledByItsSizesAndScaling)
{
  auto element = QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape());
  ASSERT_EQ(element->setHeight(2), Kymo::eOk);
  EXPECT_NEAR(element->volume(), 12.0, 1e-9);
  // The same width changes nothing; another stretches the profile.
  ASSERT_EQ(element->setWidth(4), Kymo::eOk);
  // The element owns its profile, so the new width stretches the profile itself. From 4 to 8
  // doubles the area from 6 to 12, and with a height of 2 the volume becomes 24.
  ASSERT_EQ(element->setWidth(8), Kymo::eOk);
  EXPECT_NEAR(element->volume(), 24.0, 1e-9);
  QorGeProfile own;
  element->profile(own);
  EXPECT_NEAR(own.area(), 12.0, 1e-9);
  KyDbOpenGuard<QorDbMassElem> placed(append(std::move(element)), KyDbOpenMode::eForWrite);
  // The cast on the next line is unchecked, so the shape type is asserted first.
  ASSERT_EQ(placed->massImp()->shapeType(), kQorMassElemExtrusion);
  auto* shape = static_cast<QorImpMassElemExtrusion*>(placed->imp());
  KyGeScale3d factors(0.5, 1, 3);
  QorScaleInfo scale(1.0);
  scale.scale = factors;
  // The factors apply per axis: the width goes from 8 to 4, the depth stays 3 and the height goes
  // from 2 to 6. The area is then 6 again and the volume 36.
  ASSERT_EQ(shape->scaleBy(scale), Kymo::eOk);
  EXPECT_NEAR(get(*placed.get(), &QorDbMassElem::getWidth), 4.0, 1e-9);
  EXPECT_NEAR(get(*placed.get(), &QorDbMassElem::getHeight), 6.0, 1e-9);
  EXPECT_NEAR(placed->volume(), 6.0 * 6.0, 1e-9);
}

TEST_F(QorProfiledTest, DefinitionsShareBodiesBySizeAndDefinition)
{
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  const KyDbObjectId square =
      addDefinition("SQ", *qorTestPolygonProfile({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  auto make = [&](KyDbObjectId id) {
    auto element = QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, id);
    element->setWidth(8);
    element->setDepth(6);
    element->setHeight(1);
    return append(std::move(element));
  };
  KyDbOpenGuard<QorDbMassElem> a(make(l), KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbMassElem> b(make(l), KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbMassElem> c(make(square), KyDbOpenMode::eForRead);
  // Compares the body pointers, not their contents: two elements of equal size on one definition
  // hold the very same body. The square has equal sizes too but another definition, so it must not
  // share.
  EXPECT_EQ(a->body(), b->body());
  EXPECT_NE(a->body(), c->body());
  // The L fills half of its extents, so at 8 by 6 by 1 it has a volume of 24, and the square has
  // the full 48.
  EXPECT_NEAR(a->volume(), 6.0 * 4, 1e-9);
  EXPECT_NEAR(c->volume(), 48.0, 1e-9);
  // Centred on the element's origin, exactly width by depth.
  Formix::Interval3d box = a->body()->interval();
  EXPECT_NEAR(box.lower.x, -4, 1e-9);
  EXPECT_NEAR(box.upper.y, 3, 1e-9);
  EXPECT_NEAR(box.upper.z, 1, 1e-9);
}

// A closed ring with X along the axis and Y as the distance from it, and the volume it sweeps out
// in a full turn.
struct RevolvedCase {
  const char* name;
  std::vector<KyGePoint2d> points;
  // The volume with a true circle. The test multiplies it by kEightFacets, so new cases should
  // give the smooth value.
  double volume;
};

class QorRevolvedRings : public QorMassesTest,
                         public ::testing::WithParamInterface<RevolvedCase> {};

TEST_P(QorRevolvedRings, TurnAboutTheAxisIntoTheExpectedVolume)
{
  const RevolvedCase& c = GetParam();
  auto element =
      QorDbMassElem::createWithProfile(kQorMassElemRevolution, *qorTestPolygonProfile(c.points));
  ASSERT_NE(element, nullptr);
  // The tolerance is one percent of the smooth volume, while the facets take away about ten, so a
  // body without the expected facets would fail.
  EXPECT_NEAR(element->volume(), c.volume * kEightFacets, c.volume * 0.01);
}

// The volumes follow from subtraction. The triangle leaves a cone of 4 pi out of the 12 pi
// cylinder, giving 8 pi. The notch from 1 to 2 removes two cones of radius 1 and length 0.5,
// together pi / 3. In the last case the hollow is a cone of radius 1 and length 3, so 12 pi - pi =
// 11 pi.
INSTANTIATE_TEST_SUITE_P(
    Profiles, QorRevolvedRings,
    ::testing::Values(
        // Height 3 along X, radius 2 along Y.
        RevolvedCase{"SideOnTheAxisIsASolidCylinder",
                     {{0, 0}, {3, 0}, {3, 2}, {0, 2}},
                     std::numbers::pi * 12},
        RevolvedCase{
            "AwayFromTheAxisIsARing", {{0, 1}, {3, 1}, {3, 2}, {0, 2}}, std::numbers::pi * 3 * 3},
        RevolvedCase{"OneCornerOnTheAxisIsACone",
                     {{0, 0}, {3, 2}, {0, 2}},
                     std::numbers::pi * 4 * 3 * 2 / 3},
        RevolvedCase{"AxisPointsBetweenCornersSplitIntoChains",
                     {{0, 0}, {1, 0}, {1.5, 1}, {2, 0}, {3, 0}, {3, 2}, {0, 2}},
                     std::numbers::pi * 12 - std::numbers::pi / 3},
        RevolvedCase{"SideOnTheAxisAcrossTheRingsStartIsASolidCylinder",
                     {{3, 0}, {3, 2}, {0, 2}, {0, 0}},
                     std::numbers::pi * 12},
        RevolvedCase{"OnePointOnTheAxisIsMovedOff",
                     {{0, 0}, {3, 1}, {3, 2}, {0, 2}},
                     std::numbers::pi*(4 * 3 - 3 * (0 + 0 * 1 + 1) / 3.0)}),
    [](const ::testing::TestParamInfo<RevolvedCase>& info) { return info.param.name; });

// A ring reaching below the axis is told and left out; the other rings
// still make the body.
TEST_F(QorProfiledTest, ARingBelowTheAxisIsLeftOutOfTheRevolution)
{
  const std::vector<KyGePoint2d> away{{0, 1}, {3, 1}, {3, 2}, {0, 2}};
  auto both = qorTestPolygonProfile(away);
  // This second ring spans y -1 to 1 and so crosses the axis. It lies at x 4 to 5, clear of the
  // first ring, which ends at 3.
  both->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{4, -1}, {5, -1}, {5, 1}, {4, 1}}));
  // Must exist before the element is made, or a message printed while the body is built would not
  // be caught.
  QorPrintedText printed;
  const std::unique_ptr<QorDbMassElem> element = revolution(*both);
  ASSERT_NE(element, nullptr);
  double height = 0;
  element->getHeight(height);
  // The ring that is left out still counts for the size: the extents run from x 0 to 5, although
  // the body ends at 3.
  ASSERT_DOUBLE_EQ(height, 5); // the profile is revolved at its own size
  // The ring between radii 1 and 2, 3 long, alone.
  const double ring = std::numbers::pi * 3 * 3;
  EXPECT_NEAR(element->volume(), ring * kEightFacets, ring * 0.01);
  EXPECT_NE(printed.text().find("below the axis of revolution"), std::string::npos)
      << printed.text();
}

TEST_F(QorProfiledTest, ARevolutionScalesItsHeightAndKeepsAnUnchangedRadius)
{
  KyDbOpenGuard<QorDbMassElem> element(
      append(revolution(*qorTestPolygonProfile({{0, 0}, {3, 0}, {3, 2}, {0, 2}}))),
      KyDbOpenMode::eForWrite);
  EXPECT_EQ(get(*element.get(), &QorDbMassElem::getHeight), 3.0);
  EXPECT_EQ(get(*element.get(), &QorDbMassElem::getRadius), 2.0);
  // Setting the radius it already has is accepted, while 0 is refused, so the radius of 2 is still
  // there for the scaling below.
  EXPECT_EQ(element->setRadius(2.0), Kymo::eOk);
  EXPECT_EQ(element->setRadius(0.0), Kymo::eInvalidInput);
  QorScaleInfo scale(1.0);
  // Only Z is scaled, which is the direction of the axis. The height doubles to 6 and the radius
  // must stay exactly 2.
  scale.scale = KyGeScale3d(1, 1, 2);
  ASSERT_EQ(static_cast<QorImpMassElemRevolution*>(element->imp())->scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(get(*element.get(), &QorDbMassElem::getHeight), 6.0);
  EXPECT_EQ(get(*element.get(), &QorDbMassElem::getRadius), 2.0);
  EXPECT_NEAR(element->volume(), std::numbers::pi * 4 * 6 * kEightFacets, 0.5);
  // The profile's X is the element's Z.
  const Formix::Interval3d box = element->body()->interval();
  EXPECT_NEAR(box.lower.z, 0.0, 1e-6);
  EXPECT_NEAR(box.upper.z, 6.0, 1e-6);
  // The outermost facet corner lies on the X axis, so the box reaches the full radius there
  // although the sides are flat.
  EXPECT_NEAR(box.upper.x, 2.0, 1e-6);
}

TEST(QorProfiledExtents, ARevolutionTakesTheSmallerSideAsDiameterAndKeptSidesStay)
{
  QorImpMassElemRevolution shape;
  shape.setProfile(*qorTestPolygonProfile({{0, 0}, {3, 0}, {3, 2}, {0, 2}}));
  const KyGeBoundBlock3d block(KyGePoint3d::kOrigin, KyGeVector3d(10, 0, 0), KyGeVector3d(0, 6, 0),
                               KyGeVector3d(0, 0, 7));
  struct Case {
    int flags;
    double radius, height;
  };
  // Each flag bit keeps one side: 1 the X side, 2 the Y side, 4 the height. With no flags the
  // diameter is the smaller of 10 and 6, so the radius is 3. Keeping Y leaves X to decide, giving
  // 5, and keeping both (3) leaves the old radius of 2.
  for (const Case c : {Case{0, 3, 7}, Case{1, 3, 7}, Case{2, 5, 7}, Case{4, 3, 3}, Case{3, 2, 7}}) {
    SCOPED_TRACE(c.flags);
    QorImpMassElemRevolution target;
    // Every case starts from a fresh copy, so the cases do not build on one another and the
    // original shape is left for the checks after the loop.
    target.copyFrom(&shape);
    ASSERT_EQ(target.setLocalExtents(block, c.flags), Kymo::eOk);
    double r = 0, h = 0;
    target.getRadius(r);
    target.getHeight(h);
    EXPECT_EQ(r, c.radius);
    EXPECT_EQ(h, c.height);
  }
  KyGeBoundBlock3d flat(KyGePoint3d::kOrigin, KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                        KyGeVector3d(0, 0, 0));
  // A block without height is refused. The extents read next are still those of radius 2 and
  // height 3, which shows that the refused call changed nothing.
  EXPECT_EQ(shape.setLocalExtents(flat, 0), Kymo::eInvalidInput);
  KyGeBoundBlock3d extents;
  shape.getLocalExtents(extents);
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-2, -2, 0)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(2, 2, 3)));
}

TEST(QorProfiledExtents, AnExtrusionTakesTheBoxsSidesAndKeepsTheFlaggedOnes)
{
  QorImpMassElemExtrusion shape;
  ASSERT_EQ(shape.setProfile(*qorTestLShape()), Kymo::eOk);
  ASSERT_EQ(shape.setHeight(2), Kymo::eOk);
  const KyGeBoundBlock3d block(KyGePoint3d::kOrigin, KyGeVector3d(10, 0, 0), KyGeVector3d(0, 6, 0),
                               KyGeVector3d(0, 0, 7));
  struct Case {
    int flags;
    double width, depth, height;
  };
  // The bits are 1 for width, 2 for depth and 4 for height. A kept side shows the shape's own 4, 3
  // or 2 instead of the block's 10, 6 or 7, and 7 keeps all three.
  for (const Case c : {Case{0, 10, 6, 7}, Case{1, 4, 6, 7}, Case{2, 10, 3, 7}, Case{4, 10, 6, 2},
                       Case{7, 4, 3, 2}}) {
    SCOPED_TRACE(c.flags);
    QorImpMassElemExtrusion target;
    ASSERT_EQ(target.copyFrom(&shape), Kymo::eOk);
    ASSERT_EQ(target.setLocalExtents(block, c.flags), Kymo::eOk);
    double w = 0, d = 0, h = 0;
    target.getWidth(w);
    target.getDepth(d);
    target.getHeight(h);
    EXPECT_NEAR(w, c.width, 1e-9);
    EXPECT_NEAR(d, c.depth, 1e-9);
    EXPECT_NEAR(h, c.height, 1e-9);
    // The area of 6 scales with width and depth separately. Without flags that is 6 * 2.5 * 2 * 7
    // = 210, so the profile must have been stretched along with the stored sizes.
    EXPECT_NEAR(target.volume(), 6.0 * (c.width / 4) * (c.depth / 3) * c.height, 1e-6);
  }
  const KyGeBoundBlock3d flat(KyGePoint3d::kOrigin, KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                              KyGeVector3d(0, 0, 0));
  EXPECT_EQ(shape.setLocalExtents(flat, 0), Kymo::eInvalidInput);
  const KyGeBoundBlock3d huge(KyGePoint3d::kOrigin, KyGeVector3d(1e26, 0, 0), KyGeVector3d(0, 1, 0),
                              KyGeVector3d(0, 0, 1));
  // Flag 1 keeps the width, so the huge side would not be used, yet the range check covers it all
  // the same. The width read afterwards is still 4.
  EXPECT_EQ(shape.setLocalExtents(huge, 1), Kymo::eOutOfRange) << "even a kept side";
  double w = 0;
  shape.getWidth(w);
  EXPECT_NEAR(w, 4, 1e-9);
}

TEST(QorProfiledFiling, AShapeWithoutProfileIsNotFiled)
{
  QorImpMassElemExtrusion empty;
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  // A shape without a profile must fail when it is written, so that no record is made that could
  // not be read back as a body.
  EXPECT_NE(empty.qdfOutFields(&out), Kymo::eOk);
}

TEST_F(QorProfiledTest, SavedAndOpenedAgainEveryProfileAndSizeIsKept)
{
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  auto own = QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape());
  own->setHeight(2);
  // Covers the second way an element gets its profile: the file must bring back the reference to
  // the definition as well as the size. The area of 6 times the height of 5 gives the expected
  // volume of 30.
  auto onDefinition = QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l);
  onDefinition->setHeight(5);
  auto vase = revolution(*qorTestPolygonProfile({{0, 0}, {3, 0}, {3, 2}, {0, 2}}));
  vase->setRadius(4); // the own profile keeps its size: the radius is the element's
  const KyDbObjectId ids[] = {append(std::move(own)), append(std::move(onDefinition)),
                              append(std::move(vase))};
  const std::string file = path("profiled.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  // Bare pointers are used because the three elements stay open together through the checks. They
  // are closed by hand at the end, before the database they belong to goes away.
  QorDbMassElem* elements[3] = {};
  for (int i = 0; i < 3; ++i) {
    KyDbObjectId found;
    // An object id is valid within its own database. The handle is what survives in the file, so
    // elements are found by handle, and the definition is compared by handle below.
    ASSERT_EQ(read.getKyDbObjectId(found, ids[i].handle()), Kymo::eOk);
    ASSERT_EQ(QorDbMassElem::open(elements[i], found, KyDbOpenMode::eForRead), Kymo::eOk);
  }
  EXPECT_EQ(elements[0]->profileSource(), 0);
  EXPECT_NEAR(elements[0]->volume(), 12.0, 1e-9);
  EXPECT_EQ(elements[1]->profileSource(), 1);
  EXPECT_EQ(elements[1]->profileDefIdOrNull().handle(), l.handle());
  EXPECT_NEAR(elements[1]->volume(), 30.0, 1e-9);
  EXPECT_EQ(elements[2]->shapeType(), kQorMassElemRevolution);
  EXPECT_EQ(get(*elements[2], &QorDbMassElem::getRadius), 4.0);
  // The radius was set to 4 on the element while the profile stayed 3 by 2, so the volume is that
  // of radius 4 and height 3, not of the profile's own size.
  EXPECT_NEAR(elements[2]->volume(), std::numbers::pi * 16 * 3 * kEightFacets, 0.5);
  for (QorDbMassElem* element : elements)
    element->close();
}

TEST_F(QorProfiledTest, CopyUndoAndBagFilersKeepTheOwnProfile)
{
  auto made = revolution(*qorTestPolygonProfile({{0, 0}, {3, 0}, {3, 2}, {0, 2}}));
  // Makes the element's radius differ from the profile's 2, so that the checks can tell whether
  // both values were filed.
  made->setRadius(5);
  KyDbOpenGuard<QorDbMassElem> source(append(std::move(made)), KyDbOpenMode::eForRead);
  for (const KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler out(type, &mDb);
    ASSERT_EQ(source->dxfOutFields(&out), Kymo::eOk);
    out.rewind();
    // The reader starts as a box of another size, so its shape type, profile and radius must all
    // come from the record.
    KyDbOpenGuard<QorDbMassElem> read(append(box(1, 1, 1)), KyDbOpenMode::eForWrite);
    ASSERT_EQ(read->dxfInFields(&out), Kymo::eOk) << out.errorMessage();
    EXPECT_EQ(read->shapeType(), kQorMassElemRevolution);
    EXPECT_EQ(read->profileSource(), 0);
    EXPECT_EQ(get(*read.get(), &QorDbMassElem::getRadius), 5.0);
    QorGeProfile own;
    ASSERT_EQ(read->profile(own), Kymo::eOk);
    // The profile is still the 3 by 2 rectangle with area 6. Had it been stretched to the radius
    // of 5, the area would be 15.
    EXPECT_DOUBLE_EQ(own.area(), 6.0);
  }
}

// Records of versions 20 to 29 carry one flag after the version, read once.
TEST(QorProfiledFiling, AnOldRecordWithItsFlagReadsItsSizes)
{
  QorImpMassElemExtrusion source;
  source.setProfile(*qorTestLShape());
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  // The qualified call writes the base class's part alone. The rest of the old record follows by
  // hand, in the order the reader expects: version, flag, definition id, then width, depth and
  // height.
  ASSERT_EQ(source.QorImpMassElem::qdfOutFields(&out), Kymo::eOk);
  out.writeInt16(25);
  out.writeBool(true);
  out.writeHardPointerId(KyDbObjectId());
  for (double size : {4.0, 3.0, 2.0})
    out.writeDouble(size);
  // Reads from the buffer held by the first filer, so that filer must stay alive until the reading
  // is done.
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  QorImpMassElemExtrusion read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  double width = 0, depth = 0, height = 0;
  read.getWidth(width);
  read.getDepth(depth);
  read.getHeight(height);
  // The three sizes come right only if the flag was read exactly once. Skipping it or reading it
  // twice would shift every value after it.
  EXPECT_EQ(width, 4.0);
  EXPECT_EQ(depth, 3.0);
  EXPECT_EQ(height, 2.0);
}

TEST(QorProfiledFiling, DamagedRecordsAreRefusedAndTheShapeKept)
{
  QorImpMassElemExtrusion source;
  source.setProfile(*qorTestLShape());
  source.setHeight(2);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  QorImpMassElemExtrusion read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_NEAR(read.volume(), 12.0, 1e-9);
  // Every cut of the record fails without leaving a broken shape.
  for (std::size_t length = 0; length < out.buffer().size(); length += 5) {
    KyDbQdfMemoryFiler cut(KyDb::kCopyFiler, nullptr, {out.buffer().data(), length});
    QorImpMassElemExtrusion target;
    target.setProfile(*qorTestLShape());
    target.qdfInFields(&cut);
    // The check is on the filer's status, since running out of data is noted there.
    EXPECT_NE(cut.filerStatus(), Kymo::eOk);
    EXPECT_NO_THROW(target.volume());
  }
  // A size that is no number.
  QorImpMassElemExtrusion bad;
  bad.setProfile(*qorTestLShape());
  bad.setHeight(2);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  // Written while the shape is still whole; this record is used at the end, where a revolution
  // tries to read it.
  ASSERT_EQ(bad.dxfOutFields(&dxf), Kymo::eOk);
  KyDbDxfMemoryFiler damaged(KyDb::kCopyFiler, nullptr);
  // Builds a record with a correct base part and the right marker, so that reading gets as far as
  // the size and fails on the value itself.
  bad.QorImpMassElem::dxfOutFields(&damaged);
  damaged.writeSubclassMarker("QorImpMassElemExtrusion");
  damaged.writeDouble(41, std::numeric_limits<double>::quiet_NaN());
  damaged.rewind();
  EXPECT_NE(bad.dxfInFields(&damaged), Kymo::eOk);
  double h = 0;
  bad.getHeight(h);
  // The height is still 2 after the failed read, so values from a damaged record are not taken
  // over in part.
  EXPECT_EQ(h, 2.0);
  // Another shape's record.
  dxf.rewind();
  QorImpMassElemRevolution other;
  EXPECT_EQ(other.dxfInFields(&dxf), Kymo::eDxfNotSupported);
}

TEST_F(QorProfiledTest, SectionsParallelToTheBaseArePlacedProfiles)
{
  auto element = QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape());
  element->setHeight(2);
  element->setLocation(KyGePoint3d(10, 0, 0));
  KyDbOpenGuard<QorDbMassElem> placed(append(std::move(element)), KyDbOpenMode::eForRead);
  const auto* shape = static_cast<const QorImpMassElemExtrusion*>(placed->imp());
  // The element reaches from z 0 to 2, so a plane at z 3 misses it and there is no section, while
  // the one at z 1 gives the whole profile.
  EXPECT_EQ(shape->createSectionProfile(KyGePlane(KyGePoint3d(0, 0, 3), KyGeVector3d::kZAxis)),
            nullptr);
  auto section = shape->createSectionProfile(KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis));
  ASSERT_NE(section, nullptr);
  EXPECT_NEAR(section->area(), 6.0, 1e-9);
  // This plane starts at x 0 and y 0, so the section carries the element's location: the L centred
  // on x 10 covers 8 to 12.
  expectExtents(*section, {8, 1.5}, {12, -1.5});
  // In a plane of its own origin and turned axes the section is given in
  // the plane's coordinates: x along (0, 2, 0) from y 2, y along (-3, 0, 0) from x 5.
  auto turned = shape->createSectionProfile(
      KyGePlane(KyGePoint3d(5, 2, 1), KyGeVector3d(0, 2, 0), KyGeVector3d(-3, 0, 0)));
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->area(), 6.0, 1e-9);
  // The axis lengths 2 and 3 do not scale the result. The L's y from -1.5 to 1.5 becomes x from
  // -3.5 to -0.5, and its x from 8 to 12 becomes y from -3 to -7, since that axis points backwards
  // from x 5.
  expectExtents(*turned, {-3.5, -3}, {-0.5, -7});
  // A definition's profile is fitted to the element's size: 8 by 6 from 4 by 3.
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  auto fitted = QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l);
  fitted->setWidth(8);
  fitted->setDepth(6);
  fitted->setHeight(2);
  KyDbOpenGuard<QorDbMassElem> sized(append(std::move(fitted)), KyDbOpenMode::eForRead);
  auto scaled = static_cast<const QorImpMassElemExtrusion*>(sized->imp())
                    ->createSectionProfile(KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis));
  ASSERT_NE(scaled, nullptr);
  EXPECT_NEAR(scaled->area(), 24.0, 1e-9);
  expectExtents(*scaled, {-4, 3}, {4, -3});
}

TEST_F(QorProfiledTest, AuditPutsTheStandardDefinitionInPlaceOfAGoneOne)
{
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  // Opened for write and kept open, because the audit below has to replace the reference in the
  // element.
  KyDbOpenGuard<QorDbMassElem> element(
      append(QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l)),
      KyDbOpenMode::eForWrite);
  {
    KyDbOpenGuard<QorDbProfileDef> definition(l, KyDbOpenMode::eForWrite);
    ASSERT_EQ(definition->erase(), Kymo::eOk);
  }
  KyDbAuditInfo info(true);
  element->audit(&info);
  // One missing definition counts as one error and one fix. The element must end up on a
  // definition that exists, not on a null id.
  EXPECT_EQ(info.numErrors(), 1);
  EXPECT_EQ(info.numFixes(), 1);
  EXPECT_EQ(element->profileDefIdOrNull(), QorDictProfileDef::standardProfileDefId(&mDb));
}

TEST_F(QorProfiledTest, AComponentsMaterialIsTheStylesUnlessTheElementAssignsOne)
{
  KyDbObjectId standard, own;
  ASSERT_EQ(qorGetStandardMaterialDef(standard, &mDb), Kymo::eOk);
  ASSERT_TRUE(qorCreateMaterialDef(&mDb, "Stone", own));
  auto made = QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape());
  made->setDatabaseDefaults(&mDb);
  KyDbOpenGuard<QorDbMassElem> element(append(std::move(made)), KyDbOpenMode::eForWrite);
  // Starts as true so that the false expected next proves the call has written it.
  bool overridden = true;
  EXPECT_EQ(element->componentMaterial(1, overridden), standard);
  EXPECT_FALSE(overridden);
  // Adds one assignment of the "Stone" material to the element. An ASSERT inside the lambda leaves
  // the lambda alone, so the test would go on after a failure.
  const auto assign = [&](std::uint32_t kind, std::uint16_t index) {
    auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
    assignment->setAssignmentKind(kind);
    assignment->setComponentIndex(index);
    assignment->setMaterialDefId(own);
    ASSERT_EQ(element->addOverride(std::move(assignment)), Kymo::eOk);
  };
  // Another kind of assignment, or one for another component, leaves the style's.
  assign(2, 1);
  assign(1, 2);
  EXPECT_EQ(element->componentMaterial(1, overridden), standard);
  EXPECT_FALSE(overridden);
  // The second assignment does work, on component 2. That shows component 1 was left alone because
  // of its index and not because the assignment was ignored.
  EXPECT_EQ(element->componentMaterial(2, overridden), own);
  EXPECT_TRUE(overridden);
  assign(1, 1);
  EXPECT_EQ(element->componentMaterial(1, overridden), own);
  EXPECT_TRUE(overridden);
}

/// Keeps the lines drawn.
class QorLineStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Stores two points for each line, so for drawings made of single lines the number of lines is
  // half the number of points.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    points.push_back(from);
    points.push_back(to);
  }
  void polylinePrimitive(const KyGePoint3d* p, std::uint32_t count, bool, int,
                         const KyGeVector3d*) override
  {
    // Adds the points as they come, without repeating the first one for a closed polyline. That is
    // enough to look for corners, but half the point count is then not a number of lines.
    points.insert(points.end(), p, p + count);
  }
  // Lets a test choose whether the representation believes it is being dragged, by setting the
  // flag before drawing.
  bool isDragging() const override { return dragging; }
  std::vector<KyGePoint3d> points;
  bool dragging = false;
};

/// The points of what the plan representation draws of the element.
std::vector<KyGePoint3d> planPoints(KyDbDatabase& db, KyDbObjectId id)
{
  QorDbDispRepMassElemSchem rep;
  QorLineStream stream(&db);
  KyDbOpenGuard<QorDbMassElem> placed(id, KyDbOpenMode::eForRead);
  // The element is pushed before drawing and popped after it, and stays open for read meanwhile.
  // The points come out in drawing coordinates, with the element's location included.
  stream.pushObject(placed.get());
  rep.draw(&stream);
  stream.popObject();
  return stream.points;
}

TEST_F(QorProfiledTest, PlanShowsTheLFittedAndCentredAndAGoneDefinitionThePlaceholder)
{
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  const KyDbObjectId id = placeEightBySix(
      QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l), KyGePoint3d(0, 10, 0));
  const std::vector<KyGePoint3d> points = planPoints(mDb, id);
  ASSERT_FALSE(points.empty());
  // Starts from the first point drawn, so the origin is not drawn into the extents by accident.
  KyGeBoundBlock3d drawn(points[0], points[0]);
  bool innerCorner = false;
  for (const KyGePoint3d& p : points) {
    drawn.extend(p);
    // The L's inner corner (1, 1) of 4 by 3, doubled and centred.
    innerCorner = innerCorner || p.isEqualTo(KyGePoint3d(-2, 9, 0));
  }
  KyGePoint3d low, high;
  drawn.getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-4, 7, 0)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(4, 13, 0)));
  EXPECT_TRUE(innerCorner);
  {
    KyDbOpenGuard<QorDbProfileDef> definition(l, KyDbOpenMode::eForWrite);
    definition->erase();
  }
  {
    KyDbOpenGuard<QorDbMassElem> placed(id, KyDbOpenMode::eForWrite);
    // Tells the element that something it depends on has changed, so it makes its body again. With
    // its definition erased that body has no faces.
    placed->relatedObjectModified(nullptr);
    EXPECT_EQ(placed->body()->faceCount(), 0);
  }
  const std::vector<KyGePoint3d> none = planPoints(mDb, id);
  // The placeholder: the outline of the element's extents and the marker.
  const auto drawnAt = [&](const KyGePoint3d& corner) {
    return std::any_of(none.begin(), none.end(),
                       [&](const KyGePoint3d& p) { return p.isEqualTo(corner); });
  };
  // The size is kept on the element, so the outline is still 8 by 6 around (0, 10) although the
  // definition has gone.
  EXPECT_TRUE(drawnAt(KyGePoint3d(-4, 7, 0)));
  EXPECT_TRUE(drawnAt(KyGePoint3d(4, 13, 0)));
}

TEST_F(QorProfiledTest, PlanShowsARevolutionAsTheCircleOfItsRadius)
{
  const KyDbObjectId id =
      append(revolution(*qorTestPolygonProfile({{0, 0}, {3, 0}, {3, 2}, {0, 2}})));
  {
    KyDbOpenGuard<QorDbMassElem> placed(id, KyDbOpenMode::eForWrite);
    placed->setLocation(KyGePoint3d(5, 1, 0));
  }
  QorDbDispRepMassElemSchem rep;
  QorMassRecordingStream plan(&mDb);
  KyDbOpenGuard<QorDbMassElem> placed(id, KyDbOpenMode::eForRead);
  plan.pushObject(placed.get());
  rep.draw(&plan);
  plan.popObject();
  // The plan draws a true circle, not the facets of the body: one closed arc of radius 2 around
  // the location, and no lines at all.
  ASSERT_EQ(plan.arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(plan.arcs[0].radius, 2);
  EXPECT_TRUE(plan.arcs[0].closed);
  EXPECT_TRUE(plan.arcs[0].center.isEqualTo(KyGePoint3d(5, 1, 0)));
  EXPECT_TRUE(plan.lines.empty());
}

TEST_F(QorProfiledTest, ADraggedExtrusionOnADefinitionShowsItsExtentsBoxBesideItsBody)
{
  const KyDbObjectId l = addDefinition("L", *qorTestLShape());
  struct Case {
    const char* name;
    std::unique_ptr<QorDbMassElem> element;
    // Whether the box of the element's extents is expected in addition to the body while dragging.
    bool extentsBox;
  };
  Case cases[] = {
      {"an own profile drags as its body",
       QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape()), false},
      {"a definition's profile drags with the extents box too",
       QorDbMassElem::createWithProfileDef(kQorMassElemExtrusion, l), true},
  };
  QorDbDispRepMassElemModel rep;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both elements get the same sizes, so the source of the profile is the one thing that differs
    // between the cases.
    c.element->setWidth(4);
    c.element->setDepth(3);
    c.element->setHeight(2);
    const KyDbObjectId id = append(std::move(c.element));
    KyDbOpenGuard<QorDbMassElem> placed(id, KyDbOpenMode::eForRead);
    // Indexed by the dragging flag: 0 holds the count when drawn at rest and 1 the count during a
    // drag.
    std::size_t lines[2] = {};
    for (const bool dragging : {false, true}) {
      QorLineStream stream(&mDb);
      stream.dragging = dragging;
      stream.pushObject(placed.get());
      rep.draw(&stream);
      stream.popObject();
      lines[dragging] = stream.points.size() / 2;
    }
    // The box's twelve edges come on top of the body's.
    EXPECT_GT(lines[0], 12u);
    EXPECT_EQ(lines[1], lines[0] + (c.extentsBox ? 12u : 0u));
  }
}

TEST_F(QorProfiledTest, PlanShowsAnOwnProfileFittedAndCentredToo)
{
  // Here the sizes stretch the element's own profile instead of fitting a definition, and the plan
  // must show the same result. The location is the origin, so the inner corner is expected at (-2,
  // -1) without an offset.
  const KyDbObjectId id = placeEightBySix(
      QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape()), KyGePoint3d());
  const std::vector<KyGePoint3d> points = planPoints(mDb, id);
  // The L's inner corner (1, 1) of 4 by 3, doubled and centred.
  EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const KyGePoint3d& p) {
    return p.isEqualTo(KyGePoint3d(-2, -1, 0));
  }));
}

} // namespace
