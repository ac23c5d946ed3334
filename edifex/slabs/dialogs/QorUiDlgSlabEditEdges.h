// QorUiDlgSlabEditEdges.h - chosen edges of one slab or roof slab edited in
// the edge list, with the slab beside it in a viewer that highlights the
// edges selected in the list. Edits go into the slab at once; the caller
// holds it open for write and decides what happens to them after.
#pragma once
#include <vector>

#include "QorSlabEdgesPane.h"
#include "QorUiDlgWorksheet.h"

class QorDbSlabBase;

class QorUiDlgSlabEditEdges : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7107;
  enum Control : int {
    kEdgeList = QorSlabEdgesPane::kEdgeList,
    kViewer = QorSlabEdgesPane::kViewer,
    kHelp = QorSlabEdgesPane::kHelp,
  };

  /// The edges of the slab whose ids are given, in the slab's order; ids the
  /// slab lacks are dropped, repeats give one row.
  QorUiDlgSlabEditEdges(QorDbSlabBase* slab, const std::vector<int>& edgeIds,
                        CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  /// OK keeps the list's column layout and the viewer's settings.
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void defaultSectionName(std::string& out) const override { out = registrySection(); }
  void sectionName(std::string& out) const override { out = registrySection(); }
  /// Where the window and the viewer are remembered, by the slab's kind.
  std::string registrySection() const;

  const std::vector<int>& edgeIds() const { return mEdgeIds; }
  QorSlabEdgesListCtrl& edgeList() { return mPane.list(); }
  QorSlabEdgesPane& pane() { return mPane; }

private:
  QorDbSlabBase* mSlab;
  std::vector<int> mEdgeIds;
  QorSlabEdgesPane mPane{QorSlabEdgesListCtrl::kEditEdgesDialog};
};
