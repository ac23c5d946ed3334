// KyDbViewport.cpp - the viewport's rectangle, its view and filing.
#include "KyDbViewport.h"

#include <algorithm>
#include <cmath>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbViewport, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbViewport), "VIEWPORT",
                        nullptr)

namespace {
// Shared by the width, the height and the view height: zero, negative, infinite and not-a-number
// values fail.
bool isViewSize(double value)
{
  return std::isfinite(value) && value > 0;
}

bool isFinite(const KyGePoint2d& point)
{
  return std::isfinite(point.x) && std::isfinite(point.y);
}

/// The factor of a transform that only scales uniformly and moves; 0 for any other.
double uniformScaleOf(const KyGeMatrix3d& xform)
{
  // The first diagonal entry is taken as the scale, and the rest of the matrix is then compared
  // with it.
  const double scale = xform(0, 0);
  // The tolerance grows with the scale, so large factors are not refused for rounding: 1e-10 up to
  // a scale of 1, and 1e-7 at 1000.
  const double tol = 1e-10 * std::max(1.0, std::abs(scale));
  // The last column holds the move and is left out, so any translation is accepted. A rotation, a
  // shear or unequal factors fail here.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col)
      if (std::abs(xform(row, col) - (row == col ? scale : 0.0)) > tol)
        return 0.0;
  // A mirror through the center has a negative scale and gives 0 here, as does a scale that is not
  // a number, which slips through the comparisons above.
  return std::isfinite(scale) && scale > 0 && std::abs(xform(3, 3) - 1.0) <= tol ? scale : 0.0;
}

/// Sorted and each once, without the layers a copy or a file left behind.
void tidyLayers(KyDbObjectIdArray& layers)
{
  // Nulls go first, then the sort brings equal ids together, which std::unique needs to drop them.
  // The sorted result is also what isLayerFrozenInViewport searches.
  std::erase_if(layers, [](KyDbObjectId id) { return id.isNull(); });
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
}
} // namespace

Kymo::ErrorStatus KyDbViewport::setCenterPoint(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mCenter, point);
}

Kymo::ErrorStatus KyDbViewport::setWidth(double width)
{
  // The setters apply the same tests as isValid, so a value that reading would refuse is turned
  // away here, before the field changes.
  if (!isViewSize(width))
    return Kymo::eInvalidInput;
  return setField(mWidth, width);
}

Kymo::ErrorStatus KyDbViewport::setHeight(double height)
{
  if (!isViewSize(height))
    return Kymo::eInvalidInput;
  return setField(mHeight, height);
}

Kymo::ErrorStatus KyDbViewport::setViewCenter(const KyGePoint2d& point)
{
  if (!isFinite(point))
    return Kymo::eInvalidInput;
  return setField(mViewCenter, point);
}

Kymo::ErrorStatus KyDbViewport::setViewTarget(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mViewTarget, point);
}

Kymo::ErrorStatus KyDbViewport::setViewDirection(const KyGeVector3d& direction)
{
  if (!kydbIsDirection(direction))
    return Kymo::eInvalidInput;
  return setField(mViewDirection, direction);
}

Kymo::ErrorStatus KyDbViewport::setViewHeight(double height)
{
  if (!isViewSize(height))
    return Kymo::eInvalidInput;
  return setField(mViewHeight, height);
}

Kymo::ErrorStatus KyDbViewport::setNumber(int number)
{
  // Numbers start at 1; isValid holds what is read to the same rule.
  if (number < 1)
    return Kymo::eInvalidInput;
  return setField(mNumber, static_cast<std::int32_t>(number));
}

Kymo::ErrorStatus KyDbViewport::getFrozenLayerList(KyDbObjectIdArray& layers) const
{
  layers = mFrozenLayers;
  return Kymo::eOk;
}

bool KyDbViewport::isLayerFrozenInViewport(KyDbObjectId layer) const
{
  // The binary search relies on the list being sorted, so code that adds to mFrozenLayers must
  // call tidyLayers afterwards.
  return std::binary_search(mFrozenLayers.begin(), mFrozenLayers.end(), layer);
}

Kymo::ErrorStatus KyDbViewport::freezeLayersInViewport(const KyDbObjectIdArray& layers)
{
  // The entire list is checked before anything changes, so one bad id freezes none of the layers.
  for (KyDbObjectId id : layers) {
    const KyDbObject* record = id.isNull() ? nullptr : KyDbAccess::object(id);
    // An id must lead to a layer record of the viewport's own drawing. A viewport that is in no
    // drawing yet has nothing to compare with and takes layers of any.
    if (!record || !record->isKindOf(KyDbLayerTableRecord::desc()) ||
        (database() && id.database() != database()))
      return Kymo::eInvalidInput;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Layers already frozen may come in again; the tidying drops the doubles and restores the order.
  mFrozenLayers.insert(mFrozenLayers.end(), layers.begin(), layers.end());
  tidyLayers(mFrozenLayers);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbViewport::thawLayersInViewport(const KyDbObjectIdArray& layers)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A sorted copy is searched, so the caller's array keeps its order. Ids that are not frozen
  // match nothing and raise no error. Erasing keeps the rest in order, so no tidying follows.
  KyDbObjectIdArray thawed = layers;
  std::sort(thawed.begin(), thawed.end());
  std::erase_if(mFrozenLayers, [&thawed](KyDbObjectId id) {
    return std::binary_search(thawed.begin(), thawed.end(), id);
  });
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbViewport::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mCenter, KyGeVector3d(0, 0, 1));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbViewport::transformBy(const KyGeMatrix3d& xform)
{
  // The viewport is stored as a center, a width and a height along X and Y, which cannot express a
  // turned or skewed rectangle, so such transforms are refused before anything changes.
  const double scale = uniformScaleOf(xform);
  if (scale == 0.0)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mCenter.transformBy(xform);
  // Only the rectangle scales; the view fields stay. Doubling a 4 by 3 viewport gives 8 by 6 with
  // the same view height, so its contents appear twice as large.
  mWidth *= scale;
  mHeight *= scale;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbViewport::getGeomExtents(KyDbExtents& extents) const
{
  // The box is flat at the center's Z. A 4 by 2 viewport centered at (5, 4, 0) reaches from (3, 3,
  // 0) to (7, 5, 0).
  const KyGeVector3d half(mWidth / 2, mHeight / 2, 0);
  extents = KyDbExtents(mCenter - half, mCenter + half);
  return Kymo::eOk;
}

void KyDbViewport::listData() const
{
  kyutPrintf("  Center: %s  width %s  height %s\n  Status: %s%s\n", kydbPointText(mCenter).c_str(),
             kydbLengthText(mWidth).c_str(), kydbLengthText(mHeight).c_str(), mOn ? "On" : "Off",
             mLocked ? ", locked" : "");
}

// Both readers call this once the fields are in, as they fill the members directly and pass by the
// setters. Frozen layers are not tested here.
bool KyDbViewport::isValid() const
{
  return kydbIsFinite(mCenter) && isViewSize(mWidth) && isViewSize(mHeight) &&
         isFinite(mViewCenter) && kydbIsFinite(mViewTarget) && kydbIsDirection(mViewDirection) &&
         isViewSize(mViewHeight) && mNumber >= 1;
}

Kymo::ErrorStatus KyDbViewport::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The fields carry no names, so qdfInFields must read them in exactly this order and with the
  // same types.
  filer->writePoint3d(mCenter);
  filer->writeDouble(mWidth);
  filer->writeDouble(mHeight);
  filer->writePoint2d(mViewCenter);
  filer->writePoint3d(mViewTarget);
  filer->writeVector3d(mViewDirection);
  filer->writeDouble(mViewHeight);
  filer->writeInt32(mNumber);
  filer->writeBool(mOn);
  filer->writeBool(mLocked);
  // The frozen layers come last, with their count in front, so that data ending before them can
  // still be read.
  filer->writeUInt32(static_cast<std::uint32_t>(mFrozenLayers.size()));
  for (KyDbObjectId layer : mFrozenLayers)
    filer->writeSoftPointerId(layer);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbViewport::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mCenter);
  filer->readDouble(&mWidth);
  filer->readDouble(&mHeight);
  filer->readPoint2d(&mViewCenter);
  filer->readPoint3d(&mViewTarget);
  filer->readVector3d(&mViewDirection);
  filer->readDouble(&mViewHeight);
  filer->readInt32(&mNumber);
  filer->readBool(&mOn);
  filer->readBool(&mLocked);
  // Cleared before the test below, so that data without a layer list leaves none frozen instead of
  // those held before.
  mFrozenLayers.clear();
  // Viewports filed before they kept frozen layers end here.
  if (filer->filerStatus() == Kymo::eOk && filer->bytesRemaining() > 0) {
    std::uint32_t count = 0;
    filer->readCount(&count, sizeof(std::uint64_t));
    mFrozenLayers.resize(count);
    for (KyDbObjectId& layer : mFrozenLayers)
      filer->readSoftPointerId(&layer);
    // Ids that were read as null are dropped and the order is restored, since ids may sort
    // differently than when they were filed.
    tidyLayers(mFrozenLayers);
  }
  // The values are judged only after a clean read, so an earlier error keeps its own status.
  if (filer->filerStatus() == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidInput, "viewport data is invalid");
  return filer->filerStatus();
}

namespace {
// Of the status flags, the two the host keeps: switched off and view locked.
constexpr int kOffFlag = 0x20000;
constexpr int kLockedFlag = 0x4000;
} // namespace

Kymo::ErrorStatus KyDbViewport::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbViewport");
  filer->writePoint3d(10, mCenter);
  filer->writeDouble(40, mWidth);
  filer->writeDouble(41, mHeight);
  filer->writeInt16(69, static_cast<std::int16_t>(mNumber));
  filer->writePoint2d(12, mViewCenter);
  filer->writeVector3d(16, mViewDirection);
  filer->writePoint3d(17, mViewTarget);
  filer->writeDouble(45, mViewHeight);
  // The first flag marks the viewport as off, so a viewport that is on and unlocked writes 0. One
  // that is off and locked writes 0x20000 | 0x4000 = 0x24000.
  filer->writeInt32(90, (mOn ? 0 : kOffFlag) | (mLocked ? kLockedFlag : 0));
  // Each layer gets its own 341 group without a count; the reader gathers as many as come.
  for (KyDbObjectId layer : mFrozenLayers)
    filer->writeObjectId(341, layer);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbViewport::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The 341 groups append one at a time, so the old list must go first or its layers would stay
  // frozen.
  mFrozenLayers.clear();
  // The function answers true for a group it has used and false for a code that is not the
  // viewport's. Groups may come in any order, since validity is tested after the last one; a field
  // whose group is absent keeps its value.
  const auto es = kydbReadDxfGroups(filer, "KyDbViewport", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 10:
      mCenter = item.asPoint();
      return true;
    case 40:
      mWidth = item.asDouble();
      return true;
    case 41:
      mHeight = item.asDouble();
      return true;
    case 69:
      mNumber = static_cast<std::int32_t>(item.asInt());
      return true;
    case 12:
      mViewCenter = KyGePoint2d(item.asPoint().x, item.asPoint().y);
      return true;
    case 16:
      mViewDirection = item.asPoint().asVector();
      return true;
    case 17:
      mViewTarget = item.asPoint();
      return true;
    case 45:
      mViewHeight = item.asDouble();
      return true;
    case 90:
      // The flag means off, hence the negation. Other bits of the group are not kept and so are
      // not written back.
      mOn = !(item.asInt() & kOffFlag);
      mLocked = item.asInt() & kLockedFlag;
      return true;
    case 341:
      mFrozenLayers.push_back(item.asObjectId());
      return true;
    }
    return false;
  });
  tidyLayers(mFrozenLayers);
  if (es == Kymo::eOk && !isValid())
    filer->setError(Kymo::eInvalidDxfCode, "viewport data is invalid");
  return filer->filerStatus();
}
