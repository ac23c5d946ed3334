// QorUiButtons.cpp - icons on buttons and statics.
#include "QorUiButtons.h"

#include <utility>

#include "KyAfxWnd.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "KyWinRegistry.h"
#include "KyWinResources.h"
#include "QorAppOvx.h"
#include "QorCommonImages.h"
#include "QorPanelsApp.h"
#include "QorUiDlgTrueColorPicker.h"

namespace {

constexpr DWORD kIconStaticStyle = 0x50000203; // child, visible, icon, centred image

bool iconFromResource(CButton& button, QorUiIconSwap& icons, HINSTANCE module, UINT id)
{
  // Checked before loading: show refuses a button without a window, and the new icon would then
  // have no owner.
  if (!button.m_hWnd)
    return false;
  HICON icon = QorCommonImages::iconFromResource(module, id, 16, 16);
  if (!icon)
    return false;
  return icons.show(button, icon, true);
}

// The icon is passed as not owned, so the button never destroys a handle it got from the common
// images.
bool commonIcon(CButton& button, QorUiIconSwap& icons, int n)
{
  HICON icon = QorCommonImages().getIconHandle(n);
  return button.m_hWnd && icons.show(button, icon, false);
}

} // namespace

// Keeps the icon that was there before, to put it back later. A button with icon A given owned B
// and then owned C shows A for a moment while B is destroyed, and keeps A again; release then
// restores A and destroys C. An icon that isn't owned becomes the kept one when the next is shown.
// On false the caller still owns the icon it passed.
bool QorUiIconSwap::show(CButton& button, HICON icon, bool owned)
{
  if (!button.m_hWnd)
    return false;
  // SetIcon returns the icon it replaces, so the owned icon is off the button before it is
  // destroyed.
  if (mOwnsIcon)
    DestroyIcon(button.SetIcon(mKept));
  mKept = button.SetIcon(icon);
  mOwnsIcon = owned;
  return true;
}

void QorUiIconSwap::release(CButton& button)
{
  // Without a window the shown icon can't be fetched back, so nothing is destroyed and only the
  // state is cleared. The WindowProc handlers call this while the window still exists.
  HICON off = button.m_hWnd ? button.SetIcon(mKept) : nullptr;
  if (mOwnsIcon && off)
    DestroyIcon(off);
  mOwnsIcon = false;
  mKept = nullptr;
}

bool QorUiButtonIcon::setIconFromResource(HINSTANCE module, UINT iconId)
{
  return iconFromResource(*this, mIcons, module, iconId);
}

bool QorUiButtonIcon::setIcon(HICON icon, bool owned)
{
  return mIcons.show(*this, icon, owned);
}

bool QorUiButtonIcon::setCommonIcon(int n)
{
  return commonIcon(*this, mIcons, n);
}

LRESULT QorUiButtonIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Has to run before the base class handles the message, while the button can still hand its icon
  // back.
  if (message == WM_DESTROY)
    mIcons.release(*this);
  return CButton::WindowProc(message, wParam, lParam);
}

bool QorUiTrackButton::setIconFromResource(HINSTANCE module, UINT iconId)
{
  return iconFromResource(*this, mIcons, module, iconId);
}

bool QorUiTrackButton::setIcon(HICON icon, bool owned)
{
  return mIcons.show(*this, icon, owned);
}

bool QorUiTrackButton::setCommonIcon(int n, bool setText)
{
  // The caption changes only once the icon is on the button.
  if (!commonIcon(*this, mIcons, n))
    return false;
  if (setText)
    SetWindowText(QorCommonImages().getIconText(n).c_str());
  return true;
}

LRESULT QorUiTrackButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY)
    mIcons.release(*this);
  return CNuUiTrackButton::WindowProc(message, wParam, lParam);
}

void QorUiStaticIcon::setIcon(QorAppOvx* application, UINT iconId)
{
  // Only remembers where the icon is; loadIcon reads it later, so the application object has to
  // live until then. A null application makes loadIcon return false.
  mApplication = application;
  mIconId = iconId;
}

bool QorUiStaticIcon::loadIcon()
{
  if (!m_hWnd || !mApplication)
    return false;
  HICON icon = nullptr;
  {
    // The block ends the resource switch as soon as the icon is loaded, before the window is
    // touched.
    QorResourceSwitch resources(mApplication->appName().c_str());
    icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(mIconId)));
  }
  if (!icon)
    return false;
  // A static control shows an icon only with the icon style, so the style comes before SetIcon.
  ModifyStyle(0, kIconStaticStyle);
  // The icon shown before, when it was one this static loaded, goes.
  if (HICON off = CStatic::SetIcon(icon); off && off == mLoaded)
    DestroyIcon(off);
  mLoaded = icon;
  return true;
}

LRESULT QorUiStaticIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY && mLoaded) {
    if (CStatic::SetIcon(nullptr) == mLoaded)
      DestroyIcon(mLoaded);
    mLoaded = nullptr;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void qorDdxStaticIcon(CDataExchange* dx, int id, QorUiStaticIcon& icon)
{
  DDX_Control(dx, id, icon);
  // Loads only when data goes to the dialog; a saving exchange leaves the icon alone.
  if (icon.m_hWnd && !dx->m_bSaveAndValidate)
    icon.loadIcon();
}

// The colour button.

QorUiButtonTrueColor::QorUiButtonTrueColor()
    : mGrayPen(CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80))),
      mFaceBrush(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))
{
}

QorUiButtonTrueColor::~QorUiButtonTrueColor()
{
  // Both were made in the constructor and serve every draw; drawItem selects the context's own
  // objects again before it returns, so neither is still in use there.
  DeleteObject(mGrayPen);
  DeleteObject(mFaceBrush);
}

namespace {

/// A line from the first point to (not including) each following one.
void polyline(HDC dc, HGDIOBJ pen, std::initializer_list<POINT> points)
{
  // The pen stays selected afterwards, which is why drawItem saves and restores the context's own.
  // The list needs at least one point, as the first is read unchecked.
  SelectObject(dc, pen);
  auto at = points.begin();
  MoveToEx(dc, at->x, at->y, nullptr);
  for (++at; at != points.end(); ++at)
    LineTo(dc, at->x, at->y);
}

} // namespace

void QorUiButtonTrueColor::drawItem(const DRAWITEMSTRUCT* item)
{
  HDC dc = item->hDC;
  // Read without selecting anything, so these are the caller's own pen and brush whatever is drawn
  // later.
  HGDIOBJ savedPen = GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ savedBrush = GetCurrentObject(dc, OBJ_BRUSH);
  HGDIOBJ black = GetStockObject(BLACK_PEN), white = GetStockObject(WHITE_PEN);
  int l = item->rcItem.left, t = item->rcItem.top, r = item->rcItem.right, b = item->rcItem.bottom;
  const int m = b / 2;
  FillRect(dc, &item->rcItem, mFaceBrush);
  if (!(item->itemState & ODS_SELECTED)) {
    polyline(dc, black, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t}});
    polyline(dc, mGrayPen, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}});
    polyline(dc, white, {{r - 2, t + 1}, {l + 1, t + 1}, {l + 1, b - 2}});
  } else {
    polyline(dc, mGrayPen, {{l, b - 1}, {l, t}, {r - 1, t}});
    polyline(dc, white, {{r - 1, t - 1}, {r - 1, b - 1}, {l + 1, b - 1}});
    polyline(dc, black, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1}});
    // Done after the border lines, so the border stays in place and only what is drawn from these
    // edges shifts.
    ++l, ++t, ++r, ++b; // pressed, the face moves one pixel down and right
  }
  polyline(dc, white, {{r - 10, t + 4}, {r - 10, b - 4}});
  polyline(dc, mGrayPen, {{r - 11, t + 4}, {r - 11, b - 4}});
  const bool disabled = item->itemState & ODS_DISABLED;
  // The arrow is three rows of 5, 3 and 1 pixels, since a line leaves out its end point. With r =
  // 80 and m = 10 they are x 72 to 76 in row 9, 73 to 75 in row 10 and 74 in row 11.
  polyline(dc, disabled ? mGrayPen : black, {{r - 4, m - 1}, {r - 9, m - 1}});
  polyline(dc, disabled ? mGrayPen : black, {{r - 5, m}, {r - 8, m}});
  SetPixel(dc, r - 6, m + 1, 0);
  if (disabled) {
    // Etched: the arrow's right ends and tip in white.
    SetPixel(dc, r - 4, m - 1, RGB(255, 255, 255));
    SetPixel(dc, r - 5, m, RGB(255, 255, 255));
    SetPixel(dc, r - 6, m + 1, RGB(255, 255, 255));
  } else {
    // Only an enabled button shows its colour. Rectangle outlines with the black pen and fills
    // with the swatch brush: for a button of 80 by 20, not pressed, it covers x 5 to 64 and y 4 to
    // 15.
    HBRUSH swatch = CreateSolidBrush(color);
    SelectObject(dc, swatch);
    SelectObject(dc, black);
    Rectangle(dc, l + 5, t + 4, r - 15, b - 4);
    // The swatch brush has to leave the context before it can be deleted.
    SelectObject(dc, savedBrush);
    DeleteObject(swatch);
  }
  if (item->itemState & ODS_FOCUS) {
    // Steps of two pixels make the focus rectangle dotted.
    for (int x = l + 3; x < r - 4; x += 2) {
      SetPixel(dc, x, t + 3, 0);
      SetPixel(dc, x, b - 4, 0);
    }
    for (int y = t + 3; y < b - 4; y += 2) {
      SetPixel(dc, l + 3, y, 0);
      SetPixel(dc, r - 4, y, 0);
    }
  }
  SelectObject(dc, savedPen);
  SelectObject(dc, savedBrush);
}

void QorUiButtonTrueColor::onClicked()
{
  // Stays in force until the function returns, so it covers the picker's construction as well as
  // its run.
  QorResourceSwitch resources(qorPanelsAppName().c_str());
  QorUiDlgTrueColorPicker picker(GetParent());
  picker.setAnchor(m_hWnd);
  picker.setCurrentColor(color);
  // A negative selection means that no table entry was chosen, and the colour stays even after OK.
  if (picker.DoModal() != IDOK || picker.getSelection() < 0)
    return;
  // The selection is an index into the shared colour table, read only after the picker has closed.
  color = qorTrueColorTable().colours[static_cast<std::size_t>(picker.getSelection())];
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL QorUiButtonTrueColor::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result)
{
  if (message == WM_DRAWITEM && lParam) {
    drawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    onClicked(); // the parent hears the click after the choice
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

namespace {

constexpr const char* kColorSection = "ColorData";

std::string colorDataKey()
{
  // Saving and loading both build the path here, so they can't drift apart.
  return hostApplicationServices()->userProductRootKey() + "\\" + kColorSection;
}

} // namespace

void QorUiButtonTrueColor::resetColorTable()
{
  qorResetTrueColorTable();
}

bool QorUiButtonTrueColor::saveColorTable()
{
  HKEY key = nullptr;
  if (kyRegCreateKey(HKEY_CURRENT_USER, colorDataKey().c_str(), KEY_ALL_ACCESS, &key) !=
      ERROR_SUCCESS)
    return false;
  const KyRegKeyPtr closer(key);
  const QorTrueColorTable& table = qorTrueColorTable();
  std::uint8_t colours[4 * QorTrueColorTable::kSize];
  // Stores each colour as four bytes, low byte first, whatever the machine's own order: 0x00112233
  // becomes 33 22 11 00. loadColorTable puts them together in the same order.
  for (int i = 0; i < QorTrueColorTable::kSize; ++i)
    for (int byte = 0; byte < 4; ++byte)
      colours[4 * i + byte] = static_cast<std::uint8_t>(table.colours[i] >> (8 * byte));
  const bool colorsWritten =
      kyRegSetValue(key, "ColorTable", REG_BINARY, colours, sizeof colours) == ERROR_SUCCESS;
  // Written even when the colours failed; the result is true only if both values were stored. Each
  // rank takes one byte.
  const bool ranksWritten = kyRegSetValue(key, "MRU", REG_BINARY, table.ranks.data(),
                                          QorTrueColorTable::kSize) == ERROR_SUCCESS;
  return colorsWritten && ranksWritten;
}

bool QorUiButtonTrueColor::loadColorTable()
{
  // Both values are read into local buffers, so the shared table isn't half changed when the
  // second one is missing or has the wrong size.
  std::uint8_t colours[4 * QorTrueColorTable::kSize];
  std::uint8_t ranks[QorTrueColorTable::kSize];
  // Holds the buffer size going in and the stored size coming out, which is what the size checks
  // compare.
  DWORD colourSize = sizeof colours, rankSize = sizeof ranks;
  HKEY key = nullptr;
  const bool opened =
      kyRegOpenKey(HKEY_CURRENT_USER, colorDataKey().c_str(), KEY_READ, &key) == ERROR_SUCCESS;
  const KyRegKeyPtr closer(opened ? key : nullptr);
  // A value of another size than the table's is taken as missing.
  const bool read =
      opened &&
      kyRegQueryValue(key, "ColorTable", nullptr, colours, &colourSize) == ERROR_SUCCESS &&
      colourSize == sizeof colours &&
      kyRegQueryValue(key, "MRU", nullptr, ranks, &rankSize) == ERROR_SUCCESS &&
      rankSize == sizeof ranks;
  if (!read) {
    // The caller gets a usable table either way; false only tells that it is the reset one.
    qorResetTrueColorTable();
    return false;
  }
  QorTrueColorTable& table = qorTrueColorTable();
  for (int i = 0; i < QorTrueColorTable::kSize; ++i) {
    // Cleared first because the bytes are combined with OR into whatever is there.
    table.colours[i] = 0;
    for (int byte = 0; byte < 4; ++byte)
      table.colours[i] |= static_cast<COLORREF>(colours[4 * i + byte]) << (8 * byte);
    table.ranks[i] = ranks[i];
  }
  return true;
}
