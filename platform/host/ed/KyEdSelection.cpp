// KyEdSelection.cpp - selection through the spatial index, refined on the
// entities' drawn outlines; selection sets and their prompt.
#include "KyEdSelection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <unordered_set>
#include <utility>

#include <boost/geometry.hpp>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbOcs.h"
#include "KyDbPlanBox.h"
#include "KyDbSymbolTable.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdInputPoint.h"
#include "KyEdInputState.h"
#include "KyEdSpatialIndex.h"
#include "KyEdSysVar.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyUtWcMatch.h"

namespace bg = boost::geometry;

namespace {

using Point = bg::model::d2::point_xy<double>;
using Line = bg::model::linestring<Point>;
using Lines = bg::model::multi_linestring<Line>;
using SelectionPolygon = bg::model::polygon<Point, true, false>;
using Box = bg::model::box<Point>;

/// Segments per full turn when a circle or arc becomes an outline.
constexpr int kArcSegments = 64;
constexpr double kViewHeightPixels = 600.0;

Point plan(const KyGePoint3d& p)
{
  return {p.x, p.y};
}

/// The point carried by the matrix, in the plan.
Point plan(const KyGeMatrix3d& m, KyGePoint3d p)
{
  return plan(p.transformBy(m));
}

KyEdBox boxOf(std::span<const KyGePoint3d> points)
{
  KyEdBox box{{points[0].x, points[0].y}, {points[0].x, points[0].y}};
  for (const KyGePoint3d& p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

/// The box of two corners or a leg, with no list made for them.
KyEdBox boxOf(std::initializer_list<KyGePoint3d> points)
{
  return boxOf(std::span(points.begin(), points.size()));
}

Line boxLine(const KyEdBox& box)
{
  return {{box.min.x, box.min.y},
          {box.max.x, box.min.y},
          {box.max.x, box.max.y},
          {box.min.x, box.max.y},
          {box.min.x, box.min.y}};
}

/// The arc or circle as chords into `line`; `toWorld` carries its model to the world.
void arcLine(const KyGiPrimitive& p, const KyGeMatrix3d& toWorld, Line& line)
{
  const KyGeVector3d u = p.direction.normal();
  const KyGeVector3d v = p.normal.normal().crossProduct(u);
  const double sweep = p.kind == KyGiPrimitiveKind::kCircle ? 2 * std::numbers::pi : p.sweep;
  const int steps =
      std::max(2, int(std::ceil(kArcSegments * std::abs(sweep) / (2 * std::numbers::pi))));
  for (int i = 0; i <= steps; ++i) {
    const double t = sweep * i / steps;
    line.push_back(
        plan(toWorld, p.center + u * (p.radius * std::cos(t)) + v * (p.radius * std::sin(t))));
  }
}

/// What entities draw, in the plan: lines, polygons, circles and arcs as
/// drawn; anything else (text, meshes) as the extents' rectangle. One serves
/// a whole selection, so its recorder is made once and nothing drawn is kept.
class Outliner : KyGiPrimitiveSink {
public:
  /// For the entities of the drawing.
  explicit Outliner(KyDbDatabase* db) : mDb(db) {}

  const Lines& operator()(const KyDbEntity& entity,
                          const KyGeMatrix3d& toWorld = KyGeMatrix3d::kIdentity)
  {
    mUsed = 0;
    mBoxed = false;
    mToWorld = toWorld;
    recorder().record(entity);
    KyDbExtents extents;
    if ((mBoxed || mUsed == 0) && entity.getGeomExtents(extents) == Kymo::eOk &&
        !extents.isEmpty()) {
      Line& box = nextLine();
      box = boxLine({{extents.minPoint().x, extents.minPoint().y},
                     {extents.maxPoint().x, extents.maxPoint().y}});
      for (Point& corner : box)
        corner = plan(toWorld, KyGePoint3d(corner.x(), corner.y(), extents.minPoint().z));
    }
    mLines.resize(mUsed);
    return mLines;
  }

private:
  /// Made for the first entity outlined: many selections outline none.
  KyGiRecorder& recorder()
  {
    if (!mRecorder) {
      mRecorder.emplace(mDb);
      mRecorder->setSink(this);
    }
    return *mRecorder;
  }

  /// An empty line after those of the entity so far; lines keep their memory
  /// from one entity to the next.
  Line& nextLine()
  {
    if (mUsed == mLines.size())
      mLines.emplace_back();
    Line& line = mLines[mUsed++];
    line.clear();
    return line;
  }

  void take(const KyGiPrimitive& p, const KyGiDisplayList&) override
  {
    const KyGeMatrix3d toWorld = mToWorld * p.transform;
    switch (p.kind) {
    case KyGiPrimitiveKind::kPolyline:
    case KyGiPrimitiveKind::kPolygon: {
      if (p.points.empty())
        break;
      Line& line = nextLine();
      for (const KyGePoint3d& point : p.points)
        line.push_back(plan(toWorld, point));
      if (p.kind == KyGiPrimitiveKind::kPolygon || line.size() == 1)
        line.push_back(line.front());
      break;
    }
    case KyGiPrimitiveKind::kCircle:
    case KyGiPrimitiveKind::kArc:
      arcLine(p, toWorld, nextLine());
      break;
    default:
      mBoxed = true;
    }
  }

  KyDbDatabase* mDb;
  std::optional<KyGiRecorder> mRecorder;
  KyGeMatrix3d mToWorld;
  Lines mLines;
  std::size_t mUsed = 0;
  bool mBoxed = false;
};

/// Distance in space from the point to the segment from a to b.
double segmentDistance(const KyGePoint3d& point, const KyGePoint3d& a, const KyGePoint3d& b)
{
  const KyGeVector3d along = b - a;
  const double length = along.dotProduct(along);
  const double t =
      length > 0.0 ? std::clamp((point - a).dotProduct(along) / length, 0.0, 1.0) : 0.0;
  return point.distanceTo(a + along * t);
}

/// A drawn part's lines in space.
using PartSegments = std::vector<std::pair<KyGePoint3d, KyGePoint3d>>;

/// Adds the direction unless it or its opposite is held.
void addDirection(std::vector<KyGeVector3d>& directions, KyGeVector3d v)
{
  if (v.length() <= 1e-9)
    return;
  v.normalize();
  for (const KyGeVector3d& held : directions)
    if (std::abs(std::abs(held.dotProduct(v)) - 1.0) < 1e-9)
      return;
  directions.push_back(v);
}

/// How far the point lies outside the part, taken as the convex body its
/// lines outline: the largest distance beyond the slabs it fills across the
/// normals of the faces its lines may bound (crosses of two directions) and
/// of the sides within them; below 0 inside, the deeper the further from
/// every face. A part of parallel lines is measured to its lines.
double partDistance(const KyGePoint3d& point, const PartSegments& segments)
{
  std::vector<KyGeVector3d> along;
  for (const auto& [a, b] : segments)
    addDirection(along, b - a);
  std::vector<KyGeVector3d> normals;
  for (std::size_t i = 0; i < along.size(); ++i)
    for (std::size_t j = i + 1; j < along.size(); ++j)
      addDirection(normals, along[i].crossProduct(along[j]));
  const std::size_t faces = normals.size();
  for (std::size_t k = 0; k < faces; ++k)
    for (const KyGeVector3d& d : along)
      addDirection(normals, d.crossProduct(normals[k]));
  if (normals.empty()) {
    double best = std::numeric_limits<double>::max();
    for (const auto& [a, b] : segments)
      best = std::min(best, segmentDistance(point, a, b));
    return best;
  }
  double beyond = -std::numeric_limits<double>::max();
  for (const KyGeVector3d& n : normals) {
    double low = std::numeric_limits<double>::max(), high = -low;
    for (const auto& [a, b] : segments)
      for (const KyGePoint3d& q : {a, b}) {
        const double at = q.asVector().dotProduct(n);
        low = std::min(low, at);
        high = std::max(high, at);
      }
    const double at = point.asVector().dotProduct(n);
    beyond = std::max(beyond, std::max(at - high, low - at));
  }
  return beyond;
}

/// The lines of a primitive in space: polylines and polygons as drawn,
/// shells by their faces' sides, circles and arcs by chords.
void addSegments(const KyGiPrimitive& p, PartSegments& segments)
{
  std::vector<KyGePoint3d> points = p.points;
  for (KyGePoint3d& q : points)
    q.transformBy(p.transform);
  switch (p.kind) {
  case KyGiPrimitiveKind::kPolyline:
  case KyGiPrimitiveKind::kPolygon:
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      segments.emplace_back(points[i], points[i + 1]);
    if (p.kind == KyGiPrimitiveKind::kPolygon && points.size() > 2)
      segments.emplace_back(points.back(), points.front());
    break;
  case KyGiPrimitiveKind::kShell:
    for (std::size_t at = 0; at < p.faceList.size();) {
      const std::size_t count = std::size_t(std::abs(p.faceList[at]));
      if (at + count >= p.faceList.size())
        break;
      for (std::size_t k = 0; k < count; ++k) {
        const auto i = std::size_t(p.faceList[at + 1 + k]);
        const auto j = std::size_t(p.faceList[at + 1 + (k + 1) % count]);
        if (i < points.size() && j < points.size())
          segments.emplace_back(points[i], points[j]);
      }
      at += count + 1;
    }
    break;
  case KyGiPrimitiveKind::kCircle:
  case KyGiPrimitiveKind::kArc: {
    const KyGeVector3d u = p.direction.normal();
    const KyGeVector3d v = p.normal.normal().crossProduct(u);
    const double sweep = p.kind == KyGiPrimitiveKind::kCircle ? 2 * std::numbers::pi : p.sweep;
    KyGePoint3d last;
    for (int i = 0; i <= 16; ++i) {
      const double t = sweep * i / 16;
      KyGePoint3d q = p.center + u * (p.radius * std::cos(t)) + v * (p.radius * std::sin(t));
      q.transformBy(p.transform);
      if (i > 0)
        segments.emplace_back(last, q);
      last = q;
    }
    break;
  }
  default:
    break;
  }
}

/// Gathers what is drawn under each marker; the part nearest the point wins.
class MarkerFinder : public KyGiPrimitiveSink {
public:
  void take(const KyGiPrimitive& p, const KyGiDisplayList&) override
  {
    if (p.traits.marker != 0)
      addSegments(p, mParts[int(p.traits.marker)]);
  }
  int markerAt(const KyGePoint3d& point) const
  {
    int marker = 0;
    std::optional<double> best;
    for (const auto& [candidate, segments] : mParts) {
      if (segments.empty())
        continue;
      const double distance = partDistance(point, segments);
      if (!best || distance < *best) {
        best = distance;
        marker = candidate;
      }
    }
    return marker;
  }

private:
  std::map<int, PartSegments> mParts;
};

SelectionPolygon polygonOf(const std::vector<KyGePoint3d>& points)
{
  SelectionPolygon polygon;
  for (const KyGePoint3d& p : points)
    polygon.outer().push_back(plan(p));
  bg::correct(polygon);
  return polygon;
}

/// The candidates of the index that pass `keep`, tested on their outlines.
template <class Keep>
std::vector<KyDbObjectId> refine(KyDbDatabase& db, const std::vector<KyDbObjectId>& candidates,
                                 Keep keep)
{
  Outliner outline(&db);
  std::vector<KyDbObjectId> kept;
  for (KyDbObjectId id : candidates) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity && keep(outline(*entity.get())))
      kept.push_back(id);
  }
  return kept;
}

KyDbObjectId space(KyDbDatabase& db)
{
  return db.currentSpaceId();
}

/// True when the name matches one of the list's patterns (an empty list keeps all).
bool listMatch(const std::string& list, const std::string& name)
{
  return list.empty() || kyutWildcardMatches(name, list, true);
}

} // namespace

bool KyEdSelectionFilter::matches(const KyDbEntity& entity) const
{
  return listMatch(classes, entity.isA()->dxfName()) && listMatch(layers, entity.layer());
}

std::optional<KyEdSelectionFilter> KyEdSelectionFilter::fromChain(const resbuf* chain)
{
  KyEdSelectionFilter filter;
  for (const resbuf* link = chain; link; link = link->rbnext) {
    // An "<or" ... "or>" group of classes lists alternatives, as the comma list does.
    if (link->restype == -4 && link->resval.rstring &&
        (std::string_view(link->resval.rstring) == "<or" ||
         std::string_view(link->resval.rstring) == "or>"))
      continue;
    const bool type = link->restype == 0 || link->restype == RTDXF0;
    if ((!type && link->restype != 8) || !link->resval.rstring)
      return std::nullopt;
    std::string& part = type ? filter.classes : filter.layers;
    part += (part.empty() ? "" : ",") + std::string(link->resval.rstring);
  }
  return filter;
}

std::vector<KyDbObjectId> kyedSelectWindow(KyDbDatabase& db, const KyGePoint3d& a,
                                           const KyGePoint3d& b)
{
  return kyedSpatialIndex(db).within(space(db), boxOf({a, b}));
}

std::vector<KyDbObjectId> kyedSelectCrossing(KyDbDatabase& db, const KyGePoint3d& a,
                                             const KyGePoint3d& b)
{
  const KyEdBox box = boxOf({a, b});
  const Box corrected(Point(box.min.x, box.min.y), Point(box.max.x, box.max.y));
  const KyDbPlanBox planBox{box.min, box.max};
  Outliner outline(&db);
  const auto meets = [&](KyDbObjectId id) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      return false;
    bool met = false;
    if (kydbMeetsPlanBox(*entity.get(), planBox, met) == Kymo::eOk)
      return met;
    return bg::intersects(outline(*entity.get()), corrected);
  };
  // The index takes what lies inside the box and tells lines itself: only what else the box's
  // edges cut is opened and looked at closely, from its own geometry where it can tell. Handed
  // by reference, the test costs the call no allocation.
  return kyedSpatialIndex(db).crossing(space(db), box, std::cref(meets));
}

std::vector<KyDbObjectId> kyedSelectWindowPolygon(KyDbDatabase& db,
                                                  const std::vector<KyGePoint3d>& polygon)
{
  if (polygon.size() < 3)
    return {};
  const SelectionPolygon area = polygonOf(polygon);
  return refine(db, kyedSpatialIndex(db).within(space(db), boxOf(polygon)),
                [&](const Lines& lines) { return bg::covered_by(lines, area); });
}

std::vector<KyDbObjectId> kyedSelectCrossingPolygon(KyDbDatabase& db,
                                                    const std::vector<KyGePoint3d>& polygon)
{
  if (polygon.size() < 3)
    return {};
  const SelectionPolygon area = polygonOf(polygon);
  return refine(db, kyedSpatialIndex(db).intersecting(space(db), boxOf(polygon)),
                [&](const Lines& lines) { return bg::intersects(lines, area); });
}

std::vector<KyDbObjectId> kyedSelectFence(KyDbDatabase& db, const std::vector<KyGePoint3d>& fence)
{
  if (fence.size() < 2)
    return {};
  // One query per leg: a long diagonal fence has a large box but few neighbours.
  std::vector<KyDbObjectId> candidates;
  for (std::size_t i = 0; i + 1 < fence.size(); ++i) {
    const auto leg = kyedSpatialIndex(db).intersecting(space(db), boxOf({fence[i], fence[i + 1]}));
    candidates.insert(candidates.end(), leg.begin(), leg.end());
  }
  std::ranges::sort(candidates, {}, [](KyDbObjectId id) { return id.handle().value(); });
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  Line line;
  for (const KyGePoint3d& p : fence)
    line.push_back(plan(p));
  return refine(db, candidates, [&](const Lines& lines) { return bg::intersects(lines, line); });
}

std::vector<KyDbObjectId> kyedSelectAll(KyDbDatabase& db)
{
  std::vector<KyDbObjectId> ids;
  KyDbOpenGuard<KyDbBlockTableRecord> block(space(db), KyDbOpenMode::eForRead);
  if (!block)
    return ids;
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
    if (!it.objectId().isErased())
      ids.push_back(it.objectId());
  return ids;
}

namespace {

/// The height of the view that shows all that is drawn on a screen of the
/// shape `width` : `height`; nothing when nothing is drawn.
std::optional<double> extentsViewHeight(KyDbDatabase& db, double width, double height)
{
  const std::optional<KyEdBox> drawn = kyedSpatialIndex(db).bounds();
  if (!drawn)
    return std::nullopt;
  const double across = drawn->max.x - drawn->min.x, up = drawn->max.y - drawn->min.y;
  const double fit = std::max(up, across * height / width);
  return fit > 0.0 ? std::optional(fit) : std::nullopt;
}

double viewPixelSize(KyDbDatabase& db)
{
  double height = 1.0;
  KyDbOpenGuard<KyDbViewportTable> viewports(db.viewportTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId active;
  if (viewports && viewports->getAt("*Active", active) == Kymo::eOk) {
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForRead);
    if (view)
      height = view->height();
    // Until a ZOOM, a drawing at real size sees its pixels at the size they
    // have once zoomed to it: the new sheet's would be far too small.
    if (view && view->showsNewSheet())
      height = extentsViewHeight(db, view->width(), view->height()).value_or(height);
  }
  return height / kViewHeightPixels;
}

} // namespace

bool kyedCoordFromPixelToWorld(int x, int y, KyGePoint3d& world)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return false;
  KyDbOpenGuard<KyDbViewportTable> viewports(db->viewportTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId active;
  if (!viewports || viewports->getAt("*Active", active) != Kymo::eOk)
    return false;
  KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForRead);
  if (!view || view->height() <= 0.0)
    return false;
  const double pixel = viewPixelSize(*db);
  KyGePoint2d center = view->centerPoint();
  if (view->showsNewSheet())
    if (const std::optional<KyEdBox> drawn = kyedSpatialIndex(*db).bounds())
      center = {(drawn->min.x + drawn->max.x) / 2.0, (drawn->min.y + drawn->max.y) / 2.0};
  const double widthPixels = kViewHeightPixels * view->width() / view->height();
  const double across = center.x + (x - widthPixels / 2.0) * pixel;
  const double up = center.y + (kViewHeightPixels / 2.0 - y) * pixel;
  // The view plane's axes: the world's seen from above, else x level.
  const KyGeVector3d direction =
      view->viewDirection().isZeroLength() ? KyGeVector3d::kZAxis : view->viewDirection().normal();
  const KyGeVector3d xAxis = direction.isParallelTo(KyGeVector3d::kZAxis)
                                 ? KyGeVector3d::kXAxis
                                 : KyGeVector3d::kZAxis.crossProduct(direction).normal();
  const KyGeVector3d yAxis = direction.crossProduct(xAxis);
  world = view->target() + xAxis * across + yAxis * up;
  return true;
}

double kyedViewPixels(KyDbDatabase& db, const char* pixels)
{
  resbuf count{};
  kyedGetVar(pixels, &count);
  return std::max<short>(count.resval.rint, 1) * viewPixelSize(db);
}

double kyedPickAperture(KyDbDatabase& db)
{
  // The pick box is PICKBOX pixels of the current view, whatever the drawing holds.
  return kyedViewPixels(db, "PICKBOX");
}

namespace {

std::vector<std::pair<const KyRxClass*, KyEdPickArea>>& pickAreas()
{
  static std::vector<std::pair<const KyRxClass*, KyEdPickArea>> tests;
  return tests;
}

bool inPickArea(const KyDbEntity& entity, const KyGePoint3d& point)
{
  const auto& tests = pickAreas();
  const auto test =
      std::ranges::find_if(tests, [&](const auto& entry) { return entity.isKindOf(entry.first); });
  return test != tests.end() && test->second(entity, point);
}

} // namespace

void kyedSetPickArea(const KyRxClass* entityClass, KyEdPickArea test)
{
  auto& tests = pickAreas();
  std::erase_if(tests, [&](const auto& entry) { return entry.first == entityClass; });
  if (entityClass && test)
    tests.emplace_back(entityClass, test);
}

std::vector<KyDbObjectId> kyedEntitiesNear(KyDbDatabase& db, const KyGePoint3d& point,
                                           double aperture)
{
  const KyEdBox box{{point.x - aperture, point.y - aperture},
                    {point.x + aperture, point.y + aperture}};
  std::vector<std::pair<double, KyDbObjectId>> near;
  Outliner outline(&db);
  for (KyDbObjectId id : kyedSpatialIndex(db).intersecting(space(db), box)) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    // Inside its area the entity is under the point, however far its lines.
    const double distance =
        inPickArea(*entity.get(), point) ? 0.0 : bg::distance(plan(point), outline(*entity.get()));
    if (distance <= aperture)
      near.emplace_back(distance, id);
  }
  // The index answers in handle order: among equals the later one comes first.
  std::ranges::reverse(near);
  std::ranges::stable_sort(near, {}, [](const auto& entry) { return entry.first; });
  std::vector<KyDbObjectId> ids;
  ids.reserve(near.size());
  for (const auto& entry : near)
    ids.push_back(entry.second);
  return ids;
}

KyDbObjectId kyedSelectPick(KyDbDatabase& db, const KyGePoint3d& point)
{
  const std::vector<KyDbObjectId> near = kyedEntitiesNear(db, point, kyedPickAperture(db));
  return near.empty() ? KyDbObjectId() : near.front();
}

int kyedSubentityMarkerAt(const KyDbEntity& entity, const KyGePoint3d& point)
{
  KyGiViewParams view;
  resbuf direction{};
  if (kyedGetVar("VIEWDIR", &direction) == kKyEdNormal)
    view.direction =
        kyedUcsToWorld(KyGePoint3d(direction.resval.rpoint[0], direction.resval.rpoint[1],
                                   direction.resval.rpoint[2])) -
        kyedUcsToWorld(KyGePoint3d::kOrigin);
  if (view.direction.isZeroLength() || view.direction.isParallelTo(KyGeVector3d::kZAxis))
    view.direction = KyGeVector3d(-1, -1, 1);
  view.up = view.direction.isParallelTo(KyGeVector3d::kZAxis) ? KyGeVector3d::kYAxis
                                                              : KyGeVector3d::kZAxis;
  MarkerFinder finder;
  KyGiRecorder recorder(entity.database());
  recorder.setView(view);
  recorder.setSink(&finder);
  recorder.record(entity);
  return finder.markerAt(point);
}

std::optional<KyEdNestedPick> kyedSelectNested(KyDbDatabase& db, const KyGePoint3d& point)
{
  KyEdNestedPick pick;
  pick.entity = kyedSelectPick(db, point);
  if (pick.entity.isNull())
    return std::nullopt;
  const double aperture = kyedPickAperture(db);
  // Into each reference: the nearest of its block's entities, drawn where the reference shows them.
  while (true) {
    KyDbOpenGuard<KyDbBlockReference> reference(pick.entity, KyDbOpenMode::eForRead);
    if (!reference)
      return pick;
    const KyGeMatrix3d inner = pick.transform * reference->blockTransform();
    KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(),
                                              KyDbOpenMode::eForRead);
    KyDbObjectId nearest;
    double best = aperture;
    Outliner outline(block ? block->database() : &db);
    for (KyDbIdIterator it = block ? block->newIterator() : KyDbIdIterator({}); !it.done();
         it.step()) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      const double distance =
          entity ? bg::distance(plan(point), outline(*entity.get(), inner)) : best + 1;
      if (distance <= best) {
        best = distance;
        nearest = it.objectId();
      }
    }
    if (nearest.isNull())
      return pick;
    pick.containers.insert(pick.containers.begin(), pick.entity);
    pick.transform = inner;
    pick.entity = nearest;
  }
}

namespace {

/// A selected entity, then the block references it lies in, innermost first.
using Names = KyEdSelectionSetService::Names;

/// One set's members in their order, with an index so that adding, removing
/// and asking one by one doesn't search the whole set each time.
class Members {
public:
  std::vector<KyDbObjectId> ids;
  /// Parallel to `ids` in a set that looked into block references: the
  /// references each member lies in, innermost first; else empty.
  std::vector<std::vector<KyDbObjectId>> containers;

  void add(KyDbObjectId id)
  {
    if (!index().insert(id).second)
      return;
    ids.push_back(id);
    if (!containers.empty())
      containers.emplace_back();
  }
  bool remove(KyDbObjectId id)
  {
    if (!index().erase(id))
      return false;
    for (std::size_t i = ids.size(); i-- > 0;)
      if (ids[i] == id) {
        ids.erase(ids.begin() + std::ptrdiff_t(i));
        if (!containers.empty())
          containers.erase(containers.begin() + std::ptrdiff_t(i));
      }
    return true;
  }
  bool contains(KyDbObjectId id) { return index().contains(id); }
  const std::vector<KyDbObjectId>& containersOf(std::size_t index) const
  {
    static const std::vector<KyDbObjectId> none;
    return index < containers.size() ? containers[index] : none;
  }

private:
  // Built on first need, so sets that are only named and read never pay for it.
  std::unordered_set<KyDbObjectId>& index()
  {
    if (mHeld.size() != ids.size())
      mHeld = {ids.begin(), ids.end()};
    return mHeld;
  }
  std::unordered_set<KyDbObjectId> mHeld;
};

/// The live selection sets by number.
struct Sets {
  std::map<std::int64_t, Members> byNumber;
  /// How members were selected, by set number.
  std::map<std::int64_t, std::map<KyDbObjectId, KyEdSelectedHow>> picked;
  /// Every crossing outline drawn, by set number.
  std::map<std::int64_t, std::vector<std::vector<KyGePoint3d>>> crossings;
  std::int64_t next = 1;

  Members* find(const ads_name set)
  {
    const auto it = set ? byNumber.find(set[0]) : byNumber.end();
    return it == byNumber.end() ? nullptr : &it->second;
  }
  const std::vector<KyDbObjectId>* ids(const ads_name set)
  {
    const Members* members = find(set);
    return members ? &members->ids : nullptr;
  }
  void name(std::vector<KyDbObjectId> ids, ads_name set)
  {
    set[0] = next++;
    set[1] = 0;
    byNumber[set[0]].ids = std::move(ids);
  }
  /// Names a set of entities with the references they lie in.
  void name(const std::vector<Names>& members, ads_name set)
  {
    std::vector<KyDbObjectId> ids;
    std::vector<std::vector<KyDbObjectId>> containers;
    bool nested = false;
    for (const Names& names : members) {
      ids.push_back(names.front());
      containers.emplace_back(names.begin() + 1, names.end());
      nested = nested || names.size() > 1;
    }
    name(std::move(ids), set);
    if (nested)
      byNumber[set[0]].containers = std::move(containers);
  }
};

/// An ads_name parameter decays to a pointer; the naming function takes the array.
void nameEntity(std::int64_t* name, KyDbObjectId id)
{
  kydbGetAdsName(*reinterpret_cast<ads_name*>(name), id);
}

Sets& sets()
{
  static Sets all;
  return all;
}

/// How entities were selected during the running selection.
std::map<KyDbObjectId, KyEdSelectedHow>& picks()
{
  static std::map<KyDbObjectId, KyEdSelectedHow> hows;
  return hows;
}

/// The crossing outlines of the running selection, also those that took
/// nothing new: a second window may reach another end of a member.
std::vector<std::vector<KyGePoint3d>>& crossingsDrawn()
{
  static std::vector<std::vector<KyGePoint3d>> outlines;
  return outlines;
}

/// True when a modeless action interrupted the running selection.
bool& interrupted()
{
  static bool flag = false;
  return flag;
}

/// Notes how the ids were selected, each by the first way that took it.
const std::vector<KyDbObjectId>& noteHow(const std::vector<KyDbObjectId>& ids, int method,
                                         const std::vector<KyGePoint3d>& points)
{
  for (KyDbObjectId id : ids)
    picks().try_emplace(id, KyEdSelectedHow{method, points});
  if (method == kKyEdCrossing)
    crossingsDrawn().push_back(points);
  return ids;
}

/// The entity picked at the user point (null when none), its point noted.
KyDbObjectId pickAt(KyDbDatabase& db, const KyGePoint3d& point)
{
  const KyDbObjectId picked = kyedSelectPick(db, kyedUcsToWorld(point));
  if (!picked.isNull())
    picks()[picked] = {kKyEdPicked, {point}};
  return picked;
}

/// The previous and pick-first sets of the current drawing (switching drawings
/// switches them); sets of their own while no document is open.
KyApSelectionSets& drawingSets()
{
  static KyApSelectionSets none;
  KyApDocument* doc = kyDocManagerPtr()->curDocument();
  return doc ? doc->selectionSets() : none;
}

KyDbDatabase* workingDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

/// Adds the members not yet in the set, in their order (all of them when
/// `duplicates`); O((n + m) log n), so "ALL" stays near linear.
void addUnique(std::vector<Names>& set, const std::vector<Names>& found, bool duplicates)
{
  std::set<Names> held(set.begin(), set.end());
  for (const Names& names : found)
    if (held.insert(names).second || duplicates)
      set.push_back(names);
}

void removeAll(std::vector<Names>& set, const std::vector<Names>& found)
{
  const std::set<Names> leaving(found.begin(), found.end());
  std::erase_if(set, [&](const Names& names) { return leaving.contains(names); });
}

std::vector<Names> namesOf(const Members& members)
{
  std::vector<Names> all;
  for (std::size_t i = 0; i < members.ids.size(); ++i) {
    Names names{members.ids[i]};
    const std::vector<KyDbObjectId>& containers = members.containersOf(i);
    names.insert(names.end(), containers.begin(), containers.end());
    all.push_back(std::move(names));
  }
  return all;
}

std::vector<Names> namesOf(const std::vector<KyDbObjectId>& ids)
{
  std::vector<Names> all;
  all.reserve(ids.size());
  for (KyDbObjectId id : ids)
    all.push_back({id});
  return all;
}

std::vector<KyDbObjectId> entitiesOf(const std::vector<Names>& members)
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(members.size());
  for (const Names& names : members)
    ids.push_back(names.front());
  return ids;
}

/// The members whose entity the filter keeps (the entity itself, not the references it lies in).
std::vector<Names> filtered(std::vector<Names> members,
                            const std::optional<KyEdSelectionFilter>& filter)
{
  if (!filter)
    return members;
  std::erase_if(members, [&](const Names& names) {
    KyDbOpenGuard<KyDbEntity> entity(names.front(), KyDbOpenMode::eForRead);
    return !entity || !filter->matches(*entity.get());
  });
  return members;
}

/// True while the current document lets a selection take a member twice.
bool duplicatesAllowed()
{
  const KyEdInputPointManager* manager = kyedCurrentInputPoints();
  return manager && manager->duplicateSelectionAllowed();
}

bool subentityWindows()
{
  const KyEdInputPointManager* manager = kyedCurrentInputPoints();
  return manager && manager->subentityWindowSelection();
}

/// The entity under the point, inside the references there: it and its references.
std::vector<Names> nestedPickAt(KyDbDatabase& db, const KyGePoint3d& point)
{
  const auto pick = kyedSelectNested(db, kyedUcsToWorld(point));
  if (!pick)
    return {};
  picks()[pick->entity] = {kKyEdPicked, {point}};
  Names names{pick->entity};
  names.insert(names.end(), pick->containers.begin(), pick->containers.end());
  return {names};
}

/// Into the reference that `names` starts with, drawn by `toWorld`: the
/// entities inside it (and inside references within it) whose outlines `keep`
/// takes, each with its references.
template <class Keep>
void takeNested(const Names& names, const KyGeMatrix3d& toWorld, const Keep& keep,
                std::vector<Names>& taken)
{
  KyDbOpenGuard<KyDbBlockReference> reference(names.front(), KyDbOpenMode::eForRead);
  if (!reference)
    return;
  const KyGeMatrix3d inner = toWorld * reference->blockTransform();
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  if (!block)
    return;
  Outliner outline(block->database());
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    Names deeper{it.objectId()};
    deeper.insert(deeper.end(), names.begin(), names.end());
    if (KyDbOpenGuard<KyDbBlockReference>(it.objectId(), KyDbOpenMode::eForRead)) {
      takeNested(deeper, inner, keep, taken);
      continue;
    }
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    if (entity && keep(outline(*entity.get(), inner)))
      taken.push_back(std::move(deeper));
  }
}

/// A window (or crossing) that looks into the references it meets: the
/// entities of the space it takes, and in place of each reference the
/// entities inside that the window would take.
std::vector<Names> nestedWindow(KyDbDatabase& db, const KyGePoint3d& a, const KyGePoint3d& b,
                                bool crossing)
{
  const SelectionPolygon area =
      polygonOf({a, KyGePoint3d(b.x, a.y, 0), b, KyGePoint3d(a.x, b.y, 0)});
  const auto keep = [&](const Lines& lines) {
    return !lines.empty() && (crossing ? bg::intersects(lines, area) : bg::covered_by(lines, area));
  };
  std::vector<Names> taken;
  const std::vector<KyDbObjectId> met = kyedSelectCrossing(db, a, b);
  const std::set<KyDbObjectId> inWindow = [&] {
    const std::vector<KyDbObjectId> ids = crossing ? met : kyedSelectWindow(db, a, b);
    return std::set<KyDbObjectId>(ids.begin(), ids.end());
  }();
  for (KyDbObjectId id : met) {
    if (KyDbOpenGuard<KyDbBlockReference>(id, KyDbOpenMode::eForRead))
      takeNested({id}, KyGeMatrix3d::kIdentity, keep, taken);
    else if (inWindow.contains(id))
      taken.push_back({id});
  }
  return taken;
}

std::optional<std::vector<KyGePoint3d>> pointsOf(const void* chain)
{
  std::vector<KyGePoint3d> points;
  for (auto* link = static_cast<const resbuf*>(chain); link; link = link->rbnext) {
    if (link->restype != RTPOINT && link->restype != RT3DPOINT)
      return std::nullopt;
    points.emplace_back(link->resval.rpoint[0], link->resval.rpoint[1], link->resval.rpoint[2]);
  }
  return points;
}

KyDbObjectId lastEntity(KyDbDatabase& db)
{
  // From the end: the last entity is asked for after each new one, in a
  // drawing of any size.
  KyDbOpenGuard<KyDbBlockTableRecord> block(space(db), KyDbOpenMode::eForRead);
  return block ? block->lastEntityId() : KyDbObjectId();
}

/// True for the modes of kyedSSGet that ask "Select objects:".
bool prompts(const std::string& mode)
{
  return mode.empty() || mode.starts_with(':') || mode.starts_with('+');
}

/// What the current document's selection filters let join (`adding`) or leave a selection.
std::vector<Names> allowed(bool adding, int flags, const std::vector<Names>& selected,
                           std::vector<Names> changing)
{
  KyEdInputPointManager* manager = kyedCurrentInputPoints();
  if (!manager || changing.empty())
    return changing;
  std::vector<Names> passed;
  for (std::size_t i : manager->filterNestedSelection(adding, flags, selected, changing))
    passed.push_back(std::move(changing[i]));
  return passed;
}

/// Points answered until Enter (at least `least` of them); nothing when cancelled.
std::optional<std::vector<KyGePoint3d>> askPoints(const char* first, const char* next,
                                                  std::size_t least)
{
  std::vector<KyGePoint3d> points;
  while (true) {
    KyGePoint3d point;
    kyedInitGet(points.size() < least ? kKyEdNoNull : 0, nullptr);
    const int result = kyedGetPoint(points.empty() ? nullptr : &points.back(),
                                    points.empty() ? first : next, point);
    if (result == kKyEdNone)
      return points;
    if (result != kKyEdNormal)
      return std::nullopt;
    points.push_back(point);
  }
}

std::vector<KyGePoint3d> inWorld(std::vector<KyGePoint3d> points)
{
  for (KyGePoint3d& p : points)
    p = kyedUcsToWorld(p);
  return points;
}

std::optional<std::vector<Names>> askWindow(KyDbDatabase& db, bool crossing, bool nested)
{
  KyGePoint3d a, b;
  kyedInitGet(kKyEdNoNull, nullptr);
  if (kyedGetPoint(nullptr, "\nSpecify first corner: ", a) != kKyEdNormal)
    return std::nullopt;
  kyedInitGet(kKyEdNoNull, nullptr);
  if (kyedGetCorner(a, "\nSpecify opposite corner: ", b) != kKyEdNormal)
    return std::nullopt;
  // The window is drawn on the screen, which shows the world's plan.
  const KyGePoint3d wa = kyedUcsToWorld(a), wb = kyedUcsToWorld(b);
  const int method = crossing ? kKyEdCrossing : kKyEdWindow;
  if (nested && subentityWindows()) {
    std::vector<Names> taken = nestedWindow(db, wa, wb, crossing);
    noteHow(entitiesOf(taken), method, {a, b});
    return taken;
  }
  return namesOf(noteHow(crossing ? kyedSelectCrossing(db, wa, wb) : kyedSelectWindow(db, wa, wb),
                         method, {a, b}));
}

/// The entity picked at the user point; in a selection that looks into
/// references, the one inside them.
std::vector<Names> pickedAt(KyDbDatabase& db, const KyGePoint3d& point, bool nested)
{
  if (nested)
    return nestedPickAt(db, point);
  const KyDbObjectId picked = pickAt(db, point);
  return picked.isNull() ? std::vector<Names>() : std::vector<Names>{{picked}};
}

/// The entities of the space a polygon, fence, "Last", "Previous" or "ALL"
/// names; nothing when its prompts were cancelled or the mode is none of them.
std::optional<std::vector<KyDbObjectId>> askSpaceMode(KyDbDatabase& db, const std::string& mode)
{
  if (mode == "WPolygon" || mode == "CPolygon") {
    const auto polygon = askPoints("\nFirst polygon point: ", "\nSpecify endpoint of line: ", 3);
    if (!polygon)
      return std::nullopt;
    return mode == "WPolygon"
               ? noteHow(kyedSelectWindowPolygon(db, inWorld(*polygon)), kKyEdWindow, *polygon)
               : noteHow(kyedSelectCrossingPolygon(db, inWorld(*polygon)), kKyEdCrossing, *polygon);
  }
  if (mode == "Fence") {
    const auto fence =
        askPoints("\nSpecify first fence point: ", "\nSpecify next fence point: ", 2);
    return fence ? std::optional(noteHow(kyedSelectFence(db, inWorld(*fence)), kKyEdFenced, *fence))
                 : std::nullopt;
  }
  if (mode == "Last") {
    const KyDbObjectId last = lastEntity(db);
    return last.isNull() ? std::vector<KyDbObjectId>() : std::vector{last};
  }
  if (mode == "Previous")
    return drawingSets().previous;
  if (mode == "ALL")
    return kyedSelectAll(db);
  return std::nullopt;
}

/// The entities one answer of "Select objects:" names (after its keyword);
/// nothing when its prompts were cancelled.
std::optional<std::vector<Names>> askMode(KyDbDatabase& db, const std::string& mode, bool nested)
{
  if (mode == "Window" || mode == "Crossing")
    return askWindow(db, mode == "Crossing", nested);
  if (mode != "PIck") {
    const auto ids = askSpaceMode(db, mode);
    return ids ? std::optional(namesOf(*ids)) : std::nullopt;
  }
  KyGePoint3d point;
  kyedInitGet(kKyEdNoNull, nullptr);
  if (kyedGetPoint(nullptr, "\nSelect object: ", point) != kKyEdNormal)
    return std::nullopt;
  return pickedAt(db, point, nested);
}

} // namespace

KyDbObjectId kyedEntityOfHandle(KyDbDatabase& db, const std::string& answer)
{
  const auto handle = KyDbHandle::fromText(answer.starts_with('#') ? answer.substr(1) : answer);
  KyDbObjectId id;
  if (!handle || db.getKyDbObjectId(id, *handle) != Kymo::eOk || id.isErased())
    return {};
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity && entity->ownerId() == db.currentSpaceId() ? id : KyDbObjectId();
}

namespace {

/// The keywords "Select objects:" offers itself.
constexpr std::string_view kSelectKeywords =
    "Window Crossing WPolygon CPolygon Fence Last Previous ALL Add Remove PIck";

bool isSelectKeyword(const std::string& word)
{
  return (" " + std::string(kSelectKeywords) + " ").find(" " + word + " ") != std::string::npos;
}

struct Callbacks {
  KyEdSSCallback keyword = nullptr;
  KyEdSSCallback other = nullptr;
};

Callbacks& installedCallbacks()
{
  static Callbacks callbacks;
  return callbacks;
}

/// How "Select objects:" asks: once or until Enter, with the caller's
/// keywords and the callbacks its mode asks for.
struct Asking {
  bool single = false;
  /// ":N": picks and windows look into block references.
  bool nested = false;
  std::string keywords;
  Callbacks callbacks;
  std::string adding = "\nSelect objects: ";
  std::string removing = "\nRemove objects: ";
};

/// ":$" hands the prompts for adding and removing as two texts in `pt1`.
Asking askingOf(const std::string& mode, const std::string& keywords, const void* pt1)
{
  Asking asking{mode.find(":S") != std::string::npos, mode.find(":N") != std::string::npos, {}, {}};
  if (const auto* texts = static_cast<const char* const*>(pt1);
      texts && mode.find(":$") != std::string::npos) {
    if (texts[0])
      asking.adding = std::string("\n") + texts[0];
    if (texts[1])
      asking.removing = std::string("\n") + texts[1];
  }
  if (mode.find(":K") != std::string::npos && installedCallbacks().keyword) {
    asking.keywords = keywords;
    asking.callbacks.keyword = installedCallbacks().keyword;
  }
  if (mode.find(":?") != std::string::npos)
    asking.callbacks.other = installedCallbacks().other;
  return asking;
}

/// ERRNO tells callers that the last answer was Enter.
void setEmptyInputErrno()
{
  resbuf number{};
  number.restype = RTSHORT;
  number.resval.rint = kKyEdErrnoEmptyInput;
  kyedSetVar("ERRNO", &number);
}

enum class Heard { kJoined, kNothing, kEnded, kCancelled };

/// Takes (and frees) a callback's answer; a set's members go into `found`.
Heard hear(resbuf* answer, std::vector<Names>& found)
{
  const KyResBufPtr owned(answer);
  if (!answer)
    return Heard::kNothing;
  if (answer->restype == kKyEdCancel)
    return Heard::kCancelled;
  if (answer->restype == RTSTR && answer->resval.rstring)
    kyutPrintf("\n%s", answer->resval.rstring);
  if (answer->restype == RTPICKS)
    if (const Members* members = sets().find(answer->resval.rlname)) {
      found = namesOf(*members);
      return Heard::kJoined;
    }
  return answer->restype == RTSHORT ? Heard::kEnded : Heard::kNothing;
}

/// "Select objects:" until Enter (or after one selection when `single`);
/// nothing when cancelled.
std::optional<std::vector<Names>> askSelection(KyDbDatabase& db,
                                               const std::optional<KyEdSelectionFilter>& filter,
                                               const Asking& asking)
{
  std::vector<Names> set;
  bool removing = false;
  while (true) {
    std::vector<Names> found;
    std::optional<Heard> heard;
    kyedInitGet(0, kyedJoinKeywords(std::string(kSelectKeywords), asking.keywords).c_str());
    std::string why;
    const int result = kyedAcquire(
        (removing ? asking.removing : asking.adding).c_str(),
        [&](const std::string& answer) -> const char* {
          if (const auto point = kyedPointOf(answer)) {
            found = pickedAt(db, kyedPickedPoint(answer, *point), asking.nested);
            return nullptr;
          }
          const KyDbObjectId named = kyedEntityOfHandle(db, answer);
          if (!named.isNull()) {
            found = {{named}};
            return nullptr;
          }
          if (resbuf* told =
                  asking.callbacks.other ? asking.callbacks.other(answer.c_str()) : nullptr) {
            heard = hear(told, found);
            return nullptr;
          }
          why = "*Invalid selection* \"" + answer +
                "\": give a point, #handle, W, C, WP, CP, F, L, P, "
                "ALL, A or R.";
          return why.c_str();
        });
    if (result == kKyEdCancel || result == kKyEdModeless) {
      interrupted() = result == kKyEdModeless;
      return std::nullopt;
    }
    if (result == kKyEdNone) {
      setEmptyInputErrno();
      return set;
    }
    if (result == kKyEdKeyword) {
      const std::string mode = kyedLastKeyword();
      if (mode == "Add" || mode == "Remove") {
        removing = mode == "Remove";
        continue;
      }
      if (isSelectKeyword(mode)) {
        const auto answered = askMode(db, mode, asking.nested);
        if (!answered)
          return std::nullopt;
        found = *answered;
      } else {
        heard = hear(asking.callbacks.keyword ? asking.callbacks.keyword(mode.c_str()) : nullptr,
                     found);
      }
    }
    if (heard == Heard::kCancelled)
      return std::nullopt;
    if (heard == Heard::kEnded)
      return set;
    if (heard == Heard::kNothing)
      continue;
    found = allowed(!removing, 0, set, filtered(std::move(found), filter));
    if (removing) {
      removeAll(set, found);
      kyutPrintf("\n%zu found, %zu removed", found.size(), found.size());
    } else {
      addUnique(set, found, duplicatesAllowed());
      kyutPrintf("\n%zu found, %zu total", found.size(), set.size());
    }
    if (asking.single && !set.empty())
      return set;
  }
}

} // namespace

namespace {

/// True for an entity on a locked layer (":L" leaves those out).
bool onLockedLayer(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(entity->layerId(), KyDbOpenMode::eForRead);
  return layer && layer->isLocked();
}

/// The points a selection mode is given, for the reactors: two corners or a chain.
std::vector<KyGePoint3d> givenPoints(const std::string& m, const void* pt1, const void* pt2)
{
  if (m == "WP" || m == "CP" || m == "F")
    return pointsOf(pt1).value_or(std::vector<KyGePoint3d>());
  std::vector<KyGePoint3d> points;
  for (const void* p : {pt1, pt2})
    if (p && (m == "W" || m == "C" || m == "B")) {
      const auto* v = static_cast<const double*>(p);
      points.emplace_back(v[0], v[1], v[2]);
    }
  return points;
}

/// The user point a caller hands over as three doubles.
KyGePoint3d givenPoint(const void* point)
{
  const auto* v = static_cast<const double*>(point);
  return {v[0], v[1], v[2]};
}

/// The entities a selection mode that does not prompt gives before the filter.
std::vector<KyDbObjectId> selectByMode(KyDbDatabase& db, const std::string& m, const void* pt1,
                                       const void* pt2)
{
  // Points given are user points, as answers are.
  const auto corner = [](const void* p) {
    const auto* v = static_cast<const double*>(p);
    return kyedUcsToWorld(KyGePoint3d(v[0], v[1], v[2]));
  };
  if ((m == "W" || m == "C" || m == "B") && pt1 && pt2) {
    const bool crossing = m == "C" || (m == "B" && corner(pt2).x < corner(pt1).x);
    return noteHow(crossing ? kyedSelectCrossing(db, corner(pt1), corner(pt2))
                            : kyedSelectWindow(db, corner(pt1), corner(pt2)),
                   crossing ? kKyEdCrossing : kKyEdWindow, givenPoints(m, pt1, pt2));
  }
  if (m == "WP" || m == "CP" || m == "F") {
    const auto points = pointsOf(pt1);
    if (!points)
      return std::vector<KyDbObjectId>();
    const std::vector<KyGePoint3d> world = inWorld(*points);
    return m == "WP"   ? noteHow(kyedSelectWindowPolygon(db, world), kKyEdWindow, *points)
           : m == "CP" ? noteHow(kyedSelectCrossingPolygon(db, world), kKyEdCrossing, *points)
                       : noteHow(kyedSelectFence(db, world), kKyEdFenced, *points);
  }
  if (m == "X" || m == "A")
    return kyedSelectAll(db);
  if (m == "L") {
    const KyDbObjectId last = lastEntity(db);
    return last.isNull() ? std::vector<KyDbObjectId>() : std::vector{last};
  }
  if (m == "P" || m == "I")
    return m == "P" ? drawingSets().previous : drawingSets().pickFirst;
  return std::vector<KyDbObjectId>();
}

/// The set a selection mode gives (`kept`, also when none is named); kyedSSGet without the
/// notifications.
int selectSet(const std::string& m, const void* pt1, const void* pt2, const resbuf* filterChain,
              const std::string& keywords, ads_name set, std::vector<KyDbObjectId>& kept)
{
  KyDbDatabase* db = workingDatabase();
  const auto filter = filterChain ? KyEdSelectionFilter::fromChain(filterChain)
                                  : std::optional<KyEdSelectionFilter>();
  if (!db || !set || (filterChain && !filter))
    return kKyEdError;
  picks().clear();
  crossingsDrawn().clear();
  interrupted() = false;
  // A point given without a prompt pair is a pick there, asking nothing.
  const bool pickGiven = prompts(m) && pt1 && m.find(":$") == std::string::npos;
  // A pick outside the drawing's coordinate range is refused, not missed.
  if (pickGiven && !kydbIsWithinBound(kyedUcsToWorld(givenPoint(pt1))))
    return kKyEdRejected;
  auto members =
      pickGiven ? std::optional(pickedAt(*db, givenPoint(pt1), m.find(":N") != std::string::npos))
      : prompts(m) ? askSelection(*db, filter, askingOf(m, keywords, pt1))
                   : std::optional(namesOf(selectByMode(*db, m, pt1, pt2)));
  if (!members)
    return std::exchange(interrupted(), false) ? kKyEdModeless : kKyEdCancel;
  std::vector<Names> chosen = filtered(std::move(*members), filter);
  if (m.find(":L") != std::string::npos)
    std::erase_if(chosen, [](const Names& names) { return onLockedLayer(names.front()); });
  // A previous or pick-first set may hold entities erased since.
  std::erase_if(chosen, [](const Names& names) { return names.front().isErased(); });
  // The prompt let the filters see each addition already.
  if (!prompts(m))
    chosen = allowed(true, m == "I" ? KyEd::kSSFromPickFirst : 0, {}, std::move(chosen));
  // An empty selection is an error to the caller; nothing is named then.
  if (chosen.empty())
    return kKyEdError;
  kept = entitiesOf(chosen);
  drawingSets().previous = kept;
  sets().name(chosen, set);
  sets().picked[set[0]] = std::exchange(picks(), {});
  sets().crossings[set[0]] = std::exchange(crossingsDrawn(), {});
  return kKyEdNormal;
}

} // namespace

int kyedSSGet(const char* mode, const void* pt1, const void* pt2, const resbuf* filterChain,
              ads_name set)
{
  std::string m = mode ? mode : "";
  if (m.starts_with('_'))
    m.erase(0, 1);
  const bool prompting = prompts(m);
  const KyEdControls controls = kyedTakeControls();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginSSGet(prompting ? "Select objects: " : "", controls.bits, controls.keywords.c_str(),
                 mode ? mode : "", givenPoints(m, pt1, pt2), filterChain);
  });
  std::vector<KyDbObjectId> kept;
  const int result = selectSet(m, pt1, pt2, filterChain, controls.keywords, set, kept);
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.endSSGet(result, result == kKyEdNormal ? kept : std::vector<KyDbObjectId>());
  });
  return result;
}

int kyedSSSetKwordCallbackPtr(KyEdSSCallback callback)
{
  installedCallbacks().keyword = callback;
  return kKyEdNormal;
}

int kyedSSSetOtherCallbackPtr(KyEdSSCallback callback)
{
  installedCallbacks().other = callback;
  return kKyEdNormal;
}

int kyedSSAdd(const ads_name entity, const ads_name set, ads_name result)
{
  KyDbObjectId id;
  if (entity && kydbGetObjectId(id, entity) != Kymo::eOk)
    return kKyEdError;
  if (!set) {
    if (!result)
      return kKyEdError;
    sets().name(id.isNull() ? std::vector<KyDbObjectId>() : std::vector{id}, result);
    return kKyEdNormal;
  }
  Members* members = sets().find(set);
  if (!members || id.isNull())
    return kKyEdError;
  members->add(id);
  if (result) {
    result[0] = set[0];
    result[1] = set[1];
  }
  return kKyEdNormal;
}

int kyedSSDel(const ads_name entity, const ads_name set)
{
  Members* members = sets().find(set);
  KyDbObjectId id;
  if (!members || !entity || kydbGetObjectId(id, entity) != Kymo::eOk)
    return kKyEdError;
  return members->remove(id) ? kKyEdNormal : kKyEdError;
}

int kyedSSMemb(const ads_name entity, const ads_name set)
{
  Members* members = sets().find(set);
  KyDbObjectId id;
  if (!members || !entity || kydbGetObjectId(id, entity) != Kymo::eOk)
    return kKyEdError;
  return members->contains(id) ? kKyEdNormal : kKyEdError;
}

int kyedSSLength(const ads_name set, std::int32_t* length)
{
  const std::vector<KyDbObjectId>* members = sets().ids(set);
  if (!members || !length)
    return kKyEdError;
  *length = std::int32_t(members->size());
  return kKyEdNormal;
}

int kyedSSName(const ads_name set, std::int32_t index, ads_name entity)
{
  const std::vector<KyDbObjectId>* members = sets().ids(set);
  if (!members || !entity || index < 0 || std::size_t(index) >= members->size())
    return kKyEdError;
  nameEntity(entity, (*members)[index]);
  return kKyEdNormal;
}

int kyedSSNameX(resbuf** details, const ads_name set, std::int32_t index)
{
  return kyedSSNameXEx(details, set, index, 0);
}

int kyedSSNameXEx(resbuf** details, const ads_name set, std::int32_t index, unsigned flags)
{
  const std::vector<KyDbObjectId>* members = sets().ids(set);
  if (!details || !members || index < 0 || std::size_t(index) >= members->size())
    return kKyEdError;
  const KyDbObjectId id = (*members)[index];
  ads_name entity;
  nameEntity(entity, id);
  const auto& hows = sets().picked[set[0]];
  const auto at = hows.find(id);
  const KyEdSelectedHow how = at == hows.end() ? KyEdSelectedHow{} : at->second;
  // The part under a pick only when asked: finding it draws the entity.
  int marker = 0;
  if ((flags & kKyEdSSNameXMarker) && how.method == kKyEdPicked && !how.points.empty())
    if (KyDbOpenGuard<KyDbEntity> picked(id, KyDbOpenMode::eForRead); picked)
      marker = kyedSubentityMarkerAt(*picked.get(), kyedUcsToWorld(how.points[0]));
  KyResBufPtr list(kyutBuildList(RTLB, RTSHORT, how.method, RTENAME, entity, RTSHORT, marker, 0));
  resbuf* tail = list.get();
  const auto append = [&](resbuf* more) {
    while (tail->rbnext)
      tail = tail->rbnext;
    tail->rbnext = more;
  };
  // A pick's point (and the view direction when asked); the outline a window, crossing or fence
  // drew.
  if (how.method == kKyEdPicked && !how.points.empty()) {
    const double point[3] = {how.points[0].x, how.points[0].y, how.points[0].z};
    const double up[3] = {0, 0, 1};
    append((flags & kKyEdSSNameXViewDirection)
               ? kyutBuildList(RTLB, RTSHORT, 0, RT3DPOINT, point, RT3DPOINT, up, RTLE, 0)
               : kyutBuildList(RTLB, RTSHORT, 0, RT3DPOINT, point, RTLE, 0));
  } else if (how.method != kKyEdNonSpecific) {
    append(kyutBuildList(RTSHORT, -1, RTLE, RTLB, RTSHORT, -1, 0));
    for (const KyGePoint3d& p : how.points) {
      const double point[3] = {p.x, p.y, p.z};
      append(kyutBuildList(RTLB, RTSHORT, 0, RT3DPOINT, point, RTLE, 0));
    }
  }
  // A member inside block references: their names after the entity's, innermost first.
  for (KyDbObjectId container : sets().find(set)->containersOf(std::size_t(index))) {
    ads_name name;
    nameEntity(name, container);
    append(kyutBuildList(RTENAME, name, 0));
  }
  append(kyutBuildList(RTLE, 0));
  *details = list.release();
  return kKyEdNormal;
}

std::vector<std::vector<KyGePoint3d>> kyedSSCrossings(const ads_name set)
{
  const auto at = set ? sets().crossings.find(set[0]) : sets().crossings.end();
  return at == sets().crossings.end() ? std::vector<std::vector<KyGePoint3d>>() : at->second;
}

int kyedSSFree(const ads_name set)
{
  if (set) {
    sets().picked.erase(set[0]);
    sets().crossings.erase(set[0]);
  }
  return set && sets().byNumber.erase(set[0]) ? kKyEdNormal : kKyEdError;
}

std::size_t kyedSSLiveCount()
{
  return sets().byNumber.size();
}

int kyedSSSetFirst(const ads_name, const ads_name pickfirst)
{
  const std::vector<KyDbObjectId>* members = pickfirst ? sets().ids(pickfirst) : nullptr;
  if (pickfirst && !members)
    return kKyEdError;
  std::vector<KyDbObjectId>& current = drawingSets().pickFirst;
  std::vector<KyDbObjectId> wanted = members ? *members : std::vector<KyDbObjectId>();
  if (wanted == current)
    return kKyEdNormal;
  current = std::move(wanted);
  kyedEditor()->fire([](KyEditorReactor& r) { r.pickfirstModified(); });
  return kKyEdNormal;
}

namespace {
const KyEdWorkingSelection* gWorking = nullptr;
} // namespace

KyEdWorkingSelection::KyEdWorkingSelection(std::vector<KyDbObjectId> ids)
    : mIds(std::move(ids)), mSorted(mIds), mOuter(std::exchange(gWorking, this))
{
  std::ranges::sort(mSorted);
}

KyEdWorkingSelection::~KyEdWorkingSelection()
{
  gWorking = mOuter;
}

int kyedGetCurrentSelectionSet(std::vector<KyDbObjectId>& ids)
{
  ids = gWorking ? gWorking->ids() : drawingSets().pickFirst;
  return kKyEdNormal;
}

bool kyedCurrentSelectionHolds(KyDbObjectId id)
{
  if (gWorking)
    return gWorking->holds(id);
  return std::ranges::find(drawingSets().pickFirst, id) != drawingSets().pickFirst.end();
}

namespace {

/// The entity "L" (the last one drawn) or "P" (the previous selection's
/// first, still in the drawing) names; null for any other answer.
KyDbObjectId lastOrPrevious(KyDbDatabase& db, const std::string& answer)
{
  const auto is = [&](std::string_view word) {
    return !answer.empty() && answer.size() <= word.size() &&
           std::equal(answer.begin(), answer.end(), word.begin(), [](char a, char b) {
             return std::toupper(static_cast<unsigned char>(a)) == b;
           });
  };
  if (is("LAST"))
    return lastEntity(db);
  if (!is("PREVIOUS"))
    return {};
  const std::vector<KyDbObjectId>& previous = drawingSets().previous;
  const auto kept = std::ranges::find_if(previous, [](KyDbObjectId id) { return !id.isErased(); });
  return kept == previous.end() ? KyDbObjectId() : *kept;
}

/// One entity answered by a pick ("x,y", or "pick" then the point), its
/// handle (bare or "#HANDLE"), "L" or "P" (or a keyword of the caller's); the
/// nested form looks into references.
int pickEntity(KyDbDatabase& db, const char* prompt, const KyEdControls& controls, bool nested,
               KyEdNestedPick& picked, KyGePoint3d& at)
{
  const auto pickAt = [&](const KyGePoint3d& where) {
    at = where;
    const KyGePoint3d world = kyedUcsToWorld(where);
    const auto deep = nested ? kyedSelectNested(db, world) : std::nullopt;
    picked =
        deep ? *deep : KyEdNestedPick{nested ? KyDbObjectId() : kyedSelectPick(db, world), {}, {}};
    return !picked.entity.isNull();
  };
  const auto read = [&](const std::string& answer) -> const char* {
    if (const auto where = kyedPointOf(answer))
      return pickAt(*where) ? nullptr : "Nothing found there.";
    picked = {kyedEntityOfHandle(db, answer), {}, {}};
    if (picked.entity.isNull())
      picked.entity = lastOrPrevious(db, answer);
    return picked.entity.isNull() ? "Select an object: give a point, a handle, L or P." : nullptr;
  };
  kyedInitGet(controls.bits, kyedWithKeyword(controls.keywords, "PIck").c_str());
  int result = kyedAcquire(prompt, read);
  if (result == kKyEdKeyword && kyedLastKeyword() == "PIck") {
    kyedInitGet(kKyEdNoNull, nullptr);
    result = kyedAcquire("\nSelect object: ", [&](const std::string& answer) -> const char* {
      const auto where = kyedPointOf(answer);
      if (!where)
        return "Point or option keyword required.";
      return pickAt(*where) ? nullptr : "Nothing found there.";
    });
  }
  if (result != kKyEdNone)
    return result;
  setEmptyInputErrno();
  return kKyEdError;
}

/// One entity asked for, told to the input-context reactors.
int entitySelection(const char* prompt, ads_name entity, double point[3], KyEdNestedPick* nested)
{
  const KyEdControls controls = kyedTakeControls();
  const char* shown = prompt ? prompt : "\nSelect object: ";
  const char* keywords = controls.keywords.c_str();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    if (nested)
      r.beginNentsel(shown, false, controls.bits, keywords);
    else
      r.beginEntsel(shown, controls.bits, keywords);
  });
  KyDbDatabase* db = workingDatabase();
  KyEdNestedPick picked;
  KyGePoint3d at;
  const int result =
      db && entity ? pickEntity(*db, shown, controls, nested, picked, at) : kKyEdError;
  if (result != kKyEdNormal)
    picked = {};
  const char* keyword = result == kKyEdKeyword ? kyedLastKeyword().c_str() : "";
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    if (nested)
      r.endNentsel(result, picked.entity, picked.containers, at, keyword, 0);
    else
      r.endEntsel(result, picked.entity, at, keyword);
  });
  if (result != kKyEdNormal)
    return result;
  nameEntity(entity, picked.entity);
  if (point) {
    point[0] = at.x;
    point[1] = at.y;
    point[2] = at.z;
  }
  if (nested)
    *nested = picked;
  return kKyEdNormal;
}

} // namespace

int kyedEntSel(const char* prompt, ads_name entity, double point[3])
{
  return entitySelection(prompt, entity, point, nullptr);
}

int kyedNEntSelP(const char* prompt, ads_name entity, double point[3], KyGeMatrix3d& transform,
                 std::vector<KyDbObjectId>& containers)
{
  KyEdNestedPick picked;
  const int result = entitySelection(prompt, entity, point, &picked);
  if (result == kKyEdNormal) {
    transform = picked.transform;
    containers = picked.containers;
  }
  return result;
}

int kyedNEntSelPEx(const char* prompt, ads_name entity, double point[3], KyGeMatrix3d& transform,
                   std::vector<KyDbObjectId>& containers, unsigned /*options*/, int& marker)
{
  // The stand-in draws no subentities, and a sheet's viewports show the model
  // only in pictures, so a pick never goes through one: the options change nothing.
  marker = 0;
  return kyedNEntSelP(prompt, entity, point, transform, containers);
}
