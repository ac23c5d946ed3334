// QorUiWallStyleBrowserUseTest.cpp - the wall style browser as a user works
// it: the copy button copies the tree's chosen item; opening a drawing greys
// the browser, the page and the sheet while the file dialog is up; the list's
// display mode comes back at the next opening; the toolbar's view-mode button
// for a mode it does not know; the tree's component items, its answer to a
// style chosen elsewhere and to a component index; the style list's rows, a
// click on one, and its refills; the tree after the page changes the style
// and after a drawing is closed.
#include <deque>
#include <ostream>
#include <string>
#include <vector>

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
#include "QorUiWallStyleListView.h"

namespace {

using Browser = QorUiDlgWallStyleBrowser;
using Doc = QorUiDocWallStyleCompBase;
using Toolbar = QorUiToolbarWallStyleBrowser;

const std::string kBrowserBar = std::to_string(AFX_IDW_TOOLBAR);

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
  /// A click on the item's text, as the user makes it.
  void click(HTREEITEM item)
  {
    items().EnsureVisible(item);
    RECT place{};
    *reinterpret_cast<HTREEITEM*>(&place) = item;
    ASSERT_TRUE(items().SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&place)));
    ASSERT_TRUE(act(
        {"mouse", "Drawings",
         std::to_string(place.left + 2) + "," + std::to_string((place.top + place.bottom) / 2)}))
        << last;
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
  static std::string copied()
  {
    const auto bytes = qorClipboardBlock(qorWallStyleCompClipFormat());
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

} // namespace
