// QorUiGaCompViews.h - the views the component editor's document puts into
// the panes of its splitter. They hold what the document asks of them (the
// element groups' kinds, the element list's kind and rows) and otherwise
// show nothing yet.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "KyAfxFrame.h"
#include "QorUiFvDivisionParameterEditor.h"
#include "QorUiFvEdgeParameterEditor.h"
#include "QorUiFvElementList.h"
#include "QorUiFvGridDefinitionEditor.h"
#include "QorUiFvInfillParameterEditor.h"
#include "QorUiFvMessage.h"
#include "QorUiGaCompDropTarget.h"

/// One item per component kind group. In a pane it lists the four groups;
/// a drag of the selected groups carries all their components, and the two
/// edge groups take edges of the other edge kind dragged from the same
/// editor, the group under the cursor showing the drop highlight.
class QorUiLvElementGroups : public CView, public QorUiGaCompDropPane {
  DECLARE_DYNCREATE(QorUiLvElementGroups)
public:
  /// The component kind (2 to 5) of a group item; -1 for none.
  int kindOfItem(int item) const;
  std::vector<int> kinds;
  std::vector<int> selection;

  void OnInitialUpdate() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The list of the groups, a child of that id; null outside a pane.
  static constexpr int kListId = 1001;
  HWND listControl() const { return mList; }
  /// 0 when the document started a drag of the selected groups, else 1.
  int beginDrag();
  QorUiGaCompDropData dropTargetAt(const QorUiGaCompDropDataArray& records, POINT point,
                                   bool highlight = true) override;
  bool applyDrop(const QorUiGaCompDropDataArray& records, const QorUiGaCompDropData& target,
                 POINT point) override;
  void clearDropHighlight() override;
  /// Scrolls by the codes while a drag nears the edge; false without a window.
  bool OnScroll(UINT codes, UINT position, bool scroll);
  /// The document's menu of the selected groups (of every group when none
  /// is), shown at the screen point; `command` not 0 runs that command at once.
  void showGroupsMenu(POINT screen, int command);

private:
  /// The list's own notifications; false for those the view leaves alone.
  bool listNotify(const NMHDR& header, LRESULT& result);
  QorUiGaCompDropTarget mDropTarget;
  HWND mList = nullptr;
};
