// QorUiDlgDimTextChangeLifetimeTest.cpp - the dimension text dialog over the
// life of its command: the drawing cannot be switched while it is open, its
// notes follow the drawing's three-state setting, and Cancel throws away
// what was typed.
#include <string>

#include "QorUiDlgDimTextChangeFixture.h"
#include "QorZelmDatabaseData.h"

namespace {

using Dialog = QorUiDlgDimTextChange;

// open() builds the dialog through createModeless(), so the test holds a real window whose opening
// switches document activation off and whose destruction switches it on again.
TEST_F(QorUiDlgDimTextChangeTest, TheDrawingStaysActiveWhileTheDialogIsOpen)
{
  ASSERT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled());
  open();
  EXPECT_FALSE(kyDocManagerPtr()->isDocumentActivationEnabled());
  mDialog->DestroyWindow();
  // TearDown reads the window handle through this pointer, so it is cleared once the window has
  // been destroyed.
  mDialog = nullptr;
  EXPECT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled());
}

struct NoteCase {
  const char* name;
  // The value stored in the drawing's settings: 2 hides both notes, while 1 and 0 both show them.
  int threeState;
  bool shown;
};

TEST_F(QorUiDlgDimTextChangeTest, TheNotesShowUnlessTheThreeStateSettingIsOff)
{
  const NoteCase cases[] = {{"off", 2, false}, {"on", 1, true}, {"the other on", 0, true}};
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorZelmDatabaseData* data =
        QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, mDocument->database());
    ASSERT_NE(data, nullptr);
    QorZelmDrawingSettings settings = data->settings();
    settings.threeState = c.threeState;
    ASSERT_EQ(data->setSettings(settings), Kymo::eOk);
    // The settings are stored and their object closed before open(), because the dialog has to
    // find the new value when it is made.
    data->close();
    open();
    for (int note : {int(Dialog::kNoteFirst), int(Dialog::kNoteSecond)})
      EXPECT_EQ(bool(IsWindowVisible(GetDlgItem(mDialog->m_hWnd, note))), c.shown) << note;
    mDialog->DestroyWindow();
    mDialog = nullptr;
  }
}

TEST_F(QorUiDlgDimTextChangeTest, CancelWritesNothingOfWhatWasTyped)
{
  KyDbObjectId group;
  ASSERT_NO_FATAL_FAILURE(placeGroup(group));
  const auto typeAndCancel = [this] {
    act({"window", "Dimension Text"});
    act({"set", std::to_string(Dialog::kTextBox), "approx."});
    // Tab leaves the field and so commits "approx." to the dialog's record. Cancel must therefore
    // drop a change already taken, not just text still standing in the field.
    act({"key", "Tab"});
    act({"click", std::to_string(IDCANCEL)});
  };
  DialogInput input({"1500,-1300", "@"}, {typeAndCancel}, mDocument);
  runCommand("QorDimTextOverride");
  KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
  QorDimensionTextOverride text;
  // The group has a single dimension, and a false answer means that no override was stored for it.
  EXPECT_FALSE(opened->textOverride(0, 0, text)) << mOutput.take();
  EXPECT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled()) << "the dialog is gone";
}

} // namespace
