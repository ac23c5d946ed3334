// KyRzImageTest.cpp - the image library: images written through file
// descriptions in each format and read back with the format's library; a
// write without set-up, writer module or known format is refused and leaves
// no file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "KyRzImage.h"
#include "KyWinPictureTestSupport.h"

namespace {

// Drives the rz image calls from set-up to finished file and checks both the pixels that come back
// and the refusals. The set-up goes through free functions and outlasts any one object, so the
// fixture ends the library before and after each of its tests. Tables feed the parameterized
// suites: one writes a picture and reads it back, one withholds or spoils a single condition and
// expects no file, one tries image sizes. Pictures are held as four bytes a pixel in blue, green,
// red, alpha order, while a source hands its rows on in red, green, blue order.
const char* const kRzAllModules[] = {"rzbmprd80.dll",  "rzbmpwr80.dll", "rzjfifrd80.dll",
                                     "rzjfifwr80.dll", "rzpngrd80.dll", "rzpngwr80.dll",
                                     "rztiffrd80.dll", "rztiffwr80.dll"};

class KyRzImageTest : public ::testing::Test {
protected:
  // Ending the library here as well means a test does not inherit modules from whatever ran
  // earlier; ModulesAreRegisteredOnceByTheirNames needs a count that starts at zero.
  void SetUp() override { rzTerminate(); }
  void TearDown() override { rzTerminate(); }

  // ASSERT macros leave just the function they stand in, which must return void for them to
  // compile. After a failure here the calling test therefore still runs on to its write.
  static void setUpLibrary()
  {
    for (const char* module : kRzAllModules)
      ASSERT_TRUE(rzRegisterModule(module, 1)) << module;
    ASSERT_TRUE(rzInitialize(0));
    ASSERT_TRUE(rzSetIoModule("win32io"));
    ASSERT_TRUE(rzSetRowBuffer(0x4000, 0, 0));
  }

  /// Left half orange, right half teal; with 4 channels the bottom rows are
  /// transparent.
  static std::unique_ptr<RzImgRep> testImage(int width, int height, int channels)
  {
    auto image = rzImgRepConstructor2(width, height, channels, csRgb);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The step is four bytes a pixel even when channels is 3; the channel count does not
        // change the layout in memory.
        std::uint8_t* p = image->row(y) + x * 4;
        const bool left = x < width / 2;
        p[0] = left ? 20 : 160;  // blue
        p[1] = left ? 140 : 150; // green
        p[2] = left ? 250 : 10;  // red
        // With height 16 this clears alpha in rows 14 and 15. It is set for 3-channel images too,
        // whose files must nevertheless read back opaque.
        p[3] = y >= height - 2 ? 0 : 255;
      }
    return image;
  }

  // The description is destroyed on return, so callers open the file or look for it only after
  // that.
  static bool write(const std::string& path, const char* format, RzSource& source)
  {
    auto file = rzFileDescConstructor2(path.c_str(), format, 1);
    return file->valid() && rzWrite(*file, source);
  }
};

// The tolerance is the largest difference allowed per colour byte. Where keepsAlpha is false,
// alpha must read back as 255 whatever the source held.
struct RzWriteCase {
  const char* name;
  const char* format;
  int channels;
  int width;
  int tolerance;
  bool keepsAlpha;
};
// Odd widths with three channels give row lengths that are no multiple of four: 33 pixels make 99
// bytes, which BMP pads to 100. JFIF alone has a tolerance, since its compression loses detail.
const RzWriteCase kRzWrites[] = {
    {"pngWithAlpha", "PNG", 4, 32, 0, true},     {"pngWithoutAlpha", "PNG", 3, 32, 0, false},
    {"jfifDropsAlpha", "JFIF", 4, 32, 6, false}, {"bmpOddWidth", "BMP", 3, 33, 0, false},
    {"tiffWithAlpha", "TIFF", 4, 32, 0, true},   {"tiffWithoutAlpha", "TIFF", 3, 31, 0, false},
};

class KyRzImageWrites : public KyRzImageTest, public ::testing::WithParamInterface<RzWriteCase> {};

TEST_P(KyRzImageWrites, KeepSizeColoursAndAlphaWhereTheFormatHasIt)
{
  const RzWriteCase& c = GetParam();
  setUpLibrary();
  const std::unique_ptr<RzImgRep> image = testImage(c.width, 16, c.channels);
  RzImgRepReader reader(*image);
  const std::string path = kyTestPicturePath(std::string("rz-") + c.name);
  ASSERT_TRUE(write(path, c.format, reader));
  KyPicturePixels back;
  bool tiffAlpha = false;
  const std::string format = c.format;
  if (format == "PNG")
    back = kyTestLibpngRead(path);
  else if (format == "JFIF")
    back = kyTestLibjpegRead(path);
  else if (format == "TIFF")
    back = kyTestLibtiffRead(path, tiffAlpha);
  else
    kyPictureReadFile(path, back);
  // A wrong size has to end the test here, because the loops below index the picture by the
  // expected width and height.
  ASSERT_EQ(back.width, c.width);
  ASSERT_EQ(back.height, 16);
  // Well inside each half (JPEG blurs the middle) and on a transparent row.
  for (int y : {3, 15})
    for (int x : {2, c.width - 3}) {
      const std::uint8_t* want = image->row(y) + x * 4;
      const std::uint8_t* got = back.at(x, y);
      EXPECT_EQ(got[3], c.keepsAlpha ? want[3] : 255) << x << "," << y;
      // Row 15 has alpha 0, so premultiplied colours no longer match the source bytes. PNG is not
      // skipped: its colours must survive even under alpha 0.
      if (got[3] != 255 && format == "TIFF")
        continue; // libtiff gives colours premultiplied
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[k], want[k], c.tolerance) << x << "," << y << " channel " << k;
      }
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, KyRzImageWrites, ::testing::ValuesIn(kRzWrites),
                         [](const auto& info) { return std::string(info.param.name); });

struct RzRefusedCase {
  const char* name;
  std::function<void()> prepare; // the set-up it gets instead of the whole one
  const char* format;
  int mode;
};
// Each row falls short of setUpLibrary and write() in one respect, such as a step left out, an
// unknown format name or mode 0, so that a refusal can be traced to it.
const RzRefusedCase kRzRefused[] = {
    {"notInitialized",
     [] {
       rzRegisterModule("rzpngwr80.dll", 1);
       rzSetIoModule("win32io");
       rzSetRowBuffer(0x4000, 0, 0);
     },
     "PNG", 1},
    {"noIoModule",
     [] {
       rzRegisterModule("rzpngwr80.dll", 1);
       rzInitialize(0);
       rzSetRowBuffer(0x4000, 0, 0);
     },
     "PNG", 1},
    {"onlyTheReaderRegistered",
     [] {
       rzRegisterModule("rzpngrd80.dll", 1);
       rzInitialize(0);
       rzSetIoModule("win32io");
       rzSetRowBuffer(0x4000, 0, 0);
     },
     "PNG", 1},
    {"unknownFormatName",
     [] {
       for (const char* module : kRzAllModules)
         rzRegisterModule(module, 1);
       rzInitialize(0);
       rzSetIoModule("win32io");
       rzSetRowBuffer(0x4000, 0, 0);
     },
     "GIF", 1},
    {"lowerCaseFormatName",
     [] {
       for (const char* module : kRzAllModules)
         rzRegisterModule(module, 1);
       rzInitialize(0);
       rzSetIoModule("win32io");
       rzSetRowBuffer(0x4000, 0, 0);
     },
     "png", 1},
    {"notForWriting",
     [] {
       for (const char* module : kRzAllModules)
         rzRegisterModule(module, 1);
       rzInitialize(0);
       rzSetIoModule("win32io");
       rzSetRowBuffer(0x4000, 0, 0);
     },
     "PNG", 0},
    {"noRowBuffer",
     [] {
       for (const char* module : kRzAllModules)
         rzRegisterModule(module, 1);
       rzInitialize(0);
       rzSetIoModule("win32io");
     },
     "PNG", 1},
};

class KyRzImageRefused : public KyRzImageTest,
                         public ::testing::WithParamInterface<RzRefusedCase> {};

TEST_P(KyRzImageRefused, WritesNothing)
{
  GetParam().prepare();
  const std::unique_ptr<RzImgRep> image = testImage(8, 8, 4);
  RzImgRepReader reader(*image);
  const std::string path = kyTestPicturePath(std::string("rz-refused-") + GetParam().name);
  // A file left by an earlier run would make the check for existence fail for the wrong reason.
  std::filesystem::remove(path);
  auto file = rzFileDescConstructor2(path.c_str(), GetParam().format, GetParam().mode);
  // Unlike write(), this does not ask valid() first, so rzWrite itself has to refuse a description
  // that may be unusable.
  EXPECT_FALSE(rzWrite(*file, reader));
  EXPECT_FALSE(std::filesystem::exists(path));
}
INSTANTIATE_TEST_SUITE_P(Cases, KyRzImageRefused, ::testing::ValuesIn(kRzRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyRzImageTest, ModulesAreRegisteredOnceByTheirNames)
{
  EXPECT_TRUE(rzRegisterModule("rzpngwr80.dll", 1));
  // Registering a known name again succeeds but is not counted twice, hence the 1 below.
  EXPECT_TRUE(rzRegisterModule("rzpngwr80.dll", 1));
  EXPECT_EQ(rzRegisteredModuleCount(), 1);
  EXPECT_FALSE(rzRegisterModule("rzgifwr80.dll", 1));
  EXPECT_FALSE(rzRegisterModule("rzbmpwr80.dll", 0)) << "only flag 1 loads";
  EXPECT_EQ(rzRegisteredModuleCount(), 1);
}

TEST_F(KyRzImageTest, SetUpCallsRefuseValuesTheyDoNotKnow)
{
  EXPECT_FALSE(rzInitialize(1));
  EXPECT_FALSE(rzSetIoModule("posixio"));
  EXPECT_FALSE(rzSetIoModule(nullptr));
  EXPECT_FALSE(rzSetRowBuffer(0x4000, 1, 0));
  EXPECT_FALSE(rzSetRowBuffer(0, 0, 0));
}

struct RzImageSizeCase {
  const char* name;
  int width;
  int height;
  int channels;
  bool made;
};
// The sizes probe both ends: 8192 is accepted while 8193 and 0 are refused, and only 3 or 4
// channels are taken.
const RzImageSizeCase kRzImageSizes[] = {
    {"threeChannels", 5, 7, 3, true}, {"fourChannels", 8192, 1, 4, true},
    {"twoChannels", 5, 7, 2, false},  {"fiveChannels", 5, 7, 5, false},
    {"noWidth", 0, 7, 4, false},      {"tooTall", 5, 8193, 4, false},
};

// These tests do without the fixture, as making an image needs no module or initialisation.
class KyRzImageSizes : public ::testing::TestWithParam<RzImageSizeCase> {};

TEST_P(KyRzImageSizes, AreMadeClearedOrRefused)
{
  const RzImageSizeCase& c = GetParam();
  const std::unique_ptr<RzImgRep> image =
      rzImgRepConstructor2(c.width, c.height, c.channels, csRgb);
  ASSERT_EQ(image != nullptr, c.made);
  if (!image)
    return;
  EXPECT_EQ(image->width(), c.width);
  EXPECT_EQ(image->height(), c.height);
  EXPECT_EQ(image->channels(), c.channels);
  // Marking the last row shows that clear() reaches the end of the pixels and not just the first
  // row.
  image->row(c.height - 1)[0] = 7;
  image->clear();
  EXPECT_EQ(image->row(c.height - 1)[0], 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyRzImageSizes, ::testing::ValuesIn(kRzImageSizes),
                         [](const auto& info) { return std::string(info.param.name); });

/// A source that promises more rows than it has.
class RzShortSource : public RzSource {
public:
  int width() const override { return 4; }
  int height() const override { return 4; }
  int channels() const override { return 3; }
  bool processRow(std::uint8_t* row) override
  {
    // Twelve bytes are one row of 4 pixels with 3 channels.
    std::memset(row, 90, 12);
    // The counter is compared before it goes up: calls one and two see 0 and 1 and succeed, the
    // third sees 2 and fails, although height() promises four rows.
    return mRows++ < 2;
  }

private:
  int mRows = 0;
};

TEST_F(KyRzImageTest, ASourceThatEndsEarlyWritesNothing)
{
  setUpLibrary();
  RzShortSource source;
  const std::string path = kyTestPicturePath("rz-short.png");
  std::filesystem::remove(path);
  // Two good rows have been handed over by the time the source fails, so a file already begun must
  // not stay behind.
  EXPECT_FALSE(write(path, "PNG", source));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(KyRzImageReader, HandsOnRowsInRedGreenBlueOrderThenStops)
{
  auto image = rzImgRepConstructor2(2, 1, 3, csRgb);
  // The 99s stand in the fourth byte of each pixel and must not turn up in the row: 1, 2, 3, 99 is
  // handed on as 3, 2, 1.
  const std::uint8_t bgra[] = {1, 2, 3, 99, 4, 5, 6, 99};
  std::memcpy(image->row(0), bgra, sizeof bgra);
  RzImgRepReader reader(*image);
  std::uint8_t row[6] = {};
  ASSERT_TRUE(reader.processRow(row));
  EXPECT_EQ(std::vector<std::uint8_t>(row, row + 6), (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4}));
  EXPECT_FALSE(reader.processRow(row));
}

} // namespace
