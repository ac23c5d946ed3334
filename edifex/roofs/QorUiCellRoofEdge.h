// QorUiCellRoofEdge.h - the rows of the roof edge lists: an edge of a roof
// (overhang, its rise, plate height, segment count, curve distance and the
// faces rising from it) and one face of the current edge (slope, height over
// the plate, rise over the drawing's standard run). Each row keeps the value
// the user did not type in step with the two he did.
#pragma once
#include <vector>

#include "KyErrorStatus.h"
#include "QorUiCellValues.h"

class KyDbDatabase;
class QorRoofEdge;
class QorUiCellTable;
class QorUiCtrlReportListForCell;

/// A rise of the slope over the run while the slope lies in [0, 90 degrees
/// - 1e-7); else `current`, unchanged.
double qorRoofRiseFromSlope(double current, double slope, double run);
/// The run under the rise; 0 for a slope of at most 1e-7 or of 90 degrees or more.
double qorRoofRunFromSlope(double slope, double rise);
/// 90 degrees over a run of next to nothing.
double qorRoofSlopeFromRiseRun(double rise, double run);

class QorUiCellRoofFace;

class QorUiCellRoofEdge : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellRoofEdge)
public:
  /// Which edge value `recalc` derives from the other two.
  enum Derived { kDeriveSlope = 0, kDeriveOverhang = 1, kDeriveOverhangRise = 2 };
  /// Sub-cell numbers, as the lists count their columns.
  enum SubCell {
    kSlope,
    kOverhang,
    kOverhangRise,
    kPlateHeight,
    kSegmentCount,
    kCurveDistance,
    kLabel,
    kEdgeIndex,
    kSubCellCount
  };

  /// The faces' runs are the standard run of `database`.
  explicit QorUiCellRoofEdge(KyDbDatabase* database = nullptr);
  QorUiCellRoofEdge(const QorUiCellRoofEdge& source);
  std::string kindName() const override;
  int edit(HWND, const RECT&) override { return kNotEditable; }
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Null outside the sub-cells.
  QorUiCellBase* subCell(int number);

  /// Faces: face 0 is always the slope sub-cell's at minus the overhang rise
  /// (the eave, below the plate height); beyond the last, the last.
  int faceCount() const { return static_cast<int>(mFaceSlopes.size()); }
  double faceSlope(int i) const;
  double faceHeight(int i) const;
  /// A larger count repeats the last face; a smaller one drops faces from the end.
  void setFaceCount(int count);
  /// Grows to the face first; face 0 also sets the slope sub-cell.
  void setFace(int i, double slope, double height);

  /// Derives one value (`Derived`); another mode changes nothing.
  void recalc(int mode);
  /// The edge's values; a null edge changes nothing.
  void loadFromEdge(const QorRoofEdge* edge);
  /// The row into the edge, all or nothing: the edge's refusal, the edge
  /// as it was. The overhang rise is derived and never written.
  Kymo::ErrorStatus applyToEdge(QorRoofEdge* edge) const;

  /// The faces into the face table, a row each, through the face cell.
  void fillFaceTable(QorUiCellTable& faceTable, QorUiCellRoofFace& faceCell) const;
  /// The faces from the face table's rows.
  void loadFacesFromTable(QorUiCellTable& faceTable, QorUiCellRoofFace& faceCell);
  /// The cell as the table's columns and the list's columns (label, plate
  /// height, overhang, its rise, segment count, curve distance).
  void setupList(QorUiCtrlReportListForCell& list, QorUiCellTable& table);
  /// Every row derived in the mode, its derived column read-only, labelled from 0.
  void recalcRows(QorUiCellTable& table, int mode);
  /// Slopes within 0 to 180 degrees, overhangs not negative.
  void initLimits();

  KyDbDatabase* database() const { return mDatabase; }

  QorUiCellAngle slope;
  QorUiCellDist overhang;
  QorUiCellDist overhangRise;
  QorUiCellDist plateHeight;
  QorUiCellInt segmentCount;
  QorUiCellDist curveDistance;
  QorUiCellText label;
  QorUiCellInt edgeIndex;

private:
  KyDbDatabase* mDatabase;
  std::vector<double> mFaceSlopes;
  std::vector<double> mFaceHeights;
};

class QorUiCellRoofFace : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellRoofFace)
public:
  enum Derived { kDeriveSlope = 0, kDeriveRise = 1 };
  enum SubCell { kSlope, kHeight, kRise, kRun, kSubCellCount };

  QorUiCellRoofFace() = default;
  QorUiCellRoofFace(const QorUiCellRoofFace& source);
  std::string kindName() const override;
  int edit(HWND, const RECT&) override { return kNotEditable; }
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  QorUiCellBase* subCell(int number);

  double slopeValue() const { return slope.angle(); }
  double heightValue() const { return height.distance(); }
  void setSlope(double value) { slope.setAngle(value); }
  void setHeight(double value) { height.setDistance(value); }
  void setRun(double value) { run.setDistance(value); }
  /// atan2 of rise over run.
  void slopeFromRise();
  /// |tan| of the slope times the run; 0 at a right angle; nothing above a half turn.
  void riseFromSlope();
  /// The cell as the table's columns and the list's columns (label, height,
  /// slope, rise, run); rows may be inserted at the end.
  void setupList(QorUiCtrlReportListForCell& list, QorUiCellTable& table);
  /// Row 0's height greyed (the plate height is the edge's), the derived
  /// column and the run read-only; labelled from 0.
  void recalcRows(QorUiCellTable& table, int mode);

  QorUiCellAngle slope;
  QorUiCellDist height;
  QorUiCellDist rise;
  QorUiCellDist run;
};
