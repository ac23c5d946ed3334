// KyAfxPropertySheetTest.cpp - the order in which a sheet tells its pages
// that they come to the front, go to the back and are applied, as the user's
// tab changes, OK and Apply cause it: tables of expected message sequences,
// a page that refuses its values keeping the sheet on that page, the Apply
// button lit by a change and put out by applying, and a modeless sheet that
// goes when it is closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyWinDialogFixture.h"

namespace {

using Log = std::vector<std::string>;

/// A page that says what the sheet asked of it, and refuses when told to.
class KyTestOrderPage : public CPropertyPage {
public:
  KyTestOrderPage(UINT templateId, const char* name, Log& log)
      : CPropertyPage(templateId), mName(name), mLog(log)
  {
  }
  int refuseLeaving = 0; // the next so many OnKillActive answer FALSE
  int refuseApplying = 0;
  BOOL OnSetActive() override
  {
    mLog.push_back(mName + ":SetActive");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override
  {
    // The count drops only while it is above zero, so it never goes negative. With refuseLeaving
    // at 1, the first call reads 1, refuses and leaves 0; the next call stops at the comparison
    // and lets the page go.
    const bool refused = refuseLeaving > 0 && refuseLeaving--;
    mLog.push_back(mName + (refused ? ":KillActive refused" : ":KillActive"));
    // A refusal is answered here without calling the base class handler, so the base does none of
    // its own work for a page that stays.
    return refused ? FALSE : CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override
  {
    const bool refused = refuseApplying > 0 && refuseApplying--;
    mLog.push_back(mName + (refused ? ":Apply refused" : ":Apply"));
    return refused ? FALSE : CPropertyPage::OnApply();
  }
  // Records the call without passing it to the base class, unlike the other three handlers, which
  // pass on every call they don't refuse.
  void OnCancel() override { mLog.push_back(mName + ":Cancel"); }

private:
  std::string mName;
  // A reference to the fixture's log, shared by both pages, so that their messages land in one
  // sequence.
  Log& mLog;
};

class KyAfxPropertySheetTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
  }
  // Must stay declared before the pages: members are built in this order and destroyed in reverse,
  // and both pages hold a reference to it.
  Log log;
  KyTestOrderPage layer{106, "Layer", log};
  KyTestOrderPage display{107, "Display", log};
};

// One row of the table. The two counts go to Layer's refuseLeaving and Display's refuseApplying,
// and result is what DoModal must return.
struct OrderCase {
  const char* name;
  std::vector<KyWinAction> actions;
  int refuseLeavingLayer, refuseApplyingDisplay;
  INT_PTR result;
  Log expected;
};

// The clicks use the standard ids, "1" for OK and "2" for Cancel. In the third row Layer refuses
// to be left, so Display never comes to the front and Cancel reaches Layer alone. In the fourth,
// OK is pressed on Layer: Layer is applied, Display refuses, and the sheet leaves Layer a second
// time to show Display. The sheet is still open then, which is why that row needs a closing click
// on Cancel.
const OrderCase kOrderCases[] = {
    {"okOnTheFirstPage",
     {{"click", "1"}},
     0,
     0,
     IDOK,
     {"Layer:SetActive", "Layer:KillActive", "Layer:Apply"}},
    {"okAfterATabChangeAppliesBothPagesInTheirOrder",
     {{"select", "12320", "Display"}, {"click", "1"}},
     0,
     0,
     IDOK,
     {"Layer:SetActive", "Layer:KillActive", "Display:SetActive", "Display:KillActive",
      "Layer:Apply", "Display:Apply"}},
    {"aPageRefusingToBeLeftKeepsTheSheetOnIt",
     {{"select", "12320", "Display"}, {"click", "2"}},
     1,
     0,
     IDCANCEL,
     {"Layer:SetActive", "Layer:KillActive refused", "Layer:Cancel"}},
    {"aRefusedApplyBringsItsPageToTheFront",
     {{"select", "12320", "Display"}, {"select", "12320", "Layer"}, {"click", "1"}, {"click", "2"}},
     0,
     1,
     IDCANCEL,
     {"Layer:SetActive", "Layer:KillActive", "Display:SetActive", "Display:KillActive",
      "Layer:SetActive", "Layer:KillActive", "Layer:Apply", "Display:Apply refused",
      "Layer:KillActive", "Display:SetActive", "Layer:Cancel", "Display:Cancel"}},
    {"cancelTellsEveryPageMade",
     {{"select", "12320", "Display"}, {"click", "2"}},
     0,
     0,
     IDCANCEL,
     {"Layer:SetActive", "Layer:KillActive", "Display:SetActive", "Layer:Cancel",
      "Display:Cancel"}},
};

class KyAfxPropertySheetOrder : public KyAfxPropertySheetTest,
                                public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KyAfxPropertySheetOrder, PagesAreToldInThisOrder)
{
  const OrderCase& c = GetParam();
  layer.refuseLeaving = c.refuseLeavingLayer;
  display.refuseApplying = c.refuseApplyingDisplay;
  CPropertySheet sheet("Wall properties");
  sheet.AddPage(&layer);
  sheet.AddPage(&display);
  // The actions are queued ahead because DoModal returns only once the sheet has closed. Each row
  // therefore has to end with a click that closes it, and the window action comes first so that
  // the others act on this sheet.
  KyWinDriver::instance().queue({"window", "Wall properties"});
  for (const KyWinAction& action : c.actions)
    KyWinDriver::instance().queue(action);
  EXPECT_EQ(sheet.DoModal(), c.result);
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KyAfxPropertySheetOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyAfxPropertySheetTest, ApplyIsLitByAChangeAndPutOutByApplying)
{
  CPropertySheet sheet("Wall properties");
  sheet.AddPage(&layer);
  sheet.AddPage(&display);
  ASSERT_TRUE(sheet.Create());
  HWND apply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
  ASSERT_NE(apply, nullptr);
  // The steps build on each other: each starts from the state the one before it left. That is why
  // "one of two unchanged" still expects a lit button, since Layer's change from the step before
  // is still standing.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool lit;
  };
  const Step steps[] = {
      {"opened", [] {}, false},
      {"layer changed", [&] { layer.SetModified(); }, true},
      {"layer unchanged again", [&] { layer.SetModified(FALSE); }, false},
      {"both changed",
       [&] {
         layer.SetModified();
         display.SetModified();
       },
       true},
      {"one of two unchanged", [&] { display.SetModified(FALSE); }, true},
      {"applied",
       [&] {
         EXPECT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
         // This act is the fixture's driver call, reached through the captured this, and not the
         // member of Step with the same name. It runs before the loop looks at the button again.
         EXPECT_TRUE(act({"wait", "0"}));
       },
       false},
  };
  for (const Step& step : steps) {
    step.act();
    // Comparing with FALSE turns the BOOL into a bool, so any nonzero answer matches lit.
    EXPECT_EQ(IsWindowEnabled(apply) != FALSE, step.lit) << step.what;
  }
  EXPECT_NE(sheet.m_hWnd, nullptr) << "Apply leaves the sheet open";
  ASSERT_TRUE(sheet.PressButton(PSBTN_OK));
  ASSERT_TRUE(act({"wait", "0"}));
  // The handle can still be read here because the sheet is a local object that outlives its
  // window.
  EXPECT_EQ(sheet.m_hWnd, nullptr) << "OK closes a modeless sheet";
}

} // namespace
