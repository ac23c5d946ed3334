// QorStream2dSectionTest.cpp - the 2d section stream: the frame of the view,
// and results that stay in it with x and y on the section plane and z the depth.
#include "QorStream2dSection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FormixBody.h"

namespace {

TEST(QorStream2dSection, TheFrameOfTheViewTakesXFromViewAndUpAndKeepsUpAsGiven)
{
  QorStream2dSection stream;
  // Up leans towards the eye: x still comes out square to both.
  stream.setView({0, -10, 0}, {0, 0, 0}, {0, -1, 1}, 100000, 100000, false,
                 QorGeExtents3d({-1, -1, -1}, {1, 1, 1}));
  KyGePoint3d right(1, -10, 0), along(0, 0, 0);
  right.transformBy(stream.viewAlign());
  along.transformBy(stream.viewAlign());
  EXPECT_NEAR(right.x, 1.0, 1e-12);
  EXPECT_NEAR(right.y, 0.0, 1e-12);
  EXPECT_NEAR(along.z, 10.0, 1e-9);
}

TEST(QorStream2dSection, TwoBoxesAlongXComeBackAsTheirFrontOutlinesInTheSectionPlane)
{
  QorStream2dSection stream;
  const Formix::Body left = Formix::Body::box({0, 0, 0}, {2, 1, 3});
  const Formix::Body right = Formix::Body::box({5, 0, 0}, {2, 1, 3});
  stream.setView({3.5, -10, 1.5}, {3.5, 0, 1.5}, {0, 0, 1}, 100000, 100000, false,
                 QorGeExtents3d({0, 0, 0}, {7, 1, 3}));
  stream.startRendering(false);
  stream.drawBody(left, nullptr);
  stream.drawBody(right, nullptr);
  ASSERT_TRUE(stream.finish(nullptr));
  ASSERT_EQ(stream.resultCount(), 8);
  int onLeft = 0;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    for (const KyGePoint3d& p : {line.start, line.end}) {
      const bool inLeft = p.x > -3.5 - 1e-3 && p.x < -1.5 + 1e-3;
      const bool inRight = p.x > 1.5 - 1e-3 && p.x < 3.5 + 1e-3;
      EXPECT_TRUE(inLeft || inRight) << p.x;
      EXPECT_NEAR(std::abs(p.y), 1.5, 1.5 + 1e-3);
      EXPECT_NEAR(p.z, 10.0, 1e-3) << "the front faces lie ten units from the eye";
      onLeft += inLeft ? 1 : 0;
    }
  }
  EXPECT_EQ(onLeft, 8);
  stream.releaseRendering();
}

TEST(QorStream2dSection, AnAreaHidesTheMiddleOfALineBehindItAndShowsItsOutline)
{
  QorStream2dSection stream;
  stream.setView({0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 100000, 100000, false,
                 QorGeExtents3d({-40, 0, -10}, {40, 5, 10}));
  stream.startRendering(false);
  const KyGePoint3d square[4] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  stream.polylinePrimitive(square, 4, true, kQorPointsArea, nullptr);
  const std::uint8_t visible[3] = {1, 1, 1};
  const KyGePoint3d far[3] = {{-40, 5, 0}, {40, 5, 0}, {40, 5, 1}};
  stream.polygonPrimitive(far, visible, 3);
  ASSERT_TRUE(stream.finish(nullptr));
  double across = 0.0;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    if (std::abs(line.start.y) < 1e-3 && std::abs(line.end.y) < 1e-3)
      across += std::abs(line.end.x - line.start.x);
  }
  EXPECT_NEAR(across, 60.0, 0.1) << "the far edge, less the twenty units the area hides";
  stream.releaseRendering();
}

} // namespace
