// QorToolBaseMenusTest.cpp - a tool's context-menu entries, the files it
// depends on copied into the catalog, and its picture given to its item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KyAfxFrame.h"
#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyPiDynamicProperty.h"
#include "KyTcCatalog.h"
#include "KyWinMenu.h"
#include "QorAppOvx.h"
#include "QorCommonResources.h"
#include "QorDbMassElem.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorRegistryInfo.h"
#include "QorToolMenuItems.h"
#include "QorToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

using QorToolMenusTest = QorToolPaletteTest;

std::string menuText(HMENU menu, int position)
{
  // The buffer starts as zeros, so an entry without text, such as a separator, or a position past
  // the end reads as an empty string. Texts of 128 characters or more would come back cut to 127.
  char text[128] = {};
  GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

/// The position of the entry of that text in the menu's top level; -1 when none.
int entryOf(HMENU menu, const std::string& text)
{
  // An invalid menu has a count of -1, so the loop does not run and the answer is "no entry".
  // Submenus are not searched.
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    if (menuText(menu, i) == text)
      return i;
  return -1;
}

/// A tool of the base's own context-menu entries alone: no entity entries, no picture.
class PlainTool : public QorToolBase {
public:
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }
};

TEST(QorToolMenuItems, AnEntryTakesTheFirstFreeIdOfTheTreeAndGoesBeforeTheFirstSeparator)
{
  // Positions before the insertion: 0 First, 1 More, 2 Second, 3 the separator, 4 Last. The new
  // entry must take position 3 and push the separator to 4.
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  // Id 101 exists only in the submenu. A search of the top level alone would offer it again, and
  // one command id would then stand for two entries.
  AppendMenu(sub, MF_STRING, 101, "In a submenu");
  AppendMenu(menu, MF_STRING, 100, "First");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
  AppendMenu(menu, MF_STRING, 102, "Second");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 200, "Last");
  UINT id = 0;
  ASSERT_TRUE(qorInsertMenuItem(menu, menu, "New", 100, 110, id));
  EXPECT_EQ(id, 103u) << "100 to 102 are used, one of them in the submenu";
  EXPECT_EQ(menuText(menu, 3), "New");
  EXPECT_EQ(GetMenuState(menu, 4, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  // The range is now full: 100 and 102 are the menu's own, 101 is the submenu's, and 103 went to
  // the entry just inserted.
  EXPECT_FALSE(qorInsertMenuItem(menu, menu, "None free", 100, 103, id));
  EXPECT_EQ(GetMenuItemCount(menu), 6) << "nothing inserted";
  // The id search on its own also has to answer false for a null menu.
  EXPECT_FALSE(qorFreeMenuCommandId(nullptr, 1, id));
  // Destroying a menu destroys the submenus attached to it, so the submenu gets no call of its
  // own.
  DestroyMenu(menu);
}

TEST(QorToolMenuItems, WithoutSeparatorsTheEntryEndsTheMenuPastALongSubmenu)
{
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  // For an entry that opens a submenu, GetMenuState puts the submenu's entry count in the second
  // byte. Eight entries give 8 << 8 = 0x800, which is the value of MF_SEPARATOR, so a test of that
  // bit alone would take this entry for a separator.
  for (UINT i = 0; i < 8; ++i)
    AppendMenu(sub, MF_STRING, 10 + i, "x");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Eight entries");
  AppendMenu(menu, MF_STRING, 1, "One");
  UINT id = 0;
  ASSERT_TRUE(qorInsertMenuItem(menu, menu, "New", 1, 100, id));
  // Id 1 belongs to "One" and the submenu uses 10 to 17, so 2 is the lowest free id from 1 up.
  EXPECT_EQ(id, 2u);
  // Position 2 is the end of the menu. Had the submenu entry passed for a separator, the new entry
  // would stand at position 0.
  EXPECT_EQ(menuText(menu, 2), "New") << "a popup's entry count is no separator";
  DestroyMenu(menu);
}

TEST_F(QorToolMenusTest, AnItemRefreshedFromItsSourceOffersToStopAndTheEntryStopsIt)
{
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  // The tool and its item both belong to palette entry 1. The pointers here are borrowed from that
  // entry.
  IKyTcCatalogItem* item = kytcPalette().entry(1)->item;
  // Each call makes a fresh menu, so an entry added by one build cannot be found again after the
  // next.
  const auto hostMenu = [] {
    HMENU made = CreatePopupMenu();
    AppendMenu(made, MF_STRING, 300, "Host's");
    return made;
  };
  const std::string stop = "Stop Refreshing from Source";
  HMENU menu = hostMenu();
  std::int32_t extra = 0;
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  EXPECT_EQ(entryOf(menu, stop), -1) << "not refreshed: nothing to stop";
  DestroyMenu(menu);
  const GUID source = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Both refresh flags and the source are set, because stopping must clear all of them and the
  // checks at the end read each one back.
  item->SetRefresh(VARIANT_TRUE, VARIANT_TRUE);
  item->SetSource(CComBSTR::fromUtf8("C:\\Catalogs\\Office.atc"), source);
  menu = hostMenu();
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  const int at = entryOf(menu, stop);
  ASSERT_GE(at, 0);
  const UINT id = GetMenuItemID(menu, at);
  EXPECT_EQ(id, 301u) << "the first id the host's entry leaves free";
  HWND window = kytcPalette().window();
  ASSERT_NE(window, nullptr);
  // Id 351 lies inside the offered range of 300 to 399, but no entry was given it.
  EXPECT_EQ(tool->invokeContextCommand(id + 50, window), E_FAIL) << "no entry of the tool's";
  // These start false, so a true read back can only have come from the item.
  VARIANT_BOOL still = VARIANT_FALSE;
  VARIANT_BOOL stillAutomatic = VARIANT_FALSE;
  item->GetRefresh(&still, &stillAutomatic);
  EXPECT_EQ(still, VARIANT_TRUE) << "another id leaves the item alone";
  // The handled command returns the same E_FAIL as the unknown one above. The result cannot tell
  // the two apart, so the test reads the item's state instead.
  EXPECT_EQ(tool->invokeContextCommand(id, window), E_FAIL) << "as the host expects of it";
  // The outputs start at the opposite of what is expected, so a getter that wrote nothing would
  // fail the checks.
  VARIANT_BOOL refresh = VARIANT_TRUE;
  VARIANT_BOOL automatic = VARIANT_TRUE;
  item->GetRefresh(&refresh, &automatic);
  EXPECT_EQ(refresh, VARIANT_FALSE);
  EXPECT_EQ(automatic, VARIANT_FALSE);
  CComBSTR url;
  // Starts as the old source for the same reason: an untouched output must not pass for a cleared
  // one.
  GUID sourceAfter = source;
  item->GetSource(&url, &sourceAfter);
  EXPECT_TRUE(url.view().empty());
  EXPECT_EQ(sourceAfter, GUID{});
  DestroyMenu(menu);
}

TEST_F(QorToolMenusTest, AToolWithoutACatalogItemOffersNoEntry)
{
  // A new tool starts with no references. QueryInterface adds the first, and the smart pointer's
  // release ends the tool.
  CComPtr<IKymoTool> tool;
  (new PlainTool)->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  ASSERT_TRUE(tool);
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  // Having no entry to offer is still a success. The host's menu comes back unchanged.
  ASSERT_EQ(tool->buildContextMenu(0, menu, 1, 99, &extra), S_OK);
  EXPECT_EQ(GetMenuItemCount(menu), 0);
  DestroyMenu(menu);
}

/// A catalog root and a folder of files the tool XML names as its base,
/// with a file beside both that no tool file may reach.
class QorToolDependenciesTest : public QorToolPaletteTest {
protected:
  void SetUp() override
  {
    // The base fixture goes first, as the folders and the document used below belong to it.
    QorToolPaletteTest::SetUp();
    fs::create_directories(root());
    fs::create_directories(source() / "Styles");
    write(source() / "a.png", "a");
    write(source() / "Styles" / "b.png", "b");
    write(folder() / "outside.txt", "kept");
    // A semicolon follows the folder. The copies are expected in the root itself, so the separator
    // must not become part of the folder's name.
    KyTcGetManager()->SetCatalogPath(root().string() + ";");
    mTool = makeTool();
    ASSERT_TRUE(mTool);
  }
  void TearDown() override
  {
    mTool.Release(); // its code goes with the module
    QorToolPaletteTest::TearDown();
  }
  static fs::path root() { return folder() / "catalog"; }
  static fs::path source() { return folder() / "source"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next step reads it. An existing file is replaced.
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  static std::string read(const fs::path& file)
  {
    // A missing file reads as an empty string, so comparing with a non-empty text also checks that
    // the file exists.
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  /// Copies the dependencies a tool file of these dependency lines names.
  HRESULT copy(const std::string& dependencies)
  {
    const fs::path file = folder() / "tool.xml";
    // The file is written anew on each call, so a test can copy several different lists one after
    // another.
    write(file, "<Tool><CustomData>" + dependencies + "</CustomData></Tool>");
    const CComBSTR path = CComBSTR::fromUtf8(file.string());
    return mTool->copyDependencies(path);
  }
  std::string list(const std::string& hrefs) const
  {
    // Paths go into the attributes as they are, without XML escaping. A path with an ampersand, a
    // quote or a less-than sign would make the file malformed.
    return "<Dependencies base=\"" + source().string() + "\">" + hrefs + "</Dependencies>";
  }
  static std::string href(const std::string& path) { return "<Dependency href=\"" + path + "\"/>"; }
  CComPtr<IKymoTool> mTool;
};

TEST_F(QorToolDependenciesTest, RelativeReferencesAreCopiedIntoTheCatalogOverWhatWasThere)
{
  // The older copy in the catalog shows that an existing file is overwritten, not kept.
  write(root() / "a.png", "old");
  write(source() / "c.png", "c");
  // The list mixes both slash styles. The catalog has no Styles folder yet, so copying b.png must
  // also create it.
  EXPECT_EQ(copy(list(href(".\\a.png") + href("./Styles/b.png") + href("c.png"))), S_OK);
  EXPECT_EQ(read(root() / "a.png"), "a");
  EXPECT_EQ(read(root() / "Styles" / "b.png"), "b");
  EXPECT_FALSE(fs::exists(root() / "c.png")) << "a name that begins with a letter is not copied";
  // The bare name c.png is passed over silently: the call succeeds and no message is printed,
  // unlike for the references that lead outside.
  EXPECT_EQ(mOutput.take().find("is not copied"), std::string::npos);
}

TEST_F(QorToolDependenciesTest, ABaseNamedAsAnAddressIsTakenWithoutItsScheme)
{
  const std::string base = "<Dependencies base=\"HTTP://" + source().string() + "\">";
  EXPECT_EQ(copy(base + href(".\\a.png") + "</Dependencies>"), S_OK);
  EXPECT_EQ(read(root() / "a.png"), "a");
}

TEST_F(QorToolDependenciesTest, WhatLeadsOutsideTheBaseOrTheCatalogIsSkippedAndReported)
{
  fs::create_directories(folder() / "elsewhere");
  // The catalog's "link" folder really leads to "elsewhere". As text, .\link\a.png stays inside
  // the catalog, and only resolving the link shows that the copy would land outside.
  fs::create_directory_symlink(folder() / "elsewhere", root() / "link");
  // The source has an ordinary folder of that name with the file in it, so this reference is
  // refused for its target and not because its source is missing.
  fs::create_directories(source() / "link");
  write(source() / "link" / "a.png", "a");
  // Taking the output here drops earlier messages, so the text checked below comes from this copy.
  mOutput.take();
  addBox("0,0");
  // Read after the box is added and just before the copy, so a difference afterwards could come
  // only from the copy.
  const KyDbHandle seed = mDocument->database()->handseed();
  // Five references to skip come first and a good one last. S_OK is expected although five were
  // refused, and the last must still be copied.
  EXPECT_EQ(
      copy(list(href("..\\outside.txt") + href("..\\..\\outside.txt") + href("\\outside.txt") +
                href("/outside.txt") + href(".\\link\\a.png") + href(".\\a.png"))),
      S_OK);
  EXPECT_EQ(read(folder() / "outside.txt"), "kept");
  EXPECT_FALSE(fs::exists(folder() / "elsewhere" / "a.png")) << "a link out of the catalog";
  EXPECT_EQ(read(root() / "a.png"), "a") << "the entries after a skipped one still copy";
  EXPECT_EQ(mDocument->database()->handseed(), seed) << "the drawing is left as it was";
  const std::string said = mOutput.take();
  // Each refused reference has to be reported in the spelling the tool file used, which lets a
  // user find it there.
  for (const char* skipped : {"..\\outside.txt", "..\\..\\outside.txt", "\\outside.txt",
                              "/outside.txt", ".\\link\\a.png"})
    EXPECT_NE(said.find(std::string("The dependency \"") + skipped + "\" is not copied"),
              std::string::npos)
        << said;
}

TEST_F(QorToolDependenciesTest, AFileWithoutAListOrItsBaseCopiesNothing)
{
  // A missing list and a list without entries both give E_FAIL, while a list without its base
  // gives E_INVALIDARG.
  const struct {
    const char* name;
    std::string customData;
    HRESULT want;
  } cases[] = {
      {"noList", "", E_FAIL},
      {"noBase", "<Dependencies>" + href(".\\a.png") + "</Dependencies>", E_INVALIDARG},
      {"anEmptyList", list(""), E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(copy(c.customData), c.want);
    EXPECT_FALSE(fs::exists(root() / "a.png"));
  }
  const CComBSTR missing = CComBSTR::fromUtf8((folder() / "none.xml").string());
  EXPECT_EQ(mTool->copyDependencies(missing), E_FAIL);
  // This comes last because it empties the catalog path for later calls. The same list is copied
  // successfully when a path is set.
  KyTcGetManager()->SetCatalogPath({});
  EXPECT_EQ(copy(list(href(".\\a.png"))), E_FAIL) << "no catalog to copy into";
}

/// A tool whose picture is a copy of a PNG, in a file of its own.
class PicturedTool : public QorToolBase {
public:
  explicit PicturedTool(fs::path at) : made((at / "picture.png").string()) {}
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }
  HRESULT createImageFile(std::string& file) override
  {
    // The caller deletes the file named here once the picture is taken, so the hook hands out a
    // copy and never the shared test picture.
    file = made;
    fs::copy_file(QOR_TEST_PICTURE, made, fs::copy_options::overwrite_existing);
    return S_OK;
  }
  std::string made;
};

TEST_F(QorToolMenusTest, TheToolsPictureGoesToItsItemAndTheFileIsDeleted)
{
  // copy_file does not create missing folders, so the tool's folder has to exist before its
  // picture is made.
  fs::create_directories(folder());
  CComPtr<IKymoTool> tool;
  auto* made = new PicturedTool(folder());
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  EXPECT_EQ(made->createImageFromObject(false), E_POINTER) << "no item to take it";
  EXPECT_FALSE(fs::exists(made->made));
  std::string why;
  ASSERT_NE(loadTool("", why), nullptr) << why;
  IKyTcCatalogItem* item = kytcPalette().entry(1)->item;
  // E_NOTIMPL is the answer of a hook this tool does not supply. The item is kept all the same,
  // and the next call relies on it.
  ASSERT_EQ(tool->setCatalogItem(item), E_NOTIMPL);
  CComPtr<IUnknown> before;
  item->GetImage(&before);
  EXPECT_EQ(made->createImageFromObject(false), S_OK);
  CComPtr<IUnknown> after;
  item->GetImage(&after);
  EXPECT_TRUE(after);
  // The old picture is still held by "before", so its address cannot be reused and different
  // pointers do mean different pictures.
  EXPECT_NE(after.p, before.p);
  EXPECT_FALSE(fs::exists(made->made));
  ASSERT_EQ(made->nameFromDrop(), S_OK);
  CComPtr<IUnknown> named;
  item->GetImage(&named);
  EXPECT_NE(named.p, after.p) << "a drop names the tool and gives it its picture anew";
  EXPECT_FALSE(fs::exists(made->made));
  CComPtr<IKymoTool> plain;
  (new PlainTool)->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&plain));
  // This tool has no catalog item either, yet the answer is not the E_POINTER seen above: the
  // missing picture is found before the missing item.
  EXPECT_EQ(base(plain)->createImageFromObject(false), E_NOTIMPL) << "a tool with no picture";
}

/// The shared service as far as it gives entities their viewer property.
class ViewerService : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  HRESULT userLeft(BSTR) override { return S_OK; }
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    *flags = 0;
    return S_OK;
  }
  // Hands out the property only for the class QorDbEntity and id 0x10003. Any other request, or an
  // unset property, gives a null handler and S_FALSE; a handler given carries a reference the
  // caller must release.
  HRESULT getPropertyHandler(BSTR name, std::int32_t id, IUnknown** handler) override
  {
    *handler = nullptr;
    if (std::u16string(kyBstrView(name)) != u"QorDbEntity" || id != 0x10003 || !viewerProperty)
      return S_FALSE;
    (*handler = viewerProperty)->AddRef();
    return S_OK;
  }
  // Static because the registered factory makes the service object itself. It holds no reference:
  // the fixture's mViewerProperty keeps the object alive.
  static inline IUnknown* viewerProperty = nullptr;
};

/// A window the palette shows a control in.
class ShownControl : public IOleWindow {
public:
  using Interfaces = KyInterfaces<IOleWindow>;
  // Succeeds even when the window is null, so a caller has to check the handle as well as the
  // result.
  HRESULT GetWindow(HWND* out) override
  {
    *out = window;
    return S_OK;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HWND window = nullptr;
};

/// A held object that holds a mass element in memory, whose viewer property
/// the palette shows (or not) in a control.
class ViewedHeldObject : public IKyPiPropertyShown,
                         public IKyPiPropertyControls,
                         public IKyaDbObjectHolder {
public:
  using Interfaces = KyInterfaces<IKyPiPropertyShown, IKyPiPropertyControls, IKyaDbObjectHolder>;
  HRESULT IsPropertyShown(DISPID id, VARIANT_BOOL* out) override
  {
    *out = id == 0x10003 && shown ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // The property is recognized by pointer identity, so the tool must pass on the very object the
  // service gave it. The control must have been set before.
  HRESULT GetPropertyControl(const VARIANT property, IUnknown** out) override
  {
    if (property.vt != VT_UNKNOWN || property.punkVal != ViewerService::viewerProperty)
      return E_INVALIDARG;
    (*out = control)->AddRef();
    return S_OK;
  }
  // Lends the address of a member. No ownership passes, which is why objectReturned has nothing to
  // do.
  HRESULT heldObject(KyDbObject** object) override
  {
    *object = &element;
    return S_OK;
  }
  HRESULT objectReturned(KyDbObject*) override { return S_OK; }
  bool shown = true;
  // A borrowed pointer; the fixture's mControl holds the reference.
  IUnknown* control = nullptr;
  QorDbMassElem element;
};

/// A tool holding such an object.
class ViewedTool : public QorToolBase {
public:
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }
  // Answers with the same object whatever the flag says, and false while none is set.
  bool propertyStateInterface(CComPtr<IUnknown>& out, bool) override
  {
    out = held;
    return held != nullptr;
  }
  CComPtr<IUnknown> held;
};

/// The property palette's window with the viewer property's control and,
/// beside it, the viewer on its marker.
class QorToolViewerTest : public QorToolPaletteTest {
public:
  void SetUp() override
  {
    QorToolPaletteTest::SetUp();
    kyComRegisterClass(kQorCommonResourcesServiceClsid, "", [](REFIID iid, void** out) {
      return CComObject<ViewerService>::create()->QueryInterface(iid, out);
    });
    // Any COM object can stand for the property, since only its address is compared. The member
    // owns it and the static pointer borrows it.
    ViewerService::viewerProperty = mViewerProperty = CComObject<ShownControl>::create().p;
    ASSERT_TRUE(mPalette.CreateEx(0, kyAfxWndClass(), "Palette", WS_POPUP, RECT{0, 0, 300, 400},
                                  nullptr, 0));
    mControl = CComObject<ShownControl>::create();
    mControl->window = CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 100, 20, mPalette.m_hWnd,
                                      reinterpret_cast<HMENU>(101), nullptr, nullptr);
    mHeld = CComObject<ViewedHeldObject>::create();
    mHeld->control = static_cast<IOleWindow*>(mControl.p);
    mTool = new ViewedTool;
    // The object has several bases derived from IUnknown, so the cast picks one and avoids an
    // ambiguous conversion.
    mTool->held = static_cast<IKyPiPropertyShown*>(mHeld.p);
    // This reference is the one that keeps the tool alive. mTool is a plain pointer and is valid
    // only until mToolInterface is released.
    mTool->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&mToolInterface));
  }
  void TearDown() override
  {
    mToolInterface.Release();
    // The viewer sits on a child of the palette window, so it goes before that window is
    // destroyed.
    mViewer.reset();
    if (mPalette.m_hWnd)
      mPalette.DestroyWindow();
    // The static pointer outlives the fixture while the object does not, so it is cleared before
    // the owning member goes.
    ViewerService::viewerProperty = nullptr;
    kyComUnregisterClass(kQorCommonResourcesServiceClsid);
    qorReleaseCommonResources();
    QorToolPaletteTest::TearDown();
  }
  /// The marker (in any letter case) and, with `viewer`, the viewer on it.
  void placeMarker(bool viewer)
  {
    mViewer.reset(); // its window goes with it
    // On the first call the marker is null, IsWindow is false and there is nothing to destroy.
    if (IsWindow(mMarker))
      DestroyWindow(mMarker);
    mMarker = CreateWindowEx(0, "STATIC", "quillaro", WS_CHILD, 0, 20, 100, 100, mPalette.m_hWnd,
                             reinterpret_cast<HMENU>(100), nullptr, nullptr);
    if (!viewer)
      return;
    mViewer = std::make_unique<QorGsViewer>(&mPalette, false, false, false, nullptr);
    // The viewer finds its place by the child id 100, so the marker must have been created first.
    ASSERT_TRUE(mViewer->attachToDialogItem(100, &mPalette));
    mViewer->setDrawable(new QorGsContentViewerDrawable(mDocument->database()));
  }
  /// The entries of the tool's menu for its properties, ids offered from 100.
  std::vector<std::string> propertyEntries(HRESULT want = S_OK)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    // ASSERT_EQ would not compile here, as it returns without a value. A wrong result is noted and
    // the menu is still read and destroyed.
    EXPECT_EQ(mToolInterface->buildContextMenu(1, menu, 100, 2000, &extra), want);
    std::vector<std::string> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      entries.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + menuText(menu, i));
    DestroyMenu(menu);
    return entries;
  }
  static std::string savedFieldHeight()
  {
    // The default is an empty string, so an empty answer means that no height was saved.
    return qorFindApp("QorCore40")
        ->userRegistryInfo()
        ->getString("Preferences\\Viewer\\QorXObjViewer\\QorDbMassElem", "FieldHeight", "", false);
  }

  CComPtr<IUnknown> mViewerProperty;
  CWnd mPalette;
  CComPtr<CComObject<ShownControl>> mControl;
  HWND mMarker = nullptr;
  CComPtr<CComObject<ViewedHeldObject>> mHeld;
  ViewedTool* mTool = nullptr;
  CComPtr<IKymoTool> mToolInterface;
  std::unique_ptr<QorGsViewer> mViewer;
};

TEST_F(QorToolViewerTest, TheViewerBesideThePropertysControlOffersTheImageEntry)
{
  placeMarker(true);
  const std::vector<std::string> entries = propertyEntries();
  ASSERT_EQ(entries, std::vector<std::string>{"612 Update Tool Image from Viewer"})
      << "512 above the host's first id";
  // Clears any value kept from an earlier run, so the height found below must have been written by
  // this command.
  qorFindApp("QorCore40")
      ->userRegistryInfo()
      ->setString("Preferences\\Viewer\\QorXObjViewer\\QorDbMassElem", "FieldHeight", nullptr);
  EXPECT_EQ(mToolInterface->invokeContextCommand(612, mPalette.m_hWnd), E_NOTIMPL)
      << "the tool has no picture of its own";
  EXPECT_FALSE(savedFieldHeight().empty()) << "the viewer kept its view for the class";
  CComPtr<IUnknown> recorded;
  // The command ended in E_NOTIMPL, yet the tool is still recorded as its drawing's tool.
  ASSERT_TRUE(qorFindDocumentTool(recorded, mDocument));
  EXPECT_EQ(recorded.p, mToolInterface.p);
}

TEST_F(QorToolViewerTest, WithoutAShownViewerThereIsNoImageEntry)
{
  const struct {
    const char* name;
    std::function<void(QorToolViewerTest&)> arrange;
  } cases[] = {
      {"theMarkerIsNoViewer", [](QorToolViewerTest& t) { t.placeMarker(false); }},
      {"thePropertyIsNotShown",
       [](QorToolViewerTest& t) {
         t.placeMarker(true);
         t.mHeld->shown = false;
       }},
      {"anotherText",
       [](QorToolViewerTest& t) {
         t.placeMarker(true);
         // The new text begins with the marker's word and adds one character, so the whole text
         // has to match, not just its start.
         SetWindowText(t.mMarker, "Quillaro2");
       }},
      {"noControlWindow",
       [](QorToolViewerTest& t) {
         t.placeMarker(true);
         t.mControl->window = nullptr;
       }},
  };
  // Remembered because the last case sets the window to null. Each pass restores it and the shown
  // flag, so a case changes one condition only.
  const HWND control = mControl->window;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    EXPECT_TRUE(propertyEntries().empty());
    // Asked directly as well, so an empty menu is tied to the viewer not being found.
    EXPECT_EQ(mTool->findViewerWindow(mTool->held, mViewerProperty), nullptr);
    mHeld->shown = true;
    mControl->window = control;
  }
  placeMarker(true);
  // The counterpart to the cases: with every condition met again, the same search finds the
  // viewer.
  EXPECT_EQ(mTool->findViewerWindow(mTool->held, mViewerProperty), mViewer.get());
  // The service now answers S_FALSE with a null handler. The tool reports that as E_OUTOFMEMORY
  // and leaves the menu empty.
  ViewerService::viewerProperty = nullptr;
  EXPECT_TRUE(propertyEntries(E_OUTOFMEMORY).empty()) << "entities have no viewer property";
}

} // namespace
