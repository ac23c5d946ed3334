// QorUiPromptRoofConvert.cpp - a roof from the union of walls and polylines.
#include "QorUiPromptRoofConvert.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"
#include "QorPromptMessage.h"
#include "QorRegDefs.h"
#include "QorRoofCreateSettings.h"
#include "QorSpaces.h"
#include "QorToolRoof.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPlan.h"

namespace {

constexpr unsigned kRoofConvertFailed = 3580;
constexpr unsigned kRoofConvertNoFaces = 3581;
constexpr unsigned kRoofConvertErase = 6288;
constexpr unsigned kRoofConvertSelect = 6302;
/// Facets of an arc edge: the host's surface density default, which the
/// stand-in drawing does not keep as a variable.
constexpr int kRoofConvertArcFacets = 6;
/// Points and vectors of the union are equal this close.
constexpr KyGeTol kRoofConvertUnionTol{1e-9, 1e-9};

using RoofConvertProfile = std::unique_ptr<QorGeProfile>;

/// The edge as a ring segment: a line, or the arc through its middle.
std::unique_ptr<QorGeSegment2d> roofConvertSegment(const QorRoofEdge& edge)
{
  const KyGePoint2d& a = edge.startPoint();
  const KyGePoint2d& b = edge.endPoint();
  if (!edge.isArc())
    return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(a, b));
  const KyGeVector2d chord = b - a;
  // A counter-clockwise arc bulges to the right of its chord.
  const KyGeVector2d right(chord.y / 2.0, -chord.x / 2.0);
  const KyGePoint2d mid = a + chord / 2.0 + right * edge.bulge();
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(a, mid, b));
}

std::unique_ptr<QorGeRing> roofConvertRing(const std::vector<QorRoofEdge>& edges)
{
  auto ring = std::make_unique<QorGeRing>();
  for (const QorRoofEdge& edge : edges)
    ring->addSegment(roofConvertSegment(edge));
  return ring;
}

/// The edges in the other sense: reversed order, each run back.
void roofConvertReverse(std::vector<QorRoofEdge>& edges)
{
  std::vector<QorRoofEdge> reversed;
  reversed.reserve(edges.size());
  for (auto it = edges.rbegin(); it != edges.rend(); ++it)
    reversed.emplace_back(it->endPoint(), it->startPoint(), -it->bulge());
  edges = std::move(reversed);
}

double roofConvertArea(const std::vector<QorRoofEdge>& edges)
{
  QorRoofEdges outline;
  for (const QorRoofEdge& edge : edges)
    outline.append(edge);
  return outline.area();
}

RoofConvertProfile roofConvertPolylineProfile(KyDbPolyline& polyline, double tol)
{
  std::vector<QorRoofEdge> ring = qorRoofPolylineRing(polyline, tol);
  if (ring.empty())
    return nullptr;
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(roofConvertRing(ring));
  return profile;
}

/// The plan regions of the walls' bands, cleaned where the walls meet one
/// another (their corners mitred, their T's run through).
void roofConvertWallProfiles(const KyDbObjectIdArray& walls,
                             std::vector<RoofConvertProfile>& profiles)
{
  QorWallCleanup cleanup;
  for (KyDbObjectId id : walls)
    if (KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead); wall)
      cleanup.setWall(QorWallPlanWall::of(*wall));
  for (KyDbObjectId id : walls)
    for (const QorWallPlanCell& cell : cleanup.cells(id))
      if (cell.region && cell.region->numRings() > 0) {
        auto copy = std::make_unique<QorGeProfile>();
        copy->appendRingCopies(*cell.region);
        profiles.push_back(std::move(copy));
      }
}

/// The ring of the largest absolute area as roof edges, from its first segment on.
bool roofConvertLargestRing(const QorGeProfile& united, QorRoofEdges& outline)
{
  const QorGeRing* largest = nullptr;
  double largestArea = 0.0;
  for (int i = 0; i < united.numRings(); ++i)
    if (const double area = std::abs(united.ringAt(i)->area()); area > largestArea)
      largest = united.ringAt(i), largestArea = area;
  if (!largest)
    return false;
  std::vector<QorRoofEdge> edges;
  for (int i = 0; i < largest->numSegments(); ++i) {
    const QorGeSegment2d& segment = *largest->segmentAt(i);
    QorRoofEdge& edge =
        edges.emplace_back(segment.startPoint(), segment.endPoint(), segment.bulge());
    edge.setSegmentCount(edge.isArc() ? kRoofConvertArcFacets : 1);
  }
  if (largest->area() < 0.0)
    roofConvertReverse(edges);
  outline = QorRoofEdges();
  for (QorRoofEdge& edge : edges)
    outline.append(std::move(edge));
  return true;
}

/// A plan box.
struct RoofConvertBox {
  double minX, minY, maxX, maxY;
  bool meets(const RoofConvertBox& other) const
  {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
};

/// The box of a line or an arc from `a` to `b`, grown by `margin`: an arc
/// bulges off its chord by at most |bulge| half chords.
RoofConvertBox roofConvertBoxOf(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                                double margin)
{
  const double grow = margin + std::abs(bulge) * (b - a).length() / 2.0;
  return {std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow, std::max(a.x, b.x) + grow,
          std::max(a.y, b.y) + grow};
}

/// Where a picked object can give an edge its data: a straight wall along
/// its faces, or one segment of a polyline (`segment`, -1 for a wall).
struct RoofConvertReach {
  RoofConvertBox box;
  std::size_t source;
  int segment;
};

/// The reaches in a grid of about one per cell, so that an edge meets only
/// the few near it instead of every picked object.
class RoofConvertReachGrid {
public:
  explicit RoofConvertReachGrid(std::vector<RoofConvertReach> reaches)
      : mReaches(std::move(reaches))
  {
    if (mReaches.empty())
      return;
    mBounds = mReaches.front().box;
    for (const RoofConvertReach& reach : mReaches)
      mBounds = {std::min(mBounds.minX, reach.box.minX), std::min(mBounds.minY, reach.box.minY),
                 std::max(mBounds.maxX, reach.box.maxX), std::max(mBounds.maxY, reach.box.maxY)};
    mSide = std::clamp(static_cast<int>(std::ceil(std::sqrt(double(mReaches.size())))), 1, 2048);
    mCells.resize(std::size_t(mSide) * std::size_t(mSide));
    for (std::size_t i = 0; i < mReaches.size(); ++i)
      forCells(mReaches[i].box, [&](std::vector<std::size_t>& cell) { cell.push_back(i); });
  }
  /// The reaches that meet the box, in the order given (selection order,
  /// then segment order).
  std::vector<const RoofConvertReach*> near(const RoofConvertBox& box) const
  {
    std::vector<std::size_t> found;
    if (!mReaches.empty() && box.meets(mBounds))
      forCells(box, [&](const std::vector<std::size_t>& cell) {
        for (std::size_t i : cell)
          if (mReaches[i].box.meets(box))
            found.push_back(i);
      });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<const RoofConvertReach*> reaches;
    for (std::size_t i : found)
      reaches.push_back(&mReaches[i]);
    return reaches;
  }

private:
  int cellOf(double value, double low, double high) const
  {
    const double span = high - low;
    if (!(span > 0.0))
      return 0;
    return std::clamp(static_cast<int>((value - low) / span * mSide), 0, mSide - 1);
  }
  template <class Cells, class Visit>
  void forCellsOf(Cells& cells, const RoofConvertBox& box, Visit&& visit) const
  {
    const int x0 = cellOf(box.minX, mBounds.minX, mBounds.maxX);
    const int x1 = cellOf(box.maxX, mBounds.minX, mBounds.maxX);
    const int y0 = cellOf(box.minY, mBounds.minY, mBounds.maxY);
    const int y1 = cellOf(box.maxY, mBounds.minY, mBounds.maxY);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        visit(cells[std::size_t(y) * std::size_t(mSide) + std::size_t(x)]);
  }
  template <class Visit> void forCells(const RoofConvertBox& box, Visit&& visit)
  {
    forCellsOf(mCells, box, visit);
  }
  template <class Visit> void forCells(const RoofConvertBox& box, Visit&& visit) const
  {
    forCellsOf(mCells, box, visit);
  }

  std::vector<RoofConvertReach> mReaches;
  std::vector<std::vector<std::size_t>> mCells;
  RoofConvertBox mBounds{};
  int mSide = 1;
};

/// Polyline segment `i`, the last one closing back to the first vertex.
bool roofConvertSegmentOf(const KyDbPolyline& polyline, unsigned i, KyGePoint2d& a, KyGePoint2d& b,
                          double& bulge)
{
  const unsigned count = polyline.numVerts();
  return count > 0 && polyline.getPointAt(i, a) == Kymo::eOk &&
         polyline.getPointAt((i + 1) % count, b) == Kymo::eOk &&
         polyline.getBulgeAt(i, bulge) == Kymo::eOk;
}

/// Each picked straight wall and each polyline segment, read once.
std::vector<RoofConvertReach> roofConvertReaches(const KyDbObjectIdArray& sources, double tol)
{
  std::vector<RoofConvertReach> reaches;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    KyDbOpenGuard<KyDbEntity> entity(sources[s], KyDbOpenMode::eForRead);
    if (const auto* wall = entity ? QorDbWall::cast(entity.get()) : nullptr) {
      // Only a straight wall gives an edge its height, along one of its faces.
      if (wall->curveType() != QorDbWall::kStraight)
        continue;
      QorDbWallStyle* style = wall->openStyle();
      const QorWallFaceOffsets faces = wall->getFaceOffsets(style);
      wall->closeStyle(style);
      const KyGePoint3d a = wall->startPoint(), b = wall->endPoint();
      const double reach = std::max(std::abs(faces.first), std::abs(faces.second)) + tol;
      reaches.push_back({roofConvertBoxOf({a.x, a.y}, {b.x, b.y}, 0.0, reach), s, -1});
    } else if (const auto* polyline = entity ? KyDbPolyline::cast(entity.get()) : nullptr) {
      for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        KyGePoint2d a, b;
        double bulge = 0.0;
        if (roofConvertSegmentOf(*polyline, i, a, b, bulge))
          reaches.push_back({roofConvertBoxOf(a, b, bulge, tol), s, int(i)});
      }
    }
  }
  return reaches;
}

/// Whether the straight edge lies on the line from `a` to `b`, whole or in
/// part: an outline's edge is often only a piece of the segment it follows.
bool roofConvertLiesOnLine(const QorRoofEdge& edge, const KyGePoint2d& a, const KyGePoint2d& b,
                           double tol)
{
  const double length = (b - a).length();
  if (edge.isArc() || length <= tol)
    return false;
  const KyGeVector2d along = (b - a) / length;
  for (const KyGePoint2d& p : {edge.startPoint(), edge.endPoint()}) {
    const KyGeVector2d d = p - a;
    const double at = d.dotProduct(along);
    if (std::abs(d.x * along.y - d.y * along.x) > tol || at < -tol || at > length + tol)
      return false;
  }
  return true;
}

/// 0 when the edge lies on the reach's wall face (taking the wall's top) or
/// on its polyline segment (taking the polyline's elevation, the height it
/// is drawn at).
Kymo::ErrorStatus roofConvertMatch(QorRoofEdge& edge, const RoofConvertReach& reach,
                                   const KyDbObjectIdArray& sources, double tol)
{
  KyDbOpenGuard<KyDbEntity> entity(sources[reach.source], KyDbOpenMode::eForRead);
  if (!entity)
    return Kymo::eNotApplicable;
  if (const auto* wall = reach.segment < 0 ? QorDbWall::cast(entity.get()) : nullptr)
    return edge.matchWall(*wall, tol);
  const auto* polyline = KyDbPolyline::cast(entity.get());
  KyGePoint2d a, b;
  double bulge = 0.0;
  if (!polyline || !roofConvertSegmentOf(*polyline, unsigned(reach.segment), a, b, bulge))
    return Kymo::eNotApplicable;
  const bool on = bulge == 0.0 ? roofConvertLiesOnLine(edge, a, b, tol)
                               : edge.matchArc(a, b, bulge, tol) == Kymo::eOk;
  return on ? edge.setPlateHeight(polyline->elevation()) : Kymo::eNotApplicable;
}

/// Each edge takes its data from the first picked object it lies on; only
/// the objects near it are asked.
void roofConvertTakeEdgeData(QorRoofEdges& outline, const KyDbObjectIdArray& sources, double tol)
{
  const RoofConvertReachGrid grid(roofConvertReaches(sources, tol));
  for (int i = 0; i < outline.count(); ++i) {
    QorRoofEdge& edge = *outline.at(i);
    const RoofConvertBox box =
        roofConvertBoxOf(edge.startPoint(), edge.endPoint(), edge.bulge(), tol);
    for (const RoofConvertReach* reach : grid.near(box))
      if (roofConvertMatch(edge, *reach, sources, tol) == Kymo::eOk)
        break;
  }
}

void roofConvertSay(unsigned text)
{
  qorPrintMessage(qorEdifexAppName(), text);
}

} // namespace

std::vector<QorRoofEdge> qorRoofPolylineRing(const KyDbPolyline& polyline, double tol)
{
  std::vector<QorRoofEdge> edges;
  const unsigned count = polyline.numVerts();
  for (unsigned i = 0; i < count; ++i) {
    KyGePoint2d a, b;
    double bulge = 0.0;
    if (polyline.getPointAt(i, a) != Kymo::eOk ||
        polyline.getPointAt((i + 1) % count, b) != Kymo::eOk ||
        polyline.getBulgeAt(i, bulge) != Kymo::eOk)
      continue;
    // An arc between equal points is degenerate too.
    if ((b - a).length() <= tol || !std::isfinite(bulge))
      continue;
    edges.emplace_back(a, b, bulge);
  }
  if (edges.size() < 2)
    return {};
  const double area = roofConvertArea(edges);
  if (qorIsEqualWithinTolerance(area, 0.0, tol))
    return {};
  const std::unique_ptr<QorGeRing> ring = roofConvertRing(edges);
  if (!ring->isContinuous() || !ring->isClosed() || ring->isSelfIntersecting())
    return {};
  if (area < 0.0)
    roofConvertReverse(edges);
  return edges;
}

Kymo::ErrorStatus qorRoofOutlineFromSources(const KyDbObjectIdArray& sources, double tol,
                                            QorRoofEdges& outline)
{
  std::vector<RoofConvertProfile> profiles;
  KyDbObjectIdArray walls;
  for (KyDbObjectId id : sources) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (auto* polyline = entity ? KyDbPolyline::cast(entity.get()) : nullptr) {
      if (RoofConvertProfile profile = roofConvertPolylineProfile(*polyline, tol))
        profiles.push_back(std::move(profile));
    } else if (entity && QorDbWall::cast(entity.get())) {
      walls.push_back(id);
    }
  }
  roofConvertWallProfiles(walls, profiles);
  const RoofConvertProfile united =
      QorGeProfile::unionOfAll(std::move(profiles), kRoofConvertUnionTol);
  QorRoofEdges found;
  if (!united || !roofConvertLargestRing(*united, found))
    return Kymo::eInvalidInput;
  found.finish(tol);
  if (!found.isValid(true, tol))
    return Kymo::eInvalidInput;
  roofConvertTakeEdgeData(found, sources, tol);
  outline = std::move(found);
  return Kymo::eOk;
}

void qorRoofApplyCreateDefaults(QorRoofEdges& outline, KyDbDatabase* database, double tol)
{
  const std::string section = qorRoofSettingsSection();
  if (!database || section.empty())
    return;
  const QorRegDefsUi registry(database, qorEdifexApp(), section);
  const bool doubleSlope = qorRoofSettingsShapeName(registry) == 1;
  const double overhang = qorRoofSettingsOverhang(registry);
  const double plateSlope = qorRoofSettingsPlateSlope(registry);
  const double upperRise =
      qorRoofSettingsUpperHeight(registry) - qorRoofSettingsPlateHeight(registry);
  const double upperSlope = qorRoofSettingsUpperSlope(registry);
  for (int i = 0; i < outline.count(); ++i) {
    QorRoofEdge& edge = *outline.at(i);
    edge.setSlope(plateSlope);
    edge.setOverhang(overhang);
    if (doubleSlope) {
      const double plate = edge.faceHeight(0);
      edge.setSlopes(plate, edge.faceSlope(0), plate + upperRise, upperSlope, true, tol);
    }
  }
}

Kymo::ErrorStatus QorUiPromptRoofConvert::convert(const KyDbObjectIdArray& sources, bool erase,
                                                  double tol)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  QorRoofEdges outline;
  Kymo::ErrorStatus es = qorRoofOutlineFromSources(sources, tol, outline);
  unsigned failure = kRoofConvertFailed;
  if (es == Kymo::eOk) {
    qorRoofApplyCreateDefaults(outline, db, tol);
    if (mTool)
      mTool->applyToEdges(outline, tol);
    es = Kymo::eOutOfMemory;
    try {
      auto roof = std::make_unique<QorDbRoof>();
      roof->setDatabaseDefaults(db);
      roof->setObjectDefaults(db);
      const KyGePoint2d base = outline.basePoint();
      es = roof->setEdges(outline);
      // The outline was found; its faces are what the roof could not build.
      if (es != Kymo::eOk)
        failure = kRoofConvertNoFaces;
      if (mTool)
        mTool->applyToRoof(*roof);
      if (es == Kymo::eOk)
        es = roof->setPlacement({base.x, base.y, 0.0}, {base.x, base.y, 0.0}, KyGeVector3d::kZAxis,
                                tol);
      KyDbObjectId id;
      if (es == Kymo::eOk)
        es = qorAppendToCurrentSpace(std::move(roof), id);
      if (es == Kymo::eOk) {
        if (erase)
          qorEraseObjects(sources);
        qorShowPropertyPalette();
        qorSetPickfirst(id);
      }
    } catch (const std::bad_alloc&) {
      // Nothing was added; the message below says so.
    }
  }
  if (es != Kymo::eOk)
    roofConvertSay(failure);
  return es;
}

void QorUiPromptRoofConvert::run()
{
  QorUiPrEntitySet select(qorEdifexText(kRoofConvertSelect).c_str());
  select.addClass(QorDbWall::desc(), 0);
  select.addClass(KyDbPolyline::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNo(qorEdifexText(kRoofConvertErase).c_str(), erase, 0) != kQorPromptValue)
    return;
  convert(select.objectIds(), erase == 1, KyGeContext::gTol.equalPoint());
}
