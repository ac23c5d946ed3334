// QorSlabEdgesPane.h - the edge list and the edge viewer of one slab as the
// slab edge dialogs place them on their template: the list over its
// placeholder, the viewer over its own, the edges selected in the list
// highlighted in the viewer, and the slab made again when an edit reached it.
#pragma once
#include <string>
#include <vector>

#include "QorSlabEdgesListCtrl.h"

class CDialog;
class QorDbSlabBase;
class QorGsSlabEdgesViewer;
class QorUiDlgWorksheet;

class QorSlabEdgesPane {
public:
  /// The placeholders and buttons of the slab edge template.
  enum Control : int { kEdgeList = 2317, kViewer = 7086, kHelp = 57670 };

  /// The list keeps its column layout under the owner's section.
  explicit QorSlabEdgesPane(int owner) { mList.setOwnerKind(owner); }

  /// The template's resize rules, then the list with the listed edges (all
  /// of them for null) and the viewer on the slab, the first row's edge
  /// highlighted; `section` holds the viewer's settings.
  void create(QorUiDlgWorksheet& dialog, QorDbSlabBase* slab, const std::vector<int>* ids,
              const std::string& section);
  /// The dialog's OK: the edit's last rows into the slab, the viewer's
  /// settings and the list's layout kept.
  void close(const std::string& section);
  /// A notice of the list handled; false for others.
  bool onNotify(LPARAM lParam);

  QorSlabEdgesListCtrl& list() { return mList; }
  /// Null when it could not be made.
  QorGsSlabEdgesViewer* viewer() const { return mViewer; }
  /// The list's selection highlighted in the viewer.
  void onEdgeSelectionChanged(int row);
  /// An edge changed: the slab made again and the viewer redrawn.
  void onEdgeValueChanged();

private:
  void createViewer(CDialog& dialog, const std::string& section);

  QorDbSlabBase* mSlab = nullptr;
  QorSlabEdgesListCtrl mList;
  /// A child window, deleted with its window.
  QorGsSlabEdgesViewer* mViewer = nullptr;
};
