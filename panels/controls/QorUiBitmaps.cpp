// QorUiBitmaps.cpp - bitmap buttons and the overlay window.
#include "QorUiBitmaps.h"

#include <algorithm>
#include <vector>

#include "KyAfxModule.h"
#include "KyAfxWnd.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorCommonImages.h"
#include "QorUiDrawHelpers.h"
#include "QorUiPicture.h"

namespace {

/// A bitmap of the current resource module whose black, grays and white take
/// the button colours, as the class library's mapped load does.
HBITMAP loadMappedBitmap(UINT id)
{
  HBITMAP bitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(id)));
  BITMAP info;
  if (!bitmap || !GetObject(bitmap, sizeof info, &info))
    return bitmap;
  BITMAPINFO header;
  header.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks for the rows top down.
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  // At 32 bits each pixel fills one array element and the rows need no padding, so width times
  // height elements are enough.
  header.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bitmap, 0, info.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
  // A COLORREF keeps red in its low byte and a DIB pixel keeps blue there, so the two are swapped:
  // red 0x10, green 0x20, blue 0x30 is 0x302010 as a COLORREF and becomes 0x102030.
  const auto bgr = [](COLORREF c) {
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
  };
  const std::pair<std::uint32_t, int> map[] = {{0x000000, COLOR_BTNTEXT},
                                               {0x808080, COLOR_BTNSHADOW},
                                               {0xC0C0C0, COLOR_BTNFACE},
                                               {0xFFFFFF, COLOR_BTNHIGHLIGHT}};
  for (std::uint32_t& p : pixels)
    for (const auto& [from, to] : map)
      if ((p & 0xFFFFFF) == from) {
        p = (p & 0xFF000000) | bgr(GetSysColor(to));
        // Stops at the first match, or a replaced colour could be mapped again: if button text is
        // white, a black pixel turns into 0xFFFFFF and would then match the last entry.
        break;
      }
  SetDIBits(dc, bitmap, 0, info.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
  DeleteDC(dc);
  return bitmap;
}

} // namespace

// The bitmap button.

QorUiCtrlBitmap::QorUiCtrlBitmap() = default;

QorUiCtrlBitmap::~QorUiCtrlBitmap()
{
  release();
}

// Drops the bitmap and the picture together, so at most one of them is set after either setter.
void QorUiCtrlBitmap::release()
{
  if (mBitmap)
    DeleteObject(mBitmap);
  mBitmap = nullptr;
  mPicture.reset();
}

bool QorUiCtrlBitmap::setBitmap(UINT id, int width, int height)
{
  if (id == 0)
    return false;
  // The old image goes before the new one is loaded, so a failed load leaves the button drawing
  // nothing.
  release();
  mBitmap = loadMappedBitmap(id);
  if (!mBitmap)
    return false;
  mBitmapId = id;
  mWidth = width;
  mHeight = height;
  return true;
}

bool QorUiCtrlBitmap::setPicture(const char* path)
{
  if (!path || !*path)
    return false;
  release();
  mBitmapId = 0;
  mWidth = mHeight = 0;
  mPicture = std::make_unique<QorUiPicture>();
  if (!mPicture->load(path) || !mPicture->hasPicture())
    return false; // the empty picture stays and draws nothing
  // The picture's size in pixels is asked for against the button's own device context when it has
  // a window.
  HDC dc = m_hWnd ? GetDC(m_hWnd) : nullptr;
  mWidth = static_cast<int>(mPicture->pixelWidth(dc));
  mHeight = static_cast<int>(mPicture->pixelHeight(dc));
  if (dc)
    ReleaseDC(m_hWnd, dc);
  return true;
}

void QorUiCtrlBitmap::drawItem(const DRAWITEMSTRUCT* item)
{
  const RECT& r = item->rcItem;
  // The picture is tried first, so an empty one left by a failed setPicture also ends the drawing
  // here.
  if (mPicture) {
    mPicture->render(item->hDC, &r);
    return;
  }
  if (!mBitmap)
    return;
  BITMAP info;
  GetObject(mBitmap, sizeof info, &info);
  // A size of 0 is filled in at the first draw; until then width() and height() report 0.
  if (mWidth == 0)
    mWidth = info.bmWidth;
  if (mHeight == 0)
    mHeight = info.bmHeight;
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, mBitmap);
  // mWidth and mHeight choose the part of the bitmap that is stretched, not the size on screen. A
  // 32-pixel-wide bitmap with mWidth 16 shows its left half across the whole button.
  StretchBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, mWidth,
             mHeight, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

BOOL QorUiCtrlBitmap::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // The parent's draw message is reflected to the button here; TRUE marks it as handled, so the
  // base class doesn't get it.
  if (message == WM_DRAWITEM && lParam) {
    drawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

void QorUiCtrlMultiBitmap::setBitmaps(const std::string& moduleName, const std::vector<UINT>& ids)
{
  mModule = moduleName;
  mIds = ids;
  // An empty list leaves the present bitmap showing, and showBitmap then refuses every n.
  if (mIds.empty())
    return;
  // setBitmap loads from the current resource module, so the switch has to stay in force until it
  // returns.
  QorResourceSwitch resources(mModule.c_str());
  setBitmap(mIds.front(), 0, 0);
}

bool QorUiCtrlMultiBitmap::showBitmap(std::size_t n)
{
  if (n >= mIds.size())
    return false;
  QorResourceSwitch resources(mModule.c_str());
  // Sizes of 0 let each bitmap use its own, so ids of different dimensions can share one list.
  const bool shown = setBitmap(mIds[n], 0, 0);
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return shown;
}

// The overlay.

QorUiCtrlBitmapOverlay::QorUiCtrlBitmapOverlay()
{
  registerClass();
}

QorUiCtrlBitmapOverlay::QorUiCtrlBitmapOverlay(const std::string& name) : mName(name)
{
  registerClass();
}

QorUiCtrlBitmapOverlay::QorUiCtrlBitmapOverlay(const std::string& name, UINT background, UINT strip,
                                               COLORREF transparent, int imageWidth)
    : mName(name)
{
  registerClass();
  setBitmaps(background, strip, transparent, imageWidth);
}

QorUiCtrlBitmapOverlay::~QorUiCtrlBitmapOverlay()
{
  releaseBitmaps();
}

void QorUiCtrlBitmapOverlay::registerClass()
{
  WNDCLASSEX wc;
  // Every constructor comes through here, so a class already registered is left as it is.
  if (GetClassInfoEx(nullptr, kClassName, &wc))
    return;
  wc = WNDCLASSEX();
  wc.style = 0x1 | 0x2 | 0x8;       // redraw on either size change, double clicks
  wc.lpfnWndProc = ::DefWindowProc; // the class library binds each window to its object
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kClassName;
  // A class that can't be registered makes `create` fail: no exception leaves the module.
  RegisterClassEx(&wc);
}

BOOL QorUiCtrlBitmapOverlay::create(CWnd* parent, UINT id, const RECT& rect, DWORD style)
{
  if (!CreateEx(0, kClassName, "", style, rect, parent, id))
    return FALSE;
  if (parent)
    SetFont(parent->GetFont(), FALSE);
  return TRUE;
}

void QorUiCtrlBitmapOverlay::releaseBitmaps()
{
  if (mBackground)
    DeleteObject(mBackground);
  mBackground = nullptr;
  // The list has to be gone before setBitmaps can create another in the same object.
  mImages.DeleteImageList();
}

bool QorUiCtrlBitmapOverlay::setBitmaps(UINT background, UINT strip, COLORREF transparent,
                                        int imageWidth)
{
  releaseBitmaps();
  mTransparent = transparent;
  mBackground = loadMappedBitmap(background);
  HBITMAP images = loadMappedBitmap(strip);
  BITMAP info;
  bool made = images && GetObject(images, sizeof info, &info) && imageWidth > 0;
  if (made) {
    // The ILC_COLOR flags for these depths have the same values as the depths themselves, so the
    // number serves as the flag; 0 leaves the choice to the image list.
    const UINT depth = info.bmBitsPixel == 4 || info.bmBitsPixel == 8 || info.bmBitsPixel == 16 ||
                               info.bmBitsPixel == 24 || info.bmBitsPixel == 32
                           ? info.bmBitsPixel
                           : 0;
    // Add cuts the strip into pieces of imageWidth: 64 pixels at a width of 16 make images 0 to 3.
    // The transparent colour is compared after loadMappedBitmap has replaced the four standard
    // colours, so it has to match the mapped strip.
    made = mImages.Create(imageWidth, info.bmHeight, depth | ILC_MASK, 1, 2) &&
           mImages.Add(images, transparent) >= 0;
    if (made)
      mImages.SetBkColor(transparent);
  }
  // The image list holds its own copy, so the strip isn't needed any more.
  if (images)
    DeleteObject(images);
  return made && mBackground;
}

int QorUiCtrlBitmapOverlay::imageCount() const
{
  return mImages.GetSafeHandle() ? mImages.GetImageCount() : 0;
}

void QorUiCtrlBitmapOverlay::showImage(int n, bool clearOthers)
{
  if (clearOthers)
    mDrawn.clear();
  if (n >= 0 && n < imageCount()) {
    // An image already drawn moves to the top and isn't listed twice: with 0, 2, 1 drawn, showing
    // 2 gives 0, 1, 2.
    mDrawn.erase(std::remove(mDrawn.begin(), mDrawn.end(), n), mDrawn.end());
    mDrawn.push_back(n);
  }
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QorUiCtrlBitmapOverlay::onPaint()
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client;
  GetClientRect(&client);
  RECT r = client;
  // Leaves room for the frame: a client area of 100 by 50 gives a picture of 98 by 48 at (1, 1).
  InflateRect(&r, -1, -1);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC memory = CreateCompatibleDC(dc);
  if (!mBackground) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  } else {
    BITMAP info;
    GetObject(mBackground, sizeof info, &info);
    HGDIOBJ old = SelectObject(memory, mBackground);
    StretchBlt(dc, r.left, r.top, w, h, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
  }
  int cx = 0, cy = 0;
  if (imageCount() > 0)
    ImageList_GetIconSize(mImages, &cx, &cy);
  for (int n : mDrawn) {
    // setBitmaps keeps mDrawn, so after a change to a shorter strip it can hold numbers that no
    // longer exist.
    if (n >= imageCount())
      continue;
    // The image at its own size, stretched to the window's, then drawn with
    // the transparent colour left out.
    HBITMAP single = CreateCompatibleBitmap(dc, cx, cy);
    // The bitmap was made from the window's context because a fresh memory context holds a
    // monochrome one, and a match for that would lose the colours.
    HGDIOBJ old = SelectObject(memory, single);
    ImageList_Draw(mImages, n, memory, 0, 0, ILD_NORMAL);
    HDC stretched = CreateCompatibleDC(dc);
    HBITMAP large = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldLarge = SelectObject(stretched, large);
    StretchBlt(stretched, 0, 0, w, h, memory, 0, 0, cx, cy, SRCCOPY);
    // A bitmap can be in only one device context at a time, so it is taken out before its handle
    // goes to the drawing helper.
    SelectObject(stretched, oldLarge);
    DeleteDC(stretched);
    qorDrawTransparentBitmap(dc, r.left, r.top, w, h, large, 0, 0, mTransparent, nullptr);
    DeleteObject(large);
    // A bitmap can't be deleted while it is selected.
    SelectObject(memory, old);
    DeleteObject(single);
  }
  DeleteDC(memory);
  // A one-pixel frame: dark at the top and left, white at the bottom and right.
  HBRUSH dark = CreateSolidBrush(RGB(0x3F, 0x3F, 0x3F));
  HBRUSH light = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
  const RECT edges[] = {{client.left, client.top, client.right, client.top + 1},
                        {client.left, client.top, client.left + 1, client.bottom},
                        {client.left, client.bottom - 1, client.right, client.bottom},
                        {client.right - 1, client.top, client.right, client.bottom}};
  // The light edges are painted last, so the top right and bottom left corner pixels come out
  // white.
  for (int i = 0; i < 4; ++i)
    FillRect(dc, &edges[i], i < 2 ? dark : light);
  DeleteObject(dark);
  DeleteObject(light);
  EndPaint(m_hWnd, &ps);
}

LRESULT QorUiCtrlBitmapOverlay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // onPaint covers the interior and the frame itself, so erasing first would only add flicker.
  if (message == WM_ERASEBKGND)
    return 1;
  if (message == WM_PAINT) {
    onPaint();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
