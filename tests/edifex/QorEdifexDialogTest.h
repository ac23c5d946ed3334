// QorEdifexDialogTest.h - a drawing test whose dialogs a queued script
// drives: the script starts and ends empty, so no test leaves clicks behind.
#pragma once
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"

class QorEdifexDialogTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
};
