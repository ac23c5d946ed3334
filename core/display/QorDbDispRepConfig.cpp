// QorDbDispRepConfig.cpp - choosing a display set by view direction, and
// filing the configuration.
#include "QorDbDispRepConfig.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeTol.h"
#include "QorClassInfoRecord.h"
#include "QorCommonImages.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepSet.h"
#include "QorDbObject.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorFilingConvention.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

// Keeps, for a drawing, which display set draws a view and from which direction, and answers that
// question for a given view direction. The outer database object checks access and arguments,
// while the inner data object holds the fields and does their filing, defaults, scaling and audit.
// Directions and set ids lie in two parallel lists matched by index, so whatever adds or removes
// an entry must do it in both. A lookup searches the directions for the unit vector of the view
// and falls back to the default set. Reading fills a separate set of fields and assigns it only at
// the end, so a failed read leaves the old values in place.
KYRX_DEFINE_MEMBERS(QorImpDispRepConfig, QorImpDictRecord, QorImpDictRecord::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpDispRepConfig; })
QOR_CLASS_INFO(QorImpDispRepConfig, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepConfig, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepConfig; }, "QOR_DISP_REP_CONFIG",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepConfig, QorDbDictRecord, gQorCoreModule, -1, 13344);

namespace {

// Version of the outer object's own filing level. The two thresholds below are compared with the
// version of the inner data object instead, which is filed separately.
constexpr std::int16_t kConfigVersion = 40;
// A record of version 35, for example, has the flags byte but no heights, so its heights keep the
// initial values of the fields being read.
constexpr std::int16_t kFirstFlagsVersion = 30;
constexpr std::int16_t kFirstHeightsVersion = 40;

/// Drops the listed entries whose set is null, from the last to the first.
void dropNullSets(KyDbObjectIdArray& sets, std::vector<KyGeVector3d>& directions)
{
  // The index is unsigned, so it is tested before it is lowered: three sets are visited as 2, 1, 0
  // and the loop ends without wrapping. Going backwards keeps the indices still to be visited
  // valid after an erase.
  for (std::size_t i = sets.size(); i-- > 0;) {
    if (!sets[i].isNull())
      continue;
    sets.erase(sets.begin() + std::ptrdiff_t(i));
    // The bound protects a direction list that is shorter than the set list.
    if (i < directions.size())
      directions.erase(directions.begin() + std::ptrdiff_t(i));
  }
}

/// A damaged record may list more directions than sets or the reverse:
/// only the pairs count.
void keepPairs(KyDbObjectIdArray& sets, std::vector<KyGeVector3d>& directions)
{
  // With five sets and three directions the first three pairs stay and the last two sets are lost.
  const std::size_t pairs = std::min(sets.size(), directions.size());
  sets.resize(pairs);
  directions.resize(pairs);
}

constexpr unsigned kIcons = 13344;
constexpr unsigned kUnpairedMessage = 13528;

/// Whether the configuration may keep the set: a bad one is reported, with
/// the name of the set that stands in for it.
bool setIsSound(KyDbAuditInfo* info, const KyDbObject* owner, KyDbObjectId id,
                const std::string& standIn)
{
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(owner, id, QorDbDispRepSet::desc(), false, false);
  if (es == Kymo::eOk)
    return true;
  std::string className;
  qorClassDisplayName(QorDbDispRepSet::desc(), className);
  qorPrintAuditError(info, owner, className.c_str(), qorErrorStatusText(es).c_str(), "",
                     standIn.c_str());
  info->errorsFound(1);
  return false;
}

} // namespace

Kymo::ErrorStatus QorImpDispRepConfig::audit(KyDbAuditInfo* info)
{
  QorImpDictRecord::audit(info);
  const KyDbObject* owner = ownerObject();
  KyDbDatabase* db = database();
  // Without an audit, an owner or a database there is nothing to report to, to name in the report
  // or to take standard sets from.
  if (!info || !owner || !db)
    return Kymo::eOk;
  // Write access is requested only when an error is about to be fixed, so auditing a sound
  // configuration doesn't open it for writing.
  auto fixes = [&] { return info->fixErrors() && assertWriteEnabled() == Kymo::eOk; };
  // Kind 1 replaces a bad default set and kind 2 a bad fixed set. The soundness test comes first
  // in the condition, so the error is reported even when fixing is off.
  for (auto [field, kind] : {std::pair{&defaultSetId, 1}, std::pair{&fixedSetId, 2}}) {
    if (setIsSound(info, owner, *field, qorStandardDispRepSetNameOfKind(kind, db)) || !fixes())
      continue;
    *field = qorStandardDispRepSetIdOfKind(kind, db);
    info->errorsFixed(1);
  }
  // A bad set takes its direction with it: sets A, bad, C with directions d0, d1, d2 become A, C
  // with d0, d2. Erasing only the set would pair C with d1.
  for (std::size_t i = setIds.size(); i-- > 0;) {
    if (setIsSound(info, owner, setIds[i], "") || !fixes())
      continue;
    setIds.erase(setIds.begin() + std::ptrdiff_t(i));
    if (i < directions.size())
      directions.erase(directions.begin() + std::ptrdiff_t(i));
    info->errorsFixed(1);
  }
  // Runs after the bad sets are gone because their removal can even the lists out. With three
  // sets, two directions and a bad third set, fixing erases only that set, and no unpaired entry
  // is left to report.
  if (setIds.size() != directions.size()) {
    qorPrintAuditError(info, owner, qorCoreMessage(kUnpairedMessage).c_str(), "", "", "");
    info->errorsFound(1);
    if (fixes()) {
      keepPairs(setIds, directions);
      info->errorsFixed(1);
    }
  }
  return Kymo::eOk;
}

void QorImpDispRepConfig::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::applyObjectDefaults(database);
  // The plan set serves both the +Z direction and the fixed case, while the model set serves views
  // from elsewhere. When the drawing has no plan set, no pair is listed, which keeps null ids out
  // of the list, and the fixed set stays null.
  const KyDbObjectId plan = qorPlanDispRepSetId(database);
  viewDependent = true;
  defaultSetId = qorModelDispRepSetId(database);
  setIds.clear();
  directions.clear();
  if (!plan.isNull()) {
    setIds.push_back(plan);
    directions.emplace_back(0, 0, 1);
  }
  fixedSetId = plan;
  usesViewDirection = true;
  fixedViewDirection = KyGeVector3d(0, 0, 1);
  // The heights are asked from the registry defaults for this drawing, offering 42, 156 and 0 for
  // an imperial drawing and 1400, 3500 and 0 otherwise.
  const QorRegDefsStandardObj registry(database, qorCoreApp(), "DispRepConfig", true);
  const bool imperial = registry.isImperial();
  cutElevation = registry.getUnitDouble("CutElevation", imperial ? 42.0 : 1400.0);
  aboveRange = registry.getUnitDouble("AboveRange", imperial ? 156.0 : 3500.0);
  belowRange = registry.getUnitDouble("BelowRange", 0.0);
}

Kymo::ErrorStatus QorImpDispRepConfig::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpDictRecord::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Only the size of the X scale counts. A mirroring scale of -2 turns a cut elevation of 1400
  // into 2800, not -2800. The directions are left alone, since a length has no meaning for them.
  const double factor = std::fabs(scale.scale.sx);
  cutElevation *= factor;
  aboveRange *= factor;
  belowRange *= factor;
  return Kymo::eOk;
}

void QorImpDispRepConfig::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::setDatabaseDefaults(database);
  // Fills gaps only, so sets already chosen survive. A missing default set becomes the plan set
  // here, whereas applyObjectDefaults gives it the model set.
  if (!defaultSetId.isNull() && !fixedSetId.isNull())
    return;
  const KyDbObjectId plan = qorPlanDispRepSetId(database);
  if (defaultSetId.isNull())
    defaultSetId = plan;
  if (fixedSetId.isNull())
    fixedSetId = plan;
}

Kymo::ErrorStatus QorImpDispRepConfig::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The fields follow without tags, so their order and types must match qdfInFields exactly. The
  // version written first tells the reader which of the later fields are present.
  filer->writeInt16(kCurrentVersion);
  qorQdfOutBoolean(filer, viewDependent);
  filer->writeHardPointerId(defaultSetId);
  qorQdfOutHardPointerIds(filer, setIds);
  // The directions are filed as a point list and turned back into vectors on reading.
  std::vector<KyGePoint3d> points;
  for (const KyGeVector3d& direction : directions)
    points.emplace_back(direction.x, direction.y, direction.z);
  qorQdfOutPoint3ds(filer, points);
  filer->writeHardPointerId(fixedSetId);
  qorQdfOutBoolean(filer, usesViewDirection);
  filer->writeVector3d(fixedViewDirection);
  filer->writeUInt8(flags.value);
  filer->writeDouble(cutElevation);
  filer->writeDouble(aboveRange);
  filer->writeDouble(belowRange);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDispRepConfig::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Everything is read into this temporary first. The early return on a filer error then leaves
  // the configuration's fields as they were.
  QorDispRepConfigFields read;
  std::vector<KyGePoint3d> points;
  qorQdfInBoolean(filer, read.viewDependent);
  filer->readHardPointerId(&read.defaultSetId);
  qorQdfInHardPointerIds(filer, read.setIds);
  qorQdfInPoint3ds(filer, points);
  filer->readHardPointerId(&read.fixedSetId);
  qorQdfInBoolean(filer, read.usesViewDirection);
  filer->readVector3d(&read.fixedViewDirection);
  // Since the data has no tags, reading a field that an older record lacks would consume whatever
  // comes after it.
  if (version >= kFirstFlagsVersion)
    filer->readUInt8(&read.flags.value);
  if (version >= kFirstHeightsVersion) {
    filer->readDouble(&read.cutElevation);
    filer->readDouble(&read.aboveRange);
    filer->readDouble(&read.belowRange);
  }
  // The single reads above aren't checked one by one; this status speaks for all of them and must
  // be tested before anything read is used.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  for (const KyGePoint3d& point : points)
    read.directions.push_back(point.asVector());
  // Once both lists have equal length, each null set is dropped together with its own direction.
  // The directions are taken as filed, without the normalising that the DXF reader does.
  keepPairs(read.setIds, read.directions);
  dropNullSets(read.setIds, read.directions);
  // Assigns only the configuration's fields, so what the base class has just read stays untouched.
  static_cast<QorDispRepConfigFields&>(*this) = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpDispRepConfig::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpDispRepConfig", kCurrentVersion);
  filer->writeInt16(70, viewDependent ? 1 : 0);
  if (!defaultSetId.isNull())
    filer->writeObjectId(340, defaultSetId);
  // Each direction is written right before its set, and the loop ends with the shorter list. The
  // reader matches the nth group 14 with the nth group 341, so neither may be written without the
  // other.
  for (std::size_t i = 0; i < setIds.size() && i < directions.size(); ++i) {
    filer->writeVector3d(14, directions[i]);
    filer->writeObjectId(341, setIds[i]);
  }
  if (!fixedSetId.isNull())
    filer->writeObjectId(342, fixedSetId);
  filer->writeInt16(71, usesViewDirection ? 1 : 0);
  filer->writeVector3d(15, fixedViewDirection);
  if (filer->drawingVersion() > kQorLastOldDrawingVersion)
    flags.dxfOutFields(280, filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpDispRepConfig::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpDispRepConfig", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  QorDispRepConfigFields read;
  // The DXF groups carry no heights. The present ones are copied in so that the assignment at the
  // end doesn't reset them.
  read.cutElevation = cutElevation;
  read.aboveRange = aboveRange;
  read.belowRange = belowRange;
  // Directions and sets arrive as separate groups, so they are collected here as they come and
  // paired only after the last group is read.
  std::vector<KyGeVector3d> listed;
  KyDbObjectIdArray listedSets;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 70:
      read.viewDependent = item.asInt() != 0;
      break;
    case 71:
      read.usesViewDirection = item.asInt() != 0;
      break;
    case 340:
      read.defaultSetId = item.asObjectId();
      break;
    case 342:
      read.fixedSetId = item.asObjectId();
      break;
    case 341:
      listedSets.push_back(item.asObjectId());
      break;
    case 14:
      listed.push_back(item.asPoint().asVector());
      break;
    case 15:
      // A zero vector can't be normalised, so it is ignored and the field keeps its initial
      // direction.
      if (!item.asPoint().asVector().isZeroLength())
        read.fixedViewDirection = item.asPoint().asVector().normal();
      break;
    case 280:
      read.flags.value = static_cast<std::uint8_t>(item.asInt());
      break;
    default:
      return false;
    }
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  // Pairs go through the same checks as an appended direction: a null set,
  // a zero vector or a repeated direction is dropped.
  for (std::size_t i = 0; i < listed.size() && i < listedSets.size(); ++i) {
    if (listedSets[i].isNull() || listed[i].isZeroLength())
      continue;
    // Comparing unit vectors makes length irrelevant: (0, 0, 2) and (0, 0, 1) are the same
    // direction, and the set listed first keeps it.
    const KyGeVector3d unit = listed[i].normal();
    bool repeated = false;
    for (const KyGeVector3d& known : read.directions)
      repeated = repeated || known.isEqualTo(unit);
    if (repeated)
      continue;
    read.directions.push_back(unit);
    read.setIds.push_back(listedSets[i]);
  }
  setOwnerReferencesChanged();
  static_cast<QorDispRepConfigFields&>(*this) = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepConfig::qdfOutFields(KyDbQdfFiler* filer) const
{
  // This level adds only its version around the base class's filing and has no fields of its own.
  // That is also why the readers ignore the version they are handed.
  return qorQdfOutVersionLevel(filer, kConfigVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbDispRepConfig::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbDispRepConfig::desc());
  return qorQdfInVersionLevel(
      filer, kConfigVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [](std::int16_t) {});
}

Kymo::ErrorStatus QorDbDispRepConfig::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbDispRepConfig", kConfigVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbDispRepConfig::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbDispRepConfig", kConfigVersion,
      [&] { return QorDbDictRecord::dxfInFields(filer); }, [](std::int16_t) {});
}

QorDbDispRepConfig::QorDbDispRepConfig() : QorDbDictRecord(true)
{
  // The data object must be in place before the constructor ends, because the accessors use it
  // without testing for null.
  setImp(std::make_unique<QorImpDispRepConfig>());
}

bool QorDbDispRepConfig::isViewDependent() const
{
  assertReadEnabled();
  return data()->viewDependent;
}

Kymo::ErrorStatus QorDbDispRepConfig::setViewDependent(bool on)
{
  return qorStoreIfChanged(*this, data()->viewDependent, on);
}

KyDbObjectId QorDbDispRepConfig::defaultSetId() const
{
  assertReadEnabled();
  return data()->defaultSetId;
}

Kymo::ErrorStatus QorDbDispRepConfig::setDefaultSetId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  // Setting the id it already has succeeds before write access is requested, so such a call works
  // on an object open for reading and records no change.
  if (id == data()->defaultSetId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data()->defaultSetId = id;
  return Kymo::eOk;
}

KyDbObjectId QorDbDispRepConfig::fixedSetId() const
{
  assertReadEnabled();
  return data()->fixedSetId;
}

Kymo::ErrorStatus QorDbDispRepConfig::setFixedSetId(KyDbObjectId id)
{
  // Null is refused, as for the default set, so these setters can replace a set but not clear it.
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == data()->fixedSetId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data()->fixedSetId = id;
  return Kymo::eOk;
}

bool QorDbDispRepConfig::usesViewDirection() const
{
  assertReadEnabled();
  return data()->usesViewDirection;
}

Kymo::ErrorStatus QorDbDispRepConfig::setUsesViewDirection(bool on)
{
  return qorStoreIfChanged(*this, data()->usesViewDirection, on);
}

KyGeVector3d QorDbDispRepConfig::fixedViewDirection() const
{
  assertReadEnabled();
  return data()->fixedViewDirection;
}

Kymo::ErrorStatus QorDbDispRepConfig::setFixedViewDirection(const KyGeVector3d& direction)
{
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  // Normalised before the comparison, so passing (0, 0, 5) while (0, 0, 1) is stored counts as no
  // change and needs no write access.
  const KyGeVector3d unit = direction.normal();
  if (unit.isEqualTo(data()->fixedViewDirection))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data()->fixedViewDirection = unit;
  return Kymo::eOk;
}

int QorDbDispRepConfig::directionCount() const
{
  assertReadEnabled();
  return int(data()->directions.size());
}

Kymo::ErrorStatus QorDbDispRepConfig::getDirection(int index, KyGeVector3d& direction,
                                                   KyDbObjectId& setId) const
{
  // The index is checked against the directions only, and the set list is then read with the same
  // index, which relies on both having equal length. On failure the outputs are left as they were.
  if (index < 0 || index >= directionCount())
    return Kymo::eInvalidIndex;
  direction = data()->directions[std::size_t(index)];
  setId = data()->setIds[std::size_t(index)];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepConfig::removeDirection(int index)
{
  if (index < 0 || index >= directionCount())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Both erases use the same index and come after the write check; with one missing, the entries
  // behind it would pair with the wrong sets.
  data()->directions.erase(data()->directions.begin() + index);
  data()->setIds.erase(data()->setIds.begin() + index);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepConfig::insertDirection(int index, const KyGeVector3d& direction,
                                                      KyDbObjectId setId)
{
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  if (setId.isNull())
    return Kymo::eNullObjectId;
  int found = 0;
  // A direction may be listed once only, since a lookup stops at the first match. A duplicate is
  // reported even when the index is also out of range, and the position found isn't used.
  if (findDirection(direction, found))
    return Kymo::eDuplicateKey;
  // An index equal to the count is allowed and appends: with three entries, 0 to 3 are valid.
  if (index < 0 || index > directionCount())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data()->directions.insert(data()->directions.begin() + index, direction.normal());
  data()->setIds.insert(data()->setIds.begin() + index, setId);
  return Kymo::eOk;
}

namespace {
// The position in this table is the index callers use: 0 is +Z, 1 is -Z, 2 is -Y, 3 is +Y, 4 is -X
// and 5 is +X. Reordering it changes the meaning of the indices in both conversions below.
const KyGeVector3d kIndexedDirections[] = {{0, 0, 1}, {0, 0, -1}, {0, -1, 0},
                                           {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
constexpr int kOtherDirection = 6;
} // namespace

// An index outside 0 to 5 gives the unit diagonal of (1, 1, 1), which converts back to 6. The way
// round loses information, as every direction off the axes shares that index.
KyGeVector3d QorDbDispRepConfig::viewDirectionForIndex(int index)
{
  if (index < 0 || index >= kOtherDirection)
    return KyGeVector3d(1, 1, 1).normal();
  return kIndexedDirections[index];
}

// Length doesn't matter, only the direction: (0, 0, 3) gives 0, and (1, 1, 0), lying between two
// axes, gives 6.
int QorDbDispRepConfig::indexForViewDirection(const KyGeVector3d& direction)
{
  // Tested in this order: +Z, -Z, +X, -X, +Y, -Y.
  for (int index : {0, 1, 5, 4, 3, 2})
    if (direction.isCodirectionalTo(kIndexedDirections[index]))
      return index;
  return kOtherDirection;
}

int QorDbDispRepConfig::fixedViewDirectionIndex() const
{
  return indexForViewDirection(fixedViewDirection());
}

Kymo::ErrorStatus QorDbDispRepConfig::setFixedViewDirectionIndex(int index)
{
  // No index is refused. Setting 6, or -1, stores the diagonal, so writing back an index read from
  // an oblique direction replaces that direction.
  return setFixedViewDirection(viewDirectionForIndex(index));
}

int QorDbDispRepConfig::iconState() const
{
  // Two independent bits: 2 for a configuration that ignores the view direction when choosing a
  // set, and 1 for the drawing's current configuration. One that is both gives 3. Without services
  // or a manager the low bit stays clear.
  int state = isViewDependent() ? 0 : 2;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDispRepMgr* manager = services ? services->dispRepMgr(database()) : nullptr)
    if (manager->drawingConfigurationId() == objectId())
      state |= 1;
  return state;
}

std::unique_ptr<QorIcon> QorDbDispRepConfig::getIcon(int state)
{
  // The mask keeps the number within four consecutive icons, 13344 to 13347; a state of 5 is taken
  // as 1.
  return QorCommonImages::iconFromResource(qorCoreAppName(), kIcons + unsigned(state & 3));
}

std::unique_ptr<QorIcon> QorDbDispRepConfig::getClassIcon() const
{
  return getIcon(iconState());
}

Kymo::ErrorStatus QorDbDispRepConfig::subErase(bool erasing)
{
  if (auto es = QorDbDictRecord::subErase(erasing); es != Kymo::eOk)
    return es;
  // Reached only when the base class accepts the change, and for erasing and restoring alike,
  // because either can change which configurations the drawing's manager has to deal with.
  QorDispRepMgr::resetFor(database());
  return Kymo::eOk;
}

bool QorDbDispRepConfig::findDirection(const KyGeVector3d& direction, int& index) const
{
  assertReadEnabled();
  if (direction.isZeroLength())
    return false;
  // The stored directions are unit vectors when set through this class, so the one sought must be
  // too: (0, 0, 4) finds (0, 0, 1), while (0, 0, -1) doesn't. The index is written only on a
  // match.
  const KyGeVector3d unit = direction.normal();
  const auto& listed = data()->directions;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i].isEqualTo(unit)) {
      index = int(i);
      return true;
    }
  }
  return false;
}

Kymo::ErrorStatus QorDbDispRepConfig::appendDirection(const KyGeVector3d& direction,
                                                      KyDbObjectId setId)
{
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  if (setId.isNull())
    return Kymo::eNullObjectId;
  int index = 0;
  // All checks precede the write request, so a refused direction leaves both lists unchanged.
  if (findDirection(direction, index))
    return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data()->directions.push_back(direction.normal());
  data()->setIds.push_back(setId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepConfig::getDispRepSetFor(const KyGeVector3d& viewDirection,
                                                       KyDbObjectId& setId,
                                                       KyGeVector3d& effectiveDirection) const
{
  assertReadEnabled();
  const QorImpDispRepConfig* config = data();
  // The view's own direction is the answer unless the configuration is fixed and doesn't use it;
  // only then does the fixed direction replace it.
  effectiveDirection = viewDirection;
  if (!config->viewDependent) {
    setId = config->fixedSetId;
    if (!config->usesViewDirection)
      effectiveDirection = config->fixedViewDirection;
    return Kymo::eOk;
  }
  int index = 0;
  // With the standard defaults and a plan set present, a view along (0, 0, 1) gets the plan set
  // and one along (1, 0, 0) the model set. The index is used only after a match, and the answer
  // may be a null id if the chosen field is null.
  setId = findDirection(viewDirection, index) ? config->setIds[std::size_t(index)]
                                              : config->defaultSetId;
  return Kymo::eOk;
}

double QorDbDispRepConfig::cutElevation() const
{
  assertReadEnabled();
  return data()->cutElevation;
}

double QorDbDispRepConfig::aboveRange() const
{
  assertReadEnabled();
  return data()->aboveRange;
}

double QorDbDispRepConfig::belowRange() const
{
  assertReadEnabled();
  return data()->belowRange;
}

Kymo::ErrorStatus QorDbDispRepConfig::setHeight(double& field, double height)
{
  // Must come before the tolerance test: a comparison with NaN is false, so NaN would pass as a
  // change and be stored. Negative heights are accepted.
  if (!std::isfinite(height))
    return Kymo::eInvalidInput;
  // A difference within the point tolerance counts as no change and needs no write access. The
  // field is a reference into the data object, so it may be assigned only after the write check
  // below.
  if (std::fabs(height - field) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepConfig::setCutElevation(double height)
{
  return setHeight(data()->cutElevation, height);
}

Kymo::ErrorStatus QorDbDispRepConfig::setAboveRange(double height)
{
  return setHeight(data()->aboveRange, height);
}

Kymo::ErrorStatus QorDbDispRepConfig::setBelowRange(double height)
{
  return setHeight(data()->belowRange, height);
}

Kymo::ErrorStatus QorDbDispRepConfig::open(QorDbDispRepConfig*& config, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(config, id, mode, openErased);
}
