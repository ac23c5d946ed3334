// QorUiDlgWallStyleBrowser.cpp - the wall style browser dialog.
#include "QorUiDlgWallStyleBrowser.h"

#include "EdifexApp.h"
#include "KyUiHostWindows.h"
#include "KyWinMenu.h"
#include "QorChildFrame.h"
#include "QorGsWallStyleViewer.h"
#include "QorRegDefs.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiWallStyleBrowserTree.h"
#include "QorUiWallStyleListView.h"

// Builds the browser in stages: `createAt` opens and places the dialog, `OnInitDialog` makes the
// splitter frame, fills its panes over `mDocument` and adds the toolbar, and a plain text takes
// the frame's place when filling the panes throws. From then on `WindowProc` steers: it lays out
// on resizing, turns toolbar clicks into document calls and polls on a timer which pane kind is
// shown. Place, pane sizes and list mode are members that `loadOrSavePosition` exchanges with the
// registry. Saving reads the live frame, so `WM_DESTROY` saves before it destroys the frame.
// Closing is left to the owner page.
IMPLEMENT_DYNAMIC(QorUiDlgWallStyleBrowser, QorUiDlgBase)

namespace {

using Browser = QorUiDlgWallStyleBrowser;
using Toolbar = QorUiToolbarWallStyleBrowser;

constexpr unsigned kBrowserFallbackText = 4397;
// Pane numbers for `createPaneView`. The first two also serve as row indexes and the first as the
// column index in `setUpPanes` and `takePaneSizes`, so renumbering them would size other rows.
constexpr int kTreePane = 0, kRightPane = 1, kPreviewPane = 2;

/// The mode of a view-mode button; -1 for another command.
int modeOfButton(UINT command)
{
  // A mode is the button's position in `kModeButtons`, so reordering that array renumbers the
  // modes, including the one kept in the registry.
  for (int mode = 0; mode < 4; ++mode)
    if (QorUiToolbarWallStyleBrowser::kModeButtons[mode] == command)
      return mode;
  return -1;
}

/// A click on the shown view-mode button goes on to the next mode.
int nextListMode(UINT command)
{
  const int mode = modeOfButton(command);
  // Mode 3 wraps round to 0. The -1 of a foreign command passes through, and `WindowProc` then
  // leaves the command to the base.
  return mode < 0 ? -1 : (mode + 1) % 4;
}

/// The command's name: its text up to the first line break.
std::string commandName(UINT command)
{
  const std::string text = qorEdifexText(command);
  // Without a line break `find` gives `npos`, and `substr` then returns the whole text.
  return text.substr(0, text.find('\n'));
}

} // namespace

QorUiDlgWallStyleBrowser::QorUiDlgWallStyleBrowser(CWnd* owner, KyDbDatabase* database,
                                                   KyDbObjectId style)
    : QorUiDlgBase(qorEdifexApp(), kTemplate, owner), mDatabase(database), mStyle(style),
      mOwner(owner)
{
  // The page owns the browser.
  setAutoDelete(false);
}

// The window has to go here, while the object is still of this class: in the base destructor
// `WM_DESTROY` would no longer reach this `WindowProc`, and the settings and the frame are dealt
// with there.
QorUiDlgWallStyleBrowser::~QorUiDlgWallStyleBrowser()
{
  // The frame and the message go with the window (its destroy handler).
  if (GetSafeHwnd())
    DestroyWindow();
}

bool QorUiDlgWallStyleBrowser::create()
{
  return createAt(mBrowserX, mBrowserY, mCreateWidth, mCreateHeight, mCreateFlags);
}

bool QorUiDlgWallStyleBrowser::createAt(int x, int y, int width, int height, int flags)
{
  // Stored before `Create`, since `loadOrSavePosition` writes `mBrowserX` and `mBrowserY` too: a
  // load during creation then replaces the arguments and not the other way round.
  mBrowserX = x;
  mBrowserY = y;
  mCreateWidth = width;
  mCreateHeight = height;
  mCreateFlags = flags;
  if (!Create(kTemplate, nullptr))
    return false;
  // A remembered size wins over the arguments. It starts at -1 x -1, so without a stored size the
  // second branch places the window, and four zeros leave it where the template put it.
  if (mBrowserWidth > 0 && mBrowserHeight > 0) {
    SetWindowPos(nullptr, mBrowserX, mBrowserY, mBrowserWidth, mBrowserHeight, SWP_SHOWWINDOW);
  } else if (x != 0 || y != 0 || width != 0 || height != 0) {
    SetWindowPos(nullptr, mBrowserX, mBrowserY, mCreateWidth, mCreateHeight, UINT(flags));
  }
  return true;
}

void QorUiDlgWallStyleBrowser::initDocument()
{
  // `setUpPanes` calls this before it makes any pane, because the views receive the document
  // through their create context.
  mDocument.init(this, mStyle, mDatabase);
}

void QorUiDlgWallStyleBrowser::setListMode(int mode)
{
  // `mListMode` comes from the registry unchecked, so a stored 7, say, stops here and reaches
  // neither the bar nor the document.
  if (mode < 0 || mode > 3)
    return;
  mToolbar.setViewMode(mode);
  mDocument.setListViewMode(mode);
}

BOOL QorUiDlgWallStyleBrowser::OnInitDialog()
{
  if (!QorUiDlgBase::OnInitDialog())
    return FALSE;
  bool done = false;
  mFrame = QorChildSplitterFrame::createInDialog(this, 3, kFrame, "Browser", nullptr);
  if (mFrame) {
    try {
      if (!setUpPanes())
        return FALSE;
      done = true;
    } catch (...) {
      // A throw while the panes are made must not leave the message handler; it only selects the
      // fallback text below.
      done = false;
    }
  }
  if (!done && mFrame)
    showMessageInstead();
  // The bar comes after the frame or its replacement text, and before the layout, which measures
  // its height. `moveMessageBelowBar` needs both windows to exist.
  mToolbar.create(this, false);
  layOut();
  moveMessageBelowBar();
  setListMode(mListMode);
  // The document doesn't tell the dialog when its right pane changes kind, so `onTimer` looks
  // every 200 milliseconds.
  SetTimer(kTimer, kTimerPeriod, nullptr);
  return done ? TRUE : FALSE;
}

bool QorUiDlgWallStyleBrowser::setUpPanes()
{
  initDocument();
  RECT client;
  mFrame->GetClientRect(&client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  // A width of -1 means that no sizes were stored, and then all three are derived. A client area
  // of 1000 x 500 gives a width of 200, a height of 222 (222.2 cut off) and a right pane height of
  // 250.
  if (mPaneWidth < 0) {
    mPaneWidth = w / 5;
    mPaneHeight = int(double(h) * (4.0 / 9.0));
    mRightPaneHeight = h / 2;
  }
  // A width stored from a larger window would push the right panes out of view. With 500 stored
  // and a client width of 400 the tree gets 320, which leaves a fifth to the others.
  if (mPaneWidth >= w)
    mPaneWidth = w - w / 5;
  QorSplitterWnd& splitter = mFrame->splitter();
  splitter.setColumnSize(kTreePane, mPaneWidth, mPaneWidthMin);
  splitter.setRowSize(kTreePane, mPaneHeight, mPaneHeightMin);
  splitter.setRowSize(kRightPane, mRightPaneHeight, mRightPaneHeightMin);
  splitter.RecalcLayout();
  const auto paneView = [&](int pane, const CRuntimeClass* viewClass, int width, int height) {
    CCreateContext context;
    // The new view finds its document here. The context is a local, so it serves only during
    // `createPaneView`.
    context.m_pCurrentDoc = &mDocument;
    context.m_pNewViewClass = viewClass;
    return splitter.createPaneView(pane, viewClass, width, height, &context);
  };
  if (!paneView(kTreePane, RUNTIME_CLASS(QorUiWallStyleBrowserTree), mPaneWidth, mPaneHeight) ||
      !paneView(kRightPane, RUNTIME_CLASS(QorUiWallStyleListView), 0, mRightPaneHeight) ||
      !paneView(kPreviewPane, RUNTIME_CLASS(QorGsWallStyleViewer), 0, 0))
    return false;
  // All three views exist by now, so the document can address each of them.
  mDocument.showCurrentStyle();
  splitter.RecalcLayout();
  return true;
}

void QorUiDlgWallStyleBrowser::showMessageInstead()
{
  RECT place{};
  // The rectangle must be read while the frame still has its window. It comes in screen
  // coordinates, but a child is placed in the dialog's client coordinates.
  mFrame->GetWindowRect(&place);
  ScreenToClient(&place);
  mFrame->DestroyWindow();
  // The frame object is gone with its window, and the null pointer is what the other methods test
  // before they use the frame.
  mFrame = nullptr;
  mMessage.CreateEx(0, "Static", qorEdifexText(kBrowserFallbackText).c_str(),
                    WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_ENDELLIPSIS, place, this,
                    kFrame);
  // A window made by `CreateEx` starts with the system font, so it is given the dialog's.
  mMessage.SetFont(GetFont());
}

void QorUiDlgWallStyleBrowser::moveMessageBelowBar()
{
  if (!mMessage.GetSafeHwnd() || !mToolbar.GetSafeHwnd())
    return;
  // It took the frame's place, which the bar now covers at the top.
  RECT place{};
  mMessage.GetWindowRect(&place);
  ScreenToClient(&place);
  // Each call moves the text down by another bar height, so this runs once, from `OnInitDialog`;
  // `layOut` never moves the text.
  const int bar = mToolbar.CalcFixedLayout(TRUE, TRUE).cy;
  mMessage.MoveWindow(place.left, place.top + bar, place.right - place.left,
                      place.bottom - place.top, TRUE);
}

void QorUiDlgWallStyleBrowser::layOut()
{
  RECT client;
  GetClientRect(&client);
  // Sizing messages can arrive before the bar or the frame exists, so the bar then counts as 0
  // high and the frame is skipped. With a client area of 600 x 400 and a bar of 30 the frame gets
  // 600 x 370 at (0, 30).
  const int bar = mToolbar.GetSafeHwnd() ? mToolbar.CalcFixedLayout(TRUE, TRUE).cy : 0;
  if (mToolbar.GetSafeHwnd())
    mToolbar.MoveWindow(0, 0, client.right - client.left, bar, TRUE);
  if (mFrame && mFrame->GetSafeHwnd() && client.right > 0 && client.bottom > bar)
    mFrame->MoveWindow(0, bar, client.right - client.left, client.bottom - bar, TRUE);
}

void QorUiDlgWallStyleBrowser::takePaneSizes()
{
  // Callers must have checked that the frame is alive.
  QorSplitterWnd& splitter = mFrame->splitter();
  splitter.getColumnSize(kTreePane, mPaneWidth, mPaneWidthMin);
  splitter.getRowSize(kTreePane, mPaneHeight, mPaneHeightMin);
  splitter.getRowSize(kRightPane, mRightPaneHeight, mRightPaneHeightMin);
}

void QorUiDlgWallStyleBrowser::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgBase::loadOrSavePosition(load, reason);
  std::string section;
  defaultSectionName(section);
  if (section.empty())
    return;
  const QorRegDefsUi registry(nullptr, qorEdifexApp(), section);
  // One table serves both directions, so a value added here is loaded and saved alike. The names
  // are the registry's keys: a renamed one loses what users have stored.
  std::pair<const char*, int*> values[] = {{"PaneWidth", &mPaneWidth},
                                           {"PaneWidthMin", &mPaneWidthMin},
                                           {"PaneHeight", &mPaneHeight},
                                           {"PaneHeightMin", &mPaneHeightMin},
                                           {"RightPaneHeight", &mRightPaneHeight},
                                           {"RightPaneHeightMin", &mRightPaneHeightMin},
                                           {"BrowserWidth", &mBrowserWidth},
                                           {"BrowserHeight", &mBrowserHeight},
                                           {"BrowserXPos", &mBrowserX},
                                           {"BrowserYPos", &mBrowserY},
                                           {"List View Selection", &mListMode}};
  if (load) {
    // The member's present value is the default, so an entry that isn't there changes nothing.
    for (auto& [name, member] : values)
      *member = registry.getInt(name, *member);
    return;
  }
  // With the fallback text there are no panes to measure, and the sizes stored earlier stay
  // untouched.
  if (!mFrame || !mFrame->GetSafeHwnd())
    return;
  takePaneSizes();
  RECT window;
  GetWindowRect(&window);
  mBrowserWidth = window.right - window.left;
  mBrowserHeight = window.bottom - window.top;
  mBrowserX = window.left;
  mBrowserY = window.top;
  // `setListMode` doesn't update `mListMode`, so the mode in use is fetched from the document.
  mListMode = mDocument.listViewMode();
  for (auto& [name, member] : values)
    registry.setInt(name, *member);
}

void QorUiDlgWallStyleBrowser::DoDataExchange(CDataExchange* dx)
{
  if (mFrame && mFrame->GetSafeHwnd())
    mFrame->DoDataExchange(dx);
  QorUiDlgBase::DoDataExchange(dx);
}

void QorUiDlgWallStyleBrowser::enableWithOwner(bool enable)
{
  // Calls come in pairs around a blocking action. The closing call enables the browser, the page
  // and the page's parent sheet whatever their state was before.
  EnableWindow(enable);
  if (mOwner && mOwner->GetSafeHwnd()) {
    mOwner->EnableWindow(enable);
    if (HWND sheet = ::GetParent(mOwner->GetSafeHwnd()))
      ::EnableWindow(sheet, enable);
  }
}

void QorUiDlgWallStyleBrowser::onTimer()
{
  // Stopped for the length of the handler and started again at its end, so the period counts from
  // the end of one tick to the start of the next.
  KillTimer(kTimer);
  // Only a change reaches the bar: a tick repaints nothing.
  const bool enable = mDocument.rightPaneKind() == QorUiDocWallStyleCompBase::kListPane;
  if (enable != mModeButtonsEnabled) {
    mToolbar.enableViewModeButtons(enable);
    mModeButtonsEnabled = enable;
  }
  SetTimer(kTimer, kTimerPeriod, nullptr);
}

void QorUiDlgWallStyleBrowser::viewModeMenu(const NMTOOLBAR& drop)
{
  QorRmResourceSwitch resources(qorEdifexAppName());
  CMenu menu;
  if (!menu.CreatePopupMenu())
    return;
  for (const UINT command : Toolbar::kModeButtons)
    menu.AppendMenu(MF_STRING | (int(command) == drop.iItem ? MF_CHECKED : MF_UNCHECKED), command,
                    commandName(command).c_str());
  // The menu needs a button to hang under; a drop from any other item uses the first mode button.
  const int dropped =
      modeOfButton(UINT(drop.iItem)) < 0 ? int(Toolbar::kModeButtons[0]) : drop.iItem;
  RECT button{};
  mToolbar.GetItemRect(mToolbar.CommandToIndex(UINT(dropped)), &button);
  mToolbar.ClientToScreen(&button);
  // The chosen command comes back here instead of going to the owner.
  const auto chosen =
      UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                               button.left, button.bottom, kyedGetKymoFrame()));
  menu.DestroyMenu();
  // A dismissed menu returns 0 rather than a command, and whatever isn't a mode button leaves the
  // mode alone.
  if (const int mode = modeOfButton(chosen); mode >= 0)
    setListMode(mode);
}

bool QorUiDlgWallStyleBrowser::onToolTipText(NMHDR* request, LRESULT& result)
{
  QorRmResourceSwitch resources(qorEdifexAppName());
  QorUiCtrlToolTip* tip = getToolTip();
  if (!tip || !tip->answerTipById(request, [](UINT id) { return qorEdifexText(id); }))
    return false;
  result = 0;
  // Only ids from 10 up are looked up as child windows. Toolbar buttons have no window of their
  // own, so their tips aren't moved here. A child from x = 100 to 140 with its bottom at 60 gets
  // its tip at (120, 60).
  const UINT id = QorUiCtrlToolTip::requestedToolId(request);
  if (HWND child = id < 10 ? nullptr : ::GetDlgItem(m_hWnd, int(id))) {
    // Its top left corner at the middle of the window's bottom edge.
    RECT place;
    ::GetWindowRect(child, &place);
    ::SetWindowPos(request->hwndFrom, HWND_TOP, (place.left + place.right) / 2, place.bottom, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return true;
}

LRESULT QorUiDlgWallStyleBrowser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // A case that breaks goes on to the base at the end; one that returns has used up the message.
  switch (message) {
  case WM_NOTIFY: {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TBN_DROPDOWN) {
      // Its usual routing goes on afterwards.
      viewModeMenu(*reinterpret_cast<const NMTOOLBAR*>(lParam));
      break;
    }
    LRESULT result = 0;
    if ((header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) &&
        onToolTipText(header, result))
      return result;
    break;
  }
  case WM_TIMER:
    if (wParam == kTimer)
      onTimer();
    return 0;
  case WM_SIZE: {
    // The base handles the new size first, then the bar and the frame are fitted to it.
    const LRESULT result = QorUiDlgBase::WindowProc(message, wParam, lParam);
    layOut();
    return result;
  }
  case WM_SYSCOMMAND:
    // Windows uses the low four bits of this `wParam` itself, so they are masked off before the
    // comparison.
    if ((wParam & 0xFFF0) != SC_CLOSE)
      break;
    // The page owns the browser: it saves the settings and lets it go.
    if (auto* page = dynamic_cast<QorUiPpWallStyleComponentsEx*>(mOwner))
      page->onBrowserClosed();
    // Returning here keeps the default handling from closing the window itself. Nothing after the
    // page's call may touch a member, as the browser may be gone by then.
    return 0;
  case WM_DESTROY:
    // The order matters: no tick may find a half-destroyed dialog, and saving needs the frame's
    // window.
    KillTimer(kTimer);
    if (mFrame && mFrame->GetSafeHwnd()) {
      loadOrSavePosition(false, 0);
      // The frame deletes itself with its window.
      mFrame->DestroyWindow();
    }
    mFrame = nullptr;
    if (mMessage.GetSafeHwnd())
      mMessage.DestroyWindow();
    break;
  case WM_COMMAND: {
    const UINT command = LOWORD(wParam);
    if (command == kOpenDrawing) {
      // Neither the browser nor the page nor its sheet takes input meanwhile.
      enableWithOwner(false);
      mDocument.openDrawing("", true);
      enableWithOwner(true);
      return 0;
    }
    if (command == kCopy) {
      // Copies from the tree whatever pane has the focus; the item 0 stands for the tree's
      // selected item.
      if (CView* tree = mFrame ? mFrame->splitter().getPaneView(kTreePane) : nullptr)
        mDocument.copyComponents(tree, 1, 0);
      return 0;
    }
    if (const int next = nextListMode(command); next >= 0) {
      setListMode(next);
      return 0;
    }
    break;
  }
  default:
    break;
  }
  return QorUiDlgBase::WindowProc(message, wParam, lParam);
}
