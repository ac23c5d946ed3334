// QorEditBox.h - the value edit boxes of dialogs and pages: the typed text
// is checked when the user commits it (Enter, Tab, or leaving the box for
// another control), refused text keeps the focus, a multiple selection shows
// "*VARIES*", and dialog data exchange checks once more on OK.
#pragma once
#include <string>

#include "KyAfxControls.h"

/// The mixed value of a multiple selection, as shown and as typed.
inline constexpr const char* qorVariesText = "*VARIES*";
inline constexpr const char* qorVariesWord = "VARIES";
/// True for either mixed-value word, in any case.
bool qorIsVariesText(const std::string& text);

class QorEditBox : public CEdit {
public:
  explicit QorEditBox(const char* label);

  bool allowVaries = false;
  bool varies = false;
  bool allowEmpty = false;
  bool empty = false;
  std::string label;
  bool valueChanged = false;
  /// Sent to the parent after a committed change (wParam: the box's id,
  /// lParam: its window); 0 sends nothing.
  UINT notifyMessage = 0;
  bool escapeCancels = true;
  /// Another button that, like OK, checks the data itself (a wizard's
  /// Back): leaving the box for it keeps the typed text for that check.
  int commitButton = 0;
  bool notifyModifyDialog = true;

  /// Reads the text of `source` (the box when null), checks it and stores the value.
  virtual bool validateText(CWnd* source, bool showMessages) = 0;
  /// Writes the value (or the mixed-value word) into `target` (the box when null).
  virtual void showValue(CWnd* target) = 0;
  /// The value given in the drawing; the prompt's status (3 when a value came).
  virtual int pickInDrawing() = 0;
  /// Edits the value in a box of its own over `rect` of the parent until the
  /// user ends it: 1 when the value was taken, 2 when the edit was cancelled.
  /// A click in `companion` (the list or grid the box edits for) ends a valid
  /// edit and then takes effect there. The caller destroys the box after.
  virtual int runInPlace(CWnd* parent, const RECT& rect, CWnd* companion);

  bool isValueChanged() const { return (allowVaries && varies) ? false : valueChanged; }
  bool setNotifyModifyDialog(bool on) { return notifyModifyDialog = on; }
  /// Typing marks the object-modify dialog the box is in as modified.
  void markParentModified();
  static bool isCommitButton(HWND window);
  static bool isCancelButton(HWND window);
  void moveFocus(WPARAM key);

  static constexpr int kApplyId = 0x3021;
  static constexpr int kInPlaceId = 5000;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void commit(WPARAM key);
  void commitOnFocusLoss(HWND newFocus);
  void notifyParent();
  bool inPlaceMessage(MSG& msg, CWnd* companion, int& result);
  bool inPlaceClick(const MSG& msg, CWnd* companion, int& result);
};

/// Binds the control to the box and moves its value: shown on loading,
/// checked with messages on saving (a disabled box is left alone), the
/// exchange failing with the focus on the box when the text is refused.
void qorDdxEditBox(CDataExchange* dx, int id, QorEditBox& box);
