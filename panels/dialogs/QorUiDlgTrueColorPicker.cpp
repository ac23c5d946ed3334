// QorUiDlgTrueColorPicker.cpp - the colour palette of the colour buttons.
#include "QorUiDlgTrueColorPicker.h"

#include <algorithm>

#include "KyWinCommonDialogs.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"

namespace {

// The ranks use each number from 1 to 20 once. Entry 0 starts as the one used last, and entry 10,
// with rank 20, is the first to be replaced by a new colour.
constexpr QorTrueColorTable kTrueColorDefaults = {
    {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
     0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
     0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF},
    {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}};

QorTrueColorTable gTrueColorTable = kTrueColorDefaults;

} // namespace

QorTrueColorTable& qorTrueColorTable()
{
  return gTrueColorTable;
}

void qorResetTrueColorTable()
{
  gTrueColorTable = kTrueColorDefaults;
}

void qorUseTrueColorEntry(int entry)
{
  if (entry < 0 || entry >= QorTrueColorTable::kSize)
    return;
  // Choosing an entry of rank 3 turns ranks 1 and 2 into 2 and 3, leaves 4 to 20 alone and gives
  // the entry 1, so a table without duplicate ranks stays so.
  auto& ranks = gTrueColorTable.ranks;
  const std::uint8_t chosen = ranks[static_cast<std::size_t>(entry)];
  for (std::uint8_t& rank : ranks)
    if (rank < chosen)
      ++rank;
  ranks[static_cast<std::size_t>(entry)] = 1;
}

int qorLeastRecentTrueColorEntry()
{
  // Stored ranks may have lost their order: the highest one still tells the oldest.
  const auto& ranks = gTrueColorTable.ranks;
  // Among equal highest ranks the first entry wins.
  return static_cast<int>(std::max_element(ranks.begin(), ranks.end()) - ranks.begin());
}

QorUiDlgTrueColorPicker::QorUiDlgTrueColorPicker(CWnd* parent)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent)
{
}

BOOL QorUiDlgTrueColorPicker::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  placeUnderAnchor();
  // With the capture, clicks outside the palette reach it too, which is how onLButton learns that
  // it should close.
  SetCapture();
  return TRUE;
}

void QorUiDlgTrueColorPicker::placeUnderAnchor()
{
  // Without an anchor the rectangle stays zero and the palette opens at the screen's top left
  // corner.
  RECT anchor = {0, 0, 0, 0};
  if (mAnchor)
    ::GetWindowRect(mAnchor, &anchor);
  RECT palette;
  GetWindowRect(&palette);
  const int width = palette.right - palette.left, height = palette.bottom - palette.top;
  // For a button from 1000 to 1030, a palette 200 high and a screen 1080 high, 1030 + 200 is too
  // low, so y becomes 1030 - (30 + 200) = 800 and the palette ends at the button's top.
  int x = anchor.left, y = anchor.bottom;
  // Below the screen it opens above the button; beyond its right edge it ends there.
  if (y + height > GetSystemMetrics(SM_CYSCREEN))
    y -= anchor.bottom - anchor.top + height;
  if (x + width > GetSystemMetrics(SM_CXSCREEN))
    x = GetSystemMetrics(SM_CXSCREEN) - width;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void QorUiDlgTrueColorPicker::close(int result)
{
  ::ReleaseCapture();
  EndDialog(result);
}

void QorUiDlgTrueColorPicker::onColorCell(int entry)
{
  // Set before the dialog ends, so the caller can read getSelection once it gets IDOK.
  mSelection = entry;
  qorUseTrueColorEntry(entry);
  close(IDOK);
}

void QorUiDlgTrueColorPicker::onMoreColors()
{
  ::ReleaseCapture();
  CHOOSECOLOR choose;
  choose.hwndOwner = m_hWnd;
  choose.rgbResult = mCurrent;
  // The custom colours live only for this call: each opening starts with sixteen black ones.
  COLORREF custom[16] = {};
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  // On cancel the palette stays open, so it takes back the capture it gave up for the colour
  // dialog.
  if (!ChooseColor(&choose)) {
    SetCapture();
    return;
  }
  QorTrueColorTable& table = qorTrueColorTable();
  // A colour the palette already has is reused, so picking it again doesn't push out another
  // entry.
  const auto found = std::find(table.colours.begin(), table.colours.end(), choose.rgbResult);
  int entry = static_cast<int>(found - table.colours.begin());
  if (found == table.colours.end()) {
    entry = qorLeastRecentTrueColorEntry();
    table.colours[static_cast<std::size_t>(entry)] = choose.rgbResult;
  }
  onColorCell(entry);
}

BOOL QorUiDlgTrueColorPicker::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  // The cells take ids 22763 to 22782, and kMoreColors is the very next one, 22783, so the upper
  // bound has to stay exclusive.
  if (HIWORD(wParam) == BN_CLICKED && id >= kFirstCell &&
      id < kFirstCell + QorTrueColorTable::kSize) {
    onColorCell(id - kFirstCell);
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && id == kMoreColors) {
    onMoreColors();
    return TRUE;
  }
  if (id == IDCANCEL) {
    close(IDCANCEL);
    return TRUE;
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

void QorUiDlgTrueColorPicker::onLButton(UINT message, LPARAM at)
{
  // The signed macros matter: under capture, a point left of or above the palette has negative
  // coordinates.
  POINT client = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  POINT screen = client;
  ::ClientToScreen(m_hWnd, &screen);
  RECT window;
  GetWindowRect(&window);
  // Only a press outside closes the palette; a release there does not.
  if (message == WM_LBUTTONDOWN && !PtInRect(&window, screen)) {
    close(IDCANCEL);
    return;
  }
  // The cell or button under the mouse takes the click the palette caught.
  HWND child = ChildWindowFromPoint(m_hWnd, client);
  if (!child || child == m_hWnd)
    return;
  // Mouse messages carry coordinates relative to the window that receives them, so the point is
  // converted for the child.
  POINT inChild = screen;
  ::ScreenToClient(child, &inChild);
  ::SendMessage(child, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                MAKELPARAM(static_cast<WORD>(inChild.x), static_cast<WORD>(inChild.y)));
}

bool QorUiDlgTrueColorPicker::drawCell(const DRAWITEMSTRUCT* item) const
{
  const int entry = item ? static_cast<int>(item->CtlID) - kFirstCell : -1;
  if (entry < 0 || entry >= QorTrueColorTable::kSize)
    return false;
  RECT cell = item->rcItem;
  // With a null pen, Rectangle fills one pixel less at the right and at the bottom, so both edges
  // are moved out by one to cover the whole cell.
  ++cell.right;
  ++cell.bottom;
  HBRUSH brush = CreateSolidBrush(qorTrueColorTable().colours[static_cast<std::size_t>(entry)]);
  HGDIOBJ oldBrush = SelectObject(item->hDC, brush);
  HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(NULL_PEN));
  Rectangle(item->hDC, cell.left, cell.top, cell.right, cell.bottom);
  // The old objects go back first, because a brush still selected into a device context must not
  // be deleted.
  SelectObject(item->hDC, oldPen);
  SelectObject(item->hDC, oldBrush);
  DeleteObject(brush);
  return true;
}

LRESULT QorUiDlgTrueColorPicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
    if (::GetCapture() == m_hWnd) {
      onLButton(message, lParam);
      // The click may have closed the palette, and a window that is gone must not reach the base
      // handler.
      if (!m_hWnd || !IsWindow(m_hWnd))
        return 0;
    }
    break;
  case WM_DRAWITEM:
    if (drawCell(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
      return TRUE;
    break;
  default:
    break;
  }
  return QorRmCDialog::WindowProc(message, wParam, lParam);
}
