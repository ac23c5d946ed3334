// QorCommonImages.h - the small pictures every module shows: icons shared
// once per process by number, and icons loaded from a module's resource library.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KyWinImage.h"
#include "KyWinPicture.h"
#include "KyWinUserTypes.h"

class KyRxClass;
class KyDbObjectId;

/// An icon as straight (not premultiplied) 8-bit RGBA, rows top to bottom:
/// what the renderer and the user-interface layer draw.
struct QorIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba; // width * height * 4 bytes

  /// The pixel at (x, y) as 0xRRGGBBAA; the caller keeps x and y inside.
  std::uint32_t pixel(int x, int y) const;
};

/// A handle on the process's shared pictures (130 icons, 6 bitmaps and 6
/// image lists of 16-pixel images, from the library's resource folder):
/// every handle sees the same tables, filled on first use; nothing is freed
/// while the process runs.
class QorCommonImages {
public:
  static constexpr int kIconCount = 130;
  static constexpr int kBitmapCount = 6;

  /// A picture of the library's resources with its caption, loaded and
  /// unloaded on its own; what it loaded is freed by `unload`.
  class ImageItem {
  public:
    ImageItem(unsigned textId, int resourceId) : mTextId(textId), mResourceId(resourceId) {}
    virtual ~ImageItem() = default;
    ImageItem(const ImageItem&) = delete;
    ImageItem& operator=(const ImageItem&) = delete;
    /// The caption (when it has a number), then the picture; false when
    /// either is missing (a missing caption skips the picture).
    virtual bool load();
    /// Clears the caption and frees the picture.
    virtual void unload() { mText.clear(); }
    /// New numbers; what was loaded for the old ones is unloaded.
    void setNumbers(unsigned textId, int resourceId);
    const std::string& text() const { return mText; }
    unsigned textId() const { return mTextId; }
    /// The picture's resource number, or its index in the item's image list.
    int resourceId() const { return mResourceId; }

  protected:
    virtual bool loadPicture() = 0;

  private:
    std::string mText;
    unsigned mTextId;
    int mResourceId;
  };

  /// An icon from the resources, or image `resourceId` of an image list.
  class IconImage : public ImageItem {
  public:
    IconImage(unsigned textId, int resourceId, HIMAGELIST imageList = nullptr)
        : ImageItem(textId, resourceId), mImageList(imageList)
    {
    }
    ~IconImage() override { IconImage::unload(); }
    void unload() override;
    /// Null until loaded.
    HICON icon() const { return mIcon; }
    const QorIcon* pixels() const { return mPixels.get(); }

  protected:
    bool loadPicture() override;

  private:
    HIMAGELIST mImageList;
    HICON mIcon = nullptr;
    std::unique_ptr<QorIcon> mPixels;
  };

  /// A bitmap of the resources.
  class BitmapImage : public ImageItem {
  public:
    using ImageItem::ImageItem;
    ~BitmapImage() override { BitmapImage::unload(); }
    void unload() override;
    /// Null until loaded.
    HBITMAP bitmap() const { return mBitmap; }

  protected:
    bool loadPicture() override;

  private:
    HBITMAP mBitmap = nullptr;
  };

  /// The first live handle sets the shared tables up (once per process) and
  /// measures what an image list, an icon and a bitmap cost the system.
  QorCommonImages();
  QorCommonImages(const QorCommonImages&);
  QorCommonImages& operator=(const QorCommonImages&) = default;
  ~QorCommonImages();
  /// Number of live handles.
  static int liveCount();

  /// The shared icon n (0-129), loaded on first use; a number whose picture
  /// can't be loaded shows icon 23. Null for other numbers or when no
  /// picture can be loaded. Valid for the life of the process; not the caller's.
  const QorIcon* getIcon(int n) const;
  /// The same icon as a handle for drawing; the caller must not destroy it.
  HICON getIconHandle(int n) const;
  /// A copy of icon n that the caller owns; null when there is none.
  std::unique_ptr<QorIcon> copyIcon(int n) const;
  /// The icon number of a common image identifier of the automation
  /// interfaces: -1 24, -2 8, -3 83, -4 25, -5 26, -6 to -29 92 to 115,
  /// -30 to -34 85 to 89, any other 23.
  static int imageOfComImageId(int id);
  /// The caption of icon n; empty for a number out of range or without one.
  std::string getIconText(int n) const;
  /// A picture of icon n that lends the shared icon (the set keeps it);
  /// E_POINTER for a null output, E_INVALIDARG when the icon is missing.
  HRESULT getIconPicture(int n, IPicture** picture) const;
  /// As `getIconPicture`, without a handle of one's own.
  static HRESULT iconPictureOf(int n, IPicture** picture);
  /// Number of icons loaded so far.
  static int loadedIcons();
  /// Shows icon n on a static control (STM_SETICON); false when the icon
  /// can't be had.
  bool setStaticIcon(int n, HWND control) const;
  /// Shows icon n on a button (BM_SETIMAGE) and, with `setText`, gives the
  /// button the icon's caption; false when the icon can't be had.
  bool setButtonIcon(int n, HWND button, bool setText) const;
  /// Gives an extended combo box image list k when it has neither items nor
  /// a list; answers the item count, the list it has, or what setting
  /// answered. `attachImageListToTree` does the same for a tree's normal list.
  LRESULT attachImageList(int k, HWND comboEx) const;
  LRESULT attachImageListToTree(int k, HWND tree) const;
  /// Owning pictures over an icon or a bitmap, replacing what `picture`
  /// held; E_POINTER for a null output, E_INVALIDARG for a null handle.
  static HRESULT pictureFromIcon(HICON icon, IPicture** picture);
  static HRESULT pictureFromBitmap(HBITMAP bitmap, IPicture** picture);

  /// The shared bitmap n (0-5); bitmap 0 for one that can't be loaded; null
  /// for other numbers. Not the caller's.
  HBITMAP getBitmap(int n) const;
  /// The caption of bitmap n; empty for a number out of range or without one.
  std::string getBitmapText(int n) const;
  /// A picture lending bitmap n; with `asIcon` (n = 0 only, else
  /// E_INVALIDARG) an icon of bitmap 0 masked by bitmap 1 that the picture
  /// owns. E_POINTER for a null output, E_FAIL when the picture can't be had.
  HRESULT getBitmapPicture(int n, IPicture** picture, bool asIcon) const;
  /// As `getBitmapPicture` without `asIcon`, without a handle of one's own.
  static HRESULT bitmapPictureOf(int n, IPicture** picture);
  static int loadedBitmaps();

  /// Image list k (0-4) of 16-pixel images; the class-icon list for 5 and
  /// for any other k.
  HIMAGELIST getImageList(int k) const;
  static constexpr int imageListCount() { return 6; }
  /// Loaded icons and bitmaps and the image lists.
  static int loadedCount() { return loadedIcons() + loadedBitmaps() + imageListCount(); }
  /// The system objects the loaded pictures hold: the image lists, loaded
  /// icons and bitmaps, each at its measured cost; false (and 0, 0) where
  /// the system can't count them.
  static bool estimateGuiResources(int& gdiObjects, int& userObjects);
  /// Loads every icon and bitmap and gives every registered class its
  /// image in the class-icon list.
  static void loadAll();

  /// Icon `resourceId` of the module's resource library, in its own size; null
  /// when the library lacks it or the picture is damaged.
  static std::unique_ptr<QorIcon> iconFromResource(std::string_view moduleName,
                                                   unsigned resourceId);
  /// Icon `resourceId` of a module's resources scaled to width by height
  /// (its own size for 0); the caller owns it; null when the module lacks it.
  static HICON iconFromResource(HINSTANCE module, unsigned resourceId, int width, int height);
  /// Reads an icon kept as XPM2 text (one character a pixel or two, colours
  /// "#RRGGBB" or "None"); null for anything malformed.
  static std::unique_ptr<QorIcon> iconFromXpm2(std::string_view text);

private:
  /// Fills the tables with the resources current, measuring the costs.
  static void makeTables();
  /// Icon n loaded, else icon 23; null when neither loads or n is out of range.
  const IconImage* loadedIcon(int n) const;
};

/// The image list of class icons (one image per run-time class) behind
/// object lists and trees; its first ten images are fixed, image 9 being the
/// generic object.
class QorImageListObject {
public:
  static constexpr int kGenericImage = 9;
  static QorImageListObject& instance();
  virtual ~QorImageListObject();

  /// The list, made on first use.
  HIMAGELIST imageList();
  /// The image of a class: its icon appended on first request; 9 for no
  /// class or a class without an icon (which is not remembered).
  int indexOfClass(const KyRxClass* cls);
  int indexOfClassName(const std::string& name);
  int indexOfObject(KyDbObjectId id);
  /// Gives every class of the class dictionary its image.
  void addAllClasses();
  /// As `QorCommonImages::attachImageList`, with this list.
  LRESULT attachToComboEx(HWND comboEx);
  LRESULT attachToTree(HWND tree);

private:
  QorImageListObject() = default;
  HIMAGELIST mList = nullptr;
  std::map<const KyRxClass*, int> mClassIndex;
};

/// Makes a module's resource library current for a scope (telling the user
/// "Can not find resource DLL" when the module has none) and restores the
/// one before at its end.
class QorResourceSwitch {
public:
  explicit QorResourceSwitch(const char* moduleName);
  ~QorResourceSwitch();
  QorResourceSwitch(const QorResourceSwitch&) = delete;
  QorResourceSwitch& operator=(const QorResourceSwitch&) = delete;

private:
  HINSTANCE mPrevious;
};
