// QorPvkManipulatorTest.cpp - the toolkit camera's up vector and twist, and
// the view presets, against a turn built by hand.
#include "QorPvkManipulator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

constexpr double kPvkPi = std::numbers::pi;

/// The default up of the direction turned by -twist about it, as a view
/// twisted by `twist` has it.
PVK_Vector pvkTwistedUp(const PVK_Vector& direction, double twist)
{
  const PVK_Vector d = direction.unit();
  const PVK_Vector up = QorPvkManipulator::defaultUpVector(d);
  return up * std::cos(-twist) + d.cross(up) * std::sin(-twist);
}

// Twists all round the turn, for three directions: each comes back as it
// went in. "Negative" ones are those atan2 answers below 0; "opposite" is an
// up upside down.
struct PvkTwistCase {
  const char* name;
  double twist;
};
const PvkTwistCase kPvkTwistCases[] = {
    {"none", 0.0},           {"small", 0.5},         {"quarter", kPvkPi / 2},
    {"belowHalf", 3.0},      {"opposite", kPvkPi},   {"negativeJustPastHalf", 3.2},
    {"negativeAtFour", 4.0}, {"negativeLarge", 5.5}, {"negativeNearlyWhole", 2 * kPvkPi - 1e-3},
};
const PVK_Vector kPvkDirections[] = {{0, 0, 1}, {-1, -1, 1}, {1, 0, 0}, {0, 0.3, -2}};

class QorPvkTwist : public ::testing::TestWithParam<PvkTwistCase> {};

TEST_P(QorPvkTwist, ComesBackAsItWentIn)
{
  const PvkTwistCase& c = GetParam();
  for (const PVK_Vector& d : kPvkDirections) {
    SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
    // The length of the up or the direction doesn't matter.
    EXPECT_NEAR(QorPvkManipulator::twistAngle(pvkTwistedUp(d, c.twist) * 3.0, d * 2.0), c.twist,
                1e-9);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvkTwist, ::testing::ValuesIn(kPvkTwistCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorPvkUp, TheDefaultUpIsAcrossTheDirectionAndUpForATopView)
{
  const PVK_Vector top = QorPvkManipulator::defaultUpVector({0, 0, 5});
  EXPECT_NEAR(top.y, 1.0, 1e-12);
  for (const PVK_Vector& d : kPvkDirections) {
    const PVK_Vector up = QorPvkManipulator::defaultUpVector(d);
    EXPECT_NEAR(up.length(), 1.0, 1e-12);
    EXPECT_NEAR(up.dot(d), 0.0, 1e-12);
  }
}

/// A view on a small device with its camera centred at (1, 2, 3).
class QorPvkManipulatorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    view = PVK_View::create(&device);
    view->camera()->centre = {1, 2, 3};
  }
  void TearDown() override { view->release(); }
  PVK_Device device{8, 8};
  PVK_View* view = nullptr;
};

TEST_F(QorPvkManipulatorTest, APresetLooksAlongItsDirectionUntwistedAtTheSameCentre)
{
  QorPvkManipulator manipulator(view);
  manipulator.setViewSWIso();
  const PVK_Camera& camera = *view->camera();
  const PVK_Vector d = PVK_Vector{-1, -1, 1}.unit();
  EXPECT_NEAR((camera.direction - d).length(), 0.0, 1e-12);
  EXPECT_EQ(camera.centre, (PVK_Vector{1, 2, 3}));
  EXPECT_NEAR(QorPvkManipulator::twistAngle(camera.up, camera.direction), 0.0, 1e-12);
  EXPECT_NEAR(manipulator.viewDirection().z, d.z, 1e-12);
  manipulator.setViewDirection({0, 0, 0}); // no direction: nothing changes
  EXPECT_NEAR((camera.direction - d).length(), 0.0, 1e-12);
}

TEST_F(QorPvkManipulatorTest, WithoutACameraNothingHappens)
{
  QorPvkManipulator manipulator(view);
  manipulator.setPerspective(true);
  manipulator.setLensLength(80);
  EXPECT_TRUE(manipulator.isPerspective());
  EXPECT_EQ(manipulator.lensLength(), 80.0);
  view->detach();
  EXPECT_FALSE(manipulator.isPerspective());
  EXPECT_EQ(manipulator.lensLength(), 0.0);
  manipulator.setViewTop();
  EXPECT_TRUE(manipulator.viewDirection().isZeroLength());
}

} // namespace
