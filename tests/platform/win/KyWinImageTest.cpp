// KyWinImageTest.cpp - pictures of a resource module by id, icons with
// transparency, and image lists: masks, colour keys, blending and removal.
#include "KyWinImage.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "KyWinDialog.h"
#include "KyWinResources.h"

namespace fs = std::filesystem;

namespace {

/// A module folder of the test's own with a strip of two 4x4 pictures
/// (red, then blue, each with a magenta corner) and a half-transparent icon.
class KyWinImageTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process id keeps test programs running at the same time out of each other's folders.
    mRoot = fs::temp_directory_path() / ("KyWinImageTest-" + std::to_string(::getpid()));
    const fs::path folder = mRoot / "ui" / "QorUiPics" / "enu";
    fs::create_directories(folder);
    // Pictures are found by file name, which is the resource id. The key colour lands at (0, 0)
    // and (4, 0), the top left corner of each 4x4 cell.
    writePng(folder / "22978.png", 8, 4, [](int x, int y) -> std::uint32_t {
      if (x % 4 == 0 && y == 0)
        return 0xffff00ff;
      return x < 4 ? 0xffff0000 : 0xff0000ff;
    });
    writePng(folder / "30980.png", 2, 2,
             [](int x, int) -> std::uint32_t { return x == 0 ? 0xff00ff00 : 0; });
    // Must be set before the module is looked up, so that the lookup finds the folder written
    // above.
    setenv("QOR_RESOURCE_DIR", mRoot.c_str(), 1);
    module = kyWinResourceModule("QorUiPics");
    ASSERT_NE(module, nullptr);
    dc = CreateCompatibleDC(nullptr);
    canvas = CreateBitmap(16, 16, 1, 32, nullptr);
    // The canvas stays selected for the whole test. It is painted white so that a pixel left
    // untouched by a transparent draw reads back as white.
    SelectObject(dc, canvas);
    RECT all = {0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  void TearDown() override
  {
    // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc);
    DeleteObject(canvas);
    fs::remove_all(mRoot);
  }
  // pixel(x, y) returns cairo's ARGB32, which is premultiplied. The fixture's colours are fully
  // opaque or entirely zero, so they need no conversion; a half-transparent one would have to be
  // multiplied by its alpha first.
  template <class F> static void writePng(const fs::path& file, int w, int h, F pixel)
  {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                         y * cairo_image_surface_get_stride(s))[x] = pixel(x, y);
    // Tells cairo that the pixels were written behind its back, before it reads them for the PNG.
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
  }
  fs::path mRoot;
  HINSTANCE module = nullptr;
  HDC dc = nullptr;
  HBITMAP canvas = nullptr;
};

TEST_F(KyWinImageTest, StripBecomesImagesWithAColourKey)
{
  HBITMAP strip = LoadBitmap(module, MAKEINTRESOURCE(22978));
  ASSERT_NE(strip, nullptr);
  BITMAP bm;
  GetObject(strip, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 8);
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
  // The result is the index of the first image added, not a count; the strip of 8 columns is split
  // into two images of 4.
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  ASSERT_TRUE(ImageList_Draw(list, 1, dc, 4, 4, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 255, 255)); // the keyed corner lets the canvas through
  // Half blended with the highlight colour.
  ImageList_Draw(list, 0, dc, 8, 8, ILD_BLEND50);
  // ILD_BLEND50 averages the image with the highlight colour. Image 0 is red, so a highlight red
  // of 51 gives (255 + 51) / 2 = 153, while blue is simply halved. The margin of 1 allows for
  // rounding.
  const COLORREF h = GetSysColor(COLOR_HIGHLIGHT), mixed = GetPixel(dc, 9, 9);
  EXPECT_NEAR(GetRValue(mixed), (255 + GetRValue(h)) / 2, 1);
  EXPECT_NEAR(GetBValue(mixed), GetBValue(h) / 2, 1);
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 255, 255));
  // ILD_MASK draws the mask itself: black where the image is opaque, white at the keyed corner.
  ImageList_Draw(list, 0, dc, 0, 8, ILD_MASK);
  EXPECT_EQ(GetPixel(dc, 1, 9), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 0, 8), RGB(255, 255, 255));
  // Later images move down on removal: the blue one is now image 0, and index 1 is out of range.
  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  EXPECT_FALSE(ImageList_Draw(list, 1, dc, 0, 0, ILD_NORMAL));
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0); // a destroyed list is refused
  DeleteObject(strip);
}

TEST_F(KyWinImageTest, IconsKeepTheirTransparency)
{
  // The 2x2 picture is scaled to 4x4, so its green column covers columns 0 and 1 and its clear one
  // columns 2 and 3.
  HICON icon = static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(30980), IMAGE_ICON, 4, 4, 0));
  ASSERT_NE(icon, nullptr);
  SIZE size;
  POINT hot;
  ASSERT_TRUE(kyGdiIconSize(icon, size, hot));
  EXPECT_EQ(size.cx, 4);
  // Zero width and height without DI_DEFAULTSIZE mean the icon's own size. Drawn at x 2, canvas
  // column 5 is icon column 3, which is clear.
  ASSERT_TRUE(DrawIconEx(dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 5, 2), RGB(255, 255, 255));
  // LoadCursor takes no size, so the same picture comes out at the system's cursor width.
  HCURSOR cursor = LoadCursor(module, MAKEINTRESOURCE(30980));
  ASSERT_TRUE(kyGdiIconSize(cursor, size, hot));
  EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXCURSOR));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
  EXPECT_FALSE(DestroyIcon(icon));
  DestroyCursor(cursor);
  // No file was written for id 30981; the load must return null and also name the missing id on
  // stderr.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(30981)), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no picture 30981"), std::string::npos);
}

// An image of a list handed out as an icon of its own, and the drawing
// objects live image lists hold.
TEST_F(KyWinImageTest, IconsOfAListAndWhatListsHold)
{
  // The fixture's DC and canvas already exist, so everything below is counted against this
  // baseline.
  const DWORD before = kyGdiLiveObjectCount();
  HIMAGELIST plain = ImageList_Create(4, 4, ILC_COLOR32, 0, 1);
  EXPECT_EQ(kyGdiLiveObjectCount(), before + 1);
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 0, 1);
  EXPECT_EQ(kyGdiLiveObjectCount(), before + 3); // a picture and a mask
  HBITMAP strip = LoadBitmap(module, MAKEINTRESOURCE(22978));
  ASSERT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
  DeleteObject(strip);
  // The list was created with room for no images, yet after taking two it still holds just its
  // picture and mask. The strip is gone by now, so the list must have its own copy.
  EXPECT_EQ(kyGdiLiveObjectCount(), before + 3);
  EXPECT_EQ(ImageList_GetIcon(list, 2, ILD_NORMAL), nullptr);
  EXPECT_EQ(ImageList_GetIcon(list, -1, ILD_NORMAL), nullptr);
  EXPECT_EQ(ImageList_GetIcon(nullptr, 0, ILD_NORMAL), nullptr);
  HICON icon = ImageList_GetIcon(list, 1, ILD_NORMAL);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(kyGdiLiveObjectCount(), before + 4);
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(kyGdiIconPixels(icon, width, height, rgba));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 4);
  // Four bytes per pixel in the order red, green, blue, alpha, starting at the top left.
  ASSERT_EQ(rgba.size(), 4u * 4 * 4);
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 4),
            (std::vector<std::uint8_t>{0, 0, 0, 0})); // the keyed corner
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin() + 4, rgba.begin() + 8),
            (std::vector<std::uint8_t>{0, 0, 255, 255})); // blue
  ImageList_Destroy(list); // the icon is the caller's, not the list's
  EXPECT_TRUE(kyGdiIconPixels(icon, width, height, rgba));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(kyGdiIconPixels(icon, width, height, rgba));
  ImageList_Destroy(plain);
  // Back at the baseline: the two lists gave up their three objects and DestroyIcon the fourth.
  EXPECT_EQ(kyGdiLiveObjectCount(), before);
}

} // namespace
