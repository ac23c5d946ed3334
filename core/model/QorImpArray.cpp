// QorImpArray.cpp - the owned array of implementation objects and its filing.
#include "QorImpArray.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorSubObjectFiling.h"

// Holds a list of owned sub-objects, files them to QDF and DXF, and passes audits, references,
// defaults and scaling on to them. Both formats write a version and a count ahead of the members,
// and reading rebuilds the list from that count. Edits check for write access, change the list,
// then call notifyOwner so that the owner learns its references may have changed. The sparse
// holder at the end wraps one such array and delays making it, reading the header separately to
// find out whether an array is needed at all.
KYRX_DEFINE_MEMBERS(QorImpArray, QorImpObj, QorImpArray::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpArray; })
QOR_CLASS_INFO(QorImpArray, QorImpObj, gQorCoreModule, -1, -1);

namespace {
constexpr int kShortCountGroup = 71;
constexpr int kCountGroup = 90;
constexpr std::uint32_t kShortCountLimit = std::numeric_limits<std::int16_t>::max();

/// The one copy of a name, kept for the life of the program (the set's nodes
/// never move). Arrays are made on worker threads too.
const std::string* sharedName(const char* name)
{
  static std::mutex guard;
  static std::unordered_set<std::string> names;
  const std::lock_guard lock(guard);
  return &*names.emplace(name).first;
}
} // namespace

QorImpArray::~QorImpArray() = default;

// Silent while member references aren't tracked, since getReferences then reports none from the
// members and a change of the list can't alter them.
void QorImpArray::notifyOwner() const
{
  if (mTracksMemberReferences)
    setOwnerReferencesChanged();
}

Kymo::ErrorStatus QorImpArray::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpArray::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  removeAll();
  mName = source->mName;
  // Set before the loop, because append refuses a null member unless this is already true; a
  // source of A, null, B would otherwise lose its gap.
  mAllowsNulls = source->mAllowsNulls;
  mTracksMemberReferences = source->mTracksMemberReferences;
  for (const auto& member : source->mMembers) {
    if (!member) {
      append(nullptr);
      continue;
    }
    // A member that can't be copied is left out rather than failing the whole copy.
    if (std::unique_ptr<QorImpObj> copy(QorImpObj::cast(member->clone())); copy)
      append(std::move(copy));
  }
  notifyOwner();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpArray::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The count uses the same test as the loop below and must stay in step with it, or a reader
  // would expect too many or too few members. For A, null, B it is 2 when nulls are barred and 3
  // when they are allowed.
  filer->writeUInt32(static_cast<std::uint32_t>(
      std::count_if(mMembers.begin(), mMembers.end(),
                    [this](const auto& member) { return member || mAllowsNulls; })));
  for (const auto& member : mMembers)
    if (member || mAllowsNulls)
      qorQdfOutSubObject(filer, member.get(), kCurrentVersion);
  return filer->filerStatus();
}

// Shared by the full read, the in-place read and the sparse holder. The version is stored on the
// array because the member reads that follow pass version() on.
Kymo::ErrorStatus QorImpArray::readHeader(KyDbQdfFiler* filer, std::uint32_t& count)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  if (auto es = qorQdfSkipLegacyBoolean(filer, version); es != Kymo::eOk)
    return es;
  // Every member takes at least its presence flag.
  return filer->readCount(&count, 1);
}

Kymo::ErrorStatus QorImpArray::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorImpArray::desc());
  std::uint32_t count = 0;
  if (auto es = readHeader(filer, count); es != Kymo::eOk)
    return es;
  return readMembers(filer, count);
}

// Replaces the list. A member that fails to read ends the loop, and those read before it stay.
// Nulls are dropped when barred, so the list can end up shorter than `count`. Pushing directly
// instead of calling append saves a notice to the owner for each member.
Kymo::ErrorStatus QorImpArray::readMembers(KyDbQdfFiler* filer, std::uint32_t count)
{
  removeAll();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<QorImpObj> member;
    if (qorQdfInSubObject(filer, this, member, version()) != Kymo::eOk)
      break;
    if (member || mAllowsNulls)
      mMembers.push_back(std::move(member));
  }
  notifyOwner();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpArray::qdfInFieldsInPlace(KyDbQdfFiler* filer)
{
  std::uint32_t count = 0;
  if (auto es = readHeader(filer, count); es != Kymo::eOk)
    return es;
  // Members are matched to the image by position, null slots included, so the counts must agree.
  // On a mismatch the members stay as they were, but the base fields and the version have already
  // been read.
  if (count != mMembers.size())
    return Kymo::eInvalidInput;
  for (auto& member : mMembers)
    if (qorQdfInSubObject(filer, this, member, version()) != Kymo::eOk)
      break;
  notifyOwner();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpArray::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpArray", kCurrentVersion);
  std::size_t written = static_cast<std::size_t>(
      std::count_if(mMembers.begin(), mMembers.end(),
                    [this](const auto& member) { return member || mAllowsNulls; }));
  if (filer->drawingVersion() <= kQorLastOldDrawingVersion) {
    // Old drawings count in 16 bits: only that many members fit.
    written = std::min<std::size_t>(written, kShortCountLimit);
    filer->writeInt16(kShortCountGroup, static_cast<std::int16_t>(written));
  } else {
    filer->writeInt32(kCountGroup, static_cast<std::int32_t>(written));
  }
  // Nulls skipped here were never counted, so they don't use up `written`. With 40000 members and
  // an old drawing, the count group says 32767 and the loop ends after that many, leaving the last
  // 7233 out.
  for (const auto& member : mMembers) {
    if (written == 0)
      break;
    if (!member && !mAllowsNulls)
      continue;
    qorDxfOutSubObject(filer, member.get());
    --written;
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpArray::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpArray", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbDxfItem item;
  if (auto es = filer->readItem(&item); es != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eDxfNotSupported, qorCoreMessage(13739));
  // Either count group is accepted, whatever the drawing version. Any other group is pushed back
  // for the next reader, and the present members survive, since removeAll comes only later.
  if (item.code != kShortCountGroup && item.code != kCountGroup) {
    filer->pushBackItem();
    return qorDxfFail(filer, Kymo::eDxfNotSupported, qorCoreMessage(13739));
  }
  // A 16-bit count is taken as unsigned, so a value of -25536 means 40000 members rather than a
  // number in the billions.
  const std::uint32_t count = item.code == kShortCountGroup
                                  ? static_cast<std::uint16_t>(item.asInt())
                                  : static_cast<std::uint32_t>(item.asInt());
  removeAll();
  // The count is not trusted: reading stops at the first place that holds no member.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<QorImpObj> member;
    QorDxfSubObjectFound found = QorDxfSubObjectFound::eOther;
    if (qorDxfInSubObject(filer, this, member, &found) != Kymo::eOk)
      break;
    if (found == QorDxfSubObjectFound::eOther) {
      qorDxfFail(filer, Kymo::eDxfNotSupported, qorCoreMessage(14045));
      break;
    }
    if (member || mAllowsNulls)
      mMembers.push_back(std::move(member));
  }
  notifyOwner();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpArray::audit(KyDbAuditInfo* info)
{
  QorImpObj::audit(info);
  for (auto& member : mMembers)
    if (member)
      member->audit(info);
  return Kymo::eOk;
}

void QorImpArray::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  // With tracking off, the members' references stay unreported; the same flag keeps
  // enhancedReferenceMessage, auditReferences and purgeReferences away from the members.
  if (!mTracksMemberReferences)
    return;
  for (const auto& member : mMembers)
    if (member)
      member->getReferences(map);
}

void QorImpArray::enhancedReferenceMessage(KyDbObjectId blockReference, int event)
{
  QorImpObj::enhancedReferenceMessage(blockReference, event);
  if (!mTracksMemberReferences)
    return;
  for (const auto& member : mMembers)
    if (member)
      member->enhancedReferenceMessage(blockReference, event);
}

// The indices must be ascending, in range and free of duplicates, as the walk starts from the
// back. For {1, 3} index 3 goes first; removing 1 first would move the old 3 to 2. An empty list
// returns before the write check, so an audit that finds nothing needs no write access here.
Kymo::ErrorStatus QorImpArray::removeWhere(const std::vector<int>& indices)
{
  if (indices.empty())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Descending, so the indices still to remove stay valid.
  for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    mMembers.erase(mMembers.begin() + *it);
  notifyOwner();
  return Kymo::eOk;
}

int QorImpArray::auditReferences(QorDbRefAuditContext* context)
{
  const int base = QorImpObj::auditReferences(context);
  if (base != 0 && base != 1)
    return base;
  if (!mTracksMemberReferences)
    return 0;
  std::vector<int> invalid;
  for (int i = 0; i < count(); ++i)
    if (mMembers[i] && mMembers[i]->auditReferences(context) == 2)
      invalid.push_back(i);
  removeWhere(invalid);
  return invalid.empty() ? 0 : 1;
}

int QorImpArray::purgeReferences(int& removed, void* arg)
{
  if (const int base = QorImpObj::purgeReferences(removed, arg); base != 0)
    return base;
  if (!mTracksMemberReferences)
    return 0;
  std::vector<int> purged;
  for (int i = 0; i < count(); ++i)
    if (mMembers[i] && mMembers[i]->purgeReferences(removed, arg) != 0)
      purged.push_back(i);
  // Members may already have added to `removed` in their own purge; the entries dropped here come
  // on top, and only when the removal went through.
  if (removeWhere(purged) == Kymo::eOk)
    removed += static_cast<int>(purged.size());
  return 0;
}

void QorImpArray::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  for (const auto& member : mMembers)
    if (member)
      member->describe(list);
}

void QorImpArray::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpObj::setDatabaseDefaults(database);
  for (auto& member : mMembers)
    if (member)
      member->setDatabaseDefaults(database);
}

void QorImpArray::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpObj::applyObjectDefaults(database);
  for (auto& member : mMembers)
    if (member)
      member->applyObjectDefaults(database);
}

Kymo::ErrorStatus QorImpArray::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Stops at the first failure; members scaled before it keep their new size.
  for (auto& member : mMembers)
    if (member)
      if (auto es = member->scaleBy(scale); es != Kymo::eOk)
        return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpArray::append(std::unique_ptr<QorImpObj> member)
{
  return insertAt(count(), std::move(member));
}

// Ownership passes in by value, so a refused member is destroyed rather than handed back. An index
// equal to count() is allowed and adds at the end.
Kymo::ErrorStatus QorImpArray::insertAt(int index, std::unique_ptr<QorImpObj> member)
{
  if (index < 0 || index > count())
    return Kymo::eInvalidInput;
  if (!member && !mAllowsNulls)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (member)
    member->setParentImp(this);
  mMembers.insert(mMembers.begin() + index, std::move(member));
  notifyOwner();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpArray::removeAll()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mMembers.clear();
  notifyOwner();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpArray::removeAt(int index)
{
  if (index < 0 || index >= count())
    return Kymo::eInvalidInput;
  return removeWhere({index});
}

// A null result can mean an index out of range, no write access or a null member in the slot. The
// parent is cleared because the member may outlive the array.
std::unique_ptr<QorImpObj> QorImpArray::detachAt(int index)
{
  if (index < 0 || index >= count() || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  std::unique_ptr<QorImpObj> member = std::move(mMembers[index]);
  mMembers.erase(mMembers.begin() + index);
  if (member)
    member->setParentImp(nullptr);
  notifyOwner();
  return member;
}

Kymo::ErrorStatus QorImpArray::detachAll(std::vector<std::unique_ptr<QorImpObj>>& members)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (auto& member : mMembers) {
    if (member)
      member->setParentImp(nullptr);
    members.push_back(std::move(member));
  }
  mMembers.clear();
  notifyOwner();
  return Kymo::eOk;
}

const std::string& QorImpArray::name() const
{
  static const std::string none;
  return mName ? *mName : none;
}

Kymo::ErrorStatus QorImpArray::setName(const char* name)
{
  if (!name)
    return Kymo::eInvalidInput;
  mName = sharedName(name);
  return Kymo::eOk;
}

bool QorImpArray::isDxfBracketStart(const KyDbDxfItem& item) const
{
  return item.code == KyDbDxfCode::kControlString && item.asString() == "{" + name();
}

Kymo::ErrorStatus QorImpArray::dxfOutSubObjects(KyDbDxfFiler* filer) const
{
  filer->writeString(KyDbDxfCode::kControlString, "{" + name());
  dxfOutFields(filer);
  filer->writeString(KyDbDxfCode::kControlString, name() + "}");
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpArray::dxfInSubObjects(KyDbDxfFiler* filer)
{
  if (auto es = dxfInFields(filer); es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  const Kymo::ErrorStatus read = filer->readItem(&item);
  if (read == Kymo::eOk && item.code == KyDbDxfCode::kControlString &&
      item.asString() == name() + "}")
    return filer->filerStatus();
  // An item other than the closing bracket is put back before failing, so that it isn't lost to
  // the next reader. The fields read up to here stay in the array.
  if (read == Kymo::eOk)
    filer->pushBackItem();
  return qorDxfFail(filer, Kymo::eDxfNotSupported, qorCoreMessage(13740, (name() + "}").c_str()));
}

// Sparse arrays ------------------------------------------------------------------

const QorImpArray& QorSparseImpArray::empty()
{
  // One instance serves every holder that has no array. It has no name, which does for QDF output
  // because qdfOutFields writes none.
  static const QorImpArray none;
  return none;
}

// Parent and name take effect only when the array is made; later calls return the same array and
// ignore both.
QorImpArray& QorSparseImpArray::made(QorImpObj* parent, const char* name)
{
  if (!mArray) {
    mArray = std::make_unique<QorImpArray>();
    mArray->setName(name);
    mArray->setParentImp(parent);
  }
  return *mArray;
}

Kymo::ErrorStatus QorSparseImpArray::copyFrom(const QorSparseImpArray& other, QorImpObj* parent,
                                              const char* name)
{
  if (other.mArray)
    return made(parent, name).copyFrom(other.mArray.get());
  // Dropping the array takes its members' references with it, and with no array left to call
  // notifyOwner, the parent has to be told directly.
  if (mArray) {
    mArray.reset();
    if (parent)
      parent->setOwnerReferencesChanged();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSparseImpArray::qdfInFields(KyDbQdfFiler* filer, QorImpObj* parent,
                                                 const char* name)
{
  if (mArray)
    return mArray->qdfInFields(filer);
  // The header is read on the stack (enclosed by the parent, so that its
  // reading tells the owner of the change), and an array made only for members.
  QorImpArray header;
  header.setParentImp(parent);
  std::uint32_t count = 0;
  if (auto es = header.readHeader(filer, count); es != Kymo::eOk)
    return es;
  // A description alone is enough to make an array, as it would otherwise be lost. With neither
  // members nor description there is nothing more to read, and the holder keeps its null pointer.
  if (count == 0 && header.description().empty())
    return filer->filerStatus();
  QorImpArray& array = made(parent, name);
  // The header went into the stack object, so version and description are carried over. The
  // version must be set before readMembers, which passes it to each member read.
  array.setVersion(header.version());
  array.setDescription(header.description().c_str());
  return array.readMembers(filer, count);
}

Kymo::ErrorStatus QorSparseImpArray::dxfOutSubObjects(KyDbDxfFiler* filer, const char* name) const
{
  if (mArray)
    return mArray->dxfOutSubObjects(filer);
  // The shared empty array has no name, so a blank one is named here for the brackets; the count
  // between them is 0.
  QorImpArray blank;
  blank.setName(name);
  return blank.dxfOutSubObjects(filer);
}
