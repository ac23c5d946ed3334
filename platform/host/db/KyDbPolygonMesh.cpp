// KyDbPolygonMesh.cpp - mesh vertices, the vertices a mesh owns, and the polygon mesh.
#include "KyDbPolygonMesh.h"

#include <algorithm>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Stores and files meshes whose vertices are database objects of their own. KyDbVertexMesh passes
// moving, measuring and erasing on to the owned items, while KyDbPolygonMesh adds the surface
// type, the M and N sizes, the densities and the closed flags. The sizes and the owned vertices
// are set independently; grid() is where they are compared. Both filing formats let the base class
// go first, and each reader depends on its writer's order or group codes.
KYRX_DEFINE_MEMBERS_DXF(KyDbPolygonMeshVertex, KyDbVertex, 0, 0, 0,
                        KYDB_CREATOR(KyDbPolygonMeshVertex), "VERTEX", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbPolygonMesh, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbPolygonMesh),
                        "POLYLINE", nullptr)

namespace {
// POLYLINE flags of a polygon mesh.
constexpr int kMeshClosedM = 1, kMeshFitted = 4, kMeshClosedN = 32, kMeshFlag = 16;
// DXF smooth-surface types of the mesh types.
constexpr int kSurfaceCodes[] = {0, 5, 6, 8};

// Takes 64 bits so that a value from a DXF group is tested before it is narrowed to int. 32767
// passes, 32768 and -1 do not, so every count that passes can later be written as a 16-bit integer
// without loss.
bool isCount(std::int64_t value)
{
  return value >= 0 && value <= KyDbPolygonMesh::kMaxCount;
}
} // namespace

// ---- mesh vertices ----

Kymo::ErrorStatus KyDbPolygonMeshVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutVertex(filer, "KyDbPolygonMeshVertex", 64);
}

Kymo::ErrorStatus KyDbPolygonMeshVertex::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInVertex(filer, "KyDbPolygonMeshVertex");
}

// ---- what a mesh owns ----

Kymo::ErrorStatus KyDbVertexMesh::transformBy(const KyGeMatrix3d& xform)
{
  // A singular transform is refused before the first vertex moves, so a failure here leaves the
  // mesh whole.
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  // Face records only name vertices: nothing of theirs moves.
  return moveOwned<KyDbEntity>(
      [](KyDbObjectId id) {
        // dynamic_cast gives null for a null pointer too, so an id that yields no object is passed
        // over like a face record.
        return dynamic_cast<const KyDbWorldVertex*>(KyDbAccess::object(id)) != nullptr;
      },
      [&xform](KyDbEntity& vertex) { vertex.transformBy(xform); });
}

Kymo::ErrorStatus KyDbVertexMesh::getGeomExtents(KyDbExtents& extents) const
{
  return ownedExtents(extents);
}

// The vertices share the fate of their mesh.
Kymo::ErrorStatus KyDbVertexMesh::subErase(bool erasing)
{
  // The base class decides first: if it refuses, the owned items keep their state. The same flag
  // then goes down to them, so false reaches them as well as true.
  if (auto es = KyDbEntity::subErase(erasing); es != Kymo::eOk)
    return es;
  eraseOwned(erasing);
  return Kymo::eOk;
}

// Callers write their subclass marker first and pass the complete flag word. Group 66 announces
// that vertices follow, and group 10 is only a placeholder point, which is why the polygon mesh
// reader accepts both and stores neither.
void KyDbVertexMesh::dxfOutHead(KyDbDxfFiler* filer, int flags)
{
  filer->writeInt16(66, 1);
  filer->writePoint3d(10, KyGePoint3d());
  filer->writeInt16(70, static_cast<std::int16_t>(flags));
}

// ---- polygon mesh ----

KyDbPolygonMesh::KyDbPolygonMesh(PolyMeshType type, int mSize, int nSize, bool mClosed,
                                 bool nClosed)
    : mType(type <= kBezierSurfaceMesh ? type : kSimpleMesh), mM(isCount(mSize) ? mSize : 0),
      mN(isCount(nSize) ? nSize : 0), mClosedM(mClosed), mClosedN(nClosed)
{
}

// Ownership of the vertex moves into the call. The number of vertices is not compared with M x N
// here, so sizes may be set before or after the vertices are added.
Kymo::ErrorStatus KyDbPolygonMesh::appendVertex(KyDbObjectId& id,
                                                std::unique_ptr<KyDbPolygonMeshVertex> vertex)
{
  return addOwned(id, std::move(vertex));
}

Kymo::ErrorStatus KyDbPolygonMesh::setPolyMeshType(PolyMeshType type)
{
  // The type later indexes kSurfaceCodes in dxfOutFields, so a value past the last enumerator
  // would read beyond that table.
  if (type > kBezierSurfaceMesh)
    return Kymo::eInvalidInput;
  return setField(mType, type);
}

Kymo::ErrorStatus KyDbPolygonMesh::setSize(int mSize, int nSize)
{
  // Both sizes are checked before either is stored, so a bad N never leaves a new M behind. The
  // vertices stay as they are; grid() is empty until their number fits the new sizes.
  if (!isCount(mSize) || !isCount(nSize))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mM = mSize;
  mN = nSize;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolygonMesh::setSurfaceDensity(int mDensity, int nDensity)
{
  // As with the sizes, both densities change or neither does. They play no part in grid().
  if (!isCount(mDensity) || !isCount(nDensity))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDensityM = mDensity;
  mDensityN = nDensity;
  return Kymo::eOk;
}

// Collects the control points in owned order and then compares only the total: a 3 x 4 mesh needs
// exactly 12, and with 11 the result is empty. A caller can't tell a mismatch from a mesh of size
// 0 by the result alone.
std::vector<KyGePoint3d> KyDbPolygonMesh::grid() const
{
  std::vector<KyGePoint3d> points;
  for (const KyDbVertex* vertex : ownedOf<KyDbPolygonMeshVertex>())
    if (vertex->vertexType() != KyDbVertex::kSplineFit)
      points.push_back(vertex->position());
  if (points.size() != std::size_t(mM) * std::size_t(mN))
    points.clear();
  return points;
}

// Tests the members after qdfInFields has filled them, since raw filed values bypass the setters.
// A 16-bit count can arrive negative and a type byte can be as high as 255.
bool KyDbPolygonMesh::hasValidCounts() const
{
  return mType <= kBezierSurfaceMesh && isCount(mM) && isCount(mN) && isCount(mDensityM) &&
         isCount(mDensityN);
}

void KyDbPolygonMesh::listData() const
{
  kyutPrintf("  M size %d  N size %d  %s in M  %s in N\n", mM, mN, mClosedM ? "Closed" : "Open",
             mClosedN ? "Closed" : "Open");
}

Kymo::ErrorStatus KyDbPolygonMesh::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The owned items stand between the base class data and the mesh's own fields; qdfInFields must
  // read them at the same place.
  writeOwned(filer);
  filer->writeUInt8(mType);
  for (int count : {mM, mN, mDensityM, mDensityN})
    filer->writeInt16(static_cast<std::int16_t>(count));
  filer->writeBool(mClosedM);
  return filer->writeBool(mClosedN);
}

Kymo::ErrorStatus KyDbPolygonMesh::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (readOwned(filer) != Kymo::eOk)
    return filer->filerStatus();
  std::uint8_t type = 0;
  filer->readUInt8(&type);
  // The fields are int but filed as 16 bits, so each goes through a local of the filed width. The
  // order of this list must match the one in qdfOutFields.
  for (int* count : {&mM, &mN, &mDensityM, &mDensityN}) {
    std::int16_t value = 0;
    filer->readInt16(&value);
    *count = value;
  }
  filer->readBool(&mClosedM);
  filer->readBool(&mClosedN);
  mType = PolyMeshType(type);
  // The check runs only when reading succeeded, so an earlier filer error is not replaced by this
  // one.
  if (filer->filerStatus() == Kymo::eOk && !hasValidCounts())
    filer->setError(Kymo::eInvalidInput, "polygon mesh type or sizes are invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPolygonMesh::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbPolygonMesh");
  // Fit vertices are owned but left out of grid(), so the two numbers differ when there are any: 9
  // control points with 16 fit vertices give 9 against 25.
  const bool fitted = grid().size() != ownedOf<KyDbPolygonMeshVertex>().size();
  // A mesh closed only in M and without fit vertices gets 16 + 1 = 17; closed both ways and fitted
  // it gets 53.
  dxfOutHead(filer, kMeshFlag | (mClosedM ? kMeshClosedM : 0) | (mClosedN ? kMeshClosedN : 0) |
                        (fitted ? kMeshFitted : 0));
  filer->writeInt16(71, static_cast<std::int16_t>(mM));
  filer->writeInt16(72, static_cast<std::int16_t>(mN));
  filer->writeInt16(73, static_cast<std::int16_t>(mDensityM));
  filer->writeInt16(74, static_cast<std::int16_t>(mDensityN));
  return filer->writeInt16(75, static_cast<std::int16_t>(kSurfaceCodes[mType]));
}

Kymo::ErrorStatus KyDbPolygonMesh::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Stays false once any count was bad, so a later good one can't hide it. The error is raised
  // after the groups have been read.
  bool countsOk = true;
  kydbReadDxfGroups(filer, "KyDbPolygonMesh", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 66:
    case 10:
      return true; // the vertices follow as entities of their own
    case 70:
      mClosedM = item.asInt() & kMeshClosedM;
      mClosedN = item.asInt() & kMeshClosedN;
      return true;
    case 71:
    case 72:
    case 73:
    case 74: {
      // The group code picks the field: 71 gives index 0, the M size, and 74 gives index 3, the N
      // density. A value out of range is stored as 0.
      int* counts[] = {&mM, &mN, &mDensityM, &mDensityN};
      countsOk = countsOk && isCount(item.asInt());
      *counts[item.code - 71] = isCount(item.asInt()) ? int(item.asInt()) : 0;
      return true;
    }
    case 75: {
      // Reverses the table lookup of dxfOutFields: code 6 is found at position 2, which is
      // kCubicSurfaceMesh. An unknown code makes a simple mesh instead of an error.
      const auto code = std::find(std::begin(kSurfaceCodes), std::end(kSurfaceCodes), item.asInt());
      mType = code == std::end(kSurfaceCodes) ? kSimpleMesh
                                              : PolyMeshType(code - std::begin(kSurfaceCodes));
      return true;
    }
    }
    return false;
  });
  if (filer->filerStatus() == Kymo::eOk && !countsOk)
    filer->setError(Kymo::eInvalidDxfCode, "polygon mesh sizes are out of range");
  return filer->filerStatus();
}
