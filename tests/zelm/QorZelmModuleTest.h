// QorZelmModuleTest.h - a test that loads the regional plug-in as the host
// loads it; every module goes at the end.
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyEdEditor.h"
#include "QorDbVarsQdfSetup.h"
#include "QorPanelsModuleTest.h"
#include "QorPromptTestInput.h"
#include "QorTazmirApp.h"

class QorZelmModuleTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
    mOutput.take();
  }
  /// Runs the command with the answers typed: what it printed; what it
  /// asked stays in `mAsked`.
  std::string run(const char* name, std::deque<std::string> answers)
  {
    QorPromptTestInput input(std::move(answers));
    runCommand(name);
    mAsked = input.asked;
    return mOutput.take();
  }
  /// How many of the prompts asked hold the text.
  std::size_t askedContaining(const std::string& text) const
  {
    return std::size_t(std::ranges::count_if(
        mAsked, [&](const std::string& asked) { return asked.find(text) != std::string::npos; }));
  }
  /// The editor tells its reactors that the command (as typed) starts.
  static void commandStarts(const char* name)
  {
    kyedEditor()->fire([name](KyEditorReactor& r) { r.commandWillStart(name); });
  }
  /// Marks the current drawing as saved by a newer release of the family.
  static void markNewer()
  {
    KyDbDatabase* drawing = kyDocManagerPtr()->curDocument()->database();
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing);
    ASSERT_NE(setUp, nullptr);
    KyDbQdfMemoryFiler newer(KyDb::kFileFiler, drawing);
    setUp->QorDbVars::qdfOutFields(&newer);
    newer.writeInt16(42);
    newer.rewind();
    setUp->qdfInFields(&newer);
    setUp->close();
    ASSERT_TRUE(qorWorkingDbIsFromNewerRelease());
  }

  std::vector<std::string> mAsked;
};
