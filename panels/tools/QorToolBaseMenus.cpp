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
#include "KyFileIO.h"
#include "KyRxHost.h"
#include "KyTcCatalog.h"
#include "KyWinMenu.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorToolContentPaths.h"
#include "QorToolMenuItems.h"

namespace {

constexpr unsigned kDetachEntryText = 23866;
constexpr unsigned kDependencySkippedText = 23869;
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

/// A combined content path (with "\") as this machine's file system names it.
fs::path localPath(std::string path)
{
  std::ranges::replace(path, '\\', '/');
  return path;
}

bool isRelativeReference(std::string_view href)
{
  return !href.empty() && (href[0] == '.' || href[0] == '/' || href[0] == '\\');
}

/// `href` combined with `folder` into a canonical path that stays inside
/// `folder` (links followed); empty when it leads outside or can't be combined.
fs::path pathInside(const std::string& folder, const std::string& href)
{
  std::string combined;
  if (!qorCombineContentPath(folder.c_str(), href.c_str(), true, combined))
    return {};
  const fs::path local = localPath(folder);
  return kytcContentPath(fs::weakly_canonical(fs::absolute(local)), local,
                         localPath(combined).string());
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

HRESULT QorToolBase::createImageFromObject(bool)
{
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
