// SnapShotTest.cpp - snapshots of layer states kept in the drawing under
// GUID keys, exported and imported in three forms, and restored; damaged or
// overflowing files import nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyWinDriver.h"
#include "LayerManagerStore.h"
#include "QorLayerShadowLayerTable.h"
#include "QorLayerTestFixture.h"
#include "SnapShot.h"

namespace {

// Most tests put three layers of known settings in a new drawing, capture them in a SnapShot and
// send it through one way of keeping it: an entry in the drawing, a cached store, a text or
// archive file, or a saved drawing. Before a restore into a drawing that already holds these
// layers, they are put back to plain values, and afterwards the layer table itself is compared
// with kLayers. The kept entries are counted through a LayerManagerStore, which shows whether a
// save replaced an entry and whether a failed read left one behind. The readers are also fed text
// directly, and the rules for merging node values are tested without a drawing.
struct LayerSetting {
  const char* name;
  bool on, frozen, locked, plottable;
  int color;
  int lineWeight;
};

// Each flag is true in one row and false in another, so a flag that is dropped or stuck at one
// value shows up. Each row also differs from the plain state of resetLayers, at least in its
// colour. The order matters too: SnapShotFormTest expects A-WALL or A-GLAZ in front.
constexpr LayerSetting kLayers[] = {{"A-WALL", true, false, true, true, 1, 35},
                                    {"A-DOOR", false, true, false, false, 3, 18},
                                    {"A-GLAZ", true, true, true, true, 5, -3}};

class SnapShotTest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    // The base comes first because it opens the document that drawing() returns.
    QorLayerTestFixture::SetUp();
    for (const LayerSetting& setting : kLayers)
      setLayer(drawing(), setting);
  }
  // Works on the database it is given, not on the current drawing, so it also serves a database
  // read from a file. The layer is found by the name in the state, and all six settings are
  // written at once.
  static void setLayer(KyDbDatabase* database, const LayerSetting& setting)
  {
    CLayerStateInfo state(database);
    state.setName(setting.name);
    state.set(NodeState::kOn, setting.on);
    state.set(NodeState::kFrozen, setting.frozen);
    state.set(NodeState::kLocked, setting.locked);
    state.set(NodeState::kPlottable, setting.plottable);
    KyCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(setting.color));
    state.setColor(color);
    state.setLineWeight(setting.lineWeight);
    ASSERT_EQ(state.applyToLayerTable(), Kymo::eOk);
  }
  /// Every layer of the list back to on, thawed, unlocked, plottable, white, default weight.
  static void resetLayers(KyDbDatabase* database)
  {
    // A drawing read back from a file brings its layers with the settings of kLayers already in
    // place. Without this reset, expectLayers would pass even if the restore did nothing.
    for (const LayerSetting& setting : kLayers)
      setLayer(database, {setting.name, true, false, false, true, 7, -3});
  }
  // Reads the layer records directly and not through CLayerStateInfo, which both sets and captures
  // the values; an error made alike in both directions would otherwise cancel out. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  static void expectLayers(KyDbDatabase* database)
  {
    KyDbOpenGuard<KyDbSymbolTable> table(database->layerTableId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(table);
    for (const LayerSetting& setting : kLayers) {
      KyDbObjectId id;
      ASSERT_EQ(table->getAt(setting.name, id), Kymo::eOk) << setting.name;
      KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(layer);
      // The record keeps "off" where the setting keeps "on", hence the negation.
      EXPECT_EQ(!layer->isOff(), setting.on) << setting.name;
      EXPECT_EQ(layer->isFrozen(), setting.frozen) << setting.name;
      EXPECT_EQ(layer->isLocked(), setting.locked) << setting.name;
      EXPECT_EQ(layer->isPlottable(), setting.plottable) << setting.name;
      EXPECT_EQ(layer->color().colorIndex(), setting.color) << setting.name;
      EXPECT_EQ(layer->lineWeight(), setting.lineWeight) << setting.name;
    }
  }
  /// A snapshot of the three layers.
  static std::unique_ptr<SnapShot> threeLayers(const char* name)
  {
    // The states are captured from the layer table as it is at the time of the call, in the order
    // of kLayers. The snapshot exists only in memory until the caller saves or exports it.
    auto snapshot = std::make_unique<SnapShot>(drawing());
    snapshot->setName(name);
    KyDbOpenGuard<KyDbSymbolTable> table(drawing()->layerTableId(), KyDbOpenMode::eForRead);
    for (const LayerSetting& setting : kLayers) {
      KyDbObjectId id;
      table->getAt(setting.name, id);
      KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
      CLayerStateInfo state(drawing());
      state.captureFrom(layer.get());
      snapshot->addState(state);
    }
    return snapshot;
  }
  static std::vector<std::string> storedKeys()
  {
    // A new store without a cache is made for each call, so the list shows what the drawing holds
    // now and not what an earlier store remembered.
    return LayerManagerStore(drawing(), false).drawingEntries(kQorSnapshotSection);
  }
  std::string write(const char* file, const std::string& text)
  {
    const auto path = mFolder / file;
    // Binary mode keeps the line ends exactly as the test wrote them. The unnamed stream is
    // destroyed at the end of this statement, so the file is closed before its path is handed to a
    // reader.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string readAll(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// A GUID has 128 bits and each character carries five. Twenty-five characters take 125 bits, and
// the last takes the three that remain, so it can't exceed 7.
TEST_F(SnapShotTest, KeysHaveTwentySixCharactersOfThirtyTwo)
{
  for (int i = 0; i < 20; ++i) {
    const std::string key = qorNewSnapshotKey();
    ASSERT_EQ(key.size(), 26u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUV"), std::string::npos);
    EXPECT_LE(key.back(), '7');
  }
  // With all bits set, each of the 25 full groups is 31, written V, and the last group of three
  // bits is 7. Braces around the text are accepted here, and the last case below does without
  // them.
  EXPECT_EQ(qorSnapshotKeyFromGuidText("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"),
            std::string(25, 'V') + "7");
  EXPECT_EQ(qorSnapshotKeyFromGuidText("00000000-0000-0000-0000-00000000000G"),
            std::string(26, '0'));
  // Groups are cut from the top of the text. The leading 08 is 00001000 in binary, whose first
  // five bits make 1, and the final digit leaves 001 in the last group, again 1.
  EXPECT_EQ(qorSnapshotKeyFromGuidText("08000000-0000-0000-0000-000000000001"),
            "1" + std::string(24, '0') + "1");
}

// Names are compared without regard to case: Plan, PLAN and plan are one snapshot.
TEST_F(SnapShotTest, SavingTwiceUnderOneNameKeepsOneEntry)
{
  ASSERT_TRUE(threeLayers("Plan")->saveToDrawing(false));
  const auto keys = storedKeys();
  ASSERT_EQ(keys.size(), 1u);
  auto again = threeLayers("PLAN");
  // The extra state makes four, so the load below can tell the second save from the first.
  again->addState(CLayerStateInfo(drawing()));
  ASSERT_TRUE(again->saveToDrawing(false));
  // Comparing the keys and not just their number also catches a save that deletes the entry and
  // makes a new one under another key.
  EXPECT_EQ(storedKeys(), keys);
  SnapShot loaded(drawing());
  ASSERT_TRUE(loaded.loadByName("plan"));
  EXPECT_EQ(loaded.states().size(), 4u);
}

// With the layer manager's cached store, a snapshot the store holds is read
// from it, changes not yet written included; the others come from the drawing.
TEST_F(SnapShotTest, ACachedStoreServesItsSnapshotsAndTheDrawingTheRest)
{
  // The same snapshot is needed in two versions under one key: four states for the cached store
  // and three for the drawing. The number of states loaded then tells which source was read.
  auto changed = threeLayers("Plan");
  changed->addState(CLayerStateInfo(drawing()));
  ASSERT_TRUE(changed->saveToDrawing(false));
  const LayerManagerStore direct(drawing(), false);
  // Taken while Plan is the only entry, so the first key is certainly its own.
  const std::string key = storedKeys().at(0);
  // The bytes of the four-state version must be fetched before the next save puts the three-state
  // version in its place.
  const auto changedBytes = direct.getBinaryRecord(kQorSnapshotSection, key);
  ASSERT_TRUE(changedBytes);
  ASSERT_TRUE(threeLayers("Plan")->saveToDrawing(false));
  ASSERT_TRUE(threeLayers("Back")->saveToDrawing(false));
  // This store has no drawing behind it and holds just the one record put into it, so Back can't
  // be found there and has to come from the drawing.
  LayerManagerStore cached(nullptr, true);
  ASSERT_EQ(cached.putBinary(kQorSnapshotSection, key, changedBytes->bytes.data(),
                             changedBytes->bytes.size()),
            Kymo::eOk);
  SnapShot fromStore(drawing());
  ASSERT_TRUE(fromStore.loadByName("Plan", &cached));
  EXPECT_EQ(fromStore.states().size(), 4u);
  SnapShot fromDrawing(drawing());
  ASSERT_TRUE(fromDrawing.loadByName("Plan"));
  EXPECT_EQ(fromDrawing.states().size(), 3u);
  SnapShot notCached(drawing());
  ASSERT_TRUE(notCached.loadByName("Back", &cached));
  EXPECT_EQ(notCached.states().size(), 3u);
}

// A snapshot with no states must load successfully as an empty one; it must not be taken for an
// entry that can't be read.
TEST_F(SnapShotTest, ASnapshotWithoutLayersIsKeptToo)
{
  SnapShot empty(drawing());
  empty.setName("Nothing");
  ASSERT_TRUE(empty.saveToDrawing(false));
  SnapShot loaded(drawing());
  ASSERT_TRUE(loaded.loadByName("NOTHING"));
  EXPECT_TRUE(loaded.states().empty());
  EXPECT_EQ(storedKeys().size(), 1u);
}

TEST_F(SnapShotTest, UnreadableEntryIsRemovedWhenLoaded)
{
  const std::uint8_t junk[] = {4, 'P', 'l', 'a', 'n', 9, 0, 0, 0};
  LayerManagerStore(drawing(), false).putBinary(kQorSnapshotSection, "BAD", junk, sizeof junk);
  SnapShot loaded(drawing());
  // loadEntry takes the key of the entry, while loadByName takes the snapshot's name. A load that
  // fails here also changes the drawing, since it erases the entry.
  EXPECT_FALSE(loaded.loadEntry("BAD"));
  EXPECT_TRUE(storedKeys().empty());
}

// reversed tells whether the layers come back from an export and import in the opposite order to
// the one they were captured in.
struct FormCase {
  const char* name;
  const char* type;
  bool reversed;
};

class SnapShotFormTest : public SnapShotTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SnapShotFormTest, ExportedImportedIntoANewDrawingAndRestored)
{
  const FormCase& c = GetParam();
  // All forms write to the same neutral extension, so the form has to come from the type argument
  // and not from the file name.
  const auto path = (mFolder / "plan.out").string();
  ASSERT_TRUE(threeLayers("Plan")->exportFile(path, c.type));
  // The export has to come first: from here on drawing() means the new document, and the importer
  // saves into that one.
  kyDocManagerPtr()->newDocument();
  resetLayers(drawing());
  SnapShot importer(drawing());
  ASSERT_TRUE(importer.importFile(path, c.type)) << mOutput.take();
  // The import leaves its result as an entry in the drawing, so the snapshot is fetched by name
  // into a separate object and not taken from the importer.
  SnapShot loaded(drawing());
  ASSERT_TRUE(loaded.loadByName("Plan"));
  ASSERT_EQ(loaded.states().size(), 3u);
  // The three states are A-WALL, A-DOOR, A-GLAZ when captured, so a reversing form has A-GLAZ in
  // front. The restore below goes by layer name and doesn't depend on this order.
  EXPECT_EQ(loaded.states().front()->name(), c.reversed ? "A-GLAZ" : "A-WALL");
  loaded.restoreToDrawing();
  expectLayers(drawing());
}

// The lower-case "comma" has to be accepted as a type as well. The first member of each case
// becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Forms, SnapShotFormTest,
                         ::testing::Values(FormCase{"List", "List", true},
                                           FormCase{"Comma", "comma", true},
                                           FormCase{"Csv", "CSV", true},
                                           FormCase{"Archive", "Archive", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapShotTest, ARestoreIntoTheDrawingAlwaysRegeneratesTheShadowTableOnlyWhenAsked)
{
  int regenerations = 0;
  // Stands in for the regeneration command and counts how often a restore runs it. The lambda
  // refers to a local variable, so the group must be removed before the test returns.
  ASSERT_EQ(kyedRegCmds()->addCommand("QorSnapShotTest", "REGENALL", "REGENALL", 0,
                                      [&regenerations] { ++regenerations; }),
            Kymo::eOk);
  const std::unique_ptr<SnapShot> snapshot = threeLayers("Plan");
  snapshot->restoreToDrawing();
  EXPECT_EQ(regenerations, 1);
  QorLayerShadowLayerTable table(drawing());
  table.rebuild();
  snapshot->restoreToShadowTable(table, false);
  // The count stays at 1 after a restore without the flag and goes to 2 after one with it.
  EXPECT_EQ(regenerations, 1);
  snapshot->restoreToShadowTable(table, true);
  EXPECT_EQ(regenerations, 2);
  kyedRegCmds()->removeGroup("QorSnapShotTest");
}

TEST_F(SnapShotTest, SnapshotsLiveThroughNativeAndDxfFiles)
{
  ASSERT_TRUE(threeLayers("Plan")->saveToDrawing(false));
  for (const char* file : {"plan.qdf", "plan.dxf"}) {
    const std::string path = (mFolder / file).string();
    ASSERT_EQ(drawing()->saveAs(path), Kymo::eOk) << file;
    // This database belongs to no document, so loading and restoring must use the database given
    // to the SnapShot and not the current drawing.
    KyDbDatabase other(false);
    ASSERT_EQ(std::string(file).ends_with(".qdf") ? other.readQdfFile(path)
                                                  : other.readDxfFile(path),
              Kymo::eOk)
        << file;
    resetLayers(&other);
    SnapShot loaded(&other);
    ASSERT_TRUE(loaded.loadByName("Plan")) << file;
    loaded.restoreToDrawing();
    expectLayers(&other);
  }
  // The drawing reader takes every snapshot of another drawing.
  kyDocManagerPtr()->newDocument();
  // The last file of the loop is still in the folder. No layers are set or reset in this new
  // drawing, so the restore alone has to leave all three as expected.
  SnapShot importer(drawing());
  ASSERT_TRUE(importer.importFile((mFolder / "plan.dxf").string(), "Drawing"));
  SnapShot loaded(drawing());
  ASSERT_TRUE(loaded.loadByName("Plan"));
  loaded.restoreToDrawing();
  expectLayers(drawing());
}

TEST_F(SnapShotTest, ListWithoutWeightLinesTakesDefaults)
{
  // The first 1070 value, 4, locks the layer. The second, -2, carries two facts: the sign turns
  // the layer off and the amount is colour 2. The list closes with no weight or plot line, which
  // leaves the default weight -3 and a plottable layer.
  const std::string path = write("old.las", "\n\"L1\"\n(1000 . \"{Old\")\n(1070 . 4)\n"
                                            "(1070 . -2)\n(1000 . \"Continuous\")\n"
                                            "(1000 . \"Old}\")\n");
  std::vector<std::unique_ptr<SnapShot>> read;
  ASSERT_TRUE(qorReadSnapshotList(readAll(path), drawing(), read));
  ASSERT_EQ(read.size(), 1u);
  const CLayerStateInfo& state = *read[0]->states().at(0);
  EXPECT_EQ(state.lineWeight(), -3);
  EXPECT_TRUE(state.is(NodeState::kPlottable));
  EXPECT_TRUE(state.is(NodeState::kLocked));
  EXPECT_FALSE(state.is(NodeState::kOn));
  EXPECT_EQ(state.color().colorIndex(), 2);
}

struct BadFileCase {
  const char* name;
  const char* type;
  const char* text;
};

class SnapShotBadFileTest : public SnapShotTest,
                            public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SnapShotBadFileTest, FailsWithItsMessageAndSavesNothing)
{
  const std::string path = write("bad.txt", GetParam().text);
  SnapShot importer(drawing());
  // Starts as true so that only a result of false from the import can satisfy the check below.
  bool imported = true;
  const std::string text = shown([&] { imported = importer.importFile(path, GetParam().type); });
  EXPECT_FALSE(imported);
  EXPECT_NE(text.find("can't be read; nothing was imported"), std::string::npos) << text;
  // TruncatedList holds one complete layer before the text breaks off, and even that part must not
  // be saved.
  EXPECT_TRUE(storedKeys().empty());
}

// The number cases guard against silent wrapping. 4294967303 is 2^32 + 7, so cut down to 32 bits
// it would pass as the valid colour 7. 300 fits an int but is no colour index, so the range has to
// be checked as well as the conversion.
INSTANTIATE_TEST_SUITE_P(
    Files, SnapShotBadFileTest,
    ::testing::Values(
        BadFileCase{"EmptyList", "List", " \n"},
        BadFileCase{"TruncatedList", "List",
                    "\"L1\"\n(1000 . \"{S\")\n(1070 . 0)\n(1070 . 7)\n(1000 . \"Continuous\")\n"
                    "(1000 . \"S}\")\n\"L2\"\n(1000 . \"{S\")\n(1070 . 0)\n(1070 "},
        BadFileCase{"OverflowingListNumber", "List",
                    "\"L1\"\n(1000 . \"{S\")\n(1070 . 99999999999)\n(1070 . 7)\n"
                    "(1000 . \"Continuous\")\n(1000 . \"S}\")\n"},
        BadFileCase{"ColourOutOfRange", "List",
                    "\"L1\"\n(1000 . \"{S\")\n(1070 . 0)\n(1070 . 300)\n"
                    "(1000 . \"Continuous\")\n(1000 . \"S}\")\n"},
        BadFileCase{"EmptyComma", "Comma", ""},
        BadFileCase{"MaybeIsNoOnOff", "Comma",
                    "S\n\"L1\", \"maybe\", \"Thawed\", \"VPthawed\", \"Unlocked\", 7 , "
                    "\"Continuous\", \"\", 0, \"\", -3 , \"Plot\", \"Normal\"\n"},
        BadFileCase{"CommaColourOutOfRange", "Comma",
                    "S\n\"L1\", \"On\", \"Thawed\", \"VPthawed\", \"Unlocked\", 300 , "
                    "\"Continuous\", \"\", 0, \"\", -3 , \"Plot\", \"Normal\"\n"},
        BadFileCase{"OverflowingCommaNumber", "Comma",
                    "S\n\"L1\", \"On\", \"Thawed\", \"VPthawed\", \"Unlocked\", "
                    "4294967303 , \"Continuous\", \"\", 0, \"\", -3 , \"Plot\", \"Normal\"\n"},
        BadFileCase{"TruncatedComma", "Comma",
                    "S\n\"L1\", \"On\", \"Thawed\", \"VPthawed\", \"Unlocked\", 7 , \"Cont"},
        BadFileCase{"DamagedArchive", "Archive", "\x04Plan\x09"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapShotTest, CommaLinesOfTheOlderFormKeepThePreviousValues)
{
  // L1 has thirteen values and L2 stops after ten, so weight 25 and NoPlot carry over from L1, and
  // the empty linetype file of L2 keeps my.lin. The number before the description decides whether
  // it counts: 1 takes "first", 0 drops "ignored" and leaves the description empty.
  const std::string text = "S\n"
                           "\"L1\", \"On\", \"Thawed\", \"VPthawed\", \"Unlocked\", 7 , "
                           "\"Continuous\", \"my.lin\", 1, \"first\", 25 , \"NoPlot\", \"Normal\"\n"
                           "\"L2\", \"Off\", \"Frozen\", \"VPfrozen\", \"Locked\", 3 , "
                           "\"Continuous\", \"\", 0, \"ignored\"\n";
  std::vector<std::unique_ptr<SnapShot>> read;
  ASSERT_TRUE(qorReadSnapshotComma(text, drawing(), read));
  ASSERT_EQ(read.at(0)->states().size(), 2u);
  const CLayerStateInfo& second = *read[0]->states()[1];
  EXPECT_EQ(second.lineWeight(), 25);
  EXPECT_FALSE(second.is(NodeState::kPlottable));
  EXPECT_EQ(second.linetypeFile(), "my.lin");
  EXPECT_EQ(second.description(), "");
  EXPECT_TRUE(second.is(NodeState::kNewVpFrozen));
  EXPECT_EQ(read[0]->states()[0]->description(), "first");
}

TEST_F(SnapShotTest, ListFormRefusesANameThatIsNoSymbolName)
{
  auto snapshot = threeLayers("a<b");
  const std::string text =
      shown([&] { EXPECT_FALSE(snapshot->exportFile((mFolder / "x.las").string(), "List")); });
  EXPECT_NE(text.find("not a valid symbol name"), std::string::npos);
  // A refused export must not leave a file behind. The same name goes through in the CSV form, so
  // the restriction belongs to the list form alone.
  EXPECT_FALSE(std::filesystem::exists(mFolder / "x.las"));
  EXPECT_TRUE(snapshot->exportFile((mFolder / "x.csv").string(), "CSV"));
}

// Layer 0 is the current layer of the new drawing. The snapshot asks for both off and frozen, but
// a current layer can't be frozen, so only the first is carried out.
TEST_F(SnapShotTest, RestoreTurnsTheCurrentLayerOffButNeverFreezesIt)
{
  SnapShot snapshot(drawing());
  snapshot.setName("Zero");
  CLayerStateInfo zero(drawing());
  zero.setName("0");
  zero.set(NodeState::kOn, false);
  zero.set(NodeState::kFrozen, true);
  snapshot.addState(zero);
  snapshot.restoreToDrawing();
  KyDbOpenGuard<KyDbLayerTableRecord> layer(drawing()->clayer(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(layer);
  EXPECT_TRUE(layer->isOff());
  EXPECT_FALSE(layer->isFrozen());
}

TEST_F(SnapShotTest, MissingReferenceLayersAreReportedFourAtMost)
{
  SnapShot snapshot(drawing());
  // A bar in a layer name marks a layer that belongs to an attached reference. Six are missing:
  // the message names L0 to L3, then shows three dots in place of L4 and L5.
  for (int i = 0; i < 6; ++i) {
    CLayerStateInfo state(drawing());
    state.setName("REF|L" + std::to_string(i));
    snapshot.addState(state);
  }
  const std::string text = shown([&] { snapshot.restoreToDrawing(); });
  EXPECT_NE(text.find("\n\tREF|L3\n\t..."), std::string::npos) << text;
  EXPECT_EQ(text.find("REF|L4"), std::string::npos);
}

TEST_F(SnapShotTest, ALayerStateStartsAndResetsWithoutDescription)
{
  CLayerStateInfo state(drawing());
  EXPECT_FALSE(state.hasDescription());
  EXPECT_TRUE(state.is(NodeState::kOn));
  state.setName("A-WALL");
  state.setDescription("Walls");
  state.setLineWeight(50);
  EXPECT_TRUE(state.hasDescription());
  // Without a layer the state goes back to the defaults.
  state.captureFrom(nullptr);
  EXPECT_FALSE(state.hasDescription());
  EXPECT_EQ(state.lineWeight(), -3);
  EXPECT_NE(state.name(), "A-WALL");
  // Nothing to apply to needs no regeneration.
  EXPECT_FALSE(state.applyTo(nullptr));
}

// 0 and 1 are plain values, 2 means that the group differs and 3 that there is no value. Differing
// values give 2, which stays 2 whatever plain value follows; 3 gives way to the other side. A
// first value out of range, such as 7, gives 3.
TEST(LayerNodeState, MergesAGroupsValues)
{
  EXPECT_EQ(NodeState::merge(NodeState::merge(1, 0), 1), 2);
  EXPECT_EQ(NodeState::merge(3, 1), 1);
  EXPECT_EQ(NodeState::merge(0, 3), 0);
  EXPECT_EQ(NodeState::merge(1, 3), 1);
  EXPECT_EQ(NodeState::merge(0, 0), 0);
  EXPECT_EQ(NodeState::merge(2, 0), 2);
  EXPECT_EQ(NodeState::merge(7, 0), 3);
  NodeState state;
  // Index 4 is past the last state. The write is ignored, the read answers 3, and kOn keeps the 3
  // that a new NodeState starts with.
  state.setValue(4, 1);
  EXPECT_EQ(state.value(4), 3);
  EXPECT_EQ(state.value(NodeState::kOn), 3);
}

} // namespace
