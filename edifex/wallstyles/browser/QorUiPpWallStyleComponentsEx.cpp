// QorUiPpWallStyleComponentsEx.cpp - the components page of a wall style.
#include "QorUiPpWallStyleComponentsEx.h"

#include <iterator>

#include "EdifexApp.h"
#include "KyAfxModule.h"
#include "KyWinPaint.h"
#include "QorChildFrame.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWallStyle.h"
#include "QorGsWallStyleViewer.h"
#include "QorRegDefs.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiDlgWallStyleBrowser.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUnitType.h"

IMPLEMENT_DYNAMIC(QorUiPpWallStyleComponentsEx, QorUiPpFloatingViewerBased)

namespace {

using Page = QorUiPpWallStyleComponentsEx;

constexpr unsigned kFallbackText = 4397;
constexpr int kPreviewPane = 0, kGridPane = 1;

/// A control's tooltip and how it follows when the page grows (left, right,
/// top and bottom edges, in percent of the growth).
struct PageControl {
  int id;
  unsigned tooltip;
  int left, right, top, bottom;
};
constexpr PageControl kPageControls[] = {
    {Page::kFrame, 0, 0, 100, 0, 100},
    {Page::kAdd, 6744, 100, 100, 0, 0},
    {Page::kRemove, 6763, 100, 100, 0, 0},
    {Page::kMoveUp, 6760, 100, 100, 0, 0},
    {Page::kMoveDown, 6759, 100, 100, 0, 0},
    {Page::kBrowser, 6746, 100, 100, 0, 0},
    {Page::kAutoOffset, 6745, 100, 100, 100, 100},
    {Page::kStepLabel, 0, 0, 0, 100, 100},
    {Page::kIncrease, 6748, 0, 0, 100, 100},
    {Page::kDecrease, 6747, 0, 0, 100, 100},
    {Page::kIncrement, 6762, 0, 0, 100, 100},
};

} // namespace

QorUiPpWallStyleComponentsEx::QorUiPpWallStyleComponentsEx()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0), mIncrementBox("", 4)
{
  mIncrementBox.setRange(-1000, 1000);
}

QorUiPpWallStyleComponentsEx::~QorUiPpWallStyleComponentsEx()
{
  closeBrowser();
}

void QorUiPpWallStyleComponentsEx::openBrowser()
{
  if (mBrowser || !mDatabase)
    return;
  mBrowser = std::make_unique<QorUiDlgWallStyleBrowser>(this, mDatabase, mStyleId);
  if (!mBrowser->create()) {
    mBrowser.reset();
    mBrowserButton.SetCheck(BST_UNCHECKED);
    return;
  }
  mBrowser->ShowWindow(SW_SHOW);
}

void QorUiPpWallStyleComponentsEx::closeBrowser()
{
  if (!mBrowser)
    return;
  if (mBrowser->GetSafeHwnd()) {
    mBrowser->loadOrSavePosition(false, 0);
    mBrowser->DestroyWindow();
  }
  mBrowser.reset();
}

void QorUiPpWallStyleComponentsEx::refreshBrowser()
{
  if (mBrowser && mBrowser->GetSafeHwnd())
    mBrowser->refreshDocument();
}

void QorUiPpWallStyleComponentsEx::onBrowserClosed()
{
  closeBrowser();
  if (mBrowserButton.GetSafeHwnd())
    mBrowserButton.SetCheck(BST_UNCHECKED);
}

void QorUiPpWallStyleComponentsEx::loadFromObject(KyDbObject* object)
{
  auto* style = QorDbWallStyle::cast(object);
  if (style && isFirstObjectLoad()) {
    mStyleId = style->objectId();
    mDatabase = style->database();
  }
}

void QorUiPpWallStyleComponentsEx::applyToObject(KyDbObject* object)
{
  // The document wrote every change already; the sheet counts the wall style only.
  (void)object;
}

void QorUiPpWallStyleComponentsEx::DoDataExchange(CDataExchange* dx)
{
  // The frame's panes first: a refusal there ends the exchange.
  if (mFrame && mFrame->GetSafeHwnd())
    mFrame->DoDataExchange(dx);
  const std::pair<int, CWnd*> controls[] = {
      {kAutoOffset, &mAutoOffsetBox}, {kAdd, &mAddButton},           {kRemove, &mRemoveButton},
      {kMoveUp, &mMoveUpButton},      {kMoveDown, &mMoveDownButton}, {kBrowser, &mBrowserButton},
      {kIncrease, &mIncreaseButton},  {kDecrease, &mDecreaseButton}};
  for (const auto& [id, control] : controls)
    if (!control->GetSafeHwnd())
      DDX_Control(dx, id, *control);
  qorDdxEditBox(dx, kIncrement, mIncrementBox);
}

bool QorUiPpWallStyleComponentsEx::initDocument()
{
  return mDatabase && mDocument.init(this, mStyleId, mDatabase);
}

BOOL QorUiPpWallStyleComponentsEx::OnInitDialog()
{
  const BOOL base = QorUiPpFloatingViewerBased::OnInitDialog();
  UpdateData(FALSE);
  // Module icons where the resources have them, else the shared ones.
  const auto icon = [](QorUiButtonIcon& button, UINT own, int shared) {
    if (!own || !button.setIconFromResource(AfxGetResourceHandle(), own))
      button.setCommonIcon(shared);
  };
  icon(mAddButton, 2324, 29);
  icon(mRemoveButton, 2331, 30);
  icon(mBrowserButton, 2326, 10);
  icon(mMoveUpButton, 0, 36);
  icon(mMoveDownButton, 0, 37);
  icon(mIncreaseButton, 0, 38);
  icon(mDecreaseButton, 0, 39);
  mIncrementBox.setValue(mIncrement, false);
  mIncrementBox.notifyMessage = kIncrementChanged;
  if (QorUiCtrlToolTip* tips = getToolTip())
    for (const PageControl& control : kPageControls)
      if (control.tooltip)
        tips->addDlgItemTool(this, control.id, qorEdifexText(control.tooltip).c_str());
  mAutoOffsetBox.SetCheck(mAutoOffset ? BST_CHECKED : BST_UNCHECKED);
  mDocument.setAutoOffset(mAutoOffset);
  bool done = false;
  if (base) {
    mFrame = QorChildSplitterFrame::createInDialog(this, 1, kFrame, "Components", nullptr);
    done = mFrame && setUpPanes();
  }
  UpdateData(FALSE);
  return done ? TRUE : FALSE;
}

bool QorUiPpWallStyleComponentsEx::setUpPanes()
{
  try {
    initDocument();
    for (const PageControl& control : kPageControls)
      addDynamicControl(control.id == kFrame ? mFrame : GetDlgItem(control.id), control.left,
                        control.right, control.top, control.bottom);
    QorSplitterWnd& splitter = mFrame->splitter();
    RECT client;
    mFrame->GetClientRect(&client);
    if (mPaneWidth <= 0) {
      mPaneWidth = (client.right - client.left) / 4;
      mPaneHeight = client.bottom - client.top;
    }
    splitter.setColumnSize(kPreviewPane, mPaneWidth, mPaneWidthMin);
    splitter.setRowSize(kPreviewPane, mPaneHeight, mPaneHeightMin);
    splitter.RecalcLayout();
    const auto paneView = [&](int pane, const CRuntimeClass* viewClass, int width) {
      CCreateContext context;
      context.m_pCurrentDoc = &mDocument;
      context.m_pNewViewClass = viewClass;
      return splitter.createPaneView(pane, viewClass, width, mPaneHeight, &context);
    };
    if (!paneView(kPreviewPane, RUNTIME_CLASS(QorGsWallStyleViewer), mPaneWidth) ||
        !paneView(kGridPane, RUNTIME_CLASS(QorUiWallStyleCompGridView), 0))
      return false;
    mDocument.showCurrentStyle();
    splitter.RecalcLayout();
    setDefaultIncrement();
    if (CView* preview = splitter.getPaneView(kPreviewPane))
      ::InvalidateRect(preview->m_hWnd, nullptr, TRUE);
    return true;
  } catch (...) {
    showFallback();
    return false;
  }
}

void QorUiPpWallStyleComponentsEx::setDefaultIncrement()
{
  if (mIncrement != 0.0)
    return;
  QorDbVarsQdfSetup* setUp =
      mDatabase ? QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, mDatabase) : nullptr;
  const bool metric = setUp && setUp->linearUnit() != QorUnitCode::kFoot &&
                      setUp->linearUnit() != QorUnitCode::kInch;
  if (setUp)
    setUp->close();
  mIncrement = metric ? 25.0 : 1.0;
  mIncrementBox.setValue(mIncrement, false);
}

void QorUiPpWallStyleComponentsEx::showFallback()
{
  RECT place{};
  if (mFrame && mFrame->GetSafeHwnd()) {
    mFrame->GetWindowRect(&place);
    ScreenToClient(&place);
    // The frame deletes itself with its window: the layout must not place it again.
    removeDynamicControl(mFrame);
    mFrame->DestroyWindow();
  }
  mFrame = nullptr;
  mFallback.CreateEx(0, "Static", qorEdifexText(kFallbackText).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_ENDELLIPSIS, place, this, kFrame);
  mFallback.SetFont(GetFont());
}

void QorUiPpWallStyleComponentsEx::OnOK()
{
  UpdateData(TRUE);
  mIncrement = mIncrementBox.value();
  QorUiPpFloatingViewerBased::OnOK();
}

BOOL QorUiPpWallStyleComponentsEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) != BN_CLICKED)
    return QorUiPpFloatingViewerBased::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
  case kAdd:
    mDocument.addComponent(true);
    refreshBrowser();
    return TRUE;
  case kRemove:
    mDocument.removeComponent(-1, true);
    refreshBrowser();
    return TRUE;
  case kMoveUp:
    mDocument.moveComponentUp(true);
    refreshBrowser();
    return TRUE;
  case kMoveDown:
    mDocument.moveComponentDown(true);
    refreshBrowser();
    return TRUE;
  case kIncrease:
  case kDecrease:
    // The step the box holds now, even before it was accepted.
    if (mIncrementBox.validateText(nullptr, true)) {
      mIncrement = mIncrementBox.value();
      if (LOWORD(wParam) == kIncrease)
        mDocument.increaseEdgeOffset(mIncrement, true);
      else
        mDocument.decreaseEdgeOffset(mIncrement, true);
    }
    return TRUE;
  case kBrowser:
    if (mBrowserButton.GetCheck() == BST_CHECKED)
      openBrowser();
    else
      closeBrowser();
    return TRUE;
  case kAutoOffset:
    UpdateData(TRUE);
    mAutoOffset = mAutoOffsetBox.GetCheck() == BST_CHECKED;
    mDocument.setAutoOffset(mAutoOffset);
    return TRUE;
  default:
    return QorUiPpFloatingViewerBased::OnCommand(wParam, lParam);
  }
}

LRESULT QorUiPpWallStyleComponentsEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kIncrementChanged) {
    UpdateData(TRUE);
    mIncrement = mIncrementBox.value();
    return 1;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPpWallStyleComponentsEx::takePaneSizes()
{
  QorSplitterWnd& splitter = mFrame->splitter();
  splitter.getColumnSize(kPreviewPane, mPaneWidth, mPaneWidthMin);
  splitter.getRowSize(kPreviewPane, mPaneHeight, mPaneHeightMin);
}

void QorUiPpWallStyleComponentsEx::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  const std::string section = defaultSectionName();
  if (section.empty())
    return;
  const QorRegDefsUi registry(mDatabase, qorEdifexApp(), section);
  if (load) {
    mPaneWidth = registry.getInt("PaneWidth", mPaneWidth);
    mPaneWidthMin = registry.getInt("PaneWidthMin", mPaneWidthMin);
    mPaneHeight = registry.getInt("PaneHeight", mPaneHeight);
    mPaneHeightMin = registry.getInt("PaneHeightMin", mPaneHeightMin);
    mAutoOffset = registry.getBool("AutoOffset", mAutoOffset);
    mIncrement = registry.getDouble("Increment", mIncrement);
    return;
  }
  if (!mFrame || !mFrame->GetSafeHwnd())
    return;
  takePaneSizes();
  registry.setInt("PaneWidth", mPaneWidth);
  registry.setInt("PaneWidthMin", mPaneWidthMin);
  registry.setInt("PaneHeight", mPaneHeight);
  registry.setInt("PaneHeightMin", mPaneHeightMin);
  registry.setBool("AutoOffset", mAutoOffset);
  registry.setDouble("Increment", mIncrement);
}
