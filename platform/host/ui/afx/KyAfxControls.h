// KyAfxControls.h - the class library's controls: windows whose members send
// the control's own messages, and the image lists they show.
#pragma once
#include <string>

#include "KyAfxFrame.h"
#include "KyWinCommCtrl.h"
#include "KyWinImage.h"
#include "KyWinResources.h"

class CDC;

/// A base of the control classes: their messages answered as ints.
class KyAfxControl : public CWnd {
protected:
  int call(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
  {
    return static_cast<int>(SendMessage(message, wParam, lParam));
  }
  template <class T> static LPARAM address(T* value) { return reinterpret_cast<LPARAM>(value); }
};

/// A list of pictures of one size, destroyed with its object unless detached.
class CImageList {
public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  /// Index of the picture added; -1 when refused.
  int Add(HBITMAP image, HBITMAP mask) { return ImageList_Add(m_hImageList, image, mask); }
  int Add(HBITMAP image, COLORREF maskColour)
  {
    return ImageList_AddMasked(m_hImageList, image, maskColour);
  }
  int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
  BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }
  BOOL Draw(CDC* dc, int index, POINT at, UINT style);
};

class CEdit : public KyAfxControl {
public:
  void SetLimitText(UINT count) { call(EM_SETLIMITTEXT, count); }
  void LimitText(int count = 0) { call(EM_LIMITTEXT, static_cast<WPARAM>(count)); }
  UINT GetLimitText() const { return static_cast<UINT>(call(EM_GETLIMITTEXT)); }
  void SetSel(int start, int end, BOOL noScroll = FALSE)
  {
    (void)noScroll;
    call(EM_SETSEL, static_cast<WPARAM>(start), end);
  }
  void GetSel(int& start, int& end) const;
  void ReplaceSel(const char* text, BOOL canUndo = FALSE)
  {
    call(EM_REPLACESEL, canUndo, address(text));
  }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return call(EM_SETREADONLY, readOnly); }
  BOOL GetModify() const { return call(EM_GETMODIFY); }
  void SetModify(BOOL modified = TRUE) { call(EM_SETMODIFY, modified); }
};

class CButton : public KyAfxControl {
public:
  int GetCheck() const { return call(BM_GETCHECK); }
  void SetCheck(int check) { call(BM_SETCHECK, static_cast<WPARAM>(check)); }
  UINT GetState() const { return static_cast<UINT>(call(BM_GETSTATE)); }
  void SetState(BOOL highlight) { call(BM_SETSTATE, highlight); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { call(BM_SETSTYLE, style, redraw); }
  HBITMAP SetBitmap(HBITMAP bitmap)
  {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, address(bitmap)));
  }
  HBITMAP GetBitmap() const
  {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
  }
  HICON SetIcon(HICON icon)
  {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, address(icon)));
  }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
};

class CStatic : public KyAfxControl {
public:
  HICON SetIcon(HICON icon)
  {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
  }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};

class CListBox : public KyAfxControl {
public:
  void ResetContent() { call(LB_RESETCONTENT); }
  int AddString(const char* text) { return call(LB_ADDSTRING, 0, address(text)); }
  int InsertString(int index, const char* text)
  {
    return call(LB_INSERTSTRING, static_cast<WPARAM>(index), address(text));
  }
  int DeleteString(UINT index) { return call(LB_DELETESTRING, index); }
  int SetCurSel(int index) { return call(LB_SETCURSEL, static_cast<WPARAM>(index)); }
  int GetCurSel() const { return call(LB_GETCURSEL); }
  int GetCount() const { return call(LB_GETCOUNT); }
  int GetTextLen(int index) const { return call(LB_GETTEXTLEN, static_cast<WPARAM>(index)); }
  /// The item's text; empty (and LB_ERR answered) for an index outside the list.
  int GetText(int index, CString& text) const;
  int SetItemData(int index, DWORD_PTR data)
  {
    return call(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  }
  DWORD_PTR GetItemData(int index) const
  {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int FindString(int start, const char* text) const
  {
    return call(LB_FINDSTRING, static_cast<WPARAM>(start), address(text));
  }
  int FindStringExact(int start, const char* text) const
  {
    return call(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), address(text));
  }
  int SelectString(int start, const char* text)
  {
    return call(LB_SELECTSTRING, static_cast<WPARAM>(start), address(text));
  }
  int SetSel(int index, BOOL select = TRUE) { return call(LB_SETSEL, select, index); }
  int GetSel(int index) const { return call(LB_GETSEL, static_cast<WPARAM>(index)); }
  int GetSelCount() const { return call(LB_GETSELCOUNT); }
  int GetTopIndex() const { return call(LB_GETTOPINDEX); }
  int SetTopIndex(int index) { return call(LB_SETTOPINDEX, static_cast<WPARAM>(index)); }
  int GetItemHeight(int index) const { return call(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)); }
};

/// A list box whose items carry a check box (0 off, 1 on, 2 indeterminate).
class CCheckListBox : public CListBox {
public:
  /// BS_AUTOCHECKBOX or BS_AUTO3STATE.
  void SetCheckStyle(UINT style) { call(LB_KYSETCHECKSTYLE, style); }
  void SetCheck(int index, int check) { call(LB_KYSETCHECK, static_cast<WPARAM>(index), check); }
  int GetCheck(int index) const { return call(LB_KYGETCHECK, static_cast<WPARAM>(index)); }
  void Enable(int index, BOOL enabled = TRUE)
  {
    call(LB_KYENABLEITEM, static_cast<WPARAM>(index), enabled);
  }
  BOOL IsEnabled(int index) const { return call(LB_KYISITEMENABLED, static_cast<WPARAM>(index)); }
  /// The item under a point of the client area (-1 below the last) and
  /// whether the point lies on its check box.
  int CheckFromPoint(POINT point, BOOL& inCheck) const
  {
    const int height = GetItemHeight(0);
    const int index = height > 0 && point.y >= 0 ? GetTopIndex() + point.y / height : -1;
    inCheck = point.x >= 0 && point.x < kKyWinCheckBoxWidth;
    return index < GetCount() ? index : -1;
  }
};

class CComboBox : public KyAfxControl {
public:
  void ResetContent() { call(CB_RESETCONTENT); }
  int AddString(const char* text) { return call(CB_ADDSTRING, 0, address(text)); }
  int InsertString(int index, const char* text)
  {
    return call(CB_INSERTSTRING, static_cast<WPARAM>(index), address(text));
  }
  int DeleteString(UINT index) { return call(CB_DELETESTRING, index); }
  int SetCurSel(int index) { return call(CB_SETCURSEL, static_cast<WPARAM>(index)); }
  int GetCurSel() const { return call(CB_GETCURSEL); }
  int GetCount() const { return call(CB_GETCOUNT); }
  int GetLBTextLen(int index) const { return call(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)); }
  /// The item's text; empty (and CB_ERR answered) for an index outside the list.
  int GetLBText(int index, CString& text) const;
  int SetItemData(int index, DWORD_PTR data)
  {
    return call(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  }
  DWORD_PTR GetItemData(int index) const
  {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int FindString(int start, const char* text) const
  {
    return call(CB_FINDSTRING, static_cast<WPARAM>(start), address(text));
  }
  int FindStringExact(int start, const char* text) const
  {
    return call(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), address(text));
  }
  int SelectString(int start, const char* text)
  {
    return call(CB_SELECTSTRING, static_cast<WPARAM>(start), address(text));
  }
  void ShowDropDown(BOOL show = TRUE) { call(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return call(CB_GETDROPPEDSTATE); }
  BOOL LimitText(int count) { return call(CB_LIMITTEXT, static_cast<WPARAM>(count)); }
  int GetDroppedWidth() const { return call(CB_GETDROPPEDWIDTH); }
  int SetDroppedWidth(UINT width) { return call(CB_SETDROPPEDWIDTH, width); }
};

/// A combo box whose items carry pictures of an image list and indents.
class CComboBoxEx : public CComboBox {
public:
  int InsertItem(const COMBOBOXEXITEM* item) { return call(CBEM_INSERTITEM, 0, address(item)); }
  int DeleteItem(int index) { return call(CBEM_DELETEITEM, static_cast<WPARAM>(index)); }
  BOOL GetItem(COMBOBOXEXITEM* item) const { return call(CBEM_GETITEM, 0, address(item)); }
  BOOL SetItem(const COMBOBOXEXITEM* item) { return call(CBEM_SETITEM, 0, address(item)); }
  HIMAGELIST SetImageList(CImageList* list)
  {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(CBEM_SETIMAGELIST, 0, address(list ? list->m_hImageList : nullptr)));
  }
  HIMAGELIST GetImageList() const
  {
    return reinterpret_cast<HIMAGELIST>(SendMessage(CBEM_GETIMAGELIST));
  }
  CComboBox* GetComboBoxCtrl() const;
  CEdit* GetEditCtrl() const;
};

class CHeaderCtrl : public KyAfxControl {
public:
  int GetItemCount() const { return call(HDM_GETITEMCOUNT); }
  int InsertItem(int index, const HDITEM* item)
  {
    return call(HDM_INSERTITEM, static_cast<WPARAM>(index), address(item));
  }
  BOOL DeleteItem(int index) { return call(HDM_DELETEITEM, static_cast<WPARAM>(index)); }
  BOOL GetItem(int index, HDITEM* item) const
  {
    return call(HDM_GETITEM, static_cast<WPARAM>(index), address(item));
  }
  BOOL SetItem(int index, const HDITEM* item)
  {
    return call(HDM_SETITEM, static_cast<WPARAM>(index), address(item));
  }
  BOOL GetItemRect(int index, RECT* rect) const
  {
    return call(HDM_GETITEMRECT, static_cast<WPARAM>(index), address(rect));
  }
};

/// The report list view: columns, items with sub-items, states, data and pictures.
class CListCtrl : public KyAfxControl {
public:
  int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  BOOL DeleteColumn(int column) { return call(LVM_DELETECOLUMN, static_cast<WPARAM>(column)); }
  int GetColumnWidth(int column) const
  {
    return call(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column));
  }
  BOOL SetColumnWidth(int column, int width)
  {
    return call(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
  }
  int InsertItem(const LVITEM* item) { return call(LVM_INSERTITEM, 0, address(item)); }
  int InsertItem(int index, const char* text, int image = -1);
  BOOL DeleteItem(int index) { return call(LVM_DELETEITEM, static_cast<WPARAM>(index)); }
  BOOL DeleteAllItems() { return call(LVM_DELETEALLITEMS); }
  int GetItemCount() const { return call(LVM_GETITEMCOUNT); }
  BOOL GetItem(LVITEM* item) const { return call(LVM_GETITEM, 0, address(item)); }
  BOOL SetItem(const LVITEM* item) { return call(LVM_SETITEM, 0, address(item)); }
  BOOL SetItemText(int index, int subItem, const char* text);
  CString GetItemText(int index, int subItem) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask)
  {
    LVITEM item;
    item.state = state;
    item.stateMask = mask;
    return call(LVM_SETITEMSTATE, static_cast<WPARAM>(index), address(&item));
  }
  UINT GetItemState(int index, UINT mask) const
  {
    return static_cast<UINT>(call(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
  }
  int GetNextItem(int index, UINT flags) const
  {
    return call(LVM_GETNEXTITEM, static_cast<WPARAM>(index), flags);
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(call(LVM_GETSELECTEDCOUNT)); }
  int GetSelectionMark() const { return call(LVM_GETSELECTIONMARK); }
  int SetSelectionMark(int index) { return call(LVM_SETSELECTIONMARK, 0, index); }
  int FindItem(LVFINDINFO* find, int start = -1) const
  {
    return call(LVM_FINDITEM, static_cast<WPARAM>(start), address(find));
  }
  BOOL EnsureVisible(int index, BOOL partialOk)
  {
    return call(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk);
  }
  /// Orders the items by a comparison of their data words.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
  {
    return call(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare));
  }
  /// Scrolls the items by `dx` pixels sideways and `dy` pixels down.
  BOOL Scroll(int dx, int dy) { return call(LVM_SCROLL, static_cast<WPARAM>(dx), dy); }
  int GetTopIndex() const { return call(LVM_GETTOPINDEX); }
  int GetCountPerPage() const { return call(LVM_GETCOUNTPERPAGE); }
  BOOL GetItemRect(int index, RECT* rect, UINT code) const;
  int HitTest(LVHITTESTINFO* info) const { return call(LVM_HITTEST, 0, address(info)); }
  CEdit* EditLabel(int index);
  HIMAGELIST SetImageList(CImageList* list, int kind)
  {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                    address(list ? list->m_hImageList : nullptr)));
  }
  HIMAGELIST GetImageList(int kind) const
  {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
  }
  CHeaderCtrl* GetHeaderCtrl() const;
  DWORD SetExtendedStyle(DWORD style)
  {
    return static_cast<DWORD>(call(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(call(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  BOOL SetTextColor(COLORREF colour) { return call(LVM_SETTEXTCOLOR, 0, colour); }
  BOOL SetBkColor(COLORREF colour) { return call(LVM_SETBKCOLOR, 0, colour); }
  BOOL SetTextBkColor(COLORREF colour) { return call(LVM_SETTEXTBKCOLOR, 0, colour); }
};

class CTreeCtrl : public KyAfxControl {
public:
  HTREEITEM InsertItem(const TVINSERTSTRUCT* insert)
  {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, address(insert)));
  }
  HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item) { return call(TVM_DELETEITEM, 0, address(item)); }
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  BOOL Expand(HTREEITEM item, UINT code) { return call(TVM_EXPAND, code, address(item)); }
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
  {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, address(item)));
  }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  BOOL SelectItem(HTREEITEM item) { return call(TVM_SELECTITEM, TVGN_CARET, address(item)); }
  BOOL GetItem(TVITEM* item) const { return call(TVM_GETITEM, 0, address(item)); }
  BOOL SetItem(const TVITEM* item) { return call(TVM_SETITEM, 0, address(item)); }
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, const char* text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  UINT GetItemState(HTREEITEM item, UINT mask) const
  {
    return static_cast<UINT>(call(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
  }
  UINT GetCount() const { return static_cast<UINT>(call(TVM_GETCOUNT)); }
  BOOL EnsureVisible(HTREEITEM item) { return call(TVM_ENSUREVISIBLE, 0, address(item)); }
  BOOL SortChildren(HTREEITEM item) { return call(TVM_SORTCHILDREN, 0, address(item)); }
  HTREEITEM HitTest(TVHITTESTINFO* info) const
  {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, address(info)));
  }
  HIMAGELIST SetImageList(CImageList* list, int kind)
  {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                    address(list ? list->m_hImageList : nullptr)));
  }
  HIMAGELIST GetImageList(int kind) const
  {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
  }
};

class CTabCtrl : public KyAfxControl {
public:
  int InsertItem(int index, const char* text);
  int InsertItem(int index, const TCITEM* item)
  {
    return call(TCM_INSERTITEM, static_cast<WPARAM>(index), address(item));
  }
  BOOL DeleteItem(int index) { return call(TCM_DELETEITEM, static_cast<WPARAM>(index)); }
  BOOL DeleteAllItems() { return call(TCM_DELETEALLITEMS); }
  int GetItemCount() const { return call(TCM_GETITEMCOUNT); }
  BOOL GetItem(int index, TCITEM* item) const
  {
    return call(TCM_GETITEM, static_cast<WPARAM>(index), address(item));
  }
  BOOL SetItem(int index, const TCITEM* item)
  {
    return call(TCM_SETITEM, static_cast<WPARAM>(index), address(item));
  }
  int GetCurSel() const { return call(TCM_GETCURSEL); }
  int SetCurSel(int index) { return call(TCM_SETCURSEL, static_cast<WPARAM>(index)); }
  BOOL GetItemRect(int index, RECT* rect) const
  {
    return call(TCM_GETITEMRECT, static_cast<WPARAM>(index), address(rect));
  }
  /// `larger`: the window rectangle for a display area; else the display area of a window.
  void AdjustRect(BOOL larger, RECT* rect) { call(TCM_ADJUSTRECT, larger, address(rect)); }
  HIMAGELIST SetImageList(CImageList* list)
  {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, address(list ? list->m_hImageList : nullptr)));
  }
};

class CToolTipCtrl : public KyAfxControl {
public:
  /// A tooltip window owned by the parent's window.
  BOOL Create(CWnd* parent, DWORD style = 0);
  /// A tool: the window (id 0) or a rectangle of it with an id.
  BOOL AddTool(CWnd* window, const char* text, const RECT* rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(const char* text, CWnd* window, UINT_PTR id = 0);
  void Activate(BOOL active) { call(TTM_ACTIVATE, active); }
  void RelayEvent(MSG* msg) { call(TTM_RELAYEVENT, 0, address(msg)); }
  void SetDelayTime(DWORD which, int milliseconds) { call(TTM_SETDELAYTIME, which, milliseconds); }
  int GetDelayTime(DWORD which) const { return call(TTM_GETDELAYTIME, which); }
  int SetMaxTipWidth(int width) { return call(TTM_SETMAXTIPWIDTH, 0, width); }
  int GetToolCount() const { return call(TTM_GETTOOLCOUNT); }
  void Pop() { call(TTM_POP); }
  /// The tool's text.
  void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;

private:
  static TOOLINFO tool(CWnd* window, UINT_PTR id);
};

class CSpinButtonCtrl : public KyAfxControl {
public:
  void SetRange(short lower, short upper) { call(UDM_SETRANGE, 0, MAKELONG(upper, lower)); }
  void SetRange32(int lower, int upper) { call(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const
  {
    call(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), address(&upper));
  }
  int SetPos(int position) { return call(UDM_SETPOS32, 0, position); }
  int GetPos() const { return call(UDM_GETPOS32); }
  CWnd* SetBuddy(CWnd* buddy)
  {
    return FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
  }
  CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};

class CProgressCtrl : public KyAfxControl {
public:
  void SetRange(short lower, short upper) { call(PBM_SETRANGE, 0, MAKELONG(lower, upper)); }
  void SetRange32(int lower, int upper) { call(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange(int& lower, int& upper) const;
  int SetPos(int position) { return call(PBM_SETPOS, static_cast<WPARAM>(position)); }
  int GetPos() const { return call(PBM_GETPOS); }
  int OffsetPos(int delta) { return call(PBM_DELTAPOS, static_cast<WPARAM>(delta)); }
  int SetStep(int step) { return call(PBM_SETSTEP, static_cast<WPARAM>(step)); }
  int StepIt() { return call(PBM_STEPIT); }
};

class CScrollBar : public KyAfxControl {
public:
  int SetScrollPos(int position, BOOL redraw = TRUE)
  {
    return call(SBM_SETPOS, static_cast<WPARAM>(position), redraw);
  }
  int GetScrollPos() const { return call(SBM_GETPOS); }
  void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
  void GetScrollRange(int* minimum, int* maximum) const
  {
    call(SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), address(maximum));
  }
  BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE)
  {
    return call(SBM_SETSCROLLINFO, redraw, address(info));
  }
  BOOL GetScrollInfo(SCROLLINFO* info) const { return call(SBM_GETSCROLLINFO, 0, address(info)); }
};

class CStatusBarCtrl : public KyAfxControl {
public:
  BOOL SetParts(int count, const int* rightEdges)
  {
    return call(SB_SETPARTS, static_cast<WPARAM>(count), address(rightEdges));
  }
  int GetParts(int count, int* rightEdges) const
  {
    return call(SB_GETPARTS, static_cast<WPARAM>(count), address(rightEdges));
  }
  BOOL SetText(const char* text, int part, int type = 0)
  {
    return call(SB_SETTEXT, static_cast<WPARAM>(part | type), address(text));
  }
  CString GetText(int part) const;
  void SetSimple(BOOL simple = TRUE) { call(SB_SIMPLE, simple); }
  BOOL IsSimple() const { return call(SB_ISSIMPLE); }
  void SetMinHeight(int height) { call(SB_SETMINHEIGHT, static_cast<WPARAM>(height)); }
  BOOL GetRect(int part, RECT* rect) const
  {
    return call(SB_GETRECT, static_cast<WPARAM>(part), address(rect));
  }
  BOOL SetIcon(int part, HICON icon)
  {
    return call(SB_SETICON, static_cast<WPARAM>(part), address(icon));
  }
  void SetTipText(int part, const char* text)
  {
    call(SB_SETTIPTEXT, static_cast<WPARAM>(part), address(text));
  }
};

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT ID_SEPARATOR = 0;

/// A bar of buttons along its frame's side; its buttons' commands go to the frame.
class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
public:
  /// The toolbar window along the side the style names (CBRS_TOP by default).
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
              UINT id = AFX_IDW_TOOLBAR);
  /// Buttons of these commands; ID_SEPARATOR (0) makes a gap. Pictures come
  /// from the image list by the buttons' order.
  BOOL SetButtons(const UINT* ids, int count);
  /// The buttons of the current resource module's toolbar layout, with
  /// buttons 7 pixels larger than its pictures; FALSE, and the bar as it
  /// was, when the module has no such layout.
  BOOL LoadToolBar(UINT id);
  /// A button's style (`BTNS_CHECK`, `BTNS_CHECKGROUP`, ...); its command,
  /// picture and state stay.
  void SetButtonStyle(int index, UINT style);
  UINT GetButtonStyle(int index) const;
  void SetSizes(SIZE button, SIZE image);
  HIMAGELIST SetImageList(CImageList* list)
  {
    return reinterpret_cast<HIMAGELIST>(::SendMessage(
        m_hWnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
  }
  int GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0)); }
  int CommandToIndex(UINT id) const
  {
    return static_cast<int>(::SendMessage(m_hWnd, TB_COMMANDTOINDEX, id, 0));
  }
  UINT GetItemID(int index) const;
  void GetItemRect(int index, RECT* rect) const
  {
    ::SendMessage(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(rect));
  }
  SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  /// Without CBRS_TOOLTIPS in the bar style, the bar's own tips are given no text.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Data exchange with the controls' items.
/// The text of the chosen item; saving none chosen gives an empty text, and
/// loading selects the first item that starts with the text.
void DDX_LBString(CDataExchange* dx, int id, std::string& value);
/// As DDX_CBString, loading chooses only an item of exactly that text.
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
void DDX_LBStringExact(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
