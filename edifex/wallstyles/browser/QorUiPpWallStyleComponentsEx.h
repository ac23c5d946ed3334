// QorUiPpWallStyleComponentsEx.h - the components page of a wall style: a
// splitter with the style's preview pane and the component grid, buttons that
// add, remove, move and offset components through the page's document, the
// AutoOffset switch and the step of the offset buttons. The document writes
// into the style as the user works; the page keeps its pane sizes, the
// switch and the step in the registry.
#pragma once
#include <memory>
#include <string>

#include "QorEditBoxDist.h"
#include "QorUiButtons.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiPp.h"

class QorChildSplitterFrame;
class QorUiDlgWallStyleBrowser;

class QorUiPpWallStyleComponentsEx : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpWallStyleComponentsEx)
public:
  static constexpr UINT kTemplate = 2804;
  enum Control : int {
    kFrame = 3378,
    kAdd = 1177,
    kRemove = 1228,
    kMoveUp = 1213,
    kMoveDown = 1212,
    kBrowser = 1185,
    kAutoOffset = 1515,
    kStepLabel = 7074,
    kIncrease = 1260,
    kDecrease = 1259,
    kIncrement = 2296,
  };
  /// The Increment box's accepted change.
  static constexpr UINT kIncrementChanged = 3024;

  QorUiPpWallStyleComponentsEx();
  ~QorUiPpWallStyleComponentsEx() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Keeps the first wall style; other objects are ignored.
  void loadFromObject(KyDbObject* object) override;
  /// Writes nothing: the document changed the style already.
  void applyToObject(KyDbObject* object) override;
  std::string defaultSectionName() const override { return "WallStyleComponentPropPage"; }
  void persistSettings(bool load, int reason) override;

  virtual QorUiDocWallStyleCompBase& document() { return mDocument; }
  virtual bool initDocument();

  QorChildSplitterFrame* frame() const { return mFrame; }
  /// The browser beside the sheet while the toggle is down; null otherwise.
  QorUiDlgWallStyleBrowser* browser() const { return mBrowser.get(); }
  /// The browser's caption closed it: its settings saved, it goes and the toggle is released.
  void onBrowserClosed();
  double increment() const { return mIncrement; }
  bool autoOffset() const { return mAutoOffset; }

private:
  bool setUpPanes();
  void takePaneSizes();
  void setDefaultIncrement();
  void showFallback();
  void openBrowser();
  void closeBrowser();
  /// The browser shows each change the page makes.
  void refreshBrowser();

  QorUiButtonIcon mAddButton, mRemoveButton, mMoveUpButton, mMoveDownButton, mBrowserButton;
  CButton mAutoOffsetBox;
  QorUiButtonIcon mIncreaseButton, mDecreaseButton;
  QorEditBoxDist mIncrementBox;
  // The style as the sheet gave it: it may be closed before the page opens
  // and when it closes, so only its id and drawing are kept.
  KyDbObjectId mStyleId;
  KyDbDatabase* mDatabase = nullptr;
  QorUiDocWallStyleCompBase mDocument;
  QorChildSplitterFrame* mFrame = nullptr;
  CWnd mFallback;
  int mPaneWidth = -1, mPaneHeight = -1;
  int mPaneWidthMin = 0, mPaneHeightMin = 0;
  bool mAutoOffset = false;
  double mIncrement = 0.0;
  std::unique_ptr<QorUiDlgWallStyleBrowser> mBrowser;
};
