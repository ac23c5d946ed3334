// QorUiCtrlToolTip.h - the tooltip of the family's dialogs, pages, worksheets
// and viewers: controls, dialog items and rectangles registered as tools; the
// owner's answers to the tooltip's text requests in either character form;
// the full text of list items whose labels are cut off.
#pragma once

#include <functional>
#include <string>

#include "KyAfxControls.h"
#include "KyWinCommCtrl.h"

class CListCtrl;

class QorUiCtrlToolTip : public CToolTipCtrl {
public:
  QorUiCtrlToolTip() = default;
  QorUiCtrlToolTip(const QorUiCtrlToolTip&) = delete;
  QorUiCtrlToolTip& operator=(const QorUiCtrlToolTip&) = delete;

  /// The control becomes a tool of the tooltip, showing `text`, or without
  /// one the control's window text as it is now. FALSE for a null control.
  BOOL addTool(CWnd* control, const char* text = nullptr);
  /// The dialog's item becomes a tool whose requests go to the dialog
  /// (`LPSTR_TEXTCALLBACK` asks it for the text). FALSE for a null dialog.
  BOOL addDlgItemTool(CWnd* dialog, int itemId, const char* text);
  /// A rectangle of the window becomes tool `toolId`, told to the window's
  /// parent. FALSE for a null window.
  BOOL addRectTool(CWnd* window, UINT_PTR toolId, const RECT& rect, const char* text);

  /// The request shows `text`, which must outlive it.
  static void setDispText(NMTTDISPINFOA* request, const char* text);
  /// The request shows string `stringId` of the module; nothing without a module.
  static void setResourceText(NMTTDISPINFOA* request, HINSTANCE module, UINT stringId);
  /// Answers a narrow or a wide text request with `text`, kept until the
  /// next request; the text handed out.
  const void* answerNeedText(const std::string& text, NMHDR* request);
  /// The id of the tool a narrow or wide text request asks about: the
  /// control id of its window when the request names a window.
  static UINT requestedToolId(const NMHDR* request);
  /// Answers a text request from texts "Status line\nTip" by tool id: ids
  /// below 10 are answered with no text. False, and nothing given, when
  /// `texts` has nothing for the id.
  bool answerTipById(NMHDR* request, const std::function<std::string(UINT)>& texts);
  /// A resource text "Status line\nTip" keeps only its tip, the part after
  /// the first line feed; a text without one stays whole.
  static void stripToTip(std::string& text);
  /// For a request about a list: the item under the cursor shows its column's
  /// full text when its label is wider than the window; otherwise the tip is
  /// popped. True when the text was handed out.
  bool needListItemText(NMHDR* request, CWnd* window, CListCtrl* list, int column);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// The window under the point as the tooltip finds it; a move onto
  /// another item of the remembered list pops the tip first, so that the
  /// next item is asked for its own text.
  LRESULT onWindowFromPoint(WPARAM wParam, LPARAM lParam);
  BOOL addToolInfo(TOOLINFO& info, const char* text);

  std::string mText;
  HWND mList = nullptr; // the list whose item text was handed out last
  int mItem = -1;
  std::u16string mWideText;
};
