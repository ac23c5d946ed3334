// QorUiDlgSlabEditEdges.cpp - the slab edit-edges dialog.
#include "QorUiDlgSlabEditEdges.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyUiDialog.h"
#include "QorDbSlabBase.h"
#include "QorGsDrawable.h"
#include "QorGsSlabEdgesViewer.h"

namespace {

enum SlabEditEdgesText : unsigned {
  kSlabEditEdgesRoofCaption = 6852,
  kSlabEditEdgesCaption = 6855,
};
constexpr int kSlabEditEdgesBitmap = 1139;
constexpr int kSlabEditEdgesStatics[] = {3461, 3462};
constexpr int kSlabEditEdgesPlanView = 9;

} // namespace

QorUiDlgSlabEditEdges::QorUiDlgSlabEditEdges(QorDbSlabBase* slab, const std::vector<int>& edgeIds,
                                             CWnd* parent)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mSlab(slab)
{
  setHelpContextId(static_cast<int>(kTemplate));
  if (!slab)
    return;
  const QorSlabOutline& outline = slab->outline();
  for (int r = 0; r < outline.ringCount(); ++r)
    for (const QorSlabEdge& edge : outline.ringAt(r)->edges)
      if (const int id = edge.id & 0xFFFF;
          std::find(edgeIds.begin(), edgeIds.end(), id) != edgeIds.end() &&
          std::find(mEdgeIds.begin(), mEdgeIds.end(), id) == mEdgeIds.end())
        mEdgeIds.push_back(id);
}

std::string QorUiDlgSlabEditEdges::registrySection() const
{
  return mSlab && QorDbRoofSlab::cast(mSlab) ? "RoofSlabEditEdgesDlg" : "SlabEditEdgesDlg";
}

INT_PTR QorUiDlgSlabEditEdges::DoModal()
{
  const INT_PTR result = QorUiDlgWorksheet::DoModal();
  if (result == IDOK)
    mList.saveLayout(mList.layoutSection(), true);
  return result;
}

BOOL QorUiDlgSlabEditEdges::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  SetControlProperty(kEdgeList, NUUI_SIZE_Y);
  SetControlProperty(kViewer, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kSlabEditEdgesBitmap, NUUI_MOVE_Y);
  for (int id : kSlabEditEdgesStatics)
    SetControlProperty(id, NUUI_MOVE_Y);
  for (int id : {IDOK, IDCANCEL, static_cast<int>(kHelp)})
    SetControlProperty(id, NUUI_MOVE_X | NUUI_MOVE_Y);
  const bool roof = mSlab && QorDbRoofSlab::cast(mSlab);
  SetWindowText(qorEdifexText(roof ? kSlabEditEdgesRoofCaption : kSlabEditEdgesCaption).c_str());
  createEdgeList();
  createViewer();
  return TRUE;
}

void QorUiDlgSlabEditEdges::createEdgeList()
{
  if (!mList.createOverControl(WS_CHILD | WS_VISIBLE | GLS_CELLSELECT | GLS_NOCOLUMNHILITE |
                                   GLS_MULTISELECT | GLS_GRIDLINES | GLS_NOCOLUMNMOVE |
                                   GLS_CLICKEDIT,
                               this, kEdgeList))
    return;
  mList.SetFont(GetFont());
  mList.setOwnerKind(QorSlabEdgesListCtrl::kEditEdgesDialog);
  mList.loadEdges(mSlab, mEdgeIds);
}

void QorUiDlgSlabEditEdges::createViewer()
{
  auto* viewer = new QorGsSlabEdgesViewer;
  viewer->setWithDialogBar(false);
  if (!viewer->createInPlaceOf(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP,
                               this, kViewer)) {
    delete viewer;
    return;
  }
  mViewer = viewer;
  mViewer->setDrawable(new QorGsViewerWindowBasedDrawable(mViewer));
  mViewer->setViewDirection(kSlabEditEdgesPlanView);
  KyDbDatabase* database = mSlab ? mSlab->database() : nullptr;
  mViewer->loadSettings(database, qorEdifexApp(), registrySection());
  mViewer->setEntity(mSlab, database);
  if (!mEdgeIds.empty())
    mViewer->setHighlightedEdges({mEdgeIds.front()});
  mViewer->refresh(0);
}

void QorUiDlgSlabEditEdges::OnOK()
{
  // An edit's last rows may not have reached the slab yet.
  if (mList.flushEdges() && mSlab)
    mSlab->update();
  if (mViewer)
    mViewer->saveSettings(mSlab ? mSlab->database() : nullptr, qorEdifexApp(), registrySection());
  QorUiDlgWorksheet::OnOK();
}

BOOL QorUiDlgSlabEditEdges::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // The list hands its notices on itself; what it took is done.
  if (QorUiDlgWorksheet::OnNotify(wParam, lParam, result))
    return TRUE;
  const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
  if (!record || record->hdr.hwndFrom != mList.GetSafeHwnd())
    return FALSE;
  switch (record->hdr.code) {
  case QorSlabEdgesListCtrl::kEdgesWrittenCode:
    onEdgeValueChanged();
    return TRUE;
  case GLN_CURCELL:
  case GLN_CURROW:
    onEdgeSelectionChanged(record->row);
    return FALSE;
  default:
    return FALSE;
  }
}

void QorUiDlgSlabEditEdges::onEdgeSelectionChanged(int row)
{
  if (!mViewer)
    return;
  std::vector<int> ids;
  mList.getSelectedEdgeIds(ids);
  mViewer->setHighlightedEdges(ids);
  mViewer->refresh(row);
}

void QorUiDlgSlabEditEdges::onEdgeValueChanged()
{
  if (mSlab)
    mSlab->update();
  if (mViewer)
    mViewer->refresh(0);
}
