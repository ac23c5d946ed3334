// QorUiDocGaCompPanesTest.cpp - what the component editor's document asks of
// its panes as a whole: every view saving its controls, and a label edit in
// a tree of the panes ended from outside.
#include <gtest/gtest.h>

#include "KyWinCommCtrl.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiPpGaCompBase.h"

namespace {

// Shared by both view classes and set to 0 before each commit, so that only the saves of that one
// call are counted.
int gSaves = 0;

/// A pane whose controls always hold something it refuses.
class RefusingView : public CView {
  // Lets the document create the view from its runtime class when it is shown in a pane.
  DECLARE_DYNCREATE(RefusingView)
public:
  void DoDataExchange(CDataExchange* dx) override
  {
    // Counted before the refusal, because Fail leaves the function by an exception.
    ++gSaves;
    dx->Fail();
  }
};
IMPLEMENT_DYNCREATE(RefusingView, CView)

/// A pane whose controls always pass.
class SavingView : public CView {
  DECLARE_DYNCREATE(SavingView)
public:
  void DoDataExchange(CDataExchange*) override { ++gSaves; }
};
IMPLEMENT_DYNCREATE(SavingView, CView)

class QorUiDocGaCommitTest : public QorUiDocGaPanesTest {};

TEST_F(QorUiDocGaCommitTest, EveryPaneButTheOneAskingSavesAndTheFirstRefusalCounts)
{
  ASSERT_TRUE(doc.showViewInPane(1, RUNTIME_CLASS(SavingView)));
  ASSERT_TRUE(doc.showViewInPane(2, RUNTIME_CLASS(SavingView)));
  gSaves = 0;
  // 0 means that no pane refused.
  EXPECT_EQ(doc.commitPanes(nullptr), 0);
  EXPECT_EQ(gSaves, 2) << "the tree of pane 0 has no controls of its own";
  ASSERT_TRUE(doc.showViewInPane(1, RUNTIME_CLASS(RefusingView)));
  gSaves = 0;
  // The refusal of pane 1 is reported as 2, which keeps it apart from the 0 for success.
  EXPECT_EQ(doc.commitPanes(nullptr), 2);
  EXPECT_EQ(gSaves, 1) << "the refusing pane keeps the focus; no later pane is asked";
  gSaves = 0;
  // Pane 1 still holds the refusing view, yet is skipped as the one asking; only pane 2 saves, so
  // the count is 1.
  EXPECT_EQ(doc.commitPanes(pane(1)), 0) << "the pane asking is not asked";
  EXPECT_EQ(gSaves, 1);
}

/// The text the tree's holder last accepted for a label.
std::string gAccepted;

// A tree view reports the end of a label edit to its parent. The text is null when the edit was
// cancelled, and returning TRUE lets the tree take the new label.
LRESULT CALLBACK treeHolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TVN_ENDLABELEDIT) {
    const auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
    gAccepted = info->item.pszText ? info->item.pszText : "(cancelled)";
    return TRUE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The first three flags set the scene; ended is the answer expected from endLabelEdit,
// stillEditing whether the tree has an edit box afterwards, and accepted what the holder was told.
struct LabelEditCase {
  const char* name;
  bool editing;
  bool focusInPanes;
  bool cancel;
  bool ended;
  bool stillEditing;
  const char* accepted;
};

class QorUiDocGaLabelEditTest : public QorUiDocGaPanesTest,
                                public ::testing::WithParamInterface<LabelEditCase> {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    // A window class is registered once per process, and a second attempt under the same name
    // would fail, so the flag outlasts the single case.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEX wc;
      wc.lpfnWndProc = treeHolderProc;
      wc.lpszClassName = "QorTestTreeHolder";
      ASSERT_NE(RegisterClassEx(&wc), 0);
      registered = true;
    }
    gAccepted.clear();
    // The holder sits inside pane 1, which makes the tree part of the panes, and as the tree's
    // parent it receives the notifications.
    HWND holder = CreateWindowEx(0, "QorTestTreeHolder", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                                 pane(1)->m_hWnd, nullptr, nullptr, nullptr);
    tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, 0, 0, 200,
                          200, holder, nullptr, nullptr, nullptr);
    TVINSERTSTRUCT insert;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("Top grid");
    item = reinterpret_cast<HTREEITEM>(
        SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    // A window of its own outside the panes that can take the focus. It has no parent to destroy
    // it, so TearDown does.
    outside = CreateWindowEx(0, WC_EDIT, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
  }
  void TearDown() override
  {
    DestroyWindow(outside);
    QorUiDocGaPanesTest::TearDown();
  }
  HWND tree = nullptr;
  HTREEITEM item = nullptr;
  HWND outside = nullptr;
};

TEST_P(QorUiDocGaLabelEditTest, ATreeLabelEditInThePanesIsEndedAsAsked)
{
  const LabelEditCase& c = GetParam();
  const auto edit =
      reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item)));
  ASSERT_NE(edit, nullptr);
  // Differs from the item's label, so accepted text can only come from this edit.
  SetWindowText(edit, "Main grid");
  // The focus moves before endLabelEdit is called; with the focus outside, the edit is already
  // over and its text accepted by then, so the call has nothing left to end.
  SetFocus(c.focusInPanes ? edit : outside);
  // The document goes by this flag and not by the tree: when it is false, the open edit box stays
  // open and nothing is accepted.
  doc.setLabelEditing(c.editing);
  EXPECT_EQ(doc.endLabelEdit(c.cancel), c.ended);
  EXPECT_EQ(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0) != 0, c.stillEditing);
  EXPECT_EQ(gAccepted, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaLabelEditTest,
    ::testing::Values(LabelEditCase{"KeptText", true, true, false, true, false, "Main grid"},
                      LabelEditCase{"Cancelled", true, true, true, true, false, "(cancelled)"},
                      LabelEditCase{"NoEditUnderWay", false, true, false, false, true, ""},
                      // The edit box ended the edit itself when it lost the focus.
                      LabelEditCase{"TheFocusIsElsewhere", true, false, false, false, false,
                                    "Main grid"}),
    [](const auto& info) { return std::string(info.param.name); });

/// A component page that notes each refresh of its sheet's viewer.
class RefreshingPage : public QorUiPpGaCompBase {
public:
  // The overrides for loading and applying do nothing, so the page records refreshes and needs no
  // object behind it.
  RefreshingPage() : QorUiPpGaCompBase(nullptr, nullptr, nullptr, 0, 0) {}
  void attachDocument() override {}
  void loadFromObject(KyDbObject*) override {}
  void applyToObject(KyDbObject*) override {}
  QorUiFloatingViewerWindow* refreshViewer(bool zoomExtents) override
  {
    refreshes.push_back(zoomExtents);
    return nullptr;
  }
  std::vector<bool> refreshes;
};

class QorUiDocGaPreviewTest : public QorUiDocGaPanesTest {};

TEST_F(QorUiDocGaPreviewTest, OnlyAPageHostsAViewerToRefresh)
{
  // No owner is set yet, so this call must pass without a viewer to refresh.
  doc.updatePreview(true);
  RefreshingPage page;
  ASSERT_TRUE(
      page.CreateEx(0, WC_DIALOG, "Components", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0));
  doc.setOwner(page.m_hWnd);
  doc.updatePreview(true);
  doc.updatePreview(false);
  EXPECT_EQ(page.refreshes, (std::vector<bool>{true, false}));
  // The document still holds the handle of the destroyed window; the next update must notice that
  // no page is behind it any more.
  page.DestroyWindow();
  doc.updatePreview(true);
  EXPECT_EQ(page.refreshes.size(), 2u) << "the editor is closed";
}

} // namespace
