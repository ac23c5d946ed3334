// QorStream2dSectionTest.cpp - the 2d section stream: the frame of the view,
// and results that stay in it with x and y on the section plane and z the depth.
#include "QorStream2dSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FormixBody.h"

namespace {

// Feeds bodies, polygons, polylines and lines to a section stream and checks the lines that are
// left once hidden parts are removed. The calls follow a fixed order: setView fixes the frame,
// startRendering opens the run, primitives are sent, finish computes the results, and
// releaseRendering ends the run after the results have been read. Results are in view coordinates,
// with x to the right, y up and z the distance from the eye, so expected values are world
// positions taken relative to the eye. Two small derived structs open up protected members for the
// index limit and the window transform.
TEST(QorStream2dSection, TheFrameOfTheViewTakesXFromViewAndUpAndKeepsUpAsGiven)
{
  QorStream2dSection stream;
  // Up leans towards the eye: x still comes out square to both.
  stream.setView({0, -10, 0}, {0, 0, 0}, {0, -1, 1}, 100000, 100000, false,
                 QorGeExtents3d({-1, -1, -1}, {1, 1, 1}));
  // One point lies a unit to the right of the eye, the other is the target. The view direction (0,
  // 1, 0) crossed with up (0, -1, 1) gives (1, 0, 0), so the first must land at x = 1 and the
  // second at depth 10.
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
  // The left box is the wider one, so that x turned about would show.
  const Formix::Body left = Formix::Body::box({0, 0, 0}, {3, 1, 3});
  const Formix::Body right = Formix::Body::box({5, 0, 0}, {2, 1, 3});
  // With the eye at x = 3.5 and z = 1.5 the left box spans x from -3.5 to -0.5, the right one from
  // 1.5 to 3.5, and both span y from -1.5 to 1.5.
  stream.setView({3.5, -10, 1.5}, {3.5, 0, 1.5}, {0, 0, 1}, 100000, 100000, false,
                 QorGeExtents3d({0, 0, 0}, {7, 1, 3}));
  stream.startRendering(false);
  stream.drawBody(left, nullptr);
  stream.drawBody(right, nullptr);
  ASSERT_TRUE(stream.finish(nullptr));
  // Four edges for each front face; the back edges fall behind the faces and are left out.
  ASSERT_EQ(stream.resultCount(), 8);
  int onLeft = 0;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    for (const KyGePoint3d& p : {line.start, line.end}) {
      // In a mirrored picture the left box would span 0.5 to 3.5, and its end at 0.5 would fit
      // neither range.
      const bool inLeft = p.x > -3.5 - 1e-3 && p.x < -0.5 + 1e-3;
      const bool inRight = p.x > 1.5 - 1e-3 && p.x < 3.5 + 1e-3;
      EXPECT_TRUE(inLeft || inRight) << p.x;
      EXPECT_NEAR(std::abs(p.y), 1.5, 1e-3) << "each end on the top or the bottom edge";
      EXPECT_NEAR(p.z, 10.0, 1e-3) << "the front faces lie ten units from the eye";
      onLeft += inLeft ? 1 : 0;
    }
  }
  // Four lines with two ends each. The right box accounts for the other eight ends.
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
  // The edge from -40 to 40 lies at y = 0 in the view, five units behind the square. The
  // triangle's third corner is a unit higher, which keeps its other two edges out of the sum
  // below.
  const KyGePoint3d far[3] = {{-40, 5, 0}, {40, 5, 0}, {40, 5, 1}};
  stream.polygonPrimitive(far, visible, 3);
  ASSERT_TRUE(stream.finish(nullptr));
  double across = 0.0;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    // Lengths are added up because the hidden middle splits the edge into pieces: 80 units less
    // the square's 20 leaves 60.
    if (std::abs(line.start.y) < 1e-3 && std::abs(line.end.y) < 1e-3)
      across += std::abs(line.end.x - line.start.x);
  }
  EXPECT_NEAR(across, 60.0, 0.1) << "the far edge, less the twenty units the area hides";
  stream.releaseRendering();
}

TEST(QorStream2dSection, TheLinesOfEachPrimitiveTraceBackToItsOwnProperties)
{
  QorStream2dSection stream;
  stream.setView({0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 100000, 100000, false,
                 QorGeExtents3d({-20, 0, -10}, {20, 0, 10}));
  stream.startRendering(false);
  stream.pushColorIndex(1);
  stream.linePrimitive({-20, 0, 10}, {20, 0, 10});
  stream.popColor();
  stream.pushColorIndex(3);
  const std::uint8_t visible[3] = {1, 1, 1};
  // The triangle reaches no higher than z = 0, so a result with both ends at y = 10 can only come
  // from the line.
  const KyGePoint3d triangle[3] = {{-10, 0, -10}, {10, 0, -10}, {0, 0, 0}};
  stream.polygonPrimitive(triangle, visible, 3);
  stream.popColor();
  EXPECT_EQ(stream.primitiveCount(), 2);
  ASSERT_TRUE(stream.finish(nullptr));
  int lineParts = 0, triangleParts = 0;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    QorHlrPrimitiveProperties record;
    // A result carries only an index; the colour that was current when its primitive was sent is
    // looked up through it.
    ASSERT_EQ(stream.primitiveProperties(line.propertyIndex, record), Kymo::eOk);
    const bool onTop = std::abs(line.start.y - 10) < 1e-3 && std::abs(line.end.y - 10) < 1e-3;
    EXPECT_EQ(record.color.colorIndex(), onTop ? 1 : 3) << line.start.y;
    ++(onTop ? lineParts : triangleParts);
  }
  EXPECT_EQ(lineParts, 1);
  EXPECT_EQ(triangleParts, 3);
  stream.releaseRendering();
}

/// The index limit within reach.
struct Hlr2dLimitedSection : QorStream2dSection {
  using QorStreamLumoHlr::setIndexLimit;
};

// With a limit of 1 the first triangle is taken, the second one passes the limit, and the line
// after it is refused as well. The error stays in the status and makes finish fail.
TEST(QorStream2dSection, PastTheIndexLimitNeitherPolygonsNorLinesAreSent)
{
  Hlr2dLimitedSection stream;
  stream.setIndexLimit(1);
  stream.setView({0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 100000, 100000, false,
                 QorGeExtents3d({-20, 0, -10}, {20, 0, 10}));
  stream.startRendering(false);
  const KyGePoint3d triangle[3] = {{-10, 0, -10}, {10, 0, -10}, {0, 0, 0}};
  stream.polygonPrimitive(triangle, nullptr, 3);
  stream.polygonPrimitive(triangle, nullptr, 3);
  stream.linePrimitive({-20, 0, 10}, {20, 0, 10});
  EXPECT_EQ(stream.primitiveCount(), 1);
  EXPECT_EQ(stream.status(), Kymo::eOutOfRange);
  EXPECT_FALSE(stream.finish(nullptr));
  stream.releaseRendering();
}

struct ViewFrameCase {
  const char* name;
  KyGePoint3d eye, target;
  KyGeVector3d up;
  KyGePoint3d point;
  KyGePoint3d inView;
};

// The rows with a leaning up show that the frame is not squared up. One unit along the normalised
// up (0, -0.707, 0.707) from the eye comes out as (0, 1, 0), where a squared frame would give
// about (0, 0.707, -0.707). In awayFromTheOrigin the point is (2, 10, 1) from the eye: 2 right, 1
// up and 10 deep.
const ViewFrameCase kViewFrameCases[] = {
    {"frontRightOfTheEye", {0, -10, 0}, {0, 0, 0}, {0, 0, 1}, {1, -10, 0}, {1, 0, 0}},
    {"frontAboveTheEye", {0, -10, 0}, {0, 0, 0}, {0, 0, 1}, {0, -10, 1}, {0, 1, 0}},
    {"frontTheTargetAlongTheView", {0, -10, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 10}},
    {"upLongerThanAUnit", {0, -10, 0}, {0, 0, 0}, {0, 0, 3}, {0, -10, 1}, {0, 1, 0}},
    {"upLeaningTowardsTheEye",
     {0, -10, 0},
     {0, 0, 0},
     {0, -1, 1},
     {0, -10 - std::sqrt(0.5), std::sqrt(0.5)},
     {0, 1, 0}},
    {"upLeaningRightOfTheEye", {0, -10, 0}, {0, 0, 0}, {0, -1, 1}, {1, -10, 0}, {1, 0, 0}},
    {"topNorthIsUp", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, {1, 2, 10}, {1, 2, 0}},
    {"fromTheEastNorthIsRight", {10, 0, 0}, {0, 0, 0}, {0, 0, 1}, {10, 1, 2}, {1, 2, 0}},
    {"awayFromTheOrigin", {5, -10, 3}, {5, 0, 3}, {0, 0, 1}, {7, 0, 4}, {2, 1, 10}},
};

class QorStream2dSectionFrame : public ::testing::TestWithParam<ViewFrameCase> {};

TEST_P(QorStream2dSectionFrame, APointComesIntoTheFrameOfTheView)
{
  const ViewFrameCase& c = GetParam();
  QorStream2dSection stream;
  stream.setView(c.eye, c.target, c.up, 100000, 100000, false,
                 QorGeExtents3d({-1, -1, -1}, {1, 1, 1}));
  // A copy, because transformBy changes the point in place and the case is const.
  KyGePoint3d p = c.point;
  p.transformBy(stream.viewAlign());
  EXPECT_NEAR(p.x, c.inView.x, 1e-9);
  EXPECT_NEAR(p.y, c.inView.y, 1e-9);
  EXPECT_NEAR(p.z, c.inView.z, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStream2dSectionFrame, ::testing::ValuesIn(kViewFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The window transform within reach.
struct Section2dWindowStream : QorStream2dSection {
  using QorStreamLumoHlr::windowTransform;
};

// From the east the extents are 1 unit wide and 3 high, yet both axes have to run from 50 to
// 99950. The scale is therefore separate for each axis: 99900 window units for one world unit
// across, 33300 for one up.
TEST(QorStream2dSection, TheExtentsSeenFromTheSideFillTheWindowBox)
{
  Section2dWindowStream stream;
  // Seen from the east, world y runs to the right and z up.
  const QorGeExtents3d extents({0, 0, 0}, {7, 1, 3});
  stream.setView({10, 0.5, 1.5}, {0, 0.5, 1.5}, {0, 0, 1}, 100000, 100000, false, extents);
  // Starting values beyond any projected corner, so the first corner replaces all four.
  double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
  // The three low bits choose the low or high end of x, y and z, so corner 5 is (7, 0, 3).
  for (int corner = 0; corner < 8; ++corner) {
    KyGePoint3d p(corner & 1 ? 7 : 0, corner & 2 ? 1 : 0, corner & 4 ? 3 : 0);
    p.transformBy(stream.viewAlign());
    p.transformBy(stream.windowTransform());
    const double along[2] = {p.x, p.y};
    for (int axis = 0; axis < 2; ++axis) {
      low[axis] = std::min(low[axis], along[axis]);
      high[axis] = std::max(high[axis], along[axis]);
    }
  }
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NEAR(low[axis], 50.0, 1e-6) << axis;
    EXPECT_NEAR(high[axis], 99950.0, 1e-6) << axis;
  }
}

// The kind of the outline drawn in front, and how much of the 80 unit line behind it should stay
// visible.
struct SectionOutlineCase {
  const char* name;
  int kind;
  double visibleBehind;
};

const SectionOutlineCase kSectionOutlineCases[] = {
    {"anAreaHidesTwentyUnits", kQorPointsArea, 60.0},
    {"aPlainOutlineHidesNothing", kQorPointsPlain, 80.0},
    {"segmentsHideNothing", kQorPointsSegments, 80.0},
};

class QorStream2dSectionOutline : public ::testing::TestWithParam<SectionOutlineCase> {};

TEST_P(QorStream2dSectionOutline, AClosedPolylineInFrontOfALineHidesItOnlyAsAnArea)
{
  QorStream2dSection stream;
  stream.setView({0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 100000, 100000, false,
                 QorGeExtents3d({-40, 0, -10}, {40, 5, 10}));
  stream.startRendering(false);
  const KyGePoint3d square[4] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // The same closed square is sent in every case and only the kind differs, so any loss in the
  // line behind it comes from the kind.
  stream.polylinePrimitive(square, 4, true, GetParam().kind, nullptr);
  stream.linePrimitive({-40, 5, 0}, {40, 5, 0});
  ASSERT_TRUE(stream.finish(nullptr));
  double behind = 0.0;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    // Picks out the pieces of the line at y = 0. The square's level edges lie at y = -10 and 10,
    // and its upright edges have ends at different heights.
    if (std::abs(line.start.y) < 1e-3 && std::abs(line.end.y) < 1e-3)
      behind += std::abs(line.end.x - line.start.x);
  }
  EXPECT_NEAR(behind, GetParam().visibleBehind, 0.1);
  stream.releaseRendering();
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStream2dSectionOutline,
                         ::testing::ValuesIn(kSectionOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
