// QorCategoryDataController.cpp - items, selection, values and notifications
// of the category control.
#include "QorCategoryDataController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "KyAfxControls.h"
#include "KyWinPaint.h"
#include "QorCategoryEditors.h"
#include "QorRegDefs.h"
#include "QorUiCtrlListCat.h"
#include "QorUiTreeCtrlCat.h"

namespace {

// Keeps the category control's items and holds the store, the label index, the selection and up to
// two views in step. The store owns the items; index, selection and view rows refer to them by
// address, so an item leaves those before it is destroyed. Changes made through the controller go
// to the store first and then to the views that have a window, while the views report selections,
// checks and renames back. Reports to the outside go as `WM_NOTIFY` to the parent of the control's
// window, and for value changes and renames a nonzero reply undoes the change.
std::string foldedLabel(const std::string& label)
{
  std::string out = label;
  // The lambda takes `unsigned char` because `std::tolower` is undefined for negative values,
  // which bytes above 127 would be in a signed `char`. Folding works byte by byte, so the length
  // stays the same, which `markDuplicate` relies on.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isWindow(const CWnd* window)
{
  return window && window->GetSafeHwnd();
}

} // namespace

CCategoryDataController::CCategoryDataController() = default;

// The views go while the rest of the controller still exists, since closing them can call back
// into it.
CCategoryDataController::~CCategoryDataController()
{
  destroyViews();
}

// ---- style -------------------------------------------------------------------

DWORD CCategoryDataController::getStyle() const
{
  // Once the owner has a window, its style is the one that counts; `mStyle` serves only while
  // there is none.
  return isWindow(mOwner) ? mOwner->GetStyle() : mStyle;
}

void CCategoryDataController::modifyStyle(DWORD remove, DWORD add, bool redraw)
{
  const DWORD old = getStyle();
  // `add` is applied last, so a bit named in both `remove` and `add` ends up set. The old style is
  // read before the window changes, because the views are given both.
  const DWORD style = (old & ~remove) | add;
  if (isWindow(mOwner))
    mOwner->ModifyStyle(remove, add, 0);
  else
    mStyle = style;
  styleChanged(old, style);
  if (!redraw)
    return;
  for (QorUiCtrlBaseCat* view : views(true))
    InvalidateRect(view->m_hWnd, nullptr, TRUE);
}

// Builds the two masks so that bits outside `kCatStyleBits` survive. If the mask were 0x0F, style
// 0xF5 over an old 0xA2 would remove 0x0A and add 0x05, giving 0xA5.
void CCategoryDataController::setStyle(DWORD style)
{
  // Only the control's own bits: the owner's window bits are not ours.
  modifyStyle(kCatStyleBits & ~style, style & kCatStyleBits, false);
}

void CCategoryDataController::styleChanged(DWORD oldStyle, DWORD newStyle)
{
  for (QorUiCtrlBaseCat* view : views(true))
    view->styleChanged(oldStyle, newStyle);
}

// ---- views -------------------------------------------------------------------

void CCategoryDataController::initView(QorUiCtrlBaseCat& view)
{
  view.setController(this);
  view.setStateImages(mImageList, mFirstStateImage);
  // An old style of 0 makes every set bit look new, so the view applies the whole current style.
  view.styleChanged(0, getStyle());
  if (view.GetSafeHwnd())
    UpdateWindow(view.m_hWnd);
}

void CCategoryDataController::createView(QorUiCtrlBaseCat& view, CWnd* parent, const RECT& rect,
                                         UINT id, DWORD own)
{
  // The controller is set before the window is created, so the view already has it for messages
  // sent during creation.
  view.setController(this);
  if (!view.GetSafeHwnd()) {
    // `own` carries the style bits in which the two views differ: ascending sorting for the list,
    // nothing for the tree. Single selection is fixed here from the control's style at the time of
    // creation.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_NOCOLUMNHEADER |
                        LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS | LVS_REPORT | own |
                        (getStyle() & CATS_MULTISELECT ? 0 : LVS_SINGLESEL);
    if (!view.CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEW, "", style, rect, parent, id))
      return;
    RECT client;
    view.GetClientRect(&client);
    view.setColumnWidths(client.right - client.left - 4, 0.33333);
  }
  initView(view);
}

CImageList* CCategoryDataController::setImageList(CImageList* images, int firstStateImage)
{
  CImageList* previous = mImageList;
  // Passing the current list again changes nothing, not even the first state image.
  if (images == previous)
    return previous;
  mImageList = images;
  mFirstStateImage = firstStateImage;
  // The tree places the state images first, so both views share the five.
  if (isWindow(mTree))
    mFirstStateImage = mTree->setStateImages(images, mFirstStateImage);
  if (isWindow(mList))
    mList->setStateImages(images, mFirstStateImage);
  return previous;
}

void CCategoryDataController::createListView(CWnd* parent, const RECT& rect)
{
  if (!isWindow(parent))
    return;
  // An attached view is let go before an own one takes its place; a second call keeps the own view
  // and only creates its window if that is missing.
  if (!mOwnList) {
    detachListView();
    mOwnList = std::make_unique<QorUiCtrlListCat>(2);
    mList = mOwnList.get();
  }
  createView(*mList, parent, rect, kCatListViewId, LVS_SORTASCENDING);
}

void CCategoryDataController::createTreeView(CWnd* parent, const RECT& rect)
{
  if (!isWindow(parent))
    return;
  if (!mOwnTree) {
    detachTreeView();
    mOwnTree = std::make_unique<QorUiTreeCtrlCat>(2);
    mTree = mOwnTree.get();
  }
  createView(*mTree, parent, rect, kCatTreeViewId, 0);
}

void CCategoryDataController::attachListView(QorUiCtrlListCat* view)
{
  if (!view)
    return;
  // The own view is destroyed here, and `mList` would point at it until the next line replaces it,
  // so nothing may use `mList` in between.
  mOwnList.reset();
  mList = view;
  initView(*view);
}

void CCategoryDataController::attachTreeView(QorUiTreeCtrlCat* view)
{
  if (!view)
    return;
  mOwnTree.reset();
  mTree = view;
  initView(*view);
}

void CCategoryDataController::detachListView()
{
  // Only a view that was attached from outside is let go; an own view stays until `destroyViews`
  // or until another one is attached.
  if (!mList || mOwnList)
    return;
  mList->setController(nullptr);
  mList = nullptr;
}

void CCategoryDataController::detachTreeView()
{
  if (!mTree || mOwnTree)
    return;
  mTree->setController(nullptr);
  mTree = nullptr;
}

void CCategoryDataController::destroyViews()
{
  // Editors close first, while their cells still exist, then the rows and items go, and the
  // windows last. Attached views lose their window here too, but their objects belong to someone
  // else, so only own views are deleted and their pointers cleared.
  closeEditors();
  clearSelection(false);
  removeAllItems();
  for (QorUiCtrlBaseCat* view : views(true))
    view->DestroyWindow();
  if (mOwnList)
    mList = nullptr;
  if (mOwnTree)
    mTree = nullptr;
  mOwnList.reset();
  mOwnTree.reset();
}

void CCategoryDataController::saveLayout(const QorRegDefs& regDefs)
{
  if (isWindow(mTree))
    mTree->saveLayout(regDefs);
  if (isWindow(mList))
    mList->saveColumnWidths(regDefs);
}

void CCategoryDataController::loadLayout(const QorRegDefs& regDefs)
{
  if (isWindow(mTree))
    mTree->loadLayout(regDefs);
  if (isWindow(mList))
    mList->loadColumnWidths(regDefs);
}

bool CCategoryDataController::expandCategory(const char* name, bool expand)
{
  if (!isWindow(mTree))
    return false;
  // Null counts as an empty name. A name without a row gives a negative index, which ends the call
  // with false.
  const int row = mTree->findCategory(name ? name : "");
  return row >= 0 && mTree->expandCategory(row, expand);
}

bool CCategoryDataController::expandAll(bool expand)
{
  if (!isWindow(mTree))
    return false;
  mTree->expandAll(expand);
  return true;
}

bool CCategoryDataController::addCategory(const char* name)
{
  return isWindow(mTree) && mTree->addCategory(name ? name : "") >= 0;
}

bool CCategoryDataController::removeCategory(const char* name)
{
  return isWindow(mTree) && mTree->removeCategory(name ? name : "");
}

void CCategoryDataController::enableViews(bool enable)
{
  for (QorUiCtrlBaseCat* view : views(false))
    view->EnableWindow(enable);
}

void CCategoryDataController::resizeViews(const RECT& rect)
{
  // Only the size of `rect` is used; `SWP_NOMOVE` leaves each view where it stands.
  for (QorUiCtrlBaseCat* view : views(false))
    view->SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                       SWP_NOMOVE | SWP_NOZORDER);
}

void CCategoryDataController::showOnly(QorUiCtrlBaseCat* shown, QorUiCtrlBaseCat* hidden,
                                       const RECT& rect)
{
  // The other view is hidden first, so the two never overlap on screen. Either may be missing or
  // have no window.
  if (isWindow(hidden))
    hidden->ShowWindow(SW_HIDE);
  if (isWindow(shown))
    shown->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CCategoryDataController::showList(const RECT& rect)
{
  showOnly(mList, mTree, rect);
}

void CCategoryDataController::showTree(const RECT& rect)
{
  showOnly(mTree, mList, rect);
}

// Returns just the views that have a window, so callers can use them without a check. The result
// is a list of its own, in the order the caller asks for.
std::vector<QorUiCtrlBaseCat*> CCategoryDataController::views(bool treeFirst) const
{
  const std::array<QorUiCtrlBaseCat*, 2> order =
      treeFirst ? std::array<QorUiCtrlBaseCat*, 2>{mTree, mList}
                : std::array<QorUiCtrlBaseCat*, 2>{mList, mTree};
  std::vector<QorUiCtrlBaseCat*> out;
  for (QorUiCtrlBaseCat* view : order)
    if (isWindow(view))
      out.push_back(view);
  return out;
}

void CCategoryDataController::showInViews(CCatDisplayItem* item, int where,
                                          const CCatDisplayItem* other)
{
  for (QorUiCtrlBaseCat* view : views(false))
    view->insertItem(item, where, other);
}

void CCategoryDataController::hideFromViews(const CCatDisplayItem* item)
{
  for (QorUiCtrlBaseCat* view : views(true))
    view->removeItem(item);
}

void CCategoryDataController::rewriteRows(const CCatDisplayItem& item)
{
  // Hidden items have no row and are skipped, as are views that don't show the item.
  for (QorUiCtrlBaseCat* view : views(true))
    if (const int row = view->findRow(&item); row >= 0)
      view->rewriteRow(item, row);
}

// ---- the store ---------------------------------------------------------------

std::unique_ptr<CCatDisplayItem>
CCategoryDataController::createDisplayItem(const CCategoryData& item, std::uint32_t flags,
                                           int image, bool applyFlags)
{
  // An item equal to a stored one, by category and label, is refused here; `store` and the insert
  // methods pass the null on as false.
  if (storedItem(item))
    return nullptr;
  auto made = std::make_unique<CCatDisplayItem>(item);
  made->itemFlags = flags;
  made->image = image;
  // Runs before `store` indexes the item, so the index holds only other items and the new one
  // can't count as its own duplicate.
  markDuplicate(*made);
  if (applyFlags) {
    made->getSubItem(kCatValueCell).setFlags(flags);
    // The name cell gets one flag only: 0x24 (`CATF_READONLY` and `CATF_RENAME`) gives the value
    // cell 0x24 but the name cell 0x20, and 0x2 makes the name cell read-only.
    made->getSubItem(kCatNameCell).setFlags(flags & CATF_RENAME ? CATF_RENAME : CATF_READONLY);
  } else {
    made->getSubItem(kCatNameCell).setFlags(flags);
  }
  return made;
}

void CCategoryDataController::markDuplicate(CCatDisplayItem& item)
{
  const std::string& label = item.getLabel();
  if (label.empty())
    return;
  // Labels match here without regard to case and category: "Width" and "width" in two categories
  // are duplicates, and both carry the mark 5.
  const auto [from, to] = mByLabel.equal_range(foldedLabel(label));
  if (from == to)
    return;
  const int mark = static_cast<int>(label.size());
  item.duplicateName = mark;
  // The first item of that label in the store takes the mark. Usually every
  // item sharing the label carries it already; only a rename can leave one
  // without, and only then is the store's order asked.
  CCatDisplayItem* first = std::next(from) == to ? from->second : nullptr;
  if (!first) {
    if (std::all_of(from, to, [mark](const auto& e) { return e.second->duplicateName == mark; }))
      return;
    const std::string folded = from->first;
    for (const auto& stored : mItems)
      if (foldedLabel(stored->getLabel()) == folded) {
        first = stored.get();
        break;
      }
  }
  if (first->duplicateName == mark)
    return;
  first->duplicateName = mark;
  // The first item may already be on screen without its mark, so its rows are written again; the
  // new item has none yet.
  rewriteRows(*first);
}

void CCategoryDataController::indexLabel(CCatDisplayItem* item)
{
  mByLabel.emplace(foldedLabel(item->getLabel()), item);
}

void CCategoryDataController::relabel(CCatDisplayItem& item, const char* label)
{
  // The label is the index key: the item leaves under its old label.
  unindexLabel(&item);
  item.setLabel(label);
  indexLabel(&item);
}

// Several items can share a key, so the entry is found by address. The label must still be the one
// the item was indexed under, or the entry would stay behind.
void CCategoryDataController::unindexLabel(const CCatDisplayItem* item)
{
  auto [from, to] = mByLabel.equal_range(foldedLabel(item->getLabel()));
  for (auto it = from; it != to; ++it)
    if (it->second == item) {
      mByLabel.erase(it);
      return;
    }
}

// `at` must lie between 0 and the item count. Inserting moves only the owning pointers, not the
// items, so addresses held by index, selection and rows stay valid.
bool CCategoryDataController::store(std::unique_ptr<CCatDisplayItem> item, std::size_t at)
{
  if (!item)
    return false;
  indexLabel(item.get());
  mItems.insert(mItems.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return true;
}

bool CCategoryDataController::addItem(const CCategoryData& item, std::uint32_t flags, int image,
                                      bool applyFlags)
{
  return insertItem(item, -1, flags, image, applyFlags);
}

bool CCategoryDataController::insertItem(const CCategoryData& item, int where, std::uint32_t flags,
                                         int image, bool applyFlags)
{
  // -1 appends and -2 inserts at the front; another value is refused before anything changes.
  if (where != -1 && where != -2)
    return false;
  const std::size_t at = where == -2 ? 0 : mItems.size();
  if (!store(createDisplayItem(item, flags, image, applyFlags), at))
    return false;
  if (!(flags & CATF_HIDDEN))
    showInViews(mItems[at].get(), where, nullptr);
  return true;
}

bool CCategoryDataController::insertItemNear(const CCategoryData& item, const CCategoryData& other,
                                             int where, std::uint32_t flags, int image,
                                             bool applyFlags)
{
  const int near = findItem(other);
  if (near < 0 || (where != -1 && where != -2))
    return false;
  const CCatDisplayItem* neighbour = mItems[static_cast<std::size_t>(near)].get();
  // With the neighbour at index 3, -2 puts the new item at 3 and pushes the neighbour to 4, while
  // -1 puts it at 4, right behind.
  const std::size_t at = static_cast<std::size_t>(where == -2 ? near : near + 1);
  if (!store(createDisplayItem(item, flags, image, applyFlags), at))
    return false;
  if (!(flags & CATF_HIDDEN))
    showInViews(mItems[at].get(), where, neighbour);
  return true;
}

bool CCategoryDataController::removeItem(const CCategoryData& item)
{
  const int index = findItem(item);
  if (index < 0)
    return false;
  CCatDisplayItem* stored = mItems[static_cast<std::size_t>(index)].get();
  // Selection, rows and index are cleared by address, and the index also reads the label, so all
  // three must come before the `erase` that destroys the item.
  dropFromSelection(stored);
  hideFromViews(stored);
  unindexLabel(stored);
  mItems.erase(mItems.begin() + index);
  return true;
}

bool CCategoryDataController::removeItem(const char* category, const char* label)
{
  // Equality looks at category and label only, so an item without a value is enough as a search
  // key. A null or empty category searches under the default one.
  return removeItem(CCategoryData(category, label, VT_EMPTY));
}

bool CCategoryDataController::replaceItem(int index, const CCategoryData& item, bool applyFlags)
{
  const CCatDisplayItem* old = getItemPtr(index);
  if (!old)
    return false;
  // The replacement goes to the end of the store, not to `index`, and starts with no flags and no
  // image.
  removeItem(CCategoryData(*old));
  return addItem(item, 0, -1, applyFlags);
}

void CCategoryDataController::removeAllItems()
{
  // The rows go first, because they refer to items the last line destroys.
  for (QorUiCtrlBaseCat* view : views(false))
    view->DeleteAllItems();
  mSelection.clear();
  mByLabel.clear();
  mItems.clear();
}

int CCategoryDataController::indexOf(const CCatDisplayItem* item) const
{
  for (std::size_t i = 0; i < mItems.size(); ++i)
    if (mItems[i].get() == item)
      return static_cast<int>(i);
  return -1;
}

CCatDisplayItem* CCategoryDataController::storedItem(const CCategoryData& item) const
{
  // Equal items share their label, so the label index narrows the search.
  const auto [from, to] = mByLabel.equal_range(foldedLabel(item.getLabel()));
  // The index ignores case but the item comparison doesn't: "width" reaches the entries for
  // "Width", yet only an exact match of label and category is returned.
  for (auto it = from; it != to; ++it)
    if (*it->second == item)
      return it->second;
  return nullptr;
}

int CCategoryDataController::findItem(const CCategoryData& item) const
{
  const CCatDisplayItem* stored = storedItem(item);
  return stored ? indexOf(stored) : -1;
}

bool CCategoryDataController::contains(const char* category, const char* label) const
{
  return contains(CCategoryData(category, label, VT_EMPTY));
}

bool CCategoryDataController::getItem(int index, CCategoryData& out) const
{
  const CCatDisplayItem* stored = getItemPtr(index);
  if (!stored)
    return false;
  // Copies just the item part; flags, user data, image and the varying state stay with the stored
  // item.
  out = *stored;
  return true;
}

CCatDisplayItem* CCategoryDataController::getItemPtr(int index) const
{
  if (index < 0 || index >= getItemCount())
    return nullptr;
  return mItems[static_cast<std::size_t>(index)].get();
}

int CCategoryDataController::getNextItem(int start, int flags) const
{
  // The focus is taken from the list view alone; without its window no item counts as focused.
  const int focusedRow = isWindow(mList) ? mList->GetNextItem(-1, LVNI_FOCUSED) : -1;
  const auto* focused =
      focusedRow >= 0 ? reinterpret_cast<const CCatDisplayItem*>(mList->GetItemData(focusedRow))
                      : nullptr;
  // The search begins behind `start`, so -1 begins at the first item and passing each result back
  // in walks through all matches.
  for (int i = std::max(start + 1, 0); i < getItemCount(); ++i) {
    const CCatDisplayItem* item = mItems[static_cast<std::size_t>(i)].get();
    const bool selected = std::find(mSelection.begin(), mSelection.end(), item) != mSelection.end();
    if (flags == kCatNextAny || ((flags & kCatNextSelected) && selected) ||
        ((flags & kCatNextFocused) && item == focused))
      return i;
  }
  return -1;
}

bool CCategoryDataController::getLabel(int index, std::string& out) const
{
  const CCatDisplayItem* stored = getItemPtr(index);
  if (!stored)
    return false;
  out = stored->getLabel();
  return true;
}

// ---- per-item state ----------------------------------------------------------

std::uint32_t CCategoryDataController::getItemFlags(int index) const
{
  const CCatDisplayItem* item = getItemPtr(index);
  return item ? item->itemFlags : 0;
}

void CCategoryDataController::modifyItemFlags(int index, std::uint32_t remove, std::uint32_t add,
                                              bool toValueCell)
{
  CCatDisplayItem* item = getItemPtr(index);
  if (!item)
    return;
  const std::uint32_t old = item->itemFlags;
  // `add` wins over `remove`: flags 0x3 with `remove` 0x2 and `add` 0x4 become 0x5.
  item->itemFlags = add | (old & ~remove);
  if (toValueCell)
    item->getSubItem(kCatValueCell).setFlags(item->itemFlags);
  // Rows are added or taken away only when the hidden bit really changes, so hiding a hidden item
  // or showing a visible one can't touch the rows twice.
  if ((remove & CATF_HIDDEN) && (old & CATF_HIDDEN) && !(item->itemFlags & CATF_HIDDEN))
    showInViews(item, -1, nullptr);
  else if ((add & CATF_HIDDEN) && !(old & CATF_HIDDEN))
    hideFromViews(item);
  if (item->itemFlags != old)
    rewriteRows(*item);
}

std::int32_t CCategoryDataController::getUserData(int index) const
{
  const CCatDisplayItem* item = getItemPtr(index);
  return item ? item->userData : 0;
}

void CCategoryDataController::setUserData(int index, std::int32_t data)
{
  if (CCatDisplayItem* item = getItemPtr(index))
    item->userData = data;
}

int CCategoryDataController::getImage(int index) const
{
  const CCatDisplayItem* item = getItemPtr(index);
  return item ? item->image : -1;
}

void CCategoryDataController::setImage(int index, int image)
{
  CCatDisplayItem* item = getItemPtr(index);
  if (!item || item->image == image)
    return;
  item->image = image;
  for (QorUiCtrlBaseCat* view : views(true))
    view->updateRowImage(*item);
}

bool CCategoryDataController::getCheck(int index) const
{
  const CCatDisplayItem* item = getItemPtr(index);
  return item && item->checked;
}

// The way for code to set a check: it updates the item, its value cell and the rows, but sends no
// notification, unlike `setChecked`.
void CCategoryDataController::setCheck(int index, bool state)
{
  CCatDisplayItem* item = getItemPtr(index);
  if (!item)
    return;
  item->checked = state;
  item->getSubItem(kCatValueCell).setCheck(state);
  // A state set for the item holds for all objects it stands for, so the marker for differing
  // values goes away.
  item->varies = false;
  for (QorUiCtrlBaseCat* view : views(true))
    if (const int row = view->findRow(item); row >= 0)
      view->rewriteValueCell(*item, row);
}

// `view` and `row` name where the check was made, which saves the row search there; the other view
// is searched. The notification comes last, when both views show the new state.
void CCategoryDataController::setChecked(CCatDisplayItem& item, bool state, QorUiCtrlBaseCat* view,
                                         int row)
{
  item.varies = false;
  item.checked = state;
  for (QorUiCtrlBaseCat* shown : views(false)) {
    const int at = shown == view ? row : shown->findRow(&item);
    if (at >= 0)
      shown->rewriteValueCell(item, at);
  }
  notifyItem(CATN_CHECKCHANGED, &item, state ? 1 : 0, reinterpret_cast<LPARAM>(&item));
}

bool CCategoryDataController::getVaries(int index) const
{
  const CCatDisplayItem* item = getItemPtr(index);
  return item && item->varies;
}

void CCategoryDataController::setVaries(int index, bool state)
{
  CCatDisplayItem* item = getItemPtr(index);
  if (!item || item->varies == state)
    return;
  item->varies = state;
  rewriteRows(*item);
}

bool CCategoryDataController::setValue(CCatDataSubItem& cell, const VARIANT& value, int entry,
                                       LPARAM entryData)
{
  // The new value is stored before the notification, so the receiver finds it in the cell; a
  // nonzero reply puts this copy back. A failed conversion throws before anything is sent.
  const CComVariant old = cell.getValue();
  cell.setValue(value);
  if (notifySubItem(CATN_VALUECHANGED, &cell, entry, entryData) != 0) {
    cell.setValue(old);
    return false;
  }
  auto* item = static_cast<CCatDisplayItem*>(cell.getOwner());
  // The owner may be a plain item that isn't in the store; its address is only compared until it
  // is found there, and without a match the value stays but no row is written.
  if (!item || indexOf(item) < 0)
    return true;
  // Until here the label and the index still hold the old name, which is what lets `relabel` find
  // the entry it has to replace.
  if (&cell == &item->getSubItem(kCatNameCell))
    relabel(*item, cell.getText().c_str());
  refreshItem(*item);
  return true;
}

std::string CCategoryDataController::cellText(const CCatDisplayItem& item, int n)
{
  std::string text = qorCatCellText(item, n);
  if (!(getStyle() & CATS_CUSTOMTEXT))
    return text;
  // The owner is handed the cell to read, never to change it here.
  auto& cell = const_cast<CCatDataSubItem&>(item.getSubItem(n));
  std::string offered = text;
  // The receiver may write its text into `offered`; it counts only with a nonzero reply, so a
  // change without one is dropped.
  if (notifySubItem(CATN_GETDISPLAYTEXT, &cell, 0, reinterpret_cast<LPARAM>(&offered)) != 0)
    text = offered;
  return text;
}

int CCategoryDataController::refreshItem(const CCategoryData& item)
{
  CCatDisplayItem* stored = storedItem(item);
  if (!stored)
    return -1;
  rewriteRows(*stored);
  return indexOf(stored);
}

// ---- selection ---------------------------------------------------------------

int CCategoryDataController::selectItem(const CCategoryData& item, bool clearFirst)
{
  if (clearFirst)
    clearSelection(true);
  CCatDisplayItem* stored = storedItem(item);
  if (!stored || isSelected(item))
    return -1;
  for (QorUiCtrlBaseCat* view : views(true))
    if (const int row = view->findRow(stored); row >= 0)
      view->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The rows' selection may have told the controller already.
  int position = -1;
  // Without this second search an item that `rowSelected` has already added would stand in the
  // selection twice. An item with no row, such as a hidden one, is added only here.
  if (!findInSelection(*stored, position)) {
    mSelection.push_back(stored);
    position = getSelectionCount() - 1;
  }
  return position;
}

void CCategoryDataController::setSelected(const CCategoryData& item, bool select)
{
  if (select) {
    selectItem(item, false);
    return;
  }
  // Changes the controller's selection only. An item not in the store gives null, which matches no
  // entry.
  dropFromSelection(storedItem(item));
}

int CCategoryDataController::selectByIndex(int index, bool clearFirst)
{
  const CCatDisplayItem* item = getItemPtr(index);
  if (!item) {
    if (clearFirst)
      clearSelection(true);
    return -1;
  }
  return selectItem(*item, clearFirst);
}

void CCategoryDataController::clearSelection(bool rowsToo)
{
  // The list is emptied before the rows change, so deselections reported by the rows find nothing
  // left to remove. The index -1 addresses all rows of a view.
  mSelection.clear();
  if (!rowsToo)
    return;
  for (QorUiCtrlBaseCat* view : views(true))
    view->SetItemState(-1, 0, LVIS_SELECTED);
}

void CCategoryDataController::dropFromSelection(const CCatDisplayItem* item)
{
  std::erase(mSelection, item);
}

bool CCategoryDataController::isSelected(const CCategoryData& item) const
{
  int position = -1;
  return findInSelection(item, position);
}

bool CCategoryDataController::isSelected(int index) const
{
  const CCatDisplayItem* item = getItemPtr(index);
  return item && isSelected(*item);
}

bool CCategoryDataController::findInSelection(const CCategoryData& item, int& position) const
{
  const CCatDisplayItem* stored = storedItem(item);
  const auto it = std::find(mSelection.begin(), mSelection.end(), stored);
  // `position` is written only on success, so callers set their own value for the other case.
  if (!stored || it == mSelection.end())
    return false;
  position = static_cast<int>(it - mSelection.begin());
  return true;
}

CCatDisplayItem* CCategoryDataController::getSelected(int position) const
{
  if (position < 0 || position >= getSelectionCount())
    return nullptr;
  return mSelection[static_cast<std::size_t>(position)];
}

bool CCategoryDataController::ensureVisible(const CCategoryData& item)
{
  const CCatDisplayItem* stored = storedItem(item);
  bool shown = false;
  for (QorUiCtrlBaseCat* view : views(true))
    if (const int row = stored ? view->findRow(stored) : -1; row >= 0) {
      view->EnsureVisible(row, FALSE);
      shown = true;
    }
  return shown;
}

void CCategoryDataController::setDescriptionWindow(HWND window)
{
  // An invalid or null handle is ignored and the earlier window stays in use.
  if (IsWindow(window))
    mDescription = window;
}

void CCategoryDataController::setDescription(const std::string& text)
{
  // The window belongs to someone else and may have been destroyed since it was set, so it is
  // checked on each use.
  if (IsWindow(mDescription))
    SetWindowText(mDescription, text.c_str());
}

// ---- renaming ----------------------------------------------------------------

bool CCategoryDataController::beginLabelEdit(QorUiCtrlBaseCat* view, CCatDisplayItem* item)
{
  // Renaming needs `CATF_RENAME` on the item and read-only on neither the control nor the item.
  // The receiver then has the last word: any nonzero reply stops the edit.
  if (!item || (getStyle() & CATS_READONLY) || (item->itemFlags & CATF_READONLY) ||
      !(item->itemFlags & CATF_RENAME) || !view || !view->GetSafeHwnd())
    return false;
  // The list's edit box exists by now: the owner may limit it.
  return notifyItem(CATN_BEGINLABELEDIT, item, 0, reinterpret_cast<LPARAM>(view->labelEdit())) == 0;
}

CEdit* CCategoryDataController::renameItem(const CCategoryData& item, QorUiCtrlBaseCat* view)
{
  // An open editor is closed even if the renaming then doesn't start, for instance because the
  // item has no row in this view.
  closeEditors();
  if (!isWindow(view))
    return nullptr;
  CCatDisplayItem* stored = storedItem(item);
  if (!stored || (view != mList && view != mTree) || view->findRow(stored) < 0)
    return nullptr;
  return view->startRenaming(*stored);
}

// ---- notifications -----------------------------------------------------------

CWnd* CCategoryDataController::getWindow() const
{
  // A set owner is returned even before it has a window, so callers check for one. Without an
  // owner the first visible view speaks for the control, the list before the tree.
  if (mOwner)
    return mOwner;
  for (CWnd* view : {static_cast<CWnd*>(mList), static_cast<CWnd*>(mTree)})
    if (isWindow(view) && view->IsWindowVisible())
      return view;
  return nullptr;
}

int CCategoryDataController::getControlId() const
{
  const CWnd* window = getWindow();
  return isWindow(window) ? window->GetDlgCtrlID() : 0;
}

CWnd* CCategoryDataController::getNotifyWindow() const
{
  const CWnd* window = getWindow();
  return isWindow(window) ? window->GetParent() : nullptr;
}

LRESULT CCategoryDataController::notifyItem(UINT code, CCategoryData* item, std::int32_t value,
                                            LPARAM data)
{
  return notifySubItem(code, item ? &item->getSubItem(kCatValueCell) : nullptr, value, data);
}

LRESULT CCategoryDataController::notifySubItem(UINT code, CCatDataSubItem* cell, std::int32_t value,
                                               LPARAM data)
{
  // A newly selected row is the user moving on: an open editor is done.
  if (code == CATN_SELECTITEM)
    closeEditors();
  CWnd* target = getNotifyWindow();
  // With nobody to ask, the answer is 0, which callers take as consent: values and new labels then
  // stay.
  if (!isWindow(target))
    return 0;
  const CWnd* from = getWindow();
  // The record lives on the stack, which is enough because `SendMessage` returns only after the
  // receiver is done; the receiver must not keep its address.
  NMCATEGORY record = {};
  record.hdr.hwndFrom = from->GetSafeHwnd();
  record.hdr.idFrom = static_cast<UINT_PTR>(from->GetDlgCtrlID());
  record.hdr.code = code;
  record.item = cell ? cell->getOwner() : nullptr;
  record.subItem = cell;
  record.value = value;
  record.data = data;
  return target->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

// ---- what the views report -------------------------------------------------

void CCategoryDataController::rowSelected(QorUiCtrlBaseCat& view, CCatDisplayItem& item,
                                          UINT changed)
{
  // With single selection, or when at most one row is selected, the new row replaces the old
  // selection; otherwise it joins it.
  if (!(getStyle() & CATS_MULTISELECT) || view.GetSelectedCount() <= 1)
    mSelection.clear();
  if (std::find(mSelection.begin(), mSelection.end(), &item) == mSelection.end())
    mSelection.push_back(&item);
  setDescription(item.getDescription());
  // Column 0 is the name, column 1 the value and extra cells start at column 2. For an item with
  // one extra cell, column 2 gives cell 0, while column 3 has no cell and falls back to the value
  // cell.
  const int extra = view.focusedColumn() - 2;
  const int cell = view.focusedColumn() == 0                      ? kCatNameCell
                   : extra < item.getSubItemCount() && extra >= 0 ? extra
                                                                  : kCatValueCell;
  notifySubItem(CATN_SELECTITEM, &item.getSubItem(cell), static_cast<std::int32_t>(changed), 0);
}

void CCategoryDataController::rowDeselected(const CCatDisplayItem& item)
{
  dropFromSelection(&item);
}

void CCategoryDataController::categorySelected(const std::string& name, UINT changed)
{
  std::u16string text;
  kyUtf16FromUtf8(name, text);
  // A category is no stored item, so a temporary one carries its name as category, label and
  // value. It lasts only for the notification.
  CCategoryData category(name.c_str(), name.c_str(), CComVariant(std::u16string_view(text)));
  notifyItem(CATN_SELECTCATEGORY, &category, static_cast<std::int32_t>(changed), 0);
}

bool CCategoryDataController::endLabelEdit(CCatDisplayItem& item, const std::string& text)
{
  const std::string old = item.getLabel();
  // An unchanged label counts as no edit: nothing is sent and the result is false.
  if (text == old)
    return false;
  relabel(item, text.c_str());
  if (notifyItem(CATN_ENDLABELEDIT, &item, 0, reinterpret_cast<LPARAM>(&item)) == 0)
    return true;
  // A refused name is taken back through `relabel` as well, so the index returns to the old label
  // along with the item.
  relabel(item, old.c_str());
  return false;
}

std::string qorCatFreeCategory(const CCategoryDataController& controller)
{
  std::set<std::string> used;
  for (int index = 0; index < controller.getItemCount(); ++index)
    used.insert(controller.getItemPtr(index)->getCategory());
  // Counting starts at the item count and ends at the latest after one more try than there are
  // categories in use. Three items in "3", "4" and "Size" give "5".
  for (int number = controller.getItemCount();; ++number)
    if (std::string category = std::to_string(number); !used.count(category))
      return category;
}
