// QorToolBaseMenus.cpp - what a tool offers on the tool palette itself: its
// context-menu entries, the copy of the files it depends on into the
// catalog, and its picture.
#include "QorToolBase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include <pugixml.hpp>

#include "KyComRegistry.h"
#include "KyDbEntity.h"
#include "KyFileIO.h"
#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyTcCatalog.h"
#include "KyWinMenu.h"
#include "KyWinPaint.h"
#include "QorCommonResources.h"
#include "QorDbEntity.h"
#include "QorGsViewer.h"
#include "QorObjExPtr.h"
#include "QorPanelsApp.h"
#include "QorToolContentPaths.h"
#include "QorToolMenuItems.h"

namespace {

constexpr unsigned kImageEntryText = 23652;
constexpr unsigned kDetachEntryText = 23866;
constexpr DISPID kObjectViewerProperty = 0x10003;
constexpr const char* kViewerSettingsSection = "QorXObjViewer";
// The window beside a viewer property's control that marks the viewer.
constexpr const char* kViewerMarkerClass = "Static";
constexpr const char* kViewerMarkerText = "Quillaro";
constexpr unsigned kDependencySkippedText = 23881;
constexpr std::int32_t kToolImageSize = 64;
// A tool's XML file is small; far above this it is no tool file.
constexpr KyReadLimits kToolFileLimits{std::size_t(4) << 20};

namespace fs = std::filesystem;

/// The text without a leading "http://" or "file://" in any letter case.
std::string withoutUrlScheme(std::string text)
{
  for (std::string_view scheme : {"http://", "file://"}) {
    if (text.size() < scheme.size())
      continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(text[i])) == scheme[i];
    if (same)
      return text.substr(scheme.size());
  }
  return text;
}

bool isRelativeReference(std::string_view href)
{
  return !href.empty() && (href[0] == '.' || href[0] == '/' || href[0] == '\\');
}

/// `href` combined with `folder` into a canonical path that stays inside
/// `folder` (links followed); empty when it leads outside.
fs::path pathInside(const std::string& folder, const std::string& href)
{
  const fs::path local = qorToolLocalPath(folder);
  std::error_code error;
  return kytcContentPath(fs::weakly_canonical(fs::absolute(local, error), error), local, href);
}

bool sameText(std::string_view a, std::string_view b)
{
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool isViewerMarker(HWND window)
{
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return sameText(name, kViewerMarkerClass) && sameText(kyWinText(window), kViewerMarkerText);
}

/// The object-viewer property the shared object gives every entity; null
/// when there is no shared object or it has none.
CComPtr<IUnknown> objectViewerProperty()
{
  CComPtr<IQorCommonResourcesService> shared;
  CComPtr<IUnknown> property;
  if (qorGetCommonResources(shared, false))
    shared->getPropertyHandler(CComBSTR::fromUtf8(QorDbEntity::desc()->name()),
                               kObjectViewerProperty, &property);
  return property;
}

/// The viewer the palette shows for the tool keeps its current view as the
/// one of the held entity's class.
void saveViewerSettings(QorToolBase& tool)
{
  CComPtr<IUnknown> held;
  if (!tool.propertyStateInterface(held, false) || !held)
    return;
  QorObjExPtr<KyDbEntity> entity(held, KyDbOpenMode::eForRead);
  CComPtr<IUnknown> viewerProperty = entity ? objectViewerProperty() : CComPtr<IUnknown>();
  if (QorGsViewer* viewer = viewerProperty ? tool.findViewerWindow(held, viewerProperty) : nullptr)
    viewer->saveSettings(entity->isA()->name().c_str(), kViewerSettingsSection);
}

void reportSkipped(const std::string& href)
{
  kyutPrintf("\n");
  kyutPrintf(qorPanelsText(kDependencySkippedText).c_str(), href.c_str());
}

} // namespace

HRESULT QorToolBase::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                        std::int32_t*)
{
  if (kind == 1)
    return buildPropertiesMenu(menu, firstId, lastId);
  if (kind != 0 || !mCatalogItem)
    return S_OK;
  GUID id{};
  CComPtr<IKyTcCatalogItem> item = catalogItemId(id) ? KyTcGetManager()->findItem(id) : nullptr;
  VARIANT_BOOL refresh = VARIANT_FALSE;
  VARIANT_BOOL automatic = VARIANT_FALSE;
  // The host's items have no parent of their own to refresh them instead.
  if (item && SUCCEEDED(item->GetRefresh(&refresh, &automatic)) && refresh)
    qorInsertMenuItem(menu, menu, qorPanelsText(kDetachEntryText).c_str(), firstId, lastId,
                      mDetachCommandId);
  return S_OK;
}

HRESULT QorToolBase::buildPropertiesMenu(HMENU menu, UINT firstId, UINT lastId)
{
  CComPtr<IUnknown> viewerProperty = objectViewerProperty();
  if (!viewerProperty)
    return E_OUTOFMEMORY;
  CComPtr<IUnknown> held;
  if (propertyStateInterface(held, false) && held && findViewerWindow(held, viewerProperty))
    qorInsertMenuItem(menu, menu, qorPanelsText(kImageEntryText).c_str(), firstId, lastId,
                      mImageCommandId);
  return S_OK;
}

QorGsViewer* QorToolBase::findViewerWindow(IUnknown* heldObject, IUnknown* viewerProperty)
{
  try {
    CComPtr<IKyPiPropertyShown> shown = kyComQuery<IKyPiPropertyShown>(heldObject);
    VARIANT_BOOL isShown = VARIANT_FALSE;
    if (!shown || FAILED(shown->IsPropertyShown(kObjectViewerProperty, &isShown)) || !isShown)
      return nullptr;
    CComPtr<IKyPiPropertyControls> controls = kyComQuery<IKyPiPropertyControls>(heldObject);
    CComPtr<IUnknown> control;
    if (!controls || FAILED(controls->GetPropertyControl(CComVariant(viewerProperty), &control)))
      return nullptr;
    CComPtr<IOleWindow> shownIn = kyComQuery<IOleWindow>(control);
    HWND window = nullptr;
    if (!shownIn || FAILED(shownIn->GetWindow(&window)) || !window)
      return nullptr;
    for (HWND sibling = GetWindow(window, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT))
      if (isViewerMarker(sibling))
        return dynamic_cast<QorGsViewer*>(CWnd::FromHandlePermanent(sibling));
  } catch (...) { // whatever the palette's objects throw: no viewer to be found
  }
  return nullptr;
}

HRESULT QorToolBase::onInvokeContextCommand(UINT id, HWND window)
{
  if (id != 0 && id == mImageCommandId) {
    registerWithDocument(true);
    const HRESULT hr = createImageFromObject(true);
    InvalidateRect(window, nullptr, FALSE);
    return hr;
  }
  GUID itemId{};
  if (id != 0 && id == mDetachCommandId && catalogItemId(itemId))
    if (CComPtr<IKyTcCatalogItem> item = KyTcGetManager()->findItem(itemId)) {
      item->SetRefresh(VARIANT_FALSE, VARIANT_FALSE);
      item->SetSource(CComBSTR(), GUID{});
    }
  return E_FAIL;
}

HRESULT QorToolBase::onCopyDependencies(const std::string& xmlFile)
{
  std::string bytes;
  std::string why;
  pugi::xml_document doc;
  if (kyReadPlainFile(xmlFile, kToolFileLimits, bytes, why) != Kymo::eOk ||
      !doc.load_buffer(bytes.data(), bytes.size()))
    return E_FAIL;
  pugi::xml_node list = doc.child("Tool").child("CustomData").child("Dependencies");
  if (!list)
    return E_FAIL;
  pugi::xml_attribute baseText = list.attribute("base");
  std::string root;
  if (!baseText)
    return E_INVALIDARG;
  if (!qorGetToolCatalogRoot(root))
    return E_FAIL;
  const std::string base = withoutUrlScheme(baseText.value());
  root = withoutUrlScheme(root);
  HRESULT hr = E_FAIL;
  for (pugi::xml_node dependency : list.children("Dependency")) {
    pugi::xml_attribute href = dependency.attribute("href");
    if (!href)
      continue;
    hr = S_OK;
    if (!isRelativeReference(href.value()))
      continue;
    // A tool file may come from anywhere: its hrefs copy only from inside
    // its base into the catalog, never over a file elsewhere.
    const fs::path source = pathInside(base, href.value());
    const fs::path target = pathInside(root, href.value());
    std::error_code error;
    if (source.empty() || target.empty()) {
      reportSkipped(href.value());
      continue;
    }
    fs::create_directories(target.parent_path(), error);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
  }
  return hr;
}

HRESULT QorToolBase::createImageFromObject(bool useViewer)
{
  if (useViewer)
    saveViewerSettings(*this);
  std::string file;
  HRESULT hr = createImageFile(file);
  if (FAILED(hr) || file.empty())
    return hr;
  CComPtr<IKyTcToolImage> image;
  if (SUCCEEDED(CoCreateInstance(CLSID_KyTcToolImage, nullptr, CLSCTX_ALL, IKyTcToolImage::iid,
                                 reinterpret_cast<void**>(&image))) &&
      SUCCEEDED(image->Load(CComBSTR::fromUtf8(file)))) {
    if (mCatalogItem)
      mCatalogItem->SetImage(kToolImageSize, kToolImageSize, image);
    else
      hr = E_POINTER;
  }
  std::error_code error;
  fs::remove(file, error);
  return hr;
}
