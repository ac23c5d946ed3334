// KyEdStatusBar.cpp - drawing status bars: panes listed per drawing, shown as
// the parts of a status-bar control.
#include "KyEdStatusBar.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

#include "KyApDocManager.h"
#include "KyWinCommCtrl.h"

void KyStatusBarItem::OnLButtonDown(UINT, POINT) {}
void KyStatusBarItem::OnRButtonDown(UINT, POINT) {}
void KyStatusBarItem::OnLButtonDblClk(UINT, POINT) {}
void KyStatusBarItem::OnDelete() {}
bool KyStatusBarItem::ShowTraySettingsDialog()
{
  return false;
}
void KyStatusBarItem::SetFirstInteger(int) {}
int KyStatusBarItem::FirstInteger() const
{
  return 0;
}
void KyStatusBarItem::SetSecondInteger(int) {}
int KyStatusBarItem::SecondInteger() const
{
  return 0;
}

namespace {
constexpr const char* kHolderClass = "KymoDrawingStatus";
bool gShown = true;

/// The bars asked for, by their drawing.
std::map<KyApDocument*, std::unique_ptr<KyApStatusBar>>& bars()
{
  // The bars' windows are the window system's: it is set up before the map so
  // that, as statics end in the reverse order of their making, it ends after them.
  [[maybe_unused]] static const bool windowSystemFirst = IsWindow(nullptr) == FALSE;
  static std::map<KyApDocument*, std::unique_ptr<KyApStatusBar>> made;
  return made;
}

void registerHolderClass(WNDPROC proc)
{
  WNDCLASSEX holder;
  if (GetClassInfoEx(nullptr, kHolderClass, &holder))
    return;
  holder = WNDCLASSEX{};
  holder.lpfnWndProc = proc;
  holder.lpszClassName = kHolderClass;
  RegisterClassEx(&holder);
}

/// A pane's part: wide enough for its text, at most its maximum width.
int partWidth(const KyPane& pane)
{
  constexpr int kCharWidth = 7, kMargins = 10;
  const int wanted = kCharWidth * static_cast<int>(pane.GetText().size()) + kMargins;
  return pane.GetMaxWidth() > 0 ? std::min(wanted, pane.GetMaxWidth()) : wanted;
}
} // namespace

KyApStatusBar::KyApStatusBar(const std::string& caption)
{
  registerHolderClass(windowProc);
  mWindow = CreateWindowEx(0, kHolderClass, caption.c_str(), gShown ? WS_VISIBLE : 0, 0, 0, 800, 24,
                           nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtr(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  mControl = CreateWindowEx(0, STATUSCLASSNAME, "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 24, mWindow,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kKyDrawingStatusBarId)),
                            nullptr, nullptr);
}

KyApStatusBar::~KyApStatusBar()
{
  // Modules own their panes: they only hear that the bar lets them go.
  for (KyPane* pane : std::exchange(mPanes, {}))
    pane->OnDelete();
  SetWindowLongPtr(mWindow, GWLP_USERDATA, 0);
  DestroyWindow(mWindow);
}

KyPane* KyApStatusBar::GetPane(int index) const
{
  return index >= 0 && index < GetPaneCount() ? mPanes[static_cast<std::size_t>(index)] : nullptr;
}

int KyApStatusBar::Insert(int index, KyPane* pane)
{
  if (!pane || std::ranges::find(mPanes, pane) != mPanes.end())
    return -1;
  const int at = std::clamp(index, 0, GetPaneCount());
  mPanes.insert(mPanes.begin() + at, pane);
  return at;
}

bool KyApStatusBar::Remove(KyPane* pane)
{
  const auto found = std::ranges::find(mPanes, pane);
  if (found == mPanes.end())
    return false;
  mPanes.erase(found);
  std::erase(mShown, pane);
  pane->OnDelete();
  return true;
}

void KyApStatusBar::Update()
{
  mShown.clear();
  std::ranges::copy_if(mPanes, std::back_inserter(mShown),
                       [](const KyPane* pane) { return pane->IsVisible(); });
  // A bar without parts shows one empty part: keep it, with no pane behind it.
  std::vector<int> edges;
  int right = 0;
  for (const KyPane* pane : mShown)
    edges.push_back(right += partWidth(*pane));
  if (edges.empty())
    edges.push_back(-1);
  SendMessage(mControl, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (std::size_t part = 0; part < mShown.size(); ++part) {
    const int style = mShown[part]->GetStyle();
    const WPARAM kind = style & kKyPaneNoBorders ? SBT_NOBORDERS
                        : style & kKyPanePopUp   ? SBT_POPOUT
                                                 : 0;
    SendMessage(mControl, SB_SETTEXT, part | kind,
                reinterpret_cast<LPARAM>(mShown[part]->GetText().c_str()));
  }
  if (mShown.empty())
    SendMessage(mControl, SB_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
}

void KyApStatusBar::show(bool shown)
{
  ShowWindow(mWindow, shown ? SW_SHOW : SW_HIDE);
}

LRESULT CALLBACK KyApStatusBar::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* bar = reinterpret_cast<KyApStatusBar*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (message != WM_NOTIFY || !bar)
    return DefWindowProc(window, message, wParam, lParam);
  const auto* mouse = reinterpret_cast<const NMMOUSE*>(lParam);
  if (mouse->hdr.hwndFrom != bar->mControl || mouse->dwItemSpec >= bar->mShown.size())
    return 0;
  KyPane* pane = bar->mShown[mouse->dwItemSpec];
  switch (mouse->hdr.code) {
  case NM_CLICK:
    pane->OnLButtonDown(MK_LBUTTON, mouse->pt);
    break;
  case NM_RCLICK:
    pane->OnRButtonDown(MK_RBUTTON, mouse->pt);
    break;
  case NM_DBLCLK:
    pane->OnLButtonDblClk(MK_LBUTTON, mouse->pt);
    break;
  default:
    break;
  }
  return 0;
}

bool kyedDrawingStatusBarsVisible()
{
  return gShown;
}

void kyedShowDrawingStatusBars(bool show)
{
  gShown = show;
  for (const auto& [doc, bar] : bars())
    bar->show(show);
}

KyApStatusBar* kyedDrawingStatusBar(KyApDocument* doc)
{
  if (!doc)
    return nullptr;
  std::unique_ptr<KyApStatusBar>& bar = bars()[doc];
  if (!bar)
    bar = std::make_unique<KyApStatusBar>(doc->fileName());
  // The drawing may have been saved under another name since.
  SetWindowText(bar->window(), doc->fileName().c_str());
  return bar.get();
}

void kyedDropDrawingStatusBar(KyApDocument* doc)
{
  bars().erase(doc);
}
