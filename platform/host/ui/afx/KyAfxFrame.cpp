// KyAfxFrame.cpp - frames, views, documents, scroll views, control and
// dialog bars, and static splitters.
#include "KyAfxFrame.h"

#include <algorithm>

#include "KyWinPaint.h"
#include "KyWinResources.h"

// Builds windows from run-time classes, connects views to documents and divides client areas among
// bars, panes and splitter cells. A template makes the document and the frame, then passes the
// view class and the document in a CCreateContext that travels through CreateEx to WM_CREATE,
// where the frame makes its view and the view joins the document. Frames, scroll views and
// splitters lay themselves out again on WM_SIZE, after the base class has handled it. Documents
// and views hold plain pointers to each other, which both destructors clear.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNCREATE(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

namespace {

// Registers the class on the first call and only finds it on later ones. The name comes back so
// that the call can stand directly in a CreateEx argument.
const char* registered(const char* name)
{
  WNDCLASSEX wc;
  if (!GetClassInfoEx(nullptr, name, &wc)) {
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = name;
    RegisterClassEx(&wc);
  }
  return name;
}

/// A new window object of a run-time class; null (nothing left behind) when the class makes none.
CWnd* createWindowObject(const CRuntimeClass* windowClass)
{
  CObject* object = windowClass ? windowClass->CreateObject() : nullptr;
  auto* window = dynamic_cast<CWnd*>(object);
  if (!window)
    delete object;
  return window;
}

/// Makes a pane's window for a new object: a view with its context, any
/// other window plainly. The object is deleted when no window came of it.
CWnd* createPane(CWnd* window, CWnd* parent, UINT id, CCreateContext* context)
{
  // The pane starts with no size; the parent's layout gives it its place later.
  const RECT none = {0, 0, 0, 0};
  const DWORD style = WS_CHILD | WS_VISIBLE;
  BOOL made = FALSE;
  if (!parent || !IsWindow(parent->m_hWnd)) {
    // No window will ever destroy this object, so it has to be deleted here.
    delete window;
    return nullptr;
  }
  if (auto* view = dynamic_cast<CView*>(window))
    made = view->Create(nullptr, nullptr, style, none, parent, id, context);
  else
    made = window->CreateEx(0, kyAfxFrameOrViewClass(), nullptr, style, none, parent, id);
  // A window refused while being made has deleted its object with it.
  return made ? window : nullptr;
}

} // namespace

const char* kyAfxWndClass()
{
  return registered("AfxWnd");
}

const char* kyAfxFrameOrViewClass()
{
  return registered("AfxFrameOrView");
}

// --- Device contexts -------------------------------------------------------

POINT CDC::SetViewportOrg(int x, int y)
{
  // The previous origin goes back to the caller, who can restore it with a second call.
  POINT old = {0, 0};
  SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}

POINT CDC::GetViewportOrg() const
{
  POINT origin = {0, 0};
  GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

// --- Documents and views ---------------------------------------------------

CDocument::~CDocument()
{
  for (CView* view : mViews)
    view->m_pDocument = nullptr;
}

// A view belongs to one document at a time: it leaves its old one first, and adding it twice to
// the same document changes nothing, so mViews holds no duplicates.
void CDocument::AddView(CView* view)
{
  if (!view || view->m_pDocument == this)
    return;
  if (view->m_pDocument)
    view->m_pDocument->RemoveView(view);
  mViews.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
  // The back pointer is cleared only if the view was really in this list, so a view of another
  // document keeps its link.
  if (std::erase(mViews, view))
    view->m_pDocument = nullptr;
}

// The walk runs over a copy because OnUpdate may change mViews. The search compares addresses
// only, before the view is used, so a deleted view is not touched; one that joins during the walk
// is not told in this round.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
  // A view may replace another while it is told: one that left meanwhile
  // is told nothing.
  for (CView* view : std::vector<CView*>(mViews))
    if (view != sender && std::find(mViews.begin(), mViews.end(), view) != mViews.end())
      view->OnUpdate(sender, hint, hintObject);
}

CView::~CView()
{
  if (m_pDocument)
    m_pDocument->RemoveView(this);
}

BOOL CView::Create(const char* className, const char* name, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id, CCreateContext* context)
{
  return CreateEx(0, className ? className : kyAfxFrameOrViewClass(), name, style | WS_CHILD, rect,
                  parent, id, context);
}

// Climbs from the direct parent and stops at the nearest frame, so a view inside a child frame
// gets that one and not the outer frame.
CFrameWnd* CView::GetParentFrame() const
{
  for (HWND window = ::GetParent(m_hWnd); IsWindow(window); window = ::GetParent(window))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window)))
      return frame;
  return nullptr;
}

void CView::OnDraw(CDC*) {}

void CView::OnPrepareDC(CDC*) {}

void CView::OnInitialUpdate()
{
  OnUpdate(nullptr, 0, nullptr);
}

// The plain view ignores the hint and repaints everything; an override can use the hint to repaint
// less.
void CView::OnUpdate(CView*, LPARAM, CObject*)
{
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    // The base handling runs first, and its -1 refuses the window before the document hears of the
    // view.
    if (Default() == -1)
      return -1;
    // The pointer given to CreateEx as its last argument arrives here. It is null for a view made
    // without a context, which then has no document.
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
        context && context->m_pCurrentDoc)
      context->m_pCurrentDoc->AddView(this);
    return 0;
  }
  case WM_PAINT: {
    PAINTSTRUCT paint;
    CDC dc(BeginPaint(m_hWnd, &paint));
    // The origin must be set before drawing starts: a scroll view shifts it here so that OnDraw
    // can use coordinates of the whole drawing.
    OnPrepareDC(&dc);
    OnDraw(&dc);
    EndPaint(m_hWnd, &paint);
    return 0;
  }
  case WM_SETFOCUS:
    // The view already has the focus, so the frame only records it; FALSE keeps SetActiveView from
    // asking for the focus again.
    if (CFrameWnd* frame = GetParentFrame())
      frame->SetActiveView(this, FALSE);
    break;
  default:
    break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// --- Scroll views ----------------------------------------------------------

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
  mMapMode = mapMode;
  mTotal = {std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0)};
  // The line step below is derived from this page step, so the order matters: a total of 1000 with
  // no steps given makes a page of 100 and a line of 10.
  mPage = {page.cx > 0 ? page.cx : mTotal.cx / 10, page.cy > 0 ? page.cy : mTotal.cy / 10};
  mLine = {line.cx > 0 ? line.cx : mPage.cx / 10, line.cy > 0 ? line.cy : mPage.cy / 10};
  updateBars();
}

void CScrollView::ScrollToPosition(POINT position)
{
  RECT client = {0, 0, 0, 0};
  if (m_hWnd)
    GetClientRect(&client);
  const POINT old = mPosition;
  // The furthest position is the total less the visible part: 1000 pixels in a client area of 300
  // stop at 700. A drawing smaller than the window stays at 0. Without a window the client size
  // counts as 0, so the limit is the total itself.
  mPosition = {std::clamp<LONG>(position.x, 0, std::max<LONG>(mTotal.cx - client.right, 0)),
               std::clamp<LONG>(position.y, 0, std::max<LONG>(mTotal.cy - client.bottom, 0))};
  if (!m_hWnd)
    return;
  SetScrollPos(m_hWnd, SB_HORZ, mPosition.x, TRUE);
  SetScrollPos(m_hWnd, SB_VERT, mPosition.y, TRUE);
  // An unchanged position causes no repaint, for example a line step up while already at the top.
  if (old.x != mPosition.x || old.y != mPosition.y)
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CScrollView::updateBars()
{
  if (!m_hWnd)
    return;
  RECT client;
  GetClientRect(&client);
  const auto bar = [&](int which, LONG total, LONG page, LONG position) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range includes its last value, hence the minus one. With a total of 1000 and a page of
    // 300 the bar itself stops at 999 - 300 + 1 = 700, the same limit ScrollToPosition uses.
    info.nMax = std::max<LONG>(total - 1, 0);
    info.nPage = static_cast<UINT>(std::max<LONG>(page, 0));
    info.nPos = position;
    SetScrollInfo(m_hWnd, which, &info, TRUE);
  };
  bar(SB_HORZ, mTotal.cx, client.right, mPosition.x);
  bar(SB_VERT, mTotal.cy, client.bottom, mPosition.y);
  // A larger window lowers the furthest position, so the old one is clamped again: at 700 of 1000,
  // growing the client area from 300 to 500 moves it to 500.
  ScrollToPosition(mPosition);
}

// Works out the wanted position without checking its limits; ScrollToPosition clamps it. That is
// why SB_BOTTOM may simply ask for the whole total. Codes not listed, such as the end of a scroll,
// change nothing.
void CScrollView::scroll(int bar, WORD code, int thumb)
{
  const bool horizontal = bar == SB_HORZ;
  const LONG line = horizontal ? mLine.cx : mLine.cy, page = horizontal ? mPage.cx : mPage.cy;
  LONG at = horizontal ? mPosition.x : mPosition.y;
  switch (code) {
  case SB_LINEUP:
    at -= line;
    break;
  case SB_LINEDOWN:
    at += line;
    break;
  case SB_PAGEUP:
    at -= page;
    break;
  case SB_PAGEDOWN:
    at += page;
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    at = thumb;
    break;
  case SB_TOP:
    at = 0;
    break;
  case SB_BOTTOM:
    at = horizontal ? mTotal.cx : mTotal.cy;
    break;
  default:
    return;
  }
  ScrollToPosition(horizontal ? POINT{at, mPosition.y} : POINT{mPosition.x, at});
}

void CScrollView::OnPrepareDC(CDC* dc)
{
  // Moving the origin by the negative position puts the drawing's point at mPosition into the
  // window's top left corner.
  dc->SetViewportOrg(-mPosition.x, -mPosition.y);
}

LRESULT CScrollView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam));
    return 0;
  }
  const LRESULT result = CView::WindowProc(message, wParam, lParam);
  // The bars are set after the base class has seen the message, since page size and limits depend
  // on the new client area.
  if (message == WM_SIZE)
    updateBars();
  return result;
}

// --- Control bars ----------------------------------------------------------

SIZE CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
  // For a stretched bar one side becomes 32767, a length beyond any real side. RepositionBars
  // reads only the thickness of a bar aligned to a side and takes the length from the free room.
  SIZE size = m_sizeDefault;
  if (stretch && horizontal)
    size.cx = 0x7FFF;
  else if (stretch)
    size.cy = 0x7FFF;
  return size;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // What the bar's controls say goes on to its frame once the bar and the control had their turn.
  if ((message == WM_COMMAND || message == WM_NOTIFY) && IsWindow(::GetParent(m_hWnd))) {
    LRESULT result = 0;
    // A true answer means the message was handled here, and the parent is not told. A handled
    // command answers 0, a handled notification whatever OnNotify put into the result.
    if (message == WM_COMMAND ? OnCommand(wParam, lParam) : OnNotify(wParam, lParam, &result))
      return result;
    return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
  QorRmDialogTemplate t;
  if (!parent || !kyAfxChildTemplate(AfxGetResourceHandle(), templateId, t))
    return FALSE;
  // Set before the window exists, because the frame's layout reads it to choose the side.
  m_dwStyle = style & CBRS_ALIGN_ANY;
  t.style |= style & WS_VISIBLE;
  // Must come directly before the creation: the next window made is tied to this object. The check
  // of m_hWnd afterwards confirms that this happened.
  kyAfxBindNextWindow(this);
  if (!CreateDialogIndirectParam(AfxGetResourceHandle(), t, parent->m_hWnd, nullptr, 0) || !m_hWnd)
    return FALSE;
  // Creating a dialog takes no child id, so the id is set once the window is there.
  SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
  RECT r;
  GetWindowRect(&r);
  // The size the template produced is kept before the frame lays out its bars, because
  // CalcFixedLayout starts from it.
  m_sizeDefault = {r.right - r.left, r.bottom - r.top};
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
    frame->RecalcLayout();
  return TRUE;
}

// --- Frames ----------------------------------------------------------------

BOOL CFrameWnd::Create(const char* className, const char* name, DWORD style, const RECT& rect,
                       CWnd* parent, const char* menuName, DWORD exStyle, CCreateContext* context)
{
  if (!CreateEx(exStyle, className ? className : kyAfxFrameOrViewClass(), name, style, rect, parent,
                0, context))
    return FALSE;
  // A child window can't carry a menu, so a name given for one is ignored.
  if (menuName && !(style & WS_CHILD))
    ::SetMenu(m_hWnd, LoadMenu(AfxGetResourceHandle(), menuName));
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
  // A missing menu is no error: the frame is then made without one.
  const bool hasMenu = kyWinHasMenu(AfxGetResourceHandle(), static_cast<int>(resourceId));
  const RECT rect = {0, 0, 800, 600};
  return Create(nullptr, nullptr, style, rect, parent,
                hasMenu ? MAKEINTRESOURCE(static_cast<int>(resourceId)) : nullptr, 0, context);
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
  // A document may have views in several frames; only those inside this frame get their first
  // update here. The list is copied because an update may change it.
  if (document)
    for (CView* view : std::vector<CView*>(document->GetViews()))
      if (view->GetParentFrame() == this)
        view->OnInitialUpdate();
  if (makeVisible)
    ShowWindow(SW_SHOWNORMAL);
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
  CWnd* view = context ? createWindowObject(context->m_pNewViewClass) : nullptr;
  if (!view)
    return nullptr;
  // On failure createPane has dealt with the object, so the pointer is replaced by its answer and
  // never deleted here.
  view = createPane(view, this, id, context);
  // The first view made becomes the active one, without taking the focus.
  if (auto* made = dynamic_cast<CView*>(view); made && !GetActiveView())
    SetActiveView(made, FALSE);
  return view;
}

CView* CFrameWnd::GetActiveView() const
{
  // The view is kept as a handle and looked up on each call. A handle that no longer leads to a
  // view object gives null, where a stored pointer would dangle.
  return dynamic_cast<CView*>(FromHandlePermanent(mActiveView));
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
  // Stored before the focus moves: SetFocus brings WM_SETFOCUS to the view, which calls back here
  // with notify false, and that ends the round.
  mActiveView = view ? view->m_hWnd : nullptr;
  if (view && notify && ::GetFocus() != view->m_hWnd)
    view->SetFocus();
}

void CFrameWnd::RecalcLayout(BOOL)
{
  if (!m_hWnd)
    return;
  // The bars and the pane get their places first, so the other children are told when the room is
  // already shared out.
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (!dynamic_cast<CControlBar*>(FromHandlePermanent(child)))
      ::SendMessage(child, WM_SIZEPARENT, 0, 0);
}

// Each visible bar cuts a strip off the free rectangle, in the order of the child windows, so an
// earlier bar gets the longer side. In a client area of 800 by 600, a top bar 30 high takes the
// full width, a left bar 100 wide then runs from y 30 to 600, and the pane gets (100, 30) to (800,
// 600). Bars are recognised by their class, not by their ids.
void CFrameWnd::RepositionBars(UINT, UINT, UINT leftOver, UINT flag, RECT* rect)
{
  if (!m_hWnd)
    return;
  const bool move = flag != reposQuery;
  RECT free;
  GetClientRect(&free);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
    // A frame still being made is not shown yet: the bar's own style tells.
    if (!bar || !(bar->GetStyle() & WS_VISIBLE))
      continue;
    const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    const bool horizontal = align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    const SIZE size = bar->CalcFixedLayout(TRUE, horizontal);
    // The strip starts as all the room left; the branch below then moves just its inner edge. The
    // min and max keep a bar thicker than that room from turning the rectangle inside out.
    RECT at = free;
    if (align & CBRS_ALIGN_BOTTOM)
      free.bottom = at.top = std::max(free.top, free.bottom - size.cy);
    else if (align & CBRS_ALIGN_LEFT)
      free.left = at.right = std::min(free.right, free.left + size.cx);
    else if (align & CBRS_ALIGN_RIGHT)
      free.right = at.left = std::max(free.left, free.right - size.cx);
    else
      free.top = at.bottom = std::min(free.bottom, free.top + size.cy);
    if (move)
      ::MoveWindow(child, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
  }
  if (rect)
    *rect = free;
  if (!move)
    return;
  if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(leftOver)))
    ::MoveWindow(pane, free.left, free.top, free.right - free.left, free.bottom - free.top, TRUE);
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
  // The base handling comes before the client area, and a failure in either refuses the whole
  // window.
  if (Default() == -1)
    return -1;
  return OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
  // No context or no view class means a frame without a view, which is a success; only a view that
  // was asked for and not made fails.
  return !context || !context->m_pNewViewClass || CreateView(context) != nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam)
{
  CView* view = GetActiveView();
  // The frame's own handlers are asked only when there is no active view or it did not take the
  // command.
  return (view && view->OnCmdMsg(id, code, wParam, lParam)) ||
         CWnd::OnCmdMsg(id, code, wParam, lParam);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // OnCreate calls Default itself, so the message must not go through the base class a second
  // time.
  if (message == WM_CREATE)
    return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE)
    RecalcLayout();
  return result;
}

// --- Documents made by templates ------------------------------------------

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                       const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : mResourceId(resourceId), mDocumentClass(documentClass), mFrameClass(frameClass),
      mViewClass(viewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::OpenDocumentFile(const char*, BOOL makeVisible)
{
  CObject* madeDocument = mDocumentClass ? mDocumentClass->CreateObject() : nullptr;
  // The unique_ptr frees the document on every early return below. An object of another class
  // fails the cast and is deleted by hand.
  std::unique_ptr<CDocument> document(dynamic_cast<CDocument*>(madeDocument));
  if (!document) {
    delete madeDocument;
    return nullptr;
  }
  CObject* madeFrame = mFrameClass ? mFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(madeFrame);
  if (!frame) {
    delete madeFrame;
    return nullptr;
  }
  // The context lives on the stack, which is enough because the views are made within the
  // LoadFrame call.
  CCreateContext context;
  context.m_pNewViewClass = mViewClass;
  context.m_pCurrentDoc = document.get();
  // A frame refused once its window exists deletes itself with the window.
  if (!frame->LoadFrame(mResourceId, WS_OVERLAPPEDWINDOW, nullptr, &context))
    return nullptr;
  // The template takes the document only after the frame succeeded, so a failure leaves the
  // earlier document in place. Replacing it destroys that one, whose views then have no document.
  // The first updates come afterwards and already find the new document through GetDocument.
  mDocument = std::move(document);
  frame->InitialUpdateFrame(mDocument.get(), makeVisible);
  return mDocument.get();
}

CWinApp* AfxGetApp()
{
  // Built on the first call and shared by all later ones.
  static CWinApp app;
  return &app;
}

// --- Splitters -------------------------------------------------------------

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
  // The limit of 16 keeps the ids distinct and within the pane range: row 15, column 15 gives
  // 0xE900 + 255 = 0xE9FF. A splitter that already has a window is refused.
  if (!parent || rows < 1 || rows > 16 || columns < 1 || columns > 16 || m_hWnd)
    return FALSE;
  // The lines exist before the window does, because a WM_SIZE during creation already runs the
  // layout over them.
  mRows.assign(static_cast<std::size_t>(rows), Line());
  mColumns.assign(static_cast<std::size_t>(columns), Line());
  const RECT none = {0, 0, 0, 0};
  return CreateEx(0, kyAfxWndClass(), nullptr, style | WS_CHILD, none, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context)
{
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount() ||
      GetPane(row, column))
    return FALSE;
  CWnd* view = createWindowObject(viewClass);
  if (!view || !createPane(view, this, static_cast<UINT>(IdFromRowCol(row, column)), context))
    return FALSE;
  // The size belongs to the whole row and column, so the pane made last in a row decides that
  // row's ideal height.
  mRows[static_cast<std::size_t>(row)].ideal = initialSize.cy;
  mColumns[static_cast<std::size_t>(column)].ideal = initialSize.cx;
  RecalcLayout();
  return TRUE;
}

int CSplitterWnd::IdFromRowCol(int row, int column) const
{
  return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + column;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
  return row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount()
             ? nullptr
             : GetDlgItem(IdFromRowCol(row, column));
}

CSplitterWnd::Line* CSplitterWnd::lineAt(std::vector<Line>& lines, int index)
{
  return index >= 0 && index < static_cast<int>(lines.size())
             ? &lines[static_cast<std::size_t>(index)]
             : nullptr;
}

// Only stores the wishes, with negative values raised to 0; they show at the next RecalcLayout. An
// index outside the splitter is ignored.
void CSplitterWnd::setInfo(std::vector<Line>& lines, int index, int ideal, int minimum)
{
  if (Line* line = lineAt(lines, index)) {
    line->ideal = std::max(ideal, 0);
    line->minimum = std::max(minimum, 0);
  }
}

void CSplitterWnd::getInfo(const std::vector<Line>& lines, int index, int& current, int& minimum)
{
  // For an index outside the splitter both results keep the values the caller put in.
  if (index >= 0 && index < static_cast<int>(lines.size())) {
    current = lines[static_cast<std::size_t>(index)].current;
    minimum = lines[static_cast<std::size_t>(index)].minimum;
  }
}

void CSplitterWnd::share(std::vector<Line>& lines, int length)
{
  // Each line takes its ideal size while there is room, the last one the
  // rest; a line left below its minimum is hidden and gives up its gap.
  int left = length;
  // With a length of 300 and ideals of 100 for the first two of three lines, the first takes 100
  // and leaves 193 after its gap of 7, the second leaves 86, and the last gets those 86 whatever
  // its ideal is.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    line.current =
        i + 1 == lines.size() ? std::max(left, 0) : std::clamp(line.ideal, 0, std::max(left, 0));
    if (line.current < line.minimum || line.current == 0) {
      line.current = 0;
      continue;
    }
    left -= line.current + kGap;
  }
}

void CSplitterWnd::RecalcLayout()
{
  if (!m_hWnd)
    return;
  RECT client;
  GetClientRect(&client);
  share(mColumns, client.right);
  share(mRows, client.bottom);
  int y = 0;
  for (int r = 0; r < GetRowCount(); ++r) {
    const int height = mRows[static_cast<std::size_t>(r)].current;
    int x = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
      const int width = mColumns[static_cast<std::size_t>(c)].current;
      if (HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(r, c))) {
        ::MoveWindow(pane, x, y, width, height, TRUE);
        ::ShowWindow(pane, width > 0 && height > 0 ? SW_SHOWNA : SW_HIDE);
      }
      // A hidden column takes neither width nor gap, so the next one moves into its place; rows
      // below do the same.
      x += width > 0 ? width + kGap : 0;
    }
    y += height > 0 ? height + kGap : 0;
  }
}

void CSplitterWnd::SetActivePane(int row, int column, CWnd* window)
{
  CWnd* pane = window ? window : GetPane(row, column);
  if (!pane)
    return;
  // A view that gets the focus reports itself to its frame. The loop still matters for a pane that
  // isn't a view: the cast gives null and the frame then has no active view.
  pane->SetFocus();
  for (HWND up = m_hWnd; IsWindow(up); up = ::GetParent(up))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(up))) {
      frame->SetActiveView(dynamic_cast<CView*>(pane), FALSE);
      return;
    }
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* column) const
{
  // The focus may be deep inside a pane, so the search climbs until it meets a direct child of the
  // splitter.
  for (HWND focus = ::GetFocus(); IsWindow(focus); focus = ::GetParent(focus))
    if (::GetParent(focus) == m_hWnd) {
      // Reverses IdFromRowCol: id 0xE912 leaves 18, which is row 1, column 2.
      const int id = ::GetDlgCtrlID(focus) - static_cast<int>(AFX_IDW_PANE_FIRST);
      if (row)
        *row = id / 16;
      if (column)
        *column = id % 16;
      return FromHandle(focus);
    }
  return nullptr;
}

// Follows the same positions as the layout. The last line is left out because no gap follows it;
// after a first column of 100 the gap covers 100 to 106.
int CSplitterWnd::gapAt(const std::vector<Line>& lines, int at) const
{
  int start = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    start += lines[i].current;
    if (lines[i].current > 0 && at >= start && at < start + kGap)
      return static_cast<int>(i);
    start += lines[i].current > 0 ? kGap : 0;
  }
  return -1;
}

void CSplitterWnd::drag(UINT message, int x, int y)
{
  if (message == WM_LBUTTONDOWN) {
    mDragColumn = gapAt(mColumns, x);
    // Where a column gap and a row gap cross, the column wins, so at most one of the two indexes
    // is set.
    mDragRow = mDragColumn < 0 ? gapAt(mRows, y) : -1;
    if (mDragColumn >= 0 || mDragRow >= 0)
      SetCapture();
    return;
  }
  if (mDragColumn < 0 && mDragRow < 0)
    return;
  // The line before the gap ends where the button is let go.
  auto& lines = mDragColumn >= 0 ? mColumns : mRows;
  const int index = mDragColumn >= 0 ? mDragColumn : mDragRow;
  int start = 0;
  // Adds up the visible lines and gaps before the dragged one to find where it begins. With two
  // columns of 100, letting go of the second gap at x 250 gives a start of 107 and a new ideal of
  // 143.
  for (int i = 0; i < index; ++i)
    start += lines[static_cast<std::size_t>(i)].current > 0
                 ? lines[static_cast<std::size_t>(i)].current + kGap
                 : 0;
  lines[static_cast<std::size_t>(index)].ideal = std::max((mDragColumn >= 0 ? x : y) - start, 0);
  mDragColumn = mDragRow = -1;
  ReleaseCapture();
  RecalcLayout();
}

LRESULT CSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    // The casts keep the sign: while the mouse is captured, a point left of or above the window
    // has negative coordinates, which would otherwise read as large positive ones.
    drag(message, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
  }
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE)
    RecalcLayout();
  return result;
}

namespace {
int gWaitDepth = 0;
HCURSOR gCursorBeforeWait = nullptr;
} // namespace

CWaitCursor::CWaitCursor()
{
  // Only the outermost wait saves the cursor; an inner one would save the wait cursor itself and
  // bring that back at the end.
  if (gWaitDepth++ == 0)
    gCursorBeforeWait = GetCursor();
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

CWaitCursor::~CWaitCursor()
{
  if (--gWaitDepth == 0)
    SetCursor(gCursorBeforeWait);
}
