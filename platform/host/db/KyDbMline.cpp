// KyDbMline.cpp - multilines: vertices, mitred elements, geometry and filing.
#include "KyDbMline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyDbDxfGroups.h"
#include "KyDbMlineStyle.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps a multiline as a row of vertices plus one offset per element, and works out the element
// lines from them when asked. joints() finds the mitre at each vertex and placedOffset() the
// distance of each element; elementPaths(), the extents and the DXF output are built on the two.
// The offsets are held in the multiline itself beside the style's name, so its geometry needs no
// style lookup. After a DXF read that had to derive offsets from the geometry, takeStyleOffsets()
// may swap in the style's own, once.
KYRX_DEFINE_MEMBERS_DXF(KyDbMline, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbMline), "MLINE", nullptr)

namespace {
// DXF flags of the mline (1: it has vertices) and a mitre too sharp to follow.
constexpr int kHasVertices = 1, kClosed = 2, kNoStartCaps = 4, kNoEndCaps = 8;
constexpr double kSharpest = 1e-6;

// At least one offset is required because placedOffset() dereferences the smallest and largest,
// which an empty list doesn't have.
bool areOffsets(const std::vector<double>& offsets)
{
  return !offsets.empty() && offsets.size() <= KyDbMline::kMaxElements &&
         std::all_of(offsets.begin(), offsets.end(), [](double d) { return std::isfinite(d); });
}
// Zero is refused because offsets are recovered by dividing by the scale. A negative scale is
// allowed and puts the elements on the other side of the vertex line.
bool isScale(double scale)
{
  return std::isfinite(scale) && scale != 0.0;
}
} // namespace

Kymo::ErrorStatus KyDbMline::vertexAt(int index, KyGePoint3d& point) const
{
  if (index < 0 || index >= numVertices())
    return Kymo::eInvalidIndex;
  point = mVertices[std::size_t(index)];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMline::moveVertexAt(int index, const KyGePoint3d& point)
{
  if (index < 0 || index >= numVertices())
    return Kymo::eInvalidIndex;
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mVertices[std::size_t(index)], point);
}

Kymo::ErrorStatus KyDbMline::appendSeg(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices.push_back(point);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMline::removeLastSeg(KyGePoint3d& lastPoint)
{
  if (mVertices.empty())
    return Kymo::eNotApplicable;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  lastPoint = mVertices.back();
  mVertices.pop_back();
  return Kymo::eOk;
}

// The offsets are copied and must fit the named style by the caller's care: nothing here looks the
// style up.
Kymo::ErrorStatus KyDbMline::setStyle(const std::string& name, const std::vector<double>& offsets)
{
  if (name.empty() || !areOffsets(offsets))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStyleName = name;
  mOffsets = offsets;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMline::setScale(double scale)
{
  if (!isScale(scale))
    return Kymo::eInvalidInput;
  return setField(mScale, scale);
}

Kymo::ErrorStatus KyDbMline::setJustification(Justification justification)
{
  if (justification > kBottom)
    return Kymo::eInvalidInput;
  return setField(mJustification, justification);
}

Kymo::ErrorStatus KyDbMline::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsDirection(normal))
    return Kymo::eInvalidInput;
  return setField(mNormal, normal.normal());
}

// Justification slides all elements together so that the highest (kTop) or lowest (kBottom) offset
// lies on the vertex line; otherwise they stay as given. With offsets 0.5 and -0.5, kTop and scale
// 2, the shift is 0.5 and the elements lie at 0 and -2.
double KyDbMline::placedOffset(std::size_t element) const
{
  const auto [low, high] = std::minmax_element(mOffsets.begin(), mOffsets.end());
  const double shift = mJustification == kTop ? *high : mJustification == kBottom ? *low : 0.0;
  return (mOffsets[element] - shift) * mScale;
}

void KyDbMline::subSetDatabaseDefaults(KyDbDatabase* db)
{
  // The id is dropped: a multiline refers to its style by name, and none of its fields is set
  // here.
  KyDbObjectId styles;
  kydbMlineStyleDictionaryId(db, styles, true);
}

// Offsets derived from DXF have the justification shift already taken out, so they can differ from
// the style's and still draw the same. The style's are taken only if they put each element in the
// same place. With kTop, read offsets 0 and -1 match style offsets 0.5 and -0.5, as both are
// placed at 0 and -1.
void KyDbMline::takeStyleOffsets(const std::vector<double>& styleOffsets)
{
  // The exchange clears the mark whatever follows, so the swap is tried at most once per read.
  if (!std::exchange(mOffsetsJustified, false) || styleOffsets.size() != mOffsets.size() ||
      !areOffsets(styleOffsets))
    return;
  // The style's offsets go in first because placedOffset() works on mOffsets; the first mismatch
  // puts the read ones back.
  std::vector<double> read = std::exchange(mOffsets, styleOffsets);
  for (std::size_t e = 0; e < read.size(); ++e)
    if (std::abs(placedOffset(e) / mScale - read[e]) > 1e-9 * (1.0 + std::abs(read[e]))) {
      mOffsets = std::move(read);
      return;
    }
}

// Gives each vertex its outgoing direction, the unit mitre across the corner, and the factor that
// lengthens an offset along that mitre so the element keeps its distance from the segments.
std::vector<KyDbMline::Joint> KyDbMline::joints() const
{
  const std::size_t n = mVertices.size();
  // Segment directions in the plane; a zero-length segment keeps the one before.
  std::vector<KyGeVector3d> directions(n, mNormal.perpVector().normal());
  for (std::size_t i = 0; i < n; ++i) {
    // The wrap to vertex 0 matters only for a closed line; the last vertex of an open one has no
    // outgoing segment and gets a zero vector.
    const std::size_t next = (i + 1) % n;
    KyGeVector3d along = (i + 1 < n || mClosed) ? mVertices[next] - mVertices[i] : KyGeVector3d();
    // Takes out the part along the normal, so vertices off the plane still give directions within
    // it.
    along -= mNormal * along.dotProduct(mNormal);
    if (kydbIsDirection(along) && !along.isZeroLength())
      directions[i] = along.normal();
    else if (i > 0)
      directions[i] = directions[i - 1];
  }
  if (n > 1 && !mClosed)
    directions[n - 1] = directions[n - 2];
  std::vector<Joint> joints(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Normal cross direction points to the left of travel, seen with the normal towards the
    // viewer; positive offsets go that way.
    const KyGeVector3d left = mNormal.crossProduct(directions[i]);
    KyGeVector3d miter = left;
    if (i > 0 || mClosed) {
      const KyGeVector3d before = mNormal.crossProduct(directions[(i + n - 1) % n]);
      // The sum of the two unit left vectors halves the corner. It vanishes when the line turns
      // straight back, and the mitre then stays square to the outgoing segment.
      if (const KyGeVector3d sum = before + left; !sum.isZeroLength() && (i + 1 < n || mClosed))
        miter = sum.normal();
      else if (i + 1 == n && !mClosed)
        miter = before;
    }
    const double across = miter.dotProduct(left);
    // The stretch is one over the cosine between mitre and left vector: a right-angle turn gives 1
    // / 0.7071, about 1.414. Near a full reversal it would grow without bound, so it falls back to
    // 1.
    joints[i] = {directions[i], miter, across > kSharpest ? 1.0 / across : 1.0};
  }
  return joints;
}

std::vector<std::vector<KyGePoint3d>> KyDbMline::elementPaths() const
{
  const std::vector<Joint> at = joints();
  std::vector<std::vector<KyGePoint3d>> paths(mOffsets.size());
  for (std::size_t e = 0; e < mOffsets.size(); ++e) {
    const double offset = placedOffset(e);
    for (std::size_t i = 0; i < mVertices.size(); ++i)
      paths[e].push_back(mVertices[i] + at[i].miter * (offset * at[i].stretch));
    // A closed path repeats its first point at the end; with two vertices or fewer there is no
    // loop to close.
    if (mClosed && mVertices.size() > 2)
      paths[e].push_back(paths[e].front());
  }
  return paths;
}

Kymo::ErrorStatus KyDbMline::getPlane(KyGePlane& plane) const
{
  // A multiline without vertices still has a plane, laid through the origin.
  plane = KyGePlane(mVertices.empty() ? KyGePoint3d::kOrigin : mVertices.front(), mNormal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMline::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  // The transform is checked before anything is changed, so a refused one leaves vertices, normal
  // and scale alone.
  if (auto es = move.set({mNormal, 0.0}, xform, true); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& vertex : mVertices)
    vertex.transformBy(xform);
  // A mirror keeps the matrix's normal, so the elements keep their sides.
  mNormal = move.to().normal;
  // Offsets aren't points and don't move with the matrix, so the scale carries the change of size
  // to them.
  mScale *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMline::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  for (const auto& path : elementPaths())
    for (const KyGePoint3d& point : path)
      extents.addPoint(point);
  // The box covers the element lines, not the vertices, so without vertices there is nothing to
  // measure.
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbMline::listData() const
{
  kyutPrintf("  Style \"%s\"  scale %g  %d vertices  %s\n", mStyleName.c_str(), mScale,
             numVertices(), mClosed ? "Closed" : "Open");
}

// The last check of both readers. An empty vertex list passes.
bool KyDbMline::isValid() const
{
  return !mStyleName.empty() && areOffsets(mOffsets) && isScale(mScale) &&
         mJustification <= kBottom && kydbIsDirection(mNormal) &&
         std::all_of(mVertices.begin(), mVertices.end(),
                     [](const KyGePoint3d& p) { return kydbIsFinite(p); });
}

Kymo::ErrorStatus KyDbMline::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mStyleName);
  filer->writeUInt32(static_cast<std::uint32_t>(mOffsets.size()));
  for (double offset : mOffsets)
    filer->writeDouble(offset);
  filer->writeDouble(mScale);
  filer->writeUInt8(mJustification);
  filer->writeVector3d(mNormal);
  for (bool flag : {mClosed, mNoStartCaps, mNoEndCaps})
    filer->writeBool(flag);
  filer->writeUInt32(static_cast<std::uint32_t>(mVertices.size()));
  for (const KyGePoint3d& vertex : mVertices)
    filer->writePoint3d(vertex);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbMline::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint32_t count = 0;
  std::uint8_t justification = 0;
  filer->readString(&mStyleName);
  // A count that readCount() refuses ends the read before the list is sized by it.
  if (filer->readCount(&count, sizeof(double)) != Kymo::eOk)
    return filer->filerStatus();
  mOffsets.assign(count, 0.0);
  for (double& offset : mOffsets)
    filer->readDouble(&offset);
  filer->readDouble(&mScale);
  filer->readUInt8(&justification);
  filer->readVector3d(&mNormal);
  for (bool* flag : {&mClosed, &mNoStartCaps, &mNoEndCaps})
    filer->readBool(flag);
  if (filer->readCount(&count, 3 * sizeof(double)) != Kymo::eOk)
    return filer->filerStatus();
  mVertices.assign(count, KyGePoint3d());
  for (KyGePoint3d& vertex : mVertices)
    filer->readPoint3d(&vertex);
  mJustification = Justification(justification);
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "multiline data is invalid");
  return filer->filerStatus();
}

// Per vertex and element one parameter: the length along the mitre to the
// element, which puts the elements where they are whatever the style says.
Kymo::ErrorStatus KyDbMline::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbMline");
  filer->writeString(2, mStyleName);
  // The style's id is written only when the filer's drawing has a style of that name; the reader
  // goes by the name alone.
  if (const KyDbObjectId style = kydbMlineStyleNamed(filer->database(), mStyleName);
      !style.isNull())
    filer->writeObjectId(340, style);
  filer->writeDouble(40, mScale);
  filer->writeInt16(70, mJustification);
  // A closed line with vertices and no start caps gives 1 + 2 + 4 = 7. The reader ignores the
  // first bit and counts the vertices.
  filer->writeInt16(71, static_cast<std::int16_t>(
                            (mVertices.empty() ? 0 : kHasVertices) | (mClosed ? kClosed : 0) |
                            (mNoStartCaps ? kNoStartCaps : 0) | (mNoEndCaps ? kNoEndCaps : 0)));
  filer->writeInt16(72, static_cast<std::int16_t>(std::min<std::size_t>(mVertices.size(), 32767)));
  filer->writeInt16(73, static_cast<std::int16_t>(mOffsets.size()));
  filer->writePoint3d(10, mVertices.empty() ? KyGePoint3d() : mVertices.front());
  filer->writeVector3d(210, mNormal);
  const std::vector<Joint> at = joints();
  for (std::size_t i = 0; i < mVertices.size(); ++i) {
    filer->writePoint3d(11, mVertices[i]);
    filer->writeVector3d(12, at[i].direction);
    filer->writeVector3d(13, at[i].miter);
    for (std::size_t e = 0; e < mOffsets.size(); ++e) {
      // Each element gets one parameter and no fill parameters. An element placed at 0.5 has the
      // parameter 0.707 at a right-angle corner.
      filer->writeInt16(74, 1);
      filer->writeDouble(41, placedOffset(e) * at[i].stretch);
      filer->writeInt16(75, 0);
    }
  }
  return filer->filerStatus();
}

// Without the host's offsets, the first vertex's parameters give offsets that
// put the elements where the file has them.
Kymo::ErrorStatus KyDbMline::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Starting at -1 makes a file without an element count fail the check below.
  std::int64_t vertexCount = 0, elementCount = -1;
  std::vector<double> offsets, firstParams;
  bool expectFirstParam = false;
  mVertices.clear();
  kydbReadDxfGroups(filer, "KyDbMline", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 2:
      mStyleName = item.asString();
      return true;
    case 40:
      mScale = item.asDouble();
      return true;
    case 70:
      // Clamped before the cast so that an oversized value can't wrap round to a small one: 256
      // becomes 255, not 0, and isValid() judges it.
      mJustification = Justification(std::clamp<std::int64_t>(item.asInt(), 0, 255));
      return true;
    case 71:
      mClosed = item.asInt() & kClosed;
      mNoStartCaps = item.asInt() & kNoStartCaps;
      mNoEndCaps = item.asInt() & kNoEndCaps;
      return true;
    case 72:
      vertexCount = item.asInt();
      return true;
    case 73:
      elementCount = item.asInt();
      return true;
    case 49:
      offsets.push_back(item.asDouble());
      return true;
    case 210:
      mNormal = kydbUnitOf(item.asPoint().asVector());
      return true;
    case 11:
      mVertices.push_back(item.asPoint());
      return true;
    case 74:
      // Only the first vertex is used, and only the first 41 after each 74, which is the element's
      // place along the mitre; further parameters of the same element are skipped.
      expectFirstParam = mVertices.size() == 1;
      return true;
    case 41:
      if (expectFirstParam)
        firstParams.push_back(item.asDouble());
      expectFirstParam = false;
      return true;
    // Known groups whose values aren't needed: directions and mitres are worked out anew from the
    // vertices by joints().
    case 10:
    case 12:
    case 13:
    case 42:
    case 75:
    case 340:
      return true;
    }
    return false;
  });
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (std::size_t(vertexCount) != mVertices.size() || elementCount < 1 ||
      std::size_t(elementCount) > kMaxElements ||
      (!offsets.empty() && offsets.size() != std::size_t(elementCount))) {
    filer->setError(Kymo::eInvalidDxfCode, "multiline counts don't match its data");
    return filer->filerStatus();
  }
  // Scale and normal are checked first because the derivation divides by one and joints() builds
  // on the other. A full set of parameters also means there is a vertex for front() to return.
  if (offsets.empty() && firstParams.size() == std::size_t(elementCount) && isScale(mScale) &&
      kydbIsDirection(mNormal)) {
    const Joint first = joints().front();
    // Undoes what dxfOutFields() did: with scale 2 and stretch 1, parameters 0 and -2 give offsets
    // 0 and -1. The mark set below lets takeStyleOffsets() replace them.
    for (double param : firstParams)
      offsets.push_back(param / first.stretch / mScale);
    mOffsetsJustified = true;
  }
  // With neither offsets nor a full set of parameters, all elements fall on the vertex line, but
  // their number is kept.
  mOffsets = offsets.empty() ? std::vector<double>(std::size_t(elementCount), 0.0) : offsets;
  if (!isValid())
    filer->setError(Kymo::eInvalidDxfCode, "multiline data is invalid");
  return filer->filerStatus();
}
