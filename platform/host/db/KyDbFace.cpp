// KyDbFace.cpp - 3d face corners, edge visibility and filing.
#include "KyDbFace.h"

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps four corner points and a four-bit mask in which a set bit hides an edge, so the default
// mask of 0 shows the whole outline. Indexed access goes through one range check, and the two edge
// setters share a helper that rewrites the mask. Filing writes the corners in index order and then
// the mask; the readers expect that same order or the same group codes, so both sides must change
// together. A mask above 15 is refused from either file form.
KYRX_DEFINE_MEMBERS_DXF(KyDbFace, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbFace), "3DFACE", nullptr)

namespace {
bool isCorner(int index)
{
  return index >= 0 && index < 4;
}
} // namespace

Kymo::ErrorStatus KyDbFace::getVertexAt(int index, KyGePoint3d& point) const
{
  if (!isCorner(index))
    return Kymo::eInvalidIndex;
  point = mCorners[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFace::setVertexAt(int index, const KyGePoint3d& point)
{
  if (!isCorner(index))
    return Kymo::eInvalidIndex;
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mCorners[index], point);
}

Kymo::ErrorStatus KyDbFace::isEdgeVisibleAt(int index, bool& visible) const
{
  if (!isCorner(index))
    return Kymo::eInvalidIndex;
  // Bit i stands for edge i: mask 5 (binary 0101) hides edges 0 and 2, so index 2 tests bit 4 and
  // gives false.
  visible = !(mInvisibleEdges & (1u << index));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFace::setEdgeVisibility(int index, bool visible)
{
  if (!isCorner(index))
    return Kymo::eInvalidIndex;
  // Only this edge's bit changes: hiding edge 3 in mask 1 gives 9, and showing it again gives 1.
  const auto bit = static_cast<std::uint8_t>(1u << index);
  return setField(mInvisibleEdges, static_cast<std::uint8_t>(visible ? mInvisibleEdges & ~bit
                                                                     : mInvisibleEdges | bit));
}

Kymo::ErrorStatus KyDbFace::makeEdgeInvisibleAt(int index)
{
  return setEdgeVisibility(index, false);
}

Kymo::ErrorStatus KyDbFace::makeEdgeVisibleAt(int index)
{
  return setEdgeVisibility(index, true);
}

Kymo::ErrorStatus KyDbFace::transformBy(const KyGeMatrix3d& xform)
{
  // Both checks come before the first corner moves, so a refused transform leaves the face whole.
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& corner : mCorners)
    corner.transformBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbFace::getGeomExtents(KyDbExtents& extents) const
{
  // Starts from an empty box, so whatever the caller's extents held before doesn't widen the
  // result.
  extents = KyDbExtents();
  for (const KyGePoint3d& corner : mCorners)
    extents.addPoint(corner);
  return Kymo::eOk;
}

void KyDbFace::listData() const
{
  for (int i = 0; i < 4; ++i)
    kyutPrintf("  corner %d, %s\n", i + 1, kydbPointText(mCorners[i]).c_str());
}

Kymo::ErrorStatus KyDbFace::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  for (const KyGePoint3d& corner : mCorners)
    filer->writePoint3d(corner);
  return filer->writeUInt8(mInvisibleEdges);
}

Kymo::ErrorStatus KyDbFace::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& corner : mCorners)
    filer->readPoint3d(&corner);
  filer->readUInt8(&mInvisibleEdges);
  // Checked only after a good read, so an earlier read error keeps its own status.
  if (filer->filerStatus() == Kymo::eOk && mInvisibleEdges > 15)
    filer->setError(Kymo::eInvalidInput, "face edge flags out of range");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbFace::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbFace");
  for (int i = 0; i < 4; ++i)
    filer->writePoint3d(10 + i, mCorners[i]);
  return filer->writeInt16(70, mInvisibleEdges);
}

Kymo::ErrorStatus KyDbFace::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbReadDxfGroups(filer, "KyDbFace", [this, filer](const KyDbDxfItem& item) {
    // Codes 10 to 13 give corners 0 to 3, as dxfOutFields writes them. The mask is tested as a
    // full integer before the cast, since 257 would otherwise turn into a valid-looking 1.
    if (item.code >= 10 && item.code <= 13)
      mCorners[item.code - 10] = item.asPoint();
    else if (item.code != 70)
      return false;
    else if (item.asInt() >= 0 && item.asInt() <= 15)
      mInvisibleEdges = static_cast<std::uint8_t>(item.asInt());
    else
      filer->setError(Kymo::eInvalidDxfCode, "face edge flags out of range");
    return true;
  });
}
