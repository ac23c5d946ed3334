// QorDispComp.cpp - display components: setters, defaults and copies.
#include "QorDispComp.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorDispComp, QorImpObj, 0, []() -> KyRxObject* { return new QorDispComp; })
QOR_CLASS_INFO(QorDispComp, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispCompEnt, QorDispComp, 0,
                    []() -> KyRxObject* { return new QorDispCompEnt; })
QOR_CLASS_INFO(QorDispCompEnt, QorDispComp, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispCompHatch, QorDispCompEnt, 0,
                    []() -> KyRxObject* { return new QorDispCompHatch; })
QOR_CLASS_INFO(QorDispCompHatch, QorDispCompEnt, gQorCoreModule, -1, -1);

namespace {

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
  mColor.setColorMethod(KyCm::kNone);
}

Kymo::ErrorStatus QorDispCompEnt::copyFrom(const KyRxObject* other)
{
  if (auto es = QorDispComp::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* from = static_cast<const QorDispCompEnt*>(other);
  mLayerId = from->mLayerId;
  mColor = from->mColor;
  mLinetypeId = from->mLinetypeId;
  mVisible = from->mVisible;
  mLineWeight = from->mLineWeight;
  mLinetypeScale = from->mLinetypeScale;
  mPlotStyleNameType = from->mPlotStyleNameType;
  mPlotStyleNameId = from->mPlotStyleNameId;
  mFlags = from->mFlags;
  return Kymo::eOk;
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
  mLayerId = KyDbObjectId();
  mLinetypeId = KyDbObjectId();
  mFlags = 0;
  return QorDispComp::resetToDefaults();
}

void QorDispCompEnt::setDatabaseDefaults(KyDbDatabase* database)
{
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
  if (type < kUserDefined || type > kSolidFill)
    return Kymo::eInvalidInput;
  return store(mPatternType, type);
}

Kymo::ErrorStatus QorDispCompHatch::setScale(double scale)
{
  if (!(scale > 0.0))
    return Kymo::eInvalidInput;
  return std::abs(scale - mScale) > 1e-8 ? store(mScale, scale) : Kymo::eOk;
}

Kymo::ErrorStatus QorDispCompHatch::setAngle(double angle)
{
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
  if (std::abs(value - field) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  return store(field, value);
}
