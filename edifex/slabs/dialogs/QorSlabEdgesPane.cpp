// QorSlabEdgesPane.cpp - the edge list and viewer of the slab edge dialogs.
#include "QorSlabEdgesPane.h"

#include "EdifexApp.h"
#include "KyUiDialog.h"
#include "QorDbSlabBase.h"
#include "QorGsDrawable.h"
#include "QorGsSlabEdgesViewer.h"
#include "QorUiDlgWorksheet.h"

namespace {

// Puts the edge list and the viewer into a dialog and keeps the two in step. create builds the
// list first and the viewer after it, because the viewer highlights the edge of the first row.
// Notices from the list then come in through onNotify: a new selection changes the highlight, and
// written edges have the slab updated before the viewer redraws. close flushes waiting edits and
// saves settings and layout, so it must run while the windows exist.
constexpr int kSlabEdgesPaneBitmap = 1139;
constexpr int kSlabEdgesPaneStatics[] = {3461, 3462};
constexpr int kSlabEdgesPanePlanView = 9;

} // namespace

void QorSlabEdgesPane::create(QorUiDlgWorksheet& dialog, QorDbSlabBase* slab,
                              const std::vector<int>* ids, const std::string& section)
{
  // Stored first, since createViewer reads the slab from here.
  mSlab = slab;
  dialog.SetControlProperty(kEdgeList, NUUI_SIZE_Y);
  dialog.SetControlProperty(kViewer, NUUI_SIZE_X | NUUI_SIZE_Y);
  dialog.SetControlProperty(kSlabEdgesPaneBitmap, NUUI_MOVE_Y);
  for (int id : kSlabEdgesPaneStatics)
    dialog.SetControlProperty(id, NUUI_MOVE_Y);
  for (int id : {IDOK, IDCANCEL, static_cast<int>(kHelp)})
    dialog.SetControlProperty(id, NUUI_MOVE_X | NUUI_MOVE_Y);
  if (mList.createOverControl(WS_CHILD | WS_VISIBLE | GLS_CELLSELECT | GLS_NOCOLUMNHILITE |
                                  GLS_MULTISELECT | GLS_GRIDLINES | GLS_NOCOLUMNMOVE |
                                  GLS_CLICKEDIT,
                              &dialog, kEdgeList)) {
    // The dialog's font is set before the load, which measures the column headings.
    mList.SetFont(dialog.GetFont());
    if (ids)
      mList.loadEdges(slab, *ids);
    else
      mList.loadAllEdges(slab);
  }
  createViewer(dialog, section);
}

void QorSlabEdgesPane::createViewer(CDialog& dialog, const std::string& section)
{
  auto* viewer = new QorGsSlabEdgesViewer;
  viewer->setWithDialogBar(false);
  if (!viewer->createInPlaceOf(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP,
                               &dialog, kViewer)) {
    // Without a window nothing else would delete the object, so it is freed here and mViewer stays
    // null; the other methods test for that.
    delete viewer;
    return;
  }
  mViewer = viewer;
  mViewer->setDrawable(new QorGsViewerWindowBasedDrawable(mViewer));
  mViewer->setViewDirection(kSlabEdgesPanePlanView);
  KyDbDatabase* database = mSlab ? mSlab->database() : nullptr;
  mViewer->loadSettings(database, qorEdifexApp(), section);
  mViewer->setEntity(mSlab, database);
  // The braces make a list of one id: 7 gives a vector holding 7, not seven elements. An empty
  // edge list leaves nothing highlighted.
  if (!mList.edgeIds().empty())
    mViewer->setHighlightedEdges({mList.edgeIds().front()});
  mViewer->refresh(0);
}

void QorSlabEdgesPane::close(const std::string& section)
{
  // An edit's last rows may not have reached the slab yet.
  if (mList.flushEdges() && mSlab)
    mSlab->update();
  if (mViewer)
    mViewer->saveSettings(mSlab ? mSlab->database() : nullptr, qorEdifexApp(), section);
  if (mList.GetSafeHwnd())
    mList.saveLayout(mList.layoutSection(), true);
}

bool QorSlabEdgesPane::onNotify(LPARAM lParam)
{
  const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
  // The handle is tested for null first, so a notice without a sender cannot match a list that was
  // never created.
  if (!record || !mList.GetSafeHwnd() || record->hdr.hwndFrom != mList.GetSafeHwnd())
    return false;
  switch (record->hdr.code) {
  case QorSlabEdgesListCtrl::kEdgesWrittenCode:
    onEdgeValueChanged();
    return true;
  case GLN_CURCELL:
  case GLN_CURROW:
    onEdgeSelectionChanged(record->row);
    // Returns false although the highlight was changed, so the notice still counts as unhandled
    // for the dialog.
    return false;
  default:
    return false;
  }
}

void QorSlabEdgesPane::onEdgeSelectionChanged(int row)
{
  if (!mViewer)
    return;
  // Starts empty because getSelectedEdgeIds appends; with no rows selected the highlight is
  // cleared.
  std::vector<int> ids;
  mList.getSelectedEdgeIds(ids);
  mViewer->setHighlightedEdges(ids);
  mViewer->refresh(row);
}

void QorSlabEdgesPane::onEdgeValueChanged()
{
  // The update comes before the refresh, so that the viewer draws the slab with its new edges.
  if (mSlab)
    mSlab->update();
  if (mViewer)
    mViewer->refresh(0);
}
