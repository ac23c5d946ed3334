// QorListCtrlSweep.h - the sweeps of a wall as rows of a category list: each
// sweep's profile, the component it runs along, its two miter angles and its
// two offsets, edited in place on copies; applying replaces the wall's
// sweeps by copies of the rows.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "QorCategoryDataController.h"
#include "QorStrObjIdList.h"
#include "QorWallRecords.h"

class QorDbWall;
class QorDbWallStyle;

class QorListCtrlSweep : public CCategoryDataController {
public:
  ~QorListCtrlSweep() override;

  /// The drawing's profile definitions, the column titles and the wall's sweeps.
  virtual void init(const QorDbWall* wall);
  /// The wall's sweeps replaced by copies of the rows, in their order; the
  /// wall's other records stay.
  virtual void applyToWall(QorDbWall& wall) const;

  /// Removes every row; an attached list view gets the six column titles.
  void setupColumns();
  /// A row for each sweep of the wall whose profile opens and whose
  /// component the wall's style has; nothing for a null wall.
  void loadFromWall(const QorDbWall* wall);
  /// Takes the first selected row out with its copy; nothing without one.
  void deleteSelectedRow();
  /// The copy a row holds; null for no such row.
  QorWallSweep* rowSweep(int index) const;
  KyDbObjectId rowProfileId(int index) const;
  const QorStrObjIdList& profiles() const { return mProfiles; }

  /// The row menu at the screen point: Delete deletes the selected row;
  /// nothing without a list view or a selected row.
  void showContextMenu(int x, int y);

  /// The answer to a notification of the list view: a value changed, the
  /// choices of a cell, a drop-down list's style, a key or the row menu.
  LRESULT onNotify(const NMCATEGORY& record);

  /// The cells of a row after the key cell and the title cell.
  enum Cell { kStartMiter = 0, kEndMiter = 1, kXOffset = 2, kYOffset = 3, kHidden = 4 };

private:
  void addRow(int n, std::unique_ptr<QorWallSweep> sweep, const QorDbWallStyle& style);
  LRESULT onValueChanged(const NMCATEGORY& record);
  /// The text a value cell shows, from its sweep: under the custom-text style.
  LRESULT onGetValueText(const NMCATEGORY& record);
  LRESULT onGetChoices(const NMCATEGORY& record);
  void onComboStyle(const NMCATEGORY& record);
  LRESULT onKeyDown(const NMCATEGORY& record);

  KyDbObjectId mStyleId;
  QorStrObjIdList mProfiles;
  /// The rows' copies, each held while its row is listed.
  std::vector<std::unique_ptr<QorWallSweep>> mCopies;
};
