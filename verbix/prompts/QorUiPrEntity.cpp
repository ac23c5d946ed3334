// QorUiPrEntity.cpp - object prompts: class and locked-layer tests, the
// selection with its filter, objects selected before the command, nested picks.
#include "QorUiPrEntity.h"

#include <algorithm>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorEdVars.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

namespace {

template <class... Args> void printMessage(unsigned id, const Args&... args)
{
  qorPrintMessage(qorVerbixAppName(), id, args...);
}

/// True for an object on a locked layer; says so when `tell`.
bool onLockedLayer(const KyDbEntity& entity, bool tell)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(entity.layerId(), KyDbOpenMode::eForRead);
  const bool locked = layer && layer->isLocked();
  if (locked && tell)
    qorPrintMessage("QorCore40", 13863);
  return locked;
}

/// The entity-set prompt whose selection runs, for its "FIlter" keyword.
QorUiPrEntitySet*& currentSetPrompt()
{
  static QorUiPrEntitySet* prompt = nullptr;
  return prompt;
}

resbuf* filterKeyword(const char* keyword)
{
  if (currentSetPrompt() && keyword && std::string(keyword) == "FIlter")
    currentSetPrompt()->printFilter();
  return nullptr;
}

/// Makes the prompt the current entity-set prompt for a scope.
class CurrentSetPrompt {
public:
  explicit CurrentSetPrompt(QorUiPrEntitySet* prompt) { currentSetPrompt() = prompt; }
  ~CurrentSetPrompt() { currentSetPrompt() = nullptr; }
  CurrentSetPrompt(const CurrentSetPrompt&) = delete;
  CurrentSetPrompt& operator=(const CurrentSetPrompt&) = delete;
};

} // namespace

// --- classes

int QorPromptClasses::add(const KyRxClass* cls, int exact)
{
  if (std::ranges::find(mClasses, cls) != mClasses.end())
    return 23;
  mClasses.push_back(cls);
  mExact.push_back(exact);
  return 0;
}

bool QorPromptClasses::accepts(const KyRxClass* cls) const
{
  if (mClasses.empty())
    return true;
  for (std::size_t i = 0; i < mClasses.size(); ++i)
    if (cls == mClasses[i] || (!mExact[i] && cls && cls->isDerivedFrom(mClasses[i])))
      return true;
  return false;
}

std::string QorPromptClasses::names() const
{
  std::string all, name;
  for (const KyRxClass* cls : mClasses)
    all += (all.empty() ? "" : ", ") + qorGetClassDisplayName(cls, name);
  return all;
}

std::vector<const KyRxClass*> QorPromptClasses::expanded() const
{
  std::vector<const KyRxClass*> all = mClasses;
  for (std::size_t i = 0; i < mClasses.size(); ++i) {
    if (mExact[i])
      continue;
    for (const auto& [name, object] : kyrxClassDictionary()->entries()) {
      const auto* cls = dynamic_cast<const KyRxClass*>(object);
      if (cls && cls->isDerivedFrom(mClasses[i]) && std::ranges::find(all, cls) == all.end())
        all.push_back(cls);
    }
  }
  return all;
}

// --- one object

QorUiPrEntity::QorUiPrEntity(const char* message, const char* keywords)
    : QorUiPrBase(message, keywords)
{
}

bool QorUiPrEntity::acceptable(KyDbObjectId id) const
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  if (!mClasses.accepts(entity->isA())) {
    printMessage(11840, mClasses.names());
    return false;
  }
  return !(mRejectLocked && onLockedLayer(*entity.get(), true));
}

int QorUiPrEntity::afterError()
{
  int number = 0;
  qorGetSysVarInt("ERRNO", &number);
  if (number == kKyEdErrnoEmptyInput)
    return mAllowNone ? kQorPromptNone : kQorPromptFailed;
  printMessage(11818);
  return -1;
}

int QorUiPrEntity::otherAnswer(int result, bool& interrupted)
{
  switch (result) {
  case kKyEdError:
    return afterError();
  case kKyEdKeyword: {
    char entered[513] = {};
    kyedGetInput(entered, sizeof entered);
    mKeyword = entered;
    return kQorPromptKeyword;
  }
  case kKyEdModeless:
    interrupted = !mStopsOnModeless;
    return interrupted ? -1 : kQorPromptModeless;
  default:
    return kQorPromptFailed;
  }
}

int QorUiPrEntity::acquire()
{
  const QorPromptMenuScope menu(&mStore->menu());
  bool interrupted = false;
  while (true) {
    const std::string keywords = keywordString();
    kyedInitGet(0, keywords.empty() ? nullptr : keywords.c_str());
    const std::string text = (interrupted ? "\r" : "\n") + displayPrompt() + ": ";
    interrupted = false;
    ads_name entity;
    double point[3] = {};
    const int result = kyedEntSel(text.c_str(), entity, point);
    if (result == kKyEdNormal) {
      KyDbObjectId id;
      if (kydbGetObjectId(id, entity) != Kymo::eOk ||
          !KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForRead))
        return kQorPromptFailed;
      if (!acceptable(id))
        continue;
      mId = id;
      mPickPoint = KyGePoint3d(point[0], point[1], point[2]);
      return kQorPromptValue;
    }
    if (const int ended = otherAnswer(result, interrupted); ended >= 0)
      return ended;
  }
}

// --- selection sets

QorUiPrEntitySet::QorUiPrEntitySet(const char* message) : QorUiPrBase(message, nullptr) {}

void QorUiPrEntitySet::prepare()
{
  mIds.clear();
  mExpanded = mClasses.expanded();
}

void QorUiPrEntitySet::clearPickfirst() const
{
  if (!mKeepPickfirst)
    kyedSSSetFirst(nullptr, nullptr);
}

bool QorUiPrEntitySet::takePickfirst(bool single)
{
  std::vector<KyDbObjectId> before;
  kyedGetCurrentSelectionSet(before);
  if (mIgnorePickfirst || before.empty()) {
    clearPickfirst();
    return false;
  }
  if (single && before.size() > 1) {
    printMessage(11890);
    kyedSSSetFirst(nullptr, nullptr);
    return false;
  }
  int wrongType = 0, locked = 0;
  for (KyDbObjectId id : before) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      printMessage(11885, qorErrorStatusText(Kymo::eWasErased));
    else if (!mExpanded.empty() && std::ranges::find(mExpanded, entity->isA()) == mExpanded.end())
      ++wrongType;
    else if (mRejectLocked && onLockedLayer(*entity.get(), false))
      ++locked;
    else
      mIds.push_back(id);
  }
  kyutPrintf("\n");
  if (wrongType)
    wrongType == 1 ? printMessage(11888) : printMessage(11886, wrongType);
  if (locked)
    locked == 1 ? printMessage(11889) : printMessage(11887, locked);
  if (mIds.empty())
    printMessage(11884);
  clearPickfirst();
  return !mIds.empty();
}

KyResBufPtr QorUiPrEntitySet::buildFilter()
{
  if (mExpanded.empty())
    return nullptr;
  resbuf* head = kyutBuildList(-4, "<or", 0);
  resbuf* tail = head;
  for (const KyRxClass* cls : mExpanded) {
    if (cls->dxfName().empty())
      continue;
    tail->rbnext = kyutBuildList(RTDXF0, cls->dxfName().c_str(), 0);
    tail = tail->rbnext;
  }
  tail->rbnext = kyutBuildList(-4, "or>", 0);
  return KyResBufPtr(head);
}

void QorUiPrEntitySet::printFilter()
{
  printMessage(11776);
  printMessage(11777, mRejectLocked ? "Yes" : "No");
  printMessage(11774);
  if (mExpanded.empty())
    printMessage(11775);
  std::string name;
  for (const KyRxClass* cls : mExpanded)
    kyutPrintf("\n    %-31s  (%s)", qorGetClassDisplayName(cls, name).c_str(), cls->name().c_str());
  kyutPrintf("\n");
}

int QorUiPrEntitySet::selectOnce(KyResBufPtr& filter)
{
  mSelection.setKeywordCallback("FIlter _ FIlter", filterKeyword);
  mSelection.setRejectLockedLayers(mRejectLocked != 0);
  mSelection.setOptionC(mOptionC != 0);
  mSelection.setOptionP(mOptionP != 0);
  const CurrentSetPrompt current(this);
  const std::string shown = displayPrompt();
  if (shown.empty())
    return mSelection.select(filter.get());
  return mSelection.select(("\n" + shown + ": ").c_str(), nullptr, filter.get());
}

int QorUiPrEntitySet::acquire()
{
  prepare();
  if (takePickfirst(false))
    return kQorPromptValue;
  KyResBufPtr filter = buildFilter();
  switch (selectOnce(filter)) {
  case QorKymoSelSet::kOk:
    mSelection.getObjectIds(mIds);
    mSelection.clear();
    return mIds.empty() ? kQorPromptNone : kQorPromptValue;
  case QorKymoSelSet::kEmpty:
    mSelection.clear();
    return kQorPromptNone;
  case QorKymoSelSet::kModeless:
    return kQorPromptModeless;
  default:
    return kQorPromptFailed;
  }
}

KyResBufPtr qorWithLayerWildcard(KyResBufPtr filter, const std::string& wildcard)
{
  if (wildcard.empty() || wildcard == "*")
    return filter;
  resbuf* layer = kyutBuildList(8, wildcard.c_str(), 0);
  if (!filter)
    return KyResBufPtr(layer);
  resbuf* tail = filter.get();
  while (tail->rbnext)
    tail = tail->rbnext;
  tail->rbnext = layer;
  return filter;
}

void qorPrintLayerWildcard(const std::string& wildcard)
{
  qorPrintMessage(qorVerbixAppName(), 11716);
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = wildcard.find(',', start);
    kyutPrintf("\n    %s", wildcard.substr(start, comma - start).c_str());
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  kyutPrintf("\n");
}

QorUiPrEntitySetLayerWildcard::QorUiPrEntitySetLayerWildcard(const char* message)
    : QorUiPrEntitySet(message)
{
}

KyResBufPtr QorUiPrEntitySetLayerWildcard::buildFilter()
{
  return qorWithLayerWildcard(QorUiPrEntitySet::buildFilter(), mWildcard);
}

void QorUiPrEntitySetLayerWildcard::printFilter()
{
  QorUiPrEntitySet::printFilter();
  qorPrintLayerWildcard(mWildcard);
}

QorUiPrEntitySetSingle::QorUiPrEntitySetSingle(const char* message) : QorUiPrEntitySet(message) {}

int QorUiPrEntitySetSingle::acquire()
{
  prepare();
  if (takePickfirst(true))
    return kQorPromptValue;
  KyResBufPtr filter = buildFilter();
  mSelection.setSingle(true, true);
  mSelection.setEverythingInAperture(true);
  while (true) {
    switch (selectOnce(filter)) {
    case QorKymoSelSet::kOk:
      mSelection.getObjectIds(mIds);
      mSelection.clear();
      return mIds.empty() ? kQorPromptFailed : kQorPromptValue;
    case QorKymoSelSet::kEmpty:
      mSelection.clear();
      if (mAllowEmpty)
        return kQorPromptNone;
      break;
    case QorKymoSelSet::kModeless:
      if (mStopsOnModeless)
        return kQorPromptModeless;
      break;
    default:
      return kQorPromptFailed;
    }
  }
}

// --- nested objects

QorUiPrNestedEntity::QorUiPrNestedEntity(const char* message, const char* keywords)
    : QorUiPrEntity(message, keywords)
{
}

int QorUiPrNestedEntity::kind() const
{
  if (mContainers.empty())
    return 0;
  KyDbOpenGuard<KyDbEntity> entity(mId, KyDbOpenMode::eForRead);
  return entity && entity->database() == hostApplicationServices()->workingDatabase() ? 1 : 2;
}

int QorUiPrNestedEntity::acquire()
{
  const QorPromptMenuScope menu(&mStore->menu());
  bool interrupted = false;
  while (true) {
    kyedInitGet(0, keywordString().c_str());
    mContainers.clear();
    const std::string text = (interrupted ? "\r" : "\n") + displayPrompt() + ": ";
    interrupted = false;
    ads_name entity;
    double point[3] = {};
    KyGeMatrix3d toWorld;
    std::vector<KyDbObjectId> innermostFirst;
    int marker = 0;
    const int result =
        mThroughViewports
            ? kyedNEntSelPEx(text.c_str(), entity, point, toWorld, innermostFirst, 1, marker)
            : kyedNEntSelP(text.c_str(), entity, point, toWorld, innermostFirst);
    if (result == kKyEdNormal) {
      KyDbObjectId id;
      if (kydbGetObjectId(id, entity) != Kymo::eOk || !acceptable(id))
        return kQorPromptFailed;
      mId = id;
      mPickPoint = KyGePoint3d(point[0], point[1], point[2]);
      mContainers.assign(innermostFirst.rbegin(), innermostFirst.rend());
      mTransform = toWorld.inverse();
      return kQorPromptValue;
    }
    if (const int ended = otherAnswer(result, interrupted); ended >= 0)
      return ended;
  }
}
