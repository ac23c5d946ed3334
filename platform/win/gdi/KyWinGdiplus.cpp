// KyWinGdiplus.cpp - the picture library's start-up tokens, its pictures and
// their drawing. Pictures keep straight alpha; scaling works on colours
// premultiplied by alpha in fixed point, so a transparent pixel lends no
// colour to its neighbours and every machine computes the same bytes.
#include "KyWinGdiplus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "KyWinGdi.h"

namespace Gdiplus {
namespace {

// The start-up tokens now in force. Numbering begins at 1, so a token variable left at zero
// matches no session and shutting it down has no effect.
struct GdiplusSessions {
  std::set<std::uintptr_t> live;
  std::uintptr_t next = 1;
};

GdiplusSessions& gdiplusSessions()
{
  static GdiplusSessions sessions;
  return sessions;
}

// Counts the pictures, attributes and graphics now alive. The constructors and destructors change
// it through the returned reference, and kyGdiLiveObjectCount adds it to its total.
DWORD& gdiplusLiveCount()
{
  static DWORD count = 0;
  return count;
}

// Start-ups may overlap: the library counts as running until the last live token is shut down.
bool gdiplusStarted()
{
  return !gdiplusSessions().live.empty();
}

// ---- encoders ----

constexpr GUID gdiplusEncoderId(std::uint32_t last)
{
  // The encoder ids differ in their lowest bits alone: 0 for BMP, 1 for JPEG, 5 for TIFF and 6 for
  // PNG, so PNG starts with 0x557CF406.
  return {0x557CF400u | last, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

constexpr GUID gdiplusFormatId(std::uint32_t first)
{
  return {first, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

// Joins the public description of an encoder with what Save needs: the format to write, and
// whether that format is given an alpha channel.
struct GdiplusEncoder {
  ImageCodecInfo info;
  KyPictureFormat format;
  bool keepsAlpha;
};

const GdiplusEncoder kGdiplusEncoders[] = {
    {{gdiplusEncoderId(0), gdiplusFormatId(0xB96B3CAB), L"Built-in BMP Codec", nullptr, L"BMP",
      L"*.BMP;*.DIB;*.RLE", L"image/bmp", 0x10007, 1, 0, 0, nullptr, nullptr},
     KyPictureFormat::Bmp,
     false},
    {{gdiplusEncoderId(1), gdiplusFormatId(0xB96B3CAE), L"Built-in JPEG Codec", nullptr, L"JPEG",
      L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg", 0x10007, 1, 0, 0, nullptr, nullptr},
     KyPictureFormat::Jpeg,
     false},
    {{gdiplusEncoderId(5), gdiplusFormatId(0xB96B3CB1), L"Built-in TIFF Codec", nullptr, L"TIFF",
      L"*.TIF;*.TIFF", L"image/tiff", 0x10007, 1, 0, 0, nullptr, nullptr},
     KyPictureFormat::Tiff,
     true},
    {{gdiplusEncoderId(6), gdiplusFormatId(0xB96B3CAF), L"Built-in PNG Codec", nullptr, L"PNG",
      L"*.PNG", L"image/png", 0x10007, 1, 0, 0, nullptr, nullptr},
     KyPictureFormat::Png,
     true},
};
// Taken from the table, so a new row changes the sizes that callers are told and must pass back.
constexpr UINT kGdiplusEncoderCount = std::size(kGdiplusEncoders);

// Finds an encoder by comparing all the bytes of its id. Null means there is none, which Save
// reports as an invalid parameter.
const GdiplusEncoder* gdiplusEncoder(const GUID& id)
{
  for (const GdiplusEncoder& encoder : kGdiplusEncoders)
    if (std::memcmp(&encoder.info.Clsid, &id, sizeof id) == 0)
      return &encoder;
  return nullptr;
}

// Maps file errors to the library's status codes. The switch has no default on purpose of
// coverage: Damaged, and any value not listed, falls out to the general error.
Status gdiplusStatusOf(KyPictureError error)
{
  switch (error) {
  case KyPictureError::None:
    return Ok;
  case KyPictureError::NotFound:
  case KyPictureError::WriteFailed:
    return Win32Error;
  case KyPictureError::UnknownKind:
    return UnknownImageFormat;
  case KyPictureError::TooLarge:
    return ValueOverflow;
  case KyPictureError::Damaged:
    break;
  }
  return GenericError;
}

// Formats without alpha still use four bytes a pixel; code that writes such pictures keeps the
// fourth at 0xFF.
bool hasAlpha(PixelFormat format)
{
  return format == PixelFormat32bppARGB;
}

// ---- drawing ----

std::uint8_t clampByte(long long value)
{
  return static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 255));
}

/// The pixel as the library's colour value, alpha in the top byte.
ARGB argbAt(const KyPicturePixels& pixels, int x, int y)
{
  // Bytes lie as blue, green, red, alpha. They are widened to ARGB before shifting, because an
  // alpha of 128 or more shifted by 24 as an int would run into the sign bit.
  const std::uint8_t* p = pixels.at(x, y);
  return ARGB(p[3]) << 24 | ARGB(p[2]) << 16 | ARGB(p[1]) << 8 | p[0];
}

/// The source part with keyed pixels gone and colours premultiplied.
KyPicturePixels premultipliedPart(const KyPicturePixels& image, int left, int top, int width,
                                  int height, const ImageAttributes* attributes)
{
  // The caller must have checked that the part lies inside the picture, as DrawImage does; there
  // is no bounds test here.
  KyPicturePixels part;
  part.resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* in = image.at(left + x, top + y);
      std::uint8_t* out = part.at(x, y);
      // The key is compared with the original colour, before premultiplying changes it. A keyed
      // pixel is skipped and stays as resize left it.
      if (attributes && attributes->keys(argbAt(image, left + x, top + y)))
        continue;
      // Rounds to the nearest: 200 at alpha 128 is (25600 + 127) / 255, so 100.
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>((in[c] * in[3] + 127) / 255);
      out[3] = in[3];
    }
  return part;
}

// Divides the alpha back out: 100 at alpha 128 is (25500 + 64) / 128, so 199. Alpha 0 would divide
// by zero and carries no colour, so it gives black. The clamp catches a colour that ended above
// its alpha: 130 at 128 would come to 259.
void unpremultiply(KyPicturePixels& pixels)
{
  for (std::size_t i = 0; i < pixels.bgra.size(); i += 4) {
    const int alpha = pixels.bgra[i + 3];
    for (std::size_t c = i; c < i + 3; ++c)
      pixels.bgra[c] = alpha ? clampByte((pixels.bgra[c] * 255 + alpha / 2) / alpha) : 0;
  }
}

// Each target pixel takes the source pixel at its scaled position, rounded down. From 2 wide to 4
// the columns are 0, 0, 1, 1; since x stays below width, the source index stays below the source's
// width.
KyPicturePixels nearestScaled(const KyPicturePixels& source, int width, int height)
{
  KyPicturePixels out;
  out.resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      std::memcpy(out.at(x, y),
                  source.at(static_cast<int>(std::int64_t(x) * source.width / width),
                            static_cast<int>(std::int64_t(y) * source.height / height)),
                  4);
  return out;
}

/// One pixel laid onto another: replaced, or straight alpha over it.
void compositePixel(const std::uint8_t* source, std::uint8_t* target, CompositingMode mode)
{
  const int sa = source[3];
  // An opaque source needs no blending; the formula below would give the same bytes.
  if (mode == CompositingModeSourceCopy || sa == 255) {
    std::memcpy(target, source, 4);
    return;
  }
  // The target shows through what the source leaves open. Source 200 at alpha 128 over an opaque
  // 100: da is 127, alpha 255, and the colour (25600 + 12700 + 127) / 255, so 150. An opaque
  // target stays opaque.
  const int da = target[3] * (255 - sa) / 255;
  const int alpha = sa + da;
  for (int c = 0; c < 3; ++c)
    target[c] =
        alpha ? static_cast<std::uint8_t>((source[c] * sa + target[c] * da + alpha / 2) / alpha)
              : 0;
  target[3] = static_cast<std::uint8_t>(alpha);
}

/// Lays `scaled` onto `to` with its top left at (left, top), leaving out what
/// falls outside; worked out in 64 bits, so an offset near either end of int
/// can't wrap round into the picture.
void compositeClipped(const KyPicturePixels& scaled, KyPicturePixels& to, std::int64_t left,
                      std::int64_t top, CompositingMode mode, bool opaqueTarget)
{
  // The loops cover just the overlap. A picture 10 wide placed at -3 on a target 5 wide uses its
  // columns 3 to 7. Entirely outside, start and end meet and nothing is drawn.
  const int firstX = static_cast<int>(std::clamp<std::int64_t>(-left, 0, scaled.width));
  const int endX = static_cast<int>(std::clamp<std::int64_t>(to.width - left, 0, scaled.width));
  const int firstY = static_cast<int>(std::clamp<std::int64_t>(-top, 0, scaled.height));
  const int endY = static_cast<int>(std::clamp<std::int64_t>(to.height - top, 0, scaled.height));
  for (int y = firstY; y < endY; ++y)
    for (int x = firstX; x < endX; ++x) {
      std::uint8_t* pixel = to.at(static_cast<int>(left + x), static_cast<int>(top + y));
      compositePixel(scaled.at(x, y), pixel, mode);
      // Copy mode can bring in a lower alpha, so a target without alpha has its fourth byte set
      // back to 0xFF.
      if (opaqueTarget)
        pixel[3] = 0xFF;
    }
}

} // namespace

// Checks everything before writing, so the token is untouched on failure. Each success hands out a
// new token that needs its own shutdown.
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output)
{
  if (!token || !input)
    return InvalidParameter;
  if (input->GdiplusVersion != 1)
    return UnsupportedGdiplusVersion;
  // A caller that suppresses the background thread is expected to take hooks back through output,
  // so output is required then; here it is merely cleared.
  if (input->SuppressBackgroundThread && !output)
    return InvalidParameter;
  if (output)
    *output = {};
  GdiplusSessions& sessions = gdiplusSessions();
  *token = sessions.next++;
  sessions.live.insert(*token);
  return Ok;
}

// An unknown token is ignored. Pictures that still exist are not freed, but Save checks again and
// refuses once no session is left.
void GdiplusShutdown(std::uintptr_t token)
{
  gdiplusSessions().live.erase(token);
}

// Call this first, allocate size bytes, then pass both numbers on to GetImageEncoders.
Status GetImageEncodersSize(UINT* count, UINT* size)
{
  if (!count || !size)
    return InvalidParameter;
  *count = kGdiplusEncoderCount;
  *size = kGdiplusEncoderCount * sizeof(ImageCodecInfo);
  return Ok;
}

Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders)
{
  if (!encoders)
    return InvalidParameter;
  // Both numbers must match exactly; a larger buffer is refused too.
  if (count != kGdiplusEncoderCount || size != kGdiplusEncoderCount * sizeof(ImageCodecInfo))
    return InsufficientBuffer;
  for (UINT i = 0; i < count; ++i)
    encoders[i] = kGdiplusEncoders[i].info;
  return Ok;
}

// ---- Image ----

Image::Image()
{
  // Counts before looking at the status, because the destructor takes one off for failed pictures
  // as well.
  ++gdiplusLiveCount();
  if (!gdiplusStarted())
    mStatus = GdiplusNotInitialized;
}

Image::~Image()
{
  --gdiplusLiveCount();
}

// Logs the reason and records the status. Constructors can't return one, so their callers learn of
// a failure from GetLastStatus.
Status Image::fail(Status status, const char* what)
{
  std::fprintf(stderr, "picture: %s\n", what);
  return mStatus = status;
}

Status Image::Save(const WCHAR* fileName, const GUID* encoderId, const void*)
{
  if (!gdiplusStarted())
    return fail(GdiplusNotInitialized, "saved before the picture library was started");
  const GdiplusEncoder* encoder = encoderId ? gdiplusEncoder(*encoderId) : nullptr;
  // An empty pixel buffer is what a failed constructor leaves, so such a picture stops here.
  if (!fileName || !*fileName || !encoder || mPixels.bgra.empty())
    return fail(InvalidParameter, "no file name, no such encoder or no picture to save");
  // Alpha is written when both the picture and the file format have it: an ARGB picture gets 4
  // channels as PNG and 3 as JPEG.
  const int channels = encoder->keepsAlpha && hasAlpha(mFormat) ? 4 : 3;
  const KyPictureError error =
      kyPictureWriteFile(kyWinMultiByte(fileName), mPixels, encoder->format, channels);
  // A picture saved well is in order again, whatever an earlier call left.
  return mStatus = error == KyPictureError::None ? Ok : gdiplusStatusOf(error);
}

// ---- Bitmap ----

Bitmap::Bitmap(int width, int height, PixelFormat format)
{
  mFormat = format;
  // The base constructor has already run and set a status if the library isn't started; that one
  // is kept.
  if (mStatus != Ok)
    return;
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppRGB &&
      format != PixelFormat24bppRGB) {
    fail(InvalidParameter, "a pixel format not made here");
    return;
  }
  if (!mPixels.resize(width, height)) {
    fail(InvalidParameter, "a picture size beyond 1 to 8192 pixels a side");
    return;
  }
  // Starts at the first alpha byte and steps a pixel at a time, making the picture opaque.
  if (!hasAlpha(format))
    for (std::size_t i = 3; i < mPixels.bgra.size(); i += 4)
      mPixels.bgra[i] = 0xFF;
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE)
{
  mFormat = PixelFormat32bppRGB;
  if (mStatus != Ok)
    return;
  BITMAP header{};
  // The order counts: GetObject fills header before resize reads it. Requiring the full size back
  // also turns away handles of other kinds, whose structures have other sizes.
  if (!bitmap || GetObject(bitmap, sizeof header, &header) != int(sizeof header) ||
      !mPixels.resize(header.bmWidth, header.bmHeight)) {
    fail(InvalidParameter, "no GDI bitmap of a size a picture takes");
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biWidth = header.bmWidth;
  info.bmiHeader.biHeight = -header.bmHeight; // rows top to bottom, as pictures keep them
  // At 32 bits a row is exactly 4 bytes a pixel with no padding, which matches the picture's own
  // buffer.
  info.bmiHeader.biBitCount = 32;
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(header.bmHeight), mPixels.bgra.data(), &info,
                DIB_RGB_COLORS) != header.bmHeight) {
    // Drops half-read pixels, so the failed picture is empty.
    mPixels = {};
    fail(InvalidParameter, "the GDI bitmap's pixels can't be read");
    return;
  }
  // The fourth byte of a GDI pixel is not alpha, so whatever was read is replaced by opaque.
  for (std::size_t i = 3; i < mPixels.bgra.size(); i += 4)
    mPixels.bgra[i] = 0xFF;
}

Bitmap::Bitmap(const WCHAR* fileName, BOOL)
{
  if (mStatus != Ok)
    return;
  if (!fileName) {
    fail(InvalidParameter, "no file name");
    return;
  }
  const std::string path = kyWinMultiByte(fileName);
  std::string why;
  // The reader puts its explanation in why, which goes to the log along with the path.
  const KyPictureError error = kyPictureReadFile(path, mPixels, &why);
  if (error != KyPictureError::None)
    fail(gdiplusStatusOf(error), (path + ": " + why).c_str());
}

// The caller owns the result and must delete it. Failure shows in its status, not as a null
// pointer; the same goes for FromFile.
Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette)
{
  return new Bitmap(bitmap, palette);
}

Bitmap* Bitmap::FromFile(const WCHAR* fileName, BOOL useColourManagement)
{
  return new Bitmap(fileName, useColourManagement);
}

Status Bitmap::GetPixel(int x, int y, Color* color) const
{
  if (!color || x < 0 || y < 0 || x >= mPixels.width || y >= mPixels.height)
    return InvalidParameter;
  const std::uint8_t* p = mPixels.at(x, y);
  *color = Color(p[3], p[2], p[1], p[0]);
  return Ok;
}

Status Bitmap::SetPixel(int x, int y, const Color& color)
{
  if (x < 0 || y < 0 || x >= mPixels.width || y >= mPixels.height)
    return InvalidParameter;
  std::uint8_t* p = mPixels.at(x, y);
  p[0] = color.GetB();
  p[1] = color.GetG();
  p[2] = color.GetR();
  // A format without alpha ignores the one passed in and stays opaque.
  p[3] = hasAlpha(mFormat) ? color.GetA() : 0xFF;
  return Ok;
}

// ---- ImageAttributes ----

ImageAttributes::ImageAttributes()
{
  ++gdiplusLiveCount();
}

ImageAttributes::~ImageAttributes()
{
  --gdiplusLiveCount();
}

// Stores the two bounds as given. If a channel's low bound is above its high one, no pixel can
// match.
Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType type)
{
  if (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap)
    return InvalidParameter;
  mKeyed = true;
  mLow = low.GetValue();
  mHigh = high.GetValue();
  return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type)
{
  if (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap)
    return InvalidParameter;
  mKeyed = false;
  return Ok;
}

// A pixel is keyed when all four channels, alpha included, lie within the bounds. With both bounds
// at 0xFFFF00FF, opaque magenta matches, but 0x80FF00FF fails on its alpha.
bool ImageAttributes::keys(ARGB pixel) const
{
  if (!mKeyed)
    return false;
  for (int shift = 0; shift < 32; shift += 8) {
    const ARGB c = pixel >> shift & 0xFF;
    if (c < (mLow >> shift & 0xFF) || c > (mHigh >> shift & 0xFF))
      return false;
  }
  return true;
}

// ---- Graphics ----

Graphics::Graphics(Image* image) : mImage(image)
{
  // Keeps a bare pointer to the picture and never deletes it, so the picture must outlive this
  // object. The status found here also decides whether Clear and DrawImage will work.
  ++gdiplusLiveCount();
  if (!gdiplusStarted())
    mStatus = GdiplusNotInitialized;
  else if (!image || image->GetLastStatus() != Ok || image->pixels().bgra.empty())
    mStatus = InvalidParameter;
}

Graphics::~Graphics()
{
  --gdiplusLiveCount();
}

Graphics* Graphics::FromImage(Image* image)
{
  return new Graphics(image);
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
  if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
    return InvalidParameter;
  mCompositing = mode;
  return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
  // Nearest neighbour is the one mode drawn differently; the other three all take the bicubic path
  // in DrawImage.
  if (mode != InterpolationModeDefault && mode != InterpolationModeNearestNeighbor &&
      mode != InterpolationModeHighQualityBilinear && mode != InterpolationModeHighQualityBicubic)
    return InvalidParameter;
  mInterpolation = mode;
  return Ok;
}

// Overwrites every pixel, whatever the compositing mode; a translucent colour replaces and doesn't
// blend.
Status Graphics::Clear(const Color& color)
{
  if (mStatus != Ok)
    return mStatus;
  const std::uint8_t pixel[4] = {color.GetB(), color.GetG(), color.GetR(),
                                 hasAlpha(mImage->GetPixelFormat()) ? color.GetA()
                                                                    : std::uint8_t(0xFF)};
  std::vector<std::uint8_t>& bytes = mImage->pixels().bgra;
  for (std::size_t i = 0; i < bytes.size(); i += 4)
    std::memcpy(&bytes[i], pixel, 4);
  return Ok;
}

Status Graphics::DrawImage(Image* image, const Rect& target, int sourceX, int sourceY,
                           int sourceWidth, int sourceHeight, Unit unit,
                           const ImageAttributes* attributes)
{
  if (mStatus != Ok)
    return mStatus;
  if (!image || image->GetLastStatus() != Ok || unit != UnitPixel)
    return InvalidParameter;
  const KyPicturePixels& from = image->pixels();
  // The extent is compared by subtraction, since sourceX + sourceWidth could overflow: for a
  // picture 100 wide, 20 columns from 90 fail because 20 is more than 10. The tests for negative
  // values must come first.
  if (sourceX < 0 || sourceY < 0 || sourceWidth < 1 || sourceHeight < 1 ||
      sourceWidth > from.width - sourceX || sourceHeight > from.height - sourceY ||
      target.Width < 0 || target.Height < 0 || target.Width > kKyPictureMaxSide ||
      target.Height > kKyPictureMaxSide)
    return InvalidParameter;
  // Drawing nothing is a success, and leaving now keeps a zero size out of the scalers.
  if (target.Width == 0 || target.Height == 0)
    return Ok;
  KyPicturePixels scaled;
  try {
    // The source part is copied before the target changes, so a picture can be drawn onto itself.
    const KyPicturePixels part =
        premultipliedPart(from, sourceX, sourceY, sourceWidth, sourceHeight, attributes);
    if (mInterpolation == InterpolationModeNearestNeighbor) {
      scaled = nearestScaled(part, target.Width, target.Height);
    } else {
      scaled.resize(target.Width, target.Height);
      kyGdiplusResampleBicubic(part, scaled);
    }
  } catch (const std::bad_alloc&) {
    // Large pictures scaled need several copies of themselves at once.
    std::fprintf(stderr, "picture: no memory to draw %d by %d pixels into %d by %d\n", sourceWidth,
                 sourceHeight, target.Width, target.Height);
    // The target is still unchanged here, because it is first written after scaling is done.
    return OutOfMemory;
  }
  // Must follow the scaling and precede the compositing: the scaler works on premultiplied
  // colours, while compositePixel expects straight alpha.
  unpremultiply(scaled);
  compositeClipped(scaled, mImage->pixels(), target.X, target.Y, mCompositing,
                   !hasAlpha(mImage->GetPixelFormat()));
  return Ok;
}

Status Graphics::DrawImage(Image* image, int x, int y, int width, int height)
{
  // Tested here because the picture's size is read before the other overload can check the
  // pointer.
  if (!image)
    return InvalidParameter;
  return DrawImage(image, Rect{x, y, width, height}, 0, 0, static_cast<int>(image->GetWidth()),
                   static_cast<int>(image->GetHeight()), UnitPixel, nullptr);
}

} // namespace Gdiplus

// Counts start-ups not yet shut down; zero means each one was matched.
int kyGdiplusSessions()
{
  return static_cast<int>(Gdiplus::gdiplusSessions().live.size());
}

DWORD kyGdiplusLiveObjects()
{
  return Gdiplus::gdiplusLiveCount();
}
