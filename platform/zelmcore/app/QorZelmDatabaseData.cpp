// QorZelmDatabaseData.cpp - the regional settings of a drawing: checks,
// filing and access.
#include "QorZelmDatabaseData.h"

#include <algorithm>

#include "QorDict.h"
#include "QorEdifexFields.h"
#include "QorZelmClass.h"

// Keeps the regional settings of a drawing as one record among its variables, found or made under
// kEntryName. Callers who only need the values use read, which opens the record, copies them and
// closes it; others open it themselves and change it through setSettings. The unit codes listed
// here serve both the range check and the lookup of unit names.
QOR_ZELM_DEFINE_CLASS(QorZelmDatabaseData, QorDbVars, 129, "QOR_VARS_ZELMCORE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorZelmDatabaseData, QorDbVars)

namespace {

constexpr int kZelmUnitCodes[] = {2, 23, 24, 25, 30, 31};
// The unit names are texts 200 + code.
constexpr unsigned kZelmUnitTextBase = 200;

} // namespace

bool QorZelmDrawingSettings::isUnitCode(int code)
{
  return std::ranges::find(kZelmUnitCodes, code) != std::end(kZelmUnitCodes);
}

bool QorZelmDrawingSettings::isValid() const
{
  const auto isSwitch = [](int value) { return value == 0 || value == 1; };
  // One bad member fails the whole set: a row unit of 26 is refused even when all the rest is in
  // range.
  return !damagedStyles && threeState >= 0 && threeState <= 2 && isSwitch(immediateUpdate) &&
         isSwitch(pointMarkers) && isSwitch(staticPoints) && isUnitCode(currentDimUnit) &&
         std::ranges::all_of(rowUnits, &QorZelmDrawingSettings::isUnitCode);
}

Kymo::ErrorStatus QorZelmDatabaseData::setSettings(const QorZelmDrawingSettings& settings)
{
  return qorChangeDispData(*this, mData, settings);
}

QorZelmDatabaseData* QorZelmDatabaseData::openForDatabase(KyDbOpenMode mode, KyDbDatabase* database)
{
  return QorZelmDatabaseData::cast(
      QorDbVars::getOrCreate(QorZelmDatabaseData::desc(), kEntryName, mode, database));
}

QorZelmDrawingSettings QorZelmDatabaseData::read(KyDbDatabase* database)
{
  QorZelmDatabaseData* data = openForDatabase(KyDbOpenMode::eForRead, database);
  if (!data)
    return {};
  // Copied while the record is open, as settings() only gives a reference into it.
  QorZelmDrawingSettings settings = data->settings();
  data->close();
  return settings;
}

std::string qorZelmUnitText(int unitCode)
{
  std::string text;
  // Code 25 loads text 225; a code outside the list loads nothing and leaves the text empty.
  if (QorZelmDrawingSettings::isUnitCode(unitCode))
    qorZelmLoadString(kZelmUnitTextBase + unsigned(unitCode), text);
  return text;
}

std::string qorZelmHostDimStyleDisplayName(const std::string& name)
{
  return QorDict::isStandardName(name) ? std::string(QorDict::standardName()) : name;
}
