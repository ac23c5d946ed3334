// QorUiWallStyleListView.h - the wall style list, the right pane of the wall
// style browser while a drawing is chosen: one row a named style of the
// document's current drawing, with its name and description, sorted by
// name. The view is the list control itself: the document puts it into the
// pane and sets its view style (large or small icons, a list or details). A
// click makes the row's style current; a row is dragged as all its style's
// components. It changes nothing in the drawing.
#pragma once
#include "KyAfxViews.h"

class QorUiDocWallStyleCompBase;

class QorUiWallStyleListView : public CListView {
  DECLARE_DYNCREATE(QorUiWallStyleListView)
public:
  /// Column titles.
  static constexpr unsigned kNameTitle = 6761, kDescriptionTitle = 6926;

  /// The rows' font: the stock font of dialogs, else the system's.
  QorUiWallStyleListView();
  ~QorUiWallStyleListView() override;

  /// The wall style class's icon, once in each list.
  virtual void addClassIcon(CImageList& large, CImageList& small);

  /// Removes the columns and makes the name (a third of the width) and the
  /// description (the rest).
  virtual bool buildColumns();
  /// The rows of the current drawing's named styles; false without a current drawing.
  virtual bool fillRows();
  /// The first selected row; -1 for none.
  int selectedRow() const;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  QorUiDocWallStyleCompBase* document() const;
  void rebuild(bool columns);
  void clicked(POINT point);
  /// The focused row's style made current and the document's menu at the row.
  void contextMenu();
  /// Delete alone opens the document's menu.
  void keyDown(UINT key);

  CImageList mLargeImages, mSmallImages;
  HFONT mFont = nullptr;
};
