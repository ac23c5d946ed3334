// QorUiListCtrl.h - the family's report list: takes on the colours of a host
// colour theme (its header too), remembers its column widths in the
// registry, adds label tips on its first paint, and offers one hook for an
// item's context menu, by right click or by the keyboard. It holds no data
// of its own; derived lists fill it.
#pragma once
#include <string>

#include "KyAfxControls.h"

class CNuUiTheme;
class QorRegDefs;

class QorUiListCtrl : public CListCtrl {
public:
  /// Theme elements the list reads.
  static constexpr int kThemeHeaderBackground = 29;
  static constexpr int kThemeLight = 30;
  static constexpr int kThemeText = 33;
  static constexpr int kThemeGrayText = 34;
  static constexpr int kThemeBackground = 35;

  QorUiListCtrl() = default;
  /// Lets go of the theme; it is never the list's.
  ~QorUiListCtrl() override { mTheme = nullptr; }

  /// Sets only the header text; nothing without a window.
  virtual void setColumnText(int column, const std::string& text);
  /// The registry value names of the column widths start with it.
  virtual void columnNamePrefix(std::string& out) const { out = "QorUiListColumn"; }
  virtual int getColumnCount() const { return mColumnCount; }
  /// The context-menu hook for an item (-1: none) at a screen point; true when handled.
  virtual bool onItemMenu(int item, POINT screen)
  {
    (void)item;
    (void)screen;
    return false;
  }
  /// Called once, on the first custom-draw notification.
  virtual void onFirstDraw() {}
  /// For derived lists: the list colours, then item notifications.
  virtual LRESULT onPrePaint(NMLVCUSTOMDRAW* draw);
  virtual LRESULT onItemPostPaint(NMLVCUSTOMDRAW* draw);
  virtual LRESULT onItemPrePaint(NMLVCUSTOMDRAW* draw);
  virtual LRESULT onSubItemPrePaint(NMLVCUSTOMDRAW* draw);
  /// Gives the list view the theme's colours; only called with a theme.
  virtual void applyTheme();

  /// Applied at once when the window exists; null leaves the list view's
  /// colours until the next theme.
  void setTheme(CNuUiTheme* theme);
  CNuUiTheme* theme() const { return mTheme; }
  /// False (no change) below 1.
  bool setColumnCount(int count);
  QorUiListCtrl& saveColumnWidths(const QorRegDefs& regDefs);
  /// A width missing from the registry is written back as it is.
  QorUiListCtrl& loadColumnWidths(const QorRegDefs& regDefs);
  /// Makes the item the only selected one and gives it the focus.
  void selectItem(int index);
  /// True when the list answers the item's image and indent.
  bool getItemImage(int index, LVITEM& out) const;
  /// The item at a client point: on its icon, label or state image, else
  /// within a visible row's bounds; -1 otherwise.
  int hitTestRow(POINT point, LVHITTESTINFO& hit) const;

  COLORREF backgroundColor() const;
  COLORREF textColor() const;
  COLORREF grayTextColor() const;
  COLORREF lightColor() const;
  /// The gray text colour; black stands for none: the window colour contrasted by 40.
  COLORREF getDisabledTextColor(COLORREF& out);
  void getNormalColors(COLORREF& text, COLORREF& background) const;
  /// The system's highlight colours, theme or not.
  void getSelectionColors(COLORREF& text, COLORREF& background) const;
  void applyListColors(NMLVCUSTOMDRAW* draw) const;
  void applyHeaderColors(HDC dc) const;

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  LRESULT onCustomDraw(NMLVCUSTOMDRAW* draw);
  LRESULT onHeaderCustomDraw(NMCUSTOMDRAW* draw);
  /// Answers whether the parent is kept from the notification.
  bool onRightClick(const NMITEMACTIVATE* click);
  void onContextMenu();
  bool onEraseBkgnd(HDC dc);

private:
  std::string columnValueName(int column) const;
  bool mFirstDrawDone = false;
  int mColumnCount = 0;
  CNuUiTheme* mTheme = nullptr;
};
