// QorEditDimension.cpp - editable dimensions of grips.
#include "QorEditDimension.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbHostApplicationServices.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorUnitType.h"

KYRX_DEFINE_MEMBERS(QorEditDimension, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorEditDimension, KyRxObject, gQorCoreModule, -1, -1);

namespace {
// The length units limits and scales take, in the order a limit's unit is named by.
constexpr std::array<int, 6> kLengthCodes = {QorUnitCode::kInch,       QorUnitCode::kFoot,
                                             QorUnitCode::kMillimeter, QorUnitCode::kCentimeter,
                                             QorUnitCode::kDecimeter,  QorUnitCode::kMeter};
// limitOf() tries this code after kLengthCodes, since setMinimumIn() and setMaximumIn() store a
// limit without checking its unit.
constexpr int kUnitCodeEight = 8;

bool isLengthCode(int code)
{
  return std::ranges::find(kLengthCodes, code) != kLengthCodes.end();
}

double pixelLineOffset(QorAppEditorServices& editor)
{
  return editor.gripSizeReal() * editor.gripSize() * 11.0;
}

KyDbDatabase* workingDatabase()
{
  return hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
}
} // namespace

QorEditDimension::QorEditDimension(KyDbObjectId ownerId, void* applicationData, bool ownsDimData)
    : mApplicationData(applicationData), mOwnerId(ownerId), mOwnsDimData(ownsDimData)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without an editor there is no grip size to go by, so the offset is half the size, the same
  // rule setSize() uses for a positive size.
  mLineOffset = editor ? pixelLineOffset(*editor) : mSize * 0.5;
  // A new dimension hides while its value is zero; setEditable() takes that flag away.
  mFlags = kHideIfZero;
}

QorEditDimension::~QorEditDimension()
{
  deleteOwnedDimData();
}

void QorEditDimension::deleteOwnedDimData()
{
  if (!mOwnsDimData || !mDimData)
    return;
  // The dimension is reached through the record, so it has to be deleted before the record is.
  delete mDimData->dimension();
  delete mDimData;
  // The null pointer makes a second call do nothing, as when the destructor runs after
  // releaseDimData().
  mDimData = nullptr;
}

void QorEditDimension::releaseDimData()
{
  // A record that isn't owned is only forgotten here; deleting it is left to its owner.
  if (mOwnsDimData)
    deleteOwnedDimData();
  else
    mDimData = nullptr;
  mApplicationData = nullptr;
}

void QorEditDimension::setValueSetter(void* setter)
{
  mApplicationData = setter;
  // setDimValueCallback() takes the setter from the record, so a record that already exists needs
  // the new one as well.
  if (mDimData)
    mDimData->setAppData(setter);
}

void QorEditDimension::updateWhenDrawn()
{
  // Before there is a record with a dimension, a new size or offset is just kept in its member.
  if (mDimData && mDimData->dimension())
    update();
}

void QorEditDimension::setSize(double size)
{
  // A positive size sets the offset to half of it, so 4 gives 2. Repeating the current size
  // returns early and keeps an offset given through setLineOffset(). Zero or less leaves mSize
  // alone and takes the offset from the editor's grip size.
  if (size > 0.0) {
    if (size == mSize)
      return;
    mSize = size;
    mLineOffset = size * 0.5;
    updateWhenDrawn();
  } else if (QorAppEditorServices* editor = QorCoreServices::editorServices()) {
    mLineOffset = pixelLineOffset(*editor);
  }
}

void QorEditDimension::setLineOffset(double offset)
{
  mLineOffset = offset;
  updateWhenDrawn();
}

Kymo::ErrorStatus QorEditDimension::setDimensionText(const std::string& text)
{
  auto* dimension = mDimData ? KyDbDimension::cast(mDimData->dimension()) : nullptr;
  // With no dimension yet the text isn't kept, and the result is still eOk.
  return dimension ? dimension->setDimensionText(text) : Kymo::eOk;
}

void QorEditDimension::setFlag(std::uint32_t bit, bool on)
{
  mFlags = on ? (mFlags | bit) : (mFlags & ~bit);
  // The record gets the whole mask rather than the one bit, so it matches mFlags after each call.
  if (mDimData)
    mDimData->setBitFlags(mFlags);
}

void QorEditDimension::setEditable(bool on)
{
  // An editable dimension shows even while its value is zero.
  mFlags &= ~std::uint32_t(kHideIfZero);
  // This call also hands the record the cleared kHideIfZero. Turning editing off doesn't set that
  // flag again.
  setFlag(kEditable, on);
}

// ---- units ----

int QorEditDimension::drawingUnit()
{
  return qorDrawingLinearUnit(workingDatabase());
}

Kymo::ErrorStatus QorEditDimension::convertUnits(double value, int fromUnit, double& out,
                                                 int toUnit)
{
  // Set before the checks, so out holds the unconverted value when a unit is refused or the
  // conversion fails. convertTo() returns 0 for success.
  out = value;
  if (!isLengthCode(fromUnit) || !isLengthCode(toUnit))
    return Kymo::eInvalidInput;
  QorUnitVar converted(value, QorUnitType(fromUnit));
  if (converted.convertTo(QorUnitType(toUnit)) == 0)
    out = converted.value();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorEditDimension::setScale(double value, int unitCode)
{
  // A scale of practically zero is refused, while a negative one passes.
  if (!isLengthCode(unitCode) || std::abs(value) <= 1e-8)
    return Kymo::eInvalidInput;
  QorUnitVar converted(value, QorUnitType(unitCode));
  // The scale is kept in the drawing's unit: 2 feet in a drawing in inches is stored as 24. A
  // failed conversion leaves the old scale.
  if (converted.convertTo(QorUnitType(drawingUnit())) == 0)
    mScale = converted.value();
  return Kymo::eOk;
}

void QorEditDimension::storeLimit(std::unique_ptr<QorUnitVar>& limit, double value, int unitCode)
{
  if (!limit)
    limit = std::make_unique<QorUnitVar>();
  limit->set(value, QorUnitType(unitCode));
}

void QorEditDimension::setLimit(std::unique_ptr<QorUnitVar>& limit, double value, int unitCode)
{
  // A unit outside kLengthCodes is ignored without a word, and an earlier limit stays in force.
  if (isLengthCode(unitCode))
    storeLimit(limit, value, unitCode);
}

void QorEditDimension::setMinimumIn(double value, int unitCode)
{
  storeLimit(mMinimum, value, unitCode);
}

void QorEditDimension::setMaximumIn(double value, int unitCode)
{
  storeLimit(mMaximum, value, unitCode);
}

void QorEditDimension::setNormal(const KyGeVector3d& normal)
{
  // A zero vector has no direction to normalize, so the old directions stay.
  if (normal.isZeroLength())
    return;
  mFirstDirection = normal.normal();
  mSecondDirection = mFirstDirection;
}

void QorEditDimension::orientNormal(const KyGeVector3d& towards)
{
  // Turns the normal round only when it points away: (0,0,1) towards (0,0,-3) gives -3 and becomes
  // (0,0,-1). A perpendicular direction gives 0 and changes nothing.
  if (mFirstDirection.dotProduct(towards) < 0.0)
    setNormal(-mFirstDirection);
}

void QorEditDimension::setMinimum(double value, int unitCode)
{
  setLimit(mMinimum, value, unitCode);
}

void QorEditDimension::setMaximum(double value, int unitCode)
{
  setLimit(mMaximum, value, unitCode);
}

bool QorEditDimension::limitOf(const std::unique_ptr<QorUnitVar>& limit, double& value,
                               int& unitCode)
{
  if (!limit)
    return false;
  value = limit->value();
  // 0 stays when the limit's unit is none of those tried below. The result is still true, since it
  // tells whether a limit exists and not whether its unit was recognized.
  unitCode = 0;
  for (int code : kLengthCodes)
    if (limit->unit().isEqual(QorUnitType(code))) {
      unitCode = code;
      return true;
    }
  if (limit->unit().isEqual(QorUnitType(kUnitCodeEight)))
    unitCode = kUnitCodeEight;
  return true;
}

bool QorEditDimension::minimum(double& value, int& unitCode) const
{
  return limitOf(mMinimum, value, unitCode);
}

bool QorEditDimension::maximum(double& value, int& unitCode) const
{
  return limitOf(mMaximum, value, unitCode);
}

bool QorEditDimension::limitInDrawing(const std::unique_ptr<QorUnitVar>& limit, double& value)
{
  if (!limit)
    return false;
  // The conversion works on a copy, so the stored limit keeps the unit it was given in, and a
  // change of the drawing's unit counts at the next check.
  QorUnitVar converted(*limit);
  converted.convertTo(QorUnitType(drawingUnit()));
  value = converted.value();
  return true;
}

int QorEditDimension::checkValue(double value) const
{
  // The sign is tested before the limits, so a negative value is refused even where no limits are
  // set.
  if (!mAllowsNegative && value < 0.0)
    return kNegative;
  if (!mMinimum && !mMaximum)
    return kNoLimits;
  double limit = 0.0;
  // Limits are compared in the drawing's unit, and a value equal to a limit is in range. With a
  // minimum of 1 foot in a drawing in inches, 11.5 is below it and 12 passes.
  if (limitInDrawing(mMinimum, limit) && value < limit)
    return kBelowMinimum;
  if (limitInDrawing(mMaximum, limit) && value > limit)
    return kAboveMaximum;
  return kInRange;
}

// ---- the host's records ----

std::unique_ptr<KyDbDimData>
QorEditDimension::makeDimData(KyDbDimension* dimension, void* applicationData, std::uint32_t flags)
{
  if (dimension)
    dimension->setDatabaseDefaults(workingDatabase());
  // The record carries applicationData so that setDimValueCallback() can find the setter again
  // from the record alone.
  return std::make_unique<KyDbDimData>(dimension, KyDbObjectId(), flags, applicationData,
                                       setDimValueCallback);
}

KyGeVector3d QorEditDimension::setDimValueCallback(KyDbDimData* record, KyDbEntity* entity,
                                                   double value, const KyGeVector3d&)
{
  KyGeVector3d result;
  auto* setter = record && entity
                     ? QorGripDimSetValue::cast(static_cast<KyRxObject*>(record->appData()))
                     : nullptr;
  // From here on, each case that can't take the value returns the default vector, with nothing
  // set.
  if (!setter || !setter->grip())
    return result;
  const KyDbObjectId key = qorGripEntityId(entity);
  const QorCoreServices* services = QorCoreServices::existingInstance();
  // The lookup is skipped for a null key or when no services instance exists yet;
  // existingInstance() is tested for that.
  QorDatabaseDataQorCore* data =
      key.isNull() || !services ? nullptr : services->databaseData(workingDatabase());
  if (!data)
    return result;
  // Grips dragged together take no typed value.
  QorGripDimEditSessionManager& session = data->gripDimSessions();
  if (!session.hasSeveralGrips(key))
    session.setDimValue(entity, setter, value, result);
  return result;
}
