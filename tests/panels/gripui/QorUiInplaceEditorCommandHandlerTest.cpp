// QorUiInplaceEditorCommandHandlerTest.cpp - a handler derived as the panel
// test module derives one: the modes it runs, one edit a drawing, where the
// edit states go, and the floating dialog of the edit (placement, its
// buttons, its end with the edit and with the drawing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyAfxMenu.h"
#include "KyApLongTransaction.h"
#include "KyDbHighlight.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyUiHostWindows.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbMassElem.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorEditInPlaceProfile.h"
#include "QorEditState.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorPanelsModuleTest.h"
#include "QorUiDlgInPlaceEditBasic.h"
#include "QorUiInplaceEditorCommandHandler.h"

namespace {

/// Says which of its hooks ran, in order; every hook agrees but the one named to refuse.
class RecordingHandler : public QorUiInplaceEditorCommandHandler {
public:
  // Names are added in the order the hooks run and nothing clears them, so a test that compares
  // the whole list needs a handler of its own for the run it looks at.
  std::vector<std::string> calls;
  // The name must match the text passed to note() exactly. Left unset it equals none of the hook
  // names, so every hook agrees.
  std::string refuses;

protected:
  bool canCreateEditor() override { return note("canCreateEditor"); }
  bool canFinish() override { return note("canFinish"); }
  bool canSave() override { return note("canSave"); }
  bool finishSave() override { return note("finishSave"); }
  bool canDiscard() override { return note("canDiscard"); }
  bool finishDiscard() override { return note("finishDiscard"); }
  bool canChange() override { return note("canChange"); }
  // The answer of note() is dropped here, so naming this hook in refuses stops nothing. The base
  // class does the change and asks canChange, which is why "changeEdit" comes before "canChange"
  // in the expected calls.
  bool changeEdit() override
  {
    note("changeEdit");
    return QorUiInplaceEditorCommandHandler::changeEdit();
  }

private:
  // Records before it answers, so a refusing hook is itself the last name in the list. The veto
  // tests depend on that.
  bool note(const char* hook)
  {
    calls.emplace_back(hook);
    return hook != refuses;
  }
};

// Each test starts with one box in model space, the object edited in place, and a 2 by 2 square
// stored as the profile definition "Square". No edit runs yet. The tests start one with begin() or
// by filling in a handler themselves.
class QorInplaceEditHandlerTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    mDb = hostApplicationServices()->workingDatabase();
    ASSERT_NE(mDb, nullptr);
    {
      // The inner scope closes model space as soon as the box is in it, so it is not still open
      // for write when addBox() opens it again in a test.
      KyDbOpenGuard<KyDbBlockTableRecord> space(mDb->modelSpaceId(), KyDbOpenMode::eForWrite);
      ASSERT_EQ(space->appendKyDbEntity(mBoxId, QorDbMassElem::create(kQorMassElemBox)), Kymo::eOk);
    }
    QorGeProfile square;
    // Sides of 2 give an area of 4, the value kEndCases expects when an edit leaves the definition
    // alone.
    square.addRing(
        std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(mDb);
    ASSERT_EQ(definition->setProfile(square, false, {0, 0}), Kymo::eOk);
    QorDictProfileDef definitions(mDb);
    ASSERT_TRUE(definitions.isValid());
    // The dictionary takes the definition over, so from here on it is reached only by opening
    // mDefinitionId.
    ASSERT_EQ(definitions.setAt("Square", std::move(definition), &mDefinitionId), Kymo::eOk);
  }
  void TearDown() override
  {
    // Edits a test left running are ended while the drawing still exists, before the base class
    // takes it down. The pointer is null when the set-up stopped early or when the test closed the
    // drawing itself.
    if (mDb)
      qorEndInplaceEdits(mDb, false);
    QorPanelsDocumentTest::TearDown();
  }
  /// The box's profile-definition edit of the square, as a command makes one.
  std::unique_ptr<QorDbInplaceEditor> newEditor()
  {
    // The record starts out without components. Adding one gives the edit something to work on; a
    // bare record is the case tested in AnEditorWithNothingToEditIsTakenAwayAtOnce.
    auto record = std::make_unique<QorDbProfileDefEditor>();
    record->editor()->addComponent(newComponent());
    return record;
  }
  /// The edit's component for the square.
  std::unique_ptr<QorProfileDefEditorComponent> newComponent()
  {
    // The component knows two definitions: the original, and a working copy made from it here. A
    // failed copy is reported as a failure, but the component is still returned.
    KyDbObjectId copyId;
    EXPECT_EQ(qorCopyProfileDefAsCopy(mDefinitionId, copyId), Kymo::eOk);
    auto component = std::make_unique<QorProfileDefEditorComponent>();
    component->setProfileDefId(mDefinitionId);
    component->setWorkingCopyId(copyId);
    KyDbOpenGuard<QorDbProfileDef> definition(mDefinitionId, KyDbOpenMode::eForRead);
    // The component gets a profile of its own instead of a pointer into the definition, because
    // the definition is closed again when this function returns.
    auto shown = std::make_unique<QorGeProfile>();
    shown->copyFrom(definition->profile());
    component->setShownProfile(std::move(shown));
    return component;
  }
  /// Begins the edit through the handler; its answer.
  bool begin(QorUiInplaceEditorCommandHandler& handler)
  {
    // A fresh editor is made for each call. When the run is refused it is still in
    // handler.newEditor, which the veto test and the second-edit test check.
    handler.editedObject = mBoxId;
    handler.newEditor = newEditor();
    handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
    return handler.run();
  }
  // Both this and dialog() ask by drawing and not by handler, so they also see an edit that
  // another handler started.
  bool running() const { return qorHasInplaceEdits(mDb); }
  QorUiDlgInPlaceEditBasic* dialog() const { return qorInplaceEditDialog(mDb); }
  // The result is in screen coordinates. Tests that need a place inside the dialog subtract the
  // dialog's own left edge.
  static RECT placeOf(const CWnd& window)
  {
    RECT r;
    window.GetWindowRect(&r);
    return r;
  }
  /// Clicks a button of the dialog as the user does and runs what it typed.
  void clickAndRun(int button, const std::string& typed)
  {
    // The click names only a button id, so the window has to be chosen by its title first. A
    // failed ASSERT here leaves this helper but not the calling test, which goes on with its own
    // checks.
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform({"window", "In-Place Edit"}, output, error))
        << error;
    ASSERT_TRUE(KyWinDriver::instance().perform({"click", std::to_string(button)}, output, error))
        << error;
    // The button is expected to queue the command's text with a newline, as if typed. The command
    // then runs by a direct call to its function, so the edit ends within this helper.
    ASSERT_EQ(mDocument->takeQueuedText(), typed + "\n");
    command(typed.c_str())->function();
  }
  // Borrowed from the host services, not owned. A test that closes the drawing must set it to
  // null, or TearDown would use a database that is gone.
  KyDbDatabase* mDb = nullptr;
  KyDbObjectId mBoxId, mDefinitionId;
};

// One run against an edit that is already going. The calls are those of the ending handler only,
// not of the one that began the edit.
struct RunCase {
  const char* name;
  int mode;
  int discardOtherModes;
  bool answer;
  bool runningAfter;
  std::vector<std::string> calls;
};
// A discard passes two vetoes, canChange first and then canDiscard, before the edit ends and
// finishDiscard is asked. It must stay above kRunCases, whose initialisers copy it.
const std::vector<std::string> kDiscarded = {"canChange", "canDiscard", "finishDiscard"};
// Modes 1, 7 and -1 all become a discard while discardOtherModes is 1. With it at 0, mode 7
// answers true and asks no hook. Mode 1 then tries a change, and answers false with this editor
// although canChange agreed; the edit goes on. Modes 2 and 3 save and discard by themselves, mode
// 3 even with the flag at 0.
const RunCase kRunCases[] = {
    {"ModeOneDiscardsByDefault", 1, 1, true, false, kDiscarded},
    {"ModeOneChangesOnlyWithDiscardingCleared", 1, 0, false, true, {"changeEdit", "canChange"}},
    {"AModeOutsideDiscardsByDefault", 7, 1, true, false, kDiscarded},
    {"AModeOutsideDoesNothingWithDiscardingCleared", 7, 0, true, true, {}},
    {"ModeTwoSaves", 2, 1, true, false, {"canSave", "finishSave"}},
    {"ModeThreeDiscards", 3, 0, true, false, kDiscarded},
    {"ModeMinusOneDiscardsByDefault", -1, 1, true, false, kDiscarded},
};
class QorInplaceEditHandlerRun : public QorInplaceEditHandlerTest,
                                 public ::testing::WithParamInterface<RunCase> {};

// One handler begins the edit and another runs the mode, so the recorded calls hold no begin
// hooks. It also shows that an edit is found through its object and not through the handler that
// began it.
TEST_P(QorInplaceEditHandlerRun, EachModeRunsItsSteps)
{
  const RunCase& c = GetParam();
  RecordingHandler starter;
  ASSERT_TRUE(begin(starter)) << mOutput.take();
  RecordingHandler handler;
  handler.editedObject = mBoxId;
  handler.mode = c.mode;
  handler.discardOtherModes = c.discardOtherModes;
  EXPECT_EQ(handler.run(), c.answer);
  EXPECT_EQ(running(), c.runningAfter);
  EXPECT_EQ(handler.calls, c.calls);
}
// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Modes, QorInplaceEditHandlerRun, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One hook that refuses, the mode whose run reaches it, and whether an edit is running afterwards.
struct VetoCase {
  const char* name;
  int mode;
  const char* refuses;
  bool runningAfter;
};
// The "can" hooks are asked while the outcome is still open, so a refusal keeps things as they
// were: no edit at the begin, a running one at the end. finishSave and finishDiscard come after
// the edit has ended, so refusing there only turns the answer to false.
const VetoCase kVetoCases[] = {
    {"ACreateVetoStartsNothing", 0, "canCreateEditor", false},
    {"AFinishVetoStartsNothing", 0, "canFinish", false},
    {"ASaveVetoKeepsTheEdit", 2, "canSave", true},
    {"AChangeVetoKeepsTheEditFromADiscard", 3, "canChange", true},
    {"ADiscardVetoKeepsTheEdit", 3, "canDiscard", true},
    {"AVetoAfterTheSaveFailsTheEndedEdit", 2, "finishSave", false},
    {"AVetoAfterTheDiscardFailsTheEndedEdit", 3, "finishDiscard", false},
};
class QorInplaceEditHandlerVeto : public QorInplaceEditHandlerTest,
                                  public ::testing::WithParamInterface<VetoCase> {};

// In the begin cases the refusing handler starts the edit itself. In the others a willing handler
// starts it first, so that the veto meets a running edit.
TEST_P(QorInplaceEditHandlerVeto, ARefusingHookFailsTheRun)
{
  const VetoCase& c = GetParam();
  RecordingHandler handler;
  handler.refuses = c.refuses;
  if (c.mode == QorUiInplaceEditorCommandHandler::kBegin) {
    EXPECT_FALSE(begin(handler));
    EXPECT_NE(handler.newEditor, nullptr) << "the editor stays the handler's";
    KyDbObjectId editorId;
    // A vetoed begin must leave no editor record behind on the box, besides having no running
    // edit.
    EXPECT_FALSE(qorGetInplaceEditorForObject(mBoxId, editorId));
  } else {
    RecordingHandler starter;
    ASSERT_TRUE(begin(starter));
    handler.editedObject = mBoxId;
    handler.mode = c.mode;
    EXPECT_FALSE(handler.run());
  }
  EXPECT_EQ(running(), c.runningAfter);
  // The refusing hook must be the last one recorded. back() needs a list that is not empty, so
  // each table row must name a hook that its mode really reaches.
  EXPECT_EQ(handler.calls.back(), c.refuses) << "nothing is asked after the veto";
}
INSTANTIATE_TEST_SUITE_P(Hooks, QorInplaceEditHandlerVeto, ::testing::ValuesIn(kVetoCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  int mode;
  double areaAfter; // of the edited definition: 3 the edited shape, 4 the square it was
};
// The strip drawn during the edit is 3 by 1, area 3, and the original square is 2 by 2, area 4.
// The areas differ, so the one read afterwards tells which shape the definition kept.
const EndCase kEndCases[] = {
    {"ASaveWritesTheEditedShapeBack", 2, 3.0},
    {"ADiscardLeavesTheDefinitionAsItWas", 3, 4.0},
    {"ModeOneDiscardsByDefault", 1, 4.0},
};
class QorInplaceEditHandlerEnd : public QorInplaceEditHandlerTest,
                                 public ::testing::WithParamInterface<EndCase> {};

// The edit is changed through its edit profile, not through the definition. Only the way it ends
// decides whether that change reaches the definition.
TEST_P(QorInplaceEditHandlerEnd, TheEndDecidesWhatTheDefinitionKeeps)
{
  const EndCase& c = GetParam();
  RecordingHandler starter;
  ASSERT_TRUE(begin(starter));
  {
    QorGeProfile strip;
    strip.addRing(
        std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {3, 0}, {3, 1}, {0, 1}}));
    // The guard lives in this inner scope so that the edit profile is closed again before the
    // ending handler runs and has to deal with it.
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(starter.componentIds()[0],
                                                   KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->setProfile(&strip), Kymo::eOk);
  }
  RecordingHandler handler;
  handler.editedObject = mBoxId;
  handler.mode = c.mode;
  EXPECT_TRUE(handler.run());
  EXPECT_FALSE(running());
  KyDbOpenGuard<QorDbProfileDef> definition(mDefinitionId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(definition);
  EXPECT_DOUBLE_EQ(definition->profile()->area(), c.areaAfter);
}
INSTANTIATE_TEST_SUITE_P(Modes, QorInplaceEditHandlerEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the mode that ends the edit. The old UCS has to come back after a save and
// after a discard alike.
class QorInplaceEditHandlerUcs : public QorInplaceEditHandlerTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(QorInplaceEditHandlerUcs, TheComponentsUcsDuringTheEditAndTheOldOneAfter)
{
  // Moved 5 along X so that it is not the world UCS. Otherwise an end that merely reset to world
  // would look like a proper restore.
  const KyGeMatrix3d before = KyGeMatrix3d::translation({5, 0, 0});
  kyedSetCurrentUCS(before);
  RecordingHandler starter;
  ASSERT_TRUE(begin(starter));
  KyGeMatrix3d during, componentEcs;
  kyedGetCurrentUCS(during);
  {
    KyDbOpenGuard<KyDbEntity> component(starter.componentIds()[0], KyDbOpenMode::eForRead);
    ASSERT_TRUE(component);
    component->getEcs(componentEcs);
  }
  // If the two were equal, the next check would pass even when beginning the edit had left the UCS
  // alone.
  ASSERT_NE(componentEcs, before);
  EXPECT_EQ(during, componentEcs);
  RecordingHandler ender;
  ender.editedObject = mBoxId;
  ender.mode = GetParam();
  EXPECT_TRUE(ender.run());
  KyGeMatrix3d after;
  kyedGetCurrentUCS(after);
  EXPECT_EQ(after, before);
}
INSTANTIATE_TEST_SUITE_P(Ends, QorInplaceEditHandlerUcs,
                         ::testing::Values(QorUiInplaceEditorCommandHandler::kSave,
                                           QorUiInplaceEditorCommandHandler::kDiscard),
                         [](const auto& info) { return info.param == 2 ? "Save" : "Discard"; });

/// A profile edit that shows objects highlighted: those it is given, one
/// more after each change, and its first kept shown after the end when asked.
class HighlightingEditor : public QorDbProfileDefEditor {
public:
  // The list handed out by highlightIds(). Each change appends to it, so an id can stand in it
  // more than once.
  KyDbObjectIdArray shown;
  KyDbObjectId addedByAChange;
  bool keepsFirstOnSave = false, keepsFirstOnDiscard = false;
  void highlightIds(KyDbObjectIdArray& ids) const override { ids = shown; }
  // Consulted when the edit ends with a save; the function below is its counterpart for a discard.
  // Separate flags let a test set them to opposite values.
  bool skipsFirstHighlight() const override { return keepsFirstOnSave; }
  bool skipsFirstHighlightOnDiscard(const KyRxObject*) const override
  {
    return keepsFirstOnDiscard;
  }
  // Agrees to every change, unlike the plain editor in kRunCases, where the change run answers
  // false. The arguments play no part.
  Kymo::ErrorStatus change(int, KyRxObject*) override
  {
    shown.push_back(addedByAChange);
    return Kymo::eOk;
  }
};

struct HighlightCase {
  const char* name;
  int mode;
  bool keepsFirstOnSave, keepsFirstOnDiscard;
  /// Of the two objects the edit showed, those still shown after it.
  bool firstStays, secondStays;
};
// In every row the flag for the other kind of end has the opposite value. A save that consulted
// the discard flag, or the reverse, would therefore give the wrong result for the first object.
// The second object never stays highlighted.
const HighlightCase kHighlightCases[] = {
    {"ASaveTakesEveryHighlightAway", QorUiInplaceEditorCommandHandler::kSave, false, true, false,
     false},
    {"ASaveKeepsTheFirstWhenTheEditorSaysSo", QorUiInplaceEditorCommandHandler::kSave, true, false,
     true, false},
    {"ADiscardTakesEveryHighlightAway", QorUiInplaceEditorCommandHandler::kDiscard, true, false,
     false, false},
    {"ADiscardKeepsTheFirstWhenTheEditorSaysSo", QorUiInplaceEditorCommandHandler::kDiscard, false,
     true, true, false},
};
class QorInplaceEditHighlights : public QorInplaceEditHandlerTest,
                                 public ::testing::WithParamInterface<HighlightCase> {
protected:
  // Makes further boxes, so that the highlighted objects are not the edited one and mBoxId is free
  // to serve as the object a change adds.
  KyDbObjectId addBox()
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb->modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, QorDbMassElem::create(kQorMassElemBox)), Kymo::eOk);
    return id;
  }
  /// Begins the edit with the highlighting editor showing the two boxes.
  void beginShowing(KyDbObjectId first, KyDbObjectId second, const HighlightCase& c)
  {
    // Kept as its own type until it is filled in, because the handler's newEditor takes it over
    // below and the local pointer is empty after that.
    auto editor = std::make_unique<HighlightingEditor>();
    editor->shown = {first, second};
    editor->addedByAChange = mBoxId;
    editor->keepsFirstOnSave = c.keepsFirstOnSave;
    editor->keepsFirstOnDiscard = c.keepsFirstOnDiscard;
    editor->editor()->addComponent(newComponent());
    mHandler.editedObject = mBoxId;
    mHandler.newEditor = std::move(editor);
    mHandler.mode = QorUiInplaceEditorCommandHandler::kBegin;
    ASSERT_TRUE(mHandler.run()) << mOutput.take();
  }
  // A highlight is stored as a path of ids. An object standing directly in model space has a path
  // of one id, so the search is for an array holding just that id.
  static bool shown(KyDbObjectId id)
  {
    return std::ranges::find(kydbHighlightedPaths(), KyDbObjectIdArray{id}) !=
           kydbHighlightedPaths().end();
  }
  // Only begins the edit. The tests change or end it with handlers of their own.
  QorUiInplaceEditorCommandHandler mHandler;
};

// The edit shows its editor's objects highlighted while it runs and takes
// the highlight away when it ends, but from the first where the editor keeps it.
TEST_P(QorInplaceEditHighlights, TheEditShowsItsObjectsWhileItRuns)
{
  // The ending handler is a plain one without recorded hooks, since only the highlights before and
  // after the end matter here.
  const HighlightCase& c = GetParam();
  const KyDbObjectId first = addBox(), second = addBox();
  beginShowing(first, second, c);
  EXPECT_TRUE(shown(first));
  EXPECT_TRUE(shown(second));
  QorUiInplaceEditorCommandHandler ender;
  ender.editedObject = mBoxId;
  ender.mode = c.mode;
  EXPECT_TRUE(ender.run());
  EXPECT_FALSE(running());
  EXPECT_EQ(shown(first), c.firstStays);
  EXPECT_EQ(shown(second), c.secondStays);
}
INSTANTIATE_TEST_SUITE_P(Ends, QorInplaceEditHighlights, ::testing::ValuesIn(kHighlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A change highlights what the editor shows after it and did not before;
// a refused change highlights nothing new.
TEST_F(QorInplaceEditHighlights, AChangeHighlightsWhatItAddsToTheList)
{
  const KyDbObjectId first = addBox(), second = addBox();
  beginShowing(first, second, kHighlightCases[0]);
  ASSERT_FALSE(shown(mBoxId));
  QorUiInplaceEditorCommandHandler changer;
  changer.editedObject = mBoxId;
  changer.mode = QorUiInplaceEditorCommandHandler::kChange;
  // Left on, the flag would turn this run into a discard and end the edit. The same handler then
  // runs the change twice.
  changer.discardOtherModes = 0;
  ASSERT_TRUE(changer.run());
  EXPECT_TRUE(running());
  EXPECT_TRUE(shown(mBoxId));
  {
    // The highlight is taken off by hand so the second change can show its effect. By then the
    // list is first, second, box, box. Highlighting the whole list again would bring the first one
    // back, while highlighting only additions leaves it off.
    KyDbOpenGuard<KyDbEntity> box(first, KyDbOpenMode::eForRead);
    ASSERT_EQ(kydbUnhighlight(*box), Kymo::eOk);
  }
  ASSERT_TRUE(changer.run());
  EXPECT_FALSE(shown(first)) << "already in the list before the change";
}

TEST_F(QorInplaceEditHandlerTest, ASecondEditInTheDrawingIsRefused)
{
  RecordingHandler first;
  ASSERT_TRUE(begin(first));
  // Empties the output of the first begin, so the message looked for below can only come from the
  // second.
  mOutput.take();
  RecordingHandler second;
  EXPECT_FALSE(begin(second));
  EXPECT_NE(mOutput.take().find("edited in place already"), std::string::npos);
  EXPECT_NE(second.newEditor, nullptr) << "the refused editor stays the handler's";
  // The refusal comes before canCreateEditor, so the handler's hooks are never asked about an edit
  // that cannot start.
  EXPECT_TRUE(second.calls.empty());
}

// The first run has an object but no editor, the second an editor but a null object id. Either one
// missing is enough to refuse the begin.
TEST_F(QorInplaceEditHandlerTest, ABeginWithoutEditorOrObjectDoesNothing)
{
  RecordingHandler handler;
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  handler.editedObject = mBoxId;
  EXPECT_FALSE(handler.run());
  handler.editedObject = KyDbObjectId();
  handler.newEditor = newEditor();
  EXPECT_FALSE(handler.run());
  EXPECT_FALSE(running());
}

// Save and discard look for the edit before they ask a hook. The change case still records
// "changeEdit", because the recording override notes its name before the base class finds that no
// edit is there.
TEST_F(QorInplaceEditHandlerTest, EndingOrChangingWithoutAnEditSaysSo)
{
  const struct {
    int mode;
    int discardOtherModes;
    std::vector<std::string> calls;
  } cases[] = {{QorUiInplaceEditorCommandHandler::kSave, 1, {}},
               {QorUiInplaceEditorCommandHandler::kDiscard, 1, {}},
               {QorUiInplaceEditorCommandHandler::kChange, 0, {"changeEdit"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    RecordingHandler handler;
    handler.editedObject = mBoxId;
    handler.mode = c.mode;
    handler.discardOtherModes = c.discardOtherModes;
    // Output left from the previous case would contain the same message and let this one pass
    // without printing anything.
    mOutput.take();
    EXPECT_FALSE(handler.run());
    EXPECT_NE(mOutput.take().find("No in-place edit of that object"), std::string::npos);
    EXPECT_EQ(handler.calls, c.calls) << "no hook asked";
  }
}

TEST_F(QorInplaceEditHandlerTest, AnEditorWithNothingToEditIsTakenAwayAtOnce)
{
  RecordingHandler handler;
  handler.editedObject = mBoxId;
  // The record has no component. The begin passes its two hooks, finds nothing to edit and ends
  // the edit again by way of the save hooks, which is why canSave and finishSave follow in the
  // same run.
  handler.newEditor = std::make_unique<QorDbProfileDefEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  EXPECT_FALSE(handler.run());
  EXPECT_EQ(handler.calls,
            (std::vector<std::string>{"canCreateEditor", "canFinish", "canSave", "finishSave"}));
  EXPECT_FALSE(running());
  KyDbObjectId editorId;
  EXPECT_FALSE(qorGetInplaceEditorForObject(mBoxId, editorId));
  EXPECT_EQ(dialog(), nullptr);
}

// What each value of editStateTarget does: whether the edited object joins the view list and
// whether the component gets an edit state.
struct TargetCase {
  const char* name;
  int target;
  bool objectInViewList;
  bool stateOnComponent;
};
const TargetCase kTargetCases[] = {
    {"StatesOnTheComponents", 1, false, true},
    {"StatesOnTheObjectWhichJoinsTheViewList", 0, true, false},
    {"AnotherTargetPutsNoObjectInTheViewList", 2, false, false},
};
class QorInplaceEditTargets : public QorInplaceEditHandlerTest,
                              public ::testing::WithParamInterface<TargetCase> {};

// The view list starts with a null id followed by the component. That makes 2 entries, and 3 when
// the edited object joins them for target 0.
TEST_P(QorInplaceEditTargets, TheTargetChoosesStatesAndViewList)
{
  const TargetCase& c = GetParam();
  RecordingHandler handler;
  handler.editStateTarget = c.target;
  ASSERT_TRUE(begin(handler));
  ASSERT_EQ(handler.componentIds().size(), 1u);
  const KyDbObjectIdArray& views = handler.viewList();
  // Fatal, because the next lines index the first two entries.
  ASSERT_GE(views.size(), 2u);
  EXPECT_TRUE(views[0].isNull());
  EXPECT_EQ(views[1], handler.componentIds()[0]);
  EXPECT_EQ(views.size(), c.objectInViewList ? 3u : 2u);
  EXPECT_EQ(QorEditStateManager::instance().stateFor(handler.componentIds()[0]) != nullptr,
            c.stateOnComponent);
  // The edit's first target is picked; the drawing's selection watch hands a
  // pick of the edited object on to its edit profile.
  std::vector<KyDbObjectId> picked;
  ASSERT_EQ(kyedGetCurrentSelectionSet(picked), kKyEdNormal);
  EXPECT_EQ(picked, std::vector<KyDbObjectId>{handler.componentIds()[0]});
}
INSTANTIATE_TEST_SUITE_P(Targets, QorInplaceEditTargets, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The place is a quarter of the frame's size in from its top left corner, in whole pixels. A frame
// from 100 to 900 across gives 100 + 800 / 4 = 300 for the dialog's left edge.
TEST_F(QorInplaceEditHandlerTest, TheDialogOpensAQuarterIntoTheFrameWithThreeButtons)
{
  RecordingHandler handler;
  ASSERT_TRUE(begin(handler));
  QorUiDlgInPlaceEditBasic* shown = dialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsWindowVisible());
  RECT frame;
  kyedGetKymoFrame()->GetWindowRect(&frame);
  const RECT at = placeOf(*shown);
  EXPECT_EQ(at.left, frame.left + (frame.right - frame.left) / 4);
  EXPECT_EQ(at.top, frame.top + (frame.bottom - frame.top) / 4);
  for (int id : {QorUiDlgInPlaceEditBasic::kSave, QorUiDlgInPlaceEditBasic::kDiscard,
                 QorUiDlgInPlaceEditBasic::kSelect})
    EXPECT_TRUE(shown->GetDlgItem(id)->IsWindowVisible()) << id;
}

TEST_F(QorInplaceEditHandlerTest, ANarrowDialogHidesDiscardAndPutsSaveInItsPlace)
{
  // A wide dialog is built only to be measured, and destroyed before the edit opens its own. The
  // expected places come from it, so the test holds no fixed pixel values.
  auto wide = std::make_unique<QorUiDlgInPlaceEditBasic>();
  ASSERT_TRUE(wide->createModeless());
  const RECT wideAt = placeOf(*wide);
  const RECT discardAt = placeOf(*wide->GetDlgItem(QorUiDlgInPlaceEditBasic::kDiscard));
  const RECT saveAt = placeOf(*wide->GetDlgItem(QorUiDlgInPlaceEditBasic::kSave));
  wide.reset();
  RecordingHandler handler;
  handler.dialogExpanded = false;
  ASSERT_TRUE(begin(handler));
  QorUiDlgInPlaceEditBasic* narrow = dialog();
  ASSERT_NE(narrow, nullptr);
  EXPECT_FALSE(narrow->expanded);
  EXPECT_FALSE(narrow->GetDlgItem(QorUiDlgInPlaceEditBasic::kDiscard)->IsWindowVisible());
  const RECT narrowAt = placeOf(*narrow);
  // The narrow dialog loses exactly the step from Discard to Save. With a width of 300, Discard
  // 100 in and Save 180 in, the step is 80, so the width becomes 220 and Save moves to 100.
  EXPECT_EQ(narrowAt.right - narrowAt.left,
            (wideAt.right - wideAt.left) - (saveAt.left - discardAt.left));
  const RECT save = placeOf(*narrow->GetDlgItem(QorUiDlgInPlaceEditBasic::kSave));
  EXPECT_EQ(save.left - narrowAt.left, discardAt.left - wideAt.left);
}

TEST_F(QorInplaceEditHandlerTest, NoDialogWithShowDialogClear)
{
  RecordingHandler handler;
  // The edit itself still has to begin; only its dialog is left out.
  handler.showDialog = false;
  ASSERT_TRUE(begin(handler));
  EXPECT_EQ(dialog(), nullptr);
}

// No edit runs here: the dialog is settled directly for the box. The second argument says whether
// a dialog is wanted, the third whether it is the wide one.
TEST_F(QorInplaceEditHandlerTest, SettlingRebuildsADialogOfTheOtherWidthAndClosesAnUnwishedOne)
{
  qorSettleInplaceEditDialog(mBoxId, true, true);
  QorUiDlgInPlaceEditBasic* first = dialog();
  ASSERT_NE(first, nullptr);
  // The handle is copied out because the dialog object may be gone after a rebuild. IsWindow can
  // still be asked about the bare handle.
  const HWND firstWindow = first->m_hWnd;
  qorSettleInplaceEditDialog(mBoxId, true, true);
  EXPECT_EQ(dialog()->m_hWnd, firstWindow) << "the same width is kept";
  qorSettleInplaceEditDialog(mBoxId, true, false);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_FALSE(IsWindow(firstWindow));
  EXPECT_FALSE(dialog()->expanded);
  qorSettleInplaceEditDialog(mBoxId, false, false);
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(QorInplaceEditHandlerTest, SaveEndsTheEditAsTheTypedCommandAndThePlaceIsKept)
{
  RecordingHandler handler;
  ASSERT_TRUE(begin(handler));
  ASSERT_NE(dialog(), nullptr);
  // Only the position changes. The flags make the call ignore the zero sizes and the null window
  // it would be ordered after.
  dialog()->SetWindowPos(nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  clickAndRun(QorUiDlgInPlaceEditBasic::kSave, QorUiDlgInPlaceEditBasic::kSaveCommand);
  EXPECT_FALSE(running());
  EXPECT_EQ(dialog(), nullptr) << "the dialog goes with the edit";
  // The position outlives both the dialog and the handler: a new edit from another handler opens
  // its dialog at 100, 120 and not at the quarter point.
  RecordingHandler again;
  ASSERT_TRUE(begin(again));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(placeOf(*dialog()).left, 100);
  EXPECT_EQ(placeOf(*dialog()).top, 120);
}

TEST_F(QorInplaceEditHandlerTest, DiscardEndsTheEditAsTheTypedCommand)
{
  RecordingHandler handler;
  ASSERT_TRUE(begin(handler));
  // Read while the edit runs, so the check below can try to open the edit profile after the edit
  // has ended.
  const KyDbObjectId profileId = handler.componentIds()[0];
  clickAndRun(QorUiDlgInPlaceEditBasic::kDiscard, QorUiDlgInPlaceEditBasic::kDiscardCommand);
  EXPECT_FALSE(running());
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(KyDbOpenGuard<KyDbObject>(profileId, KyDbOpenMode::eForRead))
      << "the edit profile went with the edit";
}

TEST_F(QorInplaceEditHandlerTest, SelectPicksTheEditsObjects)
{
  RecordingHandler handler;
  ASSERT_TRUE(begin(handler));
  // Beginning the edit already picked its first component. Clearing the selection makes sure that
  // what is read below was picked by the button.
  kyedSSSetFirst(nullptr, nullptr);
  std::string output, error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"window", "In-Place Edit"}, output, error));
  ASSERT_TRUE(KyWinDriver::instance().perform(
      {"click", std::to_string(QorUiDlgInPlaceEditBasic::kSelect)}, output, error));
  std::vector<KyDbObjectId> picked;
  ASSERT_EQ(kyedGetCurrentSelectionSet(picked), kKyEdNormal);
  EXPECT_EQ(picked, std::vector<KyDbObjectId>(handler.componentIds().begin(),
                                              handler.componentIds().end()));
  // Select works at once, whereas Save and Discard type a command to be run.
  EXPECT_FALSE(mDocument->hasQueuedText());
}

TEST_F(QorInplaceEditHandlerTest, ClosingTheDrawingClosesTheDialog)
{
  RecordingHandler handler;
  ASSERT_TRUE(begin(handler));
  ASSERT_NE(dialog(), nullptr);
  // Taken before the close, since dialog() could not be asked through a closed drawing's database.
  const HWND window = dialog()->m_hWnd;
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(mDocument), Kymo::eOk);
  EXPECT_FALSE(IsWindow(window));
  // Tells TearDown that there is no database left to end edits in.
  mDb = nullptr;
}

TEST_F(QorInplaceEditHandlerTest, TheDialogsDumpMatchesItsGolden)
{
  RecordingHandler handler;
  ASSERT_TRUE(begin(handler));
  ASSERT_NE(dialog(), nullptr);
  const std::string made = KyWinDriver::instance().dump(dialog()->m_hWnd);
  const std::filesystem::path golden =
      std::filesystem::path(QOR_GRIPUI_GOLDEN) / "inplace-edit-dialog.txt";
  // With the variable set, the file is rewritten from this run and then read back, so the
  // comparison passes. The temporary stream closes at the end of its statement, before the file is
  // opened for reading. Both sides are binary, so line ends are compared as they are.
  if (std::getenv("QOR_UPDATE_GOLDEN"))
    std::ofstream(golden, std::ios::binary) << made;
  std::ifstream in(golden, std::ios::binary);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(made, kept.str());
}

// The menu starts with two items. itemsLeft is 1 when the tested item was removed, and greyed is
// looked at only when it is still there.
struct MenuCase {
  const char* name;
  bool shown;
  bool editRunning;
  bool longTransaction;
  int itemsLeft;
  bool greyed;
};
// The first row hides the item while an edit is running, which shows that hiding wins over
// greying. The last two grey it for separate reasons, so neither can cover for the other.
const MenuCase kMenuCases[] = {
    {"AHiddenItemIsRemovedNotGreyed", false, true, false, 1, false},
    {"AFreeDrawingLeavesItEnabled", true, false, false, 2, false},
    {"ARunningEditGreysIt", true, true, false, 2, true},
    {"ALongTransactionGreysIt", true, false, true, 2, true},
};
class QorInplaceEditMenuItem : public QorInplaceEditHandlerTest,
                               public ::testing::WithParamInterface<MenuCase> {};

TEST_P(QorInplaceEditMenuItem, TheItemFollowsTheDrawing)
{
  // Two distinct ids. The other item goes in first, so it must be found at position 0 whether or
  // not the tested one was removed.
  constexpr UINT kItem = 4711, kOther = 4712;
  const MenuCase& c = GetParam();
  RecordingHandler handler;
  if (c.editRunning) {
    ASSERT_TRUE(begin(handler));
  }
  // Declared outside the branch because the id is needed again at the end to abort the
  // transaction.
  KyDbObjectId transaction;
  KyDbIdMapping copies(mDb, KyDb::kDcCopy);
  if (c.longTransaction) {
    ASSERT_EQ(kyapLongTransactionManagerPtr()->checkOut(transaction, {mBoxId}, mDb->modelSpaceId(),
                                                        copies),
              Kymo::eOk);
  }
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, kOther, "Other");
  menu.AppendMenu(MF_STRING, kItem, "Edit in place");
  qorPrepareInplaceEditMenuItem(&menu, mBoxId, c.shown, kItem);
  EXPECT_EQ(int(menu.GetMenuItemCount()), c.itemsLeft);
  EXPECT_EQ(menu.GetMenuItemID(0), kOther);
  // For an item that is gone GetMenuState answers -1, which has every bit set and would read as
  // greyed.
  if (c.itemsLeft == 2) {
    EXPECT_EQ((menu.GetMenuState(kItem, MF_BYCOMMAND) & MF_GRAYED) != 0, c.greyed);
  }
  qorPrepareInplaceEditMenuItem(nullptr, mBoxId, false, kItem); // no menu: nothing
  menu.DestroyMenu();
  // The checked-out box is given back before the fixture takes the drawing down.
  if (c.longTransaction)
    kyapLongTransactionManagerPtr()->abortLongTransaction(transaction);
}
INSTANTIATE_TEST_SUITE_P(Items, QorInplaceEditMenuItem, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
