// QorUiDlgDimTextChangeFixture.h - the dimension text dialog opened over a
// record and a hide-all flag of the test's own, as the prompt opens it, and
// driven as a user drives it.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbDimensionStyle.h"
#include "QorDimChains.h"
#include "QorPromptTestInput.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgDimTextChange.h"
#include "QorZelmModuleTest.h"

/// The answers of the prompt beside the dialog: "@" lets the user act in
/// the dialog (the next action), then the prompt reads what the dialog sent.
class DialogInput : public QorPromptTestInput {
public:
  DialogInput(std::deque<std::string> answers, std::deque<std::function<void()>> user,
              KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mUser(std::move(user)), mDocument(document)
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    std::optional<std::string> given = QorPromptTestInput::answer(prompt);
    if (given != "@" || mUser.empty())
      return given;
    mUser.front()();
    mUser.pop_front();
    if (!mDocument->hasQueuedText())
      return std::string("\x1b");
    const std::string queued = mDocument->takeQueuedText();
    return queued.substr(0, queued.find('\n'));
  }

private:
  std::deque<std::function<void()>> mUser;
  KyApDocument* mDocument;
};

class QorUiDlgDimTextChangeTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("dialog.qdf");
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    if (mDialog && IsWindow(mDialog->m_hWnd))
      mDialog->DestroyWindow();
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  void open()
  {
    mDialog = new QorUiDlgDimTextChange(&mRecord, &mHideAll);
    ASSERT_TRUE(mDialog->createModeless());
    mDialog->resetControls();
    mDialog->setDimensionStyle(mDocument->database()->dimstyle());
    mDialog->setMeasuredValue(3000.0);
    mDialog->loadFromRecord();
    mDialog->ShowWindow(SW_SHOW);
  }
  /// A group of one dimension, 0 to 3000, its text picked at 1500,-1300.
  void placeGroup(KyDbObjectId& group)
  {
    ASSERT_EQ(qorDimCreateGroup({0, -800, 0}, KyGeVector3d::kXAxis,
                                qorDefaultDimensionStyle(mDocument->database()), "DIMLINE", group),
              Kymo::eOk);
    ASSERT_EQ(qorDimAddPointsToChains(group, -1, {{0, 0, 0}, {3000, 0, 0}}), Kymo::eOk);
  }
  void act(const KyWinAction& action)
  {
    std::string output, error;
    EXPECT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  /// Types into a field and moves on, as a user leaves it.
  void type(int box, const std::string& text)
  {
    act({"set", std::to_string(box), text});
    act({"key", "Tab"});
  }
  /// Types into a field and leaves it, answering the warning box if one
  /// comes: what the boxes said.
  std::string typeAnsweringTheWarning(int box, const std::string& typed)
  {
    KyWinScript().answer("ok");
    testing::internal::CaptureStdout();
    type(box, typed);
    const std::string said = testing::internal::GetCapturedStdout();
    KyWinDriver::instance().reset();
    return said;
  }
  std::string text(int control) const { return mDialog->GetDlgItemText(control); }
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mDialog->m_hWnd, control)); }
  std::string queued() const
  {
    return mDocument->hasQueuedText() ? mDocument->takeQueuedText() : std::string();
  }

  KyApDocument* mDocument = nullptr;
  QorUiDlgDimTextChange* mDialog = nullptr;
  QorDimensionTextOverride mRecord;
  bool mHideAll = false;
};
