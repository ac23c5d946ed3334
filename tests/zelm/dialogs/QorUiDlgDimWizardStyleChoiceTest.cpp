// QorUiDlgDimWizardStyleChoiceTest.cpp - the style page of "QorDimWizard":
// which style it starts on, what a choice shows, which plan set names which
// text, and a style the wizard cannot edit kept from going on.
#include <gtest/gtest.h>

#include "QorDbDimensionGroup.h"
#include "QorDbDispRepSet.h"
#include "QorDimWizardTestDrawing.h"
#include "QorDispRepDicts.h"

namespace {

using namespace qor_dim_wizard_test;

constexpr int kPlanUsage = 5, kPlanLowUsage = 33, kPlanHighUsage = 65;

class QorUiDlgDimWizardStyleChoiceTest : public QorDimWizardTestDrawing {
protected:
  /// A style "Zoned" drawn with the host style "Other", of five chains.
  void addZoned()
  {
    mOtherHost = addHostStyle("Other");
    const KyDbObjectId zoned = addStyleDrawnWith("Zoned", mOtherHost);
    KyDbOpenGuard<QorDbDimensionStyle>(zoned, KyDbOpenMode::eForWrite)->setChainCount(5);
  }
  /// The display sets no longer draw dimension groups (all of them, or
  /// those of the usages given).
  void stopDrawingGroups(std::vector<int> usages = {})
  {
    for (std::size_t i = 0; i < mSets.size(); ++i) {
      const bool named = std::ranges::any_of(usages, [&](int usage) {
        return qorGetDispRepSetNameByUsage(mDrawing, std::uint8_t(usage)) == mSetNames[i];
      });
      if (!usages.empty() && !named)
        continue;
      KyDbOpenGuard<QorDbDispRepSet> set(mSets[i], KyDbOpenMode::eForWrite);
      ASSERT_TRUE(set);
      const KyDbObjectIdArray* reps = nullptr;
      ASSERT_EQ(set->getDispRepsFor(QorDbDimensionGroup::desc(), reps), Kymo::eOk);
      for (const KyDbObjectId rep : KyDbObjectIdArray(*reps))
        ASSERT_EQ(set->removeDispRep(rep), Kymo::eOk);
    }
  }
  static std::size_t countOf(const std::string& shown, const std::string& text)
  {
    std::size_t count = 0;
    for (std::size_t at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1))
      ++count;
    return count;
  }
  /// The page as it shows the style "Zoned" chosen.
  std::string shownAfterChoosingZoned()
  {
    return runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).select(Style::kStyleCombo, "Zoned");
      dump();
      s.click(IDCANCEL);
    });
  }
  static void expectPlanTexts(const std::string& shown, const std::vector<std::string>& expected)
  {
    const int texts[] = {Style::kPlanText, Style::kPlanLowText, Style::kPlanHighText};
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NE(lineOf(shown, texts[i]).find("\"" + expected[i] + "\""), std::string::npos)
          << "text " << texts[i] << ": " << lineOf(shown, texts[i]);
  }

  KyDbObjectId mOtherHost;
};

// The list sorts without regard to case: "beta" comes before "Plan 50".
// The page shows what the data answers for it, so the data has it already.
TEST_F(QorUiDlgDimWizardStyleChoiceTest, TheWizardStartsOnTheFirstStyleInNameOrderWhateverItsCase)
{
  const KyDbObjectId beta = addStyleDrawnWith("beta", addHostStyle("Beta host"));
  KyDbOpenGuard<QorDbDimensionStyle>(beta, KyDbOpenMode::eForWrite)->setChainCount(7);
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  EXPECT_NE(lineOf(shown, Style::kStyleCombo).find("\"beta\""), std::string::npos)
      << lineOf(shown, Style::kStyleCombo);
  EXPECT_NE(lineOf(shown, Style::kChainBox).find("\"7\""), std::string::npos)
      << lineOf(shown, Style::kChainBox);
  expectPlanTexts(shown, {"Beta host", "Beta host", "Beta host"});
}

TEST_F(QorUiDlgDimWizardStyleChoiceTest, ChoosingAStyleShowsItsChainsAndItsHostStyles)
{
  addZoned();
  const std::string shown = shownAfterChoosingZoned();
  EXPECT_NE(lineOf(shown, Style::kChainBox).find("\"5\""), std::string::npos)
      << lineOf(shown, Style::kChainBox);
  expectPlanTexts(shown, {"Other", "Other", "Other"});
  EXPECT_EQ(shown.find(qorTazmirLoadString(30842)), std::string::npos) << "a usable style";
  EXPECT_EQ(lineOf(shown, Style::kNextButton).find("disabled"), std::string::npos);
}

// Each plan text names the host style of its own plan set, and only while
// that set draws dimension groups. (A set left without groups while the plan
// set keeps them gets them back from it when the drawing is brought up to
// date, so the plan set is the one always taken away.)
struct PlanTextsCase {
  const char* name;
  std::vector<int> stopped;
  std::vector<std::string> texts;
};

class QorUiDlgDimWizardPlanTextsTest : public QorUiDlgDimWizardStyleChoiceTest,
                                       public testing::WithParamInterface<PlanTextsCase> {};

TEST_P(QorUiDlgDimWizardPlanTextsTest, EachPlanTextNamesTheHostStyleOfItsOwnPlanSet)
{
  addZoned();
  stopDrawingGroups(GetParam().stopped);
  std::vector<std::string> names;
  std::vector<KyDbObjectId> ids;
  QorDimStyleWizardData(mDrawing).getDisplaySets(names, ids);
  ASSERT_EQ(names.size(), 1u) << "one plan set left to draw groups";
  const std::string shown = shownAfterChoosingZoned();
  expectPlanTexts(shown, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    PlanSets, QorUiDlgDimWizardPlanTextsTest,
    testing::Values(
        PlanTextsCase{"OnlyTheLowDetailPlanSet", {kPlanUsage, kPlanHighUsage}, {"", "Other", ""}},
        PlanTextsCase{"OnlyTheHighDetailPlanSet", {kPlanUsage, kPlanLowUsage}, {"", "", "Other"}}),
    [](const testing::TestParamInfo<PlanTextsCase>& info) { return std::string(info.param.name); });

// A style the wizard has no display set to edit for is refused with one
// warning per choice and per Next, and the page stays with Next greyed.
TEST_F(QorUiDlgDimWizardStyleChoiceTest, AStyleWithoutDisplaySetsToEditIsRefused)
{
  addZoned();
  stopDrawingGroups();
  const std::string refused = qorTazmirLoadString(30842);
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate);
    dump();
    s.click(IDOK).answer("ok");
    dump();
    s.select(Style::kStyleCombo, "Zoned").answer("ok");
    dump();
    s.click(IDCANCEL);
  });
  const std::size_t first = shown.find("template=" + std::to_string(Style::kTemplate));
  const std::size_t second = shown.find("template=", first + 1);
  ASSERT_NE(second, std::string::npos) << shown;
  EXPECT_EQ(lineOf(shown.substr(0, second), Style::kNextButton).find("disabled"), std::string::npos)
      << "Next starts enabled";
  EXPECT_NE(lineOf(shown, Style::kNextButton).find("disabled"), std::string::npos)
      << lineOf(shown, Style::kNextButton);
  EXPECT_EQ(countOf(shown, refused), 2u) << shown;
  EXPECT_EQ(shown.find("template=" + std::to_string(LineArrow::kTemplate)), std::string::npos)
      << "the wizard went on";
}

} // namespace
