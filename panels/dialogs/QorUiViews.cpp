// QorUiViews.cpp - the HTML view and the drawing's summary view.
#include "QorUiViews.h"

#include <algorithm>
#include <array>
#include <memory>

#include "KyAfxModule.h"
#include "KyDbSummaryInfo.h"
#include "KyWinDialog.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorPanelsApp.h"
#include "QorWinHelpers.h"

// HTML pages ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(QorUiHtmlView, CHtmlView)

bool QorUiHtmlView::navigateTo(const std::string& page, const char* moduleName)
{
  // A module name once given is remembered, so later calls with a null name go to the same module.
  if (moduleName)
    mResourceModule = moduleName;
  const KyAfxResourceScope resources(kyWinResourceModule(mResourceModule.c_str()));
  const std::string module = kyWinResourceModuleName(AfxGetResourceHandle());
  // Without a module name no res address can be formed, so the view stays on its current page.
  if (module.empty())
    return false;
  Navigate(("res://" + module + "/" + page).c_str());
  return true;
}

bool QorUiHtmlView::showResource(const char* resourceName, const char* moduleName)
{
  return navigateTo(resourceName ? resourceName : "", moduleName);
}

bool QorUiHtmlView::showResource(int resourceId, const char* moduleName)
{
  // The id goes into the address as plain decimal text, so 101 becomes the page "101" of the
  // module.
  return navigateTo(std::to_string(resourceId), moduleName);
}

// The drawing's summary -----------------------------------------------------

IMPLEMENT_DYNCREATE(QorUiViewDrawingInfo, CScrollView)

namespace {

/// Label texts of the rows and the summary field each shows.
struct QorInfoRow {
  unsigned label;
  KyDbDatabaseSummaryInfo::Field field;
};
// The position in this table is the row number used throughout the view. Reordering it also means
// changing kInfoLinkRow and the separator rows in OnDraw, and another length means changing the
// arrays of 8 in widestIn and setDatabase.
constexpr std::array<QorInfoRow, 8> kInfoRows = {{
    {23671, KyDbDatabaseSummaryInfo::kTitle},
    {23670, KyDbDatabaseSummaryInfo::kSubject},
    {23664, KyDbDatabaseSummaryInfo::kAuthor},
    {23667, KyDbDatabaseSummaryInfo::kKeywords},
    {23665, KyDbDatabaseSummaryInfo::kComments},
    {23668, KyDbDatabaseSummaryInfo::kLastSavedBy},
    {23669, KyDbDatabaseSummaryInfo::kRevisionNumber},
    {23666, KyDbDatabaseSummaryInfo::kHyperlinkBase},
}};
constexpr int kInfoLinkRow = 7;
constexpr int kInfoTextLines = 14;
constexpr int kInfoMargin = 20;

// The size is worked out for 96 dots per inch, and the negative height asks for character height
// without internal leading. For 10 points, 100 * 96 / 720 rounds to 13, giving -13. The caller
// owns the font and must delete it.
HFONT pointFont(int pointSize, LONG weight)
{
  LOGFONT font;
  // Tenths of a point: 10 points are 100.
  font.lfHeight = -MulDiv(pointSize * 10, 96, 720);
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  return CreateFontIndirect(&font);
}

int widestIn(HDC dc, HFONT font, const std::array<std::string, 8>& texts)
{
  HGDIOBJ old = SelectObject(dc, font);
  int widest = 0;
  for (const std::string& text : texts) {
    SIZE size = {0, 0};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max<int>(widest, size.cx);
  }
  // The caller's font goes back before the DC is released, so ours isn't left selected when it
  // comes to be deleted. The result is 0 when all the texts are empty.
  SelectObject(dc, old);
  return widest;
}

} // namespace

QorUiViewDrawingInfo::QorUiViewDrawingInfo() : mLinkCursor(qorHandCursor()) {}

QorUiViewDrawingInfo::~QorUiViewDrawingInfo()
{
  dropFonts();
  if (mLinkCursor)
    DestroyCursor(mLinkCursor);
}

BOOL QorUiViewDrawingInfo::Create(const char* className, const char* name, DWORD style,
                                  const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
  const KyAfxResourceScope resources(kyWinResourceModule(qorPanelsAppName().c_str()));
  if (!CScrollView::Create(className, name, style, rect, parent, id, context))
    return FALSE;
  // A CScrollView needs its mapping mode and sizes set before it first draws; the zero size stands
  // until setDatabase has measured the texts.
  SetScrollSizes(MM_TEXT, {0, 0});
  return TRUE;
}

// The handles are cleared as well as deleted, so that both setDatabase and the destructor can call
// this without deleting a font twice.
void QorUiViewDrawingInfo::dropFonts()
{
  for (HFONT* font : {&mLabelFont, &mValueFont})
    if (*font) {
      DeleteObject(*font);
      *font = nullptr;
    }
}

// One number selects both kinds of text: 0 to 7 are the labels, 100 to 107 the values of the same
// rows. So 3 is the keywords label and 103 the drawing's keywords. Any other index gives an empty
// text.
std::string QorUiViewDrawingInfo::text(int index) const
{
  if (index >= 0 && index < static_cast<int>(kInfoRows.size()))
    return qorPanelsText(kInfoRows[static_cast<std::size_t>(index)].label);
  const int row = index - 100;
  // The inner call asks for the row's label and so goes no deeper than one level. A row without a
  // label shows no value either.
  if (row < 0 || row >= static_cast<int>(kInfoRows.size()) || !mDatabase || text(row).empty())
    return {};
  std::unique_ptr<KyDbDatabaseSummaryInfo> info;
  // The summary is fetched anew for each value, so nothing has to be kept in step with the
  // drawing.
  if (kydbGetSummaryInfo(mDatabase, info) != Kymo::eOk)
    return {};
  return info->get(kInfoRows[static_cast<std::size_t>(row)].field);
}

// Measured with the label font, which must exist by now; OnDraw and setDatabase both use it, so
// the spacing and the scroll height agree.
int QorUiViewDrawingInfo::lineHeight(HDC dc) const
{
  HGDIOBJ old = SelectObject(dc, mLabelFont);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  return metrics.tmHeight;
}

void QorUiViewDrawingInfo::setDatabase(KyDbDatabase* database)
{
  // Without a window the call is ignored and the database isn't remembered, so the view must be
  // created first.
  if (!GetSafeHwnd())
    return;
  mDatabase = database;
  dropFonts();
  mLabelFont = pointFont(mPointSize, FW_BOLD);
  mValueFont = pointFont(mPointSize, FW_NORMAL);
  int height = 0;
  if (HDC dc = ::GetDC(m_hWnd)) {
    std::array<std::string, 8> labels, values;
    for (int i = 0; i < 8; ++i) {
      labels[i] = text(i);
      values[i] = text(100 + i);
    }
    mLabelWidth = widestIn(dc, mLabelFont, labels) + 10;
    mValueWidth = widestIn(dc, mValueFont, values) + 10;
    // More lines than OnDraw uses: eight rows and two separators take 10 of the 14, and the rest
    // is blank space below.
    height = kInfoTextLines * lineHeight(dc);
    ::ReleaseDC(m_hWnd, dc);
  } else {
    mLabelWidth = 100;
    mValueWidth = 200;
  }
  // The 40 matches the offsets in OnDraw. With widths of 100 and 200, labels run from 20 to 120,
  // values from 130 to 340, and the scroll width is 340.
  mScrollWidth = mLabelWidth + mValueWidth + 40;
  mScrollHeight = height + 40;
  SetScrollSizes(MM_TEXT, {mScrollWidth, mScrollHeight});
}

void QorUiViewDrawingInfo::OnDraw(CDC* dc)
{
  HDC h = dc ? dc->GetSafeHdc() : nullptr;
  if (!h || !mLabelFont)
    return;
  // The saved state brings back the DC's own font, colour and background mode at the end, so the
  // selections in the loop need no undoing one by one.
  const int saved = SaveDC(h);
  SetTextColor(h, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(h, TRANSPARENT);
  const int line = lineHeight(h);
  const int labelLeft = kInfoMargin, labelRight = mLabelWidth + kInfoMargin;
  const int valueLeft = mLabelWidth + 30, valueRight = mLabelWidth + mValueWidth + 40;
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  int y = kInfoMargin;
  auto separator = [&] {
    MoveToEx(h, labelLeft, y + line / 2, nullptr);
    LineTo(h, valueRight, y + line / 2);
    y += line;
  };
  for (int row = 0; row < static_cast<int>(kInfoRows.size()); ++row) {
    // Separators set off the last-saved and revision rows from those above and the link below.
    // With a line of 16, rows 0 to 4 start at 20 to 84, the separator takes 100, row 5 starts at
    // 116, and the link row at 164.
    if (row == 5 || row == 7)
      separator();
    RECT label = {labelLeft, y, labelRight, y + line};
    RECT value = {valueLeft, y, valueRight, y + line};
    const std::string shown = text(100 + row);
    SelectObject(h, mLabelFont);
    DrawText(h, text(row).c_str(), -1, &label, format);
    SelectObject(h, mValueFont);
    if (row == kInfoLinkRow) {
      const COLORREF blue = RGB(0, 0, 255);
      SetTextColor(h, blue);
      // DT_CALCRECT draws nothing and shrinks the rectangle to the text, so only the text itself
      // reacts to the mouse, not the whole value column.
      RECT extent = value;
      DrawText(h, shown.c_str(), -1, &extent, format | DT_CALCRECT);
      mLinkRect = {value.left, value.top, extent.right, value.bottom};
      DrawText(h, shown.c_str(), -1, &value, format);
      HPEN pen = CreatePen(PS_SOLID, 1, blue);
      HGDIOBJ old = SelectObject(h, pen);
      // The text is centred in the line, so its bottom lies at half the sum of both heights: a
      // line of 16 and a text of 14 put the underline 15 below y.
      const int under = y + (line + (extent.bottom - extent.top)) / 2;
      MoveToEx(h, mLinkRect.left, under, nullptr);
      LineTo(h, mLinkRect.right, under);
      // The pen has to be deselected before it can be deleted.
      SelectObject(h, old);
      DeleteObject(pen);
    } else {
      DrawText(h, shown.c_str(), -1, &value, format);
    }
    y += line;
  }
  RestoreDC(h, saved);
}

// OnDraw stores the link's rectangle in scrolled coordinates, so the scroll position is added to
// the window point first: y 50 in a view scrolled down by 100 is tested as 150.
bool QorUiViewDrawingInfo::overLink(POINT client) const
{
  const POINT scrolled = GetScrollPosition();
  const POINT logical = {client.x + scrolled.x, client.y + scrolled.y};
  return PtInRect(&mLinkRect, logical);
}

LRESULT QorUiViewDrawingInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_SETCURSOR) {
    POINT at;
    // WM_SETCURSOR carries no position, so it is asked for in screen coordinates and converted.
    if (GetCursorPos(&at) && ::ScreenToClient(m_hWnd, &at) && overLink(at) && mLinkCursor) {
      SetCursor(mLinkCursor);
      // Returning here keeps the default handling from setting its own cursor over the hand.
      return TRUE;
    }
  } else if (message == WM_LBUTTONDOWN) {
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (overLink(at))
      if (const std::string link = text(100 + kInfoLinkRow); !link.empty())
        qorOpenInShell(link.c_str(), SW_SHOW);
  }
  // A click on the link still reaches the base class, as does each message not answered above.
  return CScrollView::WindowProc(message, wParam, lParam);
}
