// KymoModelCommands.cpp - POINT, 3DFACE, ELLIPSE, SPLINE and 3DPOLY.
#include "KymoModelCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KyDb2dPolyline.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbPoint.h"
#include "KyDbSpline.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// Points answered until an empty answer (or "Close", when `closed` is given
/// and three points are in); nothing when cancelled.
std::optional<std::vector<KyGePoint3d>> askPoints(const char* what, bool* closed = nullptr)
{
  std::vector<KyGePoint3d> points;
  while (true) {
    // Closing needs three points, so the word is offered from the fourth question on. Callers that
    // pass no `closed`, such as spline, are never offered it.
    const bool offerClose = closed && points.size() > 2;
    // The last point goes along as the base for the next one; the first question has none. The
    // pointer into the vector serves this call only, since push_back may move the elements.
    const KymoPointOrWord next = kymoAskPointOrWord(
        std::string("Specify ") + what + (offerClose ? " or [Close]: " : ": "),
        offerClose ? "Close" : nullptr, points.empty() ? nullptr : &points.back());
    // Cancelling drops the points given so far, whereas an empty answer keeps them. The list may
    // then be empty or too short, so the callers check its size or content themselves.
    if (next.result == kKyEdCancel)
      return std::nullopt;
    if (next.result == kKyEdNone)
      return points;
    // Writing through `closed` relies on the keyword being offered only when that pointer is set.
    if (next.result == kKyEdKeyword) {
      *closed = true;
      return points;
    }
    points.push_back(next.point);
  }
}

bool point()
{
  return kymoChangeDrawing([] {
    const auto position = kymoAskPoint("a point");
    KyDbObjectId id;
    // Without a position the right side is not evaluated, so no entity is made and the change
    // reports failure.
    return position && kymoAdded("point", std::make_unique<KyDbPoint>(*position), id);
  });
}

bool face()
{
  return kymoChangeDrawing([] {
    const auto first = kymoAskPoint("first point");
    // Each question depends on the one before, so a missing answer skips the rest and testing the
    // third point covers all three.
    const auto second = first ? kymoAskPoint("second point") : std::nullopt;
    const auto third = second ? kymoAskPoint("third point") : std::nullopt;
    if (!third)
      return false;
    const KymoPointOrWord fourth =
        kymoAskPointOrWord("Specify fourth point or <create three-sided face>: ", nullptr);
    if (fourth.result != kKyEdNormal && fourth.result != kKyEdNone)
      return false;
    KyDbObjectId id;
    // An empty answer repeats the third corner as the fourth, which makes the face a triangle.
    return kymoAdded("face",
                     std::make_unique<KyDbFace>(*first, *second, *third,
                                                fourth.result == kKyEdNone ? *third : fourth.point),
                     id);
  });
}

bool ellipse()
{
  return kymoChangeDrawing([] {
    const auto center = kymoAskPoint("center of ellipse");
    const auto end = center ? kymoAskPoint("endpoint of axis") : std::nullopt;
    // The distance is measured from the center, and the flags refuse an empty, zero or negative
    // answer, so the ratio below cannot be zero through this value.
    const auto other = end ? kymoAskDistance(&*center, "distance to other axis",
                                             kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative)
                           : std::nullopt;
    if (!other)
      return false;
    // The ellipse lies in a plane with the Z axis as normal, so the axis is flattened to be
    // perpendicular to it. An endpoint straight above the center leaves length 0 and is refused
    // below.
    KyGeVector3d major = *end - *center;
    major.z = 0.0;
    const double length = major.length();
    // Axes of finite points may still be too long to measure.
    if (length <= 0.0 || !std::isfinite(length) || !std::isfinite(*other)) {
      kyutPrintf("\nInvalid ellipse: give an axis of finite, nonzero length.");
      return false;
    }
    // The longer of the two axes is the major one.
    if (*other > length)
      major = KyGeVector3d::kZAxis.crossProduct(major).normal() * *other;
    // Dividing the shorter by the longer keeps the ratio at 1 or less. With an axis of (3,4,0) and
    // a distance of 10, the major axis becomes (-8,6,0) and the ratio 5/10 = 0.5.
    const double ratio = std::min(*other, length) / std::max(*other, length);
    auto entity = std::make_unique<KyDbEllipse>();
    if (const Kymo::ErrorStatus es = entity->set(*center, KyGeVector3d::kZAxis, major, ratio);
        es != Kymo::eOk) {
      kyutPrintf("\nInvalid ellipse: %s.", kymoErrorStatusWords(es));
      return false;
    }
    KyDbObjectId id;
    return kymoAdded("ellipse", std::move(entity), id);
  });
}

/// Clamped, uniform knots for `count` control points.
std::vector<double> clampedKnots(int degree, int count)
{
  // The end values are repeated degree + 1 times, so the curve starts and ends on its outer
  // control points. Degree 3 with 5 points gives 0,0,0,0,1,2,2,2,2, which is count + degree + 1 =
  // 9 knots.
  std::vector<double> knots(degree + 1, 0.0);
  for (int i = 1; i < count - degree; ++i)
    knots.push_back(i);
  knots.insert(knots.end(), degree + 1, double(std::max(count - degree, 1)));
  return knots;
}

bool spline()
{
  return kymoChangeDrawing([] {
    const auto points = askPoints("control point");
    if (!points)
      return false;
    const int count = int(points->size());
    // Few points lower the degree, which must stay below their number: two points give degree 1,
    // three give 2, four or more give 3.
    const int degree = std::min(3, count - 1);
    auto entity = std::make_unique<KyDbSpline>();
    // An empty list yields false without touching front(), and the test below then stops before
    // knots are built for a degree of -1.
    const bool distinct = std::any_of(points->begin(), points->end(),
                                      [&](const auto& p) { return p != points->front(); });
    if (!distinct ||
        entity->setNurbsData(degree, *points, clampedKnots(degree, count)) != Kymo::eOk) {
      kyutPrintf("\nA spline needs two or more distinct control points.");
      return false;
    }
    KyDbObjectId id;
    return kymoAdded("spline", std::move(entity), id);
  });
}

bool polyline3d()
{
  return kymoChangeDrawing([] {
    bool closed = false;
    const auto points = askPoints("next point", &closed);
    if (!points)
      return false;
    if (points->size() < 2) {
      kyutPrintf("\nA 3d polyline needs two or more points.");
      return false;
    }
    KyDbObjectId id;
    // The polyline is added empty first, because the id this fills in is needed to open it for
    // writing and append the vertices.
    if (!kymoAdded("3d polyline", std::make_unique<KyDb3dPolyline>(), id))
      return false;
    KyDbOpenGuard<KyDb3dPolyline> polyline(id, KyDbOpenMode::eForWrite);
    // Closing is a flag on the polyline; the first point is not repeated as a last vertex.
    polyline->setClosed(closed);
    for (const KyGePoint3d& position : *points) {
      KyDbObjectId vertexId;
      if (polyline->appendVertex(vertexId, std::make_unique<KyDb3dPolylineVertex>(position)) !=
          Kymo::eOk)
        return false;
    }
    return true;
  });
}

} // namespace

void addModelCommands(KymoShell& shell)
{
  // These names match the rows of the help table, which is how HELP finds their texts.
  shell.addCommand("POINT", point);
  shell.addCommand("3DFACE", face);
  shell.addCommand("ELLIPSE", ellipse);
  shell.addCommand("SPLINE", spline);
  shell.addCommand("3DPOLY", polyline3d);
}
