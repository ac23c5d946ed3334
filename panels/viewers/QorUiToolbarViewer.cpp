// QorUiToolbarViewer.cpp - the viewer toolbars.
#include "QorUiToolbarViewer.h"

#include <algorithm>
#include <iterator>

#include "KyWinCommCtrl.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorGsViewer.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"
#include "QorUiToolbarViewerDialogs.h"

namespace {

constexpr int kImageSize = 16;
constexpr UINT kLensLength = 23714;
constexpr UINT kZoomStep = 23741;
constexpr UINT kZoomWindow = 23744;
constexpr UINT kParallel = 23719;
constexpr UINT kPerspective = 23720;
constexpr UINT kDolly = 23715;
constexpr UINT kOrbit = 23735;
constexpr UINT kZoomMode = 23738;
constexpr UINT kPan = 23718;

// The index is the viewer's render mode, 0 to 3, as updateRenderButtons compares it; reordering
// the table changes what each button reports.
constexpr UINT kRenderButtons[] = {23737, 23712, 23732, 23722};
// Buttons and list entries in the order of directions 2 to 11.
constexpr UINT kDirectionButtons[] = {23734, 23706, 23713, 23725, 23710,
                                      23705, 23731, 23733, 23716, 23717};
// The direction list's entries: top, bottom, left, right, front, back,
// south-west, south-east, north-east, north-west.
constexpr int kListDirections[] = {2, 3, 4, 5, 6, 7, 9, 8, 10, 11};
constexpr UINT kListTexts[] = {23681, 23673, 23675, 23678, 23674,
                               23672, 23680, 23679, 23676, 23677};

// The child bars' buttons; a control bar, and the common bar always, take
// their layout from the toolbar resource of the same id.
constexpr UINT S = ID_SEPARATOR;
const std::vector<UINT> kControlsLayout = {
    kParallel, kPerspective, S, kLensLength, S, kZoomWindow, 23739, 23740, 23742, 23743, S, 23730};
const std::vector<UINT> kDisplayLayout = {23734, 23706, 23713, 23725, 23710, 23705,       S,
                                          23733, 23731, 23716, 23717, S,     kZoomWindow, 23739,
                                          23740, 23742, 23743, S,     23730};
// The seventh and eighth direction buttons stand in the order of directions 9 and 8, like the
// direction list. Buttons are checked by command id, so this order affects only their look.
const std::vector<UINT> kViewModeLayout = {23734, 23706, 23713, 23725, 23710, 23705,
                                           S,     23733, 23731, 23716, 23717};

// Where the common bar's direction list goes: a 10-pixel gap, then the list.
constexpr int kListGapPosition = 11;
constexpr int kListPosition = 12;
constexpr int kListWidth = 140;
constexpr int kListDroppedHeight = 260;

/// The list entry of a direction; -1 for one outside 2 to 11.
int listIndexOf(int direction)
{
  // The index is not simply the direction less 2: direction 9 is entry 6 and direction 8 is entry
  // 7. Direction 0 gives -1.
  const auto* at = std::find(std::begin(kListDirections), std::end(kListDirections), direction);
  return at == std::end(kListDirections) ? -1 : int(at - std::begin(kListDirections));
}

} // namespace

QorUiToolbarViewerBase::QorUiToolbarViewerBase(UINT resourceId, UINT secondImages,
                                               std::vector<UINT> layout)
    : mResourceId(resourceId), mSecondImages(secondImages), mLayout(std::move(layout))
{
}

// Answers 0 for success and -1 for failure. The order is fixed: buttons must exist before they get
// pictures, prepareButtons adds what a bar needs beyond them, and updateButtons then sets their
// state from the viewer. The virtual hooks are the reason this work is not in the constructor.
int QorUiToolbarViewerBase::create(CWnd* parent, QorGsViewer* viewer, int mode)
{
  const QorRmResourceSwitch resources(qorPanelsAppName());
  mViewer = viewer;
  mParent = parent;
  if (!parent || !createBar(parent, mode))
    return -1;
  loadImages();
  prepareButtons();
  updateButtons();
  return 0;
}

bool QorUiToolbarViewerBase::createBar(CWnd* parent, int mode)
{
  // Our toolbar windows are flat from the start.
  constexpr DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP;
  // A control bar takes the framework's standard toolbar id; another bar takes its resource id,
  // which keeps several bars under one parent apart.
  if (!Create(parent, style, mode == kControlBar ? AFX_IDW_TOOLBAR : mResourceId))
    return false;
  if (mode == kControlBar)
    SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  return addButtons(mode);
}

bool QorUiToolbarViewerBase::addButtons(int mode)
{
  // Only a child bar with a table of its own uses it. The common bar passes an empty table and so
  // loads the resource in either mode.
  const bool fromTable = mode == kChildBar && !mLayout.empty();
  if (fromTable ? !SetButtons(mLayout.data(), int(mLayout.size())) : !LoadToolBar(mResourceId))
    return false;
  // Separators are passed over, since giving them a button style would turn them into buttons.
  for (int i = 0; i < GetCount(); ++i)
    if (const UINT id = GetItemID(i); id != ID_SEPARATOR)
      SetButtonStyle(i, styleOf(id));
  return true;
}

bool QorUiToolbarViewerBase::loadImages()
{
  // Gives buttons of 24 by 22 pixels around 16 by 16 pictures, enough for the border the toolbar
  // class needs.
  SetSizes({kImageSize + 8, kImageSize + 6}, {kImageSize, kImageSize});
  // A list object that still holds a handle cannot be created again, so both are emptied first.
  mImages.DeleteImageList();
  mSecondList.DeleteImageList();
  const bool loaded = mImages.Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, 0, 4);
  HBITMAP strip = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(mResourceId)));
  if (strip) {
    // Light gray, 192 in each channel, becomes the transparent color. The list copies the pixels,
    // so the strip can be deleted at once.
    mImages.Add(strip, RGB(192, 192, 192));
    DeleteObject(strip);
  }
  // The second list (the pictures of hot buttons) is kept for the bar's lifetime.
  mSecondList.Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, 0, 4);
  if (HBITMAP hot = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(mSecondImages)))) {
    mSecondList.Add(hot, RGB(192, 192, 192));
    DeleteObject(hot);
  }
  SetImageList(&mImages);
  // Only the first list decides the answer; a missing strip of hot pictures is not reported.
  // create does not look at the answer, so a bar without pictures still counts as made.
  return loaded && strip;
}

void QorUiToolbarViewerBase::setViewer(QorGsViewer* viewer)
{
  // Null is ignored, so this can replace the viewer but not detach it.
  if (viewer)
    mViewer = viewer;
}

int QorUiToolbarViewerBase::barWidth()
{
  if (!GetSafeHwnd() || GetCount() == 0)
    return 0;
  RECT last{};
  // The last button's right edge plus 2 pixels: one that ends at 300 gives 302.
  GetItemRect(GetCount() - 1, &last);
  return last.right + 2;
}

bool QorUiToolbarViewerBase::onCommand(UINT id)
{
  // The viewer has first refusal. Only ids it does not handle, or a bar without a viewer, reach
  // ownCommand.
  if (mViewer && mViewer->runCommand(id))
    return true;
  return ownCommand(id);
}

// The fallback for derived bars: the one command known here carries the bar's own resource id.
bool QorUiToolbarViewerBase::ownCommand(UINT id)
{
  if (id != mResourceId)
    return false;
  toggleToolTips();
  return true;
}

void QorUiToolbarViewerBase::toggleToolTips()
{
  const DWORD tips = CBRS_TOOLTIPS | CBRS_FLYBY;
  const DWORD style = GetBarStyle();
  SetBarStyle(IsWindowVisible() ? style & ~tips : style | tips);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL QorUiToolbarViewerBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result)
{
  // For a click the answer itself tells whether the command was handled; the base class is not
  // tried after a refusal.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    return onCommand(LOWORD(wParam));
  return CToolBar::OnChildNotify(message, wParam, lParam, result);
}

void QorUiToolbarViewerBase::checkButton(UINT id, bool on)
{
  // The button is addressed by command id, not by position, so separators and the order of the
  // layout do not matter.
  SendMessage(TB_CHECKBUTTON, id, MAKELONG(on ? TRUE : FALSE, 0));
}

void QorUiToolbarViewerBase::enableButton(UINT id, bool on)
{
  SendMessage(TB_ENABLEBUTTON, id, MAKELONG(on ? TRUE : FALSE, 0));
}

bool QorUiToolbarViewerBase::isChecked(UINT id) const
{
  return ::SendMessage(m_hWnd, TB_ISBUTTONCHECKED, id, 0) != 0;
}

BYTE QorUiToolbarViewerBase::directionStyleOf(UINT id)
{
  // Direction buttons are plain check buttons, not a group, so a click does not release the
  // others. updateDirectionButtons does that.
  const bool direction = std::find(std::begin(kDirectionButtons), std::end(kDirectionButtons),
                                   id) != std::end(kDirectionButtons);
  return direction ? BYTE(BTNS_CHECK) : BYTE(BTNS_BUTTON);
}

void QorUiToolbarViewerBase::updateDirectionButtons()
{
  // Without a viewer the direction is 0, which is not in the list, so the buttons keep their last
  // state. The same holds for a view turned to a direction outside 2 to 11.
  const int direction = mViewer ? mViewer->viewDirection() : 0;
  if (listIndexOf(direction) < 0)
    return;
  // The table starts at direction 2, so direction 7 checks entry 5, button 23705, and the other
  // nine are cleared.
  for (int d = 2; d <= 11; ++d)
    checkButton(kDirectionButtons[d - 2], d == direction);
}

void QorUiToolbarViewerBase::editLensLength()
{
  if (!mViewer)
    return;
  // The dialog starts from the viewer's present value, and only OK writes one back; cancelling
  // leaves the viewer untouched.
  QorUiToolbarViewerControlsLensLength dialog(mParent, mViewer->lensLength());
  if (dialog.DoModal() == IDOK)
    mViewer->setLensLength(dialog.value());
}

void QorUiToolbarViewerBase::editZoomStep()
{
  if (!mViewer)
    return;
  QorUiToolbarViewerDisplayZoomFactor dialog(mParent, mViewer->zoomStep());
  if (dialog.DoModal() == IDOK)
    mViewer->setZoomStep(dialog.value());
}

// --- common ------------------------------------------------------------------

QorUiToolbarViewerCommon::QorUiToolbarViewerCommon()
    : QorUiToolbarViewerBase(kResourceId, 23860, {})
{
}

QorUiToolbarViewerCommon::~QorUiToolbarViewerCommon()
{
  // WM_SETFONT does not hand the font over to the list, so the bar that made it deletes it.
  if (mFont)
    DeleteObject(mFont);
}

BYTE QorUiToolbarViewerCommon::styleOf(UINT id) const
{
  const bool grouped = id == kPan || std::find(std::begin(kRenderButtons), std::end(kRenderButtons),
                                               id) != std::end(kRenderButtons);
  if (grouped)
    return BTNS_CHECKGROUP;
  // Orbit and zoom toggle on their own, outside any group, so updateInteractionButtons must clear
  // them when another mode takes over.
  return id == kOrbit || id == kZoomMode ? BYTE(BTNS_CHECK) : BYTE(BTNS_BUTTON);
}

void QorUiToolbarViewerCommon::prepareButtons()
{
  // A starting choice for a bar without a viewer; updateButtons runs next in create and replaces
  // it when the viewer's commands are enabled.
  checkButton(kRenderButtons[0], true);
  createDirectionList();
}

void QorUiToolbarViewerCommon::createDirectionList()
{
  RECT place{};
  GetItemRect(kListGapPosition, &place);
  // The left side comes from the gap item and the top from the item after it. A gap at 250 and a
  // top of 2 give a list of {260, 2, 400, 262}; for a drop-down list that height includes the
  // opened part.
  const int left = place.left + 10;
  GetItemRect(kListPosition, &place);
  const RECT list = {left, place.top, left + kListWidth, place.top + kListDroppedHeight};
  if (!mDirections.CreateEx(0, WC_COMBOBOX, "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                            list, this, kDirectionList))
    return;
  // The box is not sorted, so an entry's index matches its place in kListDirections. Both tables
  // must keep the same order.
  for (UINT text : kListTexts)
    mDirections.AddString(qorPanelsText(text).c_str());
  LOGFONT font{};
  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  // The system font's description stands in when the dialog font cannot be read. Either way a font
  // of the bar's own is created from it.
  if (!gui || !GetObject(gui, sizeof font, &font))
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
  mFont = CreateFontIndirect(&font);
  mDirections.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont), TRUE);
}

int QorUiToolbarViewerCommon::barWidth()
{
  const int buttons = QorUiToolbarViewerBase::barWidth();
  if (!mDirections.GetSafeHwnd())
    return buttons;
  RECT list{};
  mDirections.GetWindowRect(&list);
  ScreenToClient(&list);
  // The list may reach past the last button, so the wider of the two counts: buttons to 380 and a
  // list to 400 give 402.
  return std::max(buttons, int(list.right) + 2);
}

void QorUiToolbarViewerCommon::updateButtons()
{
  updateRenderButtons();
  updateDirectionList();
  updateInteractionButtons();
  updatePerspectiveAction();
}

void QorUiToolbarViewerCommon::onViewerNotify(int code)
{
  // Each code refreshes only the group of buttons it concerns; other codes change nothing on the
  // bar.
  switch (code) {
  case QorGsViewer::kViewsCreated:
    updateRenderButtons();
    break;
  case QorGsViewer::kViewApplied:
    updateDirectionList();
    break;
  case QorGsViewer::kModeChanged:
    updateInteractionButtons();
    break;
  case QorGsViewer::kCameraChanged:
    updatePerspectiveAction();
    break;
  default:
    break;
  }
}

void QorUiToolbarViewerCommon::onDirectionSelected()
{
  // GetCurSel answers -1 when nothing is selected, so the index is checked on both sides before it
  // is used.
  const int at = mDirections.GetCurSel();
  if (viewer() && at >= 0 && at < int(std::size(kListDirections)))
    viewer()->setViewDirection(kListDirections[at]);
}

void QorUiToolbarViewerCommon::updateRenderButtons()
{
  if (!viewer())
    return;
  for (int mode = 0; mode < int(std::size(kRenderButtons)); ++mode) {
    const UINT id = kRenderButtons[mode];
    const bool enabled = viewer()->isCommandEnabled();
    enableButton(id, enabled);
    // Disabled buttons keep their last check mark, because the render mode is looked at only while
    // commands are enabled.
    if (enabled)
      checkButton(id, viewer()->renderMode() == mode);
  }
}

void QorUiToolbarViewerCommon::updateDirectionList()
{
  const int at = viewer() ? listIndexOf(viewer()->viewDirection()) : -1;
  // SetCurSel sends no CBN_SELCHANGE, so following the viewer here does not set its direction
  // again.
  if (at >= 0 && mDirections.GetSafeHwnd())
    mDirections.SetCurSel(at);
}

void QorUiToolbarViewerCommon::updateInteractionButtons()
{
  if (!viewer())
    return;
  const int mode = viewer()->interactionMode();
  checkButton(kPan, mode == QorGsViewer::kPan);
  checkButton(kZoomMode, mode == QorGsViewer::kZoom);
  // Modes 0, 1 and 2 all count as orbit; a negative mode leaves the button up.
  checkButton(kOrbit, mode >= 0 && mode <= 2);
}

void QorUiToolbarViewerCommon::updatePerspectiveAction()
{
  const bool perspective = viewer() && viewer()->isPerspective();
  enableButton(kDolly, perspective);
  // The dolly button is both disabled and drawn as indeterminate in a parallel view, and both are
  // undone for a perspective one.
  SendMessage(TB_INDETERMINATE, kDolly, MAKELONG(perspective ? FALSE : TRUE, 0));
}

bool QorUiToolbarViewerCommon::toolTipText(UINT_PTR tool, bool isWindow, CString& text)
{
  // A tool can be named by its window or by its id; a window is first turned into its control id.
  // The text has the same number as the command.
  const UINT_PTR id = isWindow ? UINT_PTR(::GetDlgCtrlID(reinterpret_cast<HWND>(tool))) : tool;
  if (id <= 9)
    return false;
  text = qorPanelsText(unsigned(id)).c_str();
  return true;
}

LRESULT QorUiToolbarViewerCommon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The list is a child of the toolbar, so its message arrives here and not through OnChildNotify,
  // which gets the bar's own clicks from the parent.
  if (message == WM_COMMAND && LOWORD(wParam) == kDirectionList &&
      HIWORD(wParam) == CBN_SELCHANGE) {
    onDirectionSelected();
    return 0;
  }
  return QorUiToolbarViewerBase::WindowProc(message, wParam, lParam);
}

// --- controls ----------------------------------------------------------------

QorUiToolbarViewerControls::QorUiToolbarViewerControls()
    : QorUiToolbarViewerBase(kResourceId, 23859, kControlsLayout)
{
}

BYTE QorUiToolbarViewerControls::styleOf(UINT id) const
{
  // The two stand side by side in the layout, so as a group pressing one releases the other.
  return id == kParallel || id == kPerspective ? BYTE(BTNS_CHECKGROUP) : BYTE(BTNS_BUTTON);
}

void QorUiToolbarViewerControls::onViewerNotify(int code)
{
  if (code == QorGsViewer::kCameraChanged)
    updatePerspectiveButtons();
}

void QorUiToolbarViewerControls::updatePerspectiveButtons()
{
  // No viewer counts as parallel: the zoom window is then available and the lens length is not. A
  // perspective view reverses both.
  const bool perspective = viewer() && viewer()->isPerspective();
  enableButton(kZoomWindow, !perspective);
  enableButton(kLensLength, perspective);
  checkButton(kPerspective, perspective);
  checkButton(kParallel, !perspective);
}

// Both values are edited in dialogs of the base class; other ids fall through to its tool tip
// switch.
bool QorUiToolbarViewerControls::ownCommand(UINT id)
{
  if (id == kLensLength)
    editLensLength();
  else if (id == kZoomStep)
    editZoomStep();
  else
    return QorUiToolbarViewerBase::ownCommand(id);
  return true;
}

// --- display -----------------------------------------------------------------

QorUiToolbarViewerDisplay::QorUiToolbarViewerDisplay()
    : QorUiToolbarViewerBase(kResourceId, 23861, kDisplayLayout)
{
}

void QorUiToolbarViewerDisplay::onViewerNotify(int code)
{
  // A new view can change the direction, a camera change only the projection, so each refreshes
  // just what depends on it.
  if (code == QorGsViewer::kViewApplied)
    updateDirectionButtons();
  else if (code == QorGsViewer::kCameraChanged)
    updateZoomWindowButton();
}

void QorUiToolbarViewerDisplay::updateButtons()
{
  updateDirectionButtons();
  updateZoomWindowButton();
}

void QorUiToolbarViewerDisplay::updateZoomWindowButton()
{
  // Zoom window is refused only for a perspective view; without a viewer the button stays enabled.
  enableButton(kZoomWindow, !(viewer() && viewer()->isPerspective()));
}

bool QorUiToolbarViewerDisplay::ownCommand(UINT id)
{
  if (id != kZoomStep)
    return QorUiToolbarViewerBase::ownCommand(id);
  editZoomStep();
  return true;
}

// --- view mode -----------------------------------------------------------------

QorUiToolbarViewerViewMode::QorUiToolbarViewerViewMode()
    : QorUiToolbarViewerBase(kResourceId, 23862, kViewModeLayout)
{
}

void QorUiToolbarViewerViewMode::onViewerNotify(int code)
{
  // This bar has only direction buttons, so a camera change needs no answer here.
  if (code == QorGsViewer::kViewApplied)
    updateDirectionButtons();
}
