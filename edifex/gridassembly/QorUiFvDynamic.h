// QorUiFvDynamic.h - the form view under every pane of the component editor:
// its controls follow the view's size by anchors instead of scrolling, it
// owns the tool tip of its controls, and it repaints after a reload only the
// controls whose content changed.
#pragma once
#include <set>
#include <string>

#include "KyAfxViews.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiDynamicControlsManager.h"

class QorUiFvDynamic : public CFormView, public QorUiDynamicControlsManager {
  DECLARE_DYNAMIC(QorUiFvDynamic)
public:
  /// The template comes from the dialog resources of `resourceModule`.
  QorUiFvDynamic(std::string resourceModule, UINT templateId);

  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;
  /// The anchors go before the window, so that a new window registers afresh.
  BOOL DestroyWindow() override;
  void OnInitialUpdate() override;

  /// Remembered settings of the controls; the plain view has none.
  virtual void loadSettings() {}
  virtual void saveSettings() {}
  /// Registers each control's anchors and tool tips; called once the
  /// layout manager is attached.
  virtual void layoutControls() {}

  /// The control is repainted by the next `redrawMarked`; null pointers and
  /// objects that are no window are ignored.
  void markForRedraw(CWnd* control);
  void redrawMarked();
  void discardMarked() { mMarked.clear(); }
  /// On: enabled and shown; off: disabled and hidden.
  void showItem(int controlId, bool on);
  /// The first size the view got, which is its smallest: (0, 0) before.
  SIZE minimumSize() const { return mMinimum; }
  QorUiCtrlToolTip& toolTip() { return mToolTip; }
  std::size_t markedCount() const { return mMarked.size(); }

protected:
  LRESULT onSize(WPARAM type, LPARAM size);
  LRESULT onGetMinMaxInfo(WPARAM, LPARAM info);
  LRESULT onDestroy(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  std::set<CWnd*> mMarked;
  QorUiCtrlToolTip mToolTip;
  std::string mResourceModule;
  SIZE mMinimum{0, 0};
};
