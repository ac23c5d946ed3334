// FormixErrorsTest.cpp - the modeller's failures answered as a status: every
// call that can ask for more facets than a circle may have, a refused
// boolean, and failures from below the modeller, each through attempt.
#include "FormixErrors.h"
#include "FormixBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>

using namespace Formix;

namespace {

/// One past the facets a circle may have, and a sphere.
constexpr int kTooManyFacets = (1 << 16) + 1;
constexpr int kTooManySphereFacets = 1025;

const Point3d kSquare[4] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}};
const Line3d kZAxis(Point3d(0, 0, 0), Vector3d(0, 0, 1));
const Line3d kYAxis(Point3d(0, 0, 0), Vector3d(0, 1, 0));
/// Its first edge an arc round the origin, faceted as finely as asked.
const PolygonVertexData kFineArc(PolygonVertexData::kArc,
                                 Circle3d({1.5, 0.5, 0}, Vector3d::kZDir, 0.5 * std::sqrt(2.0)),
                                 kTooManyFacets);
const PolygonVertexData* const kArcData[4] = {&kFineArc, nullptr, nullptr, nullptr};

/// A body of one face, the start of a sweep: the unit square about the
/// origin, square to z.
Body profile()
{
  const Point3d points[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  Body body;
  new Face(&body, points, nullptr, 4, Vector3d::kZDir, 0, true);
  return body;
}

struct FailingCall {
  const char* name;
  /// Builds into the body, or changes it.
  std::function<void(Body&)> run;
  ErrorCode code;
};

const FailingCall kPastTheFacetLimit[] = {
    {"cylinder", [](Body& b) { b = Body::cylinder(kZAxis, 1.0, kTooManyFacets); }, eBadInput},
    {"cone", [](Body& b) { b = Body::cone(kZAxis, 1.0, 0.5, kTooManyFacets); }, eBadInput},
    {"sphere",
     [](Body& b) {
       b = Body::sphere({0, 0, 0}, 1.0, kTooManySphereFacets);
     },
     eBadInput},
    {"extrusionOfAnArc",
     [](Body& b) {
       b = Body::extrusion(kSquare, kArcData, 4, Vector3d::kZDir, {0, 0, 1});
     },
     eBadInput},
    {"pyramidOverAnArc",
     [](Body& b) {
       b = Body::pyramid(kSquare, kArcData, 4, Vector3d::kZDir, {1.5, 0.5, 2});
     },
     eBadInput},
    {"axisRevolution",
     [](Body& b) {
       b = Body::axisRevolution(kSquare, nullptr, 4, Vector3d::kZDir, kYAxis, 10.0, kTooManyFacets);
     },
     eBadInput},
    {"axisRevolutionOfAnArc",
     [](Body& b) {
       b = Body::axisRevolution(kSquare, kArcData, 4, Vector3d::kZDir, kYAxis, 10.0, 8);
     },
     eBadInput},
    {"endpointRevolution",
     [](Body& b) {
       const Point3d onAxis[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
       b = Body::endpointRevolution(onAxis, nullptr, 4, Vector3d::kZDir, 10.0, kTooManyFacets);
     },
     eBadInput},
    {"sweepAlongAnArc",
     [](Body& b) {
       const PolygonVertexData bend(PolygonVertexData::kArc,
                                    Circle3d({10, 0, 0}, Vector3d::kYDir, 10.0), kTooManyFacets);
       const PolygonVertexData* data[2] = {&bend, nullptr};
       const Point3d path[2] = {{0, 0, 0}, {10, 0, 10}};
       b = Body::extrusionAlongPath(profile(), Body(), path, data, 2, false, false, Point3d::kNull,
                                    1.0, 0.0, MorphingMap::kNull);
     },
     eBadInput},
    {"unionWithAnArcPrism",
     [](Body& b) {
       b += Body::extrusion(kSquare, kArcData, 4, Vector3d::kZDir, {0, 0, 1});
     },
     eBadInput},
};

const FailingCall kOtherFailures[] = {
    {"booleanOfAnUnknownType",
     [](Body& b) {
       b.boolOper(Body::box({0, 0, 0}, {1, 1, 1}), 7);
     },
     eBadInput},
    {"subtractionOfABoxWithoutDepth",
     [](Body& b) {
       b -= Body::box({0, 0, 0}, {1, 1, 0});
     },
     eBoxSizesMustNotBeZero},
    {"singularTransform", [](Body& b) { b.transform(Transf3d::scaling(1.0, 1.0, 0.0)); },
     eBadTransform},
    {"memoryRunningOut", [](Body&) { throw std::bad_alloc(); }, eFail},
    {"aLibraryBelowGivingUp", [](Body&) { throw std::logic_error("precondition"); },
     eInternalError},
};

class FormixAttempt : public ::testing::TestWithParam<FailingCall> {};

TEST_P(FormixAttempt, AnswersTheFailureAndKeepsTheBody)
{
  const FailingCall& c = GetParam();
  Body body = Body::box({-5, -5, -5}, {2, 3, 4});
  const int faces = body.faceCount();
  EXPECT_EQ(attempt([&] { c.run(body); }), c.code);
  // A failing operation leaves its body as it was.
  EXPECT_EQ(body.faceCount(), faces);
  EXPECT_NEAR(body.volume(), 24.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(PastTheFacetLimit, FormixAttempt, ::testing::ValuesIn(kPastTheFacetLimit),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OtherFailures, FormixAttempt, ::testing::ValuesIn(kOtherFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixAttempt, WorkThatSucceedsAnswersOkAndKeepsItsResult)
{
  Body body;
  EXPECT_EQ(attempt([&] { body = Body::cylinder(kZAxis, 1.0, 1 << 16); }), eOk);
  EXPECT_EQ(body.faceCount(), (1 << 16) + 2);
}

} // namespace
