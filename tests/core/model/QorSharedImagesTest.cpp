// QorSharedImagesTest.cpp - the shared pictures of the resource folder: the
// files are the drawings, every icon, bitmap and image list loads, the
// lookup tables, a few pictures looked at pixel by pixel, and class images.
#include <gtest/gtest.h>

#include <cairo.h>

#include "KyAfxModule.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxObject.h"
#include "KyWinCommCtrl.h"
#include "KyWinControlTypes.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorCommonArt.h"
#include "QorCommonImageIds.h"
#include "QorCommonImages.h"
#include "QorDbObject.h"
#include "QorModelTestClasses.h"
#include "QorResourceManager.h"
#include "QorRmResourceModule.h"

namespace {

// Pixels of a surface as 0xAARRGGBB rows (cairo's premultiplied values).
std::vector<std::uint32_t> pixelsOf(cairo_surface_t* surface)
{
  cairo_surface_flush(surface);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    pixels.insert(pixels.end(), row, row + cairo_image_surface_get_width(surface));
  }
  return pixels;
}

// Drawing objects of the process that the shared tables don't account for.
int unaccountedObjects()
{
  int gdi = 0, user = 0;
  QorCommonImages::estimateGuiResources(gdi, user);
  return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) - gdi;
}

// After each test no handle is left and every picture loaded outside the
// shared tables is freed again (checked once the test's members are gone).
class LiveCountsCheck {
protected:
  LiveCountsCheck() : mUnaccounted(unaccountedObjects()) {}
  ~LiveCountsCheck()
  {
    EXPECT_EQ(QorCommonImages::liveCount(), 0);
    EXPECT_EQ(unaccountedObjects(), mUnaccounted);
  }

private:
  const int mUnaccounted;
};

class QorSharedImages : public LiveCountsCheck, public ::testing::Test {
protected:
  void SetUp() override
  {
    qorModelTestSetUp();
    QorResourceManager::attach("QorCore40", "QorCore40enu.txt", "");
  }
  const QorCommonImages images{};
};

TEST_F(QorSharedImages, FilesAreTheDrawings)
{
  const auto folder = QorRmResourceModule::open("QorCore40", "enu");
  ASSERT_NE(folder, nullptr);
  for (const QorCommonArtPicture& picture : qorCommonArtPictures()) {
    SCOPED_TRACE(picture.id);
    const auto file = folder->file(picture.id, ".png");
    ASSERT_FALSE(file.empty()) << "write them with QorCommonArtWrite";
    cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
    cairo_surface_t* drawn = qorCommonArtDraw(picture.id);
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), picture.width);
    EXPECT_EQ(cairo_image_surface_get_height(read), picture.height);
    EXPECT_EQ(pixelsOf(read), pixelsOf(drawn)) << "drawn anew: write them with QorCommonArtWrite";
    cairo_surface_destroy(read);
    cairo_surface_destroy(drawn);
  }
  EXPECT_EQ(qorCommonArtDraw(1), nullptr);
}

TEST_F(QorSharedImages, WhereEachIconComesFrom)
{
  struct Case {
    int icon;
    int resource;  // 0: from an image list
    int listImage; // the index in image list 0; -1 none
  };
  for (const Case& c :
       {Case{0, 14400, -1}, Case{3, 13380, -1}, Case{23, 13381, -1}, Case{52, 14452, -1},
        Case{53, 0, 1}, Case{54, 0, 0}, Case{55, 0, 2}, Case{56, 14456, -1}, Case{119, 14519, -1},
        Case{120, 0, -1}, Case{128, 0, -1}, Case{129, 14529, -1}, Case{-1, 0, -1},
        Case{130, 0, -1}}) {
    EXPECT_EQ(qorIconResourceId(c.icon), c.resource) << c.icon;
    EXPECT_EQ(qorIconListZeroImage(c.icon), c.listImage) << c.icon;
  }
  // 118 icons have a picture of their own.
  int own = 0;
  for (int n = 0; n < kQorIconCount; ++n)
    own += qorIconResourceId(n) != 0;
  EXPECT_EQ(own, 118);

  // Icons from image list 0 are the images of its strip.
  const auto strip = QorCommonImages::iconFromResource("QorCore40", kQorImageList0);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->width, 3 * 16);
  for (int n : {53, 54, 55}) {
    const QorIcon* icon = images.getIcon(n);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(icon->pixel(x, y), strip->pixel(16 * qorIconListZeroImage(n) + x, y)) << n;
  }
}

TEST_F(QorSharedImages, EveryPictureLoads)
{
  QorCommonImages::loadAll();
  EXPECT_EQ(QorCommonImages::loadedIcons(), QorCommonImages::kIconCount);
  EXPECT_EQ(QorCommonImages::loadedBitmaps(), QorCommonImages::kBitmapCount);
  EXPECT_EQ(QorCommonImages::loadedCount(), 130 + 6 + 6);
  for (int n = 0; n < QorCommonImages::kIconCount; ++n) {
    ASSERT_NE(images.getIcon(n), nullptr) << n;
    EXPECT_NE(images.getIconHandle(n), nullptr) << n;
    if (n != 23) {
      EXPECT_NE(images.getIcon(n)->rgba, images.getIcon(23)->rgba) << n << " is the fallback";
    }
  }
  for (int n = 0; n < QorCommonImages::kBitmapCount; ++n)
    EXPECT_NE(images.getBitmap(n), nullptr) << n;
  for (int n : {-1, 6})
    EXPECT_EQ(images.getBitmap(n), nullptr) << n;

  struct List {
    int k;
    int images;
  };
  for (const List& l : {List{0, 3}, List{1, 5}, List{2, 4}, List{3, 4}, List{4, 4}}) {
    HIMAGELIST list = images.getImageList(l.k);
    EXPECT_EQ(list, images.getImageList(l.k)) << l.k; // made once
    EXPECT_GE(ImageList_GetImageCount(list), l.images) << l.k;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
  }
  // List 5 and every other number is the class-icon list.
  EXPECT_EQ(images.getImageList(5), QorImageListObject::instance().imageList());
  EXPECT_EQ(images.getImageList(-3), images.getImageList(5));
  EXPECT_GE(ImageList_GetImageCount(images.getImageList(5)), 10);

  // Each image list holds a picture and a mask bitmap, each icon and bitmap one object.
  int gdi = 7, user = 7;
  EXPECT_TRUE(QorCommonImages::estimateGuiResources(gdi, user));
  EXPECT_EQ(gdi, 6 * 2 + 130 + 6);
  EXPECT_EQ(user, 0);
}

TEST_F(QorSharedImages, HandlesAreCounted)
{
  EXPECT_EQ(QorCommonImages::liveCount(), 1); // the fixture's
  {
    const QorCommonImages second;
    const QorCommonImages copy = second;
    EXPECT_EQ(QorCommonImages::liveCount(), 3);
    EXPECT_EQ(copy.getIconHandle(5), images.getIconHandle(5)); // one table for all
  }
  EXPECT_EQ(QorCommonImages::liveCount(), 1);
  IPicture* picture = nullptr;
  ASSERT_EQ(QorCommonImages::iconPictureOf(5, &picture), S_OK); // a handle of its own for the call
  picture->Release();
  EXPECT_EQ(QorCommonImages::liveCount(), 1);
}

// Items load their caption and picture and free them again; each load and
// unload moves the process's count of drawing objects by one.
TEST_F(QorSharedImages, ItemsLoadAndUnload)
{
  using Icon = QorCommonImages::IconImage;
  using Bitmap = QorCommonImages::BitmapImage;
  const auto live = [] {
    return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  };
  for (int n : {29, 53, 54}) // the shared ones compared with, loaded first
    images.getIcon(n);
  const int before = live();
  Icon own(14629, qorIconResourceId(29)); // "Add"
  ASSERT_TRUE(own.load());
  EXPECT_EQ(own.text(), "Add");
  ASSERT_NE(own.icon(), nullptr);
  EXPECT_EQ(own.pixels()->rgba, images.getIcon(29)->rgba);
  EXPECT_EQ(live(), before + 1);
  ASSERT_TRUE(own.load()); // again: the first picture is freed
  EXPECT_EQ(live(), before + 1);
  own.unload();
  EXPECT_EQ(own.icon(), nullptr);
  EXPECT_EQ(own.pixels(), nullptr);
  EXPECT_EQ(own.text(), "");
  EXPECT_EQ(live(), before);

  // An icon of an image list is taken from the list.
  Icon listed(14062, 1, images.getImageList(0)); // icon 53, "Line"
  ASSERT_TRUE(listed.load());
  EXPECT_EQ(listed.text(), "Line");
  EXPECT_NE(listed.icon(), images.getIconHandle(53));
  EXPECT_EQ(listed.pixels()->rgba, images.getIcon(53)->rgba);
  EXPECT_EQ(live(), before + 1);
  listed.setNumbers(0, 0); // new numbers unload
  EXPECT_EQ(listed.icon(), nullptr);
  EXPECT_EQ(listed.text(), "");
  EXPECT_EQ(live(), before);
  ASSERT_TRUE(listed.load());
  EXPECT_EQ(listed.pixels()->rgba, images.getIcon(54)->rgba);

  Bitmap bitmap(13500, kQorBitmapIds[4]);
  ASSERT_TRUE(bitmap.load());
  EXPECT_EQ(bitmap.text(), "Picture");
  EXPECT_NE(bitmap.bitmap(), nullptr);
  EXPECT_EQ(live(), before + 2);
  bitmap.unload();
  EXPECT_EQ(bitmap.bitmap(), nullptr);
  EXPECT_EQ(live(), before + 1);

  struct Case {
    const char* name;
    unsigned textId;
    int resourceId;
    int list;
  };
  for (const Case& c : {Case{"captionMissing", 99999, qorIconResourceId(29), -1},
                        Case{"pictureMissing", 0, 99999, -1}, Case{"pastTheList", 0, 3, 0},
                        Case{"beforeTheList", 0, -1, 0}}) {
    SCOPED_TRACE(c.name);
    Icon failing(c.textId, c.resourceId, c.list < 0 ? nullptr : images.getImageList(c.list));
    EXPECT_FALSE(failing.load());
    EXPECT_EQ(failing.icon(), nullptr);
    EXPECT_EQ(live(), before + 1);
  }
  Bitmap missing(99999, kQorBitmapIds[4]); // no caption: the picture is skipped
  EXPECT_FALSE(missing.load());
  EXPECT_EQ(missing.bitmap(), nullptr);
  EXPECT_EQ(live(), before + 1);
} // `listed` goes: the count is back where it was

TEST_F(QorSharedImages, Captions)
{
  struct Case {
    int n;
    const char* icon;
  };
  for (const Case& c :
       {Case{5, "Pick point"}, Case{29, "Add"}, Case{30, "Remove"}, Case{53, "Line"},
        Case{54, "Curve"}, Case{55, "Arc"}, Case{80, "Head height"}, Case{81, "Sill height"},
        Case{3, ""}, Case{-1, ""}, Case{130, ""}})
    EXPECT_EQ(images.getIconText(c.n), c.icon) << c.n;
  EXPECT_EQ(images.getBitmapText(4), "Picture");
  EXPECT_EQ(images.getBitmapText(0), "");
  EXPECT_EQ(images.getBitmapText(6), "");
}

TEST_F(QorSharedImages, PicturesLookRight)
{
  const auto at = [&](int n, int x, int y) { return images.getIcon(n)->pixel(x, y); };
  const std::uint32_t white = 0xFFFFFFFF, green = 0x208030FF, blue = 0x2050A0FF;
  // The ticked box has its tick where the empty box is white.
  EXPECT_EQ(at(11, 9, 7), green);
  EXPECT_EQ(at(12, 9, 7), white);
  EXPECT_EQ(at(11, 2, 2), at(12, 2, 2)); // the same frame
  // Move up has its head at the top, move down at the bottom.
  EXPECT_EQ(at(36, 4, 6), blue);
  EXPECT_EQ(at(36, 3, 9) & 0xFF, 0u);
  EXPECT_EQ(at(37, 3, 9), blue);
  EXPECT_EQ(at(37, 4, 6) & 0xFF, 0u);
  // Visible and hidden differ by the eye's pupil.
  EXPECT_EQ(at(51, 8, 8), blue);
  EXPECT_NE(at(52, 8, 8), blue);
}

TEST_F(QorSharedImages, BitmapPictures)
{
  CComPtr<IPicture> picture;
  EXPECT_EQ(images.getBitmapPicture(1, &picture, true), E_INVALIDARG);
  picture.Release();
  EXPECT_EQ(images.getBitmapPicture(0, nullptr, false), E_POINTER);
  EXPECT_EQ(images.getBitmapPicture(6, &picture, false), E_INVALIDARG);
  picture.Release();
  ASSERT_EQ(images.getBitmapPicture(2, &picture, false), S_OK);
  std::int16_t type = 0;
  picture->get_Type(&type);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  OLE_HANDLE handle = 0;
  picture->get_Handle(&handle);
  EXPECT_EQ(handle, reinterpret_cast<OLE_HANDLE>(images.getBitmap(2))); // lent, not copied
  picture.Release();
  ASSERT_EQ(QorCommonImages::bitmapPictureOf(0, &picture), S_OK);
  picture.Release();

  // As an icon: bitmap 0 where bitmap 1 is black, transparent elsewhere.
  ASSERT_EQ(images.getBitmapPicture(0, &picture, true), S_OK);
  picture->get_Type(&type);
  EXPECT_EQ(type, PICTYPE_ICON);
  picture->get_Handle(&handle);
  SIZE size{};
  POINT hot{};
  ASSERT_TRUE(kyGdiIconSize(reinterpret_cast<HICON>(handle), size, hot));
  EXPECT_EQ(size.cx, 16);
  HBITMAP canvas = CreateBitmap(16, 16, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, canvas);
  RECT all = {0, 0, 16, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(handle), 16, 16, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));    // the mask's white
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0x20, 0x50, 0xA0)); // the object's frame
  DeleteDC(dc);
  DeleteObject(canvas);
}

TEST_F(QorSharedImages, ControlsShowThem)
{
  HWND parent = CreateWindowEx(0, WC_DIALOG, "Images", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND button = CreateWindowEx(0, "BUTTON", "", WS_CHILD | BS_PUSHBUTTON, 0, 0, 40, 20, parent,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(images.setButtonIcon(80, button, true));
  EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_ICON, 0),
            reinterpret_cast<LRESULT>(images.getIconHandle(80)));
  char text[64] = {};
  GetWindowText(button, text, sizeof text);
  EXPECT_STREQ(text, "Head height");
  EXPECT_TRUE(images.setButtonIcon(81, button, false));
  GetWindowText(button, text, sizeof text);
  EXPECT_STREQ(text, "Head height"); // the text stays
  EXPECT_FALSE(images.setButtonIcon(130, button, true));
  HWND picture = CreateWindowEx(0, WC_STATIC, "", WS_CHILD | SS_ICON, 50, 0, 16, 16, parent,
                                nullptr, nullptr, nullptr);
  EXPECT_TRUE(images.setStaticIcon(0, picture));
  EXPECT_EQ(SendMessage(picture, STM_GETICON, 0, 0),
            reinterpret_cast<LRESULT>(images.getIconHandle(0)));
  EXPECT_FALSE(images.setStaticIcon(-1, picture));

  // A control with neither items nor a list takes the list; later calls
  // answer the list it has, or its item count.
  HWND combo = CreateWindowEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 30, 100, 80,
                              parent, nullptr, nullptr, nullptr);
  HWND tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD, 0, 60, 100, 80, parent, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(images.attachImageList(1, combo), 0); // no list before
  EXPECT_EQ(SendMessage(combo, CBEM_GETIMAGELIST, 0, 0),
            reinterpret_cast<LRESULT>(images.getImageList(1)));
  EXPECT_EQ(images.attachImageList(2, combo), reinterpret_cast<LRESULT>(images.getImageList(1)));
  TVINSERTSTRUCT item;
  item.item.mask = TVIF_TEXT;
  item.item.pszText = const_cast<char*>("Wall");
  SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(QorImageListObject::instance().attachToTree(tree), 1); // one item: left alone
  EXPECT_EQ(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  HWND emptyTree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD, 0, 90, 100, 80, parent, nullptr,
                                  nullptr, nullptr);
  EXPECT_EQ(images.attachImageListToTree(2, emptyTree), 0);
  EXPECT_EQ(SendMessage(emptyTree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0),
            reinterpret_cast<LRESULT>(images.getImageList(2)));
  HWND classes = CreateWindowEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 120, 100, 80,
                                parent, nullptr, nullptr, nullptr);
  QorImageListObject& objects = QorImageListObject::instance();
  ASSERT_NE(objects.imageList(), nullptr);
  EXPECT_EQ(objects.attachToComboEx(classes), 0);
  EXPECT_EQ(SendMessage(classes, CBEM_GETIMAGELIST, 0, 0),
            reinterpret_cast<LRESULT>(objects.imageList()));
  DestroyWindow(parent);
}

TEST_F(QorSharedImages, OwningPicturesAndTheResourceSwitch)
{
  CComPtr<IPicture> picture;
  EXPECT_EQ(QorCommonImages::pictureFromIcon(nullptr, &picture), E_INVALIDARG);
  EXPECT_EQ(QorCommonImages::pictureFromBitmap(images.getBitmap(0), nullptr), E_POINTER);
  HBITMAP own = CreateBitmap(4, 4, 1, 32, nullptr);
  IPicture* held = nullptr;
  ASSERT_EQ(QorCommonImages::pictureFromBitmap(own, &held), S_OK);
  IPicture* watched = held;
  watched->AddRef();
  ASSERT_EQ(QorCommonImages::pictureFromBitmap(CreateBitmap(4, 4, 1, 32, nullptr), &held), S_OK);
  EXPECT_NE(held, watched);
  EXPECT_EQ(watched->Release(), 0u); // the picture held before was let go
  EXPECT_FALSE(DeleteObject(own));   // and took its bitmap with it
  held->Release();

  // Icons of a module's resources at the size asked for, the caller's own.
  HINSTANCE core = kyWinResourceModule("QorCore40");
  for (int side : {16, 32, 48}) {
    HICON icon = QorCommonImages::iconFromResource(core, 14411, side, side);
    SIZE size{};
    POINT hot{};
    ASSERT_TRUE(kyGdiIconSize(icon, size, hot)) << side;
    EXPECT_EQ(size.cx, side);
    EXPECT_EQ(size.cy, side);
    EXPECT_TRUE(DestroyIcon(icon));
  }
  EXPECT_EQ(QorCommonImages::iconFromResource(nullptr, 14411, 16, 16), nullptr);

  HINSTANCE before = AfxGetResourceHandle();
  {
    const QorResourceSwitch to("QorCore40");
    EXPECT_EQ(AfxGetResourceHandle(), kyWinResourceModule("QorCore40"));
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
  KyWinScript().answer("ok"); // "Can not find resource DLL"
  {
    const QorResourceSwitch none("NoSuchModule");
    EXPECT_EQ(AfxGetResourceHandle(), before);
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

KyRxObject* noInstance()
{
  return nullptr;
}

TEST_F(QorSharedImages, ClassImages)
{
  QorImageListObject& classes = QorImageListObject::instance();
  EXPECT_EQ(classes.indexOfClass(nullptr), QorImageListObject::kGenericImage);
  HIMAGELIST list = classes.imageList();
  const int line = classes.indexOfClass(KyDbLine::desc());
  EXPECT_GT(line, QorImageListObject::kGenericImage);
  EXPECT_LT(line, ImageList_GetImageCount(list));
  EXPECT_EQ(classes.indexOfClass(KyDbLine::desc()), line); // remembered
  EXPECT_EQ(classes.indexOfClassName("KyDbLine"), line);
  EXPECT_EQ(classes.indexOfClassName("NoSuchClass"), QorImageListObject::kGenericImage);
  KyDbDatabase db;
  KyDbObjectId id;
  ASSERT_EQ(db.addObject(std::make_unique<KyDbLine>(), id), Kymo::eOk);
  EXPECT_EQ(classes.indexOfObject(id), line);
  EXPECT_EQ(classes.indexOfObject(KyDbObjectId()), QorImageListObject::kGenericImage);

  // A family class that can't be made has no icon: the generic image, nothing kept.
  const int count = ImageList_GetImageCount(list);
  static KyRxClass* slot = nullptr;
  KyRxClass* bare =
      newKyRxClass({"QorTestIconless", "QorDbObject", 0, 0, 0, &noInstance, "", "QorTest"}, &slot);
  ASSERT_NE(bare, nullptr);
  kyrxBuildClassHierarchy();
  EXPECT_EQ(classes.indexOfClass(bare), QorImageListObject::kGenericImage);
  EXPECT_EQ(ImageList_GetImageCount(list), count);
  deleteKyRxClass(bare);
  kyrxBuildClassHierarchy();
}

} // namespace
