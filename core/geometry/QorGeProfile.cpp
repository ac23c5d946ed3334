// QorGeProfile.cpp - rings, extents, measures, classification, validity
// and filing of profiles.
#include "QorGeProfile.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGeExtents.h"
#include "QorGeFiling.h"
#include "QorGeTolerance.h"

KYRX_DEFINE_MEMBERS(QorGeProfile, QorImpObj, QorGeProfile::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGeProfile; })
QOR_CLASS_INFO(QorGeProfile, QorImpObj, gQorCoreModule, -1, -1);

namespace {
constexpr char kRingsName[] = "QORGERINGS";
constexpr int kFlagsGroup = 70;
} // namespace

QorGeProfile::QorGeProfile()
{
  mRings.setName(kRingsName);
  mRings.setParentImp(this);
}

QorGeProfile::~QorGeProfile() = default;

QorGeRing* QorGeProfile::ringAt(int index)
{
  return index >= 0 && index < numRings() ? static_cast<QorGeRing*>(mRings.at(index)) : nullptr;
}

const QorGeRing* QorGeProfile::ringAt(int index) const
{
  return index >= 0 && index < numRings() ? static_cast<const QorGeRing*>(mRings.at(index))
                                          : nullptr;
}

Kymo::ErrorStatus QorGeProfile::addRing(std::unique_ptr<QorGeRing> ring)
{
  if (!ring)
    return Kymo::eInvalidInput;
  mRings.append(std::move(ring));
  setStale();
  return Kymo::eOk;
}

std::unique_ptr<QorGeRing> QorGeProfile::removeRing(int index)
{
  if (!ringAt(index) || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  setStale();
  std::unique_ptr<QorGeRing> ring(static_cast<QorGeRing*>(mRings.detachAt(index).release()));
  ring->setParentImp(nullptr);
  return ring;
}

Kymo::ErrorStatus QorGeProfile::removeRingAt(int index)
{
  if (!ringAt(index))
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setStale();
  return mRings.removeAt(index);
}

Kymo::ErrorStatus QorGeProfile::deleteRings()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setStale();
  return mRings.removeAll();
}

int QorGeProfile::indexOfRing(const QorGeRing* ring) const
{
  for (int i = 0; i < numRings(); ++i)
    if (ringAt(i) == ring)
      return i;
  return -1;
}

void QorGeProfile::updateCache() const
{
  for (int i = 0; i < numRings(); ++i) {
    KyGePoint2d upperLeft, lowerRight;
    ringAt(i)->getExtents(upperLeft, lowerRight);
    if (i == 0) {
      mUpperLeft = upperLeft;
      mLowerRight = lowerRight;
      continue;
    }
    mUpperLeft =
        KyGePoint2d(std::min(mUpperLeft.x, upperLeft.x), std::max(mUpperLeft.y, upperLeft.y));
    mLowerRight =
        KyGePoint2d(std::max(mLowerRight.x, lowerRight.x), std::min(mLowerRight.y, lowerRight.y));
  }
  mFlags &= static_cast<std::uint16_t>(~1u);
}

void QorGeProfile::getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const
{
  if (mFlags & 1)
    updateCache();
  upperLeft = mUpperLeft;
  lowerRight = mLowerRight;
}

Kymo::ErrorStatus QorGeProfile::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->transformBy(matrix);
  setStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::translateBy(const KyGeVector2d& offset)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->translateBy(offset);
  setStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::scaleBy(double xFactor, double yFactor)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->scaleBy(xFactor, yFactor);
  setStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::scaleToSize(double width, double height)
{
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  const double e = KyGeContext::gTol.equalPoint();
  const double w = lowerRight.x - upperLeft.x, h = upperLeft.y - lowerRight.y;
  // A flat profile has no size to scale from: inf and NaN would follow.
  if (numRings() == 0 || w <= e || h <= e || !std::isfinite(width / w) ||
      !std::isfinite(height / h))
    return Kymo::eInvalidInput;
  return scaleBy(width / w, height / h);
}

double QorGeProfile::area() const
{
  double sum = 0.0;
  for (int i = 0; i < numRings(); ++i)
    sum += ringAt(i)->area();
  return sum;
}

double QorGeProfile::perimeter() const
{
  double sum = 0.0;
  for (int i = 0; i < numRings(); ++i)
    sum += ringAt(i)->length();
  return sum;
}

int QorGeProfile::classifyPoint(const KyGePoint2d& point) const
{
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  const QorGeExtents2d box(KyGePoint2d(upperLeft.x, lowerRight.y),
                           KyGePoint2d(lowerRight.x, upperLeft.y));
  if (numRings() == 0 || !box.overlaps(QorGeExtents2d(point, point)))
    return kOutside;
  bool inside = false;
  for (int i = 0; i < numRings(); ++i) {
    const int code = ringAt(i)->classifyPoint(point);
    if (code == QorGeRing::kOnCcwBoundary || code == QorGeRing::kOnCwBoundary)
      return code;
    if (code == QorGeRing::kInside)
      inside = !inside;
  }
  return inside ? kInside : kOutside;
}

int QorGeProfile::ringRelation(const QorGeRing& ring) const
{
  int ccw = 0, cw = 0;
  for (int i = 0; i < ring.numSegments(); ++i) {
    const int code = classifyPoint(ring.segmentAt(i)->midPoint());
    if (code == kInside)
      return kRingInside;
    if (code == kOutside)
      return kRingOutside;
    (code == kOnCcwBoundary ? ccw : cw)++;
  }
  if (ccw == 0)
    return kOnCwBoundaries;
  return cw == 0 ? kOnCcwBoundaries : kRingOutside;
}

bool QorGeProfile::isSimpleRing(const QorGeRing& ring) const
{
  return ring.numSegments() > 1 && ring.isContinuous() && ring.isClosed() &&
         !ring.isSelfIntersecting();
}

bool QorGeProfile::isValid(bool strict) const
{
  for (int i = 0; i < numRings(); ++i) {
    const QorGeRing& ring = *ringAt(i);
    if (strict ? !isSimpleRing(ring) : ring.isSelfIntersecting() || !ring.isClosed())
      return false;
  }
  return !ringsCross();
}

bool QorGeProfile::ringsCross() const
{
  for (int i = 0; i < numRings(); ++i)
    for (int j = i + 1; j < numRings(); ++j) {
      std::vector<KyGePoint2d> points;
      if (ringAt(i)->extents().overlaps(ringAt(j)->extents()) &&
          ringAt(i)->intersectWithCurve(*ringAt(j), points))
        return true;
    }
  return false;
}

void QorGeProfile::list() const
{
  kyutPrintf("\nProfile with %d rings", numRings());
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->dump();
}

bool qorRemoveSmallestRing(QorGeProfile& profile)
{
  if (profile.numRings() == 0)
    return false;
  int smallest = 0;
  for (int i = 1; i < profile.numRings(); ++i)
    if (profile.ringAt(i)->area() < profile.ringAt(smallest)->area())
      smallest = i;
  return profile.removeRingAt(smallest) == Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeProfile::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mRings.removeAll();
  for (int i = 0; i < source->numRings(); ++i)
    mRings.append(std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(source->ringAt(i)->clone())));
  mFlags = source->mFlags;
  mUpperLeft = source->mUpperLeft;
  mLowerRight = source->mLowerRight;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  mRings.qdfOutFields(filer);
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeProfile::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeProfile::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  mRings.qdfInFields(filer);
  // Only rings belong in the array: a damaged record keeps none of anything else.
  for (int i = numRings() - 1; i >= 0; --i)
    if (!QorGeRing::cast(mRings.at(i)))
      mRings.removeAt(i);
  filer->readUInt16(&mFlags);
  setStale();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeProfile::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeProfile", kCurrentVersion);
  mRings.dxfOutSubObjects(filer);
  filer->writeInt16(kFlagsGroup, static_cast<std::int16_t>(mFlags));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeProfile::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeProfile", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  const auto es = qorGeDxfReadGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kFlagsGroup)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else if (mRings.isDxfBracketStart(item))
      mRings.dxfInSubObjects(filer);
    else
      return false;
    return true;
  });
  for (int i = numRings() - 1; i >= 0; --i)
    if (!QorGeRing::cast(mRings.at(i)))
      mRings.removeAt(i);
  setStale();
  return es;
}
