// QorUiControlHelpers.h - small helpers the family's dialogs, pages and
// controls share: keeping a window on the screen, the caption's button area,
// scrolling by scroll codes while dragging, redrawing a child, moving the
// dialog focus, placing a context menu beside a list row or tree item, image
// lists and button bitmaps from resources, and combo boxes filled from lists.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxWnd.h"

class QorStrObjIdList;

/// Where a window of the given size goes so that it starts on the screen:
/// negative coordinates become 0, a size of 0 or less is the window's own,
/// and a corner past the screen's right or bottom edge is pulled back by
/// the size. Nothing without a window.
void qorKeepWindowOnScreen(CWnd* window, int x, int y, int width, int height, int& outX, int& outY);

/// A caption's area, in pixels from the window's top-left corner.
struct QorCaptionArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

/// The caption's area left of its buttons; answers the width the buttons
/// take off, 0 without a window.
int qorGetCaptionButtonsArea(CWnd* window, QorCaptionArea& area);

/// `codes`: a vertical scroll code in the high byte, a horizontal one in the
/// low byte. Answers whether either direction can still move; with `scroll`
/// the window gets the scroll message of each direction that can.
bool qorScrollByCode(HWND window, UINT codes, bool scroll);
bool qorScrollByCode(CWnd* window, UINT codes, bool scroll);
/// A list or tree view scrolled while a drag nears its edge; the position
/// is not needed, the codes say which way.
inline bool qorViewDragScroll(CWnd* view, UINT codes, UINT /*position*/, bool scroll)
{
  return qorScrollByCode(view, codes, scroll);
}

/// Redraws a dialog's child at once; false when there is no such child, true
/// (without drawing) when it is hidden.
bool qorRedrawChild(CWnd* dialog, int controlId);

/// The screen point at the middle of `rect` (client coordinates of
/// `window`), 3 pixels above its bottom edge: where a context menu opens.
void qorMenuPointBelowRect(POINT& point, CWnd* window, const RECT& rect);
/// Below a tree item's text, or client point (20, 20) without an item.
void qorMenuPointForItem(POINT& point, CTreeCtrl* tree, HTREEITEM item);
void qorMenuPointForTreeSelection(POINT& point, CTreeCtrl* tree);
/// Below a list row's icon and text, scrolled into view first.
void qorMenuPointForListItem(POINT& point, CListCtrl* list, int row);
/// Below the focused row, or client point (20, 20) when no row has the focus.
void qorMenuPointForFocusedRow(POINT& point, CListCtrl* list);

/// Gives `control` the dialog focus, posted so that it lands after the
/// current message; false when either is no window or the post fails.
bool qorFocusControl(CWnd* dialog, CWnd* control);

/// An image list of size-by-size 32-bit pictures with masks, from a bitmap
/// and its mask in the current resource module; true when both were added.
bool qorCreateImageList(CImageList& list, UINT bitmapId, UINT maskId, int size);

/// Puts bitmap `bitmapId` of the named resource module on a button, freeing
/// the bitmap `bitmap` held before; false when the old one can't be freed or
/// the new one can't be loaded, else whether the button took it.
bool qorSetButtonBitmap(CButton* button, HBITMAP& bitmap, UINT bitmapId,
                        const char* resourceLibrary);

/// Empties the combo box and adds the texts in order.
void qorFillComboFromList(CComboBox* combo, const std::vector<std::string>& texts);
/// The same from a text of pieces between ";" (empty pieces left out).
void qorFillComboFromString(CComboBox* combo, const std::string& text);

/// Enables or disables the dialog's control; false when the dialog has no
/// such control (nothing changes then).
bool qorUiEnableControl(CWnd* dialog, int controlId, bool enable);
/// Hides (true) or shows the dialog's control; false when there is none.
bool qorUiHideControl(CWnd* dialog, int controlId, bool hide);
/// Makes the dialog's check box take a third, indeterminate state, for
/// objects that disagree on its value; false when there is no such control.
bool qorMakeCheckThreeState(CWnd* dialog, int controlId);
/// Empties the combo box, adds the list's names in list order (the box must
/// not sort: its index is the list's) and selects `selected` (-1: none).
void qorUiFillComboFromList(CComboBox* combo, const QorStrObjIdList& list, int selected);
