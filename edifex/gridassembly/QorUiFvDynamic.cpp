// QorUiFvDynamic.cpp - anchored controls, tool tips and the deferred repaint
// of the component editor's form views.
#include "QorUiFvDynamic.h"

#include "KyAfxModule.h"
#include "KyWinDialog.h"
#include "KyWinPaint.h"
#include "KyWinSizing.h"

namespace {

/// Invalidate, erase, all children, update now.
constexpr UINT kRedrawMarkedFlags = 0x185;

} // namespace

// Keeps a form view's controls anchored from its first update to its destruction. OnInitialUpdate
// drops old anchors, attaches the layout manager, lets layoutControls register the controls and
// applies one resize by hand; later size messages reach onDynamicSize through onSize. Controls
// marked for repainting wait in a set of plain pointers that the view does not own, so a control
// object has to outlive its mark or the marks must be discarded first.
IMPLEMENT_DYNAMIC(QorUiFvDynamic, CFormView)

BEGIN_MESSAGE_MAP(QorUiFvDynamic, CFormView)
ON_MESSAGE(WM_SIZE, onSize)
ON_MESSAGE(WM_GETMINMAXINFO, onGetMinMaxInfo)
ON_MESSAGE(WM_DESTROY, onDestroy)
END_MESSAGE_MAP()

QorUiFvDynamic::QorUiFvDynamic(std::string resourceModule, UINT templateId)
    : CFormView(templateId), mResourceModule(std::move(resourceModule))
{
}

BOOL QorUiFvDynamic::Create(const char* className, const char* name, DWORD style, const RECT& rect,
                            CWnd* parent, UINT id, CCreateContext* context)
{
  // The scope has to last through the base call, which looks up the dialog template in the current
  // resource module.
  const KyAfxResourceScope resources(kyWinResourceModule(mResourceModule.c_str()));
  return CFormView::Create(className, name, style, rect, parent, id, context);
}

BOOL QorUiFvDynamic::DestroyWindow()
{
  destroyDynamicControls();
  return CFormView::DestroyWindow();
}

void QorUiFvDynamic::OnInitialUpdate()
{
  CFormView::OnInitialUpdate();
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  if (!mToolTip.GetSafeHwnd())
    mToolTip.Create(this, TTS_ALWAYSTIP);
  // A view shown again in its pane registers its controls afresh.
  destroyDynamicControls();
  initDynamicControls(this, kBoth, false, &mMinimum);
  layoutControls();
  // A pane larger than the template already has its size: no size message follows.
  onDynamicSize(SIZE_RESTORED);
}

void QorUiFvDynamic::markForRedraw(CWnd* control)
{
  if (control && ::IsWindow(control->GetSafeHwnd()))
    mMarked.insert(control);
}

void QorUiFvDynamic::redrawMarked()
{
  for (CWnd* control : mMarked)
    if (::IsWindow(control->GetSafeHwnd()))
      ::RedrawWindow(control->GetSafeHwnd(), nullptr, nullptr, kRedrawMarkedFlags);
  mMarked.clear();
}

void QorUiFvDynamic::showItem(int controlId, bool on)
{
  HWND item = ::GetDlgItem(m_hWnd, controlId);
  if (!item)
    return;
  ::EnableWindow(item, on);
  ::ShowWindow(item, on ? SW_SHOW : SW_HIDE);
}

LRESULT QorUiFvDynamic::onSize(WPARAM type, LPARAM size)
{
  // Runs only while both sides are zero: after a first size of 800 by 600, a later 900 by 700 does
  // not replace it.
  if (mMinimum.cx == 0 && mMinimum.cy == 0)
    mMinimum = {LOWORD(size), HIWORD(size)};
  Default();
  if (window() && type != SIZE_MINIMIZED)
    onDynamicSize(int(type));
  return 0;
}

LRESULT QorUiFvDynamic::onGetMinMaxInfo(WPARAM, LPARAM info)
{
  Default();
  // Comes after the default handling, so the layout has the last word on the same structure.
  onDynamicGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(info));
  return 0;
}

LRESULT QorUiFvDynamic::onDestroy(WPARAM, LPARAM)
{
  ModifyStyleEx(WS_EX_CONTROLPARENT, 0);
  Default();
  return 0;
}
