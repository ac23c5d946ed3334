// QorEditBoxCell.h - the edit boxes that edit a grid cell's value in place:
// they show the cell's text, follow its empty and mixed-value flags and hand
// the typed text to the cell to parse and store.
#pragma once
#include "QorEditBox.h"
#include "QorEditBoxNames.h"

class QorUiCellBase;

/// The in-place editor of every kind that edits through text.
class QorEditBoxCell : public QorEditBox {
public:
  /// The cell stays the caller's and may be none.
  QorEditBoxCell(QorUiCellBase* cell, const char* label);
  bool validateText(CWnd* source, bool showMessages) override;
  void showValue(CWnd* target) override;
  int pickInDrawing() override { return 0; }

private:
  QorUiCellBase* mCell;
};

/// The in-place editor of the symbol-name cell: the name box's checks, the
/// accepted name handed to the cell.
class QorEditBoxSymbolNameCell : public QorEditBoxSymbolName {
public:
  QorEditBoxSymbolNameCell(QorUiCellBase* cell, const char* label);
  bool validateText(CWnd* source, bool showMessages) override;
  void showValue(CWnd* target) override;
  int pickInDrawing() override { return 0; }

private:
  bool refuse(unsigned messageId, const std::string& inserted, bool showMessages) const;
  QorUiCellBase* mCell;
};
