// QorUiFvElementList.h - the component editor's middle pane for one of the
// four element collections (infills, divisions, boundary or internal
// edges): one item per element by name and icon, created, deleted, renamed
// in place and dragged; selecting one shows its parameters below. Every
// change goes through the document.
#pragma once
#include <string>
#include <vector>

#include "QorUiButtons.h"
#include "QorUiFvGridAssemblyComponent.h"
#include "QorUiGaCompDropTarget.h"

class QorImpObj;

class QorUiFvElementList : public QorUiFvGridAssemblyComponent, public QorUiGaCompDropPane {
  DECLARE_DYNCREATE(QorUiFvElementList)
public:
  static constexpr UINT kTemplate = 1971;
  enum Control : int { kList = 2377, kNewButton = 1176, kDeleteButton = 1227, kFrame = 6830 };

  QorUiFvElementList();

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void layoutControls() override;
  /// The document's validator of the kind shown, once the list was refreshed.
  QorUniqueNameValidator* nameValidator() override;

  /// Shows the elements of the document's current list kind; false when
  /// that is no element collection (the list is emptied then).
  bool refresh();
  /// Exactly this item ends selected, its text the validator's current name.
  void selectItem(int index);
  /// The component of a row; null for none.
  QorImpObj* itemData(int index) const;
  /// The kind shown (2 to 5), -1 before the first refresh.
  int kind = -1;
  /// The components of the items, in item order.
  std::vector<QorImpObj*> rows;
  /// The selected rows a drag carries.
  std::vector<int> selection;
  /// The selected rows the document lets go, ascending.
  const std::vector<int>& deletableSelection() const { return mDeletable; }
  CListCtrl& listControl() { return mList; }
  const std::string& toolTipText(int control) const;

  /// 0 when the document started a drag of the selected rows, else 1.
  int beginDrag();
  QorUiGaCompDropData dropTargetAt(const QorUiGaCompDropDataArray& records, POINT point,
                                   bool highlight = true) override;
  bool applyDrop(const QorUiGaCompDropDataArray& records, const QorUiGaCompDropData& target,
                 POINT point) override;
  void clearDropHighlight() override {}

  void onNew();
  void onDelete();
  /// The menu of the selection, or of the list without one, at a point of
  /// the screen; the chosen command runs.
  void showContextMenu(POINT at);

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

private:
  /// 1 when the document refuses the change of focus.
  LRESULT onItemChanged(const NMLISTVIEW& change);
  LRESULT onItemChanging(const NMLISTVIEW& change);
  LRESULT onBeginLabelEdit(const NMLVDISPINFO& info);
  LRESULT onEndLabelEdit(NMLVDISPINFO& info);
  void onKeyDown(const NMLVKEYDOWN& key);
  /// The item of the component at the end of the list; its index, -1 when refused.
  int appendRow(QorImpObj* component);
  void removeRow(int index);
  int rowOf(const QorImpObj* component) const;
  void renameRow(const CObject* hintObject);
  void updateDeleteButton();
  /// Rebuilds the items from the document's collection of the kind shown.
  void refill();
  int focusedItem() const;

  CListCtrl mList;
  QorUiButtonIcon mNew;
  QorUiButtonIcon mDelete;
  CStatic mFrame;
  std::string mNewTip;
  std::string mDeleteTip;
  std::vector<int> mDeletable;
  QorUniqueNameValidator* mNames = nullptr;
  QorUiGaCompDropTarget mDropTarget;
};
