// KyAfxControls.h - the class library's list box, combo box and list view:
// windows whose members send the control's own messages.
#pragma once
#include "KyAfxWnd.h"
#include "KyWinCommCtrl.h"

class CListBox : public CWnd {
public:
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int AddString(const char* text)
  {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, index)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
};

class CComboBox : public CWnd {
public:
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int AddString(const char* text)
  {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
  int SetDroppedWidth(UINT width)
  {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width));
  }
};

class CListCtrl : public CWnd {
public:
  int FindItem(LVFINDINFO* find, int start = -1) const
  {
    return static_cast<int>(SendMessage(LVM_FINDITEM, start, reinterpret_cast<LPARAM>(find)));
  }
  BOOL EnsureVisible(int index, BOOL partialOk)
  {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, index, partialOk));
  }
  BOOL SetItemState(int index, UINT state, UINT mask)
  {
    LVITEM item;
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)));
  }
  UINT GetItemState(int index, UINT mask) const
  {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, index, mask));
  }
  int GetNextItem(int index, UINT flags) const
  {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, index, flags));
  }
};
