// QorUiCmdOpeningTest.cpp - the command group of plain openings as a user
// runs it: the menu command and its keyword, the properties of the selected
// openings, and what the group answers for the opening class.
#include "QorUiCmdOpening.h"
#include "KyEdSelection.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorUiCmdOpeningTest : public QorEdifexDocumentTest {
protected:
  template <class Opening> KyDbObjectId addOne() { return add(std::make_unique<Opening>()); }
  /// What the property palette was handed last.
  static std::vector<KyDbObjectId> onPalette()
  {
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    return ids;
  }
  static std::size_t count(const std::string& text, const std::string& what)
  {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

TEST_F(QorUiCmdOpeningTest, TheCommandsTakeTheirHostFlags)
{
  const KyEdCommand* menu = command("QorOpening");
  const KyEdCommand* props = command("QorOpeningProps");
  ASSERT_TRUE(menu && props);
  EXPECT_EQ(menu->flags, 0x400004);
  EXPECT_EQ(props->flags, 6);
  EXPECT_EQ(menu->localName, "QorOpening");
  EXPECT_EQ(props->localName, "QorOpeningProps");
}

TEST_F(QorUiCmdOpeningTest, PropertiesHandOnlyTheSelectedOpeningsToThePalette)
{
  const KyDbObjectId opening = addOne<QorDbOpening>();
  addOne<QorDbDoor>();
  addOne<QorDbWindow>();
  const std::string said = runCommand("QorOpeningProps", {"all", ""});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{opening}) << said;
  EXPECT_NE(said.find("Select openings"), std::string::npos) << said;
}

TEST_F(QorUiCmdOpeningTest, NothingSelectedLeavesThePaletteAlone)
{
  const KyDbObjectId door = addOne<QorDbDoor>();
  ASSERT_TRUE(qorSetPickfirst(door));
  runCommand("QorOpeningProps", {"^C"});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{door});
}

TEST_F(QorUiCmdOpeningTest, TheMenuRunsPropertiesUntilEnterListingOnlyWhatItRuns)
{
  const KyDbObjectId first = addOne<QorDbOpening>(), second = addOne<QorDbOpening>();
  const std::string said = runCommand("QorOpening", {"Properties", first.handle().text(), "",
                                                     "Properties", second.handle().text(), "", ""});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{second}) << said;
  // Asked once at the start and again after each action; Enter ends it.
  EXPECT_EQ(count(said, "asked: Opening command [Properties]"), 3u) << said;
  EXPECT_EQ(said.find("Add"), std::string::npos) << "no prompt to add openings yet";
}

TEST_F(QorUiCmdOpeningTest, AKeywordTheMenuDoesNotOfferEndsIt)
{
  const std::string said = runCommand("QorOpening", {"Add", "Properties", "^C"});
  EXPECT_EQ(count(said, "asked: Opening command"), 1u) << said;
}

TEST_F(QorUiCmdOpeningTest, ANewerDrawingIsRefusedByEveryCommand)
{
  markNewer();
  for (const QorOpeningCommandRow& row : QorUiCmdOpening::commands()) {
    SCOPED_TRACE(row.globalName);
    const std::string said = runCommand(row.globalName, {"Properties", "all", "", ""});
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
    EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
  }
}

TEST_F(QorUiCmdOpeningTest, ANewOpeningTakesTheDrawingsLayerAndCoordinateSystem)
{
  QorUiCmdOpening group;
  KyDbObjectId layer;
  {
    KyDbOpenGuard<KyDbSymbolTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Openings");
    ASSERT_EQ(layers->add(std::move(record), layer), Kymo::eOk);
  }
  ASSERT_EQ(drawing()->setClayer(layer), Kymo::eOk);
  ASSERT_EQ(drawing()->setUcs(KyGePoint3d(100, 200, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis),
            Kymo::eOk);
  QorDbOpening opening;
  EXPECT_EQ(group.approveObject(&opening), 0);
  EXPECT_EQ(opening.layerId(), layer);
  EXPECT_TRUE(opening.location().isEqualTo({100, 200, 0})) << "moved into the UCS";
  QorDbDoor door;
  const KyGePoint3d doorWas = door.location();
  EXPECT_EQ(group.approveObject(&door), 3) << "a door is an opening base, not an opening";
  EXPECT_TRUE(door.location().isEqualTo(doorWas));
  EXPECT_EQ(group.approveObject(nullptr), 3);
}

TEST_F(QorUiCmdOpeningTest, OnlyTheOpeningClassItselfIsServed)
{
  QorUiCmdOpening group;
  std::vector<const KyRxClass*> classes;
  group.getApplicableClasses(classes);
  EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDbOpening::desc()});
  const KyDbObjectId opening = addOne<QorDbOpening>();
  bool shown = true;
  EXPECT_FALSE(group.handleSelectionRequest(QorDbOpeningBase::desc(), {opening}, 0, &shown));
  EXPECT_FALSE(group.handleSelectionRequest(QorDbDoor::desc(), {opening}, 0, &shown));
  EXPECT_TRUE(shown) << "an answer not given leaves the output alone";
  shown = false;
  EXPECT_TRUE(group.handleSelectionRequest(QorDbOpening::desc(), {opening}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{opening});
  EXPECT_FALSE(group.handleSelectionRequest(QorDbOpening::desc(), {}, 0, &shown));
  EXPECT_FALSE(shown) << "nothing handed to the palette";
}

} // namespace
