// QorUiDlgChild.h - small dialogs embedded in a page over a placeholder, one
// shown at a time: the child behaves as a control area of its parent (Alt
// and the system hot key give the focus back, Ctrl+Tab leaves it, Escape
// ends a hosting product dialog, and each command makes such a dialog save
// its data), and the handler that creates the children inside the page and
// switches the shown one, handing the data over.
#pragma once
#include "QorUiDlgBase.h"

class QorUiDlgChild : public QorUiDlgBase {
  DECLARE_DYNAMIC(QorUiDlgChild)
public:
  QorUiDlgChild(QorAppKpx* application, UINT templateId, CWnd* parent = nullptr);
  ~QorUiDlgChild() override;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Whenever the child draws its static controls the keyboard is looked
  /// at: Ctrl+Tab gives the focus to the parent, Escape ends a parent
  /// product dialog.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The menu key and the system hot key give the focus to the parent, so
  /// that its menu and mnemonics work.
  void onSysCommand(UINT id, LPARAM lParam);

private:
  /// The parent as a product dialog; null for another window (a page).
  QorUiDlgBase* productParent() const;
};

/// Owned by the page; neither owns nor deletes the children.
class QorUiChildHandler {
public:
  /// Neither window is owned; the placeholder's rectangle is where a child shows.
  QorUiChildHandler(CWnd* parent, CWnd* placeholder);
  virtual ~QorUiChildHandler();

  /// Creates the child's window in the parent when it has none, hidden and a
  /// tab stop; false for a child without a template or owning application.
  bool prepareChild(QorUiDlgChild* child);
  /// Saves and hides the old child, then shows the new one over the
  /// placeholder with its data loaded: true. Without a new one the old one is
  /// shown again with its data reloaded: false.
  bool switchChild(QorUiDlgChild* oldChild, QorUiDlgChild* newChild);
  /// The child's window under the new parent (none for null); the previous parent.
  static CWnd* setParentWindow(QorUiDlgChild* child, CWnd* newParent);

private:
  CWnd* mParent;
  CWnd* mPlaceholder;
};
