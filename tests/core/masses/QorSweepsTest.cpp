// QorSweepsTest.cpp - profiles swept along polyline paths: morphing between
// rings of different counts, holes left as tunnels, marked profile edges.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorBodyUtils.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorMassTestProfiles.h"
#include "QorMassesTestEnv.h"
#include "QorSweeps.h"

namespace {

using QorSweepsTest = QorMassesTest;

// The outer ring goes in before the hole, and both are moved in, so a caller's ring pointer is
// empty afterwards. What addRing makes of a ring isn't looked at here; a test that depends on it
// counts the profile's rings itself.
std::unique_ptr<QorGeProfile> profileOf(std::unique_ptr<QorGeRing> outer,
                                        std::unique_ptr<QorGeRing> hole = nullptr)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(outer));
  if (hole)
    profile->addRing(std::move(hole));
  return profile;
}

/// A ring of a half circle of radius 1 closed by its diameter.
std::unique_ptr<QorGeRing> halfDisc()
{
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(KyGePoint2d(1, 0), KyGePoint2d(0, 1), KyGePoint2d(-1, 0))));
  // The diameter starts at (-1, 0), where the arc ends, and leads back to (1, 0), where the arc
  // began. The ring is thus closed and runs counterclockwise: up over (0, 1) and back along the x
  // axis.
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(-1, 0), KyGePoint2d(1, 0))));
  return ring;
}

/// The frame at a path point whose z runs against the path direction.
KyGeMatrix3d frameAt(const KyGePoint3d& at, const KyGeVector3d& direction)
{
  // Normalizing lets callers pass a direction of any length but zero. The direction (0, 1, 0)
  // gives z = (0, -1, 0).
  const KyGeVector3d z = -direction.normal();
  const KyGeVector3d x = z.perpVector().normal();
  KyGeMatrix3d frame;
  // Taking y as z cross x keeps the frame right-handed, and unit length because x and z are
  // perpendicular unit vectors. x is derived from z alone, so two frames with the same direction
  // have the same axes and a straight sweep between them has no twist.
  frame.setCoordSystem(at, x, z.crossProduct(x), z);
  return frame;
}

/// A straight path along +Y of the length.
QorSweepPath straight(double length)
{
  QorSweepPath path;
  path.points = {KyGePoint3d(0, 0, 0), KyGePoint3d(0, length, 0)};
  // The data runs parallel to the points, one entry for each; null means the point has no curve
  // record.
  path.data = {nullptr, nullptr};
  return path;
}

/// A quarter circle of radius 10 about the origin from +X to +Y, one curve record.
QorSweepPath quarterArc()
{
  QorSweepPath path;
  // The path owns the record through a unique_ptr while the data entries are plain pointers to it.
  // Moving the path leaves the record where it is on the heap, so the pointers stay good for as
  // long as the returned path lives.
  path.owned.push_back(
      std::make_unique<Formix::PolygonVertexData>(Formix::PolygonVertexData::kCurvePoint));
  // Nine points make eight chords of 11.25 degrees each. All of them share the one record, which
  // is what marks them as points of a single curve. The point with i = 4 lies at 45 degrees.
  for (int i = 0; i <= 8; ++i) {
    const double a = std::numbers::pi / 2 * i / 8;
    path.points.emplace_back(10 * std::cos(a), 10 * std::sin(a), 0);
    path.data.push_back(path.owned.back().get());
  }
  return path;
}

TEST_F(QorSweepsTest, ASquareSweptIntoAnOctagonAlongAnArcIsClosedAndValid)
{
  // The two frames follow the arc's tangents: +Y at (10, 0, 0) and -X at (0, 10, 0). The square is
  // started at 45 degrees, which sets its corners on the diagonals.
  const QorSweepPath path = quarterArc();
  const auto square = profileOf(qorTestPolygonRing(4, 1.5, false, std::numbers::pi / 4));
  const auto octagon = profileOf(qorTestPolygonRing(8, 1.5));
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongPolyline(body, path, frameAt({10, 0, 0}, {0, 1, 0}),
                                         frameAt({0, 10, 0}, {-1, 0, 0}), KyGeMatrix3d::kIdentity,
                                         square.get(), 0, octagon.get(), 0),
            Kymo::eOk);
  ASSERT_FALSE(body.isNull());
  EXPECT_TRUE(body.isValid());
  EXPECT_GT(body.volume(), 0);
  // The path's middle lies inside.
  Formix::Entity* hit = nullptr;
  // 45 degrees is the path's fifth point, about (7.07, 7.07, 0). It is a vertex of the polyline
  // and not merely a point of the true circle, so the chords' deviation from the arc doesn't
  // matter.
  const double a = std::numbers::pi / 4;
  EXPECT_EQ(body.contains({10 * std::cos(a), 10 * std::sin(a), 0}, hit), Formix::Body::kInside);
}

// The ring with fewer vertices is matched to the other whichever end it is:
// an octagon narrows into a square as a square widens into an octagon.
TEST_F(QorSweepsTest, ASweepIntoFewerVerticesMatchesTheRingsTheOtherWayRound)
{
  const auto square = profileOf(qorTestPolygonRing(4, 1.5, false, std::numbers::pi / 4));
  const auto octagon = profileOf(qorTestPolygonRing(8, 1.5));
  Formix::Body narrowing;
  ASSERT_EQ(qorSweepProfileAlongPolyline(narrowing, straight(10), frameAt({0, 0, 0}, {0, 1, 0}),
                                         frameAt({0, 10, 0}, {0, 1, 0}), KyGeMatrix3d::kIdentity,
                                         octagon.get(), 0, square.get(), 0),
            Kymo::eOk);
  ASSERT_TRUE(narrowing.isValid());
  // Between the square's prism and the octagon's.
  EXPECT_GT(narrowing.volume(), 4.5 * 10);
  EXPECT_LT(narrowing.volume(), octagon->area() * 10);
  Formix::Entity* hit = nullptr;
  // The square reaches only 1.5 / sqrt(2), about 1.06, along x, while the octagon reaches nearly
  // 1.5. A point at x = 1.4 is therefore inside near the start and outside near the end, which
  // shows that the octagon sits at the start of the path.
  EXPECT_EQ(narrowing.contains({0, 5, 0}, hit), Formix::Body::kInside);
  EXPECT_EQ(narrowing.contains({1.4, 0.5, 0}, hit), Formix::Body::kInside) << "the octagon's end";
  EXPECT_EQ(narrowing.contains({1.4, 9.5, 0}, hit), Formix::Body::kOutside) << "past the square";
}

TEST_F(QorSweepsTest, ASweptHoleRingLeavesATunnel)
{
  // Corner radii of 2 * sqrt(2) and sqrt(2) give squares with sides of 4 and 2. The third argument
  // makes the inner ring a hole.
  const auto profile =
      profileOf(qorTestPolygonRing(4, 2 * std::sqrt(2.0), false, std::numbers::pi / 4),
                qorTestPolygonRing(4, std::sqrt(2.0), true, std::numbers::pi / 4));
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongPolyline(body, straight(10), frameAt({0, 0, 0}, {0, 1, 0}),
                                         frameAt({0, 10, 0}, {0, 1, 0}), KyGeMatrix3d::kIdentity,
                                         profile.get(), 0, profile.get(), 0),
            Kymo::eOk);
  EXPECT_NEAR(body.volume(), (16 - 4) * 10, 1e-6);
  Formix::Entity* hit = nullptr;
  // The path itself runs down the middle of the tunnel, so its midpoint is outside the body. x =
  // 1.5 lies in the wall, which spans 1 to 2.
  EXPECT_EQ(body.contains({0, 5, 0}, hit), Formix::Body::kOutside);
  EXPECT_EQ(body.contains({1.5, 5, 0}, hit), Formix::Body::kInside);
}

// The mode chooses the mapping kinds of the swept faces: the start looks
// along the start face, the end away from the end face, by the variant;
// every side face is the same.
TEST_F(QorSweepsTest, TheModeGivesTheEndsAndSidesTheirMappingKinds)
{
  const auto square = profileOf(qorTestPolygonRing(4, 1, false, std::numbers::pi / 4));
  struct Case {
    int mode, startKind, endKind;
  };
  // Turned a quarter about Z, the sweep runs along -X: its ends must still
  // be told apart from its sides.
  const KyGeMatrix3d turned = KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  // Mode 1 gives the start face kind 16, the same as the sides. The faces therefore have to be
  // sorted by their normals before the kinds are compared; the kind alone couldn't tell a start
  // from a side.
  for (const Case& c : {Case{2, 2, 1}, Case{0, 8, 4}, Case{1, 16, 32}})
    for (const bool turn : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.mode << (turn ? " turned" : ""));
      Formix::Body body;
      ASSERT_EQ(qorSweepProfileAlongPolyline(body, straight(5), frameAt({0, 0, 0}, {0, 1, 0}),
                                             frameAt({0, 5, 0}, {0, 1, 0}),
                                             turn ? turned : KyGeMatrix3d::kIdentity, square.get(),
                                             0, square.get(), 0, c.mode),
                Kymo::eOk);
      // A face is counted only when it has the kind expected for its place, so a wrong kind shows
      // up as a count that falls short.
      int starts = 0, ends = 0, sides = 0;
      for (const Formix::Face* f : qorFaceVector(body)) {
        // The quarter turn takes +Y to -X, so the negated x of a turned normal is the y it had
        // before. The end face's normal (0, 1, 0) becomes (-1, 0, 0), which gives y = 1 again; the
        // sides stay at 0, between the two limits.
        const double y = turn ? -f->plane().normal.x : f->plane().normal.y;
        const int kind = static_cast<int>(f->attrib());
        if (y < -0.5)
          starts += kind == c.startKind;
        else if (y > 0.5)
          ends += kind == c.endKind;
        else
          sides += kind == 16;
      }
      EXPECT_EQ(starts, 1);
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(sides, 4);
    }
}

TEST_F(QorSweepsTest, EdgesSweptFromArcPointsCarryTheProfileMark)
{
  // The half disc has arc points and the square has none, so the second pass shows that the mark
  // comes from the arc and isn't set on every swept edge.
  const auto disc = profileOf(halfDisc());
  const auto square = profileOf(qorTestPolygonRing(4, 1, false, std::numbers::pi / 4));
  for (const bool arced : {true, false}) {
    SCOPED_TRACE(arced);
    Formix::Body body;
    const QorGeProfile* profile = arced ? disc.get() : square.get();
    ASSERT_EQ(qorSweepProfileAlongPolyline(body, straight(5), frameAt({0, 0, 0}, {0, 1, 0}),
                                           frameAt({0, 5, 0}, {0, 1, 0}), KyGeMatrix3d::kIdentity,
                                           profile, 0, profile, 0),
              Kymo::eOk);
    // The edges are gathered face by face, so one shared by two faces can be counted from both.
    // Only zero and more than zero are told apart, not an exact number.
    int marked = 0;
    for (const Formix::Face* f : qorFaceVector(body))
      for (const Formix::Edge* e : qorLoopEdges(*f))
        marked += e->hasFlag(kQorSweptProfileEdge) ? 1 : 0;
    if (arced)
      EXPECT_GT(marked, 0);
    else
      EXPECT_EQ(marked, 0);
  }
}

TEST_F(QorSweepsTest, EdgesSweptFromAHolesArcPointsCarryTheHoleMarkToo)
{
  // The marks are two separate bits, so one edge can carry both at once.
  static_assert(kQorSweptProfileEdge == 0x40000 && kQorSweptHoleEdge == 0x80000);
  auto hole = halfDisc();
  // halfDisc sets no orientation, so the ring is made a hole here, before it is moved into the
  // profile.
  hole->setOrientation(1);
  // The outer square has a side of 8 and reaches 4 from the center, which leaves the half disc of
  // radius 1 well inside it.
  const auto profile = profileOf(
      qorTestPolygonRing(4, 4 * std::sqrt(2.0), false, std::numbers::pi / 4), std::move(hole));
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongPolyline(body, straight(5), frameAt({0, 0, 0}, {0, 1, 0}),
                                         frameAt({0, 5, 0}, {0, 1, 0}), KyGeMatrix3d::kIdentity,
                                         profile.get(), 0, profile.get(), 0),
            Kymo::eOk);
  int holeMarked = 0;
  for (const Formix::Face* f : qorFaceVector(body))
    for (const Formix::Edge* e : qorLoopEdges(*f))
      if (e->hasFlag(kQorSweptHoleEdge)) {
        EXPECT_TRUE(e->hasFlag(kQorSweptProfileEdge));
        ++holeMarked;
      }
  // Without this the check in the loop would pass even if no edge had the hole mark.
  EXPECT_GT(holeMarked, 0);
}

TEST_F(QorSweepsTest, ProfilesOfDifferentRingCountsAreRefused)
{
  const auto one = profileOf(qorTestPolygonRing(4, 2));
  const auto two = profileOf(qorTestPolygonRing(4, 2), qorTestPolygonRing(4, 1, true));
  // The body starts as a box so that a refusal can be seen to leave it alone: it must still have
  // its six faces afterwards.
  Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(qorSweepProfileAlongPolyline(body, straight(5), frameAt({0, 0, 0}, {0, 1, 0}),
                                         frameAt({0, 5, 0}, {0, 1, 0}), KyGeMatrix3d::kIdentity,
                                         one.get(), 0, two.get(), 0),
            Kymo::eInvalidInput);
  EXPECT_EQ(body.faceCount(), 6);
}

TEST_F(QorSweepsTest, ARingThatFailsEmptiesTheBodyAndSaysSo)
{
  // The second ring has no area: its face can't be built.
  auto profile = profileOf(qorTestPolygonRing(4, 2));
  // The three points lie on the x axis, so the ring encloses nothing. It is added directly, and
  // not through profileOf, because the ring count has to be checked next.
  profile->addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{-1, 0}, {0, 0}, {1, 0}}));
  if (profile->numRings() != 2)
    GTEST_SKIP() << "the profile refuses a ring without area";
  Formix::Body body;
  EXPECT_EQ(qorSweepProfileAlongPolyline(body, straight(5), frameAt({0, 0, 0}, {0, 1, 0}),
                                         frameAt({0, 5, 0}, {0, 1, 0}), KyGeMatrix3d::kIdentity,
                                         profile.get(), 0, profile.get(), 0),
            Kymo::eInvalidInput);
  // The first ring is a sound square, yet nothing swept from it may remain once the other ring
  // fails.
  EXPECT_TRUE(body.isNull());
}

TEST_F(QorSweepsTest, RingsOfDifferentCountsMatchNearestVerticesInOrder)
{
  // Both rings have the radius 1.5. The octagon's corner at 45 degrees falls on a corner of the
  // square, while the one at 0 degrees lies halfway between two of them.
  Formix::Body square, octagon;
  const auto four = qorTestPolygonRing(4, 1.5, false, std::numbers::pi / 4);
  const auto eight = qorTestPolygonRing(8, 1.5);
  ASSERT_EQ(
      qorRingFaceBody(square, KyGeMatrix3d::kIdentity, four.get(), 0, nullptr, nullptr, 0, 128),
      Kymo::eOk);
  ASSERT_EQ(
      qorRingFaceBody(octagon, KyGeMatrix3d::kIdentity, eight.get(), 0, nullptr, nullptr, 0, 128),
      Kymo::eOk);
  std::vector<int> indices;
  ASSERT_EQ(qorMatchProfileVertices(square, KyGeMatrix3d::kIdentity, octagon,
                                    KyGeMatrix3d::kIdentity, indices),
            Kymo::eOk);
  // There is one index for each vertex of the octagon, the body with more vertices.
  ASSERT_EQ(indices.size(), 8u);
  // Seen through a mirrored frame the octagon runs the other way round: its
  // nearest matches step backwards, which is no match.
  KyGeMatrix3d mirrored;
  // Mirroring at the plane through the origin with normal Y turns (x, y) into (x, -y), which
  // reverses the sense of rotation without moving the octagon's outline.
  mirrored.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  EXPECT_EQ(qorMatchProfileVertices(square, KyGeMatrix3d::kIdentity, octagon, mirrored, indices),
            Kymo::eInvalidInput);
  // The list still held the eight indices of the match before, so a refusal has to clear it.
  EXPECT_TRUE(indices.empty());
  EXPECT_EQ(qorMatchProfileVertices(Formix::Body(), KyGeMatrix3d::kIdentity, octagon,
                                    KyGeMatrix3d::kIdentity, indices),
            Kymo::eInvalidInput);
}

TEST_F(QorSweepsTest, ANullRingOrEmptyPathIsRefusedWithoutTouchingTheBody)
{
  Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  const auto ring = qorTestPolygonRing(4, 1);
  // Each call has one thing wrong: first the path has no points while the ring is good, then the
  // ring is null while the path is good.
  EXPECT_EQ(qorSweepRing(body, QorSweepPath(), KyGeMatrix3d::kIdentity, KyGeMatrix3d::kIdentity,
                         KyGeMatrix3d::kIdentity, ring.get(), 0, nullptr, 0, 0, 128),
            Kymo::eInvalidInput);
  EXPECT_EQ(qorSweepRing(body, straight(3), KyGeMatrix3d::kIdentity, KyGeMatrix3d::kIdentity,
                         KyGeMatrix3d::kIdentity, nullptr, 0, nullptr, 0, 0, 128),
            Kymo::eInvalidInput);
  EXPECT_EQ(body.faceCount(), 6);
  EXPECT_EQ(qorRingFaceBody(body, KyGeMatrix3d::kIdentity, nullptr, 0, nullptr, nullptr, 0, 128),
            Kymo::eInvalidInput);
}

TEST_F(QorSweepsTest, ARotationTurnsTheRingFaceAboutItsZ)
{
  const auto ring = qorTestPolygonRing(4, 1);
  Formix::Body plain, turned;
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(
      qorRingFaceBody(plain, KyGeMatrix3d::kIdentity, ring.get(), 1e-9, &points, nullptr, 0, 128),
      Kymo::eOk);
  // The corner is copied out because the second call is given the same vector.
  const KyGePoint3d before = points.front();
  ASSERT_EQ(qorRingFaceBody(turned, KyGeMatrix3d::kIdentity, ring.get(), std::numbers::pi / 2,
                            &points, nullptr, 0, 128),
            Kymo::eOk);
  // A quarter turn counterclockwise takes (x, y) to (-y, x), for example (1, 0) to (0, 1).
  EXPECT_NEAR(points.front().x, -before.y, 1e-9);
  EXPECT_NEAR(points.front().y, before.x, 1e-9);
  EXPECT_EQ(plain.faceCount(), 1);
}

} // namespace
