// QorUiWallStyleListView.cpp - the wall style list of the browser's right pane.
#include "QorUiWallStyleListView.h"

#include "EdifexApp.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiWallStyleCompDropData.h"

// Lists the named wall styles of the document's current drawing with their descriptions and makes
// the style the user clicks the document's current one. OnUpdate answers the document's hints by
// filling the list afresh, mostly skipping those this view sent itself. Rows carry no object id: a
// click or a menu request finds the style again by the name shown in its row. Menus and drags are
// handed to the document.
IMPLEMENT_DYNCREATE(QorUiWallStyleListView, CListView)

namespace {

using Doc = QorUiDocWallStyleCompBase;

} // namespace

QorUiDocWallStyleCompBase* QorUiWallStyleListView::document() const
{
  return dynamic_cast<Doc*>(GetDocument());
}

QorUiWallStyleListView::QorUiWallStyleListView()
{
  LOGFONT font{};
  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  // The system font stands in when the GUI font cannot be had or described.
  if (!gui || !GetObject(gui, sizeof font, &font))
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
  // A font of the view's own, not the stock object. WM_SETFONT does not pass ownership to the
  // control, so the destructor deletes it.
  mFont = CreateFontIndirect(&font);
}

QorUiWallStyleListView::~QorUiWallStyleListView()
{
  if (mFont)
    DeleteObject(mFont);
}

void QorUiWallStyleListView::addClassIcon(CImageList& large, CImageList& small)
{
  QorRmResourceSwitch resources(qorEdifexAppName());
  const std::unique_ptr<QorIcon> icon = qorGetClassIcon(QorDbWallStyle::desc());
  if (!icon)
    return;
  HICON handle = kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data());
  large.Add(handle);
  small.Add(handle);
  // The image lists hold their own copies of the picture, so the icon can go.
  DestroyIcon(handle);
}

void QorUiWallStyleListView::OnInitialUpdate()
{
  CListView::OnInitialUpdate();
  // With LVS_SORTASCENDING the control itself keeps the rows in order of name; fillRows counts on
  // that.
  ModifyStyle(0, WS_VISIBLE | LVS_REPORT | LVS_SORTASCENDING | LVS_NOSORTHEADER);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont), TRUE);
  mLargeImages.Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1);
  mSmallImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  addClassIcon(mLargeImages, mSmallImages);
  GetListCtrl().SetImageList(&mLargeImages, LVSIL_NORMAL);
  GetListCtrl().SetImageList(&mSmallImages, LVSIL_SMALL);
}

bool QorUiWallStyleListView::buildColumns()
{
  CListCtrl& list = GetListCtrl();
  // Deletes the first column until there is none left and the call fails.
  while (list.DeleteColumn(0)) {
  }
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  list.InsertColumn(0, qorEdifexText(kNameTitle).c_str(), LVCFMT_LEFT, width / 3);
  // The second column takes what the division leaves, so the two fill the width exactly: 301 gives
  // 100 and 201.
  list.InsertColumn(1, qorEdifexText(kDescriptionTitle).c_str(), LVCFMT_LEFT, width - width / 3);
  return true;
}

bool QorUiWallStyleListView::fillRows()
{
  CListCtrl& list = GetListCtrl();
  // Emptied before the drawing is looked up, so a document without a drawing leaves an empty list.
  list.DeleteAllItems();
  const Doc* doc = document();
  KyDbDatabase* drawing = doc ? doc->currentDatabase() : nullptr;
  if (!drawing)
    return false;
  SendMessage(WM_SETREDRAW, TRUE);
  Doc::forEachNamedStyle(drawing,
                         [&](KyDbObjectId, const std::string& name, const QorDbWallStyle& style) {
                           // The control's sort puts the row in its place.
                           const int row = list.InsertItem(0, name.c_str());
                           // row is the place the sort chose, not the 0 asked for, so the
                           // description must go there.
                           list.SetItemText(row, 1, style.description().c_str());
                         });
  return true;
}

int QorUiWallStyleListView::selectedRow() const
{
  // -1 when no row is selected.
  return GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
}

void QorUiWallStyleListView::rebuild(bool columns)
{
  if (!GetSafeHwnd())
    return;
  GetListCtrl().DeleteAllItems();
  SendMessage(WM_SETREDRAW, FALSE);
  // Without this the widths the user has set are kept.
  if (columns)
    buildColumns();
  fillRows();
  SendMessage(WM_SETREDRAW, TRUE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void QorUiWallStyleListView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  switch (hint) {
  case Doc::kHintShowStyle:
    if (sender != this)
      rebuild(true);
    return;
  case Doc::kHintStyleReloaded:
    // Refilled even when this view is the sender, unlike the other hints.
    rebuild(false);
    return;
  case Doc::kHintStyleModified:
  case Doc::kHintStyleSelected:
  case Doc::kHintComponentChanged:
  case Doc::kHintComponentsInserted:
  case Doc::kHintComponentRemoved:
  case Doc::kHintComponentUp:
  case Doc::kHintDrawingClosed:
    // A refill deletes the rows and the selection with them. Skipping the view's own hints keeps
    // the row just clicked selected.
    if (sender != this)
      rebuild(false);
    return;
  default:
    CListView::OnUpdate(sender, hint, hintObject);
  }
}

void QorUiWallStyleListView::clicked(POINT point)
{
  LVHITTESTINFO hit;
  hit.pt = point;
  CListCtrl& list = GetListCtrl();
  const int row = list.HitTest(&hit);
  Doc* doc = document();
  if (row < 0 || !doc)
    return;
  const KyDbObjectId style =
      Doc::findStyleByName(list.GetItemText(row, 0).str(), doc->currentDatabase());
  if (!style.isNull())
    doc->selectStyle(this, doc->currentDatabase(), style, true);
}

void QorUiWallStyleListView::contextMenu()
{
  CListCtrl& list = GetListCtrl();
  // Takes the focused row, not the one under the pointer, so the menu key works as well.
  const int row = list.GetNextItem(-1, LVNI_FOCUSED);
  Doc* doc = document();
  if (row < 0 || !doc)
    return;
  // The menu point: the middle of the row's icon and name, just above its bottom.
  list.EnsureVisible(row, FALSE);
  RECT place{};
  list.GetItemRect(row, &place, LVIR_ICON);
  const CString name = list.GetItemText(row, 0);
  // An icon from 4 to 20 and a name 60 wide make the right edge 80 and the menu's x 42; a bottom
  // of 36 gives y 33.
  place.right += LONG(list.SendMessage(LVM_GETSTRINGWIDTH, 0,
                                       reinterpret_cast<LPARAM>(static_cast<const char*>(name))));
  POINT at{(place.left + place.right) / 2, place.bottom - 3};
  ::ClientToScreen(m_hWnd, &at);
  const KyDbObjectId style =
      Doc::findStyleByName(list.GetItemText(row, 0).str(), doc->currentDatabase());
  // Selected before the menu opens, so that the document's current style is the one in the row.
  if (!style.isNull())
    doc->selectStyle(this, doc->currentDatabase(), style, true);
  doc->showContextMenu(this, at);
}

void QorUiWallStyleListView::keyDown(UINT key)
{
  const auto held = [](int modifier) { return ::GetKeyState(modifier) < 0; };
  // Only a plain Delete counts; with Shift, Ctrl or Alt held nothing happens here.
  if (key != VK_DELETE || held(VK_SHIFT) || held(VK_CONTROL) || held(VK_MENU))
    return;
  // The document's menu of the selected row, at the screen's corner.
  if (Doc* doc = document())
    doc->showContextMenu(this, POINT{0, 0});
}

LRESULT QorUiWallStyleListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CONTEXTMENU) {
    contextMenu();
    return 0;
  }
  // No return here: the key still goes on to the control.
  if (message == WM_KEYDOWN)
    keyDown(UINT(wParam));
  if (message != WM_LBUTTONDOWN)
    return CListView::WindowProc(message, wParam, lParam);
  // The control selects (and may run a drag) first.
  const LRESULT result = CListView::WindowProc(message, wParam, lParam);
  // The point is signed, hence the macros rather than LOWORD and HIWORD.
  clicked(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return result;
}

BOOL QorUiWallStyleListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // lParam points to a notification header only for WM_NOTIFY, so the message is tested before the
  // pointer is followed.
  if (message == WM_NOTIFY && header->code == LVN_BEGINDRAG) {
    if (Doc* doc = document()) {
      qorSetWallStyleCompDragSource(m_hWnd);
      // The grid passes the dragged row here; a style list has no component row and passes -1.
      doc->copyComponents(this, 0, -1);
    }
    return TRUE;
  }
  return CListView::OnChildNotify(message, wParam, lParam, result);
}
