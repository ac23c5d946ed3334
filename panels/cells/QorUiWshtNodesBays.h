// QorUiWshtNodesBays.h - the nodes-and-bays worksheet: the node positions of
// a layout curve, or the lines of one direction of a layout grid, as a table
// of rows, each a node with its position and its bay (the spacing from the
// node before). A position or bay that would pass a neighbouring node is
// refused and said in the status line. Derived worksheets choose what they
// load and apply; this base offers the loaders, appliers and set-ups per
// direction.
#pragma once
#include <vector>

#include "KyErrorStatus.h"
#include "QorUiButtons.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"
#include "QorUiDlgWorksheet.h"

class KyDbObject;
class QorUiCellMeasure;

class QorUiWshtNodesBays : public QorUiDlgWorksheetObject {
public:
  enum Direction : int { kCurveOrU = 0, kV = 1, kW = 2 };

  /// The object is classified as a layout curve, a 2d or a 3d layout grid;
  /// a radial 2d grid edits angles when `radialAllowed`.
  QorUiWshtNodesBays(CWnd* parent, const KyDbObject* object, bool radialAllowed);
  QorUiWshtNodesBays(CWnd* parent, KyDbObjectId id, bool radialAllowed);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The positions become the start followed by each row's, in row order.
  void OnOK() override;

  // Loaders: the positions and the extent of one direction.
  /// A curve's nodes (at the first object only) or a grid's U lines.
  void loadCurveOrU(KyDbObject* object);
  void loadV(KyDbObject* object);
  void loadW(KyDbObject* object);
  // Appliers: the object takes the positions; nothing while none was loaded.
  Kymo::ErrorStatus applyCurveOrU(KyDbObject* object);
  Kymo::ErrorStatus applyV(KyDbObject* object);
  Kymo::ErrorStatus applyW(KyDbObject* object);
  // Set-ups of the window, each for its direction's title.
  BOOL initCommon();
  BOOL initCurveOrU();
  BOOL initV();
  BOOL initW();

  /// The report list's notifications; false for any other message.
  bool onReportListNotification(UINT message, WPARAM wParam, LPARAM lParam);
  void addNode();
  void deleteNodes();

  /// Position 0 is the start; the rows hold the others.
  const std::vector<double>& positions() const { return mPositions; }
  double extent(int direction) const { return mExtents[direction]; }
  bool isCurve() const { return mKind == Kind::kCurve; }
  bool isRadial() const { return mRadial; }
  QorUiCtrlReportListForCell& list() { return mList; }
  QorUiCellTable& table() { return mTable; }

  static constexpr UINT kTemplate = 23834;
  static constexpr int kList = 22988;
  static constexpr int kAddButton = 22744;
  static constexpr int kDeleteButton = 22745;
  static constexpr int kTitleLabel = 23218;
  static constexpr int kStatusLabel = 23771;

private:
  enum class Kind { kNone, kCurve, kGrid2d, kGrid3d };
  void classify(const KyDbObject* object, bool radialAllowed);
  void loadGridAxis(KyDbObject* object, int axis);
  Kymo::ErrorStatus applyGridAxis(KyDbObject* object, int axis);
  Kymo::ErrorStatus applyCurve(KyDbObject* object);
  BOOL initDirection(int direction, unsigned title);
  void fill();
  double start() const { return mPositions.empty() ? 0.0 : mPositions.front(); }
  QorUiCellMeasure* cellOf(int row, const QorUiCellMeasure* column) const;
  double valueOf(int row, const QorUiCellMeasure* column) const;
  void recalculate(int row, int tableColumn);
  void fillInserted();
  /// The status line's refusal of `refused` against the bound `bound`.
  void sayRefused(double refused, double previous, double upper);
  std::string lengthText(double value) const;

  QorUiCtrlReportListForCell mList;
  QorUiTrackButton mAddButton;
  QorUiTrackButton mDeleteButton;
  QorUiCellTable mTable;
  QorUiCellMeasure* mPosition = nullptr;
  QorUiCellMeasure* mBay = nullptr;
  std::vector<double> mPositions;
  double mExtents[3] = {};
  int mDirection = kCurveOrU;
  Kind mKind = Kind::kNone;
  bool mRadial = false;
  bool mNotLoaded = true;
};
