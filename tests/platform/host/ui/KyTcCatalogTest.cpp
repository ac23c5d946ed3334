// KyTcCatalogTest.cpp - tool palettes: a palette file loaded, saved and
// loaded again; damaged files and escaping paths refused; tools clicked,
// edited on the property palette and given drops; tool images and the
// catalog's registry keys.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "KyTcCatalog.h"
#include "KyWinGdi.h"

namespace fs = std::filesystem;

namespace {

// The StockToolRef elements of kPalette name this same id, and SetUp registers TestStockTool under
// it. If the two differ, load refuses the palette with "no tool class".
constexpr CLSID kTestStockTool = {
    0xD78CAD70, 0xE475, 0x4530, {0x9E, 0x6D, 0x71, 0x1D, 0x54, 0xF8, 0x1A, 0x31}};

/// What the test tools did, in order.
std::vector<std::string>& toolLog()
{
  // One log for the whole process, so entries of one test would be seen by the next if SetUp did
  // not clear it.
  static std::vector<std::string> log;
  return log;
}

/// The settings a test tool carries: its command and a width.
class Settings : public KyDispatchImpl<> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  Settings()
  {
    // The accessors capture this, so the table is tied to this one object; a copied Settings would
    // read and write the members of the first. A get and a put under the same number make one
    // property that can be read and written.
    mTable
        .add(1, "Command", INVOKE_PROPERTYGET,
             [this](auto&, VARIANT* r) { return CComVariant(command).Detach(r); })
        .add(1, "Command", INVOKE_PROPERTYPUT,
             [this](auto& args, VARIANT*) {
               command = kyBstrView(args[0]->bstrVal);
               return S_OK;
             })
        .add(2, "Width", INVOKE_PROPERTYGET,
             [this](auto&, VARIANT* r) { return CComVariant(width).Detach(r); })
        .add(2, "Width", INVOKE_PROPERTYPUT, [this](auto& args, VARIANT*) {
          // A negative width is taken here without complaint. TestTool::save turns it down later,
          // and the test of the stopped save needs that gap between the two.
          width = args[0]->dblVal;
          return S_OK;
        });
  }
  std::u16string command = u"LINE";
  double width = 1.0;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable{GUID_NULL};
};

std::string utf8(std::u16string_view text)
{
  std::string out;
  kyUtf8FromUtf16(text, out);
  return out;
}

/// A tool of the test class: its settings as elements "Command" and "Width";
/// a width below 0 is refused; drops of objects name it after their count.
class TestTool : public IKymoTool, public IDropTarget {
public:
  using Interfaces = KyInterfaces<IKymoTool, IDropTarget>;
  HRESULT getToolKind(std::int32_t* kind) override
  {
    *kind = 0;
    return S_OK;
  }
  HRESULT getStockToolObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT setCatalogItem(IUnknown* item) override
  {
    // Drop renames the tool through this pointer, so the item has to be set before a drop arrives.
    // An object without the catalog item interface leaves mItem null and is answered with
    // E_NOINTERFACE.
    mItem = kyComQuery<IKyTcCatalogItem>(item);
    return mItem ? S_OK : E_NOINTERFACE;
  }
  HRESULT load(pugi::xml_node node) override
  {
    // A missing node is no error: the settings stay as they are, which for a new tool means LINE
    // and 1.0.
    if (!node)
      return S_OK;
    // The width is read into a local and checked before any setting is assigned, so refused data
    // leaves the tool unchanged. A node without a Width element gives 1.0, while <Width>-1</Width>
    // gives E_INVALIDARG, which load reports as "its settings were refused".
    const double width = node.child("Width").text().as_double(1.0);
    if (width < 0)
      return E_INVALIDARG;
    std::u16string command;
    kyUtf16FromUtf8(node.child_value("Command"), command);
    mSettings->command = command;
    mSettings->width = width;
    return S_OK;
  }
  HRESULT save(pugi::xml_node node) override
  {
    // Checked before the node is touched, so a refused save leaves the old elements in place.
    if (mSettings->width < 0)
      return E_FAIL;
    // The node may still hold the elements it was loaded from. Without emptying it, each save
    // would append another Command and Width. The order of the two appends below is that of
    // kPalette, which the saved file has to match exactly.
    while (node.first_child())
      node.remove_child(node.first_child());
    node.append_child("Command").text() = utf8(mSettings->command).c_str();
    // to_chars writes the shortest text that reads back as the same double, so 0.25 and 0.9 are
    // saved as they were loaded. It writes no terminating zero, hence the std::string built from
    // its end pointer.
    char width[32];
    node.append_child("Width").text() =
        std::string(width, std::to_chars(width, width + sizeof width, mSettings->width).ptr)
            .c_str();
    return S_OK;
  }
  HRESULT execute(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
  {
    toolLog().push_back("run " + utf8(mSettings->command));
    return S_OK;
  }
  HRESULT getPropertySources(VARIANT* objects, VARIANT*) override
  {
    // The array carries the live Settings object, not a copy, so a value changed on the property
    // palette lands directly in what save and execute read. SafeArrayPutElement adds its own
    // reference for the array; the array then goes to the caller in the variant.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    const std::int32_t first = 0;
    SafeArrayPutElement(array, &first, mSettings->GetUnknown());
    objects->vt = VT_ARRAY | VT_UNKNOWN;
    objects->parray = array;
    return S_OK;
  }
  HRESULT beginEdit() override
  {
    toolLog().push_back("begin edit");
    return S_OK;
  }
  HRESULT checkCatalogItem(IUnknown*, std::int32_t, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT endEdit(std::int16_t) override
  {
    toolLog().push_back("end edit");
    return S_OK;
  }
  HRESULT connectProperties() override { return S_OK; }
  HRESULT getDropTarget(IUnknown** target) override
  {
    // Both interface bases lead to QueryInterface, so the cast chooses the one to call through.
    // The reference it adds belongs to the caller.
    return static_cast<IKymoTool*>(this)->QueryInterface(IDropTarget::iid,
                                                         reinterpret_cast<void**>(target));
  }
  HRESULT buildContextMenu(std::int32_t, HMENU, UINT, UINT, std::int32_t*) override
  {
    return E_NOTIMPL;
  }
  HRESULT queryValue(std::int32_t, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT invokeContextCommand(UINT, HWND) override { return E_NOTIMPL; }
  HRESULT acceptObject(IUnknown*, std::int32_t*, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT copyDependencies(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT takeText(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT attachWindow(HWND, IUnknown*) override { return E_NOTIMPL; }
  HRESULT refresh() override { return E_NOTIMPL; }
  HRESULT getToolObject(IUnknown**) override { return E_NOTIMPL; }

  HRESULT DragEnter(IDataObject* data, DWORD, POINTL, DROPEFFECT* effect) override
  {
    // Only the answer counts here and the ids are thrown away; Drop reads them again. Objects are
    // tried first, and the file name is asked for only when the data holds no usable object block.
    // A drag with neither gets DROPEFFECT_NONE.
    std::vector<KyDbObjectId> ids;
    *effect = kytcDraggedObjects(data, ids) || !kytcDraggedFile(data).empty() ? DROPEFFECT_COPY
                                                                              : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DROPEFFECT*) override { return S_OK; }
  HRESULT DragLeave() override
  {
    // Logged so that a test can count the drags that were turned away: each one must end in
    // DragLeave and not in Drop.
    toolLog().push_back("left");
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD, POINTL, DROPEFFECT*) override
  {
    // Two dragged lines give the name "2 objects"; the file "/plans/ground floor.qdf" gives its
    // stem, "ground floor". The new name is what the tests look at to see that a drop got through.
    std::vector<KyDbObjectId> ids;
    const std::string name = kytcDraggedObjects(data, ids)
                                 ? std::to_string(ids.size()) + " objects"
                                 : fs::path(kytcDraggedFile(data)).stem().string();
    mItem->SetName(CComBSTR::fromUtf8(name));
    return S_OK;
  }

private:
  // Made together with the tool, so load, save and execute can use the settings without a null
  // check, and two tools do not share them.
  CComPtr<CComObject<Settings>> mSettings = CComObject<Settings>::create();
  CComPtr<IKyTcCatalogItem> mItem;
};

class TestStockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  // Each call makes a new tool with settings of its own. Detach gives up the smart pointer's
  // reference without releasing it, so the object outlives this call and the caller has to release
  // it.
  HRESULT CreateTool(IUnknown** tool) override
  {
    *tool = CComObject<TestTool>::create().Detach()->GetUnknown();
    return S_OK;
  }
};

// A file that can't be opened reads as empty text, so a save that wrote nothing shows up as a
// failed comparison.
std::string readFile(const fs::path& file)
{
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& text)
{
  fs::create_directories(file.parent_path());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a test loads it.
  std::ofstream(file) << text;
}

/// A picture as a PNG file: one of the library's shared pictures.
void writePng(const fs::path& file)
{
  fs::create_directories(file.parent_path());
  fs::copy_file(fs::path(KY_TEST_PICTURE), file, fs::copy_options::overwrite_existing);
}

/// A catalog folder with a palette file of two test tools, the first with an
/// image and a dependency inside the catalog.
class KyTcCatalogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    kyComRegisterClass(kTestStockTool, "", [](REFIID iid, void** object) {
      return CComObject<TestStockTool>::create()->QueryInterface(iid, object);
    });
    // The catalog root is shared by the whole process. With none set, the folder of the loaded
    // palette file bounds its paths, and most cases here rely on that.
    kytcSetCatalogRoot({});
    // Process id and test name keep tests that run at the same time out of each other's folders.
    // What an earlier run may have left under the same name is removed below.
    mRoot = fs::temp_directory_path() /
            ("kytc-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mRoot);
    fs::create_directories(mRoot / "images");
    writePng(mRoot / "images" / "wall.png");
    writeFile(mRoot / "palette.xml", kPalette);
    toolLog().clear();
    // Taken before any palette is loaded, so the tests can state bitmap counts relative to it and
    // TearDown can expect exactly this number again.
    mLiveGdi = kyGdiLiveObjectCount();
  }
  void TearDown() override
  {
    // The palette has to let go of its tools first: their images hold the bitmaps counted below,
    // and their class is unregistered after that.
    kytcPalette().clear();
    kyedSetIUnknownForCurrentCommand(nullptr);
    EXPECT_EQ(kyGdiLiveObjectCount(), mLiveGdi) << "tool images let go of their bitmaps";
    kyComUnregisterClass(kTestStockTool);
    kytcSetCatalogRoot({});
    fs::remove_all(mRoot);
  }
  bool load(const fs::path& file)
  {
    // Emptied so that a message left by an earlier refusal is not taken for one of this load.
    mWhy.clear();
    return kytcPalette().load(file, mWhy);
  }
  // Entries are counted from 1, as in the "tool 1" of the load messages.
  std::string nameOf(std::size_t n) const
  {
    CComBSTR name;
    kytcPalette().entry(n)->item->GetName(&name);
    return utf8(name.view());
  }

  // Written exactly as save writes it, down to the indentation and the empty elements, because
  // tests compare saved files with it character by character. Other tests search it for pieces
  // such as "0.25" and replace the first match, and one expects an error at a byte offset, so a
  // change here reaches into them.
  static constexpr const char* kPalette = R"(<?xml version="1.0"?>
<ToolPalette Name="Walls">
  <Tool ID="{0C38C06E-67AF-49CE-B393-AD1D13A429A5}">
    <Name>Wall</Name>
    <Description>A wall of the standard style</Description>
    <StockToolRef idValue="{D78CAD70-E475-4530-9E6D-711D54F81A31}" />
    <Image src="images/wall.png" />
    <Data>
      <Command>WALLADD</Command>
      <Width>0.25</Width>
    </Data>
    <CustomData>
      <Dependencies base=".">
        <Dependency href="styles/walls.qdf" />
      </Dependencies>
    </CustomData>
  </Tool>
  <Tool ID="{2FC55FE0-2DDA-4812-81B6-948E1BD32F18}">
    <Name>Door</Name>
    <Description></Description>
    <StockToolRef idValue="{D78CAD70-E475-4530-9E6D-711D54F81A31}" />
    <Data>
      <Command>DOORADD</Command>
      <Width>0.9</Width>
    </Data>
    <CustomData />
  </Tool>
</ToolPalette>
)";

  fs::path mRoot;
  std::string mWhy;
  DWORD mLiveGdi = 0;
};

TEST_F(KyTcCatalogTest, APaletteSavedAndLoadedAgainIsEqual)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  ASSERT_EQ(kytcPalette().size(), 2u);
  EXPECT_EQ(nameOf(1), "Wall");
  EXPECT_EQ(nameOf(2), "Door");
  CComPtr<IUnknown> image;
  ASSERT_EQ(kytcPalette().entry(1)->item->GetImage(&image), S_OK);
  EXPECT_NE(image.p, nullptr);
  ASSERT_TRUE(kytcPalette().save(mRoot / "saved.xml", mWhy)) << mWhy;
  EXPECT_EQ(readFile(mRoot / "saved.xml"), kPalette);
  // The saved file lies in the same folder as the first, so its relative image path still leads to
  // the picture.
  ASSERT_TRUE(load(mRoot / "saved.xml")) << mWhy;
  ASSERT_TRUE(kytcPalette().save(mRoot / "again.xml", mWhy)) << mWhy;
  EXPECT_EQ(readFile(mRoot / "again.xml"), kPalette);
}

TEST_F(KyTcCatalogTest, AToolWithoutCustomDataIsSavedWithAnEmptyOne)
{
  std::string text = kPalette;
  // Takes the element off the second tool only; the first has a CustomData with content. The load
  // has to supply an empty one, so the saved text equals kPalette again.
  text.erase(text.find("    <CustomData />\n"), std::string("    <CustomData />\n").size());
  writeFile(mRoot / "bare.xml", text);
  ASSERT_TRUE(load(mRoot / "bare.xml")) << mWhy;
  pugi::xml_node customData;
  ASSERT_EQ(kytcPalette().entry(2)->item->GetCustomData(&customData), S_OK);
  EXPECT_STREQ(customData.name(), "CustomData");
  ASSERT_TRUE(kytcPalette().save(mRoot / "saved.xml", mWhy)) << mWhy;
  EXPECT_EQ(readFile(mRoot / "saved.xml"), kPalette);
}

TEST_F(KyTcCatalogTest, TheCatalogManagerFindsItemsByIdAndKnowsTheRoot)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  GUID id{};
  kyGuidFromText("{2FC55FE0-2DDA-4812-81B6-948E1BD32F18}", &id);
  // Pointers are compared: the manager has to hand out the palette's own item, not another with
  // the same id.
  EXPECT_EQ(KyTcGetManager()->findItem(id).p, kytcPalette().entry(2)->item.p);
  EXPECT_EQ(KyTcGetManager()->findItem(GUID_NULL).p, nullptr);
  EXPECT_EQ(KyTcGetManager()->GetCatalogPath(), fs::weakly_canonical(mRoot));
  pugi::xml_node customData;
  ASSERT_EQ(kytcPalette().entry(1)->item->GetCustomData(&customData), S_OK);
  EXPECT_STREQ(customData.child("Dependencies").child("Dependency").attribute("href").value(),
               "styles/walls.qdf");
}

TEST_F(KyTcCatalogTest, DamagedFilesAndEscapingPathsAreRefusedAndNothingIsLoaded)
{
  // A good palette is loaded first so that every refusal below can be checked to leave its two
  // tools in place.
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  const std::string text = kPalette;
  // Only the first match is replaced, so a change to the stock tool id concerns tool 1 alone. If
  // the text to replace is gone from kPalette, replace throws and the test fails instead of
  // quietly testing an unchanged palette.
  const auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string out = text;
    out.replace(out.find(from), from.size(), to);
    return out;
  };
  // Each case damages one thing, so the message can be compared in full. The cut falls at half the
  // length of kPalette, which fixes the byte in its message. palette.xml as an image lies inside
  // the root and exists, so only the PNG check can refuse it. The sibling folder has the root's
  // name plus an "x": comparing paths as plain text prefixes would let it in, comparing them part
  // by part does not.
  const struct {
    const char* name;
    std::string xml;
    std::string why;
  } cases[] = {
      {"cutShort", text.substr(0, text.size() / 2),
       ": damaged XML at byte 408: Error parsing start element tag"},
      {"notAPalette", "<Tools/>", ": no ToolPalette element"},
      {"noId", replaced("ID=\"{0C38C06E-67AF-49CE-B393-AD1D13A429A5}\"", ""),
       ": tool 1: no ID of its own"},
      {"sameIdTwice",
       replaced("{2FC55FE0-2DDA-4812-81B6-948E1BD32F18}", "{0C38C06E-67AF-49CE-B393-AD1D13A429A5}"),
       ": tool 2: no ID of its own"},
      {"noStockTool", replaced("idValue=\"{D78CAD70-E475-4530-9E6D-711D54F81A31}\"", ""),
       ": tool 1: no stock tool"},
      {"unknownToolClass",
       replaced("{D78CAD70-E475-4530-9E6D-711D54F81A31}", "{D26C3B00-3B56-4604-AE04-170A7D6F9A70}"),
       ": tool 1: no tool class {D26C3B00-3B56-4604-AE04-170A7D6F9A70}"},
      {"imageAbove", replaced("images/wall.png", "../wall.png"),
       ": tool 1: path \"../wall.png\" leads outside the catalog root"},
      {"imageAbsolute", replaced("images/wall.png", "/etc/passwd"),
       ": tool 1: path \"/etc/passwd\" leads outside the catalog root"},
      {"dependencyWithBackslashes", replaced("styles/walls.qdf", "..\\..\\x.qdf"),
       ": tool 1: path \"..\\..\\x.qdf\" leads outside the catalog root"},
      {"dependencyBaseAbove", replaced("base=\".\"", "base=\"../..\""),
       ": tool 1: path \"styles/walls.qdf\" leads outside the catalog root"},
      {"siblingWithTheRootsName",
       replaced("images/wall.png", "../" + mRoot.filename().string() + "x/w.png"),
       ": tool 1: path \"../" + mRoot.filename().string() +
           "x/w.png\" leads outside the catalog root"},
      {"imageNoPng", replaced("images/wall.png", "palette.xml"),
       ": tool 1: image \"" + (mRoot / "palette.xml").string() + "\" is no PNG file"},
      {"settingsRefused", replaced("<Width>0.9</Width>", "<Width>-1</Width>"),
       ": tool 2: its settings were refused"},
  };
  for (const auto& c : cases) {
    // Written beside the good palette, so the root and the relative image path are the same and
    // only the damage can cause the refusal.
    const fs::path file = mRoot / (std::string(c.name) + ".xml");
    writeFile(file, c.xml);
    EXPECT_FALSE(load(file)) << c.name;
    EXPECT_EQ(mWhy, file.string() + c.why) << c.name;
    EXPECT_EQ(kytcPalette().size(), 2u) << c.name;
    EXPECT_EQ(nameOf(1), "Wall") << c.name;
  }
  EXPECT_FALSE(load(mRoot / "missing.xml"));
  EXPECT_NE(mWhy.find("No such file or directory"), std::string::npos) << mWhy;
}

TEST_F(KyTcCatalogTest, TheRegistrysContentRootBoundsThePaths)
{
  fs::create_directories(mRoot / "inner");
  writeFile(mRoot / "inner" / "palette.xml", std::string(kPalette));
  fs::create_directories(mRoot / "inner" / "images");
  writePng(mRoot / "inner" / "images" / "wall.png");
  // Paths are resolved from the palette's folder but bounded by this root. "images/wall.png"
  // becomes inner/images/wall.png and is inside; "styles/walls.qdf" becomes inner/styles/walls.qdf
  // and is outside, so the message names the dependency. With mRoot as the root both are inside.
  kytcSetCatalogRoot(mRoot / "inner" / "images");
  EXPECT_EQ(kytcCatalogRoot(mRoot), fs::weakly_canonical(mRoot / "inner" / "images"));
  EXPECT_FALSE(load(mRoot / "inner" / "palette.xml"));
  EXPECT_NE(mWhy.find("\"styles/walls.qdf\" leads outside"), std::string::npos) << mWhy;
  kytcSetCatalogRoot(mRoot);
  EXPECT_TRUE(load(mRoot / "inner" / "palette.xml")) << mWhy;
}

TEST_F(KyTcCatalogTest, ContentPathsStayInsideTheRoot)
{
  // The temporary folder may be reached through a symbolic link, so the root is resolved before
  // paths are measured against it.
  const fs::path root = fs::weakly_canonical(mRoot);
  // What counts is where the path ends up, not whether it contains "..": "./a/../b.png" comes down
  // to b.png in the root, while "a/../../b.png" climbs one folder above it. None of these files
  // exist, so the answer can't depend on the disk holding them.
  const struct {
    const char* name;
    const char* href;
    bool inside;
  } cases[] = {
      {"plain", "a/b.png", true},
      {"dotted", "./a/../b.png", true},
      {"backslashes", "a\\b.png", true},
      {"up", "../b.png", false},
      {"upAndBack", "a/../../b.png", false},
      {"absolute", "/tmp/b.png", false},
      {"theRootItself", ".", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!kytcContentPath(root, root, c.href).empty(), c.inside) << c.name;
  EXPECT_TRUE(kytcContentPath({}, root, "a.png").empty()) << "no root, nothing inside";
}

TEST_F(KyTcCatalogTest, AClickRunsTheToolsCommand)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  EXPECT_EQ(kytcPalette().click(2), S_OK);
  EXPECT_EQ(kytcPalette().click(1), S_OK);
  // With two tools, 3 is just past the end and 0 just before the start. The log below shows that
  // neither ran anything.
  EXPECT_EQ(kytcPalette().click(3), E_INVALIDARG);
  EXPECT_EQ(kytcPalette().click(0), E_INVALIDARG);
  EXPECT_EQ(toolLog(), (std::vector<std::string>{"run DOORADD", "run WALLADD"}));
}

TEST_F(KyTcCatalogTest, EditingShowsTheSettingsOnThePaletteAndSavingKeepsThem)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  ASSERT_EQ(kytcPalette().beginEdit(1), S_OK);
  // Starts as false so that the true value read below must come from the palette set.
  VARIANT_BOOL visible = VARIANT_FALSE;
  kyppPaletteSet().get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
  EXPECT_EQ(kyppDump(kyppRows()), "Command\n  Command = WALLADD\n  Width = 0.25\n");
  // The text becomes a double in Settings, and save turns it back into the shortest text, so the
  // file holds 0.3 and not a longer run of digits.
  ASSERT_EQ(kyppSetValue("Width", "0.3"), "");
  ASSERT_EQ(kytcPalette().endEdit(1), S_OK);
  EXPECT_TRUE(kyppRows().empty()) << "the palette lets go of the tool's settings";
  EXPECT_EQ(toolLog(), (std::vector<std::string>{"begin edit", "end edit"}));
  ASSERT_TRUE(kytcPalette().save(mRoot / "edited.xml", mWhy)) << mWhy;
  std::string want = kPalette;
  want.replace(want.find("0.25"), 4, "0.3");
  EXPECT_EQ(readFile(mRoot / "edited.xml"), want);
  // The palette set is shared by the tests, and beginEdit made it visible; hidden again, it does
  // not carry over into the next one.
  kyppPaletteSet().put_Visible(VARIANT_FALSE);
}

TEST_F(KyTcCatalogTest, AToolThatCantSaveItsSettingsStopsTheSave)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  ASSERT_EQ(kytcPalette().beginEdit(2), S_OK);
  // The property takes -1, and ending the edit succeeds too; only the tool's save refuses it. Tool
  // 1 could be saved, yet no file may appear, so a failure in one tool must not leave half a
  // palette on disk.
  ASSERT_EQ(kyppSetValue("Width", "-1"), "");
  ASSERT_EQ(kytcPalette().endEdit(2), S_OK);
  EXPECT_FALSE(kytcPalette().save(mRoot / "unsaved.xml", mWhy));
  EXPECT_EQ(mWhy, (mRoot / "unsaved.xml").string() + ": tool 2 could not save its settings");
  EXPECT_FALSE(fs::exists(mRoot / "unsaved.xml"));
  kyppPaletteSet().put_Visible(VARIANT_FALSE);
}

TEST_F(KyTcCatalogTest, CatalogItemsKeepTheirSourceAndRefreshSwitches)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  IKyTcCatalogItem& item = *kytcPalette().entry(1)->item;
  // Both flags start as true so that the false values below prove that GetRefresh wrote them.
  VARIANT_BOOL refresh = VARIANT_TRUE;
  VARIANT_BOOL automatic = VARIANT_TRUE;
  ASSERT_EQ(item.GetRefresh(&refresh, &automatic), S_OK);
  EXPECT_EQ(refresh, VARIANT_FALSE);
  EXPECT_EQ(automatic, VARIANT_FALSE);
  // VARIANT_TRUE is -1, so 1 is a true value of another form; it has to be read back as -1.
  ASSERT_EQ(item.SetRefresh(1, 0), S_OK);
  ASSERT_EQ(item.GetRefresh(&refresh, &automatic), S_OK);
  EXPECT_EQ(refresh, VARIANT_TRUE) << "any true value reads as VARIANT_TRUE";
  EXPECT_EQ(automatic, VARIANT_FALSE);
  GUID source{};
  kyGuidFromText("{89987132-4D0D-45A1-B333-525036C7EFE0}", &source);
  ASSERT_EQ(item.SetSource(CComBSTR(u"file:///catalogs/walls.xml"), source), S_OK);
  CComBSTR url;
  GUID id{};
  ASSERT_EQ(item.GetSource(&url, &id), S_OK);
  EXPECT_EQ(url.view(), u"file:///catalogs/walls.xml");
  EXPECT_EQ(id, source);
  CComBSTR unused;
  EXPECT_EQ(item.GetSource(&unused, nullptr), E_POINTER);
  EXPECT_EQ(item.GetSource(nullptr, &id), E_POINTER);
  EXPECT_EQ(item.GetRefresh(&refresh, nullptr), E_POINTER);
  EXPECT_EQ(item.GetID(nullptr), E_POINTER);
}

TEST_F(KyTcCatalogTest, ImagesAreCountedWhileLoadedAndFreedWithTheirTools)
{
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  EXPECT_EQ(kyGdiLiveObjectCount(), mLiveGdi + 1) << "one tool has an image";
  // The count stays at one above the start: the new palette adds a bitmap and the replaced one
  // frees its own.
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  EXPECT_EQ(kyGdiLiveObjectCount(), mLiveGdi + 1) << "the palette before let go of its image";
  CComPtr<IKyTcToolImage> image;
  ASSERT_EQ(CoCreateInstance(CLSID_KyTcToolImage, nullptr, CLSCTX_INPROC_SERVER,
                             IKyTcToolImage::iid, reinterpret_cast<void**>(&image)),
            S_OK);
  ASSERT_EQ(image->Load(CComBSTR::fromUtf8((mRoot / "images" / "wall.png").string())), S_OK);
  ASSERT_EQ(image->Load(CComBSTR::fromUtf8((mRoot / "images" / "wall.png").string())), S_OK);
  // One bitmap belongs to the palette's first tool and one to this separate image, however often
  // it is loaded. The local pointer is released at the end of the test, before TearDown counts
  // again.
  EXPECT_EQ(kyGdiLiveObjectCount(), mLiveGdi + 2) << "a second load replaces the bitmap";
  EXPECT_EQ(image->Load(CComBSTR::fromUtf8((mRoot / "none.png").string())), E_FAIL);
  HBITMAP kept = nullptr;
  image->GetBitmap(&kept);
  EXPECT_NE(kept, nullptr) << "a failed load keeps the picture";
  // The first call passes a real image with the size 32, the second the size 64 with a catalog
  // item where an image belongs; both are turned down as bad arguments.
  EXPECT_EQ(kytcPalette().entry(2)->item->SetImage(32, 32, image), E_INVALIDARG);
  EXPECT_EQ(kytcPalette().entry(2)->item->SetImage(64, 64, kytcPalette().entry(2)->item),
            E_INVALIDARG);
}

TEST_F(KyTcCatalogTest, ThePalettesWindowShowsWhileItHoldsTools)
{
  EXPECT_EQ(KyTcUiGetToolPaletteWindow(), nullptr);
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  HWND shown = KyTcUiGetToolPaletteWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(IsWindowVisible(shown));
  char caption[32] = {};
  GetWindowText(shown, caption, sizeof caption);
  EXPECT_STREQ(caption, "Tool Palettes");
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  EXPECT_EQ(KyTcUiGetToolPaletteWindow(), shown) << "one window for the palette";
  writeFile(mRoot / "damaged.xml", "<ToolPalette><Tool");
  EXPECT_FALSE(load(mRoot / "damaged.xml"));
  EXPECT_EQ(KyTcUiGetToolPaletteWindow(), shown) << "a refused file keeps what was shown";
  // A palette without tools is valid and loads, but it takes the window down, unlike the damaged
  // file before it, which changes nothing.
  writeFile(mRoot / "empty.xml", "<ToolPalette Name=\"Empty\"/>");
  ASSERT_TRUE(load(mRoot / "empty.xml")) << mWhy;
  EXPECT_EQ(KyTcUiGetToolPaletteWindow(), nullptr);
  EXPECT_FALSE(IsWindow(shown));
  ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  kytcPalette().clear();
  EXPECT_EQ(KyTcUiGetToolPaletteWindow(), nullptr);
}

/// Objects of an open drawing dragged onto a tool.
class KyTcDropTest : public KyTcCatalogTest {
protected:
  void SetUp() override
  {
    // The base comes first: it registers the tool class and writes the palette that the load at
    // the end needs.
    KyTcCatalogTest::SetUp();
    mDoc = kyDocManagerPtr()->newDocument();
    KyDbDatabase* db = mDoc->database();
    for (int i = 0; i < 2; ++i) {
      // The guard lives for one turn of the loop, so the model space is closed again before the
      // drawing is used for a drag.
      KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
      KyDbObjectId id;
      space->appendKyDbEntity(
          id, std::make_unique<KyDbLine>(KyGePoint3d(0, i, 0), KyGePoint3d(1, i, 0)));
      mIds.push_back(id);
    }
    ASSERT_TRUE(load(mRoot / "palette.xml")) << mWhy;
  }
  void TearDown() override
  {
    // The drawing is closed while the palette is still loaded, so the tools must not depend on it
    // after a drop.
    kyDocManagerPtr()->closeDocument(mDoc);
    KyTcCatalogTest::TearDown();
  }
  // A plain pointer with no ownership; it is valid until TearDown closes the document.
  KyApDocument* mDoc = nullptr;
  std::vector<KyDbObjectId> mIds;
};

TEST_F(KyTcDropTest, ObjectsOfAnOpenDrawingAreTaken)
{
  DROPEFFECT effect = DROPEFFECT_NONE;
  ASSERT_EQ(kytcPalette().drop(1, kytcObjectDrag(mDoc->database(), mIds), effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(nameOf(1), "2 objects");
  ASSERT_EQ(kytcPalette().drop(2, kytcFileDrag("/plans/ground floor.qdf"), effect), S_OK);
  EXPECT_EQ(nameOf(2), "ground floor");
  // Filled beforehand to show that the call empties the list. True with no ids means the drag
  // names an open drawing but no objects in it.
  std::vector<KyDbObjectId> ids = mIds;
  EXPECT_TRUE(kytcDraggedObjects(kytcObjectDrag(mDoc->database(), {}), ids))
      << "a drag of no objects of an open drawing names none";
  EXPECT_TRUE(ids.empty());
}

TEST_F(KyTcDropTest, ADragOfNoOpenDrawingIsRefusedBeforeUse)
{
  // A database that belongs to no open document. The drag below carries valid ids of the open
  // drawing but names this one, and must be refused for that alone.
  KyDbDatabase closed;
  KyDbObjectId stranger;
  const auto forged = [](std::vector<BYTE> bytes) {
    auto drag = CComObject<KyWinDataObject>::create();
    drag->set(static_cast<CLIPFORMAT>(kytcObjectFormat()), std::move(bytes));
    return CComPtr<IDataObject>(drag.p);
  };
  std::vector<BYTE> whole;
  {
    // A valid block serves as the pattern, so each altered copy differs from it in one place only.
    const std::vector<BYTE> bytes = kyWinDataBytes(kytcObjectDrag(mDoc->database(), mIds),
                                                   static_cast<CLIPFORMAT>(kytcObjectFormat()));
    whole = bytes;
  }
  std::vector<BYTE> moreCounted = whole;
  // The offsets follow the layout of the block made by kytcObjectDrag: the count at byte 8, a
  // handle from byte 16. The count goes from 2 to 3 with only two handles present. If that layout
  // changes, these offsets have to change with it.
  moreCounted[8] = 3;
  std::vector<BYTE> unknownHandle = whole;
  unknownHandle[16] = 0xFF;
  unknownHandle[17] = 0xFF;
  const struct {
    const char* name;
    CComPtr<IDataObject> drag;
  } cases[] = {
      {"drawingNotOpen", kytcObjectDrag(&closed, mIds)},
      {"shortBlock", forged({1, 2, 3})},
      {"cutHandle", forged(std::vector<BYTE>(whole.begin(), whole.end() - 1))},
      {"countPastTheHandles", forged(moreCounted)},
      {"unknownHandle", forged(unknownHandle)},
      {"nothingOfTheFormat", CComObject<KyWinDataObject>::create().p},
  };
  for (const auto& c : cases) {
    // The list starts with one id and the effect below with COPY, so a refusal has to clear both
    // and can't pass by leaving them alone.
    std::vector<KyDbObjectId> ids = {stranger};
    EXPECT_FALSE(kytcDraggedObjects(c.drag, ids)) << c.name;
    EXPECT_TRUE(ids.empty()) << c.name;
    DROPEFFECT effect = DROPEFFECT_COPY;
    EXPECT_EQ(kytcPalette().drop(1, c.drag, effect), S_FALSE) << c.name;
    EXPECT_EQ(effect, DROPEFFECT_NONE) << c.name;
    EXPECT_EQ(nameOf(1), "Wall") << c.name;
  }
  // Nothing else in this test writes to the log, so its six entries are the DragLeave calls, one
  // for each of the six cases.
  EXPECT_EQ(toolLog().size(), std::size(cases)) << "each refused drag left the tool";
}

} // namespace
