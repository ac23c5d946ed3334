// QorPanelsModuleTest.h - a test that loads the panel module as the host
// loads it, with a registry of its own; every module goes at the end.
#pragma once
#include "QorPanelsPreferences.h"
#include "QorPanelsServices.h"
#include "QorVerbixModuleTest.h"

class QorPanelsModuleTest : public QorVerbixModuleTest {
protected:
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    linker()->unloadAll();
    QorPanelsServices::restartAfterUnload();
    qorForgetPanelsPreferences();
    QorVerbixModuleTest::TearDown();
  }
};

/// The panel module loaded and a new drawing open as the current document.
class QorPanelsDocumentTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    mDocument = kyDocManagerPtr()->newDocument("plan.qdf");
    mOutput.take();
  }
  QorPanelsServices& services() const { return *QorPanelsServices::instance(); }
  KyApDocument* mDocument = nullptr;
};
