// QorUiGaCompDropTarget.h - the drop target each pane of the component
// editor registers: it reads the dragged components back from the drag's
// data, asks the pane which target lies under the cursor, checks the drop
// rule and lets the pane apply the drop.
#pragma once
#include "KyAfxOleDragDrop.h"
#include "QorUiGaCompDropData.h"

/// What a pane that takes dropped components does for its drop target.
class QorUiGaCompDropPane {
public:
  virtual ~QorUiGaCompDropPane() = default;
  /// The target under the point (client coordinates), highlighted when asked.
  virtual QorUiGaCompDropData dropTargetAt(const QorUiGaCompDropDataArray& records, POINT point,
                                           bool highlight = true) = 0;
  /// True when the drop was applied.
  virtual bool applyDrop(const QorUiGaCompDropDataArray& records, const QorUiGaCompDropData& target,
                         POINT point) = 0;
  virtual void clearDropHighlight() = 0;
  /// Whether the highlight goes as soon as the drag leaves the pane.
  virtual bool clearsHighlightOnLeave() const { return false; }
};

class QorUiGaCompDropTarget : public COleDropTarget {
public:
  /// The clipboard format's number while the pane that began the drag
  /// still exists and the data offer the format; else 0.
  static unsigned availableFormat(const COleDataObject* data);
  /// The dragged records, read whole from the data's block; false (and no
  /// records) when there are none or the block does not hold a readable
  /// record of this process.
  static bool readRecords(const COleDataObject* data, QorUiGaCompDropDataArray& records);

  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keys, POINT point) override;
  /// Copy when the records may go onto the target under the point; the
  /// keys are not consulted.
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keys, POINT point) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point) override;
  void OnDragLeave(CWnd* window) override;
};
