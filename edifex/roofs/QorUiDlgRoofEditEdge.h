// QorUiDlgRoofEditEdge.h - the edges of a roof in one list and the faces of
// the current edge in another, as "QorRoofEditEdges" opens them on the
// edges the user picked: a click on a column header chooses which of slope,
// overhang, overhang rise and plate height is derived (or only greyed), and
// OK writes the rows into the roof.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorRoofEdges.h"
#include "QorUiCellRoofEdge.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"
#include "QorUiDlgWorksheet.h"

/// The two lists of a roof's edges and of the current edge's faces, with
/// their tables and row cells, as the edge dialogs share them.
struct QorRoofEdgeLists {
  static constexpr int kEdgesList = 2367;
  static constexpr int kFacesList = 2368;

  explicit QorRoofEdgeLists(KyDbDatabase* database);
  /// One row per edge of `edges`, in their order; with `picked`, only the
  /// edges of those numbers (a number no edge has leaves an empty row).
  void load(const QorRoofEdges& edges, const std::vector<int>* picked);
  /// Each row into the roof's edge of its number (rows of no edge are
  /// skipped); the first refusal, that edge left as it was.
  Kymo::ErrorStatus apply(QorRoofEdges& edges);
  /// The current edge row's faces into the faces table; none without one.
  void showEdgeFaces();
  /// The faces table back into the current edge row.
  void commitFaces();

  QorUiCtrlReportListForCell edgesList;
  QorUiCtrlReportListForCell facesList;
  QorUiCellTable edgesTable;
  QorUiCellTable facesTable;
  QorUiCellRoofEdge edgeCell;
  QorUiCellRoofFace faceCell;
};

class QorUiDlgRoofEditEdge : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7106;
  /// The derived edge value: the cell's modes, and the plate height greyed only.
  enum EdgeMode { kSlopeDerived = 0, kOverhangDerived = 1, kRiseDerived = 2, kPlateGreyed = 3 };

  /// The edges of the roof with those numbers (from 1), in the roof's order.
  QorUiDlgRoofEditEdge(KyDbObjectId roofId, std::vector<int> edgeIndices, CWnd* parent = nullptr);

  /// After OK the rows go into the roof; Cancel writes nothing.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void defaultSectionName(std::string& out) const override { out = "RoofEditEdge"; }
  void sectionName(std::string& out) const override { out = "RoofEditEdge"; }

  int edgeMode() const { return mEdgeMode; }
  int faceMode() const { return mFaceMode; }
  QorRoofEdgeLists& lists() { return mLists; }
  /// A header click of the edges or the faces list, by column; a column that
  /// can't be derived beeps.
  void onEdgeColumn(int column);
  void onFaceColumn(int column);

  void loadEdges();
  /// The roof takes the rows; a row its edge refuses is said, that edge kept.
  void applyToRoof();
  void recalcEdgeRows();
  void updateFaceRows();

  void onEdgeColumnClick(NMHDR* header, LRESULT* result);
  void onFaceColumnClick(NMHDR* header, LRESULT* result);

private:
  void afterModeChange();
  bool onCellNotify(HWND list, int code);

  QorRoofEdgeLists mLists;
  int mEdgeMode = kRiseDerived;
  int mFaceMode = QorUiCellRoofFace::kDeriveRise;
  KyDbObjectId mRoofId;
  std::vector<int> mEdgeIndices;

  DECLARE_MESSAGE_MAP()
};

/// "QorRoofEditEdges": edges picked on one roof (a second roof's pick drops
/// the first's), highlighted while picked, then the dialog on them; Enter
/// with none or a cancel opens nothing.
void qorRoofEditEdgesCommand();
/// The number of the roof's edge under the point; 0 for none.
int qorRoofEdgeIndexAtPoint(KyDbObjectId roofId, const KyGePoint3d& point);
