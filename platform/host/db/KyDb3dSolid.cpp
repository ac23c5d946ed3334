// KyDb3dSolid.cpp - modeller bodies kept as bytes with their transform, and filing.
#include "KyDb3dSolid.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Files a modeller body as opaque bytes, a matrix and a box, in the native format and in DXF.
// Setting a body resets the matrix, later transforms only accumulate in it, and extents are worked
// out on demand by sending the box through it. Each reader mirrors its writer's order or group
// codes and refuses a matrix that is singular or not finite. The three registered classes share
// all of this and differ here only in name.
KYRX_DEFINE_MEMBERS_DXF(KyDb3dSolid, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDb3dSolid), "3DSOLID",
                        nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbRegion, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbRegion), "REGION",
                        nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbBody, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbBody), "BODY", nullptr)

namespace {
// DXF carries the bytes in chunks of this many.
constexpr std::size_t kChunk = 127;

// Both readers ask this ahead of isSingular(), so the singularity test only ever sees finite
// numbers.
bool isFiniteMatrix(const KyGeMatrix3d& m)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(m(r, c)))
        return false;
  return true;
}
} // namespace

Kymo::ErrorStatus KyDbModelerGeometry::setBody(std::vector<std::uint8_t> bytes,
                                               const KyDbExtents& bodyBox)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBytes = std::move(bytes);
  // The new bytes and box come in their own coordinates; keeping the old matrix would place the
  // new body by the moves of the one it replaces.
  mTransform.setToIdentity();
  mBox = bodyBox;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbModelerGeometry::transformBy(const KyGeMatrix3d& xform)
{
  // The readers refuse a singular matrix, so one accepted here would make a drawing that can't be
  // read back.
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The new transform acts after those already kept: a body moved 10 along x and then scaled by 2
  // about the origin has its own origin at x = 20, not 10.
  mTransform.preMultBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbModelerGeometry::getGeomExtents(KyDbExtents& extents) const
{
  if (mBox.isEmpty())
    return Kymo::eNotApplicable;
  extents = KyDbExtents();
  // The bits of the index pick the maximum or minimum per axis: corner 5 (binary 101) is max x,
  // min y, max z. All eight are needed because a rotation can make any of them the outermost, and
  // the result may be looser than the body itself.
  for (int corner = 0; corner < 8; ++corner) {
    KyGePoint3d p((corner & 1 ? mBox.maxPoint() : mBox.minPoint()).x,
                  (corner & 2 ? mBox.maxPoint() : mBox.minPoint()).y,
                  (corner & 4 ? mBox.maxPoint() : mBox.minPoint()).z);
    extents.addPoint(p.transformBy(mTransform));
  }
  return Kymo::eOk;
}

void KyDbModelerGeometry::listData() const
{
  kyutPrintf("  body of %zu bytes\n", mBytes.size());
}

Kymo::ErrorStatus KyDbModelerGeometry::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeBytes(mBytes.data(), mBytes.size());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      filer->writeDouble(mTransform(r, c));
  // Both points are written even for an empty box, so the record keeps one layout and this flag
  // alone tells the reader whether they count.
  filer->writeBool(!mBox.isEmpty());
  filer->writePoint3d(mBox.minPoint());
  return filer->writePoint3d(mBox.maxPoint());
}

Kymo::ErrorStatus KyDbModelerGeometry::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readBytes(&mBytes);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      filer->readDouble(&mTransform(r, c));
  bool hasBox = false;
  KyGePoint3d low, high;
  filer->readBool(&hasBox);
  filer->readPoint3d(&low);
  filer->readPoint3d(&high);
  mBox = hasBox ? KyDbExtents(low, high) : KyDbExtents();
  // Checked only while the filer is still good, so an earlier read error is not replaced by this
  // one.
  if (filer->filerStatus() == Kymo::eOk &&
      (!isFiniteMatrix(mTransform) || mTransform.isSingular() || !kydbIsFinite(low) ||
       !kydbIsFinite(high)))
    filer->setError(Kymo::eInvalidInput, "body transform or box is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbModelerGeometry::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbModelerGeometry");
  filer->writeInt16(70, 1);
  // A body of 300 bytes goes out as chunks of 127, 127 and 46; an empty one writes no 310 group.
  for (std::size_t at = 0; at < mBytes.size(); at += kChunk)
    filer->writeBytes(
        310, std::vector<std::uint8_t>(mBytes.begin() + at,
                                       mBytes.begin() + std::min(mBytes.size(), at + kChunk)));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      filer->writeDouble(40, mTransform(r, c));
  if (!mBox.isEmpty()) {
    filer->writePoint3d(10, mBox.minPoint());
    filer->writePoint3d(11, mBox.maxPoint());
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbModelerGeometry::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Gathered in locals so that a refused record leaves the present body, matrix and box untouched.
  std::vector<std::uint8_t> bytes;
  std::vector<double> matrix;
  KyDbExtents box;
  kydbReadDxfGroups(filer, "KyDbModelerGeometry", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 70:
      return true;
    case 310:
      if (const auto* chunk = std::get_if<std::vector<std::uint8_t>>(&item.value))
        bytes.insert(bytes.end(), chunk->begin(), chunk->end());
      return true;
    case 40:
      matrix.push_back(item.asDouble());
      return true;
    case 10:
    case 11:
      // Growing the box by each point makes the order of the two groups irrelevant; with neither,
      // it stays empty.
      box.addPoint(item.asPoint());
      return true;
    }
    return false;
  });
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  KyGeMatrix3d transform;
  // Values come row by row, so the seventh (i = 6) lands in row 1, column 2. The cap at 16 keeps
  // surplus values from being written outside the matrix before the count is checked.
  for (std::size_t i = 0; i < matrix.size() && i < 16; ++i)
    transform(int(i / 4), int(i % 4)) = matrix[i];
  // No values at all is accepted and leaves the default matrix; 1 to 15, or more than 16, is
  // refused.
  if ((!matrix.empty() && matrix.size() != 16) || !isFiniteMatrix(transform) ||
      transform.isSingular()) {
    filer->setError(Kymo::eInvalidDxfCode, "body transform is invalid");
    return filer->filerStatus();
  }
  mBytes = std::move(bytes);
  mTransform = transform;
  mBox = box;
  return filer->filerStatus();
}
