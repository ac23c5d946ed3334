// KyWinGdiplus.h - the picture library: a module starts it once, keeps the
// token it gets and gives it back at unload. In between it makes bitmaps from
// GDI bitmaps and from files, draws them scaled onto one another through a
// colour key, and saves them through its fixed list of encoders.
#pragma once
#include <cstdint>
#include <memory>

#include "KyWinGdiTypes.h"
#include "KyWinImageFile.h"
#include "KyWinWideText.h"
#include "com/KyGuid.h"

namespace Gdiplus {

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  FileNotFound = 10,
  ValueOverflow = 11,
  UnknownImageFormat = 13,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
};

struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = 0;
  BOOL SuppressExternalCodecs = 0;
};

/// Filled only when the background thread is suppressed; null hooks here.
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

/// Version 1 only; a null token or input is InvalidParameter. Each start-up
/// gets its own token, so modules don't shut each other's down.
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);
/// Ends the start-up of that token; an unknown token (given back twice, or
/// never handed out) changes nothing.
void GdiplusShutdown(std::uintptr_t token);

using ARGB = std::uint32_t;
using PixelFormat = int;
inline constexpr PixelFormat PixelFormat24bppRGB = 0x21808;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x22009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x26200A;

enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum InterpolationMode {
  InterpolationModeDefault = 0,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};
enum Unit { UnitPixel = 2 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };

class Color {
public:
  Color() = default;
  explicit Color(ARGB argb) : mArgb(argb) {}
  Color(BYTE r, BYTE g, BYTE b) : Color(255, r, g, b) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b)
      : mArgb(ARGB(a) << 24 | ARGB(r) << 16 | ARGB(g) << 8 | ARGB(b))
  {
  }
  ARGB GetValue() const { return mArgb; }
  BYTE GetA() const { return static_cast<BYTE>(mArgb >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(mArgb >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(mArgb >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(mArgb); }

private:
  ARGB mArgb = 0xFF000000;
};

struct Rect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

/// What an encoder is: the identifier its saves are asked for by, and names.
struct ImageCodecInfo {
  GUID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

/// The encoders: BMP, JPEG, TIFF and PNG, in that order. The size is of the
/// whole list as GetImageEncoders fills it.
Status GetImageEncodersSize(UINT* count, UINT* size);
/// InsufficientBuffer when the count or size is not that of the list.
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

/// A picture: its pixels and how it came to be. Neither copied nor assigned,
/// so its pixels go exactly once, with it.
class Image {
public:
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  /// The outcome of the construction or of the last call that failed; a
  /// save that works makes it Ok again.
  Status GetLastStatus() const { return mStatus; }
  UINT GetWidth() const { return static_cast<UINT>(mPixels.width); }
  UINT GetHeight() const { return static_cast<UINT>(mPixels.height); }
  PixelFormat GetPixelFormat() const { return mFormat; }
  /// Writes the picture through the encoder of that identifier to the file;
  /// alpha goes along where the encoder's format keeps it and the picture
  /// has it.
  Status Save(const WCHAR* fileName, const GUID* encoder, const void* parameters = nullptr);

  /// The pixels, for the picture layers over the same store.
  const KyPicturePixels& pixels() const { return mPixels; }
  KyPicturePixels& pixels() { return mPixels; }

protected:
  Image();
  Status fail(Status status, const char* what);

  KyPicturePixels mPixels;
  PixelFormat mFormat = PixelFormat32bppARGB;
  Status mStatus = Ok;
};

class Bitmap : public Image {
public:
  /// A new picture with every pixel transparent black.
  Bitmap(int width, int height, PixelFormat format = PixelFormat32bppARGB);
  /// The pixels of a GDI bitmap, opaque; the palette serves bitmaps of 8
  /// bits and fewer, which ours keep their colours with.
  Bitmap(HBITMAP bitmap, HPALETTE palette);
  /// A picture file read: PNG, JPEG, BMP or TIFF.
  explicit Bitmap(const WCHAR* fileName, BOOL useColourManagement = FALSE);

  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);
  static Bitmap* FromFile(const WCHAR* fileName, BOOL useColourManagement = FALSE);

  Status GetPixel(int x, int y, Color* color) const;
  Status SetPixel(int x, int y, const Color& color);
};

/// How a drawn picture's pixels are changed on the way: a colour key.
class ImageAttributes {
public:
  ImageAttributes();
  ~ImageAttributes();
  ImageAttributes(const ImageAttributes&) = delete;
  ImageAttributes& operator=(const ImageAttributes&) = delete;

  /// Pixels whose alpha, red, green and blue each lie between those of low
  /// and high are drawn as nothing.
  Status SetColorKey(const Color& low, const Color& high,
                     ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  /// True when a key is set and the pixel lies within it.
  bool keys(ARGB pixel) const;

private:
  bool mKeyed = false;
  ARGB mLow = 0;
  ARGB mHigh = 0;
};

/// A drawing surface on a picture.
class Graphics {
public:
  explicit Graphics(Image* image);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics* FromImage(Image* image);
  Status GetLastStatus() const { return mStatus; }

  Status SetCompositingMode(CompositingMode mode);
  CompositingMode GetCompositingMode() const { return mCompositing; }
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return mInterpolation; }
  /// Every pixel becomes the colour, whatever the compositing.
  Status Clear(const Color& color);
  /// Draws the source part (pixels) of the image into the target rectangle,
  /// scaled with the interpolation mode and keyed through the attributes.
  Status DrawImage(Image* image, const Rect& target, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight, Unit unit, const ImageAttributes* attributes = nullptr);
  /// The whole image into the rectangle.
  Status DrawImage(Image* image, int x, int y, int width, int height);

private:
  Image* mImage;
  CompositingMode mCompositing = CompositingModeSourceOver;
  InterpolationMode mInterpolation = InterpolationModeDefault;
  Status mStatus = Ok;
};

} // namespace Gdiplus

/// The start-ups not shut down yet.
int kyGdiplusSessions();
/// Images, drawing surfaces and attributes alive: the resource-use query
/// counts them with the drawing objects, so a picture never let go shows.
DWORD kyGdiplusLiveObjects();
/// The picture of `source` reduced or enlarged to the size of `target` with
/// our own bicubic kernel, colours premultiplied by alpha in and out; a
/// reduction averages over the whole source area of each pixel. The same
/// pixels give the same result on every machine. Its working rows take
/// target width x source height x 16 bytes; std::bad_alloc when that memory
/// is not there (Graphics::DrawImage answers OutOfMemory).
void kyGdiplusResampleBicubic(const KyPicturePixels& source, KyPicturePixels& target);
