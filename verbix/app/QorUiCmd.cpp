// QorUiCmd.cpp - command groups, the command manager's routing and its
// merged context menus.
#include "QorUiCmd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbEntity.h"
#include "KyEdSelection.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppKpx.h"
#include "QorCommandSending.h"
#include "QorDbAccessUtils.h"
#include "QorDict.h"
#include "QorResourceManager.h"
#include "QorRmResourceModule.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiMenu.h"
#include "QorVerbixApp.h"

// ---- command group ----

void QorUiCmd::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // Appends rather than replaces, so an override can call this and then add classes of its own.
  // Because routing climbs the parents of a class, a group left at this default is also reached
  // for classes derived from `KyDbEntity`.
  classes.push_back(KyDbEntity::desc());
}

void QorUiCmd::addCommand(const char* globalName, unsigned localNameId,
                          KyEdCommandFunction function, int flags)
{
  if (!mApplication)
    return;
  // The local name and the filter are checked before the command stack is looked up, so a command
  // dropped by either one leaves no message and no trace.
  std::string localName;
  if (!QorResourceManager::loadString(localName, mApplication->appName(), localNameId))
    return;
  if (!mApplication->isCommandAllowed(globalName))
    return;
  auto* stack = KyEdCommandStack::cast(kyrxSysRegistry()->at("KYMO_REGISTERED_COMMANDS"));
  // A missing stack is turned into `eInvalidInput`, so it takes the same reporting path below as a
  // refusal by the host. `function` is moved from only when there is a stack to receive it.
  const Kymo::ErrorStatus es =
      stack ? stack->addCommand(mApplication->appName().c_str(), globalName, localName.c_str(),
                                flags, std::move(function), nullptr, -1, nullptr, nullptr)
            : Kymo::eInvalidInput;
  if (es == Kymo::eOk)
    return;
  qorPrintMessage(qorVerbixAppName(), 11699, globalName ? globalName : "");
  qorTraceErrorStatus(es);
}

std::unique_ptr<QorUiMenu> QorUiCmd::loadMenu(unsigned menuId) const
{
  if (!mApplication)
    return nullptr;
  const auto resources =
      QorRmResourceModule::open(mApplication->appName(), qorGetLanguageAbbreviation());
  std::string text;
  std::string error;
  // Missing resources and a failed read end quietly with null; only text that was read but could
  // not be parsed is reported, together with the parser's reason.
  if (!resources || !resources->read(static_cast<int>(menuId), ".menu", text, error))
    return nullptr;
  std::unique_ptr<QorUiMenu> menu = QorUiMenu::fromText(text, error);
  if (!menu)
    qorPrintMessage(qorVerbixAppName(), 11701, menuId, mApplication->appName().c_str(),
                    error.c_str());
  return menu;
}

void QorUiCmd::loadString(std::string& out, unsigned id) const
{
  // Cleared first so that a group without an application, which skips the load, gives an empty
  // string and not the caller's old text. `sendCommandString` tests for that empty result.
  out.clear();
  if (mApplication)
    QorResourceManager::loadString(out, mApplication->appName(), id);
}

bool QorUiCmd::sendCommandString(unsigned textId, bool activate) const
{
  if (textId == 0)
    return false;
  std::string text;
  loadString(text, textId);
  if (text.empty())
    return false;
  qorSendCommandString(text, activate);
  return true;
}

int qorEditInPropertyPalette(const KyDbObjectIdArray& ids)
{
  ads_name set{};
  // This call makes the empty set that the loop fills. From here on the set must reach
  // `kyedSSFree`, so there is no early return between the two.
  if (kyedSSAdd(nullptr, nullptr, set) != kKyEdNormal)
    return 0;
  std::int32_t added = 0;
  for (const KyDbObjectId& id : ids) {
    ads_name entity{};
    // Null and erased ids are passed over without failing the call, and `added` counts only what
    // went into the set. That count is what the final comparison relies on.
    if (!id.isNull() && !id.isErased() && kydbGetAdsName(entity, id) == Kymo::eOk &&
        kyedSSAdd(entity, set, set) == kKyEdNormal)
      ++added;
  }
  // An empty set would clear what the user had selected, for nothing.
  const bool selected = added > 0 && kyedSSSetFirst(set, set) == kKyEdNormal;
  kyedSSFree(set);
  // The palette lists the pick-first selection: it took them when that holds them all.
  std::vector<KyDbObjectId> listed;
  // Only a full match gives 1: with three entities added and two listed the result is 0.
  // `std::cmp_equal` compares the unsigned size with the signed count without a sign conversion.
  return selected && kyedGetCurrentSelectionSet(listed) == kKyEdNormal &&
                 std::cmp_equal(listed.size(), added)
             ? 1
             : 0;
}

void qorEraseObjects(const KyDbObjectIdArray& ids)
{
  int locked = 0;
  for (KyDbObjectId id : ids) {
    // The guard lives for one pass of the loop, so an entity is released before the next is
    // opened. A failed open or erase is traced and the loop goes on with the remaining ids.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    if (entity.status() == Kymo::eWasOpenForNotify)
      ++locked;
    else if (!entity)
      qorTraceErrorStatus(entity.status());
    else if (const Kymo::ErrorStatus es = entity->erase(); es != Kymo::eOk)
      qorTraceErrorStatus(es);
  }
  if (locked == 0)
    return;
  std::string count;
  qorPrintMessage(qorVerbixAppName(), 11731, qorFormatInt(locked, count).c_str());
}

// ---- command manager: routing ----

namespace {

// Class-chain walk: the class's groups, then its parent's, never the root's.
template <class Ask>
bool walkChain(const std::map<const KyRxClass*, std::vector<QorUiCmd*>>& map, const KyRxClass* cls,
               Ask ask)
{
  // Groups of one class are asked in the order they were added, and the first true answer ends the
  // whole walk, parents included. A group registered for `KyRxObject` itself is never reached this
  // way, since the loop stops before the root.
  for (; cls && cls != KyRxObject::desc(); cls = cls->myParent())
    if (auto it = map.find(cls); it != map.end())
      for (QorUiCmd* group : it->second)
        if (ask(group))
          return true;
  return false;
}

/// The objects' drawing made the current document; false when they lie in
/// several drawings or it can't be made current.
bool makeDocumentCurrent(const KyDbObjectIdArray& ids)
{
  KyDbDatabase* database = qorGetCommonDatabase(ids);
  // A null database with ids present means there is no single drawing to switch to. An empty list
  // passes as true and leaves the current document as it is.
  if (!database && !ids.empty())
    return false;
  if (database) {
    KyApDocManager* documents = kyDocManagerPtr();
    KyApDocument* doc = documents->document(database);
    // Switching is tried only when the drawing has a document and it isn't current already. A
    // database without a document counts as success, so requests on it are still routed.
    if (doc && doc != documents->curDocument() && documents->setCurDocument(doc) != Kymo::eOk)
      return false;
  }
  return true;
}

} // namespace

void QorUiCmdMgr::addGroup(QorUiCmd* group)
{
  std::vector<const KyRxClass*> classes;
  group->getApplicableClasses(classes);
  for (const KyRxClass* cls : classes) {
    std::vector<QorUiCmd*>& groups = mClassMap[cls];
    // The same group is kept once per class, even if its class list names a class twice or it is
    // added again. Otherwise it would be asked twice and its menu merged twice.
    if (std::ranges::find(groups, group) == groups.end())
      groups.push_back(group);
  }
}

void QorUiCmdMgr::removeGroup(QorUiCmd* group)
{
  // The group is asked for its classes again, so it must still be alive and must give the classes
  // it gave to `addGroup`; a class left out now would keep a pointer to the group.
  std::vector<const KyRxClass*> classes;
  group->getApplicableClasses(classes);
  for (const KyRxClass* cls : classes) {
    auto it = mClassMap.find(cls);
    if (it == mClassMap.end())
      continue;
    std::erase(it->second, group);
    // An emptied entry is dropped so that `groupsForClass` answers `eInvalidInput` for a class
    // without groups instead of success with an empty list.
    if (it->second.empty())
      mClassMap.erase(it);
  }
  // A merged menu must not route to a group that is gone.
  std::erase_if(mMenuCommands, [group](const auto& entry) { return entry.second.group == group; });
}

Kymo::ErrorStatus QorUiCmdMgr::groupsForClass(const KyRxClass* cls,
                                              std::vector<QorUiCmd*>& out) const
{
  const auto it = mClassMap.find(cls);
  if (it == mClassMap.end())
    return Kymo::eInvalidInput;
  out = it->second;
  return Kymo::eOk;
}

bool QorUiCmdMgr::classAction(const KyRxClass* cls, const KyRxClass* other, int action,
                              std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
  // Only groups registered for exactly this class are asked, in order until one returns true.
  // Unlike the object and selection requests, this lookup doesn't climb to the parents.
  const auto it = mClassMap.find(cls);
  if (it == mClassMap.end())
    return false;
  return std::ranges::any_of(it->second, [&](QorUiCmd* group) {
    return group->handleClassAction(cls, other, action, a, b, c);
  });
}

bool QorUiCmdMgr::queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                   bool* allowed)
{
  const auto it = mClassMap.find(cls);
  if (it == mClassMap.end())
    return false;
  return std::ranges::any_of(it->second, [&](QorUiCmd* group) {
    return group->queryClassAction(cls, other, action, allowed);
  });
}

bool QorUiCmdMgr::objectRequest(KyRxObject* object, int value, bool* result)
{
  *result = true;
  if (!object)
    return false;
  return walkChain(mClassMap, object->isA(), [&](QorUiCmd* group) {
    return group->handleObjectRequest(object, value, result);
  });
}

bool QorUiCmdMgr::editDictionary(QorDict& dictionary, CWnd* parent, bool* handled)
{
  *handled = true;
  return walkChain(mClassMap, dictionary.isA(), [&](QorUiCmd* group) {
    return group->editDictionary(&dictionary, parent, handled);
  });
}

bool QorUiCmdMgr::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                              bool* handled)
{
  *handled = true;
  // The switch comes before any group is asked, so that groups work in the objects' drawing. When
  // it fails the result is false while `*handled` is already true, so callers must test the return
  // value first.
  if (!makeDocumentCurrent(ids))
    return false;
  return walkChain(mClassMap, cls,
                   [&](QorUiCmd* group) { return group->editObjects(cls, ids, parent, handled); });
}

bool QorUiCmdMgr::selectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                                   bool* result)
{
  *result = true;
  if (!makeDocumentCurrent(ids))
    return false;
  return walkChain(mClassMap, cls, [&](QorUiCmd* group) {
    return group->handleSelectionRequest(cls, ids, value, result);
  });
}

bool QorUiCmdMgr::acceptsObject(KyRxObject* object, bool flag)
{
  if (!object)
    return false;
  bool accepted = false;
  // The walk's own result is ignored because it also ends on a refusal; `accepted` holds the
  // answer. If a group says no for `flag` false but yes for true, the walk stops there with
  // `accepted` still false. If it says no to both, the next group or the parent class is asked.
  walkChain(mClassMap, object->isA(), [&](QorUiCmd* group) {
    if (group->acceptsObject(object, flag))
      return accepted = true;
    // The group serves the object but refuses: its ancestors are not asked.
    return group->acceptsObject(object, true);
  });
  return accepted;
}

int QorUiCmdMgr::approveObject(KyRxObject* object)
{
  int answer = 1;
  if (!object)
    return answer;
  // The last group asked decides unless one refuses: answers 3 then 1 give 1, while a 0 ends the
  // walk at once and is returned. With no group for the class chain, or a null object, the answer
  // stays 1.
  walkChain(mClassMap, object->isA(), [&](QorUiCmd* group) {
    answer = group->approveObject(object);
    return answer == 0;
  });
  return answer;
}

// ---- command manager: merged context menus ----

std::unique_ptr<QorUiMenu> QorUiCmdMgr::buildContextMenu(const KyRxClass* cls,
                                                         const KyDbObjectIdArray& ids)
{
  auto menu = std::make_unique<QorUiMenu>();
  // Numbering restarts and the old routes are dropped with each build, so ids from an earlier
  // merged menu must not be dispatched after this point.
  mNextMenuId = kFirstMenuId;
  mMenuCommands.clear();
  const bool added = collect(cls, ids, *menu);
  // Sorting runs on the finished top level only; submenus keep the order their group gave them.
  // Ids are already assigned by now and move along with their items.
  tidy(*menu);
  if (!added)
    return nullptr;
  return menu;
}

void QorUiCmdMgr::dispatchMenuCommand(unsigned menuId)
{
  const auto it = mMenuCommands.find(static_cast<std::uint16_t>(menuId));
  // The range test guards the narrowing cast in the lookup: 77536 would shrink to 12000 and hit
  // the first item's route.
  if (menuId <= 0xFFFF && it != mMenuCommands.end())
    it->second.group->onContextMenuCommand(it->second.groupItemId);
}

// Ancestors' items come first; one separator at most divides a class level
// from the levels above it.
bool QorUiCmdMgr::collect(const KyRxClass* cls, const KyDbObjectIdArray& ids, QorUiMenu& menu)
{
  if (!cls || cls == KyRxObject::desc())
    return false;
  // True when the levels above put in a menu, so a separator is owed before this class adds its
  // own. It is appended only once a group really returns a menu, which avoids a stray line for a
  // class that offers none. With A from the parent and B and C from two groups here, the result is
  // A, separator, B, C.
  bool pendingSeparator = collect(cls->myParent(), ids, menu);
  bool added = false;
  const auto it = mClassMap.find(cls);
  if (it == mClassMap.end())
    return pendingSeparator;
  // A group removed while it builds its menu must not end the walk early.
  const std::vector<QorUiCmd*> groups = it->second;
  for (QorUiCmd* group : groups) {
    const std::unique_ptr<QorUiMenu> own = group->getContextMenu(cls, ids);
    if (!own)
      continue;
    if (pendingSeparator) {
      menu.appendSeparator();
      pendingSeparator = false;
    }
    added = true;
    merge(menu, *own, group);
  }
  // A separator still owed means the ancestors added something and this level didn't, so the
  // caller must still be told that the menu has content.
  return added || pendingSeparator;
}

void QorUiCmdMgr::merge(QorUiMenu& target, const QorUiMenu& source, QorUiCmd* owner)
{
  for (std::size_t i = 0; i < source.items().size(); ++i)
    appendItem(target, source, i, owner);
}

void QorUiCmdMgr::appendItem(QorUiMenu& target, const QorUiMenu& source, std::size_t position,
                             QorUiCmd* owner)
{
  const QorUiMenuItem& from = source.items()[position];
  if (from.popup) {
    // An empty submenu is left out, as it would open to nothing.
    if (from.popup->items().empty())
      return;
    QorUiMenuItem popup;
    popup.popup = std::make_shared<QorUiMenu>();
    merge(*popup.popup, *from.popup, owner);
    // The low byte keeps flags such as grayed and checked, while higher ones such as
    // `MF_SEPARATOR` are cut off. A popup gets no route, because only its leaf items are chosen.
    popup.state = (from.state & 0xFF) | MF_POPUP;
    popup.text = from.text;
    popup.data = from.data;
    target.append(std::move(popup));
    return;
  }
  if (from.text.empty()) {
    if (from.isSeparator())
      target.appendSeparator();
    return;
  }
  // Groups number their items independently, so each leaf gets a fresh id here. Items 5 and 6 of
  // one group and 5 of another become 12000, 12001 and 12002, and the map leads each back to its
  // group and own id.
  mMenuCommands[mNextMenuId] = {from.id, owner};
  QorUiMenuItem item = from;
  item.id = mNextMenuId++;
  target.append(std::move(item));
}

// The item keeps its text, state, data and id, so its routing stays.
void QorUiCmdMgr::moveToEnd(QorUiMenu& menu, std::size_t position)
{
  std::vector<QorUiMenuItem>& items = menu.items();
  // The item is moved out before the erase, which shifts later items down by one. Positions held
  // by the caller are stale afterwards, so `tidy` starts its scan again.
  QorUiMenuItem moved = std::move(items[position]);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
  items.push_back(std::move(moved));
}

void QorUiCmdMgr::tidy(QorUiMenu& menu)
{
  std::vector<QorUiMenuItem>& items = menu.items();
  // Each pass moves one section behind a separator at the end, so section 0 stays in front and the
  // others follow in rising order. Items A, B, C of sections 2, 0, 1 end as B, separator, C,
  // separator, A. Separators carry data 0 and are therefore never moved with a section.
  for (unsigned section = 1; section <= 15; ++section) {
    if (!items.empty() && !items.back().isSeparator())
      menu.appendSeparator();
    std::stable_partition(items.begin(), items.end(), [section](const QorUiMenuItem& item) {
      return item.section() != section;
    });
    for (bool moved = true; moved;) {
      moved = false;
      // Orders the section by rank: data 0x21 and 0x11 are both section 1 with ranks 2 and 1, so
      // the first goes to the end and the scan restarts.
      for (std::size_t i = 0; i + 1 < items.size(); ++i)
        if (items[i].section() == section && items[i + 1].section() == section &&
            items[i + 1].rank() < items[i].rank()) {
          moveToEnd(menu, i);
          moved = true;
          break;
        }
    }
  }
  // The index stays put after an erase, so a run of any length shrinks to one separator. That is
  // why a single check at each end is enough afterwards.
  for (std::size_t i = 0; i + 1 < items.size();)
    if (items[i].isSeparator() && items[i + 1].isSeparator())
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  if (!items.empty() && items.front().isSeparator())
    items.erase(items.begin());
  if (!items.empty() && items.back().isSeparator())
    items.pop_back();
}
