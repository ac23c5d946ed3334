// QorImpMaskProfile.cpp - the clipping rule of masks and their filing.
#include "QorImpMaskProfile.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeMatrix3d.h"
#include "KyGeQdfIO.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorSubObjectFiling.h"

// Decides which points a planar clipping mask takes away and files the mask natively. A point is
// tested against the plane, brought into plane coordinates, classified by the owned profile, and
// the two flags turn that class into the answer. Setters need the object open for writing and
// change nothing when it is not. The native reader and writer must keep the same field order.
KYRX_DEFINE_MEMBERS(QorImpMaskProfile, QorImpObj, QorImpMaskProfile::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMaskProfile; })
QOR_CLASS_INFO(QorImpMaskProfile, QorImpObj, gQorCoreModule, -1, -1);

QorImpMaskProfile::~QorImpMaskProfile() = default;

Kymo::ErrorStatus QorImpMaskProfile::setProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The back link is set before ownership moves into mProfile. A null profile is accepted and
  // leaves a mask that clips nothing in clipsPoint.
  if (profile)
    profile->setParentImp(this);
  mProfile = std::move(profile);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaskProfile::setPlane(const KyGePlane& plane)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The profile is kept in plane coordinates and is not recomputed, so a new plane carries the
  // whole outline with it.
  mPlane = plane;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaskProfile::setKeepInside(bool keepInside)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mKeepInside = keepInside;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaskProfile::setExcludeBoundary(bool excludeBoundary)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mExcludeBoundary = excludeBoundary;
  return Kymo::eOk;
}

KyGeMatrix3d QorImpMaskProfile::planeToWorld() const
{
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis;
  mPlane.getCoordSystem(origin, xAxis, yAxis);
  return KyGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, mPlane.normal());
}

bool QorImpMaskProfile::clipsPoint(const KyGePoint3d& point) const
{
  if (!mProfile || !mPlane.isOn(point))
    return false;
  // World to plane coordinates: with the origin at (10, 0, 0) and axes along the world's, (12, 3,
  // 0) becomes (2, 3). The z left over is dropped because the point already passed the plane test.
  KyGePoint3d local = point;
  local.transformBy(planeToWorld().inverse());
  return clipsClassified(mProfile->classifyPoint(KyGePoint2d(local.x, local.y)));
}

bool QorImpMaskProfile::clipsClassified(int classification) const
{
  // With keepInside true an outside point is clipped and an inside one stays; with false it is the
  // reverse. Any other class counts as boundary and follows mExcludeBoundary alone.
  switch (classification) {
  case QorGeProfile::kInside:
    return !mKeepInside;
  case QorGeProfile::kOutside:
    return mKeepInside;
  default:
    return mExcludeBoundary;
  }
}

Kymo::ErrorStatus QorImpMaskProfile::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // qdfInFields reads this version first and passes it on to the profile's reading, so it must
  // stay ahead of the fields. The profile may be null here.
  filer->writeInt16(kCurrentVersion);
  filer->writeBool(mKeepInside);
  qorQdfOutSubObject(filer, mProfile.get(), kCurrentVersion);
  KyGeQdfIO::outFields(filer, mPlane);
  filer->writeBool(mExcludeBoundary);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaskProfile::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorImpMaskProfile::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  const auto es = qorQdfInVersion(filer, kCurrentVersion, version);
  // Recorded before the status is checked, so the object carries the version even when reading
  // stops on the next line.
  setVersion(version);
  if (es != Kymo::eOk)
    return es;
  // The current layout has keepInside straight after the version, as qdfOutFields writes it; the
  // version passed here tells whether a further boolean precedes it.
  qorQdfSkipLegacyBoolean(filer, version);
  filer->readBool(&mKeepInside);
  if (auto read = qorQdfInSubObject(filer, this, mProfile, version); read != Kymo::eOk)
    return read;
  // Reading fills mProfile directly, not through setProfile, so the link to this mask has to be
  // set here.
  if (mProfile)
    mProfile->setParentImp(this);
  KyGeQdfIO::inFields(filer, mPlane);
  filer->readBool(&mExcludeBoundary);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaskProfile::dxfInFields(KyDbDxfFiler* filer)
{
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaskProfile::dxfOutFields(KyDbDxfFiler* filer) const
{
  return filer->filerStatus();
}
