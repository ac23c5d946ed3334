// KymoModelCommands.cpp - POINT, 3DFACE, ELLIPSE, SPLINE and 3DPOLY.
#include "KymoModelCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "KyDb2dPolyline.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbPoint.h"
#include "KyDbSpline.h"
#include "KyRxHost.h"
#include "KymoCommandLine.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// Points answered until an empty answer (or "Close", when `closed` is given).
std::optional<std::vector<KyGePoint3d>> askPoints(KymoCommandLine& commandLine, const char* what,
                                                  bool* closed = nullptr)
{
  std::vector<KyGePoint3d> points;
  while (true) {
    const auto answer =
        commandLine.prompt(std::string("Specify ") + what + (closed ? " or [Close]: " : ": "));
    if (!answer || answer->empty())
      return points;
    if (closed && points.size() > 2 && kymoIsWord(*answer, "Close")) {
      *closed = true;
      return points;
    }
    const auto point = kymoParsePoint(*answer);
    if (!point) {
      kyutPrintf("\nInvalid %s \"%s\": give x,y or x,y,z.", what, answer->c_str());
      return std::nullopt;
    }
    points.push_back(*point);
  }
}

bool point(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto position = kymoAskPoint(commandLine, "a point");
    KyDbObjectId id;
    return position && kymoAdded("point", std::make_unique<KyDbPoint>(*position), id);
  });
}

bool face(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto first = kymoAskPoint(commandLine, "first point");
    const auto second = first ? kymoAskPoint(commandLine, "second point") : std::nullopt;
    const auto third = second ? kymoAskPoint(commandLine, "third point") : std::nullopt;
    if (!third)
      return false;
    const auto answer = commandLine.prompt("Specify fourth point or <create three-sided face>: ");
    const auto fourth = answer && !answer->empty() ? kymoParsePoint(*answer) : third;
    if (!fourth) {
      kyutPrintf("\nInvalid fourth point \"%s\": give x,y or x,y,z.", answer->c_str());
      return false;
    }
    KyDbObjectId id;
    return kymoAdded("face", std::make_unique<KyDbFace>(*first, *second, *third, *fourth), id);
  });
}

bool ellipse(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto center = kymoAskPoint(commandLine, "center of ellipse");
    const auto end = center ? kymoAskPoint(commandLine, "endpoint of axis") : std::nullopt;
    const auto other = end ? kymoAskNumber(commandLine, "distance to other axis") : std::nullopt;
    if (!other)
      return false;
    KyGeVector3d major = *end - *center;
    major.z = 0.0;
    const double length = major.length();
    if (length <= 0.0 || *other <= 0.0) {
      kyutPrintf("\nInvalid ellipse: give an axis and a positive distance.");
      return false;
    }
    // The longer of the two axes is the major one.
    if (*other > length)
      major = KyGeVector3d::kZAxis.crossProduct(major).normal() * *other;
    const double ratio = std::min(*other, length) / std::max(*other, length);
    auto entity = std::make_unique<KyDbEllipse>();
    KyDbObjectId id;
    return entity->set(*center, KyGeVector3d::kZAxis, major, ratio) == Kymo::eOk &&
           kymoAdded("ellipse", std::move(entity), id);
  });
}

/// Clamped, uniform knots for `count` control points.
std::vector<double> clampedKnots(int degree, int count)
{
  std::vector<double> knots(degree + 1, 0.0);
  for (int i = 1; i < count - degree; ++i)
    knots.push_back(i);
  knots.insert(knots.end(), degree + 1, double(std::max(count - degree, 1)));
  return knots;
}

bool spline(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto points = askPoints(commandLine, "control point");
    if (!points)
      return false;
    const int count = int(points->size());
    const int degree = std::min(3, count - 1);
    auto entity = std::make_unique<KyDbSpline>();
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

bool polyline3d(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    bool closed = false;
    const auto points = askPoints(commandLine, "next point", &closed);
    if (!points)
      return false;
    if (points->size() < 2) {
      kyutPrintf("\nA 3d polyline needs two or more points.");
      return false;
    }
    KyDbObjectId id;
    if (!kymoAdded("3d polyline", std::make_unique<KyDb3dPolyline>(), id))
      return false;
    KyDbOpenGuard<KyDb3dPolyline> polyline(id, KyDbOpenMode::eForWrite);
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
  shell.addCommand("POINT", point);
  shell.addCommand("3DFACE", face);
  shell.addCommand("ELLIPSE", ellipse);
  shell.addCommand("SPLINE", spline);
  shell.addCommand("3DPOLY", polyline3d);
}
