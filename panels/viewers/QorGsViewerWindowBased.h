// QorGsViewerWindowBased.h - what a window-based viewer gives the drawable
// it owns: what the window shows, and how its viewer renders.
#pragma once

class QorStreamKymo;

class QorGsViewerWindowBased {
public:
  virtual ~QorGsViewerWindowBased() = default;
  /// What the window shows; nothing here.
  virtual void drawInViewer(QorStreamKymo*) {}
  /// The render mode of the window's viewer: 0 wireframe, 1 to 3 shaded.
  virtual int viewerRenderMode() const = 0;
};
