// KyAfxViews.cpp - form, control and HTML views.
#include "KyAfxViews.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "KyWinPaint.h"
#include "QorRmResourceModule.h"

namespace {

/// A form view's dialog answers its creation without taking the focus: a
/// pane made while the user works elsewhere leaves the keyboard there.
INT_PTR kyAfxFormDlgProc(HWND, UINT, WPARAM, LPARAM)
{
  return FALSE;
}

} // namespace

IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNAMIC(CCtrlView, CView)
IMPLEMENT_DYNCREATE(CListView, CCtrlView)
IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)
IMPLEMENT_DYNCREATE(CHtmlView, CView)

BOOL CFormView::Create(const char*, const char*, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, CCreateContext* context)
{
  QorRmDialogTemplate t;
  HINSTANCE module = AfxGetResourceHandle();
  if (!parent || m_hWnd || !kyAfxChildTemplate(module, m_nIDTemplate, t))
    return FALSE;
  // From the caller's style just visibility and border are taken; the rest is the template's.
  t.style |= style & (WS_VISIBLE | WS_BORDER);
  kyAfxBindNextWindow(this);
  // The creation hook binds the window to this object, which sets m_hWnd; a dialog made without
  // that binding counts as a failure too.
  if (!CreateDialogIndirectParam(module, t, parent->m_hWnd, kyAfxFormDlgProc, 0) || !m_hWnd)
    return FALSE;
  SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
  // An empty rectangle leaves the form at the size its template gives.
  if (rect.right > rect.left && rect.bottom > rect.top)
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (context && context->m_pCurrentDoc)
    context->m_pCurrentDoc->AddView(this);
  return TRUE;
}

void CFormView::OnInitialUpdate()
{
  UpdateData(FALSE);
  CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
  return ::IsChild(m_hWnd, msg->hwnd) && ::IsDialogMessage(m_hWnd, msg);
}

BOOL CCtrlView::Create(const char*, const char* name, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, CCreateContext* context)
{
  return CView::Create(mClassName, name, style | mStyle, rect, parent, id, context);
}

LRESULT CCtrlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The control paints itself.
  if (message == WM_PAINT)
    return CWnd::WindowProc(message, wParam, lParam);
  return CView::WindowProc(message, wParam, lParam);
}

CListCtrl& CListView::GetListCtrl() const
{
  // The list object borrows the handle on each call and is never attached, so it has no entry in
  // the map of bound windows and its end does not destroy the view's window.
  mList.m_hWnd = m_hWnd;
  return mList;
}

CTreeCtrl& CTreeView::GetTreeCtrl() const
{
  mTree.m_hWnd = m_hWnd;
  return mTree;
}

// --- HTML views ------------------------------------------------------------

namespace {

/// The file an address names; empty for a resource module that isn't there.
std::string fileOf(const std::string& url)
{
  constexpr std::string_view file = "file://";
  constexpr std::string_view resource = "res://";
  if (url.starts_with(file))
    return url.substr(file.size());
  if (!url.starts_with(resource))
    return url;
  const std::string rest = url.substr(resource.size());
  const std::size_t slash = rest.find('/');
  const auto module = slash == std::string::npos
                          ? nullptr
                          : QorRmResourceModule::open(rest.substr(0, slash), "enu");
  return module ? (module->folder() / rest.substr(slash + 1)).string() : std::string();
}

} // namespace

void CHtmlView::Navigate(const char* url, DWORD, const char*, const char*, const void*, DWORD)
{
  mUrl = url ? url : "";
  mFile = fileOf(mUrl);
  mPage.clear();
  mTitle.clear();
  mLinks.clear();
  std::ifstream in(mFile, std::ios::binary);
  // The state of the last page is dropped before the read, so a failure leaves no old title or
  // links. Clearing mFile makes GetType answer empty, while mUrl keeps the address asked for.
  if (mFile.empty() || !in) {
    mFile.clear();
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  mPage = text.str();
  static const std::regex title(R"(<title[^>]*>([^<]*)</title>)", std::regex::icase);
  // The target may stand in single or double quotes; one without quotes is not collected. Both
  // patterns are static because building a regex is costly and they don't change.
  static const std::regex link(R"rx(<a\s[^>]*href\s*=\s*["']([^"']*)["'])rx", std::regex::icase);
  if (std::smatch found; std::regex_search(mPage, found, title))
    mTitle = found[1];
  for (auto it = std::sregex_iterator(mPage.begin(), mPage.end(), link);
       it != std::sregex_iterator(); ++it)
    mLinks.push_back((*it)[1]);
  if (m_hWnd)
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

CString CHtmlView::GetType() const
{
  return mFile.empty() ? CString() : CString("HTML Document");
}

CString CHtmlView::GetLocationName() const
{
  return mTitle.empty() ? CString(mUrl) : CString(mTitle);
}
