// QorCutPlaneTest.cpp - extents against the cut plane and the display range.
#include <gtest/gtest.h>

#include "KyGeContext.h"
#include "QorCutPlane.h"

namespace {

class QorCutPlaneTest : public testing::Test {
protected:
  void SetUp() override
  {
    mSaved = KyGeContext::gTol;
    // The global point tolerance decides what counts as touching. At 1e-10 the offset of 1e-11 in
    // the cases is inside it, whatever value was set before.
    KyGeContext::gTol = KyGeTol(1e-10, KyGeContext::gTol.equalVector());
  }
  void TearDown() override { KyGeContext::gTol = mSaved; }
  KyGeTol mSaved;
};

struct ClassCase {
  double bottom, top;
  QorCutPlaneClass want;
};

TEST_F(QorCutPlaneTest, WithTheConfigurationsRange)
{
  // The cut is at 1400, the range ends at 3500 and starts at 0. Touching the cut counts as cut,
  // while touching just an end of the range, as 3500 to 3600 or 0 to 0 do, isn't classified.
  const QorCutPlaneRange range{1400, 3500, 0};
  const ClassCase cases[] = {
      {0, 1400, kQorCutByPlane},
      {1500, 3000, kQorAboveCutPlane},
      {1500, 3500, kQorAboveCutPlane},
      {3500, 3600, kQorNotClassified},
      {0, 1000, kQorBelowCutPlane},
      {0, 0, kQorNotClassified},
      {-100, 1000, kQorBelowCutPlane},
      {1000, 2000, kQorCutByPlane},
      {1400 + 1e-11, 2000, kQorCutByPlane},
      {3500.01, 4000, kQorNotClassified},
      {-200, -100, kQorNotClassified},
  };
  for (const ClassCase& c : cases)
    EXPECT_EQ(qorClassifyExtentWithRange(c.bottom, c.top, range), c.want)
        << c.bottom << " .. " << c.top;
}

// Without a range the comparison is exact: a bottom of 1400 + 1e-11 is above the cut here, though
// the range form above calls it cut.
TEST_F(QorCutPlaneTest, AtAHeightAlone)
{
  const ClassCase cases[] = {
      {1400.00001, 2000, kQorAboveCutPlane},   {1400, 2000, kQorCutByPlane},
      {0, 1399.99999, kQorBelowCutPlane},      {1000, 2000, kQorCutByPlane},
      {1400 + 1e-11, 2000, kQorAboveCutPlane}, {1400, 1400, kQorCutByPlane},
  };
  for (const ClassCase& c : cases)
    EXPECT_EQ(qorClassifyExtentAtHeight(c.bottom, c.top, 1400), c.want)
        << c.bottom << " .. " << c.top;
}

// A box from 3500 up is displayed even though its class against the cut plane is none.
TEST_F(QorCutPlaneTest, DisplayRangeCountsTouchingAsInside)
{
  const QorCutPlaneRange range{1400, 3500, 0};
  EXPECT_TRUE(qorIsExtentInDisplayRange(3500, 4000, range));
  EXPECT_FALSE(qorIsExtentInDisplayRange(3500.01, 4000, range));
  EXPECT_TRUE(qorIsExtentInDisplayRange(-100, 0, range));
  EXPECT_FALSE(qorIsExtentInDisplayRange(-100, -0.01, range));
}

} // namespace
