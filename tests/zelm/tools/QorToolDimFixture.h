// QorToolDimFixture.h - a dimension tool loaded from a palette file of its
// own, the drawings its style comes from, and what it writes back.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorPanelsDocReactor.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolDim.h"
#include "QorUiPromptDimCreate.h"
#include "QorZelmModuleTest.h"

// Builds a dimension tool the way a palette does: the tool's XML is written to a palette file, the
// file is loaded, and the tool is taken from the palette. Drawings that supply styles are saved in
// a folder belonging to the test, while mDocument is the drawing the tool works in. Helpers then
// read back what the tool holds, saves and shows in its menus. The palette and the window driver
// are shared between tests, so TearDown() empties both and removes the folder.
class QorToolDimTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    // The driver is one shared instance; resetting it here and in TearDown() keeps scripted clicks
    // from reaching another test.
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
    mDocument = kyDocManagerPtr()->newDocument("plan.qdf");
    mOutput.take();
  }
  void TearDown() override
  {
    // Comes before clear(), so that the document does not keep a pending tool the palette has
    // dropped.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorZelmModuleTest::TearDown();
  }
  KyDbDatabase* drawing() const { return mDocument->database(); }
  static std::filesystem::path folder()
  {
    // The process id keeps test runs going on at the same time out of each other's files.
    return std::filesystem::temp_directory_path() /
           ("qor-dim-tool-test-" + std::to_string(getpid()));
  }
  static KyDbObjectId addStyle(KyDbDatabase* db, const char* name)
  {
    QorDictDimensionStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId styleOfDrawing(const char* name) const
  {
    QorDictDimensionStyle styles(drawing());
    KyDbObjectId id;
    // Without a usable dictionary the id stays null, which the tests read as a missing style.
    if (styles.isValid(true))
      styles.getAt(name, id);
    return id;
  }
  /// A drawing of its own with the dimension style, saved; its path.
  std::string styleDrawing(const char* file, const char* style)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    addStyle(other->database(), style);
    const std::string path = (folder() / file).string();
    EXPECT_EQ(other->database()->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    // Opening and closing the other drawing changes the active one, and the tests go on in
    // mDocument.
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// The palette file of one dimension tool whose data is `data`.
  std::filesystem::path paletteFile(const std::string& data) const
  {
    const std::filesystem::path file = folder() / "dimensions.xml";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded. The data goes in unescaped and must be well-formed XML.
    std::ofstream(file) << "<ToolPalette Name=\"Dimensions\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E1}\"><Name>Dimension</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorDimToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    return file;
  }
  IKymoTool* loadTool(const std::string& data)
  {
    std::string why;
    if (!kytcPalette().load(paletteFile(data), why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // The file's single tool is entry 1, the index the tests also pass to drop().
    return kytcPalette().entry(1)->tool;
  }
  static QorToolDim* dimTool(IKymoTool* tool)
  {
    // Nothing is checked at run time; the cast holds because paletteFile() names the dimension
    // tool's class.
    return static_cast<QorToolDim*>(static_cast<QorToolBase*>(tool));
  }
  /// The "QorDbDimensionGroup" element the tool writes, as text.
  static std::string savedGroup(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    // Raw format adds no indents or line breaks, so the text can be compared with the XML given to
    // loadTool(). A tool that writes no such element gives an empty text.
    if (pugi::xml_node group = node.child("QorDbDimensionGroup"))
      group.print(text, "", pugi::format_raw);
    return text.str();
  }
  static std::string styleName(IKymoTool* tool)
  {
    return dimTool(tool)->settings()->textProperty(kQorDimensionStyleName);
  }
  /// The item with that text in the menu of that kind (and its sub-menus); 0 without one.
  static UINT menuItem(IKymoTool* tool, unsigned text, std::int32_t kind)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(kind, menu, 300, 999, &extra);
    UINT found = 0;
    // Compares the text shown with the loaded string and keeps the last match. Text over 127
    // characters is cut by the buffer and would not match.
    const auto look = [&](HMENU in) {
      for (int i = 0; i < GetMenuItemCount(in); ++i) {
        char shown[128] = {};
        GetMenuString(in, static_cast<UINT>(i), shown, sizeof shown, MF_BYPOSITION);
        if (shown == qorTazmirLoadString(text))
          found = GetMenuItemID(in, i);
      }
    };
    look(menu);
    // Goes one level down; menus inside a sub-menu are not looked at.
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      if (HMENU sub = GetSubMenu(menu, i))
        look(sub);
    // Destroys the sub-menus too, so callers get an id that outlives the menu.
    DestroyMenu(menu);
    return found;
  }
  // Must name an open document when TearDown() runs, so a test that closes it puts a new one here.
  KyApDocument* mDocument = nullptr;
};
