// QorUiDlgSpaceStyleDict.cpp - the space style editor's sheet and its
// exchange of styles with space schedule files.
#include "QorUiDlgSpaceStyleDict.h"

#include <strings.h>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorShortcuts.h"
#include "QorSpaceInfo.h"
#include "QorSpaceUiUnits.h"
#include "QorStrObjIdList.h"
#include "QorUiPpSpaceInfo.h"
#include "QorUiPsSpaceSheets.h"
#include "QorUnitType.h"

namespace {

/// The host's name of every style dictionary's standard record.
constexpr const char* kSpaceStyleStandardName = "Standard";
/// Sizes at or below this in a file are none: a style's limit of 0 is no
/// limit, which a least step in its place would turn into a tiny one.
constexpr double kSpaceStyleLeastSize = 1e-11;
/// The units of drawings without a set-up: inches and square feet.
constexpr int kSpaceStyleInchUnit = 31, kSpaceStyleSquareFootUnit = 56;

struct SpaceStyleUnits {
  int linear = kSpaceStyleInchUnit;
  int area = kSpaceStyleSquareFootUnit;
};

SpaceStyleUnits spaceStyleWorkingUnits()
{
  SpaceStyleUnits units;
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead)) {
    units.linear = setUp->linearUnit();
    units.area = setUp->areaDisplayUnit();
    setUp->close();
  }
  return units;
}

/// A size of the file in its unit, in the drawing's; a record that doesn't
/// say its unit is taken as the drawing's.
double spaceStyleImportedSize(double value, int fileUnit, int drawingUnit)
{
  if (fileUnit != 0 && fileUnit != drawingUnit) {
    QorUnitVar size(value, QorUnitType(fileUnit, 1));
    if (size.convertTo(QorUnitType(drawingUnit, 1)) == 0)
      value = size.value();
  }
  return value > kSpaceStyleLeastSize ? value : 0.0;
}

/// A style of the file's current record, left out when the dictionary refuses its name.
void spaceStyleImportRecord(QorSpaceInfoDatabase& file, const std::string& category,
                            std::int64_t categoryId, const SpaceStyleUnits& units,
                            KyDbDatabase* database, QorDict& target)
{
  const QorSpaceInfoRecordSet& record = file.records();
  if (record.currentName() == kSpaceStyleStandardName)
    return;
  auto style = std::make_unique<QorDbSpaceStyle>();
  style->setObjectDefaults(database);
  style->setDescription(record.currentDescription());
  style->setCategoryName(category);
  style->setCategoryId(static_cast<int>(categoryId));
  // Nominal and maximum first: a minimum is refused above the maximum it meets.
  for (int bound :
       {QorSpaceStyleData::kNominal, QorSpaceStyleData::kMaximum, QorSpaceStyleData::kMinimum}) {
    const double area = spaceStyleImportedSize(record.size(QorSpaceStyleData::kArea, bound),
                                               record.areaUnit(), units.area);
    style->setSize(QorSpaceStyleData::kArea, bound,
                   QorDbSpaceStyle::areaFromDisplayUnits(area, qorWorkingDatabase()));
    for (int measure : {QorSpaceStyleData::kLength, QorSpaceStyleData::kWidth})
      style->setSize(
          measure, bound,
          spaceStyleImportedSize(record.size(measure, bound), record.lengthUnit(), units.linear));
  }
  const std::string name = category + "_" + record.currentName();
  target.setAt(name.c_str(), std::move(style));
}

/// Writes one style as its category's record.
Kymo::ErrorStatus spaceStyleExport(QorSpaceInfoDatabase& file, const QorDbSpaceStyle& style,
                                   const std::string& styleName)
{
  const std::string& category = style.categoryName();
  const std::string recordName = qorSpaceInfoRecordName(styleName, category);
  std::int64_t categoryId = 0;
  Kymo::ErrorStatus es = file.categories().find(category, categoryId);
  if (es == Kymo::eKeyNotFound)
    es = file.categories().addCategory(category, categoryId);
  if (es != Kymo::eOk)
    return es;
  es = file.records().findFirst(categoryId, recordName);
  if (es == Kymo::eOk)
    return file.records().updateRecordFromStyle(style.description(), style);
  if (es == Kymo::eKeyNotFound)
    return file.records().addRecordFromStyle(recordName, style.description(), categoryId, style);
  return es;
}

void spaceStyleWarnNotWritten(const std::string& file, const std::string& why)
{
  qorShowWarning(qorSpaceText(QorUiPpSpaceInfoList::kNotExported, {file, why}).c_str());
}

} // namespace

QorUiDlgSpaceStyleDict::QorUiDlgSpaceStyleDict(CWnd* parent, QorDictSpaceStyle* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
  setViewerEnabled(false);
}

KyDbObjectId QorUiDlgSpaceStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!record || !QorDbSpaceStyle::cast(record))
    return {};
  const KyDbObjectId id = record->objectId();
  const QorDictRecordLetGo letGo(record);
  QorUiPsSpaceStyle sheet(this, {id});
  return sheet.DoModal() == IDOK ? id : KyDbObjectId();
}

std::unique_ptr<QorDict> QorUiDlgSpaceStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictSpaceStyle>(database);
}

bool QorUiDlgSpaceStyleDict::importFromDatabaseFile(const char* file, KyDbDatabase* database,
                                                    QorDict* target)
{
  QorSpaceInfoDatabase schedule;
  if (!file || !target || schedule.open(file) != Kymo::eOk)
    return false;
  const SpaceStyleUnits units = spaceStyleWorkingUnits();
  QorSpaceInfoCategorySet& categories = schedule.categories();
  for (categories.moveFirst(); !categories.isEnd(); categories.moveNext()) {
    // Walking the records moves no category.
    const std::int64_t categoryId = categories.currentId();
    const std::string category = categories.currentName();
    for (Kymo::ErrorStatus es = schedule.records().findFirst(categoryId); es == Kymo::eOk;
         es = schedule.records().findNext())
      spaceStyleImportRecord(schedule, category, categoryId, units, database, *target);
  }
  return true;
}

bool QorUiDlgSpaceStyleDict::exportToDatabaseFile(const char* file, QorDict* source)
{
  QorSpaceInfoDatabase schedule;
  if (!file || !source)
    return false;
  Kymo::ErrorStatus es = schedule.open(file);
  if (es == Kymo::eOk)
    es = schedule.begin();
  QorStrObjIdList styles;
  if (es == Kymo::eOk)
    source->getNameIdList(styles);
  for (int i = 0; es == Kymo::eOk && i < styles.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    styles.getAt(i, name, id);
    if (strcasecmp(name.str().c_str(), kSpaceStyleStandardName) == 0)
      continue;
    KyDbOpenGuard<QorDbSpaceStyle> style(id, KyDbOpenMode::eForRead);
    if (style)
      es = spaceStyleExport(schedule, *style, name.str());
  }
  if (es == Kymo::eOk)
    es = schedule.commit();
  if (es == Kymo::eOk)
    return true;
  const std::string why = schedule.lastMessage();
  schedule.rollback();
  spaceStyleWarnNotWritten(file, why.empty() ? qorErrorStatusText(es) : why);
  return false;
}
