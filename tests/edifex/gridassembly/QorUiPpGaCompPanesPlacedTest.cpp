// QorUiPpGaCompPanesPlacedTest.cpp - the component editor's page opened on a
// style's sheet: the panes right of the tree stand at their first sizes at
// once, before the user moves anything.
#include <gtest/gtest.h>

#include "QorChildFrame.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiPpGaCompTestPage.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

class QorUiPpGaCompPanesPlacedTest : public QorUiDocGaCompBaseTest {};

TEST_F(QorUiPpGaCompPanesPlacedTest, TheUpperRightPaneStandsRightOfTheTreeWhenThePageOpens)
{
  QorUiPsStyleBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALLSTYLE", {styleId}, 0, 3);
  // The page is made on the heap and its pointer kept, because the step below reaches the editor
  // through it while the sheet is open.
  auto* page = new QorUiPpGaCompTestPage(doc);
  sheet.addObjectPage(page);
  sheet.setCustomPagesAdded();
  // These starting values fail the checks at the end, so a frame or pane that was never found
  // can't pass unnoticed.
  int treeWidth = -1, upperHeight = -1;
  RECT upper{};
  // DoModal does not return while the sheet is open, so the sizes are read inside a driver step;
  // nothing is moved or resized before that.
  DriverSteps steps{[&] {
                      if (QorChildSplitterFrame* frame = page->editor().frame()) {
                        QorSplitterWnd& splitter = frame->splitter();
                        int minimum = 0;
                        splitter.getColumnSize(0, treeWidth, minimum);
                        splitter.getRowSize(1, upperHeight, minimum);
                        if (CWnd* pane = splitter.getPaneView(1)) {
                          // The pane's rectangle comes in screen coordinates and is turned into
                          // the frame's, where the tree column begins. Only then can its left edge
                          // be compared with the tree's width.
                          pane->GetWindowRect(&upper);
                          frame->ScreenToClient(&upper);
                        }
                      }
                      return KyWinAction{"wait", "0"};
                    },
                    [] {
                      return KyWinAction{"click", "IDCANCEL"};
                    }};
  runWithDriverSteps(steps, [&] { return sheet.DoModal(); });
  ASSERT_GT(treeWidth, 0);
  EXPECT_GE(upper.left, treeWidth) << "right of the tree";
  EXPECT_GT(upper.right - upper.left, 0) << "with a width";
  EXPECT_GT(upper.bottom - upper.top, 0) << "and a height";
}

} // namespace
