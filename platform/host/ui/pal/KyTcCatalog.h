// KyTcCatalog.h - the host's tool palettes: catalog items with their images
// and custom data, the catalog manager and root, the tool and stock-tool
// interfaces, and a palette of tools loaded from and saved to XML.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "KyComDispatch.h"
#include "KyTcCatalogItem.h"
#include "KyWinDataObject.h"
#include "KyWinUserTypes.h"

/// The 64 by 64 picture of a tool, loaded from a PNG file.
struct IKyTcToolImage : IUnknown {
  static constexpr IID iid = {
      0xBE67D23E, 0xE36A, 0x11D5, {0xB4, 0xE5, 0x00, 0xB0, 0xD0, 0x3E, 0x95, 0x4A}};
  /// E_FAIL for a file that is missing or no PNG; the picture before stays.
  virtual HRESULT Load(BSTR file) = 0;
  /// The bitmap, the image's own (null before a load).
  virtual HRESULT GetBitmap(HBITMAP* bitmap) = 0;
  /// Writes the PNG file the image was loaded from; E_FAIL before a load.
  virtual HRESULT Save(BSTR file) = 0;
};
inline constexpr CLSID CLSID_KyTcToolImage = {
    0xBE67D23F, 0xE36A, 0x11D5, {0xB4, 0xE5, 0x00, 0xB0, 0xD0, 0x3E, 0x95, 0x4A}};

/// What the host asks of a tool.
struct IKymoTool : IUnknown {
  static constexpr IID iid = {
      0x7B064668, 0xE0BE, 0x4FDF, {0x93, 0x22, 0xDC, 0x48, 0x40, 0x24, 0x87, 0x8F}};
  virtual HRESULT getToolKind(std::int32_t* kind) = 0;
  virtual HRESULT getStockToolObject(IUnknown** stockTool) = 0;
  virtual HRESULT setCatalogItem(IUnknown* item) = 0;
  /// Reads the tool's settings from its element; a null node does nothing.
  virtual HRESULT load(pugi::xml_node node) = 0;
  /// Writes the tool's settings into its element.
  virtual HRESULT save(pugi::xml_node node) = 0;
  /// The user clicked the tool.
  virtual HRESULT execute(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) = 0;
  virtual HRESULT getPropertySources(VARIANT* objects, VARIANT* extensions) = 0;
  /// The property palette starts and ends showing the tool.
  virtual HRESULT beginEdit() = 0;
  virtual HRESULT checkCatalogItem(IUnknown* item, std::int32_t value, VARIANT_BOOL* ok) = 0;
  virtual HRESULT endEdit(std::int16_t keep) = 0;
  virtual HRESULT connectProperties() = 0;
  virtual HRESULT getDropTarget(IUnknown** target) = 0;
  virtual HRESULT buildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                   std::int32_t* extra) = 0;
  virtual HRESULT queryValue(std::int32_t value, std::int32_t* answer) = 0;
  virtual HRESULT invokeContextCommand(UINT id, HWND window) = 0;
  virtual HRESULT acceptObject(IUnknown* object, std::int32_t* first, std::int32_t* second) = 0;
  /// Copies the files the tool's XML file names into the catalog's folder.
  virtual HRESULT copyDependencies(const OLECHAR* xmlFile) = 0;
  virtual HRESULT takeText(const OLECHAR* text) = 0;
  virtual HRESULT attachWindow(HWND window, IUnknown* object) = 0;
  virtual HRESULT refresh() = 0;
  virtual HRESULT getToolObject(IUnknown** object) = 0;
};

/// The class object of a kind of tool: it makes the tools.
struct IKymoStockTool : IUnknown {
  static constexpr IID iid = {
      0xF3D70D77, 0x8B79, 0x4277, {0x99, 0xE4, 0x70, 0x4E, 0x4C, 0x17, 0xDC, 0x6E}};
  virtual HRESULT CreateTool(IUnknown** tool) = 0;
};

/// The catalog root: the "ContentRoot" value of the host's "Tools" key, else
/// the folder `fallback` (the palette file's). Canonical, without "..".
std::filesystem::path kytcCatalogRoot(const std::filesystem::path& fallback = {});
/// Writes the "ContentRoot" value (empty removes it).
void kytcSetCatalogRoot(const std::filesystem::path& root);
/// Registers a stock tool class under the "Tools" key: the module that holds
/// it ("AppName", loaded when the class is asked for) and its class name.
void kytcRegisterToolClass(REFCLSID stockTool, const std::string& appName,
                           const std::string& className);

/// `href` (relative to `base`, or absolute) made canonical; empty when it
/// leads outside `root` (a catalog's files stay inside its root).
std::filesystem::path kytcContentPath(const std::filesystem::path& root,
                                      const std::filesystem::path& base, const std::string& href);

/// Finds catalog items by id while they are on a loaded palette.
class KyTcManager {
public:
  CComPtr<IKyTcCatalogItem> findItem(const GUID& id) const;
  /// The root the loaded palette's paths are inside.
  const std::filesystem::path& GetCatalogPath() const { return mRoot; }
  /// Sets the catalog path as the host's catalog settings would (a list of
  /// catalogs may end in ";"); the next palette load sets it again.
  void SetCatalogPath(const std::filesystem::path& root) { mRoot = root; }

private:
  friend class KyTcPalette;
  std::vector<CComPtr<IKyTcCatalogItem>> mItems;
  std::filesystem::path mRoot;
};
KyTcManager* KyTcGetManager();

/// One tool on the palette: its catalog item, the tool and its class.
struct KyTcEntry {
  CComPtr<IKyTcCatalogItem> item;
  CComPtr<IKymoTool> tool;
  CLSID stockTool{};
  std::string imageSource;       // as the file named it, relative to the root
  CComPtr<IUnknown> loadedImage; // the image of `imageSource`
};

/// The host's tool palette: the tools of one palette file, numbered from 1.
class KyTcPalette {
public:
  /// Reads a palette file: every tool made by its stock tool and loaded, its
  /// image and dependency paths inside the catalog root. On any fault
  /// nothing is loaded, the palette keeps what it had and `why` says what.
  bool load(const std::filesystem::path& file, std::string& why);
  /// Writes the palette, every tool's settings as the tool saves them now;
  /// an image a tool was given since the load goes beside the file, under
  /// Palettes/Images, named by the tool's id.
  bool save(const std::filesystem::path& file, std::string& why) const;
  /// Drops the tools (their images go with them) and closes the window.
  void clear();
  /// Drops the tools of one stock tool class: the module that holds their
  /// code is about to go. The window closes when no tool is left.
  void removeToolsOf(const CLSID& stockTool);
  /// The palette's window: made (owned by the main frame) when a load gives
  /// the palette tools; null while it has none.
  HWND window() const;
  std::size_t size() const { return mEntries.size(); }
  /// Tool `n` (from 1); null past the end.
  const KyTcEntry* entry(std::size_t n) const;

  /// The tool runs, as a click on it.
  HRESULT click(std::size_t n);
  /// The property palette shows the tool's settings object until `endEdit`.
  HRESULT beginEdit(std::size_t n);
  HRESULT endEdit(std::size_t n);
  /// Drops data on the tool: it is asked through its drop target to take it.
  HRESULT drop(std::size_t n, IDataObject* data, DROPEFFECT& effect);
  /// The context menu of a tool as the palette shows it on a right click:
  /// the palette's own entries, and those the tool adds with ids in
  /// [kytcFirstToolMenuId, kytcLastToolMenuId]. Null for no such tool; the
  /// caller destroys the menu.
  HMENU contextMenu(std::size_t n);
  /// The user chose entry `id` of that menu: an id of the tool's goes to it.
  HRESULT chooseMenuEntry(std::size_t n, UINT id);

private:
  void openWindow();
  void closeWindow();

  std::string mName;
  std::vector<KyTcEntry> mEntries;
  HWND mWindow = nullptr;
};
KyTcPalette& kytcPalette();
/// The ids a tool's own context-menu entries may take.
inline constexpr UINT kytcFirstToolMenuId = 40000;
inline constexpr UINT kytcLastToolMenuId = 40999;
/// The palette's own "Properties..." entry, the last of its entries.
inline constexpr UINT kytcPropertiesMenuId = 37307;
/// The host's tool-palette window, null while no palette with tools is shown.
HWND KyTcUiGetToolPaletteWindow();

/// The host's drag format of drawing objects: the drawing and its objects' handles.
UINT kytcObjectFormat();
/// A drag of objects of `db`, as the host makes it when they are dragged.
CComPtr<IDataObject> kytcObjectDrag(class KyDbDatabase* db,
                                    const std::vector<class KyDbObjectId>& ids);
/// The objects a drag names, when its drawing is one the host has open and
/// each handle names an object of it; else false and nothing.
bool kytcDraggedObjects(IDataObject* data, std::vector<class KyDbObjectId>& ids);
/// A drag of a drawing file ("FileName" format, the path in UTF-8).
CComPtr<IDataObject> kytcFileDrag(const std::string& path);
/// The drawing file a drag names; empty when it names none.
std::string kytcDraggedFile(IDataObject* data);
/// Makes the drag of a style of the current drawing as the module's style
/// browser would; empty (with `why`) when it can't.
using KyTcStyleDragMaker = CComPtr<IDataObject> (*)(const std::string& styleName, std::string& why);
/// A module that drags styles sets its maker while it is loaded (null: none).
void kytcSetStyleDragMaker(KyTcStyleDragMaker maker);
/// The drag of the named style; empty, with `why`, when no module makes one.
CComPtr<IDataObject> kytcStyleDrag(const std::string& styleName, std::string& why);
/// The host's kind of a dragged file, by its extension in any case: 2 a
/// native drawing (".qdf"), 3 a DXF drawing, 12 a drawing template
/// (".qdt"), 1 any other file.
std::int32_t kytcFileKind(const std::string& path);
