// QorStorageShell.cpp - the shell record: validation of the face list, and
// filing of its optional attribute arrays under one table of flags and groups.
#include "QorStorageShell.h"

#include <cstdlib>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorFilingConvention.h"
#include "QorScaleInfo.h"

// Keeps a mesh as vertices and one flat face list, with optional arrays of attributes per face and
// per edge. countFaceList validates the list and yields the totals; setShell and both readers pass
// through it before they store anything, so mCounts describes the list held. The two forEach
// templates are the single table of flag bits and DXF groups, walked alike for building flags,
// checking lengths, reading and writing. Both readers fill locals and replace the members only
// when the whole record has proved valid.
KYRX_DEFINE_MEMBERS(QorStorageShell, QorGraphicsStorage, QorGraphicsStorage::kStorageVersion,
                    []() -> KyRxObject* { return new QorStorageShell; })
QOR_CLASS_INFO(QorStorageShell, QorGraphicsStorage, gQorCoreModule, -1, -1);

namespace {
// These two bits say that the edge or face structure exists at all; the table below gives each
// array its own bit. A structure whose arrays are all empty thus still survives filing.
constexpr std::uint32_t kHasEdgeData = 1;
constexpr std::uint32_t kHasFaceData = 64;
constexpr int kVertexCountGroup = 92;
constexpr int kFaceListSizeGroup = 94;
constexpr int kVertexGroup = 10;
constexpr int kFaceEntryGroup = 95;
constexpr int kFlagsGroup = 93;
constexpr unsigned kMissingGroupText = 13741;

// One attribute array: its flag bit and DXF group. Edge arrays first, then
// face arrays, in the order both formats file them.
template <class Edges, class Visit> void forEachEdgeArray(Edges& data, Visit&& visit)
{
  // The element types differ from array to array, so a visitor has to be generic. The binary form
  // puts no tag on an array: changing the order of these calls changes the file layout.
  visit(2u, 65, data.visibility);
  visit(4u, 62, data.colors);
  visit(8u, 91, data.markers);
  visit(16u, 344, data.linetypes);
  visit(32u, 342, data.layers);
}

template <class Faces, class Visit> void forEachFaceArray(Faces& data, Visit&& visit)
{
  // The face bits start at 128 because 64 stands for the face structure itself.
  visit(128u, 63, data.colors);
  visit(256u, 64, data.visibility);
  visit(512u, 90, data.markers);
  visit(1024u, 11, data.normals);
  visit(2048u, 343, data.layers);
}

// Native values, one overload per element type.
void qdfOut(KyDbQdfFiler* f, std::uint8_t v)
{
  f->writeUInt8(v);
}
void qdfOut(KyDbQdfFiler* f, std::int16_t v)
{
  f->writeInt16(v);
}
void qdfOut(KyDbQdfFiler* f, std::intptr_t v)
{
  // Pointer-sized integers are filed as 32 bits, which gives one layout on 32-bit and 64-bit
  // builds; a value has to fit in that width.
  f->writeInt32(static_cast<std::int32_t>(v));
}
void qdfOut(KyDbQdfFiler* f, KyDbObjectId v)
{
  f->writeHardPointerId(v);
}
void qdfOut(KyDbQdfFiler* f, const KyGeVector3d& v)
{
  f->writeVector3d(v);
}
void qdfIn(KyDbQdfFiler* f, std::uint8_t& v)
{
  f->readUInt8(&v);
}
void qdfIn(KyDbQdfFiler* f, std::int16_t& v)
{
  f->readInt16(&v);
}
void qdfIn(KyDbQdfFiler* f, KyDbObjectId& v)
{
  f->readHardPointerId(&v);
}
void qdfIn(KyDbQdfFiler* f, KyGeVector3d& v)
{
  f->readVector3d(&v);
}
void qdfIn(KyDbQdfFiler* f, std::intptr_t& v)
{
  // The read needs a variable of exactly the filed width; the assignment then widens it with its
  // sign, so -1 stays -1.
  std::int32_t read = 0;
  f->readInt32(&read);
  v = read;
}

// DXF values.
void dxfOut(KyDbDxfFiler* f, int code, std::uint8_t v)
{
  // There is no byte overload in use for DXF: the value is widened to 16 bits here and narrowed
  // again by dxfTake.
  f->writeInt16(code, v);
}
void dxfOut(KyDbDxfFiler* f, int code, std::int16_t v)
{
  f->writeInt16(code, v);
}
void dxfOut(KyDbDxfFiler* f, int code, std::intptr_t v)
{
  f->writeInt32(code, static_cast<std::int32_t>(v));
}
void dxfOut(KyDbDxfFiler* f, int code, KyDbObjectId v)
{
  f->writeObjectId(code, v);
}
void dxfOut(KyDbDxfFiler* f, int code, const KyGeVector3d& v)
{
  f->writeVector3d(code, v);
}
void dxfTake(const KyDbDxfItem& item, std::uint8_t& v)
{
  v = static_cast<std::uint8_t>(item.asInt());
}
void dxfTake(const KyDbDxfItem& item, std::int16_t& v)
{
  v = static_cast<std::int16_t>(item.asInt());
}
void dxfTake(const KyDbDxfItem& item, std::intptr_t& v)
{
  v = static_cast<std::int32_t>(item.asInt());
}
void dxfTake(const KyDbDxfItem& item, KyDbObjectId& v)
{
  v = item.asObjectId();
}
void dxfTake(const KyDbDxfItem& item, KyGeVector3d& v)
{
  v = item.asPoint().asVector();
}

std::uint32_t flagsOf(const std::optional<QorShellEdgeData>& edges,
                      const std::optional<QorShellFaceData>& faces)
{
  std::uint32_t flags = 0;
  // An empty array gets no bit and is filed as absent. Edge data with colors alone gives 1 + 4 =
  // 5; face data with normals alone adds 64 + 1024, for 1093 in all.
  auto mark = [&flags](std::uint32_t flag, int, const auto& array) {
    if (!array.empty())
      flags |= flag;
  };
  if (edges) {
    flags |= kHasEdgeData;
    forEachEdgeArray(*edges, mark);
  }
  if (faces) {
    flags |= kHasFaceData;
    forEachFaceArray(*faces, mark);
  }
  return flags;
}

// Every array present holds one entry per face or edge.
bool fitsCounts(const std::optional<QorShellFaceData>& faces,
                const std::optional<QorShellEdgeData>& edges, QorShellCounts counts)
{
  bool fits = true;
  // Builds a visitor for one expected length. An empty array passes, since it means that the
  // attribute is not given; a single wrong length makes the whole result false.
  auto check = [&fits](std::size_t count) {
    return [&fits, count](std::uint32_t, int, const auto& array) {
      fits = fits && (array.empty() || array.size() == count);
    };
  };
  if (faces)
    forEachFaceArray(*faces, check(static_cast<std::size_t>(counts.faces)));
  if (edges)
    forEachEdgeArray(*edges, check(static_cast<std::size_t>(counts.edges)));
  return fits;
}

/// The strict DXF order: a group other than the expected one is reported
/// with its code, pushed back and fails the read.
class ShellDxfReader {
public:
  explicit ShellDxfReader(KyDbDxfFiler* filer) : mFiler(filer) {}
  bool next(int code, KyDbDxfItem& item)
  {
    // After the first failure each further call fails without touching the filer, so a caller can
    // read on and ask ok() once at the end.
    if (!mOk)
      return false;
    const Kymo::ErrorStatus es = mFiler->readItem(&item);
    if (es == Kymo::eOk && item.code == code)
      return true;
    // Only a group that was really read can be pushed back.
    if (es == Kymo::eOk)
      mFiler->pushBackItem();
    mFiler->setError(Kymo::eMissingDxfField, qorCoreMessage(kMissingGroupText, code));
    mOk = false;
    return false;
  }
  std::int64_t count(int code)
  {
    KyDbDxfItem item;
    // A failed read also gives 0, so only ok() tells it from a filed zero.
    return next(code, item) ? item.asInt() : 0;
  }
  template <class T> void array(int code, std::size_t count, std::vector<T>& values)
  {
    // Filled aside and moved at the end: a failure halfway leaves the target array as it was.
    std::vector<T> read(count);
    KyDbDxfItem item;
    for (T& value : read) {
      if (!next(code, item))
        return;
      dxfTake(item, value);
    }
    values = std::move(read);
  }
  bool ok() const { return mOk; }

private:
  KyDbDxfFiler* mFiler;
  bool mOk = true;
};
} // namespace

// The list is a run of faces, each a count followed by that many vertex indices. With four
// vertices, 3,0,1,2,-3,0,2,3 is read as a face at 0 and another at 4, giving 2 faces and 6 edges.
// A negative count is measured by its absolute value and counts as a face like the others. An
// empty list is valid and gives zero totals; nullopt means a broken list.
std::optional<QorShellCounts> QorStorageShell::countFaceList(std::span<const std::int32_t> faceList,
                                                             std::size_t vertexCount)
{
  QorShellCounts counts;
  std::size_t i = 0;
  while (i < faceList.size()) {
    const std::int32_t entry = faceList[i];
    // The absolute value of the smallest int32 does not fit in an int, so it has to be refused
    // before std::abs.
    if (entry == std::numeric_limits<std::int32_t>::min())
      return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(std::abs(entry));
    // The n indices must fit behind the count. At i = 4 in a list of 8, three entries are left: n
    // = 3 passes and n = 4 fails. A count of 0 passes as a face without edges.
    if (n >= faceList.size() - i)
      return std::nullopt;
    for (std::size_t k = 1; k <= n; ++k)
      if (faceList[i + k] < 0 || static_cast<std::size_t>(faceList[i + k]) >= vertexCount)
        return std::nullopt;
    // Tested before the addition, because a signed overflow would be undefined. The cast is exact,
    // as n came from an int32.
    if (counts.edges > std::numeric_limits<int>::max() - static_cast<int>(n))
      return std::nullopt;
    counts.faces += 1;
    counts.edges += static_cast<int>(n);
    i += n + 1;
  }
  return counts;
}

Kymo::ErrorStatus QorStorageShell::setShell(std::vector<KyGePoint3d> vertices,
                                            std::vector<std::int32_t> faceList,
                                            std::optional<QorShellFaceData> faceData,
                                            std::optional<QorShellEdgeData> edgeData)
{
  // Counts, lengths and write access are all settled before the first member changes, so a refused
  // shell leaves the old one whole.
  const auto counts = countFaceList(faceList, vertices.size());
  if (!counts || !fitsCounts(faceData, edgeData, *counts))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices = std::move(vertices);
  mFaceList = std::move(faceList);
  mFaceData = std::move(faceData);
  mEdgeData = std::move(edgeData);
  mCounts = *counts;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::setFaceData(std::optional<QorShellFaceData> faceData)
{
  // Measured against the face list now held, so the shell has to be set first. An empty optional
  // passes and removes the face data.
  if (!fitsCounts(faceData, std::nullopt, mCounts))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFaceData = std::move(faceData);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::setEdgeData(std::optional<QorShellEdgeData> edgeData)
{
  // Each face has its own edges here, so an edge shared by two faces needs two entries in an
  // array.
  if (!fitsCounts(std::nullopt, edgeData, mCounts))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mEdgeData = std::move(edgeData);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::addToExtents(KyDbExtents& extents) const
{
  // Takes every vertex, including those that no face refers to.
  for (const KyGePoint3d& vertex : mVertices)
    extents.addPoint(vertex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = beginScale(scale); es != Kymo::eOk)
    return es;
  // The face list holds indices, not positions, so it and mCounts stay valid.
  scalePoints(mVertices, scale.scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGraphicsStorage::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorStorageShell::cast(other);
  mVertices = source->mVertices;
  mFaceList = source->mFaceList;
  mFaceData = source->mFaceData;
  mEdgeData = source->mEdgeData;
  mCounts = source->mCounts;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutKind(filer); es != Kymo::eOk)
    return es;
  // Both sizes come first because the reader allocates its two vectors before it reads any
  // element.
  filer->writeUInt32(static_cast<std::uint32_t>(mVertices.size()));
  filer->writeUInt32(static_cast<std::uint32_t>(mFaceList.size()));
  for (const KyGePoint3d& vertex : mVertices)
    filer->writePoint3d(vertex);
  for (std::int32_t entry : mFaceList)
    filer->writeInt32(entry);
  // The flags must precede the arrays, which carry no length: the reader learns from the flags
  // which ones follow and from the face list how long they are.
  filer->writeUInt32(flagsOf(mEdgeData, mFaceData));
  auto write = [filer](std::uint32_t, int, const auto& array) {
    for (const auto& value : array)
      qdfOut(filer, value);
  };
  if (mEdgeData)
    forEachEdgeArray(*mEdgeData, write);
  if (mFaceData)
    forEachFaceArray(*mFaceData, write);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStorageShell::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = qdfInKind(filer); es != Kymo::eOk)
    return es;
  std::uint32_t vertexCount = 0, listSize = 0, flags = 0;
  // The second argument is the size of one element in the file, 24 bytes for a vertex and 4 for a
  // list entry. Both counts must be accepted before they size the vectors.
  if (filer->readCount(&vertexCount, 3 * sizeof(double)) != Kymo::eOk ||
      filer->readCount(&listSize, sizeof(std::int32_t)) != Kymo::eOk)
    return filer->filerStatus();
  std::vector<KyGePoint3d> vertices(vertexCount);
  std::vector<std::int32_t> faceList(listSize);
  for (KyGePoint3d& vertex : vertices)
    filer->readPoint3d(&vertex);
  for (std::int32_t& entry : faceList)
    filer->readInt32(&entry);
  filer->readUInt32(&flags);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Has to run before the attributes are read, since their lengths come from these totals.
  const auto counts = countFaceList(faceList, vertices.size());
  if (!counts)
    return qorQdfFail(filer, Kymo::eInvalidInput, "shell loops outside its face list or vertices");
  std::optional<QorShellEdgeData> edges;
  std::optional<QorShellFaceData> faces;
  auto readArrays = [&](std::size_t count) {
    // The count is captured by value because it is a parameter of the outer lambda, gone by the
    // time the visitor runs; the other captures are locals of the method. Once the filer has
    // failed, the remaining arrays are skipped.
    return [&, count](std::uint32_t flag, int, auto& array) {
      if (!(flags & flag) || filer->filerStatus() != Kymo::eOk)
        return;
      // Each value takes at least a byte: a count beyond the data is damage.
      if (count > filer->bytesRemaining()) {
        qorQdfFail(filer, Kymo::eOutOfRange, "shell attributes beyond the data");
        return;
      }
      array.resize(count);
      for (auto& value : array)
        qdfIn(filer, value);
    };
  };
  // The emplace creates the structure even if no array bit is set, which matches what flagsOf
  // writes for one with empty arrays.
  if (flags & kHasEdgeData)
    forEachEdgeArray(edges.emplace(), readArrays(static_cast<std::size_t>(counts->edges)));
  if (flags & kHasFaceData)
    forEachFaceArray(faces.emplace(), readArrays(static_cast<std::size_t>(counts->faces)));
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mVertices = std::move(vertices);
  mFaceList = std::move(faceList);
  mEdgeData = std::move(edges);
  mFaceData = std::move(faces);
  mCounts = *counts;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageShell::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutKind(filer, "QorStorageShell"); es != Kymo::eOk)
    return es;
  // The order of these writes is binding: ShellDxfReader fails on the first group that is not the
  // one expected.
  filer->writeInt32(kVertexCountGroup, static_cast<std::int32_t>(mVertices.size()));
  filer->writeInt32(kFaceListSizeGroup, static_cast<std::int32_t>(mFaceList.size()));
  for (const KyGePoint3d& vertex : mVertices)
    filer->writePoint3d(kVertexGroup, vertex);
  for (std::int32_t entry : mFaceList)
    filer->writeInt32(kFaceEntryGroup, entry);
  filer->writeInt32(kFlagsGroup, static_cast<std::int32_t>(flagsOf(mEdgeData, mFaceData)));
  auto write = [filer](std::uint32_t, int code, const auto& array) {
    for (const auto& value : array)
      dxfOut(filer, code, value);
  };
  if (mEdgeData)
    forEachEdgeArray(*mEdgeData, write);
  if (mFaceData)
    forEachFaceArray(*mFaceData, write);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStorageShell::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInKind(filer, "QorStorageShell"); es != Kymo::eOk)
    return es;
  ShellDxfReader reader(filer);
  // A missing group gives 0 here and passes the range test; the ok() check further down catches
  // it.
  const std::int64_t vertexCount = reader.count(kVertexCountGroup);
  const std::int64_t listSize = reader.count(kFaceListSizeGroup);
  // Every value is a group of its own, so no honest count exceeds int range.
  if (vertexCount < 0 || listSize < 0 || vertexCount > std::numeric_limits<std::int32_t>::max() ||
      listSize > std::numeric_limits<std::int32_t>::max())
    return qorDxfFail(filer, Kymo::eInvalidDxfCode, "shell with a negative count");
  std::vector<KyGePoint3d> vertices;
  std::vector<std::int32_t> faceList;
  KyDbDxfItem item;
  // Grows with the groups actually found, so a large stated count reserves nothing by itself. The
  // index is tested first, or the reader would ask for one vertex too many and fail.
  for (std::int64_t i = 0; i < vertexCount && reader.next(kVertexGroup, item); ++i)
    vertices.push_back(item.asPoint());
  for (std::int64_t i = 0; i < listSize && reader.next(kFaceEntryGroup, item); ++i)
    faceList.push_back(static_cast<std::int32_t>(item.asInt()));
  const auto flags = static_cast<std::uint32_t>(reader.count(kFlagsGroup));
  // The reader has already reported the missing group to the filer, so only a status is returned.
  if (!reader.ok())
    return Kymo::eInvalidDxfCode;
  const auto counts = countFaceList(faceList, vertices.size());
  if (!counts)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode,
                      "shell loops outside its face list or vertices");
  std::optional<QorShellEdgeData> edges;
  std::optional<QorShellFaceData> faces;
  auto readArrays = [&](std::size_t count) {
    return [&, count](std::uint32_t flag, int code, auto& array) {
      // Needs no status test of its own: after a failure the reader takes no more groups. The
      // length comes from a face list already read, so it is bounded by that list's size.
      if (flags & flag)
        reader.array(code, count, array);
    };
  };
  if (flags & kHasEdgeData)
    forEachEdgeArray(edges.emplace(), readArrays(static_cast<std::size_t>(counts->edges)));
  if (flags & kHasFaceData)
    forEachFaceArray(faces.emplace(), readArrays(static_cast<std::size_t>(counts->faces)));
  if (!reader.ok())
    return Kymo::eInvalidDxfCode;
  // From here on nothing can fail, so the five members change together and stay consistent.
  mVertices = std::move(vertices);
  mFaceList = std::move(faceList);
  mEdgeData = std::move(edges);
  mFaceData = std::move(faces);
  mCounts = *counts;
  return Kymo::eOk;
}
