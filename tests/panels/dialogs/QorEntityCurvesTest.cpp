// QorEntityCurvesTest.cpp - entities to 2d curves: lines and arcs as the
// drawing shows them, a full circle as two half arcs, a line of no length
// left out, the plane found from tilted geometry (lines, a line and a
// circle, a circle alone, turned up); and custom grid segments from the
// entities picked at the command line, erased on Yes.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyEdTestInput.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbLayoutGrid.h"
#include "QorDispRepDicts.h"
#include "QorEntityCurves.h"
#include "QorGeCustomGrid.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"

namespace {

class QorEntityCurvesTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    ASSERT_TRUE(qorEnsureDefaultDispRepSets(mDocument->database()));
  }
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(entity), id), Kymo::eOk);
    return id;
  }
  KyDbObjectId line(const KyGePoint3d& from, const KyGePoint3d& to)
  {
    return add(std::make_unique<KyDbLine>(from, to));
  }
  using Curves = std::vector<std::unique_ptr<KyGeCurve2d>>;
  /// Where a drawing point lies in the plane found: its height above it.
  static double heightIn(const KyGeMatrix3d& toPlane, KyGePoint3d point)
  {
    point.transformBy(toPlane);
    return point.z;
  }
};

TEST_F(QorEntityCurvesTest, AFullCircleGivesTwoHalfArcs)
{
  const KyDbObjectId circle =
      add(std::make_unique<KyDbCircle>(KyGePoint3d(5, 0, 0), KyGeVector3d::kZAxis, 2.0));
  Curves curves;
  KyGeMatrix3d toPlane;
  ASSERT_EQ(qorEntitiesToCurves2d({circle}, curves, toPlane, false), 0);
  ASSERT_EQ(curves.size(), 2u);
  for (const auto& curve : curves) {
    const auto* arc = dynamic_cast<const KyGeCircArc2d*>(curve.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 2.0, 1e-9);
    EXPECT_NEAR(arc->center().x, 5.0, 1e-9);
    EXPECT_NEAR(arc->endAng() - arc->startAng(), M_PI, 1e-9) << "a half circle";
  }
}

TEST_F(QorEntityCurvesTest, ALineOfNoLengthGivesNothing)
{
  const KyDbObjectId point = line(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0));
  Curves curves;
  KyGeMatrix3d toPlane;
  EXPECT_EQ(qorEntitiesToCurves2d({point}, curves, toPlane, false), 3);
  EXPECT_TRUE(curves.empty());
  EXPECT_EQ(qorEntitiesToCurves2d({}, curves, toPlane, false), 3);
}

// Lines in a plane tilted about the X axis come out flat with their lengths;
// the plane's origin is the first line's start and its X the line's direction.
TEST_F(QorEntityCurvesTest, ThePlaneIsFoundFromTiltedLines)
{
  const double c = std::cos(0.5), s = std::sin(0.5);
  const KyDbObjectId first = line(KyGePoint3d(1, 0, 0), KyGePoint3d(4, 0, 0));
  const KyDbObjectId second = line(KyGePoint3d(1, 0, 0), KyGePoint3d(1, 2 * c, 2 * s));
  Curves curves;
  KyGeMatrix3d toPlane;
  ASSERT_EQ(qorEntitiesToCurves2d({first, second}, curves, toPlane, true), 0);
  ASSERT_EQ(curves.size(), 2u);
  const auto* a = dynamic_cast<const KyGeLineSeg2d*>(curves[0].get());
  const auto* b = dynamic_cast<const KyGeLineSeg2d*>(curves[1].get());
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->startPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(a->startPoint().y, 0.0, 1e-9);
  EXPECT_NEAR(a->endPoint().x, 3.0, 1e-9);
  EXPECT_NEAR(a->endPoint().y, 0.0, 1e-9);
  EXPECT_NEAR(b->endPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(std::abs(b->endPoint().y), 2.0, 1e-9);
  KyGePoint3d tilted(1, 2 * c, 2 * s);
  tilted.transformBy(toPlane);
  EXPECT_NEAR(tilted.z, 0.0, 1e-9) << "the second line lies in the plane";
}

TEST_F(QorEntityCurvesTest, OneLineAloneGivesNoPlane)
{
  const KyDbObjectId only = line(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
  Curves curves;
  KyGeMatrix3d toPlane;
  EXPECT_EQ(qorEntitiesToCurves2d({only}, curves, toPlane, true), 3);
}

// A parallel line and one too short to count come before the line that
// crosses the reference: only the crossing line gives the third point.
TEST_F(QorEntityCurvesTest, TheThirdPointPassesOverParallelAndTooShortLines)
{
  const KyDbObjectId ids[] = {
      line(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)),
      line(KyGePoint3d(0, 0, 1), KyGePoint3d(4, 0, 1)),
      line(KyGePoint3d(1, 0, 0), KyGePoint3d(1, 0, kQorMinimumCurveLength / 2)),
      line(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 3, 0)),
  };
  Curves curves;
  KyGeMatrix3d toPlane;
  ASSERT_EQ(qorEntitiesToCurves2d({ids[0], ids[1], ids[2], ids[3]}, curves, toPlane, true), 0);
  EXPECT_NEAR(heightIn(toPlane, KyGePoint3d(0, 3, 0)), 0.0, 1e-9) << "the crossing line is in it";
  EXPECT_NEAR(heightIn(toPlane, KyGePoint3d(2, 0, 1)), 1.0, 1e-9) << "the parallel line above";
}

// A plane tilted about the X axis by 0.5 through the drawing's X axis.
class QorEntityCurvesTiltedTest : public QorEntityCurvesTest {
protected:
  const double c = std::cos(0.5), s = std::sin(0.5);
  const KyGeVector3d normal{0, -s, c};
  KyGePoint3d inPlane(double x, double y) const { return KyGePoint3d(x, y * c, y * s); }
  KyDbObjectId circle(const KyGePoint3d& centre, double radius)
  {
    return add(std::make_unique<KyDbCircle>(centre, normal, radius));
  }
  static void expectHalfArcsOfRadius(const Curves& curves, std::size_t from, double radius)
  {
    ASSERT_EQ(curves.size(), from + 2);
    for (std::size_t i = from; i < curves.size(); ++i) {
      const auto* arc = dynamic_cast<const KyGeCircArc2d*>(curves[i].get());
      ASSERT_NE(arc, nullptr) << i;
      EXPECT_NEAR(arc->radius(), radius, 1e-9) << i;
    }
  }
};

// A line alone gives no third point; a circle off it does, from its start.
TEST_F(QorEntityCurvesTiltedTest, ALineAndACircleOffItGiveTheirCommonPlane)
{
  const KyDbObjectId ids[] = {line(inPlane(0, 0), inPlane(4, 0)), circle(inPlane(2, 3), 1.0)};
  Curves curves;
  KyGeMatrix3d toPlane;
  ASSERT_EQ(qorEntitiesToCurves2d({ids[0], ids[1]}, curves, toPlane, true), 0);
  EXPECT_NEAR(heightIn(toPlane, inPlane(2, 3)), 0.0, 1e-9);
  EXPECT_NEAR(heightIn(toPlane, inPlane(-5, 7)), 0.0, 1e-9);
  expectHalfArcsOfRadius(curves, 1, 1.0);
}

// Without any line the circle spans the plane itself, turned so that the
// drawing's up stays above it.
TEST_F(QorEntityCurvesTiltedTest, ACircleAloneGivesItsOwnPlaneTurnedUp)
{
  const KyGePoint3d centre = inPlane(5, 1);
  const KyDbObjectId only = circle(centre, 2.0);
  Curves curves;
  KyGeMatrix3d toPlane;
  ASSERT_EQ(qorEntitiesToCurves2d({only}, curves, toPlane, true), 0);
  EXPECT_NEAR(heightIn(toPlane, inPlane(-3, 4)), 0.0, 1e-9);
  EXPECT_NEAR(heightIn(toPlane, centre + KyGeVector3d(0, 0, 1)), c, 1e-9);
  expectHalfArcsOfRadius(curves, 0, 2.0);
}

// --- Grid segments from picked entities -------------------------------------------------------

class QorGridSegmentsTest : public QorEntityCurvesTest {
protected:
  void SetUp() override
  {
    QorEntityCurvesTest::SetUp();
    auto made = std::make_unique<QorDbLayoutGrid2d>();
    ASSERT_EQ(made->setShapeType(QorImpLayoutGrid2d::kCustom), Kymo::eOk);
    grid = add(std::move(made));
    picked = {line(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)),
              add(std::make_unique<KyDbCircle>(KyGePoint3d(20, 0, 0), KyGeVector3d::kZAxis, 5.0))};
  }
  int segments() const
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> open(grid, KyDbOpenMode::eForRead);
    return open && open->customGrid() ? open->customGrid()->segmentCount() : -1;
  }
  std::deque<std::string> pickBoth() const
  {
    return {"#" + picked[0].handle().text(), "#" + picked[1].handle().text(), ""};
  }
  KyDbObjectId grid;
  KyDbObjectIdArray picked;
};

TEST_F(QorGridSegmentsTest, PickedEntitiesBecomeSegmentsOfTheGridAndYesErasesThem)
{
  for (const char* answer : {"No", "Yes"}) {
    SCOPED_TRACE(answer);
    std::deque<std::string> answers = pickBoth();
    answers.push_back(answer);
    const int before = segments();
    {
      KyEdTestInput input(answers);
      EXPECT_EQ(qorAddGridSegmentsFromEntities(grid), 0);
      EXPECT_EQ(input.left(), 0u);
    }
    EXPECT_EQ(segments(), before + 3) << "the line and the circle's two halves";
    for (const KyDbObjectId& id : picked)
      EXPECT_EQ(id.isErased(), std::string(answer) == "Yes");
  }
}

// A rectangular grid lays its segments out itself: nothing is asked.
TEST_F(QorGridSegmentsTest, AGridThatIsNotCustomAsksForNothingAndTakesNothing)
{
  auto made = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(made->shapeType(), QorImpLayoutGrid2d::kRectangular);
  const KyDbObjectId rectangular = add(std::move(made));
  std::deque<std::string> answers = pickBoth();
  answers.push_back("Yes");
  const KyEdTestInput input(answers);
  EXPECT_EQ(qorAddGridSegmentsFromEntities(rectangular), 3);
  EXPECT_EQ(input.left(), answers.size());
  for (const KyDbObjectId& id : picked)
    EXPECT_FALSE(id.isErased());
}

TEST_F(QorGridSegmentsTest, NothingPickedAddsNothingAndErasesNothing)
{
  {
    KyEdTestInput input({""});
    EXPECT_EQ(qorAddGridSegmentsFromEntities(grid), 3);
  }
  EXPECT_EQ(segments(), 0);
  for (const KyDbObjectId& id : picked)
    EXPECT_FALSE(id.isErased());
}

} // namespace
