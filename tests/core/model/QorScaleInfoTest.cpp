// QorScaleInfoTest.cpp - what a scale information value gives the objects
// that scale by it: factors per axis and their matrix, in 3d and in the plane.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorScaleInfo.h"
#include "QorUnitType.h"

namespace {

// Checks the scale value built in three ways, from a matrix, from a plain factor and from a pair
// of units, and then the test for whether a matrix rescales. A matrix leaves the unit change flag
// at 0, while a factor or a unit pair sets it to 1. The rescaling test depends on a global
// tolerance, so its fixture replaces that for the test and puts it back afterwards.
TEST(QorScaleInfoTest, ATurnedMatrixWithUnequalScalesGivesEachAxisItsOwnFactor)
{
  // Scaled 2 along X and 3 along Y, then turned 30 degrees and moved.
  KyGeMatrix3d stretch;
  stretch(0, 0) = 2;
  stretch(1, 1) = 3;
  // The rightmost matrix acts first, so the stretch runs along the axes before the turn and the
  // columns stay perpendicular. The first becomes about (1.73, 1, 0), whose length is still 2.
  const KyGeMatrix3d transform = KyGeMatrix3d::translation(KyGeVector3d(5, -4, 7)) *
                                 KyGeMatrix3d::rotation(std::numbers::pi / 6, KyGeVector3d::kZAxis) *
                                 stretch;
  const QorScaleInfo info(transform);
  EXPECT_EQ(info.unitChange, 0);
  EXPECT_NEAR(info.scale.sx, 2, 1e-12);
  EXPECT_NEAR(info.scale.sy, 3, 1e-12);
  EXPECT_NEAR(info.scale.sz, 1, 1e-12);
  const KyGeScale2d plane = info.scale2d();
  EXPECT_NEAR(plane.sx, 2, 1e-12);
  EXPECT_NEAR(plane.sy, 3, 1e-12);

  const KyGeMatrix2d flat = info.matrix2d();
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_DOUBLE_EQ(flat(row, 0), transform(row, 0));
    EXPECT_DOUBLE_EQ(flat(row, 1), transform(row, 1));
    // The move sits in column 3 of the 3d matrix but in column 2 of the flat one.
    EXPECT_DOUBLE_EQ(flat(row, 2), transform(row, 3));
  }
  EXPECT_EQ(flat(2, 0), 0);
  EXPECT_EQ(flat(2, 1), 0);
  EXPECT_EQ(flat(2, 2), 1);
}

TEST(QorScaleInfoTest, AShearedMatrixScalesAllAxesByItsOverallScale)
{
  KyGeMatrix3d shear;
  // The second column becomes (1, 1, 0), no longer perpendicular to the first, so the axes have no
  // separate factors.
  shear(0, 1) = 1;
  const QorScaleInfo info(shear);
  EXPECT_DOUBLE_EQ(info.scale.sx, shear.scale());
  EXPECT_DOUBLE_EQ(info.scale.sy, shear.scale());
  EXPECT_DOUBLE_EQ(info.scale.sz, shear.scale());
}

TEST(QorScaleInfoTest, APlainFactorOfNoughtStandsForOne)
{
  struct Case {
    const char* name;
    double factor, expected;
  };
  // The two small factors enclose the limit: 5e-9 still counts as nought, 2e-8 is kept as it is.
  for (const Case& c : {Case{"two", 2, 2}, Case{"nought", 0, 1}, Case{"almost nought", 5e-9, 1},
                        Case{"just past nought", 2e-8, 2e-8}}) {
    SCOPED_TRACE(c.name);
    const QorScaleInfo info(c.factor);
    EXPECT_EQ(info.unitChange, 1);
    EXPECT_EQ(info.scale2d().sx, c.expected);
    EXPECT_EQ(info.matrix2d()(1, 1), c.expected);
  }
}

TEST(QorScaleInfoTest, AUnitChangeScalesByOneUnitInTheOther)
{
  const QorScaleInfo info(QorUnitCode::kMeter, QorUnitCode::kMillimeter, nullptr);
  EXPECT_EQ(info.unitChange, 1);
  // One metre is 1000 millimetres, so the factor turns metres into millimetres.
  EXPECT_DOUBLE_EQ(info.scale.sx, 1000);
  EXPECT_DOUBLE_EQ(info.matrix2d()(0, 0), 1000);
  EXPECT_DOUBLE_EQ(info.matrix2d()(0, 2), 0);
}

/// A tolerance in force for one test: a quarter, so that a scale lands on it exactly.
class QorRescalingTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The tolerance is shared by the whole process, so it must be restored or later tests would
    // run with the coarse one.
    mSaved = KyGeContext::gTol;
    KyGeContext::gTol = KyGeTol(mSaved.equalPoint(), 0.25);
  }
  void TearDown() override { KyGeContext::gTol = mSaved; }
  KyGeTol mSaved;
};

TEST_F(QorRescalingTest, OnlyAUniformScaleBeyondTheToleranceRescales)
{
  KyGeMatrix3d stretch;
  stretch(0, 0) = 2;
  stretch(1, 1) = 3;
  struct Case {
    const char* name;
    KyGeMatrix3d matrix;
    bool rescales;
  };
  // With a tolerance of 0.25, a scale of 1.25 is off by exactly that and doesn't count, while 1.5
  // and 0.5 are off by 0.5 and do.
  const Case cases[] = {
      {"unscaled", KyGeMatrix3d(), false},
      {"turned and moved",
       KyGeMatrix3d::translation(KyGeVector3d(5, -4, 7)) *
           KyGeMatrix3d::rotation(std::numbers::pi / 6, KyGeVector3d::kZAxis),
       false},
      {"doubled", KyGeMatrix3d::scaling(2), true},
      {"halved", KyGeMatrix3d::scaling(0.5), true},
      {"stretched apart on its axes", stretch, false},
      {"off by just the tolerance", KyGeMatrix3d::scaling(1.25), false},
      {"off by more than the tolerance", KyGeMatrix3d::scaling(1.5), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorIsRescaling(c.matrix), c.rescales);
  }
}

} // namespace
