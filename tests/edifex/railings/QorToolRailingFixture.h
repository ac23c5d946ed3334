// QorToolRailingFixture.h - a drawing with a palette of one railing tool
// loaded from given data, and what the tests read back of the tool.
#pragma once
#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyDbPolyline.h"
#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorRailingAnchors.h"
#include "QorRailingAutomation.h"
#include "QorSpaces.h"
#include "QorStairShape.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolRailing.h"
#include "QorUiPromptRailingCreateEx.h"

// Test base for the railing tool. A test loads a palette from XML with loadTool, acts on the tool
// it returns, and reads the result back through the static helpers: the saved XML, the settings,
// the creation values, the held railing or the context menu. Palette, pending tool and window
// driver are shared by the whole process, so they are reset around each test, and files go into a
// temporary folder that is removed afterwards.
class QorToolRailingTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    // The pending tool is dropped before the palette is cleared, so the document does not keep
    // pointing at a tool whose palette is gone. The base teardown comes last because mDocument is
    // still needed here.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  // The process id in the name keeps test processes that run side by side out of each other's
  // files. Within one process the path is the same at every call.
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-railing-tool-test-" + std::to_string(getpid()));
  }
  static KyDbObjectId addStyle(KyDbDatabase* db, const char* name)
  {
    QorDictRailingStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  // Gives a default-constructed id when the drawing has no railing style dictionary.
  KyDbObjectId styleOfDrawing(const char* name) const
  {
    QorDictRailingStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(true))
      styles.getAt(name, id);
    return id;
  }
  /// A drawing of its own with the railing style, saved; its path.
  std::string styleDrawing(const char* file, const char* style)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    addStyle(other->database(), style);
    const std::string path = (folder() / file).string();
    EXPECT_EQ(other->database()->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    // The test's own drawing is made active again, so commands run after this do not depend on
    // which document the close left current.
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// The first tool of a palette of one railing tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "railings.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before load reads it. The data is inserted as it stands and must be well-formed XML.
    std::ofstream(file) << "<ToolPalette Name=\"Railings\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000D1}\"><Name>Railing</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorRailingToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // No reference is added for the caller, so the pointer is to be used while the palette holds
    // the tool.
    return kytcPalette().entry(1)->tool;
  }
  // The casts are unchecked, so the tool must be one of class kQorRailingToolClass, as loadTool
  // makes it.
  static QorToolRailing* railingTool(IKymoTool* tool)
  {
    return static_cast<QorToolRailing*>(static_cast<QorToolBase*>(tool));
  }
  /// The "QorDbRailing" element the tool writes, as text.
  static std::string savedRailing(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    if (pugi::xml_node railing = node.child("QorDbRailing"))
      railing.print(text, "", pugi::format_raw);
    return text.str();
  }
  static std::string styleName(IKymoTool* tool)
  {
    return railingTool(tool)->settings()->textProperty(kQorRailingStyleName);
  }
  /// The creation value while the tool carries it; NaN when it does not.
  static double placement(IKymoTool* tool, QorToolRailing::Placement value)
  {
    CComPtr<IUnknown> held;
    railingTool(tool)->propertyStateInterface(held, false);
    IDynamicProperty2* property = railingTool(tool)->placementProperty(value);
    CComVariant read, number;
    if (!property || railingTool(tool)->isPropertyObjectFlagged(property) ||
        FAILED(property->GetCurrentValueData(held, &read)) ||
        FAILED(VariantChangeType(&number, &read, 0, VT_R8)))
      return std::nan("");
    return number.dblVal;
  }
  // Null when the state has no object holder, when the holder fails to give its object, or when
  // that object is not a railing.
  static QorDbRailing* heldRailing(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    railingTool(tool)->propertyStateInterface(held, false);
    KyDbObject* object = nullptr;
    CComPtr<IKyaDbObjectHolder> holder = kyComQuery<IKyaDbObjectHolder>(held);
    if (!holder || FAILED(holder->heldObject(&object)))
      return nullptr;
    return QorDbRailing::cast(object);
  }
  /// The item with that text in the menu of that kind (and its sub-menus);
  /// 0 without one. `inSubmenu` tells where it was.
  static UINT menuItem(IKymoTool* tool, unsigned text, std::int32_t kind, bool* inSubmenu = nullptr)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(kind, menu, 300, 999, &extra);
    UINT found = 0;
    // Items are read by position, as their ids are what is being looked for. The search does not
    // stop at a match, so a later one wins, and inSubmenu is left untouched when there is none.
    const auto look = [&](HMENU in, bool sub) {
      for (int i = 0; i < GetMenuItemCount(in); ++i) {
        char shown[128] = {};
        GetMenuString(in, static_cast<UINT>(i), shown, sizeof shown, MF_BYPOSITION);
        if (shown == qorEdifexText(text)) {
          found = GetMenuItemID(in, i);
          if (inSubmenu)
            *inSubmenu = sub;
        }
      }
    };
    // The top level comes first, then one level of sub-menus; anything nested deeper is not
    // searched. Destroying the menu afterwards takes its sub-menus with it.
    look(menu, false);
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      if (HMENU sub = GetSubMenu(menu, i))
        look(sub, true);
    DestroyMenu(menu);
    return found;
  }
  KyDbObjectIdArray railings() const
  {
    KyDbObjectIdArray found;
    // Covers the current space alone. Entities of another type fail to open as QorDbRailing and
    // are skipped, so a polyline lying beside the railing is not counted.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    return found;
  }
  /// The one railing "QorRailingToolToPline" made of a polyline 4000 along x.
  KyDbObjectId convertedLine()
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {4000, 0});
    const KyDbObjectId line = add(std::move(polyline));
    // The polyline is named to the command by its handle. The drawing must hold no railing
    // beforehand, since the count below takes in every railing of the space.
    const std::string said = runCommand("QorRailingToolToPline", {line.handle().text(), "", "N"});
    const KyDbObjectIdArray made = railings();
    EXPECT_EQ(made.size(), 1u) << said;
    return made.empty() ? KyDbObjectId() : made.front();
  }
  // Searches the register by dictionary name, not by a fixed index, so the order of registration
  // does not matter. Rows that cannot be read are passed over, and null means the railing styles
  // are not registered.
  static const QorStyleRegisterData* railingStyleKind()
  {
    for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
      if (const QorStyleRegisterData* row = nullptr;
          qorStyleRegister().getRegistration(i, row) &&
          row->dictionaryName() == QorDictRailingStyle::kName)
        return row;
    return nullptr;
  }
};
