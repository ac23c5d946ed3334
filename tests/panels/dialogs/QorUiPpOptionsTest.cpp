// QorUiPpOptionsTest.cpp - the family's Options tab base in the host's
// Options dialog's place, driven as a user drives it: F1 over a control and the
// tab's own help, with and without the application's help files, and the
// shared icon on a static control.
#include <gtest/gtest.h>

#include "KyAfxControls.h"
#include "KyAfxModule.h"
#include "KyAfxWnd.h"
#include "KyUiDialog.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorUiPpOptions.h"

namespace {

// Serves both as the tab's dialog template and as its help topic, hence "panels.chm#410" in the
// expectations.
constexpr UINT kFamilyTab = 410;
constexpr int kFamilyTabName = 4101;
constexpr int kFamilyTabIcon = 4102;

class FamilyTab : public QorUiPpOptions {
public:
  explicit FamilyTab(QorAppKpx* application) : QorUiPpOptions(application, kFamilyTab) {}
  BOOL OnInitDialog() override
  {
    // The base goes first, so its own initialisation is done before the icon is set.
    QorUiPpOptions::OnInitDialog();
    CStatic icon;
    icon.Attach(::GetDlgItem(m_hWnd, kFamilyTabIcon));
    setStaticIcon(&icon);
    iconShown = icon.GetIcon() != nullptr;
    // The control belongs to the dialog. Without detaching, the local CStatic's destructor would
    // destroy its window.
    icon.Detach();
    return TRUE;
  }
  bool iconShown = false;
};

/// A host window holding one tab of ours, as the Options dialog shows it.
class TabHost : public CKyUiDialog {
public:
  explicit TabHost(QorAppKpx* application) : CKyUiDialog(303), tab(application) {}
  // The window is destroyed here, while the tab member still exists; members are destructed only
  // after this body has run.
  ~TabHost() override
  {
    if (GetSafeHwnd())
      DestroyWindow();
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  bool open()
  {
    // Stays in force until open returns, so both the host and the tab are created with this
    // module's resources.
    const KyAfxResourceScope resources(AppResourceInstance());
    if (!Create(303))
      return false;
    QorRmDialogTemplate t;
    // The tab's template is first fetched in child form into t; if that fails, the tab isn't
    // created and open reports false.
    if (!kyAfxChildTemplate(AppResourceInstance(), kFamilyTab, t) || !tab.CreateIndirect(t, this))
      return false;
    ShowWindow(SW_SHOW);
    tab.ShowWindow(SW_SHOW);
    return true;
  }
  FamilyTab tab;
};

class QorUiPpOptionsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // Taking the requests empties the list, so leftovers from earlier tests can't be counted in
    // this one.
    kyWinTakeHelpRequests();
  }
  // Runs one driver action. The text in last is cleared first, so what a failing assertion prints
  // belongs to this action alone.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  void TearDown() override
  {
    // The help files are set on the application object, which outlives the test, so they are
    // cleared for the next one.
    qorPanelsApp()->setHelpFiles("", "");
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  std::string last;
  QorPanelsResourceDir mResources;
};

struct TabHelpCase {
  const char* name;
  bool withApplication;
  const char* helpFile;
  const char* contextFile;
  std::vector<std::string> requests; // what F1 over the name box opens
};

class QorUiPpOptionsHelp : public QorUiPpOptionsTest,
                           public testing::WithParamInterface<TabHelpCase> {};

TEST_P(QorUiPpOptionsHelp, F1OverAControlOpensItsTopicOrTheTabs)
{
  const TabHelpCase& c = GetParam();
  qorPanelsApp()->setHelpFiles(c.helpFile, c.contextFile);
  // A null application makes the third case: both help files are named, yet F1 must open nothing.
  TabHost host(c.withApplication ? qorPanelsApp() : nullptr);
  ASSERT_TRUE(host.open());
  ASSERT_TRUE(act({"window", "Colour Worksheet"})) << last;
  // Setting the text works on the name box, so the F1 that follows concerns that control: topic
  // 4101 with a context file, the tab's 410 without one.
  ASSERT_TRUE(act({"set", std::to_string(kFamilyTabName), "Walls"})) << last;
  ASSERT_TRUE(act({"key", "F1"})) << last;
  EXPECT_EQ(kyWinTakeHelpRequests(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiPpOptionsHelp,
    testing::Values(
        TabHelpCase{"ContextFileGivesTheControlsTopic",
                    true,
                    "panels.chm",
                    "panels-context.chm",
                    {"panels-context.chm#4101"}},
        TabHelpCase{"WithoutContextFileTheTabsTopic", true, "panels.chm", "", {"panels.chm#410"}},
        TabHelpCase{"NoApplicationNothing", false, "panels.chm", "panels-context.chm", {}}),
    [](const testing::TestParamInfo<TabHelpCase>& info) { return std::string(info.param.name); });

TEST_F(QorUiPpOptionsTest, TheTabsHelpOpensItsTopicAndWithoutAnApplicationNothing)
{
  qorPanelsApp()->setHelpFiles("panels.chm", "");
  FamilyTab tab(qorPanelsApp());
  // The tab has no window here; its help needs only the application and the help id.
  EXPECT_TRUE(tab.showHelp());
  EXPECT_EQ(kyWinTakeHelpRequests(), std::vector<std::string>{"panels.chm#410"});
  EXPECT_EQ(tab.getApplication(), qorPanelsApp());
  EXPECT_EQ(tab.getHelpId(), kFamilyTab);

  FamilyTab orphan(nullptr);
  EXPECT_FALSE(orphan.showHelp());
  // The earlier request was already taken above, so an empty list shows that the orphan tab added
  // none.
  EXPECT_TRUE(kyWinTakeHelpRequests().empty());
}

TEST_F(QorUiPpOptionsTest, TheSharedIconGoesOnTheStaticControl)
{
  TabHost host(qorPanelsApp());
  ASSERT_TRUE(host.open());
  // Filled in by OnInitDialog, which runs while open creates the tab.
  EXPECT_TRUE(host.tab.iconShown);
  // A control that isn't there is left alone.
  QorUiPpOptions::setStaticIcon(nullptr);
  CStatic unmade;
  // A CStatic object with no window behind it must be tolerated just like a null pointer.
  QorUiPpOptions::setStaticIcon(&unmade);
}

} // namespace
