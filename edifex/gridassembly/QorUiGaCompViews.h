// QorUiGaCompViews.h - the views the component editor's document puts into
// the panes of its splitter. They hold what the document asks of them (the
// element groups' kinds, the element list's kind and rows) and otherwise
// show nothing yet.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "KyAfxFrame.h"
#include "KyAfxViews.h"
#include "QorUiFvDivisionParameterEditor.h"
#include "QorUiFvEdgeParameterEditor.h"
#include "QorUiFvElementList.h"
#include "QorUiFvGridDefinitionEditor.h"
#include "QorUiFvInfillParameterEditor.h"
#include "QorUiFvMessage.h"
#include "QorUiGaCompDropTarget.h"

/// The list pane of the four element-definition groups: divisions, infills,
/// boundary edges, internal edges. A chosen group shows its element list
/// below; a drag of the selected groups carries all their components, and
/// the two edge groups take edges of the other edge kind dragged from the
/// same editor, the group under the cursor showing the drop highlight.
class QorUiLvElementGroups : public CListView, public QorUiGaCompDropPane {
  DECLARE_DYNCREATE(QorUiLvElementGroups)
public:
  /// The list's window name, by which the user's scripts find it.
  static constexpr const char* kName = "Element Groups";

  /// A small-icon list of labels of its own, a tab stop starting a group.
  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual std::string viewName() const { return "Element Groups ListView"; }

  /// The four groups again with the host's pictures, none chosen; false
  /// (and empty) without a document.
  bool populate();
  /// The component kind (2 to 5) of a group item; -1 for none.
  int kindOfItem(int item) const;
  std::vector<int> kinds;
  std::vector<int> selection;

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
  QorUiDocGaCompBase* document() const;
  QorUiGaCompDropTarget mDropTarget;
};
