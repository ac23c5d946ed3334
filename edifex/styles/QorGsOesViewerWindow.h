// QorGsOesViewerWindow.h - the right pane of a wall style's endcaps page:
// a window-based viewer drawing the preview of an opening endcap style in a
// sample wall of the style. The page owns the preview.
#pragma once
#include "QorGsViewerWindowBased.h"

class QorOpeningEndcapStylePreview;

class QorGsOesViewerWindow : public QorGsViewerWindowBased {
  DECLARE_DYNCREATE(QorGsOesViewerWindow)
public:
  /// Not owned; null draws nothing.
  void setPreview(QorOpeningEndcapStylePreview* preview) { mPreview = preview; }
  QorOpeningEndcapStylePreview* preview() const { return mPreview; }
  void drawInViewer(QorStreamKymo* stream) override;

private:
  QorOpeningEndcapStylePreview* mPreview = nullptr;
};
