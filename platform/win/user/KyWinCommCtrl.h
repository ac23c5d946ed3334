// KyWinCommCtrl.h - the common controls: list view and header, tree view,
// tab control, tooltip, progress bar, spin, status bar, toolbar and the
// extended combo box; their class names, styles, messages, notification
// codes and the records they exchange. Texts are narrow (UTF-8) throughout.
#pragma once
#include "KyWinImage.h"
#include "KyWinUser.h"

// Class names.
inline constexpr const char* WC_LISTVIEW = "SysListView32";
// Class names are matched at run time: a misspelt one still compiles and shows up only when a
// window is created.
inline constexpr const char* WC_HEADER = "SysHeader32";
inline constexpr const char* WC_TREEVIEW = "SysTreeView32";
inline constexpr const char* WC_TABCONTROL = "SysTabControl32";
inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";
inline constexpr const char* TOOLBARCLASSNAME = "ToolbarWindow32";
inline constexpr const char* WC_COMBOBOXEX = "ComboBoxEx32";
inline constexpr const char* WC_SCROLLBAR = "ScrollBar";

/// Nothing to load: every common class is there from the start.
struct INITCOMMONCONTROLSEX {
  // Preset to the record's own size, so a caller need not fill it in.
  DWORD dwSize = sizeof(INITCOMMONCONTROLSEX);
  DWORD dwICC = 0;
};
// The parameter is unnamed and never read, so null or any combination of dwICC bits gets TRUE.
inline BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*)
{
  return TRUE;
}

// Notification codes: unsigned forms of the negative numbers.
constexpr UINT kyWinCode(int code)
{
  // The conversion wraps around: -2 becomes 0xFFFFFFFE with a 32-bit UINT. Compare codes for
  // equality with these constants; a test such as code < 0 can never hold for an unsigned value.
  return static_cast<UINT>(code);
}
inline constexpr UINT NM_CLICK = kyWinCode(-2);
inline constexpr UINT NM_DBLCLK = kyWinCode(-3);
inline constexpr UINT NM_RETURN = kyWinCode(-4);
inline constexpr UINT NM_RCLICK = kyWinCode(-5);
inline constexpr UINT NM_SETFOCUS = kyWinCode(-7);
inline constexpr UINT NM_KILLFOCUS = kyWinCode(-8);
inline constexpr UINT NM_CUSTOMDRAW = kyWinCode(-12);

// The header comes first, as in the other NM records here, so a handler can take an NMHDR pointer,
// look at its code and then cast to the full record. A new record must keep that order.
struct NMMOUSE {
  NMHDR hdr;
  DWORD_PTR dwItemSpec = 0;
  DWORD_PTR dwItemData = 0;
  POINT pt;
  LPARAM dwHitInfo = 0;
};

// Custom drawing.
inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_POSTPAINT = 0x2;
// A flag added to the stage, not a stage by itself: item prepaint is 0x10000 | 0x1 = 0x10001.
// Comparing with CDDS_PREPAINT alone therefore does not match an item's stage.
inline constexpr DWORD CDDS_ITEM = 0x10000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
// Joined with an item stage: CDDS_ITEMPREPAINT | CDDS_SUBITEM is 0x30001, so a switch needs a case
// for the combined value.
inline constexpr DWORD CDDS_SUBITEM = 0x20000;
// Zero is the absence of the other answers; the nonzero ones are bits and can be joined, for
// example 0x10 | 0x20 to hear about both the items and the end of painting.
inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NEWFONT = 0x2;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
// Shares its value with CDRF_NOTIFYITEMDRAW. The stage being answered decides the meaning: items
// when returned for the whole control, subitems when returned for an item.
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
inline constexpr UINT CDIS_SELECTED = 0x1;
inline constexpr UINT CDIS_DISABLED = 0x4;
inline constexpr UINT CDIS_CHECKED = 0x8;
inline constexpr UINT CDIS_FOCUS = 0x10;

// One record serves all drawing stages, so dwDrawStage has to be read first: it tells whether
// dwItemSpec and uItemState speak of an item at all.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  HDC hdc = nullptr;
  RECT rc;
  DWORD_PTR dwItemSpec = 0;
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
};

// --- Header ----------------------------------------------------------------

inline constexpr UINT HDM_GETITEMCOUNT = 0x1200;
// Header, list view, tree view and tab messages have ranges of their own (0x12xx, 0x10xx, 0x11xx,
// 0x13xx), so their numbers do not collide, unlike the WM_USER-based ones further down.
inline constexpr UINT HDM_INSERTITEM = 0x1201;
inline constexpr UINT HDM_DELETEITEM = 0x1202;
inline constexpr UINT HDM_GETITEM = 0x1203;
inline constexpr UINT HDM_SETITEM = 0x1204;
inline constexpr UINT HDM_GETITEMRECT = 0x1207;
// Bits for HDITEM::mask. Each control numbers its bits differently: lParam is 0x8 here, 0x4 for
// list and tree items and 0x20 for the extended combo, so the sets must not be mixed.
inline constexpr UINT HDI_WIDTH = 0x1;
inline constexpr UINT HDI_TEXT = 0x2;
inline constexpr UINT HDI_FORMAT = 0x4;
inline constexpr UINT HDI_LPARAM = 0x8;
inline constexpr UINT HDI_IMAGE = 0x20;
// Left is 0 and cannot be tested as a bit; it is what remains when neither HDF_RIGHT nor
// HDF_CENTER is set. The LVCFMT values further down use the same numbers.
inline constexpr int HDF_LEFT = 0;
inline constexpr int HDF_RIGHT = 1;
inline constexpr int HDF_CENTER = 2;
inline constexpr UINT HDN_ITEMCHANGED = kyWinCode(-301);
inline constexpr UINT HDN_ITEMCLICK = kyWinCode(-302);
inline constexpr UINT HDN_ENDTRACK = kyWinCode(-307);

// The mask says which fields count. With the default mask of 0 a filled-in field still says
// nothing, so set the matching HDI bit together with the value.
struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  char* pszText = nullptr;
  HBITMAP hbm = nullptr;
  int cchTextMax = 0;
  int fmt = 0;
  LPARAM lParam = 0;
  int iImage = 0;
};

struct NMHEADER {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
  // Null by default, so a handler must check it before reading the item.
  HDITEM* pitem = nullptr;
};

// --- List view -------------------------------------------------------------

inline constexpr DWORD LVS_ICON = 0x0;
inline constexpr DWORD LVS_REPORT = 0x1;
inline constexpr DWORD LVS_SMALLICON = 0x2;
inline constexpr DWORD LVS_LIST = 0x3;
// The view is a two-bit number, not separate flags: LVS_LIST (3) contains the bits of LVS_REPORT
// (1) and LVS_SMALLICON (2). Mask with LVS_TYPEMASK and compare, since style & LVS_REPORT is
// nonzero for a list too.
inline constexpr DWORD LVS_TYPEMASK = 0x3;
inline constexpr DWORD LVS_SINGLESEL = 0x4;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
inline constexpr DWORD LVS_SORTASCENDING = 0x10;
inline constexpr DWORD LVS_SORTDESCENDING = 0x20;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x40;
inline constexpr DWORD LVS_EDITLABELS = 0x200;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x400;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;
// Extended styles reuse the numbers of ordinary ones: 0x1 is also LVS_REPORT and 0x4 also
// LVS_SINGLESEL. They travel through LVM_SETEXTENDEDLISTVIEWSTYLE and must not be joined to the
// window style.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x2;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x4;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr DWORD LVS_EX_INFOTIP = 0x400;
inline constexpr DWORD LVS_EX_LABELTIP = 0x4000;
inline constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x10000;

inline constexpr UINT LVM_SETBKCOLOR = 0x1001;
inline constexpr UINT LVM_GETIMAGELIST = 0x1002;
inline constexpr UINT LVM_SETIMAGELIST = 0x1003;
inline constexpr UINT LVM_GETITEMCOUNT = 0x1004;
inline constexpr UINT LVM_GETITEM = 0x1005;
inline constexpr UINT LVM_SETITEM = 0x1006;
inline constexpr UINT LVM_INSERTITEM = 0x1007;
inline constexpr UINT LVM_DELETEITEM = 0x1008;
inline constexpr UINT LVM_DELETEALLITEMS = 0x1009;
inline constexpr UINT LVM_GETNEXTITEM = 0x100C;
inline constexpr UINT LVM_FINDITEM = 0x100D;
inline constexpr UINT LVM_GETITEMRECT = 0x100E;
inline constexpr UINT LVM_SETITEMPOSITION = 0x100F;
inline constexpr UINT LVM_GETITEMPOSITION = 0x1010;
inline constexpr UINT LVM_HITTEST = 0x1012;
inline constexpr UINT LVM_ENSUREVISIBLE = 0x1013;
inline constexpr UINT LVM_SCROLL = 0x1014;
inline constexpr UINT LVM_ARRANGE = 0x1016;
inline constexpr UINT LVM_EDITLABEL = 0x1017;
inline constexpr UINT LVM_GETEDITCONTROL = 0x1018;
inline constexpr UINT LVM_GETCOLUMN = 0x1019;
inline constexpr UINT LVM_SETCOLUMN = 0x101A;
inline constexpr UINT LVM_INSERTCOLUMN = 0x101B;
inline constexpr UINT LVM_DELETECOLUMN = 0x101C;
inline constexpr UINT LVM_GETCOLUMNWIDTH = 0x101D;
inline constexpr UINT LVM_SETCOLUMNWIDTH = 0x101E;
inline constexpr UINT LVM_GETHEADER = 0x101F;
inline constexpr UINT LVM_SETTEXTCOLOR = 0x1024;
inline constexpr UINT LVM_SETTEXTBKCOLOR = 0x1026;
inline constexpr UINT LVM_GETTOPINDEX = 0x1027;
inline constexpr UINT LVM_GETSTRINGWIDTH = 0x1011;
inline constexpr UINT LVM_GETCOUNTPERPAGE = 0x1028;
inline constexpr UINT LVM_SETITEMSTATE = 0x102B;
inline constexpr UINT LVM_GETITEMSTATE = 0x102C;
inline constexpr UINT LVM_GETITEMTEXT = 0x102D;
inline constexpr UINT LVM_SETITEMTEXT = 0x102E;
// Sorting works with a PFNLVCOMPARE: its first two arguments are the values compared, the third is
// the caller's own, and the sign of the result gives the order.
inline constexpr UINT LVM_SORTITEMS = 0x1030;
inline constexpr UINT LVM_GETSELECTEDCOUNT = 0x1032;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037;
inline constexpr UINT LVM_GETSUBITEMRECT = 0x1038;
inline constexpr UINT LVM_SUBITEMHITTEST = 0x1039;
inline constexpr UINT LVM_GETSELECTIONMARK = 0x1042;
inline constexpr UINT LVM_SETSELECTIONMARK = 0x1043;
inline constexpr UINT LVM_CANCELEDITLABEL = 0x10B3;

// Arrangement choices for the wParam of LVM_ARRANGE, hence their type.
inline constexpr WPARAM LVA_DEFAULT = 0x0;
inline constexpr WPARAM LVA_ALIGNLEFT = 0x1;
inline constexpr WPARAM LVA_ALIGNTOP = 0x2;

// Bits for LVITEM::mask. LVIF_STATE goes together with stateMask, which narrows the change to the
// state bits named there.
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIF_INDENT = 0x10;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_CUT = 0x4;
inline constexpr UINT LVIS_DROPHILITED = 0x8;
// Four bits that hold a number, the state image, rather than four flags; shift right by 12 to read
// it.
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Moves an image number into the LVIS_STATEIMAGEMASK bits: 2 gives 0x2000. Only 0 to 15 fit; 16
// would give 0x10000, outside the mask.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index)
{
  return index << 12;
}
// Zero sets no condition, so it cannot be tested as a bit; the other values narrow the search and
// can be joined.
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr UINT LVNI_ABOVE = 0x100;
inline constexpr UINT LVNI_BELOW = 0x200;
inline constexpr UINT LVFI_PARAM = 0x1;
inline constexpr UINT LVFI_STRING = 0x2;
inline constexpr UINT LVFI_PARTIAL = 0x8;
inline constexpr UINT LVFI_WRAP = 0x20;
inline constexpr UINT LVCF_FMT = 0x1;
inline constexpr UINT LVCF_WIDTH = 0x2;
inline constexpr UINT LVCF_TEXT = 0x4;
inline constexpr UINT LVCF_SUBITEM = 0x8;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
// Image-list slots are numbers, not bits. The state list is slot 2 here and in the tree view,
// which has no slot 1.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr UINT LVHT_NOWHERE = 0x1;
inline constexpr UINT LVHT_ONITEMICON = 0x2;
inline constexpr UINT LVHT_ONITEMLABEL = 0x4;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x8;
// Equals 0xE. Testing flags & LVHT_ONITEM is true for a hit on the icon, the label or the state
// icon alike, and false for LVHT_NOWHERE.
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
// Negative widths are requests to compute one, so code that takes a column width must check for -1
// and -2 before using it as pixels.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
// A marker, not an address: it means the text is asked for through LVN_GETDISPINFO. Compare a
// pszText with it before reading or copying, as following the pointer would crash.
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(-1);

inline constexpr UINT LVN_ITEMCHANGING = kyWinCode(-100);
inline constexpr UINT LVN_ITEMCHANGED = kyWinCode(-101);
inline constexpr UINT LVN_INSERTITEM = kyWinCode(-102);
inline constexpr UINT LVN_DELETEITEM = kyWinCode(-103);
inline constexpr UINT LVN_DELETEALLITEMS = kyWinCode(-104);
inline constexpr UINT LVN_BEGINLABELEDIT = kyWinCode(-105);
inline constexpr UINT LVN_ENDLABELEDIT = kyWinCode(-106);
inline constexpr UINT LVN_COLUMNCLICK = kyWinCode(-108);
inline constexpr UINT LVN_BEGINDRAG = kyWinCode(-109);
inline constexpr UINT LVN_GETDISPINFO = kyWinCode(-150);
inline constexpr UINT LVN_KEYDOWN = kyWinCode(-155);
inline constexpr UINT LVN_GETINFOTIP = kyWinCode(-157);
// The A names are aliases with the same number, so a switch cannot list both spellings as cases.
inline constexpr UINT LVN_BEGINLABELEDITA = LVN_BEGINLABELEDIT;
inline constexpr UINT LVN_ENDLABELEDITA = LVN_ENDLABELEDIT;

// Used for both writing and reading. To read a text, pszText must point to a buffer and cchTextMax
// give its size. The defaults address item 0, subitem 0, so a forgotten index hits the first item
// and not none.
struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
  int iIndent = 0;
};

// As with items, mask selects the fields that count; here the bits are the LVCF ones, where 0x1
// means the format and 0x4 the text.
struct LVCOLUMN {
  UINT mask = 0;
  int fmt = 0;
  int cx = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iSubItem = 0;
};

struct LVFINDINFO {
  // Decides what is compared: LVFI_STRING uses psz, LVFI_PARAM uses lParam. With 0 neither field
  // is named.
  UINT flags = 0;
  const char* psz = nullptr;
  LPARAM lParam = 0;
  POINT pt;
  UINT vkDirection = 0;
};

// The caller fills in pt; the other fields take the answer. An iItem of -1 means no item, so check
// it before using it as an index.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

// State changes come as a pair: a handler finds what was switched on by comparing uNewState with
// uOldState, for instance new & ~old & LVIS_SELECTED for a fresh selection.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
};

// Begins with the same fields in the same order as NMLISTVIEW and adds the key flags at the end;
// keep the two in step.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
  UINT uKeyFlags = 0;
};

struct NMLVDISPINFO {
  NMHDR hdr;
  // Works in both directions: the mask tells the handler which fields are wanted, and the handler
  // writes its answers into this same item.
  LVITEM item;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

// The general custom-draw record comes first, so a pointer to this one also serves as NMCUSTOMDRAW
// and as NMHDR. The colours default to 0, which is black as a COLORREF.
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int iSubItem = 0;
};

// The text goes into the buffer at pszText, and cchTextMax limits what a handler may write there,
// terminator included.
struct NMLVGETINFOTIP {
  NMHDR hdr;
  DWORD dwFlags = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iItem = -1;
  int iSubItem = 0;
  LPARAM lParam = 0;
};

using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// --- Extended combo box ----------------------------------------------------

inline constexpr UINT CBEM_INSERTITEM = WM_USER + 1;
// WM_USER numbers belong to the window class that receives them: WM_USER + 1 is CBEM_INSERTITEM
// here, but also TTM_ACTIVATE, PBM_SETRANGE, SB_SETTEXT and TB_ENABLEBUTTON. Sent to the wrong
// control, a message compiles and does something else.
inline constexpr UINT CBEM_SETIMAGELIST = WM_USER + 2;
inline constexpr UINT CBEM_GETIMAGELIST = WM_USER + 3;
inline constexpr UINT CBEM_GETITEM = WM_USER + 4;
inline constexpr UINT CBEM_SETITEM = WM_USER + 5;
// The same number as the combo box message, so one case label covers both and listing the two in
// one switch would not compile.
inline constexpr UINT CBEM_DELETEITEM = CB_DELETESTRING;
inline constexpr UINT CBEM_GETCOMBOCONTROL = WM_USER + 6;
inline constexpr UINT CBEM_GETEDITCONTROL = WM_USER + 7;
inline constexpr UINT CBEIF_TEXT = 0x1;
inline constexpr UINT CBEIF_IMAGE = 0x2;
inline constexpr UINT CBEIF_SELECTEDIMAGE = 0x4;
inline constexpr UINT CBEIF_INDENT = 0x10;
inline constexpr UINT CBEIF_LPARAM = 0x20;
inline constexpr UINT CBEN_INSERTITEM = kyWinCode(-801);
inline constexpr UINT CBEN_DELETEITEM = kyWinCode(-802);

// The image fields default to 0, a real image index, while an item without pictures has -1. The
// mask bits keep an unset 0 from being taken as the first image.
struct COMBOBOXEXITEM {
  UINT mask = 0;
  INT_PTR iItem = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int iOverlay = 0;
  int iIndent = 0;
  LPARAM lParam = 0;
};

struct NMCOMBOBOXEX {
  NMHDR hdr;
  COMBOBOXEXITEM ceItem;
};

// --- Tree view -------------------------------------------------------------

using HTREEITEM = struct KyWinTreeItem*;
// Markers in the place of handles, told apart by value and never to be followed as pointers. The
// casts are not constant expressions, so these are const and not constexpr. TVI_ROOT is meant for
// hParent, the other three for hInsertAfter.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(-0x0FFFD);

inline constexpr DWORD TVS_HASBUTTONS = 0x1;
inline constexpr DWORD TVS_HASLINES = 0x2;
inline constexpr DWORD TVS_LINESATROOT = 0x4;
inline constexpr DWORD TVS_EDITLABELS = 0x8;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x10;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x20;
inline constexpr DWORD TVS_CHECKBOXES = 0x100;

inline constexpr UINT TVM_INSERTITEM = 0x1100;
inline constexpr UINT TVM_DELETEITEM = 0x1101;
inline constexpr UINT TVM_EXPAND = 0x1102;
inline constexpr UINT TVM_GETITEMRECT = 0x1104;
inline constexpr UINT TVM_GETCOUNT = 0x1105;
inline constexpr UINT TVM_GETIMAGELIST = 0x1108;
inline constexpr UINT TVM_SETIMAGELIST = 0x1109;
inline constexpr UINT TVM_GETNEXTITEM = 0x110A;
inline constexpr UINT TVM_SELECTITEM = 0x110B;
inline constexpr UINT TVM_GETITEM = 0x110C;
inline constexpr UINT TVM_SETITEM = 0x110D;
inline constexpr UINT TVM_EDITLABEL = 0x110E;
inline constexpr UINT TVM_GETEDITCONTROL = 0x110F;
inline constexpr UINT TVM_HITTEST = 0x1111;
inline constexpr UINT TVM_SORTCHILDREN = 0x1113;
inline constexpr UINT TVM_ENSUREVISIBLE = 0x1114;
inline constexpr UINT TVM_ENDEDITLABELNOW = 0x1116;
inline constexpr UINT TVM_GETITEMSTATE = 0x1127;
// Relations for TVM_GETNEXTITEM, consecutive numbers to compare and not bits: TVGN_PARENT (3) is
// not TVGN_NEXT joined with TVGN_PREVIOUS.
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x5;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x6;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr UINT TVGN_DROPHILITE = 0x8;
inline constexpr UINT TVGN_CARET = 0x9;
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
// Equals TVE_COLLAPSE | TVE_EXPAND, so compare for equality; testing the expand bit alone is also
// true for a toggle.
inline constexpr UINT TVE_TOGGLE = 0x3;
inline constexpr UINT TVIF_TEXT = 0x1;
inline constexpr UINT TVIF_IMAGE = 0x2;
inline constexpr UINT TVIF_PARAM = 0x4;
inline constexpr UINT TVIF_STATE = 0x8;
inline constexpr UINT TVIF_HANDLE = 0x10;
// The tree's bits differ from the extended combo's: the selected image is 0x20 here and 0x4 there,
// where 0x20 means lParam.
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x20;
inline constexpr UINT TVIF_CHILDREN = 0x40;
inline constexpr UINT TVIS_SELECTED = 0x2;
inline constexpr UINT TVIS_DROPHILITED = 0x8;
inline constexpr UINT TVIS_BOLD = 0x10;
inline constexpr UINT TVIS_EXPANDED = 0x20;
inline constexpr UINT TVIS_EXPANDEDONCE = 0x40;
// Holds a state image number in bits 12 to 15, just as in the list view, so INDEXTOSTATEIMAGEMASK
// builds values for it too.
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;
inline constexpr UINT TVC_UNKNOWN = 0x0;
inline constexpr UINT TVC_BYMOUSE = 0x1;
inline constexpr UINT TVC_BYKEYBOARD = 0x2;
inline constexpr UINT TVHT_NOWHERE = 0x1;
inline constexpr UINT TVHT_ONITEMICON = 0x2;
inline constexpr UINT TVHT_ONITEMLABEL = 0x4;
inline constexpr UINT TVHT_ONITEMINDENT = 0x8;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x10;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x40;
// Equals 0x46. The indent and the expand button are left out, so a click there does not count as
// one on the item.
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

inline constexpr UINT TVN_SELCHANGING = kyWinCode(-401);
inline constexpr UINT TVN_SELCHANGED = kyWinCode(-402);
inline constexpr UINT TVN_ITEMEXPANDING = kyWinCode(-405);
inline constexpr UINT TVN_ITEMEXPANDED = kyWinCode(-406);
inline constexpr UINT TVN_BEGINDRAG = kyWinCode(-407);
inline constexpr UINT TVN_DELETEITEM = kyWinCode(-409);
inline constexpr UINT TVN_BEGINLABELEDIT = kyWinCode(-410);
inline constexpr UINT TVN_ENDLABELEDIT = kyWinCode(-411);
inline constexpr UINT TVN_KEYDOWN = kyWinCode(-412);
// Aliases: both spellings reach a handler as the same code.
inline constexpr UINT TVN_SELCHANGEDA = TVN_SELCHANGED;
inline constexpr UINT TVN_BEGINDRAGA = TVN_BEGINDRAG;

// An item is addressed by hItem, not by an index, and the null default names no item. As in
// LVITEM, pszText and cchTextMax describe a buffer when reading.
struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

// Parent and neighbour fix the place, the item carries the content; the item's own mask still
// decides which of its fields count.
struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;
  HTREEITEM hInsertAfter = nullptr;
  TVITEM item;
};

struct TVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  // Null after the test means no item lies under pt; flags then tells where the point fell.
  HTREEITEM hItem = nullptr;
};

// Carries two items because a selection change concerns the one left and the one entered; either
// hItem can be null, as at the first selection.
struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};

struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

// --- Tab control -----------------------------------------------------------

inline constexpr DWORD TCS_BUTTONS = 0x0100;
inline constexpr DWORD TCS_MULTILINE = 0x0200;
inline constexpr DWORD TCS_TOOLTIPS = 0x4000;
inline constexpr DWORD TCS_FOCUSNEVER = 0x8000;
inline constexpr UINT TCM_GETIMAGELIST = 0x1302;
inline constexpr UINT TCM_SETIMAGELIST = 0x1303;
inline constexpr UINT TCM_GETITEMCOUNT = 0x1304;
inline constexpr UINT TCM_GETITEM = 0x1305;
inline constexpr UINT TCM_SETITEM = 0x1306;
inline constexpr UINT TCM_INSERTITEM = 0x1307;
inline constexpr UINT TCM_DELETEITEM = 0x1308;
inline constexpr UINT TCM_DELETEALLITEMS = 0x1309;
inline constexpr UINT TCM_GETITEMRECT = 0x130A;
inline constexpr UINT TCM_GETCURSEL = 0x130B;
inline constexpr UINT TCM_SETCURSEL = 0x130C;
inline constexpr UINT TCM_HITTEST = 0x130D;
inline constexpr UINT TCM_ADJUSTRECT = 0x1328;
// For tabs 0x8 is the parameter; in the list and tree sets that bit means the state.
inline constexpr UINT TCIF_TEXT = 0x1;
inline constexpr UINT TCIF_IMAGE = 0x2;
inline constexpr UINT TCIF_PARAM = 0x8;
inline constexpr UINT TCN_KEYDOWN = kyWinCode(-550);
inline constexpr UINT TCN_SELCHANGE = kyWinCode(-551);
inline constexpr UINT TCN_SELCHANGING = kyWinCode(-552);

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  // Defaults to -1, no image, unlike the 0 in the list, tree and extended combo records.
  int iImage = -1;
  LPARAM lParam = 0;
};

struct NMTCKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

struct TCHITTESTINFO {
  POINT pt;
  UINT flags = 0;
};

// --- Tooltip ---------------------------------------------------------------

inline constexpr DWORD TTS_ALWAYSTIP = 0x1;
inline constexpr DWORD TTS_NOPREFIX = 0x2;
// Tells how to read TOOLINFO::uId: with the bit it is a window handle, without it a number the
// owner chose.
inline constexpr UINT TTF_IDISHWND = 0x1;
inline constexpr UINT TTF_CENTERTIP = 0x2;
inline constexpr UINT TTF_SUBCLASS = 0x10;
inline constexpr UINT TTF_TRACK = 0x20;
inline constexpr UINT TTF_ABSOLUTE = 0x80;
inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_ADDTOOL = WM_USER + 4;
inline constexpr UINT TTM_DELTOOL = WM_USER + 5;
inline constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
inline constexpr UINT TTM_GETTEXT = WM_USER + 11;
inline constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
inline constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
inline constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
inline constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr UINT TTM_POP = WM_USER + 28;
// Selectors, not bits: TTDT_INITIAL is 3, yet has nothing to do with 1 and 2 joined.
inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;
// The A and W requests have different codes because their records differ: answer this one through
// NMTTDISPINFOA and TTN_GETDISPINFOW through NMTTDISPINFOW. A mix-up would read or write text of
// the wrong unit size.
inline constexpr UINT TTN_GETDISPINFOA = kyWinCode(-520);
inline constexpr UINT TTN_SHOW = kyWinCode(-521);
inline constexpr UINT TTN_POP = kyWinCode(-522);
inline constexpr UINT TTN_GETDISPINFOW = kyWinCode(-530);
inline constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFOA;
inline constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
inline constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTA;

// A tool is identified by hwnd and uId together, so later messages about it need the same pair as
// TTM_ADDTOOL.
struct TOOLINFO {
  UINT cbSize = sizeof(TOOLINFO);
  UINT uFlags = 0;
  HWND hwnd = nullptr;
  UINT_PTR uId = 0;
  RECT rect;
  HINSTANCE hinst = nullptr;
  char* lpszText = nullptr;
  LPARAM lParam = 0;
};

struct NMTTDISPINFOA {
  NMHDR hdr;
  char* lpszText = nullptr;
  // Room for 79 bytes and the terminator. A longer text has to be supplied through lpszText, and
  // its storage must outlive the handler's return.
  char szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};

/// The wide form: texts of 16-bit units.
struct NMTTDISPINFOW {
  NMHDR hdr;
  char16_t* lpszText = nullptr;
  // Counts 16-bit units, not characters or bytes: 80 units take 160 bytes, and a character beyond
  // U+FFFF uses two of them.
  char16_t szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};

// --- Progress bar ----------------------------------------------------------

inline constexpr DWORD PBS_SMOOTH = 0x1;
inline constexpr DWORD PBS_VERTICAL = 0x4;
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;
inline constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;

// Both ends are signed, and the default is an empty range from 0 to 0; guard a division by iHigh -
// iLow.
struct PBRANGE {
  int iLow = 0;
  int iHigh = 0;
};

// --- Spin (up-down) --------------------------------------------------------

inline constexpr DWORD UDS_WRAP = 0x1;
inline constexpr DWORD UDS_SETBUDDYINT = 0x2;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x4;
inline constexpr DWORD UDS_ALIGNLEFT = 0x8;
inline constexpr DWORD UDS_AUTOBUDDY = 0x10;
inline constexpr DWORD UDS_ARROWKEYS = 0x20;
inline constexpr DWORD UDS_HORZ = 0x40;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x80;
// Each of range and position has a plain and a 32 form. In Win32 the plain ones pack 16-bit
// values, so values beyond that size need UDM_SETRANGE32 and UDM_SETPOS32.
inline constexpr UINT UDM_SETRANGE = WM_USER + 101;
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;
inline constexpr UINT UDM_SETPOS = WM_USER + 103;
inline constexpr UINT UDM_GETPOS = WM_USER + 104;
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;
inline constexpr UINT UDN_DELTAPOS = kyWinCode(-722);

// Describes a step before it is taken: iPos is the present position and iDelta the change, so
// position 5 with a delta of -1 is about to become 4.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};

// --- Scroll bars and size boxes --------------------------------------------

inline constexpr DWORD SBS_HORZ = 0x0;
// SBS names are window styles for creating a scroll bar; the similar SB_HORZ and SB_VERT select a
// bar in the functions below.
inline constexpr DWORD SBS_VERT = 0x1;
inline constexpr DWORD SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x4;
inline constexpr DWORD SBS_SIZEBOX = 0x8;
inline constexpr DWORD SBS_SIZEGRIP = 0x10;
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
// Scroll codes travel in the low word of wParam, hence WORD. SB_LINEUP is 0, the same as SB_HORZ,
// so code and bar number must be kept apart by where they are used.
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_ENDSCROLL = 8;
// The same codes for horizontal scrolling.
inline constexpr WORD SB_LINELEFT = SB_LINEUP;
// Because the values are shared, one switch over the codes serves both directions.
inline constexpr WORD SB_LINERIGHT = SB_LINEDOWN;
inline constexpr WORD SB_PAGELEFT = SB_PAGEUP;
inline constexpr WORD SB_PAGERIGHT = SB_PAGEDOWN;
inline constexpr WORD SB_LEFT = SB_TOP;
inline constexpr WORD SB_RIGHT = SB_BOTTOM;
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x8;
inline constexpr UINT SIF_TRACKPOS = 0x10;
// Equals 0x17. SIF_DISABLENOSCROLL (0x8) is left out, being an instruction for setting and not a
// field to transfer.
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr LRESULT HTBOTTOMRIGHT = 17;

// nMax belongs to the range. By the Win32 rule the last position is nMax - nPage + 1: with 0 to 99
// and a page of 10 that is 90. nPage is unsigned, so cast it before subtracting.
struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

/// The scroll bars of a window (SB_HORZ, SB_VERT) or of a scroll-bar control (SB_CTL).
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// The record is both request and answer: set fMask first, since it names the fields wanted and
// defaults to none.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

// --- Status bar ------------------------------------------------------------

inline constexpr DWORD CCS_TOP = 0x1;
inline constexpr DWORD CCS_NOMOVEY = 0x2;
// Contains the bits of CCS_TOP and CCS_NOMOVEY. To recognise it, mask with 0x3 and compare; a test
// of the CCS_TOP bit is true for a bottom bar too.
inline constexpr DWORD CCS_BOTTOM = 0x3;
inline constexpr DWORD CCS_NORESIZE = 0x4;
inline constexpr DWORD CCS_NOPARENTALIGN = 0x8;
inline constexpr DWORD SBARS_SIZEGRIP = 0x100;
// Status bar messages share the SB_ prefix with the scroll codes and bar numbers above; the UINT
// type marks them as messages.
inline constexpr UINT SB_SETTEXT = WM_USER + 1;
inline constexpr UINT SB_GETTEXT = WM_USER + 2;
inline constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
inline constexpr UINT SB_SETPARTS = WM_USER + 4;
inline constexpr UINT SB_GETPARTS = WM_USER + 6;
inline constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;
inline constexpr UINT SB_SIMPLE = WM_USER + 9;
inline constexpr UINT SB_GETRECT = WM_USER + 10;
inline constexpr UINT SB_ISSIMPLE = WM_USER + 14;
inline constexpr UINT SB_SETICON = WM_USER + 15;
inline constexpr UINT SB_SETTIPTEXT = WM_USER + 16;
inline constexpr UINT SB_GETICON = WM_USER + 20;
inline constexpr WPARAM SB_SIMPLEID = 0xFF;
// Drawing types are joined with the part number in the wParam of SB_SETTEXT: part 2 with
// SBT_POPOUT is 0x202. They start above the low byte, so they leave the number, and SB_SIMPLEID
// (0xFF), untouched.
inline constexpr WPARAM SBT_OWNERDRAW = 0x1000;
inline constexpr WPARAM SBT_NOBORDERS = 0x100;
inline constexpr WPARAM SBT_POPOUT = 0x200;

// --- Toolbar ---------------------------------------------------------------

inline constexpr BYTE TBSTATE_CHECKED = 0x1;
inline constexpr BYTE TBSTATE_PRESSED = 0x2;
inline constexpr BYTE TBSTATE_ENABLED = 0x4;
inline constexpr BYTE TBSTATE_HIDDEN = 0x8;
inline constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
inline constexpr BYTE BTNS_BUTTON = 0x0;
inline constexpr BYTE BTNS_SEP = 0x1;
inline constexpr BYTE BTNS_CHECK = 0x2;
inline constexpr BYTE BTNS_GROUP = 0x4;
// Equals 0x6. BTNS_BUTTON is 0, so a plain button is recognised by the absence of the other bits.
inline constexpr BYTE BTNS_CHECKGROUP = BTNS_CHECK | BTNS_GROUP;
inline constexpr BYTE BTNS_DROPDOWN = 0x8;
inline constexpr BYTE TBSTYLE_BUTTON = BTNS_BUTTON;
inline constexpr BYTE TBSTYLE_SEP = BTNS_SEP;
inline constexpr BYTE TBSTYLE_CHECK = BTNS_CHECK;
inline constexpr BYTE TBSTYLE_GROUP = BTNS_GROUP;
inline constexpr BYTE TBSTYLE_CHECKGROUP = BTNS_CHECKGROUP;
// From here on TBSTYLE names are window styles of the whole toolbar. The BYTE ones above are for
// one button's fsStyle, where 0x100 would be cut to 0.
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x100;
inline constexpr DWORD TBSTYLE_WRAPABLE = 0x200;
inline constexpr DWORD TBSTYLE_FLAT = 0x800;
inline constexpr DWORD TBSTYLE_LIST = 0x1000;
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
inline constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
inline constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
inline constexpr UINT TB_INDETERMINATE = WM_USER + 5;
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
inline constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
inline constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
inline constexpr UINT TB_ISBUTTONHIDDEN = WM_USER + 12;
inline constexpr UINT TB_SETSTATE = WM_USER + 17;
inline constexpr UINT TB_GETSTATE = WM_USER + 18;
inline constexpr UINT TB_ADDBUTTONS = WM_USER + 20;
inline constexpr UINT TB_INSERTBUTTON = WM_USER + 21;
inline constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
// Buttons are known by command id and by index; some messages take one, some the other, and this
// one turns an id into an index.
inline constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
inline constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;
inline constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
inline constexpr UINT TB_GETTOOLTIPS = WM_USER + 35;
inline constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
inline constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
inline constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
inline constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58;
inline constexpr UINT TB_HITTEST = WM_USER + 69;
inline constexpr UINT TB_SETEXTENDEDSTYLE = WM_USER + 84;
inline constexpr UINT TB_GETEXTENDEDSTYLE = WM_USER + 85;
/// Drop-down buttons get an arrow part of their own: only a click on it
/// asks for the menu, one on the rest is the button's command.
inline constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x1;
inline constexpr UINT TBN_DROPDOWN = kyWinCode(-710);

struct TBBUTTON {
  int iBitmap = 0;
  int idCommand = 0;
  // The default 0 lacks TBSTATE_ENABLED, so a button is greyed unless the caller sets that bit.
  BYTE fsState = 0;
  BYTE fsStyle = 0;
  // Fills the gap after the two bytes: 4 + 4 + 1 + 1 + 6 = 16, which puts dwData on an 8-byte
  // boundary.
  BYTE bReserved[6] = {};
  DWORD_PTR dwData = 0;
  // Pointer-sized, so it can hold either a string index or a text pointer cast to an integer.
  INT_PTR iString = 0;
};

struct NMTOOLBAR {
  NMHDR hdr;
  int iItem = 0;
  // Held by value, so a handler can read the button without asking the toolbar for it.
  TBBUTTON tbButton;
  int cchText = 0;
  char* pszText = nullptr;
  RECT rcButton;
};
