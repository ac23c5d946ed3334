// KyDbOleFrame.cpp - OLE frames: corners, the object's bytes and filing.
#include "KyDbOleFrame.h"

#include <algorithm>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps an OLE object as two corners, a type, a name and raw bytes that are stored but not
// interpreted, and files them in two forms. The qdf pair depends on both methods using the same
// field order, the DXF pair on group codes. Both readers write straight into the members and judge
// the outcome at the end with isValid(), reporting a bad record through the filer, so a failed
// read can leave members changed.
KYRX_DEFINE_MEMBERS(KyDbFrame, KyDbEntity, 0, nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbOleFrame, KyDbFrame, 0, 0, 0, KYDB_CREATOR(KyDbOleFrame), "OLE2FRAME",
                        nullptr)

namespace {
// The OLE version the DXF record states, and the bytes per binary group.
constexpr int kOleVersion = 2;
constexpr std::size_t kBytesPerGroup = 127;
} // namespace

Kymo::ErrorStatus KyDbOleFrame::setCorners(const KyGePoint3d& upperLeft,
                                           const KyGePoint3d& lowerRight)
{
  // Both corners are tested before either is stored, so a refused call leaves the old pair whole.
  if (!kydbIsFinite(upperLeft) || !kydbIsFinite(lowerRight))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mUpperLeft = upperLeft;
  mLowerRight = lowerRight;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbOleFrame::setType(Type type)
{
  // The enum is stored in a byte and a cast can give it values outside the three named ones, hence
  // the range test.
  if (type < kLink || type > kStatic)
    return Kymo::eInvalidInput;
  return setField(mType, type);
}

Kymo::ErrorStatus KyDbOleFrame::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Only the two corners move. A quarter turn takes (0,1) and (1,0) to (-1,0) and (0,1), so the
  // upper-left corner may end up below the other one.
  mUpperLeft.transformBy(xform);
  mLowerRight.transformBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbOleFrame::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  extents.addPoint(mUpperLeft);
  extents.addPoint(mLowerRight);
  return Kymo::eOk;
}

void KyDbOleFrame::listData() const
{
  kyutPrintf("  OLE object \"%s\"  %zu bytes\n", mUserType.c_str(), mData.size());
}

bool KyDbOleFrame::isValid() const
{
  return kydbIsFinite(mUpperLeft) && kydbIsFinite(mLowerRight) && mType >= kLink &&
         mType <= kStatic;
}

Kymo::ErrorStatus KyDbOleFrame::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // This order is the format: qdfInFields reads the same fields in the same sequence, with nothing
  // between them to tell them apart.
  filer->writePoint3d(mUpperLeft);
  filer->writePoint3d(mLowerRight);
  filer->writeUInt8(mType);
  filer->writeString(mUserType);
  return filer->writeBytes(mData.data(), mData.size());
}

Kymo::ErrorStatus KyDbOleFrame::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t type = 0;
  filer->readPoint3d(&mUpperLeft);
  filer->readPoint3d(&mLowerRight);
  filer->readUInt8(&type);
  filer->readString(&mUserType);
  filer->readBytes(&mData);
  mType = Type(type);
  // An error the filer already holds is kept; the contents are judged only when reading itself
  // went well.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "OLE frame is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbOleFrame::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbOle2Frame");
  filer->writeInt16(70, kOleVersion);
  filer->writeString(3, mUserType);
  filer->writePoint3d(10, mUpperLeft);
  filer->writePoint3d(11, mLowerRight);
  filer->writeInt16(71, mType);
  // The total goes out ahead of the chunks so that dxfInFields can tell when some of them are
  // lost.
  filer->writeInt32(90, static_cast<std::int32_t>(mData.size()));
  // 300 bytes go out as groups of 127, 127 and 46; empty data writes no group at all.
  for (std::size_t at = 0; at < mData.size(); at += kBytesPerGroup)
    filer->writeBytes(
        310, std::vector<std::uint8_t>(
                 mData.begin() + std::ptrdiff_t(at),
                 mData.begin() + std::ptrdiff_t(std::min(mData.size(), at + kBytesPerGroup))));
  return filer->writeString(1, "OLE");
}

Kymo::ErrorStatus KyDbOleFrame::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Stays -1 when no group 90 turns up, and the byte count is then not compared.
  std::int64_t length = -1;
  // The 310 groups append, so bytes held from before must go first.
  mData.clear();
  kydbReadDxfGroups(filer, "KyDbOle2Frame", [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 3:
      mUserType = item.asString();
      return true;
    case 10:
      mUpperLeft = item.asPoint();
      return true;
    case 11:
      mLowerRight = item.asPoint();
      return true;
    case 71:
      // Clamping comes before the cast to a byte: 257 would wrap round to 1 and pass as kLink,
      // whereas 255 is refused by isValid().
      mType = Type(std::clamp<std::int64_t>(item.asInt(), 0, 255));
      return true;
    case 90:
      length = item.asInt();
      return true;
    case 310:
      if (const auto* chunk = std::get_if<std::vector<std::uint8_t>>(&item.value))
        mData.insert(mData.end(), chunk->begin(), chunk->end());
      return true;
    // These codes are accepted and their values ignored; dxfOutFields writes 70 and 1 with fixed
    // contents.
    case 70:
    case 72:
    case 1:
      return true;
    }
    return false;
  });
  if (filer->filerStatus() == Kymo::eOk &&
      (!isValid() || (length >= 0 && std::size_t(length) != mData.size())))
    filer->setError(Kymo::eInvalidDxfCode, "OLE frame is invalid or its data is cut short");
  return filer->filerStatus();
}
