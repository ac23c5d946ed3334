// QorGroupedListPaint.cpp - how the grouped list draws itself: the header of
// several levels, the cells of the visible rows with the selection, current
// cell and drop highlights, the title column with its heading, and the border.
#include <algorithm>

#include "KyAfxControls.h"
#include "KyAfxGdi.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorGroupedListCtrl.h"
#include "QorUiDrawHelpers.h"

namespace {
constexpr COLORREF kBooleanRed = RGB(255, 0, 0);
// Indexed by the two alignment bits of a node's flags. The fourth entry keeps the value 3 in range
// and centres it like 2.
constexpr UINT kTitleAlignFormat[] = {0x8820, 0x8822, 0x8821, 0x8821}; // left, right, centre
// Used as they stand, while the title formats above get their vertical placement added from the
// node's flags.
constexpr UINT kCellFormatLeft = 0x8824, kCellFormatRight = 0x8826, kCellFormatCentre = 0x8825;
constexpr UINT kDrawCellControlType = 200;

void fill(HDC dc, const RECT& r, COLORREF color)
{
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

/// A frame one pixel wide: top-left in one colour, bottom-right in the other.
void frame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
  // The bottom and right strips are drawn last, so the bottom-left and top-right corner pixels
  // take the second colour.
  fill(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
  fill(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
  fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  fill(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT inset(RECT r, int by)
{
  ::InflateRect(&r, -by, -by);
  // The rectangle came by value, so the caller's own is unchanged.
  return r;
}

/// A two-pixel raised edge inside the rectangle.
void raisedEdge(HDC dc, const RECT& r)
{
  // Both rings together use two pixels on each side, which is why drawNode hands its title
  // inset(r, 2).
  frame(dc, r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
  frame(dc, inset(r, 1), ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color)
{
  HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  // The old pen has to be selected back before the new one is deleted. LineTo leaves out the end
  // point, so callers pass an exclusive end such as cell.right.
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x0, y0, nullptr);
  ::LineTo(dc, x1, y1);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

void drawText(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color, HFONT font)
{
  // Saving and restoring the DC undoes the font, colour and background mode together. A null font
  // keeps the one already selected.
  const int saved = ::SaveDC(dc);
  if (font)
    ::SelectObject(dc, font);
  ::SetTextColor(dc, color);
  ::SetBkMode(dc, TRANSPARENT);
  ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  ::RestoreDC(dc, saved);
}

int iconWidth(CImageList* images)
{
  // Stays 0 without a usable image list, so callers can add it to a position without a test.
  int cx = 0, cy = 0;
  if (images && images->GetSafeHandle())
    ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
  return cx;
}

int iconHeight(CImageList* images)
{
  int cx = 0, cy = 0;
  if (images && images->GetSafeHandle())
    ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
  return cy;
}

bool validImage(CImageList* images, int index)
{
  // Tested before each Draw call here, so a node or row with the default image of -1 draws none.
  return images && images->GetSafeHandle() && index >= 0 && index < images->GetImageCount();
}
} // namespace

void CGroupedListCtrl::GdiDeleter::operator()(void* object) const
{
  ::DeleteObject(static_cast<HGDIOBJ>(object));
}

void CGroupedListCtrl::setFonts(HFONT font)
{
  // Null selects the stock system font. Only its description is read, so the caller's font is
  // neither kept nor freed.
  if (!font)
    font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  LOGFONT logical;
  // On failure the fonts made earlier stay in use.
  if (!font || !::GetObject(font, sizeof(logical), &logical))
    return;
  // The weight is set for both copies: even a bold font passed in yields a normal and a bold one.
  // Each reset frees the font it replaces.
  logical.lfWeight = FW_NORMAL;
  mNormalFont.reset(::CreateFontIndirect(&logical));
  logical.lfWeight = FW_BOLD;
  mBoldFont.reset(::CreateFontIndirect(&logical));
}

HFONT CGroupedListCtrl::fontFor(bool bold) const
{
  // Null until setFonts has succeeded, so the drawing code tests the result or passes it to
  // drawText, which does.
  return static_cast<HFONT>((bold ? mBoldFont : mNormalFont).get());
}

CImageList* CGroupedListCtrl::setImageList(CImageList* images)
{
  // The previous list goes back to the caller; nothing is freed here.
  return std::exchange(mImageList, images);
}

void CGroupedListCtrl::onPaint()
{
  PAINTSTRUCT ps;
  HDC target = ::BeginPaint(m_hWnd, &ps);
  {
    // The inner block ends both DC objects before EndPaint gives up the handle they were built on.
    // Drawing goes through the memory DC, not straight to the screen.
    CDC screen(target);
    RECT client;
    GetClientRect(&client);
    CMemDC memory(&screen, &client);
    drawControl(&memory);
  }
  ::EndPaint(m_hWnd, &ps);
  mLayoutEstablished = true;
}

COLORREF CGroupedListCtrl::backgroundColor() const
{
  // A control without columns or one that is disabled shows the system colour instead of its own.
  const bool plain = mDisplayOrder.empty() || !IsWindowEnabled();
  return plain ? ::GetSysColor(COLOR_SCROLLBAR) : mBkColor;
}

void CGroupedListCtrl::drawControl(CDC* dc)
{
  RECT client;
  GetClientRect(&client);
  fill(*dc, client, backgroundColor());
  // drawHeader also paints the cells, through drawNode. The title column and its heading follow,
  // and the border comes last so that nothing covers it.
  drawHeader(dc);
  drawTitleColumn(dc);
  drawTitleHeading(dc);
  // The sunken border: dark outside, light inside.
  frame(*dc, client, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  frame(*dc, inset(client, 1), ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
}

int CGroupedListCtrl::drawCell(CDC*, const RECT&, CListGroupData&, int)
{
  // Zero means not drawn, and drawOwnerCell then lets drawCellValue do the work.
  return 0;
}

void CGroupedListCtrl::drawHeader(CDC* dc)
{
  const int h = getScrollPosition(SB_HORZ);
  const int saved = dc->SaveDC();
  // Cells and header cells stay clear of the title column and the border.
  RECT clip = mHeaderRect;
  RECT client;
  GetClientRect(&client);
  // The clip reaches from the header down to the border, not just to the header's end, because
  // drawNode paints the cells below it too. The 2 is the width of the border.
  clip.bottom = client.bottom - 2;
  ::IntersectClipRect(*dc, clip.left, clip.top, clip.right, clip.bottom);
  // Header rectangles are kept unscrolled and moved left by h when drawn. With the header starting
  // at 100, h = 30 and one node at 100 to 180, the node is drawn at 70 to 150 and the filler
  // starts at 150.
  int right = mHeaderRect.left - h;
  for (int i = 0; i < getTopNodeCount(); ++i) {
    CListGroup* node = mDisplayOrder[static_cast<size_t>(i)];
    if (node->isHidden())
      continue;
    drawNode(dc, node, h);
    right = std::max(right, static_cast<int>(node->headerRect.right - h));
  }
  // The filler covers the header strip right of the last visible column. Its right end may pass
  // the header, where the clip cuts it off.
  RECT rest = {right, mHeaderRect.top, mHeaderRect.right + h, mHeaderRect.bottom};
  fill(*dc, rest, ::GetSysColor(COLOR_BTNFACE));
  if (mHeaderDepth > 0 && !mDisplayOrder.empty())
    raisedEdge(*dc, rest);
  // This also lifts the clip, without which the title column to the left could not be drawn.
  dc->RestoreDC(saved);
}

void CGroupedListCtrl::drawNode(CDC* dc, CListGroup* node, int h)
{
  // Cells belong only to nodes at the bottom of the header tree, or to childless ones that span
  // down to it. Other nodes draw just their header and then their children.
  if (node->showsCells())
    drawColumnCells(dc, node, h);
  RECT r = node->headerRect;
  ::OffsetRect(&r, -h, 0);
  // Selection shows only under GLS_COLUMNSELECT, even if the set still holds the node.
  const bool selected = hasStyle(GLS_COLUMNSELECT) && mSelectedColumns.count(node);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  fill(*dc, r, selected ? qorContrastColor(face, 32) : face);
  RECT edge = r;
  if (node == mHeaderFocus && !hasStyle(GLS_NOCOLUMNMOVE)) {
    frame(*dc, edge, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    // The focus frame takes one pixel, so the normal edge moves inward by one and does not
    // overwrite it.
    edge = inset(edge, 1);
  }
  if (selected)
    frame(*dc, edge, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  else
    raisedEdge(*dc, edge);
  // Three conditions hold together: the control has the focus, the focus is in the header, and it
  // is on this node.
  if (mFocusInHeader && mHasFocus && node == mHeaderFocus) {
    const RECT focus = inset(r, 1);
    ::DrawFocusRect(*dc, &focus);
  }
  drawNodeTitle(dc, node, inset(r, 2));
  for (int i = 0; i < node->getVisibleChildCount(); ++i)
    drawNode(dc, node->getVisibleChild(i), h);
}

void CGroupedListCtrl::drawNodeTitle(CDC* dc, CListGroup* node, RECT text)
{
  text.left += 2;
  text.right -= 2;
  const DWORD vAlign = node->flags & CListGroup::kVAlignMask;
  UINT format = kTitleAlignFormat[node->flags & CListGroup::kAlignMask];
  if (vAlign == 0)
    format |= DT_VCENTER;
  else if (vAlign >= 0x20)
    format |= DT_BOTTOM;
  node->drawnTitle = node->title;
  const bool vertical = (node->flags & CListGroup::kVerticalTitle) != 0;
  if ((node->flags & CListGroup::kHeadingImage) && validImage(mImageList, node->image)) {
    const int cx = iconWidth(mImageList), cy = iconHeight(mImageList);
    POINT at;
    // A kFixed node has its image at the left, with the text starting two pixels after it.
    // Otherwise the image sits bottom centre and the text keeps the space above: in a 60 by 40
    // area a 16 by 16 image goes to (22, 24) and the text ends at 24.
    if (node->flags & CListGroup::kFixed) {
      at = {text.left, (text.top + text.bottom - cy) / 2};
      text.left = at.x + cx + 2;
    } else {
      at = {(text.left + text.right - cx) / 2, text.bottom - cy};
      text.bottom = at.y;
    }
    mImageList->Draw(dc, node->image, at, ILD_TRANSPARENT);
  }
  if (node->flags & CListGroup::kNoTitleText)
    return;
  const HFONT font = fontFor((node->flags & CListGroup::kBoldTitle) != 0);
  if (vertical) {
    // The vertical text helper takes no font or colour, so they are set on the DC first and undone
    // afterwards. drawText does this by itself.
    const int saved = dc->SaveDC();
    if (font)
      ::SelectObject(*dc, font);
    ::SetTextColor(*dc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkColor(*dc, ::GetSysColor(COLOR_BTNFACE));
    qorDrawVerticalText(dc, text, node->title, true, format);
    dc->RestoreDC(saved);
    return;
  }
  drawText(*dc, node->title, text, format, ::GetSysColor(COLOR_BTNTEXT), font);
}

CGroupedListCtrl::CellColors CGroupedListCtrl::cellColors(const CListGroup* column, int row) const
{
  const bool selected = isRowSelected(row);
  // A null column stands for the title column, which is never current.
  const bool current = column && column == mCurColumn;
  const COLORREF selBack =
      mHasFocus ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_BTNFACE);
  const COLORREF selText =
      mHasFocus ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ::GetSysColor(COLOR_WINDOWTEXT);
  // mDropRow has two uses: with a drop cell column it names one cell, without one the whole row.
  // For a drop on a column it has to be -1.
  const bool dropRow = row == mDropRow && !mDropCellColumn;
  const bool dropCell = column && column == mDropCellColumn && row == mDropRow;
  const bool dropColumn = column && column == mDropColumn && mDropRow == -1;
  // Drop marks win over selection and ignore the focus, so the target stays visible in a selected
  // row.
  if (dropRow || dropCell || dropColumn)
    return {::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT)};
  // Under GLS_CELLSELECT a selected row is highlighted only in the current column and in its
  // title; without that style it is highlighted all across.
  if (selected && (current || !column || !hasStyle(GLS_CELLSELECT)))
    return {selBack, selText};
  // The current column is highlighted in the unselected rows too, unless the style turns that off.
  if (!selected && current && !hasStyle(GLS_NOCOLUMNHILITE))
    return {selBack, selText};
  // Rows count from 0, so row 1 is the first alternate one. A colour of 0x1000000 or above means
  // that no alternate colour is used.
  const bool alternate = (row % 2) == 1 && mAltRowColor < 0x1000000 && mAltRowColor != mBkColor;
  return {alternate ? mAltRowColor : mBkColor, mTextColor};
}

void CGroupedListCtrl::drawColumnCells(CDC* dc, CListGroup* column, int h)
{
  // A row height below 1 is raised to 1 so that cells keep some height.
  const int rowHeight = std::max(getRowHeight(), 1);
  const int v = getScrollPosition(SB_VERT);
  const bool buttons = (column->data.formatFlags & CListGroupData::kCellButton) != 0;
  for (int row = getTopRow(); row <= getBottomRow(); ++row) {
    // Rows start three pixels under the header and v is in pixels. With the header ending at 40,
    // height 20 and v = 10, row 2 starts at 40 + 3 + 40 - 10 = 73.
    const int top = mHeaderRect.bottom + 3 + row * rowHeight - v;
    RECT cell = {column->headerRect.left - h, top, column->headerRect.right - h, top + rowHeight};
    const CellColors colors = cellColors(column, row);
    fill(*dc, cell, colors.back);
    if (hasStyle(GLS_GRIDLINES)) {
      // Grid lines lie on the cell's own last pixel row and column, so neighbouring cells do not
      // paint over them.
      line(*dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, mHGridColor);
      line(*dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom, mVGridColor);
    }
    RECT text = cell;
    // The button is a square as wide as the row is high, and is left out when it would fill the
    // cell. In an 80 by 20 cell it takes the last 20 pixels and the text keeps 60.
    if (buttons && cell.right - cell.left > rowHeight) {
      RECT button = {cell.right - rowHeight, cell.top, cell.right, cell.bottom};
      ::DrawFrameControl(*dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
      drawText(*dc, "...", button, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
               ::GetSysColor(COLOR_BTNTEXT), fontFor(false));
      text.right = button.left;
    }
    if (mHasFocus && column == mCurColumn && row == mCurRow) {
      const RECT focus = inset(text, 1);
      ::DrawFocusRect(*dc, &focus);
    }
    // Background, grid, button and focus are already painted here, so an owner-drawn cell supplies
    // only its content.
    if (drawOwnerCell(dc, column, row, text))
      continue;
    drawCellValue(dc, column, row, text, colors.text);
  }
}

bool CGroupedListCtrl::drawOwnerCell(CDC* dc, CListGroup* column, int row, const RECT& cell)
{
  if (!hasStyle(GLS_OWNERDRAW))
    return false;
  DRAWITEMSTRUCT item = {};
  item.CtlType = kDrawCellControlType;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID());
  // No item number is given; the parent learns the cell from the column and row passed to
  // notifyParent.
  item.itemID = static_cast<UINT>(-1);
  item.itemAction = ODA_DRAWENTIRE | (mHasFocus ? ODA_FOCUS : 0) |
                    (isRowSelected(row) && column == mCurColumn ? ODA_SELECT : 0);
  item.hwndItem = m_hWnd;
  item.hDC = *dc;
  item.rcItem = cell;
  // The parent is asked first and drawCell only if it declines. The item lives on the stack, so
  // its address is no good after this method returns.
  if (notifyParent(GLN_DRAWCELL, column, row, reinterpret_cast<LPARAM>(&item)))
    return true;
  return drawCell(dc, cell, column->data, row) != 0;
}

void CGroupedListCtrl::drawCellValue(CDC* dc, CListGroup* column, int row, RECT text,
                                     COLORREF color)
{
  const CLgcData cell = column->data.getCell(row);
  if ((cell.flags & CLgcData::kHasImage) && validImage(mImageList, cell.image)) {
    const int cx = iconWidth(mImageList), cy = iconHeight(mImageList);
    // An image-only cell places the image by its flags: across, 0 is left, 1 right and the rest
    // centre; down, 0 is centre, 0x20 bottom and the rest top. The value is not drawn at all.
    if (cell.flags & CLgcData::kImageOnly) {
      const DWORD across = cell.flags & 0x3, down = cell.flags & 0x30;
      const int x = across == 0   ? text.left
                    : across == 1 ? text.right - cx
                                  : (text.left + text.right - cx) / 2;
      const int y = down == 0      ? (text.top + text.bottom - cy) / 2
                    : down == 0x20 ? text.bottom - cy
                                   : text.top;
      mImageList->Draw(dc, cell.image, POINT{x, y}, ILD_TRANSPARENT);
      return;
    }
    mImageList->Draw(dc, cell.image, POINT{text.left, (text.top + text.bottom - cy) / 2},
                     ILD_TRANSPARENT);
    text.left += cx;
  }
  // A copy, because ChangeType converts in place.
  CComVariant value(cell.value);
  if (column->valueType == VT_BOOL) {
    // False and values that cannot be converted both leave the cell blank.
    if (FAILED(value.ChangeType(VT_BOOL)) || value.boolVal == 0)
      return;
    // Four pixels stay free above and below: a 20-pixel row gives a 12-pixel square, centred in
    // the cell.
    const int side = text.bottom - text.top - 8;
    const int x = (text.left + text.right - side) / 2, y = (text.top + text.bottom - side) / 2;
    fill(*dc, {x, y, x + side, y + side}, kBooleanRed);
    return;
  }
  std::string shown;
  getItemText(column, row, shown);
  const DWORD align = column->data.formatFlags;
  // Right alignment wins if both bits are set.
  const UINT format = (align & CListGroupData::kRightAligned) ? kCellFormatRight
                      : (align & CListGroupData::kCentred)    ? kCellFormatCentre
                                                              : kCellFormatLeft;
  // Grey text keeps its colour even on a highlighted cell.
  const COLORREF ink = (cell.flags & CLgcData::kGrayText) ? ::GetSysColor(COLOR_GRAYTEXT) : color;
  const HFONT font = fontFor((cell.flags & CLgcData::kBold) != 0);
  if (column->valueType == VT_BSTR) {
    const int saved = dc->SaveDC();
    // The font must be on the DC before the text is fitted, since the width depends on it; a bold
    // cell measured in the normal font could come out too long.
    if (font)
      ::SelectObject(*dc, font);
    shown = qorFitTextWithEllipsis(dc, text.right - text.left, shown);
    dc->RestoreDC(saved);
  }
  drawText(*dc, shown, text, format, ink, font);
}

void CGroupedListCtrl::drawTitleColumn(CDC* dc)
{
  RECT column = mTitleRect;
  // The border's two pixels are left out at the left, top and bottom. The right side stays, as the
  // header and cells begin there.
  column.left += 2;
  column.top += 2;
  column.bottom -= 2;
  fill(*dc, column, backgroundColor());
  const int saved = dc->SaveDC();
  ::IntersectClipRect(*dc, column.left, column.top, column.right, column.bottom);
  const int rowHeight = std::max(getRowHeight(), 1);
  const int v = getScrollPosition(SB_VERT);
  // The rows run inclusively and each one indexes mRows, so getBottomRow must stay below the row
  // count, and below getTopRow when there are no rows.
  for (int row = getTopRow(); row <= getBottomRow(); ++row) {
    // The same step and offset as in drawColumnCells, measured from mTitleRect.top. Change both
    // together or titles and cells drift apart.
    const int top = mTitleRect.top + 3 + row * rowHeight - v;
    const RECT cell = {mTitleRect.left + 2, top, mTitleRect.right, top + rowHeight};
    drawRowTitle(dc, row, cell);
  }
  dc->RestoreDC(saved);
}

void CGroupedListCtrl::drawRowTitle(CDC* dc, int row, RECT cell)
{
  const CGlcRow& record = *mRows[static_cast<size_t>(row)];
  // The null column makes a selected row's title highlighted whatever column is current.
  const CellColors colors = cellColors(nullptr, row);
  fill(*dc, cell, colors.back);
  line(*dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, mHGridColor);
  line(*dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom, mVGridColor);
  RECT text = inset(cell, 2);
  COLORREF ink = colors.text;
  // The button covers the fill and grid lines just drawn, so the highlight is lost and the text
  // goes back to the window colour. The current row shows as pressed instead.
  if (hasStyle(GLS_TITLEBUTTONS)) {
    ::DrawFrameControl(*dc, &cell, DFC_BUTTON,
                       DFCS_BUTTONPUSH | (row == mCurRow ? DFCS_PUSHED : 0));
    text = inset(cell, 3);
    ink = ::GetSysColor(COLOR_WINDOWTEXT);
  }
  if ((record.state & CGlcRow::kImageBeforeTitle) && validImage(mImageList, record.image)) {
    const int cy = iconHeight(mImageList);
    mImageList->Draw(dc, record.image, POINT{text.left, (text.top + text.bottom - cy) / 2},
                     ILD_TRANSPARENT);
    text.left += iconWidth(mImageList) + 2;
  }
  if (record.state & CGlcRow::kNoTitleText)
    return;
  // A row's alignment bits go straight into the text format, whereas a header node's bits index
  // kTitleAlignFormat. The same value therefore differs: 2 is right here but centre for a node.
  drawText(*dc, record.title, text, (record.state & CGlcRow::kAlignMask) | kCellFormatLeft, ink,
           fontFor((record.state & CGlcRow::kBoldTitle) != 0));
}

void CGroupedListCtrl::drawTitleHeading(CDC* dc)
{
  RECT client;
  GetClientRect(&client);
  // The corner left of the header and above the row titles. It takes no scroll offset, so it stays
  // put while columns move.
  const RECT heading = {client.left + 2, mHeaderRect.top, mHeaderRect.left, mHeaderRect.bottom};
  fill(*dc, heading, ::GetSysColor(COLOR_BTNFACE));
  raisedEdge(*dc, heading);
  // An empty title still gets its face and edge, so the corner is never left unpainted.
  if (mTitleNode.title.empty())
    return;
  RECT text = {heading.left + 3, heading.top + 2, heading.right - 3, heading.bottom - 2};
  UINT format = kTitleAlignFormat[mTitleNode.flags & CListGroup::kAlignMask];
  const DWORD vAlign = mTitleNode.flags & CListGroup::kVAlignMask;
  // The same vertical rule as in drawNodeTitle: 0 centres, 0x10 keeps the top, 0x20 and above goes
  // to the bottom.
  format |= vAlign == 0 ? DT_VCENTER : vAlign >= 0x20 ? DT_BOTTOM : 0;
  drawText(*dc, mTitleNode.title, text, format, ::GetSysColor(COLOR_BTNTEXT),
           fontFor((mTitleNode.flags & CListGroup::kBoldTitle) != 0));
}
