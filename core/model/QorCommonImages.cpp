// QorCommonImages.cpp - shared icons, bitmaps and image lists, and icons from
// resource libraries.
#include "QorCommonImages.h"

#include <array>
#include <cairo.h>
#include <charconv>
#include <filesystem>
#include <map>
#include <string>

#include "KyAfxModule.h"
#include "KyAfxWnd.h"
#include "KyDbObject.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyWinCommCtrl.h"
#include "KyWinControlTypes.h"
#include "KyWinDialog.h"
#include "KyWinResources.h"
#include "QorCommonImageIds.h"
#include "QorResourceManager.h"
#include "QorRmResourceModule.h"
#include "QorTextUtils.h"

#if defined(__SANITIZE_ADDRESS__)
#define QOR_CHECKED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_CHECKED_HEAP 1
#endif
#endif
#ifdef QOR_CHECKED_HEAP
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Keeps one process-wide set of icons, bitmaps and image lists, which light counted handles give
// access to. The first handle builds the tables; most pictures are loaded from PNG files only when
// first asked for, and a picture that fails to load is replaced by a fallback. The tables own the
// system handles, so callers borrow them, except where a function makes a new icon or an owning
// picture. A second singleton holds the class-icon list and adds a class's icon when its index is
// first requested. Icons can also be read from other libraries, as PNG or as XPM2 text.
constexpr int kFallbackIcon = 23;
// Upper limit for both sides of a PNG or XPM2 picture, which also bounds the memory reserved for
// its pixels.
constexpr int kMaxSide = 256;
constexpr int kSide = 16;
// Made from a literal, so data() ends in a zero and can be passed on as a C string, as makeTables
// does.
constexpr std::string_view kModule = "QorCore40";

// Icon numbers with a caption and its string in this library.
const std::map<int, unsigned> kIconCaptions = {
    {5, 14605},  {8, 14608},  {24, 14624}, {25, 14625}, {26, 14626}, {27, 14627},
    {28, 14628}, {29, 14629}, {30, 14630}, {36, 14636}, {37, 14637}, {38, 14638},
    {39, 14639}, {53, 14062}, {54, 14063}, {55, 14065}, {76, 14676}, {77, 14677},
    {80, 14680}, {81, 14681}, {82, 14682}, {83, 14683}};
const std::map<int, unsigned> kBitmapCaptions = {{4, 13500}, {5, 13499}};

// What the system counts of a picture: drawing (GDI) and window (USER) objects.
struct GuiCost {
  int gdi = 0;
  int user = 0;
};

GuiCost guiCounts()
{
  return {static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)),
          static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))};
}

// What a step adds to the process's counts.
template <class Step> GuiCost costOf(Step step)
{
  // The counts are those of the whole process, so the step should do nothing but create the
  // picture. With 40 drawing objects before and 42 after, the cost is 2.
  const GuiCost before = guiCounts();
  step();
  const GuiCost after = guiCounts();
  return {after.gdi - before.gdi, after.user - before.user};
}

// The pictures by number, made by the first handle; never emptied, so
// handed-out pointers and handles stay valid.
struct SharedImages {
  std::map<int, std::unique_ptr<QorCommonImages::IconImage>> icons;
  std::map<int, std::unique_ptr<QorCommonImages::BitmapImage>> bitmaps;
  std::array<HIMAGELIST, 5> lists{};
  // Set once by makeTables and not cleared here, so later handles skip the building.
  bool made = false;
  GuiCost listCost, iconCost, bitmapCost;
  // Only a count for liveCount; the pictures stay when it falls to zero.
  int liveHandles = 0;
};

SharedImages& shared()
{
  // Kept to the end of the process: the drawing objects it holds may not
  // outlive the system's tables at exit. Its one pointer goes with this
  // library when the host unloads it, so the leak checker is told it is kept.
  static SharedImages* const images = [] {
    auto* made = new SharedImages;
#ifdef QOR_CHECKED_HEAP
    __lsan_ignore_object(made);
#endif
    return made;
  }();
  return *images;
}

std::filesystem::path pictureFile(std::string_view module, int id)
{
  // An empty path stands for a module that can't be opened, and the readers below test for it.
  const auto folder = QorRmResourceModule::open(module, "enu");
  return folder ? folder->file(id, ".png") : std::filesystem::path();
}

// Pixels [x0, x0 + width) of a PNG as straight RGBA (the whole width for 0);
// null when the file is missing, no PNG, or narrower.
std::unique_ptr<QorIcon> readPng(const std::filesystem::path& file, int x0 = 0, int width = 0)
{
  if (file.empty())
    return nullptr;
  // On failure cairo returns an error surface, not null. Its size reads as 0, the status check
  // below rejects it, and it is still destroyed at the end like a good one.
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  std::unique_ptr<QorIcon> icon;
  const int fullWidth = cairo_image_surface_get_width(png);
  const int height = cairo_image_surface_get_height(png);
  if (width == 0)
    width = fullWidth;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && x0 >= 0 && x0 + width <= fullWidth &&
      width > 0 && width <= kMaxSide && height > 0 && height <= kMaxSide) {
    cairo_surface_flush(png);
    icon = std::make_unique<QorIcon>();
    icon->width = width;
    icon->height = height;
    icon->rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    // In cairo's format without alpha the top byte of a pixel is undefined, so such pixels are
    // taken as opaque.
    const bool alpha = cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < height; ++y) {
      // Rows are found by the stride, which may be larger than four bytes times the width.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png));
      for (int x = x0; x < x0 + width; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t a = alpha ? p >> 24 : 255;
        // cairo keeps colour premultiplied by alpha.
        const auto straight = [a](std::uint32_t c) {
          // Undoes the premultiplication: alpha 128 with a stored 64 gives 64 * 255 / 128 = 127.
          // Alpha 0 gives 0 and avoids dividing by zero.
          return static_cast<std::uint8_t>(a ? (c & 0xFF) * 255 / a : 0);
        };
        icon->rgba.insert(icon->rgba.end(), {straight(p >> 16), straight(p >> 8), straight(p),
                                             static_cast<std::uint8_t>(a)});
      }
    }
  }
  cairo_surface_destroy(png);
  return icon;
}

unsigned captionId(const std::map<int, unsigned>& captions, int n)
{
  const auto row = captions.find(n);
  // 0 means no caption, and ImageItem::load then skips the string.
  return row == captions.end() ? 0 : row->second;
}

std::string caption(const std::map<int, unsigned>& captions, int n)
{
  const auto row = captions.find(n);
  std::string text;
  if (row != captions.end())
    QorResourceManager::loadString(text, kModule, row->second);
  return text;
}

// A list of 16-pixel images from a strip and its mask (the next number).
HIMAGELIST stripList(int id)
{
  // Created before the files are looked for, so a missing strip gives an empty list rather than a
  // null handle.
  HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR32 | ILC_MASK, 0, 1);
  const auto picture = pictureFile(kModule, id);
  const auto mask = pictureFile(kModule, id + 1);
  if (picture.empty() || mask.empty())
    return list;
  HBITMAP image = kyGdiBitmapFromPng(picture.string());
  HBITMAP transparent = kyGdiBitmapFromPng(mask.string());
  // The list cuts the strip into 16-pixel images, ten for a width of 160, and keeps its own copy;
  // that is why both bitmaps can be deleted right after.
  ImageList_Add(list, image, transparent);
  DeleteObject(image);
  DeleteObject(transparent);
  return list;
}

// Gives a control a list when it has neither items nor one of its own.
LRESULT attachList(HWND control, HIMAGELIST list, UINT countMessage, UINT getMessage,
                   UINT setMessage, WPARAM which)
{
  // The result has three meanings: the number of items, the list already present, or the answer to
  // the set message, which is the previous list and so 0 when the new one was put in.
  if (const LRESULT items = SendMessage(control, countMessage, 0, 0); items > 0)
    return items;
  if (const LRESULT present = SendMessage(control, getMessage, which, 0))
    return present;
  return SendMessage(control, setMessage, which, reinterpret_cast<LPARAM>(list));
}

LRESULT attachToComboEx(HWND control, HIMAGELIST list)
{
  return attachList(control, list, CB_GETCOUNT, CBEM_GETIMAGELIST, CBEM_SETIMAGELIST, 0);
}

LRESULT attachToTree(HWND control, HIMAGELIST list)
{
  // The tree names the kind of list in wParam, here the normal one; the combo box above passes 0.
  return attachList(control, list, TVM_GETCOUNT, TVM_GETIMAGELIST, TVM_SETIMAGELIST, TVSIL_NORMAL);
}

HRESULT owningPicture(PICTDESC& desc, IPicture** picture)
{
  if (!picture)
    return E_POINTER;
  // Built in a local pointer, so on failure the caller's picture is neither released nor replaced.
  // On entry *picture must be null or a valid interface, because a non-null one is released.
  CComPtr<IPicture> made;
  if (HRESULT hr =
          OleCreatePictureIndirect(&desc, IPicture::iid, true, reinterpret_cast<void**>(&made));
      FAILED(hr))
    return hr;
  if (*picture)
    (*picture)->Release();
  *picture = made.Detach();
  return S_OK;
}

// Makes a new icon at each call, and the caller has to destroy it or give it to an owner.
HICON handleOf(const QorIcon& icon)
{
  return kyGdiIconFromPixels(icon.width, icon.height, icon.rgba.data());
}

std::string_view nextLine(std::string_view& text)
{
  // Without a further newline the whole rest is the last line; after that every call returns an
  // empty line, which the XPM2 checks reject.
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

bool readInt(std::string_view& text, int& value)
{
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  // Moves the text past the digits, so repeated calls read "16 16 2 1" number by number. No number
  // or one too large for an int gives false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return error == std::errc();
}

bool readHexByte(std::string_view text, std::uint8_t& value)
{
  // The text must hold at least two characters. Comparing the end pointer demands two digits: "1G"
  // stops after the first and fails.
  return std::from_chars(text.data(), text.data() + 2, value, 16).ptr == text.data() + 2;
}

// "#RRGGBB" opaque or "None" transparent, as RGBA.
bool readColour(std::string_view text, std::array<std::uint8_t, 4>& colour)
{
  if (text == "None" || text == "none") {
    colour = {0, 0, 0, 0};
    return true;
  }
  // The exact length of 7 also guarantees that each readHexByte below has its two characters.
  // "#FF8000" becomes 255, 128, 0, 255.
  if (text.size() != 7 || text[0] != '#')
    return false;
  colour[3] = 255;
  return readHexByte(text.substr(1), colour[0]) && readHexByte(text.substr(3), colour[1]) &&
         readHexByte(text.substr(5), colour[2]);
}

} // namespace

QorCommonImages::QorCommonImages()
{
  if (!shared().made)
    makeTables();
  ++shared().liveHandles;
}

QorCommonImages::QorCommonImages(const QorCommonImages&)
{
  // The source handle's constructor has already built the tables, so only the count changes.
  ++shared().liveHandles;
}

QorCommonImages::~QorCommonImages()
{
  // Frees nothing, so icons and bitmaps lent out by this handle remain valid.
  --shared().liveHandles;
}

int QorCommonImages::liveCount()
{
  return shared().liveHandles;
}

void QorCommonImages::makeTables()
{
  // Points the resource handle at this library while the tables are built and puts the previous
  // one back on return.
  const QorResourceSwitch resources(kModule.data());
  SharedImages& images = shared();
  images.made = true;
  // List 0 has to exist before the icon loop, which hands it to icons 53 to 55. Its cost stands
  // for that of each list in the estimate.
  images.listCost = costOf([&] { images.lists[0] = stripList(kQorImageListIds[0]); });
  for (std::size_t k = 1; k < images.lists.size(); ++k)
    images.lists[k] = stripList(kQorImageListIds[k]);
  HIMAGELIST classList = QorImageListObject::instance().imageList();
  // Only descriptions are stored here; the pictures are loaded on demand. Icon 54 becomes image 0
  // of list 0, icon 60 becomes resource 14460, and icon 122 becomes image 122 - 120 = 2 of the
  // class list.
  for (int n = 0; n < kIconCount; ++n) {
    const unsigned text = captionId(kIconCaptions, n);
    if (const int image = qorIconListZeroImage(n); image >= 0)
      images.icons[n] = std::make_unique<IconImage>(text, image, images.lists[0]);
    else if (const int id = qorIconResourceId(n))
      images.icons[n] = std::make_unique<IconImage>(text, id);
    else
      images.icons[n] = std::make_unique<IconImage>(text, n - kQorFirstClassListIcon, classList);
  }
  // Icon 0 is loaded at once to measure what one icon costs, and it stays loaded; bitmap 0 is
  // treated the same way below.
  images.iconCost = costOf([&] { images.icons[0]->load(); });
  for (int n = 0; n < kBitmapCount; ++n)
    images.bitmaps[n] =
        std::make_unique<BitmapImage>(captionId(kBitmapCaptions, n), kQorBitmapIds[n]);
  images.bitmapCost = costOf([&] { images.bitmaps[0]->load(); });
}

bool QorCommonImages::ImageItem::load()
{
  // Lets go of the old picture first, so loading twice doesn't leave a handle behind.
  unload();
  // An item with a caption counts as loaded only if its string is found too; otherwise the picture
  // isn't tried.
  if (mTextId && !QorResourceManager::loadString(mText, kModule, mTextId))
    return false;
  return loadPicture();
}

void QorCommonImages::ImageItem::setNumbers(unsigned textId, int resourceId)
{
  // The picture belongs to the old numbers, so it goes before they change; the next load uses the
  // new ones.
  unload();
  mTextId = textId;
  mResourceId = resourceId;
}

bool QorCommonImages::IconImage::loadPicture()
{
  // For an item with an image list, the resource number is the index of the image in that list.
  if (mImageList) {
    // ImageList_GetIcon creates a new icon, which this item owns and destroys in unload. The
    // pixels are then read back from it, as there is no file to take them from.
    mIcon = ImageList_GetIcon(mImageList, resourceId(), ILD_NORMAL);
    if (!mIcon)
      return false;
    mPixels = std::make_unique<QorIcon>();
    kyGdiIconPixels(mIcon, mPixels->width, mPixels->height, mPixels->rgba);
    return true;
  }
  mPixels = readPng(pictureFile(kModule, resourceId()));
  mIcon = mPixels ? handleOf(*mPixels) : nullptr;
  // Handle and pixels are kept together or not at all, so a non-null icon() means that pixels() is
  // there too.
  if (!mIcon)
    mPixels.reset();
  return mIcon != nullptr;
}

void QorCommonImages::IconImage::unload()
{
  ImageItem::unload();
  if (mIcon)
    DestroyIcon(mIcon);
  // Cleared so that a second unload doesn't destroy the handle again and loadedIcon sees that the
  // item must be loaded.
  mIcon = nullptr;
  mPixels.reset();
}

bool QorCommonImages::BitmapImage::loadPicture()
{
  const auto file = pictureFile(kModule, resourceId());
  // Only the handle is kept; a bitmap item has no pixel copy as an icon item has.
  mBitmap = file.empty() ? nullptr : kyGdiBitmapFromPng(file.string());
  return mBitmap != nullptr;
}

void QorCommonImages::BitmapImage::unload()
{
  ImageItem::unload();
  if (mBitmap)
    DeleteObject(mBitmap);
  mBitmap = nullptr;
}

// Translates negative ids to icon numbers. -1 to -5 are listed singly, -6 to -29 give 92 to 115
// (86 + 6 to 86 + 29), and -30 to -34 give 85 to 89 (55 + 30 to 55 + 34). Any other id gives the
// fallback icon.
int QorCommonImages::imageOfComImageId(int id)
{
  switch (id) {
  case -1:
    return 24;
  case -2:
    return 8;
  case -3:
    return 83;
  case -4:
    return 25;
  case -5:
    return 26;
  default:
    break;
  }
  if (id <= -6 && id >= -29)
    return 86 - id;
  if (id <= -30 && id >= -34)
    return 55 - id;
  return kFallbackIcon;
}

std::string QorCommonImages::getIconText(int n) const
{
  return caption(kIconCaptions, n);
}

HRESULT QorCommonImages::getIconPicture(int n, IPicture** picture) const
{
  if (!picture)
    return E_POINTER;
  PICTDESC desc;
  desc.picType = PICTYPE_ICON;
  desc.hicon = getIconHandle(n);
  if (!desc.hicon)
    return E_INVALIDARG;
  // The false leaves the handle with the shared table; an owning picture would destroy an icon
  // that others still use. A previous *picture is not released here.
  return OleCreatePictureIndirect(&desc, IPicture::iid, false, reinterpret_cast<void**>(picture));
}

HICON QorCommonImages::getIconHandle(int n) const
{
  const IconImage* item = loadedIcon(n);
  return item ? item->icon() : nullptr;
}

HRESULT QorCommonImages::iconPictureOf(int n, IPicture** picture)
{
  // The temporary handle makes sure the tables exist. The picture may outlive it, because the icon
  // stays in the table.
  return QorCommonImages().getIconPicture(n, picture);
}

std::uint32_t QorIcon::pixel(int x, int y) const
{
  // Four bytes per pixel, row by row: in a 16-pixel-wide icon, x = 2, y = 1 starts at (16 + 2) * 4
  // = 72. The coordinates aren't checked and must lie inside the icon. The result is 0xRRGGBBAA,
  // so opaque red is 0xFF0000FF.
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  return std::uint32_t(rgba[at]) << 24 | std::uint32_t(rgba[at + 1]) << 16 |
         std::uint32_t(rgba[at + 2]) << 8 | rgba[at + 3];
}

const QorIcon* QorCommonImages::getIcon(int n) const
{
  const IconImage* item = loadedIcon(n);
  return item ? item->pixels() : nullptr;
}

const QorCommonImages::IconImage* QorCommonImages::loadedIcon(int n) const
{
  const auto row = shared().icons.find(n);
  // A number outside the table gives null without a fallback; only a known icon that fails to load
  // is replaced.
  if (row == shared().icons.end())
    return nullptr;
  if (row->second->icon() || row->second->load())
    return row->second.get();
  // The test ends the recursion when the fallback icon itself can't be loaded.
  return n == kFallbackIcon ? nullptr : loadedIcon(kFallbackIcon);
}

std::unique_ptr<QorIcon> QorCommonImages::copyIcon(int n) const
{
  const QorIcon* icon = getIcon(n);
  // The copy belongs to the caller, who may change it without touching the shared pixels.
  return icon ? std::make_unique<QorIcon>(*icon) : nullptr;
}

// Reads the handles directly, so counting doesn't load anything; before the first handle is made
// the result is 0.
int QorCommonImages::loadedIcons()
{
  int count = 0;
  for (const auto& entry : shared().icons)
    count += entry.second->icon() != nullptr;
  return count;
}

bool QorCommonImages::setStaticIcon(int n, HWND control) const
{
  HICON icon = getIconHandle(n);
  if (!icon)
    return false;
  // The control only borrows the shared icon, which must not be destroyed when the control goes.
  SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  return true;
}

bool QorCommonImages::setButtonIcon(int n, HWND button, bool setText) const
{
  HICON icon = getIconHandle(n);
  if (!icon)
    return false;
  SendMessage(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  // An icon without a caption yields an empty string, which clears the button's text. The caption
  // is that of n, even when the fallback icon is shown.
  if (setText)
    SetWindowText(button, getIconText(n).c_str());
  return true;
}

LRESULT QorCommonImages::attachImageList(int k, HWND comboEx) const
{
  // A k outside 0 to 4 attaches the class-icon list, as getImageList decides.
  return attachToComboEx(comboEx, getImageList(k));
}

LRESULT QorCommonImages::attachImageListToTree(int k, HWND tree) const
{
  return attachToTree(tree, getImageList(k));
}

// On success the picture owns the icon, so a shared handle from getIconHandle must not be passed
// here.
HRESULT QorCommonImages::pictureFromIcon(HICON icon, IPicture** picture)
{
  PICTDESC desc;
  desc.picType = PICTYPE_ICON;
  desc.hicon = icon;
  return owningPicture(desc, picture);
}

HRESULT QorCommonImages::pictureFromBitmap(HBITMAP bitmap, IPicture** picture)
{
  PICTDESC desc;
  desc.picType = PICTYPE_BITMAP;
  desc.hbitmap = bitmap;
  return owningPicture(desc, picture);
}

HBITMAP QorCommonImages::getBitmap(int n) const
{
  const auto row = shared().bitmaps.find(n);
  if (row == shared().bitmaps.end())
    return nullptr;
  if (row->second->bitmap() || row->second->load())
    return row->second->bitmap();
  // Bitmap 0 is the fallback for the other bitmaps, and its own failure ends the recursion with
  // null.
  return n == 0 ? nullptr : getBitmap(0);
}

std::string QorCommonImages::getBitmapText(int n) const
{
  return caption(kBitmapCaptions, n);
}

HRESULT QorCommonImages::getBitmapPicture(int n, IPicture** picture, bool asIcon) const
{
  if (!picture)
    return E_POINTER;
  PICTDESC desc;
  if (!asIcon) {
    desc.picType = PICTYPE_BITMAP;
    desc.hbitmap = getBitmap(n);
    if (!desc.hbitmap)
      return E_INVALIDARG;
    // The bitmap is lent to the picture, as in getIconPicture, because the table remains its
    // owner.
    return OleCreatePictureIndirect(&desc, IPicture::iid, false, reinterpret_cast<void**>(picture));
  }
  if (n != 0)
    return E_INVALIDARG;
  // Bitmap 0 shows where its mask, bitmap 1, is black.
  auto colour = readPng(pictureFile(kModule, kQorBitmapIds[0]));
  const auto mask = readPng(pictureFile(kModule, kQorBitmapIds[1]));
  // The loop below uses one offset for both pictures, so their sizes must match exactly.
  if (!colour || !mask || mask->width != colour->width || mask->height != colour->height)
    return E_FAIL;
  for (std::size_t at = 0; at < colour->rgba.size(); at += 4)
    colour->rgba[at + 3] = mask->rgba[at] ? 0 : 255;
  desc.picType = PICTYPE_ICON;
  desc.hicon = handleOf(*colour);
  if (!desc.hicon)
    return E_FAIL;
  // This icon was made just for the picture and isn't in the table, so here the picture owns it;
  // if none was made, the icon is destroyed below.
  const HRESULT hr =
      OleCreatePictureIndirect(&desc, IPicture::iid, true, reinterpret_cast<void**>(picture));
  if (FAILED(hr))
    DestroyIcon(desc.hicon);
  return hr;
}

HRESULT QorCommonImages::bitmapPictureOf(int n, IPicture** picture)
{
  return QorCommonImages().getBitmapPicture(n, picture, false);
}

int QorCommonImages::loadedBitmaps()
{
  int count = 0;
  for (const auto& entry : shared().bitmaps)
    count += entry.second->bitmap() != nullptr;
  return count;
}

HIMAGELIST QorCommonImages::getImageList(int k) const
{
  // The five strip lists are made with the tables, while the class list is made when first needed.
  if (k < 0 || k >= 5)
    return QorImageListObject::instance().imageList();
  return shared().lists[static_cast<std::size_t>(k)];
}

bool QorCommonImages::estimateGuiResources(int& gdiObjects, int& userObjects)
{
  const SharedImages& images = shared();
  const auto estimate = [&](int GuiCost::*kind) {
    // Multiplies the count of each kind by the cost measured on its first member: if icon 0 took 2
    // objects and 10 icons are loaded, icons add 20. Before the tables are made the measured costs
    // are all 0, and so is the estimate.
    return imageListCount() * images.listCost.*kind + loadedIcons() * images.iconCost.*kind +
           loadedBitmaps() * images.bitmapCost.*kind;
  };
  gdiObjects = estimate(&GuiCost::gdi);
  userObjects = estimate(&GuiCost::user);
  return true;
}

void QorCommonImages::loadAll()
{
  // The handle is needed for its constructor, which builds the tables that the loops read.
  const QorCommonImages images;
  for (int n = 0; n < kIconCount; ++n)
    images.getIcon(n);
  for (int n = 0; n < kBitmapCount; ++n)
    images.getBitmap(n);
  QorImageListObject::instance().addAllClasses();
}

QorImageListObject& QorImageListObject::instance()
{
  static QorImageListObject list;
  return list;
}

QorImageListObject::~QorImageListObject() = default;

HIMAGELIST QorImageListObject::imageList()
{
  // Made at the first request; later calls return the same list, with any class icons added since.
  if (!mList)
    mList = stripList(kQorClassImageList);
  return mList;
}

int QorImageListObject::indexOfClass(const KyRxClass* cls)
{
  if (!cls)
    return kGenericImage;
  // A class whose icon was added before is answered from the map, so its image isn't added to the
  // list again.
  if (const auto known = mClassIndex.find(cls); known != mClassIndex.end())
    return known->second;
  const auto icon = qorGetClassIcon(cls);
  HICON handle = icon ? handleOf(*icon) : nullptr;
  // A class without an icon of its own shows the generic image. This isn't stored, so the class is
  // asked again next time.
  if (!handle)
    return kGenericImage;
  // imageList() loads the strip first, so class icons are placed after the strip's images.
  const int index = ImageList_AddIcon(imageList(), handle);
  // The list has copied the image, so the temporary icon can go, whether or not adding succeeded.
  DestroyIcon(handle);
  // This also catches the -1 that ImageList_AddIcon returns on failure.
  if (index <= kGenericImage)
    return kGenericImage;
  mClassIndex[cls] = index;
  return index;
}

int QorImageListObject::indexOfClassName(const std::string& name)
{
  return indexOfClass(kyrxFindClass(name));
}

int QorImageListObject::indexOfObject(KyDbObjectId id)
{
  const KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  // An object that can't be opened passes null on and so gets the generic image.
  return indexOfClass(object ? object->isA() : nullptr);
}

LRESULT QorImageListObject::attachToComboEx(HWND comboEx)
{
  // The leading :: is needed because the member of the same name would otherwise hide the file's
  // function.
  return ::attachToComboEx(comboEx, imageList());
}

LRESULT QorImageListObject::attachToTree(HWND tree)
{
  return ::attachToTree(tree, imageList());
}

QorResourceSwitch::QorResourceSwitch(const char* moduleName) : mPrevious(AfxGetResourceHandle())
{
  HINSTANCE module = kyWinResourceModule(moduleName);
  // Without the module the current resource handle stays in force, and the destructor merely sets
  // it again.
  if (!module) {
    AfxMessageBox("Can not find resource DLL");
    return;
  }
  AfxSetResourceHandle(module);
}

QorResourceSwitch::~QorResourceSwitch()
{
  // Nested switches must end in reverse order, as local variables do, or an older handle would be
  // put back too early.
  AfxSetResourceHandle(mPrevious);
}

void QorImageListObject::addAllClasses()
{
  // indexOfClass does the adding; its result isn't needed here. A name that finds no class is
  // harmless, since null just gives the generic index.
  for (const auto& [name, entry] : kyrxClassDictionary()->entries())
    indexOfClass(kyrxFindClass(name));
}

std::unique_ptr<QorIcon> QorCommonImages::iconFromResource(std::string_view moduleName,
                                                           unsigned resourceId)
{
  // A PNG with this number wins; only without a usable one is the string of the same number read
  // as XPM2 text.
  if (auto icon = readPng(pictureFile(moduleName, static_cast<int>(resourceId))))
    return icon;
  std::string text;
  if (!QorResourceManager::loadString(text, moduleName, resourceId))
    return nullptr;
  return iconFromXpm2(text);
}

HICON QorCommonImages::iconFromResource(HINSTANCE module, unsigned resourceId, int width,
                                        int height)
{
  // Loaded without LR_SHARED, so the caller owns the icon and has to destroy it.
  return static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(static_cast<int>(resourceId)),
                                      IMAGE_ICON, width, height, 0));
}

std::unique_ptr<QorIcon> QorCommonImages::iconFromXpm2(std::string_view text)
{
  if (nextLine(text) != "! XPM2")
    return nullptr;
  std::string_view values = nextLine(text);
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (!readInt(values, width) || !readInt(values, height) || !readInt(values, colours) ||
      !readInt(values, perPixel))
    return nullptr;
  // The colour limit is the number of different keys: 256 for one character, 65536 for two. The
  // bounds are checked before memory is reserved.
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || perPixel < 1 ||
      perPixel > 2 || colours < 1 || colours > (perPixel == 1 ? 256 : 65536))
    return nullptr;
  const auto keyLength = static_cast<std::size_t>(perPixel);
  // The keys are views into the caller's text, not copies, so that text must stay alive until the
  // rows are read.
  std::map<std::string_view, std::array<std::uint8_t, 4>> palette;
  for (int i = 0; i < colours; ++i) {
    const std::string_view line = nextLine(text);
    // "<key> c <colour>": the key may itself be a blank.
    if (line.size() < keyLength + 3 || line.substr(keyLength, 3) != " c ")
      return nullptr;
    std::array<std::uint8_t, 4> colour{};
    if (!readColour(line.substr(keyLength + 3), colour))
      return nullptr;
    // If a key is defined twice, the later colour applies.
    palette[line.substr(0, keyLength)] = colour;
  }
  auto icon = std::make_unique<QorIcon>();
  icon->width = width;
  icon->height = height;
  icon->rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const std::string_view row = nextLine(text);
    // A row needs exactly width keys: 16 pixels with two characters each make 32. Short, long or
    // missing rows reject the whole icon.
    if (row.size() != keyLength * width)
      return nullptr;
    for (std::size_t x = 0; x < row.size(); x += keyLength) {
      const auto colour = palette.find(row.substr(x, keyLength));
      // A key the palette doesn't define rejects the icon instead of leaving a gap in the pixels.
      if (colour == palette.end())
        return nullptr;
      icon->rgba.insert(icon->rgba.end(), colour->second.begin(), colour->second.end());
    }
  }
  return icon;
}
