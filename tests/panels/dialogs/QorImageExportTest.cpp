// QorImageExportTest.cpp - the image library set up for exports and the
// key-colour filter that makes a viewer's background transparent.
#include <gtest/gtest.h>

#include <cstring>
#include <png.h>

#include "QorImageExport.h"

namespace {

// Each table row sends one pixel through the key-colour filter and compares the four bytes that
// come out, once from a three-channel image and once from a four-channel one. The longer test
// joins the whole chain: library set-up, an image behind a reader, the filter around that reader,
// a PNG written from the filter and read back with libpng. The library's module list is shared by
// the whole process, so that test empties it with rzTerminate before, between and after its steps.
struct KeyColorCase {
  const char* name;
  std::uint8_t red, green, blue;
  // The key is red + green * 256 + blue * 65536, so 0x1E140A means red 10, green 20, blue 30.
  std::uint32_t key; // red in the low byte
  // Takes effect just for pure white on a black key. The turned pixel stays opaque although it now
  // equals the key, so the key is matched against the colour as it was before turning.
  bool whiteToBlack;
  std::uint8_t want[4]; // red, green, blue, alpha
};
const KeyColorCase kKeyColors[] = {
    {"keyPixelIsTransparent", 10, 20, 30, 0x1E140A, false, {10, 20, 30, 0}},
    {"anotherPixelIsOpaque", 10, 20, 31, 0x1E140A, false, {10, 20, 31, 255}},
    {"keyHasRedInItsLowByte", 255, 0, 0, 0x0000FF, false, {255, 0, 0, 0}},
    {"blueIsNotARedKey", 0, 0, 255, 0x0000FF, false, {0, 0, 255, 255}},
    {"whiteOnABlackKeyTurnsBlackAndStays", 255, 255, 255, 0x000000, true, {0, 0, 0, 255}},
    {"whiteStaysWithoutTheFlag", 255, 255, 255, 0x000000, false, {255, 255, 255, 255}},
    {"whiteStaysOnAGreyKey", 255, 255, 255, 0x808080, true, {255, 255, 255, 255}},
    {"whiteKeyIsTransparentWithTheFlag", 255, 255, 255, 0xFFFFFF, true, {255, 255, 255, 0}},
    {"blackOnABlackKeyIsTransparent", 0, 0, 0, 0x000000, true, {0, 0, 0, 0}},
    {"nearWhiteIsNotTurned", 255, 254, 255, 0x000000, true, {255, 254, 255, 255}},
};

class QorKeyColorAlpha : public ::testing::TestWithParam<KeyColorCase> {};

TEST_P(QorKeyColorAlpha, FollowsItsTable)
{
  const KeyColorCase& c = GetParam();
  for (int channels : {3, 4}) {
    auto image = rzImgRepConstructor2(1, 1, channels, csRgb);
    // The image stores blue first, while the filter hands out red first. The alpha of 77 appears
    // in no expected result, so a filter that passed the source's alpha through would fail.
    const std::uint8_t bgra[] = {c.blue, c.green, c.red, 77};
    std::memcpy(image->row(0), bgra, 4);
    RzImgRepReader reader(*image);
    RGBKeyColorAlpha filter(reader, c.key, c.whiteToBlack);
    EXPECT_EQ(filter.channels(), 4);
    EXPECT_EQ(filter.width(), 1);
    std::uint8_t row[4] = {};
    ASSERT_TRUE(filter.processRow(row));
    EXPECT_EQ(std::vector<std::uint8_t>(row, row + 4),
              std::vector<std::uint8_t>(c.want, c.want + 4))
        << channels << " channels";
    EXPECT_FALSE(filter.processRow(row)) << "one row only";
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorKeyColorAlpha, ::testing::ValuesIn(kKeyColors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorImageExport, SetsUpOnceAndWritesAViewOnATransparentBackground)
{
  rzTerminate();
  // The count of 8 holds only if nothing in this process has called the set-up earlier, because a
  // later call registers no modules.
  ASSERT_TRUE(qorInitImageLibrary());
  EXPECT_EQ(rzRegisteredModuleCount(), 8);
  // Registration is the first call's only: after the library forgot its
  // modules, the set-up calls still run but nothing registers again.
  rzTerminate();
  EXPECT_TRUE(qorInitImageLibrary());
  EXPECT_EQ(rzRegisteredModuleCount(), 0);
  for (const char* module : {"rzpngwr80.dll"})
    rzRegisterModule(module, 1);

  // A wireframe snapshot: white lines on black.
  auto image = rzImgRepConstructor2(20, 10, 4, csRgb);
  image->clear();
  for (int x = 0; x < 20; ++x)
    std::memset(image->row(5) + x * 4, 255, 4);
  RzImgRepReader reader(*image);
  // Black is the key, so the background gets alpha 0, while the white line turns black and keeps
  // alpha 255.
  RGBKeyColorAlpha filter(reader, 0x000000, true);
  const std::string path = ::testing::TempDir() + "wireframe.png";
  auto file = rzFileDescConstructor2(path.c_str(), "PNG", 1);
  ASSERT_TRUE(file->valid());
  ASSERT_TRUE(rzWrite(*file, filter));
  rzTerminate();

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(20 * 10 * 4);
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr));
  // Four bytes per pixel in rows of 20: pixel (3, 5) starts at byte (5 * 20 + 3) * 4 = 412, with
  // its alpha at 415.
  const auto at = [&](int x, int y) { return &rgba[(y * 20 + x) * 4]; };
  EXPECT_EQ(at(3, 5)[3], 255) << "the line stays";
  EXPECT_EQ(at(3, 5)[0], 0) << "and is black";
  EXPECT_EQ(at(3, 2)[3], 0) << "the background goes";
}

} // namespace
