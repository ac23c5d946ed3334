// QorToolSpaceBoundaryTest.cpp - the space boundary tool on a palette: what
// its XML keeps and gives back, what clicking it or its menu entries types
// in the drawing, and the linework its conversion makes boundaries of.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "KyDbLine.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdifexModuleTest.h"
#include "QorSpaceAutomation.h"
#include "QorToolBase.h"
#include "QorToolSpaceBoundary.h"

namespace {

// Runs a boundary tool through the stages of its life: loaded from palette XML, saved again,
// clicked, used from its menu and given a dropped boundary. A test writes its data with
// loadTool(), which hands back the tool of the shared palette, and then looks at the settings, the
// saved element, the text queued in the drawing or the objects a command made. Menu ids come from
// menuItem() and go back to the tool through invokeContextCommand(). The palette outlives a single
// test, so TearDown() empties it before the folder and the document go.
class QorToolSpaceBoundaryTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    kytcPalette().clear();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    // The process id keeps test processes that run at the same time out of one another's folder.
    return std::filesystem::temp_directory_path() /
           ("qor-boundary-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one boundary tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "boundaries.xml";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the palette loads it. A second call overwrites the file of the first.
    std::ofstream(file) << "<ToolPalette Name=\"Boundaries\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000B1}\"><Name>Boundary</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorSpaceBoundaryToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // Index 1 is the tool, the same index the drop test gives to drop(). The pointer is meant for
    // use until the palette is cleared.
    return kytcPalette().entry(1)->tool;
  }
  static QorToolSpaceBoundary* boundaryTool(IKymoTool* tool)
  {
    // Neither cast is checked at run time. They hold because loadTool() writes the class id of the
    // boundary tool into the XML.
    return static_cast<QorToolSpaceBoundary*>(static_cast<QorToolBase*>(tool));
  }
  /// The "QorDbSpaceBoundary" element the tool writes, as text; empty without one.
  static std::string saved(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    // Raw format without indentation gives one unbroken string, which a test can compare whole
    // with the XML it loaded.
    if (pugi::xml_node boundary = node.child("QorDbSpaceBoundary"))
      boundary.print(text, "", pugi::format_raw);
    return text.str();
  }
  /// The item of the tool's menu of the kind with that text; 0 without one.
  static UINT menuItem(IKymoTool* tool, unsigned text, std::int32_t kind = 0)
  {
    // The menu is built afresh for each lookup and destroyed before the return; the id found is
    // still good for invokeContextCommand().
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(kind, menu, 300, 999, &extra);
    UINT found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      // Zeroed for each item, so an item that yields no text compares as an empty string and not
      // as the item before it.
      char shown[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), shown, sizeof shown, MF_BYPOSITION);
      if (shown == qorEdifexText(text))
        found = GetMenuItemID(menu, i);
    }
    DestroyMenu(menu);
    return found;
  }
};

// Written exactly as save() gives it back, in element order, attribute order and number format,
// because one test compares the whole string. The unit is not part of it, so callers put a Units
// element in front.
constexpr const char* kEveryBoundaryValue =
    "<QorDbSpaceBoundary><BoundaryType>1</BoundaryType><SegmentType>1</SegmentType>"
    "<CeilingCondition>2</CeilingCondition><FloorCondition>3</FloorCondition>"
    "<Dimensions BaselineOffset=\"50\" BaseHeight=\"2700\" Width=\"150\" Justify=\"0.25\" "
    "ManageContainedSpaces=\"1\"/>"
    "<BoundaryConditions Ceiling=\"1\" UpperExtension=\"300\" Floor=\"2\" "
    "LowerExtension=\"200\"/></QorDbSpaceBoundary>";

TEST_F(QorToolSpaceBoundaryTest, TheThirteenValuesComeBackFromASaveInTheirOrder)
{
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryBoundaryValue);
  ASSERT_NE(tool, nullptr);
  // The Units element that was loaded does not show up here, since saved() prints the boundary
  // element alone.
  EXPECT_EQ(saved(tool), kEveryBoundaryValue);
  const QorSpaceBoundarySettings* settings = boundaryTool(tool)->settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->realProperty(kQorSpaceBoundaryJustification), 0.25)
      << "a fraction of the width stays one";
  EXPECT_EQ(settings->creationValue(kQorSpaceBoundaryOffset), 50);
  // The 3 is from the FloorCondition element; the Floor attribute of BoundaryConditions holds 2,
  // so mixing up the two would fail here.
  EXPECT_EQ(settings->creationValue(kQorSpaceBoundaryToolFloor), 3);
}

TEST_F(QorToolSpaceBoundaryTest, AValueNotCarriedIsLeftOutOfTheXml)
{
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryBoundaryValue);
  ASSERT_NE(tool, nullptr);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(boundaryTool(tool)->propertyStateInterface(held, false));
  CComPtr<IKyPiPropertyState> state = kyComQuery<IKyPiPropertyState>(held);
  ASSERT_TRUE(state);
  // One value from Dimensions and one from BoundaryConditions. LowerExtension, next to the second,
  // must stay, which shows that a single attribute is dropped and not its whole element.
  for (DISPID id : {kQorSpaceBoundaryWidth, kQorSpaceBoundaryUpperExtension})
    ASSERT_EQ(state->SetNotCarried(CComVariant(std::int32_t(id)), 1), S_OK);
  const std::string xml = saved(tool);
  EXPECT_EQ(xml.find("Width="), std::string::npos) << xml;
  EXPECT_EQ(xml.find("UpperExtension="), std::string::npos) << xml;
  EXPECT_NE(xml.find("LowerExtension=\"200\""), std::string::npos) << xml;
}

TEST_F(QorToolSpaceBoundaryTest, ClickingTheToolTypesTheAddCommandAndItsMenuTheConversions)
{
  // The data has no boundary element at all, and the tool must still load and run.
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->isA()->name(), "QorToolSpaceBoundary");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // Clicking queues the command as text and does not run it here; the line break is what enters
  // it. Taking the text empties the queue for the checks that follow.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSpaceBoundaryAdd\n");
  const struct {
    unsigned item;
    const char* typed;
  } entries[] = {
      {6916, "QorSpaceBdyToolToSlice\n"},
      {6917, "QorSpaceBdyToolToSpace\n"},
      {6906, "QorSpaceBdyToolToEdges\n"},
  };
  for (const auto& entry : entries) {
    // The conversions belong to the menu of kind 0, so a menu of kind 1 must give 0 for the same
    // text.
    EXPECT_EQ(menuItem(tool, entry.item, 1), 0u) << "another kind of menu: " << entry.typed;
    const UINT id = menuItem(tool, entry.item);
    ASSERT_NE(id, 0u) << entry.typed;
    ASSERT_EQ(tool->invokeContextCommand(id, kytcPalette().window()), S_OK);
    EXPECT_EQ(mDocument->takeQueuedText(), entry.typed);
  }
}

TEST_F(QorToolSpaceBoundaryTest, LineworkConvertedByTheToolTakesItsEdgeValues)
{
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryBoundaryValue);
  ASSERT_NE(tool, nullptr);
  const UINT linework = menuItem(tool, 6906);
  // Choosing the entry makes this tool the one whose values the conversion uses. Without a tool
  // the same command makes nothing, as the next test shows.
  ASSERT_EQ(tool->invokeContextCommand(linework, kytcPalette().window()), S_OK);
  // The typed command is thrown away because runCommand() below runs it with its answers.
  mDocument->takeQueuedText();
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0)));
  const std::string said = runCommand("QorSpaceBdyToolToEdges", {"all", "", "No"});
  KyDbObjectIdArray made;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  // Opening an object as a boundary fails for other classes, so the source line, if still there,
  // is not counted.
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbSpaceBoundary> each(it.objectId(), KyDbOpenMode::eForRead); each)
      made.push_back(it.objectId());
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(made[0], KyDbOpenMode::eForRead);
  // The boundary is open for reading, so the const overload of edgeAt() is the one to call.
  const QorBoundaryEdge* edge = std::as_const(*boundary.get()).edgeAt(0);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->width(), 150) << said;
  EXPECT_EQ(edge->height(), 2700);
  EXPECT_EQ(edge->justification(), 0.25);
  EXPECT_TRUE(boundary->manageContainedSpaces());
}

TEST_F(QorToolSpaceBoundaryTest, WithoutABoundaryToolTheToolConversionsDoNothing)
{
  // The same line and answers as in the test before, so what differs is that no tool has been
  // loaded or used.
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0)));
  const std::string said = runCommand("QorSpaceBdyToolToEdges", {"all", "", "No"});
  EXPECT_EQ(said.find("space boundaries made"), std::string::npos) << said;
}

// A boundary dropped on the tool gives it its edges' values and manage
// flag; the add jig's values go back to 0.
TEST_F(QorToolSpaceBoundaryTest, ADroppedBoundaryGivesItsEdgeValuesAndResetsTheJigValues)
{
  // The tool starts with values that all differ from those checked after the drop, such as width
  // 150 against 250 and floor condition 3 against 0, so a value left untouched would show.
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryBoundaryValue);
  ASSERT_NE(tool, nullptr);
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  boundary->setDatabaseDefaults(drawing());
  const KyGePoint2d corners[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  std::vector<QorBoundaryEdge> edges(4);
  for (int i = 0; i < 4; ++i) {
    // The remainder closes the square: edge 3 runs from corner 3 back to corner 0.
    ASSERT_EQ(edges[i].setLine(corners[i], corners[(i + 1) % 4]), Kymo::eOk);
    edges[i].setWidth(250);
    edges[i].setHeight(3100);
    edges[i].setJustification(1.0);
  }
  ASSERT_EQ(boundary->appendEdges(edges), Kymo::eOk);
  boundary->setManageContainedSpaces(false);
  // The drawing takes over the boundary here; from now on the test knows it by its id.
  const KyDbObjectId id = add(std::move(boundary));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcObjectDrag(drawing(), {id}), effect), S_OK);
  const QorSpaceBoundarySettings* settings = boundaryTool(tool)->settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->realProperty(kQorSpaceBoundaryWidth), 250);
  EXPECT_EQ(settings->realProperty(kQorSpaceBoundaryHeight), 3100);
  EXPECT_EQ(settings->realProperty(kQorSpaceBoundaryJustification), 1.0);
  const std::string xml = saved(tool);
  EXPECT_NE(xml.find("ManageContainedSpaces=\"0\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<BoundaryType>0</BoundaryType>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<FloorCondition>0</FloorCondition>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("BaselineOffset=\"0\""), std::string::npos) << xml;
}

} // namespace
