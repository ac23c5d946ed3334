// QorUiCmdRoofTest.cpp - the roof command group: its commands and menu, the
// group's answers for roofs, and the preview entity its prompt drags.
#include "QorUiCmdRoof.h"
#include "KyEdSelection.h"
#include "KyGiRecorder.h"
#include "QorDbRoof.h"
#include "QorEdUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorStreamKymo.h"
#include "QorUiJigEntity.h"

namespace {

using QorUiCmdRoofTest = QorEdifexDocumentTest;

// Counts every position where part begins, overlaps included, because the search resumes one
// character after each hit: "aa" in "aaa" counts 2. The part passed in must not be empty, since an
// empty string is found at each position.
std::size_t roofTextCount(const std::string& text, const std::string& part)
{
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++found;
  return found;
}

// The first Add draws a roof from three points and the empty answer ends it. The second Add is
// cancelled by ^C, and the last empty answer leaves the menu. The menu is therefore asked three
// times: at the start, after the finished Add and after the cancelled one.
TEST_F(QorUiCmdRoofTest, TheMenuRunsAddAndAsksAgainUntilEnter)
{
  const std::string said = runCommand(
      "QorRoof", {"Add", "PHeight", "2700", "0,0", "10000,0", "10000,8000", "", "Add", "^C", ""});
  EXPECT_EQ(roofTextCount(said, "asked: \nRoof command [Add/Properties]"), 3u) << said;
  std::size_t roofs = 0;
  // Walks the whole current space and counts only the objects that open as a roof. The cancelled
  // Add must leave nothing behind, so the count stays at 1.
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbRoof> roof(it.objectId(), KyDbOpenMode::eForRead); roof)
      ++roofs;
  EXPECT_EQ(roofs, 1u);
}

TEST_F(QorUiCmdRoofTest, ANewerDrawingIsRefusedByEveryCommand)
{
  // The drawing is marked before any command runs. The answers are there for a command that would
  // ask, so the absence of "asked:" shows that the refusal comes before the first prompt.
  markNewer();
  for (const QorOpeningCommandRow& row : QorUiCmdRoof::commands()) {
    SCOPED_TRACE(row.globalName);
    const std::string said = runCommand(row.globalName, {"Add", "0,0", ""});
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  }
}

TEST_F(QorUiCmdRoofTest, RoofsGetTheirMenuAndEachItemSendsItsCommand)
{
  QorUiCmdRoof group;
  group.setApplication(qorEdifexApp());
  // The id list is empty, so the menu has to be chosen from the class alone; a wall's class gets
  // null from the same call.
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbRoof::desc(), {});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->items().size(), 4u);
  EXPECT_EQ(group.getContextMenu(QorDbWall::desc(), {}), nullptr);
  // 2580 is the edit-edges item other menus carry.
  for (const auto& [item, sent] : {std::pair{1028u, "QorRoofAdd"},
                                   {1030u, "-QorRoofModify"},
                                   {1031u, "QorRoofProps"},
                                   {1029u, "QorRoofEditEdges"},
                                   {2580u, "QorRoofEditEdges"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // An item does not run its command directly: it queues the command's text, and the newline
    // plays the part of Enter. The queue is read after each item, so every item is compared with
    // its own text.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  // An item number the group does not know is answered with false.
  EXPECT_FALSE(group.onContextMenuCommand(1001u));
}

TEST_F(QorUiCmdRoofTest, ANewRoofTakesTheDefaultOutlineAndOtherObjectsAreRefused)
{
  QorUiCmdRoof group;
  QorDbRoof roof;
  // 0 means the object is accepted and 3 that it is refused, null included. The roof starts
  // without edges set by the test, so the outline and faces checked below are there once approval
  // has returned.
  EXPECT_EQ(group.approveObject(&roof), 0);
  QorRoofEdges edges, expected;
  ASSERT_TRUE(roof.getEdges(edges));
  expected.setDefault();
  EXPECT_EQ(edges.count(), expected.count());
  EXPECT_FALSE(roof.geometry().faces.empty());
  QorDbWall wall;
  EXPECT_EQ(group.approveObject(&wall), 3);
  EXPECT_EQ(group.approveObject(nullptr), 3);
}

TEST_F(QorUiCmdRoofTest, OnlyRoofsGoToThePaletteOnDoubleClick)
{
  QorUiCmdRoof group;
  // Starts as true so that a group which cleared the flag while declining the wall would be
  // noticed.
  bool handled = true;
  EXPECT_FALSE(group.handleSelectionRequest(QorDbWall::desc(), {}, 0, &handled));
  EXPECT_TRUE(handled) << "left as it was";
  std::vector<const KyRxClass*> classes;
  group.getApplicableClasses(classes);
  EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDbRoof::desc()});
}

/// What the property palette was handed last.
std::vector<KyDbObjectId> roofsOnPalette()
{
  std::vector<KyDbObjectId> ids;
  // The palette works on the current selection set, so reading that set back shows which objects
  // it was given.
  kyedGetCurrentSelectionSet(ids);
  return ids;
}

/// A roof of the default outline in the current space.
KyDbObjectId roofInDrawing(QorUiCmdRoofTest& test)
{
  auto roof = std::make_unique<QorDbRoof>();
  QorRoofEdges edges;
  edges.setDefault();
  // EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
  // function that returns an id.
  EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToCurrentSpace(std::move(roof), id), Kymo::eOk);
  return id;
}

TEST_F(QorUiCmdRoofTest, TheMenusPropertiesHandThePickedRoofToThePalette)
{
  const KyDbObjectId roof = roofInDrawing(*this);
  // "all" picks the roof, the first empty answer ends the selection and the second leaves the
  // menu, which has by then been asked twice.
  const std::string said = runCommand("QorRoof", {"Properties", "all", "", ""});
  EXPECT_EQ(roofsOnPalette(), std::vector<KyDbObjectId>{roof}) << said;
  EXPECT_EQ(roofTextCount(said, "asked: \nRoof command [Add/Properties]"), 2u) << said;
}

TEST_F(QorUiCmdRoofTest, PropertiesTakeTheRoofsSelectedBeforeWithoutAsking)
{
  const KyDbObjectId roof = roofInDrawing(*this);
  ASSERT_TRUE(qorSetPickfirst(roof));
  // No answers are supplied, so the command has to finish with the roof already in the pick-first
  // set.
  const std::string said = runCommand("QorRoofProps", {});
  EXPECT_EQ(roofsOnPalette(), std::vector<KyDbObjectId>{roof}) << said;
  EXPECT_EQ(said.find("Select roofs"), std::string::npos) << said;
}

struct RoofCommandFlagsCase {
  const char* name;
  int flags;
};
const RoofCommandFlagsCase kRoofCommandFlagsCases[] = {
    {"QorRoof", 0x400004},
    {"QorRoofAdd", 0x400000},
    {"QorRoofProps", 6},
};

TEST_F(QorUiCmdRoofTest, TheCommandsTakeTheirHostFlags)
{
  // The whole flag value is compared, so an extra bit fails as much as a missing one. QorRoof
  // differs from QorRoofAdd only by the bit 4, which QorRoofProps also has, since 6 is 4 plus 2.
  for (const RoofCommandFlagsCase& c : kRoofCommandFlagsCases) {
    SCOPED_TRACE(c.name);
    const KyEdCommand* found = command(c.name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->flags, c.flags);
  }
}

TEST_F(QorUiCmdRoofTest, ANewRoofTakesTheDrawingsCurrentLayer)
{
  KyDbObjectId layer;
  {
    // The guard lives in its own block so that the layer table is closed again before the new
    // layer is made current.
    KyDbOpenGuard<KyDbSymbolTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Roofs");
    ASSERT_EQ(layers->add(std::move(record), layer), Kymo::eOk);
  }
  ASSERT_EQ(drawing()->setClayer(layer), Kymo::eOk);
  QorUiCmdRoof group;
  auto roof = std::make_unique<QorDbRoof>();
  // The layer is made current before the roof is approved, and the roof is approved before it
  // joins the drawing, the order in which a new roof meets the two.
  ASSERT_EQ(group.approveObject(roof.get()), 0);
  KyDbOpenGuard<QorDbRoof> added(add(std::move(roof)), KyDbOpenMode::eForRead);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->layerId(), layer);
}

/// Keeps what the preview hands it.
struct RoofPreviewCounter {
  // Accepts a null stream and then records -1 and null, the same values as before any call, so
  // drawn is what tells the two apart.
  void draw(QorStreamKymo* stream)
  {
    ++drawn;
    shadeMode = stream ? stream->shadeMode() : -1;
    object = stream ? stream->currentObject() : nullptr;
  }
  int drawn = 0;
  int shadeMode = -1;
  const KyDbObject* object = nullptr;
};

// One regeneration and what the callback should have seen. Where drawn is 0 the expected shadeMode
// is -1, the counter's starting value.
struct JigDrawCase {
  const char* name;
  KyGiRegenType regenType;
  bool broken;
  int drawn;
  int shadeMode;
};
const JigDrawCase kJigDrawCases[] = {
    {"Standard", kKyGiStandardDisplay, false, 1, kQorDrawWireframe},
    {"HideOrShade", kKyGiHideOrShadeCommand, false, 1, kQorDrawShaded},
    {"Shaded", kKyGiShadedDisplay, false, 1, kQorDrawShaded},
    {"ForProxy", kKyGiSaveWorldDrawForProxy, false, 0, -1},
    {"Aborted", kKyGiStandardDisplay, true, 0, -1},
};
class QorUiJigEntityDraw : public QorUiCmdRoofTest,
                           public ::testing::WithParamInterface<JigDrawCase> {};

TEST_P(QorUiJigEntityDraw, CallsThePromptBackForTheRegenerationsItDraws)
{
  const JigDrawCase& c = GetParam();
  using Call = qortl::mem_fun1_t_void<RoofPreviewCounter, QorStreamKymo*>;
  // The entity's callback holds the counter's address, so the counter is declared first and
  // outlives the entity.
  RoofPreviewCounter counter;
  QorUiJigEntity<RoofPreviewCounter, qortl::binder1st_void<Call>> entity(
      qortl::binder1st_void<Call>(Call(&RoofPreviewCounter::draw), &counter));
  KyGiRecorder recorder(drawing(), c.regenType);
  if (c.broken) {
    // The query always answers that the user wants to stop, and the recorder is made breakable as
    // well, so the callback must not be reached.
    kygiSetBreakQuery([] { return true; });
    recorder.setBreakable(true);
  }
  recorder.record(entity);
  // The query is set through a free function and not on the recorder, so it is cleared before the
  // checks to keep it from later tests.
  kygiSetBreakQuery(nullptr);
  EXPECT_EQ(counter.drawn, c.drawn);
  EXPECT_EQ(counter.shadeMode, c.shadeMode);
}
TEST_F(QorUiCmdRoofTest, WhatThePromptDrawsBelongsToThePreviewEntity)
{
  using Call = qortl::mem_fun1_t_void<RoofPreviewCounter, QorStreamKymo*>;
  RoofPreviewCounter counter;
  QorUiJigEntity<RoofPreviewCounter, qortl::binder1st_void<Call>> entity(
      qortl::binder1st_void<Call>(Call(&RoofPreviewCounter::draw), &counter));
  for (KyGiRegenType type : {kKyGiStandardDisplay, kKyGiShadedDisplay}) {
    SCOPED_TRACE(int(type));
    // Cleared on each pass, or the pointer left by the standard display would satisfy the check
    // for the shaded one.
    counter.object = nullptr;
    KyGiRecorder recorder(drawing(), type);
    recorder.record(entity);
    EXPECT_EQ(counter.object, &entity) << "picks and traits go to the entity the jig drags";
  }
}

// The case name becomes the end of the test's name, so names must be unique and hold only
// characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Regenerations, QorUiJigEntityDraw, ::testing::ValuesIn(kJigDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
