// QorDimStyleDialogTest.h - a test of the dimension style editor and sheet,
// driven through the window-system stand-in, on a drawing of its own that
// holds the standard style.
#pragma once
#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorDbDimensionStyle.h"
#include "QorTazmirApp.h"
#include "QorUiPsDimStyle.h"
#include "QorZelmModuleTest.h"

class QorDimStyleDialogTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("styles.qdf")->database();
    mStandard = qorDefaultDimensionStyle(mDrawing);
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// A new style of the chains in the drawing (this test's own by default).
  KyDbObjectId addStyle(const char* name, int chains, KyDbDatabase* drawing = nullptr)
  {
    QorDictDimensionStyle styles(drawing ? drawing : mDrawing);
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbDimensionStyle>();
    EXPECT_EQ(style->setChainCount(chains), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  static std::string sheetTitle(const std::string& style)
  {
    return qorTazmirLoadString(QorUiPsDimStyle::kCaption) + " - " + style;
  }
  static bool scriptUsedUp() { return !KyWinDriver::instance().next().has_value(); }

  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mStandard;
};
