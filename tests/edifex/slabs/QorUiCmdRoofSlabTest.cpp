// QorUiCmdRoofSlabTest.cpp - the roof-slab group: its context menu and the
// command of each item, "QorRoofSlab" with its keywords, add-selected and
// properties of roof slabs only, and the refusal of a newer drawing.
#include "QorUiCmdRoofSlab.h"

#include <algorithm>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "KyEdCommandStack.h"
#include "KyEdSelection.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorUiCmdRoofSlabTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    mGroup.setApplication(qorEdifexApp());
  }
  void TearDown() override
  {
    kyedRegCmds()->removeGroup(kStandIns);
    QorEdifexDocumentTest::TearDown();
  }
  /// The element on the points, in the drawing.
  KyDbObjectId addOutline(std::unique_ptr<QorDbSlabBase> element,
                          const std::vector<KyGePoint2d>& points)
  {
    element->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(points)), Kymo::eOk);
    EXPECT_EQ(element->setOutline(outline), Kymo::eOk);
    return add(std::move(element));
  }
  KyDbObjectId addSquare(std::unique_ptr<QorDbSlabBase> element)
  {
    return addOutline(std::move(element), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  }
  /// A command of that name that does nothing, as another group would register it.
  static void standIn(const char* name)
  {
    ASSERT_EQ(kyedRegCmds()->addCommand(kStandIns, name, name, 0, [] {}), Kymo::eOk);
  }
  static const QorUiMenuItem* item(const QorUiMenu& menu, unsigned id)
  {
    const auto found = std::find_if(menu.items().begin(), menu.items().end(),
                                    [id](const QorUiMenuItem& i) { return i.id == id; });
    return found == menu.items().end() ? nullptr : &*found;
  }
  static constexpr const char* kStandIns = "QorTestRoofSlabStandIns";
  QorUiCmdRoofSlab mGroup;
};

// The menu is for roof slabs themselves; it shows the items whose command
// is registered, each sending its command, add-selected without bringing
// the drawing forward and in the merged menu's copying section.
TEST_F(QorUiCmdRoofSlabTest, ARoofSlabsMenuOffersTheRegisteredCommands)
{
  EXPECT_EQ(mGroup.getContextMenu(QorDbSlab::desc(), {}), nullptr);
  EXPECT_EQ(mGroup.getContextMenu(QorDbSlabBase::desc(), {}), nullptr);
  const KyDbObjectId roof = addSquare(std::make_unique<QorDbRoofSlab>());
  const std::unique_ptr<QorUiMenu> menu = mGroup.getContextMenu(QorDbRoofSlab::desc(), {roof});
  ASSERT_NE(menu, nullptr);
  struct Offered {
    unsigned item;
    const char* sent;
    std::uint32_t section;
  };
  const Offered offered[] = {
      {2593, "QorRoofSlabStyleEdit", 13},      {2581, "QorRoofSlabEdgeStyleEdit", 13},
      {2573, "QorRoofSlabAddSelected", 12},    {2584, "QorRoofSlabConvert", 0},
      {2589, "QorRoofSlabAddVertex", 0},       {2586, "QorRoofSlabRemoveVertex", 0},
      {2587, "QorRoofSlabEdgeEdit", 0},        {2582, "QorRoofSlabAddHole", 0},
      {2592, "QorRoofSlabRemoveHole", 0},      {2577, "QorRoofSlabDormer", 0},
      {2591, "QorRoofSlabMiter", 0},           {2585, "QorRoofSlabCut", 0},
      {2583, "QorRoofSlabBoolean", 0},         {2576, "QorRoofSlabBooleanAdd", 0},
      {2575, "QorRoofSlabBooleanSubtract", 0}, {2574, "QorRoofSlabBooleanDetach", 0},
      {2572, "QorRoofSlabAddEdgeProfiles", 0}};
  for (const Offered& o : offered) {
    SCOPED_TRACE(o.item);
    const QorUiMenuItem* shown = item(*menu, o.item);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->data, o.section);
    EXPECT_EQ(shown->state & MF_GRAYED, 0u);
    ASSERT_TRUE(mGroup.onContextMenuCommand(o.item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(o.sent) + "\n");
  }
  // The roof slab's edges have no style with a profile to edit.
  EXPECT_EQ(item(*menu, 2578u), nullptr);
  EXPECT_FALSE(mGroup.onContextMenuCommand(2465));
  EXPECT_FALSE(mGroup.onContextMenuCommand(0));
}

// Every item brings its drawing forward but add-selected.
TEST_F(QorUiCmdRoofSlabTest, AddSelectedLeavesTheFocusWhereItIs)
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* other = documents->newDocument();
  const unsigned forward[] = {2593, 2581, 2584, 2589, 2586, 2587, 2582, 2592,
                              2577, 2591, 2585, 2583, 2576, 2575, 2574};
  std::vector<std::pair<unsigned, bool>> items = {{2573u, false}};
  for (unsigned item : forward)
    items.emplace_back(item, true);
  for (const auto& [item, comesForward] : items) {
    SCOPED_TRACE(item);
    ASSERT_EQ(documents->activateDocument(other), Kymo::eOk);
    ASSERT_EQ(documents->setCurDocument(mDocument), Kymo::eOk);
    ASSERT_TRUE(mGroup.onContextMenuCommand(item));
    EXPECT_TRUE(mDocument->takeQueuedText().starts_with("QorRoofSlab"));
    EXPECT_EQ(documents->mdiActiveDocument(), comesForward ? mDocument : other);
  }
  ASSERT_EQ(documents->activateDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(documents->closeDocument(other), Kymo::eOk);
}

// Remove-vertex is greyed for a roof slab whose rings are all triangles;
// add-edge-profiles is for one roof slab alone.
TEST_F(QorUiCmdRoofSlabTest, TheMenuFollowsTheVertexAndInPlaceRules)
{
  const KyDbObjectId triangle =
      addOutline(std::make_unique<QorDbRoofSlab>(), {{0, 0}, {100, 0}, {0, 100}});
  const KyDbObjectId square = addSquare(std::make_unique<QorDbRoofSlab>());
  struct Case {
    const char* name;
    KyDbObjectIdArray ids;
    bool removeVertexGreyed;
    bool addProfilesShown;
  };
  for (const Case& c :
       {Case{"triangle", {triangle}, true, true}, Case{"square", {square}, false, true},
        Case{"two", {square, triangle}, false, false}}) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu = mGroup.getContextMenu(QorDbRoofSlab::desc(), c.ids);
    ASSERT_NE(menu, nullptr);
    const QorUiMenuItem* remove = item(*menu, 2586);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ((remove->state & MF_GRAYED) != 0, c.removeVertexGreyed);
    EXPECT_EQ(item(*menu, 2572) != nullptr, c.addProfilesShown);
  }
  ASSERT_TRUE(mGroup.onContextMenuCommand(2572));
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRoofSlabAddEdgeProfiles\n");
}

// Of a mixed selection the palette gets the roof slabs alone.
TEST_F(QorUiCmdRoofSlabTest, PropertiesHandOnlyTheSelectedRoofSlabsToThePalette)
{
  addSquare(std::make_unique<QorDbSlab>());
  const KyDbObjectId roof = addSquare(std::make_unique<QorDbRoofSlab>());
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 100, 0)));
  const std::string said = runCommand("QorRoofSlabProps", {"all", ""});
  std::vector<KyDbObjectId> onPalette;
  kyedGetCurrentSelectionSet(onPalette);
  EXPECT_EQ(onPalette, std::vector<KyDbObjectId>{roof}) << said;
  EXPECT_NE(said.find("Select roof slabs"), std::string::npos) << said;
}

// Add-selected takes only a roof slab: a slab picked starts no prompt.
TEST_F(QorUiCmdRoofSlabTest, AddSelectedIgnoresSlabs)
{
  const KyDbObjectId slab = addSquare(std::make_unique<QorDbSlab>());
  const KyDbObjectId roof = addSquare(std::make_unique<QorDbRoofSlab>());
  std::string said = runCommand("QorRoofSlabAddSelected", {slab.handle().text()});
  EXPECT_NE(said.find("Select a roof slab"), std::string::npos) << said;
  EXPECT_EQ(said.find("First point"), std::string::npos) << said;
  said = runCommand("QorRoofSlabAddSelected", {roof.handle().text()});
  EXPECT_NE(said.find("First point"), std::string::npos) << said;
}

// "QorRoofSlab" offers nine keywords, the last the dormer, and asks again
// after each command until Enter.
TEST_F(QorUiCmdRoofSlabTest, TheKeywordCommandOffersNineKeywords)
{
  addSquare(std::make_unique<QorDbRoofSlab>());
  const std::string said = runCommand("QorRoofSlab", {"Properties", "all", "", ""});
  EXPECT_NE(said.find("Roof slab command [Add/Convert/Modify/Properties/Styles/Edit/edGes/Hole/"
                      "Dormer]"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Select roof slabs"), std::string::npos) << said;
  std::vector<KyDbObjectId> onPalette;
  kyedGetCurrentSelectionSet(onPalette);
  EXPECT_EQ(onPalette.size(), 1u) << said;
}

// Every command but the tool's linework entry and the two edge-profile
// commands leaves a newer drawing alone.
TEST_F(QorUiCmdRoofSlabTest, ANewerDrawingRefusesTheCommands)
{
  addSquare(std::make_unique<QorDbRoofSlab>());
  markNewer();
  for (const QorOpeningCommandRow& row : QorUiCmdRoofSlab::commands()) {
    SCOPED_TRACE(row.globalName);
    const std::string name = row.globalName;
    if (name == "QorRoofSlabToolToLinework" || name == "QorRoofSlabEdgeProfileEdit" ||
        name == "QorRoofSlabAddEdgeProfiles")
      continue;
    const std::string said = runCommand(row.globalName, {"all", "", "Yes", ""});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  }
}

} // namespace
