// KyDbSymbolTable.cpp - symbol tables, their name index and their records.
#include "KyDbSymbolTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "KyDbAccess.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {
std::string upperCase(std::string_view name)
{
  std::string key(name);
  for (char& c : key)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}
KyDbObjectId idIn(const KyDbObject& object, std::uint64_t handle)
{
  return handle && object.database() ? KyDbObjectId(object.database()->serial(), KyDbHandle(handle))
                                     : KyDbObjectId();
}
bool isPositiveFinite(double value)
{
  return std::isfinite(value) && value > 0.0;
}
} // namespace

KYRX_DEFINE_MEMBERS(KyDbSymbolTableRecord, KyDbObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbSymbolTable, KyDbObject, 0, nullptr)
#define KYDB_DEFINE_TABLE(TABLE, RECORD)                                                           \
  KYRX_DEFINE_MEMBERS(TABLE, KyDbSymbolTable, 0, KYDB_CREATOR(TABLE))                              \
  KyRxClass* TABLE::recordClass() const                                                            \
  {                                                                                                \
    return RECORD::desc();                                                                         \
  }
KYDB_DEFINE_TABLE(KyDbBlockTable, KyDbBlockTableRecord)
KYDB_DEFINE_TABLE(KyDbLayerTable, KyDbLayerTableRecord)
KYDB_DEFINE_TABLE(KyDbLinetypeTable, KyDbLinetypeTableRecord)
KYDB_DEFINE_TABLE(KyDbTextStyleTable, KyDbTextStyleTableRecord)
KYDB_DEFINE_TABLE(KyDbDimStyleTable, KyDbDimStyleTableRecord)
KYDB_DEFINE_TABLE(KyDbRegAppTable, KyDbRegAppTableRecord)
KYDB_DEFINE_TABLE(KyDbUCSTable, KyDbUCSTableRecord)
KYDB_DEFINE_TABLE(KyDbViewTable, KyDbViewTableRecord)
KYDB_DEFINE_TABLE(KyDbViewportTable, KyDbViewportTableRecord)
KYRX_DEFINE_MEMBERS(KyDbBlockTableRecord, KyDbSymbolTableRecord, 0,
                    KYDB_CREATOR(KyDbBlockTableRecord))
KYRX_DEFINE_MEMBERS(KyDbLayerTableRecord, KyDbSymbolTableRecord, 0,
                    KYDB_CREATOR(KyDbLayerTableRecord))
KYRX_DEFINE_MEMBERS(KyDbLinetypeTableRecord, KyDbSymbolTableRecord, 0,
                    KYDB_CREATOR(KyDbLinetypeTableRecord))
KYRX_DEFINE_MEMBERS(KyDbTextStyleTableRecord, KyDbSymbolTableRecord, 0,
                    KYDB_CREATOR(KyDbTextStyleTableRecord))
KYRX_DEFINE_MEMBERS(KyDbDimStyleTableRecord, KyDbSymbolTableRecord, 0,
                    KYDB_CREATOR(KyDbDimStyleTableRecord))
KYRX_DEFINE_MEMBERS(KyDbRegAppTableRecord, KyDbSymbolTableRecord, 0,
                    KYDB_CREATOR(KyDbRegAppTableRecord))
KYRX_DEFINE_MEMBERS(KyDbUCSTableRecord, KyDbSymbolTableRecord, 0, KYDB_CREATOR(KyDbUCSTableRecord))
KYRX_DEFINE_MEMBERS(KyDbAbstractViewTableRecord, KyDbSymbolTableRecord, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbViewTableRecord, KyDbAbstractViewTableRecord, 0,
                    KYDB_CREATOR(KyDbViewTableRecord))
KYRX_DEFINE_MEMBERS(KyDbViewportTableRecord, KyDbAbstractViewTableRecord, 0,
                    KYDB_CREATOR(KyDbViewportTableRecord))

bool kydbSymbolNamesEqual(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

Kymo::ErrorStatus kydbSNValid(std::string_view name, bool pipeAllowed)
{
  if (name.empty() || name.size() > 255)
    return Kymo::eInvalidInput;
  if (name.find_first_of("<>/\\\":;?*,=`") != std::string_view::npos)
    return Kymo::eInvalidInput;
  if (!pipeAllowed && name.find('|') != std::string_view::npos)
    return Kymo::eInvalidInput;
  const bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
  return blank ? Kymo::eInvalidInput : Kymo::eOk;
}

bool kydbIsRegAppRegistered(const KyDbDatabase& db, std::string_view app)
{
  auto* table = KyDbSymbolTable::cast(KyDbAccess::object(db, db.regAppTableId().handle().value()));
  KyDbObjectId id;
  return table && table->getAt(app, id) == Kymo::eOk;
}

// ---- records ----

Kymo::ErrorStatus KyDbSymbolTableRecord::getName(std::string& name) const
{
  name = mName;
  return Kymo::eOk;
}

namespace {
// Reserved names ("*Model_Space", "*U12") start with '*', which users can't type.
Kymo::ErrorStatus checkRecordName(std::string_view name)
{
  if (!name.empty() && name.front() == '*')
    return kydbSNValid(name.substr(1).empty() ? "U" : name.substr(1), true);
  return kydbSNValid(name, true);
}
} // namespace

Kymo::ErrorStatus KyDbSymbolTableRecord::setName(const std::string& name)
{
  if (checkRecordName(name) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbSymbolTable* table =
      database()
          ? KyDbSymbolTable::cast(KyDbAccess::object(*database(), ownerId().handle().value()))
          : nullptr;
  KyDbObjectId other;
  if (table && table->getAt(name, other) == Kymo::eOk && other != objectId())
    return Kymo::eDuplicateKey;
  if (auto es = setField(mName, name); es != Kymo::eOk)
    return es;
  if (table)
    table->mIndexStale = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbSymbolTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeString(mName);
}

Kymo::ErrorStatus KyDbSymbolTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::string name;
  filer->readString(&name);
  if (name != mName && database())
    if (auto* table =
            KyDbSymbolTable::cast(KyDbAccess::object(*database(), ownerId().handle().value())))
      table->mIndexStale = true;
  mName = std::move(name);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbSymbolTableRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbSymbolTableRecord");
  return filer->writeString(2, mName);
}

Kymo::ErrorStatus KyDbSymbolTableRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  if (!filer->atSubclassData("KyDbSymbolTableRecord") || !filer->atCode(2, &item)) {
    filer->setError(Kymo::eDxfNotSupported, "symbol table record data missing");
    return filer->filerStatus();
  }
  mName = item.asString();
  return filer->filerStatus();
}

// ---- tables ----

KyDbSymbolTableRecord* KyDbSymbolTable::liveRecord(std::uint64_t handle, bool getErased) const
{
  if (!database())
    return nullptr;
  auto* record = KyDbSymbolTableRecord::cast(KyDbAccess::object(*database(), handle));
  return record && (getErased || !record->isErased()) ? record : nullptr;
}

// The index follows the records' names; a rename or a restore marks it stale and
// the next lookup rebuilds it once. Live records win over erased ones of a name.
const std::unordered_map<std::string, std::uint64_t>& KyDbSymbolTable::index() const
{
  if (!mIndexStale)
    return mIndex;
  mIndex.clear();
  for (std::uint64_t handle : mRecords) {
    const KyDbSymbolTableRecord* record = liveRecord(handle, true);
    if (!record)
      continue;
    auto [slot, added] = mIndex.emplace(upperCase(record->getName()), handle);
    if (!added && !record->isErased())
      slot->second = handle;
  }
  mIndexStale = false;
  return mIndex;
}

Kymo::ErrorStatus KyDbSymbolTable::getAt(std::string_view name, KyDbObjectId& id,
                                         bool getErased) const
{
  id = {};
  const auto& names = index();
  auto found = names.find(upperCase(name));
  if (found == names.end() || !liveRecord(found->second, getErased))
    return Kymo::eKeyNotFound;
  id = idIn(*this, found->second);
  return Kymo::eOk;
}

bool KyDbSymbolTable::has(std::string_view name) const
{
  KyDbObjectId id;
  return getAt(name, id) == Kymo::eOk;
}

bool KyDbSymbolTable::has(KyDbObjectId id) const
{
  return id.database() == database() &&
         std::find(mRecords.begin(), mRecords.end(), id.handle().value()) != mRecords.end() &&
         !id.isErased();
}

Kymo::ErrorStatus KyDbSymbolTable::add(std::unique_ptr<KyDbSymbolTableRecord> record,
                                       KyDbObjectId& id)
{
  id = {};
  if (!record || !database())
    return record ? Kymo::eNoDatabase : Kymo::eNullPtr;
  if (!record->isKindOf(recordClass()))
    return Kymo::eWrongObjectType;
  if (isKindOf(KyDbBlockTable::desc()) && kydbSymbolNamesEqual(record->getName(), "*U")) {
    std::string anonymous;
    do
      anonymous = "*U" + std::to_string(++mAnonymousCount);
    while (has(anonymous));
    record->mName = anonymous;
  }
  if (checkRecordName(record->getName()) != Kymo::eOk)
    return Kymo::eInvalidInput;
  if (has(record->getName()))
    return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::string key = upperCase(record->getName());
  if (auto es = database()->addObject(std::move(record), id, objectId()); es != Kymo::eOk)
    return es;
  mRecords.push_back(id.handle().value());
  if (!mIndexStale)
    mIndex[key] = id.handle().value();
  return Kymo::eOk;
}

KyDbIdIterator KyDbSymbolTable::newIterator(bool skipErased) const
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(mRecords.size());
  for (std::uint64_t handle : mRecords)
    ids.push_back(idIn(*this, handle));
  return KyDbIdIterator(std::move(ids), skipErased);
}

namespace {
// Owned handles are filed as a count and hard-ownership ids; a file leaves out
// erased objects, which don't go into it.
void writeOwned(KyDbQdfFiler* filer, const KyDbObject& owner,
                const std::vector<std::uint64_t>& handles)
{
  std::vector<std::uint64_t> kept;
  const bool dropErased = filer->filerType() == KyDb::kFileFiler && owner.database();
  for (std::uint64_t handle : handles) {
    const KyDbObject* object = dropErased ? KyDbAccess::object(*owner.database(), handle) : nullptr;
    if (!dropErased || (object && !object->isErased()))
      kept.push_back(handle);
  }
  filer->writeUInt32(static_cast<std::uint32_t>(kept.size()));
  for (std::uint64_t handle : kept)
    filer->writeHardOwnershipId(idIn(owner, handle));
}

Kymo::ErrorStatus readOwned(KyDbQdfFiler* filer, std::vector<std::uint64_t>& handles)
{
  std::uint32_t count = 0;
  if (filer->readCount(&count, 8) != Kymo::eOk)
    return filer->filerStatus();
  std::vector<std::uint64_t> read(count);
  for (std::uint64_t& handle : read) {
    KyDbObjectId id;
    filer->readHardOwnershipId(&id);
    handle = id.handle().value();
  }
  if (filer->filerStatus() == Kymo::eOk)
    handles = std::move(read);
  return filer->filerStatus();
}
} // namespace

Kymo::ErrorStatus KyDbSymbolTable::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  writeOwned(filer, *this, mRecords);
  return filer->writeUInt32(mAnonymousCount);
}

Kymo::ErrorStatus KyDbSymbolTable::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  readOwned(filer, mRecords);
  filer->readUInt32(&mAnonymousCount);
  mIndexStale = true;
  return filer->filerStatus();
}

// ---- block table record ----

Kymo::ErrorStatus KyDbBlockTableRecord::appendKyDbEntity(KyDbObjectId& id,
                                                         std::unique_ptr<KyDbEntity> entity)
{
  id = {};
  if (!entity)
    return Kymo::eNullPtr;
  if (!database())
    return Kymo::eNoDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = database()->addObject(std::move(entity), id, objectId()); es != Kymo::eOk)
    return es;
  mEntities.push_back(id.handle().value());
  return Kymo::eOk;
}

KyDbIdIterator KyDbBlockTableRecord::newIterator(bool skipErased) const
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(mEntities.size());
  for (std::uint64_t handle : mEntities)
    ids.push_back(idIn(*this, handle));
  return KyDbIdIterator(std::move(ids), skipErased);
}

bool KyDbBlockTableRecord::isLayout() const
{
  return kydbSymbolNamesEqual(getName(), "*Model_Space") ||
         kydbSymbolNamesEqual(getName().substr(0, 12), "*Paper_Space");
}

bool KyDbBlockTableRecord::isAnonymous() const
{
  return mPathName.empty() && getName().size() >= 2 &&
         kydbSymbolNamesEqual(getName().substr(0, 2), "*U");
}

bool KyDbBlockTableRecord::hasAttributeDefinitions() const
{
  if (!database())
    return false;
  return std::any_of(mEntities.begin(), mEntities.end(), [this](std::uint64_t handle) {
    const KyDbObject* entity = KyDbAccess::object(*database(), handle);
    return entity && !entity->isErased() && entity->isKindOf(KyDbAttributeDefinition::desc());
  });
}

Kymo::ErrorStatus KyDbBlockTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mOrigin);
  filer->writeString(mPathName);
  writeOwned(filer, *this, mEntities);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbBlockTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mOrigin);
  filer->readString(&mPathName);
  return readOwned(filer, mEntities);
}

// ---- layer ----

Kymo::ErrorStatus KyDbLayerTableRecord::setIsFrozen(bool frozen)
{
  if (frozen &&
      (kydbSymbolNamesEqual(getName(), "0") || (database() && database()->clayer() == objectId())))
    return Kymo::eInvalidInput;
  return setField(mFrozen, frozen);
}

Kymo::ErrorStatus KyDbLayerTableRecord::setColor(const KyCmColor& color)
{
  if (color.isByLayer() || color.isByBlock() || color.isNone())
    return Kymo::eInvalidInput;
  return setField(mColor, color);
}

KyDbObjectId KyDbLayerTableRecord::linetypeObjectId() const
{
  return idIn(*this, mLinetype);
}

Kymo::ErrorStatus KyDbLayerTableRecord::setLinetypeObjectId(KyDbObjectId linetype)
{
  if (database() && linetype.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mLinetype, linetype.handle().value());
}

Kymo::ErrorStatus KyDbLayerTableRecord::setLineWeight(int weight)
{
  if (!KyDb::isValidLineWeight(weight) || weight == KyDb::kLnWtByLayer ||
      weight == KyDb::kLnWtByBlock)
    return Kymo::eInvalidInput;
  return setField(mLineWeight, static_cast<std::int16_t>(weight));
}

Kymo::ErrorStatus KyDbLayerTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeUInt8(std::uint8_t(mOff | mFrozen << 1 | mLocked << 2));
  filer->writeUInt32(mColor.entityColor().value());
  filer->writeHardPointerId(linetypeObjectId());
  filer->writeInt16(mLineWeight);
  return filer->writeString(mPlotStyle);
}

Kymo::ErrorStatus KyDbLayerTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t flags = 0;
  std::uint32_t color = 0;
  KyDbObjectId linetype;
  filer->readUInt8(&flags);
  filer->readUInt32(&color);
  filer->readHardPointerId(&linetype);
  filer->readInt16(&mLineWeight);
  filer->readString(&mPlotStyle);
  mOff = flags & 1, mFrozen = flags & 2, mLocked = flags & 4;
  mLinetype = linetype.handle().value();
  if (filer->filerStatus() == Kymo::eOk &&
      mColor.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
    filer->setError(Kymo::eInvalidInput, "layer colour is malformed");
  return filer->filerStatus();
}

// ---- linetype ----

Kymo::ErrorStatus KyDbLinetypeTableRecord::setDashes(const std::vector<double>& dashes)
{
  if (!std::all_of(dashes.begin(), dashes.end(), [](double d) { return std::isfinite(d); }))
    return Kymo::eInvalidInput;
  return setField(mDashes, dashes);
}

double KyDbLinetypeTableRecord::patternLength() const
{
  return std::accumulate(mDashes.begin(), mDashes.end(), 0.0,
                         [](double sum, double dash) { return sum + std::fabs(dash); });
}

Kymo::ErrorStatus KyDbLinetypeTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mComments);
  filer->writeUInt32(static_cast<std::uint32_t>(mDashes.size()));
  for (double dash : mDashes)
    filer->writeDouble(dash);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLinetypeTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readString(&mComments);
  std::uint32_t count = 0;
  if (filer->readCount(&count, 8) != Kymo::eOk)
    return filer->filerStatus();
  mDashes.assign(count, 0.0);
  for (double& dash : mDashes)
    filer->readDouble(&dash);
  return filer->filerStatus();
}

// ---- text style ----

Kymo::ErrorStatus KyDbTextStyleTableRecord::setTextSize(double size)
{
  if (!std::isfinite(size) || size < 0.0)
    return Kymo::eInvalidInput;
  return setField(mSize, size);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::setXScale(double factor)
{
  if (!isPositiveFinite(factor))
    return Kymo::eInvalidInput;
  return setField(mWidthFactor, factor);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::setFlagBits(std::uint8_t flags)
{
  if (flags & ~(kBackward | kUpsideDown))
    return Kymo::eInvalidInput;
  return setField(mFlags, flags);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mFont);
  filer->writeString(mBigFont);
  filer->writeDouble(mSize);
  filer->writeDouble(mWidthFactor);
  filer->writeDouble(mOblique);
  filer->writeBool(mVertical);
  return filer->writeUInt8(mFlags);
}

Kymo::ErrorStatus KyDbTextStyleTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readString(&mFont);
  filer->readString(&mBigFont);
  filer->readDouble(&mSize);
  filer->readDouble(&mWidthFactor);
  filer->readDouble(&mOblique);
  filer->readBool(&mVertical);
  return filer->readUInt8(&mFlags);
}

// ---- dimension style ----

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimscale(double scale)
{
  if (!std::isfinite(scale) || scale < 0.0)
    return Kymo::eInvalidInput;
  return setField(mScale, scale);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimasz(double size)
{
  if (!std::isfinite(size) || size < 0.0)
    return Kymo::eInvalidInput;
  return setField(mArrowSize, size);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimtxt(double height)
{
  if (!isPositiveFinite(height))
    return Kymo::eInvalidInput;
  return setField(mTextHeight, height);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimdec(int decimals)
{
  if (decimals < 0 || decimals > 8)
    return Kymo::eInvalidInput;
  return setField(mDecimals, static_cast<std::int16_t>(decimals));
}

KyDbObjectId KyDbDimStyleTableRecord::dimtxsty() const
{
  return idIn(*this, mTextStyle);
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::setDimtxsty(KyDbObjectId style)
{
  if (database() && style.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mTextStyle, style.handle().value());
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  for (double value : {mScale, mArrowSize, mTextHeight, mExtension, mOffset, mGap})
    filer->writeDouble(value);
  filer->writeInt16(mDecimals);
  return filer->writeHardPointerId(dimtxsty());
}

Kymo::ErrorStatus KyDbDimStyleTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (double* value : {&mScale, &mArrowSize, &mTextHeight, &mExtension, &mOffset, &mGap})
    filer->readDouble(value);
  filer->readInt16(&mDecimals);
  KyDbObjectId style;
  filer->readHardPointerId(&style);
  mTextStyle = style.handle().value();
  return filer->filerStatus();
}

// ---- UCS ----

Kymo::ErrorStatus KyDbUCSTableRecord::setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
{
  if (!xAxis.isUnitLength() || !yAxis.isUnitLength() || !xAxis.isPerpendicularTo(yAxis))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mXAxis = xAxis;
  mYAxis = yAxis;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbUCSTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint3d(mOrigin);
  filer->writeVector3d(mXAxis);
  return filer->writeVector3d(mYAxis);
}

Kymo::ErrorStatus KyDbUCSTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mOrigin);
  filer->readVector3d(&mXAxis);
  return filer->readVector3d(&mYAxis);
}

// ---- views ----

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setHeight(double height)
{
  if (!isPositiveFinite(height))
    return Kymo::eInvalidInput;
  return setField(mHeight, height);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setWidth(double width)
{
  if (!isPositiveFinite(width))
    return Kymo::eInvalidInput;
  return setField(mWidth, width);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::setViewDirection(const KyGeVector3d& direction)
{
  if (direction.isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mDirection, direction);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbSymbolTableRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writePoint2d(mCenter);
  filer->writeDouble(mHeight);
  filer->writeDouble(mWidth);
  filer->writePoint3d(mTarget);
  return filer->writeVector3d(mDirection);
}

Kymo::ErrorStatus KyDbAbstractViewTableRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbSymbolTableRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint2d(&mCenter);
  filer->readDouble(&mHeight);
  filer->readDouble(&mWidth);
  filer->readPoint3d(&mTarget);
  return filer->readVector3d(&mDirection);
}
