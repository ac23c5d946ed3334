// QorUiDlgSlabEditEdges.h - chosen edges of one slab or roof slab edited in
// the edge list, with the slab beside it in a viewer that highlights the
// edges selected in the list. Edits go into the slab at once; the caller
// holds it open for write and decides what happens to them after.
#pragma once
#include <vector>

#include "QorSlabEdgesListCtrl.h"
#include "QorUiDlgWorksheet.h"

class QorDbSlabBase;
class QorGsSlabEdgesViewer;

class QorUiDlgSlabEditEdges : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7107;
  enum Control : int { kEdgeList = 2317, kViewer = 7086, kHelp = 57670 };

  /// The edges of the slab whose ids are given, in the slab's order; ids the
  /// slab lacks are dropped, repeats give one row.
  QorUiDlgSlabEditEdges(QorDbSlabBase* slab, const std::vector<int>& edgeIds,
                        CWnd* parent = nullptr);

  /// OK keeps the list's column layout.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void defaultSectionName(std::string& out) const override { out = registrySection(); }
  void sectionName(std::string& out) const override { out = registrySection(); }
  /// Where the window and the viewer are remembered, by the slab's kind.
  std::string registrySection() const;

  const std::vector<int>& edgeIds() const { return mEdgeIds; }
  QorSlabEdgesListCtrl& edgeList() { return mList; }
  /// Null when it could not be made.
  QorGsSlabEdgesViewer* viewer() const { return mViewer; }
  /// The list's selection highlighted in the viewer.
  void onEdgeSelectionChanged(int row);
  /// An edge changed: the slab made again and the viewer redrawn.
  void onEdgeValueChanged();

private:
  void createEdgeList();
  void createViewer();

  QorDbSlabBase* mSlab;
  std::vector<int> mEdgeIds;
  QorSlabEdgesListCtrl mList;
  /// A child window, deleted with its window.
  QorGsSlabEdgesViewer* mViewer = nullptr;
};
