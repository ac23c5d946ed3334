// QorGsFloatingViewerPsDrawable.h - what a property sheet with a floating
// viewer previews: the edited object with the sheet's pages applied.
#pragma once
#include "QorGsDrawable.h"

class QorUiPsFloatingViewerBased;

class QorGsFloatingViewerPsDrawable : public QorGsDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorGsFloatingViewerPsDrawable)
  QorGsFloatingViewerPsDrawable() = default;
  /// The sheet stays the caller's and must outlive the drawable.
  explicit QorGsFloatingViewerPsDrawable(QorUiPsFloatingViewerBased* sheet) : mSheet(sheet) {}

  void drawContents(QorStreamKymo* stream) override;

private:
  QorUiPsFloatingViewerBased* mSheet = nullptr;
};
