// QorSlabEdgeProfileCommandsTest.cpp - the profiles of a slab edge's style
// as a user adds them and edits them in place: the questions, the edge list
// and the worksheets on the way, the profiles the style takes, and the steps
// of the in-place edit, which can save under a new name or purge the style
// the edit left unused.
#include "QorSlabEdgeProfileFixture.h"

namespace {

// ---- QorSlabStartEdgeProfileEdit

struct StartEditCase {
  const char* name;
  bool styled;
  bool fascia;      // used, with a profile
  bool soffit;      // used, with a profile
  int fasciaOption; // mirrored
  int soffitOption;
  const char* answer; // to the question, when one is asked
  unsigned said;      // message or question part; 0 for none
  int components;     // of the edit begun; 0 for no edit
};

class QorSlabStartEdgeProfileEditCases : public QorSlabEdgeProfileCommandsTest,
                                         public ::testing::WithParamInterface<StartEditCase> {};

TEST_P(QorSlabStartEdgeProfileEditCases, TheEditBeginsOnTheProfilesTheEdgeStyleUses)
{
  const StartEditCase& c = GetParam();
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId profile = addProfile("Fascia board");
  QorSlabEdgeProfile fascia = used(profile, c.fasciaOption), soffit = used(profile, c.soffitOption);
  fascia.use = c.fascia;
  soffit.use = c.soffit;
  if (c.styled)
    setEdge(slab, 1, addEdgeStyle("Eave", fascia, soffit), 0.0);
  if (c.answer)
    KyWinScript().answer(c.answer);
  const std::string said = runShowing("QorSlabStartEdgeProfileEdit", {kEdgeOnePick});
  if (c.said)
    EXPECT_NE(said.find(text(c.said)), std::string::npos) << said;
  if (c.answer)
    EXPECT_NE(said.find(text(6791)), std::string::npos) << said;
  ASSERT_EQ(qorHasInplaceEditsFor(slab), c.components > 0) << said;
  if (c.components == 0)
    return;
  {
    KyDbOpenGuard<QorDbSlabEdgeProfileEditor> editor = editorOf(slab);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->edgeIndex(), 1);
    EXPECT_EQ(editor->edgeStyleId(), edgeStyleOf(slab, 1));
    EXPECT_EQ(editor->editor()->componentCount(), c.components);
    EXPECT_NEAR(editor->editPoint().x, 100.0, 1e-9);
    EXPECT_NEAR(editor->editPoint().y, 50.0, 1e-9);
  }
  qorSlabRunEdgeProfileHandler(slab, Handler::kDiscard);
  EXPECT_FALSE(qorHasInplaceEditsFor(slab));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, QorSlabStartEdgeProfileEditCases,
    ::testing::Values(
        StartEditCase{"NoEdgeStyle", false, false, false, 0, 0, nullptr, 4262, 0},
        StartEditCase{"NoProfileUsed", true, false, false, 0, 0, nullptr, 4261, 0},
        StartEditCase{"TheFascia", true, true, false, 0, 0, nullptr, 0, 1},
        StartEditCase{"FasciaAndSoffit", true, true, true, 0, 0, nullptr, 0, 2},
        StartEditCase{"AMirroredSoffitNotEdited", true, true, true, 0, 1, "no", 6794, 0},
        StartEditCase{"AMirroredSoffitEditedAnyway", true, true, true, 0, 1, "yes", 6794, 2},
        StartEditCase{"AMirroredFascia", true, true, false, 1, 1, "no", 6792, 0},
        StartEditCase{"BothMirrored", true, true, true, 1, 1, "no", 6793, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabEdgeProfileCommandsTest, ARoofSlabEdgeIsEditedThroughTheRoofSlabCommand)
{
  const KyDbObjectId roof = addSquare(1);
  const KyDbObjectId style = addEdgeStyle("Roof eave", used(addProfile("Board")), {}, 1);
  setEdge(roof, 1, style, 0.0);
  const std::string said = runShowing("QorRoofSlabEdgeProfileEdit", {kEdgeOnePick});
  ASSERT_TRUE(qorHasInplaceEditsFor(roof)) << said;
  EXPECT_NE(said.find(text(1853)), std::string::npos) << said;
  qorSlabRunEdgeProfileHandler(roof, Handler::kDiscard);
}

// ---- the handler's steps

TEST_F(QorSlabEdgeProfileCommandsTest, AHandlerNotRunLeavesTheDrawingAndHasNoEdge)
{
  addSquare();
  const std::string before = withoutHandleSeed(dxf());
  {
    Handler handler;
    EXPECT_EQ(handler.edgeIndex, 0xFFFF);
    EXPECT_EQ(handler.roofSlab, 0);
    EXPECT_TRUE(handler.purgeStyleId().isNull());
  }
  EXPECT_EQ(withoutHandleSeed(dxf()), before);
}

TEST_F(QorSlabEdgeProfileCommandsTest, ADiscardGivesTheDrawingBackExactly)
{
  const KyDbObjectId slab = addSquare();
  setEdge(slab, 1, addEdgeStyle("Eave", used(addProfile("Board"))), 0.0);
  const std::string before = drawnObjects();
  ASSERT_TRUE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, 1, KyGePoint3d(100, 50, 0)));
  qorSlabRunEdgeProfileHandler(slab, Handler::kDiscard);
  EXPECT_FALSE(qorHasInplaceEditsFor(slab));
  EXPECT_EQ(drawnObjects(), before);
}

// An edge the slab lacks, or one without a used profile, begins nothing.
TEST_F(QorSlabEdgeProfileCommandsTest, NoEdgeOrNoProfileBeginsNoEdit)
{
  const KyDbObjectId slab = addSquare();
  setEdge(slab, 1, addEdgeStyle("Plain", {}), 0.0);
  for (std::uint16_t edge : {std::uint16_t(1), std::uint16_t(7), Handler::kNoEdge}) {
    SCOPED_TRACE(edge);
    EXPECT_FALSE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, edge));
    EXPECT_FALSE(qorHasInplaceEditsFor(slab));
  }
}

// The edit saved under a new name: the copy is in the drawing's profiles and
// comes back from the file; a cancelled name keeps the edit on.
TEST_F(QorSlabEdgeProfileCommandsTest, ASaveUnderANewNameRoundTripsThroughTheFile)
{
  const KyDbObjectId slab = addSquare();
  setEdge(slab, 1, addEdgeStyle("Eave", used(addProfile("Board"))), 0.0);
  ASSERT_TRUE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, 1, KyGePoint3d(100, 50, 0)));
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    KyWinScript script;
    script.window(qorEdifexText(kQorNewProfileTitle));
    if (named)
      script.set(QorUiDlgSymbolName::kNameBox, "Wide board").click(IDOK);
    else
      script.click(IDCANCEL);
    qorSlabRunEdgeProfileHandler(slab, Handler::kSaveAsNew);
    mOutput.take();
    EXPECT_EQ(qorHasInplaceEditsFor(slab), !named);
  }
  const std::string file = ::testing::TempDir() + "slab-edge-profile-copy.qdf";
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk);
  QorDictProfileDef definitions(&read);
  ASSERT_TRUE(definitions.isValid(true));
  EXPECT_TRUE(definitions.has("Wide board"));
  EXPECT_TRUE(definitions.has("Board")) << "the original stays";
  KyDbObjectId copy;
  definitions.getAt("Wide board", copy);
  KyDbOpenGuard<QorDbProfileDef> copied(copy, KyDbOpenMode::eForRead);
  ASSERT_TRUE(copied);
  KyGePoint2d low, high;
  copied->profile()->getExtents(low, high);
  EXPECT_NEAR(high.x - low.x, 10.0, 1e-9) << "the copy has the edited shape";
  std::remove(file.c_str());
}

// Of an edit of both profiles, the save under a new name copies the first
// active component's, or that of the component asked for, which becomes
// the component slot.
TEST_F(QorSlabEdgeProfileCommandsTest, ASaveUnderANewNameCopiesTheChosenComponentsProfile)
{
  const KyDbObjectId slab = addSquare();
  setEdge(slab, 1,
          addEdgeStyle("Eave", used(addProfile("Fascia board", 10.0)),
                       used(addProfile("Soffit board", 30.0))),
          0.0);
  const struct {
    const char* name;
    bool second;
    const char* copy;
    double width;
  } cases[] = {{"the first active", false, "Copy one", 10.0},
               {"the second asked for", true, "Copy two", 30.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, 1, KyGePoint3d(100, 50, 0)));
    Handler handler;
    handler.editedObject = slab;
    handler.mode = Handler::kSaveAsNew;
    handler.componentSlot = 7;
    if (c.second) {
      KyDbOpenGuard<QorDbSlabEdgeProfileEditor> editor = editorOf(slab);
      ASSERT_EQ(editor->editor()->componentCount(), 2);
      handler.changeComponent = editor->editor()->componentAt(1)->objectId();
    }
    KyWinScript()
        .window(qorEdifexText(kQorNewProfileTitle))
        .set(QorUiDlgSymbolName::kNameBox, c.copy)
        .click(IDOK);
    handler.run();
    mOutput.take();
    EXPECT_FALSE(qorHasInplaceEditsFor(slab));
    EXPECT_EQ(handler.componentSlot, c.second ? 1 : 7);
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid());
    KyDbObjectId copy;
    definitions.getAt(c.copy, copy);
    EXPECT_EQ(sizeOf(copy).first, c.width);
  }
}

// With no active component the save picks none and shows no name dialog.
TEST_F(QorSlabEdgeProfileCommandsTest, ASaveUnderANewNameOfAnEditWithoutComponentsAsksNothing)
{
  const KyDbObjectId slab = addSquare();
  KyDbObjectId editor;
  {
    KyDbOpenGuard<QorDbSlab> edited(slab, KyDbOpenMode::eForWrite);
    auto profiles = std::make_unique<QorDbSlabEdgeProfileEditor>();
    profiles->editor()->setEditedObjectId(slab);
    ASSERT_EQ(qorAddInplaceEditorRecord(edited.get(), std::move(profiles), editor), Kymo::eOk);
  }
  qorSetInplaceEditorEntry(slab, editor, true);
  bool asked = false;
  KyWinDriver::instance().setFailureHandler([&](const std::string&) { asked = true; });
  EXPECT_FALSE(qorSlabRunEdgeProfileHandler(slab, Handler::kSaveAsNew));
  EXPECT_FALSE(asked);
  EXPECT_TRUE(qorHasInplaceEditsFor(slab));
  qorEndInplaceEdit(slab, false);
}

// The style the edit began on goes when the edit ends and nothing uses it,
// from the dictionary of the slab's kind; one still in use stays.
TEST_F(QorSlabEdgeProfileCommandsTest, TheEndOfAnEditPurgesTheStyleItLeftUnused)
{
  const struct {
    const char* name;
    int kind;
    bool stillUsed;
  } cases[] = {{"slab, unused", 0, false},
               {"roof slab, unused", 1, false},
               {"slab, used by another edge", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(c.kind);
    const KyDbObjectId style = addEdgeStyle(c.name, used(addProfile(c.name)), {}, c.kind);
    setEdge(slab, 1, style, 0.0);
    if (c.stillUsed)
      setEdge(slab, 2, style, 0.0);
    ASSERT_TRUE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, 1, KyGePoint3d(100, 50, 0)));
    setEdge(slab, 1, KyDbObjectId(), 0.0);
    QorUiSlabEdgeProfilesEditorCmdHandler handler;
    handler.editedObject = slab;
    handler.mode = Handler::kDiscard;
    handler.roofSlab = c.kind;
    EXPECT_EQ(handler.run(), !c.stillUsed);
    EXPECT_EQ(handler.purgeStyleId(), style);
    EXPECT_FALSE(qorHasInplaceEditsFor(slab));
    KyDbOpenGuard<QorDbDictRecord> record(style, KyDbOpenMode::eForRead);
    EXPECT_EQ(static_cast<bool>(record), c.stillUsed);
  }
}

// ---- QorSlabAddEdgeProfiles

using Sheet = QorUiWshtSlabAddEdgeProfile;
using OneSheet = QorUiWshtOpeningAddProfile;

// An edge with a style and an overhang: the two profiles are new, the
// fascia of the slab's thickness, the soffit of the overhang; mirroring goes.
TEST_F(QorSlabEdgeProfileCommandsTest, AnOverhangingEdgeTakesTwoNewProfilesAndTheEditBegins)
{
  const KyDbObjectId slab = addSquare();
  QorSlabEdgeProfile mirrored;
  mirrored.option = 1;
  const KyDbObjectId style = addEdgeStyle("Eave", mirrored, mirrored);
  setEdge(slab, 1, style, 50.0);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  const QorSlabEdgeStyleData data = styleData(style);
  EXPECT_EQ(data.fascia.use, 1) << said;
  EXPECT_EQ(data.soffit.use, 1);
  EXPECT_EQ(data.fascia.option, 0);
  EXPECT_EQ(data.soffit.option, 0);
  EXPECT_EQ(sizeOf(data.fascia.profileId), std::make_pair(100.0, 200.0));
  EXPECT_EQ(sizeOf(data.soffit.profileId), std::make_pair(50.0, 25.0));
  EXPECT_TRUE(qorHasInplaceEditsFor(slab)) << "new profiles are edited in place";
  qorSlabRunEdgeProfileHandler(slab, Handler::kDiscard);
}

// Overhang 0 and the edge list declined: the two-profile worksheet, the
// soffit then as deep as the slab is thick.
TEST_F(QorSlabEdgeProfileCommandsTest, NoOverhangAndTheListDeclinedGivesTheThicknessAsDepth)
{
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId style = addEdgeStyle("Eave", {});
  setEdge(slab, 1, style, 0.0);
  KyWinScript().answer("no").dialog(Sheet::kTemplate).click(IDOK);
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  EXPECT_NE(said.find(text(4143)), std::string::npos) << said;
  EXPECT_EQ(sizeOf(styleData(style).soffit.profileId), std::make_pair(200.0, 100.0)) << said;
  qorSlabRunEdgeProfileHandler(slab, Handler::kDiscard);
}

// Overhang 0 and a mirrored soffit: one profile, the fascia; the soffit is
// switched off and cleared. An existing profile chosen is not edited.
TEST_F(QorSlabEdgeProfileCommandsTest, NoDepthGivesTheFasciaAloneAndClearsTheSoffit)
{
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId board = addProfile("Board");
  const KyDbObjectId style = addEdgeStyle("Eave", {}, used(board, 1));
  setEdge(slab, 1, style, 0.0);
  KyWinScript().answer("no").dialog(7100).select(OneSheet::kProfiles, "Board").click(IDOK);
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  const QorSlabEdgeStyleData data = styleData(style);
  EXPECT_EQ(data.fascia.profileId, board) << said;
  EXPECT_EQ(data.fascia.use, 1);
  EXPECT_EQ(data.soffit.use, 0);
  EXPECT_TRUE(data.soffit.profileId.isNull());
  EXPECT_FALSE(qorHasInplaceEditsFor(slab));
}

// An edge with neither style nor overhang asks 4142: no leaves the slab and
// the style as they were; yes opens the edge list, which gives it a style, and the
// profiles follow with the thickness as depth.
TEST_F(QorSlabEdgeProfileCommandsTest, AnEdgeWithoutAStyleGetsOneInTheEdgeListFirst)
{
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId style = addEdgeStyle("Eave", {});
  const QorSlabEdgeStyleData unchanged = styleData(style);
  KyWinScript().answer("no");
  std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  EXPECT_NE(said.find(text(4142)), std::string::npos) << said;
  EXPECT_TRUE(edgeStyleOf(slab, 1).isNull());
  EXPECT_EQ(styleData(style), unchanged);

  KyWinScript().answer("yes");
  using Driver = QorSlabEdgesDriver;
  Driver driver(
      {Driver::click(0, QorSlabEdgesListCtrl::kEdgeStyle),
       Driver::action({"select", std::to_string(QorUiGroupedListCtrl::kChoiceBoxId), "Eave"}),
       Driver::action({"key", "Enter"}), [](QorSlabEdgesListCtrl&) {
         KyWinScript().click(IDOK).dialog(Sheet::kTemplate).click(IDOK);
         return KyWinAction{"wait", "0"};
       }});
  said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  EXPECT_EQ(edgeStyleOf(slab, 1), style) << said;
  EXPECT_EQ(sizeOf(styleData(style).soffit.profileId), std::make_pair(200.0, 100.0)) << said;
  qorSlabRunEdgeProfileHandler(slab, Handler::kDiscard);
}

// A cancelled worksheet, or an edge list cancelled, changes no style.
TEST_F(QorSlabEdgeProfileCommandsTest, ACancelLeavesTheStyleAsItWas)
{
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId style = addEdgeStyle("Eave", {});
  setEdge(slab, 1, style, 30.0);
  const QorSlabEdgeStyleData before = styleData(style);
  KyWinScript().dialog(Sheet::kTemplate).click(IDCANCEL);
  runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  KyWinScript()
      .dialog(Sheet::kTemplate)
      .check(Sheet::kUseFirst, false)
      .check(Sheet::kUseSecond, false)
      .click(IDOK);
  runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  EXPECT_EQ(styleData(style), before);
  EXPECT_FALSE(qorHasInplaceEditsFor(slab));
}

// The command is one undo step that gives the drawing back exactly.
TEST_F(QorSlabEdgeProfileCommandsTest, AddingProfilesIsOneUndoStep)
{
  const KyDbObjectId slab = addSquare();
  setEdge(slab, 1, addEdgeStyle("Eave", {}), 40.0);
  addProfile("Board");
  const std::string before = withoutHandleSeed(dxf());
  KyDbUndoController& undo = *drawing()->undoController();
  KyWinScript()
      .dialog(Sheet::kTemplate)
      .select(Sheet::kFirstCombo, "Board")
      .select(Sheet::kSecondCombo, "Board")
      .click(IDOK);
  undo.beginGroup(); // as the command runs
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  undo.endGroup();
  ASSERT_FALSE(qorHasInplaceEditsFor(slab)) << said;
  EXPECT_NE(withoutHandleSeed(dxf()), before) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(withoutHandleSeed(dxf()), before);
}

} // namespace
