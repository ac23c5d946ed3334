// QorCategoryCtrl.h - the category control: a tab control whose first tab
// shows the items as a flat list and whose second shows them under their
// categories. Its window style is the control style; it tells its parent.
#pragma once
#include "KyAfxControls.h"
#include "QorCategoryDataController.h"

class CCategoryCtrl : public CTabCtrl {
  DECLARE_DYNAMIC(CCategoryCtrl)
public:
  static constexpr int kListTab = 0;
  static constexpr int kTreeTab = 1;

  CCategoryCtrl() { mController.setOwner(this); }
  ~CCategoryCtrl() override = default;

  /// Creates the tab control with both views; the tree's tab is current.
  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  /// Selects the tab and shows its view.
  void setCurTab(int tab);
  /// Shows the current tab's view over the display area.
  void showTab(int tab);

  CCategoryDataController& controller() { return mController; }
  const CCategoryDataController& controller() const { return mController; }

  // What the control forwards with its own twist; the rest is reached
  // through the controller.
  bool addItem(const CCategoryData& item, std::uint32_t flags = 0, int image = -1)
  {
    return mController.addItem(item, flags, image, true);
  }
  void modifyItemFlags(int index, std::uint32_t remove, std::uint32_t add)
  {
    mController.modifyItemFlags(index, remove, add, true);
  }
  void clearSelection() { mController.clearSelection(true); }
  int getItemCount() const { return mController.getItemCount(); }
  int getNextItem(int start, int flags) const { return mController.getNextItem(start, flags); }
  void saveLayout(const QorRegDefs& regDefs) { mController.saveLayout(regDefs); }
  void loadLayout(const QorRegDefs& regDefs) { mController.loadLayout(regDefs); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// A tab control of a dialog template becomes the control here.
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void onCreated();
  RECT displayArea();

  CCategoryDataController mController;
};
