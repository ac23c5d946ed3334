// KyDbProxy.cpp - proxy objects and entities, the images they keep and their
// part of a DXF record.
#include "KyDbProxy.h"

#include <algorithm>
#include <unordered_map>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyDbValidity.h"
#include "KyRxClass.h"

// Stands in for objects whose class is not loaded, keeping their data as an image: the bytes after
// the base class's fields, plus the ids among them. An image comes from native filing, from a DXF
// record, or from filing a live object and cutting off its base part. To bring an object back, the
// base fields are filed anew, the image is joined on, and the class reads the result as its own
// record. Reviving a database does this for the proxies whose class can be made and swaps the new
// object in under the same handle. A refused image stays with its proxy, with the reason kept for
// audits.
KYRX_DEFINE_MEMBERS_DXF(KyDbProxyObject, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbProxyObject),
                        "KYMO_PROXY_OBJECT", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbProxyEntity, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbProxyEntity),
                        "KYMO_PROXY_ENTITY", nullptr)

namespace {
constexpr int kEraseAllowed = 1;
constexpr int kProxyEntityClass = 498, kProxyObjectClass = 499;
constexpr std::size_t kChunkSize = 127;

// The rest of the record after the base class's fields is the missing class's.
Kymo::ErrorStatus readRest(KyDbQdfFiler* filer, std::vector<std::uint8_t>& data)
{
  // Takes all that is left, so the base class's fields must have been read before. Reading goes
  // into a buffer of its own, and a failed read leaves the old data as it was.
  std::vector<std::uint8_t> rest(filer->bytesRemaining());
  if (filer->readRaw(rest.data(), rest.size()) == Kymo::eOk)
    data = std::move(rest);
  return filer->filerStatus();
}

/// Files natively and notes each id with the group code of its kind.
class CaptureFiler : public KyDbQdfMemoryFiler {
public:
  using KyDbQdfMemoryFiler::KyDbQdfMemoryFiler;
  // In the order of filing, which is the order ReplayFiler hands them back in.
  std::vector<KyDbDxfItem> ids;
  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value) override { return note(360, value); }
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value) override { return note(350, value); }
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override { return note(340, value); }
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override { return note(330, value); }

private:
  Kymo::ErrorStatus note(int code, KyDbObjectId value)
  {
    KyDbDxfItem& id = ids.emplace_back();
    id.code = code;
    id.value = value;
    // The bytes hold the bare handle whatever the kind of id; take() reads the same form back, and
    // the kind lives on in the group code alone.
    return writeKyDbHandle(value.handle());
  }
};

/// Reads an image back; each id comes from the list (translated by the reader
/// of the file) in place of the handle the image holds. An image read from a
/// native file lists none of its own: past the base's ids its handles stand.
/// Where it lists them, a list that runs out fails the filer: a damaged file
/// lost one of its ids, and the ids after it would each take its neighbour's place.
class ReplayFiler : public KyDbQdfMemoryFiler {
public:
  // The list is held by reference and must outlive the filer.
  ReplayFiler(KyDbDatabase* db, std::span<const std::uint8_t> bytes,
              const std::vector<KyDbDxfItem>& ids, bool listed)
      : KyDbQdfMemoryFiler(KyDb::kFileFiler, db, bytes), mIds(ids), mListed(listed)
  {
  }
  Kymo::ErrorStatus readHardOwnershipId(KyDbObjectId* value) override { return take(value); }
  Kymo::ErrorStatus readSoftOwnershipId(KyDbObjectId* value) override { return take(value); }
  Kymo::ErrorStatus readHardPointerId(KyDbObjectId* value) override { return take(value); }
  Kymo::ErrorStatus readSoftPointerId(KyDbObjectId* value) override { return take(value); }
  /// Whether the image took every id of the list.
  bool tookEveryId() const { return mNext == mIds.size(); }

private:
  Kymo::ErrorStatus take(KyDbObjectId* value)
  {
    KyDbHandle handle;
    // The handle is read even when the list supplies the id, because the fields after it are found
    // by position in the bytes.
    if (readKyDbHandle(&handle) != Kymo::eOk)
      return filerStatus();
    // The list starts with the base's ids, so these come from it in either case; once it is used
    // up, mListed decides between an error and the handle from the image.
    if (mNext < mIds.size())
      *value = mIds[mNext++].asObjectId();
    else if (mListed)
      setError(Kymo::eInvalidInput, "the data holds more ids than the record lists");
    else
      *value = idOf(handle);
    return filerStatus();
  }
  const std::vector<KyDbDxfItem>& mIds;
  const bool mListed;
  std::size_t mNext = 0;
};

Kymo::ErrorStatus fileBaseFields(const KyDbObject& object, KyDbQdfFiler& filer)
{
  if (const auto* entity = KyDbEntity::cast(&object))
    return entity->KyDbEntity::qdfOutFields(&filer);
  return object.KyDbObject::qdfOutFields(&filer);
}

void writeChunks(KyDbDxfFiler* filer, const std::vector<std::uint8_t>& bytes)
{
  // 300 bytes go out as chunks of 127, 127 and 46; empty data writes none.
  for (std::size_t at = 0; at < bytes.size(); at += kChunkSize) {
    const auto end = bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + kChunkSize));
    filer->writeBytes(310, std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(at), end));
  }
}

Kymo::ErrorStatus readChunks(KyDbDxfFiler* filer, std::size_t size, std::vector<std::uint8_t>& out)
{
  KyDbDxfItem item;
  out.clear();
  // A damaged size costs no memory: room beyond a bound grows as chunks come.
  constexpr std::size_t kMostReserved = std::size_t(1) << 20;
  out.reserve(std::min(size, kMostReserved));
  // Chunks do not say which block they belong to, so the announced size ends the loop, and so does
  // another group code. A last chunk that overshoots the size is an error just like one that is
  // missing.
  while (out.size() < size && filer->atCode(310, &item)) {
    const auto& chunk = std::get<std::vector<std::uint8_t>>(item.value);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  if (out.size() != size)
    filer->setError(Kymo::eInvalidDxfCode, "proxy data of " + std::to_string(out.size()) +
                                               " bytes where " + std::to_string(size) +
                                               " were announced");
  return filer->filerStatus();
}

// These must match the codes CaptureFiler notes: an id under another code would be passed over
// when the record is read back.
bool isIdCode(int code)
{
  return code == 330 || code == 340 || code == 350 || code == 360;
}

/// A proxy whose loaded class refused its data is one error, once in the
/// host's two passes; nothing mends it, and it is saved as it came.
void auditRefusal(const KyDbObject& proxy, const KyDbProxyClassInfo& cls,
                  const std::string& refusal, KyDbAuditInfo* info)
{
  if (!info || info->pass() != 1 || refusal.empty())
    return;
  info->errorsFound(1);
  info->printError(cls.className + " " + proxy.handle().text(), refusal, "kept as it came", "");
}
} // namespace

Kymo::ErrorStatus KyDbProxyObject::subErase(bool erasing)
{
  // The class's flags decide for both directions: without the bit the proxy can be neither erased
  // nor brought back from erasure.
  if (!(mClass.proxyFlags & kEraseAllowed))
    return Kymo::eNotApplicable;
  return KyDbObject::subErase(erasing);
}

Kymo::ErrorStatus KyDbProxyObject::audit(KyDbAuditInfo* info)
{
  // The refusal goes into the report alone; the status returned is the base class's.
  const Kymo::ErrorStatus es = KyDbObject::audit(info);
  auditRefusal(*this, mClass, mRefusal, info);
  return es;
}

Kymo::ErrorStatus KyDbProxyObject::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // An image read this way lists no ids of its own, just handles within the bytes.
  // kydbRebuildFromProxy() tells the two kinds apart by that empty list.
  return readRest(filer, mImage.data);
}

Kymo::ErrorStatus KyDbProxyObject::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Written without a length, as readRest() takes whatever follows the base fields. The bytes go
  // back as they came, with no need to understand them.
  return filer->writeRaw(mImage.data.data(), mImage.data.size());
}

Kymo::ErrorStatus KyDbProxyEntity::setProxyGraphics(std::vector<std::uint8_t> graphics)
{
  return setField(mImage.graphics, graphics);
}

Kymo::ErrorStatus KyDbProxyEntity::subErase(bool erasing)
{
  if (!(mClass.proxyFlags & kEraseAllowed))
    return Kymo::eNotApplicable;
  return KyDbEntity::subErase(erasing);
}

Kymo::ErrorStatus KyDbProxyEntity::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = KyDbEntity::audit(info);
  auditRefusal(*this, mClass, mRefusal, info);
  return es;
}

Kymo::ErrorStatus KyDbProxyEntity::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Replaces the data alone; graphics already in the image are left as they are.
  return readRest(filer, mImage.data);
}

Kymo::ErrorStatus KyDbProxyEntity::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeRaw(mImage.data.data(), mImage.data.size());
}

// Null for an object that is no proxy, so callers also use this as the test for one. The two proxy
// classes derive from different bases, so each needs its own cast.
const KyDbProxyClassInfo* kydbProxyClassOf(const KyDbObject& object)
{
  if (const auto* proxy = KyDbProxyObject::cast(&object))
    return &proxy->originalClass();
  if (const auto* proxy = KyDbProxyEntity::cast(&object))
    return &proxy->originalClass();
  return nullptr;
}

const KyDbProxyImage* kydbProxyImageOf(const KyDbObject& object)
{
  if (const auto* proxy = KyDbProxyObject::cast(&object))
    return &proxy->image();
  if (const auto* proxy = KyDbProxyEntity::cast(&object))
    return &proxy->image();
  return nullptr;
}

const std::string& kydbProxyRefusalOf(const KyDbObject& object)
{
  // Gives other objects a reference that stays valid after the call.
  static const std::string kNone;
  if (const auto* proxy = KyDbProxyObject::cast(&object))
    return proxy->refusal();
  if (const auto* proxy = KyDbProxyEntity::cast(&object))
    return proxy->refusal();
  return kNone;
}

void kydbSetProxyRefusal(KyDbObject& object, std::string why)
{
  if (auto* proxy = KyDbProxyObject::cast(&object))
    proxy->setRefusal(std::move(why));
  else if (auto* proxy = KyDbProxyEntity::cast(&object))
    proxy->setRefusal(std::move(why));
}

// A proxy answers with the class it stands for, not with its own proxy class.
std::string kydbFiledClassName(const KyDbObject& object)
{
  const KyDbProxyClassInfo* info = kydbProxyClassOf(object);
  return info ? info->className : object.isA()->name();
}

std::unique_ptr<KyDbObject> kydbMakeProxy(bool entity, KyDbProxyClassInfo info,
                                          KyDbProxyImage image)
{
  if (entity) {
    auto proxy = std::make_unique<KyDbProxyEntity>();
    proxy->setOriginalClass(std::move(info));
    proxy->setImage(std::move(image));
    return proxy;
  }
  auto proxy = std::make_unique<KyDbProxyObject>();
  proxy->setOriginalClass(std::move(info));
  proxy->setImage(std::move(image));
  return proxy;
}

// Files the object twice, whole and base part alone, and keeps the difference. With 120 bytes and
// 6 ids in all against 80 bytes and 2 ids for the base, the image gets 40 bytes and 4 ids. On
// failure the image is left untouched.
Kymo::ErrorStatus kydbMakeProxyImage(const KyDbObject& object, KyDb::FilerType type,
                                     KyDbProxyImage& image, std::string* why)
{
  // What is already a proxy passes its image on whole, graphics and DXF text included, since there
  // is no class here to file it.
  if (const KyDbProxyImage* kept = kydbProxyImageOf(object)) {
    image = *kept;
    return Kymo::eOk;
  }
  CaptureFiler whole(type, object.database()), base(type, object.database());
  if (auto es = object.qdfOutFields(&whole); es != Kymo::eOk) {
    if (why)
      *why = whole.errorMessage();
    return es;
  }
  if (auto es = fileBaseFields(object, base); es != Kymo::eOk)
    return es;
  const auto& all = whole.buffer();
  // The cut is right just when the class files its base fields first and unchanged. If the whole
  // does not begin with the base's bytes, no boundary can be found and the object is turned down.
  if (all.size() < base.buffer().size() || whole.ids.size() < base.ids.size() ||
      !std::equal(base.buffer().begin(), base.buffer().end(), all.begin()))
    return Kymo::eInvalidInput;
  image.data.assign(all.begin() + std::ptrdiff_t(base.buffer().size()), all.end());
  image.ids.assign(whole.ids.begin() + std::ptrdiff_t(base.ids.size()), whole.ids.end());
  image.graphics.clear();
  image.dxfText.clear();
  return Kymo::eOk;
}

// On failure the object may be partly filled, so the caller has to discard it, as revivedObject()
// does.
Kymo::ErrorStatus kydbRebuildFromProxy(const KyDbObject& proxy, KyDbObject& object,
                                       std::string* why)
{
  const KyDbProxyImage* image = kydbProxyImageOf(proxy);
  // An image kept as DXF text has no native bytes to replay.
  if (!image || !image->dxfText.empty())
    return Kymo::eNotApplicable;
  CaptureFiler base(KyDb::kFileFiler, proxy.database());
  if (auto es = fileBaseFields(proxy, base); es != Kymo::eOk)
    return es;
  std::vector<std::uint8_t> bytes = base.buffer();
  // Base fields and image together form the record the class would have filed, so its own
  // qdfInFields() can read it from the start. The base part comes from the proxy as it is now,
  // with changes made to it since loading.
  bytes.insert(bytes.end(), image->data.begin(), image->data.end());
  std::vector<KyDbDxfItem> ids = base.ids;
  ids.insert(ids.end(), image->ids.begin(), image->ids.end());
  // Whether a list is expected depends on the image's ids alone; the base's ids are there in any
  // case and say nothing about it.
  ReplayFiler filer(proxy.database(), bytes, ids, !image->ids.empty());
  const Kymo::ErrorStatus es = object.qdfInFields(&filer);
  // What the native reader refuses of a record: a failed read, data left
  // over, or an object that breaks the rules of its kind.
  std::string refusal = filer.errorMessage();
  const Kymo::ErrorStatus status = es != Kymo::eOk ? es : filer.filerStatus();
  // These checks need a clean read: after a failed one, leftover bytes or ids are a mere
  // consequence, and the filer's own message tells more.
  if (status == Kymo::eOk) {
    if (filer.bytesRemaining() != 0)
      refusal = "the data runs on past the record";
    else if (!filer.tookEveryId())
      refusal = "the record lists more ids than its data holds";
    else if (const char* invalid = kydbWhyInvalid(object))
      refusal = invalid;
  }
  if (status == Kymo::eOk && refusal.empty())
    return Kymo::eOk;
  if (why)
    *why = refusal;
  // A record that read cleanly but broke a rule still has status eOk here, so it needs an error of
  // its own.
  return status != Kymo::eOk ? status : Kymo::eInvalidInput;
}

Kymo::ErrorStatus kydbDxfOutProxyImage(KyDbDxfFiler* filer, const KyDbProxyImage& image,
                                       bool entity, int classNumber)
{
  filer->writeSubclassMarker(entity ? "KyDbProxyEntity" : "KyDbProxyObject");
  filer->writeInt32(90, entity ? kProxyEntityClass : kProxyObjectClass);
  filer->writeInt32(91, classNumber);
  filer->writeInt32(95, kydbQdfFormatVersion);
  filer->writeInt16(70, 0);
  if (entity) {
    filer->writeInt32(92, static_cast<std::int32_t>(image.graphics.size()));
    writeChunks(filer, image.graphics);
  }
  // This size is in bits, unlike that of the graphics, which is in bytes: 40 bytes are announced
  // as 320.
  filer->writeInt32(93, static_cast<std::int32_t>(image.data.size() * 8));
  writeChunks(filer, image.data);
  for (const KyDbDxfItem& id : image.ids)
    filer->writeItem(id);
  // The zero ends the list of ids; kydbDxfInProxyImage() stops reading at it.
  return filer->writeInt32(94, 0);
}

// Expects a fresh image, since ids are added to those it already has. Codes that are not handled
// below are passed over.
Kymo::ErrorStatus kydbDxfInProxyImage(KyDbDxfFiler* filer, KyDbProxyImage& image, int& classNumber)
{
  if (!filer->atSubclassData("KyDbProxyEntity") && !filer->atSubclassData("KyDbProxyObject")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker of the proxy missing");
    return filer->filerStatus();
  }
  KyDbDxfItem item;
  classNumber = 0;
  while (filer->nextInSubclass(&item) && filer->filerStatus() == Kymo::eOk) {
    const std::int64_t value = item.asInt();
    if (item.code == 91) {
      classNumber = static_cast<int>(value);
    } else if (item.code == 92 || item.code == 93) {
      // Bits are rounded up to whole bytes, so 320 gives 40 and 321 gives 41.
      const std::int64_t bytes = item.code == 93 ? (value + 7) / 8 : value;
      if (bytes < 0 || bytes > (std::int64_t(1) << 31)) {
        filer->setError(Kymo::eInvalidDxfCode, "proxy data size out of range");
        break;
      }
      // The chunks must be read here, right after their size: it alone tells whether they are
      // graphics or data. An error from them ends the loop at its next test.
      readChunks(filer, std::size_t(bytes), item.code == 92 ? image.graphics : image.data);
    } else if (isIdCode(item.code)) {
      image.ids.push_back(item);
    } else if (item.code == 94) {
      break;
    }
  }
  return filer->filerStatus();
}

namespace {

/// The loaded class a proxy stands for, when it can be made and is of the
/// proxy's kind (entity or object); null otherwise. Classes are looked up once
/// per name: a drawing holds many proxies of few classes.
class RevivalClasses {
public:
  KyRxClass* classOf(const KyDbObject& proxy)
  {
    const KyDbProxyClassInfo* info = kydbProxyClassOf(proxy);
    const KyDbProxyImage* image = kydbProxyImageOf(proxy);
    if (!info || !image || !image->dxfText.empty())
      return nullptr;
    const bool entity = KyDbEntity::cast(&proxy) != nullptr;
    // The kind is part of the key because the same name can be makeable for an object and not for
    // an entity. A null result is stored too, so an unknown class is looked up once and not again
    // for each proxy.
    auto [at, added] = mClasses.try_emplace(info->className + (entity ? "|E" : "|O"), nullptr);
    if (added)
      at->second = makeable(kyrxFindClass(info->className), entity);
    return at->second;
  }

private:
  static KyRxClass* makeable(KyRxClass* cls, bool entity)
  {
    if (!cls || !cls->hasCreate() ||
        !cls->isDerivedFrom(entity ? KyDbEntity::desc() : KyDbObject::desc()))
      return nullptr;
    return cls;
  }
  std::unordered_map<std::string, KyRxClass*> mClasses;
};

/// The object of the class rebuilt from the proxy's data, or null when the
/// class declines it or the data is damaged (which the proxy keeps).
std::unique_ptr<KyDbObject> revivedObject(KyDbDatabase& db, KyDbObject& proxy, KyRxClass& cls)
{
  std::unique_ptr<KyRxObject> made(cls.create());
  auto* object = KyDbObject::cast(made.get());
  if (!object)
    return nullptr;
  // Ownership passes from the KyRxObject pointer to the KyDbObject one; had the cast failed,
  // `made` would still have freed the object.
  made.release();
  std::unique_ptr<KyDbObject> owned(object);
  // The new object takes the proxy's handle before it reads, while the table still holds the proxy
  // itself.
  KyDbAccess::attach(*owned, &db, proxy.handle().value());
  KyDbAccess::beginInternalRead(proxy);
  KyDbAccess::beginInternalWrite(*owned);
  std::string why;
  const Kymo::ErrorStatus es = kydbRebuildFromProxy(proxy, *owned, &why);
  // Both accesses are closed before the result is looked at, so a refusal leaves neither object
  // open.
  KyDbAccess::endInternalWrite(*owned);
  KyDbAccess::endInternalRead(proxy);
  // eMakeMeProxy is the class's own wish to stay a proxy, so no reason is recorded and an audit
  // has nothing to report.
  if (es != Kymo::eOk && es != Kymo::eMakeMeProxy)
    kydbSetProxyRefusal(proxy, std::move(why));
  if (es != Kymo::eOk) {
    KyDbAccess::sayGoodbye(*owned);
    return nullptr;
  }
  KyDbAccess::setErased(*owned, proxy.isErased());
  return owned;
}

} // namespace

KyDbRevival kydbReviveProxies(KyDbDatabase& db)
{
  RevivalClasses classes;
  // Handles are gathered first and the proxies replaced afterwards, so the table does not change
  // while it is being walked.
  std::vector<std::pair<std::uint64_t, KyRxClass*>> found;
  KyDbAccess::contents(db).objects.forEachInline([&](KyDbObject& object) {
    if (KyRxClass* cls = classes.classOf(object))
      found.emplace_back(object.handle().value(), cls);
  });
  KyDbRevival revival;
  KyDbObjectTable& table = KyDbAccess::contents(db).objects;
  for (const auto& [handle, cls] : found) {
    KyDbObject& proxy = *table.get(handle);
    // An open proxy is in someone's hands: it stays until the next load.
    std::unique_ptr<KyDbObject> object =
        proxy.isReadEnabled() ? nullptr : revivedObject(db, proxy, *cls);
    if (!object) {
      ++revival.kept;
      continue;
    }
    // Asked before the object moves into the table, as the pointer is null after that.
    const bool entity = KyDbEntity::cast(object.get()) != nullptr;
    // The old proxy is held until the end of the round, so its reactors can still be told goodbye
    // with a live object.
    const std::unique_ptr<KyDbObject> gone = table.replace(handle, std::move(object));
    KyDbAccess::notifyObject(*gone, [&gone](KyDbObjectReactor& r) { r.goodbye(gone.get()); });
    if (entity)
      KyDbAccess::enqueueForRegen(db, handle);
    ++revival.revived;
  }
  return revival;
}
