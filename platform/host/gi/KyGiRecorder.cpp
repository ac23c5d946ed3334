// KyGiRecorder.cpp - the host's draw contexts: geometry, traits, context and
// viewport objects that write display lists.
#include "KyGiRecorder.h"

#include "KyDbGripData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbOcs.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGiEntityDraw.h"

namespace {

// One query serves all recorders. It stays null until kygiSetBreakQuery gives one, and regenAbort
// checks for null before calling it.
KyGiBreakQuery gBreakQuery = nullptr;

// An index that KyCmColor refuses falls back to colour 7, so a bad index from a drawable still
// gives a usable colour instead of stopping the drawing.
KyCmEntityColor colorOfIndex(std::uint16_t index)
{
  KyCmColor color;
  if (color.setColorIndex(index) != Kymo::eOk)
    color.setColorIndex(7);
  return color.entityColor();
}

} // namespace

// Checks a shell's face list and counts its edges and faces in one pass. The list is a run of
// records, each a count followed by that many vertex indices; the sign of a count is ignored here.
// With 4 vertices, {4,0,1,2,3,-3,0,1,2} gives 7 edges and 2 faces. A malformed list gives -1, and
// faceCount then holds just the faces passed before the bad one.
long kygiFaceListEdges(std::uint32_t vertexCount, std::uint32_t size, const std::int32_t* faces,
                       long& faceCount)
{
  long edges = 0;
  faceCount = 0;
  for (std::uint32_t i = 0; i < size;) {
    const long n = std::labs(long(faces[i]));
    // A zero count would describe a face without vertices, and a count reaching past the end would
    // make the loop below read outside the list. For a size of 9, a count of 3 at position 5 just
    // fits, as 5 + 1 + 3 is 9.
    if (n == 0 || i + 1 + n > size)
      return -1;
    // Indices are zero-based, so one equal to vertexCount is already out of range. The sign is
    // tested before the cast, which would turn a negative index into a large unsigned one.
    for (long k = 1; k <= n; ++k)
      if (faces[i + k] < 0 || std::uint32_t(faces[i + k]) >= vertexCount)
        return -1;
    edges += n;
    ++faceCount;
    // Steps over the count itself as well as its indices, to land on the next face's count.
    i += std::uint32_t(n) + 1;
  }
  return edges;
}

namespace {

/// The values into the array, which keeps its memory for the next ones.
template <class T> void copyInto(std::vector<T>& to, const T* values, long count)
{
  // A null source or a count of zero clears the target, so values from an earlier primitive cannot
  // stay behind in a reused one.
  if (values && count > 0)
    to.assign(values, values + count);
  else
    to.clear();
}

} // namespace

// Builds the eye's axes in world coordinates and inverts that system. The z axis runs along the
// view direction, from the target towards the camera, x is up cross z, and y is taken from those
// two, so it stays square to them even when the given up vector is tilted.
KyGeMatrix3d KyGiViewParams::worldToEye() const
{
  // A zero direction cannot be normalised, so the view then falls back to looking down the world z
  // axis.
  const KyGeVector3d z = direction.isZeroLength() ? KyGeVector3d::kZAxis : direction.normal();
  KyGeVector3d x = up.crossProduct(z);
  // When up is parallel to the direction, or zero, the cross product vanishes and gives no x axis;
  // a vector perpendicular to z takes its place, so the matrix can still be inverted.
  if (x.isZeroLength())
    x = z.perpVector();
  x.normalize();
  const KyGeVector3d y = z.crossProduct(x);
  KyGeMatrix3d eyeToWorld;
  eyeToWorld.setCoordSystem(target, x, y, z);
  return eyeToWorld.inverse();
}

// Everything the draw objects share. A drawable calls a draw context, the context's geometry and
// traits objects change this state, and each accepted primitive takes a copy of the current
// transform, traits and clips. Those objects keep a reference back to the State, so it has to stay
// at one address for as long as they live.
struct KyGiRecorder::State {
  class Traits;
  template <class Base> class Geometry;
  class WorldGeometry;
  class ViewportGeometry;
  class Context;
  class Viewport;
  class WorldDraw;
  class ViewportDraw;

  State(KyDbDatabase* db, KyGiRegenType regen);
  ~State();

  /// A primitive to fill, then `commit`: kept in the list, or for a sink one
  /// scratch primitive whose arrays keep their memory from draw to draw.
  KyGiPrimitive& add(KyGiPrimitiveKind kind)
  {
    // The reference is good until the next add: in sink mode that call overwrites the same scratch
    // primitive, and otherwise growing the vector may move its elements. Fill the primitive and
    // commit it before starting another.
    KyGiPrimitive& p = sink ? cleared(scratch) : next();
    p.kind = kind;
    p.transform = transforms.back();
    // Traits are copied at this moment, so a later setColor or setLayer affects the primitives
    // that follow and not this one.
    p.traits = traits;
    p.clips = clipStack;
    return p;
  }
  void commit()
  {
    // Without a sink there is nothing left to do, because add has already placed the primitive in
    // the list. With one, the list goes along because the primitive's clips are indices into
    // list.clips.
    if (sink)
      sink->take(scratch, list);
  }
  /// The list's next primitive: one left from the reused list, cleared, or a new one.
  KyGiPrimitive& next()
  {
    if (used < list.primitives.size())
      return cleared(list.primitives[used++]);
    ++used;
    return list.primitives.emplace_back();
  }
  // Resets what an earlier primitive may have left. Kind, transform, traits and clips are missing
  // here because add overwrites them straight after. A field added to KyGiPrimitive needs a line
  // here or in add, or its old value shows up in the next primitive that does not set it.
  static KyGiPrimitive& cleared(KyGiPrimitive& p)
  {
    static const KyGiPrimitive blank;
    p.points.clear();
    p.faceList.clear();
    p.edgeVisibility.clear();
    p.faceColors.clear();
    // A shell without normals after one with them must not shade by the old ones.
    p.vertexNormals.clear();
    p.text.clear();
    p.center = blank.center;
    p.normal = blank.normal;
    p.direction = blank.direction;
    p.radius = blank.radius;
    p.sweep = blank.sweep;
    p.arcType = blank.arcType;
    p.rows = blank.rows;
    p.columns = blank.columns;
    p.height = blank.height;
    p.widthFactor = blank.widthFactor;
    p.oblique = blank.oblique;
    return p;
  }
  void drawDrawable(KyGiDrawable& drawable);
  bool drawNested(KyGiDrawable& drawable);
  void resolveByBlock(const KyGiTraitsState& parent);

  KyDbDatabase* database;
  KyGiRegenType regenType;
  KyGiViewParams view;
  bool dragging = false;
  bool breakable = false;
  bool broken = false;
  bool viewDependent = false;
  KyGiTraitsState traits;
  // The last entry is the current model-to-world transform. The vector never becomes empty through
  // popModelTransform, which lets the code here call back() without a check.
  std::vector<KyGeMatrix3d> transforms{KyGeMatrix3d::kIdentity};
  // Indices into list.clips of the boundaries now in force, outermost first.
  std::vector<std::uint32_t> clipStack;
  KyGiDisplayList list;
  /// How many of the list's primitives are drawn: the rest are left from a reused list.
  std::size_t used = 0;
  /// The list `begin` builds in.
  KyGiDisplayList reused;
  KyGiPrimitiveSink* sink = nullptr;
  KyGiEntityDrawFunction entityDraw = nullptr;
  int gripSize = 0;
  KyDbObjectId hotGripEntity;
  int hotGripIndex = -1;
  /// The height a plan is cut at: its entities are recorded from the lowest up.
  std::optional<double> planCut;
  KyGiPrimitive scratch;
  int nesting = 0;
  /// The reason the entity being recorded gave for not drawing; empty while it drew.
  std::string notDrawnReason;
  // Tallies over the entities recorded since the last clearNotes: those that drew, and for the
  // rest a count under each reason given.
  std::size_t drawnCount = 0;
  std::map<std::string, std::size_t> notDrawn;
  std::unique_ptr<Traits> traitsObject;
  std::unique_ptr<WorldGeometry> worldGeometry;
  std::unique_ptr<ViewportGeometry> viewportGeometry;
  std::unique_ptr<Context> context;
  std::unique_ptr<Viewport> viewport;
  std::unique_ptr<WorldDraw> worldDraw;
  std::unique_ptr<ViewportDraw> viewportDraw;
};

class KyGiRecorder::State::Traits : public KyGiDrawableTraits {
public:
  explicit Traits(State& state) : s(state) {}
  void setColor(std::uint16_t index) override { s.traits.color = colorOfIndex(index); }
  void setTrueColor(const KyCmEntityColor& color) override { s.traits.color = color; }
  void setLayer(KyDbObjectId layer) override { s.traits.layer = layer; }
  void setLineType(KyDbObjectId linetype) override { s.traits.linetype = linetype; }
  void setSelectionMarker(std::intptr_t marker) override { s.traits.marker = marker; }
  void setFillType(KyGiFillType fill) override { s.traits.fill = fill; }
  void setLineWeight(KyDb::LineWeight weight) override { s.traits.lineWeight = weight; }
  void setLineTypeScale(double scale) override { s.traits.linetypeScale = scale; }
  void setThickness(double thickness) override { s.traits.thickness = thickness; }
  void setPlotStyleName(KyDb::PlotStyleNameType type, KyDbObjectId id) override
  {
    s.traits.plotStyleType = type;
    s.traits.plotStyle = id;
  }
  void setMaterial(KyDbObjectId material) override { s.traits.material = material; }
  void setMapper(const KyGiMapper* mapper) override
  {
    // The mapper is copied, so the caller's object need not outlive the call. Null removes the one
    // set before.
    s.traits.mapper = mapper ? std::optional<KyGiMapper>(*mapper) : std::nullopt;
  }
  std::uint16_t color() const override
  {
    KyCmColor color;
    // The state keeps just the entity colour; the index is worked out by KyCmColor on each call,
    // so a colour set through setTrueColor can be asked for as an index too.
    color.setEntityColor(s.traits.color);
    return color.colorIndex();
  }
  KyCmEntityColor trueColor() const override { return s.traits.color; }
  KyDbObjectId layerId() const override { return s.traits.layer; }
  KyDbObjectId lineTypeId() const override { return s.traits.linetype; }
  KyGiFillType fillType() const override { return s.traits.fill; }
  KyDb::LineWeight lineWeight() const override { return KyDb::LineWeight(s.traits.lineWeight); }
  double lineTypeScale() const override { return s.traits.linetypeScale; }
  double thickness() const override { return s.traits.thickness; }
  KyDb::PlotStyleNameType getPlotStyleNameId(KyDbObjectId& id) const override
  {
    id = s.traits.plotStyle;
    return s.traits.plotStyleType;
  }
  KyDbObjectId materialId() const override { return s.traits.material; }
  const KyGiMapper* mapper() const override
  {
    // The pointer leads into the recorder's own traits, so it holds until the mapper is set again
    // or the traits are replaced, as begin and the end of a nested draw do.
    return s.traits.mapper ? &*s.traits.mapper : nullptr;
  }

private:
  State& s;
};

// The geometry calls common to world and viewport drawing. The methods check their input, then add
// a primitive in model coordinates; shapes with several forms are reduced to one of them first, so
// three-point circles and polyline arcs end in the same primitives as the direct calls.
template <class Base> class KyGiRecorder::State::Geometry : public Base {
public:
  explicit Geometry(State& state) : s(state) {}

  void getModelToWorldTransform(KyGeMatrix3d& matrix) const override
  {
    matrix = s.transforms.back();
  }
  void getWorldToModelTransform(KyGeMatrix3d& matrix) const override
  {
    matrix = s.transforms.back().inverse();
  }
  bool pushModelTransform(const KyGeMatrix3d& matrix) override
  {
    // The new matrix goes on the right: points pass through it first and then through the
    // transforms pushed before. A move pushed inside a scaling is therefore scaled as well.
    s.transforms.push_back(s.transforms.back() * matrix);
    return false;
  }
  bool pushModelTransform(const KyGeVector3d& normal) override
  {
    // Makes a plane through the origin with the normal as its z axis; a zero normal gives the
    // world z axis. The push happens for a zero normal too, so the caller's matching pop stays
    // balanced.
    const KyGeVector3d z = normal.isZeroLength() ? KyGeVector3d::kZAxis : normal.normal();
    const KyGeVector3d x = z.perpVector().normal();
    KyGeMatrix3d plane;
    plane.setCoordSystem(KyGePoint3d::kOrigin, x, z.crossProduct(x).normal(), z);
    return pushModelTransform(plane);
  }
  bool popModelTransform() override
  {
    // The world transform at the bottom is never popped: an unbalanced pop is ignored.
    if (s.transforms.size() > 1)
      s.transforms.pop_back();
    return false;
  }
  bool circle(const KyGePoint3d& center, double radius, const KyGeVector3d& normal) override
  {
    // Written as a negated comparison so that a radius that is not a number is refused along with
    // zero and negative ones. The result is false whether or not a circle was recorded, so a
    // caller cannot learn from it that one was dropped.
    if (!(radius > 0.0) || normal.isZeroLength())
      return false;
    auto& p = s.add(KyGiPrimitiveKind::kCircle);
    p.center = center;
    p.radius = radius;
    p.normal = normal.normal();
    s.commit();
    return false;
  }
  bool circle(const KyGePoint3d& first, const KyGePoint3d& second,
              const KyGePoint3d& third) override
  {
    KyGeCircArc3d arc;
    // Three points that define no circle, as when they lie on a line, record nothing.
    if (arc.set(first, second, third) != Kymo::eOk)
      return false;
    return circle(arc.center(), arc.radius(), arc.normal());
  }
  bool circularArc(const KyGePoint3d& center, double radius, const KyGeVector3d& normal,
                   const KyGeVector3d& startVector, double sweepAngle, KyGiArcType arcType) override
  {
    if (!(radius > 0.0) || normal.isZeroLength() || startVector.isZeroLength())
      return false;
    auto& p = s.add(KyGiPrimitiveKind::kArc);
    p.center = center;
    p.radius = radius;
    p.normal = normal.normal();
    p.direction = startVector.normal();
    p.sweep = sweepAngle;
    p.arcType = arcType;
    s.commit();
    return false;
  }
  bool circularArc(const KyGePoint3d& start, const KyGePoint3d& point, const KyGePoint3d& end,
                   KyGiArcType arcType) override
  {
    KyGeCircArc3d arc;
    if (arc.set(start, point, end) != Kymo::eOk)
      return false;
    // The arc's start is passed as a vector from the centre and its length as a sweep, the
    // difference of the two angles; from 0.5 to 2.0 radians that is a sweep of 1.5.
    return circularArc(arc.center(), arc.radius(), arc.normal(), start - arc.center(),
                       arc.endAng() - arc.startAng(), arcType);
  }
  bool polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t marker) override
  {
    // The normal argument is not kept. A marker of -1 means none was given, and the marker in the
    // current traits then applies.
    return addPoints(KyGiPrimitiveKind::kPolyline, count, points, marker);
  }
  bool polygon(std::uint32_t count, const KyGePoint3d* points) override
  {
    return addPoints(KyGiPrimitiveKind::kPolygon, count, points, -1);
  }
  bool mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
            const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
            const KyGiVertexData* vertexData) override
  {
    // A mesh needs at least one cell, so two rows and two columns. This test also keeps the
    // subtractions of 1 below from wrapping round on unsigned zero.
    if (!points || rows < 2 || columns < 2)
      return false;
    auto& p = s.add(KyGiPrimitiveKind::kMesh);
    p.rows = rows;
    p.columns = columns;
    p.points.assign(points, points + std::size_t(rows) * columns);
    // The visibility array has one value per edge, those between rows and those between columns.
    // With 3 rows and 4 columns that is 4 * 2 + 3 * 3 = 17 edges, and 2 * 3 = 6 faces. The
    // caller's arrays must be at least this long, since they carry no length of their own.
    const long edges = long(columns) * (rows - 1) + long(rows) * (columns - 1);
    const long faces = long(rows - 1) * (columns - 1);
    if (edgeData)
      copyInto(p.edgeVisibility, edgeData->visibility(), edges);
    if (faceData)
      copyInto(p.faceColors, faceData->colors(), faces);
    if (vertexData)
      copyInto(p.vertexNormals, vertexData->normals(), long(p.points.size()));
    s.commit();
    return false;
  }
  bool shell(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t faceListSize,
             const std::int32_t* faceList, const KyGiEdgeData* edgeData,
             const KyGiFaceData* faceData, const KyGiVertexData* vertexData, const resbuf*) override
  {
    long faces = 0;
    // The list is checked before anything is added, so a bad shell leaves no half-filled
    // primitive. The edge count found here is also the length read from the visibility array.
    const long edges =
        points && faceList ? kygiFaceListEdges(vertexCount, faceListSize, faceList, faces) : -1;
    // Catches both a malformed list or missing arrays, which give -1, and an empty face list,
    // which gives 0.
    if (edges <= 0)
      return false;
    auto& p = s.add(KyGiPrimitiveKind::kShell);
    p.points.assign(points, points + vertexCount);
    p.faceList.assign(faceList, faceList + faceListSize);
    if (edgeData)
      copyInto(p.edgeVisibility, edgeData->visibility(), edges);
    if (faceData)
      copyInto(p.faceColors, faceData->colors(), faces);
    if (vertexData)
      copyInto(p.vertexNormals, vertexData->normals(), long(vertexCount));
    s.commit();
    return false;
  }
  bool text(const KyGePoint3d& position, const KyGeVector3d& normal, const KyGeVector3d& direction,
            const char* message, std::int32_t length, bool, const KyGiTextStyle& style) override
  {
    if (!message)
      return false;
    const std::size_t available = std::strlen(message);
    // A negative length means the whole message, and a longer one is cut to what is there: length
    // 10 with "ABC" takes 3 characters. The message must end in a null even when a length is
    // given, because strlen has already read it.
    const std::size_t used = length < 0 ? available : std::min(available, std::size_t(length));
    return addText(position, normal, direction, style.textSize(), style.xScale(),
                   style.obliquingAngle(), std::string(message, used));
  }
  bool text(const KyGePoint3d& position, const KyGeVector3d& normal, const KyGeVector3d& direction,
            double height, double width, double oblique, const char* message) override
  {
    return message && addText(position, normal, direction, height, width, oblique, message);
  }
  bool xline(const KyGePoint3d& first, const KyGePoint3d& second) override
  {
    const KyGePoint3d points[2] = {first, second};
    // Two equal points give no direction for an infinite line, so nothing is recorded; ray follows
    // the same rule.
    return first != second && addPoints(KyGiPrimitiveKind::kXline, 2, points, -1);
  }
  bool ray(const KyGePoint3d& base, const KyGePoint3d& through) override
  {
    const KyGePoint3d points[2] = {base, through};
    return base != through && addPoints(KyGiPrimitiveKind::kRay, 2, points, -1);
  }
  // Records a run of the polyline's segments one by one, straight ones as two-point polylines and
  // bulged ones as arcs. A segment count of 0 means all from fromIndex on.
  bool pline(const KyDbPolyline& source, std::uint32_t fromIndex,
             std::uint32_t segmentCount) override
  {
    // The sum is made in 64 bits, as a large start and count could wrap round in 32. With 10
    // vertices, start 2 and count 3 give segments 2, 3 and 4; a start past the last vertex gives
    // none.
    const std::uint64_t end = std::min<std::uint64_t>(
        source.numVerts(),
        segmentCount ? std::uint64_t(fromIndex) + segmentCount : source.numVerts());
    // The plane's transform is made once for all straight segments, not per segment.
    const KyGeMatrix3d toWorld = KyDbOcs{source.normal(), source.elevation()}.toWorld();
    const auto world = [&](unsigned index) {
      // The remainder takes the closing segment back to the start: with 4 vertices, segment 3 runs
      // from vertex 3 to vertex 0.
      const KyGePoint2d q = source.vertices()[index % source.numVerts()].point;
      return KyGePoint3d(q.x, q.y, 0.0).transformBy(toWorld);
    };
    for (std::uint64_t i = fromIndex; i < end; ++i) {
      const auto type = source.segType(unsigned(i));
      const auto& from = source.vertices()[i];
      KyDbBulgeArc arc;
      // A segment whose ends coincide is kept as a line of no length. Any other type besides arcs
      // is passed over, and so is an arc for which kydbBulgeArc gives no result.
      if (type == KyDbPolyline::kLine || type == KyDbPolyline::kCoincident) {
        const KyGePoint3d points[2] = {world(unsigned(i)), world(unsigned(i) + 1)};
        polyline(2, points, nullptr, -1);
      } else if (type == KyDbPolyline::kArc &&
                 kydbBulgeArc(from.point, source.vertices()[(i + 1) % source.numVerts()].point,
                              from.bulge, arc)) {
        bulgeArc(arc, from.point, source.normal(), toWorld);
      }
    }
    return false;
  }
  bool draw(KyGiDrawable* drawable) const override { return drawable && s.drawNested(*drawable); }
  bool pushClipBoundary(const KyGiClipBoundary* boundary) override
  {
    // A refused boundary pushes nothing. The caller should pop only after true, since a pop after
    // false would take away an outer clip instead.
    if (!boundary || boundary->points.size() < 3)
      return false;
    // The index is taken before the push, so it names the boundary about to be stored. The
    // transform is saved with it because the model transform may have changed by the time the clip
    // is used.
    s.clipStack.push_back(std::uint32_t(s.list.clips.size()));
    s.list.clips.push_back({*boundary, s.transforms.back()});
    return true;
  }
  void popClipBoundary() override
  {
    // Only the index goes. The boundary stays in list.clips, because primitives already recorded
    // refer to it by number.
    if (!s.clipStack.empty())
      s.clipStack.pop_back();
  }

protected:
  /// A polyline's arc from `start`, brought out of the plane by the
  /// polyline's transform: the same arc its arc segment gives.
  void bulgeArc(const KyDbBulgeArc& arc, const KyGePoint2d& start, const KyGeVector3d& planeNormal,
                const KyGeMatrix3d& toWorld)
  {
    const KyGePoint3d center = KyGePoint3d(arc.center.x, arc.center.y, 0.0).transformBy(toWorld);
    // A clockwise arc is described as a counter-clockwise one about the opposite normal, so its
    // direction is carried by the normal rather than by the sign of the angle.
    const KyGeVector3d normal = (arc.counterClockwise ? planeNormal : -planeNormal).normal();
    const KyGeVector3d reference =
        KyGeVector3d(start.x - arc.center.x, start.y - arc.center.y, 0.0).transformBy(toWorld);
    // Takes out any part of the vector along the normal, so the start direction lies in the arc's
    // plane; the radius then comes from the arc and not from the length of the transformed vector.
    const KyGeVector3d towardsStart = (reference - normal * reference.dotProduct(normal)).normal();
    const KyGePoint3d startPoint = center + towardsStart * arc.radius;
    circularArc(center, arc.radius, normal, startPoint - center, arc.angle, kKyGiArcSimple);
  }
  bool addPoints(KyGiPrimitiveKind kind, std::uint32_t count, const KyGePoint3d* points,
                 std::intptr_t marker)
  {
    if (!points || count == 0)
      return false;
    auto& p = s.add(kind);
    p.points.assign(points, points + count);
    // The marker goes into this primitive's copy of the traits, so the next primitive falls back
    // to the current one.
    if (marker != -1)
      p.traits.marker = marker;
    s.commit();
    return false;
  }
  bool addText(const KyGePoint3d& position, const KyGeVector3d& normal,
               const KyGeVector3d& direction, double height, double width, double oblique,
               std::string message)
  {
    // Neither vector can be normalised at zero length, so such text is dropped. An empty message
    // is still recorded.
    if (normal.isZeroLength() || direction.isZeroLength())
      return false;
    auto& p = s.add(KyGiPrimitiveKind::kText);
    p.points = {position};
    p.normal = normal.normal();
    p.direction = direction.normal();
    p.height = height;
    p.widthFactor = width;
    p.oblique = oblique;
    p.text = std::move(message);
    s.commit();
    return false;
  }
  State& s;
};

class KyGiRecorder::State::WorldGeometry : public Geometry<KyGiWorldGeometry> {
public:
  using Geometry::Geometry;
  // Extents announced by a drawable are ignored; they add nothing to the list.
  void setExtents(const KyGePoint3d*) const override {}
};

class KyGiRecorder::State::ViewportGeometry : public Geometry<KyGiViewportGeometry> {
public:
  using Geometry::Geometry;
  bool polylineEye(std::uint32_t count, const KyGePoint3d* points) const override
  {
    return addEye(KyGiPrimitiveKind::kPolyline, count, points);
  }
  bool polygonEye(std::uint32_t count, const KyGePoint3d* points) const override
  {
    return addEye(KyGiPrimitiveKind::kPolygon, count, points);
  }
  bool polylineDc(std::uint32_t count, const KyGePoint3d* points) const override
  {
    return addDc(KyGiPrimitiveKind::kPolylineDc, count, points);
  }
  bool polygonDc(std::uint32_t count, const KyGePoint3d* points) const override
  {
    return addDc(KyGiPrimitiveKind::kPolygonDc, count, points);
  }
  bool rasterImageDc(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, std::uint32_t,
                     std::uint32_t, const std::uint32_t*) const override
  {
    // Pictures of this host are vector pictures: images are not kept.
    return false;
  }

private:
  // Eye points are turned into world points at once with the current view. The method can be const
  // although it records, because the state is reached through a reference.
  bool addEye(KyGiPrimitiveKind kind, std::uint32_t count, const KyGePoint3d* points) const
  {
    if (!points || count == 0)
      return false;
    const KyGeMatrix3d eyeToWorld = s.view.worldToEye().inverse();
    auto& p = s.add(kind);
    // Replaces the model transform that add filled in: the points are already in world
    // coordinates, and applying it would move them a second time.
    p.transform = KyGeMatrix3d::kIdentity;
    for (std::uint32_t i = 0; i < count; ++i)
      p.points.push_back(KyGePoint3d(points[i]).transformBy(eyeToWorld));
    s.commit();
    return false;
  }
  bool addDc(KyGiPrimitiveKind kind, std::uint32_t count, const KyGePoint3d* points) const
  {
    if (!points || count == 0)
      return false;
    auto& p = s.add(kind);
    // Display coordinates depend on neither the model nor the view, so the points are stored as
    // given, without a transform.
    p.transform = KyGeMatrix3d::kIdentity;
    p.points.assign(points, points + count);
    s.commit();
    return false;
  }
};

class KyGiRecorder::State::Context : public KyGiContext {
public:
  explicit Context(State& state) : s(state) {}
  bool isPlotGeneration() const override { return false; }
  KyDbDatabase* database() const override { return s.database; }
  bool isNesting() const override { return s.nesting > 0; }
  void noteNotDrawn(const char* reason) const override
  {
    // The first reason given for an entity stands, so one from a nested drawable is not replaced
    // by a later, more general one. A null or empty reason counts as none.
    if (s.notDrawnReason.empty() && reason && *reason)
      s.notDrawnReason = reason;
  }

private:
  State& s;
};

class KyGiRecorder::State::Viewport : public KyGiViewport {
public:
  explicit Viewport(State& state) : s(state) {}
  void getModelToEyeTransform(KyGeMatrix3d& m) const override
  {
    // Read from right to left: model to world by the current transform, then world to eye.
    m = s.view.worldToEye() * s.transforms.back();
  }
  void getEyeToModelTransform(KyGeMatrix3d& m) const override
  {
    getModelToEyeTransform(m);
    m = m.inverse();
  }
  void getWorldToEyeTransform(KyGeMatrix3d& m) const override { m = s.view.worldToEye(); }
  void getEyeToWorldTransform(KyGeMatrix3d& m) const override { m = s.view.worldToEye().inverse(); }
  bool isPerspective() const override { return false; }
  bool doPerspective(KyGePoint3d&) const override { return false; }
  bool doInversePerspective(KyGePoint3d&) const override { return false; }
  void getNumPixelsInUnitSquare(const KyGePoint3d&, KyGePoint2d& pixels, bool) const override
  {
    // The answer depends on the zoom, so the result is marked as holding for this view;
    // isViewDependent reports it until setView is called again.
    s.viewDependent = true;
    pixels = KyGePoint2d(s.view.pixelsPerUnit, s.view.pixelsPerUnit);
  }
  void getCameraLocation(KyGePoint3d& location) const override
  {
    // The direction leads from the target to the camera, matching the eye's z axis in worldToEye.
    location = s.view.target + s.view.direction;
  }
  void getCameraTarget(KyGePoint3d& target) const override { target = s.view.target; }
  void getCameraUpVector(KyGeVector3d& up) const override { up = s.view.up; }
  std::uint32_t viewportId() const override { return 1; }
  std::int16_t windowId() const override { return s.view.windowId; }
  void getViewportDcCorners(KyGePoint2d& lowerLeft, KyGePoint2d& upperRight) const override
  {
    lowerLeft = KyGePoint2d(0, 0);
    upperRight = KyGePoint2d(s.view.width, s.view.height);
  }
  bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double& front,
                                 double& back) const override
  {
    clipFront = clipBack = false;
    front = back = 0.0;
    return false;
  }
  double linetypeScaleMultiplier() const override { return 1.0; }
  double linetypeGenerationCriteria() const override { return 1.0; }

private:
  State& s;
};

/// The queries both draw contexts answer alike.
template <class Base> class KyGiCommonDrawOf : public Base {
public:
  explicit KyGiCommonDrawOf(KyGiRecorder::State& state) : s(state) {}
  KyGiRegenType regenType() const override { return s.regenType; }
  bool regenAbort() const override
  {
    // Once the query has answered true, the answer is kept and it is not asked again, so all
    // drawables after that see the same abort. A recorder that is not breakable never asks.
    if (s.breakable && !s.broken && gBreakQuery)
      s.broken = gBreakQuery();
    return s.broken;
  }
  KyGiSubEntityTraits& subEntityTraits() const override { return *s.traitsObject; }
  bool isDragging() const override { return s.dragging; }
  double deviation(KyGiDeviationType, const KyGePoint3d&) const override
  {
    s.viewDependent = true;
    // Half a pixel: finer facets would not show.
    return s.view.pixelsPerUnit > 0.0 ? 0.5 / s.view.pixelsPerUnit : 0.5;
  }
  std::uint32_t numberOfIsolines() const override
  {
    // A recorder may have no database; it then answers 4.
    return s.database ? std::uint32_t(s.database->isolines()) : 4;
  }
  KyGiContext* context() override { return s.context.get(); }

protected:
  KyGiRecorder::State& s;
};

class KyGiRecorder::State::WorldDraw : public KyGiCommonDrawOf<KyGiWorldDraw> {
public:
  using KyGiCommonDrawOf::KyGiCommonDrawOf;
  KyGiGeometry* rawGeometry() const override { return s.worldGeometry.get(); }
  KyGiWorldGeometry& geometry() const override { return *s.worldGeometry; }
};

class KyGiRecorder::State::ViewportDraw : public KyGiCommonDrawOf<KyGiViewportDraw> {
public:
  using KyGiCommonDrawOf::KyGiCommonDrawOf;
  KyGiGeometry* rawGeometry() const override { return s.viewportGeometry.get(); }
  KyGiViewport& viewport() const override { return *s.viewport; }
  KyGiViewportGeometry& geometry() const override { return *s.viewportGeometry; }
  std::uint32_t sequenceNumber() const override { return 0; }
  bool isValidId(std::uint32_t id) const override { return id == s.viewport->viewportId(); }
  KyDbObjectId viewportObjectId() const override { return {}; }
};

// The helper objects are made while the State is still being built. That works because their
// constructors just store the reference and read nothing through it.
KyGiRecorder::State::State(KyDbDatabase* db, KyGiRegenType regen)
    : database(db), regenType(regen), traitsObject(std::make_unique<Traits>(*this)),
      worldGeometry(std::make_unique<WorldGeometry>(*this)),
      viewportGeometry(std::make_unique<ViewportGeometry>(*this)),
      context(std::make_unique<Context>(*this)), viewport(std::make_unique<Viewport>(*this)),
      worldDraw(std::make_unique<WorldDraw>(*this)),
      viewportDraw(std::make_unique<ViewportDraw>(*this))
{
}

// Defined here, after the nested classes, because the unique pointers need the complete types to
// delete them.
KyGiRecorder::State::~State() = default;

void KyGiRecorder::State::drawDrawable(KyGiDrawable& drawable)
{
  drawable.setAttributes(traitsObject.get());
  // A drawable whose worldDraw returns true is finished; false asks for its viewport-specific
  // drawing as well. Both write to the same list.
  if (!drawable.worldDraw(worldDraw.get()))
    drawable.viewportDraw(viewportDraw.get());
}

// Replaces by-block values with those of the enclosing drawable: an entity coloured by block
// inside a red insert becomes red, and one on layer zero takes the insert's layer. Without a
// database there are no ids to compare with, so linetype and layer stay as set.
void KyGiRecorder::State::resolveByBlock(const KyGiTraitsState& parent)
{
  if (traits.color.colorMethod() == KyCm::kByBlock)
    traits.color = parent.color;
  if (database && traits.linetype == database->byBlockLinetype())
    traits.linetype = parent.linetype;
  if (database && traits.layer == database->layerZero())
    traits.layer = parent.layer;
  if (traits.lineWeight == KyDb::kLnWtByBlock)
    traits.lineWeight = parent.lineWeight;
}

bool KyGiRecorder::State::drawNested(KyGiDrawable& drawable)
{
  // Whatever the nested drawable leaves pushed or changed ends with it.
  const KyGiTraitsState parent = traits;
  const std::size_t depth = transforms.size();
  const std::size_t clipDepth = clipStack.size();
  ++nesting;
  drawable.setAttributes(traitsObject.get());
  // Must come after setAttributes, which sets the by-block values, and before drawing, which
  // copies the traits into primitives.
  resolveByBlock(parent);
  if (!drawable.worldDraw(worldDraw.get()))
    drawable.viewportDraw(viewportDraw.get());
  --nesting;
  transforms.resize(depth);
  clipStack.resize(clipDepth);
  traits = parent;
  return false;
}

KyGiRecorder::KyGiRecorder(KyDbDatabase* database, KyGiRegenType regenType)
    : mState(std::make_unique<State>(database, regenType))
{
}

KyGiRecorder::~KyGiRecorder() = default;

void KyGiRecorder::setView(const KyGiViewParams& view)
{
  mState->view = view;
  // A new view starts with nothing drawn for it, so the mark left by the last one is dropped.
  mState->viewDependent = false;
}
bool KyGiRecorder::isViewDependent() const
{
  return mState->viewDependent;
}
const KyGiViewParams& KyGiRecorder::view() const
{
  return mState->view;
}
void KyGiRecorder::setDragging(bool dragging)
{
  mState->dragging = dragging;
}
void KyGiRecorder::setBreakable(bool breakable)
{
  mState->breakable = breakable;
}
void kygiSetBreakQuery(KyGiBreakQuery query)
{
  gBreakQuery = query;
}
void KyGiRecorder::setEntityDraw(KyGiEntityDrawFunction function)
{
  mState->entityDraw = function;
}
KyGiWorldDraw& KyGiRecorder::worldDraw()
{
  return *mState->worldDraw;
}
KyGiViewportDraw& KyGiRecorder::viewportDraw()
{
  return *mState->viewportDraw;
}

// Starts a list and puts traits, transforms and clips back to their defaults, so nothing left by
// the last entity leaks into this one. It takes over the list handed in by reuse, once; the next
// begin without a reuse starts from an empty list.
void KyGiRecorder::begin(KyDbObjectId id)
{
  mState->list = std::exchange(mState->reused, KyGiDisplayList{});
  mState->list.entity = id;
  // Clip indices count from 0 in each list, so clips of the reused list must go. Its primitives
  // stay for their memory, and next overwrites them one by one.
  mState->list.clips.clear();
  mState->used = 0;
  mState->traits = KyGiTraitsState{};
  mState->transforms.assign(1, KyGeMatrix3d::kIdentity);
  mState->clipStack.clear();
}

void KyGiRecorder::setSink(KyGiPrimitiveSink* sink)
{
  mState->sink = sink;
}

KyGiDisplayList KyGiRecorder::end()
{
  std::vector<KyGiPrimitive>& drawn = mState->list.primitives;
  // Cuts off what the reused list had beyond this drawing: of 10 old primitives with 4 drawn, the
  // last 6 go. With a sink, used stays 0, so the returned list has no primitives, just its id and
  // clips.
  drawn.erase(drawn.begin() + std::ptrdiff_t(mState->used), drawn.end());
  mState->used = 0;
  return std::exchange(mState->list, KyGiDisplayList{});
}

void KyGiRecorder::reuse(KyGiDisplayList list)
{
  mState->reused = std::move(list);
}

KyGiDisplayList KyGiRecorder::record(const KyDbEntity& entity)
{
  KyGiEntityDrawable drawable(entity, mState->entityDraw);
  begin(entity.objectId());
  // Cleared before drawing so that a reason left by an earlier drawable is not counted against
  // this entity.
  mState->notDrawnReason.clear();
  mState->drawDrawable(drawable);
  // Counts the entity once, whatever number of primitives or nested drawables it had. Giving no
  // reason counts as drawn, even if the list is empty.
  if (mState->notDrawnReason.empty())
    ++mState->drawnCount;
  else
    ++mState->notDrawn[mState->notDrawnReason];
  return end();
}

std::size_t KyGiRecorder::drawnCount() const
{
  return mState->drawnCount;
}

const std::map<std::string, std::size_t>& KyGiRecorder::notDrawn() const
{
  return mState->notDrawn;
}

void KyGiRecorder::clearNotes()
{
  mState->drawnCount = 0;
  mState->notDrawn.clear();
}

void KyGiRecorder::setGripSize(int pixels)
{
  // Zero, which negative sizes become, turns grips off in recordBlock; recordGrips called directly
  // still works with at least one pixel.
  mState->gripSize = std::max(pixels, 0);
}

void KyGiRecorder::setHotGrip(KyDbObjectId entity, int index)
{
  mState->hotGripEntity = entity;
  mState->hotGripIndex = index;
}

namespace {
/// The host's own grip: a square of the size about the point, facing the view.
void drawHostGrip(KyGiViewportDraw& draw, const KyGiViewParams& view, const KyGePoint3d& point,
                  int pixels)
{
  // The size is half the side: 5 pixels at 20 pixels per unit give 0.25 units each way from the
  // point. The lower bound keeps a zero scale from dividing by zero.
  const double half = pixels / std::max(view.pixelsPerUnit, 1e-12);
  const KyGeVector3d right = view.up.crossProduct(view.direction).normal() * half;
  const KyGeVector3d up = view.up.normal() * half;
  const KyGePoint3d corners[] = {point - right - up, point + right - up, point + right + up,
                                 point - right + up};
  draw.geometry().polygon(4, corners);
}
} // namespace

// Records an entity's grips as a list of their own under the same entity id. It begins anew, so
// the points are drawn in world coordinates with default traits.
KyGiDisplayList KyGiRecorder::recordGrips(const KyDbEntity& entity)
{
  begin(entity.objectId());
  KyDbGripDataArray records;
  const int pixels = std::max(mState->gripSize, 1);
  // World units per pixel, 0.05 at 20 pixels per unit.
  const double unit = 1.0 / std::max(mState->view.pixelsPerUnit, 1e-12);
  const bool hasHotGrip =
      !mState->hotGripEntity.isNull() && mState->hotGripEntity == entity.objectId();
  if (entity.getGripPoints(records, unit, pixels, mState->view.direction, 0) == Kymo::eOk)
    for (std::size_t i = 0; i < records.size(); ++i) {
      const auto& record = records[i];
      KyGePoint3d point = record->gripPoint();
      // The hot grip is known by its position in the array, so the index holds while the entity
      // returns its grips in the same order.
      const bool hot = hasHotGrip && int(i) == mState->hotGripIndex;
      // A grip with its own draw function draws itself and is told whether it is hot. The others
      // get the host's square, which looks the same hot or not.
      if (auto draw = record->viewportDraw())
        draw(record.get(), mState->viewportDraw.get(), entity.objectId(),
             hot ? KyDbGrip::kHotGrip : KyDbGrip::kWcsDraw, &point, pixels);
      else
        drawHostGrip(*mState->viewportDraw, mState->view, point, pixels);
    }
  // Every record is dropped with the pass: none outlives the entity's grips.
  entity.gripStatus(KyDbGrip::kGripsDone);
  // Both notices are sent while the records still exist, and in this order, so the entity can
  // finish with them before they are cleared.
  entity.gripStatus(KyDbGrip::kGripsToBeDeleted);
  records.clear();
  return end();
}

// Unlike recording an entity, this leaves the drawn and not-drawn tallies alone.
KyGiDisplayList KyGiRecorder::record(KyGiDrawable& drawable)
{
  begin(drawable.id());
  mState->drawDrawable(drawable);
  return end();
}

void KyGiRecorder::setPlanCut(std::optional<double> cutHeight)
{
  mState->planCut = cutHeight;
}

// The height at which something from bottom to top shows in a plan. With the cut at 1200, a slab
// from -200 to 0 stands at 0, a wall from 0 to 3000 at 1200, and a beam from 2500 to 2800 at 2500.
// Bottom must not exceed top.
double kygiPlanLevel(double bottom, double top, double cutHeight)
{
  if (top < cutHeight)
    return top;
  return bottom > cutHeight ? bottom : cutHeight;
}

namespace {
bool isLevel(const KyGeVector3d& normal)
{
  // Compared exactly, since for a normal that is even slightly tilted one point's height no longer
  // stands for the whole entity.
  return normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0;
}

/// The height of a level polyline or arc (of exactly those classes, whose
/// range is that of their extents), and its thickness; false for any other entity.
bool levelHeight(const KyDbEntity& entity, double& height, double& thickness)
{
  // The class must match exactly; a derived class may have other extents, so it takes the general
  // way.
  if (entity.isA() == KyDbPolyline::desc()) {
    const auto& polyline = static_cast<const KyDbPolyline&>(entity);
    KyGePoint3d first;
    // In a level polyline all points share one height, so the first will do. One without a first
    // point is left to the general way too.
    if (!isLevel(polyline.normal()) || polyline.getPointAt(0, first) != Kymo::eOk)
      return false;
    height = first.z, thickness = polyline.thickness();
    return true;
  }
  if (entity.isA() == KyDbArc::desc()) {
    const auto& arc = static_cast<const KyDbArc&>(entity);
    if (!isLevel(arc.normal()))
      return false;
    height = arc.center().z, thickness = arc.thickness();
    return true;
  }
  return false;
}
} // namespace

// Finds the heights between which an entity lies, with a short way for level polylines and arcs
// that avoids working out full extents. Other entities answer for themselves, and their error is
// passed on.
Kymo::ErrorStatus kygiElevationRange(const KyDbEntity& entity, double& bottom, double& top)
{
  double height = 0.0, thickness = 0.0;
  if (!levelHeight(entity, height, thickness))
    return entity.getElevationRange(bottom, top);
  // Raised by the thickness as the extents are.
  KyDbExtents extents(KyGePoint3d(0, 0, height), KyGePoint3d(0, 0, height));
  if (thickness != 0.0) {
    const KyGeVector3d rise(0, 0, thickness);
    // Adding a raised copy sorts the ends whatever the sign: height 10 with thickness -3 gives 7
    // to 10.
    extents.addExt(KyDbExtents(extents.minPoint() + rise, extents.maxPoint() + rise));
  }
  bottom = extents.minPoint().z;
  top = extents.maxPoint().z;
  return Kymo::eOk;
}

namespace {
/// Where an entity stands in a plan's order; one whose heights are unknown
/// stands at the cut.
double planLevelOf(const KyDbEntity& entity, double cutHeight)
{
  double bottom = 0.0, top = 0.0;
  // Infinite heights or ones that are not numbers are turned away here, as the latter would break
  // the ordering the sort relies on.
  if (kygiElevationRange(entity, bottom, top) != Kymo::eOk || !std::isfinite(bottom) ||
      !std::isfinite(top))
    return cutHeight;
  // An entity may report its range upside down, so the ends are put in order first.
  return kygiPlanLevel(std::min(bottom, top), std::max(bottom, top), cutHeight);
}

/// The block's entities in drawing order, or, for a plan, from the lowest
/// level up (drawing order among those of one level).
std::vector<KyDbObjectId> entitiesInOrder(const KyDbBlockTableRecord& block,
                                          std::optional<double> planCut)
{
  std::vector<std::pair<double, KyDbObjectId>> levels;
  for (auto it = block.newIterator(); !it.done(); it.step()) {
    double level = 0.0;
    if (planCut) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      // An entity that cannot be opened stands at the cut, like one of unknown height.
      level = entity ? planLevelOf(*entity.get(), *planCut) : *planCut;
    }
    levels.emplace_back(level, it.objectId());
  }
  // The sort has to be stable to keep the drawing order within a level. Without a plan all levels
  // are 0, so the order does not change at all.
  std::ranges::stable_sort(levels, {}, &std::pair<double, KyDbObjectId>::first);
  std::vector<KyDbObjectId> ids;
  ids.reserve(levels.size());
  for (const auto& [level, id] : levels)
    ids.push_back(id);
  return ids;
}

/// Calls `visit` with each visible entity of the block (model space when
/// null), in plan order when a cut height is given.
template <class Visit>
void forEachVisibleEntity(KyDbDatabase* database, KyDbObjectId block, std::optional<double> planCut,
                          Visit visit)
{
  if (block.isNull() && database)
    block = database->modelSpaceId();
  std::vector<KyDbObjectId> ids;
  {
    // The inner block ends the guard on the block record before any entity is visited; the copied
    // ids are all that the loop needs.
    KyDbOpenGuard<KyDbBlockTableRecord> blockRecord(block, KyDbOpenMode::eForRead);
    if (!blockRecord)
      return;
    ids = entitiesInOrder(*blockRecord.get(), planCut);
  }
  for (const KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    // Ids that cannot be opened as entities are skipped, as are invisible entities.
    if (entity && entity->visible())
      visit(*entity.get());
  }
}
} // namespace

std::vector<KyGiDisplayList> KyGiRecorder::recordBlock(KyDbObjectId block)
{
  std::vector<KyGiDisplayList> lists;
  forEachVisibleEntity(mState->database, block, mState->planCut, [&](const KyDbEntity& entity) {
    lists.push_back(record(entity));
    // The grips follow directly after their entity's list, so an entity can give two lists in a
    // row with the same id.
    if (mState->gripSize > 0)
      lists.push_back(recordGrips(entity));
  });
  return lists;
}

// Passes primitives to the sink as they are drawn instead of gathering lists. What record returns
// is ignored because commit has already handed the primitives over.
void KyGiRecorder::recordBlock(KyGiPrimitiveSink& sink, KyDbObjectId block)
{
  mState->sink = &sink;
  forEachVisibleEntity(mState->database, block, mState->planCut, [&](const KyDbEntity& entity) {
    record(entity);
    if (mState->gripSize > 0)
      recordGrips(entity);
  });
  // The sink belongs to the caller and may be gone after this call, so the recorder lets go of it.
  mState->sink = nullptr;
}

void KyGiRecorder::recordEntities(KyGiPrimitiveSink& sink,
                                  const std::vector<const KyDbEntity*>& entities)
{
  mState->sink = &sink;
  // Draws in the order given: the plan cut, the visibility test and grips play no part here, and
  // null entries are skipped.
  for (const KyDbEntity* entity : entities)
    if (entity)
      record(*entity);
  mState->sink = nullptr;
}
