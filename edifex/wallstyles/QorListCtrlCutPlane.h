// QorListCtrlCutPlane.h - the list of a plan representation's cut-plane
// heights, one row a height titled by its place, each edited as a length and
// written at once into the display properties the list was given.
#pragma once
#include <vector>

#include "QorUiGroupedListCtrl.h"

class QorDbDispProps;

/// Serves wall plan display properties (every height shown) and grid-assembly
/// plan display properties, whose first height is the cut height itself and
/// is kept off the list: row r then stands for height r + 1. The heights
/// belong to the display properties, which must outlive the list.
class QorListCtrlCutPlane : public QorUiGroupedListCtrl {
public:
  /// The value column's key.
  static constexpr int kHeightKey = 0;

  QorListCtrlCutPlane() = default;
  ~QorListCtrlCutPlane() override = default;

  /// Takes the heights of the display properties, builds the column and the
  /// rows. Another kind of object, or none, leaves the list without heights.
  virtual void init(QorDbDispProps* props);
  /// Nothing to do: every accepted edit is already in the heights.
  virtual void applyToObject(QorDbDispProps*) {}
  virtual void setupColumns();
  /// One row per shown height; row 0 selected in the value column.
  virtual void loadFromObject(QorDbDispProps* props);
  /// Appends a row titled `position + 1` showing the height.
  void addRow(int position, double height);
  /// A height of 0 appended to the heights and listed last; nothing without heights.
  void appendHeight();
  /// The selected row's height taken out with its row; when that was the
  /// last of several rows, the one before it is selected.
  void removeSelectedHeight();

  /// Null until `init` found heights.
  std::vector<double>* heights() const { return mHeights; }
  bool hideFirstHeight() const { return mHideFirstHeight; }
  /// The element of the heights a row stands for.
  int elementOfRow(int row) const { return row + (mHideFirstHeight ? 1 : 0); }

protected:
  /// A typed length is taken into the heights; anything else is refused and
  /// changes nothing.
  int checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                         const ColumnRecord& record) override;

private:
  std::vector<double>* mHeights = nullptr;
  bool mHideFirstHeight = false;
};
