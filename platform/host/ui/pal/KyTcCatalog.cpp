// KyTcCatalog.cpp - catalog items, tool images, the catalog root and tool
// classes in the registry, the palette file and drags onto tools.
#include "KyTcCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyFileIO.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "KyUiHostWindows.h"
#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "KyWinMenu.h"
#include "KyWinRegistry.h"

namespace fs = std::filesystem;

namespace {

// The result is a temporary, so a `c_str()` taken from it holds just to the end of the full
// expression. That is enough in `save`, where pugixml copies the text it is assigned.
std::string utf8(std::u16string_view text)
{
  std::string out;
  kyUtf8FromUtf16(text, out);
  return out;
}

std::string toolsKey()
{
  return hostApplicationServices()->userProductRootKey() + "\\Tools";
}

// Empty when the key or the value is missing, or the value is not REG_SZ, so a caller can't tell a
// missing value from an empty one. `writeText` keeps to this by deleting the value for an empty
// text.
std::string readText(const std::string& key, const char* name)
{
  HKEY open = nullptr;
  if (kyRegOpenKey(HKEY_CURRENT_USER, key.c_str(), KEY_READ, &open) != ERROR_SUCCESS)
    return {};
  DWORD type = 0;
  DWORD size = 0;
  std::string text;
  // Asked twice: first with no buffer for the size, then for the bytes.
  if (kyRegQueryValue(open, name, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
      size > 0) {
    text.resize(size);
    kyRegQueryValue(open, name, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    // The stored size counts the terminating null, which must not stay in the string: "abc" comes
    // back as 4 bytes and is cut to 3.
    text.resize(std::strlen(text.c_str()));
  }
  kyRegCloseKey(open);
  return text;
}

// A key that can't be made or opened is passed over without a report; the caller gets no sign that
// nothing was written.
void writeText(const std::string& key, const char* name, const std::string& text)
{
  HKEY open = nullptr;
  if (kyRegCreateKey(HKEY_CURRENT_USER, key.c_str(), KEY_WRITE, &open, nullptr) != ERROR_SUCCESS)
    return;
  if (text.empty())
    kyRegDeleteValue(open, name);
  else
    kyRegSetValue(open, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
  kyRegCloseKey(open);
}

/// A tool's picture; its bitmap goes with it.
class ToolImage : public IKyTcToolImage {
public:
  using Interfaces = KyInterfaces<IKyTcToolImage>;
  ~ToolImage()
  {
    if (mBitmap)
      DeleteObject(mBitmap);
  }
  HRESULT Load(BSTR file) override
  {
    const std::string name = utf8(kyBstrView(file));
    // The new bitmap is made before the old one is deleted, so a file that can't be decoded leaves
    // both the picture and its bytes as they were.
    HBITMAP bitmap = kyGdiBitmapFromPng(name);
    if (!bitmap)
      return E_FAIL;
    if (mBitmap)
      DeleteObject(mBitmap);
    mBitmap = bitmap;
    std::ifstream in(name, std::ios::binary);
    mPng.assign(std::istreambuf_iterator<char>(in), {});
    return S_OK;
  }
  HRESULT Save(BSTR file) override
  {
    if (mPng.empty())
      return E_FAIL;
    std::ofstream out(utf8(kyBstrView(file)), std::ios::binary | std::ios::trunc);
    out.write(mPng.data(), static_cast<std::streamsize>(mPng.size()));
    return out ? S_OK : E_FAIL;
  }
  // The handle is lent, not given: it dies with the image or at the next successful `Load`, and
  // the caller must not delete it.
  HRESULT GetBitmap(HBITMAP* bitmap) override
  {
    if (!bitmap)
      return E_POINTER;
    *bitmap = mBitmap;
    return S_OK;
  }

private:
  HBITMAP mBitmap = nullptr;
  // The file's bytes as read, kept so that `Save` writes the same PNG again instead of encoding
  // the bitmap.
  std::vector<char> mPng;
};

// The host's record of one tool, shared by reference between the palette entry, the manager's list
// and the tool itself. Texts are held as UTF-16 and handed out as new BSTRs that the caller frees.
class CatalogItem : public IKyTcCatalogItem {
public:
  using Interfaces = KyInterfaces<IKyTcCatalogItem>;
  CatalogItem(const GUID& id, pugi::xml_node customData) : mId(id)
  {
    // Copied, because the node belongs to the palette document, which is gone when `load` returns.
    // A null node leaves the item without a document.
    if (customData)
      customDocument().append_copy(customData);
  }
  HRESULT GetID(GUID* id) override { return put(id, mId); }
  HRESULT GetName(BSTR* name) override { return copy(name, mName); }
  HRESULT SetName(BSTR name) override { return take(mName, name); }
  HRESULT GetDescription(BSTR* text) override { return copy(text, mDescription); }
  HRESULT SetDescription(BSTR text) override { return take(mDescription, text); }
  HRESULT SetImage(std::int32_t width, std::int32_t height, IUnknown* image) override
  {
    if (width != 64 || height != 64 || !kyComQuery<IKyTcToolImage>(image))
      return E_INVALIDARG;
    mImage = image;
    return S_OK;
  }
  HRESULT GetImage(IUnknown** image) override { return mImage.CopyTo(image); }
  // The node handed out points into the item's own document: changes to it change the item, and it
  // must not be used after the item is gone. Asking makes an empty CustomData element where there
  // was none, so `save` can copy a real element for a tool without data.
  HRESULT GetCustomData(pugi::xml_node* node) override
  {
    pugi::xml_document& document = customDocument();
    if (!document.child("CustomData"))
      document.append_child("CustomData");
    return put(node, document.child("CustomData"));
  }
  HRESULT GetRefresh(VARIANT_BOOL* refresh, VARIANT_BOOL* automatic) override
  {
    if (!refresh || !automatic)
      return E_POINTER;
    *refresh = mRefresh;
    *automatic = mAutoRefresh;
    return S_OK;
  }
  HRESULT SetRefresh(VARIANT_BOOL refresh, VARIANT_BOOL automatic) override
  {
    // Any nonzero flag is stored as VARIANT_TRUE, which is -1, so a caller's plain 1 reads back as
    // -1 and comparing with VARIANT_TRUE works.
    mRefresh = refresh ? VARIANT_TRUE : VARIANT_FALSE;
    mAutoRefresh = automatic ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT GetSource(BSTR* url, GUID* id) override
  {
    // Both pointers are checked before either is written, so E_POINTER means that nothing was
    // changed.
    if (!url || !id)
      return E_POINTER;
    *id = mSourceId;
    return copy(url, mSourceUrl);
  }
  HRESULT SetSource(BSTR url, const GUID& id) override
  {
    mSourceId = id;
    return take(mSourceUrl, url);
  }

private:
  template <class T> static HRESULT put(T* out, const T& value)
  {
    if (!out)
      return E_POINTER;
    *out = value;
    return S_OK;
  }
  static HRESULT copy(BSTR* out, const std::u16string& text)
  {
    if (!out)
      return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
  }
  static HRESULT take(std::u16string& slot, BSTR text)
  {
    slot = kyBstrView(text);
    return S_OK;
  }
  // Made on first need: a document takes a page of memory even when empty, and
  // most tools of a large palette carry no data of their own.
  pugi::xml_document& customDocument()
  {
    if (!mCustomData)
      mCustomData = std::make_unique<pugi::xml_document>();
    return *mCustomData;
  }

  GUID mId;
  std::u16string mName;
  std::u16string mDescription;
  CComPtr<IUnknown> mImage;
  std::unique_ptr<pugi::xml_document> mCustomData;
  VARIANT_BOOL mRefresh = VARIANT_FALSE;
  VARIANT_BOOL mAutoRefresh = VARIANT_FALSE;
  std::u16string mSourceUrl;
  GUID mSourceId{};
};

/// The stock tool of a class id; a class not registered yet is looked for in
/// the module the "Tools" key names for it.
CComPtr<IKymoStockTool> stockToolOf(const CLSID& id)
{
  CComPtr<IKymoStockTool> stock;
  const auto create = [&] {
    return CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IKymoStockTool::iid,
                            reinterpret_cast<void**>(&stock));
  };
  // One retry, and just for a class that isn't registered: loading the module is expected to
  // register it. Other failures, an empty "AppName" or a module that won't load leave `stock`
  // null, which `load` reports as a missing tool class.
  if (create() == REGDB_E_CLASSNOTREG) {
    const std::string app = readText(toolsKey() + "\\" + kyGuidText(id), "AppName");
    if (!app.empty() && hostApplicationServices()->loadApp(app, 0, false, false))
      create();
  }
  return stock;
}

/// Why a tool's paths can't be taken (an image or a dependency outside the root); empty if none.
std::string pathFault(pugi::xml_node tool, const fs::path& root, const fs::path& folder)
{
  // The image is resolved from the palette's folder, a dependency from that folder joined with the
  // "base" attribute: base "Lib" and href "a.qdf" give folder/Lib/a.qdf. An absolute base replaces
  // the folder in the join, which is why the result still has to be checked against the root.
  // Missing elements are null nodes in pugixml and add no path.
  std::vector<std::pair<fs::path, std::string>> paths;
  if (pugi::xml_attribute src = tool.child("Image").attribute("src"))
    paths.emplace_back(folder, src.value());
  pugi::xml_node dependencies = tool.child("CustomData").child("Dependencies");
  const fs::path base = folder / dependencies.attribute("base").value();
  for (pugi::xml_node dependency : dependencies.children("Dependency"))
    paths.emplace_back(base, dependency.attribute("href").value());
  for (const auto& [from, href] : paths)
    if (kytcContentPath(root, from, href).empty())
      return "path \"" + href + "\" leads outside the catalog root";
  return {};
}

/// An image the tool's item was given since the load, written under the
/// folder's Palettes/Images; `source` becomes its path from the folder.
std::string saveNewImage(const KyTcEntry& entry, const fs::path& folder, std::string& source)
{
  CComPtr<IUnknown> image;
  entry.item->GetImage(&image);
  CComPtr<IKyTcToolImage> toolImage = kyComQuery<IKyTcToolImage>(image);
  // Empty means no fault, both here, where there is nothing to write, and after a successful
  // write. `source` changes just in the second case. The comparison is by pointer with the image
  // noted at the end of the tool's load.
  if (!toolImage || image == entry.loadedImage)
    return {};
  GUID id{};
  entry.item->GetID(&id);
  std::string name = kyGuidText(id);
  // The first and last characters of the id's text are cut off, which leaves a plain file name.
  name = name.substr(1, name.size() - 2) + ".png";
  const fs::path images = folder / "Palettes" / "Images";
  std::error_code error;
  // The error is not looked at: if the folder can't be made, the `Save` below fails and gives the
  // message.
  fs::create_directories(images, error);
  if (FAILED(toolImage->Save(CComBSTR::fromUtf8((images / name).string()))))
    return "its image could not be written to \"" + (images / name).string() + "\"";
  source = "Palettes/Images/" + name;
  return {};
}

/// The image the file names for a tool, at 64 by 64 on its item.
std::string loadImage(IKyTcCatalogItem& item, const fs::path& file)
{
  CComPtr<IKyTcToolImage> image;
  if (FAILED(CoCreateInstance(CLSID_KyTcToolImage, nullptr, CLSCTX_INPROC_SERVER,
                              IKyTcToolImage::iid, reinterpret_cast<void**>(&image))))
    return "no tool images can be made";
  if (FAILED(image->Load(CComBSTR::fromUtf8(file.string()))))
    return "image \"" + file.string() + "\" is no PNG file";
  item.SetImage(64, 64, image);
  return {};
}

} // namespace

// The registry value wins over `fallback`, and with neither the result is empty, which
// `kytcContentPath` answers by refusing all paths. Canonical form matters because that function
// compares the root part by part with a canonical path.
fs::path kytcCatalogRoot(const fs::path& fallback)
{
  const std::string root = readText(toolsKey(), "ContentRoot");
  std::error_code error;
  const fs::path chosen = root.empty() ? fallback : fs::path(root);
  return chosen.empty() ? fs::path() : fs::weakly_canonical(fs::absolute(chosen, error), error);
}

// The manager's current root stays as it is; the value is read again at the next palette load.
void kytcSetCatalogRoot(const fs::path& root)
{
  writeText(toolsKey(), "ContentRoot", root.string());
}

// `stockToolOf` reads "AppName" back to find the module. An empty `appName` removes the value, and
// then an unregistered class can't be found through this key.
void kytcRegisterToolClass(REFCLSID stockTool, const std::string& appName,
                           const std::string& className)
{
  const std::string key = toolsKey() + "\\" + kyGuidText(stockTool);
  writeText(key, "AppName", appName);
  writeText(key, "ClassName", className);
}

// The root is expected in canonical form, as `kytcCatalogRoot` gives it. With root /cat and base
// /cat/p, "..\a.png" becomes /cat/a.png and is accepted, while "../../a.png" becomes /a.png and
// gives an empty path. The file need not exist.
fs::path kytcContentPath(const fs::path& root, const fs::path& base, const std::string& href)
{
  std::string portable = href;
  std::ranges::replace(portable, '\\', '/');
  std::error_code error;
  // Joined and canonicalized before the comparison, so that ".." parts and symbolic links are
  // resolved first; comparing the raw text would let them lead out of the root.
  const fs::path absolute = fs::absolute(base / portable, error);
  const fs::path path = error ? fs::path() : fs::weakly_canonical(absolute, error);
  if (error || root.empty())
    return {};
  // Inside when the root's parts lead the path's.
  const auto [rootEnd, pathAt] = std::ranges::mismatch(root, path);
  // Whole parts are compared, not characters, so /catalog/a is not inside /cat. The second case is
  // a root with a trailing slash: its last part is empty and matches nothing, yet all parts before
  // it did match.
  return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty())
             ? path
             : fs::path();
}

// Null when no item has the id. The list is replaced at the end of a successful load, so while
// tools are loading the search still runs over the previous palette's items.
CComPtr<IKyTcCatalogItem> KyTcManager::findItem(const GUID& id) const
{
  for (const auto& item : mItems) {
    GUID itemId{};
    if (SUCCEEDED(item->GetID(&itemId)) && itemId == id)
      return item;
  }
  return {};
}

KyTcManager* KyTcGetManager()
{
  static KyTcManager manager;
  return &manager;
}

KyTcPalette& kytcPalette()
{
  static KyTcPalette palette;
  return palette;
}

// Works in two stages: everything is built in local `entries`, where any fault returns false, and
// then the members are replaced in one go with no failing step left. New checks belong in the
// first stage, or a refused file would damage the palette that is shown.
bool KyTcPalette::load(const fs::path& file, std::string& why)
{
  // A palette is small; far above this a file is no palette. XML may come in
  // UTF-16 or on one line, so no text rule applies.
  constexpr KyReadLimits kPaletteLimits{std::size_t(16) << 20};
  std::string bytes;
  if (kyReadPlainFile(file.string(), kPaletteLimits, bytes, why) != Kymo::eOk)
    return false;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    why = file.string() + ": damaged XML at byte " + std::to_string(parsed.offset) + ": " +
          parsed.description();
    return false;
  }
  const pugi::xml_node palette = doc.child("ToolPalette");
  if (!palette) {
    why = file.string() + ": no ToolPalette element";
    return false;
  }
  std::error_code error;
  const fs::path folder = fs::absolute(file, error).parent_path();
  const fs::path root = kytcCatalogRoot(folder);
  // Tools resolve the paths in their settings against the catalog they come
  // from as they load: the new root holds from here, and the one before comes
  // back when this palette is refused.
  KyTcManager& manager = *KyTcGetManager();
  // A scope guard: `held` refers to the manager's root and `before` is a copy of it, so the guard
  // must be made before the new root is assigned. Each early return below then puts the old root
  // back without a line of its own.
  struct RootKept {
    fs::path& held;
    fs::path before;
    bool taken = false;
    ~RootKept()
    {
      if (!taken)
        held = before;
    }
  } kept{manager.mRoot, manager.mRoot};
  manager.mRoot = root;
  std::vector<KyTcEntry> entries;
  std::set<GUID> ids;
  for (pugi::xml_node node : palette.children("Tool")) {
    // A fault ends the load, so the entries so far count the tools before this one: with two
    // accepted, the message says "tool 3".
    const std::string at = file.string() + ": tool " + std::to_string(entries.size() + 1) + ": ";
    KyTcEntry entry;
    GUID id{};
    // `insert` reports false for an id already in the set, so a repeated id is refused like an
    // unreadable one. Ids must be unique because `findItem` returns the first match and saved
    // images are named by id.
    if (FAILED(kyGuidFromText(node.attribute("ID").value(), &id)) || !ids.insert(id).second) {
      why = at + "no ID of its own";
      return false;
    }
    if (FAILED(kyGuidFromText(node.child("StockToolRef").attribute("idValue").value(),
                              &entry.stockTool))) {
      why = at + "no stock tool";
      return false;
    }
    // Checked before the tool is created, so that a tool with a path outside the root is refused
    // before its class is asked for or its settings are read.
    if (std::string fault = pathFault(node, root, folder); !fault.empty()) {
      why = at + fault;
      return false;
    }
    CComPtr<IKymoStockTool> stock = stockToolOf(entry.stockTool);
    CComPtr<IUnknown> made;
    // `entry.tool` is assigned within the condition: the stock tool returns a plain IUnknown, and
    // an object that lacks the tool interface is refused here too.
    if (!stock || FAILED(stock->CreateTool(&made)) || !(entry.tool = kyComQuery<IKymoTool>(made))) {
      why = at + "no tool class " + kyGuidText(entry.stockTool);
      return false;
    }
    entry.item = CComObject<CatalogItem>::create(id, node.child("CustomData")).p;
    entry.item->SetName(CComBSTR::fromUtf8(node.child_value("Name")));
    entry.item->SetDescription(CComBSTR::fromUtf8(node.child_value("Description")));
    // The item gets its id, name, description and custom data first and is handed over before
    // `load`, so the tool can use all of them while it reads its settings. The image comes later.
    entry.tool->setCatalogItem(entry.item);
    if (FAILED(entry.tool->load(node.child("Data")))) {
      why = at + "its settings were refused";
      return false;
    }
    entry.imageSource = node.child("Image").attribute("src").value();
    if (!entry.imageSource.empty())
      if (std::string fault = loadImage(*entry.item, folder / entry.imageSource); !fault.empty()) {
        why = at + fault;
        return false;
      }
    // Noted last, as the mark `saveNewImage` compares with: an item that still holds this object
    // has no new picture to write.
    entry.item->GetImage(&entry.loadedImage);
    entries.push_back(std::move(entry));
  }
  mName = palette.attribute("Name").value();
  mEntries = std::move(entries);
  // From here the guard leaves the new root in place.
  kept.taken = true;
  manager.mItems.clear();
  for (const KyTcEntry& entry : mEntries)
    manager.mItems.push_back(entry.item);
  if (mEntries.empty())
    closeWindow();
  else
    openWindow();
  return true;
}

// Image files are written as the loop reaches their tools, the XML after all tools have answered.
// A tool that fails to save therefore leaves the old palette file untouched, though new images may
// already be on disk.
bool KyTcPalette::save(const fs::path& file, std::string& why) const
{
  pugi::xml_document doc;
  pugi::xml_node palette = doc.append_child("ToolPalette");
  palette.append_attribute("Name") = mName.c_str();
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    const KyTcEntry& entry = mEntries[i];
    pugi::xml_node tool = palette.append_child("Tool");
    GUID id{};
    entry.item->GetID(&id);
    tool.append_attribute("ID") = kyGuidText(id).c_str();
    CComBSTR name;
    CComBSTR description;
    entry.item->GetName(&name);
    entry.item->GetDescription(&description);
    tool.append_child("Name").text() = utf8(name.view()).c_str();
    tool.append_child("Description").text() = utf8(description.view()).c_str();
    tool.append_child("StockToolRef").append_attribute("idValue") =
        kyGuidText(entry.stockTool).c_str();
    // A copy, since saving changes no entry: the new name goes into the file, while the entry
    // keeps its old source and its mark. A later save of the same palette writes the new picture
    // again under the same name.
    std::string imageSource = entry.imageSource;
    if (std::string fault = saveNewImage(entry, file.parent_path(), imageSource); !fault.empty()) {
      why = file.string() + ": tool " + std::to_string(i + 1) + ": " + fault;
      return false;
    }
    if (!imageSource.empty())
      tool.append_child("Image").append_attribute("src") = imageSource.c_str();
    if (FAILED(entry.tool->save(tool.append_child("Data")))) {
      why = file.string() + ": tool " + std::to_string(i + 1) + " could not save its settings";
      return false;
    }
    pugi::xml_node customData;
    // Fetched from the item and not from the loaded file, so changes made to the data since the
    // load are saved.
    entry.item->GetCustomData(&customData);
    tool.append_copy(customData);
  }
  // Whole or not at all: a failed save keeps the palette file that was there.
  return kyWriteFileWhole(
             file.string(),
             [&doc](std::ostream& out) {
               // The stream's state is read after the document is written, which turns a write
               // error into a failure of the whole file.
               doc.save(out, "  ");
               return out ? Kymo::eOk : Kymo::eCantOpenFile;
             },
             why) == Kymo::eOk;
}

void KyTcPalette::clear()
{
  mEntries.clear();
  KyTcGetManager()->mItems.clear();
  closeWindow();
}

// Must run while the module is still loaded, because dropping an entry releases the tool and so
// runs the module's code.
void KyTcPalette::removeToolsOf(const CLSID& stockTool)
{
  std::erase_if(mEntries, [&](const KyTcEntry& entry) { return entry.stockTool == stockTool; });
  KyTcManager& manager = *KyTcGetManager();
  // The manager holds its own references, so its list is rebuilt from the entries that are left;
  // otherwise `findItem` would still return the dropped items.
  manager.mItems.clear();
  for (const KyTcEntry& entry : mEntries)
    manager.mItems.push_back(entry.item);
  if (mEntries.empty())
    closeWindow();
}

// Windows destroys an owned window together with its owner, so the stored handle may be stale.
// Asking here gives null in that case, and `openWindow` then makes a new window.
HWND KyTcPalette::window() const
{
  return ::IsWindow(mWindow) ? mWindow : nullptr;
}

void KyTcPalette::openWindow()
{
  if (window())
    return;
  CFrameWnd* frame = kyedGetKymoFrame();
  // "Static" is a system window class and needs no registration. For a WS_POPUP window the parent
  // argument names the owner; without a main frame the window has none.
  mWindow = ::CreateWindowEx(WS_EX_TOOLWINDOW, "Static", "Tool Palettes",
                             WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 240, 600,
                             frame ? frame->GetSafeHwnd() : nullptr, nullptr, nullptr, nullptr);
}

void KyTcPalette::closeWindow()
{
  if (HWND shown = window())
    ::DestroyWindow(shown);
  mWindow = nullptr;
}

HWND KyTcUiGetToolPaletteWindow()
{
  return kytcPalette().window();
}

// With three tools, 1 to 3 give entries 0 to 2, and 0 or 4 gives null. The pointer goes into the
// vector, so it must not be kept across `load`, `clear` or `removeToolsOf`.
const KyTcEntry* KyTcPalette::entry(std::size_t n) const
{
  return n >= 1 && n <= mEntries.size() ? &mEntries[n - 1] : nullptr;
}

HMENU KyTcPalette::contextMenu(std::size_t n)
{
  const KyTcEntry* tool = entry(n);
  if (!tool)
    return nullptr;
  HMENU menu = CreatePopupMenu();
  // The palette's ids are counted back from the last one: 37305 Delete, 37306 Rename, 37307
  // Properties. They lie below the tool range that starts at 40000, so `chooseMenuEntry` can tell
  // the two apart by number.
  AppendMenu(menu, MF_STRING, kytcPropertiesMenuId - 2, "Delete");
  AppendMenu(menu, MF_STRING, kytcPropertiesMenuId - 1, "Rename");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kytcPropertiesMenuId, "Properties...");
  std::int32_t extra = 0;
  // The tool adds its entries after the palette's. Its result and `extra` are not used: a tool
  // that adds nothing still gets the palette's menu.
  tool->tool->buildContextMenu(0, menu, kytcFirstToolMenuId, kytcLastToolMenuId, &extra);
  return menu;
}

HRESULT KyTcPalette::chooseMenuEntry(std::size_t n, UINT id)
{
  const KyTcEntry* tool = entry(n);
  if (!tool)
    return E_INVALIDARG;
  // The palette's own entries are not built here: only the tool's run.
  if (id < kytcFirstToolMenuId || id > kytcLastToolMenuId)
    return E_NOTIMPL;
  // The id is passed on as it is, not counted from the start of the range: the tool's first
  // possible id arrives as 40000, just as `buildContextMenu` offered it.
  return tool->tool->invokeContextCommand(id, mWindow);
}

HRESULT KyTcPalette::click(std::size_t n)
{
  const KyTcEntry* tool = entry(n);
  return tool ? tool->tool->execute(0, 0, 0, 0) : E_INVALIDARG;
}

HRESULT KyTcPalette::beginEdit(std::size_t n)
{
  const KyTcEntry* tool = entry(n);
  if (!tool)
    return E_INVALIDARG;
  // Comes first: a tool that refuses leaves the property palette as it was.
  if (HRESULT hr = tool->tool->beginEdit(); FAILED(hr))
    return hr;
  CComVariant objects;
  CComVariant extensions;
  CComPtr<IUnknown> shown;
  const std::int32_t first = 0;
  // Only the first object of the array is shown. If the call fails or the variant is no array of
  // IUnknown, `shown` stays null, and the call below then clears the command's object.
  if (SUCCEEDED(tool->tool->getPropertySources(&objects, &extensions)) &&
      objects.vt == (VT_ARRAY | VT_UNKNOWN))
    SafeArrayGetElement(objects.parray, &first, &shown);
  kyedSetIUnknownForCurrentCommand(shown);
  return kyppPaletteSet().put_Visible(VARIANT_TRUE);
}

HRESULT KyTcPalette::endEdit(std::size_t n)
{
  const KyTcEntry* tool = entry(n);
  if (!tool)
    return E_INVALIDARG;
  // The palette lets go of the object before the tool ends its edit, so it no longer lists the
  // tool's settings when the tool finishes with them.
  kyedSetIUnknownForCurrentCommand(nullptr);
  return tool->tool->endEdit(1);
}

// Plays the part of the drag source for a single target: `DragEnter` must come before `Drop`, and
// a drag that is entered but not dropped must be ended with `DragLeave`. S_FALSE means the target
// answered without an error but takes nothing.
HRESULT KyTcPalette::drop(std::size_t n, IDataObject* data, DROPEFFECT& effect)
{
  const KyTcEntry* tool = entry(n);
  effect = DROPEFFECT_NONE;
  if (!tool || !data)
    return E_INVALIDARG;
  CComPtr<IUnknown> unknown;
  CComPtr<IDropTarget> target;
  if (FAILED(tool->tool->getDropTarget(&unknown)) || !(target = kyComQuery<IDropTarget>(unknown)))
    return E_NOINTERFACE;
  // Copy is the one effect offered; the target lowers it to none to decline. It is set this late
  // so that the returns above leave DROPEFFECT_NONE.
  effect = DROPEFFECT_COPY;
  if (HRESULT hr = target->DragEnter(data, 0, {}, &effect); FAILED(hr) || !effect) {
    target->DragLeave();
    effect = DROPEFFECT_NONE;
    return FAILED(hr) ? hr : S_FALSE;
  }
  return target->Drop(data, 0, {}, &effect);
}

namespace {

/// The drag block of objects: the drawing's address, the count, the handles.
struct ObjectDragHeader {
  // The address as a number, for comparison with the open drawings; it is not followed as a
  // pointer.
  std::uint64_t database;
  std::uint64_t count;
};

UINT fileFormat()
{
  // Registered once, at first use. Windows gives the same id for the same name, and registered ids
  // fit the 16 bits of CLIPFORMAT.
  static const UINT format = RegisterClipboardFormat("FileName");
  return format;
}

} // namespace

UINT kytcObjectFormat()
{
  static const UINT format = RegisterClipboardFormat("KYMO_OBJECTS");
  return format;
}

// The block is the 16-byte header and then 8 bytes for a handle, so three objects make 40 bytes.
// `kytcDraggedObjects` reads the same layout, and the two must change together.
CComPtr<IDataObject> kytcObjectDrag(KyDbDatabase* db, const std::vector<KyDbObjectId>& ids)
{
  std::vector<BYTE> bytes(sizeof(ObjectDragHeader) + ids.size() * sizeof(std::uint64_t));
  const ObjectDragHeader header{reinterpret_cast<std::uintptr_t>(db), ids.size()};
  std::memcpy(bytes.data(), &header, sizeof header);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::uint64_t handle = ids[i].handle().value();
    // Copied bytewise, as the byte buffer is not an array of 64-bit numbers to write through.
    std::memcpy(bytes.data() + sizeof header + i * sizeof handle, &handle, sizeof handle);
  }
  auto drag = CComObject<KyWinDataObject>::create();
  drag->set(static_cast<CLIPFORMAT>(kytcObjectFormat()), std::move(bytes));
  return drag.p;
}

bool kytcDraggedObjects(IDataObject* data, std::vector<KyDbObjectId>& ids)
{
  ids.clear();
  const std::vector<BYTE> bytes = kyWinDataBytes(data, static_cast<CLIPFORMAT>(kytcObjectFormat()));
  ObjectDragHeader header{};
  if (bytes.size() < sizeof header)
    return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  // The count must fit the size exactly: 40 bytes leave 24 after the header, so a count of 3
  // passes and 2 or 4 fails. The size is divided instead of the count multiplied, since a huge
  // count times 8 could wrap around and seem to fit. A count of 0 with no handles is accepted and
  // gives an empty list.
  if (header.count != (bytes.size() - sizeof header) / sizeof(std::uint64_t) ||
      (bytes.size() - sizeof header) % sizeof(std::uint64_t))
    return false;
  // The address is only a name until it is found among the open drawings.
  KyDbDatabase* db = nullptr;
  for (KyApDocument* doc : kyDocManagerPtr()->documents())
    if (reinterpret_cast<std::uintptr_t>(doc->database()) == header.database)
      db = doc->database();
  if (!db)
    return false;
  // Collected aside, so one handle that names no object leaves the caller's list empty, not half
  // filled.
  std::vector<KyDbObjectId> found;
  for (std::uint64_t i = 0; i < header.count; ++i) {
    std::uint64_t handle = 0;
    std::memcpy(&handle, bytes.data() + sizeof header + i * sizeof handle, sizeof handle);
    KyDbObjectId id;
    if (db->getKyDbObjectId(id, KyDbHandle(handle)) != Kymo::eOk || id.isNull())
      return false;
    found.push_back(id);
  }
  ids = std::move(found);
  return true;
}

CComPtr<IDataObject> kytcFileDrag(const std::string& path)
{
  auto drag = CComObject<KyWinDataObject>::create();
  // The path's bytes without a terminating null; `kytcDraggedFile` takes the block's full length
  // as the path.
  drag->set(static_cast<CLIPFORMAT>(fileFormat()), std::vector<BYTE>(path.begin(), path.end()));
  return drag.p;
}

std::string kytcDraggedFile(IDataObject* data)
{
  const std::vector<BYTE> bytes = kyWinDataBytes(data, static_cast<CLIPFORMAT>(fileFormat()));
  return std::string(bytes.begin(), bytes.end());
}

namespace {
// Points to code in a module, so the module must set it back to null before it unloads.
KyTcStyleDragMaker gStyleDragMaker = nullptr;
} // namespace

void kytcSetStyleDragMaker(KyTcStyleDragMaker maker)
{
  gStyleDragMaker = maker;
}

CComPtr<IDataObject> kytcStyleDrag(const std::string& styleName, std::string& why)
{
  if (!gStyleDragMaker) {
    why = "No loaded module drags styles.";
    return {};
  }
  return gStyleDragMaker(styleName, why);
}

// Just the last extension counts: "A.DXF" gives 3, and "a.qdf.bak" gives 1. A file named just
// ".qdf" has no extension by the rules of std::filesystem and gives 1 too.
std::int32_t kytcFileKind(const std::string& path)
{
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".qdf")
    return 2;
  if (extension == ".dxf")
    return 3;
  return extension == ".qdt" ? 12 : 1;
}

namespace {
// Initialized at program start for its side effect: it registers the class that `loadImage` asks
// `CoCreateInstance` for.
const HRESULT imageClass =
    kyComRegisterClass(CLSID_KyTcToolImage, "", [](REFIID iid, void** object) {
      return CComObject<ToolImage>::create()->QueryInterface(iid, object);
    });
} // namespace
