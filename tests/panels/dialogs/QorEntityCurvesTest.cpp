// QorEntityCurvesTest.cpp - entities to 2d curves: lines and arcs as the
// drawing shows them, a full circle as two half arcs, a line of no length
// left out, the plane found from tilted geometry; and custom grid segments
// from the entities picked at the command line.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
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

} // namespace
