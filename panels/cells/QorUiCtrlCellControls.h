// QorUiCtrlCellControls.h - cells on a dialog outside a report list: a combo
// box of a table's rows that makes the chosen row current (and can refresh a
// viewer that previews it), and a static control that draws one cell.
#pragma once
#include "KyAfxControls.h"

class QorUiFloatingView;
class QorUiCellBase;
class QorUiCellTable;

class QorUiCtrlComboBoxForCell : public CComboBox {
public:
  /// Stores the table (the caller's) and fills the list.
  void setTable(QorUiCellTable* table);
  /// The viewer is refreshed only while a companion is set too.
  void setViewer(QorUiFloatingView* viewer, void* companion);
  /// The rows by name, the current one chosen; then the viewer.
  void fill();
  /// The chosen row's values into the columns, then the viewer shows them.
  void refreshViewer();

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  void PreSubclassWindow() override;

private:
  void onSelection();
  QorUiCellTable* mTable = nullptr;
  QorUiFloatingView* mViewer = nullptr;
  void* mCompanion = nullptr;
};

class QorUiCtrlStaticForCell : public CStatic {
public:
  /// The caller's cell; null draws nothing.
  void setCell(QorUiCellBase* cell) { mCell = cell; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiCellBase* mCell = nullptr;
};
