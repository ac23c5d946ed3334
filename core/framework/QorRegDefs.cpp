// QorRegDefs.cpp - registry definitions: keys, unit factors and typed access.
#include "QorRegDefs.h"

#include <cmath>
#include <functional>

#include "KyDbObject.h"
#include "KyGeContext.h"
#include "QorAppOvx.h"
#include "QorCoreApp.h"
#include "QorDbVarsQdfSetup.h"
#include "QorRegistryInfo.h"
#include "QorUnitType.h"

namespace {

bool isImperialUnit(int unit)
{
  return unit == QorUnitCode::kFoot || unit == QorUnitCode::kInch;
}

bool isMetricUnit(int unit)
{
  return unit == QorUnitCode::kMeter || unit == QorUnitCode::kDecimeter ||
         unit == QorUnitCode::kCentimeter || unit == QorUnitCode::kMillimeter;
}

const char* unitSuffix(int unit)
{
  switch (unit) {
  case QorUnitCode::kInch:
    return "\\UNIT_IN";
  case QorUnitCode::kFoot:
    return "\\UNIT_FT";
  case QorUnitCode::kMeter:
    return "\\UNIT_M";
  case QorUnitCode::kDecimeter:
    return "\\UNIT_DM";
  case QorUnitCode::kCentimeter:
    return "\\UNIT_CM";
  case QorUnitCode::kMillimeter:
    return "\\UNIT_MM";
  default:
    return "\\UNIT_??";
  }
}

/// The drawing's unit through its set-up: looked up only (a stand-in with
/// the registry defaults when there is none), or opened and made on demand.
int drawingUnitOf(KyDbDatabase* database, bool setUpFlag)
{
  if (!database)
    return QorUnitCode::kInch;
  if (!setUpFlag)
    return qorDrawingLinearUnit(database);
  const KyDbObjectId id = QorDbVarsQdfSetup::idForDatabase(database);
  if (KyDbOpenGuard<QorDbVarsQdfSetup> setUp(id, KyDbOpenMode::eForRead); setUp)
    return setUp->linearUnit();
  QorDbVarsQdfSetup standIn;
  standIn.setObjectDefaults(database);
  return standIn.linearUnit();
}

} // namespace

QorRegDefs::QorRegDefs(KyDbDatabase* database, QorAppOvx* application, const std::string& keyWord,
                       const std::string& kindName, bool setUpFlag)
    : mDrawingUnit(drawingUnitOf(database, setUpFlag)), mApplication(application),
      mKeyWord(keyWord), mKindName(kindName)
{
  if (application)
    mRegistryInfo = application->machineRegistryInfo();
  update();
}

void QorRegDefs::useUserProfile()
{
  mRegistryInfo = mApplication ? mApplication->userRegistryInfo() : nullptr;
  if (mRegistryInfo)
    mRegistryInfo->setUseProfile(1);
}

void QorRegDefs::update()
{
  mImperial = isImperialUnit(mDrawingUnit);
  const int registryUnit = mImperial ? mImperialUnit : mMetricUnit;
  mToDrawingFactor = qorGetUnitConversionFactor(registryUnit, mDrawingUnit);
  mToRegistryFactor = qorGetUnitConversionFactor(mDrawingUnit, registryUnit);
  mKey = mKeyWord.empty() ? "Defaults" : mKeyWord;
  if (!mKindName.empty())
    mKey += "\\" + mKindName;
  mUnitKey = mKey + unitSuffix(registryUnit);
}

void QorRegDefs::setKeyWord(const std::string& keyWord)
{
  mKeyWord = keyWord;
  update();
}

void QorRegDefs::setKindName(const std::string& kindName)
{
  mKindName = kindName;
  update();
}

Kymo::ErrorStatus QorRegDefs::setImperialUnit(int unit)
{
  if (!isImperialUnit(unit))
    return Kymo::eInvalidInput;
  mImperialUnit = unit;
  update();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRegDefs::setMetricUnit(int unit)
{
  if (!isMetricUnit(unit))
    return Kymo::eInvalidInput;
  mMetricUnit = unit;
  update();
  return Kymo::eOk;
}

int QorRegDefs::getInt(const std::string& name, int defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getDword(mKey, name, defaultValue, true) : defaultValue;
}

unsigned QorRegDefs::getUInt(const std::string& name, unsigned defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getUInt(mKey, name, defaultValue, true) : defaultValue;
}

bool QorRegDefs::getBool(const std::string& name, bool defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getBool(mKey, name, defaultValue, true) : defaultValue;
}

double QorRegDefs::getDouble(const std::string& name, double defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getDouble(mKey, name, defaultValue, true) : defaultValue;
}

std::string QorRegDefs::getString(const std::string& name, const char* defaultValue) const
{
  if (!mRegistryInfo)
    return defaultValue ? defaultValue : "";
  return mRegistryInfo->getString(mKey, name, defaultValue, true);
}

bool QorRegDefs::setInt(const std::string& name, int value) const
{
  return mRegistryInfo && mRegistryInfo->setDword(mKey, name, value);
}

bool QorRegDefs::setUInt(const std::string& name, unsigned value) const
{
  return mRegistryInfo && mRegistryInfo->setUInt(mKey, name, value);
}

bool QorRegDefs::setBool(const std::string& name, bool value) const
{
  return mRegistryInfo && mRegistryInfo->setBool(mKey, name, value);
}

bool QorRegDefs::setDouble(const std::string& name, double value) const
{
  return mRegistryInfo && mRegistryInfo->setDouble(mKey, name, value);
}

bool QorRegDefs::setString(const std::string& name, const char* text) const
{
  return mRegistryInfo && mRegistryInfo->setString(mKey, name.c_str(), text);
}

int QorRegDefs::getUnitInt(const std::string& name, int defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getDword(mUnitKey, name, defaultValue, true) : defaultValue;
}

unsigned QorRegDefs::getUnitUInt(const std::string& name, unsigned defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getUInt(mUnitKey, name, defaultValue, true) : defaultValue;
}

bool QorRegDefs::getUnitBool(const std::string& name, bool defaultValue) const
{
  return mRegistryInfo ? mRegistryInfo->getBool(mUnitKey, name, defaultValue, true) : defaultValue;
}

double QorRegDefs::getUnitDouble(const std::string& name, double defaultValue, bool convert) const
{
  if (!mRegistryInfo)
    return defaultValue * mToDrawingFactor;
  const double value = mRegistryInfo->getDouble(mUnitKey, name, defaultValue, true);
  return convert ? value * mToDrawingFactor : value;
}

std::string QorRegDefs::getUnitString(const std::string& name, const char* defaultValue) const
{
  if (!mRegistryInfo)
    return defaultValue ? defaultValue : "";
  return mRegistryInfo->getString(mUnitKey, name, defaultValue, true);
}

bool QorRegDefs::setUnitInt(const std::string& name, int value) const
{
  return mRegistryInfo && mRegistryInfo->setDword(mUnitKey, name, value);
}

bool QorRegDefs::setUnitUInt(const std::string& name, unsigned value) const
{
  return mRegistryInfo && mRegistryInfo->setUInt(mUnitKey, name, value);
}

bool QorRegDefs::setUnitBool(const std::string& name, bool value) const
{
  return mRegistryInfo && mRegistryInfo->setBool(mUnitKey, name, value);
}

bool QorRegDefs::setUnitDouble(const std::string& name, double value, bool convert) const
{
  return mRegistryInfo &&
         mRegistryInfo->setDouble(mUnitKey, name, convert ? value / mToDrawingFactor : value);
}

bool QorRegDefs::setUnitString(const std::string& name, const char* text) const
{
  return mRegistryInfo && mRegistryInfo->setString(mUnitKey, name.c_str(), text);
}

// ---- the kinds of definitions ----

QorRegDefsStandardObj::QorRegDefsStandardObj(KyDbDatabase* database, QorAppOvx* application,
                                             const std::string& kindName, bool setUpFlag)
    : QorRegDefs(database, application, "ObjectDefaults", kindName, setUpFlag)
{
}

QorRegDefsUi::QorRegDefsUi(KyDbDatabase* database, QorAppOvx* application,
                           const std::string& dialogName)
    : QorRegDefs(database, application, "Dialogs", "", true)
{
  useUserProfile();
  setKindName((application ? application->appName() : std::string()) + "-" + dialogName);
}

bool QorRegDefsUi::getWindowRect(const std::string& name, WINDOWPLACEMENT& placement) const
{
  return registryInfo() && registryInfo()->getWindowRect(key(), name, placement);
}

bool QorRegDefsUi::getWindowPlacement(const std::string& name, WINDOWPLACEMENT& placement) const
{
  return registryInfo() && registryInfo()->getWindowPlacement(key(), name, placement);
}

bool QorRegDefsUi::setWindowRect(const std::string& name, const WINDOWPLACEMENT& placement) const
{
  return registryInfo() && registryInfo()->setWindowRect(key(), name, placement);
}

bool QorRegDefsUi::setWindowRectOf(const std::string& name, HWND window) const
{
  return registryInfo() && registryInfo()->setWindowRectOf(key(), name, window);
}

bool QorRegDefsUi::setWindowPlacement(const std::string& name,
                                      const WINDOWPLACEMENT& placement) const
{
  return registryInfo() && registryInfo()->setWindowPlacement(key(), name, placement);
}

bool QorRegDefsUi::setWindowPlacementOf(const std::string& name, HWND window) const
{
  return registryInfo() && registryInfo()->setWindowPlacementOf(key(), name, window);
}

namespace {
/// The rule shared by the three forms of `saveValue`.
template <class T, class Equal, class Write>
T saveChoice(int mask, int flags, const T& value, const T& compare, const T& alternative,
             Equal equal, Write write)
{
  if (((mask & flags) & 0xffff) == 0) {
    write(false, value);
    return value;
  }
  if (equal(value, compare))
    return value;
  write(true, alternative);
  return alternative;
}
} // namespace

int QorRegDefsUi::saveValue(int mask, int flags, const std::string& nameA, const std::string& nameB,
                            int value, int compare, int alternative) const
{
  return saveChoice(mask, flags, value, compare, alternative, std::equal_to<>(),
                    [&](bool both, int v) {
                      setInt(nameA, v);
                      if (both)
                        setInt(nameB, v);
                    });
}

double QorRegDefsUi::saveValue(int mask, int flags, const std::string& nameA,
                               const std::string& nameB, double value, double compare,
                               double alternative) const
{
  return saveChoice(
      mask, flags, value, compare, alternative,
      [](double a, double b) { return std::abs(a - b) <= KyGeContext::gTol.equalPoint(); },
      [&](bool both, double v) {
        setUnitDouble(nameA, v, true);
        if (both)
          setUnitDouble(nameB, v, true);
      });
}

std::string QorRegDefsUi::saveValue(int mask, int flags, const std::string& nameA,
                                    const std::string& nameB, const std::string& value,
                                    const std::string& compare,
                                    const std::string& alternative) const
{
  return saveChoice(mask, flags, value, compare, alternative, std::equal_to<>(),
                    [&](bool both, const std::string& v) {
                      setString(nameA, v.c_str());
                      if (both)
                        setString(nameB, v.c_str());
                    });
}

QorRegDefsUiCommon::QorRegDefsUiCommon(KyDbDatabase* database, const std::string& dialogName)
    : QorRegDefsUi(database, qorCoreApp(), dialogName)
{
  setKindName(commonName() + "-" + dialogName);
}

QorRegDefsUser::QorRegDefsUser(KyDbDatabase* database, QorAppOvx* application,
                               const std::string& keyWord, const std::string& kindName)
    : QorRegDefs(database, application, keyWord, kindName, true)
{
  useUserProfile();
}
