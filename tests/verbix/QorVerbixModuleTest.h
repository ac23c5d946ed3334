// QorVerbixModuleTest.h - a test that loads the command module as the host
// loads it, with a registry of its own; every module goes at the end.
#pragma once
#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "QorCoreModuleTest.h"
#include "QorVerbixServices.h"

class QorVerbixModuleTest : public QorCoreModuleTest {
protected:
  void TearDown() override
  {
    linker()->unloadAll();
    QorVerbixServices::restartAfterUnload();
    QorCoreModuleTest::TearDown();
  }
  static bool load(const char* app)
  {
    return linker()->loadApp(app, KyRx::kOnLoadRequest, true, false);
  }
  /// The host's command of that global name, or null.
  static const KyEdCommand* command(const char* globalName)
  {
    return kyedRegCmds()->lookupGlobalCmd(globalName);
  }
  /// Runs the host's command of that global name; a missing one fails the
  /// test instead of ending the program.
  static void runCommand(const char* globalName)
  {
    const KyEdCommand* found = command(globalName);
    ASSERT_NE(found, nullptr) << globalName;
    kyedRegCmds()->run(*found);
  }
};

/// The command module loaded and a new drawing open as the current document.
class QorVerbixDocumentTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    mOutput.take();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
};
