// KyWinCommonControlsTest.cpp - the common controls as the scripted user
// drives them: the notifications each action sends, in order, what the
// parent's answers change, and the dialog with every control as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinDialogFixture.h"
#include "KyWinGolden.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"

namespace {

// Opens a dialog full of common controls for each test, acts on it through the scripted user or by
// messages, and compares what the dialog was told. The dialog procedure turns messages into
// notices, whose fields change meaning with the code, and appends them to one global log. For a
// WM_NOTIFY it then looks up an answer that the test has put in a global map, which is how a test
// makes the parent accept or refuse. Tests read the log filtered by code and clear it between
// steps, so that counts belong to one action. Delays run on a clock the tests advance.
struct ControlNotice {
  int id = 0;
  UINT code = 0;
  // Depends on the code: an item index, the spin's position, a virtual key, a scroll code, or the
  // control type for WM_DRAWITEM. For a command it is 1 when the message came from the control's
  // own window and 0 if not. It stays -1 where nothing is filled in, though a right click on empty
  // list space also reports -1.
  int item = -1;
  // Besides item states, newState carries the sub-item in custom drawing, the action of a tree
  // notice, the position of a scroll message and the spin's step, which is signed and must be cast
  // back to int.
  UINT newState = 0, oldState = 0;
  std::string text;
  bool textGiven = false;
  /// A label edit's box was there to be had (LVM_GETEDITCONTROL) when told.
  bool editBoxGiven = false;
  // The drawing stage of a custom draw; for WM_DRAWITEM it holds the item's index instead.
  DWORD stage = 0;
};

// Grows through everything the dialog hears, so a test that counts notices has to clear it just
// before the action it counts.
std::vector<ControlNotice> gControlNotices;
/// What the dialog answers a notification code with (through its message result).
std::map<UINT, LRESULT> gAnswers;
/// The text form the dialog says it takes notifications in.
LRESULT gNotifyFormat = NFR_ANSI;

// Positions in this list stand for tree items in notices, so Doors is 3. A handle that is not in
// it comes out as the list's size, 5.
std::vector<HTREEITEM> gTree; // Walls, Brick, Stud, Doors, Single

// Runs during WM_INITDIALOG, before the test gets the dialog, so what the filling sends is cleared
// by SetUp. Many expectations rest on the literal texts, widths, data values and order given here;
// a change to one needs a look through the tests.
void fillControls(HWND dialog)
{
  HWND list = GetDlgItem(dialog, 4001);
  const char* titles[] = {"Name", "Description"};
  for (int c = 0; c < 2; ++c) {
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(titles[c]);
    // Later sums use these widths: dragging the first divider by 25 gives 90 + 25 = 115, and
    // widening the second column to 600 makes the rows 690 wide.
    column.cx = c == 0 ? 90 : 130;
    SendMessage(list, LVM_INSERTCOLUMN, c, reinterpret_cast<LPARAM>(&column));
  }
  const char* rows[][2] = {{"Brick", "Fired clay"}, {"Stud", "Timber frame"}, {"Block", "Concrete"},
                           {"Curtain", "Glass"},    {"Stone", "Dressed"},     {"Panel", "Precast"}};
  for (int r = 0; r < 6; ++r) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    item.pszText = const_cast<char*>(rows[r][0]);
    // The data tell rows apart after they move: row 4, Stone, carries 104, and sorting by falling
    // data turns the list round.
    item.lParam = 100 + r;
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    // The second column's text goes in separately, once the row exists, as a sub-item of row r.
    item.mask = LVIF_TEXT;
    item.iSubItem = 1;
    item.pszText = const_cast<char*>(rows[r][1]);
    SendMessage(list, LVM_SETITEMTEXT, r, reinterpret_cast<LPARAM>(&item));
  }
  HWND checks = GetDlgItem(dialog, 4002);
  SendMessage(checks, LB_KYSETCHECKSTYLE, BS_AUTOCHECKBOX, 0);
  for (const char* name : {"Plan", "Model", "Reflected", "Section"})
    SendMessage(checks, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  HWND tree = GetDlgItem(dialog, 4004);
  gTree.clear();
  // The number is the parent's place in gTree, or -1 for the root. A parent must stand before its
  // children, since its handle is read from gTree while the list is being built: Single names 3,
  // which is Doors.
  for (const auto& [parent, text] : std::vector<std::pair<int, const char*>>{
           {-1, "Walls"}, {0, "Brick"}, {0, "Stud"}, {-1, "Doors"}, {3, "Single"}}) {
    TVINSERTSTRUCT insert;
    insert.hParent = parent < 0 ? TVI_ROOT : gTree[static_cast<std::size_t>(parent)];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text);
    gTree.push_back(reinterpret_cast<HTREEITEM>(
        SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert))));
  }
  HWND tabs = GetDlgItem(dialog, 4005);
  for (const char* text : {"General", "Display", "Notes"}) {
    TCITEM tab;
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(text);
    // Inserting at the present count appends, which keeps the tabs in the order written.
    SendMessage(tabs, TCM_INSERTITEM, SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0),
                reinterpret_cast<LPARAM>(&tab));
  }
  HWND status = GetDlgItem(dialog, 4011);
  // Right edges of the three parts, the last running to the end of the bar. The middle part covers
  // 120 to 240, so a click at x = 150 belongs to part 1.
  const int edges[] = {120, 240, -1};
  SendMessage(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  SendMessage(status, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Lens 35 mm"));
  // In a status bar text the first tab centres what follows and the second sets it to the right,
  // so Zoom is centred and 1:50 stands at the right edge.
  SendMessage(status, SB_SETTEXT, 2, reinterpret_cast<LPARAM>("\tZoom\t1:50"));
  HWND toolbar = GetDlgItem(dialog, 4012);
  TBBUTTON buttons[6];
  // The separator takes a place in the index without having a command, so index 3 is command 22702
  // and index 4 is the drop-down button 22703.
  const int commands[] = {22700, 22701, 0, 22702, 22703, 22704};
  const BYTE styles[] = {BTNS_CHECKGROUP, BTNS_CHECKGROUP, BTNS_SEP,
                         BTNS_CHECK,      BTNS_DROPDOWN,   BTNS_BUTTON};
  for (int i = 0; i < 6; ++i) {
    buttons[i].iBitmap = i % 3;
    buttons[i].idCommand = commands[i];
    buttons[i].fsStyle = styles[i];
    // The last button lacks the enabled state; StatusBarAndToolbar chooses it by index to see that
    // nothing is sent.
    buttons[i].fsState = i == 5 ? 0 : TBSTATE_ENABLED;
  }
  // The check group starts with its first button down, which lets a test see it released when
  // 22701 is chosen.
  buttons[0].fsState |= TBSTATE_CHECKED;
  SendMessage(toolbar, TB_ADDBUTTONS, 6, reinterpret_cast<LPARAM>(buttons));
  SendDlgItemMessage(dialog, 4009, SBM_SETRANGE, 0, 100);
  SendDlgItemMessage(dialog, 4006, PBM_SETPOS, 40, 0);
  HWND combo = GetDlgItem(dialog, 4003);
  const char* layers[] = {"A-WALL", "A-GLAZ", "A-DOOR"};
  for (int i = 0; i < 3; ++i) {
    COMBOBOXEXITEM item;
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM | CBEIF_INDENT;
    // An index of -1 appends, so the items end up in the order of the array.
    item.iItem = -1;
    item.pszText = const_cast<char*>(layers[i]);
    item.iImage = i;
    item.iSelectedImage = i;
    item.iIndent = i == 2 ? 1 : 0;
    // Data 7000 + i let the tests recognise an item after its text changes: A-GLAZ keeps 7001.
    item.lParam = 7000 + i;
    SendMessage(combo, CBEM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// The return value says only whether a message was handled. An answer to a notification travels
// through DWLP_MSGRESULT, and FALSE leaves the control with the default answer.
INT_PTR CALLBACK controlsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    fillControls(dialog);
    return TRUE;
  }
  if (message == WM_NOTIFYFORMAT) {
    // The format is read when the question comes, so a test can change gNotifyFormat while the
    // dialog is open.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, gNotifyFormat);
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    ControlNotice n;
    n.id = static_cast<int>(item->CtlID);
    n.code = WM_DRAWITEM;
    // The notice has no fields of its own for these, so item takes the control type and stage the
    // item index.
    n.item = static_cast<int>(item->CtlType);
    n.newState = item->itemState;
    n.stage = item->itemID;
    gControlNotices.push_back(n);
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
    return TRUE;
  }
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    ControlNotice n;
    n.id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    n.code = message;
    // A scroll message packs the scroll code in the low word and the thumb position in the high
    // word, while lParam is the window of the control that sent it.
    n.item = LOWORD(wParam);
    n.newState = HIWORD(wParam);
    gControlNotices.push_back(n);
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    ControlNotice n;
    n.id = static_cast<int>(header->idFrom);
    n.code = header->code;
    if (header->code == LVN_ITEMCHANGING || header->code == LVN_ITEMCHANGED) {
      const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
      n.item = nm->iItem, n.newState = nm->uNewState, n.oldState = nm->uOldState;
    } else if (header->code == LVN_BEGINLABELEDIT || header->code == LVN_ENDLABELEDIT) {
      const auto* nm = reinterpret_cast<const NMLVDISPINFO*>(lParam);
      n.item = nm->item.iItem;
      // A null text means the edit was cancelled, which must stay distinct from an edit that ended
      // with an empty text. The text is copied because the record belongs to the sender and need
      // not outlive the message.
      n.textGiven = nm->item.pszText != nullptr;
      n.text = n.textGiven ? nm->item.pszText : "";
      // Asked while the notice is still being handled, since the tests want to know whether the
      // parent could reach the box at that very moment.
      n.editBoxGiven = SendMessage(header->hwndFrom, LVM_GETEDITCONTROL, 0, 0) != 0;
    } else if ((header->code == NM_CLICK || header->code == NM_DBLCLK ||
                header->code == NM_RCLICK) &&
               header->idFrom == 4001) {
      // NM_CLICK comes with different records from different controls, which is why the condition
      // above names the list; the status bar's click is read further down as NMMOUSE.
      n.item = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
    } else if (header->code == LVN_COLUMNCLICK) {
      n.item = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
    } else if (header->code == LVN_KEYDOWN) {
      n.item = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
    } else if (header->code == NM_CUSTOMDRAW) {
      const auto* cd = reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
      n.stage = cd->nmcd.dwDrawStage;
      n.item = static_cast<int>(cd->nmcd.dwItemSpec);
      n.newState = static_cast<UINT>(cd->iSubItem);
    } else if (header->code == NM_SETFOCUS || header->code == NM_KILLFOCUS) {
      // Focus changes are left out of the log and get no answer from gAnswers either, because the
      // return comes before both.
      return FALSE;
    } else if (header->code >= TVN_KEYDOWN && header->code <= TVN_SELCHANGING) {
      // Label edits carry the shorter display-info record, not the tree-view one.
      const bool labelEdit = header->code == TVN_BEGINLABELEDIT || header->code == TVN_ENDLABELEDIT;
      // The range test above has TVN_KEYDOWN as its lower end because these codes are negative
      // numbers held as unsigned ones. A key notice brings neither record read below, so its item
      // stays -1.
      if (labelEdit) {
        const auto* nm = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        n.item =
            static_cast<int>(std::find(gTree.begin(), gTree.end(), nm->item.hItem) - gTree.begin());
        n.editBoxGiven = SendMessage(header->hwndFrom, TVM_GETEDITCONTROL, 0, 0) != 0;
      } else if (header->code != TVN_KEYDOWN) {
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
        n.item = static_cast<int>(std::find(gTree.begin(), gTree.end(), nm->itemNew.hItem) -
                                  gTree.begin());
        n.newState = nm->action;
      }
    } else if (header->code == UDN_DELTAPOS) {
      const auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
      // The spin asks before it moves: iPos is still the old position and iDelta the step it wants
      // to take.
      n.item = nm->iPos;
      n.newState = static_cast<UINT>(nm->iDelta);
    } else if (header->code == TTN_GETDISPINFOA) {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      // For a toolbar tip idFrom is the button's command, giving for example Tip 22702; for a tool
      // that is a window it is the window handle as a number. The size argument keeps the text
      // within the record's own buffer.
      std::snprintf(info->szText, sizeof info->szText, "Tip %d", static_cast<int>(header->idFrom));
    } else if (header->code == TTN_GETDISPINFOW) {
      // Only a pointer goes back to the tooltip, so the text must outlive this call; a local array
      // would be gone by the time it is read.
      static char16_t wide[] = u"Wide tip";
      reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = wide;
    } else if (header->code == TBN_DROPDOWN) {
      n.item = reinterpret_cast<const NMTOOLBAR*>(lParam)->iItem;
    } else if (header->code == NM_CLICK && header->idFrom == 4011) {
      n.item = static_cast<int>(reinterpret_cast<const NMMOUSE*>(lParam)->dwItemSpec);
    }
    // Logging comes before the answer, so a change the parent refuses still shows up as having
    // been asked for.
    gControlNotices.push_back(n);
    // Answers are found by code alone, not by control: an entry applies to every control that
    // sends that code until it is erased or replaced.
    const auto answer = gAnswers.find(header->code);
    if (answer != gAnswers.end()) {
      SetWindowLongPtr(dialog, DWLP_MSGRESULT, answer->second);
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) >= 22700 && LOWORD(wParam) <= 22704) {
    ControlNotice n;
    n.id = LOWORD(wParam);
    n.code = WM_COMMAND;
    n.item = reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, 4012) ? 1 : 0;
    gControlNotices.push_back(n);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) >= 4001 && LOWORD(wParam) <= 4099) {
    // Focus codes are dropped to keep the log to what an action means. The comparison is by
    // number, and list box and combo box codes overlap: LBN_KILLFOCUS and CBN_EDITCHANGE are both
    // 5, so a combo's edit change is not logged either.
    const WORD code = HIWORD(wParam);
    if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS && code != LBN_SETFOCUS &&
        code != LBN_KILLFOCUS) {
      ControlNotice n;
      n.id = LOWORD(wParam);
      n.code = code;
      n.item = reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, LOWORD(wParam)) ? 1 : 0;
      gControlNotices.push_back(n);
    }
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    // A key that reached this point would close the dialog, which is why the label edit test
    // checks that Escape leaves the window alive.
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

class KyWinCommonControlsTest : public KyWinDialogFixture {
protected:
  // The globals are reset before the dialog opens because its creation already sends messages that
  // read them. The log is cleared again at the end, so that a test starts without the notices from
  // filling and showing.
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    gControlNotices.clear();
    gAnswers.clear();
    gNotifyFormat = NFR_ANSI;
    dialog = open(104, controlsProc);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    list = GetDlgItem(dialog, 4001);
    gControlNotices.clear();
  }
  /// The notices of some codes only, in order.
  static std::vector<ControlNotice> only(std::initializer_list<UINT> codes)
  {
    std::vector<ControlNotice> out;
    for (const ControlNotice& n : gControlNotices)
      if (std::find(codes.begin(), codes.end(), n.code) != codes.end())
        out.push_back(n);
    return out;
  }
  // The zeroed buffer makes the result an empty string when the control writes nothing.
  std::string itemText(int index, int subItem = 0)
  {
    char text[64] = {};
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(list, LVM_GETITEMTEXT, index, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  // The mask names the two bits to change and the state sets them both, so the row gains selection
  // and focus and its other states, such as a check, stay as they are.
  void selectByProgram(int index)
  {
    LVITEM state;
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  }
  HWND dialog = nullptr;
  HWND list = nullptr;
};

TEST_F(KyWinCommonControlsTest, ListViewSelectionChangesNotifyLosingItemFirst)
{
  selectByProgram(0);
  // The program's selection is told as well: changing, then changed.
  auto changes = only({LVN_ITEMCHANGING, LVN_ITEMCHANGED});
  // Nothing was selected before, so there is no losing item and the program's selection yields
  // just one pair.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].code, LVN_ITEMCHANGING);
  EXPECT_EQ(changes[1].newState, LVIS_SELECTED | LVIS_FOCUSED);
  gControlNotices.clear();
  ASSERT_TRUE(act({"select", "4001", "Block"})) << last;
  changes = only({LVN_ITEMCHANGED, NM_CLICK});
  // One change for the row that loses, one for the row that gains, then the click: the parent
  // hears of the click only when the selection is already in place.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].item, 0); // the old item loses selection and focus first
  EXPECT_EQ(changes[0].oldState, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(changes[0].newState, 0u);
  EXPECT_EQ(changes[1].item, 2);
  EXPECT_TRUE(changes[1].newState & LVIS_SELECTED);
  EXPECT_EQ(changes[2].code, NM_CLICK);
  // Starting from -1 makes the search begin at the first row.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  // A parent that refuses the change keeps the selection where it was.
  gAnswers[LVN_ITEMCHANGING] = TRUE;
  gControlNotices.clear();
  // The scripted choice still succeeds, because the click itself took place; the refusal shows
  // only in the selection that stays on row 2.
  ASSERT_TRUE(act({"select", "4001", "Stone"}));
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_FALSE(only({LVN_ITEMCHANGING}).empty());
  EXPECT_TRUE(only({LVN_ITEMCHANGED}).empty());
}

TEST_F(KyWinCommonControlsTest, ListViewMouseKeysAndColumns)
{
  RECT row;
  // For LVM_GETITEMRECT the left field is an input as well: it says which part of the row is
  // wanted and is then overwritten with the answer.
  row.left = LVIR_LABEL;
  ASSERT_TRUE(SendMessage(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
  const std::string at = std::to_string(row.left + 5) + "," + std::to_string(row.top + 3);
  ASSERT_TRUE(act({"mouse", "4001", at, "right"})) << last;
  auto clicks = only({NM_RCLICK});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].item, 1);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  // A right click below the items lets the selection go, then tells the parent.
  const int lastItem = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)) - 1;
  RECT lastRow{};
  lastRow.left = LVIR_BOUNDS;
  ASSERT_TRUE(
      SendMessage(list, LVM_GETITEMRECT, WPARAM(lastItem), reinterpret_cast<LPARAM>(&lastRow)));
  gControlNotices.clear();
  // Four pixels under the last row there is no item, so the click lands in empty list space.
  ASSERT_TRUE(act({"mouse", "4001", "5," + std::to_string(lastRow.bottom + 4), "right"})) << last;
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
  clicks = only({NM_RCLICK});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].item, -1);
  // Puts the selection back on row 1, from which the double click and the Down key below set out.
  ASSERT_TRUE(act({"mouse", "4001", at, "right"})) << last;
  gControlNotices.clear();
  ASSERT_TRUE(act({"mouse", "4001", at, "double"})) << last;
  EXPECT_EQ(only({NM_DBLCLK}).size(), 1u);
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0) << "a double click edits nothing";
  // Waits longer than a slow second click needs to open an editor, to show that the double click
  // left no edit pending.
  ASSERT_TRUE(act({"wait", "600"}));
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
  // Every key is told before it acts: Down moves the selection.
  gControlNotices.clear();
  ASSERT_TRUE(act({"key", "Down"}));
  auto keys = only({LVN_KEYDOWN, LVN_ITEMCHANGED});
  // At least two, since the key is followed by one change for the row left and one for the row
  // reached.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0].code, LVN_KEYDOWN);
  EXPECT_EQ(keys[0].item, static_cast<int>(VK_DOWN));
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
  // A click on a column title is the list's column click, by sub-item.
  gControlNotices.clear();
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  RECT title;
  SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&title));
  // The header is sent its mouse messages directly, in its own coordinates. Ten pixels into the
  // second title keep clear of the divider, where a press would start a drag instead of a click.
  const LPARAM p = MAKELPARAM(static_cast<WORD>(title.left + 10), 4);
  SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, p);
  SendMessage(header, WM_LBUTTONUP, 0, p);
  auto columns = only({LVN_COLUMNCLICK});
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[0].item, 1);
  // Dragging a divider gives the column its new width.
  const LPARAM divider = MAKELPARAM(static_cast<WORD>(title.left), 4);
  SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, divider);
  // The left edge of the second title is the right edge of the first column, so moving it by 25
  // widens that column from 90 to 115.
  SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(title.left + 25), 4));
  SendMessage(header, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(title.left + 25), 4));
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 115);
}

TEST_F(KyWinCommonControlsTest, OnlyTheReportViewShowsItsHeaderBand)
{
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  auto firstRowTop = [&] {
    RECT row;
    SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    return row.top;
  };
  // Asks for the header's own visible bit rather than IsWindowVisible, which would also depend on
  // its parents.
  auto headerShown = [&] { return (GetWindowLong(header, GWL_STYLE) & WS_VISIBLE) != 0; };
  ASSERT_TRUE(headerShown());
  EXPECT_GT(firstRowTop(), 0);
  const LONG report = GetWindowLong(list, GWL_STYLE);
  // The view is a number within the mask and not a set of separate flags, so the old value has to
  // be cleared before the new one goes in.
  SetWindowLong(list, GWL_STYLE, (report & ~LVS_TYPEMASK) | LVS_LIST);
  EXPECT_FALSE(headerShown()) << "a list view turned to the list view keeps no heading band";
  // Without the band the rows begin at the very top of the list; in the report view the first row
  // starts below it, hence greater than 0 above.
  EXPECT_EQ(firstRowTop(), 0);
  SetWindowLong(list, GWL_STYLE, report | LVS_NOCOLUMNHEADER);
  EXPECT_FALSE(headerShown());
  SetWindowLong(list, GWL_STYLE, report);
  EXPECT_TRUE(headerShown());
  EXPECT_GT(firstRowTop(), 0);
}

TEST_F(KyWinCommonControlsTest, LabelEditingTellsBeginAndEndAndTakesTheTextOnlyWhenAccepted)
{
  gAnswers[LVN_ENDLABELEDIT] = TRUE;
  ASSERT_TRUE(act({"edit", "4001", "Brick", "Clay brick"})) << last;
  auto edits = only({LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT});
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].text, "Brick");
  EXPECT_EQ(edits[1].text, "Clay brick");
  EXPECT_TRUE(edits[1].textGiven);
  EXPECT_TRUE(edits[0].editBoxGiven) << "the start is told with the box there to be limited";
  EXPECT_EQ(itemText(0), "Clay brick");
  // Once the edit has ended, the list must no longer offer an edit box.
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
  // Refused at the end: the text stays.
  gAnswers[LVN_ENDLABELEDIT] = FALSE;
  ASSERT_TRUE(act({"edit", "4001", "Stud", "Steel stud"}));
  EXPECT_EQ(itemText(1), "Stud");
  // Escape cancels: the end is told with no text.
  gControlNotices.clear();
  gAnswers[LVN_ENDLABELEDIT] = TRUE;
  // The edit starts by message here, so that the keys that follow go to the open box: X changes
  // its text and Escape has to throw that change away.
  ASSERT_NE(SendMessage(list, LVM_EDITLABEL, 2, 0), 0);
  ASSERT_TRUE(act({"key", "X"}));
  ASSERT_TRUE(act({"key", "Esc"}));
  edits = only({LVN_ENDLABELEDIT});
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_FALSE(edits[0].textGiven);
  EXPECT_EQ(itemText(2), "Block");
  EXPECT_TRUE(IsWindow(dialog)) << "Escape in the label did not cancel the dialog";
  // Refused at the start: no editor at all.
  gAnswers[LVN_BEGINLABELEDIT] = TRUE;
  // The two answers work in opposite ways: TRUE at the start forbids the edit, while TRUE at the
  // end accepts the new text.
  EXPECT_EQ(SendMessage(list, LVM_EDITLABEL, 3, 0), 0);
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0) << "the refused edit's box is gone";
  EXPECT_FALSE(act({"edit", "4001", "Curtain", "x"}));
  // A slow second click on the selected item's label opens the editor once the double-click time
  // has passed.
  gAnswers.erase(LVN_BEGINLABELEDIT);
  RECT label;
  label.left = LVIR_LABEL;
  SendMessage(list, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&label));
  const std::string at = std::to_string(label.left + 4) + "," + std::to_string(label.top + 3);
  // The first click selects row 4 and the second, on a row already selected, asks for the edit. No
  // editor may be there straight after it, as a double click is still possible until the time has
  // run out.
  ASSERT_TRUE(act({"mouse", "4001", at}));
  ASSERT_TRUE(act({"mouse", "4001", at}));
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
  ASSERT_TRUE(act({"wait", "500"}));
  EXPECT_NE(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(KyWinCommonControlsTest, CustomDrawStagesAndCheckBoxes)
{
  // The parent asks for every item and sub-item, and skips the drawing of row 1.
  gAnswers[NM_CUSTOMDRAW] = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  HWND pane = list;
  // One answer is stored per code, so each stage gets the same flags: at the start of the paint
  // they ask for the items, and at an item for its sub-items, because both requests share one bit
  // value.
  RedrawWindow(pane, nullptr, nullptr, 0);
  UpdateWindow(pane);
  auto stages = only({NM_CUSTOMDRAW});
  // Prepaint, six items (each with its two sub-items), postpaint.
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(stages.front().stage, CDDS_PREPAINT);
  EXPECT_EQ(stages.back().stage, CDDS_POSTPAINT);
  std::vector<int> items;
  std::vector<std::pair<int, int>> subs;
  for (const ControlNotice& n : stages)
    if (n.stage == CDDS_ITEMPREPAINT)
      items.push_back(n.item);
    else if (n.stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
      subs.emplace_back(n.item, static_cast<int>(n.newState));
  // Six rows with two columns each give six item stages and twelve sub-item stages, the latter in
  // column order within the row.
  EXPECT_EQ(items.size(), 6u);
  EXPECT_EQ(items.front(), 0);
  EXPECT_EQ(subs.size(), 12u);
  if (subs.size() >= 2) {
    EXPECT_EQ(subs[0], std::make_pair(0, 0));
    EXPECT_EQ(subs[1], std::make_pair(0, 1));
  }
  gAnswers.clear();
  // Check boxes: a user's check is a state-image change told as an item change.
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  gControlNotices.clear();
  ASSERT_TRUE(act({"check", "4001", "Curtain", "on"})) << last;
  auto changes = only({LVN_ITEMCHANGED});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].item, 3);
  // State image 1 is the empty box and 2 the ticked one; the mask leaves selection and focus out
  // of the comparison.
  EXPECT_EQ(changes[0].oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(changes[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  // Space on the focused item toggles it back, after the key is told.
  ASSERT_TRUE(act({"select", "4001", "Curtain"}));
  gControlNotices.clear();
  ASSERT_TRUE(act({"key", "Space"}));
  changes = only({LVN_KEYDOWN, LVN_ITEMCHANGED});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].item, static_cast<int>(VK_SPACE));
  EXPECT_EQ(SendMessage(list, LVM_GETITEMSTATE, 3, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  std::string output;
  // Here the row is named by its index instead of its text. It was cleared by Space just before,
  // so the dump must show it checked again.
  ASSERT_TRUE(act({"check", "4001", "#3", "on"}));
  const std::string dump = KyWinDriver::instance().dump(list);
  EXPECT_NE(dump.find("item 3 \"Curtain\" \"Glass\" checked selected focused"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("column 1 \"Description\" 130"), std::string::npos) << dump;
}

TEST_F(KyWinCommonControlsTest, AnOwnerDrawnReportListHasTheParentDrawEachRow)
{
  const LONG style = GetWindowLong(list, GWL_STYLE);
  SetWindowLong(list, GWL_STYLE, style | LVS_OWNERDRAWFIXED);
  selectByProgram(2);
  gControlNotices.clear();
  RedrawWindow(list, nullptr, nullptr, 0);
  UpdateWindow(list);
  const auto draws = only({WM_DRAWITEM});
  ASSERT_EQ(draws.size(), 6u) << "one a row, no custom drawing of items";
  for (std::size_t row = 0; row < draws.size(); ++row) {
    EXPECT_EQ(draws[row].item, static_cast<int>(ODT_LISTVIEW));
    // The procedure stores itemID in stage, so this checks that rows are drawn from the top down
    // without gaps.
    EXPECT_EQ(draws[row].stage, row);
    // The selection is told with or without the focus; the owner decides how it shows.
    EXPECT_EQ(draws[row].newState, row == 2 ? ODS_SELECTED | ODS_FOCUS : 0u) << row;
  }
  // No answer asks for item stages here, so at most the notice about the paint as a whole may
  // arrive.
  EXPECT_TRUE(only({NM_CUSTOMDRAW}).size() <= 1u) << "only the whole paint is told";
}

// The search begins after start, so -1 takes in the first row. The wanted result is an index, or
// -1 for nothing found.
struct ListViewFindCase {
  const char* name;
  UINT flags;
  int start;
  const char* text;
  LPARAM data;
  LRESULT want;
};

// Starting at 2 does not look at row 2 itself: Block is missed there and found again only with the
// wrap flag, after going round. Searching for data 104 gives row 4, as rows carry 100 plus their
// index. A start beyond the end counts as a search from the top, so Brick is still found at 0.
const ListViewFindCase kListViewFinds[] = {
    {"exactCaseless", LVFI_STRING, -1, "block", 0, 2},
    {"exactNeedsWhole", LVFI_STRING, -1, "Blo", 0, -1},
    {"partial", LVFI_PARTIAL | LVFI_STRING, -1, "Cur", 0, 3},
    {"startsAfterStart", LVFI_STRING, 2, "Block", 0, -1},
    {"wrapsWhenAsked", LVFI_STRING | LVFI_WRAP, 2, "Block", 0, 2},
    {"byData", LVFI_PARAM, -1, nullptr, 104, 4},
    {"nullText", LVFI_STRING, -1, nullptr, 0, -1},
    {"startPastEnd", LVFI_STRING, 99, "Brick", 0, 0},
};

// The searches come first because their expected indices hold only while all six rows are in
// place; the later steps delete and sort.
TEST_F(KyWinCommonControlsTest, FindItemAndEnsureVisible)
{
  for (const ListViewFindCase& c : kListViewFinds) {
    LVFINDINFO find;
    find.flags = c.flags;
    find.psz = c.text;
    find.lParam = c.data;
    EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(c.start),
                          reinterpret_cast<LPARAM>(&find)),
              c.want)
        << c.name;
  }
  const LRESULT page = SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 6) << "the list must be too short for its rows";
  EXPECT_TRUE(SendMessage(list, LVM_ENSUREVISIBLE, 5, FALSE));
  // Scrolling to the last row moves no further than needed to show it at the bottom: with four
  // rows to a page the top row would be 6 - 4 = 2.
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 6 - page);
  EXPECT_TRUE(SendMessage(list, LVM_ENSUREVISIBLE, 0, FALSE));
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
  // Row 6 is one past the last and is refused.
  EXPECT_FALSE(SendMessage(list, LVM_ENSUREVISIBLE, 6, FALSE));
  // Deleting items tells each one; a sort keeps the data with its texts.
  gControlNotices.clear();
  EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 1, 0));
  EXPECT_EQ(only({LVN_DELETEITEM}).size(), 1u);
  // Stud is gone and Block has moved up from row 2 to row 1.
  EXPECT_EQ(itemText(1), "Block");
  // Subtracting the other way round sorts by falling data: Panel with 105 comes first and Brick
  // with 100 last, at index 4 since five rows are left.
  auto byDataDown = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); };
  // A lambda cannot go through reinterpret_cast, so it is first made a plain function pointer,
  // which is possible because it captures nothing.
  EXPECT_TRUE(SendMessage(list, LVM_SORTITEMS, 0,
                          reinterpret_cast<LPARAM>(static_cast<PFNLVCOMPARE>(byDataDown))));
  EXPECT_EQ(itemText(0), "Panel");
  EXPECT_EQ(itemText(0, 1), "Precast");
  EXPECT_EQ(itemText(4), "Brick");
}

TEST_F(KyWinCommonControlsTest, AListScrolledSidewaysShiftsItsRowsAndHitsWithinItsColumns)
{
  // Together with the first column's 90 the rows are now 690 wide, enough to scroll sideways.
  ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, 600));
  RECT client;
  GetClientRect(list, &client);
  const auto rowLeft = [&] {
    RECT bounds;
    bounds.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
    return bounds.left;
  };
  const auto subItemAt = [&](int x, int y) {
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.iSubItem;
  };
  RECT first;
  first.left = LVIR_BOUNDS;
  SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  // The middle of the first row; scrolling sideways leaves this height unchanged, so it serves for
  // each hit test.
  const int y = (first.top + first.bottom) / 2;
  EXPECT_EQ(subItemAt(5, y), 0);
  EXPECT_TRUE(SendMessage(list, LVM_SCROLL, 100, 0));
  EXPECT_EQ(rowLeft(), -100);
  RECT description;
  // For a sub-item's rectangle the wanted column goes in through top and the wanted part through
  // left, and both are overwritten by the answer.
  description.top = 1;
  description.left = LVIR_BOUNDS;
  SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&description));
  EXPECT_EQ(description.left, 90 - 100);
  // The second column now starts at 90 - 100 = -10, so the point at x = 5 falls into it.
  EXPECT_EQ(subItemAt(5, y), 1) << "the name column has gone out of view";
  // No further than the last column's right edge, nor back past the first's left.
  SendMessage(list, LVM_SCROLL, 5000, 0);
  // At the far end the rows' right edge meets the client's: in a client 200 wide the left edge
  // would be 200 - 690 = -490.
  EXPECT_EQ(rowLeft(), client.right - 690);
  SendMessage(list, LVM_SCROLL, static_cast<WPARAM>(-5000), 0);
  EXPECT_EQ(rowLeft(), 0);
  EXPECT_EQ(subItemAt(5, y), 0);
}

// A sorting list puts each new row after the rows it equals, case ignored:
// the order a stable sort of the insertion order gives, twins included.
/// One view style, positions put by hand, then one arrangement asked for.
struct ListViewArrangeCase {
  const char* name;
  DWORD view;
  WPARAM code;
  bool placesIcons; // the view keeps positions put by hand
  // A zero width marks the cases in which arranging must leave the items where they were.
  SIZE cell;        // arranged in rows of this cell, or {} if left as put
};

const ListViewArrangeCase kListViewArranges[] = {
    {"largeIconsAlignedToTop", LVS_ICON, LVA_ALIGNTOP, true, {75, 75}},
    {"smallIconsAlignedToTop", LVS_SMALLICON, LVA_ALIGNTOP, true, {100, 20}},
    {"largeIconsAlignedLeftStayPut", LVS_ICON, LVA_ALIGNLEFT, true, {}},
    {"listIgnoresArranging", LVS_LIST, LVA_ALIGNTOP, false, {}},
    {"reportIgnoresArranging", LVS_REPORT, LVA_ALIGNTOP, false, {}},
};

TEST_F(KyWinCommonControlsTest, IconViewsKeepPositionsAndArrangeInRowsFromTheTop)
{
  RECT client;
  GetClientRect(list, &client);
  const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  // Begins at (-1, -1) so that a position never filled in does not pass for the origin.
  const auto where = [&](int index) {
    POINT at{-1, -1};
    SendMessage(list, LVM_GETITEMPOSITION, index, reinterpret_cast<LPARAM>(&at));
    return std::pair{at.x, at.y};
  };
  for (const ListViewArrangeCase& c : kListViewArranges) {
    const auto style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
    // The list is the same from case to case; only its view changes, so the other style bits are
    // carried over.
    SetWindowLong(list, GWL_STYLE, static_cast<LONG>((style & ~LVS_TYPEMASK) | c.view));
    std::vector<std::pair<LONG, LONG>> before;
    for (int i = 0; i < count; ++i) {
      // Positions travel as two words, x low and y high. Item 1 asks for 300 - 10 = 290 and 7 + 1
      // = 8, and the falling x values put the items in an order that arranging has to undo.
      EXPECT_EQ(SendMessage(list, LVM_SETITEMPOSITION, i, MAKELPARAM(300 - 10 * i, 7 + i)) != 0,
                c.placesIcons)
          << c.name;
      // Recorded as the list reports it, not as it was asked for, so this also serves the views
      // that refuse positions and use their own layout.
      before.push_back(where(i));
    }
    if (c.placesIcons) {
      EXPECT_EQ(before[1], (std::pair<LONG, LONG>{290, 8})) << c.name;
    }
    EXPECT_TRUE(SendMessage(list, LVM_ARRANGE, c.code, 0)) << c.name;
    // Whole cells that fit across; at least one, so that the divisions below are never by zero.
    // With a client 240 wide and cells of 75 there are three to a row, and item 4 belongs at (75,
    // 75).
    const int perRow = c.cell.cx ? std::max(1, static_cast<int>(client.right / c.cell.cx)) : 1;
    if (c.cell.cx) {
      ASSERT_LT(perRow, count) << c.name << ": the list must be too narrow for one row";
    }
    for (int i = 0; i < count; ++i) {
      const auto want =
          c.cell.cx ? std::pair<LONG, LONG>{(i % perRow) * c.cell.cx, (i / perRow) * c.cell.cy}
                    : before[i];
      EXPECT_EQ(where(i), want) << c.name << " item " << i;
    }
  }
  POINT ignored;
  // The count is one past the last index, so both reading and setting are refused.
  EXPECT_FALSE(SendMessage(list, LVM_GETITEMPOSITION, count, reinterpret_cast<LPARAM>(&ignored)));
  EXPECT_FALSE(SendMessage(list, LVM_SETITEMPOSITION, count, 0));
}

TEST_F(KyWinCommonControlsTest, SortingListsInsertAfterTheirEqualsAsAStableSortWould)
{
  for (const DWORD order : {LVS_SORTASCENDING, LVS_SORTDESCENDING}) {
    SCOPED_TRACE(order == LVS_SORTASCENDING ? "ascending" : "descending");
    HWND sorted = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT | order, 0, 0, 200, 100,
                                 dialog, nullptr, nullptr, nullptr);
    ASSERT_NE(sorted, nullptr);
    const std::vector<std::string> inserted = {"beam", "Arch", "BEAM", "arch",   "", "Column",
                                               "Beam", "ARCH", "c",    "Column", "b"};
    std::vector<std::pair<std::string, int>> expected;
    for (std::size_t i = 0; i < inserted.size(); ++i) {
      LVITEM row = {};
      row.mask = LVIF_TEXT | LVIF_PARAM;
      // Each row asks for the top place; the list's sort style must override that and find the
      // place itself.
      row.iItem = 0;
      row.pszText = const_cast<char*>(inserted[i].c_str());
      // The data hold the order of insertion, the only thing that tells the two rows named Column
      // apart.
      row.lParam = static_cast<LPARAM>(i);
      ASSERT_GE(SendMessage(sorted, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&row)), 0);
      expected.emplace_back(inserted[i], static_cast<int>(i));
    }
    // Characters pass through unsigned char because tolower is undefined for negative values other
    // than EOF.
    auto folded = [](std::string t) {
      std::transform(t.begin(), t.end(), t.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return t;
    };
    // Falling order swaps the two sides instead of reversing a sorted list, which would also turn
    // equal rows round. Rising, the three spellings of arch come out as 1, 3, 7, the order in
    // which they were inserted.
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      return order == LVS_SORTASCENDING ? folded(a.first) < folded(b.first)
                                        : folded(b.first) < folded(a.first);
    });
    for (std::size_t i = 0; i < expected.size(); ++i) {
      LVITEM row = {};
      row.mask = LVIF_PARAM;
      row.iItem = static_cast<int>(i);
      SendMessage(sorted, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&row));
      EXPECT_EQ(row.lParam, expected[i].second) << "row " << i << " " << expected[i].first;
    }
    DestroyWindow(sorted);
  }
}

// A long list keeps its rows in blocks: rows inserted and deleted anywhere,
// across many blocks and down to none, stay where a plain array puts them,
// and sorting and counting see every row.
TEST_F(KyWinCommonControlsTest, ALongListKeepsEveryRowWhereAnArrayWould)
{
  // Hides the fixture's list on purpose: this test needs an empty one of its own.
  HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, 0, 0, 200, 100, dialog,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  // Holds the data values in the order the rows should have; each insertion, deletion and sort is
  // done to both.
  std::vector<LPARAM> model;
  const auto dataAt = [&](int index) {
    LVITEM row = {};
    row.mask = LVIF_PARAM;
    row.iItem = index;
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&row));
    return row.lParam;
  };
  const auto matchesModel = [&] {
    // Comparing the count first keeps surplus rows from going unnoticed, since the loop looks only
    // as far as the model reaches.
    if (SendMessage(list, LVM_GETITEMCOUNT, 0, 0) != static_cast<LRESULT>(model.size()))
      return false;
    for (std::size_t i = 0; i < model.size(); ++i)
      if (dataAt(static_cast<int>(i)) != model[i])
        return false;
    return true;
  };
  for (int i = 0; i < 3000; ++i) {
    // The remainder runs from 0 to the present size, so the end is a possible place too. The first
    // steps give 0, then 7919 % 2 = 1, then 15838 % 3 = 1, which leaves the order 0, 2, 1. The
    // largest product, about 23.7 million, fits an int.
    const int at = (i * 7919) % (static_cast<int>(model.size()) + 1);
    LVITEM row = {};
    row.mask = LVIF_PARAM | LVIF_STATE;
    row.iItem = at;
    row.lParam = i;
    // Every third row carries a state of its own; for the others the mask is 0 as well, so no
    // state is set.
    row.state = row.stateMask = i % 3 == 0 ? LVIS_CUT : 0;
    ASSERT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&row)), at);
    model.insert(model.begin() + at, i);
  }
  EXPECT_TRUE(matchesModel()) << "after inserting";
  for (int i = 0; i < 1500; ++i) {
    // Here the remainder stops at size - 1, as only existing rows can go. The model has 1501 rows
    // left at the last deletion, so the divisor is never zero.
    const int at = (i * 104729) % static_cast<int>(model.size());
    ASSERT_TRUE(SendMessage(list, LVM_DELETEITEM, static_cast<WPARAM>(at), 0));
    model.erase(model.begin() + at);
  }
  EXPECT_TRUE(matchesModel()) << "after deleting half";
  LVITEM select = {};
  select.state = select.stateMask = LVIS_SELECTED;
  // An index of -1 applies the state to all rows at once, and the selected count must then equal
  // the number of rows.
  SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&select));
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), static_cast<LRESULT>(model.size()));
  // Dividing by ten makes up to ten rows equal, so the list matches the model only if its sort
  // leaves equal rows in their present order.
  const auto byTens = [](LPARAM a, LPARAM b, LPARAM) -> int { return int(a / 10) - int(b / 10); };
  // The plus sign turns the lambda into a function pointer, which the cast needs.
  ASSERT_TRUE(SendMessage(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(+byTens)));
  std::stable_sort(model.begin(), model.end(), [](LPARAM a, LPARAM b) { return a / 10 < b / 10; });
  EXPECT_TRUE(matchesModel()) << "after sorting";
  while (!model.empty()) {
    ASSERT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
    model.erase(model.begin());
  }
  LVITEM again = {};
  again.mask = LVIF_PARAM;
  again.lParam = 7;
  // A list emptied row by row must still take a new first row.
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&again)), 0);
  EXPECT_EQ(dataAt(0), 7);
  DestroyWindow(list);
}

TEST_F(KyWinCommonControlsTest, CheckListChecksWithoutMovingTheSelection)
{
  HWND checks = GetDlgItem(dialog, 4002);
  ASSERT_TRUE(act({"select", "4002", "Model"}));
  gControlNotices.clear();
  ASSERT_TRUE(act({"check", "4002", "Section", "on"})) << last;
  auto notices = only({CLBN_CHKCHANGE, LBN_SELCHANGE});
  // Only the check is told. A selection notice would make this two, and the current item must
  // still be Model, at index 1.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, CLBN_CHKCHANGE);
  EXPECT_EQ(SendMessage(checks, LB_KYGETCHECK, 3, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(checks, LB_GETCURSEL, 0, 0), 1);
  // A program's check is silent; a disabled item can't be checked by the user.
  gControlNotices.clear();
  EXPECT_EQ(SendMessage(checks, LB_KYSETCHECK, 0, BST_CHECKED), 0);
  // The list has the two-state style at this point, so the third state is refused; it becomes
  // possible after the switch to BS_AUTO3STATE below.
  EXPECT_EQ(SendMessage(checks, LB_KYSETCHECK, 0, BST_INDETERMINATE), LB_ERR);
  EXPECT_TRUE(gControlNotices.empty());
  SendMessage(checks, LB_KYENABLEITEM, 2, FALSE);
  EXPECT_FALSE(act({"check", "4002", "Reflected", "on"}));
  // The driver explains a failed action in last, and the wording is part of what is checked.
  EXPECT_EQ(last, "item Reflected of control 4002 did not change");
  // Space checks the current item; a three-state list cycles through the third state.
  ASSERT_TRUE(act({"key", "Space"}));
  // Model is still the current item, as neither the checks nor the refused action moved the
  // selection.
  EXPECT_EQ(SendMessage(checks, LB_KYGETCHECK, 1, 0), BST_CHECKED);
  SendMessage(checks, LB_KYSETCHECKSTYLE, BS_AUTO3STATE, 0);
  ASSERT_TRUE(act({"key", "Space"}));
  EXPECT_EQ(SendMessage(checks, LB_KYGETCHECK, 1, 0), BST_INDETERMINATE);
  const std::string dump = KyWinDriver::instance().dump(checks);
  EXPECT_NE(dump.find("item 1 \"Model\" indeterminate selected"), std::string::npos) << dump;
  EXPECT_NE(dump.find("item 2 \"Reflected\" unchecked disabled"), std::string::npos) << dump;
}

TEST_F(KyWinCommonControlsTest, ExtendedComboKeepsImagesAndDataAndNotifiesAsItself)
{
  HWND combo = GetDlgItem(dialog, 4003);
  ASSERT_TRUE(act({"select", "4003", "A-GLAZ"})) << last;
  const std::vector<WORD> codes = {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
  auto notices = only({CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP});
  // Equal counts must be assured before the loop, which reads both lists by the same index.
  ASSERT_EQ(notices.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(notices[i].code, codes[i]) << i;
    EXPECT_EQ(notices[i].id, 4003);
    EXPECT_EQ(notices[i].item, 1) << "from the extended box's own window";
  }
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 7001);
  char text[32] = {};
  COMBOBOXEXITEM item;
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM | CBEIF_INDENT;
  item.iItem = -1; // the current item
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessage(combo, CBEM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "A-GLAZ");
  EXPECT_EQ(item.iImage, 1);
  EXPECT_EQ(item.lParam, 7001);
  // Renaming keeps the data and the selection; deleting tells the parent.
  item.mask = CBEIF_TEXT;
  // With only the text in the mask, the image, indent and data of item 1 are left as they were.
  item.iItem = 1;
  item.pszText = const_cast<char*>("A-GLAZ-EXT");
  ASSERT_TRUE(SendMessage(combo, CBEM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 7001);
  EXPECT_EQ(kyWinText(combo), "A-GLAZ-EXT");
  gControlNotices.clear();
  // The answer is the number of items that remain, 3 - 1 = 2.
  EXPECT_EQ(SendMessage(combo, CBEM_DELETEITEM, 0, 0), 2);
  EXPECT_EQ(only({CBEN_DELETEITEM}).size(), 1u);
  // Plain strings are refused: this box takes its items through CBEM_INSERTITEM, as fillControls
  // does.
  EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), CB_ERR);
  // A-WALL was item 0 and has just been deleted, so the driver can't find it.
  EXPECT_FALSE(act({"select", "4003", "A-WALL"}));
  EXPECT_EQ(last, "control 4003 has no item A-WALL");
}

TEST_F(KyWinCommonControlsTest, TreeExpandsAndSelectsWithTheirNotices)
{
  HWND tree = GetDlgItem(dialog, 4004);
  // A program's first expansion is told, later ones are not.
  EXPECT_TRUE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(gTree[0])));
  auto expands = only({TVN_ITEMEXPANDING, TVN_ITEMEXPANDED});
  ASSERT_EQ(expands.size(), 2u);
  EXPECT_EQ(expands[0].code, TVN_ITEMEXPANDING);
  EXPECT_EQ(expands[0].item, 0);
  EXPECT_EQ(expands[0].newState, TVE_EXPAND);
  gControlNotices.clear();
  SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(gTree[0]));
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(gTree[0]));
  // Collapsing by program is silent too, so two calls leave no notice. Walls ends up open, which
  // the choice of Brick further down relies on.
  EXPECT_TRUE(only({TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}).empty());
  // A user's choice: changing, then changed, by mouse.
  ASSERT_TRUE(act({"select", "4004", "Doors"})) << last;
  auto selects = only({TVN_SELCHANGING, TVN_SELCHANGED});
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(selects[0].code, TVN_SELCHANGING);
  EXPECT_EQ(selects[1].item, 3);
  EXPECT_EQ(selects[1].newState, TVC_BYMOUSE);
  // Right opens the selected item: the key is told, then the expansion.
  gControlNotices.clear();
  // Doors is selected and still closed, and it has a child, so Right opens it.
  ASSERT_TRUE(act({"key", "Right"}));
  auto keys = only({TVN_KEYDOWN, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED});
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].code, TVN_KEYDOWN);
  EXPECT_EQ(keys[2].code, TVN_ITEMEXPANDED);
  // The parent may refuse a user's expansion.
  gAnswers[TVN_ITEMEXPANDING] = TRUE;
  ASSERT_TRUE(act({"key", "Left"}));
  // Left would close Doors. The refusal is seen in its state bit, which still says expanded.
  EXPECT_TRUE(
      SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(gTree[3]), TVIS_EXPANDED));
  gAnswers.clear();
  // Collapsing the parent of the selected item moves the selection up to it.
  ASSERT_TRUE(act({"select", "4004", "Brick"}));
  SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(gTree[0]));
  // Brick is no longer visible once Walls is closed, so the selection can't stay on it.
  EXPECT_EQ(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(gTree[0]));
  // Labels edit as in the list; the dump shows the whole tree.
  gAnswers[TVN_ENDLABELEDIT] = TRUE;
  gControlNotices.clear();
  ASSERT_TRUE(act({"edit", "4004", "Single", "Double"})) << last;
  const auto begun = only({TVN_BEGINLABELEDIT});
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_TRUE(begun[0].editBoxGiven) << "the start is told with the box there to be limited";
  const std::string dump = KyWinDriver::instance().dump(tree);
  // The dump lists children even under a collapsed parent, indented by their depth.
  EXPECT_NE(dump.find("item \"Walls\" collapsed\n    item \"Brick\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    item \"Double\" selected"), std::string::npos) << dump;
  // Refused at the start: no box is left behind.
  gAnswers[TVN_BEGINLABELEDIT] = TRUE;
  EXPECT_EQ(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(gTree[3])), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0), 0);
  gAnswers.erase(TVN_BEGINLABELEDIT);
  // Deleting an item tells it and those below it.
  gControlNotices.clear();
  EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gTree[3])));
  // Doors takes its one child along: two notices, and 5 - 2 = 3 items are left. From here on the
  // last two handles in gTree name items that no longer exist.
  EXPECT_EQ(only({TVN_DELETEITEM}).size(), 2u);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 3);
}

TEST_F(KyWinCommonControlsTest, TabChangeIsToldAndMayBeRefused)
{
  HWND tabs = GetDlgItem(dialog, 4005);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
  ASSERT_TRUE(act({"select", "4005", "Notes"})) << last;
  auto changes = only({TCN_SELCHANGING, TCN_SELCHANGE});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].code, TCN_SELCHANGING);
  EXPECT_EQ(changes[1].code, TCN_SELCHANGE);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
  gAnswers[TCN_SELCHANGING] = TRUE;
  gControlNotices.clear();
  // The click goes through and so the action succeeds; that the change was refused shows in the
  // tab that stays current.
  ASSERT_TRUE(act({"select", "4005", "General"}));
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(only({TCN_SELCHANGE}).empty());
  // A program's change is silent and answers the old tab.
  gControlNotices.clear();
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 1, 0), 2);
  EXPECT_TRUE(only({TCN_SELCHANGING, TCN_SELCHANGE}).empty());
  RECT area = {0, 0, 200, 100};
  SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // FALSE turns the control's rectangle into the area left for the page, TRUE goes the other way.
  // Sending the result back through must give the first rectangle again, and the tabs' own row
  // must have moved the top down.
  RECT back = area;
  SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(back.top, 0);
  EXPECT_EQ(back.right, 200);
  EXPECT_GT(area.top, 10);
}

TEST_F(KyWinCommonControlsTest, SpinAsksThenMovesAndTellsItsBuddy)
{
  HWND spin = GetDlgItem(dialog, 4008), edit = GetDlgItem(dialog, 4007);
  EXPECT_EQ(SendMessage(spin, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(edit));
  RECT e, s;
  GetWindowRect(edit, &e);
  GetWindowRect(spin, &s);
  EXPECT_EQ(s.left, e.right) << "the spin sits on its buddy's right edge";
  SendMessage(spin, UDM_SETRANGE32, 0, 10);
  SendMessage(spin, UDM_SETPOS32, 0, 9);
  EXPECT_EQ(kyWinText(edit), "9");
  // Points are relative to the spin: halfway across and two pixels from the top is its upper
  // arrow.
  const std::string up = std::to_string((s.right - s.left) / 2) + ",2";
  ASSERT_TRUE(act({"mouse", "4008", up})) << last;
  auto notices = only({UDN_DELTAPOS, WM_VSCROLL});
  // The question comes first, with the old position 9 and step 1; then the parent hears the new
  // position 10 and last the end of the scroll.
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].code, UDN_DELTAPOS);
  EXPECT_EQ(notices[0].item, 9);
  EXPECT_EQ(static_cast<int>(notices[0].newState), 1);
  EXPECT_EQ(notices[1].item, SB_THUMBPOSITION);
  EXPECT_EQ(notices[1].newState, 10u);
  EXPECT_EQ(notices[2].item, SB_ENDSCROLL);
  EXPECT_EQ(kyWinText(edit), "10");
  // At the top it asks but stays; refused it does not move.
  ASSERT_TRUE(act({"mouse", "4008", up}));
  // 10 is the top of the range, so the position does not go past it.
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 10);
  gAnswers[UDN_DELTAPOS] = TRUE;
  // Two pixels above the lower edge is the down arrow. The parent now answers TRUE, which refuses
  // the step, so the position stays 10.
  const std::string down =
      std::to_string((s.right - s.left) / 2) + "," + std::to_string(s.bottom - s.top - 2);
  ASSERT_TRUE(act({"mouse", "4008", down}));
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 10);
  // The position follows what the user types into the buddy; a word is an error.
  ASSERT_TRUE(act({"set", "4007", "7"}));
  // Set to TRUE beforehand, so that FALSE afterwards proves the control wrote it.
  BOOL failed = TRUE;
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)), 7);
  EXPECT_FALSE(failed);
  SetWindowText(edit, "seven");
  SendMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
  EXPECT_TRUE(failed);
}

// The message's answer and the position afterwards are separate: moving the bar answers the old
// position, while PBM_SETSTEP answers the old step, 10, and leaves the bar at 40. Asking for 250
// stops at 100, and a move by -15 ends at 25.
struct ProgressCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT answer;
  int position;
};

// From position 40 in 0..100, step 10.
const ProgressCase kProgress[] = {
    {"setAnswersOld", PBM_SETPOS, 70, 0, 40, 70},
    {"setClamps", PBM_SETPOS, 250, 0, 40, 100},
    {"delta", PBM_DELTAPOS, static_cast<WPARAM>(-15), 0, 40, 25},
    {"step", PBM_STEPIT, 0, 0, 40, 50},
    {"stepAnswersOldStep", PBM_SETSTEP, 70, 0, 10, 40},
};

TEST_F(KyWinCommonControlsTest, ProgressPositionsAndSteps)
{
  HWND bar = GetDlgItem(dialog, 4006);
  for (const ProgressCase& c : kProgress) {
    // Range, step and position are restored for every row, since a row may leave behind another
    // position or the step of 70.
    SendMessage(bar, PBM_SETRANGE32, 0, 100);
    SendMessage(bar, PBM_SETSTEP, 10, 0);
    SendMessage(bar, PBM_SETPOS, 40, 0);
    EXPECT_EQ(SendMessage(bar, c.message, c.wParam, c.lParam), c.answer) << c.name;
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), c.position) << c.name;
  }
  // Stepping past the end starts over from the beginning.
  SendMessage(bar, PBM_SETSTEP, 10, 0);
  SendMessage(bar, PBM_SETPOS, 95, 0);
  SendMessage(bar, PBM_STEPIT, 0, 0);
  // 95 + 10 is 5 past the end, and those 5 are counted from the beginning again.
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 5);
  // A 16-bit range answers the old one in its words.
  EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 20)), MAKELONG(0, 100));
  // The position was 5, below the new range of 10 to 20, so it has been pulled up to the lower
  // limit.
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 10);
  PBRANGE range;
  // TRUE asks for the lower limit as the answer, while the record receives both limits.
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 10);
  EXPECT_EQ(range.iHigh, 20);
}

TEST_F(KyWinCommonControlsTest, ScrollBarTellsTheParentWhichMovesIt)
{
  HWND bar = GetDlgItem(dialog, 4009);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = 100;
  info.nPage = 10;
  info.nPos = 200;
  // With a page of 10 the highest position is 100 - 10 + 1 = 91, so 200 is cut down to that.
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 91)
      << "the position stops a page before the end";
  RECT r;
  GetClientRect(bar, &r);
  // Three pixels from the right end lies the arrow that scrolls on by a line.
  ASSERT_TRUE(act({"mouse", "4009", std::to_string(r.right - 3) + ",3"}));
  auto notices = only({WM_HSCROLL});
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].item, SB_LINEDOWN);
  EXPECT_EQ(notices[1].item, SB_ENDSCROLL);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 91) << "the parent moves the bar, not the bar itself";
  // Dragging the thumb tracks, then sets, then ends.
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  gControlNotices.clear();
  // The arrow at the left is as wide as the bar is high, so at position 0 the thumb begins there;
  // three pixels more put the press inside it.
  const int thumb = r.bottom + 3;
  ASSERT_TRUE(
      act({"drag", "4009", std::to_string(thumb) + ",3", std::to_string(r.right / 2) + ",3"}));
  notices = only({WM_HSCROLL});
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].item, SB_THUMBTRACK);
  EXPECT_EQ(notices[1].item, SB_THUMBPOSITION);
  EXPECT_GT(notices[1].newState, 20u);
  EXPECT_EQ(notices[2].item, SB_ENDSCROLL);
  // A window's own bars keep their state as well.
  SetScrollRange(dialog, SB_VERT, 0, 50, FALSE);
  // The answer is the position before the call, and 80 is held to the range's end of 50 since no
  // page is set.
  EXPECT_EQ(SetScrollPos(dialog, SB_VERT, 80, FALSE), 0);
  EXPECT_EQ(GetScrollPos(dialog, SB_VERT), 50);
  // The size box resizes its dialog with the drag.
  RECT before, after;
  GetWindowRect(dialog, &before);
  ASSERT_TRUE(act({"drag", "4010", "2,2", "32,22"})) << last;
  GetWindowRect(dialog, &after);
  // The mouse goes from (2,2) to (32,22), so the dialog's lower right corner must move by 30 and
  // 20.
  EXPECT_EQ(after.right - before.right, 30);
  EXPECT_EQ(after.bottom - before.bottom, 20);
  EXPECT_EQ(SendDlgItemMessage(dialog, 4010, WM_NCHITTEST, 0, 0), HTBOTTOMRIGHT);
}

TEST_F(KyWinCommonControlsTest, StatusBarAndToolbar)
{
  HWND status = GetDlgItem(dialog, 4011);
  RECT client, bar;
  GetClientRect(dialog, &client);
  GetWindowRect(status, &bar);
  POINT corner = {bar.right, bar.bottom};
  // The bar's corner comes in screen coordinates and has to be turned into the dialog's before it
  // is compared with the client area.
  ScreenToClient(dialog, &corner);
  EXPECT_EQ(corner.x, client.right);
  EXPECT_EQ(corner.y, client.bottom) << "the status bar keeps to the bottom edge";
  char text[32] = {};
  // The low word of the answer is the text's length; the high word, which holds drawing flags, is
  // cut off before comparing.
  EXPECT_EQ(LOWORD(SendMessage(status, SB_GETTEXT, 0, reinterpret_cast<LPARAM>(text))), 10);
  EXPECT_STREQ(text, "Lens 35 mm");
  ASSERT_TRUE(act({"mouse", "4011", "150,5"}));
  auto clicks = only({NM_CLICK});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].item, 1);
  // Toolbar: a command from the toolbar's own window; a check group keeps one checked.
  HWND toolbar = GetDlgItem(dialog, 4012);
  gControlNotices.clear();
  ASSERT_TRUE(act({"select", "4012", "22701"})) << last;
  auto commands = only({WM_COMMAND});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, 22701);
  EXPECT_EQ(commands[0].item, 1);
  // The group lets go of the button fillControls had checked as soon as another one is chosen.
  EXPECT_FALSE(SendMessage(toolbar, TB_ISBUTTONCHECKED, 22700, 0));
  EXPECT_TRUE(SendMessage(toolbar, TB_ISBUTTONCHECKED, 22701, 0));
  gControlNotices.clear();
  // Its success says only that the click was made. The count of one below proves that this button
  // sent nothing.
  ASSERT_TRUE(act({"select", "4012", "#5"})); // disabled: nothing
  ASSERT_TRUE(act({"select", "4012", "22703"}));
  auto drops = only({WM_COMMAND, TBN_DROPDOWN});
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].code, TBN_DROPDOWN);
  EXPECT_EQ(drops[0].item, 22703);
  // The toolbar's tips ask the dialog for their texts by command.
  RECT button;
  // Index 3 is the check button, counting the separator, and its command 22702 is what the tip's
  // text names.
  SendMessage(toolbar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&button));
  ASSERT_TRUE(act({"hover", "4012", std::to_string(button.left + 4) + ",4"}));
  ASSERT_TRUE(act({"wait", "500"}));
  HWND tips = reinterpret_cast<HWND>(SendMessage(toolbar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_TRUE(IsWindowVisible(tips));
  EXPECT_EQ(kyWinText(tips), "Tip 22702");
}

// A drop-down button as the user meets it: without split arrows every click
// asks for the menu; with them only one on the arrow does, and a click on
// the picture, or the scripted user's choice, is the button's command.
struct DropDownCase {
  const char* name;
  DWORD extended;
  const char* how; // "picture" or "arrow" (a mouse click there), or "select"
  UINT heard;
};
const DropDownCase kDropDownCases[] = {
    {"wholeButtonAsksForTheMenu", 0, "picture", TBN_DROPDOWN},
    {"wholeButtonChosenAsksForTheMenu", 0, "select", TBN_DROPDOWN},
    {"splitArrowAsksForTheMenu", TBSTYLE_EX_DRAWDDARROWS, "arrow", TBN_DROPDOWN},
    {"splitPictureIsTheCommand", TBSTYLE_EX_DRAWDDARROWS, "picture", WM_COMMAND},
    {"splitButtonChosenIsTheCommand", TBSTYLE_EX_DRAWDDARROWS, "select", WM_COMMAND},
};
// GoogleTest finds this by the type's namespace and uses it to print a parameter; without it a
// failing case would appear as raw bytes.
void PrintTo(const DropDownCase& c, std::ostream* out)
{
  *out << c.name;
}

class KyWinToolbarDropDown : public KyWinCommonControlsTest,
                             public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(KyWinToolbarDropDown, TheDialogHearsTheMenuOrTheCommand)
{
  const DropDownCase& c = GetParam();
  HWND toolbar = GetDlgItem(dialog, 4012);
  // A mask of 0 replaces all extended styles, so each case starts from exactly the styles in its
  // row.
  SendMessage(toolbar, TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(c.extended));
  EXPECT_EQ(static_cast<DWORD>(SendMessage(toolbar, TB_GETEXTENDEDSTYLE, 0, 0)), c.extended);
  RECT button;
  SendMessage(toolbar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&button));
  const std::string how = c.how;
  // Three pixels from the right edge lies the arrow, four from the left the picture. Without split
  // arrows both belong to one undivided button.
  const int x = how == "arrow" ? button.right - 3 : button.left + 4;
  gControlNotices.clear();
  if (how == "select")
    ASSERT_TRUE(act({"select", "4012", "22703"})) << last;
  else
    ASSERT_TRUE(act({"mouse", "4012", std::to_string(x) + ",6"})) << last;
  const auto heard = only({WM_COMMAND, TBN_DROPDOWN});
  // Exactly one notice: the menu and the command exclude each other.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Buttons, KyWinToolbarDropDown, ::testing::ValuesIn(kDropDownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinCommonControlsTest, ToolTipShowsAfterTheDelayInTheOwnersTextForm)
{
  HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, dialog,
                            nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  TOOLINFO tool;
  // The first flag says uId is a window handle and not a number; the second has the tooltip watch
  // that window's mouse messages itself, so nobody needs to relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, 4014));
  // No text is stored; the tooltip asks the owner each time, which is what makes the two text
  // forms visible.
  tool.lpszText = LPSTR_TEXTCALLBACK;
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
  // Without TTS_ALWAYSTIP the tip shows only while its dialog is active.
  HWND other = CreateWindowEx(0, WC_DIALOG, "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                              nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  SendMessage(GetDlgItem(dialog, 4014), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // Goes past the delay of 500, so the tip stays away because the dialog is inactive and not
  // because it is too early.
  kyWinAdvanceClock(600);
  EXPECT_FALSE(IsWindowVisible(tip));
  // Ends this visit of the mouse, so that the later hover counts as a new one.
  SendMessage(GetDlgItem(dialog, 4014), WM_MOUSELEAVE, 0, 0);
  DestroyWindow(other);
  SetActiveWindow(dialog);
  // Visiting another control first makes the move to 4014 a fresh arrival, from which the delay is
  // counted.
  ASSERT_TRUE(act({"hover", "4015", "5,5"}));
  ASSERT_TRUE(act({"hover", "4014", "6,5"}));
  ASSERT_TRUE(act({"wait", "499"}));
  EXPECT_FALSE(IsWindowVisible(tip)) << "not before the initial delay";
  // 499 + 1 reaches the delay of 500 exactly.
  ASSERT_TRUE(act({"wait", "1"}));
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(kyWinText(tip), "Tip " + std::to_string(tool.uId));
  EXPECT_EQ(only({TTN_SHOW}).size(), 1u);
  // A click hides it and tells the owner.
  ASSERT_TRUE(act({"click", "4014"}));
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(only({TTN_POP}).size(), 1u);
  // An owner that takes wide notifications is asked in the wide form.
  gNotifyFormat = NFR_UNICODE;
  ASSERT_TRUE(act({"hover", "4015", "5,5"}));
  ASSERT_TRUE(act({"hover", "4014", "5,5"}));
  ASSERT_TRUE(act({"wait", "500"}));
  EXPECT_EQ(kyWinText(tip), "Wide tip");
  // Tools by rectangle take mouse messages relayed to the tooltip.
  TOOLINFO area;
  area.hwnd = dialog;
  area.uId = 7;
  // Without the window flag the tool is an area of the dialog, in its client coordinates. The
  // tooltip does not watch the mouse for it, so the message has to be relayed below.
  area.rect = {0, 0, 20, 20};
  area.lpszText = const_cast<char*>("Corner");
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&area));
  MSG move;
  move.hwnd = dialog;
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(5, 5);
  SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  ASSERT_TRUE(act({"wait", "500"}));
  EXPECT_EQ(kyWinText(tip), "Corner");
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
}

// The tooltip asks itself which window lies under the mouse at every move,
// so that a subclass can answer: with another tool's window that tool's tip
// shows; popping the tip while answering brings the tip back, asked anew.
enum class TipAnswer { kDefault, kOtherTool, kPopAfterShown };
struct TipAnswerCase {
  const char* name;
  TipAnswer answer;
  // Run one after another; each must succeed before the next, and heard lists what the whole
  // sequence produced.
  std::vector<KyWinAction> steps;
  std::vector<std::string> heard;
};
// In the last case the second move asks again while the tip shows, and the answer pops it. The
// ordinary answer still finds the same tool, so after another 500 the tip returns: where, show,
// where, pop, show.
const TipAnswerCase kTipAnswerCases[] = {
    {"theDefaultAnswerFindsTheToolUnderTheMouse",
     TipAnswer::kDefault,
     {{"hover", "4014", "5,5"}, {"wait", "500"}},
     {"where", "show 4014"}},
    {"anotherToolsWindowShowsThatToolsTip",
     TipAnswer::kOtherTool,
     {{"hover", "4014", "5,5"}, {"wait", "500"}},
     {"where", "show 4015"}},
    {"aMoveOnTheSameToolKeepsTheTipAsItIs",
     TipAnswer::kDefault,
     {{"hover", "4014", "5,5"}, {"wait", "500"}, {"hover", "4014", "6,5"}, {"wait", "500"}},
     {"where", "show 4014", "where"}},
    {"aPopWhileAnsweringShowsTheTipAgainAfterTheDelay",
     TipAnswer::kPopAfterShown,
     {{"hover", "4014", "5,5"}, {"wait", "500"}, {"hover", "4014", "6,5"}, {"wait", "500"}},
     {"where", "show 4014", "where", "pop 4014", "show 4014"}},
};

// The tooltip's own procedure, to which the replacement passes on whatever it does not answer. It
// is shared with a plain function that has no object to keep it in.
WNDPROC gTipProc = nullptr;
TipAnswer gTipAnswer = TipAnswer::kDefault;
HWND gOtherTool = nullptr;

// Stands in front of the tooltip's procedure and steps in for one message alone. The question is
// logged in the same list as the notifications, so the order of asking, showing and popping can be
// compared.
LRESULT answeringTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != TTM_WINDOWFROMPOINT)
    return CallWindowProc(gTipProc, tip, message, wParam, lParam);
  ControlNotice n;
  n.code = message;
  gControlNotices.push_back(n);
  if (gTipAnswer == TipAnswer::kOtherTool)
    return reinterpret_cast<LRESULT>(gOtherTool);
  // The check for visibility keeps the first hover undisturbed, as no tip shows yet; the pop
  // happens only on a later move. Control then goes on to the ordinary answer.
  if (gTipAnswer == TipAnswer::kPopAfterShown && IsWindowVisible(tip))
    SendMessage(tip, TTM_POP, 0, 0);
  return CallWindowProc(gTipProc, tip, message, wParam, lParam);
}

class KyWinToolTipAnswers : public KyWinCommonControlsTest,
                            public ::testing::WithParamInterface<TipAnswerCase> {};

TEST_P(KyWinToolTipAnswers, TheWindowUnderTheMouseIsAskedOfTheTooltip)
{
  const TipAnswerCase& c = GetParam();
  HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, dialog,
                            nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  for (const int id : {4014, 4015}) {
    TOOLINFO tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
    tool.lpszText = const_cast<char*>(id == 4014 ? "Four" : "Five");
    ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
  }
  gTipAnswer = c.answer;
  gOtherTool = GetDlgItem(dialog, 4015);
  // The call answers the procedure it replaced, which is kept both for passing messages on and for
  // putting back at the end.
  gTipProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answeringTipProc)));
  for (const KyWinAction& step : c.steps)
    ASSERT_TRUE(act(step));
  // Notices keep the tool's handle cut down to an int, so both sides are cut alike before
  // comparing. The result is the control's number, since handles differ from run to run.
  const auto idName = [this](UINT_PTR id) {
    for (const int control : {4014, 4015})
      if (static_cast<int>(id) ==
          static_cast<int>(reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, control))))
        return std::to_string(control);
    return std::string("?");
  };
  std::vector<std::string> heard;
  for (const ControlNotice& n : only({TTM_WINDOWFROMPOINT, TTN_SHOW, TTN_POP}))
    heard.push_back(n.code == TTM_WINDOWFROMPOINT ? std::string("where")
                    : n.code == TTN_SHOW          ? "show " + idName(n.id)
                                                  : "pop " + idName(n.id));
  EXPECT_EQ(heard, c.heard);
  EXPECT_TRUE(IsWindowVisible(tip));
  // The original procedure goes back first, so that the messages of destruction no longer pass
  // through the replacement.
  SetWindowLongPtr(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gTipProc));
  DestroyWindow(tip);
}

INSTANTIATE_TEST_SUITE_P(Answers, KyWinToolTipAnswers, ::testing::ValuesIn(kTipAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyWinCommonControlsTest, ASnapshotShowsTheTipOverItsDialogAsTheScreenDoes)
{
  // With TTS_ALWAYSTIP the tip does not depend on which window is active.
  HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                            dialog, nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  TOOLINFO tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, 4014));
  tool.lpszText = const_cast<char*>("Four");
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
  ASSERT_TRUE(act({"hover", "4014", "5,5"}));
  ASSERT_TRUE(act({"wait", "500"}));
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT shown, frame;
  GetWindowRect(tip, &shown);
  GetWindowRect(dialog, &frame);
  // A point of the tip's background, beside its text, in the dialog's picture.
  const int x = shown.left + 2 - frame.left, y = (shown.top + shown.bottom) / 2 - frame.top;
  // The point is counted from the dialog window's corner, so it is meaningful in the picture only
  // if the tip lies inside that window.
  ASSERT_TRUE(x >= 0 && y >= 0 && shown.right <= frame.right && shown.bottom <= frame.bottom)
      << "the tip lies over the dialog";
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / "KyWinCommonControlsTest-tip.png";
  const auto pixelAt = [&picture, x, y] {
    cairo_surface_t* shot = cairo_image_surface_create_from_png(picture.c_str());
    // The stride is in bytes and may exceed the width, so the row is found on the byte pointer
    // before it is read as 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot));
    const std::uint32_t argb = row[x];
    cairo_surface_destroy(shot);
    // Cairo keeps red in bits 16 to 23 and blue in the lowest byte; RGB packs them the other way
    // round, the form GetSysColor answers in.
    return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
  };
  ASSERT_TRUE(act({"snapshot", picture.string()})) << last;
  EXPECT_EQ(pixelAt(), GetSysColor(COLOR_INFOBK));
  ASSERT_TRUE(act({"leave"}));
  ASSERT_TRUE(act({"snapshot", picture.string()})) << last;
  // The same point after the mouse has left must show something else, which proves that the first
  // match came from the tip.
  EXPECT_NE(pixelAt(), GetSysColor(COLOR_INFOBK)) << "a hidden tip is not shown";
  std::filesystem::remove(picture);
  DestroyWindow(tip);
}

TEST_F(KyWinCommonControlsTest, ButtonsThatDrawThemselvesDifferently)
{
  // Three states by clicks; the owner draws its button; a picture button shows its icon.
  for (WPARAM want : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
    // The box starts unchecked, so three clicks lead through checked and indeterminate back to
    // where it began.
    ASSERT_TRUE(act({"click", "4013"}));
    EXPECT_EQ(SendDlgItemMessage(dialog, 4013, BM_GETCHECK, 0, 0), static_cast<LRESULT>(want));
  }
  // The first update settles any paint still waiting; the redraw then marks the button as dirty
  // and the last update paints it.
  UpdateWindow(GetDlgItem(dialog, 4014));
  RedrawWindow(GetDlgItem(dialog, 4014), nullptr, nullptr, 0);
  UpdateWindow(GetDlgItem(dialog, 4014));
  auto draws = only({WM_DRAWITEM});
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().id, 4014);
  EXPECT_EQ(draws.back().item, static_cast<int>(ODT_BUTTON));
  std::vector<std::uint8_t> rgba(16 * 16 * 4, 200);
  HICON icon = kyGdiIconFromPixels(16, 16, rgba.data());
  // The answer is the picture held before, and there was none.
  EXPECT_EQ(
      SendDlgItemMessage(dialog, 4015, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
  EXPECT_EQ(SendDlgItemMessage(dialog, 4015, BM_GETIMAGE, IMAGE_ICON, 0),
            reinterpret_cast<LRESULT>(icon));
  // The icon is taken off the button before it is destroyed, so the button is not left holding a
  // dead handle.
  SendDlgItemMessage(dialog, 4015, BM_SETIMAGE, IMAGE_ICON, 0);
  DestroyIcon(icon);
}

TEST_F(KyWinCommonControlsTest, DialogWithEveryControlLooksAsKept)
{
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 3, 1);
  for (std::uint32_t color : {0xFFC04040u, 0xFF40A040u, 0xFF4040C0u}) {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = static_cast<std::uint8_t>(color >> 16);
      rgba[i + 1] = static_cast<std::uint8_t>(color >> 8);
      rgba[i + 2] = static_cast<std::uint8_t>(color);
      // i / 4 is the pixel and its remainder by 16 the column, so the two leftmost columns are
      // transparent and the background shows through there.
      rgba[i + 3] = (i / 4) % 16 < 2 ? 0 : 255;
    }
    HICON icon = kyGdiIconFromPixels(16, 16, rgba.data());
    ImageList_AddIcon(images, icon);
    // The image list has made its own copy of the picture, so the icon can go at once.
    DestroyIcon(icon);
  }
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  SendMessage(GetDlgItem(dialog, 4003), CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  for (int i = 0; i < 3; ++i) {
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    item.iImage = i;
    SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  // The mask of 0 sets the styles exactly as given. The steps from here on bring the controls into
  // the state the kept picture shows, so a change to any of them changes both comparisons.
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  ASSERT_TRUE(act({"select", "4001", "Stud"}));
  ASSERT_TRUE(act({"check", "4001", "Block"}));
  ASSERT_TRUE(act({"check", "4002", "Model"}));
  ASSERT_TRUE(act({"select", "4003", "A-DOOR"}));
  SendDlgItemMessage(dialog, 4004, TVM_SETIMAGELIST, TVSIL_NORMAL,
                     reinterpret_cast<LPARAM>(images));
  SendDlgItemMessage(dialog, 4004, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(gTree[0]));
  ASSERT_TRUE(act({"select", "4004", "Stud"}));
  ASSERT_TRUE(act({"select", "4005", "Display"}));
  SendDlgItemMessage(dialog, 4012, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  SendDlgItemMessage(dialog, 4008, UDM_SETPOS32, 0, 12);
  SendDlgItemMessage(dialog, 4009, SBM_SETPOS, 30, TRUE);
  ASSERT_TRUE(act({"click", "4013"}));
  // The second click takes the three-state box on to indeterminate.
  ASSERT_TRUE(act({"click", "4013"}));
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / "KyWinCommonControlsTest-controls.png";
  ASSERT_TRUE(act({"snapshot", picture.string()})) << last;
  EXPECT_EQ(kyWinDifferingPixels(picture, kyWinGolden("controls.png", picture)), 0);
  std::filesystem::remove(picture);
  const std::filesystem::path text =
      std::filesystem::temp_directory_path() / "KyWinCommonControlsTest-controls.dump";
  // The stream is a temporary and is closed at the end of this statement, so the file is complete
  // when it is read back below.
  std::ofstream(text) << KyWinDriver::instance().dump();
  EXPECT_EQ(kyWinReadText(text), kyWinReadText(kyWinGolden("controls.dump", text)));
  std::filesystem::remove(text);
  // Four controls draw from this one list, so it has to last until the picture and the dump are
  // done.
  ImageList_Destroy(images);
}

} // namespace
