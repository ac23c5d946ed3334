// QorUiGridView.cpp - the grid view's grid, its marks and check images.
#include "QorUiGridView.h"

#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorGroupedListCollation.h"

// Hosts one grouped list that fills a document view and treats its cells as marks or check boxes.
// WindowProc drives the life cycle: creation builds the font, grid and image list, resizing
// stretches the grid, and destruction saves its layout. The cell methods read a whole CLgcData,
// change the image or the text and write it back, so the rest of the cell survives. Image indexes
// kept at creation tie the check-box methods to the list, so these need a created window first.
IMPLEMENT_DYNCREATE(QorUiGridView, CView)

namespace {
constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | GLS_NOCOLUMNHILITE | GLS_GRIDLINES |
                             GLS_READONLY | GLS_NOCOLUMNMOVE | GLS_SORTHEADER | GLS_EDITROWTITLES;
constexpr DWORD kTitlesAtBottom = 0x20;
constexpr COLORREF kBandColor = RGB(190, 231, 214);
// Shared icons: the view's own, the empty and the ticked check box.
constexpr int kViewIcon = 3;
// These number the icons in the shared set, not in mImages; the list's own indexes end up in
// mEmptyImage and mTickedImage.
constexpr int kEmptyBoxIcon = 12;
constexpr int kTickedBoxIcon = 11;
} // namespace

void QorUiGridView::FontDeleter::operator()(HFONT font) const
{
  DeleteObject(font);
}

QorUiGridView::QorUiGridView() = default;

QorUiGridView::~QorUiGridView() = default;

LRESULT QorUiGridView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT created = CView::WindowProc(message, wParam, lParam);
    // onCreate runs only once the base class has accepted the window; -1 from either one makes
    // window creation fail.
    return created == -1 || !onCreate() ? -1 : created;
  }
  case WM_SIZE: {
    const LRESULT result = CView::WindowProc(message, wParam, lParam);
    onSize();
    return result;
  }
  case WM_DESTROY:
    // Saved before the base class handles the message, because a parent gets WM_DESTROY while its
    // child windows still exist.
    if (mGrid.GetSafeHwnd())
      mGrid.saveLayout(layoutSectionName(), false);
    break;
  default:
    break;
  }
  return CView::WindowProc(message, wParam, lParam);
}

bool QorUiGridView::onCreate()
{
  mFont = copyDefaultGuiFont();
  RECT client;
  GetClientRect(&client);
  if (!mGrid.create(kGridStyle, client, this, kGridId))
    return false;
  mGrid.setExtendedStyle(mGrid.getExtendedStyle() | GLS_EX_LEVELRESIZE);
  // WM_SETFONT passes only the handle, so mFont has to keep the font alive while the grid uses it.
  if (mFont)
    mGrid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont.get()), TRUE);
  mGrid.getTitleNode()->flags |= kTitlesAtBottom;
  mRowHeight = mGrid.getRowHeight() + 14;
  mGrid.setAltRowColor(kBandColor);
  mGrid.setGridColors(kBandColor, GetSysColor(COLOR_WINDOWTEXT));
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
  mGrid.setImageList(&mImages);
  const QorCommonImages shared;
  // The list copies each icon. When every Add succeeds the view icon is 0, the empty box 1 and the
  // ticked box 2, so the first icon added later gets 3.
  mImages.Add(shared.getIconHandle(kViewIcon));
  mEmptyImage = mImages.Add(shared.getIconHandle(kEmptyBoxIcon));
  mTickedImage = mImages.Add(shared.getIconHandle(kTickedBoxIcon));
  return true;
}

QorUiGridView::FontHandle QorUiGridView::copyDefaultGuiFont()
{
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (!stock)
    stock = GetStockObject(SYSTEM_FONT);
  LOGFONT logical;
  return FontHandle(
      stock && GetObject(stock, sizeof logical, &logical) ? CreateFontIndirect(&logical) : nullptr);
}

void QorUiGridView::onSize()
{
  if (!mGrid.GetSafeHwnd())
    return;
  RECT client;
  GetClientRect(&client);
  mGrid.SendMessage(WM_SETREDRAW, FALSE);
  mGrid.MoveWindow(client.left, client.top, client.right - client.left, client.bottom - client.top,
                   FALSE);
  // Turning redraw back on paints nothing by itself, hence the explicit redraw after the silent
  // move.
  mGrid.SendMessage(WM_SETREDRAW, TRUE);
  mGrid.redraw();
}

bool QorUiGridView::reset()
{
  mGrid.resetContent();
  if (!mViewIcon)
    mViewIcon = QorCommonImages().getIconHandle(kViewIcon);
  return mViewIcon != nullptr;
}

void QorUiGridView::setCellImage(CListGroup* column, int row, int image)
{
  CLgcData cell;
  if (image < 0 || !mGrid.getItemValue(column, row, cell))
    return;
  cell.image = image;
  cell.flags |= CLgcData::kHasImage;
  mGrid.setItemValue(column, row, cell);
}

int QorUiGridView::getCellImage(CListGroup* column, int row) const
{
  CLgcData cell;
  return mGrid.getItemValue(column, row, cell) ? cell.image : -1;
}

bool QorUiGridView::setCellCheck(CListGroup* column, int row, bool ticked, bool force)
{
  CLgcData cell;
  if (!mGrid.getItemValue(column, row, cell) || (cell.image < 0 && !force))
    return false;
  setCellImage(column, row, ticked ? mTickedImage : mEmptyImage);
  return true;
}

// Without force only a cell whose text equals mBlankText is refused. Other text is overwritten,
// mark or not: "12" becomes "X" when marked is true. The row and column methods are stricter and
// go through showsMark.
bool QorUiGridView::setCellMark(CListGroup* column, int row, bool marked, bool force)
{
  CLgcData cell;
  if (!mGrid.getItemValue(column, row, cell) || (!force && getCellText(column, row) == mBlankText))
    return false;
  setMarkText(column, row, marked);
  return true;
}

void QorUiGridView::setMarkText(CListGroup* column, int row, bool marked)
{
  // The cell keeps its flags and image; only its text becomes the mark.
  CLgcData cell;
  if (!mGrid.getItemValue(column, row, cell))
    return;
  const std::string& text = marked ? mMarkText : mUnmarkedText;
  // Clearing first releases what the variant held; setting vt and bstrVal directly over an old
  // string would leak it.
  cell.value.Clear();
  cell.value.vt = VT_BSTR;
  cell.value.bstrVal = kyBstrFromUtf8(text);
  mGrid.setItemValue(column, row, cell);
}

bool QorUiGridView::showsMark(CListGroup* column, int row) const
{
  const std::string text = getCellText(column, row);
  return text == mMarkText || text == mUnmarkedText;
}

void QorUiGridView::setRowMarks(bool marked)
{
  const int row = mGrid.getCurSel();
  for (int i = 0; i < mGrid.getValueColumnCount(); ++i)
    if (CListGroup* column = mGrid.getItem(i); showsMark(column, row))
      setMarkText(column, row, marked);
  // setMarkText doesn't repaint, so one redraw here covers the whole row.
  mGrid.redraw();
}

void QorUiGridView::setColumnMarks(CListGroup* column, bool marked)
{
  for (int row = 0; row < mGrid.getRowCount(); ++row)
    if (showsMark(column, row))
      setMarkText(column, row, marked);
  mGrid.redraw();
}

std::string QorUiGridView::getCellText(CListGroup* column, int row) const
{
  std::string text;
  mGrid.getItemText(column, row, text);
  return text;
}

int QorUiGridView::addIcon(HICON icon, bool destroy)
{
  if (!icon)
    return 0;
  const int index = mImages.Add(icon);
  if (destroy)
    DestroyIcon(icon);
  return index;
}

// The list copies the pixels, so the caller still owns both bitmaps. A bitmap 48 pixels wide adds
// three 16-pixel images, and the answer is the first one's index.
int QorUiGridView::addBitmap(HBITMAP bitmap, HBITMAP mask)
{
  return mImages.Add(bitmap, mask);
}

int QorUiGridView::compare(CGroupedListCtrl* grid, CListGroup* column, int a, int b)
{
  std::string ta, tb;
  if (!grid || !grid->getItemText(column, a, ta) || !grid->getItemText(column, b, tb))
    return 0;
  // One collator for every comparison of a sort: the user-interface thread is the only caller.
  static const QorTitleCollator collator = qorOpenTitleCollator();
  return qorSortKeyOf(collator.get(), ta).compare(qorSortKeyOf(collator.get(), tb));
}
