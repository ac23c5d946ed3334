// KyEdStatusBar.h - the status bar of each drawing window: panes that modules
// add, shown in a status-bar control whose clicks reach the pane clicked.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyWinUser.h"

/// An item of a drawing's status bar. Modules make and own their items; a bar
/// only lists them, so a module takes an item off its bar before deleting it.
class KyStatusBarItem {
public:
  virtual ~KyStatusBarItem() = default;

  void SetToolTipText(const std::string& text) { mToolTip = text; }
  const std::string& ToolTipText() const { return mToolTip; }
  void SetVisible(bool visible) { mVisible = visible; }
  /// A hidden item keeps its place but takes no room on the bar.
  virtual bool IsVisible() const { return mVisible; }
  /// The mouse on the item: a click, a right click and a double click, with
  /// the mouse flags and the point in the bar.
  virtual void OnLButtonDown(UINT flags, POINT point);
  virtual void OnRButtonDown(UINT flags, POINT point);
  virtual void OnLButtonDblClk(UINT flags, POINT point);
  /// The item was taken off its bar.
  virtual void OnDelete();
  /// Shows the item's settings; false when it has none.
  virtual bool ShowTraySettingsDialog();
  /// Two integers an item may keep for its module; the host keeps none.
  virtual void SetFirstInteger(int value);
  virtual int FirstInteger() const;
  virtual void SetSecondInteger(int value);
  virtual int SecondInteger() const;

private:
  std::string mToolTip;
  bool mVisible = true;
};

/// Pane styles: without borders, and a pop-up pane (its text marked as one
/// that opens something when clicked).
inline constexpr int kKyPaneNoBorders = 0x01;
inline constexpr int kKyPanePopUp = 0x20;

/// A pane of text on a drawing's status bar.
class KyPane : public KyStatusBarItem {
public:
  void SetText(const std::string& text) { mText = text; }
  const std::string& GetText() const { return mText; }
  void SetStyle(int style) { mStyle = style; }
  int GetStyle() const { return mStyle; }
  /// The widest the pane grows, in pixels; 0 leaves it to the text.
  void SetMaxWidth(int width) { mMaxWidth = width; }
  int GetMaxWidth() const { return mMaxWidth; }

private:
  std::string mText;
  int mStyle = 0;
  int mMaxWidth = 0;
};

/// The status bar of one drawing window: the panes in order, shown in a
/// status-bar control (id `kKyDrawingStatusBarId`) of a window captioned
/// with the drawing's file name, made when the bar is first asked for.
class KyApStatusBar {
public:
  explicit KyApStatusBar(const std::string& caption);
  ~KyApStatusBar();
  KyApStatusBar(const KyApStatusBar&) = delete;
  KyApStatusBar& operator=(const KyApStatusBar&) = delete;

  int GetPaneCount() const { return static_cast<int>(mPanes.size()); }
  /// The pane at the index; null past the ends.
  KyPane* GetPane(int index) const;
  /// Puts the pane before the one at `index` (at the end for an index past
  /// it); -1 for a null pane or one the bar holds already, else its index.
  int Insert(int index, KyPane* pane);
  /// Takes the pane off the bar (it hears `OnDelete`); false when not there.
  bool Remove(KyPane* pane);
  /// Shows the visible panes' texts, each as wide as its text allows.
  void Update();
  /// The window holding the bar's control.
  HWND window() const { return mWindow; }
  /// The control; its clicks go to the pane under the mouse.
  HWND control() const { return mControl; }
  /// Shows or hides the bar with the other drawing status bars.
  void show(bool shown);

private:
  /// Passes the control's clicks to the pane clicked.
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::vector<KyPane*> mPanes;
  /// The visible panes, in the order of the control's parts.
  std::vector<KyPane*> mShown;
  HWND mWindow = nullptr;
  HWND mControl = nullptr;
};

inline constexpr int kKyDrawingStatusBarId = 0xE801;

class KyApDocument;

/// The status bar of the drawing's window, made (with its window, named after
/// the drawing's file) when first asked for; null without a document.
KyApStatusBar* kyedDrawingStatusBar(KyApDocument* doc);
/// The host drops a drawing's bar as the drawing closes; its panes hear `OnDelete`.
void kyedDropDrawingStatusBar(KyApDocument* doc);

/// Whether the drawing windows show their status bars (true at the start).
bool kyedDrawingStatusBarsVisible();
/// Shows or hides the status bars of every drawing window.
void kyedShowDrawingStatusBars(bool show);
