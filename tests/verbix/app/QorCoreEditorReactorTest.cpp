// QorCoreEditorReactorTest.cpp - the command module's editor reactor raises a
// command's flags while it runs and clears them at its end, erases what an
// explode noted, hears LISP, drawings opened, saved, copied and recovered,
// the pick-first set and system variables; the input-context reactor hears
// answers to prompts; the drawing's anchor reactor keeps objects anchored to
// a curve in step with the curve's stretch, trim and break.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "KyAfxFrame.h"
#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbRecover.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdCommandStack.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyGsManager.h"
#include "KyGsViews.h"
#include "KyResBuf.h"
#include "KyRxEvent.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorAnchorReactor.h"
#include "QorAppEditorServices.h"
#include "QorCommonResources.h"
#include "QorCoreDocumentReactor.h"
#include "QorCoreEventReactor.h"
#include "QorCoreLongTransactionReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbBlockRef.h"
#include "QorDbCamera.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbDispRepConfig.h"
#include "QorDbEntRef.h"
#include "QorDbMassElem.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbRefContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDocumentData.h"
#include "QorEdInputContextReactor.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorEditState.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditMessages.h"
#include "QorInplaceEditor.h"
#include "QorNotification.h"
#include "QorObjRelGraph.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorSingleFrame.h"
#include "QorUiCmd.h"
#include "QorVerbixApp.h"
#include "QorVerbixModuleTest.h"
#include "QorVerbixServices.h"

namespace {

using P = QorDocumentDataQorVerbix;

// The fixture gives each test one open document with the module loaded, and keeps plain pointers
// to that document's packet and to its drawing's anchor reactor. Tests act on the module in three
// ways: through runCommand, by firing editor or runtime events themselves, or by setting a flag in
// the packet by hand. They then read the packet, the anchor lists or the entities. Tests that need
// another starting state derive from it and call its SetUp first.
class QorCoreEditorReactorTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    // The document is made before the module is loaded, so the packet and the anchor reactor
    // looked up below belong to a drawing that was already open at load time.
    mDocument = kyDocManagerPtr()->newDocument();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mPacket = QorVerbixServices::instance()->documentData(mDocument);
    ASSERT_NE(mPacket, nullptr);
    const QorDatabaseDataQorVerbix* drawingData =
        QorVerbixServices::instance()->databaseData(drawing());
    ASSERT_NE(drawingData, nullptr);
    // The reactor stays owned by the drawing's data and the packet by the services. Both pointers
    // are borrowed and go stale once mDocument is closed, so a test that closes the document
    // itself must not use them afterwards.
    mAnchors = drawingData->anchorReactor.get();
    ASSERT_NE(mAnchors, nullptr);
    // Text printed while loading is thrown away here, so a test that searches mOutput finds just
    // what its own steps printed.
    mOutput.take();
  }
  void TearDown() override
  {
    // The list holds names added under the test's own group. A command that runCommand found
    // already registered is not in it and stays registered.
    for (const std::string& name : mCommands)
      kyedRegCmds()->removeCmd("EDITORTEST", name.c_str());
    // The documents are closed before the base fixture undoes its part, in the reverse order of
    // SetUp.
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  KyDbDatabase* drawing() const { return mDocument->database(); }

  /// Runs the body as the host runs a command of that name.
  void runCommand(const std::string& name, const std::function<void()>& body, bool ends = true)
  {
    // The name is looked up first, so a command registered earlier is reused. When a loop runs
    // REFEDIT twice, the second run finds the entry the first one added instead of registering it
    // again.
    const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(name);
    if (!command) {
      // The registered function is empty because the body is handed to run directly. A failed
      // assertion here leaves just this helper: the body does not run, while the calling test
      // carries on.
      ASSERT_EQ(kyedRegCmds()->addCommand("EDITORTEST", name.c_str(), name.c_str(), 0, [] {}),
                Kymo::eOk);
      mCommands.push_back(name);
      command = kyedRegCmds()->lookupGlobalCmd(name);
    }
    // The callable's result tells the host how the command came out: true for a normal end, false
    // for a cancelled one. A failed ASSERT inside the body returns from the body alone, so the
    // command is still wound up with the requested result.
    kyedRegCmds()->run(*command, [&] {
      body();
      return ends;
    });
  }

  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    // The checks in here are EXPECT and not ASSERT, because gtest's fatal assertions can't be used
    // in a function that returns a value. The entity's ownership moves to the block record, so
    // callers go on with the id.
    KyDbObjectId id;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  KyDbObjectId addLine(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    return append(std::make_unique<KyDbLine>(start, end));
  }
  /// An entity 1 wide anchored at the offset from the base end, placed by its start side.
  KyDbObjectId addAnchored(KyDbObjectId curve, double offset, int base = 0,
                           std::unique_ptr<QorDbGeo> entity = std::make_unique<QorDbBlockRef>())
  {
    // The anchor is filled in completely before setAnchor, since the entity takes it over there
    // and the local pointer is empty afterwards. With offset 4 and base 0 on a line from 0 to 10,
    // the entity covers x from 4 to 5.
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    EXPECT_EQ(anchor->setCurve(curve), Kymo::eOk);
    anchor->xAnchor().setOffset(offset);
    anchor->xAnchor().setObjectJustification(1);
    anchor->xAnchor().setBaseReference(base);
    EXPECT_EQ(entity->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(entity));
    // The entity is placed after it has joined the drawing, in a second open for write. Tests that
    // compare locations rely on it standing at its anchor's place when this helper returns.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
    return id;
  }
  // Reads the offset of an entity even if it is erased. If the entity can't be opened or has no
  // anchor to a curve, the result is -1e300, which is so far from any offset used here that an
  // EXPECT_NEAR on it fails instead of passing by chance.
  double offsetOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead, true);
    if (!geo)
      return -1e300;
    auto* anchor = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    const double offset = anchor ? anchor->xAnchor().offset() : -1e300;
    // The anchor is closed on both paths, also when the cast found another kind of anchor, because
    // openAnchor was called either way.
    geo->closeAnchor();
    return offset;
  }
  // The id must open as a QorDbGeo that is not erased. There is no fallback value here as in
  // offsetOf, so check isErased first where a command may have erased the entity.
  static KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->location();
  }
  // A null id has two meanings: the entity could not be opened, or it has no anchor to a curve. A
  // test that expects null therefore has to show separately that the entity is still there.
  KyDbObjectId curveOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead, true);
    if (!geo)
      return {};
    auto* anchor = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    const KyDbObjectId curve = anchor ? anchor->curveId() : KyDbObjectId();
    geo->closeAnchor();
    return curve;
  }
  // The third argument lets an erased object open. Without it an erased object would look like one
  // that can't be opened, and the result would be false for both.
  static bool isErased(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  }
  // Both ends change within one open, so the line is closed once with the finished shape and not
  // once with one end moved. That matters to the anchor tests, where one end moving and both ends
  // moving give different offsets.
  static void setLine(KyDbObjectId id, const KyGePoint3d& start, const KyGePoint3d& end)
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(line);
    line->setStartPoint(start);
    line->setEndPoint(end);
  }

  KyApDocument* mDocument = nullptr;
  QorDocumentDataQorVerbix* mPacket = nullptr;
  QorAnchorReactor* mAnchors = nullptr;
  // Names registered under "EDITORTEST" that TearDown removes again. A test that calls addCommand
  // itself must add its name here, as the test of global names does.
  std::vector<std::string> mCommands;
};

// One row of the flag table. The name becomes the test's suffix, so it may hold letters, digits
// and underscores only; raised lists the packet flags expected up, and a flag left out of it is
// expected down.
struct CommandFlagCase {
  const char* name;
  const char* command;
  std::vector<bool P::*> raised;
};

using QorCoreDocumentReactorTest = QorCoreEditorReactorTest;

class QorCoreEditorReactorFlagTest : public QorCoreEditorReactorTest,
                                     public testing::WithParamInterface<CommandFlagCase> {};

TEST_P(QorCoreEditorReactorFlagTest, ACommandRaisesItsFlagsWhileItRunsOnly)
{
  // The flags looked at, as pointers to members so that one loop can compare them with the row. A
  // flag missing from this list is not checked by any row. For BREAK the loop finds items 3 and 6,
  // curveEditRunning and breakRunning, in the row and expects the other thirteen to be false.
  const std::vector<bool P::*> all = {
      &P::gripEditRunning, &P::gripStretchRunning, &P::stretchRunning, &P::curveEditRunning,
      &P::undoRunning,     &P::redoRunning,        &P::breakRunning,   &P::trimRunning,
      &P::refEditRunning,  &P::auditRunning,       &P::eraseRunning,   &P::dimLinearRunning,
      &P::ucsRunning,      &P::explodeRunning,     &P::plotRunning};
  const auto& raised = GetParam().raised;
  // The depth starts at a value the packet is not expected to have. If the body did not run, the
  // comparison with 1 below fails, although the checks inside the body were skipped.
  int depth = -1;
  runCommand(GetParam().command, [&] {
    depth = mPacket->depth();
    for (std::size_t i = 0; i < all.size(); ++i)
      EXPECT_EQ(mPacket->*all[i], std::find(raised.begin(), raised.end(), all[i]) != raised.end())
          << "flag " << i;
  });
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(mPacket->depth(), 0);
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_FALSE(mPacket->*all[i]) << "flag " << i << " after the end";
}

// Some rows raise more than the command's name suggests. EXTEND counts as a trim, REDO and MREDO
// raise the undo flag besides their own, and the wall cleanup and edit-saving commands count as
// trims that change curves. OFFSET changes curves without being a trim. LINE has an empty list and
// shows that a command without a rule raises none of the flags.
INSTANTIATE_TEST_SUITE_P(
    Commands, QorCoreEditorReactorFlagTest,
    testing::Values(
        CommandFlagCase{"Break", "BREAK", {&P::breakRunning, &P::curveEditRunning}},
        CommandFlagCase{"Trim", "TRIM", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"Extend", "EXTEND", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"WallCleanup", "QORWALLCLEANUPL", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"Stretch", "STRETCH", {&P::stretchRunning}},
        CommandFlagCase{
            "GripStretch", "GRIP_STRETCH", {&P::gripEditRunning, &P::gripStretchRunning}},
        CommandFlagCase{"GripMove", "GRIP_MOVE", {&P::gripEditRunning}},
        CommandFlagCase{"GripMirror", "GRIP_MIRROR", {&P::gripEditRunning}},
        CommandFlagCase{"GripScale", "GRIP_SCALE", {&P::gripEditRunning}},
        CommandFlagCase{"GripRotate", "GRIP_ROTATE", {&P::gripEditRunning}},
        CommandFlagCase{"Refclose", "REFCLOSE", {&P::refEditRunning}},
        CommandFlagCase{"Fillet", "QORFILLET", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"Chamfer", "QORCHAMFER", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"WallCleanupT", "QORWALLCLEANUPT", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"WallReverse", "QORWALLREVERSE", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"EditSave", "QORINPLACEEDITSAVE", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{
            "EditSaveAs", "QORINPLACEEDITSAVEAS", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{
            "EditSaveAll", "QORINPLACEEDITSAVEALL", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"AutoEndcap", "QORWALLAUTOENDCAP", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"Offset", "OFFSET", {&P::curveEditRunning}},
        CommandFlagCase{"U", "U", {&P::undoRunning}},
        CommandFlagCase{"Undo", "UNDO", {&P::undoRunning}},
        CommandFlagCase{"Redo", "REDO", {&P::undoRunning, &P::redoRunning}},
        CommandFlagCase{"Mredo", "MREDO", {&P::undoRunning, &P::redoRunning}},
        CommandFlagCase{"Refedit", "REFEDIT", {&P::refEditRunning}},
        CommandFlagCase{"Audit", "AUDIT", {&P::auditRunning}},
        CommandFlagCase{"Erase", "ERASE", {&P::eraseRunning}},
        CommandFlagCase{"DimLinear", "DIMLINEAR", {&P::dimLinearRunning}},
        CommandFlagCase{"Ucs", "UCS", {&P::ucsRunning}},
        CommandFlagCase{"Explode", "EXPLODE", {&P::explodeRunning}},
        CommandFlagCase{"Plot", "PLOT", {&P::plotRunning}}, CommandFlagCase{"Line", "LINE", {}}),
    [](const testing::TestParamInfo<CommandFlagCase>& info) { return info.param.name; });

// The function takes a local or a global name in any case and gives the global one in capitals:
// "Mauerschnitt" and "Wallcut" both become "WALLCUT". A name it doesn't know comes back unchanged,
// so "Unheard" keeps its small letters.
TEST_F(QorCoreEditorReactorTest, NamesAreComparedInTheirEnglishGlobalForm)
{
  ASSERT_EQ(kyedRegCmds()->addCommand("EDITORTEST", "Wallcut", "Mauerschnitt", 0, [] {}),
            Kymo::eOk);
  // The command was added without runCommand, so its name has to be noted here for TearDown.
  mCommands.push_back("Wallcut");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("Wallcut"), "WALLCUT");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("Mauerschnitt"), "WALLCUT");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("grip_stretch"), "GRIP_STRETCH");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("Unheard"), "Unheard");
}

/// A profile definition edited in place on a box; the editor's id.
KyDbObjectId startProfileEdit(KyDbDatabase* drawing, KyDbObjectId box)
{
  QorGeProfile square;
  square.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  KyDbObjectId definitionId, copyId;
  {
    // The dictionary lives in this inner scope and is closed before the definition is copied by
    // its id below. The definition's ownership goes to the dictionary, and definitionId is what
    // remains to reach it.
    QorDictProfileDef definitions(drawing);
    EXPECT_TRUE(definitions.isValid());
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(drawing);
    EXPECT_EQ(definition->setProfile(square, false, {0, 0}), Kymo::eOk);
    EXPECT_EQ(definitions.setAt("Square", std::move(definition), &definitionId), Kymo::eOk);
  }
  // The edit needs two objects: the definition itself and a working copy that takes the changes.
  // The component is given both ids.
  EXPECT_EQ(qorCopyProfileDefAsCopy(definitionId, copyId), Kymo::eOk);
  auto component = std::make_unique<QorProfileDefEditorComponent>();
  component->setProfileDefId(definitionId);
  component->setWorkingCopyId(copyId);
  // The component takes ownership of the profile it shows, so it gets a copy of its own. The local
  // square ends with this function.
  auto shown = std::make_unique<QorGeProfile>();
  shown->copyFrom(&square);
  component->setShownProfile(std::move(shown));
  auto record = std::make_unique<QorDbProfileDefEditor>();
  record->editor()->setEditedObjectId(box);
  record->editor()->addComponent(std::move(component));
  // The record is handed over to the running edit. A failed start shows as a null id, which
  // callers must check before they use it.
  return qorBeginInplaceEdit(box, std::move(record));
}

// Three claimed names are typed in different cases, and each marks the packet while it runs and
// unmarks it at its end. The two outer checks limit the rule: EXPLODE is not marked while no edit
// runs, and MOVE is not marked even during one.
TEST_F(QorCoreEditorReactorTest, ACommandTheRunningEditClaimsIsMarkedByItsGlobalName)
{
  const KyDbObjectId box = append(QorDbMassElem::create(kQorMassElemBox));
  runCommand("explode", [&] { EXPECT_FALSE(mPacket->inplaceEditCommandRunning); });
  ASSERT_FALSE(startProfileEdit(drawing(), box).isNull());
  for (const char* typed : {"explode", "Mirror", "saveas"}) {
    runCommand(typed, [&] { EXPECT_TRUE(mPacket->inplaceEditCommandRunning) << typed; });
    EXPECT_FALSE(mPacket->inplaceEditCommandRunning) << typed << " ended";
  }
  runCommand("move", [&] { EXPECT_FALSE(mPacket->inplaceEditCommandRunning); });
}

/// A box with a profile edit running on it: the box, the editor and its edit entities.
class QorInplaceEditMessagesTest : public QorCoreEditorReactorTest {
protected:
  // Starts the edit and collects the ids of its edit entities. No messages are registered in the
  // graph yet, so the tests begin from zero and add them by registering or refreshing. mComponents
  // is checked to be filled because the tests use its first element without looking.
  void SetUp() override
  {
    QorCoreEditorReactorTest::SetUp();
    mBox = append(QorDbMassElem::create(kQorMassElemBox));
    mEditor = startProfileEdit(drawing(), mBox);
    ASSERT_FALSE(mEditor.isNull());
    // This open gives a plain pointer and no guard, so the editor has to be closed by hand. Left
    // open, it would be in the way of tests that open it for write.
    QorDbInplaceEditor* editor = nullptr;
    ASSERT_EQ(QorDbInplaceEditor::open(editor, mEditor, KyDbOpenMode::eForRead), Kymo::eOk);
    editor->componentObjectIds(mComponents);
    editor->close();
    ASSERT_FALSE(mComponents.empty());
  }
  // Counts the messages the relation graph holds for one object, whoever registered them. An
  // erased object is opened too, so the count also works after an edit entity is gone.
  std::size_t messagesOn(KyDbObjectId id) const
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    std::vector<QorMsgObject*> messages;
    QorObjRelGraph::ofDatabase(drawing())->getMessageObjects(object.get(), messages);
    return messages.size();
  }
  /// Registers or unregisters the edit's messages, with the box and editor open.
  void withEdit(const std::function<void(KyDbEntity*, QorDbInplaceEditor*)>& step) const
  {
    KyDbOpenGuard<KyDbEntity> box(mBox, KyDbOpenMode::eForRead);
    QorDbInplaceEditor* editor = nullptr;
    ASSERT_EQ(QorDbInplaceEditor::open(editor, mEditor, KyDbOpenMode::eForRead), Kymo::eOk);
    // The step gets both objects open and must leave them open, since the editor is closed here
    // and the box by its guard.
    step(box.get(), editor);
    editor->close();
  }
  // Reads the pick-first selection. In tests of this fixture the member hides the free function of
  // the same name further down, which sets the selection instead.
  static std::vector<KyDbObjectId> pickFirst()
  {
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    return ids;
  }

  KyDbObjectId mBox, mEditor;
  KyDbObjectIdArray mComponents;
};

// The counts are for the box, the editor and the first edit entity. Registering with false reaches
// the box alone, giving 1, 0, 0. Registering twice with true gives 1, 1, 1, so a repeated call
// adds nothing.
TEST_F(QorInplaceEditMessagesTest, EachObjectOfTheEditCarriesOneMessageOfItsKindUntilUnregistered)
{
  const auto counts = [&] {
    return std::vector{messagesOn(mBox), messagesOn(mEditor), messagesOn(mComponents.front())};
  };
  const auto registerAll = [](KyDbEntity* box, QorDbInplaceEditor* editor) {
    qorRegisterInplaceEditMessages(box, editor, true);
  };
  withEdit([](KyDbEntity* box, QorDbInplaceEditor* editor) {
    qorRegisterInplaceEditMessages(box, editor, false);
  });
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 0, 0}));
  withEdit(registerAll);
  withEdit(registerAll);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 1, 1}));

  // A second message on the edited object keeps them all.
  QorMsgObject stranger;
  // The graph holds the address of a local object here. It must be taken out again before the test
  // ends, and doing so also allows the second unregistering to go through.
  QorObjRelGraph::ofDatabase(drawing())->addMessageObject(mBox, &stranger);
  // With the extra message the box counts 2, and unregistering then leaves the whole edit
  // registered: 2, 1, 1. After the extra one is removed, the same call brings the counts to 0, 0,
  // 0.
  withEdit(qorUnregisterInplaceEditMessages);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{2, 1, 1}));
  QorObjRelGraph::ofDatabase(drawing())->removeMessageObject(&stranger);
  withEdit(qorUnregisterInplaceEditMessages);
  EXPECT_EQ(counts(), (std::vector<std::size_t>{0, 0, 0}));
}

// The edit states are taken away first, and no messages exist yet, so what is found after the
// refresh was put there by it.
TEST_F(QorInplaceEditMessagesTest, AfterUndoTheEditGetsItsMessagesAndStatesBack)
{
  for (KyDbObjectId id : mComponents)
    QorEditStateManager::instance().removeState(id);
  // Without a packet the refresh registers nothing. The same call with the packet then restores
  // both the messages and the states.
  qorRefreshInplaceEdit(drawing(), nullptr);
  EXPECT_EQ(messagesOn(mBox), 0u);
  qorRefreshInplaceEdit(drawing(), mPacket);
  EXPECT_EQ(messagesOn(mBox), 1u);
  EXPECT_EQ(messagesOn(mComponents.front()), 1u);
  EXPECT_NE(QorEditStateManager::instance().stateFor(mComponents.front()), nullptr);

  // An edit entity brought back gets its state again.
  QorEditStateManager::instance().removeState(mComponents.front());
  // Erasing and bringing back happen in two separate opens, so each change is closed and reported
  // by itself. The entity is opened with erased ones allowed, as the second round would not get it
  // otherwise.
  for (bool erase : {true, false}) {
    KyDbOpenGuard<KyDbEntity> entity(mComponents.front(), KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(entity->erase(erase), Kymo::eOk);
  }
  EXPECT_NE(QorEditStateManager::instance().stateFor(mComponents.front()), nullptr);
}

// Undo takes the editor away and redo brings it back: the tool window follows
// it, and the edited object loses its edit state, but only while undo or redo runs.
TEST_F(QorInplaceEditMessagesTest, AnEditorUndoneAndRedoneTakesItsToolWindowAndStateAlong)
{
  // The window is created without WS_VISIBLE. That it is visible after the refresh shows that the
  // refresh put it on screen.
  auto window = std::make_unique<CWnd>();
  const RECT rect = {0, 0, 100, 50};
  ASSERT_TRUE(window->CreateEx(0, kyAfxWndClass(), nullptr, WS_POPUP, rect, nullptr, 0));
  // The packet takes the window over in the next step. This plain pointer is for asking about
  // visibility and is dead once the packet's window is reset at the end.
  CWnd* tool = window.get();
  mPacket->toolWindow = std::move(window);
  qorRefreshInplaceEdit(drawing(), mPacket);
  ASSERT_TRUE(tool->IsWindowVisible());
  // The profile editor gives the box no state of its own: lend it the parts' one.
  const KyRxClass* partState = nullptr;
  {
    QorDbInplaceEditor* editor = nullptr;
    ASSERT_EQ(QorDbInplaceEditor::open(editor, mEditor, KyDbOpenMode::eForRead), Kymo::eOk);
    partState = editor->editStateClass();
    editor->close();
  }
  // A state has to be on the box before the editor is erased; otherwise its absence afterwards
  // would prove nothing.
  qorAttachEditStateIfNone(mBox, partState);
  const auto stateOfBox = [&] { return QorEditStateManager::instance().stateFor(mBox); };
  ASSERT_NE(stateOfBox(), nullptr);
  const auto eraseEditor = [&](bool erase) {
    KyDbOpenGuard<KyDbObject> editor(mEditor, KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(editor->erase(erase), Kymo::eOk);
  };
  // The flag is raised by hand in place of running U. Erasing the editor then hides the window and
  // drops the box's state, and bringing the editor back shows the window again.
  mPacket->undoRunning = true;
  eraseEditor(true);
  EXPECT_FALSE(tool->IsWindowVisible());
  EXPECT_EQ(stateOfBox(), nullptr);
  eraseEditor(false);
  EXPECT_TRUE(tool->IsWindowVisible());
  // The state is attached once more, so that the last step, with the undo flag down, has a state
  // and a visible window that could be lost. Both must survive the erase there.
  qorAttachEditStateIfNone(mBox, partState);
  mPacket->undoRunning = false;
  eraseEditor(true);
  EXPECT_TRUE(tool->IsWindowVisible()) << "outside undo the editors see to it";
  EXPECT_NE(stateOfBox(), nullptr);
  eraseEditor(false);
  // The window is destroyed before the packet lets go of the object that wraps it.
  tool->DestroyWindow();
  mPacket->toolWindow.reset();
}

/// Hears the class actions of the profile editor's class.
class QorRecordingEditorGroup : public QorUiCmd {
public:
  // The group asks for one class, the profile editor's. The class actions recorded below are
  // therefore those raised for that kind of editor.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.push_back(QorDbProfileDefEditor::desc());
  }
  // The first argument carries the address of an object id as an integer, or 0 for none. The id is
  // copied at once and the address is not kept, so the test can compare it after the call has
  // returned.
  bool handleClassAction(const KyRxClass*, const KyRxClass* other, int action, std::intptr_t a,
                         std::intptr_t, std::intptr_t) override
  {
    actions.push_back(action);
    erasedPart = a ? *reinterpret_cast<const KyDbObjectId*>(a) : KyDbObjectId();
    otherClass = other;
    return true;
  }
  // The action numbers pile up in the order they came, while the part and the other class hold the
  // values of the last call. A test that wants those of an earlier action has to read them before
  // the next one.
  std::vector<int> actions;
  KyDbObjectId erasedPart;
  const KyRxClass* otherClass = nullptr;
};

// An ERASE that takes an edit entity (not the edited object) and then the
// edited object itself is left to the editor's command groups.
TEST_F(QorInplaceEditMessagesTest, ErasingPartsOfTheEditAsksTheEditorsCommandGroups)
{
  QorRecordingEditorGroup group;
  QorUiCmdMgr* commands = QorVerbixServices::instance()->commandManager();
  commands->addGroup(&group);
  qorRefreshInplaceEdit(drawing(), mPacket);
  const auto erase = [](KyDbObjectId id) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->erase(true), Kymo::eOk);
  };
  // An empty command is run between the edit's start and the first erase. Its end closes what the
  // packet had noted as new, so the edit entity counts as an existing one from here on.
  runCommand("REGEN", [] {});                              // what the edit made is no longer new
  runCommand("MOVE", [&] { erase(mComponents.front()); }); // no ERASE: nothing to tell
  EXPECT_TRUE(group.actions.empty());
  // The entity erased during MOVE is brought back inside U, which tells the groups nothing. The
  // ERASE that follows can then take the same entity again.
  runCommand("U", [&] {
    KyDbOpenGuard<KyDbEntity> entity(mComponents.front(), KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(entity->erase(false), Kymo::eOk);
  });
  runCommand("ERASE", [&] { erase(mComponents.front()); });
  // Erasing an edit entity gives action 4 with that entity's id and the class of the edited
  // object, here the mass element. Erasing the box itself then adds action 5.
  EXPECT_EQ(group.actions, std::vector<int>{4});
  EXPECT_EQ(group.erasedPart, mComponents.front());
  EXPECT_EQ(group.otherClass, QorDbMassElem::desc());
  runCommand("ERASE", [&] { erase(mBox); });
  EXPECT_EQ(group.actions, (std::vector<int>{4, 5}));
  // The manager was given the address of a local object, so the group must leave before the test
  // ends.
  commands->removeGroup(&group);
}

// The same three picks go through the filter in turn. With no flag up they all stay. While ERASE
// runs the box is dropped and its edit entity stays. While a claimed command runs both are dropped
// and the line alone is left. Each refusal prints its own text.
TEST_F(QorInplaceEditMessagesTest, SelectionsOfEraseAndOfClaimedCommandsLeaveTheEditOut)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  mPacket->setSelectionFilter(mDocument);
  KyEdInputPointManager* points = mDocument->inputPointManager();
  const std::vector<KyDbObjectId> picked{line, mBox, mComponents.front()};
  const auto kept = [&](int flags) { return points->filterSelection(true, flags, {}, picked); };
  EXPECT_EQ(kept(0), picked);
  mPacket->eraseRunning = true;
  EXPECT_EQ(kept(0), (std::vector<KyDbObjectId>{line, mComponents.front()}));
  EXPECT_NE(mOutput.take().find(qorVerbixText(11915)), std::string::npos);
  // A set that comes from the pick-first selection passes unfiltered even while the erase flag is
  // up.
  EXPECT_EQ(kept(KyEd::kSSFromPickFirst), picked);
  mPacket->eraseRunning = false;
  mPacket->inplaceEditCommandRunning = true;
  EXPECT_EQ(kept(0), std::vector<KyDbObjectId>{line});
  EXPECT_NE(mOutput.take().find(qorVerbixText(11767)), std::string::npos);
  // The flag for claimed commands is still up here. That all the picks come through again is
  // therefore due to the filter being gone.
  mPacket->clearSelectionFilter();
  EXPECT_EQ(kept(0), picked);
}

// Shows the two helpers first and then the way through the editor's own pick-first event. The
// helpers return whether they changed the selection: a line alone and an edit entity both give
// false.
TEST_F(QorInplaceEditMessagesTest, PickingTheEditedObjectSelectsItsFirstEditEntity)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(qorSelectInplaceEditedObject(mComponents.front())); // the editor selects them
  EXPECT_FALSE(qorSelectInplaceComponentsFor({line}));
  // The box is exchanged for its first edit entity and the line is kept, with the entity placed
  // after the line. The selection must not contain the box any longer.
  EXPECT_TRUE(qorSelectInplaceComponentsFor({mBox, line}));
  EXPECT_EQ(pickFirst(), (std::vector<KyDbObjectId>{line, mComponents.front()}));

  // Through the editor reactor: the box picked alone becomes its edit entity.
  ads_name set{}, box{};
  ASSERT_EQ(kydbGetAdsName(box, mBox), Kymo::eOk);
  // Passing null for the source set makes a new set with this one entity in it. The set can be
  // freed right after it became the pick-first selection, which stays in force as the next check
  // shows.
  ASSERT_EQ(kyedSSAdd(box, nullptr, set), kKyEdNormal);
  kyedSSSetFirst(set, set);
  kyedSSFree(set);
  EXPECT_EQ(pickFirst(), std::vector<KyDbObjectId>{mComponents.front()});
  EXPECT_EQ(mPacket->lastPickfirstIds, mComponents);
}

TEST_F(QorInplaceEditMessagesTest, EndingTheEditErasesItsEditEntitiesButNotSelectedOnes)
{
  mPacket->setSelectionFilter(mDocument);
  // A line that no edit belongs to is offered first. That prints a message and ends nothing, which
  // leaves the box's edit for the next call to end.
  qorEndInplaceEdit(addLine({0, 0, 0}, {1, 0, 0}));
  EXPECT_NE(mOutput.take().find(qorVerbixText(11771)), std::string::npos);
  qorEndInplaceEdit(mBox);
  EXPECT_FALSE(qorHasInplaceEdits(drawing()));
  EXPECT_TRUE(isErased(mComponents.front()));
  EXPECT_EQ(mPacket->selectionFilter, nullptr);
  // Opening for write succeeds only if nobody still has the editor open, so this shows that ending
  // the edit closed what it opened.
  KyDbOpenGuard<KyDbObject> editor(mEditor, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(editor) << "the editor was left open";
}

// The flags are plain values and are not counted per command, so the end of ZOOM lowers the flag
// BREAK raised. The depth is counted: it goes 1, 2, 1, 0, and the check inside BREAK sees the 1
// after the inner command.
TEST_F(QorCoreEditorReactorTest, AnInnerCommandsEndClearsTheOuterCommandsFlags)
{
  runCommand("BREAK", [&] {
    runCommand("ZOOM", [] {});
    EXPECT_FALSE(mPacket->breakRunning);
    EXPECT_EQ(mPacket->depth(), 1);
  });
  EXPECT_EQ(mPacket->depth(), 0);
}

// Both commands note a line in the same list and both leave the list empty. The difference is what
// happens to the line: COPY's survives, EXPLODE's is erased. The line noted under COPY must also
// survive the later EXPLODE, so the list may not carry over.
TEST_F(QorCoreEditorReactorTest, ExplodeErasesWhatItNotedAndOtherCommandsOnlyForgetIt)
{
  const KyDbObjectId kept = addLine({0, 0, 0}, {1, 0, 0});
  const KyDbObjectId noted = addLine({0, 1, 0}, {1, 1, 0});
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  runCommand("COPY", [&] { editor->addPendingObject(kept); });
  EXPECT_FALSE(isErased(kept));
  EXPECT_TRUE(mPacket->explodeResultIds.empty());
  runCommand("EXPLODE", [&] { editor->addPendingObject(noted); });
  EXPECT_TRUE(isErased(noted));
  EXPECT_FALSE(isErased(kept));
  EXPECT_TRUE(mPacket->explodeResultIds.empty());
}

// The command is made to stop short by the last argument. Clean-up must not depend on a normal
// end, or the next command would begin with a raised flag and with ids of the cancelled one.
TEST_F(QorCoreEditorReactorTest, ACancelledCommandStillClearsItsFlagsAndTheAnchorLists)
{
  runCommand(
      "TRIM",
      [&] {
        // The model space's id just fills the lists. What is looked at is that they are empty
        // after the command.
        mAnchors->extraIds().push_back(drawing()->modelSpaceId());
        mAnchors->recordedCurveIds().push_back(drawing()->modelSpaceId());
      },
      false);
  EXPECT_FALSE(mPacket->trimRunning);
  EXPECT_EQ(mPacket->depth(), 0);
  EXPECT_TRUE(mAnchors->extraIds().empty());
  EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
}

// The services give out pointers to the reactor's own lists and no copies, so code that writes
// through them changes what the reactor works on. Without a drawing there is no list, and the
// answer is null.
TEST_F(QorCoreEditorReactorTest, TheEditorServicesHandOutTheDrawingsAnchorLists)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  EXPECT_EQ(editor->documentIdListA(drawing()), &mAnchors->extraIds());
  EXPECT_EQ(editor->documentIdListB(drawing()), &mAnchors->recordedCurveIds());
  EXPECT_EQ(editor->documentIdListC(drawing()), &mAnchors->refreshIds());
  EXPECT_EQ(editor->documentIdListA(nullptr), nullptr);
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  editor->recordObjectId(line);
  EXPECT_EQ(mAnchors->stretchTargetId(), line);
}

// ---- the anchor reactor ----

struct StretchCase {
  // One row describes a line from 0 to 10 with an object at offset 4. Base reference 0 measures
  // from the line's start and 1 from its end, and offset is the value expected after the stretch.
  const char* name;
  KyGePoint3d start, end; // the line's ends after the stretch (before: 0,0 to 10,0)
  int baseReference;
  double offset; // after (before: 4)
};

class QorAnchorReactorStretchTest : public QorCoreEditorReactorTest,
                                    public testing::WithParamInterface<StretchCase> {};

// When one end moves, an object keeps its place and its offset takes up the difference. With the
// start going from 0 to -2, the place 4 is now 4 - (-2) = 6 from the start. Measured from the end,
// offset 4 means place 14, and with the end at 12 that leaves 2.
TEST_P(QorAnchorReactorStretchTest, AnOffsetFromTheEndThatMovedFollowsIt)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4, GetParam().baseReference);
  runCommand("STRETCH", [&] { setLine(line, GetParam().start, GetParam().end); });
  EXPECT_NEAR(offsetOf(door), GetParam().offset, 1e-9);
}

// The two rows with offset 4 after moving the far end show that only the end an offset is measured
// from matters. In BothEndsOut the start moves by 2 as well, but with both ends moved the offset
// is left at 4.
INSTANTIATE_TEST_SUITE_P(
    Ends, QorAnchorReactorStretchTest,
    testing::Values(StretchCase{"StartOutLonger", {-2, 0, 0}, {10, 0, 0}, 0, 6},
                    StretchCase{"StartInShorter", {2, 0, 0}, {10, 0, 0}, 0, 2},
                    StretchCase{"EndOutFromTheStart", {0, 0, 0}, {12, 0, 0}, 0, 4},
                    StretchCase{"BothEndsOut", {-2, 0, 0}, {12, 0, 0}, 0, 4},
                    StretchCase{"EndOutFromTheEnd", {0, 0, 0}, {12, 0, 0}, 1, 2},
                    StretchCase{"StartOutFromTheEnd", {-2, 0, 0}, {10, 0, 0}, 1, 4}),
    [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

// The same change as in StartOutLonger, but made by MOVE. The curve is not recorded and the offset
// stays 4 where STRETCH would have given 6. This is a TEST_F on the parameterised fixture, so it
// must not ask for GetParam.
TEST_F(QorAnchorReactorStretchTest, OutsideTheCurveCommandsNothingIsRecordedOrShifted)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4);
  runCommand("MOVE", [&] {
    setLine(line, {-2, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
  });
  EXPECT_NEAR(offsetOf(door), 4, 1e-9);
}

// The trim takes away the part from 0 to 5. The near object at 1 stood there and is erased. The
// far one at 7 is on what remains, and its offset becomes 7 - 5 = 2 so that it doesn't move.
TEST_F(QorCoreEditorReactorTest, ATrimErasesWhatLostItsPartAndKeepsTheRestInPlace)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId near = addAnchored(line, 1);
  const KyDbObjectId far = addAnchored(line, 7);
  runCommand("TRIM", [&] {
    setLine(line, {5, 0, 0}, {10, 0, 0});
    // During the command the changed curve is merely recorded. The list must be empty afterwards,
    // or the next command would treat the line as changed again.
    EXPECT_EQ(mAnchors->recordedCurveIds(), KyDbObjectIdArray{line});
  });
  EXPECT_TRUE(isErased(near));
  EXPECT_FALSE(isErased(far));
  EXPECT_NEAR(offsetOf(far), 2, 1e-9);
  EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
}

// The line from 0 to 10 ends up as 0 to 4 with a new piece from 6 to 10. The object at 1 stays on
// the line. The one at 7 goes to the piece with offset 7 - 6 = 1. The one at 4.5 stood in the gap
// and is erased.
TEST_F(QorCoreEditorReactorTest, ABreakMovesWhatLiesOnTheNewPieceToIt)
{
  // The new piece may reach the drawing before or after the old curve changes, and the result has
  // to be the same. Each round builds new objects, so the second doesn't depend on the first.
  for (const bool appendFirst : {true, false}) {
    SCOPED_TRACE(appendFirst ? "piece appended first" : "curve changed first");
    const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
    const KyDbObjectId kept = addAnchored(line, 1);
    const KyDbObjectId moved = addAnchored(line, 7);
    const KyDbObjectId lost = addAnchored(line, 4.5);
    KyDbObjectId piece;
    runCommand("BREAK", [&] {
      if (appendFirst) {
        // The line is opened before the piece is appended but changed after it, and its guard
        // closes it at the end of this block. The piece therefore arrives while the line still has
        // its old length.
        KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
        piece = addLine({6, 0, 0}, {10, 0, 0});
        opened->setEndPoint({4, 0, 0});
      } else {
        setLine(line, {0, 0, 0}, {4, 0, 0});
        piece = addLine({6, 0, 0}, {10, 0, 0});
      }
    });
    EXPECT_EQ(curveOf(kept), line);
    EXPECT_NEAR(offsetOf(kept), 1, 1e-9);
    EXPECT_FALSE(isErased(moved));
    EXPECT_EQ(curveOf(moved), piece);
    EXPECT_NEAR(offsetOf(moved), 1, 1e-9);
    EXPECT_TRUE(isErased(lost));
  }
}

// The end stayed and the start came in past the object: it lay on the part gone.
TEST_F(QorCoreEditorReactorTest, AStretchThatShortensPastAnObjectErasesIt)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId gone = addAnchored(line, 1);
  const KyDbObjectId kept = addAnchored(line, 7);
  runCommand("STRETCH", [&] { setLine(line, {5, 0, 0}, {10, 0, 0}); });
  EXPECT_TRUE(isErased(gone));
  EXPECT_FALSE(isErased(kept));
  // The object at 7 keeps its place on the line that now starts at 5, hence 7 - 5 = 2.
  EXPECT_NEAR(offsetOf(kept), 2, 1e-9);
}

/// Makes the ids the pick-first selection.
void pickFirst(std::initializer_list<KyDbObjectId> ids)
{
  // The set starts zeroed, and that is how the loop below knows that no set exists yet.
  ads_name set{};
  for (KyDbObjectId id : ids) {
    ads_name name{};
    ASSERT_EQ(kydbGetAdsName(name, id), Kymo::eOk);
    // The first entity is added with a null source, which makes the set; later ones are added to
    // it. Two ids thus end up in one set, in the order given.
    ASSERT_EQ(kyedSSAdd(name, set[0] ? set : nullptr, set), kKyEdNormal);
  }
  ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
  // The set is released once it has been made the selection. The tests go on to work with the
  // pick-first selection after this, so it doesn't depend on the freed set.
  kyedSSFree(set);
}

// The door is picked, so it counts as stretched along with the line. The same change of the line
// gives offset 6 for an unpicked door in StartOutLonger; here it must stay 4.
TEST_F(QorCoreEditorReactorTest, AnObjectStretchedWithItsCurveKeepsItsOffset)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4);
  pickFirst({door});
  runCommand("STRETCH", [&] { setLine(line, {-2, 0, 0}, {10, 0, 0}); });
  EXPECT_NEAR(offsetOf(door), 4, 1e-9);
}

// Two changes meet in one command: the picked door is moved first and waits in the refresh list,
// then its curve changes. The curve's change has to deal with the waiting door at once and take it
// off the list, so that it isn't placed a second time at the end.
TEST_F(QorCoreEditorReactorTest, AnObjectWaitingToBePlacedIsPlacedWhenItsCurveIsStretched)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4);
  pickFirst({door});
  runCommand("STRETCH", [&] {
    KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->transformBy(KyGeMatrix3d::translation({3, 0, 0})), Kymo::eOk);
    // The door is closed by hand, so its change is reported before the list is checked and before
    // the line is altered. Left to the guard, that would happen at the end of the body.
    geo.close();
    ASSERT_EQ(mAnchors->refreshIds(), KyDbObjectIdArray{door});
    setLine(line, {-2, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(mAnchors->refreshIds().empty()) << "placed by the stretch, not at the end";
  });
  EXPECT_FALSE(isErased(door));
}

// Here a break cuts off the start and no new piece appears. The door at 7 stays with its line, and
// its offset becomes 7 - 3 = 4.
TEST_F(QorCoreEditorReactorTest, ABreakThatCutsTheStartShiftsWhatStaysOnThePiece)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 7);
  runCommand("BREAK", [&] { setLine(line, {3, 0, 0}, {10, 0, 0}); });
  EXPECT_EQ(curveOf(door), line);
  EXPECT_NEAR(offsetOf(door), 4, 1e-9);
}

// The same loss as in the trim test, handled in two other ways. Released objects lose their anchor
// and stay where they stood; in keeping mode the reactor does nothing at all, not even recording
// the curve.
TEST_F(QorCoreEditorReactorTest, AReleasingReactorFreesWhatLostItsPartWhereItWas)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId near = addAnchored(line, 1);
  const KyGePoint3d before = locationOf(near);
  mAnchors->setLossHandlerMode(QorAnchorReactor::kReleaseObject);
  runCommand("TRIM", [&] { setLine(line, {5, 0, 0}, {10, 0, 0}); });
  EXPECT_FALSE(isErased(near));
  EXPECT_EQ(curveOf(near), KyDbObjectId());
  {
    // A null curve id could also mean that the entity did not open. Opening it here shows that it
    // exists and that it is the anchor that is gone.
    KyDbOpenGuard<QorDbGeo> geo(near, KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    EXPECT_TRUE(geo->anchorId().isNull());
  }
  EXPECT_TRUE(locationOf(near).isEqualTo(before));
  // Keeping lost objects makes the reactor idle: nothing is recorded.
  mAnchors->setLossHandlerMode(QorAnchorReactor::kKeepObject);
  EXPECT_FALSE(mAnchors->isActive());
  const KyDbObjectId far = addAnchored(line, 4);
  runCommand("TRIM", [&] {
    setLine(line, {8, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
  });
  EXPECT_FALSE(isErased(far));
  // The reactor goes back to erasing, the mode the other trim tests find without setting one.
  mAnchors->setLossHandlerMode(QorAnchorReactor::kEraseObject);
}

// The door is picked and moved by 3 while its line stays the same. It is put on both lists and
// keeps its old offset until the command ends; then its anchor is brought in line with the new
// place.
TEST_F(QorCoreEditorReactorTest, AnObjectMovedAlongItsUnchangedCurveByAStretchIsPlacedOnceAtTheEnd)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4);
  // Picked for the stretch.
  ads_name name{}, set{};
  ASSERT_EQ(kydbGetAdsName(name, door), Kymo::eOk);
  ASSERT_EQ(kyedSSAdd(name, nullptr, set), kKyEdNormal);
  ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
  kyedSSFree(set);
  const KyGePoint3d before = locationOf(door);
  runCommand("STRETCH", [&] {
    KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->transformBy(KyGeMatrix3d::translation({3, 0, 0})), Kymo::eOk);
    geo.close();
    // Waiting for the command's end, its anchor not yet changed.
    EXPECT_EQ(mAnchors->extraIds(), KyDbObjectIdArray{door});
    EXPECT_EQ(mAnchors->refreshIds(), KyDbObjectIdArray{door});
    EXPECT_NEAR(offsetOf(door), 4, 1e-9);
  });
  // Placed by its anchor where the stretch put it: 3 further along, now measured from the end.
  EXPECT_TRUE(locationOf(door).isEqualTo(before + KyGeVector3d(3, 0, 0))) << locationOf(door).x;
  // The door's start side went from 4 to 7, and the line's end is at 10, so the offset measured
  // from the end is 7 - 10 = -3.
  EXPECT_NEAR(offsetOf(door), -3, 1e-9);
  EXPECT_TRUE(mAnchors->refreshIds().empty());
  EXPECT_TRUE(mAnchors->extraIds().empty());
}

// The inner ZOOM ends first, while COPY is still running. Its end must leave the delayed line in
// the graph, since the waiting updates go out when the depth is back at zero.
TEST_F(QorCoreEditorReactorTest, DelayedUpdatesWaitForTheOutermostCommandsEnd)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  QorObjRelGraph* graph = QorCoreServices::instance()->relationGraph(drawing());
  ASSERT_NE(graph, nullptr);
  runCommand("COPY", [&] {
    graph->delayUpdate(line);
    runCommand("ZOOM", [] {});
    EXPECT_EQ(graph->delayedUpdates(), KyDbObjectIdArray{line});
  });
  EXPECT_TRUE(graph->delayedUpdates().empty());
}

/// Counts the modifications of the object it watches.
class QorModifiedCounter : public KyDbObjectReactor {
public:
  // Counts notices and not changes, so two changes that are reported together count once.
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

// Held updates are seen from outside, as the number of times the reference reports itself
// modified. REFEDIT and REFCLOSE give 0 during the command and 1 after it for two changes of the
// target. AUDIT holds nothing, and MOVE lets the notice through.
TEST_F(QorCoreEditorReactorTest, AReferenceEditHoldsTheUpdatesOfEntityReferences)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId reference = append(std::make_unique<QorDbEntRef>(line));
  QorModifiedCounter counter;
  {
    KyDbOpenGuard<QorDbEntRef> watched(reference, KyDbOpenMode::eForWrite);
    // The reference is given the address of a local counter. It is taken off again in the last
    // lines of the test, before the counter goes out of scope.
    watched->addReactor(&counter);
  }
  // Moves the end by 1 from wherever it is, so repeated calls are real changes each time and don't
  // set a value the line already has.
  auto moveTarget = [&] {
    KyDbOpenGuard<KyDbLine> target(line, KyDbOpenMode::eForWrite);
    target->setEndPoint(target->endPoint() + KyGeVector3d(1, 0, 0));
  };
  for (const char* name : {"REFEDIT", "REFCLOSE"}) {
    SCOPED_TRACE(name);
    counter.count = 0;
    runCommand(name, [&] {
      EXPECT_TRUE(editor->isHoldingUpdates(drawing()));
      moveTarget();
      moveTarget();
      EXPECT_EQ(counter.count, 0) << "not drawn anew while the edit runs";
    });
    EXPECT_EQ(counter.count, 1) << "drawn anew once the edit ends, once for both changes";
    EXPECT_FALSE(editor->isHoldingUpdates(drawing()));
  }
  runCommand("AUDIT", [&] { EXPECT_FALSE(editor->isHoldingUpdates(drawing())); });
  counter.count = 0;
  runCommand(
      "REFEDIT",
      [&] {
        EXPECT_TRUE(editor->isHoldingUpdates(drawing()));
        moveTarget();
      },
      false);
  EXPECT_FALSE(editor->isHoldingUpdates(drawing())) << "a cancelled edit lets go too";
  EXPECT_EQ(counter.count, 1) << "and what it held is told";
  counter.count = 0;
  runCommand("MOVE", moveTarget);
  EXPECT_EQ(counter.count, 1);
  KyDbOpenGuard<QorDbEntRef> watched(reference, KyDbOpenMode::eForWrite);
  watched->removeReactor(&counter);
}

/// An anchored entity that counts the changes of its coordinate system.
class QorCountingGeo : public QorDbBlockRef {
public:
  // The base class still gets the call, so the entity behaves like its parent and merely counts
  // besides.
  void ecsChanged(const KyGeMatrix3d& previous) override
  {
    ++changes;
    QorDbBlockRef::ecsChanged(previous);
  }
  int changes = 0;
};

// A curve moved while a reference edit runs carries its anchored entity along
// once the command is over, not while it runs; other commands carry it at once.
TEST_F(QorCoreEditorReactorTest, AnEntityFollowsItsCurveOnceAReferenceEditEnds)
{
  for (const char* name : {"MOVE", "REFEDIT", "REFCLOSE"}) {
    SCOPED_TRACE(name);
    // MOVE is the control case. It shows that the door does follow at once when nothing is held,
    // so the 0 seen during the reference edits comes from the holding.
    const bool held = std::string(name) != "MOVE";
    const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
    const KyDbObjectId door = addAnchored(line, 4);
    runCommand(name, [&] {
      // The line goes up by 5 in y. The door must still be at 0 in the body of a reference edit
      // and at 5 in that of MOVE; after the command it is at 5 in both.
      setLine(line, {0, 5, 0}, {10, 5, 0});
      EXPECT_NEAR(locationOf(door).y, held ? 0 : 5, 1e-9);
    });
    EXPECT_NEAR(locationOf(door).y, 5, 1e-9);
  }
}

// An anchored entity changed while a reference edit runs is placed by its
// anchor when the command ends, once, and the list of what waited empties;
// a command after the edit places it at its close again.
TEST_F(QorCoreEditorReactorTest, AGeoEntityChangedDuringAReferenceEditIsPlacedOnceAtItsEnd)
{
  QorDatabaseDataQorCore* library = QorCoreServices::instance()->databaseData(drawing());
  ASSERT_NE(library, nullptr);
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(drawing());
  for (const char* name : {"REFEDIT", "MOVE", "REFCLOSE"}) {
    SCOPED_TRACE(name);
    const bool held = std::string(name) != "MOVE";
    const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
    // The counting entity is passed in place of the default one. That is what makes the
    // static_cast in changesOf below valid.
    const KyDbObjectId door = addAnchored(line, 4, 0, std::make_unique<QorCountingGeo>());
    // The curve moves unseen, so only the entity's own change can place it.
    graph->pushDelayUpdates();
    setLine(line, {0, 5, 0}, {10, 5, 0});
    graph->popDelayUpdates();
    auto changesOf = [&] {
      KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForRead);
      return static_cast<QorCountingGeo*>(geo.get())->changes;
    };
    // Placing the door in addAnchored may already have been counted, so the test compares a
    // difference and not the total.
    const int before = changesOf();
    runCommand(name, [&] {
      {
        KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForWrite);
        // Opening and announcing a change is enough to have the entity treated as changed. Nothing
        // in it is altered, so its new place can come only from its anchor.
        geo->assertWriteEnabled();
      }
      EXPECT_NEAR(locationOf(door).y, held ? 0 : 5, 1e-9);
      // While a reference edit runs the door waits in this list. During MOVE the list stays empty,
      // because the door was placed when it was closed.
      EXPECT_EQ(library->heldGeoUpdates(), held ? KyDbObjectIdArray{door} : KyDbObjectIdArray{});
    });
    EXPECT_NEAR(locationOf(door).y, 5, 1e-9);
    EXPECT_EQ(changesOf() - before, 1);
    EXPECT_TRUE(library->heldGeoUpdates().empty());
  }
}

// The inner command is cancelled, not ended, and still must leave the outer command's context on
// the stack. The outer one is cancelled too, and that empties the stack, so it is the nesting that
// decides and not the way a command stops.
TEST_F(QorCoreEditorReactorTest, AnInnerCommandStoppingShortKeepsTheOuterCommandsContexts)
{
  QorDbRefContextStack* contexts = QorCoreServices::instance()->refContexts();
  ASSERT_NE(contexts, nullptr);
  runCommand(
      "XRELOAD",
      [&] {
        contexts->push(std::make_unique<QorDbRefMergeContext>());
        runCommand(
            "ZOOM", [] {}, false);
        EXPECT_EQ(contexts->size(), 1u);
      },
      false);
  EXPECT_EQ(contexts->size(), 0u);
}

// A way for a command to end, given as the call that is made on the editor's reactors.
struct CommandEndCase {
  const char* name;
  std::function<void(KyEditorReactor&)> end;
};

class QorCoreEditorReactorEndTest : public QorCoreEditorReactorTest,
                                    public testing::WithParamInterface<CommandEndCase> {};

// However a command ends, the relation graph keeps no recipient for a relay
// that never came and no erase or unappend whose modified notice never came
// (either would reach into the next command's notifications), and the
// outermost command leaves no reference context.
TEST_P(QorCoreEditorReactorEndTest, NothingOfTheCommandIsLeftInTheGraphOrTheContexts)
{
  QorObjRelGraph* graph = QorCoreServices::instance()->relationGraph(drawing());
  ASSERT_NE(graph, nullptr);
  QorDbRefContextStack* contexts = QorCoreServices::instance()->refContexts();
  const KyDbObjectId line = append(std::make_unique<KyDbLine>());
  // Start and end are fired by hand, because runCommand knows just two outcomes, ended and
  // cancelled, and the table needs a failed command as well.
  kyedEditor()->fire([](KyEditorReactor& r) { r.commandWillStart("MOVE"); });
  {
    KyDbOpenGuard<KyDbObject> object(line, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    // The graph is told of an erase and an unappend directly, without the line being changed. No
    // modified notice follows, which leaves both marks standing.
    graph->erased(object.get(), true);
    graph->unappended(object.get());
  }
  graph->addMessageRecipient(line);
  contexts->push(std::make_unique<QorDbRefMergeContext>());
  // All three leftovers must be there before the end is fired. Otherwise the checks below would
  // pass without the end having done anything.
  ASSERT_TRUE(graph->eraseSeen() && graph->unappendSeen() && graph->hasPendingUpdates());
  kyedEditor()->fire(GetParam().end);
  EXPECT_FALSE(graph->hasPendingUpdates());
  EXPECT_FALSE(graph->eraseSeen());
  EXPECT_FALSE(graph->unappendSeen());
  EXPECT_EQ(contexts->size(), 0u);
  // The stack belongs to the services and outlives this test. Clearing it keeps a failed run from
  // handing its context to the next test.
  contexts->clear();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QorCoreEditorReactorEndTest,
    testing::Values(CommandEndCase{"Ended", [](KyEditorReactor& r) { r.commandEnded("MOVE"); }},
                    CommandEndCase{"Cancelled",
                                   [](KyEditorReactor& r) { r.commandCancelled("MOVE"); }},
                    CommandEndCase{"Failed", [](KyEditorReactor& r) { r.commandFailed("MOVE"); }}),
    [](const testing::TestParamInfo<CommandEndCase>& info) { return info.param.name; });

// A write-block the host never finished is wound up by the end of the command
// it ran in, even inside another command: its clone and its context go.
TEST_F(QorCoreEditorReactorTest, AWriteBlockACommandLeftOpenIsWoundUpAtItsEnd)
{
  QorCoreServices* services = QorCoreServices::instance();
  QorDbRefContextStack* contexts = services->refContexts();
  KyDbDatabase written;
  // The tracker set up in the inner command gets the address of this mapping, so the mapping and
  // the database are declared outside both commands and outlive it.
  const KyDbIdMapping mapping(&written, KyDb::kDcWblock);
  runCommand("XRELOAD", [&] {
    contexts->push(std::make_unique<QorDbRefMergeContext>());
    runCommand("WBLOCK", [&] {
      services->setCloneTracker(std::make_unique<QorDbDeepCloneTracker>(&written, &mapping));
      contexts->push(std::make_unique<QorDbRefWblockContext>(drawing(), &written));
    });
    // The inner command's end removes the tracker and the write-block context but stops there. The
    // merge context pushed by XRELOAD is on top again and goes when that command ends.
    EXPECT_EQ(services->cloneTracker(), nullptr);
    ASSERT_EQ(contexts->size(), 1u) << "the outer command's context stays";
    EXPECT_EQ(contexts->top()->kind(), QorDbRefRestoreContext::kMerge);
  });
  EXPECT_EQ(contexts->size(), 0u);
}

// A write-block the host began and never finished, as it reports one, leaves
// no clone in progress behind the command that ran it.
TEST_F(QorCoreEditorReactorTest, AWriteBlockLeftOpenLeavesNoCloneInProgress)
{
  QorCoreServices* services = QorCoreServices::instance();
  ASSERT_NE(services->eventReactor(), nullptr);
  const KyDbObjectId line = append(std::make_unique<KyDbLine>());
  KyDbDatabase written;
  KyDbIdMapping mapping(&written, KyDb::kDcWblock);
  runCommand("WBLOCK", [&] {
    // The two events come in the host's order, the write-block first and its clone second. No
    // closing event is fired, so the end of the command is what has to finish them.
    kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.beginWblock(&written, drawing()); });
    kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.beginDeepClone(&written, mapping); });
    // The line is asked about twice. During the clone the answer is something other than
    // eNotApplicable, and after the command it is eNotApplicable, which shows that no clone is in
    // progress any more.
    ASSERT_NE(services->eventReactor()->isBeingCloned(line), Kymo::eNotApplicable);
  });
  EXPECT_EQ(services->eventReactor()->isBeingCloned(line), Kymo::eNotApplicable);
  EXPECT_EQ(services->cloneTracker(), nullptr);
  EXPECT_EQ(services->refContexts()->size(), 0u);
}

// The flag is copied out of the body and checked afterwards. It starts as false, so a body that
// didn't run fails the test. A cancelled QSELECT must lower the flag too.
TEST_F(QorCoreEditorReactorTest, TheQuickSelectFlagIsUpWhileQselectRunsOnly)
{
  const QorCoreServices* services = QorCoreServices::instance();
  bool during = false;
  runCommand("QSELECT", [&] { during = services->quickSelectRunning(); });
  EXPECT_TRUE(during);
  EXPECT_FALSE(services->quickSelectRunning());
  runCommand(
      "QSELECT", [&] {}, false);
  EXPECT_FALSE(services->quickSelectRunning()) << "cancelled";
}

// One row gives a command, the view's render mode before it and the mode it leaves, as numbers of
// KyGsRenderMode. The last field says whether the family's objects have to be drawn anew.
struct RenderSwitchCase {
  const char* name;
  const char* command;
  int before, after;
  bool regenerates;
};

class QorCoreEditorReactorRenderTest : public QorCoreEditorReactorTest,
                                       public testing::WithParamInterface<RenderSwitchCase> {};

// Family objects draw alike in wireframe, hidden line and flat shading, and
// otherwise in the other modes: a switch across draws each anew, once.
TEST_P(QorCoreEditorReactorRenderTest, OnlyASwitchBetweenLinesAndShadingDrawsTheObjectsAnew)
{
  const RenderSwitchCase& c = GetParam();
  const KyDbObjectId mass = append(std::make_unique<QorDbMassElem>());
  int viewport = 0;
  ASSERT_EQ(qorGetSysVarInt("CVPORT", &viewport), 0);
  kygsSetViewRenderMode(viewport, KyGsRenderMode(c.before));
  // Making the mass element and setting the mode may have queued it already. Emptying the queue
  // here means that the count below is due to the command.
  drawing()->takeRegenQueue();
  runCommand(c.command, [&] { kygsSetViewRenderMode(viewport, KyGsRenderMode(c.after)); });
  const KyDbObjectIdArray queued = drawing()->takeRegenQueue();
  // The mass element has to be in the queue exactly once, so an entry made twice fails just like a
  // missing one.
  EXPECT_EQ(std::ranges::count(queued, mass), c.regenerates ? 1 : 0);
  kygsRemoveView(viewport);
}

// Modes 0, 2 and 3 draw alike, and so do 4, 5 and 6. 0 to 4, 4 to 0 and 3 to 6 cross over and
// regenerate; 0 to 2 and 4 to 5 stay on one side. The last row crosses from 0 to 4 under REGEN,
// which is not among the commands watched for this.
INSTANTIATE_TEST_SUITE_P(
    Switches, QorCoreEditorReactorRenderTest,
    testing::Values(RenderSwitchCase{"HideFromWireframeToSmooth", "HIDE", 0, 4, true},
                    RenderSwitchCase{"OrbitFromSmoothToWireframe", "3DORBIT", 4, 0, true},
                    RenderSwitchCase{"ShadeFromWireframeToHidden", "SHADEMODE", 0, 2, false},
                    RenderSwitchCase{"ShadeFromFlatToSmoothEdged", "SHADEMODE", 3, 6, true},
                    RenderSwitchCase{"ShadeAmongShadedModes", "SHADEMODE", 4, 5, false},
                    RenderSwitchCase{"AnotherCommand", "REGEN", 0, 4, false}),
    [](const testing::TestParamInfo<RenderSwitchCase>& info) { return info.param.name; });

// ---- drawings, LISP, the pick-first set and system variables ----

/// The texts of message boxes shown while `run` runs, each answered with OK.
std::string boxesShown(const std::function<void()>& run, int boxes = 1)
{
  // The answers are queued before the code runs, because a box that opens needs its answer at that
  // moment. With 0 boxes nothing is queued, which suits tests that expect silence.
  for (int i = 0; i < boxes; ++i)
    KyWinDriver::instance().queue({"answer", "ok"});
  // The boxes' texts are read from standard output, so anything else printed during the run is in
  // the result too. gtest allows one capture at a time, so calls of this helper can't be nested.
  testing::internal::CaptureStdout();
  run();
  return testing::internal::GetCapturedStdout();
}

std::string verbixText(unsigned id)
{
  // The text is loaded from the module's resources by its id, so the tests compare with what the
  // module shows and don't repeat its wording.
  std::string text;
  QorResourceManager::loadString(text, qorVerbixAppName(), id);
  return text;
}

/// Turns the drawing's current view (the viewport record "*Active").
void setViewDirection(KyDbDatabase* drawing, const KyGeVector3d& direction)
{
  KyDbObjectId id;
  {
    // The table is open in this scope just to find the record's id and is closed before the record
    // is opened for write.
    KyDbOpenGuard<KyDbViewportTable> viewports(drawing->viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(viewports->getAt("*Active", id), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(view->setViewDirection(direction), Kymo::eOk);
}

void setPreference(const char* name, int value)
{
  QorRegistryInfo* user = qorVerbixApp()->userRegistryInfo();
  // Preferences are read per profile here, so the profile has to be in use before the value is
  // written; otherwise it would go to another place.
  user->setUseProfile(true);
  ASSERT_TRUE(user->setDword("Preferences\\QorVerbix", name, value));
}

TEST_F(QorCoreEditorReactorTest, EveryCommandsEndClearsTheReferenceEditFlag)
{
  QorCoreLongTransactionReactor* references =
      QorVerbixServices::instance()->longTransactionReactor();
  ASSERT_NE(references, nullptr);
  runCommand("REFCLOSE", [&] {
    KyDbLongTransaction unbound;
    // Nothing ends this check-in, so the edit would count as active for good if the command's end
    // did not clear it.
    references->beginCheckIn(unbound); // a check-in that never ends
    EXPECT_TRUE(references->isEditActive());
  });
  EXPECT_FALSE(references->isEditActive());
}

TEST_F(QorCoreEditorReactorTest, APlotFromALayoutsPaperSpaceLeavesThePlotFlagDown)
{
  ASSERT_EQ(qorSetSysVarInt("TILEMODE", 0), 0);
  // Starts as true, so the test fails if the body is not run. The Plot row of the flag table is
  // the opposite case, with the flag up in model space.
  bool raised = true;
  runCommand("PLOT", [&] { raised = mPacket->plotRunning; });
  EXPECT_FALSE(raised);
}

// The user system has its x axis along world y and its y axis along world -x. The direction
// (1,-1,1) reads (-1,-1,1) in it, and turning that back gives (1,-1,1) again. Adding the origin as
// if it were a point would give (51,19,1).
TEST_F(QorCoreEditorReactorTest, APlotKeepsTheViewDirectionAtItsStartInWorldTerms)
{
  setViewDirection(drawing(), {1, -1, 1});
  // A user system moved and turned: the direction turns back, never moves.
  KyGeMatrix3d ucs;
  ucs.setCoordSystem({50, 20, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis,
                     KyGeVector3d::kZAxis);
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
  runCommand("PLOT", [&] {
    const KyGeVector3d saved = mPacket->savedViewDirection;
    // Compares directions and not lengths, so the saved vector may have been normalised.
    EXPECT_TRUE(saved.isCodirectionalTo(KyGeVector3d(1, -1, 1)))
        << saved.x << "," << saved.y << "," << saved.z;
  });
}

// A LISP expression as the editor reports it, and whether it counts as one of the render commands.
struct LispCase {
  const char* name;
  const char* firstLine;
  bool render;
};

class QorCoreEditorReactorLispTest : public QorCoreEditorReactorTest,
                                     public testing::WithParamInterface<LispCase> {};

// A view direction is kept when a render expression starts, and it can be read back from the
// packet; for other expressions the packet has none to give. The flag is then raised by hand and
// must fall whether the expression ends or is cancelled.
TEST_P(QorCoreEditorReactorLispTest, OnlyTheRenderCommandsKeepTheViewUntilTheirEnd)
{
  setViewDirection(drawing(), {0, -1, 1});
  kyedEditor()->fire([](KyEditorReactor& r) { r.lispWillStart(GetParam().firstLine); });
  KyGeVector3d direction;
  EXPECT_EQ(mPacket->renderLispViewDirection(direction), GetParam().render);
  if (GetParam().render) {
    EXPECT_TRUE(direction.isEqualTo(qorViewDirection()));
  }
  for (const bool cancelled : {false, true}) {
    mPacket->renderLispRunning = true;
    kyedEditor()->fire([&](KyEditorReactor& r) { cancelled ? r.lispCancelled() : r.lispEnded(); });
    EXPECT_FALSE(mPacket->renderLispRunning) << (cancelled ? "cancelled" : "ended");
  }
}

// The first line is compared exactly. Small letters or an argument are enough for an expression
// not to count.
INSTANTIATE_TEST_SUITE_P(FirstLines, QorCoreEditorReactorLispTest,
                         testing::Values(LispCase{"Render", "(C:RENDER)", true},
                                         LispCase{"Fog", "(C:FOG)", true},
                                         LispCase{"DRender", "(C:DRENDER)", true},
                                         LispCase{"LowerCase", "(c:render)", false},
                                         LispCase{"WithArguments", "(C:RENDER 1)", false},
                                         LispCase{"Other", "(C:LINE)", false}),
                         [](const testing::TestParamInfo<LispCase>& info) {
                           return info.param.name;
                         });

TEST_F(QorCoreEditorReactorTest, NoSaveWhileAnInplaceEditRunsAndNothingIsWritten)
{
  // The process number is part of the name, so test runs at the same time don't write to each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qor-editor-save-" + std::to_string(::getpid()));
  const std::string qdf = file.string() + ".qdf";
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  QorInPlaceEditorTable* editors = qorInplaceEditorTable(drawing());
  ASSERT_NE(editors, nullptr);
  // An entry in the table is enough for the drawing to count as being edited. The line is entered
  // as the edited object and the model space's id as its editor, without starting a real edit.
  editors->insert(line, drawing()->modelSpaceId());
  Kymo::ErrorStatus es = Kymo::eOk;
  const std::string boxes = boxesShown([&] { es = drawing()->saveAs(qdf); });
  // The refusal must show in four places: the error code, the message box, the absent file and the
  // drawing's last file message. A caller that shows no boxes can still learn the reason from the
  // last one.
  EXPECT_EQ(es, Kymo::eNotApplicable);
  EXPECT_NE(boxes.find(verbixText(11770)), std::string::npos) << boxes;
  EXPECT_FALSE(std::filesystem::exists(qdf));
  EXPECT_EQ(drawing()->lastFileMessage(), verbixText(11770));
  // The edit over, the drawing saves.
  editors->remove(line);
  EXPECT_EQ(drawing()->saveAs(qdf), Kymo::eOk) << drawing()->lastFileMessage();
  EXPECT_TRUE(std::filesystem::exists(qdf));
  std::filesystem::remove(qdf);
}

// One row gives the release generation stored in the drawing and the id of the text expected for
// it. With switchedOff the user's preference turns the message off.
struct ReleaseCase {
  const char* name;
  int generation;
  int shown; // the text's id, 0 for none
  bool switchedOff = false;
};

class QorCoreEditorReactorReleaseTest : public QorCoreEditorReactorTest,
                                        public testing::WithParamInterface<ReleaseCase> {};

TEST_P(QorCoreEditorReactorReleaseTest, ADrawingOfAnotherReleaseSaysSoOnceItIsOpen)
{
  if (GetParam().switchedOff)
    setPreference("ShowNonCurrentVerMsgForOpen", 0);
  QorCoreServices::instance()->databaseData(drawing())->setReleaseGeneration(GetParam().generation,
                                                                             0);
  const std::string boxes = boxesShown(
      [&] {
        // The event is fired by hand for the open drawing, so no file of another release is
        // needed.
        kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.initialDwgOpenComplete(drawing()); });
      },
      GetParam().shown ? 1 : 0);
  if (GetParam().shown)
    EXPECT_NE(boxes.find(verbixText(GetParam().shown)), std::string::npos) << boxes;
  else
    EXPECT_EQ(boxes.find("message box"), std::string::npos) << boxes;
  // The drawing is marked as having been opened even when there was nothing to say, for the
  // current release and with the message switched off alike.
  EXPECT_TRUE(QorVerbixServices::instance()->databaseData(drawing())->openCompleteSeen);
}

// Generation 4 is the current one. 1 and 3 lie below it and share one text, 5 lies above it and
// has another. The last row repeats 3 with the preference off and expects no box.
INSTANTIATE_TEST_SUITE_P(
    Generations, QorCoreEditorReactorReleaseTest,
    testing::Values(ReleaseCase{"Current", 4, 0}, ReleaseCase{"Older", 3, 11723},
                    ReleaseCase{"Oldest", 1, 11723}, ReleaseCase{"Newer", 5, 11725},
                    ReleaseCase{"OlderSwitchedOff", 3, 0, true}),
    [](const testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST_F(QorCoreEditorReactorTest, ADrawingReadFromDxfOfAnotherReleaseSaysSoToo)
{
  QorCoreServices::instance()->databaseData(drawing())->setReleaseGeneration(5, 0);
  const std::string boxes = boxesShown(
      [&] { kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.dxfInComplete(drawing()); }); });
  EXPECT_NE(boxes.find(verbixText(11725)), std::string::npos) << boxes;
  EXPECT_TRUE(QorVerbixServices::instance()->databaseData(drawing())->dxfInCompleteSeen);
}

// A file read as drawing or DXF, with its generation and the text expected at the drawing load.
// The dxf field also decides which of the two marks in the drawing's data must be set.
struct EarlyReadCase {
  const char* name;
  bool dxf;
  int generation;
  unsigned shown;
};

class QorCoreEditorReactorEarlyReadTest : public QorCoreEditorReactorTest,
                                          public testing::WithParamInterface<EarlyReadCase> {};

// A drawing read before the command module loaded hears of its release at
// the module's drawing load, once; the next drawing load says nothing more.
TEST_P(QorCoreEditorReactorEarlyReadTest, ADrawingReadBeforeTheModuleLoadedSaysSoOnceAtItsLoad)
{
  const EarlyReadCase& c = GetParam();
  QorDatabaseDataQorCore* library = QorCoreServices::instance()->databaseData(drawing());
  library->setReleaseGeneration(c.generation, 0);
  // The library's data notes that a file was read, while the command module hears nothing of it.
  // That is the trace a read leaves when the module isn't there yet.
  library->noteFileRead(c.dxf);
  // The load hook gets no drawing as an argument, so the drawing has to be made the working one
  // first.
  hostApplicationServices()->setWorkingDatabase(drawing());
  const std::string first = boxesShown([] { qorVerbixApp()->loadDrawingHook(); });
  EXPECT_NE(first.find(verbixText(c.shown)), std::string::npos) << first;
  const QorDatabaseDataQorVerbix* seen = QorVerbixServices::instance()->databaseData(drawing());
  EXPECT_TRUE(c.dxf ? seen->dxfInCompleteSeen : seen->openCompleteSeen);
  // No answer is queued for the second load, since no box may appear.
  const std::string again = boxesShown([] { qorVerbixApp()->loadDrawingHook(); }, 0);
  EXPECT_EQ(again.find("message box"), std::string::npos) << again;
}

INSTANTIATE_TEST_SUITE_P(Files, QorCoreEditorReactorEarlyReadTest,
                         testing::Values(EarlyReadCase{"OlderQdf", false, 3, 11723},
                                         EarlyReadCase{"NewerDxf", true, 5, 11725}),
                         [](const testing::TestParamInfo<EarlyReadCase>& info) {
                           return info.param.name;
                         });

// A drawing the module saw read says nothing at its drawing load.
TEST_F(QorCoreEditorReactorTest, ADrawingReadWhileTheModuleRanSaysNothingAtItsLoad)
{
  // The same trace of a read as in the test before, but here the module also hears the open event
  // and tells the release then. The drawing load must find it told and stay silent.
  QorDatabaseDataQorCore* library = QorCoreServices::instance()->databaseData(drawing());
  library->setReleaseGeneration(3, 0);
  library->noteFileRead(false);
  boxesShown([&] {
    kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.initialDwgOpenComplete(drawing()); });
  });
  hostApplicationServices()->setWorkingDatabase(drawing());
  const std::string boxes = boxesShown([] { qorVerbixApp()->loadDrawingHook(); }, 0);
  EXPECT_EQ(boxes.find("message box"), std::string::npos) << boxes;
}

TEST_F(QorCoreEditorReactorTest, ADrawingOfNoDocumentSaysNothingOfItsRelease)
{
  // A database made aside without a document has the generation of an older release. The same
  // number in the open drawing would give a box, so it is the missing document that keeps it
  // quiet.
  KyDbDatabase aside;
  QorDatabaseDataQorCore* library = QorCoreServices::instance()->databaseData(&aside);
  ASSERT_NE(library, nullptr);
  library->setReleaseGeneration(3, 0);
  const std::string boxes = boxesShown(
      [&] {
        kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.initialDwgOpenComplete(&aside); });
      },
      0);
  EXPECT_EQ(boxes.find("message box"), std::string::npos) << boxes;
}

// The kind of copy, whether objects of a newer release were among those copied, and whether the
// user is told.
struct CloneCase {
  const char* name;
  KyDb::DeepCloneType context;
  bool newer;
  bool shown;
};

class QorCoreEditorReactorCloneTest : public QorCoreEditorReactorTest,
                                      public testing::WithParamInterface<CloneCase> {};

TEST_P(QorCoreEditorReactorCloneTest, ObjectsOfANewerReleaseCopiedInAreTold)
{
  QorCoreServices::instance()->databaseData(drawing())->m_cloneAcrossNewerRelease =
      GetParam().newer;
  // The mapping has the open drawing as its destination and the row's kind of copy as its context.
  // Both are what the reactor can go by when the copy ends.
  KyDbIdMapping mapping(drawing(), GetParam().context);
  const std::string boxes = boxesShown(
      [&] { kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.endDeepClone(mapping); }); },
      GetParam().shown ? 1 : 0);
  EXPECT_EQ(boxes.find(verbixText(11707)) != std::string::npos, GetParam().shown) << boxes;
}

// Inserting and binding bring in objects from other drawings and are told. A plain copy and a
// write-block are not, even with the newer mark set, and an insert without the mark is silent as
// well.
INSTANTIATE_TEST_SUITE_P(
    Contexts, QorCoreEditorReactorCloneTest,
    testing::Values(CloneCase{"Insert", KyDb::kDcInsert, true, true},
                    CloneCase{"InsertCopy", KyDb::kDcInsertCopy, true, true},
                    CloneCase{"XrefBind", KyDb::kDcXrefBind, true, true},
                    CloneCase{"XrefInsert", KyDb::kDcXrefInsert, true, true},
                    CloneCase{"Copy", KyDb::kDcCopy, true, false},
                    CloneCase{"Wblock", KyDb::kDcWblock, true, false},
                    CloneCase{"InsertOfThisRelease", KyDb::kDcInsert, false, false}),
    [](const testing::TestParamInfo<CloneCase>& info) { return info.param.name; });

TEST_F(QorCoreEditorReactorTest, TheNewerObjectsMessageCanBeSwitchedOff)
{
  // The same copy as in the Insert row, with the preference set to 0. The only difference in the
  // result is the missing box.
  setPreference("ShowNewerObjectCloneMsg", 0);
  QorCoreServices::instance()->databaseData(drawing())->m_cloneAcrossNewerRelease = true;
  KyDbIdMapping mapping(drawing(), KyDb::kDcInsert);
  const std::string boxes = boxesShown(
      [&] { kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.endDeepClone(mapping); }); }, 0);
  EXPECT_EQ(boxes.find("message box"), std::string::npos) << boxes;
}

TEST_F(QorCoreEditorReactorTest, ARecoverHoldsRelationGraphUpdatesUntilItsCommandEnds)
{
  const std::string qdf = (std::filesystem::temp_directory_path() /
                           ("qor-editor-recover-" + std::to_string(::getpid()) + ".qdf"))
                              .string();
  addLine({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(drawing()->saveAs(qdf), Kymo::eOk) << drawing()->lastFileMessage();
  QorDatabaseDataQorCore* library = QorCoreServices::instance()->databaseData(drawing());
  QorObjRelGraph* graph = library->m_relationGraph.get();
  ASSERT_NE(graph, nullptr);
  // The recover runs inside a command, since its hold on the graph is meant to last beyond the
  // recover itself and to be lifted by the command's end.
  runCommand("RECOVER", [&] {
    KyDbAuditInfo info(true);
    EXPECT_EQ(kydbRecover(*drawing(), qdf, info), Kymo::eOk) << drawing()->lastFileMessage();
    // Recovering has already returned here, yet the drawing still counts as being recovered and
    // the graph still delays. Both checks are repeated after the command with the opposite result.
    EXPECT_TRUE(library->recoverActive());
    EXPECT_TRUE(graph->updatesDelayed());
  });
  EXPECT_FALSE(library->recoverActive());
  EXPECT_FALSE(graph->updatesDelayed());
  std::filesystem::remove(qdf);
}

/// Records what the single-frame manager tells it.
class QorEditorTestFrame : public QorSingleFrame {
  // The manager makes the frame from its runtime class, so the class needs this declaration and
  // its IMPLEMENT_DYNCREATE counterpart below.
  DECLARE_DYNCREATE(QorEditorTestFrame)
public:
  // The list is shared by all instances, because the test asks the class and not the frame object.
  // It therefore has to be cleared before each step whose calls are compared.
  static std::vector<std::string>& heard()
  {
    static std::vector<std::string> calls;
    return calls;
  }
  void onDatabaseOpened(KyDbDatabase*) override { heard().push_back("opened"); }
  void onDatabaseToBeDestroyed(KyDbDatabase*) override { heard().push_back("destroyed"); }
  void onLastDatabaseClosing() override { heard().push_back("last"); }
};
IMPLEMENT_DYNCREATE(QorEditorTestFrame, QorSingleFrame)

TEST_F(QorCoreEditorReactorTest, SingleFramesHearOfDrawingsOpenedAndClosed)
{
  const std::string qdf = (std::filesystem::temp_directory_path() /
                           ("qor-editor-frames-" + std::to_string(::getpid()) + ".qdf"))
                              .string();
  // The drawing is saved first, so that there is a file to open as a second document.
  ASSERT_EQ(drawing()->saveAs(qdf), Kymo::eOk) << drawing()->lastFileMessage();
  ASSERT_NE(qorSingleFrameManager().openFrame(RUNTIME_CLASS(QorEditorTestFrame), false), nullptr);
  QorEditorTestFrame::heard().clear();
  KyApDocument* opened = kyDocManagerPtr()->openDocument(qdf);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(QorEditorTestFrame::heard(), std::vector<std::string>{"opened"});
  QorEditorTestFrame::heard().clear();
  // Two documents are open at this point, so closing one reports "destroyed" alone. Closing the
  // other one next leaves none and reports "last" instead.
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(opened), Kymo::eOk);
  EXPECT_EQ(QorEditorTestFrame::heard(), std::vector<std::string>{"destroyed"});
  QorEditorTestFrame::heard().clear();
  // This closes the fixture's own document. Its packet and anchor pointers may not be used after
  // this.
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(QorEditorTestFrame::heard(), std::vector<std::string>{"last"});
  qorSingleFrameManager().closeFrame(RUNTIME_CLASS(QorEditorTestFrame));
  std::filesystem::remove(qdf);
}

/// Keeps the notifications it is sent.
struct NotificationLog : QorNotificationReactor {
  std::vector<std::string> texts;
  void notify(KyDbDatabase*, const std::string& text) override { texts.push_back(text); }
};

// The notice must come at once: nothing here flushes the dispatcher. A CVPORT change that failed
// and a change of another variable stay without a notice.
TEST_F(QorCoreEditorReactorTest, AViewportChangeTellsTheDisplayConfigurationAtOnce)
{
  NotificationLog log;
  QorNotificationDispatcher& dispatcher = QorCoreServices::instance()->notificationDispatcher();
  dispatcher.addReactor(&log);
  const auto changed = [](const char* name, bool success) {
    kyedEditor()->fire([&](KyEditorReactor& r) { r.sysVarChanged(name, success); });
  };
  changed("CVPORT", false);
  changed("VIEWSIZE", true);
  EXPECT_TRUE(log.texts.empty());
  changed("CVPORT", true);
  EXPECT_EQ(log.texts, std::vector<std::string>{"QORDISPLAY|CONFIGSETONOBJ"});
  // The dispatcher holds the address of a local log, so it has to be removed before the test ends.
  dispatcher.removeReactor(&log);
}

// The grip manager takes the host's hover and hot colours as they change;
// a change that failed leaves them.
TEST_F(QorCoreEditorReactorTest, TheGripColoursFollowTheHostsVariables)
{
  QorGripManager* grips = QorCoreServices::instance()->gripManager();
  ASSERT_NE(grips, nullptr);
  // Sets the variable through the host, as a user would, so the change reaches the grip manager by
  // way of the editor's event and not directly.
  const auto setVar = [](const char* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = short(value);
    return kyedSetVar(name, &rb);
  };
  ASSERT_EQ(setVar("GRIPHOVER", 4), kKyEdNormal);
  ASSERT_EQ(setVar("GRIPHOT", 5), kKyEdNormal);
  EXPECT_EQ(grips->hoverColorIndex(), 4);
  EXPECT_EQ(grips->hotColorIndex(), 5);
  // Host and manager are made to differ, 5 in the host and the default in the manager. If the
  // failed change were read all the same, the manager's colour would jump back to 5.
  grips->setHotColorIndex(QorGripManager::kDefaultHotColorIndex);
  kyedEditor()->fire([](KyEditorReactor& r) { r.sysVarChanged("GRIPHOT", false); });
  EXPECT_EQ(grips->hotColorIndex(), QorGripManager::kDefaultHotColorIndex);
  // The host's variables outlive the test, so they are set back from 4 and 5.
  setVar("GRIPHOVER", 3);
  setVar("GRIPHOT", 1);
}

// A variable and an index to set it to. The rows take the two ends of the range, 1 and 255, for
// both variables.
struct GripColourCase {
  const char* name;
  const char* variable;
  int index;
};

class QorCoreEditorReactorGripColourTest : public QorCoreEditorReactorTest,
                                           public testing::WithParamInterface<GripColourCase> {};

// Every colour index the host takes for a grip colour, the first and the
// last too, becomes the grip manager's.
TEST_P(QorCoreEditorReactorGripColourTest, EveryColourIndexTheHostTakesBecomesTheGripColour)
{
  const GripColourCase& c = GetParam();
  QorGripManager* grips = QorCoreServices::instance()->gripManager();
  ASSERT_NE(grips, nullptr);
  // Both colours start at 7, which is in none of the rows. A change that reached the wrong colour,
  // or none, then shows in the two checks below.
  grips->setHoverColorIndex(7);
  grips->setHotColorIndex(7);
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = short(c.index);
  ASSERT_EQ(kyedSetVar(c.variable, &rb), kKyEdNormal);
  const bool hover = std::string_view(c.variable) == "GRIPHOVER";
  EXPECT_EQ(hover ? grips->hoverColorIndex() : grips->hotColorIndex(), c.index);
  EXPECT_EQ(hover ? grips->hotColorIndex() : grips->hoverColorIndex(), 7) << "the other one";
  // The host's variable is set back first, which also reaches the manager. The manager's colours
  // are then set directly, because the other one still has the 7 from above.
  rb.resval.rint = short(hover ? QorGripManager::kDefaultHoverColorIndex
                               : QorGripManager::kDefaultHotColorIndex);
  kyedSetVar(c.variable, &rb);
  grips->setHoverColorIndex(QorGripManager::kDefaultHoverColorIndex);
  grips->setHotColorIndex(QorGripManager::kDefaultHotColorIndex);
}

INSTANTIATE_TEST_SUITE_P(Indices, QorCoreEditorReactorGripColourTest,
                         testing::Values(GripColourCase{"HoverFirst", "GRIPHOVER", 1},
                                         GripColourCase{"HoverLast", "GRIPHOVER", 255},
                                         GripColourCase{"HotFirst", "GRIPHOT", 1},
                                         GripColourCase{"HotLast", "GRIPHOT", 255}),
                         [](const testing::TestParamInfo<GripColourCase>& info) {
                           return info.param.name;
                         });

// A new view direction has the current viewport's view drawn again.
TEST_F(QorCoreEditorReactorTest, ANewViewDirectionRedrawsTheCurrentView)
{
  int viewport = 0;
  ASSERT_EQ(qorGetSysVarInt("CVPORT", &viewport), 0);
  KyGsView* view = kygsGetGsView(viewport, true);
  // The view is brought up to date first, because the test looks for the moment it stops being
  // valid. VIEWSIZE must leave it valid and VIEWDIR must not.
  view->update();
  ASSERT_TRUE(view->isValid());
  kyedEditor()->fire([](KyEditorReactor& r) { r.sysVarChanged("VIEWSIZE", true); });
  EXPECT_TRUE(view->isValid());
  kyedEditor()->fire([](KyEditorReactor& r) { r.sysVarChanged("VIEWDIR", true); });
  EXPECT_FALSE(view->isValid());
  kygsRemoveView(viewport);
}

TEST_F(QorCoreEditorReactorTest, AConfigurationSetOnAnObjectIsToldOnlyWhenSet)
{
  QorDictDispRepConfig configs(drawing());
  ASSERT_TRUE(configs.isValid());
  KyDbObjectId config;
  ASSERT_EQ(configs.setAt("OnViewport", std::make_unique<QorDbDispRepConfig>(), &config),
            Kymo::eOk);
  // A viewport in paper space is the object that gets the configuration. It is closed again before
  // the manager works on it.
  KyDbObjectId viewport;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(drawing()->paperSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(paper->appendKyDbEntity(viewport, std::make_unique<KyDbViewport>()), Kymo::eOk);
  }
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(drawing());
  ASSERT_NE(manager, nullptr);
  // The order of the rows matters. The first sets a configuration, so the second, with a null id,
  // really has one to clear. The third offers a line, which is refused and tells nothing.
  const struct {
    const char* name;
    KyDbObjectId id;
    bool ok;
    std::size_t told;
  } cases[] = {
      {"aConfiguration", config, true, 1},
      {"noneClearsQuietly", KyDbObjectId(), true, 0},
      {"notAConfiguration", line, false, 0},
  };
  QorNotificationDispatcher& dispatcher = QorCoreServices::instance()->notificationDispatcher();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationLog log;
    dispatcher.addReactor(&log);
    EXPECT_EQ(manager->setObjectConfigurationId(viewport, c.id) == Kymo::eOk, c.ok);
    // This notice waits in the dispatcher until it is flushed, unlike the one for CVPORT. Without
    // the flush the first row would find no text.
    dispatcher.flushPending(drawing());
    dispatcher.removeReactor(&log);
    // The vector holds told copies of the text, so 0 stands for an empty list and 1 for a single
    // notice.
    EXPECT_EQ(log.texts, std::vector<std::string>(c.told, "QORDISPLAY|CONFIGSETONOBJ"));
  }
}

// The remembered set follows the selection: a and b first, b alone at the end. In between, with
// the render flag raised, picking a alone must leave a and b remembered.
TEST_F(QorCoreEditorReactorTest, ThePickfirstSetIsRememberedButNotWhileARenderRuns)
{
  const KyDbObjectId a = addLine({0, 0, 0}, {1, 0, 0});
  const KyDbObjectId b = addLine({0, 1, 0}, {1, 1, 0});
  pickFirst({a, b});
  EXPECT_EQ(mPacket->lastPickfirstIds, (KyDbObjectIdArray{a, b}));
  mPacket->renderLispRunning = true;
  pickFirst({a});
  EXPECT_EQ(mPacket->lastPickfirstIds, (KyDbObjectIdArray{a, b}));
  mPacket->renderLispRunning = false;
  pickFirst({b});
  EXPECT_EQ(mPacket->lastPickfirstIds, KyDbObjectIdArray{b});
}

// A camera draws in full while it is picked first and goes back to its glyph after.
TEST_F(QorCoreEditorReactorTest, PickedCamerasDrawInFullUntilTheyLeaveTheSelection)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  const KyDbObjectId first = append(std::make_unique<QorDbCamera>());
  const KyDbObjectId second = append(std::make_unique<QorDbCamera>());
  // Gives the glyph-only state of both cameras, the first one first, so one comparison covers them
  // together.
  const auto glyphs = [&] {
    std::vector<bool> only;
    for (KyDbObjectId id : {first, second}) {
      KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForRead);
      only.push_back(camera->isGlyphOnly());
    }
    return only;
  };
  ASSERT_EQ(glyphs(), (std::vector<bool>{true, true}));
  pickFirst({line, first});
  EXPECT_EQ(glyphs(), (std::vector<bool>{false, true}));
  EXPECT_EQ(mPacket->fullCameraIds, KyDbObjectIdArray{first});
  // The first camera stays picked and the second joins it. The first must remain in full and be
  // listed once, not be added again.
  pickFirst({first, second});
  EXPECT_EQ(glyphs(), (std::vector<bool>{false, false}));
  EXPECT_EQ(mPacket->fullCameraIds, (KyDbObjectIdArray{first, second}));
  pickFirst({line});
  EXPECT_EQ(glyphs(), (std::vector<bool>{true, true}));
  EXPECT_TRUE(mPacket->fullCameraIds.empty());
}

/// Writes down the system variables the editor reports changed.
class VariableLog : public KyEditorReactor {
public:
  // Changes that failed are left out, so the log shows what really took effect.
  void sysVarChanged(const char* name, bool success) override
  {
    if (success)
      changed.emplace_back(name);
  }
  std::vector<std::string> changed;
};

// A refresh of the pick-first set asked for during a command flips PICKFIRST
// and back at its end, so that the host takes the set again.
TEST_F(QorCoreEditorReactorTest, APickfirstRefreshWantedFlipsTheSettingAndBack)
{
  // The user's setting is read before anything happens, since flipping twice has to end at
  // whatever it was.
  int before = -1;
  ASSERT_EQ(qorGetSysVarInt("PICKFIRST", &before), 0);
  VariableLog log;
  kyedEditor()->addReactor(&log);
  runCommand("LINE", [] {});
  EXPECT_TRUE(log.changed.empty());
  // The wish is entered in the packet during the command and is met at its end. Two changes of
  // PICKFIRST must be logged, and the wish must be gone so that the next command doesn't flip it
  // again. The first LINE, without a wish, logged nothing.
  runCommand("LINE", [&] { mPacket->pickfirstRefreshWanted = true; });
  kyedEditor()->removeReactor(&log);
  EXPECT_EQ(log.changed, (std::vector<std::string>{"PICKFIRST", "PICKFIRST"}));
  int after = -1;
  ASSERT_EQ(qorGetSysVarInt("PICKFIRST", &after), 0);
  EXPECT_EQ(after, before);
  EXPECT_FALSE(mPacket->pickfirstRefreshWanted);
}

/// Counts the changes of cameras the drawing hears of.
class CameraChanges : public KyDbDatabaseReactor {
public:
  // The comparison adds 1 for a camera and 0 for any other object, so changes of the view record
  // itself don't count.
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    count += QorDbCamera::cast(object) != nullptr;
  }
  int count = 0;
};

// A zoom that changes the view's height redraws the cameras, whose glyphs
// keep their size on the screen; one that leaves it does not.
TEST_F(QorCoreEditorReactorTest, AZoomThatChangesTheViewSizeRedrawsTheCameras)
{
  append(std::make_unique<QorDbCamera>());
  append(std::make_unique<QorDbCamera>());
  const auto setViewHeight = [&](double height) {
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbViewportTable> table(drawing()->viewportTableId(), KyDbOpenMode::eForRead);
      ASSERT_EQ(table->getAt("*Active", id), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(view->setHeight(height), Kymo::eOk);
  };
  CameraChanges changes;
  // The reactor joins after the cameras were appended, so their making isn't counted.
  drawing()->addReactor(&changes);
  runCommand("ZOOM", [] {});
  EXPECT_EQ(changes.count, 0);
  // Two cameras redrawn once each make 2. The ZOOM after it leaves the height at 123, and the
  // count stays, which shows that the packet took over the new height and doesn't compare with the
  // one from the start.
  runCommand("ZOOM", [&] { setViewHeight(123); });
  EXPECT_EQ(changes.count, 2);
  runCommand("ZOOM", [] {});
  EXPECT_EQ(changes.count, 2) << "the new height is the one kept";
  drawing()->removeReactor(&changes);
}

TEST_F(QorCoreEditorReactorTest, ACommandRefreshesTheLayerKeyMenu)
{
  // The look-up must not have happened during loading, as otherwise the check after the command
  // would prove nothing.
  ASSERT_FALSE(mPacket->layerKeyMenuLookupDone);
  runCommand("LINE", [] {});
  EXPECT_TRUE(mPacket->layerKeyMenuLookupDone);
}

// ---- the input-context reactor ----

struct PointEndCase {
  // How a point prompt ends: the status, the keyword if there is one, and whether that counts as
  // an undo.
  const char* name;
  int status;
  const char* keyword;
  bool undo;
};

class QorInputContextPointTest : public QorCoreEditorReactorTest,
                                 public testing::WithParamInterface<PointEndCase> {};

TEST_P(QorInputContextPointTest, OnlyTheKeywordUndoExactlyCountsAsAnUndo)
{
  QorEdInputContextReactor* inputs = mPacket->inputContextReactor.get();
  ASSERT_NE(inputs, nullptr);
  // An Undo is reported first, so the flag is up when the row's own ending arrives. Rows that
  // expect false thus show that the flag is lowered and not just left alone.
  inputs->endGetPoint(kKyEdKeyword, KyGePoint3d::kOrigin, "Undo");
  inputs->endGetPoint(GetParam().status, KyGePoint3d::kOrigin, GetParam().keyword);
  EXPECT_EQ(inputs->lastPointWasUndo(), GetParam().undo);
  // The packet's answer has to agree with the reactor's, since the anchor reactor's trim rule
  // below depends on a point prompt answered with Undo.
  EXPECT_EQ(mPacket->isUndoing(), GetParam().undo);
}

INSTANTIATE_TEST_SUITE_P(Ends, QorInputContextPointTest,
                         testing::Values(PointEndCase{"Undo", kKyEdKeyword, "Undo", true},
                                         PointEndCase{"LowerCase", kKyEdKeyword, "undo", false},
                                         PointEndCase{"OtherKeyword", kKyEdKeyword, "Exit", false},
                                         PointEndCase{"NoKeyword", kKyEdKeyword, nullptr, false},
                                         PointEndCase{"PointPicked", kKyEdNormal, "Undo", false},
                                         PointEndCase{"Cancelled", kKyEdCancel, "", false}),
                         [](const testing::TestParamInfo<PointEndCase>& info) {
                           return info.param.name;
                         });

TEST_F(QorCoreEditorReactorTest, AnUndoAnsweredAtAPointPromptIsHeardUntilTheNextPoint)
{
  // One answer for each of the two prompts. The short "u" is accepted for the keyword, and the
  // point that follows lowers the flag again.
  KyEdTestInput answers({"u", "1,1"});
  KyGePoint3d point;
  kyedInitGet(0, "Undo");
  ASSERT_EQ(kyedGetPoint(nullptr, "\nPoint [Undo]: ", point), kKyEdKeyword);
  EXPECT_TRUE(mPacket->inputContextReactor->lastPointWasUndo());
  ASSERT_EQ(kyedGetPoint(nullptr, "\nPoint: ", point), kKyEdNormal);
  EXPECT_FALSE(mPacket->inputContextReactor->lastPointWasUndo());
}

TEST_F(QorCoreEditorReactorTest, TheUcsObjectKeywordCountsWhileTheUcsCommandRunsOnly)
{
  // Three prompts take the three answers in order. The second OB is typed under LINE and must not
  // count, though the answer is the same as under UCS.
  KyEdTestInput answers({"OB", "OB", "World"});
  std::string keyword;
  runCommand("UCS", [&] {
    kyedInitGet(0, "OBject World");
    ASSERT_EQ(kyedGetKword("\nUCS [OBject/World]: ", keyword), kKyEdNormal);
    EXPECT_TRUE(mPacket->ucsKeywordSeen);
  });
  runCommand("LINE", [&] {
    kyedInitGet(0, "OBject World");
    ASSERT_EQ(kyedGetKword("\nOption [OBject/World]: ", keyword), kKyEdNormal);
    EXPECT_FALSE(mPacket->ucsKeywordSeen);
  });
  runCommand("UCS", [&] {
    // The mark is set by hand before the prompt, and the answer is World. The mark must be down
    // afterwards, so it was lowered by the new request and not by OBject being missing from an
    // empty start.
    mPacket->ucsKeywordSeen = true;
    kyedInitGet(0, "OBject World");
    ASSERT_EQ(kyedGetKword("\nUCS [OBject/World]: ", keyword), kKyEdNormal);
    EXPECT_FALSE(mPacket->ucsKeywordSeen) << "a new keyword request starts unseen";
  });
}

TEST_F(QorCoreEditorReactorTest, EverySelectionThatEndsReplacesTheLastOneKept)
{
  const KyDbObjectId a = addLine({0, 0, 0}, {1, 0, 0});
  const KyDbObjectId b = addLine({0, 1, 0}, {1, 1, 0});
  QorEdInputContextReactor* inputs = mPacket->inputContextReactor.get();
  inputs->endSSGet(kKyEdNormal, {a, b});
  // The array already holds b. The result a, b shows that the copy replaces the contents and
  // doesn't append to them; the cancelled selection then empties it.
  KyDbObjectIdArray ids{b};
  inputs->copyLastSelection(ids);
  EXPECT_EQ(ids, (KyDbObjectIdArray{a, b}));
  inputs->endSSGet(kKyEdCancel, {});
  inputs->copyLastSelection(ids);
  EXPECT_TRUE(ids.empty());
}

TEST_F(QorCoreEditorReactorTest, PendingNotificationsGoOutWhenTheDocumentBecomesQuiescent)
{
  NotificationLog log;
  QorNotificationDispatcher& dispatcher = QorCoreServices::instance()->notificationDispatcher();
  dispatcher.addReactor(&log);
  // While the document is busy the notice is held back. It goes out when the state changes,
  // without a flush.
  kyDocManagerPtr()->setQuiescent(false);
  dispatcher.notify(drawing(), "QORTEST|CHANGED", false, false);
  EXPECT_TRUE(log.texts.empty());
  kyDocManagerPtr()->setQuiescent(true);
  EXPECT_EQ(log.texts, std::vector<std::string>{"QORTEST|CHANGED"});
  dispatcher.removeReactor(&log);
}

// The same trim as in the test that erases the near object and moves the far one to offset 2. The
// Undo answered just before makes the change of the line a step back, so the curve isn't recorded,
// the near object stays and the far one keeps its 7.
TEST_F(QorCoreEditorReactorTest, ATrimUndoneAtItsPointPromptLeavesTheAnchoredObjectsAlone)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId near = addAnchored(line, 1);
  const KyDbObjectId far = addAnchored(line, 7);
  runCommand("TRIM", [&] {
    mPacket->inputContextReactor->endGetPoint(kKyEdKeyword, KyGePoint3d::kOrigin, "Undo");
    setLine(line, {5, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
  });
  EXPECT_FALSE(isErased(near));
  EXPECT_NEAR(offsetOf(far), 7, 1e-9);
}

TEST_F(QorCoreEditorReactorTest, ADrawingOpenEndsAtTheFirstNewsThatItIsRead)
{
  QorCoreEditorReactor* reactor = QorVerbixServices::instance()->editorReactor();
  // Any of the three events may be the first to arrive. Each is tried alone after a fresh begin,
  // so none of them depends on another having come before.
  const std::vector<std::pair<const char*, std::function<void(KyEditorReactor&)>>> ends = {
      {"file opened", [&](KyEditorReactor& r) { r.dwgFileOpened(drawing(), "a.qdf"); }},
      {"open complete", [&](KyEditorReactor& r) { r.initialDwgOpenComplete(drawing()); }},
      {"open ended", [](KyEditorReactor& r) { r.endDwgOpen("a.qdf"); }}};
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    kyedEditor()->fire([](KyEditorReactor& r) { r.beginDwgOpen("a.qdf"); });
    EXPECT_TRUE(reactor->isOpeningDrawing());
    boxesShown([&] { kyedEditor()->fire(end); }, 0);
    EXPECT_FALSE(reactor->isOpeningDrawing());
  }
}

TEST_F(QorCoreEditorReactorTest, AnArrayCommandsOwnPickfirstChangesAreNotRemembered)
{
  const KyDbObjectId a = addLine({0, 0, 0}, {1, 0, 0});
  // The remembered set gets an id that is not picked in the test. If the set made inside ARRAY
  // were remembered, this id would be replaced.
  mPacket->lastPickfirstIds = {drawing()->modelSpaceId()};
  runCommand("ARRAY", [&] {
    ads_name name{}, set{};
    ASSERT_EQ(kydbGetAdsName(name, a), Kymo::eOk);
    ASSERT_EQ(kyedSSAdd(name, nullptr, set), kKyEdNormal);
    ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
    kyedSSFree(set);
  });
  EXPECT_EQ(mPacket->lastPickfirstIds, KyDbObjectIdArray{drawing()->modelSpaceId()});
}

TEST_F(QorCoreEditorReactorTest, AnInputContextReactorLeavesItsDocumentWhenItGoes)
{
  auto inputs = std::make_unique<QorEdInputContextReactor>(mDocument);
  // The address is kept for the comparison alone. Removing it must fail after the reactor is gone,
  // because the reactor took itself off the document's list when it was destroyed.
  KyEdInputContextReactor* address = inputs.get();
  inputs.reset();
  EXPECT_NE(mDocument->inputPointManager()->removeInputContextReactor(address), Kymo::eOk);
}

// Two kinds of refusal are shown. SAVEAS concerns the whole drawing and is refused whatever is
// picked. MIRROR is refused only if something of the edit is in the pick-first set, and one such
// object among others is enough.
TEST_F(QorCoreDocumentReactorTest, TheRunningEditRefusesCommandsOnTheWholeDrawingOrOnItsObjects)
{
  const KyDbObjectId box = append(QorDbMassElem::create(kQorMassElemBox));
  const KyDbObjectId line = addLine({5, 5, 0}, {6, 5, 0});
  const KyDbObjectId editorId = startProfileEdit(drawing(), box);
  ASSERT_FALSE(editorId.isNull());
  KyDbObjectId profile;
  {
    // The id of the first component's object is an entity of the edit, which is what MIRROR must
    // not be run on.
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    profile = editor->editor()->componentAt(0)->objectId();
  }
  KyApDocManager* manager = kyDocManagerPtr();
  // Asks for the document as a command does and gives it back if it was granted. A refused lock
  // must not be unlocked, and the error code is passed on for the checks.
  const auto lock = [&](const char* command) {
    const Kymo::ErrorStatus es = manager->lockDocument(mDocument, KyAp::kWrite, command);
    if (es == Kymo::eOk)
      manager->unlockDocument(mDocument);
    return es;
  };
  Kymo::ErrorStatus es = Kymo::eOk;
  EXPECT_NE(boxesShown([&] {
              es = lock("SAVEAS");
            }).find("The command SAVEAS can't run while an in-place edit runs."),
            std::string::npos);
  EXPECT_EQ(es, Kymo::eLockRefused);
  EXPECT_EQ(lock("LINE"), Kymo::eOk);
  ASSERT_TRUE(qorSetPickfirst(line));
  EXPECT_EQ(lock("MIRROR"), Kymo::eOk) << "nothing of the edit is picked";
  ASSERT_TRUE(qorSetPickfirst(std::vector<KyDbObjectId>{line, profile}));
  EXPECT_NE(boxesShown([&] {
              es = lock("MIRROR");
            }).find("The command MIRROR can't work on objects of the running"),
            std::string::npos);
  EXPECT_EQ(es, Kymo::eLockRefused);
  EXPECT_EQ(lock("#SAVEAS"), Kymo::eOk) << "a transparent name is left alone";
}

// The cache is null before the lock and there after it. No view is drawn in between, so it was
// made by the command taking the drawing.
TEST_F(QorCoreDocumentReactorTest, ACommandTakingTheDrawingStartsWithAFreshViewportSetCache)
{
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(drawing());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->viewportCache(), nullptr) << "no view has been drawn yet";
  ASSERT_EQ(kyDocManagerPtr()->lockDocument(mDocument, KyAp::kWrite, "LINE"), Kymo::eOk);
  kyDocManagerPtr()->unlockDocument(mDocument);
  EXPECT_NE(manager->viewportCache(), nullptr);
}

TEST_F(QorCoreDocumentReactorTest, ACommandTakingTheDrawingWorksAtItsUnitsTolerance)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  ASSERT_EQ(setUp->setLinearUnit(QorLinearUnit::kMillimeters), Kymo::eOk);
  // The set-up object is closed before the lock, so that it can be read when the command takes the
  // drawing.
  setUp->close();
  qorSetTolerancesForUnit(QorLinearUnit::kInches); // as a drawing in inches would leave it
  ASSERT_EQ(kyDocManagerPtr()->lockDocument(mDocument, KyAp::kWrite, "LINE"), Kymo::eOk);
  kyDocManagerPtr()->unlockDocument(mDocument);
  EXPECT_EQ(qorToleranceUnit(), QorLinearUnit::kMillimeters);
  // The tolerance is not stored in the fixture or the drawing, so the next test would start with
  // millimetres if it were left.
  qorSetTolerancesForUnit(QorLinearUnit::kInches);
}

TEST_F(QorCoreDocumentReactorTest, ClosingOrQuittingDuringAnEditNamesTheDrawing)
{
  const KyDbObjectId box = append(QorDbMassElem::create(kQorMassElemBox));
  ASSERT_FALSE(startProfileEdit(drawing(), box).isNull());
  // Both locks are refused, so there is nothing to unlock between the rounds. The message must
  // contain the document's file name, not just the command.
  for (const char* command : {"CLOSE", "QUIT"}) {
    SCOPED_TRACE(command);
    Kymo::ErrorStatus es = Kymo::eOk;
    const std::string shown =
        boxesShown([&] { es = kyDocManagerPtr()->lockDocument(mDocument, KyAp::kWrite, command); });
    EXPECT_EQ(es, Kymo::eLockRefused);
    EXPECT_NE(shown.find("The drawing " + mDocument->fileName() +
                         " can't be closed while an in-place edit runs."),
              std::string::npos)
        << shown;
  }
}

/// A shown window for a packet's tool window.
std::unique_ptr<CWnd> shownToolWindow()
{
  // The window starts visible, so a test can tell that it was hidden. The caller owns it, and a
  // failed creation is reported without stopping because the function returns a value.
  auto window = std::make_unique<CWnd>();
  EXPECT_TRUE(
      window->CreateEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
  return window;
}

TEST_F(QorCoreDocumentReactorTest, TheEditsToolWindowFollowsItsDocument)
{
  const KyDbObjectId box = append(QorDbMassElem::create(kQorMassElemBox));
  ASSERT_FALSE(startProfileEdit(drawing(), box).isNull());
  mPacket->toolWindow = shownToolWindow();
  // The new document becomes the current one, which hides the tool window of the document with the
  // edit. The other packet has no edit, and its own window must not be touched when documents
  // change.
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  QorDocumentDataQorVerbix* otherPacket = QorVerbixServices::instance()->documentData(other);
  ASSERT_NE(otherPacket, nullptr);
  EXPECT_FALSE(mPacket->toolWindow->IsWindowVisible());
  // A window of a document without an edit is left as it is.
  otherPacket->toolWindow = shownToolWindow();
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(mDocument), Kymo::eOk);
  EXPECT_TRUE(mPacket->toolWindow->IsWindowVisible());
  EXPECT_TRUE(otherPacket->toolWindow->IsWindowVisible());
  // The other document's window is hidden by hand before that document is brought forward. It
  // stays hidden, so a window isn't shown merely because its document is current; an edit has to
  // run there.
  otherPacket->toolWindow->ShowWindow(SW_HIDE);
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(other), Kymo::eOk);
  EXPECT_FALSE(otherPacket->toolWindow->IsWindowVisible());
  EXPECT_FALSE(mPacket->toolWindow->IsWindowVisible());
}

TEST_F(QorCoreDocumentReactorTest, ADocumentBroughtForwardTakesItsUnitsAndLooksUpItsLayerKeys)
{
  // The set-up object is a plain pointer that has to be closed here, or the unit couldn't be read
  // when the documents change.
  const auto setUnit = [](KyDbDatabase* database, int unit) {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, database);
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  };
  setUnit(drawing(), QorLinearUnit::kMillimeters);
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  setUnit(other->database(), QorLinearUnit::kInches);
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(qorToleranceUnit(), QorLinearUnit::kMillimeters);
  QorDocumentDataQorVerbix* otherPacket = QorVerbixServices::instance()->documentData(other);
  ASSERT_NE(otherPacket, nullptr);
  // The look-up may already have been done when the document was made. The flag is lowered so that
  // the next activation has to raise it.
  otherPacket->layerKeyMenuLookupDone = false;
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(other), Kymo::eOk);
  EXPECT_EQ(qorToleranceUnit(), QorLinearUnit::kInches);
  EXPECT_TRUE(otherPacket->layerKeyMenuLookupDone);
}

/// The common-resources service as far as it hears of drawings.
class DrawingsHeard : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  // The first two methods answer with success and nothing else, since the interface requires them.
  // The two that follow note the drawing they are given.
  HRESULT userLeft(BSTR) override { return S_OK; }
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    *flags = 0;
    return S_OK;
  }
  HRESULT setCurrentDrawing(KyDbDatabase* database) override
  {
    current.push_back(database);
    return S_OK;
  }
  HRESULT forgetDrawing(KyDbDatabase* database) override
  {
    forgotten.push_back(database);
    return S_OK;
  }
  // The lists are static because the object is made by the class factory and the test has no
  // pointer to it. They outlast the test and must be emptied at its end.
  static inline std::vector<KyDbDatabase*> current, forgotten;
};

// The family's common resources hear which drawing is current and which one
// closes.
TEST_F(QorCoreDocumentReactorTest, TheCommonResourcesHearOfDrawingsMadeCurrentAndClosed)
{
  ASSERT_EQ(kyComRegisterClass(kQorCommonResourcesServiceClsid, "",
                               [](REFIID iid, void** out) {
                                 // The factory makes a new object and asks it for the interface
                                 // wanted, as COM expects. It is registered under the class id the
                                 // library itself looks up, so the library gets this object for
                                 // its service.
                                 return CComObject<DrawingsHeard>::create()->QueryInterface(iid,
                                                                                            out);
                               }),
            S_OK);
  // The clean-up is in a destructor, so it also runs when an ASSERT leaves the test early. The
  // pointer declared after it is destroyed before it, which releases the resources before the
  // class is taken back.
  struct Unregister {
    ~Unregister()
    {
      kyComUnregisterClass(kQorCommonResourcesServiceClsid);
      qorReleaseCommonResources();
      DrawingsHeard::current.clear();
      DrawingsHeard::forgotten.clear();
    }
  } unregister;
  CComPtr<IQorCommonResourcesService> resources;
  // The resources are asked for with leave to create them and are held for the rest of the test.
  // Drawings are told only to resources that exist, so without this nothing would be heard.
  ASSERT_TRUE(qorGetCommonResources(resources, true));
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  KyDbDatabase* otherDrawing = other->database();
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(other), Kymo::eOk);
  ASSERT_FALSE(DrawingsHeard::current.empty());
  // The last entry is compared and not the whole list, because making the document and bringing it
  // forward may both report it. The closing, by contrast, has to be told exactly once.
  EXPECT_EQ(DrawingsHeard::current.back(), otherDrawing);
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(other), Kymo::eOk);
  EXPECT_EQ(DrawingsHeard::forgotten, std::vector<KyDbDatabase*>{otherDrawing});
}

// A drawing made current or closed while no one holds the common resources
// brings none into being: they are told only while they live.
TEST_F(QorCoreDocumentReactorTest, DrawingsMadeCurrentOrClosedMakeNoCommonResources)
{
  ASSERT_EQ(kyComRegisterClass(kQorCommonResourcesServiceClsid, "",
                               [](REFIID iid, void** out) {
                                 return CComObject<DrawingsHeard>::create()->QueryInterface(iid,
                                                                                            out);
                               }),
            S_OK);
  struct Unregister {
    ~Unregister()
    {
      kyComUnregisterClass(kQorCommonResourcesServiceClsid);
      qorReleaseCommonResources();
      DrawingsHeard::current.clear();
      DrawingsHeard::forgotten.clear();
    }
  } unregister;
  // Whatever an earlier step still holds is let go first, so the test starts with no resources
  // alive although their class is registered and could be made.
  qorReleaseCommonResources();
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  ASSERT_EQ(kyDocManagerPtr()->activateDocument(other), Kymo::eOk);
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(other), Kymo::eOk);
  CComPtr<IQorCommonResourcesService> resources;
  // Asking without leave to create finds nothing, so neither the activation nor the closing made
  // an object. The empty lists confirm that none was told and then dropped again.
  EXPECT_FALSE(qorGetCommonResources(resources, false));
  EXPECT_TRUE(DrawingsHeard::current.empty());
  EXPECT_TRUE(DrawingsHeard::forgotten.empty());
}

} // namespace
