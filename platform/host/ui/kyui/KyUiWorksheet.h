// KyUiWorksheet.h - the host's worksheet: a dialog the user resizes with its
// frame or size grip, never smaller than it opened, its controls following
// their rules.
#pragma once
#include "KyUiDialog.h"
#include "KyUiTheme.h"

/// The id of the worksheet's size grip in the bottom right corner.
inline constexpr int NUUI_IDC_SIZE_GRIP = 0xE801;

/// A resizable dialog: its template gets a sizing frame and a size grip; the
/// smallest size the user can give it is the size it opened with.
class CNuUiDialogWorksheet : public CNuUiDialog {
  DECLARE_DYNAMIC(CNuUiDialogWorksheet)
public:
  explicit CNuUiDialogWorksheet(UINT templateId, CWnd* parent = nullptr);

  /// The smallest window size the user can drag the worksheet to.
  SIZE GetMinTrackSize() const { return mMinTrack; }
  void SetMinTrackSize(SIZE size) { mMinTrack = size; }
  /// The colour theme it is drawn in; null draws it in the system's colours.
  CNuUiTheme* GetTheme() const { return mTheme; }
  /// Changes the theme and tells ThemeModified.
  void SetTheme(CNuUiTheme* theme);
  /// The theme changed: the worksheet is drawn again.
  virtual void ThemeModified();

  INT_PTR DoModal() override;
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// The template made resizable; false when the module has none of its id.
  bool resizableTemplate(UINT templateId, QorRmDialogTemplate& out) const;
  SIZE mMinTrack = {0, 0};
  CNuUiTheme* mTheme = nullptr;
};
