// QorUiScrDimStyleTest.cpp - "-QorDimStyle" as a user types it: the chain
// count checked and asked again, the display properties of the plan
// representation reached by Representation, their contents toggled by
// number with counterparts taken out, the Other settings, and what was
// set kept through a DXF round trip.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorPromptTestInput.h"
#include "QorTextUtils.h"
#include "QorUiScrDispPropDimContents.h"
#include "QorZelmModuleTest.h"
#include "QorZelmServices.h"

namespace {

class QorUiScrDimStyleTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("styles.qdf");
    mDrawing = mDocument->database();
    mStyle = qorDefaultDimensionStyle(mDrawing);
    mOutput.take();
  }
  std::string run(std::deque<std::string> answers)
  {
    return QorZelmModuleTest::run("-QorDimStyle", std::move(answers));
  }
  int chains() const
  {
    return KyDbOpenGuard<QorDbDimensionStyle>(mStyle, KyDbOpenMode::eForRead)->chainCount();
  }
  KyDbObjectId propsOf(KyDbObjectId style) const
  {
    return KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForRead)->dispPropsId();
  }
  /// The number the contents list of the wall kind gives the key; for an
  /// empty key, the number of "Done".
  static std::string wallKeyNumber(const std::string& key)
  {
    const KyRxClass* wall = kyrxFindClass("QorDbWall");
    const std::vector<std::string> keys = qorZelmServices()->classKeys(wall);
    const auto at = std::ranges::find(keys, key);
    EXPECT_TRUE(key.empty() || at != keys.end()) << key;
    return std::to_string(at - keys.begin() + 1);
  }
  static std::string wallKindName()
  {
    std::string name;
    return qorGetClassDisplayName(kyrxFindClass("QorDbWall"), name);
  }
  KyApDocument* mDocument = nullptr;
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mStyle;
};

TEST_F(QorUiScrDimStyleTest, TheChainCountIsRefusedOutsideOneToTenAndAskedAgain)
{
  const std::string printed =
      run({"Edit", "Standard", "Chain", "11", "0", "10", "Chain", "", "", ""});
  EXPECT_EQ(chains(), 10) << printed;
  EXPECT_EQ(askedContaining("Number of chains"), 4u);
  EXPECT_NE(printed.find("between 1 and 10"), std::string::npos) << printed;
  run({"Edit", "Standard", "Chain", "1", "", ""});
  EXPECT_EQ(chains(), 1);
}

TEST_F(QorUiScrDimStyleTest, EscAtTheChainPromptEndsTheStyleLevelUnchanged)
{
  run({"Edit", "Standard", "Chain", "\x1b", ""});
  EXPECT_EQ(chains(), 2);
  // The manager's own prompt came back after the style level ended.
  EXPECT_EQ(askedContaining("[New/Copy/Edit/Purge/?]"), 2u);
}

TEST_F(QorUiScrDimStyleTest, RepresentationGivesTheStyleThePlanPropertiesOnceAndEditsThem)
{
  const std::string width = wallKeyNumber("QOR_WALL_WIDTH");
  const std::string components = wallKeyNumber("QOR_WALL_COMPONENTS");
  const std::string done = wallKeyNumber("");
  // Chain 2 of the wall kind: components on, then width on takes components off.
  const std::string printed =
      run({"Edit", "Standard", "Representation", "", "Contents", "2", wallKindName(), components,
           width, done, "Other", "Usefixedlength", "Yes", "", "", "", ""});
  const KyDbObjectId props = propsOf(mStyle);
  ASSERT_FALSE(props.isNull()) << printed;
  {
    KyDbOpenGuard<QorDbDispPropsDimGroup> opened(props, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->hasContentsKey(1, "QOR_WALL_WIDTH")) << printed;
    EXPECT_FALSE(opened->hasContentsKey(1, "QOR_WALL_COMPONENTS"));
    EXPECT_FALSE(opened->hasContentsKey(0, "QOR_WALL_WIDTH"));
    EXPECT_EQ(opened->extensionLineMode(), 1);
  }
  EXPECT_NE(printed.find(qorZelmServices()->keyDescription("QOR_WALL_WIDTH") + " (in the chain)"),
            std::string::npos)
      << printed;
  // A second use finds the same properties.
  run({"Edit", "Standard", "Representation", "", "", "", ""});
  EXPECT_EQ(propsOf(mStyle), props);

  const std::string file = (std::filesystem::temp_directory_path() / "dim-style-scr.dxf").string();
  ASSERT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDxfFile(file), Kymo::eOk);
  std::filesystem::remove(file);
  QorDictDimensionStyle styles(&read);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId readStyle;
  ASSERT_EQ(styles.getAt("Standard", readStyle), Kymo::eOk);
  KyDbOpenGuard<QorDbDispPropsDimGroup> reopened(propsOf(readStyle), KyDbOpenMode::eForRead);
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(reopened->hasContentsKey(1, "QOR_WALL_WIDTH"));
  EXPECT_EQ(reopened->extensionLineMode(), 1);
}

TEST_F(QorUiScrDimStyleTest, TheRepresentationAndKindPromptsListAndRefuseUnknownNames)
{
  const std::string printed = run({"Edit", "Standard", "Representation", "?", "Nowhere", "PLAN",
                                   "Contents", "", "?", "Rooftop", "\x1b", "", "", ""});
  EXPECT_NE(printed.find("\n  Plan"), std::string::npos) << printed;
  EXPECT_NE(printed.find("There is no display representation \"Nowhere\""), std::string::npos);
  EXPECT_NE(printed.find("\nKinds of object:"), std::string::npos);
  EXPECT_NE(printed.find("\n  Other objects"), std::string::npos);
  EXPECT_NE(printed.find("There is no entry \"Rooftop\""), std::string::npos);
  // Esc at the kind prompt went back to the Contents/Other prompt.
  EXPECT_EQ(askedContaining("[Contents/Other]"), 2u);
}

TEST_F(QorUiScrDimStyleTest, OtherOffersDistanceOnlyToPropertiesThatHaveOne)
{
  run({"Edit", "Standard", "Representation", "", "", "", ""});
  const KyDbObjectId props = propsOf(mStyle);
  ASSERT_FALSE(props.isNull());
  run({"Edit", "Standard", "Representation", "", "Other", "", "", "", ""});
  EXPECT_EQ(askedContaining("[Style/Usefixedlength/Extensionlinelength/Openingheight/Layer]"), 1u);
  KyDbOpenGuard<QorDbDispPropsDimGroup>(props, KyDbOpenMode::eForWrite)->setHasDistance(true);
  run({"Edit", "Standard", "Representation", "", "Other", "Layer", "0", "Extensionlinelength",
       "450", "", "", "", ""});
  // Asked again after each of the two settings.
  EXPECT_EQ(
      askedContaining("[Style/Distance/Usefixedlength/Extensionlinelength/Openingheight/Layer]"),
      3u);
  KyDbOpenGuard<QorDbDispPropsDimGroup> opened(props, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->layer(), "0");
  EXPECT_DOUBLE_EQ(opened->extensionLineLength(), 450.0);
}

TEST_F(QorUiScrDimStyleTest, TheHostDimensionStyleIsChosenByNameInAnyCase)
{
  auto record = std::make_unique<KyDbDimStyleTableRecord>();
  record->setName("Groups");
  KyDbObjectId groups;
  {
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(record), groups), Kymo::eOk);
  }
  const std::string printed = run({"Edit", "Standard", "Representation", "", "Other", "Style", "?",
                                   "Nowhere", "groups", "Style", "\x1b", "", "", "", ""});
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(propsOf(mStyle), KyDbOpenMode::eForRead);
  ASSERT_TRUE(props);
  EXPECT_EQ(props->hostDimStyleId(), groups) << printed;
  EXPECT_NE(printed.find("\n  Groups"), std::string::npos) << printed;
  EXPECT_NE(printed.find("There is no host dimension style \"Nowhere\""), std::string::npos);
  // The second Style offers the chosen one; Esc there ends the Other level.
  EXPECT_EQ(askedContaining("<Groups>"), 1u);
  EXPECT_EQ(askedContaining("[Contents/Other]"), 2u);
}

struct CounterpartCase {
  const char* name;
  const char* kind;
  std::string held;
  std::string added;
  bool heldStays;
};

TEST_F(QorUiScrDimStyleTest, AddingAKeyTakesItsCounterpartOutOfTheChain)
{
  const CounterpartCase cases[] = {
      {"extent over boundaries", "QorDbWall", "QOR_WALL_LENGTH_BOUNDARIES", "QOR_WALL_EXTENT_ALL",
       false},
      {"components over width", "QorDbWall", "QOR_WALL_WIDTH", "QOR_WALL_COMPONENTS", false},
      {"width over components", "QorDbWall", "QOR_WALL_COMPONENTS", "QOR_WALL_WIDTH", false},
      {"sides over edges", "QorDbMassElem", "QOR_MASSELEM_EDGES", "QOR_MASSELEM_SIDES", false},
      {"edges over sides", "QorDbMassElem", "QOR_MASSELEM_SIDES", "QOR_MASSELEM_EDGES", false},
      {"no counterpart", "QorDbWall", "QOR_WALL_WIDTH", "QOR_WALL_EXTENT_ALL", true},
  };
  for (const CounterpartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyRxClass* cls = kyrxFindClass(c.kind);
    ASSERT_NE(cls, nullptr);
    const std::vector<std::string> keys = qorZelmServices()->classKeys(cls);
    const auto at = std::ranges::find(keys, c.added);
    ASSERT_NE(at, keys.end());
    std::string kindName;
    qorGetClassDisplayName(cls, kindName);
    QorDbDispPropsDimGroup props;
    ASSERT_EQ(props.addContentsKey(0, c.held), Kymo::eOk);
    QorPromptTestInput input(
        {"", kindName, std::to_string(at - keys.begin() + 1), std::to_string(keys.size() + 1)});
    EXPECT_EQ(QorUiScrDispPropDimContents(1).run(&props), 0);
    EXPECT_TRUE(props.hasContentsKey(0, c.added));
    EXPECT_EQ(props.hasContentsKey(0, c.held), c.heldStays);
  }
}

TEST_F(QorUiScrDimStyleTest, TheContentsListNumbersEachKeyAndToggles)
{
  const std::vector<std::string> keys = qorZelmServices()->classKeys(kyrxFindClass("QorDbWall"));
  const std::string kindName = wallKindName();
  const std::string width = wallKeyNumber("QOR_WALL_WIDTH");
  QorDbDispPropsDimGroup props;
  ASSERT_EQ(props.setChainCount(3), Kymo::eOk);
  // Chain 3: width on, off again, on; a number past "Done" is refused.
  QorPromptTestInput input(
      {"3", kindName, width, width, width, std::to_string(keys.size() + 2), "\x1b"});
  QorUiScrDispPropDimContents(3).run(&props);
  EXPECT_TRUE(props.hasContentsKey(2, "QOR_WALL_WIDTH"));
  EXPECT_FALSE(props.hasContentsKey(0, "QOR_WALL_WIDTH"));
  const std::string printed = mOutput.take();
  const std::string described = qorZelmServices()->keyDescription("QOR_WALL_WIDTH");
  char line[256];
  std::snprintf(line, sizeof line, "\n%2d. %s (in the chain)", std::stoi(width), described.c_str());
  EXPECT_NE(printed.find(line), std::string::npos) << printed;
  std::snprintf(line, sizeof line, "\n%2d. Done", int(keys.size()) + 1);
  EXPECT_NE(printed.find(line), std::string::npos) << printed;
}

} // namespace
