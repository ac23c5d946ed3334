// QorUiPrEntity.cpp - object prompts: class and locked-layer tests, the
// selection with its filter, objects selected before the command, nested picks.
#include "QorUiPrEntity.h"

#include <algorithm>
#include <set>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorClassificationFilter.h"
#include "QorDbEntity.h"
#include "QorEdVars.h"
#include "QorPromptMessage.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

namespace {

/// True for an object on a locked layer; says so when `tell`.
bool onLockedLayer(const KyDbEntity& entity, bool tell)
{
  // A layer record that can't be opened leaves `locked` false, so the object counts as being on an
  // unlocked layer.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(entity.layerId(), KyDbOpenMode::eForRead);
  const bool locked = layer && layer->isLocked();
  if (locked && tell)
    qorPrintMessage("QorCore40", 13863);
  return locked;
}

std::string messageText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, qorVerbixAppName(), id);
  return text;
}

// Opens the object by id and passes it to the overload above; an object that can't be opened
// counts as not locked.
bool onLockedLayer(KyDbObjectId id, bool tell)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity && onLockedLayer(*entity.get(), tell);
}

// Empties the host's pre-selection unless `keep` is set.
void clearPickfirstUnless(bool keep)
{
  if (!keep)
    kyedSSSetFirst(nullptr, nullptr);
}

/// True when a reference edit runs on the current document and its working
/// set leaves the object out.
bool outsideWorkingSet(KyDbObjectId id)
{
  // With no transaction manager or no running edit the id stays null and nothing counts as
  // outside, so callers may use this test at any time.
  KyApLongTransactionManager* edits = kyapLongTransactionManagerPtr();
  const KyDbObjectId running =
      edits ? edits->currentLongTransactionFor(kyDocManagerPtr()->curDocument()) : KyDbObjectId();
  if (running.isNull())
    return false;
  KyDbOpenGuard<KyDbLongTransaction> edit(running, KyDbOpenMode::eForRead);
  // An edit that can't be opened gives false, which lets the object through.
  return edit && !edit->workSetHas(id, true);
}

/// What the objects selected before the command must pass.
struct PickfirstRules {
  // A reference to the caller's list, which must outlive the rules. It already holds the derived
  // classes, so a plain search is enough; an empty list lets any class through.
  const std::vector<const KyRxClass*>& expanded;
  bool rejectLocked;
  // Skips the pre-selected objects without looking at them; they are still deselected unless
  // `keep` is set.
  bool ignore;
  bool keep;
  bool workingSetOnly;
};

/// How many of the objects selected before the command were refused, by reason.
struct PickfirstRefusals {
  int wrongType = 0;
  int locked = 0;
  int outsideEdit = 0;

  // Prints one line per reason that occurred, with a separate message for a count of one. With
  // wrongType 3, locked 1 and outsideEdit 0 it prints 11886 with the number 3, then 11889, and
  // nothing for the edit.
  void report() const
  {
    if (wrongType)
      wrongType == 1 ? qorPromptMessage(11888) : qorPromptMessage(11886, wrongType);
    if (locked)
      locked == 1 ? qorPromptMessage(11889) : qorPromptMessage(11887, locked);
    if (outsideEdit)
      outsideEdit == 1 ? qorPromptMessage(11916) : qorPromptMessage(11917, outsideEdit);
  }
};

/// Takes the objects selected before the command that pass the rules into
/// `taken`, saying how many were refused and why; true when any passed.
bool takePickfirstObjects(const PickfirstRules& rules, bool single,
                          std::vector<KyDbObjectId>& taken)
{
  std::vector<KyDbObjectId> before;
  kyedGetCurrentSelectionSet(before);
  // Here `taken` is left as it was and nothing is printed, so the caller goes straight on to its
  // interactive selection.
  if (rules.ignore || before.empty()) {
    clearPickfirstUnless(rules.keep);
    return false;
  }
  // A prompt for one object doesn't choose among several: the whole pre-selection is refused and
  // cleared, even when `keep` is set.
  if (single && before.size() > 1) {
    qorPromptMessage(11890);
    kyedSSSetFirst(nullptr, nullptr);
    return false;
  }
  PickfirstRefusals refused;
  // The tests form one chain, so an object is counted under the first reason that applies. One
  // with the wrong class on a locked layer raises wrongType alone. An object that can't be opened
  // is reported at once and appears in no count.
  for (KyDbObjectId id : before) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      qorPromptMessage(11885, qorErrorStatusText(Kymo::eWasErased));
    else if (!rules.expanded.empty() &&
             std::ranges::find(rules.expanded, entity->isA()) == rules.expanded.end())
      ++refused.wrongType;
    else if (rules.rejectLocked && onLockedLayer(*entity.get(), false))
      ++refused.locked;
    else if (rules.workingSetOnly && outsideWorkingSet(id))
      ++refused.outsideEdit;
    else
      taken.push_back(id);
  }
  kyutPrintf("\n");
  refused.report();
  // Reached when there was a pre-selection but nothing in it passed; the false result below then
  // makes the caller ask interactively.
  if (taken.empty())
    qorPromptMessage(11884);
  clearPickfirstUnless(rules.keep);
  return !taken.empty();
}

/// The entity-set prompt whose selection runs, for its "FIlter" keyword.
QorUiPrEntitySet*& currentSetPrompt()
{
  // The keyword callback is a plain function with no object argument, so the running prompt is
  // reached through this static. Returning a reference lets CurrentSetPrompt set and reset it.
  static QorUiPrEntitySet* prompt = nullptr;
  return prompt;
}

// Passed to the selection by selectOnce(). It prints the filter and returns no list, in contrast
// to nestedKeyword(). The null test must come before the std::string is built from `keyword`.
resbuf* filterKeyword(const char* keyword)
{
  if (currentSetPrompt() && keyword && std::string(keyword) == "FIlter")
    currentSetPrompt()->printFilter();
  return nullptr;
}

/// The nested-set prompt whose selection runs, for its keywords.
QorUiPrNestedEntitySet*& currentNestedPrompt()
{
  static QorUiPrNestedEntitySet* prompt = nullptr;
  return prompt;
}

/// A keyword of the command ends the nested selection; the prompt keeps it.
resbuf* nestedKeyword(const char* keyword)
{
  if (!currentNestedPrompt() || !keyword || !*keyword)
    return nullptr;
  // The keyword has to be stored before the selection ends, because acquire() looks at it
  // afterwards to tell a keyword from an ordinary result.
  currentNestedPrompt()->takeKeyword(keyword);
  return kyutBuildList(RTSHORT, -1, 0);
}

/// For the length of one nested selection: the prompt is the current one,
/// its filter vets what joins, windows look into block references, and an
/// object may be taken again by another path (the filter keeps each path once).
class NestedSelectionScope {
public:
  NestedSelectionScope(QorUiPrNestedEntitySet* prompt, KyEdSSGetFilter& filter)
      : mFilter(filter), mPoints(kyedCurrentInputPoints())
  {
    // Without an input point manager only the current prompt is set: no filter is attached, and
    // collect() has to sort out the classes itself.
    if (mPoints) {
      mPoints->addSSgetFilterInputContextReactor(&mFilter);
      mPoints->turnOnSubentityWindowSelection();
      mPoints->setAllowDuplicateSelection(true);
    }
    currentNestedPrompt() = prompt;
  }
  ~NestedSelectionScope()
  {
    // Undoes the constructor's settings, so they don't leak into later selections of the session.
    // The filter is held by reference and must outlive this scope.
    currentNestedPrompt() = nullptr;
    if (!mPoints)
      return;
    mPoints->setAllowDuplicateSelection(false);
    mPoints->turnOffSubentityWindowSelection();
    mPoints->removeSSgetFilterInputContextReactor(&mFilter);
  }
  // A copy would run the destructor a second time and drop the filter and the current prompt while
  // the selection is still running.
  NestedSelectionScope(const NestedSelectionScope&) = delete;
  NestedSelectionScope& operator=(const NestedSelectionScope&) = delete;

private:
  KyEdSSGetFilter& mFilter;
  KyEdInputPointManager* mPoints;
};

/// The entity names of a member: the object, then its containers innermost first.
std::vector<KyDbObjectId> memberNames(const ads_name set, std::int32_t index)
{
  resbuf* details = nullptr;
  const int result = kyedSSNameX(&details, set, index);
  // Takes ownership before the result is tested, so the list is released on the early return as
  // well.
  const KyResBufPtr owned(details);
  std::vector<KyDbObjectId> names;
  if (result != kKyEdNormal)
    return names;
  // Walks the whole chain and keeps the entity names in the order found, passing over markers,
  // points and list brackets. Names that give no object id are left out.
  for (const resbuf* link = details; link; link = link->rbnext) {
    KyDbObjectId id;
    if (link->restype == RTENAME && kydbGetObjectId(id, link->resval.rlname) == Kymo::eOk)
      names.push_back(id);
  }
  return names;
}

/// The containers of entity names (object first, innermost next), outermost first.
std::vector<KyDbObjectId> containersOf(const std::vector<KyDbObjectId>& names)
{
  // Reversing and stopping one short drops the object itself: {object, inner, outer} becomes
  // {outer, inner}. An empty list needs its own case, since rend() - 1 would then lie outside the
  // range.
  return names.empty() ? std::vector<KyDbObjectId>()
                       : std::vector<KyDbObjectId>(names.rbegin(), names.rend() - 1);
}

/// Makes the prompt the current entity-set prompt for a scope.
class CurrentSetPrompt {
public:
  // There is one slot, and the destructor sets it to null instead of restoring an earlier prompt,
  // so these scopes must not be nested.
  explicit CurrentSetPrompt(QorUiPrEntitySet* prompt) { currentSetPrompt() = prompt; }
  ~CurrentSetPrompt() { currentSetPrompt() = nullptr; }
  CurrentSetPrompt(const CurrentSetPrompt&) = delete;
  CurrentSetPrompt& operator=(const CurrentSetPrompt&) = delete;
};

} // namespace

// --- classes

int QorPromptClasses::add(const KyRxClass* cls, int exact)
{
  // A class already listed gives 23 and keeps the `exact` setting it was first added with.
  // Otherwise both vectors grow together, because the other methods read mClasses[i] and mExact[i]
  // as a pair.
  if (std::ranges::find(mClasses, cls) != mClasses.end())
    return 23;
  mClasses.push_back(cls);
  mExact.push_back(exact);
  return 0;
}

// An empty list accepts anything, even a null class. With entries, an exact one matches just that
// class, while the others match derived classes too.
bool QorPromptClasses::accepts(const KyRxClass* cls) const
{
  if (mClasses.empty())
    return true;
  for (std::size_t i = 0; i < mClasses.size(); ++i)
    if (cls == mClasses[i] || (!mExact[i] && cls && cls->isDerivedFrom(mClasses[i])))
      return true;
  return false;
}

// Joins the display names with ", " for the refusal messages; an empty list gives an empty string.
std::string QorPromptClasses::names() const
{
  std::string all, name;
  for (const KyRxClass* cls : mClasses)
    all += (all.empty() ? "" : ", ") + qorGetClassDisplayName(cls, name);
  return all;
}

// Looks the opposite way from accepts(): is a listed class `base` itself or, unless exact, derived
// from it? A list holding only a common ancestor of block references accepts them but doesn't ask
// for them, and an empty list asks for nothing. resolve() relies on that difference.
bool QorPromptClasses::asksFor(const KyRxClass* base) const
{
  for (std::size_t i = 0; i < mClasses.size(); ++i)
    if (mClasses[i] == base || (!mExact[i] && mClasses[i]->isDerivedFrom(base)))
      return true;
  return false;
}

// Flattens the list so that later tests can compare isA() by a plain search. It starts from the
// listed classes and adds the registered descendants of those not marked exact. An empty list
// stays empty, which callers read as "no restriction".
std::vector<const KyRxClass*> QorPromptClasses::expanded() const
{
  std::vector<const KyRxClass*> all = mClasses;
  for (std::size_t i = 0; i < mClasses.size(); ++i) {
    if (mExact[i])
      continue;
    for (const auto& [name, object] : kyrxClassDictionary()->entries()) {
      // Dictionary entries that aren't classes come out null here and are skipped.
      const auto* cls = dynamic_cast<const KyRxClass*>(object);
      // The search in `all` prevents duplicates when a class and one of its ancestors are both
      // listed.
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

// Tells the user why a pick is refused, either by the class names wanted or by the locked-layer
// message. An object that can't be opened is refused without a message.
bool QorUiPrEntity::acceptable(KyDbObjectId id) const
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  if (!mClasses.accepts(entity->isA())) {
    qorPromptMessage(11840, mClasses.names());
    return false;
  }
  return !(mRejectLocked && onLockedLayer(*entity.get(), true));
}

int QorUiPrEntity::afterError()
{
  // ERRNO tells Enter from a pick that hit nothing, since the host reports both as an error. If
  // the variable can't be read, `number` stays 0 and the case is handled as a missed pick.
  int number = 0;
  qorGetSysVarInt("ERRNO", &number);
  if (number == kKyEdErrnoEmptyInput)
    return mAllowNone ? kQorPromptNone : kQorPromptFailed;
  qorPromptMessage(11818);
  return -1;
}

// Shared by the plain and the nested pick. `pick` runs the host call and returns its status;
// `accept` tests the object found and stores it in the members.
int QorUiPrEntity::askPick(const std::function<int(const char*)>& pick,
                           const std::function<bool()>& accept)
{
  // Pick prompts never hear an empty answer: Enter comes back as an error.
  return ask(
      displayPrompt(), 0, true, pick, accept, [] { return kQorPromptFailed; },
      [this] { return afterError(); });
}

int QorUiPrEntity::acquire()
{
  // Both lambdas work on these locals, and the members are written only after acceptable() agrees,
  // so a refused pick leaves the earlier mId and mPickPoint alone.
  KyDbObjectId id;
  KyGePoint3d at;
  return askPick(
      [&](const char* text) -> int {
        ads_name entity;
        double point[3] = {};
        const int result = kyedEntSel(text, entity, point);
        at = KyGePoint3d(point[0], point[1], point[2]);
        if (result == kKyEdNormal && (kydbGetObjectId(id, entity) != Kymo::eOk ||
                                      !KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForRead)))
          return kKyEdCancel; // an object that can't be read ends the prompt
        return result;
      },
      [&] {
        if (!acceptable(id))
          return false;
        mId = id;
        mPickPoint = at;
        return true;
      });
}

// --- selection sets

QorUiPrEntitySet::QorUiPrEntitySet(const char* message) : QorUiPrBase(message, nullptr) {}

int QorUiPrEntitySet::addClassifications(const std::vector<KyDbObjectId>& ids)
{
  // A duplicate sets the status but doesn't stop the loop: {a, a, b} adds a and b and returns 23.
  int status = 0;
  for (KyDbObjectId id : ids) {
    if (std::ranges::find(mClassifications, id) != mClassifications.end())
      status = 23;
    else
      mClassifications.push_back(id);
  }
  return status;
}

void QorUiPrEntitySet::keepClassified()
{
  if (mClassifications.empty())
    return;
  // The size is taken before filtering so that the number of removed objects can be reported; one
  // and several have separate messages.
  const std::size_t before = mIds.size();
  qorFilterByClassifications(mIds, mClassifications, false);
  if (const std::size_t removed = before - mIds.size(); removed == 1)
    qorPromptMessage(11918);
  else if (removed > 1)
    qorPromptMessage(11919, int(removed));
}

// Must run before takePickfirst() and buildFilter(), which both read mExpanded. Expanding anew for
// each acquisition also picks up classes registered since the last one.
void QorUiPrEntitySet::prepare()
{
  mIds.clear();
  mExpanded = mClasses.expanded();
}

bool QorUiPrEntitySet::takePickfirst(bool single)
{
  const PickfirstRules rules{mExpanded, mRejectLocked != 0, mIgnorePickfirst != 0,
                             mKeepPickfirst != 0, false};
  return takePickfirstObjects(rules, single, mIds);
}

// Builds the chain (-4 . "<or") (0 . name) ... (-4 . "or>"), so an object passes if its DXF name
// matches one of the entries. A null result means no restriction by class.
KyResBufPtr QorUiPrEntitySet::buildFilter()
{
  if (mExpanded.empty())
    return nullptr;
  resbuf* head = kyutBuildList(-4, "<or", 0);
  resbuf* tail = head;
  for (const KyRxClass* cls : mExpanded) {
    // A class without a DXF name can't be expressed in a host filter, so it adds no entry.
    if (cls->dxfName().empty())
      continue;
    tail->rbnext = kyutBuildList(RTDXF0, cls->dxfName().c_str(), 0);
    tail = tail->rbnext;
  }
  tail->rbnext = kyutBuildList(-4, "or>", 0);
  // The links were joined to `head` one by one, so this one owner covers the complete chain.
  return KyResBufPtr(head);
}

// Runs in the middle of a selection, when the user enters the FIlter keyword. It lists mExpanded,
// so derived classes show up along with those the caller named.
void QorUiPrEntitySet::printFilter()
{
  qorPromptMessage(11776);
  qorPromptMessage(11777, mRejectLocked ? "Yes" : "No");
  qorPromptMessage(11774);
  if (mExpanded.empty())
    qorPromptMessage(11775);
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
  // Must stay alive across the select() calls below, because the keyword callback finds this
  // prompt through it.
  const CurrentSetPrompt current(this);
  const std::string shown = displayPrompt();
  // With no prompt text the overload without messages is used.
  if (shown.empty())
    return mSelection.select(filter.get());
  // Kept in a local so that the pointer passed to select() stays valid during the call; an empty
  // remove prompt is passed as null.
  const std::string removing = mRemovePrompt.empty() ? "" : "\n" + mRemovePrompt + ": ";
  return mSelection.select(("\n" + shown + ": ").c_str(),
                           removing.empty() ? nullptr : removing.c_str(), filter.get());
}

int QorUiPrEntitySet::acquire()
{
  prepare();
  // Pre-selected objects answer the prompt outright, and no interactive selection follows.
  if (takePickfirst(false))
    return kQorPromptValue;
  KyResBufPtr filter = buildFilter();
  switch (selectOnce(filter)) {
  case QorKymoSelSet::kOk:
    // The ids must be copied out before the selection set is cleared.
    mSelection.getObjectIds(mIds);
    mSelection.clear();
    keepClassified();
    // The classification filter may have removed all that was picked, which then counts as no
    // answer.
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

// Takes over the filter and returns it with a layer condition (group 8) at the end. Placed after
// the "or>" it is a further condition: with LINE and CIRCLE in the group and "A*,B*" here, an
// object must be one of those types and also lie on a matching layer.
KyResBufPtr qorWithLayerWildcard(KyResBufPtr filter, const std::string& wildcard)
{
  // An empty pattern or "*" restricts nothing, so the filter goes back unchanged, and may be null.
  if (wildcard.empty() || wildcard == "*")
    return filter;
  resbuf* layer = kyutBuildList(8, wildcard.c_str(), 0);
  // Without a class filter the layer condition becomes the entire filter.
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
    // "A*,B*" prints two lines. At the last piece `comma` is npos, so the length passed to
    // substr() is larger than what remains and is cut to the end of the string.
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
  // Built once and reused in each round of the loop, as selectOnce() only reads it.
  KyResBufPtr filter = buildFilter();
  mSelection.setSingle(true, true);
  mSelection.setEverythingInAperture(true);
  while (true) {
    switch (selectOnce(filter)) {
    case QorKymoSelSet::kOk:
      mSelection.getObjectIds(mIds);
      mSelection.clear();
      // An accepted selection that yields no ids ends the prompt as failed, unlike an empty
      // answer, which may be asked again.
      return mIds.empty() ? kQorPromptFailed : kQorPromptValue;
    case QorKymoSelSet::kEmpty:
      mSelection.clear();
      // Without mAllowEmpty an empty answer leaves the switch but not the loop, so the user is
      // asked again.
      if (mAllowEmpty)
        return kQorPromptNone;
      break;
    case QorKymoSelSet::kModeless:
      // Unless the caller wants to hear of it, a modeless interruption just starts another round.
      if (mStopsOnModeless)
        return kQorPromptModeless;
      break;
    default:
      return kQorPromptFailed;
    }
  }
}

QorUiPrEntitySetSingleLayerWildcard::QorUiPrEntitySetSingleLayerWildcard(const char* message)
    : QorUiPrEntitySetSingle(message)
{
}

KyResBufPtr QorUiPrEntitySetSingleLayerWildcard::buildFilter()
{
  return qorWithLayerWildcard(QorUiPrEntitySet::buildFilter(), mWildcard);
}

void QorUiPrEntitySetSingleLayerWildcard::printFilter()
{
  QorUiPrEntitySet::printFilter();
  qorPrintLayerWildcard(mWildcard);
}

// --- parts of one object

QorUiPrSubentity::QorUiPrSubentity(const char* message) : QorUiPrEntitySet(message) {}

int QorUiPrSubentity::setEntity(KyDbObjectId id)
{
  // The object can be fixed once: a second call returns 3 and keeps the first. Afterwards
  // pickSubentity() refuses markers of any other object.
  if (!mEntity.isNull())
    return 3;
  mEntity = id;
  return 0;
}

int QorUiPrSubentity::highlightMarkers(KyDbObjectId id)
{
  QorDbEntity* entity = nullptr;
  // qorOpenEntity() hands back a plain pointer with no guard around it, so the entity must be
  // closed by hand.
  if (!mMarkers.empty() && qorOpenEntity(entity, id, KyDbOpenMode::eForRead) == Kymo::eOk) {
    entity->highlightSubentities(mMarkers);
    entity->close();
  }
  return 1;
}

// Works from the current mMarkers, so it has to run before that list changes; a marker already
// removed would stay highlighted.
int QorUiPrSubentity::unhighlightMarkers(KyDbObjectId id)
{
  QorDbEntity* entity = nullptr;
  if (!mMarkers.empty() && qorOpenEntity(entity, id, KyDbOpenMode::eForRead) == Kymo::eOk) {
    entity->unhighlightSubentities(mMarkers);
    entity->close();
  }
  return 1;
}

namespace {

/// A pick's entity, marker, point and view direction from selection details.
struct PickDetails {
  KyDbObjectId id;
  int marker = 0;
  KyGePoint3d point;
  // Stays the Z axis when the details carry no view direction.
  KyGeVector3d view = KyGeVector3d::kZAxis;
};

/// Reads (1 ENAME MARKER (0 POINT [VIEW])); false for any other form.
bool readPick(const resbuf* details, PickDetails& pick)
{
  // Steps through the list link by link, testing for its end and for the expected type before a
  // value is read. On false, `pick` may be partly filled and must not be used.
  const resbuf* at = details && details->restype == RTLB ? details->rbnext : nullptr;
  if (!at || at->restype != RTSHORT || at->resval.rint != 1)
    return false;
  at = at->rbnext;
  if (!at || at->restype != RTENAME || kydbGetObjectId(pick.id, at->resval.rlname) != Kymo::eOk)
    return false;
  at = at->rbnext;
  if (!at || at->restype != RTSHORT)
    return false;
  pick.marker = at->resval.rint;
  at = at->rbnext;
  // Each `at = at->rbnext` moves on inside the condition, and the order of the || terms ensures
  // that a null link is never followed.
  if (!at || at->restype != RTLB || !(at = at->rbnext) || at->restype != RTSHORT ||
      !(at = at->rbnext) || at->restype != RT3DPOINT)
    return false;
  pick.point = KyGePoint3d(at->resval.rpoint[0], at->resval.rpoint[1], at->resval.rpoint[2]);
  at = at->rbnext;
  if (at && at->restype == RT3DPOINT)
    pick.view = KyGeVector3d(at->resval.rpoint[0], at->resval.rpoint[1], at->resval.rpoint[2]);
  return true;
}

} // namespace

// Toggles the picked marker: a new one is added, one already held is removed, and both return 1.
// Unreadable details or a different object give 0 and leave the lists unchanged.
int QorUiPrSubentity::pickSubentity(int index)
{
  PickDetails pick;
  resbuf* raw = nullptr;
  ads_name set;
  mSelection.getName(set);
  const bool read = kyedSSNameXEx(&raw, set, index,
                                  kKyEdSSNameXViewDirection | kKyEdSSNameXMarker) == kKyEdNormal;
  const KyResBufPtr details(raw);
  if (!read || !readPick(details.get(), pick)) {
    qorPromptMessage(11839);
    return 0;
  }
  // The first pick settles which object the following markers must belong to.
  if (mEntity.isNull()) {
    mEntity = pick.id;
    mIds = {pick.id};
  } else if (pick.id != mEntity) {
    qorPromptMessage(11861);
    return 0;
  }
  // Highlighting is taken off with the old marker list and put back with the new one further down,
  // so a removed marker doesn't stay lit.
  unhighlightMarkers(mEntity);
  if (const auto at = std::ranges::find(mMarkers, pick.marker); at == mMarkers.end()) {
    // mMarkers, mPickPoints and mViewDirections run in parallel: entry i of each describes the
    // same pick.
    mMarkers.push_back(pick.marker);
    mPickPoints.push_back(pick.point);
    mViewDirections.push_back(pick.view);
    mPicked = 1;
  } else {
    // The position is worked out before the erase, which invalidates `at`. With markers {4, 7, 9},
    // picking 7 again gives i = 1 and leaves {4, 9}, and the same entry goes from the other two
    // lists.
    const auto i = at - mMarkers.begin();
    mMarkers.erase(at);
    mPickPoints.erase(mPickPoints.begin() + i);
    mViewDirections.erase(mViewDirections.begin() + i);
  }
  highlightMarkers(mEntity);
  return 1;
}

// All exits of acquire() pass through here, so no highlighting or selection set is left behind.
// The collected markers stay available to the caller.
int QorUiPrSubentity::finish(int status)
{
  unhighlightMarkers(mEntity);
  mSelection.clear();
  switch (status) {
  case QorKymoSelSet::kOk:
    // mIds stays empty when setEntity() named the object beforehand, so mEntity counts as an
    // answer too.
    return mIds.empty() && mEntity.isNull() ? kQorPromptFailed : kQorPromptValue;
  case QorKymoSelSet::kEmpty:
    return kQorPromptNone;
  case QorKymoSelSet::kModeless:
    return kQorPromptModeless;
  default:
    return kQorPromptFailed;
  }
}

int QorUiPrSubentity::acquire()
{
  prepare();
  mPicked = 0;
  // Subentity picks start without a pre-selection: it is cleared here, and takePickfirst() is not
  // called.
  mIgnorePickfirst = 1;
  kyedSSSetFirst(nullptr, nullptr);
  KyResBufPtr filter = buildFilter();
  mSelection.setSingle(true, false);
  mSelection.setEverythingInAperture(true);
  while (true) {
    // Each round starts with an empty set, so the new pick is at index 0, where pickSubentity(0)
    // reads it.
    mSelection.clear();
    // Reset before the selection, so that a value left by an earlier command isn't taken for this
    // round's result.
    qorSetSysVarInt("ERRNO", 0);
    switch (const int status = selectOnce(filter)) {
    case QorKymoSelSet::kEmpty: {
      int number = 0;
      // An empty result with any other ERRNO is a missed pick, and the user is asked again. From
      // here on the user pressed Enter.
      if (qorGetSysVarInt("ERRNO", &number) == 0 && number != kKyEdErrnoEmptyInput) {
        qorPromptMessage(11818);
        break;
      }
      // Enter confirms once the object is known, whether from a pick or from setEntity().
      // Otherwise it ends the prompt if mAllowNone is set, or else leads to another round.
      if (!mEntity.isNull())
        return finish(QorKymoSelSet::kOk);
      if (mAllowNone)
        return finish(status);
      break;
    }
    case QorKymoSelSet::kOk:
      // A refused pick leads to another round. With mKeepPicking accepted ones do too, until Enter
      // ends the series.
      if (pickSubentity(0) && !mKeepPicking)
        return finish(status);
      break;
    case QorKymoSelSet::kModeless:
      if (mStopsOnModeless)
        return finish(status);
      break;
    default:
      return finish(status);
    }
  }
}

// --- nested objects

QorUiPrNestedEntity::QorUiPrNestedEntity(const char* message, const char* keywords)
    : QorUiPrEntity(message, keywords)
{
}

// Gives 0 for an object outside any container, 1 for a nested one in the working database, and 2
// for a nested one that belongs to another database or can't be opened.
int QorUiPrNestedEntity::kind() const
{
  if (mContainers.empty())
    return 0;
  KyDbOpenGuard<KyDbEntity> entity(mId, KyDbOpenMode::eForRead);
  return entity && entity->database() == hostApplicationServices()->workingDatabase() ? 1 : 2;
}

// Lists the levels from the outermost container inwards and asks for one. With path {A, B}, A is
// 1, B is 2 and the picked object is 3. Returns -1 if the question isn't answered or the number is
// out of range.
int QorUiPrNestedEntity::chooseLevel(KyDbObjectId picked, const std::vector<KyDbObjectId>& path)
{
  std::string referenceName;
  qorGetClassDisplayName(KyDbBlockReference::desc(), referenceName);
  for (std::size_t i = 0; i < path.size(); ++i) {
    KyDbOpenGuard<KyDbBlockReference> reference(path[i], KyDbOpenMode::eForRead);
    // A container that isn't a readable block reference gives a null id, so no block opens and
    // text 11872 is shown in place of the name.
    KyDbOpenGuard<KyDbBlockTableRecord> block(
        reference ? reference->blockTableRecord() : KyDbObjectId(), KyDbOpenMode::eForRead);
    if (block)
      qorPromptMessage(11754, int(i + 1), referenceName, block->getName());
    else
      qorPromptMessage(11754, int(i + 1), referenceName, messageText(11872));
  }
  const int pickedLevel = int(path.size()) + 1;
  KyDbOpenGuard<KyDbEntity> object(picked, KyDbOpenMode::eForRead);
  std::string className;
  qorPromptMessage(11755, pickedLevel,
                   qorGetClassDisplayName(object ? object->isA() : nullptr, className));
  // The default answer is the picked object if it is a QorDbEntity, otherwise its innermost
  // container: 3 or 2 for a path of two.
  const bool family = object && object->isKindOf(QorDbEntity::desc());
  QorUiPrIntDef level(messageText(11826).c_str(), nullptr, kQorPositive,
                      family ? pickedLevel : pickedLevel - 1);
  if (level.acquire() != kQorPromptValue)
    return -1;
  if (level.value() < 1 || level.value() > pickedLevel) {
    qorPromptMessage(11772);
    return -1;
  }
  return level.value();
}

// Turns what was picked into what the prompt returns and trims `path`, outermost first, to the
// containers of that result. Returns 0, or a nonzero code for a refusal.
int QorUiPrNestedEntity::resolve(KyDbObjectId picked, std::vector<KyDbObjectId>& path,
                                 KyDbObjectId& result)
{
  result = picked;
  if (picked.isNull())
    return 3;
  // When block references are asked for and no level is to be chosen, the outermost reference is
  // the result, and it has no containers of its own.
  if (!path.empty() && !mChooseLevel && mClasses.asksFor(KyDbBlockReference::desc())) {
    result = path.front();
    path.clear();
  } else if (!path.empty() && mChooseLevel) {
    const int level = chooseLevel(picked, path);
    if (level < 0)
      return 180;
    if (level <= int(path.size())) {
      // The result is read before the path is cut. For path {A, B}, level 2 gives B with path {A},
      // level 1 gives A with an empty path, and level 3 skips this and keeps the picked object
      // with both containers.
      result = path[level - 1];
      path.resize(level - 1);
    }
  }
  // The class test applies to the result after the level is settled, not to the object under the
  // cursor.
  KyDbOpenGuard<KyDbEntity> entity(result, KyDbOpenMode::eForRead);
  if (!entity || !mClasses.accepts(entity->isA())) {
    qorPromptMessage(11840, mClasses.names());
    return 34;
  }
  // During a reference edit only what its working set holds may be the result.
  if (mWorkingSetOnly && outsideWorkingSet(path.empty() ? result : path.front()))
    return 2;
  return 0;
}

int QorUiPrNestedEntity::acquire()
{
  KyDbObjectId id;
  KyGePoint3d at;
  std::vector<KyDbObjectId> path;
  KyGeMatrix3d toWorld;
  return askPick(
      [&](const char* text) -> int {
        // Reset for each attempt, so containers or a viewport from an earlier pick don't survive a
        // failed one.
        mContainers.clear();
        mViewportId = KyDbObjectId();
        ads_name entity;
        double point[3] = {};
        std::vector<KyDbObjectId> innermostFirst;
        int marker = 0;
        const int result =
            mThroughViewports
                ? kyedNEntSelPEx(text, entity, point, toWorld, innermostFirst, 1, marker)
                : kyedNEntSelP(text, entity, point, toWorld, innermostFirst);
        if (result != kKyEdNormal)
          return result;
        at = KyGePoint3d(point[0], point[1], point[2]);
        // The host lists the containers innermost first; resolve() and mContainers expect the
        // outermost first.
        path.assign(innermostFirst.rbegin(), innermostFirst.rend());
        // When picking through viewports, the outermost entry may be the viewport. It is stored
        // separately and removed from the path, so that levels and containers count block
        // references only.
        if (mThroughViewports && !path.empty() &&
            KyDbOpenGuard<KyDbViewport>(path.front(), KyDbOpenMode::eForRead)) {
          mViewportId = path.front();
          path.erase(path.begin());
        }
        // If the name can't be converted, the id stays null and resolve() refuses it.
        KyDbObjectId picked;
        kydbGetObjectId(picked, entity);
        // A result the filter refuses ends the prompt.
        return resolve(picked, path, id) == 0 ? kKyEdNormal : kKyEdCancel;
      },
      [&] {
        // Tests the layer of the resolved object, which may be a container and not the object
        // under the cursor.
        if (mRejectLocked && onLockedLayer(id, true))
          return false;
        mPickPoint = at;
        mContainers = path;
        // The host supplies the matrix from the nested object's coordinates to world; the stored
        // one goes from world to the object.
        mTransform = toWorld.inverse();
        mId = id;
        return true;
      });
}

// --- nested selection sets

void QorUiNestedSSFilter::ssgetAddFilter(int, KyEdSelectionSetService& service,
                                         const std::vector<KyDbObjectId>&,
                                         const std::vector<KyDbObjectId>& adding)
{
  // Duplicates are allowed in the selection so that one object reached by two
  // references counts twice; the same path twice counts once.
  std::set<KyEdSelectionSetService::Names> held(service.selectedNames().begin(),
                                                service.selectedNames().end());
  for (int i = 0; i < int(adding.size()); ++i) {
    KyEdSelectionSetService::Names names;
    const bool named = service.ssNameX(i, names) == Kymo::eOk && !names.empty();
    // The order matters: names.front() is reached only if there are names. Inserting into `held`
    // as the loop runs also catches the same path occurring twice within one batch.
    if (!named || !held.insert(names).second ||
        !mPrompt.accepts(names.front(), containersOf(names)))
      service.remove(i);
  }
}

QorUiPrNestedEntitySet::QorUiPrNestedEntitySet(const char* message, const char* keywords)
    : QorUiPrBase(message, keywords)
{
}

QorUiPrNestedEntitySet::~QorUiPrNestedEntitySet() = default;

// An index out of range gives a null id.
KyDbObjectId QorUiPrNestedEntitySet::objectIdAt(int index) const
{
  return index >= 0 && index < pathCount() ? mPaths[index].objectId : KyDbObjectId();
}

int QorUiPrNestedEntitySet::pathAt(int index, std::vector<KyDbObjectId>& containers) const
{
  // Returns 3 for an index out of range and leaves `containers` as it was.
  if (index < 0 || index >= pathCount())
    return 3;
  containers = mPaths[index].containers;
  return 0;
}

int QorUiPrNestedEntitySet::kindAt(int index) const
{
  // An index out of range also gives 0, the value of a top-level object, so check the index first
  // if the difference matters.
  return index >= 0 && index < int(mKinds.size()) ? mKinds[index] : 0;
}

KyGeMatrix3d QorUiPrNestedEntitySet::transformAt(int index) const
{
  // Starts as the identity, which is also the answer for a bad index or an object without
  // containers. Multiplying from the outermost inwards gives outer * inner, so a point is first
  // moved by the inner reference and then by the outer one.
  KyGeMatrix3d toWorld;
  if (index < 0 || index >= pathCount())
    return toWorld;
  // The host's block transform already moves the block's origin to the
  // reference's insertion point, so it is the whole step of one container.
  for (KyDbObjectId container : mPaths[index].containers)
    if (KyDbOpenGuard<KyDbBlockReference> reference(container, KyDbOpenMode::eForRead); reference)
      toWorld = toWorld * reference->blockTransform();
  return toWorld;
}

KyGeMatrix3d QorUiPrNestedEntitySet::inverseTransformAt(int index) const
{
  return transformAt(index).inverse();
}

// Called by the selection filter for each object about to join, so it refuses without printing. It
// looks at the object's own layer, not at those of its containers.
bool QorUiPrNestedEntitySet::accepts(KyDbObjectId id,
                                     const std::vector<KyDbObjectId>& containers) const
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  if (mRejectLocked && onLockedLayer(*entity.get(), false))
    return false;
  if (!mExpanded.empty() && std::ranges::find(mExpanded, entity->isA()) == mExpanded.end())
    return false;
  // For a nested object it is the outermost container that must belong to the working set, as in
  // resolve().
  return !(mWorkingSetOnly && outsideWorkingSet(containers.empty() ? id : containers.front()));
}

bool QorUiPrNestedEntitySet::takePickfirst()
{
  const PickfirstRules rules{mExpanded, mRejectLocked != 0, mIgnorePickfirst != 0,
                             mKeepPickfirst != 0, mWorkingSetOnly != 0};
  std::vector<KyDbObjectId> taken;
  if (!takePickfirstObjects(rules, false, taken))
    return false;
  for (KyDbObjectId id : taken) {
    // Pre-selected objects are recorded as top-level ones, with no containers and kind 0. mPaths
    // and mKinds must grow together because they share an index.
    mPaths.push_back({id, {}});
    mKinds.push_back(0);
  }
  return true;
}

void QorUiPrNestedEntitySet::collect()
{
  ads_name set;
  mSelection.getName(set);
  // Stays 0 if the length can't be read, and the loop then does nothing.
  std::int32_t length = 0;
  kyedSSLength(set, &length);
  const KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  for (std::int32_t i = 0; i < length; ++i) {
    const std::vector<KyDbObjectId> names = memberNames(set, i);
    if (names.empty())
      continue;
    KyDbOpenGuard<KyDbEntity> entity(names.front(), KyDbOpenMode::eForRead);
    // Repeats the class test, which also covers the case in which NestedSelectionScope found no
    // input point manager and attached no filter.
    if (!entity ||
        (!mExpanded.empty() && std::ranges::find(mExpanded, entity->isA()) == mExpanded.end()))
      continue;
    mPaths.push_back({names.front(), containersOf(names)});
    // An object from another database is 2 whether nested or not; within the working database it
    // is 0 without containers and 1 with them.
    mKinds.push_back(entity->database() != working ? 2 : mPaths.back().containers.empty() ? 0 : 1);
  }
}

int QorUiPrNestedEntitySet::select()
{
  mSelection.setKeywordCallback(keywordString().c_str(), nestedKeyword);
  mSelection.setNested(true);
  mSelection.setOptionC(mOptionC != 0);
  mSelection.setOptionP(mOptionP != 0);
  // Keeps an error distinct from an empty selection, which lets acquire() check whether a keyword
  // was the cause.
  mSelection.setEmptyOnError(false);
  // Has to live until select() returns, since the filter and the keyword callback both depend on
  // it.
  const NestedSelectionScope scope(this, mFilter);
  const std::string shown = displayPrompt();
  if (shown.empty())
    return mSelection.select(nullptr);
  return mSelection.select(("\n" + shown + ": ").c_str(), nullptr, nullptr);
}

int QorUiPrNestedEntitySet::acquire()
{
  // Cleared first, because a keyword left from an earlier run would be taken for the answer to
  // this one.
  mKeyword.clear();
  mPaths.clear();
  mKinds.clear();
  mExpanded = mClasses.expanded();
  if (takePickfirst())
    return kQorPromptValue;
  switch (select()) {
  case QorKymoSelSet::kOk:
    // A keyword takes precedence over objects already selected; those are dropped without being
    // collected.
    if (!mKeyword.empty()) {
      mSelection.clear();
      return kQorPromptKeyword;
    }
    // Reads paths and kinds from the live selection set, so it must come before clear().
    collect();
    mSelection.clear();
    return mPaths.empty() ? kQorPromptNone : kQorPromptValue;
  case QorKymoSelSet::kEmpty:
    mSelection.clear();
    return kQorPromptNone;
  case QorKymoSelSet::kModeless:
    return kQorPromptModeless;
  case QorKymoSelSet::kError:
    // A keyword can also end the selection as an error; without one, the error counts as no
    // answer.
    return mKeyword.empty() ? kQorPromptNone : kQorPromptKeyword;
  default:
    return kQorPromptFailed;
  }
}
