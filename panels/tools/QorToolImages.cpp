// QorToolImages.cpp - tool pictures: an off-screen render of the held entity
// or of picked objects, reduced to 64 by 64 with the background see-through,
// and the menu entries and names the tools share.
#include "QorToolImages.h"

#include <cstdio>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyRxClass.h"
#include "KyWinGdiplus.h"
#include "KyWinMenu.h"
#include "KyWinTempFiles.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbEntity.h"
#include "QorDispRepMgr.h"
#include "QorDocumentLock.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorObjExPtr.h"
#include "QorStreamGS.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolEntity.h"

namespace {

constexpr int kImageSide = 64;
// Three rendered pixels for each final one along a side (192 / 64), so that `reduce` has finer
// detail to average down in shaded pictures.
constexpr int kShadedImageSide = 192;
constexpr const char* kViewerSection = "QorXObjViewer";
constexpr int kIsometricDirection = 9;
constexpr int kShadedMode = 2;
constexpr double kPerspectiveZoom = 0.85;
constexpr DISPID kStyleProviderProperty = 0x10006;

/// The style provider's face of the shared object's property 0x10006: the
/// drawing whose styles the held object refers to.
struct IQorStyleProvider : IUnknown {
  static constexpr IID iid = {
      0x1D9CCB06, 0x94A7, 0x439F, {0xA6, 0xE2, 0xF2, 0xD4, 0x03, 0xB2, 0x5A, 0x78}};
  virtual HRESULT styleDatabase(IUnknown* heldObject, KyDbDatabase** database) = 0;
};

// Callers treat a missing PNG encoder like a failed write. An existing file of that name is
// replaced, which `reduce` depends on: it writes over the render it has just read.
bool savePng(Gdiplus::Bitmap& picture, const std::string& fileName)
{
  CLSID png{};
  if (qorImageEncoderClsid(L"image/png", png) < 0)
    return false;
  return picture.Save(kyWinWide(fileName).c_str(), &png) == Gdiplus::Ok;
}

/// A new temporary file with the prefix of tool pictures.
std::string temporaryImageFile()
{
  char folder[260] = {};
  char name[260] = {};
  // With 0 as its number, GetTempFileNameA picks an unused name and also creates the empty file,
  // so from here on there is a file to delete even if the rendering fails.
  if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "WVD", 0, name) == 0)
    return {};
  return name;
}

/// The drawing's display configuration in force; null when none is.
KyDbObjectId configurationOf(KyDbDatabase* database)
{
  KyDbObjectId id;
  // Without a core services instance there is no manager, and the null id returned makes
  // `prepareRender` fail rather than render without a configuration.
  QorDispRepMgr* manager =
      QorCoreServices::instance() ? QorCoreServices::instance()->dispRepMgr(database) : nullptr;
  if (!manager)
    return id;
  QorDocLockWrite lock(database);
  // The document lock is taken before the manager is asked and lasts until the function returns.
  lock.lock(false);
  manager->currentConfigurationId(id);
  return id;
}

/// Hands the drawable back before the viewer goes, so it is not deleted
/// with the viewer.
class LentDrawable {
public:
  // The viewer is held by reference, so this object must be declared after it: locals are
  // destroyed in reverse order, and the destructor still needs a live viewer.
  LentDrawable(QorGsViewer& viewer, QorGsDrawable* drawable) : mViewer(viewer)
  {
    mViewer.setDrawable(drawable);
  }
  ~LentDrawable() { mViewer.setDrawable(nullptr); }
  LentDrawable(const LentDrawable&) = delete;
  LentDrawable& operator=(const LentDrawable&) = delete;

private:
  QorGsViewer& mViewer;
};

/// The render mode the class's viewer settings ask for.
int savedRenderMode(KyDbDatabase* database, QorGsDrawable& drawable, const char* className)
{
  // Nothing is drawn with this viewer, so 4 by 4 pixels are enough. It exists to load the class's
  // settings and report the mode, which must be known before the real viewer is created at its
  // final size.
  QorGsViewer probe(4, 4, database);
  probe.createViews();
  LentDrawable lent(probe, &drawable);
  probe.loadSettings(className, kViewerSection);
  return probe.renderMode();
}

/// One off-screen render of the drawable into the file; the viewer's
/// background colour in `background`.
bool render(KyDbDatabase* database, QorGsDrawable& drawable, int side, KyDbObjectId configuration,
            const char* className, bool zoomPerspective, const std::string& file,
            std::uint32_t& background)
{
  QorGsViewer viewer(side, side, database);
  viewer.createViews();
  LentDrawable lent(viewer, &drawable);
  // The direction and mode given here are starting values. The class's settings are loaded
  // afterwards so that they have the last word; with the two calls swapped, the starting values
  // would be applied over them.
  viewer.initialize(configuration, kIsometricDirection, kShadedMode, false, true);
  viewer.loadSettings(className, kViewerSection);
  // Fitting follows the settings, since the view they set up is the one to fit. The perspective
  // zoom then works on the fitted view; done earlier, the fit would override it.
  viewer.fitToExtents();
  if (zoomPerspective && viewer.isPerspective())
    viewer.zoom(kPerspectiveZoom);
  // The result is kept instead of returned at once, because the settings are written back and the
  // background reported even when the image could not be saved.
  const bool saved = viewer.saveImage(file);
  viewer.saveSettings(className, kViewerSection);
  background = viewer.background();
  return saved;
}

/// The rendered file drawn into a 64 by 64 picture over its background
/// colour, that colour keyed out (a black background keys nothing), and
/// written back as PNG.
bool reduce(const std::string& file, std::uint32_t background)
{
  Gdiplus::Bitmap picture(kImageSide, kImageSide, Gdiplus::PixelFormat32bppARGB);
  Gdiplus::Graphics surface(&picture);
  // Source copy writes the keyed pixels' zero alpha into the picture. Blending, the default, would
  // leave the opaque colour from `Clear` showing there and the background would not be
  // see-through.
  surface.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  // The viewer's colour has red in its low byte: 0x00FF8000 gives red 0, green 128, blue 255.
  // `qorSaveBitmapAsPng` takes its key colour in the opposite order.
  const Gdiplus::Color colour(0xFF, GetRValue(background), GetGValue(background),
                              GetBValue(background));
  surface.Clear(colour);
  surface.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  Gdiplus::ImageAttributes key;
  // The two ends of the key range differ only in alpha, 0 and 255, so a pixel of exactly this red,
  // green and blue is keyed out whatever its alpha.
  if (background != 0)
    key.SetColorKey(Gdiplus::Color(colour.GetValue() & 0x00FFFFFF), colour,
                    Gdiplus::ColorAdjustTypeBitmap);
  std::unique_ptr<Gdiplus::Bitmap> rendered(Gdiplus::Bitmap::FromFile(kyWinWide(file).c_str()));
  if (!rendered || rendered->GetLastStatus() != Gdiplus::Ok)
    return false;
  surface.DrawImage(rendered.get(), Gdiplus::Rect{0, 0, kImageSide, kImageSide}, 0, 0,
                    static_cast<int>(rendered->GetWidth()), static_cast<int>(rendered->GetHeight()),
                    Gdiplus::UnitPixel, &key);
  // GDI+ keeps a file locked while a bitmap loaded from it exists. The bitmap has to go before
  // `savePng` writes to the same name, or the save fails.
  rendered.reset();
  return savePng(picture, file);
}

/// What both renders need: the drawing, its configuration and the class of
/// the held entity that names the viewer settings.
struct RenderSetUp {
  KyDbDatabase* database = nullptr;
  KyDbObjectId configuration;
  std::string className;
};
// The tool must have a document and a held object that opens as an entity. A style drawing takes
// precedence over the tool's own, and a drawing without a display configuration is refused.
// `setUp` may be partly filled on failure.
bool prepareRender(QorToolBase* tool, RenderSetUp& setUp)
{
  if (!tool || !tool->document())
    return false;
  setUp.database = qorToolStyleDatabase(tool);
  if (!setUp.database)
    setUp.database = tool->database();
  CComPtr<IUnknown> held;
  if (!setUp.database || !tool->propertyStateInterface(held, false))
    return false;
  QorObjExPtr<KyDbEntity> entity(held.p, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  setUp.className = entity->isA()->name();
  setUp.configuration = configurationOf(setUp.database);
  return !setUp.configuration.isNull();
}

} // namespace

// Zero is a valid index, so callers must test for a negative result. The MIME type is compared
// exactly, including case, and `clsid` is left alone when nothing matches.
int qorImageEncoderClsid(const WCHAR* mimeType, CLSID& clsid)
{
  UINT count = 0;
  UINT size = 0;
  if (!mimeType || Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
    return -1;
  // The size exceeds `count` records because the encoders' strings lie in the same block.
  // `MimeType` points into this buffer, which must therefore outlive the loop.
  std::vector<unsigned char> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok)
    return -1;
  const std::wstring_view wanted(mimeType);
  for (UINT i = 0; i < count; ++i)
    if (encoders[i].MimeType && std::wstring_view(encoders[i].MimeType) == wanted) {
      clsid = encoders[i].Clsid;
      return static_cast<int>(i);
    }
  return -1;
}

bool qorSaveBitmapAsPng(HBITMAP bitmap, HPALETTE palette, std::uint32_t keyColour,
                        const std::string& fileName)
{
  // The palette is required along with the bitmap, whatever the bitmap's colour depth.
  if (!bitmap || !palette)
    return false;
  std::unique_ptr<Gdiplus::Bitmap> source(Gdiplus::Bitmap::FromHBITMAP(bitmap, palette));
  if (!source || source->GetLastStatus() != Gdiplus::Ok)
    return false;
  Gdiplus::Bitmap picture(kImageSide, kImageSide, Gdiplus::PixelFormat32bppARGB);
  Gdiplus::Graphics surface(&picture);
  surface.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  surface.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  // Red is taken from bits 16 to 23: 0xFF8000 gives red 255, green 128, blue 0. Both ends of the
  // key range are this one opaque colour, so near shades stay visible.
  const Gdiplus::Color key(0xFF, static_cast<BYTE>(keyColour >> 16),
                           static_cast<BYTE>(keyColour >> 8), static_cast<BYTE>(keyColour));
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorKey(key, key, Gdiplus::ColorAdjustTypeBitmap);
  // The whole source is stretched onto the square without keeping its proportions: a 200 by 100
  // bitmap is shrunk to 32 percent across and 64 percent down.
  surface.DrawImage(source.get(), Gdiplus::Rect{0, 0, kImageSide, kImageSide}, 0, 0,
                    static_cast<int>(source->GetWidth()), static_cast<int>(source->GetHeight()),
                    Gdiplus::UnitPixel, &attributes);
  return savePng(picture, fileName);
}

// Null covers every way of not getting a drawing, from a tool without a held object to a class
// without the provider property; `prepareRender` then falls back to the tool's database. The
// pointer returned is not released here.
KyDbDatabase* qorToolStyleDatabase(QorToolBase* tool)
{
  CComPtr<IUnknown> held;
  CComPtr<IQorCommonResourcesService> shared;
  if (!tool || !tool->propertyStateInterface(held, false) || !qorGetCommonResources(shared, true))
    return nullptr;
  QorObjExPtr<KyDbEntity> entity(held.p, KyDbOpenMode::eForRead);
  CComPtr<IUnknown> property;
  if (!entity || FAILED(shared->getPropertyHandler(CComBSTR::fromUtf8(entity->isA()->name()),
                                                   kStyleProviderProperty, &property)))
    return nullptr;
  CComPtr<IQorStyleProvider> provider = kyComQuery<IQorStyleProvider>(property);
  KyDbDatabase* database = nullptr;
  if (!provider || FAILED(provider->styleDatabase(held, &database)))
    return nullptr;
  return database;
}

bool qorCreateToolImageFile(QorToolBase* tool, std::string& fileName)
{
  RenderSetUp setUp;
  if (!prepareRender(tool, setUp))
    return false;
  fileName = temporaryImageFile();
  if (fileName.empty())
    return false;
  // An entity tool draws through its own drawable; any other through one made here.
  std::unique_ptr<QorToolGsDrawable> made;
  // `made` stays empty for an entity tool. For others it owns the drawable, so it must live until
  // `render` has finished with the reference.
  QorToolEntity* entityTool = QorToolEntity::cast(tool);
  if (!entityTool)
    made = std::make_unique<QorToolGsDrawable>(tool);
  QorToolGsDrawable& drawable = entityTool ? entityTool->drawable() : *made;
  const int mode = savedRenderMode(setUp.database, drawable, setUp.className.c_str());
  const int side = mode == 2 || mode == 3 ? kShadedImageSide : kImageSide;
  std::uint32_t background = 0;
  // `reduce` runs only after a successful render, since it reads that file and needs the
  // background colour the render reported.
  return render(setUp.database, drawable, side, setUp.configuration, setUp.className.c_str(), true,
                fileName, background) &&
         reduce(fileName, background);
}

// The tool's held entity still matters here: it supplies the drawing, the configuration and the
// class whose viewer settings apply, while `ids` alone decide what is drawn. Perspective views get
// no extra zoom.
bool qorCreateObjectsImageFile(QorToolBase* tool, const KyDbObjectIdArray& ids,
                               std::string& fileName)
{
  RenderSetUp setUp;
  if (!prepareRender(tool, setUp))
    return false;
  fileName = temporaryImageFile();
  if (fileName.empty())
    return false;
  QorGsObjectViewerDrawable drawable(setUp.database);
  drawable.setObjectIds(ids);
  // Seen from anywhere but the plan, bodies are cut as the display set asks.
  if (!qorGetCurrentViewDirection().isCodirectionalTo(KyGeVector3d::kZAxis))
    drawable.stream()->setCutUnderWay(false);
  std::uint32_t background = 0;
  return render(setUp.database, drawable, kImageSide, setUp.configuration, setUp.className.c_str(),
                false, fileName, background) &&
         reduce(fileName, background);
}

bool qorPaletteImageFileName(QorToolBase* tool, std::string& fileName)
{
  CComPtr<IUnknown> held;
  GUID item{};
  if (!tool || !tool->document() || !tool->database() || !tool->propertyStateInterface(held, false))
    return false;
  QorObjExPtr<KyDbEntity> entity(held.p, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  std::string className;
  qorClassDisplayName(entity->isA(), className);
  std::string root;
  qorGetToolCatalogRoot(root);
  tool->catalogItemId(item);
  // The braces around the GUID text are dropped, so 38 characters become 36 in the file name. Text
  // without both braces is used unchanged.
  std::string id = kyGuidText(item);
  if (id.size() > 2 && id.front() == '{' && id.back() == '}')
    id = id.substr(1, id.size() - 2);
  fileName = root + "\\Palettes\\Images\\" + className + "_" + id + ".png";
  return true;
}

// Only entities of the `QorDbEntity` family are handled; for others, or when the extents can't be
// had, `extents` is left as it was.
bool qorPaddedWorldExtents(KyDbEntity* entity, KyDbExtents& extents)
{
  QorDbEntity* family = QorDbEntity::cast(entity);
  KyGeBoundBlock3d box;
  if (!family || family->getWorldExtents(box) != Kymo::eOk)
    return false;
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  // The padding is worked out per axis: a box from (0,0,0) to (200,100,0) grows to (-2,-1,0) to
  // (202,101,0). A flat box stays flat.
  const KyGeVector3d pad = (high - low) / 100.0;
  extents = KyDbExtents(low - pad, high + pad);
  return true;
}

// Works in place and leaves tabs and other white space alone. Runs are not merged: "a b  c"
// becomes "a_b__c" and 3 is returned.
int qorSpacesToUnderscores(std::string& text)
{
  int replaced = 0;
  for (char& c : text)
    if (c == ' ') {
      c = '_';
      ++replaced;
    }
  return replaced;
}
