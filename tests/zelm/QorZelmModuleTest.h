// QorZelmModuleTest.h - a test that loads the regional plug-in as the host
// loads it; every module goes at the end.
#pragma once
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyEdEditor.h"
#include "QorDbVarsQdfSetup.h"
#include "QorPanelsModuleTest.h"
#include "QorTazmirApp.h"

class QorZelmModuleTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorZelm40")) << mOutput.take();
    mOutput.take();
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
};
