// QorRmWindowsTest.cpp - dialogs, pages, sheets and menus of the resource
// library find their templates, menus and captions in the module named at
// construction whatever module is current, and give the current one back.
#include <gtest/gtest.h>

#include "KyWinDialogFixture.h"
#include "QorResourceManager.h"
#include "QorRmWindows.h"

namespace {

class QorRmWindowsTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    ASSERT_TRUE(QorResourceManager::attach("QorUiTest", "QorUiTest.res", ""));
    AfxSetResourceHandle(nullptr); // no module current: everything comes from the named one
  }
  void TearDown() override
  {
    QorResourceManager::release("QorUiTest");
    KyWinDialogFixture::TearDown();
  }
};

class QorTestHeightDialog : public QorRmCDialog {
public:
  QorTestHeightDialog() : QorRmCDialog("QorUiTest", 105) {}
  int height = 0;
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1101, height); }
};

TEST_F(QorRmWindowsTest, DialogComesFromItsModuleAndGivesTheCurrentOneBack)
{
  QorTestHeightDialog dialog;
  KyWinScript().dialog(105).set(1101, "2750").click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.height, 2750);
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
  ASSERT_TRUE(dialog.Create(105));
  EXPECT_EQ(kyWinDialogTemplateId(dialog.m_hWnd), 105);
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
  QorRmCDialog lost("NoSuchModule", 105);
  EXPECT_EQ(lost.DoModal(), -1) << "a module without templates makes no dialog";
}

/// A page of the class library itself, counting how often it comes to the front.
class QorTestPlainPage : public CPropertyPage {
public:
  QorTestPlainPage() : CPropertyPage(107) {}
  int shown = 0;
  BOOL OnSetActive() override
  {
    ++shown;
    return TRUE;
  }
};

TEST_F(QorRmWindowsTest, SheetAndPagesTakeTheirCaptionsFromTheModulesTexts)
{
  QorRmCPropertySheet sheet("QorUiTest", 9001);
  QorRmCPropertyPage layer("QorUiTest", 106, 9002);
  QorRmCPropertyPage display("QorUiTest", 107);
  QorTestPlainPage plain; // from the sheet's module while the sheet runs
  sheet.AddPage(&layer);
  sheet.AddPage(&display);
  sheet.AddPage(&plain);
  EXPECT_EQ(layer.GetCaption(), "Layer of the wall");
  EXPECT_EQ(display.GetCaption(), "Display") << "without a text the template's caption";
  KyWinScript()
      .window("Wall properties")
      .select(AFX_IDC_TAB_CONTROL, "Layer of the wall")
      .set(1201, "A-WALL")
      .selectIndex(AFX_IDC_TAB_CONTROL, 2)
      .check(1301)
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(plain.shown, 1) << "the plain page was made and shown";
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

TEST_F(QorRmWindowsTest, MenuLoadsFromItsModule)
{
  QorRmCMenu menu("QorUiTest");
  ASSERT_TRUE(menu.LoadMenu(200));
  EXPECT_EQ(menu.GetSubMenu(1)->GetMenuItemID(0), 110u);
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
  QorRmCMenu current;
  EXPECT_FALSE(current.LoadMenu(200)) << "no module is current";
}

} // namespace
