// QorGsViewerSettings.cpp - the viewer's settings per object class in the
// registry, and pictures of its main view written through the image library.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "KyGsManager.h"
#include "KyRzImage.h"
#include "QorAppOvx.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepDicts.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorImageExport.h"
#include "QorOsException.h"
#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"
#include "QorShortcuts.h"

namespace {

constexpr unsigned kCantSaveImage = 23624;

// Builds the one registry path that saveSettings and loadSettings share: section "Editor" and
// class "Wall" give Preferences\Viewer\Editor\Wall. Both pointers must be non-null, which the two
// callers check first.
std::string gsSettingsKey(const char* section, const char* className)
{
  return std::string("Preferences\\Viewer\\") + section + "\\" + className;
}

// Null when the application is not found, so each caller has to test the result before using it.
QorRegistryInfo* gsSettingsRegistry()
{
  QorAppOvx* core = qorFindApp("QorCore40");
  return core ? core->userRegistryInfo() : nullptr;
}

/// Reals go in as "%.15lg" text, which the registry reads back as a real.
void gsSetReal(QorRegistryInfo& registry, const std::string& key, const char* name, double value)
{
  char text[40];
  // Fifteen significant digits need at most 22 characters, as in -1.23456789012345e-308, so 40
  // leave ample room. The last bits of a double can be lost on the way.
  std::snprintf(text, sizeof text, "%.15lg", value);
  registry.setString(key, name, text);
}

/// The stored real, else (missing, not a number, not finite) the default.
double gsReal(QorRegistryInfo& registry, const std::string& key, const char* name, double fallback)
{
  const double value = registry.getDouble(key, name, fallback, false);
  return std::isfinite(value) ? value : fallback;
}

KyGePoint3d gsPoint(QorRegistryInfo& registry, const std::string& key, const char* name,
                    const KyGePoint3d& fallback)
{
  const std::string stem(name);
  // Each coordinate falls back on its own: a stored X with a missing Y gives a point mixed from
  // the registry and the fallback. loadSettings therefore checks the combined result again.
  return {gsReal(registry, key, (stem + "X").c_str(), fallback.x),
          gsReal(registry, key, (stem + "Y").c_str(), fallback.y),
          gsReal(registry, key, (stem + "Z").c_str(), fallback.z)};
}

void gsSetPoint(QorRegistryInfo& registry, const std::string& key, const char* name,
                const KyGePoint3d& point)
{
  // The stem "Pos" gives the values PosX, PosY and PosZ. gsPoint builds the same names, so the two
  // must change together.
  const std::string stem(name);
  gsSetReal(registry, key, (stem + "X").c_str(), point.x);
  gsSetReal(registry, key, (stem + "Y").c_str(), point.y);
  gsSetReal(registry, key, (stem + "Z").c_str(), point.z);
}

/// The image library's format and channel count of a file name's extension.
struct GsImageFormat {
  const char* name;
  int channels;
};

GsImageFormat gsImageFormat(const std::string& fileName)
{
  const std::size_t dot = fileName.find_last_of('.');
  // The extension keeps its dot, which is why the comparisons below include one. A name without a
  // dot gives an empty extension and ends up as PNG.
  std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char can hold for letters outside ASCII.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return char(std::toupper(c)); });
  if (extension == ".JPG")
    return {"JFIF", 4};
  if (extension == ".BMP")
    return {"BMP", 3};
  if (extension == ".TIF")
    return {"TIFF", 4};
  // PNG is the answer for every extension not matched above, so the function has no failure
  // result.
  return {"PNG", 4};
}

/// The filter's key colour: red in the low byte.
std::uint32_t gsKeyColor(std::uint32_t rgb)
{
  // Swaps the first and third bytes and keeps the middle one: 0x112233 becomes 0x332211. Anything
  // above the low 24 bits is dropped.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

} // namespace

void QorGsViewer::saveSettings(const char* className, const char* section)
{
  QorRegistryInfo* registry = gsSettingsRegistry();
  if (!className || !section || !mMainView || !mDrawable || !registry)
    return;
  const std::string key = gsSettingsKey(section, className);
  gsSetPoint(*registry, key, "Pos", mMainView->position());
  gsSetPoint(*registry, key, "Target", mMainView->target());
  // Adding the vector to the origin turns it into a point, so that gsSetPoint can store it.
  // loadSettings undoes this with asVector.
  gsSetPoint(*registry, key, "UpVec", KyGePoint3d::kOrigin + mMainView->upVector());
  gsSetReal(*registry, key, "FieldWidth", mMainView->fieldWidth());
  gsSetReal(*registry, key, "FieldHeight", mMainView->fieldHeight());
  registry->setDword(key, "Perspective", mMainView->isPerspective() ? 1 : 0);
  registry->setDword(key, "DisplayMode", mRenderMode);
  // Stays empty when the drawable has no configuration. The empty text is still written, replacing
  // an older name, and loadSettings reads it as "keep the current one".
  std::string config;
  if (!mDrawable->displayConfiguration().isNull())
    qorGetNameInOwnerDictionary(mDrawable->displayConfiguration(), config);
  registry->setString(key, "Config", config.c_str());
}

void QorGsViewer::loadSettings(const char* className, const char* section)
{
  QorRegistryInfo* registry = gsSettingsRegistry();
  if (!className || !section || !mMainView || !mDrawable || !registry)
    return;
  const std::string key = gsSettingsKey(section, className);
  // The camera's present values serve as defaults throughout, so a class with nothing stored gets
  // its current view back.
  KyGePoint3d position = gsPoint(*registry, key, "Pos", mMainView->position());
  KyGePoint3d target = gsPoint(*registry, key, "Target", mMainView->target());
  KyGeVector3d up =
      gsPoint(*registry, key, "UpVec", KyGePoint3d::kOrigin + mMainView->upVector()).asVector();
  double width = gsReal(*registry, key, "FieldWidth", mMainView->fieldWidth());
  double height = gsReal(*registry, key, "FieldHeight", mMainView->fieldHeight());
  // A damaged value would leave a camera that draws nothing: it counts as
  // missing and the viewer keeps its own.
  if ((position - target).isZeroLength()) {
    // Both points are replaced together: a stored position combined with the viewer's own target
    // could coincide again.
    position = mMainView->position();
    target = mMainView->target();
  }
  // Tested only after position and target are settled, because the up direction must not run along
  // the final line of sight.
  if (up.isZeroLength() || up.isParallelTo(position - target))
    up = mMainView->upVector();
  // Zero and negative sizes count as missing. NaN and infinity were already replaced in gsReal.
  if (!(width > 0.0))
    width = mMainView->fieldWidth();
  if (!(height > 0.0))
    height = mMainView->fieldHeight();
  const bool perspective =
      registry->getDword(key, "Perspective", mMainView->isPerspective() ? 1 : 0, false) != 0;
  mMainView->setView(position, target, up, width, height, perspective);
  setRenderMode(registry->getDword(key, "DisplayMode", mRenderMode, false));
  const std::string config = registry->getString(key, "Config", "", false);
  if (!config.empty() && mDatabase) {
    // The name is looked up in the present drawing, which may not have it. Without a valid id the
    // drawable keeps its configuration.
    QorDictDispRepConfig configurations(mDatabase);
    KyDbObjectId id;
    if (configurations.isValid(false) && configurations.getAt(config.c_str(), id) == Kymo::eOk &&
        id.isValid())
      mDrawable->setDisplayConfiguration(id);
  }
  mInitialised = false;
  syncViews();
}

void QorGsViewer::initImageLibrary()
{
  qorInitImageLibrary();
}

// Draws the main view into an image in memory, then copies it to the file in the format the
// extension selects. A missing view, a failed snapshot, a floating-point fault and a failed write
// all end in the same warning and a false result.
bool QorGsViewer::saveImage(const std::string& fileName)
{
  initImageLibrary();
  const GsImageFormat format = gsImageFormat(fileName);
  bool written = false;
  if (mMainView) {
    int width = 0, height = 0;
    clientSize(width, height);
    try {
      QorOsExceptionScope scope;
      // Declared ahead of the reader and filter that work on it, so it is destroyed after them.
      // Its size is that of the client area.
      const std::unique_ptr<RzImgRep> image =
          rzImgRepConstructor2(width, height, format.channels, csRgb);
      const bool pictured = image && mMainView->snapshot(*image, 0, 0);
      // A fault inside the host's drawing leaves a picture not worth writing.
      scope.check();
      if (pictured) {
        const bool whiteToBlack =
            mMainView->mode() == kKyGsHiddenLine || mMainView->mode() == kKyGsFlatShaded;
        RzImgRepReader reader(*image);
        // The filter gets the view's background as its key colour. whiteToBlack is set only for
        // the hidden-line and flat-shaded modes.
        RGBKeyColorAlpha keyed(reader, gsKeyColor(mBackground), whiteToBlack);
        // Only four-channel formats go through the key filter; BMP, with three channels, is
        // written straight from the reader. The cast gives both branches the common base type.
        RzSource& source = format.channels == 4 ? static_cast<RzSource&>(keyed) : reader;
        // The file is opened only once the picture exists and the fault check has passed, so a
        // failed drawing does not touch a file already there.
        const std::unique_ptr<RzFileDesc> file =
            rzFileDescConstructor2(fileName.c_str(), format.name, 1);
        written = file->valid() && rzWrite(*file, source);
      }
    } catch (const QorOsExceptionFloatingPoint&) {
      // Only floating-point faults become an ordinary failure here; other exceptions pass on to
      // the caller.
      written = false;
    }
  }
  if (!written)
    qorShowWarning(qorPanelsText(kCantSaveImage).c_str());
  return written;
}
