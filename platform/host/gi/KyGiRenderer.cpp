// KyGiRenderer.cpp - turns display lists into cairo paths: primitives are
// tessellated in world space, traits resolved against the drawing's tables,
// everything projected into the fitted view and stroked or filled.
#include "KyGiRenderer.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyFileIO.h"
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

/// A resolved, tessellated piece of a primitive, in world coordinates.
struct Piece {
  std::vector<KyGePoint3d> points;
  /// Where further rings of the points start (holes of a face, filled even-odd).
  std::vector<std::size_t> rings;
  bool closed = false;
  bool face = false;   ///< a face of a mesh or shell, or a filled polygon
  bool filled = false; ///< filled whatever the mode (fill type "always")
  bool dc = false;     ///< points are pixels already
  bool infinite = false;
  std::uint32_t rgb = 0;
  double lineWidth = 1.0;
  std::vector<double> dashes; ///< drawing units, alternating on and off
  std::vector<std::uint32_t> clips;
  std::size_t list = 0;
  double depth = 0.0;
};

/// What a layer gives by-layer traits.
struct LayerLook {
  bool hidden = false;
  std::uint32_t rgb = 0;
  KyDbObjectId linetype;
  int lineWeight = KyDb::kLnWtByLwDefault;
};

class TraitsResolver {
public:
  explicit TraitsResolver(const KyDbDatabase* database) : mDatabase(database) {}

  LayerLook layer(KyDbObjectId id) const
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

  /// The colour on a white picture: index 7 (white on a dark screen) draws black.
  static std::uint32_t rgbOf(KyCmEntityColor color)
  {
    switch (color.colorMethod()) {
    case KyCm::kByColor:
      return color.value() & 0xFFFFFF;
    case KyCm::kByACI: {
      const std::uint16_t index = color.value() & 0xFFFF;
      return index == 7 ? 0x000000 : KyCmEntityColor::lookUpRGB(index) & 0xFFFFFF;
    }
    default:
      return 0x000000;
    }
  }

  std::vector<double> dashes(KyDbObjectId linetype, double scale) const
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

  double ltscale() const { return mDatabase ? mDatabase->ltscale() : 1.0; }

private:
  const KyDbDatabase* mDatabase;
};

std::vector<KyGePoint3d> arcPoints(const KyGiPrimitive& p, double sweep)
{
  const int segments =
      std::max(4, int(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) * kArcSegmentsPerTurn)));
  std::vector<KyGePoint3d> points;
  for (int i = 0; i <= segments; ++i) {
    KyGeVector3d v = p.direction * p.radius;
    points.push_back(p.center + v.rotateBy(sweep * i / segments, p.normal));
  }
  return points;
}

using Ring = std::vector<KyGePoint3d>;
/// A face: its outer ring, then its holes.
using Face = std::vector<Ring>;

/// Faces and visible edges of a mesh or shell, in model coordinates.
void meshPieces(const KyGiPrimitive& p, std::vector<Face>& faces, std::vector<Ring>& edges)
{
  auto visible = [&](std::size_t edge) {
    return edge >= p.edgeVisibility.size() || p.edgeVisibility[edge] != kKyGiInvisible;
  };
  if (p.kind == KyGiPrimitiveKind::kMesh) {
    auto at = [&](std::uint32_t r, std::uint32_t c) { return p.points[r * p.columns + c]; };
    std::size_t edge = 0;
    for (std::uint32_t r = 0; r < p.rows; ++r)
      for (std::uint32_t c = 0; c + 1 < p.columns; ++c, ++edge)
        if (visible(edge))
          edges.push_back({at(r, c), at(r, c + 1)});
    for (std::uint32_t c = 0; c < p.columns; ++c)
      for (std::uint32_t r = 0; r + 1 < p.rows; ++r, ++edge)
        if (visible(edge))
          edges.push_back({at(r, c), at(r + 1, c)});
    for (std::uint32_t r = 0; r + 1 < p.rows; ++r)
      for (std::uint32_t c = 0; c + 1 < p.columns; ++c)
        faces.push_back({{at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)}});
    return;
  }
  std::size_t edge = 0;
  bool outerTaken = false;
  for (std::size_t i = 0; i < p.faceList.size();) {
    const std::size_t n = std::size_t(std::abs(p.faceList[i]));
    Ring loop;
    for (std::size_t k = 0; k < n; ++k)
      loop.push_back(p.points[std::size_t(p.faceList[i + 1 + k])]);
    for (std::size_t k = 0; k < n; ++k, ++edge)
      if (visible(edge))
        edges.push_back({loop[k], loop[(k + 1) % n]});
    // A hole joins the face before it, so the face is filled around it.
    if (p.faceList[i] > 0) {
      outerTaken = n >= 3;
      if (outerTaken)
        faces.push_back({std::move(loop)});
    } else if (outerTaken && n >= 3) {
      faces.back().push_back(std::move(loop));
    }
    i += n + 1;
  }
}

std::vector<std::vector<KyGePoint3d>> textStrokes(const KyGiPrimitive& p)
{
  const KyGeVector3d up = p.normal.crossProduct(p.direction).normal();
  const double slant = std::tan(p.oblique);
  std::vector<std::vector<KyGePoint3d>> strokes;
  for (const auto& stroke : kygiStrokeText(p.text)) {
    auto& out = strokes.emplace_back();
    for (const auto& q : stroke)
      out.push_back(p.points[0] + p.direction * ((q.x * p.widthFactor + q.y * slant) * p.height) +
                    up * (q.y * p.height));
  }
  return strokes;
}

class PieceBuilder {
public:
  PieceBuilder(const KyDbDatabase* database) : mResolver(database) {}

  void add(const KyGiDisplayList& list, std::size_t index, std::vector<Piece>& pieces)
  {
    for (const auto& p : list.primitives)
      addPrimitive(p, index, pieces);
  }

private:
  void addPrimitive(const KyGiPrimitive& p, std::size_t index, std::vector<Piece>& pieces)
  {
    Piece look;
    if (!resolve(p.traits, look))
      return;
    look.clips = p.clips;
    look.list = index;
    auto emit = [&](std::vector<KyGePoint3d> points, bool closed, bool face,
                    std::vector<std::size_t> rings = {}) {
      Piece piece = look;
      piece.points = std::move(points);
      piece.rings = std::move(rings);
      piece.closed = closed;
      piece.face = face;
      if (!piece.dc)
        for (auto& q : piece.points)
          q.transformBy(p.transform);
      pieces.push_back(std::move(piece));
    };
    switch (p.kind) {
    case KyGiPrimitiveKind::kPolyline:
      return emit(p.points, false, false);
    case KyGiPrimitiveKind::kPolygon:
      look.filled = p.traits.fill == kKyGiFillAlways;
      return emit(p.points, true, true);
    case KyGiPrimitiveKind::kPolylineDc:
    case KyGiPrimitiveKind::kPolygonDc:
      look.dc = true;
      look.dashes.clear();
      return emit(p.points, p.kind == KyGiPrimitiveKind::kPolygonDc, false);
    case KyGiPrimitiveKind::kXline:
    case KyGiPrimitiveKind::kRay:
      look.infinite = true;
      look.closed = p.kind == KyGiPrimitiveKind::kXline; // marks "both ways"
      {
        Piece piece = look;
        piece.points = p.points;
        for (auto& q : piece.points)
          q.transformBy(p.transform);
        pieces.push_back(std::move(piece));
      }
      return;
    case KyGiPrimitiveKind::kCircle: {
      KyGiPrimitive circle = p;
      circle.direction = p.normal.perpVector().normal();
      look.filled = p.traits.fill == kKyGiFillAlways;
      return emit(arcPoints(circle, 2 * std::numbers::pi), true, look.filled);
    }
    case KyGiPrimitiveKind::kArc: {
      auto points = arcPoints(p, p.sweep);
      const bool closed = p.arcType != kKyGiArcSimple;
      if (p.arcType == kKyGiArcSector)
        points.push_back(p.center);
      look.filled = closed && p.traits.fill == kKyGiFillAlways;
      return emit(std::move(points), closed, look.filled);
    }
    case KyGiPrimitiveKind::kMesh:
    case KyGiPrimitiveKind::kShell: {
      std::vector<Face> faces;
      std::vector<Ring> edges;
      meshPieces(p, faces, edges);
      look.filled = p.traits.fill == kKyGiFillAlways;
      for (auto& face : faces) {
        Ring points;
        std::vector<std::size_t> rings;
        for (auto& ring : face) {
          if (!points.empty())
            rings.push_back(points.size());
          points.insert(points.end(), ring.begin(), ring.end());
        }
        emit(std::move(points), true, true, std::move(rings));
      }
      look.filled = false;
      for (auto& edge : edges)
        emit(std::move(edge), false, false);
      return;
    }
    case KyGiPrimitiveKind::kText:
      if (p.points.empty())
        return;
      look.dashes.clear();
      for (auto& stroke : textStrokes(p))
        emit(std::move(stroke), false, false);
      return;
    }
  }

  /// Colour, lineweight and dashes of the traits; false when the layer hides them.
  bool resolve(const KyGiTraitsState& traits, Piece& look) const
  {
    const LayerLook layer = mResolver.layer(traits.layer);
    if (layer.hidden)
      return false;
    look.rgb = traits.color.colorMethod() == KyCm::kByLayer ? layer.rgb
                                                            : TraitsResolver::rgbOf(traits.color);
    const int weight =
        traits.lineWeight == KyDb::kLnWtByLayer ? layer.lineWeight : traits.lineWeight;
    look.lineWidth = std::max(1.0, (weight < 0 ? 25 : weight) * 96.0 / 2540.0);
    KyDbObjectId linetype = traits.linetype;
    if (KyDbDatabase* db = traits.layer.database(); db && linetype == db->byLayerLinetype())
      linetype = layer.linetype;
    look.dashes = mResolver.dashes(linetype, traits.linetypeScale * mResolver.ltscale());
    return true;
  }

  TraitsResolver mResolver;
};

KyGePoint3d toEye(const KyGeMatrix3d& worldToEye, const KyGePoint3d& p)
{
  return KyGePoint3d(p).transformBy(worldToEye);
}

/// cairo writes into this buffer; the file is written only once all is drawn.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

enum class Format { kPng, kSvg, kPdf };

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

class Painter {
public:
  Painter(cairo_t* cr, const KyGiPictureFit& fit, const std::vector<KyGiDisplayList>& lists,
          double diagonal)
      : cr(cr), mFit(fit), mLists(lists), mDiagonal(diagonal)
  {
  }

  void paint(std::vector<Piece>& pieces, KyGiRenderMode mode)
  {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (mode != KyGiRenderMode::kWire) {
      for (auto& piece : pieces)
        piece.depth = depthOf(piece);
      std::stable_sort(pieces.begin(), pieces.end(),
                       [](const Piece& a, const Piece& b) { return a.depth < b.depth; });
    }
    for (const auto& piece : pieces)
      paintPiece(piece, mode);
  }

private:
  double depthOf(const Piece& piece) const
  {
    if (piece.dc || piece.points.empty())
      return std::numeric_limits<double>::max(); // overlays stay on top
    double sum = 0.0;
    for (const auto& q : piece.points)
      sum += toEye(mFit.worldToEye(), q).z;
    // Edges sit a hair in front of the faces they bound.
    return sum / double(piece.points.size()) + (piece.face ? 0.0 : 1e-9 * mDiagonal);
  }

  void paintPiece(const Piece& piece, KyGiRenderMode mode)
  {
    cairo_save(cr);
    applyClips(piece.clips, piece.list);
    tracePath(piece);
    const double r = (piece.rgb >> 16 & 0xFF) / 255.0, g = (piece.rgb >> 8 & 0xFF) / 255.0,
                 b = (piece.rgb & 0xFF) / 255.0;
    if (piece.face && (piece.filled || mode != KyGiRenderMode::kWire)) {
      const double shade = mode == KyGiRenderMode::kShaded ? shadeOf(piece) : 1.0;
      if (piece.filled || mode == KyGiRenderMode::kShaded)
        cairo_set_source_rgb(cr, r * shade, g * shade, b * shade);
      else
        cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill_preserve(cr);
    }
    const bool shadedFace = piece.face && mode == KyGiRenderMode::kShaded;
    if (!shadedFace) {
      cairo_set_source_rgb(cr, r, g, b);
      setDashes(piece);
      if (piece.points.size() == 1) {
        // A zero-length stroke shows only with round caps.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, piece.lineWidth + 2.0);
      } else {
        cairo_set_line_width(cr, piece.lineWidth);
      }
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
  }

  /// Flat shading: a light over the viewer's shoulder.
  double shadeOf(const Piece& piece) const
  {
    KyGeVector3d normal;
    const std::size_t n = piece.rings.empty() ? piece.points.size() : piece.rings.front();
    for (std::size_t i = 0; i < n; ++i) {
      const KyGePoint3d a = toEye(mFit.worldToEye(), piece.points[i]);
      const KyGePoint3d b = toEye(mFit.worldToEye(), piece.points[(i + 1) % n]);
      normal += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                             (a.x - b.x) * (a.y + b.y));
    }
    if (normal.isZeroLength())
      return 1.0;
    const KyGeVector3d light = KyGeVector3d(-0.3, 0.4, 1.0).normal();
    return 0.35 + 0.65 * std::fabs(normal.normal().dotProduct(light));
  }

  void setDashes(const Piece& piece)
  {
    const double scale = piece.dc ? 1.0 : mFit.scale();
    double total = 0.0;
    std::vector<double> pixels;
    for (double d : piece.dashes) {
      pixels.push_back(d * scale);
      total += d * scale;
    }
    // A pattern finer than a few pixels would read as a solid line anyway.
    if (total < 3.0)
      pixels.clear();
    const bool dots = std::ranges::find(pixels, 0.0) != pixels.end();
    cairo_set_line_cap(cr, dots ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, pixels.data(), int(pixels.size()), 0.0);
  }

  void moveOrLine(const KyGePoint2d& q, bool first)
  {
    if (first)
      cairo_move_to(cr, q.x, q.y);
    else
      cairo_line_to(cr, q.x, q.y);
  }

  void tracePath(const Piece& piece)
  {
    if (piece.infinite) {
      traceInfinite(piece);
      return;
    }
    std::size_t ring = 0;
    for (std::size_t i = 0; i < piece.points.size(); ++i) {
      const bool starts = i == 0 || (ring < piece.rings.size() && piece.rings[ring] == i);
      if (starts && i > 0) {
        ++ring;
        cairo_close_path(cr);
      }
      moveOrLine(piece.dc ? KyGePoint2d(piece.points[i].x, piece.points[i].y)
                          : mFit.toPixel(piece.points[i]),
                 starts);
    }
    if (piece.points.size() == 1) // a point: a round dot a little wider than a line
      cairo_rel_line_to(cr, 0.0, 0.0);
    if (piece.closed)
      cairo_close_path(cr);
  }

  /// The part of an infinite line (both ways, or one way for a ray) that
  /// crosses the picture, a little beyond its edges; nothing when it misses.
  void traceInfinite(const Piece& piece)
  {
    constexpr double kBeyond = 2.0;
    const KyGePoint2d from = mFit.toPixel(piece.points[0]);
    const KyGeVector2d along = mFit.toPixel(piece.points[1]) - from;
    if (along.isZeroLength())
      return;
    double low = piece.closed ? -std::numeric_limits<double>::infinity() : 0.0;
    double high = std::numeric_limits<double>::infinity();
    const double start[2] = {from.x, from.y}, step[2] = {along.x, along.y};
    const double size[2] = {mFit.width(), mFit.height()};
    for (int axis = 0; axis < 2; ++axis) {
      if (step[axis] == 0.0) {
        if (start[axis] < -kBeyond || start[axis] > size[axis] + kBeyond)
          return;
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
      return;
    moveOrLine(from + along * low, true);
    moveOrLine(from + along * high, false);
  }

  void applyClips(const std::vector<std::uint32_t>& clips, std::size_t list)
  {
    for (std::uint32_t index : clips) {
      const KyGiClip& clip = mLists[list].clips[index];
      const KyGeMatrix3d toWorld = clip.transform * clip.boundary.xToClipSpace.inverse();
      bool first = true;
      for (const auto& q : clip.boundary.points) {
        moveOrLine(mFit.toPixel(KyGePoint3d(q.x, q.y, 0.0).transformBy(toWorld)), first);
        first = false;
      }
      cairo_close_path(cr);
      cairo_clip(cr);
    }
  }

  cairo_t* cr;
  const KyGiPictureFit& mFit;
  const std::vector<KyGiDisplayList>& mLists;
  double mDiagonal;
};

/// Every finite world point the lists draw (infinite lines by their two points).
template <class F> void forEachPoint(const std::vector<KyGiDisplayList>& lists, F&& visit)
{
  for (const auto& list : lists)
    for (const auto& p : list.primitives) {
      if (p.kind == KyGiPrimitiveKind::kPolylineDc || p.kind == KyGiPrimitiveKind::kPolygonDc)
        continue;
      std::vector<KyGePoint3d> points = p.points;
      if (p.kind == KyGiPrimitiveKind::kCircle || p.kind == KyGiPrimitiveKind::kArc) {
        KyGiPrimitive curve = p;
        if (p.kind == KyGiPrimitiveKind::kCircle)
          curve.direction = p.normal.perpVector().normal();
        points =
            arcPoints(curve, p.kind == KyGiPrimitiveKind::kCircle ? 2 * std::numbers::pi : p.sweep);
      } else if (p.kind == KyGiPrimitiveKind::kText) {
        points.clear();
        for (const auto& stroke : textStrokes(p))
          points.insert(points.end(), stroke.begin(), stroke.end());
      }
      for (auto& q : points)
        visit(q.transformBy(p.transform));
    }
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
    : mWorldToEye(kygiViewParams(options).worldToEye()), mWidth(options.width),
      mHeight(options.height)
{
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = -minX, maxY = -minX;
  forEachPoint(lists, [&](const KyGePoint3d& world) {
    const KyGePoint3d eye = toEye(mWorldToEye, world);
    minX = std::min(minX, eye.x);
    maxX = std::max(maxX, eye.x);
    minY = std::min(minY, eye.y);
    maxY = std::max(maxY, eye.y);
  });
  if (minX > maxX)
    return; // nothing drawn: the origin in the middle, one pixel per unit
  mCenterX = (minX + maxX) / 2;
  mCenterY = (minY + maxY) / 2;
  const double usableX = mWidth * (1 - 2 * kMargin), usableY = mHeight * (1 - 2 * kMargin);
  const double spanX = maxX - minX, spanY = maxY - minY;
  if (spanX <= 1e-12 && spanY <= 1e-12)
    return;
  mScale = std::min(spanX > 1e-12 ? usableX / spanX : std::numeric_limits<double>::max(),
                    spanY > 1e-12 ? usableY / spanY : std::numeric_limits<double>::max());
}

KyGePoint2d KyGiPictureFit::toPixel(const KyGePoint3d& world) const
{
  const KyGePoint3d eye = toEye(mWorldToEye, world);
  return {mWidth / 2 + (eye.x - mCenterX) * mScale, mHeight / 2 - (eye.y - mCenterY) * mScale};
}

Kymo::ErrorStatus kygiRenderToFile(const std::vector<KyGiDisplayList>& lists,
                                   const KyDbDatabase* database, const std::string& fileName,
                                   const KyGiRenderOptions& options)
{
  const auto format = formatOf(fileName);
  if (!format || options.width < 1 || options.height < 1)
    return Kymo::eInvalidInput;

  std::vector<Piece> pieces;
  PieceBuilder builder(database);
  for (std::size_t i = 0; i < lists.size(); ++i)
    builder.add(lists[i], i, pieces);
  const KyGiPictureFit fit(lists, options);
  const double diagonal = std::hypot(options.width, options.height) / fit.scale();

  std::string bytes;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      *format == Format::kPng
          ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.width, options.height)
      : *format == Format::kSvg
          ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, options.width, options.height)
          : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, options.width, options.height),
      cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return Kymo::eOutOfMemory;
  {
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    Painter(cr.get(), fit, lists, diagonal).paint(pieces, options.mode);
  }
  if (*format == Format::kPng)
    cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes);
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || bytes.empty())
    return Kymo::eInvalidInput;

  // A full disk or a second writer leaves the old picture, never half a new one.
  std::string message;
  return kyWriteFileWhole(
      fileName,
      [&bytes](std::ostream& out) {
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return out ? Kymo::eOk : Kymo::eCantOpenFile;
      },
      message);
}

Kymo::ErrorStatus kygiRenderDatabase(KyDbDatabase* database, const std::string& fileName,
                                     const KyGiRenderOptions& options)
{
  if (!database)
    return Kymo::eNoDatabase;
  KyGiRecorder recorder(database, options.mode == KyGiRenderMode::kWire ? kKyGiStandardDisplay
                                                                        : kKyGiHideOrShadeCommand);
  KyGiViewParams view = kygiViewParams(options);
  view.width = options.width;
  view.height = options.height;
  recorder.setView(view);
  std::vector<KyGiDisplayList> lists = recorder.recordBlock();
  // Curves are sampled at the deviation of the view's scale, known only once
  // the drawing is fitted: a drawing finer than a pixel a unit is drawn again.
  const double scale = KyGiPictureFit(lists, options).scale();
  if (scale > view.pixelsPerUnit) {
    view.pixelsPerUnit = scale;
    recorder.setView(view);
    lists = recorder.recordBlock();
  }
  return kygiRenderToFile(lists, database, fileName, options);
}
