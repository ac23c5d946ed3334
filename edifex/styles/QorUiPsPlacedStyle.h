// QorUiPsPlacedStyle.h - a style sheet that keeps its window's rectangle
// under its own registry section: the rectangle comes back when it opens,
// a stored maximised or minimised state does not.
#pragma once
#include <memory>

#include "QorUiPsFloatingViewerBased.h"

class QorRegDefsUi;

class QorUiPsPlacedStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsPlacedStyle)
public:
  using QorUiPsStyleBased::QorUiPsStyleBased;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// Null when the sheet's class keeps no section.
  std::unique_ptr<QorRegDefsUi> keptPlacement() const;
};
