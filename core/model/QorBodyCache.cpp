// QorBodyCache.cpp - counted, shared body entries keyed by class and values.
#include "QorBodyCache.h"

#include <compare>
#include <tuple>

#include "KyDbAlloc.h"
#include "QorGraphicsStorage.h"

// Lets objects with equal keys share one body through counted entries in a sorted map. A handle
// stores a key, not a pointer to the entry, and looks the entry up at each use. Attaching creates
// the entry without a body, someone then computes the body and stores it through a handle, and the
// other handles on that key see it. Detaching only lowers the count, so an unused entry can be
// picked up again until a trim removes it.
void* QorObj::operator new(std::size_t size)
{
  return kydbAlloc(size);
}

void QorObj::operator delete(void* block)
{
  kydbFree(block);
}

namespace {

// Widens to 64 bits by the variant's own signedness, so a VT_UI4 of 4294967295 sorts above 1
// instead of turning into -1. Both sides of a comparison have the same type here, as compareValues
// has already split different types.
std::int64_t integerOf(const VARIANT& v)
{
  switch (v.vt) {
  case VT_I1:
    return v.cVal;
  case VT_UI1:
    return v.bVal;
  case VT_I2:
    return v.iVal;
  case VT_UI2:
    return v.uiVal;
  case VT_I4:
  case VT_INT:
    return v.lVal;
  case VT_UI4:
  case VT_UINT:
    return v.ulVal;
  case VT_ERROR:
    return v.scode;
  case VT_BOOL:
    return v.boolVal;
  default:
    return v.llVal;
  }
}

// Within one variant type. Reals by IEEE weak order (all NaNs alike, -0 as 0)
// and pointers by address: never equivalent unless truly equal, which a
// tolerance or a cross-type rule would break.
std::weak_ordering compareSameType(const VARIANT& a, const VARIANT& b)
{
  switch (a.vt) {
  case VT_EMPTY:
  case VT_NULL:
    return std::weak_ordering::equivalent;
  case VT_R4:
    return std::weak_order(a.fltVal, b.fltVal);
  case VT_R8:
  case VT_DATE:
    return std::weak_order(a.dblVal, b.dblVal);
  case VT_BSTR:
    return kyBstrView(a.bstrVal) <=> kyBstrView(b.bstrVal);
  case VT_UNKNOWN:
  case VT_DISPATCH:
    return std::compare_three_way{}(a.punkVal, b.punkVal);
  default:
    if (a.vt & VT_ARRAY)
      return std::compare_three_way{}(a.parray, b.parray);
    return integerOf(a) <=> integerOf(b);
  }
}

std::weak_ordering compareValues(const VARIANT& a, const VARIANT& b)
{
  if (a.vt != b.vt)
    return a.vt <=> b.vt;
  return compareSameType(a, b);
}

std::weak_ordering compareKeys(const QorBodyCacheKey& a, const QorBodyCacheKey& b)
{
  if (a.ownerClass != b.ownerClass)
    return std::compare_three_way{}(a.ownerClass, b.ownerClass);
  if (a.values.size() != b.values.size())
    return a.values.size() <=> b.values.size();
  // The sizes are equal from here on, so one index serves both lists.
  for (std::size_t i = 0; i < a.values.size(); ++i)
    if (const auto order = compareValues(a.values[i], b.values[i]); order != 0)
      return order;
  return std::weak_ordering::equivalent;
}

} // namespace

bool QorBodyCacheKey::operator==(const QorBodyCacheKey& other) const
{
  return compareKeys(*this, other) == 0;
}

bool QorBodyCacheKeyLess::operator()(const QorBodyCacheKey& a, const QorBodyCacheKey& b) const
{
  return compareKeys(a, b) < 0;
}

QorBodyCacheValue::QorBodyCacheValue(const QorBodyCacheValue& other) : refCount(other.refCount)
{
  if (!other.body)
    return;
  std::unique_ptr<KyRxObject> copy(other.body->clone());
  // Ownership passes to the entry only after the cast succeeds; otherwise the temporary pointer
  // still owns the clone and deletes it.
  if (auto* storage = dynamic_cast<QorGraphicsStorage*>(copy.get())) {
    copy.release();
    body.reset(storage);
  }
}

QorBodyCacheValue& QorBodyCacheValue::operator=(const QorBodyCacheValue& other)
{
  if (this != &other) {
    // The clone is made before anything is changed, so an exception while cloning leaves this
    // entry as it was.
    QorBodyCacheValue copy(other);
    body = std::move(copy.body);
    refCount = copy.refCount;
  }
  return *this;
}

QorBodyCacheValue::~QorBodyCacheValue() = default;

QorBodyCacheMap& QorBodyCacheMap::instance()
{
  static QorBodyCacheMap map;
  return map;
}

QorBodyCacheMap::~QorBodyCacheMap()
{
  trim(true);
}

void QorBodyCacheMap::trim(bool force)
{
  const std::size_t unused = mEntries.size() - mInUse;
  // With 4 entries and 2 in use, 2 * 2 <= 4 keeps them all; with 1 in use, 3 * 2 > 4 erases the
  // three unused ones together.
  if (!force && unused * 2 <= mEntries.size())
    return;
  std::erase_if(mEntries, [](const auto& entry) { return entry.second.refCount <= 0; });
}

QorBodyCacheValue* QorBodyCacheMap::find(const QorBodyCacheKey& key)
{
  const auto it = mEntries.find(key);
  return it == mEntries.end() ? nullptr : &it->second;
}

void QorBodyCacheMap::attach(const QorBodyCacheKey& key)
{
  if (key.values.empty())
    return;
  // An entry that exists is left as it is, body included; a new one starts with count 0 and no
  // body.
  QorBodyCacheValue& value = mEntries.try_emplace(key).first->second;
  // mInUse counts entries with handles, not handles, so it moves only when a count leaves zero
  // here or returns to zero in detach.
  if (value.refCount++ == 0)
    ++mInUse;
}

void QorBodyCacheMap::detach(const QorBodyCacheKey& key, bool eraseUnused)
{
  if (key.values.empty())
    return;
  const auto it = mEntries.find(key);
  if (it == mEntries.end())
    return;
  if (--it->second.refCount > 0)
    return;
  --mInUse;
  trim(false);
  // The batch trim may have taken the entry already.
  if (const auto left = mEntries.find(key); eraseUnused && left != mEntries.end())
    mEntries.erase(left);
}

QorBodyCachePtr::QorBodyCachePtr(const QorBodyCachePtr& other) : mKey(other.mKey)
{
  QorBodyCacheMap::instance().attach(mKey);
}

QorBodyCachePtr& QorBodyCachePtr::operator=(const QorBodyCachePtr& other)
{
  // With equal keys both handles already count on the same entry, so there is nothing to move.
  if (this == &other || mKey == other.mKey)
    return *this;
  detach(false);
  mKey = other.mKey;
  QorBodyCacheMap::instance().attach(mKey);
  return *this;
}

QorBodyCachePtr::~QorBodyCachePtr()
{
  detach(false);
}

bool QorBodyCachePtr::setKey(const QorBodyCacheKey& key, bool eraseUnused)
{
  if (mKey == key)
    return true;
  // Detaching clears mKey, so the new key must be stored after it and attached last.
  detach(eraseUnused);
  mKey = key;
  QorBodyCacheMap::instance().attach(mKey);
  return true;
}

void QorBodyCachePtr::reset(bool eraseUnused)
{
  // A key without values is ignored by attach, so the handle ends up holding no entry.
  setKey({mKey.ownerClass, {}}, eraseUnused);
}

QorBodyCachePtr::Status QorBodyCachePtr::status() const
{
  if (mKey.values.empty())
    return kNoKey;
  const QorBodyCacheValue* value = QorBodyCacheMap::instance().find(mKey);
  if (!value)
    return kNoEntry;
  return value->body ? kHasBody : kNoBody;
}

QorGraphicsStorage* QorBodyCachePtr::body() const
{
  if (mKey.values.empty())
    return nullptr;
  const QorBodyCacheValue* value = QorBodyCacheMap::instance().find(mKey);
  return value ? value->body.get() : nullptr;
}

bool QorBodyCachePtr::setBody(std::unique_ptr<QorGraphicsStorage> body)
{
  QorBodyCacheValue* value = mKey.values.empty() ? nullptr : QorBodyCacheMap::instance().find(mKey);
  if (!value)
    return false;
  // The entry is shared, so every handle with this key gets the new body, and pointers to the
  // previous one become invalid.
  value->body = std::move(body);
  return true;
}

void QorBodyCachePtr::detach(bool eraseUnused)
{
  QorBodyCacheMap::instance().detach(mKey, eraseUnused);
  // With the key emptied, a second detach does nothing and can't lower the count twice.
  mKey = {};
}
