// QorUiPicture.cpp - image files into pictures, and pictures onto devices.
#include "QorUiPicture.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "KyAfxModule.h"
#include "KyWinPaint.h"
#include "KyWinPicture.h"
#include "QorPanelsApp.h"

namespace {

constexpr long kHimetricPerInch = 2540;
// Every device of the window system is its one 96-dpi screen or a bitmap made for it.
constexpr int kDevicePixelsPerInch = 96;

/// The module's own state, so resources the picture needs are its own.
AFX_MODULE_STATE* panelsState()
{
  return kyAfxModuleState(qorPanelsAppName());
}

// Rounded to the nearest pixel, as the system's multiply-divide does: a size
// taken to 0.01 mm and back must come out as it went in.
long toDevicePixels(long himetric, int pixelsPerInch)
{
  return (himetric * pixelsPerInch + kHimetricPerInch / 2) / kHimetricPerInch;
}

} // namespace

QorUiPicture::~QorUiPicture()
{
  release();
}

void QorUiPicture::release()
{
  if (mPicture)
    mPicture->Release();
  mPicture = nullptr;
}

bool QorUiPicture::load(const char* fileName)
{
  std::vector<std::uint8_t> bytes;
  bool read = false;
  if (fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (file) {
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      read = !file.bad();
    }
  }
  if (!read) {
    release();
    return false;
  }
  loadBytes(bytes);
  return true;
}

bool QorUiPicture::loadBytes(std::span<const std::uint8_t> bytes)
{
  AFX_MANAGE_STATE(panelsState());
  release();
  kyWinLoadPicture(bytes.data(), bytes.size(), IPicture::iid, reinterpret_cast<void**>(&mPicture));
  return hasPicture();
}

bool QorUiPicture::hasPicture() const
{
  OLE_HANDLE handle = 0;
  return mPicture && mPicture->get_Handle(&handle) == S_OK && handle;
}

long QorUiPicture::himetricWidth() const
{
  OLE_XSIZE_HIMETRIC width = -1;
  if (!hasPicture() || mPicture->get_Width(&width) != S_OK)
    return -1;
  return width;
}

long QorUiPicture::himetricHeight() const
{
  OLE_YSIZE_HIMETRIC height = -1;
  if (!hasPicture() || mPicture->get_Height(&height) != S_OK)
    return -1;
  return height;
}

long QorUiPicture::pixelWidth(HDC dc) const
{
  if (!dc || !hasPicture())
    return -1;
  return toDevicePixels(himetricWidth(), kDevicePixelsPerInch);
}

long QorUiPicture::pixelHeight(HDC dc) const
{
  if (!dc || !hasPicture())
    return -1;
  return toDevicePixels(himetricHeight(), kDevicePixelsPerInch);
}

bool QorUiPicture::render(HDC dc, const RECT* target, const RECT* source) const
{
  AFX_MANAGE_STATE(panelsState());
  if (!dc || !target || !source || !hasPicture())
    return false;
  const long pixelsWide = pixelWidth(dc), pixelsHigh = pixelHeight(dc);
  if (pixelsWide <= 0 || pixelsHigh <= 0)
    return false;
  // Pixels to 0.01 mm at the picture's own ratio; the picture counts its
  // rows upward from the bottom.
  const long wide = himetricWidth(), high = himetricHeight();
  const long left = source->left * wide / pixelsWide;
  const long right = source->right * wide / pixelsWide;
  const long top = high - source->top * high / pixelsHigh;
  const long bottom = high - source->bottom * high / pixelsHigh;
  return mPicture->Render(dc, target->left, target->top, target->right - target->left,
                          target->bottom - target->top, left, top, right - left, bottom - top,
                          nullptr) == S_OK;
}

bool QorUiPicture::render(HDC dc, const RECT* target) const
{
  if (!dc || !hasPicture())
    return false;
  const RECT whole{0, 0, static_cast<LONG>(pixelWidth(dc)), static_cast<LONG>(pixelHeight(dc))};
  return render(dc, target, &whole);
}

bool QorUiPicture::paint(CWnd* window, const RECT* target, const RECT* source) const
{
  if (!window || !window->GetSafeHwnd())
    return false;
  PAINTSTRUCT cycle{};
  HDC dc = BeginPaint(window->GetSafeHwnd(), &cycle);
  const bool drawn = render(dc, target, source);
  EndPaint(window->GetSafeHwnd(), &cycle);
  return drawn;
}

bool QorUiPicture::paint(CWnd* window, const RECT* target) const
{
  if (!window || !window->GetSafeHwnd())
    return false;
  HDC dc = GetDC(window->GetSafeHwnd());
  const RECT whole{0, 0, static_cast<LONG>(pixelWidth(dc)), static_cast<LONG>(pixelHeight(dc))};
  ReleaseDC(window->GetSafeHwnd(), dc);
  return paint(window, target, &whole);
}
