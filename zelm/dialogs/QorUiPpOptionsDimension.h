// QorUiPpOptionsDimension.h - the regional tab of the host's Options dialog:
// the working drawing's dimension switches, unit, setting and, per kind of
// element, whether its sizes are in centimetres.
#pragma once
#include <array>

#include "QorUiPpOptions.h"

/// Created at each opening of the Options dialog, deleted when it ends.
/// Every exchange in the saving direction writes the drawing.
class QorUiPpOptionsDimension : public QorUiPpOptions {
public:
  static constexpr UINT kTemplateId = 28751;

  explicit QorUiPpOptionsDimension(QorAppKpx* application);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadValues() override;
  void saveValues() override;

private:
  void showCategory();

  /// Superscript, its zero suppression, immediate update, plus-minus and
  /// plus elevation labels.
  std::array<int, 5> mSwitches{1, 1, 1, 1, 1};
  int mUnit = 25;
  /// 0 or 1, 2 for off.
  int mThreeState = 2;
  /// Per kind (door, window, opening, stair): sizes in centimetres.
  std::array<int, 4> mCentimetres{};
  int mCategory = 0;
  bool mLoading = false;
};
