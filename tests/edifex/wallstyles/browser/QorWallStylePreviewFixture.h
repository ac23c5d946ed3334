// QorWallStylePreviewFixture.h - the component document of a three-component
// style "Layers" (P, Q, R) of the test drawing in a popup window, and the
// preview over it with the base height a new wall has there.
#pragma once
#include <string>

#include "KyWinDriver.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorGsWallStyleViewer.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorWallStyleDocTestData.h"

/// The document over the style, in its popup owner window.
class QorWallStyleDocWindowTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_TRUE(owner.CreateEx(0, "Static", "Preview", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300},
                               nullptr, 0));
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    ASSERT_TRUE(doc.init(&owner, style, drawing()));
  }
  void TearDown() override
  {
    owner.DestroyWindow();
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }

  CWnd owner;
  QorUiDocWallStyleCompBase doc;
  KyDbObjectId style;
};

/// The same with the preview made and shown.
class QorWallStylePreviewTest : public QorWallStyleDocWindowTest {
protected:
  void SetUp() override
  {
    QorWallStyleDocWindowTest::SetUp();
    view = qorTestCreateView<QorGsWallStyleViewer>(owner, doc, RECT{0, 0, 280, 280});
    ASSERT_NE(view, nullptr);
    doc.showCurrentStyle();
    QorDbWall wall;
    wall.setObjectDefaults(drawing());
    height = wall.baseHeight();
  }

  QorGsWallStyleViewer* view = nullptr;
  double height = 0.0;
};
