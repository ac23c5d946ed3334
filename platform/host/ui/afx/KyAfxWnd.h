// KyAfxWnd.h - windows of the class library: command targets, windows bound
// to their handles (made, attached or subclassed), notifications reflected
// to the control that sent them, dialogs from templates with their modal
// loop, and dialog data exchange whose failure keeps the dialog open with
// the failing control focused.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "KyAfxMenu.h"
#include "KyAfxModule.h"
#include "KyAfxObject.h"
#include "KyAfxString.h"
#include "KyWinCommCtrl.h"
#include "KyWinCommonDialogs.h"
#include "KyWinDialog.h"
#include "QorRmDialogTemplate.h"

class CDataExchange;

/// A message box over the active window, answered by the scripted user.
int AfxMessageBox(const char* text, UINT type = MB_OK);

class CCmdTarget;

/// How a message-map entry's handler is called.
enum AfxSig {
  AfxSig_end = 0,
  AfxSig_vv,       // void (), for commands and control notifications
  AfxSig_lwl,      // LRESULT (WPARAM, LPARAM), for any message
  AfxSig_vNMHDRpl, // void (NMHDR*, LRESULT*), for notifications
};

/// One entry: a message (with a notification code and a range of ids for
/// commands and notifications) and its handler.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage = 0;
  UINT nCode = 0;
  UINT nID = 0;
  UINT nLastID = 0;
  AfxSig nSig = AfxSig_end;
  void (CCmdTarget::*vv)() = nullptr;
  LRESULT (CCmdTarget::*lwl)(WPARAM, LPARAM) = nullptr;
  void (CCmdTarget::*nm)(NMHDR*, LRESULT*) = nullptr;
};

/// A class's entries and the map of its base, searched after it.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

/// Messages a control takes back from its parent carry this mark in a map.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
public:
  /// The handler of a message in the class's map or its bases' maps; false when none.
  BOOL OnMessageMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                    LRESULT* result);

protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
  static const AFX_MSGMAP* GetThisMessageMap();                                                    \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
  const AFX_MSGMAP* theClass::GetMessageMap() const                                                \
  {                                                                                                \
    return GetThisMessageMap();                                                                    \
  }                                                                                                \
  const AFX_MSGMAP* theClass::GetThisMessageMap()                                                  \
  {                                                                                                \
    using ThisClass = theClass;                                                                    \
    using TheBaseClass = baseClass;                                                                \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
  {                                                                                                \
  }                                                                                                \
  }                                                                                                \
  ;                                                                                                \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                       \
  return &map;                                                                                     \
  }

// A handler of the class, seen as one of the command target it derives from.
#define KY_AFX_VV(fn) .vv = static_cast<void (CCmdTarget::*)()>(&ThisClass::fn)
#define KY_AFX_LWL(fn) .lwl = static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(&ThisClass::fn)
#define KY_AFX_NMHDR(fn) .nm = static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::fn)
#define KY_AFX_ENTRY(message, code, id, last, sig, handler)                                        \
  {.nMessage = (message),                                                                          \
   .nCode = static_cast<UINT>(code),                                                               \
   .nID = static_cast<UINT>(id),                                                                   \
   .nLastID = static_cast<UINT>(last),                                                             \
   .nSig = (sig),                                                                                  \
   handler},

#define ON_MESSAGE(message, fn) KY_AFX_ENTRY(message, 0, 0, 0, AfxSig_lwl, KY_AFX_LWL(fn))
#define ON_COMMAND(id, fn) KY_AFX_ENTRY(WM_COMMAND, 0, id, id, AfxSig_vv, KY_AFX_VV(fn))
#define ON_CONTROL(code, id, fn) KY_AFX_ENTRY(WM_COMMAND, code, id, id, AfxSig_vv, KY_AFX_VV(fn))
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_NOTIFY(code, id, fn)                                                                    \
  KY_AFX_ENTRY(WM_NOTIFY, code, id, id, AfxSig_vNMHDRpl, KY_AFX_NMHDR(fn))
#define ON_NOTIFY_REFLECT(code, fn)                                                                \
  KY_AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0xFFFF, AfxSig_vNMHDRpl, KY_AFX_NMHDR(fn))
#define ON_CONTROL_REFLECT(code, fn)                                                               \
  KY_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFF, AfxSig_vv, KY_AFX_VV(fn))

/// Flags of a window's modal loop: no WM_ENTERIDLE to the parent, no
/// WM_KICKIDLE to the window, the window shown once the loop is idle.
inline constexpr DWORD MLF_NOIDLEMSG = 0x0001;
inline constexpr DWORD MLF_NOKICKIDLE = 0x0002;
inline constexpr DWORD MLF_SHOWONIDLE = 0x0004;
/// The class library's idle messages: the loop is idle; update your commands' state.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_KICKIDLE = 0x036A;

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
public:
  CWnd() = default;
  /// Destroys a window still bound to it.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  /// The object bound to a handle; null for handles no object holds.
  static CWnd* FromHandlePermanent(HWND window);
  /// The bound object, else one the window's parent keeps for the handle.
  static CWnd* FromHandle(HWND window);
  /// As FromHandle, as an object of the control class T; null when the handle
  /// is bound to an object of another class.
  template <class T> static T* FromHandleAs(HWND window)
  {
    if (!IsWindow(window))
      return nullptr;
    if (CWnd* bound = FromHandlePermanent(window))
      return dynamic_cast<T*>(bound);
    return static_cast<T*>(temporaryFor(
        window, [] { return std::unique_ptr<CWnd>(new T); },
        [](const CWnd* made) { return dynamic_cast<const T*>(made) != nullptr; }));
  }

  BOOL Attach(HWND window);
  HWND Detach();
  /// Binds to a window and takes its messages first; the old procedure gets the rest.
  BOOL SubclassWindow(HWND window);
  /// Told once the object holds its window, before the window's next message.
  virtual void PreSubclassWindow() {}
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  /// Makes the window bound to this object from its first message on;
  /// `param` reaches WM_CREATE.
  BOOL CreateEx(DWORD exStyle, const char* className, const char* name, DWORD style,
                const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL DestroyWindow();

  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  void SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }
  std::string GetWindowText() const { return kyWinText(m_hWnd); }
  void GetWindowText(CString& text) const { text = kyWinText(m_hWnd); }
  CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
  CMenu* GetSystemMenu(BOOL revert) const
  {
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
  }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  /// Centres the window over its owner, or the screen when it has none.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  /// Gives the window another control id; answers the one before.
  int SetDlgCtrlID(int id);
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
  void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
  void ScreenToClient(RECT* rect) const;
  void ClientToScreen(RECT* rect) const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  void SetFont(HFONT font, BOOL redraw = TRUE);
  HFONT GetFont() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  void SetDlgItemText(int id, const char* text) { ::SetDlgItemText(m_hWnd, id, text); }
  std::string GetDlgItemText(int id) const { return kyWinText(::GetDlgItem(m_hWnd, id)); }

  /// Sends to every child (and with `deep` their children); `permanentOnly`
  /// skips windows no object is bound to.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL deep = TRUE, BOOL permanentOnly = FALSE) const;
  /// Runs the window modally until EndModalLoop (MLF_* flags); the result
  /// given there. Unanswered by the scripted user, the window is closed and
  /// the loop ends with IDCANCEL.
  int RunModalLoop(DWORD flags = 0);
  /// Whether the modal loop goes on.
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);

  /// Moves data between the controls and the members (`save`: from the
  /// controls); false when a value is refused, the dialog staying as it is.
  BOOL UpdateData(BOOL save = TRUE);

  /// Sees a message before it is dispatched; true keeps it from its window.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  /// A command; the sending control may take it back first (reflection).
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  /// A notification; the sending control may take it back first (reflection).
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  /// A command or control notice after reflection: the message map.
  virtual BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam);
  /// A control's own notification, reflected from its parent; true when handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void DoDataExchange(CDataExchange* dx);
  /// The last message a window gets; a window that made itself may delete itself here.
  virtual void PostNcDestroy() {}

protected:
  /// The window's previous procedure for messages not taken.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();

private:
  friend LRESULT kyAfxWndProc(HWND, UINT, WPARAM, LPARAM);
  /// The object the window's parent keeps for the handle, made anew unless it fits.
  static CWnd* temporaryFor(HWND window, std::unique_ptr<CWnd> (*make)(),
                            bool (*fits)(const CWnd*));
  WNDPROC m_pfnSuper = nullptr;
  MSG mCurrent;
  bool mModal = false;
  int mModalResult = -1;
  /// Objects standing for child windows no object holds, freed with this one.
  mutable std::map<HWND, std::unique_ptr<CWnd>> mTemporaries;
};

LRESULT kyAfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// The next window made on this thread is bound to `window` before its first message.
void kyAfxBindNextWindow(CWnd* window);
/// A template of a resource module made a child's: no frame, caption or
/// popup style, at the origin; false when there is none.
bool kyAfxChildTemplate(HINSTANCE module, UINT id, QorRmDialogTemplate& out);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  /// Runs the dialog until it ends; its result, or -1 when it can't be made.
  virtual INT_PTR DoModal();
  /// A modeless dialog.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const QorRmDialogTemplate& dialogTemplate, CWnd* parent);
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
  /// Fills the controls from the members; true lets the dialog choose the focus.
  virtual BOOL OnInitDialog();
  /// Takes the controls' data and ends the dialog, or keeps it open when a value is refused.
  virtual void OnOK();
  virtual void OnCancel();
  void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* control);
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
  void SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
  UINT GetTemplateId() const { return m_nIDTemplate; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  CDialog() = default;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

private:
  friend INT_PTR kyAfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

/// The dialog procedure of the class library's dialogs: binds the object given
/// at creation to its window, then lets the object's procedure take everything.
INT_PTR kyAfxDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Thrown by a data exchange that refused a value; the dialog stays open.
class CUserException : public std::runtime_error {
public:
  CUserException() : std::runtime_error("a value was refused") {}
};

/// Thrown when a resource the class library needs (a window class, a
/// picture) can't be had.
class CResourceException : public std::runtime_error {
public:
  CResourceException() : std::runtime_error("a resource could not be had") {}
};

class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
  /// The control of an id, remembered as the one a failure focuses.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  /// Focuses the last control (its text all selected) and gives up the exchange.
  [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
/// The index of the checked button of the group starting at `id`; -1 when none is.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
/// Binds a control object to its dialog item, once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
/// Loading limits the edit's text; saving refuses a longer one.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count);
