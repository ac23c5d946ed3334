// QorUiFvWsDefaultOes.h - the left pane of a wall style's endcaps page: the
// endcap style of the wall's ends, a list of the kinds of opening with their
// opening endcap styles (chosen in place over the style column), and New
// and Edit opening the opening endcap style sheet. It reads and writes the
// page's values; a click on a row previews that row's style.
#pragma once
#include "KyAfxControls.h"
#include "QorUiButtons.h"
#include "QorUiComboBoxEx.h"
#include "QorUiFvDynamic.h"

class QorUiPpWallStyleOpeningEndcapStyles;

class QorUiFvWsDefaultOes : public QorUiFvDynamic {
  DECLARE_DYNCREATE(QorUiFvWsDefaultOes)
public:
  static constexpr UINT kTemplate = 2005;
  enum Control : int { kWallEndcap = 1517, kKinds = 2401, kNew = 1263, kEdit = 1264 };

  QorUiFvWsDefaultOes();

  void DoDataExchange(CDataExchange* dx) override;
  void layoutControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Remembers the page and fills the controls from it.
  void attach(QorUiPpWallStyleOpeningEndcapStyles* page);
  /// The in-place choice of the row's style.
  void editCell(int row, int column);
  /// The style of the first selected row, else of row 0; null for none.
  KyDbObjectId selectedRowStyleId();
  /// The styles the rows name, into the page's defaults.
  void writeBack();

  CListCtrl& kinds() { return mKinds; }
  QorUiComboExObject& wallEndcapBox() { return mWallEndcapBox; }

private:
  void fill();
  /// The point in the list's client area.
  void onListClick(POINT at, bool left);
  void onWallEndcapChosen();
  void onNew();
  void onEdit();

  QorUiComboExObject mWallEndcapBox;
  CListCtrl mKinds;
  QorUiButtonIcon mNewButton, mEditButton;
  QorUiPpWallStyleOpeningEndcapStyles* mPage = nullptr;
};
