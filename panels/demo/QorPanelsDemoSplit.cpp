// QorPanelsDemoSplit.cpp - the split-view dialog of the demonstration.
#include "QorPanelsDemoSplit.h"

#include "KyAfxFrame.h"
#include "KyAfxModule.h"
#include "KyWinPaint.h"
#include "QorChildFrame.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorSplitterBar.h"
#include "QorSplitterTab.h"

namespace {

// Shows a modeless dialog with a splitter frame: one sketch view in the first pane and two tabbed
// ones in the second. A splitter bar divides the frame from the notes control, and its ratio is
// restored at opening and saved whenever the bar reports a move. The dialog object is allocated on
// the heap and deletes itself with its window, so the rest of the code keeps just the window
// handle. Showing it again activates the window that is already open.
constexpr const char* kSplitModule = "QorPanelsDemo";
constexpr int kSplitTemplate = 160;
constexpr UINT kFramePlaceholder = 1601;
constexpr UINT kNotes = 1602;
constexpr UINT kBar = 1603;
constexpr int kPlanText = 160;
constexpr const char* kSettingsKey = "SplitViews";
constexpr const char* kRatioValue = "Ratio";

std::string splitText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, kSplitModule, id);
  return text;
}

/// A view that says what it shows over a simple drawing of it.
class QorDemoSketchView : public CView {
  // The frame and the tabs create views from the runtime class, which needs this macro and its
  // counterpart below.
  DECLARE_DYNCREATE(QorDemoSketchView)
public:
  void OnDraw(CDC* dc) override
  {
    RECT client;
    GetClientRect(&client);
    ::FillRect(*dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    const int id = GetDlgCtrlID();
    // The plan sits in the first pane; tab pages count from their first id.
    const int tab = id - static_cast<int>(kQorSplitterTabFirstViewId);
    // The first tab gives 1 and the second 2, loading texts 161 and 162; another id gives 0 and
    // text 160.
    const int which = tab == 0 || tab == 1 ? 1 + tab : 0;
    const std::string title = splitText(static_cast<unsigned>(kPlanText + which));
    ::SetBkMode(*dc, TRANSPARENT);
    ::TextOut(*dc, 6, 4, title.c_str(), static_cast<int>(title.size()));
    // In a client area of 500 by 600 the box runs from 100, 200 to 400, 500. The lines above it
    // meet at 250, 50, half the box's height over its top.
    const RECT sketch = {client.right / 5, client.bottom / 3, client.right * 4 / 5,
                         client.bottom * 5 / 6};
    ::FrameRect(*dc, &sketch, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::MoveToEx(*dc, sketch.left, sketch.top, nullptr);
    ::LineTo(*dc, (sketch.left + sketch.right) / 2, sketch.top - (sketch.bottom - sketch.top) / 2);
    ::LineTo(*dc, sketch.right - 1, sketch.top);
  }
};

IMPLEMENT_DYNCREATE(QorDemoSketchView, CView)

class QorDemoSplitDialog : public CDialog {
public:
  explicit QorDemoSplitDialog(QorRegistryInfo* settings)
      : CDialog(kSplitTemplate), mSettings(settings)
  {
  }
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    QorChildSplitterFrame* frame = QorChildSplitterFrame::createInDialog(
        this, 1, kFramePlaceholder, "Views", RUNTIME_CLASS(QorDemoSketchView));
    if (!frame)
      return TRUE;
    QorSplitterWnd& splitter = frame->splitter();
    splitter.replacePaneView(0, RUNTIME_CLASS(QorDemoSketchView), false);
    putTabsInSecondPane(splitter);
    const RECT none = {0, 0, 0, 0};
    if (mBar.create(WS_CHILD | WS_VISIBLE, none, this, kBar, false)) {
      // The bar has to know its two neighbours before a stored ratio can be applied to them.
      mBar.attach(frame, GetDlgItem(static_cast<int>(kNotes)));
      mBar.restoreRatio(mSettings, kSettingsKey, kRatioValue);
    }
    return TRUE;
  }
  // The base version would call EndDialog, which hides a modeless dialog without destroying it.
  void OnCancel() override { DestroyWindow(); }
  // The last call for the window, and so the place to free the object made in qorDemoShowSplit.
  void PostNcDestroy() override { delete this; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == kQorSplitterBarMoved)
      mBar.saveRatio(mSettings, kSettingsKey, kRatioValue);
    return CDialog::WindowProc(message, wParam, lParam);
  }

private:
  /// The second pane's placeholder gives way to tabs over two views.
  static void putTabsInSecondPane(QorSplitterWnd& splitter)
  {
    // The tab window takes the id of the pane's place, by which the splitter finds its panes; the
    // placeholder holding that id must go first.
    const UINT id = static_cast<UINT>(splitter.IdFromRowCol(0, 1));
    if (CWnd* placeholder = splitter.GetPane(0, 1))
      placeholder->DestroyWindow();
    auto* tabs = new QorSplitterTab; // deletes itself with its window in a pane
    const RECT none = {0, 0, 0, 0};
    if (!tabs->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, &splitter, id)) {
      // With no window to trigger its self-deletion, the object is freed by hand.
      delete tabs;
      return;
    }
    tabs->addViewTab(splitText(kPlanText + 1).c_str(), RUNTIME_CLASS(QorDemoSketchView), nullptr);
    tabs->addViewTab(splitText(kPlanText + 2).c_str(), RUNTIME_CLASS(QorDemoSketchView), nullptr);
  }
  // Borrowed, and used at each bar move, so it must outlive the dialog.
  QorRegistryInfo* mSettings;
  QorSplitterBar mBar;
};

HWND gSplitDialog = nullptr;

} // namespace

void qorDemoShowSplit(QorRegistryInfo* settings)
{
  if (::IsWindow(gSplitDialog)) {
    ::SetActiveWindow(gSplitDialog);
    return;
  }
  // Makes the module's resources current, so that the dialog template is found there.
  AFX_MANAGE_STATE(kyAfxModuleState(kSplitModule));
  auto* dialog = new QorDemoSplitDialog(settings);
  if (!dialog->Create(kSplitTemplate)) {
    delete dialog;
    return;
  }
  dialog->ShowWindow(SW_SHOW);
  gSplitDialog = dialog->m_hWnd;
}

void qorDemoCloseSplit()
{
  // The user may have closed the dialog already, which leaves the stored handle set; IsWindow
  // tells the two cases apart.
  if (::IsWindow(gSplitDialog))
    ::DestroyWindow(gSplitDialog);
  gSplitDialog = nullptr;
}
