// QorCurveSweepsTest.cpp - profiles swept along host curves and segments,
// faces across curves, end cuts and shortened paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyGeCircArc3d.h"
#include "KyGeInterval.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePolyline3d.h"
#include "QorBodyUtils.h"
#include "QorCurveSweeps.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorMassTestProfiles.h"
#include "QorMassesTestEnv.h"
#include "QorModelTestClasses.h"
#include "QorModelerDiagnostics.h"
#include "QorSweepEnds.h"

namespace {

using QorCurveSweepsTest = QorMassesTest;

/// A square of side 2 about the origin, with a hole of side 1 when asked.
std::unique_ptr<QorGeProfile> square(bool withHole = false)
{
  auto profile = std::make_unique<QorGeProfile>();
  // Corners at distance sqrt(2), turned by 45 degrees, fall on (±1, ±1), which makes the side 2
  // and the area 4.
  profile->addRing(qorTestPolygonRing(4, std::sqrt(2.0), false, std::numbers::pi / 4));
  // A radius of sqrt(0.5) puts the hole's corners at (±0.5, ±0.5). It takes away an area of 1 and
  // leaves a ring of area 3.
  if (withHole)
    profile->addRing(qorTestPolygonRing(4, std::sqrt(0.5), true, std::numbers::pi / 4));
  return profile;
}

// Its corners lie as far from the centre as those of the square, so a sweep from one to the other
// changes the shape and the number of corners, not the outer radius.
std::unique_ptr<QorGeProfile> octagon()
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(qorTestPolygonRing(8, std::sqrt(2.0)));
  return profile;
}

/// A quarter circle of radius 10 about the origin, from +X to +Y.
KyGeCircArc3d quarterArcCurve()
{
  return KyGeCircArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 0,
                       std::numbers::pi / 2);
}

// Tells whether a point is inside or outside the body. The modeller also reports an entity it hit,
// which the tests don't use.
Formix::Body::Location where(const Formix::Body& body, const KyGePoint3d& p)
{
  Formix::Entity* hit = nullptr;
  return body.contains({p.x, p.y, p.z}, hit);
}

// The radius 10 and the centre must agree with quarterArcCurve, since the tests take these points
// as lying on its path.
KyGePoint3d onQuarterArc(double angle)
{
  return {10 * std::cos(angle), 10 * std::sin(angle), 0};
}

TEST_F(QorCurveSweepsTest, ASquareSweptIntoAnOctagonAlongAnArcCurveIsClosedAndValid)
{
  const KyGeCircArc3d arc = quarterArcCurve();
  const auto start = square(), end = octagon();
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongCurve(&mDb, body, arc, KyGeMatrix3d::kIdentity, start.get(), 0,
                                      end.get(), 0, 0.05, 128),
            Kymo::eOk);
  ASSERT_FALSE(body.isNull());
  // The two rings have 4 and 8 corners, so the side faces between them can't simply join corner to
  // corner. Validity shows that the skin still closes.
  EXPECT_TRUE(body.isValid());
  EXPECT_EQ(where(body, onQuarterArc(std::numbers::pi / 4)), Formix::Body::kInside);
  // The ring stands across the path: 1.2 from the path inside, 1.2 up.
  EXPECT_EQ(where(body, onQuarterArc(std::numbers::pi / 4) + KyGeVector3d(0.85, 0.85, 0)),
            Formix::Body::kOutside);
  EXPECT_EQ(where(body, onQuarterArc(std::numbers::pi / 4) + KyGeVector3d(0, 0, 0.9)),
            Formix::Body::kInside);
  EXPECT_EQ(where(body, onQuarterArc(std::numbers::pi / 4) + KyGeVector3d(0, 0, 1.2)),
            Formix::Body::kOutside);
}

TEST_F(QorCurveSweepsTest, ASweptHoleRingLeavesATunnelAlongTheCurve)
{
  const KyGeCircArc3d arc = quarterArcCurve();
  const auto profile = square(true);
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongCurveUnrotated(&mDb, body, arc, KyGeMatrix3d::kIdentity,
                                               profile.get(), nullptr, 0.05, 128),
            Kymo::eOk);
  EXPECT_TRUE(body.isValid());
  // The path itself runs down the middle of the hole, so a point on it is outside the material. A
  // point 0.75 above lies in the wall between 0.5 and 1.
  EXPECT_EQ(where(body, onQuarterArc(std::numbers::pi / 4)), Formix::Body::kOutside);
  EXPECT_EQ(where(body, onQuarterArc(std::numbers::pi / 4) + KyGeVector3d(0, 0, 0.75)),
            Formix::Body::kInside);
  // Straight through the ring the volume is the ring's area along the path.
  EXPECT_NEAR(body.volume(), 3 * 10 * std::numbers::pi / 2, 0.05 * 3 * 10 * std::numbers::pi / 2);
}

TEST_F(QorCurveSweepsTest, ARingTheEndProfileLacksSweepsIntoItself)
{
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  // Only the start has the hole. It must run the whole length unchanged, which leaves (4 - 1) * 10
  // = 30 and keeps the middle of the path empty.
  const auto start = square(true), end = square();
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongCurve(&mDb, body, line, KyGeMatrix3d::kIdentity, start.get(), 0,
                                      end.get(), 0, 0.05, 128),
            Kymo::eOk);
  EXPECT_NEAR(body.volume(), 30, 1e-6);
  EXPECT_EQ(where(body, {5, 0, 0}), Formix::Body::kOutside);
}

TEST_F(QorCurveSweepsTest, TheModeReachesTheSweptFaces)
{
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  const auto profile = square();
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongCurveUnrotated(&mDb, body, line, KyGeMatrix3d::kIdentity,
                                               profile.get(), nullptr, 0.05, 128, 2),
            Kymo::eOk);
  int ends = 0;
  for (const Formix::Face* f : qorFaceVector(body))
    ends += f->attrib() == 1 || f->attrib() == 2;
  EXPECT_EQ(ends, 2) << "mode 2 gives the ends the kinds 1 and 2";
}

TEST_F(QorCurveSweepsTest, TheSweepIsPlacedByTheTransform)
{
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  const auto profile = square();
  Formix::Body body;
  ASSERT_EQ(qorSweepProfileAlongCurve(&mDb, body, line,
                                      KyGeMatrix3d::translation(KyGeVector3d(0, 50, 0)),
                                      profile.get(), 0, nullptr, 0, 0.05, 128),
            Kymo::eOk);
  // The move must leave the volume at 4 * 10 = 40. The two points below show that the body went to
  // y = 50 and left nothing behind at y = 0.
  EXPECT_NEAR(body.volume(), 40, 1e-6);
  EXPECT_EQ(where(body, {5, 50, 0}), Formix::Body::kInside);
  EXPECT_EQ(where(body, {5, 0, 0}), Formix::Body::kOutside);
}

TEST_F(QorCurveSweepsTest, ChainsShareCurveRecordsAlongCollinearLinesAndJointsOnce)
{
  const KyGeLineSeg3d first({0, 0, 0}, {5, 0, 0}), onward({5, 0, 0}, {10, 0, 0});
  // Centred on (10,10) and starting towards -Y, the arc begins at (10,0), where the second line
  // ends, and finishes at (20,10).
  const KyGeCircArc3d arc(KyGePoint3d(10, 10, 0), KyGeVector3d::kZAxis, -KyGeVector3d::kYAxis, 10,
                          0, std::numbers::pi / 2);
  QorSweepPath path;
  ASSERT_EQ(qorSampleCurvePath({&first, &onward, &arc}, 0.05, 128, path), Kymo::eOk);
  ASSERT_EQ(path.points.size(), path.data.size());
  // The two lines give three points, and the arc must add at least two beyond the joint, one of
  // them between its ends.
  ASSERT_GE(path.points.size(), 5u);
  // One record serves both collinear lines and one serves the arc.
  EXPECT_EQ(path.owned.size(), 2u);
  // The joints come once each: no two points in a row are equal.
  for (std::size_t i = 1; i < path.points.size(); ++i)
    EXPECT_FALSE(path.points[i].isEqualTo(path.points[i - 1])) << i;
  // Every point carries the record of a curve. The points at x = 0 and x = 5 share that of the
  // lines, while the joint at x = 10 already has the arc's, the curve that begins there.
  EXPECT_EQ(path.data[0], path.data[1]);
  EXPECT_TRUE(path.points[2].isEqualTo({10, 0, 0}));
  EXPECT_NE(path.data[1], path.data[2]);
  EXPECT_EQ(path.data[2], path.data.back());
  EXPECT_TRUE(path.points.back().isEqualTo({20, 10, 0}));
}

TEST_F(QorCurveSweepsTest, PolylinesAreSampledAtTheirFitPointsWithinTheirInterval)
{
  KyGePolyline3d polyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}});
  QorSweepPath whole;
  ASSERT_EQ(qorSampleCurvePath({&polyline}, 0.05, 128, whole), Kymo::eOk);
  // Just the four fit points come out: straight pieces need nothing between them, whatever
  // deviation is asked for.
  ASSERT_EQ(whole.points.size(), 4u);
  EXPECT_TRUE(whole.points[1].isEqualTo({5, 0, 0}));
  EXPECT_TRUE(whole.points[2].isEqualTo({5, 5, 0}));
  EXPECT_EQ(whole.owned.size(), 1u);
  // Shortened past its first corner, it keeps the corners left.
  qorTrimCurveEnd(polyline, 6, false);
  QorSweepPath trimmed;
  ASSERT_EQ(qorSampleCurvePath({&polyline}, 0.05, 128, trimmed), Kymo::eOk);
  ASSERT_EQ(trimmed.points.size(), 3u);
  // Of the 6 taken off, 5 use up the first piece and 1 goes into the second, so the path now
  // starts at (5,1). Two of the old corners follow.
  EXPECT_TRUE(trimmed.points[0].isEqualTo({5, 1, 0}));
  EXPECT_TRUE(trimmed.points[1].isEqualTo({5, 5, 0}));
}

TEST_F(QorCurveSweepsTest, ADeviationOfZeroTakesTheDrawingsFacetSettings)
{
  const KyGeCircArc3d arc = quarterArcCurve();
  // Starting from 0, the first round only needs some faces. The second, with the finer setting of
  // 0.01, must give more than the first did with 1.0.
  std::size_t fine = 0;
  for (const double deviation : {1.0, 0.01}) {
    setFacetDeviation(deviation);
    const auto profile = square();
    Formix::Body body;
    // The deviation passed is 0.0, so the drawing's setting is the only thing that differs between
    // the rounds.
    ASSERT_EQ(qorSweepProfileAlongCurve(&mDb, body, arc, KyGeMatrix3d::kIdentity, profile.get(), 0,
                                        nullptr, 0, 0.0, 128),
              Kymo::eOk);
    EXPECT_GT(std::size_t(body.faceCount()), fine) << deviation;
    fine = std::size_t(body.faceCount());
  }
}

TEST_F(QorCurveSweepsTest, BadChainsAndProfilesAreRefusedWithoutTouchingTheBody)
{
  // The second segment starts at x = 6, one unit beyond the end of the first, so the two don't
  // form a chain.
  const KyGeLineSeg3d first({0, 0, 0}, {5, 0, 0}), apart({6, 0, 0}, {9, 3, 0});
  const KyGeLine3d endless({0, 0, 0}, KyGeVector3d::kXAxis);
  const auto profile = square();
  struct Case {
    const char* name;
    std::vector<const KyGeCurve3d*> curves;
    const QorGeProfile* profile;
  };
  // Each case has a single fault and is otherwise usable, so a refusal can be put down to that
  // fault.
  for (const Case& c : {Case{"no curves", {}, profile.get()}, Case{"no profile", {&first}, nullptr},
                        Case{"a gap", {&first, &apart}, profile.get()},
                        Case{"unbounded", {&endless}, profile.get()},
                        Case{"a null curve", {nullptr}, profile.get()}}) {
    // The body starts out as a box, so clearing it or adding a partial sweep before the refusal
    // would change the six faces.
    Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(qorSweepProfileAlongCurves(&mDb, body, c.curves, KyGeMatrix3d::kIdentity, c.profile,
                                         0, nullptr, 0, 0.05, 128),
              Kymo::eInvalidInput)
        << c.name;
    EXPECT_EQ(body.faceCount(), 6) << c.name;
  }
}

TEST_F(QorCurveSweepsTest, TheCurveFrameLooksAgainstTheCurve)
{
  const KyGeCircArc3d arc = quarterArcCurve();
  KyGeMatrix3d frame;
  // The origin passed in lies off the curve on purpose: the curve gives the direction, the point
  // gives the place.
  ASSERT_EQ(qorCurveFrame(frame, arc, std::numbers::pi / 2, {1, 2, 3}), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  frame.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo({1, 2, 3}));
  // At the end of the quarter arc the path runs along -X, so a z axis of +X looks back along it.
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d(1, 0, 0)));
  EXPECT_NEAR(x.dotProduct(z), 0, 1e-12);
  EXPECT_NEAR(y.length(), 1, 1e-12);
}

TEST_F(QorCurveSweepsTest, ASegmentExtrusionRunsFromStartToEndTurnedAndPlaced)
{
  // A 2 by 1 rectangle standing on the segment, long side along the frame's x.
  QorGeProfile profile;
  // The two sides differ in length so that a quarter turn can be seen. With a square the
  // comparison further down would find no difference.
  profile.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{-1, -0.5}, {1, -0.5}, {1, 0.5}, {-1, 0.5}}));
  const KyGeLineSeg3d segment({0, 0, 0}, {0, 0, 6});
  const KyGeMatrix3d placement = KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0));
  Formix::Body plain, turned;
  ASSERT_EQ(qorExtrudeProfileAlongSegmentUnrotated(plain, segment, placement, profile, 0, 128),
            Kymo::eOk);
  ASSERT_EQ(qorExtrudeProfileAlongSegment(turned, segment, placement, profile, std::numbers::pi / 2,
                                          0, 128),
            Kymo::eOk);
  for (const Formix::Body* body : {&plain, &turned}) {
    // 2 * 1 * 6 = 12, with or without the turn.
    EXPECT_NEAR(body->volume(), 12, 1e-9);
    // The three points lie just below the end at z = 6, just above it, and just below the start,
    // so the body must run forward from the start for exactly the segment's length.
    EXPECT_EQ(where(*body, {10, 0, 5.9}), Formix::Body::kInside);
    EXPECT_EQ(where(*body, {10, 0, 6.1}), Formix::Body::kOutside);
    EXPECT_EQ(where(*body, {10, 0, -0.1}), Formix::Body::kOutside);
  }
  // A quarter turn swaps which world axis the long side runs along.
  const bool plainAlongX = where(plain, {10.8, 0, 3}) == Formix::Body::kInside;
  EXPECT_NE(plainAlongX, where(turned, {10.8, 0, 3}) == Formix::Body::kInside);
  Formix::Body none;
  // A segment whose ends coincide has no direction to extrude along and is refused.
  EXPECT_EQ(qorExtrudeProfileAlongSegmentUnrotated(none, KyGeLineSeg3d({1, 1, 1}, {1, 1, 1}),
                                                   placement, profile, 0, 128),
            Kymo::eInvalidInput);
}

TEST_F(QorCurveSweepsTest, ARingFaceStandsAcrossTheCurve)
{
  const KyGeCircArc3d arc = quarterArcCurve();
  const auto ring = qorTestPolygonRing(4, 1);
  Formix::Body face;
  ASSERT_EQ(qorRingFaceAtCurveParameter(face, arc, std::numbers::pi / 4, ring.get(), 0, 0, 128),
            Kymo::eOk);
  ASSERT_EQ(face.faceCount(), 1);
  const Formix::Vector3d& n = face.faceList()->plane().normal;
  const KyGeVector3d tangent(-std::sin(std::numbers::pi / 4), std::cos(std::numbers::pi / 4), 0);
  // The absolute value accepts a normal along the curve or against it; only standing square to the
  // curve matters.
  EXPECT_NEAR(std::fabs(KyGeVector3d(n.x, n.y, n.z).normal().dotProduct(tangent)), 1, 1e-9);
  // The ring has radius 1, so its corners must stay at distance 1 from the curve point. A face
  // that was tilted correctly but placed elsewhere would fail here.
  for (const Formix::Edge* e : qorLoopEdges(*face.faceList()))
    EXPECT_NEAR(
        (KyGePoint3d(e->point().x, e->point().y, e->point().z) - onQuarterArc(std::numbers::pi / 4))
            .length(),
        1, 1e-9);
  // A null ring is refused, here through the call that takes a point instead of working it out
  // from the curve.
  EXPECT_EQ(qorRingFaceAtCurvePoint(face, arc, 0, {0, 0, 0}, nullptr, 0, 0, 128),
            Kymo::eInvalidInput);
}

/// A square swept along the curve, placed by the placement.
Formix::Body swept(KyDbDatabase* db, const KyGeCurve3d& curve, const KyGeMatrix3d& placement)
{
  const auto profile = square();
  Formix::Body body;
  // EXPECT is used because the function returns a body; after a failure the caller gets whatever
  // the sweep left.
  EXPECT_EQ(qorSweepProfileAlongCurve(db, body, curve, placement, profile.get(), 0, nullptr, 0,
                                      0.05, 128),
            Kymo::eOk);
  return body;
}

TEST_F(QorCurveSweepsTest, AStraightSweepIsCutAtItsEndOnlyByANormalThatFacesAway)
{
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  const auto profile = square();
  struct Case {
    const char* name;
    KyGeVector3d normal;
    KyGePoint3d at;
    bool atEnd;
    // The full sweep holds 4 * 10 = 40. Cutting the end at x = 8 leaves 4 * 8 = 32, and cutting
    // the start at x = 3 leaves 4 * 7 = 28.
    double volume;
  };
  for (const Case& c : {Case{"end cut", {1, 0, 0}, {8, 0, 0}, true, 32},
                        Case{"end normal along the way in", {-1, 0, 0}, {8, 0, 0}, true, 40},
                        Case{"start cut", {-1, 0, 0}, {3, 0, 0}, false, 28},
                        Case{"start normal inwards", {1, 0, 0}, {3, 0, 0}, false, 40}}) {
    // Swept afresh for each case, as a cut changes the body it is given.
    Formix::Body body = swept(&mDb, line, KyGeMatrix3d::kIdentity);
    // A normal that points into the path still gives eOk. The body is simply left whole, so the
    // result code alone doesn't tell whether anything was cut.
    EXPECT_EQ(
        qorCutSweepEnd(body, line, KyGeMatrix3d::kIdentity, *profile, c.normal, c.at, c.atEnd),
        Kymo::eOk)
        << c.name;
    EXPECT_NEAR(body.volume(), c.volume, 1e-6) << c.name;
  }
}

TEST_F(QorCurveSweepsTest, TheCutTurnsWithThePlacedPath)
{
  // Turned half round, the path's end runs along -X: the normal turns with it.
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  const KyGeMatrix3d turn = KyGeMatrix3d::rotation(std::numbers::pi, KyGeVector3d::kZAxis);
  const auto profile = square();
  Formix::Body body = swept(&mDb, line, turn);
  // Both the normal and the cut point are given for the unplaced path. The half turn takes x = 8
  // to x = -8, hence the probes at -7 and -9.
  ASSERT_EQ(qorCutSweepEnd(body, line, turn, *profile, {1, 0, 0}, {8, 0, 0}, true), Kymo::eOk);
  EXPECT_NEAR(body.volume(), 32, 1e-6);
  EXPECT_EQ(where(body, {-7, 0, 0}), Formix::Body::kInside);
  EXPECT_EQ(where(body, {-9, 0, 0}), Formix::Body::kOutside);
}

TEST_F(QorCurveSweepsTest, CutsThatCantBeMadeLeaveTheBodyAndSaySo)
{
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  const KyGeLine3d endless({0, 0, 0}, KyGeVector3d::kXAxis);
  const auto profile = square();
  Formix::Body body = swept(&mDb, line, KyGeMatrix3d::kIdentity);
  // A zero normal gives the cut no direction, and the endless line after it has no end to cut at.
  EXPECT_EQ(
      qorCutSweepEnd(body, line, KyGeMatrix3d::kIdentity, *profile, {0, 0, 0}, {8, 0, 0}, true),
      Kymo::eInvalidInput);
  EXPECT_EQ(
      qorCutSweepEnd(body, endless, KyGeMatrix3d::kIdentity, *profile, {1, 0, 0}, {8, 0, 0}, true),
      Kymo::eInvalidInput);
  EXPECT_EQ(
      qorCutSweepAtCurveEnd(body, endless, KyGeMatrix3d::kIdentity, *profile, {1, 0, 0}, true),
      Kymo::eInvalidInput);
  // Checked after all three refusals together: the body must still be the full 4 * 10.
  EXPECT_NEAR(body.volume(), 40, 1e-6);
  // An open face, as a damaged drawing might give, can't be cut: the
  // modeller's refusal is reported.
  Formix::Body open;
  const Formix::Point3d corners[] = {{0, -1, 0}, {10, -1, 0}, {10, 1, 0}};
  // The body takes the face in, as the count of 1 at the end shows, so no pointer to it is kept
  // here.
  new Formix::Face(&open, corners, 3, 0, false);
  // The setting isn't tied to a body or a call, so it is switched off again straight afterwards
  // and doesn't reach later tests.
  qorSetGeometryDiagnostics(true);
  QorPrintedText printed;
  EXPECT_EQ(
      qorCutSweepEnd(open, line, KyGeMatrix3d::kIdentity, *profile, {1, 0, 0}, {8, 0, 0}, true),
      Kymo::eInvalidInput);
  qorSetGeometryDiagnostics(false);
  EXPECT_NE(printed.text().find("eB"), std::string::npos) << printed.text();
  // The refused cut must leave the single face in place.
  EXPECT_EQ(open.faceCount(), 1);
}

TEST_F(QorCurveSweepsTest, ACurvedSweepLosesTheBlockBeyondItsPlacedEnd)
{
  const KyGeCircArc3d arc = quarterArcCurve();
  const auto profile = square();
  const KyGeMatrix3d placement = KyGeMatrix3d::translation(KyGeVector3d(0, 0, 40));
  // The end runs along -X at (0, 10). Off a straight path the normal looks back
  // along the path, and the block reaches from the cut point the other way.
  const KyGePoint3d lifted(0, 10, 40);
  for (const double x : {1.0, -1.0}) {
    SCOPED_TRACE(x);
    Formix::Body body = swept(&mDb, arc, placement);
    // The faceted arc has no round figure for its volume, so the uncut body is measured and the
    // cut is judged by the difference.
    const double whole = body.volume();
    // The cut point (2,10,0) belongs to the path before placement; the probes below use z = 40,
    // where the body really stands.
    ASSERT_EQ(
        qorCutSweepEnd(body, arc, placement, *profile, KyGeVector3d(x, 0, 0), {2, 10, 0}, true),
        Kymo::eOk);
    // Pointing along the path's end, the normal leaves the body whole, and the call still reports
    // success.
    if (x < 0) {
      EXPECT_NEAR(body.volume(), whole, 1e-6);
    } else {
      // The last 2 of the path are gone, the rest kept.
      EXPECT_EQ(where(body, lifted + KyGeVector3d(1, 0, 0)), Formix::Body::kOutside);
      // At x = 3 the path has already curved down to about y = 9.54, so (3, 9.8) is well within
      // the half side of 1.
      EXPECT_EQ(where(body, lifted + KyGeVector3d(3, -0.2, 0)), Formix::Body::kInside);
      // A section of area 4 over the last 2 of the path is 8. The 0.5 allows for the path curving
      // slightly within that stretch.
      EXPECT_NEAR(body.volume(), whole - 4 * 2, 0.5);
    }
  }
}

TEST_F(QorCurveSweepsTest, CurvesAreShortenedOnlyWhileSomethingIsLeft)
{
  struct Case {
    const char* name;
    double start, end;
    double lower, upper;
  };
  // The interval runs from 0 to 1 over a length of 10, so 2 off the start gives 0.2 and 3 off the
  // end gives 0.7. Taking 6 from both ends would need 12, so nothing is changed, and a negative or
  // NaN length has no effect either.
  for (const Case& c :
       {Case{"start", 2, 0, 0.2, 1}, Case{"end", 0, 3, 0, 0.7}, Case{"both", 2, 3, 0.2, 0.7},
        Case{"all of it", 6, 6, 0, 1}, Case{"negative", -2, 0, 0, 1},
        Case{"not a number", 0, std::nan(""), 0, 1}}) {
    KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
    qorTrimCurveEnds(line, c.start, c.end);
    KyGeInterval interval;
    line.getInterval(interval);
    EXPECT_NEAR(interval.lowerBound(), c.lower, 1e-9) << c.name;
    EXPECT_NEAR(interval.upperBound(), c.upper, 1e-9) << c.name;
  }
  for (const bool atEnd : {false, true}) {
    KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
    qorTrimCurveEnd(line, 4, atEnd);
    EXPECT_NEAR(line.length(), 6, 1e-9);
    KyGePoint3d start;
    ASSERT_TRUE(line.hasStartPoint(start));
    // Trimming the end leaves the start at 0; trimming the start moves it to 4.
    EXPECT_NEAR(start.x, atEnd ? 0 : 4, 1e-9);
    // Only 6 are left by now, so asking for 10 more is ignored and the earlier trim stays.
    qorTrimCurveEnd(line, 10, atEnd);
    EXPECT_NEAR(line.length(), 6, 1e-9);
  }
}

TEST_F(QorCurveSweepsTest, TrimmedPathsCutTheirSweepsThere)
{
  const KyGeLineSeg3d line({0, 0, 0}, {10, 0, 0});
  const auto profile = square();
  Formix::Body one = swept(&mDb, line, KyGeMatrix3d::kIdentity);
  // Here a length of 2 replaces the cut point. The line is const, so the caller's path keeps its
  // full length and can serve the second sweep too.
  ASSERT_EQ(qorTrimAndCutSweepEnd(one, line, KyGeMatrix3d::kIdentity, *profile, {1, 0, 0}, 2, true),
            Kymo::eOk);
  EXPECT_NEAR(one.volume(), 32, 1e-6);
  Formix::Body both = swept(&mDb, line, KyGeMatrix3d::kIdentity);
  // The start normal is -X and the end normal +X, each facing away from the path. With 1 and 3
  // taken off, 4 * (10 - 1 - 3) = 24 is left.
  ASSERT_EQ(qorTrimAndCutSweepEnds(both, line, KyGeMatrix3d::kIdentity, *profile, {-1, 0, 0}, 1,
                                   *profile, {1, 0, 0}, 3),
            Kymo::eOk);
  EXPECT_NEAR(both.volume(), 24, 1e-6);
  // The probes at 1.5 and 0.5 lie on either side of x = 1, which shows that the shorter length
  // came off the start.
  EXPECT_EQ(where(both, {1.5, 0, 0}), Formix::Body::kInside);
  EXPECT_EQ(where(both, {0.5, 0, 0}), Formix::Body::kOutside);
}

} // namespace
