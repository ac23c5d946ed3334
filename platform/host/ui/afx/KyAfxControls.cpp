// KyAfxControls.cpp - the members of the control classes that need more than one message.
#include "KyAfxControls.h"

#include "KyAfxModule.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"

#include <vector>

namespace {

/// A text of a length the control told, read into a buffer one longer.
template <class Read> CString readText(int length, Read read)
{
  // A negative length is a control's error answer (LB_ERR and CB_ERR are -1), so errors and empty
  // texts both come back empty; callers that must tell them apart check the length first.
  if (length <= 0)
    return CString();
  // The extra byte holds the terminator the control writes: a 5-character text needs 6 bytes. Zero
  // filling leaves an empty text should the control write nothing.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  read(buffer.data(), length + 1);
  return CString(buffer.data());
}

} // namespace

// The list held before is destroyed first, so its handle is not lost; when creation fails the
// object is left with no list at all.
BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::Attach(HIMAGELIST list)
{
  // A list already held is never replaced: the caller has to detach or delete it first. Once
  // attached, a later Create or DeleteImageList destroys the handle.
  if (m_hImageList || !list)
    return FALSE;
  m_hImageList = list;
  return TRUE;
}

// Hands the handle over without destroying it; from here on the caller has to do that.
HIMAGELIST CImageList::Detach()
{
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::DeleteImageList()
{
  if (!m_hImageList)
    return FALSE;
  // Detach clears the member before the handle is destroyed, so a second call finds null and
  // returns FALSE.
  ImageList_Destroy(Detach());
  return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style)
{
  return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style);
}

void CEdit::GetSel(int& start, int& end) const
{
  DWORD from = 0;
  DWORD to = 0;
  // The positions come back through the two pointers, because the message's own result packs them
  // into 16 bits each and cannot tell positions beyond 65535.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), address(&to));
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

int CListBox::GetText(int index, CString& text) const
{
  const int length = GetTextLen(index);
  // Checked before reading, since readText would turn the error into an ordinary empty text. An
  // empty item thus returns 0, a bad index LB_ERR, and both leave the text empty.
  if (length == LB_ERR) {
    text.Empty();
    return LB_ERR;
  }
  text = readText(length, [&](char* buffer, int) {
    call(LB_GETTEXT, static_cast<WPARAM>(index), address(buffer));
  });
  return length;
}

int CComboBox::GetLBText(int index, CString& text) const
{
  const int length = GetLBTextLen(index);
  // As in the list box: the error has to be told from an item whose text is empty, which returns
  // 0.
  if (length == CB_ERR) {
    text.Empty();
    return CB_ERR;
  }
  text = readText(length, [&](char* buffer, int) {
    call(CB_GETLBTEXT, static_cast<WPARAM>(index), address(buffer));
  });
  return length;
}

CComboBox* CComboBoxEx::GetComboBoxCtrl() const
{
  // The extended combo box is a wrapper around an ordinary one, and the message answers that inner
  // window's handle.
  return FromHandleAs<CComboBox>(reinterpret_cast<HWND>(SendMessage(CBEM_GETCOMBOCONTROL)));
}

CEdit* CComboBoxEx::GetEditCtrl() const
{
  return FromHandleAs<CEdit>(reinterpret_cast<HWND>(SendMessage(CBEM_GETEDITCONTROL)));
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem)
{
  LVCOLUMN c;
  // The mask tells the control which fields count, so a negative width or sub-item is left out and
  // not applied. Width 80 with sub-item -1 sets the format, text and width bits only.
  c.mask =
      LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0u) | (subItem >= 0 ? LVCF_SUBITEM : 0u);
  c.fmt = format;
  c.cx = width;
  // The structure serves both reading and writing, hence its non-const text pointer; on insertion
  // the control only reads the text.
  c.pszText = const_cast<char*>(heading);
  c.iSubItem = subItem;
  return call(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), address(&c));
}

int CListCtrl::InsertItem(int index, const char* text, int image)
{
  LVITEM item;
  // A negative image leaves the image bit out, so the number in iImage is ignored.
  item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0u);
  item.iItem = index;
  item.pszText = const_cast<char*>(text);
  item.iImage = image;
  return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text)
{
  LVITEM item;
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text);
  // This message takes the row from wParam and only the column and text from the structure, which
  // is why no mask or iItem is set.
  return call(LVM_SETITEMTEXT, static_cast<WPARAM>(index), address(&item));
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
  // The control answers how much it copied: a buffer too short is grown until the text fits.
  for (int size = 256;; size *= 2) {
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    const int copied = call(LVM_GETITEMTEXT, static_cast<WPARAM>(index), address(&item));
    // A copy that fills the buffer may have been cut, so it is not accepted. With 256 bytes, 254
    // characters are taken at once, while 255 bring another pass with 512.
    if (copied < size - 1)
      return CString(buffer.data());
  }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
  LVITEM item;
  // Only the parameter is marked valid, so the item's text, image and state stay as they are.
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
  LVITEM item;
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A failed query gives 0, which a caller cannot tell from a stored value of 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const
{
  if (!rect)
    return FALSE;
  // The rectangle works both ways: the control reads from `left` which part of the item is wanted,
  // then overwrites all four sides with the answer.
  rect->left = static_cast<LONG>(code);
  return call(LVM_GETITEMRECT, static_cast<WPARAM>(index), address(rect));
}

CEdit* CListCtrl::EditLabel(int index)
{
  return FromHandleAs<CEdit>(
      reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, static_cast<WPARAM>(index))));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
  return FromHandleAs<CHeaderCtrl>(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent, HTREEITEM after)
{
  TVINSERTSTRUCT insert;
  // The parent and the sibling to follow travel outside the item itself, so the mask covers the
  // text alone.
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(text);
  return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM handle) const
{
  for (int size = 256;; size *= 2) {
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    TVITEM item;
    item.mask = TVIF_TEXT;
    item.hItem = handle;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    // A failed query ends the loop here; without this, a bad handle would have to be told from an
    // empty text.
    if (!GetItem(&item))
      return CString();
    // Unlike the list's text message, this one does not tell how much it copied, so the text is
    // measured. A length of 255 in 256 bytes may be a cut text and is read again with 512.
    if (static_cast<int>(std::char_traits<char>::length(buffer.data())) < size - 1)
      return CString(buffer.data());
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM handle, const char* text)
{
  TVITEM item;
  item.mask = TVIF_TEXT;
  item.hItem = handle;
  item.pszText = const_cast<char*>(text);
  return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM handle) const
{
  TVITEM item;
  item.mask = TVIF_PARAM;
  item.hItem = handle;
  // As with list items, 0 means either a failed query or a stored 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM handle, DWORD_PTR data)
{
  TVITEM item;
  item.mask = TVIF_PARAM;
  item.hItem = handle;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}

int CTabCtrl::InsertItem(int index, const char* text)
{
  TCITEM item;
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(text);
  return InsertItem(index, &item);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
  // An empty rectangle will do, since a tip window takes its size and place when it is shown.
  const RECT none = {0, 0, 0, 0};
  return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, none, parent, 0);
}

// The control knows a tool by its window and id together, so deleting, updating or reading one
// needs the same pair that AddTool was given.
TOOLINFO CToolTipCtrl::tool(CWnd* window, UINT_PTR id)
{
  TOOLINFO info;
  info.hwnd = window ? window->m_hWnd : nullptr;
  info.uId = id;
  return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, const char* text, const RECT* rect, UINT_PTR id)
{
  if (!window)
    return FALSE;
  TOOLINFO info = tool(window, id);
  // With no rectangle the tool covers the client area as it is now; the copy does not follow when
  // the window is resized later.
  if (rect)
    info.rect = *rect;
  else
    window->GetClientRect(&info.rect);
  info.lpszText = const_cast<char*>(text);
  return call(TTM_ADDTOOL, 0, address(&info));
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
  TOOLINFO info = tool(window, id);
  call(TTM_DELTOOL, 0, address(&info));
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* window, UINT_PTR id)
{
  TOOLINFO info = tool(window, id);
  info.lpszText = const_cast<char*>(text);
  call(TTM_UPDATETIPTEXT, 0, address(&info));
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const
{
  // The text is read in one pass, so at most 1023 characters and the terminator fit. The zero fill
  // gives an empty text when the control writes nothing.
  std::vector<char> buffer(1024, '\0');
  TOOLINFO info = tool(window, id);
  info.lpszText = buffer.data();
  call(TTM_GETTEXT, buffer.size(), address(&info));
  text = buffer.data();
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
  PBRANGE range;
  // The message's result carries only one of the limits, so both are taken from the structure;
  // FALSE merely chooses which one is returned.
  call(PBM_GETRANGE, FALSE, address(&range));
  lower = range.iLow;
  upper = range.iHigh;
}

void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL redraw)
{
  // Setting the range this way does not repaint the bar, so a redraw has to be asked for
  // separately.
  call(SBM_SETRANGE, static_cast<WPARAM>(minimum), maximum);
  if (redraw)
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

CString CStatusBarCtrl::GetText(int part) const
{
  // The low word is the length and the high word the part's drawing style: 0x01000005 means 5
  // characters, and without LOWORD the buffer would be sized by the style too.
  return readText(
      LOWORD(call(SB_GETTEXTLENGTH, static_cast<WPARAM>(part))),
      [&](char* buffer, int) { call(SB_GETTEXT, static_cast<WPARAM>(part), address(buffer)); });
}

// --- Tool bars -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
  if (!parent)
    return FALSE;
  m_dwStyle = style & CBRS_ALIGN_ANY;
  const RECT none = {0, 0, 0, 0};
  // The low 16 bits hold bar flags that the tool bar control would read as its own styles, so they
  // are cleared: 0x50002000 keeps 0x50000000. The two CCS styles stop the control from sizing and
  // placing itself.
  const DWORD windowStyle = (style & ~CBRS_ALIGN_ANY & ~0xFFFFu) | WS_CHILD | CCS_NORESIZE |
                            CCS_NOPARENTALIGN | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS;
  if (!CreateEx(0, TOOLBARCLASSNAME, nullptr, windowStyle, none, parent, id))
    return FALSE;
  ::SendMessage(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // A frame makes room for the new bar at once; under another kind of parent no layout is asked
  // for.
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
    frame->RecalcLayout();
  return TRUE;
}

// Replaces all the buttons. The control must already know the size of TBBUTTON, which Create tells
// it. Null ids or a count of 0 just empty the bar and succeed.
BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
  while (GetCount() > 0)
    ::SendMessage(m_hWnd, TB_DELETEBUTTON, 0, 0);
  std::vector<TBBUTTON> buttons;
  int image = 0;
  for (int i = 0; ids && i < count; ++i) {
    TBBUTTON button;
    button.idCommand = static_cast<int>(ids[i]);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = ids[i] == ID_SEPARATOR ? TBSTYLE_SEP : TBSTYLE_BUTTON;
    // Separators use up no picture, so the counter moves only for real buttons: a command, a
    // separator and a command take pictures 0, none and 1.
    button.iBitmap = ids[i] == ID_SEPARATOR ? 0 : image++;
    buttons.push_back(button);
  }
  return buttons.empty() || ::SendMessage(m_hWnd, TB_ADDBUTTONS, buttons.size(),
                                          reinterpret_cast<LPARAM>(buttons.data()));
}

BOOL CToolBar::LoadToolBar(UINT id)
{
  KyWinToolbarLayout layout;
  if (!m_hWnd || !kyWinLoadToolbar(AfxGetResourceHandle(), static_cast<int>(id), layout))
    return FALSE;
  // The pictures' size first: the buttons are laid out by it.
  SetSizes({layout.width + 7, layout.height + 7}, {layout.width, layout.height});
  return SetButtons(layout.commands.data(), static_cast<int>(layout.commands.size()));
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
  TBBUTTON button;
  // The button fetched here also carries its command, picture and state, which the reinsertion
  // relies on. An unchanged style returns early and spares the removal; styles are compared in
  // their low 8 bits.
  if (!::SendMessage(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&button)) ||
      button.fsStyle == static_cast<BYTE>(style))
    return;
  // The control has no call that restyles a button: it is put back restyled.
  button.fsStyle = static_cast<BYTE>(style);
  ::SendMessage(m_hWnd, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
  ::SendMessage(m_hWnd, TB_INSERTBUTTON, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(&button));
}

UINT CToolBar::GetButtonStyle(int index) const
{
  TBBUTTON button;
  // The 0 for a missing button is also the style of a plain push button.
  if (!::SendMessage(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&button)))
    return 0;
  return button.fsStyle;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
  ::SendMessage(m_hWnd, TB_SETBITMAPSIZE, 0,
                MAKELONG(static_cast<WORD>(image.cx), static_cast<WORD>(image.cy)));
  ::SendMessage(m_hWnd, TB_SETBUTTONSIZE, 0,
                MAKELONG(static_cast<WORD>(button.cx), static_cast<WORD>(button.cy)));
}

// An index with no button answers ID_SEPARATOR, the same as a real separator.
UINT CToolBar::GetItemID(int index) const
{
  TBBUTTON button;
  if (!::SendMessage(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&button)))
    return ID_SEPARATOR;
  return static_cast<UINT>(button.idCommand);
}

SIZE CToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
  // As high (or wide) as a button and its edges; as long as the side when stretched.
  const auto size = static_cast<DWORD>(::SendMessage(m_hWnd, TB_GETBUTTONSIZE, 0, 0));
  // The control packs width low and height high; a button of 23 by 22 makes the default size 27 by
  // 26.
  m_sizeDefault = {LOWORD(size) + 4, HIWORD(size) + 4};
  SIZE laidOut = CControlBar::CalcFixedLayout(stretch, horizontal);
  // Unstretched across, the shown buttons stand side by side within the edges.
  const auto count = static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0));
  // A stretched, vertical or empty bar keeps the size the base class worked out.
  if (!stretch && horizontal && count > 0) {
    RECT last{};
    ::SendMessage(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(count - 1),
                  reinterpret_cast<LPARAM>(&last));
    // The last button's right edge already includes those before it, so an edge at 140 gives a
    // width of 142.
    laidOut.cx = last.right + 2;
  }
  return laidOut;
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Only for WM_NOTIFY is lParam a pointer to a header; for other messages it must not be read as
  // one.
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  // Requests for tip text from this bar's own tip window are answered here when the bar's style
  // lacks CBRS_TOOLTIPS, so they never reach the base class. Other notifications pass through.
  if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) &&
      !(m_dwStyle & CBRS_TOOLTIPS) &&
      header->hwndFrom == reinterpret_cast<HWND>(::SendMessage(m_hWnd, TB_GETTOOLTIPS, 0, 0)))
    return 0;
  return CControlBar::WindowProc(message, wParam, lParam);
}

// --- Data exchange ---------------------------------------------------------

namespace {

/// The chosen item's text of a list box, or (loading) the item found for the text chosen.
void exchangeListString(CDataExchange* dx, int id, std::string& value, UINT find)
{
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // With nothing chosen the index is LB_ERR, the length query then fails as well, and readText
    // makes the value empty.
    const auto index = static_cast<WPARAM>(::SendMessage(control, LB_GETCURSEL, 0, 0));
    const auto length = static_cast<int>(::SendMessage(control, LB_GETTEXTLEN, index, 0));
    value = readText(length, [&](char* buffer, int) {
              ::SendMessage(control, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
            }).str();
    return;
  }
  // Starting at -1 searches the whole list from its top. A text not found gives LB_ERR, which as a
  // selection index clears the choice.
  const LRESULT found = ::SendMessage(control, find, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(value.c_str()));
  ::SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

} // namespace

void DDX_LBString(CDataExchange* dx, int id, std::string& value)
{
  // This search matches beginnings regardless of case, so "ab" can choose "Abacus"; the first
  // match wins.
  exchangeListString(dx, id, value, LB_FINDSTRING);
}

void DDX_LBStringExact(CDataExchange* dx, int id, std::string& value)
{
  // Here the whole item has to match, though case still does not count.
  exchangeListString(dx, id, value, LB_FINDSTRINGEXACT);
}

void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value)
{
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // Saving takes the window's text, not the chosen item's, so a typed text that is not in the
    // list is kept.
    value = kyWinText(control);
    return;
  }
  const LRESULT found = ::SendMessage(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(value.c_str()));
  if (found == CB_ERR)
    ::SetWindowText(control, value.c_str()); // a text not in the list stays typed
  else
    ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
  std::string text = value.str();
  // The std::string argument picks the other overload, which does the exchange. Copying back
  // afterwards matters when saving; when loading it returns the text that was sent.
  DDX_Text(dx, id, text);
  value = text;
}
