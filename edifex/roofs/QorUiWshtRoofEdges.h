// QorUiWshtRoofEdges.h - a worksheet of every edge of one roof and the
// faces of the current edge: overhang, plate height, segment count, curve
// distance and the faces' heights and slopes are typed, the overhang rise
// and the faces' rises follow, and OK writes the edges into the roof. For
// other modules: nothing in this one opens it.
#pragma once
#include <vector>

#include "QorUiDlgRoofEditEdge.h"
#include "QorUiDlgWorksheet.h"

class QorUiWshtRoofEdges : public QorUiDlgWorksheetObject {
public:
  QorUiWshtRoofEdges(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  /// On one roof the caller holds open for write, in a drawing or not yet.
  QorUiWshtRoofEdges(CWnd* parent, KyDbObject* object);

  /// The first roof's edges; later objects are left alone.
  void loadFromObject(KyDbObject* object) override;
  /// The rows into the first roof; a roof in no drawing is made again. A
  /// row its edge refuses is said, that edge kept.
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void defaultSectionName(std::string& out) const override { out = "RoofEdges"; }
  void sectionName(std::string& out) const override { out = "RoofEdges"; }

  QorRoofEdgeLists& lists() { return mLists; }
  /// The overhang rise of every row, from its slope and overhang.
  void recalcEdges();
  /// The faces' rows derived, and the faces list open only while exactly
  /// one edge row is selected.
  void updateFaceList();

private:
  bool onCellNotify(HWND list, int code);
  void showEdgeFaces();

  QorRoofEdgeLists mLists;
};
