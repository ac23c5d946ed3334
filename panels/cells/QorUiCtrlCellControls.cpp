// QorUiCtrlCellControls.cpp - the combo box of a table's rows and the static
// control that draws a cell.
#include "QorUiCtrlCellControls.h"

#include "KyDbHostApplicationServices.h"
#include "KyWinPaint.h"
#include "QorCoreServices.h"
#include "QorDispRepMgr.h"
#include "QorUiCellIds.h"
#include "QorUiCellTable.h"
#include "QorUiFloatingViewerWindow.h"

// ---- combo box of rows

void QorUiCtrlComboBoxForCell::setTable(QorUiCellTable* table)
{
  mTable = table;
  fill();
}

void QorUiCtrlComboBoxForCell::setViewer(QorUiFloatingView* viewer, void* companion)
{
  mViewer = viewer;
  mCompanion = companion;
}

void QorUiCtrlComboBoxForCell::PreSubclassWindow()
{
  CComboBox::PreSubclassWindow();
  fill();
}

void QorUiCtrlComboBoxForCell::fill()
{
  if (m_hWnd) {
    ResetContent();
    if (mTable) {
      for (int row = 0; row < mTable->rowCount(); ++row)
        AddString(mTable->rowLabel(row).c_str());
      SetCurSel(mTable->currentRow());
    }
  }
  refreshViewer();
}

void QorUiCtrlComboBoxForCell::refreshViewer()
{
  if (!m_hWnd || !mTable || !mViewer || !mCompanion)
    return;
  mTable->loadRow(GetCurSel());
  mViewer->updateView();
  KyDbDatabase* db = qorCellWorkingDatabase();
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDispRepMgr* manager = services && db ? services->dispRepMgr(db) : nullptr) {
    // A drawing without a configuration of its own is no error here.
    manager->pushErrorReporting(false);
    const KyDbObjectId configuration = manager->drawingConfigurationId();
    manager->popErrorReporting();
    mViewer->setDisplayConfiguration(configuration);
  }
  mViewer->syncViews();
  mViewer->zoomExtents();
}

void QorUiCtrlComboBoxForCell::onSelection()
{
  if (!m_hWnd || !mTable)
    return;
  const int chosen = GetCurSel();
  if (chosen == mTable->currentRow())
    return;
  mTable->setCurrentRow(chosen);
  refreshViewer();
}

BOOL QorUiCtrlComboBoxForCell::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT* result)
{
  if (message == WM_COMMAND &&
      (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK)) {
    onSelection();
    return FALSE; // the dialog may hear of it too
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

// ---- static

LRESULT QorUiCtrlStaticForCell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_PAINT)
    return CStatic::WindowProc(message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  if (mCell) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    mCell->draw(dc, client);
  }
  ::EndPaint(m_hWnd, &paint);
  return 0;
}
