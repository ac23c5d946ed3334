// QorImpMassElemProfiled.cpp - extrusions and revolutions of profiles: the
// profile source, sizes, bodies, audit and filing.
#include "QorImpMassElemProfiled.h"

#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyDbRecover.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDesc.h"
#include "QorFaceKinds.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorInplaceEditor.h"
#include "QorObjReferenceMap.h"
#include "QorScaleInfo.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"

// Builds solids by extruding or revolving a profile that the element either owns or takes from a
// profile definition in the drawing. QorMassElemProfileRef records which of the two applies,
// QorImpMassElemProfiled adds sizes, copying, audit and filing, and the two concrete classes
// supply the size table, the fitting of sizes to a profile and the body itself. Giving the element
// a new profile sets its sizes from the profile's extents, while building a body stretches the
// profile to the sizes stored. A change of profile or size has to invalidate the body. The
// functions at the end revolve one ring, choosing the way by how many of its points lie on the
// axis.
KYRX_DEFINE_MEMBERS(QorImpMassElemExtrusion, QorImpMassElem, QorImpMassElem::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElemExtrusion; })
QOR_CLASS_INFO(QorImpMassElemExtrusion, QorImpMassElem, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpMassElemRevolution, QorImpMassElem, QorImpMassElem::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElemRevolution; })
QOR_CLASS_INFO(QorImpMassElemRevolution, QorImpMassElem, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kProfileLabel = 14241;
constexpr unsigned kOwnProfileText = 13742;
constexpr unsigned kAuditLabel = 13519;
constexpr int kDefinitionGroup = 341;
constexpr double kUnitFactorTolerance = 1e-8;

// The position in this table is also the index into mSizes and the place in the native record, so
// the enum below has to follow the same order.
constexpr QorKeyedDistance kExtrusionSizes[] = {kQorWidthDistance, kQorDepthDistance,
                                                kQorHeightDistance};
constexpr QorKeyedDistance kRevolutionSizes[] = {kQorRadiusDistance, kQorHeightDistance};
// Both shapes use one array but number it differently: index 1 is the depth of an extrusion and
// the height of a revolution.
enum {
  kWidthIndex = 0,
  kDepthIndex = 1,
  kExtrusionHeightIndex = 2,
  kRadiusIndex = 0,
  kRevolutionHeightIndex = 1
};

/// Sizes of the profile's extents (x and y, not negative).
void extentSizes(const QorGeProfile& profile, double& x, double& y, KyGePoint2d* centre = nullptr)
{
  // Corners (1, 5) and (4, 3) give the sizes 3 and 2 and the centre (2.5, 4).
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  x = std::fabs(lowerRight.x - upperLeft.x);
  y = std::fabs(upperLeft.y - lowerRight.y);
  if (centre)
    *centre = {(upperLeft.x + lowerRight.x) / 2, (upperLeft.y + lowerRight.y) / 2};
}

/// The factor that stretches a size to the target; 1 for a size of zero.
double fitFactor(double target, double size)
{
  // A profile without extent in one direction would otherwise divide by zero; it stays unstretched
  // there. A target of 6 over a size of 2 gives 3.
  return size < qorEqualPoint() ? 1.0 : target / size;
}

bool isUnitFactor(double factor)
{
  // Within this tolerance shapeBody leaves out the stretching step.
  return std::fabs(factor - 1.0) <= kUnitFactorTolerance;
}

/// The modeller's failure reported and turned into eInvalidInput.
template <class Build> Kymo::ErrorStatus guarded(Build build)
{
  // Only the modeller's own error code is caught; an exception of another type passes through to
  // the caller.
  try {
    return build();
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
}
} // namespace

// --- QorMassElemProfileRef --------------------------------------------------

QorMassElemProfileRef::QorMassElemProfileRef(QorImpObj* owner)
    : mProfile(std::make_unique<QorGeProfile>()), mOwner(owner)
{
}

QorMassElemProfileRef::~QorMassElemProfileRef() = default;

Kymo::ErrorStatus QorMassElemProfileRef::setProfileDefId(KyDbObjectId id)
{
  if (auto es = mOwner->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Marked even when one definition replaces another, because the id the owner refers to changes
  // in that case too.
  mOwner->setOwnerReferencesChanged();
  // The own profile is emptied but not destroyed, so mProfile stays a valid object whatever the
  // kind is.
  if (mKind == kOwnProfile && mProfile->numRings())
    mProfile->deleteRings();
  mDefId = id;
  mKind = kDefinition;
  mLastStatus = Kymo::eOk;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMassElemProfileRef::setProfile(const QorGeProfile& profile)
{
  if (auto es = mOwner->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (mKind == kDefinition)
    mOwner->setOwnerReferencesChanged();
  // When handed its own profile, the element must not delete the rings it is asked to take; then
  // only the bookkeeping below runs.
  if (&profile != mProfile.get()) {
    mProfile->deleteRings();
    mLastStatus = mProfile->appendRingCopies(profile);
  }
  // The id is cleared and the kind set even when copying the rings failed; the returned status
  // tells the caller.
  mDefId = KyDbObjectId();
  mKind = kOwnProfile;
  mProfile->setParentImp(mOwner);
  return mLastStatus;
}

// Goes through the setters, so write access, reference marking and ring copying follow one set of
// rules. Only the state without a profile is written here directly.
Kymo::ErrorStatus QorMassElemProfileRef::assign(const QorMassElemProfileRef& other)
{
  if (&other == this)
    return Kymo::eOk;
  switch (other.mKind) {
  case kOwnProfile:
    return setProfile(*other.mProfile);
  case kDefinition:
    return setProfileDefId(other.mDefId);
  default:
    if (auto es = mOwner->assertWriteEnabled(); es != Kymo::eOk)
      return es;
    mProfile->deleteRings();
    mDefId = KyDbObjectId();
    mKind = kNone;
    return Kymo::eOk;
  }
}

// Notes in mLastStatus whether the question suited the kind and returns the id in either case. A
// caller who wants that status must read lastStatus() before another call on this object replaces
// it.
KyDbObjectId QorMassElemProfileRef::profileDefId() const
{
  mLastStatus = mKind == kDefinition ? Kymo::eOk : Kymo::eWrongObjectType;
  return mDefId;
}

const QorGeProfile* QorMassElemProfileRef::profile() const
{
  // The profile object is returned for the other kinds too, with eWrongObjectType left as the last
  // status.
  mLastStatus = mKind == kOwnProfile ? Kymo::eOk : Kymo::eWrongObjectType;
  return mProfile.get();
}

// --- QorImpMassElemProfiled --------------------------------------------------

QorImpMassElemProfiled::QorImpMassElemProfiled() : mProfile(this) {}

// The callers in this class and in the extrusion test only for 0, so an element without a profile
// takes the same branch there as one with a definition.
int QorImpMassElemProfiled::profileSource() const
{
  switch (mProfile.kind()) {
  case QorMassElemProfileRef::kDefinition:
    return 1;
  case QorMassElemProfileRef::kOwnProfile:
    return 0;
  default:
    return -1;
  }
}

const Formix::Body* QorImpMassElemProfiled::body() const
{
  // An own profile bypasses the keyed lookup: addKeyValues can name a definition, but it adds
  // nothing that would tell two own profiles apart.
  return profileSource() == 0 ? QorImpBody::body() : QorImpMassElem::body();
}

Kymo::ErrorStatus QorImpMassElemProfiled::buildBody(Formix::Body& body) const
{
  // Has to branch the same way as body(), so that a body is built by the path that asks for it.
  return profileSource() == 0 ? makeBody(body) : QorImpMassElem::buildBody(body);
}

void QorImpMassElemProfiled::addKeyValues(QorBodyCacheKey& key) const
{
  // Definitions of one size give other bodies; ids of two drawings may share a handle.
  const KyDbObjectId id = mProfile.profileDefId();
  key.values.emplace_back(static_cast<std::int32_t>(id.databaseSerial()));
  key.values.emplace_back(static_cast<double>(id.handle().value()));
}

Kymo::ErrorStatus
QorImpMassElemProfiled::withProfile(const std::function<void(const QorGeProfile&)>& use) const
{
  // An own profile is handed over as it is. A definition is open only during the call, so the
  // callback must copy what it needs and must not keep the reference.
  if (mProfile.kind() == QorMassElemProfileRef::kOwnProfile) {
    use(*mProfile.profile());
    return Kymo::eOk;
  }
  if (mProfile.kind() != QorMassElemProfileRef::kDefinition)
    return Kymo::eWrongObjectType;
  QorDbProfileDef* definition = nullptr;
  if (auto es = QorDbProfileDef::open(definition, mProfile.profileDefId(), KyDbOpenMode::eForRead);
      es != Kymo::eOk)
    return es;
  // An exception leaving the callback would skip close(). The guarded call in makeBody catches the
  // modeller's errors inside the callback, before they get here.
  use(*definition->profile());
  definition->close();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfiled::makeBody(Formix::Body& body) const
{
  // Starts as a failure, so a callback that never ran cannot pass for a finished body.
  Kymo::ErrorStatus built = Kymo::eInvalidInput;
  const Kymo::ErrorStatus found = withProfile([&](const QorGeProfile& profile) {
    built = guarded([&] { return shapeBody(body, profile); });
  });
  // A missing profile and a definition that cannot be opened both come out as eInvalidInput,
  // whatever withProfile returned.
  return found == Kymo::eOk ? built : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpMassElemProfiled::setSize(int index, double value)
{
  const double check = distances()[index].radius ? 2 * value : value;
  // The upper limit applies to the diameter of a radius: a radius of 6 is tested as 12. The signs
  // play no part, so a negative height passes, and NaN fails because the whole test is negated.
  if (!(std::fabs(value) > qorMinimumDistance && std::fabs(check) < qorMaximumDistance))
    return Kymo::eInvalidInput;
  // An unchanged value is no failure: scaling by 1 along one axis must go on.
  if (qorIsEqualWithinTolerance(value, mSizes[index], qorEqualPoint()))
    return Kymo::eOk;
  return storeSize(index, value);
}

// Has no range check. fitSizes and the revolution's setLocalExtents store through here, and the
// body is invalidated only once write access was granted.
Kymo::ErrorStatus QorImpMassElemProfiled::storeSize(int index, double value)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSizes[index] = value;
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfiled::profileDefId(KyDbObjectId& id) const
{
  id = mProfile.profileDefId();
  return mProfile.lastStatus();
}

Kymo::ErrorStatus QorImpMassElemProfiled::getProfile(QorGeProfile& profile) const
{
  // Tested before the target's rings are deleted, so a refused call leaves the caller's profile as
  // it was.
  if (mProfile.kind() != QorMassElemProfileRef::kOwnProfile)
    return Kymo::eWrongObjectType;
  profile.deleteRings();
  return profile.appendRingCopies(*mProfile.profile());
}

Kymo::ErrorStatus QorImpMassElemProfiled::setProfileDefId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  // Setting the same definition again must not refit: a width changed since then would jump back
  // to the width of the definition.
  if (mProfile.kind() == QorMassElemProfileRef::kDefinition && id == mProfile.profileDefId())
    return Kymo::eOk;
  if (auto es = mProfile.setProfileDefId(id); es != Kymo::eOk)
    return es;
  // If the definition cannot be opened, the sizes stay as they were and the new id still stands.
  fitToProfile();
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfiled::setProfile(const QorGeProfile& profile)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = mProfile.setProfile(profile);
  // Invalidated before the status is looked at, since the old rings are gone even when the copy
  // failed.
  invalidateBody();
  if (es != Kymo::eOk)
    return es;
  return fitToProfile();
}

Kymo::ErrorStatus QorImpMassElemProfiled::fitToProfile()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  double x = 0.0, y = 0.0;
  // The extents leave the callback in x and y and are stored after it, when a definition has been
  // closed again.
  const Kymo::ErrorStatus es = withProfile([&](const QorGeProfile& p) { extentSizes(p, x, y); });
  if (es == Kymo::eOk)
    fitSizes(x, y);
  return es;
}

Kymo::ErrorStatus QorImpMassElemProfiled::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpMassElem::copyFrom(other); es != Kymo::eOk)
    return es;
  if (!other || other->isA() != isA())
    return Kymo::eInvalidInput;
  const auto& source = static_cast<const QorImpMassElemProfiled&>(*other);
  // The sizes are copied and the profile goes to the reference directly, because the element's own
  // setProfile would refit them. A revolution of radius 5 over a profile 2 high would come out
  // with radius 2.
  mSizes = source.mSizes;
  const Kymo::ErrorStatus es = mProfile.assign(source.mProfile);
  invalidateBody();
  return es;
}

void QorImpMassElemProfiled::getReferences(QorObjReferenceMap& map) const
{
  if (mProfile.kind() == QorMassElemProfileRef::kOwnProfile)
    mProfile.profile()->getReferences(map);
  else
    map.addDisplayReference(mProfile.profileDefId());
  // The editor of a running profile edit goes with the element.
  if (const KyDbObject* owner = ownerObject())
    qorAddInplaceEditorReference(owner->objectId(), map);
  QorImpMassElem::getReferences(map);
}

void QorImpMassElemProfiled::describe(QorDesc& list) const
{
  QorImpMassElem::describe(list);
  const auto sizes = distances();
  for (std::size_t i = 0; i < sizes.size(); ++i)
    list.addLength(qorCoreLabel(sizes[i].label, sizes[i].name), mSizes[i]);
  const std::string label = qorCoreLabel(kProfileLabel, "Profile");
  if (mProfile.kind() == QorMassElemProfileRef::kDefinition)
    list.addDictRecord(label, mProfile.profileDefId(), true);
  else if (mProfile.kind() == QorMassElemProfileRef::kOwnProfile)
    list.addText(label, qorCoreMessage(kOwnProfileText));
}

// Checks only an element that refers to a definition and has an owner. What it finds goes into
// info; the return value is eOk either way.
Kymo::ErrorStatus QorImpMassElemProfiled::audit(KyDbAuditInfo* info)
{
  QorImpMassElem::audit(info);
  const KyDbObject* owner = ownerObject();
  if (!owner || !info || mProfile.kind() != QorMassElemProfileRef::kDefinition)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = qorValidateObjectReference(owner, mProfile.profileDefId(),
                                                          QorDbProfileDef::desc(), false, false);
  if (es == Kymo::eOk)
    return Kymo::eOk;
  qorPrintAuditError(info, owner, qorCoreMessage(kAuditLabel).c_str(),
                     qorErrorStatusText(es).c_str(), "", QorDict::standardName());
  info->errorsFound(1);
  // The replacement goes through setProfileDefId, so the sizes are refitted to the standard
  // profile. The error counts as fixed only when that succeeded.
  if (info->fixErrors() &&
      setProfileDefId(QorDictProfileDef::standardProfileDefId(database())) == Kymo::eOk)
    info->errorsFixed(1);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemProfiled::qdfOutFields(KyDbQdfFiler* filer) const
{
  // Tested before the first write, as qdfInFields refuses a record that has neither a definition
  // nor a profile of its own.
  if (mProfile.kind() == QorMassElemProfileRef::kNone)
    return qorQdfFail(filer, Kymo::eInvalidInput, "a profile shape without profile");
  if (auto es = QorImpMassElem::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  const bool own = mProfile.kind() == QorMassElemProfileRef::kOwnProfile;
  // A null id is the mark that an own profile follows the sizes; qdfInFields decides by it.
  filer->writeHardPointerId(own ? KyDbObjectId() : mProfile.profileDefId());
  for (std::size_t i = 0; i < distances().size(); ++i)
    filer->writeDouble(mSizes[i]);
  if (own)
    return qorQdfOutSubObject(filer, mProfile.profile(), kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemProfiled::readVersion(KyDbQdfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemProfiled::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpMassElem::qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = readVersion(filer); es != Kymo::eOk)
    return es;
  KyDbObjectId id;
  filer->readHardPointerId(&id);
  // Three zeros to begin with: a revolution reads only two, and the finite test below still covers
  // the whole array.
  std::array<double, 3> sizes{};
  for (std::size_t i = 0; i < distances().size(); ++i)
    filer->readDouble(&sizes[i]);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  for (double value : sizes)
    if (!std::isfinite(value))
      return qorQdfFail(filer, Kymo::eInvalidInput, "a damaged profile shape size");
  // Older records are taken to hold a definition id, null or not. From the current version on, a
  // null id means that an own profile follows.
  if (version() < kCurrentVersion || !id.isNull()) {
    // Set on the reference, not through the element's setter, which would open the definition
    // while reading and refit the sizes.
    mProfile.setProfileDefId(id);
  } else {
    std::unique_ptr<QorGeProfile> read;
    if (auto es = qorQdfInSubObject(filer, this, read, kCurrentVersion); es != Kymo::eOk)
      return es;
    if (!read)
      return qorQdfFail(filer, Kymo::eInvalidInput, "a profile shape without profile");
    mProfile.setProfile(*read);
  }
  // The sizes as filed: a revolution's own profile need not have them.
  mSizes = sizes;
  // The setters of the reference do not touch the body, so it is dropped here for both kinds of
  // profile.
  invalidateBody();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemProfiled::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpMassElem::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, dxfClassName(), kCurrentVersion);
  const auto sizes = distances();
  for (std::size_t i = 0; i < sizes.size(); ++i)
    filer->writeDouble(sizes[i].dxfGroup, mSizes[i]);
  const bool own = mProfile.kind() == QorMassElemProfileRef::kOwnProfile;
  // As in the native record, a null id stands for an own profile.
  filer->writeObjectId(kDefinitionGroup, own ? KyDbObjectId() : mProfile.profileDefId());
  // Copies, undo and bags keep the own profile too.
  if (own)
    return qorDxfOutSubObject(filer, mProfile.profile());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemProfiled::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpMassElem::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, dxfClassName(), kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Begins with the present sizes, so a group missing from the record leaves its size unchanged.
  std::array<double, 3> sizes = mSizes;
  KyDbObjectId id;
  const auto table = distances();
  auto es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kDefinitionGroup) {
      id = item.asObjectId();
      return true;
    }
    // Sizes are matched by group code and not by position, and are kept aside until all of them
    // have been tested.
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].dxfGroup == item.code) {
        sizes[i] = item.asDouble();
        return true;
      }
    return false;
  });
  if (es != Kymo::eOk)
    return es;
  std::unique_ptr<QorGeProfile> read;
  QorDxfSubObjectFound found = QorDxfSubObjectFound::eOther;
  // An own profile is looked for only when the record names no definition.
  if (id.isNull())
    if (es = qorDxfInSubObject(filer, this, read, &found); es != Kymo::eOk)
      return es;
  for (double value : sizes)
    if (!std::isfinite(value))
      return qorDxfFail(filer, Kymo::eInvalidInput, "a damaged profile shape size");
  // A profile that was read comes first, then the definition. With neither, the element keeps the
  // profile it has, and only one that has none fails.
  if (read)
    mProfile.setProfile(*read);
  else if (!id.isNull())
    mProfile.setProfileDefId(id);
  else if (mProfile.kind() == QorMassElemProfileRef::kNone)
    return qorDxfFail(filer, Kymo::eInvalidInput, "a profile shape without profile");
  mSizes = sizes;
  invalidateBody();
  return filer->filerStatus();
}

// --- QorImpMassElemExtrusion --------------------------------------------------

QorImpMassElemExtrusion::~QorImpMassElemExtrusion() = default;

std::span<const QorKeyedDistance> QorImpMassElemExtrusion::distances() const
{
  return kExtrusionSizes;
}

Kymo::ErrorStatus QorImpMassElemExtrusion::getWidth(double& value) const
{
  value = size(kWidthIndex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemExtrusion::getDepth(double& value) const
{
  value = size(kDepthIndex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemExtrusion::getHeight(double& value) const
{
  value = size(kExtrusionHeightIndex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemExtrusion::setWidth(double value)
{
  return setFootprintSize(kWidthIndex, value);
}

Kymo::ErrorStatus QorImpMassElemExtrusion::setDepth(double value)
{
  return setFootprintSize(kDepthIndex, value);
}

Kymo::ErrorStatus QorImpMassElemExtrusion::setHeight(double value)
{
  return setSize(kExtrusionHeightIndex, value);
}

// With an own profile the profile itself is scaled and the sizes follow from its extents;
// otherwise only the size changes and shapeBody does the stretching. Setting the width of a 4 by 2
// element to 8 scales a copy to 8 by 2, and setProfile then stores both sizes.
Kymo::ErrorStatus QorImpMassElemExtrusion::setFootprintSize(int index, double value)
{
  if (profileSource() != 0)
    return setSize(index, value);
  // Spares an own profile the copying and refitting when nothing changes; setSize has the same
  // test for the other case.
  if (qorIsEqualWithinTolerance(value, size(index), qorEqualPoint()))
    return Kymo::eOk;
  QorGeProfile scaled;
  getProfile(scaled);
  const double w = index == kWidthIndex ? value : size(kWidthIndex);
  const double d = index == kDepthIndex ? value : size(kDepthIndex);
  if (auto es = scaled.scaleToSize(w, d); es != Kymo::eOk)
    return es;
  return setProfile(scaled);
}

// Takes the extents without the range test of setSize. The height does not come from the profile
// and stays.
void QorImpMassElemExtrusion::fitSizes(double xSize, double ySize)
{
  storeSize(kWidthIndex, xSize);
  storeSize(kDepthIndex, ySize);
}

Kymo::ErrorStatus QorImpMassElemExtrusion::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const double w = size(kWidthIndex), d = size(kDepthIndex), h = size(kExtrusionHeightIndex);
  // A negative height extrudes downwards, so the block then starts at the height: h = -3 gives a
  // base at Z = -3 and a side of 3.
  qorSetExtentsBlock(extents, KyGePoint3d(-w / 2, -d / 2, std::min(h, 0.0)), w, d, std::fabs(h));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemExtrusion::setLocalExtents(const KyGeBoundBlock3d& extents,
                                                           int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBlockSides(extents, x, y, z); es != Kymo::eOk)
    return es;
  if (flags & 1)
    x = size(kWidthIndex);
  if (flags & 2)
    y = size(kDepthIndex);
  if (flags & 4)
    z = size(kExtrusionHeightIndex);
  // The height counts by its magnitude, so a kept negative height is accepted here, whereas
  // qorBoxSides refuses it.
  if (!(std::fabs(x) > qorMinimumDistance && std::fabs(y) > qorMinimumDistance &&
        std::fabs(z) > qorMinimumDistance))
    return Kymo::eInvalidInput;
  // With an own profile each of the first two calls rescales it, the second working on the result
  // of the first.
  setWidth(x);
  setDepth(y);
  setHeight(z);
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemExtrusion::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  const KyGeScale3d& f = scale.scale;
  // The own profile takes both factors in one step. setProfile then refits width and depth, so
  // they must not be multiplied here as well.
  if (profileSource() == 0) {
    QorGeProfile scaled;
    getProfile(scaled);
    scaled.scaleBy(f.sx, f.sy);
    if (auto es = setProfile(scaled); es != Kymo::eOk)
      return es;
  } else {
    // The definition itself is left alone; only this element's sizes change, and shapeBody
    // stretches the definition's profile to them.
    if (setWidth(size(kWidthIndex) * f.sx) != Kymo::eOk ||
        setDepth(size(kDepthIndex) * f.sy) != Kymo::eOk)
      return Kymo::eInvalidInput;
  }
  // The height scales whatever the profile's source.
  return setHeight(size(kExtrusionHeightIndex) * f.sz) == Kymo::eOk ? Kymo::eOk
                                                                    : Kymo::eInvalidInput;
}

// Gives the rectangle of width and depth placed in the world, not the outline of the profile.
std::unique_ptr<KyDbCurve> QorImpMassElemExtrusion::createCurve() const
{
  return qorClosedOutline(qorCentredRectangle(size(kWidthIndex), size(kDepthIndex)), ecs());
}

std::unique_ptr<QorGeProfile>
QorImpMassElemExtrusion::createSectionProfile(const KyGePlane& plane) const
{
  // Only a plane square to the extrusion direction cuts out the profile's own shape; the base
  // class handles slanted ones.
  if (!plane.normal().isParallelTo(normal()))
    return QorImpMassElem::createSectionProfile(plane);
  KyGePoint3d cut;
  // The segment runs from the base to the top, so a plane above or below the element misses it and
  // there is no section.
  const KyGeLineSeg3d axis(location(), location() + normal() * size(kExtrusionHeightIndex));
  if (!plane.intersectWith(axis, cut))
    return nullptr;
  std::unique_ptr<QorGeProfile> section;
  bool proportional = true;
  withProfile([&](const QorGeProfile& profile) {
    double x = 0.0, y = 0.0;
    KyGePoint2d centre;
    extentSizes(profile, x, y, &centre);
    const double sx = fitFactor(size(kWidthIndex), x), sy = fitFactor(size(kDepthIndex), y);
    // Unequal factors would turn circular arcs into ellipses, so the rings are used only when both
    // agree. A 3 by 2 profile on a 6 by 4 element has the factor 2 twice; on a 6 by 5 element it
    // has 2 and 2.5, and the base class cuts the section.
    proportional = qorIsEqualWithinTolerance(sx, sy, KyGeContext::gTol.equalVector());
    if (!proportional)
      return;
    section = std::make_unique<QorGeProfile>();
    section->appendRingCopies(profile);
    // Centred first and stretched second, in the same order as shapeBody, so that the section lies
    // where the body does.
    section->translateBy(KyGePoint2d::kOrigin - centre);
    section->scaleBy(sx, sy);
    KyGePoint3d origin;
    KyGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    KyGeMatrix3d toPlane;
    toPlane.setCoordSystem(origin, u.normal(), v.normal(), u.normal().crossProduct(v.normal()));
    // Read from right to left: ecs() takes the profile from the element into the world, and the
    // inverse takes it on into the plane's coordinates.
    section->transformBy(toPlane.inverse() * ecs());
  });
  // If the definition could not be opened, the callback never ran and section is still null; that
  // null is what the caller gets.
  return proportional ? std::move(section) : QorImpMassElem::createSectionProfile(plane);
}

Kymo::ErrorStatus QorImpMassElemExtrusion::shapeBody(Formix::Body& body,
                                                     const QorGeProfile& profile) const
{
  const double height = size(kExtrusionHeightIndex);
  if (profile.extrude(body, KyGeVector3d(0, 0, height), -1.0, 128) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // Done while the body and the profile still share their coordinates; the placing below moves the
  // body away from the profile.
  qorTagFacesFromProfile(profile, KyGeVector3d::kZAxis, 2, body);
  double x = 0.0, y = 0.0;
  KyGePoint2d centre;
  extentSizes(profile, x, y, &centre);
  KyGeMatrix3d placing = KyGeMatrix3d::translation(KyGeVector3d(-centre.x, -centre.y, 0));
  const double sx = fitFactor(size(kWidthIndex), x), sy = fitFactor(size(kDepthIndex), y);
  if (!isUnitFactor(sx) || !isUnitFactor(sy)) {
    KyGeMatrix3d scaling;
    scaling(0, 0) = sx;
    scaling(1, 1) = sy;
    // The product moves the centre to the origin first and stretches afterwards. A profile from x
    // = 2 to 6 on an element of width 8 becomes -2 to 2 and then, by the factor 2, -4 to 4. Z is
    // left out, as the extrusion already has its height.
    placing = scaling * placing;
  }
  body.transform(qorToTransf3d(placing));
  return Kymo::eOk;
}

// --- QorImpMassElemRevolution --------------------------------------------------

QorImpMassElemRevolution::~QorImpMassElemRevolution() = default;

std::span<const QorKeyedDistance> QorImpMassElemRevolution::distances() const
{
  return kRevolutionSizes;
}

Kymo::ErrorStatus QorImpMassElemRevolution::getHeight(double& value) const
{
  value = size(kRevolutionHeightIndex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemRevolution::setHeight(double value)
{
  return setSize(kRevolutionHeightIndex, value);
}

Kymo::ErrorStatus QorImpMassElemRevolution::getRadius(double& value) const
{
  value = size(kRadiusIndex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemRevolution::setRadius(double value)
{
  return setSize(kRadiusIndex, value);
}

// The profile's X runs along the axis and its Y away from it, so the x extent becomes the height
// and the y extent the radius.
void QorImpMassElemRevolution::fitSizes(double xSize, double ySize)
{
  storeSize(kRevolutionHeightIndex, xSize);
  storeSize(kRadiusIndex, ySize);
}

Kymo::ErrorStatus QorImpMassElemRevolution::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const double r = size(kRadiusIndex);
  qorSetExtentsBlock(extents, KyGePoint3d(-r, -r, 0), 2 * r, 2 * r, size(kRevolutionHeightIndex));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemRevolution::setLocalExtents(const KyGeBoundBlock3d& extents,
                                                            int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBlockSides(extents, x, y, z); es != Kymo::eOk)
    return es;
  // A kept side takes no part in the smaller of the two.
  constexpr double kKept = 1e300;
  // The circle has to fit both sides, so the radius is half the smaller one. A 10 by 6 block gives
  // 3; with flag 2 the y side drops out and the radius is 5; with both flags the present radius
  // comes back unchanged.
  if ((flags & 3) == 3)
    x = y = 2 * size(kRadiusIndex);
  else if (flags & 1)
    x = kKept;
  else if (flags & 2)
    y = kKept;
  if (flags & 4)
    z = size(kRevolutionHeightIndex);
  if (!(x > qorMinimumDistance && y > qorMinimumDistance && z > qorMinimumDistance))
    return Kymo::eInvalidInput;
  // Asked for once before either size is stored, so a refusal cannot leave the radius changed and
  // the height not.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  storeSize(kRadiusIndex, std::min(x, y) / 2);
  storeSize(kRevolutionHeightIndex, z);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemRevolution::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  // A round shape has a single radius, which follows the X factor; the Y factor is not used.
  if (auto es = setRadius(size(kRadiusIndex) * scale.scale.sx); es != Kymo::eOk)
    return es;
  if (auto es = setHeight(size(kRevolutionHeightIndex) * scale.scale.sz); es != Kymo::eOk)
    return es;
  // The setters skip a size that does not change, so this drops the body also when neither of them
  // stored anything.
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemRevolution::shapeBody(Formix::Body& body,
                                                      const QorGeProfile& profile) const
{
  double x = 0.0, y = 0.0;
  extentSizes(profile, x, y);
  const double fx = fitFactor(size(kRevolutionHeightIndex), x),
               fy = fitFactor(size(kRadiusIndex), y);
  // Points to the caller's profile unless stretching is needed, and then to the local copy; a
  // definition's profile is never scaled itself.
  const QorGeProfile* used = &profile;
  QorGeProfile scaled;
  if (!isUnitFactor(fx) || !isUnitFactor(fy)) {
    scaled.appendRingCopies(profile);
    scaled.scaleBy(fx, fy);
    used = &scaled;
  }
  // Without rings there is nothing to turn, and an empty body must not be returned as a success.
  if (!used->numRings())
    return Kymo::eInvalidInput;
  double deviation = 0.0;
  int maxFacets = 0;
  facetSettings(deviation, maxFacets);
  // Counted once from the element's radius, so each ring is turned with the same number of facets,
  // however close to the axis it lies.
  const int facets = circleFacetCount(size(kRadiusIndex));
  body.init(true);
  for (int i = 0; i < used->numRings(); ++i) {
    const QorGeRing& ring = *used->ringAt(i);
    Formix::Body turned;
    // A ring that fails adds nothing; the others still make the body.
    qorRevolveRing(ring, facets, deviation, maxFacets, turned);
    // A clockwise ring is a hole. Rings are combined in their order, so a hole takes material only
    // from what earlier rings have added.
    if (ring.isClockwise())
      body -= turned;
    else
      body += turned;
  }
  // The profile's X, the axis, becomes the element's Z.
  body.transform(qorToTransf3d(
      KyGeMatrix3d::rotation(std::numbers::pi / 2, -KyGeVector3d::kYAxis, KyGePoint3d::kOrigin)));
  qorTagAllFaces(16, body);
  return Kymo::eOk;
}

// --- Revolving one ring --------------------------------------------------

namespace {
constexpr unsigned kBelowAxisMessage = 13540;
constexpr unsigned kAxisPointsMessage = 13541;
constexpr double kFullTurn = 10.0;

/// Sampled points of a ring with the flags that start each of its segments.
struct RingSamples {
  // Point i and flag i belong together, so erase and rotateToStart change both arrays alike.
  std::vector<KyGePoint2d> points;
  std::vector<int> starts;

  std::size_t size() const { return points.size(); }
  void erase(std::size_t i)
  {
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void rotateToStart(std::size_t i)
  {
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i), points.end());
    std::rotate(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(i), starts.end());
  }
};

bool onAxis(const KyGePoint2d& p)
{
  // The tolerance works on both sides, so a point slightly below the axis counts as lying on it
  // and is not refused by qorRevolveRing.
  return std::fabs(p.y) <= qorEqualPoint();
}

/// The ring's points without repeats, counter-clockwise.
RingSamples sampleRing(const QorGeRing& ring, double deviation, int maxFacets)
{
  QorGeSampleRequest request;
  request.deviation = deviation;
  request.maximumFacets = maxFacets;
  RingSamples s;
  // The flags are written straight into s.starts, while the points come back in the request and
  // are moved over below.
  request.segmentStarts = &s.starts;
  ring.getSamplePoints(request);
  s.points = std::move(request.points);
  // A ring that repeats its first point at the end loses the last copy, so the first point keeps
  // its own start flag.
  if (s.size() > 2 && s.points.back().isEqualTo(s.points.front()))
    s.erase(s.size() - 1);
  // The index moves on only when nothing was erased, so A, A, A, B shrinks to A, B. The remainder
  // compares the last point with the first, and one point is left at the least.
  for (std::size_t i = 0; s.size() > 1 && i < s.size();)
    if (s.points[i].isEqualTo(s.points[(i + 1) % s.size()]))
      s.erase(i);
    else
      ++i;
  // The chains and the starting point are chosen for a counter-clockwise ring. Whether the ring is
  // a hole is still asked of the ring itself in shapeBody.
  if (ring.isClockwise()) {
    std::reverse(s.points.begin(), s.points.end());
    std::reverse(s.starts.begin(), s.starts.end());
  }
  return s;
}

/// The points with their vertex data: one curve record from each segment start on.
Kymo::ErrorStatus revolvePoints(const RingSamples& s, bool endpoints, int facets,
                                Formix::Body& body)
{
  if (!s.size())
    return Kymo::eInvalidInput;
  std::vector<Formix::Point3d> points;
  // Owns the vertex data until the body is made, while data only points to it. Each record is
  // allocated by itself, so the pointers hold when this vector grows.
  std::vector<std::unique_ptr<Formix::PolygonVertexData>> records;
  std::vector<const Formix::PolygonVertexData*> data;
  for (std::size_t i = 0; i < s.size(); ++i) {
    points.emplace_back(s.points[i].x, s.points[i].y, 0.0);
    // The first point gets a record even without a start flag, so data never refers to an empty
    // list.
    if (s.starts[i] || records.empty())
      records.push_back(
          std::make_unique<Formix::PolygonVertexData>(Formix::PolygonVertexData::kCurvePoint));
    data.push_back(records.back().get());
  }
  const int count = static_cast<int>(points.size());
  const Formix::Vector3d up(0, 0, 1);
  // With endpoints set, the first and last point lie on the axis. Other polygons turn about a line
  // along X that lies 1e-6 below the profile's axis.
  body = endpoints ? Formix::Body::endpointRevolution(points.data(), data.data(), count, up,
                                                      kFullTurn, facets)
                   : Formix::Body::axisRevolution(
                         points.data(), data.data(), count, up,
                         Formix::Line3d(Formix::Point3d(0, -1e-6, 0), Formix::Vector3d(1, 0, 0)),
                         kFullTurn, facets);
  return Kymo::eOk;
}

/// Chains between axis points, each turned about the axis: those running
/// towards larger X enclose hollows, the others solids.
Kymo::ErrorStatus revolveChains(RingSamples s, std::size_t firstOnAxis, int facets,
                                Formix::Body& body)
{
  // Starting on the axis makes the first chain begin at an axis point, as each later one does.
  s.rotateToStart(firstOnAxis);
  Formix::Body solid, hollow;
  RingSamples chain;
  // Runs one step beyond the last point, so the starting point comes up again and closes the last
  // chain.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    const std::size_t at = i % s.size();
    const bool axis = onAxis(s.points[at]);
    // An edge along the axis sweeps nothing: a chain ends and the next starts.
    if (axis && chain.size() == 1) {
      chain = {};
    }
    chain.points.push_back(s.points[at]);
    // The first point of a chain begins a new curve record even when it lay in the middle of a
    // segment of the ring.
    chain.starts.push_back(chain.size() == 1 ? 1 : s.starts[at]);
    // Goes on collecting until the chain has an axis point at both ends.
    if (!axis || chain.size() == 1)
      continue;
    Formix::Body turned;
    if (revolvePoints(chain, true, facets, turned) == Kymo::eOk) {
      // In the ring (0, 0), (3, 1), (6, 0), (3, 4) the chain over (3, 1) ends at X = 6 and is a
      // hollow, while the chain back over (3, 4) ends at X = 0 and is the solid around it.
      if (chain.points.back().x > chain.points.front().x)
        hollow += turned;
      else
        solid += turned;
    }
    chain = {};
    // The axis point that ended one chain also begins the next.
    chain.points.push_back(s.points[at]);
    chain.starts.push_back(1);
  }
  body = solid;
  // Subtracted after all chains are collected, so the order in which solids and hollows come up
  // does not matter.
  body -= hollow;
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus qorRevolveRing(const QorGeRing& ring, int facets, double deviation, int maxFacets,
                                 Formix::Body& body)
{
  RingSamples s = sampleRing(ring, deviation, maxFacets);
  std::vector<std::size_t> axis;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (onAxis(s.points[i]))
      axis.push_back(i);
    else if (s.points[i].y < 0.0) {
      // A point clearly below the axis would sweep through the other side, so the whole ring is
      // refused before anything is built.
      qorPrintMessage("QorCore40", kBelowAxisMessage);
      return Kymo::eInvalidInput;
    }
  }
  // The modeller may throw in each of the cases below; guarded turns that into a status.
  return guarded([&] {
    switch (axis.size()) {
    case 0:
      return revolvePoints(s, false, facets, body);
    case 1:
      // A single touching point is lifted off the axis by the minimum distance, and the ring is
      // then turned like one that lies clear of it.
      s.points[axis[0]].y = qorMinimumDistance;
      return revolvePoints(s, false, facets, body);
    case 2: {
      const KyGePoint2d &a = s.points[axis[0]], &b = s.points[axis[1]];
      // Two axis points at the same X span no length along the axis and cannot serve as its ends.
      if (std::fabs(a.x - b.x) <= qorEqualPoint()) {
        qorPrintMessage("QorCore40", kAxisPointsMessage);
        return Kymo::eInvalidInput;
      }
      // Neighbours may also meet across the end of the list: of six points, 0 and 5 are adjacent.
      const bool adjacent = axis[1] - axis[0] == 1 || (axis[0] == 0 && axis[1] + 1 == s.size());
      if (!adjacent)
        return revolveChains(s, axis[0], facets, body);
      // Counter-clockwise, the edge on the axis runs towards larger X, so starting at the larger X
      // puts the other axis point last. (0, 0), (4, 0), (4, 2), (0, 2) is turned as (4, 0), (4,
      // 2), (0, 2), (0, 0).
      s.rotateToStart(a.x > b.x ? axis[0] : axis[1]);
      return revolvePoints(s, true, facets, body);
    }
    default:
      // With three or more axis points the ring is split into chains, and its edges along the axis
      // drop out there.
      return revolveChains(s, axis[0], facets, body);
    }
  });
}
