// KyGiRenderer.cpp - turns display lists into picture paths: primitives are
// tessellated in world space, traits resolved against the drawing's tables,
// everything projected into the fitted view and stroked or filled.
#include "KyGiRenderer.h"
#include "KyGsRaster.h"
#include "KyGsViews.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <span>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyFileIO.h"
#include "KyGiPictureWriter.h"
#include "KyGiStrokeFont.h"

namespace {

std::string lower(std::string_view text)
{
  std::string result(text);
  for (char& c : result)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

constexpr int kArcSegmentsPerTurn = 128;
constexpr double kMargin = 0.05; // of the picture, on each side
/// How far a chord of a drawn arc may stray from the arc, pixels: less than
/// anti-aliasing shows.
constexpr double kArcDeviationPixels = 0.02;
/// Points of a vector picture nearer than this to the one before, pixels, no
/// eye can tell from it.
constexpr double kVectorTolerance = 0.05;
/// Shaded faces run from 0.35 to full brightness: their edges, darker than
/// any of them, show where faces of one colour meet.
constexpr double kShadedEdgeShade = 0.25;
/// The ink of the default colour (index 7) on a white picture, and the colour
/// its faces shade from: black lit is still black, a silhouette without faces
/// or edges, where a light grey shows the light and the black edges on it.
constexpr std::uint32_t kInkRgb = 0x000000;
constexpr std::uint32_t kInkFaceRgb = 0xD0D0D0;

/// A resolved, tessellated piece of a primitive, in world coordinates.
struct Piece {
  std::vector<KyGePoint3d> points;
  /// Where further rings of the points start (holes of a face, filled even-odd).
  std::vector<std::size_t> rings;
  bool closed = false;
  bool face = false;       ///< a face of a mesh or shell, or a filled polygon
  bool edge = false;       ///< a visible edge of a mesh or shell face
  bool edged = false;      ///< a face of a mesh or shell: its edges are pieces of their own
  bool hidesEdges = false; ///< a face of a mesh or shell some of whose edges are hidden
  bool filled = false;     ///< filled whatever the mode (fill type "always")
  bool dc = false;         ///< points are pixels already
  bool infinite = false;
  std::uint32_t rgb = 0;
  double lineWidth = 1.0;
  /// Drawing units, alternating on and off; null for a solid line.
  const std::vector<double>* dashes = nullptr;
  std::vector<KyGiClip> clips;
  double depth = 0.0;
  /// A face's normal at each of its points, in world coordinates, for smooth
  /// shading; empty when it shades flat.
  std::vector<KyGeVector3d> normals;
};

/// What a layer gives by-layer traits.
struct LayerLook {
  bool hidden = false;
  std::uint32_t rgb = 0;
  KyDbObjectId linetype;
  int lineWeight = KyDb::kLnWtByLwDefault;
};

/// Layers and linetypes as pictures use them, each read once a picture.
class TraitsResolver {
public:
  explicit TraitsResolver(const KyDbDatabase* database) : mDatabase(database) {}

  const LayerLook& layer(KyDbObjectId id)
  {
    const auto [at, added] = mLayers.try_emplace(id);
    if (added)
      at->second = readLayer(id);
    return at->second;
  }

  /// The colour on a white picture: index 7 (white on a dark screen) draws black.
  static std::uint32_t rgbOf(KyCmEntityColor color)
  {
    switch (color.colorMethod()) {
    case KyCm::kByColor:
      return color.value() & 0xFFFFFF;
    case KyCm::kByACI: {
      const std::uint16_t index = color.value() & 0xFFFF;
      return index == 7 ? kInkRgb : KyCmEntityColor::lookUpRGB(index) & 0xFFFFFF;
    }
    default:
      return kInkRgb;
    }
  }

  /// The linetype's pattern at the scale; null for a continuous line.
  const std::vector<double>* dashes(KyDbObjectId linetype, double scale)
  {
    const auto [at, added] = mDashes.try_emplace({linetype, scale});
    if (added)
      at->second = readDashes(linetype, scale);
    return at->second.empty() ? nullptr : &at->second;
  }

  double ltscale() const { return mDatabase ? mDatabase->ltscale() : 1.0; }

private:
  static LayerLook readLayer(KyDbObjectId id)
  {
    LayerLook look{false, 0x000000, {}, KyDb::kLnWtByLwDefault};
    KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
    if (!layer)
      return look;
    look.hidden = layer->isOff() || layer->isFrozen();
    look.rgb = rgbOf(layer->color().entityColor());
    look.linetype = layer->linetypeObjectId();
    look.lineWeight = layer->lineWeight();
    return look;
  }

  static std::vector<double> readDashes(KyDbObjectId linetype, double scale)
  {
    KyDbOpenGuard<KyDbLinetypeTableRecord> record(linetype, KyDbOpenMode::eForRead);
    if (!record || record->dashes().empty())
      return {};
    // Cairo alternates on and off from an "on": runs of one sign merge, a
    // missing run becomes zero.
    std::vector<double> pattern;
    for (double dash : record->dashes()) {
      const bool on = dash >= 0.0;
      if ((pattern.size() % 2 == 0) != on)
        pattern.push_back(0.0);
      if (pattern.size() % 2 == 0 || pattern.back() == 0.0 || !on)
        pattern.push_back(std::fabs(dash) * scale);
      else
        pattern.back() += std::fabs(dash) * scale;
    }
    if (pattern.size() % 2)
      pattern.push_back(0.0);
    return pattern;
  }

  const KyDbDatabase* mDatabase;
  std::map<KyDbObjectId, LayerLook> mLayers;
  std::map<std::pair<KyDbObjectId, double>, std::vector<double>> mDashes;
};

/// A circle's centre and two radii a quarter turn apart, from the start vector
/// on, brought through a transform: its points are centre + u cos + v sin.
struct ArcFrame {
  KyGePoint3d center;
  KyGeVector3d u, v;
};

ArcFrame arcFrame(const KyGiPrimitive& p, const KyGeMatrix3d& transform, const KyGeVector3d& start)
{
  const KyGeVector3d radius = start * p.radius;
  return {KyGePoint3d(p.center).transformBy(transform), KyGeVector3d(radius).transformBy(transform),
          p.normal.crossProduct(radius).transformBy(transform)};
}

/// Appends `segments` + 1 points of an arc from its start vector, turning by
/// one rotation a step. The arc's frame is brought through the transform
/// once, not each of its points.
void arcPoints(const KyGiPrimitive& p, const KyGeMatrix3d& transform, const KyGeVector3d& start,
               double sweep, int segments, std::vector<KyGePoint3d>& points)
{
  const auto [center, u, v] = arcFrame(p, transform, start);
  const double step = sweep / segments, c = std::cos(step), s = std::sin(step);
  double cosine = 1.0, sine = 0.0;
  for (int i = 0; i <= segments; ++i) {
    points.push_back(center + u * cosine + v * sine);
    const double next = cosine * c - sine * s;
    sine = sine * c + cosine * s;
    cosine = next;
  }
}

/// The segments the extents of an arc are measured with.
int fitSegments(double sweep)
{
  return std::max(4,
                  int(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) * kArcSegmentsPerTurn)));
}

/// Where a circle starts and how far it turns, or an arc.
std::pair<KyGeVector3d, double> arcStart(const KyGiPrimitive& p)
{
  if (p.kind == KyGiPrimitiveKind::kCircle)
    return {p.normal.perpVector().normal(), 2 * std::numbers::pi};
  return {p.direction, p.sweep};
}

/// The faces and visible edges of a mesh or shell, flat: each face's rings
/// of vertex numbers one after another. Kept from primitive to primitive, so
/// that a face costs no allocation once the arrays have grown.
struct MeshFaces {
  /// The vertex numbers of every ring of every face.
  std::vector<std::uint32_t> vertices;
  /// Where each ring starts in `vertices`, and one past the last ring's end.
  std::vector<std::size_t> ringStarts{0};
  /// Where each face's rings start in `ringStarts`, and one past the last face's.
  std::vector<std::size_t> faceStarts{0};
  /// The ends of each visible edge, in model coordinates, two a edge.
  std::vector<KyGePoint3d> edges;

  std::size_t faceCount() const { return faceStarts.size() - 1; }
  /// The vertex numbers of the ring numbered `ring` over all faces.
  std::span<const std::uint32_t> ring(std::size_t ring) const
  {
    return std::span(vertices).subspan(ringStarts[ring], ringStarts[ring + 1] - ringStarts[ring]);
  }
  void clear()
  {
    vertices.clear();
    ringStarts.assign(1, 0);
    faceStarts.assign(1, 0);
    edges.clear();
  }
  /// Ends the ring the vertices since the last one make; `newFace` starts a face with it.
  void closeRing(bool newFace)
  {
    if (newFace)
      faceStarts.push_back(faceStarts.back());
    ringStarts.push_back(vertices.size());
    ++faceStarts.back();
  }
};

/// Faces and visible edges of a mesh or shell, in model coordinates.
void meshPieces(const KyGiPrimitive& p, MeshFaces& mesh)
{
  mesh.clear();
  auto visible = [&](std::size_t edge) {
    return edge >= p.edgeVisibility.size() || p.edgeVisibility[edge] != kKyGiInvisible;
  };
  auto addEdge = [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    mesh.edges.push_back(a);
    mesh.edges.push_back(b);
  };
  if (p.kind == KyGiPrimitiveKind::kMesh) {
    auto at = [&](std::uint32_t r, std::uint32_t c) { return p.points[r * p.columns + c]; };
    std::size_t edge = 0;
    for (std::uint32_t r = 0; r < p.rows; ++r)
      for (std::uint32_t c = 0; c + 1 < p.columns; ++c, ++edge)
        if (visible(edge))
          addEdge(at(r, c), at(r, c + 1));
    for (std::uint32_t c = 0; c < p.columns; ++c)
      for (std::uint32_t r = 0; r + 1 < p.rows; ++r, ++edge)
        if (visible(edge))
          addEdge(at(r, c), at(r + 1, c));
    auto number = [&](std::uint32_t r, std::uint32_t c) { return r * p.columns + c; };
    for (std::uint32_t r = 0; r + 1 < p.rows; ++r)
      for (std::uint32_t c = 0; c + 1 < p.columns; ++c) {
        mesh.vertices.insert(mesh.vertices.end(), {number(r, c), number(r, c + 1),
                                                   number(r + 1, c + 1), number(r + 1, c)});
        mesh.closeRing(true);
      }
    return;
  }
  std::size_t edge = 0;
  bool outerTaken = false;
  for (std::size_t i = 0; i < p.faceList.size();) {
    const std::size_t n = std::size_t(std::abs(p.faceList[i]));
    const std::int32_t* loop = p.faceList.data() + i + 1;
    for (std::size_t k = 0; k < n; ++k, ++edge)
      if (visible(edge))
        addEdge(p.points[std::size_t(loop[k])], p.points[std::size_t(loop[(k + 1) % n])]);
    // A hole joins the face before it, so the face is filled around it.
    const bool outer = p.faceList[i] > 0;
    if (outer)
      outerTaken = n >= 3;
    if (outerTaken && n >= 3) {
      for (std::size_t k = 0; k < n; ++k)
        mesh.vertices.push_back(std::uint32_t(loop[k]));
      mesh.closeRing(outer);
    }
    i += n + 1;
  }
}

/// Newell's normal of a ring of vertex numbers: its length is twice the area.
KyGeVector3d ringNormal(const KyGiPrimitive& p, std::span<const std::uint32_t> ring)
{
  KyGeVector3d normal;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint3d& a = p.points[ring[i]];
    const KyGePoint3d& b = p.points[ring[(i + 1) % ring.size()]];
    normal += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                           (a.x - b.x) * (a.y + b.y));
  }
  return normal;
}

/// Faces meeting at a sharper angle than this keep their edge in smooth
/// shading: a box stays a box, the facets of a sphere blend.
constexpr double kSmoothCreaseCosine = 0.766; // 40 degrees

/// For each vertex the first of the vertices at its point: a mesh closed
/// round a seam or a pole repeats its points there, off by rounding (a
/// billionth of the mesh's size tells them apart).
std::vector<std::uint32_t> firstAtSamePoint(const std::vector<KyGePoint3d>& points)
{
  double size = 0.0;
  for (const KyGePoint3d& q : points)
    size = std::max({size, std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
  const double step = size > 0.0 ? 1e-9 * size : 1.0;
  std::map<std::array<long long, 3>, std::uint32_t> first;
  std::vector<std::uint32_t> same(points.size());
  for (std::uint32_t v = 0; v < points.size(); ++v) {
    const KyGePoint3d& q = points[v];
    const std::array<long long, 3> key{std::llround(q.x / step), std::llround(q.y / step),
                                       std::llround(q.z / step)};
    same[v] = first.try_emplace(key, v).first->second;
  }
  return same;
}

/// The normals smooth shading blends, per corner of each face in its rings'
/// order, in model coordinates: the drawable's own at the vertex where it
/// gives them, else the faces round the vertex's point that meet this one at
/// less than the crease, summed by their areas.
std::vector<KyGeVector3d> cornerNormals(const KyGiPrimitive& p, const MeshFaces& faces)
{
  std::vector<KyGeVector3d> corners;
  const bool given = p.vertexNormals.size() == p.points.size();
  std::vector<KyGeVector3d> faceNormals;
  const std::vector<std::uint32_t> same =
      given ? std::vector<std::uint32_t>{} : firstAtSamePoint(p.points);
  std::vector<std::vector<std::uint32_t>> facesAt(given ? 0 : p.points.size());
  const auto count = std::uint32_t(faces.faceCount());
  for (std::uint32_t f = 0; !given && f < count; ++f) {
    faceNormals.push_back(ringNormal(p, faces.ring(faces.faceStarts[f])));
    for (std::size_t ring = faces.faceStarts[f]; ring < faces.faceStarts[f + 1]; ++ring)
      for (std::uint32_t v : faces.ring(ring))
        if (facesAt[same[v]].empty() || facesAt[same[v]].back() != f)
          facesAt[same[v]].push_back(f);
  }
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::size_t ring = faces.faceStarts[f]; ring < faces.faceStarts[f + 1]; ++ring)
      for (std::uint32_t v : faces.ring(ring)) {
        if (given) {
          corners.push_back(p.vertexNormals[v]);
          continue;
        }
        const KyGeVector3d own = faceNormals[f];
        KyGeVector3d sum;
        for (std::uint32_t g : facesAt[same[v]]) {
          const KyGeVector3d& other = faceNormals[g];
          if (g == f ||
              other.dotProduct(own) >= kSmoothCreaseCosine * other.length() * own.length())
            sum += other;
        }
        corners.push_back(sum);
      }
  return corners;
}

/// Where a text primitive's font units land: a stroke point (x, y) goes to
/// origin + along x + rise y.
struct TextFrame {
  KyGePoint3d origin;
  KyGeVector3d along, rise;
};

TextFrame textFrame(const KyGiPrimitive& p, const KyGeMatrix3d& transform)
{
  const KyGeVector3d up = p.normal.crossProduct(p.direction).normal();
  const double slant = std::tan(p.oblique);
  return {KyGePoint3d(p.points[0]).transformBy(transform),
          (p.direction * (p.widthFactor * p.height)).transformBy(transform),
          (p.direction * (slant * p.height) + up * p.height).transformBy(transform)};
}

/// Calls `visit` with the points of each stroke of a text primitive, brought
/// through the transform: the text's frame is transformed once, the strokes
/// are placed in it.
template <class Visit>
void forEachTextStroke(const KyGiPrimitive& p, const KyGeMatrix3d& transform, Visit&& visit)
{
  const TextFrame frame = textFrame(p, transform);
  std::array<KyGePoint3d, kKyGiMostStrokePoints> placed;
  kygiForEachStroke(p.text, [&](const KyGePoint2d* stroke, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      placed[i] = frame.origin + frame.along * stroke[i].x + frame.rise * stroke[i].y;
    visit(placed.data(), count);
  });
}

/// True for exactly the identity: most primitives are drawn untransformed.
bool isIdentity(const KyGeMatrix3d& m)
{
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if (m(row, col) != KyGeMatrix3d::kIdentity(row, col))
        return false;
  return true;
}

/// The transform primitives came with last: runs of them share one, so what
/// follows from it is worked out again only when its bits change.
class LastTransform {
public:
  /// True when the transform differs from the last one, which it becomes.
  bool changes(const KyGeMatrix3d& transform)
  {
    if (std::memcmp(&transform, &mLast, sizeof mLast) == 0)
      return false;
    mLast = transform;
    return true;
  }

private:
  KyGeMatrix3d mLast;
};

/// The largest factor by which the transform stretches a length.
double stretchOf(const KyGeMatrix3d& m)
{
  double most = 0.0;
  for (int col = 0; col < 3; ++col)
    most = std::max(most, m(0, col) * m(0, col) + m(1, col) * m(1, col) + m(2, col) * m(2, col));
  return std::sqrt(most);
}

/// Turns primitives into pieces: traits resolved, curves and texts
/// tessellated for the picture's scale, points in world coordinates. One
/// piece is filled at a time and handed on; what keeps it copies it.
class PieceBuilder {
public:
  /// With `smoothNormals` the faces of meshes and shells carry normals at
  /// their corners.
  PieceBuilder(const KyDbDatabase* database, double pixelsPerUnit, bool smoothNormals = false)
      : mResolver(database), mPixelsPerUnit(pixelsPerUnit), mSmoothNormals(smoothNormals)
  {
  }

  template <class Out> void build(const KyGiPrimitive& p, const KyGiDisplayList& list, Out&& out)
  {
    Piece& piece = mPiece;
    if (!resolve(p.traits, piece))
      return;
    piece.clips.clear();
    for (std::uint32_t index : p.clips)
      piece.clips.push_back(list.clips[index]);
    piece.points.clear();
    piece.rings.clear();
    piece.normals.clear();
    piece.filled = piece.face = piece.edge = piece.edged = piece.hidesEdges = piece.dc =
        piece.infinite = piece.closed = false;
    const bool fill = p.traits.fill == kKyGiFillAlways;
    // Arcs and texts come out in world coordinates already, the rest in model ones.
    if (mTransform.changes(p.transform))
      mIdentity = isIdentity(p.transform);
    bool inWorld = mIdentity;
    auto finish = [&](bool closed, bool face) {
      piece.closed = closed;
      piece.face = face;
      if (!inWorld) {
        for (auto& q : piece.points)
          q.transformBy(p.transform);
        for (auto& n : piece.normals)
          n.transformBy(p.transform);
      }
      out(piece);
    };
    switch (p.kind) {
    case KyGiPrimitiveKind::kPolyline:
      piece.points.assign(p.points.begin(), p.points.end());
      return finish(false, false);
    case KyGiPrimitiveKind::kPolygon:
      piece.filled = fill;
      piece.points.assign(p.points.begin(), p.points.end());
      return finish(true, true);
    case KyGiPrimitiveKind::kPolylineDc:
    case KyGiPrimitiveKind::kPolygonDc:
      piece.dc = inWorld = true;
      piece.dashes = nullptr;
      piece.points.assign(p.points.begin(), p.points.end());
      return finish(p.kind == KyGiPrimitiveKind::kPolygonDc, false);
    case KyGiPrimitiveKind::kXline:
    case KyGiPrimitiveKind::kRay:
      piece.infinite = true;
      piece.points.assign(p.points.begin(), p.points.end());
      return finish(p.kind == KyGiPrimitiveKind::kXline, false); // closed marks "both ways"
    case KyGiPrimitiveKind::kCircle:
      piece.filled = fill;
      arc(p);
      inWorld = true;
      return finish(true, fill);
    case KyGiPrimitiveKind::kArc: {
      arc(p);
      inWorld = true;
      const bool closed = p.arcType != kKyGiArcSimple;
      if (p.arcType == kKyGiArcSector)
        piece.points.push_back(KyGePoint3d(p.center).transformBy(p.transform));
      piece.filled = closed && fill;
      return finish(closed, piece.filled);
    }
    case KyGiPrimitiveKind::kMesh:
    case KyGiPrimitiveKind::kShell:
      return mesh(p, fill, finish);
    case KyGiPrimitiveKind::kText:
      if (p.points.empty())
        return;
      piece.dashes = nullptr;
      inWorld = true;
      forEachTextStroke(p, p.transform, [&](const KyGePoint3d* stroke, std::size_t count) {
        piece.points.assign(stroke, stroke + count);
        finish(false, false);
      });
      return;
    }
  }

private:
  /// Chords of the arc no further from it than a fiftieth of a pixel, and
  /// no finer than the extents measure.
  void arc(const KyGiPrimitive& p)
  {
    const auto [start, sweep] = arcStart(p);
    const double radius = p.radius * stretchOf(p.transform) * mPixelsPerUnit;
    const double step = radius > kArcDeviationPixels
                            ? 2 * std::acos(1.0 - kArcDeviationPixels / radius)
                            : std::numbers::pi / 2;
    const int segments =
        std::max(4, std::min(fitSegments(sweep), int(std::ceil(std::fabs(sweep) / step))));
    arcPoints(p, p.transform, start, sweep, segments, mPiece.points);
  }

  template <class Finish> void mesh(const KyGiPrimitive& p, bool fill, Finish& finish)
  {
    MeshFaces& faces = mMesh;
    meshPieces(p, faces);
    const bool hidesEdges =
        std::ranges::find(p.edgeVisibility, kKyGiInvisible) != p.edgeVisibility.end();
    const std::vector<KyGeVector3d> normals =
        mSmoothNormals ? cornerNormals(p, faces) : std::vector<KyGeVector3d>{};
    std::size_t corner = 0;
    Piece& piece = mPiece;
    for (std::size_t f = 0; f < faces.faceCount(); ++f) {
      piece.points.clear();
      piece.rings.clear();
      piece.normals.clear();
      for (std::size_t ring = faces.faceStarts[f]; ring < faces.faceStarts[f + 1]; ++ring) {
        if (!piece.points.empty())
          piece.rings.push_back(piece.points.size());
        for (std::uint32_t v : faces.ring(ring))
          piece.points.push_back(p.points[v]);
      }
      if (!normals.empty()) {
        piece.normals.assign(normals.begin() + std::ptrdiff_t(corner),
                             normals.begin() + std::ptrdiff_t(corner + piece.points.size()));
        corner += piece.points.size();
      }
      piece.filled = fill;
      piece.edged = true;
      piece.hidesEdges = hidesEdges;
      finish(true, true);
    }
    piece.filled = piece.edged = piece.hidesEdges = false;
    piece.normals.clear();
    piece.rings.clear();
    piece.edge = true;
    for (std::size_t i = 0; i + 1 < faces.edges.size(); i += 2) {
      piece.points.assign(faces.edges.begin() + std::ptrdiff_t(i),
                          faces.edges.begin() + std::ptrdiff_t(i + 2));
      finish(false, false);
    }
    piece.edge = false;
  }

  /// Colour, lineweight and dashes of the traits; false when the layer hides
  /// them. Primitives come in runs of like traits: the last answer is kept.
  bool resolve(const KyGiTraitsState& traits, Piece& piece)
  {
    if (!mLook || !(mLookTraits == traits)) {
      mLookTraits = traits;
      mLook = lookOf(traits);
    }
    if (!mLook->visible)
      return false;
    piece.rgb = mLook->rgb;
    piece.lineWidth = mLook->lineWidth;
    piece.dashes = mLook->dashes;
    return true;
  }

  struct Look {
    bool visible = false;
    std::uint32_t rgb = 0;
    double lineWidth = 1.0;
    const std::vector<double>* dashes = nullptr;
  };

  Look lookOf(const KyGiTraitsState& traits)
  {
    const LayerLook& layer = mResolver.layer(traits.layer);
    if (layer.hidden)
      return {};
    Look look{true};
    look.rgb = traits.color.colorMethod() == KyCm::kByLayer ? layer.rgb
                                                            : TraitsResolver::rgbOf(traits.color);
    const int weight =
        traits.lineWeight == KyDb::kLnWtByLayer ? layer.lineWeight : traits.lineWeight;
    look.lineWidth = std::max(1.0, (weight < 0 ? 25 : weight) * 96.0 / 2540.0);
    KyDbObjectId linetype = traits.linetype;
    if (KyDbDatabase* db = traits.layer.database(); db && linetype == db->byLayerLinetype())
      linetype = layer.linetype;
    look.dashes = mResolver.dashes(linetype, traits.linetypeScale * mResolver.ltscale());
    return look;
  }

  TraitsResolver mResolver;
  double mPixelsPerUnit;
  bool mSmoothNormals;
  LastTransform mTransform;
  bool mIdentity = true;
  Piece mPiece;
  MeshFaces mMesh;
  KyGiTraitsState mLookTraits;
  std::optional<Look> mLook;
};

/// The box, in eye coordinates, of every finite point primitives draw
/// (infinite lines by their two points).
class BoundsSink : public KyGiPrimitiveSink {
public:
  explicit BoundsSink(const KyGeMatrix3d& worldToEye) : mWorldToEye(worldToEye) {}

  void take(const KyGiPrimitive& p, const KyGiDisplayList&) override
  {
    ++mCount;
    if (p.kind == KyGiPrimitiveKind::kPolylineDc || p.kind == KyGiPrimitiveKind::kPolygonDc)
      return;
    const KyGeMatrix3d& toEye = toEyeOf(p.transform);
    switch (p.kind) {
    case KyGiPrimitiveKind::kCircle:
    case KyGiPrimitiveKind::kArc: {
      const auto [start, sweep] = arcStart(p);
      // The whole circle lies in the parallelogram of its two radii.
      const auto [center, u, v] = arcFrame(p, toEye, start);
      if (holds(center - u - v, u * 2.0, v * 2.0))
        return;
      mArc.clear();
      arcPoints(p, toEye, start, sweep, fitSegments(sweep), mArc);
      return add(mArc.data(), mArc.size());
    }
    case KyGiPrimitiveKind::kText: {
      const double width = kygiStrokeTextWidth(p.text);
      if (p.points.empty() || width == 0.0)
        return;
      const auto [origin, along, rise] = textFrame(p, toEye);
      const KyGiStrokeBox& glyph = kygiStrokeGlyphBox();
      if (holds(origin + along * glyph.minX + rise * glyph.minY,
                along * (width - 1.0 + glyph.maxX - glyph.minX), rise * (glyph.maxY - glyph.minY)))
        return;
      forEachTextStroke(p, toEye,
                        [&](const KyGePoint3d* stroke, std::size_t count) { add(stroke, count); });
      return;
    }
    default:
      for (const KyGePoint3d& q : p.points)
        add(KyGePoint3d(q).transformBy(toEye));
    }
  }

  const KyGiEyeBox& box() const { return mBox; }
  /// How many primitives were taken.
  std::size_t count() const { return mCount; }

private:
  /// Model to eye: the primitives of a block reference share their transform,
  /// most others have none.
  const KyGeMatrix3d& toEyeOf(const KyGeMatrix3d& transform)
  {
    if (mTransform.changes(transform)) {
      mIdentity = isIdentity(transform);
      if (!mIdentity)
        mModelToEye = mWorldToEye * transform;
    }
    return mIdentity ? mWorldToEye : mModelToEye;
  }

  /// True when the parallelogram from `corner` along `a` and `b` lies inside
  /// the box so far by more than rounding: nothing drawn in it can widen the
  /// box, so a text's glyphs or a circle's points need not be visited.
  bool holds(const KyGePoint3d& corner, const KyGeVector3d& a, const KyGeVector3d& b) const
  {
    const double slack = 1e-9 * (std::fabs(corner.x) + std::fabs(corner.y) + std::fabs(a.x) +
                                 std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y));
    const double lowX = corner.x + std::min(0.0, a.x) + std::min(0.0, b.x) - slack;
    const double highX = corner.x + std::max(0.0, a.x) + std::max(0.0, b.x) + slack;
    const double lowY = corner.y + std::min(0.0, a.y) + std::min(0.0, b.y) - slack;
    const double highY = corner.y + std::max(0.0, a.y) + std::max(0.0, b.y) + slack;
    return lowX >= mBox.minX && highX <= mBox.maxX && lowY >= mBox.minY && highY <= mBox.maxY;
  }

  void add(const KyGePoint3d* eyePoints, std::size_t count)
  {
    for (std::size_t i = 0; i < count; ++i)
      add(eyePoints[i]);
  }
  void add(const KyGePoint3d& eye)
  {
    mBox.minX = std::min(mBox.minX, eye.x);
    mBox.maxX = std::max(mBox.maxX, eye.x);
    mBox.minY = std::min(mBox.minY, eye.y);
    mBox.maxY = std::max(mBox.maxY, eye.y);
  }

  KyGeMatrix3d mWorldToEye;
  LastTransform mTransform;
  bool mIdentity = true;
  /// The last model transform followed by the view, unless it is the identity.
  KyGeMatrix3d mModelToEye;
  KyGiEyeBox mBox;
  std::vector<KyGePoint3d> mArc;
  std::size_t mCount = 0;
};

using Format = KyGiPictureWriter::Format;

std::optional<Format> formatOf(const std::string& fileName)
{
  const auto slash = fileName.find_last_of('/');
  const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const auto dot = base.find_last_of('.');
  if (dot == std::string::npos || dot == 0)
    return std::nullopt;
  const std::string extension = lower(base.substr(dot + 1));
  if (extension == "png")
    return Format::kPng;
  if (extension == "svg")
    return Format::kSvg;
  if (extension == "pdf")
    return Format::kPdf;
  return std::nullopt;
}

KyGiRgb colorOf(std::uint32_t rgb, double shade)
{
  return {(rgb >> 16 & 0xFF) / 255.0 * shade, (rgb >> 8 & 0xFF) / 255.0 * shade,
          (rgb & 0xFF) / 255.0 * shade};
}

/// The colour as 0xRRGGBB, each channel rounded to the nearest of its 256.
std::uint32_t packedOf(const KyGiRgb& color)
{
  auto channel = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}

/// How bright a face is lit by a light over the viewer's shoulder, for its
/// normal in eye coordinates (either way round); full for none.
double shadeOfNormal(const KyGeVector3d& eyeNormal)
{
  if (eyeNormal.isZeroLength())
    return 1.0;
  const KyGeVector3d light = KyGeVector3d(-0.3, 0.4, 1.0).normal();
  return 0.35 + 0.65 * std::fabs(eyeNormal.normal().dotProduct(light));
}

/// Flat shading: a light over the viewer's shoulder.
double shadeOf(const Piece& piece, const KyGeMatrix3d& worldToEye)
{
  KyGeVector3d normal;
  const std::size_t n = piece.rings.empty() ? piece.points.size() : piece.rings.front();
  for (std::size_t i = 0; i < n; ++i) {
    const KyGePoint3d a = KyGePoint3d(piece.points[i]).transformBy(worldToEye);
    const KyGePoint3d b = KyGePoint3d(piece.points[(i + 1) % n]).transformBy(worldToEye);
    normal += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                           (a.x - b.x) * (a.y + b.y));
  }
  return shadeOfNormal(normal);
}

/// A filled face takes its colour as it is; a shaded one its colour lit,
/// the ink's from a light grey.
KyGiRgb faceColorOf(const Piece& piece, KyGiRenderMode mode, const KyGeMatrix3d& worldToEye)
{
  if (mode != KyGiRenderMode::kShaded)
    return colorOf(piece.rgb, 1.0);
  const bool ink = !piece.filled && piece.rgb == kInkRgb;
  return colorOf(ink ? kInkFaceRgb : piece.rgb, shadeOf(piece, worldToEye));
}

/// The linetype pattern (drawing units, or pixels for display coordinates)
/// in pixels; empty for a solid line, and for a pattern finer than a few
/// pixels, which would read as a solid line anyway.
void dashPixels(const std::vector<double>* dashes, double scale, std::vector<double>& pixels)
{
  double total = 0.0;
  pixels.clear();
  if (dashes)
    for (double d : *dashes) {
      pixels.push_back(d * scale);
      total += d * scale;
    }
  if (total < 3.0)
    pixels.clear();
}

/// Where, along an infinite line from `from` (pixels) by `along` a step,
/// it crosses the picture a little beyond its edges (both ways, or one way
/// for a ray); nothing when it misses.
std::optional<std::pair<double, double>> infiniteSpan(const KyGePoint2d& from,
                                                      const KyGeVector2d& along, bool bothWays,
                                                      double width, double height)
{
  constexpr double kBeyond = 2.0;
  if (along.isZeroLength())
    return std::nullopt;
  double low = bothWays ? -std::numeric_limits<double>::infinity() : 0.0;
  double high = std::numeric_limits<double>::infinity();
  const double start[2] = {from.x, from.y}, step[2] = {along.x, along.y};
  const double size[2] = {width, height};
  for (int axis = 0; axis < 2; ++axis) {
    if (step[axis] == 0.0) {
      if (start[axis] < -kBeyond || start[axis] > size[axis] + kBeyond)
        return std::nullopt;
      continue;
    }
    double enter = (-kBeyond - start[axis]) / step[axis];
    double leave = (size[axis] + kBeyond - start[axis]) / step[axis];
    if (enter > leave)
      std::swap(enter, leave);
    low = std::max(low, enter);
    high = std::min(high, leave);
  }
  if (low >= high)
    return std::nullopt;
  return std::pair{low, high};
}

/// Paints pieces: at once in wire mode; in the others kept, then painted
/// farthest first. In wire mode the plain lines of one entity that look alike
/// are stroked as one path: each stroke costs cairo a pass of its own, and a
/// vector picture's file text of its own. Each number is text in a vector
/// picture's file: there points nearer than `kVectorTolerance` to the last are
/// left out.
class Painter {
public:
  Painter(KyGiPictureWriter& out, const KyGiPictureFit& fit, KyGiRenderMode mode, bool vector)
      : mOut(out), mFit(fit), mMode(mode), mVector(vector),
        mJoinRuns(mode == KyGiRenderMode::kWire),
        mDiagonal(std::hypot(fit.width(), fit.height()) / fit.scale())
  {
  }

  /// A piece of the entity numbered `entity` (numbers change from entity to entity).
  void take(const Piece& piece, std::size_t entity)
  {
    if (mMode != KyGiRenderMode::kWire) {
      if (mKept.empty() || entity != mKeptEntity)
        mEntityStarts.push_back(mKept.size());
      mKeptEntity = entity;
      mKept.push_back(piece);
      mKept.back().depth = depthOf(piece);
      return;
    }
    const bool joins =
        mJoinRuns && piece.clips.empty() && !piece.face && !piece.dc && piece.points.size() > 1;
    if (joins && mRun && mRun->entity == entity && mRun->rgb == piece.rgb &&
        mRun->lineWidth == piece.lineWidth && mRun->dashes == piece.dashes)
      return tracePath(piece);
    strokeRun();
    if (!joins)
      return paintPiece(piece);
    mRun = Run{entity, piece.rgb, piece.lineWidth, piece.dashes};
    tracePath(piece);
  }

  void finish()
  {
    strokeRun();
    mEntityStarts.push_back(mKept.size());
    for (std::size_t i = 0; i + 1 < mEntityStarts.size(); ++i)
      liftLinesOntoFaces(mEntityStarts[i], mEntityStarts[i + 1]);
    mEntityStarts.clear();
    std::stable_sort(mKept.begin(), mKept.end(),
                     [](const Piece& a, const Piece& b) { return a.depth < b.depth; });
    for (const auto& piece : mKept)
      paintPiece(piece);
    mKept.clear();
  }

private:
  KyGePoint3d toEye(const KyGePoint3d& p) const
  {
    return KyGePoint3d(p).transformBy(mFit.worldToEye());
  }

  /// A face of an entity in eye coordinates: its plane and its outline.
  struct EyeFace {
    KyGeVector3d normal;
    double offset = 0.0;
    std::vector<KyGePoint2d> outline;
    double depth = 0.0;
  };

  /// Lines lying on faces of their own entity (a hatch on a solid's face)
  /// are painted after the frontmost of those faces: the depth of a line's
  /// middle and of a face's centre don't tell which of two things in one
  /// plane is in front. Pieces from `begin` to `end` are of one entity.
  void liftLinesOntoFaces(std::size_t begin, std::size_t end)
  {
    // Each line is tested against each face of its entity: past this many
    // pairs the lines keep their own depth.
    constexpr std::size_t kMostPairs = 4'000'000;
    std::vector<EyeFace> faces;
    std::size_t lines = 0;
    for (std::size_t i = begin; i < end; ++i) {
      if (mKept[i].face)
        addEyeFace(mKept[i], faces);
      else
        lines += !mKept[i].edge && !mKept[i].dc && !mKept[i].infinite;
    }
    if (faces.empty() || lines == 0 || faces.size() * lines > kMostPairs)
      return;
    const double tolerance = 1e-6 * mDiagonal;
    for (std::size_t i = begin; i < end; ++i) {
      Piece& line = mKept[i];
      if (line.face || line.edge || line.dc || line.infinite || line.points.empty())
        continue;
      for (const EyeFace& face : faces)
        if (face.depth >= line.depth && liesOn(line, face, tolerance))
          line.depth = face.depth + 1e-9 * mDiagonal;
    }
  }

  void addEyeFace(const Piece& piece, std::vector<EyeFace>& faces) const
  {
    const std::size_t n = piece.rings.empty() ? piece.points.size() : piece.rings.front();
    if (n < 3)
      return;
    EyeFace face;
    KyGePoint3d centre;
    for (std::size_t i = 0; i < n; ++i) {
      const KyGePoint3d a = toEye(piece.points[i]);
      const KyGePoint3d b = toEye(piece.points[(i + 1) % n]);
      face.normal += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                                  (a.x - b.x) * (a.y + b.y));
      face.outline.emplace_back(a.x, a.y);
      centre += a.asVector() / double(n);
    }
    // A face seen edge on hides nothing lying on it.
    if (face.normal.isZeroLength() || std::fabs(face.normal.normal().z) < 1e-9)
      return;
    face.normal.normalize();
    face.offset = -face.normal.dotProduct(centre.asVector());
    face.depth = piece.depth;
    faces.push_back(std::move(face));
  }

  /// Every point of the line in the face's plane, and some of it within the
  /// outline: near either end or at the middle of one of its segments (a line
  /// across a face split in two triangles has its ends in both).
  bool liesOn(const Piece& line, const EyeFace& face, double tolerance) const
  {
    mEye.clear();
    for (const auto& q : line.points) {
      mEye.push_back(toEye(q));
      if (std::fabs(face.normal.dotProduct(mEye.back().asVector()) + face.offset) > tolerance)
        return false;
    }
    if (mEye.size() == 1)
      return insideOutline(mEye[0], face.outline);
    for (std::size_t i = 0; i + 1 < mEye.size(); ++i) {
      const KyGeVector3d along = mEye[i + 1] - mEye[i];
      for (double t : {0.01, 0.5, 0.99})
        if (insideOutline(mEye[i] + along * t, face.outline))
          return true;
    }
    return false;
  }

  /// Whether the point lies within the outline, seen along z (even-odd rule).
  static bool insideOutline(const KyGePoint3d& p, const std::vector<KyGePoint2d>& outline)
  {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const KyGePoint2d& a = outline[i];
      const KyGePoint2d& b = outline[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  }

  double depthOf(const Piece& piece) const
  {
    if (piece.dc || piece.points.empty())
      return std::numeric_limits<double>::max(); // overlays stay on top
    double sum = 0.0;
    for (const auto& q : piece.points)
      sum += toEye(q).z;
    // Edges sit a hair in front of the faces they bound.
    return sum / double(piece.points.size()) + (piece.face ? 0.0 : 1e-9 * mDiagonal);
  }

  /// The lines traced since the run began, stroked as one path.
  void strokeRun()
  {
    if (!mRun)
      return;
    mOut.stroke(pen(mRun->rgb, mRun->lineWidth, mRun->dashes, false));
    mRun.reset();
  }

  void paintPiece(const Piece& piece)
  {
    if (!piece.clips.empty()) {
      mOut.save();
      applyClips(piece.clips);
    }
    tracePath(piece);
    if (piece.face && (piece.filled || mMode != KyGiRenderMode::kWire))
      mOut.fill(piece.filled || mMode == KyGiRenderMode::kShaded
                    ? faceColorOf(piece, mMode, mFit.worldToEye())
                    : KyGiRgb{1, 1, 1});
    // The outline of a face of a mesh or shell with hidden edges would show
    // them: its visible edges come as pieces of their own.
    if (piece.face && (mMode == KyGiRenderMode::kShaded || piece.hidesEdges))
      mOut.clear();
    else if (piece.points.size() == 1) // a zero-length stroke shows only with round caps
      mOut.stroke(pen(piece.rgb, piece.lineWidth + 2.0, piece.dashes, piece.dc, true));
    else
      mOut.stroke(pen(piece.rgb, piece.lineWidth, piece.dashes, piece.dc, false,
                      piece.edge && mMode == KyGiRenderMode::kShaded ? kShadedEdgeShade : 1.0));
    if (!piece.clips.empty())
      mOut.restore();
  }

  /// The pen of a colour, width and linetype pattern (in drawing units, or
  /// pixels for display coordinates); round caps for dots and when asked.
  KyGiPen pen(std::uint32_t rgb, double width, const std::vector<double>* dashes, bool dc,
              bool roundCap = false, double shade = 1.0)
  {
    dashPixels(dashes, dc ? 1.0 : mFit.scale(), mPixels);
    const bool dots = std::ranges::find(mPixels, 0.0) != mPixels.end();
    return {colorOf(rgb, shade), width, mPixels, roundCap || dots};
  }

  void moveOrLine(const KyGePoint2d& q, bool first)
  {
    if (first)
      mOut.moveTo(q.x, q.y);
    else
      mOut.lineTo(q.x, q.y);
  }

  void tracePath(const Piece& piece)
  {
    if (piece.infinite) {
      traceInfinite(piece);
      return;
    }
    // Most pieces are a single run of world points: they take the short way.
    if (piece.rings.empty() && !piece.dc)
      traceRun(piece.points);
    else
      traceRings(piece);
    if (piece.closed)
      mOut.closePath();
  }

  /// World points as pixels: the first moved to, the rest lined to, though in
  /// a vector picture not those but the last too near the one before. A lone
  /// point is lined to itself: a round dot a little wider than a line.
  void traceRun(const std::vector<KyGePoint3d>& points)
  {
    const std::size_t count = points.size();
    if (count == 0)
      return;
    const KyGePoint3d* world = points.data();
    KyGePoint2d last = mFit.toPixel(world[0]);
    mOut.moveTo(last.x, last.y);
    for (std::size_t i = 1; i + 1 < count; ++i) {
      const KyGePoint2d q = mFit.toPixel(world[i]);
      if (mVector && (q - last).lengthSqrd() < kVectorTolerance * kVectorTolerance)
        continue;
      mOut.lineTo(q.x, q.y);
      last = q;
    }
    const KyGePoint2d end = count > 1 ? mFit.toPixel(world[count - 1]) : last;
    mOut.lineTo(end.x, end.y);
  }

  /// Points in rings (each closed before the next starts), or pixels already.
  void traceRings(const Piece& piece)
  {
    std::size_t ring = 0;
    KyGePoint2d last;
    for (std::size_t i = 0; i < piece.points.size(); ++i) {
      const bool starts = i == 0 || (ring < piece.rings.size() && piece.rings[ring] == i);
      if (starts && i > 0) {
        ++ring;
        mOut.closePath();
      }
      const bool ends =
          i + 1 == piece.points.size() || (ring < piece.rings.size() && piece.rings[ring] == i + 1);
      const KyGePoint2d q = piece.dc ? KyGePoint2d(piece.points[i].x, piece.points[i].y)
                                     : mFit.toPixel(piece.points[i]);
      if (mVector && !starts && !ends &&
          (q - last).lengthSqrd() < kVectorTolerance * kVectorTolerance)
        continue;
      moveOrLine(q, starts);
      last = q;
    }
    if (piece.points.size() == 1) // a point: a round dot a little wider than a line
      mOut.lineTo(last.x, last.y);
  }

  /// The part of an infinite line (both ways, or one way for a ray) that
  /// crosses the picture, a little beyond its edges; nothing when it misses.
  void traceInfinite(const Piece& piece)
  {
    const KyGePoint2d from = mFit.toPixel(piece.points[0]);
    const KyGeVector2d along = mFit.toPixel(piece.points[1]) - from;
    const auto span = infiniteSpan(from, along, piece.closed, mFit.width(), mFit.height());
    if (!span)
      return;
    moveOrLine(from + along * span->first, true);
    moveOrLine(from + along * span->second, false);
  }

  void applyClips(const std::vector<KyGiClip>& clips)
  {
    for (const KyGiClip& clip : clips) {
      const KyGeMatrix3d toWorld = clip.transform * clip.boundary.xToClipSpace.inverse();
      bool first = true;
      for (const auto& q : clip.boundary.points) {
        moveOrLine(mFit.toPixel(KyGePoint3d(q.x, q.y, 0.0).transformBy(toWorld)), first);
        first = false;
      }
      mOut.closePath();
      mOut.clip();
    }
  }

  /// What the lines of a run share.
  struct Run {
    std::size_t entity;
    std::uint32_t rgb;
    double lineWidth;
    const std::vector<double>* dashes;
  };

  KyGiPictureWriter& mOut;
  const KyGiPictureFit& mFit;
  KyGiRenderMode mMode;
  bool mVector;
  bool mJoinRuns;
  std::optional<Run> mRun;
  double mDiagonal;
  std::vector<Piece> mKept;
  /// Where each entity's pieces start in `mKept`, and the entity of the last.
  std::vector<std::size_t> mEntityStarts;
  std::size_t mKeptEntity = 0;
  /// The points of the line being tested, in eye coordinates.
  mutable std::vector<KyGePoint3d> mEye;
  std::vector<double> mPixels;
};

/// Paints pieces into a depth buffer: what is nearest shows, whatever order
/// it came in, and faces that pass through each other show where they cross.
/// Lines on faces of their own entity show over them; overlays in display
/// coordinates go over everything at the end.
class DepthPainter {
public:
  /// Paints into the raster through its camera, world points brought into
  /// the eye by `worldToEye`; linetypes scale at `pixelsPerUnit`.
  DepthPainter(KyGsRaster& raster, const KyGeMatrix3d& worldToEye, double pixelsPerUnit,
               const KyGiDepthStyle& style)
      : mRaster(raster), mWorldToEye(worldToEye), mScale(pixelsPerUnit), mMode(style.mode),
        mFaceEdges(style.faceEdges), mBackground(style.background)
  {
  }

  void take(const Piece& piece, std::size_t entity)
  {
    if (piece.dc) {
      mOverlays.push_back(piece);
      return;
    }
    const auto owner = std::uint32_t(entity);
    useClips(piece.clips);
    if (piece.infinite)
      return drawInfinite(piece, owner);
    mEye.clear();
    for (const auto& q : piece.points)
      mEye.push_back(KyGePoint3d(q).transformBy(mWorldToEye));
    // A wireframe fills only what is filled whatever the mode: every edge shows.
    if (piece.face && mMode == KyGiRenderMode::kShaded && fillSmooth(piece, owner))
      return;
    if (piece.face && (mMode != KyGiRenderMode::kWire || piece.filled)) {
      const std::uint32_t rgb = piece.filled || mMode == KyGiRenderMode::kShaded
                                    ? packedOf(faceColorOf(piece, mMode, mWorldToEye))
                                    : mBackground;
      mRaster.fillFace(mEye, piece.rings, rgb, owner);
      // A polygon's outline is its edge; a shaded face shows none of its own.
      if (piece.edged || mMode == KyGiRenderMode::kShaded)
        return;
    }
    if (piece.edge && !mFaceEdges)
      return;
    const double shade = piece.edge && mMode == KyGiRenderMode::kShaded ? kShadedEdgeShade : 1.0;
    const std::uint32_t rgb = packedOf(colorOf(piece.rgb, shade));
    if (mEye.size() == 1)
      return mRaster.drawDot(mEye[0], piece.lineWidth + 2.0, rgb, owner);
    dashPixels(piece.dashes, mScale, mDashes);
    const int width = std::max(1, int(std::lround(piece.lineWidth)));
    double phase = 0.0;
    std::size_t ring = 0;
    for (std::size_t i = 0; i < mEye.size(); ++i) {
      // Each ring closes on its own first point.
      const std::size_t ringEnd = ring < piece.rings.size() ? piece.rings[ring] : mEye.size();
      const std::size_t ringBegin = ring == 0 ? 0 : piece.rings[ring - 1];
      const bool last = i + 1 == ringEnd;
      if (last && !piece.closed) {
        ++ring;
        continue;
      }
      const KyGePoint3d& to = last ? mEye[ringBegin] : mEye[i + 1];
      phase = mRaster.drawLine(mEye[i], to, rgb, owner, width, mDashes, phase);
      if (last)
        ++ring;
    }
  }

  /// The picture, with the overlays over it.
  void finish()
  {
    for (const Piece& piece : mOverlays) {
      useClips(piece.clips);
      const std::uint32_t rgb = packedOf(colorOf(piece.rgb, 1.0));
      const int width = std::max(1, int(std::lround(piece.lineWidth)));
      const std::size_t n = piece.points.size();
      for (std::size_t i = 0; i + 1 < n + (piece.closed ? 1 : 0); ++i) {
        const KyGePoint3d& a = piece.points[i];
        const KyGePoint3d& b = piece.points[(i + 1) % n];
        mRaster.drawOverlayLine(a.x, a.y, b.x, b.y, rgb, width);
      }
    }
    mRaster.setMask(nullptr);
  }

private:
  /// A face with normals at its corners, lit at each and blended between
  /// them, as triangles from its first corner; false (nothing painted) for a
  /// face without them, with holes or bent inwards: that one shades flat.
  bool fillSmooth(const Piece& piece, std::uint32_t owner)
  {
    const std::size_t n = mEye.size();
    if (piece.normals.size() != n || !piece.rings.empty() || n < 3 || !isConvexRing(mEye))
      return false;
    const bool ink = !piece.filled && piece.rgb == kInkRgb;
    const std::uint32_t base = ink ? kInkFaceRgb : piece.rgb;
    mCornerRgb.clear();
    for (const KyGeVector3d& normal : piece.normals)
      mCornerRgb.push_back(
          packedOf(colorOf(base, shadeOfNormal(KyGeVector3d(normal).transformBy(mWorldToEye)))));
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const KyGePoint3d eye[3] = {mEye[0], mEye[i], mEye[i + 1]};
      const std::uint32_t rgb[3] = {mCornerRgb[0], mCornerRgb[i], mCornerRgb[i + 1]};
      mRaster.fillTriangle(eye, rgb, owner);
    }
    return true;
  }

  /// Whether a planar ring turns one way only, so triangles from its first
  /// corner cover it exactly.
  static bool isConvexRing(const std::vector<KyGePoint3d>& ring)
  {
    const std::size_t n = ring.size();
    KyGeVector3d normal;
    for (std::size_t i = 0; i < n; ++i)
      normal += (ring[i] - ring[0]).crossProduct(ring[(i + 1) % n] - ring[0]);
    for (std::size_t i = 0; i < n; ++i) {
      const KyGeVector3d turn =
          (ring[(i + 1) % n] - ring[i]).crossProduct(ring[(i + 2) % n] - ring[(i + 1) % n]);
      if (turn.dotProduct(normal) < 0.0)
        return false;
    }
    return true;
  }

  void drawInfinite(const Piece& piece, std::uint32_t owner)
  {
    const KyGePoint2d from = toPixel(piece.points[0]);
    const KyGeVector2d along = toPixel(piece.points[1]) - from;
    const auto span = infiniteSpan(from, along, piece.closed, mRaster.width(), mRaster.height());
    if (!span)
      return;
    const KyGeVector3d step = piece.points[1] - piece.points[0];
    auto eyeAt = [&](double t) { return (piece.points[0] + step * t).transformBy(mWorldToEye); };
    dashPixels(piece.dashes, mScale, mDashes);
    mRaster.drawLine(eyeAt(span->first), eyeAt(span->second), packedOf(colorOf(piece.rgb, 1.0)),
                     owner, std::max(1, int(std::lround(piece.lineWidth))), mDashes);
  }

  /// Paints only inside the clip boundaries from now on; the mask of the
  /// last boundaries is kept, as the pieces of a clipped block come together.
  void useClips(const std::vector<KyGiClip>& clips)
  {
    if (clips.empty()) {
      mRaster.setMask(nullptr);
      return;
    }
    if (!sameClips(clips, mMaskClips)) {
      mMaskClips = clips;
      mMask.clear();
      for (const KyGiClip& clip : clips) {
        const KyGeMatrix3d toWorld = clip.transform * clip.boundary.xToClipSpace.inverse();
        std::vector<KyGsScreenPoint> outline;
        for (const auto& q : clip.boundary.points) {
          const KyGePoint2d at = toPixel(KyGePoint3d(q.x, q.y, 0.0).transformBy(toWorld));
          outline.push_back({at.x, at.y, 0.0});
        }
        std::vector<std::uint8_t> inside = mRaster.maskOf(outline, {});
        if (mMask.empty())
          mMask = std::move(inside);
        else
          for (std::size_t i = 0; i < mMask.size(); ++i)
            mMask[i] &= inside[i];
      }
    }
    mRaster.setMask(&mMask);
  }

  KyGePoint2d toPixel(const KyGePoint3d& world) const
  {
    const KyGsScreenPoint at =
        mRaster.camera().project(KyGePoint3d(world).transformBy(mWorldToEye));
    return {at.x, at.y};
  }

  static bool sameClips(const std::vector<KyGiClip>& a, const std::vector<KyGiClip>& b)
  {
    return std::ranges::equal(a, b, [](const KyGiClip& x, const KyGiClip& y) {
      return x.transform == y.transform && x.boundary.xToClipSpace == y.boundary.xToClipSpace &&
             x.boundary.points == y.boundary.points;
    });
  }

  KyGsRaster& mRaster;
  KyGeMatrix3d mWorldToEye;
  double mScale;
  KyGiRenderMode mMode;
  bool mFaceEdges;
  std::uint32_t mBackground;
  std::vector<Piece> mOverlays;
  std::vector<KyGePoint3d> mEye;
  std::vector<std::uint32_t> mCornerRgb;
  std::vector<double> mDashes;
  std::vector<KyGiClip> mMaskClips;
  std::vector<std::uint8_t> mMask;
};

/// Hands each piece of the primitives it takes to the painter.
template <class Painter> class PaintSink : public KyGiPrimitiveSink {
public:
  PaintSink(const KyDbDatabase* database, double pixelsPerUnit, Painter& painter,
            bool smoothNormals = false)
      : mBuilder(database, pixelsPerUnit, smoothNormals), mPainter(painter)
  {
  }
  void take(const KyGiPrimitive& p, const KyGiDisplayList& list) override
  {
    if (&list != mList || list.entity != mEntity) {
      mList = &list;
      mEntity = list.entity;
      ++mEntityNumber;
    }
    mBuilder.build(p, list, [this](const Piece& piece) { mPainter.take(piece, mEntityNumber); });
  }

private:
  PieceBuilder mBuilder;
  Painter& mPainter;
  const KyGiDisplayList* mList = nullptr;
  KyDbObjectId mEntity;
  std::size_t mEntityNumber = 0;
};

/// Paints what `draw` hands its sink through the depth buffer, then writes
/// the picture as a PNG.
template <class Draw>
Kymo::ErrorStatus paintDepth(const KyDbDatabase* database, const KyGiRenderOptions& options,
                             const KyGiPictureFit& fit, Draw& draw, std::ostream& out)
{
  std::optional<KyGsRaster> raster;
  try {
    raster.emplace(options.width, options.height, 0xFFFFFF);
  } catch (const std::bad_alloc&) {
    return Kymo::eOutOfMemory; // a picture too large for this machine's memory
  }
  // The pixel the eye's origin lands on places the parallel projection.
  const KyGePoint2d origin = fit.toPixel(KyGePoint3d().transformBy(fit.worldToEye().inverse()));
  const double diagonal = std::hypot(fit.width(), fit.height()) / fit.scale();
  raster->setCamera(KyGsCamera::parallel(fit.scale(), origin.x, origin.y, 1e-6 * diagonal));
  DepthPainter painter(*raster, fit.worldToEye(), fit.scale(), {options.mode, true});
  PaintSink<DepthPainter> sink(database, fit.scale(), painter);
  draw(static_cast<KyGiPrimitiveSink&>(sink));
  painter.finish();
  return kygiWritePngImage(
      raster->width(), raster->height(), [&raster](int y) { return raster->row(y); }, out);
}

/// Paints what `draw` hands its sink, about `primitives` of them, into a
/// picture of the format, written to the file as it is painted. Hidden and
/// shaded PNGs go through the depth buffer. The file is replaced whole: a
/// full disk, a failed picture or a second writer leaves the old one, never
/// half a new one; `message` says why a file was not written.
template <class Draw>
Kymo::ErrorStatus paintToFile(Format format, const KyDbDatabase* database,
                              const std::string& fileName, const KyGiRenderOptions& options,
                              const KyGiPictureFit& fit, std::size_t primitives, Draw&& draw,
                              std::string& message)
{
  if (format == Format::kPng && options.mode != KyGiRenderMode::kWire)
    return kyWriteFileWhole(
        fileName, [&](std::ostream& out) { return paintDepth(database, options, fit, draw, out); },
        message);
  return kyWriteFileWhole(
      fileName,
      [&](std::ostream& out) {
        const auto writer =
            KyGiPictureWriter::create(format, options.width, options.height, out, primitives);
        if (!writer)
          return Kymo::eOutOfMemory;
        Painter painter(*writer, fit, options.mode, format != Format::kPng);
        PaintSink<Painter> sink(database, fit.scale(), painter);
        draw(static_cast<KyGiPrimitiveSink&>(sink));
        painter.finish();
        return writer->finish();
      },
      message);
}

/// Hands every primitive of the lists to the sink.
void feed(const std::vector<KyGiDisplayList>& lists, KyGiPrimitiveSink& sink)
{
  for (const auto& list : lists)
    for (const auto& p : list.primitives)
      sink.take(p, list);
}

} // namespace

std::optional<KyGiNamedView> kygiParseView(std::string_view text)
{
  static const std::pair<const char*, KyGiNamedView> names[] = {
      {"top", KyGiNamedView::kTop},     {"bottom", KyGiNamedView::kBottom},
      {"front", KyGiNamedView::kFront}, {"back", KyGiNamedView::kBack},
      {"left", KyGiNamedView::kLeft},   {"right", KyGiNamedView::kRight},
      {"swiso", KyGiNamedView::kSWIso}, {"seiso", KyGiNamedView::kSEIso},
      {"neiso", KyGiNamedView::kNEIso}, {"nwiso", KyGiNamedView::kNWIso},
  };
  const std::string key = lower(text);
  for (const auto& [name, view] : names)
    if (key == name)
      return view;
  return std::nullopt;
}

std::optional<KyGiRenderMode> kygiParseMode(std::string_view text)
{
  const std::string key = lower(text);
  if (key == "wire")
    return KyGiRenderMode::kWire;
  if (key == "hidden")
    return KyGiRenderMode::kHidden;
  if (key == "shaded")
    return KyGiRenderMode::kShaded;
  return std::nullopt;
}

bool kygiParseSize(std::string_view text, int& width, int& height)
{
  const auto x = lower(text).find('x');
  if (x == std::string::npos)
    return false;
  auto parse = [](std::string_view digits, int& value) {
    if (digits.empty() || digits.size() > 4)
      return false;
    value = 0;
    for (char c : digits) {
      if (!std::isdigit(static_cast<unsigned char>(c)))
        return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 8192;
  };
  int w = 0, h = 0;
  if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h))
    return false;
  width = w;
  height = h;
  return true;
}

KyGiViewParams kygiNamedViewParams(KyGiNamedView view)
{
  KyGiViewParams params;
  const KyGeVector3d z = KyGeVector3d::kZAxis;
  switch (view) {
  case KyGiNamedView::kTop:
    params.direction = z;
    params.up = KyGeVector3d::kYAxis;
    return params;
  case KyGiNamedView::kBottom:
    params.direction = -z;
    params.up = KyGeVector3d::kYAxis;
    return params;
  case KyGiNamedView::kFront:
    params.direction = {0, -1, 0};
    break;
  case KyGiNamedView::kBack:
    params.direction = {0, 1, 0};
    break;
  case KyGiNamedView::kLeft:
    params.direction = {-1, 0, 0};
    break;
  case KyGiNamedView::kRight:
    params.direction = {1, 0, 0};
    break;
  case KyGiNamedView::kSWIso:
    params.direction = {-1, -1, 1};
    break;
  case KyGiNamedView::kSEIso:
    params.direction = {1, -1, 1};
    break;
  case KyGiNamedView::kNEIso:
    params.direction = {1, 1, 1};
    break;
  case KyGiNamedView::kNWIso:
    params.direction = {-1, 1, 1};
    break;
  }
  params.up = z;
  return params;
}

KyGiViewParams kygiViewParams(const KyGiRenderOptions& options)
{
  if (!options.direction || options.direction->isZeroLength())
    return kygiNamedViewParams(options.view);
  KyGiViewParams params;
  params.direction = options.direction->normal();
  // Z up, as the named views have it, unless we look along Z.
  params.up = params.direction.isParallelTo(KyGeVector3d::kZAxis) ? KyGeVector3d::kYAxis
                                                                  : KyGeVector3d::kZAxis;
  return params;
}

KyGiPictureFit::KyGiPictureFit(const std::vector<KyGiDisplayList>& lists,
                               const KyGiRenderOptions& options)
    : KyGiPictureFit(
          [&] {
            BoundsSink bounds(kygiViewParams(options).worldToEye());
            feed(lists, bounds);
            return bounds.box();
          }(),
          options)
{
}

KyGiPictureFit::KyGiPictureFit(const KyGiEyeBox& drawn, const KyGiRenderOptions& options)
    : mWorldToEye(kygiViewParams(options).worldToEye()), mWidth(options.width),
      mHeight(options.height)
{
  const KyGiEyeBox& box = options.window ? *options.window : drawn;
  if (box.minX > box.maxX) {
    setPixelTransform();
    return; // nothing drawn: the origin in the middle, one pixel per unit
  }
  mCenterX = (box.minX + box.maxX) / 2;
  mCenterY = (box.minY + box.maxY) / 2;
  const double usableX = mWidth * (1 - 2 * kMargin), usableY = mHeight * (1 - 2 * kMargin);
  const double spanX = box.maxX - box.minX, spanY = box.maxY - box.minY;
  if (spanX > 1e-12 || spanY > 1e-12)
    mScale = std::min(spanX > 1e-12 ? usableX / spanX : std::numeric_limits<double>::max(),
                      spanY > 1e-12 ? usableY / spanY : std::numeric_limits<double>::max());
  setPixelTransform();
}

void KyGiPictureFit::setPixelTransform()
{
  for (int col = 0; col < 4; ++col) {
    mToPixel[0][col] = mWorldToEye(0, col) * mScale;
    mToPixel[1][col] = -mWorldToEye(1, col) * mScale;
  }
  mToPixel[0][3] += mWidth / 2 - mCenterX * mScale;
  mToPixel[1][3] += mHeight / 2 + mCenterY * mScale;
}

Kymo::ErrorStatus kygiRenderToFile(const std::vector<KyGiDisplayList>& lists,
                                   const KyDbDatabase* database, const std::string& fileName,
                                   const KyGiRenderOptions& options)
{
  const auto format = formatOf(fileName);
  if (!format || options.width < 1 || options.height < 1)
    return Kymo::eInvalidInput;
  std::size_t primitives = 0;
  for (const auto& list : lists)
    primitives += list.primitives.size();
  std::string message;
  return paintToFile(
      *format, database, fileName, options, KyGiPictureFit(lists, options), primitives,
      [&](KyGiPrimitiveSink& sink) { feed(lists, sink); }, message);
}

std::size_t KyGiRenderReport::notDrawnCount() const
{
  std::size_t count = 0;
  for (const auto& [reason, n] : notDrawn)
    count += n;
  return count;
}

Kymo::ErrorStatus kygiRenderDatabase(KyDbDatabase* database, const std::string& fileName,
                                     const KyGiRenderOptions& options, KyGiRenderReport* report)
{
  if (!database)
    return Kymo::eNoDatabase;
  const auto format = formatOf(fileName);
  if (!format || options.width < 1 || options.height < 1)
    return Kymo::eInvalidInput;
  KyGiRecorder recorder(database, options.mode == KyGiRenderMode::kWire ? kKyGiStandardDisplay
                                                                        : kKyGiHideOrShadeCommand);

  recorder.setEntityDraw(options.entityDraw);
  recorder.setGripSize(options.gripSize);
  recorder.setHotGrip(options.hotGripEntity, options.hotGripIndex);
  KyGiViewParams view = kygiViewParams(options);
  if (view.direction.isCodirectionalTo(KyGeVector3d::kZAxis))
    recorder.setPlanCut(options.planCutHeight);
  // A hidden-line picture is of a viewport in that mode; a shaded one shades
  // a wireframe viewport, as the shade command does.
  kygsSetViewRenderMode(view.windowId, options.mode == KyGiRenderMode::kHidden ? kKyGsHiddenLine
                                                                               : kKyGs2DWireframe);
  view.width = options.width;
  view.height = options.height;
  // Nothing is kept between the passes: one measures the drawing, the last paints it.
  std::size_t primitives = 0;
  auto fitted = [&] {
    recorder.setView(view);
    BoundsSink bounds(view.worldToEye());
    recorder.recordBlock(bounds);
    recorder.recordEntities(bounds, options.overlay);
    primitives = bounds.count();
    return KyGiPictureFit(bounds.box(), options);
  };
  KyGiPictureFit fit = fitted();
  // Curves are sampled at the deviation of the view's scale, known only once
  // the drawing is fitted: a drawing finer than a pixel a unit that asked for
  // it is measured again.
  // Grips keep their size in pixels, so they are drawn at the picture's own scale.
  if (options.gripSize > 0 && fit.scale() != view.pixelsPerUnit) {
    view.pixelsPerUnit = fit.scale();
    recorder.setView(view);
  } else if (fit.scale() > view.pixelsPerUnit) {
    view.pixelsPerUnit = fit.scale();
    if (recorder.isViewDependent())
      fit = fitted();
    else
      recorder.setView(view);
  }
  recorder.clearNotes();
  std::string message;
  const Kymo::ErrorStatus es = paintToFile(
      *format, database, fileName, options, fit, primitives,
      [&](KyGiPrimitiveSink& sink) {
        recorder.recordBlock(sink);
        recorder.recordEntities(sink, options.overlay);
      },
      message);
  if (report) {
    report->drawn = recorder.drawnCount();
    report->notDrawn = recorder.notDrawn();
    report->writeFailure = message;
  }
  return es;
}

void kygiPaintDepth(const std::vector<KyGiDisplayList>& lists, const KyDbDatabase* database,
                    const KyGeMatrix3d& worldToEye, double pixelsPerUnit,
                    const KyGiDepthStyle& style, KyGsRaster& raster)
{
  DepthPainter painter(raster, worldToEye, pixelsPerUnit, style);
  PaintSink<DepthPainter> sink(database, pixelsPerUnit, painter, style.smooth);
  feed(lists, sink);
  painter.finish();
}
