// QorGeNestedGridComponents.cpp - edge and infill definitions: settings,
// section extents, references to profiles and materials, and filing.
#include "QorGeNestedGridComponents.h"

#include <cmath>
#include <memory>

#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbQdfFiler.h"
#include "KyGeLine2d.h"
#include "KyGeMatrix2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMaterialDef.h"
#include "QorDbObject.h"
#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorObjReferenceMap.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

// Keeps the settings of a grid's edges and infills, and works out how far an edge's section
// reaches from its insertion point. With a usable profile, the edge measures a copy that has been
// moved, fitted, mirrored and turned; otherwise half the depth and width serve. Both definitions
// refer to a material, which the helpers in the unnamed namespace set, default, audit and purge
// for the two alike. Fields are filed in a fixed order by the qdf methods and under group codes by
// the dxf methods, and each reader has to match its writer.
KYRX_DEFINE_MEMBERS(QorGeNestedGridEdgeDef, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridEdgeDef; })
QOR_CLASS_INFO(QorGeNestedGridEdgeDef, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridInfillDef, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridInfillDef; })
QOR_CLASS_INFO(QorGeNestedGridInfillDef, QorImpObj, gQorCoreModule, -1, -1);

namespace {

constexpr unsigned kEdgeDefName = 13492, kInfillDefName = 13493, kProfileAuditName = 13505;
// A rotation no larger than this, either way, counts as none and builds no matrix in fitted().
constexpr double kAngleTolerance = 1e-8;
/// Drawings of this version and older carry no material group.
constexpr int kLastDrawingWithoutMaterial = 21;

// The order of the tests matters. An unchanged id succeeds at once without write access, and that
// includes null set on a null field. Null is refused only when it would wipe out a material
// already set. The field and the owner's notice change last, after write access is granted.
Kymo::ErrorStatus setMaterial(const QorImpObj& holder, KyDbObjectId& field, KyDbObjectId id)
{
  if (id == field)
    return Kymo::eOk;
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (auto es = holder.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = id;
  holder.setOwnerReferencesChanged();
  return Kymo::eOk;
}

/// A record read without a material takes the standard one of its drawing.
/// While a file is read no object may be added to the drawing: the standard
/// material is then taken only when the drawing already has it.
void defaultMaterial(const QorImpObj& holder, KyDbObjectId& field, KyDb::FilerType filerType)
{
  KyDbDatabase* database = holder.database();
  if (!database || !field.isNull())
    return;
  if (filerType != KyDb::kFileFiler) {
    field = qorStandardMaterialDefId(database);
    return;
  }
  // The lookup goes through a local id, so the field stays null when the drawing has no usable
  // dictionary or no standard entry.
  QorDictMaterialDef materials(database);
  KyDbObjectId id;
  if (materials.isValid(true) && materials.getAt(QorDict::standardName(), id) == Kymo::eOk)
    field = id;
}

Kymo::ErrorStatus validateMaterial(const KyDbObject* owner, KyDbObjectId id)
{
  return qorValidateObjectReference(owner, id, QorDbMaterialDef::desc(), false, false);
}

// The flags differ from those for a material, as do the remedies: audit and purge clear a bad
// profile to null, which leaves a plain edge, but replace a bad material with the standard one.
Kymo::ErrorStatus validateProfile(const KyDbObject* owner, KyDbObjectId id)
{
  return qorValidateObjectReference(owner, id, QorDbProfileDef::desc(), true, false);
}

/// Reports a bad reference; with fixing, `fix` mends it and answers whether it could.
template <class Fix>
Kymo::ErrorStatus auditReference(const QorImpObj& holder, KyDbAuditInfo* info, Kymo::ErrorStatus es,
                                 const std::string& label, const char* defaultText, Fix fix)
{
  // The error is counted as found whether or not it can be mended, and as fixed only when fix()
  // answers true. The status returned is the one passed in, even after a successful fix, so the
  // caller still learns that the reference was bad. Without an info object nothing is reported or
  // changed.
  const KyDbObject* owner = holder.ownerObject();
  if (es == Kymo::eOk || !info)
    return es;
  qorPrintAuditError(info, owner, label.c_str(), qorErrorStatusText(es).c_str(), "", defaultText);
  info->errorsFound(1);
  if (info->fixErrors() && holder.assertWriteEnabled() == Kymo::eOk) {
    holder.setOwnerReferencesChanged();
    if (fix())
      info->errorsFixed(1);
  }
  return es;
}

Kymo::ErrorStatus auditMaterial(const QorImpObj& holder, KyDbAuditInfo* info, KyDbObjectId& field)
{
  const KyDbObject* owner = holder.ownerObject();
  if (!owner)
    return Kymo::eOk;
  // The field is passed by reference and the lambda writes to it directly. A drawing that yields
  // no standard material leaves the field null, and the error then stays uncounted among the fixed
  // ones.
  return auditReference(holder, info, validateMaterial(owner, field),
                        QorDbMaterialDef::desc()->name(), "Standard", [&] {
                          field = qorStandardMaterialDefId(owner->database());
                          return !field.isNull();
                        });
}

/// An invalid material becomes the standard one, counted; `holder` has an owner.
void purgeMaterial(const QorImpObj& holder, KyDbObjectId& field, int& count)
{
  const KyDbObject* owner = holder.ownerObject();
  if (validateMaterial(owner, field) == Kymo::eOk)
    return;
  field = qorStandardMaterialDefId(owner->database());
  ++count;
}

} // namespace

// Edge definitions --------------------------------------------------------

QorGeNestedGridEdgeDef::QorGeNestedGridEdgeDef() : mName(qorGridDefaultName(kEdgeDefName)) {}

// Null is accepted here, unlike for the material, and makes the edge plain. The extents keep their
// old values until updateProfileExtents is called.
Kymo::ErrorStatus QorGeNestedGridEdgeDef::setProfileDefId(KyDbObjectId id)
{
  if (id == mProfileDefId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mProfileDefId = id;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::setMaterialDefId(KyDbObjectId id)
{
  return setMaterial(*this, mMaterialDefId, id);
}

// Depth runs along x and width along y, shared equally between the two sides: depth 20 and width
// 10 give 10, 10, 5, 5.
void QorGeNestedGridEdgeDef::setPlainExtents()
{
  mExtents[0] = mExtents[1] = mDepth / 2;
  mExtents[2] = mExtents[3] = mWidth / 2;
}

// Answers a section of its own with the insertion point at the origin, or null when the copy or
// the scaling fails or no ring is left. The steps build on each other: the mirror lines pass
// through the origin, so the move has to come first, and fitting before the turn makes depth and
// width apply to the section's own axes.
std::unique_ptr<QorGeProfile> QorGeNestedGridEdgeDef::fitted(const QorGeProfile& profile,
                                                             KyGePoint2d insertion) const
{
  std::unique_ptr<QorGeProfile> section(QorGeProfile::cast(profile.clone()));
  if (!section)
    return nullptr;
  section->translateBy(-insertion.asVector());
  if (mFlags & (kFitDepth | kFitWidth)) {
    KyGePoint2d upperLeft, lowerRight;
    section->getExtents(upperLeft, lowerRight);
    // A direction without its fit flag is given its present size, so it keeps its scale. A 40 by
    // 10 section with only kFitDepth and a depth of 20 is scaled to 20 by 10.
    const double width = (mFlags & kFitDepth) ? mDepth : lowerRight.x - upperLeft.x;
    const double height = (mFlags & kFitWidth) ? mWidth : upperLeft.y - lowerRight.y;
    if (section->scaleToSize(width, height) != Kymo::eOk)
      return nullptr;
  }
  const bool mirrorX = mFlags & kMirrorX, mirrorY = mFlags & kMirrorY;
  const bool turn = std::fabs(mRotation) > kAngleTolerance;
  if (mirrorX || mirrorY || turn) {
    // The mirror line for X is the y axis, so x changes sign; the one for Y is the x axis. A
    // mirroring and a turn do not in general commute, so changing the order of these products
    // changes the section.
    KyGeMatrix2d matrix, step;
    if (mirrorX)
      matrix.postMultBy(step.setToMirroring(KyGeLine2d(KyGePoint2d::kOrigin, KyGeVector2d(0, 1))));
    if (mirrorY)
      matrix.postMultBy(step.setToMirroring(KyGeLine2d(KyGePoint2d::kOrigin, KyGeVector2d(1, 0))));
    if (turn)
      matrix.postMultBy(step.setToRotation(mRotation));
    section->transformBy2d(matrix);
    // One mirroring turns every ring round: turn them back.
    if (mirrorX != mirrorY)
      for (int i = 0; i < section->numRings(); ++i)
        section->ringAt(i)->reverse();
  }
  if (section->numRings() == 0)
    return nullptr;
  return section;
}

std::unique_ptr<QorGeProfile> QorGeNestedGridEdgeDef::profileSection() const
{
  // With either fit flag set, both sizes must reach the tolerance, even the one that is not
  // fitted. Without the flags the sizes are not looked at, since the profile keeps its own.
  const bool fit = mFlags & (kFitDepth | kFitWidth);
  if (mProfileDefId.isNull() ||
      (fit && (mDepth < qorCoarseTolerance || mWidth < qorCoarseTolerance)))
    return nullptr;
  QorDbProfileDef* definition = nullptr;
  if (QorDbProfileDef::open(definition, mProfileDefId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  // The profile is reached through the open definition, so all work on it has to end before
  // close(). The result is a separate copy and outlives the definition. A definition without a
  // profile gives null, like one that cannot be opened.
  const QorGeProfile* profile = definition->profile();
  std::unique_ptr<QorGeProfile> section =
      profile ? fitted(*profile, definition->insertionPoint()) : nullptr;
  definition->close();
  return section;
}

// Stores the reach to the left, right, top and bottom of the insertion point, which profileSection
// has moved to the origin. A section from x -5 to 15 and y 8 down to -2 gives 5, 15, 8, 2. A side
// can be negative: if x runs from 5 to 15, the left reach is -5. Filing does not carry these
// values.
void QorGeNestedGridEdgeDef::updateProfileExtents()
{
  const std::unique_ptr<QorGeProfile> section = profileSection();
  if (!section) {
    setPlainExtents();
    return;
  }
  KyGePoint2d upperLeft, lowerRight;
  section->getExtents(upperLeft, lowerRight);
  mExtents[0] = -upperLeft.x;
  mExtents[1] = lowerRight.x;
  mExtents[2] = upperLeft.y;
  mExtents[3] = -lowerRight.y;
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // A source of another class is an error here, whereas the index specifiers accept one silently.
  const auto* source = QorGeNestedGridEdgeDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mId = source->mId;
  mName = source->mName;
  mFlags = source->mFlags;
  mDepth = source->mDepth;
  mWidth = source->mWidth;
  mOffsetY = source->mOffsetY;
  mOffsetX = source->mOffsetX;
  mStartExtension = source->mStartExtension;
  mEndExtension = source->mEndExtension;
  mRotation = source->mRotation;
  mProfileDefId = source->mProfileDefId;
  mMaterialDefId = source->mMaterialDefId;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

// These are the ids whose setters call setOwnerReferencesChanged; a further reference would need
// both the entry here and that notice.
void QorGeNestedGridEdgeDef::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  map.addDisplayReference(mProfileDefId);
  map.addDisplayReference(mMaterialDefId);
}

void QorGeNestedGridEdgeDef::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpObj::setDatabaseDefaults(database);
  // A material already chosen is kept. If the drawing gives no standard one, the setter compares
  // null with null and returns without a change.
  if (mMaterialDefId.isNull())
    setMaterialDefId(qorStandardMaterialDefId(database));
}

void QorGeNestedGridEdgeDef::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpObj::applyObjectDefaults(database);
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "NestedGridEdgeDef", true);
  // One fallback size serves both directions, so an edge without stored defaults starts square, 2
  // by 2 in imperial drawings and 20 by 20 in others.
  const double size = defaults.isImperial() ? 2.0 : 20.0;
  setWidth(defaults.getUnitDouble("Width", size));
  setDepth(defaults.getUnitDouble("Depth", size));
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Each length follows the axis it lies on: depth and x offset take sx, width and y offset sy,
  // the extensions sz. Absolute factors keep a mirroring from making a size negative: sx -2 turns
  // depth 20 into 40. The offsets keep their sign for the same reason.
  const double x = std::fabs(scale.scale.sx), y = std::fabs(scale.scale.sy),
               z = std::fabs(scale.scale.sz);
  setDepth(mDepth * x);
  setOffsetX(mOffsetX * x);
  setWidth(mWidth * y);
  setOffsetY(mOffsetY * y);
  setStartExtension(mStartExtension * z);
  return setEndExtension(mEndExtension * z);
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::audit(KyDbAuditInfo* info)
{
  if (auto es = QorImpObj::audit(info); es != Kymo::eOk)
    return es;
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return Kymo::eOk;
  // The profile's result does not end the audit, so a bad material is still found after a bad
  // profile.
  auditReference(*this, info, validateProfile(owner, mProfileDefId),
                 qorCoreMessage(kProfileAuditName), "", [&] {
                   mProfileDefId = KyDbObjectId();
                   return true;
                 });
  return auditMaterial(*this, info, mMaterialDefId);
}

// A nonzero answer from the base ends the work at once. Without fix, nothing is checked or counted
// at this level. A definition with no owner asks for its own removal, and that test must stay
// ahead of purgeMaterial, which uses the owner's database.
int QorGeNestedGridEdgeDef::purgeReferences(int& count, void* fix)
{
  if (const int answer = QorImpObj::purgeReferences(count, fix); answer != 0)
    return answer;
  if (!fix)
    return 0;
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return Kymo::eRemoveSubObject;
  if (validateProfile(owner, mProfileDefId) != Kymo::eOk) {
    mProfileDefId = KyDbObjectId();
    ++count;
  }
  purgeMaterial(*this, mMaterialDefId, count);
  return 0;
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // This order is the format, as no field carries a tag. A change here needs the same change in
  // qdfInFields, tied to the version for records already written.
  qorQdfOutString(filer, mName);
  filer->writeUInt16(mId);
  filer->writeUInt16(mFlags);
  for (const double value : {mDepth, mWidth, mOffsetY, mOffsetX, mStartExtension, mEndExtension})
    filer->writeDouble(value);
  filer->writeHardPointerId(mProfileDefId);
  filer->writeDouble(mRotation);
  return filer->writeHardPointerId(mMaterialDefId);
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridEdgeDef::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfInString(filer, mName);
  filer->readUInt16(&mId);
  filer->readUInt16(&mFlags);
  for (double* value : {&mDepth, &mWidth, &mOffsetY, &mOffsetX, &mStartExtension, &mEndExtension})
    filer->readDouble(value);
  filer->readHardPointerId(&mProfileDefId);
  filer->readDouble(&mRotation);
  // Cleared first, so that an older record, which holds no material id, ends with the default and
  // not with what the object had before the read. Raising kQorGridVersion would move this gate
  // too, and records of the present version would then be read without the id they contain.
  mMaterialDefId = KyDbObjectId();
  if (version >= kQorGridVersion)
    filer->readHardPointerId(&mMaterialDefId);
  defaultMaterial(*this, mMaterialDefId, filer->filerType());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridEdgeDef",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeString(3, mName);
  // The casts keep the bit pattern: an unsigned 40000 goes out as -25536, and the cast back in
  // dxfInFields restores 40000.
  filer->writeInt16(70, static_cast<std::int16_t>(mId));
  filer->writeInt16(71, static_cast<std::int16_t>(mFlags));
  // Codes 40 to 45 follow the order of this list, and the sizes array in dxfInFields must list the
  // same fields in the same order.
  int code = 40;
  for (const double value : {mDepth, mWidth, mOffsetY, mOffsetX, mStartExtension, mEndExtension})
    filer->writeDouble(code++, value);
  if (!mProfileDefId.isNull())
    filer->writeObjectId(340, mProfileDefId);
  filer->writeDouble(46, mRotation);
  if (filer->drawingVersion() > kLastDrawingWithoutMaterial)
    filer->writeObjectId(341, mMaterialDefId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridEdgeDef::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridEdgeDef", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  double* sizes[] = {&mDepth, &mWidth, &mOffsetY, &mOffsetX, &mStartExtension, &mEndExtension};
  // A null profile is written as no group at all, and older drawings carry no material, so both
  // ids must be null before the groups are read.
  mProfileDefId = mMaterialDefId = KyDbObjectId();
  const auto es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // The range test keeps the index within the six entries; code 42, for one, gives sizes[2], the
    // y offset. Since each group is recognised by its code, their order does not matter. False
    // marks a group that is not one of this class's.
    if (item.code >= 40 && item.code <= 45)
      *sizes[item.code - 40] = item.asDouble();
    else if (item.code == 3)
      mName = item.asString();
    else if (item.code == 70)
      mId = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == 71)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == 340)
      mProfileDefId = item.asObjectId();
    else if (item.code == 46)
      mRotation = item.asDouble();
    else if (item.code == 341)
      mMaterialDefId = item.asObjectId();
    else
      return false;
    return true;
  });
  defaultMaterial(*this, mMaterialDefId, filer->filerType());
  return es;
}

// Infill definitions ------------------------------------------------------

QorGeNestedGridInfillDef::QorGeNestedGridInfillDef() : mName(qorGridDefaultName(kInfillDefName)) {}

// Succeeds without touching the object id or using its other arguments.
Kymo::ErrorStatus QorGeNestedGridInfillDef::updateCellObject(KyDbObjectId&, const void*, bool,
                                                             std::intptr_t)
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::refreshCellObject(const void*, const void*, const void*,
                                                              const void*)
{
  return Kymo::eOk;
}

// The kind sits in the two lowest bits of the flags. Both 2 and 3 read as kind 2.
int QorGeNestedGridInfillDef::kind() const
{
  const int bits = mFlags & 3;
  return bits == 0 ? 0 : bits == 1 ? 1 : 2;
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::setKind(int kind)
{
  if (kind == this->kind())
    return Kymo::eOk;
  // A kind other than 1 or 2 is stored as 0. The other bits are kept: flags of 21 (16 + 4 + 1)
  // with kind 2 become 20 | 2, which is 22.
  const int bits = kind == 1 || kind == 2 ? kind : 0;
  return qorSetGridValue(*this, mFlags, static_cast<std::uint16_t>((mFlags & ~3u) | bits));
}

void QorGeNestedGridInfillDef::getOptions(bool& first, bool& second, bool& third) const
{
  first = mFlags & 4;
  second = mFlags & 8;
  third = mFlags & 16;
}

void QorGeNestedGridInfillDef::setOptions(bool first, bool second, bool third)
{
  const auto bits =
      static_cast<std::uint16_t>((first ? 4 : 0) | (second ? 8 : 0) | (third ? 16 : 0));
  // The mask 0x1C covers just the bits 4, 8 and 16, so the kind below and the bits above survive.
  // Flags of 10 with true, false, true keep 2 and gain 20, giving 22.
  qorSetGridValue(*this, mFlags, static_cast<std::uint16_t>((mFlags & ~0x1Cu) | bits));
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::setMaterialDefId(KyDbObjectId id)
{
  return setMaterial(*this, mMaterialDefId, id);
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNestedGridInfillDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mId = source->mId;
  mName = source->mName;
  mOffset = source->mOffset;
  mFlags = source->mFlags;
  mMaterialDefId = source->mMaterialDefId;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorGeNestedGridInfillDef::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  map.addDisplayReference(mMaterialDefId);
}

void QorGeNestedGridInfillDef::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpObj::setDatabaseDefaults(database);
  if (mMaterialDefId.isNull())
    setMaterialDefId(qorStandardMaterialDefId(database));
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Only the y factor counts for the offset: 10 with sy 2 becomes 20.
  return setOffset(mOffset * scale.scale.sy);
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::audit(KyDbAuditInfo* info)
{
  if (auto es = QorImpObj::audit(info); es != Kymo::eOk)
    return es;
  return auditMaterial(*this, info, mMaterialDefId);
}

int QorGeNestedGridInfillDef::purgeReferences(int& count, void* fix)
{
  if (const int answer = QorImpObj::purgeReferences(count, fix); answer != 0)
    return answer;
  if (!fix)
    return 0;
  // Has to come before purgeMaterial, which relies on an owner being there.
  if (!ownerObject())
    return Kymo::eRemoveSubObject;
  purgeMaterial(*this, mMaterialDefId, count);
  return 0;
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  qorQdfOutString(filer, mName);
  filer->writeUInt16(mId);
  filer->writeDouble(mOffset);
  filer->writeUInt16(mFlags);
  return filer->writeHardPointerId(mMaterialDefId);
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridInfillDef::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfInString(filer, mName);
  filer->readUInt16(&mId);
  filer->readDouble(&mOffset);
  filer->readUInt16(&mFlags);
  // Works as for edges: a record without the id must reach defaultMaterial with a null field,
  // because that helper leaves any other value alone.
  mMaterialDefId = KyDbObjectId();
  if (version >= kQorGridVersion)
    filer->readHardPointerId(&mMaterialDefId);
  defaultMaterial(*this, mMaterialDefId, filer->filerType());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridInfillDef",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeString(3, mName);
  filer->writeInt16(70, static_cast<std::int16_t>(mId));
  filer->writeDouble(40, mOffset);
  filer->writeInt16(71, static_cast<std::int16_t>(mFlags));
  // Code 340 is the material here but the profile in an edge definition, so the two readers cannot
  // share their group handling.
  if (filer->drawingVersion() > kLastDrawingWithoutMaterial)
    filer->writeObjectId(340, mMaterialDefId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridInfillDef::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridInfillDef", [&] { return QorImpObj::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  mMaterialDefId = KyDbObjectId();
  const auto es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 3)
      mName = item.asString();
    else if (item.code == 70)
      mId = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == 40)
      mOffset = item.asDouble();
    else if (item.code == 71)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == 340)
      mMaterialDefId = item.asObjectId();
    else
      return false;
    return true;
  });
  // Runs after all groups are in, because a missing 340 group is known only then.
  defaultMaterial(*this, mMaterialDefId, filer->filerType());
  return es;
}
