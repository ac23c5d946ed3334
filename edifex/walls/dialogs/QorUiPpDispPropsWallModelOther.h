// QorUiPpDispPropsWallModelOther.h - the one option of the wall model
// display properties, beside the sheet's floating viewer.
#pragma once
#include "QorUiPp.h"

class QorUiPpDispPropsWallModelOther : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpDispPropsWallModelOther)
public:
  static constexpr UINT kTemplate = 2733;
  static constexpr int kOption = 1945;

  QorUiPpDispPropsWallModelOther();

  /// The last object loaded gives the option.
  void loadFromObject(KyDbObject* object) override;
  /// Every object takes the option.
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool option() const { return mOption; }

private:
  bool mOption = true;
};
