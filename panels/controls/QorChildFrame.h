// QorChildFrame.h - frame windows made in place of a placeholder control of
// a dialog, hosting a view, or a splitter of views. Frames live on the heap
// and delete themselves with their windows; the static creators delete what
// they made when it could not be placed.
#pragma once
#include "KyAfxFrame.h"
#include "QorSplitterWnd.h"

/// A frame of the window class "QorChildFrame30" hosting one view.
class QorChildFrame : public CFrameWnd {
  DECLARE_DYNCREATE(QorChildFrame)
public:
  /// Registers the frame's window class; throws CResourceException when it can't.
  QorChildFrame();

  /// The frame's window, its client area made for a view of the class.
  virtual BOOL create(const char* name, DWORD style, const RECT& rect, CWnd* parent,
                      const CRuntimeClass* viewClass);
  /// A new frame object of the class; null (nothing left) when the class
  /// makes no frame of this family.
  static QorChildFrame* createFrameObject(const CRuntimeClass* frameClass);
  /// Destroys the dialog's control of that id and makes the frame in its
  /// place, taking its id; false when the frame, the dialog or the control
  /// is missing or the frame can't be made.
  static bool replaceDialogControl(QorChildFrame* frame, CWnd* dialog, UINT controlId,
                                   const char* name, const CRuntimeClass* viewClass);
  /// A frame of the class for the dialog's control: placed now when asked
  /// (null, the frame deleted, when that fails); otherwise the frame object
  /// not yet made a window, for the caller to place.
  static QorChildFrame* createInDialog(const CRuntimeClass* frameClass, CWnd* dialog,
                                       UINT controlId, const char* name, bool createNow,
                                       const CRuntimeClass* viewClass);
  static QorChildFrame* createChildFrameInDialog(CWnd* dialog, UINT controlId, const char* name,
                                                 const CRuntimeClass* viewClass);
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

protected:
  /// Places the frame for a creator that deletes it itself when placing fails.
  static bool place(QorChildFrame* frame, CWnd* dialog, UINT controlId, const char* name,
                    const CRuntimeClass* viewClass);

private:
  bool mPlacing = false;
};

/// A child frame whose client area is a splitter of one of its layouts.
class QorChildSplitterFrame : public QorChildFrame {
  DECLARE_DYNCREATE(QorChildSplitterFrame)
public:
  static const char* className() { return "QorChildSplitterFrame"; }
  /// A split frame of the layout type in place of the dialog's control;
  /// null (nothing left behind) when it can't be placed.
  static QorChildSplitterFrame* createInDialog(CWnd* dialog, int layoutType, UINT controlId,
                                               const char* name, const CRuntimeClass* viewClass);
  QorSplitterWnd& splitter() { return mSplitter; }
  int layoutType() const { return mLayoutType; }

  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorSplitterWnd mSplitter;
  int mLayoutType = 1;
};
