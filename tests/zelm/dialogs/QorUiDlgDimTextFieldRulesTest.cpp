// QorUiDlgDimTextFieldRulesTest.cpp - the rules a user meets typing into the
// dimension text dialog: the numbers at both ends of the allowed range, the
// warning and the field shown anew when an entry is refused, and the
// underline that a refused entry takes from a text without override.
#include <functional>
#include <string>

#include "QorUiDlgDimTextChangeFixture.h"

namespace {

using Dialog = QorUiDlgDimTextChange;

// Makes a record of kind kText. The prefix, suffix and the rest keep their defaults, so a case
// sets only what it is about.
QorDimensionTextOverride textOverride(const std::string& text, bool underlined)
{
  QorDimensionTextOverride record;
  record.kind = QorDimensionTextOverride::kText;
  record.text = text;
  record.underline = underlined ? 1 : 0;
  return record;
}

struct RangeCase {
  const char* name;
  std::string typed;
  int status;
};

// Both ends of the range belong to it: 1000000 and -1000000 are taken, and half a unit beyond
// either is refused. "0" is a number like the others and not an empty entry, so it replaces the
// measured value.
TEST_F(QorUiDlgDimTextChangeTest, NumbersAreTakenUpToAMillionEitherWay)
{
  const RangeCase cases[] = {
      {"the top of the range", "1000000", Dialog::kChanged},
      {"just above the top", "1000000.5", Dialog::kRefused},
      {"the bottom of the range", "-1000000", Dialog::kChanged},
      {"just below the bottom", "-1000000.5", Dialog::kRefused},
      {"zero", "0", Dialog::kChanged},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record belongs to the fixture and outlives the dialog, so it is emptied here; otherwise
    // a number taken in one case would be the starting point of the next.
    mRecord = {};
    open();
    EXPECT_EQ(mDialog->commitText(c.typed), c.status);
    // Starting from an empty record, a refused entry must leave the kind at kNone and the dialog
    // unmodified, so one flag decides both checks below.
    const bool taken = c.status == Dialog::kChanged;
    EXPECT_EQ(mRecord.kind,
              taken ? QorDimensionTextOverride::kNumber : QorDimensionTextOverride::kNone);
    EXPECT_EQ(mDialog->isModified(), taken);
    mDialog->DestroyWindow();
    mDialog = nullptr;
  }
}

struct RefusedCase {
  const char* name;
  int box;
  std::string typed;
  // Part of the message expected from the warning box, searched for in the captured output.
  std::string warning;
};

TEST_F(QorUiDlgDimTextChangeTest, ARefusedFieldWarnsAndShowsTheRecordAgain)
{
  const RefusedCase cases[] = {
      {"a text of 1025 characters", Dialog::kTextBox, std::string(1025, 'x'),
       "A text may have at most 1024 characters."},
      {"a number out of range", Dialog::kTextBox, "2000000",
       "The value must lie between -1,000,000 and 1,000,000."},
      {"a prefix of 1025 characters", Dialog::kPrefixBox, std::string(1025, 'p'),
       "A text may have at most 1024 characters."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    mRecord = textOverride("approx.", false);
    // Text and prefix are both filled, so a refusal in one field also shows that the other was
    // left alone.
    mRecord.prefix = "ca. ";
    open();
    // Read after open(), so it is the field as the dialog itself shows the record, and the refused
    // entry must give way to exactly this.
    const std::string before = text(c.box);
    EXPECT_NE(typeAnsweringTheWarning(c.box, c.typed).find(c.warning), std::string::npos);
    EXPECT_EQ(text(c.box), before) << "the field shows the record again";
    EXPECT_EQ(mRecord.text, "approx.");
    EXPECT_EQ(mRecord.prefix, "ca. ");
    EXPECT_FALSE(mDialog->isModified());
    mDialog->DestroyWindow();
    mDialog = nullptr;
  }
}

struct UnderlineCase {
  const char* name;
  QorDimensionTextOverride before;
  std::string typed;
  bool underlined;
  // Whether the underline check is still enabled afterwards.
  bool offered;
  bool modified;
};

// A refused entry has two outcomes. Typing 2000000 over the underlined measured value clears the
// underline, disables its check and counts as a change, although the number was not taken. A text
// of 1025 characters over the underlined "approx." leaves the underline in place and the dialog
// unmodified.
TEST_F(QorUiDlgDimTextChangeTest, ARefusedEntryOverTheMeasuredValueTakesItsUnderlineAway)
{
  // The kind stays at its default, so this is the measured value with an underline and no override
  // text.
  QorDimensionTextOverride measured;
  measured.underline = 1;
  const UnderlineCase cases[] = {
      {"a too long text over the measured value", measured, std::string(1025, 'x'), false, false,
       true},
      {"a number out of range over the measured value", measured, "2000000", false, false, true},
      {"a text over the measured value", measured, "about", true, true, true},
      {"another text over a text", textOverride("approx.", true), "about", true, true, true},
      {"a number over a text", textOverride("approx.", true), "1250", true, true, true},
      {"a too long text over a text", textOverride("approx.", true), std::string(1025, 'x'), true,
       true, false},
  };
  for (const UnderlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    mRecord = c.before;
    open();
    // Without this check, a box that was never ticked would pass the cases expecting the underline
    // to be gone.
    ASSERT_EQ(IsDlgButtonChecked(mDialog->m_hWnd, Dialog::kUnderlineCheck), BST_CHECKED);
    // The helper works with or without a warning, so accepted and refused entries share this loop,
    // and what the box said is not needed here.
    typeAnsweringTheWarning(Dialog::kTextBox, c.typed);
    EXPECT_EQ(mRecord.underline != 0, c.underlined);
    EXPECT_EQ(IsDlgButtonChecked(mDialog->m_hWnd, Dialog::kUnderlineCheck) == BST_CHECKED,
              c.underlined);
    EXPECT_EQ(enabled(Dialog::kUnderlineCheck), c.offered);
    EXPECT_EQ(mDialog->isModified(), c.modified);
    mDialog->DestroyWindow();
    mDialog = nullptr;
  }
}

struct RemoveCase {
  const char* name;
  // Run inside the open dialog, just before Remove is clicked.
  std::function<void()> before;
  bool answers;
};

TEST_F(QorUiDlgDimTextChangeTest, RemoveAnswersOnlyForADimensionWithSomethingToRemove)
{
  KyDbObjectId group;
  ASSERT_NO_FATAL_FAILURE(placeGroup(group));
  const RemoveCase cases[] = {
      {"a dimension showing its measured value", [] {}, false},
      {"a dimension with its lines hidden",
       [this] {
         // Hidden lines alone are enough for Remove to answer, with no text, prefix or suffix
         // entered.
         act({"click", std::to_string(Dialog::kHideAllCheck)});
       },
       true},
      {"a dimension with a prefix",
       [this] {
         act({"set", std::to_string(Dialog::kPrefixBox), "ca. "});
         act({"key", "Tab"});
       },
       true},
  };
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool answered = false;
    const auto clickRemove = [&] {
      act({"window", "Dimension Text"});
      c.before();
      act({"click", std::to_string(Dialog::kRemoveButton)});
      // Noted inside the lambda because DialogInput takes the queued text as soon as the lambda
      // returns, so after the command it could no longer be seen.
      answered = mDocument->hasQueuedText();
    };
    // If Remove sends nothing, DialogInput answers "@" with Escape, and the last entry gives one
    // more Escape should the command ask again.
    DialogInput input({"1500,-1300", "@", "\x1b"}, {clickRemove}, mDocument);
    runCommand("QorDimTextOverride");
    EXPECT_EQ(answered, c.answers) << mOutput.take();
  }
}

} // namespace
