// FormixStorage.cpp - the canonical byte image of a body.
//
// Little-endian throughout. A 20-byte header: magic "FMXB", version (u32),
// total length including the header (u64), CRC-32 of the rest (u32). Then the
// body: negated flag, tag and flags; the counts of vertices, surfaces,
// curves, faces and edges; the vertices, surfaces, curves and faces in list
// order, and every face's loop edges in loop order, entities referring to one
// another by index (-1 for none). Doubles are stored as their raw IEEE-754
// bits, so restoring and saving again gives the same bytes.
//
// The text form carries the same values as decimal tokens, a record a line,
// between the line "KYMO_SOLID 1" and the line "END".
#include "FormixStorage.h"
#include "FormixBody.h"
#include "FormixErrors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace Formix {

namespace {

constexpr std::uint8_t kMagic[4] = {'F', 'M', 'X', 'B'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 20;
/// No body comes near this; a larger length is damage, not data to allocate for.
constexpr std::uint64_t kMaxImageSize = std::uint64_t(1) << 30;
constexpr std::size_t kReadChunk = std::size_t(1) << 20;
constexpr std::int32_t kNone = -1;

/// Smallest byte size of each record, to bound counts before reading them.
constexpr std::size_t kVertexSize = 32;
constexpr std::size_t kSurfaceSize = 9;
constexpr std::size_t kCurveSize = 9;
constexpr std::size_t kFaceSize = 60;
constexpr std::size_t kEdgeSize = 24;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
  void u8(std::uint8_t v) { mBytes.push_back(v); }
  void u32(std::uint32_t v) { put(v, 4); }
  void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  void f64(double v) { put(std::bit_cast<std::uint64_t>(v), 8); }
  void point(const Point3d& p) { vector(p.asVector()); }
  void vector(const Vector3d& v)
  {
    f64(v.x);
    f64(v.y);
    f64(v.z);
  }
  /// A record ends; the byte image needs no mark for it.
  void end() {}
  std::vector<std::uint8_t>& bytes() { return mBytes; }

  void patch(std::size_t at, std::uint64_t v, int n)
  {
    for (int i = 0; i < n; ++i)
      mBytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

private:
  void put(std::uint64_t v, int n)
  {
    for (int i = 0; i < n; ++i)
      mBytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> mBytes;
};

/// Reads a payload in memory; running past its end is a damaged image.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : mData(data), mLeft(size) {}
  std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
  std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(get(4))); }
  std::uint64_t u64() { return get(8); }
  double f64()
  {
    const double v = std::bit_cast<double>(get(8));
    if (!std::isfinite(v))
      throwError(eBadDataRestored);
    return v;
  }
  Point3d point() { return {f64(), f64(), f64()}; }
  Vector3d vector() { return {f64(), f64(), f64()}; }
  /// A count of records of at least recordSize bytes each that must still fit.
  std::size_t count(std::size_t recordSize)
  {
    const std::uint32_t n = u32();
    if (n > mLeft / recordSize)
      throwError(eBadDataRestored);
    return n;
  }
  /// An index below size, or kNone when allowed.
  std::int32_t index(std::size_t size, bool allowNone)
  {
    const std::int32_t i = i32();
    if ((i == kNone && allowNone) || (i >= 0 && static_cast<std::size_t>(i) < size))
      return i;
    throwError(eBadDataRestored);
  }
  bool atEnd() const { return mLeft == 0; }

private:
  std::uint64_t get(int n)
  {
    if (mLeft < static_cast<std::size_t>(n))
      throwError(eBadDataRestored);
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= std::uint64_t(mData[i]) << (8 * i);
    mData += n;
    mLeft -= n;
    return v;
  }
  const std::uint8_t* mData;
  std::size_t mLeft;
};

/// The text form: the values of the byte image as decimal tokens, one
/// record a line, between a header line and an end line. Doubles are written
/// in their shortest form that reads back to the same bits.
constexpr std::string_view kTextHeader = "KYMO_SOLID 1\n";
constexpr std::string_view kTextEnd = "END\n";

class TextWriter {
public:
  TextWriter() : mText(kTextHeader) {}
  void u8(std::uint8_t v) { put(v); }
  void u32(std::uint32_t v) { put(v); }
  void i32(std::int32_t v) { put(v); }
  void u64(std::uint64_t v) { put(v); }
  void f64(double v) { put(v); }
  void point(const Point3d& p) { vector(p.asVector()); }
  void vector(const Vector3d& v)
  {
    f64(v.x);
    f64(v.y);
    f64(v.z);
  }
  void end()
  {
    if (!mText.empty() && mText.back() == ' ')
      mText.back() = '\n';
  }
  std::string& text()
  {
    mText += kTextEnd;
    return mText;
  }

private:
  template <class T> void put(T v)
  {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    mText.append(buffer, result.ptr);
    mText += ' ';
  }
  std::string mText;
};

/// Reads the tokens of the text form; anything out of place is damage.
class TextReader {
public:
  explicit TextReader(std::string_view text)
  {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t next = text.find_first_of(" \n", at);
      const std::size_t stop = next == std::string_view::npos ? text.size() : next;
      if (stop > at)
        mTokens.push_back(text.substr(at, stop - at));
      at = stop + 1;
    }
  }
  std::uint8_t u8() { return get<std::uint8_t>(); }
  std::uint32_t u32() { return get<std::uint32_t>(); }
  std::int32_t i32() { return get<std::int32_t>(); }
  std::uint64_t u64() { return get<std::uint64_t>(); }
  double f64()
  {
    const double v = get<double>();
    if (!std::isfinite(v))
      throwError(eRestoreError);
    return v;
  }
  Point3d point() { return {f64(), f64(), f64()}; }
  Vector3d vector() { return {f64(), f64(), f64()}; }
  /// A count of records of at least one token each that must still fit.
  std::size_t count(std::size_t)
  {
    const std::uint32_t n = u32();
    if (n > mTokens.size() - mNext)
      throwError(eRestoreError);
    return n;
  }
  std::int32_t index(std::size_t size, bool allowNone)
  {
    const std::int32_t i = i32();
    if ((i == kNone && allowNone) || (i >= 0 && static_cast<std::size_t>(i) < size))
      return i;
    throwError(eRestoreError);
  }
  bool atEnd() const { return mNext == mTokens.size(); }

private:
  template <class T> T get()
  {
    if (mNext == mTokens.size())
      throwError(eRestoreError);
    const std::string_view token = mTokens[mNext++];
    T v{};
    const auto result = std::from_chars(token.data(), token.data() + token.size(), v);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size())
      throwError(eRestoreError);
    return v;
  }
  std::vector<std::string_view> mTokens;
  std::size_t mNext = 0;
};

std::uint64_t readLE(const std::uint8_t* p, int n)
{
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i)
    v |= std::uint64_t(p[i]) << (8 * i);
  return v;
}

template <class W> void writeEntity(W& w, const Entity& e)
{
  w.i32(e.tag());
  w.u32(e.flags());
}

template <class R> void readEntity(R& r, Entity& e)
{
  e.setTag(r.i32());
  e.setFlags(r.u32());
}

class FileCallback final : public SaveRestoreCallback {
public:
  explicit FileCallback(std::FILE* file) : mFile(file) {}
  void saveBytes(const void* bytes, std::size_t count) override
  {
    if (std::fwrite(bytes, 1, count, mFile) != count)
      throwError(eFileWriteError);
  }
  std::size_t restoreBytes(void* buffer, std::size_t count) override
  {
    const std::size_t got = std::fread(buffer, 1, count, mFile);
    if (got < count && std::ferror(mFile))
      throwError(eFileReadError);
    return got;
  }

private:
  std::FILE* mFile;
};

} // namespace

/// Writes and reads the body part of the image; a friend of Body.
class BodyImage {
public:
  template <class W> static void write(const Body& body, W& w);
  template <class R> static Body read(R& r);

private:
  template <class Items> static auto indices(const Items& items)
  {
    using T = std::remove_cvref_t<decltype(*items.front())>;
    std::unordered_map<const T*, std::int32_t> map;
    for (std::size_t i = 0; i < items.size(); ++i)
      map.emplace(std::to_address(items[i]), static_cast<std::int32_t>(i));
    return map;
  }
  template <class T>
  static std::int32_t indexOf(const std::unordered_map<const T*, std::int32_t>& map, const T* item)
  {
    return item ? map.at(item) : kNone;
  }
  template <class W> static void writeSurface(W& w, const Surface& s);
  template <class R> static std::unique_ptr<Surface> readSurface(R& r);
};

template <class W> void BodyImage::writeSurface(W& w, const Surface& s)
{
  w.u8(static_cast<std::uint8_t>(s.type()));
  writeEntity(w, s);
  if (s.type() == Surface::kUnspecified)
    return w.end();
  const auto& rev = static_cast<const RevolutionSurface&>(s);
  w.point(rev.axis().point);
  w.vector(rev.axis().vector);
  w.vector(rev.startDir());
  w.i32(rev.approx());
  switch (s.type()) {
  case Surface::kCylinder:
    w.f64(static_cast<const CylinderSurface&>(s).radius());
    break;
  case Surface::kCone:
    w.f64(static_cast<const ConeSurface&>(s).radius());
    w.f64(static_cast<const ConeSurface&>(s).tanAngle());
    break;
  case Surface::kSphere:
    w.f64(static_cast<const SphereSurface&>(s).radius());
    break;
  case Surface::kTorus: {
    const auto& t = static_cast<const TorusSurface&>(s);
    w.f64(t.majorRadius());
    w.f64(t.minorRadius());
    w.i32(t.minorApprox());
    break;
  }
  default:
    throwError(eSaveError);
  }
  w.end();
}

template <class R> std::unique_ptr<Surface> BodyImage::readSurface(R& r)
{
  const int type = r.u8();
  const std::int32_t tag = r.i32();
  const std::uint32_t flags = r.u32();
  std::unique_ptr<Surface> s;
  if (type == Surface::kUnspecified) {
    s = std::make_unique<UnspecifiedSurface>();
  } else {
    const Point3d p = r.point();
    const Line3d axis(p, r.vector());
    const Vector3d start = r.vector();
    const int approx = r.i32();
    switch (type) {
    case Surface::kCylinder:
      s = std::make_unique<CylinderSurface>(axis, start, r.f64(), approx);
      break;
    case Surface::kCone: {
      const double radius = r.f64();
      s = std::make_unique<ConeSurface>(axis, start, radius, r.f64(), approx);
      break;
    }
    case Surface::kSphere:
      s = std::make_unique<SphereSurface>(axis, start, r.f64(), approx);
      break;
    case Surface::kTorus: {
      const double major = r.f64();
      const double minor = r.f64();
      s = std::make_unique<TorusSurface>(axis, start, major, minor, approx, r.i32());
      break;
    }
    default:
      throwError(eBadDataRestored);
    }
  }
  s->setTag(tag);
  s->setFlags(flags);
  return s;
}

template <class W> void BodyImage::write(const Body& body, W& w)
{
  w.u32(body.mNegated ? 1u : 0u);
  writeEntity(w, body);
  w.u32(static_cast<std::uint32_t>(body.mVertices.size()));
  w.u32(static_cast<std::uint32_t>(body.mSurfaces.size()));
  w.u32(static_cast<std::uint32_t>(body.mCurves.size()));
  w.u32(static_cast<std::uint32_t>(body.mFaces.size()));
  w.u32(static_cast<std::uint32_t>(body.mEdges.size()));
  w.end();
  for (const auto& v : body.mVertices) {
    w.point(v->point());
    writeEntity(w, *v);
    w.end();
  }
  for (const auto& s : body.mSurfaces)
    writeSurface(w, *s);
  for (const auto& c : body.mCurves) {
    w.u8(static_cast<std::uint8_t>(c->type()));
    writeEntity(w, *c);
    if (c->type() == Curve::kCircle) {
      w.point(c->circle().centre);
      w.vector(c->circle().normal);
      w.f64(c->circle().radius);
    }
    w.end();
  }
  const auto vertices = indices(body.mVertices);
  const auto surfaces = indices(body.mSurfaces);
  const auto curves = indices(body.mCurves);
  // Edges are numbered in loop order, which need not be their storage order.
  std::unordered_map<const Edge*, std::int32_t> edges;
  std::vector<const Edge*> loopOrder;
  for (const auto& f : body.mFaces) {
    w.i32(indexOf(surfaces, f->surface()));
    w.u64(f->attrib());
    w.i32(f->color());
    writeEntity(w, *f);
    w.vector(f->plane().normal);
    w.f64(f->plane().d);
    std::uint32_t length = 0;
    const Edge* e = f->edgeLoop();
    do {
      edges.emplace(e, static_cast<std::int32_t>(loopOrder.size()));
      loopOrder.push_back(e);
      ++length;
      e = e->next();
    } while (e != f->edgeLoop());
    w.u32(length);
    w.end();
  }
  for (const Edge* e : loopOrder) {
    w.u32(static_cast<std::uint32_t>(vertices.at(e->vertex())));
    w.i32(indexOf(edges, e->partner()));
    w.i32(indexOf(curves, e->curve()));
    w.i32(e->color());
    writeEntity(w, *e);
    w.end();
  }
}

template <class R> Body BodyImage::read(R& r)
{
  Body body;
  const std::uint32_t bodyFlags = r.u32();
  if (bodyFlags > 1)
    throwError(eBadDataRestored);
  body.mNegated = bodyFlags == 1;
  readEntity(r, body);
  const std::size_t nVertices = r.count(kVertexSize);
  const std::size_t nSurfaces = r.count(kSurfaceSize);
  const std::size_t nCurves = r.count(kCurveSize);
  const std::size_t nFaces = r.count(kFaceSize);
  const std::size_t nEdges = r.count(kEdgeSize);
  // Counts are bounded by the data left, so the room taken is too.
  body.mVertexBlocks.reserve(nVertices);
  body.mFaceBlocks.reserve(nFaces);
  for (std::size_t i = 0; i < nVertices; ++i) {
    Vertex* v = body.addVertex(r.point());
    readEntity(r, *v);
  }
  for (std::size_t i = 0; i < nSurfaces; ++i)
    body.addSurface(readSurface(r));
  for (std::size_t i = 0; i < nCurves; ++i) {
    const int type = r.u8();
    const std::int32_t tag = r.i32();
    const std::uint32_t flags = r.u32();
    std::unique_ptr<Curve> c;
    if (type == Curve::kCircle) {
      const Point3d centre = r.point();
      const Vector3d normal = r.vector();
      c = std::make_unique<Curve>(Circle3d(centre, normal, r.f64()));
    } else if (type == Curve::kUnspecified) {
      c = std::make_unique<Curve>();
    } else {
      throwError(eBadDataRestored);
    }
    c->setTag(tag);
    c->setFlags(flags);
    body.addCurve(std::move(c));
  }
  std::vector<std::uint32_t> lengths;
  std::size_t total = 0;
  for (std::size_t i = 0; i < nFaces; ++i) {
    Face* f = body.mFaceBlocks.make();
    body.mFaces.push_back(f);
    const std::int32_t surface = r.index(nSurfaces, true);
    f->mSurface = surface == kNone ? nullptr : body.mSurfaces[surface].get();
    const std::uint64_t attrib = r.u64();
    if (attrib > UINTPTR_MAX)
      throwError(eBadDataRestored);
    f->mAttrib = static_cast<std::uintptr_t>(attrib);
    f->mColor = r.i32();
    readEntity(r, *f);
    f->mPlane.normal = r.vector();
    f->mPlane.d = r.f64();
    const std::uint32_t length = r.u32();
    total += length;
    if (length == 0 || total > nEdges)
      throwError(eBadDataRestored);
    lengths.push_back(length);
  }
  if (total != nEdges)
    throwError(eBadDataRestored);
  body.mEdgeBlocks.reserve(nEdges);
  for (std::size_t i = 0; i < nEdges; ++i)
    body.mEdges.push_back(body.mEdgeBlocks.make());
  std::size_t at = 0;
  for (std::size_t fi = 0; fi < nFaces; ++fi) {
    Face* f = body.mFaces[fi];
    const std::size_t start = at;
    for (std::uint32_t k = 0; k < lengths[fi]; ++k, ++at) {
      Edge* e = body.mEdges[at];
      e->mVertex = body.mVertices[r.index(nVertices, false)];
      const std::int32_t partner = r.index(nEdges, true);
      e->mPartner = partner == kNone ? nullptr : body.mEdges[partner];
      const std::int32_t curve = r.index(nCurves, true);
      e->mCurve = curve == kNone ? nullptr : body.mCurves[curve].get();
      e->mColor = r.i32();
      readEntity(r, *e);
      e->mFace = f;
      e->mNext = body.mEdges[k + 1 < lengths[fi] ? at + 1 : start];
      e->mPrev = body.mEdges[k > 0 ? at - 1 : start + lengths[fi] - 1];
    }
    f->mLoop = body.mEdges[start];
  }
  if (!r.atEnd())
    throwError(eBadDataRestored);
  body.relink();
  body.checkLinks(eBadDataRestored);
  return body;
}

void Body::save(SaveRestoreCallback& out) const
{
  Writer w;
  for (std::uint8_t m : kMagic)
    w.u8(m);
  w.u32(kVersion);
  w.u64(0); // length and checksum follow once the body is written
  w.u32(0);
  BodyImage::write(*this, w);
  std::vector<std::uint8_t>& bytes = w.bytes();
  w.patch(8, bytes.size(), 8);
  w.patch(16, crc32(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize), 4);
  out.saveBytes(bytes.data(), bytes.size());
}

void Body::restore(SaveRestoreCallback& in)
{
  std::vector<std::uint8_t> bytes(kHeaderSize);
  if (in.restoreBytes(bytes.data(), kHeaderSize) != kHeaderSize ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    throwError(eRestoreError);
  const std::uint64_t version = readLE(bytes.data() + 4, 4);
  if (version > kVersion)
    throwError(eFileIsNewerThanCurrentVersionOfModeler);
  const std::uint64_t size = readLE(bytes.data() + 8, 8);
  if (version == 0 || size < kHeaderSize || size > kMaxImageSize)
    throwError(eRestoreError);
  // Read in chunks: a damaged length must not make us allocate before the data shows up.
  while (bytes.size() < size) {
    const std::size_t at = bytes.size();
    const std::size_t want = std::min<std::size_t>(kReadChunk, size - at);
    bytes.resize(at + want);
    if (in.restoreBytes(bytes.data() + at, want) != want)
      throwError(eRestoreError);
  }
  if (crc32(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize) != readLE(bytes.data() + 16, 4))
    throwError(eRestoreError);
  Reader r(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
  Body restored = BodyImage::read(r);
  restored.mNextBody = mNextBody;
  *this = std::move(restored);
}

void Body::save(SaveRestoreCallback& out, bool text) const
{
  if (!text)
    return save(out);
  TextWriter w;
  BodyImage::write(*this, w);
  const std::string& bytes = w.text();
  out.saveBytes(bytes.data(), bytes.size());
}

void Body::restore(SaveRestoreCallback& in, bool text)
{
  if (!text)
    return restore(in);
  // Byte by byte up to the end line: the channel must not be read past it.
  std::string bytes;
  char c = 0;
  while (bytes.size() < kMaxImageSize && in.restoreBytes(&c, 1) == 1) {
    bytes += c;
    if (c == '\n' && bytes.size() >= kTextEnd.size() &&
        std::string_view(bytes).substr(bytes.size() - kTextEnd.size()) == kTextEnd)
      break;
  }
  const std::string_view all(bytes);
  if (!all.starts_with(kTextHeader) || !all.ends_with(kTextEnd) ||
      all.size() < kTextHeader.size() + kTextEnd.size())
    throwError(eRestoreError);
  Body restored;
  try {
    TextReader r(all.substr(kTextHeader.size(), all.size() - kTextHeader.size() - kTextEnd.size()));
    restored = BodyImage::read(r);
    // Unlike the byte image no checksum vouches for a text, and a face
    // plane without a unit normal would break every later query.
    for (const auto& f : restored.mFaces)
      if (!(std::fabs(f->plane().normal.length() - 1.0) <= 1e-9))
        throwError(eRestoreError);
  } catch (ErrorCode) {
    // Whatever the reader found wrong, the text as a whole is damaged.
    throwError(eRestoreError);
  }
  restored.mNextBody = mNextBody;
  *this = std::move(restored);
}

void Body::save(std::FILE* file, bool text) const
{
  if (!file)
    throwError(eFilePointerIsNull);
  FileCallback out(file);
  save(out, text);
}

void Body::restore(std::FILE* file, bool text)
{
  if (!file)
    throwError(eFilePointerIsNull);
  FileCallback in(file);
  restore(in, text);
}

void Body::save(std::FILE* file) const
{
  if (!file)
    throwError(eFilePointerIsNull);
  FileCallback out(file);
  save(out);
}

void Body::restore(std::FILE* file)
{
  if (!file)
    throwError(eFilePointerIsNull);
  FileCallback in(file);
  restore(in);
}

} // namespace Formix
