// QorUiPromptsTest.cpp - the create and modify prompts beside their
// dialogs: what each apply mode does, the modify prompt's one transaction
// (kept, taken back or left open by the loop's result, renewed by an apply
// at once) and the preview entity drawn only for the display regenerations.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyEdInput.h"
#include "KyEdTestInput.h"
#include "KyGiRecorder.h"
#include "KyWinDialog.h"
#include "QorEditBoxDist.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorStreamKymo.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptCreate.h"
#include "QorUiPromptModify.h"

namespace {

/// A modify dialog from the test's template that paints each object it
/// applies to with colour 5 and counts what it loads.
class QorPromptTestModifyDialog : public QorUiDlgObjModify {
public:
  explicit QorPromptTestModifyDialog(const KyDbObjectIdArray& ids)
      : QorUiDlgObjModify(qorPanelsApp(), 401, ids)
  {
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  void defaultSectionName(std::string& out) const override { out = "PromptTestModify"; }
  // Colour 5 is the mark lineColor() finds after a kept change; a new line reports 256. An object
  // that is no entity has no colour to set and is passed over.
  void applyToObject(KyDbObject* object) override
  {
    if (auto* entity = dynamic_cast<KyDbEntity*>(object))
      entity->setColorIndex(5);
  }
  void loadFromObject(KyDbObject*) override { ++loaded; }
  int loaded = 0;
};

/// A modify prompt whose loop runs `loop` and answers `result`.
class QorTestModifyPrompt : public QorUiPromptModify {
public:
  explicit QorTestModifyPrompt(QorPromptTestModifyDialog* dialog)
      : QorUiPromptModify(false), mDialog(dialog)
  {
  }
  // The tests make the dialog with new and leave its window to this prompt. There may be no
  // dialog, and the window may already be gone, so both are checked before it is destroyed.
  ~QorTestModifyPrompt() override
  {
    if (mDialog && IsWindow(mDialog->GetSafeHwnd()))
      mDialog->DestroyWindow();
  }
  // run() calls this after opening its transaction and before settling it, so what a test puts in
  // loop happens inside the open transaction. The result returned here is what run() decides by: 3
  // keeps, 0 takes back, and 7 leaves the transaction open.
  int prompt() override
  {
    if (loop)
      loop(*this);
    return result;
  }
  QorUiDlgObjModify* dialog() override { return mDialog; }
  void onDialogAction() override { ++actions; }
  int result = 0;
  std::function<void(QorTestModifyPrompt&)> loop;
  int actions = 0;

private:
  QorPromptTestModifyDialog* mDialog;
};

/// A create prompt without dialog that counts what it was asked to do.
class QorTestCreatePrompt : public QorUiPromptCreate {
public:
  QorTestCreatePrompt() : QorUiPromptCreate(false) {}
  // The block is drawn so that the recorded picture has something in it; an empty picture then
  // means draw was not reached. shadeMode keeps its -1 in that case.
  void draw(QorStreamKymo* stream) override
  {
    ++drawn;
    shadeMode = stream->shadeMode();
    stream->boundBlock(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 2, 3)));
  }
  int prompt() override { return 0; }
  QorUiDlgObjCreate* dialog() override { return nullptr; }
  void onDialogAction() override { ++actions; }
  void onDialogApply() override { ++applies; }
  int drawn = 0;
  int shadeMode = -1;
  int actions = 0;
  int applies = 0;
};

// Create prompt -----------------------------------------------------------

struct CreateResultCase {
  const char* name;
  int action;
  bool handled;
  int status; // 99: left as it was
  int actions;
  int applies;
};
// Mode 2, for example, sets the status to 3 and calls onDialogApply once; mode 3 sets 2, as mode 1
// does, but calls neither handler. Mode 0 gives status 0 here, whereas the modify prompt gives 3
// for it. Modes 5 and -1 are not handled and leave the status at 99.
const CreateResultCase kCreateResultCases[] = {
    {"okEnds", 0, true, 0, 0, 0},
    {"ownActionGoesOn", 1, true, 2, 1, 0},
    {"applyTakesTheValues", 2, true, 3, 0, 1},
    {"secondActionGoesOn", 3, true, 2, 0, 0},
    {"unknownModeIsNotHandled", 5, false, 99, 0, 0},
    {"noModeYetIsNotHandled", -1, false, 99, 0, 0},
};

class QorUiPromptCreateResults : public QorPanelsDocumentTest,
                                 public ::testing::WithParamInterface<CreateResultCase> {};

TEST_P(QorUiPromptCreateResults, EachApplyModeSetsItsStatusAndRunsItsAction)
{
  const CreateResultCase& c = GetParam();
  QorTestCreatePrompt prompt;
  int status = 99;
  EXPECT_EQ(prompt.handleDialogResult(c.action, &status), c.handled);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(prompt.actions, c.actions);
  EXPECT_EQ(prompt.applies, c.applies);
}

INSTANTIATE_TEST_SUITE_P(Modes, QorUiPromptCreateResults, ::testing::ValuesIn(kCreateResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PreviewCase {
  const char* name;
  KyGiRegenType regenType;
  bool drawn;
  int shadeMode;
};
// The hide or shade command and the shaded display ask for shaded drawing, the standard display
// for wireframe. In the proxy case draw is not reached, so shadeMode is still the -1 it started
// with.
const PreviewCase kPreviewCases[] = {
    {"standardDisplayInWireframe", kKyGiStandardDisplay, true, kQorDrawWireframe},
    {"hideOrShadeShaded", kKyGiHideOrShadeCommand, true, kQorDrawShaded},
    {"shadedDisplayShaded", kKyGiShadedDisplay, true, kQorDrawShaded},
    {"proxyGraphicsNothing", kKyGiSaveWorldDrawForProxy, false, -1},
};

class QorUiPromptPreview : public QorPanelsDocumentTest,
                           public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(QorUiPromptPreview, ThePreviewIsThePromptsDrawingForDisplayRegenerationsOnly)
{
  const PreviewCase& c = GetParam();
  QorTestCreatePrompt prompt;
  KyGiRecorder recorder(mDocument->database(), c.regenType);
  // The prompt's entity stands between the recorder and draw(): depending on the regeneration type
  // it passes the drawing on with a shade mode, or not at all. The prompt is new for each case, so
  // one recording counts exactly 1 or 0.
  const KyGiDisplayList picture = recorder.record(*prompt.entity());
  EXPECT_EQ(prompt.drawn, c.drawn ? 1 : 0);
  EXPECT_EQ(prompt.shadeMode, c.shadeMode);
  EXPECT_EQ(picture.primitives.empty(), !c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Regenerations, QorUiPromptPreview, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Modify prompt -----------------------------------------------------------

struct ModifyResultCase {
  const char* name;
  int action;
  bool handled;
  int status;    // 99: left as it was
  int keepGoing; // 99: left as it was
  int actions;
};
// Modes 0 and 1 both stop the loop, with status 3 to keep and 0 to cancel, the same numbers run()
// decides by. Going on leaves the status alone. Mode 2, which ends a transaction and loads the
// dialog anew, is covered by a run further down.
const ModifyResultCase kModifyResultCases[] = {
    {"okAppliesAndStops", 0, true, 3, 0, 0},
    {"secondButtonCancelsAndStops", 1, true, 0, 0, 0},
    {"ownActionGoesOn", 3, true, 99, 1, 1},
    {"fourGoesOn", 4, true, 99, 1, 0},
    {"unknownModeIsNotHandled", 5, false, 99, 99, 0},
};

class QorUiPromptModifyResults : public QorPanelsDocumentTest,
                                 public ::testing::WithParamInterface<ModifyResultCase> {};

TEST_P(QorUiPromptModifyResults, EachApplyModeSetsStatusAndWhetherTheLoopGoesOn)
{
  const ModifyResultCase& c = GetParam();
  QorTestModifyPrompt prompt(nullptr);
  int status = 99, keepGoing = 99;
  EXPECT_EQ(prompt.handleDialogResult(c.action, &status, &keepGoing), c.handled);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(keepGoing, c.keepGoing);
  EXPECT_EQ(prompt.actions, c.actions);
}

INSTANTIATE_TEST_SUITE_P(Modes, QorUiPromptModifyResults, ::testing::ValuesIn(kModifyResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QorUiPromptModifyRun : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // mLine receives the new line's id. If the append fails, the ASSERT ends the set-up and the
    // test body is not run.
    ASSERT_EQ(qorAppendToCurrentSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)), mLine),
              Kymo::eOk);
  }
  // The line is opened for reading just for this call; the guard closes it again on return. A line
  // that cannot be opened gives -1, which none of the expected colours equals.
  int lineColor() const
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForRead);
    return line ? line->colorIndex() : -1;
  }
  int openTransactions() const
  {
    return mDocument->database()->transactionManager()->numActiveTransactions();
  }
  QorPanelsResourceDir mResources;
  KyDbObjectId mLine;
};

struct ModifyRunCase {
  const char* name;
  int result;
  int color;        // the line's colour after the run
  int transactions; // left open by the run
};
// The line starts at 256. Result 3 applies colour 5 and commits; 0 aborts, so 256 stays; 7 is
// neither, so one transaction is still open when run() returns, and the 256 is read after the test
// has aborted it.
const ModifyRunCase kModifyRunCases[] = {
    {"applyKeepsTheChange", 3, 5, 0},
    {"cancelTakesNothing", 0, 256, 0},
    {"anyOtherResultLeavesTheTransactionToTheCaller", 7, 256, 1},
};

class QorUiPromptModifyRuns : public QorUiPromptModifyRun,
                              public ::testing::WithParamInterface<ModifyRunCase> {};

TEST_P(QorUiPromptModifyRuns, TheLoopsResultDecidesTheTransaction)
{
  const ModifyRunCase& c = GetParam();
  const int before = lineColor();
  ASSERT_EQ(before, 256) << "a new line takes its layer's colour";
  auto* dialog = new QorPromptTestModifyDialog({mLine});
  QorTestModifyPrompt prompt(dialog);
  prompt.result = c.result;
  int openWhilePrompting = -1;
  prompt.loop = [&](QorTestModifyPrompt&) { openWhilePrompting = openTransactions(); };
  EXPECT_EQ(prompt.run(), c.result);
  EXPECT_EQ(openWhilePrompting, 1);
  EXPECT_EQ(dialog->loaded, 1);
  EXPECT_EQ(openTransactions(), c.transactions);
  // The one left open has to be ended here, before the line is read and before another test opens
  // its own.
  if (c.transactions)
    mDocument->database()->transactionManager()->abortTransaction();
  EXPECT_EQ(lineColor(), c.color);
}

INSTANTIATE_TEST_SUITE_P(Results, QorUiPromptModifyRuns, ::testing::ValuesIn(kModifyRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPromptModifyRun, AnApplyAtOnceKeepsItsChangeWhenTheLoopIsCancelledAfter)
{
  auto* dialog = new QorPromptTestModifyDialog({mLine});
  QorTestModifyPrompt prompt(dialog);
  prompt.result = 0;
  int status = 99, keepGoing = 0;
  int openAfterApply = -1;
  prompt.loop = [&](QorTestModifyPrompt& self) {
    // Mode 2 while the loop runs: the change is applied and committed, a new transaction opened
    // and the dialog loaded a second time. The result 0 afterwards aborts just the second
    // transaction, so colour 5 stays. The status keeps its 99, and keepGoing goes from 0 to 1.
    EXPECT_TRUE(self.handleDialogResult(2, &status, &keepGoing));
    openAfterApply = openTransactions();
  };
  prompt.run();
  EXPECT_EQ(status, 99);
  EXPECT_EQ(keepGoing, 1);
  // The apply ended the transaction and opened the next, then loaded the dialog anew.
  EXPECT_EQ(openAfterApply, 1);
  EXPECT_EQ(dialog->loaded, 2);
  EXPECT_EQ(openTransactions(), 0);
  EXPECT_EQ(lineColor(), 5);
}

TEST_F(QorUiPromptModifyRun, WithoutDialogNothingStartsAndTheLoopIsNotRun)
{
  QorTestModifyPrompt prompt(nullptr);
  // Set to 3 so that the 0 answered by run() cannot come from the prompt: without a dialog it
  // returns before asking.
  prompt.result = 3;
  bool ran = false;
  prompt.loop = [&](QorTestModifyPrompt&) { ran = true; };
  EXPECT_EQ(prompt.run(), 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(openTransactions(), 0);
}

// A style named at the modify prompt: a real one ends the loop (the dialog
// then shows it, marked changed); an entry without a style is neither
// listed nor taken.
struct ModifyStyleCase {
  const char* name;
  std::deque<std::string> answers;
  bool chosen;
  int keepGoing;     // 1: as it was
  int valueIndex;    // of the list entry stored; -1: the value left alone
  const char* shown; // said on the command line; empty for nothing
  int current = 0;   // the entry the objects share; -1: none
};

class QorUiPromptModifyStyles : public QorUiPromptModifyRun,
                                public ::testing::WithParamInterface<ModifyStyleCase> {};

TEST_P(QorUiPromptModifyStyles, OnlyARealStyleEndsTheLoopAndMarksTheDialog)
{
  const ModifyStyleCase& c = GetParam();
  // Two different ids that are not null are enough to act as styles here, so the line and layer
  // zero are used. The entry without a style is the one given a null id below.
  const KyDbObjectId standard = mLine, tall = mDocument->database()->layerZero();
  QorStrObjIdList styles;
  styles.append("Standard", standard);
  styles.append("Ghost", KyDbObjectId());
  styles.append("Tall", tall);
  // Kept in the order of the list above, so that valueIndex counts in both: 2 is Tall, and 1 would
  // be Ghost.
  const KyDbObjectId ids[] = {standard, KyDbObjectId(), tall};
  auto* dialog = new QorPromptTestModifyDialog({mLine});
  QorTestModifyPrompt prompt(dialog);
  // Neither 3 nor 0, so run() leaves its transaction open and the test has to abort it after the
  // run.
  prompt.result = 7;
  // modifiedBefore starts as true, so the check for false also fails if the loop was never run.
  bool chosen = false, modifiedBefore = true;
  int keepGoing = 1;
  KyDbObjectId value;
  std::string asked;
  prompt.loop = [&](QorTestModifyPrompt& self) {
    modifiedBefore = dialog->isModified();
    KyEdTestInput input(c.answers);
    chosen = self.promptStyleName(styles, &c.current, &value, &keepGoing, "Style");
    asked = kyedPromptLog().empty() ? "" : kyedPromptLog().front().text;
  };
  prompt.run();
  mDocument->database()->transactionManager()->abortTransaction();
  const std::string said = mOutput.take();
  EXPECT_EQ(chosen, c.chosen);
  EXPECT_EQ(keepGoing, c.keepGoing);
  EXPECT_EQ(value, c.valueIndex < 0 ? KyDbObjectId() : ids[c.valueIndex]);
  EXPECT_FALSE(modifiedBefore);
  EXPECT_EQ(dialog->isModified(), c.chosen);
  EXPECT_NE(asked.find("<Standard>"), std::string::npos) << asked;
  // An empty expectation means that nothing at all may be said, not that the text is left
  // unchecked.
  if (*c.shown)
    EXPECT_NE(said.find(c.shown), std::string::npos) << said;
  else
    EXPECT_EQ(said, "");
  EXPECT_EQ(said.find("\n  Ghost"), std::string::npos) << "listed: " << said;
}

// "tall" finds Tall whatever its case and stores entry 2. "?" prints the two real entries and asks
// again. Ghost is in the list but has no style, so it is refused without a word, while the unknown
// Short is named in the message; both leave keepGoing at 1 and the value null.
const ModifyStyleCase kModifyStyleCases[] = {
    {"aRealStyleEndsTheLoop", {"tall"}, true, 0, 2, ""},
    {"enterTakesTheCurrentStyle", {""}, true, 0, 0, ""},
    {"theListLeavesOutEntriesWithoutStyle", {"?", "Tall"}, true, 0, 2, "  Standard\n  Tall"},
    {"anEntryWithoutStyleIsNotTaken", {"Ghost"}, false, 1, -1, ""},
    {"anUnknownNameIsSaid", {"Short"}, false, 1, -1, "\"Short\""},
    {"objectsSharingNoEntryAreOfferedTheFirst", {""}, true, 0, 0, "", -1},
};

INSTANTIATE_TEST_SUITE_P(Answers, QorUiPromptModifyStyles, ::testing::ValuesIn(kModifyStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
