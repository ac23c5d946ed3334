// QorUiWallStyleBrowserTree.h - the left pane of the wall style browser: the
// document's drawings, under each its wall styles and under each style its
// components. A choice by mouse or keyboard becomes the document's current
// drawing, style or component and picks the right pane (the style list for a
// drawing, the component grid for a style or component); styles and
// components are dragged from here. It changes nothing in the drawings.
#pragma once
#include "KyAfxViews.h"

class KyDbDatabase;
class QorUiDocWallStyleCompBase;

class QorUiWallStyleBrowserTree : public CTreeView {
  DECLARE_DYNCREATE(QorUiWallStyleBrowserTree)
public:
  enum ItemKind : int { kNoItem = 0, kDrawingItem = 1, kStyleItem = 2, kComponentItem = 3 };
  /// Images of a drawing open in the host and of one read from a file.
  static constexpr int kHostDrawingImage = 0, kFileDrawingImage = 1;

  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;

  int itemKind(HTREEITEM item) const;
  /// The drawing of the item's root; null for no item.
  KyDbDatabase* drawingOfItem(HTREEITEM item) const;
  /// A component's place among its style's components; -1 for another item.
  int componentIndexOfItem(HTREEITEM item) const;
  /// The item of the drawing; null when the tree has none.
  HTREEITEM drawingItem(KyDbDatabase* database) const;

  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Set while a drawing's choice shows the style list, for every tree.
  static bool listPaneShown();

private:
  QorUiDocWallStyleCompBase* document() const;
  void rebuild();
  void addDrawing(KyDbDatabase* database);
  void addComponents(HTREEITEM styleItem, KyDbObjectId style, int firstImage);
  void refreshComponents();
  void selectCurrentStyle();
  void selectComponent(int index);
  HTREEITEM currentStyleItem() const;
  /// The wall style class's picture, chosen at the first style item.
  int styleImage();
  HTREEITEM insert(HTREEITEM parent, const std::string& text, int image, LPARAM data);
  /// The program's own choice, which the document does not hear.
  void selectQuietly(HTREEITEM item);
  void selectionChanged(const NMTREEVIEW& change);
  void beginDrag(const NMTREEVIEW& drag);
  /// The item under the pointer chosen, the program's choice; its menu.
  void rightClick();
  /// The menu key: the document's menu under the selected item's text.
  void contextMenuKey();

  CImageList mImages;
  int mStyleImage = -1;
  int mComponentImage = -1;
};
