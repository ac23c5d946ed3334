// QorOverrideMaterial.cpp - material-assignment and hatch-alignment
// overrides, their filing and checks, and the component-material lookups.
#include "QorOverrideMaterial.h"

#include <algorithm>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbMaterialDef.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGenericDbObject.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

// Keeps two kinds of override: one ties a material to an assignment kind and component index, the
// other holds origin, direction, offsets and rotation of a hatch for one kind of face. The
// assignment files all its fields itself, while the alignment adds its fields to the two-id base
// through the own-field hooks and uses the base's other record as its material. An alignment keeps
// its flags and a face kind code in one 16-bit word, whose cylindrical bit decides whether axis
// point and radius are filed. The free functions at the end search an object's overrides for
// assigned materials or for the largest alignment index.
KYRX_DEFINE_MEMBERS(QorOverrideMaterialAssignment, QorOverride, 40,
                    []() -> KyRxObject* { return new QorOverrideMaterialAssignment; })
QOR_CLASS_INFO(QorOverrideMaterialAssignment, QorOverride, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorOverrideHatchAlignment, QorOverride, 40,
                    []() -> KyRxObject* { return new QorOverrideHatchAlignment; })
QOR_CLASS_INFO(QorOverrideHatchAlignment, QorOverride, gQorCoreModule, -1, -1);

namespace {

// Used for assignments alone; an alignment is filed with the version number of the two-id base.
constexpr std::int16_t kOverrideMaterialVersion = 40;
constexpr const char* kAssignmentMarker = "QorOverrideMaterialAssignment";
constexpr unsigned kAssignmentAuditName = 13996;
constexpr unsigned kAlignmentAuditName = 13844;
// Writing a face kind clears this whole byte, while reading looks at bits 8 to 10 only.
constexpr std::uint16_t kFaceKindBits = 0xFF00;
constexpr int kFaceKindShift = 8;
/// The face kind of each code of bits 8 to 10.
constexpr int kFaceKindOfCode[] = {1, 2, 8, 4, 16, 32, 64, 64};

Kymo::ErrorStatus checkMaterial(const KyDbObject* owner, KyDbObjectId id, bool allowErased)
{
  return qorValidateObjectReference(owner, id, QorDbMaterialDef::desc(), false, allowErased);
}

// Gives the index of the kind in the table, so 4 becomes code 3. The search starts at index 1,
// since kind 1 has code 0, the same answer as for an unknown kind: 128 is stored as 0 and reads
// back as 1. Kind 64 stands in the table twice and takes the first place, code 6.
std::uint16_t codeOfFaceKind(int faceKind)
{
  const auto* end = std::end(kFaceKindOfCode);
  const auto* found = std::find(std::begin(kFaceKindOfCode) + 1, end, faceKind);
  return found == end ? 0 : std::uint16_t(found - std::begin(kFaceKindOfCode));
}

/// Calls `visit` with each material assignment of the entity, in array order.
template <class Visit> void forEachAssignment(const KyDbEntity* entity, Visit visit)
{
  const QorGenericDbObject object(entity, true);
  // Overrides of other classes fail the cast and are passed over. The walk can't be stopped by
  // `visit`, so a caller that wants one match has to remember that it has it.
  for (int i = 0; i < object.overrideCount(); ++i)
    if (const auto* assignment = QorOverrideMaterialAssignment::cast(object.getOverride(i)))
      visit(*assignment);
}

} // namespace

// Same order of tests as the base's `storeId`, which this class doesn't inherit: null is refused,
// an unchanged id needs no write access, and the owner is marked only for a real change.
Kymo::ErrorStatus QorOverrideMaterialAssignment::setMaterialDefId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == mMaterialDefId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mMaterialDefId = id;
  return Kymo::eOk;
}

// Index 0 is refused. The owner's references aren't marked, as no id changes.
Kymo::ErrorStatus QorOverrideMaterialAssignment::setComponentIndex(std::uint16_t index)
{
  if (index == 0)
    return Kymo::eInvalidInput;
  if (index == mComponentIndex)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mComponentIndex = index;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOverrideMaterialAssignment::setAssignmentKind(std::uint32_t kind)
{
  if (kind == 0)
    return Kymo::eInvalidInput;
  if (kind == mAssignmentKind)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAssignmentKind = kind;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOverrideMaterialAssignment::copyFrom(const KyRxObject* other)
{
  const auto* source = QorOverrideMaterialAssignment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorOverride::copyFrom(other); es != Kymo::eOk)
    return es;
  // Assigned directly after the base copy has succeeded, so a null material or a zero number in
  // the source is copied, where the setters would refuse it.
  mMaterialDefId = source->mMaterialDefId;
  mComponentIndex = source->mComponentIndex;
  mAssignmentKind = source->mAssignmentKind;
  return Kymo::eOk;
}

void QorOverrideMaterialAssignment::getReferences(QorObjReferenceMap& map) const
{
  QorOverride::getReferences(map);
  map.addDisplayReference(mMaterialDefId);
}

int QorOverrideMaterialAssignment::purgeReferences(int& count, void* arg)
{
  if (const int answer = QorOverride::purgeReferences(count, arg); answer != 0)
    return answer;
  // Without `arg` only a null id leads to removal. With it the material itself is checked, and an
  // override whose owner isn't an entity is kept unchecked.
  if (!arg)
    return mMaterialDefId.isNull() ? Kymo::eRemoveSubObject : 0;
  const KyDbObject* owner = ownerObject();
  if (!KyDbEntity::cast(owner))
    return 0;
  return checkMaterial(owner, mMaterialDefId, false) == Kymo::eOk ? 0 : Kymo::eRemoveSubObject;
}

Kymo::ErrorStatus QorOverrideMaterialAssignment::audit(KyDbAuditInfo* info)
{
  if (auto es = QorOverride::audit(info); es != Kymo::eOk)
    return es;
  const KyDbObject* owner = ownerObject();
  if (!info || !KyDbEntity::cast(owner))
    return Kymo::eOk;
  // An erased material is an error here, while the audit of an alignment lets an erased one pass.
  const Kymo::ErrorStatus es = checkMaterial(owner, mMaterialDefId, false);
  if (es == Kymo::eOk)
    return es;
  qorPrintAuditError(info, owner, qorCoreMessage(kAssignmentAuditName).c_str(),
                     qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
    // The nulled id makes the next purge without `arg` answer eRemoveSubObject.
    mMaterialDefId = KyDbObjectId();
    setOwnerReferencesChanged();
    info->errorsFixed(1);
  }
  return es;
}

// The order and widths have to match `qdfInFields`: version, material, 16-bit index, 32-bit kind.
Kymo::ErrorStatus QorOverrideMaterialAssignment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorOverride::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kOverrideMaterialVersion);
  filer->writeHardPointerId(mMaterialDefId);
  filer->writeUInt16(mComponentIndex);
  filer->writeUInt32(mAssignmentKind);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorOverrideMaterialAssignment::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorOverride::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kOverrideMaterialVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Locals keep the members as they were if the filer fails on the way. After a good read the
  // values are stored without the setters, so zeros and null ids are accepted here, unlike in DXF.
  KyDbObjectId material;
  std::uint16_t index = 0;
  std::uint32_t kind = 0;
  filer->readHardPointerId(&material);
  filer->readUInt16(&index);
  filer->readUInt32(&kind);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mMaterialDefId = material;
  mComponentIndex = index;
  mAssignmentKind = kind;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOverrideMaterialAssignment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorOverride::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kAssignmentMarker, kOverrideMaterialVersion);
  filer->writeObjectId(340, mMaterialDefId);
  filer->writeInt32(70, mComponentIndex);
  // The group is signed, so a kind of 4294967295 goes out as -1; the cast in `dxfInFields` turns
  // it back into 4294967295.
  filer->writeInt32(90, static_cast<std::int32_t>(mAssignmentKind));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorOverrideMaterialAssignment::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorOverride::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kOverrideMaterialVersion;
  if (auto es = qorDxfInVersion(filer, kAssignmentMarker, kOverrideMaterialVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Through the setters: null ids and zero numbers are dropped.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    // The setters' statuses are ignored: a refused value leaves the field as it was and the group
    // still counts as known. Group 70 is cut to 16 bits first, so 65536 becomes 0 and is dropped.
    if (item.code == 340)
      setMaterialDefId(item.asObjectId());
    else if (item.code == 70)
      setComponentIndex(static_cast<std::uint16_t>(item.asInt()));
    else if (item.code == 90)
      setAssignmentKind(static_cast<std::uint32_t>(item.asInt()));
    else
      return false;
    return true;
  });
}

const QorRepOverride::Kind& QorOverrideHatchAlignment::kind() const
{
  // Both audit texts are the same, so the report doesn't tell a bad representation from a bad
  // material by its name. Only entity owners are audited, and the material counts as a display
  // reference.
  static const Kind kind{"QorOverrideHatchAlignment",
                         kAlignmentAuditName,
                         kAlignmentAuditName,
                         &checkMaterial,
                         true,
                         false};
  return kind;
}

// Compares exactly, so even the smallest change of a number is stored, and an equal value succeeds
// without write access. It doesn't mark the owner's references, so it isn't meant for ids, which
// go through `storeId`.
template <class T> Kymo::ErrorStatus QorOverrideHatchAlignment::store(T& field, const T& value)
{
  if (field == value)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setAlignmentIndex(std::uint16_t index)
{
  return store(mAlignmentIndex, index);
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setOffsetX(double value)
{
  return store(mOffsetX, value);
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setOffsetY(double value)
{
  return store(mOffsetY, value);
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setRotation(double value)
{
  return store(mRotation, value);
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setFlag(std::uint16_t bit, bool on)
{
  // The arithmetic runs in int, hence the cast back to 16 bits. Clearing 0x0001 in 0x0301 leaves
  // 0x0300, so the face kind code stays.
  return store(mFlags, static_cast<std::uint16_t>(on ? mFlags | bit : mFlags & ~bit));
}

Kymo::ErrorStatus QorOverrideHatchAlignment::copyFrom(const KyRxObject* other)
{
  // Checked before the base copies anything, so a source of another class changes neither the ids
  // nor the fields below.
  const auto* source = QorOverrideHatchAlignment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorRepOverride::copyFrom(other); es != Kymo::eOk)
    return es;
  mOrigin = source->mOrigin;
  mAxisPoint = source->mAxisPoint;
  mDirection = source->mDirection;
  mAlignmentIndex = source->mAlignmentIndex;
  mFlags = source->mFlags;
  mRadius = source->mRadius;
  mOffsetX = source->mOffsetX;
  mOffsetY = source->mOffsetY;
  mRotation = source->mRotation;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setCylindrical(int faceKind, const KyGePoint3d& origin,
                                                            const KyGePoint3d& axisPoint,
                                                            const KyGeVector3d& axis, double radius)
{
  // Asked for before the first assignment, so a refused call leaves the alignment whole and never
  // half cylindrical.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFlags |= kCylindrical;
  mOrigin = origin;
  mAxisPoint = axisPoint;
  // One member serves both shapes: the axis of a cylinder here, the normal in `setPlanar`. The
  // cylindrical bit tells which it is.
  mDirection = axis;
  mRadius = radius;
  return setFaceKind(faceKind);
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setPlanar(int faceKind, const KyGePoint3d& origin,
                                                       const KyGeVector3d& normal)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Axis point and radius keep their old values; with the bit off they are no longer filed.
  mFlags &= ~kCylindrical;
  mOrigin = origin;
  mDirection = normal;
  return setFaceKind(faceKind);
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setFaceKind(int faceKind)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Replaces the high byte and keeps the low one. With flags 0x0103 and kind 16, the code is 4 and
  // the result 0x0403; `getFaceKind` shifts that back to 4 and finds 16 in the table.
  mFlags = static_cast<std::uint16_t>((mFlags & ~kFaceKindBits) |
                                      (codeOfFaceKind(faceKind) << kFaceKindShift));
  return Kymo::eOk;
}

int QorOverrideHatchAlignment::getFaceKind(KyGePoint3d& origin) const
{
  origin = mOrigin;
  // The mask keeps the index within the eight entries whatever the flags read from a drawing hold.
  // Codes 6 and 7 both give 64.
  return kFaceKindOfCode[(mFlags >> kFaceKindShift) & 7];
}

// The cylindrical bit isn't looked at: on a cylindrical alignment `direction` is the axis, not a
// normal.
void QorOverrideHatchAlignment::getPlanar(KyGePoint3d& origin, KyGeVector3d& direction) const
{
  origin = mOrigin;
  direction = mDirection;
}

// On a planar alignment the axis point and radius are whatever was last stored, and `axis` is the
// plane's normal.
void QorOverrideHatchAlignment::getCylindrical(KyGePoint3d& origin, KyGePoint3d& axisPoint,
                                               KyGeVector3d& axis, double& radius) const
{
  origin = mOrigin;
  axisPoint = mAxisPoint;
  axis = mDirection;
  radius = mRadius;
}

Kymo::ErrorStatus QorOverrideHatchAlignment::setOrigin(const KyGePoint3d& origin)
{
  if (origin.isEqualTo(mOrigin))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOrigin = origin;
  return Kymo::eOk;
}

// The flags have to come before the optional tail, because the reader decides from them whether an
// axis point and a radius follow. A change of order here needs the same change in
// `qdfInOwnFields`.
void QorOverrideHatchAlignment::qdfOutOwnFields(KyDbQdfFiler* filer) const
{
  filer->writeUInt16(mAlignmentIndex);
  filer->writeUInt16(mFlags);
  filer->writeDouble(mOffsetX);
  filer->writeDouble(mOffsetY);
  filer->writeDouble(mRotation);
  filer->writePoint3d(mOrigin);
  filer->writeVector3d(mDirection);
  if (mFlags & kCylindrical) {
    filer->writePoint3d(mAxisPoint);
    filer->writeDouble(mRadius);
  }
}

Kymo::ErrorStatus QorOverrideHatchAlignment::qdfInOwnFields(KyDbQdfFiler* filer)
{
  std::uint16_t index = 0, flags = 0;
  double offsetX = 0.0, offsetY = 0.0, rotation = 0.0;
  KyGePoint3d origin;
  KyGeVector3d direction;
  filer->readUInt16(&index);
  filer->readUInt16(&flags);
  filer->readDouble(&offsetX);
  filer->readDouble(&offsetY);
  filer->readDouble(&rotation);
  filer->readPoint3d(&origin);
  filer->readVector3d(&direction);
  // Start from the present values, so reading a planar alignment leaves the stored axis point and
  // radius as they are.
  KyGePoint3d axisPoint = mAxisPoint;
  double radius = mRadius;
  // Tests the flags just read, not `mFlags`, which still holds the value from before the read.
  if (flags & kCylindrical) {
    filer->readPoint3d(&axisPoint);
    filer->readDouble(&radius);
  }
  // One check covers all the reads above; nothing is stored in these members unless every one of
  // them worked.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mAlignmentIndex = index;
  mFlags = flags;
  mOffsetX = offsetX;
  mOffsetY = offsetY;
  mRotation = rotation;
  mOrigin = origin;
  mDirection = direction;
  mAxisPoint = axisPoint;
  mRadius = radius;
  return Kymo::eOk;
}

void QorOverrideHatchAlignment::dxfOutOwnFields(KyDbDxfFiler* filer) const
{
  filer->writeInt32(70, mAlignmentIndex);
  filer->writeInt32(71, mFlags);
  filer->writeDouble(40, mOffsetX);
  filer->writeDouble(41, mOffsetY);
  filer->writeDouble(50, mRotation);
  filer->writePoint3d(10, mOrigin);
  filer->writeVector3d(11, mDirection);
  // Left out for planar alignments, as in the native format.
  if (mFlags & kCylindrical) {
    filer->writePoint3d(12, mAxisPoint);
    filer->writeDouble(42, mRadius);
  }
}

// Gets the groups that the base doesn't take, and stores each by its code, so their order doesn't
// matter. Values go straight into the members, without the setters' tests; groups 12 and 42 are
// taken even when the flags say planar.
bool QorOverrideHatchAlignment::dxfInOwnField(const KyDbDxfItem& item)
{
  switch (item.code) {
  case 70:
    mAlignmentIndex = static_cast<std::uint16_t>(item.asInt());
    return true;
  case 71:
    mFlags = static_cast<std::uint16_t>(item.asInt());
    return true;
  case 40:
    mOffsetX = item.asDouble();
    return true;
  case 41:
    mOffsetY = item.asDouble();
    return true;
  case 50:
    mRotation = item.asDouble();
    return true;
  case 10:
    mOrigin = item.asPoint();
    return true;
  case 11:
    // The item hands out its three coordinates as a point, which is turned into a vector here.
    mDirection = item.asPoint().asVector();
    return true;
  case 12:
    mAxisPoint = item.asPoint();
    return true;
  case 42:
    mRadius = item.asDouble();
    return true;
  default:
    // Tells the caller that the group is unknown to this class too.
    return false;
  }
}

bool qorGetComponentMaterial(const KyDbEntity* entity, std::uint32_t kind, std::uint16_t index,
                             KyDbObjectId& id)
{
  bool found = false;
  forEachAssignment(entity, [&](const QorOverrideMaterialAssignment& assignment) {
    // The first match in array order wins; `found` shuts out later ones because the walk goes on
    // to the end. `id` is untouched when nothing matches.
    if (!found && assignment.assignmentKind() == kind && assignment.componentIndex() == index) {
      id = assignment.materialDefId();
      found = true;
    }
  });
  return found;
}

// `ids` runs parallel to `indices` and must already have its size: with indices {3, 5}, an
// assignment for component 5 fills `ids[1]` and adds 5 to `found`. Entries without an assignment
// keep their value, so the caller can fill in defaults beforehand. `found` is added to, not
// cleared.
void qorGetComponentMaterialsEx(const KyDbEntity* entity, std::uint32_t kind,
                                const std::vector<std::uint16_t>& indices, KyDbObjectIdArray& ids,
                                std::vector<std::uint16_t>& found)
{
  forEachAssignment(entity, [&](const QorOverrideMaterialAssignment& assignment) {
    if (assignment.assignmentKind() != kind)
      return;
    const auto at = std::find(indices.begin(), indices.end(), assignment.componentIndex());
    const auto position = static_cast<std::size_t>(at - indices.begin());
    // An index that wasn't asked for, or one whose place lies beyond a shorter `ids`, is skipped.
    if (at == indices.end() || position >= ids.size())
      return;
    // A later assignment for the same component overwrites an earlier one, and `found` then lists
    // the component twice.
    ids[position] = assignment.materialDefId();
    found.push_back(assignment.componentIndex());
  });
}

void qorGetComponentMaterials(const KyDbEntity* entity, std::uint32_t kind,
                              const std::vector<std::uint16_t>& indices, KyDbObjectIdArray& ids)
{
  std::vector<std::uint16_t> found;
  qorGetComponentMaterialsEx(entity, kind, indices, ids, found);
}

bool qorHasMaterialComponents(const KyDbEntity* entity)
{
  const QorGenericDbObject object(entity, true);
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  if (!entity || object.getComponentIds(indices, names, ids) != Kymo::eOk)
    return false;
  // The entity's own components settle it; only when it answers with an empty list is its style
  // asked.
  if (!ids.empty())
    return true;
  const QorDbEntity* family = QorDbEntity::cast(entity);
  KyDbObjectId styleId;
  if (!family || family->impEnt()->styleId(styleId) != Kymo::eOk || styleId.isNull())
    return false;
  KyDbOpenGuard<QorDbObject> style(styleId, KyDbOpenMode::eForRead);
  // `ids` is known to be empty at this point, so what it holds after the call comes from the
  // style.
  return style.status() == Kymo::eOk && style->getComponentIds(indices, names, ids) == Kymo::eOk &&
         !ids.empty();
}

// One more than the largest index in use, so gaps aren't filled: 1 and 4 give 5, and an object
// without alignments gives 1.
std::uint16_t qorNextAlignmentIndex(const QorGenericDbObject& object)
{
  std::uint16_t largest = 0;
  for (int i = 0; i < object.overrideCount(); ++i)
    if (const auto* alignment = QorOverrideHatchAlignment::cast(object.getOverride(i)))
      largest = std::max(largest, alignment->alignmentIndex());
  return static_cast<std::uint16_t>(largest + 1);
}
