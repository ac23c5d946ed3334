// QorSlabBody.cpp - a slab's solid: the plan outline with its overhangs,
// its edges cut at their angles, extruded, then sheared onto the slope so
// each plumb line keeps its length; interfering objects added or cut last.
#include "QorSlabBody.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "FormixValues.h"
#include "KyGeCircArc2d.h"
#include "KyGePlane.h"
#include "QorBodySlice.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorGeCompCurve2d.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"
#include "QorSlabOutline.h"
#include "QorWallBody.h"

namespace {

/// The top face over (x, y) lies at z0 + a x + b y.
struct QorSlabTopFace {
  double a = 0.0, b = 0.0, z0 = 0.0;

  explicit QorSlabTopFace(const KyGePlane& top)
  {
    const KyGeVector3d n = top.normal();
    const KyGePoint3d origin = top.pointOnPlane();
    a = -n.x / n.z;
    b = -n.y / n.z;
    z0 = origin.z - a * origin.x - b * origin.y;
  }
};

/// One ring of the grown outline: its segments and the record each came from.
struct QorSlabGrownRing {
  std::unique_ptr<QorGeRing> curve;
  /// Null where the offset gave the ring another number of segments.
  std::vector<const QorSlabEdge*> edges;
};

/// The rings with every edge moved out by its overhang; a ring whose offset
/// fails stays as it is rather than losing the slab.
std::vector<QorSlabGrownRing> slabGrownRings(const QorSlabOutline& outline)
{
  const std::unique_ptr<QorGeProfile> plain = outline.profile();
  std::vector<QorSlabGrownRing> grown;
  for (int r = 0; r < outline.ringCount(); ++r) {
    const QorSlabRing& ring = *outline.ringAt(r);
    std::vector<double> distances;
    for (const QorSlabEdge& edge : ring.edges)
      distances.push_back(edge.overhang);
    std::vector<std::unique_ptr<QorGeRing>> rings;
    // The solid lies left of every ring, so right of an edge is outward.
    if (std::any_of(distances.begin(), distances.end(), [](double d) { return d > 0.0; }))
      plain->ringAt(r)->offsetSegments(distances, rings);
    if (rings.empty()) {
      auto kept = std::make_unique<QorGeRing>();
      kept->copyFrom(plain->ringAt(r));
      rings.push_back(std::move(kept));
    }
    // Segments match their records only when the offset kept one ring of them all.
    const bool matched = rings.size() == 1 && rings.front()->numSegments() == ring.count();
    for (auto& made : rings) {
      QorSlabGrownRing one;
      one.edges.assign(std::size_t(made->numSegments()), nullptr);
      if (matched)
        for (int e = 0; e < ring.count(); ++e)
          one.edges[std::size_t(e)] = &ring.edges[std::size_t(e)];
      one.curve = std::move(made);
      grown.push_back(std::move(one));
    }
  }
  return grown;
}

/// How far out, in plan, the edge face has come at the bottom from the top
/// edge: 0 for a plumb face. `tangent` is the edge's plan direction (the
/// solid on its left). False when the face would run along the bottom.
bool slabEdgeSpread(const QorSlabEdge& edge, const KyGeVector2d& tangent,
                    const QorSlabTopFace& face, double plumbThickness, double& spread)
{
  const KyGeVector3d up = KyGeVector3d::kZAxis;
  if (tangent.isZeroLength())
    return false;
  const KyGeVector2d t = tangent.normal();
  const KyGeVector3d out(t.y, -t.x, 0.0);
  const KyGeVector3d along = KyGeVector3d(t.x, t.y, face.a * t.x + face.b * t.y).normal();
  // Square edges take their angle from the slab's face, plumb ones from the
  // horizontal; either way the face turns about the top edge.
  const bool square = edge.orientation == 1;
  const KyGeVector3d reference = square ? KyGeVector3d(-face.a, -face.b, 1.0).normal() : up;
  const KyGeVector3d outward = square ? along.crossProduct(reference).normal() : out;
  const KyGeVector3d down = -outward * std::cos(edge.angle) - reference * std::sin(edge.angle);
  KyGeVector3d normal = down.crossProduct(along);
  if (normal.isZeroLength())
    return false;
  normal = normal.normal();
  if (normal.dotProduct(out) < 0.0)
    normal = -normal;
  // The bottom lies plumbThickness below the top: the face meets it where
  // the normal is square to the step out and down.
  const double rise = face.a * out.x + face.b * out.y;
  const double across = normal.x * out.x + normal.y * out.y + normal.z * rise;
  if (std::abs(across) <= 1e-9)
    return false;
  spread = normal.z * plumbThickness / across;
  return std::isfinite(spread) && std::abs(spread) <= 1e3 * (plumbThickness + 1.0);
}

/// A ring faceted into points, each chord with the spread of its edge.
struct QorSlabFacets {
  std::vector<KyGePoint2d> points;
  std::vector<double> spreads;
};

/// The plan direction of the segment at its middle: along its chord, for a
/// circle's tangent there runs along the chord too.
KyGeVector2d slabMiddleTangent(const QorGeSegment2d& segment)
{
  return segment.endPoint() - segment.startPoint();
}

bool slabFacetRing(const QorSlabGrownRing& ring, const QorSlabTopFace& face, double plumbThickness,
                   double deviation, int maxFacets, QorSlabFacets& facets)
{
  const QorGeRing& curve = *ring.curve;
  for (int s = 0; s < curve.numSegments(); ++s) {
    const QorGeSegment2d& segment = *curve.segmentAt(s);
    double spread = 0.0;
    if (const QorSlabEdge* edge = ring.edges[std::size_t(s)];
        edge && !slabEdgeSpread(*edge, slabMiddleTangent(segment), face, plumbThickness, spread))
      return false;
    const KyGeCircArc2d* arc = segment.circularArc();
    const double sweep = 4.0 * std::atan(segment.bulge());
    const int chords =
        arc ? qorGeArcFacetCount(deviation, arc->radius(), std::abs(sweep), maxFacets) : 1;
    const KyGeVector2d from = arc ? segment.startPoint() - arc->center() : KyGeVector2d();
    for (int c = 0; c < chords; ++c) {
      facets.points.push_back(arc ? arc->center() + KyGeVector2d(from).rotateBy(sweep * c / chords)
                                  : segment.startPoint());
      facets.spreads.push_back(spread);
    }
  }
  return facets.points.size() >= 3;
}

/// Each chord moved right (outward) by its spread, neighbours meeting;
/// false when two parallel chords part or a chord turns back.
bool slabSpreadFacets(const QorSlabFacets& top, std::vector<KyGePoint2d>& bottom)
{
  const std::size_t n = top.points.size();
  bottom.resize(n);
  const auto dir = [&](std::size_t i) { return top.points[(i + 1) % n] - top.points[i]; };
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t before = (i + n - 1) % n;
    const KyGeVector2d u = dir(before).normal(), v = dir(i).normal();
    const KyGeVector2d du(u.y, -u.x), dv(v.y, -v.x);
    const KyGePoint2d p = top.points[i] + du * top.spreads[before];
    const KyGePoint2d q = top.points[i] + dv * top.spreads[i];
    const double turn = u.crossProduct(v);
    if (std::abs(turn) <= 1e-12) {
      if (std::abs(top.spreads[before] - top.spreads[i]) > 1e-9 * (1.0 + std::abs(top.spreads[i])))
        return false;
      bottom[i] = q;
      continue;
    }
    bottom[i] = p + u * ((q - p).crossProduct(v) / turn);
  }
  for (std::size_t i = 0; i < n; ++i)
    if ((bottom[(i + 1) % n] - bottom[i]).dotProduct(dir(i)) < 0.0)
      return false;
  return true;
}

Formix::Point3d slabPoint(const KyGePoint2d& p, double z)
{
  return {p.x, p.y, z};
}

/// The solid between the top points at `height` and the bottom points at 0,
/// both counter-clockwise.
Formix::Body slabTaperedPrism(const std::vector<KyGePoint2d>& top,
                              const std::vector<KyGePoint2d>& bottom, double height)
{
  Formix::Body prism;
  const std::size_t n = top.size();
  std::vector<Formix::Point3d> upper, lower;
  for (std::size_t i = 0; i < n; ++i) {
    upper.push_back(slabPoint(top[i], height));
    lower.push_back(slabPoint(bottom[n - 1 - i], 0.0));
  }
  // The body owns its faces from their construction on.
  new Formix::Face(&prism, upper.data(), nullptr, int(n), Formix::Vector3d(0, 0, 1), 0, false);
  new Formix::Face(&prism, lower.data(), nullptr, int(n), Formix::Vector3d(0, 0, -1), 0, false);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const Formix::Point3d side[] = {slabPoint(bottom[i], 0.0), slabPoint(bottom[j], 0.0),
                                    slabPoint(top[j], height), slabPoint(top[i], height)};
    new Formix::Face(&prism, side, 4, 0, false);
  }
  prism.stitchFaces(true, false, true);
  return prism;
}

bool slabEdgesArePlumb(const std::vector<QorSlabGrownRing>& rings, const QorSlabTopFace& face,
                       double plumbThickness)
{
  for (const QorSlabGrownRing& ring : rings)
    for (int s = 0; s < ring.curve->numSegments(); ++s) {
      double spread = 0.0;
      const QorSlabEdge* edge = ring.edges[std::size_t(s)];
      if (edge && (!slabEdgeSpread(*edge, slabMiddleTangent(*ring.curve->segmentAt(s)), face,
                                   plumbThickness, spread) ||
                   std::abs(spread) > 1e-9 * (1.0 + plumbThickness)))
        return false;
    }
  return true;
}

/// The rings as tapered prisms, holes cut; false when a ring's faces cannot
/// be cut at their angles (the caller falls back to plumb edges).
bool slabTaperedBody(const std::vector<QorSlabGrownRing>& rings, const QorSlabTopFace& face,
                     double plumbThickness, Formix::Body& body)
{
  double deviation = 0.0;
  int maxFacets = 0;
  qorGetFacetSettings(qorWorkingDatabase(), deviation, maxFacets);
  body.init(true);
  bool first = true;
  for (const QorSlabGrownRing& ring : rings) {
    QorSlabFacets facets;
    std::vector<KyGePoint2d> bottom;
    if (!slabFacetRing(ring, face, plumbThickness, deviation, maxFacets, facets) ||
        !slabSpreadFacets(facets, bottom))
      return false;
    const bool hole = ring.curve->isClockwise();
    if (hole) {
      std::reverse(facets.points.begin(), facets.points.end());
      std::reverse(bottom.begin(), bottom.end());
    }
    Formix::Body prism = slabTaperedPrism(facets.points, bottom, plumbThickness);
    if (first)
      body = std::move(prism);
    else if (hole)
      body -= prism;
    else
      body += prism;
    first = false;
  }
  return true;
}

Kymo::ErrorStatus slabPlumbBody(const std::vector<QorSlabGrownRing>& rings, double plumbThickness,
                                Formix::Body& body)
{
  QorGeProfile profile;
  for (const QorSlabGrownRing& ring : rings) {
    auto copy = std::make_unique<QorGeRing>();
    copy->copyFrom(ring.curve.get());
    profile.addRing(std::move(copy));
  }
  return profile.extrude(body, KyGeVector3d(0, 0, plumbThickness), -1.0, 0);
}

/// Another slab gives the body it keeps; any other object what it draws.
Formix::Body slabInterferenceBody(KyDbObjectId id)
{
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    if (slab.status() == Kymo::eOk)
      return slab->body();
  }
  return qorInterferenceBody(id);
}

} // namespace

Kymo::ErrorStatus qorMakeSlabBody(const QorSlabOutline& outline, const KyGePlane& top,
                                  double plumbThickness, Formix::Body& body)
{
  const std::vector<QorSlabGrownRing> rings = slabGrownRings(outline);
  const QorSlabTopFace face(top);
  const Formix::Transf3d onSlope(Formix::Transf3d::Matrix{
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {face.a, face.b, 1, face.z0 - plumbThickness}, {0, 0, 0, 1}}});
  try {
    // Plumb edges, the usual case, extrude at once; edges at an angle need
    // a face of their own each.
    const bool tapered = !slabEdgesArePlumb(rings, face, plumbThickness) &&
                         slabTaperedBody(rings, face, plumbThickness, body);
    if (!tapered && slabPlumbBody(rings, plumbThickness, body) != Kymo::eOk) {
      body.init(true);
      return Kymo::eInvalidInput;
    }
    body.transform(onSlope);
  } catch (...) {
    // The modeller reports refused geometry by throwing: no body then.
    body.init(true);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

double qorSlabGrownArea(const QorSlabOutline& outline)
{
  // Holes run clockwise, so their signed areas take themselves off.
  double sum = 0.0;
  for (const QorSlabGrownRing& ring : slabGrownRings(outline))
    sum += ring.curve->area();
  return sum;
}

void qorApplySlabInterferences(const std::vector<QorSlabInterference>& interferences,
                               Formix::Body& body)
{
  for (const QorSlabInterference& record : interferences) {
    const Formix::Body other = slabInterferenceBody(record.objectId);
    if (other.isNull())
      continue;
    try {
      if (record.kind == QorSlabInterference::kAdditive)
        body += other;
      else
        body -= other;
    } catch (...) {
      // An object the modeller cannot combine leaves the body as it was.
    }
  }
}

QorSlabOutline qorSlabBodiesSection(const KyDbObjectIdArray& ids, const KyGePlane& plane)
{
  QorSlabOutline section;
  for (KyDbObjectId id : ids) {
    // Taken as it is, the section's points fall into plan by dropping their z.
    const std::unique_ptr<QorGeProfile> cut =
        qorSliceBodyToProfile(slabInterferenceBody(id), plane, KyGeMatrix3d::kIdentity);
    if (!cut)
      continue;
    QorSlabOutline part = QorSlabOutline::fromProfile(*cut, nullptr);
    if (part.isEmpty() || part.area() <= 0.0)
      continue;
    if (section.isEmpty())
      section = std::move(part);
    else
      section.combine(part, QorSlabOutline::Boolean::kUnion);
  }
  return section;
}
