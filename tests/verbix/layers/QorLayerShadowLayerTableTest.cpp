// QorLayerShadowLayerTableTest.cpp - the working copy of a drawing's layers:
// taken from the drawing with standards and descriptions, changed, renamed
// and committed in passes; snapshots restored into it; states as LISP lists.
#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdInput.h"
#include "KyWinDriver.h"
#include "LayerManagerStore.h"
#include "QorCorePreferences.h"
#include "QorLayerShadowLayerTable.h"
#include "QorLayerTestFixture.h"
#include "QorLayerTexts.h"
#include "SnapShot.h"

namespace {

// Checks changes made to a working copy of a drawing's layers by reading the drawing's own layer
// table afterwards. The usual path is rebuild(), which takes the entries from the drawing, then
// findLayer() and changes on the entry it returns, then commit(), which writes them back. Each
// test starts from a drawing that holds the standard XYZ and four layers besides layer 0. Layer
// records are opened through guards, so where a guard's block ends decides whether later code can
// open the same record. Messages to the user are caught with shown() or taken from mOutput.
class ShadowTableTest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    QorLayerTestFixture::SetUp();
    KyQorUkLayerStandardsList list(drawing());
    buildXyz(*list.appendNew("XYZ"));
    // The standard has to be in the drawing itself, not just in this local list: the tests and the
    // tables they build read their standards from drawing() again.
    ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
    // A-WALL-N gets XYZ from its name alone, as the first test shows, while OTHER carries a
    // standard only in tests that store one on it.
    for (const char* name : {"A-WALL", "A-WALL-N", "A-DOOR", "OTHER"})
      addLayer(name);
  }
  // Makes the layer by applying a state that holds nothing but a name, so its other properties are
  // the defaults of a new state.
  static KyDbObjectId addLayer(const std::string& name)
  {
    CLayerStateInfo state(drawing());
    state.setName(name);
    EXPECT_EQ(state.applyToLayerTable(), Kymo::eOk);
    return layerId(name);
  }
  static KyDbObjectId layerId(const std::string& name)
  {
    KyDbOpenGuard<KyDbSymbolTable> table(drawing()->layerTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    // The result of getAt is not checked, so a failed lookup shows only in the id. Tests that
    // expect a layer to survive therefore check isNull().
    if (table)
      table->getAt(name, id);
    return id;
  }
  static KyCmColor colorOf(int index)
  {
    KyCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(index));
    return color;
  }
};

TEST_F(ShadowTableTest, TakesEveryLayerWithItsStandardAndDescription)
{
  {
    // The inner block closes the layer again before rebuild() has to read it.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId("OTHER"), KyDbOpenMode::eForWrite);
    const std::string description = "Kept by hand";
    ASSERT_EQ(writeLayerStandardData(layer.get(), "XYZ", &description), Kymo::eOk);
  }
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  EXPECT_EQ(table.count(), 5); // with layer 0
  // The lookup ignores case: "a-wall-n" finds the layer A-WALL-N.
  const CLayerInfo* wall = table.findLayer("a-wall-n");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->standard(), "XYZ");
  EXPECT_EQ(wall->description(), "New walls");
  // description() answers with the text worked out from the standard, while hasDescription() is
  // true only for one stored on the layer. Here "New walls" is computed, so the two differ; for
  // OTHER below the text was stored and both agree.
  EXPECT_FALSE(wall->hasDescription());
  EXPECT_EQ(wall->originalName(), "A-WALL-N");
  const CLayerInfo* other = table.findLayer("OTHER");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->standard(), "XYZ");
  EXPECT_TRUE(other->hasDescription());
  EXPECT_EQ(other->description(), "Kept by hand");
  // The current layer is never offered to the purge test.
  EXPECT_EQ(table.findLayer("0")->isInUse(), 0);
}

TEST_F(ShadowTableTest, AStandardStoredOnALayerCountsOnlyWhenTheDrawingHasIt)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId("OTHER"), KyDbOpenMode::eForWrite);
  std::string standard;
  EXPECT_EQ(readLayerStandardName(layer.get(), standard, nullptr), Kymo::eKeyNotFound);
  ASSERT_EQ(writeLayerStandardData(layer.get(), "Unknown", nullptr), Kymo::eOk);
  const KyQorUkLayerStandardsList list(drawing());
  // A stored name that is not in the list gives the same result as no stored name at all, so a
  // caller can't tell the two apart by the status.
  EXPECT_EQ(readLayerStandardName(layer.get(), standard, &list), Kymo::eKeyNotFound);
  // This name is read back as stored, with the very list that turned down "Unknown".
  ASSERT_EQ(writeLayerStandardData(layer.get(), qorLayerText(11816), nullptr), Kymo::eOk);
  ASSERT_EQ(readLayerStandardName(layer.get(), standard, &list), Kymo::eOk);
  EXPECT_EQ(standard, qorLayerText(11816));
  std::string description;
  // Passing null for the description stored none, so reading it reports a missing key and not an
  // empty text.
  EXPECT_EQ(readLayerDescription(layer.get(), description), Kymo::eKeyNotFound);
  ASSERT_EQ(removeLayerStandardData(layer.get()), Kymo::eOk);
  EXPECT_EQ(readLayerStandardName(layer.get(), standard, &list), Kymo::eKeyNotFound);
  EXPECT_EQ(writeLayerStandardData(nullptr, "XYZ", nullptr), Kymo::eNullObjectPointer);
}

TEST_F(ShadowTableTest, ACommitAppliesTheEntriesAndSaysWhenToRegenerate)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  table.findLayer("A-DOOR")->setLineWeight(35);
  // The result of commit() tells whether to regenerate. A lineweight alone doesn't ask for it; the
  // colour and the off state set next do.
  EXPECT_FALSE(table.commit());
  table.findLayer("A-DOOR")->setColor(colorOf(3));
  table.findLayer("A-DOOR")->set(NodeState::kOn, false);
  EXPECT_TRUE(table.commit());
  KyDbOpenGuard<KyDbLayerTableRecord> door(layerId("A-DOOR"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(door);
  // The lineweight went in with the first commit, so this also shows that the second one did not
  // undo it.
  EXPECT_EQ(door->lineWeight(), 35);
  EXPECT_EQ(door->color().colorIndex(), 3);
  EXPECT_TRUE(door->isOff());
}

TEST_F(ShadowTableTest, InALayoutLayersFreezeAndThawInItsViewport)
{
  KyDbObjectId sheet;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(drawing()->paperSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(paper->appendKyDbEntity(sheet, std::make_unique<KyDbViewport>()), Kymo::eOk);
    KyDbOpenGuard<KyDbViewport> viewport(sheet, KyDbOpenMode::eForWrite);
    // The viewport starts with A-WALL frozen in it, so both directions can be tested later: one
    // layer to thaw and one to freeze.
    ASSERT_EQ(viewport->freezeLayersInViewport({layerId("A-WALL")}), Kymo::eOk);
  }
  // Opens the viewport afresh at each call and closes it on return, so it reports what the drawing
  // holds at that moment and leaves the viewport free for the next commit.
  const auto frozenHere = [&sheet](const char* name) {
    KyDbOpenGuard<KyDbViewport> viewport(sheet, KyDbOpenMode::eForRead);
    return viewport->isLayerFrozenInViewport(layerId(name));
  };
  // In the model the viewport's layers are not the current viewport's.
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  EXPECT_FALSE(table.findLayer("A-WALL")->is(NodeState::kVpFrozen));
  table.findLayer("A-DOOR")->set(NodeState::kVpFrozen, true);
  table.commit();
  // A viewport freeze set while in the model is not written to the sheet's viewport.
  EXPECT_FALSE(frozenHere("A-DOOR"));

  drawing()->setTilemode(false);
  // The entries were taken while the model was current. They must be taken again after the switch,
  // for kVpFrozen now speaks of this viewport: A-WALL turns true, and the mark set on A-DOOR
  // before is gone.
  table.rebuild();
  EXPECT_TRUE(table.findLayer("A-WALL")->is(NodeState::kVpFrozen));
  EXPECT_FALSE(table.findLayer("A-DOOR")->is(NodeState::kVpFrozen));
  EXPECT_FALSE(table.findLayer("A-WALL")->is(NodeState::kFrozen));
  // One commit both thaws and freezes in the viewport, and OTHER, which was not changed, must stay
  // as it was.
  table.findLayer("A-WALL")->set(NodeState::kVpFrozen, false);
  table.findLayer("A-DOOR")->set(NodeState::kVpFrozen, true);
  table.commit();
  EXPECT_FALSE(frozenHere("A-WALL"));
  EXPECT_TRUE(frozenHere("A-DOOR"));
  EXPECT_FALSE(frozenHere("OTHER"));
  // Frozen in the viewport only: the layer itself stays thawed.
  KyDbOpenGuard<KyDbLayerTableRecord> door(layerId("A-DOOR"), KyDbOpenMode::eForRead);
  EXPECT_FALSE(door->isFrozen());
  drawing()->setTilemode(true);
}

TEST_F(ShadowTableTest, RenamesWaitingForANameCommitInALaterPass)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  // A-DOOR takes A-WALL's name, which A-WALL gives up in the same commit.
  ASSERT_EQ(table.findLayer("A-DOOR")->rename("A-WALL"), 1);
  // Although the A-DOOR entry has just been renamed to A-WALL, this lookup must still give the
  // entry of the real A-WALL layer. If it gave the other one, A-DOOR would end up as A-GLAZ and
  // the checks of the ids below would fail.
  ASSERT_EQ(table.findLayer("A-WALL")->rename("A-GLAZ"), 1);
  // The ids are taken before the commit because they stay with the records while the names move:
  // afterwards the name A-WALL leads to the old A-DOOR record, and A-GLAZ to the old A-WALL
  // record.
  const KyDbObjectId door = layerId("A-DOOR");
  const KyDbObjectId wall = layerId("A-WALL");
  // While A-WALL still has its name, A-DOOR can't take it and has to wait; once A-WALL has become
  // A-GLAZ, a later pass succeeds. Waiting is no error, so no message may appear.
  EXPECT_EQ(shown([&] { table.commit(); }), "");
  EXPECT_EQ(layerId("A-WALL"), door);
  EXPECT_EQ(layerId("A-GLAZ"), wall);
  // A name that stays taken ends the passes with a message.
  table.rebuild();
  // Nothing renames A-WALL-N here, so no further pass could ever free the name. The layer must
  // keep its old name rather than be lost.
  ASSERT_EQ(table.findLayer("OTHER")->rename("A-WALL-N"), 1);
  EXPECT_NE(shown([&] { table.commit(); }).find(qorLayerText(11735)), std::string::npos);
  EXPECT_FALSE(layerId("OTHER").isNull());
}

TEST_F(ShadowTableTest, RenamingRefusesLayerZeroAndBadNamesAndDropsALoneDelimiter)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  // Starts at -1, so a 0 can come only from rename() itself and not from a call that never ran.
  int renamed = -1;
  EXPECT_NE(shown([&] { renamed = table.findLayer("0")->rename("ZERO"); }), "");
  EXPECT_EQ(renamed, 0);
  CLayerInfo* other = table.findLayer("OTHER");
  EXPECT_NE(shown([&] { renamed = other->rename("BAD<NAME"); }), "");
  EXPECT_EQ(renamed, 0);
  // A refused rename leaves the entry's name as it was.
  EXPECT_EQ(other->name(), "OTHER");
  CLayerInfo* wall = table.findLayer("A-WALL");
  // The trailing delimiter has no field after it and is dropped, which turns "A-DOOR-" into the
  // name of another layer. rename() accepts that all the same, since names that clash are dealt
  // with in the commit.
  ASSERT_EQ(wall->rename("A-DOOR-"), 1);
  EXPECT_EQ(wall->name(), "A-DOOR");
  // A name outside its standard takes the first standard it conforms to: none here.
  ASSERT_EQ(wall->rename("FREE NAME"), 1);
  EXPECT_EQ(wall->standard(), "");
}

TEST_F(ShadowTableTest, NewLayersAreMadeAndUnusedMarkedOnesErased)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  // Names are compared without regard to case, so "a-door" counts as taken: the call returns null
  // and tells the user.
  EXPECT_NE(shown([&] { EXPECT_EQ(table.addNewLayer("a-door"), nullptr); }), "");
  // Layer 0 and a layer in use can't be marked.
  EXPECT_EQ(table.findLayer("0")->markForErase(true), 0);
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  line->setLayer(layerId("A-WALL"));
  KyDbObjectId lineId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(lineId, std::move(line)), Kymo::eOk);
  }
  // Taken again now that the line is in place, so the entries come from a drawing in which A-WALL
  // is in use.
  table.rebuild();
  CLayerInfo* added = table.addNewLayer("A-WALL-E");
  ASSERT_NE(added, nullptr);
  // No standard was given; the new entry takes XYZ because its name conforms to it.
  EXPECT_EQ(added->standard(), "XYZ");
  added->setColor(colorOf(5));
  EXPECT_EQ(table.findLayer("A-WALL")->markForErase(true), 0);
  ASSERT_EQ(table.findLayer("OTHER")->markForErase(true), 1);
  // Kept from before the commit, as the name can't be relied on to find the layer once it is
  // erased.
  const KyDbObjectId otherId = layerId("OTHER");
  table.commit();
  // The last argument lets the guard open an erased record, which is needed to see that the layer
  // was erased and not merely renamed.
  KyDbOpenGuard<KyDbLayerTableRecord> other(otherId, KyDbOpenMode::eForRead, true);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->isErased());
  EXPECT_EQ(table.findLayer("OTHER"), nullptr);
  EXPECT_FALSE(layerId("A-WALL").isNull());
  KyDbOpenGuard<KyDbLayerTableRecord> made(layerId("A-WALL-E"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->color().colorIndex(), 5);
}

TEST_F(ShadowTableTest, AnEraseMarkTakenBackKeepsTheLayer)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  CLayerInfo* other = table.findLayer("OTHER");
  ASSERT_EQ(other->markForErase(true), 1);
  // Taking the mark back also returns 1: the result says that the call was accepted, not that the
  // layer is marked.
  EXPECT_EQ(other->markForErase(false), 1);
  table.commit();
  EXPECT_FALSE(layerId("OTHER").isNull());
  EXPECT_NE(table.findLayer("OTHER"), nullptr);
}

// With the quick layer manager nothing is tested for use: every layer may be marked.
TEST_F(ShadowTableTest, TheQuickLayerManagerCountsNoLayerInUse)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  line->setLayer(layerId("A-WALL"));
  KyDbObjectId lineId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(lineId, std::move(line)), Kymo::eOk);
  }
  CLayerStateInfo wall(drawing());
  wall.setName("A-WALL");
  EXPECT_EQ(wall.isInUse(), 1);
  QorCorePreferences::set(QorCorePreferences::kQuickLayerManager, 1, true, false);
  // A second state is used because the first has already given its answer of 1 with the preference
  // off.
  CLayerStateInfo quick(drawing());
  quick.setName("A-WALL");
  EXPECT_EQ(quick.isInUse(), 0);
  // The check before this line doesn't end the test when it fails, so the preference is put back
  // in either case.
  QorCorePreferences::set(QorCorePreferences::kQuickLayerManager, 0, true, false);
  EXPECT_EQ(quick.isInUse(), 1) << "nothing was kept from the quick answer";
}

// A linetype the drawing lacks comes from the file named, else from the
// standard file of the drawing's measurement; one found nowhere is told of.
TEST_F(ShadowTableTest, AMissingLinetypeIsLoadedFromTheFileOfTheDrawingsUnits)
{
  // One linetype lookup and its result. An empty file leaves the choice to the measurement, 0 or
  // 1. A pattern length of 0 stands for a linetype that was not found, and the last check of the
  // loop relies on that.
  struct Case {
    const char* name;
    int measurement;
    const char* file;
    const char* linetype;
    const char* want;
    double pattern;
  };
  // The same DASHED is 0.75 long from the one standard file and 19.05 from the other, which is
  // 0.75 times 25.4, so the length tells which file was read. In "fileNamed" the measurement is 0
  // but the length is 19.05: the named file goes before the measurement.
  for (const Case& c : {Case{"imperial", 0, "", "DASHED", "DASHED", 0.75},
                        Case{"metric", 1, "", "DASHED", "DASHED", 19.05},
                        Case{"fileNamed", 0, "kymoiso.lin", "DASHED", "DASHED", 19.05},
                        Case{"nowhere", 1, "", "NOSUCH", "Continuous", 0}}) {
    SCOPED_TRACE(c.name);
    // Each case has a new drawing, since a linetype loaded by one case would otherwise already be
    // there for the next and no file would be read.
    KyDbDatabase* db = kyDocManagerPtr()->newDocument()->database();
    db->setMeasurement(c.measurement);
    CLayerStateInfo state(db);
    state.setName("L1");
    state.setLinetype(c.linetype);
    state.setLinetypeFile(c.file);
    // Throws away earlier output, so that the last check sees only what applying this state
    // printed.
    mOutput.take();
    // A linetype found nowhere doesn't make the call fail: the layer is still made, with
    // Continuous.
    ASSERT_EQ(state.applyToLayerTable(), Kymo::eOk);
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbSymbolTable> table(db->layerTableId(), KyDbOpenMode::eForRead);
      ASSERT_EQ(table->getAt("L1", id), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(layer->linetypeObjectId(),
                                                    KyDbOpenMode::eForRead);
    ASSERT_TRUE(linetype);
    EXPECT_STRCASEEQ(linetype->getName().c_str(), c.want);
    EXPECT_NEAR(linetype->patternLength(), c.pattern, 1e-9);
    // Checks both ways at once: the message must name NOSUCH in the last case and must not appear
    // in the others.
    EXPECT_EQ(mOutput.take().find("NOSUCH") != std::string::npos, c.pattern == 0);
  }
}

// A layer's standard changed while its description is the computed one is
// written to the layer at once.
TEST_F(ShadowTableTest, ANewStandardIsWrittenToTheLayer)
{
  CLayerStateInfo state(drawing());
  state.setName("OTHER");
  // No apply or commit follows, so the standard read back below can only have been written by this
  // call.
  state.setStandard("XYZ");
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId("OTHER"), KyDbOpenMode::eForRead);
  std::string standard;
  const KyQorUkLayerStandardsList list(drawing());
  ASSERT_EQ(readLayerStandardName(layer.get(), standard, &list), Kymo::eOk);
  EXPECT_EQ(standard, "XYZ");
}

TEST_F(ShadowTableTest, ANewLayersStateTakesTheDescriptionTheTableKnows)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  // Set on the table's entry and not committed, so the state made next can have this text only
  // from the table.
  table.findLayer("A-WALL")->setDescription("Walls by hand");
  const CLayerStateInfo made(drawing(), "A-WALL", &table);
  EXPECT_TRUE(made.hasDescription());
  EXPECT_EQ(made.description(), "Walls by hand");
  // Nothing was set by hand for this layer, so the state falls back to the computed text and says
  // that it has no description of its own.
  const CLayerStateInfo fresh(drawing(), "A-WALL-N", &table);
  EXPECT_FALSE(fresh.hasDescription());
  EXPECT_EQ(fresh.description(), "New walls");
}

// A state of a table takes a layer's description from the table's own entry
// for that name, which may hold a description not yet written to the layer.
TEST_F(ShadowTableTest, AStateTakenFromALayerTakesTheTablesDescription)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  table.findLayer("A-WALL")->setDescription("Walls by hand");
  CLayerStateInfo state(drawing(), "OTHER", &table);
  KyDbOpenGuard<KyDbLayerTableRecord> wall(layerId("A-WALL"), KyDbOpenMode::eForRead);
  // The state began as OTHER and takes over the captured layer's name. The table must be asked
  // under the new name; under the old one the text set on A-WALL would be missed.
  state.captureFrom(wall.get());
  EXPECT_EQ(state.name(), "A-WALL");
  EXPECT_TRUE(state.hasDescription());
  EXPECT_EQ(state.description(), "Walls by hand");
}

TEST_F(ShadowTableTest, AMarkedLayerThatCameIntoUseIsKept)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  // The mark is accepted because nothing uses the layer yet. The line is added only afterwards and
  // without a rebuild, so commit() has to test for use again and not trust the mark.
  ASSERT_EQ(table.findLayer("OTHER")->markForErase(true), 1);
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  line->setLayer(layerId("OTHER"));
  KyDbObjectId lineId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(lineId, std::move(line)), Kymo::eOk);
  }
  table.commit();
  EXPECT_FALSE(layerId("OTHER").isNull());
  EXPECT_NE(table.findLayer("OTHER"), nullptr);
}

TEST_F(ShadowTableTest, ALayerOpenElsewhereIsPassedOverWithoutEndlessPasses)
{
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  table.findLayer("A-DOOR")->setColor(colorOf(4));
  table.findLayer("OTHER")->setColor(colorOf(6));
  // A layer held open for write can't be opened by commit(). The commit must still come to an end,
  // print nothing and reach OTHER; what becomes of A-DOOR's colour is not checked.
  KyDbOpenGuard<KyDbLayerTableRecord> held(layerId("A-DOOR"), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(held);
  EXPECT_EQ(shown([&] { table.commit(); }), "");
  held.close();
  KyDbOpenGuard<KyDbLayerTableRecord> other(layerId("OTHER"), KyDbOpenMode::eForRead);
  EXPECT_EQ(other->color().colorIndex(), 6);
}

TEST_F(ShadowTableTest, ASnapshotRestoredIntoTheTableNeverFreezesTheCurrentLayer)
{
  drawing()->setClayer(layerId("A-DOOR"));
  SnapShot snapshot(drawing());
  snapshot.setName("Frozen");
  // One name for each way an entry can go: the current layer, an ordinary one, one the drawing
  // lacks, which gets a new entry, and one with a bar in its name that the drawing lacks, which is
  // only reported.
  for (const char* name : {"A-DOOR", "A-WALL", "NEW-ONE", "REF|MISSING"}) {
    CLayerStateInfo state(drawing());
    state.setName(name);
    state.set(NodeState::kOn, false);
    state.set(NodeState::kFrozen, true);
    state.setColor(colorOf(4));
    snapshot.addState(state);
  }
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  const std::string report = shown([&] { snapshot.restoreToShadowTable(table, false); });
  EXPECT_NE(report.find("REF|MISSING"), std::string::npos);
  const CLayerInfo* door = table.findLayer("A-DOOR");
  // The current layer may be switched off but not frozen, so just that one property is held back
  // while the off state and the colour are restored.
  EXPECT_FALSE(door->is(NodeState::kOn));
  EXPECT_FALSE(door->is(NodeState::kFrozen));
  EXPECT_EQ(door->color().colorIndex(), 4);
  EXPECT_TRUE(table.findLayer("A-WALL")->is(NodeState::kFrozen));
  ASSERT_NE(table.findLayer("NEW-ONE"), nullptr);
  EXPECT_EQ(table.findLayer("REF|MISSING"), nullptr);
}

TEST_F(ShadowTableTest, StatesGoThroughLispListsAndBack)
{
  SnapShot snapshot(drawing());
  CLayerStateInfo state(drawing());
  state.setName("A-WALL");
  state.set(NodeState::kOn, false);
  state.set(NodeState::kLocked, true);
  state.set(NodeState::kNewVpFrozen, true);
  state.setColor(colorOf(6));
  state.setDescription("Walls by hand");
  state.setLinetypeFile("office.lin");
  snapshot.addState(state);
  KyResBufPtr lists = snapshot.toLispList();
  SnapShot read(drawing());
  // The receiving snapshot already has this layer in another case. Reading the list must fill that
  // state and not add a second one, hence the single state expected below.
  CLayerStateInfo existing(drawing());
  existing.setName("a-wall");
  read.addState(existing);
  read.fromLispList(lists.get());
  ASSERT_EQ(read.states().size(), 1u);
  const CLayerStateInfo& back = *read.states().front();
  EXPECT_FALSE(back.is(NodeState::kOn));
  EXPECT_TRUE(back.is(NodeState::kLocked));
  // Was never set, so it must come back false: neighbouring flags don't run into each other in the
  // list.
  EXPECT_FALSE(back.is(NodeState::kFrozen));
  EXPECT_TRUE(back.is(NodeState::kNewVpFrozen));
  EXPECT_EQ(back.color().colorIndex(), 6);
  EXPECT_EQ(back.description(), "Walls by hand");
  EXPECT_TRUE(back.hasDescription());
  EXPECT_EQ(back.linetypeFile(), "office.lin");
  // A list of another form stops the walk with a message.
  KyResBufPtr bad(kyutNewRb(RTLB));
  bad->rbnext = kyutNewRb(RTSHORT);
  mOutput.take();
  read.fromLispList(bad.get());
  EXPECT_NE(mOutput.take().find("bad arguments"), std::string::npos);
}

TEST_F(ShadowTableTest, TheDrawingsLayerStandardObjectsAreMadeTogether)
{
  // The function hands all three objects over to the caller. Declared in this order, the table is
  // destroyed first and the store last.
  std::unique_ptr<LayerManagerStore> store;
  std::unique_ptr<KyQorUkLayerStandardsList> list;
  std::unique_ptr<QorLayerShadowLayerTable> table;
  ASSERT_TRUE(qorCreateLayerStandardObjects(drawing(), store, list, table));
  EXPECT_TRUE(store->cached());
  EXPECT_NE(list->find("XYZ"), nullptr);
  EXPECT_NE(table->findLayer("A-WALL"), nullptr);
}

} // namespace
