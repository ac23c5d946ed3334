// QorUiPpDimStyleChainsModifiedTest.cpp - the chains page of the dimension
// style sheet tells the sheet it was changed on every step of its spin, also one held at 1 or 10,
// and when the focus merely leaves its box; opening the page alone changes nothing.
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorDbDimensionStyle.h"
#include "QorSheetSteps.h"
#include "QorUiPsDimStyle.h"
#include "QorZelmModuleTest.h"

namespace {

using Chains = QorUiPpDimStyleChains;

/// The sheet, counting the changes its pages report.
class ChangeCountingSheet : public QorUiPsDimStyle {
public:
  using QorUiPsDimStyle::QorUiPsDimStyle;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == PSM_CHANGED)
      ++changes;
    return QorUiPsDimStyle::WindowProc(message, wParam, lParam);
  }
  int changes = 0;
};

class QorUiPpDimStyleChainsModifiedTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mStyle = qorDefaultDimensionStyle(kyDocManagerPtr()->newDocument("chains.qdf")->database());
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  void setChains(int count)
  {
    KyDbOpenGuard<QorDbDimensionStyle> open(mStyle, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->setChainCount(count), Kymo::eOk);
  }
  int chains() const
  {
    KyDbOpenGuard<QorDbDimensionStyle> open(mStyle, KyDbOpenMode::eForRead);
    return open ? open->chainCount() : -1;
  }
  /// The sheet on its Chains tab, the steps made as they come due, then Cancel.
  void drive(std::vector<QorSheetStep> steps)
  {
    ChangeCountingSheet sheet(nullptr, {mStyle});
    mSheet = &sheet;
    EXPECT_EQ(qorRunSheetSteps(sheet, "Chains", std::move(steps), IDCANCEL), IDCANCEL);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    mSheet = nullptr;
  }
  /// Notes how many changes the sheet has heard of.
  QorSheetStep countChanges(std::vector<int>& seen)
  {
    return qorSheetLook([this, &seen] { seen.push_back(mSheet->changes); });
  }

  KyDbObjectId mStyle;
  ChangeCountingSheet* mSheet = nullptr;
};

TEST_F(QorUiPpDimStyleChainsModifiedTest, EveryStepOfTheSpinChangesThePageAlsoAtItsLimits)
{
  // The spin's up arrow counts up: its notification's delta is below 0.
  const struct {
    const char* name;
    int before;
    const char* arrow;
  } cases[] = {
      {"up at 10, held", 10, "4,2"},
      {"down at 1, held", 1, "4,15"},
      {"up from 4", 4, "4,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setChains(c.before);
    std::vector<int> changes;
    drive({countChanges(changes), qorSheetAct({"mouse", std::to_string(Chains::kSpin), c.arrow}),
           countChanges(changes)});
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_GT(changes[1], changes[0]) << "the step told the sheet";
    EXPECT_EQ(chains(), c.before) << "Cancel puts the count back";
  }
}

TEST_F(QorUiPpDimStyleChainsModifiedTest, TheFocusLeavingTheBoxChangesThePage)
{
  setChains(3);
  std::vector<int> changes;
  drive({countChanges(changes), qorSheetAct({"mouse", std::to_string(Chains::kChainBox), "2,2"}),
         countChanges(changes), qorSheetAct({"mouse", std::to_string(Chains::kPicture), "2,2"}),
         countChanges(changes)});
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1], changes[0]) << "a click into the box changes nothing";
  EXPECT_GT(changes[2], changes[1]) << "leaving the box told the sheet";
  EXPECT_EQ(chains(), 3);
}

} // namespace
