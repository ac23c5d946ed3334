// QorUiDlgDimTextChangeTest.cpp - the dimension text dialog as a user drives
// it: the commits of its fields (a table of typed texts), the long texts
// refused, the checks that disable the fields, the buttons' answers, and
// "QorDimTextOverride" finished from the dialog's OK.
#include <deque>
#include <functional>
#include <string>

#include "QorDbDimensionStyle.h"
#include "QorDimChains.h"
#include "QorPromptTestInput.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgDimTextChange.h"
#include "QorUiDlgDimTextChangeFixture.h"

namespace {

using Dialog = QorUiDlgDimTextChange;

// One call of commitText: the record it starts from, the text given to it, and the status, kind
// and modified flag expected afterwards.
struct CommitCase {
  const char* name;
  QorDimensionTextOverride before;
  std::string typed;
  // 0 means the entry was taken, 340 that the record already held it, 3 that the number is out of
  // range and 160 that the text is too long. An empty entry without an override also gives 0,
  // although nothing changes, so the status alone does not tell whether the record was modified.
  int status;
  // 0 stands for the measured value, 1 for a number and 2 for a text, matching kNone, kNumber and
  // kText.
  int kind;
  bool modified;
};

TEST_F(QorUiDlgDimTextChangeTest, TheTextFieldCommitsNumbersTextsAndTheMeasuredValue)
{
  QorDimensionTextOverride number;
  number.kind = QorDimensionTextOverride::kNumber;
  number.number = 1250.0;
  QorDimensionTextOverride written;
  written.kind = QorDimensionTextOverride::kText;
  written.text = "approx.";
  const CommitCase cases[] = {
      {"empty over an override brings the measured value back", written, "", 0, 0, true},
      {"empty without override changes nothing", {}, "", 0, 0, false},
      {"a number", {}, "1250", 0, 1, true},
      {"the number shown again", number, "", 340, 1, false},
      {"just above the range", {}, "1000000.5", 3, 0, false},
      {"the top of the range", {}, "1000000", 0, 1, true},
      {"a text", {}, "approx.", 0, 2, true},
      {"the same text", written, "approx.", 340, 2, false},
      {"a text over a number", number, "approx.", 0, 2, true},
      {"1025 characters", {}, std::string(1025, 'x'), 160, 0, false},
      {"1024 characters", {}, std::string(1024, 'x'), 0, 2, true},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is filled before open(), since open() loads the controls from it. For the case
    // that starts from the number 1250 with nothing typed, the field's own display is then read
    // back and committed, which must give 340 and leave the dialog unmodified.
    mRecord = c.before;
    open();
    // The number shown is what "the number shown again" types.
    const std::string typed =
        c.typed.empty() && c.before.kind == 1 ? text(Dialog::kTextBox) : c.typed;
    // Calling commitText directly, not through the field, lets the test read the status that a
    // user's entry would not show.
    EXPECT_EQ(mDialog->commitText(typed), c.status);
    EXPECT_EQ(mRecord.kind, c.kind);
    EXPECT_EQ(mDialog->isModified(), c.modified);
    // Each case gets a new dialog, so a modified flag set by one case cannot carry over into the
    // next.
    mDialog->DestroyWindow();
    mDialog = nullptr;
  }
}

TEST_F(QorUiDlgDimTextChangeTest, ARefusedEntryWarnsAndKeepsEarlierChanges)
{
  open();
  type(Dialog::kPrefixBox, "ca. ");
  EXPECT_EQ(mRecord.prefix, "ca. ");
  // The answer is scripted before typing because the warning box comes up while Tab is leaving the
  // field, inside type().
  KyWinScript().answer("ok");
  type(Dialog::kTextBox, "1000001");
  EXPECT_EQ(mRecord.kind, QorDimensionTextOverride::kNone);
  EXPECT_EQ(text(Dialog::kTextBox), "");
  EXPECT_TRUE(mDialog->isModified()) << "the prefix still counts";
  KyWinScript().answer("ok");
  type(Dialog::kSuffixBox, std::string(1025, 's'));
  EXPECT_EQ(mRecord.suffix, "");
  EXPECT_EQ(text(Dialog::kSuffixBox), "");
  // 1025 characters were refused just above and 1024 are taken here, which fixes the limit between
  // the two.
  EXPECT_EQ(mDialog->commitSuffix(std::string(1024, 's')), Dialog::kChanged);
}

TEST_F(QorUiDlgDimTextChangeTest, HideTextAndLinesDisablesEveryFieldAndRemoveStillAnswers)
{
  open();
  EXPECT_TRUE(enabled(Dialog::kTextBox));
  // Hiding the text disables the text field but leaves this check enabled, so the user can still
  // undo it. Hiding everything, further down, disables this check too.
  act({"click", std::to_string(Dialog::kHideTextCheck)});
  EXPECT_EQ(mRecord.visible, 0);
  EXPECT_FALSE(enabled(Dialog::kTextBox));
  EXPECT_TRUE(enabled(Dialog::kHideTextCheck));
  act({"click", std::to_string(Dialog::kHideAllCheck)});
  EXPECT_TRUE(mHideAll);
  for (int control : {int(Dialog::kTextBox), int(Dialog::kUnderlineCheck), int(Dialog::kPrefixBox),
                      int(Dialog::kSuffixBox), int(Dialog::kHideTextCheck)})
    EXPECT_FALSE(enabled(control)) << control;
  // Ticking the checks sends nothing to the prompt. Only the Remove button below queues "DBOX" for
  // the waiting command.
  EXPECT_TRUE(queued().empty());
  act({"click", std::to_string(Dialog::kRemoveButton)});
  EXPECT_EQ(mDialog->answerCode(), Dialog::kRemoveOverride);
  EXPECT_EQ(queued(), "DBOX\n");
}

TEST_F(QorUiDlgDimTextChangeTest, RemoveDoesNothingWithoutOverrideAndTheButtonsAnswer)
{
  open();
  // The record is empty and the hide-all flag is off, so there is nothing to remove: the dialog
  // stays unanswered and the prompt gets no text.
  act({"click", std::to_string(Dialog::kRemoveButton)});
  EXPECT_EQ(mDialog->answerCode(), Dialog::kNotClosed);
  EXPECT_TRUE(queued().empty());
  act({"click", std::to_string(IDCANCEL)});
  EXPECT_EQ(mDialog->answerCode(), Dialog::kCancelled);
  // queued() also takes the text out of the document, so the same check after OK sees only what OK
  // has sent.
  EXPECT_EQ(queued(), "DBOX\n");
  EXPECT_TRUE(IsWindow(mDialog->m_hWnd)) << "the window stays open";
  // OK while the text field has the focus commits it first.
  act({"set", std::to_string(Dialog::kTextBox), "approx."});
  act({"click", std::to_string(IDOK)});
  EXPECT_EQ(mDialog->answerCode(), Dialog::kConfirmed);
  EXPECT_EQ(mRecord.text, "approx.");
  EXPECT_EQ(queued(), "DBOX\n");
}

// The whole path from prompt to drawing: the command asks for a point, the dialog is filled in
// while the prompt waits, and OK sends the text that lets the command write the override.
TEST_F(QorUiDlgDimTextChangeTest, TheDialogVariantWritesWhatItsOkConfirms)
{
  KyDbObjectId group;
  ASSERT_NO_FATAL_FAILURE(placeGroup(group));
  const auto typeAndConfirm = [this] {
    act({"window", "Dimension Text"});
    act({"set", std::to_string(Dialog::kTextBox), "approx."});
    act({"key", "Tab"});
    // No Tab follows, so the suffix field still holds uncommitted text when OK is clicked, and OK
    // has to commit it.
    act({"set", std::to_string(Dialog::kSuffixBox), " m"});
    act({"click", std::to_string(IDOK)});
  };
  // The first answer picks the text of the dimension from 0 to 3000 at its middle, x 1500. "@"
  // then runs typeAndConfirm and hands the prompt the queued "DBOX" without its line end.
  DialogInput input({"1500,-1300", "@"}, {typeAndConfirm}, mDocument);
  runCommand("QorDimTextOverride");
  KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
  QorDimensionTextOverride text;
  ASSERT_TRUE(opened->textOverride(0, 0, text)) << mOutput.take();
  EXPECT_EQ(text.text, "approx.");
  EXPECT_EQ(text.suffix, " m");
  // The drawn text joins the parts: "approx." in place of the measured value, then the suffix "
  // m", gives "approx. m".
  EXPECT_EQ(QorDimGroupUpdater(*opened).textRecords(0)[0].text, "approx. m");
}

TEST_F(QorUiDlgDimTextChangeTest, EachClickOfTheUnderlineCheckTurnsTheUnderlineOver)
{
  const struct {
    const char* name;
    int clicks;
    bool underlined;
  } cases[] = {{"clicked once", 1, true}, {"clicked twice", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId group;
    ASSERT_NO_FATAL_FAILURE(placeGroup(group));
    // The number of clicks is copied into the lambda, which runs later, when the prompt reaches
    // "@" inside runCommand.
    const auto typeAndUnderline = [this, clicks = c.clicks] {
      act({"window", "Dimension Text"});
      act({"set", std::to_string(Dialog::kTextBox), "approx."});
      // The text is committed before the check is clicked, so the underline belongs to a text
      // override and not to the measured value.
      act({"key", "Tab"});
      for (int i = 0; i < clicks; ++i)
        act({"click", std::to_string(Dialog::kUnderlineCheck)});
      act({"click", std::to_string(IDOK)});
    };
    DialogInput input({"1500,-1300", "@"}, {typeAndUnderline}, mDocument);
    runCommand("QorDimTextOverride");
    // Opened for writing, unlike in the other tests, because the group is erased at the end of the
    // case.
    KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForWrite);
    QorDimensionTextOverride text;
    ASSERT_TRUE(opened->textOverride(0, 0, text)) << mOutput.take();
    EXPECT_EQ(text.underline != 0, c.underlined);
    opened->erase(); // the next case picks a group of its own there
  }
}

} // namespace
