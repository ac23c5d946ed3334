// QorDbDispPropsMass.cpp - display properties of mass elements, mass groups
// and slices, their fixed components and filing with the old versions' fix-ups.
#include "QorDbDispPropsMass.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepMassElem.h"
#include "QorDispComp.h"
#include "QorFilingConvention.h"

// The base passes nullptr where the three classes below pass a function that makes an instance, so
// it has no maker of its own. Each of the three also registers the name its records carry in DXF.
KYRX_DEFINE_MEMBERS(QorDbDispPropsMassBase, QorDbDispProps, 21, nullptr)
QOR_CLASS_INFO(QorDbDispPropsMassBase, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsMassElem, QorDbDispPropsMassBase, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsMassElem; }, "QOR_DISP_PROPS_MASS_ELEM_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsMassElem, QorDbDispPropsMassBase, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsMassGroup, QorDbDispPropsMassBase, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsMassGroup; }, "QOR_DISP_PROPS_MASS_GROUP",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsMassGroup, QorDbDispPropsMassBase, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsSlice, QorDbDispPropsMassBase, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsSlice; }, "QOR_DISP_PROPS_SLICE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsSlice, QorDbDispPropsMassBase, gQorCoreModule, -1, -1);

namespace {

// One version number is written for all three classes, so raising it affects the filing of each of
// them.
constexpr std::int16_t kVersion = QorDbDispPropsMassBase::kCurrentVersion;
constexpr int kMarkerSizeGroup = 40;
// Also the number of components in front of the hatch, which is why it serves as a count where the
// hatch is missing or left out.
constexpr int kHatchIndex = 2;

/// A new hatch component with its registry and drawing defaults, hidden.
std::unique_ptr<QorDispCompHatch> newHiddenHatch(KyDbDatabase* database)
{
  // Visibility is switched off last, so that neither set of defaults can turn the hatch on again.
  auto hatch = std::make_unique<QorDispCompHatch>();
  hatch->applyObjectDefaults(database);
  hatch->setDatabaseDefaults(database);
  hatch->setVisible(false);
  return hatch;
}

// The result can still be null, when no database is given and there is no host to ask for the
// working one.
KyDbDatabase* databaseOr(KyDbDatabase* database)
{
  if (database)
    return database;
  KyDbHostApplicationServices* host = hostApplicationServices();
  return host ? host->workingDatabase() : nullptr;
}

// Gives null for an entry of another type. The upgrades need that test because they work on an
// array that fitsSlots has not checked yet.
QorDispCompEnt* entityAt(QorImpArray& array, int index)
{
  return QorDispCompEnt::cast(array.at(index));
}

} // namespace

// The slots must be in place before the components are made from them. The array name set here is
// the one that later replacement arrays take over.
QorDbDispPropsMassBase::QorDbDispPropsMassBase(const char* arrayName, std::vector<Slot> slots)
    : mSlots(std::move(slots))
{
  mComponents = makeComponents();
  mComponents->setName(arrayName);
  mComponents->setOwnerObject(this);
}

QorDbDispPropsMassBase::~QorDbDispPropsMassBase() = default;

std::unique_ptr<QorImpArray> QorDbDispPropsMassBase::makeComponents() const
{
  auto array = std::make_unique<QorImpArray>();
  for (const Slot& slot : mSlots) {
    std::unique_ptr<QorDispCompEnt> component =
        slot.hatch ? std::make_unique<QorDispCompHatch>() : std::make_unique<QorDispCompEnt>();
    component->setUseMaterial(slot.usesMaterial);
    component->setUseMaterialComponent(slot.usesMaterial);
    array->append(std::move(component));
  }
  return array;
}

// Both ways round are refused: a hatch in a plain slot and a plain component in a hatch slot. Code
// that finds components by position, such as hatchComponent and getDispComponents, relies on this.
bool QorDbDispPropsMassBase::fitsSlots(const QorImpArray& array) const
{
  if (array.count() != slotCount())
    return false;
  for (int i = 0; i < slotCount(); ++i) {
    const KyRxObject* member = array.at(i);
    const bool isHatch = QorDispCompHatch::cast(member) != nullptr;
    if (!QorDispCompEnt::cast(member) || isHatch != mSlots[std::size_t(i)].hatch)
      return false;
  }
  return true;
}

QorDispCompEnt* QorDbDispPropsMassBase::componentAt(int index) const
{
  return index < mComponents->count() ? QorDispCompEnt::cast(mComponents->at(index)) : nullptr;
}

Kymo::ErrorStatus QorDbDispPropsMassBase::audit(KyDbAuditInfo* info)
{
  QorDbDispProps::audit(info);
  mComponents->audit(info);
  return Kymo::eOk;
}

void QorDbDispPropsMassBase::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsMassBase::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
}

// Names and components are appended in step. Indexing the slots by the component number holds
// because takeComponents accepts no array of another length. The pointers still belong to this
// object, and reading it in again replaces the array behind them.
void QorDbDispPropsMassBase::getDispComponents(std::vector<std::string>& names,
                                               std::vector<QorDispComp*>& components) const
{
  for (int i = 0; i < mComponents->count(); ++i) {
    names.push_back(qorCoreMessage(mSlots[std::size_t(i)].nameId));
    components.push_back(QorDispComp::cast(mComponents->at(i)));
  }
}

Kymo::ErrorStatus QorDbDispPropsMassBase::takeComponents(std::unique_ptr<QorImpArray> read)
{
  // The check comes before any change, so a refused array leaves the present components as they
  // were.
  if (!fitsSlots(*read))
    return Kymo::eInvalidInput;
  read->setName(mComponents->name().c_str());
  read->setOwnerObject(this);
  mComponents = std::move(read);
  return Kymo::eOk;
}

// The step between reading the array and checking it against the slots. An override may add or
// alter components here; the base leaves the array as read.
Kymo::ErrorStatus QorDbDispPropsMassBase::upgradeComponents(QorImpArray&, std::int16_t,
                                                            KyDbDatabase*, bool)
{
  return Kymo::eOk;
}

int QorDbDispPropsMassBase::dxfComponentCount(int) const
{
  return slotCount();
}

Kymo::ErrorStatus QorDbDispPropsMassBase::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is a contract with qdfInFields: base fields, version, the class's own fields, then
  // the component array.
  filer->writeInt16(kVersion);
  qdfOutOwnFields(filer);
  mComponents->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsMassBase::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, isA());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  if (auto es = qdfInOwnFields(filer); es != Kymo::eOk)
    return es;
  auto read = std::make_unique<QorImpArray>();
  read->setOwnerObject(this);
  // A version the class refuses is refused before its array is read.
  const bool fromFile = filer->filerType() == KyDb::kFileFiler;
  if (refusesVersion(version))
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  if (auto es = read->qdfInFields(filer); es != Kymo::eOk)
    return es;
  // The upgrade has to run before takeComponents. A version 1 mass element arrives with two
  // components and would fail the slot check until its hatch is added.
  if (auto es = upgradeComponents(*read, version, filer->database(), fromFile); es != Kymo::eOk)
    return qorQdfFail(filer, es);
  if (auto es = takeComponents(std::move(read)); es != Kymo::eOk)
    return qorQdfFail(filer, es);
  // Stored once the components have been accepted, and it is the version read, not the current
  // one.
  mVersion = version;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsMassBase::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, dxfClassName(), kVersion);
  dxfOutOwnFields(filer);
  const int written = dxfComponentCount(filer->drawingVersion());
  // Older drawing versions may take fewer components. The surplus is cut from the end of a clone,
  // so this object keeps its full array: with 3 components and 2 to write, one is removed, the
  // hatch of a mass element.
  if (written >= mComponents->count())
    return mComponents->dxfOutSubObjects(filer);
  std::unique_ptr<QorImpArray> part(QorImpArray::cast(mComponents->clone()));
  while (part->count() > written)
    part->removeAt(part->count() - 1);
  return part->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsMassBase::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, dxfClassName(), kVersion, version); es != Kymo::eOk)
    return es;
  // The array's status is kept outside the lambda, which can answer no more than true or false. It
  // is looked at before the group reader's status, so the array's own error is the one reported.
  std::unique_ptr<QorImpArray> read;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (dxfInOwnField(item))
      return true;
    // Reached when the class has not claimed the item as its own field. The start bracket hands
    // the filer over to the array, which reads its components itself.
    if (!mComponents->isDxfBracketStart(item))
      return false;
    read = std::make_unique<QorImpArray>();
    read->setName(mComponents->name().c_str());
    read->setOwnerObject(this);
    arrayStatus = read->dxfInSubObjects(filer);
    return arrayStatus == Kymo::eOk;
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  if (es != Kymo::eOk)
    return es;
  // A record without a component array is refused; the present components are not kept as a
  // substitute.
  if (!read)
    return qorDxfFail(filer, Kymo::eInvalidInput);
  // Drawings of version 21 and older carried no hatch, whatever version they said.
  if (version == 1 || read->count() == slotCount() - 1)
    if (auto fixed = completeFirstVersion(*read, filer->database()); fixed != Kymo::eOk)
      return qorDxfFail(filer, fixed);
  if (auto taken = takeComponents(std::move(read)); taken != Kymo::eOk)
    return qorDxfFail(filer, taken);
  mVersion = version;
  return filer->filerStatus();
}

// Each slot gives the hatch flag, the material flag and the id of the component's name. Components
// are filed and found by position, so the order must stay, and the hatch must stay at kHatchIndex.
QorDbDispPropsMassElem::QorDbDispPropsMassElem()
    : QorDbDispPropsMassBase("QOR_DISPLAY_COMPONENTS_MODEL",
                             {{false, true, 13732}, {false, false, 13731}, {true, true, 13733}})
{
}

// Callers use the result without a null test. That holds because the constructor puts a hatch in
// this slot and takeComponents refuses an array without one.
QorDispCompHatch* QorDbDispPropsMassElem::hatchComponent() const
{
  return QorDispCompHatch::cast(componentAt(kHatchIndex));
}

void QorDbDispPropsMassElem::setObjectDefaults(KyDbDatabase* database)
{
  // The base applies the defaults to every component first, so the two are hidden afterwards.
  QorDbDispPropsMassBase::setObjectDefaults(database);
  boundingBoxComponent()->setVisible(false);
  hatchComponent()->setVisible(false);
}

Kymo::ErrorStatus QorDbDispPropsMassElem::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispPropsMassBase::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Of the components, the hatch is the one scaled here, after the base has done its part.
  hatchComponent()->scaleBy(scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMassElem::upgradeComponents(QorImpArray& read, std::int16_t version,
                                                            KyDbDatabase* database, bool fromFile)
{
  // Version 1 goes through both steps: two components become three, which then passes the count
  // test below and gets the material flags. The database falls back to the object's own, and
  // completeFirstVersion turns to the working database if that is null too.
  if (version == 1)
    if (auto es = completeFirstVersion(read, database ? database : this->database());
        es != Kymo::eOk)
      return es;
  // An array of the wrong length is passed on unchanged, and takeComponents then refuses it.
  if (version >= kVersion || read.count() != slotCount())
    return Kymo::eOk;
  // Records read from a file are noted for qorAdjustLegacyMassElemDispProps; reads through other
  // filers are not.
  if (fromFile)
    qorNoteLegacyMassElemDispProps(database, objectId());
  // The same two slots that the constructor marks as using a material. The hatch just added for
  // version 1 needs this as well, since newHiddenHatch does not set the flag.
  for (int index : {0, kHatchIndex})
    if (QorDispCompEnt* component = entityAt(read, index))
      component->setUseMaterial(true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMassElem::completeFirstVersion(QorImpArray& read,
                                                               KyDbDatabase* database)
{
  // Exactly two components are expected, so that the appended hatch lands at index 2. The DXF
  // reader comes here as well as the upgrade.
  if (read.count() != kHatchIndex)
    return Kymo::eInvalidInput;
  return read.append(newHiddenHatch(databaseOr(database)));
}

// Versions 2 to 19 are refused, while 1 and those from 20 on are read.
bool QorDbDispPropsMassElem::refusesVersion(std::int16_t version) const
{
  return version > 1 && version < 20;
}

int QorDbDispPropsMassElem::dxfComponentCount(int drawingVersion) const
{
  // Up to and including drawing version 21 two components are written, without the hatch. The DXF
  // reader recognises an array that is one short and adds a hidden hatch again.
  constexpr int kLastWithoutHatch = 21;
  return drawingVersion <= kLastWithoutHatch ? kHatchIndex : slotCount();
}

Kymo::ErrorStatus QorDbDispPropsMassElem::open(QorDbDispPropsMassElem*& props, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(props, id, mode, openErased);
}

QorDbDispPropsMassGroup::QorDbDispPropsMassGroup()
    : QorDbDispPropsMassBase("QOR_DISPLAY_COMPONENTS",
                             {{false, true, 13795}, {false, false, 13796}})
{
}

double QorDbDispPropsMassGroup::markerSize() const
{
  assertReadEnabled();
  return mMarkerSize;
}

Kymo::ErrorStatus QorDbDispPropsMassGroup::setMarkerSize(double size)
{
  // A change within the point tolerance counts as none and returns before write access is
  // asserted, so an object open for read is not disturbed by it.
  if (std::abs(size - mMarkerSize) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  assertWriteEnabled();
  mMarkerSize = size;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMassGroup::qdfInOwnFields(KyDbQdfFiler* filer)
{
  double size = 0.0;
  if (auto es = filer->readDouble(&size); es != Kymo::eOk)
    return es;
  // An infinite or NaN size fails the whole read here, whereas the DXF reader skips such a value
  // and keeps the size it has.
  if (!std::isfinite(size))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  mMarkerSize = size;
  return Kymo::eOk;
}

void QorDbDispPropsMassGroup::qdfOutOwnFields(KyDbQdfFiler* filer) const
{
  filer->writeDouble(mMarkerSize);
}

void QorDbDispPropsMassGroup::dxfOutOwnFields(KyDbDxfFiler* filer) const
{
  filer->writeDouble(kMarkerSizeGroup, mMarkerSize);
}

bool QorDbDispPropsMassGroup::dxfInOwnField(const KyDbDxfItem& item)
{
  if (item.code != kMarkerSizeGroup)
    return false;
  // The finite test guards the setter, whose tolerance comparison is false for a NaN and would let
  // it through. The item is claimed either way, as the group belongs to this class.
  const double size = item.asDouble();
  if (std::isfinite(size))
    setMarkerSize(size);
  return true;
}

Kymo::ErrorStatus QorDbDispPropsMassGroup::upgradeComponents(QorImpArray& read,
                                                             std::int16_t version, KyDbDatabase*,
                                                             bool)
{
  // Slot 0 is the one the constructor marks as using a material, so it is the one brought into
  // line for older versions.
  if (version < kVersion && read.count() == slotCount())
    if (QorDispCompEnt* body = entityAt(read, 0))
      body->setUseMaterial(true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMassGroup::open(QorDbDispPropsMassGroup*& props, KyDbObjectId id,
                                                KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(props, id, mode, openErased);
}

// No slot uses a material or is a hatch, so neither the material upgrade nor the added hatch of
// the mass element has a counterpart here.
QorDbDispPropsSlice::QorDbDispPropsSlice()
    : QorDbDispPropsMassBase("QOR_DISPLAY_COMPONENTS",
                             {{false, false, 13797}, {false, false, 13798}, {false, false, 13799}})
{
}

Kymo::ErrorStatus QorDbDispPropsSlice::open(QorDbDispPropsSlice*& props, KyDbObjectId id,
                                            KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(props, id, mode, openErased);
}

void qorNoteLegacyMassElemDispProps(KyDbDatabase* database, KyDbObjectId id)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* data = services ? services->databaseData(database) : nullptr;
  // Nothing is noted without the services, the database's data or an object id. Each id is kept
  // once, however often the object is read.
  if (!data || id.isNull())
    return;
  auto& noted = data->m_legacyMassElemDispProps;
  if (std::ranges::find(noted, id) == noted.end())
    noted.push_back(id);
}

void qorAdjustLegacyMassElemDispProps(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* data = services ? services->databaseData(database) : nullptr;
  if (!data)
    return;
  // The list is emptied by the swap before any object is opened. Ids noted while the loop runs go
  // into the fresh list and do not disturb the iteration, and a second call does not repeat the
  // work.
  KyDbObjectIdArray noted;
  noted.swap(data->m_legacyMassElemDispProps);
  for (KyDbObjectId id : noted) {
    KyDbOpenGuard<QorDbDispPropsMassElem> props(id, KyDbOpenMode::eForWrite);
    // An id that no longer opens as mass element properties for write is passed over, and its note
    // is gone with the swap.
    if (!props)
      continue;
    // The hatch is unlisted where the properties are the default of the model display
    // representation. The override flag is filled by the same call but plays no part in the
    // choice.
    bool isDefault = false, styleOverride = false;
    if (props->getUsage(isDefault, styleOverride) && isDefault &&
        props->dispRepClass() == QorDbDispRepMassElemModel::desc())
      props->hatchComponent()->setListed(false);
  }
}
