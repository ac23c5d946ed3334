// QorUiCmdOpeningTest.cpp - the command group of plain openings as a user
// runs it: the menu command and its keyword, the properties of the selected
// openings, and what the group answers for the opening class.
#include "QorUiCmdOpening.h"
#include "KyEdSelection.h"
#include "KyPpPropertyPalette.h"
#include "QorDbOpeningShapeProfileEditor.h"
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

TEST_F(QorUiCmdOpeningTest, TheMenuRunsPropertiesUntilEnterListingOnlyWhatItRuns)
{
  const KyDbObjectId first = addOne<QorDbOpening>();
  addOne<QorDbOpening>();
  // The second time the openings the palette shows are selected already.
  const std::string said =
      runCommand("QorOpening", {"Properties", first.handle().text(), "", "Properties", ""});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{first}) << said;
  EXPECT_EQ(count(said, "asked: \nOpening command [Add/Properties]: "), 3u) << said;
  EXPECT_EQ(count(said, "Select openings"), 2u) << said;
}

// Add places free openings (Enter at the container) and the menu asks again.
TEST_F(QorUiCmdOpeningTest, TheMenusAddPlacesOpeningsUntilEnter)
{
  const std::string said = runCommand("QorOpening", {"Add", "", "1000,1000", "0", "", "", ""});
  EXPECT_EQ(count(said, "Opening command [Add/Properties]"), 2u) << said;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  int made = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    made += KyDbOpenGuard<QorDbOpening>(it.objectId(), KyDbOpenMode::eForRead) ? 1 : 0;
  EXPECT_EQ(made, 1) << said;
}

TEST_F(QorUiCmdOpeningTest, AKeywordTheMenuDoesNotOfferIsAskedAgain)
{
  const std::string said = runCommand("QorOpening", {"Remove", "Hardwire", ""});
  EXPECT_EQ(count(said, "Invalid option keyword."), 2u) << said;
  EXPECT_EQ(count(said, "Opening command [Add/Properties]"), 3u) << said;
  EXPECT_EQ(said.find("Select"), std::string::npos) << said;
}

// Modify is taken though not listed: it selects openings to change.
TEST_F(QorUiCmdOpeningTest, TheUnlistedModifyAsksForOpeningsToChange)
{
  const std::string said = runCommand("QorOpening", {"Modify", "", ""});
  EXPECT_NE(said.find(qorEdifexText(5854).substr(1)), std::string::npos) << said;
  EXPECT_EQ(count(said, "Opening command [Add/Properties]"), 2u) << said;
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
  auto opening = std::make_unique<QorDbOpening>();
  EXPECT_EQ(group.approveObject(opening.get()), 0);
  EXPECT_TRUE(opening->location().isEqualTo({100, 200, 0})) << "moved into the UCS";
  // The layer is kept by handle until the opening is in the drawing.
  KyDbOpenGuard<QorDbOpening> added(add(std::move(opening)), KyDbOpenMode::eForRead);
  EXPECT_EQ(added->layerId(), layer);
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
  // And the in-place edit of an opening's custom shape.
  EXPECT_EQ(classes, (std::vector<const KyRxClass*>{QorDbOpening::desc(),
                                                    QorDbOpeningShapeProfileEditor::desc()}));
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

/// Answers the prompts and notes whether the palette showed the running
/// command's settings at any of them.
class OpeningPaletteProbe : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    shown = shown || kyedGetIUnknownForCurrentCommand() != nullptr;
    return QorPromptTestInput::answer(prompt);
  }
  bool shown = false;
};

// The add commands without the leading hyphen show the new opening's
// settings on the palette while the openings are placed.
TEST_F(QorUiCmdOpeningTest, OnlyThePaletteFormsShowTheSettingsWhileOpeningsArePlaced)
{
  const KyDbObjectId picked = addOne<QorDbOpening>();
  const struct {
    const char* name;
    std::deque<std::string> answers;
    bool onPalette;
  } cases[] = {
      {"QorOpeningAdd", {"", ""}, true},
      {"-QorOpeningAdd", {"", ""}, false},
      {"QorOpeningAddSelected", {picked.handle().text(), ""}, true},
  };
  for (const auto& c : cases) {
    OpeningPaletteProbe probe(c.answers);
    command(c.name)->function();
    EXPECT_EQ(probe.shown, c.onPalette) << c.name << "\n" << mOutput.take();
    EXPECT_EQ(kyedGetIUnknownForCurrentCommand().p, nullptr) << c.name << ": put back at the end";
  }
}

} // namespace
