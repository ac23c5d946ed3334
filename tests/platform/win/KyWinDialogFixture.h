// KyWinDialogFixture.h - a fresh window system with the test module's
// dialogs, a strict scripted user and its actions, for the control tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KyWinDialog.h"
#include "KyWinDriver.h"

class KyWinDialogFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("QOR_RESOURCE_DIR", KY_WIN_TEST_RESOURCES, 1);
    kyWinResetUser();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    kyWinResetUser();
  }
  /// A modeless dialog of the test module; null when it can't be made.
  static HWND open(int templateId, DLGPROC proc)
  {
    return CreateDialogParam(kyWinResourceModule("QorUiTest"), MAKEINTRESOURCE(templateId), nullptr,
                             proc, 0);
  }
  /// Performs an action as the scripted user; `last` keeps its error.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  std::string last;
};
