// QorStairDisplay.cpp - the plan and model representations of stairs.
#include "QorStairDisplay.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "FormixBody.h"
#include "QorClassInfoRecord.h"
#include "QorDbStair.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

#define QOR_STAIR_DEFINE_DISP_REP(CLASS, DXFNAME)                                                  \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, QorDbDispRep, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,         \
      kQorCoreAppDescription)                                                                      \
  QOR_CLASS_INFO(CLASS, QorDbDispRep, gQorEdifexCoreModule, -1, -1);                               \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, QorDbDispRep)
QOR_STAIR_DEFINE_DISP_REP(QorDbDispRepStairPlan, "QOR_DISP_REP_STAIR_PLAN")
QOR_STAIR_DEFINE_DISP_REP(QorDbDispRepStairModel, "QOR_DISP_REP_STAIR_MODEL")
#undef QOR_STAIR_DEFINE_DISP_REP

namespace {

/// The category codes of the display system's names.
constexpr int kStairPlanCategory = 1;
constexpr int kStairModelCategory = 2;

// The arrowhead's length and half its base, as shares of the stair's width:
// large enough to read at a plan's scale, small enough to stay on the tread.
constexpr double kStairArrowLength = 0.2;
constexpr double kStairArrowHalfBase = 0.08;
/// How deep the steps' waist and the landings' plates are below their tops.
constexpr double kStairBodyDepth = 200.0;

const QorDbStair* stairDrawn(QorStreamKymo* stream)
{
  return stream ? QorDbStair::cast(stream->currentObject()) : nullptr;
}

std::vector<KyGePoint2d> closed(std::vector<KyGePoint2d> points)
{
  if (!points.empty())
    points.push_back(points.front());
  return points;
}

void addFlightTreads(const QorStairFlight& flight, std::vector<QorStairLine>& treads)
{
  // A tread's nosing is the line of the riser above it; riser 0 is the
  // outline's foot, so each flight draws one line fewer than its risers.
  for (int riser = 1; riser < flight.getRiserCount(); ++riser) {
    QorStairLine line;
    if (flight.getRiser(riser, line))
      treads.push_back(line);
  }
}

void addWalkingPoints(const QorStairComponent& component, std::vector<KyGePoint2d>& line)
{
  if (const QorStairFlight* flight = QorStairFlight::cast(&component)) {
    const std::vector<KyGePoint2d> path = flight->getPath();
    line.insert(line.end(), path.begin(), path.end());
    return;
  }
  // Through a landing the walking line turns at its turn points; across a
  // turn it goes straight on to the next flight.
  if (const QorStairLanding* landing = QorStairLanding::cast(&component)) {
    KyGePoint2d point;
    for (int i = 0; i < landing->turnPointCount(); ++i)
      if (landing->turnPoint(i, point))
        line.push_back(point);
  }
}

/// A closed triangle with its tip on the line's last point, pointing the way
/// the last segment of any length goes.
std::vector<KyGePoint2d> arrowAtEnd(const std::vector<KyGePoint2d>& line, double width)
{
  const KyGePoint2d tip = line.back();
  auto from = std::find_if(line.rbegin(), line.rend(),
                           [&](const KyGePoint2d& p) { return !p.isEqualTo(tip); });
  if (from == line.rend() || !(width > 0.0))
    return {};
  const KyGeVector2d along = (tip - *from).normal();
  const KyGeVector2d across(-along.y, along.x);
  const KyGePoint2d base = tip - along * (kStairArrowLength * width);
  const double half = kStairArrowHalfBase * width;
  return {tip, base + across * half, base - across * half, tip};
}

std::vector<KyGePoint3d> inPlane(const std::vector<KyGePoint2d>& points)
{
  std::vector<KyGePoint3d> placed;
  placed.reserve(points.size());
  for (const KyGePoint2d& p : points)
    placed.emplace_back(p.x, p.y, 0.0);
  return placed;
}

void drawPlanPolyline(QorStreamKymo& stream, const std::vector<KyGePoint2d>& points)
{
  if (points.size() < 2)
    return;
  const std::vector<KyGePoint3d> placed = inPlane(points);
  stream.polyline(std::uint32_t(placed.size()), placed.data());
}

/// The plan polygon swept up from `bottom` to `top`; nothing for a polygon
/// with no area or no height.
void addPrism(std::vector<Formix::Body>& bodies, const std::vector<KyGePoint2d>& outline,
              double bottom, double top)
{
  if (outline.size() < 3 || !(top > bottom))
    return;
  std::vector<Formix::Point3d> points;
  points.reserve(outline.size());
  for (const KyGePoint2d& p : outline)
    points.emplace_back(p.x, p.y, bottom);
  Formix::Body body =
      Formix::Body::extrusion(points.data(), nullptr, int(points.size()), Formix::Vector3d(0, 0, 1),
                              Formix::Vector3d(0, 0, top - bottom));
  if (!body.isNull())
    bodies.push_back(std::move(body));
}

/// Each tread as a block from its nosing back to the riser below, its top at
/// the tread's height and its underside the waist below the riser's foot.
/// Returns the height the flight reaches.
double addFlightSteps(std::vector<Formix::Body>& bodies, const QorStairFlight& flight)
{
  const double riser = flight.getRiserHeight();
  QorStairLine below, above;
  bodies.reserve(bodies.size() + std::size_t(std::max(0, flight.getRiserCount())));
  for (int i = 0; i + 1 < flight.getRiserCount(); ++i) {
    [[maybe_unused]] const bool inFlight =
        flight.getRiser(i, below) && flight.getRiser(i + 1, above);
    assert(inFlight && "a riser below the flight's count is in the flight");
    const double top = (flight.firstRiser() + i + 1) * riser;
    addPrism(bodies, {below.left, below.right, above.right, above.left},
             std::max(0.0, top - riser - kStairBodyDepth), top);
  }
  return (flight.firstRiser() + flight.getRiserCount()) * riser;
}

} // namespace

QorStairPlanLines qorStairPlanLines(const QorDbStair& stair)
{
  QorStairPlanLines plan;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent& component = *stair.component(i);
    plan.outlines.push_back(closed(component.outline()));
    if (const QorStairFlight* flight = QorStairFlight::cast(&component))
      addFlightTreads(*flight, plan.treads);
    addWalkingPoints(component, plan.walkingLine);
  }
  if (!plan.walkingLine.empty())
    plan.arrow = arrowAtEnd(plan.walkingLine, stair.getWidth());
  return plan;
}

std::vector<Formix::Body> qorStairModelBodies(const QorDbStair& stair)
{
  std::vector<Formix::Body> bodies;
  // A landing lies at the height the flight before it reaches.
  double reached = 0.0;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent& component = *stair.component(i);
    if (const QorStairFlight* flight = QorStairFlight::cast(&component))
      reached = addFlightSteps(bodies, *flight);
    else
      addPrism(bodies, component.outline(), std::max(0.0, reached - kStairBodyDepth), reached);
  }
  return bodies;
}

const KyRxClass* QorDbDispRepStairPlan::objectClass() const
{
  return QorDbStair::desc();
}

Kymo::ErrorStatus QorDbDispRepStairPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kStairPlanCategory, name);
}

int QorDbDispRepStairPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbStair* stair = stairDrawn(stream);
  if (!stair || stair->componentCount() == 0)
    return 0;
  const QorStairPlanLines plan = qorStairPlanLines(*stair);
  for (const std::vector<KyGePoint2d>& outline : plan.outlines)
    drawPlanPolyline(*stream, outline);
  for (const QorStairLine& tread : plan.treads)
    drawPlanPolyline(*stream, {tread.left, tread.right});
  drawPlanPolyline(*stream, plan.walkingLine);
  drawPlanPolyline(*stream, plan.arrow);
  return 1;
}

const KyRxClass* QorDbDispRepStairModel::objectClass() const
{
  return QorDbStair::desc();
}

Kymo::ErrorStatus QorDbDispRepStairModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kStairModelCategory, name);
}

int QorDbDispRepStairModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbStair* stair = stairDrawn(stream);
  if (!stair || stair->componentCount() == 0)
    return 0;
  for (const Formix::Body& body : qorStairModelBodies(*stair))
    stream->body(body, nullptr);
  return 1;
}

void qorRegisterStairDisplay()
{
  QorDispRepMgr::registerDispRep(QorDbDispRepStairPlan::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepStairModel::desc(), "Model");
}

void qorUnregisterStairDisplay()
{
  QorDispRepMgr::unregisterDispRep(QorDbDispRepStairPlan::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepStairModel::desc());
}
