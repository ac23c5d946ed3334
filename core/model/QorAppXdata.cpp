// QorAppXdata.cpp - typed xdata sequences and keyed application data.
#include "QorAppXdata.h"

#include <cstring>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorShortcuts.h"

namespace {

constexpr int kKeyCode = QorXdataCode::kInt16;
constexpr int kControlCode = 1002;

bool isBracket(const resbuf* item, const char* text)
{
  return item->restype == kControlCode && item->resval.rstring &&
         std::strcmp(item->resval.rstring, text) == 0;
}

int depthStep(const resbuf* item)
{
  return isBracket(item, "{") ? 1 : isBracket(item, "}") ? -1 : 0;
}

// The last item of the value that starts at `first`: the item itself for a
// plain value, the matching "}" for a nested list; null when unbalanced.
resbuf* valueEnd(resbuf* first)
{
  int depth = 0;
  for (resbuf* at = first; at; at = at->rbnext) {
    depth += depthStep(at);
    if (depth <= 0)
      return at;
  }
  return nullptr;
}

void store(resbuf* item, const std::string& value)
{
  kyutDelString(item->resval.rstring);
  kyutNewString(value.c_str(), &item->resval.rstring);
}
void store(resbuf* item, double value)
{
  item->resval.rreal = value;
}
void store(resbuf* item, short value)
{
  item->resval.rint = value;
}
void store(resbuf* item, std::int32_t value)
{
  item->resval.rlong = value;
}
void store(resbuf* item, const KyGePoint3d& value)
{
  item->resval.rpoint[0] = value.x;
  item->resval.rpoint[1] = value.y;
  item->resval.rpoint[2] = value.z;
}
void store(resbuf* item, const KyGeVector3d& value)
{
  store(item, KyGePoint3d(value.x, value.y, value.z));
}
void store(resbuf* item, KyDbHandle value)
{
  store(item, value.text());
}

bool load(const resbuf* item, std::string& value)
{
  value = item->resval.rstring ? item->resval.rstring : "";
  return true;
}
bool load(const resbuf* item, double& value)
{
  value = item->resval.rreal;
  return true;
}
bool load(const resbuf* item, short& value)
{
  value = item->resval.rint;
  return true;
}
bool load(const resbuf* item, std::int32_t& value)
{
  value = item->resval.rlong;
  return true;
}
bool load(const resbuf* item, KyGePoint3d& value)
{
  value = KyGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
  return true;
}
bool load(const resbuf* item, KyGeVector3d& value)
{
  value = KyGeVector3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
  return true;
}
bool load(const resbuf* item, KyDbHandle& value)
{
  const auto handle = KyDbHandle::fromText(item->resval.rstring ? item->resval.rstring : "");
  if (!handle)
    return false;
  value = *handle;
  return true;
}

template <class T> resbuf* newItem(int code, const T& value)
{
  resbuf* item = kyutNewRb(code);
  if (item)
    store(item, value);
  return item;
}

bool layerExists(const std::string& name)
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (!database)
    return false;
  KyDbOpenGuard<KyDbLayerTable> layers(database->layerTableId(), KyDbOpenMode::eForRead);
  return layers && layers->has(name);
}

bool checkLayer(const std::string& name)
{
  if (layerExists(name))
    return true;
  kyutPrintf("%s", qorCoreMessage(13764, name.c_str()).c_str());
  return false;
}

void reportWrongKind(short key)
{
  qorShowError(qorCoreMessage(13766, static_cast<int>(key)).c_str());
}

} // namespace

// ---- QorXdataList ----

void QorXdataList::addInt16(int value)
{
  mItems.append(newItem(QorXdataCode::kInt16, static_cast<short>(value)));
}
void QorXdataList::addInt32(std::int32_t value)
{
  mItems.append(newItem(QorXdataCode::kInt32, value));
}
void QorXdataList::addReal(double value)
{
  mItems.append(newItem(QorXdataCode::kReal, value));
}
void QorXdataList::addDistance(double value)
{
  mItems.append(newItem(QorXdataCode::kDistance, value));
}
void QorXdataList::addScaleFactor(double value)
{
  mItems.append(newItem(QorXdataCode::kScaleFactor, value));
}
void QorXdataList::addPoint(const KyGePoint3d& value)
{
  mItems.append(newItem(QorXdataCode::kPoint, value));
}
void QorXdataList::addWorldPosition(const KyGePoint3d& value)
{
  mItems.append(newItem(QorXdataCode::kWorldPosition, value));
}
void QorXdataList::addWorldDisplacement(const KyGeVector3d& value)
{
  mItems.append(newItem(QorXdataCode::kWorldDisplacement, value));
}
void QorXdataList::addWorldDirection(const KyGeVector3d& value)
{
  mItems.append(newItem(QorXdataCode::kWorldDirection, value));
}
void QorXdataList::addString(const std::string& value)
{
  mItems.append(newItem(QorXdataCode::kString, value));
}
void QorXdataList::addLayerName(const std::string& value)
{
  if (checkLayer(value))
    mItems.append(newItem(QorXdataCode::kLayerName, value));
}
void QorXdataList::addHandle(KyDbHandle value)
{
  mItems.append(newItem(QorXdataCode::kHandle, value));
}

// ---- QorXdataListIterator ----

QorXdataListIterator::QorXdataListIterator(const QorXdataList& list)
    : mFirst(list.items().head()), mCurrent(mFirst)
{
}

resbuf* QorXdataListIterator::reset()
{
  mCurrent = mFirst;
  return mCurrent;
}

template <class T> bool QorXdataListIterator::read(int code, T& value)
{
  if (!mCurrent || mCurrent->restype != code || !load(mCurrent, value))
    return false;
  mCurrent = mCurrent->rbnext;
  return true;
}

template <class T> bool QorXdataListIterator::write(int code, const T& value)
{
  if (!mCurrent || mCurrent->restype != code)
    return false;
  store(mCurrent, value);
  mCurrent = mCurrent->rbnext;
  return true;
}

bool QorXdataListIterator::getInt16(short& value)
{
  return read(QorXdataCode::kInt16, value);
}
bool QorXdataListIterator::getInt32(std::int32_t& value)
{
  return read(QorXdataCode::kInt32, value);
}
bool QorXdataListIterator::getReal(double& value)
{
  return read(QorXdataCode::kReal, value);
}
bool QorXdataListIterator::getWorldDirection(KyGeVector3d& value)
{
  return read(QorXdataCode::kWorldDirection, value);
}
bool QorXdataListIterator::getString(std::string& value)
{
  return read(QorXdataCode::kString, value);
}
bool QorXdataListIterator::getHandle(KyDbHandle& value)
{
  return read(QorXdataCode::kHandle, value);
}
bool QorXdataListIterator::setInt16(short value)
{
  return write(QorXdataCode::kInt16, value);
}
bool QorXdataListIterator::setInt32(std::int32_t value)
{
  return write(QorXdataCode::kInt32, value);
}
bool QorXdataListIterator::setWorldDirection(const KyGeVector3d& value)
{
  return write(QorXdataCode::kWorldDirection, value);
}
bool QorXdataListIterator::setLayerName(const std::string& value)
{
  if (mCurrent && mCurrent->restype == QorXdataCode::kLayerName && !checkLayer(value))
    return false;
  return write(QorXdataCode::kLayerName, value);
}
bool QorXdataListIterator::setHandle(KyDbHandle value)
{
  return write(QorXdataCode::kHandle, value);
}

// ---- QorAppXdata ----

namespace {
void registerApplication(const std::string& name, KyDbDatabase* database)
{
  if (!database)
    return;
  KyDbOpenGuard<KyDbRegAppTable> table(database->regAppTableId(), KyDbOpenMode::eForRead);
  if (!table || table->has(name) || table->upgradeOpen() != Kymo::eOk)
    return;
  auto record = std::make_unique<KyDbRegAppTableRecord>();
  KyDbObjectId id;
  if (record->setName(name) == Kymo::eOk)
    table->add(std::move(record), id);
}
} // namespace

QorAppXdata::QorAppXdata(const std::string& appName, KyDbDatabase* database, bool registerApp)
    : mAppItem(newItem(KyDbDxfCode::kXdataAppName, appName))
{
  if (registerApp)
    registerApplication(appName, database);
}

QorAppXdata::~QorAppXdata()
{
  kyutRelRb(mAppItem);
}

std::string QorAppXdata::appName() const
{
  return mAppItem->resval.rstring ? mAppItem->resval.rstring : "";
}

void QorAppXdata::setFromChain(resbuf* chain)
{
  mItems.set(chain);
  for (int code : {-3, KyDbDxfCode::kXdataAppName})
    if (mItems.head() && mItems.head()->restype == code)
      mItems.remove(mItems.head());
}

// The host answers the data with its application item; that item is ours
// already, so it is dropped rather than doubled at the next apply.
void QorAppXdata::readFrom(const KyDbObject* object)
{
  mItems.clear();
  if (object)
    setFromChain(object->xData(appName()).release());
}

Kymo::ErrorStatus QorAppXdata::applyTo(KyDbObject* object)
{
  if (!object)
    return Kymo::eInvalidInput;
  mAppItem->rbnext = mItems.head();
  const Kymo::ErrorStatus status = object->setXData(mAppItem);
  mAppItem->rbnext = nullptr;
  if (status != Kymo::eOk)
    kyutPrintf("%s", qorCoreMessage(13763).c_str());
  return status;
}

resbuf* QorAppXdata::copyChain() const
{
  QorResbufList chain(qorDuplicateResbuf(mAppItem));
  QorResbufList items(mItems);
  chain.appendList(items);
  return chain.release();
}

// Keys stand at the outer level only: a nested list is walked through,
// its brackets counted, so an inner 1070 item is never taken for a key.
resbuf* QorAppXdata::findKey(short key) const
{
  int depth = 0;
  for (resbuf* at = mItems.head(); at;) {
    depth += depthStep(at);
    if (depth != 0 || at->restype != kKeyCode) {
      at = at->rbnext;
      continue;
    }
    if (at->resval.rint == key)
      return at;
    resbuf* value = at->rbnext;
    if (!value)
      return nullptr;
    at = value->restype == kControlCode ? value : value->rbnext;
  }
  return nullptr;
}

template <class T> bool QorAppXdata::get(short key, int code, T& value, bool reportMissing) const
{
  const resbuf* keyItem = findKey(key);
  if (!keyItem) {
    if (reportMissing)
      kyutPrintf("%s", qorCoreMessage(13765, static_cast<int>(key)).c_str());
    return false;
  }
  const resbuf* item = keyItem->rbnext;
  if (item && item->restype == code)
    return load(item, value);
  const bool integer = code == QorXdataCode::kInt16 || code == QorXdataCode::kInt32;
  if (reportMissing || !integer)
    reportWrongKind(key);
  return false;
}

template <class T> bool QorAppXdata::put(short key, int code, const T& value)
{
  if (resbuf* keyItem = findKey(key)) {
    resbuf* item = keyItem->rbnext;
    if (!item || item->restype != code) {
      reportWrongKind(key);
      return false;
    }
    store(item, value);
    return true;
  }
  resbuf* keyItem = newItem(kKeyCode, key);
  resbuf* item = newItem(code, value);
  if (!keyItem || !item) {
    kyutRelRb(keyItem);
    kyutRelRb(item);
    return false;
  }
  mItems.append(keyItem);
  mItems.append(item);
  return true;
}

#define QOR_APPXDATA_KIND(KIND, TYPE, PARAM)                                                       \
  bool QorAppXdata::get##KIND(short key, TYPE& value, bool reportMissing) const                    \
  {                                                                                                \
    return get(key, QorXdataCode::k##KIND, value, reportMissing);                                  \
  }                                                                                                \
  bool QorAppXdata::set##KIND(short key, PARAM value)                                              \
  {                                                                                                \
    return put(key, QorXdataCode::k##KIND, value);                                                 \
  }
QOR_APPXDATA_KIND(Int16, short, short)
QOR_APPXDATA_KIND(Int32, std::int32_t, std::int32_t)
QOR_APPXDATA_KIND(Real, double, double)
QOR_APPXDATA_KIND(Distance, double, double)
QOR_APPXDATA_KIND(ScaleFactor, double, double)
QOR_APPXDATA_KIND(Point, KyGePoint3d, const KyGePoint3d&)
QOR_APPXDATA_KIND(WorldPosition, KyGePoint3d, const KyGePoint3d&)
QOR_APPXDATA_KIND(WorldDisplacement, KyGeVector3d, const KyGeVector3d&)
QOR_APPXDATA_KIND(WorldDirection, KyGeVector3d, const KyGeVector3d&)
QOR_APPXDATA_KIND(String, std::string, const std::string&)
QOR_APPXDATA_KIND(Handle, KyDbHandle, KyDbHandle)
#undef QOR_APPXDATA_KIND

bool QorAppXdata::getLayerName(short key, std::string& value, bool reportMissing) const
{
  return get(key, QorXdataCode::kLayerName, value, reportMissing);
}
bool QorAppXdata::setLayerName(short key, const std::string& value)
{
  return checkLayer(value) && put(key, QorXdataCode::kLayerName, value);
}

bool QorAppXdata::remove(short key)
{
  resbuf* keyItem = findKey(key);
  if (!keyItem)
    return false;
  if (!keyItem->rbnext) {
    reportWrongKind(key);
    return false;
  }
  resbuf* end = valueEnd(keyItem->rbnext);
  kyutRelRb(mItems.detachRange(keyItem, end ? end : mItems.tail()));
  return true;
}

bool QorAppXdata::getList(short key, QorXdataList& list) const
{
  list.clear();
  const resbuf* keyItem = findKey(key);
  if (!keyItem)
    return false;
  resbuf* open = keyItem->rbnext;
  resbuf* close = open && isBracket(open, "{") ? valueEnd(open) : nullptr;
  if (!close) {
    reportWrongKind(key);
    return false;
  }
  for (const resbuf* item = open->rbnext; item != close; item = item->rbnext)
    list.items().append(qorDuplicateResbuf(item));
  return true;
}

bool QorAppXdata::takeList(short key, QorXdataList& list)
{
  resbuf* keyItem = findKey(key);
  if (!keyItem)
    return false;
  resbuf* open = keyItem->rbnext;
  resbuf* close = open && isBracket(open, "{") ? valueEnd(open) : nullptr;
  if (!close) {
    reportWrongKind(key);
    return false;
  }
  QorResbufList entry(mItems.detachRange(keyItem, close));
  entry.remove(keyItem);
  entry.remove(open);
  entry.remove(close);
  list.set(entry.release());
  return true;
}

void QorAppXdata::setList(short key, const QorXdataList& list)
{
  if (findKey(key))
    remove(key);
  mItems.append(newItem(kKeyCode, key));
  mItems.append(newItem(kControlCode, std::string("{")));
  QorResbufList copy(list.items());
  mItems.appendList(copy);
  mItems.append(newItem(kControlCode, std::string("}")));
}

// ---- QorAppXdataList ----

QorAppXdataList::QorAppXdataList(const KyDbObject* object) : mObject(object)
{
  if (!object)
    return;
  QorResbufList chain(object->xData().release());
  if (chain.head() && chain.head()->restype == -3)
    mSentinel = chain.detach(chain.head());
  while (resbuf* start = chain.head()) {
    resbuf* last = start;
    while (last->rbnext && last->rbnext->restype != KyDbDxfCode::kXdataAppName)
      last = last->rbnext;
    const std::string name = start->restype == KyDbDxfCode::kXdataAppName && start->resval.rstring
                                 ? start->resval.rstring
                                 : "";
    auto entry = std::make_unique<QorAppXdata>(name, object->database(), true);
    entry->setFromChain(chain.detachRange(start, last));
    mEntries.push_back(std::move(entry));
  }
}

QorAppXdataList::~QorAppXdataList()
{
  kyutRelRb(mSentinel);
}

void QorAppXdataList::prepend(std::unique_ptr<QorAppXdata> entry)
{
  mEntries.insert(mEntries.begin(), std::move(entry));
}

int QorAppXdataList::indexOf(const std::string& appName) const
{
  for (int i = 0; i < count(); ++i)
    if (strcasecmp(mEntries[i]->appName().c_str(), appName.c_str()) == 0)
      return i;
  return -1;
}

void QorAppXdataList::remove(const std::string& appName)
{
  if (const int index = indexOf(appName); index >= 0)
    mEntries.erase(mEntries.begin() + index);
}

// ---- QorAppXdataListIterator ----

QorAppXdataListIterator::QorAppXdataListIterator(const QorAppXdataList& list)
    : mList(list), mPosition(list.isEmpty() ? -1 : 0)
{
}

void QorAppXdataListIterator::start()
{
  mPosition = mList.isEmpty() ? -1 : 0;
}
void QorAppXdataListIterator::last()
{
  mPosition = mList.count() - 1;
}
void QorAppXdataListIterator::previous()
{
  --mPosition;
}
void QorAppXdataListIterator::next()
{
  if (++mPosition >= mList.count())
    mPosition = -1;
}
