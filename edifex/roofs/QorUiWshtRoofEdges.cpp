// QorUiWshtRoofEdges.cpp - the roof edges worksheet.
#include "QorUiWshtRoofEdges.h"

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbRoof.h"
#include "QorPromptMessage.h"
#include "QorUiCtrlNotification.h"

namespace {

// Runs a dialog with two linked lists: the edges of one roof and, below them, the faces of the
// current edge. Loading copies the roof's edges into the tables of mLists, and applying writes the
// rows back over edges read afresh from the roof. In between, cell notifications arrive through
// WindowProc and go to onCellNotify, which derives the dependent values again and redraws. Both
// lists share the current row of the edges table, so the faces must be shown again whenever that
// row moves or its values change.
constexpr unsigned kRoofEdgesRefused = 6214;
constexpr int kRoofEdgesStatics[] = {2319, 2320, 1136};
constexpr int kRoofEdgesHelp = 57670;

// Null when no host services are set, so the constructors can call it in their initialiser lists
// without a check of their own.
KyDbDatabase* roofEdgesDatabase()
{
  return hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
}

} // namespace

QorUiWshtRoofEdges::QorUiWshtRoofEdges(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), QorUiDlgRoofEditEdge::kTemplate, parent, ids),
      mLists(roofEdgesDatabase())
{
}

QorUiWshtRoofEdges::QorUiWshtRoofEdges(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), QorUiDlgRoofEditEdge::kTemplate, parent, object),
      mLists(roofEdgesDatabase())
{
}

void QorUiWshtRoofEdges::loadFromObject(KyDbObject* object)
{
  const QorDbRoof* roof = object ? QorDbRoof::cast(object) : nullptr;
  if (!roof || !isFirstObjectLoad())
    return;
  if (QorRoofEdges edges; roof->getEdges(edges))
    mLists.load(edges, nullptr);
  // Overhang rises are derived before the faces are shown. Both steps work on the tables, and
  // showEdgeFaces skips the list window while it isn't attached.
  recalcEdges();
  showEdgeFaces();
}

void QorUiWshtRoofEdges::applyToObject(KyDbObject* object)
{
  QorDbRoof* roof = object ? QorDbRoof::cast(object) : nullptr;
  QorRoofEdges edges;
  if (!roof || !isFirstObjectApply() || !roof->getEdges(edges))
    return;
  // A refused row doesn't stop the rest: setEdges still runs with the other rows applied. Either
  // failure gives the same single message.
  const Kymo::ErrorStatus refused = mLists.apply(edges);
  const Kymo::ErrorStatus set = roof->setEdges(edges);
  if (refused != Kymo::eOk || set != Kymo::eOk)
    qorPrintMessage(qorEdifexAppName(), kRoofEdgesRefused);
  if (roof->objectId().isNull())
    roof->recompute();
}

BOOL QorUiWshtRoofEdges::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  // The base call must come first, since the controls exist only once the dialog is made. The
  // edges list is attached before the faces list, so updateFaceList may take a faces window as
  // proof of both.
  mLists.edgesList.SubclassDlgItem(QorRoofEdgeLists::kEdgesList, this);
  mLists.facesList.SubclassDlgItem(QorRoofEdgeLists::kFacesList, this);
  // Extra height goes to the edges list alone; the faces list and what lies beneath only move
  // down, widening where they have NUUI_SIZE_X.
  SetControlProperty(kRoofEdgesStatics[0], NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(QorRoofEdgeLists::kEdgesList, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kRoofEdgesStatics[1], NUUI_SIZE_X | NUUI_MOVE_Y);
  SetControlProperty(QorRoofEdgeLists::kFacesList, NUUI_SIZE_X | NUUI_MOVE_Y);
  SetControlProperty(kRoofEdgesStatics[2], NUUI_MOVE_Y);
  for (int id : {IDOK, IDCANCEL, kRoofEdgesHelp})
    SetControlProperty(id, NUUI_MOVE_X | NUUI_MOVE_Y);
  if (getLoadCount() > 1) {
    // Several roofs: nothing to show, nothing to change.
    mLists.edgesTable.setRowCount(0);
    mLists.edgesList.refresh();
    mLists.edgesList.EnableWindow(FALSE);
    mLists.facesList.EnableWindow(FALSE);
  } else {
    mLists.edgesList.EnableWindow(TRUE);
    mLists.facesList.EnableWindow(TRUE);
    mLists.edgesTable.setCurrentRow(0);
    mLists.edgesList.refresh();
    // The selection has to precede showEdgeFaces: updateFaceList enables the faces list only at a
    // selected count of 1, and would undo the EnableWindow above at 0.
    mLists.edgesList.selectCurrentCell();
    showEdgeFaces();
    mLists.facesTable.setCurrentRow(0);
    mLists.facesList.refresh();
  }
  mLists.edgesList.setTheme(GetTheme());
  mLists.facesList.setTheme(GetTheme());
  return result;
}

LRESULT QorUiWshtRoofEdges::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  QorUiCtrlNotification notice(0, nullptr);
  // A notification that onCellNotify declines, or another message, still reaches the base class.
  if (QorUiCtrlNotification::fromMessage(message, wParam, lParam, notice) &&
      onCellNotify(notice.control(), notice.code()))
    return 1;
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}

bool QorUiWshtRoofEdges::onCellNotify(HWND list, int code)
{
  if (list == mLists.edgesList.m_hWnd) {
    if (code == QorUiCtrlNotification::kChanged) {
      recalcEdges();
      showEdgeFaces();
      mLists.edgesList.refresh();
      return true;
    }
    if (code == QorUiCtrlNotification::kCurrentCellMoved) {
      showEdgeFaces();
      return true;
    }
    return false;
  }
  if (list != mLists.facesList.m_hWnd)
    return false;
  switch (code) {
  case QorUiCtrlNotification::kChanged:
    // Rises are derived first so that commitFaces finds the rows complete, then again on the rows
    // it leaves. The edges follow last, because an overhang rise depends on the slope just typed.
    updateFaceList();
    mLists.commitFaces();
    updateFaceList();
    recalcEdges();
    mLists.edgesList.refresh();
    mLists.facesList.refresh();
    return true;
  case QorUiCtrlNotification::kItemInserted:
  case QorUiCtrlNotification::kItemsDeleted:
    updateFaceList();
    return true;
  default:
    return false;
  }
}

void QorUiWshtRoofEdges::recalcEdges()
{
  mLists.edgeCell.recalcRows(mLists.edgesTable, QorUiCellRoofEdge::kDeriveOverhangRise);
}

void QorUiWshtRoofEdges::showEdgeFaces()
{
  mLists.showEdgeFaces();
  updateFaceList();
  if (mLists.facesList.m_hWnd)
    mLists.facesList.refresh();
}

void QorUiWshtRoofEdges::updateFaceList()
{
  QorUiCellTable& faces = mLists.facesTable;
  QorUiCtrlReportListForCell& list = mLists.facesList;
  const int current = mLists.edgesTable.currentRow();
  // Without a valid current edge the faces have no owner, so inserting, deleting and the list
  // itself are shut off.
  if (current >= 0 && current < mLists.edgesTable.rowCount()) {
    mLists.faceCell.recalcRows(faces, QorUiCellRoofFace::kDeriveRise);
    // An edge holds at most two faces: a third row would be dropped unsaid.
    list.setAllowInsert(faces.rowCount() < QorRoofEdge::kMaxFaces);
    // The last face can't be deleted. With one row inserting is open and deleting closed; with two
    // it is the other way round.
    list.setAllowDelete(faces.rowCount() > 1);
    if (list.m_hWnd)
      list.EnableWindow(mLists.edgesList.GetSelectedCount() == 1);
  } else {
    list.setAllowInsert(false);
    list.setAllowDelete(false);
    if (list.m_hWnd)
      list.EnableWindow(FALSE);
  }
  if (faces.currentRow() > faces.rowCount() + 1)
    faces.setCurrentRow(0);
}
