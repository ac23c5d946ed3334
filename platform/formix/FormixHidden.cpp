// FormixHidden.cpp - hidden-line display: each edge of the bodies cut where
// triangles of faces turned to the viewer lie in front of it in the picture,
// found through an R-tree of their picture boxes.
#include "FormixBody.h"
#include "FormixBodyBuilder.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"
#include "FormixOcclusion.h"
#include "FormixSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace Formix {

namespace {

/// One piece as it goes out: an edge and its two ends, world points and
/// fractions, and the vertices it reaches (null where it stops inside the edge).
struct Output {
  Edge* edge;
  Point3d points[2];
  double data[2];
  const Vertex* ends[2];
  bool visible;
  /// Too short to count: it takes a neighbour's visibility.
  bool tiny;
};

double cross2(const Point3d& o, const Point3d& a, const Point3d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

class HiddenLineScene {
public:
  HiddenLineScene(const Transf3d& view, const std::vector<const Body*>& bodies)
      : mView(view), mToWorld(view.inverse()), mPerspective(view.isPerspective())
  {
    Interval3d box;
    for (const Body* body : bodies) {
      const Vertex* v = body->vertexList();
      for (int i = 0; i < body->vertexCount(); ++i, v = v->next())
        box.enlarge(picture(v->point()));
    }
    if (box.isNull()) {
      mIndex = std::make_unique<OcclusionIndex>(std::vector<Occluder>{}, 0.0, 0.0);
      return;
    }
    const double xy = std::max(box.upper.x - box.lower.x, box.upper.y - box.lower.y);
    const double z = box.upper.z - box.lower.z;
    const double zAbs = std::max(std::fabs(box.upper.z), std::fabs(box.lower.z));
    mEpsXY = 1e-9 * xy;
    const double epsZ = 1e-9 * z + 1e-13 * zAbs;
    for (const Body* body : bodies)
      findFacing(*body);
    std::vector<Occluder> occluders;
    for (const Body* body : bodies)
      addOccluders(*body, occluders);
    mIndex = std::make_unique<OcclusionIndex>(std::move(occluders), mEpsXY, epsZ);
  }

  /// Below this a stretch of the picture is too short to see, however it is printed.
  double shortest() const { return 1e3 * mEpsXY; }

  /// Where a world point lands in the picture; the camera must see it.
  Point3d picture(const Point3d& p) const
  {
    const Transf3d::Matrix& m = mView.matrix();
    const double w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    if (mPerspective && !(w > gEpsAbs))
      throwError(eViewPointLiesInsideScene);
    return mView * p;
  }

  bool facesViewer(const Face& face) const
  {
    const auto it = mFront.find(&face);
    return it != mFront.end() && it->second;
  }

  /// The pieces of the edge from a to b (world points), seen or hidden by
  /// every triangle but those of the faces beside it.
  std::vector<Piece> pieces(const Edge& e) const
  {
    const Point3d a = picture(e.point()), b = picture(e.next()->point());
    const Face* own = e.face();
    const Face* other = e.partner() ? e.partner()->face() : nullptr;
    return mIndex->pieces(a, b, own, other);
  }

  /// The world point at picture parameter t from a to b.
  Point3d world(const Point3d& a, const Point3d& b, double t) const
  {
    return mToWorld * (a + (b - a) * t);
  }

private:
  void findFacing(const Body& body)
  {
    const Face* f = body.faceList();
    for (int i = 0; i < body.faceCount(); ++i, f = f->next()) {
      double area = 0.0;
      forLoop(*f, [&](const Edge& e) {
        const Point3d p = picture(e.point()), q = picture(e.next()->point());
        area += p.x * q.y - q.x * p.y;
      });
      mFront.emplace(f, area > 0.0);
    }
  }

  /// Triangles of the faces turned to the viewer: a closed shell's other
  /// faces lie behind these and hide nothing more.
  void addOccluders(const Body& body, std::vector<Occluder>& occluders)
  {
    std::vector<Edge*> edges;
    std::vector<std::array<int, 3>> triangles;
    const Face* f = body.faceList();
    for (int i = 0; i < body.faceCount(); ++i, f = f->next()) {
      if (!facesViewer(*f))
        continue;
      for (const auto& t : triangulateLoop(*f, edges, triangles)) {
        Occluder o;
        o.owner = f;
        for (int k = 0; k < 3; ++k) {
          o.corners[k] = picture(edges[t[k]]->point());
          const std::size_t from = t[k], to = t[(k + 1) % 3];
          const Edge* side = to == (from + 1) % edges.size() ? edges[from] : nullptr;
          const bool outline = side && !(side->partner() && facesViewer(*side->partner()->face()));
          o.inset[k] = outline ? mEpsXY : -mEpsXY;
        }
        if (cross2(o.corners[0], o.corners[1], o.corners[2]) > 0.0)
          occluders.push_back(o);
      }
    }
  }

  Transf3d mView, mToWorld;
  bool mPerspective;
  double mEpsXY = 0.0;
  std::unordered_map<const Face*, bool> mFront;
  std::unique_ptr<OcclusionIndex> mIndex;
};

/// Gives every tiny piece the visibility of the piece before it that is not
/// tiny (of the first such after it at the start), then merges neighbours
/// alike. When all are tiny the longest tells.
void absorbTinyPieces(std::vector<Output>& pieces)
{
  auto length = [](const Output& p) { return p.points[0].dist(p.points[1]); };
  auto firstReal =
      std::find_if(pieces.begin(), pieces.end(), [](const Output& p) { return !p.tiny; });
  if (firstReal == pieces.end())
    firstReal =
        std::max_element(pieces.begin(), pieces.end(),
                         [&](const Output& a, const Output& b) { return length(a) < length(b); });
  bool visible = firstReal->visible;
  for (Output& p : pieces) {
    if (!p.tiny)
      visible = p.visible;
    p.visible = visible;
  }
  std::vector<Output> merged;
  for (const Output& p : pieces) {
    if (!merged.empty() && merged.back().visible == p.visible) {
      merged.back().points[1] = p.points[1];
      merged.back().data[1] = p.data[1];
      merged.back().ends[1] = p.ends[1];
    } else
      merged.push_back(p);
  }
  pieces = std::move(merged);
}

/// Hands the pieces out one polyline each, or joined where pieces of one
/// visibility meet at a vertex no other piece of that visibility reaches.
class PolylineWriter {
public:
  PolylineWriter(OutputPolylineCallback& callback, bool join) : mCallback(callback), mJoin(join) {}

  void add(const Output& piece) { mPieces.push_back(piece); }

  void flush()
  {
    if (!mJoin) {
      for (const Output& p : mPieces)
        emit({{&p, 0}}, false);
      return;
    }
    std::map<std::pair<const Vertex*, bool>, std::vector<End>> at;
    for (std::size_t i = 0; i < mPieces.size(); ++i)
      for (int k = 0; k < 2; ++k)
        if (mPieces[i].ends[k])
          at[{mPieces[i].ends[k], mPieces[i].visible}].push_back({i, k});
    mLinks.assign(mPieces.size(), {End{kNone, 0}, End{kNone, 0}});
    for (const auto& [key, ends] : at)
      if (ends.size() == 2 && ends[0].piece != ends[1].piece) {
        mLinks[ends[0].piece][ends[0].end] = ends[1];
        mLinks[ends[1].piece][ends[1].end] = ends[0];
      }
    std::vector<bool> done(mPieces.size(), false);
    for (std::size_t i = 0; i < mPieces.size(); ++i)
      if (!done[i])
        emitChain(i, done);
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct End {
    std::size_t piece;
    int end;
  };
  /// A piece and the end it is entered at.
  using Step = std::pair<const Output*, int>;

  void emitChain(std::size_t first, std::vector<bool>& done)
  {
    // Back to where the chain starts, or round to first when it is closed.
    End start{first, 0};
    bool closed = false;
    for (End e = mLinks[first][0]; e.piece != kNone; e = mLinks[e.piece][1 - e.end]) {
      if (e.piece == first) {
        closed = true;
        break;
      }
      start = {e.piece, 1 - e.end};
    }
    if (closed)
      start = {first, 0};
    std::vector<Step> steps;
    for (End e = start; e.piece != kNone && !done[e.piece]; e = mLinks[e.piece][1 - e.end]) {
      done[e.piece] = true;
      steps.emplace_back(&mPieces[e.piece], e.end);
    }
    emit(steps, closed);
  }

  void emit(const std::vector<Step>& steps, bool closed)
  {
    std::vector<Edge*> edges;
    std::vector<Point3d> points;
    std::vector<double> data;
    for (const auto& [piece, end] : steps) {
      edges.push_back(piece->edge);
      points.push_back(piece->points[end]);
      data.push_back(piece->data[end]);
    }
    // A closed polyline's last point is its first.
    if (!closed) {
      const auto& [piece, end] = steps.back();
      edges.push_back(piece->edge);
      points.push_back(piece->points[1 - end]);
      data.push_back(piece->data[1 - end]);
    }
    mCallback.outputPolyline(edges.data(), points.data(), data.data(),
                             static_cast<int>(points.size()), closed, steps.front().first->visible);
  }

  OutputPolylineCallback& mCallback;
  bool mJoin;
  std::vector<Output> mPieces;
  std::vector<std::array<End, 2>> mLinks;
};

} // namespace

void Body::setHiddenLineParams(int type, bool smoothEdges, bool join)
{
  if (type != 0 && type != 1)
    throwError(eBadInput);
  mHiddenLine = {type, smoothEdges, join};
}

void Body::hideDisplay(const Transf3d& view, OutputPolylineCallback& callback, bool withNext,
                       int improvement) const
{
  if (improvement < 0)
    throwError(eBadInput);
  std::vector<const Body*> bodies{this};
  for (std::unordered_set<const Body*> seen{this}; withNext && bodies.back()->next();) {
    if (!seen.insert(bodies.back()->next()).second)
      break;
    bodies.push_back(bodies.back()->next());
  }
  const HiddenLineScene scene(view, bodies);
  std::unordered_map<const Face*, std::size_t> order;
  for (const Body* body : bodies) {
    const Face* f = body->faceList();
    for (int i = 0; i < body->faceCount(); ++i, f = f->next())
      order.emplace(f, order.size());
  }
  const double minLength = std::max(1, improvement) * gEpsAbs;
  PolylineWriter writer(callback, mHiddenLine.join);
  for (const Body* body : bodies) {
    const Face* f = body->faceList();
    for (int i = 0; i < body->faceCount(); ++i, f = f->next())
      forLoop(*f, [&](Edge& e) {
        const Edge* p = e.partner();
        // Each pair once, from the face listed first.
        if (e.isBridge() || (p && order.at(p->face()) <= order.at(f)))
          return;
        if (e.isApprox() && !mHiddenLine.smoothEdges &&
            scene.facesViewer(*f) == scene.facesViewer(*p->face()))
          return;
        const Point3d a = scene.picture(e.point()), b = scene.picture(e.next()->point());
        const Vector3d ab = e.vector();
        const double pictureLength = std::hypot(b.x - a.x, b.y - a.y);
        std::vector<Output> out;
        for (const Piece& piece : scene.pieces(e)) {
          Output o{&e, {}, {}, {nullptr, nullptr}, piece.visible, false};
          const double t[2] = {piece.from, piece.to};
          for (int k = 0; k < 2; ++k) {
            o.points[k] = scene.world(a, b, t[k]);
            o.data[k] = std::clamp((o.points[k] - e.point()) % ab / ab.lengthSqrd(), 0.0, 1.0);
          }
          if (piece.from == 0.0) {
            o.points[0] = e.point();
            o.data[0] = 0.0;
            o.ends[0] = e.vertex();
          }
          if (piece.to == 1.0) {
            o.points[1] = e.next()->point();
            o.data[1] = 1.0;
            o.ends[1] = e.next()->vertex();
          }
          o.tiny = (piece.to - piece.from) * pictureLength < scene.shortest() ||
                   o.points[0].dist(o.points[1]) < minLength;
          out.push_back(o);
        }
        absorbTinyPieces(out);
        for (const Output& o : out)
          if (o.visible || mHiddenLine.type == 1)
            writer.add(o);
      });
  }
  writer.flush();
}

} // namespace Formix
