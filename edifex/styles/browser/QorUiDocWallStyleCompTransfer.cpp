// QorUiDocWallStyleCompTransfer.cpp - wall style components carried between
// styles and drawings: the transfer data built from a view's selection,
// dragged or put on the clipboard, and dropped components copied into the
// current style from a copy of their style made in the current drawing.
#include <algorithm>
#include <set>
#include <utility>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "KyWinClipboard.h"
#include "KyWinUser.h"
#include "QorClipBlocks.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispProps.h"
#include "QorDbWallStyle.h"
#include "QorDocumentLock.h"
#include "QorDrawingUnits.h"
#include "QorEdifexStyles.h"
#include "QorOverride.h"
#include "QorRmWindows.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiWallStyleBrowserTree.h"
#include "QorUiWallStyleCompDropData.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUiWallStyleListView.h"

namespace {

using Data = QorUiWallStyleCompDropData;

// Carries wall style components from a view's selection to the clipboard and from there, or from a
// drag, into the current style. `copyComponents` describes the selection as records of drawing,
// style name and positions. `paste` and the two drop methods all end in `dropComponents`, which
// takes one record at a time: `insertDroppedComponents` copies the source style into the current
// drawing, clones the wanted components out of it and drops the copy's entry again, and a move
// then removes the originals. Records hold raw drawing pointers, so a static set of live documents
// tells which drawings may still be used.
std::set<const QorUiDocWallStyleCompBase*>& liveDocuments()
{
  // Built at the first call, so it is there for a document that registers during start-up too.
  static std::set<const QorUiDocWallStyleCompBase*> documents;
  return documents;
}

/// The display properties that the style's overrides use.
KyDbObjectIdArray overridePropsIds(KyDbObjectId styleId)
{
  KyDbObjectIdArray ids;
  QorWallStyleAccess style(styleId, KyDbOpenMode::eForRead);
  // Testing the accessor in the loop condition makes a style that can't be opened yield an empty
  // list.
  for (int i = 0; style && i < style->overrideCount(); ++i)
    if (const auto* found = QorOverrideDispProps::cast(style->getOverride(i)))
      ids.push_back(found->dispPropsId());
  return ids;
}

/// A record of every component of the named style of the drawing.
Data wholeStyle(KyDbDatabase* drawing, const std::string& name)
{
  Data record({}, Data::kComponents);
  record.drawing = drawing;
  record.styleName = name;
  QorWallStyleAccess style(QorUiDocWallStyleCompBase::findStyleByName(name, drawing),
                           KyDbOpenMode::eForRead);
  // An unknown name or a style that won't open gives a record without positions, not a failure.
  for (int i = 0; style && i < style->componentCount(); ++i)
    record.positions.push_back(i);
  return record;
}

/// The records' ids of the drawing's wall style dictionary.
KyDbObjectIdArray styleRecordIds(QorDictWallStyle& styles)
{
  KyDbObjectIdArray ids;
  styles.getRecordIds(ids);
  return ids;
}

} // namespace

bool QorUiDocWallStyleCompBase::isKnownDrawing(KyDbDatabase* database)
{
  // Only compares pointers and never follows the one passed in, so it may be asked about a drawing
  // that has since been closed. Null is never known.
  for (const QorUiDocWallStyleCompBase* doc : liveDocuments())
    for (int i = 0; database && i < doc->databaseCount(); ++i)
      if (doc->databaseAt(i) == database)
        return true;
  return false;
}

void QorUiDocWallStyleCompBase::registerLive(bool live)
{
  // A document must be taken out before it is destroyed, as `isKnownDrawing` calls into every
  // entry of the set.
  if (live)
    liveDocuments().insert(this);
  else
    liveDocuments().erase(this);
}

void QorUiDocWallStyleCompBase::forgetClosedDrawing(KyDbDatabase* database)
{
  const unsigned format = qorWallStyleCompClipFormat();
  // Read before the drawing is forgotten: the same bytes are tried again afterwards, and their
  // failing then is the sign that the block must go.
  const auto before = qorClipboardBlock(format);
  qorForgetWallStyleCompDrawing(database);
  QorUiWallStyleCompDropDataArray data;
  // A block this process could read until now names the closed drawing.
  if (before && !data.read(before->data(), before->size()) && OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

bool QorUiDocWallStyleCompBase::copyComponents(CView* view, int mode, LPARAM item)
{
  // The owner's window goes into the data, and `dropEffect` later compares it to tell the
  // browser's own components from another's. What `item` means depends on the view: a tree item,
  // or 0 for the selected one, in the tree; a component index, or a negative number for the
  // current one, in the grid. The list ignores it and takes its selected row.
  QorUiWallStyleCompDropDataArray data(mOwner ? mOwner->GetSafeHwnd() : nullptr);
  if (auto* tree = dynamic_cast<QorUiWallStyleBrowserTree*>(view)) {
    CTreeCtrl& control = tree->GetTreeCtrl();
    auto treeItem = reinterpret_cast<HTREEITEM>(item);
    if (!treeItem)
      treeItem = control.GetSelectedItem();
    if (!treeItem)
      return false;
    KyDbDatabase* drawing = tree->drawingOfItem(treeItem);
    switch (tree->itemKind(treeItem)) {
    case QorUiWallStyleBrowserTree::kStyleItem:
      // A style without components transfers empty data.
      if (control.GetChildItem(treeItem))
        data.add(wholeStyle(drawing, control.GetItemText(treeItem).str()));
      break;
    case QorUiWallStyleBrowserTree::kComponentItem: {
      Data record({tree->componentIndexOfItem(treeItem)}, Data::kComponents);
      record.drawing = drawing;
      // A component's parent item in the tree is its style, and the item's text is the name by
      // which the drop finds the style again.
      record.styleName = control.GetItemText(control.GetParentItem(treeItem)).str();
      data.add(record);
      break;
    }
    default:
      return false;
    }
  } else if (auto* list = dynamic_cast<QorUiWallStyleListView*>(view)) {
    const int row = list->selectedRow();
    if (row < 0)
      return false;
    data.add(wholeStyle(mCurrentDatabase, list->GetListCtrl().GetItemText(row, 0).str()));
  } else if (dynamic_cast<QorUiWallStyleCompGridView*>(view)) {
    Data record({item < 0 ? mCurrentComponent : int(item)}, Data::kComponents);
    record.drawing = mCurrentDatabase;
    record.styleName = currentStyleName();
    data.add(record);
  } else {
    return false;
  }
  qorOfferClipBlock(qorWallStyleCompClipFormat(), data.bytes(), mode);
  return true;
}

bool QorUiDocWallStyleCompBase::canPaste() const
{
  const unsigned format = qorWallStyleCompClipFormat();
  // Only tells that a block of the format is there. `paste` can still refuse it when it can't be
  // read or the target doesn't accept it.
  return format && IsClipboardFormatAvailable(format);
}

bool QorUiDocWallStyleCompBase::paste(CView* view, POINT point)
{
  auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(view);
  // The block is copied out and parsed anew at each paste, because its drawing may have been
  // closed since the copy.
  const auto bytes = qorClipboardBlock(qorWallStyleCompClipFormat());
  QorUiWallStyleCompDropDataArray data;
  if (!grid || !bytes || !data.read(bytes->data(), bytes->size()))
    return false;
  ::ScreenToClient(grid->GetSafeHwnd(), &point);
  // `point` arrives in screen coordinates and has just been converted; the grid looks up the
  // target row in its own client coordinates.
  const Data target = grid->dropTargetRecord(data, point);
  if (!data.canAccept(target))
    return false;
  const bool dropped = grid->dropCopy(data, target);
  grid->clearDropHighlight();
  ::InvalidateRect(grid->GetSafeHwnd(), nullptr, TRUE);
  return dropped;
}

bool QorUiDocWallStyleCompBase::dropComponentsCopy(CView*,
                                                   const QorUiWallStyleCompDropDataArray& data,
                                                   const QorUiWallStyleCompDropData& target,
                                                   int after)
{
  return dropComponents(data, target, after, false);
}

bool QorUiDocWallStyleCompBase::dropComponentsMove(CView*,
                                                   const QorUiWallStyleCompDropDataArray& data,
                                                   const QorUiWallStyleCompDropData& target,
                                                   int after)
{
  return dropComponents(data, target, after, true);
}

bool QorUiDocWallStyleCompBase::dropComponents(const QorUiWallStyleCompDropDataArray& data,
                                               const QorUiWallStyleCompDropData& target, int after,
                                               bool move)
{
  // One record that fails doesn't stop the others: they are still inserted, and the result is
  // false all the same.
  bool dropped = true;
  for (int i = 0; i < data.count(); ++i) {
    const Data& item = data.at(i);
    // The index of the last component inserted, or -1 when the kinds don't match or nothing went
    // in.
    const int last = item.itemKind() == Data::kComponents && target.itemKind() == Data::kComponents
                         ? insertDroppedComponents(item, after)
                         : -1;
    if (last < 0) {
      dropped = false;
      continue;
    }
    // Only components of the current style leave their old places.
    if (move && item.drawing == mCurrentDatabase &&
        findStyleByName(item.styleName, mCurrentDatabase) == mCurrentStyle)
      removeMovedOriginals(item.positions, after, last);
    else
      sendIndex(nullptr, kHintComponentsInserted, last);
  }
  return dropped;
}

void QorUiDocWallStyleCompBase::removeMovedOriginals(const std::vector<int>& positions, int after,
                                                     int last)
{
  // The clones stand at after + 1 on, so an original behind them moved by
  // their number. From the back, so that no removal shifts another.
  const int inserted = int(positions.size());
  // Moving positions 1 and 4 behind 2 puts the clones at 3 and 4, so `last` is 4. The original at
  // 1 stays at 1 and the one at 4 is now at 6. Removing 6 and then 1 leaves the clones at 2 and 3.
  std::vector<int> olds;
  for (const int position : positions)
    olds.push_back(position <= after ? position : position + inserted);
  std::sort(olds.rbegin(), olds.rend());
  int newest = last;
  for (const int old : olds) {
    removeComponent(old, false);
    // A removal in front of the last clone pulls it one place forward. In the example 6 changes
    // nothing and 1 turns 4 into 3.
    if (old < newest)
      --newest;
  }
  // The removals were made with false as their second argument, so the current component is set
  // and the views are told here, once, when all indexes are final.
  mCurrentComponent = newest;
  sendIndex(nullptr, kHintStyleReloaded, newest);
}

int QorUiDocWallStyleCompBase::insertDroppedComponents(const QorUiWallStyleCompDropData& item,
                                                       int after)
{
  KyDbDatabase* source = item.drawing;
  KyDbDatabase* target = mCurrentDatabase;
  // The source pointer may come from old clipboard data, so it must be known before anything is
  // called on it.
  if (!source || !target || !isKnownDrawing(source))
    return -1;
  const KyDbObjectId sourceStyle = findStyleByName(item.styleName, source);
  if (sourceStyle.isNull())
    return -1;
  KyDbTransactionManager* transactions = target->transactionManager();
  if (transactions)
    transactions->startTransaction();
  // Returns the failure value itself, so that each early exit undoes the transaction and leaves in
  // one statement. It is of use only until `endTransaction` below.
  const auto abort = [&] {
    if (transactions)
      transactions->abortTransaction();
    return -1;
  };
  QorDocLockWrite sourceLock(source), targetLock(target);
  if (sourceLock.lock(true) != Kymo::eOk || targetLock.lock(true) != Kymo::eOk)
    return abort();
  QorDictWallStyle styles(target);
  if (!styles.isValid(false))
    return abort();
  // The ids from before the copy are the only means of telling which record it added.
  const KyDbObjectIdArray before = styleRecordIds(styles);
  // Renaming duplicates matters: the current drawing may have a style of the same name, above all
  // when source and target are one drawing, and the components must come from the source's
  // version.
  qorCopyDictRecords(source, {sourceStyle}, QorDbWallStyle::desc(), kQorRenameDuplicates, target);
  if (transactions)
    transactions->endTransaction();
  // A copy that made no new record would name a style the drawing had:
  // nothing is taken from it and its entry stays.
  KyDbObjectIdArray made;
  for (const KyDbObjectId id : styleRecordIds(styles))
    if (std::find(before.begin(), before.end(), id) == before.end())
      made.push_back(id);
  // The copy may have added more than one record; the one with the highest handle is used.
  const KyDbObjectId copy = newestRecordId(made);
  if (copy.isNull())
    return -1;
  // Stays -1 when not one component goes in, which the caller counts as a failed drop.
  int last = -1;
  {
    QorWallStyleAccess copied(copy, KyDbOpenMode::eForRead);
    const KyDbObjectIdArray props = overridePropsIds(copy);
    // Each clone goes in behind the one before, so the order of the positions is kept. With
    // `after` 2 and positions 0 and 3, the first lands at 3 and the second at 4, and 4 is
    // returned.
    int at = after;
    for (const int position : item.positions) {
      if (!copied)
        break;
      const QorWallStyleComp* original = std::as_const(*copied).componentAt(position);
      if (!insertAt(cloneOrCreateComponent(original), at, false, false, -1))
        break;
      last = at + 1;
      // The look of a component lies in the display properties of the style's overrides, not in
      // the component, so it is carried over by index from the old position to the new one.
      for (const KyDbObjectId id : props)
        if (QorDocObjectAccess<QorDbDispProps> properties(id, KyDbOpenMode::eForRead); properties)
          copyDisplayComponentsFrom(*properties, position, last);
      ++at;
    }
  }
  // The copy served this drop only.
  if (auto dictionary = styles.openDictionary(KyDbOpenMode::eForWrite))
    for (const auto& [key, id] : dictionary->entries())
      if (id == copy) {
        // Removing changes the entries being walked, so the loop must end right after it.
        dictionary->remove(key);
        break;
      }
  return last;
}

namespace {

constexpr UINT kMenus = 2458;
enum MenuCommand : UINT {
  kCopyStyle = 2449,
  kAddComponent = 2450,
  kCopyComponent = 2451,
  kMoveDown = 2452,
  kPaste = 2453,
  kRemoveComponent = 2454,
  kMoveUp = 2455,
  kCloseDrawing = 2456,
  kOpenDrawing = 2457,
  kCopyTreeComponent = 2459,
  kExpand = 2460,
};
// Positions of the popups in the menu resource. The first three must follow the order of the
// tree's item kinds: a kind one above `kDrawingItem` gives 1, the style menu.
enum SubMenu : int { kDrawingMenu, kStyleMenu, kComponentMenu, kGridMenu, kListMenu };

} // namespace

void QorUiDocWallStyleCompBase::showContextMenu(CView* view, POINT point)
{
  auto* tree = dynamic_cast<QorUiWallStyleBrowserTree*>(view);
  auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(view);
  auto* list = dynamic_cast<QorUiWallStyleListView*>(view);
  HTREEITEM item = tree ? tree->GetTreeCtrl().GetSelectedItem() : nullptr;
  int sub = -1;
  if (tree && item)
    sub = tree->itemKind(item) - QorUiWallStyleBrowserTree::kDrawingItem + kDrawingMenu;
  else if (grid)
    sub = kGridMenu;
  else if (list && list->selectedRow() >= 0)
    sub = kListMenu;
  // Stops a view of another type, a tree or list without a selection, and a tree item whose kind
  // has no popup.
  if (sub < kDrawingMenu || sub > kListMenu)
    return;
  CMenu menu;
  {
    // The resource switch is needed only while the menu loads, so it ends before the menu runs and
    // its commands open windows of their own.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kMenus))
      return;
  }
  CMenu* popup = menu.GetSubMenu(sub);
  if (!popup)
    return;
  if (grid) {
    const UINT greyed = MF_BYCOMMAND | MF_GRAYED;
    if (grid->isReadOnly())
      for (const UINT command : {kPaste, kAddComponent, kRemoveComponent, kMoveUp, kMoveDown})
        popup->EnableMenuItem(command, greyed);
    if (!canPaste())
      popup->EnableMenuItem(kPaste, greyed);
  }
  // A tree gets this far only with a selected item. The drawing is looked up before the menu
  // opens, so closing applies to the item the menu was opened for.
  KyDbDatabase* drawing = tree ? tree->drawingOfItem(item) : nullptr;
  // The command comes back as the return value instead of being sent to the view; a dismissed menu
  // gives 0 and ends in the default case.
  const auto chosen = UINT(popup->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                 point.x, point.y, view));
  menu.DestroyMenu();
  switch (chosen) {
  case kCopyStyle:
  case kCopyTreeComponent:
    copyComponents(view, 1, reinterpret_cast<LPARAM>(item));
    break;
  case kAddComponent:
    addComponent(true);
    break;
  case kCopyComponent:
    // The grid has no item to hand over, and -1 makes `copyComponents` take the current component.
    copyComponents(view, 1, -1);
    break;
  case kMoveDown:
    moveComponentDown(true);
    break;
  case kPaste:
    // The paste aims at the point where the menu was opened, not at where the pointer is now.
    paste(view, point);
    break;
  case kRemoveComponent:
    removeComponent(-1, true);
    break;
  case kMoveUp:
    moveComponentUp(true);
    break;
  case kCloseDrawing:
    closeDrawing(drawing, true);
    break;
  case kOpenDrawing:
    openDrawing("", true);
    break;
  case kExpand:
    updateViews(nullptr, kHintRefresh, nullptr);
    break;
  default:
    break;
  }
}

int QorUiDocWallStyleCompBase::dropEffect(int kind,
                                          const QorUiWallStyleCompDropDataArray& data) const
{
  // The owner window is tested first because `mOwner` is followed right after. Data from another
  // browser window carries other bits and gives 0, even over a component.
  const bool own =
      hasOwnerWindow() && data.sourceWindow() == qorWallStyleCompWindowBits(mOwner->GetSafeHwnd());
  return own && kind == Data::kComponents && data.hasKind(Data::kComponents) ? 2 : 0;
}

KyDbObjectId QorUiDocWallStyleCompBase::newestRecordId(const KyDbObjectIdArray& ids)
{
  KyDbObjectId best;
  KyDbHandle bestHandle;
  for (const KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> opened(id, KyDbOpenMode::eForRead);
    // The first record that opens is taken without a comparison, as `bestHandle` holds nothing
    // useful yet. Records that won't open are passed over, and an empty list gives a null id.
    if (opened && (best.isNull() || opened->handle() >= bestHandle)) {
      best = id;
      bestHandle = opened->handle();
    }
  }
  return best;
}
