// QorUiWallStyleBrowserTree.cpp - drawings, styles and components of the
// wall style browser as a tree.
#include "QorUiWallStyleBrowserTree.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiWallStyleCompDropData.h"

// Keeps a three-level tree of drawings, styles and components in step with the document, in both
// directions. OnUpdate turns the document's hints into rebuilt, refreshed or reselected items,
// while the control's notifications become calls on the document. A root item carries its database
// pointer as item data and lower items carry their kind, so a style is found again by its name and
// a component by its place among its siblings. Selections made by code go through selectQuietly,
// whose flag keeps them from coming back as the user's choices.
IMPLEMENT_DYNCREATE(QorUiWallStyleBrowserTree, CTreeView)

namespace {

using Doc = QorUiDocWallStyleCompBase;
using Tree = QorUiWallStyleBrowserTree;

/// Component images by where they were first made.
constexpr int kFilledComponentImage = 6, kRefreshedComponentImage = 4;
/// The strip of the drawings' and components' pictures, on the mask grey.
constexpr UINT kImages = 1163;
constexpr int kImageCount = 7;
constexpr const char* kTreeName = "Drawings";

// One flag for all trees, written only by selectionChanged: a drawing's choice sets it, a style's
// choice clears it.
bool gListPaneShown = false;
/// Set while the tree selects an item itself.
bool gSelectingQuietly = false;

std::string fileNameOf(const std::string& path)
{
  return std::filesystem::path(path).filename().string();
}

// No hint object, or one of another type, gives -1, which selectComponent ignores.
int hintIndex(const CObject* hintObject)
{
  const auto* said = dynamic_cast<const Doc::CHint*>(hintObject);
  return said ? said->index : -1;
}

// Null for a missing or foreign hint object; no root item matches null, because addDrawing refuses
// a null database.
KyDbDatabase* hintDatabase(const CObject* hintObject)
{
  const auto* said = dynamic_cast<const Doc::CHint*>(hintObject);
  return said ? said->database : nullptr;
}

} // namespace

bool QorUiWallStyleBrowserTree::listPaneShown()
{
  return gListPaneShown;
}

BOOL QorUiWallStyleBrowserTree::Create(const char* className, const char* name, DWORD style,
                                       const RECT& rect, CWnd* parent, UINT id,
                                       CCreateContext* context)
{
  const DWORD treeStyle =
      TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP | WS_GROUP;
  // Named, so that a script finds the tree among the panes, whose ids repeat.
  if (!CTreeView::Create(className, name && *name ? name : kTreeName, style | treeStyle, rect,
                         parent, id, context))
    return FALSE;
  // Must stand before the bitmap is loaded: AfxGetResourceHandle answers with the module in force
  // at the time of the call.
  QorRmResourceSwitch resources(qorEdifexAppName());
  // The count is only the initial room; the list can grow, which styleImage needs to append its
  // icon.
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, kImageCount, 1);
  // Pixels of the mask colour become transparent. The list takes a copy, so the strip is deleted
  // at once. If the strip can't be loaded, the tree is still created, without these pictures.
  if (HBITMAP strip = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(kImages)))) {
    mImages.Add(strip, RGB(192, 192, 192));
    DeleteObject(strip);
  }
  // The control uses the list without owning it, so the list is a member and not a local.
  GetTreeCtrl().SetImageList(&mImages, TVSIL_NORMAL);
  return TRUE;
}

// The index is kept after the first call, so the icon is added once. With seven images already in
// the list the icon becomes number 7; without an icon the style items use image 0, and that choice
// is kept too.
int QorUiWallStyleBrowserTree::styleImage()
{
  if (mStyleImage >= 0)
    return mStyleImage;
  // The wall style class's icon, appended when the first style shows.
  const std::unique_ptr<QorIcon> icon = qorGetClassIcon(QorDbWallStyle::desc());
  HICON handle = icon ? kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data()) : nullptr;
  mStyleImage = handle ? mImages.Add(handle) : 0;
  if (handle)
    DestroyIcon(handle);
  return mStyleImage;
}

QorUiDocWallStyleCompBase* QorUiWallStyleBrowserTree::document() const
{
  return dynamic_cast<Doc*>(GetDocument());
}

// A root is known by having no parent, not by its data: its data is a database pointer, which must
// not be read as a kind.
int QorUiWallStyleBrowserTree::itemKind(HTREEITEM item) const
{
  if (!item)
    return kNoItem;
  const CTreeCtrl& tree = GetTreeCtrl();
  return tree.GetParentItem(item) ? int(tree.GetItemData(item)) : kDrawingItem;
}

// Climbs to the root, two steps from a component, because only the root's data names the database.
KyDbDatabase* QorUiWallStyleBrowserTree::drawingOfItem(HTREEITEM item) const
{
  const CTreeCtrl& tree = GetTreeCtrl();
  if (!item)
    return nullptr;
  while (HTREEITEM parent = tree.GetParentItem(item))
    item = parent;
  return reinterpret_cast<KyDbDatabase*>(tree.GetItemData(item));
}

// Counts the siblings before the item, so the third component gives 2. This relies on components
// staying in the order they were inserted; only drawings and styles are ever sorted.
int QorUiWallStyleBrowserTree::componentIndexOfItem(HTREEITEM item) const
{
  const CTreeCtrl& tree = GetTreeCtrl();
  if (itemKind(item) != kComponentItem || itemKind(tree.GetParentItem(item)) != kStyleItem)
    return -1;
  int index = 0;
  for (HTREEITEM at = tree.GetChildItem(tree.GetParentItem(item)); at && at != item;
       at = tree.GetNextSiblingItem(at))
    ++index;
  return index;
}

// Compares addresses only and never reads the database itself.
HTREEITEM QorUiWallStyleBrowserTree::drawingItem(KyDbDatabase* database) const
{
  const CTreeCtrl& tree = GetTreeCtrl();
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
    if (reinterpret_cast<KyDbDatabase*>(tree.GetItemData(item)) == database)
      return item;
  return nullptr;
}

// The data must be the database pointer for a root and an ItemKind below it, as itemKind and
// drawingOfItem read it that way. The control copies the text, so the caller's string may go
// afterwards. Both images are the same, so selecting an item doesn't change its picture.
HTREEITEM QorUiWallStyleBrowserTree::insert(HTREEITEM parent, const std::string& text, int image,
                                            LPARAM data)
{
  TVINSERTSTRUCT insert;
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.iImage = insert.item.iSelectedImage = image;
  insert.item.lParam = data;
  return GetTreeCtrl().InsertItem(&insert);
}

void QorUiWallStyleBrowserTree::rebuild()
{
  GetTreeCtrl().DeleteAllItems();
  if (const Doc* doc = document())
    for (int i = 0; i < doc->databaseCount(); ++i)
      addDrawing(doc->databaseAt(i));
}

void QorUiWallStyleBrowserTree::addDrawing(KyDbDatabase* database)
{
  if (!database)
    return;
  std::string path;
  int image = kFileDrawingImage;
  // A drawing the document manager knows is named by its document and gets the host picture;
  // another one is named by its database.
  if (KyApDocManager* manager = kyDocManagerPtr(); manager && manager->document(database)) {
    path = manager->document(database)->fileName();
    image = kHostDrawingImage;
  } else {
    database->getFilename(path);
  }
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM item = insert(nullptr, fileNameOf(path), image, LPARAM(database));
  // Item handles stay valid when items are sorted, so they can be kept here beside the style ids.
  std::vector<std::pair<HTREEITEM, KyDbObjectId>> styleItems;
  const bool valid = Doc::forEachNamedStyle(
      database, [&](KyDbObjectId id, const std::string& name, const QorDbWallStyle&) {
        styleItems.emplace_back(insert(item, name, styleImage(), kStyleItem), id);
      });
  // Each style is read again for its components once the walk has let it go.
  for (const auto& [styleItem, id] : styleItems)
    addComponents(styleItem, id, kFilledComponentImage);
  // Sorts the styles only: the sort doesn't descend, so each style's components keep their order.
  // When the walk reports failure the drawing stays unsorted and collapsed.
  if (valid) {
    tree.SortChildren(item);
    tree.Expand(item, TVE_EXPAND);
  }
  tree.SortChildren(TVI_ROOT);
}

// The first component this tree ever shows fixes the image for all later ones. A tree filled by
// addDrawing keeps 6 even when refreshComponents passes 4 later. A style that can't be opened adds
// nothing.
void QorUiWallStyleBrowserTree::addComponents(HTREEITEM styleItem, KyDbObjectId id, int firstImage)
{
  QorWallStyleAccess style(id, KyDbOpenMode::eForRead);
  for (int i = 0; style && i < style->componentCount(); ++i)
    if (const QorWallStyleComp* component = std::as_const(*style).componentAt(i)) {
      if (mComponentImage < 0)
        mComponentImage = firstImage;
      insert(styleItem, component->name(), mComponentImage, kComponentItem);
    }
}

// Works on the first listed drawing only. Style items stay and their children are replaced; a
// style no longer found by its name is left without components.
void QorUiWallStyleBrowserTree::refreshComponents()
{
  Doc* doc = document();
  KyDbDatabase* first = doc && doc->databaseCount() > 0 ? doc->databaseAt(0) : nullptr;
  CTreeCtrl& tree = GetTreeCtrl();
  if (HTREEITEM drawing = first ? drawingItem(first) : nullptr)
    for (HTREEITEM item = tree.GetChildItem(drawing); item; item = tree.GetNextSiblingItem(item)) {
      const KyDbObjectId id = Doc::findStyleByName(tree.GetItemText(item).str(), first);
      // Asks for the first child anew each time, since a deleted item can't lead to its sibling.
      while (HTREEITEM child = tree.GetChildItem(item))
        tree.DeleteItem(child);
      if (!id.isNull())
        addComponents(item, id, kRefreshedComponentImage);
    }
  // Deleting the children may have taken the selection with them, so the document's current
  // component is selected again.
  if (doc)
    selectComponent(doc->currentComponent());
}

// Items hold no style id, so each name is looked up in the current drawing and the ids are
// compared. Without a document there is no drawing item, and the loop that uses doc is never
// entered.
HTREEITEM QorUiWallStyleBrowserTree::currentStyleItem() const
{
  const Doc* doc = document();
  HTREEITEM drawing = doc ? drawingItem(doc->currentDatabase()) : nullptr;
  const CTreeCtrl& tree = GetTreeCtrl();
  for (HTREEITEM item = drawing ? tree.GetChildItem(drawing) : nullptr; item;
       item = tree.GetNextSiblingItem(item))
    if (Doc::findStyleByName(tree.GetItemText(item).str(), doc->currentDatabase()) ==
        doc->currentStyleId())
      return item;
  return nullptr;
}

// SelectItem sends TVN_SELCHANGED before it returns, so the flag has to cover just this call. A
// null item clears the selection.
void QorUiWallStyleBrowserTree::selectQuietly(HTREEITEM item)
{
  gSelectingQuietly = true;
  GetTreeCtrl().SelectItem(item);
  gSelectingQuietly = false;
}

void QorUiWallStyleBrowserTree::selectCurrentStyle()
{
  if (HTREEITEM item = currentStyleItem())
    selectQuietly(item);
}

// The reverse of componentIndexOfItem: index 2 is reached by two steps from the first child. A
// negative index, or one past the last component, leaves the selection alone.
void QorUiWallStyleBrowserTree::selectComponent(int index)
{
  HTREEITEM style = index >= 0 ? currentStyleItem() : nullptr;
  const CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM item = style ? tree.GetChildItem(style) : nullptr;
  for (int i = 0; item && i < index; ++i)
    item = tree.GetNextSiblingItem(item);
  if (item)
    selectQuietly(item);
}

void QorUiWallStyleBrowserTree::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  // The tree passes itself as sender when it reports a choice; acting on its own hint would
  // disturb the selection the user has just made.
  const bool fromMe = sender == this;
  CTreeCtrl& tree = GetTreeCtrl();
  switch (hint) {
  case Doc::kHintShowStyle:
    if (fromMe)
      return;
    rebuild();
    break;
  case Doc::kHintStyleReloaded:
    if (fromMe)
      return;
    refreshComponents();
    break;
  // These hints alter no item here; the tree only paints what is pending.
  case Doc::kHintStyleModified:
  case Doc::kHintComponentsInserted:
  case Doc::kHintComponentRemoved:
  case Doc::kHintComponentUp:
  case Doc::kHintComponentDown:
    if (fromMe)
      return;
    break;
  case Doc::kHintStyleSelected:
    if (fromMe)
      return;
    selectCurrentStyle();
    break;
  case Doc::kHintComponentChanged:
    if (fromMe)
      return;
    selectComponent(hintIndex(hintObject));
    break;
  case Doc::kHintDrawingOpened:
    // Unlike the other cases this one doesn't look at the sender, so the tree also adds a drawing
    // whose opening it announced itself.
    if (!hintDatabase(hintObject))
      return;
    addDrawing(hintDatabase(hintObject));
    break;
  case Doc::kHintDrawingClosed:
    if (fromMe)
      return;
    // Deleting the root item removes its styles and components with it.
    if (HTREEITEM item = drawingItem(hintDatabase(hintObject)))
      tree.DeleteItem(item);
    break;
  case Doc::kHintRefresh:
    if (fromMe || !tree.GetSelectedItem())
      return;
    tree.Expand(tree.GetSelectedItem(), TVE_EXPAND);
    break;
  default:
    CTreeView::OnUpdate(sender, hint, hintObject);
    return;
  }
  ::UpdateWindow(m_hWnd);
}

// The view is itself the tree control, so the notifications the control sends to its parent come
// back here. TRUE tells the parent that the message is dealt with.
BOOL QorUiWallStyleBrowserTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                              LRESULT* result)
{
  if (message != WM_NOTIFY)
    return CTreeView::OnChildNotify(message, wParam, lParam, result);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  switch (header->code) {
  case TVN_SELCHANGED:
    selectionChanged(*reinterpret_cast<const NMTREEVIEW*>(lParam));
    return TRUE;
  case TVN_BEGINDRAG:
    beginDrag(*reinterpret_cast<const NMTREEVIEW*>(lParam));
    return TRUE;
  case NM_RCLICK:
    rightClick();
    // Handled: no context-menu message follows.
    if (result)
      *result = 1;
    return TRUE;
  default:
    return CTreeView::OnChildNotify(message, wParam, lParam, result);
  }
}

void QorUiWallStyleBrowserTree::selectionChanged(const NMTREEVIEW& change)
{
  // Only the user's choices reach the document.
  if (gSelectingQuietly || (change.action != TVC_BYMOUSE && change.action != TVC_BYKEYBOARD))
    return;
  Doc* doc = document();
  HTREEITEM item = change.itemNew.hItem;
  KyDbDatabase* drawing = drawingOfItem(item);
  if (!doc || !drawing)
    return;
  // The kind selected before tells whether the right pane already fits the new choice.
  const int kind = itemKind(item), before = itemKind(change.itemOld.hItem);
  CTreeCtrl& tree = GetTreeCtrl();
  const auto styleOf = [&](HTREEITEM styleItem) {
    return Doc::findStyleByName(tree.GetItemText(styleItem).str(), drawing);
  };
  // When the fitting pane is already up, its contents are reloaded; otherwise the pane is
  // switched. Going from one component to another reloads the grid, going from a drawing to a
  // component switches to it.
  const auto showOrRefresh = [&](bool refresh, int pane) {
    if (refresh)
      doc->updateViews(this, Doc::kHintStyleReloaded, nullptr);
    else
      doc->setRightPaneView(this, pane, true, true);
  };
  switch (kind) {
  case kComponentItem:
    // The style comes first, because the component's index counts within that style.
    doc->selectStyle(this, drawing, styleOf(tree.GetParentItem(item)), false);
    doc->setCurrentComponent(this, componentIndexOfItem(item), false);
    showOrRefresh(before == kComponentItem, Doc::kGridPane);
    break;
  case kStyleItem:
    doc->selectStyle(this, drawing, styleOf(item), false);
    // The previous kind alone isn't enough here: the flag is shared, so a choice in another tree
    // may have set it.
    showOrRefresh(before == kStyleItem && !gListPaneShown, Doc::kGridPane);
    gListPaneShown = false;
    break;
  case kDrawingItem:
    // A drawing's choice also needs a current style, and takes the drawing's first.
    doc->selectStyle(this, drawing, Doc::firstStyleId(drawing), false);
    showOrRefresh(before == kDrawingItem, Doc::kListPane);
    gListPaneShown = true;
    break;
  default:
    break;
  }
}

void QorUiWallStyleBrowserTree::rightClick()
{
  TVHITTESTINFO hit;
  ::GetCursorPos(&hit.pt);
  // Kept before the conversion below, as the menu is placed in screen coordinates while the hit
  // test wants the tree's own.
  const POINT screen = hit.pt;
  ::ScreenToClient(m_hWnd, &hit.pt);
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM item = tree.HitTest(&hit);
  // The hit test can also return an item when the pointer is beside it in the same row; only a hit
  // on its icon or text counts.
  if (!(hit.flags & TVHT_ONITEM))
    item = nullptr;
  selectQuietly(item);
  if (Doc* doc = document(); doc && item)
    doc->showContextMenu(this, screen);
}

void QorUiWallStyleBrowserTree::contextMenuKey()
{
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM item = tree.GetSelectedItem();
  Doc* doc = document();
  if (!item || !doc)
    return;
  // The middle of the item's text, just above its bottom.
  RECT text{};
  *reinterpret_cast<HTREEITEM*>(&text) = item;
  // The message takes the item's handle from the start of the rectangle it fills; TRUE asks for
  // the text alone, not the whole row.
  tree.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
  // Text from 40 to 100 with its bottom at 36 gives the point 70, 33.
  POINT at{(text.left + text.right) / 2, text.bottom - 3};
  ::ClientToScreen(m_hWnd, &at);
  doc->showContextMenu(this, at);
}

LRESULT QorUiWallStyleBrowserTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_CONTEXTMENU)
    return CTreeView::WindowProc(message, wParam, lParam);
  // Only the tree's own request; a child's goes on as usual.
  if (reinterpret_cast<HWND>(wParam) != m_hWnd)
    return CTreeView::WindowProc(message, wParam, lParam);
  contextMenuKey();
  return 0;
}

void QorUiWallStyleBrowserTree::beginDrag(const NMTREEVIEW& drag)
{
  const int kind = itemKind(drag.itemNew.hItem);
  Doc* doc = document();
  if (!doc || (kind != kStyleItem && kind != kComponentItem))
    return;
  // Must be set before the drag starts: the drop target refuses data without an existing source
  // window, and compares that window with the grid to choose between moving and copying. A drag
  // from the tree therefore copies.
  qorSetWallStyleCompDragSource(m_hWnd);
  doc->copyComponents(this, 0, reinterpret_cast<LPARAM>(drag.itemNew.hItem));
}
