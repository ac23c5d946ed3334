// KyWinDialog.h - dialogs from templates: creating them, the modal loop,
// the dialog manager's keyboard (Tab order, default button, Enter, Escape,
// arrow keys in groups) and the helpers on dialog items.
#pragma once
#include <functional>
#include <string>

#include "KyWinUser.h"

struct QorRmDialogTemplate;

/// A resource id where a name is expected.
inline const char* MAKEINTRESOURCE(int id)
{
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const char* name)
{
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

/// The handle of a module's window resources in a language (see
/// QorRmResourceModule); null when the module has none.
HINSTANCE kyWinResourceModule(const char* module, const char* language = "enu");
/// The module name of such a handle; empty for an unknown one.
std::string kyWinResourceModuleName(HINSTANCE module);

HWND CreateDialogParam(HINSTANCE module, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE module, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE module, const QorRmDialogTemplate& dialogTemplate,
                               HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParam(HINSTANCE module, const QorRmDialogTemplate& dialogTemplate,
                               HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

/// A module's dialog template by id; false (and a report) when there is none.
bool kyWinLoadDialogTemplate(HINSTANCE module, int id, QorRmDialogTemplate& out);

/// The template id a dialog was made from; 0 for other windows.
int kyWinDialogTemplateId(HWND window);

/// What a modal loop asks of the scripted user when it has nothing to do:
/// `act` performs one scripted action for the dialog and answers whether it
/// did; `unanswered` hears that the loop ends cancelled for want of one;
/// `answerWaits` tells that the next action answers a message box or common
/// dialog still to come, which a loop beside a modeless window leaves for it.
struct KyWinModalHooks {
  std::function<bool(HWND)> act;
  std::function<void(const std::string&)> unanswered;
  std::function<bool()> answerWaits;
};
void kyWinSetModalHooks(KyWinModalHooks hooks);
/// Runs a modal loop until the dialog ends; never waits for anything that
/// can't happen: with no message, no action and no timer left (or a timer
/// only: 100 idle steps) it ends the dialog as if cancelled and says so.
INT_PTR kyWinRunModalLoop(HWND dialog);

/// What a modal loop over any window needs: whether it still runs, what is
/// done when it is idle, how it ends cancelled for want of a scripted action,
/// and the name it is reported by then.
struct KyWinModalPump {
  std::string what;
  std::function<bool()> running;
  std::function<void()> cancel;
  std::function<void()> idle;
  /// The dialog manager's keys (Tab, Enter, Escape) act on the window.
  bool dialogKeys = false;
  /// Sees each message first; true when it has handled (or dropped) it.
  std::function<bool(MSG&)> filter;
  /// The script's next line is no action for the window: leave the pump
  /// quietly instead of cancelling (a prompt beside a modeless window reads
  /// the command line then).
  bool leaveWhenUnanswered = false;
};
/// Dispatches messages, scripted actions and due timers while the window
/// exists and the pump runs; never waits for anything that can't happen.
void kyWinPumpModal(HWND window, const KyWinModalPump& pump);
/// The innermost running modal loop's filter sees the message, whoever
/// pumps it (the scripted user's actions pump their own messages); true
/// when the filter handled it.
bool kyWinModalFilter(MSG& msg);
