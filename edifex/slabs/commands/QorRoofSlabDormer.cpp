// QorRoofSlabDormer.cpp - "QorRoofSlabDormer": the walls and the slabs of a
// dormer are each gathered into one solid and cut by the roof slab's top and
// bottom faces; the two sections together give the opening at each face, the
// top one its ring and the bottom one the lean of its edges.
#include "QorRoofSlabDormer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "KyGeLineSeg2d.h"
#include "QorBodySlice.h"
#include "QorDbSlabBase.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorSlabDormerWalls.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallBody.h"
#include "QorWallPlanCache.h"

namespace {

enum : unsigned {
  kDormerPickRoofSlab = 6352,
  kDormerSelect = 6436,
  kDormerTrimWalls = 6442,
  kDormerNoOpening = 4167,
  kDormerRingsKept = 7167,
  kDormerSlabsSeveral = 4260,
  kDormerSlabsMiss = 4267,
  kDormerWallsMiss = 4268,
  kDormerWallsSeveral = 4269,
};

using DormerPoints = std::vector<KyGePoint2d>;

/// A ring's vertices, its closing point not repeated.
DormerPoints dormerRingPoints(const QorGeRing& ring)
{
  QorGeSampleRequest request;
  request.deviation = -1.0;
  ring.getSamplePoints(request);
  DormerPoints points = std::move(request.points);
  if (points.size() > 1 && points.front().isEqualTo(points.back()))
    points.pop_back();
  return points;
}

/// The profile's one solid ring (its holes aside); null for none or several.
const QorGeRing* dormerSolidRing(const QorGeProfile& profile, int& solids)
{
  const QorGeRing* found = nullptr;
  solids = 0;
  for (int i = 0; i < profile.numRings(); ++i)
    if (const QorGeRing* ring = profile.ringAt(i); ring && !ring->isClockwise()) {
      found = ring;
      ++solids;
    }
  return solids == 1 ? found : nullptr;
}

/// Where the rings cross: the point and the index of the segment of each.
struct DormerCrossing {
  KyGePoint2d point;
  int walls;
  int slabs;
};

/// Crossings in the order of the walls ring's segments, then along each.
std::vector<DormerCrossing> dormerCrossings(const DormerPoints& w, const DormerPoints& s)
{
  std::vector<std::pair<double, DormerCrossing>> found;
  const int nw = static_cast<int>(w.size()), ns = static_cast<int>(s.size());
  for (int i = 0; i < nw; ++i) {
    const KyGePoint2d& a = w[std::size_t(i)];
    const KyGeVector2d da = w[std::size_t((i + 1) % nw)] - a;
    for (int j = 0; j < ns; ++j) {
      const KyGePoint2d& b = s[std::size_t(j)];
      const KyGeVector2d db = s[std::size_t((j + 1) % ns)] - b;
      const double across = da.crossProduct(db);
      if (std::abs(across) <= 1e-15 * da.length() * db.length())
        continue;
      const double t = (b - a).crossProduct(db) / across;
      const double u = (b - a).crossProduct(da) / across;
      if (t >= 0.0 && t < 1.0 && u >= 0.0 && u < 1.0)
        found.push_back({i + t, {a + da * t, i, j}});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<DormerCrossing> crossings;
  for (const auto& f : found)
    crossings.push_back(f.second);
  return crossings;
}

/// Builds outlines of chains and crossings, leaving out a point equal to
/// the one before it, and the closing point when it equals the first.
class DormerOutline {
public:
  explicit DormerOutline(double tol) : mTol(tol) {}
  void add(const KyGePoint2d& point)
  {
    if (mPoints.empty() || mPoints.back().distanceTo(point) >= mTol)
      mPoints.push_back(point);
  }
  /// The ring's vertices from segment `from` to segment `to`: the starts of
  /// from + 1 up to to, wrapping.
  void addChain(const DormerPoints& ring, int from, int to)
  {
    const int n = static_cast<int>(ring.size());
    for (int i = from; i != to;) {
      i = (i + 1) % n;
      add(ring[std::size_t(i)]);
    }
  }
  void close(const KyGePoint2d& point)
  {
    if (mPoints.empty() || mPoints.front().distanceTo(point) >= mTol)
      add(point);
  }
  DormerPoints take() { return std::move(mPoints); }

private:
  double mTol;
  DormerPoints mPoints;
};

/// A ring the roof slab could take: simple, of three points or more, with area.
bool dormerRingValid(const DormerPoints& points)
{
  QorSlabOutline outline;
  return points.size() >= 3 && outline.addRing(QorSlabOutline::ringOf(points)) == Kymo::eOk;
}

bool dormerInside(const DormerPoints& inner, const DormerPoints& outer)
{
  return QorGeRing(inner).isInsideRing(QorGeRing(outer));
}

/// Where the rings only cross: the walls ring from the first crossing to its
/// partner closed by the slabs ring, the outer outline and the inner one.
bool dormerOutlinesByCrossings(const DormerPoints& w, const DormerPoints& s, DormerPoints& inner,
                               DormerPoints& outer, double tol)
{
  const std::vector<DormerCrossing> c = dormerCrossings(w, s);
  if (c.empty())
    return false;
  const int n = static_cast<int>(w.size());
  const auto near = [&](int segment) {
    const int d = (segment - c[0].walls + n) % n;
    return d == 0 || d == 1 || d == n - 1;
  };
  std::size_t k = c.size() - 1;
  for (std::size_t i = 1; i < c.size(); ++i)
    if (!near(c[i].walls)) {
      k = i;
      break;
    }
  if (k == 0)
    return false;
  DormerOutline b(tol), a(tol);
  b.addChain(w, c[0].walls, c[k].walls);
  b.add(c[k].point);
  b.addChain(s, c[k].slabs, c[0].slabs);
  b.close(c[0].point);
  a.addChain(w, c[k].walls, c[0].walls);
  a.add(c[0].point);
  a.addChain(s, c[0].slabs, c[k].slabs);
  a.close(c[k].point);
  inner = a.take();
  outer = b.take();
  if (!dormerRingValid(inner) || !dormerRingValid(outer))
    return false;
  if (dormerInside(inner, outer))
    return true;
  if (!dormerInside(outer, inner))
    return false;
  std::swap(inner, outer);
  return true;
}

/// The section of the body by the plane, in plan; null when it misses.
std::unique_ptr<QorGeProfile> dormerSection(const Formix::Body& body, const KyGePlane& plane)
{
  // Taken as it is, the section's points fall into plan by dropping their z.
  return body.isNull() ? nullptr : qorSliceBodyToProfile(body, plane, KyGeMatrix3d::kIdentity);
}

/// Checks that the section is one solid ring, saying why not.
bool dormerOneRing(const QorGeProfile* section, unsigned none, unsigned several)
{
  int solids = 0;
  if (section)
    dormerSolidRing(*section, solids);
  if (solids != 1)
    qorSlabSay(solids == 0 ? none : several);
  return solids == 1;
}

/// The opening where the walls and slabs pass through the plane.
bool dormerOpeningAt(const KyGePlane& plane, const Formix::Body& walls, const Formix::Body& slabs,
                     DormerPoints& inner, const KyGeTol& tol)
{
  const std::unique_ptr<QorGeProfile> wallCut = dormerSection(walls, plane);
  if (!dormerOneRing(wallCut.get(), kDormerWallsMiss, kDormerWallsSeveral))
    return false;
  const std::unique_ptr<QorGeProfile> slabCut = dormerSection(slabs, plane);
  if (!dormerOneRing(slabCut.get(), kDormerSlabsMiss, kDormerSlabsSeveral))
    return false;
  DormerPoints outer;
  return qorDormerOutlines(*wallCut, *slabCut, inner, outer, tol);
}

/// The fascia and soffit of an edge style, switched off while a slab's body
/// is gathered and given back after.
struct DormerStyleProfiles {
  KyDbObjectId styleId;
  QorSlabEdgeProfile fascia;
  QorSlabEdgeProfile soffit;
};

/// Either kind of edge style, open in the mode; null for another object.
struct DormerEdgeStyle {
  DormerEdgeStyle(KyDbObjectId id, KyDbOpenMode mode)
      : record(id, mode), style(dynamic_cast<QorSlabEdgeStyleBase*>(record.get()))
  {
  }
  KyDbOpenGuard<QorDbDictRecord> record;
  QorSlabEdgeStyleBase* style;
};

void dormerSetProfiles(const DormerStyleProfiles& saved, bool on)
{
  DormerEdgeStyle opened(saved.styleId, KyDbOpenMode::eForWrite);
  QorSlabEdgeStyleBase* style = opened.style;
  if (!style)
    return;
  QorSlabEdgeProfile fascia = saved.fascia, soffit = saved.soffit;
  if (!on)
    fascia.use = soffit.use = 0;
  style->setProfile(0, fascia);
  style->setProfile(1, soffit);
}

/// The slab's body without the profiles its edge styles give it.
Formix::Body dormerSlabBody(KyDbObjectId id)
{
  std::vector<DormerStyleProfiles> switched;
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    if (!slab)
      return {};
    for (int r = 0; r < slab->outline().ringCount(); ++r)
      for (const QorSlabEdge& edge : slab->outline().ringAt(r)->edges) {
        if (std::any_of(switched.begin(), switched.end(),
                        [&](const auto& s) { return s.styleId == edge.edgeStyleId; }))
          continue;
        const DormerEdgeStyle opened(edge.edgeStyleId, KyDbOpenMode::eForRead);
        const QorSlabEdgeStyleBase* style = opened.style;
        if (style && (style->data().fascia.use || style->data().soffit.use))
          switched.push_back({edge.edgeStyleId, style->data().fascia, style->data().soffit});
      }
  }
  for (const DormerStyleProfiles& s : switched)
    dormerSetProfiles(s, false);
  Formix::Body body;
  if (KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead); slab)
    body = slab->body();
  for (const DormerStyleProfiles& s : switched)
    dormerSetProfiles(s, true);
  return body;
}

/// Unites the part with the body; a part the modeller can't join is left out.
void dormerUnite(Formix::Body& body, const Formix::Body& part)
{
  if (part.isNull())
    return;
  try {
    if (body.isNull())
      body = part;
    else
      body += part;
  } catch (...) {
  }
}

/// Unites every piece of the wall's solids with the body.
void dormerUniteWall(Formix::Body& body, KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (!wall)
    return;
  if (const std::shared_ptr<const QorWallBodies> solids = qorWallBodies(*wall))
    for (const QorWallBodyPiece& piece : solids->pieces)
      dormerUnite(body, piece.body);
}

/// How far out from the hole's edge, in plan, the outline below lies: the
/// nearest crossing of the line through the edge's middle square to it.
double dormerSpread(const KyGePoint2d& middle, const KyGeVector2d& out, const DormerPoints& below)
{
  std::optional<double> nearest;
  const int n = static_cast<int>(below.size());
  for (int i = 0; i < n; ++i) {
    const KyGePoint2d& a = below[std::size_t(i)];
    const KyGeVector2d d = below[std::size_t((i + 1) % n)] - a;
    const double across = out.crossProduct(d);
    if (std::abs(across) <= 1e-12 * d.length())
      continue;
    const double along = (a - middle).crossProduct(d) / across;
    const double at = (a - middle).crossProduct(out) / across;
    if (at >= 0.0 && at <= 1.0 && (!nearest || std::abs(along) < std::abs(*nearest)))
      nearest = along;
  }
  return nearest.value_or(0.0);
}

/// The hole of the top outline, clockwise, each edge at the angle from the
/// horizontal that takes its face down to the outline below.
QorSlabRing dormerHole(DormerPoints top, const DormerPoints& bottom, const QorDbSlabBase& roof)
{
  QorSlabRing ring = QorSlabOutline::ringOf(top);
  if (ring.area() > 0.0)
    ring.reverse();
  const KyGeVector3d normal = roof.topPlane().normal();
  const KyGeVector2d gradient(-normal.x / normal.z, -normal.y / normal.z);
  const double plumbThickness = roof.thickness() / normal.z;
  const int n = ring.count();
  for (int i = 0; i < n; ++i) {
    const KyGePoint2d& start = ring.vertices[std::size_t(i)].point;
    const KyGeVector2d along = ring.vertices[std::size_t((i + 1) % n)].point - start;
    if (along.isZeroLength())
      continue;
    // The solid lies left of a hole's edge too: out is into the hole.
    const KyGeVector2d out = KyGeVector2d(along.y, -along.x).normal();
    const double spread = dormerSpread(start + along * 0.5, out, bottom);
    // A face turned down by the angle meets the bottom face, itself rising
    // along out, `spread` out from the top edge.
    const double up = plumbThickness - spread * gradient.dotProduct(out);
    if (up > 0.0)
      ring.edges[std::size_t(i)].angle = std::atan2(up, -spread);
    ring.edges[std::size_t(i)].orientation = 0;
  }
  return ring;
}

/// The solids of the walls and of the slabs among the ids.
void dormerBodies(const KyDbObjectIdArray& ids, Formix::Body& walls, Formix::Body& slabs)
{
  for (KyDbObjectId id : ids) {
    bool isWall = false, isSlab = false;
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity) {
      isWall = QorDbWall::cast(entity.get()) != nullptr;
      isSlab = QorDbSlabBase::cast(entity.get()) != nullptr;
    }
    if (isWall)
      dormerUniteWall(walls, id);
    else if (isSlab)
      dormerUnite(slabs, dormerSlabBody(id));
  }
}

/// Trims the dormer's walls (when the user agrees, asked at the first) and
/// slabs to the roof slab's top face; a cancelled question leaves the rest.
void dormerTrimObjects(const KyDbObjectIdArray& ids, const KyGePlane& top)
{
  int trimWalls = -1;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    if (!entity)
      continue;
    if (auto* wall = QorDbWall::cast(entity.get())) {
      if (trimWalls < 0) {
        trimWalls = 1;
        if (qorAskYesNo(qorEdifexText(kDormerTrimWalls).c_str(), trimWalls, 1) != kQorPromptValue)
          return;
      }
      if (trimWalls == 1)
        qorTrimWallToPlane(top, *wall);
    } else if (auto* slab = QorDbSlabBase::cast(entity.get())) {
      // The part above the roof stays: a trim keeps the side away from the normal.
      if (slab->trimByPlane(KyGePlane(top.pointOnPlane(), -top.normal())) == Kymo::eOk)
        slab->update();
    }
  }
}

} // namespace

bool qorDormerOutlines(const QorGeProfile& walls, const QorGeProfile& slabs, DormerPoints& inner,
                       DormerPoints& outer, const KyGeTol& tol)
{
  const std::unique_ptr<QorGeProfile> both = walls.unionWith(slabs, tol);
  if (!both || both->numRings() < 1 || both->numRings() > 2)
    return false;
  if (both->numRings() == 2) {
    const QorGeRing& first = *both->ringAt(0);
    const QorGeRing& second = *both->ringAt(1);
    const bool firstInside = first.isInsideRing(second);
    if (firstInside || second.isInsideRing(first)) {
      inner = dormerRingPoints(firstInside ? first : second);
      outer = dormerRingPoints(firstInside ? second : first);
      return true;
    }
  }
  int solids = 0;
  const QorGeRing* w = dormerSolidRing(walls, solids);
  const QorGeRing* s = dormerSolidRing(slabs, solids);
  return w && s &&
         dormerOutlinesByCrossings(dormerRingPoints(*w), dormerRingPoints(*s), inner, outer,
                                   tol.equalPoint());
}

QorDormerCut qorCutDormerOpening(const KyDbObjectIdArray& ids, QorDbSlabBase& roof)
{
  Formix::Body walls, slabs;
  dormerBodies(ids, walls, slabs);
  if (walls.faceCount() < 3 || slabs.faceCount() < 3)
    return QorDormerCut::kNoOutlines;
  const KyGeTol& tol = KyGeContext::gTol;
  DormerPoints bottom, top;
  if (!dormerOpeningAt(roof.bottomPlane(), walls, slabs, bottom, tol) ||
      !dormerOpeningAt(roof.topPlane(), walls, slabs, top, tol))
    return QorDormerCut::kNoOutlines;
  const QorSlabRing hole = dormerHole(std::move(top), bottom, roof);
  if (roof.changeOutline([&](QorSlabOutline& outline) { return outline.addRing(hole); }) !=
      Kymo::eOk)
    return QorDormerCut::kNoRing;
  roof.update();
  return QorDormerCut::kCut;
}

void qorRoofSlabDormerCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySetSingle pickRoof(qorEdifexText(kDormerPickRoofSlab).c_str());
  qorSlabFilterEntityPrompt(1, pickRoof);
  if (pickRoof.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbSlabBase> roof(pickRoof.objectId(), KyDbOpenMode::eForRead);
  if (!roof)
    return;
  QorSlabHighlight highlight(*roof);
  QorUiPrEntitySet pickDormer(qorEdifexText(kDormerSelect).c_str());
  pickDormer.addClass(QorDbWall::desc(), 0);
  pickDormer.addClass(QorDbSlabBase::desc(), 0);
  if (pickDormer.acquire() != kQorPromptValue || pickDormer.objectIds().empty())
    return;
  // The roof slab is no part of its dormer.
  KyDbObjectIdArray ids;
  std::copy_if(pickDormer.objectIds().begin(), pickDormer.objectIds().end(),
               std::back_inserter(ids), [&](KyDbObjectId id) { return id != roof->objectId(); });
  const QorGeTolGuard tolerance = qorPushDatabaseTolerance(roof->database());
  if (roof->upgradeOpen() != Kymo::eOk)
    return;
  if (qorCutDormerOpening(ids, *roof) != QorDormerCut::kCut) {
    qorSlabSay(kDormerNoOpening);
    qorSlabSay(kDormerRingsKept);
    return;
  }
  const KyGePlane top = roof->topPlane();
  highlight.release();
  roof.close();
  dormerTrimObjects(ids, top);
}
