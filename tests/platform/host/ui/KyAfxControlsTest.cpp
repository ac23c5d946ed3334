// KyAfxControlsTest.cpp - the control classes over a dialog with one control
// of each kind: filled through their members, changed by the scripted user,
// read back by data exchange; the dialog as kept in its dump and picture; a
// report list sorted by its column clicks keeps its selected item.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyWinDialogFixture.h"
#include "KyWinGolden.h"

namespace {

// Runs the control classes in host windows and compares what they report with what was put in.
// KyTestWrapperDialog attaches its members to the controls, fills them and loads its data fields;
// the tests then act as the user, call UpdateData and read the fields back. Each list item carries
// its index in kRows as item data, which both the sort and the selection checks use to know an
// item wherever it stands. The later sections cover texts by id, the toolbar's place in its frame,
// the messages a toolbar hears, recorded by a replaced window procedure, and the tip requests that
// reach the frame.
struct Row {
  const char* name;
  const char* description;
};
// Neither column is in order here; sorted by either one, the indexes run 3, 1, 2, 0.
constexpr std::array<Row, 4> kRows = {{{"Stud", "Timber frame"},
                                       {"Brick", "Fired clay"},
                                       {"Curtain", "Glass"},
                                       {"Block", "Concrete"}}};

/// Rows by the column the dialog sorts on; the item data is the row's index.
int CALLBACK compareRows(LPARAM a, LPARAM b, LPARAM column)
{
  // The index isn't checked, so an item's data must stay below 4, as fill() sets it.
  const Row& ra = kRows[static_cast<std::size_t>(a)];
  const Row& rb = kRows[static_cast<std::size_t>(b)];
  // Any column but 0 sorts by description. The comparison is by bytes, so capitals come before
  // small letters.
  return column == 0 ? std::strcmp(ra.name, rb.name) : std::strcmp(ra.description, rb.description);
}

// Makes an opaque 16 by 16 icon of one colour, given as 0xRRGGBB. The caller owns the icon and
// must destroy it.
HICON squareIcon(std::uint32_t colour)
{
  std::vector<std::uint8_t> rgba(16 * 16 * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // Each cast keeps the low 8 bits: 0xC04040 gives C0, then 0xC040 cut to 40, then 40.
    rgba[i] = static_cast<std::uint8_t>(colour >> 16);
    rgba[i + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgba[i + 2] = static_cast<std::uint8_t>(colour);
    rgba[i + 3] = 255;
  }
  return kyGdiIconFromPixels(16, 16, rgba.data());
}

// The dialog of template 109. Its control members are usable only after the first data exchange
// has attached them, and the data fields below hold the values the controls are to show at the
// start.
class KyTestWrapperDialog : public CDialog {
public:
  KyTestWrapperDialog() : CDialog(109) {}

  CListCtrl list;
  CCheckListBox views;
  CComboBoxEx layers;
  CTreeCtrl tree;
  CTabCtrl tabs;
  CProgressCtrl progress;
  CEdit heightEdit;
  CSpinButtonCtrl spin;
  CScrollBar scroll;
  CButton mixed;
  CButton bearing;
  CStatic layerLabel;
  CComboBox styles;
  CListBox materials;
  CToolBar toolbar;
  CStatusBarCtrl status;
  CToolTipCtrl tips;
  CImageList images;

  // What the data exchange moves.
  int height = 3000;
  // The third state of the check box; one click takes it to unchecked.
  int mixedState = BST_INDETERMINATE;
  int bearingState = BST_CHECKED;
  int layer = 1;
  std::string style = "Wide";
  std::string material = "Steel";

  int columnClicks = 0;

  BOOL OnInitDialog() override
  {
    // The base class runs the first data exchange, which attaches the members. fill() needs them
    // attached, and the fields can be shown only once the lists have their entries, so these three
    // calls must keep their order.
    CDialog::OnInitDialog();
    fill();
    UpdateData(FALSE);
    return TRUE;
  }
  // Runs for both directions: UpdateData(FALSE) writes the fields to the controls,
  // UpdateData(TRUE) reads them back. The first pass stops after attaching, because the styles box
  // is still empty then.
  void DoDataExchange(CDataExchange* dx) override
  {
    DDX_Control(dx, 4001, list);
    DDX_Control(dx, 4002, views);
    DDX_Control(dx, 4003, layers);
    DDX_Control(dx, 4004, tree);
    DDX_Control(dx, 4005, tabs);
    DDX_Control(dx, 4006, progress);
    DDX_Control(dx, 4007, heightEdit);
    DDX_Control(dx, 4008, spin);
    DDX_Control(dx, 4009, scroll);
    DDX_Control(dx, 4011, status);
    DDX_Control(dx, 4012, toolbar);
    DDX_Control(dx, 4013, mixed);
    DDX_Control(dx, 4014, bearing);
    DDX_Control(dx, 4015, layerLabel);
    DDX_Control(dx, 4016, materials);
    DDX_Control(dx, 4017, styles);
    // Until the controls are filled there is nothing to exchange.
    if (styles.GetCount() == 0)
      return;
    DDX_Text(dx, 4007, height);
    // Must follow the exchange of 4007 directly: a refused value puts the focus on the control
    // exchanged last.
    DDV_MinMaxInt(dx, height, 100, 10000);
    DDX_Check(dx, 4013, mixedState);
    DDX_Check(dx, 4014, bearingState);
    // Exchanges the position, while the next two exchange the text: layer 1 is A-GLAZ, and "Wide"
    // is found at index 1.
    DDX_CBIndex(dx, 4003, layer);
    DDX_CBStringExact(dx, 4017, style);
    DDX_LBString(dx, 4016, material);
  }
  // The header is the first member of the larger NMLISTVIEW, so the cast reaches iSubItem, the
  // clicked column. SortItems hands that on to compareRows as its third argument.
  void OnColumnClick(NMHDR* header, LRESULT* result)
  {
    ++columnClicks;
    list.SortItems(compareRows,
                   static_cast<DWORD_PTR>(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()

private:
  void fill()
  {
    images.Create(16, 16, ILC_COLOR32, 3, 1);
    for (std::uint32_t colour : {0xC04040u, 0x40A040u, 0x4040C0u}) {
      HICON icon = squareIcon(colour);
      // The image list keeps its own copy of the picture, so the icon can be destroyed at once.
      images.Add(icon);
      DestroyIcon(icon);
    }
    list.SetImageList(&images, LVSIL_SMALL);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 90);
    list.InsertColumn(1, "Description", LVCFMT_LEFT, 130);
    // Four rows share three pictures: i % 3 gives 0, 1, 2, 0.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      const int index =
          list.InsertItem(static_cast<int>(i), kRows[i].name, static_cast<int>(i % 3));
      // Uses the index InsertItem returned, which is where the item really landed.
      list.SetItemText(index, 1, kRows[i].description);
      // compareRows reads this as an index into kRows; it must be set before the first column
      // click.
      list.SetItemData(index, i);
    }
    views.SetCheckStyle(BS_AUTOCHECKBOX);
    for (const char* view : {"Plan", "Model", "Section"})
      views.AddString(view);
    // "Model" starts ticked, the other two don't.
    views.SetCheck(1, 1);
    layers.SetImageList(&images);
    for (const char* name : {"A-WALL", "A-GLAZ", "A-DOOR"}) {
      COMBOBOXEXITEM item;
      item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
      // -1 appends the item at the end.
      item.iItem = -1;
      item.pszText = const_cast<char*>(name);
      // The count before the insert is the new item's position, so the items get pictures 0, 1 and
      // 2.
      item.iImage = item.iSelectedImage = layers.GetCount();
      layers.InsertItem(&item);
    }
    HTREEITEM walls = tree.InsertItem("Walls");
    tree.InsertItem("Stud", walls);
    tree.SetItemData(tree.InsertItem("Brick", walls), 7);
    // Comes after the children: an item without any has nothing to expand.
    tree.Expand(walls, TVE_EXPAND);
    tabs.InsertItem(0, "General");
    tabs.InsertItem(1, "Display");
    progress.SetRange32(0, 200);
    progress.SetPos(50);
    // The range has to hold the height of 3000 that the edit will show.
    spin.SetRange32(0, 10000);
    scroll.SetScrollRange(0, 100, FALSE);
    scroll.SetScrollPos(30);
    // Once this box has entries, DoDataExchange goes on past its early return.
    for (const char* name : {"Narrow", "Wide"})
      styles.AddString(name);
    for (const char* name : {"Concrete", "Steel", "Timber"})
      materials.AddString(name);
    // The separator takes a place of its own: 102 is at index 2, and the bar counts four buttons.
    const UINT buttons[] = {101, ID_SEPARATOR, 102, 103};
    toolbar.SetImageList(&images);
    toolbar.SetButtons(buttons, 4);
    // Right edges in pixels; -1 stretches the last part to the end of the bar.
    const int parts[] = {120, -1};
    status.SetParts(2, parts);
    status.SetText("Ready", 0);
    status.SetText("4 walls", 1);
    tips.Create(this);
    // Needs `bearing` attached already, since the tip belongs to that control's window.
    tips.AddTool(&bearing, "Walls that carry loads");
  }
};

// Routes the column click by the sender's id, so only the list 4001 reaches OnColumnClick.
BEGIN_MESSAGE_MAP(KyTestWrapperDialog, CDialog)
ON_NOTIFY(LVN_COLUMNCLICK, 4001, OnColumnClick)
END_MESSAGE_MAP()

class KyAfxControlsTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    // Set before Create, which looks for template 109 in the current resource module.
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
    // Create doesn't wait for the dialog to close. OnInitDialog runs inside it, so the controls
    // are filled when it returns.
    ASSERT_TRUE(dialog.Create(109));
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    // The window goes before the fixture's own clean-up, while the dialog's members still exist.
    dialog.DestroyWindow();
    KyWinDialogFixture::TearDown();
  }
  /// A click on a column's title in the list's header.
  void clickColumn(int column)
  {
    CHeaderCtrl* header = dialog.list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    RECT title;
    ASSERT_TRUE(header->GetItemRect(column, &title));
    // 10 pixels inside the title, because a press near its edge would grip the divider and resize
    // the column instead. The second column starts at 90, so its click falls at x 100.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(title.left + 10), 4);
    // The press and the release must hit the same title to count as a click.
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header->SendMessage(WM_LBUTTONUP, 0, at);
  }
  KyTestWrapperDialog dialog;
};

TEST_F(KyAfxControlsTest, MembersFillTheControlsAndReadThemBack)
{
  EXPECT_EQ(dialog.list.GetItemCount(), 4);
  EXPECT_EQ(dialog.list.GetItemText(1, 1), CString("Fired clay"));
  EXPECT_EQ(dialog.list.GetItemData(3), 3u);
  EXPECT_EQ(dialog.list.GetItemData(99), 0u) << "no item, no data";
  EXPECT_EQ(dialog.list.GetHeaderCtrl()->GetItemCount(), 2);
  EXPECT_EQ(dialog.list.GetColumnWidth(1), 130);
  EXPECT_EQ(dialog.list.GetImageList(LVSIL_SMALL), dialog.images.GetSafeHandle());
  LVFINDINFO find;
  // Searches by item data. The list isn't sorted yet, so data 2 is still in row 2.
  find.flags = LVFI_PARAM;
  find.lParam = 2;
  EXPECT_EQ(dialog.list.FindItem(&find), 2);
  EXPECT_EQ(dialog.views.GetCheck(1), 1);
  EXPECT_EQ(dialog.views.GetCheck(0), 0);
  CString text;
  // Returns the length of the text, 7 for "Section"; a bad index gives LB_ERR and empties the
  // text.
  EXPECT_EQ(dialog.views.GetText(2, text), 7);
  EXPECT_EQ(text, CString("Section"));
  EXPECT_EQ(dialog.views.GetText(9, text), LB_ERR);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(dialog.layers.GetCount(), 3);
  ASSERT_NE(dialog.layers.GetComboBoxCtrl(), nullptr);
  EXPECT_EQ(dialog.layers.GetComboBoxCtrl()->GetLBText(2, text), 6);
  EXPECT_EQ(text, CString("A-DOOR"));
  HTREEITEM walls = dialog.tree.GetRootItem();
  EXPECT_EQ(dialog.tree.GetItemText(walls), CString("Walls"));
  // The first child is "Stud", so its next sibling is "Brick".
  HTREEITEM brick = dialog.tree.GetNextSiblingItem(dialog.tree.GetChildItem(walls));
  EXPECT_EQ(dialog.tree.GetItemText(brick), CString("Brick"));
  EXPECT_EQ(dialog.tree.GetItemData(brick), 7u);
  EXPECT_EQ(dialog.tree.GetParentItem(brick), walls);
  // Counts the items of all levels: "Walls" and its two children.
  EXPECT_EQ(dialog.tree.GetCount(), 3u);
  EXPECT_EQ(dialog.tabs.GetItemCount(), 2);
  int low = -1;
  int high = -1;
  dialog.progress.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 200);
  // Returns the position before the step: 50, and then the bar stands at 75.
  EXPECT_EQ(dialog.progress.OffsetPos(25), 50);
  EXPECT_EQ(dialog.progress.GetPos(), 75);
  EXPECT_EQ(dialog.scroll.GetScrollPos(), 30);
  EXPECT_EQ(dialog.toolbar.GetCount(), 4);
  EXPECT_EQ(dialog.toolbar.GetItemID(2), 102u);
  EXPECT_EQ(dialog.toolbar.CommandToIndex(103), 3);
  EXPECT_EQ(dialog.status.GetText(1), CString("4 walls"));
  EXPECT_EQ(dialog.tips.GetToolCount(), 1);
  dialog.tips.GetText(text, &dialog.bearing);
  EXPECT_EQ(text, CString("Walls that carry loads"));
  // The data exchange's first load.
  EXPECT_EQ(dialog.heightEdit.GetWindowText(), "3000");
  // Selects the characters 1 and 2; the end, 3, is not included.
  dialog.heightEdit.SetSel(1, 3);
  int start = -1;
  int end = -1;
  dialog.heightEdit.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  // fill() sets only a range, so the 3000 comes from the number in the height edit.
  EXPECT_EQ(dialog.spin.GetPos(), 3000);
  EXPECT_EQ(dialog.mixed.GetCheck(), BST_INDETERMINATE);
  EXPECT_EQ(dialog.layers.GetCurSel(), 1);
  EXPECT_EQ(dialog.styles.GetCurSel(), 1);
  EXPECT_EQ(dialog.materials.GetCurSel(), 1);
}

TEST_F(KyAfxControlsTest, TheScriptedUsersChangesComeBackThroughDataExchange)
{
  ASSERT_TRUE(act({"set", "4007", "2750"})) << last;
  // One click each: the mixed box goes from indeterminate to unchecked, the bearing box from
  // checked to unchecked.
  ASSERT_TRUE(act({"click", "4013"})) << last;
  ASSERT_TRUE(act({"click", "4014"})) << last;
  ASSERT_TRUE(act({"select", "4003", "A-DOOR"})) << last;
  ASSERT_TRUE(act({"select", "4017", "Narrow"})) << last;
  ASSERT_TRUE(act({"select", "4016", "Timber"})) << last;
  ASSERT_TRUE(act({"check", "4002", "Section"})) << last;
  // The user's steps changed only the controls; the fields keep their old values until this call.
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.height, 2750);
  EXPECT_EQ(dialog.mixedState, BST_UNCHECKED);
  EXPECT_EQ(dialog.bearingState, BST_UNCHECKED);
  EXPECT_EQ(dialog.layer, 2);
  EXPECT_EQ(dialog.style, "Narrow");
  EXPECT_EQ(dialog.material, "Timber");
  // The ticks aren't part of the data exchange, so they are read from the control itself.
  EXPECT_EQ(dialog.views.GetCheck(2), 1);
  // A value out of range is refused on the control it came from.
  ASSERT_TRUE(act({"set", "4007", "20"})) << last;
  // Queued beforehand, because the refusal's message box waits for its answer inside UpdateData.
  // The 20 is below the minimum of 100.
  KyWinDriver::instance().queue({"answer", "ok"});
  EXPECT_FALSE(dialog.UpdateData(TRUE));
  EXPECT_EQ(::GetFocus(), dialog.heightEdit.m_hWnd);
}

TEST_F(KyAfxControlsTest, TheDialogLooksAsKept)
{
  // These selections are part of the kept picture and dump, so changing one means changing both
  // kept files.
  ASSERT_TRUE(act({"select", "4001", "Brick"})) << last;
  ASSERT_TRUE(act({"select", "4004", "Brick"})) << last;
  ASSERT_TRUE(act({"select", "4005", "Display"})) << last;
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / "KyAfxControlsTest-wrappers.png";
  ASSERT_TRUE(act({"snapshot", picture.string()})) << last;
  EXPECT_EQ(kyWinDifferingPixels(picture, kyWinGolden("wrappers.png", picture)), 0);
  std::filesystem::remove(picture);
  const std::filesystem::path text =
      std::filesystem::temp_directory_path() / "KyAfxControlsTest-wrappers.dump";
  // The stream is a temporary and closes at the end of this statement, so the whole dump is on
  // disk when the next line reads it.
  std::ofstream(text) << KyWinDriver::instance().dump(dialog.m_hWnd);
  EXPECT_EQ(kyWinReadText(text), kyWinReadText(kyWinGolden("wrappers.dump", text)));
  std::filesystem::remove(text);
}

TEST_F(KyAfxControlsTest, AColumnClickSortsTheListAndTheSelectionStaysWithItsItem)
{
  ASSERT_TRUE(act({"select", "4001", "Curtain"})) << last;
  // Gives the item data of the selected row, or 99, which is no index of kRows, when nothing is
  // selected.
  const auto selectedData = [&] {
    const int selected = dialog.list.GetNextItem(-1, LVNI_SELECTED);
    return selected < 0 ? DWORD_PTR(99) : dialog.list.GetItemData(selected);
  };
  ASSERT_EQ(selectedData(), 2u);
  clickColumn(0);
  EXPECT_EQ(dialog.columnClicks, 1);
  std::vector<std::string> names;
  for (int i = 0; i < dialog.list.GetItemCount(); ++i)
    names.push_back(dialog.list.GetItemText(i, 0).str());
  // "Block" has moved from the last row to the first and "Stud" from the first to the last.
  EXPECT_EQ(names, (std::vector<std::string>{"Block", "Brick", "Curtain", "Stud"}));
  EXPECT_EQ(selectedData(), 2u);
  EXPECT_EQ(dialog.list.GetSelectedCount(), 1u);
  // The handler now gets column 1, so compareRows goes by description.
  clickColumn(1);
  EXPECT_EQ(dialog.list.GetItemText(0, 1), CString("Concrete"));
  EXPECT_EQ(dialog.list.GetItemText(3, 1), CString("Timber frame"));
  EXPECT_EQ(selectedData(), 2u);
  EXPECT_TRUE(dialog.list.EnsureVisible(3, FALSE));
}

TEST_F(KyAfxControlsTest, ImageListsAreTheirObjectsToDestroy)
{
  CImageList list;
  // With no list attached there is nothing to destroy, and the call says so.
  EXPECT_FALSE(list.DeleteImageList());
  ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 1, 1));
  HICON icon = squareIcon(0x123456);
  EXPECT_EQ(list.Add(icon), 0);
  DestroyIcon(icon);
  EXPECT_EQ(list.GetImageCount(), 1);
  // Gives up the handle without destroying the list; it is now the caller's until another object
  // takes it.
  HIMAGELIST handle = list.Detach();
  EXPECT_EQ(list.GetSafeHandle(), nullptr);
  CImageList other;
  EXPECT_TRUE(other.Attach(handle));
  // An object that already holds a list refuses another Attach and keeps its one picture.
  EXPECT_FALSE(other.Attach(handle));
  EXPECT_EQ(other.GetImageCount(), 1);
}

} // namespace

namespace {

/// A text table of the test module only.
bool testTexts(std::string& text, std::string_view module, unsigned id, bool)
{
  // Cleared first, so each way out with false leaves an empty text.
  text.clear();
  if (module != "QorUiTest")
    return false;
  if (id == 9001)
    text = "Wall properties";
  else if (id == 9003)
    text = "%2 walls on %1, 100%";
  // An id without a text, such as 9002, ends here with an empty string and so reports failure.
  return !text.empty();
}

class KyAfxTextsTest : public KyWinDialogFixture {};

TEST_F(KyAfxTextsTest, TextsByIdComeFromTheCurrentResourceModule)
{
  // Starts with a text, to show that a failed load clears it rather than leaving it.
  CString text("old");
  EXPECT_FALSE(text.LoadString(9001)) << "no text table serves texts yet";
  EXPECT_TRUE(text.IsEmpty());
  // The table serves texts until the end of the test, also after the inner block has put the
  // module state back.
  const KyAfxStringSourceScope source(&testTexts);
  {
    AFX_MANAGE_STATE(kyAfxModuleState("QorUiTest"));
    EXPECT_TRUE(text.LoadString(9001));
    EXPECT_EQ(text, CString("Wall properties"));
    EXPECT_FALSE(text.LoadString(9002));
    EXPECT_TRUE(text.IsEmpty());
  }
  // Another module's resources: the same id is not the test module's text.
  AfxSetResourceHandle(kyWinResourceModule("QorCore40"));
  // The table is still in place, but it is asked for QorCore40 and refuses at its module check.
  EXPECT_FALSE(text.LoadString(9001));
}

TEST_F(KyAfxTextsTest, FormattingByIdPutsInsertsInPlaceOfTheirNumbers)
{
  const KyAfxStringSourceScope source(&testTexts);
  AFX_MANAGE_STATE(kyAfxModuleState("QorUiTest"));
  CString text;
  ASSERT_TRUE(AfxFormatString2(text, 9003, "Level 1", "Four"));
  // The inserts go by number, not by place: %2, "Four", comes first. The % after 100 has no digit
  // behind it and stays.
  EXPECT_EQ(text, CString("Four walls on Level 1, 100%"));
  ASSERT_TRUE(AfxFormatString1(text, 9003, "Level 1"));
  // With one insert given, %2 becomes empty and the space after it remains at the front.
  EXPECT_EQ(text, CString(" walls on Level 1, 100%"));
  EXPECT_FALSE(AfxFormatString1(text, 9002, "x"));
  EXPECT_TRUE(text.IsEmpty());
}

} // namespace

namespace {

using KyAfxToolBarTest = KyWinDialogFixture;

TEST_F(KyAfxToolBarTest, AToolBarLiesAlongTheTopOfItsFrameAndItsButtonsAreReplacedWhole)
{
  // Made with new and never deleted here: a frame window frees its object when its window is
  // destroyed.
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(
      frame->Create(nullptr, "Bars", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {0, 0, 400, 300}));
  CToolBar bar;
  ASSERT_TRUE(bar.Create(frame));
  const UINT first[] = {101, ID_SEPARATOR, 102};
  ASSERT_TRUE(bar.SetButtons(first, 3));
  const UINT second[] = {201, 202};
  // Replaces the first set and doesn't add to it, so the count is 2 and not 5.
  ASSERT_TRUE(bar.SetButtons(second, 2));
  EXPECT_EQ(bar.GetCount(), 2);
  EXPECT_EQ(bar.GetItemID(0), 201u);
  EXPECT_EQ(bar.GetItemID(5), ID_SEPARATOR) << "no button there";
  bar.SetSizes({30, 28}, {24, 22});
  // The bar gets its place when the frame lays out its bars, so this must come before measuring.
  frame->RecalcLayout();
  RECT client, placed;
  frame->GetClientRect(&client);
  bar.GetWindowRect(&placed);
  // GetWindowRect gives screen coordinates; the comparison needs those of the frame's client area.
  frame->ScreenToClient(&placed);
  EXPECT_EQ(placed.top, 0);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.right, client.right);
  // 4 pixels more than the height of the buttons, 28.
  EXPECT_EQ(placed.bottom - placed.top, 32);
  bar.DestroyWindow();
  frame->DestroyWindow();
}

} // namespace

namespace {

// What changes a toolbar window hears, in order, while its layout is loaded
// from a resource or one of its buttons is restyled (its questions left
// out); the bar starts with one button.
std::vector<UINT>* gHeard = nullptr;
// The bar's own procedure, which hearingProc calls so that the bar goes on working while it is
// listened to.
WNDPROC gBarProc = nullptr;

// Stands in for the toolbar's procedure: it notes the messages that count, then passes on each one
// unchanged. With gHeard null it only passes on.
LRESULT CALLBACK hearingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  const bool question =
      message == TB_BUTTONCOUNT || message == TB_GETBUTTON || message == TB_GETBUTTONSIZE;
  // Messages from WM_USER up are the control's own; painting, sizing and the like lie below and
  // aren't noted.
  if (gHeard && message >= WM_USER && !question)
    gHeard->push_back(message);
  return CallWindowProc(gBarProc, window, message, wParam, lParam);
}

// One action on a bar holding only button 900: what the action returns, the messages it causes and
// the ids the bar has afterwards. The name becomes the end of the test's name.
struct BarSequenceCase {
  const char* name;
  std::function<BOOL(CToolBar&)> act;
  BOOL result;
  std::vector<UINT> heard;
  std::vector<UINT> buttons;
};

// A load that fails must do so before it touches the bar, hence no messages and button 900 still
// there. The good load deletes once, for the single button, and adds the new ones in one message.
const BarSequenceCase kBarSequenceCases[] = {
    {"aLayoutSizesThePicturesThenReplacesTheButtons",
     [](CToolBar& bar) { return bar.LoadToolBar(300); },
     TRUE,
     {TB_SETBITMAPSIZE, TB_SETBUTTONSIZE, TB_DELETEBUTTON, TB_ADDBUTTONS},
     {101, ID_SEPARATOR, 102}},
    {"aMissingLayoutLeavesTheBarAsItWas",
     [](CToolBar& bar) { return bar.LoadToolBar(399); },
     FALSE,
     {},
     {900}},
    {"aLayoutFiledUnderAnotherIdIsRefused",
     [](CToolBar& bar) { return bar.LoadToolBar(301); },
     FALSE,
     {},
     {900}},
    {"aRestyledButtonIsPutBackWhereItWas",
     [](CToolBar& bar) {
       // The button is taken out and put in again at the same index, which the bar hears as two
       // messages.
       bar.SetButtonStyle(0, BTNS_CHECK);
       return BOOL(bar.GetButtonStyle(0) == BTNS_CHECK);
     },
     TRUE,
     {TB_DELETEBUTTON, TB_INSERTBUTTON},
     {900}},
    {"theSameStyleChangesNothing",
     [](CToolBar& bar) {
       // The button already has this style, so no message may be sent.
       bar.SetButtonStyle(0, BTNS_BUTTON);
       return TRUE;
     },
     TRUE,
     {},
     {900}},
};

class KyAfxToolBarSequences : public KyWinDialogFixture,
                              public ::testing::WithParamInterface<BarSequenceCase> {};

TEST_P(KyAfxToolBarSequences, TheBarHearsTheseMessagesInOrder)
{
  const BarSequenceCase& c = GetParam();
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 400, 300}));
  CToolBar bar;
  ASSERT_TRUE(bar.Create(frame));
  const UINT first[] = {900};
  // Done before the procedure is replaced, so these messages aren't noted.
  ASSERT_TRUE(bar.SetButtons(first, 1));
  gBarProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(bar.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hearingProc)));
  std::vector<UINT> heard;
  gHeard = &heard;
  BOOL result = FALSE;
  {
    // The resource module is current only while the action runs.
    const KyAfxResourceScope resources(kyWinResourceModule("QorUiTest"));
    result = c.act(bar);
  }
  // `heard` is a local, so the pointer must be cleared before the function ends; this also keeps
  // the checks below and the closing of the windows out of the list.
  gHeard = nullptr;
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(heard, c.heard);
  std::vector<UINT> buttons;
  for (int i = 0; i < bar.GetCount(); ++i)
    buttons.push_back(bar.GetItemID(i));
  EXPECT_EQ(buttons, c.buttons);
  // Only the case that loads a layout ends with three buttons.
  if (c.result && c.buttons.size() == 3) {
    // Buttons 7 pixels larger than the layout's pictures.
    const auto size = static_cast<DWORD>(::SendMessage(bar.m_hWnd, TB_GETBUTTONSIZE, 0, 0));
    // 27 by 25 comes from pictures of 20 by 18.
    EXPECT_EQ(LOWORD(size), 27);
    EXPECT_EQ(HIWORD(size), 25);
  }
  bar.DestroyWindow();
  frame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Resources, KyAfxToolBarSequences, ::testing::ValuesIn(kBarSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The text requests of a toolbar's tips that its frame hears: only a bar
// with CBRS_TOOLTIPS lets its own tips ask; others' requests pass on.
class TipFrame : public CFrameWnd {
public:
  // Notes the code of each notice and answers only the narrow text request. "Open" is a literal,
  // so the pointer stays valid after the return. TRUE marks the notice as handled.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
  {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    heard.push_back(header->code);
    if (header->code == TTN_NEEDTEXTA)
      reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = const_cast<char*>("Open");
    return TRUE;
  }
  std::vector<UINT> heard;
};

// One tip request sent to a bar: the style added to it, whether the sender is the bar's own tip
// window or the frame, the codes the frame should hear, and the text that should come back.
struct BarTipCase {
  const char* name;
  DWORD barStyle;
  bool fromBarsTips;
  UINT code;
  std::vector<UINT> heard;
  const char* text;
};

// CBRS_FLYBY alone doesn't open the way for the bar's own tips; that takes CBRS_TOOLTIPS.
const BarTipCase kBarTipCases[] = {
    {"withTipsInTheBarStyleTheFrameAnswers",
     CBRS_TOOLTIPS,
     true,
     TTN_NEEDTEXTA,
     {TTN_NEEDTEXTA},
     "Open"},
    {"withoutThemTheBarsTipsGetNoText", 0, true, TTN_NEEDTEXTA, {}, ""},
    {"norAWideRequestOfTheBarsTips", CBRS_FLYBY, true, TTN_NEEDTEXTW, {}, ""},
    {"anotherWindowsRequestPassesOn", 0, false, TTN_NEEDTEXTA, {TTN_NEEDTEXTA}, "Open"},
};

class KyAfxToolBarTips : public KyWinDialogFixture,
                         public ::testing::WithParamInterface<BarTipCase> {};

TEST_P(KyAfxToolBarTips, TheFrameHearsTheseRequests)
{
  const BarTipCase& c = GetParam();
  auto* frame = new TipFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 400, 300}));
  CToolBar bar;
  ASSERT_TRUE(bar.Create(frame));
  const UINT buttons[] = {900};
  ASSERT_TRUE(bar.SetButtons(buttons, 1));
  bar.SetBarStyle(bar.GetBarStyle() | c.barStyle);
  // Forgets the notices heard while the bar was being set up.
  frame->heard.clear();
  NMTTDISPINFOA request;
  // The bar tells its own tips from others by this handle, so it decides which way the request
  // takes.
  request.hdr.hwndFrom = c.fromBarsTips
                             ? reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS, 0, 0))
                             : frame->m_hWnd;
  ASSERT_NE(request.hdr.hwndFrom, nullptr);
  request.hdr.idFrom = 900;
  request.hdr.code = c.code;
  // Goes to the bar, not the frame: whether the bar passes it on is what is tested.
  bar.SendMessage(WM_NOTIFY, 900, reinterpret_cast<LPARAM>(&request));
  EXPECT_EQ(frame->heard, c.heard);
  // A request without an answer may hold a null pointer, which counts as an empty text.
  EXPECT_EQ(std::string(request.lpszText ? request.lpszText : ""), c.text);
  bar.DestroyWindow();
  frame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Requests, KyAfxToolBarTips, ::testing::ValuesIn(kBarTipCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
