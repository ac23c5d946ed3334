// QorPanelsAppTest.cpp - the panel module loaded as the host loads it: its
// prerequisites, services shared by dependants, per-document packets and
// panes, and an unload that leaves nothing behind.
#include <gtest/gtest.h>

#include "KyAfxModule.h"
#include "KyEdStatusBar.h"
#include "KyRxDictionary.h"
#include "KyWinGdiplus.h"
#include "QorDocumentDataQorPanels.h"
#include "QorPanelsApp.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsStatusBarPanes.h"

namespace {

using QorPanelsAppTest = QorPanelsModuleTest;

// Follows one load, a repeated load and one unload, and compares the shared counters with their
// values from before, since panes and GDI+ sessions may already exist.
TEST_F(QorPanelsAppTest, LoadingTwiceBuildsTheServicesOnceAndUnloadLeavesNothing)
{
  // Opened before the module loads, so its packet and panes can only come from the load going
  // through the documents already open.
  KyApDocument* document = kyDocManagerPtr()->newDocument("plan.qdf");
  KyApStatusBar* bar = kyedDrawingStatusBar(document);
  const int panesBefore = bar->GetPaneCount();
  const int sessionsBefore = kyGdiplusSessions();

  ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  for (const char* required : {"QorCore40", "QorVerbix40", "KymoBlock"})
    EXPECT_TRUE(linker()->isAppLoaded(required)) << required;
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(kyrxServiceIsRegistered("QorPanelsServices"));
  EXPECT_EQ(services->dependencyCount(), 1);
  EXPECT_NE(services->docReactor(), nullptr);
  EXPECT_EQ(QorCoreServices::guiServices(), qorPanelsEditorServices());
  EXPECT_NE(qorPanelsApp()->gdiplusToken(), 0u);
  EXPECT_EQ(kyGdiplusSessions(), sessionsBefore + 1);
  EXPECT_EQ(kyAfxDynLinkLibraryCount("QorPanels40"), 1);
  // A document open before the load gets its packet and panes too.
  EXPECT_NE(services->documentData(document), nullptr);
  EXPECT_EQ(bar->GetPaneCount(), panesBefore + 3);

  // Loading again succeeds but adds no dependant. If the count rose to 2 here, the single unload
  // below would leave the services registered.
  ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  EXPECT_EQ(QorPanelsServices::existingInstance(), services);
  EXPECT_EQ(services->dependencyCount(), 1);
  EXPECT_EQ(bar->GetPaneCount(), panesBefore + 3);

  ASSERT_TRUE(linker()->unloadApp("QorPanels40", false)) << mOutput.take();
  EXPECT_FALSE(kyrxServiceIsRegistered("QorPanelsServices"));
  EXPECT_EQ(QorPanelsServices::existingInstance(), nullptr);
  EXPECT_EQ(QorCoreServices::guiServices(), nullptr);
  EXPECT_EQ(qorPanelsEditorServices(), nullptr);
  EXPECT_EQ(kyGdiplusSessions(), sessionsBefore);
  // Unloading takes the prerequisite along as well, since nothing else in this test has asked for
  // it.
  EXPECT_FALSE(linker()->isAppLoaded("KymoBlock"));
  EXPECT_EQ(bar->GetPaneCount(), panesBefore) << "the panes left the bar";
  EXPECT_EQ(qorFindDocumentDataMgr("QorPanels40"), nullptr);
}

// The dependency count runs 1 after the load, 2 after create, 1 after remove, and the unload takes
// the last one. Services, registration and grip resources must survive every step but the final
// one.
TEST_F(QorPanelsAppTest, ASecondDependantSharesTheServicesUntilTheLastLetsGo)
{
  ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  // Returns 0 for a further dependant too; the existing instance is kept and only its count rises.
  ASSERT_EQ(QorPanelsServices::create(qorPanelsApp()), 0);
  EXPECT_EQ(QorPanelsServices::existingInstance(), services) << "nothing new is built";
  EXPECT_EQ(services->dependencyCount(), 2);
  QorPanelsServices::remove(qorPanelsApp());
  EXPECT_EQ(QorPanelsServices::existingInstance(), services);
  EXPECT_EQ(services->dependencyCount(), 1);
  // The remaining dependant still draws grips with the drawing's resources.
  EXPECT_EQ(QorCoreServices::guiServices(), qorPanelsEditorServices());
  ASSERT_TRUE(linker()->unloadApp("QorPanels40", false)) << mOutput.take();
  EXPECT_FALSE(kyrxServiceIsRegistered("QorPanelsServices"));
}

TEST_F(QorPanelsAppTest, EachDrawingGetsItsOwnPacketAndPanes)
{
  ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  // Both drawings are opened after the load, so their packets come from the module noticing new
  // documents, the other way round from the test that opens its drawing first.
  KyApDocument* plan = kyDocManagerPtr()->newDocument("plan.qdf");
  KyApDocument* section = kyDocManagerPtr()->newDocument("section.qdf");
  QorPanelsServices* services = QorPanelsServices::instance();
  QorDocumentDataQorPanels* planData = services->documentData(plan);
  QorDocumentDataQorPanels* sectionData = services->documentData(section);
  ASSERT_TRUE(planData && sectionData);
  EXPECT_NE(planData, sectionData);
  std::vector<QorDocumentDataQorPanels*> all;
  services->allDocumentData(all);
  EXPECT_EQ(all.size(), 2u);
  for (KyApDocument* document : {plan, section}) {
    QorPanelsStatusBarPanes* panes = services->documentData(document)->statusBarPanes();
    ASSERT_NE(panes, nullptr);
    KyApStatusBar* bar = kyedDrawingStatusBar(document);
    // The module's panes sit at the front of the bar, so their positions there match their own
    // indexes.
    EXPECT_EQ(bar->GetPane(0), panes->pane(0));
    EXPECT_EQ(bar->GetPane(1), panes->pane(1));
    EXPECT_EQ(panes->pane(0)->GetText(), "Display Configuration:");
    EXPECT_EQ(panes->pane(1)->GetText(), "None") << "a new drawing has no configurations";
  }
  // The panes are separate objects per drawing, although both show the same texts.
  EXPECT_NE(planData->statusBarPanes()->pane(0), sectionData->statusBarPanes()->pane(0));
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(section), Kymo::eOk);
  EXPECT_EQ(services->documentData(section), nullptr);
  // The vector still holds two entries from the call above. Getting just planData back shows that
  // the call replaces the contents rather than adding to them.
  services->allDocumentData(all);
  EXPECT_EQ(all, std::vector<QorDocumentDataQorPanels*>{planData});
}

TEST_F(QorPanelsAppTest, HiddenStatusBarsAreShownByTheStartersPreference)
{
  // Must come before the load, because the preference is applied while the module starts.
  kyedShowDrawingStatusBars(false);
  ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  // The state is kept in a local so that the process-wide setting can be put back before the
  // check, whatever the outcome.
  const bool shown = kyedDrawingStatusBarsVisible();
  kyedShowDrawingStatusBars(true);
  EXPECT_TRUE(shown) << "the preference's default shows them";
}

} // namespace
