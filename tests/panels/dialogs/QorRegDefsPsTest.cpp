// QorRegDefsPsTest.cpp - the page a property sheet showed last, brought back
// the next time a sheet of its class opens; a name no page has, no sheet or
// no application leave the first page in front.
#include <gtest/gtest.h>

#include "KyAfxPropertySheet.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorRegDefsPs.h"

namespace {

// Saves the page in front of a property sheet under the sheet's class name and restores it in a
// later sheet of that class. Two small pages and a sheet supply the run-time class names that the
// stored value is built from. A test creates a sheet, saves or plants a page name, and then checks
// which index is in front after a restore. Creating a sheet does not restore anything by itself;
// the restore is a separate call made once the window exists.
class QorTestNamePage : public CPropertyPage {
  DECLARE_DYNAMIC(QorTestNamePage)
public:
  QorTestNamePage() : CPropertyPage(410) {}
  HINSTANCE GetResourceModule() const override { return kyWinResourceModule("QorPanelsTest"); }
};
IMPLEMENT_DYNAMIC(QorTestNamePage, CPropertyPage)

class QorTestSmallPage : public CPropertyPage {
  DECLARE_DYNAMIC(QorTestSmallPage)
public:
  QorTestSmallPage() : CPropertyPage(414) {}
  HINSTANCE GetResourceModule() const override { return kyWinResourceModule("QorPanelsTest"); }
};
IMPLEMENT_DYNAMIC(QorTestSmallPage, CPropertyPage)

class QorTestPagesSheet : public CPropertySheet {
  DECLARE_DYNAMIC(QorTestPagesSheet)
public:
  QorTestPagesSheet() : CPropertySheet("Pages")
  {
    // The order of adding fixes the indices the tests use: the name page is 0, the small page 1.
    AddPage(&name);
    AddPage(&small);
  }
  ~QorTestPagesSheet() override
  {
    // The pages are members and are destroyed before the CPropertySheet base, so the window has to
    // go while they still exist.
    if (GetSafeHwnd())
      DestroyWindow();
  }
  QorTestNamePage name;
  QorTestSmallPage small;
};
IMPLEMENT_DYNAMIC(QorTestPagesSheet, CPropertySheet)

class QorRegDefsPsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  static std::string stored()
  {
    // The key is the sheet's class name followed by "-ActivePage"; the value is the class name of
    // the page.
    return QorRegDefsUi(nullptr, qorPanelsApp(), "PropSheets")
        .getString("QorTestPagesSheet-ActivePage", "");
  }
  QorPanelsResourceDir mResources;
};

TEST_F(QorRegDefsPsTest, TheLastPageComesBackInTheNextSheetOfItsClass)
{
  {
    QorTestPagesSheet sheet;
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Saved through the page, which leads to its parent sheet. The sheet ends with this block, so
    // the next one can learn the page from the stored value alone.
    QorRegDefsPs::saveActivePageOfParent(&sheet.small, qorPanelsApp());
  }
  EXPECT_EQ(stored(), "QorTestSmallPage");
  QorTestPagesSheet again;
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(again.GetActiveIndex(), 0);
  QorRegDefsPs::restoreActivePage(&again, qorPanelsApp());
  EXPECT_EQ(again.GetActiveIndex(), 1);

  // Without an application nothing is read or written.
  ASSERT_TRUE(again.SetActivePage(0));
  // The first page is in front now, so a write would have replaced the stored name of the small
  // page.
  QorRegDefsPs::saveActivePage(&again, nullptr);
  QorRegDefsPs::restoreActivePage(nullptr, qorPanelsApp());
  EXPECT_EQ(stored(), "QorTestSmallPage");
}

TEST_F(QorRegDefsPsTest, ANameNoPageHasLeavesTheFirstPageInFront)
{
  // The first part of a real page's class name. A match by prefix would bring page 1 forward, so
  // this shows that the whole name counts.
  QorRegDefsUi(nullptr, qorPanelsApp(), "PropSheets")
      .setString("QorTestPagesSheet-ActivePage", "QorTestSmall");
  QorTestPagesSheet sheet;
  ASSERT_TRUE(sheet.Create());
  QorRegDefsPs::restoreActivePage(&sheet, qorPanelsApp());
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

} // namespace
