// QorUiCmdDimensionTest.cpp - the dimension command group: its commands and
// their flags, the refusal of newer drawings, the creation prompt's states
// (objects selected before the command, Enter, cancelling a rotation, an
// Align pick given up), the preview drawn as the style says, the
// remembered group, host dimensions converted onto the dimension layer, and
// the coordinate systems of picked lines and circles.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>

#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyGeLine3d.h"
#include "KyWinDriver.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayers.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorTestDxf.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiPromptDimCreate.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

namespace {

// Each test gets a new drawing. The lookups scan model space at every call and keep nothing, so a
// result is only as fresh as its call and has to be fetched again after a command.
class QorUiCmdDimensionTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
    // Drops what opening the drawing printed, so that a test reads only the output of its own
    // commands.
    mOutput.take();
  }
  /// Walls from (0,0) to (3000,0) and on to (6000,0).
  void drawFront() { run("-QorWallAdd", {"0,0", "3000,0", "6000,0", ""}); }
  // Derived classes count as well, which is how the walls are found as KyDbCurve and rotated
  // dimensions as KyDbDimension. An object that does not open for reading is left out.
  std::vector<KyDbObjectId> modelSpace(const KyRxClass* cls) const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDrawing->modelSpaceId(), KyDbOpenMode::eForRead);
    for (auto it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
          entity && entity->isA()->isDerivedFrom(cls))
        ids.push_back(it.objectId());
    return ids;
  }
  std::vector<KyDbObjectId> groups() const { return modelSpace(QorDbDimensionGroup::desc()); }
  // Takes the entity over and returns its id. A failure is recorded with EXPECT because ASSERT
  // cannot be used in a function that returns a value, so the test goes on after it.
  KyDbObjectId addEntity(std::unique_ptr<KyDbEntity> entity)
  {
    entity->setDatabaseDefaults(mDrawing);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, mDrawing), Kymo::eOk);
    return id;
  }
  // Measures from x to x + 3000 with the dimension line at y = -1000. Calls with 0 and 3000
  // therefore give two dimensions that share the point (3000, 0).
  KyDbObjectId addRotated(double x)
  {
    auto dimension = std::make_unique<KyDbRotatedDimension>();
    dimension->setXLine1Point({x, 0, 0});
    dimension->setXLine2Point({x + 3000, 0, 0});
    dimension->setDimLinePoint({x, -1000, 0});
    return addEntity(std::move(dimension));
  }
  KyDbDatabase* mDrawing = nullptr;
};

// The flags are those left after masking in the test, so 0 means that none of the masked bits is
// set, not that the command has no flags.
struct RegisteredCase {
  const char* global;
  int flags;
};

TEST_F(QorUiCmdDimensionTest, TheGroupRegistersItsCommandsWithTheirFlags)
{
  const RegisteredCase cases[] = {
      {"QorDimAdd", 0x400002},
      {"-QorDimAdd", 0x400002},
      {"QorDimPointsAdd", 0},
      {"QorDimPointsRemove", 0},
      {"QorDimAttach", 2},
      {"QorDimDetach", 2},
      {"QorDimConvert", 2},
      {"QorDimAddSelected", 0x400002},
      {"QorDimImmedUpdate", 2},
      {"QorDimWizard", 2},
      {"QorDimPointMarkers", 0},
      {"QorDimPointMode", 2},
      {"QorDimProps", 6},
      {"QorDimManAdd", 2},
      {"-QorDimManAdd", 2},
      {"QorDimMatch", 2},
      {"-QorDimStyle", 0},
      {"QorDimTextOverride", 0},
      {"-QorDimTextOverride", 0},
      {"QorDimEditOverrides", 0},
      {"QorDimRemoveOverrideExtLines", 0},
      {"-QorDimRemoveOverrideExtLines", 0},
      {"QorDimRemoveOverrideTextOffsets", 0},
      {"-QorDimRemoveOverrideTextOffsets", 0},
  };
  for (const RegisteredCase& c : cases) {
    SCOPED_TRACE(c.global);
    const KyEdCommand* found = command(c.global);
    // The command is dereferenced next, so a missing one ends the whole test here and the cases
    // after it are not tried.
    ASSERT_NE(found, nullptr);
    // Only the bits 0x400000, 4 and 2 take part: the 6 of QorDimProps is 4 and 2 together. A
    // command may gain other flags without failing here.
    EXPECT_EQ(found->flags & 0x400006, c.flags);
  }
}

TEST_F(QorUiCmdDimensionTest, TheGroupRegistersItsCommandsInTheirOrder)
{
  const char* const order[] = {
      "QorDimAdd",
      "-QorDimAdd",
      "QorDimProps",
      "QorDimPointsAdd",
      "QorDimPointsRemove",
      "QorDimMatch",
      "QorDimAttach",
      "QorDimDetach",
      "QorDimManAdd",
      "-QorDimManAdd",
      "QorDimConvert",
      "QorDimPointMode",
      "QorDimImmedUpdate",
      "QorDimWizard",
      "QorDimPointMarkers",
      "QorDimAddSelected",
      "QorDimTextOverride",
      "-QorDimTextOverride",
      "QorDimEditOverrides",
      "QorDimRemoveOverrideExtLines",
      "-QorDimRemoveOverrideExtLines",
      "QorDimRemoveOverrideTextOffsets",
      "-QorDimRemoveOverrideTextOffsets",
      // The dimension style group's, created right after this one.
      "QorDimStyle",
      "QorDimStyleEdit",
      "-QorDimStyle",
  };
  // The name of the command group is taken from a command known to be in it, so it is not written
  // out in the test.
  const KyEdCommand* first = command("QorDimAdd");
  ASSERT_NE(first, nullptr);
  // Commands of the same group without QORDIM in their name are passed over, so they may stand
  // anywhere between the expected ones.
  std::vector<std::string> registered;
  // The host keeps names in upper case.
  for (const KyEdCommand* each : kyedRegCmds()->commands(first->group))
    if (each->globalName.find("QORDIM") != std::string::npos)
      registered.push_back(each->globalName);
  std::vector<std::string> expected;
  // Each name is copied into a string because it is changed in place. The lambda takes an unsigned
  // char, since toupper is undefined for negative values.
  for (std::string name : order) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
    expected.push_back(name);
  }
  // Comparing whole vectors catches a missing, an additional and a misplaced command alike.
  EXPECT_EQ(registered, expected);
}

TEST_F(QorUiCmdDimensionTest, GroupsAndCurvesGetTheirMenusAndOtherClassesNone)
{
  // The lookup goes by type and the cast checks the result, so a null pointer means that the group
  // is not there or is of another class.
  auto* commands =
      dynamic_cast<QorUiCmdDimension*>(qorTazmirFindCommandGroup(typeid(QorUiCmdDimension)));
  ASSERT_NE(commands, nullptr);
  const KyDbObjectId line =
      addEntity(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
  EXPECT_NE(commands->getContextMenu(QorDbDimensionGroup::desc(), {}), nullptr);
  EXPECT_NE(commands->getContextMenu(KyDbCurve::desc(), {line}), nullptr);
  // The same line is passed as above and yet there is no menu: the class handed in decides, not
  // the selected objects.
  EXPECT_EQ(commands->getContextMenu(KyDbEntity::desc(), {line}), nullptr);
  EXPECT_FALSE(commands->onContextMenuCommand(28999));
  std::vector<const KyRxClass*> classes;
  // The list has to agree with the menus above, naming the two classes that got one, in this
  // order.
  commands->getApplicableClasses(classes);
  EXPECT_EQ(classes,
            (std::vector<const KyRxClass*>{QorDbDimensionGroup::desc(), KyDbCurve::desc()}));
}

TEST_F(QorUiCmdDimensionTest, ANewerDrawingIsRefusedButAddSelectedStillAsks)
{
  markNewer();
  // No answers are supplied, but every question asked is still noted, which is all this test
  // needs.
  QorPromptTestInput input(std::deque<std::string>{});
  runCommand("-QorDimAdd");
  EXPECT_NE(mOutput.take().find("saved by a newer release"), std::string::npos);
  EXPECT_TRUE(input.asked.empty());
  runCommand("QorDimAddSelected");
  // One question in total for both commands, so the refused one asked nothing and the other got as
  // far as its selection in spite of the newer release.
  ASSERT_EQ(input.asked.size(), 1u);
  EXPECT_NE(input.asked.front().find("dimension group to copy"), std::string::npos);
}

TEST_F(QorUiCmdDimensionTest, ObjectsSelectedBeforeTheCommandSkipTheSelection)
{
  drawFront();
  // The three points typed by drawFront make two walls, which are found here as curves.
  const std::vector<KyDbObjectId> walls = modelSpace(KyDbCurve::desc());
  ASSERT_EQ(walls.size(), 2u);
  kyDocManagerPtr()->curDocument()->selectionSets().pickFirst = walls;
  // One answer is enough, because the selection is already made and only the position is left to
  // ask.
  QorPromptTestInput input({"3000,-800"});
  runCommand("-QorDimAdd");
  ASSERT_FALSE(input.asked.empty());
  // Placing at once, with all three keywords offered.
  EXPECT_NE(input.asked.front().find("Position of the dimension line or [Style/Rotation/Align]"),
            std::string::npos)
      << input.asked.front();
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  // Both walls selected beforehand are attached, so the selection was used and not just skipped
  // over.
  EXPECT_EQ(group->attachedObjects().size(), 2u);
}

TEST_F(QorUiCmdDimensionTest, EnterWhilePlacingEndsWithoutAGroup)
{
  drawFront();
  // The first Enter ends the selection and the second answers the position question, which gives
  // up the group.
  run("-QorDimAdd", {"ALL", "", ""});
  EXPECT_TRUE(groups().empty());
}

TEST_F(QorUiCmdDimensionTest, CancellingARotationPlacesWithTheDirectionFromBefore)
{
  drawFront();
  // The angle is cancelled: the group measures along the walls again.
  run("-QorDimAdd", {"ALL", "", "Rotation", "\x1b", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  // Compared without normalizing, so the direction must be the unit vector itself and not merely
  // parallel to it.
  EXPECT_TRUE(group->xDirection().isEqualTo(KyGeVector3d::kXAxis)) << group->xDirection().x;
}

TEST_F(QorUiCmdDimensionTest, AlignMeasuresAlongAPickedLine)
{
  drawFront();
  // Runs at 45 degrees and passes through (1000, -2000), the point picked for Align below.
  addEntity(std::make_unique<KyDbLine>(KyGePoint3d(0, -3000, 0), KyGePoint3d(2000, -1000, 0)));
  // The crossing spans y from -50 to 50 and so takes the walls but not the line, which stays at or
  // below y = -1000. ALL would have selected the line too.
  run("-QorDimAdd", {"C", "-100,-50", "6100,50", "", "Align", "1000,-2000", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  // Along the line's axis or across it, not along the walls.
  const KyGeVector3d x = group->xDirection().normal();
  // At 45 degrees both components have the same size, about 0.707. The signs are dropped because
  // along the line and across it are both accepted.
  EXPECT_NEAR(std::abs(x.x), std::abs(x.y), 1e-9) << x.x << "," << x.y;
  // Still two: the line picked for Align lends its direction and is not attached.
  EXPECT_EQ(group->attachedObjects().size(), 2u);
}

TEST_F(QorUiCmdDimensionTest, AnAlignPickGivenUpSaysSoAndPlacingGoesOn)
{
  drawFront();
  // A pick that misses is asked again; Esc then gives up aligning.
  const std::string printed = run(
      "-QorDimAdd", {"C", "-100,-50", "6100,50", "", "Align", "50000,50000", "\x1b", "3000,-800"});
  // The expected message is loaded by its id, so a change of its wording does not break the test.
  EXPECT_NE(printed.find(qorTazmirLoadString(kQorDimNothingSelectedText)), std::string::npos)
      << printed;
  ASSERT_EQ(groups().size(), 1u) << printed;
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  // Giving up the alignment leaves the direction along the walls, and the position typed
  // afterwards is still used.
  EXPECT_TRUE(group->xDirection().normal().isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_EQ(group->attachedObjects().size(), 2u);
}

struct ExtensionLineCase {
  const char* name;
  bool fixedByTheStyle; // display properties with extension lines of 450 and a host style
  double fromTheDimensionLine;
};

TEST_F(QorUiCmdDimensionTest, ThePreviewIsDrawnAsTheStylesDisplayPropertiesSay)
{
  KyDbObjectId hostStyle;
  {
    auto record = std::make_unique<KyDbDimStyleTableRecord>();
    record->setName("Groups");
    // An arrow size that the test can recognize in the preview, to tell whether this host style
    // was used.
    ASSERT_EQ(record->setDimasz(7.5), Kymo::eOk);
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(record), hostStyle), Kymo::eOk);
  }
  const ExtensionLineCase cases[] = {
      {"the style's display properties: 450", true, 450.0},
      {"a style without them: down to the walls' points", false, 800.0},
  };
  drawFront();
  const KyDbObjectId style = qorDefaultDimensionStyle(mDrawing);
  for (const ExtensionLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays null in the second case. Setting it on the style then removes the display properties
    // of the first case, which matters because both cases use the same style.
    KyDbObjectId propsId;
    if (c.fixedByTheStyle) {
      auto props = std::make_unique<QorDbDispPropsDimGroup>();
      ASSERT_EQ(props->setExtensionLineMode(1), Kymo::eOk);
      ASSERT_EQ(props->setExtensionLineLength(450.0), Kymo::eOk);
      ASSERT_EQ(props->setHostDimStyleId(hostStyle), Kymo::eOk);
      KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                          KyDbOpenMode::eForWrite);
      // The dictionary takes the object over and fills in the id that the style will point to.
      ASSERT_EQ(named->setAt("QOR_TEST_PROPS", std::move(props), propsId), Kymo::eOk);
    }
    // The temporary guard ends with this statement, so the style is closed again before the prompt
    // needs it.
    KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForWrite)->setDispPropsId(propsId);
    // The prompt is run directly and not through its command, so that its preview can still be
    // read once it has finished.
    QorUiPromptDimCreate prompt;
    QorPromptTestInput input({"C", "-100,-50", "6100,50", "", "3000,-800"});
    prompt.runPrompt(true, false);
    // A static_cast checks nothing, so the test depends on the preview being an aligned dimension.
    const auto* preview = static_cast<const KyDbAlignedDimension*>(prompt.geometry().dimension());
    // The dimension line passes through y = -800 and the walls lie at y = 0. Without display
    // properties the preview's points are 800 away from it; with the fixed length of 450 they are
    // drawn only 450 away. The distance has no sign, so the side is not tested.
    const KyGeLine3d line(preview->dimLinePoint(), prompt.geometry().xDirection());
    EXPECT_NEAR(line.distanceTo(preview->xLine1Point()), c.fromTheDimensionLine, 1e-9);
    EXPECT_NEAR(line.distanceTo(preview->xLine2Point()), c.fromTheDimensionLine, 1e-9);
    // Its arrows are sized by the host style of the display properties.
    EXPECT_EQ(preview->dimasz() == 7.5, c.fixedByTheStyle) << preview->dimasz();
  }
}

TEST_F(QorUiCmdDimensionTest, APickedCircleIsMeasuredAsACurve)
{
  addEntity(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 100.0));
  QorUiPromptDimCreate prompt;
  QorPromptTestInput input({"ALL", "", "0,-500"});
  prompt.runPrompt(true, false);
  EXPECT_EQ(prompt.objects().size(), 1u);
  EXPECT_EQ(prompt.state(), QorUiPromptDimCreate::kFinished);
  KyDbOpenGuard<QorDbDimensionGroup> group(prompt.createdGroup(), KyDbOpenMode::eForRead);
  // Checks that the created group really opened before it is used, as the prompt could finish
  // without a valid id.
  ASSERT_TRUE(group);
  EXPECT_EQ(group->attachedObjects().size(), 1u);
}

TEST_F(QorUiCmdDimensionTest, ARememberedGroupThatWasErasedIsForgottenWithAMessage)
{
  drawFront();
  run("-QorDimAdd", {"ALL", "", "3000,-800"});
  ASSERT_EQ(groups().size(), 1u);
  const KyDbObjectId group = groups().front();
  qorDimRememberGroup(group);
  EXPECT_EQ(qorDimRememberedGroup(), group);
  {
    // The block closes the erased group before the remembered one is looked up again.
    KyDbOpenGuard<KyDbEntity> erased(group, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  // Has to be set before the call, because the message box comes up inside qorDimRememberedGroup
  // and needs its answer there.
  KyWinScript().answer("ok");
  // The text of the message box is read from standard output, so the capture encloses the call
  // that shows it.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(qorDimRememberedGroup().isNull());
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("has been erased"), std::string::npos) << shown;
  // A second lookup gives null as well, with no further answer scripted: the group was forgotten,
  // not just reported.
  EXPECT_TRUE(qorDimRememberedGroup().isNull());
}

TEST_F(QorUiCmdDimensionTest, TwoRotatedDimensionsBecomeOneGroupOnTheDimensionLayer)
{
  {
    // Gives the drawing a layer standard, so that the key DIMLINE leads to a layer of its own and
    // not to the current one.
    QorDictLayerKeyStyle styles(mDrawing);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId style;
    ASSERT_EQ(styles.setAt("Office", styles.createRecord(), &style), Kymo::eOk);
    // Opened through a plain pointer and not a guard, so it has to be closed by hand before the
    // command runs.
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
    ASSERT_NE(setUp, nullptr);
    setUp->setLayerStandard("Office");
    setUp->close();
  }
  addRotated(0);
  addRotated(3000);
  // Two dimensions do not settle where the group goes, so two points are typed after the
  // selection. The final Yes lets the host dimensions be erased.
  run("QorDimConvert", {"ALL", "", "0,-1500", "0,0", "Yes"});
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_TRUE(modelSpace(KyDbDimension::desc()).empty());
  KyDbOpenGuard<QorDbDimensionGroup> group(groups().front(), KyDbOpenMode::eForRead);
  KyDbObjectId dimensionLayer;
  ASSERT_EQ(QorDictLayerKeyStyle(mDrawing).getLayerForKey("DIMLINE", dimensionLayer), Kymo::eOk);
  EXPECT_EQ(group->layerId(), dimensionLayer);
  // Without this the comparison above could pass just because the dimension layer happened to be
  // current.
  EXPECT_NE(group->layerId(), mDrawing->clayer());
  // The shared point counts once in each chain.
  for (int chain = 0; chain < group->chainCount(); ++chain)
    EXPECT_EQ(group->chainPoints(chain).size(), 3u);
}

TEST_F(QorUiCmdDimensionTest, TheStyleKeywordChoosesTheStyleOfTheConvertedGroup)
{
  KyDbObjectId other;
  {
    QorDictDimensionStyle styles(mDrawing);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Other", styles.createRecord(), &other), Kymo::eOk);
  }
  // With one dimension the group takes its place from it, so no points are typed in this test.
  addRotated(0);
  // "Other" sorts first.
  KyWinScript()
      .dialog(QorUiDlgGenericDefId::kTemplate)
      .selectIndex(QorUiDlgGenericDefId::kList, 0)
      .click(IDOK);
  // The keyword opens the scripted dialog, after which the selection goes on. The No at the end
  // answers whether to erase the host dimensions.
  QorPromptTestInput input({"STyle", "ALL", "", "No"});
  runCommand("QorDimConvert");
  mOutput.take();
  ASSERT_FALSE(input.asked.empty());
  EXPECT_NE(input.asked.front().find("to convert or [Style]"), std::string::npos)
      << input.asked.front();
  ASSERT_EQ(groups().size(), 1u);
  EXPECT_EQ(KyDbOpenGuard<QorDbDimensionGroup>(groups().front(), KyDbOpenMode::eForRead)->styleId(),
            other);
  // Answered No: the host dimension stays.
  EXPECT_EQ(modelSpace(KyDbDimension::desc()).size(), 1u);
}

TEST_F(QorUiCmdDimensionTest, AStyleDialogCancelledMakesNothingOfTheNextSelection)
{
  addRotated(0);
  // The script is prepared before the command, since the dialog opens while the command is
  // running.
  KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate).click(IDCANCEL);
  run("QorDimConvert", {"STyle", "ALL", "", "Yes"});
  EXPECT_TRUE(groups().empty());
  // The dimension is still there although Yes was among the answers, so after the cancelled dialog
  // nothing was converted and nothing erased.
  EXPECT_EQ(modelSpace(KyDbDimension::desc()).size(), 1u);
}

TEST_F(QorUiCmdDimensionTest, OneUndoTakesAConversionBack)
{
  addRotated(0);
  addRotated(3000);
  const std::string file = (std::filesystem::temp_directory_path() / "convert-undo.dxf").string();
  // Writes the same file at each call and reads it back. EXPECT is used because the lambda returns
  // a value.
  const auto dxf = [&] {
    EXPECT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
    std::ifstream in(file);
    return qorDxfWithoutHandleSeed(std::string(std::istreambuf_iterator<char>(in), {}));
  };
  // The first command of a drawing sets it up for the regional edition.
  run("QorDimConvert", {"\x1b"});
  const std::string before = dxf();
  mDrawing->undoController()->beginGroup();
  run("QorDimConvert", {"ALL", "", "0,-1500", "0,0", "Yes"});
  mDrawing->undoController()->endGroup();
  // Makes sure that there was a conversion to undo; otherwise the comparison below would prove
  // nothing.
  ASSERT_EQ(groups().size(), 1u);
  ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
  std::filesystem::remove(file);
}

TEST_F(QorUiCmdDimensionTest, OneAlignedDimensionPlacesTheGroupOnItsDimensionLine)
{
  auto aligned = std::make_unique<KyDbAlignedDimension>();
  aligned->setXLine1Point({0, 0, 0});
  aligned->setXLine2Point({0, 2000, 0});
  aligned->setDimLinePoint({-500, 0, 0});
  const KyDbObjectId id = addEntity(std::move(aligned));
  KyGePoint3d location;
  KyGeVector3d direction;
  ASSERT_TRUE(qorDimPlacementOf(id, location, direction));
  // The location is the point set on the dimension line, not one of the measured points.
  EXPECT_TRUE(location.isEqualTo({-500, 0, 0}));
  // The direction is the second point minus the first with its length kept, here 2000. It is not
  // turned, although these points lie to its right.
  EXPECT_TRUE(direction.isEqualTo({0, 2000, 0}));
}

TEST_F(QorUiCmdDimensionTest, ARotatedDimensionTurnsSoThatItsPointsLieToTheLeft)
{
  // Its dimension line above its points: along +X they would lie to the right.
  auto rotated = std::make_unique<KyDbRotatedDimension>();
  rotated->setXLine1Point({0, 0, 0});
  rotated->setXLine2Point({3000, 0, 0});
  rotated->setDimLinePoint({0, 1000, 0});
  const KyDbObjectId id = addEntity(std::move(rotated));
  KyGePoint3d location;
  KyGeVector3d direction;
  ASSERT_TRUE(qorDimPlacementOf(id, location, direction));
  // Looking along -X, left is -Y, and the points at y = 0 do lie below the line at y = 1000. Only
  // the direction is checked, not its length.
  EXPECT_TRUE(direction.normal().isEqualTo(-KyGeVector3d::kXAxis));
}

TEST_F(QorUiCmdDimensionTest, MatchedHostDimensionsTakeTheHostStyleOfTheGroupsStyle)
{
  // The host style is reached in two steps: the group's style points to display properties, and
  // those point to the host style. All three have to exist before the group is made.
  KyDbObjectId hostStyle, propsId, group;
  {
    auto record = std::make_unique<KyDbDimStyleTableRecord>();
    record->setName("Groups");
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(record), hostStyle), Kymo::eOk);
  }
  {
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    ASSERT_EQ(props->setHostDimStyleId(hostStyle), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("QOR_TEST_PROPS", std::move(props), propsId), Kymo::eOk);
  }
  const KyDbObjectId style = qorDefaultDimensionStyle(mDrawing);
  KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForWrite)->setDispPropsId(propsId);
  ASSERT_EQ(qorDimCreateGroup({0, -1000, 0}, KyGeVector3d::kXAxis, style, "DIMLINE", group),
            Kymo::eOk);
  const KyDbObjectId dimension = addRotated(0);
  // The group selected beforehand is the one to match from, so the selection typed below only
  // names what is to be changed.
  kyDocManagerPtr()->curDocument()->selectionSets().pickFirst = {group};
  run("QorDimMatch", {"ALL", ""});
  KyDbOpenGuard<KyDbDimension> matched(dimension, KyDbOpenMode::eForRead);
  EXPECT_EQ(matched->dimensionStyle(), hostStyle);
}

struct CoordSystemCase {
  const char* name;
  // A function and not an entity, because a unique_ptr cannot be copied out of the constant table,
  // while a new entity can be made for each round.
  std::function<std::unique_ptr<KyDbEntity>()> make;
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis;
};

TEST_F(QorUiCmdDimensionTest, PickedLinesAndCirclesHaveTheirOwnCoordinateSystems)
{
  // For the line, x is start minus end made a unit vector, (0 - 10, 0, 0) to (-1, 0, 0), and y is
  // x turned by 90 degrees about Z, (0, -1, 0). The origin is the line's start.
  const CoordSystemCase cases[] = {
      {"a line runs from its end to its start",
       [] { return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)); },
       {0, 0, 0},
       {-1, 0, 0},
       {0, -1, 0}},
      {"a circle is its centre in world axes",
       [] {
         // The normal points along Y on purpose: the expected axes are still those of the world,
         // so the circle's plane has no influence.
         return std::make_unique<KyDbCircle>(KyGePoint3d(5, 7, 0), KyGeVector3d(0, 1, 0), 2.0);
       },
       {5, 7, 0},
       {1, 0, 0},
       {0, 1, 0}},
  };
  for (const CoordSystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addEntity(c.make());
    KyGeMatrix3d system;
    ASSERT_EQ(qorDimObjectCoordSystem({id, {}}, system), Kymo::eOk);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    system.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(c.origin));
    EXPECT_TRUE(x.isEqualTo(c.xAxis)) << x.x << "," << x.y;
    EXPECT_TRUE(y.isEqualTo(c.yAxis)) << y.x << "," << y.y;
  }
  // Preset to a value that can be recognized, so that a write to the result in spite of the error
  // would show.
  KyGeMatrix3d untouched = KyGeMatrix3d::translation({1, 2, 3});
  EXPECT_NE(qorDimObjectCoordSystem({}, untouched), Kymo::eOk);
  EXPECT_EQ(untouched, KyGeMatrix3d::translation({1, 2, 3}));
}

struct SettingCase {
  const char* name;
  const char* command;
  // A pointer to member lets one loop set and read any of the three settings.
  int QorZelmDrawingSettings::*setting;
  int before;
  const char* answer;
  /// The keyword the question offers.
  const char* offered;
  int after;
};

TEST_F(QorUiCmdDimensionTest, SettingsCommandsWriteTheAnswerBack)
{
  // The choice in angle brackets is the opposite of the stored value: a setting of 1 offers No or
  // Translateable, and 0 offers Yes or Static. Pairs of cases show that the answer typed is
  // written and not the one offered.
  const SettingCase cases[] = {
      {"immediate update turned off", "QorDimImmedUpdate", &QorZelmDrawingSettings::immediateUpdate,
       1, "No", "<No>", 0},
      {"immediate update kept on", "QorDimImmedUpdate", &QorZelmDrawingSettings::immediateUpdate, 1,
       "Yes", "<No>", 1},
      {"immediate update turned on", "QorDimImmedUpdate", &QorZelmDrawingSettings::immediateUpdate,
       0, "Yes", "<Yes>", 1},
      {"markers shown", "QorDimPointMarkers", &QorZelmDrawingSettings::pointMarkers, 0, "Yes",
       "<Yes>", 1},
      {"points follow their objects", "QorDimPointMode", &QorZelmDrawingSettings::staticPoints, 1,
       "Translateable", "<Translateable>", 0},
      {"points made static", "QorDimPointMode", &QorZelmDrawingSettings::staticPoints, 0, "Static",
       "<Static>", 1},
      {"a cancelled question changes nothing", "QorDimPointMode",
       &QorZelmDrawingSettings::staticPoints, 0, "^C", "<Static>", 0},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the settings already stored and changes one of them, so the others are written
    // back as they were.
    QorZelmDrawingSettings settings = QorZelmDatabaseData::read(mDrawing);
    settings.*c.setting = c.before;
    {
      // Closed by hand at the end of the block, before the command opens the same data for itself.
      QorZelmDatabaseData* data =
          QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
      ASSERT_NE(data, nullptr);
      ASSERT_EQ(data->setSettings(settings), Kymo::eOk);
      data->close();
    }
    QorPromptTestInput input({c.answer});
    runCommand(c.command);
    mOutput.take();
    ASSERT_FALSE(input.asked.empty());
    EXPECT_NE(input.asked.front().find(c.offered), std::string::npos) << input.asked.front();
    // Read from the drawing again, because the local copy still holds the value from before the
    // command.
    EXPECT_EQ(QorZelmDatabaseData::read(mDrawing).*c.setting, c.after);
  }
}

} // namespace
