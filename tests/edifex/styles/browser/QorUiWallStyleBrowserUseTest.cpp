// QorUiWallStyleBrowserUseTest.cpp - the wall style browser as a user works
// it: the copy button copies the tree's chosen item; opening a drawing greys
// the browser, the page and the sheet while the file dialog is up; the list's
// display mode comes back at the next opening; the toolbar's view-mode button
// for a mode it does not know; the tree's component items, its answer to a
// style chosen elsewhere and to a component index; the style list's rows, a
// click on one, and its refills; the tree after the page changes the style
// and after a drawing is closed; the right pane kept while the tree's choice
// moves between items of one kind; the tree's answer to hints that only say
// a style changed; styles and components dragged out of the tree and rows out
// of the style list; the list's menu key.
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyAfxOleDragDrop.h"
#include "KyWinClipboard.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorChildFrame.h"
#include "QorClipBlocks.h"
#include "QorPromptTestInput.h"
#include "QorRegDefs.h"
#include "QorUiDlgWallStyleBrowser.h"
#include "QorUiDocWallStyleCompFixture.h"
#include "QorUiWallStyleBrowserTree.h"
#include "QorUiWallStyleCompDropData.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUiWallStyleListView.h"

namespace {

using Browser = QorUiDlgWallStyleBrowser;
using Doc = QorUiDocWallStyleCompBase;
using Toolbar = QorUiToolbarWallStyleBrowser;

const std::string kBrowserBar = std::to_string(AFX_IDW_TOOLBAR);
/// Where the catcher of drags stands on the screen, beside the browser.
constexpr RECT kCatcher{320, 0, 520, 200};

/// Transferred components as "style:positions" per record; "none" without data.
std::string records(const std::optional<std::vector<BYTE>>& bytes)
{
  QorUiWallStyleCompDropDataArray data;
  if (!bytes || !data.read(bytes->data(), bytes->size()))
    return "none";
  std::string said;
  for (int i = 0; i < data.count(); ++i) {
    said += data.at(i).styleName + ":";
    for (const int position : data.at(i).positions)
      said += std::to_string(position);
    said += " ";
  }
  return said;
}

/// A window that takes whatever is dropped on it and notes the components it
/// carried and the window the drag came from.
class DropCatcher : public COleDropTarget {
public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, POINT) override { return DROPEFFECT_COPY; }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, POINT) override { return DROPEFFECT_COPY; }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, POINT) override
  {
    dropped = records(qorTakeClipBlock(*data, qorWallStyleCompClipFormat()));
    source = qorWallStyleCompDragSource();
    return TRUE;
  }
  std::string dropped = "nothing";
  HWND source = nullptr;
};

/// A window that notes each time it is greyed (0) or given back (1).
class EnableRecorder : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_ENABLE)
      changes += wParam ? "1" : "0";
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::string changes;
};

/// The browser over "Layers" (PQR) and "Brick" (B) of the test's drawing,
/// shown and active as the page shows it.
class WallStyleBrowserUse : public QorUiDocWallStyleCompFixture {
protected:
  void SetUp() override
  {
    QorUiDocWallStyleCompFixture::SetUp();
    emptyClipboard();
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    brick = qorTestAddStyle(drawing(), "Brick", "B");
  }
  void TearDown() override
  {
    browser.reset();
    emptyClipboard();
    QorUiDocWallStyleCompFixture::TearDown();
  }
  void open(CWnd* page = nullptr)
  {
    browser = std::make_unique<Browser>(page ? page : &owner, drawing(), style);
    ASSERT_TRUE(browser->create());
    ASSERT_NE(browser->frame(), nullptr);
    browser->ShowWindow(SW_SHOW);
    ::SetActiveWindow(browser->GetSafeHwnd());
    tree = dynamic_cast<QorUiWallStyleBrowserTree*>(pane(0));
    ASSERT_NE(tree, nullptr);
  }
  CView* pane(int index) const { return browser->frame()->splitter().getPaneView(index); }
  Doc& document() { return browser->document(); }
  QorUiWallStyleListView* list() const { return dynamic_cast<QorUiWallStyleListView*>(pane(1)); }
  CTreeCtrl& items() const { return tree->GetTreeCtrl(); }
  HTREEITEM drawingItem() const { return items().GetRootItem(); }
  /// The tree's item of the text under the parent; null when none.
  HTREEITEM child(HTREEITEM parent, const std::string& text) const
  {
    for (HTREEITEM item = items().GetChildItem(parent); item;
         item = items().GetNextSiblingItem(item))
      if (items().GetItemText(item).str() == text)
        return item;
    return nullptr;
  }
  bool act(const KyWinAction& action)
  {
    std::string out;
    return KyWinDriver::instance().perform(action, out, last);
  }
  /// A point of the item's text, scrolled into view.
  POINT onItem(HTREEITEM item) const
  {
    items().EnsureVisible(item);
    RECT place{};
    *reinterpret_cast<HTREEITEM*>(&place) = item;
    EXPECT_TRUE(items().SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&place)));
    return {place.left + 2, (place.top + place.bottom) / 2};
  }
  /// A click on the item's text, as the user makes it.
  void click(HTREEITEM item) { ASSERT_TRUE(act({"mouse", "Drawings", at(onItem(item))})) << last; }
  /// A drag with the left button from a point of the named control to the catcher.
  void dragToCatcher(const std::string& control, HWND from, POINT start)
  {
    POINT onCatcher{(kCatcher.left + kCatcher.right) / 2, (kCatcher.top + kCatcher.bottom) / 2};
    ::ScreenToClient(from, &onCatcher);
    ASSERT_TRUE(act({"drag", control, at(start), at({start.x + 10, start.y}), at(onCatcher)}))
        << last;
  }
  static std::string at(POINT point)
  {
    return std::to_string(point.x) + "," + std::to_string(point.y);
  }
  /// A click on the button's picture on the toolbar.
  void press(UINT button)
  {
    RECT place{};
    browser->toolbar().GetItemRect(browser->toolbar().CommandToIndex(button), &place);
    ASSERT_TRUE(act(
        {"mouse", kBrowserBar,
         std::to_string(place.left + 4) + "," + std::to_string((place.top + place.bottom) / 2)}))
        << last;
  }
  /// The clipboard's data as "style:positions" per record; "none" without data.
  static std::string copied() { return records(qorClipboardBlock(qorWallStyleCompClipFormat())); }
  /// The style list's row of the style; -1 when none.
  int rowOf(const char* styleName) const
  {
    LVFINDINFO find;
    find.flags = LVFI_STRING;
    find.psz = styleName;
    return list()->GetListCtrl().FindItem(&find);
  }
  /// The style list's rows, "name|description" each.
  std::string rows() const
  {
    CListCtrl& control = list()->GetListCtrl();
    std::string said;
    for (int i = 0; i < control.GetItemCount(); ++i)
      said += control.GetItemText(i, 0).str() + "|" + control.GetItemText(i, 1).str() + " ";
    return said;
  }

  std::unique_ptr<Browser> browser;
  QorUiWallStyleBrowserTree* tree = nullptr;
  KyDbObjectId brick;
  std::string last;
};

// The copy button copies what the tree has chosen: a style whole, one
// component, and nothing without a choice.
struct CopyCase {
  const char* name;
  const char* style;     // nullptr: nothing chosen
  const char* component; // nullptr: the style item itself
  const char* copied;
};
const CopyCase kCopyCases[] = {
    {"aStyleCopiesAllItsComponents", "Layers", nullptr, "Layers:012 "},
    {"aComponentCopiesItself", "Layers", "R", "Layers:2 "},
    {"nothingChosenCopiesNothing", nullptr, nullptr, "none"},
};
void PrintTo(const CopyCase& c, std::ostream* out)
{
  *out << c.name;
}

class CopyButton : public WallStyleBrowserUse, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyButton, CopiesTheTreesChoiceToTheClipboard)
{
  const CopyCase& c = GetParam();
  open();
  HTREEITEM chosen = c.style ? child(drawingItem(), c.style) : nullptr;
  if (chosen && c.component)
    chosen = child(chosen, c.component);
  ASSERT_EQ(chosen != nullptr, c.style != nullptr);
  items().SelectItem(chosen);
  press(Toolbar::kCopy);
  EXPECT_EQ(copied(), c.copied);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, CopyButton, testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallStyleBrowserUse, OpeningADrawingGreysTheBrowserThePageAndTheSheetWhileItsDialogIsUp)
{
  EnableRecorder sheet, page;
  ASSERT_TRUE(sheet.CreateEx(0, "Static", "Sheet", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
  ASSERT_TRUE(
      page.CreateEx(0, "Static", "Page", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &sheet, 1));
  open(&page);
  {
    // Asked for the file, the user gives none.
    QorPromptTestInput none(std::deque<std::string>{});
    press(Toolbar::kOpen);
    EXPECT_EQ(none.asked.size(), 1u);
  }
  // Greyed for the dialog, given back after it; the cancelled dialog opened nothing.
  EXPECT_EQ(page.changes, "01");
  EXPECT_EQ(sheet.changes, "01");
  EXPECT_TRUE(browser->IsWindowEnabled());
  EXPECT_EQ(document().databaseCount(), 1);
  browser.reset();
  page.DestroyWindow();
  sheet.DestroyWindow();
}

// The display mode the user leaves the list in comes back at the next opening,
// on the toolbar and in the list.
class RememberedListMode : public WallStyleBrowserUse, public testing::WithParamInterface<int> {};

TEST_P(RememberedListMode, ComesBackAtTheNextOpening)
{
  open();
  browser->setListMode(GetParam());
  browser.reset();
  EXPECT_EQ(
      QorRegDefsUi(nullptr, qorEdifexApp(), "WallStyleBrowser").getInt("List View Selection", -1),
      GetParam());
  open();
  EXPECT_EQ(browser->toolbar().viewMode(), GetParam());
  EXPECT_EQ(document().listViewMode(), GetParam());
}

std::string modeName(const testing::TestParamInfo<int>& info)
{
  static const char* const kNames[] = {"largeIcons", "smallIcons", "list"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Modes, RememberedListMode, testing::Values(0, 1, 2), modeName);

// A mode the toolbar does not know shows the large-icons button and is taken as 0.
class UnknownViewMode : public WallStyleBrowserUse, public testing::WithParamInterface<int> {};

TEST_P(UnknownViewMode, ShowsTheLargeIconsButton)
{
  open();
  browser->toolbar().setViewMode(GetParam());
  for (const UINT button : Toolbar::kModeButtons)
    EXPECT_EQ(browser->toolbar().SendMessage(TB_ISBUTTONHIDDEN, button, 0) != 0,
              button != Toolbar::kModeButtons[0])
        << button;
  EXPECT_EQ(browser->toolbar().viewMode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, UnknownViewMode, testing::Values(-1, 4), [](const auto& info) {
  return info.param < 0 ? std::string("minusOne") : std::string("four");
});

// A click on a component item makes that component of its style current.
struct ComponentClickCase {
  const char* name;
  const char* component;
  int index;
};
const ComponentClickCase kComponentClickCases[] = {
    {"theFirst", "P", 0},
    {"theMiddle", "Q", 1},
    {"theLast", "R", 2},
};
void PrintTo(const ComponentClickCase& c, std::ostream* out)
{
  *out << c.name;
}

class ComponentClick : public WallStyleBrowserUse,
                       public testing::WithParamInterface<ComponentClickCase> {};

TEST_P(ComponentClick, MakesItTheCurrentComponent)
{
  open();
  HTREEITEM component = child(child(drawingItem(), "Layers"), GetParam().component);
  ASSERT_NE(component, nullptr);
  click(component);
  EXPECT_EQ(document().currentStyleName(), "Layers");
  EXPECT_EQ(document().currentComponent(), GetParam().index);
  EXPECT_EQ(tree->componentIndexOfItem(component), GetParam().index);
  EXPECT_EQ(document().rightPaneKind(), Doc::kGridPane);
}

INSTANTIATE_TEST_SUITE_P(Tree, ComponentClick, testing::ValuesIn(kComponentClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallStyleBrowserUse, AStyleClickedAfterOneChosenElsewhereBringsTheGridBackForTheList)
{
  open();
  click(drawingItem());
  ASSERT_EQ(document().rightPaneKind(), Doc::kListPane);
  // The style list chooses "Brick": the tree follows without a click of its own.
  document().selectStyle(list(), drawing(), brick, true);
  ASSERT_EQ(items().GetSelectedItem(), child(drawingItem(), "Brick"));
  ASSERT_EQ(document().rightPaneKind(), Doc::kListPane);
  click(child(drawingItem(), "Layers"));
  EXPECT_EQ(document().rightPaneKind(), Doc::kGridPane);
  EXPECT_EQ(document().currentStyleName(), "Layers");
}

// Another view's current component is chosen in the tree under the current
// style; an index past the style's components chooses nothing.
struct ComponentIndexCase {
  const char* name;
  int index;
  const char* chosen; // "": the drawing item stays chosen
};
const ComponentIndexCase kComponentIndexCases[] = {
    {"theFirst", 0, "P"},
    {"theLast", 2, "R"},
    {"pastTheLast", 3, ""},
    {"none", -1, ""},
};
void PrintTo(const ComponentIndexCase& c, std::ostream* out)
{
  *out << c.name;
}

class ComponentIndex : public WallStyleBrowserUse,
                       public testing::WithParamInterface<ComponentIndexCase> {};

TEST_P(ComponentIndex, ChoosesThatComponentItem)
{
  open();
  items().SelectItem(drawingItem());
  Doc::CHint said;
  said.index = GetParam().index;
  document().updateViews(list(), Doc::kHintComponentChanged, &said);
  HTREEITEM chosen = items().GetSelectedItem();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen == drawingItem() ? std::string() : items().GetItemText(chosen).str(),
            GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Tree, ComponentIndex, testing::ValuesIn(kComponentIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallStyleBrowserUse, TheStyleListShowsEachStylesDescription)
{
  {
    QorWallStyleAccess layers(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->setDescription("Three layers"), Kymo::eOk);
  }
  open();
  EXPECT_EQ(rows(), "Brick| Layers|Three layers Standard| ");
}

// A click on a row of the style list makes its style current, the first row's too.
class StyleRowClick : public WallStyleBrowserUse, public testing::WithParamInterface<int> {};

TEST_P(StyleRowClick, MakesItsStyleCurrent)
{
  open();
  CListCtrl& control = list()->GetListCtrl();
  const std::string name = control.GetItemText(GetParam(), 0).str();
  ASSERT_FALSE(name.empty());
  RECT place{};
  ASSERT_TRUE(control.GetItemRect(GetParam(), &place, LVIR_LABEL));
  const LPARAM at = MAKELPARAM(place.left + 4, (place.top + place.bottom) / 2);
  list()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list()->SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(document().currentStyleName(), name);
}

INSTANTIATE_TEST_SUITE_P(StyleList, StyleRowClick, testing::Values(0, 1), [](const auto& info) {
  return info.param == 0 ? std::string("theFirstRow") : std::string("theSecondRow");
});

TEST_F(WallStyleBrowserUse, TheStyleListRefillsOnAReloadButNotOnItsOwnChoice)
{
  open();
  qorTestAddStyle(drawing(), "Adobe", "A");
  document().updateViews(list(), Doc::kHintStyleSelected, nullptr);
  EXPECT_EQ(rows(), "Brick| Layers| Standard| ");
  document().updateViews(tree, Doc::kHintStyleReloaded, nullptr);
  EXPECT_EQ(rows(), "Adobe| Brick| Layers| Standard| ");
}

/// The children's texts of the item, one after another.
std::string childTexts(const CTreeCtrl& items, HTREEITEM parent)
{
  std::string texts;
  for (HTREEITEM item = items.GetChildItem(parent); item; item = items.GetNextSiblingItem(item))
    texts += items.GetItemText(item).str() + " ";
  return texts;
}

TEST_F(WallStyleBrowserUse, AComponentThePageAddsShowsInTheTree)
{
  open();
  ASSERT_EQ(childTexts(items(), child(drawingItem(), "Layers")), "P Q R ");
  {
    QorWallStyleAccess layers(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layers);
    layers->addComponent(qorTestComponent("S", 30.0, 8.0, 4));
  }
  browser->refreshDocument();
  EXPECT_EQ(childTexts(items(), child(drawingItem(), "Layers")), "P Q R S ");
}

TEST_F(WallStyleBrowserUse, ADrawingClosedLeavesTheTreeWithItsOwnItemsGone)
{
  open();
  document().openDrawing(drawingFile("closed.qdf"), true);
  ASSERT_EQ(document().databaseCount(), 2);
  KyDbDatabase* opened = document().databaseAt(1);
  const auto roots = [&] {
    int count = 0;
    for (HTREEITEM item = items().GetRootItem(); item; item = items().GetNextSiblingItem(item))
      ++count;
    return count;
  };
  ASSERT_EQ(roots(), 2);
  document().closeDrawing(opened, true);
  EXPECT_EQ(roots(), 1);
  EXPECT_EQ(tree->drawingOfItem(items().GetRootItem()), drawing());
  EXPECT_NE(child(drawingItem(), "Layers"), nullptr);
}

// The tree's choice moving between items of one kind keeps the right pane's
// view: the other views only hear that the style was reloaded.
struct KeptPaneCase {
  const char* name;
  const char* firstStyle; // nullptr: the drawing item
  const char* firstComponent;
  const char* nextStyle; // nullptr: the opened drawing's item
  const char* nextComponent;
  const char* shown; // the current style afterwards
  int rows;          // the grid's rows, or the list's for a drawing
};
const KeptPaneCase kKeptPaneCases[] = {
    {"aSiblingComponent", "Layers", "P", "Layers", "R", "Layers", 3},
    {"aComponentOfAnotherStyle", "Layers", "P", "Brick", "B", "Brick", 1},
    {"anotherStyle", "Layers", nullptr, "Brick", nullptr, "Brick", 1},
    {"anotherDrawing", nullptr, nullptr, nullptr, nullptr, "Other", 2},
};
void PrintTo(const KeptPaneCase& c, std::ostream* out)
{
  *out << c.name;
}

class KeptPane : public WallStyleBrowserUse, public testing::WithParamInterface<KeptPaneCase> {};

TEST_P(KeptPane, TheRightPaneKeepsItsViewAndShowsTheNewChoice)
{
  const KeptPaneCase& c = GetParam();
  open();
  document().openDrawing(drawingFile("kept.qdf"), true);
  // The drawings' items as the tree sorts them by name.
  HTREEITEM host = nullptr, opened = nullptr;
  for (HTREEITEM item = items().GetRootItem(); item; item = items().GetNextSiblingItem(item))
    (tree->drawingOfItem(item) == drawing() ? host : opened) = item;
  ASSERT_TRUE(host && opened);
  const auto itemOf = [&](HTREEITEM root, const char* styleName, const char* component) {
    HTREEITEM item = styleName ? child(root, styleName) : root;
    return item && component ? child(item, component) : item;
  };
  click(itemOf(host, c.firstStyle, c.firstComponent));
  ASSERT_EQ(document().rightPaneKind(), c.firstStyle ? Doc::kGridPane : Doc::kListPane);
  // The process-wide flag follows the choice of a drawing or a style only.
  if (!c.firstComponent) {
    EXPECT_EQ(QorUiWallStyleBrowserTree::listPaneShown(), c.firstStyle == nullptr);
  }
  // A mark that a new view in the pane would not have.
  pane(1)->SetWindowText("Kept");
  click(itemOf(c.nextStyle ? host : opened, c.nextStyle, c.nextComponent));
  EXPECT_EQ(kyWinText(pane(1)->GetSafeHwnd()), "Kept");
  EXPECT_EQ(document().currentStyleName(), c.shown);
  if (auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(pane(1)))
    EXPECT_EQ(grid->grid().getRowCount(), c.rows);
  else
    EXPECT_EQ(list()->GetListCtrl().GetItemCount(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Tree, KeptPane, testing::ValuesIn(kKeptPaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hints that only say the style changed leave the tree's items as they were;
// a reload refreshes the components, unless the tree sent it itself.
struct ChangeHintCase {
  const char* name;
  int hint;
  bool fromTheTree;
  const char* components;
};
const ChangeHintCase kChangeHintCases[] = {
    {"modifiedElsewhere", Doc::kHintStyleModified, false, "P Q R "},
    {"modifiedByTheTree", Doc::kHintStyleModified, true, "P Q R "},
    {"insertedElsewhere", Doc::kHintComponentsInserted, false, "P Q R "},
    {"removedElsewhere", Doc::kHintComponentRemoved, false, "P Q R "},
    {"movedUpElsewhere", Doc::kHintComponentUp, false, "P Q R "},
    {"movedDownElsewhere", Doc::kHintComponentDown, false, "P Q R "},
    {"reloadedElsewhere", Doc::kHintStyleReloaded, false, "P Q R S "},
    {"reloadedByTheTree", Doc::kHintStyleReloaded, true, "P Q R "},
};
void PrintTo(const ChangeHintCase& c, std::ostream* out)
{
  *out << c.name;
}

class ChangeHint : public WallStyleBrowserUse,
                   public testing::WithParamInterface<ChangeHintCase> {};

TEST_P(ChangeHint, RefreshesTheComponentsOnlyOnAReloadFromElsewhere)
{
  const ChangeHintCase& c = GetParam();
  open();
  HTREEITEM chosen = child(child(drawingItem(), "Layers"), "Q");
  click(chosen);
  {
    QorWallStyleAccess layers(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layers);
    layers->addComponent(qorTestComponent("S", 30.0, 8.0, 4));
  }
  document().updateViews(c.fromTheTree ? static_cast<CView*>(tree) : list(), c.hint, nullptr);
  EXPECT_EQ(childTexts(items(), child(drawingItem(), "Layers")), c.components);
  // The chosen component stays chosen, refreshed or not.
  HTREEITEM now = items().GetSelectedItem();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(items().GetItemText(now).str(), "Q");
  EXPECT_EQ(tree->componentIndexOfItem(now), 1);
}

INSTANTIATE_TEST_SUITE_P(Tree, ChangeHint, testing::ValuesIn(kChangeHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The browser and, beside it, a window that catches drags.
class WallStyleBrowserDrag : public WallStyleBrowserUse {
protected:
  void SetUp() override
  {
    WallStyleBrowserUse::SetUp();
    ASSERT_TRUE(
        catcher.CreateEx(0, "Static", "Catcher", WS_POPUP | WS_VISIBLE, kCatcher, nullptr, 0));
    ASSERT_TRUE(target.Register(&catcher));
    qorSetWallStyleCompDragSource(nullptr);
  }
  void TearDown() override
  {
    target.Revoke();
    catcher.DestroyWindow();
    qorSetWallStyleCompDragSource(nullptr);
    WallStyleBrowserUse::TearDown();
  }
  CWnd catcher;
  DropCatcher target;
};

// A style dragged out of the tree carries all its components, a component
// itself; a drawing starts no drag.
struct TreeDragCase {
  const char* name;
  const char* style;     // nullptr: the drawing item
  const char* component; // nullptr: the style item itself
  const char* dropped;
};
const TreeDragCase kTreeDragCases[] = {
    {"aStyleCarriesAllItsComponents", "Layers", nullptr, "Layers:012 "},
    {"aComponentCarriesItself", "Layers", "Q", "Layers:1 "},
    {"aDrawingStartsNoDrag", nullptr, nullptr, "nothing"},
};
void PrintTo(const TreeDragCase& c, std::ostream* out)
{
  *out << c.name;
}

class TreeDrag : public WallStyleBrowserDrag, public testing::WithParamInterface<TreeDragCase> {};

TEST_P(TreeDrag, CarriesTheDraggedItemsComponents)
{
  const TreeDragCase& c = GetParam();
  open();
  HTREEITEM dragged = c.style ? child(drawingItem(), c.style) : drawingItem();
  if (dragged && c.component)
    dragged = child(dragged, c.component);
  ASSERT_NE(dragged, nullptr);
  dragToCatcher("Drawings", items().GetSafeHwnd(), onItem(dragged));
  EXPECT_EQ(target.dropped, c.dropped);
  EXPECT_EQ(qorWallStyleCompDragSource(), c.style ? tree->GetSafeHwnd() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tree, TreeDrag, testing::ValuesIn(kTreeDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row dragged out of the style list carries all its style's components and
// makes that style current.
struct RowDragCase {
  const char* name;
  const char* style;
  const char* dropped;
};
const RowDragCase kRowDragCases[] = {
    {"aStyleOfOneComponent", "Brick", "Brick:0 "},
    {"aStyleOfThreeComponents", "Layers", "Layers:012 "},
};
void PrintTo(const RowDragCase& c, std::ostream* out)
{
  *out << c.name;
}

class RowDrag : public WallStyleBrowserDrag, public testing::WithParamInterface<RowDragCase> {};

TEST_P(RowDrag, CarriesItsStylesComponents)
{
  const RowDragCase& c = GetParam();
  open();
  CListCtrl& rows = list()->GetListCtrl();
  // Named, so that the user's drag finds the list among the panes.
  list()->SetWindowText("Styles");
  const int row = rowOf(c.style);
  ASSERT_GE(row, 0);
  RECT place{};
  ASSERT_TRUE(rows.GetItemRect(row, &place, LVIR_LABEL));
  dragToCatcher("Styles", list()->GetSafeHwnd(), {place.left + 4, (place.top + place.bottom) / 2});
  EXPECT_EQ(target.dropped, c.dropped);
  EXPECT_EQ(target.source, list()->GetSafeHwnd());
  EXPECT_EQ(document().currentStyleName(), c.style);
}

INSTANTIATE_TEST_SUITE_P(StyleList, RowDrag, testing::ValuesIn(kRowDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu key over the style list opens the document's menu just above the
// bottom of the focused row, in its name column, and makes that row's style
// current; without a focused row no menu opens.
struct ListMenuKeyCase {
  const char* name;
  const char* style; // the focused row's; nullptr: none
  const char* copied;
};
const ListMenuKeyCase kListMenuKeyCases[] = {
    {"theFirstRow", "Brick", "Brick:0 "},
    {"aLaterRowOfAStyleWithoutComponents", "Standard", "Standard: "},
    {"noFocusedRow", nullptr, "none"},
};
void PrintTo(const ListMenuKeyCase& c, std::ostream* out)
{
  *out << c.name;
}

class ListMenuKey : public WallStyleBrowserUse,
                    public testing::WithParamInterface<ListMenuKeyCase> {};

TEST_P(ListMenuKey, OpensTheMenuUnderTheFocusedRow)
{
  const ListMenuKeyCase& c = GetParam();
  open();
  CListCtrl& rows = list()->GetListCtrl();
  int row = -1;
  if (c.style) {
    row = rowOf(c.style);
    ASSERT_GE(row, 0);
    LVITEM focused;
    focused.state = focused.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    rows.SendMessage(LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&focused));
    // The list's one entry copies the row's style.
    KyWinDriver::instance().queue({"menu", "Copy"});
  }
  ::SetFocus(list()->GetSafeHwnd());
  const std::string before = document().currentStyleName();
  ASSERT_TRUE(act({"key", "Apps"})) << last;
  const KyWinDriver::ShownMenu& menu = KyWinDriver::instance().lastPopupMenu();
  EXPECT_FALSE(KyWinDriver::instance().next("menu").has_value()) << "the menu was not shown";
  if (!c.style) {
    EXPECT_TRUE(menu.items.empty());
    EXPECT_EQ(document().currentStyleName(), before);
    EXPECT_EQ(copied(), c.copied);
    return;
  }
  RECT bounds{}, name{};
  ASSERT_TRUE(rows.GetItemRect(row, &bounds, LVIR_BOUNDS));
  ASSERT_TRUE(rows.GetItemRect(row, &name, LVIR_LABEL));
  ::MapWindowPoints(list()->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
  ::MapWindowPoints(list()->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&name), 2);
  EXPECT_EQ(menu.at.y, bounds.bottom - 3);
  EXPECT_GE(menu.at.x, bounds.left);
  EXPECT_LT(menu.at.x, name.right);
  EXPECT_EQ(document().currentStyleName(), c.style);
  EXPECT_EQ(copied(), c.copied);
}

INSTANTIATE_TEST_SUITE_P(StyleList, ListMenuKey, testing::ValuesIn(kListMenuKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
