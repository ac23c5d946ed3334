// QorUiWallStyleCompDropTarget.h - the drop target of a wall style component
// grid: it reads the dragged components back at every move, asks the grid
// for the record under the cursor and lets the grid copy or move them.
#pragma once
#include "KyAfxOleDragDrop.h"
#include "QorUiWallStyleCompDropData.h"

class QorUiWallStyleCompDropTarget : public COleDropTarget {
public:
  /// The component format while the window that began the drag exists and
  /// the data offer the format; else 0.
  static unsigned acceptableFormat(const COleDataObject* data);
  /// The dragged records, read whole; false (records untouched) when there
  /// are none or the block is short or foreign.
  static bool readData(const COleDataObject* data, QorUiWallStyleCompDropDataArray& records);

  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keys, POINT point) override;
  /// Copy whenever the grid takes the data, a move within one grid too; the
  /// keys play no part.
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keys, POINT point) override;
  /// A move when the drag began in this grid, else a copy.
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point) override;
  void OnDragLeave(CWnd* window) override;
};
