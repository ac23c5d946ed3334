// QorBitmapDevice.cpp - the device forwards to its bitmap, made on demand.
#include "QorBitmapDevice.h"

QorBitmapDevice::QorBitmapDevice(const QorBitmapDevice& other)
    : mActive(other.mActive), mWidth(other.mWidth), mHeight(other.mHeight),
      mBitmap(other.mBitmap ? std::make_unique<QorBitmap>(*other.mBitmap) : nullptr)
{
}

QorBitmap* QorBitmapDevice::bitmap()
{
  if (!mBitmap && mWidth != 0 && mHeight != 0)
    mBitmap = std::make_unique<QorBitmap>(mWidth, mHeight);
  return mBitmap.get();
}

bool QorBitmapDevice::setSize(int width, int height)
{
  if (width == 0 || height == 0)
    return false;
  if (width == mWidth && height == mHeight)
    return true;
  clearActiveFlag();
  mWidth = width;
  mHeight = height;
  mBitmap.reset();
  return true;
}

void QorBitmapDevice::fillRect(const QorColor& color, const QorRectangle& rect)
{
  if (QorBitmap* b = bitmap())
    b->fillRect(color, rect);
}

void QorBitmapDevice::setPixel(const QorColor& color, int x, int y)
{
  if (QorBitmap* b = bitmap())
    b->setPixel(color, x, y);
}

void QorBitmapDevice::drawCircle(const QorColor& color, int cx, int cy, int radius)
{
  if (QorBitmap* b = bitmap())
    b->drawCircle(color, cx, cy, radius);
}

void QorBitmapDevice::drawLine(const QorColor& color, int x0, int y0, int x1, int y1)
{
  if (QorBitmap* b = bitmap())
    b->drawLine(color, x0, y0, x1, y1);
}

void QorBitmapDevice::copyFrom(const QorBitmap& source, int sx, int sy, int width, int height,
                               int dx, int dy)
{
  QorBitmap* b = bitmap();
  if (!b)
    return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (source.isInside(sx + x, sy + y))
        b->setPixel(source.pixel(sx + x, sy + y), dx + x, dy + y);
}

void QorBitmapDevice::copyFrom(const QorBitmap& source, int dx, int dy)
{
  copyFrom(source, 0, 0, source.width(), source.height(), dx, dy);
}

void QorBitmapDevice::flush()
{
  if (bitmap())
    GdiFlush();
}

QorColor QorBitmapDevice::pixel(int x, int y)
{
  QorBitmap* b = bitmap();
  return b ? b->pixel(x, y) : QorColor();
}

void QorBitmapDevice::drawSpan(const QorColor& color, int x0, int x1, int y)
{
  if (QorBitmap* b = bitmap())
    b->drawSpan(color, x0, x1, y);
}

bool QorBMPDevice::saveToFile(const std::string& path)
{
  return hasBitmap() && bitmap()->saveAsBmp(path);
}
