// KyAfxWnd.cpp - windows bound to objects, reflection, dialogs and data exchange.
#include "KyAfxWnd.h"

#include <charconv>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "KyWinCommonDialogs.h"

namespace {

// Attach adds to this map and Detach removes from it. A temporary object holds a handle without an
// entry here, and that is how the rest of the code tells borrowed windows from owned ones.
std::map<HWND, CWnd*>& permanent()
{
  static std::map<HWND, CWnd*> windows;
  return windows;
}

/// Offers a message to the objects of its window and the window's parents,
/// innermost first, up to the top-level window; true when one took it.
bool preTranslate(MSG* msg)
{
  // The handle is tested again after each object had its turn, since a handler may destroy the
  // window it was asked about.
  for (HWND window = msg->hwnd; IsWindow(window); window = ::GetParent(window)) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->PreTranslateMessage(msg))
      return true;
    // GetParent answers the owner for a popup, so the walk has to end at the first window that
    // isn't a child. Otherwise the keys of a dialog would be offered to the window that owns it.
    if (!IsWindow(window) || !(GetWindowLong(window, GWL_STYLE) & WS_CHILD))
      break;
  }
  return false;
}

// The object waiting for the next window made on this thread. It is per thread so that a window
// made on another thread can't take it.
CWnd*& nextBound()
{
  thread_local CWnd* window = nullptr;
  return window;
}

void bindNew(HWND window)
{
  // The slot is emptied before the binding, so windows made from within PreSubclassWindow, or the
  // children of a new dialog, don't get the same object.
  if (CWnd* wnd = std::exchange(nextBound(), nullptr))
    wnd->SubclassWindow(window);
}

/// The class library's windows see the messages of every message loop
/// first, and the windows it makes get their objects before their first
/// message. The map of bound windows is made as the library loads, so it
/// ends after what the program makes later: the drawings still open at exit
/// let go of their windows (an in-place edit's dialog) into it.
[[maybe_unused]] const bool hooksInstalled =
    (permanent(), kyWinSetMessageFilter(preTranslate), kyWinSetCreationHook(bindNew), true);

// Tells the user and then throws through Fail, so control doesn't come back to the caller.
void fail(CDataExchange* dx, const std::string& text)
{
  AfxMessageBox(text.c_str(), MB_ICONWARNING);
  dx->Fail();
}

} // namespace

int AfxMessageBox(const char* text, UINT type)
{
  return MessageBox(GetActiveWindow(), text, "kymo", type);
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CDialog, CWnd)

// --- Message maps ----------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
  static const AFX_MSGMAP_ENTRY entries[] = {{}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
  return GetThisMessageMap();
}

BOOL CCmdTarget::OnMessageMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                              LRESULT* result)
{
  // The class's own entries first, then its bases'.
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      // For commands and notices, plain or reflected, the code and the id must fit as well; other
      // messages are matched by their number alone. The id range includes both ends: an entry for
      // 100 to 105 takes 105 but not 106.
      const bool routed = message == WM_COMMAND || message == WM_NOTIFY ||
                          message == WM_REFLECT_BASE + WM_COMMAND ||
                          message == WM_REFLECT_BASE + WM_NOTIFY;
      if (e->nMessage != message ||
          (routed && (e->nCode != code || id < e->nID || id > e->nLastID)))
        continue;
      LRESULT answer = 0;
      // The signature says which member of the entry holds the handler. One without a result
      // leaves the answer at 0, and a notice handler writes its answer through the pointer.
      if (e->nSig == AfxSig_vv)
        (this->*e->vv)();
      else if (e->nSig == AfxSig_lwl)
        answer = (this->*e->lwl)(wParam, lParam);
      else
        (this->*e->nm)(reinterpret_cast<NMHDR*>(lParam), &answer);
      if (result)
        *result = answer;
      // The first entry that fits ends the search, so a class's entry hides one for the same
      // message in its base.
      return TRUE;
    }
  return FALSE;
}

// --- Windows ---------------------------------------------------------------

CWnd::~CWnd()
{
  // A temporary object fails this test and leaves the window alone, as it never owned it.
  if (m_hWnd && permanent().count(m_hWnd) && permanent()[m_hWnd] == this) {
    // The window goes with its object; its last messages find no object.
    const HWND window = m_hWnd;
    UnsubclassWindow();
    Detach();
    ::DestroyWindow(window);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
  const auto it = permanent().find(window);
  return it == permanent().end() || !IsWindow(window) ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND window)
{
  if (!IsWindow(window))
    return nullptr;
  if (CWnd* bound = FromHandlePermanent(window))
    return bound;
  // Any temporary already there will do for a plain CWnd, even one made earlier as a more special
  // type.
  return temporaryFor(
      window, [] { return std::make_unique<CWnd>(); }, [](const CWnd*) { return true; });
}

// Finds or makes an unbound object for a window, owned by the bound object of its parent or,
// failing that, of its top-level window. With neither there is no owner and the answer is null.
// Callers must not keep the pointer: the object is replaced when another type is asked for and
// goes when the owner's window is destroyed.
CWnd* CWnd::temporaryFor(HWND window, std::unique_ptr<CWnd> (*make)(), bool (*fits)(const CWnd*))
{
  CWnd* parent = FromHandlePermanent(::GetParent(window));
  if (!parent)
    parent = FromHandlePermanent(GetAncestor(window, GA_ROOT));
  if (!parent)
    return nullptr;
  auto& temporary = parent->mTemporaries[window];
  if (!temporary || !fits(temporary.get())) {
    temporary = make();
    temporary->m_hWnd = window;
  }
  return temporary.get();
}

BOOL CWnd::Attach(HWND window)
{
  // Keeps the pairing one to one: an object has at most one window, and a window at most one bound
  // object.
  if (m_hWnd || !IsWindow(window) || FromHandlePermanent(window))
    return FALSE;
  m_hWnd = window;
  permanent()[window] = this;
  return TRUE;
}

HWND CWnd::Detach()
{
  const HWND window = std::exchange(m_hWnd, nullptr);
  const auto it = permanent().find(window);
  // The entry goes just when it is this object's own, so detaching a temporary doesn't unbind the
  // window's real object.
  if (it != permanent().end() && it->second == this)
    permanent().erase(it);
  return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
  if (!Attach(window))
    return FALSE;
  // The object is in the map before the procedure is swapped, because kyAfxWndProc looks it up
  // there for each message. PreSubclassWindow comes last, when m_pfnSuper is set and messages can
  // already reach the control's own procedure.
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kyAfxWndProc)));
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
  return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
  if (m_pfnSuper && IsWindow(m_hWnd))
    SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

void kyAfxBindNextWindow(CWnd* window)
{
  nextBound() = window;
}

bool kyAfxChildTemplate(HINSTANCE module, UINT id, QorRmDialogTemplate& out)
{
  if (!kyWinLoadDialogTemplate(module, static_cast<int>(id), out))
    return false;
  // Turns the template of a free-standing dialog into one for a pane: no frame or caption, a child
  // of its parent, and not visible until the caller asks for it. DS_CONTROL lets the Tab key pass
  // through its controls as if they were the parent's.
  out.style = (out.style &
               ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
              WS_CHILD | DS_CONTROL;
  out.x = out.y = 0;
  return true;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* name, DWORD style,
                    const RECT& r, CWnd* parent, UINT id, void* param)
{
  if (m_hWnd)
    return FALSE;
  kyAfxBindNextWindow(this);
  HWND window =
      CreateWindowEx(exStyle, className, name, style, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, parent ? parent->m_hWnd : nullptr,
                     reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, param);
  // The creation hook empties the slot when it binds. If the object is still in it, it must be
  // taken out, or the next unrelated window made on this thread would be bound to it.
  if (nextBound() == this)
    nextBound() = nullptr; // no window was made
  return window != nullptr;
}

namespace {

void sendToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                       BOOL permanentOnly)
{
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Windows no object holds are passed over but their children are not.
    if (!permanentOnly || CWnd::FromHandlePermanent(child))
      ::SendMessage(child, message, wParam, lParam);
    // The handler may have destroyed the child, so it is tested before its own children are
    // walked.
    if (deep && ::IsWindow(child))
      sendToDescendants(child, message, wParam, lParam, deep, permanentOnly);
  }
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                    BOOL permanentOnly) const
{
  sendToDescendants(m_hWnd, message, wParam, lParam, deep, permanentOnly);
}

// Runs messages until EndModalLoop clears mModal, then answers the result given there. The window
// itself is not destroyed here; that is left to the caller.
int CWnd::RunModalLoop(DWORD flags)
{
  mModal = true;
  mModalResult = -1;
  // The handle is copied because handlers may delete the object; after the pump the copy tells
  // whether the members may still be read.
  const HWND self = m_hWnd;
  KyWinModalPump pump;
  pump.what = "window \"" + GetWindowText() + "\"";
  pump.running = [this] { return ContinueModal() != FALSE; };
  // A window may refuse WM_CLOSE or ask the user first. If it is still there and still modal
  // afterwards, the loop is ended with IDCANCEL so that a cancel does take effect.
  pump.cancel = [this, self] {
    ::SendMessage(self, WM_CLOSE, 0, 0);
    if (::IsWindow(self) && ContinueModal())
      EndModalLoop(IDCANCEL);
  };
  pump.idle = [self, flags] {
    if ((flags & MLF_SHOWONIDLE) && !::IsWindowVisible(self))
      ::ShowWindow(self, SW_SHOWNORMAL);
    if (!(flags & MLF_NOIDLEMSG))
      if (HWND parent = ::GetParent(self))
        ::SendMessage(parent, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(self));
    // The parent's WM_ENTERIDLE handler may have closed the window, hence the second test.
    if (!(flags & MLF_NOKICKIDLE) && ::IsWindow(self))
      ::SendMessage(self, WM_KICKIDLE, 0, 0);
  };
  kyWinPumpModal(self, pump);
  // A window destroyed meanwhile may have taken its object along.
  if (!::IsWindow(self))
    return -1;
  mModal = false;
  return mModalResult;
}

BOOL CWnd::ContinueModal()
{
  return mModal;
}

void CWnd::EndModalLoop(int result)
{
  mModalResult = result;
  mModal = false;
}

BOOL CWnd::DestroyWindow()
{
  return m_hWnd && ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
  return FromHandle(::GetDlgItem(m_hWnd, id));
}

CWnd* CWnd::GetParent() const
{
  return FromHandle(::GetParent(m_hWnd));
}

namespace {

BOOL modifyStyleWord(HWND window, int which, DWORD remove, DWORD add, UINT flags)
{
  const auto style = static_cast<DWORD>(::GetWindowLong(window, which));
  // A bit in both masks ends up set, as adding comes after removing. Style 0x5 with 0x1 removed
  // and 0x2 added gives 0x6.
  const DWORD changed = (style & ~remove) | add;
  if (changed == style)
    return FALSE;
  ::SetWindowLong(window, which, static_cast<LONG>(changed));
  // A changed frame style is not drawn until the frame is worked out again; callers pass
  // SWP_FRAMECHANGED for that. The other flags keep size, place, order and activation.
  if (flags)
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
  return modifyStyleWord(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
  return modifyStyleWord(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

int CWnd::SetDlgCtrlID(int id)
{
  return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id)));
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
{
  // A null `after` is HWND_TOP, so the window moves to the top of the order unless the flags hold
  // SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint)
{
  ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
}

void CWnd::ScreenToClient(RECT* r) const
{
  // A RECT is laid out as two points, left-top and right-bottom, so both corners are mapped in one
  // call.
  MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(r), 2);
}

void CWnd::ClientToScreen(RECT* r) const
{
  MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(r), 2);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
  return ::GetWindowPlacement(m_hWnd, placement);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
  return ::SetWindowPlacement(m_hWnd, placement);
}

void CWnd::SetFont(HFONT font, BOOL redraw)
{
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HFONT CWnd::GetFont() const
{
  return reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc)
{
  return ::SetTimer(m_hWnd, id, elapse, proc);
}

// Runs DoDataExchange in one direction: TRUE reads the controls into the members, FALSE fills the
// controls. A refused value arrives as the exception Fail throws and becomes FALSE. Members
// exchanged before the refused one keep their new values.
BOOL CWnd::UpdateData(BOOL save)
{
  CDataExchange dx(this, save);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// Sends each message down one path: commands and notices through OnCommand and OnNotify, colour
// and drawing questions to the child control first, the rest to the message map. What nobody takes
// ends in DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && OnCommand(wParam, lParam))
    return 0;
  LRESULT result = 0;
  if (message == WM_NOTIFY && OnNotify(wParam, lParam, &result))
    return result;
  if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORBTN || message == WM_CTLCOLORSTATIC) &&
      lParam) {
    // A control may choose its own colours: it hears the question first.
    HWND item = reinterpret_cast<HWND>(lParam);
    // Just a direct child with a bound object is asked; for others the question goes on to this
    // window's own map.
    CWnd* control = ::GetParent(item) == m_hWnd ? FromHandlePermanent(item) : nullptr;
    if (control && control->OnChildNotify(message, wParam, lParam, &result))
      return result;
  }
  if (message == WM_DRAWITEM && lParam) {
    // An owner-drawn control may draw itself.
    HWND item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    CWnd* control = ::GetParent(item) == m_hWnd ? FromHandlePermanent(item) : nullptr;
    if (control && control->OnChildNotify(message, wParam, lParam, &result))
      return TRUE;
  }
  // Commands and notices have been through the map already, with their real code and id. Looking
  // them up here with zeros could match the wrong entry.
  if (message != WM_COMMAND && message != WM_NOTIFY &&
      OnMessageMap(message, 0, 0, wParam, lParam, &result))
    return result;
  return DefWindowProc(message, wParam, lParam);
}

namespace {

/// The object of a control this window is the parent of: the one that may take its notices back.
CWnd* ownControl(HWND parent, HWND control)
{
  return control && ::GetParent(control) == parent ? CWnd::FromHandlePermanent(control) : nullptr;
}

} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The control that sent it may take it back first; then the command routing.
  CWnd* control = ownControl(m_hWnd, reinterpret_cast<HWND>(lParam));
  if (control && control->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
    return TRUE;
  // The low word of wParam is the id and the high word the notification code; menu commands carry
  // no control handle in lParam and so come straight here.
  return OnCmdMsg(LOWORD(wParam), static_cast<int>(HIWORD(wParam)), wParam, lParam);
}

BOOL CWnd::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam)
{
  return OnMessageMap(WM_COMMAND, static_cast<UINT>(code), id, wParam, lParam, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header)
    return FALSE;
  CWnd* control = ownControl(m_hWnd, header->hwndFrom);
  if (control && control->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
    return TRUE;
  return OnMessageMap(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), wParam, lParam,
                      result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // The control's own map takes back what it reflects.
  const UINT code =
      message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->code : HIWORD(wParam);
  // Reflected messages are shifted by WM_REFLECT_BASE, so a control's own entry can't be mistaken
  // for one about its children. The id is passed as 0, so a reflected entry for a command or
  // notice has to have 0 in its id range.
  return OnMessageMap(WM_REFLECT_BASE + message, code, 0, wParam, lParam, result);
}

// A subclassed window falls back to the procedure it had before, which is what makes a bound edit
// or button still behave as one. Calling the system default there would lose the control's
// behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  return m_pfnSuper ? CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam)
                    : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
  // Repeats the message being handled with its original parameters, so it has a meaning just while
  // a handler runs.
  return DefWindowProc(mCurrent.message, mCurrent.wParam, mCurrent.lParam);
}

LRESULT kyAfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  CWnd* wnd = CWnd::FromHandlePermanent(window);
  if (!wnd)
    return ::DefWindowProc(window, message, wParam, lParam);
  // Messages nest: a handler that sends another to the same window comes back in here. The outer
  // message is put back afterwards so that Default still works in the outer handler.
  const MSG outer = std::exchange(wnd->mCurrent, MSG{window, message, wParam, lParam, 0, {}});
  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  // The handler may have deleted the object or unbound it, so the map is asked before the pointer
  // is used again.
  if (CWnd::FromHandlePermanent(window) == wnd)
    wnd->mCurrent = outer;
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == wnd) {
    // The window is gone: the object lets go of it and may delete itself.
    wnd->m_pfnSuper = nullptr;
    // WM_NCDESTROY is the last message a window gets. PostNcDestroy has to come after everything
    // else, since an override may delete the object and no member may be touched after it.
    wnd->mTemporaries.clear();
    wnd->Detach();
    wnd->PostNcDestroy();
  }
  return result;
}

// --- Dialogs ---------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

INT_PTR kyAfxDlgProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
  // FALSE leaves a message to the dialog manager. The object sees messages earlier, through
  // kyAfxWndProc, once it is bound.
  if (message != WM_INITDIALOG)
    return FALSE;
  // The object comes with the creation and takes the window's messages from now on.
  auto* dialog = reinterpret_cast<CDialog*>(lParam);
  // Binding happens at WM_INITDIALOG, when the template's controls exist already, so OnInitDialog
  // can reach them. The result of OnInitDialog goes back to the dialog manager: TRUE lets it set
  // the first focus, FALSE keeps a focus set by the override.
  if (!dialog || !dialog->SubclassWindow(window))
    return TRUE;
  return dialog->OnInitDialog();
}

INT_PTR CDialog::DoModal()
{
  return DialogBoxParam(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nIDTemplate),
                        m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, kyAfxDlgProc,
                        reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  // The object travels as the creation parameter and comes back as lParam of WM_INITDIALOG, so it
  // must outlive the window made here.
  return CreateDialogParam(AfxGetResourceHandle(), MAKEINTRESOURCE(templateId),
                           parent ? parent->m_hWnd : nullptr, kyAfxDlgProc,
                           reinterpret_cast<LPARAM>(this)) != nullptr;
}

BOOL CDialog::CreateIndirect(const QorRmDialogTemplate& dialogTemplate, CWnd* parent)
{
  m_pParentWnd = parent;
  return CreateDialogIndirectParam(AfxGetResourceHandle(), dialogTemplate,
                                   parent ? parent->m_hWnd : nullptr, kyAfxDlgProc,
                                   reinterpret_cast<LPARAM>(this)) != nullptr;
}

BOOL CDialog::OnInitDialog()
{
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK()
{
  // A refused value keeps the dialog open, with the focus on the control at fault.
  if (UpdateData(TRUE))
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
  EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
  // WM_NEXTDLGCTL, unlike a plain SetFocus, also keeps the dialog's default button right.
  if (control)
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The maps are asked first, so an entry for IDOK or IDCANCEL in a derived class goes before OnOK
  // and OnCancel.
  if (CWnd::OnCommand(wParam, lParam))
    return TRUE;
  if (HIWORD(wParam) != BN_CLICKED)
    return FALSE;
  if (LOWORD(wParam) == IDOK)
    OnOK();
  else if (LOWORD(wParam) == IDCANCEL)
    OnCancel();
  else
    return FALSE;
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
  return IsDialogMessage(m_hWnd, msg);
}

// --- Data exchange ---------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int id)
{
  // Remembered for Fail and for the DDV functions, which take no id. A check must therefore follow
  // the exchange of its own field directly.
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
  HWND control = PrepareCtrl(id);
  // Set after PrepareCtrl, which clears it.
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail()
{
  if (m_bSaveAndValidate)
    if (HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
      // The user goes back to the value refused, all of it selected.
      ::SendMessage(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
      if (m_bEditLastControl)
        ::SendMessage(control, EM_SETSEL, 0, -1);
    }
  // Thrown in both directions; UpdateData catches it.
  throw CUserException();
}

namespace {

// Reads a whole text as one number, with spaces around it and one leading plus allowed, neither of
// which from_chars takes by itself. " +42 " is read from the 4 to the 2 and gives 42. "12a" stops
// at the a, short of the end, and is refused, as are an empty text and a number too large for the
// type.
template <class T> bool parse(const std::string& text, T& value)
{
  std::size_t start = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  if (start == std::string::npos)
    return false;
  const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
  const char* last = text.data() + end + 1;
  const auto [at, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && at == last;
}

template <class T> void exchangeNumber(CDataExchange* dx, int id, T& value, const char* refusal)
{
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    // Fifteen digits show a double as it was typed: 0.1 stays "0.1", where seventeen would give
    // 0.10000000000000001.
    if constexpr (std::is_floating_point_v<T>)
      std::snprintf(text, sizeof text, "%.15g", value);
    else
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    ::SetWindowText(control, text);
    return;
  }
  // Parsed into a local first, so a refused text leaves the member as it was.
  T read{};
  if (!parse(kyWinText(control), read))
    fail(dx, refusal);
  value = read;
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, int& value)
{
  exchangeNumber(dx, id, value, "Please enter an integer.");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
  exchangeNumber(dx, id, value, "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
  exchangeNumber(dx, id, value, "Please enter a number.");
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = kyWinText(control);
  else
    ::SetWindowText(control, value.c_str());
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
  HWND button = dx->PrepareCtrl(id);
  // Stays -1 when no button of the group is checked.
  if (dx->m_bSaveAndValidate)
    value = -1;
  // The radio buttons (self-drawn ones too) from the first up to the control
  // that starts the next group, disabled and hidden ones counted: a group
  // switched off keeps its index.
  int index = 0;
  do {
    const LRESULT code = ::SendMessage(button, WM_GETDLGCODE, 0, 0);
    // An owner-drawn button doesn't report itself as a radio button, so its style is looked at
    // too. Labels and other controls between the buttons are stepped over without taking an index.
    const bool selfDrawn =
        (code & DLGC_BUTTON) && (::GetWindowLong(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
    if ((code & DLGC_RADIOBUTTON) || selfDrawn) {
      if (!dx->m_bSaveAndValidate)
        ::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      else if (::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
        value = index;
      ++index;
    }
    // The test comes after the step, because the first button usually has WS_GROUP itself. With
    // three buttons and the third checked, the value read is 2.
    button = ::GetWindow(button, GW_HWNDNEXT);
  } while (button && !(::GetWindowLong(button, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
  HWND control = dx->PrepareCtrl(id);
  // No selection reads as -1, and writing -1 clears the selection.
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, std::string& value)
{
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = kyWinText(control);
  } else if (::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.c_str())) == CB_ERR) {
    ::SetWindowText(control, value.c_str()); // a text not in the list stays typed
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(control, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
  // Binds on the first exchange and does nothing on later ones, whichever way the data goes. A
  // missing control, or one bound to another object, makes the exchange fail.
  if (!control.m_hWnd && !control.SubclassWindow(dx->PrepareCtrl(id)))
    dx->Fail();
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum)
{
  // Checks just what the user entered; filling the controls never refuses a value.
  if (dx->m_bSaveAndValidate && (value < minimum || value > maximum))
    fail(dx, "Please enter an integer between " + std::to_string(minimum) + " and " +
                 std::to_string(maximum) + ".");
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum)
{
  if (dx->m_bSaveAndValidate && (value < minimum || value > maximum)) {
    char text[128];
    std::snprintf(text, sizeof text, "Please enter a number between %g and %g.", minimum, maximum);
    fail(dx, text);
  }
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count)
{
  // While filling, the edit control itself is told the limit; on saving, the length is checked
  // again. The length counts bytes, so a multi-byte character counts more than once.
  HWND control = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl);
  if (!dx->m_bSaveAndValidate)
    ::SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
  else if (static_cast<int>(value.size()) > count)
    fail(dx, "Please enter no more than " + std::to_string(count) + " characters.");
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
  if (!m_hWnd)
    return;
  // Without an alternate window the owner is used, and without an owner the whole screen.
  const HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner)
    ::GetWindowRect(owner, &area);
  RECT own{};
  ::GetWindowRect(m_hWnd, &own);
  // Half of the space left over goes on each side: 400 wide in an area from 0 to 1000 starts at
  // 300. A window larger than the area sticks out evenly on both sides.
  const int width = own.right - own.left, height = own.bottom - own.top;
  ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
