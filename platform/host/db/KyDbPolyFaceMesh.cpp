// KyDbPolyFaceMesh.cpp - polyface vertices, face records and the mesh as a shell.
#include "KyDbPolyFaceMesh.h"

#include <algorithm>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Builds a mesh from one owned sequence that mixes vertices and face records, and getShell turns
// it into flat lists. A face names its corners by vertex number, counted from 1 among the live
// vertices in order, with 0 for an unused corner. Hidden edges are a mask, bit i for the edge that
// starts at corner i; in DXF the sign of the vertex number carries that bit. The qdf methods file
// the owned items along with the mesh, while its dxfOutFields writes only a head with counts.
KYRX_DEFINE_MEMBERS_DXF(KyDbPolyFaceMeshVertex, KyDbVertex, 0, 0, 0,
                        KYDB_CREATOR(KyDbPolyFaceMeshVertex), "VERTEX", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbFaceRecord, KyDbVertex, 0, 0, 0, KYDB_CREATOR(KyDbFaceRecord), "VERTEX",
                        nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbPolyFaceMesh, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbPolyFaceMesh),
                        "POLYLINE", nullptr)

namespace {
// DXF flags: a polyface mesh, its vertices (with the mesh-vertex bit) and its faces.
constexpr int kPolyFaceFlag = 64, kFaceFlag = 128;

// Guards both the index into mVertices and the shift that makes an edge's bit.
bool isCorner(int corner)
{
  return corner >= 0 && corner < 4;
}
} // namespace

// ---- vertices ----

Kymo::ErrorStatus KyDbPolyFaceMeshVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  // 128 + 64 = 192 marks a mesh vertex, while a face record writes 128 alone; both go out under
  // the name VERTEX, so the flags help tell them apart.
  return dxfOutVertex(filer, "KyDbPolyFaceMeshVertex", kFaceFlag | kPolyFaceFlag);
}

Kymo::ErrorStatus KyDbPolyFaceMeshVertex::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInVertex(filer, "KyDbPolyFaceMeshVertex");
}

// ---- face records ----

KyDbFaceRecord::KyDbFaceRecord(int first, int second, int third, int fourth)
{
  const int corners[] = {first, second, third, fourth};
  // Numbers are kept non-negative and within 16 bits: -3 becomes 0, an unused corner, and 40000
  // becomes 32767.
  for (int i = 0; i < 4; ++i)
    mVertices[i] = static_cast<std::int16_t>(std::clamp(corners[i], 0, 32767));
}

Kymo::ErrorStatus KyDbFaceRecord::getVertexAt(int corner, std::int16_t& vertex) const
{
  if (!isCorner(corner))
    return Kymo::eInvalidIndex;
  vertex = mVertices[corner];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFaceRecord::setVertexAt(int corner, std::int16_t vertex)
{
  if (!isCorner(corner))
    return Kymo::eInvalidIndex;
  // A negative number would clash with the sign that hides an edge in DXF; hiding goes through
  // setEdgeVisible instead.
  if (vertex < 0)
    return Kymo::eInvalidInput;
  return setField(mVertices[corner], vertex);
}

Kymo::ErrorStatus KyDbFaceRecord::isEdgeVisibleAt(int corner, bool& visible) const
{
  if (!isCorner(corner))
    return Kymo::eInvalidIndex;
  // A set bit hides the edge: with mask 4 only corner 2 answers false.
  visible = !(mInvisibleEdges & (1 << corner));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFaceRecord::setEdgeVisible(int corner, bool visible)
{
  if (!isCorner(corner))
    return Kymo::eInvalidIndex;
  const auto bit = static_cast<std::uint8_t>(1 << corner);
  // From mask 5, showing corner 2 leaves 1, and hiding corner 1 gives 7.
  return setField(mInvisibleEdges,
                  std::uint8_t(visible ? mInvisibleEdges & ~bit : mInvisibleEdges | bit));
}

void KyDbFaceRecord::listData() const
{
  kyutPrintf("  face of vertices %d %d %d %d\n", mVertices[0], mVertices[1], mVertices[2],
             mVertices[3]);
}

Kymo::ErrorStatus KyDbFaceRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbVertex::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Four numbers, then the mask: qdfInFields reads them back in this order.
  for (std::int16_t vertex : mVertices)
    filer->writeInt16(vertex);
  return filer->writeUInt8(mInvisibleEdges);
}

Kymo::ErrorStatus KyDbFaceRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbVertex::qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (std::int16_t& vertex : mVertices)
    filer->readInt16(&vertex);
  filer->readUInt8(&mInvisibleEdges);
  // A mask above 15 has bits beyond the four corners. The test waits for a good read so that an
  // earlier error stands.
  if (filer->filerStatus() == Kymo::eOk &&
      (mInvisibleEdges > 15 ||
       std::any_of(mVertices.begin(), mVertices.end(), [](std::int16_t v) { return v < 0; })))
    filer->setError(Kymo::eInvalidInput, "face record is invalid");
  return filer->filerStatus();
}

// DXF gives an invisible edge by the sign of its first corner's number.
Kymo::ErrorStatus KyDbFaceRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbVertex::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbFaceRecord");
  // The origin only fills the position group; dxfInFields skips over it.
  filer->writePoint3d(10, KyGePoint3d());
  filer->writeInt16(70, kFaceFlag);
  // Corners 1, 2, 3, 0 with mask 2 go out as 1, -2, 3, 0 in groups 71 to 74. An unused corner is 0
  // with or without its bit, as zero has no sign.
  for (int i = 0; i < 4; ++i)
    filer->writeInt16(71 + i, static_cast<std::int16_t>(mInvisibleEdges & (1 << i) ? -mVertices[i]
                                                                                   : mVertices[i]));
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbFaceRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbVertex::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbReadDxfGroups(filer, "KyDbFaceRecord", [this, filer](const KyDbDxfItem& item) {
    // Claimed as known but not stored: neither says anything about the corners.
    if (item.code == 10 || item.code == 70)
      return true;
    if (item.code < 71 || item.code > 74)
      return false;
    const std::int64_t value = item.asInt();
    // -32768 is left out as well, since its magnitude does not fit 16 bits.
    if (value < -32767 || value > 32767) {
      filer->setError(Kymo::eInvalidDxfCode, "face record names no vertex");
      return true;
    }
    const int corner = item.code - 71;
    mVertices[corner] = static_cast<std::int16_t>(value < 0 ? -value : value);
    // A positive number clears the bit as well, so the mask follows the group just read: -2 in
    // group 72 gives corner 1 the number 2 and sets bit 1, and a plain 2 clears it.
    mInvisibleEdges =
        std::uint8_t(value < 0 ? mInvisibleEdges | 1 << corner : mInvisibleEdges & ~(1 << corner));
    return true;
  });
}

// ---- the mesh ----

Kymo::ErrorStatus KyDbPolyFaceMesh::appendVertex(KyDbObjectId& id,
                                                 std::unique_ptr<KyDbPolyFaceMeshVertex> vertex)
{
  // After the last vertex in the sequence, so face numbers already given stay right.
  std::size_t at = 0, i = 0;
  // Erased items are walked too, because the position counts every handle. For vertex, vertex,
  // face, face the result is 2, just before the faces; with no vertex yet it stays 0, ahead of any
  // faces.
  for (KyDbIdIterator it = vertexIterator(false); !it.done(); it.step(), ++i)
    if (!KyDbFaceRecord::cast(KyDbAccess::object(it.objectId())))
      at = i + 1;
  return addOwned(id, std::move(vertex), at);
}

Kymo::ErrorStatus KyDbPolyFaceMesh::appendFaceRecord(KyDbObjectId& id,
                                                     std::unique_ptr<KyDbFaceRecord> face)
{
  // No position is given, so the face goes to the end; its place does not affect the vertex
  // numbers.
  return addOwned(id, std::move(face));
}

// ownedExtents asks this as well, so an item of another class adds nothing to the mesh's box.
bool KyDbPolyFaceMesh::takes(const KyDbEntity& item) const
{
  return KyDbPolyFaceMeshVertex::cast(&item) || KyDbFaceRecord::cast(&item);
}

std::size_t KyDbPolyFaceMesh::numVertices() const
{
  // Live vertices only, so this can be less than the number of vertex handles in the sequence.
  return ownedOf<KyDbPolyFaceMeshVertex>().size();
}

std::size_t KyDbPolyFaceMesh::numFaces() const
{
  return ownedOf<KyDbFaceRecord>().size();
}

// Each face adds its corner count and then its corners, counted from 0, to faceList, and one flag
// per corner to edgeVisibility. A face that can't be used is left out and the rest are still
// built, so the lists are filled even when eInvalidIndex comes back.
Kymo::ErrorStatus KyDbPolyFaceMesh::getShell(std::vector<KyGePoint3d>& points,
                                             std::vector<std::int32_t>& faceList,
                                             std::vector<std::uint8_t>& edgeVisibility) const
{
  points.clear();
  faceList.clear();
  edgeVisibility.clear();
  // Points come first because each face's numbers are checked against how many there are.
  for (const KyDbVertex* vertex : ownedOf<KyDbPolyFaceMeshVertex>())
    points.push_back(vertex->position());
  Kymo::ErrorStatus es = Kymo::eOk;
  for (const KyDbFaceRecord* face : ownedOf<KyDbFaceRecord>()) {
    std::vector<std::int32_t> corners;
    std::vector<std::uint8_t> edges;
    bool named = true;
    for (int i = 0; i < 4; ++i) {
      std::int16_t number = 0;
      bool visible = true;
      face->getVertexAt(i, number);
      face->isEdgeVisibleAt(i, visible);
      // Numbers start at 1, so one equal to the count is still good: with 4 points, 4 names the
      // last and 5 rules out the whole face.
      named = named && std::size_t(number) <= points.size();
      // An unused corner drops its edge flag too, which keeps both lists in step.
      if (number > 0) {
        corners.push_back(number - 1);
        edges.push_back(visible);
      }
    }
    if (!named || corners.size() < 3) {
      es = Kymo::eInvalidIndex;
      continue;
    }
    // A face of 1, 2, 3, 0 adds 3, 0, 1, 2 here and three flags below.
    faceList.push_back(std::int32_t(corners.size()));
    faceList.insert(faceList.end(), corners.begin(), corners.end());
    edgeVisibility.insert(edgeVisibility.end(), edges.begin(), edges.end());
  }
  return es;
}

void KyDbPolyFaceMesh::listData() const
{
  kyutPrintf("  %zu vertices  %zu faces\n", numVertices(), numFaces());
}

Kymo::ErrorStatus KyDbPolyFaceMesh::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  writeOwned(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPolyFaceMesh::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return readOwned(filer);
}

Kymo::ErrorStatus KyDbPolyFaceMesh::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbPolyFaceMesh");
  dxfOutHead(filer, kPolyFaceFlag);
  // The group holds 16 bits, so 40000 vertices are written as 32767.
  filer->writeInt16(71, static_cast<std::int16_t>(std::min<std::size_t>(numVertices(), 32767)));
  return filer->writeInt16(72, static_cast<std::int16_t>(std::min<std::size_t>(numFaces(), 32767)));
}

// The counts of the head are the writer's; the records that follow are what counts.
Kymo::ErrorStatus KyDbPolyFaceMesh::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbReadDxfGroups(filer, "KyDbPolyFaceMesh", [](const KyDbDxfItem& item) {
    // Claimed so that they count as known groups, but none of their values is kept.
    return item.code == 66 || item.code == 10 || item.code == 70 || item.code == 71 ||
           item.code == 72;
  });
}
