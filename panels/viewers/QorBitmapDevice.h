// QorBitmapDevice.h - a raster device of a pixel size whose bitmap is made
// on first drawing, and the device that saves its bitmap as a BMP file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "QorBitmap.h"

/// Drawing makes the bitmap when there is none and both sizes are non-zero;
/// with no bitmap it does nothing (and `pixel` is black).
class QorBitmapDevice {
public:
  QorBitmapDevice() = default;
  QorBitmapDevice(int width, int height) : mWidth(width), mHeight(height) {}
  /// The size and flag, and a copy of the bitmap when there is one.
  QorBitmapDevice(const QorBitmapDevice& other);
  QorBitmapDevice& operator=(const QorBitmapDevice&) = delete;
  virtual ~QorBitmapDevice() = default;

  virtual bool isActive() const { return mActive != 0; }
  virtual void setActiveFlag() { mActive = 1; }
  virtual void clearActiveFlag() { mActive = 0; }
  virtual int width() const { return mWidth; }
  virtual int height() const { return mHeight; }
  /// False for a size of 0; another size clears the flag and drops the
  /// bitmap with its content.
  virtual bool setSize(int width, int height);
  virtual void fillRect(const QorColor& color, const QorRectangle& rect);
  virtual void setPixel(const QorColor& color, int x, int y);
  virtual void drawCircle(const QorColor& color, int cx, int cy, int radius);
  virtual void drawLine(const QorColor& color, int x0, int y0, int x1, int y1);
  /// The source's block at (sx, sy) placed at (dx, dy); what falls outside
  /// either bitmap is left out.
  virtual void copyFrom(const QorBitmap& source, int sx, int sy, int width, int height, int dx,
                        int dy);
  virtual void copyFrom(const QorBitmap& source, int dx, int dy);
  /// GDI has finished drawing: the pixel memory can be read.
  virtual void flush();

  QorColor pixel(int x, int y);
  void drawSpan(const QorColor& color, int x0, int x1, int y);
  /// None while there is no bitmap (this does not make one).
  HBITMAP bitmapHandle() const { return mBitmap ? mBitmap->handle() : nullptr; }

protected:
  /// The bitmap, made when missing; null for a size of 0.
  QorBitmap* bitmap();
  bool hasBitmap() const { return mBitmap != nullptr; }

private:
  std::uint8_t mActive = 0;
  std::int32_t mWidth = 0, mHeight = 0;
  std::unique_ptr<QorBitmap> mBitmap;
};

class QorBMPDevice : public QorBitmapDevice {
public:
  using QorBitmapDevice::QorBitmapDevice;
  /// The bitmap as a 24-bit BMP file; false without a bitmap or when the
  /// file can't be written.
  bool saveToFile(const std::string& path);
};
