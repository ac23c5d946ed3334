// QorUiPpOptionsDimension.h - the regional tab of the host's Options dialog:
// the working drawing's dimension switches, unit, setting and, per kind of
// element, whether its sizes are in centimetres.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "QorDbVarsQdfSetup.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiPpOptions.h"
#include "QorZelmDatabaseData.h"

/// Created at each opening of the Options dialog, deleted when it ends.
/// Every exchange in the saving direction writes the drawing; Cancel puts
/// back what the drawing held at the opening or the last Apply.
class QorUiPpOptionsDimension : public QorUiPpOptions {
public:
  static constexpr UINT kTemplateId = 28751;

  explicit QorUiPpOptionsDimension(QorAppKpx* application);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnTabChanging() override;
  /// Writes, then redraws the drawing's dimensions and multi-view blocks.
  BOOL OnMainDialogOK() override;
  void OnMainDialogCancel() override;
  void loadValues() override;
  void saveValues() override;

  /// What the tab writes to a drawing, as the drawing holds it.
  struct DrawingValues {
    int superScript = 1, zeroSuppression = 1, plusMinus = 1, plus = 1, unit = 2;
    QorZelmDrawingSettings settings;
    bool operator==(const DrawingValues&) const = default;
  };

private:
  void showCategory();
  void storeCategory();
  void categoryChanged();
  void threeStateClicked();
  /// 2 clears the switch and disables both choices; 0 or 1 checks that choice.
  void showThreeState(int state);
  void applyEnablingRules();
  void enable(int id, bool on);
  /// The drawing's host dimension styles into the list, each with its id.
  void fillStyleList();
  void showStyles();
  std::vector<KyDbObjectId> tickedStyles() const;
  void createToolTip();

  /// Superscript, its zero suppression, immediate update, plus-minus and
  /// plus elevation labels.
  std::array<int, 5> mSwitches{1, 1, 1, 1, 1};
  int mUnit = 25;
  /// 0 or 1, 2 for off.
  int mThreeState = 2;
  /// Per kind (door, window, opening, stair): sizes in centimetres.
  std::array<int, 4> mCentimetres{};
  /// The host dimension styles ticked.
  std::vector<KyDbObjectId> mStyles;
  /// Per kind, the texts of its rows; a row the kind lacks holds "DISABLED".
  std::array<std::array<std::string, 6>, 4> mTexts{};
  int mCategory = 0;
  bool mLoading = false;
  /// What Cancel puts back.
  DrawingValues mCommitted;
  /// Says what the style list's ticks mean.
  QorUiCtrlToolTip mToolTip;

public:
  const QorUiCtrlToolTip& toolTip() const { return mToolTip; }
};
