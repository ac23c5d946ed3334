// KyWinComboEx.cpp - the extended combo box: a combo box inside whose items
// carry an image, a selected image, an indent and data; the inner combo's
// notifications reach the parent as the extended box's own.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinPaint.h"

namespace {

// The defaults describe an item without pictures: -1 lies below any image-list index, so drawItem
// skips the drawing, and a missing selected image falls back to the plain one.
struct ExItem {
  int image = -1;
  int selectedImage = -1;
  int indent = 0;
};

struct ComboExState : KyWinControlState {
  HWND combo = nullptr;
  HIMAGELIST images = nullptr;
  // Entry i belongs to item i of the inner combo, so an insert or delete must touch both sides or
  // images end up beside the wrong texts.
  std::vector<ExItem> items; // beside the inner combo's texts and data
};

ComboExState& comboExStateOf(HWND handle)
{
  return kyWinControlState<ComboExState>(handle);
}

// Pixels per indent level: an indent of 2 puts the content 2 + 2 * 10 = 22 pixels in from the
// item's left edge.
constexpr int kIndentWidth = 10;

// Answers CB_ERR while there is no inner combo, as before WM_CREATE has stored it.
LRESULT toCombo(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  const HWND combo = comboExStateOf(handle).combo;
  return combo ? SendMessage(combo, message, wParam, lParam) : CB_ERR;
}

int count(HWND handle)
{
  return static_cast<int>(toCombo(handle, CB_GETCOUNT, 0, 0));
}

void readComboItem(const COMBOBOXEXITEM& in, ExItem& item)
{
  // Fields whose bit is missing keep what the item held, so setComboItem can change one property
  // and a new item keeps its defaults.
  if (in.mask & CBEIF_IMAGE)
    item.image = in.iImage;
  if (in.mask & CBEIF_SELECTEDIMAGE)
    item.selectedImage = in.iSelectedImage;
  if (in.mask & CBEIF_INDENT)
    item.indent = std::max(in.iIndent, 0);
}

void notifyComboItem(HWND handle, UINT code, int index, LPARAM data)
{
  NMCOMBOBOXEX nm;
  // Only the data bit is set: the parent gets the index and lParam, while the text, image and
  // indent fields hold plain defaults.
  nm.ceItem.mask = CBEIF_LPARAM;
  nm.ceItem.iItem = index;
  nm.ceItem.lParam = data;
  kyWinNotifyParent(handle, code, nm.hdr);
}

LRESULT insertComboItem(HWND handle, const COMBOBOXEXITEM* in)
{
  if (!in || !comboExStateOf(handle).combo)
    return -1;
  const int n = count(handle);
  // A negative or too large index means append: with 3 items, -1 and 7 both give 3, while 1 stays
  // 1.
  const int at = in->iItem < 0 || in->iItem > n ? n : static_cast<int>(in->iItem);
  const char* text = (in->mask & CBEIF_TEXT) && in->pszText ? in->pszText : "";
  toCombo(handle, CB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  if (in->mask & CBEIF_LPARAM)
    toCombo(handle, CB_SETITEMDATA, static_cast<WPARAM>(at), in->lParam);
  ExItem item;
  readComboItem(*in, item);
  ComboExState& s = comboExStateOf(handle);
  // The clamp keeps the insertion point inside the vector even if it is shorter than the inner
  // combo's count.
  s.items.insert(s.items.begin() + std::min<std::size_t>(at, s.items.size()), item);
  notifyComboItem(handle, CBEN_INSERTITEM, at, (in->mask & CBEIF_LPARAM) ? in->lParam : 0);
  return at;
}

LRESULT getComboItem(HWND handle, COMBOBOXEXITEM* out)
{
  if (!out)
    return FALSE;
  // A negative iItem asks for the current selection. With nothing selected the combo's CB_ERR is
  // negative too, and the range check below answers FALSE.
  const int index = out->iItem < 0 ? static_cast<int>(toCombo(handle, CB_GETCURSEL, 0, 0))
                                   : static_cast<int>(out->iItem);
  const ComboExState& s = comboExStateOf(handle);
  if (index < 0 || index >= static_cast<int>(s.items.size()))
    return FALSE;
  if (out->mask & CBEIF_TEXT) {
    // A CB_ERR length (-1) is clamped to 0 instead of turning into a huge size. The string's own
    // terminator leaves room for the null that CB_GETLBTEXT writes.
    std::string text(
        static_cast<std::size_t>(std::max<LRESULT>(toCombo(handle, CB_GETLBTEXTLEN, index, 0), 0)),
        '\0');
    toCombo(handle, CB_GETLBTEXT, static_cast<WPARAM>(index),
            reinterpret_cast<LPARAM>(text.data()));
    kyWinCopyText(text.c_str(), out->pszText, out->cchTextMax);
  }
  const ExItem& item = comboExStateOf(handle).items[index];
  // Images and indent are filled in whatever the mask says; only the text and lParam depend on it.
  out->iImage = item.image;
  out->iSelectedImage = item.selectedImage;
  out->iIndent = item.indent;
  if (out->mask & CBEIF_LPARAM)
    out->lParam = toCombo(handle, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return TRUE;
}

LRESULT setComboItem(HWND handle, const COMBOBOXEXITEM* in)
{
  ComboExState& s = comboExStateOf(handle);
  // Unlike in getComboItem, a negative index is refused here and does not stand for the selection.
  if (!in || in->iItem < 0 || in->iItem >= static_cast<INT_PTR>(s.items.size()))
    return FALSE;
  const auto index = static_cast<WPARAM>(in->iItem);
  readComboItem(*in, s.items[index]);
  if ((in->mask & CBEIF_TEXT) && in->pszText) {
    // The inner combo has no text replacement: the item goes and comes back with its data.
    const LRESULT data = toCombo(handle, CB_GETITEMDATA, index, 0);
    // Read before the delete, which drops the selection if it was on this item. Only in that case
    // is it set again afterwards.
    const LRESULT current = toCombo(handle, CB_GETCURSEL, 0, 0);
    toCombo(handle, CB_DELETESTRING, index, 0);
    toCombo(handle, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(in->pszText));
    toCombo(handle, CB_SETITEMDATA, index, data);
    if (current == static_cast<LRESULT>(index))
      toCombo(handle, CB_SETCURSEL, index, 0);
  }
  // Comes after the text exchange, so a new lParam replaces the data just carried over.
  if (in->mask & CBEIF_LPARAM)
    toCombo(handle, CB_SETITEMDATA, index, in->lParam);
  InvalidateRect(s.combo, nullptr, TRUE);
  return TRUE;
}

LRESULT deleteComboItem(HWND handle, WPARAM index)
{
  ComboExState& s = comboExStateOf(handle);
  if (index >= s.items.size())
    return CB_ERR;
  // Must be read while the item still exists: the notification reports it after both sides have
  // dropped the item.
  const LPARAM data = toCombo(handle, CB_GETITEMDATA, index, 0);
  s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(index));
  const LRESULT left = toCombo(handle, CB_DELETESTRING, index, 0);
  notifyComboItem(handle, CBEN_DELETEITEM, static_cast<int>(index), data);
  return left;
}

/// Draws an item for the inner combo: its image (the selected one when
/// selected), indented, then its text.
void drawItem(HWND handle, const DRAWITEMSTRUCT& d)
{
  const ComboExState& s = comboExStateOf(handle);
  RECT r = d.rcItem;
  const bool selected = d.itemState & ODS_SELECTED;
  FillRect(d.hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The background is already painted, so an id beyond the items, such as -1 turned unsigned,
  // leaves an empty field in the right colour.
  if (d.itemID >= s.items.size())
    return;
  const ExItem& item = s.items[d.itemID];
  r.left += 2 + item.indent * kIndentWidth;
  int cx = 0, cy = 0;
  if (s.images && ImageList_GetIconSize(s.images, &cx, &cy)) {
    const int image = selected && item.selectedImage >= 0 ? item.selectedImage : item.image;
    if (image >= 0)
      ImageList_Draw(s.images, image, d.hDC, r.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
    // The text moves over even for an item without an image, so texts of equal indent line up.
    r.left += cx + 3;
  }
  char text[256] = {};
  // CB_GETLBTEXT takes no buffer size, so the length is checked first: up to 255 bytes and the
  // terminator fit.
  if (toCombo(handle, CB_GETLBTEXTLEN, d.itemID, 0) < static_cast<LRESULT>(sizeof text))
    toCombo(handle, CB_GETLBTEXT, d.itemID, reinterpret_cast<LPARAM>(text));
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawText(d.hDC, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void dumpComboEx(HWND handle, std::string& out)
{
  const ComboExState& s = comboExStateOf(handle);
  for (std::size_t i = 0; i < s.items.size(); ++i)
    out += "item " + std::to_string(i) + " image=" + std::to_string(s.items[i].image) +
           " selected-image=" + std::to_string(s.items[i].selectedImage) +
           " indent=" + std::to_string(s.items[i].indent) + "\n";
}

/// Combo messages the extended box passes on to its inner combo.
bool forwarded(UINT message)
{
  // Messages that add or remove items must stay out of this list. They have to reach the cases in
  // kyWinComboExProc, or items would fall out of step with the inner combo.
  switch (message) {
  case CB_GETCOUNT:
  case CB_GETCURSEL:
  case CB_SETCURSEL:
  case CB_GETLBTEXT:
  case CB_GETLBTEXTLEN:
  case CB_FINDSTRING:
  case CB_FINDSTRINGEXACT:
  case CB_GETDROPPEDWIDTH:
  case CB_SETDROPPEDWIDTH:
  case CB_SELECTSTRING:
  case CB_GETITEMDATA:
  case CB_SETITEMDATA:
  case CB_SHOWDROPDOWN:
  case CB_GETDROPPEDSTATE:
  case CB_LIMITTEXT:
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
  case WM_SETTEXT:
    return true;
  default:
    return false;
  }
}

} // namespace

LRESULT kyWinComboExProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (forwarded(message))
    return toCombo(handle, message, wParam, lParam);
  if (message == kyWinFindItemMessage() || message == kyWinChooseItemMessage())
    return toCombo(handle, message, wParam, lParam);
  if (message == kyWinDumpItemsMessage() && lParam) {
    // The sender's lParam must point to a std::string; the item lines are appended to what it
    // already holds.
    dumpComboEx(handle, *reinterpret_cast<std::string*>(lParam));
    return 1;
  }
  switch (message) {
  case WM_CREATE: {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The low two style bits select the combo type; 0 names none and becomes a drop-down list.
    // Owner drawing sends WM_DRAWITEM here, while CBS_HASSTRINGS keeps the texts in the inner
    // combo.
    const DWORD type = static_cast<DWORD>(cs->style) & 3;
    const HWND combo =
        CreateWindowEx(0, WC_COMBOBOX, "",
                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | (type ? type : CBS_DROPDOWNLIST) |
                           CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                       0, 0, cs->cx, cs->cy, handle, nullptr, nullptr, nullptr);
    // Answering -1 to WM_CREATE makes the creation of the extended box fail as well.
    if (!combo)
      return -1;
    comboExStateOf(handle).combo = combo;
    RECT r;
    GetWindowRect(combo, &r);
    // The box takes the height the inner combo really has, which may differ from the cy requested.
    SetWindowPos(handle, nullptr, 0, 0, cs->cx, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  case CBEM_INSERTITEM:
    return insertComboItem(handle, reinterpret_cast<const COMBOBOXEXITEM*>(lParam));
  case CBEM_GETITEM:
    return getComboItem(handle, reinterpret_cast<COMBOBOXEXITEM*>(lParam));
  case CBEM_SETITEM:
    return setComboItem(handle, reinterpret_cast<const COMBOBOXEXITEM*>(lParam));
  // CBEM_DELETEITEM has the value of CB_DELETESTRING, so the plain combo message arrives here too.
  case CBEM_DELETEITEM:
    return deleteComboItem(handle, wParam);
  case CB_RESETCONTENT:
    // Going from the last item down keeps the remaining indexes valid, and the parent gets a
    // CBEN_DELETEITEM for each item.
    while (!comboExStateOf(handle).items.empty() && IsWindow(handle))
      deleteComboItem(handle, comboExStateOf(handle).items.size() - 1);
    return 0;
  case CB_ADDSTRING:
  case CB_INSERTSTRING:
    return CB_ERR; // items come with their images
  case CBEM_SETIMAGELIST: {
    // The previous list goes back to the sender; neither list is destroyed here.
    HIMAGELIST old =
        std::exchange(comboExStateOf(handle).images, reinterpret_cast<HIMAGELIST>(lParam));
    InvalidateRect(comboExStateOf(handle).combo, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
  }
  case CBEM_GETIMAGELIST:
    return reinterpret_cast<LRESULT>(comboExStateOf(handle).images);
  case CBEM_GETCOMBOCONTROL:
    return reinterpret_cast<LRESULT>(comboExStateOf(handle).combo);
  case CBEM_GETEDITCONTROL:
    return 0;
  case WM_COMMAND:
    // The inner combo's notifications are the extended box's own.
    if (reinterpret_cast<HWND>(lParam) == comboExStateOf(handle).combo) {
      kyWinNotifyCommand(handle, HIWORD(wParam));
      return 0;
    }
    break;
  case WM_DRAWITEM:
    if (lParam) {
      drawItem(handle, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    break;
  case WM_SETFONT:
    DefWindowProc(handle, message, wParam, lParam);
    return toCombo(handle, message, wParam, lParam);
  case WM_SETFOCUS:
    SetFocus(comboExStateOf(handle).combo);
    return 0;
  case WM_GETDLGCODE:
    return toCombo(handle, message, wParam, lParam);
  default:
    break;
  }
  return DefWindowProc(handle, message, wParam, lParam);
}
