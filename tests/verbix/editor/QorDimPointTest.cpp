// QorDimPointTest.cpp - points kept in order along a reference curve and the
// chains of dimensions made from them.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorDimPoint.h"
#include "QorLayers.h"
#include "QorVerbixModuleTest.h"

namespace {

// Checks how a list of dimension points sorts and merges its entries, and which dimensions it then
// draws. The list tests need no drawing; the chain tests work on the fixture's document and read
// the results back from its model space. Most tests build their points with dimPoint, hand them to
// a list that has a reference curve, and call createDimensions or createDimension. A point's
// parameter and its position are set separately, so a point may lie off the curve at its
// parameter, and several checks depend on that.
std::unique_ptr<QorDimPoint> dimPoint(double param, int kind, const KyGePoint3d& point)
{
  auto dim = std::make_unique<QorDimPoint>();
  dim->setParam(param);
  dim->setKind(kind);
  dim->setPoint(point);
  return dim;
}

/// The list along the x axis from 0 to 10, parameters 0 to 1.
void alongXAxis(QorDimPointList& list)
{
  // The list takes ownership of the curve. The segment is 10 long over parameters 0 to 1, so the
  // tests place the curve point of a parameter at x = param * 10.
  list.setCurve(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)),
                KyGeVector3d::kZAxis);
}

std::vector<double> params(const QorDimPointList& list)
{
  std::vector<double> values;
  for (int i = 0; i < list.count(); ++i)
    values.push_back(list.at(i)->param());
  return values;
}

TEST(QorDimPointList, KeepsPointsInOrderOfParameter)
{
  QorDimPointList list;
  alongXAxis(list);
  // Added out of order, so the sorted result can come only from the list.
  for (double param : {0.5, 0.1, 0.9, 0.3})
    list.add(dimPoint(param, 0, KyGePoint3d(param * 10, 0, 0)));
  EXPECT_EQ(params(list), (std::vector<double>{0.1, 0.3, 0.5, 0.9}));
  // An index outside the list gives null at either end: 4 is one past the last of four entries.
  EXPECT_EQ(list.at(4), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
}

TEST(QorDimPointList, OfOneParameterAndKindTheNearerPointStays)
{
  QorDimPointList list;
  alongXAxis(list);
  // The distances from the curve point (5,0,0) are 2, 1, 3 and 1. The second point replaces the
  // first, the third is farther away and is dropped, and the fourth only equals the kept distance,
  // so the earlier point stays.
  list.add(dimPoint(0.5, 1, KyGePoint3d(5, 2, 0)));
  list.add(dimPoint(0.5, 1, KyGePoint3d(5, 1, 0)));
  list.add(dimPoint(0.5, 1, KyGePoint3d(5, 3, 0)));
  list.add(dimPoint(0.5, 1, KyGePoint3d(5, -1, 0)));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0)->point(), KyGePoint3d(5, 1, 0));
}

TEST(QorDimPointList, OfOneParameterAndOtherKindsBothStayNewerFirst)
{
  QorDimPointList list;
  alongXAxis(list);
  list.add(dimPoint(0.5, 0, KyGePoint3d(5, 0, 0)));
  // Same parameter but another kind, so nothing is merged. The newcomer is placed before the entry
  // already there.
  list.add(dimPoint(0.5, 3, KyGePoint3d(5, 1, 0)));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.at(0)->kind(), 3);
  EXPECT_EQ(list.at(1)->kind(), 0);
  EXPECT_TRUE(list.hasIntermediatePoints());
}

TEST(QorDimPointList, AddAllTakesTheOtherListsPoints)
{
  QorDimPointList list;
  alongXAxis(list);
  QorDimPointList other;
  alongXAxis(other);
  list.add(dimPoint(0.5, 0, KyGePoint3d(5, 0, 0)));
  other.add(dimPoint(0.2, 0, KyGePoint3d(2, 0, 0)));
  other.add(dimPoint(0.5, 0, KyGePoint3d(5, 1, 0)));
  // The point at 0.2 is new to the list. The one at 0.5 meets an entry of the same kind, and the
  // list's own point, at distance 0 from the curve, wins over the newcomer at distance 1. The
  // other list ends up empty, including the point that was not kept.
  list.addAll(other);
  EXPECT_EQ(other.count(), 0);
  EXPECT_EQ(params(list), (std::vector<double>{0.2, 0.5}));
  EXPECT_EQ(list.at(1)->point(), KyGePoint3d(5, 0, 0));
  EXPECT_FALSE(list.hasIntermediatePoints());
}

TEST(QorDimPoint, KindsTwoToFourAreIntermediate)
{
  // Kinds 0, 1 and 5 lie outside the range on both sides, so either limit being off by one would
  // fail.
  for (int kind = 0; kind <= 5; ++kind) {
    QorDimPoint point;
    point.setKind(kind);
    EXPECT_EQ(point.isIntermediate(), kind >= 2 && kind <= 4) << "kind " << kind;
  }
}

class QorDimChainTest : public QorVerbixDocumentTest {
protected:
  static KyDbDatabase* drawing() { return hostApplicationServices()->workingDatabase(); }
  /// The dimensions of model space, in the order they were made.
  template <class T> static std::vector<T*> dimensions()
  {
    // The pointers are read after their objects have been closed. They stay usable because the
    // drawing owns the objects, so they must not be kept beyond the document.
    std::vector<T*> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
      KyDbObject* object = nullptr;
      if (kyDbOpenObject(object, it.objectId(), KyDbOpenMode::eForRead) != Kymo::eOk)
        continue;
      // The cast gives null for an object of another class. Asking for KyDbDimension therefore
      // collects rotated and angular dimensions alike, while a derived type collects its own.
      if (T* dimension = T::cast(object))
        found.push_back(dimension);
      object->close(); // the drawing keeps it
    }
    return found;
  }
  /// The standard style's scale; rows lie 3.75 apart at scale 1.
  static void setStyle(double scale)
  {
    // A failed ASSERT leaves setStyle but not the test that called it. The test then goes on with
    // the old scale and fails at its own checks.
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(drawing()->dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setDimscale(scale), Kymo::eOk);
  }
  /// Rows of dimension lines: the y of each dimension's line, in order.
  static std::vector<double> rows()
  {
    // The y of a line point says which row it is in only when the reference curve runs along the x
    // axis, as in the tests that call this.
    std::vector<double> ys;
    for (const KyDbRotatedDimension* dimension : dimensions<KyDbRotatedDimension>())
      ys.push_back(dimension->dimLinePoint().y);
    return ys;
  }
};

TEST_F(QorDimChainTest, TwoMainPointsGiveOneDimensionAlongTheLine)
{
  setStyle(2.0);
  QorDimPointList list;
  alongXAxis(list);
  list.add(dimPoint(0.2, 0, KyGePoint3d(2, 3, 0)));
  list.add(dimPoint(0.7, 1, KyGePoint3d(7, 3, 0)));
  list.createDimensions(true);
  const auto made = dimensions<KyDbRotatedDimension>();
  ASSERT_EQ(made.size(), 1u);
  // The measured points keep their own positions, 3 above the curve, while the dimension line
  // itself lies on the curve.
  EXPECT_EQ(made[0]->xLine1Point(), KyGePoint3d(2, 3, 0));
  EXPECT_EQ(made[0]->xLine2Point(), KyGePoint3d(7, 3, 0));
  // Midway between the parameters 0.2 and 0.7 is 0.45, which is x = 4.5 on the curve. The first
  // row has no offset, so y is 0.
  EXPECT_EQ(made[0]->dimLinePoint(), KyGePoint3d(4.5, 0, 0));
  EXPECT_NEAR(made[0]->rotation(), 0.0, 1e-12);
  EXPECT_EQ(made[0]->dimensionStyle(), drawing()->dimstyle());
  EXPECT_EQ(made[0]->dimscaleOverride(), 2.0);
  // A dimension along a line gets the linear unit setting and no angular one; along an arc it is
  // the other way round.
  EXPECT_TRUE(made[0]->dimlunitOverride().has_value());
  EXPECT_FALSE(made[0]->dimaunitOverride().has_value());
}

TEST_F(QorDimChainTest, ThreeMainPointsGiveTwoAndAnOverallDimensionARowOut)
{
  setStyle(2.0);
  QorDimPointList list;
  alongXAxis(list);
  for (double param : {0.0, 0.4, 1.0})
    list.add(dimPoint(param, 0, KyGePoint3d(param * 10, 0, 0)));
  list.createDimensions(true);
  // The two partial dimensions lie on the curve at y 0. The overall one is one row out: 3.75 * 2.0
  // = 7.5.
  EXPECT_EQ(rows(), (std::vector<double>{0, 0, 7.5}));
  const auto made = dimensions<KyDbRotatedDimension>();
  // The overall dimension is made last, so it has index 2. It spans the first and the last point
  // and skips the one at 0.4.
  EXPECT_EQ(made[2]->xLine1Point(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(made[2]->xLine2Point(), KyGePoint3d(10, 0, 0));
}

// Along a line up the y axis the dimensions turn a quarter and their rows
// stand out to the line's left (-x), away from direction x normal.
TEST_F(QorDimChainTest, DimensionsAlongATurnedLineTurnWithItAndStandToItsLeft)
{
  setStyle(2.0);
  QorDimPointList list;
  list.setCurve(std::make_unique<KyGeLineSeg3d>(KyGePoint3d(5, 0, 0), KyGePoint3d(5, 10, 0)),
                KyGeVector3d::kZAxis);
  for (double param : {0.0, 0.4, 1.0})
    list.add(dimPoint(param, 0, KyGePoint3d(5, param * 10, 0)));
  list.createDimensions(true);
  const auto made = dimensions<KyDbRotatedDimension>();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR(made[0]->rotation(), std::numbers::pi / 2, 1e-12);
  // The first dimension runs from y 0 to y 4, so its line point is halfway at y 2, with x 5 on the
  // curve. These points are compared within a tolerance, as turned coordinates need not come out
  // exact.
  EXPECT_TRUE(made[0]->dimLinePoint().isEqualTo(KyGePoint3d(5, 2, 0)));
  // One row at scale 2 is 7.5, taken off x: 5 - 7.5 = -2.5. The overall dimension runs from y 0 to
  // y 10, so y is 5.
  EXPECT_TRUE(made[2]->dimLinePoint().isEqualTo(KyGePoint3d(5 - 7.5, 5, 0)))
      << made[2]->dimLinePoint().x << "," << made[2]->dimLinePoint().y;
}

TEST_F(QorDimChainTest, IntermediatePointsGetARowOfTheirOwnAndTheOtherSideIsNegative)
{
  setStyle(1.0);
  QorDimPointList list;
  alongXAxis(list);
  list.add(dimPoint(0.0, 0, KyGePoint3d(0, 0, 0)));
  // Kinds 2 and 4 are intermediate, while 0 and 5 are main points. The inner row uses all four
  // points and the next row only the two main ones.
  list.add(dimPoint(0.3, 2, KyGePoint3d(3, 0, 0)));
  list.add(dimPoint(0.6, 4, KyGePoint3d(6, 0, 0)));
  list.add(dimPoint(1.0, 5, KyGePoint3d(10, 0, 0)));
  // With false the rows step to the negative side, so one row out at scale 1 is y = -3.75.
  list.createDimensions(false);
  // Three between all points, one between the two main points; no overall.
  EXPECT_EQ(rows(), (std::vector<double>{0, 0, 0, -3.75}));
}

TEST_F(QorDimChainTest, PointsOfOneParameterOrFewerThanTwoMakeNothing)
{
  QorDimPointList list;
  alongXAxis(list);
  list.add(dimPoint(0.5, 0, KyGePoint3d(5, 0, 0)));
  list.createDimensions(true);
  // The other kind keeps this point from being merged with the first. The list now holds two
  // points, yet they share one parameter and there is no length between them to dimension.
  list.add(dimPoint(0.5, 1, KyGePoint3d(5, 0, 0)));
  list.createDimensions(true);
  EXPECT_TRUE(dimensions<KyDbDimension>().empty());
}

TEST_F(QorDimChainTest, WithoutACurveNothingIsMade)
{
  // No curve is set here. The two points would give a dimension along a line, so the missing curve
  // is what stops createDimensions.
  QorDimPointList list;
  list.add(dimPoint(0.0, 0, KyGePoint3d(0, 0, 0)));
  list.add(dimPoint(1.0, 0, KyGePoint3d(10, 0, 0)));
  list.createDimensions(true);
  EXPECT_TRUE(dimensions<KyDbDimension>().empty());
}

TEST_F(QorDimChainTest, DimensionsTakeTheDrawingsDefaultsAndTheGivenStyle)
{
  // A layer made for the test and set current, so the layer check can't pass on a layer the new
  // drawing already had.
  ASSERT_EQ(qorEnsureLayer("DIMS"), Kymo::eOk);
  ASSERT_EQ(qorSetCurrentLayer(qorGetLayerId("DIMS")), Kymo::eOk);
  KyDbObjectId otherStyle;
  {
    // The guard closes the table at the end of this block, before any dimension is made. The table
    // takes the record over, and otherStyle receives its id.
    KyDbOpenGuard<KyDbSymbolTable> table(drawing()->dimStyleTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbDimStyleTableRecord>();
    ASSERT_EQ(record->setName("Other"), Kymo::eOk);
    ASSERT_EQ(table->add(std::move(record), otherStyle), Kymo::eOk);
  }
  // a keeps its default parameter and b gets 1.0. The points keep their default positions, as this
  // test looks only at layer and style.
  QorDimPoint a, b;
  b.setParam(1.0);
  QorDimPointList line;
  alongXAxis(line);
  // Without a style given, the dimension takes the drawing's current one. The third call below
  // passes an open style record, and its id ends up on the dimension.
  ASSERT_EQ(line.createDimension(a, b, 0.0, 0.0, 2, 1, nullptr), Kymo::eOk);
  QorDimPointList arc;
  arc.setCurve(std::make_unique<KyGeCircArc3d>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 5.0),
               KyGeVector3d::kZAxis);
  ASSERT_EQ(arc.createDimension(a, b, 0.0, 0.0, 2, 1, nullptr), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(otherStyle, KyDbOpenMode::eForRead);
    ASSERT_EQ(arc.createDimension(a, b, 0.0, 0.0, 2, 1, style.get()), Kymo::eOk);
  }
  // The base class is asked for, so the linear dimension and the two angular ones come back in one
  // list, in the order they were made.
  const auto made = dimensions<KyDbDimension>();
  ASSERT_EQ(made.size(), 3u);
  for (const KyDbDimension* dimension : made)
    EXPECT_EQ(dimension->layerId(), qorGetLayerId("DIMS"));
  EXPECT_EQ(made[0]->dimensionStyle(), drawing()->dimstyle());
  EXPECT_EQ(made[1]->dimensionStyle(), drawing()->dimstyle());
  EXPECT_EQ(made[2]->dimensionStyle(), otherStyle);
}

TEST_F(QorDimChainTest, AStyleWithoutScaleTakesTheDrawingsScale)
{
  // A style scale of 0 counts as not set, and the drawing's own scale of 5 decides the row
  // distance: 3.75 * 5 = 18.75.
  setStyle(0.0);
  ASSERT_EQ(drawing()->setDimscale(5.0), Kymo::eOk);
  QorDimPointList list;
  alongXAxis(list);
  for (double param : {0.0, 0.5, 1.0})
    list.add(dimPoint(param, 0, KyGePoint3d(param * 10, 0, 0)));
  list.createDimensions(true);
  EXPECT_EQ(rows(), (std::vector<double>{0, 0, 18.75}));
  // The drawing scale of a drawing without set-up goes on the dimensions.
  EXPECT_EQ(dimensions<KyDbRotatedDimension>()[0]->dimscaleOverride(), 96.0);
}

TEST_F(QorDimChainTest, AlongAnArcAngularDimensionsLieOnTheWiderArc)
{
  setStyle(1.0);
  QorDimPointList list;
  list.setCurve(std::make_unique<KyGeCircArc3d>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 5.0),
                KyGeVector3d::kZAxis);
  // Half of pi. On this arc the parameter is the angle in radians, so quarter belongs to the point
  // (0,5,0) and twice quarter to (-5,0,0).
  const double quarter = 1.5707963267948966;
  list.add(dimPoint(0.0, 0, KyGePoint3d(5, 0, 0)));
  list.add(dimPoint(quarter, 0, KyGePoint3d(0, 5, 0)));
  list.add(dimPoint(2 * quarter, 0, KyGePoint3d(-5, 0, 0)));
  list.createDimensions(true);
  const auto made = dimensions<KyDb3PointAngularDimension>();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->centerPoint(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(made[0]->xLine1Point(), KyGePoint3d(5, 0, 0));
  EXPECT_EQ(made[0]->xLine2Point(), KyGePoint3d(0, 5, 0));
  EXPECT_NEAR(made[0]->arcPoint().distanceTo(KyGePoint3d(0, 0, 0)), 5.0, 1e-9);
  // The overall dimension lies one row out: radius 5 + 3.75.
  EXPECT_NEAR(made[2]->arcPoint().distanceTo(KyGePoint3d(0, 0, 0)), 8.75, 1e-9);
  // The overall dimension covers 0 to pi, so its middle lies at half pi, straight up the y axis.
  // All of the 8.75 is therefore in y.
  EXPECT_NEAR(made[2]->arcPoint().y, 8.75, 1e-9);
  EXPECT_TRUE(made[0]->dimaunitOverride().has_value());
  EXPECT_FALSE(made[0]->dimlunitOverride().has_value());
}

TEST_F(QorDimChainTest, AnOffsetInsideTheCentreFallsBackToRadiusOne)
{
  QorDimPointList list;
  list.setCurve(std::make_unique<KyGeCircArc3d>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 5.0),
                KyGeVector3d::kZAxis);
  QorDimPoint a, b;
  b.setParam(1.0);
  // Radius 5 with an offset of -6 would give -1, which is no radius, so the arc point is put at
  // distance 1 from the centre instead.
  ASSERT_EQ(list.createDimension(a, b, -6.0, 0.0, 2, 1, nullptr), Kymo::eOk);
  const auto made = dimensions<KyDb3PointAngularDimension>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->arcPoint().distanceTo(KyGePoint3d(0, 0, 0)), 1.0, 1e-9);
  // A scale of 0.0 passed to createDimension writes no scale override, so the style's own scale
  // stays in force.
  EXPECT_FALSE(made[0]->dimscaleOverride().has_value());
  EXPECT_EQ(made[0]->dimaunitOverride(), 1);
}

} // namespace
