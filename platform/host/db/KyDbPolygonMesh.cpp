// KyDbPolygonMesh.cpp - mesh vertices, the vertices a mesh owns, and the polygon mesh.
#include "KyDbPolygonMesh.h"

#include <algorithm>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbPolygonMeshVertex, KyDbVertex, 0, 0, 0,
                        KYDB_CREATOR(KyDbPolygonMeshVertex), "VERTEX", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbPolygonMesh, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbPolygonMesh),
                        "POLYLINE", nullptr)

namespace {
// DXF vertex flags of the vertex types, and the POLYLINE flags of a polygon mesh.
constexpr int kFlagFit = 8, kFlagControl = 16;
constexpr int kMeshClosedM = 1, kMeshFitted = 4, kMeshClosedN = 32, kMeshFlag = 16;
// DXF smooth-surface types of the mesh types.
constexpr int kSurfaceCodes[] = {0, 5, 6, 8};

bool isCount(std::int64_t value)
{
  return value >= 0 && value <= KyDbPolygonMesh::kMaxCount;
}
} // namespace

// ---- vertices at world points ----

Kymo::ErrorStatus KyDbWorldVertex::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition.transformBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbWorldVertex::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents(mPosition, mPosition);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbWorldVertex::dxfOutVertex(KyDbDxfFiler* filer, const char* subclass,
                                                int kindFlags) const
{
  if (auto es = KyDbVertex::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(subclass);
  filer->writePoint3d(10, mPosition);
  const int typeFlags = mType == kSplineControl ? kFlagControl : mType == kSplineFit ? kFlagFit : 0;
  return filer->writeInt16(70, static_cast<std::int16_t>(kindFlags | typeFlags));
}

Kymo::ErrorStatus KyDbWorldVertex::dxfInVertex(KyDbDxfFiler* filer, const char* subclass)
{
  if (auto es = KyDbVertex::dxfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadDxfGroups(filer, subclass, [this](const KyDbDxfItem& item) {
    if (item.code == 10)
      mPosition = item.asPoint();
    else if (item.code == 70)
      mType = item.asInt() & kFlagControl ? kSplineControl
              : item.asInt() & kFlagFit   ? kSplineFit
                                          : kSimple;
    else
      return false;
    return true;
  });
  if (filer->filerStatus() == Kymo::eOk && !kydbIsFinite(mPosition))
    filer->setError(Kymo::eInvalidDxfCode, "vertex position is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPolygonMeshVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutVertex(filer, "KyDbPolygonMeshVertex", 64);
}

Kymo::ErrorStatus KyDbPolygonMeshVertex::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInVertex(filer, "KyDbPolygonMeshVertex");
}

// ---- what a mesh owns ----

Kymo::ErrorStatus KyDbVertexMesh::addOwned(KyDbObjectId& id, std::unique_ptr<KyDbVertex> item,
                                           std::size_t at)
{
  id = {};
  if (!item)
    return Kymo::eNullPtr;
  if (!database())
    return Kymo::eNoDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = database()->addObject(std::move(item), id, objectId()); es != Kymo::eOk)
    return es;
  mSequence.insert(mSequence.begin() + std::ptrdiff_t(std::min(at, mSequence.size())),
                   id.handle().value());
  return Kymo::eOk;
}

KyDbIdIterator KyDbVertexMesh::vertexIterator(bool skipErased) const
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(mSequence.size());
  for (std::uint64_t handle : mSequence)
    ids.push_back(database() ? KyDbObjectId(database()->serial(), KyDbHandle(handle))
                             : KyDbObjectId());
  return KyDbIdIterator(std::move(ids), skipErased);
}

std::vector<const KyDbVertex*> KyDbVertexMesh::items(KyRxClass* itemClass) const
{
  std::vector<const KyDbVertex*> found;
  for (KyDbIdIterator it = vertexIterator(); !it.done(); it.step())
    if (const KyDbObject* object = KyDbAccess::object(it.objectId());
        object && object->isKindOf(itemClass))
      found.push_back(static_cast<const KyDbVertex*>(object));
  return found;
}

Kymo::ErrorStatus KyDbVertexMesh::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  // Every vertex opens before any moves, so a refused one leaves the mesh whole.
  std::vector<std::unique_ptr<KyDbOpenGuard<KyDbEntity>>> opened;
  for (KyDbIdIterator it = vertexIterator(); !it.done(); it.step()) {
    // Face records only name vertices: nothing of theirs moves.
    if (!dynamic_cast<const KyDbWorldVertex*>(KyDbAccess::object(it.objectId())))
      continue;
    opened.push_back(
        std::make_unique<KyDbOpenGuard<KyDbEntity>>(it.objectId(), KyDbOpenMode::eForWrite));
    if (opened.back()->status() != Kymo::eOk)
      return opened.back()->status();
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (const auto& vertex : opened)
    vertex->get()->transformBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbVertexMesh::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  for (const KyDbVertex* vertex : items(KyDbVertex::desc())) {
    KyDbExtents part;
    if (vertex->getGeomExtents(part) == Kymo::eOk)
      extents.addExt(part);
  }
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

// The vertices share the fate of their mesh.
Kymo::ErrorStatus KyDbVertexMesh::subErase(bool erasing)
{
  if (auto es = KyDbEntity::subErase(erasing); es != Kymo::eOk)
    return es;
  for (KyDbIdIterator it = vertexIterator(false); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbObject> item(it.objectId(), KyDbOpenMode::eForWrite, true);
    if (item && item->isErased() != erasing)
      item->erase(erasing);
  }
  return Kymo::eOk;
}

void KyDbVertexMesh::writeOwned(KyDbQdfFiler* filer) const
{
  kydbWriteOwned(filer, *this, mSequence);
}

Kymo::ErrorStatus KyDbVertexMesh::readOwned(KyDbQdfFiler* filer)
{
  return kydbReadOwned(filer, mSequence);
}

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

Kymo::ErrorStatus KyDbPolygonMesh::appendVertex(KyDbObjectId& id,
                                                std::unique_ptr<KyDbPolygonMeshVertex> vertex)
{
  return addOwned(id, std::move(vertex), mSequence.size());
}

Kymo::ErrorStatus KyDbPolygonMesh::setPolyMeshType(PolyMeshType type)
{
  if (type > kBezierSurfaceMesh)
    return Kymo::eInvalidInput;
  return setField(mType, type);
}

Kymo::ErrorStatus KyDbPolygonMesh::setSize(int mSize, int nSize)
{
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
  if (!isCount(mDensity) || !isCount(nDensity))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDensityM = mDensity;
  mDensityN = nDensity;
  return Kymo::eOk;
}

std::vector<KyGePoint3d> KyDbPolygonMesh::grid() const
{
  std::vector<KyGePoint3d> points;
  for (const KyDbVertex* vertex : items(KyDbPolygonMeshVertex::desc()))
    if (vertex->vertexType() != KyDbVertex::kSplineFit)
      points.push_back(vertex->position());
  if (points.size() != std::size_t(mM) * std::size_t(mN))
    points.clear();
  return points;
}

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
  for (int* count : {&mM, &mN, &mDensityM, &mDensityN}) {
    std::int16_t value = 0;
    filer->readInt16(&value);
    *count = value;
  }
  filer->readBool(&mClosedM);
  filer->readBool(&mClosedN);
  mType = PolyMeshType(type);
  if (filer->filerStatus() == Kymo::eOk && !hasValidCounts())
    filer->setError(Kymo::eInvalidInput, "polygon mesh type or sizes are invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPolygonMesh::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbPolygonMesh");
  const bool fitted = grid().size() != items(KyDbPolygonMeshVertex::desc()).size();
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
      int* counts[] = {&mM, &mN, &mDensityM, &mDensityN};
      countsOk = countsOk && isCount(item.asInt());
      *counts[item.code - 71] = isCount(item.asInt()) ? int(item.asInt()) : 0;
      return true;
    }
    case 75: {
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
