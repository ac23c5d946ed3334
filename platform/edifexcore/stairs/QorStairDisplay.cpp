// QorStairDisplay.cpp - the plan and model representations of stairs.
#include "QorStairDisplay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbSymbolTable.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorCutPlane.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorStreamKymo.h"
#include "QorTextStyle.h"
#include "QorVersionLevelFiling.h"

#define QOR_STAIR_DEFINE_DISP_REP(CLASS, DXFNAME)                                                  \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, QorDbDispRep, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,         \
      kQorEdifexCoreAppDescription)                                                                \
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

KyGePoint2d stairLineMiddle(const QorStairLine& line)
{
  return line.left + (line.right - line.left) / 2;
}

/// The first riser whose foot lies above the cut height, or -1 when the cut
/// passes over the whole stair.
int stairBreakRiser(const QorDbStair& stair, double cutHeight)
{
  const double riser = stair.calculationRules().riserHeight();
  if (!(riser > 0.0) || !std::isfinite(cutHeight))
    return -1;
  const double first = std::floor(std::max(0.0, cutHeight) / riser) + 1.0;
  return first < double(stair.riserCount()) ? int(first) : -1;
}

/// The polyline up to the point on it nearest `at`, and from that point on.
std::pair<std::vector<KyGePoint2d>, std::vector<KyGePoint2d>>
stairSplitAt(const std::vector<KyGePoint2d>& line, const KyGePoint2d& at)
{
  if (line.size() < 2)
    return {line, line};
  std::size_t segment = 0;
  KyGePoint2d nearest = line.front();
  double distance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const KyGeVector2d along = line[i + 1] - line[i];
    const double squared = along.dotProduct(along);
    const double t =
        squared > 0.0 ? std::clamp((at - line[i]).dotProduct(along) / squared, 0.0, 1.0) : 0.0;
    const KyGePoint2d on = line[i] + along * t;
    if (on.distanceTo(at) < distance) {
      distance = on.distanceTo(at);
      segment = i;
      nearest = on;
    }
  }
  std::vector<KyGePoint2d> below(line.begin(), line.begin() + std::ptrdiff_t(segment) + 1);
  below.push_back(nearest);
  std::vector<KyGePoint2d> above{nearest};
  above.insert(above.end(), line.begin() + std::ptrdiff_t(segment) + 1, line.end());
  return {below, above};
}

/// The left edge and the right one back, closed.
std::vector<KyGePoint2d> stairOutlineOf(const std::vector<KyGePoint2d>& left,
                                        const std::vector<KyGePoint2d>& right)
{
  std::vector<KyGePoint2d> outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  return closed(std::move(outline));
}

/// The break mark's points from (-1, 0) to (1, 0), its middle at the origin:
/// an S of two half circles, or a zigzag; none for the other marks.
std::vector<KyGePoint2d> stairMarkPoints(int shape)
{
  std::vector<KyGePoint2d> points;
  if (shape == kQorStairMarkZigzag)
    return {{-1.0, 0.0}, {-0.5, 0.5}, {0.0, 0.0}, {0.5, -0.5}, {1.0, 0.0}};
  if (shape != kQorStairMarkCurved)
    return points;
  constexpr int kHalfCircleSteps = 8;
  for (int i = 0; i <= kHalfCircleSteps; ++i) {
    const double t = std::numbers::pi * (1.0 - double(i) / kHalfCircleSteps);
    points.emplace_back(-0.5 + 0.5 * std::cos(t), 0.5 * std::sin(t));
  }
  for (int i = 1; i <= kHalfCircleSteps; ++i) {
    const double t = std::numbers::pi * double(i) / kHalfCircleSteps;
    points.emplace_back(0.5 - 0.5 * std::cos(t), -0.5 * std::sin(t));
  }
  return points;
}

/// Lays a plan out component by component, splitting the flight the break
/// crosses and leaving out what the look leaves out above it.
class QorStairPlanBuilder {
public:
  QorStairPlanBuilder(const QorDbStair& stair, const QorStairPlanLook& look)
      : mStair(stair), mLook(look), mBreak(stairBreakRiser(stair, look.cutHeight))
  {
  }

  QorStairPlanLines build()
  {
    for (int i = 0; i < mStair.componentCount(); ++i)
      addComponent(*mStair.component(i));
    if (mLook.walkingLineAbove && mLook.aboveCut != kQorStairAboveLeftOut)
      mPlan.walkingLine.insert(mPlan.walkingLine.end(), mWalkAbove.begin(), mWalkAbove.end());
    if (!mPlan.walkingLine.empty())
      mPlan.arrow = arrowAtEnd(mPlan.walkingLine, mStair.getWidth());
    addNumbers();
    return std::move(mPlan);
  }

private:
  void addComponent(const QorStairComponent& component)
  {
    const QorStairFlight* flight = QorStairFlight::cast(&component);
    if (flight && mBreak >= flight->firstRiser() &&
        mBreak < flight->firstRiser() + flight->getRiserCount()) {
      splitFlight(*flight);
      return;
    }
    addOutline(closed(component.outline()), mAbove);
    if (flight)
      addTreads(*flight, 1, flight->getRiserCount());
    addWalk(component, mAbove ? mWalkAbove : mPlan.walkingLine);
  }

  void splitFlight(const QorStairFlight& flight)
  {
    QorStairLine cut;
    const int local = mBreak - flight.firstRiser();
    [[maybe_unused]] const bool inFlight = flight.riserLine(local, cut);
    assert(inFlight && "the break riser is one of the flight's");
    addBreak(cut);
    const auto left = stairSplitAt(flight.getLeftEdge(), cut.left);
    const auto right = stairSplitAt(flight.getRightEdge(), cut.right);
    const auto walk = stairSplitAt(flight.walkLine(), stairLineMiddle(cut));
    if (local > 0) {
      addOutline(stairOutlineOf(left.first, right.first), false);
      addTreads(flight, 1, local);
      mPlan.walkingLine.insert(mPlan.walkingLine.end(), walk.first.begin(), walk.first.end());
    }
    mAbove = true;
    addOutline(local > 0 ? stairOutlineOf(left.second, right.second) : closed(flight.outline()),
               true);
    addTreads(flight, std::max(local, 1), flight.getRiserCount());
    mWalkAbove.insert(mWalkAbove.end(), walk.second.begin(), walk.second.end());
  }

  void addOutline(std::vector<KyGePoint2d> outline, bool above)
  {
    if (!above || mLook.aboveCut != kQorStairAboveLeftOut)
      mPlan.outlines.push_back(std::move(outline));
  }

  /// The nosings of the flight's risers `from` up to (not with) `to`.
  void addTreads(const QorStairFlight& flight, int from, int to)
  {
    if (mAbove && mLook.aboveCut != kQorStairAboveInFull)
      return;
    // A tread's nosing is the line of the riser above it; riser 0 is the
    // outline's foot, so each flight draws one line fewer than its risers.
    for (int riser = from; riser < to; ++riser) {
      QorStairLine line;
      if (flight.riserLine(riser, line))
        mPlan.treads.push_back(line);
    }
  }

  static void addWalk(const QorStairComponent& component, std::vector<KyGePoint2d>& line)
  {
    if (const QorStairFlight* flight = QorStairFlight::cast(&component)) {
      const std::vector<KyGePoint2d> path = flight->walkLine();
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

  /// The break along the riser, turned about its middle by the look's angle,
  /// with the mark in the middle at the look's size (at most half the line).
  void addBreak(const QorStairLine& riser)
  {
    const KyGePoint2d middle = stairLineMiddle(riser);
    const double half = riser.left.distanceTo(riser.right) / 2;
    KyGeVector2d along = (riser.right - riser.left).normal();
    along.rotateBy(mLook.breakAngle);
    const KyGeVector2d across = along.perpVector();
    mPlan.breakMiddle = middle;
    mPlan.breakDirection = along;
    mPlan.breakLine.push_back(middle - along * half);
    const double size = std::min(mLook.markSize, half);
    if (size > 0.0)
      for (const KyGePoint2d& p : stairMarkPoints(mLook.markShape))
        mPlan.breakLine.push_back(middle + along * (p.x * size) + across * (p.y * size));
    mPlan.breakLine.push_back(middle + along * half);
  }

  void addNumbers()
  {
    if (!mLook.numbersShown)
      return;
    const bool above = mLook.numbersAbove && mLook.aboveCut != kQorStairAboveLeftOut;
    const int last = mBreak < 0 || above ? mStair.riserCount() : mBreak;
    for (int riser = 0; riser < last; ++riser) {
      const std::unique_ptr<QorGePolyline2d> curve = mStair.riserLine(riser);
      if (!curve || curve->numSegments() == 0)
        continue;
      const QorStairLine line{curve->startPoint(), curve->endPoint()};
      const KyGeVector2d along = (line.right - line.left).normal();
      const KyGePoint2d at = stairLineMiddle(line) + along * mLook.numberOffset.x +
                             along.perpVector() * mLook.numberOffset.y;
      mPlan.numbers.push_back({at, along, std::to_string(mLook.firstNumber + riser)});
    }
  }

  const QorDbStair& mStair;
  const QorStairPlanLook& mLook;
  const int mBreak;
  bool mAbove = false;
  std::vector<KyGePoint2d> mWalkAbove;
  QorStairPlanLines mPlan;
};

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

/// Keeps the body `make` answers; a piece the modeller refuses (an outline
/// without area, corners without volume) is left out of the stair's model.
template <class Make> void addBody(std::vector<Formix::Body>& bodies, Make&& make)
{
  Formix::Body body;
  if (Formix::attempt([&] { body = make(); }) == Formix::eOk && !body.isNull())
    bodies.push_back(std::move(body));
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
  addBody(bodies, [&] {
    return Formix::Body::extrusion(points.data(), nullptr, int(points.size()),
                                   Formix::Vector3d(0, 0, 1), Formix::Vector3d(0, 0, top - bottom));
  });
}

/// The outline of a spiral flight's tread between two risers: along the
/// right arc up the stair and back along the left one, each in `facets`
/// chords of the tread's share of the flight's sweep.
std::vector<KyGePoint2d> stairSectorOutline(const QorStairFlight& flight, const QorStairLine& below,
                                            const QorStairLine& above, int facets)
{
  const KyGePoint2d centre = flight.spiralCenter();
  const double share = flight.sweep() / std::max(1, flight.getRiserCount() - 1);
  const auto arc = [&](const KyGePoint2d& from, const KyGePoint2d& to, double turn,
                       std::vector<KyGePoint2d>& points) {
    const KyGeVector2d start = from - centre;
    const double radius = start.length();
    const double first = std::atan2(start.y, start.x);
    for (int k = 1; k < facets; ++k) {
      const double angle = first + turn * k / facets;
      points.push_back(centre + KyGeVector2d(std::cos(angle), std::sin(angle)) * radius);
    }
    points.push_back(to);
  };
  std::vector<KyGePoint2d> outline{below.left, below.right};
  arc(below.right, above.right, share, outline);
  outline.push_back(above.left);
  arc(above.left, below.left, -share, outline);
  outline.pop_back();
  return outline;
}

/// How many chords each tread's arcs of a spiral flight take: the flight's
/// outer arc faceted as the drawing facets arcs, shared by its treads.
int stairSectorFacets(const QorStairFlight& flight, const QorStairModelLook& look)
{
  QorStairLine foot;
  if (!flight.isSpiral() || flight.getRiserCount() < 2 || !flight.riserLine(0, foot))
    return 1;
  const KyGePoint2d centre = flight.spiralCenter();
  const double outer = std::max(foot.left.distanceTo(centre), foot.right.distanceTo(centre));
  const int facets =
      qorCountArcFacets(look.facetDeviation, outer, std::abs(flight.sweep()), look.maxFacets);
  const int treads = flight.getRiserCount() - 1;
  return std::max(1, (facets + treads - 1) / treads);
}

/// How deep the steps reach below their risers' feet and the landings
/// below their tops: the deepest waist of the stringers anchored below.
double stairWaist(const QorStairModelLook& look)
{
  double waist = 0.0;
  bool below = false;
  for (const QorStairStringer& stringer : look.stringers) {
    if (stringer.anchorType() != QorStairStringer::kAnchorBelow)
      continue;
    below = true;
    waist = std::max(waist, stringer.waistThicknessA());
  }
  return below ? waist : kStairBodyDepth;
}

/// Each tread as a block from its nosing back to the riser below (a sector
/// on a spiral), its top at the tread's height and its underside the waist
/// below the riser's foot. Returns the height the flight reaches.
double addFlightSteps(std::vector<Formix::Body>& bodies, const QorStairFlight& flight,
                      const QorStairModelLook& look, double waist)
{
  const double riser = flight.getRiserHeight();
  const int facets = stairSectorFacets(flight, look);
  QorStairLine below, above;
  for (int i = 0; i + 1 < flight.getRiserCount(); ++i) {
    [[maybe_unused]] const bool inFlight =
        flight.riserLine(i, below) && flight.riserLine(i + 1, above);
    assert(inFlight && "a riser below the flight's count is in the flight");
    const double top = (flight.firstRiser() + i + 1) * riser;
    const std::vector<KyGePoint2d> outline =
        flight.isSpiral()
            ? stairSectorOutline(flight, below, above, facets)
            : std::vector<KyGePoint2d>{below.left, below.right, above.right, above.left};
    addPrism(bodies, outline, std::max(0.0, top - riser - waist), top);
  }
  double foot = 0.0, reached = 0.0;
  flight.getElevations(foot, reached);
  return reached;
}

/// Where a stringer lies across a flight `width` wide: from its left edge
/// to how far in, its nearer side first.
std::pair<double, double> stringerAcross(const QorStairStringer& stringer, double width)
{
  switch (stringer.anchorType()) {
  case QorStairStringer::kAnchorRight:
    return {width - stringer.offset() - stringer.width(), width - stringer.offset()};
  case QorStairStringer::kAnchorCenter: {
    const double middle = width / 2 + stringer.offset();
    return {middle - stringer.width() / 2, middle + stringer.width() / 2};
  }
  default:
    return {stringer.offset(), stringer.offset() + stringer.width()};
  }
}

/// A stringer beside a straight flight's treads: a band along the line of
/// its nosings from the foot to the top, its waist below that line and its
/// total thickness above it (A at the foot, B at the top), cut off at the
/// stair's base.
void addStringer(std::vector<Formix::Body>& bodies, const QorStairFlight& flight,
                 const QorStairStringer& stringer)
{
  QorStairLine foot, top;
  const int count = flight.getRiserCount();
  if (count < 2 || !flight.riserLine(0, foot) || !flight.riserLine(count - 1, top))
    return;
  const KyGeVector2d across2d = foot.right - foot.left;
  const double width = across2d.length();
  const double length = stairLineMiddle(foot).distanceTo(stairLineMiddle(top));
  if (!(width > 0.0) || !(length > 0.0))
    return;
  const KyGeVector2d across = across2d / width;
  const KyGeVector2d up = (stairLineMiddle(top) - stairLineMiddle(foot)) / length;
  const double z0 = flight.firstRiser() * flight.getRiserHeight();
  const double z1 = (flight.firstRiser() + count - 1) * flight.getRiserHeight();
  const double under0 = z0 - stringer.waistThicknessA(), under1 = z1 - stringer.waistThicknessB();
  std::vector<std::pair<double, double>> section; // along, height
  if (under0 >= 0.0) {
    section.push_back({0.0, under0});
  } else {
    section.push_back({0.0, 0.0});
    if (under1 > 0.0)
      section.push_back({length * -under0 / (under1 - under0), 0.0});
  }
  section.push_back({length, std::max(0.0, under1)});
  section.push_back({length, z1 + stringer.totalThicknessB()});
  // A stringer with no thickness above the line starts on the base at the
  // foot: the corner is there once.
  if (const double topAtFoot = z0 + stringer.totalThicknessA(); topAtFoot > section.front().second)
    section.push_back({0.0, topAtFoot});
  const auto [nearSide, farSide] = stringerAcross(stringer, width);
  const KyGePoint2d base = foot.left + across * nearSide;
  std::vector<Formix::Point3d> points;
  for (const auto& [along, height] : section) {
    const KyGePoint2d p = base + up * along;
    points.emplace_back(p.x, p.y, height);
  }
  const KyGeVector2d reach = across * (farSide - nearSide);
  addBody(bodies, [&] {
    return Formix::Body::extrusion(points.data(), nullptr, int(points.size()),
                                   Formix::Vector3d(across.x, across.y, 0),
                                   Formix::Vector3d(reach.x, reach.y, 0));
  });
}

/// A stringer beside a spiral flight's sectors: the band between its radii
/// along the arc from the foot riser to the top one, its waist below the
/// line of the nosings and its total thickness above it as on a straight
/// flight, in one piece per chord the treads' arcs are faceted into.
void addSpiralStringer(std::vector<Formix::Body>& bodies, const QorStairFlight& flight,
                       const QorStairStringer& stringer, int facets)
{
  QorStairLine foot;
  const int count = flight.getRiserCount();
  if (count < 2 || !flight.riserLine(0, foot))
    return;
  const KyGePoint2d centre = flight.spiralCenter();
  const double leftRadius = foot.left.distanceTo(centre);
  const double rightRadius = foot.right.distanceTo(centre);
  const double width = std::abs(rightRadius - leftRadius);
  if (!(width > 0.0))
    return;
  // Across the flight from its left side is outwards or inwards by the way
  // it turns.
  const double outwards = (rightRadius - leftRadius) / width;
  const auto [nearSide, farSide] = stringerAcross(stringer, width);
  const double radii[2] = {leftRadius + outwards * nearSide, leftRadius + outwards * farSide};
  const KyGeVector2d start = foot.left - centre;
  const double first = std::atan2(start.y, start.x);
  const double z0 = flight.firstRiser() * flight.getRiserHeight();
  const double rise = (count - 1) * flight.getRiserHeight();
  const int pieces = std::max(1, facets) * (count - 1);
  const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  for (int k = 0; k < pieces; ++k) {
    std::vector<Formix::Point3d> corners;
    for (const int end : {k, k + 1}) {
      const double t = double(end) / pieces;
      const double angle = first + flight.sweep() * t;
      const double line = z0 + rise * t;
      const double under =
          std::max(0.0, line - lerp(stringer.waistThicknessA(), stringer.waistThicknessB(), t));
      const double over = line + lerp(stringer.totalThicknessA(), stringer.totalThicknessB(), t);
      for (const double radius : radii)
        for (const double z : {under, over})
          corners.emplace_back(centre.x + radius * std::cos(angle),
                               centre.y + radius * std::sin(angle), z);
    }
    addBody(bodies, [&] { return Formix::Body::convexHull(corners.data(), int(corners.size())); });
  }
}

} // namespace

QorStairPlanLook QorStairPlanLook::of(const QorStairPlanDispData& data, double cutHeight)
{
  QorStairPlanLook look;
  look.cutHeight = cutHeight;
  look.aboveCut = data.aboveCut;
  look.walkingLineAbove = data.walkingLineAbove != 0;
  look.numbersAbove = data.numbersAbove != 0;
  look.markShape = data.markShape;
  look.markSize = data.markSize;
  look.breakAngle = data.breakAngle;
  look.markBlock = data.markBlock;
  look.numbersShown = data.numbersShown != 0;
  look.firstNumber = data.firstNumber;
  look.numberOffset = data.numberOffset;
  look.numberSize = data.numberSize;
  look.numberTextStyle = data.numberTextStyle;
  return look;
}

QorStairPlanLines qorStairPlanLines(const QorDbStair& stair, const QorStairPlanLook& look)
{
  return QorStairPlanBuilder(stair, look).build();
}

QorStairModelLook QorStairModelLook::of(const QorDbStairStyle* style, KyDbDatabase* database)
{
  QorStairModelLook look;
  if (style)
    for (int i = 0; i < style->stringerCount(); ++i)
      look.stringers.push_back(*style->stringer(i));
  if (database)
    qorGetFacetSettings(database, look.facetDeviation, look.maxFacets);
  return look;
}

std::vector<Formix::Body> qorStairModelBodies(const QorDbStair& stair,
                                              const QorStairModelLook& look)
{
  std::vector<Formix::Body> bodies;
  // Room for a block a tread and a plate a landing at once: growing by each
  // flight's share instead moves every body made before it, once a flight.
  bodies.reserve(std::size_t(std::max(0, stair.riserCount() + stair.componentCount())));
  const double waist = stairWaist(look);
  // A landing lies at the height the flight before it reaches.
  double reached = 0.0;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent& component = *stair.component(i);
    const QorStairFlight* flight = QorStairFlight::cast(&component);
    if (!flight) {
      addPrism(bodies, component.outline(), std::max(0.0, reached - waist), reached);
      continue;
    }
    reached = addFlightSteps(bodies, *flight, look, waist);
    for (const QorStairStringer& stringer : look.stringers) {
      if (stringer.anchorType() == QorStairStringer::kAnchorBelow)
        continue;
      if (flight->isSpiral())
        addSpiralStringer(bodies, *flight, stringer, stairSectorFacets(*flight, look));
      else
        addStringer(bodies, *flight, stringer);
    }
  }
  return bodies;
}

std::shared_ptr<const QorStairModelCache> qorStairModelFor(const QorDbStair& stair,
                                                           const QorStairModelLook& look)
{
  const std::shared_ptr<const QorStairModelCache>& kept = stair.modelCache();
  if (kept && kept->look == look && kept->made == stair.data())
    return kept;
  auto made = std::make_shared<QorStairModelCache>();
  made->made = stair.data().copy();
  made->look = look;
  made->bodies = qorStairModelBodies(stair, look);
  stair.keepModelCache(made);
  return made;
}

const KyRxClass* QorDbDispRepStairPlan::objectClass() const
{
  return QorDbStair::desc();
}

Kymo::ErrorStatus QorDbDispRepStairPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kStairPlanCategory, name);
}

const KyRxClass* QorDbDispRepStairPlan::dispPropsClass() const
{
  return QorDbDispPropsStairPlan::desc();
}

namespace {

/// The look the stair's plan display properties give it, the cut height its
/// own or the display configuration's; the plain look without properties.
QorStairPlanLook stairPlanLook(const QorDbDispRep& rep, const QorDbStair& stair,
                               const QorStreamKymo& stream)
{
  QorDbDispProps* props = nullptr;
  if (rep.openDispPropsForPath({&stair}, props) != Kymo::eOk || !props)
    return {};
  QorStairPlanLook look;
  if (const auto* plan = QorDbDispPropsStairPlan::cast(props)) {
    double cut = plan->planOtherDistance1();
    // Without a display configuration there is no cut of its own to take: the
    // stair keeps its own rather than breaking at its foot.
    const bool configurationsCut =
        plan->planOtherFlag3() && stream.currentDisplayConfiguration() != nullptr;
    qorGetCutPlaneHeight(stair, stream, cut, configurationsCut, cut);
    look = QorStairPlanLook::of(plan->data(), cut);
  }
  props->close();
  return look;
}

/// The stair's parts lie in its own coordinates, as its railings and what is
/// anchored to its landings read them: they are drawn through its placement,
/// so a moved or copied stair draws where it went.
class StairPlacement {
public:
  StairPlacement(QorStreamKymo& stream, const QorDbStair& stair)
      : mStream(stream), mPushed(stair.ecsMatrix() != nullptr)
  {
    // A refused push is taken back by its pop as well.
    if (mPushed)
      mStream.pushModelTransform(*stair.ecsMatrix());
  }
  ~StairPlacement()
  {
    if (mPushed)
      mStream.popModelTransform();
  }
  StairPlacement(const StairPlacement&) = delete;
  StairPlacement& operator=(const StairPlacement&) = delete;

private:
  QorStreamKymo& mStream;
  bool mPushed;
};

void drawStairMarkBlock(QorStreamKymo& stream, const QorStairPlanLines& plan, KyDbObjectId id)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
  if (!block)
    return;
  const KyGeVector2d across = plan.breakDirection.perpVector();
  KyGeMatrix3d placed;
  placed.setCoordSystem({plan.breakMiddle.x, plan.breakMiddle.y, 0.0},
                        {plan.breakDirection.x, plan.breakDirection.y, 0.0},
                        {across.x, across.y, 0.0}, KyGeVector3d::kZAxis);
  if (stream.pushModelTransform(placed) != Kymo::eOk)
    return;
  stream.drawBlock(block.get(), {});
  stream.popModelTransform();
}

/// The numbers in their own text style, or in the drawing's "Standard" when
/// they have none or it is gone.
void drawStairNumbers(QorStreamKymo& stream, const QorStairPlanLines& plan,
                      const QorStairPlanLook& look)
{
  const bool styled =
      !look.numberTextStyle.isNull() &&
      bool(KyDbOpenGuard<KyDbTextStyleTableRecord>(look.numberTextStyle, KyDbOpenMode::eForRead));
  const KyGiTextStyle style = qorTextStyleOf(look.numberTextStyle, look.numberSize, 0.0);
  for (const QorStairRiserNumber& number : plan.numbers) {
    const KyGePoint3d at(number.at.x, number.at.y, 0.0);
    const KyGeVector3d direction(number.direction.x, number.direction.y, 0.0);
    if (styled)
      stream.text(at, KyGeVector3d::kZAxis, direction, number.text.c_str(), -1, false, style);
    else
      stream.textWithHeight(at, KyGeVector3d::kZAxis, direction, look.numberSize, 1.0, 0.0,
                            number.text.c_str());
  }
}

} // namespace

int QorDbDispRepStairPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbStair* stair = stairDrawn(stream);
  if (!stair || stair->componentCount() == 0)
    return 0;
  const QorStairPlanLook look = stairPlanLook(*this, *stair, *stream);
  const QorStairPlanLines plan = qorStairPlanLines(*stair, look);
  const StairPlacement placed(*stream, *stair);
  for (const std::vector<KyGePoint2d>& outline : plan.outlines)
    drawPlanPolyline(*stream, outline);
  for (const QorStairLine& tread : plan.treads)
    drawPlanPolyline(*stream, {tread.left, tread.right});
  drawPlanPolyline(*stream, plan.walkingLine);
  drawPlanPolyline(*stream, plan.arrow);
  drawPlanPolyline(*stream, plan.breakLine);
  if (!plan.breakLine.empty() && look.markShape == kQorStairMarkBlock)
    drawStairMarkBlock(*stream, plan, look.markBlock);
  drawStairNumbers(*stream, plan, look);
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
  QorDbStairStyle* style = nullptr;
  if (stair->styleId().isNull() ||
      QorDbStairStyle::open(style, stair->styleId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    style = nullptr;
  const QorStairModelLook look = QorStairModelLook::of(style, stair->database());
  if (style)
    style->close();
  // Held for the draw: a change made while drawing replaces the stair's
  // model, never the bodies drawn from.
  const std::shared_ptr<const QorStairModelCache> model = qorStairModelFor(*stair, look);
  const StairPlacement placed(*stream, *stair);
  for (const Formix::Body& body : model->bodies)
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
