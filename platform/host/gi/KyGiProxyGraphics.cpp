// KyGiProxyGraphics.cpp - the binary form of display lists and its replay.
#include "KyGiProxyGraphics.h"

#include <bit>
#include <cstring>

#include "KyDbDatabase.h"
#include "KyGiDrawable.h"
#include "KyGiRecorder.h"

namespace {

// Encodes a display list as bytes, decodes it again and replays it into a world draw. The stream
// holds a magic and version, then the clips, then the primitives, which name their clips by index.
// Each read function must take its fields in the order and width its write function puts them,
// since nothing in the stream labels them. A failed read sets a flag that stays set and is tested
// once at the end, so a caller gets a complete list or an empty one. Replay keeps its own record
// of the clips in force and leaves the clip and transform stacks as it found them.
constexpr char kMagic[4] = {'K', 'Y', 'P', 'G'};
// The reader accepts this value alone, so a change of layout needs a new number.
constexpr std::uint8_t kVersion = 1;

// Appends values to a byte buffer with the lowest byte first, whatever the byte order of the
// machine.
class Writer {
public:
  void u8(std::uint8_t v) { mBytes.push_back(v); }
  void u32(std::uint32_t v) { unsigned_(v, 4); }
  void u64(std::uint64_t v) { unsigned_(v, 8); }
  // The bit pattern is stored, so a double comes back exactly, negative zero included.
  void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
  // Only the handle is kept; the reader pairs it with the database it is given.
  void id(KyDbObjectId v) { u64(v.handle().value()); }
  void point(const KyGePoint3d& p) { f64(p.x), f64(p.y), f64(p.z); }
  void vector(const KyGeVector3d& v) { f64(v.x), f64(v.y), f64(v.z); }
  // Stores the top three rows, 12 doubles or 96 bytes. The reader leaves the bottom row as a newly
  // constructed matrix has it.
  void matrix(const KyGeMatrix3d& m)
  {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        f64(m(row, col));
  }
  template <class T, class F> void list(const std::vector<T>& values, F&& each)
  {
    u32(std::uint32_t(values.size()));
    for (const auto& v : values)
      each(v);
  }
  // Moves the buffer out, so this is the writer's last call.
  std::vector<std::uint8_t> take() { return std::move(mBytes); }

private:
  void unsigned_(std::uint64_t v, int size)
  {
    // Shifting out the low byte first writes 0x0102 in four bytes as 02 01 00 00.
    for (int i = 0; i < size; ++i)
      mBytes.push_back(std::uint8_t(v >> (8 * i)));
  }
  std::vector<std::uint8_t> mBytes;
};

/// Reads with a bound: once a read runs past the end, every later read
/// answers zero and `ok` is false.
class Reader {
public:
  // The bytes are held by reference and the database by pointer, so both must outlive the reader.
  Reader(const std::vector<std::uint8_t>& bytes, const KyDbDatabase* db)
      : mBytes(bytes), mDatabase(db)
  {
  }
  bool ok() const { return mOk; }
  bool atEnd() const { return mAt == mBytes.size(); }
  void fail() { mOk = false; }
  std::uint8_t u8() { return std::uint8_t(unsigned_(1)); }
  std::uint32_t u32() { return std::uint32_t(unsigned_(4)); }
  std::uint64_t u64() { return unsigned_(8); }
  double f64() { return std::bit_cast<double>(u64()); }
  // A zero handle, or reading without a database, gives a null id. The handle isn't looked up
  // here.
  KyDbObjectId id()
  {
    const std::uint64_t handle = u64();
    return mDatabase && handle ? KyDbObjectId(mDatabase->serial(), KyDbHandle(handle))
                               : KyDbObjectId();
  }
  // Braces evaluate the three reads from left to right, which keeps x, y and z in stream order;
  // arguments in parentheses would have no such guarantee.
  KyGePoint3d point() { return {f64(), f64(), f64()}; }
  KyGeVector3d vector() { return {f64(), f64(), f64()}; }
  KyGeMatrix3d matrix()
  {
    KyGeMatrix3d m;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        m(row, col) = f64();
    return m;
  }
  /// A count of items of at least `itemSize` bytes each; fails when the rest can't hold them.
  std::uint32_t count(std::size_t itemSize)
  {
    const std::uint32_t n = u32();
    // Comparing with the bytes left, before anything is reserved, stops a damaged count from
    // asking for a huge allocation. `itemSize` must not exceed the smallest encoding of an item,
    // or valid data would be refused.
    if (mOk && std::size_t(n) * itemSize > mBytes.size() - mAt) {
      mOk = false;
      return 0;
    }
    return n;
  }
  template <class T, class F> void list(std::vector<T>& values, std::size_t itemSize, F&& each)
  {
    const std::uint32_t n = count(itemSize);
    values.clear();
    values.reserve(n);
    // Stops at the first failed item; the partly filled list is dropped later with the rest.
    for (std::uint32_t i = 0; i < n && mOk; ++i)
      values.push_back(each());
  }

private:
  std::uint64_t unsigned_(int size)
  {
    if (!mOk || mBytes.size() - mAt < std::size_t(size)) {
      mOk = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i)
      v |= std::uint64_t(mBytes[mAt++]) << (8 * i);
    return v;
  }
  const std::vector<std::uint8_t>& mBytes;
  const KyDbDatabase* mDatabase;
  std::size_t mAt = 0;
  bool mOk = true;
};

void writeTraits(Writer& w, const KyGiTraitsState& t)
{
  w.u32(t.color.value());
  w.id(t.layer);
  w.id(t.linetype);
  // Widened to 64 bits with its sign, so the layout doesn't depend on the size of a pointer.
  w.u64(std::uint64_t(std::int64_t(t.marker)));
  w.u8(std::uint8_t(t.fill));
  // The sign is extended to 32 bits, so a weight of -1 is written as four FF bytes and narrows
  // back to -1.
  w.u32(std::uint32_t(std::int32_t(t.lineWeight)));
  w.f64(t.linetypeScale);
  w.f64(t.thickness);
  w.u8(t.plotStyleType);
  w.id(t.plotStyle);
  w.id(t.material);
}

KyGiTraitsState readTraits(Reader& r)
{
  KyGiTraitsState t;
  t.color = KyCmEntityColor(r.u32());
  t.layer = r.id();
  t.linetype = r.id();
  t.marker = std::intptr_t(std::int64_t(r.u64()));
  const std::uint8_t fill = r.u8();
  t.lineWeight = std::int16_t(std::int32_t(r.u32()));
  t.linetypeScale = r.f64();
  t.thickness = r.f64();
  const std::uint8_t plotStyleType = r.u8();
  t.plotStyle = r.id();
  t.material = r.id();
  // Values outside the known ones fail the whole read, so the casts below never reach a caller
  // with a bad value.
  if (fill != kKyGiFillAlways && fill != kKyGiFillNever)
    r.fail();
  if (plotStyleType > KyDb::kPlotStyleNameById)
    r.fail();
  t.fill = KyGiFillType(fill);
  t.plotStyleType = KyDb::PlotStyleNameType(plotStyleType);
  return t;
}

void writeClip(Writer& w, const KyGiClip& clip)
{
  const KyGiClipBoundary& b = clip.boundary;
  w.vector(b.normal);
  w.point(b.point);
  w.list(b.points, [&](const KyGePoint2d& q) { w.f64(q.x), w.f64(q.y); });
  w.matrix(b.xToClipSpace);
  w.matrix(b.xInverseBlockRefXForm);
  // Three flags share a byte, front clipping lowest: front clipping with a drawn boundary is 1 + 4
  // = 5. `readClip` tests the same bits.
  w.u8(std::uint8_t(b.clippingFront | b.clippingBack << 1 | b.drawBoundary << 2));
  w.f64(b.frontClipZ);
  w.f64(b.backClipZ);
  w.matrix(clip.transform);
}

KyGiClip readClip(Reader& r)
{
  KyGiClip clip;
  KyGiClipBoundary& b = clip.boundary;
  b.normal = r.vector();
  b.point = r.point();
  // Each point takes two doubles, 16 bytes.
  r.list(b.points, 16, [&] { return KyGePoint2d{r.f64(), r.f64()}; });
  b.xToClipSpace = r.matrix();
  b.xInverseBlockRefXForm = r.matrix();
  const std::uint8_t flags = r.u8();
  b.clippingFront = flags & 1;
  b.clippingBack = flags & 2;
  b.drawBoundary = flags & 4;
  b.frontClipZ = r.f64();
  b.backClipZ = r.f64();
  clip.transform = r.matrix();
  return clip;
}

bool isDisplayCoordinates(KyGiPrimitiveKind kind)
{
  return kind == KyGiPrimitiveKind::kPolylineDc || kind == KyGiPrimitiveKind::kPolygonDc;
}

// Writes every field whatever the kind, so all primitives share one layout and unused fields cost
// only their space.
void writePrimitive(Writer& w, const KyGiPrimitive& p)
{
  w.u8(std::uint8_t(p.kind));
  writeTraits(w, p.traits);
  w.matrix(p.transform);
  w.list(p.clips, [&](std::uint32_t i) { w.u32(i); });
  w.list(p.points, [&](const KyGePoint3d& q) { w.point(q); });
  w.list(p.faceList, [&](std::int32_t i) { w.u32(std::uint32_t(i)); });
  w.list(p.edgeVisibility, [&](std::uint8_t v) { w.u8(v); });
  w.list(p.faceColors, [&](std::int16_t c) { w.u32(std::uint32_t(std::int32_t(c))); });
  w.point(p.center);
  w.vector(p.normal);
  w.vector(p.direction);
  w.f64(p.radius);
  w.f64(p.sweep);
  w.u8(std::uint8_t(p.arcType));
  w.u32(p.rows);
  w.u32(p.columns);
  w.f64(p.height);
  w.f64(p.widthFactor);
  w.f64(p.oblique);
  // The text goes out as a counted list of bytes, without a terminator.
  w.list(std::vector<char>(p.text.begin(), p.text.end()), [&](char c) { w.u8(std::uint8_t(c)); });
}

// `clipCount` is the number of clips already decoded, which is why clips come first in the stream.
KyGiPrimitive readPrimitive(Reader& r, std::size_t clipCount)
{
  KyGiPrimitive p;
  const std::uint8_t kind = r.u8();
  if (kind < std::uint8_t(KyGiPrimitiveKind::kPolyline) ||
      kind > std::uint8_t(KyGiPrimitiveKind::kRay))
    r.fail();
  p.kind = KyGiPrimitiveKind(kind);
  p.traits = readTraits(r);
  p.transform = r.matrix();
  r.list(p.clips, 4, [&] { return r.u32(); });
  // Replay indexes the clip list without a check of its own, so an index out of range must fail
  // here.
  for (std::uint32_t clip : p.clips)
    if (clip >= clipCount)
      r.fail();
  r.list(p.points, 24, [&] { return r.point(); });
  r.list(p.faceList, 4, [&] { return std::int32_t(r.u32()); });
  r.list(p.edgeVisibility, 1, [&] { return r.u8(); });
  r.list(p.faceColors, 4, [&] { return std::int16_t(std::int32_t(r.u32())); });
  p.center = r.point();
  p.normal = r.vector();
  p.direction = r.vector();
  p.radius = r.f64();
  p.sweep = r.f64();
  const std::uint8_t arcType = r.u8();
  if (arcType > kKyGiArcChord)
    r.fail();
  p.arcType = KyGiArcType(arcType);
  p.rows = r.u32();
  p.columns = r.u32();
  p.height = r.f64();
  p.widthFactor = r.f64();
  p.oblique = r.f64();
  std::vector<char> text;
  r.list(text, 1, [&] { return char(r.u8()); });
  p.text.assign(text.begin(), text.end());
  return p;
}

/// Draws one saved primitive through the geometry, which checks it as any caller's.
void replay(const KyGiPrimitive& p, KyGiWorldGeometry& g)
{
  const auto count = std::uint32_t(p.points.size());
  switch (p.kind) {
  case KyGiPrimitiveKind::kPolyline:
    g.polyline(count, p.points.data());
    return;
  case KyGiPrimitiveKind::kPolygon:
    g.polygon(count, p.points.data());
    return;
  case KyGiPrimitiveKind::kCircle:
    g.circle(p.center, p.radius, p.normal);
    return;
  case KyGiPrimitiveKind::kArc:
    g.circularArc(p.center, p.radius, p.normal, p.direction, p.sweep, p.arcType);
    return;
  case KyGiPrimitiveKind::kMesh: {
    // The mesh call gets rows and columns but no point count, so a grid that doesn't match its
    // points is skipped.
    if (std::size_t(p.rows) * p.columns != p.points.size())
      return;
    KyGiEdgeData edges;
    KyGiFaceData faces;
    // A mesh of 3 rows and 4 columns has 4 * 2 + 3 * 3 = 17 edges and 2 * 3 = 6 faces. The test
    // for zero keeps the unsigned subtractions from wrapping.
    const std::size_t edgeCount =
        p.rows && p.columns ? std::size_t(p.columns) * (p.rows - 1) + p.rows * (p.columns - 1) : 0;
    const std::size_t faceCount =
        p.rows && p.columns ? std::size_t(p.rows - 1) * (p.columns - 1) : 0;
    // Edge and face data are passed on only when they match these counts; otherwise the mesh is
    // drawn without them.
    if (p.edgeVisibility.size() == edgeCount)
      edges.setVisibility(p.edgeVisibility.data());
    if (p.faceColors.size() == faceCount)
      faces.setColors(p.faceColors.data());
    g.mesh(p.rows, p.columns, p.points.data(), &edges, &faces);
    return;
  }
  case KyGiPrimitiveKind::kShell: {
    KyGiEdgeData edges;
    KyGiFaceData faces;
    // The geometry reads as many entries as the face list has edges and faces;
    // shorter saved arrays are dropped rather than read past.
    std::size_t edgeCount = 0, faceCount = 0;
    // Each face is a count followed by that many vertex indices, and the count may be negative.
    // The list 4, 0, 1, 2, 3, -3, 4, 5, 6 moves i from 0 to 5 to 9 and finds two faces and seven
    // edges.
    for (std::size_t i = 0; i < p.faceList.size(); ++faceCount) {
      const std::size_t n = std::size_t(std::abs(p.faceList[i]));
      edgeCount += n;
      i += n + 1;
    }
    if (p.edgeVisibility.size() >= edgeCount)
      edges.setVisibility(p.edgeVisibility.data());
    if (p.faceColors.size() >= faceCount)
      faces.setColors(p.faceColors.data());
    g.shell(count, p.points.data(), std::uint32_t(p.faceList.size()), p.faceList.data(), &edges,
            &faces);
    return;
  }
  case KyGiPrimitiveKind::kText:
    if (!p.points.empty())
      g.text(p.points[0], p.normal, p.direction, p.height, p.widthFactor, p.oblique,
             p.text.c_str());
    return;
  case KyGiPrimitiveKind::kXline:
    // Both points are read below, so any other count draws nothing.
    if (count == 2)
      g.xline(p.points[0], p.points[1]);
    return;
  case KyGiPrimitiveKind::kRay:
    if (count == 2)
      g.ray(p.points[0], p.points[1]);
    return;
  // Display coordinate kinds have no world geometry to replay; the writer leaves them out as well.
  case KyGiPrimitiveKind::kPolylineDc:
  case KyGiPrimitiveKind::kPolygonDc:
    return;
  }
}

// Sets every saved trait for each primitive, so none carries over from the one before. The last
// primitive's traits remain set when drawing ends.
void applyTraits(const KyGiTraitsState& t, KyGiSubEntityTraits& traits)
{
  traits.setTrueColor(t.color);
  traits.setLayer(t.layer);
  traits.setLineType(t.linetype);
  traits.setSelectionMarker(t.marker);
  traits.setFillType(t.fill);
  traits.setLineWeight(KyDb::LineWeight(t.lineWeight));
  traits.setLineTypeScale(t.linetypeScale);
  traits.setThickness(t.thickness);
  traits.setPlotStyleName(t.plotStyleType, t.plotStyle);
  traits.setMaterial(t.material);
}

} // namespace

std::vector<std::uint8_t> kygiWriteProxyGraphics(const KyGiDisplayList& list)
{
  Writer w;
  for (char c : kMagic)
    w.u8(std::uint8_t(c));
  w.u8(kVersion);
  // Clips are written in full, even those used only by primitives left out below, so that the
  // indices stay valid.
  w.list(list.clips, [&](const KyGiClip& clip) { writeClip(w, clip); });
  // Gathered first because the count goes out before the items; the pointers refer into `list`,
  // which isn't changed meanwhile.
  std::vector<const KyGiPrimitive*> kept;
  for (const auto& p : list.primitives)
    if (!isDisplayCoordinates(p.kind))
      kept.push_back(&p);
  w.list(kept, [&](const KyGiPrimitive* p) { writePrimitive(w, *p); });
  return w.take();
}

Kymo::ErrorStatus kygiReadProxyGraphics(const std::vector<std::uint8_t>& bytes,
                                        const KyDbDatabase* database, KyGiDisplayList& list)
{
  // Cleared first, so every failure leaves the caller an empty list.
  list = KyGiDisplayList{};
  if (bytes.size() < 5 || std::memcmp(bytes.data(), kMagic, 4) != 0 || bytes[4] != kVersion)
    return Kymo::eInvalidInput;
  Reader r(bytes, database);
  // Steps over the four magic bytes and the version, which were checked above.
  for (int i = 0; i < 5; ++i)
    r.u8();
  KyGiDisplayList read;
  // The sizes here are lower bounds: a clip without points takes 357 bytes and a primitive with
  // empty lists 308. Dropping fields from either layout may mean lowering them.
  r.list(read.clips, 200, [&] { return readClip(r); });
  r.list(read.primitives, 300, [&] { return readPrimitive(r, read.clips.size()); });
  // Bytes left over count as damage too, not only a read past the end.
  if (!r.ok() || !r.atEnd())
    return Kymo::eInvalidInput;
  list = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus kygiDrawProxyGraphics(const std::vector<std::uint8_t>& bytes,
                                        KyGiWorldDraw& worldDraw)
{
  KyGiDisplayList list;
  // Without a context there is no database, and all ids in the list come back null.
  const KyDbDatabase* database = worldDraw.context() ? worldDraw.context()->database() : nullptr;
  if (auto es = kygiReadProxyGraphics(bytes, database, list); es != Kymo::eOk)
    return es;
  KyGiWorldGeometry& g = worldDraw.geometry();
  // Indices of the clips in force, outermost first, mirroring what has been pushed on the
  // geometry.
  std::vector<std::uint32_t> pushed;
  auto pushClip = [&](std::uint32_t index) {
    const KyGiClip& clip = list.clips[index];
    // The clip's own transform is in force only while its boundary is pushed, so it doesn't move
    // the primitives drawn inside.
    g.pushModelTransform(clip.transform);
    g.pushClipBoundary(&clip.boundary);
    g.popModelTransform();
    pushed.push_back(index);
  };
  for (const auto& p : list.primitives) {
    // Clips are pushed again only where the stack of this primitive differs.
    std::size_t common = 0;
    while (common < pushed.size() && common < p.clips.size() && pushed[common] == p.clips[common])
      ++common;
    // With clips 0, 1, 2 in force and a primitive wanting 0, 3, one is common: 2 and 1 are popped,
    // innermost first, then 3 is pushed.
    while (pushed.size() > common) {
      g.popClipBoundary();
      pushed.pop_back();
    }
    for (std::size_t i = common; i < p.clips.size(); ++i)
      pushClip(p.clips[i]);
    applyTraits(p.traits, worldDraw.subEntityTraits());
    // Pushed after the clips are settled, so a primitive's transform doesn't affect the
    // boundaries.
    g.pushModelTransform(p.transform);
    replay(p, g);
    g.popModelTransform();
  }
  // Pops what the last primitive left, so the caller's clip stack is balanced again.
  for (std::size_t i = 0; i < pushed.size(); ++i)
    g.popClipBoundary();
  return Kymo::eOk;
}

// Lets the drawable draw into a recorder in place of a real view, then encodes the recorded list.
std::vector<std::uint8_t> kygiMakeProxyGraphics(KyGiDrawable& drawable, KyDbDatabase* database)
{
  KyGiRecorder recorder(database, kKyGiSaveWorldDrawForProxy);
  return kygiWriteProxyGraphics(recorder.record(drawable));
}
