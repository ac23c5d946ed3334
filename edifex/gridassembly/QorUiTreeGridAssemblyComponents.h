// QorUiTreeGridAssemblyComponents.h - the component editor's tree pane: the
// hierarchy of grids (the edited top grid, below each grid the grids nested
// in its cells) and, after it, the element-definition groups. Choosing an
// item shows its editor pane; grids are renamed in place; groups carry the
// document's menu and are dragged; grids and the two edge groups take
// dropped components.
#pragma once
#include <functional>
#include <vector>

#include "KyAfxViews.h"
#include "QorUiGaCompDropTarget.h"

class QorGeGridAssemblyDef;
class QorUiDocGaCompBase;
class QorUniqueNameValidator;

class QorUiTreeGridAssemblyComponents : public CTreeView, public QorUiGaCompDropPane {
  DECLARE_DYNCREATE(QorUiTreeGridAssemblyComponents)
public:
  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;
  /// Scrolls by the codes while a drag nears the edge; false without a window.
  bool OnScroll(UINT codes, UINT position, bool scroll);
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The document's names of grids, against which a new name is checked.
  virtual QorUniqueNameValidator* nameValidator();

  /// Rebuilds the tree from the document; false (and empty) without one.
  bool populate();
  /// The grid's item under the parent with its nested grids below it,
  /// depth first; null for no grid or a refused insertion.
  HTREEITEM insertGrid(QorGeGridAssemblyDef* grid, HTREEITEM parent);
  void insertGrids(const std::vector<QorGeGridAssemblyDef*>& grids, HTREEITEM parent,
                   bool selectLast);
  /// Depth first from `start`; from the top grid's item only its subtree.
  HTREEITEM findItemByData(DWORD_PTR data, HTREEITEM start) const;
  /// The view kind an item's data stands for; -1 for a grid.
  static int viewKindOfData(DWORD_PTR data);
  HTREEITEM rootItem() const { return mRootItem; }
  bool populated() const { return mPopulated; }
  void showItemMenu(HTREEITEM item, POINT screen);

  QorUiGaCompDropData dropTargetAt(const QorUiGaCompDropDataArray& records, POINT point,
                                   bool highlight = true) override;
  bool applyDrop(const QorUiGaCompDropDataArray& records, const QorUiGaCompDropData& target,
                 POINT point) override;
  void clearDropHighlight() override;
  bool clearsHighlightOnLeave() const override { return true; }

private:
  using ItemChange = std::function<void(HTREEITEM)>;
  QorUiDocGaCompBase* document() const;
  /// Every item from `start` (its subtree only when it is the top grid's)
  /// whose data passes the test gets the change.
  void updateItems(const std::function<bool(DWORD_PTR)>& matches, const ItemChange& change,
                   HTREEITEM start);
  void setItemLabel(HTREEITEM item, const std::string* text, const int* image,
                    QorGeGridAssemblyDef* data);
  void selectionChanged(const NMTREEVIEW& change);
  bool beginLabelEdit(const NMTVDISPINFO& info);
  bool endLabelEdit(const NMTVDISPINFO& info);
  LRESULT beginDrag(const NMTREEVIEW& drag);
  void rightClick();

  HTREEITEM mRootItem = nullptr;
  bool mPopulated = false;
  QorUiGaCompDropTarget mDropTarget;
};
