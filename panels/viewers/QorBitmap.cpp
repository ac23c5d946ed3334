// QorBitmap.cpp - the bitmap section, its line rasteriser, and its BMP file
// and clipboard forms.
#include "QorBitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "KyEdUi.h"
#include "KyWinClipboard.h"

namespace {

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::size_t kBmpInfoHeaderSize = 40;
// The file is written in pieces no larger than this.
constexpr std::size_t kBmpWriteChunk = 64000;

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// The 14-byte file header and the 40-byte info header of a 24-bit BMP.
std::vector<std::uint8_t> bmpHeaders(int width, int height, std::uint32_t imageSize)
{
  std::vector<std::uint8_t> out;
  putLe(out, 0x4D42, 2);
  putLe(out, imageSize + kBmpInfoHeaderSize + kBmpFileHeaderSize, 4);
  putLe(out, 0, 4);
  putLe(out, kBmpFileHeaderSize + kBmpInfoHeaderSize, 4);
  putLe(out, kBmpInfoHeaderSize, 4);
  putLe(out, static_cast<std::uint32_t>(width), 4);
  putLe(out, static_cast<std::uint32_t>(height), 4);
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  putLe(out, BI_RGB, 4);
  putLe(out, imageSize, 4);
  // Resolution and palette counts: none.
  out.insert(out.end(), 16, std::uint8_t(0));
  return out;
}

bool writeAll(std::FILE* file, const std::vector<std::uint8_t>& bytes)
{
  for (std::size_t at = 0; at < bytes.size(); at += kBmpWriteChunk) {
    const std::size_t n = std::min(kBmpWriteChunk, bytes.size() - at);
    if (std::fwrite(bytes.data() + at, 1, n, file) != n)
      return false;
  }
  return true;
}

} // namespace

QorColor QorColor::fromRgb(unsigned long rgb)
{
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

COLORREF qorColorIndexToRgb(int colorIndex)
{
  if (colorIndex == 256)
    return RGB(255, 255, 255);
  const unsigned long rgb = kyedGetRGB(colorIndex);
  return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

void QorDestination2D::setupOctant(int x0, int y0, int& x1, int& y1)
{
  mOriginX = x0;
  mOriginY = y0;
  mSignX = x1 - x0 >= 0 ? 1 : -1;
  if (mSignX < 0)
    x1 = 2 * x0 - x1;
  mSignY = y1 - y0 >= 0 ? 1 : -1;
  if (mSignY < 0)
    y1 = 2 * y0 - y1;
  mSwap = std::abs(x1 - x0) < std::abs(y1 - y0);
  if (mSwap) {
    const int dx = x1 - x0;
    x1 = x0 + (y1 - y0);
    y1 = y0 + dx;
  }
}

void QorDestination2D::unfoldOctant(int& x, int& y) const
{
  if (mSwap) {
    const int folded = x;
    x = y - mOriginY + mOriginX;
    y = folded - mOriginX + mOriginY;
  }
  if (mSignY < 0)
    y = 2 * mOriginY - y;
  if (mSignX < 0)
    x = 2 * mOriginX - x;
}

void QorDestination2D::drawLine(int x0, int y0, int x1, int y1)
{
  setupOctant(x0, y0, x1, y1);
  const int dx = x1 - x0, dy = y1 - y0;
  plot(x0, y0);
  if (dx == 0)
    return;
  int d = 2 * dy - dx;
  const int incE = 2 * dy, incNE = 2 * (dy - dx);
  for (int x = x0, y = y0; x < x1;) {
    if (d <= 0) {
      d += incE;
    } else {
      d += incNE;
      ++y;
    }
    ++x;
    plot(x, y);
  }
}

void QorBitmapDestination::plot(int x, int y)
{
  unfoldOctant(x, y);
  if (mBitmap)
    mBitmap->setPixel(mColor, x, y);
}

QorBitmap::QorBitmap(int width, int height)
{
  create(width, height);
}

QorBitmap::QorBitmap(const QorBitmap& other)
{
  create(other.width(), other.height());
  if (mBits && other.mBits)
    std::memcpy(mBits, other.mBits, std::size_t(width()) * height() * 4);
}

void QorBitmap::create(int width, int height)
{
  BITMAPINFOHEADER& h = mInfo.bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  // Top-down while the section is made, so that row 0 is the top row.
  h.biHeight = -height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  void* bits = nullptr;
  if (width > 0 && height > 0)
    mBitmap = CreateDIBSection(nullptr, &mInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
  h.biHeight = height;
  mBits = mBitmap ? static_cast<std::uint8_t*>(bits) : nullptr;
  if (!mBits)
    return;
  mRows.resize(height);
  for (int i = 0; i < height; ++i)
    mRows[i] = mBits + std::size_t(i) * width * 4;
  mDc = CreateCompatibleDC(nullptr);
  mOldObject = SelectObject(mDc, mBitmap);
}

QorBitmap::~QorBitmap()
{
  if (mDc) {
    SelectObject(mDc, mOldObject);
    DeleteDC(mDc);
  }
  if (mBitmap)
    DeleteObject(mBitmap);
}

HDC QorBitmap::deviceContext(HDC reference)
{
  if (!mBitmap || reference == mReference)
    return mDc;
  SelectObject(mDc, mOldObject);
  DeleteDC(mDc);
  mDc = CreateCompatibleDC(reference);
  mOldObject = SelectObject(mDc, mBitmap);
  mReference = reference;
  return mDc;
}

QorColor QorBitmap::pixel(int x, int y) const
{
  if (!isInside(x, y))
    return {};
  const std::uint8_t* p = pixelAt(x, y);
  return {p[2], p[1], p[0]};
}

void QorBitmap::setPixel(const QorColor& color, int x, int y)
{
  if (!isInside(x, y))
    return;
  std::uint8_t* p = pixelAt(x, y);
  p[0] = color.blue;
  p[1] = color.green;
  p[2] = color.red;
}

void QorBitmap::drawSpan(const QorColor& color, int x0, int x1, int y)
{
  if (!isInside(x0, y) || !isInside(x1, y) || x1 < x0)
    return;
  for (int x = x0; x <= x1; ++x)
    setPixel(color, x, y);
}

void QorBitmap::fillRect(const QorColor& color, const QorRectangle& rect)
{
  const QorRectangle r = QorRectangle::intersection(rect, QorRectangle(0, 0, width(), height()));
  if (!mDc || r.isEmpty())
    return;
  const RECT area{r.left, r.top, r.left + r.width, r.top + r.height};
  HBRUSH brush = CreateSolidBrush(color.colorRef());
  FillRect(mDc, &area, brush);
  DeleteObject(brush);
}

void QorBitmap::fillRect(const QorColor& color)
{
  fillRect(color, QorRectangle(0, 0, width(), height()));
}

void QorBitmap::drawCircle(const QorColor& color, int cx, int cy, int radius)
{
  if (!mDc)
    return;
  HPEN pen = CreatePen(PS_SOLID, 1, color.colorRef());
  HGDIOBJ oldPen = SelectObject(mDc, pen);
  // The outline only: the inside keeps what it shows.
  HGDIOBJ oldBrush = SelectObject(mDc, GetStockObject(NULL_BRUSH));
  Ellipse(mDc, cx - radius, cy - radius, cx + radius, cy + radius);
  SelectObject(mDc, oldBrush);
  SelectObject(mDc, oldPen);
  DeleteObject(pen);
}

void QorBitmap::drawLine(const QorColor& color, int x0, int y0, int x1, int y1)
{
  mDestination.setColor(color);
  mDestination.drawLine(x0, y0, x1, y1);
}

void QorBitmap::blitTo(HDC target, int x, int y)
{
  blitTo(target, 0, 0, width(), height(), x, y);
}

void QorBitmap::blitTo(HDC target, int sx, int sy, int width, int height, int dx, int dy)
{
  if (HDC dc = deviceContext(target))
    BitBlt(target, dx, dy, width, height, dc, sx, sy, SRCCOPY);
}

void QorBitmap::flipRows()
{
  const std::size_t rowBytes = std::size_t(width()) * 4;
  for (int i = 0; i < height() / 2; ++i)
    std::swap_ranges(mRows[i], mRows[i] + rowBytes, mRows[height() - 1 - i]);
}

bool QorBitmap::saveAsBmp(const std::string& path)
{
  const std::size_t stride = (std::size_t(width()) * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * height());
  std::vector<std::uint8_t> bytes = bmpHeaders(width(), height(), imageSize);
  const std::size_t pixels = bytes.size();
  bytes.resize(pixels + imageSize, 0);
  // Bottom row first, as a positive height says.
  for (int row = 0; row < height(); ++row) {
    std::uint8_t* out = bytes.data() + pixels + stride * (height() - 1 - row);
    for (int x = 0; x < width(); ++x)
      std::memcpy(out + 3 * x, pixelAt(x, row), 3);
  }
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  if (!file)
    return false;
  const bool written = writeAll(file, bytes);
  if (std::fclose(file) == 0 && written)
    return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

bool QorBitmap::copyToClipboard()
{
  const BITMAPINFOHEADER& h = mInfo.bmiHeader;
  const std::size_t colors = 4 * std::size_t(h.biClrUsed);
  const std::size_t rowBytes = std::size_t(width()) * 4;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(h) + colors + rowBytes * height());
  auto* out = static_cast<std::uint8_t*>(GlobalLock(block));
  if (!out)
    return false;
  std::memcpy(out, &h, sizeof(h));
  std::memcpy(out + sizeof(h), mInfo.bmiColors, colors);
  std::uint8_t* rows = out + sizeof(h) + colors;
  // Bottom-up, as the block's positive height says.
  for (int row = 0; row < height(); ++row)
    std::memcpy(rows + rowBytes * (height() - 1 - row), mRows[row], rowBytes);
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  SetClipboardData(CF_DIB, block);
  CloseClipboard();
  return true;
}
