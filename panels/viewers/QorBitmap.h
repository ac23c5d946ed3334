// QorBitmap.h - an in-memory raster target: a 32-bit device-independent
// bitmap section with its own memory device context, into which lines are
// rasterised pixel by pixel and rectangles and circles drawn through GDI.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyWinGdi.h"
#include "QorGsClip.h"

/// Eight-bit red, green and blue.
class QorColor {
public:
  QorColor() = default;
  QorColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : red(r), green(g), blue(b) {}
  /// From 0xRRGGBB, as the host gives a colour index's colour.
  static QorColor fromRgb(unsigned long rgb);
  virtual ~QorColor() = default;
  QorColor(const QorColor&) = default;
  QorColor& operator=(const QorColor&) = default;
  bool operator==(const QorColor& c) const
  {
    return red == c.red && green == c.green && blue == c.blue;
  }
  bool operator!=(const QorColor& c) const { return !(*this == c); }
  /// The GDI colour value: red | green << 8 | blue << 16.
  COLORREF colorRef() const { return RGB(red, green, blue); }

  std::uint8_t red = 0, green = 0, blue = 0;
};

/// The GDI colour value (red | green << 8 | blue << 16) of a host colour
/// index: white for by-layer (256), else the host's colour of the index.
COLORREF qorColorIndexToRgb(int colorIndex);

/// Where a rasterised line's pixels go. The line is folded into the first
/// octant and each pixel unfolded on its way to `plot`; the folding lives
/// here, so one destination draws one line at a time.
class QorDestination2D {
public:
  virtual ~QorDestination2D() = default;
  virtual void plot(int x, int y) = 0;
  /// The integer midpoint line, both ends drawn.
  void drawLine(int x0, int y0, int x1, int y1);

protected:
  /// Folds the end point so that the line runs with 0 <= dy <= dx.
  void setupOctant(int x0, int y0, int& x1, int& y1);
  /// A pixel of the folded line back where it belongs.
  void unfoldOctant(int& x, int& y) const;

private:
  int mOriginX = 0, mOriginY = 0;
  int mSignX = 0, mSignY = 0;
  bool mSwap = false;
};

class QorBitmap;

/// Plots into a bitmap in one colour; pixels outside it are dropped.
class QorBitmapDestination : public QorDestination2D {
public:
  explicit QorBitmapDestination(QorBitmap* bitmap = nullptr) : mBitmap(bitmap) {}
  void plot(int x, int y) override;
  void setColor(const QorColor& color) { mColor = color; }

private:
  QorColor mColor;
  QorBitmap* mBitmap;
};

/// A width by height bitmap of 32-bit pixels (blue, green, red, unused),
/// row 0 at the top. A size of 0 or less, or a section that can't be made,
/// leaves a bitmap without pixels that ignores drawing.
class QorBitmap {
public:
  QorBitmap(int width, int height);
  /// A new section with the same pixels.
  QorBitmap(const QorBitmap& other);
  QorBitmap& operator=(const QorBitmap&) = delete;
  virtual ~QorBitmap();

  int width() const { return mRows.empty() ? 0 : mInfo.bmiHeader.biWidth; }
  int height() const { return static_cast<int>(mRows.size()); }
  HBITMAP handle() const { return mBitmap; }
  const BITMAPINFO& info() const { return mInfo; }
  /// The memory context, made anew compatible with the reference when it
  /// differs from the one in use (none: the screen).
  HDC deviceContext(HDC reference = nullptr);

  bool isInside(int x, int y) const { return x >= 0 && x < width() && y >= 0 && y < height(); }
  /// Black outside.
  QorColor pixel(int x, int y) const;
  void setPixel(const QorColor& color, int x, int y);
  /// Pixels x0 to x1 of row y, only when both ends are inside and x1 >= x0.
  void drawSpan(const QorColor& color, int x0, int x1, int y);
  /// The part of the rectangle inside the bitmap, in a solid colour.
  void fillRect(const QorColor& color, const QorRectangle& rect);
  void fillRect(const QorColor& color);
  /// The circle's outline, one pixel wide.
  void drawCircle(const QorColor& color, int cx, int cy, int radius);
  void drawLine(const QorColor& color, int x0, int y0, int x1, int y1);
  /// Copies the whole bitmap to the target at (x, y).
  void blitTo(HDC target, int x, int y);
  void blitTo(HDC target, int sx, int sy, int width, int height, int dx, int dy);
  /// Row i and row height - 1 - i exchanged.
  void flipRows();
  /// A 24-bit BMP file; false, and no file left, when it can't be written.
  bool saveAsBmp(const std::string& path);
  /// The bitmap on the clipboard as a bottom-up 32-bit device-independent
  /// bitmap; false when the clipboard can't be opened.
  bool copyToClipboard();

private:
  std::uint8_t* pixelAt(int x, int y) const { return mRows[y] + 4 * x; }
  /// The section, its row table and its memory context.
  void create(int width, int height);

  BITMAPINFO mInfo;
  std::uint8_t* mBits = nullptr;
  std::vector<std::uint8_t*> mRows;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOldObject = nullptr;
  HDC mDc = nullptr;
  HDC mReference = nullptr;
  QorBitmapDestination mDestination{this};
};
