// QorSplitterTab.cpp - the splitter tab control: its tabs and pages,
// selection, layout in a frame or a splitter pane, and painting.
#include "QorSplitterTab.h"

#include <algorithm>

#include "KyWinPaint.h"

// Shows one page at a time under a row of tabs that it paints itself. Items hold the label, the
// flags and the page, and mCurrent is the index of the chosen one. paint lays the shown tabs out
// from left to right and records their spans, which hitTest reads to turn a click into an index
// for selectTab. selectTab swaps the pages and then tells the frame which view is active, while
// recalcLayout sizes the control and its pages. Spans are therefore stale until the next paint,
// which is why changes to tabs invalidate the window.
IMPLEMENT_DYNCREATE(QorSplitterTab, CWnd)

namespace {

// The values index mBrushes, so their order must match the colour list in the constructor.
enum Brush { kBlackBrush, kHighlightBrush, kFaceBrush, kShadowBrush, kTextBrush };
// These index mPens in the same way; the names ending in 2 are the two-pixel pens.
enum Pen { kBlackPen, kFacePen, kLightPen, kHighlightPen, kHighlightPen2, kShadowPen, kShadowPen2 };

constexpr UINT kLabelId = 0xFFFF;
constexpr int kStripBottom = 28;
// Clicks count from y 6 on the current tab, which is drawn taller, and from y 8 on the others,
// down to and including kStripBottom.
constexpr int kCurrentTop = 6;
constexpr int kOtherTop = 8;

/// A line from the first point to the second, the last pixel left out.
void line(HDC dc, HPEN pen, int x1, int y1, int x2, int y2)
{
  ::SelectObject(dc, pen);
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

void fill(HDC dc, HBRUSH brush, int x, int y, int width, int height)
{
  // FillRect leaves out the right and bottom edges, so exactly width by height pixels are covered.
  const RECT r = {x, y, x + width, y + height};
  ::FillRect(dc, &r, brush);
}

/// A one-pixel frame: top and left in one colour, bottom and right in another.
void frame3d(HDC dc, int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
  HBRUSH a = ::CreateSolidBrush(topLeft), b = ::CreateSolidBrush(bottomRight);
  // The top and left strips stop one pixel short, so the top right and bottom left corners take
  // the second colour.
  fill(dc, a, x, y, width - 1, 1);
  fill(dc, a, x, y, 1, height - 1);
  fill(dc, b, x + width - 1, y, 1, height);
  fill(dc, b, x, y + height - 1, width, 1);
  ::DeleteObject(a);
  ::DeleteObject(b);
}

} // namespace

// --- Items ------------------------------------------------------------------

QorSplitterTabItem::QorSplitterTabItem(QorSplitterTab* tab, const char* caption, int flags)
    : mFlags(flags)
{
  const RECT none = {0, 0, 0, 0};
  // The label is made with no size and gets its place from drawTab at the first paint. Without
  // SS_NOTIFY a static control lets mouse hits through, so a click on the caption reaches the tab
  // control behind it.
  mLabel.CreateEx(0, WC_STATIC, caption, WS_CHILD | WS_VISIBLE | SS_CENTER, none, tab, kLabelId);
}

QorSplitterTabItem::~QorSplitterTabItem()
{
  mOwnedSplitter.reset();
  // The label may never have been made, or may have gone already with its parent window.
  if (::IsWindow(mLabel.m_hWnd))
    mLabel.DestroyWindow();
}

CWnd* QorSplitterTabItem::getPage() const
{
  return mPage && ::IsWindow(mPage->m_hWnd) ? mPage : nullptr;
}

void QorSplitterTabItem::enable(bool enable)
{
  // Clears the bit and then sets it again if wanted. Just the flag and the label change here; the
  // page is left alone.
  modifyFlags(kEnabled, enable ? kEnabled : 0);
  mLabel.EnableWindow(enable);
}

void QorSplitterTabItem::show(bool show)
{
  // paint, hitTest and selectTab go by this flag; hiding the label alone would still leave the tab
  // drawn and clickable.
  modifyFlags(kShown, show ? kShown : 0);
  mLabel.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void QorSplitterTabItem::moveLabel(const RECT& rect)
{
  mLabel.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  ::InvalidateRect(mLabel.m_hWnd, nullptr, TRUE);
}

// --- The control ------------------------------------------------------------

void QorSplitterTab::GdiDeleter::operator()(void* object) const
{
  ::DeleteObject(static_cast<HGDIOBJ>(object));
}

QorSplitterTab::QorSplitterTab()
{
  // The system colours are read once, so the brushes and pens keep them for the control's
  // lifetime, whereas paint asks for its frame colours anew each time.
  for (const COLORREF color :
       {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
        ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNTEXT)})
    mBrushes.emplace_back(::CreateSolidBrush(color));
  const struct {
    COLORREF color;
    int width;
  } pens[] = {{RGB(0, 0, 0), 1},
              {::GetSysColor(COLOR_BTNFACE), 1},
              {::GetSysColor(COLOR_3DLIGHT), 1},
              {::GetSysColor(COLOR_BTNHIGHLIGHT), 1},
              {::GetSysColor(COLOR_BTNHIGHLIGHT), 2},
              {::GetSysColor(COLOR_BTNSHADOW), 1},
              {::GetSysColor(COLOR_BTNSHADOW), 2}};
  for (const auto& p : pens)
    mPens.emplace_back(::CreatePen(PS_SOLID, p.width, p.color));
  createFonts();
}

QorSplitterTab::~QorSplitterTab()
{
  // The labels go before the fonts they show.
  mItems.clear();
}

void QorSplitterTab::createFonts()
{
  // Both fonts start from the stock GUI font and differ in weight alone: normal for the other
  // tabs, bold for the selected one.
  LOGFONT font;
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfWeight = FW_NORMAL;
  mNormalFont.reset(::CreateFontIndirect(&font));
  font.lfWeight = FW_BOLD;
  mBoldFont.reset(::CreateFontIndirect(&font));
}

CFrameWnd* QorSplitterTab::parentFrame() const
{
  // FromHandlePermanent makes no temporary wrapper, so a parent without a lasting object of its
  // own gives null, as does one of another class. At most one of parentFrame and parentSplitter
  // answers a window.
  return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

CSplitterWnd* QorSplitterTab::parentSplitter() const
{
  return dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL QorSplitterTab::Create(const char*, const char* name, DWORD style, const RECT& rect,
                            CWnd* parent, UINT id, CCreateContext* context)
{
  if (!CreateEx(0, kyAfxWndClass(), name, style & ~WS_BORDER, rect, parent, id, context))
    return FALSE;
  if (CFrameWnd* frame = parentFrame()) {
    // The frame gives up its sunken edge; SWP_FRAMECHANGED makes the new style take effect before
    // the frame is laid out again.
    frame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    frame->RecalcLayout();
  }
  recalcLayout();
  // The hook runs last, when the window exists and has been laid out, so an override can add tabs
  // in it.
  if (parentSplitter())
    onCreatedInSplitter(id);
  return TRUE;
}

QorSplitterTabItem* QorSplitterTab::append(CWnd* page, std::unique_ptr<CSplitterWnd> owned,
                                           const char* caption)
{
  // The item owns a splitter page through owned; for a view that is null, as views delete
  // themselves. The vector holds pointers to items, so the returned one stays valid as more tabs
  // are added, until the list is cleared.
  auto item = std::make_unique<QorSplitterTabItem>(
      this, caption,
      QorSplitterTabItem::kShown | QorSplitterTabItem::kEnabled | QorSplitterTabItem::kFramed);
  item->mPage = page;
  item->mOwnedSplitter = std::move(owned);
  item->setFont(static_cast<HFONT>(mNormalFont.get()));
  mItems.push_back(std::move(item));
  return mItems.back().get();
}

QorSplitterTabItem* QorSplitterTab::addViewTab(const char* caption, const CRuntimeClass* viewClass,
                                               CCreateContext* createContext)
{
  CObject* object = viewClass ? viewClass->CreateObject() : nullptr;
  auto* view = dynamic_cast<CView*>(object);
  // Covers a null class, a failed creation and an object that is no view; deleting null does
  // nothing.
  if (!view) {
    delete object;
    return nullptr;
  }
  RECT client;
  GetClientRect(&client);
  // A provisional place; recalcLayout below gives the page its final one.
  const RECT place = {0, 34, client.right, client.bottom};
  const DWORD style = WS_CHILD | WS_VISIBLE | (parentSplitter() ? 0 : WS_BORDER);
  const UINT id = kQorSplitterTabFirstViewId + static_cast<UINT>(mItems.size());
  // A view refused while being made deletes itself with its window.
  if (!view->Create(nullptr, nullptr, style, place, this, id, createContext))
    return nullptr;
  QorSplitterTabItem* item = append(view, nullptr, caption);
  // mCurrent starts at 0, so the first tab is current without selectTab and its page must be left
  // visible and active here. Later pages wait hidden and disabled until they are selected.
  if (mItems.size() == 1) {
    if (CFrameWnd* frame = parentFrame())
      frame->SetActiveView(view, TRUE);
    else if (CSplitterWnd* splitter = parentSplitter())
      splitter->SetActivePane(0, 0);
  } else {
    view->EnableWindow(FALSE);
    view->ShowWindow(SW_HIDE);
  }
  recalcLayout();
  return item;
}

QorSplitterTabItem* QorSplitterTab::addSplitterTab(const char* caption, int rows, int columns,
                                                   CCreateContext* paneContext, UINT splitterId)
{
  auto splitter = std::make_unique<CSplitterWnd>();
  if (!splitter->CreateStatic(this, rows, columns, WS_CHILD | WS_VISIBLE, splitterId))
    return nullptr;
  // Taken before the unique_ptr is moved into the item, since the code below still needs the
  // splitter.
  CSplitterWnd* page = splitter.get();
  QorSplitterTabItem* item = append(page, std::move(splitter), caption);
  if (mItems.size() > 1) {
    page->EnableWindow(FALSE);
    page->ShowWindow(SW_HIDE);
  }
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      createSplitterPane(page, row, column, paneContext);
  activateSplitterPage(page);
  recalcLayout();
  return item;
}

void QorSplitterTab::activateSplitterPage(CSplitterWnd* splitter)
{
  CFrameWnd* frame = parentFrame();
  if (!frame)
    return;
  CWnd* pane = splitter->GetActivePane();
  if (!pane) {
    pane = splitter->GetPane(0, 0);
    splitter->SetActivePane(0, 0);
  }
  // A pane that isn't a CView casts to null, which leaves the frame without an active view.
  frame->SetActiveView(dynamic_cast<CView*>(pane), FALSE);
}

void QorSplitterTab::createSplitterPane(CSplitterWnd*, int, int, CCreateContext*) {}

void QorSplitterTab::onCreatedInSplitter(UINT) {}

// Asked before anything changes, so a refusal leaves the old page, the index and the focus alone.
// Either argument can be null when a tab has no live page.
BOOL QorSplitterTab::canChangeTab(CWnd*, CWnd*)
{
  return TRUE;
}

// Called once the pages are swapped and getCurrentTab gives the new index, but before the frame's
// active view is updated.
void QorSplitterTab::onTabChanged(CWnd*, CWnd*) {}

void QorSplitterTab::selectTab(int index)
{
  QorSplitterTabItem* item = getItem(index);
  // An index of -1, from a click beside the tabs or from showTab finding no other tab, gives no
  // item and ends here.
  if (index == mCurrent || !item || !item->isShown() || !item->isEnabled())
    return;
  CWnd* oldPage = getPage(mCurrent);
  CWnd* newPage = item->getPage();
  if (!canChangeTab(oldPage, newPage))
    return;
  if (oldPage) {
    oldPage->EnableWindow(FALSE);
    oldPage->ShowWindow(SW_HIDE);
  }
  if (newPage) {
    newPage->EnableWindow(TRUE);
    newPage->ShowWindow(SW_SHOW);
    newPage->SetFocus();
  }
  mCurrent = index;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  onTabChanged(oldPage, newPage);
  // A tab without a live page still becomes current; only the focus and the active view are left
  // as they were.
  if (!newPage)
    return;
  // The focus is set again because onTabChanged may have moved it.
  newPage->SetFocus();
  CFrameWnd* frame = parentFrame();
  if (!frame)
    return;
  // For a splitter page the focus goes on to the frame's active view, normally one of its panes,
  // since the splitter window itself takes no typing.
  if (auto* splitter = dynamic_cast<CSplitterWnd*>(newPage)) {
    activateSplitterPage(splitter);
    if (CView* view = frame->GetActiveView())
      view->SetFocus();
  } else {
    frame->SetActiveView(dynamic_cast<CView*>(newPage), FALSE);
  }
}

void QorSplitterTab::showTab(int index, bool show)
{
  QorSplitterTabItem* item = getItem(index);
  if (!item)
    return;
  // Done before the search below, so that the tab being hidden can't be chosen again.
  item->show(show);
  if (index == mCurrent && !show) {
    const auto selectable = [this](int i) {
      const QorSplitterTabItem* it = getItem(i);
      return it->isShown() && it->isEnabled();
    };
    // Tabs to the right are tried first, then all from the left: with four tabs and 2 hidden, the
    // order is 3, 0, 1. If none can be selected, next stays -1, selectTab does nothing, and the
    // hidden tab remains current with its page.
    int next = -1;
    for (int i = mCurrent + 1; i < getTabCount() && next < 0; ++i)
      next = selectable(i) ? i : -1;
    for (int i = 0; i < getTabCount() && next < 0; ++i)
      next = selectable(i) ? i : -1;
    selectTab(next);
  }
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QorSplitterTab::enableTab(int index, bool enable)
{
  if (QorSplitterTabItem* item = getItem(index)) {
    // Disabling the current tab doesn't move the selection; the flag matters the next time someone
    // tries to select it.
    item->enable(enable);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
}

int QorSplitterTab::hitTest(int x, int y)
{
  for (int i = 0; i < getTabCount(); ++i) {
    const QorSplitterTabItem& item = *mItems[static_cast<std::size_t>(i)];
    const int top = i == mCurrent ? kCurrentTop : kOtherTop;
    // The shown test is needed because a hidden tab keeps the span of its last painting. Both ends
    // count, so for spans 2 to 59 and 59 to 100, x 59 belongs to the left tab, which is found
    // first.
    if (item.isShown() && y >= top && y <= kStripBottom && x >= item.mStart && x <= item.mEnd)
      return i;
  }
  return -1;
}

int QorSplitterTab::getTotalTabWidth() const
{
  // Sums the spans of the last painting: 0 before the first one, and a tab hidden since then still
  // counts.
  int total = 0;
  for (const auto& item : mItems)
    total += item->getWidth();
  return total;
}

int QorSplitterTab::findPage(const CWnd* window) const
{
  for (int i = 0; i < getTabCount(); ++i)
    if (window && mItems[static_cast<std::size_t>(i)]->mPage == window)
      return i;
  return -1;
}

CWnd* QorSplitterTab::getPage(int index) const
{
  const QorSplitterTabItem* item = getItem(index);
  return item ? item->getPage() : nullptr;
}

QorSplitterTabItem* QorSplitterTab::getItem(int index) const
{
  // The one range check that the index-taking methods rely on; any index, negative ones included,
  // may be passed to them.
  return index >= 0 && index < getTabCount() ? mItems[static_cast<std::size_t>(index)].get()
                                             : nullptr;
}

bool QorSplitterTab::getCaption(int index, std::string& text) const
{
  const QorSplitterTabItem* item = getItem(index);
  if (!item)
    return false;
  item->getCaption(text);
  return true;
}

void QorSplitterTab::setCaption(int index, const char* text)
{
  if (QorSplitterTabItem* item = getItem(index)) {
    // The tab's width follows from its caption, so the tabs after it shift at the repaint as well.
    item->setCaption(text);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
}

void QorSplitterTab::recalcLayout()
{
  // Moving the control sends WM_SIZE, which leads back here; the flag stops that recursion.
  if (mLayoutRunning || !m_hWnd)
    return;
  mLayoutRunning = true;
  RECT area;
  GetClientRect(&area);
  CSplitterWnd* splitter = parentSplitter();
  CFrameWnd* frame = parentFrame();
  if (splitter && ::GetDlgCtrlID(m_hWnd) >= static_cast<int>(AFX_IDW_PANE_FIRST) &&
      ::GetDlgCtrlID(m_hWnd) <= static_cast<int>(AFX_IDW_PANE_LAST)) {
    // The splitter decides the pane's size and may move this control, so the client area has to be
    // read again afterwards.
    splitter->RecalcLayout();
    GetClientRect(&area);
  } else if (frame) {
    // reposQuery moves nothing and just reports the area the control bars leave free; the control
    // then places itself there.
    frame->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST,
                          reposQuery, &area);
    MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  }
  const int width = area.right - area.left, height = area.bottom - area.top;
  // Hidden pages are sized too, so selectTab can show one without a new layout. In a 400 by 300
  // area a page covers x 5 to 394 and y 33 to 295, just inside the two frames paint draws.
  for (const auto& item : mItems)
    if (CWnd* page = item->getPage())
      page->MoveWindow(5, 33, std::max(width - 10, 0), std::max(height - 37, 0), TRUE);
  mLayoutRunning = false;
}

int QorSplitterTab::drawTab(HDC dc, QorSplitterTabItem& item, int a, bool selected)
{
  HFONT font = static_cast<HFONT>((selected ? mBoldFont : mNormalFont).get());
  std::string caption;
  item.getCaption(caption);
  HGDIOBJ before = ::SelectObject(dc, font);
  SIZE extent = {0, 0};
  ::GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  ::SelectObject(dc, before);
  // Padding of 10 is added and the sum capped at 200: a 60-pixel caption gives w 70 and a tab 87
  // wide. The selected tab is measured in bold, so widths can change with the selection.
  const int w = std::min(static_cast<int>(extent.cx) + 10, 200), textHeight = extent.cy;
  RECT client;
  GetClientRect(&client);
  if (selected) {
    const int saved = ::SaveDC(dc);
    line(dc, pen(kHighlightPen), a, 27, a, 7);
    line(dc, pen(kHighlightPen), a + 1, 6, a + w + 16, 6);
    line(dc, pen(kShadowPen), a + w + 15, 6, a + w + 15, 28);
    line(dc, pen(kBlackPen), a + w + 16, 7, a + w + 16, 28);
    ::SelectObject(dc, pen(kHighlightPen));
    ::MoveToEx(dc, 1, client.bottom, nullptr);
    ::LineTo(dc, 1, 27);
    ::LineTo(dc, a, 27);
    // Together with the line ending at a, this draws the strip's base line with a gap under the
    // selected tab, so that it seems joined to its page.
    line(dc, pen(kHighlightPen), a + w + 18, 27, client.right, 27);
    // The face runs down to y 30, past the base line at 27 and right up to the page frame at 31.
    fill(dc, brush(kFaceBrush), a + 3, 9, w + 11, 22);
    ::RestoreDC(dc, saved);
    item.setFont(font);
    // Centres the text in 20 pixels: a height of 13 gives 3 + 7 = 10. The other tabs add 9
    // instead, so their captions sit two pixels lower.
    const int top = (20 - textHeight) / 2 + 7;
    item.moveLabel({a + 8, top, a + 8 + w, top + textHeight});
    return w + 17;
  }
  line(dc, pen(kHighlightPen), a, 27, a, 9);
  line(dc, pen(kHighlightPen), a + 1, 9, a + w + 15, 9);
  line(dc, pen(kShadowPen), a + w + 15, 9, a + w + 15, 27);
  line(dc, pen(kBlackPen), a + w + 16, 10, a + w + 16, 27);
  const RECT face = {a + 2, 10, a + w + 15, 27};
  ::FillRect(dc, &face, brush(kFaceBrush));
  // Clears rows 6 and 7, which belong to the taller selected tab and stay empty above this one.
  fill(dc, brush(kFaceBrush), a, 6, w + 17, 2);
  item.setFont(font);
  const int top = (20 - textHeight) / 2 + 9;
  item.moveLabel({a + 8, top, a + 8 + w, top + textHeight});
  return w + 17;
}

void QorSplitterTab::paint()
{
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT client;
  GetClientRect(&client);
  if (parentFrame()) {
    RECT edge = client;
    ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
  }
  const QorSplitterTabItem* current = getItem(mCurrent);
  // The page frame is drawn when no tab is current too; only a current tab without kFramed goes
  // without it.
  if (!current || (current->getFlags() & QorSplitterTabItem::kFramed)) {
    const int width = client.right, height = client.bottom;
    frame3d(dc, 3, 31, width - 6, height - 33, ::GetSysColor(COLOR_BTNSHADOW),
            ::GetSysColor(COLOR_BTNHIGHLIGHT));
    frame3d(dc, 4, 32, width - 8, height - 35, RGB(0, 0, 0), ::GetSysColor(COLOR_3DLIGHT));
  }
  // Saved so that RestoreDC takes the control's own pens, brushes and fonts out of the device
  // context before EndPaint.
  const int saved = ::SaveDC(dc);
  ::SelectObject(dc, mNormalFont.get());
  ::SelectObject(dc, brush(kTextBrush));
  ::SelectObject(dc, pen(kBlackPen));
  int x = 2;
  for (int i = 0; i < getTabCount(); ++i) {
    QorSplitterTabItem& item = *mItems[static_cast<std::size_t>(i)];
    if (!item.isShown())
      continue;
    // Each shown tab starts where the one before it ended, and hidden ones take no room. These
    // spans are what hitTest and getWidth use.
    item.mStart = x;
    x += drawTab(dc, item, x, i == mCurrent);
    item.mEnd = x;
  }
  ::RestoreDC(dc, saved);
  ::EndPaint(m_hWnd, &ps);
}

LRESULT QorSplitterTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_ERASEBKGND: {
    RECT client;
    GetClientRect(&client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
  }
  case WM_PAINT:
    paint();
    return 0;
  case WM_LBUTTONUP:
    selectTab(hitTest(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    break;
  case WM_SIZEPARENT:
    // Ignored while a layout is running; otherwise a frame's layout pass makes the control fit
    // itself again.
    if (!mLayoutRunning)
      recalcLayout();
    return 0;
  case WM_SIZE: {
    // The base class handles the new size first, then the pages are fitted to it.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    recalcLayout();
    return result;
  }
  case WM_DESTROY: {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // Cleared while the control's window still exists, so that the labels and splitter pages can
    // be destroyed in order. The parent is also looked up now, because PostNcDestroy comes too
    // late for that.
    mItems.clear();
    // In a splitter pane nothing else owns the control.
    mDeleteWithWindow = parentSplitter() != nullptr;
    return result;
  }
  default:
    break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void QorSplitterTab::PostNcDestroy()
{
  // Nothing may touch the object after this. A control placed in a splitter pane must therefore
  // have been made with new; elsewhere its creator has to delete it.
  if (mDeleteWithWindow)
    delete this;
}
