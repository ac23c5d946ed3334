// QorZelmRegionalTest.cpp - the contents registry and tag builders, the
// regional settings of a drawing, the regional display properties, tag
// anchors, the wizard's data and structural members.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDb2dPolyline.h"
#include "KyDbDictionary.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbRay.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGeMatrix3d.h"
#include "QorDbAnchorTag.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbOpenings.h"
#include "QorDbStructuralMember.h"
#include "QorDbWall.h"
#include "QorEdifexTestDrawing.h"
#include "QorSymbolTables.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmDispProps.h"
#include "QorZelmServices.h"
#include "QorZelmTestDrawing.h"
#include "QorZelmWizardData.h"

namespace {

using QorZelmRegionalTest = QorZelmTestDrawing;

// Ties each slot number to one key name for the wall class. The order of the list is the rule
// under test: slot 0 is the outer boundaries key, slot 4 the components key.
TEST_F(QorZelmRegionalTest, TheRegistryAnswersTheFiveSlotsOfTheWallClass)
{
  const QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  const std::vector<std::string> slots = {"QOR_WALL_OUTER_BOUNDARIES_COMPLETE",
                                          "QOR_WALL_EXTENT_ALL", "QOR_WALL_LENGTH_BOUNDARIES",
                                          "QOR_WALL_WIDTH", "QOR_WALL_COMPONENTS"};
  // The loop indexes the list by slot, so the slot count and the five names have to change
  // together; a count above five would read past the end of the vector.
  for (int slot = 0; slot < kQorContentsSlotCount; ++slot)
    EXPECT_EQ(services->classKey(QorDbWall::desc(), slot), slots[std::size_t(slot)]) << slot;
  // The class has six keys but only slots 0 to 4 answer through classKey. Index 5 therefore gives
  // an empty string although a sixth key exists, and so does -1: a slot out of range is answered,
  // not reported as an error.
  EXPECT_EQ(services->classKeys(QorDbWall::desc()).size(), 6u);
  EXPECT_EQ(services->classKey(QorDbWall::desc(), 5), "");
  EXPECT_EQ(services->classKey(QorDbWall::desc(), -1), "");
  EXPECT_EQ(services->keyDescription("QOR_WALL_LENGTH_BOUNDARIES"), "wall: length boundaries");
  // Descriptions are looked up by key name and not by slot, so this key has its text although it
  // is none of the five slot keys above. An unknown key gives an empty text.
  EXPECT_EQ(services->keyDescription("QOR_WALL_OPENING_CENTER"), "wall: opening center");
  EXPECT_EQ(services->keyDescription("QOR_NO_SUCH_KEY"), "");
}

// A class measures by its own keys or its parents', and the system's own
// objects are no host curves: neither a group nor a text is of a kind with keys.
TEST_F(QorZelmRegionalTest, AnUnregisteredClassHasAnEmptyKeyInEverySlot)
{
  const QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  for (const KyRxClass* cls : {QorDbDimensionGroup::desc(), KyDbText::desc()}) {
    EXPECT_FALSE(services->hasContentsKeys(cls)) << cls->name();
    for (int slot = 0; slot < kQorContentsSlotCount; ++slot)
      EXPECT_EQ(services->classKey(cls, slot), "") << cls->name() << " " << slot;
  }
  // A null class is answered like an unregistered one, with an empty key.
  EXPECT_EQ(services->classKey(nullptr, 0), "");
  // The counter-check: a line does have a key in slot 1, so the empty answers above come from the
  // classes asked for and not from a registry without entries.
  EXPECT_EQ(services->classKey(KyDbLine::desc(), 1), "QOR_KYMOTEXENTITY_ENDPOINTS");
}

// One curve class of the parameterised test. It holds the address of desc() and not its result, so
// the descriptor is fetched when the test body runs rather than while the table below is
// initialised.
struct CurveKind {
  const char* name;
  KyRxClass* (*cls)();
};
const CurveKind kCurveKinds[] = {
    {"Spline", &KyDbSpline::desc},       {"VertexPolyline", &KyDb2dPolyline::desc},
    {"UnboundedLine", &KyDbXline::desc}, {"Ray", &KyDbRay::desc},
    {"Leader", &KyDbLeader::desc},
};
// The drawing fixture is already a test class, so the parameter comes in through
// WithParamInterface; deriving from TestWithParam as well would bring in a second ::testing::Test
// base.
class QorZelmCurveKeysTest : public QorZelmTestDrawing,
                             public ::testing::WithParamInterface<CurveKind> {};

// Every curve measures by the host curves' keys, also one not listed by name.
TEST_P(QorZelmCurveKeysTest, EveryCurveHasTheHostCurvesKeys)
{
  const QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  const KyRxClass* cls = GetParam().cls();
  EXPECT_TRUE(services->hasContentsKeys(cls));
  for (int slot = 0; slot < kQorContentsSlotCount; ++slot)
    EXPECT_EQ(services->classKey(cls, slot), services->classKey(KyDbLine::desc(), slot)) << slot;
  // Comparing with the line's keys would also succeed if both answers were empty, so one slot is
  // checked against its literal name.
  EXPECT_EQ(services->classKey(cls, 1), "QOR_KYMOTEXENTITY_ENDPOINTS");
  EXPECT_EQ(services->classKeys(cls), services->classKeys(KyDbLine::desc()));
}
// The name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, which a new entry in kCurveKinds has to respect.
INSTANTIATE_TEST_SUITE_P(Cases, QorZelmCurveKeysTest, ::testing::ValuesIn(kCurveKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The refused registration runs first on purpose: had it left anything behind, the valid one after
// it would fail as a duplicate.
TEST_F(QorZelmRegionalTest, ACustomClassGetsItsKeysOnceAndOnlyValidOnes)
{
  QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  // The position in the list is the slot. Slots 1 to 3 are left empty, which is allowed, and the
  // key at position 4 is the one classKey gives back for slot 4 below.
  const QorZelmServices::SlotKeys keys = {"QOR_TEXT_OUTER", "", "", "", "QOR_TEXT_CENTER"};
  // Differs from a valid list by its lower case key, which is enough for the whole list to be
  // refused with eInvalidInput.
  const QorZelmServices::SlotKeys lower = {"qor_text_outer", "", "", "", ""};
  EXPECT_EQ(services->addCustomClass(KyDbText::desc(), lower), Kymo::eInvalidInput);
  EXPECT_FALSE(services->isCustomClass(KyDbText::desc()));
  ASSERT_EQ(services->addCustomClass(KyDbText::desc(), keys), Kymo::eOk);
  EXPECT_TRUE(services->isCustomClass(KyDbText::desc()));
  EXPECT_EQ(services->classKey(KyDbText::desc(), 4), "QOR_TEXT_CENTER");
  // A second registration is refused even with the very same keys; it neither replaces the first
  // nor passes as a repeat without effect.
  EXPECT_EQ(services->addCustomClass(KyDbText::desc(), keys), Kymo::eDuplicateKey);
  EXPECT_EQ(services->addCustomClass(QorDbWall::desc(), keys), Kymo::eDuplicateKey)
      << "the wall has keys of its own";
}

// Looks up a builder by class and asks it for its default definition. A class without a builder
// gives nullptr, so a caller has to check before using the result.
TEST_F(QorZelmRegionalTest, TagBuildersAnswerForTheirClassAndItsChildren)
{
  const QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  const QorTagBuilder* door = services->tagBuilder(QorDbDoor::desc());
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->defaultTagDefinition(), "QOR_DOOR_TAG");
  EXPECT_EQ(services->tagBuilder(QorDbWall::desc()), nullptr);
  QorTagValues values;
  // An empty id is refused with eNullObjectId before any value is added, so the caller's list
  // stays empty.
  EXPECT_EQ(door->fillTag({}, values), Kymo::eNullObjectId);
  EXPECT_TRUE(values.empty());
}

// Attachable classes are asked of the services, dimensionable ones of their settings. A derived
// class is accepted through its parent: KyDbCurve is the class on the dimensionable list, and a
// line passes because it is a curve.
TEST_F(QorZelmRegionalTest, AttachableAndDimensionableClassesIncludeTheirChildren)
{
  QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->isAttachable(KyDbLine::desc()));
  EXPECT_TRUE(services->isAttachable(QorDbWall::desc()));
  EXPECT_FALSE(services->isAttachable(KyDbText::desc()));
  EXPECT_TRUE(services->settings().isDimensionable(KyDbLine::desc()));
  EXPECT_EQ(services->settings().addDimensionableClass(KyDbCurve::desc()), Kymo::eDuplicateKey);
  // A factor of zero is refused and the former value stays, here still 1.5.
  EXPECT_EQ(services->settings().setGripOffsetFactor(0), Kymo::eInvalidInput);
  EXPECT_EQ(services->settings().gripOffsetFactor(), 1.5);
}

// An attribute is a text: it follows its parent class in.
TEST_F(QorZelmRegionalTest, AnAddedDimensionableClassTakesItsChildrenAlong)
{
  QorZelmServices* services = qorZelmServices();
  ASSERT_NE(services, nullptr);
  QorZelmSettings& settings = services->settings();
  EXPECT_FALSE(settings.isDimensionable(KyDbText::desc()));
  ASSERT_EQ(settings.addDimensionableClass(KyDbText::desc()), Kymo::eOk);
  EXPECT_TRUE(settings.isDimensionable(KyDbText::desc()));
  EXPECT_TRUE(settings.isDimensionable(KyDbAttribute::desc()));
  // The list names only the classes that were registered. KyDbAttribute answers true above through
  // its parent KyDbText, yet has no entry of its own.
  EXPECT_EQ(settings.dimensionableClasses(), (std::vector<std::string>{"KyDbCurve", "KyDbText"}));
  EXPECT_EQ(settings.addDimensionableClass(KyDbText::desc()), Kymo::eDuplicateKey);
  EXPECT_EQ(settings.addDimensionableClass(nullptr), Kymo::eNullObjectId);
}

// 2 is off, and what a new drawing has.
TEST_F(QorZelmRegionalTest, TheThreeStateSettingTakesZeroToTwoOnly)
{
  EXPECT_EQ(QorZelmDatabaseData::read(&mDb).threeState, 2);
  // The object comes back open for writing and has to be closed by hand, as no guard holds it; the
  // close at the end of the test belongs to this call.
  QorZelmDatabaseData* data = QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  ASSERT_NE(data, nullptr);
  // The accepted values come first, so the setting stands at 2 when 3 and -1 are tried. Both are
  // refused, and 2 is what must still be read after each.
  for (const auto& [value, expected] :
       {std::pair{1, Kymo::eOk}, std::pair{0, Kymo::eOk}, std::pair{2, Kymo::eOk},
        std::pair{3, Kymo::eInvalidInput}, std::pair{-1, Kymo::eInvalidInput}}) {
    // settings() is copied, changed and handed back as a whole; changing the copy does nothing to
    // the drawing until setSettings takes it.
    QorZelmDrawingSettings settings = data->settings();
    const int before = settings.threeState;
    settings.threeState = value;
    EXPECT_EQ(data->setSettings(settings), expected) << value;
    EXPECT_EQ(data->settings().threeState, expected == Kymo::eOk ? value : before) << value;
  }
  data->close();
}

// Fills the settings with values that differ from the defaults, first tries them with one unknown
// unit, then files them in both formats and compares what comes back.
TEST_F(QorZelmRegionalTest, TheDrawingSettingsSurviveReopenAndRefuseUnknownUnits)
{
  QorZelmDrawingSettings changed;
  changed.threeState = 0;
  changed.currentDimUnit = 24;
  // Unit codes, one for each row: by the table at the end of this test they read mm, cm, dm and m.
  // Four different codes would show rows that changed places on the way through a file.
  changed.rowUnits = {25, 24, 23, 2};
  changed.manualStyleName = "Plan 50";
  // The ticked host dimension styles keep their order and find their records again.
  KyDbObjectId standard;
  {
    KyDbOpenGuard<KyDbDimStyleTable> styles(mDb.dimStyleTableId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(styles);
    ASSERT_EQ(styles->getAt("Standard", standard), Kymo::eOk);
  }
  // The same style twice, so that the size of 2 checked after reading also shows that filing does
  // not merge equal entries.
  changed.hostDimStyles = {standard, standard};
  // The fourth text is empty on purpose: it has to keep its place, or "L" and "R" would move up by
  // one when read back.
  changed.rowTexts[QorZelmDrawingSettings::kDoorRow] = {"W", "H", "S", "", "L", "R"};
  changed.rowTexts[QorZelmDrawingSettings::kStairRow][0] = "Steps";
  {
    QorZelmDatabaseData* data = QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(data, nullptr);
    QorZelmDrawingSettings unknown = changed;
    // One bad row is enough to refuse the whole set. The settings are then compared with a default
    // object, which shows that the valid parts of the set, such as the style name, were not taken
    // either.
    unknown.rowUnits[3] = 26;
    EXPECT_EQ(data->setSettings(unknown), Kymo::eInvalidInput);
    EXPECT_EQ(data->settings(), QorZelmDrawingSettings());
    EXPECT_EQ(data->setSettings(changed), Kymo::eOk);
    // Closed before the drawing is written to a file below.
    data->close();
  }
  for (const char* name : {"QorZelmSettings.qdf", "QorZelmSettings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // The settings are read from the second database, filled from the file alone, so nothing can
    // come from the drawing that was saved.
    const QorZelmDrawingSettings filed = QorZelmDatabaseData::read(&read);
    EXPECT_EQ(filed.manualStyleName, changed.manualStyleName);
    EXPECT_EQ(filed.rowUnits, changed.rowUnits);
    EXPECT_EQ(filed.rowTexts, changed.rowTexts);
    ASSERT_EQ(filed.hostDimStyles.size(), 2u);
    // An id belongs to one database and cannot be compared with the one that was set. Each is
    // opened in the drawing just read and recognised by the name of its record.
    for (KyDbObjectId id : filed.hostDimStyles) {
      KyDbOpenGuard<KyDbDimStyleTableRecord> style(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(style) << "the filed id is the read drawing's style";
      EXPECT_EQ(style->getName(), "Standard");
    }
  }
  // The limit of the accepted codes seen from the text side: 25 has a short name, 26 has none, and
  // 26 is also the code setSettings refused above.
  EXPECT_EQ(qorZelmUnitText(25), "mm");
  EXPECT_EQ(qorZelmUnitText(26), "");
  // Every unit a drawing may take has its short name.
  const std::pair<int, const char*> names[] = {{2, "m"},   {23, "dm"}, {24, "cm"},
                                               {25, "mm"}, {30, "ft"}, {31, "in"}};
  for (const auto& [code, name] : names)
    EXPECT_EQ(qorZelmUnitText(code), name) << code;
}

// Each regional class files its own values over those of the element's
// properties it extends.
TEST_F(QorZelmRegionalTest, RegionalDisplayPropertiesSurviveBothFormats)
{
  auto door = std::make_unique<QorDbDispPropsZelmDoorPlan>();
  ASSERT_EQ(door->setFrameMode(2), Kymo::eOk);
  ASSERT_EQ(door->setFramePair(40, 60), Kymo::eOk);
  // A pair with one negative value is refused as a whole. The 40 and 60 read back from the files
  // show that the accepted pair before it was kept.
  EXPECT_EQ(door->setFramePair(40, -1), Kymo::eInvalidInput);
  ASSERT_EQ(door->setDoorPlanFlag(true), Kymo::eOk);
  ASSERT_EQ(door->setHatchType(7), Kymo::eOk);
  auto group = std::make_unique<QorDbDispPropsZelmMassGroupPlan>();
  ASSERT_EQ(group->setPlanDistance(12.5), Kymo::eOk);
  EXPECT_EQ(group->setPlanDistance(-1), Kymo::eInvalidInput);
  auto threshold = std::make_unique<QorDbDispPropsZelmThresholdSymbol>();
  // A new threshold symbol starts with type 3, and 4 is already out of range. Type 1 is then
  // filed, which differs from the default, so reading 1 back cannot come from a freshly made
  // object.
  EXPECT_EQ(threshold->symbolType(), 3);
  EXPECT_EQ(threshold->setSymbolType(4), Kymo::eInvalidInput);
  ASSERT_EQ(threshold->setSymbolType(1), Kymo::eOk);
  KyDbObjectId doorId, groupId, thresholdId;
  {
    // setAt takes over the ownership, which leaves the three pointers empty; from here on the
    // objects are reached by their ids. The block ends the write access to the dictionary before
    // the drawing is saved.
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("QOR_TEST_DOOR", std::move(door), doorId), Kymo::eOk);
    ASSERT_EQ(named->setAt("QOR_TEST_GROUP", std::move(group), groupId), Kymo::eOk);
    ASSERT_EQ(named->setAt("QOR_TEST_THRESHOLD", std::move(threshold), thresholdId), Kymo::eOk);
  }
  for (const char* name : {"QorZelmProps.qdf", "QorZelmProps.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId id;
    // The handle is what an object keeps through a file, so the object is found in the read
    // database by the handle of the original. The variable id is used again for each of the three
    // lookups.
    ASSERT_EQ(read.getKyDbObjectId(id, doorId.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsZelmDoorPlan> readDoor(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(readDoor);
    EXPECT_EQ(readDoor->frameMode(), 2);
    EXPECT_EQ(readDoor->framePair(), (std::array<double, 2>{40, 60}));
    EXPECT_TRUE(readDoor->doorPlanFlag());
    EXPECT_EQ(readDoor->hatchType(), 7);
    ASSERT_EQ(read.getKyDbObjectId(id, groupId.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsZelmMassGroupPlan> readGroup(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(readGroup);
    EXPECT_EQ(readGroup->planDistance(), 12.5);
    ASSERT_EQ(read.getKyDbObjectId(id, thresholdId.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsZelmThresholdSymbol> readThreshold(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(readThreshold);
    EXPECT_EQ(readThreshold->symbolType(), 1);
  }
}

// The opening anchor refuses both a missing reference and a reference to something other than an
// opening, each with eInvalidInput.
TEST_F(QorZelmRegionalTest, AnOpeningTagAnchorIsReadyOnlyForOneOpening)
{
  QorDbAnchorOpeningTag anchor;
  EXPECT_EQ(anchor.prepare(), Kymo::eInvalidInput) << "no element";
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)),
                                  line, &mDb),
            Kymo::eOk);
  anchor.addReference(line, 0);
  EXPECT_EQ(anchor.prepare(), Kymo::eInvalidInput) << "a line is no opening";
  // The general tag anchor accepts the very line the opening anchor refused, so the refusal comes
  // from the opening anchor's own rule and not from the line.
  QorDbAnchorTag any;
  any.addReference(line, 0);
  EXPECT_EQ(any.prepare(), Kymo::eOk);
  // A single coordinate that is not a number is enough to refuse the offset; the zero offset of a
  // new anchor stays.
  EXPECT_EQ(any.setOffset({kNaN, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(any.offset(), KyGeVector3d());
}

/// A host dimension style "Wizard" and a style "Plan 50" whose display
/// properties draw with it, apart from the drawing's current one; the
/// display set the wizard edits first.
class QorZelmWizardCommitTest : public QorZelmTestDrawing {
protected:
  // Builds the chain from its far end: the host record first, then the properties that refer to
  // it, then the style that refers to the properties. Each link needs the id of the one before. A
  // failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override
  {
    QorZelmTestDrawing::SetUp();
    auto record = std::make_unique<KyDbDimStyleTableRecord>();
    ASSERT_EQ(record->setName("Wizard"), Kymo::eOk);
    KyDbOpenGuard<KyDbSymbolTable> table(mDb.dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(record), mHostStyle), Kymo::eOk);
    // Closed explicitly, as the guard would otherwise hold the table open for writing until the
    // end of SetUp.
    table.close();
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("QOR_TEST_WIZARD_PROPS", std::move(props), mProps), Kymo::eOk);
    named.close();
    // The properties went into the dictionary with the move, so they are opened again by id. The
    // temporary guard closes them at the end of the statement.
    ASSERT_EQ(KyDbOpenGuard<QorDbDispPropsDimGroup>(mProps, KyDbOpenMode::eForWrite)
                  ->setHostDimStyleId(mHostStyle),
              Kymo::eOk);
    QorDictDimensionStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDimensionStyle>();
    ASSERT_EQ(style->setDispPropsId(mProps), Kymo::eOk);
    // Four chains, to tell the style's own count from the 1 a wizard without a style gives back.
    ASSERT_EQ(style->setChainCount(4), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Plan 50", std::move(style)), Kymo::eOk);
    ASSERT_EQ(styles.getAt("Plan 50", mStyle), Kymo::eOk);
    ASSERT_EQ(styles.getAt("Standard", mStandard), Kymo::eOk);
    std::vector<std::string> names;
    // The wizard itself lists the sets it can edit, with no style chosen yet. The tests use
    // mSets.front() unchecked, so an empty list has to stop here.
    QorDimStyleWizardData probe(&mDb);
    probe.getDisplaySets(names, mSets);
    ASSERT_FALSE(mSets.empty()) << "no display set draws dimension groups";
  }
  // Gives the arrow size first and the text height second. The id must be that of a dimension
  // style record, as the guard is used without a check.
  static std::pair<double, double> lengthsOf(KyDbObjectId record)
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> host(record, KyDbOpenMode::eForRead);
    return {host->dimasz(), host->dimtxt()};
  }
  // Returned by value, so the text outlives the temporary guard.
  std::string layerOfProps() const
  {
    return KyDbOpenGuard<QorDbDispPropsDimGroup>(mProps, KyDbOpenMode::eForRead)->layer();
  }
  // Uses EXPECT because GoogleTest's ASSERT macros return without a value and do not compile in a
  // function that returns one.
  KyDbObjectId addLayer(const char* name)
  {
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    EXPECT_EQ(layer->setName(name), Kymo::eOk);
    KyDbOpenGuard<KyDbSymbolTable> table(mDb.layerTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(layer), id), Kymo::eOk);
    return id;
  }

  // The record "Wizard", not the drawing's current host style; the tests rely on the two being
  // different.
  KyDbObjectId mHostStyle;
  KyDbObjectId mProps;
  KyDbObjectId mStyle;
  // A style without display properties of its own, for which the wizard falls back to the
  // drawing's current host style.
  KyDbObjectId mStandard;
  std::vector<KyDbObjectId> mSets;
};

TEST_F(QorZelmWizardCommitTest, TheChosenStyleGivesItsChainsAndItsHostStyle)
{
  QorDimStyleWizardData wizard(&mDb);
  EXPECT_FALSE(wizard.isStyleValid()) << "no style chosen";
  // Without a style the 1 passed in comes back; the same call gives 4 once mStyle is chosen.
  EXPECT_EQ(wizard.chainCount(1), 1);
  EXPECT_EQ(wizard.commit(), Kymo::eNotAvailable);
  KyDbObjectId host;
  EXPECT_EQ(wizard.getDimStyleId(mSets.front(), host), Kymo::eNotAvailable);
  // setStyleId reports nothing, so isStyleValid has to be asked whether the id is usable. A valid
  // id of another kind of object does not pass.
  wizard.setStyleId(mHostStyle);
  EXPECT_FALSE(wizard.isStyleValid()) << "a host style is no dimension style";
  wizard.setStyleId(mStyle);
  EXPECT_TRUE(wizard.isStyleValid());
  EXPECT_EQ(wizard.chainCount(1), 4);
  ASSERT_EQ(wizard.getDimStyleId(mSets.front(), host), Kymo::eOk);
  EXPECT_EQ(host, mHostStyle);
  // A real id that is no display set: it is refused with eKeyNotFound, where a missing style gave
  // eNotAvailable.
  EXPECT_EQ(wizard.getDimStyleId(mStyle, host), Kymo::eKeyNotFound) << "not a listed set";
  wizard.setStyleId(mStandard);
  ASSERT_EQ(wizard.getDimStyleId(mSets.front(), host), Kymo::eOk);
  EXPECT_EQ(host, mDb.dimstyle()) << "a style of the drawing's own properties";
}

// The wizard refuses what the host style could not take, and reads back
// what it took before the commit.
TEST_F(QorZelmWizardCommitTest, TheWizardRefusesWhatItCannotCommit)
{
  QorDimStyleWizardData wizard(&mDb);
  wizard.setStyleId(mStyle);
  const KyDbObjectId set = mSets.front();
  KyCmColor red, none;
  red.setColorIndex(1);
  // A colour of method none is no colour a host style could hold, so setColor1 refuses it below.
  none.setColorMethod(KyCm::kNone);
  EXPECT_TRUE(wizard.getColor1(set).isByBlock()) << "the host style's own";
  EXPECT_EQ(wizard.setColor1(set, none), Kymo::eInvalidInput);
  EXPECT_EQ(wizard.setColor1(mStyle, red), Kymo::eKeyNotFound);
  ASSERT_EQ(wizard.setColor1(set, red), Kymo::eOk);
  // The getter answers the pending edit while the host style is still unchanged, and the other two
  // colours go on answering the host's value.
  EXPECT_EQ(wizard.getColor1(set), red);
  EXPECT_TRUE(wizard.getColor2(set).isByBlock()) << "only the colour set";
  EXPECT_TRUE(wizard.getColor3(set).isByBlock()) << "only the colour set";
  EXPECT_EQ(wizard.setArrowBlock1(set, "_NOSUCH"), Kymo::eInvalidInput);
  EXPECT_EQ(wizard.setArrowBlock2(set, "_NOSUCH"), Kymo::eInvalidInput);
  ASSERT_EQ(wizard.setArrowBlock1(set, "_ARCHTICK"), Kymo::eOk);
  // Setting the first end does not set the second: an empty name stands for the arrowhead the host
  // style already has.
  EXPECT_EQ(wizard.getArrowBlock2(set), "") << "the second keeps the host's arrowhead";
  ASSERT_EQ(wizard.setArrowBlock2(set, "_OPEN"), Kymo::eOk);
  EXPECT_EQ(wizard.getArrowBlock1(set), "_ARCHTICK");
  EXPECT_EQ(wizard.getArrowBlock2(set), "_OPEN");
  EXPECT_EQ(wizard.setLineArrowLength1(set, -1.0), Kymo::eInvalidInput);
  EXPECT_EQ(wizard.setTextLength1(set, 0.0), Kymo::eInvalidInput) << "a text needs a height";
  EXPECT_EQ(wizard.setLineArrowLength1(mStyle, 1.0), Kymo::eKeyNotFound);
  // The refused lengths left no edit behind, so the getter still answers from the host style.
  EXPECT_EQ(wizard.getLineArrowLength1(set), lengthsOf(mHostStyle).first);
  // The id is valid but belongs to a dimension style record, so the refusal is about its type and
  // not about a missing object.
  EXPECT_EQ(wizard.setTextStyleId(set, mHostStyle), Kymo::eWrongObjectType);
  EXPECT_EQ(wizard.setLayerId(set, mHostStyle), Kymo::eWrongObjectType);
}

TEST_F(QorZelmWizardCommitTest, LengthsReachTheHostStyleAndTheLayerTheDisplayProperties)
{
  // Kept from before the edits, to show after the commit that the drawing's current host style was
  // left alone.
  const auto current = lengthsOf(mDb.dimstyle());
  QorDimStyleWizardData wizard(&mDb);
  wizard.setStyleId(mStyle);
  const KyDbObjectId set = mSets.front();
  ASSERT_EQ(wizard.setLineArrowLength1(set, 1.5), Kymo::eOk);
  ASSERT_EQ(wizard.setTextLength1(set, 3.5), Kymo::eOk);
  ASSERT_EQ(wizard.setLineArrowLength3(set, 0.25), Kymo::eOk);
  ASSERT_EQ(wizard.setArrowBlock1(set, "_ARCHTICK"), Kymo::eOk);
  ASSERT_EQ(wizard.setLayerId(set, addLayer("A-DIMS")), Kymo::eOk);
  // 2.5 and 2.5 are what the new record started with; the pending 1.5 and 3.5 are so far known to
  // the wizard only.
  EXPECT_EQ(lengthsOf(mHostStyle), std::pair(2.5, 2.5)) << "nothing written before the commit";
  EXPECT_EQ(wizard.getLineArrowLength1(set), 1.5) << "but read back";
  ASSERT_EQ(wizard.commit(), Kymo::eOk);
  EXPECT_EQ(lengthsOf(mHostStyle), std::pair(1.5, 3.5));
  KyDbOpenGuard<KyDbDimStyleTableRecord> host(mHostStyle, KyDbOpenMode::eForRead);
  // The third line length ends up in dimtsz, apart from the arrow size in dimasz that the first
  // one sets.
  EXPECT_EQ(host->dimtsz(), 0.25);
  KyDbOpenGuard<KyDbBlockTableRecord> block(host->dimblk(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(block) << "the standard arrowhead's block is made";
  EXPECT_EQ(block->getName(), "_ARCHTICK");
  EXPECT_EQ(lengthsOf(mDb.dimstyle()), current) << "the current host style is not the style's";
  // The layer takes another way than the lengths: it goes to the display properties, not to the
  // host style.
  EXPECT_EQ(layerOfProps(), "A-DIMS");
}

// The two arrowheads commit as the host style's one arrowhead when alike and
// as separate ones when not; an end not edited keeps what it draws.
TEST_F(QorZelmWizardCommitTest, ArrowheadsCommitAsOneOrSeparate)
{
  // In the third case the host has no arrow block and only the second end is edited. The first end
  // stays without a block and reads back as "", which differs from "_OPEN", so the ends become
  // separate. In the fourth the host's "_DOT" and the edited "_DOT" are alike, so the flag is
  // cleared and dimblk serves both ends.
  const struct {
    const char* name;
    bool hostSeparate;  // the host starts with "_DOT" first and "_OPEN" second
    const char* first;  // nullptr: not edited
    const char* second; // nullptr: not edited
    bool separate;
    std::string one, firstEnd, secondEnd; // block names read back, "" for none
  } cases[] = {
      {"two alike are the one arrowhead", false, "_DOT", "_DOT", false, "_DOT", "_DOT", "_DOT"},
      {"two that differ are separate", false, "_ARCHTICK", "_OPEN", true, "_ARCHTICK", "_ARCHTICK",
       "_OPEN"},
      {"a second edited alone differs from the host's one", false, nullptr, "_OPEN", true, "", "",
       "_OPEN"},
      {"a second made like the host's first joins them", true, nullptr, "_DOT", false, "_DOT",
       "_DOT", "_DOT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The host style still holds what the case before committed, so all four arrowhead settings
      // are put back each time. The inner block closes the record before the wizard works on it.
      KyDbOpenGuard<KyDbDimStyleTableRecord> host(mHostStyle, KyDbOpenMode::eForWrite);
      KyDbObjectId dot, open;
      ASSERT_EQ(qorEnsureBlockRecord("_DOT", dot, &mDb), Kymo::eOk);
      ASSERT_EQ(qorEnsureBlockRecord("_OPEN", open, &mDb), Kymo::eOk);
      host->setDimblk(c.hostSeparate ? dot : KyDbObjectId());
      host->setDimblk1(c.hostSeparate ? dot : KyDbObjectId());
      host->setDimblk2(c.hostSeparate ? open : KyDbObjectId());
      host->setDimsah(c.hostSeparate);
    }
    QorDimStyleWizardData wizard(&mDb);
    wizard.setStyleId(mStyle);
    const KyDbObjectId set = mSets.front();
    // An end with nullptr is not passed to the wizard at all, which is what makes it unedited.
    if (c.first)
      ASSERT_EQ(wizard.setArrowBlock1(set, c.first), Kymo::eOk);
    if (c.second)
      ASSERT_EQ(wizard.setArrowBlock2(set, c.second), Kymo::eOk);
    ASSERT_EQ(wizard.commit(), Kymo::eOk);
    KyDbOpenGuard<KyDbDimStyleTableRecord> host(mHostStyle, KyDbOpenMode::eForRead);
    // An empty id opens no record, and the empty name it yields is how a host style without an
    // arrow block shows in the table.
    const auto nameOf = [](KyDbObjectId block) {
      KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
      return record ? record->getName() : std::string();
    };
    EXPECT_EQ(host->dimsah(), c.separate);
    EXPECT_EQ(nameOf(host->dimblk()), c.one);
    // Asks for the arrowhead an end really draws: the shared one while dimsah is off, the end's
    // own while it is on.
    EXPECT_EQ(nameOf(host->arrowBlockOf(1)), c.firstEnd);
    EXPECT_EQ(nameOf(host->arrowBlockOf(2)), c.secondEnd);
  }
}

// Each colour reaches its own setting of the host style, a true one as it is.
TEST_F(QorZelmWizardCommitTest, ColoursReachTheirOwnHostSettings)
{
  QorDimStyleWizardData wizard(&mDb);
  wizard.setStyleId(mStyle);
  const KyDbObjectId set = mSets.front();
  // One colour by index and one by its red, green and blue parts, so that both kinds go through
  // the commit. Colour 2 is left out to show that dimclre stays by block.
  KyCmColor red, teal;
  red.setColorIndex(1);
  teal.setRGB(0, 128, 128);
  ASSERT_EQ(wizard.setColor1(set, red), Kymo::eOk);
  ASSERT_EQ(wizard.setColor3(set, teal), Kymo::eOk);
  EXPECT_TRUE(KyDbOpenGuard<KyDbDimStyleTableRecord>(mHostStyle, KyDbOpenMode::eForRead)
                  ->dimclrd()
                  .isByBlock())
      << "nothing written before the commit";
  ASSERT_EQ(wizard.commit(), Kymo::eOk);
  KyDbOpenGuard<KyDbDimStyleTableRecord> host(mHostStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(host->dimclrd(), red);
  EXPECT_TRUE(host->dimclre().isByBlock()) << "the extension line's was not picked";
  EXPECT_EQ(host->dimclrt(), teal);
}

TEST_F(QorZelmWizardCommitTest, AStyleOfTheDrawingsOwnPropertiesSetsTheCurrentHostStyle)
{
  // The mirror of the test of lengths above: here the current host style has to change and
  // "Wizard" must not.
  const auto before = lengthsOf(mHostStyle);
  QorDimStyleWizardData wizard(&mDb);
  wizard.setStyleId(mStandard);
  ASSERT_EQ(wizard.setTextLength1(mSets.front(), 4.0), Kymo::eOk);
  ASSERT_EQ(wizard.commit(), Kymo::eOk);
  EXPECT_EQ(lengthsOf(mDb.dimstyle()).second, 4.0);
  EXPECT_EQ(lengthsOf(mHostStyle), before);
}

// Without display properties of its own a style has no layer to take.
TEST_F(QorZelmWizardCommitTest, ALayerForAStyleWithoutDisplayPropertiesIsRefused)
{
  QorDimStyleWizardData wizard(&mDb);
  wizard.setStyleId(mStandard);
  EXPECT_EQ(wizard.setLayerId(mSets.front(), addLayer("A-DIMS")), Kymo::eNotApplicable);
  // Filled beforehand, so that the empty result shows the call has cleared the text and not merely
  // left it alone.
  std::string layer = "unread";
  wizard.getLayerName(mSets.front(), layer);
  EXPECT_EQ(layer, "");
}

// Another style forgets what was set for the one before.
TEST_F(QorZelmWizardCommitTest, ChoosingAnotherStyleDropsTheEdits)
{
  QorDimStyleWizardData wizard(&mDb);
  wizard.setStyleId(mStyle);
  ASSERT_EQ(wizard.setTextLength1(mSets.front(), 9.0), Kymo::eOk);
  // Leaving the style and coming back is enough to lose the 9.0. The commit then has nothing to
  // write, still returns eOk, and the text height stays at 2.5.
  wizard.setStyleId(mStandard);
  wizard.setStyleId(mStyle);
  ASSERT_EQ(wizard.commit(), Kymo::eOk);
  EXPECT_EQ(lengthsOf(mHostStyle).second, 2.5);
}

TEST_F(QorZelmRegionalTest, AStructuralMemberRefusesAnAxisOfNoLengthAndFilesItsType)
{
  // The member class is registered by the framing library, so that has to be loaded before a
  // member is made or read from a file.
  ASSERT_TRUE(linker()->loadApp("QorFraming40", KyRx::kOnLoadRequest, false, false));
  auto member = std::make_unique<QorDbStructuralMember>();
  // Start and end are the same point, an axis of length zero. The valid axis and type are set
  // after the refusals, so the member is complete when it enters the drawing.
  EXPECT_EQ(member->setAxis({5, 5, 0}, {5, 5, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(member->setMemberType(3), Kymo::eInvalidInput);
  ASSERT_EQ(member->setAxis({0, 0, 0}, {0, 0, 3000}), Kymo::eOk);
  ASSERT_EQ(member->setMemberType(QorStructuralMemberData::kColumn), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(member), id, &mDb), Kymo::eOk);
  const std::string file = path("QorMember.dxf");
  ASSERT_EQ(mDb.dxfOut(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDxfFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId readId;
  ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbStructuralMember> readMember(readId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(readMember);
  EXPECT_EQ(readMember->memberType(), QorStructuralMemberData::kColumn);
  EXPECT_EQ(readMember->endPoint(), KyGePoint3d(0, 0, 3000));
}

TEST_F(QorZelmRegionalTest, AMovedMemberTakesBothEndsOfItsAxisAlong)
{
  ASSERT_TRUE(linker()->loadApp("QorFraming40", KyRx::kOnLoadRequest, false, false));
  // This member never enters a drawing; moving it needs only its own data.
  QorDbStructuralMember member;
  ASSERT_EQ(member.setAxis({0, 0, 0}, {4000, 0, 0}), Kymo::eOk);
  // The shift of 100, 200, 300 is added to both ends: x of the end goes from 4000 to 4100, and y
  // and z take 200 and 300.
  ASSERT_EQ(member.transformBy(KyGeMatrix3d::translation({100, 200, 300})), Kymo::eOk);
  EXPECT_EQ(member.startPoint(), KyGePoint3d(100, 200, 300));
  EXPECT_EQ(member.endPoint(), KyGePoint3d(4100, 200, 300));
  // A scale to nothing would leave no axis: the member stays.
  KyGeMatrix3d flat;
  // Scaling by zero puts both ends on one point, the zero length that setAxis refuses too. The end
  // point is checked afterwards to show that nothing was changed before the refusal.
  flat.setToScaling(0.0);
  EXPECT_NE(member.transformBy(flat), Kymo::eOk);
  EXPECT_EQ(member.endPoint(), KyGePoint3d(4100, 200, 300));
}

} // namespace
