// KyAfxViewsTest.cpp - form views exchanging data with their template's
// controls and leaving the focus where it was when made, list and tree views
// that are their controls, and HTML views that keep their page's title and
// links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KyAfxViews.h"
#include "KyWinDialogFixture.h"

namespace {

/// The wall height form: the template of the height dialog as a view.
class KyTestHeightForm : public CFormView {
  // Together with IMPLEMENT_DYNCREATE this lets a frame make the form from its runtime class
  // alone, which is how frameOf hands it over. It relies on the constructor without arguments.
  DECLARE_DYNCREATE(KyTestHeightForm)
public:
  KyTestHeightForm() : CFormView(105) {}
  int height = 3000;
  std::string name = "Party";
  // The same lines serve both directions, and dx says which one is running: members to controls
  // when the form is filled, controls to members under UpdateData(TRUE).
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Text(dx, 1101, height);
    // Must directly follow the DDX call of control 1101, since it checks the value just exchanged
    // and a failure is reported against that control.
    DDV_MinMaxInt(dx, height, 100, 10000);
    DDX_Text(dx, 1102, name);
  }
};
IMPLEMENT_DYNCREATE(KyTestHeightForm, CFormView)

class KyAfxViewsTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
  }
  /// A visible frame of a view of the class, of `document`.
  CFrameWnd* frameOf(const CRuntimeClass* viewClass)
  {
    // The context carries the view class and the document into Create, where the frame makes its
    // view. A null class gives a frame without a view, which the tests that make their own form
    // ask for.
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = &document;
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "Views", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {0, 0, 400, 300},
                       nullptr, nullptr, 0, &context))
      return nullptr;
    // Has to follow Create, since it is the view's first update that puts the form's members into
    // its controls.
    frame->InitialUpdateFrame(&document, TRUE);
    return frame;
  }
  // Held by the fixture so that it outlives the frames, which the tests destroy before they end.
  CDocument document;
};

TEST_F(KyAfxViewsTest, AFormViewFillsItsControlsAndTakesTheUsersValues)
{
  CFrameWnd* frame = frameOf(RUNTIME_CLASS(KyTestHeightForm));
  ASSERT_NE(frame, nullptr);
  auto* form = dynamic_cast<KyTestHeightForm*>(frame->GetActiveView());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetDocument(), &document);
  EXPECT_EQ(form->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
  EXPECT_EQ(form->GetDlgItemText(1101), "3000");
  EXPECT_EQ(form->GetDlgItemText(1102), "Party");
  RECT pane;
  form->GetClientRect(&pane);
  // The frame is 400 wide including its borders, so the check leaves room for them and asks only
  // for more than 300.
  EXPECT_GT(pane.right, 300) << "the form fills its frame";
  ASSERT_TRUE(act({"set", "1101", "2400"})) << last;
  ASSERT_TRUE(act({"set", "1102", "Core"})) << last;
  // The typed values sit in the controls until this call; height and name still hold 3000 and
  // "Party" before it.
  ASSERT_TRUE(form->UpdateData(TRUE));
  EXPECT_EQ(form->height, 2400);
  EXPECT_EQ(form->name, "Core");
  frame->DestroyWindow();
}

TEST_F(KyAfxViewsTest, AFormViewTakesTheRectangleItIsMadeIn)
{
  CFrameWnd* frame = frameOf(nullptr);
  ASSERT_NE(frame, nullptr);
  auto* form = new KyTestHeightForm;
  // The rectangle is left, top, right, bottom, so {10, 20, 210, 120} asks for 200 by 100 at (10,
  // 20).
  ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, {10, 20, 210, 120}, frame, 7));
  RECT placed;
  form->GetWindowRect(&placed);
  // GetWindowRect answers in screen coordinates. Both corners are moved into the frame's client
  // area, where the rectangle was given.
  frame->ScreenToClient(&placed);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
  EXPECT_EQ(placed.right - placed.left, 200);
  EXPECT_EQ(placed.bottom - placed.top, 100);
  EXPECT_EQ(form->GetDlgCtrlID(), 7);
  EXPECT_EQ(form->GetDocument(), nullptr) << "made without a document";
  // The form already has its window, so a second Create fails.
  EXPECT_FALSE(form->Create(nullptr, nullptr, WS_CHILD, {0, 0, 10, 10}, frame, 8))
      << "one window a view";
  frame->DestroyWindow();
}

TEST_F(KyAfxViewsTest, AFormViewMadeBesideTheFocusLeavesItThere)
{
  CFrameWnd* frame = frameOf(nullptr);
  ASSERT_NE(frame, nullptr);
  // A plain edit control stands for the place where the user is typing. It ends at x = 50 and the
  // form starts at 60, so the two don't overlap.
  HWND typing = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20,
                               frame->m_hWnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(typing);
  ::SetFocus(typing);
  auto* form = new KyTestHeightForm;
  // Windows can give the focus to the first control of a dialog template as the dialog is made,
  // and the form is made from such a template. A form created beside a box in use must not do
  // that.
  ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, {60, 0, 260, 100}, frame, 7));
  EXPECT_EQ(::GetFocus(), typing) << "none of the form's boxes took the keyboard";
  frame->DestroyWindow();
}

TEST_F(KyAfxViewsTest, ListAndTreeViewsAreTheirControls)
{
  CFrameWnd* listFrame = frameOf(RUNTIME_CLASS(CListView));
  ASSERT_NE(listFrame, nullptr);
  auto* listView = dynamic_cast<CListView*>(listFrame->GetActiveView());
  ASSERT_NE(listView, nullptr);
  char className[64] = {};
  ::GetClassName(listView->m_hWnd, className, sizeof className);
  EXPECT_STREQ(className, WC_LISTVIEW);
  CListCtrl& list = listView->GetListCtrl();
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
  list.InsertItem(0, "Brick");
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_TRUE(listView->GetStyle() & LVS_REPORT);
  // The pane id reaches the list directly because the view's own window is the list control, with
  // no child window in between.
  ASSERT_TRUE(act({"select", std::to_string(AFX_IDW_PANE_FIRST), "Brick"})) << last;
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);

  CFrameWnd* treeFrame = frameOf(RUNTIME_CLASS(CTreeView));
  ASSERT_NE(treeFrame, nullptr);
  auto* treeView = dynamic_cast<CTreeView*>(treeFrame->GetActiveView());
  ASSERT_NE(treeView, nullptr);
  CTreeCtrl& tree = treeView->GetTreeCtrl();
  HTREEITEM walls = tree.InsertItem("Walls");
  tree.InsertItem("Stud", walls);
  // The count takes in every level: "Walls" and its child "Stud".
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_EQ(tree.GetItemText(tree.GetChildItem(walls)), CString("Stud"));
  // Both frames were given the same document, so it lists both views. Destroying the frames must
  // take them off again, or the document would keep pointers to views that are gone.
  EXPECT_EQ(document.GetViews().size(), 2u);
  listFrame->DestroyWindow();
  treeFrame->DestroyWindow();
  EXPECT_TRUE(document.GetViews().empty());
}

TEST_F(KyAfxViewsTest, AnHtmlViewKeepsItsPageTitleAndLinks)
{
  // No window is created for this view: Navigate and the getters work on the object alone.
  CHtmlView view;
  view.Navigate("res://QorUiTest/walls.html");
  EXPECT_EQ(view.GetLocationURL(), CString("res://QorUiTest/walls.html"));
  EXPECT_EQ(view.GetLocationName(), CString("Walls"));
  EXPECT_EQ(view.GetType(), CString("HTML Document"));
  // The resource address stands for a real file, and the full name is that file's path.
  EXPECT_TRUE(std::filesystem::path(view.GetFullName().str()).filename() == "walls.html");
  EXPECT_EQ(view.GetLinks(),
            (std::vector<std::string>{"styles.html", "https://example.invalid/help"}));

  // Copied before navigating, because the full name belongs to the page the view shows at the
  // moment.
  const std::string file = view.GetFullName().str();
  view.Navigate(("file://" + file).c_str());
  EXPECT_EQ(view.GetLinks().size(), 2u);
  EXPECT_EQ(view.GetFullName(), CString(file));

  // Four ways to miss: no such page in the module, no such module, an address without a page name,
  // and a file that isn't there. The same view is used throughout, so the empty results also show
  // that nothing of the page before is kept.
  for (const char* missing : {"res://QorUiTest/none.html", "res://NoSuchModule/walls.html",
                              "res://QorUiTest", "/no/such/page.html"}) {
    view.Navigate(missing);
    EXPECT_EQ(view.GetLocationURL(), CString(missing));
    EXPECT_EQ(view.GetLocationName(), CString(missing)) << "no title: the address";
    EXPECT_TRUE(view.GetType().IsEmpty()) << missing;
    EXPECT_TRUE(view.GetPage().empty());
    EXPECT_TRUE(view.GetLinks().empty());
  }
}

} // namespace
