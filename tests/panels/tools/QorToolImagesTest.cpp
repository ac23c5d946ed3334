// QorToolImagesTest.cpp - tool pictures read back with libpng, the image
// command, palette image names and context-menu entries with free ids.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyEdTestInput.h"
#include "KyWinGdi.h"
#include "KyWinMenu.h"
#include "QorGsViewer.h"
#include "QorToolContentPaths.h"
#include "QorToolImages.h"
#include "QorToolMenuItems.h"
#include "QorToolTestSupport.h"

namespace {

// Pixels lie row by row without padding, four bytes each in red, green, blue, alpha order. Width
// and height stay 0 when the file could not be read, so a size check also tells that the read
// worked.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<png_byte> pixels;
  // In a picture 64 wide, pixel (1, 2) has its alpha at (2 * 64 + 1) * 4 + 3 = 519. There is no
  // range check, so tests assert the size before they read a fixed pixel.
  int alpha(int x, int y) const { return pixels[(std::size_t(y) * width + x) * 4 + 3]; }
};

Rgba readPng(const std::string& path)
{
  png_image image{};
  // libpng's simplified reader refuses an image structure whose version is not filled in.
  image.version = PNG_IMAGE_VERSION;
  Rgba out;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return out;
  // The format is chosen after the header is read and before the size is computed, because
  // PNG_IMAGE_SIZE depends on it. libpng converts to it, so a file without alpha reads as 255
  // throughout.
  image.format = PNG_FORMAT_RGBA;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks for tightly packed rows, which the index in alpha() relies on.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr))
    return {};
  out.width = int(image.width);
  out.height = int(image.height);
  return out;
}

struct AlphaCounts {
  int clear = 0;
  int solid = 0;
  int partial = 0;
};
AlphaCounts countAlpha(const Rgba& image)
{
  AlphaCounts counts;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The nested conditional picks the counter itself, so the increment lands in exactly one of
      // the three: alpha 0 is clear, 255 solid, and 128, say, partial.
      const int a = image.alpha(x, y);
      (a == 0 ? counts.clear : a == 255 ? counts.solid : counts.partial)++;
    }
  return counts;
}

class QorToolImagesTest : public QorToolPaletteTest {
protected:
  void SetUp() override
  {
    QorToolPaletteTest::SetUp();
    // The folder of the palette goes at the end: the temporary one beside it.
    mTemporary = std::filesystem::temp_directory_path() / "qor-tool-images-temp";
    // The path was taken before TMPDIR is changed below; taken afterwards it would nest inside
    // itself, since the variable steers temp_directory_path.
    std::filesystem::create_directories(temporary());
    const char* before = std::getenv("TMPDIR");
    // An empty string marks a variable that was not set, and TearDown then unsets it instead of
    // restoring it.
    mSavedTemp = before ? before : "";
    setenv("TMPDIR", temporary().c_str(), 1);
  }
  void TearDown() override
  {
    if (mSavedTemp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", mSavedTemp.c_str(), 1);
    // The folder goes only after TMPDIR points elsewhere again, so nothing run later is sent to a
    // folder that is gone.
    std::filesystem::remove_all(mTemporary);
    QorToolPaletteTest::TearDown();
  }
  static std::filesystem::path temporary() { return mTemporary; }
  /// The tool pictures in the temporary folder.
  static int temporaryFiles()
  {
    int count = 0;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // its bool adds 0 or 1 to the count. Other files in the folder are ignored.
    for (const auto& entry : std::filesystem::directory_iterator(temporary()))
      count += entry.path().filename().string().rfind("WVD", 0) == 0;
    return count;
  }
  /// The viewer settings the object viewer keeps for mass elements.
  void setRenderMode(int mode)
  {
    // The viewer lives only for this call, so the mode reaches the tool's picture through the
    // saved settings alone.
    QorGsViewer viewer(4, 4, mDocument->database());
    viewer.createViews();
    viewer.setRenderMode(mode);
    viewer.saveSettings("QorDbMassElem", "QorXObjViewer");
  }
  IKymoTool* boxTool()
  {
    std::string why;
    IKymoTool* tool = loadTool(
        "<QorDbMassElem><Width>2</Width><Depth>3</Depth><Height>4</Height></QorDbMassElem>", why);
    // An EXPECT does not stop the caller, which is why each test asserts the returned pointer
    // again before using it.
    EXPECT_NE(tool, nullptr) << why;
    return tool;
  }

private:
  std::string mSavedTemp;
  // Static because the static helpers above read it; SetUp assigns it anew for each test.
  static inline std::filesystem::path mTemporary;
};

TEST_F(QorToolImagesTest, AToolImageIs64SquareWithTheBackgroundSeeThrough)
{
  IKymoTool* tool = boxTool();
  ASSERT_NE(tool, nullptr);
  for (int mode : {0, 3}) {
    SCOPED_TRACE("render mode " + std::to_string(mode));
    setRenderMode(mode);
    std::string file;
    ASSERT_TRUE(qorCreateToolImageFile(base(tool), file));
    EXPECT_EQ(std::filesystem::path(file).filename().string().rfind("WVD", 0), 0u) << file;
    const Rgba image = readPng(file);
    // Setting QOR_KEEP_TOOL_IMAGES to an existing folder keeps a copy of each picture for looking
    // at, as mode0.png and mode3.png.
    if (const char* keep = std::getenv("QOR_KEEP_TOOL_IMAGES"))
      std::filesystem::copy_file(file, std::string(keep) + "/mode" + std::to_string(mode) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    EXPECT_EQ(image.alpha(0, 0), 0) << "a corner shows the background";
    EXPECT_EQ(image.alpha(63, 63), 0);
    const AlphaCounts counts = countAlpha(image);
    EXPECT_GT(counts.solid + counts.partial, 0) << "the box is drawn";
    EXPECT_GT(counts.clear, counts.solid + counts.partial) << "a box fitted with room around it";
    // Only a 192-pixel picture reduced to 64 blends its lines into the
    // background; one drawn at 64 keeps every pixel either drawn or clear.
    if (mode == 3) {
      EXPECT_GT(counts.partial, 0);
    } else {
      EXPECT_EQ(counts.partial, 0);
      EXPECT_GT(counts.solid, 0);
    }
    // The function leaves its file for the caller to remove.
    std::filesystem::remove(file);
  }
}

TEST_F(QorToolImagesTest, TheImageCommandMakesPickedObjectsTheToolImageAndLeavesNoFile)
{
  IKymoTool* tool = boxTool();
  ASSERT_NE(tool, nullptr);
  const KyDbObjectId box = addBox("0,0");
  CComPtr<IUnknown> image;
  {
    // The first answer picks the box by its handle, and the empty one ends the selection.
    KyEdTestInput input({"#" + box.handle().text(), ""});
    runCommand("QorSetToolImageFromSelection");
  }
  EXPECT_EQ(temporaryFiles(), 0);
  ASSERT_EQ(kytcPalette().entry(1)->item->GetImage(&image), S_OK);
  EXPECT_EQ(image, nullptr) << "no tool used yet in the drawing: nothing";
  // Executing the tool makes it the one last used in the drawing, which the command needs to know
  // whose image to set.
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // Takes out the text the execution queued, so it does not linger into the commands below.
  mDocument->takeQueuedText();
  {
    KyEdTestInput input({""});
    runCommand("QorSetToolImageFromSelection");
  }
  EXPECT_EQ(temporaryFiles(), 0) << "an empty selection leaves no file behind";
  // Released before its address is handed out again, so that an earlier reference is not
  // overwritten and the check sees only this call's result.
  image.Release();
  ASSERT_EQ(kytcPalette().entry(1)->item->GetImage(&image), S_OK);
  EXPECT_EQ(image, nullptr);
  {
    KyEdTestInput input({"#" + box.handle().text(), ""});
    runCommand("QorSetToolImageFromSelection");
  }
  mOutput.take();
  EXPECT_EQ(temporaryFiles(), 0) << "the picture file goes once loaded";
  image.Release();
  ASSERT_EQ(kytcPalette().entry(1)->item->GetImage(&image), S_OK);
  EXPECT_NE(image, nullptr);
}

TEST_F(QorToolImagesTest, ObjectsDrawnMakeA64SquarePicture)
{
  IKymoTool* tool = boxTool();
  ASSERT_NE(tool, nullptr);
  std::string file;
  ASSERT_TRUE(qorCreateObjectsImageFile(base(tool), {addBox("0,0"), addBox("5,0")}, file));
  const Rgba image = readPng(file);
  EXPECT_EQ(image.width, 64);
  EXPECT_GT(countAlpha(image).solid, 0);
  std::filesystem::remove(file);
  EXPECT_FALSE(qorCreateObjectsImageFile(nullptr, {}, file));
}

TEST_F(QorToolImagesTest, ThePaletteImageIsNamedByClassAndCatalogItem)
{
  IKymoTool* tool = boxTool();
  ASSERT_NE(tool, nullptr);
  std::string name;
  ASSERT_TRUE(qorPaletteImageFileName(base(tool), name));
  std::string root;
  qorGetToolCatalogRoot(root);
  EXPECT_EQ(name.rfind(root + "\\Palettes\\Images\\", 0), 0u) << name;
  const std::string tail = "_0A1B2C3D-0000-4000-8000-000000000001.png";
  // Guards the subtraction below: with a shorter name the unsigned difference would wrap and
  // substr would throw.
  ASSERT_GT(name.size(), tail.size());
  EXPECT_EQ(name.substr(name.size() - tail.size()), tail) << "no braces around the id";
  EXPECT_FALSE(qorPaletteImageFileName(nullptr, name));
}

TEST_F(QorToolImagesTest, AnEntitysExtentsArePaddedByAHundredthEachWay)
{
  KyDbOpenGuard<KyDbEntity> box(addBox("0,0"), KyDbOpenMode::eForRead);
  KyDbExtents extents;
  ASSERT_TRUE(qorPaddedWorldExtents(box.get(), extents));
  // The padding is a hundredth of the size along each axis: 2 gives 0.02, so x runs to 1.02 either
  // way; 3 gives 0.03, so y runs to 1.53; 4 gives 0.04, so z runs from -0.04 to 4.04, as the base
  // stands at 0.
  const KyGePoint3d low = extents.minPoint();
  const KyGePoint3d high = extents.maxPoint();
  // A box of 2 by 3 by 4 stands centred on its location.
  EXPECT_NEAR(low.x, -1.02, 1e-9);
  EXPECT_NEAR(low.y, -1.53, 1e-9);
  EXPECT_NEAR(low.z, -0.04, 1e-9);
  EXPECT_NEAR(high.x, 1.02, 1e-9);
  EXPECT_NEAR(high.y, 1.53, 1e-9);
  EXPECT_NEAR(high.z, 4.04, 1e-9);
  EXPECT_FALSE(qorPaddedWorldExtents(nullptr, extents));
}

TEST_F(QorToolImagesTest, ABitmapBecomesA64SquarePngWithItsKeyColourSeeThrough)
{
  // Left half magenta, right half blue, 32 bits a pixel.
  std::vector<std::uint32_t> bits(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      bits[std::size_t(y) * 16 + x] = x < 8 ? 0x00FF00FF : 0x000000FF;
  // The top byte of each pixel is 0, so the full alpha expected of the blue half cannot have come
  // from the source bits.
  HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, bits.data());
  auto palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  const std::string file = (temporary() / "keyed.png").string();
  ASSERT_TRUE(qorSaveBitmapAsPng(bitmap, palette, 0xFF00FF, file));
  const Rgba image = readPng(file);
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  // Going from 16 to 64 is a factor of four: column 4 comes from source column 1, in magenta, and
  // column 60 from column 15, in blue. Both lie well away from the seam at 32, where scaling might
  // mix the colours.
  EXPECT_EQ(image.alpha(4, 30), 0) << "magenta is keyed out";
  EXPECT_EQ(image.alpha(60, 30), 255);
  EXPECT_FALSE(qorSaveBitmapAsPng(nullptr, palette, 0xFF00FF, file));
  EXPECT_FALSE(qorSaveBitmapAsPng(bitmap, nullptr, 0xFF00FF, file));
  // The bitmap stays the caller's to delete; the stock palette needs no deletion.
  DeleteObject(bitmap);
  CLSID encoder{};
  // The result is an index counted from 0, with -1 for a type that has no encoder.
  EXPECT_EQ(qorImageEncoderClsid(L"image/png", encoder), 3) << "the fourth encoder";
  EXPECT_EQ(qorImageEncoderClsid(L"image/gif", encoder), -1);
}

TEST(QorToolMenuEntries, AnEntryTakesTheFirstFreeIdBeforeTheFirstSeparator)
{
  struct Case {
    const char* name;
    std::vector<UINT> used; // 0 stands for a separator
    UINT first, last;
    bool inserted;
    UINT id;
    int position;
  };
  // In the second case 100 and 101 are taken, so 102 is used, and position 1 is where the first
  // separator stood. When the range is full the id still comes back as 102, one past the last.
  const Case cases[] = {
      {"no separator: at the end", {100, 101}, 100, 110, true, 102, 2},
      {"before the first separator", {100, 0, 101, 0}, 100, 110, true, 102, 1},
      {"a gap is used", {100, 102}, 100, 110, true, 101, 2},
      {"every id taken", {100, 101}, 100, 101, false, 102, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMENU menu = CreatePopupMenu();
    for (UINT id : c.used)
      AppendMenu(menu, id ? MF_STRING : MF_SEPARATOR, id, id ? "item" : nullptr);
    UINT id = 0;
    EXPECT_EQ(qorInsertMenuItem(menu, menu, "new", c.first, c.last, id), c.inserted);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(GetMenuItemCount(menu), int(c.used.size()) + (c.inserted ? 1 : 0));
    // A refused entry has position -1, which names no item to look up.
    if (c.inserted) {
      EXPECT_EQ(GetMenuItemID(menu, c.position), c.id);
    }
    DestroyMenu(menu);
  }
}

TEST(QorToolMenuEntries, IdsOfSubmenusCountAsUsed)
{
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 200, "inner");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "sub");
  AppendMenu(menu, MF_STRING, 201, "outer");
  UINT id = 0;
  // The search starts at 200, which is used inside the submenu; 201 is used outside it, so 202 is
  // the first free id.
  ASSERT_TRUE(qorFreeMenuCommandId(menu, 200, id));
  EXPECT_EQ(id, 202u);
  EXPECT_FALSE(qorFreeMenuCommandId(nullptr, 5, id));
  // Destroying a menu also destroys the submenus attached to it, so the inner one needs no call of
  // its own.
  DestroyMenu(menu);
}

TEST(QorToolImageNames, BlanksBecomeUnderscores)
{
  std::string text = "Mass Element  Tool";
  // Each blank is replaced on its own, so the double one gives two underscores and the count is 1
  // + 2 = 3.
  EXPECT_EQ(qorSpacesToUnderscores(text), 3);
  EXPECT_EQ(text, "Mass_Element__Tool");
}

} // namespace
