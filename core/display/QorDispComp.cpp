// QorDispComp.cpp - display components: setters, defaults and copies.
#include "QorDispComp.h"

#include <cmath>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbHatch.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorFilingConvention.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"

// Holds the settings of display components in three layers (two flags, then entity properties such
// as layer, colour and linetype, then hatch settings) and copies, files, audits, scales and
// applies them. Each class handles its own fields and calls its base first when copying and
// filing, so a filed component is a chain of base part, version and fields. Native readers collect
// values before storing them, while DXF readers pass each item to a setter. Settings reach a
// KyDbHatch through applyToHatch, from a component, or qorApplyCurrentHatchSettings, from the
// editor's current values.
KYRX_DEFINE_MEMBERS(QorDispComp, QorImpObj, 0, []() -> KyRxObject* { return new QorDispComp; })
QOR_CLASS_INFO(QorDispComp, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispCompEnt, QorDispComp, 0,
                    []() -> KyRxObject* { return new QorDispCompEnt; })
QOR_CLASS_INFO(QorDispCompEnt, QorDispComp, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispCompHatch, QorDispCompEnt, 0,
                    []() -> KyRxObject* { return new QorDispCompHatch; })
QOR_CLASS_INFO(QorDispCompHatch, QorDispCompEnt, gQorCoreModule, -1, -1);

namespace {

// Written ahead of the fields of each of the three classes. The first-version constants below must
// stay fixed when this one is raised, since they tell the readers what older records contain; new
// fields need a threshold of their own.
constexpr std::int16_t kDispCompVersion = 40;
constexpr std::int16_t kFirstColorRecordVersion = 40;
constexpr std::int16_t kFirstFullVersion = 20;
constexpr std::int16_t kFirstOffsetsVersion = 40;
const char* const kSolidPattern = "SOLID";
// The host names every pattern; user-defined lines go by the name of its
// current-hatch settings.
const char* const kUserPattern = "_U";
constexpr unsigned kColorAuditName = 13501;
constexpr unsigned kLineWeightAuditName = 13502;
constexpr unsigned kComponentAuditValue = 13503;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMillimetresPerInch = 25.4;

// Falls back to the class's own name when no display name can be had or it is empty, so the audit
// line still names the class.
std::string classAuditName(const KyRxClass* cls)
{
  std::string name;
  if (qorClassDisplayName(cls, name) != Kymo::eOk || name.empty())
    name = cls->name();
  return name;
}

/// One finding of a component audit; counted as fixed when the repair took.
void reportComponentFinding(KyDbAuditInfo* info, const KyDbObject* owner, const std::string& name,
                            const std::string& value, const char* defaultValue,
                            const std::function<Kymo::ErrorStatus()>& repair)
{
  qorPrintAuditError(info, owner, name.c_str(), value.c_str(), "", defaultValue);
  info->errorsFound(1);
  // The repair runs only when the audit was asked to fix errors, and one that fails leaves the
  // error counted as found but not as fixed.
  if (info->fixErrors() && repair() == Kymo::eOk)
    info->errorsFixed(1);
}

// Only feet and inches count as imperial; scaleBy treats every other unit code as belonging to the
// other system.
bool isImperialUnit(int unit)
{
  return unit == QorUnitCode::kFoot || unit == QorUnitCode::kInch;
}

KyCmColor byBlockColor()
{
  KyCmColor color;
  color.setColorMethod(KyCm::kByBlock);
  return color;
}

} // namespace

Kymo::ErrorStatus QorDispComp::copyFrom(const KyRxObject* other)
{
  const QorDispComp* from = QorDispComp::cast(other);
  // The other object must be of this object's own class or derived from it, so an entity component
  // can take from a hatch component but not the reverse. The static_casts in the derived copyFrom
  // methods rest on this test, which is why they call the base first.
  if (!from || !other->isKindOf(isA()))
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mListed = from->mListed;
  mExtraFlag = from->mExtraFlag;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispComp::resetToDefaults()
{
  // The fields below are assigned directly, so write access has to be asked for before the first
  // of them changes.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mListed = true;
  mExtraFlag = false;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispComp::setListed(bool listed)
{
  return store(mListed, listed);
}

Kymo::ErrorStatus QorDispComp::setExtraFlag(bool on)
{
  return store(mExtraFlag, on);
}

QorDispCompEnt::QorDispCompEnt()
{
  // None marks a colour not chosen yet: setDatabaseDefaults turns it into by block, setColor
  // refuses to bring it back and audit reports it.
  mColor.setColorMethod(KyCm::kNone);
}

Kymo::ErrorStatus QorDispCompEnt::copyFrom(const KyRxObject* other)
{
  if (auto es = QorDispComp::copyFrom(other); es != Kymo::eOk)
    return es;
  copyEntityFields(*static_cast<const QorDispCompEnt*>(other));
  return Kymo::eOk;
}

// Shared by copyFrom and by qdfInFields, which uses it both to fill a scratch object and to store
// the result. A new entity field has to be added here, or a copy would leave it out and a value
// read for it would be dropped.
void QorDispCompEnt::copyEntityFields(const QorDispCompEnt& from)
{
  mLayerId = from.mLayerId;
  mColor = from.mColor;
  mLinetypeId = from.mLinetypeId;
  mVisible = from.mVisible;
  mLineWeight = from.mLineWeight;
  mLinetypeScale = from.mLinetypeScale;
  mPlotStyleNameType = from.mPlotStyleNameType;
  mPlotStyleNameId = from.mPlotStyleNameId;
  mFlags = from.mFlags;
}

// The plot style id stays: only its type goes back to by block.
Kymo::ErrorStatus QorDispCompEnt::resetToDefaults()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mColor = byBlockColor();
  mVisible = true;
  mLinetypeScale = 1.0;
  mPlotStyleNameType = KyDb::kPlotStyleNameByBlock;
  mLineWeight = KyDb::kLnWtByBlock;
  // Layer and linetype go back to null rather than to layer zero and by block, because those ids
  // come from a database; setDatabaseDefaults fills them in.
  mLayerId = KyDbObjectId();
  mLinetypeId = KyDbObjectId();
  mFlags = 0;
  return QorDispComp::resetToDefaults();
}

void QorDispCompEnt::setDatabaseDefaults(KyDbDatabase* database)
{
  // Returns before asking for write access when nothing is missing, so a complete component is not
  // touched. Otherwise only the missing ones among layer, linetype and colour are filled, and
  // choices already made stay.
  if (!database || (!mLayerId.isNull() && !mLinetypeId.isNull() && !mColor.isNone()))
    return;
  if (assertWriteEnabled() != Kymo::eOk)
    return;
  if (mLayerId.isNull())
    mLayerId = database->layerZero();
  if (mLinetypeId.isNull())
    mLinetypeId = database->byBlockLinetype();
  if (mColor.isNone())
    mColor = byBlockColor();
}

Kymo::ErrorStatus QorDispCompEnt::setColor(const KyCmColor& color)
{
  // Equality is tested first, so handing none to a component that still has none gives eOk, while
  // replacing a real colour with none is refused.
  if (color == mColor)
    return Kymo::eOk;
  if (color.isNone())
    return Kymo::eInvalidInput;
  return store(mColor, color);
}

Kymo::ErrorStatus QorDispCompEnt::setColorIndex(std::uint16_t index)
{
  KyCmColor color;
  color.setColorIndex(index);
  return setColor(color);
}

Kymo::ErrorStatus QorDispCompEnt::setLineWeight(int weight)
{
  // A weight equal to the stored one is accepted before the validity test, so eOk does not prove
  // that the weight is valid; audit makes that test on its own.
  if (weight == mLineWeight)
    return Kymo::eOk;
  if (!KyDb::isValidLineWeight(weight))
    return Kymo::eInvalidInput;
  return store(mLineWeight, weight);
}

Kymo::ErrorStatus QorDispCompEnt::setPlotStyleName(int type, KyDbObjectId id)
{
  if (type == mPlotStyleNameType && id == mPlotStyleNameId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPlotStyleNameType = type;
  mPlotStyleNameId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompEnt::setFlag(std::uint16_t bit, bool on)
{
  // With flags 0x0005, setting bit 0x0002 gives 0x0007 and clearing bit 0x0004 gives 0x0001. The
  // operators work in int, hence the cast back to 16 bits.
  return store(mFlags, std::uint16_t(on ? mFlags | bit : mFlags & ~bit));
}

Kymo::ErrorStatus QorDispCompHatch::copyFrom(const KyRxObject* other)
{
  if (auto es = QorDispCompEnt::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* from = static_cast<const QorDispCompHatch*>(other);
  mPatternName = from->mPatternName;
  mPatternType = from->mPatternType;
  mScale = from->mScale;
  mAngle = from->mAngle;
  mOrientation = from->mOrientation;
  mSpacing = from->mSpacing;
  mDouble = from->mDouble;
  mOffsetX = from->mOffsetX;
  mOffsetY = from->mOffsetY;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompHatch::resetToDefaults()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // With this type applyToHatch works from angle, spacing and the double setting; the pattern name
  // and scale below take effect only after a change of type.
  mPatternType = kUserDefined;
  mPatternName = "ANSI131";
  mOrientation = 0;
  mScale = 1.0;
  mDouble = false;
  mAngle = 0.0;
  mSpacing = 1.0;
  mOffsetX = 0.0;
  mOffsetY = 0.0;
  return QorDispCompEnt::resetToDefaults();
}

Kymo::ErrorStatus QorDispCompHatch::setPatternType(int type)
{
  // The pattern types are taken as one unbroken range ending in kSolidFill. A type added after it
  // would be refused here and in qdfInFields until both tests are changed.
  if (type < kUserDefined || type > kSolidFill)
    return Kymo::eInvalidInput;
  return store(mPatternType, type);
}

Kymo::ErrorStatus QorDispCompHatch::setScale(double scale)
{
  // Written as a negated comparison so that NaN, for which scale > 0.0 is false, is refused along
  // with zero and negative values.
  if (!(scale > 0.0))
    return Kymo::eInvalidInput;
  // A difference of up to 1e-8 counts as no change: with 1.0 stored, 1.000000001 returns eOk and
  // the field keeps 1.0.
  return std::abs(scale - mScale) > 1e-8 ? store(mScale, scale) : Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompHatch::setAngle(double angle)
{
  // Angles are kept in radians as given, with no reduction to one turn, so 0 and 2 pi count as
  // different. NaN fails the comparison and leaves the stored angle.
  return std::abs(angle - mAngle) > 1e-8 ? store(mAngle, angle) : Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompHatch::setSpacing(double spacing)
{
  if (!(spacing > 0.0))
    return Kymo::eInvalidInput;
  return storeLength(mSpacing, spacing);
}

Kymo::ErrorStatus QorDispCompHatch::storeLength(double& field, double value)
{
  // Lengths are compared by the geometry library's point tolerance, not by the fixed 1e-8 used for
  // scale and angle.
  if (std::abs(value - field) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  return store(field, value);
}

Kymo::ErrorStatus QorDispComp::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kDispCompVersion);
  filer->writeBool(mListed);
  filer->writeBool(mExtraFlag);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispComp::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kDispCompVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Locals take the reads, so the two flags change together and only when the filer reports no
  // error.
  bool listed = true, extra = false;
  filer->readBool(&listed);
  filer->readBool(&extra);
  if (filer->filerStatus() == Kymo::eOk) {
    mListed = listed;
    mExtraFlag = extra;
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispComp::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDispComp", kDispCompVersion);
  filer->writeBool(70, mListed);
  filer->writeBool(71, mExtraFlag);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispComp::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kDispCompVersion;
  if (auto es = qorDxfInVersion(filer, "QorDispComp", kDispCompVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    // Group 71 is the extra flag here but visibility in QorDispCompEnt. Each class writes its own
    // version marker ahead of its groups, and that order keeps the two meanings apart.
    if (item.code == 70)
      setListed(item.asInt() != 0);
    else if (item.code == 71)
      setExtraFlag(item.asInt() != 0);
    else
      return false;
    return true;
  });
}

Kymo::ErrorStatus QorDispCompEnt::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDispComp::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The native form identifies fields by position alone, so this order must match qdfInFields
  // exactly. The colour goes out as its full 32-bit value, whereas DXF group 172 carries a colour
  // index.
  filer->writeInt16(kDispCompVersion);
  filer->writeBool(mVisible);
  filer->writeHardPointerId(mLayerId);
  filer->writeUInt32(mColor.entityColor().value());
  filer->writeHardPointerId(mLinetypeId);
  filer->writeInt16(static_cast<std::int16_t>(mLineWeight));
  filer->writeDouble(mLinetypeScale);
  filer->writeInt16(static_cast<std::int16_t>(mPlotStyleNameType));
  filer->writeHardPointerId(mPlotStyleNameId);
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispCompEnt::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorDispComp::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kDispCompVersion, version); es != Kymo::eOk)
    return es;
  // Version 1 and versions from 20 on go on to be read; 2 to 19 end here with eMakeMeProxy, before
  // any field of this class is taken.
  if (version > 1 && version < kFirstFullVersion)
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  setVersion(version);
  // Read whole before anything is stored, so a damaged record changes nothing.
  QorDispCompEnt read;
  // Starts from the present values, so fields an older version does not carry, such as the flags
  // below 40 or the line weight in version 1, keep what the component already has.
  read.copyEntityFields(*this);
  filer->readBool(&read.mVisible);
  filer->readHardPointerId(&read.mLayerId);
  // From version 40 the colour is a 32-bit value that the conversion may reject; before that it is
  // a 16-bit index. The conversion runs only after a successful read, so a filer error is returned
  // as itself further down and not as eInvalidInput.
  if (version >= kFirstColorRecordVersion) {
    std::uint32_t color = 0;
    if (filer->readUInt32(&color) == Kymo::eOk &&
        read.mColor.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
      return qorQdfFail(filer, Kymo::eInvalidInput);
  } else {
    std::uint16_t index = 0;
    filer->readUInt16(&index);
    read.mColor.setColorIndex(index);
  }
  filer->readHardPointerId(&read.mLinetypeId);
  // Version 1 ends after the linetype, version 20 brings line weight, linetype scale and plot
  // style, and version 40 adds the flags. The 16-bit locals match the widths qdfOutFields writes.
  if (version >= kFirstFullVersion) {
    std::int16_t weight = 0, plotStyleType = 0;
    filer->readInt16(&weight);
    filer->readDouble(&read.mLinetypeScale);
    filer->readInt16(&plotStyleType);
    filer->readHardPointerId(&read.mPlotStyleNameId);
    read.mLineWeight = weight;
    read.mPlotStyleNameType = plotStyleType;
  }
  if (version >= kFirstColorRecordVersion)
    filer->readUInt16(&read.mFlags);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  copyEntityFields(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompEnt::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDispComp::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDispCompEnt", kDispCompVersion);
  filer->writeObjectId(340, mLayerId);
  filer->writeInt16(172, static_cast<std::int16_t>(mColor.colorIndex()));
  filer->writeObjectId(341, mLinetypeId);
  filer->writeBool(71, mVisible);
  // Older drawing versions get only the four groups above. The reader needs no matching test,
  // since a group that is absent leaves its field alone.
  if (filer->drawingVersion() > kQorLastOldDrawingVersion) {
    filer->writeInt16(173, static_cast<std::int16_t>(mLineWeight));
    filer->writeDouble(40, mLinetypeScale);
    filer->writeInt16(174, static_cast<std::int16_t>(mPlotStyleNameType));
    filer->writeObjectId(342, mPlotStyleNameId);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispCompEnt::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDispComp::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kDispCompVersion;
  if (auto es = qorDxfInVersion(filer, "QorDispCompEnt", kDispCompVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 340:
      setLayerId(item.asObjectId());
      break;
    case 172:
      setColorIndex(static_cast<std::uint16_t>(item.asInt()));
      break;
    case 341:
      setLinetypeId(item.asObjectId());
      break;
    case 71:
      setVisible(item.asInt() != 0);
      break;
    case 173:
      setLineWeight(static_cast<int>(item.asInt()));
      break;
    case 40:
      setLinetypeScale(item.asDouble());
      break;
    case 174:
      // Type and id arrive in separate groups, 174 and 342, but are set as a pair, so each case
      // passes the other half as it stands. The two items may therefore come in either order.
      setPlotStyleName(static_cast<int>(item.asInt()), mPlotStyleNameId);
      break;
    case 342:
      setPlotStyleName(mPlotStyleNameType, item.asObjectId());
      break;
    default:
      return false;
    }
    return true;
  });
}

Kymo::ErrorStatus QorDispCompHatch::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDispCompEnt::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kDispCompVersion);
  filer->writeUInt16(static_cast<std::uint16_t>(mPatternType));
  filer->writeString(mPatternName);
  filer->writeDouble(mScale);
  filer->writeDouble(mAngle);
  // Orientation is a number in memory but a bool in the native form, so any nonzero value comes
  // back as 1. DXF group 73 writes the number itself and is reduced to 0 or 1 on reading.
  filer->writeBool(mOrientation != 0);
  filer->writeDouble(mSpacing);
  filer->writeBool(mDouble);
  filer->writeDouble(mOffsetX);
  filer->writeDouble(mOffsetY);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispCompHatch::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorDispCompEnt::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kDispCompVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::uint16_t type = 0;
  std::string name;
  // For versions below 40, which carry no offsets, both offsets stay at the 0.0 given here; the
  // other values are read in every version.
  double scale = 1.0, angle = 0.0, spacing = 1.0, offsetX = 0.0, offsetY = 0.0;
  bool orientation = false, isDouble = false;
  filer->readUInt16(&type);
  filer->readString(&name);
  filer->readDouble(&scale);
  filer->readDouble(&angle);
  filer->readBool(&orientation);
  filer->readDouble(&spacing);
  filer->readBool(&isDouble);
  if (version >= kFirstOffsetsVersion) {
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
  }
  // The filer is checked before the values are judged, so a short record returns the filer's own
  // error. Below, a zero or NaN scale or spacing fails the positive test, and infinity, which
  // would pass it, is caught by isfinite.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Damaged values would reach the host's hatch unchecked: refuse the record.
  if (type > kSolidFill || !(scale > 0.0) || !(spacing > 0.0) || !std::isfinite(angle) ||
      !std::isfinite(offsetX) || !std::isfinite(offsetY) || !std::isfinite(scale) ||
      !std::isfinite(spacing))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  // Older releases kept a solid fill as the predefined pattern of that name.
  if (version < kFirstOffsetsVersion && type == kPredefined && name == kSolidPattern) {
    // A version 30 record with kPredefined and "SOLID" becomes kSolidFill with an empty name,
    // since applyToHatch supplies the name itself for that type. From version 40 on the same pair
    // is kept as read.
    type = kSolidFill;
    name.clear();
  }
  mPatternType = type;
  mPatternName = std::move(name);
  mScale = scale;
  mAngle = angle;
  mOrientation = orientation ? 1 : 0;
  mSpacing = spacing;
  mDouble = isDouble;
  mOffsetX = offsetX;
  mOffsetY = offsetY;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompHatch::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDispCompEnt::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDispCompHatch", kDispCompVersion);
  filer->writeString(2, mPatternName);
  filer->writeDouble(41, mScale);
  filer->writeDouble(42, mAngle);
  filer->writeDouble(43, mSpacing);
  filer->writeInt16(72, static_cast<std::int16_t>(mPatternType));
  filer->writeInt16(73, static_cast<std::int16_t>(mOrientation));
  filer->writeInt16(74, mDouble ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDispCompHatch::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDispCompEnt::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kDispCompVersion;
  if (auto es = qorDxfInVersion(filer, "QorDispCompHatch", kDispCompVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The setters' statuses are dropped, so a refused item, such as a scale of 0.0 in group 41 or a
  // pattern type out of range in group 72, leaves the present value and still counts as handled.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 2:
      setPatternName(item.asString());
      break;
    case 41:
      setScale(item.asDouble());
      break;
    case 42:
      setAngle(item.asDouble());
      break;
    case 43:
      setSpacing(item.asDouble());
      break;
    case 72:
      setPatternType(static_cast<int>(item.asInt()));
      break;
    case 73:
      setOrientation(item.asInt() != 0 ? 1 : 0);
      break;
    case 74:
      setDouble(item.asInt() != 0);
      break;
    default:
      return false;
    }
    return true;
  });
}

Kymo::ErrorStatus QorDispCompEnt::audit(KyDbAuditInfo* info)
{
  QorDispComp::audit(info);
  // The checks need an info to report to and a database to supply replacement ids. A component
  // without an owner, or with an owner outside a database, is therefore passed over with eOk.
  const KyDbObject* owner = ownerObject();
  KyDbDatabase* db = owner ? owner->database() : nullptr;
  if (!info || !db)
    return Kymo::eOk;
  // The status of the failed validation becomes the reported value, and the repair is layer zero,
  // the same layer setDatabaseDefaults gives a component that has none.
  if (auto es =
          qorValidateObjectReference(owner, mLayerId, KyDbLayerTableRecord::desc(), false, false);
      es != Kymo::eOk)
    reportComponentFinding(info, owner, classAuditName(KyDbLayerTableRecord::desc()),
                           qorErrorStatusText(es), "0",
                           [&] { return setLayerId(db->layerZero()); });
  if (auto es = qorValidateObjectReference(owner, mLinetypeId, KyDbLinetypeTableRecord::desc(),
                                           false, false);
      es != Kymo::eOk)
    reportComponentFinding(info, owner, classAuditName(KyDbLinetypeTableRecord::desc()),
                           qorErrorStatusText(es), "ByBlock",
                           [&] { return setLinetypeId(db->byBlockLinetype()); });
  if (mColor.isNone())
    reportComponentFinding(info, owner, qorCoreMessage(kColorAuditName),
                           qorCoreMessage(kComponentAuditValue), "ByBlock",
                           [&] { return store(mColor, byBlockColor()); });
  // The native reader takes the weight as filed, so its validity is judged here.
  if (!KyDb::isValidLineWeight(mLineWeight))
    reportComponentFinding(info, owner, qorCoreMessage(kLineWeightAuditName),
                           qorCoreMessage(kComponentAuditValue), "ByBlock",
                           [&] { return setLineWeight(KyDb::kLnWtByBlock); });
  // Findings are told through info alone: the result is eOk even when some were not repaired.
  return Kymo::eOk;
}

void QorDispCompHatch::applyObjectDefaults(KyDbDatabase* database)
{
  QorDispCompEnt::applyObjectDefaults(database);
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "DispCompHatch", true);
  const bool imperial = defaults.isImperial();
  // The angle is read in degrees and converted when it is set: 45.0 becomes about 0.7854 radians.
  const double angle = defaults.getDouble("Angle", 45.0);
  // The fallbacks depend on the system of units: 24 and 12 for imperial, 500 and 250 otherwise.
  // The scale is set although user-defined lines do not use it, so it is ready when the type is
  // changed to a named pattern.
  const double scale = defaults.getUnitDouble("Scale", imperial ? 24.0 : 500.0);
  const double spacing = defaults.getUnitDouble("Spacing", imperial ? 12.0 : 250.0);
  setPatternType(kUserDefined);
  setDouble(false);
  setAngle(angle * kPi / 180.0);
  setScale(scale);
  setSpacing(spacing);
}

Kymo::ErrorStatus QorDispCompHatch::scaleBy(const QorScaleInfo& info)
{
  if (auto es = QorDispCompEnt::scaleBy(info); es != Kymo::eOk)
    return es;
  // A scaling that does not change units leaves the hatch settings as they are.
  if (!info.unitChange)
    return Kymo::eOk;
  // The absolute value keeps a mirroring, negative factor from giving a scale that setScale
  // refuses. From inches to millimetres, with a factor of 25.4, a scale of 24 becomes 609.6 and
  // the correction brings it back to 24; from metres to millimetres, with a factor of 1000, it
  // becomes 24000 and stays so.
  double scale = std::abs(mScale * info.scale.sx);
  // Pattern scales are kept per system of units: only a change within one scales them.
  if (isImperialUnit(info.fromUnit) != isImperialUnit(info.toUnit))
    scale *= isImperialUnit(info.toUnit) ? kMillimetresPerInch : 1.0 / kMillimetresPerInch;
  setScale(scale);
  // Spacing is a real length and gets no correction between systems of units: 12 inches become
  // 304.8 millimetres. The offsets are lengths too, but keep their sign and take the factor of
  // their own axis.
  setSpacing(std::abs(mSpacing * info.scale.sx));
  setOffsetX(mOffsetX * info.scale.sx);
  setOffsetY(mOffsetY * info.scale.sy);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompHatch::applyToHatch(KyDbHatch& hatch, double objectAngle,
                                                 double ucsAngle) const
{
  // These three are set before the pattern type is looked at, so the hatch has changed even when
  // the default case returns eInvalidInput.
  hatch.setLayer(layerId());
  hatch.setColor(color());
  hatch.setLinetype(linetypeId());
  // Aligned with the object unless the component follows the mapping transform.
  const double angle = mAngle - (mOrientation == 0 ? objectAngle : 0.0) - ucsAngle;
  // With a component angle of 45 degrees, an object angle of 30 and a UCS angle of 10, the angle
  // passed on is 5 degrees for orientation 0 and 35 otherwise; the code itself works in radians.
  switch (mPatternType) {
  case kUserDefined:
    // Each kind sets just the numbers it uses and ends with setPattern, whose status alone becomes
    // the result.
    hatch.setPatternAngle(angle);
    hatch.setPatternSpace(mSpacing);
    hatch.setPatternDouble(mDouble);
    return hatch.setPattern(KyDbHatch::kUserDefined, kUserPattern);
  case kPredefined:
  case kCustom:
    hatch.setPatternScale(mScale);
    hatch.setPatternAngle(angle);
    return hatch.setPattern(mPatternType == kPredefined ? KyDbHatch::kPreDefined
                                                        : KyDbHatch::kCustomDefined,
                            mPatternName);
  case kSolidFill:
    // The name is fixed here, so mPatternName plays no part, and neither do angle, scale and
    // spacing.
    return hatch.setPattern(KyDbHatch::kPreDefined, kSolidPattern);
  default:
    return Kymo::eInvalidInput;
  }
}

Kymo::ErrorStatus qorApplyCurrentHatchSettings(KyDbHatch& hatch)
{
  // Without editor services these values are used as they stand: user-defined lines at angle 0.0
  // and spacing 1.0, not doubled.
  std::string pattern = kUserPattern;
  double angle = 0.0, scale = 1.0, spacing = 1.0;
  bool doubled = false;
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    editor->getHatchDefaults(pattern, angle, scale, spacing, doubled);
  // Case is ignored, so "_u" also means user-defined lines. Any other name is taken as a
  // predefined pattern, which uses the scale and leaves spacing and doubling aside.
  if (strcasecmp(pattern.c_str(), kUserPattern) != 0) {
    hatch.setPatternScale(scale);
    hatch.setPatternAngle(angle);
    return hatch.setPattern(KyDbHatch::kPreDefined, pattern);
  }
  hatch.setPatternAngle(angle);
  hatch.setPatternSpace(spacing);
  hatch.setPatternDouble(doubled);
  return hatch.setPattern(KyDbHatch::kUserDefined, kUserPattern);
}
