// QorUiDlgWallStyleBrowser.h - the modeless wall style browser that the
// components page opens beside the wall style sheet: the drawings' tree,
// the style list or component grid, and the preview, three panes of one
// splitter over the browser's document, under a toolbar. It keeps its place,
// size, pane sizes and list mode in the section "WallStyleBrowser".
#pragma once
#include "KyDbObjectId.h"
#include "QorUiDlgBase.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiToolbarWallStyleBrowser.h"

class QorChildSplitterFrame;

class QorUiDlgWallStyleBrowser : public QorUiDlgBase {
  DECLARE_DYNAMIC(QorUiDlgWallStyleBrowser)
public:
  static constexpr UINT kTemplate = 2004, kFrame = 3378;
  static constexpr UINT kTimer = 1, kTimerPeriod = 200;
  static constexpr UINT kOpenDrawing = 6924, kCopy = 6919;

  QorUiDlgWallStyleBrowser(CWnd* owner, KyDbDatabase* database, KyDbObjectId style);
  ~QorUiDlgWallStyleBrowser() override;

  /// At the remembered place and size; 300 x 300 at the top left the first time.
  virtual bool create();
  virtual bool createAt(int x, int y, int width, int height, int flags);
  virtual QorUiDocWallStyleCompBase& document() { return mDocument; }
  virtual void initDocument();
  void refreshDocument() { mDocument.notifyStyleReloaded(); }
  /// Modes 0 to 3 for the toolbar and the list together; others do nothing.
  void setListMode(int mode);

  void defaultSectionName(std::string& out) const override { out = "WallStyleBrowser"; }
  void loadOrSavePosition(bool load, int reason) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorChildSplitterFrame* frame() const { return mFrame; }
  QorUiToolbarWallStyleBrowser& toolbar() { return mToolbar; }
  /// The pane sizes as last loaded or saved: width, height, right pane height.
  int paneWidth() const { return mPaneWidth; }
  int paneHeight() const { return mPaneHeight; }
  int rightPaneHeight() const { return mRightPaneHeight; }

private:
  bool setUpPanes();
  void showMessageInstead();
  void moveMessageBelowBar();
  void layOut();
  void onTimer();
  /// The four view modes offered under the dropped view-mode button.
  void viewModeMenu(const NMTOOLBAR& drop);
  /// A tip of one of the dialog's windows, shown under its middle; false leaves it to the base.
  bool onToolTipText(NMHDR* request, LRESULT& result);
  void enableWithOwner(bool enable);
  void takePaneSizes();

  QorUiDocWallStyleCompBase mDocument;
  QorChildSplitterFrame* mFrame = nullptr;
  CWnd mMessage;
  KyDbDatabase* mDatabase;
  KyDbObjectId mStyle;
  int mPaneWidth = -1, mPaneHeight = -1, mRightPaneHeight = -1;
  int mPaneWidthMin = 0, mPaneHeightMin = 0, mRightPaneHeightMin = 0;
  int mBrowserWidth = -1, mBrowserHeight = -1;
  QorUiToolbarWallStyleBrowser mToolbar;
  int mBrowserX = 0, mBrowserY = 0;
  int mCreateWidth = 300, mCreateHeight = 300;
  int mCreateFlags = SWP_NOZORDER;
  CWnd* mOwner;
  int mListMode = 3;
  /// What the timer last gave the view-mode buttons (a new bar has them enabled).
  bool mModeButtonsEnabled = true;
};
