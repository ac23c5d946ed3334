// QorDbCamera.cpp - cameras: their values and rules, the view each drives,
// unique names and filing.
#include "QorDbCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "KyQorCamera.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
// Holds a camera's values, files them, and keeps a named view record of the drawing in step with
// them. Setters on QorImpCamera check a value, ask for write access and store it; a new name only
// marks the camera for a later check. Work that touches other objects waits for
// QorDbCamera::subClose, which settles the name first and then makes or updates the view. Erasing
// or restoring the camera does the same to its view. A copy never takes over its source's view,
// because two cameras driving one view would overwrite each other's direction.
constexpr unsigned kClassIdText = 13280;
constexpr unsigned kNameLabel = 14287;
constexpr unsigned kTargetLabel = 14288;
constexpr unsigned kLensLabel = 14289;
// The half width of the film the lens length is measured against, in millimetres.
constexpr double kHalfFilm = 17.5;
// Below this angle, in radians, setFieldOfView takes the longest lens instead of dividing by a
// tangent close to zero.
constexpr double kNoAngle = 1e-8;
constexpr std::uint16_t kHighestMode = 5;
// Two bits, so the words 0 to 3 are valid. Bit 0 is the one setGlyphOnly changes.
constexpr std::uint16_t kHighestDisplayWord = 3;
// Five bits, so the words 0 to 31 are valid. This must agree with the highest bit, 4, that
// optionFlag and setOptionFlag accept.
constexpr std::uint16_t kHighestOptionWord = 31;
// The newest format that keeps cameras in their older form.
constexpr int kOlderFormat = 21;

std::string lowered(std::string text)
{
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// Copies and clones make their own view.
bool filesViewId(const KyDbQdfFiler* filer)
{
  const KyDb::FilerType type = filer->filerType();
  // For these two kinds of filer the view id goes out as null. The clone then closes with no view,
  // and syncView adds one for it. Every other filer gets the real id.
  return type != KyDb::kDeepCloneFiler && type != KyDb::kWblockCloneFiler;
}

// The struct keeps the names out of the surrounding scope, while the plain enum inside still
// converts to int, so the codes go to the filer without casts.
struct DxfGroup {
  enum : int {
    kName = 2,
    kLens = 40,
    kTargetDistance = 41,
    kView = 340,
    kDisplay = 71,
    kOptions = 72,
    kFirstObject = 331,
    kSecondObject = 332,
    kFirstPoint = 12,
    kSecondPoint = 13,
    kMode = 75,
    kFirstCount = 73,
    kSecondCount = 74,
    kOwner = 330,
  };
};
} // namespace

KYRX_DEFINE_MEMBERS(QorImpCamera, QorImpGeo, QorImpCamera::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpCamera; })
QOR_CLASS_INFO(QorImpCamera, QorImpGeo, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbCamera, QorDbGeo, 23, 3, 893, []() -> KyRxObject* { return new QorDbCamera; },
    "QOR_CAMERA", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbCamera, QorDbGeo, gQorCoreModule, 13710, 13370);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbCamera, QorDbGeo)

// ---- the values ----

void QorImpCamera::askNameCheck() const
{
  // The check is only asked for, not run, because it opens other cameras and the view table. An
  // implementation without a camera as its owner, such as the temporary one in qdfInFields, asks
  // for nothing.
  if (auto* camera = QorDbCamera::cast(ownerObject()))
    camera->setNameCheck();
}

Kymo::ErrorStatus QorImpCamera::setName(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  if (name.size() > kLongestName)
    return Kymo::eStringTooLong;
  // The comparison is exact, so a change of case alone is stored, although the uniqueness check
  // and the view treat both spellings as the same name.
  if (name == mName)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mName = name;
  askNameCheck();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setLensLength(double length)
{
  // NaN has to be refused before the clamp, since it compares false with both limits and would
  // pass through unchanged.
  if (!std::isfinite(length))
    return Kymo::eInvalidInput;
  const double clamped = std::clamp(length, kShortestLens, kLongestLens);
  // The comparison uses the clamped length. Asking for more than the longest lens when the camera
  // already has it counts as no change and needs no write access.
  if (std::abs(clamped - mLensLength) <= qorEqualPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLensLength = clamped;
  return Kymo::eOk;
}

double QorImpCamera::fieldOfView() const
{
  if (std::abs(mLensLength) <= qorEqualPoint())
    return 0.0;
  // Half the film over the lens length is the tangent of half the angle. A length of 35 gives 2 *
  // atan(0.5), about 0.927 radians or 53 degrees.
  return 2.0 * std::atan(kHalfFilm / mLensLength);
}

Kymo::ErrorStatus QorImpCamera::setFieldOfView(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Inverse of fieldOfView. A right angle gives 17.5 / tan(45 degrees) = 17.5 before the clamp.
  // The result is limited to the same range as in setLensLength, so reading the angle back may
  // give another value than the one set.
  const double lens = std::abs(angle) < kNoAngle ? kLongestLens : kHalfFilm / std::tan(angle / 2);
  // A negative angle gives a negative lens: the shortest one.
  mLensLength = std::clamp(lens, kShortestLens, kLongestLens);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setTargetDistance(double distance)
{
  // The distance must stay positive: the target is found along the line of sight, and a view
  // direction of zero length would point nowhere.
  if (!std::isfinite(distance) || distance <= qorEqualPoint())
    return Kymo::eInvalidInput;
  if (distance == mTargetDistance)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mTargetDistance = distance;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setTarget(const KyGePoint3d& point)
{
  // The target is not stored as a point. It is split into a distance and the X direction, along
  // which the camera looks, while the location stays. From the origin, a target at (0, 10, 0)
  // gives distance 10 and X direction (0, 1, 0). A target on the location itself has no direction
  // and is refused.
  const KyGeVector3d sight = point - location();
  if (sight.length() <= qorEqualPoint())
    return Kymo::eInvalidInput;
  if (auto es = setTargetDistance(sight.length()); es != Kymo::eOk)
    return es;
  return setXDirection(sight.normal());
}

Kymo::ErrorStatus QorImpCamera::setViewId(KyDbObjectId id)
{
  if (id == mViewId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mViewId = id;
  // getReferences reports the view, so the owner must learn that its references have changed.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setDisplayWord(std::uint16_t word)
{
  // A word equal to the one held is answered with eInvalidInput too, not eOk. Callers that don't
  // want that must compare first, as setGlyphOnly does.
  if (word > kHighestDisplayWord || word == mDisplay)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDisplay = word;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setGlyphOnly(bool on)
{
  if (on == isGlyphOnly())
    return Kymo::eOk;
  // Only bit 0 changes: a word of 2 becomes 3 when switched on, and 3 becomes 2 when switched off.
  return setDisplayWord(static_cast<std::uint16_t>(on ? mDisplay | 1 : mDisplay & ~1));
}

Kymo::ErrorStatus QorImpCamera::setOptionWord(std::uint16_t word)
{
  if (word > kHighestOptionWord || word == mOptions)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOptions = word;
  return Kymo::eOk;
}

bool QorImpCamera::optionFlag(int bit) const
{
  // The range test comes first because shifting by a negative count is undefined. A bit outside 0
  // to 4 reads as off. With options 10, binary 01010, bits 1 and 3 are on.
  return bit >= 0 && bit <= 4 && (mOptions >> bit) & 1;
}

Kymo::ErrorStatus QorImpCamera::setOptionFlag(int bit, bool on)
{
  if (bit < 0 || bit > 4)
    return Kymo::eInvalidInput;
  if (on == optionFlag(bit))
    return Kymo::eOk;
  // The flag is known to differ at this point, so toggling the bit sets it as asked, and the new
  // word can't equal the old one, which setOptionWord would refuse. Switching bit 2 on turns 10
  // into 14.
  return setOptionWord(static_cast<std::uint16_t>(mOptions ^ (1u << bit)));
}

Kymo::ErrorStatus QorImpCamera::setObjectId(KyDbObjectId& field, KyDbObjectId id)
{
  if (id == field)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = id;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setFirstObjectId(KyDbObjectId id)
{
  return setObjectId(mFirstObject, id);
}

Kymo::ErrorStatus QorImpCamera::setSecondObjectId(KyDbObjectId id)
{
  return setObjectId(mSecondObject, id);
}

Kymo::ErrorStatus QorImpCamera::setPoint(KyGePoint3d& field, const KyGePoint3d& point)
{
  // Points equal within the tolerance are answered with eInvalidInput, as an unchanged display or
  // option word is.
  if (point.isEqualTo(field))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setFirstPoint(const KyGePoint3d& point)
{
  return setPoint(mFirstPoint, point);
}

Kymo::ErrorStatus QorImpCamera::setSecondPoint(const KyGePoint3d& point)
{
  return setPoint(mSecondPoint, point);
}

Kymo::ErrorStatus QorImpCamera::setMode(std::uint16_t mode)
{
  if (mode > kHighestMode)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Unlike the words and counts, a mode equal to the one held is accepted and stored again.
  mMode = mode;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setCount(std::uint16_t& field, std::uint16_t count)
{
  // Zero is never a valid count, and an unchanged count gets the same eInvalidInput.
  if (count == 0 || count == field)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = count;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::setFirstCount(std::uint16_t count)
{
  return setCount(mFirstCount, count);
}

Kymo::ErrorStatus QorImpCamera::setSecondCount(std::uint16_t count)
{
  return setCount(mSecondCount, count);
}

// ---- the implementation's protocol ----

Kymo::ErrorStatus QorImpCamera::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpCamera::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  // The view id is the one value not taken from the source. A new value added to the class has to
  // be added to this list as well, or copies will lose it.
  const KyDbObjectId view = mViewId;
  mName = source->mName;
  mLensLength = source->mLensLength;
  mTargetDistance = source->mTargetDistance;
  mDisplay = source->mDisplay;
  mOptions = source->mOptions;
  mFirstObject = source->mFirstObject;
  mSecondObject = source->mSecondObject;
  mFirstPoint = source->mFirstPoint;
  mSecondPoint = source->mSecondPoint;
  mMode = source->mMode;
  mFirstCount = source->mFirstCount;
  mSecondCount = source->mSecondCount;
  mViewId = view;
  // The copied name now belongs to two cameras. The next close for write compares it with the
  // others and gives this one a new name if it clashes.
  askNameCheck();
  return Kymo::eOk;
}

void QorImpCamera::getReferences(QorObjReferenceMap& map) const
{
  QorImpGeo::getReferences(map);
  map.addDisplayReference(mViewId);
}

void QorImpCamera::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  list.addText(qorCoreLabel(kNameLabel, "Name"), mName);
  list.addPoint3d(qorCoreLabel(kTargetLabel, "Target"), target());
  list.addLength(qorCoreLabel(kLensLabel, "Lens length"), mLensLength);
}

Kymo::ErrorStatus QorImpCamera::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  // The target lies along the camera's X direction, so the X factor scales its distance: with a
  // factor of 2, a distance of 10 becomes 20. The two points are positions, not lengths, and so
  // take the whole matrix.
  setTargetDistance(mTargetDistance * scale.scale.sx);
  mFirstPoint.transformBy(scale.matrix);
  mSecondPoint.transformBy(scale.matrix);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGeo::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeString(mName);
  filer->writeDouble(mLensLength);
  filer->writeDouble(mTargetDistance);
  // A null id is written rather than nothing, so the record has the same layout for every filer
  // and the reader needs no special case.
  filer->writeHardPointerId(filesViewId(filer) ? mViewId : KyDbObjectId());
  filer->writeUInt16(mDisplay);
  filer->writeUInt16(mOptions);
  filer->writeSoftPointerId(mFirstObject);
  filer->writeSoftPointerId(mSecondObject);
  filer->writePoint3d(mFirstPoint);
  filer->writePoint3d(mSecondPoint);
  filer->writeUInt16(mMode);
  filer->writeUInt16(mFirstCount);
  filer->writeUInt16(mSecondCount);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpCamera::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGeo::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Everything is read into a temporary camera first, so a stream that ends early or holds bad
  // values leaves this camera's own values as they were. Only the base part and the version have
  // been taken over by then.
  QorImpCamera read;
  // The lens length is kept apart because it must be tested for being finite before it is clamped.
  double lens = 0.0;
  filer->readString(&read.mName);
  filer->readDouble(&lens);
  filer->readDouble(&read.mTargetDistance);
  filer->readHardPointerId(&read.mViewId);
  // Records up to version 40 have one more soft pointer after the view id. It is read and thrown
  // away, because skipping it would shift every field that follows.
  if (version <= 40) {
    KyDbObjectId dropped;
    filer->readSoftPointerId(&dropped);
  }
  filer->readUInt16(&read.mDisplay);
  filer->readUInt16(&read.mOptions);
  filer->readSoftPointerId(&read.mFirstObject);
  filer->readSoftPointerId(&read.mSecondObject);
  filer->readPoint3d(&read.mFirstPoint);
  filer->readPoint3d(&read.mSecondPoint);
  filer->readUInt16(&read.mMode);
  filer->readUInt16(&read.mFirstCount);
  filer->readUInt16(&read.mSecondCount);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Values that would break the view or the glyph mark a damaged record.
  if (!std::isfinite(lens) || !std::isfinite(read.mTargetDistance) || read.mTargetDistance <= 0.0 ||
      read.mName.size() > kLongestName)
    return qorQdfFail(filer, Kymo::eInvalidInput, "a damaged camera record");
  mName = std::move(read.mName);
  // A finite lens length outside the limits is brought into range and not treated as damage,
  // unlike a target distance of zero or less, which fails the load.
  mLensLength = std::clamp(lens, kShortestLens, kLongestLens);
  mTargetDistance = read.mTargetDistance;
  mViewId = read.mViewId;
  mDisplay = read.mDisplay;
  mOptions = read.mOptions;
  mFirstObject = read.mFirstObject;
  mSecondObject = read.mSecondObject;
  mFirstPoint = read.mFirstPoint;
  mSecondPoint = read.mSecondPoint;
  mMode = read.mMode;
  mFirstCount = read.mFirstCount;
  mSecondCount = read.mSecondCount;
  // A camera can arrive in a drawing where its name is already in use, so loading asks for the
  // same check as renaming.
  askNameCheck();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCamera::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base class writes, so a DXF file gets no half-written camera. Filers that
  // aren't writing a file still get every group.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpGeo::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpCamera", kCurrentVersion);
  filer->writeString(DxfGroup::kName, mName);
  filer->writeDouble(DxfGroup::kLens, mLensLength);
  filer->writeDouble(DxfGroup::kTargetDistance, mTargetDistance);
  filer->writeObjectId(DxfGroup::kView, mViewId);
  filer->writeInt16(DxfGroup::kDisplay, static_cast<std::int16_t>(mDisplay));
  filer->writeInt16(DxfGroup::kOptions, static_cast<std::int16_t>(mOptions));
  filer->writeObjectId(DxfGroup::kFirstObject, mFirstObject);
  filer->writeObjectId(DxfGroup::kSecondObject, mSecondObject);
  filer->writePoint3d(DxfGroup::kFirstPoint, mFirstPoint);
  filer->writePoint3d(DxfGroup::kSecondPoint, mSecondPoint);
  filer->writeInt16(DxfGroup::kMode, static_cast<std::int16_t>(mMode));
  filer->writeInt16(DxfGroup::kFirstCount, static_cast<std::int16_t>(mFirstCount));
  filer->writeInt16(DxfGroup::kSecondCount, static_cast<std::int16_t>(mSecondCount));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpCamera::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpGeo::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpCamera", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  const auto word = [](const KyDbDxfItem& item) {
    return static_cast<std::uint16_t>(item.asInt());
  };
  // The values go through the setters, whose answers are ignored on purpose: a refused value keeps
  // the one held, and a word or count that matches the current one would answer eInvalidInput. A
  // distance of 0 in group 41, for example, leaves the old distance.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case DxfGroup::kName:
      setName(item.asString());
      break;
    case DxfGroup::kLens:
      setLensLength(item.asDouble());
      break;
    case DxfGroup::kTargetDistance:
      setTargetDistance(item.asDouble());
      break;
    case DxfGroup::kView:
      setViewId(item.asObjectId());
      break;
    case DxfGroup::kDisplay:
      setDisplayWord(word(item));
      break;
    case DxfGroup::kOptions:
      setOptionWord(word(item));
      break;
    case DxfGroup::kFirstObject:
      setFirstObjectId(item.asObjectId());
      break;
    case DxfGroup::kSecondObject:
      setSecondObjectId(item.asObjectId());
      break;
    case DxfGroup::kFirstPoint:
      setFirstPoint(item.asPoint());
      break;
    case DxfGroup::kSecondPoint:
      setSecondPoint(item.asPoint());
      break;
    case DxfGroup::kMode:
      setMode(word(item));
      break;
    case DxfGroup::kFirstCount:
      setFirstCount(word(item));
      break;
    case DxfGroup::kSecondCount:
      setSecondCount(word(item));
      break;
    // The owner group is accepted without being used, so that it isn't reported as unknown.
    case DxfGroup::kOwner:
      break;
    default:
      return false;
    }
    return true;
  });
}

// ---- the camera ----

QorDbCamera::QorDbCamera() : QorDbGeo(true)
{
  setImp(std::make_unique<QorImpCamera>());
}

Kymo::ErrorStatus QorDbCamera::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, true, classId);
}

std::string& QorDbCamera::defaultLayerKey(std::string& key) const
{
  key = "CAMERA";
  return key;
}

Kymo::ErrorStatus QorDbCamera::subClose()
{
  // Both flags are worked out before the base class closes, while the object's open state and its
  // modified mark can still be asked for. Cameras that are erased or outside a database have no
  // view to keep up.
  const bool writing = isWriteEnabled() && database() && !isErased();
  // A camera without a view counts as changed even when nothing was modified, which is how a new
  // camera or a clone gets its first view.
  const bool changed = writing && (isModified() || viewId().isNull());
  if (auto es = QorDbGeo::subClose(); es != Kymo::eOk)
    return es;
  // The name is settled before the view is synced, so the view takes the final name and not one
  // that is about to be replaced.
  if (writing && mNameCheck) {
    mNameCheck = false;
    ensureUniqueName();
  }
  // A view that can't follow leaves the camera closing as it was.
  if (changed)
    syncView();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbCamera::subErase(bool erasing)
{
  if (auto es = QorDbGeo::subErase(erasing); es != Kymo::eOk)
    return es;
  if (viewId().isNull())
    return Kymo::eOk;
  // The last argument lets an erased record be opened; without it, restoring a camera could not
  // reach the view that was erased with it.
  KyDbOpenGuard<KyDbViewTableRecord> view(viewId(), KyDbOpenMode::eForWrite, true);
  if (!view) {
    qorTraceErrorStatus(view.status());
    return Kymo::eOk;
  }
  // The view may already be in the wanted state, for example when the user erased it directly. A
  // view that can't be opened is traced and does not stop the camera's own erasure.
  if (view->isErased() != erasing)
    view->erase(erasing);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbCamera::decomposeForSave(int version, KyDbObject*& replaceObject,
                                                KyDbObjectId& replaceId, bool& exchangeXData)
{
  replaceObject = nullptr;
  replaceId = KyDbObjectId();
  exchangeXData = false;
  if (version <= kOlderFormat)
    replaceObject = KyQorCamera::fromCamera(*this).release(); // the host's save owns it
  return Kymo::eOk;
}

bool qorMakeUniqueCameraName(KyDbDatabase* database, std::string& name)
{
  if (!database)
    return false;
  KyDbOpenGuard<KyDbViewTable> table(database->viewTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return false;
  // One pass over the views, then the numbers against the set.
  std::set<std::string> taken;
  // The names of views are collected, not those of cameras, because the new name must also be free
  // for the camera's view. They are kept in lower case so the comparison ignores case.
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbSymbolTableRecord> view(it.objectId(), KyDbOpenMode::eForRead);
    std::string viewName;
    if (view && view->getName(viewName) == Kymo::eOk)
      taken.insert(lowered(viewName));
  }
  std::string prefix;
  qorClassDisplayName(QorDbCamera::desc(), prefix);
  for (unsigned n = 1;; ++n) {
    char number[16];
    // At least two digits are written: 1 gives 01 and 100 gives 100. If the prefix is Camera and
    // views named camera01 and Camera03 exist, the result is Camera02. The loop ends because the
    // set of taken names is finite.
    std::snprintf(number, sizeof number, "%.2u", n);
    if (!taken.contains(lowered(prefix + number))) {
      name = prefix + number;
      return true;
    }
  }
}

Kymo::ErrorStatus QorDbCamera::ensureUniqueName()
{
  if (!database())
    return Kymo::eNoDatabase;
  std::string fresh;
  // A camera without a name needs no comparison and takes the first free one.
  if (name().empty())
    return qorMakeUniqueCameraName(database(), fresh) ? setName(fresh) : Kymo::eInvalidInput;
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database());
  if (!graph)
    return Kymo::eInvalidInput;
  KyDbObjectIdArray cameras;
  graph->getObjectsOfClass(QorDbCamera::desc(), cameras, true);
  for (KyDbObjectId id : cameras) {
    // Without this the camera would find its own name and rename itself at every check.
    if (id == objectId())
      continue;
    KyDbOpenGuard<QorDbCamera> other(id, KyDbOpenMode::eForRead);
    // On a clash this camera gives way and the other keeps its name. The loop goes on with the new
    // name, so the remaining cameras are compared with that one.
    if (other && lowered(other->name()) == lowered(name()) &&
        qorMakeUniqueCameraName(database(), fresh))
      setName(fresh);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbCamera::syncView()
{
  if (!database())
    return Kymo::eNoDatabase;
  return viewId().isNull() ? addView() : updateView();
}

Kymo::ErrorStatus QorDbCamera::updateView()
{
  // The view is opened for read and upgraded only when something differs, so closing a camera that
  // still matches its view doesn't modify the view record.
  KyDbOpenGuard<KyDbViewTableRecord> view(viewId(), KyDbOpenMode::eForRead);
  if (!view) {
    // A view the user has erased is an expected case and isn't traced. Its status is returned and
    // no new view is made, since the id is not null.
    if (view.status() != Kymo::eWasErased)
      qorTraceErrorStatus(view.status());
    return view.status();
  }
  // The view direction runs from the target back to the camera, against the line of sight. A
  // camera looking along +X at a distance of 10 gives (-10, 0, 0).
  const KyGeVector3d direction = -xDirection() * targetDistance();
  std::string viewName;
  if (auto es = view->getName(viewName); es != Kymo::eOk)
    return es;
  const bool renamed = lowered(viewName) != lowered(name());
  if (!renamed && view->viewDirection().isEqualTo(direction) && view->target().isEqualTo(target()))
    return Kymo::eOk;
  if (auto es = view->upgradeOpen(); es != Kymo::eOk)
    return es;
  view->setViewDirection(direction);
  view->setTarget(target());
  // Direction and target are set before the name, so a name the view refuses still leaves it
  // looking the right way. A difference in case alone is not passed on.
  if (!renamed)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = view->setName(name());
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return es;
}

Kymo::ErrorStatus QorDbCamera::addView()
{
  auto view = std::make_unique<KyDbViewTableRecord>();
  view->setViewDirection(-xDirection() * targetDistance());
  view->setTarget(target());
  view->setCenterPoint(KyGePoint2d::kOrigin);
  // The record is filled and named before the table is opened for write, so a refused name leaves
  // the table alone. An empty name should not get this far, as subClose runs the name check first
  // when one was asked for.
  if (view->setName(name()) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<KyDbViewTable> table(database()->viewTableId(), KyDbOpenMode::eForWrite);
  if (!table)
    return table.status();
  KyDbObjectId id;
  if (auto es = table->add(std::move(view), id); es != Kymo::eOk)
    return es;
  // The id is stored only after the table has taken the record. From then on syncView updates this
  // view instead of adding another. The database is used without a test here because syncView has
  // already made it.
  return cameraImp()->setViewId(id);
}

bool QorDbCamera::isInModelSpace() const
{
  KyDbOpenGuard<KyDbSymbolTableRecord> owner(ownerId(), KyDbOpenMode::eForRead);
  std::string ownerName;
  // The block name is compared without regard to case. An owner that can't be opened or named
  // counts as not being model space.
  return owner && owner->getName(ownerName) == Kymo::eOk &&
         lowered(ownerName) == lowered("*MODEL_SPACE");
}

Kymo::ErrorStatus QorDbCamera::open(QorDbCamera*& camera, KyDbObjectId id, KyDbOpenMode mode,
                                    bool openErased)
{
  return qorOpenFamilyObject(camera, id, mode, openErased);
}
