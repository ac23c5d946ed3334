// QorDimStyleDialogTest.h - a test of the dimension style editor and sheet,
// driven through the window-system stand-in, on a drawing of its own that
// holds the standard style.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorTazmirApp.h"
#include "QorUiCmd.h"
#include "QorUiCmdDimension.h"
#include "QorUiPsDimStyle.h"
#include "QorZelmModuleTest.h"

/// A group that takes, or only hears of, every dimension style dictionary offered.
class OfferedGroup : public QorUiCmd {
public:
  explicit OfferedGroup(bool takes) : mTakes(takes) {}
  bool editDictionary(QorDict* dictionary, CWnd*, bool*) override
  {
    offered.push_back(dictionary ? dictionary->isA() : nullptr);
    return mTakes;
  }
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.push_back(QorDictDimensionStyle::desc());
  }
  std::vector<const KyRxClass*> offered;

private:
  bool mTakes;
};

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
  /// A group of the style over three points along x, its line at y -800.
  KyDbObjectId addGroup(KyDbObjectId style)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorDimCreateGroup({0, -800, 0}, KyGeVector3d::kXAxis, style, "DIMLINE", id),
              Kymo::eOk);
    EXPECT_EQ(qorDimAddPointsToChains(id, -1, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}), Kymo::eOk);
    mOutput.take();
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
