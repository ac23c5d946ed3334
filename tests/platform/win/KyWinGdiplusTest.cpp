// KyWinGdiplusTest.cpp - the picture library: pictures saved through each
// encoder and read back with the format's own library keep their size,
// pixels and (where the format has it) alpha; drawing scales through a colour
// key; damaged files are refused with a status and leave nothing alive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

#include <zlib.h>

#include "KyWinPictureTestSupport.h"
#include "KyWinTestImages.h"
#include "QorTestUnderSanitizer.h"

namespace {

using namespace Gdiplus;

constexpr ARGB kKeyMagenta = 0xFFFF00FF;

/// Blocks of 16 pixels in five kinds: red, green, blue, the key colour and
/// grey; with alpha, the key blocks are transparent and the grey ones half.
Color testPictureColour(int x, int y, bool alpha)
{
  // Each row of blocks starts three kinds further on, so neighbours differ. For (40, 20) the block
  // is (2, 1), and (2 + 1 * 3) % 5 = 0 makes it red. A 33 by 17 picture is already large enough to
  // show all five kinds.
  switch ((x / 16 + y / 16 * 3) % 5) {
  case 0:
    return Color(220, 30, 30);
  case 1:
    return Color(30, 200, 40);
  case 2:
    return Color(20, 40, 210);
  case 3:
    // The transparent blocks still carry magenta under their zero alpha. The round trips compare
    // colours there too, so PNG and BMP must not blank them.
    return Color(alpha ? 0 : 255, 255, 0, 255);
  default:
    return Color(alpha ? 128 : 255, 128, 128, 128);
  }
}

std::unique_ptr<Bitmap> testPicture(int width, int height, bool alpha)
{
  auto picture =
      std::make_unique<Bitmap>(width, height, alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture->SetPixel(x, y, testPictureColour(x, y, alpha));
  return picture;
}

// One picture and one format, with what the file must give back. The tolerance applies to each
// colour channel on its own, and 0 asks for exact values.
struct RoundTripCase {
  const char* name;
  const WCHAR* mimeType;
  const char* extension;
  bool alpha; // the picture has alpha
  int width;
  int height;
  int tolerance;   // JPEG only comes near the colours
  bool keepsAlpha; // the file keeps it
};

// The BMP widths run through the three paddings of rows with three bytes a pixel: 33 pixels are 99
// bytes and need 1 more, 34 are 102 and need 2, 35 are 105 and need 3. Where alpha is lost, pixels
// must come back opaque with their colour unblended.
const RoundTripCase kRoundTrips[] = {
    {"pngWithAlpha", L"image/png", ".png", true, 64, 48, 0, true},
    {"pngWithoutAlpha", L"image/png", ".png", false, 64, 48, 0, false},
    {"pngOddWidth", L"image/png", ".png", true, 33, 17, 0, true},
    {"jpegWithoutAlpha", L"image/jpeg", ".jpg", false, 64, 48, 12, false},
    {"jpegLosesAlpha", L"image/jpeg", ".jpg", true, 64, 48, 12, false},
    {"bmpRowsPaddedByOne", L"image/bmp", ".bmp", false, 33, 17, 0, false},
    {"bmpRowsPaddedByTwo", L"image/bmp", ".bmp", false, 34, 5, 0, false},
    {"bmpRowsPaddedByThree", L"image/bmp", ".bmp", false, 35, 3, 0, false},
    {"bmpLosesAlpha", L"image/bmp", ".bmp", true, 32, 32, 0, false},
    {"tiffWithAlpha", L"image/tiff", ".tif", true, 64, 48, 0, true},
    {"tiffWithoutAlpha", L"image/tiff", ".tif", false, 35, 20, 0, false},
};

class KyWinPictureRoundTrip : public KyWinPictureSession,
                              public ::testing::WithParamInterface<RoundTripCase> {};

// The extension picks the reader. Formats without alpha in these cases leave fileHasAlpha at
// false.
KyPicturePixels readBack(const RoundTripCase& c, const std::string& path, bool& fileHasAlpha)
{
  fileHasAlpha = false;
  const std::string ext = c.extension;
  if (ext == ".png") {
    const KyPicturePixels pixels = kyTestLibpngRead(path);
    // The file is opened a second time just for its header, which tells whether an alpha channel
    // is stored; the pixels alone cannot, as an opaque picture looks the same either way. libpng
    // refuses the structure unless its version is set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
      // Reading stops after the header, so the structure must be freed here; no finishing call
      // does it.
      fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
      png_image_free(&image);
    }
    return pixels;
  }
  if (ext == ".jpg")
    return kyTestLibjpegRead(path);
  if (ext == ".tif")
    return kyTestLibtiffRead(path, fileHasAlpha);
  KyPicturePixels pixels;
  kyPictureReadFile(path, pixels);
  return pixels;
}

/// Whether the pixel lies at least 3 pixels inside its block, where JPEG's
/// blocks keep their colour.
bool insideBlock(int x, int y, const RoundTripCase& c)
{
  // The range 3 to 12 leaves out three pixels at either side of a 16-pixel block: x = 18 is at
  // offset 2 and skipped, x = 19 is at offset 3 and compared. The last two conditions drop blocks
  // cut off by the right or lower border.
  return x % 16 >= 3 && x % 16 <= 12 && y % 16 >= 3 && y % 16 <= 12 && x / 16 < c.width / 16 &&
         y / 16 < c.height / 16;
}

TEST_P(KyWinPictureRoundTrip, KeepsSizePixelsAndAlphaWhereTheFormatHasIt)
{
  const RoundTripCase& c = GetParam();
  GUID encoder{};
  ASSERT_GE(encoderIndex(c.mimeType, &encoder), 0);
  const std::string path = kyTestPicturePath(std::string("round-trip-") + c.name + c.extension);
  {
    // The inner scope ends the picture before the file is read, so what follows depends on the
    // file alone.
    const std::unique_ptr<Bitmap> picture = testPicture(c.width, c.height, c.alpha);
    ASSERT_EQ(picture->Save(kyWinWide(path).c_str(), &encoder), Ok);
  }
  bool fileHasAlpha = false;
  const KyPicturePixels back = readBack(c, path, fileHasAlpha);
  ASSERT_EQ(back.width, c.width);
  ASSERT_EQ(back.height, c.height);
  EXPECT_EQ(fileHasAlpha, c.keepsAlpha);
  // Mismatches are counted and reported once, since a failure for each pixel would flood the log.
  // A pixel with both wrong alpha and wrong colour counts twice.
  int wrong = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const Color want = testPictureColour(x, y, c.alpha);
      const std::uint8_t* got = back.at(x, y);
      const int wantAlpha = c.keepsAlpha ? want.GetA() : 255;
      // Alpha is compared for each pixel, also where the colour is skipped below, because it must
      // be exact even in the blocks' borders.
      if (got[3] != wantAlpha)
        ++wrong;
      // libtiff hands back colours premultiplied; compare them where opaque.
      if ((c.tolerance && !insideBlock(x, y, c)) ||
          (got[3] != 255 && std::string(c.extension) == ".tif"))
        continue;
      // Pixels read back are stored blue, green, red, alpha, so red is at index 2. One channel out
      // of tolerance is enough to count the pixel.
      const int diffs[] = {got[2] - want.GetR(), got[1] - want.GetG(), got[0] - want.GetB()};
      for (int d : diffs)
        if (std::abs(d) > c.tolerance) {
          ++wrong;
          break;
        }
    }
  EXPECT_EQ(wrong, 0) << path;
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinPictureSession, TheSamePictureGivesTheSameBytes)
{
  GUID encoder{};
  for (const WCHAR* mime : {L"image/png", L"image/jpeg", L"image/bmp", L"image/tiff"}) {
    ASSERT_GE(encoderIndex(mime, &encoder), 0);
    const std::unique_ptr<Bitmap> picture = testPicture(40, 24, true);
    const std::string first = kyTestPicturePath("same-1"), second = kyTestPicturePath("same-2");
    // The same object is saved twice under different names, so a file name, a time or an unset
    // byte that found its way into the output would make the two files differ.
    ASSERT_EQ(picture->Save(kyWinWide(first).c_str(), &encoder), Ok);
    ASSERT_EQ(picture->Save(kyWinWide(second).c_str(), &encoder), Ok);
    EXPECT_EQ(kyTestReadFile(first), kyTestReadFile(second)) << kyWinMultiByte(mime);
  }
}

TEST_F(KyWinPictureSession, EncodersComeInTheirFixedOrderByMimeType)
{
  EXPECT_EQ(encoderIndex(L"image/bmp"), 0);
  // Other tests here rely on this order, for instance by expecting PNG at index 3.
  EXPECT_EQ(encoderIndex(L"image/jpeg"), 1);
  EXPECT_EQ(encoderIndex(L"image/tiff"), 2);
  EXPECT_EQ(encoderIndex(L"image/png"), 3);
  EXPECT_EQ(encoderIndex(L"image/gif"), -1);
  EXPECT_EQ(encoderIndex(L"IMAGE/PNG"), -1) << "types are compared exactly";
  UINT count = 0, size = 0;
  ASSERT_EQ(GetImageEncodersSize(&count, &size), Ok);
  std::vector<ImageCodecInfo> encoders(count);
  // One byte less than the reported size has to be refused, even with the right count.
  EXPECT_EQ(GetImageEncoders(count, size - 1, encoders.data()), InsufficientBuffer);
}

TEST_F(KyWinPictureSession, SavesUnderAWideNameWithCharactersBeyondAscii)
{
  GUID png{};
  ASSERT_GE(encoderIndex(L"image/png", &png), 0);
  // The empty name yields the start of a test path, to which characters from inside and outside
  // Latin-1 are added. The existence check then goes through the multi-byte form, so both
  // conversions must agree on the name.
  const std::wstring name = kyWinWide(kyTestPicturePath("")) + L"Grundri\u00df \u00e4\u4e16.png";
  const std::unique_ptr<Bitmap> picture = testPicture(8, 8, false);
  ASSERT_EQ(picture->Save(name.c_str(), &png), Ok);
  EXPECT_TRUE(std::filesystem::exists(kyWinMultiByte(name)));
  EXPECT_EQ(picture->Save(nullptr, &png), InvalidParameter);
  // The file name is a good one here, so the unknown encoder id is the one reason left to refuse.
  const GUID unknown{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(picture->Save(name.c_str(), &unknown), InvalidParameter);
}

TEST_F(KyWinPictureSession, APictureOfAGdiBitmapHasItsPixelsOpaque)
{
  // The top byte is zero in all six values. Read as alpha it would make the picture transparent;
  // it has to be ignored, so 0x00FF0000 comes back as 0xFFFF0000.
  const std::uint32_t bits[] = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                0x00FFFFFF, 0x00123456, 0x00000000};
  HBITMAP gdi = CreateBitmap(3, 2, 1, 32, bits);
  HPALETTE palette = nullptr;
  {
    // The scope makes sure the picture is gone before the bitmap it was made from is deleted.
    const std::unique_ptr<Bitmap> made(Bitmap::FromHBITMAP(gdi, palette));
    Bitmap& picture = *made;
    ASSERT_EQ(picture.GetLastStatus(), Ok);
    EXPECT_EQ(picture.GetWidth(), 3u);
    EXPECT_EQ(picture.GetHeight(), 2u);
    EXPECT_EQ(picture.GetPixelFormat(), PixelFormat32bppRGB);
    Color c;
    ASSERT_EQ(picture.GetPixel(0, 0, &c), Ok);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u) << "top row first";
    // Pixel (1, 1) is entry 1 * 3 + 1 = 4 of the array, 0x00123456. Its three different channels
    // would also show a swap of red and blue.
    ASSERT_EQ(picture.GetPixel(1, 1, &c), Ok);
    EXPECT_EQ(c.GetValue(), 0xFF123456u);
    EXPECT_EQ(picture.GetPixel(3, 0, &c), InvalidParameter);
  }
  DeleteObject(gdi);
  // The handle value is still there but its object is not, so the constructor has to report this
  // through the status.
  Bitmap stale(gdi, palette);
  EXPECT_EQ(stale.GetLastStatus(), InvalidParameter) << "a deleted bitmap";
}

TEST_F(KyWinPictureSession, LiveObjectsCountWithTheDrawingObjects)
{
  const DWORD before = kyGdiLiveObjectCount();
  auto* picture = new Bitmap(4, 4);
  auto* surface = Graphics::FromImage(picture);
  auto* attributes = new ImageAttributes;
  EXPECT_EQ(kyGdiLiveObjectCount(), before + 3);
  // The surface draws on the picture, so it is deleted before it.
  delete attributes;
  delete surface;
  delete picture;
  EXPECT_EQ(kyGdiLiveObjectCount(), before);
}

struct NewPictureCase {
  const char* name;
  int width;
  int height;
  PixelFormat format;
  Status status;
};
// 8192 is the largest side accepted and 8193 the first refused. The limit is checked with a height
// of 1, so it applies to the side and not to the number of pixels.
const NewPictureCase kNewPictures[] = {
    {"withAlpha", 64, 64, PixelFormat32bppARGB, Ok},
    {"withoutAlpha", 3, 5, PixelFormat24bppRGB, Ok},
    {"largestSide", 8192, 1, PixelFormat32bppARGB, Ok},
    {"beyondTheLargestSide", 8193, 1, PixelFormat32bppARGB, InvalidParameter},
    {"noPixels", 0, 4, PixelFormat32bppARGB, InvalidParameter},
    {"unknownFormat", 4, 4, 0x30101, InvalidParameter},
};

class KyWinNewPictures : public KyWinPictureSession,
                         public ::testing::WithParamInterface<NewPictureCase> {};

TEST_P(KyWinNewPictures, AreMadeTransparentOrOpaqueOrRefused)
{
  const NewPictureCase& c = GetParam();
  Bitmap picture(c.width, c.height, c.format);
  ASSERT_EQ(picture.GetLastStatus(), c.status);
  if (c.status != Ok)
    return;
  // The last pixel is read, which also shows that the full size is there. A picture with alpha
  // starts as 0, fully transparent; one without starts as opaque black.
  Color corner;
  ASSERT_EQ(picture.GetPixel(c.width - 1, c.height - 1, &corner), Ok);
  EXPECT_EQ(corner.GetValue(), c.format == PixelFormat32bppARGB ? 0u : 0xFF000000u);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinNewPictures, ::testing::ValuesIn(kNewPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinPictureSession, NearestNeighbourEnlargesWithoutMixing)
{
  Bitmap source(2, 1), target(4, 1);
  source.SetPixel(0, 0, Color(255, 0, 0));
  source.SetPixel(1, 0, Color(0, 0, 255));
  Graphics surface(&target);
  // Doubling the width gives target pixels 0 and 1 the first source pixel and 2 and 3 the second.
  // Any smoothing would put a purple at the seam.
  ASSERT_EQ(surface.SetInterpolationMode(InterpolationModeNearestNeighbor), Ok);
  ASSERT_EQ(surface.DrawImage(&source, 0, 0, 4, 1), Ok);
  const ARGB want[] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
  for (int x = 0; x < 4; ++x) {
    Color c;
    target.GetPixel(x, 0, &c);
    EXPECT_EQ(c.GetValue(), want[x]) << x;
  }
}

TEST_F(KyWinPictureSession, AClearedColourKeyDrawsTheKeyColourAgain)
{
  Bitmap source(1, 1), target(1, 1);
  source.SetPixel(0, 0, Color(kKeyMagenta));
  ImageAttributes key;
  // Lower and upper bound are the same, so the key matches this one colour exactly.
  key.SetColorKey(Color(kKeyMagenta), Color(kKeyMagenta));
  Graphics surface(&target);
  surface.DrawImage(&source, Rect{0, 0, 1, 1}, 0, 0, 1, 1, UnitPixel, &key);
  Color c;
  target.GetPixel(0, 0, &c);
  // The keyed pixel is not drawn and the new target stays transparent. That is why the second draw
  // can use the same target: whatever appears then comes from the cleared key.
  EXPECT_EQ(c.GetA(), 0);
  ASSERT_EQ(key.ClearColorKey(), Ok);
  surface.DrawImage(&source, Rect{0, 0, 1, 1}, 0, 0, 1, 1, UnitPixel, &key);
  target.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetValue(), kKeyMagenta);
}

// This test does not use the session fixture, as it has to end its own session while a picture is
// still alive.
TEST(KyWinPictureLibrary, RefusesToSaveOnceItIsShutDown)
{
  std::uintptr_t token = 0;
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  Bitmap picture(4, 4);
  GdiplusShutdown(token);
  // The id is written out as a valid encoder id, so the refusal comes from the shutdown and not
  // from an unknown encoder.
  const GUID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  const std::string path = kyTestPicturePath("after-shutdown.png");
  EXPECT_EQ(picture.Save(kyWinWide(path).c_str(), &png), GdiplusNotInitialized);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(KyWinPictureLibrary, RefusesPicturesBeforeItIsStarted)
{
  // A session left open elsewhere would make the checks below meaningless, so the test stops here
  // in that case.
  ASSERT_EQ(kyGdiplusSessions(), 0);
  Bitmap picture(8, 8);
  EXPECT_EQ(picture.GetLastStatus(), GdiplusNotInitialized);
  // A surface on a picture refused for this reason reports the same status, unlike one on a
  // damaged file, which answers InvalidParameter.
  Graphics surface(&picture);
  EXPECT_EQ(surface.GetLastStatus(), GdiplusNotInitialized);
  EXPECT_EQ(surface.Clear(Color(1, 2, 3)), GdiplusNotInitialized);
}

// ---- drawing ----

struct CompositingCase {
  const char* name;
  CompositingMode mode;
  PixelFormat target;
  ARGB want; // half-transparent blue drawn onto opaque red
};
// Blue at alpha 128 over red keeps 255 * 127 / 255 = 127 (0x7F) of the red and adds 128 (0x80) of
// blue. Copying stores the source with its alpha. On a target without alpha the copy becomes
// opaque, with the blue left unblended.
const CompositingCase kCompositings[] = {
    {"sourceCopyReplaces", CompositingModeSourceCopy, PixelFormat32bppARGB, 0x800000FF},
    {"sourceOverBlends", CompositingModeSourceOver, PixelFormat32bppARGB, 0xFF7F0080},
    {"anOpaqueTargetStaysOpaque", CompositingModeSourceCopy, PixelFormat32bppRGB, 0xFF0000FF},
};

class KyWinPictureCompositing : public KyWinPictureSession,
                                public ::testing::WithParamInterface<CompositingCase> {};

TEST_P(KyWinPictureCompositing, LaysTheSourceOnTheTarget)
{
  Bitmap target(2, 2, GetParam().target), source(2, 2);
  // The temporary surfaces do nothing but fill the pictures and are gone at the end of the
  // statement.
  Graphics(&target).Clear(Color(255, 0, 0));
  Graphics(&source).Clear(Color(128, 0, 0, 255));
  Graphics surface(&target);
  ASSERT_EQ(surface.SetCompositingMode(GetParam().mode), Ok);
  ASSERT_EQ(surface.DrawImage(&source, 0, 0, 2, 2), Ok);
  Color c;
  target.GetPixel(1, 1, &c);
  EXPECT_EQ(c.GetValue(), GetParam().want) << std::hex << c.GetValue();
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureCompositing, ::testing::ValuesIn(kCompositings),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  const char* name;
  int from;
  int to;
};
// The sizes cover a whole-number reduction, one whose source steps do not fall on pixel borders,
// an enlargement and no scaling at all.
const ScaleCase kScales[] = {
    {"reducedByThree", 192, 64},
    {"reducedUnevenly", 7, 3},
    {"enlarged", 10, 64},
    {"unchanged", 16, 16},
};

class KyWinPictureScaling : public KyWinPictureSession,
                            public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(KyWinPictureScaling, AFlatPictureKeepsItsColourExactly)
{
  Bitmap source(GetParam().from, GetParam().from), target(GetParam().to, GetParam().to);
  // The colour is partly transparent on purpose. Weights that do not add up to one, samples taken
  // as empty beyond the border, or rounding between alpha and colour would all move it off its
  // value.
  Graphics(&source).Clear(Color(200, 10, 120, 250));
  Graphics surface(&target);
  // With blending, the result would depend on how the source mixes with the empty target; copying
  // leaves the filter's own output to compare.
  surface.SetCompositingMode(CompositingModeSourceCopy);
  surface.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  ASSERT_EQ(surface.DrawImage(&source, 0, 0, GetParam().to, GetParam().to), Ok);
  int wrong = 0;
  for (int y = 0; y < GetParam().to; ++y)
    for (int x = 0; x < GetParam().to; ++x) {
      Color c;
      target.GetPixel(x, y, &c);
      wrong += c.GetValue() != Color(200, 10, 120, 250).GetValue();
    }
  EXPECT_EQ(wrong, 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureScaling, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinPictureSession, AReductionAveragesFineDetail)
{
  // One-pixel stripes of black and white become grey, not one of the two.
  Bitmap source(192, 192), target(64, 64);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x)
      source.SetPixel(x, y, x % 2 ? Color(255, 255, 255) : Color(0, 0, 0));
  Graphics surface(&target);
  surface.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  surface.DrawImage(&source, 0, 0, 64, 64);
  Color c;
  target.GetPixel(32, 32, &c);
  // A target pixel covers three source columns, two of one colour and one of the other, so a plain
  // average would give 85 or 170. The allowed 104 to 152 therefore asks for a filter that reaches
  // beyond those three.
  EXPECT_NEAR(c.GetR(), 128, 24);
}

// The tool picture: 192 pixels reduced to 64 through a magenta key, looked at
// and read back with libpng.
TEST_F(KyWinPictureSession, AKeyedReductionIsTransparentOnlyWhereTheKeyWas)
{
  Bitmap source(192, 192, PixelFormat32bppRGB);
  // Divided by three, the square covers target pixels 16 to 47 both ways, and the bar covers
  // columns 4 to 59 and rows 54 to 57. All the rest is the key colour.
  const auto inSquare = [](int x, int y) { return x >= 48 && x < 144 && y >= 48 && y < 144; };
  const auto inBar = [](int x, int y) { return x >= 12 && x < 180 && y >= 162 && y < 174; };
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x)
      source.SetPixel(x, y,
                      inSquare(x, y) ? Color(30, 60, 200)
                      : inBar(x, y)  ? Color(200, 40, 20)
                                     : Color(kKeyMagenta));
  Bitmap picture(64, 64, PixelFormat32bppARGB);
  ASSERT_EQ(picture.GetPixelFormat(), 0x26200A);
  Graphics surface(&picture);
  // Copying stores the reduced pixels with their alpha as they are, so the partial alpha at the
  // shapes' edges reaches the file.
  ASSERT_EQ(surface.SetCompositingMode(CompositingModeSourceCopy), Ok);
  ASSERT_EQ(surface.SetInterpolationMode(InterpolationModeHighQualityBicubic), Ok);
  ImageAttributes key;
  ASSERT_EQ(key.SetColorKey(Color(kKeyMagenta), Color(kKeyMagenta), ColorAdjustTypeBitmap), Ok);
  ASSERT_EQ(surface.DrawImage(&source, Rect{0, 0, 64, 64}, 0, 0, 192, 192, UnitPixel, &key), Ok);
  GUID png{};
  ASSERT_EQ(encoderIndex(L"image/png", &png), 3);
  const std::string path = kyTestPicturePath("keyed-reduction.png");
  ASSERT_EQ(picture.Save(kyWinWide(path).c_str(), &png), Ok);

  const KyPicturePixels back = kyTestLibpngRead(path);
  ASSERT_EQ(back.width, 64);
  ASSERT_EQ(back.height, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = back.at(x, y);
      // True when the 3 by 3 source pixels under this target pixel are all key colour. Just one
      // direction is tested: a transparent pixel must come from such a block, but a block next to
      // a shape may be partly opaque, because the filter reaches past it.
      bool keyedBlock = true;
      for (int sy = 3 * y; sy < 3 * y + 3; ++sy)
        for (int sx = 3 * x; sx < 3 * x + 3; ++sx)
          keyedBlock = keyedBlock && !inSquare(sx, sy) && !inBar(sx, sy);
      if (p[3] == 0) {
        EXPECT_TRUE(keyedBlock) << "transparent at " << x << "," << y;
      }
      // This corner covers source pixels 0 to 35, at least 12 away from the square at 48, so
      // neither shape can reach it through the filter.
      if (x < 12 && y < 12) {
        EXPECT_EQ(p[3], 0) << "the key's background at " << x << "," << y;
      }
    }
  // Well inside the square: its colour, opaque, no magenta bled in.
  const std::uint8_t* inside = back.at(32, 32);
  // Target pixel (32, 32) comes from source pixels 96 to 98, deep in the square. The order in
  // memory is blue, green, red, alpha.
  EXPECT_EQ(inside[3], 255);
  EXPECT_EQ(inside[2], 30);
  EXPECT_EQ(inside[1], 60);
  EXPECT_EQ(inside[0], 200);
  // At the square's edge the colour stays the square's, only less opaque.
  const std::uint8_t* edge = back.at(16, 32);
  // Column 16 is the first of the square, next to key pixels. The sum of the channel differences
  // stays small when key pixels add no colour; magenta mixed in would pull red from 30 towards
  // 255.
  EXPECT_GT(edge[3], 0);
  EXPECT_LT(std::abs(edge[2] - 30) + std::abs(edge[1] - 60) + std::abs(edge[0] - 200), 30);
}

// ---- damaged files ----

std::vector<std::uint8_t> encodedTestPicture(KyPictureFormat format)
{
  // The bytes vary all through the picture, so the encoded file has real content to lose when it
  // is cut or patched.
  KyPicturePixels pixels;
  pixels.resize(40, 30);
  for (std::size_t i = 0; i < pixels.bgra.size(); ++i)
    pixels.bgra[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> bytes;
  kyPictureEncode(pixels, format, 4, bytes);
  return bytes;
}

std::vector<std::uint8_t> cutTo(std::vector<std::uint8_t> bytes, double part)
{
  // The part is a fraction of the length, rounded down to whole bytes. The vector came by value,
  // so the caller's copy keeps its length.
  bytes.resize(static_cast<std::size_t>(bytes.size() * part));
  return bytes;
}

std::vector<std::uint8_t> setBytes(std::vector<std::uint8_t> bytes, std::size_t at,
                                   std::vector<std::uint8_t> to)
{
  // The bytes are overwritten in place and the length stays the same, so at plus the number of new
  // bytes must not exceed the size of the file.
  std::copy(to.begin(), to.end(), bytes.begin() + static_cast<long>(at));
  return bytes;
}

// The file is built by a function, so encoding runs in the test itself and not while the static
// table is set up.
struct DamagedFileCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
  Status status;
};
// Contents that cannot be decoded answer GenericError, a signature of no known format
// UnknownImageFormat, and a header that is readable but asks for more than 8192 pixels a side
// ValueOverflow.
const DamagedFileCase kDamagedFiles[] = {
    {"foreign", [] { return std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}; },
     UnknownImageFormat},
    {"pngCutShort", [] { return cutTo(encodedTestPicture(KyPictureFormat::Png), 0.6); },
     GenericError},
    {"pngBrokenHeader",
     [] { return setBytes(encodedTestPicture(KyPictureFormat::Png), 12, {'X'}); }, GenericError},
    // Width 9000 (and a header checksum that no longer fits is not looked at first).
    {"pngTooWide",
     [] {
       // In a PNG the width stands at byte 16, highest byte first, and 0x2328 is 9000. The
       // checksum covers the chunk's 4-byte name and 13 data bytes from byte 12, and is stored at
       // byte 29. It is renewed so that the width is the one thing wrong.
       auto bytes = setBytes(encodedTestPicture(KyPictureFormat::Png), 16, {0, 0, 0x23, 0x28});
       const std::uint32_t crc = png_uint_32(::crc32(0, bytes.data() + 12, 17));
       return setBytes(bytes, 29,
                       {std::uint8_t(crc >> 24), std::uint8_t(crc >> 16), std::uint8_t(crc >> 8),
                        std::uint8_t(crc)});
     },
     ValueOverflow},
    {"jpegCutShort", [] { return cutTo(encodedTestPicture(KyPictureFormat::Jpeg), 0.7); },
     GenericError},
    {"jpegHeaderOnly", [] { return cutTo(encodedTestPicture(KyPictureFormat::Jpeg), 0.1); },
     GenericError},
    {"bmpCutShort", [] { return cutTo(encodedTestPicture(KyPictureFormat::Bmp), 0.5); },
     GenericError},
    {"bmpTooTall",
     [] {
       // In a BMP the height stands at byte 22, lowest byte first, so these bytes make 0x2329, or
       // 9001 rows.
       return setBytes(encodedTestPicture(KyPictureFormat::Bmp), 22, {0x29, 0x23, 0, 0});
     },
     ValueOverflow},
    {"tiffCutShort", [] { return cutTo(encodedTestPicture(KyPictureFormat::Tiff), 0.5); },
     GenericError},
    {"tiffHeaderOnly", [] { return cutTo(encodedTestPicture(KyPictureFormat::Tiff), 0.02); },
     GenericError},
    {"tiffDirectoryOutside",
     [] {
       // Bytes 4 to 7 of a TIFF tell where its first directory starts. The new offset of
       // 0x7FFFFFFF, read lowest byte first, points far beyond the end of the file.
       return setBytes(encodedTestPicture(KyPictureFormat::Tiff), 4, {0xFF, 0xFF, 0xFF, 0x7F});
     },
     GenericError},
};

class KyWinPictureDamagedFiles : public KyWinPictureSession,
                                 public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(KyWinPictureDamagedFiles, AreRefusedWithTheirStatus)
{
  const std::string path = kyTestPicturePath(std::string("damaged-") + GetParam().name);
  kyTestWriteFile(path, GetParam().make());
  Bitmap picture(kyWinWide(path).c_str());
  EXPECT_EQ(picture.GetLastStatus(), GetParam().status);
  EXPECT_EQ(picture.GetWidth(), 0u) << "nothing half-read is kept";
  // Drawing on a picture that failed to load must be refused at once, so the failure cannot be
  // passed over by going on with the object.
  Graphics surface(&picture);
  EXPECT_EQ(surface.GetLastStatus(), InvalidParameter);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureDamagedFiles, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinPictureSession, AMissingFileIsRefused)
{
  // FromFile hands back an object even when it fails, as the status is read from it, and the
  // caller owns that object in both cases.
  const std::unique_ptr<Bitmap> picture(
      Bitmap::FromFile(kyWinWide(kyTestPicturePath("no-such-picture.png")).c_str()));
  EXPECT_EQ(picture->GetLastStatus(), Win32Error);
  // The cast picks the constructor that takes a file name; a bare nullptr would not say which one
  // is meant.
  EXPECT_EQ(Bitmap(static_cast<const WCHAR*>(nullptr)).GetLastStatus(), InvalidParameter);
}

TEST_F(KyWinPictureSession, AWriteThatFailsLeavesNoFile)
{
  GUID png{};
  encoderIndex(L"image/png", &png);
  const std::unique_ptr<Bitmap> picture = testPicture(8, 8, true);
  // The folder does not exist, so the file cannot be opened for writing. The picture and the
  // encoder are both good.
  const std::string path = kyTestPicturePath("no-such-folder/picture.png");
  EXPECT_EQ(picture->Save(kyWinWide(path).c_str(), &png), Win32Error);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// ---- where a drawing lands ----

struct ClipCase {
  const char* name;
  Rect target;
  Rect painted; // the pixels of the 4x4 target that turn blue
};
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// A target at (-2, -1) covers columns -2 to 1 and rows -1 to 2, which leaves 2 by 3 pixels from
// the origin. For the extreme positions left + width no longer fits an int, for example kIntMax -
// 2 + 4, so the clipping must not work the edge out that way.
const ClipCase kClips[] = {
    {"whollyInside", {0, 0, 4, 4}, {0, 0, 4, 4}},
    {"partlyLeftAndAbove", {-2, -1, 4, 4}, {0, 0, 2, 3}},
    {"partlyRightAndBelow", {3, 2, 4, 4}, {3, 2, 1, 2}},
    {"justBeyondTheLeft", {-4, 0, 4, 4}, {0, 0, 0, 0}},
    {"justBeyondTheRight", {4, 0, 4, 4}, {0, 0, 0, 0}},
    {"smallestLeft", {kIntMin, 0, 4, 4}, {0, 0, 0, 0}},
    {"smallestTop", {0, kIntMin, 4, 4}, {0, 0, 0, 0}},
    {"largestLeftAndTop", {kIntMax, kIntMax, 4, 4}, {0, 0, 0, 0}},
    {"largestLeftNearTheEnd", {kIntMax - 2, 0, 4, 4}, {0, 0, 0, 0}},
    {"zeroWidth", {0, 0, 0, 4}, {0, 0, 0, 0}},
    {"zeroHeight", {1, 1, 3, 0}, {0, 0, 0, 0}},
};

class KyWinPictureClipping : public KyWinPictureSession,
                             public ::testing::WithParamInterface<ClipCase> {};

TEST_P(KyWinPictureClipping, DrawsOnlyTheTargetsPartInsideThePicture)
{
  const ClipCase& c = GetParam();
  Bitmap target(4, 4), source(4, 4);
  Graphics(&target).Clear(Color(255, 0, 0));
  Graphics(&source).Clear(Color(0, 0, 255));
  Graphics surface(&target);
  // Drawing wholly outside the picture or with no size is no error: the answer is Ok and the
  // target is left alone.
  ASSERT_EQ(surface.DrawImage(&source, c.target, 0, 0, 4, 4, UnitPixel), Ok);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Width and height of 0 make this false for all pixels, so the empty cases expect the red
      // target throughout.
      const bool painted = x >= c.painted.X && x < c.painted.X + c.painted.Width &&
                           y >= c.painted.Y && y < c.painted.Y + c.painted.Height;
      Color colour;
      target.GetPixel(x, y, &colour);
      EXPECT_EQ(colour.GetValue(), painted ? 0xFF0000FFu : 0xFFFF0000u) << x << "," << y;
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureClipping, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

// The key is looked up at the pixel's place in the whole source, so a key
// colour just outside the part drawn must not take away the part's corner.
TEST_F(KyWinPictureSession, AKeyedPartAtAnOffsetKeysItsOwnPixels)
{
  Bitmap source(3, 3), target(2, 2);
  Graphics(&source).Clear(Color(0, 200, 0));
  source.SetPixel(0, 0, Color(kKeyMagenta));
  // Source pixel (2, 2) is inside the part drawn and lands on target (1, 1), which therefore stays
  // red. The key pixel at (0, 0) lies outside the part and must have no effect on target (0, 0).
  source.SetPixel(2, 2, Color(kKeyMagenta));
  Graphics(&target).Clear(Color(255, 0, 0));
  ImageAttributes key;
  key.SetColorKey(Color(kKeyMagenta), Color(kKeyMagenta));
  Graphics surface(&target);
  ASSERT_EQ(surface.SetInterpolationMode(InterpolationModeNearestNeighbor), Ok);
  ASSERT_EQ(surface.DrawImage(&source, Rect{0, 0, 2, 2}, 1, 1, 2, 2, UnitPixel, &key), Ok);
  const ARGB want[] = {0xFF00C800, 0xFF00C800, 0xFF00C800, 0xFFFF0000};
  for (int i = 0; i < 4; ++i) {
    Color c;
    // The expected values are listed row by row, so index 3 is column 1 of row 1.
    target.GetPixel(i % 2, i / 2, &c);
    EXPECT_EQ(c.GetValue(), want[i]) << "pixel " << i % 2 << "," << i / 2;
  }
}

// Scaling a large picture needs several copies of it: when the memory is not
// there the draw answers so, and the target keeps what it had.
TEST_F(KyWinPictureSession, ADrawWithoutTheMemoryForItAnswersOutOfMemory)
{
  // The address checks' allocator is starved by a tight address-space limit.
  if (qorTestRunsWithAddressChecks())
    GTEST_SKIP() << "the address sanitizer needs its own address space";
  // The pictures and the surface are made before the limit is lowered, so what runs short is the
  // memory for the draw itself.
  Bitmap source(2048, 2048), target(2048, 2048);
  Graphics(&source).Clear(Color(0, 0, 255));
  Graphics(&target).Clear(Color(255, 0, 0));
  Graphics surface(&target);
  long pages = 0;
  {
    // The first number in statm is the size of the process's address space in pages, the same
    // quantity that RLIMIT_AS limits.
    std::ifstream statm("/proc/self/statm");
    ASSERT_TRUE(statm >> pages);
  }
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
  rlimit tight = before;
  // The soft limit leaves 4 MiB above the present size, while a single copy of this picture at
  // four bytes a pixel needs 16 MiB. The hard limit is not touched, so the old soft limit can be
  // set again afterwards.
  tight.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(4) << 20);
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
  // Nothing but the draw runs under the tight limit. The status is kept and checked after the
  // limit is restored, because the test framework may need memory of its own to report a failure.
  const Status drawn = surface.DrawImage(&source, 0, 0, 2048, 2048);
  ::setrlimit(RLIMIT_AS, &before);
  EXPECT_EQ(drawn, OutOfMemory);
  Color c;
  target.GetPixel(1000, 1000, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
}

TEST_F(KyWinPictureSession, ASaveThatWorksClearsAnEarlierFailure)
{
  GUID png{};
  ASSERT_EQ(encoderIndex(L"image/png", &png), 3);
  Bitmap picture(4, 4);
  // A failed save is remembered as the picture's last status, and the next one that works has to
  // replace it with Ok.
  EXPECT_EQ(picture.Save(nullptr, &png), InvalidParameter);
  EXPECT_EQ(picture.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(picture.Save(kyWinWide(kyTestPicturePath("after-a-failure.png")).c_str(), &png), Ok);
  EXPECT_EQ(picture.GetLastStatus(), Ok);
  Bitmap target(4, 4);
  EXPECT_EQ(Graphics(&target).DrawImage(&picture, 0, 0, 4, 4), Ok) << "the picture is usable again";
}

// ---- start-up and the encoder list refused ----

struct StartupCase {
  const char* name;
  bool token;
  bool input;
  std::uint32_t version;
  Status want;
};
const StartupCase kStartups[] = {
    {"noToken", false, true, 1, InvalidParameter},
    {"noInput", true, false, 1, InvalidParameter},
    {"versionZero", true, true, 0, UnsupportedGdiplusVersion},
    {"versionTwo", true, true, 2, UnsupportedGdiplusVersion},
};

// There is no session fixture here: the start-up itself is under test, and the case looks at how
// the number of sessions changes.
class KyWinPictureStartup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(KyWinPictureStartup, IsRefusedAndStartsNothing)
{
  const StartupCase& c = GetParam();
  const int sessions = kyGdiplusSessions();
  std::uintptr_t token = 0;
  GdiplusStartupInput input;
  input.GdiplusVersion = c.version;
  EXPECT_EQ(GdiplusStartup(c.token ? &token : nullptr, c.input ? &input : nullptr, nullptr),
            c.want);
  EXPECT_EQ(kyGdiplusSessions(), sessions);
  // A refused start must not write a token, or a caller could later shut down a session that was
  // not started.
  EXPECT_EQ(token, 0u);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureStartup, ::testing::ValuesIn(kStartups),
                         [](const auto& info) { return std::string(info.param.name); });

// The changes are added to the count and size the library reports, so the cases hold however many
// encoders there are. Both must match exactly: too much is refused just as too little is.
struct EncoderListCase {
  const char* name;
  int countChange;
  int sizeChange;
  bool buffer;
  Status want;
};
const EncoderListCase kEncoderLists[] = {
    {"theWholeList", 0, 0, true, Ok},
    {"noBuffer", 0, 0, false, InvalidParameter},
    {"oneEncoderFewer", -1, 0, true, InsufficientBuffer},
    {"oneEncoderMore", 1, 0, true, InsufficientBuffer},
    {"sizeTooLarge", 0, 1, true, InsufficientBuffer},
};

class KyWinPictureEncoderList : public KyWinPictureSession,
                                public ::testing::WithParamInterface<EncoderListCase> {};

TEST_P(KyWinPictureEncoderList, IsFilledOnlyForItsOwnCountAndSize)
{
  const EncoderListCase& c = GetParam();
  UINT count = 0, size = 0;
  ASSERT_EQ(GetImageEncodersSize(&count, &size), Ok);
  // One entry more than reported gives the case with a raised count room, even if the list were
  // filled. The entries start out zeroed, which is what the null check on MimeType below relies
  // on.
  std::vector<ImageCodecInfo> encoders(count + 1);
  EXPECT_EQ(GetImageEncoders(count + c.countChange, size + c.sizeChange,
                             c.buffer ? encoders.data() : nullptr),
            c.want);
  EXPECT_EQ(encoders[0].MimeType != nullptr, c.want == Ok) << "nothing written when refused";
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinPictureEncoderList, ::testing::ValuesIn(kEncoderLists),
                         [](const auto& info) { return std::string(info.param.name); });

// A PNG made elsewhere, read back through the picture library: straight
// colours at every alpha, as the file holds them.
TEST_F(KyWinPictureSession, APngFileReadsWithItsAlpha)
{
  // Three pixels of one colour at alpha 255, 128 and 0, stored blue first: 200, 100 and 50 for
  // red, green and blue become 0xC86432. Colours multiplied by alpha would give about half of that
  // in the second pixel.
  const std::uint8_t bgra[] = {50, 100, 200, 255, 50, 100, 200, 128, 50, 100, 200, 0};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 1;
  image.format = PNG_FORMAT_BGRA;
  const std::string path = kyTestPicturePath("three-alphas.png");
  // The first 0 keeps the data at 8 bits without conversion, and the second lets libpng work out
  // the row length from the width.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, bgra, 0, nullptr));
  Bitmap picture(kyWinWide(path).c_str());
  ASSERT_EQ(picture.GetLastStatus(), Ok);
  ASSERT_EQ(picture.GetWidth(), 3u);
  EXPECT_EQ(picture.GetPixelFormat(), PixelFormat32bppARGB);
  const ARGB want[] = {0xFFC86432, 0x80C86432};
  for (int x = 0; x < 2; ++x) {
    Color c;
    picture.GetPixel(x, 0, &c);
    EXPECT_EQ(c.GetValue(), want[x]) << std::hex << c.GetValue();
  }
  Color clear;
  picture.GetPixel(2, 0, &clear);
  // For the fully transparent pixel alpha alone is checked, so its hidden colour is left open
  // here.
  EXPECT_EQ(clear.GetA(), 0);
}

} // namespace
