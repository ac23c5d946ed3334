// QorImpEnt.cpp - the entity implementation root, its cached extents and filing.
#include "QorImpEnt.h"

#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"

KYRX_DEFINE_MEMBERS(QorImpEnt, QorImpObj, QorImpEnt::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpEnt; })
QOR_CLASS_INFO(QorImpEnt, QorImpObj, gQorCoreModule, -1, -1);

namespace {
constexpr int kEntityModeGroup = 171;
constexpr int kLastMode = 2;

Kymo::ErrorStatus qdfOutBoundBlock(KyDbQdfFiler* filer, const KyGeBoundBlock3d& block)
{
  KyGePoint3d base;
  KyGeVector3d sides[3];
  block.get(base, sides[0], sides[1], sides[2]);
  filer->writePoint3d(base);
  for (const KyGeVector3d& side : sides)
    filer->writeVector3d(side);
  return filer->filerStatus();
}

Kymo::ErrorStatus qdfInBoundBlock(KyDbQdfFiler* filer, KyGeBoundBlock3d& block)
{
  KyGePoint3d base;
  KyGeVector3d sides[3];
  filer->readPoint3d(&base);
  for (KyGeVector3d& side : sides)
    filer->readVector3d(&side);
  if (filer->filerStatus() == Kymo::eOk)
    block.set(base, sides[0], sides[1], sides[2]);
  return filer->filerStatus();
}

std::unique_ptr<KyDbLine> unitLine()
{
  return std::make_unique<KyDbLine>(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0));
}
} // namespace

QorImpEnt::QorImpEnt() = default;
QorImpEnt::~QorImpEnt() = default;

Kymo::ErrorStatus QorImpEnt::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpEnt::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mEntityMode = source->mEntityMode;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEnt::setEntityMode(int mode)
{
  if (mode < 0 || mode > kLastMode)
    return Kymo::eInvalidInput;
  if (mode == mEntityMode)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mEntityMode = mode;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEnt::getCachedExtents(KyGeBoundBlock3d& extents) const
{
  if (extentsValid() && mCachedExtents) {
    extents = *mCachedExtents;
    return Kymo::eOk;
  }
  if (auto es = getExtents(extents); es != Kymo::eOk)
    return es;
  mCachedExtents = std::make_unique<KyGeBoundBlock3d>(extents);
  mFlags.value &= ~kExtentsStale;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEnt::getLocalExtents(KyGeBoundBlock3d&) const
{
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorImpEnt::setLocalExtents(const KyGeBoundBlock3d&, int)
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpEnt::getExtents(KyGeBoundBlock3d&) const
{
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorImpEnt::getWorldExtents(KyGeBoundBlock3d&) const
{
  return Kymo::eNotApplicable;
}

std::unique_ptr<KyDbCurve> QorImpEnt::createCurve() const
{
  return unitLine();
}

std::unique_ptr<KyDbEntity> QorImpEnt::createSubentity(int, int) const
{
  return unitLine();
}

Kymo::ErrorStatus QorImpEnt::getStyleReferences(QorStrList&, int) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpEnt::styleId(KyDbObjectId& id) const
{
  id = KyDbObjectId();
  return Kymo::eOk;
}

void QorImpEnt::regenHook() {}

Kymo::ErrorStatus QorImpEnt::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeInt16(static_cast<std::int16_t>(mEntityMode));
  mFlags.qdfOutFields(filer);
  if (extentsValid() && mCachedExtents)
    return qdfOutBoundBlock(filer, *mCachedExtents);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEnt::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::int16_t mode = 0;
  if (auto es = filer->readInt16(&mode); es != Kymo::eOk)
    return es;
  if (mode < 0 || mode > kLastMode)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  mEntityMode = mode;
  setExtentsStale();
  // Older versions kept no extents.
  if (version < kCurrentVersion)
    return filer->filerStatus();
  QorBitFlag flags;
  if (auto es = flags.qdfInFields(filer); es != Kymo::eOk)
    return es;
  if ((flags.value & kExtentsStale) == 0) {
    KyGeBoundBlock3d extents;
    if (auto es = qdfInBoundBlock(filer, extents); es != Kymo::eOk)
      return es;
    mCachedExtents = std::make_unique<KyGeBoundBlock3d>(extents);
  }
  mFlags = flags;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEnt::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpEnt", kCurrentVersion);
  filer->writeInt16(kEntityModeGroup, static_cast<std::int16_t>(mEntityMode));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEnt::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpEnt", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbDxfItem item;
  while (filer->atCode(kEntityModeGroup, &item))
    if (setEntityMode(static_cast<int>(item.asInt())) != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  setExtentsStale();
  return filer->filerStatus();
}
