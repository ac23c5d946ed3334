// QorImpEnt.cpp - the entity implementation root, its cached extents and filing.
#include "QorImpEnt.h"
#include "QorImpEntFiling.h"

#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"
#include "QorValueFiling.h"

// Holds the entity mode and a lazily filled extents box, and files both together with the object
// level's description. Since kLevelsVersion the native form is one version, one 16-bit head of
// switches, then only the parts the head announces; before it each level wrote its own version.
// Reading picks the form by the first value, and derived levels pass their own bits through the
// same head. The stale bit in mFlags governs both the cache and whether a box is in the stream, so
// flag and box must change together.
KYRX_DEFINE_MEMBERS(QorImpEnt, QorImpObj, QorImpEnt::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpEnt; })
QOR_CLASS_INFO(QorImpEnt, QorImpObj, gQorCoreModule, -1, -1);

namespace {
constexpr int kEntityModeGroup = 171;
constexpr int kLastMode = 2;
// The levels' head: the flags in the low byte, the entity mode above them,
// then whether a description follows.
constexpr unsigned kFlagsMask = 0xFF;
constexpr unsigned kModeShift = 8;
// Two bits can hold 3, one more than kLastMode, so the reader has to check the range.
constexpr unsigned kModeMask = 3u << kModeShift;
constexpr unsigned kDescribed = 1u << 10;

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
  // One look at the status covers the four reads, and the caller's block stays untouched on
  // failure.
  if (filer->filerStatus() == Kymo::eOk)
    block.set(base, sides[0], sides[1], sides[2]);
  return filer->filerStatus();
}

std::unique_ptr<KyDbLine> unitLine()
{
  return std::make_unique<KyDbLine>(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0));
}
} // namespace

QorImpEnt::~QorImpEnt() = default;

Kymo::ErrorStatus QorImpEnt::copyFrom(const KyRxObject* other)
{
  // The class is checked before the base part is copied, so another class changes nothing.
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
  // Setting the present mode succeeds without write access.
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
  // On failure the cache and its flag stay as they are, so the next call computes again.
  if (auto es = getExtents(extents); es != Kymo::eOk)
    return es;
  mCachedExtents = std::make_unique<KyGeBoundBlock3d>(extents);
  // Cleared only once a box is held: qdfInExtents expects a box in the stream whenever this bit is
  // clear.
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

Kymo::ErrorStatus QorImpEnt::getStyleReferences(std::vector<int>&, KyDbObjectIdArray&) const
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
  return qdfOutLevels(filer, 0);
}

// Else a body read, a copy or an undo would change the saved file.
void qorDropExtentsForFile(const QorImpEnt& entity, const KyDbQdfFiler* filer)
{
  // Copy and undo filers keep the cache, so their results needn't be measured again. Marking it
  // stale works on a const entity because the flags are mutable.
  if (filer->filerType() == KyDb::kFileFiler)
    entity.setExtentsStale();
}

// Packs the switches into 16 bits: stale extents (1), mode 2 (512), a description (1024) and
// derived bits 3 (6144) give 7681. Five bits are left for derived levels, so derivedBits above 31
// would lose its top in the cast.
std::uint16_t QorImpEnt::levelsHead(std::uint16_t derivedBits) const
{
  static_assert(kDescribed < 1u << kDerivedHeadShift);
  return std::uint16_t(mFlags.value | unsigned(mEntityMode) << kModeShift |
                       (description().empty() ? 0u : kDescribed) |
                       unsigned(derivedBits) << kDerivedHeadShift);
}

Kymo::ErrorStatus QorImpEnt::qdfOutLevels(KyDbQdfFiler* filer, std::uint16_t derivedBits,
                                          std::int16_t version) const
{
  // Must run before levelsHead: a head made earlier could announce a box that qdfOutExtents then
  // leaves out.
  qorDropExtentsForFile(*this, filer);
  filer->writeInt16(version);
  filer->writeUInt16(levelsHead(derivedBits));
  return qdfOutAfterHead(filer);
}

Kymo::ErrorStatus QorImpEnt::qdfOutAfterHead(KyDbQdfFiler* filer) const
{
  // The same test sets kDescribed in the head; if the two differed, the reader would take the
  // following bytes for a description or miss one.
  if (const std::string& text = description(); !text.empty())
    qorQdfOutString(filer, text);
  return qdfOutExtents(filer);
}

// QorImpGeo still writes this form for a placement its packed block can't hold, so it is not only
// for reading old records.
Kymo::ErrorStatus QorImpEnt::qdfOutLevelsApart(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeInt16(static_cast<std::int16_t>(mEntityMode));
  qorDropExtentsForFile(*this, filer);
  mFlags.qdfOutFields(filer);
  return qdfOutExtents(filer);
}

Kymo::ErrorStatus QorImpEnt::qdfOutExtents(KyDbQdfFiler* filer) const
{
  // The box takes twelve doubles, a base point and three sides; a stale cache adds nothing to the
  // stream.
  if (extentsValid() && mCachedExtents)
    return qdfOutBoundBlock(filer, *mCachedExtents);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpEnt::qdfInFields(KyDbQdfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kLevelsVersion, version); es != Kymo::eOk)
    return es;
  std::uint16_t derivedBits = 0;
  if (auto es = qdfInLevels(filer, version, derivedBits); es != Kymo::eOk)
    return es;
  // Bits of a level this object doesn't have are damage.
  return derivedBits == 0 ? Kymo::eOk : qorQdfFail(filer, Kymo::eInvalidInput);
}

Kymo::ErrorStatus QorImpEnt::qdfInLevels(KyDbQdfFiler* filer, std::int16_t version,
                                         std::uint16_t& derivedBits)
{
  // Cleared first, because the older form has no bits for derived levels and callers test the
  // value.
  derivedBits = 0;
  // In a record below 41 the value already read is the object level's own version, and the entity
  // level's follows later.
  if (version < kLevelsVersion) [[unlikely]]
    return qdfInLevelsApart(filer, version);
  std::uint16_t head = 0;
  if (filer->readUInt16(&head) != Kymo::eOk)
    return filer->filerStatus();
  return qdfInHeadedLevels(filer, version, head, derivedBits);
}

Kymo::ErrorStatus QorImpEnt::qdfInHeadedLevels(KyDbQdfFiler* filer, std::int16_t version,
                                               std::uint16_t head, std::uint16_t& derivedBits)
{
  const unsigned mode = (head & kModeMask) >> kModeShift;
  // Checked before any member changes: a head of 769 has mode bits 3 and is refused as damage.
  if (mode > kLastMode)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  if (auto es = qdfInObjectLevel(filer, version, (head & kDescribed) != 0); es != Kymo::eOk)
    return es;
  // The one version stands for this level's current one.
  setVersion(kCurrentVersion);
  mEntityMode = int(mode);
  // From the head 7681 this gives 3, the mode above gives 2, and the low byte 1 says that no box
  // follows.
  derivedBits = std::uint16_t(head >> kDerivedHeadShift);
  return qdfInExtents(filer, QorBitFlag(std::uint8_t(head & kFlagsMask)));
}

Kymo::ErrorStatus QorImpEnt::qdfInLevelsApart(KyDbQdfFiler* filer, std::int16_t version)
{
  if (auto es = qdfInObjectLevel(filer, version); es != Kymo::eOk)
    return es;
  // From here on version is the entity level's own, no longer the object level's.
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::int16_t mode = 0;
  if (auto es = filer->readInt16(&mode); es != Kymo::eOk)
    return es;
  // This form files the mode as a signed number, so negative values must be refused too.
  if (mode < 0 || mode > kLastMode)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  mEntityMode = mode;
  // Older versions kept no extents.
  if (version < kCurrentVersion) {
    // Marked stale so that a box cached before the read isn't served for the new data.
    setExtentsStale();
    return filer->filerStatus();
  }
  QorBitFlag flags;
  if (auto es = flags.qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qdfInExtents(filer, flags);
}

Kymo::ErrorStatus QorImpEnt::qdfInExtents(KyDbQdfFiler* filer, QorBitFlag flags)
{
  // Stale until the box is in: a read that breaks off leaves the old box unused. The filed flags
  // are taken over last.
  setExtentsStale();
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
  // A mode out of range, or a refused write, fails the whole read; without the group the mode
  // stays.
  while (filer->atCode(kEntityModeGroup, &item))
    if (setEntityMode(static_cast<int>(item.asInt())) != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  // DXF carries no extents, so a box from before the read must not count as valid.
  setExtentsStale();
  return filer->filerStatus();
}
