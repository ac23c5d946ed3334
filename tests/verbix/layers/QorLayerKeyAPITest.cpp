// QorLayerKeyAPITest.cpp - layer keys with overrides applied through the
// style's layer standard, the overrides switch and its menu item, and styles
// and standards copied from another drawing or imported from the office's
// layer-standards drawing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdUi.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorDocumentData.h"
#include "QorLayerKeyAPI.h"
#include "QorLayerTestFixture.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "verbix/layers/QorOfficeLayerStandard.h"

namespace {

/// The standard "Office" in the drawing's list and a style "Office" naming
/// it, made the drawing's style, its WALL key on A-WALL-N.
void setUpDrawing(KyDbDatabase* database)
{
  // The list is saved before the style is used, since the key API is given only the database and
  // finds the standard in the drawing.
  KyQorUkLayerStandardsList list(database);
  qorBuildOfficeLayerStandard(*list.appendNew("Office"));
  ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
  QorDictLayerKeyStyle styles(database);
  ASSERT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  // The style is borrowed from record, which keeps ownership until setAt() takes it; it must not
  // be used after that.
  auto* style = QorDbLayerKeyStyle::cast(record.get());
  ASSERT_NE(style, nullptr);
  style->styleImp()->applyObjectDefaults(database);
  style->styleImp()->setLayerStandardName("Office");
  // The WALL definition comes from applyObjectDefaults(), so the defaults have to be applied
  // before it is looked up.
  style->styleImp()->findDefinition("WALL")->setLayerName("A-WALL-N");
  ASSERT_EQ(styles.setAt("Office", std::move(record)), Kymo::eOk);
  // The true keeps this call from importing or counting as the drawing's first look at its set-up:
  // the import tests call this helper after naming a file and still expect the next plain
  // QorLayerKeyAPI to import. The style is found as office although it was stored as Office.
  ASSERT_EQ(QorLayerKeyAPI(database, true).setLayerKeyStyle("office"), Kymo::eOk);
}

class QorLayerKeyAPITest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    // The base class goes first, as setUpDrawing() works on the drawing the fixture provides.
    QorLayerTestFixture::SetUp();
    setUpDrawing(drawing());
  }
  /// Opens the drawing's style for writing and runs `change` on it.
  template <class Change> static void changeStyle(KyDbDatabase* database, Change change)
  {
    QorDbLayerKeyStyle* style = nullptr;
    // The style comes back open and has to be upgraded before it is changed. Whoever opens it also
    // closes it, or later calls that need to open it for writing would find it still in use.
    ASSERT_EQ(QorLayerKeyAPI(database).openCurrentLayerKeyStyle(&style), Kymo::eOk);
    ASSERT_EQ(style->upgradeOpen(), Kymo::eOk);
    change(*style->styleImp());
    style->close();
  }
  static std::string wallLayer(KyDbDatabase* database)
  {
    std::string layer;
    // The key is asked for in lower case although the definition is WALL, so each use of this
    // helper also relies on keys being found in either case.
    EXPECT_EQ(QorLayerKeyAPI(database).layerNameForKey("wall", layer), Kymo::eOk);
    return layer;
  }
  // Gives 0 for a plain item, 1 for a checked one (overrides on) and 2 for a greyed one (nothing
  // to override).
  static int menuState() { return kyedMenuItemState(kQorOverridesMenuItem); }
};

struct OverrideCase {
  const char* name;
  const char* layer;    // the key's layer
  const char* field;    // the field the key overrides; null for none
  const char* value;    // the style's value for it
  int overridesOn;      // the style's switch
  const char* expected; // the layer the key gives
  // What applyOverrides() returns: 1 when the name fits the standard, even if it comes out
  // unchanged, and 0 when it can't be read through the standard.
  int result;
};

// An override swaps one field of the name and keeps the rest: A-WALL-N with Major set to S-COLS
// gives S-COLS-N. A value the field can't take, such as the too long A-WALLS, is passed over
// without making the call fail.
const OverrideCase kOverrideCases[] = {
    {"StatusReplaced", "A-WALL-N", "Status", "-E", 1, "A-WALL-E", 1},
    {"StatusAddedToALayerWithout", "A-WALL", "Status", "-D", 1, "A-WALL-D", 1},
    {"MajorReplacedStatusKept", "A-WALL-N", "Major", "S-COLS", 1, "S-COLS-N", 1},
    {"SwitchOffLeavesTheName", "A-WALL-N", "Status", "-E", 0, "A-WALL-N", 1},
    {"KeyWithoutOverrides", "A-WALL-N", nullptr, "-E", 1, "A-WALL-N", 1},
    {"CodeOutsideTheTreeIsIgnored", "A-WALL-N", "Status", "-Q", 1, "A-WALL-N", 1},
    {"ValueTooLongForItsFieldIsIgnored", "A-WALL-N", "Major", "A-WALLS", 1, "A-WALL-N", 1},
    {"NameOutsideTheStandardStays", "WALL_NEW", "Status", "-E", 1, "WALL_NEW", 0},
};

class OverrideTest : public QorLayerKeyAPITest,
                     public ::testing::WithParamInterface<OverrideCase> {};

// Each case is checked twice, through applyOverrides() directly and through layerNameForKey(),
// which must reach the same layer.
TEST_P(OverrideTest, AppliesTheKeysOverridesThroughTheStandard)
{
  const OverrideCase& c = GetParam();
  changeStyle(drawing(), [&](QorImpLayerKeyStyle& style) {
    // The style holds values for both fields in every case, but a value counts only for a key that
    // lists the field. The Major value B-DOOR must therefore never show up in a case that
    // overrides Status.
    style.setOverrideValue("Status", "-E");
    style.setOverrideValue("Major", "B-DOOR");
    if (c.field)
      style.setOverrideValue(c.field, c.value);
    // The switch can only be flipped here, not set, so it is compared first.
    if (style.overridesOn() != c.overridesOn)
      style.toggleOverrides();
    QorLayerKeyDefinition* wall = style.findDefinition("WALL");
    wall->setLayerName(c.layer);
    if (c.field)
      wall->addOverride(c.field);
  });
  QorDbLayerKeyStyle* style = nullptr;
  ASSERT_EQ(QorLayerKeyAPI(drawing()).openCurrentLayerKeyStyle(&style), Kymo::eOk);
  // The name goes in as the key's layer and is rewritten in place.
  std::string layer = c.layer;
  EXPECT_EQ(QorLayerKeyAPI::applyOverrides(drawing(), style->styleImp(),
                                           style->styleImp()->findDefinition("WALL"), layer),
            c.result);
  // Closed before wallLayer() opens the same style again.
  style->close();
  EXPECT_EQ(layer, c.expected);
  EXPECT_EQ(wallLayer(drawing()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, OverrideTest, ::testing::ValuesIn(kOverrideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A field emptied by its override, with a field after it, is held by the
// defaults of the components a name can't leave out.
TEST_F(QorLayerKeyAPITest, AnEmptiedFieldBeforeTheLastTakesItsRequiredDefaults)
{
  {
    // The list lives only in this block. Its changes reach the key API through saveToDrawing(),
    // not through the objects edited here.
    KyQorUkLayerStandardsList list(drawing());
    KyQorUkLayerStandard* office = list.find("Office");
    ASSERT_NE(office, nullptr);
    KyQorUkLayerComponentField* tag = office->insertComponentField(3);
    tag->setName("Tag");
    tag->setDelimiter('+');
    tag->setMaxWidth(1);
    tag->setFixed(false);
    // Tag may be left out of a name. Level is not made optional, and this difference decides which
    // of the two defaults is used in the result.
    tag->setOptional(true);
    tag->setDefaultValue("T");
    KyQorUkLayerComponentField* level = office->insertComponentField(4);
    level->setName("Level");
    level->setDelimiter('.');
    level->setMaxWidth(1);
    level->setFixed(false);
    level->setDefaultValue("1");
    // Inserted at 1, Extra stands between Major and Status, so a full name has its parts in the
    // order A-WALL, +X.2, -N.
    KyQorUkLayerDescriptiveField* extra = office->insertDescriptiveField(1);
    extra->setName("Extra");
    ASSERT_TRUE(extra->insertComponent(0, 3, nullptr));
    ASSERT_TRUE(extra->insertComponent(1, 4, nullptr));
    ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
  }
  changeStyle(drawing(), [](QorImpLayerKeyStyle& style) {
    style.setOverrideValue("Extra", "");
    QorLayerKeyDefinition* wall = style.findDefinition("WALL");
    wall->setLayerName("A-WALL+X.2-N");
    wall->addOverride("Extra");
  });
  // The empty override takes out +X.2. The optional Tag simply goes, its default T unused, while
  // the required Level falls back to its default 1, giving .1. Without that, the -N that follows
  // would have no Level before it.
  EXPECT_EQ(wallLayer(drawing()), "A-WALL.1-N");
}

TEST_F(QorLayerKeyAPITest, AStyleNamingAMissingStandardKeepsTheKeysLayer)
{
  changeStyle(drawing(), [](QorImpLayerKeyStyle& style) {
    style.setLayerStandardName("Elsewhere");
    style.setOverrideValue("Status", "-E");
    style.findDefinition("WALL")->addOverride("Status");
  });
  // The style's standard isn't in the drawing, so the override can't be applied. The lookup still
  // succeeds, as wallLayer() expects eOk, and gives the key's own layer.
  EXPECT_EQ(wallLayer(drawing()), "A-WALL-N");
}

TEST_F(QorLayerKeyAPITest, ANewObjectsKeyLayerIsMadeWithTheOverrides)
{
  // What QorMassElemAdd asks: the module's callback rebuilds the key's layer name.
  QorLayerKeyAPI api(drawing());
  // Both calls are needed: the first gives the style a value for Status, the second makes the key
  // use it.
  ASSERT_EQ(api.setOverrideValue("Office", "Status", "-E"), Kymo::eOk);
  ASSERT_EQ(api.setKeyOverride("Office", "Wall", "Status", true), Kymo::eOk);
  KyDbObjectId layerId;
  ASSERT_EQ(QorDictLayerKeyStyle(drawing()).getLayerForKey("WALL", layerId), Kymo::eOk);
  EXPECT_EQ(layerId, qorGetLayerId("A-WALL-E", drawing()));
  // Only the layer with the overrides applied is made; the key's plain layer must not be left
  // behind as a by-product.
  EXPECT_TRUE(qorGetLayerId("A-WALL-N", drawing()).isNull());
  // Taken back off, the key's own layer is used again.
  ASSERT_EQ(api.setKeyOverride("Office", "WALL", "Status", false), Kymo::eOk);
  EXPECT_EQ(wallLayer(drawing()), "A-WALL-N");
  // An unknown key is reported and not added to the style.
  EXPECT_EQ(api.setKeyOverride("Office", "NOSUCHKEY", "Status", true), Kymo::eKeyNotFound);
}

TEST_F(QorLayerKeyAPITest, TheSwitchTogglesAndTheMenuItemFollows)
{
  QorLayerKeyAPI api(drawing());
  bool on = false;
  // With false as the second argument nothing is flipped. The variable is an output: it goes in as
  // false and comes back as true, the style's real state, and the menu item is brought in line
  // with it.
  ASSERT_EQ(api.setOverrides(on, false), Kymo::eOk);
  EXPECT_TRUE(on);
  EXPECT_EQ(menuState(), 1);
  // With true the switch is flipped first and the new state is reported.
  ASSERT_EQ(api.setOverrides(on, true), Kymo::eOk);
  EXPECT_FALSE(on);
  EXPECT_EQ(menuState(), 0 /* plain */);
  // The return value isn't the item's state: overrides that are off give 2 here while the item is
  // plain, and a missing standard gives 0 while the item is greyed.
  EXPECT_EQ(api.updateOverridesMenu(), 2);
  ASSERT_EQ(api.setOverrides(on, true), Kymo::eOk);
  EXPECT_TRUE(on);
  // Without the standard there is nothing to override: the item is greyed.
  changeStyle(drawing(), [](QorImpLayerKeyStyle& style) { style.setLayerStandardName("Gone"); });
  EXPECT_EQ(api.updateOverridesMenu(), 0);
  EXPECT_EQ(menuState(), 2);
}

TEST_F(QorLayerKeyAPITest, ListsStylesKeysAndFields)
{
  QorLayerKeyAPI api(drawing());
  std::vector<std::string> names;
  ASSERT_EQ(api.styleNames(names), Kymo::eOk);
  // The drawing may hold other styles too, so only the presence of Office is checked.
  EXPECT_NE(std::find(names.begin(), names.end(), "Office"), names.end());
  ASSERT_EQ(api.keyNames("Office", names), Kymo::eOk);
  ASSERT_FALSE(names.empty());
  // Keys come in the order of qorLayerKeyTable, not sorted by name.
  EXPECT_EQ(names.front(), qorLayerKeyTable[0].name);
  ASSERT_EQ(api.standardFieldNames("Office", names), Kymo::eOk);
  EXPECT_EQ(names, (std::vector<std::string>{"Major", "Status"}));
  std::string name;
  ASSERT_EQ(api.layerKeyStyleName(name), Kymo::eOk);
  EXPECT_EQ(name, "Office");
  std::string standard;
  EXPECT_EQ(api.openLayerKeyStyle("Office", standard), Kymo::eOk);
  EXPECT_EQ(standard, "Office");
  // A style not asked for is closed again: it can be changed at once.
  EXPECT_EQ(api.setOverrideValue("Office", "Status", "-D"), Kymo::eOk);
  EXPECT_EQ(api.openLayerKeyStyle("Nothing", standard), Kymo::eKeyNotFound);
  // A failed change of style must leave the drawing's current style alone, which the next two
  // checks confirm.
  EXPECT_EQ(api.setLayerKeyStyle("Nothing"), Kymo::eKeyNotFound);
  ASSERT_EQ(api.layerKeyStyleName(name), Kymo::eOk);
  EXPECT_EQ(name, "Office");
  std::string layer;
  EXPECT_EQ(api.layerNameForKey("NOSUCHKEY", layer), Kymo::eKeyNotFound);
  QorLayerKeyAPI none(nullptr);
  // Without a database the calls report eNoDatabase instead of reaching for a drawing.
  EXPECT_EQ(none.openLayerKeyStyle("Office", standard), Kymo::eNoDatabase);
  EXPECT_EQ(none.styleNames(names), Kymo::eNoDatabase);
}

TEST_F(QorLayerKeyAPITest, CopiesAStandardUnlessKeptOrFromItself)
{
  KyDbDatabase other;
  KyQorUkLayerStandardsList theirs(&other);
  KyQorUkLayerStandard* changed = theirs.appendNew("Office");
  qorBuildOfficeLayerStandard(*changed);
  // Renaming the field marks the other drawing's version, so its name tells afterwards which of
  // the two standards the drawing holds.
  changed->descriptiveFieldAt(1)->setName("State");
  ASSERT_EQ(theirs.saveToDrawing(), Kymo::eOk);
  QorLayerKeyAPI api(drawing());
  EXPECT_EQ(api.copyStandard(nullptr, "Office", false), Kymo::eNoDatabase);
  // The drawing itself is refused as a source with the same status as a null one.
  EXPECT_EQ(api.copyStandard(drawing(), "Office", false), Kymo::eNoDatabase);
  EXPECT_EQ(api.copyStandard(&other, "Missing", false), Kymo::eKeyNotFound);
  // Builds a new list at each call, so it reads what the drawing holds now. The name is returned
  // by value because the list it comes from is gone once the statement ends.
  const auto statusName = [&] {
    return KyQorUkLayerStandardsList(drawing()).find("Office")->descriptiveFieldAt(1)->name();
  };
  // With true an existing standard is kept. That counts as success, so the status alone doesn't
  // tell whether anything was copied.
  ASSERT_EQ(api.copyStandard(&other, "office", true), Kymo::eOk);
  EXPECT_EQ(statusName(), "Status");
  ASSERT_EQ(api.copyStandard(&other, "office", false), Kymo::eOk);
  EXPECT_EQ(statusName(), "State");
  // The copy took the place of the old Office and wasn't added beside it.
  EXPECT_EQ(KyQorUkLayerStandardsList(drawing()).count(), 1);
}

/// A target drawing of no document, and a standards drawing with the style "Office".
class LayerKeyImportTest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    QorLayerTestFixture::SetUp();
    setUpDrawing(drawing());
    // Done before the save, so the file has the WALL key on A-WALL-E. Targets set up by
    // setUpDrawing() have A-WALL-N, and the last letter shows which side a style came from.
    changeStandardsWall("A-WALL-E");
    mFile = (mFolder / "standards.qdf").string();
    ASSERT_EQ(drawing()->saveAs(mFile), Kymo::eOk);
  }
  static void changeStandardsWall(const char* layer)
  {
    QorDbLayerKeyStyle* style = nullptr;
    ASSERT_EQ(QorLayerKeyAPI(drawing()).openCurrentLayerKeyStyle(&style), Kymo::eOk);
    ASSERT_EQ(style->upgradeOpen(), Kymo::eOk);
    style->styleImp()->findDefinition("WALL")->setLayerName(layer);
    style->close();
  }
  /// The set-up of the target names the file and the style; `always` is its update switch.
  void pointTargetAt(KyDbDatabase& target, int always)
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &target);
    // The assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(setUp, nullptr);
    setUp->setLayerFile(mFile.c_str());
    setUp->setLayerStandard("Office");
    setUp->setAlwaysUpdateLayerKeyStyle(always);
    // Closed here so that the key API can open the set-up itself.
    setUp->close();
  }
  static std::string wallOf(KyDbDatabase& target)
  {
    std::string layer;
    // The true matters: asking for the layer must not start an import of its own, or the tests
    // couldn't tell what the API object they build has done. The status isn't checked, so a failed
    // lookup shows as an empty name.
    QorLayerKeyAPI(&target, true).layerNameForKey("WALL", layer);
    return layer;
  }
  static std::uint64_t stampOf(KyDbDatabase& target)
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, &target);
    // Zero means that no import has been recorded, either because there is no set-up or because
    // its stamp was never set.
    const std::uint64_t stamp = setUp ? setUp->layerKeyUpdateStamp() : 0;
    if (setUp)
      setUp->close();
    return stamp;
  }

  // Path of the standards drawing. SetUp() writes the file afresh for each test; some tests then
  // save over it or delete it.
  std::string mFile;
};

TEST_F(LayerKeyImportTest, ADrawingWithoutStylesImportsTheStyleAndItsStandard)
{
  KyDbDatabase target;
  pointTargetAt(target, 0);
  // Building the API object is what imports, so it has to come after pointTargetAt().
  QorLayerKeyAPI api(&target);
  EXPECT_EQ(wallOf(target), "A-WALL-E");
  const KyQorUkLayerStandardsList list(&target);
  // The style is of use only with its standard, so the import has to bring both.
  ASSERT_NE(list.find("Office"), nullptr);
  EXPECT_EQ(list.find("Office")->descriptiveFieldCount(), 2);
  EXPECT_NE(stampOf(target), 0u);
}

TEST_F(LayerKeyImportTest, WithTheSwitchAtZeroADrawingWithStylesImportsNothing)
{
  KyDbDatabase target;
  setUpDrawing(&target);
  pointTargetAt(target, 0);
  QorLayerKeyAPI api(&target);
  // The drawing already has a style, and with the switch at 0 that is enough to keep the file from
  // being used: the WALL key stays on the drawing's own A-WALL-N.
  EXPECT_EQ(wallOf(target), "A-WALL-N");
}

TEST_F(LayerKeyImportTest, WithTheSwitchOnADrawingImportsAgainOnlyFromANewerFile)
{
  const std::string saved = (mFolder / "target.qdf").string();
  std::uint64_t first = 0;
  {
    KyDbDatabase target;
    pointTargetAt(target, 1);
    setUpDrawing(&target);
    QorLayerKeyAPI api(&target);
    // The target had its own Office style on A-WALL-N; with the switch on, the file's version
    // replaces it.
    EXPECT_EQ(wallOf(target), "A-WALL-E");
    first = stampOf(target);
    EXPECT_NE(first, 0u);
    // A change made here survives a reopening while the file stays as it was.
    ASSERT_EQ(api.setKeyOverride("Office", "WALL", "Status", false), Kymo::eOk);
    QorDbLayerKeyStyle* style = nullptr;
    ASSERT_EQ(api.openCurrentLayerKeyStyle(&style), Kymo::eOk);
    ASSERT_EQ(style->upgradeOpen(), Kymo::eOk);
    // This layer name is in no file, so finding it after the reopening proves that the style
    // wasn't imported again.
    style->styleImp()->findDefinition("WALL")->setLayerName("Z-WALL");
    style->close();
    ASSERT_EQ(target.saveAs(saved), Kymo::eOk);
  }
  {
    // The false makes a database without default contents, for readDrawingFile() to fill.
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readDrawingFile(saved), Kymo::eOk);
    QorLayerKeyAPI api(&reopened);
    EXPECT_EQ(wallOf(reopened), "Z-WALL");
    // The stamp was saved with the drawing. It still matches the untouched file, so there is
    // nothing newer to import.
    EXPECT_EQ(stampOf(reopened), first);
  }
  // Gives the second save a later file time; saved too soon, the file might not count as newer.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  changeStandardsWall("A-WALL-D");
  ASSERT_EQ(drawing()->saveAs(mFile), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDrawingFile(saved), Kymo::eOk);
  QorLayerKeyAPI api(&reopened);
  // The newer file wins over the local change: Z-WALL is replaced and the stamp moves forward.
  EXPECT_EQ(wallOf(reopened), "A-WALL-D");
  EXPECT_GT(stampOf(reopened), first);
}

TEST_F(LayerKeyImportTest, TheSetUpIsReadOncePerDrawing)
{
  KyDbDatabase target;
  setUpDrawing(&target);
  {
    // This is the drawing's first look, made while no file is named. The object is gone at the end
    // of the block, so what is remembered belongs to the drawing and not to the API object.
    QorLayerKeyAPI before(&target);
  }
  // Named only after the drawing's first look, the file is not read while it is open.
  pointTargetAt(target, 1);
  QorLayerKeyAPI api(&target);
  // The update switch is on and the file exists, yet nothing is imported, and the stamp stays 0.
  EXPECT_EQ(wallOf(target), "A-WALL-N");
  EXPECT_EQ(stampOf(target), 0u);
}

TEST_F(LayerKeyImportTest, AMissingStandardsDrawingIsReported)
{
  KyDbDatabase target;
  pointTargetAt(target, 0);
  std::filesystem::remove(mFile);
  // The true holds back the import on construction, so the call below is the one that meets the
  // missing file.
  QorLayerKeyAPI api(&target, true);
  EXPECT_EQ(api.importFromStandardsDrawing(nullptr, nullptr, false), Kymo::eFileNotFound);
  EXPECT_EQ(api.importFromStandardsDrawing("Office", &target, false), Kymo::eOk);
}

TEST_F(LayerKeyImportTest, TheMenuItemOfADrawingWithoutStylesFollowsTheStandardsDrawingOnce)
{
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* target = document->database();
  pointTargetAt(*target, 0);
  QorDocumentDataQorVerbix packet;
  packet.setDocument(document);
  const std::string item = kQorOverridesMenuItem;
  // A command ending in = makes the item plain, state 0, so a checked item afterwards can only
  // come from the refresh.
  kyedMenuCmd((item + "=").c_str());
  packet.refreshLayerKeyMenu();
  EXPECT_EQ(kyedMenuItemState(item.c_str()), 1 /* checked: the office style's overrides are on */);
  EXPECT_TRUE(packet.layerKeyMenuLookupDone);
  // The answer was read from the standards drawing without importing: the target still has no
  // styles dictionary, and the false here keeps the lookup itself from making one.
  EXPECT_TRUE(qorGetNamedDictionaryId(QorDictLayerKeyStyle::kName, false, target).isNull());
  // Looked up once per document: the item is left as it is afterwards.
  kyedMenuCmd((item + "=").c_str());
  packet.refreshLayerKeyMenu();
  // The item was reset to plain just above. A second lookup would have checked it again, so 0
  // shows that none was made.
  EXPECT_EQ(kyedMenuItemState(item.c_str()), 0);
  // A drawing with styles answers with its own style every time.
  setUpDrawing(target);
  packet.refreshLayerKeyMenu();
  EXPECT_EQ(kyedMenuItemState(item.c_str()), 1);
  bool on = true;
  ASSERT_EQ(QorLayerKeyAPI(target, true).setOverrides(on, true), Kymo::eOk);
  ASSERT_FALSE(on);
  // This form greys the item. The refresh has to turn that into plain, state 0, because the
  // drawing's own style now has its overrides off.
  kyedMenuCmd((item + "=~").c_str());
  packet.refreshLayerKeyMenu();
  EXPECT_EQ(kyedMenuItemState(item.c_str()), 0);
}

TEST_F(LayerKeyImportTest, WithoutTheStandardsDrawingTheMenuItemIsGreyed)
{
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  pointTargetAt(*document->database(), 0);
  // The file is deleted after the set-up names it, so the lookup fails and the item is greyed
  // rather than left as it was.
  std::filesystem::remove(mFile);
  QorDocumentDataQorVerbix packet;
  packet.setDocument(document);
  packet.refreshLayerKeyMenu();
  EXPECT_EQ(kyedMenuItemState(kQorOverridesMenuItem), 2);
  QorDocumentDataQorVerbix noDocument;
  noDocument.refreshLayerKeyMenu();
  // Without a document the refresh does nothing and doesn't count as the one lookup, so it can
  // still be made once a document is set.
  EXPECT_FALSE(noDocument.layerKeyMenuLookupDone);
}

TEST_F(LayerKeyImportTest, CopiesAStyleFromAnOpenDrawingReplacingOnlyWhenAsked)
{
  KyDbDatabase target;
  setUpDrawing(&target);
  QorLayerKeyAPI api(&target, true);
  // With false an existing style of the same name is kept and the call still reports eOk, so only
  // the layer shows that nothing was copied.
  ASSERT_EQ(api.copyLayerKeyStyle(drawing(), "Office", false), Kymo::eOk);
  EXPECT_EQ(wallOf(target), "A-WALL-N");
  // With true the target's style is replaced by the one in the fixture's drawing, whose WALL key
  // SetUp() had moved to A-WALL-E.
  ASSERT_EQ(api.copyLayerKeyStyle(drawing(), "Office", true), Kymo::eOk);
  EXPECT_EQ(wallOf(target), "A-WALL-E");
}

} // namespace
