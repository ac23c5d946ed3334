// FormixValuesTest.cpp - tolerance tests and transforms of the value types.
#include "FormixValues.h"
#include "FormixErrors.h"
#include "FormixSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Formix;

namespace {

TEST(FormixVector, PerpendIsUnitAndPerpendicularForEveryAxisMix)
{
  // The 1e-9 vector is the hard case: its perpendicular must still come out at length 1, however
  // short the input.
  for (const Vector3d& v : {Vector3d(0, 0, 1), Vector3d(0, 0, -5), Vector3d(1, 0, 0),
                            Vector3d(1e-9, 2e-9, 0), Vector3d(3, -4, 12)}) {
    const Vector3d p = v.perpend();
    EXPECT_NEAR(p.length(), 1.0, 1e-12);
    EXPECT_TRUE(p.isPerpend(v));
  }
  EXPECT_THROW(Vector3d::kNull.unit(), ErrorCode);
  EXPECT_NEAR(Vector3d(1, 0, 0).angle({-1, 1e-12, 0}), std::numbers::pi, 1e-9);
  EXPECT_TRUE(Vector3d(1, 2, 3).isParallel({-2, -4, -6}));
  // Being 0.001 off in z turns the vector by about 8e-5 radians, which must already count as not
  // parallel.
  EXPECT_FALSE(Vector3d(1, 2, 3).isParallel({2, 4, 6.001}));
}

TEST(FormixPlane, FromPointsNegationAndEquality)
{
  Plane p;
  // Points on one line span no plane, so the call returns false instead of throwing.
  EXPECT_FALSE(p.fromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
  ASSERT_TRUE(p.fromPoints({0, 0, 1}, {1, 0, 1}, {0, 1, 1}));
  EXPECT_NEAR(p.dist({5, 5, 3}), 2.0, 1e-12);
  EXPECT_NEAR((-p).dist({5, 5, 3}), -2.0, 1e-12);
  // Equality ignores the normal's length and which point of the plane is given, but not the side
  // it faces, as the next check shows.
  EXPECT_TRUE(p.isEqual(Plane({0, 0, 2}, {7, 7, 1})));
  EXPECT_FALSE(p.isEqual(-p));
  EXPECT_THROW(Plane(Vector3d::kNull, Point3d::kNull), ErrorCode);
}

TEST(FormixTransf, InverseUndoesAndSingularIsRefused)
{
  const Transf3d t = Transf3d::rotation(Line3d(Point3d(1, 2, 3), Vector3d(1, 1, 0)), 0.7) *
                     Transf3d::scaling(2, 3, 0.5, {1, 0, 0}) * Transf3d::translation({4, 5, 6});
  const Point3d p(0.3, -2, 9);
  EXPECT_TRUE((t.inverse() * (t * p)).isEqual(p));
  double scale = 0;
  EXPECT_FALSE(t.isSimilarity(scale));
  // Negating both x and y is a half turn about z, so this stays a similarity, and its scale comes
  // out as positive 2.
  EXPECT_TRUE((Transf3d::rotation(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0) *
               Transf3d::scaling(-2, -2, 2))
                  .isSimilarity(scale));
  EXPECT_DOUBLE_EQ(scale, 2.0);
  try {
    Transf3d::scaling(1, 1, 0).inverse();
    ADD_FAILURE();
  } catch (ErrorCode code) {
    EXPECT_EQ(code, eBadTransform);
  }
}

TEST(FormixInterval, EnlargeAndContainWithinTolerance)
{
  Interval3d iv;
  EXPECT_TRUE(iv.isNull());
  // A margin added to an empty interval must leave it empty.
  iv.enlarge(1.0);
  EXPECT_TRUE(iv.isNull());
  iv.enlarge(Point3d(1, 2, 3));
  iv.enlarge(Point3d(-1, 0, 5));
  EXPECT_TRUE(iv.contains({0, 1, 4}));
  EXPECT_TRUE(iv.contains({1 + gEpsAbs / 2, 1, 4}));
  EXPECT_FALSE(iv.contains({1 + 2 * gEpsAbs, 1, 4}));
  iv.enlarge(1.0);
  // The lowest corner of the two points is (-1, 0, 3), less the margin of 1.
  EXPECT_EQ(iv.lower, Point3d(-2, -1, 2));
}

TEST(FormixLine, ProjectAndInvalidLine)
{
  const Line3d l(Point3d(0, 0, 0), Point3d(2, 0, 0));
  // The foot lies past the second defining point, at x = 2, so projection isn't clamped to the
  // span between them.
  EXPECT_EQ(l.project({5, 3, 4}), Point3d(5, 0, 0));
  EXPECT_FALSE(Line3d::kNull.isValid());
  EXPECT_THROW(Line3d::kNull.project({1, 1, 1}), ErrorCode);
}

} // namespace
