// QorUiPpWallStyleComponentsChoicesTest.cpp - what the components page keeps
// of the user's choices: the pane minimums come back as stored, the
// AutoOffset switch clicked on makes a new copy abut the component before
// it, and with several wall styles selected only the first is edited.
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorWallStyleDocTestData.h"

namespace {

using Page = QorUiPpWallStyleComponentsEx;

class PageChoices : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  QorRegDefsUi settings() const
  {
    return QorRegDefsUi(drawing(), qorEdifexApp(), "WallStyleComponentPropPage");
  }
  /// The sheet over the styles with the page, the user's actions queued.
  INT_PTR runSheet(const std::vector<KyDbObjectId>& styles, std::vector<KyWinAction> actions)
  {
    for (KyWinAction& action : actions)
      KyWinDriver::instance().queue(std::move(action));
    QorUiPsStyleBased sheet(qorEdifexApp(), 6884, nullptr, "WALLSTYLE", styles, 0, 3);
    sheet.addObjectPage(new Page);
    sheet.addCustomPages();
    return sheet.DoModal();
  }
  double edgeBase(int index) const
  {
    return qorTestComponentAt(style, index).edgeOffset().baseValue();
  }

  KyDbObjectId style;
};

TEST_F(PageChoices, TheStoredPaneMinimumsComeBack)
{
  settings().setInt("PaneWidth", 120);
  settings().setInt("PaneWidthMin", 20);
  settings().setInt("PaneHeightMin", 15);
  ASSERT_EQ(runSheet({style}, {{"key", "Enter"}}), IDOK);
  EXPECT_EQ(settings().getInt("PaneWidth", -7), 120);
  EXPECT_EQ(settings().getInt("PaneWidthMin", -7), 20);
  EXPECT_EQ(settings().getInt("PaneHeightMin", -7), 15);
}

struct AutoOffsetCase {
  const char* name;
  std::vector<std::string> clicks;
  bool on;
  /// The edge offset of the component the copy was made of.
  double copiedEdge;
};

class PageAutoOffset : public PageChoices, public testing::WithParamInterface<AutoOffsetCase> {};

TEST_P(PageAutoOffset, TheSwitchDecidesWhetherACopyAbutsTheComponentBefore)
{
  const AutoOffsetCase& c = GetParam();
  std::vector<KyWinAction> actions;
  for (const std::string& id : c.clicks)
    actions.push_back({"click", id});
  actions.push_back({"click", std::to_string(Page::kAdd)});
  actions.push_back({"click", std::to_string(IDOK)});
  ASSERT_EQ(runSheet({style}, std::move(actions)), IDOK);
  EXPECT_EQ(qorTestComponentNames(style), "PPQR");
  // P (edge 0, width 5) copied after itself: with the switch on it sits on its copy.
  EXPECT_EQ(edgeBase(0), c.copiedEdge);
  EXPECT_EQ(settings().getBool("AutoOffset", !c.on), c.on);
}

const std::string kSwitch = std::to_string(Page::kAutoOffset);

INSTANTIATE_TEST_SUITE_P(Clicks, PageAutoOffset,
                         testing::Values(AutoOffsetCase{"Off", {}, false, 0.0},
                                         AutoOffsetCase{"ClickedOn", {kSwitch}, true, 5.0},
                                         AutoOffsetCase{
                                             "ClickedOnAndOff", {kSwitch, kSwitch}, false, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageChoices, WithSeveralStylesOnlyTheFirstIsEdited)
{
  const KyDbObjectId second = qorTestAddStyle(drawing(), "Brick", "XY");
  ASSERT_EQ(runSheet({style, second},
                     {{"click", std::to_string(Page::kAdd)}, {"click", std::to_string(IDOK)}}),
            IDOK);
  EXPECT_EQ(qorTestComponentNames(style), "PPQR");
  EXPECT_EQ(qorTestComponentNames(second), "XY");
}

} // namespace
