// QorGsWallStyleViewer.h - the preview of the document's current wall style:
// a sample wall in the style's display, its current component picked out,
// and, in every view that does not look straight down, a cutaway and
// reference lines and labels for the heights that component elevations refer to. The viewer
// control inside draws a drawable that hands the drawing back to the view.
#pragma once
#include <memory>

#include "KyAfxFrame.h"
#include "KyDbObjectId.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorOpeningEndcapStylePreview.h"

class KyDbDatabase;
class QorDbWall;
class QorGsWallStyleViewer;
class QorStreamKymo;
class QorUiDocWallStyleCompBase;

/// The drawable of the preview: its owner's current style.
class QorGsWallStyleDrawable : public QorGsDrawable {
public:
  explicit QorGsWallStyleDrawable(QorGsWallStyleViewer* owner);
  ~QorGsWallStyleDrawable() override;
  void drawContents(QorStreamKymo* stream) override;

private:
  QorGsWallStyleViewer* mOwner = nullptr;
};

/// The viewer control of the preview; it deletes itself with its window.
class QorWallStylePvkViewer : public QorGsViewer {
  DECLARE_DYNCREATE(QorWallStylePvkViewer)
public:
  /// Owned by the view being created.
  QorWallStylePvkViewer();
  void PostNcDestroy() override { delete this; }
};

class QorGsWallStyleViewer : public CView {
  DECLARE_DYNCREATE(QorGsWallStyleViewer)
public:
  /// The standard directions a stored index names: from the top and from the left.
  static constexpr int kTopView = 2, kLeftView = 4;
  /// The viewer's notification to its owner window.
  static constexpr UINT kViewerNotification = kQorGsViewerNotify;

  QorGsWallStyleViewer();
  ~QorGsWallStyleViewer() override;

  virtual bool drawCurrentStyle(QorStreamKymo* stream);
  virtual bool drawCurrentStyleWithFlag(QorStreamKymo* stream, bool testOnly);
  /// True when the id names a wall style; the test-only flag only checks it.
  virtual bool drawStyle(QorStreamKymo* stream, KyDbObjectId styleId, bool testOnly);
  virtual void loadOrSaveViewDirection(bool load);

  QorGsViewer* viewer() const { return mViewer; }
  int viewDirectionIndex() const { return mDirection; }
  bool isSetUp() const { return mSetUp; }

  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiDocWallStyleCompBase* document() const;
  KyDbDatabase* database() const;
  bool onCreate();
  void onSize();
  void setUp();
  void refresh(bool fit);
  void repaint();

  bool mDirectionPending = true;
  bool mSetUp = false;
  bool mRefreshing = false;
  QorWallStylePvkViewer* mViewer = nullptr;
  int mDirection = kLeftView;
};
