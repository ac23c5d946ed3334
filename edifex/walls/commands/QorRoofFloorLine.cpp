// QorRoofFloorLine.cpp - the roof and floor line commands and the projection
// of polylines and sections onto a wall's line.
#include "QorRoofFloorLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyEdUi.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbWall.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorSectionOutlines.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallCutLineShape.h"
#include "QorWallPicks.h"
#include "QorWallRecords.h"

namespace {

using Point = QorWallCutLine::Point;

constexpr unsigned kRoofLinePromptText = 6004;
constexpr unsigned kFloorLinePromptText = 6003;
constexpr unsigned kCutLineWallsText = 6196;
constexpr unsigned kCutLineOffsetText = 6182;
constexpr unsigned kCutLinePolylineText = 6198;
constexpr unsigned kCutLineFitObjectsText = 6197;
constexpr unsigned kProjectedCountText = 3714;
constexpr unsigned kNoSectionText = 3712;
constexpr unsigned kFittedCountText = 3713;
constexpr unsigned kInvalidOutlineText = 4272;
/// Parameters of the baseline within this are the start.
constexpr double kCutLineParamTolerance = 1e-8;

/// The offset last given, shared by both commands.
double gCutLineOffset = 0.0;

// Read from the global tolerance at each call and not cached, so a change to that tolerance takes
// effect at once.
double pointTolerance()
{
  return KyGeContext::gTol.equalPoint();
}

/// The walls and curtain walls the user picks; empty when none was given.
KyDbObjectIdArray selectCutLineElements()
{
  // A refused drawing looks like an empty pick to the callers: they return, or loop over nothing,
  // without a message of their own.
  if (qorRefuseNewerDrawing())
    return {};
  QorUiPrEntitySet select(qorEdifexText(kCutLineWallsText).c_str());
  select.addClass(QorDbWall::desc(), 0);
  select.addClass(QorDbCurtainWallLayout::desc(), 0);
  select.setOptionP(true);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// Runs the step on each element opened in that mode; failures are skipped.
template <class Step>
void forEachElement(const KyDbObjectIdArray& ids, KyDbOpenMode mode, Step step)
{
  // The guard lives for one turn of the loop, so an element is closed again before the next one is
  // opened. Ids of a class without cut lines are passed over here, so a step may rely on having
  // one.
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<KyDbEntity> element(id, mode); element && qorHasCutLines(element.get()))
      step(*element);
}

void printCount(unsigned text, int count)
{
  kyutPrintf(qorEdifexText(text).c_str(), count);
}

/// Drops `count` points off the chain's front.
void dropFront(std::vector<KyGePoint2d>& chain, std::size_t count)
{
  chain.erase(chain.begin(), chain.begin() + std::ptrdiff_t(count));
}

/// The point of the segment at x.
KyGePoint2d atX(const KyGePoint2d& a, const KyGePoint2d& b, double x)
{
  // The two points must differ in x. trimChain keeps to this: it calls with one point on either
  // side of the cut.
  const double t = (x - a.x) / (b.x - a.x);
  return {x, a.y + (b.y - a.y) * t};
}

/// A closed chain walked along its lower (roof) or upper (floor) side from
/// the point of least x to that of greatest x.
std::vector<KyGePoint2d> closedChainSide(const std::vector<KyGePoint2d>& ring, bool roof)
{
  // Points whose x agrees within the tolerance are told apart by height, the lowest for a roof and
  // the highest for a floor. That leaves the vertical ends of a rectangle out of the side.
  const double tol = pointTolerance();
  const auto better = [&](std::size_t candidate, std::size_t held, bool least) {
    const double dx = ring[candidate].x - ring[held].x;
    if (std::fabs(dx) > tol)
      return least ? dx < 0.0 : dx > 0.0;
    return roof ? ring[candidate].y < ring[held].y : ring[candidate].y > ring[held].y;
  };
  // For (0,0), (10,0), (10,3), (0,3) the doubled area is 60, so counter-clockwise. A roof walks
  // forwards from index 0 to 1 and gives (0,0), (10,0); a floor walks backwards from index 3 to 2
  // and gives (0,3), (10,3).
  std::size_t first = 0, last = 0;
  double area = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (better(i, first, true))
      first = i;
    if (better(i, last, false))
      last = i;
    const KyGePoint2d& a = ring[i];
    const KyGePoint2d& b = ring[(i + 1) % ring.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // Counter-clockwise, the lower side runs forwards from the least x.
  const bool forwards = (area >= 0.0) == roof;
  // Adding n before taking 1 off keeps the unsigned index from wrapping below zero. If first and
  // last are the same point the side has one point, and the caller's test for extent then turns it
  // down.
  const std::size_t n = ring.size();
  std::vector<KyGePoint2d> side{ring[first]};
  for (std::size_t i = first; i != last;) {
    i = forwards ? (i + 1) % n : (i + n - 1) % n;
    side.push_back(ring[i]);
  }
  return side;
}

/// Keeps one point before 0 and one past the length, then cuts the end
/// segments there; false when nothing of extent is left.
bool trimChain(std::vector<KyGePoint2d>& chain, double length)
{
  const auto firstInside =
      std::find_if(chain.begin(), chain.end(), [](const KyGePoint2d& p) { return p.x >= 0.0; });
  // The whole chain lies before the element's start, so none of it can shape the line.
  if (firstInside == chain.end())
    return false;
  // The one point kept before 0 is needed for the slope of the first segment: without it the
  // height at 0 could not be worked out.
  if (const auto before = std::size_t(firstInside - chain.begin()); before > 1)
    dropFront(chain, before - 1);
  const auto lastInside = std::find_if(chain.rbegin(), chain.rend(),
                                       [&](const KyGePoint2d& p) { return p.x <= length; });
  if (lastInside == chain.rend())
    return false;
  if (const auto after = std::size_t(lastInside - chain.rbegin()); after > 1)
    chain.resize(chain.size() - (after - 1));
  const double tol = pointTolerance();
  // This test comes before the cuts because they read a second point at either end.
  if (chain.size() < 2 || std::fabs(chain.front().x - chain.back().x) <= tol)
    return false;
  // With a length of 10, the chain (-5,0), (20,25) becomes (0,5), (20,25) here, and the cut at the
  // other end then makes it (0,5), (10,15).
  if (chain[0].x < 0.0)
    chain[0] = atX(chain[0], chain[1], 0.0);
  if (const std::size_t n = chain.size(); chain[n - 1].x > length)
    chain[n - 1] = atX(chain[n - 2], chain[n - 1], length);
  return true;
}

/// The chain's height as the line keeps it: above the top for a roof line.
double lineHeight(const KyGePoint2d& point, bool roof, double baseHeight)
{
  // With a base height of 3000 a roof point at 3200 is kept as 200 and one at 2800 as -200; a
  // floor point keeps its height as it is.
  return roof ? point.y - baseHeight : point.y;
}

QorWallCutLineVertex chainVertex(double along, double height, bool roof)
{
  return {along, QorWallCutLineVertex::kFromStart, height,
          roof ? QorWallCutLineVertex::kFromTop : QorWallCutLineVertex::kFromBottom};
}

/// An end vertex of the default line given the height (none when zero).
void raiseEnd(QorWallCutLine& line, int index, double height)
{
  // A height within the tolerance leaves the default vertex as it was, rather than storing a tiny
  // offset.
  if (std::fabs(height) <= pointTolerance())
    return;
  QorWallCutLineVertex vertex = *line.vertexAt(index);
  vertex.verticalOffset = height;
  line.setVertexAt(index, vertex);
}

void insertBeforeLast(QorWallCutLine& line, const QorWallCutLineVertex& vertex)
{
  // The end vertex stays last, so repeated calls put their vertices in the order of the calls.
  // Callers must therefore go from left to right.
  line.insertVertex(line.vertexCount() - 1, vertex);
}

/// Sample points of the arc from its start, without its end.
void addArcPoints(const KyGeCircArc3d& arc, double deviation, int maxFacets,
                  std::vector<KyGePoint3d>& points)
{
  // The end is left out because the next segment begins there. At least one step is taken, so even
  // a tiny arc gives its start point.
  const double sweep = arc.endAng() - arc.startAng();
  const int steps = std::max(1, qorCountArcFacets(deviation, arc.radius(), sweep, maxFacets));
  for (int i = 0; i < steps; ++i)
    points.push_back(arc.evalPoint(arc.startAng() + sweep * i / steps));
}

void addDistinct(std::vector<KyGePoint3d>& points, const KyGePoint3d& point)
{
  // Only the last point is compared, so a path that comes back to an earlier place keeps that
  // point.
  if (points.empty() || !points.back().isEqualTo(point))
    points.push_back(point);
}

/// The element's frame: from world into its own coordinates.
KyGeMatrix3d toElementFrame(const KyDbEntity& element)
{
  KyGeMatrix3d ecs;
  element.getEcs(ecs);
  return ecs.inverse();
}

/// What a baseline curve is, for sampling.
QorBaselineShape baselineShapeOf(const KyDbEntity& element, const KyDbCurve& curve)
{
  QorBaselineShape shape;
  // A straight wall baseline keeps the default kind; for an arc the sweep is the length divided by
  // the radius.
  if (const auto* wall = QorDbWall::cast(&element)) {
    const QorWallBaseline baseline = wall->baselineGeometry();
    if (baseline.isArc()) {
      shape.kind = QorBaselineShape::kArc;
      shape.radius = baseline.radius();
      shape.sweep = baseline.length() / baseline.radius();
    }
    return shape;
  }
  // A curtain wall baseline of kind 2, or one whose length can't be measured, is sampled by its
  // length instead of by a radius.
  double end = 0.0, along = 0.0;
  const auto* curtain = QorDbCurtainWallLayout::cast(&element);
  if (!curtain || curtain->baselineKind() == 2 || curve.getEndParam(end) != Kymo::eOk ||
      curve.getDistAtParam(end, along) != Kymo::eOk) {
    shape.kind = QorBaselineShape::kOther;
    return shape;
  }
  if (curtain->baselineKind() == 1) {
    KyGePoint3d start, finish;
    curve.getStartPoint(start);
    curve.getEndPoint(finish);
    const double chord = start.distanceTo(finish);
    shape.kind = QorBaselineShape::kArc;
    // The radius from the chord and the length: solved by a few halvings.
    double lo = 1e-9, hi = 2.0 * M_PI;
    // For an arc, chord / length = 2 sin(sweep / 2) / sweep, which falls from 1 to 0 as the sweep
    // grows to a full turn. A trial chord that is too long means a larger sweep, so the lower
    // bound moves up. A length of 31.416 with a chord of 20 settles at a sweep of pi and a radius
    // of 10.
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2.0;
      (2.0 * std::sin(mid / 2.0) / mid * along > chord ? lo : hi) = mid;
    }
    shape.sweep = lo;
    shape.radius = along / lo;
  }
  return shape;
}

// The option table holds plain functions without arguments, so the choice of roof or floor is
// carried as a template argument in this wrapper and the four after it.
template <bool Roof> void offsetOption()
{
  qorRoofFloorLineOffset(Roof);
}
template <bool Roof> void projectOption()
{
  qorRoofFloorLineProject(Roof);
}
template <bool Roof> void generateOption()
{
  qorRoofFloorLineGenerate(Roof);
}
template <bool Roof> void autoOption()
{
  qorRoofFloorLineAuto(Roof);
}
template <bool Roof> void resetOption()
{
  qorRoofFloorLineReset(Roof);
}

// The rows stand in the same order as the handlers in kCutLineOptions, and both lists are passed
// on side by side. A new keyword needs its handler at the same position.
constexpr QorWallKeywordRow kRoofLineKeywords[] = {
    {5322, "Offset", 4735, 1}, {5323, "Project", 4736, 1}, {5321, "Generate", 4734, 1},
    {5320, "Auto", 4733, 1},   {5324, "Reset", 4737, 1},
};
constexpr QorWallKeywordRow kFloorLineKeywords[] = {
    {5308, "Offset", 4721, 1}, {5309, "Project", 4722, 1}, {5307, "Generate", 4720, 1},
    {5306, "Auto", 4719, 1},   {5310, "Reset", 4723, 1},
};
template <bool Roof>
constexpr std::array<void (*)(), 5> kCutLineOptions = {&offsetOption<Roof>, &projectOption<Roof>,
                                                       &generateOption<Roof>, &autoOption<Roof>,
                                                       &resetOption<Roof>};

} // namespace

void qorRoofLineCommand()
{
  qorRunWallKeywords(kRoofLinePromptText, kRoofLineKeywords, kCutLineOptions<true>);
}

void qorFloorLineCommand()
{
  qorRunWallKeywords(kFloorLinePromptText, kFloorLineKeywords, kCutLineOptions<false>);
}

void qorRoofFloorLineOffset(bool roof)
{
  const KyDbObjectIdArray ids = selectCutLineElements();
  if (ids.empty())
    return;
  QorUiPrDistDef ask(qorEdifexText(kCutLineOffsetText).c_str(), nullptr, kQorAnyValue,
                     gCutLineOffset);
  // A cancelled prompt or a value that is not finite leaves both the elements and the remembered
  // offset unchanged.
  if (ask.acquire() != kQorPromptValue || !std::isfinite(ask.value()))
    return;
  gCutLineOffset = ask.value();
  forEachElement(ids, KyDbOpenMode::eForWrite, [&](KyDbEntity& element) {
    // The change is made on a copy of the held line, or on a new default line when there is none
    // or it has no vertices. The element is altered only when the finished line is handed over.
    const QorWallCutLine* held = qorElementCutLine(&element, roof);
    auto line = held && held->vertexCount() > 0 ? std::make_unique<QorWallCutLine>(*held)
                                                : qorDefaultCutLine(roof);
    for (int i = 0; i < line->vertexCount(); ++i) {
      QorWallCutLineVertex vertex = *line->vertexAt(i);
      // The offset adds to what the vertex already has, so the line keeps its shape and giving 200
      // twice raises it by 400.
      vertex.verticalOffset += gCutLineOffset;
      line->setVertexAt(i, vertex);
    }
    qorSetElementCutLine(&element, roof, std::move(line));
  });
}

void qorRoofFloorLineProject(bool roof)
{
  const KyDbObjectIdArray ids = selectCutLineElements();
  if (ids.empty())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kCutLinePolylineText).c_str());
  pick.addClass(KyDbPolyline::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  // The result is not needed here, as the call prints the count itself.
  qorProjectCutLinesOnPolyline(ids, pick.objectId(), roof);
}

void qorRoofFloorLineGenerate(bool roof)
{
  // Only the line's points are read, so the elements are opened for read; an empty pick simply
  // draws nothing.
  forEachElement(selectCutLineElements(), KyDbOpenMode::eForRead, [&](KyDbEntity& element) {
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->setDatabaseDefaults(element.database());
    unsigned index = 0;
    for (const Point& point : qorElementLinePoints(&element, roof))
      polyline->addVertexAt(index++, KyGePoint2d(point.along, point.height));
    // Its own x and y lie along the element's X and Z.
    polyline->setNormal(-KyGeVector3d::kYAxis);
    // The polyline is built in the element's own frame and carried to the world last. A vertex
    // (1000, 3000) stands for the element's point (1000, 0, 3000), so the outline lies in the
    // wall's plane wherever the wall stands.
    KyGeMatrix3d ecs;
    element.getEcs(ecs);
    polyline->transformBy(ecs);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(polyline), id);
  });
}

void qorRoofFloorLineReset(bool roof)
{
  // Handing over a null line is how an element goes back to its default; qorCutLineFromPoints
  // relies on the same when there was no old line to restore.
  forEachElement(selectCutLineElements(), KyDbOpenMode::eForWrite,
                 [&](KyDbEntity& element) { qorSetElementCutLine(&element, roof, nullptr); });
}

void qorRoofFloorLineAuto(bool roof)
{
  const KyDbObjectIdArray ids = selectCutLineElements();
  if (!ids.empty())
    qorAutoProjectCutLines(ids, roof);
}

bool qorProjectCutLinesOnPolyline(const KyDbObjectIdArray& ids, KyDbObjectId polylineId, bool roof)
{
  KyDbOpenGuard<KyDbPolyline> polyline(polylineId, KyDbOpenMode::eForRead);
  if (!polyline)
    return false;
  double deviation = 0.5;
  int maxFacets = 128;
  qorGetFacetSettings(polyline->database(), deviation, maxFacets);
  // The polyline is sampled once here, before the loop, and the samples serve all the elements.
  QorCutLineProjector projector(*polyline, deviation, maxFacets);
  int changed = 0;
  // Elements are opened as plain objects: the projector itself turns down an unsuitable class with
  // 3, which is then not counted.
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<KyDbObject> element(id, KyDbOpenMode::eForWrite); element)
      changed += projector.project(element.get(), roof) == 0;
  printCount(kProjectedCountText, changed);
  // An element that could not be opened counts as not changed and makes the result false. An empty
  // list gives true, with a count of 0 printed.
  return changed == int(ids.size());
}

QorCutLinePolyline qorCutLinePolylinePoints(const KyDbPolyline& polyline, double deviation,
                                            int maxFacets)
{
  QorCutLinePolyline out;
  out.closed = polyline.isClosed();
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    KyGeCircArc3d arc;
    // An arc whose geometry can't be read falls through to the code below and gives its start
    // vertex only.
    if (polyline.segType(i) == KyDbPolyline::kArc && polyline.getArcSegAt(i, arc) == Kymo::eOk) {
      std::vector<KyGePoint3d> along;
      addArcPoints(arc, deviation, maxFacets, along);
      for (const KyGePoint3d& point : along)
        addDistinct(out.points, point);
      continue;
    }
    KyGePoint3d point;
    if (polyline.getPointAt(i, point) == Kymo::eOk)
      addDistinct(out.points, point);
  }
  return out;
}

bool qorCutLineChain(const std::vector<KyGePoint3d>& points, bool closed,
                     const KyGeMatrix3d& toElement, double length, bool roof,
                     std::vector<KyGePoint2d>& chain)
{
  // After a false return the chain may hold part of the points, so it must be used only after
  // true.
  chain.clear();
  chain.reserve(points.size());
  const double tol = pointTolerance();
  for (const KyGePoint3d& world : points) {
    const KyGePoint3d local = KyGePoint3d(world).transformBy(toElement);
    // The depth across the wall is dropped, so a polyline drawn in front of or behind the wall
    // projects the same way.
    const KyGePoint2d point(local.x, local.z);
    // A coordinate that is not finite would upset the comparisons that order and trim the chain,
    // so the whole chain is refused.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
      return false;
    // Duplicates are looked for again after flattening, because points that differ only in depth
    // fall together here.
    if (chain.empty() || !chain.back().isEqualTo(point))
      chain.push_back(point);
  }
  // A path that ends on its first point would otherwise hold that point twice.
  if (chain.size() >= 2 && chain.back().isEqualTo(chain.front()))
    chain.pop_back();
  if (chain.size() < 2)
    return false;
  // An open polyline may be drawn either way, while the trimming and the line's vertices need the
  // least x first.
  if (!closed && chain.front().x > chain.back().x)
    std::reverse(chain.begin(), chain.end());
  else if (closed)
    chain = closedChainSide(chain, roof);
  // A chain without width, such as a vertical line, gives no height along the wall.
  if (std::fabs(chain.front().x - chain.back().x) <= tol)
    return false;
  return trimChain(chain, length);
}

std::unique_ptr<QorWallCutLine> qorCutLineFromChain(const std::vector<KyGePoint2d>& chain,
                                                    bool roof, double baseHeight, double length)
{
  auto line = qorDefaultCutLine(roof);
  if (chain.size() < 2)
    return line;
  // Example for a roof, base height 3000, length 10000 and chain (2000,3500), (5000,4000),
  // (8000,3500): between the two default ends go (2000,0), (2000,500), (5000,1000), (8000,500) and
  // (8000,0), a raised part with a step at either side.
  const double tol = pointTolerance();
  const KyGePoint2d& first = chain.front();
  const KyGePoint2d& last = chain.back();
  const double firstHeight = lineHeight(first, roof, baseHeight);
  // A chain that begins at the element's start moves the existing start vertex; a vertex inserted
  // there would double it.
  if (first.x <= tol) {
    raiseEnd(*line, 0, firstHeight);
  } else {
    // The vertex at the default level keeps the line flat up to the chain, and the second one at
    // the same x makes the step. Without a height there is no step to make.
    insertBeforeLast(*line, chainVertex(first.x, 0.0, roof));
    if (std::fabs(firstHeight) > tol)
      insertBeforeLast(*line, chainVertex(first.x, firstHeight, roof));
  }
  // When the chain reaches the end, its last point becomes the line's end vertex and is left out
  // of the loop; otherwise the loop inserts it too.
  const bool endsAtEnd = last.x >= length - tol;
  const std::size_t middleEnd = endsAtEnd ? chain.size() - 1 : chain.size();
  for (std::size_t i = 1; i < middleEnd; ++i)
    insertBeforeLast(*line, chainVertex(chain[i].x, lineHeight(chain[i], roof, baseHeight), roof));
  // The end vertex is looked up only now, since the insertions have moved its index.
  const double lastHeight = lineHeight(last, roof, baseHeight);
  if (endsAtEnd)
    raiseEnd(*line, line->vertexCount() - 1, lastHeight);
  else if (std::fabs(lastHeight) > tol)
    insertBeforeLast(*line, chainVertex(last.x, 0.0, roof));
  return line;
}

int qorProjectCutLineOnPolyline(KyDbObject* element, const KyDbPolyline& polyline, bool roof)
{
  double deviation = 0.5;
  int maxFacets = 128;
  qorGetFacetSettings(element ? element->database() : nullptr, deviation, maxFacets);
  // This samples the polyline anew for one element; to project onto many, keep one projector as
  // qorProjectCutLinesOnPolyline does.
  return QorCutLineProjector(polyline, deviation, maxFacets).project(element, roof);
}

QorCutLineProjector::QorCutLineProjector(const KyDbPolyline& polyline, double deviation,
                                         int maxFacets)
    : mPolyline(qorCutLinePolylinePoints(polyline, deviation, maxFacets))
{
}

std::vector<KyGePoint3d> QorCutLineProjector::pointsOver(const KyGeVector3d& direction,
                                                         double start, double length)
{
  const auto& points = mPolyline.points;
  // Finding the lower or upper side of a closed outline takes the whole ring, so nothing can be
  // left out.
  if (mPolyline.closed)
    return points;
  // The keys depend only on the direction, so they are worked out again only when it changes;
  // parallel elements share them whatever their start.
  if (!mHasKeys || !direction.isEqualTo(mDirection)) {
    mDirection = direction;
    mHasKeys = true;
    mKeys.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      mKeys[i] = direction.dotProduct(points[i].asVector());
    mOrder = std::is_sorted(mKeys.begin(), mKeys.end())                     ? 1
             : std::is_sorted(mKeys.begin(), mKeys.end(), std::greater<>()) ? -1
                                                                            : 0;
  }
  // A polyline that doubles back has no single run of points over the extent, so all of them go on
  // and trimChain does the cutting.
  if (mOrder == 0)
    return points;
  // The first point at or past the start and the first past the end, with
  // one more point on either side: what trimming keeps of the whole chain.
  std::size_t from = 0, to = 0;
  // With keys 0, 10, 20, 30, 40, a start of 12 and a length of 10, the bounds are index 2 and 3;
  // widened by one on either side they take the points at 10, 20 and 30.
  if (mOrder > 0) {
    from = std::size_t(std::lower_bound(mKeys.begin(), mKeys.end(), start) - mKeys.begin());
    to = std::size_t(std::upper_bound(mKeys.begin(), mKeys.end(), start + length) - mKeys.begin());
  } else {
    // The keys fall, so the search begins from the far end of the extent and compares with
    // greater: keys 40, 30, 20, 10, 0 with the same extent give 30, 20 and 10.
    from =
        std::size_t(std::lower_bound(mKeys.begin(), mKeys.end(), start + length, std::greater<>()) -
                    mKeys.begin());
    to = std::size_t(std::upper_bound(mKeys.begin(), mKeys.end(), start, std::greater<>()) -
                     mKeys.begin());
  }
  // The neighbours on either side are held to the ends of the list, where there may be none.
  from = from > 0 ? from - 1 : 0;
  to = std::min(points.size(), to + 1);
  return {points.begin() + std::ptrdiff_t(from),
          points.begin() + std::ptrdiff_t(std::max(from, to))};
}

int QorCutLineProjector::project(KyDbObject* element, bool roof)
{
  auto* entity = KyDbEntity::cast(element);
  double baseHeight = 0.0, length = 0.0;
  if (!entity || !qorCutLineElementSize(element, baseHeight, length))
    return 3;
  const KyGeMatrix3d toElement = toElementFrame(*entity);
  // Along the element: x = direction . p + offset.
  const KyGeVector3d direction(toElement(0, 0), toElement(0, 1), toElement(0, 2));
  std::vector<KyGePoint2d> chain;
  // The element's x is 0 where direction . p equals minus the offset, hence the sign. An element
  // along world X that begins at 500 has an offset of -500, so its points are sought from key 500.
  if (!qorCutLineChain(pointsOver(direction, -toElement(0, 3), length), mPolyline.closed, toElement,
                       length, roof, chain))
    return 3;
  return qorSetElementCutLine(element, roof,
                              qorCutLineFromChain(chain, roof, baseHeight, length)) == Kymo::eOk
             ? 0
             : 3;
}

bool qorSampleWallBaseline(const KyDbCurve& curve, const QorBaselineShape& shape, double length,
                           double deviation, std::vector<KyGePoint3d>& points)
{
  points.clear();
  // A deviation of zero can't divide a curve; without a working drawing 0.5 takes its place.
  if (std::fabs(deviation) <= pointTolerance())
    deviation = qorWorkingDatabase() ? qorGetFacetDeviation(qorWorkingDatabase()) : 0.5;
  // The test comes after the replacement, so a deviation taken from the drawing is checked as
  // well. A length of zero or less is refused too.
  if (!std::isfinite(length) || !std::isfinite(deviation) || length <= 0.0)
    return false;
  int count = 1;
  // A negative deviation makes an arc a single step from its start to its end.
  if (shape.kind == QorBaselineShape::kArc)
    count = deviation < 0.0 ? 1 : qorCountArcFacets(deviation, shape.radius, shape.sweep, 128);
  else if (shape.kind == QorBaselineShape::kOther)
    // By length, whatever the curve; a negative deviation samples as its size.
    count = int(std::min(1e6, length / std::fabs(deviation) * 0.02));
  // For another curve a length of 5000 with a deviation of 0.5 gives 5000 / 0.5 * 0.02 = 200
  // steps, and the cap of 1e6 keeps the number within an int. Two steps at least give it a point
  // between its ends.
  count = std::max(count, shape.kind == QorBaselineShape::kOther ? 2 : 1);
  double start = 0.0, end = 0.0;
  if (curve.getStartParam(start) != Kymo::eOk || curve.getEndParam(end) != Kymo::eOk)
    return false;
  // Steps are even in the curve's parameter, not in length. The last one takes the end parameter
  // itself, so rounding can't miss the end; a point that can't be evaluated is left out.
  for (int i = 0; i <= count; ++i) {
    KyGePoint3d point;
    if (curve.getPointAtParam(i == count ? end : start + (end - start) * i / count, point) ==
        Kymo::eOk)
      points.push_back(point);
  }
  return points.size() >= 2;
}

int qorSectionChain(const KyDbPolyline& section, const KyGeMatrix3d& toSegment,
                    double segmentLength, std::vector<KyGePoint3d>& points, bool roof)
{
  double deviation = 0.5;
  int maxFacets = 128;
  qorGetWorkingFacetSettings(deviation, maxFacets);
  QorCutLinePolyline sampled = qorCutLinePolylinePoints(section, deviation, maxFacets);
  std::vector<KyGePoint2d> chain;
  if (!qorCutLineChain(sampled.points, sampled.closed, toSegment, segmentLength, roof, chain))
    return 3;
  // The trimmed chain goes back to the world with a depth of 0, so its points lie in the segment's
  // own plane. They are appended: what the caller's list already held stays.
  const KyGeMatrix3d toWorld = toSegment.inverse();
  for (const KyGePoint2d& point : chain)
    points.push_back(KyGePoint3d(point.x, 0.0, point.y).transformBy(toWorld));
  return 0;
}

std::unique_ptr<QorGeRing> qorWallOutlineRing(const KyDbObject* element)
{
  std::unique_ptr<QorGeRing> ring = qorCutLineOutlineRing(element);
  if (!ring)
    return nullptr;
  // The profile takes over the ring it is given, so a copy is checked and the ring itself remains
  // to be returned.
  auto copy = std::make_unique<QorGeRing>();
  QorGeProfile check;
  if (copy->copyFrom(ring.get()) != Kymo::eOk || check.addRing(std::move(copy)) != Kymo::eOk ||
      ring->numSegments() < 2 || !check.isValid(true))
    return nullptr;
  return ring;
}

int qorCutLineFromPoints(const KyDbCurve& baseline, const std::vector<KyGePoint3d>& points,
                         KyDbObject* element, bool roof)
{
  auto* entity = KyDbEntity::cast(element);
  double baseHeight = 0.0, length = 0.0;
  double start = 0.0, end = 0.0;
  // The length measured along the baseline replaces the one from the element's size, to match
  // positions taken from its parameters. An empty parameter range is refused because it is divided
  // by below.
  if (!entity || !qorCutLineElementSize(element, baseHeight, length) ||
      baseline.getStartParam(start) != Kymo::eOk || baseline.getEndParam(end) != Kymo::eOk ||
      baseline.getDistAtParam(end, length) != Kymo::eOk || end - start <= 0.0)
    return 3;
  const KyGeMatrix3d toElement = toElementFrame(*entity);
  std::vector<KyGePoint2d> chain;
  bool startTaken = false;
  // The points must come in order along the baseline, as they are not sorted here; one that can't
  // be placed on the curve is skipped.
  for (const KyGePoint3d& point : points) {
    KyGePoint3d closest;
    double t = start;
    if (baseline.getClosestPointTo(point, closest, false) != Kymo::eOk ||
        baseline.getParamAtPoint(closest, t) != Kymo::eOk)
      continue;
    if (std::fabs(t - start) <= kCutLineParamTolerance) {
      // A later point back at the start lies at the end of a closed baseline.
      t = startTaken ? end : start;
      startTaken = true;
    }
    // The place along the wall is the share of the parameter range times the length: t = 0.5 in a
    // range from 0 to 2 with a length of 8000 gives 2000. The height is the point's z in the
    // element's frame.
    chain.emplace_back((t - start) / (end - start) * length,
                       KyGePoint3d(point).transformBy(toElement).z);
  }
  const QorWallCutLine* held = qorElementCutLine(element, roof);
  // The old line is copied before the new one is set, because the outline can be checked only with
  // the new line already on the element.
  std::unique_ptr<QorWallCutLine> old = held ? std::make_unique<QorWallCutLine>(*held) : nullptr;
  if (chain.size() < 2 ||
      qorSetElementCutLine(element, roof, qorCutLineFromChain(chain, roof, baseHeight, length)) !=
          Kymo::eOk ||
      !qorWallOutlineRing(element)) {
    // This puts the old line back after any of the failures above; a null one means the element
    // had none and returns to its default.
    qorSetElementCutLine(element, roof, std::move(old));
    qorEdifexPrint(kInvalidOutlineText);
    return 3;
  }
  return 0;
}

void qorAutoProjectCutLines(const KyDbObjectIdArray& ids, bool roof)
{
  QorUiPrEntitySet select(qorEdifexText(kCutLineFitObjectsText).c_str());
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return;
  const KyDbObjectIdArray objects = select.objectIds();
  int changed = 0;
  forEachElement(ids, KyDbOpenMode::eForWrite, [&](KyDbEntity& element) {
    // The length begins at 0, which the sampling refuses, so an element whose size was not filled
    // in is passed over.
    double baseHeight = 0.0, length = 0.0;
    qorCutLineElementSize(&element, baseHeight, length);
    std::unique_ptr<KyDbCurve> baseline;
    if (const auto* wall = QorDbWall::cast(&element))
      baseline = wall->baseline();
    else if (const auto* curtain = QorDbCurtainWallLayout::cast(&element))
      baseline = curtain->baseline();
    std::vector<KyGePoint3d> samples, found;
    if (!baseline || !qorSampleWallBaseline(*baseline, baselineShapeOf(element, *baseline), length,
                                            qorGetFacetDeviation(element.database()), samples))
      return;
    KyGeMatrix3d ecs;
    element.getEcs(ecs);
    KyGePoint3d origin;
    KyGeVector3d xAxis, yAxis, normal;
    ecs.getCoordSystem(origin, xAxis, yAxis, normal);
    normal = normal.normal();
    // A curved wall is cut facet by facet: the objects are sectioned along the straight piece
    // between two neighbouring samples.
    for (std::size_t i = 1; i < samples.size(); ++i) {
      const KyGeVector3d u = (samples[i] - samples[i - 1]).normal();
      // For u along X and the normal along Z, w is Y, across the wall. The segment frame has the
      // normal as its z, so the chain's (x, z) reads as along and height; the cutting frame has
      // the normal as its y.
      const KyGeVector3d w = -u.crossProduct(normal);
      KyGeMatrix3d cutting, segment;
      cutting.setCoordSystem(samples[i - 1], u, normal, w);
      segment.setCoordSystem(samples[i - 1], u, w, normal);
      std::vector<std::unique_ptr<KyDbEntity>> outlines;
      qorGetSectionOutlines(outlines, objects, cutting, samples[i - 1].distanceTo(samples[i]),
                            element.database());
      // Only the first outline is used, and only if it is a polyline. A facet without a usable one
      // adds nothing and the walk goes on with the next.
      const auto* section = outlines.empty() ? nullptr : KyDbPolyline::cast(outlines.front().get());
      std::vector<KyGePoint3d> chain;
      if (!section || qorSectionChain(*section, segment.inverse(),
                                      samples[i - 1].distanceTo(samples[i]), chain, roof) != 0)
        continue;
      // Neighbouring facets meet in a sample point, so the end of one chain and the start of the
      // next may be the same point and are kept once.
      for (const KyGePoint3d& point : chain)
        addDistinct(found, point);
    }
    // Nothing was found over the whole baseline: the element keeps its line, and the return ends
    // only this element's step.
    if (found.empty()) {
      qorEdifexPrint(kNoSectionText);
      return;
    }
    // A fit whose outline is not valid has already put the old line back and is not counted.
    changed += qorCutLineFromPoints(*baseline, found, &element, roof) == 0;
  });
  printCount(kFittedCountText, changed);
}
