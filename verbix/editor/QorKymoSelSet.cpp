// QorKymoSelSet.cpp - the owned selection set.
#include "QorKymoSelSet.h"

#include "KyDbObjectId.h"
#include "KyEdInput.h"
#include "KyRxHost.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

QorKymoSelSet::~QorKymoSelSet()
{
  clear();
}

void QorKymoSelSet::setKeywordCallback(const char* keywords, KyEdSSCallback callback)
{
  mKeywords = keywords ? keywords : "";
  mKeywordCallback = callback;
}

void QorKymoSelSet::buildMode(bool prompted)
{
  mMode = "_";
  if (mSingle)
    mMode += mSingleOptionL ? "+L+.:S" : "+.:S";
  const std::pair<bool, const char*> options[] = {
      {prompted, ":$"},
      {mAllowDuplicates, ":D"},
      {mEverythingInAperture, ":E"},
      {mRejectLockedLayers, ":L"},
      {mOptionC, ":C"},
      {mOptionP, ":P"},
      {mNested, ":N"},
      {mKeywordCallback != nullptr, ":K"},
      {mOtherCallback != nullptr, ":?"},
  };
  for (const auto& [on, letters] : options)
    if (on)
      mMode += letters;
}

int QorKymoSelSet::take(int hostResult)
{
  switch (hostResult) {
  case kKyEdNormal:
    return mStatus = kOk;
  case kKyEdCancel:
    return mStatus = kCancel;
  case kKyEdRejected:
    return mStatus = kRejected;
  case kKyEdModeless:
    return mStatus = kModeless;
  case kKyEdError:
    if (!mEmptyOnError)
      return mStatus = kError;
    break;
  default:
    break;
  }
  // Nothing selected: the caller gets an empty set rather than none.
  clear();
  kyedSSAdd(nullptr, nullptr, mName);
  return mStatus = kEmpty;
}

int QorKymoSelSet::installAndSelect(const void* pt1, const resbuf* filter)
{
  if (mKeywordCallback)
    kyedSSSetKwordCallbackPtr(mKeywordCallback);
  if (mOtherCallback)
    kyedSSSetOtherCallbackPtr(mOtherCallback);
  if (mKeywordCallback)
    kyedInitGet(0, mKeywords.c_str());
  return take(kyedSSGet(mMode.c_str(), pt1, nullptr, filter, mName));
}

int QorKymoSelSet::select(const resbuf* filter)
{
  clear();
  buildMode(false);
  return installAndSelect(nullptr, filter);
}

int QorKymoSelSet::select(const char* addPrompt, const char* removePrompt, const resbuf* filter)
{
  clear();
  std::string adding = addPrompt ? addPrompt : "", removing = removePrompt ? removePrompt : "";
  if (!addPrompt)
    QorResourceManager::loadString(adding, qorVerbixAppName(), 11875);
  if (!removePrompt)
    QorResourceManager::loadString(removing, qorVerbixAppName(), 11874);
  const char* prompts[2] = {adding.c_str(), removing.c_str()};
  buildMode(true);
  return installAndSelect(prompts, filter);
}

int QorKymoSelSet::selectAtPoint(const KyGePoint3d& point, const resbuf* filter)
{
  clear();
  buildMode(false);
  const double at[3] = {point.x, point.y, point.z};
  return take(kyedSSGet(mMode.c_str(), at, nullptr, filter, mName));
}

int QorKymoSelSet::fixed(const char* mode, const void* pt1, const void* pt2, const resbuf* filter)
{
  clear();
  return take(kyedSSGet(mode, pt1, pt2, filter, mName));
}

int QorKymoSelSet::selectImplied(const resbuf* filter)
{
  return fixed("_I", nullptr, nullptr, filter);
}

int QorKymoSelSet::selectLast(const resbuf* filter)
{
  return fixed("_L", nullptr, nullptr, filter);
}

int QorKymoSelSet::selectPrevious(const resbuf* filter)
{
  return fixed("_P", nullptr, nullptr, filter);
}

int QorKymoSelSet::selectAllFiltered(const resbuf* filter)
{
  return fixed("_X", nullptr, nullptr, filter);
}

int QorKymoSelSet::selectAll(const resbuf* filter)
{
  return fixed("_A", nullptr, nullptr, filter);
}

namespace {

struct Corners {
  double a[3], b[3];
  Corners(const KyGePoint3d& p, const KyGePoint3d& q) : a{p.x, p.y, p.z}, b{q.x, q.y, q.z} {}
};

} // namespace

int QorKymoSelSet::selectWindow(const KyGePoint3d& a, const KyGePoint3d& b, const resbuf* filter)
{
  const Corners c(a, b);
  return fixed("_W", c.a, c.b, filter);
}

int QorKymoSelSet::selectCrossing(const KyGePoint3d& a, const KyGePoint3d& b, const resbuf* filter)
{
  const Corners c(a, b);
  return fixed("_C", c.a, c.b, filter);
}

int QorKymoSelSet::selectBox(const KyGePoint3d& a, const KyGePoint3d& b, const resbuf* filter)
{
  const Corners c(a, b);
  return fixed("_B", c.a, c.b, filter);
}

int QorKymoSelSet::polygon(const char* mode, const std::vector<KyGePoint3d>& points,
                           const resbuf* filter)
{
  resbuf* head = nullptr;
  resbuf** next = &head;
  for (const KyGePoint3d& p : points) {
    resbuf* link = kyutNewRb(RT3DPOINT);
    if (!link) {
      kyutRelRb(head);
      clear();
      return mStatus = kCancel;
    }
    link->resval.rpoint[0] = p.x;
    link->resval.rpoint[1] = p.y;
    link->resval.rpoint[2] = p.z;
    *next = link;
    next = &link->rbnext;
  }
  const KyResBufPtr chain(head);
  return fixed(mode, chain.get(), nullptr, filter);
}

int QorKymoSelSet::selectWindowPolygon(const std::vector<KyGePoint3d>& points, const resbuf* filter)
{
  return polygon("_WP", points, filter);
}

int QorKymoSelSet::selectCrossingPolygon(const std::vector<KyGePoint3d>& points,
                                         const resbuf* filter)
{
  return polygon("_CP", points, filter);
}

int QorKymoSelSet::selectFence(const std::vector<KyGePoint3d>& points, const resbuf* filter)
{
  return polygon("_F", points, filter);
}

int QorKymoSelSet::length()
{
  std::int32_t count = 0;
  if (kyedSSLength(mName, &count) != kKyEdNormal) {
    qorPrintMessage(qorVerbixAppName(), 11741);
    return 0;
  }
  return int(count);
}

int QorKymoSelSet::add(const ads_name entity)
{
  return kyedSSAdd(entity, mName, mName);
}

int QorKymoSelSet::add(KyDbObjectId id)
{
  ads_name entity;
  const Kymo::ErrorStatus converted = kydbGetAdsName(entity, id);
  return converted == Kymo::eOk ? add(entity) : int(converted);
}

int QorKymoSelSet::remove(const ads_name entity)
{
  return kyedSSDel(entity, mName);
}

int QorKymoSelSet::remove(KyDbObjectId id)
{
  ads_name entity;
  const Kymo::ErrorStatus converted = kydbGetAdsName(entity, id);
  return converted == Kymo::eOk ? remove(entity) : int(converted);
}

bool QorKymoSelSet::isMember(const ads_name entity)
{
  return kyedSSMemb(entity, mName) == kKyEdNormal;
}

bool QorKymoSelSet::isMember(KyDbObjectId id)
{
  ads_name entity;
  return kydbGetAdsName(entity, id) == Kymo::eOk && isMember(entity);
}

void QorKymoSelSet::getObjectIds(std::vector<KyDbObjectId>& ids)
{
  const int count = length();
  for (int i = 0; i < count; ++i) {
    ads_name entity;
    KyDbObjectId id;
    if (kyedSSName(mName, i, entity) == kKyEdNormal && kydbGetObjectId(id, entity) == Kymo::eOk)
      ids.push_back(id);
  }
}

bool QorKymoSelSet::memberMarker(int index, KyDbObjectId& id, int& marker)
{
  resbuf* details = nullptr;
  const int result = kyedSSNameX(&details, mName, index);
  const KyResBufPtr owned(details);
  if (result != kKyEdNormal || !details)
    return false;
  // (METHOD NAME MARKER ...): the list's opening, the method, the name, the marker.
  const resbuf* name = details->rbnext ? details->rbnext->rbnext : nullptr;
  const resbuf* mark = name ? name->rbnext : nullptr;
  if (!mark || name->restype != RTENAME || kydbGetObjectId(id, name->resval.rlname) != Kymo::eOk)
    return false;
  marker = int(static_cast<std::int16_t>(mark->resval.rint));
  return true;
}

void QorKymoSelSet::getName(ads_name out) const
{
  out[0] = mName[0];
  out[1] = mName[1];
}

void QorKymoSelSet::clear()
{
  if (!isValid())
    return;
  kyedSSFree(mName);
  mName[0] = mName[1] = 0;
}

void QorKymoSelSet::makeEmpty()
{
  clear();
  mStatus = kyedSSAdd(nullptr, nullptr, mName) == kKyEdNormal ? kOk : kCancel;
}
