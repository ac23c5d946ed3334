// QorUiDocWallStyleRightPaneTest.cpp - the view in the right pane of the
// components page's splitter, as the style document puts it there and as it
// finds it again: every kind has its own view class, the component grid is
// made read-only only when asked, and a view the host put in the pane is
// known by its class; the views but the one that asked hear that the
// current style is to be shown.
#include <functional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorChildFrame.h"
#include "QorEdifexModuleTest.h"
#include "QorGsWallStyleViewer.h"
#include "QorUiDocWallStyleCompFixture.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiViews.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUiWallStyleListView.h"
#include "QorWallStyleDocTestData.h"

namespace {

using Doc = QorUiDocWallStyleCompBase;
constexpr int kSheetCaption = 6884;

/// What the test does once the page is set up, as the browser would.
std::function<void(QorUiPpWallStyleComponentsEx&)> gOnOpen;

class OpenedPage : public QorUiPpWallStyleComponentsEx {
public:
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiPpWallStyleComponentsEx::OnInitDialog();
    if (gOnOpen && frame())
      gOnOpen(*this);
    return result;
  }
};

class RightPaneTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    gOnOpen = nullptr;
  }
  void TearDown() override
  {
    gOnOpen = nullptr;
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// Opens the sheet on the page, runs `onOpen` there and closes with OK;
  /// what `onOpen` found wrong.
  std::vector<std::string> onThePage(
      const std::function<void(QorUiPpWallStyleComponentsEx&, std::vector<std::string>&)>& onOpen)
  {
    std::vector<std::string> wrong;
    bool ran = false;
    gOnOpen = [&](QorUiPpWallStyleComponentsEx& page) {
      ran = true;
      onOpen(page, wrong);
    };
    KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
    QorUiPsStyleBased sheet(qorEdifexApp(), kSheetCaption, nullptr, "WALLSTYLE", {style}, 0, 3);
    sheet.addObjectPage(new OpenedPage);
    sheet.addCustomPages();
    EXPECT_EQ(sheet.DoModal(), IDOK);
    if (!ran)
      wrong.push_back("the page never opened");
    return wrong;
  }

  KyDbObjectId style;
};

struct PaneKindCase {
  const char* what;
  int kind;
  const CRuntimeClass* view;
};

const PaneKindCase kPaneKinds[] = {
    {"the style list", Doc::kListPane, RUNTIME_CLASS(QorUiWallStyleListView)},
    {"the component grid", Doc::kGridPane, RUNTIME_CLASS(QorUiWallStyleCompGridView)},
    {"the preview", Doc::kPreviewPane, RUNTIME_CLASS(QorGsWallStyleViewer)},
    {"the HTML page", Doc::kHtmlPane, RUNTIME_CLASS(QorUiHtmlView)},
};

TEST_F(RightPaneTest, EveryKindPutsItsOwnViewInThePane)
{
  const auto wrong =
      onThePage([](QorUiPpWallStyleComponentsEx& page, std::vector<std::string>& wrong) {
        for (const PaneKindCase& c : kPaneKinds) {
          page.document().setRightPaneView(nullptr, c.kind, false, false);
          CView* shown = page.frame()->splitter().getPaneView(1);
          if (!shown || !shown->IsKindOf(c.view))
            wrong.push_back(std::string(c.what) + ": another view in the pane");
          if (page.document().rightPaneKind() != c.kind)
            wrong.push_back(std::string(c.what) + ": another kind kept");
        }
      });
  EXPECT_TRUE(wrong.empty()) << testing::PrintToString(wrong);
}

TEST_F(RightPaneTest, AViewTheHostPutInThePaneIsKnownByItsClass)
{
  const auto wrong =
      onThePage([](QorUiPpWallStyleComponentsEx& page, std::vector<std::string>& wrong) {
        // Each time from a pane of another kind, so that only the class tells.
        for (const PaneKindCase& c : kPaneKinds) {
          const PaneKindCase& before = &c == &kPaneKinds[0] ? kPaneKinds[1] : kPaneKinds[0];
          page.document().setRightPaneView(nullptr, before.kind, false, false);
          page.frame()->splitter().replacePaneView(1, c.view, true);
          if (!page.document().showCurrentStyle() || page.document().rightPaneKind() != c.kind)
            wrong.push_back(std::string(c.what) + " not known");
        }
      });
  EXPECT_TRUE(wrong.empty()) << testing::PrintToString(wrong);
}

TEST_F(RightPaneTest, TheGridIsReadOnlyOnlyWhenInitialised)
{
  const auto wrong =
      onThePage([](QorUiPpWallStyleComponentsEx& page, std::vector<std::string>& wrong) {
        for (const bool initialise : {true, false}) {
          page.document().setRightPaneView(nullptr, Doc::kGridPane, initialise, false);
          auto* grid =
              dynamic_cast<QorUiWallStyleCompGridView*>(page.frame()->splitter().getPaneView(1));
          if (!grid)
            wrong.push_back("no grid in the pane");
          else if (grid->isReadOnly() != initialise)
            wrong.push_back(initialise ? "an initialised grid can be edited"
                                       : "a grid not initialised is read-only");
        }
      });
  EXPECT_TRUE(wrong.empty()) << testing::PrintToString(wrong);
}

TEST_F(RightPaneTest, ANewPaneTellsTheOtherViewsToShowTheStyle)
{
  QorWallStyleHintRecorder asking, other;
  const auto wrong =
      onThePage([&](QorUiPpWallStyleComponentsEx& page, std::vector<std::string>& wrong) {
        QorUiDocWallStyleCompBase& doc = page.document();
        doc.AddView(&asking);
        doc.AddView(&other);
        doc.setRightPaneView(&asking, Doc::kPreviewPane, false, false);
        doc.setRightPaneView(&asking, Doc::kListPane, false, true);
        if (!asking.hints.empty())
          wrong.push_back("the view that asked was told");
        if (other.hints != std::vector<int>({1}))
          wrong.push_back("the other view heard " + testing::PrintToString(other.hints));
        doc.RemoveView(&asking);
        doc.RemoveView(&other);
      });
  EXPECT_TRUE(wrong.empty()) << testing::PrintToString(wrong);
}

} // namespace
